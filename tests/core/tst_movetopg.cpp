// tarvix-admin move-to-pg on a small demo shop: each test moves to a fresh
// PostgreSQL database of its own on the test server (TARVIX_PG_HOST,
// TARVIX_PG_PORT, TARVIX_PG_USER, TARVIX_PG_PASSWORD).
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/Dialect.h"
#include "core/AppState.h"
#include "core/MessageSink.h"
#include "core/MoveToPg.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Reads an environment variable and uses the default when it is unset or empty, so the TARVIX_PG_*
// variables need to be set only where the server differs.
QString env(const char *name, const char *def)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromLatin1(def) : v;
}
QString host() { return env("TARVIX_PG_HOST", "127.0.0.1"); }
QString port() { return env("TARVIX_PG_PORT", "5432"); }
QString user() { return env("TARVIX_PG_USER", "postgres"); }

// SHA-256 of a file's bytes, used to prove that the INI and the SQLite file are unchanged; a file
// that cannot be opened gives an empty array, so two missing files compare equal.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Outcome of one tarvix-admin run; status stays -1 and out stays empty when the program does not
// finish in time.
struct Run
{
    int status = -1;
    QString out;
};
}

class TestMoveToPg : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_shop; // the demo shop's program and INI folders, copied per test
    QString m_home;
    // Every database created for the current test; cleanup() drops them all and clears the list.
    QStringList m_databases;

    // Paths inside the per-test copy, matching the ini and home subfolders that admin() passes as
    // TARVIX_INI_DIR and TARVIX_HOME.
    QString ini() const { return m_home + "/ini/VORNSHOP_S_SYS.INI"; }
    QString dbFile() const { return m_home + "/home/Data/KvMain.db"; }

    // stdin, when given, is written to the program and PGPASSWORD left out.
    Run admin(const QString &home, const QStringList &args, const QByteArray &stdinText = {})
    {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("TARVIX_HOME", home + "/home");
        e.insert("TARVIX_INI_DIR", home + "/ini");
        // Without stdin text the password comes from PGPASSWORD; with it the variable is removed,
        // so the program can get the password only by reading its input.
        if (stdinText.isEmpty())
            e.insert("PGPASSWORD", qEnvironmentVariable("TARVIX_PG_PASSWORD"));
        else
            e.remove("PGPASSWORD");
        // PGOPTIONS from the caller would pass server options into the program's libpq sessions,
        // so it is cleared.
        e.remove("PGOPTIONS");
        p.setProcessEnvironment(e);
        p.start(QString::fromUtf8(TVX_ADMIN), args);
        // Closing the write channel after the text gives the program end of input after its one
        // line.
        if (!stdinText.isEmpty()) {
            p.write(stdinText);
            p.closeWriteChannel();
        }
        Run r;
        // Waits five minutes at most; on timeout r is returned untouched.
        if (!p.waitForFinished(300000))
            return r;
        r.status = p.exitCode();
        // Standard output and standard error are joined, so the checks find a message on either
        // stream.
        r.out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    Run move(const QString &db)
    {
        // move-to-pg is called with no password argument; admin() supplies the password through
        // PGPASSWORD.
        return admin(m_home, {"move-to-pg", "--host", host(), "--port", port(), "--db", db, "--user", user()});
    }
    // A fresh UTF8 database on the test server, dropped in cleanup().
    QString createDatabase()
    {
        // The random 64-bit number in hex keeps names from clashing between runs and always gives
        // a lowercase, valid unquoted identifier; for example, 255 gives tvx_move_ff.
        const QString name = u"tvx_move_%1"_s.arg(QRandomGenerator::global()->generate64(), 0, 16);
        QSqlQuery q(QSqlDatabase::database("admin"));
        // template0 lets UTF8 be chosen whatever template1's encoding is. A failure only warns,
        // and the name is still recorded, so cleanup() drops it with IF EXISTS.
        if (!q.exec("CREATE DATABASE " + name + " ENCODING 'UTF8' TEMPLATE template0"))
            qWarning() << q.lastError().text();
        m_databases << name;
        return name;
    }
    // Opens the Qt connection named target on the given database; cleanup() closes it before
    // dropping the databases.
    QSqlDatabase openTarget(const QString &name)
    {
        QString err;
        if (!ConnectionUtility::openServer("target", host() + ":" + port(), name, user(), qEnvironmentVariable("TARVIX_PG_PASSWORD"), &err))
            qWarning() << err;
        return QSqlDatabase::database("target");
    }
    // Row count per table of a database.
    static QHash<QString, qint64> counts(const QSqlDatabase &db)
    {
        QHash<QString, qint64> r;
        for (const QString &t : Dialect::tables(db)) {
            QSqlQuery q(db);
            q.exec("SELECT COUNT(*) FROM " + t);
            // A table whose count query fails counts as -1, which no real count matches.
            r.insert(t, q.next() ? q.value(0).toLongLong() : -1);
        }
        return r;
    }
    QHash<QString, qint64> sqliteCounts()
    {
        QHash<QString, qint64> r;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "source");
            db.setDatabaseName(dbFile());
            db.setConnectOptions("QSQLITE_OPEN_READONLY");
            db.open();
            r = counts(db);
        }
        QSqlDatabase::removeDatabase("source");
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QString err;
        QVERIFY2(ConnectionUtility::openServer("admin", host() + ":" + port(), env("TARVIX_PG_DB", "postgres"), user(),
                                               qEnvironmentVariable("TARVIX_PG_PASSWORD"), &err),
                 qPrintable(err));
        // The demo shop is built once at a small scale, and init() copies it for each test so that
        // moves and edits do not carry over between tests.
        m_shop = m_dir.path() + "/shop";
        const Run r = admin(m_shop, {"demo", "--scale", "0.02"});
        QVERIFY2(r.status == 0, qPrintable(r.out));
    }
    void init()
    {
        // Each test works on its own copy of the shop.
        m_home = m_dir.path() + "/" + QTest::currentTestFunction();
        // Data-driven tests reuse one function name for every row, so the copy from an earlier row
        // is removed first; with m_home absent, cp -a creates it as a copy of the shop rather than
        // as a subfolder inside it.
        QDir(m_home).removeRecursively();
        QProcess cp;
        cp.start("cp", {"-a", m_shop, m_home});
        QVERIFY(cp.waitForFinished() && cp.exitCode() == 0);
    }
    void cleanup()
    {
        // target is closed before the drops so that this process holds no session on those
        // databases; WITH (FORCE) ends any other sessions still open.
        ConnectionUtility::close("target");
        QSqlQuery q(QSqlDatabase::database("admin"));
        for (const QString &name : std::as_const(m_databases))
            q.exec("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
        m_databases.clear();
    }
    void cleanupTestCase() { ConnectionUtility::close("admin"); }

    void movesEveryRowAndTheNextStartUsesTheServer()
    {
        const QString name = createDatabase();
        // The hash and the counts are taken before the move, to show that the move reads the file
        // without changing it.
        const QByteArray before = fileHash(dbFile());
        const QHash<QString, qint64> source = sqliteCounts();
        const Run r = move(name);
        QVERIFY2(r.status == 0, qPrintable(r.out));
        QCOMPARE(fileHash(dbFile()), before);

        // Every table of the file, row for row.
        const QHash<QString, qint64> moved = counts(openTarget(name));
        // A nonempty table guards against comparing two empty sets of counts.
        QVERIFY(source.value("거래처집계") > 0);
        // Only the source's tables are checked; a table missing from the target counts as -1 and
        // fails with both counts in the message.
        for (auto it = source.cbegin(); it != source.cend(); ++it)
            QVERIFY2(moved.value(it.key(), -1) == it.value(),
                     qPrintable(QString("%1: %2 / %3").arg(it.key()).arg(it.value()).arg(moved.value(it.key(), -1))));

        // The INI names the server; the check of the next start runs there and is clean.
        QSettings s(ini(), QSettings::IniFormat);
        QCOMPARE(s.value("DATA/DBTYPE").toString(), QString("1"));
        QCOMPARE(s.value("DATA/SqlServerName").toString(), host() + ":" + port());
        QCOMPARE(s.value("DATA/SqlName").toString(), name);
        QCOMPARE(s.value("DATA/SqlID").toString(), user());
        // check runs the way a fresh start would, reading the rewritten INI.
        const Run check = admin(m_home, {"check"});
        QVERIFY2(check.status == 0, qPrintable(check.out));
        // The output must name PostgreSQL and the database and must carry the no-difference
        // message.
        QVERIFY2(check.out.contains("PostgreSQL") && check.out.contains(name) && check.out.contains("차이 없음"), qPrintable(check.out));

        // Numbered keys go on after the copied ones.
        QSqlQuery q(QSqlDatabase::database("target"));
        // Uses the target connection opened for the counts above; a positive ID from RETURNING
        // shows the insert got its key from the server.
        QVERIFY2(q.exec("INSERT INTO 환경설정 (OfficeName) VALUES ('새 매장') RETURNING ID"), qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QVERIFY(q.value(0).toLongLong() > 0);
    }

    void passwordReadFromStdinWithoutTheEnvironment()
    {
        // The test server may want no password; one is given anyway and kept as the INI keeps it.
        const QByteArray password = qEnvironmentVariable("TARVIX_PG_PASSWORD", "unused").toUtf8();
        const QString name = createDatabase();
        // The password goes in as one line of input, and admin() removes PGPASSWORD.
        const Run r = admin(m_home, {"move-to-pg", "--host", host(), "--port", port(), "--db", name, "--user", user()}, password + "\n");
        QVERIFY2(r.status == 0, qPrintable(r.out));
        // The output must not echo the password that was typed in.
        QVERIFY2(!r.out.contains(QString::fromUtf8(password)), qPrintable(r.out));
        QCOMPARE(QSettings(ini(), QSettings::IniFormat).value("DATA/SqlPass").toString(), QString::fromUtf8(password));
    }

    void nonEmptyTargetIsRefused()
    {
        const QString name = createDatabase();
        QSqlDatabase t = openTarget(name);
        QSqlQuery q(t);
        // A table of the shop's own schema holding one row makes the target nonempty.
        QVERIFY(q.exec("CREATE TABLE 거래처마스터 (거래처코드 TEXT)"));
        QVERIFY(q.exec("INSERT INTO 거래처마스터 VALUES ('K0001')"));
        const QByteArray iniBefore = fileHash(ini());
        const Run r = move(name);
        // Status 2 together with an unchanged INI hash shows that the refusal came before any
        // setting was written.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.out.contains("이미 자료가 있습니다"), qPrintable(r.out));
        QCOMPARE(fileHash(ini()), iniBefore);
        // The target's own rows are not touched and no table was added.
        QVERIFY(q.exec("SELECT COUNT(*) FROM 거래처마스터") && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        // Dialect::tables lists only the table made here, so the refused move created nothing.
        QCOMPARE(Dialect::tables(t), QStringList{"거래처마스터"});
    }

    void failureMidCopyLeavesIniAndTargetAsTheyWere()
    {
        // A value the server cannot take, in a table copied late.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "dirty");
            db.setDatabaseName(dbFile());
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The first row by rowid gets text in 사용구분; numRowsAffected being 1 also proves the
            // table has rows to copy.
            QVERIFY(q.exec("UPDATE 사은점수이력 SET 사용구분 = '일' WHERE rowid = (SELECT MIN(rowid) FROM 사은점수이력)"));
            QCOMPARE(q.numRowsAffected(), 1);
        }
        QSqlDatabase::removeDatabase("dirty");
        const QString name = createDatabase();
        const QByteArray iniBefore = fileHash(ini());
        const QByteArray fileBefore = fileHash(dbFile());
        Run r = move(name);
        QCOMPARE(r.status, 2);
        // A failed copy ends with the same status 2 as a refusal, plus the failure message.
        QVERIFY2(r.out.contains("이전 실패"), qPrintable(r.out));
        QCOMPARE(fileHash(ini()), iniBefore);
        QCOMPARE(fileHash(dbFile()), fileBefore);
        // Nothing of the copy stays, so the move can be tried again.
        QCOMPARE(Dialect::tables(openTarget(name)), QStringList());
        // check on the untouched INI still reports SQLite, so the next start stays on the file.
        const Run check = admin(m_home, {"check"});
        QVERIFY2(check.out.contains("SQLite"), qPrintable(check.out));

        // Mended, the same target takes the move.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "dirty");
            db.setDatabaseName(dbFile());
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Only the altered row matches '일', so only that row is put back to 0.
            QVERIFY(q.exec("UPDATE 사은점수이력 SET 사용구분 = 0 WHERE 사용구분 = '일'"));
        }
        QSqlDatabase::removeDatabase("dirty");
        ConnectionUtility::close("target");
        // The same database, left without tables by the failed move, accepts a second try.
        r = move(name);
        QVERIFY2(r.status == 0, qPrintable(r.out));
    }

    // The settings screen's move, in this process: the installed check runs on
    // the copy, and differences there undo the move.
    void screenMoveRunsTheInstalledCheck_data()
    {
        QTest::addColumn<QString>("differences");
        QTest::newRow("clean") << QString();
        QTest::newRow("differences") << QString("재고 차이: P0001");
    }
    void screenMoveRunsTheInstalledCheck()
    {
        QFETCH(QString, differences);
        // Sets the same folders that admin() gives a child process, but for this process, because
        // the screen's move runs in-process.
        qputenv("TARVIX_HOME", (m_home + "/home").toUtf8());
        qputenv("TARVIX_INI_DIR", (m_home + "/ini").toUtf8());
        RecordingSink rec;
        // Messages from the move are recorded for the checks below; the sink is cleared at the
        // end, before rec goes out of scope.
        setSink(&rec);
        QString err;
        QVERIFY2(Startup::openDatabaseFile(dbFile(), false, &err), qPrintable(err));
        LoadIniSettings();
        // IniPath must follow TARVIX_INI_DIR, or the move would rewrite a different INI.
        QCOMPARE(app().IniPath, ini());
        // Partner count on the SQLite file, which the hook compares against the server copy.
        const qint64 partners = Db::scalar("SELECT COUNT(*) FROM 거래처마스터").toLongLong();
        bool sawCopy = false;
        // The hook replaces the installed check. sawCopy is set only if, when the hook runs, Db
        // points at PostgreSQL and shows the same partner count. The returned text is the list of
        // differences, where empty means clean.
        MoveToPg::setIntegrityCheck([&] {
            sawCopy = Db::isPg() && Db::scalar("SELECT COUNT(*) FROM 거래처마스터").toLongLong() == partners;
            return differences;
        });
        const QByteArray iniBefore = fileHash(ini());
        const QString name = createDatabase();
        MoveToPg move;
        const bool moved = move.start({host(), port().toInt(), name, user(), qEnvironmentVariable("TARVIX_PG_PASSWORD")});
        // Reset right away, because the lambda captures locals by reference and a hook kept past
        // this test would refer to them after they are gone.
        MoveToPg::setIntegrityCheck({});
        QVERIFY(sawCopy);
        // Whether or not the move succeeds, this process's main connection is back on the SQLite
        // file afterwards.
        QVERIFY(!Db::isPg());
        QCOMPARE(Db::main().databaseName(), dbFile());
        // The move counts as done only when the hook reported no differences.
        QCOMPARE(moved, differences.isEmpty());
        if (moved) {
            QVERIFY(rec.contains("프로그램을 다시 시작하면"));
            QCOMPARE(QSettings(ini(), QSettings::IniFormat).value("DATA/DBTYPE").toString(), QString("1"));
        } else {
            QVERIFY(rec.contains(differences));
            QCOMPARE(fileHash(ini()), iniBefore);
            QCOMPARE(Dialect::tables(openTarget(name)), QStringList());
        }
        // Closes the main connection opened by openDatabaseFile, so the next row starts with none.
        ConnectionUtility::close(ConnName::Main);
        setSink(nullptr);
    }

    void badArgumentsChangeNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        // The rows lack --db, give a port that is not a number, combine --sqlite with move-to-pg,
        // and give a server option to check.
        QTest::newRow("no db") << QStringList{"move-to-pg", "--host", "127.0.0.1", "--user", "postgres"};
        QTest::newRow("bad port") << QStringList{"move-to-pg", "--host", "127.0.0.1", "--port", "x", "--db", "d", "--user", "postgres"};
        QTest::newRow("direct file") << QStringList{"--sqlite", "x.db", "move-to-pg", "--host", "h", "--db", "d", "--user", "u"};
        QTest::newRow("server for another command") << QStringList{"check", "--host", "h"};
    }
    void badArgumentsChangeNothing()
    {
        QFETCH(QStringList, args);
        const QByteArray iniBefore = fileHash(ini());
        const Run r = admin(m_home, args);
        // Every bad call ends with status 2, a message mentioning 도움말, and an unchanged INI.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.out.contains("도움말"), qPrintable(r.out));
        QCOMPARE(fileHash(ini()), iniBefore);
    }
};

QTEST_GUILESS_MAIN(TestMoveToPg)
#include "tst_movetopg.moc"
