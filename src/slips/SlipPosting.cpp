/*
 * Writes, cancels and amends slips through save, cancel, addLines and cancelLines. Each builds a
 * work function of named steps, which execute runs in one transaction, and every attempt restarts
 * from the caller's values. A save settles the work date against the closings and reads any slip
 * it replaces. It then takes its locks in one fixed order, cancels the old slip, inserts the
 * header, posts the lines with their stock figures and books partner totals, points and balance.
 * Where writers run concurrently, the day's final number is taken last. Lines after every other
 * line of their product get stock figures at once; the rest get them from StockReplay.
 */
#include "slips/SlipPosting.h"
#include "closing/cls마감.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Dialect.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "partners/cls거래처마스터.h"
#include "partners/cls거래처집계.h"
#include "partners/cls사은점수이력.h"
#include "products/ProductSql.h"
#include "slips/SlipKind.h"
#include "slips/SlipSupport.h"
#include "slips/StockReplay.h"
#include "slips/cls입출상품.h"
#include "slips/cls전표마스터.h"
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

using namespace SlipSupport;

namespace SlipPosting {
namespace {
// The step number, counted from 1, at which Steps throws an injected failure; 0 matches no step.
int g_failAt = 0;
// Called with each step's number and name before the step runs.
std::function<void(int, const QString &)> g_hook;
// The names of the steps of the latest attempt, cleared when each attempt begins.
QStringList g_steps;

const QString NoSlip = u"삭제할 전표가 없습니다. 이미 삭제된 전표이거나 전표번호가 잘못되었습니다."_s;
const QString ClosedDate = u"마감된 전표일자로는 전표의 추가, 수정, 삭제가 불가능합니다"_s;
// Closing rows with this date mark a closing under way. They are left out of both MAX values and
// are counted for inProgress.
const QString InProgressDate = u"12341231"_s;

// A posting the closing lock refused; its message was shown.
struct Refused
{
};

// The failed step's own message, where the slip rules name one.
struct StepError
{
    QString message;
};

// These are 33 names; the header insert binds exactly this many values, in this order.
const char *HeaderColumns =
    "작업일자, 전표번호, 거래처코드, 거래금액, 전표종류, 현금, 카드, 할인, 송금, 미대금, 결제, 비고, 매장코드, 담당코드, 거래시간, "
    "마감일자, 전표CHK, Del_Chk, Up_Date, UP_Count, Chk_Memo, ETC_CHK, 단가구분, 조정전표사유, 창고작업일자, 창고전표번호, 피씨명, "
    "받은돈, 거스름돈, 음성경로, 영업사원코드, 재고단가여부, 송신일자";
const char *LineColumns =
    "작업일자, 전표번호, 일련번호, 제품코드, 제품명, 수량, BOX수량, 단가, 세액, 제품분류, 가격분류, 단가구분, 거래단가, 비고, "
    "Del_Chk, UP_Date, UP_Count, Chk_Memo, 거래금액, 규격, 유효기간, 유효기간비고, 전표종류, 전재고, 현재고, 재고단가, 이익금, "
    "매장코드, 재고단가여부, 사이즈번호";
// Must equal the number of names in LineColumns and the number of values each line pushes in
// postLines, or the batched insert's placeholders and binds drift apart.
constexpr int LineColumnCount = 30;

// A null text becomes an empty one, so the column gets '' rather than NULL.
QVariant t(const QString &s) { return s.isNull() ? QVariant(u""_s) : QVariant(s); }
// Empty text is stored as a single space.
QString blankIfEmpty(const QString &s) { return s.isEmpty() ? u" "_s : s; }
// placeholders(3) gives "(?, ?, ?)".
QString placeholders(int n)
{
    QString s = u"("_s;
    for (int i = 0; i < n; ++i)
        s += i ? u", ?"_s : u"?"_s;
    return s + QLatin1Char(')');
}

// ---------------------------------------------------------------- steps

// Runs the steps of one attempt: counts them for the test hooks.
class Steps
{
public:
    template <class F>
    void operator()(const QString &name, F &&work)
    {
        // The failure is thrown before work runs, so the named step is recorded but its work never
        // happens.
        ++m_n;
        g_steps << name;
        if (g_hook)
            g_hook(m_n, name);
        if (g_failAt == m_n)
            throw SqlError(u"injected failure at step "_s + name, QString(), u"XX000"_s);
        work();
    }

private:
    int m_n = 0;
};

// ---------------------------------------------------------------- closing

struct Closing
{
    QString last;   // last closing date (any kind), in-progress rows aside
    QString replay; // last stock closing: lines up to it are never replayed
    bool inProgress = false;
};

// One statement with three subqueries. A NULL MAX leaves last or replay null, which counts as
// empty.
Closing readClosing()
{
    const Db::Rows r = Db::select(u"SELECT (SELECT MAX(마감일자) FROM 마감이력 WHERE Del_Chk = 0 AND 마감일자 <> ?), "
                                                 "(SELECT MAX(마감일자) FROM 마감이력 WHERE 마감구분 = 1 AND Del_Chk = 0 AND 마감일자 <> ?), "
                                                 "(SELECT COUNT(*) FROM 마감이력 WHERE 마감일자 = ?)"_s,
                                  {InProgressDate, InProgressDate, InProgressDate});
    Closing c;
    if (!r.isEmpty()) {
        c.last = ValueUtility::text(r.first().at(0));
        c.replay = ValueUtility::text(r.first().at(1));
        c.inProgress = ValueUtility::toInt(r.first().at(2)) > 0;
    }
    // replay is later bound into SQL. As a null text it would bind as NULL, and "작업일자 > ?" would
    // match nothing; as empty text it lets every line pass.
    if (c.replay.isNull())
        c.replay = u""_s;
    return c;
}

// A day after every closing with no closing under way is open; anything
// else is decided by the closing rules themselves.
bool plainlyOpen(const Closing &c, const QString &date) { return !c.inProgress && (c.last.isEmpty() || date > c.last); }

void requireOpen(const Closing &c, const QString &date)
{
    // execute catches Refused and fails the posting without showing a message of its own.
    if (!plainlyOpen(c, date) && !CheckSlipDateOpen(date))
        throw Refused{};
}

// The work date of a new slip: business-day cut-over, then the day after
// the last closing when the date is closed.
QString cutOver(const QString &date)
{
    const StoreSettings &s = settings().store;
    // The cut-over applies only when 영업일적용 is 1.
    if (s.num(u"영업일적용"_s) != 1)
        return date;
    // The hour and the settings are compared as text, so the settings need two digits. With
    // scEnd_Time "22", a slip at 23 goes to the next day; with scStart_Time "05", a slip at 03
    // goes to the day before. The end time is tested first.
    const QString hour = Clock::now().toString(u"HH"_s);
    const QString nextDay = s.text(u"scEnd_Time"_s).trimmed();
    const QString prevDay = s.text(u"scStart_Time"_s).trimmed();
    if (!nextDay.isEmpty() && hour >= nextDay)
        return WorkDate::addDays(date, 1);
    if (!prevDay.isEmpty() && hour < prevDay)
        return WorkDate::addDays(date, -1);
    return date;
}

// ---------------------------------------------------------------- locks

// One lock per resource, all in one statement, in one order for every
// till: the work date's numbering, the products, then the partners.
void lockAll(const QString &date, QStringList products, QStringList partners)
{
    // Sorting and dropping duplicates gives every till the same key order, so two postings never
    // wait on each other's locks in reverse.
    std::sort(products.begin(), products.end());
    products.erase(std::unique(products.begin(), products.end()), products.end());
    std::sort(partners.begin(), partners.end());
    partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
    QList<QPair<int, QString>> keys;
    // An empty date takes no numbering lock; save passes a date only when numbering is not late.
    if (!date.isEmpty())
        keys.append({SlipSupport::LockSlipDate, date});
    for (const QString &p : products)
        keys.append({SlipSupport::LockProduct, p});
    for (const QString &p : partners)
        keys.append({SlipSupport::LockPartner, p});
    Dialect::lockKeys(keys);
}

// ---------------------------------------------------------------- products

// A store product as a posting sees it, with where its stock stands just
// before the slip.
struct Product
{
    QString code;
    bool exists = false;
    Money 입고단가;
    double 재고수량 = 0;
    Money 평균단가;
    QString 최근매입처;
    QString 최근매입일;
    double 최근매입수량 = 0;
    QString 제품분류;
    QString 가격분류;
    QString 바코드;
    StockReplay::Start before; // last live line before the slip, else the carry-over
    bool anyFrom = false;      // a live line at or after the slip
    // The last live purchase before the slip.
    QString lastPurchaseDate;
    double lastPurchaseQty = 0;
    QString lastPurchasePartner;
    bool lastPurchaseFound = false;

