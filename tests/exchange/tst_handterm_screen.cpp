// The hand-held terminal screen on a serial line made by socat: a fake
// terminal on the far end uploads lines and asks for the product list.
#include "ScreenShot.h"
#include "../printing/PtyPair.h"
#include "ScreenTest.h"
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Cp949.h"
#include "core/Db.h"
#include "core/Money.h"
#include "core/Paths.h"
#include "core/ui/ScreenRegistry.h"
#include "exchange/HandTermFile.h"
#include "exchange/HandTermLink.h"
#include "exchange/HandTermPort.h"
#include "exchange/ui/HandTermScreen.h"
#include <QAbstractItemModel>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// The terminal in its cradle: writes bytes and reads what the PC sent,
// serving the event loop meanwhile (the screen runs on this thread too).
class FakeTerminal
{
public:
    // O_NONBLOCK lets read return at once when nothing is waiting, so pump can drain without
    // hanging. O_NOCTTY keeps the pty from becoming this process's controlling terminal.
    explicit FakeTerminal(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    }
    ~FakeTerminal()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool ok() const { return m_fd >= 0; }
    // The write result is discarded. The tests judge by what comes back from the screen instead.
    void write(const QByteArray &b) { (void)!::write(m_fd, b.constData(), size_t(b.size())); }
    // Reads until the bytes so far end with `tail`, or the time is up.
    QByteArray readUntil(const QByteArray &tail, int maxMs = 3000)
    {
        QElapsedTimer t;
        t.start();
        // qWait runs the event loop between reads, so the screen, on this same thread, can handle
        // port data and reply. Whatever was read is returned even on timeout, so a failed compare
        // shows the partial bytes.
        while (!m_in.endsWith(tail) && t.elapsed() < maxMs) {
            pump();
            QTest::qWait(5);
        }
        return take();
    }
    // Whatever arrives within ms.
    QByteArray readFor(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            pump();
            QTest::qWait(5);
        }
        return take();
    }

private:
    void pump()
    {
        char buf[4096];
        ssize_t n;
        // On the non-blocking descriptor, read returns 0 or −1 once nothing is waiting, which ends
        // the drain.
        while ((n = ::read(m_fd, buf, sizeof buf)) > 0)
            m_in.append(buf, int(n));
    }
    QByteArray take()
    {
        // Hands back everything buffered and clears it, so the next read starts fresh.
        QByteArray b = m_in;
        m_in.clear();
        return b;
    }
    int m_fd = -1;
    QByteArray m_in;
};

// Only a retail price is set, with an empty spec and user code, so each product yields one record,
// for its barcode.
void product(const QString &code, const QString &name, const QString &barcode, qint64 retail)
{
    Db::run(u"INSERT INTO 사용상품 (제품코드, 제품명, 규격, 바코드, 사용자코드, 소매단가, 도매단가, 기본단가, Del_Chk) "
            "VALUES (?, ?, '', ?, '', ?, 0, 0, 0)"_s,
            {code, name, barcode, Money::won(retail).toDb()});
}

QStringList rows(QListView *v)
{
    QStringList out;
    for (int i = 0; i < v->model()->rowCount(); ++i)
        out << v->model()->index(i, 0).data().toString();
    return out;
}

}

class TstHandTermScreen : public QObject
{
    Q_OBJECT
    PtyPair m_pty;

