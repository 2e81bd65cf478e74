/*
 * Tests backup, verification and restore of the store database on either backend, through
 * DbBackup, the tarvix-admin tool and the frmBackup screen. Each test starts from a cleared
 * database with a fixed clock and empty backup and safety folders. Tests write MARK rows into
 * PATCH_HIST before and after a backup and read them back from the live database or from a file to
 * see which state a restore brought back. Some tests start copies of this test binary, which main
 * turns into idle processes when TST_BACKUP_IDLE is set, so that the database appears to be in
 * use.
 */
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Backup.h"
#include "core/Clock.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/Paths.h"
#include "core/ui/BackupScreen.h"
#include "core/ui/ScreenRegistry.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>

// Backup, verification and restore of the store database, and frmBackup.
class TestBackup : public QObject
{
    Q_OBJECT
    QString dir() const { return DbBackup::folder(); }
    // The backup files in the folder as DbBackup lists them; the comparisons below expect the
    // newest first.
    QStringList files() const { return DbBackup::listBackups(dir()); }
    static void mark(const QString &remark)
    {
        // MARK rows share one 날짜 and take the next 번호, so ordering by 번호 gives write order; with
        // no rows yet, the first mark gets 1.
        Db::run("INSERT INTO PATCH_HIST (날짜, 번호, KV_Ver, KV_ETC) VALUES ('20000101', ?, 'MARK', ?)",
                {Db::scalar("SELECT COALESCE(MAX(번호), 0) + 1 FROM PATCH_HIST WHERE 날짜 = '20000101'").toInt(), remark});
    }
    static QStringList marks()
    {
        QStringList r;
        // Only MARK rows, in write order, so the list shows exactly which marks survived a
        // restore.
        for (const QVariantList &row : Db::select("SELECT KV_ETC FROM PATCH_HIST WHERE KV_Ver = 'MARK' ORDER BY 번호"))
            r << row[0].toString();
        return r;
    }
    static int history(const QString &ver, const QString &remark)
    {
        // Counts history rows of one kind and remark; for example, two backups give history("DB
        // BACKUP", "자료백업") == 2.
        return Db::scalar("SELECT COUNT(*) FROM PATCH_HIST WHERE KV_Ver = ? AND KV_ETC = ?", {ver, remark}).toInt();
    }
    // The MARK remarks a backup file holds.
    QStringList marksIn(const QString &file)
    {
        QStringList r;
        // A dump is read by pg_restore as plain data on standard output. Each line that holds MARK
        // between tabs gives its fourth tab-separated field, value(3).
        if (TestDb::usePg()) {
            QProcess p;
            // -t patch_hist uses the lower-case table name, and -f - sends the script to standard
            // output.
            p.start(PgTools::find("pg_restore"), {"--data-only", "-t", "patch_hist", "-f", "-", file});
            p.waitForFinished(60000);
            const QString out = QString::fromUtf8(p.readAllStandardOutput());
            for (const QString &line : out.split('\n'))
                if (line.contains("\tMARK\t"))
                    r << line.split('\t').value(3);
            return r;
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "peek");
            db.setDatabaseName(file);
            // Opened read-only, so reading the marks cannot change the backup file.
            db.setConnectOptions("QSQLITE_OPEN_READONLY");
            db.open();
            QSqlQuery q("SELECT KV_ETC FROM PATCH_HIST WHERE KV_Ver = 'MARK' ORDER BY 번호", db);
            while (q.next())
                r << q.value(0).toString();
        }
        QSqlDatabase::removeDatabase("peek");
        return r;
    }
    struct Run
    {
        // -1 means the tool did not finish within the wait.
        int status = -1;
        QString out;
    };
    // tarvix-admin on the test's database, named first as for every command.
    static Run admin(const QStringList &args)
    {
        QProcess p;
        QStringList all;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (TestDb::usePg()) {
            const QSqlDatabase db = Db::main();
            // The target is read from the open connection instead of the environment, so the tool
            // reaches the same server and database as the test.
            all << "--pg" << db.hostName() + ":" + QString::number(db.port()) + "/" + db.databaseName() + "/" + db.userName();
            // PGOPTIONS makes the tool's session search the test's schema, where its tables are.
            env.insert("PGOPTIONS", "-c search_path=" + Db::scalar("SELECT current_schema()").toString());
            env.insert("PGPASSWORD", db.password());
        } else {
            all << "--sqlite" << Db::main().databaseName();
        }
        // The tool gets the program folder through TARVIX_HOME.
        env.insert("TARVIX_HOME", TestDb::programFolder());
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(TVX_ADMIN), all + args);
        Run r;
        // Waits up to five minutes; on timeout the status stays -1 and no output is read.
        if (!p.waitForFinished(300000))
            return r;
        r.status = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    // After another process swapped the file, this one opens the new file.
    static void reopen()
    {
        // On a server a reconnect is enough. On SQLite the file is reopened by its path so the
        // connection reads the swapped-in file.
        if (TestDb::usePg()) {
            Db::reconnect();
            return;
        }
        const QString path = Db::main().databaseName();
        QString err;
        QVERIFY2(ConnectionUtility::openFile(ConnName::Main, path, QString(), &err), qPrintable(err));
    }

    void clearFolder(const QString &d)
    {
        // Removing and re-creating the folder gives each test an empty one.
        QDir(d).removeRecursively();
        QDir().mkpath(d);
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase()
    {
        // The fixed clock is cleared before the database closes.
        Clock::setFixed({});
        TestDb::close();
    }
    void init()
    {
        TestDb::clearAll();
        // clearAll keeps the patch history, which these tests write into.
        Db::run("DELETE FROM PATCH_HIST WHERE KV_Ver IN ('MARK', 'PAIR', 'DB BACKUP', 'DB RESTORE')");
        // The fixed clock makes backup names predictable: 10:20:30 gives a name ending in
        // 102030.db on SQLite.
        Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(10, 20, 30)));
        clearFolder(dir());
        // The safety folder is emptied too, because several tests count the files in it.
        clearFolder(DbBackup::safetyFolder());
    }

    // SQLite backups are named to the second, a server dump to the day:
    // a second dump the same day replaces the first.
    void namesAndHistory()
    {
        // start asks first (the sink answers yes), warns that Tarvix programs must be closed, and
        // ends with the success title and text.
        RecordingSink &s = TestDb::sink();
        QVERIFY(DbBackup().start(DbBackup::Mode::Backup));
        QVERIFY(s.contains("백업 및 복원 작업을 실행할때는 모든 Tarvix 프로그램을 종료해주어야 합니다."));
        QCOMPARE(s.messages.last().title, QString("데이타백업완료"));
        QCOMPARE(s.messages.last().text, QString("데이타백업을 성공적으로 완료하였습니다."));
        // One second later: SQLite writes a second file, while a dump of the same day overwrites
        // the first.
        Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(10, 20, 31)));
        QVERIFY(!DbBackup().backup().isEmpty());
        if (TestDb::usePg())
            QCOMPARE(files(), QStringList{"B260314.dump"});
        else
            QCOMPARE(files(), (QStringList{"B260314102031.db", "B260314102030.db"}));
        // Each backup writes its own DB BACKUP row, even when the dump file was replaced, so the
        // count is 2 on both backends.
        QCOMPARE(history("DB BACKUP", "자료백업"), 2);
        // No .tmp file is left beside the newest backup.
        QVERIFY(!QFile::exists(Paths::join(dir(), files().first() + ".tmp")));
    }

    void takenAt()
    {
        // takenAt reads the time from the name: 12 digits after B give date and time, 6 give the
        // date only, and any other name gives an empty string.
        QCOMPARE(DbBackup::takenAt("B260314102031.db"), QString("2026-03-14 10:20:31"));
        QCOMPARE(DbBackup::takenAt("B260314.dump"), QString("2026-03-14"));
        QCOMPARE(DbBackup::takenAt("메모.txt"), QString());
    }

    void noAnswerDoesNothing()
    {
        // One scripted no to the first question stops start before any file or history row is
        // written.
        TestDb::sink().answers = {false};
        QVERIFY(!DbBackup().start(DbBackup::Mode::Backup));
        QVERIFY(files().isEmpty());
        QCOMPARE(history("DB BACKUP", "자료백업"), 0);
    }

    void missingFolder()
    {
        // A folder that does not exist. Both start and backup report it with the same two
        // messages, and neither creates the folder.
        app().BackupDbPath = Paths::inProgram("no-such-folder/");
        RecordingSink &s = TestDb::sink();
        QVERIFY(!DbBackup().start(DbBackup::Mode::Backup));
        QCOMPARE(s.messages.size(), 2);
        QCOMPARE(s.messages[0].text, QString("백업폴더가 존재하지 않아, 백업을 진행할 수 없습니다"));
        QCOMPARE(s.messages[1].text, QString("환경설정에서 백업폴더를 다시 지정해주시기 바랍니다"));
        s.clear();
        // backup called without start still checks the folder and reports it.
        QVERIFY(DbBackup().backup().isEmpty());
        QCOMPARE(s.messages.size(), 2);
        QVERIFY(!QDir(app().BackupDbPath).exists());
    }

    // A restore brings the backup back and keeps the replaced data as the
    // day's safety copy; a second restore that day replaces the copy.
    void restoreKeepsSafetyCopy()
    {
        // A goes into the backup; B exists only in the live data.
        mark("A");
        const QString b = DbBackup().backup();
        QVERIFY(!b.isEmpty());
        mark("B");
        RecordingSink &s = TestDb::sink();
        QVERIFY(DbBackup().start(DbBackup::Mode::Restore, QFileInfo(b).fileName()));
        QCOMPARE(s.messages.last().title, QString("데이타복원완료"));
        QCOMPARE(s.messages.last().text, QString("데이타복원을 성공적으로 완료하였습니다."));
        // After the restore only A remains, and the safety copy holds the replaced data, A and B.
        QCOMPARE(marks(), QStringList{"A"});
        QCOMPARE(history("DB RESTORE", "자료복원"), 1);
        // Safety copies are named R plus the day, so a second restore on the same day overwrites
        // the first copy.
        const QString safety = Paths::join(DbBackup::safetyFolder(), TestDb::usePg() ? "R260314.dump" : "R260314.db");
        QCOMPARE(marksIn(safety), (QStringList{"A", "B"}));
        QCOMPARE(QDir(DbBackup::safetyFolder()).entryList(QDir::Files).size(), 1);

        mark("C");
        // A later time on the same day: the safety copy now holds A and C and is still the only
        // file.
        Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(18, 0, 0)));
        QVERIFY(DbBackup().restore(b));
        QCOMPARE(marks(), QStringList{"A"});
        QCOMPARE(marksIn(safety), (QStringList{"A", "C"}));
        QCOMPARE(QDir(DbBackup::safetyFolder()).entryList(QDir::Files).size(), 1);
        // The connection works on after the swap.
        mark("D");
        QCOMPARE(marks(), (QStringList{"A", "D"}));
        // On SQLite, the work file beside the database that ends in .restore is gone after the
        // swap.
        if (!TestDb::usePg())
            QVERIFY(!QFile::exists(Db::main().databaseName() + ".restore"));
    }

    void damagedBackupRefused_data()
    {
        // Five kinds of damage to a valid backup: half cut, tail cut, middle overwritten, emptied,
        // and replaced by text.
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated") << "truncate";
        QTest::newRow("tail cut") << "tail";
        QTest::newRow("overwritten") << "overwrite";
        QTest::newRow("empty") << "empty";
        QTest::newRow("not a backup") << "text";
    }
    void damagedBackupRefused()
    {
        QFETCH(QString, damage);
        // 300 rows of over 200 characters each give the backup enough size that each damage below
        // leaves a file that no longer verifies.
        for (int i = 0; i < 300; ++i)
            mark(QString("row %1 ").arg(i) + QString(200, 'x'));
        const QString b = DbBackup().backup();
        QVERIFY(!b.isEmpty());
        // The undamaged file verifies first, so a later failure comes from the damage.
        QVERIFY(DbBackup().verify(b));
        QFile f(b);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        if (damage == "truncate") {
            f.resize(size / 2);
        } else if (damage == "tail") {
            f.resize(size - 100);
        } else if (damage == "overwrite") {
            f.seek(size / 3);
            // Overwrites the middle third of the file with one repeated byte.
            f.write(QByteArray(int(size / 3), '\x5a'));
        } else if (damage == "empty") {
            f.resize(0);
        } else {
            f.resize(0);
            f.write("장부 메모\n");
        }
        f.close();
        // LIVE is written after the backup, so a restore that went through would have removed it.
        mark("LIVE");
        const QStringList before = marks();
        DbBackup v;
        QVERIFY(!v.verify(b));
        QVERIFY(!v.lastError().isEmpty());
        RecordingSink &s = TestDb::sink();
        s.clear();
        DbBackup r;
        // A refused restore changes no data, writes no restore history, leaves no safety copy and
        // logs modDataInit:mainDataRestore in the error log.
        QVERIFY(!r.restore(b));
        QVERIFY2(s.contains("백업파일 확인에 실패하여 복원하지 않았습니다."), qPrintable(r.lastError()));
        QCOMPARE(marks(), before);
        QCOMPARE(history("DB RESTORE", "자료복원"), 0);
        QVERIFY(QDir(DbBackup::safetyFolder()).entryList(QDir::Files).isEmpty());
        QFile log(errorLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains("modDataInit:mainDataRestore"));
    }

    // A copy whose row counts differ from the source's is no backup.
    void countsMustMatch()
    {
        // Only the SQLite path compares row counts here; a dump is checked by pg_restore instead.
        if (TestDb::usePg())
            QSKIP("a dump is checked by pg_restore");
        mark("A");
        const QString file = DbBackup().backup();
        QVERIFY(!file.isEmpty());
        QHash<QString, qint64> expected;
        QSqlDatabase db = Db::main();
        // Expected counts come from the live database, skipping SQLite's own sqlite_ tables.
        for (const QString &t : db.tables())
            if (!t.startsWith("sqlite_"))
                expected[t] = Db::scalar("SELECT COUNT(*) FROM \"" + t + "\"").toLongLong();
        expected["PATCH_HIST"] -= 1; // the backup's own history row came after the copy
        DbBackup b;
        QVERIFY2(b.verify(file, expected), qPrintable(b.lastError()));
        // One extra expected row makes the counts differ, and the error names the table.
        expected["PATCH_HIST"] += 1;
        QVERIFY(!b.verify(file, expected));
        QVERIFY2(b.lastError().contains("PATCH_HIST 테이블의 자료 건수가 다릅니다"), qPrintable(b.lastError()));
    }

    // A dump of another schema would restore beside this database, not over it.
    void dumpOfAnotherSchemaRefused()
    {
        if (!TestDb::usePg())
            QSKIP("a server dump");
        // A schema named with the process id is dumped alone with pg_dump -n and dropped again, so
        // the file holds only another schema's patch_hist.
        const QString other = QString("bk_other_%1").arg(QCoreApplication::applicationPid());
        Db::run("CREATE SCHEMA " + other);
        Db::run("CREATE TABLE " + other + ".patch_hist (x INTEGER)");
        Db::run("INSERT INTO " + other + ".patch_hist VALUES (1)");
        const QSqlDatabase db = Db::main();
        const QString file = Paths::join(dir(), "B260101.dump");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGPASSWORD", db.password());
        p.setProcessEnvironment(env);
        p.start(PgTools::find("pg_dump"), {"-Fc", "-f", file, "-n", other, "-h", db.hostName(), "-p", QString::number(db.port()),
                                           "-U", db.userName(), "-w", "-d", db.databaseName()});
        QVERIFY(p.waitForFinished(60000));
        // The schema is dropped before the exit code is checked, so a failed dump still removes
        // it.
        Db::run("DROP SCHEMA " + other + " CASCADE");
        QCOMPARE(p.exitCode(), 0);
        mark("LIVE");
        DbBackup b;
        // verify refuses the file with a message about this database, and restore leaves LIVE in
        // place.
        QVERIFY(!b.verify(file));
        QVERIFY2(b.lastError().contains("이 데이타베이스"), qPrintable(b.lastError()));
        QVERIFY(!DbBackup().restore(file));
        QCOMPARE(marks(), QStringList{"LIVE"});
    }

    // Another connection holding the write lock stops a restore before anything is touched.
    void restoreRefusedWhileWriteLockHeld()
    {
        if (TestDb::usePg())
            QSKIP("a SQLite file lock");
        mark("A");
        const QString b = DbBackup().backup();
        mark("B");
        QString err;
        // A second connection to the same file, used to hold the lock.
        QVERIFY2(TestDb::openExtra("other", &err), qPrintable(err));
        QSqlQuery q(QSqlDatabase::database("other"));
        // BEGIN IMMEDIATE takes SQLite's write lock at once, so the restore finds the lock held.
        QVERIFY(q.exec("BEGIN IMMEDIATE"));
        RecordingSink &s = TestDb::sink();
        s.clear();
        QVERIFY(!DbBackup().restore(b));
        // The restore stops with busyMessage before touching anything: the marks stay A and B, and
        // no safety copy is made.
        QCOMPARE(s.messages.last().text, DbBackup::busyMessage());
        // The lock is released and the connection removed, so later tests use only the main
        // connection.
        q.exec("ROLLBACK");
        q.finish();
        QSqlDatabase::database("other").close();
        QSqlDatabase::removeDatabase("other");
        QCOMPARE(marks(), (QStringList{"A", "B"}));
        QVERIFY(QDir(DbBackup::safetyFolder()).entryList(QDir::Files).isEmpty());
    }

    // Another copy of the program on the same program folder stops a restore.
    void restoreRefusedWhileAnotherCopyRuns()
    {
        const QString b = DbBackup().backup();
        QProcess copy;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The copy runs this test binary on the same program folder; with TST_BACKUP_IDLE, main
        // only sleeps.
        env.insert("TARVIX_HOME", Paths::programFolder());
        env.insert("TST_BACKUP_IDLE", "1");
        copy.setProcessEnvironment(env);
        copy.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(copy.waitForStarted());
        // 300 ms gives the copy time to start before the busy check.
        QTest::qWait(300);
        mark("LIVE");
        RecordingSink &s = TestDb::sink();
        s.clear();
        QVERIFY(!DbBackup().restore(b));
        QCOMPARE(s.messages.last().text, DbBackup::busyMessage());
        QCOMPARE(marks(), QStringList{"LIVE"});
        // Once the copy is gone, the same restore succeeds; the backup was taken before any mark,
        // so the list is empty.
        copy.kill();
        copy.waitForFinished();
        QVERIFY(DbBackup().restore(b));
        QVERIFY(marks().isEmpty());
    }

    // A copy on another program folder whose INI names this database file
    // stops a restore too; one on another database does not.
    void restoreRefusedWhileCopyOnAnotherFolderUsesTheFile()
    {
        if (TestDb::usePg())
            QSKIP("a SQLite file shared by two program folders");
        const QString b = DbBackup().backup();
        QTemporaryDir other;
        const QString ini = other.path() + "/ini";
        QDir().mkpath(ini);
        // Writes the copy's INI with DBTYPE=0 and the given database file, then starts an idle
        // copy on the other program and INI folders.
        auto startCopy = [&](QProcess &copy, const QString &database) {
            QFile f(ini + "/VORNSHOP_S_SYS.INI");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(("[DATA]\nDBTYPE=0\nMAIN_DATABASE=" + database + "\n").toUtf8());
            f.close();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("TARVIX_HOME", other.path() + "/home");
            env.insert("TARVIX_INI_DIR", ini);
            env.insert("TST_BACKUP_IDLE", "1");
            copy.setProcessEnvironment(env);
            copy.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(copy.waitForStarted());
            QTest::qWait(300);
        };
        mark("LIVE");
        {
            QProcess copy;
            // A copy on its own database file does not make the database busy.
            startCopy(copy, other.path() + "/home/Data/KvMain.db");
            QVERIFY(DbBackup::busyReason().isEmpty());
            copy.kill();
            copy.waitForFinished();
        }
        QProcess copy;
        // A copy whose INI names this test's database file makes the restore refuse.
        startCopy(copy, Db::main().databaseName());
        RecordingSink &s = TestDb::sink();
        s.clear();
        QVERIFY(!DbBackup().restore(b));
        QCOMPARE(s.messages.last().text, DbBackup::busyMessage());
        QCOMPARE(marks(), QStringList{"LIVE"});
        copy.kill();
        copy.waitForFinished();
    }

    // Saves go on in another connection while the backup runs: the copy
    // verifies and holds whole transactions only.
    void backupWhileAnotherConnectionWrites()
    {
        std::atomic<bool> stop{false};
        std::atomic<int> committed{0};
        QString threadError;
        // The writer opens its own connection inside its thread and commits rows a and b in pairs;
        // committed counts the pairs.
        QThread *writer = QThread::create([&] {
            QString err;
            if (!TestDb::openExtra("writer", &err)) {
                threadError = err;
                return;
            }
            {
                QSqlDatabase w = QSqlDatabase::database("writer");
                QSqlQuery q(w);
                for (int n = 1; !stop && n < 100000; ++n) {
                    w.transaction();
                    // 번호 2n and 2n+1 under a 날짜 of their own keep each pair unique and apart from
                    // the MARK rows.
                    bool ok = q.exec(QString("INSERT INTO PATCH_HIST (날짜, 번호, KV_Ver, KV_ETC) VALUES ('19990101', %1, 'PAIR', 'a')").arg(2 * n));
                    ok = ok && q.exec(QString("INSERT INTO PATCH_HIST (날짜, 번호, KV_Ver, KV_ETC) VALUES ('19990101', %1, 'PAIR', 'b')").arg(2 * n + 1));
                    if (ok && w.commit()) {
                        ++committed;
                    } else {
                        w.rollback();
                        threadError = q.lastError().text();
                        break;
                    }
                }
                w.close();
            }
            QSqlDatabase::removeDatabase("writer");
        });
        writer->start();
        // Waits for at least 20 committed pairs, or for the writer to end, before taking the
        // backup.
        while (committed < 20 && writer->isRunning())
            QThread::msleep(5);
        DbBackup b;
        const QString file = b.backup();
        const int atBackup = committed;
        // The writer went on after the copy.
        QTRY_VERIFY_WITH_TIMEOUT(committed > atBackup + 5 || !writer->isRunning(), 10000);
        stop = true;
        writer->wait();
        delete writer;
        QVERIFY2(threadError.isEmpty(), qPrintable(threadError));
        QVERIFY2(!file.isEmpty(), qPrintable(b.lastError()));
        QVERIFY(committed > atBackup);
        // Restoring the backup shows what the copy held.
        QVERIFY(DbBackup().restore(file));
        // At least 20 pairs, an even row count, a rows equal to half of them and no more pairs
        // than were committed when backup returned. For example, 46 rows means 23 pairs, and 23
        // must not exceed atBackup. Together these show there is no half transaction in the copy.
        const int rows = Db::scalar("SELECT COUNT(*) FROM PATCH_HIST WHERE KV_Ver = 'PAIR'").toInt();
        QVERIFY(rows >= 40);
        QCOMPARE(rows % 2, 0);
        QVERIFY(rows / 2 <= atBackup);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM PATCH_HIST WHERE KV_Ver = 'PAIR' AND KV_ETC = 'a'").toInt(), rows / 2);
    }

    void adminCommands()
    {
        mark("A");
        // The backup command prints the verification and database lines and leaves one file.
        Run r = admin({"backup"});
        QVERIFY2(r.status == 0, qPrintable(r.out));
        QVERIFY2(r.out.contains("백업 확인 완료: "), qPrintable(r.out));
        QVERIFY(r.out.contains("데이타베이스: "));
        QCOMPARE(files().size(), 1);
        const QString first = Paths::join(dir(), files().first());
        // Waits over a second so the next SQLite backup gets a new name.
        QTest::qWait(1100);
        // --keep 1 prunes down to one file. On SQLite the newer file replaces the first; on
        // PostgreSQL the same-day dump overwrites it, so only there does the name stay equal.
        r = admin({"backup", "--keep", "1"});
        QVERIFY2(r.status == 0, qPrintable(r.out));
        // A new second gives a new file, the older one pruned; a dump of the same day replaced.
        QCOMPARE(files().size(), 1);
        const QString file = Paths::join(dir(), files().first());
        QCOMPARE(file == first, TestDb::usePg());
        r = admin({"verify", file});
        QVERIFY2(r.status == 0 && r.out.contains("백업파일 이상 없음"), qPrintable(r.out));

        // A half-cut copy of the good backup under a name of its own.
        const QString damaged = Paths::join(dir(), TestDb::usePg() ? "B990101.dump" : "B990101000000.db");
        QVERIFY(QFile::copy(file, damaged));
        QFile f(damaged);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.resize(f.size() / 2);
        f.close();
        r = admin({"verify", damaged});
        // The tool exits with status 2 both for a failed verification and for a refused restore.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.out.contains("백업파일 확인 실패"), qPrintable(r.out));
        mark("B");
        r = admin({"restore", damaged});
        QCOMPARE(r.status, 2);
        QVERIFY2(r.out.contains("백업파일 확인에 실패하여 복원하지 않았습니다."), qPrintable(r.out));
        // The tool ran in another process, so the test reopens before reading; A and B show the
        // data was left as it was.
        reopen();
        QCOMPARE(marks(), (QStringList{"A", "B"}));

        // A good restore brings back only A and writes one restore history row.
        r = admin({"restore", file});
        QVERIFY2(r.status == 0 && r.out.contains("데이타복원을 성공적으로 완료하였습니다."), qPrintable(r.out));
        reopen();
        QCOMPARE(marks(), QStringList{"A"});
        QCOMPARE(history("DB RESTORE", "자료복원"), 1);
    }

    void keepNewest()
    {
        for (int i = 0; i < 4; ++i) {
            // Four backups on four days, each at a different second, so the names differ on both
            // backends.
            Clock::setFixed(QDateTime(QDate(2026, 3, 10 + i), QTime(9, 0, i)));
            QVERIFY(!DbBackup().backup().isEmpty());
        }
        QFile other(Paths::join(dir(), "메모.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        // prune keeps the two newest backups, removes the two older ones and leaves files that are
        // not backups, such as 메모.txt.
        const QStringList removed = DbBackup().prune(2);
        QCOMPARE(removed.size(), 2);
        if (TestDb::usePg())
            QCOMPARE(files(), (QStringList{"B260313.dump", "B260312.dump"}));
        else
            QCOMPARE(files(), (QStringList{"B260313090003.db", "B260312090002.db"}));
        QVERIFY(other.exists());
    }

    void menuOpensTheScreen()
    {
        // The registry creates the screen from its form name.
        QWidget *w = ScreenRegistry::create("frmBackup");
        QVERIFY(qobject_cast<BackupScreen *>(w));
        QCOMPARE(w->objectName(), QString("frmBackup"));
        delete w;
    }

    // With TVX_SHOT_DIR set, writes both tabs at 1024x768 and 1366x768.
    void screenshots()
    {
        const QString shots = qEnvironmentVariable("TVX_SHOT_DIR");
        if (shots.isEmpty())
            QSKIP("TVX_SHOT_DIR not set");
        // Three backups give the restore tab's list something to show.
        for (int i = 0; i < 3; ++i) {
            Clock::setFixed(QDateTime(QDate(2026, 3, 12 + i), QTime(21, 5, i)));
            QVERIFY(!DbBackup().backup().isEmpty());
        }
        for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
            QWidget *w = ScreenRegistry::create("frmBackup");
            // The window is 60 pixels shorter than the display size it stands for.
            w->resize(size.width(), size.height() - 60);
            w->show();
            QTest::qWait(150);
            w->grab().save(shots + QString("/frmBackup_%1.png").arg(size.width()));
            // Index 1 is the restore tab.
            w->findChild<QTabWidget *>("tabBackup")->setCurrentIndex(1);
            QTest::qWait(100);
            w->grab().save(shots + QString("/frmBackup_restore_%1.png").arg(size.width()));
            delete w;
        }
    }

    // The screen: the restore tab lists the folder, start runs the chosen tab.
    void screen()
    {
        mark("A");
        BackupScreen form;
        form.show();
        auto *tabs = form.findChild<QTabWidget *>("tabBackup");
        auto *start = form.findChild<QPushButton *>("cmdStart");
        auto *list = form.findChild<QListWidget *>("lstFiles");
        QVERIFY(tabs && start && list);
        // The list is empty at first; a click on cmdStart on the backup tab makes one backup and
        // the list shows it.
        QCOMPARE(list->count(), 0);
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(TestDb::sink().messages.last().text, QString("데이타백업을 성공적으로 완료하였습니다."));
        QCOMPARE(list->count(), 1);
        QVERIFY(start->isEnabled());
        mark("B");
        // On the restore tab with the file chosen and the window made active, F5 on the list
        // starts the restore.
        tabs->setCurrentIndex(1);
        list->setCurrentRow(0);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F5);
        QCOMPARE(TestDb::sink().messages.last().text, QString("데이타복원을 성공적으로 완료하였습니다."));
        // Only A is left, because B came after the backup.
        QCOMPARE(marks(), QStringList{"A"});
    }
};

int main(int argc, char **argv)
{
    // The idle copy of restoreRefusedWhileAnotherCopyRuns.
    if (qEnvironmentVariableIsSet("TST_BACKUP_IDLE")) {
        // The idle copy stays alive for 30 seconds as a running program while a test checks, then
        // exits without running any test.
        QThread::sleep(30);
        return 0;
    }
    // A QApplication is needed because the tests create and show widgets.
    QApplication app(argc, argv);
    TestBackup t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_backup.moc"
