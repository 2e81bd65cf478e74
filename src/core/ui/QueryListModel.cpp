/*
 * Table model that runs one SQL query through Db::run, keeps every result row in memory and hands
 * the rows to views a page at a time. Columns are defined separately by ListColumn and mapped to
 * result fields by case-insensitive name, so a column whose field is missing shows blank. m_shown
 * counts the rows exposed to views: reload sets it to one page, fetchMore adds pages and fetchAll
 * exposes the rest. Values are formatted by column kind for display, while the edit role returns
 * the raw value.
 */
#include "core/ui/QueryListModel.h"
#include "core/ErrorLog.h"
#include "core/Money.h"
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

using namespace Qt::StringLiterals;

QueryListModel::QueryListModel(QObject *parent) : QAbstractTableModel(parent) {}

// May be called before or after a query; the field mapping is rebuilt here and again in reload,
// since either side can change.
void QueryListModel::setColumns(const QList<ListColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    m_columnField.clear();
    for (const ListColumn &c : m_columns)
        m_columnField << fieldIndex(c.field);
    endResetModel();
}

int QueryListModel::fieldIndex(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool QueryListModel::setQuery(const QString &sql, const QVariantList &binds, const QSqlDatabase &db)
{
    m_sql = sql;
    m_binds = binds;
    m_db = db;
    return reload();
}

// On an SqlError the rows are dropped, the error is logged and false is returned; field names read
// before the error are kept.
bool QueryListModel::reload()
{
    beginResetModel();
    m_rows.clear();
    m_fields.clear();
    m_shown = 0;
    bool ok = true;
    try {
        QSqlQuery q = Db::run(m_sql, m_binds, m_db);
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            m_fields << rec.fieldName(i);
        while (q.next()) {
            QVariantList row;
            row.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i)
                row << q.value(i);
            m_rows << row;
        }
    } catch (const SqlError &e) {
        logError(u"QueryListModel"_s, e.text);
        m_rows.clear();
        ok = false;
    }
    m_columnField.clear();
    for (const ListColumn &c : m_columns)
        m_columnField << fieldIndex(c.field);
    // Only the first page is visible after a reload; with fewer rows than pageSize(), all of them
    // are.
    m_shown = std::min(int(m_rows.size()), pageSize());
    endResetModel();
    return ok;
}

// Keeps the column definitions and field names; only the rows and the query are dropped.
void QueryListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_shown = 0;
    m_sql.clear();
    m_binds.clear();
    endResetModel();
}

// Reads any stored row, including rows not yet shown; an unknown field or row gives a null
// QVariant.
QVariant QueryListModel::value(int row, const QString &field) const
{
    const int f = fieldIndex(field);
    if (row < 0 || row >= m_rows.size() || f < 0)
        return QVariant();
    return m_rows.at(row).value(f);
}

// Compares values as strings across all stored rows and returns the first matching row, or -1.
int QueryListModel::find(const QString &field, const QVariant &value) const
{
    const int f = fieldIndex(field);
    if (f < 0)
        return -1;
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).value(f).toString() == value.toString())
            return r;
    return -1;
}

void QueryListModel::fetchAll()
{
    if (m_shown < m_rows.size()) {
        beginInsertRows(QModelIndex(), m_shown, int(m_rows.size()) - 1);
        m_shown = int(m_rows.size());
        endInsertRows();
    }
}

// Null shows as blank. Number shows two decimals only when the value is not whole: 1234.0 shows
// "1,234" and 12.5 shows "12.50". An 8-character date without a dash at position 4 gets dashes, so
// "12345678" becomes "1234-56-78"; other dates are shown trimmed.
QString QueryListModel::display(const QVariant &v, ListColumn::Kind kind)
{
    if (v.isNull())
        return QString();
    switch (kind) {
    case ListColumn::Money:
        return Money::fromDb(v).format();
    case ListColumn::Number: {
        const double d = v.toDouble();
        return QLocale(QLocale::Korean).toString(d, 'f', d == qint64(d) ? 0 : 2);
    }
    case ListColumn::Integer:
        return QLocale(QLocale::Korean).toString(v.toLongLong());
    case ListColumn::Date: {
        const QString s = v.toString().trimmed();
        if (s.size() == 8 && s.at(4) != QLatin1Char('-'))
            return s.left(4) + QLatin1Char('-') + s.mid(4, 2) + QLatin1Char('-') + s.mid(6, 2);
        return s;
    }
    case ListColumn::Text:
        break;
    }
    return v.toString();
}

int QueryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int QueryListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant QueryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown)
        return QVariant();
    // A column with no matching field gives a null value, shown blank.
    const int f = m_columnField.value(index.column(), -1);
    const QVariant v = f < 0 ? QVariant() : m_rows.at(index.row()).value(f);
    const ListColumn::Kind kind = m_columns.at(index.column()).kind;
    if (role == Qt::DisplayRole)
        return display(v, kind);
    if (role == Qt::EditRole)
        return v;
    // Text and date columns align left; numeric kinds align right.
    if (role == Qt::TextAlignmentRole)
        return (kind == ListColumn::Text || kind == ListColumn::Date) ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                                      : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant QueryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).title;
    // Row headers are numbered from 1.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QVariant();
}

bool QueryListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_shown < m_rows.size();
}

// Example with 250 rows and a pageSize() of 100: m_shown goes 100, 200, then 250, after which
// canFetchMore returns false.
void QueryListModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    const int next = std::min(int(m_rows.size()), m_shown + pageSize());
    if (next <= m_shown)
        return;
    beginInsertRows(QModelIndex(), m_shown, next - 1);
    m_shown = next;
    endInsertRows();
}

// Sorts all stored rows, not only those shown: numeric kinds as doubles, text and date as strings.
// The descending comparator swaps the operands instead of negating, so it stays a strict ordering,
// and the stable sort keeps equal rows in their previous order. Columns without a field are left
// unsorted.
void QueryListModel::sort(int column, Qt::SortOrder order)
{
    const int f = m_columnField.value(column, -1);
    if (f < 0)
        return;
    const bool numeric = m_columns.at(column).kind != ListColumn::Text && m_columns.at(column).kind != ListColumn::Date;
    beginResetModel();
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const QVariantList &a, const QVariantList &b) {
        const QVariant &x = a.at(f), &y = b.at(f);
        const bool less = numeric ? x.toDouble() < y.toDouble() : x.toString() < y.toString();
        const bool greater = numeric ? y.toDouble() < x.toDouble() : y.toString() < x.toString();
        return order == Qt::AscendingOrder ? less : greater;
    });
    endResetModel();
}
