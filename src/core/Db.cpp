/*
 * Runs SQL through Qt's SQLite and PostgreSQL drivers. run throws SqlError, while exec, scalar and
 * exists turn failures into return values and record lastError; select and writing statements with
 * bound values use a per-connection cache of prepared statements keyed by SQL text. Transaction
 * tracks nesting depth per connection name in g_tx: only the outermost guard sends BEGIN and
 * COMMIT or ROLLBACK, and an inner guard that ends uncommitted dooms the outer commit. transact
 * repeats whole units of work on retryable or connection-lost errors, reopening the connection
 * when needed, and every statement sent bumps the estimates in g_stats.
 */
#include "core/Db.h"
#include "core/ProcessUtility.h"
#include "core/ErrorLog.h"
#include "core/TextGuard.h"
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {
// depth counts the live guards on one connection; doomed is set when an inner guard ends without
// commit.
struct TxState
{
    int depth = 0;
    bool doomed = false;
};
QHash<QString, TxState> g_tx;
QString g_lastError;
QString g_lastState;
// When nonempty, run and select throw for any SQL whose text contains it.
QString g_failMarker;
Db::Stats g_stats;
// Kept prepared statements: connection name -> SQL text -> statement.
QHash<QString, QHash<QString, QSqlQuery>> g_kept;
// Beyond this many texts on one connection the keeper starts afresh (texts
// built per call, such as multi-row statements of many sizes, stay bounded).
constexpr int MaxKept = 400;

// The state SqlError carries is the driver's native error code.
QString stateOf(const QSqlError &e) { return e.nativeErrorCode(); }

void count(qint64 roundTrips)
{
    ++g_stats.statements;
    g_stats.roundTrips += roundTrips;
}

// Only INSERT, UPDATE and DELETE qualify, judged by the first six characters after trimming, in
// any case; any text mentioning RETURNING anywhere is excluded. Example: "  update t set a=?"
// qualifies, "WITH x AS (...) INSERT ..." does not.
bool keepable(const QString &sql)
{
    const QStringView head = QStringView(sql).trimmed().left(6);
    const bool write = head.compare(u"INSERT", Qt::CaseInsensitive) == 0 || head.compare(u"UPDATE", Qt::CaseInsensitive) == 0
                       || head.compare(u"DELETE", Qt::CaseInsensitive) == 0;
    return write && !sql.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive);
}

// The kept statement for sql on db, prepared on first use. A copy shares
// the statement (Qt 6 frowns on copies; here sharing is the point).
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
QSqlQuery kept(const QString &sql, const QSqlDatabase &db)
{
    // operator[] creates the connection's map on first use.
    QHash<QString, QSqlQuery> &m = g_kept[db.connectionName()];
    auto it = m.constFind(sql);
    if (it != m.constEnd())
        return *it;
    // A full map is emptied wholesale, not trimmed, so after 400 distinct texts every statement on
    // that connection is prepared again.
    if (m.size() >= MaxKept)
        m.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // PREPARE is counted as a round trip on PostgreSQL only; the caller counts the EXECUTE.
    g_stats.roundTrips += Db::kind(db) == DbKind::Postgres ? 1 : 0; // PREPARE
    // A failed prepare is not cached, so the next call tries again.
    if (!q.prepare(sql)) {
        const QSqlError e = q.lastError();
        throw SqlError(e.text(), sql, stateOf(e));
    }
    m.insert(sql, q);
    return q;
}

