/*
 * Runs the command-line tool against the test's database and collects its result. databaseArgs
 * names either the SQLite file or the PostgreSQL target. start adds the PostgreSQL environment and
 * the --home folder, and finish waits and gathers the output. run is start followed by finish on a
 * local QProcess. On PostgreSQL, start reads the current schema through the test's open main
 * connection, so TestDb must already be open.
 */
#include "AdminTool.h"
#include "TestDb.h"
#include "core/Db.h"
#include "core/Paths.h"
#include <QProcessEnvironment>

using namespace Qt::StringLiterals;

namespace AdminTool {
namespace {
QString pgTarget(const QProcessEnvironment &env)
{
    const QString host = env.value(u"TARVIX_PG_HOST"_s, u"127.0.0.1"_s) + u":"_s + env.value(u"TARVIX_PG_PORT"_s, u"5432"_s);
    return host + u"/"_s + env.value(u"TARVIX_PG_DB"_s, u"postgres"_s) + u"/"_s + env.value(u"TARVIX_PG_USER"_s, u"postgres"_s);
}
}

QStringList databaseArgs()
{
    if (TestDb::usePg())
        return {u"--pg"_s, pgTarget(QProcessEnvironment::systemEnvironment())};
    return {u"--sqlite"_s, Paths::inProgram(u"Data/KvMain.db"_s)};
}

void start(QProcess &p, const QString &program, const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (TestDb::usePg()) {
        // The test's own schema.
        env.insert(u"PGOPTIONS"_s, u"-c search_path="_s + Db::scalar(u"SELECT current_schema()"_s).toString());
        // The password goes through PGPASSWORD because the target argument has no place for it.
        env.insert(u"PGPASSWORD"_s, env.value(u"TARVIX_PG_PASSWORD"_s));
    }
    p.setProcessEnvironment(env);
    p.start(program, databaseArgs() + QStringList{u"--home"_s, TestDb::programFolder()} + args);
}

Run finish(QProcess &p, int waitMs)
{
    Run r;
    // On timeout the result keeps status -1 and empty output, and nothing is read from the
    // process.
    if (!p.waitForFinished(waitMs))
        return r;
    r.status = p.exitCode();
    // Both streams are read only after the process ends and are joined whole, so their lines are
    // not interleaved by time.
    r.out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    return r;
}

Run run(const QString &program, const QStringList &args, int waitMs)
{
    QProcess p;
    start(p, program, args);
    return finish(p, waitMs);
}
}
