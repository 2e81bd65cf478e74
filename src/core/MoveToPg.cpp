/*
 * Copies the shop's SQLite file into an empty PostgreSQL database, then points the INI settings at
 * that server. start checks the typed target, asks the user, runs the copy and writes the INI. run
 * opens the file under a second connection, reopens the main connection on the server for the
 * copy, and lets MainBack put it back on the file afterwards. copy builds the schema inside one
 * server transaction and moves each table in multi-row INSERT batches. It then compares row
 * counts, moves identity sequences past the copied keys, and runs the installed integrity check
 * before committing. The results are left in m_error, m_counts and m_total.
 */
#include "core/MoveToPg.h"
#include "core/AppState.h"
#include "core/Backup.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/Dialect.h"
#include "core/MessageSink.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/SystemUtility.h"
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {
const QString SourceConn = u"MoveToPgSource"_s;
// This counts bound values per INSERT statement, not rows; copy divides it by the table's column
// count.
int g_batchValues = 2000;

QString insertSql(const QString &table, const QStringList &cols, int rows)
{
    // For three columns and two rows this builds "INSERT INTO T (a, b, c) VALUES (?, ?, ?), (?, ?,
    // ?)".
    QString one = u"(?"_s;
    for (int i = 1; i < cols.size(); ++i)
        one += u", ?"_s;
    one += QLatin1Char(')');
    QStringList values;
    values.reserve(rows);
    for (int i = 0; i < rows; ++i)
        values << one;
    return u"INSERT INTO "_s + table + u" ("_s + cols.join(u", "_s) + u") VALUES "_s
           + values.join(u", "_s);
}

qint64 countOf(const QString &table, const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(u"SELECT COUNT(*) FROM "_s + table) || !q.next())
        throw SqlError(q.lastError().text(), q.lastQuery(), q.lastError().nativeErrorCode());
    return q.value(0).toLongLong();
}

// The main connection goes back to the SQLite file whatever happens.
struct MainBack
{
    QString path;
    int dbType;
    // Runs when the block in run ends, whether the server connection failed or copy returned, and
    // also restores the saved DbType.
    ~MainBack()
    {
        QString e;
        if (!Startup::openDatabaseFile(path, false, &e))
            sink().inform(u"데이타 베이스 이전"_s, u"데이타 베이스를 다시 열지 못하였습니다. "_s + e, MsgIcon::Critical);
        app().DbType = dbType;
    }
};

MoveToPg::Check &installedCheck()
{
    // Empty until setIntegrityCheck installs one; copy skips an empty check.
    static MoveToPg::Check c;
    return c;
}
}

void MoveToPg::setIntegrityCheck(Check check) { installedCheck() = std::move(check); }
const MoveToPg::Check &MoveToPg::integrityCheck() { return installedCheck(); }

