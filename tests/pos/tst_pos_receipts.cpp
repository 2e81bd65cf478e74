// What the counter sends to its devices, driven through the real form: the
// receipt bytes of exact-cash, overpaid, card, mixed and return sales
// compared with the expected files under receipts/, the card slips an
// approval prints with the program's own printer hook, and the customer
// display after every change. The printer and the display are
// pseudo-terminals.
#include "CounterForm.h"
#include "ScreenDrive.h"
#include "../cards/SimFixture.h"
#include "../printing/PtyPair.h"
#include "slips/SlipFixture.h"
#include "TestDb.h"
#include "app/Wiring.h"
#include "core/AppState.h"
#include "core/Cp949.h"
#include "core/Paths.h"
#include "core/SystemUtility.h"
#include "pos/ui/TouchSaleForm.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
const QString Date = "20250310";
const QString kSwipe = ";4111111111111111=29121010000123?";

// Printer bytes as readable text: CP949 decoded, control bytes other than
// the line feed written as <XX>. The expected files are kept this way.
QString readable(const QByteArray &bytes)
{
    QString out;
    for (const QChar c : Cp949::decode(bytes)) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\n'))
            out += QString::asprintf("<%02X>", c.unicode());
        else
            out += c;
    }
    return out;
}

QByteArray bytesOf(const QString &text)
{
    static const QRegularExpression control("<([0-9A-F]{2})>");
    QByteArray out;
    qsizetype at = 0;
    for (auto it = control.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += Cp949::encode(text.mid(at, m.capturedStart() - at));
        out += char(m.captured(1).toInt(nullptr, 16));
        at = m.capturedEnd();
    }
    return out + Cp949::encode(text.mid(at));
}

QString expectedPath(const QString &name) { return QString::fromUtf8(TVX_RECEIPTS) + "/" + name + ".txt"; }

using ScreenDrive::scan;

using ScreenDrive::onModal;
using CounterForm::btn;
using CounterForm::key;
}

