// Slip benchmarks on a demo shop (tarvix-admin demo): at scale 1, 20,000
// products, 2,000 partners and a year of about 110,000 slips with 330,000
// lines, without a closing. Every figure is printed with its ratio to the
// bare database work it stands on.
//
//   bench_slips [--db=sqlite|pg] [--scale=1] [--cache=DIR] [--tills=4] [--till-sales=500] [benchmark flags]
//
// The demo shop is built once per scale and kept (SQLite: a file in the
// cache folder; PostgreSQL: a template database) and every run works on a
// fresh copy. PostgreSQL comes from TARVIX_PG_HOST/PORT/USER/PASSWORD.
#include "BenchShop.h"
#include "core/Clock.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "products/cls사용제품.h"
#include "slips/DemoShop.h"
#include "slips/cls입출상품.h"
#include "slips/cls전표마스터.h"
#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <map>

using namespace Qt::StringLiterals;

namespace {
using BenchShop::env;
using BenchShop::say;

// Till settings from --tills= and --till-sales=, read by runTills and by BM_Tills, which expects
// tills × tillSales sales (4 × 500 = 2,000 by default).
struct TillOptions
{
    int tills = 4;
    int tillSales = 500;
} opt;

// ---- shared pieces --------------------------------------------------------

struct Shop
{
    // Live product codes in 제품코드 order; the barcode at the same index belongs to the same product,
    // so the two lists stay parallel.
    QStringList products;
    QStringList barcodes;
    // Codes from 거래처마스터 with 거래구분 = 3; saveSale and bareWrites draw one at random per sale and
    // fall back to an empty code or X00001 when there are none.
    QStringList customers;
    QString busiest;
    // Live 입출상품 rows of the busiest product dated halfYear or later, counted once in loadShop
    // before any benchmark adds to them, and shown as later_lines.
    int laterLines = 0;
    // Dates are yyyyMMdd text, so the >= comparisons in the queries order them correctly as
    // strings.
    QString lastDay = u"20241231"_s;
    QString halfYear = u"20240701"_s;
    // At most 2,000, newest first; because bareWrites picks from rows read out of 거래처집계, its
    // update names a row that exists.
    QList<QPair<QString, QString>> days; // stored partner days (date, partner)
} shop;

// Fills the shared shop from the open main connection. main and tillMain call it after prepareShop
// and before any sale, since saveSale, bareWrites and the lookups index into these lists.
void loadShop()
{
    QSqlQuery q = Db::run(u"SELECT 제품코드, 바코드 FROM 사용상품 WHERE Del_Chk = 0 ORDER BY 제품코드"_s);
    while (q.next()) {
        shop.products << q.value(0).toString();
        shop.barcodes << q.value(1).toString();
    }
    QSqlQuery c = Db::run(u"SELECT 거래처코드 FROM 거래처마스터 WHERE 거래구분 = 3 ORDER BY 거래처코드"_s);
    while (c.next())
        shop.customers << c.value(0).toString();
    QSqlQuery d = Db::run(u"SELECT 작업일자, 거래처코드 FROM 거래처집계 WHERE 매장코드 = '0001' ORDER BY 작업일자 DESC LIMIT 2000"_s);
    while (d.next())
        shop.days << qMakePair(d.value(0).toString(), d.value(1).toString());
    shop.busiest = DemoShop::busiestProduct();
    shop.laterLines = Db::scalar(u"SELECT COUNT(*) FROM 입출상품 WHERE 제품코드 = ? AND 작업일자 >= ? AND Del_Chk = 0"_s,
                                 {shop.busiest, shop.halfYear})
                          .toInt();
}

// One generator serves every random pick, seeded 42 so each parent run draws the same sequence;
// tillMain reseeds it with the till id so tills draw differently.
QRandomGenerator rnd(42);

// One line where 단가 and 거래단가 are the price and 거래금액 is price × qty, e.g. qty 2 at 1,300 won gives
// 2,600 won; the code doubles as 제품명.
cls입출상품 lineOf(const QString &product, double qty, qint64 price)
{
    cls입출상품 l;
    l.제품코드 = product;
    l.제품명 = product;
    l.수량 = qty;
    l.단가 = Money::won(price);
    l.거래단가 = Money::won(price);
    l.거래금액 = Money::won(price) * qty;
    l.단가구분 = 2;
    return l;
}

// A cash sale of five lines to a member, with points, balance and daily totals.
bool saveSale(const QString &date, int lines, const QString &onlyProduct = QString(), QString *number = nullptr)
{
    cls전표마스터 h;
    h.작업일자 = date;
    h.전표종류 = 1;
    h.거래처코드 = shop.customers.isEmpty() ? QString() : shop.customers.at(rnd.bounded(int(shop.customers.size())));
    h.Chk_Memo = u"터치판매 New"_s;
    QList<cls입출상품> ls;
    Money total;
    // Quantities are 1 to 3 and prices 1,000 to 5,900 won in steps of 100, since bounded(n) yields
    // 0 to n-1; the sum of the lines becomes both 거래금액 and 현금.
    for (int i = 0; i < lines; ++i) {
        const QString p = onlyProduct.isEmpty() ? shop.products.at(rnd.bounded(int(shop.products.size()))) : onlyProduct;
        ls << lineOf(p, 1 + rnd.bounded(3), 1000 + 100 * rnd.bounded(50));
        total += ls.last().거래금액;
    }
    h.거래금액 = total;
    h.현금 = total;
    // h.전표번호 is read only after Action전표저장, and callers use it to find the saved slip again.
    const bool ok = h.Action전표저장(ls);
    if (number)
        *number = h.전표번호;
    return ok;
}

// Last bare slip number used in this process. tillMain starts it at id × 100,000, so till 2 writes
// 200001, 200002 and on, apart from other tills while each till writes fewer than 100,000 sales.
int bareCounter = 0;

// A sale's durable writes and nothing else, each row with its own prepared
// statement in one transaction: the header, five lines, five product rows,
// the partner's day, a points row and the partner's balance, turnover and
// points (16 rows). The rows leave every figure as it was (header and lines
// are not live, the others are written with their own values), so the shop
// stays right for the integrity check after the run.
void bareWrites(int lines, QString *number, bool cancel = false, const QString &existing = QString())
{
    // Field width 6 pads with zeros, so counter 7 gives 000007; a cancel reuses the number the
    // earlier save handed back, so it updates those same rows.
    const QString no = cancel ? existing : u"%1"_s.arg(++bareCounter, 6, 10, QLatin1Char('0'));
    const QString customer = shop.customers.isEmpty() ? u"X00001"_s : shop.customers.at(rnd.bounded(int(shop.customers.size())));
    // All statements up to commit form one transaction; tillMain reports any SqlError thrown out
    // of here as a FAIL line.
    Transaction t;
    if (cancel)
        Db::run(u"UPDATE 전표마스터 SET Del_Chk = 2, Up_Date = ? WHERE 작업일자 = '29991231' AND 전표번호 = ?"_s, {Clock::stamp(), no});
    else
        Db::run(u"INSERT INTO 전표마스터 (작업일자, 전표번호, 거래처코드, 거래금액, 전표종류, 현금, 카드, 할인, 송금, 미대금, 결제, 비고, 매장코드, "
                               "담당코드, 거래시간, 마감일자, 전표CHK, Del_Chk, Up_Date, UP_Count, Chk_Memo, ETC_CHK) "
                               "VALUES ('29991231', ?, 'X00001', ?, 1, ?, 0, 0, 0, 0, 0, '', '0001', '', ?, '', 0, 1, ?, 0, '', 0)"_s,
                {no, Money::won(5000).toDb(), Money::won(5000).toDb(), Clock::stamp(), Clock::stamp()});
    for (int i = 0; i < lines; ++i) {
        // Products are picked at random on both save and cancel; that they differ does not matter,
        // since each product update adds 0 and writes 평균단가 back unchanged.
        const QString product = shop.products.at(rnd.bounded(int(shop.products.size())));
        if (cancel)
            Db::run(u"UPDATE 입출상품 SET Del_Chk = 2, UP_Date = ? WHERE 작업일자 = '29991231' AND 전표번호 = ? AND 일련번호 = ?"_s,
                    {Clock::stamp(), no, i + 1});
        else
            Db::run(u"INSERT INTO 입출상품 (작업일자, 전표번호, 일련번호, 제품코드, 제품명, 수량, BOX수량, 단가, 세액, 제품분류, 가격분류, 단가구분, "
                                   "거래단가, 비고, Del_Chk, UP_Date, UP_Count, Chk_Memo, 거래금액, 규격, 유효기간, 유효기간비고, 전표종류, 전재고, 현재고, "
                                   "재고단가, 이익금, 매장코드, 재고단가여부, 사이즈번호) VALUES ('29991231', ?, ?, ?, '', 1, 0, ?, 0, '', '', 2, ?, '', 1, ?, 0, "
                                   "'', ?, '', ' ', ' ', 1, 0, 0, 0, 0, '0001', 0, 0)"_s,
                    {no, i + 1, product, Money::won(1000).toDb(), Money::won(1000).toDb(), Clock::stamp(), Money::won(1000).toDb()});
        Db::run(u"UPDATE 사용상품 SET 재고수량 = 재고수량 + ?, 평균단가 = 평균단가 WHERE 제품코드 = ?"_s, {0.0, product});
    }
    // With no stored days the update names lastDay and the customer, which may match no row.
    const QPair<QString, QString> day = shop.days.isEmpty() ? qMakePair(shop.lastDay, customer) : shop.days.at(rnd.bounded(int(shop.days.size())));
    Db::run(u"UPDATE 거래처집계 SET 거래금액 = 거래금액 + ?, 현금 = 현금 + ? WHERE 작업일자 = ? AND 거래처코드 = ? AND 매장코드 = ?"_s,
            {0, 0, day.first, day.second, u"0001"_s});
    if (cancel)
        Db::run(u"UPDATE 사은점수이력 SET Del_Chk = 2 WHERE 작업일자 = '29991231' AND 작업번호 = ?"_s, {no});
    else
        Db::run(u"INSERT INTO 사은점수이력 (작업일자, 작업번호, 등록일자, 거래처코드, 사용구분, 사용점수, 현재점수, 비고, 환산단가, Del_Chk, 매장코드) "
                               "VALUES ('29991231', ?, '29991231', ?, 0, 50, 0, '', 0, 1, '0001')"_s,
                {no, customer});
    // Three separate statements on one partner row; five lines make 1 + 5 + 5 + 1 + 1 + 3 = 16
    // statements, one line makes 8.
    Db::run(u"UPDATE 거래처마스터 SET 미금액 = 미금액 + ? WHERE 거래처코드 = ?"_s, {0, customer});
    Db::run(u"UPDATE 거래처마스터 SET 거래금액 = 거래금액 + ? WHERE 거래처코드 = ?"_s, {0, customer});
    Db::run(u"UPDATE 거래처마스터 SET 현재포인트 = 현재포인트 + ? WHERE 거래처코드 = ?"_s, {0, customer});
    t.commit();
    if (number)
        *number = no;
}

// Statements and round trips of the posting, per operation.
struct Trips
{
    // Sums the per-operation differences of Db::stats(); report divides by n, so the counters are
    // means, e.g. 32 statements over 2 operations gives 16.
    Db::Stats sum;
    int n = 0;
    void add(const Db::Stats &before)
    {
        const Db::Stats now = Db::stats();
        sum.statements += now.statements - before.statements;
        sum.roundTrips += now.roundTrips - before.roundTrips;
        ++n;
    }
    void report(benchmark::State &state) const
    {
        // When nothing was added, no counters are set rather than dividing by zero.
        if (n == 0)
            return;
        state.counters["statements"] = double(sum.statements) / n;
        state.counters["round_trips"] = double(sum.roundTrips) / n;
    }
};

// Every line with its replayed figures, read in replay order, and written
// back in full batches: the bare work of a replay that rewrites every line.
struct LineFigures
{
    // The key of an 입출상품 row (작업일자, 전표번호, 일련번호) and its four figures; cost and profit stay
    // QVariant and are bound back as read, then cast to BIGINT.
    QString date, number;
    int seq = 0;
    double before = 0, after = 0;
    QVariant cost, profit;
};

// Reads every live line of store 0001 with its header's partner, ordered by product, then date,
// number and sequence. Binding an empty string to 작업일자 > ? admits every non-empty date. Only the
// key and the four figures (columns 1–3 and 7–10) are kept.
QList<LineFigures> scanAllLines()
{
    QList<LineFigures> out;
    QSqlQuery q = Db::run(u"SELECT i.제품코드, i.작업일자, i.전표번호, i.일련번호, i.전표종류, i.수량, i.거래단가, i.전재고, i.현재고, "
                                         "i.재고단가, i.이익금, h.거래처코드 FROM 입출상품 i LEFT JOIN 전표마스터 h ON h.작업일자 = i.작업일자 "
                                         "AND h.전표번호 = i.전표번호 WHERE i.매장코드 = ? AND i.Del_Chk = 0 AND i.작업일자 > ? "
                                         "ORDER BY i.제품코드, i.작업일자, i.전표번호, i.일련번호"_s,
                          {u"0001"_s, u""_s});
    while (q.next())
        out << LineFigures{q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(), q.value(7).toDouble(),
                           q.value(8).toDouble(), q.value(9), q.value(10)};
    return out;
}

// One UPDATE ... FROM (VALUES ...) per 500 lines with 7 bound values each, 3,500 per statement;
// 1,201 lines take statements of 500, 500 and 201, and an empty list runs none.
void rewriteLines(const QList<LineFigures> &lines)
{
    constexpr int PerStatement = 500;
    for (int from = 0; from < lines.size(); from += PerStatement) {
        const int n = std::min<int>(PerStatement, int(lines.size()) - from);
        QStringList vals;
        QVariantList b;
        for (int k = from; k < from + n; ++k) {
            const LineFigures &l = lines.at(k);
            // column1 to column7 are the names SQLite and PostgreSQL give to VALUES columns; the
            // CASTs give each column its type.
            vals << u"(CAST(? AS DOUBLE PRECISION), CAST(? AS DOUBLE PRECISION), CAST(? AS BIGINT), CAST(? AS BIGINT), "
                                   "CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS INTEGER))"_s;
            b << l.before << l.after << l.cost << l.profit << l.date << l.number << l.seq;
        }
        Db::run(u"UPDATE 입출상품 SET 전재고 = v.column1, 현재고 = v.column2, 재고단가 = v.column3, 이익금 = v.column4 FROM (VALUES "_s
                    + vals.join(u", "_s)
                    + u") AS v WHERE 입출상품.작업일자 = v.column5 AND 입출상품.전표번호 = v.column6 AND 입출상품.일련번호 = v.column7"_s,
                b);
    }
}

// ---- benchmarks -----------------------------------------------------------

void BM_SaveCashSale(benchmark::State &state)
{
    Trips trips;
    for (auto _ : state) {
        // Stats are read just before the sale, so only this sale's statements and round trips
        // count.
        const Db::Stats before = Db::stats();
        if (!saveSale(shop.lastDay, 5))
            state.SkipWithError("save failed");
        trips.add(before);
    }
    trips.report(state);
}

void BM_BareSale16Rows(benchmark::State &state)
{
    Trips trips;
    for (auto _ : state) {
        const Db::Stats before = Db::stats();
        // Five lines make bareWrites' 16 statements, the bare counterpart of
        // save_cash_sale_5_lines.
        bareWrites(5, nullptr);
        trips.add(before);
    }
    trips.report(state);
}

void BM_SaveBackdatedSale(benchmark::State &state)
{
    Trips trips;
    for (auto _ : state) {
        const Db::Stats before = Db::stats();
        // A one-line sale of the busiest product dated halfYear, so every later line of that
        // product comes after it; each iteration adds one more line at halfYear.
        if (!saveSale(shop.halfYear, 1, shop.busiest))
            state.SkipWithError("save failed");
        trips.add(before);
    }
    trips.report(state);
    state.counters["later_lines"] = shop.laterLines;
}

// Bare: the sale's rows, then every later line of the product read in order
// and written back with its figures in full batches.
void BM_BareBackdated(benchmark::State &state)
{
    for (auto _ : state) {
        Transaction t;
        QString no;
        // A one-line bare sale (8 statements), then the busiest product's lines from halfYear on
        // are read in order and written back with their own figures.
        bareWrites(1, &no);
        QSqlQuery q = Db::run(u"SELECT 작업일자, 전표번호, 일련번호, 전재고, 현재고, 재고단가, 이익금 FROM 입출상품 WHERE 제품코드 = ? "
                                             "AND 작업일자 >= ? AND Del_Chk = 0 ORDER BY 작업일자, 전표번호, 일련번호"_s,
                              {shop.busiest, shop.halfYear});
        QList<LineFigures> rows;
        while (q.next())
            rows << LineFigures{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toDouble(),
                                q.value(4).toDouble(), q.value(5), q.value(6)};
        rewriteLines(rows);
        t.commit();
    }
}

void BM_CancelSale(benchmark::State &state)
{
    Trips trips;
    for (auto _ : state) {
        // The sale to cancel is saved outside timing, and stats are read after ResumeTiming, so
        // only the cancel is measured and counted.
        state.PauseTiming();
        QString no;
        saveSale(shop.lastDay, 5, QString(), &no);
        state.ResumeTiming();
        const Db::Stats before = Db::stats();
        cls전표마스터 c;
        c.작업일자 = shop.lastDay;
        c.전표번호 = no;
        c.작업구분 = 2;
        if (!c.UpDate())
            state.SkipWithError("cancel failed");
        trips.add(before);
    }
    trips.report(state);
}

void BM_BareCancel16Rows(benchmark::State &state)
{
    Trips trips;
    for (auto _ : state) {
        state.PauseTiming();
        QString no;
        // The bare sale is written outside timing and its number goes to cancel mode, which
        // updates that header, its five lines and its points row.
        bareWrites(5, &no);
        state.ResumeTiming();
        const Db::Stats before = Db::stats();
        bareWrites(5, nullptr, true, no);
        trips.add(before);
    }
    trips.report(state);
}

void BM_ReplayAllProducts(benchmark::State &state)
{
    // Registered as replay_all_products with one iteration and an empty argument; lines is the
    // live line count after the run.
    for (auto _ : state)
        if (!cls입출상품::Action재고재계산Safe(QString()))
            state.SkipWithError("replay failed");
    state.counters["lines"] = Db::scalar(u"SELECT COUNT(*) FROM 입출상품 WHERE Del_Chk = 0"_s).toDouble();
}

void BM_ReplayAllProductsRewrite(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Setting every 현재고 to -999999 outside timing gives this replay the same start that
        // bare_scan_rewrite_all_lines has.
        Db::exec(u"UPDATE 입출상품 SET 현재고 = -999999"_s);
        state.ResumeTiming();
        if (!cls입출상품::Action재고재계산Safe(QString()))
            state.SkipWithError("replay failed");
    }
}

