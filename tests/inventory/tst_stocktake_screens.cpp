// The stocktaking screens driven by keyboard, offscreen: a count sheet
// registered, aggregated and compared, and the adjustment slips issued.
#include "ScreenShot.h"
#include "ScreenTest.h"
#include "TestDb.h"
#include "core/Settings.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Shell.h"
#include "inventory/ui/StocktakeBusinessScreen.h"
#include "inventory/ui/StocktakeCompareScreen.h"
#include "inventory/ui/StocktakeHistoryScreen.h"
#include "inventory/ui/StocktakeModels.h"
#include "inventory/ui/StocktakeRegisterScreen.h"
#include "inventory/ui/StocktakeScreens.h"
#include "slips/SlipFixture.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;
using ScreenTest::child;

namespace {

// Types the first character on the grid itself so the view opens an editor on its current cell,
// then sends the rest to whichever widget took focus and commits with Return. The QVERIFY fails
// the test when no separate editor took focus. processEvents lets the commit reach the model
// before the caller reads it back.
void typeIntoGrid(QTableView *grid, const QString &text)
{
    grid->setFocus();
    QTest::keyClicks(grid, text.left(1));
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}
}

// Drives the stocktake screens through one whole count: register a sheet, aggregate it, compare it
// and issue adjustment slips, then check the history screen and the business-hours screens.
class TestStocktakeScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The database is opened once for the whole case, and the screens are registered so the
        // Shell can build each of them by its form name.
        TVX_OPEN_DB();
        StocktakeScreens::registerScreens();
    }
    void init()
    {
        // Each test starts from an emptied database with one shop, one supplier and two products.
        // The slip leaves 10 of P1 and 4 of P2 on the books, which is the book quantity of 10 that
        // businessHoursScreen checks.
        TestDb::clearAll();
        Fx::shop();
        settings().ini.set(u"전표연습모드"_s, 0);
        settings().store.set(u"관리자로그인"_s, 0);
        Fx::partner(u"S00001"_s, 0, u"가나상사"_s);
        Fx::product(u"P1"_s, u"가방"_s, 1000, 1500, u"8800000000017"_s);
        Fx::product(u"P2"_s, u"모자"_s, 700, 900);
        bool ok = false;
        Fx::slip(0, u"20250301"_s, u"S00001"_s, {{u"P1"_s, 10, 1000}, {u"P2"_s, 4, 700}}, -1, 0, &ok);
        QVERIFY(ok);
        // The sink is emptied after the fixtures so their messages cannot satisfy a later
        // contains(), and every question is answered yes unless a test queues answers.
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        TestDb::sink().defaultAnswer = true;
    }
    // Closing every screen matters because findScreen and showScreen return a screen that is
    // already open, so a screen left over would carry its state into the next test.
    void cleanup() { Shell::instance().closeAllScreens(); }
    void cleanupTestCase() { TestDb::close(); }

    void registeredTitles()
    {
        // Each form name must be buildable after registerScreens, and the failure message names
        // the form that is missing.
        for (const char *f : {"frm재고실사등록", "frm재고실사조사", "frm재고실사_영업중", "frm재고실사_영업중_지난자료", "frm재고실사이력",
                              "frm재고조사환경설정"})
            QVERIFY2(ScreenRegistry::isBuilt(QString::fromUtf8(f)), f);
        QCOMPARE(ScreenRegistry::title(u"frm재고실사_영업중"_s), u"재고실사(영업중)"_s);
    }

    void countRegisterAggregateCompareIssue()
    {
        auto *reg = qobject_cast<StocktakeRegisterScreen *>(Shell::instance().showScreen(u"frm재고실사등록"_s));
        QVERIFY(reg);
        ScreenTest::showActive(reg);
        child<QLineEdit>(reg, "txt장소")->setText(u"1번 진열대"_s);
        // After F2 the sheet list holds one row, the sheet is open and focus is on the
        // product-code field, so the scans below can be typed straight away.
        QTest::keyClick(reg, Qt::Key_F2); // a new sheet, opened for editing
        QCOMPARE(reg->sheetsModel()->totalRows(), 1);
        QVERIFY(reg->sheet().isOpen());
        auto *key = child<QLineEdit>(reg, "txt상품코드");
        QVERIFY(key->hasFocus());
        // The barcode finds P1 and the plain code finds P2. Each Return adds one entry, which
        // gives the two rows.
        ScreenTest::type(key, u"8800000000017"_s);
        QTest::keyClick(key, Qt::Key_Return);
        ScreenTest::type(key, u"P2"_s);
        QTest::keyClick(key, Qt::Key_Return);
        QCOMPARE(reg->entriesModel()->rowCount(), 2);
        // The count of 가방 typed into the grid: 12.
        auto *grid = child<QTableView>(reg, "grd조사상품");
        // Puts the current cell on P1's quantity column so the typed 12 opens that cell's editor.
        grid->setCurrentIndex(reg->entriesModel()->index(0, SheetEntriesModel::ColQty));
        typeIntoGrid(grid, u"12"_s);
        QCOMPARE(reg->sheet().entries().at(0).조사수량, 12.0);
        // F5 saves the sheet, and a clean sheet afterwards shows the typed count was written.
        QTest::keyClick(reg, Qt::Key_F5);
        QVERIFY(!reg->sheet().isDirty());
        ScreenShot::shot(reg, u"frm재고실사등록"_s, {QSize(1024, 768)}, false);
        QTest::keyClick(reg, Qt::Key_F9); // aggregate (the sheet is let go first)
        QVERIFY(TestDb::sink().contains(u"집계가 완료되었습니다."_s));
        // The aggregate table holds the typed 12 for P1, in a row that is not marked deleted.
        QCOMPARE(Db::scalar(u"SELECT 조사수량 FROM 재고조사_집계 WHERE 제품코드 = 'P1' AND Del_Chk = 0"_s).toDouble(), 12.0);

        // F10 opens the compare screen without returning it, so the test looks it up by its form
        // name.
        QTest::keyClick(reg, Qt::Key_F10);
        auto *cmp = qobject_cast<StocktakeCompareScreen *>(Shell::instance().findScreen(u"frm재고실사조사"_s));
        QVERIFY(cmp);
        ScreenTest::showActive(cmp);
        child<QComboBox>(cmp, "cbo조사방식")->setCurrentIndex(1); // partial
        // F8 loads the comparison. A partial count compares only the two counted products, and the
        // notice label says so.
        QTest::keyClick(cmp, Qt::Key_F8);
        QCOMPARE(cmp->linesModel()->rowCount(), 2);
        QVERIFY(child<QLabel>(cmp, "lbl안내")->text().contains(u"부분조사이므로 조사한 상품에 대해서만 비교합니다."_s));
        ScreenShot::shot(cmp, u"frm재고실사조사"_s, {QSize(1024, 768)}, false);
        // The start question is answered yes by the default answer. Stock then takes the counted
        // values: P1 moves from 10 to 12 and P2 from 4 to 1. No count was typed for P2, so the 1
        // comes from its scanned entry. Once issued, no lines remain to compare.
        QTest::keyClick(cmp, Qt::Key_F5);
        QVERIFY(TestDb::sink().contains(u"조정전표발행을 시작합니까?"_s));
        QVERIFY(TestDb::sink().contains(u"조정전표 발행 작업을 완료하였습니다."_s));
        QCOMPARE(Fx::stock(u"P1"_s), 12.0);
        QCOMPARE(Fx::stock(u"P2"_s), 1.0);
        QCOMPARE(cmp->linesModel()->rowCount(), 0);

        ScreenTest::showActive(reg);
        // F11 on the register screen opens the history screen, which lists the one finished
        // stocktake.
        QTest::keyClick(reg, Qt::Key_F11);
        auto *hist = qobject_cast<StocktakeHistoryScreen *>(Shell::instance().findScreen(u"frm재고실사이력"_s));
        QVERIFY(hist);
        QCOMPARE(hist->listModel()->totalRows(), 1);
        ScreenShot::shot(hist, u"frm재고실사이력"_s, {QSize(1024, 768)}, false);
    }

    void businessHoursScreen()
    {
        auto *w = qobject_cast<StocktakeBusinessScreen *>(Shell::instance().showScreen(u"frm재고실사_영업중"_s));
        QVERIFY(w);
        ScreenTest::showActive(w);
        auto *key = child<QLineEdit>(w, "txt상품코드");
        ScreenTest::type(key, u"P1"_s);
        QTest::keyClick(key, Qt::Key_Return);
        auto *grid = child<QTableView>(w, "grd조사상품");
        // No cell is chosen first, so the count goes into the grid's current cell on the entered
        // P1 row. The book quantity is 10 and the count is 8, so the difference is the count minus
        // the book, -2.
        typeIntoGrid(grid, u"8"_s);
        QCOMPARE(w->list().rows().at(0).장부수량, 10.0);
        QCOMPARE(w->list().rows().at(0).오차수량, -2.0);
        // F5 writes one row to the sequential aggregate table.
        QTest::keyClick(w, Qt::Key_F5);
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 재고조사_집계_순차 WHERE Del_Chk = 0"_s).toInt(), 1);
        ScreenShot::shot(w, u"frm재고실사_영업중"_s, {QSize(1024, 768)}, false);
        // F11 opens the past-data screen. The options screen is opened directly by its form name,
        // because neither screen is driven any further here.
        QTest::keyClick(w, Qt::Key_F11);
        QWidget *past = Shell::instance().findScreen(u"frm재고실사_영업중_지난자료"_s);
        QVERIFY(past);
        ScreenShot::shot(past, u"frm재고실사_영업중_지난자료"_s, {QSize(1024, 768)}, false);
        QWidget *opts = Shell::instance().showScreen(u"frm재고조사환경설정"_s);
        QVERIFY(opts);
        ScreenShot::shot(opts, u"frm재고조사환경설정"_s, {QSize(1024, 768)}, false);
    }
};

QTEST_MAIN(TestStocktakeScreens)
#include "tst_stocktake_screens.moc"
