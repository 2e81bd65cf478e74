/*
 * Keeps slip lines in 입출상품 and replays stock from them. Saving a line goes through
 * SlipPosting::addLines, and cancelling goes through SlipPosting::cancelLines for the whole slip.
 * Action재고재계산 rebuilds stock, moving-average cost and last purchase for one product from a start
 * point. For every live product it does the same from the carried-over values, in one ordered
 * scan. StockReplay::apply walks each product's lines in date, slip and line order, and only the
 * lines and products whose figures change are written back. A change to a product's purchase price
 * triggers a replay of that product through a callback registered here.
 */
#include "slips/cls입출상품.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Dialect.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "slips/SlipKind.h"
#include "slips/SlipPosting.h"
#include "slips/StockReplay.h"
#include "products/ProductEvents.h"
#include "products/ProductSql.h"
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

using namespace SlipSupport;

namespace {
// An empty value becomes a single space, so an unknown last purchase date is held as a single
// space.
QString blankIfEmpty(const QString &s) { return s.isEmpty() ? u" "_s : s; }

// Holds the fields of the product row that a replay needs.
struct ReplayProduct
{
    QString code;
    QString name;
    QString 제품분류;
    QString 가격분류;
    Money 입고단가;
    double 재고수량 = 0;
    Money 평균단가;
    QString 최근매입처;
    QString 최근매입일;
    double 최근매입수량 = 0;
};

ReplayProduct productFrom(const QSqlQuery &q)
{
    ReplayProduct p;
    // The indices follow the column order of ProductSelect, so changing one means changing the
    // other.
    p.code = q.value(0).toString();
    p.name = ValueUtility::text(q.value(1));
    p.입고단가 = Money::fromDb(q.value(2));
    p.재고수량 = ValueUtility::toDouble(q.value(3));
    p.평균단가 = Money::fromDb(q.value(4));
    p.최근매입처 = ValueUtility::text(q.value(5));
    p.최근매입일 = ValueUtility::text(q.value(6));
    p.최근매입수량 = ValueUtility::toDouble(q.value(7));
    p.제품분류 = ValueUtility::text(q.value(8));
    p.가격분류 = ValueUtility::text(q.value(9));
    return p;
}

const char *ProductSelect = "SELECT 제품코드, 제품명, 입고단가, 재고수량, 평균단가, 최근매입처, 최근매입일, 최근매입수량, 제품분류, 가격분류 FROM 사용상품";

// Reads one product; exists is false when there is no row.
ReplayProduct readProduct(const QString &code, bool *exists)
{
    ReplayProduct p;
    QSqlQuery q = Db::run(QString::fromUtf8(ProductSelect) + u" WHERE 제품코드 = ? LIMIT 1"_s, {code});
    *exists = q.next();
    if (*exists)
        p = productFrom(q);
    // The code is set even when there is no row, so the replay and the progress text still have a
    // code; the name and figures stay empty.
    p.code = code;
    return p;
}

double replayOne(const ReplayProduct &p, bool exists, const QString &fromKey);

// The product figures a replay leaves: stock, cost and last purchase. False
// when they are the stored ones already.
bool figuresOf(const ReplayProduct &p, const StockReplay::State &st, const QString &fromKey, ProductSql::SlipFigures &f)
{
    QString partner = p.최근매입처, date = p.최근매입일;
    double qty = p.최근매입수량;
    // A purchase met during the replay supplies the last purchase directly.
    if (st.purchaseMet) {
        partner = st.lastPartner;
        date = blankIfEmpty(st.lastDate);
        qty = st.lastQty;
    } else if (fromKey.isEmpty() || p.최근매입일.trimmed() >= fromKey.left(8)) {
        // The remembered purchase may be one that was just cancelled: take
        // the last live purchase before the replayed lines instead.
        partner.clear();
        date = u" "_s;
        qty = 0;
        // A full replay that met no purchase leaves the partner empty, the date blank and the
        // quantity 0; only a partial replay searches before the start key.
        if (!fromKey.isEmpty()) {
            // The key splits into the work date (the first 8 characters) and the slip number (the
            // rest). "Before" means an earlier date, or the same date with a lower slip number,
            // among this store's live purchase lines of kind 0.
            const QString d = fromKey.left(8), n = fromKey.mid(8);
            QSqlQuery q = Db::run(u"SELECT i.작업일자, i.수량, h.거래처코드 FROM 입출상품 i LEFT JOIN 전표마스터 h "
                                                 "ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 WHERE i.제품코드 = ? AND i.매장코드 = ? "
                                                 "AND i.Del_Chk = 0 AND i.전표종류 = 0 AND (i.작업일자 < ? OR (i.작업일자 = ? AND i.전표번호 < ?)) "
                                                 "ORDER BY i.작업일자 DESC, i.전표번호 DESC, i.일련번호 DESC LIMIT 1"_s,
                                  {p.code, store(), d, d, n});
            if (q.next()) {
                date = q.value(0).toString();
                qty = ValueUtility::toDouble(q.value(1));
                partner = ValueUtility::text(q.value(2));
            }
        }
    }
    // Quantities count as equal within QtyEpsilon, while cost, partner and date must match
    // exactly. f is filled either way, and the return value says whether anything differs.
    const bool same = std::fabs(p.재고수량 - st.stock) <= QtyEpsilon && p.평균단가 == st.cost && p.최근매입처 == partner
                      && p.최근매입일 == date && std::fabs(p.최근매입수량 - qty) <= QtyEpsilon;
    f.code = p.code;
    f.재고수량 = st.stock;
    f.평균단가 = st.cost.toDb();
    f.최근매입처 = nn(partner);
    f.최근매입일 = nn(date);
    f.최근매입수량 = qty;
    return !same;
}

// Writes the result of a replay to the product. Returns the stock.
double writeProduct(const ReplayProduct &p, bool exists, const StockReplay::State &st, const QString &fromKey)
{
    // A code with no product row still has its lines replayed and written, but no product figures
    // are written.
    if (!exists)
        return st.stock;
    ProductSql::SlipFigures f;
    if (figuresOf(p, st, fromKey, f))
        ProductSql::writeSlipFigures({f});
    return st.stock;
}

double replayProduct(const ReplayProduct &p, bool exists, const StockReplay::Start &start, QList<StockReplay::Line> &lines,
                     const QString &fromKey)
{
    // Starts from the given stock and cost, with the purchase price taken from the product row.
    StockReplay::State st;
    st.stock = start.stock;
    st.cost = start.cost;
    st.purchasePrice = p.입고단가;
    QList<StockReplay::Line> changed;
    // apply updates the lines in place, and only the lines it reports as changed are written.
    for (StockReplay::Line &l : lines)
        if (StockReplay::apply(st, l))
            changed << l;
    StockReplay::write(changed);
    return writeProduct(p, exists, st, fromKey);
}
}

