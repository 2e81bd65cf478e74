#include "closing/SalesAnalysis.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/SlipKind.h"

namespace {
QString day(const QString &date) { return WorkDate::strip(date.trimmed()); }

// Live slips of the store in the period, internal transfers left out.
// h is the slip header.
QString headerWhere(QVariantList &b, const QString &from, const QString &to, bool skipTransfers)
{
    QString w = QStringLiteral("h.Del_Chk = 0 AND h.매장코드 = ? AND h.작업일자 >= ? AND h.작업일자 <= ?");
    b << app().StoreCode << day(from) << day(to);
    if (skipTransfers)
        w += QStringLiteral(" AND COALESCE(h.재고단가여부, 0) <> 1 AND NOT EXISTS (SELECT 1 FROM 거래처마스터 x "
                            "WHERE x.거래처코드 = h.거래처코드 AND x.재고단가여부 = 1)");
    return w;
}

// The same for slip lines i of those slips.
QString lineFrom(QVariantList &b, const QString &from, const QString &to)
{
    return QStringLiteral("입출상품 i JOIN 전표마스터 h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 WHERE i.Del_Chk = 0 "
                          "AND COALESCE(i.재고단가여부, 0) <> 1 AND ")
           + headerWhere(b, from, to, true);
}

QString kindSum(int kind, const QString &col)
{
    return QStringLiteral("SUM(CASE WHEN h.전표종류 = ") + QString::number(kind) + QStringLiteral(" THEN ") + col
           + QStringLiteral(" ELSE 0 END)");
}

// Sales less returns of the lines: kind 1 counts, kind 2 takes off.
QString netLines(const QString &expr, bool salesOnly)
{
    if (salesOnly)
        return QStringLiteral("SUM(CASE WHEN i.전표종류 = 1 THEN ") + expr + QStringLiteral(" ELSE 0 END)");
    return QStringLiteral("SUM(CASE WHEN i.전표종류 = 1 THEN ") + expr + QStringLiteral(" WHEN i.전표종류 = 2 THEN -(") + expr
           + QStringLiteral(") ELSE 0 END)");
}

// The per-product sums of the lines (alias s) with the slip filters.
QString productSums(QVariantList &b, const ProductSalesFilter &f)
{
    QString sql = QStringLiteral("SELECT i.제품코드, ") + netLines(QStringLiteral("i.수량"), f.salesOnly) + QStringLiteral(" AS 판매량, ")
                  + netLines(QStringLiteral("i.수량 * i.거래단가"), f.salesOnly) + QStringLiteral(" AS 판매금액, ")
                  + (f.salesOnly ? QStringLiteral("SUM(CASE WHEN i.전표종류 = 1 THEN i.이익금 ELSE 0 END)") : QStringLiteral("SUM(i.이익금)"))
                  + QStringLiteral(" AS 이익금총계, SUM(CASE WHEN (i.전표종류 = 1 AND i.수량 > 0) OR (i.전표종류 = 2 AND i.수량 < 0) "
                                   "THEN 1 ELSE 0 END) AS 매출수량 FROM ")
                  + lineFrom(b, f.from, f.to) + (f.salesOnly ? QStringLiteral(" AND i.전표종류 = 1") : QStringLiteral(" AND i.전표종류 IN (1, 2)"));
    if (!f.customer.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND h.거래처코드 = ?");
        b << f.customer.trimmed();
    }
    if (!f.staff.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND h.담당코드 = ?");
        b << f.staff.trimmed();
    }
    return sql + QStringLiteral(" GROUP BY i.제품코드");
}

const int levelStart[4] = {1, 4, 7, 10};
const int levelLength[4] = {3, 3, 3, 2};

// Product filters on p (사용상품).
QString productWhere(QVariantList &b, const ProductSalesFilter &f)
{
    QString w;
    auto eq = [&](const QString &col, const QString &v) {
        if (v.trimmed().isEmpty())
            return;
        w += QStringLiteral(" AND ") + col + QStringLiteral(" = ?");
        b << v.trimmed();
    };
    eq(QStringLiteral("p.제품분류"), f.제품분류);
    eq(QStringLiteral("p.가격분류"), f.가격분류);
    for (int l = 0; l < 4 && l < f.levels.size(); ++l)
        eq(QStringLiteral("substr(p.구분키, ") + QString::number(levelStart[l]) + QStringLiteral(", ")
               + QString::number(levelLength[l]) + QLatin1Char(')'),
           f.levels.at(l));
    eq(QStringLiteral("p.매입거래처"), f.supplier);
    if (!f.code.trimmed().isEmpty()) {
        w += QStringLiteral(" AND p.제품코드 LIKE ?") + Db::likeEscapeClause();
        b << Db::likePrefix(f.code.trimmed());
    }
    if (!f.name.trimmed().isEmpty()) {
        w += QStringLiteral(" AND p.제품명 LIKE ?") + Db::likeEscapeClause();
        b << (f.nameContains ? Db::likeContains(f.name.trimmed()) : Db::likePrefix(f.name.trimmed()));
    }
    if (!f.maker.trimmed().isEmpty()) {
        w += QStringLiteral(" AND p.제조사 LIKE ?") + Db::likeEscapeClause();
        b << Db::likeContains(f.maker.trimmed());
    }
    return w;
}

Money moneyOf(const QVariantList &row, int i) { return i < row.size() ? Money::fromDb(row.at(i)) : Money(); }

QString unitOf(bool byMonth) { return byMonth ? QStringLiteral("substr(h.작업일자, 1, 6)") : QStringLiteral("h.작업일자"); }

// The period cut at the last closed day; false when nothing of it is closed.
bool closedPeriod(const QString &from, QString &to)
{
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
    const QString sums = productSums(q.binds, f);
    QString recent = QStringLiteral("0");
    if (f.recentDays > 0) {
        ProductSalesFilter r = f;
        r.from = WorkDate::addDays(day(f.to), 1 - f.recentDays);
        recent = QStringLiteral("COALESCE(r.판매량, 0)");
        q.sql = QStringLiteral(" LEFT JOIN (") + productSums(q.binds, r) + QStringLiteral(") r ON r.제품코드 = s.제품코드");
    }
    const QString average = f.averageDays > 0 ? QStringLiteral("s.판매량 * 1.0 / ") + QString::number(f.averageDays) : QStringLiteral("0");
    const QString joins = q.sql;
    q.sql = QStringLiteral("SELECT p.제품코드, p.바코드, p.제품명, p.규격, p.제조사, p.재고수량, s.판매량, s.판매금액, s.이익금총계, s.매출수량, "
                           "CASE WHEN SUM(s.판매금액) OVER () = 0 THEN 0 ELSE s.판매금액 * 100.0 / SUM(s.판매금액) OVER () END AS 판매비율, ")
            + average + QStringLiteral(" AS 평균판매량, ") + recent + QStringLiteral(" AS 최근판매량 FROM (") + sums
            + QStringLiteral(") s JOIN 사용상품 p ON p.제품코드 = s.제품코드") + joins + QStringLiteral(" WHERE s.판매량 <> 0")
            + productWhere(q.binds, f) + QStringLiteral(" ORDER BY p.제품명, p.제품코드");
    return q;
}

bool SalesAnalysis::listsAllProducts(const ProductSalesFilter &f)
{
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
    const QString sql = QStringLiteral("SELECT SUM(h.할인) FROM 전표마스터 h WHERE ") + headerWhere(b, from, to, true)
                        + QStringLiteral(" AND (h.전표종류 = 1 OR (h.전표종류 = 9 AND h.조정전표사유 = 1))");
    try {
        return Money::fromDb(Db::scalar(sql, b));
    } catch (const SqlError &e) {
        logError(QStringLiteral("SalesAnalysis:totalDiscount"), e.text);
        return {};
    }
}

AnalysisQuery SalesAnalysis::groupSales(const ProductSalesFilter &f, const QList<SalesGroup> &groups)
{
    static const char *const levelTables[4] = {"코드마스터", "코드대분류", "코드중분류", "코드소분류"};
    QStringList names;
    for (SalesGroup g : groups) {
        QString n;
        switch (g) {
        case SalesGroup::제품분류:
            n = QStringLiteral("(SELECT MAX(c.분류명칭) FROM 상품분류코드 c WHERE c.분류코드 = p.제품분류 AND COALESCE(c.Del_Chk, 0) <> 2)");
            break;
        case SalesGroup::가격분류:
            n = QStringLiteral("(SELECT MAX(c.구분명칭) FROM 상품구분코드 c WHERE c.구분코드 = p.가격분류 AND COALESCE(c.Del_Chk, 0) <> 2)");
            break;
        default: {
            const int l = int(g) - int(SalesGroup::Level1);
            n = QStringLiteral("(SELECT MAX(c.분류명) FROM ") + QString::fromUtf8(levelTables[l])
                + QStringLiteral(" c WHERE c.분류키 = substr(p.구분키, ") + QString::number(levelStart[l]) + QStringLiteral(", ")
                + QString::number(levelLength[l]) + QStringLiteral(") AND COALESCE(c.Del_Chk, 0) <> 2)");
        }
        }
        names << QStringLiteral("COALESCE(") + n + QStringLiteral(", '미분류')");
    }
    AnalysisQuery q;
    if (names.isEmpty())
        return q;
    const QString groupName = names.join(QStringLiteral(" || ' / ' || "));
    ProductSalesFilter all = f;
    all.salesOnly = false;
    const QString sums = productSums(q.binds, all);
    const QString inner = QStringLiteral("SELECT ") + groupName
                          + QStringLiteral(" AS 그룹명, SUM(s.판매량) AS 판매량, SUM(s.판매금액) AS 판매금액, SUM(s.이익금총계) AS 이익금총계 FROM (")
                          + sums + QStringLiteral(") s JOIN 사용상품 p ON p.제품코드 = s.제품코드 WHERE 1 = 1") + productWhere(q.binds, f)
                          + QStringLiteral(" GROUP BY ") + groupName;
    q.sql = QStringLiteral("SELECT g.그룹명, g.판매량, g.판매금액, g.이익금총계, "
                           "CASE WHEN g.판매금액 = 0 THEN 0 ELSE g.이익금총계 * 100.0 / g.판매금액 END AS 이익율, "
                           "CASE WHEN SUM(g.판매금액) OVER () = 0 THEN 0 ELSE g.판매금액 * 100.0 / SUM(g.판매금액) OVER () END AS 매출비율, "
                           "CASE WHEN SUM(g.이익금총계) OVER () = 0 THEN 0 ELSE g.이익금총계 * 100.0 / SUM(g.이익금총계) OVER () END AS 이익비율 "
                           "FROM (")
            + inner + QStringLiteral(") g ORDER BY g.그룹명");
    return q;
}

QString SalesAnalysis::lastClosedDay()
{
    try {
        return Db::scalar(QStringLiteral("SELECT MAX(마감일자) FROM 마감이력 WHERE Del_Chk = 0 AND 마감일자 <> ?"),
                          {QString::fromLatin1("12341231")})
            .toString();
    } catch (const SqlError &e) {
        logError(QStringLiteral("SalesAnalysis:lastClosedDay"), e.text);
        return {};
    }
}

AnalysisQuery SalesAnalysis::salesSummary(const QString &from, const QString &to, bool byMonth, const QString &staff)
{
    AnalysisQuery q;
    QString end = to;
    const bool any = closedPeriod(from, end);
    const QString u = unitOf(byMonth);
    QString staffWhere;
    if (!staff.trimmed().isEmpty())
        staffWhere = QStringLiteral(" AND h.담당코드 = ?");
    QString sql = QStringLiteral("SELECT a.일자, a.매출, a.반입, a.매입, a.반출, COALESCE(p.이익금, 0) AS 매출이익 FROM (SELECT ") + u
                  + QStringLiteral(" AS 일자, ") + kindSum(1, QStringLiteral("h.거래금액")) + QStringLiteral(" AS 매출, ")
                  + kindSum(2, QStringLiteral("h.거래금액")) + QStringLiteral(" AS 반입, ") + kindSum(0, QStringLiteral("h.거래금액"))
                  + QStringLiteral(" AS 매입, ") + kindSum(3, QStringLiteral("h.거래금액")) + QStringLiteral(" AS 반출 FROM 전표마스터 h WHERE ")
                  + headerWhere(q.binds, from, end, true) + staffWhere;
    if (!staffWhere.isEmpty())
        q.binds << staff.trimmed();
    sql += QStringLiteral(" AND h.전표종류 IN (0, 1, 2, 3) GROUP BY ") + u + QStringLiteral(") a LEFT JOIN (SELECT ") + u
           + QStringLiteral(" AS 일자, SUM(i.이익금) AS 이익금 FROM ") + lineFrom(q.binds, from, end) + staffWhere
           + QStringLiteral(" AND i.전표종류 IN (1, 2) GROUP BY ") + u + QStringLiteral(") p ON p.일자 = a.일자");
    if (!staffWhere.isEmpty())
        q.binds << staff.trimmed();
    if (!any)
        sql += QStringLiteral(" WHERE 1 = 0");
    q.sql = sql + QStringLiteral(" ORDER BY a.일자");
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
        staffWhere = QStringLiteral(" AND h.담당코드 = ?");
    QStringList cols;
    for (const char *c : {"h.거래금액", "h.현금 + h.카드", "h.미대금", "h.할인"})
        for (int k : {1, 2, 0, 3})
            cols << kindSum(k, QString::fromUtf8(c));
    const QString profitSql = QStringLiteral("SELECT SUM(i.이익금) FROM ") + lineFrom(pb, from, end) + staffWhere
                              + QStringLiteral(" AND i.전표종류 IN (1, 2)");
    const QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(", (") + profitSql
                        + QStringLiteral(") FROM 전표마스터 h WHERE ") + headerWhere(b, from, end, true) + staffWhere
                        + QStringLiteral(" AND h.전표종류 IN (0, 1, 2, 3)");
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
        logError(QStringLiteral("SalesAnalysis:salesTotals"), e.text);
    }
    return t;
}

