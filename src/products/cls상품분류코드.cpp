/*
 * Connects the product classification record to the shared ClassCodeTable routines through the
 * productClass layout. RecordSelect and UpDate copy fields between this object and a
 * ClassCodeTable::Row. The remaining methods forward directly.
 */
#include "products/cls상품분류코드.h"
#include "products/ClassCodeTable.h"

namespace {
const ClassCodeTable::Layout &L() { return ClassCodeTable::productClass(); }
}

bool cls상품분류코드::RecordSelect(const QString &code)
{
    ClassCodeTable::Row r;
    if (!ClassCodeTable::recordSelect(L(), code, r))
        return false;
    분류코드 = r.code;
    분류명칭 = r.name;
    비고 = r.remark;
    Del_Chk = r.delChk;
    작업일자 = r.workDate;
    관리자_memo = r.memo;
    변경시간 = r.changed;
    return true;
}

bool cls상품분류코드::UpDate(int workKind)
{
    작업구분 = workKind;
    return UpDate();
}

bool cls상품분류코드::UpDate()
{
    ClassCodeTable::Row r{분류코드, 분류명칭, 비고, Del_Chk, 작업일자, 관리자_memo, 변경시간};
    // upDate returns 3 on failure and otherwise the kind of change made. The code, delete flag and
    // dates are copied back only on success, because an insert may have assigned a new code and a
    // rename changes the row's dates.
    Status = ClassCodeTable::upDate(L(), 작업구분, r, CallerHoldsTransaction);
    if (Status != 3) {
        분류코드 = r.code;
        Del_Chk = r.delChk;
        작업일자 = r.workDate;
        변경시간 = r.changed;
    }
    return Status != 3;
}

bool cls상품분류코드::Delete(const QString &code) { return ClassCodeTable::remove(L(), code); }
QString cls상품분류코드::New분류코드() { return ClassCodeTable::newCode(L()); }
QList<ComboItem> cls상품분류코드::상품분류Combo() { return ClassCodeTable::combo(L(), false, false); }
QList<ComboItem> cls상품분류코드::상품분류Combo_전체포함() { return ClassCodeTable::combo(L(), true, false); }
QList<ComboItem> cls상품분류코드::상품분류Combo_전체미분류포함() { return ClassCodeTable::combo(L(), true, true); }
QStringList cls상품분류코드::상품분류ComboNoIndex() { return ClassCodeTable::names(L()); }
QList<ComboItem> cls상품분류코드::spComboAdd() { return ClassCodeTable::byCode(L()); }
