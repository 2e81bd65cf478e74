/*
 * Backs up and restores the main database, whether a SQLite file or a PostgreSQL schema. A backup
 * is written to a .tmp file, by VACUUM INTO under a write lock or by pg_dump, then verified and
 * renamed over its final name. A restore first verifies the chosen file and refuses while other
 * copies of the program or other writers use the same database. It then writes a verified safety
 * copy and swaps in the backup, by file rename or by pg_restore in one transaction. Afterwards it
 * migrates the schema and reloads the store settings. Every error goes through fail(), and each
 * success writes a patch history row.
 */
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

using namespace Qt::StringLiterals;

namespace {
const QString Title = u"데이타백업 및 복원"_s;
const QString SrcBackup = u"modDataInit:mainDataBackup"_s;
const QString SrcRestore = u"modDataInit:mainDataRestore"_s;
// Named connections are added and removed around each use so they never clash with the main
// connection.
const char *const LockConn = "BackupLockConnection";
const char *const VerifyConn = "BackupVerifyConnection";

bool isPgMain() { return Db::isPg(Db::main()); }

// Embedded quotes are doubled, so a"b becomes "a""b".
QString quoteName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), u"\"\""_s);
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Replaces target with source in one step (rename over an existing file).
bool replaceFile(const QString &source, const QString &target)
{
    // On POSIX, rename replaces an existing target in one step, so a reader sees either the whole
    // old file or the whole new one.
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

bool syncFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    // fsync pushes the file's data to disk before it is renamed into place. A file that cannot be
    // opened read-write returns false.
    return ::fsync(f.handle()) == 0;
}

