#pragma once
#include <QSqlDatabase>
#include <QString>

// Opens the databases. Every open replaces an earlier connection of the
// same name; on failure the name is left without a connection and error
// holds the reason.
namespace ConnectionUtility {
// Embedded SQLite file. The folder must exist; a file that is not a
// database is refused. SQLite has no file password: password is accepted
// for the callers' sake and not used.
bool openFile(const QString &connName, const QString &path, const QString &password, QString *error,
              bool networkShare = false);
// PostgreSQL server "host[:port]".
bool openServer(const QString &connName, const QString &server, const QString &database, const QString &user,
                const QString &password, QString *error);
void close(const QString &connName);
// How long a SQLite statement waits for another connection's write lock
// (milliseconds, default 15000).
int busyTimeout();
void setBusyTimeout(int ms);
// True when an error text or code says the file was locked by another connection.
bool isBusyError(const QString &text, const QString &code = QString());
// Comma-separated list of the user tables of a connection.
QString tableNames(const QSqlDatabase &db);
}
