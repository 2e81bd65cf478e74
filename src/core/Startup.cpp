/*
 * Opens the store database and the side databases, and runs the start-up steps that need no
 * screen. prepare() decides whether this is a first start, keeps a damaged INI aside or creates a
 * new one, and loads the settings. It then opens MainConnection through ConnectMain and creates
 * the tables of an empty database. For ConnectTarget 0 it also runs the patch check and the
 * default rows. finish() runs after the start screen. File databases go through openFileDb, where
 * one BusyWait covers both the busy open and the wait for the write lock, so both share one clock
 * and one question.
 */
#include "core/Startup.h"
#include "core/AppState.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/Dialect.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/PatchHist.h"
#include "core/Paths.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/SystemUtility.h"
#include "core/ValueUtility.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const Settings &s() { return settings(); }
QString iniText(const char *k) { return s().ini.text(QString::fromUtf8(k)); }

// Turned off by setMayCreate(false). While off, prepare() makes no folders and no INI, and
// ConnectMain never lets openFileDb create a database.
bool g_mayCreate = true;
// Set while the first start of a new program folder runs.
bool g_newFolder = false;
// Seconds. 0 asks the user after each busy timeout; any larger value waits unattended up to that
// total.
int g_busyWaitLimit = 0;

// The tarvix-dbtest tool is started detached, and only when it is present and executable.
void connectionFailed(const QString &detail)
{
    // The progress window must not cover the message and its detail.
    sink().progressDone();
    QString text = u"데이타 베이스 연결 오류 입니다."_s;
    if (!detail.isEmpty())
        text += u"\n\n"_s + detail;
    inform(u"ERROR"_s, text, MsgIcon::Critical);
    const QString tool = Paths::inProgram(u"Bin/tarvix-dbtest"_s);
    if (QFileInfo(tool).isExecutable()) {
        inform(u"VornShop"_s, u"환경설정에서 데이타 경로를 확인후 프로그램을 다시 시작해 주십시요"_s);
        QProcess::startDetached(tool, {});
    }
}

// A Korean explanation of why a file database could not be opened.
QString fileProblem(const QString &path, const QString &err)
{
    if (!QFileInfo(path).absoluteDir().exists())
        return u"데이타 파일의 폴더가 없습니다: "_s + path;
    // These are substrings of SQLite's messages for a file that is not a database or is corrupt.
    if (err.contains(QLatin1String("not a database")) || err.contains(QLatin1String("malformed")))
        return u"데이타 파일이 데이타베이스 파일이 아니거나 손상되었습니다: "_s + path;
    return u"데이타 파일을 열 수 없습니다: "_s + path + u" ("_s + err + QLatin1Char(')');
}

// Counts the time spent waiting for another connection's write lock and
// decides whether to go on waiting: the program asks the user after each
// busy timeout, the admin tool waits up to its limit.
class BusyWait
{
public:
    explicit BusyWait(const QString &path) : m_path(path) {}
    // Example with a 5000 ms busy timeout and no limit: steps of 200, 1000, 1000, ... bring
    // m_sinceAsked to 5200 on the sixth call, so the user is asked. Yes resets it and the wait
    // goes on. With a 30 s limit and steps of 200, 5000, 5000, ..., m_total reaches 30200 on the
    // seventh call, and the wait ends.
    bool again(int ms, QString *detail)
    {
        m_sinceAsked += ms;
        m_total += ms;
        const int seconds = m_total / 1000;
        const QString text = u"다른 PC에서 데이타를 저장하고 있어 기다리고 있습니다 (초)"_s;
        // The limit mode shows total seconds against the limit. The asking mode shows seconds
        // since the last question against one busy timeout, at least 1 so the bar has a range.
        if (g_busyWaitLimit > 0)
            sink().progress(text, seconds, g_busyWaitLimit);
        else
            sink().progress(text, m_sinceAsked / 1000, std::max(1, ConnectionUtility::busyTimeout() / 1000));
        if (g_busyWaitLimit > 0) {
            if (m_total < g_busyWaitLimit * 1000)
                return true;
            *detail = u"다른 곳에서 데이타를 저장하고 있어 %1초 동안 기다렸지만 데이타 파일을 쓸 수 없습니다: "_s.arg(seconds) + m_path;
            return false;
        }
        if (m_sinceAsked < ConnectionUtility::busyTimeout())
            return true;
        m_sinceAsked = 0;
        sink().progressDone();
        if (ask(u"데이타베이스"_s,
                u"다른 PC에서 데이타를 저장하고 있어 %1초 동안 기다렸습니다.\n\n다시 시도하시겠습니까?"_s.arg(seconds)))
            return true;
        *detail = u"다른 PC에서 데이타를 저장하고 있어 데이타 파일을 쓸 수 없습니다: "_s + m_path;
        return false;
    }

private:
    QString m_path;
    int m_sinceAsked = 0;
    int m_total = 0;
};

