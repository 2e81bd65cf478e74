/*
 * Builds and reads back the scratch SQLite tables that reports print from. PrintDb keeps one named
 * Qt SQL connection per database file under Data/, and recreate() deletes and reopens that file
 * before each print. PrintTable then runs create(), begin(), insert() per row and commit() on that
 * connection, and readAll() returns the rows converted back to the column kinds. parsePrintColumns
 * produces the PrintColumn list both directions share, and toStored and readAll convert each cell
 * by its kind on the way in and out.
 */
#include "reports/PrintTable.h"
#include "core/Money.h"
#include "core/Paths.h"
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {
// The same name always maps to the same connection, so close, recreate and db all reach one
// connection per database.
QString connName(const QString &name) { return u"PrintConnection_"_s + name; }

// Converts a cell to the value bound for its column kind. A Money column holding an actual Money
// value uses its own toDb(); any other value, such as the double 12.5, goes through
// Money::fromDouble first. Double, Long and Text use the matching QVariant conversion.
QVariant toStored(const QVariant &v, PrintColumn::Kind kind)
{
    if (v.isNull() || !v.isValid())
        return kind == PrintColumn::Text ? QVariant(QString(u""_s)) : QVariant(); // an empty cell stays empty
    switch (kind) {
    case PrintColumn::Money:
        if (v.canConvert<Money>() && v.metaType() == QMetaType::fromType<Money>())
            return v.value<Money>().toDb();
        return Money::fromDouble(v.toDouble()).toDb();
    case PrintColumn::Double: return v.toDouble();
    case PrintColumn::Long: return v.toLongLong();
    case PrintColumn::Text: return v.toString();
    }
    return v;
}
}

namespace PrintDb {

QString path(const QString &name) { return Paths::inProgram(u"Data/"_s + name + u".db"_s); }

// The connection is closed and dropped only when it is registered. The handle from database() is a
// temporary, so no QSqlDatabase copy is alive when removeDatabase runs.
void close(const QString &name)
{
    const QString c = connName(name);
    if (QSqlDatabase::contains(c)) {
        QSqlDatabase::database(c, false).close();
        QSqlDatabase::removeDatabase(c);
    }
}

// Closes the connection first so the file is not held open, then removes the database file, its
// journal, WAL and shared-memory siblings and a .dbf of the same name. The first file that exists
// but cannot be removed stops with its path in error, before any connection is added. Opening then
// creates an empty file.
bool recreate(const QString &name, QString *error)
{
    close(name);
    const QString file = path(name);
    for (const QString &f : QStringList{file, file + u"-journal"_s, file + u"-wal"_s, file + u"-shm"_s, Paths::inProgram(u"Data/"_s + name + u".dbf"_s)}) {
        if (QFile::exists(f) && !QFile::remove(f)) {
            if (error)
                *error = f + u" 파일을 지울 수 없습니다."_s;
            return false;
        }
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connName(name));
    db.setDatabaseName(file);
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    q.exec(u"PRAGMA journal_mode = OFF"_s); // scratch data, rebuilt before every print
    q.exec(u"PRAGMA synchronous = OFF"_s);
    return true;
}

// Passing true makes Qt open the connection if it is closed. For a name recreate never registered,
// the handle is invalid and queries on it fail.
QSqlDatabase db(const QString &name) { return QSqlDatabase::database(connName(name), true); }

}

// Splits on commas, then splits each part on single spaces after simplified() collapses
// whitespace. The first word is the name and the rest, rejoined, is the declared type. Parts with
// fewer than two words are skipped. Kind is chosen by case-insensitive prefix: "수량 double" gives
// Double, "단가 Money" gives Money, "순번 long" gives Long, and anything else, such as "제품명 text(30)",
// gives Text.
QList<PrintColumn> parsePrintColumns(const QString &spec)
{
    QList<PrintColumn> out;
    for (const QString &part : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList w = part.simplified().split(QLatin1Char(' '));
        if (w.size() < 2)
            continue;
        PrintColumn c;
        c.name = w.at(0);
        c.declared = w.mid(1).join(QLatin1Char(' '));
        const QString t = c.declared.toLower();
        if (t.startsWith(u"money"_s) || t.startsWith(u"currency"_s))
            c.kind = PrintColumn::Money;
        else if (t.startsWith(u"double"_s) || t.startsWith(u"single"_s))
            c.kind = PrintColumn::Double;
        else if (t.startsWith(u"long"_s) || t.startsWith(u"integer"_s) || t.startsWith(u"byte"_s))
            c.kind = PrintColumn::Long;
        else
            c.kind = PrintColumn::Text;
        out << c;
    }
    return out;
}

