/*
 * Builds the SQL and bind lists for the sales, staff, cash and turnover analyses over live slips
 * of the current store, and reads the totals those screens show. Each query builder appends its
 * bind values to a QVariantList in the same order as the `?` placeholders they fill, so the order
 * in which fragments are built must follow their order in the final SQL. The summary and totals
 * functions first cut the period at the last valid closing, so they only report closed days.
 * addToOrderList asks all its questions, and then writes the chosen products into the order draft
 * in one transaction.
 */
#include "closing/SalesAnalysis.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/SlipKind.h"
#include "core/SlipKindSql.h"
#include "inventory/OrderDraft.h"

using namespace Qt::StringLiterals;

namespace {
// Trims the date and normalises it with WorkDate::strip, so stored 작업일자 values and typed dates
// compare as the same text.
QString day(const QString &date) { return WorkDate::strip(date.trimmed()); }

// Live slips of the store in the period, internal transfers left out.
// h is the slip header.
QString headerWhere(QVariantList &b, const QString &from, const QString &to, bool skipTransfers)
{
    // Always binds three values, in this order: store code, start day, end day.
    QString w = u"h.Del_Chk = 0 AND h.매장코드 = ? AND h.작업일자 >= ? AND h.작업일자 <= ?"_s;
    b << app().StoreCode << day(from) << day(to);
    // A slip counts as a transfer when its own 재고단가여부 is 1 or its customer's master row has 재고단가여부
    // = 1; both cases are dropped.
    if (skipTransfers)
        w += u" AND COALESCE(h.재고단가여부, 0) <> 1 AND NOT EXISTS (SELECT 1 FROM 거래처마스터 x "
                            "WHERE x.거래처코드 = h.거래처코드 AND x.재고단가여부 = 1)"_s;
    return w;
}

// The same for slip lines i of those slips.
QString lineFrom(QVariantList &b, const QString &from, const QString &to)
{
    // Joins each line to its header on work date plus slip number, and also drops lines whose own
    // 재고단가여부 is 1. The header binds are appended last, so this text must stay at the end of its
    // WHERE.
    return u"입출상품 i JOIN 전표마스터 h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 WHERE i.Del_Chk = 0 "
                          "AND COALESCE(i.재고단가여부, 0) <> 1 AND "_s
           + headerWhere(b, from, to, true);
}

// Kind numbers come from SlipKind as SQL text, so no kind value is written inline in the queries
// built from these.
const QString kSale = SlipKind::sql(SlipKind::Sale);
const QString kReturn = SlipKind::sql(SlipKind::SaleReturn);
const QString kSales = SlipKind::sqlList({SlipKind::Sale, SlipKind::SaleReturn});
const QString kTrade = SlipKind::sqlList({SlipKind::Purchase, SlipKind::Sale, SlipKind::SaleReturn, SlipKind::PurchaseReturn});

// Sums col only over headers of the given kind; other kinds add 0, so several kinds can be summed
// side by side in one pass.
QString kindSum(int kind, const QString &col)
{
    return u"SUM(CASE WHEN h.전표종류 = "_s + QString::number(kind) + u" THEN "_s + col
           + u" ELSE 0 END)"_s;
}

// Sales less returns of the lines: kind 1 counts, kind 2 takes off.
QString netLines(const QString &expr, bool salesOnly)
{
    // With salesOnly, returns are ignored instead of subtracted, so the result is gross sales.
    if (salesOnly)
        return u"SUM(CASE WHEN i.전표종류 = "_s + kSale + u" THEN "_s + expr + u" ELSE 0 END)"_s;
    return u"SUM(CASE WHEN i.전표종류 = "_s + kSale + u" THEN "_s + expr + u" WHEN i.전표종류 = "_s + kReturn + u" THEN -("_s + expr
           + u") ELSE 0 END)"_s;
}

// The per-product sums of the lines (alias s) with the slip filters.
QString productSums(QVariantList &b, const ProductSalesFilter &f)
{
    // 매출수량 counts the lines that move goods out: sale lines with positive quantity and return
    // lines with negative quantity. Under salesOnly, profit also sums only sale lines, and the
    // kind filter admits sale lines only.
    QString sql = u"SELECT i.제품코드, "_s + netLines(u"i.수량"_s, f.salesOnly) + u" AS 판매량, "_s
                  + netLines(u"i.수량 * i.거래단가"_s, f.salesOnly) + u" AS 판매금액, "_s
                  + (f.salesOnly ? QString(u"SUM(CASE WHEN i.전표종류 = "_s + kSale + u" THEN i.이익금 ELSE 0 END)"_s) : u"SUM(i.이익금)"_s)
                  + u" AS 이익금총계, SUM(CASE WHEN (i.전표종류 = "_s + kSale + u" AND i.수량 > 0) OR (i.전표종류 = "_s + kReturn
                  + u" AND i.수량 < 0) THEN 1 ELSE 0 END) AS 매출수량 FROM "_s
                  + lineFrom(b, f.from, f.to) + (f.salesOnly ? QString(u" AND i.전표종류 = "_s + kSale) : QString(u" AND i.전표종류 IN ("_s + kSales + u")"_s));
    // Customer and staff filters are appended after the lineFrom binds, matching their place at
    // the end of the WHERE.
    if (!f.customer.trimmed().isEmpty()) {
        sql += u" AND h.거래처코드 = ?"_s;
        b << f.customer.trimmed();
    }
    if (!f.staff.trimmed().isEmpty()) {
        sql += u" AND h.담당코드 = ?"_s;
        b << f.staff.trimmed();
    }
    return sql + u" GROUP BY i.제품코드"_s;
}

// Character positions in 구분키 for the four class levels: level 1 is chars 1–3, level 2 is 4–6,
// level 3 is 7–9 and level 4 is 10–11. For example, level 3 of "AAABBBCCCDD" is "CCC".
const int levelStart[4] = {1, 4, 7, 10};
const int levelLength[4] = {3, 3, 3, 2};

// Product filters on p (사용상품).
QString productWhere(QVariantList &b, const ProductSalesFilter &f)
{
    QString w;
    // Adds an equality test only for a non-empty trimmed value, so blank filter fields mean "any".
    auto eq = [&](const QString &col, const QString &v) {
        if (v.trimmed().isEmpty())
            return;
        w += u" AND "_s + col + u" = ?"_s;
        b << v.trimmed();
    };
    eq(u"p.제품분류"_s, f.제품분류);
    eq(u"p.가격분류"_s, f.가격분류);
    // Extra entries beyond four in f.levels are ignored.
    for (int l = 0; l < 4 && l < f.levels.size(); ++l)
        eq(u"substr(p.구분키, "_s + QString::number(levelStart[l]) + u", "_s
               + QString::number(levelLength[l]) + QLatin1Char(')'),
           f.levels.at(l));
    eq(u"p.매입거래처"_s, f.supplier);
    if (!f.code.trimmed().isEmpty()) {
        // A code matches by prefix. A name matches by prefix, or anywhere when nameContains is
        // set. A maker always matches anywhere. The LIKE patterns come from Db helpers that pair
        // with the escape clause.
        w += u" AND p.제품코드 LIKE ?"_s + Db::likeEscapeClause();
        b << Db::likePrefix(f.code.trimmed());
    }
    if (!f.name.trimmed().isEmpty()) {
        w += u" AND p.제품명 LIKE ?"_s + Db::likeEscapeClause();
        b << (f.nameContains ? Db::likeContains(f.name.trimmed()) : Db::likePrefix(f.name.trimmed()));
    }
    if (!f.maker.trimmed().isEmpty()) {
        w += u" AND p.제조사 LIKE ?"_s + Db::likeEscapeClause();
        b << Db::likeContains(f.maker.trimmed());
    }
    return w;
}

// A missing column reads as zero Money instead of failing.
Money moneyOf(const QVariantList &row, int i) { return i < row.size() ? Money::fromDb(row.at(i)) : Money(); }

// Cutting yyyymmdd to its first six characters groups by month.
QString unitOf(bool byMonth) { return byMonth ? u"substr(h.작업일자, 1, 6)"_s : u"h.작업일자"_s; }

// The period cut at the last closed day; false when nothing of it is closed.
bool closedPeriod(const QString &from, QString &to)
{
    // Example: if the period starts after the last closed day, nothing in it is closed and false
    // is returned. If it starts on or before that day and ends after it, to is moved back to the
    // last closed day. An empty last day (no closing, or a read error) also gives false.
    const QString last = SalesAnalysis::lastClosedDay();
    if (last.isEmpty() || day(from) > last)
        return false;
    if (day(to) > last)
        to = last;
    return true;
}
}