void BM_BareScanAllLines(benchmark::State &state)
{
    for (auto _ : state) {
        const QList<LineFigures> lines = scanAllLines();
        // DoNotOptimize keeps the scan's result from being discarded.
        benchmark::DoNotOptimize(lines.size());
    }
}

// The scan and every line written back with its figures, in one transaction,
// from the same start as the replay that rewrites every line (whose run
// after this one puts the figures right again).
void BM_BareScanRewriteAllLines(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Db::exec(u"UPDATE 입출상품 SET 현재고 = -999999"_s);
        state.ResumeTiming();
        Transaction t;
        // The scan runs after the reset, so the figures written back carry the -999999 in 현재고, and
        // the lines stay as the reset left them until the rewriting replay registered next.
        rewriteLines(scanAllLines());
        t.commit();
    }
}

void BM_BarcodeLookup(benchmark::State &state)
{
    cls사용제품 p;
    // Barcodes come at random from loadShop's list, so each lookup should find its product; a miss
    // marks the run as failed.
    for (auto _ : state)
        if (!p.RecordSelect(shop.barcodes.at(rnd.bounded(int(shop.barcodes.size()))), cls사용제품::키_바코드))
            state.SkipWithError("not found");
}

void BM_BareBarcodeSelect(benchmark::State &state)
{
    for (auto _ : state) {
        QSqlQuery q = Db::run(u"SELECT * FROM 사용상품 WHERE 바코드 = ?"_s, {shop.barcodes.at(rnd.bounded(int(shop.barcodes.size())))});
        if (!q.next())
            state.SkipWithError("not found");
    }
}

