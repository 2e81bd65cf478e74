#include "core/Startup.h"
#include "core/AppState.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/DialectExtra.h"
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

namespace {
const Settings &s() { return settings(); }
QString iniText(const char *k) { return s().ini.text(QString::fromUtf8(k)); }

void connectionFailed(const QString &detail)
{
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

bool openFileDb(const QString &path, int mdbMode, const QString &mdbId, const QString &mdbPass, QString *detail)
{
    if (mdbMode == 1 && Startup::MapShareDrive(mdbPass, mdbId, path).isEmpty()) {
        *detail = QStringLiteral("네트워크 공유 폴더에 연결할 수 없습니다: ") + path;
        return false;
    }
    QString err;
    if (ConnectionUtility::openFile(QLatin1String(ConnName::Main), path.trimmed(), iniText("MDB_DBPASS"), &err, mdbMode == 1)) {
        if (mdbMode == 1)
            inform(QStringLiteral("메세지"), QStringLiteral("데이타 파일이 네트워크 공유 폴더에 있습니다.\n\n여러 PC가 함께 쓰는 매장은 데이타베이스 서버(PostgreSQL)를 사용해 주십시요."));
        return true;
    }
    *detail = fileProblem(path.trimmed(), err);
    return false;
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
            ok = openFileDb(st.MainDbPath, s().ini.num(QStringLiteral("MDBMode")), iniText("MDBID"), iniText("MDBPass"), &detail);
        else
            ok = openServerDb(iniText("SqlServerName"), iniText("SqlName"), iniText("SqlID"), iniText("SqlPass"), &detail);
    } else if (t == 2 && Dialect::kindOfSetting(s().ini.num(QStringLiteral("DBTYPE_H"))) == DbKind::Sqlite) {
        ok = openFileDb(iniText("MainDataPath_H"), s().ini.num(QStringLiteral("MDBMode_H")), iniText("MDBID_H"), iniText("MDBPass_H"), &detail);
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
    SystemUtility::writeIni(QStringLiteral("DATA"), QStringLiteral("MAIN_DATABASE"), Paths::inProgram(QStringLiteral("Data/KvMain.db")), path);
    SystemUtility::writeIni(QStringLiteral("DATA"), QStringLiteral("BACKUP_DATABASE"), Paths::inProgram(QStringLiteral("backup/")), path);
    SystemUtility::writeIni(QStringLiteral("PROG_DEFINE"), QStringLiteral("프로그램시작"), QStringLiteral("3"), path);
    SystemUtility::writeIni(QStringLiteral("마스터"), QStringLiteral("기본직원암호"), QStringLiteral("1"), path);
}

bool prepare()
{
    AppState &st = app();
    st.ConnectTarget = 0;
    Paths::ensureFolders();
    ensureIniFile();
    LoadIniSettings();
    const QFileInfo ini(st.IniPath);
    if (ini.exists() && !ini.isReadable())
        inform(QStringLiteral("메세지"), QStringLiteral("설정 파일을 읽을 수 없어 기본값으로 시작합니다.\n\n") + st.IniPath, MsgIcon::Warning);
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
                sink().progressDone();
                connectionFailed(err);
                return false;
            }
        }
        st.StoreCode = QStringLiteral("0001");
        LoadStoreSettings();
        sink().progressDone();
    }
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