AnalysisQuery SalesAnalysis::productSales(const ProductSalesFilter &f)
{
    AnalysisQuery q;
    // Binds from the main sums come first, then those of the recent-window sums, then the product
    // filters. This is the order their SQL pieces appear in q.sql.
    const QString sums = productSums(q.binds, f);
    QString recent = u"0"_s;
    if (f.recentDays > 0) {
        ProductSalesFilter r = f;
        // The recent window ends at f.to and spans recentDays days. For example, recentDays 7
        // gives from = to − 6, so to−6 through to, inclusive. The same filters are reused, so the
        // window is also clipped by nothing but its own from.
        r.from = WorkDate::addDays(day(f.to), 1 - f.recentDays);
        recent = u"COALESCE(r.판매량, 0)"_s;
        // q.sql is used here only to carry the join text; it is replaced by the full statement
        // below.
        q.sql = u" LEFT JOIN ("_s + productSums(q.binds, r) + u") r ON r.제품코드 = s.제품코드"_s;
    }
    // The average is the period's net quantity divided by averageDays, not by the actual number of
    // days in the period.
    const QString average = f.averageDays > 0 ? u"s.판매량 * 1.0 / "_s + QString::number(f.averageDays) : u"0"_s;
    const QString joins = q.sql;
    // The window SUM runs after WHERE, so 판매비율 is each product's share of the listed rows only.
    // Products whose net quantity is 0 are left out.
    q.sql = u"SELECT p.제품코드, p.바코드, p.제품명, p.규격, p.제조사, p.재고수량, s.판매량, s.판매금액, s.이익금총계, s.매출수량, "
                           "CASE WHEN SUM(s.판매금액) OVER () = 0 THEN 0 ELSE s.판매금액 * 100.0 / SUM(s.판매금액) OVER () END AS 판매비율, "_s
            + average + u" AS 평균판매량, "_s + recent + u" AS 최근판매량 FROM ("_s + sums
            + u") s JOIN 사용상품 p ON p.제품코드 = s.제품코드"_s + joins + u" WHERE s.판매량 <> 0"_s
            + productWhere(q.binds, f) + u" ORDER BY p.제품명, p.제품코드"_s;
    return q;
}