// Waits up to ms for the write lock of the open file; true when it is free
// (or cannot be taken for another reason, which the later steps report).
bool writeLockFree(const QSqlDatabase &db, int ms)
{
    // BEGIN IMMEDIATE succeeds only when no other connection holds the write lock, and
    // busy_timeout lets it wait up to ms first. The normal busy timeout is restored in every case,
    // so later statements wait as usual.
    QSqlQuery q(db);
    q.exec(u"PRAGMA busy_timeout = "_s + QString::number(ms));
    bool free = true;
    if (q.exec(u"BEGIN IMMEDIATE"_s))
        q.exec(u"ROLLBACK"_s);
    else
        free = !ConnectionUtility::isBusyError(q.lastError().text(), q.lastError().nativeErrorCode());
    q.exec(u"PRAGMA busy_timeout = "_s + QString::number(ConnectionUtility::busyTimeout()));
    return free;
}

// A share must be reachable, and a missing file is refused unless it may be created. The open is
// retried while the file is busy. Then it waits for the write lock, because start-up writes
// follow. On failure, detail holds the Korean reason.
bool openFileDb(const QString &rawPath, int mdbMode, const QString &mdbId, const QString &mdbPass, QString *detail, bool mayCreate)
{
    const QString path = rawPath.trimmed();
    if (mdbMode == 1 && Startup::MapShareDrive(mdbPass, mdbId, path).isEmpty()) {
        *detail = u"네트워크 공유 폴더에 연결할 수 없습니다: "_s + path;
        return false;
    }
    // A missing file is a wrong path, a cut INI or a share not mounted, not a new shop.
    if (!path.isEmpty() && !QFileInfo::exists(path) && !mayCreate && (QFileInfo(path).absoluteDir().exists() || isDefaultDatabase(path))) {
        *detail = u"데이타 파일이 없습니다: "_s + path;
        return false;
    }
    BusyWait wait(path);
    for (;;) {
        QString err;
        if (ConnectionUtility::openFile(QLatin1String(ConnName::Main), path, iniText("MDB_DBPASS"), &err, mdbMode == 1))
            break;
        if (!ConnectionUtility::isBusyError(err)) {
            *detail = fileProblem(path, err);
            return false;
        }
        // Each busy failure counts as one busy timeout waited.
        if (!wait.again(ConnectionUtility::busyTimeout(), detail))
            return false;
    }
    // Start-up writes (patches, default rows): wait for a long save of another PC here.
    // A till's ordinary save is over within the first short try; after that short
    // steps keep the progress moving, the tool's unattended wait reports less often.
    int step = std::min(200, ConnectionUtility::busyTimeout());
    while (!writeLockFree(Db::main(), step)) {
        if (!wait.again(step, detail)) {
            // Closed so a caller that gives up holds no connection on the file.
            ConnectionUtility::close(QLatin1String(ConnName::Main));
            return false;
        }
        step = std::min(g_busyWaitLimit > 0 ? 5000 : 1000, ConnectionUtility::busyTimeout());
    }
    if (mdbMode == 1) {
        sink().progressDone();
        inform(u"메세지"_s, u"데이타 파일이 네트워크 공유 폴더에 있습니다.\n\n여러 PC가 함께 쓰는 매장은 데이타베이스 서버(PostgreSQL)를 사용해 주십시요."_s);
    }
    return true;
}

