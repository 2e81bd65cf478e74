#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <stdexcept>

enum class DbKind { Sqlite = 0, Postgres = 1 };

// Connection names of the process-wide connections.
namespace ConnName {
inline constexpr const char *Main = "MainConnection";
inline constexpr const char *Central = "CentralConnection";
inline constexpr const char *Standard = "StandardConnection";
inline constexpr const char *Drug = "DrugConnection";
inline constexpr const char *PharmacyLink = "PharmacyLinkConnection";
}

// A failed statement. sqlState is the PostgreSQL SQLSTATE where known.
class SqlError : public std::runtime_error
{
public:
    SqlError(const QString &text, const QString &sql, const QString &sqlState);
    QString text;
    QString sql;
    QString sqlState;
    // Unique violation, serialization failure, deadlock or a busy SQLite file:
    // the work may succeed when retried.
    bool isRetryable() const;
    bool isUniqueViolation() const;
    // The connection to the server broke (server restarted, backend ended,
    // network): the work may succeed on a fresh connection.
    bool isConnectionLost() const;
};

namespace Db {
QSqlDatabase main();
QSqlDatabase named(const char *name);
DbKind kind(const QSqlDatabase &db = main());
inline bool isPg(const QSqlDatabase &db = main()) { return kind(db) == DbKind::Postgres; }

// Runs one statement with positional ("?") bound values; throws SqlError.
QSqlQuery run(const QString &sql, const QVariantList &binds = {}, const QSqlDatabase &db = main());
// Same, but reports failure as false (the error goes to the error log).
bool exec(const QString &sql, const QVariantList &binds = {}, const QSqlDatabase &db = main());
// First column of the first row, or def when there is no row or on error.
QVariant scalar(const QString &sql, const QVariantList &binds = {}, const QVariant &def = {},
                const QSqlDatabase &db = main());
// True when the statement returns at least one row.
bool exists(const QString &sql, const QVariantList &binds = {}, const QSqlDatabase &db = main());

// LIKE patterns for bound values; use with "LIKE ? ESCAPE '\'".
QString likeEscape(const QString &text);
inline QString likePrefix(const QString &t) { return likeEscape(t) + QLatin1Char('%'); }
inline QString likeContains(const QString &t) { return QLatin1Char('%') + likeEscape(t) + QLatin1Char('%'); }
inline QString likeEscapeClause()
{
    using namespace Qt::StringLiterals;
    return u" ESCAPE '\\'"_s;
}

bool inTransaction(const QSqlDatabase &db = main());

// Runs work inside one transaction; retries the whole work (fresh
// transaction) on a unique violation, serialization failure, deadlock or a
// busy file, and on a broken connection after opening it again.
// Returns false when it finally failed (error left in lastError()).
// committed, when given, is asked after a connection broke during COMMIT:
// true means the work got in after all and is not run again.
bool transact(const std::function<void()> &work, int attempts = 8, const QSqlDatabase &db = main(),
              const std::function<bool()> &committed = {});
QString lastError();
void setLastError(const QString &e);
// Keeps the failed statement's state too, so a transaction doomed by it
// can still be retried when the failure was a conflict.
void setLastError(const SqlError &e);
QString lastErrorState();

// Test hook: a statement whose text contains this marker throws before it runs.
void setFailureInjection(const QString &marker);

// Statements are prepared once per connection and kept, keyed by their text:
// on PostgreSQL a kept statement runs with one round trip (EXECUTE) instead of
// three (PREPARE, EXECUTE, DEALLOCATE). run() keeps every writing statement
// with bound values; select() keeps reads whose rows are read to the end.
using Rows = QList<QVariantList>;
Rows select(const QString &sql, const QVariantList &binds = {}, const QSqlDatabase &db = main());
// Drops the kept statements of a connection (before it closes).
void forget(const QString &connName);
// Opens the connection again after it broke; the kept statements are dropped.
bool reconnect(const QSqlDatabase &db = main());

// Statements run and round trips to the database since the last reset
// (estimated from what the driver sends: on PostgreSQL an unkept statement
// with bound values costs three round trips, a kept one one).
struct Stats
{
    qint64 statements = 0;
    qint64 roundTrips = 0;
};
Stats stats();
void resetStats();
}

// Scope guard: begins a transaction (BEGIN IMMEDIATE on SQLite), rolls back
// unless committed. Nested guards on the same connection join the outer one;
// an inner guard that ends uncommitted dooms the outer transaction.
class Transaction
{
public:
    explicit Transaction(const QSqlDatabase &db = Db::main());
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    // Throws SqlError when the commit fails or an inner guard failed.
    void commit();
    bool isOuter() const { return m_outer; }

private:
    QSqlDatabase m_db;
    bool m_outer = false;
    bool m_done = false;
};