bool SalesAnalysis::listsAllProducts(const ProductSalesFilter &f)
{
    // True only when no product, customer, supplier or staff filter is set. Dates, salesOnly,
    // nameContains and the day counts are not considered.
    bool levels = false;
    for (const QString &l : f.levels)
        levels = levels || !l.trimmed().isEmpty();
    return !levels && f.제품분류.trimmed().isEmpty() && f.가격분류.trimmed().isEmpty() && f.code.trimmed().isEmpty()
           && f.name.trimmed().isEmpty() && f.maker.trimmed().isEmpty() && f.customer.trimmed().isEmpty()
           && f.supplier.trimmed().isEmpty() && f.staff.trimmed().isEmpty();
}

Money SalesAnalysis::totalDiscount(const QString &from, const QString &to)
{
    QVariantList b;
    // Adds up the header 할인 of the chosen kinds over the period, with transfers skipped. Errors
    // are logged and give zero.
    const QString sql = u"SELECT SUM(h.할인) FROM 전표마스터 h WHERE "_s + headerWhere(b, from, to, true)
                        + u" AND (h.전표종류 = 1 OR (h.전표종류 = 9 AND h.조정전표사유 = 1))"_s;
    try {
        return Money::fromDb(Db::scalar(sql, b));
    } catch (const SqlError &e) {
        logError(u"SalesAnalysis:totalDiscount"_s, e.text);
        return {};
    }
}

