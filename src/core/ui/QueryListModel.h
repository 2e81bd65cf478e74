#pragma once
#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include "core/Db.h"

// One shown column of a list: the result field it reads, its title, and how
// the value is shown.
struct ListColumn
{
    enum Kind { Text, Money, Number, Integer, Date };
    QString field; // column name in the query's result (case-insensitive)
    QString title;
    Kind kind = Text;
};

// A read-only list over one query with bound values. The rows are read in one
// go (no cursor is left open, so writers on the shop's file are never held
// up) and handed to the view a page at a time as it scrolls, so a list of
// 20,000 rows shows its first screenful at once. Sorting by a header sorts the
// rows read, in memory.
class QueryListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit QueryListModel(QObject *parent = nullptr);
    void setColumns(const QList<ListColumn> &columns);
    const QList<ListColumn> &columns() const { return m_columns; }
    // Runs the query and resets the list; false (and an empty list) on error,
    // which goes to the error log.
    bool setQuery(const QString &sql, const QVariantList &binds = {}, const QSqlDatabase &db = Db::main());
    // Empties the list.
    void clear();
    // Runs the last query again (after a change), keeping the columns.
    bool reload();

    // All rows read, shown or not yet.
    int totalRows() const { return int(m_rows.size()); }
    // A field of a row by its result name, shown or not ("" for unknown names).
    QVariant value(int row, const QString &field) const;
    // The row whose field equals value, or -1.
    int find(const QString &field, const QVariant &value) const;
    // Shows every row read (before printing or exporting the list).
    void fetchAll();
    static int pageSize() { return 200; }
    // Display text of a value for a column kind ("yyyymmdd" -> "yyyy-mm-dd").
    static QString display(const QVariant &v, ListColumn::Kind kind);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    int fieldIndex(const QString &field) const;
    QList<ListColumn> m_columns;
    QList<int> m_columnField; // result position of each shown column, -1 when missing
    QStringList m_fields;
    QList<QVariantList> m_rows;
    int m_shown = 0;
    QString m_sql;
    QVariantList m_binds;
    QSqlDatabase m_db;
};