// Runs a kept statement. A plan the server no longer accepts (the table
// changed under it) is dropped and the statement prepared again once.
QSqlQuery execKept(const QString &sql, const QVariantList &binds, const QSqlDatabase &db)
{
    // At most two tries: attempt 0 may drop the cached statement and loop, attempt 1 throws on any
    // failure.
    for (int attempt = 0;; ++attempt) {
        QSqlQuery q = kept(sql, db);
        // Values bind by position, replacing those left from the previous use of the shared
        // statement.
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, binds.at(i));
        count(1);
        if (q.exec())
            return q;
        const QSqlError e = q.lastError();
        const QString state = stateOf(e);
        // A failed run leaves the prepared statement good, except when the
        // server no longer accepts its plan.
        if (attempt == 0 && state == QLatin1String("0A000")) {
            // Removing it makes kept prepare a fresh statement on the next pass.
            g_kept[db.connectionName()].remove(sql);
            continue;
        }
        throw SqlError(e.text(), sql, state);
    }
}
QT_WARNING_POP
}

// what() holds the message followed by the SQL in brackets, e.g. "syntax error [SELECT x]".
SqlError::SqlError(const QString &t, const QString &s, const QString &state)
    : std::runtime_error(QString(t + u" ["_s + s + QLatin1Char(']')).toStdString()), text(t), sql(s), sqlState(state)
{
}

bool SqlError::isRetryable() const
{
    // Accepts PostgreSQL SQLSTATEs and SQLite result codes alike, plus two message texts; unique
    // violations count as retryable.
    return sqlState == QLatin1String("23505") || sqlState == QLatin1String("40001")
        || sqlState == QLatin1String("40P01") || sqlState == QLatin1String("5")
        || sqlState == QLatin1String("6") || sqlState == QLatin1String("19")
        || sqlState == QLatin1String("1555") || sqlState == QLatin1String("2067")
        || text.contains(QLatin1String("database is locked"))
        || text.contains(QLatin1String("UNIQUE constraint failed"));
}

bool SqlError::isConnectionLost() const
{
    // Any state of class 08 counts, as do the three listed 57P states; otherwise the message text
    // is searched case-insensitively.
    if (sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01") || sqlState == QLatin1String("57P02")
        || sqlState == QLatin1String("57P03"))
        return true;
    static const char *const texts[] = {"server closed the connection", "no connection to the server", "terminating connection",
                                        "could not send data to server", "could not receive data from server",
                                        "connection to server", "SSL SYSCALL error", "Connection refused"};
    for (const char *t : texts)
        if (text.contains(QLatin1String(t), Qt::CaseInsensitive))
            return true;
    return false;
}

bool SqlError::isUniqueViolation() const
{
    return sqlState == QLatin1String("23505") || sqlState == QLatin1String("1555") || sqlState == QLatin1String("2067")
        || text.contains(QLatin1String("UNIQUE constraint failed"));
}

namespace Db {

// false: the named connection is looked up, never opened here.
QSqlDatabase main() { return QSqlDatabase::database(QLatin1String(ConnName::Main), false); }
QSqlDatabase named(const char *name) { return QSqlDatabase::database(QLatin1String(name), false); }

DbKind kind(const QSqlDatabase &db)
{
    // Any driver other than QPSQL is treated as SQLite.
    return db.driverName() == QLatin1String("QPSQL") ? DbKind::Postgres : DbKind::Sqlite;
}

QSqlQuery run(const QString &sql, const QVariantList &binds, const QSqlDatabase &db)
{
    // Checked before binding, so the injected failure also hits statements without values.
    if (!g_failMarker.isEmpty() && sql.contains(g_failMarker))
        throw SqlError(u"injected failure"_s, sql, u"XX000"_s);
    // TextGuard::binds may rewrite the values for this SQL and connection; an empty list skips it.
    const QVariantList clean = binds.isEmpty() ? binds : TextGuard::binds(binds, sql, db);
    // Writing statements with values go through the cache; reads and value-less statements get a
    // fresh query each time.
    if (!clean.isEmpty() && keepable(sql))
        return execKept(sql, clean, db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok;
    // Without values the text runs directly, one round trip; with values PostgreSQL is counted at
    // three round trips and SQLite at one.
    if (binds.isEmpty()) {
        count(1);
        ok = q.exec(sql);
    } else {
        count(kind(db) == DbKind::Postgres ? 3 : 1);
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &v : clean)
                q.addBindValue(v);
            ok = q.exec();
        }
    }
    if (!ok) {
        const QSqlError e = q.lastError();
        throw SqlError(e.text(), sql, stateOf(e));
    }
    return q;
}

