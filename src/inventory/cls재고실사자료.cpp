/*
 * Reads and writes the per-product count rows of 재고조사자료, each keyed by count date, product and
 * staff member. RecordSelect copies one matching row into the fields. UpDate checks 작업구분 and then
 * runs write through StocktakeSupport::write, passing CallerHoldsTransaction, and records the
 * outcome in Status. Delete only fills the key fields and kind 2 and then goes through UpDate.
 * Dates pass through WorkDate::strip and the staff member through t before any row is matched, so
 * every key is compared in one form.
 */
#include "inventory/cls재고실사자료.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "inventory/StocktakeSupport.h"
#include <QSqlQuery>

using namespace Qt::StringLiterals;
using StocktakeSupport::t;

// Returns false both when no row matches and when the query throws SqlError, so a caller cannot
// tell a missing row from a failed query.
bool cls재고실사자료::RecordSelect(const QString &date, const QString &product, const QString &staff)
{
    try {
        QSqlQuery q = Db::run(u"SELECT 조사일자, 제품코드, 담당자, LOS수량, 적정수량, 현재수량, 조사수량, 변경CHK, 비고, UP_Date FROM 재고조사자료 "
                              "WHERE 조사일자 = ? AND 제품코드 = ? AND 담당자 = ?"_s,
                              {WorkDate::strip(date), product, t(staff)});
        if (!q.next())
            return false;
        조사일자 = ValueUtility::text(q.value(0));
        제품코드 = ValueUtility::text(q.value(1));
        담당자 = ValueUtility::text(q.value(2));
        LOS수량 = ValueUtility::toDouble(q.value(3));
        적정수량 = ValueUtility::toDouble(q.value(4));
        현재수량 = ValueUtility::toDouble(q.value(5));
        조사수량 = ValueUtility::toDouble(q.value(6));
        변경CHK = ValueUtility::text(q.value(7));
        비고 = ValueUtility::text(q.value(8));
        UP_Date = ValueUtility::text(q.value(9));
        return true;
    } catch (const SqlError &) {
        return false;
    }
}

void cls재고실사자료::write()
{
    // Stripping the date here lets Delete and direct callers pass a date in either form and still
    // match the keys that RecordSelect and DataCHK use; every kind gets a fresh UP_Date stamp,
    // delete included.
    조사일자 = WorkDate::strip(조사일자);
    UP_Date = Clock::stamp();
    switch (작업구분) {
    case 0:
        Db::run(u"INSERT INTO 재고조사자료 (조사일자, 제품코드, 담당자, LOS수량, 적정수량, 현재수량, 조사수량, 변경CHK, 비고, UP_Date) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {조사일자, 제품코드, t(담당자), LOS수량, 적정수량, 현재수량, 조사수량, t(변경CHK), t(비고), UP_Date});
        break;
    case 1:
        // Kind 1 adds this 조사수량 to the stored count instead of replacing it, and a NULL count
        // counts as 0: stored 5 plus 조사수량 3 gives 8. The other columns are overwritten.
        Db::run(u"UPDATE 재고조사자료 SET 조사수량 = COALESCE(조사수량, 0) + ?, LOS수량 = ?, 적정수량 = ?, 현재수량 = ?, 변경CHK = ?, 비고 = ?, "
                "UP_Date = ? WHERE 조사일자 = ? AND 제품코드 = ? AND 담당자 = ?"_s,
                {조사수량, LOS수량, 적정수량, 현재수량, t(변경CHK), t(비고), UP_Date, 조사일자, 제품코드, t(담당자)});
        break;
    case 2:
        Db::run(u"DELETE FROM 재고조사자료 WHERE 조사일자 = ? AND 제품코드 = ? AND 담당자 = ?"_s, {조사일자, 제품코드, t(담당자)});
        break;
    }
}

bool cls재고실사자료::UpDate()
{
    // A kind outside 0..2 writes nothing and leaves Status at 3, the failure value.
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    const bool ok = StocktakeSupport::write(CallerHoldsTransaction, [&] { write(); }, u"cls재고실사자료.UpDate"_s);
    Status = ok ? 작업구분 : 3;
    return ok;
}

bool cls재고실사자료::Delete(const QString &date, const QString &product, const QString &staff)
{
    // The date is stored as given; write strips it before the delete runs.
    조사일자 = date;
    제품코드 = product;
    담당자 = staff;
    작업구분 = 2;
    return UpDate();
}

double cls재고실사자료::DataCHK(const QString &product, const QString &date, const QString &staff)
{
    // The trailing 0 is the result when no row matches, so "not counted" and "counted as zero"
    // look the same to callers.
    return ValueUtility::toDouble(Db::scalar(u"SELECT 조사수량 FROM 재고조사자료 WHERE 제품코드 = ? AND 조사일자 = ? AND 담당자 = ?"_s,
                                             {product, WorkDate::strip(date), t(staff)}, 0));
}

// The maximum is taken over all rows, regardless of product or staff member.
QString cls재고실사자료::DataBoolean() { return ValueUtility::text(Db::scalar(u"SELECT MAX(조사일자) FROM 재고조사자료"_s)); }
