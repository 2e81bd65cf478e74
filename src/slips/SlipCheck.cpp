/*
 * Reads stored figures, recomputes them from the slips and carry-over tables, and returns one
 * CheckDifference per mismatch without writing anything. stock replays the movement lines of each
 * live product from its latest carry-over. partners rebuilds each partner's balance, turnover and
 * daily totals from the store's live slips. points rebuilds running point sums from the history
 * rows. all joins the three lists in that order. Only stock reports progress through the sink.
 */
#include "slips/SlipCheck.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include "partners/cls거래처집계.h"
#include "partners/cls사은점수이력.h"
#include "slips/SlipKind.h"
#include "slips/SlipSupport.h"
#include "slips/StockReplay.h"
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

using namespace SlipSupport;

namespace {
// Four decimals, then a trailing run of zeros and its decimal point are cut: 2.5 gives "2.5000"
// and then "2.5", and 3 gives "3".
QString num(double v) { return QString::number(v, 'f', 4).remove(QRegularExpression(u"\\.?0+$"_s)); }
QString money(Money m) { return m.toPlain(); }
// Quantities within QtyEpsilon count as equal, so rounding noise in doubles is not reported.
bool differs(double a, double b) { return std::fabs(a - b) > QtyEpsilon; }
}

namespace SlipCheck {

QString format(const CheckDifference &d) { return u"["_s + d.area + u"] "_s + d.key + u": "_s + d.text; }

QList<CheckDifference> stock()
{
    QList<CheckDifference> out;
    const QString closing = replayClosingDate();
    struct Product
    {
        QString code;
        Money purchase;
        double stock = 0;
        Money cost;
    };
    QList<Product> products;
    {
        // Deleted products are left out. Ordering by code makes each chunk a contiguous code
        // range.
        QSqlQuery q = Db::run(u"SELECT 제품코드, 입고단가, 재고수량, 평균단가 FROM 사용상품 WHERE Del_Chk = 0 ORDER BY 제품코드"_s);
        while (q.next())
            products << Product{q.value(0).toString(), Money::fromDb(q.value(1)), ValueUtility::toDouble(q.value(2)), Money::fromDb(q.value(3))};
    }
    QHash<QString, StockReplay::Start> carried;
    {
        // Rows come in carry-date order and insert replaces, so the latest carry-over of each
        // product is kept. A product with none starts from a default Start.
        QSqlQuery q = Db::run(u"SELECT 제품코드, 이월수량, 재고단가 FROM 제품정보 ORDER BY 제품코드, 이월일자"_s);
        while (q.next())
            carried.insert(q.value(0).toString(), {ValueUtility::toDouble(q.value(1)), Money::fromDb(q.value(2))});
    }
    // One load covers the code range from the first to the last product of a chunk. For example,
    // 1000 products give loads for indexes 0–399, 400–799 and 800–999.
    constexpr int Chunk = 400;
    const int n = int(products.size());
    for (int from = 0; from < n; from += Chunk) {
        const int to = std::min(n, from + Chunk) - 1;
        // The range bounds come from the product list; lines of other codes in the range are
        // grouped but never taken.
        const QList<StockReplay::Line> all = StockReplay::load(products.at(from).code, products.at(to).code, QString(), closing);
        QHash<QString, QList<StockReplay::Line>> byProduct;
        for (const StockReplay::Line &l : all)
            byProduct[l.제품코드] << l;
        for (int i = from; i <= to; ++i) {
            const Product &p = products.at(i);
            sink().progress(u"재고 검사"_s, i + 1, n);
            // take removes the product's lines from the chunk map. A product with no lines replays
            // nothing and keeps its carry-over start.
            QList<StockReplay::Line> lines = byProduct.take(p.code);
            StockReplay::State st;
            // carried.value gives a default Start for a product with no carry-over row.
            const StockReplay::Start s = carried.value(p.code);
            st.stock = s.stock;
            st.cost = s.cost;
            st.purchasePrice = p.purchase;
            int bad = 0;
            QString first;
            for (StockReplay::Line &l : lines) {
                // The stored figures are saved before apply, which replays onto the line itself,
                // so the message can show stored and recomputed values side by side.
                const double before = l.전재고, after = l.현재고;
                const Money cost = l.재고단가, profit = l.이익금;
                // A true result from apply counts as a differing line. Only the first such line is
                // described, but every one is counted in bad.
                if (StockReplay::apply(st, l)) {
                    if (bad++ == 0)
                        first = l.작업일자 + QLatin1Char('-') + l.전표번호 + QLatin1Char('-') + QString::number(l.일련번호)
                                + u" (저장 "_s + num(before) + QLatin1Char('/') + num(after) + QLatin1Char('/') + money(cost)
                                + QLatin1Char('/') + money(profit) + u", 재계산 "_s + num(l.전재고) + QLatin1Char('/')
                                + num(l.현재고) + QLatin1Char('/') + money(l.재고단가) + QLatin1Char('/') + money(l.이익금) + QLatin1Char(')');
                }
            }
            // Stock is compared with the tolerance, while average cost is compared exactly as
            // Money.
            if (differs(p.stock, st.stock))
                out << CheckDifference{u"재고"_s, p.code,
                                       u"재고수량 저장 "_s + num(p.stock) + u", 재계산 "_s + num(st.stock)};
            if (p.cost != st.cost)
                out << CheckDifference{u"재고"_s, p.code,
                                       u"평균단가 저장 "_s + money(p.cost) + u", 재계산 "_s + money(st.cost)};
            if (bad)
                out << CheckDifference{u"입출상품"_s, p.code,
                                       QString::number(bad) + u"개 줄의 전재고/현재고/재고단가/이익금이 다릅니다. 첫 줄 "_s + first};
        }
    }
    // Closed once, after all chunks.
    sink().progressDone();
    return out;
}

QList<CheckDifference> partners()
{
    QList<CheckDifference> out;
    const QString st = store();
    struct Stored
    {
        Money balance, turnover;
    };
    QMap<QString, Stored> stored;
    {
        // Every master partner first gets zero figures, so a partner with no row in the network
        // table is compared against zero.
        QSqlQuery q = Db::run(u"SELECT 거래처코드 FROM 거래처마스터"_s);
        while (q.next())
            stored.insert(q.value(0).toString(), Stored{});
        // In network mode, the stored figures come from this store's rows of 인트_거래처마스터, and only
        // for partners already in the master.
        if (Partners::isNetworkMode()) {
            QSqlQuery n = Db::run(u"SELECT 거래처코드, 미금액, 거래금액 FROM 인트_거래처마스터 WHERE 매장코드 = ?"_s, {st});
            while (n.next())
                if (stored.contains(n.value(0).toString()))
                    stored[n.value(0).toString()] = Stored{Money::fromDb(n.value(1)), Money::fromDb(n.value(2))};
        } else {
            QSqlQuery m = Db::run(u"SELECT 거래처코드, 미금액, 거래금액 FROM 거래처마스터"_s);
            while (m.next())
                stored[m.value(0).toString()] = Stored{Money::fromDb(m.value(1)), Money::fromDb(m.value(2))};
        }
    }
    struct Carry
    {
        Money amount;
        QString date;
    };
    QHash<QString, Carry> carry;
    {
        // As in stock, the latest carry date per partner wins.
        QSqlQuery q = Db::run(u"SELECT 거래처코드, 이월미수, 이월일자 FROM 거래처이월 ORDER BY 거래처코드, 이월일자"_s);
        while (q.next())
            carry.insert(q.value(0).toString(), Carry{Money::fromDb(q.value(1)), ValueUtility::text(q.value(2))});
    }
    struct Day
    {
        Money total, change, discount, paid, card, cash, running;
        bool fromSlips = false;
    };
    QMap<QString, QMap<QString, Day>> expected; // partner -> day -> sums
    QMap<QString, Stored> expectedMoney;
    {
        QSqlQuery q = Db::run(u"SELECT 거래처코드, 작업일자, 전표종류, SUM(거래금액), SUM(미대금), SUM(할인), SUM(결제), SUM(카드), "
                                             "SUM(현금) FROM 전표마스터 WHERE Del_Chk = 0 AND 매장코드 = ? "
                                             "GROUP BY 거래처코드, 작업일자, 전표종류 ORDER BY 거래처코드, 작업일자, 전표종류"_s,
                              {st});
        while (q.next()) {
            const QString code = q.value(0).toString();
            const QString date = q.value(1).toString();
            // Days on or before the partner's carry date are already inside the carry amount and
            // are skipped. The dates are compared as text.
            if (carry.contains(code) && date <= carry.value(code).date)
                continue;
            const int kind = q.value(2).toInt();
            const Money total = Money::fromDb(q.value(3)), unpaid = Money::fromDb(q.value(4)), paid = Money::fromDb(q.value(6));
            // Several slip kinds on one day are summed into one Day; change goes through 미수변동 with
            // the unpaid and paid sums.
            Day &d = expected[code][date];
            d.fromSlips = true;
            d.total += total;
            d.change += cls거래처집계::미수변동(kind, unpaid, paid);
            d.discount += Money::fromDb(q.value(5));
            d.paid += paid;
            d.card += Money::fromDb(q.value(7));
            d.cash += Money::fromDb(q.value(8));
            // The totals for the master comparison use the same rows, through balanceEffect and
            // turnoverEffect per kind.
            Stored &m = expectedMoney[code];
            m.balance += SlipKind::balanceEffect(kind, unpaid, paid);
            m.turnover += SlipKind::turnoverEffect(kind, total);
        }
    }
    // A partner with slips but no master row is reported here, and the master loop below never
    // reaches it.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if (!stored.contains(it.key()))
            out << CheckDifference{u"거래처"_s, it.key(), u"전표의 거래처가 거래처마스터에 없습니다"_s};
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        // Expected balance is the carry amount plus every slip effect after it, so a partner with
        // neither expects zero. Turnover has no carry part.
        const Money balance = carry.value(it.key()).amount + expectedMoney.value(it.key()).balance;
        const Money turnover = expectedMoney.value(it.key()).turnover;
        if (it->balance != balance)
            out << CheckDifference{u"거래처"_s, it.key(),
                                   u"미금액 저장 "_s + money(it->balance) + u", 재계산 "_s + money(balance)};
        if (it->turnover != turnover)
            out << CheckDifference{u"거래처"_s, it.key(),
                                   u"거래금액 저장 "_s + money(it->turnover) + u", 재계산 "_s + money(turnover)};
    }