// Tills are child processes of this program.
struct TillResult
{
    // Numbers printed as "OK <number>", in the order the tills are read; failed counts FAIL lines
    // plus every till that exited non-zero.
    QStringList saved;
    int failed = 0;
};

// Starts opt.tills copies of this executable with TVX_BENCH_TILL set, so main hands each to
// tillMain, all aimed at the fresh copy this process opened. All are started before any is
// awaited, so they write at the same time; each is awaited without a time limit and its output
// read once it has finished.
TillResult runTills(bool bare)
{
    QList<QProcess *> procs;
    for (int i = 0; i < opt.tills; ++i) {
        auto *p = new QProcess;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(u"TVX_BENCH_TILL"_s, bare ? u"bare"_s : u"save"_s);
        e.insert(u"TVX_BENCH_TARGET"_s, BenchShop::freshCopyName());
        e.insert(u"TVX_BENCH_PG"_s, BenchShop::options().pg ? u"1"_s : u"0"_s);
        e.insert(u"TVX_BENCH_SALES"_s, QString::number(opt.tillSales));
        e.insert(u"TVX_BENCH_ID"_s, QString::number(i + 1));
        p->setProcessEnvironment(e);
        procs << p;
    }
    for (QProcess *p : procs)
        p->start(QCoreApplication::applicationFilePath(), {});
    TillResult r;
    for (QProcess *p : procs) {
        p->waitForFinished(-1);
        for (const QString &l : QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (l.startsWith(u"OK "_s))
                r.saved << l.mid(3).trimmed();
            else if (l.startsWith(u"FAIL"_s))
                ++r.failed;
        }
        // A till that cannot open its database returns 2 before printing anything, so it counts as
        // one failure and adds no numbers.
        if (p->exitCode() != 0)
            ++r.failed;
        delete p;
    }
    return r;
}

