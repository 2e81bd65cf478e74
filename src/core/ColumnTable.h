#pragma once
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include "core/Db.h"
#include "core/Money.h"
#include "core/ValueUtility.h"

// The columns of a record class, declared once: each names its column and
// the member it reads into and writes from. The SELECT list, the read of a
// row, INSERT, UPDATE and DELETE by key all follow from the list, with bound
// values only. Text is bound as "" when empty (never NULL), money as its
// stored integer. Writes join the caller's transaction and throw SqlError.
//
//     const ColumnTable<cls발주상품> &columns()
//     {
//         using C = ColumnTable<cls발주상품>;
//         static const C t(u"발주상품"_s, {C::text("발주일자", &cls발주상품::발주일자, C::Key), ...});
//         return t;
//     }
template <class R>
class ColumnTable
{
public:
    enum Flag {
        Plain = 0,
        Key = 1,        // in the WHERE of UPDATE and DELETE, never set by UPDATE
        InsertOnly = 2, // written by INSERT, left alone by UPDATE
    };
    struct Column
    {
        QString name;
        int flags = Plain;
        std::function<QVariant(const R &)> get;
        std::function<void(R &, const QVariant &)> set;
    };

    static Column text(const char *name, QString R::*m, int flags = Plain)
    {
        return {QString::fromUtf8(name), flags, [m](const R &r) { return QVariant(nn(r.*m)); },
                [m](R &r, const QVariant &v) { r.*m = ValueUtility::text(v); }};
    }
    static Column integer(const char *name, int R::*m, int flags = Plain)
    {
        return {QString::fromUtf8(name), flags, [m](const R &r) { return QVariant(r.*m); },
                [m](R &r, const QVariant &v) { r.*m = ValueUtility::toInt(v); }};
    }
    static Column real(const char *name, double R::*m, int flags = Plain)
    {
        return {QString::fromUtf8(name), flags, [m](const R &r) { return QVariant(r.*m); },
                [m](R &r, const QVariant &v) { r.*m = ValueUtility::toDouble(v); }};
    }
    static Column money(const char *name, Money R::*m, int flags = Plain)
    {
        return {QString::fromUtf8(name), flags, [m](const R &r) { return QVariant((r.*m).toDb()); },
                [m](R &r, const QVariant &v) { r.*m = Money::fromDb(v); }};
    }

    ColumnTable(QString table, QList<Column> columns) : m_table(std::move(table)), m_columns(std::move(columns)) {}

    const QString &table() const { return m_table; }
    QStringList names(int without = 0) const
    {
        QStringList out;
        for (const Column &c : m_columns)
            if (!(c.flags & without))
                out << c.name;
        return out;
    }

    // "<column>, <column>, ..." for SELECT lists of one's own.
    QString selectList() const { return names().join(QStringLiteral(", ")); }
    // "SELECT <every column> FROM <table> WHERE <key> = ? AND ..."
    QString selectSql() const
    {
        return QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM ") + m_table + QStringLiteral(" WHERE ") + keyWhere();
    }
    // Fills the record from a row read with selectSql (columns in declared order).
    void read(R &r, const QVariantList &row) const
    {
        for (qsizetype i = 0; i < m_columns.size() && i < row.size(); ++i)
            m_columns.at(i).set(r, row.at(i));
    }
    // Fills the record from a query record, by column name.
    void read(R &r, const QSqlRecord &rec) const
    {
        for (const Column &c : m_columns)
            c.set(r, rec.value(c.name));
    }
    // Reads the row with this key (values in key order); false when there is none.
    bool select(R &r, const QVariantList &key) const
    {
        const Db::Rows rows = Db::select(selectSql(), key);
        if (rows.isEmpty())
            return false;
        read(r, rows.first());
        return true;
    }

    QString insertSql() const
    {
        const QStringList cols = names();
        QStringList marks;
        for (qsizetype i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        return QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", "))
               + QStringLiteral(")");
    }
    QString updateSql() const
    {
        QStringList sets;
        for (const QString &c : names(Key | InsertOnly))
            sets << c + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + keyWhere();
    }
    QString deleteSql() const { return QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ") + keyWhere(); }

    void insert(const R &r) const { Db::run(insertSql(), values(r, 0)); }
    // Rows changed (0 when the key names none).
    int update(const R &r) const
    {
        return Db::run(updateSql(), values(r, Key | InsertOnly) + keyValues(r)).numRowsAffected();
    }
    void remove(const R &r) const { Db::run(deleteSql(), keyValues(r)); }

    QVariantList values(const R &r, int without = 0) const
    {
        QVariantList out;
        for (const Column &c : m_columns)
            if (!(c.flags & without))
                out << c.get(r);
        return out;
    }
    QVariantList keyValues(const R &r) const
    {
        QVariantList out;
        for (const Column &c : m_columns)
            if (c.flags & Key)
                out << c.get(r);
        return out;
    }

private:
    static QString nn(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }
    QString keyWhere() const
    {
        QStringList parts;
        for (const Column &c : m_columns)
            if (c.flags & Key)
                parts << c.name + QStringLiteral(" = ?");
        return parts.join(QStringLiteral(" AND "));
    }

    QString m_table;
    QList<Column> m_columns;
};
