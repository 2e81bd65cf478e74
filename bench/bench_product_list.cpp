// Product list benchmarks on the demo shop (20,000 products): the first
// screenful of the product list screen, filters and a header sort, each
// with the bare database work it stands on.
//
//   bench_product_list [--db=sqlite|pg] [--scale=1] [--cache=DIR] [benchmark flags]
//
// Uses the demo shop bench_slips builds and keeps (SQLite: <cache>/demo-<scale>.db;
// PostgreSQL: template database tvx_bench_<scale>), built here when missing.
// It works on a copy, where every product allows the initial-consonant search.
#include "BenchShop.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/Settings.h"
#include "core/ui/QueryListModel.h"
#include "products/ProductFinder.h"
#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTableView>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {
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
        q.exec(u"SELECT 제품코드, 제품명, 규격, 바코드, 사용자코드, 약어, 제조사, 제품분류, 가격분류, 입고단가, 도매단가, 소매단가, 기본단가, "
                              "재고수량, 창고수량, 적정재고, 안전재고, 디자인명, 매입거래처, Chk_Memo, 구분키, 포장수량, 자음검색여부, 평균단가, 소매단가 "
                              "FROM 사용상품 WHERE Del_Chk = 0 ORDER BY 제품명, 제품코드"_s);
        rows = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(1));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}
void BM_FilterNameContains(benchmark::State &s) { runList(s, finder(ProductSearch::제품명, u"우유"_s)); }
void BM_BareNameContains(benchmark::State &s) { bare(s, finder(ProductSearch::제품명, u"우유"_s)); }
void BM_FilterConsonants(benchmark::State &s) { runList(s, finder(ProductFinder::초성, u"ㅂㄴㄴ"_s)); }
void BM_FilterBarcodePrefix(benchmark::State &s) { runList(s, finder(ProductSearch::바코드, u"88012"_s)); }
void BM_FilterMakerContains(benchmark::State &s) { runList(s, finder(ProductSearch::제조사, u"맑은"_s)); }

void BM_SortByName(benchmark::State &state)
{
    QueryListModel model;
    model.setColumns(QList<ListColumn>{{u"제품코드"_s, u"제품코드"_s}, {u"제품명"_s, u"상품명"_s}});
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
    std::vector<char *> rest;
    BenchShop::parseArgs(argc, argv, rest);
    BenchShop::setUpProcess();
    BenchShop::options().copyName = u"plist-run"_s;
    if (!BenchShop::open(true))
        return 2;
    BenchShop::prepareShop();
    // Name search "contains" and every product found by its initial consonants.
    settings().ini.set(u"상품명검색법"_s, 1);
    Db::exec(u"UPDATE 사용상품 SET 자음검색여부 = 1"_s);
    BenchShop::say(u"shop: %1 live products"_s.arg(Db::scalar(u"SELECT COUNT(*) FROM 사용상품 WHERE Del_Chk = 0"_s).toInt()));
    // Every figure on a warm database: read the products once.
    for (int i = 0; i < 2; ++i) {
        QSqlQuery warm(Db::main());
        warm.setForwardOnly(true);
        warm.exec(u"SELECT * FROM 사용상품"_s);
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
    if (!BenchShop::options().pg)
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(BenchShop::freshCopyName() + QString::fromLatin1(suffix));
    return 0;
}
