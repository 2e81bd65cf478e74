#pragma once
#include <QString>
#include <vector>

// The demo shop the benchmarks run on (tarvix-admin demo at a scale). It is
// built once per scale and kept: SQLite as <cache>/demo-<scale>.db,
// PostgreSQL as the template database tvx_bench_<scale> on the server named
// by TARVIX_PG_HOST/PORT/USER/PASSWORD.
namespace BenchShop {
struct Options
{
    bool pg = false;
    double scale = 1.0;
    QString cache;
    // Names the fresh copy, so benchmarks run side by side write to their own.
    QString copyName = QStringLiteral("run");
};
Options &options();

// Takes the common flags (--db=sqlite|pg, --scale=N, --cache=DIR) from argv;
// whatever else is given is left in rest (argv[0] first) for the benchmark
// library and the program's own flags.
void parseArgs(int argc, char **argv, std::vector<char *> &rest);
// A throw-away program folder, a quiet message sink.
void setUpProcess();
// Opens the kept shop as the main connection (building it when missing);
// freshCopy works on a copy, for benchmarks that write, brought up to this
// program's schema.
bool open(bool freshCopy);
// The fresh copy: a file path (SQLite) or a database name (PostgreSQL).
QString freshCopyName();
// Opens that file or database as the main connection.
bool openMain(const QString &target);
// Loads the INI and store settings as the shop's counter PC would.
void prepareShop();

QString env(const char *name, const char *def = "");
QString pgServer();
void say(const QString &text);
}
