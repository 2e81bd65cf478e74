#pragma once
#include <QAbstractTableModel>
#include <QSqlRecord>
#include <QWidget>
#include "closing/ui/SummaryData.h"
#include "core/ui/QueryListModel.h"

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
    void setColumns(const QList<ListColumn> &c) { m_columns = c; }
    void setRows(const QList<QSqlRecord> &rows);
    QVariant value(int row, const QString &field) const { return m_rows.value(row).value(field); }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_columns.size()); }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<ListColumn> m_columns;
    QList<QSqlRecord> m_rows;
};

// Period bar, body and command keys shared by the summary screens.
class SummaryFrame : public QWidget
{
    Q_OBJECT
public:
    SummaryFrame(const QString &formName, const QString &title, QWidget *parent);
    QString from() const;
    QString to() const;
    void setPeriod(const QString &from, const QString &to);
    virtual void reload() = 0;
    QSize sizeHint() const override { return {1000, 660}; }

protected:
    QTableView *makeView(QAbstractItemModel *model, const QString &name);
    class QVBoxLayout *body() const { return m_body; }
    class QHBoxLayout *filterRow() const { return m_filterRow; }
    class QHBoxLayout *commands() const { return m_commands; }

private:
    QDateEdit *m_from;
    QDateEdit *m_to;
    QVBoxLayout *m_body;
    QHBoxLayout *m_filterRow;
    QHBoxLayout *m_commands;
};

// frm판매집계_마감전: the day's figures of slips not yet closed.
class OpenSalesSummaryScreen : public SummaryFrame
{
    Q_OBJECT
public:
    explicit OpenSalesSummaryScreen(QWidget *parent = nullptr);
    void reload() override;
    void print();
    const OpenDayFigures &figures() const { return m_figures; }
    RecordRowsModel *sellers() const { return m_sellers; }
    QString figureText(const QString &name) const;

private:
    OpenDayFigures m_figures;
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
    QLabel *m_footer;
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
    QLabel *m_footer;
    QueryListModel *m_suppliers;
    QueryListModel *m_slips;
    QTableView *m_supplierView;
};