void BM_Tills(benchmark::State &state)
{
    TillResult r;
    // Live slips on lastDay before and after the single iteration, for the duplicate count.
    const int before = Db::scalar(u"SELECT COUNT(*) FROM 전표마스터 WHERE 작업일자 = ? AND Del_Chk = 0"_s, {shop.lastDay}).toInt();
    for (auto _ : state)
        r = runTills(false);
    const int expected = opt.tills * opt.tillSales;
    const int after = Db::scalar(u"SELECT COUNT(*) FROM 전표마스터 WHERE 작업일자 = ? AND Del_Chk = 0"_s, {shop.lastDay}).toInt();
    int missing = 0;
    for (const QString &s : r.saved)
        if (!Db::exists(u"SELECT 1 FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"_s, {shop.lastDay, s}))
            ++missing;
    const int distinct = int(QSet<QString>(r.saved.begin(), r.saved.end()).size());
    // kIsRate divides the saved count by the run's time, giving sales per second over the one
    // iteration.
    state.counters["sales_per_s"] = benchmark::Counter(double(r.saved.size()), benchmark::Counter::kIsRate);
    // lost = expected − distinct numbers + numbers not found; duplicates = repeated numbers + new
    // slips beyond the distinct count. With 2,000 expected, 1,998 OK lines holding 1,997 distinct
    // numbers, all found, and 1,998 new slips: lost 3, duplicates 1 + 1 = 2.
    state.counters["lost"] = double(expected - distinct + missing);
    state.counters["duplicates"] = double(int(r.saved.size()) - distinct + std::max(0, after - before - distinct));
}

