#pragma once
#include "reports/ui/ListScreen.h"
#include <QAbstractTableModel>
#include <QWidget>
#include "inventory/cls발주전표.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QueryListModel;

// Lines of one saved order; quantity, price and remark can be changed.
class OrderDetailModel : public QAbstractTableModel
{
public:
    enum Column { ColNo, ColCode, ColName, ColQty, ColPrice, ColAmount, ColRemark, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;
    void setLines(const QList<cls발주상품> &lines, bool editable);
    QList<cls발주상품> &lines() { return m_lines; }
    bool isDirty() const { return m_dirty; }
    void removeLine(int row);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QList<cls발주상품> m_lines;
    bool m_editable = false;
    bool m_dirty = false;
};

// frm발주서조회: the orders of a period, their lines, changes to an order,
// the ordered mark and turning orders into receiving slips.
class OrderListScreen : public ListScreen
{
    Q_OBJECT
public:
    explicit OrderListScreen(QWidget *parent = nullptr);
    QueryListModel *listModel() const { return m_model; }
    OrderDetailModel *detailModel() const { return m_detail; }

    void reload() override;
    void showOrder(int row);
    bool saveChanges();
    void removeLine();
    void deleteOrders();
    void toggleMark();
    void makeSlips();
    void print() override;
    // (date, number) of the selected orders, else the current one.
    QList<QPair<QString, QString>> selectedOrders() const;

private:
    QComboBox *m_key = nullptr;
    QLineEdit *m_text = nullptr;
    OrderDetailModel *m_detail = nullptr;
    QTableView *m_detailView = nullptr;
    QDateEdit *m_slipDate = nullptr;
    QLabel *m_info = nullptr;
    // The order shown below the list.
    QString m_date;
    QString m_number;
    bool m_converted = false;
};
