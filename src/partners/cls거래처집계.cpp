/*
 * Maintains 거래처집계, one row of totals per day, partner and store, whose S미수금액 column is a running
 * balance. UpDate and bookSlip add a slip's amounts to its day and shift the running balance of
 * that day and of every later day by the slip's balance change, which 미수변동 takes from SlipKind.
 * The lookups read the running balance of the latest day before, or up to, a date. totals sums the
 * rows per partner, or per partner and day, over a period, for partners chosen by the search
 * condition of cls거래처마스터, and Proc기간전미수 adds the latest earlier carry-over to the balance before a
 * period.
 */
#include "partners/cls거래처집계.h"
#include "core/SlipKind.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include "partners/PartnerText.h"
#include "partners/cls거래처마스터.h"
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using Partners::txt;

Money cls거래처집계::미수변동(int slipKind, const Money &unpaid, const Money &paid)
{
    // The same change as the partner's balance gets (adjustment kinds 4 and 5 none).
    return SlipKind::balanceEffect(slipKind, unpaid, paid);
}

// Drops every day of the partner in the given store, with no transaction of its own.
void cls거래처집계::clearPartner(const QString &partner, const QString &store)
{
    Db::run(u"DELETE FROM 거래처집계 WHERE 거래처코드 = ? AND 매장코드 = ?"_s, {partner, store});
}

bool cls거래처집계::RecordSelect(const QString &date, const QString &partner)
{
    // The date is stripped and the current store is used, so a formatted date finds its row.
    const QList<QSqlRecord> rows = Partners::recordsOrEmpty(
        u"SELECT * FROM 거래처집계 WHERE 작업일자 = ? AND 거래처코드 = ? AND 매장코드 = ?"_s,
        {txt(WorkDate::strip(date)), txt(partner.trimmed()), app().StoreCode});
    if (rows.isEmpty())
        return false;
    using namespace ValueUtility;
    const QSqlRecord &r = rows.first();
    작업일자 = text(r, u"작업일자"_s);
    거래처코드 = text(r, u"거래처코드"_s);
    거래금액 = money(r, u"거래금액"_s);
    미수금액 = money(r, u"미수금액"_s);
    할인 = money(r, u"할인"_s);
    결제 = money(r, u"결제"_s);
    카드 = money(r, u"카드"_s);
    현금 = money(r, u"현금"_s);
    S미수금액 = money(r, u"S미수금액"_s);
    매장코드 = text(r, u"매장코드"_s);
    return true;
}

