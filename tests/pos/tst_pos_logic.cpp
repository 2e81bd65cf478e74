// Counter logic without a database: pricing, cart, tender and the save checks.
#include "core/MessageSink.h"
#include "pos/PosCart.h"
#include "pos/PosCartModel.h"
#include "pos/PosPricing.h"
#include "pos/PosTender.h"
#include <QSignalSpy>
#include <QTest>

namespace {
// Products with purchase 600, wholesale 900, retail 1000 and base 800. The price checks below are
// traced from these figures.
ProductRow product(const QString &code, const QString &name)
{
    ProductRow p;
    p.제품코드 = code;
    p.제품명 = name;
    p.입고단가 = Money::won(600);
    p.도매단가 = Money::won(900);
    p.소매단가 = Money::won(1000);
    p.기본단가 = Money::won(800);
    p.제품분류 = "07";
    return p;
}

// Products in memory; counts the lookups.
class FakeLookup : public PosLookup
{
public:
    // One code under one lookup kind. The pack quantity and pack price matter only for
    // extended-barcode entries.
    struct Entry
    {
        Entry(const ProductRow &p_, Kind k, const QString &c, double q = 0, const Money &m = Money())
            : p(p_), kind(k), code(c), packQty(q), packPrice(m)
        {
        }
        ProductRow p;
        Kind kind;
        QString code;
        double packQty = 0;
        Money packPrice;
    };
    QList<Entry> entries;
    QList<ProductRow> names;
    PosPriceData data;
    int calls = 0;

    // The first entry matching both kind and code wins, so the order in which the cart asks the
    // kinds decides the product. calls counts every call, hits and misses alike.
    bool find(const QString &code, Kind kind, ProductRow &out, double *packQty, Money *packPrice) override
    {
        ++calls;
        for (const Entry &e : entries) {
            if (e.kind == kind && e.code == code) {
                out = e.p;
                if (packQty)
                    *packQty = e.packQty;
                if (packPrice)
                    *packPrice = e.packPrice;
                return true;
            }
        }
        return false;
    }
    // Searches names only, not entries. choose() and repricing therefore need the product listed
    // in names.
    bool byCode(const QString &code, ProductRow &out) override
    {
        for (const ProductRow &p : names)
            if (p.제품코드 == code) {
                out = p;
                return true;
            }
        return false;
    }
    // Prefix or substring match on the product name, over names only.
    QList<ProductRow> byName(const QString &text, bool startsWith) override
    {
        QList<ProductRow> out;
        for (const ProductRow &p : names)
            if (startsWith ? p.제품명.startsWith(text) : p.제품명.contains(text))
                out << p;
        return out;
    }
    // Ignores every argument and returns the same price data. Cart tests leave it empty.
    PosPriceData priceData(const PosSettings &, const ProductRow &, int, const QString &, const QString &, const QString &) override
    {
        return data;
    }
};
}

class TestPosLogic : public QObject
{
    Q_OBJECT

    RecordingSink m_sink;

private slots:
    // Every message and question in the class goes to m_sink, and the sink is detached at the end.
    void initTestCase() { setSink(&m_sink); }
    void cleanupTestCase() { setSink(nullptr); }
    // Queued answers are used first. defaultAnswer 1 then answers yes, which is why a later
    // setKind or confirmCancel succeeds.
    void init()
    {
        m_sink.clear();
        m_sink.answers.clear();
        m_sink.defaultAnswer = true;
    }

    // ---- unit price by kind and settings -----------------------------------------

    void unitPrice_data()
    {
        // kind is the counter's kind index: 0 retail sale, 1 wholesale sale, 2 and 3 the matching
        // returns, 4 purchase, 5 return to supplier, 6 collection.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("partner");
        QTest::addColumn<QString>("priceClass");
        QTest::addColumn<int>("discountSale");
        QTest::addColumn<qint64>("price");
        QTest::newRow("retail") << 0 << 0 << false << "" << 0 << 1000LL;
        QTest::newRow("wholesale sale") << 1 << 0 << false << "" << 0 << 900LL;
        QTest::newRow("retail return") << 2 << 0 << false << "" << 0 << 1000LL;
        QTest::newRow("wholesale return") << 3 << 0 << false << "" << 0 << 900LL;
        QTest::newRow("purchase") << 4 << 0 << false << "" << 0 << 600LL;
        // A return to the supplier takes the last purchase price 550 from the price data.
        QTest::newRow("return to supplier, last purchase") << 5 << 0 << true << "" << 0 << 550LL;
        // A payment kind prices goods at 0.
        QTest::newRow("payment kind") << 6 << 0 << false << "" << 0 << 0LL;
        // Worked: the base 800 less the discount in force on 20240510 (10% from 20240101; the 50%
        // starts 20240601) gives 720.
        QTest::newRow("levels 4: base less product discount") << 0 << 4 << false << "" << 0 << 720LL;
        // Level 4 gives the same 720 for a wholesale kind with a partner; partner rows are not
        // used at this level.
        QTest::newRow("levels 4, wholesale kind alike") << 1 << 4 << true << "" << 0 << 720LL;
        // The row from 20240301 applies on 20240510 and its 750 is used. The 700 row starts later.
        QTest::newRow("levels 2 with partner: partner price") << 0 << 2 << true << "" << 0 << 750LL;
        QTest::newRow("levels 2 without partner: base price") << 0 << 2 << false << "" << 0 << 800LL;
        // Price class "1" sells by box: 6,000 over a pack of 12 gives 500 a unit.
        QTest::newRow("box priced retail") << 0 << 0 << false << "1" << 0 << 500LL;
        // Box pricing applies only to the retail kind; the wholesale kind keeps 900.
        QTest::newRow("box priced, wholesale ignores box") << 1 << 0 << false << "1" << 0 << 900LL;
        // Price class "02" is not taken for "1", so retail stays 1000.
        QTest::newRow("price class 2 is no box") << 0 << 0 << false << "02" << 0 << 1000LL;
        // 할인판매 1 with a 10% rate gives 1000 − 100 = 900 on a sale. A purchase keeps its 600.
        QTest::newRow("discount sale") << 0 << 0 << false << "" << 1 << 900LL;
        QTest::newRow("discount sale not on purchases") << 4 << 0 << false << "" << 1 << 600LL;
    }
    void unitPrice()
    {
        QFETCH(int, kind);
        QFETCH(int, levels);
        QFETCH(bool, partner);
        QFETCH(QString, priceClass);
        QFETCH(int, discountSale);
        QFETCH(qint64, price);
        PosSettings s;
        s.단가단계 = levels;
        // The automatic discount and its 10% are set for every row, but only rows with 할인판매 set
        // show them.
        s.price.할인자동등록 = 1;
        s.price.할인_적용률 = 10;
        ProductRow p = product("P1", "사과");
        p.가격분류 = priceClass;
        p.포장수량 = 12;
        p.박스단가 = Money::won(6000);
        p.할인판매 = discountSale;
        PosPriceData d;
        d.discounts = {{"20240101", 10}, {"20240601", 50}};
        // Each partner row holds a key, the product, a start date and two prices. The second price
        // is the one the sale takes (750 and 700).
        d.partnerRows = {{"202403010001", "P1", "20240301", Money::won(500), Money::won(750), 0},
                         {"202406010001", "P1", "20240601", Money::won(500), Money::won(700), 0}};
        d.hasLastPurchase = true;
        d.lastPurchase = Money::won(550);
        // The date 20240510 decides which discount and which partner row are in force.
        QCOMPARE(PosPricing::unitPrice(s, p, kind, partner, "20240510", d).price, Money::won(price));
    }