// The user tables of a SQLite connection.
QStringList sqliteTables(const QSqlDatabase &db)
{
    QStringList names;
    QSqlQuery q(db);
    // SQLite's internal sqlite_ tables are excluded. The underscore is escaped because LIKE treats
    // _ as a wildcard.
    if (q.exec(u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"_s))
        while (q.next())
            names << q.value(0).toString();
    return names;
}

// Counting stops at the first table that fails and reports "table: error" through why. Progress
// shows which table of how many is being counted.
bool countRows(const QSqlDatabase &db, const QStringList &tables, QHash<QString, qint64> *counts, QString *why,
               const QString &phase)
{
    QSqlQuery q(db);
    int i = 0;
    for (const QString &t : tables) {
        sink().progress(phase, ++i, int(tables.size()));
        if (!q.exec(u"SELECT COUNT(*) FROM "_s + quoteName(t)) || !q.next()) {
            *why = t + u": "_s + q.lastError().text();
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

// Host and port default to localhost and 5432 when unset. The major version is server_version_num
// divided by 10000, for example 160002 gives 16. If the query fails it stays 0, and PgTools::find
// then skips the versioned folder.
PgTarget pgTarget(const QSqlDatabase &db)
{
    PgTarget t;
    t.host = db.hostName().isEmpty() ? u"localhost"_s : db.hostName();
    t.port = db.port() > 0 ? db.port() : 5432;
    t.database = db.databaseName();
    t.user = db.userName();
    t.password = db.password();
    QSqlQuery q(db);
    if (q.exec(u"SELECT current_schema(), current_setting('server_version_num')"_s) && q.next()) {
        t.schema = q.value(0).toString();
        t.major = q.value(1).toInt() / 10000;
    }
    return t;
}

QStringList pgConnArgs(const PgTarget &t)
{
    // -w stops the tools from prompting; the password reaches them only through PGPASSWORD.
    return {u"-h"_s, t.host, u"-p"_s, QString::number(t.port), u"-U"_s, t.user,
            u"-w"_s, u"-d"_s, t.database};
}

// Runs a client program without a shell; the password goes to its environment only.
bool runTool(const QString &program, const QStringList &args, const QString &password, const QString &phase, QString *output,
             QString *why)
{
    if (program.isEmpty()) {
        *why = u"PostgreSQL 프로그램을 찾을 수 없습니다."_s;
        return false;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!password.isEmpty())
        env.insert(u"PGPASSWORD"_s, password);
    // A restore waits for other sessions' locks only so long.
    const QString options = env.value(u"PGOPTIONS"_s);
    // The 60000 ms lock timeout is appended to any PGOPTIONS already set rather than replacing
    // them.
    env.insert(u"PGOPTIONS"_s, (options.isEmpty() ? QString() : options + QLatin1Char(' ')) + u"-c lock_timeout=60000"_s);
    p.setProcessEnvironment(env);
    p.setProgram(program);
    p.setArguments(args);
    p.start();
    if (!p.waitForStarted(30000)) {
        *why = QFileInfo(program).fileName() + u" 실행 오류: "_s + p.errorString();
        return false;
    }
    int tick = 0;
    // Polling every 200 ms and pumping events keeps the window responsive during a long dump or
    // restore. The progress tick cycles from 0 to 99.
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
    // A crash or a nonzero exit code is a failure. The message is the tool's stderr, or the
    // process error when stderr is empty.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *why = QFileInfo(program).fileName() + u" 오류: "_s + (errText.isEmpty() ? p.errorString() : errText);
        return false;
    }
    return true;
}

bool pgDump(const PgTarget &t, const QString &file, QString *why)
{
    // -Fc writes the custom format that pg_restore reads and that verify recognises by its PGDMP
    // header. -n limits the dump to the current schema.
    QStringList args{u"-Fc"_s, u"-f"_s, file};
    if (!t.schema.isEmpty())
        args << u"-n"_s << t.schema;
    args << pgConnArgs(t);
    return runTool(PgTools::find(u"pg_dump"_s, t.major), args, t.password, u"백업 파일 작성"_s, nullptr, why);
}

bool checkFolder()
{
    if (QFileInfo(DbBackup::folder()).isDir())
        return true;
    inform(Title, u"백업폴더가 존재하지 않아, 백업을 진행할 수 없습니다"_s, MsgIcon::Warning);
    inform(Title, u"환경설정에서 백업폴더를 다시 지정해주시기 바랍니다"_s, MsgIcon::Warning);
    return false;
}
}

namespace PgTools {
// Looks first in the folder matching the server's major version, then on PATH, then in the
// highest-numbered version folder under /usr/lib/postgresql. An empty result makes runTool report
// that the program was not found.
QString find(const QString &program, int serverMajor)
{
    if (serverMajor > 0) {
        const QString own = u"/usr/lib/postgresql/%1/bin/"_s.arg(serverMajor) + program;
        if (QFileInfo(own).isExecutable())
            return own;
    }
    const QString onPath = QStandardPaths::findExecutable(program);
    if (!onPath.isEmpty())
        return onPath;
    QDir lib(u"/usr/lib/postgresql"_s);
    QStringList versions = lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Versions are compared as numbers, so "16" sorts before "9".
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) { return a.toDouble() > b.toDouble(); });
    for (const QString &v : versions) {
        const QString p = lib.filePath(v + u"/bin/"_s + program);
        if (QFileInfo(p).isExecutable())
            return p;
    }
    return QString();
}
}

QString DbBackup::folder()
{
    // Uses the configured BackupDbPath, or else the program's backup/ folder.
    const QString f = app().BackupDbPath.trimmed();
    return f.isEmpty() ? Paths::inProgram(u"backup/"_s) : f;
}

QString DbBackup::safetyFolder()
{
    // PostgreSQL safety copies go under the program's Data/BACKUP folder; SQLite ones go into a
    // BACKUP folder beside the live file.
    if (isPgMain())
        return Paths::inProgram(u"Data/BACKUP/"_s);
    return Paths::join(QFileInfo(Db::main().databaseName()).absolutePath(), u"BACKUP/"_s);
}

QString DbBackup::backupFileName()
{
    const QDateTime now = Clock::now();
    // A PostgreSQL backup is named by day only, so a second backup on the same day replaces the
    // first. A SQLite name carries yyMMddHHmmss, giving one file per second.
    if (isPgMain())
        return QLatin1Char('B') + now.toString(u"yyMMdd"_s) + u".dump"_s;
    return QLatin1Char('B') + now.toString(u"yyMMddHHmmss"_s) + u".db"_s;
}

QString DbBackup::safetyFileName()
{
    // One safety copy per day; a later restore that day replaces it.
    return QLatin1Char('R') + Clock::now().toString(u"yyMMdd"_s) + (isPgMain() ? u".dump"_s : u".db"_s);
}

QStringList DbBackup::listBackups(const QString &dir)
{
    // Only names of the current database kind are listed. They are newest first, because the
    // digits are in time order and the list is sorted in reverse.
    static const QRegularExpression sqliteName(u"^B\\d{12}\\.db$"_s);
    static const QRegularExpression pgName(u"^B\\d{6}\\.dump$"_s);
    const QRegularExpression &re = isPgMain() ? pgName : sqliteName;
    QStringList names;
    for (const QString &n : QDir(dir).entryList(QDir::Files, QDir::Name | QDir::Reversed))
        if (re.match(n).hasMatch())
            names << n;
    return names;
}

QString DbBackup::takenAt(const QString &fileName)
{
    // The year digits are prefixed with "20". A PostgreSQL name has no time part, so only the date
    // is returned; a non-matching name gives an empty string.
    static const QRegularExpression re(u"^B(\\d{6})(\\d{6})?\\.(db|dump)$"_s);
    const QRegularExpressionMatch m = re.match(fileName);
    if (!m.hasMatch())
        return QString();
    const QDate d = QDate::fromString(u"20"_s + m.captured(1), u"yyyyMMdd"_s);
    if (m.captured(2).isEmpty())
        return d.toString(u"yyyy-MM-dd"_s);
    return QDateTime(d, QTime::fromString(m.captured(2), u"HHmmss"_s)).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

QString DbBackup::busyMessage()
{
    return u"Tarvix을 백업하려면 작업피씨를 제외한 모든 Tarvix이 종료되어 있어야 합니다\n"
                          "Tarvix 종료후 다시 작업하시기 바랍니다.\n"
                          "종료한 후에도 같은메세지가 보인다면, 메인피씨를 재부팅하고 다시 작업하시기 바랍니다"_s;
}

namespace {
// The SQLite file a copy of the program on another program folder opens, read
// from that copy's INI; "" when it uses a server or cannot be told.
QString databaseOfCopy(const ProcessUtility::ProcInfo &p, const QString &programFolder)
{
    // Repeats this program's INI lookup for the other process, using its environment:
    // TARVIX_INI_DIR, else XDG_CONFIG_HOME/tarvix, else HOME/.config/tarvix. A relative folder is
    // resolved against that process's working folder.
    QString iniDir = p.env.value(u"TARVIX_INI_DIR"_s);
    if (iniDir.isEmpty()) {
        const QString xdg = p.env.value(u"XDG_CONFIG_HOME"_s);
        iniDir = Paths::join(xdg.isEmpty() ? Paths::join(p.env.value(u"HOME"_s), u".config"_s) : xdg,
                             u"tarvix"_s);
    }
    if (QDir::isRelativePath(iniDir))
        iniDir = Paths::join(p.cwd, iniDir);
    const QString ini = Paths::join(iniDir, u"VORNSHOP_S_SYS.INI"_s);
    if (!QFileInfo::exists(ini))
        return QString();
    // A nonzero DBTYPE means that copy uses a server, so there is no file to compare.
    if (SystemUtility::readIni(u"DATA"_s, u"DBTYPE"_s, u"0"_s, 20, ini).trimmed().toInt() != 0)
        return QString();
    QString db = SystemUtility::readIni(u"DATA"_s, u"MAIN_DATABASE"_s, QString(), 200, ini).trimmed();
    if (db.isEmpty())
        db = QString::fromLatin1(DefaultDatabase);
    // A relative database path is resolved against that copy's program folder, not this one's.
    return QDir::isRelativePath(db) ? Paths::join(programFolder, db) : db;
}
}

QString DbBackup::busyReason()
{
    QStringList pids;
    const QString ownProgram = Paths::programFolder();
    // canonicalFilePath resolves links, so two paths to the same file compare equal. For
    // PostgreSQL it stays empty and only the folder test applies.
    const QString ownDb = isPgMain() ? QString() : QFileInfo(Db::main().databaseName()).canonicalFilePath();
    for (qint64 pid : ProcessUtility::findCopies(ProcessUtility::ownNames())) {
        ProcessUtility::ProcInfo info;
        // Processes that have ended or whose /proc entry cannot be read are skipped.
        if (!ProcessUtility::readProc(u"/proc"_s, pid, &info))
            continue;
        const QString folder = ProcessUtility::programFolderOf(info);
        // A copy on another program folder counts when its INI names this file.
        if (ProcessUtility::sameFolder(folder, ownProgram)
            || (!ownDb.isEmpty() && QFileInfo(databaseOfCopy(info, folder)).canonicalFilePath() == ownDb))
            pids << QString::number(pid);
    }
    if (!pids.isEmpty())
        return u"같은 데이타베이스에서 작업중인 Tarvix이 있습니다 (프로세스 "_s + pids.join(u", "_s) + QLatin1Char(')');
    if (isPgMain())
        return QString();
    // A write lock held by any other connection (another PC on a share, a tool).
    QString reason;
    {
        QSqlDatabase lk = QSqlDatabase::addDatabase(Dialect::driverName(DbKind::Sqlite), QLatin1String(LockConn));
        lk.setDatabaseName(Db::main().databaseName());
        // A busy timeout of 0 makes BEGIN IMMEDIATE fail at once while another connection holds
        // the write lock, instead of waiting for it.
        lk.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=0"_s);
        if (lk.open()) {
            QSqlQuery q(lk);
            if (!q.exec(u"BEGIN IMMEDIATE"_s))
                reason = u"다른 연결이 데이타베이스에 저장하고 있습니다: "_s + q.lastError().text();
            else
                q.exec(u"ROLLBACK"_s);
        }
        lk.close();
    }
    // removeDatabase runs after the block so that no QSqlDatabase handle for the name is still
    // alive.
    QSqlDatabase::removeDatabase(QLatin1String(LockConn));
    return reason;
}

// Always returns false so that callers can write "return fail(...)".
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
        inform(Title, u"복원할 백업파일을 선택하십시오."_s, MsgIcon::Warning);
        return false;
    }
    if (!ask(Title, u"백업 및 복원 작업을 실행할때는 모든 Tarvix 프로그램을 종료해주어야 합니다.\n"
                                   "다른 PC에서 백업 및 복원할 데이타에 작업중인경우 해당 데이타에 손상이 갈수도 있습니다.\n"
                                   "작업을 계속 진행할까요?"_s))
        return false;
    if (mode == Mode::Backup) {
        if (backup().isEmpty())
            return false;
        inform(u"데이타백업완료"_s, u"데이타백업을 성공적으로 완료하였습니다."_s);
        return true;
    }
    // A bare file name is taken from the backup folder.
    const QString path = QFileInfo(file).isAbsolute() ? file : Paths::join(folder(), file);
    if (!restore(path))
        return false;
    inform(u"데이타복원완료"_s, u"데이타복원을 성공적으로 완료하였습니다."_s);
    return true;
}