bool exec(const QString &sql, const QVariantList &binds, const QSqlDatabase &db)
{
    try {
        // The query is discarded; a failure is logged with its SQL and left in lastError.
        run(sql, binds, db);
        return true;
    } catch (const SqlError &e) {
        setLastError(e);
        logError(u"Db::exec"_s, e.text + u" | "_s + sql);
        return false;
    }
}

QVariant scalar(const QString &sql, const QVariantList &binds, const QVariant &def, const QSqlDatabase &db)
{
    try {
        QSqlQuery q = run(sql, binds, db);
        // A NULL first column gives def, the same as no row or an error.
        if (q.next())
            return q.value(0).isNull() ? def : q.value(0);
    } catch (const SqlError &e) {
        setLastError(e);
        logError(u"Db::scalar"_s, e.text + u" | "_s + sql);
    }
    return def;
}

bool exists(const QString &sql, const QVariantList &binds, const QSqlDatabase &db)
{
    try {
        QSqlQuery q = run(sql, binds, db);
        return q.next();
    } catch (const SqlError &e) {
        // Unlike exec and scalar, failures here are not logged; a failed query reads as false.
        setLastError(e);
        return false;
    }
}

// Puts a backslash before %, _ and backslash itself, matching the ESCAPE '\' clause; e.g. 5%_off
// becomes 5\%\_off.
QString likeEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

Rows select(const QString &sql, const QVariantList &binds, const QSqlDatabase &db)
{
    if (!g_failMarker.isEmpty() && sql.contains(g_failMarker))
        throw SqlError(u"injected failure"_s, sql, u"XX000"_s);
    // Every read goes through the cache, also without values; rows are read to the end and
    // finish() then releases the result so the kept statement can run again.
    QSqlQuery q = execKept(sql, TextGuard::binds(binds, sql, db), db);
    Rows out;
    // The column count is taken once from the record, and each row becomes a list of that many
    // values.
    const int n = q.record().count();
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        out << row;
    }
    q.finish();
    return out;
}

void forget(const QString &connName) { g_kept.remove(connName); }

// Works on a copy, as close and open need a non-const handle; cached statements and nesting state
// go first, since neither belongs to the new session.
bool reconnect(const QSqlDatabase &dbIn)
{
    QSqlDatabase db = dbIn;
    forget(db.connectionName());
    g_tx.remove(db.connectionName());
    db.close();
    if (!db.open())
        return false;
    if (kind(db) == DbKind::Postgres) {
        QSqlQuery q(db);
        // The PostgreSQL session setting is applied again on the new session.
        q.exec(u"SET client_min_messages TO warning"_s);
    }
    return true;
}

Stats stats() { return g_stats; }
void resetStats() { g_stats = {}; }

// A connection with no entry reads as depth 0.
bool inTransaction(const QSqlDatabase &db) { return g_tx.value(db.connectionName()).depth > 0; }

bool transact(const std::function<void()> &work, int attempts, const QSqlDatabase &db, const std::function<bool()> &committed)
{
    // Inside an outer transaction a retry is the outer owner's business.
    if (inTransaction(db)) {
        // Joined guard: a failure propagates to the outer owner instead of being caught or retried
        // here.
        Transaction t(db);
        work();
        t.commit();
        return true;
    }
    // i counts attempts from 1, so attempts of 1 or less allows a single try.
    for (int i = 1;; ++i) {
        try {
            Transaction t(db);
            work();
            t.commit();
            return true;
        } catch (const SqlError &e) {
            setLastError(e);
            const bool lost = e.isConnectionLost();
            // Gives up on an error that is neither retryable nor a lost connection, or once the
            // attempts are used, logging the SQL.
            if ((!e.isRetryable() && !lost) || i >= attempts) {
                logError(u"Db::transact"_s, e.text + u" | "_s + e.sql);
                return false;
            }
            if (lost) {
                logError(u"Db::transact"_s, u"connection lost, opening it again: "_s + e.text);
                // A server that restarts takes a moment to accept connections.
                for (int k = 0; k < 40 && !reconnect(db); ++k)
                    QThread::msleep(250);
                // After a break during COMMIT it is unknown whether the work landed; committed
                // decides, and an error inside it just means the work runs again.
                if (e.sql == QLatin1String("COMMIT") && committed) {
                    try {
                        if (committed())
                            return true;
                    } catch (const SqlError &) {
                    }
                }
                continue;
            }
            // The pause grows with each attempt: 5 ms, then 10 ms, then 15 ms.
            QThread::msleep(5 * i);
        }
    }
}