    void fallbacks()
    {
        PosSettings s;
        ProductRow p = product("P1", "사과");
        // 반출 without an earlier purchase: the product's purchase price.
        QCOMPARE(PosPricing::unitPrice(s, p, PosKind::반출, true, "20240510", {}).price, Money::won(600));
        // A wholesale price of 0 falls back to retail.
        p.도매단가 = Money();
        // The empty price data here means no partner rows, no discounts and no last purchase.
        QCOMPARE(PosPricing::unitPrice(s, p, PosKind::매출도매, false, "20240510", {}).price, Money::won(1000));
        // Partner prices: no row on the date gives the base price.
        s.단가단계 = 1;
        PosPriceData d;
        d.partnerRows = {{"202406010001", "P1", "20240601", Money(), Money::won(700), 0}};
        // At level 1 the one partner row starts on 20240601, after 20240510, so the base 800
        // applies.
        QCOMPARE(PosPricing::unitPrice(s, p, PosKind::매출소매, true, "20240510", d).price, Money::won(800));
        // Box pricing with incomplete box data: retail.
        s.단가단계 = 0;
        p.가격분류 = "1";
        // The helper sets no pack quantity or box price.
        QCOMPARE(PosPricing::unitPrice(s, p, PosKind::매출소매, false, "20240510", {}).price, Money::won(1000));
    }

    void kinds()
    {
        // Maps counter kind to slip kind. Sales 0 and 1 give 1, returns 2 and 3 give 2, purchase 4
        // gives 0, 반출 gives 3, and collection and payment give 6 and 7.
        const QList<int> codes{1, 1, 2, 2, 0, 3, 6, 7};
        for (int i = 0; i < PosKind::Count; ++i)
            QCOMPARE(PosKind::slipKind(i), codes[i]);
        QCOMPARE(PosKind::name(1), QString("매출(도매)"));
        // Collection uses the walk-in customer X00001 and payment the unnamed supplier X00000.
        QCOMPARE(PosKind::anonymousPartner(PosKind::수금), QString("X00001"));
        QCOMPARE(PosKind::anonymousPartner(PosKind::결제), QString("X00000"));
        QVERIFY(!PosKind::isPayment(PosKind::반출));
        QVERIFY(PosKind::isPayment(PosKind::수금));
    }

    // ---- code entry --------------------------------------------------------------

    void lookupOrder()
    {
        FakeLookup l;
        ProductRow a = product("A", "바코드상품"), b = product("B", "사용자코드상품"), c = product("C", "약어상품");
        // The user-code entry is listed first, so picking A shows that the cart asks for a barcode
        // before a user code, not that the list order decides.
        l.entries = {{b, PosLookup::사용자코드, "123"}, {a, PosLookup::바코드, "123"}, {c, PosLookup::약어, "123"},
                     {c, PosLookup::약어, "ABC"}};
        PosSettings s;
        s.숫자약어검색 = 0;
        PosCart cart(s, l);
        // A code that is a barcode and another product's user code: the barcode wins.
        QCOMPARE(cart.enterCode(" 123 ").outcome, PosCart::ScanResult::Added);
        QCOMPARE(cart.line(0).product.제품코드, QString("A"));
        // Blanks around the scanned text are trimmed before lookup, and the trimmed code is kept
        // on the line.
        QCOMPARE(cart.line(0).스캔코드, QString("123"));
        // With 숫자약어검색 0 an abbreviation never matches.
        QCOMPARE(cart.enterCode("ABC").outcome, PosCart::ScanResult::NotFound);
        QCOMPARE(cart.lineCount(), 1);
        s.숫자약어검색 = 1;
        // Changes the search level on a live cart without losing its lines.
        cart.setSettings(s);
        QCOMPARE(cart.enterCode("ABC").outcome, PosCart::ScanResult::Added);
        QCOMPARE(cart.line(1).product.제품코드, QString("C"));
    }

