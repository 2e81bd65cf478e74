// Counter benchmarks on the demo shop (20,000 products, a year of slips):
//   scan_to_line:        a barcode scanned until its line is in the grid's
//                        model (lookup, price rows, price, cart, model update);
//   scan_to_line_kept:   the same plus the cart kept on disk, as the screen does;
//   f12_to_saved_reset:  a five-line cart paid all in cash and saved through
//                        the posting service, then reset for the next customer.
// Each reports its median in the counter "median_ms".
//
//   bench_pos [--db=sqlite|pg] [--scale=1] [--cache=DIR] [benchmark flags]
//
// The demo shop is the one bench_slips builds and keeps (SQLite:
// <cache>/demo-<scale>.db; PostgreSQL: template database tvx_bench_<scale>);
// it is built here when missing. Every run works on a fresh copy of its own.
#include "BenchShop.h"
#include "core/Clock.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "pos/PosCart.h"
#include "pos/PosCartModel.h"
#include "pos/PosRecovery.h"
#include "pos/PosSave.h"
#include "pos/PosTender.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {
QStringList barcodes;
QRandomGenerator rnd(7);

struct NoDevices : PosDevices
{
    void openDrawer() override {}
    bool printReceipt(const QString &, const QString &) override { return true; }
    void showLine(const Money &, const Money &) override {}
    void showPayment(const Money &, const Money &) override {}
    void showWelcome() override {}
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
    PosRecovery keep(u"b"_s, dir.filePath(u"cart.json"_s));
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
    std::vector<char *> rest;
    BenchShop::parseArgs(argc, argv, rest);
    BenchShop::setUpProcess();
    BenchShop::options().copyName = u"pos-run"_s;
    if (!BenchShop::open(true))
        return 2;
    BenchShop::prepareShop();
    Clock::setFixed(QDateTime(QDate(2024, 12, 31), QTime(12, 0, 0)));
    QSqlQuery q = Db::run(u"SELECT 바코드 FROM 사용상품 WHERE Del_Chk = 0 AND 바코드 <> '' ORDER BY 제품코드"_s);
    while (q.next())
        barcodes << q.value(0).toString();
    BenchShop::say(u"shop: %1 products with barcodes, %2 slips"_s
                       .arg(barcodes.size())
                       .arg(Db::scalar(u"SELECT COUNT(*) FROM 전표마스터"_s).toInt()));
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