AnalysisQuery SalesAnalysis::groupSales(const ProductSalesFilter &f, const QList<SalesGroup> &groups)
{
    static const char *const levelTables[4] = {"코드마스터", "코드대분류", "코드중분류", "코드소분류"};
    QStringList names;
    // Each group turns into a name expression looked up from its code table. MAX picks one name
    // when several rows match, rows with Del_Chk 2 are skipped, and a missing name shows as 미분류.
    for (SalesGroup g : groups) {
        QString n;
        switch (g) {
        case SalesGroup::제품분류:
            n = u"(SELECT MAX(c.분류명칭) FROM 상품분류코드 c WHERE c.분류코드 = p.제품분류 AND COALESCE(c.Del_Chk, 0) <> 2)"_s;
            break;
        case SalesGroup::가격분류:
            n = u"(SELECT MAX(c.구분명칭) FROM 상품구분코드 c WHERE c.구분코드 = p.가격분류 AND COALESCE(c.Del_Chk, 0) <> 2)"_s;
            break;
        default: {
            // Any other group is read as a level by its offset from Level1, and that offset
            // indexes levelTables, levelStart and levelLength alike.
            const int l = int(g) - int(SalesGroup::Level1);
            n = u"(SELECT MAX(c.분류명) FROM "_s + QString::fromUtf8(levelTables[l])
                + u" c WHERE c.분류키 = substr(p.구분키, "_s + QString::number(levelStart[l]) + u", "_s
                + QString::number(levelLength[l]) + u") AND COALESCE(c.Del_Chk, 0) <> 2)"_s;
        }
        }
        names << u"COALESCE("_s + n + u", '미분류')"_s;
    }
    AnalysisQuery q;
    // With no groups, the query comes back with empty SQL and no binds.
    if (names.isEmpty())
        return q;
    // Several groups form one key such as "A / B", used both as the shown name and as the GROUP BY
    // expression.
    const QString groupName = names.join(u" || ' / ' || "_s);
    ProductSalesFilter all = f;
    // Grouping always uses net figures, so returns are subtracted even when the caller asked for
    // sales only.
    all.salesOnly = false;
    const QString sums = productSums(q.binds, all);
    const QString inner = u"SELECT "_s + groupName
                          + u" AS 그룹명, SUM(s.판매량) AS 판매량, SUM(s.판매금액) AS 판매금액, SUM(s.이익금총계) AS 이익금총계 FROM ("_s
                          + sums + u") s JOIN 사용상품 p ON p.제품코드 = s.제품코드 WHERE 1 = 1"_s + productWhere(q.binds, f)
                          + u" GROUP BY "_s + groupName;
    // 이익율 is the profit over sales within a group. 매출비율 and 이익비율 are a group's share of the total
    // over all groups. Each one yields 0 where its divisor is 0.
    q.sql = u"SELECT g.그룹명, g.판매량, g.판매금액, g.이익금총계, "
                           "CASE WHEN g.판매금액 = 0 THEN 0 ELSE g.이익금총계 * 100.0 / g.판매금액 END AS 이익율, "
                           "CASE WHEN SUM(g.판매금액) OVER () = 0 THEN 0 ELSE g.판매금액 * 100.0 / SUM(g.판매금액) OVER () END AS 매출비율, "
                           "CASE WHEN SUM(g.이익금총계) OVER () = 0 THEN 0 ELSE g.이익금총계 * 100.0 / SUM(g.이익금총계) OVER () END AS 이익비율 "
                           "FROM ("_s
            + inner + u") g ORDER BY g.그룹명"_s;
    return q;
}

QString SalesAnalysis::lastClosedDay()
{
    try {
        // Only live closings count, and rows dated 12341231 are left out. A read error is logged
        // and gives "", which callers treat as "nothing closed".
        return Db::scalar(u"SELECT MAX(마감일자) FROM 마감이력 WHERE Del_Chk = 0 AND 마감일자 <> ?"_s,
                          {QString::fromLatin1("12341231")})
            .toString();
    } catch (const SqlError &e) {
        logError(u"SalesAnalysis:lastClosedDay"_s, e.text);
        return {};
    }
}

AnalysisQuery SalesAnalysis::salesSummary(const QString &from, const QString &to, bool byMonth, const QString &staff)
{
    AnalysisQuery q;
    QString end = to;
    // end is cut to the last closed day. When nothing is closed, the query is still built but gets
    // WHERE 1 = 0, so it returns the right columns with no rows.
    const bool any = closedPeriod(from, end);
    const QString u = unitOf(byMonth);
    QString staffWhere;
    if (!staff.trimmed().isEmpty())
        staffWhere = u" AND h.담당코드 = ?"_s;
    // The header sums per day or month are joined with the line profit of the same unit. A unit
    // with no sale lines shows 0 profit.
    QString sql = u"SELECT a.일자, a.매출, a.반입, a.매입, a.반출, COALESCE(p.이익금, 0) AS 매출이익 FROM (SELECT "_s + u
                  + u" AS 일자, "_s + kindSum(SlipKind::Sale, u"h.거래금액"_s) + u" AS 매출, "_s
                  + kindSum(SlipKind::SaleReturn, u"h.거래금액"_s) + u" AS 반입, "_s + kindSum(SlipKind::Purchase, u"h.거래금액"_s)
                  + u" AS 매입, "_s + kindSum(SlipKind::PurchaseReturn, u"h.거래금액"_s) + u" AS 반출 FROM 전표마스터 h WHERE "_s
                  + headerWhere(q.binds, from, end, true) + staffWhere;
    // The staff value is bound twice, once after each subquery's own binds, because the same
    // filter text appears in both.
    if (!staffWhere.isEmpty())
        q.binds << staff.trimmed();
    sql += u" AND h.전표종류 IN ("_s + kTrade + u") GROUP BY "_s + u + u") a LEFT JOIN (SELECT "_s + u
           + u" AS 일자, SUM(i.이익금) AS 이익금 FROM "_s + lineFrom(q.binds, from, end) + staffWhere
           + u" AND i.전표종류 IN ("_s + kSales + u") GROUP BY "_s + u + u") p ON p.일자 = a.일자"_s;
    if (!staffWhere.isEmpty())
        q.binds << staff.trimmed();
    if (!any)
        sql += u" WHERE 1 = 0"_s;
    q.sql = sql + u" ORDER BY a.일자"_s;
    return q;
}