void BM_BareTills(benchmark::State &state)
{
    TillResult r;
    for (auto _ : state)
        r = runTills(true);
    // Bare tills write under 29991231, so only their rate is reported, with no loss or duplicate
    // check.
    state.counters["tx_per_s"] = benchmark::Counter(double(r.saved.size()), benchmark::Counter::kIsRate);
}

int tillMain()
{
    BenchShop::options().pg = env("TVX_BENCH_PG") == QLatin1String("1");
    BenchShop::setUpProcess();
    // The till opens the copy the parent named, without copying or migrating it, so it shares the
    // database with the parent and the other tills.
    if (!BenchShop::openMain(env("TVX_BENCH_TARGET")))
        return 2;
    BenchShop::prepareShop();
    loadShop();
    const int n = env("TVX_BENCH_SALES", "500").toInt();
    const int id = env("TVX_BENCH_ID", "1").toInt();
    // Seeding with the id makes each till draw its own customers and products.
    rnd.seed(id);
    QTextStream out(stdout);
    const bool bare = env("TVX_BENCH_TILL") == QLatin1String("bare");
    bareCounter = id * 100000;
    // Each sale prints exactly one line, "OK <number>" or "FAIL ...", the only forms runTills
    // reads.
    for (int i = 0; i < n; ++i) {
        QString no;
        if (bare) {
            try {
                bareWrites(5, &no);
            } catch (const SqlError &e) {
                out << "FAIL " << e.text << "\n";
                continue;
            }
        } else if (!saveSale(shop.lastDay, 5, QString(), &no)) {
            out << "FAIL\n";
            continue;
        }
        out << "OK " << no << "\n";
    }
    // Flushed before returning, since the parent reads stdout only after the till exits.
    out.flush();
    return 0;
}

