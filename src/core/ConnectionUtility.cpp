/*
 * Opens and closes named Qt SQL connections to a SQLite file or a PostgreSQL server. Each open
 * first closes any connection of the same name, then runs the dialect's session statements; on
 * failure the error text is stored and the name is removed again. The SQLite busy timeout is
 * module state read at each open.
 */
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/Dialect.h"
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {
// Set before an open; connections opened earlier keep the timeout they were given.
int g_busyTimeout = 15000;
}

namespace ConnectionUtility {
int busyTimeout() { return g_busyTimeout; }
void setBusyTimeout(int ms) { g_busyTimeout = ms; }

bool isBusyError(const QString &text, const QString &code)
{
    // SQLITE_BUSY and SQLITE_LOCKED, with or without extended bits.
    const int c = code.toInt();
    // Only the low byte is compared, so an extended code such as 517 (512 + 5) also counts as
    // busy.
    return (c & 0xff) == 5 || (c & 0xff) == 6 || text.contains(QLatin1String("database is locked"))
        || text.contains(QLatin1String("database table is locked")) || text.contains(QLatin1String("database is busy"));
}
// Db::forget runs first, and the handle lives only in the inner scope so that no copy remains when
// removeDatabase drops the connection.
void close(const QString &connName)
{
    if (!QSqlDatabase::contains(connName))
        return;
    Db::forget(connName);
    {
        QSqlDatabase db = QSqlDatabase::database(connName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connName);
}

bool openFile(const QString &connName, const QString &path, const QString &, QString *error, bool networkShare)
{
    close(connName);
    const QFileInfo fi(path);
    // An empty path or a missing folder is refused before any connection is added.
    if (path.trimmed().isEmpty() || !fi.absoluteDir().exists()) {
        if (error) *error = u"folder does not exist: "_s + path;
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(Dialect::driverName(DbKind::Sqlite), connName);
    db.setDatabaseName(path);
    db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT="_s + QString::number(g_busyTimeout));
    bool ok = db.open();
    if (ok) {
        QSqlQuery q(db);
        // A file that is not a database fails on its first read.
        for (const QString &sql : Dialect::sessionSetup(DbKind::Sqlite, networkShare))
            ok = ok && q.exec(sql);
        if (!ok && error)
            *error = q.lastError().text();
    } else if (error) {
        *error = db.lastError().text();
    }
    if (!ok) {
        // Releasing this copy first lets close remove the connection with no handle still held.
        db = QSqlDatabase();
        close(connName);
    }
    return ok;
}

bool openServer(const QString &connName, const QString &server, const QString &database, const QString &user,
                const QString &password, QString *error)
{
    close(connName);
    QSqlDatabase db = QSqlDatabase::addDatabase(Dialect::driverName(DbKind::Postgres), connName);
    QString host = server.trimmed();
    int port = 5432;
    const int colon = int(host.lastIndexOf(QLatin1Char(':')));
    // Only a colon after the first character splits off a port: "db:5433" gives host "db", port
    // 5433; a non-numeric port becomes 0.
    if (colon > 0) {
        port = host.mid(colon + 1).toInt();
        host = host.left(colon);
    }
    if (host == QLatin1String("."))
        host = u"localhost"_s;
    db.setHostName(host);
    db.setPort(port);
    db.setDatabaseName(database.trimmed());
    db.setUserName(user.trimmed());
    db.setPassword(password.trimmed());
    db.setConnectOptions(Dialect::connectOptions(DbKind::Postgres));
    bool ok = db.open();
    if (ok) {
        QSqlQuery q(db);
        for (const QString &sql : Dialect::sessionSetup(DbKind::Postgres))
            q.exec(sql);
    } else {
        if (error)
            *error = db.lastError().text();
        db = QSqlDatabase();
        close(connName);
    }
    return ok;
}

QString tableNames(const QSqlDatabase &db)
{
    return db.tables(QSql::Tables).join(QLatin1Char(','));
}
}
