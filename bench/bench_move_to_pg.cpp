// Moving the demo shop from its SQLite file to PostgreSQL (tarvix-admin
// move-to-pg without the integrity check), in rows per second, beside a bare
// copy of the same rows: the same schema set-up and the same multi-row
// inserts through plain prepared queries, without the emptiness test, the
// count comparison and the sequence reset.
//
//   bench_move_to_pg [--scale=1] [--cache=DIR] [benchmark flags]
//
// Each iteration moves to a fresh database on the server named by
// TARVIX_PG_HOST/PORT/USER/PASSWORD, dropped afterwards.
#include "BenchShop.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/Dialect.h"
#include "core/MoveToPg.h"
#include "core/Schema.h"
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {
using BenchShop::env;

// Connection name for the server's maintenance database. It is opened in main and used to create
// and drop the database of each iteration.
const QString Admin = u"bench_admin"_s;
// Connection name opened and closed once per iteration of BM_BareCopy, on that iteration's fresh
// database.
const QString Bare = u"bench_bare"_s;

QString freshDatabase()
{
    // A random 64-bit value in hex makes the name, so runs rarely collide. For example, 255 gives
    // tvx_bench_move_ff. Template0 lets the UTF8 encoding be set whatever template1 holds.
    const QString name = u"tvx_bench_move_%1"_s.arg(QRandomGenerator::global()->generate64(), 0, 16);
    QSqlQuery(QSqlDatabase::database(Admin)).exec(u"CREATE DATABASE "_s + name + u" ENCODING 'UTF8' TEMPLATE template0"_s);
    return name;
}
void dropDatabase(const QString &name)
{
    // WITH (FORCE) ends sessions still connected to the database so they do not block the drop. IF
    // EXISTS makes a second drop harmless.
    QSqlQuery(QSqlDatabase::database(Admin)).exec(u"DROP DATABASE IF EXISTS "_s + name + u" WITH (FORCE)"_s);
}
MoveToPg::Target target(const QString &name)
{
    // The server string is split at the colon: "localhost:5432" gives host localhost and port
    // 5432. A missing part gives an empty host or port 0.
    const QStringList server = BenchShop::pgServer().split(QLatin1Char(':'));
    return {server.value(0), server.value(1).toInt(), name, env("TARVIX_PG_USER", "postgres"), env("TARVIX_PG_PASSWORD")};
}

void BM_MoveToPg(benchmark::State &state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        // Creating and dropping databases runs with timing paused, so only the move itself is
        // measured.
        state.PauseTiming();
        const QString name = freshDatabase();
        state.ResumeTiming();
        MoveToPg move;
        if (!move.run(target(name))) {
            // The loop's own drop is never reached here, so the database is dropped before
            // returning.
            state.SkipWithError(move.lastError().toStdString().c_str());
            dropDatabase(name);
            return;
        }
        rows += move.totalRows();
        state.PauseTiming();
        dropDatabase(name);
        state.ResumeTiming();
    }
    // kIsRate divides the rows summed over all iterations by the elapsed time, giving rows per
    // second.
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

void BM_BareCopy(benchmark::State &state)
{
    const QSqlDatabase src = Db::main();
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = freshDatabase();
        state.ResumeTiming();
        {
            const MoveToPg::Target t = target(name);
            QString err;
            ConnectionUtility::openServer(Bare, t.serverName(), name, t.user, t.password, &err);
            QSqlDatabase pg = QSqlDatabase::database(Bare);
            // Every table is copied inside one transaction, committed once all of them are done.
            Transaction tx(pg);
            Schema::migrate(pg, &err);
            for (const QString &table : Dialect::tables(src)) {
                QSqlQuery(pg).exec(u"DELETE FROM "_s + table);
                const QStringList cols = Dialect::columns(src, table);
                // Rows per insert, chosen so one statement binds at most batchValues() values.
                // With 1000 values and 7 columns that is 142 rows. qMax keeps it at 1 when a table
                // has more columns than the limit.
                const int perBatch = qMax(1, MoveToPg::batchValues() / int(cols.size()));
                QSqlQuery read(src);
                read.setForwardOnly(true);
                read.exec(u"SELECT "_s + cols.join(u", "_s) + u" FROM "_s + table);
                // The placeholder group for one row: with 3 columns it is "(?, ?, ?)".
                QString one = u"(?"_s + u", ?"_s.repeated(int(cols.size()) - 1) + QLatin1Char(')');
                // Prepared inserts are keyed by row count. Full batches reuse one statement, and
                // only the shorter last batch prepares another.
                QHash<int, QSqlQuery> prepared;
                QVariantList binds;
                int n = 0;
                // Sends the n buffered rows as one multi-row insert, then empties the buffer. It
                // does nothing when no rows are buffered.
                auto flush = [&] {
                    if (n == 0)
                        return;
                    auto it = prepared.find(n);
                    if (it == prepared.end()) {
                        QStringList values(n, one);
                        it = prepared.insert(n, QSqlQuery(pg));
                        it->prepare(u"INSERT INTO "_s + table + u" ("_s + cols.join(u", "_s)
                                    + u") VALUES "_s + values.join(u", "_s));
                    }
                    // The bound values are n times the column count, in row order, matching the
                    // placeholder positions.
                    for (int i = 0; i < binds.size(); ++i)
                        it->bindValue(i, binds[i]);
                    if (!it->exec())
                        state.SkipWithError(it->lastError().text().toStdString().c_str());
                    rows += n;
                    n = 0;
                    binds.clear();
                };
                while (read.next()) {
                    for (int i = 0; i < cols.size(); ++i)
                        binds << read.value(i);
                    if (++n == perBatch)
                        flush();
                }
                // Sends what is left over, fewer than perBatch rows.
                flush();
            }
            tx.commit();
        }
        // Closed after the block ends, so the transaction, queries and database handle using the
        // connection are already destroyed.
        ConnectionUtility::close(Bare);
        state.PauseTiming();
        dropDatabase(name);
        state.ResumeTiming();
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<char *> rest;
    BenchShop::parseArgs(argc, argv, rest);
    // The source must be the SQLite shop, so --db=pg is refused.
    if (BenchShop::options().pg) {
        BenchShop::say(u"move-to-pg moves a SQLite shop: run without --db=pg"_s);
        return 2;
    }
    BenchShop::setUpProcess();
    if (!BenchShop::open(false))
        return 2;
    QString err;
    // Opened before any benchmark runs, because every iteration creates and drops its databases
    // through it.
    if (!ConnectionUtility::openServer(Admin, BenchShop::pgServer(), env("TARVIX_PG_DB", "postgres"), env("TARVIX_PG_USER", "postgres"),
                                       env("TARVIX_PG_PASSWORD"), &err)) {
        BenchShop::say(err);
        return 2;
    }
    auto ms = benchmark::kMillisecond;
    // Real time is used because the server's work does not show in this process's CPU time.
    benchmark::RegisterBenchmark("move_to_pg", BM_MoveToPg)->UseRealTime()->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark("bare_copy", BM_BareCopy)->UseRealTime()->Unit(ms)->Iterations(3);
    // Only the arguments BenchShop left over reach the benchmark library.
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ConnectionUtility::close(Admin);
    ConnectionUtility::close(QLatin1String(ConnName::Main));
    return 0;
}
