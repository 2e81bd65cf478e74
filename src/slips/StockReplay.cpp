/*
 * Replays a product's stock over its slip lines. load reads the live lines of the store after the
 * closing, ordered by product and then as lineLess orders them. before and carryOver give the
 * starting stock and cost. apply folds each line into a State, giving stock before and after, the
 * moving-average cost and the profit, and reports whether the stored figures changed. write saves
 * the replayed figures in batched UPDATEs. The State carries the stock and cost from one line to
 * the next, so lines must be applied in that order.
 */
#include "slips/StockReplay.h"
#include "core/Db.h"
#include "core/ValueUtility.h"
#include "slips/SlipKind.h"
#include "slips/SlipSupport.h"
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace StockReplay {
namespace {
// This checks for a whole number. The 1e12 bound keeps the value inside the qint64 casts that
// movingAverage makes.
bool integral(double v) { return std::fabs(v) < 1e12 && v == std::floor(v); }

// num / den rounded to a whole count, half away from zero.
__int128 divRound(__int128 num, __int128 den)
{
    // A negative divisor is flipped first, so the remainder test works on positive values. For
    // example, 7/2 gives q=3 with remainder 1, and 1*2 >= 2 rounds it up to 4; -7/2 gives -4.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool neg = num < 0;
    const __int128 a = neg ? -num : num;
    __int128 q = a / den;
    if ((a % den) * 2 >= den)
        ++q;
    return neg ? -q : q;
}
}

Money movingAverage(Money cost, double stockBefore, Money price, double qty)
{
    const double den = stockBefore + qty;
    // A zero total, as when qty exactly cancels a negative stock, cannot be averaged, so the
    // receiving price is taken as it stands.
    if (std::fabs(den) < SlipSupport::QtyEpsilon)
        return price;
    constexpr qint64 tenth = Money::Scale / 10; // one decimal place in raw units
    // With whole quantities, num/d counts tenths of a unit exactly, and multiplying by tenth turns
    // the count back into raw units. For example, cost 1000 on stock 10 plus 5 at 1100 gives
    // 15500/15 = 1033.33, which rounds to 1033.3.
    if (integral(stockBefore) && integral(qty)) {
        const __int128 num = __int128(cost.raw()) * qint64(stockBefore) + __int128(price.raw()) * qint64(qty);
        const __int128 d = __int128(qint64(stockBefore) + qint64(qty)) * tenth;
        return Money::fromRaw(qint64(divRound(num, d) * tenth));
    }
    // With fractional quantities the division is done in long double. llround also rounds half
    // away from zero.
    const long double num = (long double)cost.raw() * stockBefore + (long double)price.raw() * qty;
    const long double v = num / ((long double)den * tenth);
    return Money::fromRaw(qint64(std::llround(double(v))) * tenth);
}

bool apply(State &st, Line &l)
{
    const double before = st.stock;
    const int sign = SlipKind::stockSign(l.전표종류);
    // An outgoing line with no positive cost takes the purchase price, so a sale before any
    // receipt still has a cost.
    if (sign < 0) {
        if (st.cost <= Money())
            st.cost = st.purchasePrice;
        st.stock -= l.수량;
    } else if (sign > 0) {
        st.stock += l.수량;
        // Only kinds 0 and 4 re-average the cost. Other incoming kinds change the stock alone.
        if (l.전표종류 == 0 || l.전표종류 == 4) {
            // When the prior stock is negative or there is no cost yet, the cost restarts at the
            // line's price instead of being averaged.
            if (before >= 0 && st.cost > Money())
                st.cost = movingAverage(st.cost, before, l.거래단가, l.수량);
            else
                st.cost = l.거래단가;
        }
    }
    Money profit;
    // Only kinds 1 and 2 earn a profit, with kind 2's negated. It uses the cost after this line,
    // which an outgoing line changes only through the purchase-price fallback.
    if (l.전표종류 == 1)
        profit = l.거래단가 * l.수량 - st.cost * l.수량;
    else if (l.전표종류 == 2)
        profit = -(l.거래단가 * l.수량 - st.cost * l.수량);
    // A purchase line records the last purchase's partner, date and quantity in the state.
    if (l.전표종류 == 0) {
        st.purchaseMet = true;
        st.lastPartner = l.거래처코드;
        st.lastDate = l.작업일자;
        st.lastQty = l.수량;
    }
    // Quantities are compared within QtyEpsilon and money exactly. The line's figures are
    // overwritten whether or not they changed.
    const bool changed = std::fabs(l.전재고 - before) > SlipSupport::QtyEpsilon
                         || std::fabs(l.현재고 - st.stock) > SlipSupport::QtyEpsilon || l.재고단가 != st.cost
                         || l.이익금 != profit;
    l.전재고 = before;
    l.현재고 = st.stock;
    l.재고단가 = st.cost;
    l.이익금 = profit;
    return changed;
}

Start carryOver(const QString &product)
{
    Start s;
    // The newest carry-over row by 이월일자 is used. With no row, the start is zero stock and zero
    // cost.
    const Db::Rows r = Db::select(u"SELECT 이월수량, 재고단가 FROM 제품정보 WHERE 제품코드 = ? ORDER BY 이월일자 DESC LIMIT 1"_s, {product});
    if (!r.isEmpty()) {
        s.stock = ValueUtility::toDouble(r.first().at(0));
        s.cost = Money::fromDb(r.first().at(1));
    }
    return s;
}

Start before(const QString &product, const QString &fromKey, const QString &closing)
{
    // fromKey is the 8-character work date followed by the slip number.
    const QString d = fromKey.left(8), n = fromKey.mid(8);
    // This finds the last live line of an earlier slip after the closing. Every line of fromKey's
    // own slip is excluded, so the whole slip is replayed. Its 현재고 is the starting stock, and the
    // carry-over is used when there is no such line.
    QSqlQuery q = Db::run(u"SELECT 현재고, 재고단가 FROM 입출상품 WHERE 제품코드 = ? AND 매장코드 = ? AND Del_Chk = 0 "
                                         "AND 작업일자 > ? AND (작업일자 < ? OR (작업일자 = ? AND 전표번호 < ?)) "
                                         "ORDER BY 작업일자 DESC, 전표번호 DESC, 일련번호 DESC LIMIT 1"_s,
                          {product, SlipSupport::store(), closing, d, d, n});
    if (q.next()) {
        Start s;
        s.stock = ValueUtility::toDouble(q.value(0));
        s.cost = Money::fromDb(q.value(1));
        return s;
    }
    return carryOver(product);
}

bool anyFrom(const QString &product, const QString &fromKey, const QString &closing)
{
    const QString d = fromKey.left(8), n = fromKey.mid(8);
    // Matches lines of fromKey's slip itself or of any later slip.
    QSqlQuery q = Db::run(u"SELECT 1 FROM 입출상품 WHERE 제품코드 = ? AND 매장코드 = ? AND Del_Chk = 0 AND 작업일자 > ? "
                                         "AND (작업일자 > ? OR (작업일자 = ? AND 전표번호 >= ?)) LIMIT 1"_s,
                          {product, SlipSupport::store(), closing, d, d, n});
    return q.next();
}

QList<Line> load(const QString &productFrom, const QString &productTo, const QString &fromKey, const QString &closing)
{
    // Only purchase lines need their slip's partner: looked up for them
    // alone, so a few products' lines never join every slip header.
    QString sql = u"SELECT i.제품코드, i.작업일자, i.전표번호, i.일련번호, i.전표종류, i.수량, i.거래단가, i.전재고, i.현재고, "
                                 "i.재고단가, i.이익금, CASE WHEN i.전표종류 = 0 THEN (SELECT h.거래처코드 FROM 전표마스터 h "
                                 "WHERE h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 LIMIT 1) END FROM 입출상품 i "
                                 "WHERE i.제품코드 >= ? AND i.제품코드 <= ? AND i.매장코드 = ? AND i.Del_Chk = 0 AND i.작업일자 > ?"_s;
    QVariantList binds{productFrom, productTo, SlipSupport::store(), closing};
    // An empty fromKey loads every line after the closing.
    if (!fromKey.isEmpty()) {
        const QString d = fromKey.left(8), n = fromKey.mid(8);
        sql += u" AND (i.작업일자 > ? OR (i.작업일자 = ? AND i.전표번호 >= ?))"_s;
        binds << d << d << n;
    }
    sql += u" ORDER BY i.제품코드, i.작업일자, i.전표번호, i.일련번호"_s;
    QList<Line> out;
    for (const QVariantList &r : Db::select(sql, binds)) {
        Line l;
        l.작업일자 = r.at(1).toString();
        l.전표번호 = r.at(2).toString();
        l.일련번호 = r.at(3).toInt();
        l.전표종류 = r.at(4).toInt();
        l.수량 = ValueUtility::toDouble(r.at(5));
        l.거래단가 = Money::fromDb(r.at(6));
        l.전재고 = ValueUtility::toDouble(r.at(7));
        l.현재고 = ValueUtility::toDouble(r.at(8));
        l.재고단가 = Money::fromDb(r.at(9));
        l.이익금 = Money::fromDb(r.at(10));
        l.거래처코드 = ValueUtility::text(r.at(11));
        l.제품코드 = r.at(0).toString();
        out << l;
    }
    return out;
}

void write(const QList<Line> &lines)
{
    const QString st = SlipSupport::store();
    // Up to 500 lines go into one statement, binding 7 values each plus the store code, so at most
    // 3501 binds.
    constexpr int PerStatement = 500;
    // The CASTs give the VALUES rows fixed column types. The rows' columns are referred to as
    // column1 to column7 in the UPDATE.
    static const QString row = u"(CAST(? AS DOUBLE PRECISION), CAST(? AS DOUBLE PRECISION), CAST(? AS BIGINT), "
                                              "CAST(? AS BIGINT), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS INTEGER))"_s;
    for (int from = 0; from < lines.size(); from += PerStatement) {
        const int n = std::min<int>(PerStatement, int(lines.size()) - from);
        // A batch of exactly one line goes through a plain UPDATE.
        if (n == 1) {
            const Line &l = lines.at(from);
            Db::run(u"UPDATE 입출상품 SET 전재고 = ?, 현재고 = ?, 재고단가 = ?, 이익금 = ? "
                                   "WHERE 작업일자 = ? AND 전표번호 = ? AND 일련번호 = ? AND 매장코드 = ?"_s,
                    {l.전재고, l.현재고, l.재고단가.toDb(), l.이익금.toDb(), l.작업일자, l.전표번호, l.일련번호, st});
            continue;
        }
        QStringList rows;
        QVariantList b;
        b.reserve(n * 7 + 1);
        for (int k = 0; k < n; ++k) {
            const Line &l = lines.at(from + k);
            b << l.전재고 << l.현재고 << l.재고단가.toDb() << l.이익금.toDb() << l.작업일자 << l.전표번호 << l.일련번호;
            rows << row;
        }
        // The store is bound last because its placeholder follows every VALUES placeholder in the
        // statement.
        b << st;
        Db::run(u"UPDATE 입출상품 SET 전재고 = v.column1, 현재고 = v.column2, 재고단가 = v.column3, 이익금 = v.column4 "
                               "FROM (VALUES "_s
                    + rows.join(u", "_s)
                    + u") AS v WHERE 입출상품.작업일자 = v.column5 AND 입출상품.전표번호 = v.column6 "
                                     "AND 입출상품.일련번호 = v.column7 AND 입출상품.매장코드 = ?"_s,
                b);
    }
}
}
