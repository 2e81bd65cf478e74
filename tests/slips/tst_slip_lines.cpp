// Slip lines and the stock replay.
#include "SlipFixture.h"
#include "TestDb.h"
#include "products/ProductEvents.h"
#include "products/cls사용제품.h"
#include "slips/SlipCheck.h"
#include "slips/StockReplay.h"
#include <QTest>

using namespace Fx;

namespace {
// Reads the live lines of one product (rows with Del_Chk = 0) in replay order: date, slip number,
// then serial. Each row becomes a list of a "date+slip-serial" key, stock before, stock after,
// cost and profit. The cost and profit are plain Money values, so the tests can index them as [1]
// and [2] for the two stock figures.
QList<QVariantList> lineFigures(const QString &code)
{
    QList<QVariantList> out;
    QSqlQuery q = Db::run("SELECT 작업일자, 전표번호, 일련번호, 전재고, 현재고, 재고단가, 이익금 FROM 입출상품 WHERE 제품코드 = ? AND Del_Chk = 0 "
                          "ORDER BY 작업일자, 전표번호, 일련번호",
                          {code});
    while (q.next())
        out << QVariantList{q.value(0).toString() + q.value(1).toString() + "-" + q.value(2).toString(), q.value(3).toDouble(),
                            q.value(4).toDouble(), Money::fromDb(q.value(5)).toPlain(), Money::fromDb(q.value(6)).toPlain()};
    return out;
}

// Cancels a saved slip by sending only its date and number with 작업구분 = 2 through UpDate. A failing
// QVERIFY here returns from this helper only, and QTest then marks the calling test failed.
void cancel(const cls전표마스터 &h)
{
    cls전표마스터 c;
    c.작업일자 = h.작업일자;
    c.전표번호 = h.전표번호;
    c.작업구분 = 2;
    QVERIFY(c.UpDate());
}
}

