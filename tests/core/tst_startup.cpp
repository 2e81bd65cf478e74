/*
 * Drives the start-up sequence, Startup::prepare and then Startup::finish, against new program and
 * INI folders, and checks the folders, INI, default rows and messages it leaves. Each case calls
 * freshHome, which moves Paths to new numbered folders under one temporary root and resets app(),
 * the main connection and the sink. On PostgreSQL, resetPgDb first drops and recreates a database
 * named after the process id, and freshHome writes an INI that points at it. StartSink flags any
 * message or question that arrives while a progress window is open, so cases can check that errors
 * come only after progressDone. Failure cases set up an INI with no usable database and expect
 * prepare to return false, with an ERROR message and no main connection left.
 */
#include "TestDb.h"
#include "core/AppState.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/PasswordHash.h"
#include "core/Paths.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/SystemUtility.h"
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

namespace {
// Records messages and notes any that would sit under an open progress window.
class StartSink : public RecordingSink
{
public:
    // Any progress report marks the window open until progressDone clears it. The text still goes
    // to the base recorder, so cases can search progressTexts.
    void progress(const QString &text, int current, int total) override
    {
        open = true;
        RecordingSink::progress(text, current, total);
    }
    void progressDone() override { open = false; }
    void inform(const QString &title, const QString &text, MsgIcon icon) override
    {
        // The flag is sticky: once a message arrives with the window open it stays true until
        // freshHome resets it, so a later progressDone cannot hide it.
        underProgress = underProgress || open;
        RecordingSink::inform(title, text, icon);
    }
    bool ask(const QString &title, const QString &text) override
    {
        // onAsk runs before the base sink hands back its queued answer, so a case can change the
        // database between the question and the retry that follows it.
        underProgress = underProgress || open;
        if (onAsk)
            onAsk();
        return RecordingSink::ask(title, text);
    }
    bool open = false;
    bool underProgress = false;
    std::function<void()> onAsk;
};

// Returns an empty array when the file cannot be opened, so a missing INI or log fails a contains
// check instead of stopping the test.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

// The start-up sequence against a fresh program folder, on the backend of
// TARVIX_TEST_DB (PostgreSQL gets a fresh database of its own).
class TestStartup : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;
    StartSink m_sink;
    // Per-run PostgreSQL database name, set from the process id in initTestCase so that parallel
    // runs use different databases.
    QString m_pgDb;
    // Only grows, so each freshHome gets homeN and iniN folders that no earlier case has touched.
    int m_case = 0;

    // An unset variable and an empty one both give the default, so an empty password variable
    // cannot be told apart from an absent one.
    static QString env(const char *n, const char *d)
    {
        const QString v = qEnvironmentVariable(n);
        return v.isEmpty() ? QString::fromLatin1(d) : v;
    }
    static QString pgServer() { return env("TARVIX_PG_HOST", "127.0.0.1") + ":" + env("TARVIX_PG_PORT", "5432"); }

    // Opens a separate connection named admin to the maintenance database, runs one statement and
    // closes it. It returns false both when the login fails and when the statement fails.
    bool adminExec(const QString &sql)
    {
        QString err;
        if (!ConnectionUtility::openServer("admin", pgServer(), env("TARVIX_PG_DB", "postgres"), env("TARVIX_PG_USER", "postgres"),
                                           env("TARVIX_PG_PASSWORD", ""), &err))
            return false;
        bool ok;
        {
            QSqlQuery q(QSqlDatabase::database("admin"));
            ok = q.exec(sql);
        }
        ConnectionUtility::close("admin");
        return ok;
    }

