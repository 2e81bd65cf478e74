#include "core/Backup.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/Dialect.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/PatchHist.h"
#include "core/Paths.h"
#include "core/ProcessUtility.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/SystemUtility.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <cstdio>
#include <unistd.h>

namespace {
const QString Title = QStringLiteral("데이타백업 및 복원");
const QString SrcBackup = QStringLiteral("modDataInit:mainDataBackup");
const QString SrcRestore = QStringLiteral("modDataInit:mainDataRestore");
const char *const LockConn = "BackupLockConnection";
const char *const VerifyConn = "BackupVerifyConnection";

bool isPgMain() { return Db::isPg(Db::main()); }

QString quoteName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Replaces target with source in one step (rename over an existing file).
bool replaceFile(const QString &source, const QString &target)
{
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

bool syncFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    return ::fsync(f.handle()) == 0;
}

// The user tables of a SQLite connection.
QStringList sqliteTables(const QSqlDatabase &db)
{
    QStringList names;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")))
        while (q.next())
            names << q.value(0).toString();
    return names;
}

bool countRows(const QSqlDatabase &db, const QStringList &tables, QHash<QString, qint64> *counts, QString *why,
               const QString &phase)
{
    QSqlQuery q(db);
    int i = 0;
    for (const QString &t : tables) {
        sink().progress(phase, ++i, int(tables.size()));
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + quoteName(t)) || !q.next()) {
            *why = t + QStringLiteral(": ") + q.lastError().text();
            return false;
        }
        counts->insert(t, q.value(0).toLongLong());
    }
    return true;
}

void writeHistory(const QString &ver, const QString &remark)
{
    clsPatch_Hist h;
    h.날짜 = Clock::workDate();
    h.번호 = h.new번호(h.날짜);
    h.KV_Ver = ver;
    h.KV_ETC = remark;
    h.KV_Date = Clock::stamp();
    h.UpDate(0);
}

struct PgTarget
{
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
    QString schema;
    int major = 0;
};

PgTarget pgTarget(const QSqlDatabase &db)
{
    PgTarget t;
    t.host = db.hostName().isEmpty() ? QStringLiteral("localhost") : db.hostName();
    t.port = db.port() > 0 ? db.port() : 5432;
    t.database = db.databaseName();
    t.user = db.userName();
    t.password = db.password();
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT current_schema(), current_setting('server_version_num')")) && q.next()) {
        t.schema = q.value(0).toString();
        t.major = q.value(1).toInt() / 10000;
    }
    return t;
}

QStringList pgConnArgs(const PgTarget &t)
{
    return {QStringLiteral("-h"), t.host, QStringLiteral("-p"), QString::number(t.port), QStringLiteral("-U"), t.user,
            QStringLiteral("-w"), QStringLiteral("-d"), t.database};
}

// Runs a client program without a shell; the password goes to its environment only.
bool runTool(const QString &program, const QStringList &args, const QString &password, const QString &phase, QString *output,
             QString *why)
{
    if (program.isEmpty()) {
        *why = QStringLiteral("PostgreSQL 프로그램을 찾을 수 없습니다.");
        return false;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), password);
    // A restore waits for other sessions' locks only so long.
    const QString options = env.value(QStringLiteral("PGOPTIONS"));
    env.insert(QStringLiteral("PGOPTIONS"), (options.isEmpty() ? QString() : options + QLatin1Char(' ')) + QStringLiteral("-c lock_timeout=60000"));
    p.setProcessEnvironment(env);
    p.setProgram(program);
    p.setArguments(args);
    p.start();
    if (!p.waitForStarted(30000)) {
        *why = QFileInfo(program).fileName() + QStringLiteral(" 실행 오류: ") + p.errorString();
        return false;
    }
    int tick = 0;
    while (!p.waitForFinished(200)) {
        if (p.state() == QProcess::NotRunning)
            break;
        sink().progress(phase, ++tick % 100, 0);
        QCoreApplication::processEvents();
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString errText = QString::fromUtf8(p.readAllStandardError()).trimmed();
    if (output)
        *output = out;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *why = QFileInfo(program).fileName() + QStringLiteral(" 오류: ") + (errText.isEmpty() ? p.errorString() : errText);
        return false;
    }
    return true;
}

