// List benchmarks of the price and points screens on the demo shop
// (tarvix-admin demo): the queries their lists run, read to the last row as
// the list model reads them before it shows the first screenful.
//
//   bench_price_lists [--db=sqlite|pg] [--scale=1] [--cache=DIR] [benchmark flags]
//
// The demo shop is the one bench_slips builds and keeps; it is built here
// when missing. The lists only read, so the shop is used as is.
#include "core/AppState.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/PatchHist.h"
#include "core/Paths.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "partners/PointsLogic.h"
#include "partners/PriceLogic.h"
#include "slips/DemoShop.h"
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>

namespace {
struct Options
{
    bool pg = false;
    double scale = 1.0;
    QString cache = QDir::tempPath() + QStringLiteral("/tarvix-bench");
} opt;

QString env(const char *name, const char *def = "")
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromLatin1(def) : v;
}
QString pgServer() { return env("TARVIX_PG_HOST", "127.0.0.1") + QLatin1Char(':') + env("TARVIX_PG_PORT", "5432"); }
QString scaleTag() { return QString::number(opt.scale).replace(QLatin1Char('.'), QLatin1Char('_')); }
QString pgTemplate() { return QStringLiteral("tvx_bench_") + scaleTag(); }
QString sqliteTemplate() { return opt.cache + QStringLiteral("/demo-") + scaleTag() + QStringLiteral(".db"); }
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

bool adminRun(const QString &sql)
{
    QString err;
    if (!ConnectionUtility::openServer(QStringLiteral("admin"), pgServer(), QStringLiteral("postgres"), env("TARVIX_PG_USER", "postgres"),
                                       env("TARVIX_PG_PASSWORD"), &err))
        return false;
    bool ok;
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("admin"), false));
        ok = q.exec(sql);
    }
    ConnectionUtility::close(QStringLiteral("admin"));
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

bool build(const QString &target)
{
    if (!openMain(target))
        return false;
    QString err;
    if (!Schema::migrate(Db::main(), &err))
        return false;
    prepareShop();
    EnsureDefaultRows();
    DemoOptions d;
    d.scale = opt.scale;
    const bool ok = DemoShop::fill(d, &err);
    if (!ok)
        say(err);
    ConnectionUtility::close(QLatin1String(ConnName::Main));
    return ok;
}

bool openShop()
{
    if (opt.pg) {
        if (!openMain(pgTemplate())) {
            const QString building = pgTemplate() + QStringLiteral("_build");
            adminRun(QStringLiteral("DROP DATABASE IF EXISTS ") + building);
            if (!adminRun(QStringLiteral("CREATE DATABASE ") + building + QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0")) || !build(building)
                || !adminRun(QStringLiteral("ALTER DATABASE ") + building + QStringLiteral(" RENAME TO ") + pgTemplate()))
                return false;
            return openMain(pgTemplate());
        }
        return true;
    }
    QDir().mkpath(opt.cache);
    if (!QFile::exists(sqliteTemplate())) {
        const QString building = sqliteTemplate() + QStringLiteral(".build");
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(building + QString::fromLatin1(suffix));
        if (!build(building) || !QFile::rename(building, sqliteTemplate()))
            return false;
    }
    return openMain(sqliteTemplate());
}

QString g_partner;

// Reads every row of a list query, as QueryListModel does.
void readAll(benchmark::State &state, const PriceQuery &q)
{
    int rows = 0;
    for (auto _ : state) {
        const Db::Rows r = Db::select(q.sql, q.binds);
        rows = int(r.size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void BM_ProductsAll(benchmark::State &s) { readAll(s, PriceLists::products(PriceLists::ByName, QString())); }
void BM_ProductsFilter(benchmark::State &s) { readAll(s, PriceLists::products(PriceLists::ByName, QStringLiteral("고운"))); }
void BM_PriceInquiryAll(benchmark::State &s) { readAll(s, PriceInquiry::list(PriceLists::ByName, QString(), g_partner, QStringLiteral("20241231"))); }
void BM_PartnersAll(benchmark::State &s) { readAll(s, PriceLists::partners({0, 1, 2, 3}, QString())); }
void BM_PointsTargetsAll(benchmark::State &s) { readAll(s, PointsTargets::list(PointsTargetFilter())); }
void BM_PointsEventsYear(benchmark::State &s)
{
    readAll(s, PointsEvents::list(QStringLiteral("20240101"), QStringLiteral("20241231"), QString(), false));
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
        else if (a.startsWith(QLatin1String("--scale=")))
            opt.scale = a.mid(8).toDouble();
        else if (a.startsWith(QLatin1String("--cache=")))
            opt.cache = a.mid(8);
        else
            rest.push_back(argv[i]);
    }
    if (opt.scale <= 0)
        opt.scale = 1;
    const QTemporaryDir home;
    Paths::setProgramFolder(home.path());
    Paths::setIniFolder(home.path());
    Paths::ensureFolders();
    static RecordingSink quiet;
    setSink(&quiet);
    if (!openShop())
        return 2;
    prepareShop();
    g_partner = Db::scalar(QStringLiteral("SELECT 거래처코드 FROM 거래처마스터 WHERE 거래구분 = 1 AND Del_Chk = 0 ORDER BY 거래처코드 LIMIT 1"))
                    .toString();
    say(QStringLiteral("shop: %1 products, %2 partners")
            .arg(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM 사용상품")).toInt())
            .arg(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM 거래처마스터")).toInt()));
    auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("products_all", BM_ProductsAll)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("products_name_filter", BM_ProductsFilter)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("price_inquiry_all_products_with_partner_price", BM_PriceInquiryAll)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("partners_all", BM_PartnersAll)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("points_targets_all_customers", BM_PointsTargetsAll)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("points_rows_of_a_year", BM_PointsEventsYear)->UseRealTime()->Unit(ms);
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ConnectionUtility::close(QLatin1String(ConnName::Main));
    return 0;
}