    void commandBarcodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("outcome");
        // Five stars is the save command and five hashes the voice command. Surrounding blanks are
        // trimmed first.
        QTest::newRow("save") << "*****" << int(PosCart::ScanResult::Save);
        QTest::newRow("save with blanks") << " ***** " << int(PosCart::ScanResult::Save);
        QTest::newRow("voice") << "#####" << int(PosCart::ScanResult::Voice);
        // Four stars are not a command and are looked up as an ordinary code.
        QTest::newRow("four stars are a code") << "****" << int(PosCart::ScanResult::NotFound);
        QTest::newRow("empty") << "   " << int(PosCart::ScanResult::Empty);
    }
    void commandBarcodes()
    {
        QFETCH(QString, text);
        QFETCH(int, outcome);
        FakeLookup l;
        PosCart cart(PosSettings{}, l);
        QCOMPARE(int(cart.enterCode(text).outcome), outcome);
        QCOMPARE(cart.lineCount(), 0);
        // Commands and blank input return before any find call.
        if (outcome != int(PosCart::ScanResult::NotFound))
            QCOMPARE(l.calls, 0); // commands never reach the database
    }

    void extendedBarcode_data()
    {
        QTest::addColumn<double>("packQty");
        QTest::addColumn<qint64>("packPrice");
        QTest::addColumn<double>("qty");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<qint64>("amount");
        // Worked: a pack of 6 at the pack price 950 a unit gives 6 × 950 = 5,700.
        QTest::newRow("pack of 6 at its price") << 6.0 << 950LL << 6.0 << 950LL << 5700LL;
        // With no pack price, the retail 1000 applies to all six: 6,000.
        QTest::newRow("no pack price: kind's price") << 6.0 << 0LL << 6.0 << 1000LL << 6000LL;
        // A pack quantity of 0 counts as one unit.
        QTest::newRow("no pack quantity: one") << 0.0 << 950LL << 1.0 << 950LL << 950LL;
    }
    void extendedBarcode()
    {
        QFETCH(double, packQty);
        QFETCH(qint64, packPrice);
        QFETCH(double, qty);
        QFETCH(qint64, price);
        QFETCH(qint64, amount);
        FakeLookup l;
        l.entries = {{product("P1", "사과"), PosLookup::확장바코드, "8801", packQty, Money::won(packPrice)}};
        PosCart cart(PosSettings{}, l);
        QCOMPARE(cart.enterCode("8801").outcome, PosCart::ScanResult::Added);
        QCOMPARE(cart.line(0).수량, qty);
        QCOMPARE(cart.line(0).단가, Money::won(price));
        QCOMPARE(cart.line(0).금액, Money::won(amount));
        QVERIFY(cart.line(0).확장바코드);
    }

    void nameSearch()
    {
        FakeLookup l;
        l.names = {product("N1", "새우깡"), product("N2", "새우탕"), product("N3", "감자깡")};
        PosSettings s;
        s.숫자약어검색 = 2;
        PosCart cart(s, l);
        // Exactly one hit goes straight to the cart.
        QCOMPARE(cart.enterCode("감자").outcome, PosCart::ScanResult::Added);
        QCOMPARE(cart.line(0).product.제품코드, QString("N3"));
        // Several hits: the picker, then the chosen product by its code.
        const PosCart::ScanResult r = cart.enterCode("새우");
        QCOMPARE(r.outcome, PosCart::ScanResult::Choose);
        QCOMPARE(r.candidates.size(), 2);
        // The chosen code is looked up through byCode and appended as the next line.
        QVERIFY(cart.choose("N2"));
        QCOMPARE(cart.line(1).product.제품명, QString("새우탕"));
        // Contains instead of starts with.
        QCOMPARE(cart.enterCode("깡", false).outcome, PosCart::ScanResult::Choose);
        QCOMPARE(cart.enterCode("깡", true).outcome, PosCart::ScanResult::NotFound);
        // Survey mode opens the quick registration for an unknown code.
        s.상품조사모드 = 1;
        cart.setSettings(s);
        const PosCart::ScanResult u = cart.enterCode("99999");
        // With the survey mode on, an unknown code asks for registration and carries the code
        // back.
        QCOMPARE(u.outcome, PosCart::ScanResult::Register);
        QCOMPARE(u.code, QString("99999"));
    }

    void paymentKindRefusesGoods()
    {
        FakeLookup l;
        l.entries = {{product("P1", "사과"), PosLookup::바코드, "1"}};
        PosCart cart(PosSettings{}, l);
        // A payment kind on an empty cart switches without a question.
        QVERIFY(cart.setKind(PosKind::수금));
        // Goods are refused on a payment kind with one message, and the cart stays empty.
        QCOMPARE(cart.enterCode("1").outcome, PosCart::ScanResult::Refused);
        QCOMPARE(cart.lineCount(), 0);
        QCOMPARE(m_sink.messages.size(), 1);
        QCOMPARE(m_sink.messages[0].title, QString("작업 선택 오류"));
        QCOMPARE(m_sink.messages[0].text, QString("결제 작업을 선택한 상태 입니다.\n\n결제작업시에는 상품을 선택할수 없습니다.\n\n"
                                                  "결제 구분을 해제후 상품을 선택해 주십시요\n\n"));
    }

    void kindChange()
    {
        FakeLookup l;
        l.entries = {{product("P1", "사과"), PosLookup::바코드, "1"}};
        PosCart cart(PosSettings{}, l);
        // A new cart starts on the retail sale with the walk-in customer X00001.
        QCOMPARE(cart.partnerCode(), QString("X00001"));
        // The walk-in customer becomes the unnamed supplier.
        QVERIFY(cart.setKind(PosKind::매입));
        QCOMPARE(cart.partnerCode(), QString("X00000"));
        QVERIFY(cart.setKind(PosKind::매출소매));
        QCOMPARE(cart.partnerCode(), QString("X00001"));
        // A real partner stays.
        cart.setPartner({"C00001", "홍길동", "", "", Money(), 0});
        QVERIFY(cart.setKind(PosKind::반출));
        QCOMPARE(cart.partnerCode(), QString("C00001"));
        // Clearing a real partner gives the anonymous partner of the current kind, here 반출, so
        // X00000.
        cart.clearPartner();
        QCOMPARE(cart.partnerCode(), QString("X00000"));
        QVERIFY(cart.setKind(PosKind::매출소매));
        for (int i = 0; i < 3; ++i)
            cart.enterCode("1");
        // To a payment kind with lines: no keeps the lines and the kind.
        m_sink.answers = {false};
        QVERIFY(!cart.setKind(PosKind::수금));
        QCOMPARE(m_sink.messages.last().title, QString("결제작업"));
        QCOMPARE(m_sink.messages.last().text, QString("수금,결제 전표 작업시 상품은 등록할수 없습니다.\n상품을 초기화 합니까?"));
        QCOMPARE(cart.lineCount(), 3);
        QCOMPARE(cart.kind(), int(PosKind::매출소매));
        // Yes clears them.
        QVERIFY(cart.setKind(PosKind::수금));
        QCOMPARE(cart.lineCount(), 0);
        QCOMPARE(cart.kind(), int(PosKind::수금));
    }

    void lineEditsAndModel()
    {
        FakeLookup l;
        l.entries = {{product("P1", "사과"), PosLookup::바코드, "1"}, {product("P2", "배"), PosLookup::바코드, "2"}};
        PosCart cart(PosSettings{}, l);
        // The model reads the cart, and the spy counts totalChanged.
        PosCartModel model(cart);
        QSignalSpy totals(&model, &PosCartModel::totalChanged);
        cart.enterCode("1");
        cart.enterCode("2");
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(0, PosCartModel::ColName)).toString(), QString("사과"));
        // Worked: quantity 3 at 1,200 gives 3,600, less the 100 line discount gives 3,500. With
        // the other line's 1,000, the total is 4,500.
        QVERIFY(model.setData(model.index(0, PosCartModel::ColQty), "3"));
        QVERIFY(model.setData(model.index(0, PosCartModel::ColPrice), "1,200"));
        QVERIFY(cart.setLineDiscount(0, Money::won(100)));
        QCOMPARE(cart.line(0).금액, Money::won(3500));
        QCOMPARE(model.data(model.index(0, PosCartModel::ColAmount)).toString(), QString("3,500"));
        QCOMPARE(cart.total(), Money::won(4500));
        // Text that is not a number is refused. "1,200" with a separator was accepted.
        QVERIFY(!model.setData(model.index(0, PosCartModel::ColPrice), "abc"));
        // Deleting asks; no keeps the line.
        m_sink.answers = {false, true};
        QVERIFY(!cart.removeLine(1));
        QCOMPARE(m_sink.messages.last().title, QString("선택상품삭제"));
        QCOMPARE(m_sink.messages.last().text, QString("선택하신 상품 ☞ 배 를 삭제합니까?"));
        QVERIFY(cart.removeLine(1));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(cart.total(), Money::won(3500));
        // Two adds, quantity, price, discount and removal each changed the total.
        QVERIFY(totals.count() >= 5);
        // The slip value the save step receives.
        PosTender t(PosSettings{});
        t.setDue(cart.total());
        // allCash puts the whole due of 3,500 into cash.
        t.allCash();
        const PosSlip slip = cart.toSlip(t);
        QCOMPARE(slip.전표종류, 1);
        QCOMPARE(slip.거래처코드, QString("X00001"));
        QCOMPARE(slip.lines.size(), 1);
        // The slip's unit price is the amount over the quantity: 3,500 / 3 = 1,166.6667, raw
        // 11666667.
        QCOMPARE(slip.lines[0].거래단가, Money::fromRaw(11666667)); // 3,500 / 3
        QCOMPARE(slip.lines[0].단가구분, 2);
        QCOMPARE(slip.현금, Money::won(3500));
        // Paid in full, so nothing is left unpaid on the slip.
        QCOMPARE(slip.미대금, Money());
    }

    void purchasePriceWarning()
    {
        FakeLookup l;
        ProductRow p = product("P1", "사과");
        // A purchase price of 1,200 above the retail 1,000.
        p.입고단가 = Money::won(1200);
        l.entries = {{p, PosLookup::바코드, "1"}};
        PosCart cart(PosSettings{}, l);
        cart.enterCode("1");
        QVERIFY(m_sink.messages.isEmpty()); // a sale is never warned
        QVERIFY(cart.setKind(PosKind::매입));
        // On a purchase the line is still added, with one warning quoting both prices.
        cart.enterCode("1");
        QCOMPARE(cart.lineCount(), 2);
        QCOMPARE(m_sink.messages.size(), 1);
        QCOMPARE(m_sink.messages[0].text, QString("입력된 입고단가(1,200)가 소매단가(1,000) 보다 큽니다\n\n참고하시기 바랍니다"));
        m_sink.clear();
        // Setting 900, below retail, raises no warning.
        QVERIFY(cart.setUnitPrice(1, Money::won(900)));
        QVERIFY(m_sink.messages.isEmpty());
    }

    void boxSale_data()
    {
        QTest::addColumn<double>("pack");
        QTest::addColumn<qint64>("boxPrice");
        QTest::addColumn<qint64>("packPrice");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("message");
        // Worked: a pack of 10 at the per-unit 850 gives 8,500. The box price 9,000 is not used
        // and no message is given.
        QTest::newRow("per-unit box price") << 10.0 << 9000LL << 850LL << 8500LL << "";
        // With no per-unit price, the box price 10,000 is spread over the 12 units, so the line
        // comes to 10,000.
        QTest::newRow("box price divided") << 12.0 << 10000LL << 0LL << 10000LL << "박스개별단가가 존재하지 않습니다.\n박스단가에서 포장수량으로 나눈 금액으로 계산합니다";
        // The per-unit 850 still gives 8,500, with a warning about the missing box price.
        QTest::newRow("no box price, per-unit given") << 10.0 << 0LL << 850LL << 8500LL << "박스단가가 입력되어있지 않습니다";
        // Without box data the retail 1000 × 10 = 10,000 is used, with a message.
        QTest::newRow("no box data: retail") << 10.0 << 0LL << 0LL << 10000LL << "박스판매단가가 존재하지 않습니다\n소매단가로 계산합니다";
    }
    void boxSale()
    {
        QFETCH(double, pack);
        QFETCH(qint64, boxPrice);
        QFETCH(qint64, packPrice);
        QFETCH(qint64, amount);
        QFETCH(QString, message);
        FakeLookup l;
        ProductRow p = product("P1", "사과");
        p.포장수량 = pack;
        p.박스단가 = Money::won(boxPrice);
        p.포장단가 = Money::won(packPrice);
        l.entries = {{p, PosLookup::바코드, "1"}};
        PosCart cart(PosSettings{}, l);
        cart.enterCode("1");
        QVERIFY(cart.boxSale(0));
        QCOMPARE(cart.line(0).수량, pack);
        QCOMPARE(cart.line(0).BOX수량, 1.0);
        QCOMPARE(cart.line(0).금액, Money::won(amount));
        if (message.isEmpty())
            QVERIFY(m_sink.messages.isEmpty());
        else
            QCOMPARE(m_sink.messages.last().text, message);
    }

    void cancelQuestion()
    {
        FakeLookup l;
        l.entries = {{product("P1", "사과"), PosLookup::바코드, "1"}};
        PosCart cart(PosSettings{}, l);
        QVERIFY(cart.confirmCancel()); // nothing to lose: no question
        QVERIFY(m_sink.messages.isEmpty());
        cart.enterCode("1");
        // Changing the kind makes the cart worth asking about, even though it already holds a
        // line.
        cart.setKind(PosKind::매입);
        m_sink.answers = {false};
        QVERIFY(!cart.confirmCancel());
        QCOMPARE(m_sink.messages.last().title, QString("작업취소"));
        QCOMPARE(cart.lineCount(), 1);
        // The default yes empties the cart and resets it to the retail sale and the walk-in
        // customer.
        QVERIFY(cart.confirmCancel());
        QCOMPARE(cart.lineCount(), 0);
        QCOMPARE(cart.kind(), int(PosKind::매출소매));
        QCOMPARE(cart.partnerCode(), QString("X00001"));
    }

    // ---- tender ------------------------------------------------------------------

    void tender_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<qint64>("due");
        QTest::addColumn<qint64>("cash0");
        QTest::addColumn<qint64>("card0");
        QTest::addColumn<qint64>("arg");
        QTest::addColumn<int>("roundDigits");
        QTest::addColumn<qint64>("cash");
        QTest::addColumn<qint64>("card");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<qint64>("balance");
        // allCash puts the whole due into cash and drops the card amount.
        QTest::newRow("F12 replaces card") << "F12" << 10000LL << 0LL << 3000LL << 0LL << 0 << 10000LL << 0LL << 0LL << 0LL;
        // Worked: setting 1 drops everything below 100, so 12,345 → 12,300 with 45 off. Setting 0
        // drops below 10: 12,340 with 5 off.
        QTest::newRow("round-off 1") << "round" << 12345LL << 0LL << 0LL << 0LL << 1 << 12300LL << 0LL << 45LL << 0LL;
        QTest::newRow("round-off 0") << "round" << 12345LL << 0LL << 0LL << 0LL << 0 << 12340LL << 0LL << 5LL << 0LL;
        // Setting 2 drops below 1,000: 12,000 with 345 off. The card is cleared and all of it goes
        // into cash.
        QTest::newRow("round-off 2") << "round" << 12345LL << 5000LL << 7345LL << 0LL << 2 << 12000LL << 0LL << 345LL << 0LL;
        // When the due is shorter than the rounding step, the whole 45 becomes discount.
        QTest::newRow("round-off, due shorter") << "round" << 45LL << 0LL << 0LL << 0LL << 3 << 0LL << 0LL << 45LL << 0LL;
        // A discount comes off the cash first, and off the card only when there is no cash.
        QTest::newRow("discount off cash") << "discount" << 10000LL << 10000LL << 0LL << 500LL << 0 << 9500LL << 0LL << 500LL << 0LL;
        QTest::newRow("discount off card when no cash") << "discount" << 10000LL << 0LL << 10000LL << 500LL << 0 << 0LL << 9500LL << 500LL << 0LL;
        // Worked: 10,000 due less 3,000 cash and 2,000 card leaves 5,000.
        QTest::newRow("partly unpaid") << "none" << 10000LL << 3000LL << 2000LL << 0LL << 0 << 3000LL << 2000LL << 0LL << 5000LL;
    }
    void tender()
    {
        QFETCH(QString, op);
        QFETCH(qint64, due);
        QFETCH(qint64, cash0);
        QFETCH(qint64, card0);
        QFETCH(qint64, arg);
        QFETCH(int, roundDigits);
        QFETCH(qint64, cash);
        QFETCH(qint64, card);
        QFETCH(qint64, discount);
        QFETCH(qint64, balance);
        PosSettings s;
        s.절사할인액 = roundDigits;
        PosTender t(s);
        t.setDue(Money::won(due));
        t.setCash(Money::won(cash0));
        t.setCard(Money::won(card0));
        if (op == "F12")
            t.allCash();
        else if (op == "round")
            t.roundOff();
        else if (op == "discount")
            t.applyDiscount(Money::won(arg));
        QCOMPARE(t.cash(), Money::won(cash));
        QCOMPARE(t.card(), Money::won(card));
        QCOMPARE(t.discount(), Money::won(discount));
        QCOMPARE(t.balance(), Money::won(balance));
    }

    void change()
    {
        PosTender t(PosSettings{});
        t.setDue(Money::won(8700));
        t.allCash();
        // Nothing typed: the cash itself was handed over, no change.
        QCOMPARE(t.tendered(), Money::won(8700));
        QCOMPARE(t.change(), Money());
        t.setReceived(Money::won(5000)); // less than the cash part: never a negative change
        QCOMPARE(t.tendered(), Money::won(8700));
        QCOMPARE(t.change(), Money());
        t.setReceived(Money::won(10000));
        QCOMPARE(t.tendered(), Money::won(10000));
        // 10,000 received on 8,700 gives 1,300 change.
        QCOMPARE(t.change(), Money::won(1300));
        QVERIFY(PosTender::receivedTextAccepted("12345678901234"));
        // Fifteen digits are refused, with a message.
        QVERIFY(!PosTender::receivedTextAccepted("123456789012345"));
        QCOMPARE(m_sink.messages.last().text, QString("자릿수는 13자리를 넘을 수 없습니다"));
    }

    void redemption_data()
    {
        QTest::addColumn<qint64>("points");
        QTest::addColumn<qint64>("available");
        QTest::addColumn<qint64>("due");
        QTest::addColumn<qint64>("used");
        QTest::addColumn<qint64>("cash");
        QTest::addColumn<bool>("clamped");
        // Worked: 1 point is worth 10 won, so 300 points take 3,000 off and 7,000 is left in cash.
        QTest::newRow("within balance") << 300LL << 1000LL << 10000LL << 300LL << 7000LL << false;
        // 1,500 points asked with 1,000 available are cut to 1,000 points (10,000 won), with the
        // 점수초과 message.
        QTest::newRow("above balance") << 1500LL << 1000LL << 50000LL << 1000LL << 40000LL << true;
        // 800 points would be 8,000 on a due of 5,500, so they are cut to 550 points and nothing
        // is left in cash.
        QTest::newRow("above what is left to pay") << 800LL << 1000LL << 5500LL << 550LL << 0LL << true;
    }
    void redemption()
    {
        QFETCH(qint64, points);
        QFETCH(qint64, available);
        QFETCH(qint64, due);
        QFETCH(qint64, used);
        QFETCH(qint64, cash);
        QFETCH(bool, clamped);
        PosSettings s;
        // 1 point is worth 10 won. Points are earned at 1 per 1,000 won.
        s.sc1점환산금액 = Money::won(10);
        s.sc적용포인트 = 1;
        s.sc포인트적용금액 = 1000;
        s.sc포인트사용여부 = 1;
        PosTender t(s);
        t.setDue(Money::won(due));
        t.allCash();
        QVERIFY(t.redeemPoints(points, available, "고객 요청"));
        QCOMPARE(t.redeemedPoints(), used);
        QCOMPARE(t.redeemedValue(), Money::won(used * 10));
        QCOMPARE(t.discount(), Money::won(used * 10));
        QCOMPARE(t.cash(), Money::won(cash));
        QCOMPARE(t.balance(), Money());
        QCOMPARE(m_sink.contains("점수초과"), clamped);
        QVERIFY(m_sink.contains("마일리지 사은행사 " + Money::won(used * 10).format() + "원 할인"));
        // Earned on cash only: the redeemed part earns nothing.
        QCOMPARE(t.earnedPoints(), cash / 1000);
        t.clearRedemption();
        QCOMPARE(t.discount(), Money());
        // Clearing the redemption puts the whole due back into cash.
        QCOMPARE(t.cash(), Money::won(due));
    }

    void redemptionRefusals()
    {
        PosSettings s;
        s.sc1점환산금액 = Money::won(10);
        PosTender t(s);
        t.setDue(Money::won(1000));
        // Zero points are refused with a message, even with 100 available.
        QVERIFY(!t.redeemPoints(0, 100, ""));
        QCOMPARE(m_sink.messages.last().text, QString("처리할 사은점수가 등록되어 있지 않습니다"));
        QVERIFY(!t.redeemEvent(0, ""));
        QCOMPARE(m_sink.messages.last().text, QString("처리할 이벤트점수가 등록되어 있지 않습니다"));
        // An event redemption records a remark but no money value.
        QVERIFY(t.redeemEvent(500, "선물"));
        QCOMPARE(t.redemptionRemark(), QString("선물- 이벤트"));
        QCOMPARE(t.redeemedValue(), Money());
        QVERIFY(!PosTender::pointSettingsUsable(s));
        QVERIFY(m_sink.messages.last().text.startsWith("포인트 1점환산금액이 0원으로 설정되어 있습니다. \n"));
        s.sc적용포인트 = 2;
        s.sc포인트적용금액 = 1000;
        // Worked: 2 points per 1,000 won on 12,340 gives 12,340 × 2 / 1,000 = 24.68.
        QCOMPARE(PosTender::earnedPreview(s, Money::won(12340)), 24.68);
        s.sc체크사은점수 = 500;
        // The gift threshold is inclusive: 500 qualifies, 499 does not.
        QVERIFY(PosTender::isGiftTarget(s, 500));
        QVERIFY(!PosTender::isGiftTarget(s, 499));
    }

    // ---- save checks -------------------------------------------------------------

    void saveChecks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<bool>("blankProduct");
        QTest::addColumn<int>("practice");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        using R = PosSaveCheck::Result;
        // The date column is the work date, and an empty string leaves the cart without one. The
        // quantities give one line each.
        QTest::newRow("ok") << 0 << "" << "20240510" << QList<double>{1} << false << 0 << int(R::Ok) << "" << "";
        QTest::newRow("practice") << 0 << "" << "20240510" << QList<double>{1} << false << 1 << int(R::Practice) << "메세지"
                                  << "연습모드로 설정되어 실제 저장되지는 않습니다.";
        QTest::newRow("no goods") << 0 << "" << "20240510" << QList<double>{} << false << 0 << int(R::Refused) << "판매등록"
                                  << "입력된 제품이 없습니다.";
        QTest::newRow("no date") << 0 << "" << "" << QList<double>{1} << false << 0 << int(R::Refused) << "저장"
                                 << "작업일자가 누락되었습니다.\n작업일자를 수정후 다시 시도해 주십시요";
        // A collection needs a real partner even with no goods. A payment with one passes.
        QTest::newRow("collection without partner") << 6 << "" << "20240510" << QList<double>{} << false << 0 << int(R::Refused)
                                                    << "거래처 누락" << "결제 전표 등록시 거래처 선택을 꼭 하셔야 합니다.";
        QTest::newRow("payment with partner") << 7 << "S00001" << "20240510" << QList<double>{} << false << 0 << int(R::Ok) << "" << "";
        // A line whose product code is empty counts as no product.
        QTest::newRow("one line, no product") << 0 << "" << "20240510" << QList<double>{1} << true << 0 << int(R::Refused) << "저장"
                                              << "선택된 정상적인 상품이 없습니다.\n상품선택을 다시 한후 저장해 주시기 바랍니다.";
        // Only the first zero quantity is reported, by its position: the second line, though the
        // third is also 0.
        QTest::newRow("second line quantity 0") << 0 << "" << "20240510" << QList<double>{1, 0, 0} << false << 0 << int(R::Refused) << "저장"
                                                << "2번째 상품의 수량이 0으로 되어있습니다.\n수량을 수정후 저장해 주십시요";
    }
    void saveChecks()
    {
        QFETCH(int, kind);
        QFETCH(QString, partner);
        QFETCH(QString, date);
        QFETCH(QList<double>, quantities);
        QFETCH(bool, blankProduct);
        QFETCH(int, practice);
        QFETCH(int, result);
        QFETCH(QString, title);
        QFETCH(QString, text);
        FakeLookup l;
        PosSettings s;
        s.전표연습모드 = practice;
        PosCart cart(s, l);
        cart.setKind(kind);
        if (!partner.isEmpty())
            cart.setPartner({partner, "거래처", "", "", Money(), 0});
        cart.setWorkDate(date);
        for (double q : quantities) {
            ProductRow p = product(blankProduct ? "" : "P1", "사과");
            // Proc상품선택 adds the product as a new line and returns its row.
            const int row = cart.Proc상품선택(p);
            cart.setQuantity(row, q);
        }
        // Setup messages are cleared, so only the save check's messages are counted.
        m_sink.clear();
        PosTender t(s);
        QCOMPARE(int(PosSaveCheck::run(cart, t, false)), result);
        if (title.isEmpty()) {
            QVERIFY(m_sink.messages.isEmpty());
        } else {
            QCOMPARE(m_sink.messages.size(), 1);
            QCOMPARE(m_sink.messages[0].title, title);
            QCOMPARE(m_sink.messages[0].text, text);
        }
    }

    // A walk-in customer leaves nothing unpaid: an underpaid sale is refused,
    // a real customer may owe, a payment slip and a held slip are not sales.
    void walkInMustPay_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<qint64>("cash");
        QTest::addColumn<qint64>("card");
        QTest::addColumn<bool>("held");
        QTest::addColumn<qint64>("unpaid");
        QTest::addColumn<int>("result");
        using R = PosSaveCheck::Result;
        // One line at 6,300. 1,000 in cash leaves 5,300 unpaid.
        QTest::newRow("walk-in, 1,000 cash on 6,300") << 0 << "" << 1000LL << 0LL << false << 5300LL << int(R::Refused);
        // 3,000 cash plus 3,000 card on 6,300 leaves 300.
        QTest::newRow("walk-in, cash and card short") << 1 << "" << 3000LL << 3000LL << false << 300LL << int(R::Refused);
        QTest::newRow("walk-in, paid in full") << 0 << "" << 3300LL << 3000LL << false << 0LL << int(R::Ok);
        QTest::newRow("walk-in, overpaid") << 0 << "" << 10000LL << 0LL << false << 0LL << int(R::Ok);
        QTest::newRow("walk-in return, short") << 2 << "" << 0LL << 0LL << false << 6300LL << int(R::Refused);
        QTest::newRow("customer on account") << 0 << "C1" << 1000LL << 0LL << false << 0LL << int(R::Ok);
        // A held walk-in still shows 6,300 unpaid, but the save check passes it.
        QTest::newRow("walk-in held") << 0 << "" << 0LL << 0LL << true << 6300LL << int(R::Ok);
        // A purchase from the unnamed supplier passes with nothing tendered.
        QTest::newRow("purchase from the unnamed supplier") << 4 << "" << 0LL << 0LL << false << 0LL << int(R::Ok);
    }
    void walkInMustPay()
    {
        QFETCH(int, kind);
        QFETCH(QString, partner);
        QFETCH(qint64, cash);
        QFETCH(qint64, card);
        QFETCH(bool, held);
        QFETCH(qint64, unpaid);
        QFETCH(int, result);
        FakeLookup l;
        PosSettings s;
        PosCart cart(s, l);
        cart.setKind(kind);
        if (!partner.isEmpty())
            cart.setPartner({partner, "김고객", "", "", Money(), 0});
        cart.setWorkDate("20240510");
        const int row = cart.Proc상품선택(product("P1", "사과"));
        cart.setUnitPrice(row, Money::won(6300));
        PosTender t(s);
        t.setDue(cart.total());
        t.setCash(Money::won(cash));
        t.setCard(Money::won(card));
        // walkInUnpaid is compared only for the sale and return kinds 0 to 3.
        if (kind < 4)
            QCOMPARE(PosSaveCheck::walkInUnpaid(cart, t), Money::won(unpaid));
        m_sink.clear();
        QCOMPARE(int(PosSaveCheck::run(cart, t, false, held)), result);
        if (result == int(PosSaveCheck::Result::Refused)) {
            QCOMPARE(m_sink.messages.size(), 1);
            // The refusal quotes the unpaid amount followed by 원.
            QVERIFY2(m_sink.messages[0].text.contains(Money::won(unpaid).format() + "원"), qPrintable(m_sink.messages[0].text));
        }
    }

    // 현금영수증자동: which saves open the cash-receipt screen first.
    void cashReceiptOffered_data()
    {
        QTest::addColumn<int>("automatic");
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("cash");
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("offered");
        // A cash sale of 6,300 with both settings on, not yet issued and not held, opens the
        // cash-receipt screen.
        QTest::newRow("cash sale") << 1 << 1 << 0 << 6300LL << false << false << true;
        QTest::newRow("wholesale cash sale") << 1 << 1 << 1 << 6300LL << false << false << true;
        QTest::newRow("setting off") << 0 << 1 << 0 << 6300LL << false << false << false;
        QTest::newRow("no card approval in use") << 1 << 0 << 0 << 6300LL << false << false << false;
        // At 4,000 it is not offered, so the default minimum lies above 4,000 and at or below
        // 6,300.
        QTest::newRow("below the minimum") << 1 << 1 << 0 << 4000LL << false << false << false;
        QTest::newRow("already issued") << 1 << 1 << 0 << 6300LL << true << false << false;
        QTest::newRow("held") << 1 << 1 << 0 << 6300LL << false << true << false;
        // Purchases and returns are never offered the cash-receipt screen.
        QTest::newRow("purchase") << 1 << 1 << 4 << 6300LL << false << false << false;
        QTest::newRow("return") << 1 << 1 << 2 << 6300LL << false << false << false;
    }
    void cashReceiptOffered()
    {
        QFETCH(int, automatic);
        QFETCH(int, cards);
        QFETCH(int, kind);
        QFETCH(qint64, cash);
        QFETCH(bool, done);
        QFETCH(bool, held);
        QFETCH(bool, offered);
        FakeLookup l;
        PosSettings s;
        s.현금영수증자동 = automatic;
        s.신용카드 = cards;
        PosCart cart(s, l);
        cart.setKind(kind);
        const int row = cart.Proc상품선택(product("P1", "사과"));
        cart.setUnitPrice(row, Money::won(cash));
        PosTender t(s);
        t.setDue(cart.total());
        t.allCash();
        QCOMPARE(PosSaveCheck::offerCashReceipt(cart, t, done, held), offered);
    }

    // Lines already on the cart take the new kind's price: a purchase costs
    // the purchase price, and back on the sale the retail or pack price.
    void kindChangeReprices()
    {
        FakeLookup l;
        const ProductRow p = product("P1", "사과");
        l.names = {p};
        // The same product under a plain barcode and under an extended barcode of 6 at 950.
        l.entries = {{p, PosLookup::바코드, "8801"}, {p, PosLookup::확장바코드, "8809", 6, Money::won(950)}};
        PosCart cart(PosSettings{}, l);
        QCOMPARE(cart.enterCode("8801").outcome, PosCart::ScanResult::Added);
        QCOMPARE(cart.enterCode("8809").outcome, PosCart::ScanResult::Added);
        QCOMPARE(cart.line(0).단가, Money::won(1000));
        QVERIFY(cart.setKind(PosKind::매입));
        // On a purchase both lines take 600. The pack line keeps its 6 units, giving 600 + 3,600.
        QCOMPARE(cart.line(0).단가, Money::won(600));
        QCOMPARE(cart.line(1).단가, Money::won(600));
        QCOMPARE(cart.line(1).수량, 6.0);
        QCOMPARE(cart.total(), Money::won(600 + 3600));
        QVERIFY(cart.setKind(PosKind::매출도매));
        QCOMPARE(cart.line(0).단가, Money::won(900));
        // On the wholesale sale the plain line takes 900 and the pack line its pack price 950.
        QCOMPARE(cart.line(1).단가, Money::won(950));
        QVERIFY(cart.setKind(PosKind::매출소매));
        QCOMPARE(cart.line(0).단가, Money::won(1000));
        // Back on the retail sale, the plain line returns to 1,000 and its amount follows.
        QCOMPARE(cart.line(0).금액, Money::won(1000));
    }
};

QTEST_GUILESS_MAIN(TestPosLogic)
#include "tst_pos_logic.moc"
