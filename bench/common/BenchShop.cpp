/*
 * Builds the demo shop once per scale, keeps it, and opens it or a fresh copy of it as the main
 * connection. The kept shop is a PostgreSQL template database or an SQLite file in the cache
 * folder. It is built under a _build or .build name and renamed only after a good build, so a
 * broken build is never taken as the kept shop. CREATE, DROP and the existence check go through a
 * short-lived "admin" connection to the server's postgres database. Callers run parseArgs, then
 * setUpProcess, then open, then prepareShop; all of them read the same static options().
 */
#include "BenchShop.h"
#include "core/AppState.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/PatchHist.h"
#include "core/Paths.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "slips/DemoShop.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace BenchShop {
namespace {
// Dots become underscores, so scale 0.5 gives the names tvx_bench_0_5 and demo-0_5.db.
QString scaleTag() { return QString::number(options().scale).replace(QLatin1Char('.'), QLatin1Char('_')); }
QString pgTemplate() { return u"tvx_bench_"_s + scaleTag(); }
QString sqliteTemplate() { return options().cache + u"/demo-"_s + scaleTag() + u".db"_s; }

// Runs one statement on the server's maintenance database (CREATE/DROP DATABASE).
bool adminRun(const QString &sql)
{
    // Each call opens its own "admin" connection and closes it again before returning, so nothing
    // stays connected to the maintenance database.
    QString err;
    if (!ConnectionUtility::openServer(u"admin"_s, pgServer(), u"postgres"_s, env("TARVIX_PG_USER", "postgres"),
                                       env("TARVIX_PG_PASSWORD"), &err)) {
        say(err);
        return false;
    }
    bool ok;
    {
        // The query lives in its own scope so it is destroyed before the admin connection is
        // closed.
        QSqlQuery q(QSqlDatabase::database(u"admin"_s, false));
        ok = q.exec(sql);
        if (!ok)
            say(sql + u": "_s + q.lastError().text());
    }
    ConnectionUtility::close(u"admin"_s);
    return ok;
}

bool pgDatabaseExists(const QString &name)
{
    QString err;
    if (!ConnectionUtility::openServer(u"admin"_s, pgServer(), u"postgres"_s, env("TARVIX_PG_USER", "postgres"),
                                       env("TARVIX_PG_PASSWORD"), &err))
        return false;
    bool exists = false;
    {
        QSqlQuery q(QSqlDatabase::database(u"admin"_s, false));
        q.prepare(u"SELECT 1 FROM pg_database WHERE datname = ?"_s);
        q.addBindValue(name);
        exists = q.exec() && q.next();
    }
    ConnectionUtility::close(u"admin"_s);
    return exists;
}

bool build(const QString &target)
{
    // Fills an empty target with schema, settings, default rows and the demo data. The main
    // connection is closed at the end, which the PostgreSQL rename in ensureTemplate needs, since
    // a database with open sessions cannot be renamed.
    if (!openMain(target))
        return false;
    QString err;
    if (!Schema::migrate(Db::main(), &err)) {
        say(err);
        return false;
    }
    prepareShop();
    EnsureDefaultRows();
    DemoOptions d;
    d.scale = options().scale;
    QElapsedTimer t;
    t.start();
    const bool ok = DemoShop::fill(d, &err);
    if (!ok)
        say(u"demo: "_s + err);
    say(u"demo shop built in %1 s"_s.arg(t.elapsed() / 1000.0, 0, 'f', 1));
    ConnectionUtility::close(QLatin1String(ConnName::Main));
    return ok;
}

void removeSqlite(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QString::fromLatin1(suffix));
}

bool ensureTemplate()
{
    if (options().pg) {
        if (pgDatabaseExists(pgTemplate()))
            return true;
        const QString building = pgTemplate() + u"_build"_s;
        // A _build database left by an earlier broken build is dropped first, so CREATE DATABASE
        // does not fail on it.
        adminRun(u"DROP DATABASE IF EXISTS "_s + building);
        return adminRun(u"CREATE DATABASE "_s + building + u" ENCODING 'UTF8' TEMPLATE template0"_s) && build(building)
            && adminRun(u"ALTER DATABASE "_s + building + u" RENAME TO "_s + pgTemplate());
    }
    QDir().mkpath(options().cache);
    if (QFile::exists(sqliteTemplate()))
        return true;
    const QString building = sqliteTemplate() + u".build"_s;
    // This also clears the build file's -wal and -shm files from an earlier broken build.
    removeSqlite(building);
    return build(building) && QFile::rename(building, sqliteTemplate());
}
}

