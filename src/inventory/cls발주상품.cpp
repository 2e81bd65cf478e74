/*
 * Reads and writes purchase order lines in the 발주상품 table through a column map keyed on date,
 * number and serial. write runs the insert, update or delete chosen by 작업구분 inside whatever
 * transaction is open, and UpDate wraps it in a transaction of its own. The order header's save
 * calls write once for each line. New일련번호 hands out the next serial within one order.
 */
#include "inventory/cls발주상품.h"
#include "core/Clock.h"
#include "core/ColumnTable.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "slips/SlipSupport.h"

using namespace Qt::StringLiterals;
using SlipSupport::nn;

namespace {
const ColumnTable<cls발주상품> &columns()
{
    using C = ColumnTable<cls발주상품>;
    // The first three columns are the key used by select, update and remove; 매장코드 is marked
    // insert-only and is filled by write only when inserting.
    static const C t(u"발주상품"_s, {
        C::text("발주일자", &cls발주상품::발주일자, C::Key),
        C::text("발주번호", &cls발주상품::발주번호, C::Key),
        C::integer("일련번호", &cls발주상품::일련번호, C::Key),
        C::text("제품코드", &cls발주상품::제품코드),
        C::text("제품명", &cls발주상품::제품명),
        C::text("취급단위", &cls발주상품::취급단위),
        C::real("주문수량", &cls발주상품::주문수량),
        C::money("입고단가", &cls발주상품::입고단가),
        C::money("금액", &cls발주상품::금액),
        C::text("비고", &cls발주상품::비고),
        C::integer("주문CHK", &cls발주상품::주문CHK),
        C::real("입고수량", &cls발주상품::입고수량),
        C::integer("임시번호", &cls발주상품::임시번호),
        C::text("거래처코드", &cls발주상품::거래처코드),
        C::real("적정재고", &cls발주상품::적정재고),
        C::real("현재고", &cls발주상품::현재고),
        C::integer("매입여부", &cls발주상품::매입여부),
        C::text("매장코드", &cls발주상품::매장코드, C::InsertOnly),
    });
    return t;
}
}

bool cls발주상품::RecordSelect(const QString &date, const QString &number, int serial)
{
    // The select goes into a copy so that this object keeps its fields when no row is found.
    cls발주상품 found = *this;
    if (!columns().select(found, {WorkDate::strip(date), nn(number), serial}))
        return false;
    *this = found;
    return true;
}

int cls발주상품::New일련번호(const QString &date, const QString &number)
{
    // MAX is NULL for an order without lines, so the default 0 yields serial 1; an order with
    // serials 1 to 3 gets 4.
    return ValueUtility::toInt(Db::scalar(u"SELECT MAX(일련번호) FROM 발주상품 WHERE 발주일자 = ? AND 발주번호 = ?"_s,
                                          {WorkDate::strip(date), nn(number)}, 0)) + 1;
}

void cls발주상품::write()
{
    // The date is stored stripped, and an empty date is refused through SlipSupport::fail before
    // any SQL runs.
    발주일자 = WorkDate::strip(발주일자);
    if (발주일자.trimmed().isEmpty())
        SlipSupport::fail(u"발주상품 발주일자 누락 체크(수정)사항"_s);
    switch (작업구분) {
    case 0:
        // Only an insert without a serial draws the next one; a serial the caller set is kept.
        if (일련번호 <= 0)
            일련번호 = New일련번호(발주일자, 발주번호);
        매장코드 = SlipSupport::store();
        columns().insert(*this);
        break;
    case 1:
        columns().update(*this);
        break;
    case 2:
        columns().remove(*this);
        break;
    default:
        break;
    }
    // Reached only when the SQL did not throw; after a throw UpDate sets Status to 3.
    Status = 작업구분;
}

bool cls발주상품::UpDate()
{
    // Any value outside 0 to 2 is refused before a transaction is opened.
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    const bool ok = Db::transact([&] {
        Transaction tx;
        write();
        tx.commit();
    });
    if (!ok) {
        LastError = Db::lastError();
        inform(u"ERROR"_s, LastError, MsgIcon::Warning);
        Status = 3;
    }
    return ok;
}

bool cls발주상품::Delete(const QString &date, const QString &number, int serial)
{
    cls발주상품 row;
    row.발주일자 = WorkDate::strip(date);
    row.발주번호 = number;
    row.일련번호 = serial;
    try {
        // Runs without a transaction of its own; a SQL error is logged with its statement and
        // turned into a false return instead of a message box.
        columns().remove(row);
        return true;
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"cls발주상품.Delete"_s, e.text + u" | "_s + e.sql);
        return false;
    }
}
