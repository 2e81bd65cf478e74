/*
 * Keeps partners' carried-over balances in 거래처이월 and rebases the daily totals of 거래처집계 on them.
 * RecordSelect reads the latest carry-over. Proc개시잔액 records an opening balance and raises the
 * partner's 미금액 through cls거래처마스터 in the same transaction. Proc거래처이월 folds a partner's daily
 * totals up to a day into a new carry-over row and takes that turnover off 거래금액, and Proc전체이월 runs
 * it for each partner in code order, with progress and cancel through the message sink.
 */
#include "partners/cls거래처이월.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include "partners/cls거래처마스터.h"
#include "partners/cls거래처집계.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using Partners::txt;

// Picks the latest row by 이월일자, with no store condition.
bool cls거래처이월::RecordSelect(const QString &partner)
{
    const QList<QSqlRecord> rows = Partners::recordsOrEmpty(
        u"SELECT 거래처코드, 거래처명, 이월일자, 이월미수 FROM 거래처이월 WHERE 거래처코드 = ? ORDER BY 이월일자 DESC LIMIT 1"_s,
        {txt(partner.trimmed())});
    if (rows.isEmpty())
        return false;
    const QSqlRecord &r = rows.first();
    거래처코드 = ValueUtility::text(r, u"거래처코드"_s);
    거래처명 = ValueUtility::text(r, u"거래처명"_s);
    이월일자 = ValueUtility::text(r, u"이월일자"_s);
    이월미수 = ValueUtility::money(r, u"이월미수"_s);
    return true;
}

bool cls거래처이월::Proc개시잔액(const QString &partner, const QString &name, const QString &date, const Money &amount)
{
    Status = 3;
    const QString code = partner.trimmed();
    const QString day = WorkDate::strip(date);
    // An empty code or a date that is not 8 characters after stripping is refused; unlike
    // Proc거래처이월, the date's validity is not checked.
    if (code.isEmpty() || day.size() != 8)
        return false;
    const bool ok = Partners::transact([&] {
        // The carry-over row and the 미금액 update must succeed together; throwing SqlError is how a
        // failed update aborts the transaction.
        Db::run(u"INSERT INTO 거래처이월 (거래처코드, 거래처명, 이월일자, 이월미수) VALUES (?, ?, ?, ?)"_s,
                {code, txt(name), day, amount.toDb()});
        cls거래처마스터 p;
        p.거래처코드 = code;
        // Tells cls거래처마스터 that it is running inside this transaction.
        p.CallerHoldsTransaction = true;
        if (!p.Proc미결대금갱신(amount))
            throw SqlError(u"미금액 갱신 실패"_s, QString(), QString());
    });
    // The fields are filled only after a successful commit.
    if (ok) {
        거래처코드 = code;
        거래처명 = name;
        이월일자 = day;
        이월미수 = amount;
        Status = 0;
    }
    return ok;
}

