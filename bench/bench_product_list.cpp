// Product list benchmarks on the demo shop (20,000 products): the first
// screenful of the product list screen, filters and a header sort, each
// with the bare database work it stands on.
//
//   bench_product_list [--db=sqlite|pg] [--scale=1] [--cache=DIR] [benchmark flags]
//
// Uses the demo shop bench_slips builds and keeps (SQLite: <cache>/demo-<scale>.db;
// PostgreSQL: template database tvx_bench_<scale>), built here when missing.
// It works on a copy, where every product allows the initial-consonant search.
#include "core/AppState.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/PatchHist.h"
#include "core/Paths.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/ui/QueryListModel.h"
#include "products/ProductFinder.h"
#include "slips/DemoShop.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTableView>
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
QString pgRun() { return QStringLiteral("tvx_plist_run"); }
QString sqliteTemplate() { return opt.cache + QStringLiteral("/demo-") + scaleTag() + QStringLiteral(".db"); }
QString sqliteRun() { return opt.cache + QStringLiteral("/plist-run-") + scaleTag() + QStringLiteral(".db"); }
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
        }
        ConnectionUtility::close(QLatin1String(ConnName::Main));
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
        if (!build(building) || !QFile::rename(building, sqliteTemplate()))
            return false;
    }
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(sqliteRun() + QString::fromLatin1(suffix));
    if (!QFile::copy(sqliteTemplate(), sqliteRun()))
        return false;
    return openMain(sqliteRun());
}

// The list the product screens show for a finder: the model reads the rows
// and a view shows its first screenful.
void runList(benchmark::State &state, const ProductFinder &f)
{
    QueryListModel model;
    QTableView view;
    view.resize(1000, 600);
    view.setModel(&model);
    int rows = 0;
    for (auto _ : state) {
        const ProductSql::ListSql l = f.statement();
        if (!model.setQuery(l.sql, l.binds))
            state.SkipWithError("query failed");
        // The first screenful as the view asks for it.
        const int shown = std::min(model.rowCount(), 25);
        for (int r = 0; r < shown; ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
        rows = model.totalRows();
    }
    state.counters["rows"] = rows;
}

void bare(benchmark::State &state, const ProductFinder &f)
{
    int rows = 0;
    for (auto _ : state) {
        const ProductSql::ListSql l = f.statement();
        QSqlQuery q(Db::main());
        q.setForwardOnly(true);
        q.prepare(l.sql);
        for (const QVariant &v : l.binds)
            q.addBindValue(v);
        q.exec();
        rows = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(1));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}

ProductFinder finder(int kind, const QString &text)
{
    ProductFinder f;
    f.kind = kind;
    f.text = text;
    f.filter.제품분류 = QString();
    return f;
}

void BM_ListAll(benchmark::State &s) { runList(s, finder(ProductSearch::전체, QString())); }
// Bare: the same product columns read with plain SQL, no class names, no model.
void BM_BareAll(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(Db::main());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT 제품코드, 제품명, 규격, 바코드, 사용자코드, 약어, 제조사, 제품분류, 가격분류, 입고단가, 도매단가, 소매단가, 기본단가, "
                              "재고수량, 창고수량, 적정재고, 안전재고, 디자인명, 매입거래처, Chk_Memo, 구분키, 포장수량, 자음검색여부, 평균단가, 소매단가 "
                              "FROM 사용상품 WHERE Del_Chk = 0 ORDER BY 제품명, 제품코드"));
        rows = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(1));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}
void BM_FilterNameContains(benchmark::State &s) { runList(s, finder(ProductSearch::제품명, QStringLiteral("우유"))); }
void BM_BareNameContains(benchmark::State &s) { bare(s, finder(ProductSearch::제품명, QStringLiteral("우유"))); }
void BM_FilterConsonants(benchmark::State &s) { runList(s, finder(ProductFinder::초성, QStringLiteral("ㅂㄴㄴ"))); }
void BM_FilterBarcodePrefix(benchmark::State &s) { runList(s, finder(ProductSearch::바코드, QStringLiteral("88012"))); }
void BM_FilterMakerContains(benchmark::State &s) { runList(s, finder(ProductSearch::제조사, QStringLiteral("맑은"))); }

void BM_SortByName(benchmark::State &state)
{
    QueryListModel model;
    model.setColumns(QList<ListColumn>{{QStringLiteral("제품코드"), QStringLiteral("제품코드")}, {QStringLiteral("제품명"), QStringLiteral("상품명")}});
    const ProductSql::ListSql l = finder(ProductSearch::전체, QString()).statement();
    model.setQuery(l.sql, l.binds);
    bool desc = false;
    for (auto _ : state) {
        model.sort(1, desc ? Qt::DescendingOrder : Qt::AscendingOrder);
        desc = !desc;
    }
    state.counters["rows"] = model.totalRows();
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication a(argc, argv);
    std::vector<char *> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--db=pg"))
            opt.pg = true;
        else if (arg == QLatin1String("--db=sqlite"))
            opt.pg = false;
        else if (arg.startsWith(QLatin1String("--scale=")))
            opt.scale = arg.mid(8).toDouble();
        else if (arg.startsWith(QLatin1String("--cache=")))
            opt.cache = arg.mid(8);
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
    // Name search "contains" and every product found by its initial consonants.
    settings().ini.set(QStringLiteral("상품명검색법"), 1);
    Db::exec(QStringLiteral("UPDATE 사용상품 SET 자음검색여부 = 1"));
    say(QStringLiteral("shop: %1 live products").arg(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM 사용상품 WHERE Del_Chk = 0")).toInt()));
    // Every figure on a warm database: read the products once.
    for (int i = 0; i < 2; ++i) {
        QSqlQuery warm(Db::main());
        warm.setForwardOnly(true);
        warm.exec(QStringLiteral("SELECT * FROM 사용상품"));
        while (warm.next()) {
        }
    }
    auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("list_all_first_screenful", BM_ListAll)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("bare_read_list_all", BM_BareAll)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("filter_name_contains", BM_FilterNameContains)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("bare_name_contains", BM_BareNameContains)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("filter_initial_consonants", BM_FilterConsonants)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("filter_barcode_prefix", BM_FilterBarcodePrefix)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("filter_maker_contains", BM_FilterMakerContains)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("sort_by_name", BM_SortByName)->UseRealTime()->Unit(ms);
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ConnectionUtility::close(QLatin1String(ConnName::Main));
    if (!opt.pg)
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(sqliteRun() + QString::fromLatin1(suffix));
    return 0;
}
