// Counter benchmarks on the demo shop (20,000 products, a year of slips):
//   scan_to_line:        a barcode scanned until its line is in the grid's
//                        model (lookup, price rows, price, cart, model update);
//   scan_to_line_kept:   the same plus the cart kept on disk, as the screen does;
//   f12_to_saved_reset:  a five-line cart paid all in cash and saved through
//                        the posting service, then reset for the next customer.
// Each reports its median in the counter "median_ms".
//
//   bench_pos [--db=sqlite|pg] [--cache=DIR] [benchmark flags]
//
// The demo shop is built once and kept (SQLite: demo-1.db in the cache
// folder; PostgreSQL: the template database tvx_bench_1), shared with the
// slip benchmarks; every run works on a fresh copy.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/PatchHist.h"
#include "core/Paths.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "pos/PosCart.h"
#include "pos/PosCartModel.h"
#include "pos/PosRecovery.h"
#include "pos/PosSave.h"
#include "pos/PosTender.h"
#include "slips/DemoShop.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {
struct Options
{
    bool pg = false;
    QString cache = QDir::tempPath() + QStringLiteral("/tarvix-bench");
} opt;

QString env(const char *name, const char *def = "")
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromLatin1(def) : v;
}
QString pgServer() { return env("TARVIX_PG_HOST", "127.0.0.1") + QLatin1Char(':') + env("TARVIX_PG_PORT", "5432"); }
QString pgTemplate() { return QStringLiteral("tvx_bench_1"); }
QString pgRun() { return QStringLiteral("tvx_bench_pos_run"); }
QString sqliteTemplate() { return opt.cache + QStringLiteral("/demo-1.db"); }
QString sqliteRun() { return opt.cache + QStringLiteral("/pos-run-1.db"); }

void say(const QString &t) { QTextStream(stderr) << t << Qt::endl; }

bool openMain(const QString &target)
{
    QString err;
    const bool ok = opt.pg ? ConnectionUtility::openServer(QLatin1String(ConnName::Main), pgServer(), target, env("TARVIX_PG_USER", "postgres"),
                                                           env("TARVIX_PG_PASSWORD"), &err)
                           : ConnectionUtility::openFile(QLatin1String(ConnName::Main), target, QString(), &err);
    if (!ok)
        say(QStringLiteral("cannot open ") + target + QStringLiteral(": ") + err);
    app().DbType = opt.pg ? 1 : 0;
    return ok;
}

void prepareShop()
{
    LoadIniSettings();
    app().DbType = opt.pg ? 1 : 0;
    app().StoreCode = QStringLiteral("0001");
    app().StoreMatches = true;
    LoadStoreSettings();
}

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
    ConnectionUtility::openServer(QStringLiteral("admin"), pgServer(), QStringLiteral("postgres"), env("TARVIX_PG_USER", "postgres"),
                                  env("TARVIX_PG_PASSWORD"), &err);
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

bool buildDemo(const QString &target)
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
    QElapsedTimer t;
    t.start();
    const bool ok = DemoShop::fill(DemoOptions(), &err);
    if (!ok)
        say(QStringLiteral("demo: ") + err);
    say(QStringLiteral("demo shop built in %1 s").arg(t.elapsed() / 1000.0, 0, 'f', 1));
    ConnectionUtility::close(QLatin1String(ConnName::Main));
    return ok;
}