bool pgDump(const PgTarget &t, const QString &file, QString *why)
{
    QStringList args{QStringLiteral("-Fc"), QStringLiteral("-f"), file};
    if (!t.schema.isEmpty())
        args << QStringLiteral("-n") << t.schema;
    args << pgConnArgs(t);
    return runTool(PgTools::find(QStringLiteral("pg_dump"), t.major), args, t.password, QStringLiteral("백업 파일 작성"), nullptr, why);
}

bool checkFolder()
{
    if (QFileInfo(DbBackup::folder()).isDir())
        return true;
    inform(Title, QStringLiteral("백업폴더가 존재하지 않아, 백업을 진행할 수 없습니다"), MsgIcon::Warning);
    inform(Title, QStringLiteral("환경설정에서 백업폴더를 다시 지정해주시기 바랍니다"), MsgIcon::Warning);
    return false;
}
}

namespace PgTools {
QString find(const QString &program, int serverMajor)
{
    if (serverMajor > 0) {
        const QString own = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(serverMajor) + program;
        if (QFileInfo(own).isExecutable())
            return own;
    }
    const QString onPath = QStandardPaths::findExecutable(program);
    if (!onPath.isEmpty())
        return onPath;
    QDir lib(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) { return a.toDouble() > b.toDouble(); });
    for (const QString &v : versions) {
        const QString p = lib.filePath(v + QStringLiteral("/bin/") + program);
        if (QFileInfo(p).isExecutable())
            return p;
    }
    return QString();
}
}

QString DbBackup::folder()
{
    const QString f = app().BackupDbPath.trimmed();
    return f.isEmpty() ? Paths::inProgram(QStringLiteral("backup/")) : f;
}

QString DbBackup::safetyFolder()
{
    if (isPgMain())
        return Paths::inProgram(QStringLiteral("Data/BACKUP/"));
    return Paths::join(QFileInfo(Db::main().databaseName()).absolutePath(), QStringLiteral("BACKUP/"));
}

QString DbBackup::backupFileName()
{
    const QDateTime now = Clock::now();
    if (isPgMain())
        return QLatin1Char('B') + now.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".dump");
    return QLatin1Char('B') + now.toString(QStringLiteral("yyMMddHHmmss")) + QStringLiteral(".db");
}

QString DbBackup::safetyFileName()
{
    return QLatin1Char('R') + Clock::now().toString(QStringLiteral("yyMMdd")) + (isPgMain() ? QStringLiteral(".dump") : QStringLiteral(".db"));
}

QStringList DbBackup::listBackups(const QString &dir)
{
    static const QRegularExpression sqliteName(QStringLiteral("^B\\d{12}\\.db$"));
    static const QRegularExpression pgName(QStringLiteral("^B\\d{6}\\.dump$"));
    const QRegularExpression &re = isPgMain() ? pgName : sqliteName;
    QStringList names;
    for (const QString &n : QDir(dir).entryList(QDir::Files, QDir::Name | QDir::Reversed))
        if (re.match(n).hasMatch())
            names << n;
    return names;
}