AnalysisQuery SalesAnalysis::staffSummary(const QString &from, const QString &to)
{
    AnalysisQuery q;
    QString end = to;
    const bool any = closedPeriod(from, end);
    const auto net = [](const char *col) -> QString {
        return QStringLiteral("SUM(") + SlipKind::sideTurnoverCase(QStringLiteral("h.전표종류"), QString::fromUtf8(col), false)
               + QLatin1Char(')');
    };
    q.sql = QStringLiteral("SELECT a.담당코드, COALESCE(s.담당자명, a.담당코드) AS 담당자명, a.매출금액, a.매출할인, a.미수, "
                           "COALESCE(p.이익금, 0) AS 판매이익 FROM (SELECT h.담당코드, ")
            + net("h.거래금액") + QStringLiteral(" AS 매출금액, ") + net("h.할인") + QStringLiteral(" AS 매출할인, ") + net("h.미대금")
            + QStringLiteral(" AS 미수 FROM 전표마스터 h WHERE ") + headerWhere(q.binds, from, end, true)
            + QStringLiteral(" AND h.전표종류 IN (1, 2) GROUP BY h.담당코드) a LEFT JOIN (SELECT h.담당코드, SUM(i.이익금) AS 이익금 FROM ")
            + lineFrom(q.binds, from, end)
            + QStringLiteral(" AND i.전표종류 IN (1, 2) GROUP BY h.담당코드) p ON p.담당코드 = a.담당코드 "
                             "LEFT JOIN 직원관리 s ON s.담당코드 = a.담당코드")
            + (any ? QString() : QStringLiteral(" WHERE 1 = 0")) + QStringLiteral(" ORDER BY a.담당코드");
    return q;
}

