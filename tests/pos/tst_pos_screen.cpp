// The touch counter screen driven by keys and clicks: a cash sale from the
// scanner to the receipt bytes, a card sale against the simulator, held and
// edited slips, the save refusals, round-off, a crash mid-cart and two
// counters selling at once. The program runs itself as the second counter
// (TVX_POS_CHILD in the environment).
#include "CounterForm.h"
#include "ScreenDrive.h"
#include "../cards/SimFixture.h"
#include "../printing/PtyPair.h"
#include "slips/SlipFixture.h"
#include "TestDb.h"
#include "core/ConnectionUtility.h"
#include "core/Cp949.h"
#include "core/Paths.h"
#include "pos/PosCartModel.h"
#include "pos/PosReceiptMarks.h"
#include "pos/ui/TouchSaleForm.h"
#include "core/ui/GuiSink.h"
#include "core/ui/Shell.h"
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include "pos/ui/NumberPad.h"
#include "printing/cls출력.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include "exchange/HandTermFile.h"
#include <QTest>
#include <QDir>
#include <QTextStream>
#include <QTimer>

namespace {
const QString Date = "20250310";
// Swipe text typed into the card screen's number field.
const QString kSwipe = ";4111111111111111=29121010000123?";

// Devices for the screen tests. The drawer and display calls do nothing. Each receipt is recorded
// as date plus number, together with the receiptFlags value at that moment, and always reports
// success.
struct QuietDevices : PosDevices
{
    QStringList printed;
    QList<int> flags;
    void openDrawer() override {}
    bool printReceipt(const QString &d, const QString &n) override
    {
        printed << d + n;
        flags << receiptFlags;
        return true;
    }
    void showLine(const Money &, const Money &) override {}
    void showPayment(const Money &, const Money &) override {}
    void showWelcome() override {}
};

// Reads an environment variable and falls back to def when it is unset or empty.
QString env(const char *name, const char *def = "")
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromLatin1(def) : v;
}

using ScreenDrive::scan;

// Korean text as the input method commits it into the focused field, then Enter.
void typeText(const QString &text)
{
    // A commit event delivers the whole string at once, as an input method hands over composed
    // Hangul, which key clicks alone cannot type. Return then goes to whatever widget has the
    // focus after the commit.
    QWidget *w = QApplication::focusWidget();
    QVERIFY(w);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(w, &commit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

using CounterForm::btn;
using CounterForm::key;

using ScreenDrive::onModal;

// Dialogs answered in turn, as a cashier does: each step gets the next modal
// window that comes up (a dialog opened inside a step is the next step's).
struct Steps
{
    // The steps still to run, in order. last is the modal most recently handed to a step; QPointer
    // makes it read null once that window is deleted.
    QList<std::function<void(QWidget *)>> list;
    QPointer<QWidget> last;
};
// Waits for the next modal window and gives it to the first remaining step.
void runSteps(const std::shared_ptr<Steps> &s)
{
    if (s->list.isEmpty())
        return;
    // A fresh timer for each step, polling every 20 ms for a modal window.
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, s] {
        QWidget *m = QApplication::activeModalWidget();
        // There is no modal yet, or it is still the one the previous step handled and has not
        // closed: keep waiting.
        if (!m || m == s->last)
            return;
        t->stop();
        t->deleteLater();
        const auto fn = s->list.takeFirst();
        s->last = m;
        // The timer for the remaining steps is started before this step runs. A step that clicks a
        // button opening another dialog stays blocked inside that dialog's event loop, so the next
        // step's timer must already be running to answer it.
        runSteps(s);
        fn(m);
    });
    t->start();
}
// Returns the shared step list; a test waits for it to become empty to know every dialog was
// answered.
std::shared_ptr<Steps> answer(QList<std::function<void(QWidget *)>> steps)
{
    auto s = std::make_shared<Steps>();
    s->list = std::move(steps);
    runSteps(s);
    return s;
}
// A step that presses the button of that caption on a message box (empty:
// its only button).
std::function<void(QWidget *)> box(const QString &caption = {})
{
    // QVERIFY2 and QFAIL only return from the lambda, but the failure is still recorded for the
    // test.
    return [caption](QWidget *m) {
        QVERIFY2(qobject_cast<QMessageBox *>(m), qPrintable(m->objectName()));
        // With an empty caption, the first button found is pressed.
        for (QAbstractButton *b : m->findChildren<QAbstractButton *>())
            if (caption.isEmpty() || b->text() == caption) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        QFAIL(qPrintable("no button " + caption));
    };
}
// A step that presses a named button of a dialog.
std::function<void(QWidget *)> press(const QString &name)
{
    return [name](QWidget *m) {
        auto *b = m->findChild<QPushButton *>(name);
        QVERIFY2(b, qPrintable(name));
        QTest::mouseClick(b, Qt::LeftButton);
    };
}

// The message boxes of the real program instead of the recording sink.
struct RealBoxes
{
    GuiSink gui;
    // For as long as this object lives, messages open real boxes. The destructor puts the
    // recording sink back so the following tests record again.
    RealBoxes() { setSink(&gui); }
    ~RealBoxes() { setSink(&TestDb::sink()); }
};

// A key from the keyboard: it goes to the window that has the input focus,
// which must be the counter with a field of its own focused.
void keyboard(TouchSaleForm &f, Qt::Key k)
{
    // QTRY waits because activation after a dialog closes happens asynchronously.
    QTRY_VERIFY2(QGuiApplication::focusWindow() == f.window()->windowHandle(), "the counter lost the keyboard");
    QVERIFY(QApplication::focusWidget() && f.isAncestorOf(QApplication::focusWidget()));
    // The key goes to the window rather than a widget, so Qt routes it through the focus as a real
    // keyboard would.
    QTest::keyClick(QGuiApplication::focusWindow(), k);
}

