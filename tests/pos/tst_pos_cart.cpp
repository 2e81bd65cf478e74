// The counter's cart against the store database: lookups, prices from the
// partner, discount and purchase rows, and the closing lock in the save checks.
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "partners/cls거래처별상품.h"
#include "pos/PosCart.h"
#include "pos/PosTender.h"
#include "products/cls사용제품.h"
#include <QTest>

namespace {
// Saves a product through cls사용제품::UpDate with purchase 600, wholesale 900, retail 1000 and base
// 800. prices_data expects these figures: 1000 retail, 800 base, 720 after a 10% discount and 600
// purchase.
void addProduct(const QString &code, const QString &name, const QString &barcode, const QString &userCode,
                const QString &abbreviation = QString())
{
    cls사용제품 p;
    p.제품코드 = code;
    p.제품명 = name;
    p.바코드 = barcode;
    p.사용자코드 = userCode;
    p.약어 = abbreviation;
    p.입고단가 = Money::won(600);
    p.도매단가 = Money::won(900);
    p.소매단가 = Money::won(1000);
    p.기본단가 = Money::won(800);
    p.제품분류 = "07";
    // QVERIFY only ends this helper on failure. The calling test carries on and fails later on the
    // missing row.
    QVERIFY(p.UpDate(0));
}

// A purchase slip header and one line, written as the slip classes leave them.
void addPurchase(const QString &date, const QString &number, const QString &partner, const QString &product, qint64 price,
                 int kind = 0, int del = 0, const QString &store = QString())
{
    // An empty store means the current store, app().StoreCode. Only rows passed another store
    // code, such as "0009", count as elsewhere.
    const QString st = store.isEmpty() ? app().StoreCode : store;
    // The header and its line carry the same kind, store and Del_Chk, so a filter on either table
    // sees the same slip.
    QVERIFY(Db::exec("INSERT INTO 전표마스터 (작업일자, 전표번호, 거래처코드, 전표종류, 매장코드, Del_Chk) VALUES (?, ?, ?, ?, ?, ?)",
                     {date, number, partner, kind, st, del}));
    // Always one line with serial 1 and quantity 1. The price is stored in the raw unit through
    // Money::won(price).toDb().
    QVERIFY(Db::exec("INSERT INTO 입출상품 (작업일자, 전표번호, 일련번호, 제품코드, 수량, 단가, 전표종류, 매장코드, Del_Chk) "
                     "VALUES (?, ?, 1, ?, 1, ?, ?, ?, ?)",
                     {date, number, product, Money::won(price).toDb(), kind, st, del}));
}
}