AnalysisQuery SalesAnalysis::cashSummary(const QString &from, const QString &to, bool byMonth)
{
    AnalysisQuery q;
    QString end = to;
    const bool any = closedPeriod(from, end);
    const QString u = unitOf(byMonth);
    auto side = [](const QString &col, std::initializer_list<int> plus, int minus) -> QString {
        QStringList in;
        for (int k : plus)
            in << QString::number(k);
        return QStringLiteral("SUM(CASE WHEN h.전표종류 IN (") + in.join(QStringLiteral(", ")) + QStringLiteral(") THEN ") + col
               + QStringLiteral(" WHEN h.전표종류 = ") + QString::number(minus) + QStringLiteral(" THEN -") + col
               + QStringLiteral(" ELSE 0 END)");
    };
    const QString cashIn = side(QStringLiteral("h.현금"), {1, 6}, 2);
    const QString cardIn = side(QStringLiteral("h.카드"), {1, 6}, 2);
    const QString cashOut = side(QStringLiteral("h.현금"), {0, 7}, 3);
    const QString cardOut = side(QStringLiteral("h.카드"), {0, 7}, 3);
    q.sql = QStringLiteral("SELECT ") + u + QStringLiteral(" AS 일자, ") + cashIn + QStringLiteral(" AS 현금수금, ") + cardIn
            + QStringLiteral(" AS 카드수금, ") + cashIn + QStringLiteral(" + ") + cardIn + QStringLiteral(" AS 수금계, ") + cashOut
            + QStringLiteral(" AS 현금결제, ") + cardOut + QStringLiteral(" AS 카드결제, ") + cashOut + QStringLiteral(" + ") + cardOut
            + QStringLiteral(" AS 결제계 FROM 전표마스터 h WHERE ") + headerWhere(q.binds, from, end, false)
            + QStringLiteral(" AND h.전표종류 IN (0, 1, 2, 3, 6, 7)") + (any ? QString() : QStringLiteral(" AND 1 = 0"))
            + QStringLiteral(" GROUP BY ") + u + QStringLiteral(" ORDER BY ") + u;
    return q;
}

