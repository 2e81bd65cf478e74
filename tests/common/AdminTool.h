#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

// The command-line tool run on the test's database and program folder.
namespace AdminTool {
struct Run
{
    int status = -1; // -1: did not finish in time
    QString out;     // standard output, then standard error
};
// --pg host:port/db/user or --sqlite <file> for the test's database.
QStringList databaseArgs();
// Starts program with the database and --home arguments before args; on
// PostgreSQL its session searches this test program's schema.
void start(QProcess &p, const QString &program, const QStringList &args);
Run finish(QProcess &p, int waitMs);
Run run(const QString &program, const QStringList &args, int waitMs);
}