SalesSummaryTotals SalesAnalysis::salesTotals(const QString &from, const QString &to, const QString &staff)
{
    SalesSummaryTotals t;
    QString end = to;
    if (!closedPeriod(from, end))
        return t;
    QVariantList b;
    QVariantList pb;
    QString staffWhere;
    if (!staff.trimmed().isEmpty())
        staffWhere = u" AND h.담당코드 = ?"_s;
    QStringList cols;
    // This yields 16 columns: four values, each split by the four trade kinds in Sale, SaleReturn,
    // Purchase, PurchaseReturn order. The profit subquery is column 16. The index arithmetic below
    // depends on this order.
    for (const char *c : {"h.거래금액", "h.현금 + h.카드", "h.미대금", "h.할인"})
        for (int k : {SlipKind::Sale, SlipKind::SaleReturn, SlipKind::Purchase, SlipKind::PurchaseReturn})
            cols << kindSum(k, QString::fromUtf8(c));
    const QString profitSql = u"SELECT SUM(i.이익금) FROM "_s + lineFrom(pb, from, end) + staffWhere
                              + u" AND i.전표종류 IN ("_s + kSales + u")"_s;
    // The profit subquery sits in the SELECT list, ahead of the outer WHERE, so its binds pb must
    // go before b.
    const QString sql = u"SELECT "_s + cols.join(u", "_s) + u", ("_s + profitSql
                        + u") FROM 전표마스터 h WHERE "_s + headerWhere(b, from, end, true) + staffWhere
                        + u" AND h.전표종류 IN ("_s + kTrade + u")"_s;
    if (!staffWhere.isEmpty()) {
        pb << staff.trimmed();
        b << staff.trimmed();
    }
    try {
        const Db::Rows rows = Db::select(sql, pb + b);
        if (rows.isEmpty())
            return t;
        const QVariantList &r = rows.first();
        t.매출 = moneyOf(r, 0);
        t.반입 = moneyOf(r, 1);
        t.매입 = moneyOf(r, 2);
        t.반출 = moneyOf(r, 3);
        // Each total is the sale figure less the return figure, or the purchase figure less the
        // purchase-return figure. For example, 매출결제 is (cash + card on sales) − (cash + card on
        // returns), from columns 4 and 5.
        t.매출총계 = t.매출 - t.반입;
        t.매입총계 = t.매입 - t.반출;
        t.매출결제 = moneyOf(r, 4) - moneyOf(r, 5);
        t.매입결제 = moneyOf(r, 6) - moneyOf(r, 7);
        t.매출미수 = moneyOf(r, 8) - moneyOf(r, 9);
        t.매입미수 = moneyOf(r, 10) - moneyOf(r, 11);
        t.매출할인 = moneyOf(r, 12) - moneyOf(r, 13);
        t.매입할인 = moneyOf(r, 14) - moneyOf(r, 15);
        t.매출이익 = moneyOf(r, 16);
    } catch (const SqlError &e) {
        logError(u"SalesAnalysis:salesTotals"_s, e.text);
    }
    return t;
}

