#pragma once
#include <QAbstractTableModel>
#include <QWidget>
#include "reports/Report.h"
#include "slips/WarehouseSlipEntry.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class QueryListModel;

// Prints of the warehouse slips (report 창고전표).
namespace WarehousePrints {
ReportResult proc창고전표출력(const QString &date, const QString &number);
}

// The lines of a warehouse slip as a grid; the last row takes a new product.
class WarehouseLineModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Code, Name, Spec, Stock, Qty, Remark, ColumnCount };
    explicit WarehouseLineModel(WarehouseSlipEntry *slip, bool bySize, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    void refresh();

signals:
    void linesChanged();

private:
    WarehouseSlipEntry *m_slip;
    bool m_bySize;
};

// frm창고전표관리 and frm창고전표관리_사이즈: moves between shop and warehouse.
class WarehouseSlipScreen : public QWidget
{
    Q_OBJECT
public:
    explicit WarehouseSlipScreen(bool bySize, QWidget *parent = nullptr);
    WarehouseSlipEntry &slip() { return m_slip; }
    WarehouseLineModel *lineModel() const { return m_lines; }
    QueryListModel *listModel() const { return m_list; }

    void newSlip();
    bool addProduct(const QString &key);
    void searchProduct();
    void removeLine();
    bool save();
    bool deleteSlip();
    void print();
    void reloadList();
    Q_INVOKABLE bool openSlip(const QString &date, const QString &number);

private:
    void showHeader();
    void takeHeader();
    void updateTotals();
    void showPartner();
    WarehouseSlipEntry m_slip;
    WarehouseLineModel *m_lines;
    QueryListModel *m_list;
    QDateEdit *m_date;
    QRadioButton *m_in;
    QRadioButton *m_out;
    QComboBox *m_staff;
    QLineEdit *m_partner;
    QLabel *m_partnerName;
    QLineEdit *m_reason;
    QLabel *m_number;
    QLineEdit *m_code;
    QTableView *m_grid;
    QLabel *m_totals;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QComboBox *m_searchKey;
    QLineEdit *m_searchText;
    QTableView *m_listView;
};