class TestSlipLines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    // Every test starts from empty tables with one shop. P1 costs 1000 and sells for 1500, and
    // carries a barcode for the price-memory test. P2 costs 800 and sells for 1200. There is one
    // supplier (S00001, type 0) and one customer (C00001, type 3).
    void init()
    {
        TestDb::clearAll();
        shop();
        product("P1", "사과", 1000, 1500, "8801234567893");
        product("P2", "배", 800, 1200);
        partner("S00001", 0, "한빛상사");
        partner("C00001", 3, "김고객");
    }
    void cleanupTestCase()
    {
        Clock::setFixed({});
        TestDb::close();
    }

    // Each row averages the carried cost over the stock before with the new price over qty,
    // rounded to whole 1,000 raw units (0.1 won). For example, 2 at 100 won plus 1 at 101 won
    // gives 100.333 won, which is stored as 1,003,000. In raw terms, 10,000,500 rounds up to
    // 10,001,000 and 10,000,495 rounds down. When the stock comes to zero, the result is simply
    // the new price.
    void movingAverage_data()
    {
        QTest::addColumn<qint64>("cost");  // raw 1/10,000 won
        QTest::addColumn<double>("before");
        QTest::addColumn<qint64>("price"); // raw
        QTest::addColumn<double>("qty");
        QTest::addColumn<qint64>("expected"); // raw
        QTest::newRow("carried 10 at 1000, 10 at 1200") << 10000000LL << 10.0 << 12000000LL << 10.0 << 11000000LL;
        QTest::newRow("third rounds down") << 1000000LL << 2.0 << 1010000LL << 1.0 << 1003000LL;
        QTest::newRow("half goes away from zero") << 10000000LL << 1.0 << 10001000LL << 1.0 << 10001000LL;
        QTest::newRow("just under half") << 10000000LL << 1.0 << 10000990LL << 1.0 << 10000000LL;
        QTest::newRow("stock reaches zero") << 10000000LL << 5.0 << 9000000LL << -5.0 << 9000000LL;
        QTest::newRow("fractional quantities") << 10000000LL << 0.5 << 12000000LL << 0.5 << 11000000LL;
        QTest::newRow("large stock") << 12345678LL << 1000000.0 << 12345679LL << 1.0 << 12346000LL;
    }
    void movingAverage()
    {
        QFETCH(qint64, cost);
        QFETCH(double, before);
        QFETCH(qint64, price);
        QFETCH(double, qty);
        QFETCH(qint64, expected);
        QCOMPARE(StockReplay::movingAverage(Money::fromRaw(cost), before, Money::fromRaw(price), qty).raw(), expected);
    }

    // Ten carried at 1000 plus ten bought at 1200 gives 20 at 1100. The sale of 5 at 1500 earns 5
    // × 400. The customer return of 1 takes 400 back, adds the unit to stock (20 − 5 + 1 = 16) and
    // leaves the average unchanged. Only the purchase slip sets the last supplier and the last
    // purchase date.
    void averageCostAndProfit()
    {
        carry("P1", 10, 1000);
        slip(0, "20250301", "S00001", {{"P1", 10, 1200}});
        QCOMPARE(stock("P1"), 20.0);
        QCOMPARE(cost("P1"), Money::won(1100));
        slip(1, "20250302", "", {{"P1", 5, 1500}});
        QCOMPARE(Money::fromDb(Db::scalar("SELECT 이익금 FROM 입출상품 WHERE 작업일자 = '20250302'")), Money::won(5 * 1500 - 5 * 1100));
        // A customer return gives the profit back.
        slip(2, "20250303", "", {{"P1", 1, 1500}});
        QCOMPARE(Money::fromDb(Db::scalar("SELECT 이익금 FROM 입출상품 WHERE 작업일자 = '20250303'")), Money::won(-(1500 - 1100)));
        QCOMPARE(cost("P1"), Money::won(1100));
        QCOMPARE(stock("P1"), 16.0);
        QCOMPARE(Db::scalar("SELECT 최근매입처 FROM 사용상품 WHERE 제품코드 = 'P1'").toString(), QString("S00001"));
        QCOMPARE(Db::scalar("SELECT 최근매입일 FROM 사용상품 WHERE 제품코드 = 'P1'").toString(), QString("20250301"));
    }

    // With stock at −3, the receipt of 5 at 900 does not blend with the negative quantity. The
    // average becomes the receipt price, 900, and the stock becomes 2.
    void receivingIntoNegativeStockTakesThePrice()
    {
        slip(1, "20250301", "", {{"P2", 3, 1200}});
        QCOMPARE(stock("P2"), -3.0);
        // Nothing received yet: the sale was costed at the purchase price.
        QCOMPARE(Money::fromDb(Db::scalar("SELECT 재고단가 FROM 입출상품 WHERE 제품코드 = 'P2'")), Money::won(800));
        QCOMPARE(Money::fromDb(Db::scalar("SELECT 이익금 FROM 입출상품 WHERE 제품코드 = 'P2'")), Money::won(3 * 1200 - 3 * 800));
        slip(0, "20250302", "S00001", {{"P2", 5, 900}});
        QCOMPARE(stock("P2"), 2.0);
        QCOMPARE(cost("P2"), Money::won(900));
    }

    // Two lines of P1 on one slip are chained. The second line starts from the first line's
    // after-stock (0 → −2 → −5), and serial numbers run 1 to 3 across all of the slip's lines.
    void sameProductOnTwoLines()
    {
        const cls전표마스터 h = slip(1, "20250301", "", {{"P1", 2, 1500}, {"P2", 1, 1200}, {"P1", 3, 1400}});
        QCOMPARE(stock("P1"), -5.0);
        const QList<QVariantList> f = lineFigures("P1");
        QCOMPARE(f.size(), 2);
        QCOMPARE(f[0][1].toDouble(), 0.0);
        QCOMPARE(f[0][2].toDouble(), -2.0);
        QCOMPARE(f[1][1].toDouble(), -2.0);
        QCOMPARE(f[1][2].toDouble(), -5.0);
        QCOMPARE(Db::scalar("SELECT MIN(일련번호) FROM 입출상품").toInt(), 1);
        QCOMPARE(Db::scalar("SELECT MAX(일련번호) FROM 입출상품").toInt(), 3);
        // The sink is cleared so that only the progress texts of this line deletion are checked.
        // Deleting with 진행표시 set reports progress, leaves Status at 2, and replays both products
        // back to zero stock.
        TestDb::sink().clear();
        cls입출상품 c;
        c.작업일자 = h.작업일자;
        c.전표번호 = h.전표번호;
        c.작업구분 = 2;
        c.진행표시 = true;
        QVERIFY(c.UpDate());
        QCOMPARE(c.Status, 2);
        QVERIFY(TestDb::sink().progressTexts.contains("총 3 건중 2건을 삭제중입니다"));
        QCOMPARE(stock("P1"), 0.0);
        QCOMPARE(stock("P2"), 0.0);
    }

    // Stock goes 10 − 4 − 1 = 5. Cancelling the sale of 4 restores it to 9, and the later sale is
    // replayed: its before-stock is now 10, because lineFigures no longer returns the cancelled
    // line.
    void cancelRestoresStockAndLaterLines()
    {
        slip(0, "20250301", "S00001", {{"P1", 10, 1000}});
        const cls전표마스터 sale = slip(1, "20250302", "", {{"P1", 4, 1500}});
        slip(1, "20250303", "", {{"P1", 1, 1500}});
        QCOMPARE(stock("P1"), 5.0);
        cancel(sale);
        QCOMPARE(stock("P1"), 9.0);
        const QList<QVariantList> f = lineFigures("P1");
        QCOMPARE(f.last()[1].toDouble(), 10.0);
        QVERIFY(SlipCheck::stock().isEmpty());
    }

    // The purchase dated 0303 is entered last but slots in before both sales. Ten at 1000 plus ten
    // at 2000 averages to 1500, so the replayed sale on 0306 earns 2 × (1500 − 1500) = 0. Stock
    // ends at 10 + 10 − 2 − 2 = 16.
    void backDatedSlipReplaysLaterLines()
    {
        slip(0, "20250301", "S00001", {{"P1", 10, 1000}});
        slip(1, "20250305", "", {{"P1", 2, 1500}});
        slip(1, "20250306", "", {{"P1", 2, 1500}});
        slip(0, "20250303", "S00001", {{"P1", 10, 2000}});
        QCOMPARE(cost("P1"), Money::won(1500));
        QCOMPARE(stock("P1"), 16.0);
        QCOMPARE(Money::fromDb(Db::scalar("SELECT 이익금 FROM 입출상품 WHERE 작업일자 = '20250306'")), Money::won(0));
        // The later purchase stays the last purchase.
        QCOMPARE(Db::scalar("SELECT 최근매입일 FROM 사용상품 WHERE 제품코드 = 'P1'").toString(), QString("20250303"));
        QVERIFY(SlipCheck::all().isEmpty());
    }

    // Each row pairs a slip kind with the ETC_CHK value the slip master is expected to get when
    // one of its lines has a negative quantity.
    void negativeQuantityMarksOppositeKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("etc");
        QTest::newRow("sale") << 1 << 2;
        QTest::newRow("purchase") << 0 << 3;
        QTest::newRow("customer return") << 2 << 1;
        QTest::newRow("adjustment in") << 4 << 5;
    }
    void negativeQuantityMarksOppositeKind()
    {
        QFETCH(int, kind);
        QFETCH(int, etc);
        const cls전표마스터 h = slip(kind, "20250301", "", {{"P1", 2, 1500}, {"P2", -1, 1200}});
        QCOMPARE(Db::scalar("SELECT ETC_CHK FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?", {h.작업일자, h.전표번호}).toInt(), etc);
        QVERIFY(SlipCheck::stock().isEmpty());
    }

    // A live closing dated 0301 together with a carry of 7 at 1100 makes the replay start there.
    // The sale of 2 is costed at 1100 and stock becomes 7 − 2 = 5. The 0301 purchase line keeps
    // the planted value 123, which shows that lines before the closing were not rewritten.
    void closingBoundsTheReplay()
    {
        slip(0, "20250301", "S00001", {{"P1", 10, 1000}});
        // The closing carried 7 at 1,100 over and the lines before it stay as they are.
        Db::run("INSERT INTO 마감이력 (마감번호, 마감일자, 마감구분, Del_Chk) VALUES ('00001', '20250301', 1, 0)");
        carry("P1", 7, 1100);
        Db::run("UPDATE 입출상품 SET 현재고 = 123");
        slip(1, "20250302", "", {{"P1", 2, 1500}});
        QCOMPARE(stock("P1"), 5.0);
        QCOMPARE(Money::fromDb(Db::scalar("SELECT 재고단가 FROM 입출상품 WHERE 작업일자 = '20250302'")), Money::won(1100));
        QCOMPARE(Db::scalar("SELECT 현재고 FROM 입출상품 WHERE 작업일자 = '20250301'").toDouble(), 123.0);
        // A cancelled closing bounds nothing.
        Db::run("UPDATE 마감이력 SET Del_Chk = 1");
        // With the closing marked deleted, the replay of P1 includes the 0301 purchase again.
        cls입출상품::Action재고재계산("P1");
        QCOMPARE(stock("P1"), 7.0 + 10 - 2);
    }

    // The product totals and all line profits are deliberately corrupted, so the check reports 6
    // differences before the replay.
    void replayAllRepairsEveryProduct()
    {
        slip(0, "20250301", "S00001", {{"P1", 10, 1000}, {"P2", 4, 700}});
        slip(1, "20250302", "C00001", {{"P1", 3, 1500}, {"P2", 1, 1200}});
        Db::run("UPDATE 사용상품 SET 재고수량 = 999, 평균단가 = 1");
        Db::run("UPDATE 입출상품 SET 이익금 = 5");
        QCOMPARE(SlipCheck::stock().size(), 6);
        TestDb::sink().clear();
        // An empty product code with the flag set replays every product and returns the total
        // stock. Here that is P1 10 − 3 = 7 plus P2 4 − 1 = 3, giving 10, with a per-product
        // progress text for each.
        const double total = cls입출상품::Action재고재계산("", QString(), true);
        QCOMPARE(total, 10.0);
        QVERIFY(TestDb::sink().progressTexts.contains("배 2 / 2"));
        QVERIFY(TestDb::sink().progressTexts.contains("   총재고수량: 10"));
        QVERIFY(SlipCheck::stock().isEmpty());
    }

    // A sale made with no stock cost is costed at the purchase price; editing
    // that price on the product replays the lines, so a fresh replay agrees.
    void purchasePriceEditReplaysLines_data()
    {
        QTest::addColumn<bool>("throughUpDate");
        QTest::newRow("product edit") << true;
        QTest::newRow("price change") << false;
    }
    // The sale of P2 into no stock is costed at 800. Both rows change the purchase price to 500,
    // one through UpDate(1) and one through 입고단가수정. Any remaining stock differences are logged
    // before the assertion so that a failure shows which lines disagree. The changed profit proves
    // that the lines were replayed.
    void purchasePriceEditReplaysLines()
    {
        QFETCH(bool, throughUpDate);
        slip(1, "20250301", "C00001", {{"P2", 2, 1200}});
        QVERIFY(SlipCheck::stock().isEmpty());
        const Money profitBefore = Money::fromDb(Db::scalar("SELECT 이익금 FROM 입출상품 WHERE 제품코드 = 'P2'"));
        cls사용제품 p;
        QVERIFY(p.RecordSelect("P2", cls사용제품::키_제품코드));
        if (throughUpDate) {
            p.입고단가 = Money::won(500);
            QVERIFY(p.UpDate(1));
        } else {
            QVERIFY(p.입고단가수정("P2", Money::won(500)));
        }
        const QList<CheckDifference> diffs = SlipCheck::stock();
        for (const CheckDifference &d : diffs)
            qWarning() << SlipCheck::format(d);
        QVERIFY(diffs.isEmpty());
        QVERIFY(Money::fromDb(Db::scalar("SELECT 이익금 FROM 입출상품 WHERE 제품코드 = 'P2'")) != profitBefore);
    }

    // With 상품단가수정 set, a sale price is remembered on the product only when the line's barcode is
    // that product's own. P1 therefore takes 1700, while P2 keeps 1200. The purchase of 6 at 650
    // then records the supplier, date, quantity and price as the last purchase, and also as the
    // purchase partner.
    void priceMemoryAndLastPurchase()
    {
        settings().store.set("상품단가수정", 1);
        settings().store.set("매입거래처관리", 2);
        cls전표마스터 h;
        h.작업일자 = "20250301";
        h.전표종류 = 1;
        QList<cls입출상품> ls{line({"P1", 1, 1700}), line({"P2", 1, 1300})};
        ls[0].바코드 = "8801234567893";
        ls[1].바코드 = "8809999999999"; // not this product's barcode
        QVERIFY(h.Action전표저장(ls));
        QCOMPARE(Money::fromDb(Db::scalar("SELECT 소매단가 FROM 사용상품 WHERE 제품코드 = 'P1'")), Money::won(1700));
        QCOMPARE(Money::fromDb(Db::scalar("SELECT 소매단가 FROM 사용상품 WHERE 제품코드 = 'P2'")), Money::won(1200));
        slip(0, "20250302", "S00001", {{"P2", 6, 650}});
        QSqlQuery q = Db::run("SELECT 최근매입처, 최근매입일, 최근매입수량, 입고단가, 매입거래처, 제품분류 FROM 사용상품 WHERE 제품코드 = 'P2'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("S00001"));
        QCOMPARE(q.value(1).toString(), QString("20250302"));
        QCOMPARE(q.value(2).toDouble(), 6.0);
        QCOMPARE(Money::fromDb(q.value(3)), Money::won(650));
        QCOMPARE(q.value(4).toString(), QString("S00001"));
        QCOMPARE(Db::scalar("SELECT 제품분류 FROM 입출상품 WHERE 제품코드 = 'P2' AND 전표종류 = 0").toString(), QString("01"));
    }

    // A line given only a date and no slip number is refused with a message. The zero row count
    // shows that nothing was written.
    void missingKeyWritesNothing()
    {
        cls입출상품 l = line({"P1", 1, 1000});
        l.작업일자 = "20250301";
        QVERIFY(!l.UpDate());
        QVERIFY(TestDb::sink().contains("작업일자, 전표번호 누락 체크(수정사항)"));
        QCOMPARE(count("SELECT COUNT(*) FROM 입출상품"), 0);
    }

    // The seeded history is: carry 2 at 900; receipts of 10 at 1000 (0301) and 10 at 1300 (0303,
    // slip 000001); a sale of 4 (0303, slip 000002); and a kind 3 slip of 1 on 0304. The period's
    // purchase quantity comes to 10 + 10 − 1 = 19. Stock before the 0303 sale is 2 + 10 + 10 = 22.
    // Stock on 0302 is 12, and before the first line it is the carried 2 at 900.
    void queries()
    {
        carry("P1", 2, 900);
        slip(0, "20250301", "S00001", {{"P1", 10, 1000}});
        slip(0, "20250303", "S00001", {{"P1", 10, 1300}});
        slip(1, "20250303", "C00001", {{"P1", 4, 1500}});
        slip(3, "20250304", "S00001", {{"P1", 1, 1300}});
        cls입출상품 q;
        QCOMPARE(q.Fun기간최저매입단가("P1", "20250301", "20250331"), Money::won(1000));
        QCOMPARE(q.Fun기간최고매입단가("P1", "20250301", "20250331"), Money::won(1300));
        QCOMPARE(q.Fun기간내매입수량("P1", "20250301", "20250331"), 19.0);
        QCOMPARE(q.Fun당일시간재고내역("P1", "20250303", "000002"), 10.0);
        const StockPoint before = q.Fun전자료("P1", "20250303", "000002", 1);
        QCOMPARE(before.재고, 22.0);
        const StockPoint first = q.Fun전자료("P1", "20250301", "000001", 1);
        QCOMPARE(first.재고, 2.0);
        QCOMPARE(first.단가, Money::won(900));
        const CurrentStock now = q.Fun현자료("P1", "20250302");
        QCOMPARE(now.현재고, 12.0);
        QCOMPARE(now.소매단가, Money::won(1500));
        // Before the first line the date stands at the carried-over stock, not today's.
        const CurrentStock early = q.Fun현자료("P1", "20250228");
        QCOMPARE(early.현재고, 2.0);
        QCOMPARE(early.재고단가, Money::won(900));
        QCOMPARE(q.단가DataLoad("P1", "20250301", "20250331", 0).size(), 2);
        const RecordList history = q.New입출내역DataLoad("P1", "20250301", "20250331");
        QCOMPARE(history.size(), 4);
        QCOMPARE(ValueUtility::toDouble(history.at(2), "매출"), 4.0);
        QCOMPARE(ValueUtility::text(history.at(0), "거래처명"), QString("한빛상사"));
        QVERIFY(q.GET상품이월정보("P1").found);
        QCOMPARE(q.GET상품이월정보("P1").이월수량, 2.0);
        QVERIFY(q.RecordSelect("20250303", "000002", 1));
        QCOMPARE(q.수량, 4.0);
        QCOMPARE(q.DataLoad("20250303", "000001").size(), 1);
        QVERIFY(q.proc조정입고단가변경());
    }

    // A sale line with 200 of tax shows up as 200 of output VAT, both for the slip and for the
    // partner on that date. Input VAT for the partner stays at a default-constructed Money.
    void vatTotals()
    {
        cls전표마스터 h;
        h.작업일자 = "20250301";
        h.전표종류 = 1;
        h.거래처코드 = "C00001";
        QList<cls입출상품> ls{line({"P1", 2, 1100})};
        ls[0].세액 = Money::won(200);
        QVERIFY(h.Action전표저장(ls));
        cls입출상품 q;
        QCOMPARE(q.Proc부과세(h.작업일자, h.전표번호).출고부과세, Money::won(200));
        QCOMPARE(q.Proc부과세_거래처("C00001", "20250301").출고부과세, Money::won(200));
        QCOMPARE(q.Proc부과세_거래처("C00001", "20250301").입고부과세, Money());
    }
};

QTEST_GUILESS_MAIN(TestSlipLines)
#include "tst_slip_lines.moc"
