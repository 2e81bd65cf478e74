/*
 * Partner ledger and history queries over the current store's slip headers within a date range,
 * plus a ledger built in memory. ledger unions an opening row holding the balance before the
 * period with the period's slips; each slip's running balance is the opening amount plus a window
 * sum of the slips' balance changes. ledgerRows reads that query into structs and totals sums
 * them. detailRows walks the slip lines in order, counting each slip's money once, and adds month
 * subtotals and a grand total. balances and receivables build per-partner summary queries whose
 * binds follow placeholder order.
 */
#include "partners/PartnerLedger.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/SlipKindSql.h"
#include "partners/PartnerCommon.h"
#include "partners/PartnerText.h"
#include "partners/cls거래처마스터.h"
#include "partners/cls거래처집계.h"

using namespace Qt::StringLiterals;

namespace PartnerLedger {
namespace {
// CASE label of the eight listed slip kinds; any other kind reads 원장조정.
const QString kLabel = SlipKind::labelCase(u"h.전표종류"_s,
                                            {SlipKind::Purchase, SlipKind::Sale, SlipKind::SaleReturn, SlipKind::PurchaseReturn,
                                             SlipKind::StockIn, SlipKind::StockOut, SlipKind::Collection, SlipKind::Payment},
                                            u"원장조정"_s);
const QString kReturns = SlipKind::sqlList({SlipKind::SaleReturn, SlipKind::PurchaseReturn});
// Return and payment kinds feed kChange below: returns lower the balance by their unpaid amount,
// collections and payments by their paid amount, and every other kind raises it by its unpaid
// amount.
const QString kPayments = SlipKind::sqlList({SlipKind::Collection, SlipKind::Payment});
// The slip's change of the partner's balance, as the daily totals book it.
const QString kChange = u"(CASE WHEN h.전표종류 IN ("_s + kReturns + u") THEN -COALESCE(h.미대금, 0) WHEN h.전표종류 IN ("_s + kPayments
                        + u") THEN -COALESCE(h.결제, 0) ELSE COALESCE(h.미대금, 0) END)"_s;
// Returns are shown negative.
QString signedCol(const QString &col)
{
    // NULL columns count as 0 so sums and differences never turn NULL.
    return u"(CASE WHEN h.전표종류 IN ("_s + kReturns + u") THEN -COALESCE(h."_s + col + u", 0) ELSE COALESCE(h."_s + col + u", 0) END)"_s;
}
QString slipWhere()
{
    // Four placeholders filled by slipBinds in this order: partner, store, from, to; both dates
    // are inclusive.
    return u" FROM 전표마스터 h WHERE h.거래처코드 = ? AND h.매장코드 = ? AND h.Del_Chk = 0 AND h.작업일자 >= ? AND h.작업일자 <= ?"_s;
}
QVariantList slipBinds(const QString &partner, const QString &from, const QString &to)
{
    // The partner code is trimmed and both dates are stripped before binding.
    return {partner.trimmed(), app().StoreCode, WorkDate::strip(from), WorkDate::strip(to)};
}
Money m(const QVariant &v) { return Money::fromDb(v); }
}

QString kindLabel(int kind)
{
    // Indexed by slip kind 0..7; anything outside reads 원장조정, matching kLabel.
    static const char16_t *labels[] = {u"매입", u"매출", u"반입", u"반출", u"조입", u"조출", u"수금", u"결제"};
    if (kind >= 0 && kind <= 7)
        return QString::fromUtf16(labels[kind]);
    return u"원장조정"_s;
}

QStringList captions(int partnerKind)
{
    // A negative kind, as for a partner that is not found, gets neutral captions; every kind other
    // than suppliers gets the sales captions.
    if (partnerKind == cls거래처마스터::매입거래처)
        return {u"매입금액"_s, u"결제금액"_s, u"미지급액"_s};
    if (partnerKind < 0)
        return {u"거래금액"_s, u"결제금액"_s, u"미결액"_s};
    return {u"매출금액"_s, u"수금금액"_s, u"미수잔액"_s};
}

QString openingLabel(int partnerKind)
{
    // The shop owes a supplier: its balance before the period is unpaid, not owed to it.
    return partnerKind == cls거래처마스터::매입거래처 ? u"기간전미지급"_s : u"기간전미수"_s;
}

namespace {
int kindOfPartner(const QString &partner)
{
    // -1 when no partner row exists, which selects the neutral captions and the receivable opening
    // label.
    return Db::scalar(u"SELECT 거래구분 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {partner.trimmed()}, -1).toInt();
}
}

LedgerQuery ledger(const QString &partner, const QString &from, const QString &to)
{
    LedgerQuery q;
    // The balance before the from date, computed once and bound twice: as the opening row's
    // balance and as the start of the running sum.
    const Money opening = cls거래처집계().Proc기간전미수(partner.trimmed(), WorkDate::strip(from));
    // The empty date and 순서 0 sort the opening row first; slips follow by date and number, the
    // same order as the window, so each 잔액 is the opening plus every change up to that slip.
    // Example: opening 100, a sale with 미대금 50, then a collection with 결제 30 gives 150 and 120.
    q.sql = u"SELECT 작업일자, 전표종류, 구분, 전표번호, 거래액, 결제액, 현금, 카드, 할인, 미결, 잔액, 비고, 순서 FROM ("
            u"SELECT '' AS 작업일자, -1 AS 전표종류, CAST(? AS VARCHAR(20)) AS 구분, '' AS 전표번호, CAST(NULL AS BIGINT) AS 거래액, "
            u"CAST(NULL AS BIGINT) AS 결제액, CAST(NULL AS BIGINT) AS 현금, CAST(NULL AS BIGINT) AS 카드, CAST(NULL AS BIGINT) AS 할인, "
            u"CAST(NULL AS BIGINT) AS 미결, CAST(? AS BIGINT) AS 잔액, '' AS 비고, 0 AS 순서 "
            u"UNION ALL SELECT h.작업일자, h.전표종류, "_s
        + kLabel + u", h.전표번호, "_s + signedCol(u"거래금액"_s) + u", "_s
        + u"(CASE WHEN h.전표종류 IN ("_s + kReturns + u") THEN -1 ELSE 1 END) * (COALESCE(h.현금, 0) + COALESCE(h.카드, 0) + COALESCE(h.할인, 0)), "_s
        + signedCol(u"현금"_s) + u", "_s + signedCol(u"카드"_s) + u", "_s + signedCol(u"할인"_s) + u", "_s
        + signedCol(u"미대금"_s) + u", CAST(? + SUM("_s + kChange
        + u") OVER (ORDER BY h.작업일자, h.전표번호 ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS BIGINT), "
          u"COALESCE(h.비고, ''), 1"_s
        + slipWhere() + u") x ORDER BY 순서, 작업일자, 전표번호"_s;
    // Bind order follows the placeholders: label, opening for the opening row, opening again for
    // the running sum, then the four slip filters.
    q.binds << openingLabel(kindOfPartner(partner)) << opening.toDb() << opening.toDb() << slipBinds(partner, from, to);
    return q;
}

QList<LedgerRow> ledgerRows(const QString &partner, const QString &from, const QString &to)
{
    const LedgerQuery q = ledger(partner, from, to);
    QList<LedgerRow> out;
    // Column indexes follow the select list of ledger().
    for (const QVariantList &r : Db::select(q.sql, q.binds)) {
        LedgerRow row;
        row.작업일자 = r.value(0).toString();
        row.전표종류 = r.value(1).toInt();
        row.구분 = r.value(2).toString();
        row.전표번호 = r.value(3).toString();
        row.거래액 = m(r.value(4));
        row.결제액 = m(r.value(5));
        row.현금 = m(r.value(6));
        row.카드 = m(r.value(7));
        row.할인 = m(r.value(8));
        row.미결 = m(r.value(9));
        row.잔액 = m(r.value(10));
        row.비고 = r.value(11).toString();
        out << row;
    }
    return out;
}

LedgerTotals totals(const QList<LedgerRow> &rows)
{
    LedgerTotals t;
    for (const LedgerRow &r : rows) {
        // The opening row (kind -1) sets both the opening and the starting balance and is not
        // counted as a slip.
        if (r.전표종류 < 0) {
            t.기간전미수 = r.잔액;
            t.잔액 = r.잔액;
            continue;
        }
        ++t.건수;
        t.거래액 += r.거래액;
        t.결제액 += r.결제액;
        t.현금 += r.현금;
        t.카드 += r.카드;
        t.할인 += r.할인;
        // Takes the last row's running balance, so with no slips the balance stays the opening
        // one.
        t.잔액 = r.잔액;
    }
    return t;
}

QList<DetailRow> detailRows(const QString &partner, const QString &from, const QString &to, int *slipCount)
{
    QList<DetailRow> out;
    // The running balance starts at the balance before the period.
    Money balance = cls거래처집계().Proc기간전미수(partner.trimmed(), WorkDate::strip(from));
    DetailRow open;
    open.행구분 = 0;
    open.품명 = u"◈"_s + openingLabel(kindOfPartner(partner)) + u"금◈"_s;
    open.잔액 = balance;
    out << open;
    // The LEFT JOIN keeps slips without lines as a single row with NULL product fields; lines come
    // in 일련번호 order within each slip.
    const QString sql
        = u"SELECT h.작업일자, h.전표번호, h.전표종류, COALESCE(h.현금, 0) + COALESCE(h.카드, 0) + COALESCE(h.할인, 0), "
          u"COALESCE(h.할인, 0), COALESCE(h.미대금, 0), COALESCE(h.결제, 0), "_s
        + kChange + u", l.제품명, l.수량, l.거래단가, l.일련번호 FROM 전표마스터 h "
                    u"LEFT JOIN 입출상품 l ON l.작업일자 = h.작업일자 AND l.전표번호 = h.전표번호 AND l.Del_Chk = 0 "
                    u"WHERE h.거래처코드 = ? AND h.매장코드 = ? AND h.Del_Chk = 0 AND h.작업일자 >= ? AND h.작업일자 <= ? "
                    u"ORDER BY h.작업일자, h.전표번호, l.일련번호"_s;
    QString lastSlip, month;
    DetailRow monthSum, grand;
    int slips = 0;
    // Emits the current month's subtotal with the balance reached so far and resets it; does
    // nothing before the first slip.
    auto closeMonth = [&] {
        if (month.isEmpty())
            return;
        monthSum.행구분 = 2;
        monthSum.품명 = u"☞월계(합계/미수금)☜"_s;
        monthSum.작업일자 = month;
        monthSum.잔액 = balance;
        out << monthSum;
        monthSum = DetailRow();
    };
    for (const QVariantList &r : Db::select(sql, slipBinds(partner, from, to))) {
        const QString date = r.value(0).toString();
        const QString number = r.value(1).toString();
        const int kind = r.value(2).toInt();
        // The month is the first six characters of the date; a change there closes the previous
        // month before this row is added.
        if (date.left(6) != month) {
            closeMonth();
            month = date.left(6);
        }
        DetailRow d;
        d.작업일자 = date;
        d.전표번호 = number;
        // Kinds above 7 read 원장조정; kindLabel covers the rest.
        const QString label = kind > 7 ? u"원장조정"_s : kindLabel(kind);
        d.품명 = u"["_s + label + u"]"_s + r.value(8).toString();
        // Returns read negative, as in the ledger.
        const double sign = kind == 2 || kind == 3 ? -1 : 1;
        // Kinds 2 and 3 are negated. Example: a line of 3 at price 1000 on kind 2 gives quantity
        // -3 and amount -3000.
        d.수량 = sign * r.value(9).toDouble();
        d.단가 = m(r.value(10));
        d.금액 = d.단가 * d.수량;
        if (date + number != lastSlip) {
            // The slip's money once, on its first line.
            ++slips;
            lastSlip = date + number;
            // Paid, discount and unpaid take the same sign; only kinds 6 and 7 fill 결제액, negative
            // for 7.
            d.결제 = m(r.value(3)) * sign;
            d.할인 = m(r.value(4)) * sign;
            d.미결 = m(r.value(5)) * sign;
            if (kind == 6)
                d.결제액 = m(r.value(6));
            else if (kind == 7)
                d.결제액 = -m(r.value(6));
            // The balance moves once per slip by kChange, so the slip's later lines show the same
            // balance.
            balance += m(r.value(7));
        }
        d.잔액 = balance;
        // Each row adds to both the month subtotal and the grand total; money columns are zero on
        // a slip's later lines, so each slip's money counts once.
        for (DetailRow *s : {&monthSum, &grand}) {
            s->수량 += d.수량;
            s->금액 += d.금액;
            s->결제 += d.결제;
            s->할인 += d.할인;
            s->미결 += d.미결;
            s->결제액 += d.결제액;
        }
        out << d;
    }
    // Closes the last month; with no slips month stays empty and only the opening and grand rows
    // come back.
    closeMonth();
    grand.행구분 = 3;
    grand.품명 = u"▶금액합계"_s;
    grand.잔액 = balance;
    out << grand;
    // slipCount may be null when the caller does not need the count.
    if (slipCount)
        *slipCount = slips;
    return out;
}

LedgerQuery history(const QString &partner, const QString &from, const QString &to)
{
    LedgerQuery q;
    // All slip kinds, newest date first, grouped by kind within a day.
    q.sql = u"SELECT h.작업일자, h.전표번호, h.전표종류, "_s + kLabel
        + u" AS 구분, h.거래시간, h.거래금액, h.현금, h.카드, h.할인, h.결제, h.미대금, h.비고"_s + slipWhere()
        + u" ORDER BY h.작업일자 DESC, h.전표종류, h.전표번호 DESC"_s;
    q.binds = slipBinds(partner, from, to);
    return q;
}

LedgerQuery shortHistory(const QString &partner, const QString &from, const QString &to)
{
    LedgerQuery q;
    // Only slip kinds numbered below StockIn, newest first.
    q.sql = u"SELECT h.작업일자, h.전표번호, "_s + kLabel + u" AS 구분, h.거래금액, h.미대금"_s + slipWhere()
        + u" AND h.전표종류 < "_s + SlipKind::sql(SlipKind::StockIn) + u" ORDER BY h.작업일자 DESC, h.전표번호 DESC"_s;
    q.binds = slipBinds(partner, from, to);
    return q;
}

LedgerQuery memos(const QString &partner, const QString &from, const QString &to)
{
    LedgerQuery q;
    // Slips without a memo show (메모없음) so every slip still appears.
    q.sql = u"SELECT h.작업일자, h.전표번호, "_s + kLabel
        + u" AS 구분, CASE WHEN COALESCE(h.비고, '') = '' THEN '(메모없음)' ELSE h.비고 END AS 비고"_s + slipWhere()
        + u" AND h.전표종류 < "_s + SlipKind::sql(SlipKind::StockIn) + u" ORDER BY h.작업일자, h.전표번호"_s;
    q.binds = slipBinds(partner, from, to);
    return q;
}

LedgerQuery balances(const QString &from, const QString &to, const QString &name, int partnerKind)
{
    // Suppliers sum kinds 0, 4, 7 and 8 and subtract 3; other partners sum 1, 5, 6 and 9 and
    // subtract 2; any other kind adds nothing.
    const bool suppliers = partnerKind == cls거래처마스터::매입거래처;
    const QString plus = suppliers ? u"0, 4, 7, 8"_s : u"1, 5, 6, 9"_s;
    const QString minus = suppliers ? u"3"_s : u"2"_s;
    auto diff = [&](const QString &col) -> QString {
        return u"SUM(CASE WHEN h.전표종류 IN ("_s + plus + u") THEN COALESCE(h."_s + col + u", 0) WHEN h.전표종류 = "_s + minus
            + u" THEN -COALESCE(h."_s + col + u", 0) ELSE 0 END)"_s;
    };
    // Paid is cash plus card plus discount. Example: sales 500, a return of 100 and cash 300 give
    // 거래금액 400, 결제금액 300 and 기간내미수 100.
    const QString paid = u"("_s + diff(u"현금"_s) + u" + "_s + diff(u"카드"_s) + u" + "_s + diff(u"할인"_s) + u")"_s;
    LedgerQuery q;
    QVariantList &b = q.binds;
    // 미금액 is one value per partner, so MAX only carries it through the GROUP BY.
    QString s = u"SELECT m.거래처코드, m.거래처명, "_s + Partners::phoneColumn(u"m"_s) + u" AS 전화번호, "_s + diff(u"거래금액"_s) + u" AS 거래금액, "_s + diff(u"현금"_s)
        + u" AS 결제현금, "_s + diff(u"카드"_s) + u" AS 결제카드, "_s + diff(u"할인"_s) + u" AS 결제할인, "_s + paid
        + u" AS 결제금액, "_s + diff(u"거래금액"_s) + u" - "_s + paid + u" AS 기간내미수, MAX("_s + Partners::figure(u"미금액"_s)
        + u") AS 미금액"_s;
    // partnerFrom's store bind comes first, then the three join binds, then the WHERE binds,
    // matching placeholder order.
    s += Partners::partnerFrom(b);
    // An inner join, so partners with no slips in the range are left out.
    s += u" JOIN 전표마스터 h ON h.거래처코드 = m.거래처코드 AND h.Del_Chk = 0 AND h.매장코드 = ? AND h.작업일자 >= ? AND h.작업일자 <= ?"_s;
    b << app().StoreCode << WorkDate::strip(from) << WorkDate::strip(to);
    // Partners whose own store code equals the current store are left out.
    s += u" WHERE m.Del_Chk = 0 AND m.거래처코드 NOT IN ('X00000', 'X00001') AND COALESCE(m.매장코드, '') <> ?"_s;
    b << app().StoreCode;
    s += suppliers ? u" AND m.거래구분 = 0"_s : u" AND m.거래구분 IN (1, 2)"_s;
    // Partners with no classification or a live one are kept; a deleted classification drops the
    // partner.
    s += u" AND (COALESCE(m.거래처분류, '') = '' OR m.거래처분류 IN (SELECT 분류코드 FROM 거래처분류코드 WHERE Del_chk = 0))"_s;
    if (!name.trimmed().isEmpty())
        s += Partners::nameCondition(u"m.거래처명"_s, name.trimmed(), b);
    s += Partners::networkVisibility(b);
    s += u" GROUP BY m.거래처명, m.거래처코드, m.지역번호, m.전화번호 ORDER BY m.거래처명, m.거래처코드"_s;
    q.sql = s;
    return q;
}

bool receivables(int mode, const QString &text, LedgerQuery *q)
{
    q->binds.clear();
    QVariantList &b = q->binds;
    QString s = u"SELECT m.거래처코드, m.거래처명, "_s + Partners::figure(u"미금액"_s) + u" AS 미금액, "_s
        + Partners::figure(u"최근방문일"_s) + u" AS 최근방문일, "_s + Partners::phoneColumn(u"m"_s) + u" AS 전화번호, m.주소, m.최초등록일, "_s
        + Partners::figure(u"특이사항"_s) + u" AS 특이사항"_s + Partners::partnerFrom(b);
    // Only customers with a nonzero balance are listed, read per store in network mode.
    s += u" WHERE m.Del_Chk = 0 AND m.거래구분 = 3 AND m.거래처코드 NOT IN ('X00000', 'X00001') AND "_s + Partners::figure(u"미금액"_s)
        + u" <> 0"_s;
    const QString t = text.trimmed();
    if (mode == cls거래처마스터::미수_최소금액) {
        bool ok = true;
        // Empty text means a minimum of zero, so with the <> 0 condition only positive balances
        // remain; text Money::parse rejects is reported and refused.
        const Money min = t.isEmpty() ? Money() : Money::parse(t, &ok);
        if (!ok) {
            inform(u"검색오류"_s, u"검색어에 금액이 아닌 문자가 포함되어 있습니다."_s, MsgIcon::Warning);
            return false;
        }
        s += u" AND "_s + Partners::figure(u"미금액"_s) + u" >= ?"_s;
        b << min.toDb();
    } else if (!t.isEmpty()) {
        s += u" AND m.거래처명 LIKE ?"_s + Db::likeEscapeClause();
        // 미수_이름포함 matches anywhere in the name; any other mode with text matches as a prefix.
        b << (mode == cls거래처마스터::미수_이름포함 ? Db::likeContains(t) : Db::likePrefix(t));
    }
    // Added last so its bind follows the others.
    s += Partners::networkVisibility(b);
    s += u" ORDER BY m.거래처명, m.거래처코드"_s;
    q->sql = s;
    return true;
}
}