    // Daily totals: stored rows against the day sums and the running balance.
    QMap<QString, QMap<QString, Day>> rowsByPartner;
    {
        QSqlQuery q = Db::run(u"SELECT 거래처코드, 작업일자, 거래금액, 미수금액, 할인, 결제, 카드, 현금, S미수금액 FROM 거래처집계 "
                                             "WHERE 매장코드 = ? ORDER BY 거래처코드, 작업일자"_s,
                              {st});
        while (q.next()) {
            Day d{Money::fromDb(q.value(2)), Money::fromDb(q.value(3)), Money::fromDb(q.value(4)), Money::fromDb(q.value(5)),
                  Money::fromDb(q.value(6)), Money::fromDb(q.value(7)), Money::fromDb(q.value(8)), false};
            rowsByPartner[q.value(0).toString()].insert(q.value(1).toString(), d);
        }
    }
    // The union of partners that have recomputed days, stored daily rows or both.
    QStringList codes = expected.keys();
    for (const QString &c : rowsByPartner.keys())
        if (!expected.contains(c))
            codes << c;
    for (const QString &code : codes) {
        const QMap<QString, Day> want = expected.value(code);
        const QMap<QString, Day> have = rowsByPartner.value(code);
        QStringList days = want.keys();
        for (const QString &day : have.keys())
            if (!want.contains(day))
                days << day;
        // The union of days is sorted so that running builds up in date order.
        std::sort(days.begin(), days.end());
        Money running;
        for (const QString &day : days) {
            const Day w = want.value(day);
            // running starts at zero and also adds days missing from the stored rows, so each
            // later day's S미수금액 is checked against the full recomputed sum.
            running += w.change;
            // A missing day is reported and its other checks are skipped. A stored day with no
            // slips is compared against an all-zero Day.
            if (!have.contains(day)) {
                out << CheckDifference{u"거래처집계"_s, code, day + u" 일자 집계가 없습니다"_s};
                continue;
            }
            const Day h = have.value(day);
            // Any of the six fields can trigger this message, but it shows only total and change.
            if (h.total != w.total || h.change != w.change || h.discount != w.discount || h.paid != w.paid || h.card != w.card
                || h.cash != w.cash)
                out << CheckDifference{u"거래처집계"_s, code,
                                       day + u" 금액 저장 "_s + money(h.total) + QLatin1Char('/') + money(h.change)
                                           + u", 재계산 "_s + money(w.total) + QLatin1Char('/') + money(w.change)};
            if (h.running != running)
                out << CheckDifference{u"거래처집계"_s, code,
                                       day + u" S미수금액 저장 "_s + money(h.running) + u", 재계산 "_s + money(running)};
        }
    }
    return out;
}

