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

namespace {
const Settings &s() { return settings(); }
QString iniText(const char *k) { return s().ini.text(QString::fromUtf8(k)); }

bool g_mayCreate = true;
// Set while the first start of a new program folder runs.
bool g_newFolder = false;
int g_busyWaitLimit = 0;

void connectionFailed(const QString &detail)
{
    // The progress window must not cover the message and its detail.
    sink().progressDone();
    QString text = QStringLiteral("데이타 베이스 연결 오류 입니다.");
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n") + detail;
    inform(QStringLiteral("ERROR"), text, MsgIcon::Critical);
    const QString tool = Paths::inProgram(QStringLiteral("Bin/tarvix-dbtest"));
    if (QFileInfo(tool).isExecutable()) {
        inform(QStringLiteral("VornShop"), QStringLiteral("환경설정에서 데이타 경로를 확인후 프로그램을 다시 시작해 주십시요"));
        QProcess::startDetached(tool, {});
    }
}

// A Korean explanation of why a file database could not be opened.
QString fileProblem(const QString &path, const QString &err)
{
    if (!QFileInfo(path).absoluteDir().exists())
        return QStringLiteral("데이타 파일의 폴더가 없습니다: ") + path;
    if (err.contains(QLatin1String("not a database")) || err.contains(QLatin1String("malformed")))
        return QStringLiteral("데이타 파일이 데이타베이스 파일이 아니거나 손상되었습니다: ") + path;
    return QStringLiteral("데이타 파일을 열 수 없습니다: ") + path + QStringLiteral(" (") + err + QLatin1Char(')');
}

// Counts the time spent waiting for another connection's write lock and
// decides whether to go on waiting: the program asks the user after each
// busy timeout, the admin tool waits up to its limit.
class BusyWait
{
public:
    explicit BusyWait(const QString &path) : m_path(path) {}
    bool again(int ms, QString *detail)
    {
        m_sinceAsked += ms;
        m_total += ms;
        const int seconds = m_total / 1000;
        const QString text = QStringLiteral("다른 PC에서 데이타를 저장하고 있어 기다리고 있습니다 (초)");
        if (g_busyWaitLimit > 0)
            sink().progress(text, seconds, g_busyWaitLimit);
        else
            sink().progress(text, m_sinceAsked / 1000, std::max(1, ConnectionUtility::busyTimeout() / 1000));
        if (g_busyWaitLimit > 0) {
            if (m_total < g_busyWaitLimit * 1000)
                return true;
            *detail = QStringLiteral("다른 곳에서 데이타를 저장하고 있어 %1초 동안 기다렸지만 데이타 파일을 쓸 수 없습니다: ").arg(seconds) + m_path;
            return false;
        }
        if (m_sinceAsked < ConnectionUtility::busyTimeout())
            return true;
        m_sinceAsked = 0;
        sink().progressDone();
        if (ask(QStringLiteral("데이타베이스"),
                QStringLiteral("다른 PC에서 데이타를 저장하고 있어 %1초 동안 기다렸습니다.\n\n다시 시도하시겠습니까?").arg(seconds)))
            return true;
        *detail = QStringLiteral("다른 PC에서 데이타를 저장하고 있어 데이타 파일을 쓸 수 없습니다: ") + m_path;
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
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA busy_timeout = ") + QString::number(ms));
    bool free = true;
    if (q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        q.exec(QStringLiteral("ROLLBACK"));
    else
        free = !ConnectionUtility::isBusyError(q.lastError().text(), q.lastError().nativeErrorCode());
    q.exec(QStringLiteral("PRAGMA busy_timeout = ") + QString::number(ConnectionUtility::busyTimeout()));
    return free;
}

bool openFileDb(const QString &rawPath, int mdbMode, const QString &mdbId, const QString &mdbPass, QString *detail, bool mayCreate)
{
    const QString path = rawPath.trimmed();
    if (mdbMode == 1 && Startup::MapShareDrive(mdbPass, mdbId, path).isEmpty()) {
        *detail = QStringLiteral("네트워크 공유 폴더에 연결할 수 없습니다: ") + path;
        return false;
    }
    // A missing file is a wrong path, a cut INI or a share not mounted, not a new shop.
    if (!path.isEmpty() && !QFileInfo::exists(path) && !mayCreate && (QFileInfo(path).absoluteDir().exists() || isDefaultDatabase(path))) {
        *detail = QStringLiteral("데이타 파일이 없습니다: ") + path;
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
        if (!wait.again(ConnectionUtility::busyTimeout(), detail))
            return false;
    }
    // Start-up writes (patches, default rows): wait for a long save of another PC here.
    // A till's ordinary save is over within the first short try; after that short
    // steps keep the progress moving, the tool's unattended wait reports less often.
    int step = std::min(200, ConnectionUtility::busyTimeout());
    while (!writeLockFree(Db::main(), step)) {
        if (!wait.again(step, detail)) {
            ConnectionUtility::close(QLatin1String(ConnName::Main));
            return false;
        }
        step = std::min(g_busyWaitLimit > 0 ? 5000 : 1000, ConnectionUtility::busyTimeout());
    }
    if (mdbMode == 1) {
        sink().progressDone();
        inform(QStringLiteral("메세지"), QStringLiteral("데이타 파일이 네트워크 공유 폴더에 있습니다.\n\n여러 PC가 함께 쓰는 매장은 데이타베이스 서버(PostgreSQL)를 사용해 주십시요."));
    }
    return true;
}

bool openServerDb(const QString &server, const QString &db, const QString &user, const QString &pass, QString *detail)
{
    QString err;
    if (ConnectionUtility::openServer(QLatin1String(ConnName::Main), server, db, user, pass, &err))
        return true;
    if (err.contains(QLatin1String("password")) || err.contains(QLatin1String("authentication")))
        *detail = QStringLiteral("데이타베이스 서버가 로그인을 거부하였습니다. 사용자와 암호를 확인해 주십시요.");
    else
        *detail = QStringLiteral("데이타베이스 서버에 연결할 수 없습니다: ") + server;
    return false;
}
}

namespace Startup {
QString MapShareDrive(const QString &, const QString &, const QString &remotePath)
{
    const QFileInfo fi(remotePath);
    const QDir dir = fi.isDir() ? QDir(remotePath) : fi.absoluteDir();
    return dir.exists() && dir.isReadable() ? dir.absolutePath() : QString();
}

bool ConnectMain()
{
    AppState &st = app();
    st.TempDbPath = Paths::inProgram(QStringLiteral("Data/KVTEMP.db"));
    const int t = st.ConnectTarget;
    QString detail;
    bool ok;
    if (t != 2 && t != 3 && t != 6) {
        // The INI key, not the run's DbType (which step 7 replaces), names the kind to open.
        if (Dialect::kindOfSetting(s().ini.num(QStringLiteral("DBTYPE"))) == DbKind::Sqlite)
            ok = openFileDb(st.MainDbPath, s().ini.num(QStringLiteral("MDBMode")), iniText("MDBID"), iniText("MDBPass"), &detail,
                            g_mayCreate && g_newFolder && isDefaultDatabase(st.MainDbPath));
        else
            ok = openServerDb(iniText("SqlServerName"), iniText("SqlName"), iniText("SqlID"), iniText("SqlPass"), &detail);
    } else if (t == 2 && Dialect::kindOfSetting(s().ini.num(QStringLiteral("DBTYPE_H"))) == DbKind::Sqlite) {
        ok = openFileDb(programPath(iniText("MainDataPath_H")), s().ini.num(QStringLiteral("MDBMode_H")), iniText("MDBID_H"),
                        iniText("MDBPass_H"), &detail, false);
    } else {
        ok = openServerDb(iniText("SqlServerName_H"), iniText("SqlName_H"), iniText("SqlId_H"), iniText("SqlPass_H"), &detail);
    }
    if (!ok && t != 5)
        connectionFailed(detail);
    return ok;
}

namespace {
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
    return connectSecondary(ConnName::Standard, QStringLiteral("표준디비에 연결중입니다"), false, [] {
        const QString path = Paths::inProgram(QStringLiteral("Data/datSub.db"));
        return QFile::exists(path) && ConnectionUtility::openFile(QLatin1String(ConnName::Standard), path, iniText("MDB_DBPASS"), nullptr);
    });
}

bool ConnectDrugDb()
{
    return connectSecondary(ConnName::Drug, QStringLiteral("심평원디비에 연결중입니다"), false, [] {
        const QString path = Paths::inProgram(QStringLiteral("Data/심평원약.db"));
        return QFile::exists(path) && ConnectionUtility::openFile(QLatin1String(ConnName::Drug), path, QString(), nullptr);
    });
}

bool ConnectCentral(bool quiet)
{
    if (QSqlDatabase::contains(QLatin1String(ConnName::Central)) && Db::named(ConnName::Central).isOpen())
        return true;
    return connectSecondary(ConnName::Central, QStringLiteral("중앙데이터에 연결중입니다"), quiet, [] {
        return ConnectionUtility::openServer(QLatin1String(ConnName::Central), iniText("SqlServerName_H"), iniText("SqlName_H"),
                                             iniText("SqlId_H"), iniText("SqlPass_H"), nullptr);
    });
}

bool ConnectPharmacyLink()
{
    return connectSecondary(ConnName::PharmacyLink, QStringLiteral("Kavendo팜 데이터에 연결중입니다"), false, [] {
        const QString folder = SystemUtility::systemFolder();
        const QString kvwj = Paths::join(folder, QStringLiteral("KVWJ_SYS.INI"));
        SystemUtility::readIni(QStringLiteral("LINK"), QStringLiteral("프로그램종류"), QString(), 20, kvwj);
        const QString ini = app().PharmacyIniPath;
        const int kind = ValueUtility::leadingNumber(SystemUtility::readIni(QStringLiteral("설정"), QStringLiteral("디비구분"), QStringLiteral("0"), 20, ini));
        if (kind == 0) {
            const QString path = SystemUtility::readIni(QStringLiteral("PATH"), QStringLiteral("MAIN_DATABASE"), QString(), 200, ini).trimmed();
            return QFile::exists(path) && ConnectionUtility::openFile(QLatin1String(ConnName::PharmacyLink), path, QString(), nullptr);
        }
        auto odbc = [&](const char *k) { return SystemUtility::readIni(QStringLiteral("ODBC"), QString::fromUtf8(k), QString(), 20, ini).trimmed(); };
        return ConnectionUtility::openServer(QLatin1String(ConnName::PharmacyLink), odbc("Server_Name"), odbc("DATABASE"), odbc("Uid"),
                                             odbc("PSW"), nullptr);
    });
}

void ensureIniFile()
{
    const QString path = Paths::join(SystemUtility::systemFolder(), QStringLiteral("VORNSHOP_S_SYS.INI"));
    if (QFile::exists(path))
        return;
    SystemUtility::writeIni(QStringLiteral("DATA"), QStringLiteral("DBTYPE"), QStringLiteral("0"), path);
    // Relative: the INI follows the program folder chosen at each start.
    SystemUtility::writeIni(QStringLiteral("DATA"), QStringLiteral("MAIN_DATABASE"), QString::fromLatin1(DefaultDatabase), path);
    SystemUtility::writeIni(QStringLiteral("DATA"), QStringLiteral("BACKUP_DATABASE"), QString::fromLatin1(DefaultBackup), path);
    SystemUtility::writeIni(QStringLiteral("PROG_DEFINE"), QStringLiteral("프로그램시작"), QStringLiteral("3"), path);
    SystemUtility::writeIni(QStringLiteral("마스터"), QStringLiteral("기본직원암호"), QStringLiteral("1"), path);
}

bool openDatabaseFile(const QString &path, bool mayCreate, QString *detail)
{
    return openFileDb(path, 0, QString(), QString(), detail, mayCreate);
}

void setMayCreate(bool on) { g_mayCreate = on; }
void setBusyWaitLimit(int seconds) { g_busyWaitLimit = std::max(0, seconds); }

bool isNewProgramFolder()
{
    const QDir data(Paths::inProgram(QStringLiteral("Data")));
    return !data.exists() || data.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QString databaseText()
{
    const QSqlDatabase db = Db::main();
    if (!db.isValid())
        return QString();
    if (Db::isPg(db))
        return QStringLiteral("PostgreSQL %1:%2/%3").arg(db.hostName()).arg(db.port()).arg(db.databaseName());
    return QStringLiteral("SQLite ") + QFileInfo(db.databaseName()).absoluteFilePath();
}

bool prepare()
{
    AppState &st = app();
    st.ConnectTarget = 0;
    const QString iniPath = Paths::join(SystemUtility::systemFolder(), QStringLiteral("VORNSHOP_S_SYS.INI"));
    // Only the first start creates the database: a new program folder, or
    // one with neither an INI nor the store database yet (a Data folder
    // that holds other files, a copied Report folder ...). With the INI
    // present a missing database is a wrong path or a share not mounted.
    g_newFolder = isNewProgramFolder()
        || (!QFileInfo::exists(iniPath) && !QFileInfo::exists(Paths::inProgram(QString::fromLatin1(DefaultDatabase))));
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
    if (g_mayCreate)
        ensureIniFile();
    LoadIniSettings();
    if (iniBroken)
        inform(QStringLiteral("메세지"),
               QStringLiteral("설정 파일을 읽을 수 없어 기본값으로 시작합니다.\n\n") + st.IniPath
                   + (kept.isEmpty() ? QString() : QStringLiteral("\n\n원래 파일은 다음 이름으로 보관하였습니다.\n") + kept),
               MsgIcon::Warning);
    if (st.ConnectTarget != 4 && st.ConnectTarget != 5) {
        sink().progress(QStringLiteral("데이타를 연결하고 있습니다. 잠시만 기다려 주십시요."));
        LoadIniSettings();
        if (!ConnectMain()) {
            sink().progressDone();
            return false;
        }
        // A new database gets its tables before anything reads them.
        if (Schema::recordedVersion(Db::main()) == 0) {
            QString err;
            if (!Schema::migrate(Db::main(), &err)) {
                connectionFailed(err);
                return false;
            }
        }
        st.StoreCode = QStringLiteral("0001");
        LoadStoreSettings();
        sink().progressDone();
        logError(QStringLiteral("Startup"), QStringLiteral("데이타베이스: ") + databaseText() + QStringLiteral(" (프로그램 폴더 ")
                                                + Paths::programFolder() + QLatin1Char(')'));
    }
    if (g_mayCreate || QFileInfo::exists(st.IniPath))
        SaveIniSetting(QStringLiteral("xPublicProjex"), 0);
    st.DbType = settings().ini.num(QStringLiteral("매장디비모드"));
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
        st.StoreCode = QStringLiteral("0001");
    const QString folder = Dialect::kindOfSetting(st.DbType) == DbKind::Sqlite ? ValueUtility::folderOf(st.MainDbPath) : Paths::inProgram(QStringLiteral("Data"));
    const QString voice = Paths::join(folder.isEmpty() ? Paths::inProgram(QStringLiteral("Data")) : folder, QStringLiteral("Voice/"));
    QDir().mkpath(voice);
    st.VoicePrefix = voice + QStringLiteral("JUN");
}
}
