/*
 * Checks the program's service wiring through its real install function. Before each test the
 * database and message sink are cleared, services are reset to an empty Services, and
 * Wiring::install fills them again, so a service blanked by one test is back for the next. One
 * test expects nothing missing and no message. Another blanks one service and expects missing() to
 * name exactly that one and servicesReady() to refuse with a message. The last approves a card
 * sale through cls신용결제시스템 and reads what reaches a pseudo-terminal receipt printer.
 */
#include "../cards/SimFixture.h"
#include "../printing/PtyPair.h"
#include "TestDb.h"
#include "app/Wiring.h"
#include "cards/cls신용결제시스템.h"
#include "core/Clock.h"
#include "core/Cp949.h"
#include "core/Services.h"
#include "core/Settings.h"
#include <QTest>

using namespace Qt::StringLiterals;

// The program's wiring: every required service filled by the one function,
// a missing one stopping the start, and card slips reaching the printer.
class TestWiring : public QObject
{
    Q_OBJECT
    PtyPair m_printer;

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        QString err;
        QVERIFY2(m_printer.start(&err), qPrintable(err));
    }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        TestDb::sink().clear();
        services() = Services{};
        Wiring::install();
    }
    void cleanup() { Clock::setFixed({}); }

    void programWiringIsComplete()
    {
        QVERIFY2(services().missing().isEmpty(), qPrintable(services().missing().join(u", "_s)));
        QVERIFY(servicesReady());
        QVERIFY(TestDb::sink().messages.isEmpty());
    }

    void missingServiceStopsTheStart_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("name");
        QTest::newRow("card slips") << 0 << u"카드전표 출력"_s;
        QTest::newRow("statements") << 1 << u"거래명세서 출력"_s;
    }
    void missingServiceStopsTheStart()
    {
        QFETCH(int, which);
        QFETCH(QString, name);
        if (which == 0)
            services().cardSlips = nullptr;
        else
            services().statements = nullptr;
        // Only the blanked service is listed, by its display name. The other service stays counted
        // as present.
        QCOMPARE(services().missing(), QStringList{name});
        QVERIFY(!servicesReady());
        // servicesReady() reports through the sink, where both the service's name and the refusal
        // text must appear.
        QVERIFY(TestDb::sink().contains(name));
        QVERIFY(TestDb::sink().contains(u"시작할 수 없습니다"_s));
    }

    // With 카드출력 on, an approval prints its slip on the receipt printer
    // through nothing but the program's own wiring.
    void cardApprovalPrintsItsSlip_data()
    {
        QTest::addColumn<int>("cardPrint");
        QTest::newRow("카드출력 1") << 1;
        QTest::newRow("카드출력 0") << 0;
    }
    void cardApprovalPrintsItsSlip()
    {
        QFETCH(int, cardPrint);
        SimProcess sim;
        QString err;
        QVERIFY2(sim.start(&err), qPrintable(err));
        sim.pointTarvix(5);
        // The clock is fixed at 10:00 today, and cleanup unfixes it after each row.
        Clock::setFixed(QDateTime(QDate::currentDate(), QTime(10, 0, 0)));
        StoreSettings &s = settings().store;
        s.set(u"OfficeName"_s, u"타르빅스 마트"_s);
        s.set(u"신용카드"_s, 1);
        s.set(u"카드출력"_s, cardPrint);
        IniSettings &ini = settings().ini;
        ini.set(u"출력물"_s, 2);
        // The receipt port is the pty's device name, so what the program prints lands on the peer
        // end that FakePrinter reads.
        ini.set(u"영수증PORT"_s, m_printer.device());
        ini.set(u"프린터상태무시"_s, 1);
        ini.set(u"영수증프린트종류"_s, u"3"_s);
        ini.set(u"영수증출력수"_s, 1);
        cls신용결제시스템 sys;
        QVERIFY(sys.Action다운로드(u"1234567890"_s, u"123-45-67890"_s));
        FakePrinter printer(m_printer.peer());
        const QString no = sys.Action승인(u"4111111111111111"_s, u"2912"_s, u"4111111111111111=29121010000123"_s,
                                         Money::won(50000), u"00"_s, 0, 0, 0, {}, {}, {});
        QVERIFY(!no.isEmpty());
        const QString slip = Cp949::decode(printer.received(300, 3000));
        // The slip title appears exactly when 카드출력 is 1. With 0 the approval still returns a
        // number, but the received text must lack the title.
        QCOMPARE(slip.contains(u"카드명세표"_s), cardPrint == 1);
        if (cardPrint == 1)
            QVERIFY(slip.contains(u"# 승 인 번호 : "_s + no));
        s.set(u"카드출력"_s, 0);
    }
};

QTEST_MAIN(TestWiring)
#include "tst_wiring.moc"