class TestPosCart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        // The clock is fixed at 2024-05-10 09:00, the same day as the "20240510" dates in
        // prices_data.
        Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(9, 0, 0)));
        // Clears the recorded messages, so checks on TestDb::sink() see only what the test itself
        // produced.
        TestDb::sink().clear();
    }

    void lookupOrder_data()
    {
        // This column sets 숫자약어검색. Going by the rows, 0 tries only barcodes, user codes and
        // extended barcodes; 1 adds abbreviations; 2 adds a name search.
        QTest::addColumn<int>("abbreviationSearch");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("product"); // "" = not found
        QTest::addColumn<double>("qty");
        QTest::addColumn<qint64>("price");
        // "8801111" is P1's barcode and also P2's user code. P1 wins, so barcodes are tried before
        // user codes.
        QTest::newRow("barcode beats another's user code") << 0 << "8801111" << "P1" << 1.0 << 1000LL;
        QTest::newRow("user code") << 0 << "2200001" << "P5" << 1.0 << 1000LL;
        // Extended barcode X1 gives P2 as a pack of 6 at 950 each.
        QTest::newRow("extended barcode") << 0 << "8809999" << "P2" << 6.0 << 950LL;
        // X2 points at the same product but is marked deleted, so the code is not found at all.
        QTest::newRow("deleted extended barcode") << 0 << "8808888" << "" << 0.0 << 0LL;
        QTest::newRow("abbreviation off") << 0 << "SG" << "" << 0.0 << 0LL;
        QTest::newRow("abbreviation on") << 1 << "SG" << "P3" << 1.0 << 1000LL;
        // The name search needs level 2. At level 2, P4 (삭제된새우) is deleted, so only 새우깡 matches
        // and goes straight to the cart.
        QTest::newRow("name needs level 2") << 1 << "새우" << "" << 0.0 << 0LL;
        QTest::newRow("name, one hit") << 2 << "새우" << "P3" << 1.0 << 1000LL;
    }
    void lookupOrder()
    {
        QFETCH(int, abbreviationSearch);
        QFETCH(QString, code);
        QFETCH(QString, product);
        QFETCH(double, qty);
        QFETCH(qint64, price);
        addProduct("P1", "바코드상품", "8801111", "2200002");
        addProduct("P2", "사용자코드상품", "8802222", "8801111");
        addProduct("P5", "다른상품", "8805555", "2200001");
        addProduct("P3", "새우깡", "8803333", "2200003", "SG");
        addProduct("P4", "삭제된새우", "8804444", "2200004");
        // Marks P4 deleted after saving it, so the name search at level 2 finds a single hit.
        QVERIFY(Db::exec("UPDATE 사용상품 SET Del_Chk = 1 WHERE 제품코드 = 'P4'"));
        QVERIFY(Db::exec("INSERT INTO 확장바코드 (바코드코드, 바코드구분, 제품코드, 바코드, 포장수량, 판매단가, Del_Chk) VALUES "
                         "('X1', '1', 'P2', '8809999', 6, ?, 0), ('X2', '1', 'P2', '8808888', 6, ?, 1)",
                         {Money::won(950).toDb(), Money::won(950).toDb()}));
        // Starts from the stored settings and changes only the search level.
        PosSettings s = PosSettings::current();
        s.숫자약어검색 = abbreviationSearch;
        PosDbLookup lookup;
        PosCart cart(s, lookup);
        const PosCart::ScanResult r = cart.enterCode(code);
        if (product.isEmpty()) {
            QCOMPARE(r.outcome, PosCart::ScanResult::NotFound);
            QCOMPARE(cart.lineCount(), 0);
            return;
        }
        QCOMPARE(r.outcome, PosCart::ScanResult::Added);
        QCOMPARE(cart.line(0).product.제품코드, product);
        QCOMPARE(cart.line(0).수량, qty);
        QCOMPARE(cart.line(0).단가, Money::won(price));
    }

    void countedLinesFromTerminal()
    {
        addProduct("P1", "바코드상품", "8801111", "2200002");
        addProduct("P2", "묶음상품", "8802222", "2200003");
        QVERIFY(Db::exec("INSERT INTO 확장바코드 (바코드코드, 바코드구분, 제품코드, 바코드, 포장수량, 판매단가, Del_Chk) VALUES "
                         "('X1', '1', 'P2', '8809999', 6, ?, 0)",
                         {Money::won(950).toDb()}));
        PosDbLookup lookup;
        PosCart cart(PosSettings::current(), lookup);
        int taken = -1;
        // "2200003" is P2's user code with quantity 0, which counts as one. "8809999" is P2's pack
        // of 6 taken twice, giving 12. "9999999" matches nothing and comes back in the list. taken
        // counts the 3 entries that reached the cart.
        const QStringList unknown = cart.addCounted({{"8801111", 3}, {"2200003", 0}, {"8809999", 2}, {"9999999", 4}}, &taken);
        QCOMPARE(unknown, QStringList{"9999999"});
        QCOMPARE(taken, 3);
        double p1 = 0, p2 = 0;
        for (int i = 0; i < cart.lineCount(); ++i)
            (cart.line(i).product.제품코드 == "P1" ? p1 : p2) += cart.line(i).수량;
        QCOMPARE(p1, 3.0);
        QCOMPARE(p2, 1.0 + 12.0); // a quantity of 0 counts as one; two packs of six
    }

    // A counted line whose amount leaves what a slip can carry stays off the
    // cart; the total never wraps round to a small figure.
    void countedLinesRefuseOverflow()
    {
        addProduct("P1", "바코드상품", "8801111", "2200002");
        addProduct("P9", "비싼상품", "8809990", "2200009");
        // Sets a retail price so large that even one unit is refused, as the expected tooLarge
        // list shows for the quantity 1 entry.
        QVERIFY(Db::exec("UPDATE 사용상품 SET 소매단가 = ? WHERE 제품코드 = 'P9'", {Money::won(922337203685477LL).toDb()}));
        PosDbLookup lookup;
        PosCart cart(PosSettings::current(), lookup);
        int taken = -1;
        QStringList tooLarge;
        const QStringList unknown =
            cart.addCounted({{"8801111", 2}, {"8809990", 99999}, {"8809990", 1}, {"2200002", 1}}, &taken, &tooLarge);
        QVERIFY(unknown.isEmpty());
        QCOMPARE(taken, 2);
        QCOMPARE(tooLarge, (QStringList{"8809990", "8809990"}));
        QCOMPARE(cart.total(), Money::won(3000));
        // A scanned one is refused with a message, the cart as it was.
        TestDb::sink().clear();
        // A single scan of the same product is refused as well: the line count stays at 2, with
        // one message.
        const PosCart::ScanResult r = cart.enterCode("8809990");
        QCOMPARE(r.outcome, PosCart::ScanResult::Refused);
        QCOMPARE(cart.lineCount(), 2);
        QVERIFY(TestDb::sink().contains("금액이 너무 커서"));
    }

    // Unknown codes are checked in batches: a long file of them is quick and
    // reported once.
    void countedUnknownCodesInBatches()
    {
        addProduct("P1", "바코드상품", "8801111", "2200002");
        PosDbLookup lookup;
        PosCart cart(PosSettings::current(), lookup);
        QList<QPair<QString, double>> lines;
        for (int i = 0; i < 2000; ++i)
            lines.append({QString::number(9900000000000LL + i), 1});
        lines.append({"8801111", 5});
        int taken = -1;
        const QStringList unknown = cart.addCounted(lines, &taken);
        QCOMPARE(unknown.size(), 2000);
        QCOMPARE(taken, 1);
        // The one known code still lands on the cart with its quantity 5 after the unknown batch.
        QCOMPARE(cart.line(0).수량, 5.0);
        // knownCodes matches barcodes and user codes as given. " 8801111 " with blanks is not
        // returned, so this call does not trim its input.
        const QSet<QString> known = lookup.knownCodes({"8801111", "2200002", "nothing", " 8801111 "});
        QCOMPARE(known, (QSet<QString>{"8801111", "2200002"}));
    }

    void prices_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("levels");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("date");
        QTest::addColumn<qint64>("price");
        QTest::newRow("retail") << 0 << 0 << "" << "20240510" << 1000LL;
        // C00001 has rows from 20240301 at 1000 and from 20240501 at 900. On 20240430 the March
        // row applies; from 20240501 the May row applies.
        QTest::newRow("partner price before its change") << 0 << 2 << "C00001" << "20240430" << 1000LL;
        QTest::newRow("partner price on its change") << 0 << 2 << "C00001" << "20240501" << 900LL;
        // On 20240228 no partner row has started yet, so the base price 800 applies.
        QTest::newRow("partner price, none yet") << 0 << 2 << "C00001" << "20240228" << 800LL;
        QTest::newRow("walk-in customer: base price") << 0 << 2 << "" << "20240510" << 800LL;
        QTest::newRow("other partner's rows do not apply") << 0 << 2 << "C00002" << "20240510" << 800LL;
        // Level 4 takes the base price 800 less the 10% discount from 20240101, giving 720. Before
        // that date it stays 800.
        QTest::newRow("product discount") << 0 << 4 << "" << "20240510" << 720LL;
        QTest::newRow("product discount before it starts") << 0 << 4 << "" << "20231231" << 800LL;
        // Cart kind 4 is a purchase and is priced at the product's purchase price, 600.
        QTest::newRow("purchase") << 4 << 0 << "S00001" << "20240510" << 600LL;
        // Kind 5 takes the partner's newest live purchase at this store up to the date: 640 from
        // 20240502. The cancelled, other-supplier, other-store, sale and later rows are all
        // skipped.
        QTest::newRow("return: newest live purchase from the partner") << 5 << 0 << "S00001" << "20240510" << 640LL;
        // Up to 20240401 the only qualifying purchase is the one from 20240301 at 620.
        QTest::newRow("return: purchases before the date") << 5 << 0 << "S00001" << "20240401" << 620LL;
        // Without any purchase from the partner, the price falls back to the product's purchase
        // price, 600.
        QTest::newRow("return: never bought from the partner") << 5 << 0 << "S00009" << "20240510" << 600LL;
    }
    void prices()
    {
        QFETCH(int, kind);
        QFETCH(int, levels);
        QFETCH(QString, partner);
        QFETCH(QString, date);
        QFETCH(qint64, price);
        addProduct("P1", "사과", "8801111", "2200001");
        for (const auto &[d, out] : QList<QPair<QString, qint64>>{{"20240301", 1000}, {"20240501", 900}}) {
            cls거래처별상품 r;
            r.거래처코드 = "C00001";
            r.제품코드 = "P1";
            r.적용일자 = d;
            r.출고단가 = Money::won(out);
            QVERIFY(r.UpDate(0));
        }
        QVERIFY(Db::exec("INSERT INTO 상품별할인율 (제품코드, 적용시작일, 할인율) VALUES ('P1', '20240101', 10)"));
        addPurchase("20240301", "000001", "S00001", "P1", 620);
        addPurchase("20240502", "000001", "S00001", "P1", 640);
        addPurchase("20240503", "000001", "S00001", "P1", 700, 0, 1);             // cancelled
        addPurchase("20240504", "000001", "S00002", "P1", 710);                   // another supplier
        addPurchase("20240505", "000001", "S00001", "P1", 720, 0, 0, "0009");     // another store
        addPurchase("20240506", "000001", "S00001", "P1", 730, 1);                // a sale, not a purchase
        addPurchase("20240601", "000001", "S00001", "P1", 750);                   // after the slip
        PosSettings s = PosSettings::current();
        s.단가단계 = levels;
        PosDbLookup lookup;
        PosCart cart(s, lookup);
        // The kind is set on an empty cart, so no question is asked and setKind returns true.
        QVERIFY(cart.setKind(kind));
        cart.setWorkDate(date);
        if (!partner.isEmpty())
            cart.setPartner({partner, "거래처", "", "", Money(), 0});
        QCOMPARE(cart.enterCode("8801111").outcome, PosCart::ScanResult::Added);
        QCOMPARE(cart.line(0).단가, Money::won(price));
    }

    void lastPurchaseBeforeLoadedSlip()
    {
        // Three purchases on one day, told apart only by slip number.
        addPurchase("20240510", "000001", "S00001", "P1", 610);
        addPurchase("20240510", "000002", "S00001", "P1", 620);
        addPurchase("20240510", "000003", "S00001", "P1", 630);
        bool found = false;
        // The third argument is date and slip number run together. The result is the newest
        // purchase strictly before it: slip 000002 at 620, not slip 000003 itself.
        QCOMPARE(PosDbLookup::lastPurchasePrice("S00001", "P1", "20240510000003", &found), Money::won(620));
        QVERIFY(found);
        // A key past all three slips gives the latest one, 630.
        QCOMPARE(PosDbLookup::lastPurchasePrice("S00001", "P1", "20240510999999", &found), Money::won(630));
        // Nothing comes before the first slip, so found is set to false.
        PosDbLookup::lastPurchasePrice("S00001", "P1", "20240510000001", &found);
        QVERIFY(!found);
    }

    void closedDateRefused()
    {
        addProduct("P1", "사과", "8801111", "2200001");
        // Records a closing on 20240509 that takes effect from that date.
        QVERIFY(Db::exec("INSERT INTO 마감이력 (마감번호, 마감일자, 마감메모, 마감구분, 담당자, Del_Chk, 시행기준일자) "
                         "VALUES ('00001', '20240509', '', 1, '', 0, '20240509')"));
        PosDbLookup lookup;
        PosCart cart(PosSettings::current(), lookup);
        // One line on the cart, so the save check reaches the closing test instead of stopping at
        // an empty cart.
        cart.enterCode("8801111");
        PosTender t(cart.settings());
        // The work date is given with dashes and still matches the undashed closing date 20240509.
        cart.setWorkDate("2024-05-09");
        // A closed date is refused with exactly one message.
        QCOMPARE(PosSaveCheck::run(cart, t), PosSaveCheck::Result::Closed);
        QCOMPARE(TestDb::sink().messages.size(), 1);
        TestDb::sink().clear();
        cart.setWorkDate("2024-05-10");
        // The day after the closing date passes with no message.
        QCOMPARE(PosSaveCheck::run(cart, t), PosSaveCheck::Result::Ok);
        QVERIFY(TestDb::sink().messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPosCart)
#include "tst_pos_cart.moc"