// Builds the insert once, with one positional placeholder per column in column order. For columns
// a and b of printTmp the statement is "INSERT INTO printTmp (a, b) VALUES (?, ?)".
PrintTable::PrintTable(const QString &database, const QString &table, const QList<PrintColumn> &columns)
    : m_database(database), m_table(table), m_columns(columns)
{
    QStringList names, marks;
    for (const PrintColumn &c : m_columns) {
        names << c.name;
        marks << u"?"_s;
    }
    m_insertSql = u"INSERT INTO "_s + m_table + u" ("_s + names.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s) + u")"_s;
}

PrintTable::~PrintTable() = default;

// Each column is declared with its declared text exactly as written in the spec. If the table
// cannot be created, for example because it already exists in the file, the SQL error text is
// returned in error.
bool PrintTable::create(QString *error)
{
    QStringList cols;
    for (const PrintColumn &c : m_columns)
        cols << c.name + QLatin1Char(' ') + c.declared;
    QSqlQuery q(PrintDb::db(m_database));
    if (!q.exec(u"CREATE TABLE "_s + m_table + u" ("_s + cols.join(u", "_s) + u")"_s)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}

// Opens one transaction for all inserts; the caller pairs it with commit() or a rollback on the
// same connection.
bool PrintTable::begin() { return PrintDb::db(m_database).transaction(); }

bool PrintTable::insert(const QVariantList &row, QString *error)
{
    // The statement is prepared on the first insert and reused for every later row. A failed
    // prepare discards the query so the next call tries again.
    if (!m_insert) {
        m_insert = std::make_unique<QSqlQuery>(PrintDb::db(m_database));
        if (!m_insert->prepare(m_insertSql)) {
            if (error)
                *error = m_insert->lastError().text();
            m_insert.reset();
            return false;
        }
    }
    QSqlQuery &q = *m_insert;
    // Binds by position for each declared column. A row shorter than the column list fills the
    // remaining cells as empty through toStored, and cells past the column count are ignored.
    for (int i = 0; i < m_columns.size(); ++i)
        q.bindValue(i, toStored(i < row.size() ? row.at(i) : QVariant(), m_columns.at(i).kind));
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}

bool PrintTable::commit(QString *error)
{
    QSqlDatabase db = PrintDb::db(m_database);
    if (!db.commit()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    return true;
}

// Reads rows in rowid order and maps each cell back by position, relying on SELECT * returning
// columns in the order create() declared them. A Money column rebuilds its value with
// Money::fromRaw from the stored integer. On a query error an empty list is returned with error
// set.
QList<QVariantList> PrintTable::readAll(QString *error) const
{
    QList<QVariantList> rows;
    QSqlQuery q(PrintDb::db(m_database));
    q.setForwardOnly(true);
    if (!q.exec(u"SELECT * FROM "_s + m_table + u" ORDER BY rowid"_s)) {
        if (error)
            *error = q.lastError().text();
        return rows;
    }
    while (q.next()) {
        QVariantList r;
        r.reserve(m_columns.size());
        for (int i = 0; i < m_columns.size(); ++i) {
            const QVariant v = q.value(i);
            // SQL null comes back as an invalid QVariant whatever the kind, while an empty text
            // stored by toStored comes back as an empty string.
            if (v.isNull()) {
                r << QVariant();
                continue;
            }
            switch (m_columns.at(i).kind) {
            case PrintColumn::Money: r << QVariant::fromValue(Money::fromRaw(v.toLongLong())); break;
            case PrintColumn::Double: r << v.toDouble(); break;
            case PrintColumn::Long: r << v.toLongLong(); break;
            case PrintColumn::Text: r << v.toString(); break;
            }
        }
        rows << r;
    }
    return rows;
}