// Prints the runs and, at the end, each figure against its bare work.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Keeps each successful run's mean wall-clock seconds per iteration, by full benchmark name,
    // for Finalize.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (!r.error_occurred && r.iterations > 0)
                seconds[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Each pair is a figure and its bare work; ratio = figure ÷ bare, so 12 ms against 3 ms
        // prints 4.0. A pair with a missing or failed run is left out.
        const std::pair<const char *, const char *> pairs[] = {
            {"save_cash_sale_5_lines", "bare_sale_16_rows"},  {"save_backdated_sale", "bare_backdated_rows"},
            {"cancel_sale", "bare_cancel_16_rows"},            {"replay_all_products", "bare_scan_all_lines"},
            {"replay_all_products_rewrite", "bare_scan_rewrite_all_lines"}, {"barcode_lookup", "bare_barcode_select"},
            {"tills_saving_at_once", "bare_tills"},
        };
        auto &o = GetOutputStream();
        o << "\nagainst the bare database work (" << (BenchShop::options().pg ? "PostgreSQL" : "SQLite") << ", scale "
          << BenchShop::options().scale << "):\n";
        for (const auto &[a, b] : pairs) {
            auto ia = find(a), ib = find(b);
            if (ia < 0 || ib < 0)
                continue;
            char line[200];
            std::snprintf(line, sizeof line, "  %-30s %10.3f ms   bare %-22s %10.3f ms   ratio %6.1f\n", a, ia * 1e3, b, ib * 1e3, ia / ib);
            o << line;
        }
    }

