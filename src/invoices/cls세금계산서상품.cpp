/*
 * Stores and loads the goods lines of a tax invoice in table 세금계산서상품, keyed by 작성일자, 전표번호 and
 * 일련번호. One static column table maps every field to its column and supplies the select, insert,
 * update and delete SQL, so fill, RecordSelect, write, DataLoad and lines all share one column
 * set. UpDate checks the work code, then runs write either directly inside the caller's
 * transaction or inside its own, setting Status and LastError. Delete only sets the work code to 2
 * and goes through UpDate. Every date passes through WorkDate::strip before a query, so stored and
 * searched dates take the same form.
 */
#include "invoices/cls세금계산서상품.h"
#include "core/Clock.h"
#include "core/ColumnTable.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using SlipSupport::nn;

namespace {
// Built once on first use and shared by every call; the three Key columns are the row key that
// selectSql, update and remove match on.
const ColumnTable<cls세금계산서상품> &columns()
{
    using C = ColumnTable<cls세금계산서상품>;
    static const C t(u"세금계산서상품"_s, {
        C::text("작성일자", &cls세금계산서상품::작성일자, C::Key),
        C::text("전표번호", &cls세금계산서상품::전표번호, C::Key),
        C::integer("일련번호", &cls세금계산서상품::일련번호, C::Key),
        C::text("상품코드", &cls세금계산서상품::상품코드),
        C::real("수량", &cls세금계산서상품::수량),
        C::money("단가", &cls세금계산서상품::단가),
        C::money("공급가액", &cls세금계산서상품::공급가액),
        C::text("상품명", &cls세금계산서상품::상품명),
        C::text("취급단위", &cls세금계산서상품::취급단위),
        C::money("세액", &cls세금계산서상품::세액),
        C::text("규격", &cls세금계산서상품::규격),
        C::text("제조사", &cls세금계산서상품::제조사),
        C::text("비고", &cls세금계산서상품::비고),
    });
    return t;
}
}

void cls세금계산서상품::fill(const QSqlRecord &r)
{
    columns().read(*this, r);
}

bool cls세금계산서상품::RecordSelect(const QString &date, const QString &number, int serial)
{
    const RecordList r = SlipSupport::rowsOrReport(u"cls세금계산서상품.RecordSelect"_s,
                                                   columns().selectSql(),
                                                   {WorkDate::strip(date), nn(number), serial});
    if (r.isEmpty())
        return false;
    fill(r.first());
    return true;
}

int cls세금계산서상품::New일련번호(const QString &date, const QString &number)
{
    const Db::Rows r = Db::select(u"SELECT 일련번호 AS NewNumber FROM 세금계산서상품 WHERE 작성일자 = ? AND 전표번호 = ? ORDER BY 일련번호"_s,
                                  {WorkDate::strip(date), nn(number)});
    return r.isEmpty() ? 1 : ValueUtility::toInt(r.last().at(0)) + 1;
}

void cls세금계산서상품::write()
{
    // The date is stripped before the check, so the stored key and the emptiness test both use the
    // stripped form.
    작성일자 = WorkDate::strip(작성일자);
    if (작성일자.isEmpty() || 전표번호.trimmed().isEmpty())
        SlipSupport::fail(u"세금계산서상품 작성일자/전표번호 누락"_s);
    switch (작업구분) {
    case 0:
        // A positive 일련번호 is kept as given, so a caller can insert under a chosen number.
        if (일련번호 <= 0)
            일련번호 = New일련번호(작성일자, 전표번호);
        columns().insert(*this);
        break;
    case 1:
        // The update's result is compared with zero; no matching key counts as a failure and
        // throws rather than passing silently.
        if (columns().update(*this) <= 0)
            SlipSupport::fail(u"수정할 세금계산서 품목을 찾을 수 없습니다."_s);
        break;
    case 2:
        columns().remove(*this);
        break;
    // Unknown codes write nothing; UpDate rejects them before write is reached.
    default:
        break;
    }
    // Reached only when write did not throw, so Status matches the work code just carried out.
    Status = 작업구분;
}

bool cls세금계산서상품::UpDate()
{
    // An out-of-range code is reported and marked failed without touching the database.
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    // Any exception from write goes to the caller, who owns the transaction; Status is not set to
    // 3 on this path.
    if (CallerHoldsTransaction) {
        write();
        return true;
    }
    // write changes 작성일자 and may assign 일련번호, so the lambda restores the fields as given before
    // each run and never starts from values an earlier run changed.
    const cls세금계산서상품 given = *this;
    const bool ok = Db::transact([&] {
        *this = given;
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

bool cls세금계산서상품::Delete()
{
    작업구분 = 2;
    return UpDate();
}

RecordList cls세금계산서상품::DataLoad(const QString &date, const QString &number)
{
    // Ordered by product name and then line number, unlike lines, which keeps line order.
    return SlipSupport::rowsOrReport(u"cls세금계산서상품.DataLoad"_s,
                                     u"SELECT "_s + columns().selectList() + u" FROM 세금계산서상품 WHERE 작성일자 = ? AND 전표번호 = ? ORDER BY 상품명, 일련번호"_s,
                                     {WorkDate::strip(date), nn(number)});
}

QList<cls세금계산서상품> cls세금계산서상품::lines(const QString &date, const QString &number)
{
    QList<cls세금계산서상품> out;
    const RecordList r = SlipSupport::rowsOrReport(u"cls세금계산서상품.lines"_s,
                                                   u"SELECT "_s + columns().selectList() + u" FROM 세금계산서상품 WHERE 작성일자 = ? AND 전표번호 = ? ORDER BY 일련번호"_s,
                                                   {WorkDate::strip(date), nn(number)});
    for (const QSqlRecord &rec : r) {
        cls세금계산서상품 l;
        l.fill(rec);
        out << l;
    }
    return out;
}
