// Partner and customer lists on the demo shop (tarvix-admin demo): the first
// screenful of each list, a full filter while typing, and a sort by a
// column, each with the bare database work it stands on.
//
//   bench_partner_list [--db=sqlite|pg] [--scale=1] [--cache=DIR] [--pgdb=NAME] [benchmark flags]
//
// The demo shop is the one bench_slips builds and keeps (SQLite:
// <cache>/demo-<scale>.db; PostgreSQL: template database tvx_bench_<scale>);
// it is built here when missing. The lists only read.
#include "BenchShop.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/Settings.h"
#include "core/ui/QueryListModel.h"
#include "partners/PartnerEditor.h"
#include "partners/PartnerLedger.h"
#include <QGuiApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {
using BenchShop::say;

const int ScreenRows = 25; // rows a list shows at 1024x768

QList<ListColumn> customerColumns()
{
    return {{u"거래처코드"_s, u"코드"_s},
            {u"거래처명"_s, u"고객명"_s},
            {u"분류명칭"_s, u"분류"_s},
            {u"전화번호"_s, u"전화번호"_s},
            {u"핸드폰"_s, u"핸드폰"_s},
            {u"미금액"_s, u"미수금"_s, ListColumn::Money},
            {u"최근방문일"_s, u"최근방문일"_s, ListColumn::Date},
            {u"카드번호"_s, u"카드번호"_s},
            {u"현재포인트"_s, u"포인트"_s, ListColumn::Integer}};
}

// What the screen does: the list query into the model, then the texts of
// the rows the view paints first.
int showList(QueryListModel &model, bool customers, int key, const QString &text)
{
    PartnerEditor e(customers);
    QString sql;
    QVariantList b;
    if (!e.listQuery(key, text, -1, &sql, &b) || !model.setQuery(sql, b))
        return -1;
    qint64 n = 0;
    for (int r = 0; r < std::min(ScreenRows, model.rowCount()); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            n += model.data(model.index(r, c)).toString().size();
    benchmark::DoNotOptimize(n);
    return model.totalRows();
}

void BM_List(benchmark::State &state, bool customers, int key, const QString &text)
{
    QueryListModel model;
    model.setColumns(customerColumns());
    int rows = 0;
    for (auto _ : state)
        rows = showList(model, customers, key, text);
    if (rows < 0)
        state.SkipWithError("list failed");
    state.counters["rows"] = rows;
}

// Sorting the customer list by name, descending, as a click on the header does.
void BM_SortCustomers(benchmark::State &state)
{
    QueryListModel model;
    model.setColumns(customerColumns());
    showList(model, true, 0, QString());
    for (auto _ : state) {
        model.sort(1, Qt::DescendingOrder);
        benchmark::DoNotOptimize(model.data(model.index(0, 1)));
    }
    state.counters["rows"] = model.totalRows();
}

// The ledger of the partner with the most slips over the whole year.
QString g_busiest;
void BM_Ledger(benchmark::State &state)
{
    QueryListModel model;
    model.setColumns({{u"작업일자"_s, QString()}, {u"잔액"_s, QString(), ListColumn::Money}});
    for (auto _ : state) {
        const LedgerQuery q = PartnerLedger::ledger(g_busiest, u"20240101"_s, u"20241231"_s);
        model.setQuery(q.sql, q.binds);
        benchmark::DoNotOptimize(model.data(model.index(0, 1)));
    }
    state.counters["rows"] = model.totalRows();
}

// The bare work: the customers' rows read with plain SQL and nothing else.
void BM_BareCustomers(benchmark::State &state, const QString &where, const QVariantList &binds)
{
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(Db::main());
        q.setForwardOnly(true);
        q.prepare(u"SELECT 거래처코드, 거래처명, 거래처분류, 전화번호, 미금액, 최근방문일, 카드번호, 현재포인트 FROM 거래처마스터 "
                                 "WHERE Del_Chk = 0 AND 거래구분 = 3 "_s
                  + where + u" ORDER BY 거래처명, 거래처코드"_s);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        q.exec();
        qint64 n = 0;
        rows = 0;
        while (q.next()) {
            n += q.value(1).toString().size();
            ++rows;
        }
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows"] = rows;
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<char *> args;
    BenchShop::parseArgs(argc, argv, args);
    // --pgdb=NAME: another PostgreSQL database holding a demo shop, read as is.
    QString pgDb;
    std::vector<char *> rest;
    for (char *arg : args) {
        const QString a = QString::fromLocal8Bit(arg);
        if (a.startsWith(QLatin1String("--pgdb=")))
            pgDb = a.mid(7);
        else
            rest.push_back(arg);
    }
    BenchShop::setUpProcess();
    if (!(BenchShop::options().pg && !pgDb.isEmpty() ? BenchShop::openMain(pgDb) : BenchShop::open(false)))
        return 2;
    BenchShop::prepareShop();
    // Typing in the search field looks anywhere in the name.
    settings().ini.set(u"상품명검색법"_s, 1);
    g_busiest = Db::scalar(u"SELECT 거래처코드 FROM 전표마스터 WHERE 거래처코드 NOT IN ('X00000', 'X00001') AND Del_Chk = 0 "
                                          "GROUP BY 거래처코드 ORDER BY COUNT(*) DESC LIMIT 1"_s)
                    .toString();
    say(u"shop: %1 customers, %2 other partners; busiest partner %3"_s
            .arg(Db::scalar(u"SELECT COUNT(*) FROM 거래처마스터 WHERE 거래구분 = 3"_s).toInt())
            .arg(Db::scalar(u"SELECT COUNT(*) FROM 거래처마스터 WHERE 거래구분 <> 3"_s).toInt())
            .arg(g_busiest));
    auto ms = benchmark::kMillisecond;
    const QString kim = u"김"_s;
    benchmark::RegisterBenchmark("customers_first_screenful", BM_List, true, int(cls거래처마스터::고객_이름), QString())->Unit(ms);
    benchmark::RegisterBenchmark("bare_customers_all", BM_BareCustomers, QString(), QVariantList{})->Unit(ms);
    benchmark::RegisterBenchmark("customers_filter_name_kim", BM_List, true, int(cls거래처마스터::고객_이름), kim)->Unit(ms);
    benchmark::RegisterBenchmark("bare_customers_name_kim", BM_BareCustomers, u"AND 거래처명 LIKE ?"_s,
                                 QVariantList{u"%김%"_s})
        ->Unit(ms);
    benchmark::RegisterBenchmark("customers_filter_phone_12", BM_List, true, int(cls거래처마스터::고객_전화), u"12"_s)->Unit(ms);
    benchmark::RegisterBenchmark("customers_sort_by_name", BM_SortCustomers)->Unit(ms);
    benchmark::RegisterBenchmark("partners_first_screenful", BM_List, false, int(cls거래처마스터::검색_거래처명), QString())->Unit(ms);
    benchmark::RegisterBenchmark("partner_ledger_busiest_year", BM_Ledger)->Unit(ms);
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ConnectionUtility::close(QLatin1String(ConnName::Main));
    return 0;
}
