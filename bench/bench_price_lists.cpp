// List benchmarks of the price and points screens on the demo shop
// (tarvix-admin demo): the queries their lists run, read to the last row as
// the list model reads them before it shows the first screenful.
//
//   bench_price_lists [--db=sqlite|pg] [--scale=1] [--cache=DIR] [benchmark flags]
//
// The demo shop is the one bench_slips builds and keeps; it is built here
// when missing. The lists only read, so the shop is used as is.
#include "BenchShop.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "partners/PointsLogic.h"
#include "partners/PriceLogic.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {
using BenchShop::say;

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
void BM_ProductsFilter(benchmark::State &s) { readAll(s, PriceLists::products(PriceLists::ByName, u"고운"_s)); }
void BM_PriceInquiryAll(benchmark::State &s) { readAll(s, PriceInquiry::list(PriceLists::ByName, QString(), g_partner, u"20241231"_s)); }
void BM_PartnersAll(benchmark::State &s) { readAll(s, PriceLists::partners({0, 1, 2, 3}, QString())); }
void BM_PointsTargetsAll(benchmark::State &s) { readAll(s, PointsTargets::list(PointsTargetFilter())); }
void BM_PointsEventsYear(benchmark::State &s)
{
    readAll(s, PointsEvents::list(u"20240101"_s, u"20241231"_s, QString(), false));
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<char *> rest;
    BenchShop::parseArgs(argc, argv, rest);
    BenchShop::setUpProcess();
    if (!BenchShop::open(false))
        return 2;
    BenchShop::prepareShop();
    g_partner = Db::scalar(u"SELECT 거래처코드 FROM 거래처마스터 WHERE 거래구분 = 1 AND Del_Chk = 0 ORDER BY 거래처코드 LIMIT 1"_s)
                    .toString();
    say(u"shop: %1 products, %2 partners"_s
            .arg(Db::scalar(u"SELECT COUNT(*) FROM 사용상품"_s).toInt())
            .arg(Db::scalar(u"SELECT COUNT(*) FROM 거래처마스터"_s).toInt()));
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
