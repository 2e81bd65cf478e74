/*
 * Fills a database that has no slips with a year of generated shop data: categories, products,
 * partners, staff, settings and daily slips of every kind, all drawn from one QRandomGenerator
 * seeded with o.seed, so the same seed and scale give the same data. fill first builds partners,
 * products and slips in memory, tracking each partner's balance and points so collections,
 * payments and redemptions never exceed what is owed or earned. It then writes master data in one
 * transaction and slips in transactions of 5000 through Bulk multi-row inserts, and ends with the
 * stock, partner-amount and point recalculations over what was written.
 */
#include "slips/DemoShop.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/PasswordHash.h"
#include "core/PatchHist.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "slips/SlipSupport.h"
#include "slips/cls사은점수전표.h"
#include "slips/cls입출상품.h"
#include "slips/cls전표마스터.h"
#include <QDate>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// A product category; product names combine a brand, one of items and one of sizes.
struct Category
{
    const char *code;
    const char *name;
    QList<const char *> items;
    QList<const char *> sizes;
    int priceLow, priceHigh; // purchase price range in hundreds of won
};

// Built once; a category's position gives its number in product keys, barcodes and class rows.
const QList<Category> &categories()
{
    static const QList<Category> c = {
        {"01", "음료", {"생수", "콜라", "사이다", "오렌지주스", "보리차", "녹차", "이온음료", "커피음료", "탄산수", "식혜", "매실음료", "두유"},
         {"250ml", "340ml", "500ml", "1L", "1.5L", "2L", "6입", "24입"}, 5, 60},
        {"02", "과자", {"새우칩", "감자칩", "초코파이", "버터쿠키", "옥수수스낵", "양파링", "고구마칩", "꿀과자", "웨하스", "크래커", "젤리", "사탕"},
         {"60g", "90g", "120g", "200g", "300g", "12입", "대용량"}, 6, 50},
        {"03", "라면/면류", {"신라면", "짜장라면", "비빔면", "우동", "칼국수", "쌀국수", "냉면", "잔치국수", "컵라면", "짬뽕라면"},
         {"1입", "4입", "5입", "큰컵", "작은컵", "멀티팩"}, 6, 60},
        {"04", "유제품", {"흰우유", "딸기우유", "바나나우유", "요구르트", "치즈", "버터", "생크림", "플레인요거트", "두유요거트"},
         {"200ml", "500ml", "900ml", "1.8L", "4입", "10입"}, 6, 80},
        {"05", "냉동식품", {"만두", "피자", "치킨너겟", "떡갈비", "새우튀김", "볶음밥", "핫도그", "아이스크림", "돈까스"},
         {"300g", "500g", "1kg", "2입", "5입", "대용량"}, 20, 150},
        {"06", "생활용품", {"세탁세제", "섬유유연제", "주방세제", "화장지", "키친타올", "물티슈", "샴푸", "린스", "치약", "칫솔", "비누"},
         {"500ml", "1L", "2.5L", "12롤", "30롤", "3입", "리필"}, 10, 250},
        {"07", "주류", {"소주", "맥주", "막걸리", "청주", "와인", "하이볼", "매실주"}, {"360ml", "500ml", "640ml", "750ml", "1.6L", "6캔"}, 10, 300},
        {"08", "조미료", {"간장", "고추장", "된장", "참기름", "식용유", "설탕", "소금", "후추", "케첩", "마요네즈", "식초"},
         {"200g", "500g", "1kg", "500ml", "900ml", "1.8L"}, 10, 150},
        {"09", "문구", {"볼펜", "연필", "지우개", "노트", "형광펜", "테이프", "가위", "풀", "포스트잇"}, {"1입", "3입", "5입", "10입", "세트"}, 3, 80},
        {"10", "주방용품", {"랩", "위생장갑", "지퍼백", "알루미늄호일", "수세미", "고무장갑", "종이컵", "나무젓가락"},
         {"소", "중", "대", "50매", "100매", "30m"}, 5, 120},
    };
    return c;
}

// Word pools combined at random for product, maker, customer and firm names.
const QList<const char *> brands = {"해맑은", "참좋은", "바른", "한빛", "새아침", "푸른들", "다온", "우리집", "싱싱", "고운", "하늘",
                                    "바다", "산들", "맑은샘", "오늘", "늘봄", "한결", "든든", "알찬", "정성"};
const QList<const char *> surnames = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임", "한", "오", "서", "신", "권", "황"};
const QList<const char *> givenNames = {"민준", "서연", "지훈", "하은", "도윤", "서윤", "예준", "지우", "시우", "수아", "주원", "지유",
                                        "하준", "채원", "지호", "다은", "준서", "은서", "건우", "예은", "현우", "소율", "우진", "유나"};
const QList<const char *> firmWords = {"한빛", "대한", "서울", "동방", "새롬", "미래", "태평", "금강", "백두", "한라", "국제", "신성"};
const QList<const char *> firmKinds = {"유통", "상사", "식품", "물산", "산업", "무역"};

// Appends the EAN-13 check digit: the second, fourth and other even-numbered digits weigh 3, the
// rest 1, and the digit brings the sum to a multiple of ten. A weighted sum of 87 gives 3; a sum
// of 40 gives (10 − 0) % 10 = 0, not 10. Expects at least twelve digits.
QString ean13(const QString &twelve)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelve.at(i).digitValue()) * (i % 2 ? 3 : 1);
    return twelve + QString::number((10 - sum % 10) % 10);
}

