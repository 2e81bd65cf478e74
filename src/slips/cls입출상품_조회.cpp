// Queries of cls입출상품 over the slip lines.
#include "slips/cls입출상품.h"
#include "core/Db.h"
#include "core/SlipKind.h"
#include "core/SlipKindSql.h"
#include "core/Clock.h"
#include "core/ValueUtility.h"
#include "slips/StockReplay.h"
#include <QSqlQuery>

using namespace Qt::StringLiterals;

using namespace SlipSupport;

namespace {
// Every date bound into a query in this file goes through WorkDate::strip first, so comparisons on
// 작업일자 always see the stripped form.
QString d(const QString &date) { return WorkDate::strip(date); }
}

// Returns the undeleted lines of one slip, keyed by 작업일자 and 전표번호. The LEFT JOIN keeps lines whose
// 제품코드 has no 사용상품 row; their barcode, codes and prices then come back null. The product's 재고수량 is
// renamed 상품재고수량 so it stays apart from the line's own columns taken by i.*.
RecordList cls입출상품::DataLoad(const QString &date, const QString &number, const QString &nameFilter)
{
    QString sql = u"SELECT i.*, u.바코드, u.사용자코드, u.소매단가, u.재고수량 AS 상품재고수량 FROM 입출상품 i "
                                 "LEFT JOIN 사용상품 u ON u.제품코드 = i.제품코드 "
                                 "WHERE i.작업일자 = ? AND i.전표번호 = ? AND i.Del_Chk = 0"_s;
    QVariantList b{d(date), number};
    // A blank or all-space filter adds no clause. The bind list grows only here, so the
    // placeholders stay in this order: date, number, then the name pattern.
    if (!nameFilter.trimmed().isEmpty()) {
        sql += u" AND i.제품명 LIKE ?"_s + Db::likeEscapeClause();
        b << namePattern(nameFilter);
    }
    sql += u" ORDER BY i.제품명, i.일련번호"_s;
    return rowsOrReport(u"cls입출상품:DataLoad"_s, sql, b);
}

// Selector 0 keeps purchase-kind lines, and 1, 2 and 20 keep lines whose 단가구분 is 2, 1 and 7. Any
// other selector returns an empty list without running a query. The date range is inclusive at
// both ends, and rows come newest first.
RecordList cls입출상품::단가DataLoad(const QString &product, const QString &from, const QString &to, int selector)
{
    QString cond;
    switch (selector) {
    case 0: cond = u" AND 전표종류 = "_s + SlipKind::sql(SlipKind::Purchase); break;
    case 1: cond = u" AND 단가구분 = 2"_s; break;
    case 2: cond = u" AND 단가구분 = 1"_s; break;
    case 20: cond = u" AND 단가구분 = 7"_s; break;
    default: return {};
    }
    return rowsOrReport(u"cls입출상품:단가DataLoad"_s,
                        u"SELECT 작업일자, 전표번호, 거래단가, 세액, 수량 FROM 입출상품 WHERE 제품코드 = ? AND 매장코드 = ? "
                                       "AND Del_Chk = 0 AND 작업일자 >= ? AND 작업일자 <= ?"_s
                            + cond + u" ORDER BY 작업일자 DESC, 전표번호 DESC, 일련번호 DESC"_s,
                        {product, store(), d(from), d(to)});
}

// Builds a movement history for one product in the current store between inclusive dates. Each
// line's 수량 is spread over six columns by 전표종류 0 to 5, and only the column of its own kind is
// non-zero. For example, a kind-2 line with 수량 5 reads 반입 5 and 0 in the other five. Kinds from
// Collection upward are left out. The header joins are LEFT, so a line with no header or partner
// still appears with nulls.
RecordList cls입출상품::New입출내역DataLoad(const QString &product, const QString &from, const QString &to)
{
    // The alias is taken from a UTF-8 literal and appended after AS exactly as given.
    auto qty = [](int kind, const char *name) -> QString {
        return u"CASE WHEN i.전표종류 = %1 THEN i.수량 ELSE 0 END AS "_s.arg(kind) + QString::fromUtf8(name);
    };
    const QString sql = u"SELECT i.작업일자, i.전표번호, i.일련번호, i.전표종류, h.마감일자, p.거래처명, "_s + qty(0, "매입")
                        + u", "_s + qty(1, "매출") + u", "_s + qty(2, "반입") + u", "_s + qty(3, "반출")
                        + u", "_s + qty(4, "조입") + u", "_s + qty(5, "조출")
                        + u", i.단가, i.세액, i.재고단가, i.전재고, i.현재고, i.유효기간, h.담당코드, i.Chk_Memo AS CHK_MEMO "
                                         "FROM 입출상품 i LEFT JOIN 전표마스터 h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 "
                                         "LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 "
                                         "WHERE i.제품코드 = ? AND i.매장코드 = ? AND i.Del_Chk = 0 AND i.전표종류 < "_s
                        + SlipKind::sql(SlipKind::Collection)
                        + u" AND i.작업일자 >= ? AND i.작업일자 <= ? ORDER BY i.작업일자, i.전표번호, i.일련번호"_s;
    return rowsOrReport(u"cls입출상품:New입출내역DataLoad"_s, sql, {product, store(), d(from), d(to)});
}

