// Entry by style on the size screens: the style lookup, its sizes and the
// slip lines the quantities per size make on sales, receiving, adjustment
// and warehouse slips.
#include "SlipFixture.h"
#include "TestDb.h"
#include "slips/AdjustmentSlip.h"
#include "slips/SizeGrid.h"
#include "slips/SlipEntry.h"
#include "slips/WarehouseSlipEntry.h"
#include <QTest>

using namespace Fx;

namespace {
// Joins the text of every message the recording sink holds with " | ", so a failed check prints
// everything that was shown and not only the one message it looked for.
QString messages()
{
    QStringList out;
    for (const SinkMessage &m : TestDb::sink().messages)
        out << m.text;
    return out.join(" | ");
}

// The style that all four sizes T90, T95, T100 and T105 belong to; lookups by prefix, by size key,
// by product code and by barcode are all expected to land on it.
const QString Style = "001001101";

// Renders each size as key=name:제품코드 in grid order, so one comparison checks the order, the keys
// and which product sits behind each size.
QStringList sizeKeys(const SizeGrid &g)
{
    QStringList out;
    for (const StyleSize &s : g.sizes())
        out << s.key + "=" + s.name + ":" + s.product.제품코드;
    return out;
}

// Quantities by size name ("95" -> 2).
void type(SizeGrid &g, const QList<QPair<QString, double>> &q)
{
    // For each (name, quantity) pair the grid index is found by matching the size name; if two
    // sizes had the same name, the last index would win. A name not in the grid fails with that
    // name printed.
    for (const auto &x : q) {
        int index = -1;
        for (int i = 0; i < g.sizeCount(); ++i)
            if (g.sizes().at(i).name == x.first)
                index = i;
        QVERIFY2(index >= 0, qPrintable(x.first));
        // setQuantity has to accept the value; zero is accepted (the "100" -> 0 row below) and a
        // negative value is refused.
        QVERIFY(g.setQuantity(index, x.second));
    }
}
}

class TestSizeGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void init()
    {
        // Runs before every test function, so each one starts on the same shop, clothing products,
        // one customer and one supplier, with no slips left by an earlier test.
        TestDb::clearAll();
        shop();
        clothing();
        partner("C00001", 1, "한빛마트");
        partner("S00001", 0, "한빛상사");
        // The sink is emptied after the setup, so any message a test sees comes from the test
        // itself; queued answers are dropped and the default answer is set to true.
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        TestDb::sink().defaultAnswer = true;
    }
    void cleanupTestCase() { TestDb::close(); }

    void styleFoundByPrefixOrProduct_data()
    {
        // typed is the lookup text; style is the style expected, where empty means the lookup must
        // fail; message is the text expected in the sink when it fails.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("message");
        QTest::newRow("style prefix") << "001001101" << Style << "";
        // The style code followed by the size key "03" still finds the style.
        QTest::newRow("key of a size") << "00100110103" << Style << "";
        QTest::newRow("product code") << "T95" << Style << "";
        QTest::newRow("barcode") << "8809000000901" << Style << "";
        // A style code with no live products fails with the same message as text that matches
        // nothing.
        QTest::newRow("style without products") << "001001102" << "" << "해당 스타일의 상품이 없습니다.";
        QTest::newRow("unknown text") << "XYZ" << "" << "해당 스타일의 상품이 없습니다.";
        QTest::newRow("product without style") << "P9" << "" << "스타일이 지정되지 않은 상품입니다.";
        // T000 is a deleted product, so it gives no style.
        QTest::newRow("deleted product") << "T000" << "" << "해당 스타일의 상품이 없습니다.";
        // Text of blanks only gets its own prompt and not the not-found message.
        QTest::newRow("nothing typed") << "  " << "" << "스타일 또는 상품코드를 입력하십시오.";
    }
    void styleFoundByPrefixOrProduct()
    {
        QFETCH(QString, typed);
        QFETCH(QString, style);
        QFETCH(QString, message);
        SizeGrid g;
        // setStyle returns true exactly when a style is expected. On a fresh grid a failed lookup
        // leaves style() empty.
        QCOMPARE(g.setStyle(typed), !style.isEmpty());
        QCOMPARE(g.style(), style);
        if (style.isEmpty()) {
            QVERIFY2(TestDb::sink().contains(message), qPrintable(messages()));
            QVERIFY(g.isEmpty());
        } else {
            // A successful lookup also takes the style's name and raises no message.
            QCOMPARE(g.name(), QString("라운드티"));
            QVERIFY2(TestDb::sink().messages.isEmpty(), qPrintable(messages()));
        }
    }

    void sizesAreTheLiveProductsOfTheStyle()
    {
        SizeGrid g;
        // A single product code fills every size of its style, not only the typed one.
        QVERIFY(g.setStyle("T100"));
        // Size order is the size table's order (names "100" and "105" sort before "90" as text).
        QCOMPARE(sizeKeys(g), (QStringList{"01=90:T90", "02=95:T95", "03=100:T100", "04=105:T105"}));
        // number() counts from 1: index 2 gives 3, which matches the key "03".
        QCOMPARE(g.sizes().at(2).number(), 3);
        QCOMPARE(g.indexOf("04"), 3);
        // A style again replaces the sizes; a failed lookup keeps the last style.
        QVERIFY(!g.setStyle("001001102"));
        // After the failed lookup the four sizes of the previous style are still there.
        QCOMPARE(g.sizeCount(), 4);
    }

    void quantitiesBecomeLinesPricedAsByCode_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("partner");
        QTest::newRow("sales") << "frm매출전표관리_사이즈" << "C00001";
        QTest::newRow("receiving") << "frm입고전표관리_사이즈" << "S00001";
    }
    void quantitiesBecomeLinesPricedAsByCode()
    {
        QFETCH(QString, form);
        QFETCH(QString, partner);
        // byForm is dereferenced as it is, so every form name in the data rows must be a known
        // family.
        const SlipFamily &f = *SlipFamily::byForm(form);
        SlipEntry e(f);
        // Both slips go through the same steps (reloadSettings, newSlip, choosePartner) before any
        // line is added, so their prices can be compared line by line.
        e.reloadSettings();
        e.newSlip("20250310");
        QVERIFY(e.choosePartner(partner));
        SizeGrid g;
        QVERIFY(g.setStyle(Style));
        // 95 -> 2 and 105 -> 1 make lines, while 100 -> 0 makes none, so lines() holds 2.
        type(g, {{"95", 2}, {"105", 1}, {"100", 0}});
        QCOMPARE(g.lines().size(), 2);
        // addTo returns the number of slip lines it touched. It then clears the quantities but
        // keeps the style (next two checks), so more quantities can be typed at once.
        QCOMPARE(g.addTo(e), 2);
        QCOMPARE(e.lineCount(), 2);
        QCOMPARE(g.totalQuantity(), 0.0); // cleared for the next style
        QCOMPARE(g.style(), Style);

        // The same products typed by code price the same way.
        SlipEntry byCode(f);
        byCode.reloadSettings();
        byCode.newSlip("20250310");
        QVERIFY(byCode.choosePartner(partner));
        QVERIFY(byCode.enterCode(0, "T95"));
        QVERIFY(byCode.enterCode(1, "T105"));
        // Expected code, size number and quantity per line: T95 is size 2 and T105 is size 4.
        const QList<std::tuple<QString, int, double>> expected{{"T95", 2, 2.0}, {"T105", 4, 1.0}};
        for (int i = 0; i < 2; ++i) {
            const SlipEntryLine &l = e.lines().at(i);
            QCOMPARE(l.제품코드, std::get<0>(expected[i]));
            QCOMPARE(l.사이즈번호, std::get<1>(expected[i]));
            QCOMPARE(l.수량, std::get<2>(expected[i]));
            QCOMPARE(l.단가, byCode.lines().at(i).단가);
            QCOMPARE(l.단가세액, byCode.lines().at(i).단가세액);
            QCOMPARE(l.거래단가, byCode.lines().at(i).거래단가);
            // Line tax is the unit tax times the quantity: for T95 at quantity 2 it is twice
            // byCode's 단가세액.
            QCOMPARE(l.세액, byCode.lines().at(i).단가세액 * l.수량);
        }
        // T105's trading price differs by family: 12000 where the family is a purchase, otherwise
        // 22000.
        QCOMPARE(e.lines().at(1).거래단가, f.purchase ? Money::won(12000) : Money::won(22000));
    }

    // The rule: a size already on the slip gets the quantity added to its
    // line (price kept); a line typed by code without a size takes the size.
    void sameStyleAgainAddsToItsLines()
    {
        SlipEntry e(*SlipFamily::byForm("frm매출전표관리_사이즈"));
        e.reloadSettings();
        e.newSlip("20250310");
        QVERIFY(e.choosePartner("C00001"));
        QVERIFY(e.enterCode(0, "T90"));
        e.setQuantity(0, 4);
        SizeGrid g;
        QVERIFY(g.setStyle("T90"));
        type(g, {{"95", 2}});
        QCOMPARE(g.addTo(e), 1);
        e.setPrice(1, Money::won(15000)); // a price typed on the line stays
        type(g, {{"90", 1}, {"95", 3}});
        // Two lines are touched but none is added, so the slip still has 2 lines.
        QCOMPARE(g.addTo(e), 2);
        QCOMPARE(e.lineCount(), 2);
        QCOMPARE(e.lines().at(0).제품코드, QString("T90"));
        QCOMPARE(e.lines().at(0).수량, 5.0);
        QCOMPARE(e.lines().at(0).사이즈번호, 1);
        QCOMPARE(e.lines().at(1).수량, 5.0);
        QCOMPARE(e.lines().at(1).거래단가, Money::won(15000));
        QCOMPARE(e.totals().거래금액, e.lines().at(0).amount() + e.lines().at(1).amount());
    }

    void nothingTypedOrNegativeIsRefused()
    {
        SlipEntry e(*SlipFamily::byForm("frm매출전표관리_사이즈"));
        e.reloadSettings();
        e.newSlip("20250310");
        SizeGrid g;
        // With no style, addTo adds nothing and asks for a style first.
        QCOMPARE(g.addTo(e), 0);
        QVERIFY(TestDb::sink().contains("스타일을 먼저 입력하십시오."));
        QVERIFY(g.setStyle(Style));
        // With a style but every quantity at zero, it also adds nothing, with its own message.
        QCOMPARE(g.addTo(e), 0);
        QVERIFY(TestDb::sink().contains("입력된 사이즈별 수량이 없습니다."));
        // A negative quantity is refused with a message, the stored quantity stays 0 and the slip
        // stays empty.
        QVERIFY(!g.setQuantity(0, -1));
        QVERIFY(TestDb::sink().contains("수량은 0 이상의 숫자로 입력하십시오."));
        QCOMPARE(g.quantity(0), 0.0);
        QCOMPARE(e.lineCount(), 0);
    }

    void adjustmentLinesCarryTheSize()
    {
        // An earlier slip with T95 x10 at 9000 gives T95 the stock of 10 and the cost of 9000
        // checked below.
        slip(0, "20250301", "S00001", {{"T95", 10, 9000}});
        AdjustmentSlip a(true);
        a.setWorkDate("20250310");
        // The line typed by code is index 0 and has no size yet. The grid's 105 x2 later fills in
        // size 4 and makes the quantity 1+2=3, instead of adding a line.
        QCOMPARE(a.addProduct("T105"), 0); // typed by code: size not yet set
        SizeGrid g;
        QVERIFY(g.setStyle(Style));
        type(g, {{"95", 3}, {"105", 2}});
        QCOMPARE(g.addTo(a), 2);
        QCOMPARE(a.lines().size(), 2);
        QCOMPARE(a.lines().at(0).사이즈번호, 4);
        QCOMPARE(a.lines().at(0).수량, 3.0); // 1 typed + 2
        const AdjustmentLine &l = a.lines().at(1);
        QCOMPARE(l.제품코드, QString("T95"));
        QCOMPARE(l.사이즈번호, 2);
        QCOMPARE(l.수량, 3.0);
        QCOMPARE(l.현재고, 10.0);
        QCOMPARE(l.단가, Money::won(9000)); // the stock cost, as a line added by code
        // Typing 95 again adds 1 to the existing T95 line (3 -> 4) and does not add a third line.
        type(g, {{"95", 1}});
        QCOMPARE(g.addTo(a), 1);
        QCOMPARE(a.lines().size(), 2);
        QCOMPARE(a.lines().at(1).수량, 4.0);
        // 전표종류 is set before save. The saved T95 row keeps size number 2, and stock goes from 10
        // to 10-4=6.
        a.전표종류 = 5;
        QVERIFY(a.save());
        QCOMPARE(Db::scalar("SELECT 사이즈번호 FROM 입출상품 WHERE 제품코드 = 'T95' AND 전표종류 = 5 AND Del_Chk = 0").toInt(), 2);
        QCOMPARE(stock("T95"), 6.0);
    }

    void warehouseLinesAddUp()
    {
        WarehouseSlipEntry w;
        w.작업일자 = "20250310";
        SizeGrid g;
        // The style is found from a barcode here.
        QVERIFY(g.setStyle("8809000000952"));
        type(g, {{"90", 2}, {"100", 1}});
        QCOMPARE(g.addTo(w), 2);
        // The second 90 x1 adds to the T90 line (2+1=3), so the total is 3+1=4 over 2 lines.
        type(g, {{"90", 1}});
        QCOMPARE(g.addTo(w), 1);
        QCOMPARE(w.lines().size(), 2);
        QCOMPARE(w.lines().at(0).제품코드, QString("T90"));
        QCOMPARE(w.lines().at(0).이동수량, 3.0);
        QCOMPARE(w.lines().at(1).제품코드, QString("T100"));
        QCOMPARE(w.totalQuantity(), 4.0);
    }

    void styleListFindsStylesByName()
    {
        QString sql;
        QVariantList binds;
        // Fills sql and binds through the pointers; the rows carry the style code, the style name
        // and the count of live products.
        SizeGrid::styleListQuery("라운드", &sql, &binds);
        const Db::Rows rows = Db::select(sql, binds);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toString(), Style);
        QCOMPARE(rows[0][1].toString(), QString("라운드티"));
        QCOMPARE(rows[0][2].toInt(), 4); // the deleted product is left out
        // An empty filter lists every style, and there is still only one, because P9 has none.
        SizeGrid::styleListQuery(QString(), &sql, &binds);
        QCOMPARE(Db::select(sql, binds).size(), 1); // P9 has no style
    }
};

QTEST_MAIN(TestSizeGrid)
#include "tst_size_grid.moc"
