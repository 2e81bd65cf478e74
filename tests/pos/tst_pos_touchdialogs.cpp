// The counter's small screens driven by keys alone, as a cashier without a
// mouse would: salesperson, slip list, quick registration, shortcuts and
// points. TARVIX_SHOT_DIR set: each screen is also saved as a PNG there.
#include "ScreenShot.h"
#include "ShopFixture.h"
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "partners/cls사은점수이력.h"
#include "pos/ui/TouchDialogWidgets.h"
#include "pos/ui/TouchProductDialogs.h"
#include "pos/ui/TouchRedeemDialog.h"
#include "pos/ui/TouchSlipDialogs.h"
#include "products/cls사용제품.h"
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Fills the rest of the counter product with fixed values (an empty string, "1.5L" and 1500). The
// barcode stays empty unless one is passed.
void addProduct(const QString &code, const QString &name, const QString &barcode = QString())
{
    ShopFixture::addCounterProduct({code, name, barcode, QString(), u"1.5L"_s, 1500});
}

// Each slip is worth 12000 and stamped at 10:MM:00, where MM is the slip number's last two digits.
// So "000002" at 10:02 is newer than "000001" at 10:01, which fixes the list order the slip test
// expects.
void addSlip(const QString &date, const QString &number, int kind, const QString &memo)
{
    ShopFixture::addCounterSlip({date, number, kind, memo, 12000, "2024-05-10 10:" + number.right(2) + ":00"});
    // Every slip gets one detail row: product 'U000000001', 8 units at 1500 won, 12000 won in all,
    // under the current store code. The slip tests add that product first.
    QVERIFY(Db::exec("INSERT INTO 입출상품 (작업일자, 전표번호, 일련번호, 제품코드, 제품명, 수량, 단가, 거래금액, 전표종류, 매장코드, Del_Chk) "
                     "VALUES (?, ?, 1, 'U000000001', '생수 1.5L', 8, ?, ?, ?, ?, 0)",
                     {date, number, Money::won(1500).toDb(), Money::won(12000).toDb(), kind, app().StoreCode}));
}

// Every dialog fits the screen and its buttons are big enough for a finger.
void checkFits(QWidget *w)
{
    // availableGeometry leaves out panels and docks, so the dialog must fit the usable part of its
    // screen, not the whole screen.
    const QSize area = w->screen()->availableGeometry().size();
    QVERIFY2(w->width() <= area.width() && w->height() <= area.height(), qPrintable(w->objectName()));
    // The minimum size hint is checked as well, so the layout can still shrink to 1024×740 even
    // when the test screen lets it show larger.
    QVERIFY2(w->minimumSizeHint().width() <= 1024 && w->minimumSizeHint().height() <= 740, qPrintable(w->objectName()));
    // Hidden buttons are skipped. Each visible one must be at least 44 pixels tall, and a failure
    // names the button by its object name.
    for (const QPushButton *b : w->findChildren<QPushButton *>())
        if (b->isVisible())
            QVERIFY2(b->height() >= 44, qPrintable(b->objectName()));
}

// The focus checks in the tests only hold once the window is active, so each test waits here.
// False means activation did not come before QTest's wait ran out.
bool showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}
}

class TestPosTouchDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    // Every test starts on empty tables and a fixed clock, so the dates and slip times the dialogs
    // compute are the same on every run.
    void init()
    {
        TestDb::clearAll();
        Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(9, 0, 0)));
        // The pending redemption lives on between calls to PendingRedemption(). Without clearing
        // it, one test's redemption would still be there in the next.
        cls사은점수이력::PendingRedemption().Clear();
    }

    void salespersonByPatternAndEnter()
    {
        QVERIFY(Db::exec("INSERT INTO 직원관리 (담당코드, 담당자명) VALUES ('001', '김민수'), ('002', '이철수'), ('003', '김영희')"));
        SalespersonDialog d;
        QVERIFY(showActive(&d));
        checkFits(&d);
        ScreenShot::shotAsShown(&d, "frmTouch담당자");
        auto *text = d.findChild<QLineEdit *>("txt검색");
        // Focus starts in the search box, so keys can be typed at once without touching the
        // screen.
        QVERIFY(text->hasFocus());
        QTest::keyClicks(text, "%3"); // a LIKE pattern on the code
        // Enter runs the search. Of the codes 001, 002 and 003 only 003 holds a 3, so one row is
        // left and focus moves on to the table.
        QTest::keyClick(text, Qt::Key_Return);
        auto *view = d.findChild<QTableView *>("sp담당자");
        QCOMPARE(view->model()->rowCount(), 1);
        QVERIFY(view->hasFocus());
        // Enter on the table accepts the dialog with the current row's code and name.
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.code(), QString("003"));
        QCOMPARE(d.name(), QString("김영희"));
    }

    // The salesperson's code shows whole, however long.
    void salespersonCodeShownWhole()
    {
        QVERIFY(Db::exec("INSERT INTO 직원관리 (담당코드, 담당자명) VALUES ('MANAGER-2024-0001', '김민수'), ('002', '이철수')"));
        SalespersonDialog d;
        QVERIFY(showActive(&d));
        auto *view = d.findChild<QTableView *>("sp담당자");
        QCOMPARE(view->model()->rowCount(), 2);
        // The width is measured in the table's own font. Column 0 must be strictly wider than the
        // code, and both columns together must still fit the viewport, so the whole code shows
        // without a horizontal scroll.
        const int needed = view->fontMetrics().horizontalAdvance("MANAGER-2024-0001");
        QVERIFY2(view->columnWidth(0) > needed, qPrintable(QString("%1 <= %2").arg(view->columnWidth(0)).arg(needed)));
        QVERIFY(view->columnWidth(0) + view->columnWidth(1) <= view->viewport()->width());
    }

    void slipListRefusesBackOfficeSlipAndLoadsTouchSlip()
    {
        addProduct("U000000001", "생수");
        // Both slips are kind 1 and differ only in number, time and memo. The test takes the first
        // as a touch slip and the second as a back-office slip.
        addSlip("20240510", "000001", 1, "터치판매 New");
        addSlip("20240510", "000002", 1, "출고전표 New");
        SlipListDialog d(SlipListDialog::PeriodList, "20240510", true, nullptr);
        QVERIFY(showActive(&d));
        checkFits(&d);
        ScreenShot::shotAsShown(&d, "frmTouch전표리스트");
        QCOMPARE(d.findChild<QLabel *>("lab건수")->text(), QString("전체건수: 2 건"));
        auto *view = d.findChild<QTableView *>("sp전표");
        QVERIFY(view->hasFocus());
        // Newest first: the back-office slip.
        QCOMPARE(d.currentNumber(), QString("000002"));
        // The product table follows the current slip and shows the single detail row addSlip wrote
        // for it.
        QCOMPARE(d.findChild<QTableView *>("sp상품")->model()->rowCount(), 1);
        // F5 on a back-office slip is refused with a message. The dialog stays open with nothing
        // chosen.
        QTest::keyClick(&d, Qt::Key_F5);
        QCOMPARE(TestDb::sink().messages.last().title, QString("수정불가!"));
        QVERIFY(TestDb::sink().messages.last().text.contains("매출전표관리(부가세)에서 수정하시기 바랍니다"));
        QVERIFY(d.isVisible());
        QVERIFY(!d.chosen());

        // Down moves to the older slip, 000001.
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(d.currentNumber(), QString("000001"));
        TestDb::sink().answers = {true}; // drop the slip being entered
        // The dialog asks whether to drop the slip being entered. The queued answer is yes, so it
        // accepts and hands back the chosen slip's number and date.
        QTest::keyClick(&d, Qt::Key_F5);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.chosen());
        QCOMPARE(d.chosen()->전표번호, QString("000001"));
        QCOMPARE(d.chosen()->작업일자, QString("20240510"));
        QVERIFY(TestDb::sink().messages.last().text.startsWith("판매등록화면에 입력하던 전표가 있습니다."));
    }

    void slipPickerEmptyDayAndEsc()
    {
        // This is a day without slips: the count label says so, and Esc sent to the table rejects
        // and hides the dialog.
        SlipListDialog d(SlipListDialog::DayPicker, "20240510", false, nullptr);
        QVERIFY(showActive(&d));
        QCOMPARE(d.findChild<QLabel *>("lab건수")->text(), QString("검색자료가 존재하지 않습니다."));
        QTest::keyClick(d.findChild<QTableView *>("sp전표"), Qt::Key_Escape);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
    }

    void quickRegistrationByKeys()
    {
        // The barcode belongs to no product, so the status label reports the failed search and
        // focus goes to the name field.
        QuickProductDialog d("8809999999990");
        QVERIFY(showActive(&d));
        checkFits(&d);
        ScreenShot::shotAsShown(&d, "frmTouch간이상품등록");
        QCOMPARE(d.findChild<QLabel *>("lab상태")->text(), QString("사용상품에서 검색 실패"));
        auto *name = d.findChild<QLineEdit *>("txt제품명");
        QVERIFY(name->hasFocus());
        name->insert("보리차"); // Korean comes through the input method, not key codes
        // Enter moves through maker, spec, barcode, user code, cost to the price.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("txt소매단가"));
        QTest::keyClicks(QApplication::focusWidget(), "1200");
        // Enter after the price moves to the box barcode field, which then receives the same
        // digits as the unit barcode.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The same barcode as the unit barcode is refused and nothing is saved.
        QTest::keyClicks(QApplication::focusWidget(), "8809999999990");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QCOMPARE(TestDb::sink().messages.last().text, QString("규격바코드와 박스바코드가 동일합니다."));
        QVERIFY(d.isVisible());
        // With the box barcode cleared the clash is gone, and F8 saves and accepts.
        d.findChild<QLineEdit *>("txt박스바코드")->clear();
        QTest::keyClick(&d, Qt::Key_F8);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.productCode().startsWith('U'));
        cls사용제품 p;
        // The saved product is found again by its unit barcode, with the typed name and price.
        QVERIFY(p.RecordSelect("8809999999990", cls사용제품::키_바코드));
        QCOMPARE(p.제품명, QString("보리차"));
        QCOMPARE(p.소매단가, Money::won(1200));
    }

    void numberPadTypesIntoFocusedField()
    {
        // Braces are used because d(QString()) would declare a function rather than a dialog.
        QuickProductDialog d{QString()};
        QVERIFY(showActive(&d));
        auto *price = d.findChild<QLineEdit *>("txt소매단가");
        price->setFocus();
        auto *pad = d.findChild<TouchNumberPad *>("Use숫자패드");
        QVERIFY(pad);
        // Each pad button appends its digits to the focused field: "5", then "000", then "00"
        // gives "500000".
        QTest::mouseClick(pad->findChild<QPushButton *>("cmd숫자5"), Qt::LeftButton);
        QTest::mouseClick(pad->findChild<QPushButton *>("cmd숫자000"), Qt::LeftButton);
        QTest::mouseClick(pad->findChild<QPushButton *>("cmd숫자00"), Qt::LeftButton);
        QCOMPARE(price->text(), QString("500000"));
        // Pad clicks leave focus in the field, so typing can go on.
        QVERIFY(price->hasFocus());
        // 지움 removes the last character, so "500000" becomes "50000".
        QTest::mouseClick(pad->findChild<QPushButton *>("cmd숫자지움"), Qt::LeftButton);
        QCOMPARE(price->text(), QString("50000"));
        // 확인 moves focus on like Enter, here from the price to the box barcode field, as in the
        // key-driven test.
        QTest::mouseClick(pad->findChild<QPushButton *>("cmd숫자확인"), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("txt박스바코드"));
    }

    void shortcutEditorAddsByKeys()
    {
        addProduct("U000000001", "생수");
        addProduct("U000000002", "보리차");
        QDialog d;
        auto *editor = new ShortcutEditor(&d);
        // wrap places the editor in the dialog under the given object name and title at 1000×660,
        // so checkFits measures the wrapped window.
        TouchUi::wrap(&d, editor, "frm상품바로가기", "상품바로가기", QSize(1000, 660));
        QVERIFY(showActive(&d));
        checkFits(&d);
        auto *text = editor->findChild<QLineEdit *>("txt검색");
        QVERIFY(text->hasFocus());
        text->insert("보리");
        // Enter searches for "보리", which only 보리차 matches. Enter on the result table then adds it.
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClick(editor->findChild<QTableView *>("sp상품"), Qt::Key_Return);
        QCOMPARE(editor->findChild<QLabel *>("lab건수")->text(), QString("1 / 32 개"));
        QVERIFY(editor->changed());
        // The same product again is refused.
        QTest::keyClick(editor->findChild<QTableView *>("sp상품"), Qt::Key_Return);
        QCOMPARE(TestDb::sink().messages.last().title, QString("바로가기 상품 중복"));
        // One stored row shows that the first add was written at once and the duplicate was not.
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 바로가기상품").toInt(), 1);
        ScreenShot::shotAsShown(&d, "frm상품바로가기");
    }

    void categoryEditorFits()
    {
        QVERIFY(Db::exec("INSERT INTO 코드대분류 (분류키, 분류명, 사용구분, 순서, Del_Chk) VALUES ('001', '음료', 1, 1, 0), ('002', '과자', 1, 2, 0)"));
        QVERIFY(Db::exec("INSERT INTO 코드중분류 (분류키, 분류명, 사용구분, 순서, Del_Chk) VALUES ('001', '탄산음료', 1, 1, 0)"));
        addProduct("U000000001", "콜라");
        QDialog d;
        auto *editor = new ShortcutCategoryEditor(&d);
        TouchUi::wrap(&d, editor, "frm상품바로가기2단계", "상품바로가기(2단계)", QSize(1000, 660));
        QVERIFY(showActive(&d));
        checkFits(&d);
        auto *text = editor->findChild<QLineEdit *>("txt검색");
        // Enter with an empty search lists every product, here the single one added.
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(editor->findChild<QLabel *>("lab상품건수")->text(), QString("검색 자료수 : 1"));
        // F5 writes a 구분키 for the listed product. The expected value is compared as a whole
        // string.
        QTest::keyClick(&d, Qt::Key_F5);
        QCOMPARE(Db::scalar("SELECT 구분키 FROM 사용상품 WHERE 제품코드 = 'U000000001'").toString(), QString("00000100100"));
        ScreenShot::shotAsShown(&d, "frm상품바로가기2단계");
    }

    void redemptionClampsTypedPoints()
    {
        // One history row leaves the customer with 800 points.
        QVERIFY(Db::exec("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분) VALUES ('C00001', '홍길동', 3)"));
        QVERIFY(Db::exec("INSERT INTO 사은점수이력 (작업일자, 작업번호, 등록일자, 거래처코드, 사용구분, 사용점수, 현재점수, 비고, 환산단가, Del_Chk, 매장코드) "
                         "VALUES ('20240501', '000001', '20240501', 'C00001', 0, 800, 800, '', 0, 0, ?)",
                         {app().StoreCode}));
        PosSettings s;
        s.sc포인트사용여부 = 1;
        s.sc1점환산금액 = Money::won(10);
        s.sc적용포인트 = 1;
        s.sc포인트적용금액 = 100;
        s.sc체크사은점수 = 500;
        // The dialog gets the settings, the customer code and a 50000 won purchase.
        RedeemDialog d(s, "C00001", Money::won(50000));
        QVERIFY(showActive(&d));
        checkFits(&d);
        ScreenShot::shotAsShown(&d, "frm점수환전");
        QCOMPARE(d.findChild<QLabel *>("lab적립예상")->text(), QString("500 점"));
        auto *points = d.findChild<QLineEdit *>("txt사용점수");
        QVERIFY(points->hasFocus());
        // The typed 1000 is clamped to the 800 points held and flagged as too many. The amount
        // 8,000 is 800 points at 10 won a point (sc1점환산금액).
        QTest::keyClicks(points, "1000");
        QCOMPARE(points->text(), QString("800"));
        QCOMPARE(d.findChild<QLabel *>("lab점수초과")->text(), QString("점수초과"));
        QCOMPARE(d.findChild<QLabel *>("lab환산금액")->text(), QString("8,000"));
        // Enter moves from the points to the memo field, and Enter there accepts the dialog.
        QTest::keyClick(points, Qt::Key_Return);
        qobject_cast<QLineEdit *>(QApplication::focusWidget())->insert("단골");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The result goes to the pending redemption, not to a table. Its 환산단가 holds the whole 8000
        // won, not the 10 won rate.
        QCOMPARE(cls사은점수이력::PendingRedemption().사용점수, qint64(800));
        QCOMPARE(cls사은점수이력::PendingRedemption().환산단가, Money::won(8000));
        QCOMPARE(cls사은점수이력::PendingRedemption().비고, QString("단골"));
    }
};

// QTEST_MAIN creates a QApplication, which the widget dialogs need.
QTEST_MAIN(TestPosTouchDialogs)
#include "tst_pos_touchdialogs.moc"