namespace {
// Replays one product from fromKey (or from the closing) with the product row already read.
double replayOne(const ReplayProduct &p, bool exists, const QString &fromKey)
{
    const QString closing = replayClosingDate();
    // Without a key, the replay starts from the carried-over record; otherwise it starts from what
    // StockReplay::before gives for the key and the closing date.
    const StockReplay::Start start = fromKey.isEmpty() ? StockReplay::carryOver(p.code) : StockReplay::before(p.code, fromKey, closing);
    QList<StockReplay::Line> lines = StockReplay::load(p.code, p.code, fromKey, closing);
    return replayProduct(p, exists, start, lines, fromKey);
}
}

namespace {
// Sales costed while the stock had no cost use the purchase price, so a new
// price on a product replays its lines. Registered by linking the slips.
[[maybe_unused]] const bool purchasePriceReplay = [] {
    // Runs when this file's statics are initialised. The callback replays the product's whole
    // history with no key, and any SqlError it throws reaches whoever raises the event.
    ProductEvents::setPurchasePriceChanged([](const QString &code) { cls입출상품::Action재고재계산(code); });
    return true;
}();
}

bool cls입출상품::RecordSelect(const QString &date, const QString &number, int line)
{
    try {
        // Unlike the line-number lookup and Delete, this read is limited to the current store.
        QSqlQuery q = Db::run(u"SELECT * FROM 입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND 일련번호 = ? "
                                             "AND 매장코드 = ? AND Del_Chk = 0"_s,
                              {WorkDate::strip(date), number, line, store()});
        if (!q.next())
            return false;
        const QSqlRecord r = q.record();
        using namespace ValueUtility;
        작업일자 = text(r, u"작업일자"_s);
        전표번호 = text(r, u"전표번호"_s);
        일련번호 = toInt(r, u"일련번호"_s);
        제품코드 = text(r, u"제품코드"_s);
        제품명 = text(r, u"제품명"_s);
        수량 = toDouble(r, u"수량"_s);
        BOX수량 = toDouble(r, u"BOX수량"_s);
        단가 = money(r, u"단가"_s);
        세액 = money(r, u"세액"_s);
        제품분류 = text(r, u"제품분류"_s);
        가격분류 = text(r, u"가격분류"_s);
        단가구분 = toInt(r, u"단가구분"_s);
        거래단가 = money(r, u"거래단가"_s);
        비고 = text(r, u"비고"_s);
        Del_Chk = toInt(r, u"Del_Chk"_s);
        UP_Date = text(r, u"UP_Date"_s);
        UP_Count = toInt(r, u"UP_Count"_s);
        Chk_Memo = text(r, u"Chk_Memo"_s);
        거래금액 = money(r, u"거래금액"_s);
        규격 = text(r, u"규격"_s);
        유효기간 = text(r, u"유효기간"_s);
        유효기간비고 = text(r, u"유효기간비고"_s);
        전표종류 = toInt(r, u"전표종류"_s);
        전재고 = toDouble(r, u"전재고"_s);
        현재고 = toDouble(r, u"현재고"_s);
        재고단가 = money(r, u"재고단가"_s);
        이익금 = money(r, u"이익금"_s);
        매장코드 = text(r, u"매장코드"_s);
        재고단가여부 = toInt(r, u"재고단가여부"_s);
        사이즈번호 = toInt(r, u"사이즈번호"_s);
        단가_부가세포함 = money(r, u"단가_부가세포함"_s);
        return true;
    } catch (const SqlError &e) {
        LastError = e.text;
        return false;
    }
}