    // A new program and INI folder; returns the INI path.
    QString freshHome()
    {
        // The counter advances before the paths are set, so the first case uses home1 and ini1.
        ++m_case;
        Paths::setProgramFolder(m_root.filePath(QString("home%1/").arg(m_case)));
        Paths::setIniFolder(m_root.filePath(QString("ini%1").arg(m_case)));
        // Clears all global state left by the previous case: app state, the open main connection,
        // recorded messages, queued answers and the onAsk hook.
        app() = AppState();
        ConnectionUtility::close(ConnName::Main);
        m_sink.clear();
        m_sink.open = m_sink.underProgress = false;
        m_sink.onAsk = nullptr;
        m_sink.answers.clear();
        // On SQLite no INI is written here, so prepare finds no INI and treats the start as a
        // first start.
        const QString ini = Paths::join(Paths::iniFolder(), "VORNSHOP_S_SYS.INI");
        // The server database is named by the INI, not by the folder, so on PostgreSQL the INI
        // must exist before prepare runs.
        if (TestDb::usePg()) {
            QDir().mkpath(Paths::iniFolder());
            SystemUtility::writeIni("DATA", "MAIN_DATABASE", "server", ini);
            SystemUtility::writeIni("DATA", "DBTYPE", "1", ini);
            SystemUtility::writeIni("DATA", "SqlServerName", pgServer(), ini);
            SystemUtility::writeIni("DATA", "SqlName", m_pgDb, ini);
            SystemUtility::writeIni("DATA", "SqlID", env("TARVIX_PG_USER", "postgres"), ini);
            SystemUtility::writeIni("DATA", "SqlPass", env("TARVIX_PG_PASSWORD", ""), ini);
            SystemUtility::writeIni("DATA", "매장디비모드", "1", ini);
        }
        return ini;
    }
    void resetPgDb()
    {
        if (!TestDb::usePg())
            return;
        // The main connection is closed first because PostgreSQL will not drop a database that
        // still has an open session.
        ConnectionUtility::close(ConnName::Main);
        // The drop result is ignored because the first case finds no database yet; only the create
        // must succeed.
        adminExec("DROP DATABASE IF EXISTS " + m_pgDb);
        QVERIFY(adminExec("CREATE DATABASE " + m_pgDb));
    }

private slots:
    void initTestCase()
    {
        // Every message from the start-up code goes to m_sink for the whole run; cleanupTestCase
        // sets the sink back to null.
        setSink(&m_sink);
        m_pgDb = QString("tarvix_start_%1").arg(QCoreApplication::applicationPid());
        // Fails the run once, up front, when the server is unreachable, instead of failing every
        // case separately.
        if (TestDb::usePg())
            QVERIFY2(adminExec("SELECT 1"), "PostgreSQL test server not reachable");
    }
    void cleanupTestCase()
    {
        ConnectionUtility::close(ConnName::Main);
        if (TestDb::usePg())
            adminExec("DROP DATABASE IF EXISTS " + m_pgDb);
        setSink(nullptr);
    }

    // First start on empty folders: the case expects prepare to create the subfolders, the INI
    // and, on SQLite, Data/KvMain.db, and then to fill in the default rows.
    void freshStartCreatesEverything()
    {
        resetPgDb();
        const QString ini = freshHome();
        QVERIFY(Startup::prepare());
        Startup::finish();
        for (const char *sub : {"Data", "Report", "Img", "XLS", "Bin", "backup"})
            QVERIFY2(QDir(Paths::inProgram(sub)).exists(), sub);
        QVERIFY(QFile::exists(ini));
        if (!TestDb::usePg())
            QVERIFY(QFile::exists(Paths::inProgram("Data/KvMain.db")));
        // Default rows.
        const QString pw = Db::scalar("SELECT UPsw FROM 직원관리 WHERE 담당코드 = '0000000001'").toString();
        // The first staff member's default password is stored as a hash that verifies against "1".
        // The digit itself may appear only inside an argon2 encoded string.
        QVERIFY(PasswordHash::isHash(pw));
        QVERIFY(PasswordHash::verify(pw, "1"));
        QVERIFY(!pw.contains("1") || pw.startsWith("$argon2"));
        QCOMPARE(Db::scalar("SELECT 로그인권한 FROM 직원관리").toInt(), 2);
        QCOMPARE(Db::scalar("SELECT 거래처명 FROM 거래처마스터 WHERE 거래처코드 = 'X00000'").toString(), u"매입미등록거래처"_s);
        QCOMPARE(Db::scalar("SELECT 거래구분 FROM 거래처마스터 WHERE 거래처코드 = 'X00001'").toInt(), 1);
        // Applied schema updates are recorded as PATCH_HIST rows with KV_Ver set to UpDate.
        QVERIFY(Db::exists("SELECT 날짜 FROM PATCH_HIST WHERE KV_Ver = 'UpDate'"));
        // A new database has no stock to recalculate: the notice is recorded unseen.
        QVERIFY(!m_sink.contains("업데이트로 인하여"));
        QVERIFY(Db::exists("SELECT 날짜 FROM PATCH_HIST WHERE KV_ETC = '창고재계산'"));
        QCOMPARE(app().StoreCode, QString("0001"));
        QVERIFY(app().VoicePrefix.endsWith("/Voice/JUN"));
        // The program folder was set with a trailing slash, and joining paths onto it must still
        // not produce a doubled separator.
        QVERIFY(!app().TempDbPath.contains("//"));
    }