class TestPosReceipts : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PtyPair m_printer;
    PtyPair m_display;

    std::unique_ptr<TouchSaleForm> form() { return CounterForm::open(m_dir.filePath("cart.json")); }
    static void codeBox(TouchSaleForm &f) { f.findChild<QLineEdit *>("txt바코드")->setFocus(); }
    // The change calculator: the money handed over.
    static void handOver(TouchSaleForm &f, const QString &amount)
    {
        onModal([amount](QWidget *m) {
            auto *recv = m->findChild<QLineEdit *>("gtn받은금액");
            recv->setText(amount);
            QTest::mouseClick(m->findChild<QPushButton *>("cmd적용"), Qt::LeftButton);
        });
        QTest::mouseClick(btn(f, "cmd받은금액"), Qt::LeftButton);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        codeBox(f);
    }
    static void typeTender(TouchSaleForm &f, const char *field, const QString &amount)
    {
        auto *e = f.findChild<QLineEdit *>(QString::fromUtf8(field));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, amount);
        codeBox(f);
    }
    static void approveCard(TouchSaleForm &f)
    {
        onModal([](QWidget *m) {
            auto *card = m->findChild<QLineEdit *>("txt카드번호");
            card->setFocus();
            QTest::keyClicks(card, kSwipe);
            QTest::keyClick(card, Qt::Key_Return);
            QTest::keyClick(m->findChild<QWidget *>("frm신용카드승인"), Qt::Key_F5);
        });
        QTest::mouseClick(btn(f, "cmd카드"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        codeBox(f);
    }
    // 사과 x 2 (by the quantity key) and 배: 4,500.
    static void twoLines(TouchSaleForm &f)
    {
        scan("8801");
        QTest::mouseClick(btn(f, "cmd수량증가"), Qt::LeftButton);
        codeBox(f);
        scan("8802");
        QCOMPARE(f.cart().total(), Money::won(4500));
    }

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        QString err;
        QVERIFY2(m_printer.start(&err), qPrintable(err));
        QVERIFY2(m_display.start(&err), qPrintable(err));
        Wiring::install();
    }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        Fx::shop();
        Fx::product("P1", "사과", 600, 1000, "8801");
        Fx::product("P2", "배", 1200, 2500, "8802");
        Db::run("INSERT INTO 직원관리 (담당코드, 담당자명, 매장코드) VALUES ('01', '이직원', '0001')");
        app().UserCode = "01";
        app().UserName = "이직원";
        StoreSettings &s = settings().store;
        s.set("OfficeName", "타르빅스 마트");
        s.set("UserName", "홍길동");
        s.set("사업자번호", "123-45-67890");
        s.set("telNo", "02-123-4567");
        s.set("카드출력", 0);
        s.set("신용카드", 0);
        IniSettings &ini = settings().ini;
        ini.set("출력물", 2);
        ini.set("영수증PORT", m_printer.device());
        ini.set("프린터상태무시", 1);
        ini.set("영수증프린트종류", "3");
        ini.set("영수증출력수", 1);
        ini.set("영수증주소", "서울시 중구 세종대로 1");
        ini.set("돈통", 0);
        ini.set("액정모니터", 0);
        QFile::remove(m_dir.filePath("cart.json"));
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        TestDb::sink().defaultAnswer = true;
    }

    // The bytes of each receipt against its expected file (slip number,
    // time, address, line amounts, change, copies, masked card number).
    // TVX_WRITE_RECEIPTS=1 writes the files afresh from what was sent.
    void receipts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("copies");
        QTest::newRow("exact cash") << "exact_cash" << 1;
        QTest::newRow("overpaid, two copies") << "overpaid" << 2;
        QTest::newRow("card") << "card" << 1;
        QTest::newRow("mixed") << "mixed" << 1;
        QTest::newRow("return") << "return" << 1;
    }
    void receipts()
    {
        QFETCH(QString, name);
        QFETCH(int, copies);
        settings().ini.set("영수증출력수", copies);
        SimProcess sim;
        const bool cards = name == "card" || name == "mixed";
        if (cards) {
            QString err;
            QVERIFY2(sim.start(&err), qPrintable(err));
            sim.pointTarvix(5);
            cls신용결제시스템 sys;
            QVERIFY(sys.Action다운로드("1234567890"));
            settings().store.set("신용카드", 1);
        }
        FakePrinter printer(m_printer.peer());
        auto f = form();
        if (name == "return") {
            QTest::mouseClick(btn(*f, "cmd전표종류2"), Qt::LeftButton);
            codeBox(*f);
        }
        twoLines(*f);
        if (name == "overpaid")
            handOver(*f, "10000");
        if (name == "card")
            approveCard(*f);
        if (name == "mixed") {
            typeTender(*f, "gtn카드", "2000");
            approveCard(*f);
            typeTender(*f, "gtn현금", "2500");
            handOver(*f, "5000");
        }
        printer.clear();
        key(*f, Qt::Key_F8);
        QVERIFY2(f->lastSave().outcome == PosSave::Outcome::Saved,
                 qPrintable(TestDb::sink().messages.value(TestDb::sink().messages.size() - 1).text));
        QCOMPARE(f->lastSave().전표번호, QString("000001"));
        const QByteArray got = printer.received();
        if (qEnvironmentVariableIsSet("TVX_WRITE_RECEIPTS")) {
            QFile out(expectedPath(name));
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(readable(got).toUtf8());
        }
        QFile in(expectedPath(name));
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(expectedPath(name)));
        const QString expected = QString::fromUtf8(in.readAll());
        QCOMPARE(readable(got), expected);
        QCOMPARE(got, bytesOf(expected));
        QVERIFY(!got.contains("4111111111111111"));
        settings().store.set("신용카드", 0);
    }

    // An approval at the counter prints its slip through the program's own
    // hook: with 카드출력 on the card-use, merchant and customer copies;
    // off none, and the receipt still names the card and approval.
    void cardSlipAtTheCounter_data()
    {
        QTest::addColumn<int>("cardPrint");
        QTest::addColumn<QStringList>("copies");
        QTest::newRow("카드출력 on: all three copies") << 1 << QStringList{"(카드사용)", "(가맹점용)", "(고객용)"};
        QTest::newRow("카드출력 off: no slip") << 0 << QStringList{};
    }
    void cardSlipAtTheCounter()
    {
        QFETCH(int, cardPrint);
        QFETCH(QStringList, copies);
        SimProcess sim;
        QString err;
        QVERIFY2(sim.start(&err), qPrintable(err));
        sim.pointTarvix(5);
        cls신용결제시스템 sys;
        QVERIFY(sys.Action다운로드("1234567890"));
        settings().store.set("신용카드", 1);
        settings().store.set("카드출력", cardPrint);
        FakePrinter printer(m_printer.peer());
        auto f = form();
        twoLines(*f);
        approveCard(*f);
        QCOMPARE(f->saver().cardApprovals.size(), 1);
        const QString slip = Cp949::decode(printer.received(300, 3000));
        QCOMPARE(slip.count("♣ 카드명세표"), copies.size());
        int from = 0;
        for (const QString &c : copies) {
            const int at = slip.indexOf("♣ 카드명세표 " + c, from);
            QVERIFY2(at >= from, qPrintable(c));
            from = at;
        }
        if (!copies.isEmpty()) {
            QVERIFY(slip.contains("* 카드번호 : 411111111111****"));
            QVERIFY(slip.contains("# 승 인 번호 : 30000001"));
            QVERIFY(slip.contains("* 승 인 금액 : 4,500원"));
        }
        QVERIFY(!slip.contains("4111111111111111"));
        printer.clear();
        key(*f, Qt::Key_F8);
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
        const QString receipt = Cp949::decode(printer.received());
        QVERIFY(receipt.contains("카드번호: 411111111111****\n승인번호: 30000001\n"));
        QVERIFY(!receipt.contains("♣ 카드명세표"));
        settings().store.set("신용카드", 0);
        settings().store.set("카드출력", 0);
    }

    // A drawer whose port is missing is told about only after the slip is
    // saved, and a card sale never asks for the drawer at all.
    void drawerAfterSaveOnlyWithCash_data()
    {
        QTest::addColumn<bool>("card");
        QTest::newRow("cash sale") << false;
        QTest::newRow("card sale") << true;
    }
    void drawerAfterSaveOnlyWithCash()
    {
        QFETCH(bool, card);
        struct WhenTold : RecordingSink
        {
            int slipsWhenTold = -1;
            void inform(const QString &title, const QString &text, MsgIcon icon) override
            {
                if (text.contains("돈통"))
                    slipsWhenTold = Fx::count("SELECT COUNT(*) FROM 전표마스터");
                RecordingSink::inform(title, text, icon);
            }
        } sink;
        SimProcess sim;
        if (card) {
            QString err;
            QVERIFY2(sim.start(&err), qPrintable(err));
            sim.pointTarvix(5);
            cls신용결제시스템 sys;
            QVERIFY(sys.Action다운로드("1234567890"));
            settings().store.set("신용카드", 1);
        }
        settings().ini.set("출력물", 0);
        settings().ini.set("돈통", 1);
        settings().ini.set("돈통장비", 1);
        settings().ini.set("돈통포트", 97); // no such port
        auto f = form();
        twoLines(*f);
        if (card)
            approveCard(*f);
        setSink(&sink);
        key(*f, Qt::Key_F8);
        setSink(&TestDb::sink());
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
        QCOMPARE(sink.slipsWhenTold, card ? -1 : 1);
        settings().ini.set("돈통", 0);
        settings().store.set("신용카드", 0);
    }

    // The customer display after each change: the welcome at start, the
    // line and the running total after a scan, a quantity change and a
    // delete, total and change at payment and after the save, then the
    // welcome again.
    void customerDisplay()
    {
        app().IniPath = Paths::join(Paths::iniFolder(), "VORNSHOP_S_SYS.INI");
        QVERIFY(SystemUtility::writeIni("PORTS", "COM4", m_display.device(), app().IniPath));
        settings().ini.set("액정모니터", 2);
        settings().ini.set("액정포트", 4);
        settings().ini.set("출력물", 0);
        FakePrinter display(m_display.peer());
        auto step = [&](const QByteArray &expected) {
            QTest::qWait(30); // the line goes out once the counter is back in its event loop
            QCOMPARE(display.received(), expected);
            display.clear();
        };
        auto f = form();
        f->customerDisplay().holdMs = 300;
        step("\x1bQDwelcome to the    **   \r");
        scan("8801");
        step("\x0cPRICE :    1,000  TOTAL :    1,000");
        QTest::mouseClick(btn(*f, "cmd수량증가"), Qt::LeftButton);
        codeBox(*f);
        step("\x0cPRICE :    2,000  TOTAL :    2,000");
        scan("8802");
        step("\x0cPRICE :    2,500  TOTAL :    4,500");
        f->findChild<QTableView *>("sp선택상품")->selectRow(1);
        QTest::mouseClick(btn(*f, "Sscmd삭제"), Qt::LeftButton);
        codeBox(*f);
        QCOMPARE(f->cart().lineCount(), 1);
        step("\x0cPRICE :   -2,500  TOTAL :    2,000");
        handOver(*f, "5000");
        step("\x0cTOTAL :    2,000  CHANGE:    3,000");
        key(*f, Qt::Key_F8);
        QCOMPARE(int(f->lastSave().outcome), int(PosSave::Outcome::Saved));
        QCOMPARE(display.received(150, 250), QByteArray("\x0cTOTAL :    2,000  CHANGE:    3,000"));
        display.clear();
        QTest::qWait(400);
        step("\x1bQDwelcome to the    **   \r");
        // The next customer: the first scan shows at once; a cart given up
        // goes back to the welcome.
        scan("8802");
        step("\x0cPRICE :    2,500  TOTAL :    2,500");
        key(*f, Qt::Key_Escape);
        codeBox(*f);
        QCOMPARE(f->cart().lineCount(), 0);
        step("\x1bQDwelcome to the    **   \r");
        settings().ini.set("액정모니터", 0);
    }
};

QTEST_MAIN(TestPosReceipts)
#include "tst_pos_receipts.moc"