// Work kind 2 books the same amounts negated to take back an earlier booking; the work date must
// be set.
bool cls거래처집계::UpDate(int workKind, int slipKind)
{
    작업구분 = workKind;
    전표종류 = slipKind;
    Status = 3;
    if (workKind < 0 || workKind > 2) {
        reportMissingWorkKind();
        return false;
    }
    const QString day = WorkDate::strip(작업일자);
    if (day.isEmpty()) {
        inform(u"디버깅메세지"_s, u"작업일자가 누락되었습니다. 수정사항[체크사항]"_s, MsgIcon::Critical);
        return false;
    }
    // A slip with no partner is booked on the default partner of its slip kind.
    const QString code = 거래처코드.trimmed().isEmpty() ? Partners::defaultPartnerFor(slipKind) : 거래처코드.trimmed();
    const QString store = app().StoreCode;
    const bool remove = workKind == 2;
    auto sign = [remove](const Money &m) { return remove ? -m : m; };
    const Money change = sign(미수변동(slipKind, 미수금액, 결제));

    try {
        Transaction t;
        // Bookings of one partner run one after the other, so the running
        // balance read below is never stale.
        Partners::lockPartner(code);
        // An existing day gets every amount added, and its S미수금액 grows by the same balance change.
        const bool exists = Partners::value(u"SELECT 1 FROM 거래처집계 WHERE 작업일자 = ? AND 거래처코드 = ? AND 매장코드 = ?"_s,
                                              {day, code, store}).isValid();
        if (exists) {
            Db::run(u"UPDATE 거래처집계 SET 거래금액 = COALESCE(거래금액, 0) + ?, 미수금액 = COALESCE(미수금액, 0) + ?, "
                    u"할인 = COALESCE(할인, 0) + ?, 결제 = COALESCE(결제, 0) + ?, 카드 = COALESCE(카드, 0) + ?, "
                    u"현금 = COALESCE(현금, 0) + ?, S미수금액 = COALESCE(S미수금액, 0) + ? "
                    u"WHERE 작업일자 = ? AND 거래처코드 = ? AND 매장코드 = ?"_s,
                    {sign(거래금액).toDb(), change.toDb(), sign(할인).toDb(), sign(결제).toDb(), sign(카드).toDb(),
                     sign(현금).toDb(), change.toDb(), day, code, store});
        } else {
            // A new day starts from the running balance of the latest earlier day plus the change;
            // 50,000 before and a change of 20,000 give 70,000.
            const Money before = Money::fromDb(Partners::value(
                u"SELECT S미수금액 FROM 거래처집계 WHERE 거래처코드 = ? AND 매장코드 = ? AND 작업일자 < ? "
                u"ORDER BY 작업일자 DESC LIMIT 1"_s,
                {code, store, day}));
            Db::run(u"INSERT INTO 거래처집계 (작업일자, 거래처코드, 거래금액, 미수금액, 할인, 결제, 카드, 현금, S미수금액, 매장코드) "
                    u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                    {day, code, sign(거래금액).toDb(), change.toDb(), sign(할인).toDb(), sign(결제).toDb(), sign(카드).toDb(),
                     sign(현금).toDb(), (before + change).toDb(), store});
        }
        // Back-dated slips move the running balance of every later day.
        if (!change.isZero())
            Db::run(u"UPDATE 거래처집계 SET S미수금액 = COALESCE(S미수금액, 0) + ? "
                    u"WHERE 거래처코드 = ? AND 매장코드 = ? AND 작업일자 > ?"_s,
                    {change.toDb(), code, store, day});
        // Status is 2 for a removal, 1 when an existing day was added to, and 0 for a new day.
        t.commit();
        Status = remove ? 2 : (exists ? 1 : 0);
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"cls거래처집계:UpDate"_s, e.text + u" | "_s + e.sql);
        return false;
    }
    return true;
}