// purchase starts as the list price and ends as the last generated purchase price.
struct Product
{
    QString code, name, barcode, size, category, priceClass, key, maker, supplier;
    qint64 purchase = 0, retail = 0; // whole won
    double opening = 0;
};

// kind is 0 for suppliers, 1 for wholesale buyers and 3 for customers; points are the member
// points earned minus those redeemed.
struct Partner
{
    QString code, name;
    int kind = 3;
    Money balance; // kept while generating, for collections and payments
    qint64 points = 0;
};

// product is an index into the products list, not a code.
struct Line
{
    int product;
    double qty;
    qint64 price; // whole won
};

// Kinds as generated below: 0 purchase, 1 sale, 2 customer return, 3 supplier return, 4 and 5
// stock adjustments, 6 collection, 7 supplier payment, 8 and 9 ledger adjustments. redeemed counts
// the points taken off a sale as discount.
struct Slip
{
    QString date, number, partner, time, staff, memo;
    int kind = 1;
    Money total, cash, card, discount, unpaid, paid;
    QList<Line> lines;
    qint64 redeemed = 0;
};


// Inserts rows in multi-row statements.
class Bulk
{
public:
    Bulk(const QString &table, const QStringList &cols) : m_table(table), m_cols(cols)
    {
        // Keeps the binds per statement near 600: 7 columns give 85 rows (595 binds), 30 columns
        // give 20 rows, and more than 600 columns still get one row.
        m_rowsPerStatement = std::max(1, 600 / int(cols.size()));
    }
    // Flushing on destruction writes the last partial batch when a Bulk leaves its scope, which is
    // why each Bulk lives inside the transaction's lambda or an inner block there.
    ~Bulk() { flush(); }
    void add(const QVariantList &row)
    {
        m_binds += row;
        if (++m_rows >= m_rowsPerStatement)
            flush();
    }
    void flush()
    {
        if (!m_rows)
            return;
        // One "(?, …, ?)" group per buffered row, in column order.
        QString one = u"("_s + QStringList(m_cols.size(), u"?"_s).join(u", "_s) + u")"_s;
        QStringList all(m_rows, one);
        Db::run(u"INSERT INTO "_s + m_table + u" ("_s + m_cols.join(u", "_s) + u") VALUES "_s
                    + all.join(u", "_s),
                m_binds);
        m_binds.clear();
        m_rows = 0;
    }

private:
    QString m_table;
    QStringList m_cols;
    QVariantList m_binds;
    int m_rows = 0;
    int m_rowsPerStatement = 1;
};

void say(const QString &text) { QTextStream(stderr) << text << Qt::endl; }

// Base 20000 at scale 0.01 gives 200; at 0.001 it gives 20 and is raised to the minimum.
int scaled(double base, double scale, int minimum) { return std::max(minimum, int(std::lround(base * scale))); }
}

