// Several tills at once, and a till killed in the middle of a save.
// The program runs itself as the other tills (TVX_CHILD in the environment).
#include "SlipFixture.h"
#include "TestDb.h"
#include "core/ConnectionUtility.h"
#include "core/Paths.h"
#include "slips/SlipCheck.h"
#include <QCoreApplication>
#include <QProcess>
#include <QSqlError>
#include <QThread>
#include <QRandomGenerator>
#include <QTest>
#include <QTextStream>
#include <atomic>
#include <csignal>
#include <thread>

using namespace Fx;

namespace {
QString env(const char *name, const char *def = "")
{
    // Returns def when the variable is unset or empty.
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromLatin1(def) : v;
}

// Where the other tills find the test's database: the SQLite file or the PostgreSQL schema.
QString databaseKey()
{
    // A child till receives this as TVX_DB: the current PostgreSQL schema, or the SQLite file in
    // the program folder.
    if (TestDb::usePg())
        return Db::scalar("SELECT current_schema()").toString();
    return Paths::inProgram("Data/KvMain.db");
}

void pointsOn()
{
    // Store settings for points, so sales to C00001 also write 사은점수이력 rows; the check on their
    // 작업번호 below depends on those rows.
    StoreSettings &s = settings().store;
    s.set("sc포인트사용여부", 1);
    s.set("sc포인트적용금액", "1000");
    s.set("sc적용포인트", "1");
    s.set("sc1점환산금액", "1");
}

// A till: saves sales of overlapping products for the same customer and
// prints "OK date number" after each commit. count 0 saves until killed.
int runTill()
{
    // Child side. It opens the database from the environment, where PostgreSQL needs search_path
    // set to the schema it was given. If opening fails it prints FAIL open and exits 2.
    QString err;
    const QString key = env("TVX_DB");
    bool ok;
    if (env("TARVIX_TEST_DB") == "pg") {
        ok = ConnectionUtility::openServer(ConnName::Main, env("TARVIX_PG_HOST", "127.0.0.1") + ":" + env("TARVIX_PG_PORT", "5432"),
                                           env("TARVIX_PG_DB", "postgres"), env("TARVIX_PG_USER", "postgres"), env("TARVIX_PG_PASSWORD"), &err);
        ok = ok && Db::exec("SET search_path TO " + key);
    } else {
        ok = ConnectionUtility::openFile(ConnName::Main, key, QString(), &err);
    }
    QTextStream out(stdout);
    if (!ok) {
        out << "FAIL open " << err << Qt::endl;
        return 2;
    }
    Paths::setProgramFolder(env("TVX_HOME"));
    // Messages go to a RecordingSink that nothing reads.
    static RecordingSink quiet;
    setSink(&quiet);
    pointsOn();
    app().StoreCode = "0001";
    const int count = env("TVX_COUNT", "0").toInt();
    // Seeded from TVX_SEED, so one seed always gives the same series of slips.
    QRandomGenerator rnd(env("TVX_SEED", "1").toUInt());
    for (int i = 0; count == 0 || i < count; ++i) {
        cls전표마스터 h;
        // bounded(3) is 0..2, so dates run from 20250310 to 20250312. About half the slips carry
        // C00001; the others carry no partner.
        h.작업일자 = QString("2025031%1").arg(rnd.bounded(3));
        h.전표종류 = 1;
        h.거래처코드 = rnd.bounded(2) ? "C00001" : "";
        QList<cls입출상품> ls;
        Money total;
        // Each slip has 2 to 4 lines of P1..P4 with quantity 1..3 and price 1000..1400 in steps of
        // 100 (bounded(5)=3 gives 1300). The whole amount is paid in cash.
        const int n = 2 + rnd.bounded(3);
        for (int j = 0; j < n; ++j) {
            const qint64 price = 1000 + 100 * rnd.bounded(5);
            ls << line({QString("P%1").arg(1 + rnd.bounded(4)), double(1 + rnd.bounded(3)), price});
            total += ls.last().거래금액;
        }
        h.거래금액 = total;
        h.현금 = total;
        // A failed save prints FAIL and exits 1, which the parent reads as a non-zero exit code.
        if (!h.Action전표저장(ls)) {
            out << "FAIL " << h.LastError << Qt::endl;
            return 1;
        }
        // The OK line is written only after Action전표저장 returns true, so every OK line names a slip
        // that was saved.
        out << "OK " << h.작업일자 << " " << h.전표번호 << Qt::endl;
        if (h.SaveAttempts > 1)
            out << "RETRIED " << h.SaveAttempts << Qt::endl;
    }
    return 0;
}

QProcess *startTill(const QString &key, int count, int seed)
{
    // Runs this same binary with TVX_CHILD set, so main goes to runTill. The caller owns the
    // QProcess and deletes it. Standard error is kept apart from the standard output that okLines
    // reads.
    auto *p = new QProcess;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("TVX_CHILD", "till");
    e.insert("TVX_DB", key);
    e.insert("TVX_COUNT", QString::number(count));
    e.insert("TVX_SEED", QString::number(seed));
    e.insert("TVX_HOME", TestDb::programFolder());
    p->setProcessEnvironment(e);
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(QCoreApplication::applicationFilePath(), {});
    return p;
}

QStringList okLines(const QString &output)
{
    QStringList out;
    // Keeps "date number" from each line that starts with "OK ".
    for (const QString &l : output.split('\n'))
        if (l.startsWith("OK "))
            out << l.mid(3).trimmed();
    return out;
}

QString differences()
{
    QStringList out;
    // One formatted line per SlipCheck difference; an empty string means the figures agree.
    for (const CheckDifference &d : SlipCheck::all())
        out << SlipCheck::format(d);
    return out.join('\n');
}
}

class TestSlipConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void init()
    {
        TestDb::clearAll();
        shop();
        // P1..P4 are the products the tills draw from.
        for (int i = 1; i <= 4; ++i)
            product(QString("P%1").arg(i), QString("상품%1").arg(i));
        partner("C00001", 3, "김고객");
    }
    void cleanupTestCase()
    {
        Clock::setFixed({});
        TestDb::close();
    }

    // Another till holds the number this till is about to take: the save
    // waits, then goes on with the next number.
    void numberTakenByAnotherTill()
    {
        std::atomic<int> stage{0};
        QString workerError;
        // The worker opens till2, starts a write transaction and inserts 000001 for 20250310. It
        // then sets stage to 1, holds the transaction for 500 ms and commits. stage is set to 1
        // even when opening fails, so the wait loop below always ends.
        std::thread worker([&] {
            {
                QString err;
                if (!TestDb::openExtra("till2", &err)) {
                    workerError = err;
                    stage = 1;
                    return;
                }
                QSqlDatabase db = QSqlDatabase::database("till2", false);
                QSqlQuery q(db);
                // PostgreSQL takes plain BEGIN, while on SQLite BEGIN IMMEDIATE takes the write
                // lock at once.
                q.exec(TestDb::usePg() ? "BEGIN" : "BEGIN IMMEDIATE");
                if (!q.exec("INSERT INTO 전표마스터 (작업일자, 전표번호, 거래처코드, 전표종류, 매장코드, Del_Chk, 거래금액, 현금, 미대금, 결제) "
                            "VALUES ('20250310', '000001', 'X00001', 1, '0001', 0, 0, 0, 0, 0)"))
                    workerError = q.lastError().text();
                stage = 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                q.exec("COMMIT");
            }
            ConnectionUtility::close("till2");
        });
        while (stage == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QVERIFY2(workerError.isEmpty(), qPrintable(workerError));
        bool ok = false;
        // Saved while the worker still holds 000001, so it must end up as 000002. Selling 1 of P1
        // with no stock leaves -1.
        const cls전표마스터 h = slip(1, "20250310", "C00001", {{"P1", 1, 1000}}, -1, 0, &ok);
        // join comes before ok is checked, so the thread has finished whether or not the save
        // worked.
        worker.join();
        QVERIFY2(ok, qPrintable(h.LastError));
        QCOMPARE(h.전표번호, QString("000002"));
        QCOMPARE(count("SELECT COUNT(*) FROM 전표마스터 WHERE 작업일자 = '20250310'"), 2);
        QCOMPARE(stock("P1"), -1.0);
    }

    void tillsSavingAtOnce()
    {
        const QString key = databaseKey();
        // 3 tills x 40 saves: 120 OK lines, 120 distinct date-number pairs and 120 live slips.
        constexpr int Tills = 3, Each = 40;
        QList<QProcess *> tills;
        int retried = 0;
        for (int i = 0; i < Tills; ++i)
            tills << startTill(key, Each, 100 + i);
        QStringList saved;
        for (QProcess *p : tills) {
            QVERIFY(p->waitForFinished(240000));
            const QString out = QString::fromUtf8(p->readAllStandardOutput());
            QVERIFY2(p->exitCode() == 0, qPrintable(out + QString::fromUtf8(p->readAllStandardError())));
            saved += okLines(out);
            retried += out.count("RETRIED");
            delete p;
        }
        qInfo() << "saves that took another transaction:" << retried;
        QCOMPARE(saved.size(), Tills * Each);
        QCOMPARE(QSet<QString>(saved.begin(), saved.end()).size(), Tills * Each);
        QCOMPARE(count("SELECT COUNT(*) FROM 전표마스터 WHERE Del_Chk = 0"), Tills * Each);
        // Every day's numbers run from 1 without a gap, and nothing keeps a
        // number it had only while it was being saved.
        QCOMPARE(count("SELECT COUNT(*) FROM 전표마스터 WHERE length(전표번호) <> 6"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM 입출상품 WHERE length(전표번호) <> 6"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM 사은점수이력 WHERE length(작업번호) <> 6"), 0);
        // For each date the count must equal the highest number. Numbers 1,2,3 give 3=3, while a
        // gap such as 1,2,4 gives 3<>4.
        QCOMPARE(count("SELECT COUNT(*) FROM (SELECT 작업일자 FROM 전표마스터 GROUP BY 작업일자 "
                       "HAVING COUNT(*) <> MAX(CAST(전표번호 AS INTEGER))) AS d"),
                 0);
        for (const QString &s : saved) {
            const QStringList k = s.split(' ');
            QCOMPARE(count("SELECT COUNT(*) FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?", {k[0], k[1]}), 1);
        }
        const QString diff = differences();
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void killedInTheMiddleOfASave()
    {
        const QString key = databaseKey();
        QStringList saved;
        // Four rounds, each a till with count 0 that runs until it is killed. Round r waits for
        // 3+r OK lines, then waits a random 0..24 ms so that SIGKILL lands at varying points of a
        // save.
        for (int round = 0; round < 4; ++round) {
            QProcess *p = startTill(key, 0, 7 + round);
            QString out;
            while (okLines(out).size() < 3 + round) {
                QVERIFY(p->waitForReadyRead(60000));
                out += QString::fromUtf8(p->readAllStandardOutput());
            }
            QThread::msleep(QRandomGenerator::global()->bounded(25));
            ::kill(pid_t(p->processId()), SIGKILL);
            p->waitForFinished(10000);
            out += QString::fromUtf8(p->readAllStandardOutput());
            saved += okLines(out);
            delete p;
        }
        // The database opens again, holds every committed slip and passes the check.
        QString err;
        // A new connection must open after the kills, and on SQLite integrity_check must answer
        // ok.
        QVERIFY2(TestDb::openExtra("afterCrash", &err), qPrintable(err));
        {
            QSqlQuery q(QSqlDatabase::database("afterCrash", false));
            QVERIFY(q.exec(TestDb::usePg() ? "SELECT 1" : "PRAGMA integrity_check"));
            QVERIFY(q.next());
            if (!TestDb::usePg())
                QCOMPARE(q.value(0).toString(), QString("ok"));
        }
        ConnectionUtility::close("afterCrash");
        for (const QString &s : saved) {
            const QStringList k = s.split(' ');
            QCOMPARE(count("SELECT COUNT(*) FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?", {k[0], k[1]}), 1);
        }
        // There may be more slips than OK lines, because a save can complete before its OK line is
        // read.
        QVERIFY(count("SELECT COUNT(*) FROM 전표마스터") >= saved.size());
        const QString diff = differences();
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }
};

int main(int argc, char **argv)
{
    // With TVX_CHILD set the process is a till and runs no tests.
    if (!qEnvironmentVariableIsEmpty("TVX_CHILD")) {
        QCoreApplication app(argc, argv);
        return runTill();
    }
    QCoreApplication app(argc, argv);
    TestSlipConcurrency t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_slip_concurrency.moc"
