// A save is all or nothing, and any mix of saves, cancels, edits and
// back-dated slips leaves figures that the integrity check accepts.
#include "SlipFixture.h"
#include "TestDb.h"
#include "slips/SlipCheck.h"
#include "slips/SlipPosting.h"
#include "slips/cls사은점수전표.h"
#include "core/ConnectionUtility.h"
#include <QSqlQuery>
#include <QRandomGenerator>
#include <QTest>

using namespace Fx;

namespace {
// Joins every difference the integrity check reports; an empty string means all figures agree.
QString differences()
{
    QStringList out;
    for (const CheckDifference &d : SlipCheck::all())
        out << SlipCheck::format(d);
    return out.join('\n');
}

// Cancels with only the date and number set and 작업구분 2, returning whether UpDate succeeded.
bool cancelSlip(const QString &date, const QString &number)
{
    cls전표마스터 c;
    c.작업일자 = date;
    c.전표번호 = number;
    c.작업구분 = 2;
    return c.UpDate();
}

// One random slip of any kind, with repeated products and back dates.
cls전표마스터 randomSlip(QRandomGenerator &rnd)
{
    // Weighted draw from 17 entries: kind 1 five times, kind 0 three times, kind 2 twice and each
    // other kind once.
    static const int kinds[] = {1, 1, 1, 1, 1, 0, 0, 0, 2, 2, 3, 4, 5, 6, 7, 8, 9};
    const int kind = kinds[rnd.bounded(int(std::size(kinds)))];
    cls전표마스터 h;
    // bounded(20) gives 0–19, so the day is 01–20 of March, often before slips already saved.
    h.작업일자 = QString("202503%1").arg(1 + rnd.bounded(20), 2, 10, QChar('0'));
    h.전표종류 = kind;
    static const char *customers[] = {"C00001", "C00002", "", ""};
    static const char *suppliers[] = {"S00001", "S00002", ""};
    // The partner list depends on the side of the kind; the empty entries give slips without a
    // partner, 2 of 4 customer draws and 1 of 3 supplier draws.
    h.거래처코드 = SlipKind::supplierSide(kind) ? suppliers[rnd.bounded(3)] : customers[rnd.bounded(4)];
    return h;
}
}

