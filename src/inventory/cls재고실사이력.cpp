/*
 * Reads and writes stocktaking history rows in 재고조사이력, keyed on 조사일자 and 이력ID. write runs the
 * insert, update or delete chosen by 작업구분 and stamps UP_Date. UpDate hands write to
 * StocktakeSupport::write, which uses the caller's transaction when CallerHoldsTransaction is set.
 * listQuery only builds the query for a period list.
 */
#include "inventory/cls재고실사이력.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "inventory/StocktakeSupport.h"
#include <QSqlQuery>

using namespace Qt::StringLiterals;
using StocktakeSupport::t;

bool cls재고실사이력::RecordSelect(const QString &date, const QString &id)
{
    // A SQL error reads as not found, the same as a missing row.
    try {
        QSqlQuery q = Db::run(u"SELECT 이력ID, 조사일자, 재고상품건수, 초과수량, 부족수량, LOS수량, LOS금액, 총재고금액, 비고, UP_Date "
                              "FROM 재고조사이력 WHERE 조사일자 = ? AND 이력ID = ?"_s,
                              {WorkDate::strip(date), id});
        if (!q.next())
            return false;
        이력ID = ValueUtility::text(q.value(0));
        조사일자 = ValueUtility::text(q.value(1));
        재고상품건수 = ValueUtility::toInt(q.value(2));
        초과수량 = ValueUtility::toDouble(q.value(3));
        부족수량 = ValueUtility::toDouble(q.value(4));
        LOS수량 = ValueUtility::toDouble(q.value(5));
        LOS금액 = Money::fromDb(q.value(6));
        총재고금액 = Money::fromDb(q.value(7));
        비고 = ValueUtility::text(q.value(8));
        UP_Date = ValueUtility::text(q.value(9));
        return true;
    } catch (const SqlError &) {
        return false;
    }
}

QString cls재고실사이력::New이력ID(const QString &date)
{
    const QString max = ValueUtility::text(Db::scalar(u"SELECT MAX(이력ID) FROM 재고조사이력 WHERE 조사일자 = ?"_s, {WorkDate::strip(date)}));
    // The highest ID of the date plus one, six digits wide: 000007 gives 000008, and a date
    // without rows gives 000001.
    return u"%1"_s.arg(max.toLongLong() + 1, 6, 10, QLatin1Char('0'));
}

void cls재고실사이력::write()
{
    조사일자 = WorkDate::strip(조사일자);
    // The stamp is renewed on every kind of write, including a delete.
    UP_Date = Clock::stamp();
    switch (작업구분) {
    case 0:
        // An insert keeps an ID the caller set.
        if (이력ID.isEmpty())
            이력ID = New이력ID(조사일자);
        Db::run(u"INSERT INTO 재고조사이력 (이력ID, 조사일자, 재고상품건수, 초과수량, 부족수량, LOS수량, LOS금액, 총재고금액, 비고, UP_Date) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {이력ID, 조사일자, 재고상품건수, 초과수량, 부족수량, LOS수량, LOS금액.toDb(), 총재고금액.toDb(), t(비고), UP_Date});
        break;
    case 1:
        Db::run(u"UPDATE 재고조사이력 SET 재고상품건수 = ?, 초과수량 = ?, 부족수량 = ?, LOS수량 = ?, LOS금액 = ?, 총재고금액 = ?, 비고 = ?, "
                "UP_Date = ? WHERE 조사일자 = ? AND 이력ID = ?"_s,
                {재고상품건수, 초과수량, 부족수량, LOS수량, LOS금액.toDb(), 총재고금액.toDb(), t(비고), UP_Date, 조사일자, 이력ID});
        break;
    case 2:
        Db::run(u"DELETE FROM 재고조사이력 WHERE 조사일자 = ? AND 이력ID = ?"_s, {조사일자, 이력ID});
        break;
    }
}

bool cls재고실사이력::UpDate()
{
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    // When the caller holds the transaction, a SQL error throws past this line and Status is left
    // as it was.
    const bool ok = StocktakeSupport::write(CallerHoldsTransaction, [&] { write(); }, u"cls재고실사이력.UpDate"_s);
    Status = ok ? 작업구분 : 3;
    return ok;
}

bool cls재고실사이력::Delete(const QString &date, const QString &id)
{
    // The date is stored as given; write strips it before the delete.
    조사일자 = date;
    이력ID = id;
    작업구분 = 2;
    return UpDate();
}

void cls재고실사이력::listQuery(const QString &from, const QString &to, QString *sql, QVariantList *binds)
{
    *sql = u"SELECT 조사일자, 이력ID, 재고상품건수, 초과수량, 부족수량, LOS수량, LOS금액, 총재고금액, 비고, UP_Date FROM 재고조사이력 "
           "WHERE 조사일자 >= ? AND 조사일자 <= ? ORDER BY 조사일자 DESC, 이력ID DESC"_s;
    *binds = {WorkDate::strip(from), WorkDate::strip(to)};
}