    // A second prepare on the same folders must reuse the existing database: still one staff row,
    // the user's edits kept, and no updates applied again.
    void secondStartReusesAndLosesNothing()
    {
        resetPgDb();
        freshHome();
        QVERIFY(Startup::prepare());
        Startup::finish();
        QVERIFY(Db::exec("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, DEL_CHK) VALUES ('U00001', '김영희', 3, 0)"));
        QVERIFY(Db::exec("UPDATE 직원관리 SET 담당자명 = '사장님'"));
        // Same folders again.
        app() = AppState();
        ConnectionUtility::close(ConnName::Main);
        m_sink.clear();
        QVERIFY(Startup::prepare());
        Startup::finish();
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 직원관리").toInt(), 1);
        QCOMPARE(Db::scalar("SELECT 담당자명 FROM 직원관리").toString(), u"사장님"_s);
        // Three rows: the two default partners X00000 and X00001, plus the inserted U00001.
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 거래처마스터").toInt(), 3);
        // One row per schema version; a start that reapplied the updates would raise this count
        // above latestVersion.
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM PATCH_HIST WHERE KV_Ver = 'UpDate'").toInt(), Schema::latestVersion());
        QVERIFY(!m_sink.contains("업데이트로 인하여"));
    }

    // The notice needs stock rows and no recalculation marker. The first finish shows it and
    // writes the marker, so a second finish on the same database stays silent.
    void recalcNoticeShownOncePerDatabase()
    {
        resetPgDb();
        freshHome();
        QVERIFY(Startup::prepare());
        // A single stock movement row is enough to make the database count as holding stock.
        QVERIFY(Db::exec("INSERT INTO 입출상품 (작업일자, 전표번호, 일련번호, 제품코드) VALUES ('20240101', '000001', 1, 'U000000001')"));
        // Removing the marker makes finish treat the notice as not yet shown.
        QVERIFY(Db::exec("DELETE FROM PATCH_HIST WHERE KV_ETC = '창고재계산'"));
        Startup::finish();
        QVERIFY(m_sink.contains("업데이트로 인하여 전체상품의 재계산을 한번 실행하셔야 합니다"));
        m_sink.clear();
        Startup::finish();
        QVERIFY(!m_sink.contains("업데이트로 인하여"));
    }