    // What the posting sets.
    bool replay = false;
    bool fullReplay = false;
    // The running stock, cost and last purchase, set either by the at-once apply in postLines or
    // by the replay.
    StockReplay::State state;
    // An invalid value means unset. Only valid values are written, and any one of them makes
    // writeProducts write the product.
    QVariant set입고단가, set매입거래처, set도매단가, set소매단가, set기본단가;
};

// Reads the products with their starting points before key (date + number), one statement.
QHash<QString, Product> readProducts(const QStringList &codesIn, const QString &key, const QString &closing)
{
    // Duplicates are dropped, and an empty list reads nothing. key is the 8-character date
    // followed by the slip number, so key.left(8) and key.mid(8) split it back.
    QStringList codes = codesIn;
    codes.removeDuplicates();
    QHash<QString, Product> out;
    if (codes.isEmpty())
        return out;
    const QString d = key.left(8), n = key.mid(8), st = store();
    // A line counts as before the slip when it is a live line of the store after the stock closing
    // and earlier than the slip: by date, or on the same date with a lower number.
    const QString beforeCond = u"i.제품코드 = p.제품코드 AND i.매장코드 = ? AND i.Del_Chk = 0 AND i.작업일자 > ? "
                                              "AND (i.작업일자 < ? OR (i.작업일자 = ? AND i.전표번호 < ?))"_s;
    const QString lastBefore = u" ORDER BY i.작업일자 DESC, i.전표번호 DESC, i.일련번호 DESC LIMIT 1)"_s;
    const QString purchaseCond = u"i.제품코드 = p.제품코드 AND i.매장코드 = ? AND i.Del_Chk = 0 AND i.전표종류 = 0 "
                                                "AND (i.작업일자 < ? OR (i.작업일자 = ? AND i.전표번호 < ?))"_s;
    QString sql = u"SELECT p.제품코드, p.입고단가, p.재고수량, p.평균단가, p.최근매입처, p.최근매입일, p.최근매입수량, p.제품분류, "
                                 "p.가격분류, p.바코드, (SELECT i.현재고 FROM 입출상품 i WHERE "_s
                  + beforeCond + lastBefore + u", (SELECT i.재고단가 FROM 입출상품 i WHERE "_s + beforeCond + lastBefore
                  + u", (SELECT 1 FROM 입출상품 i WHERE i.제품코드 = p.제품코드 AND i.매장코드 = ? AND i.Del_Chk = 0 AND i.작업일자 > ? "
                                   "AND (i.작업일자 > ? OR (i.작업일자 = ? AND i.전표번호 >= ?)) LIMIT 1), "
                                   "(SELECT f.이월수량 FROM 제품정보 f WHERE f.제품코드 = p.제품코드 ORDER BY f.이월일자 DESC LIMIT 1), "
                                   "(SELECT f.재고단가 FROM 제품정보 f WHERE f.제품코드 = p.제품코드 ORDER BY f.이월일자 DESC LIMIT 1), "
                                   "(SELECT i.작업일자 || '|' || "_s
                  + Dialect::castText(u"i.수량"_s, Db::kind())
                  + u" || '|' || COALESCE(h.거래처코드, '') FROM 입출상품 i LEFT JOIN 전표마스터 h ON h.작업일자 = i.작업일자 "
                                   "AND h.전표번호 = i.전표번호 WHERE "_s
                  + purchaseCond + lastBefore + u" FROM 사용상품 p WHERE p.제품코드 IN "_s + placeholders(int(codes.size()));
    // The binds follow placeholder order: five for each of the two beforeCond subqueries, five for
    // the at-or-after test, four for purchaseCond, then the codes.
    QVariantList b{st, closing, d, d, n, st, closing, d, d, n, st, closing, d, d, n, st, d, d, n};
    for (const QString &c : codes)
        b << c;
    for (const QVariantList &r : Db::select(sql, b)) {
        const QString code = r.at(0).toString();
        if (out.contains(code))
            continue; // the first row of a code, as a single read would take
        Product p;
        p.code = code;
        p.exists = true;
        p.입고단가 = Money::fromDb(r.at(1));
        p.재고수량 = ValueUtility::toDouble(r.at(2));
        p.평균단가 = Money::fromDb(r.at(3));
        p.최근매입처 = ValueUtility::text(r.at(4));
        p.최근매입일 = ValueUtility::text(r.at(5));
        p.최근매입수량 = ValueUtility::toDouble(r.at(6));
        p.제품분류 = ValueUtility::text(r.at(7));
        p.가격분류 = ValueUtility::text(r.at(8));
        p.바코드 = ValueUtility::text(r.at(9));
        // When there is no live line between the closing and the slip, the starting point is the
        // latest carry-over row of 제품정보.
        if (!r.at(10).isNull()) {
            p.before.stock = ValueUtility::toDouble(r.at(10));
            p.before.cost = Money::fromDb(r.at(11));
        } else {
            p.before.stock = ValueUtility::toDouble(r.at(13));
            p.before.cost = Money::fromDb(r.at(14));
        }
        p.anyFrom = !r.at(12).isNull();
        if (!r.at(15).isNull()) {
            // The text is date|quantity|partner. Everything after the second '|' is joined back,
            // so a partner code that holds '|' survives.
            const QStringList parts = r.at(15).toString().split(QLatin1Char('|'));
            p.lastPurchaseFound = true;
            p.lastPurchaseDate = parts.value(0);
            p.lastPurchaseQty = parts.value(1).toDouble();
            p.lastPurchasePartner = parts.mid(2).join(QLatin1Char('|'));
        }
        out.insert(code, p);
    }
    // A line may name a product the store does not have: its lines still
    // replay from the carry-over, and there is no product row to write.
    for (const QString &c : codes) {
        if (out.contains(c))
            continue;
        Product p;
        p.code = c;
        // With no key there is no slip to stand before, so these products start from the
        // carry-over and have nothing after.
        p.before = key.isEmpty() ? StockReplay::carryOver(c) : StockReplay::before(c, key, closing);
        p.anyFrom = !key.isEmpty() && StockReplay::anyFrom(c, key, closing);
        out.insert(c, p);
    }
    return out;
}

// Replays the products marked for it from key (or wholly) and writes the
// lines that changed, in batches across products.
void replayMarked(QHash<QString, Product> &products, const QStringList &order, const QString &key, const QString &closing)
{
    QList<StockReplay::Line> changed;
    for (const QString &code : order) {
        Product &p = products[code];
        if (!p.replay)
            continue;
        StockReplay::State st;
        // A full replay starts from the carry-over and loads every line after the closing (empty
        // key); otherwise it starts just before the slip and loads from key.
        const StockReplay::Start start = p.fullReplay ? StockReplay::carryOver(code) : p.before;
        st.stock = start.stock;
        st.cost = start.cost;
        // When the slip set a new purchase price, that price costs the replayed lines.
        st.purchasePrice = p.set입고단가.isValid() ? Money::fromDb(p.set입고단가) : p.입고단가;
        QList<StockReplay::Line> lines = StockReplay::load(code, code, p.fullReplay ? QString() : key, closing);
        for (StockReplay::Line &l : lines)
            if (StockReplay::apply(st, l))
                changed << l;
        p.state = st;
    }
    StockReplay::write(changed);
}

// The product figures after the posting: stock and cost of the replay, the
// last purchase met (or, when a cancel took it away, the last one before).
ProductSql::SlipFigures figuresOf(const Product &p, const QString &key, bool cancelling)
{
    ProductSql::SlipFigures f;
    f.code = p.code;
    f.재고수량 = p.state.stock;
    f.평균단가 = p.state.cost.toDb();
    QString partner = p.최근매입처, date = p.최근매입일;
    double qty = p.최근매입수량;
    // A purchase met during the replay supplies the last-purchase figures.
    if (p.state.purchaseMet) {
        partner = p.state.lastPartner;
        date = blankIfEmpty(p.state.lastDate);
        qty = p.state.lastQty;
    } else if (cancelling && (p.fullReplay || p.최근매입일.trimmed() >= key.left(8))) {
        // The remembered purchase may be one that was just cancelled: take
        // the last live purchase before the replayed lines instead.
        partner.clear();
        date = u" "_s;
        qty = 0;
        if (!p.fullReplay && p.lastPurchaseFound) {
            date = p.lastPurchaseDate;
            qty = p.lastPurchaseQty;
            partner = p.lastPurchasePartner;
        }
    }
    f.최근매입처 = nn(partner);
    f.최근매입일 = nn(date);
    f.최근매입수량 = qty;
    f.입고단가 = p.set입고단가;
    f.매입거래처 = p.set매입거래처;
    f.도매단가 = p.set도매단가;
    f.소매단가 = p.set소매단가;
    f.기본단가 = p.set기본단가;
    return f;
}

void writeProducts(const QHash<QString, Product> &products, const QStringList &order, const QString &key, bool cancelling)
{
    QList<ProductSql::SlipFigures> rows;
    for (const QString &code : order) {
        const Product &p = products.value(code);
        // A product with no row in 사용상품 is never written; an existing one is written only when it
        // was replayed or given a price.
        if (p.exists && (p.replay || p.set입고단가.isValid() || p.set매입거래처.isValid() || p.set도매단가.isValid()
                         || p.set소매단가.isValid() || p.set기본단가.isValid()))
            rows << figuresOf(p, key, cancelling);
    }
    ProductSql::writeSlipFigures(rows);
}

// ---------------------------------------------------------------- lines

struct SlipInfo
{
    QString partner;
    int kind = 0;
    int revaluation = 0;
};

// Inserts lines of one slip: figures worked out at once for products whose
// lines come last, the others replayed after the insert; prices the lines
// set go to the products. Returns nothing; throws.
void postLines(Steps &step, QList<cls입출상품> &lines, const QString &date, const QString &number, int firstLine,
               const SlipInfo &slip, const QString &closing, bool otherStore)
{
    if (lines.isEmpty())
        return;
    const QString key = date + number;
    // Products are kept in first-seen order, and this order drives both the replay and the writes.
    QStringList order;
    for (const cls입출상품 &l : lines)
        if (!order.contains(l.제품코드))
            order << l.제품코드;
    QHash<QString, Product> products;
    step(u"products"_s, [&] { products = readProducts(order, key, closing); });

    const bool vatIncluded = settings().ini.num(u"부가세포함여부"_s) == 1;
    // Prices are remembered only on sales (kind 1) with 상품단가수정 set to 1.
    const bool priceMemory = slip.kind == 1 && settings().store.num(u"상품단가수정"_s) == 1;
    // With 매입거래처관리 at 2, a purchase also sets the product's supplier.
    const bool purchasePartner = settings().store.num(u"매입거래처관리"_s) == 2;
    const bool replay = !otherStore;
    // Lines after every other line of their product (the usual sale) get
    // their figures at once; the others are replayed after the insert.
    for (const QString &code : order) {
        // Every product starts its running state just before the slip, with its current purchase
        // price.
        Product &p = products[code];
        p.state.stock = p.before.stock;
        p.state.cost = p.before.cost;
        p.state.purchasePrice = p.입고단가;
    }
    const QString now = Clock::stamp();
    for (int i = 0; i < lines.size(); ++i) {
        cls입출상품 &l = lines[i];
        Product &p = products[l.제품코드];
        l.작업일자 = date;
        l.전표번호 = number;
        // Line numbers run on from firstLine: 1 for a new slip, or the next free number when lines
        // are added.
        l.일련번호 = firstLine + i;
        l.전표종류 = slip.kind;
        l.재고단가여부 = slip.revaluation;
        if (p.exists) {
            l.제품분류 = p.제품분류;
            l.가격분류 = p.가격분류;
        }
        l.UP_Date = now;
        l.UP_Count = 0;
        l.Del_Chk = 0;
        l.매장코드 = store();
        l.유효기간 = blankIfEmpty(l.유효기간);
        l.유효기간비고 = blankIfEmpty(l.유효기간비고);
        // The figures start at zero; lines left to the replay keep these until the replay fills
        // them in.
        l.전재고 = 0;
        l.현재고 = 0;
        l.재고단가 = Money();
        l.이익금 = Money();
        // The price a line sets is 거래단가 when VAT is included and 단가 otherwise.
        const Money price = vatIncluded ? l.거래단가 : l.단가;
        if (slip.kind == 0 && p.exists) {
            // Sales made while a product had no cost were costed at its
            // purchase price: a new purchase price changes them, wherever they lie.
            const Money current = p.set입고단가.isValid() ? Money::fromDb(p.set입고단가) : p.입고단가;
            if (current != price)
                p.fullReplay = true;
            p.set입고단가 = price.toDb();
            if (purchasePartner)
                p.set매입거래처 = nn(slip.partner);
        }
        // A line with no barcode, or with the product's own barcode, sets the remembered price:
        // 단가구분 1 sets 도매단가, 2 sets 소매단가, 20 sets 기본단가, and other values set none.
        if (priceMemory && (l.바코드.trimmed().isEmpty() || (p.exists && p.바코드 == l.바코드.trimmed()))) {
            if (l.단가구분 == 1)
                p.set도매단가 = price.toDb();
            else if (l.단가구분 == 2)
                p.set소매단가 = price.toDb();
            else if (l.단가구분 == 20)
                p.set기본단가 = price.toDb();
        }
        // A posting for another store computes no stock figures.
        if (!replay)
            continue;
        // Later lines of the product, a full replay, or a date on or before the stock closing mean
        // the line cannot be figured alone, so it is left to the replay.
        if (p.fullReplay || p.anyFrom || date <= closing) {
            p.replay = true;
            continue;
        }
        StockReplay::Line self;
        self.제품코드 = l.제품코드;
        self.작업일자 = date;
        self.전표번호 = number;
        self.일련번호 = l.일련번호;
        self.전표종류 = slip.kind;
        self.수량 = l.수량;
        self.거래단가 = l.거래단가;
        self.거래처코드 = slip.partner;
        // apply advances the product's running state, so several lines of one product in the slip
        // chain together: the second starts from the first's 현재고.
        StockReplay::apply(p.state, self);
        l.전재고 = self.전재고;
        l.현재고 = self.현재고;
        l.재고단가 = self.재고단가;
        l.이익금 = self.이익금;
    }
    // A full replay from a line that got figures at once would count them
    // again from their own values: figures of replayed products come only
    // from the replay.
    step(u"lines"_s, [&] {
        // Each INSERT carries 50 lines, or 1,500 binds; 120 lines go as 50, 50 and 20.
        constexpr int PerStatement = 50;
        for (int from = 0; from < lines.size(); from += PerStatement) {
            const int n = std::min<int>(PerStatement, int(lines.size()) - from);
            QStringList rows;
            QVariantList b;
            b.reserve(n * LineColumnCount);
            for (int k = 0; k < n; ++k) {
                const cls입출상품 &l = lines.at(from + k);
                b << l.작업일자 << l.전표번호 << l.일련번호 << nn(l.제품코드) << nn(l.제품명) << l.수량 << l.BOX수량 << l.단가.toDb()
                  << l.세액.toDb() << nn(l.제품분류) << nn(l.가격분류) << l.단가구분 << l.거래단가.toDb() << nn(l.비고) << l.Del_Chk
                  << l.UP_Date << l.UP_Count << nn(l.Chk_Memo) << l.거래금액.toDb() << nn(l.규격) << l.유효기간 << l.유효기간비고
                  << l.전표종류 << l.전재고 << l.현재고 << l.재고단가.toDb() << l.이익금.toDb() << l.매장코드 << l.재고단가여부
                  << l.사이즈번호;
                rows << placeholders(LineColumnCount);
            }
            Db::run(u"INSERT INTO 입출상품 ("_s + QString::fromUtf8(LineColumns) + u") VALUES "_s
                        + rows.join(u", "_s),
                    b);
        }
    });
    if (replay)
        step(u"replay"_s, [&] { replayMarked(products, order, key, closing); });
    step(u"stock"_s, [&] {
        // Without a replay only the prices the lines set are written.
        if (!replay) {
            QList<ProductSql::SlipFigures> rows;
            for (const QString &code : order) {
                const Product &p = products.value(code);
                if (!p.exists)
                    continue;
                if (!(p.set입고단가.isValid() || p.set매입거래처.isValid() || p.set도매단가.isValid() || p.set소매단가.isValid()
                      || p.set기본단가.isValid()))
                    continue;
                // Keep the stock figures as they are.
                ProductSql::SlipFigures f;
                f.code = p.code;
                f.재고수량 = p.재고수량;
                f.평균단가 = p.평균단가.toDb();
                f.최근매입처 = p.최근매입처;
                f.최근매입일 = p.최근매입일;
                f.최근매입수량 = p.최근매입수량;
                // When a product has several lines, the last of them gives the last purchase,
                // since each later line overwrites the one before.
                if (slip.kind == 0) {
                    // The last purchase is this slip's, as its lines say.
                    for (const cls입출상품 &l : lines)
                        if (l.제품코드 == code) {
                            f.최근매입처 = nn(slip.partner);
                            f.최근매입일 = date;
                            f.최근매입수량 = l.수량;
                        }
                }
                f.입고단가 = p.set입고단가;
                f.매입거래처 = p.set매입거래처;
                f.도매단가 = p.set도매단가;
                f.소매단가 = p.set소매단가;
                f.기본단가 = p.set기본단가;
                rows << f;
            }
            ProductSql::writeSlipFigures(rows);
            return;
        }
        // Products that were not replayed keep the state their at-once lines reached, so those
        // figures are written too.
        for (const QString &code : order)
            products[code].replay = true; // every product of the slip gets its figures
        writeProducts(products, order, key, false);
    });
}

// Marks the live lines of a slip cancelled and replays their products.
void cancelLinesOf(Steps &step, const QString &date, const QString &number, const QStringList &productsInOrder, int lineCount,
                   const QString &memo, bool progress, const QString &closing, bool otherStore)
{
    step(u"cancel lines"_s, [&] {
        // The progress messages run through every count before the single UPDATE marks the lines.
        if (progress)
            for (int i = 0; i < lineCount; ++i)
                sink().progress(u"총 "_s + QString::number(lineCount) + u" 건중 "_s + QString::number(i + 1)
                                    + u"건을 삭제중입니다"_s,
                                i + 1, lineCount);
        // Only this store's live lines are marked, and the memo gets the time stamp appended.
        Db::run(u"UPDATE 입출상품 SET Del_Chk = 1, Chk_Memo = ?, UP_Date = ? WHERE 작업일자 = ? AND 전표번호 = ? "
                               "AND 매장코드 = ? AND Del_Chk = 0"_s,
                {QString(memo + Clock::stamp()), Clock::stamp(), date, number, store()});
        if (progress)
            sink().progressDone();
    });
    // A cancel for another store, or for a slip with no lines, replays nothing.
    if (otherStore || productsInOrder.isEmpty())
        return;
    const QString key = date + number;
    QHash<QString, Product> products;
    step(u"cancel products"_s, [&] {
        products = readProducts(productsInOrder, key, closing);
        for (const QString &c : productsInOrder)
            products[c].replay = true;
    });
    step(u"cancel replay"_s, [&] { replayMarked(products, productsInOrder, key, closing); });
    // Passing cancelling as true lets figuresOf drop a last purchase that the cancel may have
    // taken away.
    step(u"cancel stock"_s, [&] { writeProducts(products, productsInOrder, key, true); });
}

// ---------------------------------------------------------------- numbering

// The day's next slip number: the highest plus one, not counting the
// slip's own provisional number.
QString nextNumber(const QString &date, const QString &own)
{
    // "-" stands for no number of its own (a null text would bind as NULL).
    const Db::Rows r = Db::select(u"SELECT MAX(전표번호) FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 <> ?"_s,
                                  {date, own.isEmpty() ? u"-"_s : own});
    // MAX is taken over the text numbers and its leading number is read: "000041" gives "000042",
    // and a day with no slips gives "000001". Numbers are zero-padded to six digits.
    const int last = !r.isEmpty() && !r.first().at(0).isNull() ? ValueUtility::leadingNumber(r.first().at(0).toString()) : 0;
    return u"%1"_s.arg(last + 1, 6, 10, QLatin1Char('0'));
}

// A number no other till uses, sorting after every real number of the day
// and before the points' manual entries (from 900001), so the stock and
// points figures worked out under it stay right under the final number.
QString provisionalNumber()
{
    // The random part is a 64-bit value written in base 36.
    return u"899999-"_s + QString::number(QRandomGenerator::global()->generate64(), 36);
}

// The header always moves, the lines only when the slip has some, the points when bookings were
// made, and the shop order when the slip carries one.
void renumber(const QString &date, const QString &from, const QString &to, bool lines, bool points, const QString &orderDate,
              const QString &orderNumber)
{
    Db::run(u"UPDATE 전표마스터 SET 전표번호 = ? WHERE 작업일자 = ? AND 전표번호 = ?"_s, {to, date, from});
    if (lines)
        Db::run(u"UPDATE 입출상품 SET 전표번호 = ? WHERE 작업일자 = ? AND 전표번호 = ?"_s, {to, date, from});
    if (points)
        cls사은점수이력::renumberSlip(date, from, to);
    if (!orderDate.isEmpty())
        Db::run(u"UPDATE 쇼핑몰전표 SET kv전표번호 = ? WHERE 주문일자 = ? AND 전표번호 = ?"_s, {to, orderDate, orderNumber});
}

// ---------------------------------------------------------------- bookings

struct Money6
{
    QString partner;
    int kind = 0;
    Money total, cash, card, discount, unpaid, paid;
};

QString partnerOf(const QString &code, int kind)
{
    const QString p = code.trimmed();
    // A blank partner books to the kind's default partner.
    return p.isEmpty() ? SlipKind::defaultPartner(kind) : p;
}

void book(Steps &step, const QString &date, const QString &number, const Money6 &m, bool cancel, qint64 points, int usage,
          const QString &remark)
{
    const QString partner = partnerOf(m.partner, m.kind);
    step(u"daily totals"_s, [&] {
        // Retryable and connection-lost errors pass through unchanged so the transaction retries.
        // Any other SQL error becomes a StepError whose message execute shows.
        try {
            cls거래처집계::bookSlip(date, partner, m.kind, cancel, m.total, m.unpaid, m.discount, m.paid, m.card, m.cash);
        } catch (const SqlError &e) {
            if (e.isRetryable() || e.isConnectionLost())
                throw;
            throw StepError{u"거래처집계 처리 오류\n\n"_s + e.text};
        }
    });
    // A cancel removes the slip's points by date and number; a save books them with the points and
    // usage given.
    step(u"points"_s, [&] {
        try {
            if (cancel)
                cls사은점수이력::unbookSlip(date, number);
            else
                cls사은점수이력::bookSlip(date, number, partner, m.kind, m.cash, m.card, points, usage, remark);
        } catch (const SqlError &e) {
            if (e.isRetryable() || e.isConnectionLost())
                throw;
            throw StepError{u"사은점수 처리 오류\n\n"_s + e.text};
        }
    });
    step(u"balance"_s, [&] {
        Money open = SlipKind::balanceEffect(m.kind, m.unpaid, m.paid);
        Money turnover = SlipKind::turnoverEffect(m.kind, m.total);
        // A cancel books the opposite amounts with no date. A sale with 미대금 3,000 and 거래금액 10,000
        // books 3,000 and 10,000; its cancel books -3,000 and -10,000.
        if (cancel) {
            open = -open;
            turnover = -turnover;
        }
        // Turnover is touched only for a nonzero total, and nothing is booked when both amounts
        // are zero.
        const bool touchTurnover = !m.total.isZero();
        if (open.isZero() && !touchTurnover)
            return;
        try {
            cls거래처마스터::bookSlip(partner, open, turnover, cancel ? QString() : date, touchTurnover);
        } catch (const SqlError &e) {
            if (e.isRetryable() || e.isConnectionLost())
                throw;
            // The message names turnover when the balance was left untouched.
            throw StepError{(open.isZero() ? u"거래처 거래금액 처리 오류"_s : u"거래처미결대금 처리 오류"_s)
                            + u"\n\n"_s + e.text};
        }
    });
}

// ---------------------------------------------------------------- one slip

struct StoredSlip
{
    Money6 money;
    QString chkMemo;
    QStringList products; // of the live lines, in line order, each once
    int lineCount = 0;
};

// The live slip with its live lines, one statement; throws when there is none.
StoredSlip readSlip(const QString &date, const QString &number)
{
    // The LEFT JOIN gives one row per live line in line order, or one row with a null code for a
    // slip without lines. The header values come from the first row.
    const Db::Rows rows = Db::select(
        u"SELECT h.거래처코드, h.전표종류, h.거래금액, h.현금, h.카드, h.할인, h.미대금, h.결제, h.Chk_Memo, i.제품코드 "
                       "FROM 전표마스터 h LEFT JOIN 입출상품 i ON i.작업일자 = h.작업일자 AND i.전표번호 = h.전표번호 AND i.매장코드 = ? "
                       "AND i.Del_Chk = 0 WHERE h.작업일자 = ? AND h.전표번호 = ? AND h.Del_Chk = 0 ORDER BY i.일련번호"_s,
        {store(), date, number});
    // No live header means there is nothing to cancel.
    if (rows.isEmpty())
        fail(NoSlip);
    StoredSlip s;
    const QVariantList &r = rows.first();
    s.money.partner = ValueUtility::text(r.at(0));
    s.money.kind = ValueUtility::toInt(r.at(1));
    s.money.total = Money::fromDb(r.at(2));
    s.money.cash = Money::fromDb(r.at(3));
    s.money.card = Money::fromDb(r.at(4));
    s.money.discount = Money::fromDb(r.at(5));
    s.money.unpaid = Money::fromDb(r.at(6));
    s.money.paid = Money::fromDb(r.at(7));
    s.chkMemo = ValueUtility::text(r.at(8));
    for (const QVariantList &row : rows) {
        if (row.at(9).isNull())
            continue;
        ++s.lineCount;
        const QString code = row.at(9).toString();
        if (!s.products.contains(code))
            s.products << code;
    }
    return s;
}

// Cancels a slip read before: header, lines, stock, bookings.
void cancelStored(Steps &step, const QString &date, const QString &number, const StoredSlip &s, const QString &closing, bool otherStore)
{
    step(u"cancel header"_s, [&] {
        // Claim the slip first: of two tills cancelling it at once only one goes on.
        const QSqlQuery claim = Db::run(u"UPDATE 전표마스터 SET Del_Chk = 1, Chk_Memo = ?, Up_Date = ?, "
                                                       "UP_Count = COALESCE(UP_Count, 0) + 1 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"_s,
                                        {QString(s.chkMemo + Clock::stamp()), Clock::stamp(), date, number});
        // Anything other than one changed row means the slip is already gone.
        if (claim.numRowsAffected() != 1)
            fail(NoSlip);
    });
    // Lines and stock follow the header. Bookings come last and are skipped for another store.
    cancelLinesOf(step, date, number, s.products, s.lineCount, u"전표 사용자 삭제"_s, false, closing, otherStore);
    if (otherStore)
        return;
    book(step, date, number, s.money, true, 0, 0, QString());
}

// ---------------------------------------------------------------- running

// Runs one posting: its own transaction with retries, or inside the
// caller's. committed tells, after a connection broke at COMMIT, whether the
// work got in anyway.
Outcome execute(const std::function<void(Steps &)> &work, const std::function<bool()> &committed = {})
{
    Outcome out;
    QString stepMessage;
    // Each attempt resets the count, the step names and the step message. A StepError becomes an
    // SqlError with no state, so the transaction fails and rolls back, while its message is kept
    // for the dialog.
    auto attempt = [&] {
        ++out.attempts;
        g_steps.clear();
        stepMessage.clear();
        Steps steps;
        try {
            work(steps);
        } catch (const StepError &e) {
            stepMessage = e.message;
            throw SqlError(e.message, QString(), QString());
        }
    };
    ClosingDateScope sameClosing;
    try {
        // Inside the caller's transaction there is a single attempt and no retry. Otherwise
        // Db::transact runs the attempts, given 40 and the committed check.
        if (Db::inTransaction()) {
            Transaction tx;
            attempt();
            tx.commit();
            out.ok = true;
        } else {
            out.ok = Db::transact(attempt, 40, Db::main(), committed);
        }
        if (!out.ok) {
            out.error = Db::lastError();
            out.sqlState = Db::lastErrorState();
        }
    } catch (const SqlError &e) {
        // The error is logged with its SQL and reported through the Outcome.
        out.ok = false;
        out.error = e.text;
        out.sqlState = e.sqlState;
        logError(u"SlipPosting"_s, e.text + u" | "_s + e.sql);
    } catch (const Refused &) {
        out.ok = false;
        out.refused = true;
        out.error = ClosedDate;
    }
    // Every other failure shows the failed step's own message, or else the SQL error under a
    // general heading.
    if (!out.ok && !out.refused) {
        inform(u"자료저장"_s,
               stepMessage.isEmpty() ? u"전표 저장 오류\n\n"_s + out.error : stepMessage, MsgIcon::Critical);
    }
    return out;
}
}

// The test hooks are globals that keep their values until they are set again.
void failAtStep(int n) { g_failAt = n; }
void onStep(std::function<void(int, const QString &)> hook) { g_hook = std::move(hook); }
QStringList lastSteps() { return g_steps; }

Outcome save(cls전표마스터 &header, QList<cls입출상품> &lines, const QString &replaceDateIn, const QString &replaceNumber,
             const std::function<void(const cls전표마스터 &)> &within)
{
    // The caller's header and lines are kept, so every attempt, and a failed posting, starts from
    // them.
    const cls전표마스터 given = header;
    const QList<cls입출상품> givenLines = lines;
    const QString replaceDate = WorkDate::strip(replaceDateIn);
    // Replacing needs both a date and a number.
    const bool replacing = !replaceDate.isEmpty() && !replaceNumber.trimmed().isEmpty();
    const bool otherStore = otherStoreLogin();
    // Where tills write at the same time, the slip is written under a number
    // of its own and takes the day's next number as its last step, so the
    // numbering lock is held only for the renumbering and the commit.
    const bool lateNumber = Dialect::concurrentWriters(Db::kind());
    auto work = [&](Steps &step) {
        header = given; // every attempt starts from the caller's values
        lines = givenLines;
        if (header.거래처코드.trimmed().isEmpty())
            header.거래처코드 = SlipKind::defaultPartner(header.전표종류);
        Closing closing;
        StoredSlip old;
        step(u"closing"_s, [&] {
            closing = readClosing();
            // The date is cut over first. When the result is not plainly open, NewSlipDate moves
            // it, and the final date must still pass the closing rules, as must the replaced
            // slip's date.
            QString date = cutOver(WorkDate::strip(header.작업일자));
            if (!plainlyOpen(closing, date))
                date = NewSlipDate(date);
            requireOpen(closing, date);
            if (replacing)
                requireOpen(closing, replaceDate);
            header.작업일자 = date;
        });
        if (replacing)
            step(u"read replaced slip"_s, [&] { old = readSlip(replaceDate, replaceNumber.trimmed()); });
        step(u"locks"_s, [&] {
            // The locks cover the old slip's products and partner as well as the new ones. A
            // posting for another store takes no partner locks.
            QStringList products = old.products;
            for (const cls입출상품 &l : lines)
                products << l.제품코드;
            QStringList partners{partnerOf(header.거래처코드, header.전표종류)};
            if (replacing)
                partners << partnerOf(old.money.partner, old.money.kind);
            lockAll(lateNumber ? QString() : header.작업일자, products, otherStore ? QStringList() : partners);
        });
        // The old slip is cancelled in the same transaction before the new one is written, so a
        // failure leaves the old slip in place.
        if (replacing)
            cancelStored(step, replaceDate, replaceNumber.trimmed(), old, closing.replay, otherStore);
        step(u"header"_s, [&] {
            // Without late numbering, the number is taken here under the numbering lock already
            // held.
            header.전표번호 = lateNumber ? provisionalNumber() : nextNumber(header.작업일자, QString());
            header.거래시간 = Clock::stamp();
            // An Up_Date that was given is kept.
            if (header.Up_Date.trimmed().isEmpty())
                header.Up_Date = Clock::stamp();
            header.Del_Chk = 0;
            header.매장코드 = store();
            header.피씨명 = pcName();
            // A sale with a returned item is found by a search for customer returns.
            for (const cls입출상품 &l : lines)
                if (l.수량 < 0)
                    header.ETC_CHK = SlipKind::opposite(header.전표종류);
            const cls전표마스터 &h = header;
            Db::run(u"INSERT INTO 전표마스터 ("_s + QString::fromUtf8(HeaderColumns) + u") VALUES "_s
                        + placeholders(33),
                    {h.작업일자, h.전표번호, t(h.거래처코드), h.거래금액.toDb(), h.전표종류, h.현금.toDb(), h.카드.toDb(), h.할인.toDb(),
                     h.송금.toDb(), h.미대금.toDb(), h.결제.toDb(), t(h.비고), h.매장코드, t(h.담당코드), h.거래시간, t(h.마감일자), h.전표CHK,
                     h.Del_Chk, h.Up_Date, h.UP_Count, t(h.Chk_Memo), h.ETC_CHK, h.단가구분, h.조정전표사유, t(h.창고작업일자),
                     t(h.창고전표번호), h.피씨명, h.받은돈.toDb(), h.거스름돈.toDb(), t(h.음성경로), t(h.영업사원코드), h.재고단가여부,
                     t(h.송신일자)});
        });
        if (!header.쇼핑몰주문일자.trimmed().isEmpty() && !header.쇼핑몰전표번호.trimmed().isEmpty())
            step(u"shop order"_s, [&] {
                const QString orderDate = WorkDate::strip(header.쇼핑몰주문일자);
                // The order row is updated, or inserted when no row matched.
                const QSqlQuery q = Db::run(u"UPDATE 쇼핑몰전표 SET kv전표번호 = ? WHERE 주문일자 = ? AND 전표번호 = ?"_s,
                                            {header.전표번호, orderDate, header.쇼핑몰전표번호});
                if (q.numRowsAffected() <= 0)
                    Db::run(u"INSERT INTO 쇼핑몰전표 (주문일자, 전표번호, kv전표번호) VALUES (?, ?, ?)"_s,
                            {orderDate, header.쇼핑몰전표번호, header.전표번호});
            });
        postLines(step, lines, header.작업일자, header.전표번호, 1, {nn(header.거래처코드), header.전표종류, header.재고단가여부},
                  closing.replay, otherStore);
        if (!otherStore) {
            const Money6 m{header.거래처코드, header.전표종류, header.거래금액, header.현금, header.카드, header.할인, header.미대금, header.결제};
            // The points are the given figure, or else what cls사은점수이력::Fun적립점수 gives for 현금 + 카드.
            const qint64 points = header.포인트점수.has_value() ? *header.포인트점수 : cls사은점수이력::Fun적립점수(header.현금 + header.카드);
            book(step, header.작업일자, header.전표번호, m, false, points, header.포인트사용구분, header.포인트비고);
        }
        if (lateNumber)
            step(u"number"_s, [&] {
                // The day's numbering is locked only from here to the commit.
                const QString provisional = header.전표번호;
                lockAll(header.작업일자, {}, {});
                const QString number = nextNumber(header.작업일자, provisional);
                // Every row written under the provisional number moves: the header, the lines when
                // there are any, the points when they were booked, and the shop order when both
                // its date and number were given.
                renumber(header.작업일자, provisional, number, !lines.isEmpty(), !otherStore,
                         header.쇼핑몰주문일자.trimmed().isEmpty() || header.쇼핑몰전표번호.trimmed().isEmpty()
                             ? QString()
                             : WorkDate::strip(header.쇼핑몰주문일자),
                         header.쇼핑몰전표번호);
                header.전표번호 = number;
                // The caller's lines get the final number too.
                for (cls입출상품 &l : lines)
                    l.전표번호 = number;
            });
        // within sees the header with its final number, inside the same transaction.
        if (within)
            step(u"with the slip"_s, [&] { within(header); });
    };
    // A connection that broke while COMMIT was under way: the slip is in
    // when its row with this PC and time stamp is.
    auto committed = [&] {
        // This attempt set 거래시간 and 피씨명, so a row that matches them is this posting's own.
        return !header.전표번호.isEmpty()
               && !Db::select(u"SELECT 1 FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ? AND 거래시간 = ? AND 피씨명 = ? "
                                             "AND Del_Chk = 0"_s,
                              {header.작업일자, header.전표번호, header.거래시간, header.피씨명})
                       .isEmpty();
    };
    Outcome out = execute(work, committed);
    out.otherStore = otherStore;
    // On failure the caller gets back the values it passed in.
    if (!out.ok) {
        header = given;
        lines = givenLines;
    }
    return out;
}

Outcome cancel(cls전표마스터 &header)
{
    const QString date = WorkDate::strip(header.작업일자);
    const QString number = header.전표번호.trimmed();
    const bool otherStore = otherStoreLogin();
    auto work = [&](Steps &step) {
        Closing closing;
        StoredSlip old;
        step(u"closing"_s, [&] {
            closing = readClosing();
            // The slip's own date must be open.
            requireOpen(closing, date);
        });
        step(u"read slip"_s, [&] { old = readSlip(date, number); });
        step(u"locks"_s, [&] {
            // No numbering lock is taken, since a cancel takes no number.
            lockAll(QString(), old.products, otherStore ? QStringList() : QStringList{partnerOf(old.money.partner, old.money.kind)});
        });
        cancelStored(step, date, number, old, closing.replay, otherStore);
    };
    // After a broken COMMIT, the cancel is in when no live header is left.
    auto committed = [&] {
        return Db::select(u"SELECT 1 FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"_s, {date, number})
            .isEmpty();
    };
    Outcome out = execute(work, committed);
    out.otherStore = otherStore;
    // On success the caller's header holds the stripped date.
    if (out.ok)
        header.작업일자 = date;
    return out;
}

Outcome addLines(QList<cls입출상품> &lines)
{
    const QList<cls입출상품> given = lines;
    const bool otherStore = otherStoreLogin();
    auto work = [&](Steps &step) {
        lines = given;
        // An empty list posts nothing.
        if (lines.isEmpty())
            return;
        // Every line is taken to belong to the first line's slip.
        const QString date = WorkDate::strip(lines.first().작업일자);
        const QString number = lines.first().전표번호;
        Closing closing;
        // Without a header, the kind and revaluation mark come from the first line and the partner
        // is blank.
        SlipInfo slip{QString(), lines.first().전표종류, lines.first().재고단가여부};
        int first = 1;
        step(u"closing"_s, [&] {
            closing = readClosing();
            requireOpen(closing, date);
        });
        step(u"read slip"_s, [&] {
            // The slip's kind, partner and revaluation mark come from its header.
            const Db::Rows h = Db::select(u"SELECT 거래처코드, 전표종류, 재고단가여부, (SELECT MAX(i.일련번호) FROM 입출상품 i "
                                                         "WHERE i.작업일자 = ? AND i.전표번호 = ?) FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?"_s,
                                          {date, number, date, number});
            if (!h.isEmpty()) {
                slip = {ValueUtility::text(h.first().at(0)), ValueUtility::toInt(h.first().at(1)), ValueUtility::toInt(h.first().at(2))};
                // Lines are numbered on from the highest existing one, whether it is live or
                // cancelled.
                first = ValueUtility::toInt(h.first().at(3)) + 1;
            } else {
                const Db::Rows m = Db::select(u"SELECT MAX(일련번호) FROM 입출상품 WHERE 작업일자 = ? AND 전표번호 = ?"_s, {date, number});
                first = (m.isEmpty() ? 0 : ValueUtility::toInt(m.first().at(0))) + 1;
            }
        });
        step(u"locks"_s, [&] {
            QStringList products;
            for (const cls입출상품 &l : lines)
                products << l.제품코드;
            // No partner locks are taken, because adding lines books nothing to partners.
            lockAll(QString(), products, {});
        });
        postLines(step, lines, date, number, first, slip, closing.replay, otherStore);
        bool negative = false;
        for (const cls입출상품 &l : lines)
            negative = negative || l.수량 < 0;
        if (negative)
            step(u"negative mark"_s, [&] {
                // As in a save, a negative quantity marks the header with the opposite kind.
                Db::run(u"UPDATE 전표마스터 SET ETC_CHK = ? WHERE 작업일자 = ? AND 전표번호 = ?"_s,
                        {SlipKind::opposite(slip.kind), date, number});
            });
    };
    Outcome out = execute(work);
    out.otherStore = otherStore;
    if (!out.ok)
        lines = given;
    return out;
}

Outcome cancelLines(const QString &dateIn, const QString &number, const QString &memo, bool progress)
{
    const QString date = WorkDate::strip(dateIn);
    const bool otherStore = otherStoreLogin();
    auto work = [&](Steps &step) {
        Closing closing;
        QStringList products;
        int count = 0;
        step(u"closing"_s, [&] {
            closing = readClosing();
            requireOpen(closing, date);
        });
        step(u"read lines"_s, [&] {
            // Reads this store's live lines in line order: each code is counted once in products,
            // and every line is counted in count.
            for (const QVariantList &r : Db::select(u"SELECT 제품코드 FROM 입출상품 WHERE 작업일자 = ? AND 전표번호 = ? "
                                                                   "AND 매장코드 = ? AND Del_Chk = 0 ORDER BY 일련번호"_s,
                                                    {date, number, store()})) {
                ++count;
                if (!products.contains(r.at(0).toString()))
                    products << r.at(0).toString();
            }
        });
        step(u"locks"_s, [&] { lockAll(QString(), products, {}); });
        // Only the lines and stock change; the header and the bookings stay as they were.
        cancelLinesOf(step, date, number, products, count, memo, progress, closing.replay, otherStore);
    };
    Outcome out = execute(work);
    out.otherStore = otherStore;
    return out;
}
}