CashSummaryTotals SalesAnalysis::cashTotals(const QString &from, const QString &to)
{
    CashSummaryTotals t;
    QString end = to;
    if (!closedPeriod(from, end))
        return t;
    QVariantList b;
    QStringList cols;
    for (int k : {1, 2, 6, 0, 3, 7})
        cols << kindSum(k, QStringLiteral("(h.현금 + h.카드)"));
    const QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM 전표마스터 h WHERE ")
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
        logError(QStringLiteral("SalesAnalysis:cashTotals"), e.text);
    }
    return t;
}

QString SalesAnalysis::profitRateCaption(Money profit, Money netSales)
{
    if (profit == Money() || netSales == Money())
        return profit != Money() ? QStringLiteral("이익율: 100%") : QStringLiteral("이익율: 0%");
    const double rate = double(profit.raw()) * 100.0 / double(netSales.raw());
    return QStringLiteral("이익율: ") + QString::number(rate, 'f', 1) + QStringLiteral("%");
}

AnalysisQuery SalesAnalysis::turnover(const TurnoverFilter &f)
{
    AnalysisQuery q;
    const QString average = f.averageDivisor > 0
                                ? QStringLiteral("SUM(i.현재고) * 1.0 / ") + QString::number(f.averageDivisor, 'g', 12)
                                : QStringLiteral("AVG(i.현재고 * 1.0)");
    QString sql = QStringLiteral("SELECT * FROM (SELECT p.제품코드, p.제품명, p.규격 AS 소분규격, p.재고수량, s.판매수량, s.평균재고, "
                                 "CASE WHEN s.평균재고 = 0 THEN 0 ELSE s.판매수량 * 100.0 / s.평균재고 END AS 회전율, s.이익금액, "
                                 "COALESCE(x.거래처명, p.최근매입처) AS 최근매입처, p.최근매입일, s.최근일 FROM (SELECT i.제품코드, "
                                 "SUM(CASE WHEN i.전표종류 = 1 THEN i.수량 ELSE 0 END) AS 판매수량, COALESCE(")
                  + average + QStringLiteral(", 0) AS 평균재고, SUM(i.이익금) AS 이익금액, MAX(i.작업일자) AS 최근일 FROM ")
                  + lineFrom(q.binds, f.from, f.to)
                  + QStringLiteral(" GROUP BY i.제품코드) s JOIN 사용상품 p ON p.제품코드 = s.제품코드 "
                                   "LEFT JOIN 거래처마스터 x ON x.거래처코드 = p.최근매입처 WHERE p.Del_Chk = 0");
    if (f.stockOnly)
        sql += QStringLiteral(" AND p.재고수량 > 0");
    if (f.basis != TurnoverFilter::None && !day(f.basisDate).isEmpty()) {
        const QString last = f.basis == TurnoverFilter::LastSale
                                 ? QStringLiteral("COALESCE((SELECT MAX(l.작업일자) FROM 입출상품 l WHERE l.제품코드 = p.제품코드 "
                                                  "AND l.전표종류 = 1 AND l.Del_Chk = 0), '')")
                                 : QStringLiteral("COALESCE(p.최근매입일, '')");
        sql += QStringLiteral(" AND ") + last + (f.beforeDate ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?"));
        q.binds << day(f.basisDate);
    }
    sql += QStringLiteral(") t");
    if (f.bound != TurnoverFilter::NoBound) {
        sql += f.bound == TurnoverFilter::AtMost ? QStringLiteral(" WHERE t.회전율 <= ?") : QStringLiteral(" WHERE t.회전율 >= ?");
        q.binds << f.boundValue;
    }
    q.sql = sql + QStringLiteral(" ORDER BY t.제품명, t.제품코드");
    return q;
}

bool SalesAnalysis::parseDays(const QString &text, int *days)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *days = 0;
        return true;
    }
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
    if (items.isEmpty()) {
        inform(QStringLiteral("주문목록"), QStringLiteral("선택된 상품이 존재하지 않습니다."));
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
            const Db::Rows p = Db::select(
                QStringLiteral("SELECT 제품명, 입고단가, CASE WHEN COALESCE(매입거래처, '') <> '' THEN 매입거래처 ELSE COALESCE(최근매입처, '') END, "
                               "COALESCE(적정재고, 0), COALESCE(재고수량, 0), COALESCE(출고단위, '') FROM 사용상품 WHERE 제품코드 = ?"),
                {it.code});
            if (p.isEmpty())
                continue;
            Line l{it, p.first(), false};
            if (Db::exists(QStringLiteral("SELECT 1 FROM 발주상품 WHERE 임시번호 = 1 AND 제품코드 = ? AND COALESCE(매장코드, '') = ?"),
                           {it.code, store})) {
                if (!ask(QStringLiteral("주문목록"), l.product.value(0).toString() + QStringLiteral(" 상품은 이미 발주목록에 존재합니다.\n")
                                                         + QStringLiteral("무시하고 덮어쓰시겠습니까?")))
                    continue;
                l.replace = true;
            }
            lines << l;
        }
    } catch (const SqlError &e) {
        logError(QStringLiteral("SalesAnalysis:addToOrderList"), e.text);
        inform(QStringLiteral("주문목록"), e.text, MsgIcon::Warning);
        return -1;
    }
    const QString today = Clock::workDate();
    const bool ok = Db::transact([&] {
        int seq = Db::scalar(QStringLiteral("SELECT MAX(일련번호) FROM 발주상품 WHERE 발주일자 = ? AND 발주번호 = ?"), {today, QStringLiteral("")}, 0)
                      .toInt();
        for (const Line &l : lines) {
            const double qty = l.item.quantity > 0 ? l.item.quantity : 0;
            const Money price = Money::fromDb(l.product.value(1));
            const Money amount = price * qty;
            if (l.replace)
                Db::run(QStringLiteral("DELETE FROM 발주상품 WHERE 임시번호 = 1 AND 제품코드 = ? AND COALESCE(매장코드, '') = ?"),
                        {l.item.code, store});
            Db::run(QStringLiteral("INSERT INTO 발주상품 (발주일자, 발주번호, 일련번호, 제품코드, 제품명, 취급단위, 주문수량, 입고단가, 금액, 비고, "
                                   "주문CHK, 입고수량, 임시번호, 거래처코드, 적정재고, 현재고, 매입여부, 매장코드) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', 0, 0, 1, ?, ?, ?, 0, ?)"),
                    {today, QStringLiteral(""), ++seq, l.item.code, l.product.value(0).toString(), l.product.value(5).toString(), qty,
                     price.toDb(), amount.toDb(), l.product.value(2).toString(), l.product.value(3).toDouble(),
                     l.product.value(4).toDouble(), store});
        }
    });
    if (!ok) {
        logError(QStringLiteral("SalesAnalysis:addToOrderList"), Db::lastError());
        inform(QStringLiteral("주문목록"), Db::lastError(), MsgIcon::Warning);
        return -1;
    }
    inform(QStringLiteral("주문목록"), QStringLiteral("작성된 발주목록은 [자동발주]화면에서 할 수 있습니다."));
    return int(lines.size());
}
