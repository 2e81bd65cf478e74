// The adjustment and warehouse screens driven by keyboard, offscreen.
#include "ScreenShot.h"
#include "ScreenTest.h"
#include "SlipFixture.h"
#include "TestDb.h"
#include "core/Settings.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/ScreenRegistry.h"
#include "slips/cls창고입출전표.h"
#include "core/ui/MainWindow.h"
#include "core/ui/Shell.h"
#include "core/ui/WindowPlacement.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include "slips/AdjustmentSlip.h"
#include "slips/ui/AdjustmentSlipScreen.h"
#include "slips/ui/InquiryScreens.h"
#include "slips/ui/SizeEntryPanel.h"
#include "slips/ui/StockSlipScreens.h"
#include "slips/ui/StockSlipWidgets.h"
#include "slips/ui/WarehouseSlipScreen.h"
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using ScreenTest::child;

// Types text into the grid's current cell and ends it with Enter.
void typeIntoGrid(QTableView *grid, const QString &text)
{
    // The first key opens the current cell's editor, which takes focus; the check that focus left
    // the grid proves an editor opened before Enter commits it.
    grid->setFocus();
    QTest::keyClicks(grid, text);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

double history(const QString &date, const QString &product)
{
    // -999 comes back when 창고재고이력 has no row for that date and product, so a missing row cannot
    // pass as zero.
    return Db::scalar(u"SELECT 재고수량 FROM 창고재고이력 WHERE 변경일자 = ? AND 제품코드 = ?"_s, {date, product}, -999).toDouble();
}
}

class TestStockScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        // Opens the database once and registers the stock screens so ScreenRegistry can create
        // them by form name.
        StockSlipScreens::registerScreens();
    }
    void init()
    {
        TestDb::clearAll();
        Fx::shop();
        settings().ini.set(u"전표연습모드"_s, 0);
        Fx::product(u"P1"_s, u"가방"_s, 1000, 1500, u"8800000000017"_s);
        Fx::product(u"P2"_s, u"모자"_s, 700, 900);
        Fx::partner(u"S00001"_s, 0);
        // A receiving slip of 10 P1 on 2025-03-01 gives P1 the stock of 10 the adjustment cases
        // expect.
        Fx::slip(0, u"20250301"_s, u"S00001"_s, {{u"P1"_s, 10, 1000}});
        TestDb::sink().clear();
        // Confirmation questions are answered yes, so F5's save question does not stop a save.
        TestDb::sink().defaultAnswer = true;
    }
    void cleanupTestCase() { TestDb::close(); }

    void screensFitSmallDisplay_data()
    {
        QTest::addColumn<QString>("form");
        for (const char *f : {"frm조정전표관리", "frm조정전표관리_사이즈", "frm창고전표관리", "frm창고전표관리_사이즈", "frm입출전표조회", "frm유효기간관리"})
            QTest::newRow(f) << QString::fromUtf8(f);
    }
    void screensFitSmallDisplay()
    {
        QFETCH(QString, form);
        std::unique_ptr<QWidget> w(ScreenRegistry::create(form));
        QCOMPARE(w->objectName(), form);
        // The document area of the main window on a 1024x768 display.
        const QSize m = w->minimumSizeHint().expandedTo(w->minimumSize());
        // The minimum must fit 1000x600, and the size a screen opens at must be 900 to 1010 wide;
        // the failure message gives the minimum as width x height.
        QVERIFY2(m.width() <= 1000 && m.height() <= 600, qPrintable(QString::number(m.width()) + u"x"_s + QString::number(m.height())));
        QVERIFY(w->size().width() >= 900 && w->size().width() <= 1010);
    }

    void openInsideMainWindow_data()
    {
        QTest::addColumn<QSize>("display");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
    }
    void openInsideMainWindow()
    {
        QFETCH(QSize, display);
        // Forgets remembered placements so each display starts from the screens' own opening
        // sizes.
        WindowPlacement::forget();
        auto *main = new MainWindow;
        main->resize(display);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QMdiArea *area = Shell::instance().mdiArea();
        QVERIFY(area);
        for (const char *f : {"frm조정전표관리", "frm창고전표관리", "frm입출전표조회", "frm유효기간관리"}) {
            const QString form = QString::fromUtf8(f);
            QWidget *w = Shell::instance().showScreen(form);
            QVERIFY(w);
            QApplication::processEvents();
            QMdiSubWindow *sub = area->activeSubWindow();
            QVERIFY(sub);
            // Wholly inside the document area and at least its minimum size.
            QVERIFY2(area->viewport()->rect().contains(sub->geometry()), qPrintable(form));
            QVERIFY(w->width() >= w->minimumSizeHint().width() && w->height() >= w->minimumSizeHint().height());
            const QString dir = qEnvironmentVariable("TARVIX_SHOT_DIR");
            // With TARVIX_SHOT_DIR set, the whole main window is saved per screen and display
            // width.
            if (!dir.isEmpty())
                main->grab().save(dir + u"/main-"_s + form + u"-"_s + QString::number(display.width()) + u".png"_s);
            // Each subwindow is closed before the next opens; main, created with new, is deleted
            // at the end.
            sub->close();
            QApplication::processEvents();
        }
        delete main;
        QApplication::processEvents();
    }

    void adjustmentOutByKeyboard()
    {
        std::unique_ptr<QWidget> w(ScreenRegistry::create(u"frm조정전표관리"_s));
        QCOMPARE(w->objectName(), u"frm조정전표관리"_s);
        auto *screen = qobject_cast<AdjustmentSlipScreen *>(w.get());
        QVERIFY(screen);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        child<QDateEdit>(w.get(), u"dtp작업일자"_s)->setDate(QDate(2025, 3, 5));
        QVERIFY(child<QRadioButton>(w.get(), u"opt조정출고"_s)->isChecked()); // new slips take stock out
        auto *code = child<QLineEdit>(w.get(), u"txt상품코드"_s);
        code->setFocus();
        // The barcode from init finds P1, whose current stock of 10 comes from the receiving slip
        // in init.
        QTest::keyClicks(code, u"8800000000017"_s);
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(screen->slip().lines().size(), 1);
        QCOMPARE(screen->slip().lines().at(0).현재고, 10.0);
        auto *grid = child<QTableView>(w.get(), u"grd상품"_s);
        // After the lookup the cursor waits in the new line's quantity column.
        QCOMPARE(grid->currentIndex().column(), int(AdjustmentLineModel::Qty));
        typeIntoGrid(grid, u"3"_s);
        QCOMPARE(screen->slip().lines().at(0).수량, 3.0);
        // Enter moved on to the price.
        QCOMPARE(grid->currentIndex().column(), int(AdjustmentLineModel::Price));
        // The same product again is refused.
        code->setFocus();
        // Entering P1 again, by code this time, is refused with the duplicate message and adds no
        // line.
        QTest::keyClicks(code, u"P1"_s);
        QTest::keyClick(code, Qt::Key_Return);
        QVERIFY(TestDb::sink().contains(u"상품이 중복되었습니다."_s));
        QCOMPARE(screen->slip().lines().size(), 1);
        // The shots are taken at the document sizes; the window then goes back to 1000x660 before
        // saving.
        ScreenShot::shot(w.get(), u"adjustment"_s, ScreenShot::documentSizes());
        w->resize(1000, 660);

        QTest::keyClick(w.get(), Qt::Key_F5);
        // F5 saves: P1 falls 10 - 3 = 7 and the slip gets number 000001.
        QCOMPARE(Fx::stock(u"P1"_s), 7.0);
        QCOMPARE(screen->slip().전표번호, u"000001"_s);
        QCOMPARE(screen->listModel()->totalRows(), 1); // the list shows the saved slip

        // F2 starts a new slip.
        QTest::keyClick(w.get(), Qt::Key_F2);
        QVERIFY(screen->slip().isNew());
        QCOMPARE(screen->slip().lines().size(), 0);
    }

    // The size screen takes a style and its quantities per size by keyboard.
    void adjustmentSizeScreenAddsByStyle()
    {
        Fx::clothing();
        // Only T95 is received here, 10 pieces, the 현재고 expected on its line.
        Fx::slip(0, u"20250301"_s, u"S00001"_s, {{u"T95"_s, 10, 9000}});
        std::unique_ptr<QWidget> w(ScreenRegistry::create(u"frm조정전표관리_사이즈"_s));
        auto *screen = qobject_cast<AdjustmentSlipScreen *>(w.get());
        QVERIFY(screen);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        child<QDateEdit>(w.get(), u"dtp작업일자"_s)->setDate(QDate(2025, 3, 5));
        SizeEntryPanel *panel = screen->sizePanel();
        QVERIFY(panel);
        panel->styleEdit()->setFocus();
        QTest::keyClicks(panel->styleEdit(), u"T95"_s); // any product of the style
        QTest::keyClick(panel->styleEdit(), Qt::Key_Return);
        QCOMPARE(panel->styleEdit()->text(), u"001001101"_s);
        // Blank, 3, blank, 2 across the four columns gives two lines: 3 of T95 in size 2 and 2 of
        // T105 in size 4, 5 in all as the total label shows.
        for (const QString &qty : {u""_s, u"3"_s, u""_s, u"2"_s}) {
            QWidget *cell = QApplication::focusWidget();
            QVERIFY(cell && panel->view()->viewport()->isAncestorOf(cell));
            QTest::keyClicks(cell, qty);
            QTest::keyClick(cell, Qt::Key_Return);
            QApplication::processEvents();
        }
        const QList<AdjustmentLine> &lines = screen->slip().lines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).제품코드 + u"/"_s + QString::number(lines.at(0).사이즈번호) + u"/"_s + StockUi::qty(lines.at(0).수량), u"T95/2/3"_s);
        QCOMPARE(lines.at(1).제품코드 + u"/"_s + QString::number(lines.at(1).사이즈번호) + u"/"_s + StockUi::qty(lines.at(1).수량), u"T105/4/2"_s);
        QCOMPARE(lines.at(0).현재고, 10.0);
        // Three rows: the two lines and the entry row.
        QCOMPARE(screen->lineModel()->rowCount(), 3);
        QCOMPARE(screen->lineModel()->data(screen->lineModel()->index(1, AdjustmentLineModel::Size)).toInt(), 4);
        QVERIFY(child<QLabel>(w.get(), u"lbl합계"_s)->text().contains(u"수량 5"_s));
        // A direct lookUp of the style must also succeed; clearEntry then empties the panel before
        // the save.
        QVERIFY(panel->lookUp(u"001001101"_s));
        ScreenShot::shot(w.get(), u"adjustment-size"_s, ScreenShot::documentSizes());
        panel->clearEntry();
        w->resize(1000, 660);
        QTest::keyClick(w.get(), Qt::Key_F5);
        QVERIFY(!screen->slip().isNew());
        // Saving takes T95 from 10 to 7 and stores T105's size number 4.
        QCOMPARE(Fx::stock(u"T95"_s), 7.0);
        QCOMPARE(Db::scalar(u"SELECT 사이즈번호 FROM 입출상품 WHERE 제품코드 = 'T105' AND Del_Chk = 0"_s).toInt(), 4);
    }

    void warehouseMoveInBeforeHistory()
    {
        // Existing history: 10 moved in on the 10th.
        cls창고입출전표 old;
        // A move-in of 10 P1 on 2025-03-10, saved straight through cls창고입출전표, gives a history of
        // 10 on that date.
        old.작업일자 = u"20250310"_s;
        old.이동구분 = 1;
        cls창고입출상품 l;
        l.제품코드 = u"P1"_s;
        l.이동수량 = 10;
        QList<cls창고입출상품> ls{l};
        QVERIFY(old.Action전표저장(ls));
        QCOMPARE(history(u"20250310"_s, u"P1"_s), 10.0);

        std::unique_ptr<QWidget> w(ScreenRegistry::create(u"frm창고전표관리"_s));
        auto *screen = qobject_cast<WarehouseSlipScreen *>(w.get());
        QVERIFY(screen);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        child<QDateEdit>(w.get(), u"dtp작업일자"_s)->setDate(QDate(2025, 3, 5));
        // The move-in being entered is dated the 5th, before that history.
        child<QRadioButton>(w.get(), u"opt창고입고"_s)->setChecked(true);
        auto *code = child<QLineEdit>(w.get(), u"txt상품코드"_s);
        code->setFocus();
        QTest::keyClicks(code, u"P1"_s);
        QTest::keyClick(code, Qt::Key_Return);
        auto *grid = child<QTableView>(w.get(), u"grd상품"_s);
        // P1 has no warehouse stock on the 5th, its only move being later.
        QCOMPARE(screen->slip().lines().at(0).창고재고, 0.0);
        typeIntoGrid(grid, u"5"_s);
        QCOMPARE(screen->slip().lines().at(0).이동수량, 5.0);
        QCOMPARE(grid->currentIndex().column(), int(WarehouseLineModel::Remark));
        // Enter on the remark goes on to the next row's code.
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(grid->currentIndex().column(), int(WarehouseLineModel::Code));
        ScreenShot::shot(w.get(), u"warehouse"_s, ScreenShot::documentSizes());
        w->resize(1000, 660);
        // F5 asks the save question, answered yes; warehouse slips take three-digit numbers, here
        // 001.
        QTest::keyClick(w.get(), Qt::Key_F5);
        QVERIFY(TestDb::sink().contains(u"전표 내용을 저장합니까?"_s));
        QCOMPARE(screen->slip().전표번호, u"001"_s);
        // A history row of 5 appears on the 5th and the later row on the 10th rises by the same 5
        // to 15, as does 창고수량; the list then holds both slips.
        QCOMPARE(history(u"20250305"_s, u"P1"_s), 5.0);
        QCOMPARE(history(u"20250310"_s, u"P1"_s), 15.0);
        QCOMPARE(Db::scalar(u"SELECT 창고수량 FROM 사용상품 WHERE 제품코드 = 'P1'"_s).toDouble(), 15.0);
        QCOMPARE(screen->listModel()->totalRows(), 2);
    }

    void issuedWarehouseSlipIsReadOnly()
    {
        const cls전표마스터 sale = Fx::slip(1, u"20250310"_s, u"X00001"_s, {{u"P1"_s, 2, 1500}});
        // Action연동전표발행 issues a warehouse slip from the sale, numbered 001 on 2025-03-10.
        QVERIFY(cls창고입출전표::Action연동전표발행(sale.작업일자, sale.전표번호));
        std::unique_ptr<QWidget> w(ScreenRegistry::create(u"frm창고전표관리_사이즈"_s));
        auto *screen = qobject_cast<WarehouseSlipScreen *>(w.get());
        QVERIFY(screen->openSlip(u"20250310"_s, u"001"_s));
        QVERIFY(screen->slip().isIssued());
        // An issued slip shows its line with no entry row, a disabled size panel and quantities
        // that cannot be edited; save and delete are both refused and the slip stays live.
        QCOMPARE(screen->lineModel()->rowCount(), 1); // no entry row
        QVERIFY(!screen->sizePanel()->isEnabled());
        QVERIFY(!(screen->lineModel()->flags(screen->lineModel()->index(0, WarehouseLineModel::Qty)) & Qt::ItemIsEditable));
        TestDb::sink().clear();
        QVERIFY(!screen->save());
        QVERIFY(TestDb::sink().contains(u"매출전표에서만 수정,삭제가 가능합니다"_s));
        QVERIFY(!screen->deleteSlip());
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 창고입출전표 WHERE Del_Chk = 0"_s), 1);
    }

    void inquiryOpensSlipInItsScreen()
    {
        AdjustmentSlip a;
        a.setWorkDate(u"20250308"_s);
        // An adjustment of 2 P1 on 2025-03-08 and a sale on 2025-03-09 both fall within the
        // inquiry's range.
        a.setQuantity(a.addProduct(u"P1"_s), 2);
        QVERIFY(a.save());
        Fx::slip(1, u"20250309"_s, u"X00001"_s, {{u"P2"_s, 1, 900}});
        std::unique_ptr<QWidget> w(ScreenRegistry::create(u"frm입출전표조회"_s));
        auto *screen = qobject_cast<SlipInquiryScreen *>(w.get());
        QVERIFY(screen);
        QCOMPARE(screen->slipModel()->totalRows(), 2); // the last week
        // Row 0 is the sale, 구분 매출, and the line list shows that first slip's one line.
        QCOMPARE(screen->slipModel()->value(0, u"구분"_s).toString(), u"매출"_s);
        QCOMPARE(screen->lineModel()->totalRows(), 1); // lines of the first slip
        ScreenShot::shot(w.get(), u"inquiry"_s, ScreenShot::documentSizes());
        // The adjustment slip is found by 전표종류 5; openRow opens it in frm조정전표관리 and returns that
        // form name.
        const int row = screen->slipModel()->find(u"전표종류"_s, 5);
        QVERIFY(row >= 0);
        QCOMPARE(screen->openRow(row), u"frm조정전표관리"_s);
        auto *opened = qobject_cast<AdjustmentSlipScreen *>(Shell::instance().findScreen(u"frm조정전표관리"_s));
        QVERIFY(opened);
        QCOMPARE(opened->slip().전표번호, a.전표번호);
        QCOMPARE(opened->slip().lines().size(), 1);
        // The screen opened through Shell is closed and deleted here so it does not linger into
        // later cases.
        opened->close();
        delete opened;
    }

    void expiryListSoonestFirst()
    {
        Fx::slip(0, u"20250302"_s, u"S00001"_s, {{u"P1"_s, 3, 1000}, {u"P2"_s, 2, 700}});
        // P1 expires on 2025-03-08 with a remark, P2 on 2025-03-25 written with dashes, and the
        // 2025-03-01 receiving on 2025-06-01.
        Db::run(u"UPDATE 입출상품 SET 유효기간 = '20250308', 유효기간비고 = '반품요청' WHERE 작업일자 = '20250302' AND 제품코드 = 'P1'"_s);
        Db::run(u"UPDATE 입출상품 SET 유효기간 = '2025-03-25' WHERE 작업일자 = '20250302' AND 제품코드 = 'P2'"_s);
        Db::run(u"UPDATE 입출상품 SET 유효기간 = '20250601' WHERE 작업일자 = '20250301'"_s);
        std::unique_ptr<QWidget> w(ScreenRegistry::create(u"frm유효기간관리"_s));
        auto *screen = qobject_cast<ExpiryScreen *>(w.get());
        QVERIFY(screen);
        ExpiryListModel *m = screen->model();
        QCOMPARE(m->totalRows(), 3); // the past one is listed too (today 2025-03-10)
        // Soonest first: 2025-03-08 leads, two days before 2025-03-10, and is shaded.
        QCOMPARE(m->value(0, u"유효일자"_s).toString(), u"20250308"_s);
        QCOMPARE(m->data(m->index(0, 1)).toString(), u"2일 지남"_s);
        QVERIFY(m->data(m->index(0, 0), Qt::BackgroundRole).isValid());
        // 2025-03-25 is 15 days away, within 30 and shaded; 2025-06-01 is further and has no
        // background.
        QCOMPARE(m->data(m->index(1, 1)).toString(), u"15일"_s);
        QVERIFY(m->data(m->index(1, 0), Qt::BackgroundRole).isValid()); // within 30 days
        QVERIFY(!m->data(m->index(2, 0), Qt::BackgroundRole).isValid());
        ScreenShot::shot(w.get(), u"expiry"_s, ScreenShot::documentSizes());
    }
};

QTEST_MAIN(TestStockScreens)
#include "tst_stock_screens.moc"