    void unreachableDatabase_data()
    {
        QTest::addColumn<int>("kind");
        // Kind 0: the INI points into a folder that does not exist. Kind 1: it points at a text
        // file. Kind 2: it names the server with a user that does not exist.
        QTest::newRow("folder missing") << 0;
        QTest::newRow("not a database") << 1;
        QTest::newRow("server refuses login") << 2;
    }
    void unreachableDatabase()
    {
        QFETCH(int, kind);
        const QString ini = freshHome();
        QDir().mkpath(Paths::iniFolder());
        QByteArray before;
        QString file = m_root.filePath("notadb.db");
        if (kind == 0) {
            SystemUtility::writeIni("DATA", "DBTYPE", "0", ini);
            SystemUtility::writeIni("DATA", "MAIN_DATABASE", m_root.filePath("no/such/folder/KvMain.db"), ini);
        } else if (kind == 1) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A few kilobytes of text whose exact bytes are compared afterwards, to show that
            // prepare wrote nothing into the file.
            before = QByteArray("This is a price list, not a database.\n").repeated(200);
            f.write(before);
            f.close();
            SystemUtility::writeIni("DATA", "DBTYPE", "0", ini);
            SystemUtility::writeIni("DATA", "MAIN_DATABASE", file, ini);
        } else {
            // No password is written and the user does not exist, so the login to the named server
            // fails.
            SystemUtility::writeIni("DATA", "MAIN_DATABASE", "server", ini);
            SystemUtility::writeIni("DATA", "DBTYPE", "1", ini);
            SystemUtility::writeIni("DATA", "SqlServerName", pgServer(), ini);
            SystemUtility::writeIni("DATA", "SqlName", "postgres", ini);
            SystemUtility::writeIni("DATA", "SqlID", "no_such_user_tarvix", ini);
        }
        QVERIFY(!Startup::prepare());
        QVERIFY(!m_sink.messages.isEmpty());
        // The progress window is gone before the error and its detail are shown.
        QVERIFY(!m_sink.underProgress);
        const SinkMessage m = m_sink.messages.last();
        QCOMPARE(m.title, QString("ERROR"));
        QVERIFY(m.text.startsWith(u"데이타 베이스 연결 오류 입니다."_s));
        // The failed main connection is removed, not left registered and broken.
        QVERIFY(!QSqlDatabase::contains(ConnName::Main));
        // A path into a missing folder must not lead prepare to create that folder.
        if (kind == 0)
            QVERIFY(!QDir(m_root.filePath("no")).exists());
        if (kind == 1) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
    }

    // The INI breaks off mid-key under [DATA]. The value parsed before the break is kept, and the
    // main database falls back to Data/KvMain.db in the program folder, which prepare then
    // creates.
    void halfWrittenIniStartsWithDefaults()
    {
        if (TestDb::usePg())
            QSKIP("about the embedded default");
        const QString ini = freshHome();
        QDir().mkpath(Paths::iniFolder());
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[PROG_DEFINE]\n프로그램시작=2\n[DATA]\nMAIN_DATA");
        f.close();
        QVERIFY(Startup::prepare());
        QCOMPARE(settings().ini.num("프로그램시작"), 2);
        QCOMPARE(app().MainDbPath, Paths::inProgram("Data/KvMain.db"));
        QVERIFY(QFile::exists(Paths::inProgram("Data/KvMain.db")));
    }

    // Two program folders on one PC share the INI folder: each start uses the
    // database of the folder it was started on.
    void programFolderDecidesDatabase()
    {
        resetPgDb();
        const QString ini = freshHome();
        const QString a = Paths::programFolder();
        QVERIFY(Startup::prepare());
        Startup::finish();
        QVERIFY(Db::exec("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, DEL_CHK) VALUES ('U00001', '가게A', 3, 0)"));
        // On PostgreSQL every folder opens the server database named in the INI, so the per-folder
        // checks below apply only to SQLite.
        if (TestDb::usePg()) {
            // The INI names the server; every folder works on it and says so.
            QVERIFY(Startup::databaseText().startsWith("PostgreSQL "));
            QVERIFY(Startup::databaseText().endsWith("/" + m_pgDb));
            return;
        }
        // A SQLite first start stores the database path relative to the program folder, so the
        // shared INI holds no absolute path of folder A.
        QVERIFY(!readAll(ini).contains(a.toUtf8()));

        const QString b = m_root.filePath("homeB");
        // Restarts on another program folder while keeping the shared INI folder: it closes the
        // main connection, clears app state and sink, points Paths at the folder and prepares.
        auto startOn = [&](const QString &folder) {
            ConnectionUtility::close(ConnName::Main);
            app() = AppState();
            m_sink.clear();
            Paths::setProgramFolder(folder);
            return Startup::prepare();
        };
        // Folder B gets a database file of its own, without A's partner row.
        QVERIFY(startOn(b));
        QCOMPARE(app().MainDbPath, Paths::join(b, "Data/KvMain.db"));
        QCOMPARE(Startup::databaseText(), "SQLite " + Paths::join(b, "Data/KvMain.db"));
        QVERIFY(QFile::exists(Paths::join(b, "Data/KvMain.db")));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 거래처마스터 WHERE 거래처코드 = 'U00001'").toInt(), 0);
        // The start writes the database it opened into the folder's ErrorLog.txt.
        QVERIFY(QString::fromUtf8(readAll(Paths::join(b, "ErrorLog.txt"))).contains("데이타베이스: SQLite " + Paths::join(b, "Data/KvMain.db")));
        QVERIFY(startOn(a));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 거래처마스터 WHERE 거래처코드 = 'U00001'").toInt(), 1);

        // An INI written by an older first start (absolute paths of folder A) follows the folder too.
        SystemUtility::writeIni("DATA", "MAIN_DATABASE", Paths::join(a, "Data/KvMain.db"), ini);
        SystemUtility::writeIni("DATA", "BACKUP_DATABASE", Paths::join(a, "backup/"), ini);
        // With both the main and backup paths pointing into folder A, the start on B still uses
        // B's own files.
        QVERIFY(startOn(b));
        QCOMPARE(app().MainDbPath, Paths::join(b, "Data/KvMain.db"));
        QCOMPARE(app().BackupDbPath, Paths::join(b, "backup/"));

        // A database the user chose stays in force whatever the folder.
        SystemUtility::writeIni("DATA", "MAIN_DATABASE", Paths::join(a, "Data/KvMain.db"), ini);
        // The only change from the previous step is a backup path outside folder A. With it, the
        // main path into A stays in force, so B opens A's database and finds its row.
        SystemUtility::writeIni("DATA", "BACKUP_DATABASE", m_root.filePath("backups/"), ini);
        QVERIFY(startOn(b));
        QCOMPARE(app().MainDbPath, Paths::join(a, "Data/KvMain.db"));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 거래처마스터 WHERE 거래처코드 = 'U00001'").toInt(), 1);
    }

    // A folder that already has a Data folder (a copied catalogue, a scratch
    // file) but neither an INI nor a store database is still a first start.
    void dataFolderWithoutIniIsFirstStart()
    {
        if (TestDb::usePg())
            QSKIP("a database file of the program folder: the server's database is named by the INI");
        const QString ini = freshHome();
        QVERIFY(QDir().mkpath(Paths::inProgram("Data")));
        // An empty file under another name in Data must not make the folder look already set up.
        QFile other(Paths::inProgram("Data/datSub.db"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QVERIFY(!QFile::exists(ini));
        // On failure the last sink message becomes the failure text.
        QVERIFY2(Startup::prepare(), qPrintable(m_sink.messages.isEmpty() ? QString() : m_sink.messages.last().text));
        Startup::finish();
        QVERIFY(QFile::exists(ini));
        QVERIFY(QFile::exists(Paths::inProgram("Data/KvMain.db")));
        QCOMPARE(Db::scalar("SELECT 거래처명 FROM 거래처마스터 WHERE 거래처코드 = 'X00000'").toString(), u"매입미등록거래처"_s);
        // The next start finds both and opens the same database.
        ConnectionUtility::close(ConnName::Main);
        app() = AppState();
        QVERIFY(Startup::prepare());
        Startup::finish();
        QCOMPARE(app().MainDbPath, Paths::inProgram("Data/KvMain.db"));
    }

    // Only the first start of a new program folder creates a database.
    void missingDatabaseFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("typo in the path") << 0;
        QTest::newRow("INI cut in the middle of the path") << 1;
        QTest::newRow("the folder's own file deleted") << 2;
        QTest::newRow("server database missing") << 3;
    }
    void missingDatabaseFile()
    {
        QFETCH(int, kind);
        // Kinds 0 to 2 run only on SQLite and kind 3 only on PostgreSQL; the comparison skips
        // every other pairing.
        if (TestDb::usePg() != (kind == 3))
            QSKIP("about the other database");
        resetPgDb();
        const QString ini = freshHome();
        // A normal first start comes first, so the start under test is not a first start and must
        // not create anything.
        QVERIFY(Startup::prepare());
        Startup::finish();
        ConnectionUtility::close(ConnName::Main);
        app() = AppState();
        m_sink.clear();
        const QString own = Paths::inProgram("Data/KvMain.db");
        QString missing;
        if (kind == 0) {
            missing = Paths::inProgram("Data/KvMian.db");
            SystemUtility::writeIni("DATA", "MAIN_DATABASE", missing, ini);
        } else if (kind == 1) {
            // Replaces the relative entry with an absolute path cut to .../Data/KvMa, then
            // truncates the file right after it, so the INI ends mid-line.
            missing = Paths::inProgram("Data/KvMa");
            QByteArray text = readAll(ini);
            text.replace("MAIN_DATABASE=Data/KvMain.db", "MAIN_DATABASE=" + missing.toUtf8());
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text.left(text.indexOf(missing.toUtf8()) + missing.toUtf8().size()));
        } else if (kind == 2) {
            missing = own;
            // The WAL and shared-memory side files are removed as well, so no trace of the
            // database is left.
            QVERIFY(QFile::remove(own));
            QFile::remove(own + "-wal");
            QFile::remove(own + "-shm");
        } else {
            SystemUtility::writeIni("DATA", "SqlName", "tarvix_no_such_database", ini);
        }
        QVERIFY(!Startup::prepare());
        QVERIFY(!m_sink.underProgress);
        QVERIFY(!QSqlDatabase::contains(ConnName::Main));
        const SinkMessage m = m_sink.messages.last();
        QCOMPARE(m.title, QString("ERROR"));
        QVERIFY(m.text.startsWith(u"데이타 베이스 연결 오류 입니다."_s));
        if (kind == 3)
            return;
        // The message names the path it looked for; the server case returns before this check.
        QVERIFY2(m.text.contains(u"데이타 파일이 없습니다: "_s + missing), qPrintable(m.text));
        QVERIFY(!QFile::exists(missing));
        // The real database file is still there, except in the kind that deleted it on purpose.
        if (kind != 2)
            QVERIFY(QFile::exists(own));
    }

    // A damaged or unreadable INI is kept byte for byte before anything writes it.
    void damagedIniKept_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("control bytes and broken text") << 0;
        QTest::newRow("cannot be read") << 1;
    }
    void damagedIniKept()
    {
        QFETCH(int, kind);
        if (TestDb::usePg())
            QSKIP("the INI file does not depend on the database");
        const QString ini = freshHome();
        QDir().mkpath(Paths::iniFolder());
        // The explicit length keeps the NUL and high bytes in the array instead of stopping at the
        // first NUL; 64 more NUL bytes follow.
        const QByteArray bytes = QByteArray("[PROG_DEFINE]\n프로그램시작=2\n\x00\x01\xff\xfe\x80[DATA]\nDBTYPE=0\n", 44) + QByteArray(64, '\0');
        if (kind == 0) {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        } else {
            // A folder where the file should be: it cannot be opened as a file (also for root).
            QVERIFY(QDir().mkpath(ini));
            // A file inside gives the folder content that can be compared once the folder has been
            // kept aside.
            QFile f(ini + "/inside");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QVERIFY(Startup::prepare());
        // Exactly one broken-* entry must exist after prepare, holding the damaged INI.
        const QStringList copies = QDir(Paths::iniFolder()).entryList({"VORNSHOP_S_SYS.INI.broken-*"}, QDir::AllEntries | QDir::NoDotAndDotDot);
        QCOMPARE(copies.size(), 1);
        const QString copy = Paths::join(Paths::iniFolder(), copies.first());
        // In kind 1 the kept entry is the folder itself, so the file inside it is compared.
        QCOMPARE(readAll(kind == 0 ? copy : copy + "/inside"), bytes);
        // The user is told the path of the copy, and the same path goes to the log.
        QVERIFY(m_sink.contains(copy));
        QVERIFY(QString::fromUtf8(readAll(Paths::inProgram("ErrorLog.txt"))).contains(copy));
        // The INI in use is text again and a later write makes no second copy.
        QVERIFY(!SystemUtility::iniDamaged(ini));
        // A later save through the settings layer finds the INI undamaged and makes no second
        // copy.
        QVERIFY(SaveIniSetting("담당자", "김철수"));
        QCOMPARE(QDir(Paths::iniFolder()).entryList({"VORNSHOP_S_SYS.INI.broken-*"}, QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
    }

    // Another PC holds a write for longer than the busy timeout: the start
    // waits with progress and asks whether to try again.
    void longHeldWriteAtStart_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::newRow("retry after the other PC is done") << true;
        QTest::newRow("give up") << false;
    }
    void longHeldWriteAtStart()
    {
        QFETCH(bool, retry);
        if (TestDb::usePg())
            QSKIP("file locks of the embedded database");
        freshHome();
        QVERIFY(Startup::prepare());
        ConnectionUtility::close(ConnName::Main);
        app() = AppState();
        m_sink.clear();
        QString err;
        // A second connection to the same file takes the write lock as the other PC would.
        QVERIFY2(ConnectionUtility::openFile("otherPc", Paths::inProgram("Data/KvMain.db"), QString(), &err), qPrintable(err));
        QSqlQuery hold(QSqlDatabase::database("otherPc"));
        // BEGIN IMMEDIATE takes the write lock at once, and the uncommitted update keeps it held.
        QVERIFY(hold.exec("BEGIN IMMEDIATE"));
        QVERIFY(hold.exec("UPDATE 직원관리 SET 담당자명 = '저장중'"));
        // A 400 ms busy timeout makes the wait run out quickly; the timeout is set back to 15000
        // straight after prepare.
        ConnectionUtility::setBusyTimeout(400);
        int asked = 0;
        // One queued answer: yes to try again, or no to give up.
        m_sink.answers = {retry};
        // With retry, the first question commits the held write before the answer returns, so the
        // second attempt succeeds; prepare must ask only once.
        m_sink.onAsk = [&] {
            if (++asked == 1 && retry)
                hold.exec("COMMIT");
        };
        const bool ok = Startup::prepare();
        ConnectionUtility::setBusyTimeout(15000);
        m_sink.onAsk = nullptr;
        if (!retry)
            hold.exec("ROLLBACK");
        // The query is released before its connection is closed.
        hold = QSqlQuery();
        ConnectionUtility::close("otherPc");
        QCOMPARE(asked, 1);
        QVERIFY(m_sink.progressTexts.join("|").contains("다른 PC에서 데이타를 저장하고 있어 기다리고 있습니다"));
        QVERIFY(!m_sink.underProgress);
        const SinkMessage q = m_sink.messages.first();
        QVERIFY(q.question);
        QVERIFY(q.text.contains("다시 시도하시겠습니까?"));
        QCOMPARE(ok, retry);
        if (retry) {
            QVERIFY(Db::main().isOpen());
            // The value written by the other connection is visible, which shows that prepare
            // opened the database after the commit.
            QCOMPARE(Db::scalar("SELECT 담당자명 FROM 직원관리").toString(), u"저장중"_s);
        } else {
            QVERIFY(!QSqlDatabase::contains(ConnName::Main));
            QCOMPARE(m_sink.messages.last().title, QString("ERROR"));
            QVERIFY(m_sink.messages.last().text.contains("다른 PC에서 데이타를 저장하고 있어"));
        }
    }

    // The file database: WAL on a local disk, the rollback journal on a share,
    // and a file that is not a database refused.
    void fileDatabaseOpenedForItsPlace_data()
    {
        QTest::addColumn<bool>("share");
        QTest::addColumn<QString>("journal");
        QTest::newRow("local") << false << "wal";
        QTest::newRow("share") << true << "delete";
    }
    void fileDatabaseOpenedForItsPlace()
    {
        QFETCH(bool, share);
        QFETCH(QString, journal);
        QTemporaryDir dir;
        const QString conn = "filecheck";
        QString err;
        // The last argument tells openFile that the file lies on a share, which decides the
        // journal mode.
        QVERIFY2(ConnectionUtility::openFile(conn, dir.filePath("a.db"), QString(), &err, share), qPrintable(err));
        {
            QSqlQuery q(QSqlDatabase::database(conn));
            QVERIFY(q.exec("PRAGMA journal_mode") && q.next());
            QCOMPARE(q.value(0).toString().toLower(), journal);
        }
        ConnectionUtility::close(conn);
        QFile junk(dir.filePath("junk.db"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // 4096 bytes of x lack the SQLite file header, so opening must fail and leave no
        // connection registered under the name.
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        QVERIFY(!ConnectionUtility::openFile(conn, junk.fileName(), QString(), &err, share));
        QVERIFY(!QSqlDatabase::contains(conn));
    }

    void shareFolderStandIn()
    {
        // For a path under a missing folder MapShareDrive returns an empty string; for a file in
        // the existing temporary root it returns text.
        QCOMPARE(Startup::MapShareDrive("pw", "user", m_root.filePath("missing/KvMain.db")), QString());
        QVERIFY(!Startup::MapShareDrive("pw", "user", m_root.filePath("x.db")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