namespace {
int nextLineNumber(const QString &date, const QString &number)
{
    // Counts the slip's lines in every store, including cancelled ones; a slip without lines gives
    // 1.
    QSqlQuery q = Db::run(u"SELECT MAX(일련번호) FROM 입출상품 WHERE 작업일자 = ? AND 전표번호 = ?"_s, {WorkDate::strip(date), number});
    return (q.next() ? ValueUtility::toInt(q.value(0)) : 0) + 1;
}
}

int cls입출상품::New일련번호(const QString &date, const QString &number)
{
    try {
        return nextLineNumber(date, number);
    } catch (const SqlError &e) {
        LastError = e.text;
        // On a SQL error the number falls back to 1, with the error kept in LastError.
        return 1;
    }
}

bool cls입출상품::Delete(const QString &date, const QString &number, int line)
{
    // Removes the row in any store, without replaying stock.
    return Db::exec(u"DELETE FROM 입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND 일련번호 = ?"_s,
                    {WorkDate::strip(date), number, line});
}

bool cls입출상품::UpDate()
{
    Status = 3;
    LastError.clear();
    LastSqlState.clear();
    // Only insert (0) and cancel (2) are handled. Any other value, 1 included, rolls back the
    // caller's open transaction and is reported.
    if (작업구분 != 0 && 작업구분 != 2) {
        if (Db::inTransaction()) {
            try {
                Transaction doom; // an uncommitted inner guard rolls the caller's work back
            } catch (const SqlError &) {
            }
        }
        reportMissingWorkKind();
        return false;
    }
    // The stripped date stays in the object even when the checks below fail.
    작업일자 = WorkDate::strip(작업일자);
    if (작업일자.isEmpty() || 전표번호.trimmed().isEmpty()) {
        inform(u"디버깅메세지"_s, u"작업일자, 전표번호 누락 체크(수정사항)"_s);
        return false;
    }
    SlipPosting::Outcome o;
    if (작업구분 == 0) {
        // addLines works on a list; the posted line, with whatever posting filled in, is copied
        // back only on success.
        QList<cls입출상품> one{*this};
        o = SlipPosting::addLines(one);
        if (o.ok)
            *this = one.first();
    } else {
        // Cancel ignores this line's number and cancels every line of the slip, passing on 삭제메모
        // and 진행표시.
        o = SlipPosting::cancelLines(작업일자, 전표번호, 삭제메모, 진행표시);
    }
    // The error text and SQL state are taken from the outcome whether or not it succeeded.
    LastError = o.error;
    LastSqlState = o.sqlState;
    if (!o.ok)
        return false;
    Status = 작업구분 == 0 ? 0 : 2;
    return true;
}

