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

namespace BenchShop {
namespace {
QString scaleTag() { return QString::number(options().scale).replace(QLatin1Char('.'), QLatin1Char('_')); }
QString pgTemplate() { return QStringLiteral("tvx_bench_") + scaleTag(); }
QString sqliteTemplate() { return options().cache + QStringLiteral("/demo-") + scaleTag() + QStringLiteral(".db"); }

// Runs one statement on the server's maintenance database (CREATE/DROP DATABASE).
bool adminRun(const QString &sql)
{
    QString err;
    if (!ConnectionUtility::openServer(QStringLiteral("admin"), pgServer(), QStringLiteral("postgres"), env("TARVIX_PG_USER", "postgres"),
                                       env("TARVIX_PG_PASSWORD"), &err)) {
        say(err);
        return false;
    }
    bool ok;
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("admin"), false));
        ok = q.exec(sql);
        if (!ok)
            say(sql + QStringLiteral(": ") + q.lastError().text());
    }
    ConnectionUtility::close(QStringLiteral("admin"));
    return ok;
}

bool pgDatabaseExists(const QString &name)
{
    QString err;
    if (!ConnectionUtility::openServer(QStringLiteral("admin"), pgServer(), QStringLiteral("postgres"), env("TARVIX_PG_USER", "postgres"),
                                       env("TARVIX_PG_PASSWORD"), &err))
        return false;
    bool exists = false;
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("admin"), false));
        q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
        q.addBindValue(name);
        exists = q.exec() && q.next();
    }
    ConnectionUtility::close(QStringLiteral("admin"));
    return exists;
}

bool build(const QString &target)
{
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
        say(QStringLiteral("demo: ") + err);
    say(QStringLiteral("demo shop built in %1 s").arg(t.elapsed() / 1000.0, 0, 'f', 1));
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
        const QString building = pgTemplate() + QStringLiteral("_build");
        adminRun(QStringLiteral("DROP DATABASE IF EXISTS ") + building);
        return adminRun(QStringLiteral("CREATE DATABASE ") + building + QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0")) && build(building)
            && adminRun(QStringLiteral("ALTER DATABASE ") + building + QStringLiteral(" RENAME TO ") + pgTemplate());
    }
    QDir().mkpath(options().cache);
    if (QFile::exists(sqliteTemplate()))
        return true;
    const QString building = sqliteTemplate() + QStringLiteral(".build");
    removeSqlite(building);
    return build(building) && QFile::rename(building, sqliteTemplate());
}
}

Options &options()
{
    static Options o{false, 1.0, QDir::tempPath() + QStringLiteral("/tarvix-bench")};
    return o;
}

QString env(const char *name, const char *def)
{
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
        say(QStringLiteral("cannot open ") + target + QStringLiteral(": ") + err);
    app().DbType = options().pg ? 1 : 0;
    return ok;
}

QString freshCopyName()
{
    if (options().pg)
        return QStringLiteral("tvx_bench_") + QString(options().copyName).replace(QLatin1Char('-'), QLatin1Char('_'));
    return options().cache + QLatin1Char('/') + options().copyName + QLatin1Char('-') + scaleTag() + QStringLiteral(".db");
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
        adminRun(QStringLiteral("DROP DATABASE IF EXISTS ") + copy);
        if (!adminRun(QStringLiteral("CREATE DATABASE ") + copy + QStringLiteral(" TEMPLATE ") + pgTemplate()))
            return false;
    } else {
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
    app().StoreCode = QStringLiteral("0001");
    app().StoreMatches = true;
    LoadStoreSettings();
}
}
