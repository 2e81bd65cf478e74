/*
 * Sets up and tears down a throw-away store database shared by every test in one program. open
 * creates temporary program and INI folders once, installs the recording sink, connects to SQLite
 * or PostgreSQL, migrates the schema and clears it. clearAll then resets data and process state
 * between tests, and close drops the PostgreSQL schema and closes the main connection. The folder,
 * sink and schema name live in file-level globals, so every call in the process sees the same
 * ones.
 */
#include "TestDb.h"
#include "core/AppState.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/Dialect.h"
#include "core/Paths.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {
// Created on the first open and never deleted in the shown code; its home folder holds the SQLite
// file and its ini folder the settings.
QTemporaryDir *g_dir = nullptr;
RecordingSink g_sink;
// Set on the first PostgreSQL connect; later connections, such as openExtra, reuse it so that all
// of them work in one schema.
QString g_schema;

QString env(const char *name, const char *def)
{
    const QString v = qEnvironmentVariable(name);
    // An empty variable counts as unset and falls back to the default.
    return v.isEmpty() ? QString::fromLatin1(def) : v;
}

QString pgServer() { return env("TARVIX_PG_HOST", "127.0.0.1") + QLatin1Char(':') + env("TARVIX_PG_PORT", "5432"); }

bool openPg(const QString &conn, QString *error)
{
    if (!ConnectionUtility::openServer(conn, pgServer(), env("TARVIX_PG_DB", "postgres"), env("TARVIX_PG_USER", "postgres"),
                                       env("TARVIX_PG_PASSWORD", ""), error)) {
        if (error)
            *error = u"PostgreSQL test server not reachable ("_s + pgServer() + u"): "_s + *error;
        return false;
    }
    if (g_schema.isEmpty())
        g_schema = u"t_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(QRandomGenerator::global()->bounded(1000000));
    QSqlQuery q(QSqlDatabase::database(conn, false));
    // Its result is not checked; a failure here shows up when the SET below fails.
    q.exec(u"CREATE SCHEMA IF NOT EXISTS "_s + g_schema);
    if (!q.exec(u"SET search_path TO "_s + g_schema)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    // A connection opened again (after the server dropped it) keeps the schema.
    QSqlDatabase db = QSqlDatabase::database(conn, false);
    // Connect options take effect when the connection is opened again, which is why this session
    // also needed the explicit SET above.
    db.setConnectOptions(u"connect_timeout=5;options=-csearch_path="_s + g_schema);
    return true;
}
}

bool TestDb::usePg() { return qEnvironmentVariable("TARVIX_TEST_DB") == QLatin1String("pg"); }
RecordingSink &TestDb::sink() { return g_sink; }
QString TestDb::programFolder() { return g_dir ? g_dir->path() + u"/home"_s : QString(); }

bool TestDb::open(QString *error)
{
    if (!g_dir) {
        g_dir = new QTemporaryDir();
        // The folders must be set before LoadIniSettings and before the SQLite path under Data is
        // opened.
        Paths::setProgramFolder(g_dir->path() + u"/home"_s);
        Paths::setIniFolder(g_dir->path() + u"/ini"_s);
        Paths::ensureFolders();
    }
    setSink(&g_sink);
    LoadIniSettings();
    bool ok;
    if (usePg()) {
        ok = openPg(QLatin1String(ConnName::Main), error);
        // DbType is 1 for PostgreSQL and 0 for SQLite; clearAll sets it the same way after
        // resetting app().
        app().DbType = 1;
    } else {
        ok = ConnectionUtility::openFile(QLatin1String(ConnName::Main), Paths::inProgram(u"Data/KvMain.db"_s),
                                         QString(), error);
        app().DbType = 0;
    }
    if (!ok)
        return false;
    if (!Schema::migrate(Db::main(), error))
        return false;
    // Clearing also resets app() and the sink, so open leaves the same state that each test's
    // clearAll gives.
    clearAll();
    return true;
}

bool TestDb::openExtra(const QString &connName, QString *error)
{
    if (usePg())
        return openPg(connName, error);
    return ConnectionUtility::openFile(connName, Paths::inProgram(u"Data/KvMain.db"_s), QString(), error);
}

void TestDb::clearAll()
{
    QSqlDatabase db = Db::main();
    QSqlQuery q(db);
    for (const SchemaTable &t : Schema::tables())
        if (t.name.compare(QLatin1String("PATCH_HIST"), Qt::CaseInsensitive) != 0)
            q.exec(u"DELETE FROM "_s + t.name);
    AppState &st = app();
    // Resetting app() wipes DbType and StoreCode, so both are set again after the INI settings
    // load.
    st = AppState();
    LoadIniSettings();
    st.DbType = usePg() ? 1 : 0;
    st.StoreCode = u"0001"_s;
    settings().store.reset();
    g_sink.clear();
    g_sink.answers.clear();
    // Any question without a scripted answer is answered yes.
    g_sink.defaultAnswer = true;
}

void TestDb::close()
{
    // The DROP runs over the main connection, so it must come before that connection is closed.
    if (usePg() && !g_schema.isEmpty()) {
        QSqlQuery q(Db::main());
        q.exec(u"DROP SCHEMA IF EXISTS "_s + g_schema + u" CASCADE"_s);
    }
    ConnectionUtility::close(QLatin1String(ConnName::Main));
    setSink(nullptr);
}
