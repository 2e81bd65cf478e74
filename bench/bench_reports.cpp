// Report and export benchmarks on the demo shop (tarvix-admin demo): the
// year's sales lines to a spreadsheet, and the stock ledger of every
// product laid out and written as PDF. Each figure is shown with the bare
// database work it stands on.
//
//   bench_reports [--db=sqlite|pg] [--scale=1] [--cache=DIR] [benchmark flags]
//
// The demo shop is the one bench_slips builds and keeps (SQLite:
// <cache>/demo-<scale>.db; PostgreSQL: template database tvx_bench_<scale>);
// it is built here when missing. Reports only read, so the shop is used as is.
#include "BenchShop.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "reports/ListPrints.h"
#include "reports/Report.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {
using BenchShop::say;

const QString From = u"20240101"_s;
const QString To = u"20241231"_s;
int g_lines = 0;

void BM_ExportYearOfSalesLines(benchmark::State &state)
{
    for (auto _ : state) {
        const auto r = SlipExports::Proc거래내역엑셀(From, To, {1}, false);
        if (r != XlsxExport::Result::Saved)
            state.SkipWithError("export failed");
    }
    state.counters["lines"] = g_lines;
    state.counters["MB"] = QFileInfo(XlsxExport::path(u"거래내역"_s)).size() / 1e6;
}

// The same rows read with plain SQL and nothing else.
void BM_BareReadSalesLines(benchmark::State &state)
{
    for (auto _ : state) {
        QSqlQuery q(Db::main());
        q.setForwardOnly(true);
        q.prepare(u"SELECT h.작업일자, h.전표번호, h.전표종류, p.거래처명, i.제품코드, i.제품명, i.수량, i.거래단가, i.세액 "
                                 "FROM 전표마스터 h JOIN 입출상품 i ON i.작업일자 = h.작업일자 AND i.전표번호 = h.전표번호 AND i.Del_Chk = 0 "
                                 "LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 WHERE h.Del_Chk = 0 AND h.매장코드 = ? "
                                 "AND h.작업일자 >= ? AND h.작업일자 <= ? AND h.전표종류 IN (1) ORDER BY h.작업일자, h.전표번호, i.일련번호"_s);
        q.addBindValue(u"0001"_s);
        q.addBindValue(From);
        q.addBindValue(To);
        q.exec();
        qint64 n = 0;
        while (q.next())
            n += q.value(8).toLongLong() + q.value(5).toString().size();
        benchmark::DoNotOptimize(n);
    }
}

void BM_StockLedgerPdf(benchmark::State &state)
{
    PdfPresenter pdf;
    setReportPresenter(&pdf);
    for (auto _ : state) {
        if (ProductPrints::Proc현재고출력() != ReportResult::Shown)
            state.SkipWithError("print failed");
    }
    setReportPresenter(nullptr);
    state.counters["products"] = Db::scalar(u"SELECT COUNT(*) FROM 사용상품 WHERE Del_Chk = 0"_s).toInt();
}

void BM_BareReadProducts(benchmark::State &state)
{
    for (auto _ : state) {
        QSqlQuery q(Db::main());
        q.setForwardOnly(true);
        q.exec(u"SELECT * FROM 사용상품 WHERE Del_Chk = 0 ORDER BY 제품명, 제품코드"_s);
        qint64 n = 0;
        while (q.next())
            n += q.value(2).toString().size();
        benchmark::DoNotOptimize(n);
    }
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<char *> rest;
    BenchShop::parseArgs(argc, argv, rest);
    BenchShop::setUpProcess();
    if (!BenchShop::open(false))
        return 2;
    BenchShop::prepareShop();
    Report::installDefaultForms();
    g_lines = Db::scalar(u"SELECT COUNT(*) FROM 입출상품 i JOIN 전표마스터 h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 "
                                        "WHERE h.전표종류 = 1 AND h.Del_Chk = 0 AND i.Del_Chk = 0 AND h.작업일자 >= ? AND h.작업일자 <= ?"_s,
                         {From, To})
                  .toInt();
    say(u"shop: %1 sales lines in %2"_s.arg(g_lines).arg(From.left(4)));
    auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("export_year_of_sales_lines_xlsx", BM_ExportYearOfSalesLines)->UseRealTime()->Unit(ms)->Iterations(1);
    benchmark::RegisterBenchmark("bare_read_sales_lines", BM_BareReadSalesLines)->UseRealTime()->Unit(ms)->Iterations(1);
    benchmark::RegisterBenchmark("stock_ledger_all_products_pdf", BM_StockLedgerPdf)->UseRealTime()->Unit(ms)->Iterations(1);
    benchmark::RegisterBenchmark("bare_read_products", BM_BareReadProducts)->UseRealTime()->Unit(ms)->Iterations(1);
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ConnectionUtility::close(QLatin1String(ConnName::Main));
    return 0;
}
