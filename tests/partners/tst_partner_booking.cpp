// Bookings a slip save makes: partner balance, daily totals and points.
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Settings.h"
#include "partners/cls거래처마스터.h"
#include "partners/cls거래처집계.h"
#include "partners/cls사은점수이력.h"
#include <QTest>

namespace {
// Inserts a live partner row with zero balance and turnover, an empty last-visit date and the
// given opening points; kind defaults to 3, the kind the points tests use for customers.
void addPartner(const QString &code, int kind = 3, qint64 points = 0)
{
    Db::run("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, 미금액, 거래금액, 최근방문일, Del_Chk, 현재포인트) "
            "VALUES (?, ?, ?, 0, 0, '', 0, ?)",
            {code, QString("고객 ") + code, kind, double(points)});
}
// Reads the partner master row directly; in network mode the balance goes to the per-store table
// and this stays zero.
Money balanceOf(const QString &code) { return Money::fromDb(Db::scalar("SELECT 미금액 FROM 거래처마스터 WHERE 거래처코드 = ?", {code})); }
Money turnoverOf(const QString &code) { return Money::fromDb(Db::scalar("SELECT 거래금액 FROM 거래처마스터 WHERE 거래처코드 = ?", {code})); }
qint64 pointsOf(const QString &code) { return Db::scalar("SELECT 현재포인트 FROM 거래처마스터 WHERE 거래처코드 = ?", {code}).toLongLong(); }

Money runningOn(const QString &date, const QString &code)
{
    return Money::fromDb(Db::scalar("SELECT S미수금액 FROM 거래처집계 WHERE 작업일자 = ? AND 거래처코드 = ? AND 매장코드 = ?",
                                    {date, code, app().StoreCode}));
}

// Fills a daily-total record and hands it to UpDate(work, kind): work 0 books the slip, 2 takes it
// back, and an unknown value such as 7 fails.
bool book(const QString &date, const QString &code, int kind, qint64 total, qint64 unpaid, qint64 paid = 0, int work = 0,
          qint64 cash = 0)
{
    cls거래처집계 a;
    a.작업일자 = date;
    a.거래처코드 = code;
    a.거래금액 = Money::won(total);
    a.미수금액 = Money::won(unpaid);
    a.결제 = Money::won(paid);
    a.현금 = Money::won(cash);
    return a.UpDate(work, kind);
}

// Writes one point-history row; usage 0 is an earned row and 1 a use row, and 사용점수 is the
// magnitude.
bool earn(const QString &date, const QString &no, const QString &code, qint64 pts, int usage = 0)
{
    cls사은점수이력 h;
    h.작업일자 = date;
    h.작업번호 = no;
    h.거래처코드 = code;
    h.사용구분 = usage;
    h.사용점수 = pts;
    return h.UpDate(0);
}

// Cancels the row keyed by date, number, partner and usage through UpDate(2); it returns false
// when that row is already cancelled.
bool cancelPoints(const QString &date, const QString &no, const QString &code, int usage)
{
    cls사은점수이력 h;
    h.작업일자 = date;
    h.작업번호 = no;
    h.거래처코드 = code;
    h.사용구분 = usage;
    return h.UpDate(2);
}

// Balances of the live rows in ledger order.
QList<qint64> ledger(const QString &code)
{
    QList<qint64> out;
    // Sorting usage descending puts a use row before an earned row that shares its date and
    // number, so a redeem-then-earn slip reads 100, 70, 82.
    QSqlQuery q = Db::run("SELECT 현재점수 FROM 사은점수이력 WHERE 거래처코드 = ? AND Del_Chk = 0 "
                          "ORDER BY 작업일자, 작업번호, 사용구분 DESC", {code});
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}
}

