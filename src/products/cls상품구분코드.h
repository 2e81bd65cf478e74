#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include "products/ComboItem.h"

// Price class list 상품구분코드 (사용상품.가격분류 holds the code).
class cls상품구분코드
{
public:
    QString 구분코드;
    QString 구분명칭;
    QString 비고;
    int Del_Chk = 0;
    QString 작업일자;
    QString 관리자_memo;
    QString 변경시간;

    int 작업구분 = 0;
    int Status = 3; // 0 inserted, 1 updated/renamed, 2 deleted, 3 failed
    bool CallerHoldsTransaction = false;

    // The live row of a code.
    bool RecordSelect(const QString &code);
    // 0 insert (empty 구분코드 takes the next code); 1 same name: update the
    // remark and memo, new name: the old row stays as history (Del_Chk 2,
    // " - 수정삭제") and a row with the new name and the same code is added;
    // 2 mark deleted (Del_Chk 1, " - 소멸삭제").
    bool UpDate();
    bool UpDate(int workKind);
    // Marks the live row deleted (Del_Chk 1).
    bool Delete(const QString &code);
    // Next code, "01" upward; deleted and renamed codes are never reused.
    static QString New구분코드();

    // Lists for combo boxes: (code, name) of live rows by name.
    static QList<ComboItem> 상품구분Combo();
    static QList<ComboItem> 상품구분Combo전체미분류포함();  // "전체", "미분류" first
    static QStringList 상품구분ComboNoIndex();                // names only
    static QList<ComboItem> spComboAdd();                     // by code, for grid cells
};