double cls입출상품::Action재고재계산(const QString &product, const QString &fromKeyIn, bool progress)
{
    // Dashes are removed from the key after trimming.
    const QString fromKey = fromKeyIn.trimmed().remove(QLatin1Char('-'));
    // The closing date stays the same for the whole replay, and the guard rolls back every write
    // if anything throws before the commit.
    ClosingDateScope sameClosing;
    Transaction t;
    const QString closing = replayClosingDate();
    double total = 0;
    if (!product.isEmpty()) {
        lockProduct(product);
        bool exists = false;
        const ReplayProduct p = readProduct(product, &exists);
        if (progress)
            sink().progress(p.name + u" 1 / 1"_s, 1, 1);
        // A key shorter than 14 characters, such as a bare date, is dropped, so the product is
        // replayed in full from its carried-over record.
        total = replayOne(p, exists, fromKey.size() >= 14 ? fromKey : QString());
        t.commit();
        return total;
    }

    // Every live product: tills wait until the replay is done.
    Dialect::lockTable(u"입출상품"_s);
    // This branch ignores fromKey, and every product is replayed in full.
    QList<ReplayProduct> products;
    {
        // Only live products are replayed; lines of other products are skipped in the scan below.
        QSqlQuery q = Db::run(QString::fromUtf8(ProductSelect) + u" WHERE Del_Chk = 0 ORDER BY 제품코드"_s);
        while (q.next())
            products << productFrom(q);
    }
    QHash<QString, StockReplay::Start> carried;
    {
        // Ordering by 이월일자 makes insert keep the last carry-over record of each product; a product
        // without one starts from a default Start.
        QSqlQuery q = Db::run(u"SELECT 제품코드, 이월수량, 재고단가 FROM 제품정보 ORDER BY 제품코드, 이월일자"_s);
        while (q.next())
            carried.insert(q.value(0).toString(), {ValueUtility::toDouble(q.value(1)), Money::fromDb(q.value(2))});
    }
    // One ordered scan of every line; the lines and products that change
    // are written afterwards in full batches across products.
    const int n = int(products.size());
    QHash<QString, int> index;
    for (int i = 0; i < n; ++i)
        index.insert(products.at(i).code, i);
    // seen marks the products that finish has handled, so products without lines can be finished
    // afterwards.
    QList<bool> seen(n, false);
    QList<StockReplay::Line> changed;
    QList<ProductSql::SlipFigures> figures;
    int done = 0;
    // finish replays one product's collected lines from its carried values. It adds the final
    // stock to the total and queues the changed lines and any differing product figures for the
    // batch writes.
    auto finish = [&](int i, QList<StockReplay::Line> &lines) {
        const ReplayProduct &p = products.at(i);
        seen[i] = true;
        ++done;
        if (progress)
            sink().progress(p.name + u" "_s + QString::number(done) + u" / "_s + QString::number(n), done, n);
        StockReplay::State st;
        const StockReplay::Start start = carried.value(p.code);
        st.stock = start.stock;
        st.cost = start.cost;
        st.purchasePrice = p.입고단가;
        for (StockReplay::Line &l : lines)
            if (StockReplay::apply(st, l))
                changed << l;
        total += st.stock;
        ProductSql::SlipFigures f;
        // The empty key makes figuresOf treat this as a full replay.
        if (figuresOf(p, st, QString(), f))
            figures << f;
    };
    {
        // Ordering by product brings each product's lines together, and only lines after the
        // closing date are read.
        QSqlQuery q = Db::run(u"SELECT i.제품코드, i.작업일자, i.전표번호, i.일련번호, i.전표종류, i.수량, i.거래단가, i.전재고, i.현재고, "
                                             "i.재고단가, i.이익금, h.거래처코드 FROM 입출상품 i "
                                             "LEFT JOIN 전표마스터 h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 "
                                             "WHERE i.매장코드 = ? AND i.Del_Chk = 0 AND i.작업일자 > ? "
                                             "ORDER BY i.제품코드, i.작업일자, i.전표번호, i.일련번호"_s,
                              {store(), closing});
        QString current;
        int currentIndex = -1;
        QList<StockReplay::Line> lines;
        while (q.next()) {
            const QString code = q.value(0).toString();
            // A new code closes off the previous product before the next one's lines are
            // collected.
            if (code != current) {
                if (currentIndex >= 0)
                    finish(currentIndex, lines);
                lines.clear();
                current = code;
                currentIndex = index.value(code, -1); // lines of products no longer live stay as they are
            }
            if (currentIndex < 0)
                continue;
            StockReplay::Line l;
            l.제품코드 = current;
            l.작업일자 = q.value(1).toString();
            l.전표번호 = q.value(2).toString();
            l.일련번호 = q.value(3).toInt();
            l.전표종류 = q.value(4).toInt();
            l.수량 = ValueUtility::toDouble(q.value(5));
            l.거래단가 = Money::fromDb(q.value(6));
            l.전재고 = ValueUtility::toDouble(q.value(7));
            l.현재고 = ValueUtility::toDouble(q.value(8));
            l.재고단가 = Money::fromDb(q.value(9));
            l.이익금 = Money::fromDb(q.value(10));
            l.거래처코드 = ValueUtility::text(q.value(11));
            lines << l;
        }
        // The last product in the scan is finished after the loop.
        if (currentIndex >= 0)
            finish(currentIndex, lines);
    }
    // Products without lines get their starting values.
    for (int i = 0; i < n; ++i) {
        if (seen.at(i))
            continue;
        QList<StockReplay::Line> none;
        finish(i, none);
    }
    // All changed lines, then all product figures, are written at once after every product has
    // been replayed.
    StockReplay::write(changed);
    ProductSql::writeSlipFigures(figures);
    if (progress) {
        // The total is shown with no decimals.
        sink().progress(u"   총재고수량: "_s + QString::number(total, 'f', 0), n, n);
        sink().progressDone();
    }
    t.commit();
    return total;
}

bool cls입출상품::Action재고재계산Safe(const QString &product, const QString &fromKey, bool progress)
{
    // A SqlError from the replay ends in Db::transact, which reports failure through its result;
    // the message then shows Db::lastError.
    const bool ok = Db::transact([&] { Action재고재계산(product, fromKey, progress); });
    if (!ok)
        inform(u"재고재계산"_s, u"재고 재계산 오류\n\n"_s + Db::lastError(), MsgIcon::Critical);
    return ok;
}

Money cls입출상품::roundCost(Money cost, double stockBefore, Money price, double qty)
{
    // Delegates to the replay's own moving-average rule, so callers get the same cost a replay
    // would compute.
    return StockReplay::movingAverage(cost, stockBefore, price, qty);
}
