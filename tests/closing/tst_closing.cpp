/*
 * Tests the closing checks of `cls마감` and `CheckSlipDateOpen` against a cleared test database,
 * with the clock fixed at 2024-03-06 15:00. The helper `close` stores a finished closing through
 * `UpDate(0)`, and `inProgress` writes a history row whose `마감메모` holds the start time. The tests
 * then check which slip dates are refused, how long a started closing blocks its date, what
 * `NewSlipDate` proposes, and the period sales and profit sums. `cleanup` unfixes the clock after
 * each test.
 */
#include "TestDb.h"
#include "closing/cls마감.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Settings.h"
#include <QTest>

using namespace Qt::StringLiterals;

class TestClosing : public QObject
{
    Q_OBJECT

    void close(const QString &date, int del = 0)
    {
        // The number comes from `New마감번호` before the row is written, so repeated closings get
        // successive numbers.
        cls마감 m;
        m.마감번호 = m.New마감번호(date);
        m.마감일자 = date;
        m.시행기준일자 = date;
        m.마감구분 = 1;
        QVERIFY(m.UpDate(0));
        if (del)
            QVERIFY(Db::exec("UPDATE 마감이력 SET Del_Chk = 1 WHERE 마감일자 = ?", {date}));
    }
    void inProgress(const QString &date, const QDateTime &started)
    {
        // The start time goes into `마감메모` and the blocked date into `시행기준일자`.
        QVERIFY(Db::exec("INSERT INTO 마감이력 (마감번호, 마감일자, 마감메모, 마감구분, 담당자, Del_Chk, 시행기준일자) "
                         "VALUES ('00001', '12341231', ?, 1, '', 0, ?)",
                         {started.toString("yyyy-MM-dd HH:mm:ss"), date}));
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        Clock::setFixed(QDateTime(QDate(2024, 3, 6), QTime(15, 0, 0)));
    }
    void cleanup() { Clock::setFixed({}); }

    void lastClosingDate()
    {
        cls마감 m;
        QCOMPARE(m.Proc최종마감일자(), QString());
        close("20240301");
        close("20240305");
        // The row flagged with `Del_Chk` = 1 is ignored, so 20240305 remains the latest closing.
        close("20240310", 1); // cancelled
        QCOMPARE(m.Proc최종마감일자(), QString("20240305"));
    }

