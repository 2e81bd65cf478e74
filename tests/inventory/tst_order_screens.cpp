// The order screens driven by keyboard, offscreen.
#include "ScreenShot.h"
#include "ScreenTest.h"
#include "TestDb.h"
#include "core/Settings.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/ScreenRegistry.h"
#include "inventory/cls발주전표.h"
#include "inventory/ui/OrderEntryScreen.h"
#include "inventory/ui/OrderListScreen.h"
#include "inventory/ui/OrderReorderScreen.h"
#include "inventory/OrderPrint.h"
#include "inventory/ui/OrderScreens.h"
#include "reports/Report.h"
#include "slips/SlipCheck.h"
#include "slips/SlipFixture.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using ScreenTest::child;

// Types into the grid's current cell and ends it with Enter.
void typeIntoGrid(QTableView *grid, const QString &text)
{
    // The grid gets the focus first so the first character reaches it; that key opens the cell
    // editor, which then holds the focus and takes the rest of the text.
    grid->setFocus();
    QTest::keyClicks(grid, text.left(1)); // opens the editor
    QWidget *editor = QApplication::focusWidget();
    // Fails here when typing did not open an editor, so later comparisons do not fail on a cell
    // that was never edited.
    QVERIFY(editor && editor != grid);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets the model take the committed value and the view move its current cell before the caller
    // reads the index.
    QApplication::processEvents();
}

// Shows and activates the screen and waits until it is exposed, so later key clicks go to a window
// that can hold the focus.
void show(QWidget *w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
}
}

class TestOrderScreens : public QObject
{
    Q_OBJECT
private slots:
    // Runs once: opens the test database and registers the order screens so the registry can build
    // them by name.
    void initTestCase()
    {
        TVX_OPEN_DB();
        OrderScreens::registerScreens();
    }
    // Runs before each test, so no test sees another's orders: every table is emptied and the
    // shop, two suppliers and two products are laid down again.
    void init()
    {
        TestDb::clearAll();
        Fx::shop();
        settings().ini.set(u"전표연습모드"_s, 0);
        Fx::partner(u"S00001"_s, 0, u"가나상사"_s);
        Fx::partner(u"S00002"_s, 0, u"다라유통"_s);
        Fx::product(u"P1"_s, u"가방"_s, 1000, 1500, u"8800000000017"_s);
        Fx::product(u"P2"_s, u"모자"_s, 700, 900);
        // P2 gets target 20, order unit 5 and last supplier S00002; the F2 automatic order in the
        // keyboard test depends on these figures for its single line of 25.
        Db::run(u"UPDATE 사용상품 SET 적정재고 = 20, 주문단위 = 5, 최근매입처 = 'S00002' WHERE 제품코드 = 'P2'"_s);
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        // Every question the code asks is answered yes unless a test queues other answers.
        TestDb::sink().defaultAnswer = true;
    }
    void cleanupTestCase() { TestDb::close(); }

    // Each of the three screen names must be buildable through the registry once registerScreens
    // has run.
    void registered()
    {
        for (const QString &f : {u"frm발주서작성"_s, u"frm발주서조회"_s, u"frm적정재고자동계산"_s})
            QVERIFY2(ScreenRegistry::isBuilt(f), qPrintable(f));
    }

    void orderEntryByKeyboard()
    {
        OrderEntryScreen w;
        show(&w);
        QTableView *grid = child<QTableView>(&w, u"grd발주상품"_s);

        // F2: the automatic order lists P2 (stock 0, target 20, unit 5 -> 25).
        QTest::keyClick(&w, Qt::Key_F2);
        // 25 is the shortfall 20 (target 20, stock 0) in units of 5, plus one more unit because
        // the shortfall is an exact number of units.
        QCOMPARE(w.entry().lineCount(), 1);
        QCOMPARE(w.entry().lines().at(0).주문수량, 25.0);

        // A product by barcode into the code field; the cursor goes to its quantity.
        auto *code = child<QLineEdit>(&w, u"txt상품코드"_s);
        code->setFocus();
        // P1's barcode, not its code, goes into the field; the screen finds the product by it and
        // adds a second line.
        QTest::keyClicks(code, u"8800000000017"_s);
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(w.entry().lineCount(), 2);
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(grid->currentIndex().column(), int(OrderLineModel::ColQty));
        // Each value ends with Enter, which moves the current cell one column to the right:
        // quantity, price, supplier, remark.
        typeIntoGrid(grid, u"4"_s);      // quantity, Enter moves to the price
        QCOMPARE(grid->currentIndex().column(), int(OrderLineModel::ColPrice));
        typeIntoGrid(grid, u"1200"_s);   // price, on to the supplier
        QCOMPARE(grid->currentIndex().column(), int(OrderLineModel::ColPartner));
        typeIntoGrid(grid, u"S00001"_s);
        QCOMPARE(grid->currentIndex().column(), int(OrderLineModel::ColRemark));
        // Enter on the remark leaves the line and goes to the code column of the empty row after
        // it.
        QTest::keyClick(grid, Qt::Key_Return); // past the remark: the empty row takes a code
        QCOMPARE(grid->currentIndex().row(), 2);
        QCOMPARE(grid->currentIndex().column(), int(OrderLineModel::ColCode));
        QCOMPARE(w.entry().lines().at(1).주문수량, 4.0);
        QCOMPARE(w.entry().lines().at(1).입고단가, Money::won(1200));
        QCOMPARE(w.entry().lines().at(1).거래처명, u"가나상사"_s);
        // 22,300 is P2's 25 at its purchase price 700 (17,500) plus P1's 4 at 1,200 (4,800).
        QVERIFY(child<QLabel>(&w, u"lbl합계"_s)->text().contains(u"22,300"_s));
        ScreenShot::shot(&w, u"frm발주서작성"_s, ScreenShot::screenSizes());

        // F5 writes the lines as pending; F9 then makes one order per supplier, P2 for S00002 and
        // P1 for S00001, so two order headers, no pending lines left and an empty grid.
        QTest::keyClick(grid, Qt::Key_F5); // temporary save
        QVERIFY(TestDb::sink().contains(u"임시저장을 완료하였습니다"_s));
        QTest::keyClick(grid, Qt::Key_F9); // orders by supplier
        QVERIFY(TestDb::sink().contains(u"발주서 작성을 완료하였습니다."_s));
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 발주전표"_s), 2);
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 발주상품 WHERE 임시번호 = 1"_s), 0);
        QCOMPARE(w.entry().lineCount(), 0);
    }