AnalysisQuery SalesAnalysis::staffSummary(const QString &from, const QString &to)
{
    AnalysisQuery q;
    QString end = to;
    const bool any = closedPeriod(from, end);
    // Each column sums the per-kind signed value given by SlipKind::sideTurnoverCase over sales
    // and return headers.
    const auto net = [](const char *col) -> QString {
        return u"SUM("_s + SlipKind::sideTurnoverCase(u"h.전표종류"_s, QString::fromUtf8(col), false)
               + QLatin1Char(')');
    };
    // A staff code with no 직원관리 row shows the code as its name.
    q.sql = u"SELECT a.담당코드, COALESCE(s.담당자명, a.담당코드) AS 담당자명, a.매출금액, a.매출할인, a.미수, "
                           "COALESCE(p.이익금, 0) AS 판매이익 FROM (SELECT h.담당코드, "_s
            + net("h.거래금액") + u" AS 매출금액, "_s + net("h.할인") + u" AS 매출할인, "_s + net("h.미대금")
            + u" AS 미수 FROM 전표마스터 h WHERE "_s + headerWhere(q.binds, from, end, true)
            + u" AND h.전표종류 IN ("_s + kSales + u") GROUP BY h.담당코드) a LEFT JOIN (SELECT h.담당코드, SUM(i.이익금) AS 이익금 FROM "_s
            + lineFrom(q.binds, from, end)
            + u" AND i.전표종류 IN ("_s + kSales + u") GROUP BY h.담당코드) p ON p.담당코드 = a.담당코드 "
                             "LEFT JOIN 직원관리 s ON s.담당코드 = a.담당코드"_s
            + (any ? QString() : u" WHERE 1 = 0"_s) + u" ORDER BY a.담당코드"_s;
    return q;
}

AnalysisQuery SalesAnalysis::cashSummary(const QString &from, const QString &to, bool byMonth)
{
    AnalysisQuery q;
    QString end = to;
    const bool any = closedPeriod(from, end);
    const QString u = unitOf(byMonth);
    // Adds col for the plus kinds and subtracts it for the minus kind. For example, cash taken in
    // counts Sale and Collection and takes off SaleReturn.
    auto side = [](const QString &col, std::initializer_list<int> plus, int minus) -> QString {
        QStringList in;
        for (int k : plus)
            in << QString::number(k);
        return u"SUM(CASE WHEN h.전표종류 IN ("_s + in.join(u", "_s) + u") THEN "_s + col
               + u" WHEN h.전표종류 = "_s + QString::number(minus) + u" THEN -"_s + col
               + u" ELSE 0 END)"_s;
    };
    using namespace SlipKind;
    const QString cashIn = side(u"h.현금"_s, {Sale, Collection}, SaleReturn);
    const QString cardIn = side(u"h.카드"_s, {Sale, Collection}, SaleReturn);
    const QString cashOut = side(u"h.현금"_s, {Purchase, Payment}, PurchaseReturn);
    const QString cardOut = side(u"h.카드"_s, {Purchase, Payment}, PurchaseReturn);
    // Transfers are not skipped here (the false flag), unlike the sales queries.
    q.sql = u"SELECT "_s + u + u" AS 일자, "_s + cashIn + u" AS 현금수금, "_s + cardIn
            + u" AS 카드수금, "_s + cashIn + u" + "_s + cardIn + u" AS 수금계, "_s + cashOut
            + u" AS 현금결제, "_s + cardOut + u" AS 카드결제, "_s + cashOut + u" + "_s + cardOut
            + u" AS 결제계 FROM 전표마스터 h WHERE "_s + headerWhere(q.binds, from, end, false)
            + u" AND h.전표종류 IN ("_s + SlipKind::sqlList({Purchase, Sale, SaleReturn, PurchaseReturn, Collection, Payment}) + u")"_s + (any ? QString() : u" AND 1 = 0"_s)
            + u" GROUP BY "_s + u + u" ORDER BY "_s + u;
    return q;
}

