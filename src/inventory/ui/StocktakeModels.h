/*
 * Table models over stocktake data. The two editable models keep a pointer to a StocktakeSheet or
 * StocktakeSequential that they never delete, and read it on every call. CompareLinesModel holds
 * its own copy, replaced through setLines. The editable models signal changes only from setData,
 * so an owner that changes the object in any other way calls refresh() afterwards.
 */
#pragma once
#include <QAbstractTableModel>
#include <functional>
#include "inventory/StocktakeComparison.h"
#include "inventory/StocktakeSequential.h"
#include "inventory/StocktakeSheet.h"

// The entries of the open count sheet; quantity, remark, order unit and
// location can be changed on entries not aggregated yet.
class SheetEntriesModel : public QAbstractTableModel
{
public:
    // The enum order drives both the header titles and the data switch. ColumnCount must stay
    // last, because its value is the number of columns.
    enum Column { ColNo, ColCode, ColName, ColSpec, ColQty, ColCost, ColDate, ColTime, ColStaff, ColRemark, ColUnit, ColPlace, ColState, ColumnCount };
    // sheet must outlive the model.
    explicit SheetEntriesModel(StocktakeSheet *sheet, QObject *parent = nullptr) : QAbstractTableModel(parent), m_sheet(sheet) {}
    // An empty reset tells views that the entries changed from outside, and they read the row
    // count and every cell again.
    void refresh()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override;
    // A valid parent gives 0, so the table is flat and has no child rows.
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    StocktakeSheet *m_sheet;
};

// Lines of a comparison (read only).
class CompareLinesModel : public QAbstractTableModel
{
public:
    // Columns from ColBook on are treated as numeric and right-aligned, so a new text column must
    // go before it.
    enum Column { ColCode, ColName, ColSpec, ColDate, ColBook, ColCount, ColDiff, ColCost, ColAmount, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;
    void setLines(const QList<Stocktake::Line> &lines);
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_lines.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Stocktake::Line> m_lines;
};

// The list of a count during business hours; the counted quantity is typed
// in and takes the moment it was typed.
class SequentialRowsModel : public QAbstractTableModel
{
public:
    // ColQty and every column from ColBook on are right-aligned, so a new column's place in the
    // enum decides its alignment.
    enum Column { ColCode, ColName, ColMaker, ColLast, ColSpec, ColQty, ColDate, ColTime, ColBook, ColDiff, ColCost, ColumnCount };
    // seq must outlive the model.
    explicit SequentialRowsModel(StocktakeSequential *seq, QObject *parent = nullptr) : QAbstractTableModel(parent), m_seq(seq) {}
    void refresh()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_seq->rows().size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    StocktakeSequential *m_seq;
};