private:
    // Looks up by prefix because the library adds suffixes such as /real_time to the registered
    // name; since '/' sorts before '_', replay_all_products/... comes before
    // replay_all_products_rewrite/... in the map. Returns -1 when no name matches.
    double find(const std::string &prefix) const
    {
        for (const auto &[name, s] : seconds)
            if (name.rfind(prefix, 0) == 0)
                return s;
        return -1;
    }
    std::map<std::string, double> seconds;
};
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A till child is recognised before any flag parsing, since runTills starts it with no
    // arguments.
    if (!qEnvironmentVariableIsEmpty("TVX_BENCH_TILL"))
        return tillMain();
    std::vector<char *> args;
    BenchShop::parseArgs(argc, argv, args);
    std::vector<char *> rest;
    // Takes the till flags from what parseArgs left; everything else goes on to the benchmark
    // library.
    for (char *arg : args) {
        const QString a = QString::fromLocal8Bit(arg);
        if (a.startsWith(QLatin1String("--tills=")))
            opt.tills = a.mid(8).toInt();
        else if (a.startsWith(QLatin1String("--till-sales=")))
            opt.tillSales = a.mid(13).toInt();
        else
            rest.push_back(arg);
    }
    BenchShop::setUpProcess();
    // true opens a fresh copy of the kept shop, so benchmarks that write never change the kept
    // one.
    if (!BenchShop::open(true))
        return 2;
    BenchShop::prepareShop();
    loadShop();
    // say writes to stderr, which keeps stdout for the library's reports.
    say(u"shop: %1 products, %2 customers, %3 slips, %4 lines; busiest product %5 with %6 lines after %7"_s
            .arg(shop.products.size())
            .arg(shop.customers.size())
            .arg(Db::scalar(u"SELECT COUNT(*) FROM 전표마스터"_s).toInt())
            .arg(Db::scalar(u"SELECT COUNT(*) FROM 입출상품"_s).toInt())
            .arg(shop.busiest)
            .arg(shop.laterLines)
            .arg(shop.halfYear));

    auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("save_cash_sale_5_lines", BM_SaveCashSale)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("bare_sale_16_rows", BM_BareSale16Rows)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("save_backdated_sale", BM_SaveBackdatedSale)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("bare_backdated_rows", BM_BareBackdated)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("cancel_sale", BM_CancelSale)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("bare_cancel_16_rows", BM_BareCancel16Rows)->UseRealTime()->Unit(ms);
    benchmark::RegisterBenchmark("barcode_lookup", BM_BarcodeLookup)->UseRealTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("bare_barcode_select", BM_BareBarcodeSelect)->UseRealTime()->Unit(benchmark::kMicrosecond);
    // In this order: the rewriting replay puts right what the bare rewrite left.
    benchmark::RegisterBenchmark("bare_scan_all_lines", BM_BareScanAllLines)->UseRealTime()->Unit(ms)->Iterations(1);
    benchmark::RegisterBenchmark("bare_scan_rewrite_all_lines", BM_BareScanRewriteAllLines)->UseRealTime()->Unit(ms)->Iterations(1);
    benchmark::RegisterBenchmark("replay_all_products_rewrite", BM_ReplayAllProductsRewrite)->UseRealTime()->Unit(ms)->Iterations(1);
    benchmark::RegisterBenchmark("replay_all_products", BM_ReplayAllProducts)->UseRealTime()->Unit(ms)->Iterations(1);
    // The till pair is registered only with --db=pg.
    if (BenchShop::options().pg) {
        benchmark::RegisterBenchmark("tills_saving_at_once", BM_Tills)->UseRealTime()->Unit(ms)->Iterations(1);
        benchmark::RegisterBenchmark("bare_tills", BM_BareTills)->UseRealTime()->Unit(ms)->Iterations(1);
    }
    // Initialize may remove the flags it recognises, so the count is passed by address.
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ConnectionUtility::close(QLatin1String(ConnName::Main));
    return 0;
}