QString DbBackup::backup()
{
    m_error.clear();
    if (!checkFolder()) {
        m_error = u"백업폴더가 존재하지 않아, 백업을 진행할 수 없습니다"_s;
        return QString();
    }
    QSqlDatabase db = Db::main();
    // The backup is refused while the main connection has an open transaction.
    if (Db::inTransaction(db)) {
        fail(SrcBackup, u"저장중인 작업이 끝난 후에 다시 백업하십시오."_s);
        return QString();
    }
    const QString path = Paths::join(folder(), backupFileName());
    const QString tmp = path + u".tmp"_s;
    // Removes any .tmp left behind by an earlier run that stopped.
    QFile::remove(tmp);
    QString why;
    QHash<QString, qint64> counts;
    if (Db::isPg(db)) {
        // pg_dump reads one snapshot; the same-day file is replaced only by a verified one.
        if (!pgDump(pgTarget(db), tmp, &why)) {
            QFile::remove(tmp);
            fail(SrcBackup, u"데이타백업 오류: "_s + why);
            return QString();
        }
    } else {
        // Other connections' saves wait while the counts and the copy are taken,
        // so the counts are the copy's; readers go on.
        bool ok = false;
        {
            QSqlDatabase lk = QSqlDatabase::addDatabase(Dialect::driverName(DbKind::Sqlite), QLatin1String(LockConn));
            lk.setDatabaseName(db.databaseName());
            // Unlike the busy probe, this waits up to the configured busy timeout for other
            // writers to finish.
            lk.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT="_s + QString::number(ConnectionUtility::busyTimeout()));
            if (!lk.open()) {
                why = lk.lastError().text();
            } else {
                QSqlQuery l(lk);
                if (!l.exec(u"BEGIN IMMEDIATE"_s)) {
                    why = u"다른 PC가 저장하고 있어 백업을 시작하지 못했습니다: "_s + l.lastError().text();
                } else {
                    // The counts and the VACUUM INTO on the main connection both run while this
                    // connection holds the write lock. Because other saves are blocked meanwhile,
                    // verify can compare the copy against counts from the same state.
                    ok = countRows(lk, sqliteTables(lk), &counts, &why, u"자료 건수 확인"_s);
                    if (ok) {
                        sink().progress(u"백업 파일 작성"_s);
                        QSqlQuery v(db);
                        v.prepare(u"VACUUM INTO ?"_s);
                        v.addBindValue(tmp);
                        ok = v.exec();
                        if (!ok)
                            why = v.lastError().text();
                    }
                    // The rollback releases the lock whether or not the copy succeeded.
                    l.exec(u"ROLLBACK"_s);
                }
                lk.close();
            }
        }
        QSqlDatabase::removeDatabase(QLatin1String(LockConn));
        if (!ok) {
            QFile::remove(tmp);
            fail(SrcBackup, u"데이타백업 오류: "_s + why);
            return QString();
        }
    }
    // For PostgreSQL, counts stays empty, so verify skips the row-count comparison.
    if (!verify(tmp, counts)) {
        const QString reason = m_error;
        QFile::remove(tmp);
        fail(SrcBackup, u"백업파일 확인에 실패하여 백업파일을 삭제하였습니다.\n"_s + reason);
        return QString();
    }
    // The tmp file is flushed before the rename, so the final name never points at data that is
    // not yet on disk.
    syncFile(tmp);
    if (!replaceFile(tmp, path)) {
        QFile::remove(tmp);
        fail(SrcBackup, u"백업파일을 저장하지 못했습니다: "_s + path);
        return QString();
    }
    sink().progressDone();
    writeHistory(u"DB BACKUP"_s, u"자료백업"_s);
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
        return bad(u"백업파일이 없습니다: "_s + file);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return bad(u"백업파일을 읽을 수 없습니다: "_s + file);
    // The first 16 bytes are enough to tell a pg_dump file from a SQLite file.
    const QByteArray head = f.read(16);
    f.close();
    sink().progress(u"백업파일 확인"_s);
    if (isPgMain()) {
        if (!head.startsWith("PGDMP"))
            return bad(u"PostgreSQL 백업파일(pg_dump)이 아닙니다: "_s + fi.fileName());
        const PgTarget t = pgTarget(Db::main());
        QString out, why;
        if (!runTool(PgTools::find(u"pg_restore"_s, t.major), {u"--list"_s, file}, QString(),
                     u"백업파일 확인"_s, &out, &why))
            return bad(u"손상된 백업파일입니다: "_s + why);
        // pg_restore writes into the schema named in the dump: one of another
        // schema would leave this database as it is.
        if (!out.contains(u" TABLE DATA "_s + t.schema + QLatin1Char(' ')))
            return bad(u"이 데이타베이스(스키마 "_s + t.schema + u")의 백업파일이 아닙니다: "_s + fi.fileName());
        // The table of contents lists even a file cut short: read every block too.
        if (!runTool(PgTools::find(u"pg_restore"_s, t.major), {u"-f"_s, QProcess::nullDevice(), file},
                     QString(), u"백업파일 확인"_s, nullptr, &why))
            return bad(u"손상된 백업파일입니다: "_s + why);
        sink().progressDone();
        return true;
    }
    // The first 16 bytes must be SQLite's file header, including its terminating zero byte.
    if (head != QByteArray("SQLite format 3\0", 16))
        return bad(u"SQLite 백업파일이 아닙니다: "_s + fi.fileName());
    QString why;
    {
        QSqlDatabase v = QSqlDatabase::addDatabase(Dialect::driverName(DbKind::Sqlite), QLatin1String(VerifyConn));
        v.setDatabaseName(file);
        v.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
        if (!v.open()) {
            why = u"백업파일을 열 수 없습니다: "_s + v.lastError().text();
        } else {
            QSqlQuery q(v);
            if (!q.exec(u"PRAGMA integrity_check"_s)) {
                why = u"손상된 백업파일입니다: "_s + q.lastError().text();
            } else {
                QStringList problems;
                // Up to five messages are kept; a single "ok" row means the file passed the check.
                while (q.next() && problems.size() < 5)
                    problems << q.value(0).toString();
                if (problems != QStringList{u"ok"_s})
                    why = u"손상된 백업파일입니다: "_s + problems.join(u"; "_s);
            }
            // The integrity query is finished before the same connection runs more queries.
            q.finish();
            const QStringList tables = why.isEmpty() ? sqliteTables(v) : QStringList();
            // A PATCH_HIST table, matched in any letter case, marks the file as this program's
            // database.
            if (why.isEmpty() && !tables.contains(QLatin1String("PATCH_HIST"), Qt::CaseInsensitive))
                why = u"Tarvix 데이타베이스의 백업파일이 아닙니다: "_s + fi.fileName();
            if (why.isEmpty() && !expected.isEmpty()) {
                QHash<QString, qint64> got;
                if (countRows(v, tables, &got, &why, u"백업 자료 건수 확인"_s)) {
                    // Each source table must have the same count in the copy; a missing table
                    // counts as -1. For example, 120 rows in the source and 119 in the copy give a
                    // message naming the table with 120 and 119.
                    for (auto it = expected.cbegin(); it != expected.cend() && why.isEmpty(); ++it)
                        if (got.value(it.key(), -1) != it.value())
                            why = u"%1 테이블의 자료 건수가 다릅니다 (원본 %2, 백업 %3)"_s
                                      .arg(it.key())
                                      .arg(it.value())
                                      .arg(got.value(it.key(), -1));
                    // A table in the copy that the source lacks shows up only as a difference in
                    // the number of tables.
                    if (why.isEmpty() && got.size() != expected.size())
                        why = u"백업파일의 테이블 수가 원본과 다릅니다"_s;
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
        return fail(SrcRestore, u"저장중인 작업이 끝난 후에 다시 복원하십시오."_s);
    if (!verify(file))
        return fail(SrcRestore, u"백업파일 확인에 실패하여 복원하지 않았습니다.\n"_s + m_error);
    // The busy check runs after the file is verified. The user sees the general busy message,
    // while the specific processes or lock error go to the log.
    const QString busy = busyReason();
    if (!busy.isEmpty()) {
        m_error = busy;
        logError(SrcRestore, busy);
        inform(Title, busyMessage(), MsgIcon::Warning);
        return false;
    }
    const QString safetyDir = safetyFolder();
    if (!QDir().mkpath(safetyDir))
        return fail(SrcRestore, u"안전 복사본 폴더를 만들 수 없습니다: "_s + safetyDir);
    const QString safety = Paths::join(safetyDir, safetyFileName());
    const QString safetyTmp = safety + u".tmp"_s;
    QFile::remove(safetyTmp);
    QString why;
    if (Db::isPg(db)) {
        const PgTarget t = pgTarget(db);
        sink().progress(u"현재 자료의 안전 복사본 작성"_s);
        if (!pgDump(t, safetyTmp, &why) || !verify(safetyTmp)) {
            QFile::remove(safetyTmp);
            // When pg_dump succeeded but verify failed, why is empty and verify's m_error is
            // reported instead.
            return fail(SrcRestore, u"현재 자료의 안전 복사본을 만들지 못해 복원하지 않았습니다.\n"_s + (why.isEmpty() ? m_error : why));
        }
        replaceFile(safetyTmp, safety);
        // --clean with --if-exists drops objects before recreating them. --single-transaction
        // rolls the whole restore back on any error, which is why the failure message says the
        // data is unchanged.
        QStringList args{u"--clean"_s, u"--if-exists"_s, u"--single-transaction"_s,
                         u"--no-owner"_s};
        args << pgConnArgs(t) << file;
        const bool ok = runTool(PgTools::find(u"pg_restore"_s, t.major), args, t.password, u"자료 복원"_s,
                                nullptr, &why);
        // Kept statements refer to the replaced tables.
        Db::reconnect(db);
        if (!ok)
            return fail(SrcRestore, u"데이타복원 오류 (자료는 복원 전 그대로입니다): "_s + why);
    } else {
        const QString live = db.databaseName();
        sink().progress(u"현재 자료의 안전 복사본 작성"_s);
        {
            QSqlQuery v(db);
            v.prepare(u"VACUUM INTO ?"_s);
            v.addBindValue(safetyTmp);
            if (!v.exec()) {
                QFile::remove(safetyTmp);
                return fail(SrcRestore, u"현재 자료의 안전 복사본을 만들지 못해 복원하지 않았습니다.\n"_s + v.lastError().text());
            }
        }
        syncFile(safetyTmp);
        if (!replaceFile(safetyTmp, safety)) {
            QFile::remove(safetyTmp);
            return fail(SrcRestore, u"안전 복사본을 저장하지 못했습니다: "_s + safety);
        }
        sink().progress(u"자료 복원"_s);
        const QString liveTmp = live + u".restore"_s;
        QFile::remove(liveTmp);
        // The backup is first copied next to the live file, so the final rename stays within one
        // file system and replaces the live file in one step.
        if (!QFile::copy(file, liveTmp) || !syncFile(liveTmp)) {
            QFile::remove(liveTmp);
            return fail(SrcRestore, u"복원할 파일을 복사하지 못했습니다: "_s + liveTmp);
        }
        // Cached statements are dropped and the connection closed before the file under them is
        // swapped.
        Db::forget(db.connectionName());
        db.close();
        // The old file's journal must never be read against the restored file.
        QFile::remove(live + u"-wal"_s);
        QFile::remove(live + u"-shm"_s);
        const bool moved = replaceFile(liveTmp, live);
        if (!moved)
            QFile::remove(liveTmp);
        // The connection is reopened even when the rename failed, so the program keeps working on
        // the old file. The SQLite session setup statements are run again either way.
        bool opened = db.open();
        if (opened) {
            QSqlQuery q(db);
            for (const QString &sql : Dialect::sessionSetup(DbKind::Sqlite))
                opened = opened && q.exec(sql);
        }
        if (!moved)
            return fail(SrcRestore, u"데이타베이스 파일을 바꾸지 못했습니다: "_s + live);
        if (!opened)
            return fail(SrcRestore, u"복원한 데이타베이스를 열지 못했습니다: "_s + db.lastError().text());
    }
    QString error;
    // After a restore by either path, the database is brought to the schema this program expects.
    if (!Schema::migrate(db, &error))
        return fail(SrcRestore, u"복원한 데이타베이스 갱신 오류: "_s + error);
    // The restored database's shop settings are the ones in force now.
    LoadStoreSettings();
    sink().progressDone();
    writeHistory(u"DB RESTORE"_s, u"자료복원"_s);
    return true;
}

QStringList DbBackup::prune(int keep)
{
    QStringList removed;
    // A keep below 1 removes nothing, so prune can never delete every backup.
    if (keep < 1)
        return removed;
    const QStringList names = listBackups();
    // The list is newest first, so everything from index keep onward is older. For example, keep 3
    // with five files removes the fourth and fifth.
    for (int i = keep; i < names.size(); ++i) {
        const QString p = Paths::join(folder(), names[i]);
        if (QFile::remove(p))
            removed << p;
    }
    return removed;
}
