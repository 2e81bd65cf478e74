#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include "products/ComboItem.h"

// The flat class lists 상품분류코드 and 상품구분코드 share one layout and one
// way of keeping history: a rename leaves the old row behind with Del_Chk 2
// (" - 수정삭제"), a deletion marks the row 1 (" - 소멸삭제"); the code never
// changes, so products keep their class.
namespace ClassCodeTable {

struct Layout
{
    QString table; // 상품분류코드 / 상품구분코드
    QString code;  // 분류코드 / 구분코드
    QString name;  // 분류명칭 / 구분명칭
};
const Layout &productClass(); // 상품분류코드
const Layout &priceClass();   // 상품구분코드

struct Row
{
    QString code;
    QString name;
    QString remark;   // 비고
    int delChk = 0;
    QString workDate; // 작업일자
    QString memo;     // 관리자_memo
    QString changed;  // 변경시간
};

bool recordSelect(const Layout &l, const QString &code, Row &out);
// Writes by work kind (0 insert, 1 update/rename, 2 delete); returns the
// status (0, 1, 2, or 3 failed). An empty code on insert takes the next one.
int upDate(const Layout &l, int workKind, Row &row, bool callerHoldsTransaction);
// Marks the live row deleted (Del_Chk 1), without a memo.
bool remove(const Layout &l, const QString &code);
// Highest code ever given (deleted and renamed rows too) plus one, "00".
QString newCode(const Layout &l);

// Live rows as (code, name), by name; with the leading "전체" entry and the
// unclassified entry ("미분류") when asked.
QList<ComboItem> combo(const Layout &l, bool withAll, bool withUnclassified);
QStringList names(const Layout &l);
// Live rows by code, for grid cells.
QList<ComboItem> byCode(const Layout &l);
}
