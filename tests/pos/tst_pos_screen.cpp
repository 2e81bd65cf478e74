// The touch counter screen driven by keys and clicks: a cash sale from the
// scanner to the receipt bytes, a card sale against the simulator, held and
// edited slips, the save refusals, round-off, a crash mid-cart and two
// counters selling at once. The program runs itself as the second counter
// (TVX_POS_CHILD in the environment).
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
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include "exchange/HandTermFile.h"
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {
const QString Date = "20250310";
const QString kSwipe = ";4111111111111111=29121010000123?";

struct QuietDevices : PosDevices
{
    QStringList printed;
    void openDrawer() override {}
    bool printReceipt(const QString &d, const QString &n) override
    {
        printed << d + n;
        return true;
    }
    void showLine(const Money &, const Money &) override {}
    void showPayment(const Money &, const Money &) override {}
    void showWelcome() override {}
};

QString env(const char *name, const char *def = "")
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromLatin1(def) : v;
}

// Types a code the way a scanner does: into whatever has the focus, then Enter.
void scan(const QString &code)
{
    QWidget *w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClicks(w, code);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void key(TouchSaleForm &f, Qt::Key k) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, k); }

QPushButton *btn(TouchSaleForm &f, const char *name) { return f.findChild<QPushButton *>(QString::fromUtf8(name)); }

// Runs fn on the next modal dialog once it is up.
void onModal(const std::function<void(QWidget *)> &fn)
{
    auto *t = new QTimer;
    t->setInterval(30);
    QObject::connect(t, &QTimer::timeout, [t, fn] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            t->stop();
            t->deleteLater();
            fn(m);
        }
    });
    t->start();
}

// The second counter: sells count slips by scanner and F8, prints "OK number".
int runCounter()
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
    o.recoveryPath = env("TVX_HOME") + "/counter2.json";
    o.offerRecovery = false;
    TouchSaleForm f(o, nullptr);
    f.saver().printOn = false;
    f.show();
    f.activateWindow();
    QTest::qWaitForWindowExposed(&f);
    for (int i = 0; i < env("TVX_COUNT", "5").toInt(); ++i) {
        f.findChild<QLineEdit *>("txt바코드")->setFocus();
        scan("8801");
        scan("8802");
        key(f, Qt::Key_F12);
        key(f, Qt::Key_F8);
        if (f.lastSave().outcome != PosSave::Outcome::Saved) {
            out << "FAIL " << quiet.messages.value(quiet.messages.size() - 1).text << Qt::endl;
            return 1;
        }
        out << "OK " << f.lastSave().전표번호 << Qt::endl;
    }
    return 0;
}
}

class TestPosScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QuietDevices m_dev;

    std::unique_ptr<TouchSaleForm> form(bool ownDevices = true, bool offer = false)
    {
        TouchSaleForm::Options o;
        o.devices = ownDevices ? &m_dev : nullptr;
        o.recoveryPath = m_dir.filePath("cart.json");
        o.offerRecovery = offer;
        auto f = std::make_unique<TouchSaleForm>(o, nullptr);
        f->resize(1024, 768);
        f->show();
        f->activateWindow();
        if (!QTest::qWaitForWindowExposed(f.get()))
            qWarning("not exposed");
        f->findChild<QLineEdit *>("txt바코드")->setFocus();
        return f;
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
        QFile::remove(m_dir.filePath("cart.json"));
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        TestDb::sink().defaultAnswer = true;
    }

    void cashSaleEndToEnd()
    {
        PtyPair pty;
        QString err;
        QVERIFY2(pty.start(&err), qPrintable(err));
        FakePrinter printer(pty.peer());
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
        QVERIFY2(bytes.contains(Cp949::encode("사과")), bytes.toHex().constData());
        QVERIFY(bytes.contains(Cp949::encode("4,500")));
        QVERIFY(!PosReceiptMarks::isMarked(Date, number));
        // Reset for the next customer.
        QCOMPARE(f->cart().lineCount(), 0);
        QCOMPARE(f->findChild<QLineEdit *>("gtn현금")->text(), QString("0"));
        settings().ini.set("출력물", 0);
    }

    void handTerminalLinesOnCart()
    {
        auto f = form(false);
        QFile::remove(HandTermFile::receivedPath());
        QTest::mouseClick(btn(*f, "cmd핸디터미널"), Qt::LeftButton);
        QCOMPARE(f->cart().lineCount(), 0);
        QVERIFY(TestDb::sink().contains("핸드터미널에서 받은 자료가 없습니다."));
        const QString lines = QString("8801").leftJustified(17) + "2\r\n" + QString("8803").leftJustified(17) + "1\r\n"
                              + QString("7777").leftJustified(17) + "1\r\n";
        QVERIFY(HandTermFile::writeReceived(lines));
        QTest::mouseClick(btn(*f, "cmd핸디터미널"), Qt::LeftButton);
        QCOMPARE(f->cart().lineCount(), 2);
        QCOMPARE(f->findChild<QLineEdit *>("gtn받을금액")->text(), QString("14,345"));
        QVERIFY(TestDb::sink().contains("등록되지 않은 코드입니다: 7777"));
        // Taken once: the file went to its archive.
        QVERIFY(!QFile::exists(HandTermFile::receivedPath()));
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
        onModal([](QWidget *m) {
            auto *card = m->findChild<QLineEdit *>("txt카드번호");
            card->setFocus();
            QTest::keyClicks(card, kSwipe);
            QTest::keyClick(card, Qt::Key_Return);
            QTest::keyClick(m->findChild<QWidget *>("frm신용카드승인"), Qt::Key_F5);
        });
        QTest::mouseClick(btn(*f, "cmd카드"), Qt::LeftButton);
        QCOMPARE(f->tender().card(), Money::won(5000));
        QCOMPARE(f->saver().cardApprovals.size(), 1);
        const QString code = f->saver().cardApprovals.first();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        key(*f, Qt::Key_F8);
        QVERIFY2(f->lastSave().outcome == PosSave::Outcome::Saved, qPrintable(TestDb::sink().messages.value(TestDb::sink().messages.size() - 1).text));
        const QString number = f->lastSave().전표번호;
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE 전표번호 = ? AND 카드 = ? AND 현금 = 0", {number, Money::won(5000).toDb()}), 1);
        QCOMPARE(Db::scalar("SELECT 전표정보 FROM 신용결제마스터 WHERE 결제코드 = ?", {code}).toString(), PosSave::slipReference(Date, number));
        QVERIFY(TouchSaleForm::openApprovals().isEmpty());
        settings().store.set("신용카드", 0);
    }

    void heldSlipLoadedAndSaved()
    {
        auto f = form();
        scan("8801");
        scan("8802");
        QTest::mouseClick(btn(*f, "sscmd_임시전표"), Qt::LeftButton);
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Held));
        const QString held = f->lastSave().전표번호;
        QCOMPARE(f->cart().lineCount(), 0);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 임시전표마스터 WHERE Del_Chk = 0"), 1);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터"), 0);
        QVERIFY(m_dev.printed.isEmpty());
        QVERIFY(f->DataLoad(Date, held, true));
        QCOMPARE(f->cart().lineCount(), 2);
        key(*f, Qt::Key_F12);
        key(*f, Qt::Key_F8);
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 임시전표마스터 WHERE Del_Chk = 0"), 0);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 입출상품 WHERE 전표번호 = ? AND Del_Chk = 0", {f->lastSave().전표번호}), 2);
    }

    void editedSavedSlip()
    {
        auto f = form();
        scan("8801");
        key(*f, Qt::Key_F8);
        const QString first = f->lastSave().전표번호;
        QVERIFY(f->DataLoad(Date, first, false));
        scan("8802");
        key(*f, Qt::Key_F12);
        key(*f, Qt::Key_F8);
        const QString second = f->lastSave().전표번호;
        QVERIFY(second != first);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE 전표번호 = ? AND Del_Chk = 1", {first}), 1);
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
        QTest::mouseClick(f->findChild<QPushButton *>("cmd전표종류" + QString::number(kind)), Qt::LeftButton);
        f->findChild<QLineEdit *>("txt바코드")->setFocus();
        for (const QString &c : codes)
            scan(c);
        if (codes.size() == 2)
            f->cart().setQuantity(1, 0);
        TestDb::sink().clear();
        key(*f, Qt::Key_F8);
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Refused));
        QCOMPARE(TestDb::sink().messages.last().text, message);
        QCOMPARE(f->cart().lineCount(), codes.size());
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터"), 0);
    }

    void roundOff()
    {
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
        const QRect cell = grid->visualRect(grid->model()->index(0, PosCartModel::ColQty));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(f->cart().line(0).수량, 3.0);
        QCOMPARE(f->findChild<QLineEdit *>("gtn받을금액")->text(), QString("3,000"));
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        key(*f, Qt::Key_F12);
        QCOMPARE(f->tender().cash(), Money::won(3000));
        onModal([](QWidget *m) {
            QCOMPARE(m->objectName(), QString("frmTouch잔돈"));
            for (const char *k : {"pad_1", "pad_00", "pad_00"})
                QTest::mouseClick(m->findChild<QPushButton *>(k), Qt::LeftButton);
            QTest::mouseClick(m->findChild<QPushButton *>("cmd증가"), Qt::LeftButton); // 100000
            QCOMPARE(m->findChild<QLineEdit *>("gtn거스름돈")->text(), QString("97,000"));
            QTest::mouseClick(m->findChild<QPushButton *>("cmd감소"), Qt::LeftButton); // 10000
            QTest::mouseClick(m->findChild<QPushButton *>("cmd적용"), Qt::LeftButton);
        });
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
        TestDb::sink().answers = {true};
        auto f = form(true, true);
        QTRY_COMPARE(f->cart().lineCount(), 3);
        QCOMPARE(TestDb::sink().messages.first().title, QString("판매복구"));
        QCOMPARE(f->cart().partnerCode(), QString("C1"));
        QCOMPARE(f->findChild<QLineEdit *>("gtn받을금액")->text(), QString("6,000"));
        key(*f, Qt::Key_F12);
        key(*f, Qt::Key_F8);
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
        QVERIFY(!QFile::exists(m_dir.filePath("cart.json")));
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
            Db::run("UPDATE 사용상품 SET 구분키 = ? WHERE 제품코드 = ?", {"001" + QString::number(i % 8 + 1).rightJustified(3, '0') + "001" + QString::number(i % 3 + 1).rightJustified(2, '0'), code});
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
            QTest::mouseClick(f->findChild<QWidget *>("ssGBT")->findChildren<QPushButton *>().value(0), Qt::LeftButton);
            QTest::qWait(100);
            f->grab().save(dir + QString("/counter-%1x%2-group.png").arg(size.width()).arg(size.height()));
            f->findChild<QTabWidget *>("tab패널")->setCurrentIndex(1);
            QTest::qWait(100);
            f->grab().save(dir + QString("/counter-%1x%2-shortcuts.png").arg(size.width()).arg(size.height()));
            f->cart().reset();
            f->tender().reset();
        }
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
            f->recovery().store(f->cart(), f->tender(), {}, Clock::stamp());
            QVERIFY(QFile::copy(kept, copy));
            key(*f, Qt::Key_F8);
            QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
        }
        QVERIFY(QFile::rename(copy, kept)); // as the disk was when the power went
        TestDb::sink().clear();
        auto f = form(true, true);
        QTRY_VERIFY(!TestDb::sink().messages.isEmpty());
        QVERIFY(TestDb::sink().messages.first().text.startsWith("보관된 판매는 이미 저장되었습니다."));
        QCOMPARE(f->cart().lineCount(), 0);
        QVERIFY(!QFile::exists(kept));
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터"), 1);
    }

    void twoCountersAtOnce()
    {
        const QString key = TestDb::usePg() ? Db::scalar("SELECT current_schema()").toString() : Paths::inProgram("Data/KvMain.db");
        QProcess other;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("TVX_POS_CHILD", "1");
        e.insert("TVX_DB", key);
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
        QCOMPARE(all.size(), 12);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE Del_Chk = 0"), 12);
        QCOMPARE(Fx::count("SELECT COUNT(DISTINCT 전표번호) FROM 전표마스터 WHERE Del_Chk = 0"), 12);
        QCOMPARE(Fx::stock("P1"), -12.0);
    }
};

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsEmpty("TVX_POS_CHILD")) {
        QApplication app(argc, argv);
        return runCounter();
    }
    QApplication app(argc, argv);
    TestPosScreen t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_pos_screen.moc"