QString DbBackup::takenAt(const QString &fileName)
{
    static const QRegularExpression re(QStringLiteral("^B(\\d{6})(\\d{6})?\\.(db|dump)$"));
    const QRegularExpressionMatch m = re.match(fileName);
    if (!m.hasMatch())
        return QString();
    const QDate d = QDate::fromString(QStringLiteral("20") + m.captured(1), QStringLiteral("yyyyMMdd"));
    if (m.captured(2).isEmpty())
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    return QDateTime(d, QTime::fromString(m.captured(2), QStringLiteral("HHmmss"))).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString DbBackup::busyMessage()
{
    return QStringLiteral("Tarvix을 백업하려면 작업피씨를 제외한 모든 Tarvix이 종료되어 있어야 합니다\n"
                          "Tarvix 종료후 다시 작업하시기 바랍니다.\n"
                          "종료한 후에도 같은메세지가 보인다면, 메인피씨를 재부팅하고 다시 작업하시기 바랍니다");
}

namespace {
// The SQLite file a copy of the program on another program folder opens, read
// from that copy's INI; "" when it uses a server or cannot be told.
QString databaseOfCopy(const ProcessUtility::ProcInfo &p, const QString &programFolder)
{
    QString iniDir = p.env.value(QStringLiteral("TARVIX_INI_DIR"));
    if (iniDir.isEmpty()) {
        const QString xdg = p.env.value(QStringLiteral("XDG_CONFIG_HOME"));
        iniDir = Paths::join(xdg.isEmpty() ? Paths::join(p.env.value(QStringLiteral("HOME")), QStringLiteral(".config")) : xdg,
                             QStringLiteral("tarvix"));
    }
    if (QDir::isRelativePath(iniDir))
        iniDir = Paths::join(p.cwd, iniDir);
    const QString ini = Paths::join(iniDir, QStringLiteral("VORNSHOP_S_SYS.INI"));
    if (!QFileInfo::exists(ini))
        return QString();
    if (SystemUtility::readIni(QStringLiteral("DATA"), QStringLiteral("DBTYPE"), QStringLiteral("0"), 20, ini).trimmed().toInt() != 0)
        return QString();
    QString db = SystemUtility::readIni(QStringLiteral("DATA"), QStringLiteral("MAIN_DATABASE"), QString(), 200, ini).trimmed();
    if (db.isEmpty())
        db = QString::fromLatin1(DefaultDatabase);
    return QDir::isRelativePath(db) ? Paths::join(programFolder, db) : db;
}
}

QString DbBackup::busyReason()
{
    QStringList pids;
    const QString ownProgram = Paths::programFolder();
    const QString ownDb = isPgMain() ? QString() : QFileInfo(Db::main().databaseName()).canonicalFilePath();
    for (qint64 pid : ProcessUtility::findCopies(ProcessUtility::ownNames())) {
        ProcessUtility::ProcInfo info;
        if (!ProcessUtility::readProc(QStringLiteral("/proc"), pid, &info))
            continue;
        const QString folder = ProcessUtility::programFolderOf(info);
        // A copy on another program folder counts when its INI names this file.
        if (ProcessUtility::sameFolder(folder, ownProgram)
            || (!ownDb.isEmpty() && QFileInfo(databaseOfCopy(info, folder)).canonicalFilePath() == ownDb))
            pids << QString::number(pid);
    }
    if (!pids.isEmpty())
        return QStringLiteral("같은 데이타베이스에서 작업중인 Tarvix이 있습니다 (프로세스 ") + pids.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (isPgMain())
        return QString();
    // A write lock held by any other connection (another PC on a share, a tool).
    QString reason;
    {
        QSqlDatabase lk = QSqlDatabase::addDatabase(Dialect::driverName(DbKind::Sqlite), QLatin1String(LockConn));
        lk.setDatabaseName(Db::main().databaseName());
        lk.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (lk.open()) {
            QSqlQuery q(lk);
            if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
                reason = QStringLiteral("다른 연결이 데이타베이스에 저장하고 있습니다: ") + q.lastError().text();
            else
                q.exec(QStringLiteral("ROLLBACK"));
        }
        lk.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(LockConn));
    return reason;
}

bool DbBackup::fail(const QString &source, const QString &why)
{
    m_error = why;
    sink().progressDone();
    logError(source, why);
    inform(Title, why, MsgIcon::Critical);
    return false;
}

bool DbBackup::start(Mode mode, const QString &file)
{
    if (!checkFolder())
        return false;
    if (mode == Mode::Restore && file.trimmed().isEmpty()) {
        inform(Title, QStringLiteral("복원할 백업파일을 선택하십시오."), MsgIcon::Warning);
        return false;
    }
    if (!ask(Title, QStringLiteral("백업 및 복원 작업을 실행할때는 모든 Tarvix 프로그램을 종료해주어야 합니다.\n"
                                   "다른 PC에서 백업 및 복원할 데이타에 작업중인경우 해당 데이타에 손상이 갈수도 있습니다.\n"
                                   "작업을 계속 진행할까요?")))
        return false;
    if (mode == Mode::Backup) {
        if (backup().isEmpty())
            return false;
        inform(QStringLiteral("데이타백업완료"), QStringLiteral("데이타백업을 성공적으로 완료하였습니다."));
        return true;
    }
    const QString path = QFileInfo(file).isAbsolute() ? file : Paths::join(folder(), file);
    if (!restore(path))
        return false;
    inform(QStringLiteral("데이타복원완료"), QStringLiteral("데이타복원을 성공적으로 완료하였습니다."));
    return true;
}

QString DbBackup::backup()
{
    m_error.clear();
    if (!checkFolder()) {
        m_error = QStringLiteral("백업폴더가 존재하지 않아, 백업을 진행할 수 없습니다");
        return QString();
    }
    QSqlDatabase db = Db::main();
    if (Db::inTransaction(db)) {
        fail(SrcBackup, QStringLiteral("저장중인 작업이 끝난 후에 다시 백업하십시오."));
        return QString();
    }
    const QString path = Paths::join(folder(), backupFileName());
    const QString tmp = path + QStringLiteral(".tmp");
    QFile::remove(tmp);
    QString why;
    QHash<QString, qint64> counts;
    if (Db::isPg(db)) {
        // pg_dump reads one snapshot; the same-day file is replaced only by a verified one.
        if (!pgDump(pgTarget(db), tmp, &why)) {
            QFile::remove(tmp);
            fail(SrcBackup, QStringLiteral("데이타백업 오류: ") + why);
            return QString();
        }
    } else {
        // Other connections' saves wait while the counts and the copy are taken,
        // so the counts are the copy's; readers go on.
        bool ok = false;
        {
            QSqlDatabase lk = QSqlDatabase::addDatabase(Dialect::driverName(DbKind::Sqlite), QLatin1String(LockConn));
            lk.setDatabaseName(db.databaseName());
            lk.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=") + QString::number(ConnectionUtility::busyTimeout()));
            if (!lk.open()) {
                why = lk.lastError().text();
            } else {
                QSqlQuery l(lk);
                if (!l.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                    why = QStringLiteral("다른 PC가 저장하고 있어 백업을 시작하지 못했습니다: ") + l.lastError().text();
                } else {
                    ok = countRows(lk, sqliteTables(lk), &counts, &why, QStringLiteral("자료 건수 확인"));
                    if (ok) {
                        sink().progress(QStringLiteral("백업 파일 작성"));
                        QSqlQuery v(db);
                        v.prepare(QStringLiteral("VACUUM INTO ?"));
                        v.addBindValue(tmp);
                        ok = v.exec();
                        if (!ok)
                            why = v.lastError().text();
                    }
                    l.exec(QStringLiteral("ROLLBACK"));
                }
                lk.close();
            }
        }
        QSqlDatabase::removeDatabase(QLatin1String(LockConn));
        if (!ok) {
            QFile::remove(tmp);
            fail(SrcBackup, QStringLiteral("데이타백업 오류: ") + why);
            return QString();
        }
    }
    if (!verify(tmp, counts)) {
        const QString reason = m_error;
        QFile::remove(tmp);
        fail(SrcBackup, QStringLiteral("백업파일 확인에 실패하여 백업파일을 삭제하였습니다.\n") + reason);
        return QString();
    }
    syncFile(tmp);
    if (!replaceFile(tmp, path)) {
        QFile::remove(tmp);
        fail(SrcBackup, QStringLiteral("백업파일을 저장하지 못했습니다: ") + path);
        return QString();
    }
    sink().progressDone();
    writeHistory(QStringLiteral("DB BACKUP"), QStringLiteral("자료백업"));
    return path;
}

bool DbBackup::verify(const QString &file, const QHash<QString, qint64> &expected)
{
    m_error.clear();
    auto bad = [this](const QString &why) {
        m_error = why;
        sink().progressDone();
        return false;
    };
    const QFileInfo fi(file);
    if (!fi.isFile())
        return bad(QStringLiteral("백업파일이 없습니다: ") + file);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return bad(QStringLiteral("백업파일을 읽을 수 없습니다: ") + file);
    const QByteArray head = f.read(16);
    f.close();
    sink().progress(QStringLiteral("백업파일 확인"));
    if (isPgMain()) {
        if (!head.startsWith("PGDMP"))
            return bad(QStringLiteral("PostgreSQL 백업파일(pg_dump)이 아닙니다: ") + fi.fileName());
        const PgTarget t = pgTarget(Db::main());
        QString out, why;
        if (!runTool(PgTools::find(QStringLiteral("pg_restore"), t.major), {QStringLiteral("--list"), file}, QString(),
                     QStringLiteral("백업파일 확인"), &out, &why))
            return bad(QStringLiteral("손상된 백업파일입니다: ") + why);
        // pg_restore writes into the schema named in the dump: one of another
        // schema would leave this database as it is.
        if (!out.contains(QStringLiteral(" TABLE DATA ") + t.schema + QLatin1Char(' ')))
            return bad(QStringLiteral("이 데이타베이스(스키마 ") + t.schema + QStringLiteral(")의 백업파일이 아닙니다: ") + fi.fileName());
        // The table of contents lists even a file cut short: read every block too.
        if (!runTool(PgTools::find(QStringLiteral("pg_restore"), t.major), {QStringLiteral("-f"), QProcess::nullDevice(), file},
                     QString(), QStringLiteral("백업파일 확인"), nullptr, &why))
            return bad(QStringLiteral("손상된 백업파일입니다: ") + why);
        sink().progressDone();
        return true;
    }
    if (head != QByteArray("SQLite format 3\0", 16))
        return bad(QStringLiteral("SQLite 백업파일이 아닙니다: ") + fi.fileName());
    QString why;
    {
        QSqlDatabase v = QSqlDatabase::addDatabase(Dialect::driverName(DbKind::Sqlite), QLatin1String(VerifyConn));
        v.setDatabaseName(file);
        v.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!v.open()) {
            why = QStringLiteral("백업파일을 열 수 없습니다: ") + v.lastError().text();
        } else {
            QSqlQuery q(v);
            if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
                why = QStringLiteral("손상된 백업파일입니다: ") + q.lastError().text();
            } else {
                QStringList problems;
                while (q.next() && problems.size() < 5)
                    problems << q.value(0).toString();
                if (problems != QStringList{QStringLiteral("ok")})
                    why = QStringLiteral("손상된 백업파일입니다: ") + problems.join(QStringLiteral("; "));
            }
            q.finish();
            const QStringList tables = why.isEmpty() ? sqliteTables(v) : QStringList();
            if (why.isEmpty() && !tables.contains(QLatin1String("PATCH_HIST"), Qt::CaseInsensitive))
                why = QStringLiteral("Tarvix 데이타베이스의 백업파일이 아닙니다: ") + fi.fileName();
            if (why.isEmpty() && !expected.isEmpty()) {
                QHash<QString, qint64> got;
                if (countRows(v, tables, &got, &why, QStringLiteral("백업 자료 건수 확인"))) {
                    for (auto it = expected.cbegin(); it != expected.cend() && why.isEmpty(); ++it)
                        if (got.value(it.key(), -1) != it.value())
                            why = QStringLiteral("%1 테이블의 자료 건수가 다릅니다 (원본 %2, 백업 %3)")
                                      .arg(it.key())
                                      .arg(it.value())
                                      .arg(got.value(it.key(), -1));
                    if (why.isEmpty() && got.size() != expected.size())
                        why = QStringLiteral("백업파일의 테이블 수가 원본과 다릅니다");
                }
            }
            v.close();
        }
    }
    QSqlDatabase::removeDatabase(QLatin1String(VerifyConn));
    if (!why.isEmpty())
        return bad(why);
    sink().progressDone();
    return true;
}