namespace {
// Sums the 세액 of lines by their header's 전표종류, not the line's own. Both the line and the header
// must be undeleted. The caller's where fragment follows "AND", and b must bind its placeholders
// in order. A SqlError, or a query that yields no row, returns the default VatTotals with no
// report.
VatTotals vat(const QString &where, const QVariantList &b)
{
    VatTotals v;
    try {
        auto tax = [](int kind) -> QString { return u"SUM(CASE WHEN h.전표종류 = "_s + SlipKind::sql(kind) + u" THEN i.세액 ELSE 0 END)"_s; };
        QSqlQuery q = Db::run(u"SELECT "_s + tax(SlipKind::Sale) + u", "_s + tax(SlipKind::SaleReturn) + u", "_s
                                  + tax(SlipKind::PurchaseReturn) + u", "_s + tax(SlipKind::Purchase)
                                  + u" "
                                    "FROM 입출상품 i JOIN 전표마스터 h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 "
                                             "WHERE i.Del_Chk = 0 AND h.Del_Chk = 0 AND "_s
                                  + where,
                              b);
        // The result columns are in the order Sale, SaleReturn, PurchaseReturn, Purchase. That
        // order decides which field gets which sum below.
        if (q.next()) {
            v.출고부과세 = Money::fromDb(q.value(0));
            v.반입부과세 = Money::fromDb(q.value(1));
            v.반출부과세 = Money::fromDb(q.value(2));
            v.입고부과세 = Money::fromDb(q.value(3));
        }
    } catch (const SqlError &) {
    }
    return v;
}
}

VatTotals cls입출상품::Proc부과세(const QString &date, const QString &number)
{
    return vat(u"h.작업일자 = ? AND h.전표번호 = ?"_s, {d(date), number});
}

// Covers every slip of one partner on one date, limited to the current store. Proc부과세 instead
// covers a single slip in any store.
VatTotals cls입출상품::Proc부과세_거래처(const QString &partner, const QString &date)
{
    return vat(u"h.거래처코드 = ? AND h.작업일자 = ? AND h.매장코드 = ?"_s, {partner, d(date), store()});
}

// Reads only the carry-over row with the latest 이월일자. found is set only when a row is read. On a
// SqlError the default CarryOver is returned, so callers must check found rather than the values.
CarryOver cls입출상품::GET상품이월정보(const QString &product)
{
    CarryOver c;
    try {
        QSqlQuery q = Db::run(u"SELECT 이월수량, 매입단가, 재고단가, 최근매입일, 최근매입처, 최근매입수량, 이월일자 FROM 제품정보 "
                                             "WHERE 제품코드 = ? ORDER BY 이월일자 DESC LIMIT 1"_s,
                              {product});
        if (q.next()) {
            c.found = true;
            c.이월수량 = ValueUtility::toDouble(q.value(0));
            c.매입단가 = Money::fromDb(q.value(1));
            c.재고단가 = Money::fromDb(q.value(2));
            c.최근매입일 = ValueUtility::text(q.value(3));
            c.최근매입처 = ValueUtility::text(q.value(4));
            c.최근매입수량 = ValueUtility::toDouble(q.value(5));
            c.이월일자 = ValueUtility::text(q.value(6));
        }
    } catch (const SqlError &) {
    }
    return c;
}

// Sums stock movement of one product in the current store for lines on the given date with a 전표번호
// below the given one. Lines of the given slip are excluded, as are those of later slips.
double cls입출상품::Fun당일시간재고내역(const QString &product, const QString &date, const QString &number)
{
    return ValueUtility::toDouble(Db::scalar(
        u"SELECT SUM("_s + SlipKind::stockCase(u"전표종류"_s, u"수량"_s)
            + u") FROM 입출상품 WHERE 제품코드 = ? AND 작업일자 = ? AND 전표번호 < ? AND Del_Chk = 0 AND 매장코드 = ?"_s,
        {product, d(date), number, store()}, 0));
}