QString lastError() { return g_lastError; }
void setLastError(const QString &e) { g_lastError = e; }
// Also keeps the state, so a doomed commit can rethrow with the inner failure's state and transact
// can judge it for retry.
void setLastError(const SqlError &e)
{
    g_lastError = e.text;
    g_lastState = e.sqlState;
}
QString lastErrorState() { return g_lastState; }
void setFailureInjection(const QString &marker) { g_failMarker = marker; }

} // namespace Db

Transaction::Transaction(const QSqlDatabase &db) : m_db(db)
{
    // Entries are per connection name, so guards on different connections nest independently.
    TxState &st = g_tx[db.connectionName()];
    if (st.depth == 0) {
        // On SQLite BEGIN IMMEDIATE takes the write lock at once rather than at the first write.
        const QString begin = Db::kind(db) == DbKind::Sqlite ? u"BEGIN IMMEDIATE"_s : u"BEGIN"_s;
        QSqlQuery q(db);
        count(1);
        // Marked first: a copy that is writing is never killed mid-write.
        ProcessUtility::savingBegin();
        if (!q.exec(begin)) {
            // The saving mark is undone here because a guard whose constructor throws never
            // reaches its destructor, and depth stays unchanged.
            ProcessUtility::savingEnd();
            throw SqlError(q.lastError().text(), begin, stateOf(q.lastError()));
        }
        st.doomed = false;
        m_outer = true;
        // Cleared at the start of each outer transaction, so a doomed commit reports only a state
        // recorded inside it.
        g_lastState.clear();
    }
    ++st.depth;
}

Transaction::~Transaction()
{
    // A committed guard does nothing more; commit already lowered the depth.
    if (m_done)
        return;
    TxState &st = g_tx[m_db.connectionName()];
    --st.depth;
    // The outer guard rolls back and clears the doom; an inner one only marks the outer
    // transaction doomed, so the outer commit will throw.
    if (m_outer) {
        QSqlQuery q(m_db);
        count(1);
        q.exec(u"ROLLBACK"_s);
        st.doomed = false;
        ProcessUtility::savingEnd();
    } else {
        st.doomed = true;
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    TxState &st = g_tx[m_db.connectionName()];
    // An inner commit only lowers the depth; the real COMMIT waits for the outer guard.
    if (!m_outer) {
        --st.depth;
        m_done = true;
        return;
    }
    // Any inner guard that ended uncommitted blocks the commit; the thrown error carries the last
    // recorded error text and state, and the destructor then rolls back.
    if (st.doomed)
        throw SqlError(u"inner work failed: "_s + g_lastError, u"COMMIT"_s, g_lastState);
    QSqlQuery q(m_db);
    count(1);
    // On a failed COMMIT m_done stays false, so the destructor lowers the depth, sends ROLLBACK
    // and ends the saving mark; the "COMMIT" text is what transact checks for.
    if (!q.exec(u"COMMIT"_s))
        throw SqlError(q.lastError().text(), u"COMMIT"_s, stateOf(q.lastError()));
    --st.depth;
    m_done = true;
    ProcessUtility::savingEnd();
}