bool DbBackup::restore(const QString &file)
{
    m_error.clear();
    QSqlDatabase db = Db::main();
    if (Db::inTransaction(db))
        return fail(SrcRestore, QStringLiteral("저장중인 작업이 끝난 후에 다시 복원하십시오."));
    if (!verify(file))
        return fail(SrcRestore, QStringLiteral("백업파일 확인에 실패하여 복원하지 않았습니다.\n") + m_error);
    const QString busy = busyReason();
    if (!busy.isEmpty()) {
        m_error = busy;
        logError(SrcRestore, busy);
        inform(Title, busyMessage(), MsgIcon::Warning);
        return false;
    }
    const QString safetyDir = safetyFolder();
    if (!QDir().mkpath(safetyDir))
        return fail(SrcRestore, QStringLiteral("안전 복사본 폴더를 만들 수 없습니다: ") + safetyDir);
    const QString safety = Paths::join(safetyDir, safetyFileName());
    const QString safetyTmp = safety + QStringLiteral(".tmp");
    QFile::remove(safetyTmp);
    QString why;
    if (Db::isPg(db)) {
        const PgTarget t = pgTarget(db);
        sink().progress(QStringLiteral("현재 자료의 안전 복사본 작성"));
        if (!pgDump(t, safetyTmp, &why) || !verify(safetyTmp)) {
            QFile::remove(safetyTmp);
            return fail(SrcRestore, QStringLiteral("현재 자료의 안전 복사본을 만들지 못해 복원하지 않았습니다.\n") + (why.isEmpty() ? m_error : why));
        }
        replaceFile(safetyTmp, safety);
        QStringList args{QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
                         QStringLiteral("--no-owner")};
        args << pgConnArgs(t) << file;
        const bool ok = runTool(PgTools::find(QStringLiteral("pg_restore"), t.major), args, t.password, QStringLiteral("자료 복원"),
                                nullptr, &why);
        // Kept statements refer to the replaced tables.
        Db::reconnect(db);
        if (!ok)
            return fail(SrcRestore, QStringLiteral("데이타복원 오류 (자료는 복원 전 그대로입니다): ") + why);
    } else {
        const QString live = db.databaseName();
        sink().progress(QStringLiteral("현재 자료의 안전 복사본 작성"));
        {
            QSqlQuery v(db);
            v.prepare(QStringLiteral("VACUUM INTO ?"));
            v.addBindValue(safetyTmp);
            if (!v.exec()) {
                QFile::remove(safetyTmp);
                return fail(SrcRestore, QStringLiteral("현재 자료의 안전 복사본을 만들지 못해 복원하지 않았습니다.\n") + v.lastError().text());
            }
        }
        syncFile(safetyTmp);
        if (!replaceFile(safetyTmp, safety)) {
            QFile::remove(safetyTmp);
            return fail(SrcRestore, QStringLiteral("안전 복사본을 저장하지 못했습니다: ") + safety);
        }
        sink().progress(QStringLiteral("자료 복원"));
        const QString liveTmp = live + QStringLiteral(".restore");
        QFile::remove(liveTmp);
        if (!QFile::copy(file, liveTmp) || !syncFile(liveTmp)) {
            QFile::remove(liveTmp);
            return fail(SrcRestore, QStringLiteral("복원할 파일을 복사하지 못했습니다: ") + liveTmp);
        }
        Db::forget(db.connectionName());
        db.close();
        // The old file's journal must never be read against the restored file.
        QFile::remove(live + QStringLiteral("-wal"));
        QFile::remove(live + QStringLiteral("-shm"));
        const bool moved = replaceFile(liveTmp, live);
        if (!moved)
            QFile::remove(liveTmp);
        bool opened = db.open();
        if (opened) {
            QSqlQuery q(db);
            for (const QString &sql : Dialect::sessionSetup(DbKind::Sqlite))
                opened = opened && q.exec(sql);
        }
        if (!moved)
            return fail(SrcRestore, QStringLiteral("데이타베이스 파일을 바꾸지 못했습니다: ") + live);
        if (!opened)
            return fail(SrcRestore, QStringLiteral("복원한 데이타베이스를 열지 못했습니다: ") + db.lastError().text());
    }
    QString error;
    if (!Schema::migrate(db, &error))
        return fail(SrcRestore, QStringLiteral("복원한 데이타베이스 갱신 오류: ") + error);
    // The restored database's shop settings are the ones in force now.
    LoadStoreSettings();
    sink().progressDone();
    writeHistory(QStringLiteral("DB RESTORE"), QStringLiteral("자료복원"));
    return true;
}

QStringList DbBackup::prune(int keep)
{
    QStringList removed;
    if (keep < 1)
        return removed;
    const QStringList names = listBackups();
    for (int i = keep; i < names.size(); ++i) {
        const QString p = Paths::join(folder(), names[i]);
        if (QFile::remove(p))
            removed << p;
    }
    return removed;
}
