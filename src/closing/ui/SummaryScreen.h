/*
 * Declares the summary screens and the row model that one of them shares with the product screen.
 * RecordRowsModel shows rows a summary already read, while ReceivingScreen uses query models. Each
 * screen overrides reload, and the sales summary also overrides print. Accessors expose each
 * screen's models, inputs and figures.
 */
#pragma once
#include <QAbstractTableModel>
#include <QSqlRecord>
#include <QWidget>
#include "closing/ui/SummaryData.h"
#include "core/ui/QueryListModel.h"
#include "reports/ui/ListScreen.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

// Rows a slip summary already read, shown with the columns of a QueryListModel.
class RecordRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RecordRowsModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    // Setting columns does not reset the model, so columns must be set before rows are loaded or a
    // view is attached, as the constructors do.
    void setColumns(const QList<ListColumn> &c) { m_columns = c; }
    void setRows(const QList<QSqlRecord> &rows);
    // A row out of range gives an empty record, so the result is an invalid QVariant.
    QVariant value(int row, const QString &field) const { return m_rows.value(row).value(field); }
    // The model is flat: a valid parent has no rows or columns.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_columns.size()); }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Each column gives the record field to read, the header title and the display kind.
    QList<ListColumn> m_columns;
    QList<QSqlRecord> m_rows;
};

// The summary screens: the list frame opening on today, lists unsorted.
class SummaryFrame : public ListScreen
{
    Q_OBJECT
public:
    SummaryFrame(const QString &formName, const QString &title, bool prints, QWidget *parent);

protected:
    QTableView *makeView(QAbstractItemModel *model, const QString &name);
};

// frm판매집계_마감전: the day's figures of slips not yet closed.
class OpenSalesSummaryScreen : public SummaryFrame
{
    Q_OBJECT
public:
    explicit OpenSalesSummaryScreen(QWidget *parent = nullptr);
    void reload() override;
    void print() override;
    // The figures reflect the last reload with a period in order.
    const OpenDayFigures &figures() const { return m_figures; }
    RecordRowsModel *sellers() const { return m_sellers; }
    QString figureText(const QString &name) const;

private:
    OpenDayFigures m_figures;
    // Each pair holds a figure name and its value label, in figureNames order.
    QList<QPair<QString, QLabel *>> m_labels;
    RecordRowsModel *m_sellers;
};

// frm상품별입출조회: the slip lines of one product.
class ProductMovesScreen : public SummaryFrame
{
    Q_OBJECT
public:
    explicit ProductMovesScreen(QWidget *parent = nullptr);
    void reload() override;
    QLineEdit *productEdit() const { return m_product; }
    RecordRowsModel *model() const { return m_model; }

private:
    QLineEdit *m_product;
    QLabel *m_name;
    RecordRowsModel *m_model;
};

// frm입고현황: purchases and returns per supplier, with the slips of the chosen one.
class ReceivingScreen : public SummaryFrame
{
    Q_OBJECT
public:
    explicit ReceivingScreen(QWidget *parent = nullptr);
    void reload() override;
    void showSlips(int row);
    QueryListModel *suppliers() const { return m_suppliers; }
    QueryListModel *slips() const { return m_slips; }
    QLineEdit *supplierEdit() const { return m_supplier; }

private:
    QLineEdit *m_supplier;
    QueryListModel *m_suppliers;
    QueryListModel *m_slips;
};