    void slipDateCheck_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("open");
        // Any date on or before the latest closing is refused, in either date format.
        QTest::newRow("between closings") << "2024-03-03" << false;
        QTest::newRow("closing day") << "20240305" << false;
        QTest::newRow("after") << "2024-03-06" << true;
        QTest::newRow("empty") << "" << false;
    }
    void slipDateCheck()
    {
        QFETCH(QString, date);
        QFETCH(bool, open);
        close("20240301");
        close("20240305");
        TestDb::sink().clear();
        QCOMPARE(CheckSlipDateOpen(date), open);
        // A refusal explains itself; an empty date refuses silently.
        QCOMPARE(TestDb::sink().contains("마감된 날짜이거나 마감중인 날짜"), !open && !date.isEmpty());
    }

    void refusalMessageText()
    {
        close("20240305");
        QVERIFY(!CheckSlipDateOpen("20240301"));
        const SinkMessage m = TestDb::sink().messages.last();
        QCOMPARE(m.title, u"마감된 날짜이거나 마감중인 날짜"_s);
        QCOMPARE(m.text, u"마감된 전표일자로는 전표의 추가, 수정, 삭제가 불가능합니다\n\n"
                                        "추가일경우 - 발행일자를 마감일 익일로 변경합니다\n\n"
                                        "마감된 일자가 아니라면, 현재 마감중인 일자가 아닌지 확인해보시기바랍니다"_s);
    }

    void inProgressRow_data()
    {
        QTest::addColumn<int>("minutesAgo");
        QTest::addColumn<bool>("open");
        QTest::newRow("19 minutes") << 19 << false;
        QTest::newRow("20 minutes") << 20 << false;
        // The date stays blocked through the full twentieth minute and opens from the
        // twenty-first.
        QTest::newRow("21 minutes") << 21 << true;
    }
    void inProgressRow()
    {
        QFETCH(int, minutesAgo);
        QFETCH(bool, open);
        inProgress("20240306", Clock::now().addSecs(-60 * minutesAgo));
        QCOMPARE(CheckSlipDateOpen("2024-03-06"), open);
        cls마감 m;
        // While the row blocks, it also counts as the latest closing date.
        QCOMPARE(m.Proc최종마감일자(), open ? QString() : QString("20240306"));
        // Other dates are not blocked by it.
        QVERIFY(CheckSlipDateOpen("2024-03-07"));
    }

    // The closing server may write the start as a time alone; it belongs to
    // the closing's own date (or the next morning), never simply to today.
    void inProgressTimeOnly_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("open");
        const QDate d(2024, 3, 6);
        QTest::newRow("23:55, ten minutes past midnight") << "20240306" << "23:55:00" << QDateTime(d.addDays(1), QTime(0, 5)) << false;
        QTest::newRow("23:55, twenty past midnight") << "20240306" << "23:55:00" << QDateTime(d.addDays(1), QTime(0, 15)) << false;
        // From 23:55, half past midnight is 35 minutes later, so the date is open again.
        QTest::newRow("23:55, half past midnight") << "20240306" << "23:55:00" << QDateTime(d.addDays(1), QTime(0, 30)) << true;
        QTest::newRow("same day, 19 minutes") << "20240306" << "10:00:00" << QDateTime(d, QTime(10, 19)) << false;
        // A start without seconds is read as 10:00:00.
        QTest::newRow("same day, 21 minutes") << "20240306" << "10:00" << QDateTime(d, QTime(10, 21)) << true;
        // An 08:00 start with the clock at 08:10 the next day is taken as that morning, 10 minutes
        // ago, so the date is blocked.
        QTest::newRow("next morning, 10 minutes") << "20240306" << "08:00:00" << QDateTime(d.addDays(1), QTime(8, 10)) << false;
        QTest::newRow("next morning, 30 minutes") << "20240306" << "08:00:00" << QDateTime(d.addDays(1), QTime(8, 30)) << true;
        // Three days later at 10:05 the row is not read as today's 10:00, so it no longer blocks.
        QTest::newRow("stale row, days later at that time") << "20240306" << "10:00:00" << QDateTime(d.addDays(3), QTime(10, 5)) << true;
        // A start five minutes in the future does not block.
        QTest::newRow("start not reached yet") << "20240306" << "23:55:00" << QDateTime(d, QTime(23, 50)) << true;
        QTest::newRow("full date-time in the memo") << "20240306" << "2024-03-06 23:55:00" << QDateTime(d.addDays(1), QTime(0, 5)) << false;
    }
    void inProgressTimeOnly()
    {
        QFETCH(QString, date);
        QFETCH(QString, memo);
        QFETCH(QDateTime, now);
        QFETCH(bool, open);
        QVERIFY(Db::exec("INSERT INTO 마감이력 (마감번호, 마감일자, 마감메모, 마감구분, 담당자, Del_Chk, 시행기준일자) "
                         "VALUES ('00001', '12341231', ?, 1, '', 0, ?)",
                         {memo, date}));
        Clock::setFixed(now);
        QCOMPARE(CheckSlipDateOpen(date), open);
        cls마감 m;
        QCOMPARE(m.Proc최종마감일자(), open ? QString() : date);
        // A blocked date pushes the proposed slip date to the next day.
        QCOMPARE(NewSlipDate(date), open ? date : WorkDate::addDays(date, 1));
    }

    void closingServerAndBaseMode()
    {
        close("20240305");
        app().ConnectTarget = 6;
        // With `ConnectTarget` at 6 the check passes even for a closed date.
        QVERIFY(CheckSlipDateOpen("20240301"));
        // The app state and settings outlive this test, so each value is set back after use.
        app().ConnectTarget = 0;
        settings().store.set("기초관리", 4);
        QVERIFY(CheckSlipDateOpen("20240301"));
        settings().store.set("기초관리", 0);
        QVERIFY(!CheckSlipDateOpen("20240301"));
    }

    void cancelledClosingReopens()
    {
        close("20240305");
        cls마감 m;
        m.시행기준일자 = "20240305";
        // Work kind 2 with the closing's `시행기준일자` cancels it, and the date opens again.
        QVERIFY(m.UpDate(2));
        QVERIFY(CheckSlipDateOpen("20240305"));
    }

    void newSlipDate()
    {
        QCOMPARE(NewSlipDate("2024-03-05"), QString("20240305"));
        close("20240305");
        QCOMPARE(NewSlipDate("2024-03-05"), QString("20240306"));
        // A date before the closing moves to the day after the closing, not to the day after
        // itself.
        QCOMPARE(NewSlipDate("2024-03-01"), QString("20240306"));
        // A date after the closing is only rewritten into the compact form.
        QCOMPARE(NewSlipDate("2024-03-09"), QString("20240309"));
    }

    void numbersAndDayBefore()
    {
        cls마감 m;
        QCOMPARE(m.New마감번호("20240305"), QString("00001"));
        close("20240305");
        QCOMPARE(m.New마감번호("20240305"), QString("00002"));
        QCOMPARE(m.Fun마감전일자("2024-03-06"), QString("20240305"));
        // Only the day right after a closing returns it: 20240306 gives 20240305, but 20240307 and
        // 20240301 give nothing.
        QCOMPARE(m.Fun마감전일자("20240307"), QString());
        QCOMPARE(m.Fun마감전일자("20240301"), QString());
        // A date before the closing counts as closed; a later one does not.
        QVERIFY(m.Proc마감CHK("20240304"));
        QVERIFY(!m.Proc마감CHK("20240306"));
    }

    void workKindMissing()
    {
        cls마감 m;
        QVERIFY(!m.UpDate(7));
        // An unknown work kind fails with `Status` 3 and a 프로그램버그 message.
        QCOMPARE(m.Status, 3);
        QVERIFY(TestDb::sink().contains("작업구분이 누락되었습니다."));
        QCOMPARE(TestDb::sink().messages.last().title, u"프로그램버그"_s);
    }

    void reopenSlipsAndHistory()
    {
        QVERIFY(Db::exec("INSERT INTO 전표마스터 (작업일자, 전표번호, 전표종류, 마감일자, Del_Chk) VALUES ('20240305', '000001', 1, '20240305', 0)"));
        cls마감 m;
        QVERIFY(m.전표마감일자삭제("20240305"));
        QCOMPARE(Db::scalar("SELECT 마감일자 FROM 전표마스터").toString(), QString());
        m.마감번호 = "00001";
        m.마감일자 = "20240305";
        QVERIFY(m.마감이력HistoryUpdate());
        // The history row is stamped with the fixed clock time.
        QCOMPARE(Db::scalar("SELECT 작업일자 FROM 마감이력History").toString(), QString("2024-03-06 15:00:00"));
        QCOMPARE(m.ProChk전표건수체크("20240305"), 1);
    }

    void periodSalesAndProfit()
    {
        auto slip = [](const char *no, int kind) {
            Db::run("INSERT INTO 전표마스터 (작업일자, 전표번호, 전표종류, Del_Chk) VALUES ('20240302', ?, ?, 0)", {no, kind});
        };
        auto line = [](const char *no, int seq, const char *product, double qty, qint64 price, int del = 0) {
            Db::run("INSERT INTO 입출상품 (작업일자, 전표번호, 일련번호, 제품코드, 수량, 거래단가, Del_Chk) VALUES ('20240302', ?, ?, ?, ?, ?, ?)",
                    {no, seq, product, qty, Money::won(price).toDb(), del});
        };
        slip("000001", 1);
        line("000001", 1, "A", 2, 1000);
        line("000001", 2, "A", 1, 1000); // same product twice
        line("000001", 3, "B", 1, 500, 1); // cancelled line
        slip("000002", 2);
        line("000002", 1, "A", 1, 1000);
        slip("000003", 0);
        line("000003", 1, "A", 10, 600);
        Db::run("INSERT INTO SM직원입출상품마감집계 (마감일자, 제품코드, 매입평균단가, 출고량, 반입량) VALUES ('20240302', 'A', ?, 3, 1)",
                {Money::won(600).toDb()});
        cls마감 m;
        const PeriodSales s = m.Fun기간매출액("2024-03-01", "2024-03-31");
        // Sales are 2 × 1,000 + 1 × 1,000 for the repeated product; the cancelled 500 line is left
        // out.
        QCOMPARE(s.매출금액, Money::won(3000));
        QCOMPARE(s.반입금액, Money::won(1000));
        // The kind-0 slip gives purchases of 10 × 600.
        QCOMPARE(s.매입금액, Money::won(6000));
        QCOMPARE(s.반출금액, Money());
        // The 1,200 equals the 600 average cost times 3 out less 1 returned.
        QCOMPARE(m.Fun기간매출이익("20240301", "20240331", "A"), Money::won(3000 - 1000 - 1200));
    }
};

QTEST_GUILESS_MAIN(TestClosing)
#include "tst_closing.moc"
