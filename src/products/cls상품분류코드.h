#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include "products/ComboItem.h"

// Product classification list 상품분류코드 (사용상품.제품분류 holds the code).
class cls상품분류코드
{
public:
    QString 분류코드;
    QString 분류명칭;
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
    // 0 insert (empty 분류코드 takes the next code); 1 same name: update the
    // remark and memo, new name: the old row stays as history (Del_Chk 2,
    // " - 수정삭제") and a row with the new name and the same code is added;
    // 2 mark deleted (Del_Chk 1, " - 소멸삭제").
    bool UpDate();
    bool UpDate(int workKind);
    // Marks the live row deleted (Del_Chk 1).
    bool Delete(const QString &code);
    // Next code, "01" upward; deleted and renamed codes are never reused.
    static QString New분류코드();

    // Lists for combo boxes: (code, name) of live rows by name.
    static QList<ComboItem> 상품분류Combo();
    static QList<ComboItem> 상품분류Combo_전체포함();        // "전체" first
    static QList<ComboItem> 상품분류Combo_전체미분류포함();  // "전체", "미분류" first
    static QStringList 상품분류ComboNoIndex();                // names only
    static QList<ComboItem> spComboAdd();                     // by code, for grid cells
};
