#pragma once
#include <QSqlDatabase>
#include <QStringList>
#include "core/Db.h"

// What really differs between SQLite and PostgreSQL.
namespace Dialect {
// Column type for a schema type letter (T text, I integer, L/M bigint, R real, A identity key).
QString columnType(QChar type, DbKind kind);
// User tables (lower-cased ASCII, as PostgreSQL folds them).
QStringList tables(const QSqlDatabase &db);
// Columns of one table, lower-cased.
QStringList columns(const QSqlDatabase &db, const QString &table);
// Columns of every table in one query (table -> columns), lower-cased.
QHash<QString, QStringList> allColumns(const QSqlDatabase &db);
// Casts an expression to text for concatenation and comparison.
QString castText(const QString &expr, DbKind kind);
// Integer division result as a real number.
QString toReal(const QString &expr, DbKind kind);
// Opening a connection and reading the database kind of the settings.
// The Qt driver of a kind ("QSQLITE", "QPSQL").
QString driverName(DbKind kind);
// Connection options given to the driver before opening.
QString connectOptions(DbKind kind);
// Statements run right after opening, in order. On SQLite the first reads the
// catalogue (a file that is not a database fails there), then the journal
// (rollback journal on a network share, which cannot carry WAL's shared
// memory) and full sync.
QStringList sessionSetup(DbKind kind, bool networkShare = false);
// The kind named by a DbType setting (DBTYPE, DBTYPE_H, 매장디비모드):
// 0 the embedded file, anything else the server.
DbKind kindOfSetting(int dbType);
// Suffix of a SELECT that locks the rows it reads until the transaction ends
// (PostgreSQL; SQLite writers are serialised by BEGIN IMMEDIATE).
QString lockRowsSuffix(DbKind kind);

// Locks held until the transaction ends. On SQLite each does nothing:
// BEGIN IMMEDIATE already runs writers one at a time.
// A named lock per key, (space, key) pairs taken in the given order by one statement.
void lockKeys(const QList<QPair<int, QString>> &keys, const QSqlDatabase &db = Db::main());
// Other writers of the table wait until the transaction ends.
void lockTable(const QString &table, const QSqlDatabase &db = Db::main());
// The rows a SELECT reads stay locked until the transaction ends.
void lockRows(const QString &select, const QVariantList &binds, const QSqlDatabase &db = Db::main());
// True where several connections write at once (PostgreSQL); SQLite runs
// one writer at a time.
bool concurrentWriters(DbKind kind);
// True when the database has a view of that name.
bool viewExists(const QString &name, const QSqlDatabase &db = Db::main());
}
