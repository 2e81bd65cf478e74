// The sales and receiving slip screens driven as a user would: keys into the
// header and grid, the command buttons, and the database afterwards.
#include "SlipFixture.h"
#include "TestDb.h"
#include "core/Paths.h"
#include "core/ui/QueryListModel.h"
#include "reports/Report.h"
#include "reports/XlsxExport.h"
#include <QDateEdit>
#include <QFile>
#include "core/ui/DateTyping.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/WindowPlacement.h"
#include "slips/SlipCheck.h"
#include "slips/SlipLinesModel.h"
#include "slips/WarehouseLink.h"
#include "reports/BarcodeLabels.h"
#include "slips/ui/ConsignmentScreen.h"
#include "slips/ui/SalesSlipScreens.h"
#include "slips/ui/SizeEntryPanel.h"
#include "slips/ui/SlipEntryScreen.h"
#include "slips/ui/SlipWidgets.h"
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace Fx;

namespace {
// Joins every difference SlipCheck reports into one "; "-separated string, so a check can compare
// it with an empty string and still show each difference when it fails.
QString differences()
{
    QStringList out;
    for (const CheckDifference &d : SlipCheck::all())
        out << SlipCheck::format(d);
    return out.join("; ");
}

// Looks the QLabel up by object name and reads it at once, so a misspelt or missing name crashes
// the run instead of failing a check.
QString text(QWidget *w, const char *name) { return w->findChild<QLabel *>(QString::fromUtf8(name))->text(); }
// Presses the named QPushButton straight away, with the same lack of a null check as text above.
void click(QWidget *w, const char *name) { w->findChild<QPushButton *>(QString::fromUtf8(name))->click(); }
}

// Each case starts from init's data: a clock fixed at 2025-03-10 10:00, products P1 and P2 with 10
// in stock each, partners C00001 (used for sales) and S00001 (used for receiving), and a message
// sink answering yes. The expected figures below are traced from those numbers.
class TestSalesSlipScreens : public QObject
{
    Q_OBJECT