namespace DemoShop {

// Counts line rows per product, not quantities.
QString busiestProduct()
{
    return Db::scalar(u"SELECT 제품코드 FROM 입출상품 WHERE Del_Chk = 0 GROUP BY 제품코드 ORDER BY COUNT(*) DESC LIMIT 1"_s)
        .toString();
}

bool fill(const DemoOptions &o, QString *error)
{
    // Any slip at all refuses the fill, so existing data is never mixed with demo data.
    if (Db::exists(u"SELECT 1 FROM 전표마스터 LIMIT 1"_s)) {
        if (error)
            *error = u"데모 자료는 전표가 없는 데이터베이스에만 만들 수 있습니다."_s;
        return false;
    }
    QRandomGenerator rnd(o.seed);
    // n of zero or less is treated as 1, so pick returns 0 instead of failing on an empty range.
    auto pick = [&](int n) { return int(rnd.bounded(std::max(1, n))); };
    const QString store = SlipSupport::store();
    const int nProducts = scaled(20000, o.scale, 60);
    const int nPartners = scaled(2000, o.scale, 30);
    const QDate first(o.year, 1, 1);
    const int days = first.daysInYear();
    // The day before 1 January, used for every opening and carry-over row.
    const QString openingDate = WorkDate::fromDate(first.addDays(-1));

    // ---- master data in memory -------------------------------------------
    const int nSuppliers = std::max(3, nPartners * 6 / 100);
    // Suppliers are 6% of partners (at least 3) and wholesale buyers 1.5% (at least 1): 2000
    // partners give 120 and 30; the minimum 30 gives 3 and 1.
    const int nWholesale = std::max(1, nPartners * 15 / 1000);
    QList<Partner> partners;
    QSet<QString> names;
    // nPartners − 2 partners are made; the first ones are suppliers, then wholesale buyers, then
    // customers.
    for (int i = 0; i < nPartners - 2; ++i) {
        Partner p;
        p.code = u"U%1"_s.arg(i + 1, 5, 10, QLatin1Char('0'));
        if (i < nSuppliers + nWholesale) {
            p.kind = i < nSuppliers ? 0 : 1;
            // Firm names are redrawn until unique, but the loop gives up once 5000 names are
            // known; customer names may repeat and are added to the set too.
            do {
                p.name = u"(주)"_s + QString::fromUtf8(firmWords[pick(int(firmWords.size()))])
                         + QString::fromUtf8(brands[pick(int(brands.size()))]) + QString::fromUtf8(firmKinds[pick(int(firmKinds.size()))]);
            } while (names.contains(p.name) && names.size() < 5000);
        } else {
            p.kind = 3;
            p.name = QString::fromUtf8(surnames[pick(int(surnames.size()))]) + QString::fromUtf8(givenNames[pick(int(givenNames.size()))]);
        }
        names.insert(p.name);
        partners << p;
    }
    // Partner indices grouped by kind, used for every later choice of a partner.
    QList<int> suppliers, wholesale, customers;
    for (int i = 0; i < partners.size(); ++i)
        (partners[i].kind == 0 ? suppliers : partners[i].kind == 1 ? wholesale : customers) << i;

    QList<Product> products;
    QSet<QString> productNames;
    for (int i = 0; i < nProducts; ++i) {
        // Products cycle through the categories, so product i is in category i % 10.
        const int c = i % int(categories().size());
        const Category &cat = categories().at(c);
        Product p;
        p.code = u"U%1"_s.arg(i + 1, 9, 10, QLatin1Char('0'));
        // After 20 tries the product number is appended, which makes the name unique and ends the
        // loop.
        for (int tries = 0;; ++tries) {
            p.size = QString::fromUtf8(cat.sizes[pick(int(cat.sizes.size()))]);
            p.name = QString::fromUtf8(brands[pick(int(brands.size()))]) + QString::fromUtf8(cat.items[pick(int(cat.items.size()))])
                     + QLatin1Char(' ') + p.size;
            if (tries > 20)
                p.name += u" %1호"_s.arg(i + 1);
            if (!productNames.contains(p.name))
                break;
        }
        productNames.insert(p.name);
        // "880", the category number 1200 + c in four digits and the product number in five;
        // right(12) keeps the last twelve digits. Product 1 of category 0 gives 880120000001,
        // weighted sum 40, barcode 8801200000010.
        p.barcode = ean13(u"880%1%2"_s.arg(1200 + c, 4, 10, QLatin1Char('0')).arg(i + 1, 5, 10, QLatin1Char('0')).right(12));
        p.category = QString::fromUtf8(cat.code);
        // Price class 01 to 03, matching the three 상품구분코드 rows written later.
        p.priceClass = u"0%1"_s.arg(1 + pick(3));
        // 001, the category 001–010, one of its three middle classes (c·3+1 to c·3+3, as written
        // to 코드중분류) and a small class 01–03, so every key names existing class rows.
        p.key = u"001%1%2%3"_s.arg(c + 1, 3, 10, QLatin1Char('0')).arg(c * 3 + 1 + pick(3), 3, 10, QLatin1Char('0')).arg(1 + pick(3), 2, 10, QLatin1Char('0'));
        // For 음료 (5 to 60) this gives 500 to 6,000 won in steps of 100.
        p.purchase = qint64(cat.priceLow + pick(cat.priceHigh - cat.priceLow + 1)) * 100;
        // Retail is 25% to 60% above purchase, rounded to 100 won: 1,000 × 1.4 gives 1,400.
        p.retail = qint64(std::llround(double(p.purchase) * (1.25 + 0.35 * rnd.generateDouble()) / 100.0)) * 100;
        p.maker = QString::fromUtf8(brands[pick(int(brands.size()))]) + u"식품"_s;
        // Every product of one category gets the same supplier.
        p.supplier = partners.at(suppliers.at(c % suppliers.size())).code;
        // The first ten products open with 200 units, the rest with 0 to 29.
        p.opening = i < 10 ? 200 : pick(30);
        products << p;
    }
    // Products 0 to hot−1 are the best sellers and the next regular ones the usual stock: 20000
    // products give 10 and 990, 60 give 1 and 6. pickProduct draws hot 20%, regular 50% and any
    // product 30% of the time.
    const int hot = std::min(10, std::max(1, nProducts / 50));
    const int regular = std::min(990, nProducts / 10);
    auto pickProduct = [&]() {
        const int r = pick(100);
        if (r < 20)
            return pick(hot);
        if (r < 70)
            return hot + pick(regular);
        return pick(nProducts);
    };

    // ---- a year of slips in memory -----------------------------------------
    const int salesPerDay = scaled(270, o.scale, 3);
    // Staff codes shared by the slips and the 직원관리 rows written later.
    const QStringList staff{u"0000000002"_s, u"0000000003"_s, u"0000000004"_s};
    QList<Slip> slips;
    slips.reserve(days * (salesPerDay + 30));
    // Latest purchase price per product, updated by each purchase and copied back after the year.
    QList<qint64> lastPurchase(nProducts);
    for (int i = 0; i < nProducts; ++i)
        lastPurchase[i] = products[i].purchase;
    QList<QPair<int, int>> pointUses; // slip index, points
    for (int day = 0; day < days; ++day) {
        const QString date = WorkDate::fromDate(first.addDays(day));
        QList<Slip> today;
        // Builds the lines and total of a goods slip; payment fields are set by the caller.
        auto goodsSlip = [&](int kind, const QString &partner, int lines, bool retailPrice) {
            Slip s;
            s.kind = kind;
            s.partner = partner;
            QSet<int> seen;
            for (int i = 0; i < lines; ++i) {
                int p = pickProduct();
                // A product repeated on a purchase is redrawn once from all products, so
                // duplicates become rare but not impossible.
                if (kind == 0 && seen.contains(p))
                    p = pick(nProducts);
                seen.insert(p);
                // Purchases take 6 to 48 in sixes; other slips take 1 seven times in ten, else 2
                // to 4.
                double qty = kind == 0 ? 6.0 * (1 + pick(8)) : (pick(10) < 7 ? 1.0 : double(2 + pick(3)));
                // Non-retail prices vary ±5% around the list purchase price, rounded to 10 won:
                // 1,000 × 0.97 gives 970.
                qint64 price = retailPrice ? products[p].retail
                                           : qint64(std::llround(double(products[p].purchase) * (0.95 + 0.1 * rnd.generateDouble()) / 10.0)) * 10;
                if (kind == 1 && pick(200) == 0)
                    qty = -1; // an item brought back on a sale
                s.lines << Line{p, qty, price};
                s.total += Money::won(price) * qty;
            }
            // The same product on two lines now and then.
            if (kind == 1 && lines > 1 && pick(25) == 0) {
                s.lines << s.lines.first();
                s.total += Money::won(s.lines.first().price) * s.lines.first().qty;
            }
            return s;
        };
        // Sales: walk-ins, members and wholesale buyers.
        for (int i = 0; i < salesPerDay; ++i) {
            const int who = pick(100);
            // One to four lines, plus up to three more on a quarter of sales, so 1 to 7.
            const int lines = 1 + pick(4) + (pick(4) == 0 ? pick(4) : 0);
            Slip s;
            // Seven in ten sales, or all when there are no customers, go to the walk-in partner
            // and are paid fully, 45% in cash and the rest by card.
            if (who < 70 || customers.isEmpty()) {
                s = goodsSlip(1, u"X00001"_s, lines, true);
                (pick(100) < 45 ? s.cash : s.card) = s.total;
            } else if (who < 95) {
                const int c = customers.at(pick(int(customers.size())));
                s = goodsSlip(1, partners[c].code, lines, true);
                Partner &pc = partners[c];
                // Redemption needs 3000 points, a total above 2,000 won and a one-in-ten chance.
                if (pc.points >= 3000 && pick(10) == 0 && s.total > Money::won(2000)) {
                    // At most half the total, rounded down to 100: 5,000 points on a 7,350 won
                    // sale redeem min(5000, 3675) = 3675, rounded to 3,600.
                    s.redeemed = std::min<qint64>(pc.points, s.total.wholeWon() / 2) / 100 * 100;
                    s.discount = Money::won(s.redeemed);
                    pc.points -= s.redeemed;
                }
                const Money rest = s.total - s.discount;
                // One sale in twenty pays half in cash, rounded down to 100 won, and leaves the
                // rest on account.
                if (pick(20) == 0) {
                    s.cash = Money::won(rest.wholeWon() / 2 / 100 * 100);
                    s.unpaid = rest - s.cash;
                } else {
                    (pick(100) < 40 ? s.cash : s.card) = rest;
                }
                // One point per 100 won paid in cash or card; the on-account part earns none.
                pc.points += (s.cash + s.card).wholeWon() / 100;
                pc.balance += s.unpaid;
            } else {
                const int w = wholesale.at(pick(int(wholesale.size())));
                // Wholesale slips carry four more lines, repriced to 90% of retail rounded to 10
                // won, and go fully on account.
                s = goodsSlip(1, partners[w].code, lines + 4, false);
                // The repeated line of a sale, if any, is repriced too, so the total below covers
                // every line.
                for (Line &l : s.lines)
                    l.price = qint64(std::llround(double(products[l.product].retail) * 0.9 / 10.0)) * 10;
                s.total = Money();
                for (const Line &l : s.lines)
                    s.total += Money::won(l.price) * l.qty;
                s.unpaid = s.total;
                partners[w].balance += s.unpaid;
            }
            s.memo = u"터치판매 New"_s;
            today << s;
        }
        // Customer returns.
        for (int i = 0, n = scaled(4, o.scale, pick(2)); i < n; ++i) {
            // A third of returns belong to a member; each return has one line and is paid back in
            // cash.
            const bool member = pick(3) == 0 && !customers.isEmpty();
            const QString partner = member ? partners[customers.at(pick(int(customers.size())))].code : u"X00001"_s;
            Slip s = goodsSlip(2, partner, 1, true);
            s.cash = s.total;
            s.memo = u"고출전표 New"_s;
            today << s;
        }
        // Purchases on account, and now and then a return to the supplier.
        for (int i = 0, n = scaled(10, o.scale, 1); i < n; ++i) {
            // Purchases have 6 to 14 lines; one in five is paid in cash, the rest go on account.
            const int sp = suppliers.at(pick(int(suppliers.size())));
            Slip s = goodsSlip(0, partners[sp].code, 6 + pick(9), false);
            if (pick(5) == 0)
                s.cash = s.total;
            else
                s.unpaid = s.total;
            partners[sp].balance += s.unpaid;
            for (const Line &l : s.lines)
                lastPurchase[l.product] = l.price;
            s.memo = u"입고전표 New"_s;
            today << s;
        }
        // On about a third of days a supplier return lowers that supplier's balance.
        if (pick(3) == 0) {
            const int sp = suppliers.at(pick(int(suppliers.size())));
            Slip s = goodsSlip(3, partners[sp].code, 1 + pick(2), false);
            s.unpaid = s.total;
            partners[sp].balance -= s.unpaid;
            s.memo = u"입고전표 New"_s;
            today << s;
        }
        // Stock adjustments once a week.
        if (day % 7 == 3) {
            Slip s = goodsSlip(pick(2) ? 4 : 5, QString(), 1 + pick(5), false);
            // Adjustments carry no amount in the header.
            s.total = Money();
            s.memo = u"조정전표 New"_s;
            today << s;
        }
        // Collections from buyers on account, payments to suppliers.
        for (int i = 0, n = scaled(8, o.scale, 1); i < n; ++i) {
            // A third of collections come from customers, the rest from wholesale buyers.
            const QList<int> &pool = pick(3) == 0 ? customers : wholesale;
            if (pool.isEmpty())
                continue;
            Partner &p = partners[pool.at(pick(int(pool.size())))];
            // Partners owing nothing are skipped, so no payment exceeds a balance.
            if (p.balance <= Money())
                continue;
            Slip s;
            s.kind = 6;
            s.partner = p.code;
            // Either the whole balance or half of it rounded down to 1,000 won.
            const Money amount = pick(2) ? p.balance : Money::won(p.balance.wholeWon() / 2 / 1000 * 1000);
            (pick(2) ? s.cash : s.card) = amount;
            s.paid = amount;
            p.balance -= amount;
            s.memo = u"결제전표 New"_s;
            today << s;
        }
        for (int i = 0, n = scaled(3, o.scale, 1); i < n; ++i) {
            // Supplier payments settle the whole balance in cash.
            Partner &p = partners[suppliers.at(pick(int(suppliers.size())))];
            if (p.balance <= Money())
                continue;
            Slip s;
            s.kind = 7;
            s.partner = p.code;
            s.cash = p.balance;
            s.paid = p.balance;
            p.balance = Money();
            s.memo = u"결제전표 New"_s;
            today << s;
        }
        // Ledger adjustments once a week.
        if (day % 7 == 5) {
            Slip s;
            // Kind 8 adjusts a supplier ledger, kind 9 a customer's (or a wholesale buyer's when
            // there are no customers).
            s.kind = pick(2) ? 8 : 9;
            const QList<int> &pool = s.kind == 8 ? suppliers : (customers.isEmpty() ? wholesale : customers);
            Partner &p = partners[pool.at(pick(int(pool.size())))];
            s.partner = p.code;
            // ±1,000 to ±50,000 won in steps of 1,000.
            s.unpaid = Money::won((pick(2) ? 1 : -1) * 1000 * (1 + pick(50)));
            s.total = s.unpaid;
            p.balance += s.unpaid;
            s.memo = u"결제전표 New"_s;
            today << s;
        }
        // Numbers and times through the opening hours, in random order of kinds.
        std::shuffle(today.begin(), today.end(), rnd);
        // After the shuffle, slip numbers run 000001 upward and times spread evenly over twelve
        // hours from 9:00: with 300 slips they are 144 seconds apart and the last falls at
        // 20:57:36.
        const QDateTime open(first.addDays(day), QTime(9, 0));
        for (int i = 0; i < today.size(); ++i) {
            Slip &s = today[i];
            s.date = date;
            s.number = u"%1"_s.arg(i + 1, 6, 10, QLatin1Char('0'));
            s.time = open.addSecs(qint64(i) * 12 * 3600 / std::max<qint64>(1, today.size())).toString(u"yyyy-MM-dd HH:mm:ss"_s);
            s.staff = staff.at(pick(3));
            if (s.redeemed)
                pointUses << qMakePair(int(slips.size()), int(s.redeemed));
            slips << s;
        }
        // Progress per day.
        sink().progress(u"전표 생성 (일)"_s, day + 1, days);
    }
    // The stored purchase price becomes the last one paid during the year.
    for (int i = 0; i < nProducts; ++i)
        products[i].purchase = lastPurchase[i];

    // ---- write --------------------------------------------------------------
    say(u"기초 자료 저장"_s);
    const QString now = Clock::stamp();
    // Master data is written in one transaction, so a failure leaves none of it.
    bool ok = Db::transact([&] {
        StoreSettings &ss = settings().store;
        QSqlQuery upd = Db::run(u"UPDATE 환경설정 SET OfficeName = ?, sc포인트사용여부 = 1, sc포인트적용금액 = '100', sc적용포인트 = '1', "
                                               "sc1점환산금액 = '1', sc체크사은점수 = '5000', 포인트_반올림 = 0 WHERE 매장코드 = ?"_s,
                                {u"타르빅스 마트"_s, store});
        // Inserts the settings row only when the update found none for this store.
        if (upd.numRowsAffected() <= 0)
            Db::run(u"INSERT INTO 환경설정 (OfficeName, 매장코드, sc포인트사용여부, sc포인트적용금액, sc적용포인트, sc1점환산금액, "
                                   "sc체크사은점수, 포인트_반올림) VALUES (?, ?, 1, '100', '1', '1', '5000', 0)"_s,
                    {u"타르빅스 마트"_s, store});
        // The in-memory store settings take most of the same values, so code later in this run
        // sees the same point rules.
        ss.set(u"sc포인트사용여부"_s, 1);
        ss.set(u"sc포인트적용금액"_s, u"100"_s);
        ss.set(u"sc적용포인트"_s, u"1"_s);
        ss.set(u"sc1점환산금액"_s, u"1"_s);
        ss.set(u"포인트_반올림"_s, 0);

        const QStringList staffNames{u"김민준"_s, u"이서연"_s, u"박지훈"_s};
        // Staff rows are added only when missing, so rerunning leaves existing staff alone.
        for (int i = 0; i < staff.size(); ++i)
            if (!Db::exists(u"SELECT 1 FROM 직원관리 WHERE 담당코드 = ?"_s, {staff[i]}))
                Db::run(u"INSERT INTO 직원관리 (담당코드, 담당자명, Uid, Upsw, 로그인권한, 매장코드, Up_Date) VALUES (?, ?, ?, ?, 0, ?, ?)"_s,
                        {staff[i], staffNames[i], u"staff%1"_s.arg(i + 2), PasswordHash::hash(u"1"_s), store, now});
        // The two placeholder partners: X00000 gets kind 0 and X00001 kind 1, chosen by the code's
        // last character.
        for (const char *code : {"X00000", "X00001"})
            if (!Db::exists(u"SELECT 1 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {QString::fromLatin1(code)}))
                Db::run(u"INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, Del_Chk, 미금액, 거래금액, 현재포인트) VALUES (?, ?, ?, 0, 0, 0, 0)"_s,
                        {QString::fromLatin1(code), code[5] == '0' ? u"매입미등록거래처"_s : u"매출미등록거래처"_s,
                         code[5] == '0' ? 0 : 1});

        {
            // These Bulks flush when the inner block ends, still inside the transaction.
            Bulk cls(u"상품분류코드"_s, {u"분류코드"_s, u"분류명칭"_s, u"비고"_s, u"Del_Chk"_s,
                                                 u"작업일자"_s, u"관리자_memo"_s, u"변경시간"_s});
            Bulk big(u"코드대분류"_s, {u"분류키"_s, u"분류명"_s, u"사용구분"_s, u"비고"_s,
                                               u"순서"_s, u"Del_Chk"_s, u"바코드"_s, u"수용코드"_s, u"UP_DATE"_s});
            Bulk mid(u"코드중분류"_s, {u"분류키"_s, u"분류명"_s, u"사용구분"_s, u"비고"_s,
                                               u"순서"_s, u"Del_Chk"_s, u"바코드"_s, u"수용코드"_s, u"UP_DATE"_s});
            for (int c = 0; c < categories().size(); ++c) {
                const Category &cat = categories().at(c);
                cls.add({QString::fromUtf8(cat.code), QString::fromUtf8(cat.name), u""_s, 0, openingDate, u""_s, now});
                big.add({u"%1"_s.arg(c + 1, 3, 10, QLatin1Char('0')), QString::fromUtf8(cat.name), 1, u""_s, c + 1, 0,
                         u""_s, u""_s, now});
                const QStringList midNames{u"일반"_s, u"행사"_s, u"대용량"_s};
                // Three middle classes per category, numbered c·3+1 to c·3+3 to match the product
                // keys.
                for (int m = 0; m < 3; ++m)
                    mid.add({u"%1"_s.arg(c * 3 + m + 1, 3, 10, QLatin1Char('0')), QString(QString::fromUtf8(cat.name) + QLatin1Char(' ') + midNames[m]),
                             1, u""_s, c * 3 + m + 1, 0, u""_s, u""_s, now});
            }
        }
        Db::run(u"INSERT INTO 코드마스터 (분류키, 분류명, 사용구분, 비고, 순서, Del_Chk, 바코드, 수용코드, UP_DATE) "
                               "VALUES ('001', '일반상품', 1, '', 1, 0, '', '', ?)"_s,
                {now});
        // Small classes 01 to 03 match the last two digits of every product key.
        for (int s = 1; s <= 3; ++s)
            Db::run(u"INSERT INTO 코드소분류 (분류키, 분류명, 사용구분, 비고, 순서, Del_Chk, 바코드, 수용코드, UP_DATE) "
                                   "VALUES (?, ?, 1, '', ?, 0, '', '', ?)"_s,
                    {u"0%1"_s.arg(s), QStringList{u"낱개"_s, u"묶음"_s, u"박스"_s}[s - 1], s, now});
        const QStringList priceClasses{u"일반가"_s, u"할인가"_s, u"행사가"_s};
        for (int i = 0; i < 3; ++i)
            Db::run(u"INSERT INTO 상품구분코드 (구분코드, 구분명칭, 비고, Del_Chk, 작업일자, 관리자_memo, 변경시간) VALUES (?, ?, '', 0, ?, '', ?)"_s,
                    {u"0%1"_s.arg(i + 1), priceClasses[i], openingDate, now});
        // Customer classes 01 to 03 match the 거래처분류 drawn for customers.
        const QStringList customerClasses{u"일반"_s, u"우수"_s, u"VIP"_s};
        for (int i = 0; i < 3; ++i)
            Db::run(u"INSERT INTO 고객분류코드 (분류코드, 분류명칭, 비고, Del_chk, 작업일자, 관리자_memo, 변경시간) VALUES (?, ?, '', 0, ?, '', ?)"_s,
                    {u"0%1"_s.arg(i + 1), customerClasses[i], openingDate, now});

        {
            Bulk pr(u"사용상품"_s,
                    {u"제품코드"_s, u"구분키"_s, u"제품명"_s, u"사용자코드"_s, u"제품분류"_s,
                     u"가격분류"_s, u"포장수량"_s, u"규격"_s, u"입고단가"_s, u"도매단가"_s,
                     u"소매단가"_s, u"적정재고"_s, u"안전재고"_s, u"재고수량"_s, u"바코드"_s,
                     u"바코드구분"_s, u"제조사"_s, u"최근매입처"_s, u"Chk_Memo"_s, u"Del_Chk"_s,
                     u"UP_Count"_s, u"기본단가"_s, u"매입거래처"_s, u"평균단가"_s, u"최근매입일"_s,
                     u"최근매입수량"_s, u"Up_Date"_s});
            Bulk co(u"제품정보"_s, {u"제품코드"_s, u"이월수량"_s, u"매입단가"_s, u"재고단가"_s,
                                             u"최근매입일"_s, u"최근매입처"_s, u"최근매입수량"_s, u"이월일자"_s,
                                             u"창고이월"_s});
            int done = 0;
            for (const Product &p : products) {
                sink().progress(u"상품"_s, ++done, nProducts);
                // 도매단가 is 90% of retail and 재고수량 starts at 0 for the recalculation to fill.
                pr.add({p.code, p.key, p.name, p.barcode, p.category, p.priceClass, 1.0, p.size, Money::won(p.purchase).toDb(),
                        Money::won(p.retail * 9 / 10).toDb(), Money::won(p.retail).toDb(), 10.0, 3.0, 0.0, p.barcode, 0, p.maker,
                        u""_s, u"데모 상품"_s, 0, 0, Money::won(p.retail).toDb(), p.supplier, Money().toDb(),
                        u""_s, 0.0, now});
                // Opening quantity and cost as of the opening date.
                co.add({p.code, p.opening, Money::won(p.purchase).toDb(), Money::won(p.purchase).toDb(), openingDate, p.supplier, p.opening,
                        openingDate, 0.0});
            }
        }
        {
            Bulk pm(u"거래처마스터"_s,
                    {u"거래처코드"_s, u"거래처명"_s, u"지역번호"_s, u"전화번호"_s, u"주소"_s,
                     u"거래구분"_s, u"거래처분류"_s, u"미금액"_s, u"거래금액"_s, u"최초등록일"_s,
                     u"최근방문일"_s, u"카드번호"_s, u"Chk_Memo"_s, u"Del_Chk"_s, u"현재포인트"_s,
                     u"특이사항"_s, u"할인율"_s, u"Up_Date"_s, u"UP_Count"_s});
            Bulk carry(u"거래처이월"_s, {u"거래처코드"_s, u"거래처명"_s, u"이월일자"_s, u"이월미수"_s});
            const QStringList towns{u"서울시 마포구"_s, u"서울시 강남구"_s, u"부산시 해운대구"_s, u"대구시 수성구"_s,
                                    u"인천시 남동구"_s, u"광주시 북구"_s, u"대전시 유성구"_s, u"수원시 영통구"_s};
            int card = 0;
            int done = 0;
            for (Partner &p : partners) {
                sink().progress(u"거래처"_s, ++done, int(partners.size()));
                const QString phone = u"010-%1-%2"_s.arg(1000 + pick(9000)).arg(1000 + pick(9000));
                // Only customers get card numbers, thirteen digits in sequence.
                const QString cardNo = p.kind == 3 ? u"%1"_s.arg(++card, 13, 10, QLatin1Char('0')) : u""_s;
                pm.add({p.code, p.name, u"02"_s, phone, QString(towns[pick(int(towns.size()))] + u" %1번길 %2"_s.arg(1 + pick(90)).arg(1 + pick(40))),
                        p.kind, p.kind == 3 ? u"0%1"_s.arg(1 + pick(3)) : u"01"_s, Money().toDb(), Money().toDb(),
                        openingDate, u""_s, cardNo, now, 0, 0.0, u""_s, 0.0, now, 0});
                // Half of suppliers and wholesale buyers get an opening balance of 10,000 to
                // 1,000,000 won; it is not added to p.balance, so the generated collections and
                // payments never see it.
                if (p.kind != 3 && pick(2) == 0)
                    carry.add({p.code, p.name, openingDate, Money::won(10000 * (1 + pick(100))).toDb()});
            }
        }
    });
    if (!ok) {
        if (error)
            *error = Db::lastError();
        return false;
    }

    say(u"전표 %1건 저장"_s.arg(slips.size()));
    const QStringList headerCols{u"작업일자"_s, u"전표번호"_s, u"거래처코드"_s, u"거래금액"_s,
                                 u"전표종류"_s, u"현금"_s, u"카드"_s, u"할인"_s, u"송금"_s,
                                 u"미대금"_s, u"결제"_s, u"비고"_s, u"매장코드"_s, u"담당코드"_s,
                                 u"거래시간"_s, u"마감일자"_s, u"전표CHK"_s, u"Del_Chk"_s, u"Up_Date"_s,
                                 u"UP_Count"_s, u"Chk_Memo"_s, u"ETC_CHK"_s, u"단가구분"_s,
                                 u"조정전표사유"_s, u"피씨명"_s, u"받은돈"_s, u"거스름돈"_s,
                                 u"재고단가여부"_s};
    const QStringList lineCols{u"작업일자"_s, u"전표번호"_s, u"일련번호"_s, u"제품코드"_s,
                               u"제품명"_s, u"수량"_s, u"BOX수량"_s, u"단가"_s, u"세액"_s,
                               u"제품분류"_s, u"가격분류"_s, u"단가구분"_s, u"거래단가"_s, u"비고"_s,
                               u"Del_Chk"_s, u"UP_Date"_s, u"UP_Count"_s, u"Chk_Memo"_s,
                               u"거래금액"_s, u"규격"_s, u"유효기간"_s, u"유효기간비고"_s,
                               u"전표종류"_s, u"전재고"_s, u"현재고"_s, u"재고단가"_s,
                               u"이익금"_s, u"매장코드"_s, u"재고단가여부"_s, u"사이즈번호"_s};
    // Each batch of 5000 slips is its own transaction; a failing batch stops the loop while
    // earlier batches stay committed.
    constexpr int Batch = 5000;
    for (int from = 0; from < slips.size() && ok; from += Batch) {
        ok = Db::transact([&] {
            Bulk hb(u"전표마스터"_s, headerCols);
            Bulk lb(u"입출상품"_s, lineCols);
            Bulk pb(u"사은점수이력"_s, {u"작업일자"_s, u"작업번호"_s, u"등록일자"_s, u"거래처코드"_s,
                                                u"사용구분"_s, u"사용점수"_s, u"현재점수"_s, u"비고"_s,
                                                u"환산단가"_s, u"Del_Chk"_s, u"매장코드"_s});
            for (int i = from; i < std::min<int>(int(slips.size()), from + Batch); ++i) {
                const Slip &s = slips[i];
                QString partner = s.partner;
                // Only adjustments have no partner: kind 4 goes to X00000, kind 5 to X00001.
                if (partner.isEmpty())
                    partner = s.kind == 4 ? u"X00000"_s : u"X00001"_s;
                // ETC_CHK 2 marks a sale holding a returned item (a negative line).
                int etc = 0;
                for (const Line &l : s.lines)
                    if (l.qty < 0)
                        etc = s.kind == 1 ? 2 : etc;
                // Values follow headerCols: sales get 단가구분 2, adjustments get 조정전표사유 1, Up_Date
                // takes the slip time, 받은돈 equals the cash amount, and two slips in three are on
                // POS1.
                hb.add({s.date, s.number, partner, s.total.toDb(), s.kind, s.cash.toDb(), s.card.toDb(), s.discount.toDb(), Money().toDb(),
                        s.unpaid.toDb(), s.paid.toDb(), u""_s, store, s.staff, s.time, u""_s, 0, 0, s.time, 0, s.memo,
                        etc, s.kind == 1 ? 2 : 0, s.kind >= 4 && s.kind <= 5 ? 1 : 0, i % 3 ? u"POS1"_s : u"POS2"_s,
                        (s.cash).toDb(), Money().toDb(), 0});
                for (int n = 0; n < s.lines.size(); ++n) {
                    const Line &l = s.lines[n];
                    const Product &p = products[l.product];
                    const Money amount = Money::won(l.price) * l.qty;
                    // 세액 is the amount over 11, the tax share of a tax-inclusive price (11,000 won
                    // gives 1,000); 전재고, 현재고 and 재고단가 are zero for the recalculation.
                    lb.add({s.date, s.number, n + 1, p.code, p.name, l.qty, 0.0, Money::won(l.price).toDb(), (amount / 11.0).rounded().toDb(),
                            p.category, p.priceClass, s.kind == 1 ? 2 : 0, Money::won(l.price).toDb(), u""_s, 0, s.time, 0, s.memo,
                            amount.toDb(), p.size, u" "_s, u" "_s, s.kind, 0.0, 0.0, Money().toDb(), Money().toDb(), store, 0, 0});
                }
                // A redemption is logged as negative points with the discounted won as 환산단가.
                if (s.redeemed)
                    pb.add({s.date, s.number, s.date, partner, 1, double(-s.redeemed), 0.0, u"점수환전"_s, Money::won(s.redeemed).toDb(), 0, store});
            }
        });
        sink().progress(u"전표 저장"_s, std::min<int>(int(slips.size()), from + Batch), int(slips.size()));
    }
    if (!ok) {
        if (error)
            *error = Db::lastError();
        return false;
    }
    // A few points granted by hand.
    ok = Db::transact([&] {
        // Up to 20 customers get 500 points each on a random day, numbered 900001 upward.
        for (int i = 0; i < std::min<int>(20, int(customers.size())); ++i) {
            const QString date = WorkDate::fromDate(first.addDays(pick(days)));
            Db::run(u"INSERT INTO 사은점수이력 (작업일자, 작업번호, 등록일자, 거래처코드, 사용구분, 사용점수, 현재점수, 비고, 환산단가, Del_Chk, 매장코드) "
                                   "VALUES (?, ?, ?, ?, 0, 500, 0, '임의등록', 500, 0, ?)"_s,
                    {date, u"9%1"_s.arg(i + 1, 5, 10, QLatin1Char('0')), date, partners[customers.at(i)].code, store});
        }
    });
    if (!ok) {
        if (error)
            *error = Db::lastError();
        return false;
    }

    say(u"재고 재계산"_s);
    sink().progress(u"재고 재계산"_s);
    // Replays all stock from the written slips.
    if (!cls입출상품::Action재고재계산Safe(QString(), QString(), true)) {
        if (error)
            *error = Db::lastError();
        return false;
    }
    // Every product was just replayed: the start-up recalculation notice has nothing to ask.
    RecordWarehouseRecalc();
    say(u"거래처 금액 재계산"_s);
    sink().progress(u"거래처 금액 재계산"_s);
    cls전표마스터 m;
    // -1 recalculates the amounts of every partner.
    if (!m.Proc거래처금액재계산_전체(-1)) {
        if (error)
            *error = m.LastError;
        return false;
    }
    say(u"사은점수 재계산"_s);
    cls사은점수전표 pts;
    // Points are recalculated from 1 January of the generated year.
    if (!pts.Action재계산(WorkDate::fromDate(first))) {
        if (error)
            *error = Db::lastError();
        return false;
    }
    return true;
}
}
