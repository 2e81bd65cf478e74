#pragma once
#include <QAbstractTableModel>
#include <QList>
#include "slips/SlipEntry.h"

// The lines of a SlipEntry as an editable table, with one empty row at the
// end for the next product. Edits go to the entry, which reprices and totals;
// the model only tells the view which cells changed.
class SlipLinesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Code, Name, Spec, Size, Box, Qty, Price, Vat, Amount, TradePrice, Remark, Expiry, ExpiryNote, LineNo };
    Q_ENUM(Column)

    SlipLinesModel(SlipEntry *entry, QObject *parent = nullptr);
    // Columns shown for the entry's family.
    const QList<Column> &columns() const { return m_columns; }
    int columnOf(Column c) const { return int(m_columns.indexOf(c)); }
    Column columnAt(int section) const { return m_columns.value(section, Code); }
    // Called by the view when a name typed needs the product search.
    std::function<void(int row, const QString &text)> needSearch;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Refreshes every cell (after a load or a conversion).
    void refreshAll();
    bool editable(Column c) const;

private:
    SlipEntry *m_entry;
    QList<Column> m_columns;
    int m_rows = 1;
};
