#pragma once
#include "core/Db.h"
#include <QString>
#include <QStringList>

// More of what differs between SQLite and PostgreSQL: opening a connection
// and reading the database kind of the settings.
namespace Dialect {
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
}