bool openFreshShop()
{
    if (opt.pg) {
        if (!pgDatabaseExists(pgTemplate())) {
            const QString building = pgTemplate() + QStringLiteral("_build");
            adminRun(QStringLiteral("DROP DATABASE IF EXISTS ") + building);
            if (!adminRun(QStringLiteral("CREATE DATABASE ") + building + QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0")) || !buildDemo(building))
                return false;
            if (!adminRun(QStringLiteral("ALTER DATABASE ") + building + QStringLiteral(" RENAME TO ") + pgTemplate()))
                return false;
        }
        adminRun(QStringLiteral("DROP DATABASE IF EXISTS ") + pgRun());
        if (!adminRun(QStringLiteral("CREATE DATABASE ") + pgRun() + QStringLiteral(" TEMPLATE ") + pgTemplate()))
            return false;
        return openMain(pgRun());
    }
    QDir().mkpath(opt.cache);
    if (!QFile::exists(sqliteTemplate())) {
        const QString building = sqliteTemplate() + QStringLiteral(".build");
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(building + QString::fromLatin1(suffix));
        if (!buildDemo(building))
            return false;
        if (!QFile::rename(building, sqliteTemplate()))
            return false;
    }
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(sqliteRun() + QString::fromLatin1(suffix));
    if (!QFile::copy(sqliteTemplate(), sqliteRun()))
        return false;
    QFile(sqliteRun()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The migration adds what this program's schema has beyond the kept shop.
    if (!openMain(sqliteRun()))
        return false;
    QString err;
    if (!Schema::migrate(Db::main(), &err)) {
        say(err);
        return false;
    }
    return true;
}

QStringList barcodes;
QRandomGenerator rnd(7);

struct NoDevices : PosDevices
{
    void openDrawer() override {}
    bool printReceipt(const QString &, const QString &) override { return true; }
    void showAmount(const Money &) override {}
};

void reportMedian(benchmark::State &state, std::vector<double> &ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

void scanToLine(benchmark::State &state, bool kept)
{
    const PosSettings s = PosSettings::current();
    PosDbLookup lookup;
    PosCart cart(s, lookup);
    PosTender tender(s);
    PosCartModel model(cart);
    QTemporaryDir dir;
    PosRecovery keep(QStringLiteral("b"), dir.filePath(QStringLiteral("cart.json")));
    std::vector<double> ms;
    QElapsedTimer t;
    for (auto _ : state) {
        if (cart.lineCount() >= 30) {
            state.PauseTiming();
            cart.clearLines();
            state.ResumeTiming();
        }
        const QString code = barcodes.at(rnd.bounded(int(barcodes.size())));
        t.start();
        const PosCart::ScanResult r = cart.enterCode(code);
        benchmark::DoNotOptimize(model.data(model.index(r.row, PosCartModel::ColAmount)));
        if (kept) {
            tender.setDue(cart.total());
            keep.store(cart, tender, {});
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (r.outcome != PosCart::ScanResult::Added)
            state.SkipWithError("scan did not add a line");
    }
    reportMedian(state, ms);
}

void BM_ScanToLine(benchmark::State &state) { scanToLine(state, false); }
void BM_ScanToLineKept(benchmark::State &state) { scanToLine(state, true); }

void BM_F12ToSavedReset(benchmark::State &state)
{
    const PosSettings s = PosSettings::current();
    PosDbLookup lookup;
    PosCart cart(s, lookup);
    PosTender tender(s);
    PosCartModel model(cart);
    NoDevices dev;
    PosSave save(cart, tender, dev);
    save.printOn = false;
    std::vector<double> ms;
    QElapsedTimer t;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 5; ++i)
            cart.enterCode(barcodes.at(rnd.bounded(int(barcodes.size()))));
        state.ResumeTiming();
        t.start();
        tender.setDue(cart.total());
        tender.allCash();
        const PosSave::Result r = save.Datasave();
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (r.outcome != PosSave::Outcome::Saved)
            state.SkipWithError("save failed");
    }
    reportMedian(state, ms);
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<char *> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--db=pg"))
            opt.pg = true;
        else if (a == QLatin1String("--db=sqlite"))
            opt.pg = false;
        else if (a.startsWith(QLatin1String("--cache=")))
            opt.cache = a.mid(8);
        else
            rest.push_back(argv[i]);
    }
    const QTemporaryDir home;
    Paths::setProgramFolder(home.path());
    Paths::setIniFolder(home.path());
    Paths::ensureFolders();
    static RecordingSink quiet;
    setSink(&quiet);
    if (!openFreshShop())
        return 2;
    prepareShop();
    Clock::setFixed(QDateTime(QDate(2024, 12, 31), QTime(12, 0, 0)));
    QSqlQuery q = Db::run(QStringLiteral("SELECT 바코드 FROM 사용상품 WHERE Del_Chk = 0 AND 바코드 <> '' ORDER BY 제품코드"));
    while (q.next())
        barcodes << q.value(0).toString();
    say(QStringLiteral("shop: %1 products with barcodes, %2 slips").arg(barcodes.size()).arg(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM 전표마스터")).toInt()));
    if (barcodes.isEmpty())
        return 2;

    benchmark::RegisterBenchmark("scan_to_line", BM_ScanToLine)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2000);
    benchmark::RegisterBenchmark("scan_to_line_kept", BM_ScanToLineKept)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(500);
    benchmark::RegisterBenchmark("f12_to_saved_reset", BM_F12ToSavedReset)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(200);
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ConnectionUtility::close(QLatin1String(ConnName::Main));
    return 0;
}