CashSummaryTotals SalesAnalysis::cashTotals(const QString &from, const QString &to)
{
    // Only a closed period is read; otherwise every total stays zero.
    CashSummaryTotals t;
    QString end = to;
    if (!closedPeriod(from, end))
        return t;
    QVariantList b;
    QStringList cols;
    // Sums cash plus card per kind, in the order the indexes below read: columns 0 − 1 give the
    // movement taken in, and column 2 the collections; columns 3 − 4 give the movement paid out,
    // and column 5 the payments.
    for (int k : {1, 2, 6, 0, 3, 7})
        cols << kindSum(k, u"(h.현금 + h.카드)"_s);
    // No kind filter is applied, so slips of other kinds fall only into the zero branches.
    const QString sql = u"SELECT "_s + cols.join(u", "_s) + u" FROM 전표마스터 h WHERE "_s
                        + headerWhere(b, from, end, false);
    try {
        const Db::Rows rows = Db::select(sql, b);
        if (rows.isEmpty())
            return t;
        const QVariantList &r = rows.first();
        t.수금입출 = moneyOf(r, 0) - moneyOf(r, 1);
        t.수금결제 = moneyOf(r, 2);
        t.수금총계 = t.수금입출 + t.수금결제;
        t.지출입출 = moneyOf(r, 3) - moneyOf(r, 4);
        t.지출결제 = moneyOf(r, 5);
        t.지출총계 = t.지출입출 + t.지출결제;
    } catch (const SqlError &e) {
        logError(u"SalesAnalysis:cashTotals"_s, e.text);
    }
    return t;
}

QString SalesAnalysis::profitRateCaption(Money profit, Money netSales)
{
    // When either value is zero, the caption is 100% if there is profit and 0% if there is none,
    // avoiding a division by zero.
    if (profit == Money() || netSales == Money())
        return profit != Money() ? u"이익율: 100%"_s : u"이익율: 0%"_s;
    // Example: a profit of 1500 on net sales of 10000 gives 15.0, shown as "이익율: 15.0%".
    const double rate = double(profit.raw()) * 100.0 / double(netSales.raw());
    return u"이익율: "_s + QString::number(rate, 'f', 1) + u"%"_s;
}

AnalysisQuery SalesAnalysis::turnover(const TurnoverFilter &f)
{
    AnalysisQuery q;
    // With a positive divisor, the stock total is divided by it. Otherwise the plain average of
    // 현재고 over the lines is used.
    const QString average = f.averageDivisor > 0
                                ? u"SUM(i.현재고) * 1.0 / "_s + QString::number(f.averageDivisor, 'g', 12)
                                : u"AVG(i.현재고 * 1.0)"_s;
    // 회전율 is the sale quantity over the average stock, as a percent, and is 0 when the average
    // stock is 0. The row is wrapped as t so the bound test can filter on that computed column.
    QString sql = u"SELECT * FROM (SELECT p.제품코드, p.제품명, p.규격 AS 소분규격, p.재고수량, s.판매수량, s.평균재고, "
                                 "CASE WHEN s.평균재고 = 0 THEN 0 ELSE s.판매수량 * 100.0 / s.평균재고 END AS 회전율, s.이익금액, "
                                 "COALESCE(x.거래처명, p.최근매입처) AS 최근매입처, p.최근매입일, s.최근일 FROM (SELECT i.제품코드, "
                                 "SUM(CASE WHEN i.전표종류 = "_s
                  + kSale + u" THEN i.수량 ELSE 0 END) AS 판매수량, COALESCE("_s
                  + average + u", 0) AS 평균재고, SUM(i.이익금) AS 이익금액, MAX(i.작업일자) AS 최근일 FROM "_s
                  + lineFrom(q.binds, f.from, f.to)
                  + u" GROUP BY i.제품코드) s JOIN 사용상품 p ON p.제품코드 = s.제품코드 "
                                   "LEFT JOIN 거래처마스터 x ON x.거래처코드 = p.최근매입처 WHERE p.Del_Chk = 0"_s;
    if (f.stockOnly)
        sql += u" AND p.재고수량 > 0"_s;
    // The basis date filter applies only when a basis is chosen and the date is non-empty. A
    // product with no last sale, or no last purchase, compares as "", so it passes a "before" test
    // and fails an "after" test.
    if (f.basis != TurnoverFilter::None && !day(f.basisDate).isEmpty()) {
        const QString last = f.basis == TurnoverFilter::LastSale
                                 ? u"COALESCE((SELECT MAX(l.작업일자) FROM 입출상품 l WHERE l.제품코드 = p.제품코드 "
                                                  "AND l.전표종류 = "_s
                                       + kSale + u" AND l.Del_Chk = 0), '')"_s
                                 : u"COALESCE(p.최근매입일, '')"_s;
        sql += u" AND "_s + last + (f.beforeDate ? u" <= ?"_s : u" >= ?"_s);
        q.binds << day(f.basisDate);
    }
    sql += u") t"_s;
    if (f.bound != TurnoverFilter::NoBound) {
        sql += f.bound == TurnoverFilter::AtMost ? u" WHERE t.회전율 <= ?"_s : u" WHERE t.회전율 >= ?"_s;
        q.binds << f.boundValue;
    }
    q.sql = sql + u" ORDER BY t.제품명, t.제품코드"_s;
    return q;
}