// The second counter: sells count slips by scanner and F8, prints "OK number".
int runCounter()
{
    // The second counter's process: it opens the database the parent names, then sells TVX_COUNT
    // sales of 8801 and 8802, printing one line per sale.
    QString err;
    bool ok;
    // With TARVIX_TEST_DB set to pg, it connects to the server (with defaults for host, port,
    // database and user) and sets search_path to the schema given in TVX_DB. Otherwise TVX_DB is a
    // database file path.
    if (env("TARVIX_TEST_DB") == "pg") {
        ok = ConnectionUtility::openServer(ConnName::Main, env("TARVIX_PG_HOST", "127.0.0.1") + ":" + env("TARVIX_PG_PORT", "5432"),
                                           env("TARVIX_PG_DB", "postgres"), env("TARVIX_PG_USER", "postgres"), env("TARVIX_PG_PASSWORD"), &err);
        ok = ok && Db::exec("SET search_path TO " + env("TVX_DB"));
    } else {
        ok = ConnectionUtility::openFile(ConnName::Main, env("TVX_DB"), QString(), &err);
    }
    QTextStream out(stdout);
    if (!ok) {
        // Exit code 2 when the database cannot be opened; the parent sees a non-zero exit code.
        out << "FAIL open " << err << Qt::endl;
        return 2;
    }
    Paths::setProgramFolder(env("TVX_HOME"));
    // Static so it outlives the form; messages are recorded rather than shown.
    static RecordingSink quiet;
    setSink(&quiet);
    // A fixed clock, so this process dates its slips the same way the parent's Date expects.
    Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(10, 0, 0)));
    QuietDevices dev;
    TouchSaleForm::Options o;
    o.devices = &dev;
    // A recovery file of its own, so it never touches the parent's cart.json.
    o.recoveryPath = env("TVX_HOME") + "/counter2.json";
    o.offerRecovery = false;
    TouchSaleForm f(o, nullptr);
    f.saver().printOn = false;
    f.show();
    f.activateWindow();
    QTest::qWaitForWindowExposed(&f);
    // TVX_COUNT defaults to 5. Each round scans two codes, pays in full with F12 and saves with
    // F8.
    for (int i = 0; i < env("TVX_COUNT", "5").toInt(); ++i) {
        f.findChild<QLineEdit *>("txt바코드")->setFocus();
        scan("8801");
        scan("8802");
        key(f, Qt::Key_F12);
        key(f, Qt::Key_F8);
        if (f.lastSave().outcome != PosSave::Outcome::Saved) {
            // On a failed save, prints the last recorded message. value() gives an empty message
            // when none was recorded.
            out << "FAIL " << quiet.messages.value(quiet.messages.size() - 1).text << Qt::endl;
            return 1;
        }
        // One "OK number" line per saved slip, for the parent to collect.
        out << "OK " << f.lastSave().전표번호 << Qt::endl;
    }
    return 0;
}

// Another copy's counter: two lines on its cart, kept on disk, and it waits
// (until it is killed).
int holdCart()
{
    QString err;
    bool ok;
    if (env("TARVIX_TEST_DB") == "pg") {
        ok = ConnectionUtility::openServer(ConnName::Main, env("TARVIX_PG_HOST", "127.0.0.1") + ":" + env("TARVIX_PG_PORT", "5432"),
                                           env("TARVIX_PG_DB", "postgres"), env("TARVIX_PG_USER", "postgres"), env("TARVIX_PG_PASSWORD"), &err);
        ok = ok && Db::exec("SET search_path TO " + env("TVX_DB"));
    } else {
        ok = ConnectionUtility::openFile(ConnName::Main, env("TVX_DB"), QString(), &err);
    }
    QTextStream out(stdout);
    if (!ok) {
        out << "FAIL open " << err << Qt::endl;
        return 2;
    }
    Paths::setProgramFolder(env("TVX_HOME"));
    static RecordingSink quiet;
    setSink(&quiet);
    Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(10, 0, 0)));
    QuietDevices dev;
    TouchSaleForm::Options o;
    o.devices = &dev;
    // The recovery path given by the parent: the same file the parent's own forms use.
    o.recoveryPath = env("TVX_CART");
    o.offerRecovery = false;
    TouchSaleForm f(o, nullptr);
    f.show();
    f.activateWindow();
    // Exit code 3 when the window never becomes active.
    if (!QTest::qWaitForWindowActive(&f))
        return 3;
    f.findChild<QLineEdit *>("txt바코드")->setFocus();
    scan("8801");
    scan("8802");
    // HOLDING tells the parent that the two-line cart is now kept on disk.
    out << (f.cart().lineCount() == 2 ? "HOLDING" : "FAIL lines") << Qt::endl;
    // Stays in the event loop until the parent kills the process.
    return QApplication::exec();
}
}

class TestPosScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared by every form a test opens through form(); init empties its records.
    QuietDevices m_dev;

    // Opens a counter on the shared cart.json. With ownDevices false no devices are passed, and
    // cashSaleEndToEnd expects the receipt bytes to arrive at the configured port. offer lets the
    // form offer a kept cart.
    std::unique_ptr<TouchSaleForm> form(bool ownDevices = true, bool offer = false)
    {
        return CounterForm::open(m_dir.filePath("cart.json"), ownDevices ? &m_dev : nullptr, offer);
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        Fx::shop();
        Fx::product("P1", "사과", 600, 1000, "8801");
        Fx::product("P2", "배", 1200, 2500, "8802");
        Fx::product("P3", "수박", 9000, 12345, "8803");
        Fx::partner("C1", 1, "김고객");
        m_dev.printed.clear();
        m_dev.flags.clear();
        // Removes every cart* file left by an earlier test, so no stale cart is offered or
        // restored.
        for (const QString &f : QDir(m_dir.path()).entryList({"cart*"}, QDir::Files))
            QFile::remove(m_dir.filePath(f));
        QFile::remove(m_dir.filePath("cart.json"));
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        // Questions with no queued answer are answered yes.
        TestDb::sink().defaultAnswer = true;
    }

    void cashSaleEndToEnd()
    {
        PtyPair pty;
        QString err;
        QVERIFY2(pty.start(&err), qPrintable(err));
        FakePrinter printer(pty.peer());
        // Printing is turned on and the receipt port is pointed at the pseudo-terminal, whose peer
        // FakePrinter reads.
        settings().ini.set("출력물", 1);
        settings().ini.set("영수증PORT", pty.device());
        settings().ini.set("프린터상태무시", 1);
        auto f = form(false);
        f->cart().setPartner(PosPartner{"C1", "김고객", {}, {}, {}, 0});
        // The scanner types while the grid has the focus: no click needed.
        f->findChild<QTableView *>("sp선택상품")->setFocus();
        scan("8801");
        scan("8801");
        scan("8802");
        QCOMPARE(f->cart().lineCount(), 3);
        // Due is 2 × 1,000 + 2,500 = 4,500.
        QCOMPARE(f->findChild<QLineEdit *>("gtn받을금액")->text(), QString("4,500"));
        key(*f, Qt::Key_F12);
        QCOMPARE(f->findChild<QLineEdit *>("gtn현금")->text(), QString("4,500"));
        key(*f, Qt::Key_F8);
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
        const QString number = f->lastSave().전표번호;
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE 전표번호 = ? AND 현금 = ? AND 거래처코드 = 'C1' AND Del_Chk = 0",
                           {number, Money::won(4500).toDb()}),
                 1);
        QCOMPARE(Fx::stock("P1"), -2.0);
        QCOMPARE(Fx::stock("P2"), -1.0);
        QCOMPARE(Fx::points("C1"), 4);
        const QByteArray bytes = printer.received();
        // The receipt carries the product name and the total in CP949; on failure the bytes are
        // dumped as hex.
        QVERIFY2(bytes.contains(Cp949::encode("사과")), bytes.toHex().constData());
        QVERIFY(bytes.contains(Cp949::encode("4,500")));
        QVERIFY(!PosReceiptMarks::isMarked(Date, number));
        // Reset for the next customer.
        QCOMPARE(f->cart().lineCount(), 0);
        QCOMPARE(f->findChild<QLineEdit *>("gtn현금")->text(), QString("0"));
        // Printing is turned off again, so later tests do not print.
        settings().ini.set("출력물", 0);
    }

    void handTerminalLinesOnCart()
    {
        auto f = form(false);
        // With no received file, pressing the button reports it and adds nothing.
        QFile::remove(HandTermFile::receivedPath());
        QTest::mouseClick(btn(*f, "cmd핸디터미널"), Qt::LeftButton);
        QCOMPARE(f->cart().lineCount(), 0);
        QVERIFY(TestDb::sink().contains("핸드터미널에서 받은 자료가 없습니다."));
        // Each record is a code padded to 17 columns, then its quantity, then CRLF. 7777 is not a
        // product.
        const QString lines = QString("8801").leftJustified(17) + "2\r\n" + QString("8803").leftJustified(17) + "1\r\n"
                              + QString("7777").leftJustified(17) + "1\r\n";
        QVERIFY(HandTermFile::writeReceived(lines));
        QTest::mouseClick(btn(*f, "cmd핸디터미널"), Qt::LeftButton);
        QCOMPARE(f->cart().lineCount(), 2);
        // The two known codes make 2 × 1,000 + 12,345 = 14,345. The unknown code is reported and
        // skipped.
        QCOMPARE(f->findChild<QLineEdit *>("gtn받을금액")->text(), QString("14,345"));
        QVERIFY(TestDb::sink().contains("등록되지 않은 코드입니다: 7777"));
        // Taken once: the file went to its archive.
        QVERIFY(!QFile::exists(HandTermFile::receivedPath()));
        // A second press finds no file and adds nothing more.
        QTest::mouseClick(btn(*f, "cmd핸디터미널"), Qt::LeftButton);
        QCOMPARE(f->cart().lineCount(), 2);
    }

    void cardSaleAgainstSimulator()
    {
        SimProcess sim;
        QString err;
        QVERIFY2(sim.start(&err), qPrintable(err));
        sim.pointTarvix(5);
        cls신용결제시스템 sys;
        QVERIFY(sys.Action다운로드("1234567890"));
        settings().store.set("신용카드", 1);
        auto f = form();
        scan("8802");
        scan("8802");
        // Registered before the click that opens the card screen. It swipes into the card-number
        // field, confirms with Return, then presses F5 on the approval frame.
        onModal([](QWidget *m) {
            auto *card = m->findChild<QLineEdit *>("txt카드번호");
            card->setFocus();
            QTest::keyClicks(card, kSwipe);
            QTest::keyClick(card, Qt::Key_Return);
            QTest::keyClick(m->findChild<QWidget *>("frm신용카드승인"), Qt::Key_F5);
        });
        QTest::mouseClick(btn(*f, "cmd카드"), Qt::LeftButton);
        // The whole 2 × 2,500 goes on the card, and the approval code is kept for the save.
        QCOMPARE(f->tender().card(), Money::won(5000));
        QCOMPARE(f->saver().cardApprovals.size(), 1);
        const QString code = f->saver().cardApprovals.first();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        key(*f, Qt::Key_F8);
        // On failure, shows the last recorded message.
        QVERIFY2(f->lastSave().outcome == PosSave::Outcome::Saved, qPrintable(TestDb::sink().messages.value(TestDb::sink().messages.size() - 1).text));
        const QString number = f->lastSave().전표번호;
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE 전표번호 = ? AND 카드 = ? AND 현금 = 0", {number, Money::won(5000).toDb()}), 1);
        // The approval row is linked to the new slip, and no approval is left open afterwards.
        QCOMPARE(Db::scalar("SELECT 전표정보 FROM 신용결제마스터 WHERE 결제코드 = ?", {code}).toString(), PosSave::slipReference(Date, number));
        QVERIFY(TouchSaleForm::openApprovals().isEmpty());
        // The card setting is reset so later tests do not open the card screen.
        settings().store.set("신용카드", 0);
    }

    void heldSlipLoadedAndSaved()
    {
        auto f = form();
        scan("8801");
        scan("8802");
        // The hold button saves a held slip and empties the cart without printing.
        QTest::mouseClick(btn(*f, "sscmd_임시전표"), Qt::LeftButton);
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Held));
        const QString held = f->lastSave().전표번호;
        QCOMPARE(f->cart().lineCount(), 0);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 임시전표마스터 WHERE Del_Chk = 0"), 1);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터"), 0);
        QVERIFY(m_dev.printed.isEmpty());
        // Passing true loads from the held tables.
        QVERIFY(f->DataLoad(Date, held, true));
        QCOMPARE(f->cart().lineCount(), 2);
        key(*f, Qt::Key_F12);
        key(*f, Qt::Key_F8);
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
        // Saving the loaded held slip retires it and writes two real lines.
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 임시전표마스터 WHERE Del_Chk = 0"), 0);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 입출상품 WHERE 전표번호 = ? AND Del_Chk = 0", {f->lastSave().전표번호}), 2);
    }

    void editedSavedSlip()
    {
        auto f = form();
        scan("8801");
        key(*f, Qt::Key_F8);
        const QString first = f->lastSave().전표번호;
        // Passing false loads the saved slip for editing.
        QVERIFY(f->DataLoad(Date, first, false));
        scan("8802");
        key(*f, Qt::Key_F12);
        key(*f, Qt::Key_F8);
        const QString second = f->lastSave().전표번호;
        QVERIFY(second != first);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE 전표번호 = ? AND Del_Chk = 1", {first}), 1);
        // The new slip holds 1,000 + 2,500 = 3,500; the old one is marked deleted. P1 counts once,
        // because only the live slip counts for stock.
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE 전표번호 = ? AND Del_Chk = 0 AND 거래금액 = ?", {second, Money::won(3500).toDb()}), 1);
        QCOMPARE(Fx::stock("P1"), -1.0);
    }

    void saveRefusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("message");
        QTest::newRow("no goods") << 0 << QStringList() << "입력된 제품이 없습니다.";
        QTest::newRow("collection without partner") << 6 << QStringList() << "결제 전표 등록시 거래처 선택을 꼭 하셔야 합니다.";
        QTest::newRow("quantity 0") << 0 << QStringList{"8801", "8802"} << "2번째 상품의 수량이 0으로 되어있습니다.\n수량을 수정후 저장해 주십시요";
    }
    void saveRefusals()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, codes);
        QFETCH(QString, message);
        auto f = form();
        // The kind is chosen with its own button, named cmd전표종류 followed by the kind number.
        QTest::mouseClick(f->findChild<QPushButton *>("cmd전표종류" + QString::number(kind)), Qt::LeftButton);
        f->findChild<QLineEdit *>("txt바코드")->setFocus();
        for (const QString &c : codes)
            scan(c);
        // The two-code row sets its second line to quantity 0.
        if (codes.size() == 2)
            f->cart().setQuantity(1, 0);
        TestDb::sink().clear();
        key(*f, Qt::Key_F8);
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Refused));
        QCOMPARE(TestDb::sink().messages.last().text, message);
        // A refusal keeps the cart exactly as it was.
        QCOMPARE(f->cart().lineCount(), codes.size());
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터"), 0);
    }

    void roundOff()
    {
        // With 절사할인액 on, the cut button takes the odd 45 off 12,345, leaving 12,300 in cash; the
        // slip then owes nothing.
        settings().store.set("절사할인액", 1);
        auto f = form();
        scan("8803");
        QTest::mouseClick(btn(*f, "cmd절사"), Qt::LeftButton);
        QCOMPARE(f->findChild<QLineEdit *>("gtn할인")->text(), QString("45"));
        QCOMPARE(f->findChild<QLineEdit *>("gtn현금")->text(), QString("12,300"));
        key(*f, Qt::Key_F8);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE 할인 = ? AND 현금 = ? AND 미대금 = 0",
                           {Money::won(45).toDb(), Money::won(12300).toDb()}),
                 1);
        settings().store.set("절사할인액", 0);
    }

    // The number pad types into the line's quantity; the change calculator
    // takes the money handed over.
    void numberPadAndChange()
    {
        auto f = form();
        scan("8801");
        auto *grid = f->findChild<QTableView *>("sp선택상품");
        onModal([](QWidget *m) {
            m->findChild<QLineEdit *>("txt입력")->clear();
            QTest::mouseClick(m->findChild<QPushButton *>("pad_3"), Qt::LeftButton);
            QTest::mouseClick(m->findChild<QPushButton *>("pad_입력"), Qt::LeftButton);
        });
        // Clicking the quantity cell opens the number pad. The onModal handler above clears it,
        // types 3 and confirms, so the line becomes 3 × 1,000.
        const QRect cell = grid->visualRect(grid->model()->index(0, PosCartModel::ColQty));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(f->cart().line(0).수량, 3.0);
        QCOMPARE(f->findChild<QLineEdit *>("gtn받을금액")->text(), QString("3,000"));
        // Waits for the counter to be active again after the pad closes.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        key(*f, Qt::Key_F12);
        QCOMPARE(f->tender().cash(), Money::won(3000));
        onModal([](QWidget *m) {
            QCOMPARE(m->objectName(), QString("frmTouch잔돈"));
            // The keys type 1, 00, 00.
            for (const char *k : {"pad_1", "pad_00", "pad_00"})
                QTest::mouseClick(m->findChild<QPushButton *>(k), Qt::LeftButton);
            QTest::mouseClick(m->findChild<QPushButton *>("cmd증가"), Qt::LeftButton); // 100000
            // The change shown is 100,000 − 3,000 = 97,000.
            QCOMPARE(m->findChild<QLineEdit *>("gtn거스름돈")->text(), QString("97,000"));
            QTest::mouseClick(m->findChild<QPushButton *>("cmd감소"), Qt::LeftButton); // 10000
            QTest::mouseClick(m->findChild<QPushButton *>("cmd적용"), Qt::LeftButton);
        });
        // After 감소 and 적용, 10,000 is received on the 3,000 due, leaving a change of 7,000.
        QTest::mouseClick(btn(*f, "cmd받은금액"), Qt::LeftButton);
        QCOMPARE(f->tender().received(), Money::won(10000));
        QCOMPARE(f->findChild<QLabel *>("lab거스름돈")->text(), QString("7,000"));
    }

    void crashMidCartRestored()
    {
        {
            auto f = form();
            f->cart().setPartner(PosPartner{"C1", "김고객", {}, {}, {}, 0});
            scan("8801");
            scan("8802");
            scan("8802");
            f->findChild<QTableView *>("sp선택상품")->setFocus();
            // No save: the counter goes down here with its cart.
        }
        QVERIFY(QFile::exists(m_dir.filePath("cart.json")));
        // The recovery question (판매복구) is answered yes.
        TestDb::sink().answers = {true};
        auto f = form(true, true);
        // QTRY because the restore happens after the form opens. 1,000 + 2 × 2,500 = 6,000.
        QTRY_COMPARE(f->cart().lineCount(), 3);
        QCOMPARE(TestDb::sink().messages.first().title, QString("판매복구"));
        QCOMPARE(f->cart().partnerCode(), QString("C1"));
        QCOMPARE(f->findChild<QLineEdit *>("gtn받을금액")->text(), QString("6,000"));
        key(*f, Qt::Key_F12);
        key(*f, Qt::Key_F8);
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
        // Saving the restored cart removes the kept file.
        QVERIFY(!QFile::exists(m_dir.filePath("cart.json")));
    }


    // Every button and dialog ends with the code box focused and its text
    // selected: the first scan after it is a line of its own.
    void scanAfterEachAction_data()
    {
        // Each action, with the number of cart lines expected before the final scan. Only 삭제, once
        // confirmed with 예, removes the touched line.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("lines"); // lines before the scan
        for (const auto &[a, n] : QList<QPair<const char *, int>>{{"수량 +", 2}, {"수량 -", 2}, {"수량 편집", 2}, {"삭제", 1},
                                                                  {"보류목록 아니오", 2}, {"박스판매", 2}, {"전액현금", 2},
                                                                  {"담당자 취소", 2}, {"정보", 2}})
            QTest::newRow(a) << QString::fromUtf8(a) << n;
    }
    void scanAfterEachAction()
    {
        QFETCH(QString, action);
        QFETCH(int, lines);
        RealBoxes boxes;
        auto f = form();
        scan("8801");
        scan("8802");
        auto *grid = f->findChild<QTableView *>("sp선택상품");
        // The cashier touches the first line, then the button.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, PosCartModel::ColName)).center());
        std::shared_ptr<Steps> steps;
        if (action == "수량 +") {
            QTest::mouseClick(btn(*f, "cmd수량증가"), Qt::LeftButton);
        } else if (action == "수량 -") {
            QTest::mouseClick(btn(*f, "cmd수량감소"), Qt::LeftButton);
        } else if (action == "수량 편집") {
            steps = answer({[](QWidget *m) {
                m->findChild<QLineEdit *>("txt입력")->clear();
                QTest::mouseClick(m->findChild<QPushButton *>("pad_2"), Qt::LeftButton);
                QTest::mouseClick(m->findChild<QPushButton *>("pad_입력"), Qt::LeftButton);
            }});
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, PosCartModel::ColQty)).center());
            QCOMPARE(f->cart().line(0).수량, 2.0);
        } else if (action == "삭제") {
            steps = answer({box("예")});
            QTest::mouseClick(btn(*f, "Sscmd삭제"), Qt::LeftButton);
        } else if (action == "보류목록 아니오") {
            steps = answer({box("아니오")});
            QTest::mouseClick(btn(*f, "sscmd임시전표조회"), Qt::LeftButton);
        } else if (action == "박스판매") {
            steps = answer({box()});
            QTest::mouseClick(btn(*f, "cmd박스판매"), Qt::LeftButton);
        } else if (action == "전액현금") {
            QTest::mouseClick(btn(*f, "cmd전액현금"), Qt::LeftButton);
        } else if (action == "담당자 취소") {
            steps = answer({press("cmd취소")});
            QTest::mouseClick(btn(*f, "sscmd담당자조회"), Qt::LeftButton);
        } else if (action == "정보") {
            f->cart().setPartner(PosPartner{"C1", "김고객", {}, {}, {}, 0});
            steps = answer({box()});
            QTest::mouseClick(btn(*f, "cmd고객정보"), Qt::LeftButton);
        }
        // Waits until every queued dialog was answered.
        if (steps)
            QTRY_VERIFY(steps->list.isEmpty());
        QCOMPARE(f->cart().lineCount(), lines);
        // After any action, the focus returns to the code box.
        QTRY_VERIFY(QApplication::focusWidget() == f->findChild<QLineEdit *>("txt바코드"));
        // The scanner types into whatever has the focus now.
        QVERIFY(QGuiApplication::focusWindow() == f->windowHandle());
        // Each character goes to the focused window as a key click, the way scanner keystrokes
        // arrive.
        for (const char c : QByteArray("8803"))
            QTest::keyClick(QGuiApplication::focusWindow(), c);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        QCOMPARE(f->cart().lineCount(), lines + 1);
        // The scan of 8803 appends P3 at index lines.
        QCOMPARE(f->cart().line(lines).product.제품코드, QString("P3"));
        // The scanned text stays selected, so the next scan replaces it.
        QCOMPARE(f->findChild<QLineEdit *>("txt바코드")->selectedText(), QString("8803"));
    }

    // An unknown code is told, with a beep, and stays selected: the next
    // scan replaces it.
    void unknownCodeTold()
    {
        auto f = form();
        scan("8801");
        scan("7777");
        QCOMPARE(f->cart().lineCount(), 1);
        // The status label reports the failed search; a later successful scan clears it.
        QVERIFY(f->findChild<QLabel *>("lab상태")->text().startsWith("상품검색 실패"));
        auto *code = f->findChild<QLineEdit *>("txt바코드");
        QCOMPARE(code->text(), QString("7777"));
        QCOMPARE(code->selectedText(), QString("7777"));
        scan("8802");
        QCOMPARE(f->cart().lineCount(), 2);
        QCOMPARE(f->cart().line(1).product.제품코드, QString("P2"));
        QVERIFY(f->findChild<QLabel *>("lab상태")->text().isEmpty());
    }

    // After every dialog the counter has the keyboard back: F12, Esc and F8
    // work without a touch on the screen.
    void keysAfterEachDialog_data()
    {
        QTest::addColumn<QString>("dialog");
        for (const char *d : {"보류목록 아니오", "판매복구 예", "마일리지", "작업취소 아니오", "전표목록 음성", "카드화면 닫기", "담당자 취소",
                              "받은금액", "상품명 선택"})
            QTest::newRow(d) << QString::fromUtf8(d);
    }
    void keysAfterEachDialog()
    {
        QFETCH(QString, dialog);
        RealBoxes boxes;
        std::unique_ptr<TouchSaleForm> f;
        std::shared_ptr<Steps> steps;
        // A first form scans one line and is destroyed, which leaves its cart on disk. The next
        // form, with offer on, is asked and answers 예.
        if (dialog == "판매복구 예") {
            {
                auto gone = form();
                scan("8801");
            } // the copy went down with its cart
            steps = answer({box("예")});
            f = form(true, true);
            QTRY_COMPARE(f->cart().lineCount(), 1);
        } else {
            if (dialog == "상품명 선택") {
                // Name search is turned on, and a second product whose name starts with 사과 is
                // added, so typing 사과 lists two products.
                settings().ini.set("숫자약어검색", 2);
                Fx::product("P4", "사과즙", 900, 1800, "8804");
            }
            f = form();
            // The slip list needs a saved slip, so one sale is saved first.
            if (dialog == "전표목록 음성") {
                scan("8801");
                keyboard(*f, Qt::Key_F8);
                QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
            }
            scan("8801");
            if (dialog == "보류목록 아니오") {
                steps = answer({box("아니오")});
                QTest::mouseClick(btn(*f, "sscmd임시전표조회"), Qt::LeftButton);
            } else if (dialog == "마일리지") {
                steps = answer({box()}); // the walk-in customer has no points
                QTest::mouseClick(btn(*f, "cmd마일리지"), Qt::LeftButton);
            } else if (dialog == "작업취소 아니오") {
                steps = answer({box("아니오")});
                keyboard(*f, Qt::Key_Escape);
            } else if (dialog == "전표목록 음성") {
                // The first step presses 음성삭제 and then 닫기 on the slip list. The message box that
                // follows is answered by the second step.
                steps = answer({[](QWidget *m) {
                                    press("cmd음성삭제")(m);
                                    press("cmd닫기")(m);
                                },
                                box()});
                QTest::mouseClick(btn(*f, "sscmd전표리스트"), Qt::LeftButton);
            } else if (dialog == "카드화면 닫기") {
                // The card setting is on only while the card screen is opened; the loop then
                // checks that no dialog is left visible.
                settings().store.set("신용카드", 1);
                steps = answer({press("cmd닫기")});
                QTest::mouseClick(btn(*f, "cmd카드"), Qt::LeftButton);
                settings().store.set("신용카드", 0);
                // Closing the card screen leaves nothing on top of the counter.
                for (QWidget *w : QApplication::topLevelWidgets())
                    QVERIFY2(!(w->isVisible() && qobject_cast<QDialog *>(w)), qPrintable(w->objectName()));
            } else if (dialog == "담당자 취소") {
                steps = answer({press("cmd취소")});
                QTest::mouseClick(btn(*f, "sscmd담당자조회"), Qt::LeftButton);
            } else if (dialog == "받은금액") {
                steps = answer({press("cmd종료")});
                QTest::mouseClick(btn(*f, "cmd받은금액"), Qt::LeftButton);
            } else if (dialog == "상품명 선택") {
                steps = answer({[](QWidget *m) {
                    auto *list = m->findChild<QTableView *>("lst상품선택");
                    QVERIFY(list);
                    QCOMPARE(list->model()->rowCount(), 2);
                    // The row order is not fixed, so the row whose first column is 사과즙 is the one
                    // picked.
                    const int row = list->model()->index(0, 0).data().toString() == "사과즙" ? 0 : 1;
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
                }});
                typeText("사과");
                QCOMPARE(f->cart().lineCount(), 2);
                QCOMPARE(f->cart().line(1).product.제품코드, QString("P4"));
                settings().ini.set("숫자약어검색", 0);
            }
        }
        if (steps)
            QTRY_VERIFY(steps->list.isEmpty());
        // Whatever the dialog was, the keyboard alone must now work: F12 pays the due in cash, Esc
        // asks 작업취소 and 아니오 keeps the cart, and F8 saves.
        const int lines = f->cart().lineCount();
        QVERIFY(lines > 0);
        keyboard(*f, Qt::Key_F12);
        QCOMPARE(f->tender().cash(), f->tender().due());
        steps = answer({box("아니오")});
        keyboard(*f, Qt::Key_Escape);
        QTRY_VERIFY(steps->list.isEmpty()); // Esc asked "작업취소"
        QCOMPARE(f->cart().lineCount(), lines);
        keyboard(*f, Qt::Key_F8);
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
        QVERIFY(f->findChild<QLabel *>("lab상태")->text().startsWith("저장 완료"));
    }

    // Inside the main window the counter fills the document area and takes
    // the keyboard back after a dialog as well.
    void keysAfterDialogInsideMainWindow()
    {
        RealBoxes boxes;
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(1280, 900);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The shell hosts into the area only while it is set. It is cleared right after hosting
        // because the area dies with this test's main window.
        Shell::instance().setMdiArea(area);
        TouchSaleForm::Options o;
        o.devices = &m_dev;
        o.recoveryPath = m_dir.filePath("cart.json");
        o.offerRecovery = false;
        QPointer<TouchSaleForm> f = new TouchSaleForm(o, nullptr);
        Shell::instance().host(f);
        Shell::instance().setMdiArea(nullptr);
        // Hosting wraps the form in an MDI subwindow, which must come up maximized.
        auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget());
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
        main.activateWindow();
        QTRY_VERIFY(QApplication::focusWidget() == f->findChild<QLineEdit *>("txt바코드"));
        scan("8801");
        auto steps = answer({box("아니오")});
        QTest::mouseClick(btn(*f, "sscmd임시전표조회"), Qt::LeftButton);
        QTRY_VERIFY(steps->list.isEmpty());
        keyboard(*f, Qt::Key_F12);
        // One P1 is 1,000.
        QCOMPARE(f->tender().cash(), Money::won(1000));
        keyboard(*f, Qt::Key_F8);
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
        // The subwindow is closed while the main window still exists.
        sub->close();
    }

    // A walk-in sale saves only when paid in full; clearing the cart for a
    // collection clears its tender too.
    void underpaidWalkInRefused()
    {
        auto f = form();
        scan("8803"); // 12,345
        auto *cash = f->findChild<QLineEdit *>("gtn현금");
        cash->setFocus();
        cash->selectAll();
        // 1,000 typed as cash on a 12,345 sale.
        QTest::keyClicks(cash, "1000");
        QTest::keyClick(cash, Qt::Key_Return);
        QCOMPARE(f->tender().cash(), Money::won(1000));
        TestDb::sink().clear();
        key(*f, Qt::Key_F8);
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Refused));
        // The refusal names the shortfall: 12,345 − 1,000 = 11,345.
        QVERIFY(TestDb::sink().contains("11,345원"));
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터"), 0);
        QCOMPARE(f->cart().lineCount(), 1);
        key(*f, Qt::Key_F12);
        key(*f, Qt::Key_F8);
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE 미대금 = 0 AND 현금 = ?", {Money::won(12345).toDb()}), 1);

        scan("8801");
        key(*f, Qt::Key_F12);
        QCOMPARE(f->tender().cash(), Money::won(1000));
        TestDb::sink().answers = {true};
        // Switching to kind 6 asks first. Answered yes, it clears both the cart and the cash
        // tender.
        QTest::mouseClick(btn(*f, "cmd전표종류6"), Qt::LeftButton);
        QCOMPARE(f->cart().lineCount(), 0);
        QCOMPARE(f->tender().cash(), Money());
        QTest::mouseClick(btn(*f, "cmd전표종류0"), Qt::LeftButton);
        scan("8802");
        // Back on kind 0, a new scan does not refill the cash: the whole 2,500 stays as balance.
        QCOMPARE(f->tender().cash(), Money());
        QCOMPARE(f->tender().balance(), Money::won(2500));
    }

    // Two counters on one folder: each keeps its own cart, neither is offered
    // the other's, and the sale is saved once.
    void twoCopiesOneFolder()
    {
        auto a = form(true, true);
        // Gives a's startup, including its recovery check, time to run.
        QTest::qWait(50);
        scan("8801");
        scan("8802");
        // The scans are on disk at once, before any save.
        QVERIFY(QFile::exists(a->recovery().path()));
        TestDb::sink().clear();
        TestDb::sink().defaultAnswer = false; // a question answered no must delete nothing of a's
        auto b = form(true, true);
        QTest::qWait(100);
        // b is not offered a's cart and starts empty, with a file of its own.
        QVERIFY(!TestDb::sink().contains("저장되지 않은 판매"));
        QCOMPARE(b->cart().lineCount(), 0);
        QVERIFY(b->recovery().path() != a->recovery().path());
        scan("8803");
        QCOMPARE(b->cart().lineCount(), 1);
        ::key(*b, Qt::Key_F12);
        ::key(*b, Qt::Key_F8);
        QCOMPARE(int(b->lastSave().outcome), int(PosSave::Outcome::Saved));
        // a's file survives both b's save and b's closing.
        QVERIFY(QFile::exists(a->recovery().path()));
        b.reset();
        QVERIFY(QFile::exists(a->recovery().path()));
        a->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(a.get()));
        a->findChild<QLineEdit *>("txt바코드")->setFocus();
        ::key(*a, Qt::Key_F12);
        ::key(*a, Qt::Key_F8);
        QCOMPARE(int(a->lastSave().outcome), int(PosSave::Outcome::Saved));
        // a's save removes only its own file. That makes two live slips, each product sold once.
        QVERIFY(!QFile::exists(a->recovery().path()));
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE Del_Chk = 0"), 2);
        QCOMPARE(Fx::stock("P1"), -1.0);
        QCOMPARE(Fx::stock("P2"), -1.0);
        QCOMPARE(Fx::stock("P3"), -1.0);
    }

    // Another program's counter holds its cart while it lives; killed, its
    // cart is offered once to the next counter, and saved once.
    void keptCartOfLivingCopyNotTaken()
    {
        // The database the child must open: the current schema on PostgreSQL, otherwise the
        // database file path.
        const QString key = TestDb::usePg() ? Db::scalar("SELECT current_schema()").toString() : Paths::inProgram("Data/KvMain.db");
        QProcess other;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("TVX_POS_CHILD", "hold");
        e.insert("TVX_DB", key);
        e.insert("TVX_HOME", TestDb::programFolder());
        e.insert("TVX_CART", m_dir.filePath("cart.json"));
        // Offscreen, so the child needs no display.
        e.insert("QT_QPA_PLATFORM", "offscreen");
        other.setProcessEnvironment(e);
        other.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(other.waitForStarted(5000));
        QByteArray said;
        // Output is accumulated across polls, because HOLDING may arrive in pieces; the wait is up
        // to 20 s.
        QTRY_VERIFY2_WITH_TIMEOUT((said += other.readAllStandardOutput()).contains("HOLDING"), said.constData(), 20000);
        QVERIFY(QFile::exists(m_dir.filePath("cart.json")));
        TestDb::sink().clear();
        TestDb::sink().defaultAnswer = false;
        {
            // While the child lives, its kept cart is not offered, and a no answer could not
            // remove it anyway.
            auto mine = form(true, true);
            QTest::qWait(100);
            QVERIFY(!TestDb::sink().contains("저장되지 않은 판매"));
            QCOMPARE(mine->cart().lineCount(), 0);
        }
        QVERIFY(QFile::exists(m_dir.filePath("cart.json")));
        other.kill(); // as kill -9
        QVERIFY(other.waitForFinished(5000));
        TestDb::sink().clear();
        TestDb::sink().defaultAnswer = true;
        // With the child gone, the next form is offered its cart, answers yes, and restores the
        // two lines.
        auto next = form(true, true);
        QTRY_COMPARE(next->cart().lineCount(), 2);
        QCOMPARE(TestDb::sink().messages.first().title, QString("판매복구"));
        ::key(*next, Qt::Key_F12);
        ::key(*next, Qt::Key_F8);
        QCOMPARE(int(next->lastSave().outcome), int(PosSave::Outcome::Saved));
        next.reset();
        TestDb::sink().clear();
        // Once that sale is saved, a later form is not offered it again, and only one slip exists.
        auto after = form(true, true);
        QTest::qWait(100);
        QVERIFY(!TestDb::sink().contains("저장되지 않은 판매"));
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE Del_Chk = 0"), 1);
        QCOMPARE(Fx::stock("P1"), -1.0);
    }

    // Small things: a purchase reprices the cart, the visit date reads as a
    // date, the gift colour goes with the customer, the pad types "000",
    // and the English receipt is chosen for one sale.
    void smallThings()
    {
        settings().store.set("sc체크사은점수", "100");
        auto f = form();
        scan("8801");
        QCOMPARE(f->cart().line(0).단가, Money::won(1000));
        TestDb::sink().answers = {true};
        // Kind 4 reprices the line to the 600 passed first to Fx::product; going back to kind 0
        // restores 1,000.
        QTest::mouseClick(btn(*f, "cmd전표종류4"), Qt::LeftButton);
        QCOMPARE(f->cart().line(0).단가, Money::won(600));
        QCOMPARE(f->findChild<QLineEdit *>("gtn받을금액")->text(), QString("600"));
        QTest::mouseClick(btn(*f, "cmd전표종류0"), Qt::LeftButton);
        QCOMPARE(f->cart().line(0).단가, Money::won(1000));

        // A partner with 340 points and a last-visit value. The label shows the visit date with
        // dashes, and the points label gets a style sheet.
        f->cart().setPartner(PosPartner{"C1", "김고객", "010-1234-5678", "20241229", Money(), 340});
        QTest::mouseClick(btn(*f, "cmd전액현금"), Qt::LeftButton);
        QCOMPARE(f->findChild<QLabel *>("lab최근방문일")->text(), QString("2024-12-29"));
        auto *points = f->findChild<QLabel *>("lab현재포인트");
        QVERIFY(!points->styleSheet().isEmpty());
        // Without a partner, the points label loses both its style and its text.
        f->cart().clearPartner();
        QTest::mouseClick(btn(*f, "cmd전액현금"), Qt::LeftButton);
        QVERIFY(points->styleSheet().isEmpty());
        QVERIFY(points->text().isEmpty());
        settings().store.set("sc체크사은점수", "0");

        NumberPad pad;
        QLineEdit target;
        pad.setTarget(&target);
        // 5 followed by 000 makes "5000".
        QTest::mouseClick(pad.findChild<QPushButton *>("pad_5"), Qt::LeftButton);
        QTest::mouseClick(pad.findChild<QPushButton *>("pad_000"), Qt::LeftButton);
        QCOMPARE(target.text(), QString("5000"));

        f->saver().printOn = true;
        // The English receipt applies to the next sale only: the first receipt carries the English
        // flag, the second carries 0, and the box ends unchecked.
        QTest::mouseClick(btn(*f, "chk영문영수증"), Qt::LeftButton);
        key(*f, Qt::Key_F12);
        key(*f, Qt::Key_F8);
        scan("8802");
        key(*f, Qt::Key_F12);
        key(*f, Qt::Key_F8);
        QCOMPARE(m_dev.flags, (QList<int>{int(cls출력::English), 0}));
        QVERIFY(!btn(*f, "chk영문영수증")->isChecked());
    }

    // 현금영수증자동 opens the cash-receipt screen when a cash sale is saved,
    // 신용본인확인 offers the card as the identity; closing it saves without one.
    void cashReceiptOfferedOnSave()
    {
        RealBoxes boxes;
        settings().store.set("신용카드", 1);
        settings().store.set("현금영수증자동", 1);
        settings().store.set("신용본인확인", 1);
        auto f = form();
        scan("8803");
        // Stays -1 unless the cash-receipt screen came up on F8.
        int identity = -1;
        auto steps = answer({[&identity](QWidget *m) {
            auto *kind = m->findChild<QComboBox *>("cbo확인종류");
            QVERIFY(kind);
            identity = kind->currentIndex();
            press("cmd닫기")(m);
        }});
        keyboard(*f, Qt::Key_F8);
        QTRY_VERIFY(steps->list.isEmpty());
        // Index 2 of 확인종류 is expected when 신용본인확인 is on.
        QCOMPARE(identity, 2); // "카드번호"
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
        // Off: the sale saves straight away.
        settings().store.set("현금영수증자동", 0);
        auto g = form();
        scan("8801");
        keyboard(*g, Qt::Key_F8);
        QCOMPARE(int(g->lastSave().outcome), int(PosSave::Outcome::Saved));
        settings().store.set("신용카드", 0);
        settings().store.set("신용본인확인", 0);
    }

    // The code box searches names when the shop set it so, and says what it searches.
    void codeBoxFindsNames()
    {
        {
            auto f = form();
            // Without name search, the placeholder does not mention 상품명 and a typed name adds
            // nothing.
            QVERIFY(!f->findChild<QLineEdit *>("txt바코드")->placeholderText().contains("상품명"));
            typeText("수박");
            QCOMPARE(f->cart().lineCount(), 0);
        }
        settings().ini.set("숫자약어검색", 2);
        auto f = form();
        QVERIFY(f->findChild<QLineEdit *>("txt바코드")->placeholderText().contains("상품명"));
        typeText("수박");
        QCOMPARE(f->cart().lineCount(), 1);
        QCOMPARE(f->cart().line(0).product.제품코드, QString("P3"));
        typeText("포도");
        QCOMPARE(f->cart().lineCount(), 1);
        QVERIFY(f->findChild<QLabel *>("lab상태")->text().startsWith("상품검색 실패"));
        settings().ini.set("숫자약어검색", 0);
    }

    // With TVX_POS_SHOTS=dir: the screen with a few lines at the three sizes.
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("TVX_POS_SHOTS");
        if (dir.isEmpty())
            QSKIP("TVX_POS_SHOTS not set");
        const QStringList bigs{"과일", "채소", "음료", "과자", "라면", "생활용품", "냉동식품", "정육"};
        for (int i = 0; i < bigs.size(); ++i)
            Db::run("INSERT INTO 코드대분류 (분류키, 분류명, 사용구분, 순서, Del_Chk) VALUES (?, ?, 1, ?, 0)",
                    {QString("%1").arg(i + 1, 3, 10, QChar('0')), bigs.at(i), i});
        for (int i = 0; i < 40; ++i) {
            const QString code = QString("Q%1").arg(i, 3, 10, QChar('0'));
            Fx::product(code, QString("진라면 매운맛 %1입").arg(i + 1), 500, 1000 + 100 * i, "770" + code);
            // The class key is 001, the group (i % 8 + 1) as three digits, 001, then (i % 3 + 1)
            // as two digits. For i = 9 that gives 001 002 001 01.
            Db::run("UPDATE 사용상품 SET 구분키 = ? WHERE 제품코드 = ?", {"001" + QString::number(i % 8 + 1).rightJustified(3, '0') + "001" + QString::number(i % 3 + 1).rightJustified(2, '0'), code});
            // The first 12 products also become shortcuts.
            if (i < 12)
                Db::run("INSERT INTO 바로가기상품 (상품코드, 출력순서) VALUES (?, ?)", {code, i});
        }
        for (const QSize size : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
            auto f = form();
            f->resize(size);
            f->cart().setPartner(PosPartner{"C1", "김고객", "010-1234-5678", "20250301", Money::won(12000), 340});
            scan("8801");
            scan("8802");
            scan("8803");
            ::key(*f, Qt::Key_F12);
            QTest::qWait(200);
            f->grab().save(dir + QString("/counter-%1x%2.png").arg(size.width()).arg(size.height()));
            // Presses the first group button under ssGBT, then switches to the second tab.
            QTest::mouseClick(f->findChild<QWidget *>("ssGBT")->findChildren<QPushButton *>().value(0), Qt::LeftButton);
            QTest::qWait(100);
            f->grab().save(dir + QString("/counter-%1x%2-group.png").arg(size.width()).arg(size.height()));
            f->findChild<QTabWidget *>("tab패널")->setCurrentIndex(1);
            QTest::qWait(100);
            f->grab().save(dir + QString("/counter-%1x%2-shortcuts.png").arg(size.width()).arg(size.height()));
            // The cart and tender are emptied before the next size.
            f->cart().reset();
            f->tender().reset();
        }
        // As the program opens it on this screen: maximized through the shell,
        // then as a plain window; the whole screen is taken.
        QScreen *scr = QGuiApplication::primaryScreen();
        const QString tag = QString("%1x%2").arg(scr->size().width()).arg(scr->size().height());
        TouchSaleForm::Options o;
        o.devices = &m_dev;
        o.recoveryPath = m_dir.filePath("cart.json");
        o.offerRecovery = false;
        QPointer<TouchSaleForm> w = new TouchSaleForm(o, nullptr);
        // Hosted by the shell, the form is shown as the program opens it.
        Shell::instance().host(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(300);
        w->findChild<QLineEdit *>("txt바코드")->setFocus();
        w->cart().setPartner(PosPartner{"C1", "김고객", "010-1234-5678", "20250301", Money::won(12000), 340});
        scan("8801");
        scan("8802");
        ::key(*w, Qt::Key_F12);
        ::key(*w, Qt::Key_F8);
        QTest::qWait(300);
        scr->grabWindow(0).save(dir + "/screen-" + tag + "-saved.png");
        scan("8803");
        QTest::mouseClick(w->findChild<QWidget *>("ssGBT")->findChildren<QPushButton *>().value(0), Qt::LeftButton);
        QTest::qWait(300);
        scr->grabWindow(0).save(dir + "/screen-" + tag + "-maximized.png");
        w->showNormal();
        w->resize(w->minimumSize());
        QTest::qWait(300);
        scr->grabWindow(0).save(dir + "/screen-" + tag + "-normal.png");
        w->close();
        QTest::qWait(100);
    }

    // A crash just after the save committed: the kept slip is not offered twice.
    void crashAfterCommitNotOfferedAgain()
    {
        const QString kept = m_dir.filePath("cart.json");
        const QString copy = m_dir.filePath("cart.copy");
        QFile::remove(copy);
        {
            auto f = form();
            scan("8801");
            // Keeps the one-line cart with a time stamp, and copies the file before the save.
            f->recovery().store(f->cart(), f->tender(), {}, Clock::stamp());
            QVERIFY(QFile::copy(kept, copy));
            key(*f, Qt::Key_F8);
            QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
        }
        // The rename succeeds only because the save removed the kept file; QFile::rename does not
        // overwrite.
        QVERIFY(QFile::rename(copy, kept)); // as the disk was when the power went
        TestDb::sink().clear();
        auto f = form(true, true);
        QTRY_VERIFY(!TestDb::sink().messages.isEmpty());
        // The form sees that the kept sale is already saved, says so, restores nothing and deletes
        // the file. One slip remains.
        QVERIFY(TestDb::sink().messages.first().text.startsWith("보관된 판매는 이미 저장되었습니다."));
        QCOMPARE(f->cart().lineCount(), 0);
        QVERIFY(!QFile::exists(kept));
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터"), 1);
    }

    void twoCountersAtOnce()
    {
        // The database the child must open: the current schema on PostgreSQL, otherwise the
        // database file path.
        const QString key = TestDb::usePg() ? Db::scalar("SELECT current_schema()").toString() : Paths::inProgram("Data/KvMain.db");
        QProcess other;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("TVX_POS_CHILD", "1");
        e.insert("TVX_DB", key);
        // The child sells 6 sales, the same as the loop below.
        e.insert("TVX_COUNT", "6");
        e.insert("TVX_HOME", TestDb::programFolder());
        e.insert("QT_QPA_PLATFORM", "offscreen");
        other.setProcessEnvironment(e);
        other.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(other.waitForStarted(5000));
        auto f = form();
        QStringList mine;
        for (int i = 0; i < 6; ++i) {
            scan("8801");
            scan("8802");
            ::key(*f, Qt::Key_F12);
            ::key(*f, Qt::Key_F8);
            QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
            mine << f->lastSave().전표번호;
        }
        // Up to 60 s for the child to finish.
        QVERIFY(other.waitForFinished(60000));
        const QString out = QString::fromUtf8(other.readAllStandardOutput());
        QCOMPARE(other.exitCode(), 0);
        QStringList theirs;
        for (const QString &l : out.split('\n'))
            if (l.startsWith("OK "))
                theirs << l.mid(3).trimmed();
        QCOMPARE(theirs.size(), 6);
        QStringList all = mine + theirs;
        all.removeDuplicates();
        // Twelve distinct numbers across both counters, and twelve live slips with distinct
        // numbers.
        QCOMPARE(all.size(), 12);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE Del_Chk = 0"), 12);
        QCOMPARE(Fx::count("SELECT COUNT(DISTINCT 전표번호) FROM 전표마스터 WHERE Del_Chk = 0"), 12);
        // Each of the 12 sales took one P1.
        QCOMPARE(Fx::stock("P1"), -12.0);
    }
};

int main(int argc, char **argv)
{
    // TVX_POS_CHILD set to hold makes this process the counter that keeps a cart and waits. Any
    // other non-empty value makes it the second selling counter. When the variable is empty, the
    // tests run.
    if (qEnvironmentVariable("TVX_POS_CHILD") == "hold") {
        QApplication app(argc, argv);
        return holdCart();
    }
    if (!qEnvironmentVariableIsEmpty("TVX_POS_CHILD")) {
        QApplication app(argc, argv);
        return runCounter();
    }
    QApplication app(argc, argv);
    TestPosScreen t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_pos_screen.moc"