// The same booking as UpDate done as one upsert, with no transaction or lock of its own; cancel
// negates every amount.
void cls거래처집계::bookSlip(const QString &date, const QString &partner, int slipKind, bool cancel, const Money &total,
                         const Money &unpaid, const Money &discount, const Money &paid, const Money &card, const Money &cash)
{
    const QString day = WorkDate::strip(date);
    const QString code = partner.trimmed().isEmpty() ? Partners::defaultPartnerFor(slipKind) : partner.trimmed();
    const QString store = app().StoreCode;
    auto sign = [cancel](const Money &m) { return cancel ? -m : m; };
    // change is bound twice, as 미수금액 and on top of the previous day's balance for S미수금액; when the
    // day already exists, the conflict branch adds excluded.미수금액, which is that same change, to
    // its S미수금액.
    const Money change = sign(미수변동(slipKind, unpaid, paid));
    // A new day starts from the running balance of the day before it.
    Db::run(u"INSERT INTO 거래처집계 (작업일자, 거래처코드, 거래금액, 미수금액, 할인, 결제, 카드, 현금, S미수금액, 매장코드) "
            u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, COALESCE((SELECT p.S미수금액 FROM 거래처집계 p WHERE p.거래처코드 = ? AND p.매장코드 = ? "
            u"AND p.작업일자 < ? ORDER BY p.작업일자 DESC LIMIT 1), 0) + ?, ?) "
            u"ON CONFLICT (작업일자, 거래처코드, 매장코드) DO UPDATE SET 거래금액 = COALESCE(거래처집계.거래금액, 0) + excluded.거래금액, "
            u"미수금액 = COALESCE(거래처집계.미수금액, 0) + excluded.미수금액, 할인 = COALESCE(거래처집계.할인, 0) + excluded.할인, "
            u"결제 = COALESCE(거래처집계.결제, 0) + excluded.결제, 카드 = COALESCE(거래처집계.카드, 0) + excluded.카드, "
            u"현금 = COALESCE(거래처집계.현금, 0) + excluded.현금, S미수금액 = COALESCE(거래처집계.S미수금액, 0) + excluded.미수금액"_s,
            {day, code, sign(total).toDb(), change.toDb(), sign(discount).toDb(), sign(paid).toDb(), sign(card).toDb(),
             sign(cash).toDb(), code, store, day, change.toDb(), store});
    // Back-dated slips move the running balance of every later day.
    if (!change.isZero())
        Db::run(u"UPDATE 거래처집계 SET S미수금액 = COALESCE(S미수금액, 0) + ? WHERE 거래처코드 = ? AND 매장코드 = ? AND 작업일자 > ?"_s,
                {change.toDb(), code, store, day});
}

namespace {
// Latest running balance in the current store dated up to the date (inclusive) or strictly before
// it; found reports whether such a day exists, and a default Money is returned when none does.
Money lastRunning(const QString &partner, const QString &date, bool inclusive, bool *found)
{
    const QList<QSqlRecord> rows = Partners::recordsOrEmpty(
        u"SELECT S미수금액 FROM 거래처집계 WHERE 거래처코드 = ? AND 매장코드 = ? AND 작업일자 "_s + (inclusive ? u"<="_s : u"<"_s)
            + u" ? ORDER BY 작업일자 DESC LIMIT 1"_s,
        {txt(partner.trimmed()), app().StoreCode, txt(WorkDate::strip(date))});
    if (found)
        *found = !rows.isEmpty();
    return rows.isEmpty() ? Money() : ValueUtility::money(rows.first(), u"S미수금액"_s);
}
}

// Three of these lookups include the date itself, and the other two look strictly before it.
Money cls거래처집계::Proc직전미수금검색(const QString &partner, const QString &date) { return lastRunning(partner, date, true, nullptr); }
Money cls거래처집계::Proc최종일미수잔액(const QString &partner, const QString &date) { return lastRunning(partner, date, true, nullptr); }
Money cls거래처집계::Proc미수금검색_작업일자포함(const QString &partner, const QString &date)
{
    return lastRunning(partner, date, true, nullptr);
}
Money cls거래처집계::Proc직전전일미수금검색(const QString &partner, const QString &date, bool *found)
{
    return lastRunning(partner, date, false, found);
}
Money cls거래처집계::Proc최종미수금(const QString &partner, const QString &date) { return lastRunning(partner, date, false, nullptr); }

// An empty bound leaves that side of the period open; the sum covers 결제 of the partner in the
// current store.
Money cls거래처집계::Proc결제금액(const QString &partner, const QString &from, const QString &to)
{
    QVariantList b{txt(partner.trimmed()), app().StoreCode};
    QString sql = u"SELECT SUM(결제) FROM 거래처집계 WHERE 거래처코드 = ? AND 매장코드 = ?"_s;
    if (!WorkDate::strip(from).isEmpty()) {
        sql += u" AND 작업일자 >= ?"_s;
        b << WorkDate::strip(from);
    }
    if (!WorkDate::strip(to).isEmpty()) {
        sql += u" AND 작업일자 <= ?"_s;
        b << WorkDate::strip(to);
    }
    return Money::fromDb(Db::scalar(sql, b));
}

QList<거래처집계Row> cls거래처집계::totals(const QString &from, const QString &to, int searchKey, const QString &text,
                                           int kindFilter, bool perDay)
{
    QVariantList b;
    bool ok = false;
    cls거래처마스터 finder;
    // 검색조건 returns a FROM/WHERE clause over 거래처마스터 m and puts its bind values into b first; when
    // it reports failure, the result is an empty list.
    const QString partners = finder.검색조건(searchKey, text, kindFilter, b, &ok);
    if (!ok)
        return {};
    // perDay adds 작업일자 to the select list, the grouping and, last, the ordering, giving one row
    // per partner and day instead of one per partner.
    const QString day = perDay ? u"a.작업일자, "_s : QString();
    QString sql = u"SELECT "_s + day
        + u"p.거래처코드, p.거래처명, p.거래구분, p.전화번호, SUM(a.거래금액) AS 거래금액, SUM(a.현금) AS 현금, SUM(a.카드) AS 카드, "
          u"SUM(a.할인) AS 할인, SUM(a.결제) AS 결제, SUM(a.미수금액) AS 미수금액 FROM 거래처집계 a "
          u"JOIN (SELECT m.거래처코드, m.거래처명, m.거래구분, "_s + Partners::phoneColumn(u"m"_s) + u" AS 전화번호"_s
        + partners + u") p ON p.거래처코드 = a.거래처코드 WHERE a.매장코드 = ? AND a.작업일자 >= ? AND a.작업일자 <= ? GROUP BY "_s + day
        + u"p.거래처코드, p.거래처명, p.거래구분, p.전화번호 ORDER BY p.거래처명, p.거래처코드"_s + (perDay ? u", a.작업일자"_s : QString());
    // The store and period values are appended after the search condition's values, in the order
    // of their placeholders in the outer query.
    b << app().StoreCode << txt(WorkDate::strip(from)) << txt(WorkDate::strip(to));
    QList<거래처집계Row> out;
    for (const QSqlRecord &r : Partners::recordsOrEmpty(sql, b)) {
        거래처집계Row row;
        row.작업일자 = perDay ? ValueUtility::text(r, u"작업일자"_s) : QString();
        row.거래처코드 = ValueUtility::text(r, u"거래처코드"_s);
        row.거래처명 = ValueUtility::text(r, u"거래처명"_s);
        row.거래구분 = ValueUtility::toInt(r, u"거래구분"_s);
        row.전화번호 = ValueUtility::text(r, u"전화번호"_s);
        row.거래금액 = ValueUtility::money(r, u"거래금액"_s);
        row.현금 = ValueUtility::money(r, u"현금"_s);
        row.카드 = ValueUtility::money(r, u"카드"_s);
        row.할인 = ValueUtility::money(r, u"할인"_s);
        row.결제 = ValueUtility::money(r, u"결제"_s);
        row.미수금액 = ValueUtility::money(r, u"미수금액"_s);
        out << row;
    }
    return out;
}

QList<거래처집계Row> cls거래처집계::DataLoad(const QString &from, const QString &to, int searchKey, const QString &text, int kindFilter)
{
    return totals(from, to, searchKey, text, kindFilter, true);
}

QList<거래처집계Row> cls거래처집계::거래처별집계DataLoad(const QString &from, const QString &to, int searchKey, const QString &text,
                                                      int kindFilter)
{
    return totals(from, to, searchKey, text, kindFilter, false);
}

QList<거래처이월Row> cls거래처집계::proc이월미수금(const QString &partner)
{
    QList<거래처이월Row> out;
    // All carry-overs of the partner, oldest first, with no store condition.
    for (const QSqlRecord &r : Partners::recordsOrEmpty(
             u"SELECT 이월일자, 이월미수 FROM 거래처이월 WHERE 거래처코드 = ? ORDER BY 이월일자"_s, {txt(partner.trimmed())}))
        out << 거래처이월Row{ValueUtility::text(r, u"이월일자"_s), ValueUtility::money(r, u"이월미수"_s)};
    return out;
}

// The running balance of the last day before the period, plus, when ConnectTarget is not 6, the
// latest carry-over dated before it; the ascending loop keeps the last match, so a running balance
// of 30,000 and earlier carry-overs of 100,000 and then 120,000 give 150,000.
Money cls거래처집계::Proc기간전미수(const QString &partner, const QString &firstDay)
{
    Money opening = lastRunning(partner, firstDay, false, nullptr);
    if (app().ConnectTarget != 6) {
        // The latest carry-over dated before the period.
        const QString day = WorkDate::strip(firstDay);
        Money carry;
        for (const 거래처이월Row &c : proc이월미수금(partner))
            if (c.이월일자 < day)
                carry = c.이월미수;
        opening += carry;
    }
    return opening;
}