bool cls거래처이월::Proc거래처이월(const QString &partner, const QString &date)
{
    Status = 3;
    const QString code = partner.trimmed();
    const QString day = WorkDate::strip(date);
    if (code.isEmpty() || !WorkDate::toDate(day).isValid())
        return false;
    const QString store = app().StoreCode;
    const bool ok = Partners::transact([&] {
        // Locks the partner so that its daily totals do not change during the carry-over.
        Partners::lockPartner(code);
        // A later carry-over already counts from a later day: leave it.
        if (Db::exists(u"SELECT 1 FROM 거래처이월 WHERE 거래처코드 = ? AND 이월일자 > ?"_s, {code, day}))
            return;
        // Balance at the end of the day: an earlier carry-over plus the
        // running balance of the last daily total on or before the day.
        Money carry;
        // The ascending loop keeps the last row, which is the latest carry-over on or before the
        // day.
        QString carryDate;
        for (const QSqlRecord &r : Partners::records(
                 u"SELECT 이월일자, 이월미수 FROM 거래처이월 WHERE 거래처코드 = ? AND 이월일자 <= ? ORDER BY 이월일자"_s, {code, day})) {
            carryDate = ValueUtility::text(r, u"이월일자"_s);
            carry = ValueUtility::money(r, u"이월미수"_s);
        }
        // Running balance of the latest daily total after that carry-over and up to the day; a
        // carry of 100,000 and a running balance of 30,000 give a new carry-over of 130,000.
        const Money running = Money::fromDb(Partners::value(
            u"SELECT S미수금액 FROM 거래처집계 WHERE 거래처코드 = ? AND 매장코드 = ? AND 작업일자 <= ? AND 작업일자 > ? "
            u"ORDER BY 작업일자 DESC LIMIT 1"_s,
            {code, store, day, carryDate}));
        const Money balance = carry + running;
        const QString name = Partners::value(u"SELECT 거래처명 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {code}).toString();
        // Removing a row for the same day first lets the carry-over be run again for that day.
        Db::run(u"DELETE FROM 거래처이월 WHERE 거래처코드 = ? AND 이월일자 = ?"_s, {code, day});
        Db::run(u"INSERT INTO 거래처이월 (거래처코드, 거래처명, 이월일자, 이월미수) VALUES (?, ?, ?, ?)"_s,
                {code, txt(name), day, balance.toDb()});
        // Totals up to the day are now held in the carry-over, so they are removed and later
        // running balances drop by the amount taken over; carry plus running balance stays the
        // same for every later day.
        Db::run(u"DELETE FROM 거래처집계 WHERE 거래처코드 = ? AND 매장코드 = ? AND 작업일자 <= ?"_s, {code, store, day});
        if (!running.isZero())
            Db::run(u"UPDATE 거래처집계 SET S미수금액 = S미수금액 - ? WHERE 거래처코드 = ? AND 매장코드 = ? AND 작업일자 > ?"_s,
                    {running.toDb(), code, store, day});
        // Turnover, like the balance, counts from the carry-over on.
        const Money turnover = Money::fromDb(Partners::value(
            u"SELECT SUM(CASE WHEN 전표종류 IN (0, 1) THEN 거래금액 WHEN 전표종류 IN (2, 3) THEN -거래금액 ELSE 0 END) FROM 전표마스터 "
            u"WHERE 거래처코드 = ? AND 매장코드 = ? AND Del_Chk = 0 AND 작업일자 <= ? AND 작업일자 > ?"_s,
            {code, store, day, carryDate}));
        // Kinds 0 and 1 add and kinds 2 and 3 subtract, over live slips after the earlier
        // carry-over up to the day; the sum is taken off the partner's 거래금액.
        if (!turnover.isZero()) {
            cls거래처마스터 p;
            p.거래처코드 = code;
            p.CallerHoldsTransaction = true;
            if (!p.Proc거래금액갱신(-turnover))
                throw SqlError(u"거래금액 갱신 실패"_s, QString(), QString());
        }
        거래처코드 = code;
        거래처명 = name;
        이월일자 = day;
        이월미수 = balance;
    });
    if (ok)
        Status = 0;
    return ok;
}

// Reads all codes first, then carries each partner over in its own transaction. A cancel stops
// between partners and returns the count done so far. The first failure closes the progress
// display and returns -1, and partners already done stay carried over.
int cls거래처이월::Proc전체이월(const QString &date)
{
    QStringList codes;
    for (const QSqlRecord &r : Partners::recordsOrEmpty(u"SELECT 거래처코드 FROM 거래처마스터 ORDER BY 거래처코드"_s))
        codes << ValueUtility::text(r, u"거래처코드"_s);
    MessageSink &s = sink();
    s.allowCancel();
    int done = 0;
    for (const QString &code : codes) {
        s.progress(u"거래처 이월: 전체건수: "_s + QString::number(codes.size()) + u" 건"_s, done, int(codes.size()));
        if (s.cancelRequested())
            break;
        if (!Proc거래처이월(code, date)) {
            s.progressDone();
            inform(u"거래처이월"_s, u"거래처 ["_s + code + u"] 이월 중 오류가 발생하였습니다."_s, MsgIcon::Critical);
            return -1;
        }
        ++done;
    }
    s.progressDone();
    return done;
}