class TestSlipIntegrity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void init()
    {
        TestDb::clearAll();
        shop();
        for (int i = 1; i <= 6; ++i)
            product(QString("P%1").arg(i), QString("상품%1").arg(i), 500 + 100 * i, 900 + 150 * i);
        carry("P1", 5, 550);
        partner("C00001", 3, "김고객");
        partner("C00002", 3, "이고객");
        partner("S00001", 0, "한빛상사");
        partner("S00002", 0, "대한유통");
        // C00002 starts with a 50000 carry-over, and the recalculation books it so the integrity
        // check agrees before any slip is saved.
        Db::run("INSERT INTO 거래처이월 (거래처코드, 거래처명, 이월일자, 이월미수) VALUES ('C00002', '이고객', '20250228', ?)",
                {Money::won(50000).toDb()});
        cls전표마스터 m;
        QVERIFY(m.Proc거래처금액재계산("C00002"));
        TestDb::sink().clear();
    }
    // Runs after every test, even one that fails halfway, so an injected failure cannot reach the
    // next test.
    void cleanup() { Db::setFailureInjection(QString()); }
    void cleanupTestCase()
    {
        Clock::setFixed({});
        TestDb::close();
    }

    void failureAtAnyStepLeavesNothing_data()
    {
        // Each row names an operation and a piece of SQL text; any statement containing that text
        // is made to fail.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("marker");
        QTest::newRow("sale header") << "sale" << "INSERT INTO 전표마스터";
        QTest::newRow("sale daily totals") << "sale" << "거래처집계";
        QTest::newRow("sale points") << "sale" << "사은점수이력";
        QTest::newRow("sale balance") << "sale" << "SET 미금액";
        QTest::newRow("sale turnover") << "sale" << "거래금액 = COALESCE(거래금액";
        QTest::newRow("sale line") << "sale" << "INSERT INTO 입출상품";
        QTest::newRow("sale line replay") << "sale" << "UPDATE 입출상품 SET 전재고";
        QTest::newRow("sale stock") << "sale" << "UPDATE 사용상품 SET 재고수량";
        QTest::newRow("sale closing date") << "sale" << "FROM 마감이력";
        QTest::newRow("sale slip number") << "sale" << "SELECT MAX(전표번호) FROM 전표마스터";
        QTest::newRow("purchase last purchase") << "purchase" << "UPDATE 사용상품 SET";
        QTest::newRow("edit cancel of the old slip") << "edit" << "UPDATE 전표마스터 SET Del_Chk = 1";
        QTest::newRow("edit new slip") << "edit" << "INSERT INTO 입출상품";
        QTest::newRow("cancel lines") << "cancel" << "UPDATE 입출상품 SET Del_Chk = 1";
        QTest::newRow("cancel points") << "cancel" << "사은점수이력";
        QTest::newRow("cancel balance") << "cancel" << "SET 미금액";
        QTest::newRow("cancel replay") << "cancel" << "UPDATE 사용상품 SET 재고수량";
    }
    void failureAtAnyStepLeavesNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, marker);
        slip(0, "20250301", "S00001", {{"P1", 10, 600}, {"P2", 10, 700}}, 0);
        const cls전표마스터 sold = slip(1, "20250305", "C00001", {{"P1", 2, 1050}, {"P2", 1, 1200}, {"P1", 1, 1050}}, 2000);
        slip(1, "20250306", "C00001", {{"P1", 1, 1050}}, 1050);
        // The baseline must already pass the check, so any difference afterwards comes from the
        // failed operation.
        QVERIFY(differences().isEmpty());
        const QString before = snapshot();
        TestDb::sink().clear();
        Db::setFailureInjection(marker);
        bool ok = true;
        if (operation == "sale") {
            cls전표마스터 h;
            h.작업일자 = "20250303";
            h.거래처코드 = "C00001";
            h.전표종류 = 1;
            h.거래금액 = Money::won(3000);
            h.현금 = Money::won(1000);
            h.미대금 = Money::won(2000);
            // The sale mixes a return line and a repeated P1 so that the line replay and the stock
            // steps all run.
            QList<cls입출상품> ls{line({"P1", 2, 1050}), line({"P2", -1, 1200}), line({"P1", 2, 1050})};
            ok = h.Action전표저장(ls);
            // Status 3 marks a failed save.
            QCOMPARE(h.Status, 3);
        } else if (operation == "purchase") {
            ok = slip(0, "20250304", "S00002", {{"P3", 5, 800}}, 0).Status == 0;
        } else if (operation == "edit") {
            cls전표마스터 h = sold;
            QList<cls입출상품> ls{line({"P1", 5, 1000})};
            // Passing the old date and number makes this save replace the sold slip, which is
            // cancelled first.
            ok = h.Action전표저장(ls, sold.작업일자, sold.전표번호);
        } else {
            ok = cancelSlip(sold.작업일자, sold.전표번호);
        }
        QVERIFY(!ok);
        QVERIFY(!TestDb::sink().messages.isEmpty());
        // Injection is removed before the snapshot so that its own queries can run.
        Db::setFailureInjection(QString());
        // The whole database must match the snapshot taken before the attempt: nothing may remain
        // from a partial save.
        QCOMPARE(snapshot(), before);
        QVERIFY(differences().isEmpty());
    }

    // The same, step by step: whatever step of the posting fails, nothing
    // of the slip stays behind and the failure names its reason.
    void failureAtEveryStep_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("sale") << "sale";
        QTest::newRow("purchase with a new price") << "purchase";
        QTest::newRow("edit") << "edit";
        QTest::newRow("cancel") << "cancel";
    }
    void failureAtEveryStep()
    {
        QFETCH(QString, operation);
        slip(0, "20250301", "S00001", {{"P1", 10, 600}, {"P2", 10, 700}}, 0);
        const cls전표마스터 sold = slip(1, "20250305", "C00001", {{"P1", 2, 1050}, {"P2", 1, 1200}, {"P1", 1, 1050}}, 2000);
        slip(1, "20250306", "C00001", {{"P1", 1, 1050}}, 1050);
        const QString before = snapshot();
        // Builds one operation on h and returns its result; the sale totals 2×1050 − 1200 + 2×1200
        // = 3300, and the purchase buys P1 at 800 against a cost of 600.
        auto run = [&](cls전표마스터 &h) {
            if (operation == "sale") {
                h.작업일자 = "20250303";
                h.거래처코드 = "C00001";
                h.전표종류 = 1;
                h.거래금액 = Money::won(3300);
                h.현금 = Money::won(1000);
                h.미대금 = Money::won(2300);
                QList<cls입출상품> ls{line({"P1", 2, 1050}), line({"P2", -1, 1200}), line({"P3", 2, 1200})};
                return h.Action전표저장(ls);
            }
            if (operation == "purchase") {
                h.작업일자 = "20250304";
                h.거래처코드 = "S00002";
                h.전표종류 = 0;
                h.거래금액 = Money::won(4000);
                h.미대금 = Money::won(4000);
                QList<cls입출상품> ls{line({"P1", 5, 800})};
                return h.Action전표저장(ls);
            }
            if (operation == "edit") {
                h = sold;
                QList<cls입출상품> ls{line({"P1", 5, 1000})};
                return h.Action전표저장(ls, sold.작업일자, sold.전표번호);
            }
            h.작업일자 = sold.작업일자;
            h.전표번호 = sold.전표번호;
            h.작업구분 = 2;
            return h.UpDate();
        };
        // A dry run (rolled back) counts the steps.
        int steps = 0;
        {
            // The Transaction here is never committed, so the rolled-back dry run leaves the
            // database as the snapshot shows and only yields the step names.
            Transaction tx;
            cls전표마스터 h;
            QVERIFY(run(h));
            steps = int(SlipPosting::lastSteps().size());
        }
        QCOMPARE(snapshot(), before);
        QVERIFY(steps >= 8);
        // Steps are numbered from 1, so the name of step n is lastSteps()[n − 1].
        for (int n = 1; n <= steps; ++n) {
            TestDb::sink().clear();
            SlipPosting::failAtStep(n);
            cls전표마스터 h;
            const bool ok = run(h);
            // Reset at once so that the snapshot queries and the next round run without a forced
            // failure.
            SlipPosting::failAtStep(0);
            const QString step = SlipPosting::lastSteps().value(n - 1);
            QVERIFY2(!ok, qPrintable(step));
            QCOMPARE(h.Status, 3);
            // The reason reaches the caller and the cashier.
            QVERIFY2(h.LastError.contains("injected failure at step " + step), qPrintable(h.LastError));
            QVERIFY(h.SaveAttempts >= 1);
            // Exactly one message reaches the cashier, and it names the failed step.
            QCOMPARE(TestDb::sink().messages.size(), 1);
            QVERIFY2(TestDb::sink().messages.first().text.contains("injected failure at step " + step),
                     qPrintable(TestDb::sink().messages.first().text));
            QVERIFY2(snapshot() == before, qPrintable(step));
        }
        QVERIFY(differences().isEmpty());
    }

    // A save that fails for good keeps its reason, its attempts and shows both.
    void failedSaveKeepsItsReason()
    {
        TestDb::sink().clear();
        Db::setFailureInjection("INSERT INTO 입출상품");
        cls전표마스터 h;
        h.작업일자 = "20250303";
        h.전표종류 = 1;
        h.거래금액 = Money::won(1050);
        h.현금 = Money::won(1050);
        QList<cls입출상품> ls{line({"P1", 1, 1050})};
        QVERIFY(!h.Action전표저장(ls));
        Db::setFailureInjection(QString());
        QCOMPARE(h.Status, 3);
        QCOMPARE(h.LastError, QString("injected failure"));
        QCOMPARE(h.SaveAttempts, 1);
        QCOMPARE(h.작업일자, QString("20250303"));
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages.first().text, QString("전표 저장 오류\n\ninjected failure"));
    }

    // No caller can save, change or cancel a slip on a closed day: a new slip
    // moves to the day after the closing, the others are refused.
    void closedDayIsLocked()
    {
        // The closing record for 0305 locks that day for cancels, edits and added lines.
        const cls전표마스터 sold = slip(1, "20250305", "C00001", {{"P1", 1, 1050}}, 1050);
        Db::run("INSERT INTO 마감이력 (마감번호, 마감일자, 마감구분, Del_Chk) VALUES ('00001', '20250305', 1, 0)");
        const QString before = snapshot();
        TestDb::sink().clear();
        QVERIFY(!cancelSlip(sold.작업일자, sold.전표번호));
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages.first().title, QString("마감된 날짜이거나 마감중인 날짜"));
        cls전표마스터 edit = sold;
        QList<cls입출상품> ls{line({"P1", 2, 1050})};
        QVERIFY(!edit.Action전표저장(ls, sold.작업일자, sold.전표번호));
        QCOMPARE(snapshot(), before);
        cls입출상품 extra = line({"P2", 1, 1200});
        extra.작업일자 = sold.작업일자;
        extra.전표번호 = sold.전표번호;
        QVERIFY(!extra.UpDate());
        QCOMPARE(snapshot(), before);
        // A new slip dated on the closed day is saved on the day after.
        const cls전표마스터 late = slip(1, "20250304", "C00001", {{"P1", 1, 1050}}, 1050);
        QCOMPARE(late.Status, 0);
        QCOMPARE(late.작업일자, QString("20250306"));
        // A closing of today under way: today's slips cannot be cancelled,
        // a new one goes to the day after.
        const cls전표마스터 today = slip(1, "20250310", "C00001", {{"P1", 1, 1050}}, 1050);
        QCOMPARE(today.Status, 0);
        // A closing under way with a 시행기준일자 of 0310: cancelling a slip from that day is refused,
        // and a new slip dated 0310 moves to 0311.
        Db::run("INSERT INTO 마감이력 (마감번호, 마감일자, 마감메모, 마감구분, Del_Chk, 시행기준일자) VALUES ('00001', '12341231', ?, 1, 0, '20250310')",
                {Clock::now().toString("yyyy-MM-dd HH:mm:ss")});
        TestDb::sink().clear();
        QVERIFY(!cancelSlip(today.작업일자, today.전표번호));
        QCOMPARE(TestDb::sink().messages.first().title, QString("마감된 날짜이거나 마감중인 날짜"));
        QCOMPARE(slip(1, "20250310", "C00001", {{"P1", 1, 1050}}, 1050).작업일자, QString("20250311"));
        QVERIFY(differences().isEmpty());
    }

    // A connection that breaks between saves or in the middle of one: the
    // next statement finds it broken, the save opens it again and is whole.
    void brokenConnectionIsOpenedAgain_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("between saves") << "";
        QTest::newRow("before the header") << "header";
        QTest::newRow("before the lines") << "lines";
        QTest::newRow("before the points") << "points";
        QTest::newRow("cancel, before the stock") << "cancel stock";
    }
    // Needs PostgreSQL, because a second connection named "killer" ends the main connection's
    // backend by its pid.
    void brokenConnectionIsOpenedAgain()
    {
        if (!TestDb::usePg())
            QSKIP("a PostgreSQL connection");
        QFETCH(QString, when);
        QString error;
        QVERIFY2(TestDb::openExtra("killer", &error), qPrintable(error));
        auto killMain = [] {
            // Looks up the pid of the main connection, terminates it from "killer" and waits 100
            // ms so the break has happened before the next statement.
            const int pid = Db::select("SELECT pg_backend_pid()").first().first().toInt();
            QSqlQuery k(QSqlDatabase::database("killer"));
            QVERIFY(k.exec(QString("SELECT pg_terminate_backend(%1)").arg(pid)));
            QTest::qWait(100);
        };
        const cls전표마스터 first = slip(1, "20250303", "C00001", {{"P1", 1, 1050}}, 1050);
        QCOMPARE(first.Status, 0);
        if (when.isEmpty())
            killMain();
        bool killed = false;
        // When the posting reaches the named step, the connection is killed once; the flag keeps
        // the retried save from being killed again.
        SlipPosting::onStep([&](int, const QString &name) {
            if (name == when && !killed) {
                killed = true;
                killMain();
            }
        });
        bool ok = false;
        cls전표마스터 h;
        if (when.startsWith("cancel")) {
            h.작업일자 = first.작업일자;
            h.전표번호 = first.전표번호;
            h.작업구분 = 2;
            ok = h.UpDate();
        } else {
            h = slip(1, "20250304", "C00001", {{"P1", 2, 1050}, {"P2", 1, 1200}}, 3300, 0, &ok);
        }
        // The callback and the extra connection are removed before any assertion can end the test
        // early.
        SlipPosting::onStep(nullptr);
        ConnectionUtility::close("killer");
        QVERIFY2(ok, qPrintable(h.LastError));
        QCOMPARE(killed, !when.isEmpty());
        // A kill during the save costs exactly one failed attempt and one successful retry.
        if (!when.isEmpty())
            QCOMPARE(h.SaveAttempts, 2);
        if (!when.startsWith("cancel"))
            QCOMPARE(count("SELECT COUNT(*) FROM 전표마스터 WHERE 작업일자 = '20250304' AND Del_Chk = 0"), 1);
        QVERIFY2(differences().isEmpty(), qPrintable(differences()));
    }

    void randomMixes_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::newRow("seed 1") << 1u;
        QTest::newRow("seed 2") << 2u;
        QTest::newRow("seed 77") << 77u;
    }
    void randomMixes()
    {
        QFETCH(quint32, seed);
        QRandomGenerator rnd(seed);
        // The seed's parity switches the 상품단가수정 setting on or off, so both modes are exercised.
        settings().store.set("상품단가수정", int(seed % 2));
        struct Saved
        {
            QString date, number;
        };
        QList<Saved> live;
        for (int op = 0; op < 60; ++op) {
            const int what = rnd.bounded(100);
            // About 12% of operations cancel a random live slip; the rest build a new slip.
            if (what < 12 && !live.isEmpty()) {
                const Saved s = live.takeAt(rnd.bounded(int(live.size())));
                QVERIFY(cancelSlip(s.date, s.number));
                continue;
            }
            cls전표마스터 h = randomSlip(rnd);
            QList<cls입출상품> ls;
            Money total;
            if (h.전표종류 < 6) {
                const int n = 1 + rnd.bounded(4);
                for (int i = 0; i < n; ++i) {
                    // Even line indexes draw from P1–P3 and odd ones from P1–P6, so products
                    // repeat within a slip.
                    const QString code = QString("P%1").arg(1 + rnd.bounded(3 + (i % 2) * 3));
                    double qty = 1 + rnd.bounded(5);
                    if (rnd.bounded(10) == 0)
                        qty = -1;
                    const qint64 price = 500 + 50 * rnd.bounded(30);
                    ls << line({code, qty, price});
                    total += Money::won(price) * qty;
                }
                h.거래금액 = total;
                // Cash is a multiple of 100 below the total (0 when the total is under 200 or
                // negative). A third of the time the card pays the rest, and whatever is left
                // stays owed.
                h.현금 = Money::won(100 * rnd.bounded(qMax<qint64>(1, total.wholeWon() / 100)));
                h.카드 = rnd.bounded(3) == 0 ? total - h.현금 : Money();
                h.미대금 = total - h.현금 - h.카드;
                h.할인 = Money::won(rnd.bounded(3) * 10);
            } else {
                total = Money::won(1000 * (1 + rnd.bounded(30)));
                h.거래금액 = total;
                // Kinds 6 and 7 are paid in full in cash and 결제; kinds 8 and 9 book the amount as
                // 미대금, positive or negative.
                if (h.전표종류 <= 7) {
                    h.현금 = total;
                    h.결제 = total;
                } else {
                    h.미대금 = rnd.bounded(2) ? total : -total;
                }
            }
            // When about 10% of draws (12–21) find live slips, the new slip replaces an old one
            // instead of being added.
            if (what < 22 && !live.isEmpty()) {
                const int i = rnd.bounded(int(live.size()));
                const Saved old = live.takeAt(i);
                QVERIFY2(h.Action전표저장(ls, old.date, old.number), qPrintable(h.LastError));
            } else {
                QVERIFY2(h.Action전표저장(ls), qPrintable(h.LastError));
            }
            // The saved date and number are read back from h because a save may assign them.
            live << Saved{h.작업일자, h.전표번호};
        }
        const QString diff = differences();
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        // The recalculations agree with what the saves booked.
        const QString partnersBefore = Db::scalar("SELECT COUNT(*) FROM 거래처마스터").toString();
        cls전표마스터 m;
        // Full partner, stock and points recalculations must agree with the booked figures. Points
        // run twice to show that a rerun changes nothing.
        QVERIFY(m.Proc거래처금액재계산_전체(-1));
        QVERIFY(cls입출상품::Action재고재계산Safe(""));
        cls사은점수전표 pts;
        QVERIFY(pts.Action재계산("20250101"));
        QVERIFY(pts.Action재계산("20250101"));
        const QString after = differences();
        QVERIFY2(after.isEmpty(), qPrintable(after));
    }

    void pointsRecalculationKeepsUsesAndManualEntries()
    {
        slip(1, "20250301", "C00001", {{"P1", 10, 1000}});
        slip(2, "20250302", "C00001", {{"P1", 3, 1000}});
        cls전표마스터 h;
        h.작업일자 = "20250303";
        h.거래처코드 = "C00001";
        h.전표종류 = 1;
        h.거래금액 = Money::won(2000);
        h.현금 = Money::won(1995);
        h.할인 = Money::won(5);
        h.포인트점수 = 5;
        h.포인트사용구분 = 1;
        QList<cls입출상품> ls{line({"P2", 2, 1000})};
        QVERIFY(h.Action전표저장(ls));
        // A manual entry of 100 points under 작업번호 900001, which the recalculation must keep.
        Db::run("INSERT INTO 사은점수이력 (작업일자, 작업번호, 등록일자, 거래처코드, 사용구분, 사용점수, 현재점수, 비고, 환산단가, Del_Chk, 매장코드) "
                "VALUES ('20250304', '900001', '20250304', 'C00001', 0, 100, 0, '생일 선물', 0, 0, '0001')");
        // 10 from the 0301 sale, −3 for the 0302 return, −5 used and +1 earned on 0303, plus the
        // manual 100.
        const qint64 expected = 10 - 3 - 5 + 1 + 100;
        cls사은점수전표 p;
        for (int run = 0; run < 3; ++run) {
            // The middle run is limited to C00001; each run must give the same total and report
            // completion.
            QVERIFY(p.Action재계산("20250101", run == 1 ? QString("C00001") : QString()));
            QCOMPARE(points("C00001"), expected);
            QVERIFY(TestDb::sink().contains("사은점수 이력 재계산이 완료되었습니다"));
        }
        // Three recalculations keep exactly two use rows and the one manual entry, with none added
        // twice.
        QCOMPARE(count("SELECT COUNT(*) FROM 사은점수이력 WHERE Del_Chk = 0 AND 사용구분 = 1"), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM 사은점수이력 WHERE 작업번호 = '900001'"), 1);
        QVERIFY(differences().isEmpty());
        const PointBalance b = p.Proc직전포인트검색("C00001", "20250302");
        // The balance up to 0302 is 10 − 3 = 7, dated 0302.
        QCOMPARE(b.점수, 7LL);
        QCOMPARE(b.일자, QString("20250302"));
        // From 09:00 on 0303 both of that day's entries count (−5 + 1); from 11:00 none do.
        QCOMPARE(p.Proc조건이후포인트("C00001", "20250303", "09:00:00"), -5LL + 1);
        QCOMPARE(p.Proc조건이후포인트("C00001", "20250303", "11:00:00"), 0LL);
        QCOMPARE(p.DataLoad("0001", "C00001", "", "20250301", "20250331").size(), 5);
        QCOMPARE(p.DataLoad("", "", "김", "20250301", "20250331", 1).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSlipIntegrity)
#include "tst_slip_integrity.moc"