    // The order is made through OrderEntry, without a screen, so the list screen opens with one
    // order and one detail line.
    void orderListMakesReceivingSlip()
    {
        OrderEntry e;
        e.발주일자 = Clock::workDate();
        QVERIFY(e.enterCode(0, u"P1"_s));
        e.setQuantity(0, 3);
        QVERIFY(e.setPartner(0, u"S00001"_s));
        QCOMPARE(e.makeOrders().size(), 1);

        OrderListScreen w;
        show(&w);
        QCOMPARE(w.listModel()->totalRows(), 1);
        QCOMPARE(w.detailModel()->rowCount(), 1);
        ScreenShot::shot(&w, u"frm발주서조회"_s, ScreenShot::screenSizes());
        auto *list = child<QTableView>(&w, u"grd발주목록"_s);
        // The partner's name keeps a readable width on a 1024 screen.
        w.resize(1024, 700);
        // The resize has to be processed before the column width is read.
        QApplication::processEvents();
        QVERIFY2(list->columnWidth(3) >= 150, qPrintable(QString::number(list->columnWidth(3))));
        list->setFocus();
        // F9 turns the listed order into a receiving slip: P1's stock rises by 3, the order row
        // shows 매입여부 1, the slip check finds no difference and the supplier now has a positive
        // balance.
        QTest::keyClick(list, Qt::Key_F9);
        QVERIFY(TestDb::sink().contains(u"등록이 모두 완료되었습니다"_s));
        QCOMPARE(Fx::stock(u"P1"_s), 3.0);
        QCOMPARE(w.listModel()->value(0, u"매입여부"_s).toInt(), 1);
        QVERIFY(SlipCheck::all().isEmpty());
        QVERIFY(Fx::balance(u"S00001"_s) > Money());
    }

    void orderPrinted()
    {
        // The PDF goes to TARVIX_SHOT_DIR when it is set, else to the program folder.
        const QString shots = qEnvironmentVariable("TARVIX_SHOT_DIR");
        PdfPresenter pdf(shots.isEmpty() ? TestDb::programFolder() : shots);
        setReportPresenter(&pdf);
        Report::installDefaultForms();
        // With no lines there is nothing to print and run returns false; the one-line order prints
        // once.
        QVERIFY(!OrderPrint::run({}, u"20250310"_s, QString()));
        QVERIFY(OrderPrint::run({{u"가방"_s, u"대"_s, 20, 12, 8, Money::won(1000), Money::won(8000), u"가나상사"_s}}, u"20250310"_s, QString()));
        QCOMPARE(pdf.shown, 1);
        QVERIFY(QFile::exists(pdf.lastPath));
        // The presenter is unset again because pdf is a local that ends with this test.
        setReportPresenter(nullptr);
    }

    // Enter on the period field moves the focus on, and the 3 goes into whichever field then holds
    // it; the Enter that follows there runs the calculation.
    void reorderScreen()
    {
        OrderReorderScreen w;
        show(&w);
        auto *days = child<QLineEdit>(&w, u"txt발주기간"_s);
        days->setFocus();
        QTest::keyClicks(days, u"7"_s);
        QTest::keyClick(days, Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), u"3"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The label shows the same count as the calculation's rows.
        QCOMPARE(w.calc().rows().size(), 2);
        QCOMPARE(child<QLabel>(&w, u"lbl전체건수"_s)->text(), u"전체건수: 2"_s);
        ScreenShot::shot(&w, u"frm적정재고자동계산"_s, ScreenShot::screenSizes());
    }
};

QTEST_MAIN(TestOrderScreens)
#include "tst_order_screens.moc"