    // Zero delays keep the tests fast. Choosing the pty device as the port before the screen is
    // shown lets the screen open that port by itself.
    HandTermScreen *openScreen()
    {
        auto *s = qobject_cast<HandTermScreen *>(ScreenRegistry::create(u"frm핸드터미널등록"_s));
        if (!s)
            return nullptr;
        ScreenTest::child<QSpinBox>(s, "txt응답지연")->setValue(0);
        ScreenTest::child<QSpinBox>(s, "txt전송지연")->setValue(0);
        ScreenTest::child<QComboBox>(s, "cbo포트")->setCurrentText(m_pty.device());
        ScreenTest::showActive(s);
        return s;
    }

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        // The ini path is set before any screen opens.
        app().IniPath = TestDb::programFolder() + u"/handterm-test.ini"_s;
        ExchangeScreens::registerScreens();
        QString err;
        // PtyPair supplies the device the screen opens and the peer the fake terminal uses; on
        // failure err says why.
        QVERIFY2(m_pty.start(&err), qPrintable(err));
    }
    void init()
    {
        TestDb::clearAll();
        TestDb::sink().clear();
        QFile::remove(HandTermFile::receivedPath());
    }

    void registeredWithTitle()
    {
        QVERIFY(ScreenRegistry::isBuilt(u"frm핸드터미널등록"_s));
        QCOMPARE(ScreenRegistry::title(u"frm핸드터미널등록"_s), u"핸드터미널등록"_s);
    }

    void uploadThenDownloadOverSerialLine()
    {
        product(u"P1"_s, u"새우깡"_s, u"8801111111111"_s, 1500);
        product(u"P2"_s, u"가나다라마바사아"_s, u"8802222222222"_s, 2000);
        FakeTerminal term(m_pty.peer());
        QVERIFY(term.ok());
        std::unique_ptr<HandTermScreen> s(openScreen());
        QVERIFY(s);
        // The port opens by itself once the screen is up.
        QTRY_VERIFY(s->port()->isOpen());
        // When the port opens, the PC sends CR and "AT &C1 S0=1", and readUntil stops at its end.
        // Opening also saves the port name, which savedPortName reads back.
        QCOMPARE(term.readUntil("S0=1"), QByteArray("\rAT &C1 S0=1"));
        QCOMPARE(s->caption(), u"자료 송수신 상태입니다....................."_s);
        QCOMPARE(HandTermPort::savedPortName(), m_pty.device());

        // Upload: BEL, two lines, EOT; every CR and the EOT answered with ACK CR.
        term.write("\x07");
        term.write("\x02" "8801111111111    3\r");
        QCOMPARE(term.readUntil("\x06\r"), QByteArray("\x06\r"));
        term.write("\x02" "8802222222222    10\r");
        QCOMPARE(term.readUntil("\x06\r"), QByteArray("\x06\r"));
        term.write("\x04");
        QCOMPARE(term.readUntil("\x06\r"), QByteArray("\x06\r"));
        const QList<HandTermFile::Line> got = HandTermFile::read();
        QCOMPARE(got.size(), 2);
        QCOMPARE(got.at(0).code, u"8801111111111"_s);
        QCOMPARE(got.at(0).quantity, 3.0);
        QCOMPARE(got.at(1).quantity, 10.0);
        QCOMPARE(rows(ScreenTest::child<QListView>(s.get(), "lst수신")),
                 (QStringList{u"8801111111111    3"_s, u"8802222222222    10"_s}));

        // Download: ETX CR, then one record per code, each after the terminal's ACK.
        term.write("\x03\r");
        // Records come in name order, so 가나다라마바사아 comes before 새우깡. Its name is cut to 7
        // syllables, followed by 8 blanks for the empty spec, and the record is 47 bytes with the
        // body at bytes 1 to 45.
        QByteArray r1 = term.readUntil("\r");
        QCOMPARE(r1.size(), 47);
        QCOMPARE(Cp949::decode(r1.mid(1, 45)), u"   8802222222222 가나다라마바사"_s + QString(8, u' ') + u"2000  "_s);
        // No second record may arrive within 100 ms before the ACK.
        QVERIFY(term.readFor(100).isEmpty()); // waits for the ACK
        term.write("\x06\r");
        QByteArray r2 = term.readUntil("\r");
        QCOMPARE(Cp949::decode(r2.mid(1, 45)), u"   8801111111111 새우깡        "_s + QString(8, u' ') + u"1500  "_s);
        term.write("\x06\r");
        QCOMPARE(term.readUntil("\x04\r"), QByteArray("\x04\r"));
        QTRY_COMPARE(s->caption(), u"전송이 완료되었습니다."_s);
        auto *bar = ScreenTest::child<QProgressBar>(s.get(), "prg전송");
        // The bar counts the 2 records sent, out of a maximum of 2.
        QCOMPARE(bar->value(), 2);
        QCOMPARE(bar->maximum(), 2);
        QVERIFY(rows(ScreenTest::child<QListView>(s.get(), "lst자료")).contains(u"-------- 전송시작"_s));
        ScreenShot::shot(s.get(), u"frm핸드터미널등록"_s, {QSize(1024, 768)}, false);
    }

    void closingEndsPendingDownload()
    {
        product(u"P1"_s, u"가"_s, u"1"_s, 100);
        product(u"P2"_s, u"나"_s, u"2"_s, 100);
        FakeTerminal term(m_pty.peer());
        std::unique_ptr<HandTermScreen> s(openScreen());
        QTRY_VERIFY(s->port()->isOpen());
        term.readUntil("S0=1");
        // F3 starts a download from the screen. Escape then closes the screen, which must stop the
        // download and close the port, so the later ACK gets no reply within 150 ms.
        QTest::keyClick(s.get(), Qt::Key_F3); // send from the screen
        QCOMPARE(term.readUntil("\r").count('\x02'), 1);
        QVERIFY(s->link()->downloading());
        QTest::keyClick(s.get(), Qt::Key_Escape);
        QVERIFY(!s->link()->downloading());
        QVERIFY(!s->port()->isOpen());
        term.write("\x06\r");
        QVERIFY(term.readFor(150).isEmpty());
    }

    void missingPortIsToldInKorean()
    {
        std::unique_ptr<HandTermScreen> s(openScreen());
        ScreenTest::child<QComboBox>(s.get(), "cbo포트")->setCurrentText(u"/dev/tvx-no-such-port"_s);
        TestDb::sink().clear();
        // F5 tries to open the missing port; the port stays closed and the message names that
        // port. F3 without an open port gives its own message.
        QTest::keyClick(s.get(), Qt::Key_F5);
        QVERIFY(!s->port()->isOpen());
        QVERIFY(TestDb::sink().contains(u"핸드터미널 포트(/dev/tvx-no-such-port)"_s));
        TestDb::sink().clear();
        QTest::keyClick(s.get(), Qt::Key_F3); // send without a port
        QVERIFY(TestDb::sink().contains(u"포트가 열려 있지 않습니다"_s));
    }

    // Both the shown size and the minimum size hint must fit within 1024 by 768.
    void fitsTheScreen()
    {
        std::unique_ptr<HandTermScreen> s(openScreen());
        QVERIFY(s->width() <= 1024 && s->height() <= 768);
        QVERIFY(s->minimumSizeHint().width() <= 1024 && s->minimumSizeHint().height() <= 768);
    }

    void cleanupTestCase() { TestDb::close(); }
};

QTEST_MAIN(TstHandTermScreen)
#include "tst_handterm_screen.moc"