class TestPartnerBooking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    // Runs before every test: an empty database, no injected failure, and points on at 1 point per
    // 1,000 won, 10 won per point, with rounding mode 0 (drop).
    void init()
    {
        TestDb::clearAll();
        Db::setFailureInjection(QString());
        settings().store.set("sc포인트사용여부", 1);
        settings().store.set("sc포인트적용금액", "1000");
        settings().store.set("sc적용포인트", "1");
        settings().store.set("sc1점환산금액", "10");
        settings().store.set("포인트_반올림", 0);
        // The pending redemption is shared across instances, so it is cleared here or one test's
        // value would leak into the next.
        cls사은점수이력::PendingRedemption().Clear();
    }

    // ---- partner balance ----

    void balanceAndTurnoverAddUp()
    {
        addPartner("U00001", 1);
        cls거래처마스터 p;
        p.거래처코드 = "U00001";
        // 70,000 minus 20,000 leaves a balance of 50,000; turnover is tracked apart from it.
        QVERIFY(p.Proc미결대금갱신(Money::won(70000)));
        QVERIFY(p.Proc미결대금갱신(Money::won(-20000)));
        QVERIFY(p.Proc거래금액갱신(Money::won(100000), "2024-03-05"));
        QCOMPARE(balanceOf("U00001"), Money::won(50000));
        QCOMPARE(turnoverOf("U00001"), Money::won(100000));
        // The dashed date comes back stored as 20240305, so dates are normalised before they are
        // saved.
        QCOMPARE(Db::scalar("SELECT 최근방문일 FROM 거래처마스터 WHERE 거래처코드 = 'U00001'").toString(), QString("20240305"));
        // A back-dated slip does not move the last visit backwards.
        QVERIFY(p.Proc거래금액갱신(Money::won(1000), "20240301"));
        QCOMPARE(Db::scalar("SELECT 최근방문일 FROM 거래처마스터 WHERE 거래처코드 = 'U00001'").toString(), QString("20240305"));
    }

    // A code with no master row makes both updates return false instead of inserting one.
    void unknownPartnerFails()
    {
        cls거래처마스터 p;
        p.거래처코드 = "Q99999";
        QVERIFY(!p.Proc미결대금갱신(Money::won(10)));
        QVERIFY(!p.Proc거래금액갱신(Money::won(10), "20240101"));
    }

    // No master row exists for this X-prefixed code, yet the update succeeds: the row is created
    // under the fixed name checked below and then booked.
    void reservedPartnerIsRecreated()
    {
        cls거래처마스터 p;
        p.거래처코드 = "X00001";
        QVERIFY(p.Proc미결대금갱신(Money::won(500)));
        QCOMPARE(balanceOf("X00001"), Money::won(500));
        QCOMPARE(Db::scalar("SELECT 거래처명 FROM 거래처마스터 WHERE 거래처코드 = 'X00001'").toString(), QString("매출미등록거래처"));
    }

    void networkModeBooksThisStoreRow()
    {
        // Setting 기초관리 to 4 sends balance and turnover to the 인트_거래처마스터 row for the current store
        // code.
        settings().store.set("기초관리", 4);
        app().StoreCode = "0002";
        addPartner("U00001", 1);
        cls거래처마스터 p;
        p.거래처코드 = "U00001";
        QVERIFY(p.Proc미결대금갱신(Money::won(300)));
        QVERIFY(p.Proc미결대금갱신(Money::won(200)));
        QVERIFY(p.Proc거래금액갱신(Money::won(900), "20240102"));
        // The plain master row stays at zero while the store row gets 300 + 200 = 500.
        QCOMPARE(balanceOf("U00001"), Money());
        QCOMPARE(Money::fromDb(Db::scalar("SELECT 미금액 FROM 인트_거래처마스터 WHERE 매장코드 = '0002' AND 거래처코드 = 'U00001'")),
                 Money::won(500));
        cls거래처마스터 r;
        // RecordSelect returns the current store's figures in place of the master's own columns.
        QVERIFY(r.RecordSelect("U00001"));
        QCOMPARE(r.미금액, Money::won(500));
        QCOMPARE(r.거래금액, Money::won(900));
        QCOMPARE(r.최근방문일, QString("20240102"));
        // Another store sees its own (empty) figures.
        app().StoreCode = "0003";
        QVERIFY(r.RecordSelect("U00001"));
        QCOMPARE(r.미금액, Money());
    }

    // A failure in any step of the caller's transaction takes back every booking.
    void failureInCallersTransactionRollsBackAll()
    {
        addPartner("U00001", 1);
        // The methods join the transaction opened here because CallerHoldsTransaction is set, so
        // nothing they write is committed before transact ends.
        const bool ok = Db::transact([] {
            cls거래처마스터 p;
            p.거래처코드 = "U00001";
            p.CallerHoldsTransaction = true;
            if (!p.Proc미결대금갱신(Money::won(1000)))
                throw SqlError("balance", QString(), QString());
            QVERIFY(book("20240110", "U00001", 1, 1000, 1000));
            cls거래처마스터 q;
            // No exception follows this failing call, yet transact still reports failure, so the
            // failed update itself marks the outer transaction as failed.
            q.거래처코드 = "Q99999"; // fails
            q.CallerHoldsTransaction = true;
            QVERIFY(!q.Proc미결대금갱신(Money::won(5)));
        }, 1);
        // Both the 1,000 balance and the daily-total row booked before the failure are gone.
        QVERIFY(!ok);
        QCOMPARE(balanceOf("U00001"), Money());
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 거래처집계").toInt(), 0);
    }

    // ---- daily totals ----

    void backDatedBookingShiftsLaterDays()
    {
        addPartner("U00001", 1);
        // Running balances accumulate by date: 10,000 on the 10th, then 10,000 + 5,000 = 15,000 on
        // the 20th.
        QVERIFY(book("20240110", "U00001", 1, 10000, 10000));
        QVERIFY(book("20240120", "U00001", 1, 5000, 5000));
        QCOMPARE(runningOn("20240120", "U00001"), Money::won(15000));
        // Back-dated sale: new day in between and every later day moves.
        QVERIFY(book("20240115", "U00001", 1, 2000, 2000));
        // The 15th is inserted at 10,000 + 2,000 = 12,000, and the 20th moves from 15,000 to
        // 17,000.
        QCOMPARE(runningOn("20240110", "U00001"), Money::won(10000));
        QCOMPARE(runningOn("20240115", "U00001"), Money::won(12000));
        QCOMPARE(runningOn("20240120", "U00001"), Money::won(17000));
        // Before the first day, and a second slip on an existing day.
        QVERIFY(book("20240105", "U00001", 6, 3000, 0, 3000));
        QVERIFY(book("20240110", "U00001", 2, 1000, 1000));
        QCOMPARE(runningOn("20240105", "U00001"), Money::won(-3000));
        // -3,000 + 10,000 - 1,000 = 6,000 on the 10th and 6,000 + 2,000 + 5,000 = 13,000 on the
        // 20th.
        QCOMPARE(runningOn("20240110", "U00001"), Money::won(6000));
        QCOMPARE(runningOn("20240120", "U00001"), Money::won(13000));
        cls거래처집계 a;
        QVERIFY(a.RecordSelect("20240110", "U00001"));
        // The day row nets unpaid by sign (10,000 - 1,000) but adds turnover regardless of kind
        // (10,000 + 1,000).
        QCOMPARE(a.미수금액, Money::won(9000));
        QCOMPARE(a.거래금액, Money::won(11000));
    }

    // Each slip is 1,000 total, 700 unpaid and 300 paid: purchases, sales and adjustments add the
    // unpaid part, returns subtract it, and collections and payments subtract the paid part.
    void balanceChangePerKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("expected");
        // unpaid 700, paid 300
        QTest::newRow("purchase") << 0 << qint64(700);
        QTest::newRow("sale") << 1 << qint64(700);
        QTest::newRow("customer return") << 2 << qint64(-700);
        QTest::newRow("supplier return") << 3 << qint64(-700);
        QTest::newRow("collection") << 6 << qint64(-300);
        QTest::newRow("payment") << 7 << qint64(-300);
        QTest::newRow("ledger adjustment") << 9 << qint64(700);
    }
    void balanceChangePerKind()
    {
        QFETCH(int, kind);
        QFETCH(qint64, expected);
        addPartner("U00001", 1);
        QVERIFY(book("20240110", "U00001", kind, 1000, 700, 300));
        QCOMPARE(runningOn("20240110", "U00001"), Money::won(expected));
    }

    void bookAndRemoveLeavesRowsAsBefore()
    {
        addPartner("U00001", 1);
        // Only the 4,000 unpaid part of this sale reaches the running balance; the 6,000 paid in
        // cash does not.
        QVERIFY(book("20240110", "U00001", 1, 10000, 4000, 6000, 0, 6000));
        QVERIFY(book("20240120", "U00001", 1, 5000, 5000));
        QVERIFY(book("20240112", "U00001", 1, 8000, 8000, 0, 0));
        QCOMPARE(runningOn("20240120", "U00001"), Money::won(17000));
        cls거래처집계 r;
        r.작업일자 = "20240112";
        r.거래처코드 = "U00001";
        r.거래금액 = Money::won(8000);
        r.미수금액 = Money::won(8000);
        // Removal passes the same amounts with work 2, and Status then reads 2.
        QVERIFY(r.UpDate(2, 1));
        QCOMPARE(r.Status, 2);
        // The 12th goes back to 4,000 and the 20th from 17,000 to 9,000.
        QCOMPARE(runningOn("20240112", "U00001"), Money::won(4000));
        QCOMPARE(runningOn("20240120", "U00001"), Money::won(9000));
        cls거래처집계 a;
        QVERIFY(a.RecordSelect("20240112", "U00001"));
        // The emptied day row stays in the table with zero figures rather than being deleted.
        QCOMPARE(a.거래금액, Money());
        QCOMPARE(a.미수금액, Money());
    }

    void slipWithoutPartnerBooksReserved()
    {
        // With no partner code, a purchase (kind 0) is booked to X00000 and a sale (kind 1) to
        // X00001.
        QVERIFY(book("20240110", "", 0, 100, 100));
        QVERIFY(book("20240110", "", 1, 200, 200));
        QCOMPARE(runningOn("20240110", "X00000"), Money::won(100));
        QCOMPARE(runningOn("20240110", "X00001"), Money::won(200));
    }

    void storesKeepTheirOwnRunningBalance()
    {
        QVERIFY(book("20240110", "U00001", 1, 100, 100));
        app().StoreCode = "0002";
        // An earlier-dated booking under store 0002 must not shift the later running balance of
        // store 0001.
        QVERIFY(book("20240105", "U00001", 1, 50, 50));
        app().StoreCode = "0001";
        QCOMPARE(runningOn("20240110", "U00001"), Money::won(100));
    }

    void missingWorkKindBooksNothing()
    {
        // No row is written, even for a partner that has no master row.
        QVERIFY(!book("20240110", "U00001", 1, 100, 100, 0, 7));
        QVERIFY(TestDb::sink().contains("작업구분이 누락되었습니다."));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 거래처집계").toInt(), 0);
    }

    void openingBalance()
    {
        addPartner("U00001", 1);
        Db::run("INSERT INTO 거래처이월 (거래처코드, 거래처명, 이월일자, 이월미수) VALUES ('U00001', '고객', '20231231', ?)",
                {Money::won(50000).toDb()});
        cls거래처집계 a;
        // With only the carry-over dated before it, the balance before 1 March is 50,000.
        QCOMPARE(a.Proc기간전미수("U00001", "20240301"), Money::won(50000));
        QCOMPARE(a.proc이월미수금("U00001").size(), 1);
        QVERIFY(book("20240110", "U00001", 1, 8000, 8000));
        QVERIFY(book("20240301", "U00001", 1, 1000, 1000));
        // The 1 March sale is left out, so the balance before that day is 50,000 + 8,000; a day
        // later it adds in to reach 59,000.
        QCOMPARE(a.Proc기간전미수("U00001", "2024-03-01"), Money::won(58000));
        QCOMPARE(a.Proc기간전미수("U00001", "20240302"), Money::won(59000));
        app().ConnectTarget = 6; // the closing server leaves carry-overs out
        // Without the carry-over only the 8,000 + 1,000 of bookings is left.
        QCOMPARE(a.Proc기간전미수("U00001", "20240302"), Money::won(9000));
    }

    void runningBalanceQueries()
    {
        addPartner("U00001", 1);
        QVERIFY(book("20240110", "U00001", 1, 8000, 8000));
        QVERIFY(book("20240120", "U00001", 6, 3000, 0, 3000));
        cls거래처집계 a;
        bool found = true;
        // Nothing is booked before the 10th, so the result is zero and found is set to false.
        QCOMPARE(a.Proc직전전일미수금검색("U00001", "20240110", &found), Money());
        QVERIFY(!found);
        // On the 20th this gives the previous booked day's balance, 8,000, while Proc직전미수금검색
        // includes the day's 3,000 collection: 8,000 - 3,000 = 5,000.
        QCOMPARE(a.Proc직전전일미수금검색("U00001", "20240120", &found), Money::won(8000));
        QVERIFY(found);
        QCOMPARE(a.Proc직전미수금검색("U00001", "20240120"), Money::won(5000));
        QCOMPARE(a.Proc최종일미수잔액("U00001", "20240131"), Money::won(5000));
        // As of the 15th the last booked day is the 10th, so 8,000 is returned.
        QCOMPARE(a.Proc최종미수금("U00001", "20240115"), Money::won(8000));
        QCOMPARE(a.Proc결제금액("U00001"), Money::won(3000));
        // The only payment is on the 20th, outside 1 to 15 January, so the sum is zero.
        QCOMPARE(a.Proc결제금액("U00001", "20240101", "20240115"), Money());
    }

    void totalsLists()
    {
        Db::run("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, Del_Chk) VALUES ('U00001', '나 상회', 1, 0), "
                "('U00002', '가 상회', 1, 0), ('U00003', '공급', 0, 0)");
        // The first sale is 8,000 with 5,000 unpaid and 3,000 in cash.
        QVERIFY(book("20240110", "U00001", 1, 8000, 5000, 0, 0, 3000));
        QVERIFY(book("20240111", "U00001", 1, 2000, 2000));
        QVERIFY(book("20240110", "U00002", 1, 1000, 1000));
        QVERIFY(book("20240110", "U00003", 0, 1000, 1000));
        QVERIFY(book("20240201", "U00002", 1, 1000, 1000));
        cls거래처집계 a;
        const QList<거래처집계Row> perPartner =
            a.거래처별집계DataLoad("20240101", "20240131", cls거래처마스터::검색_코드, "", cls거래처마스터::필터_매출직영);
        QCOMPARE(perPartner.size(), 2);
        // 가 상회 comes first although its code is higher, so rows are not in code order.
        QCOMPARE(perPartner[0].거래처명, QString("가 상회"));
        QCOMPARE(perPartner[0].거래금액, Money::won(1000));
        // U00001 sums 8,000 + 2,000 turnover across both days, and cash 3,000.
        QCOMPARE(perPartner[1].거래금액, Money::won(10000));
        QCOMPARE(perPartner[1].현금, Money::won(3000));
        const QList<거래처집계Row> perDay =
            a.DataLoad("20240101", "20240131", cls거래처마스터::검색_거래처명, "나", cls거래처마스터::필터_매출직영);
        QCOMPARE(perDay.size(), 2);
        QCOMPARE(perDay[0].작업일자, QString("20240110"));
        QCOMPARE(perDay[1].미수금액, Money::won(2000));
    }

    // ---- points ----

    void earningRule_data()
    {
        QTest::addColumn<qint64>("won");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<qint64>("points");
        QTest::newRow("12.34 drop") << qint64(12340) << 0 << qint64(12);
        QTest::newRow("12.34 up") << qint64(12340) << 1 << qint64(13);
        QTest::newRow("12.34 half") << qint64(12340) << 2 << qint64(12);
        QTest::newRow("12.5 drop") << qint64(12500) << 0 << qint64(12);
        QTest::newRow("12.5 up") << qint64(12500) << 1 << qint64(13);
        QTest::newRow("12.5 half") << qint64(12500) << 2 << qint64(13);
        QTest::newRow("12.5 nearest") << qint64(12500) << 7 << qint64(13);
        // Rounding up gives 12 rather than 13 here, so the second decimal is dropped before
        // rounding up.
        QTest::newRow("12.04 up cut first") << qint64(12040) << 1 << qint64(12);
        QTest::newRow("12.04 half") << qint64(12040) << 2 << qint64(12);
        QTest::newRow("negative keeps sign") << qint64(-12500) << 1 << qint64(-13);
        QTest::newRow("0.3 exact") << qint64(300) << 1 << qint64(1);
    }
    void earningRule()
    {
        QFETCH(qint64, won);
        QFETCH(int, rounding);
        QFETCH(qint64, points);
        settings().store.set("포인트_반올림", rounding);
        QCOMPARE(cls사은점수이력::Fun적립점수(Money::won(won)), points);
    }

    void zeroStepEarnsNothing()
    {
        // A zero step yields zero points instead of a division fault.
        settings().store.set("sc포인트적용금액", "0");
        QCOMPARE(cls사은점수이력::Fun적립점수(Money::won(50000)), qint64(0));
    }

    void backDatedGrantShiftsOnlyThatCustomer()
    {
        addPartner("C00001");
        addPartner("C00002");
        QVERIFY(earn("20240110", "000001", "C00001", 10));
        QVERIFY(earn("20240120", "000001", "C00001", 5));
        QVERIFY(earn("20240115", "000003", "C00002", 7));
        QVERIFY(earn("20240112", "000002", "C00001", 3));
        // The 12th is inserted between the others and later rows shift: 10, 10 + 3, 13 + 5;
        // C00002's ledger is untouched.
        QCOMPARE(ledger("C00001"), (QList<qint64>{10, 13, 18}));
        QCOMPARE(ledger("C00002"), (QList<qint64>{7}));
        QCOMPARE(pointsOf("C00001"), qint64(18));
        QCOMPARE(pointsOf("C00002"), qint64(7));
        // Same date, lower number than an existing row.
        QVERIFY(earn("20240120", "000000", "C00001", 1));
        QCOMPARE(ledger("C00001"), (QList<qint64>{10, 13, 14, 19}));
        cls사은점수이력 h;
        // Balance as of a date: 13 after the 12th's row; before the first row it is 0.
        QCOMPARE(h.Fun현재점수("C00001", "20240115"), qint64(13));
        QCOMPARE(h.Fun현재점수("C00001", "20240109"), qint64(0));
    }

    void cancellingMovesBalancesBothWays()
    {
        addPartner("C00001");
        QVERIFY(earn("20240110", "000001", "C00001", 100));
        QVERIFY(earn("20240111", "000001", "C00001", 30, 1)); // a use
        QVERIFY(earn("20240112", "000001", "C00001", 20));
        // Earn 100, use 30, earn 20: 100, 70, 90.
        QCOMPARE(ledger("C00001"), (QList<qint64>{100, 70, 90}));
        QVERIFY(cancelPoints("20240110", "000001", "C00001", 0)); // earned row: balance goes down
        // Cancelling the 100 row removes it and lowers each later balance by 100, leaving negative
        // balances.
        QCOMPARE(ledger("C00001"), (QList<qint64>{-30, -10}));
        QCOMPARE(pointsOf("C00001"), qint64(-10));
        QVERIFY(cancelPoints("20240111", "000001", "C00001", 1)); // use row: balance goes up
        // Cancelling the use of 30 raises the remaining row from -10 to 20.
        QCOMPARE(ledger("C00001"), (QList<qint64>{20}));
        QCOMPARE(pointsOf("C00001"), qint64(20));
        QVERIFY(!cancelPoints("20240111", "000001", "C00001", 1)); // already cancelled
        cls사은점수이력 h;
        // Cancelled rows are left out of the totals: only the 20 earned remains, and nothing used.
        QCOMPARE(h.Fun총취득점수("C00001"), qint64(20));
        QCOMPARE(h.Fun총사용점수("C00001"), qint64(0));
    }

    void openingPointsAreKept()
    {
        addPartner("C00001", 3, 500);
        QVERIFY(earn("20240110", "000001", "C00001", 12));
        // Opening points of 500 are added to, not replaced: 500 + 12.
        QCOMPARE(pointsOf("C00001"), qint64(512));
    }

    void missingNumberWritesNothing()
    {
        addPartner("C00001");
        cls사은점수이력 h;
        h.작업일자 = "20240110";
        h.거래처코드 = "C00001";
        h.사용점수 = 5;
        QVERIFY(!h.UpDate(0));
        // Without a slip number the write fails with Status 3, logs a message and inserts no row.
        QCOMPARE(h.Status, 3);
        QVERIFY(TestDb::sink().contains("전표번호, 작업일자 누락 체크(수정)사항"));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 사은점수이력").toInt(), 0);
    }

    void saleWithRedemptionWritesUseThenEarned()
    {
        addPartner("C00001", 3);
        QVERIFY(earn("20240101", "000001", "C00001", 100));
        cls사은점수이력 h;
        h.CallerHoldsTransaction = true;
        // 30 points redeemed; 12,340 won paid in cash earns 12.
        QVERIFY(h.Action전표포인트저장("20240110", "000005", "C00001", 1, Money::won(12340), Money(), 30, 1, "환전"));
        QCOMPARE(ledger("C00001"), (QList<qint64>{100, 70, 82}));
        QCOMPARE(pointsOf("C00001"), qint64(82));
        QVERIFY(h.RecordSelect("000005", "20240110", 1));
        // The use row stores the points as negative and the conversion rate from the setting of 10
        // won per point.
        QCOMPARE(h.사용점수, qint64(-30));
        QCOMPARE(h.환산단가, Money::won(10));
        // A later sale, then the redeeming slip is removed.
        QVERIFY(h.Action전표포인트저장("20240111", "000001", "C00001", 1, Money::won(5000), Money(), 5, 0, QString()));
        QCOMPARE(pointsOf("C00001"), qint64(87));
        // Cancelling slip 000005 removes both of its rows; the later row goes from 87 to 100 + 5 =
        // 105.
        QVERIFY(h.Action전표포인트취소("20240110", "000005"));
        QCOMPARE(ledger("C00001"), (QList<qint64>{100, 105}));
        QCOMPARE(pointsOf("C00001"), qint64(105));
    }

    void returnTakesPointsBack()
    {
        addPartner("C00001", 3);
        cls사은점수이력 h;
        QVERIFY(h.Action전표포인트저장("20240110", "000001", "C00001", 1, Money::won(20000), Money(), 20, 0, QString()));
        // A return (kind 2) of 5,000 takes back 5 points: 20 - 5 = 15.
        QVERIFY(h.Action전표포인트저장("20240111", "000001", "C00001", 2, Money::won(5000), Money(), 5, 0, QString()));
        QCOMPARE(pointsOf("C00001"), qint64(15));
        QVERIFY(h.RecordSelect("000001", "20240111", 0));
        // The return's earned row holds the rate as -10, the sign of the slip kind.
        QCOMPARE(h.환산단가, Money::won(-10));
    }

    void noPointsWhenOffOrUnregistered()
    {
        addPartner("C00001", 3);
        cls사은점수이력 h;
        // A reserved X code, a purchase (kind 0), and points switched off all return true but
        // write no history.
        QVERIFY(h.Action전표포인트저장("20240110", "000001", "X00001", 1, Money::won(20000), Money(), 20, 0, QString()));
        QVERIFY(h.Action전표포인트저장("20240110", "000002", "C00001", 0, Money::won(20000), Money(), 20, 0, QString()));
        settings().store.set("sc포인트사용여부", 0);
        QVERIFY(h.Action전표포인트저장("20240110", "000003", "C00001", 1, Money::won(20000), Money(), 20, 0, QString()));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 사은점수이력").toInt(), 0);
    }

    void numbers()
    {
        addPartner("C00001");
        cls사은점수이력 h;
        // Slip numbers restart at 000001 per date, and a dashed date is accepted.
        QCOMPARE(h.New전표번호("2024-01-10"), QString("000001"));
        QCOMPARE(h.New임시전표번호("20240110"), QString("900001"));
        QVERIFY(earn("20240110", "000007", "C00001", 1));
        QVERIFY(earn("20240110", "900001", "C00001", 1));
        QVERIFY(cancelPoints("20240110", "900001", "C00001", 0));
        // The cancelled 900001 still counts, so the next temporary number is 900002.
        QCOMPARE(h.New임시전표번호("20240110"), QString("900002"));
        QCOMPARE(h.New전표번호("20240111"), QString("000001"));
    }

    void pendingRedemptionIsShared()
    {
        // Setting either field makes HasPending true, and Clear resets it.
        cls사은점수이력::PendingRedemption().사용점수 = 40;
        cls사은점수이력::PendingRedemption().환산단가 = Money::won(400);
        QVERIFY(cls사은점수이력::PendingRedemption().HasPending());
        cls사은점수이력::PendingRedemption().Clear();
        QVERIFY(!cls사은점수이력::PendingRedemption().HasPending());
    }
};

// Runs the test slots without creating a GUI application.
QTEST_GUILESS_MAIN(TestPartnerBooking)
#include "tst_partner_booking.moc"