QList<CheckDifference> points()
{
    QList<CheckDifference> out;
    const bool restricted = cls사은점수이력::storeRestricted();
    // Current points come from this store's row in 인트_거래처마스터 when 기초관리 is 3 or network mode is on,
    // and from the master otherwise.
    const bool inStoreRow = settings().store.num(u"기초관리"_s) == 3 || Partners::isNetworkMode();
    QMap<QString, qint64> current;
    {
        QSqlQuery q = inStoreRow ? Db::run(u"SELECT 거래처코드, 현재포인트 FROM 인트_거래처마스터 WHERE 매장코드 = ?"_s, {store()})
                                 : Db::run(u"SELECT 거래처코드, 현재포인트 FROM 거래처마스터"_s);
        while (q.next())
            current.insert(q.value(0).toString(), ValueUtility::toLong(q.value(1)));
    }
    QMap<QString, qint64> sums;
    QSet<QString> reported;
    QString sql = u"SELECT 거래처코드, 작업일자, 작업번호, 사용구분, 사용점수, 현재점수 FROM 사은점수이력 WHERE Del_Chk = 0"_s;
    QVariantList b;
    // When restricted, only this store's history counts.
    if (restricted) {
        sql += u" AND 매장코드 = ?"_s;
        b << store();
    }
    // The running sum per partner follows this order and is compared with each row's 현재점수. Only
    // the first mismatch per partner is reported, and the later rows keep summing.
    sql += u" ORDER BY 거래처코드, 작업일자, 작업번호, 사용구분 DESC"_s;
    QSqlQuery q = Db::run(sql, b);
    while (q.next()) {
        const QString code = q.value(0).toString();
        qint64 &sum = sums[code];
        // 사용점수 is added with its stored sign.
        sum += ValueUtility::toLong(q.value(4));
        const qint64 stored = ValueUtility::toLong(q.value(5));
        if (stored != sum && !reported.contains(code)) {
            reported.insert(code);
            out << CheckDifference{u"사은점수"_s, code,
                                   q.value(1).toString() + QLatin1Char('-') + q.value(2).toString() + u" 현재점수 저장 "_s
                                       + QString::number(stored) + u", 누계 "_s + QString::number(sum)};
        }
    }
    // Partners with non-zero current points but no history are also checked against zero. Partners
    // with zero points and no history are not listed.
    QStringList codes = sums.keys();
    for (auto it = current.cbegin(); it != current.cend(); ++it)
        if (it.value() != 0 && !sums.contains(it.key()))
            codes << it.key();
    // sums.value gives 0 for a partner without history, and current.value gives 0 for one missing
    // from the points table.
    for (const QString &code : codes)
        if (current.value(code) != sums.value(code))
            out << CheckDifference{u"사은점수"_s, code,
                                   u"현재포인트 저장 "_s + QString::number(current.value(code)) + u", 누계 "_s
                                       + QString::number(sums.value(code))};
    return out;
}

QList<CheckDifference> all() { return stock() + partners() + points(); }
}
