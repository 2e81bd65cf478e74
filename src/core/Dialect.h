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
}