bool SalesAnalysis::parseDays(const QString &text, int *days)
{
    const QString t = text.trimmed();
    // Empty text is accepted as 0 days.
    if (t.isEmpty()) {
        *days = 0;
        return true;
    }
    // Only digits are allowed, so a sign or space inside is refused. A value too large for int
    // fails toInt and is refused too.
    for (const QChar c : t)
        if (!c.isDigit())
            return false;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        return false;
    *days = v;
    return true;
}

int SalesAnalysis::addToOrderList(const QList<OrderItem> &items)
{
    // Returns 0 when nothing is chosen, −1 on any failure, and otherwise the number of products
    // written.
    if (items.isEmpty()) {
        inform(u"주문목록"_s, u"선택된 상품이 존재하지 않습니다."_s);
        return 0;
    }
    struct Line
    {
        OrderItem item;
        QVariantList product; // 제품명, 입고단가, supplier, 적정재고, 재고수량, 출고단위
        bool replace = false;
    };
    QList<Line> lines;
    const QString store = app().StoreCode;
    try {
        // Questions first: nothing is held locked while the user answers.
        for (const OrderItem &it : items) {
            // A product missing from 사용상품 is skipped without a message.
            const Db::Rows p = Db::select(
                u"SELECT 제품명, 입고단가, CASE WHEN COALESCE(매입거래처, '') <> '' THEN 매입거래처 ELSE COALESCE(최근매입처, '') END, "
                               "COALESCE(적정재고, 0), COALESCE(재고수량, 0), COALESCE(출고단위, '') FROM 사용상품 WHERE 제품코드 = ?"_s,
                {it.code});
            if (p.isEmpty())
                continue;
            Line l{it, p.first(), false};
            // The existing draft line is checked for this store. A declined overwrite drops only
            // that product.
            if (Db::exists(u"SELECT 1 FROM 발주상품 WHERE 임시번호 = 1 AND 제품코드 = ? AND COALESCE(매장코드, '') = ?"_s,
                           {it.code, store})) {
                if (!ask(u"주문목록"_s, l.product.value(0).toString() + u" 상품은 이미 발주목록에 존재합니다.\n"_s
                                                         + u"무시하고 덮어쓰시겠습니까?"_s))
                    continue;
                l.replace = true;
            }
            lines << l;
        }
    } catch (const SqlError &e) {
        logError(u"SalesAnalysis:addToOrderList"_s, e.text);
        inform(u"주문목록"_s, e.text, MsgIcon::Warning);
        return -1;
    }
    const QString today = Clock::workDate();
    const bool ok = Db::transact([&] {
        // Numbering carries on after the highest sequence in today's draft (the one with an empty
        // order number), starting from 1 when it has none. It is read inside the transaction, so
        // the numbers are taken under its lock.
        int seq = Db::scalar(u"SELECT MAX(일련번호) FROM 발주상품 WHERE 발주일자 = ? AND 발주번호 = ?"_s, {today, u""_s}, 0)
                      .toInt();
        for (const Line &l : lines) {
            // On overwrite, the old draft line is removed before the new one is added, inside the
            // same transaction.
            if (l.replace)
                OrderDraft::remove(l.item.code, store);
            // The fields are read by their SELECT positions listed on product. A quantity that is
            // not positive is written as 0.
            OrderDraft::add(today, ++seq,
                            {l.item.code, l.product.value(0).toString(), l.product.value(5).toString(),
                             l.item.quantity > 0 ? l.item.quantity : 0, Money::fromDb(l.product.value(1)),
                             l.product.value(2).toString(), l.product.value(3).toDouble(), l.product.value(4).toDouble()},
                            store);
        }
    });
    // Db::transact returned false, so none of the draft lines are kept, and the stored error is
    // shown.
    if (!ok) {
        logError(u"SalesAnalysis:addToOrderList"_s, Db::lastError());
        inform(u"주문목록"_s, Db::lastError(), MsgIcon::Warning);
        return -1;
    }
    inform(u"주문목록"_s, u"작성된 발주목록은 [자동발주]화면에서 할 수 있습니다."_s);
    // Products that were skipped, because they were not found or the overwrite was declined, are
    // not counted.
    return int(lines.size());
}
