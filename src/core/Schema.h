#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QStringList>

struct SchemaColumn
{
    QString name;
    QChar type; // T I L M R A
};

struct SchemaTable
{
    QString name;
    QString owner; // the source folder whose code alone writes the table
    QList<SchemaColumn> columns;
    QStringList key;
    QList<QStringList> indexes;
    QList<QStringList> uniques;
    const SchemaColumn *column(const QString &name) const;
};

namespace Schema {
// Every table of the store database, parsed once from the table text.
const QList<SchemaTable> &tables();
const SchemaTable *table(const QString &name);
// The module (source folder under src/) that owns a table; empty when the
// table is not in the schema.
QString ownerOf(const QString &table);
// Creates missing tables, adds missing columns and indexes. Idempotent.
bool sync(const QSqlDatabase &db, QString *error = nullptr);
// The newest schema version this program knows, and its date.
int latestVersion();
QString schemaDate();
// Brings a database up to date and records each step in PATCH_HIST.
bool migrate(const QSqlDatabase &db, QString *error = nullptr);
// Schema version recorded in PATCH_HIST (0 = none).
int recordedVersion(const QSqlDatabase &db);
}