Options &options()
{
    // Defaults are SQLite, scale 1, and a tarvix-bench folder under the system temp path.
    static Options o{false, 1.0, QDir::tempPath() + u"/tarvix-bench"_s};
    return o;
}

QString env(const char *name, const char *def)
{
    // An empty variable counts as unset and gets the default.
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromLatin1(def) : v;
}

QString pgServer() { return env("TARVIX_PG_HOST", "127.0.0.1") + QLatin1Char(':') + env("TARVIX_PG_PORT", "5432"); }

bool openMain(const QString &target)
{
    QString err;
    const bool ok = options().pg ? ConnectionUtility::openServer(QLatin1String(ConnName::Main), pgServer(), target,
                                                                 env("TARVIX_PG_USER", "postgres"), env("TARVIX_PG_PASSWORD"), &err)
                                 : ConnectionUtility::openFile(QLatin1String(ConnName::Main), target, QString(), &err);
    if (!ok)
        say(u"cannot open "_s + target + u": "_s + err);
    // DbType follows the pg flag whether or not the open worked.
    app().DbType = options().pg ? 1 : 0;
    return ok;
}

QString freshCopyName()
{
    // Hyphens become underscores because the name goes unquoted into CREATE DATABASE.
    if (options().pg)
        return u"tvx_bench_"_s + QString(options().copyName).replace(QLatin1Char('-'), QLatin1Char('_'));
    return options().cache + QLatin1Char('/') + options().copyName + QLatin1Char('-') + scaleTag() + u".db"_s;
}

void say(const QString &text) { QTextStream(stderr) << text << Qt::endl; }

void parseArgs(int argc, char **argv, std::vector<char *> &rest)
{
    rest.assign(1, argv[0]);
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--db=pg"))
            options().pg = true;
        else if (a == QLatin1String("--db=sqlite"))
            options().pg = false;
        else if (a.startsWith(QLatin1String("--scale=")))
            options().scale = a.mid(8).toDouble();
        else if (a.startsWith(QLatin1String("--cache=")))
            options().cache = a.mid(8);
        else
            rest.push_back(argv[i]);
    }
    if (options().scale <= 0)
        options().scale = 1;
}

void setUpProcess()
{
    // Both are static, so the folder and the sink last until the program ends; QTemporaryDir
    // removes the folder then.
    static QTemporaryDir home;
    Paths::setProgramFolder(home.path());
    Paths::setIniFolder(home.path());
    Paths::ensureFolders();
    static RecordingSink quiet;
    setSink(&quiet);
}

bool open(bool freshCopy)
{
    if (!ensureTemplate())
        return false;
    if (!freshCopy)
        return openMain(options().pg ? pgTemplate() : sqliteTemplate());
    const QString copy = freshCopyName();
    if (options().pg) {
        // A copy left by an earlier run is dropped first; CREATE DATABASE ... TEMPLATE makes the
        // copy on the server.
        adminRun(u"DROP DATABASE IF EXISTS "_s + copy);
        if (!adminRun(u"CREATE DATABASE "_s + copy + u" TEMPLATE "_s + pgTemplate()))
            return false;
    } else {
        // QFile::copy does not overwrite, so the old copy and its -wal and -shm files go first.
        removeSqlite(copy);
        if (!QFile::copy(sqliteTemplate(), copy))
            return false;
        // The copy takes the kept file's mode, which may be read-only.
        QFile(copy).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (!openMain(copy))
        return false;
    // The kept shop may be older than this program's schema.
    QString err;
    if (!Schema::migrate(Db::main(), &err)) {
        say(err);
        return false;
    }
    return true;
}

void prepareShop()
{
    LoadIniSettings();
    app().DbType = options().pg ? 1 : 0;
    // Store 0001 is the 매장코드 that the benchmarks' queries and bare rows use.
    app().StoreCode = u"0001"_s;
    app().StoreMatches = true;
    LoadStoreSettings();
}
}
