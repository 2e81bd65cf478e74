/*
 * Parses the schema text once into table records and brings a store database in line with them.
 * sync creates missing tables, adds missing columns and creates every listed index inside one
 * transaction. migrate runs sync first, then applies each numbered migration above the version
 * recorded in PATCH_HIST, each in its own transaction that also writes its PATCH_HIST row. Any
 * failing statement is thrown as SqlError and turned into a false return carrying the driver text
 * and the SQL.
 */
#include "core/Schema.h"
#include "core/Db.h"
#include "core/Dialect.h"
#include "core/SchemaText.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>

using namespace Qt::StringLiterals;

// Case-insensitive linear search; the returned pointer points into columns, so it stays valid as
// long as the table record does, which for Schema::tables() is the whole run.
const SchemaColumn *SchemaTable::column(const QString &n) const
{
    for (const SchemaColumn &c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

namespace {
// Lines are trimmed, and blank or '#' lines are skipped. An OWNER value applies to every TABLE
// after it until the next OWNER line. Any other line before the first TABLE is ignored. A column
// line takes its first word as the name and only the first letter of its second word as the type,
// so "  ID A" gives column ID of type 'A'. A repeated column name is dropped, and a second KEY
// line replaces the first.
QList<SchemaTable> parse(const QString &text)
{
    QList<SchemaTable> out;
    QString owner; // from the last OWNER line
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString head = parts.first();
        if (head == QLatin1String("OWNER")) {
            owner = parts.value(1);
        } else if (head == QLatin1String("TABLE")) {
            out.append(SchemaTable{parts.value(1), owner, {}, {}, {}, {}});
        } else if (out.isEmpty()) {
            continue;
        } else if (head == QLatin1String("KEY")) {
            out.last().key = parts.mid(1);
        } else if (head == QLatin1String("INDEX")) {
            out.last().indexes << parts.mid(1);
        } else if (head == QLatin1String("UNIQUE")) {
            out.last().uniques << parts.mid(1);
        } else if (parts.size() >= 2 && !out.last().column(parts[0])) {
            out.last().columns << SchemaColumn{parts[0], parts[1].at(0)};
        }
    }
    return out;
}

// The name is the prefix plus the first 16 hex digits of the MD5 of "table|col1,col2", so the same
// table and column list always yield the same name and CREATE INDEX IF NOT EXISTS skips it on
// later runs; changing the column order gives a new name and so a second index.
QString indexName(const QString &prefix, const QString &table, const QStringList &cols)
{
    const QByteArray h = QCryptographicHash::hash((table + QLatin1Char('|') + cols.join(QLatin1Char(','))).toUtf8(),
                                                  QCryptographicHash::Md5).toHex().left(16);
    return prefix + QString::fromLatin1(h);
}

// When any column has type 'A', no PRIMARY KEY clause is written even if KEY lists columns;
// otherwise KEY becomes a composite PRIMARY KEY in the listed order.
QString createSql(const SchemaTable &t, DbKind kind)
{
    QStringList defs;
    bool hasIdentity = false;
    for (const SchemaColumn &c : t.columns) {
        defs << c.name + QLatin1Char(' ') + Dialect::columnType(c.type, kind);
        hasIdentity = hasIdentity || c.type == QLatin1Char('A');
    }
    if (!t.key.isEmpty() && !hasIdentity)
        defs << u"PRIMARY KEY ("_s + t.key.join(u", "_s) + QLatin1Char(')');
    return u"CREATE TABLE "_s + t.name + u" ("_s + defs.join(u", "_s) + QLatin1Char(')');
}

// Throwing rather than returning lets one failure abandon the enclosing Transaction before it is
// committed; the native error code travels with the message.
void runOrThrow(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw SqlError(q.lastError().text(), sql, q.lastError().nativeErrorCode());
}

// Entries must ascend by version, since migrate compares each against the recorded maximum and
// latestVersion reads the last entry.
struct Migration
{
    int version;
    const char *date;
    const char *name;
    std::function<void(const QSqlDatabase &)> data; // extra data work after the table sync
};

const QList<Migration> &migrations()
{
    static const QList<Migration> m = {
        {1, "20261212", "기본 테이블 생성", nullptr},
        {2, "20261213", "로그인 실패 기록", nullptr},
        {3, "20261213", "영수증 미출력 표시", nullptr},
        // Card numbers are sealed from now on (the clear ones at the next start,
        // where the key lives); expiry and swiped data are never kept.
        {4, "20261213", "카드번호 암호화",
         [](const QSqlDatabase &db) {
             runOrThrow(db, u"UPDATE 신용결제마스터 SET 유효기간 = '', Swpie = '' "
                                           "WHERE COALESCE(유효기간, '') <> '' OR COALESCE(Swpie, '') <> ''"_s);
         }},
        {5, "20261213", "마감 이월 보관", nullptr},
        {6, "20261213", "마감후 자동백업 설정", nullptr},
    };
    return m;
}
}

namespace Schema {
const QList<SchemaTable> &tables()
{
    static const QList<SchemaTable> t = parse(QString::fromUtf8(schemaText()));
    return t;
}

const SchemaTable *table(const QString &name)
{
    for (const SchemaTable &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString ownerOf(const QString &name)
{
    const SchemaTable *t = table(name);
    return t ? t->owner : QString();
}

// Table names in existing are compared in lower case, and so are the column names. Missing 'A'
// columns are never added to an existing table by ALTER TABLE. Indexes are created for new and old
// tables alike. On the first SqlError nothing further runs, commit is never reached, and the
// message is written to error when given.
bool sync(const QSqlDatabase &db, QString *error)
{
    const DbKind kind = Db::kind(db);
    try {
        Transaction tx(db);
        const QHash<QString, QStringList> existing = Dialect::allColumns(db);
        for (const SchemaTable &t : tables()) {
            const QString lname = t.name.toLower();
            if (!existing.contains(lname)) {
                runOrThrow(db, createSql(t, kind));
            } else {
                const QStringList have = existing.value(lname);
                for (const SchemaColumn &c : t.columns)
                    if (!have.contains(c.name.toLower()) && c.type != QLatin1Char('A'))
                        runOrThrow(db, u"ALTER TABLE "_s + t.name + u" ADD COLUMN "_s + c.name
                                           + QLatin1Char(' ') + Dialect::columnType(c.type, kind));
            }
            for (const QStringList &ix : t.indexes)
                runOrThrow(db, u"CREATE INDEX IF NOT EXISTS "_s + indexName(u"ix_"_s, t.name, ix)
                                   + u" ON "_s + t.name + u" ("_s + ix.join(u", "_s) + QLatin1Char(')'));
            for (const QStringList &ux : t.uniques)
                runOrThrow(db, u"CREATE UNIQUE INDEX IF NOT EXISTS "_s + indexName(u"ux_"_s, t.name, ux)
                                   + u" ON "_s + t.name + u" ("_s + ux.join(u", "_s) + QLatin1Char(')'));
        }
        tx.commit();
        return true;
    } catch (const SqlError &e) {
        if (error)
            *error = e.text + u" | "_s + e.sql;
        return false;
    }
}

// Both rely on migrations() being non-empty and on its last entry being the newest.
int latestVersion() { return migrations().last().version; }
QString schemaDate() { return QString::fromLatin1(migrations().last().date); }

// A failed query, for example before PATCH_HIST exists, gives 0, and so does a NULL MAX over no
// 'UpDate' rows, since a null value converts to 0.
int recordedVersion(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(u"SELECT MAX(KV_GUBUN) FROM PATCH_HIST WHERE KV_Ver = 'UpDate'"_s) || !q.next())
        return 0;
    return q.value(0).toInt();
}

// Example: with version 3 recorded, only 4, 5 and 6 run. Each step commits on its own, so a
// failure at 5 leaves 4 recorded and returns false; the next call resumes at 5. The PATCH_HIST 번호
// is one above the highest for that date: with rows 1 and 2 for 20261213 the new row gets 3, and
// with none it gets 1.
bool migrate(const QSqlDatabase &db, QString *error)
{
    if (!sync(db, error))
        return false;
    const int have = recordedVersion(db);
    for (const Migration &m : migrations()) {
        if (m.version <= have)
            continue;
        try {
            Transaction tx(db);
            if (m.data)
                m.data(db);
            const QString date = QString::fromLatin1(m.date);
            const int next = Db::scalar(u"SELECT MAX(번호) FROM PATCH_HIST WHERE 날짜 = ?"_s, {date}, 0, db).toInt() + 1;
            Db::run(u"INSERT INTO PATCH_HIST (날짜, 번호, KV_Ver, KV_ETC, KV_GUBUN, KV_Date) VALUES (?, ?, 'UpDate', ?, ?, ?)"_s,
                    {date, next, QString::fromUtf8(m.name), m.version,
                     QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)}, db);
            tx.commit();
        } catch (const SqlError &e) {
            if (error)
                *error = e.text + u" | "_s + e.sql;
            return false;
        }
    }
    return true;
}
}
