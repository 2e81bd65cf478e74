#pragma once
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include "core/Money.h"

// Null-safe reading of fields: NULL becomes "" for text and 0 for numbers.
namespace ValueUtility {
QString text(const QVariant &v);
int toInt(const QVariant &v);
double toDouble(const QVariant &v);
qint64 toLong(const QVariant &v);
inline Money money(const QVariant &v) { return Money::fromDb(v); }
// Field of a record by name (case-insensitive, as PostgreSQL folds names).
QVariant field(const QSqlRecord &r, const QString &name);
QString text(const QSqlRecord &r, const QString &name);
int toInt(const QSqlRecord &r, const QString &name);
double toDouble(const QSqlRecord &r, const QString &name);
Money money(const QSqlRecord &r, const QString &name);
// Folder part of a path ("" for a bare name).
QString folderOf(const QString &path);
// CP949 byte cut, see Cp949::cutBytes.
QString cutBytes(const QString &text, int start, int length);
// "leading digits, else 0" as the INI numeric keys are read.
int leadingNumber(const QString &text);
}
