#include "core/Db.h"
#include "core/ProcessUtility.h"
#include "core/ErrorLog.h"
#include "core/TextGuard.h"
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>

namespace {
struct TxState
{
    int depth = 0;
    bool doomed = false;
};
QHash<QString, TxState> g_tx;
QString g_lastError;
QString g_lastState;
QString g_failMarker;

QString stateOf(const QSqlError &e) { return e.nativeErrorCode(); }
}

SqlError::SqlError(const QString &t, const QString &s, const QString &state)
    : std::runtime_error((t + QStringLiteral(" [") + s + QLatin1Char(']')).toStdString()), text(t), sql(s), sqlState(state)
{
}

bool SqlError::isRetryable() const
{
    return sqlState == QLatin1String("23505") || sqlState == QLatin1String("40001")
        || sqlState == QLatin1String("40P01") || sqlState == QLatin1String("5")
        || sqlState == QLatin1String("6") || sqlState == QLatin1String("19")
        || sqlState == QLatin1String("1555") || sqlState == QLatin1String("2067")
        || text.contains(QLatin1String("database is locked"))
        || text.contains(QLatin1String("UNIQUE constraint failed"));
}

bool SqlError::isUniqueViolation() const
{
    return sqlState == QLatin1String("23505") || sqlState == QLatin1String("1555") || sqlState == QLatin1String("2067")
        || text.contains(QLatin1String("UNIQUE constraint failed"));
}

namespace Db {

QSqlDatabase main() { return QSqlDatabase::database(QLatin1String(ConnName::Main), false); }
QSqlDatabase named(const char *name) { return QSqlDatabase::database(QLatin1String(name), false); }

DbKind kind(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL") ? DbKind::Postgres : DbKind::Sqlite;
}

QSqlQuery run(const QString &sql, const QVariantList &binds, const QSqlDatabase &db)
{
    if (!g_failMarker.isEmpty() && sql.contains(g_failMarker))
        throw SqlError(QStringLiteral("injected failure"), sql, QStringLiteral("XX000"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok;
    if (binds.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &v : TextGuard::binds(binds, sql, db))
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
        run(sql, binds, db);
        return true;
    } catch (const SqlError &e) {
        setLastError(e);
        logError(QStringLiteral("Db::exec"), e.text + QStringLiteral(" | ") + sql);
        return false;
    }
}

QVariant scalar(const QString &sql, const QVariantList &binds, const QVariant &def, const QSqlDatabase &db)
{
    try {
        QSqlQuery q = run(sql, binds, db);
        if (q.next())
            return q.value(0).isNull() ? def : q.value(0);
    } catch (const SqlError &e) {
        setLastError(e);
        logError(QStringLiteral("Db::scalar"), e.text + QStringLiteral(" | ") + sql);
    }
    return def;
}

bool exists(const QString &sql, const QVariantList &binds, const QSqlDatabase &db)
{
    try {
        QSqlQuery q = run(sql, binds, db);
        return q.next();
    } catch (const SqlError &e) {
        setLastError(e);
        return false;
    }
}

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

bool inTransaction(const QSqlDatabase &db) { return g_tx.value(db.connectionName()).depth > 0; }

bool transact(const std::function<void()> &work, int attempts, const QSqlDatabase &db)
{
    // Inside an outer transaction a retry is the outer owner's business.
    if (inTransaction(db)) {
        Transaction t(db);
        work();
        t.commit();
        return true;
    }
    for (int i = 1;; ++i) {
        try {
            Transaction t(db);
            work();
            t.commit();
            return true;
        } catch (const SqlError &e) {
            setLastError(e);
            if (!e.isRetryable() || i >= attempts) {
                logError(QStringLiteral("Db::transact"), e.text + QStringLiteral(" | ") + e.sql);
                return false;
            }
            QThread::msleep(5 * i);
        }
    }
}

QString lastError() { return g_lastError; }
void setLastError(const QString &e) { g_lastError = e; }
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
    TxState &st = g_tx[db.connectionName()];
    if (st.depth == 0) {
        const QString begin = Db::kind(db) == DbKind::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
        QSqlQuery q(db);
        // Marked first: a copy that is writing is never killed mid-write.
        ProcessUtility::savingBegin();
        if (!q.exec(begin)) {
            ProcessUtility::savingEnd();
            throw SqlError(q.lastError().text(), begin, stateOf(q.lastError()));
        }
        st.doomed = false;
        m_outer = true;
        g_lastState.clear();
    }
    ++st.depth;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    TxState &st = g_tx[m_db.connectionName()];
    --st.depth;
    if (m_outer) {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK"));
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
    if (!m_outer) {
        --st.depth;
        m_done = true;
        return;
    }
    if (st.doomed)
        throw SqlError(QStringLiteral("inner work failed: ") + g_lastError, QStringLiteral("COMMIT"), g_lastState);
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("COMMIT")))
        throw SqlError(q.lastError().text(), QStringLiteral("COMMIT"), stateOf(q.lastError()));
    --st.depth;
    m_done = true;
    ProcessUtility::savingEnd();
}
