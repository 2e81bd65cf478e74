// The device screen and the device fields of the settings screen.
#include "PtyPair.h"
#include "core/MessageSink.h"
#include "core/Paths.h"
#include "core/ui/SettingFields.h"
#include "printing/ui/DeviceLinkScreen.h"
#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// One pty pair serves every test. It starts once in initTestCase, and each test opens its own
// FakePrinter on the peer side.
class TestDeviceScreen : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    RecordingSink m_sink;
    PtyPair m_pty;

    // Printer, drawer and display all share the one device, so whatever a button sends arrives at
    // the same FakePrinter. A 300 ms status timeout keeps the waits short.
    DeviceConfig config() const
    {
        DeviceConfig c;
        c.printerPort = m_pty.device();
        c.statusTimeoutMs = 300;
        c.drawer = true;
        c.drawerKind = 2;
        c.drawerPort = m_pty.device();
        c.displayType = 2;
        c.displayPort = m_pty.device();
        return c;
    }

private slots:
    void initTestCase()
    {
        // Program files go into a temporary folder, and messages go to m_sink, which init empties
        // before each test.
        Paths::setProgramFolder(m_home.path());
        setSink(&m_sink);
        QString err;
        QVERIFY2(m_pty.start(&err), qPrintable(err));
    }
    void init() { m_sink.clear(); }

    void listsDevicesAndFits()
    {
        DeviceLinkScreen s(config());
        QCOMPARE(s.objectName(), u"frm장비연동"_s);
        QVERIFY(s.width() <= 1024 && s.height() <= 768);
        auto *view = s.findChild<QTableView *>(u"grd장비"_s);
        QVERIFY(view);
        // There is one row each for printer, drawer and display. Row 0, column 2 shows the printer
        // port path.
        QCOMPARE(view->model()->rowCount(), 3);
        QCOMPARE(view->model()->index(0, 2).data().toString(), m_pty.device());
        QCOMPARE(view->model()->index(1, 1).data().toString(), u"종류 2"_s);
    }

    void buttonsDriveTheDevices_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("bytes");
        // The length 6 is given because the bytes end in a zero, where the plain char* constructor
        // would stop.
        QTest::newRow("drawer") << u"cmd돈통열기"_s << QByteArray("\x1bp0(2\x00", 6);
        QTest::newRow("welcome") << u"cmd환영문구"_s << QByteArray("\x1bQDwelcome to the    **   \r");
        QTest::newRow("amount") << u"cmd금액표시"_s << QByteArray("\x0cPRICE :    1,000  TOTAL :   12,345");
    }
    void buttonsDriveTheDevices()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, bytes);
        FakePrinter line(m_pty.peer());
        DeviceLinkScreen s(config());
        auto *b = s.findChild<QPushButton *>(button);
        QVERIFY(b);
        b->click();
        // received() waits for the line to go quiet, and the bytes must match exactly. An empty
        // sink means no error was shown.
        QCOMPARE(line.received(), bytes);
        QVERIFY(m_sink.messages.isEmpty());
    }

    void printerStateByKey()
    {
        // Each status query is answered, so F3 reports the printer ready and sends nothing but the
        // three queries.
        FakePrinter line(m_pty.peer(), {{1, 0x12}, {2, 0x12}, {4, 0x12}});
        DeviceLinkScreen s(config());
        s.show();
        s.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        QTest::keyClick(&s, Qt::Key_F3);
        QVERIFY(m_sink.contains(u"출력할 수 있는 상태입니다"_s));
        QCOMPARE(line.received(), QByteArray("\x10\x04\x01\x10\x04\x02\x10\x04\x04"));
    }

    // Open inside the main window beside another screen, its keys are its
    // own: F5 in the other screen is that screen's.
    void keysStayWithTheScreen()
    {
        FakePrinter line(m_pty.peer());
        QWidget main;
        auto *lay = new QHBoxLayout(&main);
        auto *s = new DeviceLinkScreen(config(), &main);
        auto *other = new QLineEdit(&main);
        lay->addWidget(s);
        lay->addWidget(other);
        int otherF5 = 0;
        auto *sc = new QShortcut(QKeySequence(Qt::Key_F5), other);
        // WidgetWithChildrenShortcut limits the shortcut to the line edit and its children.
        sc->setContext(Qt::WidgetWithChildrenShortcut);
        connect(sc, &QShortcut::activated, this, [&otherF5] { ++otherF5; });
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        other->setFocus();
        QTest::keyClick(other, Qt::Key_F5);
        QCOMPARE(otherF5, 1);
        // Nothing on the line shows that the device screen did not act on the same F5.
        QVERIFY(line.received().isEmpty());
    }

    void settingsOfferTheDevices()
    {
        QHash<QString, SettingFields::Field> byKey;
        // Fields are indexed by key so each one can be looked up; a missing key is named in the
        // failure.
        for (const SettingFields::Field &f : SettingFields::iniFields())
            byKey.insert(f.key, f);
        for (const QString &key : {u"영수증PORT"_s, u"프린터속도"_s, u"영수증프린트종류"_s, u"영수증공유"_s, u"영수증프린트"_s,
                                   u"돈통"_s, u"돈통장비"_s, u"돈통포트"_s, u"액정모니터"_s, u"액정포트"_s, u"프린터상태무시"_s})
            QVERIFY2(byKey.contains(key), qPrintable(key));
        QCOMPARE(byKey[u"액정모니터"_s].choices.size(), 3);
        QCOMPARE(byKey[u"돈통장비"_s].choices.size(), 4);
        QCOMPARE(byKey[u"프린터속도"_s].choices.value(4).second, u"115200"_s);
        QCOMPARE(byKey[u"프린터상태무시"_s].section, u"RECEIPT"_s);
    }
};

QTEST_MAIN(TestDeviceScreen)
#include "tst_device_screen.moc"
