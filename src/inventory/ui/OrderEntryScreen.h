#pragma once
#include <QAbstractTableModel>
#include <QWidget>
#include "inventory/OrderEntry.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

// The order grid as a table; the last row takes a new product code.
class OrderLineModel : public QAbstractTableModel
{
public:
    enum Column { ColCode, ColName, ColSpec, ColUnit, ColTarget, ColStock, ColQty, ColPrice, ColAmount, ColPartner, ColPartnerName, ColRemark, ColumnCount };
    explicit OrderLineModel(OrderEntry *entry, QObject *parent = nullptr);
    // After the lines changed: a reset only when lines went away, so an
    // edit in the grid keeps its cell.
    void refresh();
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    OrderEntry *m_entry;
    int m_rows = 1; // rows the view knows: the lines and the empty last row
};

// frm발주서작성: the automatic order from stock levels, lines by hand, the
// temporary save and the orders made by supplier.
class OrderEntryScreen : public QWidget
{
    Q_OBJECT
public:
    explicit OrderEntryScreen(QWidget *parent = nullptr);
    OrderEntry &entry() { return m_entry; }
    OrderLineModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }

    void autoOrder();
    void searchProduct();
    void removeLine();
    void temporarySave();
    void makeOrders();
    void refresh();
    void print();

private:
    void takeDate();
    void updateTotals();
    OrderEntry m_entry;
    OrderLineModel *m_model = nullptr;
    QDateEdit *m_date = nullptr;
    QComboBox *m_basis = nullptr;
    QLineEdit *m_code = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_totals = nullptr;
};
