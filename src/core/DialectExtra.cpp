/*
 * Supplies the per-kind connection details, choosing between SQLite and PostgreSQL: the Qt driver
 * name, the options given before opening, the statements run after opening and the row-lock suffix
 * for SELECT.
 */
#include "core/DialectExtra.h"

namespace Dialect {
QString driverName(DbKind kind)
{
    return kind == DbKind::Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

QString connectOptions(DbKind kind)
{
    // PostgreSQL gives up connecting after 5 seconds; SQLite waits up to 15000 ms for another
    // writer's lock.
    return kind == DbKind::Postgres ? QStringLiteral("connect_timeout=5") : QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000");
}

QStringList sessionSetup(DbKind kind, bool networkShare)
{
    if (kind == DbKind::Postgres)
        return {QStringLiteral("SET client_min_messages TO warning")};
    return {QStringLiteral("SELECT count(*) FROM sqlite_master"),
            networkShare ? QStringLiteral("PRAGMA journal_mode=DELETE") : QStringLiteral("PRAGMA journal_mode=WAL"),
            QStringLiteral("PRAGMA synchronous=FULL")};
}

// Only 0 selects SQLite; every other value, negative ones included, selects PostgreSQL.
DbKind kindOfSetting(int dbType) { return dbType == 0 ? DbKind::Sqlite : DbKind::Postgres; }

// Empty on SQLite, so the SELECT text is left unchanged.
QString lockRowsSuffix(DbKind kind) { return kind == DbKind::Postgres ? QStringLiteral(" FOR UPDATE") : QString(); }
}