StockPoint cls입출상품::Fun전자료(const QString &product, const QString &date, const QString &number, int line)
{
    StockPoint p;
    try {
        // The bound is exclusive: lines on or before the closing date are not read here, because
        // the carry-over start already stands for them.
        const QString closing = replayClosingDate();
        const QString dd = d(date);
        QSqlQuery q = Db::run(u"SELECT 현재고, 재고단가 FROM 입출상품 WHERE 제품코드 = ? AND 매장코드 = ? AND Del_Chk = 0 "
                                             "AND 작업일자 > ? AND (작업일자 < ? OR (작업일자 = ? AND (전표번호 < ? OR "
                                             "(전표번호 = ? AND 일련번호 < ?)))) "
                                             "ORDER BY 작업일자 DESC, 전표번호 DESC, 일련번호 DESC LIMIT 1"_s,
                              {product, store(), closing, dd, dd, number, number, line});
        if (q.next()) {
            p.재고 = ValueUtility::toDouble(q.value(0));
            p.단가 = Money::fromDb(q.value(1));
            p.found = true;
        } else {
            const StockReplay::Start s = StockReplay::carryOver(product);
            p.재고 = s.stock;
            p.단가 = s.cost;
        }
    } catch (const SqlError &) {
    }
    return p;
}

// Starts from the 사용상품 master values, then overrides 현재고 and 재고단가 with the last line after closing
// and up to the date, inclusive. If there is no such line but later lines exist, the date still
// stands at the carry-over stock. If no line after closing exists at all, the master values are
// kept. A SqlError keeps whatever was filled before it.
CurrentStock cls입출상품::Fun현자료(const QString &product, const QString &date)
{
    CurrentStock c;
    try {
        QSqlQuery u = Db::run(u"SELECT 재고수량, 평균단가, 입고단가, 소매단가, 기본단가 FROM 사용상품 WHERE 제품코드 = ? LIMIT 1"_s, {product});
        if (u.next()) {
            c.현재고 = ValueUtility::toDouble(u.value(0));
            c.재고단가 = Money::fromDb(u.value(1));
            c.입고단가 = Money::fromDb(u.value(2));
            c.소매단가 = Money::fromDb(u.value(3));
            c.기본단가 = Money::fromDb(u.value(4));
        }
        QSqlQuery q = Db::run(u"SELECT 현재고, 재고단가 FROM 입출상품 WHERE 제품코드 = ? AND 매장코드 = ? AND Del_Chk = 0 "
                                             "AND 작업일자 > ? AND 작업일자 <= ? ORDER BY 작업일자 DESC, 전표번호 DESC, 일련번호 DESC LIMIT 1"_s,
                              {product, store(), replayClosingDate(), d(date)});
        if (q.next()) {
            c.현재고 = ValueUtility::toDouble(q.value(0));
            c.재고단가 = Money::fromDb(q.value(1));
        } else if (Db::exists(u"SELECT 1 FROM 입출상품 WHERE 제품코드 = ? AND 매장코드 = ? AND Del_Chk = 0 AND 작업일자 > ? LIMIT 1"_s,
                              {product, store(), std::max(replayClosingDate(), d(date))})) {
            // Lines after the date moved today's stock; the date still stands at the carried-over stock.
            const StockReplay::Start s = StockReplay::carryOver(product);
            c.현재고 = s.stock;
            // A carry-over cost that is not above zero leaves the 사용상품 average cost in place.
            if (s.cost > Money())
                c.재고단가 = s.cost;
        }
    } catch (const SqlError &) {
    }
    return c;
}

// Takes the lowest 거래단가 among undeleted purchase-kind lines of the product in the current store,
// with inclusive dates.
Money cls입출상품::Fun기간최저매입단가(const QString &product, const QString &from, const QString &to)
{
    return Money::fromDb(Db::scalar(u"SELECT MIN(거래단가) FROM 입출상품 WHERE 제품코드 = ? AND 전표종류 = "_s + SlipKind::sql(SlipKind::Purchase)
                                        + u" AND Del_Chk = 0 "
                                                   "AND 매장코드 = ? AND 작업일자 >= ? AND 작업일자 <= ?"_s,
                                    {product, store(), d(from), d(to)}));
}

// Same filter as Fun기간최저매입단가, but takes the highest 거래단가.
Money cls입출상품::Fun기간최고매입단가(const QString &product, const QString &from, const QString &to)
{
    return Money::fromDb(Db::scalar(u"SELECT MAX(거래단가) FROM 입출상품 WHERE 제품코드 = ? AND 전표종류 = "_s + SlipKind::sql(SlipKind::Purchase)
                                        + u" AND Del_Chk = 0 "
                                                   "AND 매장코드 = ? AND 작업일자 >= ? AND 작업일자 <= ?"_s,
                                    {product, store(), d(from), d(to)}));
}

// Sums 수량 through the purchase side of sideTurnoverCase, called with true, over undeleted lines in
// the inclusive period.
double cls입출상품::Fun기간내매입수량(const QString &product, const QString &from, const QString &to)
{
    return ValueUtility::toDouble(Db::scalar(
        u"SELECT SUM("_s + SlipKind::sideTurnoverCase(u"전표종류"_s, u"수량"_s, true)
            + u") FROM 입출상품 "
                       "WHERE 제품코드 = ? AND Del_Chk = 0 AND 매장코드 = ? AND 작업일자 >= ? AND 작업일자 <= ?"_s,
        {product, store(), d(from), d(to)}, 0));
}