bool MoveToPg::start(const Target &target)
{
    const QString title = u"PostgreSQL로 옮기기"_s;
    // Only the first blank field is named, checked in the order server, database, user.
    const QString missing = target.host.trimmed().isEmpty()       ? u"서버"_s
                            : target.database.trimmed().isEmpty() ? u"데이타베이스"_s
                            : target.user.trimmed().isEmpty()     ? u"사용자"_s
                                                                  : QString();
    if (!missing.isEmpty()) {
        inform(title, missing + u"를 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    if (target.port < 1 || target.port > 65535) {
        inform(title, u"포트는 1부터 65535까지의 번호입니다."_s, MsgIcon::Warning);
        return false;
    }
    if (!ask(title, u"이 매장의 자료를 %1/%2 로 옮기고, 다음 시작부터 그 데이타베이스를 쓰시겠습니까?\n"
                                   "(지금의 SQLite 파일은 그대로 남습니다.)"_s
                        .arg(target.serverName(), target.database)))
        return false;
    // A failed copy returns before the INI is touched, so the next start still uses the file.
    if (!run(target, integrityCheck())) {
        inform(title, u"데이타 베이스를 옮기지 못하였습니다. 설정은 바뀌지 않았습니다.\n"_s + m_error, MsgIcon::Critical);
        return false;
    }
    // The server now holds the data, but the settings still point at the file.
    if (!writeIni(target, app().IniPath)) {
        m_error = u"설정 파일을 쓸 수 없습니다: "_s + app().IniPath;
        inform(title, u"자료는 옮겼으나 "_s + m_error, MsgIcon::Critical);
        return false;
    }
    // Reloads the settings just written to the INI.
    LoadIniSettings();
    inform(title, u"자료 %1건을 옮겼습니다. 프로그램을 다시 시작하면 PostgreSQL 데이타베이스를 씁니다."_s.arg(m_total));
    return true;
}

int MoveToPg::batchValues() { return g_batchValues; }
// Clamped to at least 1, so a batch always holds a row.
void MoveToPg::setBatchValues(int n) { g_batchValues = qMax(1, n); }

bool MoveToPg::run(const Target &target, const Check &check)
{
    m_error.clear();
    m_counts.clear();
    m_total = 0;
    if (Db::isPg(Db::main())) {
        m_error = u"이미 PostgreSQL 데이타베이스를 쓰고 있습니다."_s;
        return false;
    }
    // Sales saved on the file after the copy would be left behind on it.
    const QString busy = DbBackup::busyReason();
    // The file is refused while busyReason reports a reason, because sales saved on the file after
    // the copy would be missing from the server.
    if (!busy.isEmpty()) {
        m_error = busy + u". 다른 Tarvix을 모두 끝낸 후 옮겨 주십시요."_s;
        return false;
    }
    const QString path = Db::main().databaseName();
    QString e;
    // The file gets its own connection name, because the main connection is about to be reopened
    // on the server.
    if (!ConnectionUtility::openFile(SourceConn, path, QString(), &e)) {
        m_error = u"SQLite 데이타베이스를 열 수 없습니다: "_s + e;
        return false;
    }
    bool ok;
    {
        // Created before the server connection is tried, so even a failed connection reopens the
        // file.
        MainBack back{path, app().DbType};
        if (!ConnectionUtility::openServer(QLatin1String(ConnName::Main), target.serverName(), target.database, target.user,
                                           target.password, &e)) {
            m_error = u"PostgreSQL 서버에 연결할 수 없습니다: "_s + e;
            ok = false;
        } else {
            // DbType 1 is the server kind for the length of the copy; MainBack puts back the saved
            // value.
            app().DbType = 1;
            ok = copy(check);
        }
    }
    // The source is closed only after MainBack has reopened the main connection, whatever the
    // result.
    ConnectionUtility::close(SourceConn);
    return ok;
}

bool MoveToPg::copy(const Check &check)
{
    const QSqlDatabase pg = Db::main();
    // The connection was opened by run; false asks QSqlDatabase not to open it again.
    QSqlDatabase src = QSqlDatabase::database(SourceConn, false);
    QString current; // the table being copied, for the message
    try {
        // Only an empty target: any of our tables holding rows refuses the move.
        const QStringList have = Dialect::tables(pg);
        for (const SchemaTable &t : Schema::tables()) {
            // Only tables that already exist are probed, and names are compared in lower case, so
            // a fresh database passes.
            if (have.contains(t.name.toLower()) && Db::exists(u"SELECT 1 FROM "_s + t.name + u" LIMIT 1"_s, {}, pg)) {
                m_error = u"대상 데이타베이스에 이미 자료가 있습니다 (%1). 빈 데이타베이스로만 옮길 수 있습니다."_s.arg(t.name);
                return false;
            }
        }
        // Every table and column of the file must have a place on the server: nothing is left behind.
        QSet<QString> known;
        for (const SchemaTable &t : Schema::tables())
            known.insert(t.name.toLower());
        const QStringList srcTables = Dialect::tables(src);
        // A file table outside the schema refuses the move before anything is written on the
        // server.
        for (const QString &t : srcTables)
            if (!known.contains(t)) {
                m_error = u"옮길 곳이 없는 표가 있습니다: "_s + t;
                return false;
            }
        // One read transaction: the copy is one moment of the file while other PCs go on.
        if (!src.transaction()) {
            m_error = src.lastError().text();
            return false;
        }
        struct EndRead
        {
            QSqlDatabase db;
            // Whether copy returns or throws, the read transaction is rolled back, which changes
            // nothing in the file.
            ~EndRead() { db.rollback(); }
        } endRead{src};

        // Every server write from the schema set-up on is made through this transaction and counts
        // only at tx.commit.
        Transaction tx(pg);
        QString why;
        if (!Schema::migrate(pg, &why))
            throw SqlError(u"스키마 생성 오류: "_s + why, QString(), QString());
        const QHash<QString, QStringList> pgCols = Dialect::allColumns(pg);
        QHash<QString, qint64> expected;
        for (const SchemaTable &t : Schema::tables()) {
            const QString name = t.name.toLower();
            current = t.name;
            // Rows the schema set-up wrote make way for the shop's own.
            Db::run(u"DELETE FROM "_s + t.name, {}, pg);
            // A schema table missing from the file is still emptied, and it is expected to hold
            // zero rows.
            if (!srcTables.contains(name)) {
                expected.insert(name, 0);
                continue;
            }
            const QStringList cols = Dialect::columns(src, name);
            // The columns are checked against the server's columns as read after migrate, so a
            // file column with no place on the server stops the whole move.
            for (const QString &c : cols)
                if (!pgCols.value(name).contains(c))
                    throw SqlError(u"옮길 곳이 없는 열이 있습니다: %1.%2"_s.arg(t.name, c), QString(), QString());
            const qint64 total = countOf(t.name, src);
            expected.insert(name, total);
            sink().progress(t.name);
            // With 2000 values and 7 columns this gives 285 rows, or 1995 values, per INSERT
            // statement.
            const int perBatch = qMax(1, g_batchValues / int(qMax<qsizetype>(1, cols.size())));
            QSqlQuery read(src);
            // Forward-only reading keeps the driver from caching rows it has already passed.
            read.setForwardOnly(true);
            if (!read.exec(u"SELECT "_s + cols.join(u", "_s) + u" FROM "_s + t.name))
                throw SqlError(read.lastError().text(), read.lastQuery(), read.lastError().nativeErrorCode());
            QVariantList binds;
            binds.reserve(perBatch * cols.size());
            int rows = 0;
            qint64 done = 0;
            auto flush = [&] {
                if (rows == 0)
                    return;
                Db::run(insertSql(t.name, cols, rows), binds, pg);
                done += rows;
                rows = 0;
                binds.clear();
                // Positions are clamped to the int range that progress takes.
                sink().progress(t.name, int(qMin<qint64>(done, INT_MAX)), int(qMin<qint64>(total, INT_MAX)));
            };
            while (read.next()) {
                for (int i = 0; i < cols.size(); ++i)
                    binds << read.value(i);
                if (++rows == perBatch)
                    flush();
            }
            // Sends the last partial batch.
            flush();
            // next() returns false on a read error as well as at the end, so the error is checked
            // here.
            if (read.lastError().isValid())
                throw SqlError(read.lastError().text(), read.lastQuery(), read.lastError().nativeErrorCode());
            m_counts.insert(name, done);
            m_total += done;
        }
        current.clear();
        // Row counts table by table, as the server now holds them.
        sink().progress(u"자료 건수 확인"_s);
        // Counting again on the server catches rows lost or added on the way.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const qint64 got = countOf(it.key(), pg);
            if (got != it.value())
                throw SqlError(u"%1: 원본 %2건, 옮긴 자료 %3건"_s.arg(it.key()).arg(it.value()).arg(got), QString(), QString());
        }
        // Identity keys go on after the copied ones.
        for (const SchemaTable &t : Schema::tables())
            for (const SchemaColumn &c : t.columns)
                if (c.type == QLatin1Char('A'))
                    Db::run(u"SELECT setval(pg_get_serial_sequence(?, ?), COALESCE((SELECT MAX(%1) FROM %2), 0) + 1, false)"_s
                                .arg(c.name, t.name),
                            {t.name.toLower(), c.name.toLower()}, pg);
        if (check) {
            sink().progress(u"무결성 검사"_s);
            // A non-empty difference text throws, so commit is never reached.
            const QString diffs = check();
            if (!diffs.isEmpty())
                throw SqlError(u"옮긴 자료의 무결성 검사에서 차이가 있습니다:\n"_s + diffs, QString(), QString());
        }
        tx.commit();
        sink().progressDone();
        return true;
    } catch (const SqlError &ex) {
        sink().progressDone();
        // The table name is added only while a table was being copied; failures before or after
        // the table loop show the bare error.
        m_error = current.isEmpty() ? ex.text : u"%1 표를 옮기는 중 오류: %2"_s.arg(current, ex.text);
        // A failed move reports no counts.
        m_counts.clear();
        m_total = 0;
        return false;
    }
}

bool MoveToPg::writeIni(const Target &target, const QString &iniPath)
{
    const QString data = u"DATA"_s;
    // The chain stops at the first failed write, and DBTYPE is then never written.
    bool ok = SystemUtility::writeIni(data, u"SqlServerName"_s, target.serverName(), iniPath)
              && SystemUtility::writeIni(data, u"SqlName"_s, target.database, iniPath)
              && SystemUtility::writeIni(data, u"SqlID"_s, target.user, iniPath)
              && SystemUtility::writeIni(data, u"SqlPass"_s, target.password, iniPath);
    // The exit save writes DBTYPE from the store mode where the INI has one.
    if (ok && !SystemUtility::readIni(data, u"매장디비모드"_s, QString(), 20, iniPath).isEmpty())
        ok = SystemUtility::writeIni(data, u"매장디비모드"_s, u"1"_s, iniPath);
    // Last, so a half-written INI still opens the file.
    return ok && SystemUtility::writeIni(data, u"DBTYPE"_s, u"1"_s, iniPath);
}