    // Types a code into the grid's empty row and walks on with Enter
    // (quantity, price) as the keyboard user does.
    void typeLine(SlipEntryScreen &s, const QString &code, const QString &qty, const QString &price, const QString &size = QString())
    {
        auto *grid = s.findChild<SlipGridView *>("grd입출상품");
        SlipLinesModel *m = s.linesModel();
        // The new line goes into the row after the last entered line, the grid's empty entry row;
        // the last check expects the cursor one row further down, so the call fails if Enter on
        // the price did not open a fresh entry row.
        const int row = s.entry().lineCount();
        grid->setFocus();
        grid->setCurrentIndex(m->index(row, m->columnOf(SlipLinesModel::Code)));
        QTest::keyClick(grid, Qt::Key_Return); // opens the code cell
        // From here keys go to whichever widget has focus, the cell editor just opened, not to the
        // grid itself.
        QTest::keyClicks(QApplication::focusWidget(), code);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // looks up, moves to quantity
        QCoreApplication::processEvents(); // the delegate commits on the next turn
        // Only the size screens have a size column; when columnOf gives a negative column this
        // step is skipped and the size argument is ignored.
        if (m->columnOf(SlipLinesModel::Size) >= 0) {
            QCOMPARE(grid->currentIndex().column(), m->columnOf(SlipLinesModel::Size));
            QLineEdit *z = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(z);
            // Selecting all first makes the typed text replace what the editor opened with instead
            // of being appended to it.
            z->selectAll();
            QTest::keyClicks(z, size);
            QTest::keyClick(z, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        // Each column check proves Enter walked to the expected next cell; QCOMPARE returns from
        // the helper on a mismatch, so later keys are never sent to the wrong cell.
        QCOMPARE(grid->currentIndex().column(), m->columnOf(SlipLinesModel::Qty));
        QLineEdit *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(e);
        e->selectAll();
        QTest::keyClicks(e, qty);
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(grid->currentIndex().column(), m->columnOf(SlipLinesModel::Price));
        e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(e);
        e->selectAll();
        QTest::keyClicks(e, price);
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(grid->currentIndex().row(), row + 1);
    }

    void choosePartner(SlipEntryScreen &s, const QString &code)
    {
        // Types the code over the field's contents and confirms with Enter; the lookup must set
        // the entry's partner before Enter returns, since the check follows at once.
        auto *p = s.findChild<QLineEdit *>("txt거래처코드");
        p->setFocus();
        p->selectAll();
        QTest::keyClicks(p, code);
        QTest::keyClick(p, Qt::Key_Return);
        QCOMPARE(s.entry().partner.거래처코드, code);
    }

    void pay(SlipEntryScreen &s, const char *name, const QString &amount)
    {
        // Replaces the contents of a named MoneyEdit such as gtn현금 or gtn카드 with the amount and
        // confirms it; the caller checks the totals.
        auto *e = s.findChild<MoneyEdit *>(QString::fromUtf8(name));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, amount);
        QTest::keyClick(e, Qt::Key_Return);
    }

    std::unique_ptr<SlipEntryScreen> open(const QString &form)
    {
        // The screen is sized to 1000x660 and made the active window because the keyboard helpers
        // rely on focus; a timeout only logs a warning and the run goes on.
        auto s = std::make_unique<SlipEntryScreen>(form);
        s->resize(1000, 660);
        s->show();
        QApplication::setActiveWindow(s.get());
        if (!QTest::qWaitForWindowActive(s.get()))
            qWarning("window not active");
        return s;
    }

private slots:
    void initTestCase()
    {
        // Opens the database once and registers the sales screens so ScreenRegistry can create
        // each by its form name.
        TVX_OPEN_DB();
        SalesSlipScreens::registerScreens();
    }
    void init()
    {
        // Every table is emptied first, so each case builds on the rows below alone and slip
        // numbers start again at 000001.
        TestDb::clearAll();
        shop();
        // A fixed today of 2025-03-10 is why slips saved from the screens carry 작업일자 20250310.
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(10, 0, 0)));
        product("P1", "사과", 1000, 1500, "8801234567893");
        product("P2", "배", 2000, 3000);
        carry("P1", 10, 1000);
        carry("P2", 10, 2000);
        // Sets both products to 10 in stock with average cost equal to receiving cost, the base
        // the stock checks count from, e.g. P1 at 10 - 2 - 1 = 7 after the first sale.
        Db::run("UPDATE 사용상품 SET 재고수량 = 10, 평균단가 = 입고단가");
        partner("C00001", 1, "한빛마트");
        partner("S00001", 0, "한빛상사");
        TestDb::sink().clear();
        // With no queued answers the sink falls back to defaultAnswer, yes, so the screens'
        // confirmation questions let saving and deleting go ahead.
        TestDb::sink().answers.clear();
        TestDb::sink().defaultAnswer = true;
        WarehouseLink::setHooks({}, {});
    }
    void cleanupTestCase()
    {
        // An empty date-time unfixes the clock before the database is closed.
        Clock::setFixed({});
        TestDb::close();
    }

    void everyScreenRegistered()
    {
        // Each slip form must be registered as built, create a widget whose object name is its
        // form name, and stay within 1024 wide and a preferred height of 700.
        for (const char *form : {"frm매출전표관리_부가세", "frm매출전표관리", "frm매출전표관리_사이즈", "frm매출전표관리_고객",
                                 "frm매출전표_위탁점", "frm입고전표관리", "frm입고전표관리_부가세", "frm입고전표관리_사이즈"}) {
            QVERIFY2(ScreenRegistry::isBuilt(QString::fromUtf8(form)), form);
            std::unique_ptr<QWidget> w(ScreenRegistry::create(QString::fromUtf8(form)));
            QCOMPARE(w->objectName(), QString::fromUtf8(form));
            QVERIFY(w->minimumSizeHint().width() <= 1024);
            QVERIFY(w->sizeHint().width() <= 1024 && w->sizeHint().height() <= 700);
        }
    }

    // Digits typed into the date field set the date, however the field got
    // the focus (a screen's own setFocus leaves the cursor at the end).
    void dateFieldTakesTypedDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("digits") << "20250305";
        QTest::newRow("with dashes") << "2025-03-05";
    }
    void dateFieldTakesTypedDigits()
    {
        QFETCH(QString, typed);
        // The date typing handling is installed before the screen is created so its date field has
        // it.
        DateTyping::install();
        std::unique_ptr<QWidget> w(ScreenRegistry::create("frm매출전표관리_부가세"));
        auto *s = qobject_cast<SlipEntryScreen *>(w.get());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto *date = w->findChild<QDateEdit *>("txt작업일자");
        QVERIFY(date->isEnabled());
        date->setFocus();
        QTest::keyClicks(date, typed);
        QCOMPARE(date->date(), QDate(2025, 3, 5));
        // The entry keeps the date as an eight-digit yyyyMMdd string, so the typed date must reach
        // the slip and not only the widget.
        QCOMPARE(s->entry().작업일자, QString("20250305"));
        // Clicked at its end, then typed.
        auto *edit = date->findChild<QLineEdit *>();
        // Moving focus away first makes the mouse click the thing that gives the field focus;
        // clicking 4 pixels from the right edge puts the cursor at the end.
        w->findChild<QLineEdit *>("txt거래처코드")->setFocus();
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
        QTest::keyClicks(date, "20250307");
        QCOMPARE(date->date(), QDate(2025, 3, 7));
        // The cursor in the day: eight digits are still the whole date, two the day.
        w->findChild<QLineEdit *>("txt거래처코드")->setFocus();
        date->setFocus();
        edit->setCursorPosition(9);
        QTest::keyClicks(date, typed);
        QCOMPARE(date->date(), QDate(2025, 3, 5));
        w->findChild<QLineEdit *>("txt거래처코드")->setFocus();
        date->setFocus();
        edit->setCursorPosition(9);
        // Two digits typed in the day replace only the day: 2025-03-05 becomes 2025-03-21.
        QTest::keyClicks(date, "21");
        QCOMPARE(date->date(), QDate(2025, 3, 21));
    }

    // A slip screen asks for the room of a wide screen; its frame bounds it
    // to the area (so it still fits 1024).
    void slipScreenOpensWide()
    {
        std::unique_ptr<QWidget> w(ScreenRegistry::create("frm매출전표관리_부가세"));
        // WA_Resized shows the screen was given a size at creation, which openingSize then
        // receives as the wanted size.
        QVERIFY(w->testAttribute(Qt::WA_Resized));
        const QSize min = w->minimumSizeHint().expandedTo(w->minimumSize());
        // With an available area of 1356x618 the opening width fills it exactly; with 1014x618 it
        // must come out no wider than 1024.
        QCOMPARE(WindowPlacement::openingSize(w->size(), QSize(), min, QSize(1366 - 10, 768 - 150)).width(), 1366 - 10);
        QVERIFY(WindowPlacement::openingSize(w->size(), QSize(), min, QSize(1024 - 10, 768 - 150)).width() <= 1024);
    }

    // A counter slip reopened on the screen shows the total that was taken.
    void counterSlipShowsItsTotal()
    {
        // The slip is saved straight through cls전표마스터 as a counter slip with one 38,000 line
        // carrying 3,455 tax; the expected 38,000 on reopening shows the screen does not add that
        // tax on top.
        cls전표마스터 h;
        h.작업일자 = "20250305";
        h.거래처코드 = "C00001";
        h.전표종류 = 1;
        h.Chk_Memo = "터치판매 New";
        h.거래금액 = Money::won(38000);
        h.현금 = Money::won(38000);
        cls입출상품 l = line({"P1", 1, 38000});
        l.세액 = Money::won(3455);
        QList<cls입출상품> ls{l};
        QVERIFY(h.Action전표저장(ls));
        std::unique_ptr<QWidget> w(ScreenRegistry::create("frm매출전표관리"));
        auto *s = qobject_cast<SlipEntryScreen *>(w.get());
        // Reopens by date and by the number Action전표저장 assigned to h.
        QVERIFY(s->openSlip("20250305", h.전표번호));
        QCOMPARE(text(w.get(), "txt총금액"), QString("38,000"));
    }

    void saleSavedEditedDeleted()
    {
        auto s = open("frm매출전표관리_부가세");
        choosePartner(*s, "C00001");
        // On this screen the expected figures fit 10% tax on top of the typed prices: 2 x 2,500 +
        // 1 x 5,000 = 10,000, shown as 11,000.
        typeLine(*s, "P1", "2", "2500");
        // The barcode belongs to P1, so both lines are P1 and stock falls 10 - 2 - 1 = 7.
        typeLine(*s, "8801234567893", "1", "5000"); // barcode
        QCOMPARE(text(s.get(), "txt총금액"), QString("11,000"));
        pay(*s, "gtn현금", "5000");
        pay(*s, "gtn카드", "6000");
        // Cash 5,000 plus card 6,000 covers the whole 11,000, so 미대금 must be zero after saving.
        QVERIFY(s->saveSlip());
        QCOMPARE(text(s.get(), "txt전표번호"), QString("000001"));
        QCOMPARE(Money::fromDb(Db::scalar("SELECT 미대금 FROM 전표마스터 WHERE 전표번호 = '000001'")), Money());
        QCOMPARE(stock("P1"), 7.0);
        QCOMPARE(s->listModel()->totalRows(), 1);
        QVERIFY(!s->isEditing());

        // Edit: quantity 2 -> 4 on credit; a new number, the old cancelled.
        click(s.get(), "cmd수정");
        QVERIFY(s->isEditing());
        SlipLinesModel *m = s->linesModel();
        // setData stands in for typing the new quantity and must report success.
        QVERIFY(m->setData(m->index(0, m->columnOf(SlipLinesModel::Qty)), "4"));
        click(s.get(), "cmd저장");
        // Saving the edit cancels 000001 by its Del_Chk and writes 000002; stock counts from 10
        // again, 10 - 4 - 1 = 5.
        QCOMPARE(text(s.get(), "txt전표번호"), QString("000002"));
        QCOMPARE(count("SELECT Del_Chk FROM 전표마스터 WHERE 전표번호 = '000001'"), 1);
        QCOMPARE(stock("P1"), 5.0);
        // Credit left: (4 x 2,500 + 5,000) plus 10% = 16,500, less the 11,000 already paid =
        // 5,500.
        QCOMPARE(balance("C00001"), Money::won(5500));
        QCOMPARE(text(s.get(), "txt총미수금"), QString("5,500"));
        QCOMPARE(differences(), QString());

        // Delete the ticked slip from the list.
        QCOMPARE(s->listModel()->totalRows(), 1);
        // Ticks row 0 through the check-state role; cmd삭제 then asks the question checked below,
        // and the sink's yes lets the deletion go through.
        s->ticks()->setData(s->ticks()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        click(s.get(), "cmd삭제");
        QVERIFY(TestDb::sink().contains("체크된 전표를 삭제 하시겠습니까?"));
        QCOMPARE(count("SELECT COUNT(*) FROM 전표마스터 WHERE Del_Chk = 0"), 0);
        // Deleting brings stock back to 10 and the receivable to nothing, and SlipCheck must still
        // find no difference.
        QCOMPARE(stock("P1"), 10.0);
        QCOMPARE(balance("C00001"), Money());
        QCOMPARE(s->listModel()->totalRows(), 0);
        QCOMPARE(differences(), QString());
    }

    void keyboardSaveAndNew()
    {
        auto s = open("frm매출전표관리");
        // open only warns on a timeout; the function keys here need the active window, so this
        // waits again and fails instead.
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        choosePartner(*s, "C00001");
        typeLine(*s, "P2", "1", "3300");
        // F5 goes to whatever widget has focus and saves; F2 then starts an empty slip and returns
        // focus to the partner code field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QCOMPARE(s->entry().전표번호, QString("000001"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY(s->entry().전표번호.isEmpty());
        QCOMPARE(s->entry().lineCount(), 0);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("txt거래처코드"));
    }

    void returnLowersReceivable()
    {
        // A credit sale of 10 x 1,000 on 2025-03-01 leaves C00001 owing 10,000, shown once the
        // partner is chosen.
        slip(1, "20250301", "C00001", {{"P1", 10, 1000}}, 0);
        auto s = open("frm매출전표관리");
        choosePartner(*s, "C00001");
        QCOMPARE(text(s.get(), "txt미수금"), QString("10,000"));
        // opt전표종류1 makes the slip a return, saved with 전표종류 2; 4 x 1,100 = 4,400 taken off the
        // 10,000 owed leaves 5,600.
        s->findChild<QRadioButton *>("opt전표종류1")->click();
        typeLine(*s, "P1", "4", "1100");
        QCOMPARE(text(s.get(), "txt총미수금"), QString("5,600"));
        QVERIFY(s->saveSlip());
        QCOMPARE(balance("C00001"), Money::won(5600));
        QCOMPARE(Db::scalar("SELECT 전표종류 FROM 전표마스터 WHERE 전표번호 = ? AND 작업일자 = '20250310'", {s->entry().전표번호}).toInt(), 2);
        QCOMPARE(differences(), QString());
    }

    void counterSlipRefused()
    {
        cls전표마스터 h = slip(1, "20250310", "C00001", {{"P1", 1, 1000}});
        // Setting Chk_Memo to 터치판매 New marks the slip as a counter slip; reloadList is needed
        // because the row was written outside the screen.
        Db::run("UPDATE 전표마스터 SET Chk_Memo = '터치판매 New' WHERE 전표번호 = ?", {h.전표번호});
        auto s = open("frm매출전표관리_부가세");
        s->reloadList();
        QCOMPARE(s->listModel()->totalRows(), 1);
        QVERIFY(s->openSlip("20250310", h.전표번호));
        // Clearing the sink makes messages.last() the refusal raised by cmd수정.
        TestDb::sink().clear();
        click(s.get(), "cmd수정");
        QVERIFY(!s->isEditing());
        QCOMPARE(TestDb::sink().messages.last().title, QString("수정불가!"));
        QVERIFY(TestDb::sink().contains("터치판매"));
    }

    void convertGivesSupplyValue()
    {
        auto s = open("frm매출전표관리_부가세");
        choosePartner(*s, "C00001");
        typeLine(*s, "P1", "1", "1100");
        auto *grid = s->findChild<SlipGridView *>("grd입출상품");
        // Row 0 is made current and selected before cmd공급댓가액 is pressed; the typed 1,100 is then
        // read as tax-included, giving a unit price of 1,000 and an unchanged total of 1,100.
        grid->setCurrentIndex(s->linesModel()->index(0, 0));
        grid->selectionModel()->select(s->linesModel()->index(0, 0), QItemSelectionModel::ClearAndSelect);
        click(s.get(), "cmd공급댓가액");
        QCOMPARE(s->entry().lines()[0].단가, Money::won(1000));
        QCOMPARE(text(s.get(), "txt총금액"), QString("1,100"));
    }

    void receivingWithExpiryAndLabels()
    {
        auto s = open("frm입고전표관리_부가세");
        choosePartner(*s, "S00001");
        typeLine(*s, "P1", "5", "1200");
        QVERIFY(s->findChild<QPushButton *>("cmd유효기간등록"));
        // The expiry typed as 2026-01-31 must be stored as 20260131.
        QVERIFY(s->linesModel()->setData(s->linesModel()->index(0, s->linesModel()->columnOf(SlipLinesModel::Expiry)), "2026-01-31"));
        QVERIFY(s->saveSlip());
        QCOMPARE(Db::scalar("SELECT 유효기간 FROM 입출상품 WHERE Del_Chk = 0").toString(), QString("20260131"));
        // 5 x 1,200 = 6,000 plus 10% leaves 6,600 owed to S00001, and P1 rises from 10 to 15.
        QCOMPARE(balance("S00001"), Money::won(6600));
        QCOMPARE(stock("P1"), 15.0);
        QCOMPARE(differences(), QString());
        // The label barcode: EAN-13 with a wrong check digit is refused by zint.
        QVERIFY(BarcodeLabels::encode("8801234567893").ok());
        const BarcodeLabels::Bars wrong = BarcodeLabels::encode("8801234567890");
        QVERIFY(!wrong.ok());
        QVERIFY(!wrong.error.isEmpty());
        // A code that is not thirteen digits still encodes.
        QVERIFY(BarcodeLabels::encode("U000000001").ok());
    }

    void printsThroughTheReportEngine()
    {
        // Reports go to this PdfPresenter, whose shown counter and lastTitle the checks read;
        // 프린트라이브러리 is emptied before any printing.
        PdfPresenter pdf(TestDb::programFolder() + "/out");
        setReportPresenter(&pdf);
        Report::installDefaultForms();
        settings().ini.set("프린트라이브러리", "");
        auto sale = open("frm매출전표관리_부가세");
        choosePartner(*sale, "C00001");
        typeLine(*sale, "P1", "2", "1500");
        QVERIFY(sale->saveSlip());
        click(sale.get(), "cmd인쇄");
        QCOMPARE(pdf.shown, 1);
        QVERIFY2(!pdf.lastTitle.isEmpty(), qPrintable(pdf.lastTitle));
        auto in = open("frm입고전표관리");
        choosePartner(*in, "S00001");
        typeLine(*in, "P2", "3", "2200");
        QVERIFY(in->saveSlip());
        click(in.get(), "cmd인쇄");
        click(in.get(), "cmd거래리스트");
        // Three reports in all: the sales slip, the receiving slip and the transaction list, whose
        // title contains 리스트.
        QCOMPARE(pdf.shown, 3);
        QVERIFY2(pdf.lastTitle.contains("리스트"), qPrintable(pdf.lastTitle));
        // Unsets the presenter so nothing later prints into this local object after it is gone.
        setReportPresenter(nullptr);
    }

    void sizeScreenExportsItsList()
    {
        auto s = open("frm매출전표관리_사이즈");
        choosePartner(*s, "C00001");
        // The size 3 goes into the size column typeLine fills on this screen and is saved as 사이즈번호
        // 3.
        typeLine(*s, "P1", "2", "1500", "3");
        QVERIFY(s->saveSlip());
        QCOMPARE(Db::scalar("SELECT 사이즈번호 FROM 입출상품 WHERE Del_Chk = 0").toInt(), 3);
        const QString file = XlsxExport::path("사이즈별 매출전표 리스트");
        // Removing the file first means the existence check proves cmd엑셀 wrote it in this run.
        QFile::remove(file);
        TestDb::sink().clear();
        click(s.get(), "cmd엑셀");
        // The export asks whether to output one partner only, answered by the sink's default yes.
        QVERIFY(TestDb::sink().contains("거래처 한건만 출력하시겠습니까?"));
        QVERIFY(QFile::exists(file));
    }

    // Keyboard only: partner, style, quantities across the sizes, Enter past
    // the last one adds the lines; the slip saves with its sizes and stock.
    void sizeScreenEntryByStyle()
    {
        // clothing adds the style's products; T95 and T105 get 10 in stock each, like P1 and P2.
        clothing();
        for (const char *code : {"T95", "T105"})
            carry(code, 10, 10000);
        Db::run("UPDATE 사용상품 SET 재고수량 = 10, 평균단가 = 입고단가 WHERE 제품코드 IN ('T95', 'T105')");
        // Only the _사이즈 form has a size panel; an ordinary sales screen has none.
        QVERIFY(!SlipEntryScreen("frm매출전표관리").sizePanel());
        auto s = open("frm매출전표관리_사이즈");
        SizeEntryPanel *panel = s->sizePanel();
        QVERIFY(panel);
        choosePartner(*s, "C00001");
        QCOMPARE(QApplication::focusWidget(), panel->styleEdit()); // the partner leads to the style
        // Esc forgets a style half typed.
        QTest::keyClicks(panel->styleEdit(), "T90");
        QTest::keyClick(panel->styleEdit(), Qt::Key_Return);
        // Four size columns show the style was found, so the Esc steps below undo a real
        // half-entry.
        QCOMPARE(panel->model()->columnCount(), 4);
        QTest::keyClicks(QApplication::focusWidget(), "7");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // leaves the cell
        QTest::keyClick(panel->view(), Qt::Key_Escape); // clears
        QCOMPARE(panel->model()->columnCount(), 0);
        QVERIFY(panel->styleEdit()->text().isEmpty());
        QCOMPARE(s->entry().lineCount(), 0);

        // F3 in the style field lists the styles (not the screen's product search).
        QString dialog;
        // The F3 dialog is modal and blocks inside keyClick, so its handling is queued on a zero
        // timer that runs in the dialog's event loop; it records the dialog's name and accepts.
        QTimer::singleShot(0, [&dialog] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                dialog = d->objectName();
                d->accept(); // the first style listed
            }
        });
        QTest::keyClick(panel->styleEdit(), Qt::Key_F3);
        QApplication::setActiveWindow(s.get()); // the offscreen platform leaves no window active after a dialog
        QCOMPARE(dialog, QString("frm스타일검색"));
        // Accepting gives style 001001101, whose fourth column is headed 105.
        QCOMPARE(panel->styleEdit()->text(), QString("001001101"));
        QCOMPARE(panel->model()->headerData(3, Qt::Horizontal).toString(), QString("105"));
        // Blank, 2, blank, 1 across the four columns: each Enter moves one column, and the last
        // adds one line per nonzero quantity, 2 of the second size and 1 of the fourth.
        for (const char *qty : {"", "2", "", "1"}) {
            QWidget *cell = QApplication::focusWidget();
            QVERIFY(cell && panel->view()->viewport()->isAncestorOf(cell));
            QTest::keyClicks(cell, qty);
            QTest::keyClick(cell, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        QCOMPARE(s->entry().lineCount(), 2);
        QCOMPARE(QApplication::focusWidget(), panel->styleEdit()); // ready for the next style
        // Three rows: the two lines plus the empty entry row.
        QCOMPARE(s->linesModel()->rowCount(), 3);
        SlipLinesModel *m = s->linesModel();
        // The fourth column gives the T105 line size number 4.
        QCOMPARE(m->data(m->index(1, m->columnOf(SlipLinesModel::Size))).toString(), QString("4"));
        // The size column of a line still edits after the entry.
        QVERIFY(m->setData(m->index(0, m->columnOf(SlipLinesModel::Size)), "3"));
        QVERIFY(m->setData(m->index(0, m->columnOf(SlipLinesModel::Size)), "2"));
        QCOMPARE(text(s.get(), "txt총금액"), QString("62,000")); // 2 x 20,000 + 22,000

        QVERIFY(s->saveSlip());
        // 거래금액 + 세액 is read as well, but only code, size and quantity are compared.
        const Db::Rows rows = Db::select("SELECT 제품코드, 사이즈번호, 수량, 거래금액 + 세액 FROM 입출상품 WHERE Del_Chk = 0 ORDER BY 일련번호");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0].toString() + "/" + rows[0][1].toString() + "/" + rows[0][2].toString(), QString("T95/2/2"));
        QCOMPARE(rows[1][0].toString() + "/" + rows[1][1].toString() + "/" + rows[1][2].toString(), QString("T105/4/1"));
        // Stock falls by the quantities: T95 10 - 2 = 8, T105 10 - 1 = 9.
        QCOMPARE(stock("T95"), 8.0);
        QCOMPARE(stock("T105"), 9.0);
        QVERIFY2(differences().isEmpty(), qPrintable(differences()));
        QVERIFY(!panel->isEnabled()); // a saved slip takes no lines until edited
    }

    void consignmentIssueAndAutoIssuedRefusal()
    {
        partner("B00001", 2, "강남위탁점");
        // A stand-in for the warehouse classes: rows written straight into their tables.
        WarehouseLink::setHooks(
            [](const WarehouseLink::Request &r) {
                // Numbers a warehouse slip one more than the slips already on its date, padded to
                // three digits, so the first on 20250310 is 001, the number openSlip uses below.
                const QString number = QString("%1").arg(count("SELECT COUNT(*) FROM 창고입출전표 WHERE 작업일자 = ?", {r.작업일자}) + 1, 3, 10, QChar('0'));
                Db::run("INSERT INTO 창고입출전표 (작업일자, 전표번호, 담당자코드, 이동구분, 작업사유, 작성일자, 전표참조키, 거래처코드, 매장코드, Del_Chk) "
                        "VALUES (?, ?, '', ?, ?, '', ?, ?, '0001', 0)",
                        {r.작업일자, number, r.이동구분, r.작업사유, r.전표참조키, r.거래처코드});
                // 일련번호 counts from 1 in the request's line order.
                int i = 0;
                for (const WarehouseLink::Line &l : r.lines)
                    Db::run("INSERT INTO 창고입출상품 (작업일자, 전표번호, 일련번호, 제품코드, 이동수량, 비고, 제품명, 매장코드, Del_Chk) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, '0001', 0)",
                            {r.작업일자, number, ++i, l.제품코드, l.이동수량, l.비고, l.제품명});
                // The date and number returned identify the issued warehouse slip.
                return WarehouseLink::Issued{r.작업일자, number};
            },
            [](const QString &d, const QString &n) {
                // Cancelling sets Del_Chk on both the slip and its lines instead of removing rows.
                Db::run("UPDATE 창고입출전표 SET Del_Chk = 1 WHERE 작업일자 = ? AND 전표번호 = ?", {d, n});
                Db::run("UPDATE 창고입출상품 SET Del_Chk = 1 WHERE 작업일자 = ? AND 전표번호 = ?", {d, n});
            });
        ConsignmentScreen c;
        c.show();
        auto *code = c.findChild<QLineEdit *>("txt거래처코드");
        // The code is set rather than typed; Enter triggers the partner lookup.
        code->setText("B00001");
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(c.entry().partner.거래처코드, QString("B00001"));
        // enterCode and setQuantity fill row 0 on the entry directly, without the grid.
        QVERIFY(c.entry().enterCode(0, "P1"));
        c.entry().setQuantity(0, 4);
        QVERIFY(c.saveSlip());
        // The live warehouse slip's 이동구분 must be 0 and its line must move 4.
        QCOMPARE(count("SELECT 이동구분 FROM 창고입출전표 WHERE Del_Chk = 0"), 0);
        QCOMPARE(Db::scalar("SELECT 이동수량 FROM 창고입출상품 WHERE Del_Chk = 0").toDouble(), 4.0);
        QCOMPARE(c.listModel()->totalRows(), 1);

        // A warehouse slip issued by a sales slip is changed on the sales slip only.
        Db::run("UPDATE 창고입출전표 SET 전표참조키 = '20250310000001'");
        QVERIFY(c.openSlip("20250310", "001"));
        TestDb::sink().clear();
        QVERIFY(!c.saveSlip());
        QVERIFY(TestDb::sink().contains("매출전표에서만 수정,삭제가 가능합니다"));
        Db::run("UPDATE 창고입출전표 SET 전표참조키 = ''");
        c.deleteSlip();
        QCOMPARE(count("SELECT COUNT(*) FROM 창고입출전표 WHERE Del_Chk = 0"), 0);
    }

    void screenshots()
    {
        const QString dir = qEnvironmentVariable("TARVIX_SCREENSHOT_DIR");
        // Screenshots are taken only when TARVIX_SCREENSHOT_DIR names a folder; otherwise the case
        // is skipped.
        if (dir.isEmpty())
            QSKIP("TARVIX_SCREENSHOT_DIR not set");
        QDir().mkpath(dir);
        slip(1, "20250308", "C00001", {{"P1", 2, 1500}, {"P2", 1, 3000}}, 0);
        clothing();
        for (const char *form : {"frm매출전표관리_부가세", "frm매출전표관리_사이즈", "frm입고전표관리_부가세", "frm매출전표_위탁점"}) {
            // Each form is created afresh at 1024 and 1366 wide, both 658 tall.
            for (QSize size : {QSize(1024, 768 - 110), QSize(1366, 768 - 110)}) {
                std::unique_ptr<QWidget> w(ScreenRegistry::create(QString::fromUtf8(form)));
                if (auto *s = qobject_cast<SlipEntryScreen *>(w.get())) {
                    // Purchase-family screens get supplier S00001, the rest customer C00001; the
                    // field text is set as well as the chosen partner so the picture shows the
                    // code.
                    s->findChild<QLineEdit *>("txt거래처코드")->setText(QString::fromUtf8(
                        s->entry().family().purchase ? "S00001" : "C00001"));
                    s->choosePartner(s->entry().family().purchase ? "S00001" : "C00001");
                    s->entry().enterCode(0, "P1");
                    s->entry().enterCode(1, "P2");
                    s->entry().setQuantity(0, 3);
                    // On size screens the panel is filled too: style 001001101 with 2 in the
                    // second size and 1 in the fourth, and refresh makes the model show quantities
                    // set on the grid directly.
                    if (SizeEntryPanel *p = s->sizePanel()) {
                        QVERIFY(p->lookUp("001001101"));
                        p->grid().setQuantity(1, 2);
                        p->grid().setQuantity(3, 1);
                        p->model()->refresh();
                    }
                }
                w->resize(size);
                w->show();
                // A short wait lets the window lay out and paint before grab; files are named
                // after the form and width.
                QTest::qWait(50);
                w->grab().save(QString("%1/%2_%3.png").arg(dir, QString::fromUtf8(form)).arg(size.width()));
            }
        }
    }
};

QTEST_MAIN(TestSalesSlipScreens)
#include "tst_slip_sales_screens.moc"