bool openServerDb(const QString &server, const QString &db, const QString &user, const QString &pass, QString *detail)
{
    QString err;
    if (ConnectionUtility::openServer(QLatin1String(ConnName::Main), server, db, user, pass, &err))
        return true;
    // Login failures are told apart only by the driver's error text.
    if (err.contains(QLatin1String("password")) || err.contains(QLatin1String("authentication")))
        *detail = u"데이타베이스 서버가 로그인을 거부하였습니다. 사용자와 암호를 확인해 주십시요."_s;
    else
        *detail = u"데이타베이스 서버에 연결할 수 없습니다: "_s + server;
    return false;
}
}

namespace Startup {
// A folder path is checked itself; a file path is checked by its containing folder.
QString MapShareDrive(const QString &, const QString &, const QString &remotePath)
{
    const QFileInfo fi(remotePath);
    const QDir dir = fi.isDir() ? QDir(remotePath) : fi.absoluteDir();
    return dir.exists() && dir.isReadable() ? dir.absolutePath() : QString();
}

// Targets 2, 3 and 6 use the _H keys: target 2 with a SQLite DBTYPE_H opens the file at
// MainDataPath_H (never created), the rest open the _H server. Every other target uses the store's
// own file or server. Only target 5 fails without a message.
bool ConnectMain()
{
    AppState &st = app();
    st.TempDbPath = Paths::inProgram(u"Data/KVTEMP.db"_s);
    const int t = st.ConnectTarget;
    QString detail;
    bool ok;
    if (t != 2 && t != 3 && t != 6) {
        // The INI key, not the run's DbType (which step 7 replaces), names the kind to open.
        if (Dialect::kindOfSetting(s().ini.num(u"DBTYPE"_s)) == DbKind::Sqlite)
            ok = openFileDb(st.MainDbPath, s().ini.num(u"MDBMode"_s), iniText("MDBID"), iniText("MDBPass"), &detail,
                            g_mayCreate && g_newFolder && isDefaultDatabase(st.MainDbPath));
        else
            ok = openServerDb(iniText("SqlServerName"), iniText("SqlName"), iniText("SqlID"), iniText("SqlPass"), &detail);
    } else if (t == 2 && Dialect::kindOfSetting(s().ini.num(u"DBTYPE_H"_s)) == DbKind::Sqlite) {
        ok = openFileDb(programPath(iniText("MainDataPath_H")), s().ini.num(u"MDBMode_H"_s), iniText("MDBID_H"),
                        iniText("MDBPass_H"), &detail, false);
    } else {
        ok = openServerDb(iniText("SqlServerName_H"), iniText("SqlName_H"), iniText("SqlId_H"), iniText("SqlPass_H"), &detail);
    }
    if (!ok && t != 5)
        connectionFailed(detail);
    return ok;
}

namespace {
// app().Connected takes the result of the latest secondary attempt, whichever database it was. A
// failed connection is closed again.
bool connectSecondary(const char *name, const QString &progressText, bool quiet, const std::function<bool()> &open)
{
    if (!quiet)
        sink().progress(progressText);
    const bool ok = open();
    if (!quiet)
        sink().progressDone();
    app().Connected = ok;
    if (!ok)
        ConnectionUtility::close(QLatin1String(name));
    return ok;
}
}

bool ConnectStandardDb()
{
    return connectSecondary(ConnName::Standard, u"표준디비에 연결중입니다"_s, false, [] {
        const QString path = Paths::inProgram(u"Data/datSub.db"_s);
        // The file must already exist, so a missing standard database fails without being created.
        return QFile::exists(path) && ConnectionUtility::openFile(QLatin1String(ConnName::Standard), path, iniText("MDB_DBPASS"), nullptr);
    });
}

bool ConnectDrugDb()
{
    return connectSecondary(ConnName::Drug, u"심평원디비에 연결중입니다"_s, false, [] {
        const QString path = Paths::inProgram(u"Data/심평원약.db"_s);
        return QFile::exists(path) && ConnectionUtility::openFile(QLatin1String(ConnName::Drug), path, QString(), nullptr);
    });
}

bool ConnectCentral(bool quiet)
{
    // An open central connection is reused, and app().Connected is left as it was.
    if (QSqlDatabase::contains(QLatin1String(ConnName::Central)) && Db::named(ConnName::Central).isOpen())
        return true;
    return connectSecondary(ConnName::Central, u"중앙데이터에 연결중입니다"_s, quiet, [] {
        return ConnectionUtility::openServer(QLatin1String(ConnName::Central), iniText("SqlServerName_H"), iniText("SqlName_H"),
                                             iniText("SqlId_H"), iniText("SqlPass_H"), nullptr);
    });
}

bool ConnectPharmacyLink()
{
    return connectSecondary(ConnName::PharmacyLink, u"Kavendo팜 데이터에 연결중입니다"_s, false, [] {
        const QString folder = SystemUtility::systemFolder();
        const QString kvwj = Paths::join(folder, u"KVWJ_SYS.INI"_s);
        SystemUtility::readIni(u"LINK"_s, u"프로그램종류"_s, QString(), 20, kvwj);
        const QString ini = app().PharmacyIniPath;
        // 디비구분 0 means a file named in PATH/MAIN_DATABASE. Any other value means a server from the
        // ODBC section of the same INI.
        const int kind = ValueUtility::leadingNumber(SystemUtility::readIni(u"설정"_s, u"디비구분"_s, u"0"_s, 20, ini));
        if (kind == 0) {
            const QString path = SystemUtility::readIni(u"PATH"_s, u"MAIN_DATABASE"_s, QString(), 200, ini).trimmed();
            return QFile::exists(path) && ConnectionUtility::openFile(QLatin1String(ConnName::PharmacyLink), path, QString(), nullptr);
        }
        auto odbc = [&](const char *k) { return SystemUtility::readIni(u"ODBC"_s, QString::fromUtf8(k), QString(), 20, ini).trimmed(); };
        return ConnectionUtility::openServer(QLatin1String(ConnName::PharmacyLink), odbc("Server_Name"), odbc("DATABASE"), odbc("Uid"),
                                             odbc("PSW"), nullptr);
    });
}

void ensureIniFile()
{
    const QString path = Paths::join(SystemUtility::systemFolder(), u"VORNSHOP_S_SYS.INI"_s);
    // An existing INI is never touched, so changed settings are not reset. The first writeIni
    // creates the file.
    if (QFile::exists(path))
        return;
    SystemUtility::writeIni(u"DATA"_s, u"DBTYPE"_s, u"0"_s, path);
    // Relative: the INI follows the program folder chosen at each start.
    SystemUtility::writeIni(u"DATA"_s, u"MAIN_DATABASE"_s, QString::fromLatin1(DefaultDatabase), path);
    SystemUtility::writeIni(u"DATA"_s, u"BACKUP_DATABASE"_s, QString::fromLatin1(DefaultBackup), path);
    SystemUtility::writeIni(u"PROG_DEFINE"_s, u"프로그램시작"_s, u"3"_s, path);
    SystemUtility::writeIni(u"마스터"_s, u"기본직원암호"_s, u"1"_s, path);
}

bool openDatabaseFile(const QString &path, bool mayCreate, QString *detail)
{
    return openFileDb(path, 0, QString(), QString(), detail, mayCreate);
}

void setMayCreate(bool on) { g_mayCreate = on; }
// Negative values become 0, the asking mode.
void setBusyWaitLimit(int seconds) { g_busyWaitLimit = std::max(0, seconds); }

bool isNewProgramFolder()
{
    const QDir data(Paths::inProgram(u"Data"_s));
    // Hidden and system entries count, so a Data folder holding only such files is not new.
    return !data.exists() || data.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QString databaseText()
{
    const QSqlDatabase db = Db::main();
    if (!db.isValid())
        return QString();
    if (Db::isPg(db))
        return u"PostgreSQL %1:%2/%3"_s.arg(db.hostName()).arg(db.port()).arg(db.databaseName());
    return u"SQLite "_s + QFileInfo(db.databaseName()).absoluteFilePath();
}

// The order matters. The new-folder test runs before ensureFolders creates Data. A damaged INI is
// kept aside before ensureIniFile and LoadIniSettings touch it. Tables exist before the store
// settings are read.
bool prepare()
{
    AppState &st = app();
    st.ConnectTarget = 0;
    const QString iniPath = Paths::join(SystemUtility::systemFolder(), u"VORNSHOP_S_SYS.INI"_s);
    // Only the first start creates the database: a new program folder, or
    // one with neither an INI nor the store database yet (a Data folder
    // that holds other files, a copied Report folder ...). With the INI
    // present a missing database is a wrong path or a share not mounted.
    g_newFolder = isNewProgramFolder()
        || (!QFileInfo::exists(iniPath) && !QFileInfo::exists(Paths::inProgram(QString::fromLatin1(DefaultDatabase))));
    // Clears g_newFolder on every return, so only the ConnectMain call made here may create a
    // database; later reconnects never do.
    struct Reset
    {
        ~Reset() { g_newFolder = false; }
    } reset;
    if (g_mayCreate)
        Paths::ensureFolders();
    QString kept;
    const bool iniBroken = SystemUtility::iniDamaged(iniPath);
    if (iniBroken && g_mayCreate)
        kept = SystemUtility::keepBrokenCopy(iniPath);
    // When keepBrokenCopy had to move an unreadable INI away, this writes a fresh one with the
    // defaults.
    if (g_mayCreate)
        ensureIniFile();
    LoadIniSettings();
    if (iniBroken)
        inform(u"메세지"_s,
               u"설정 파일을 읽을 수 없어 기본값으로 시작합니다.\n\n"_s + st.IniPath
                   + (kept.isEmpty() ? QString() : u"\n\n원래 파일은 다음 이름으로 보관하였습니다.\n"_s + kept),
               MsgIcon::Warning);
    if (st.ConnectTarget != 4 && st.ConnectTarget != 5) {
        sink().progress(u"데이타를 연결하고 있습니다. 잠시만 기다려 주십시요."_s);
        LoadIniSettings();
        if (!ConnectMain()) {
            sink().progressDone();
            return false;
        }
        // A new database gets its tables before anything reads them.
        if (Schema::recordedVersion(Db::main()) == 0) {
            QString err;
            if (!Schema::migrate(Db::main(), &err)) {
                // A failed migration is shown as a connection error and ends start-up.
                connectionFailed(err);
                return false;
            }
        }
        st.StoreCode = u"0001"_s;
        LoadStoreSettings();
        sink().progressDone();
        logError(u"Startup"_s, u"데이타베이스: "_s + databaseText() + u" (프로그램 폴더 "_s
                                                + Paths::programFolder() + QLatin1Char(')'));
    }
    // With creation off, only an existing INI is written, so a read-only tool never creates one.
    if (g_mayCreate || QFileInfo::exists(st.IniPath))
        SaveIniSetting(u"xPublicProjex"_s, 0);
    st.DbType = settings().ini.num(u"매장디비모드"_s);
    if (st.ConnectTarget == 0) {
        PatchCheck();
        EnsureDefaultRows();
    }
    return true;
}

void finish()
{
    AppState &st = app();
    WarehouseRecalcNotice();
    if (st.StoreCode.trimmed().isEmpty())
        st.StoreCode = u"0001"_s;
    // A SQLite store keeps its voice files beside its database file. A server store, or a path
    // with no folder, uses the program's Data folder.
    const QString folder = Dialect::kindOfSetting(st.DbType) == DbKind::Sqlite ? ValueUtility::folderOf(st.MainDbPath) : Paths::inProgram(u"Data"_s);
    const QString voice = Paths::join(folder.isEmpty() ? Paths::inProgram(u"Data"_s) : folder, u"Voice/"_s);
    QDir().mkpath(voice);
    st.VoicePrefix = voice + u"JUN"_s;
}
}
