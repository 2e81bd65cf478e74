#pragma once
#include <QAbstractTableModel>
#include <QWidget>
#include "slips/AdjustmentSlip.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class QueryListModel;

// The lines of an adjustment slip as a grid; the last row is empty and
// takes a product code, barcode or abbreviation for a new line.
class AdjustmentLineModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Code, Name, Spec, Size, Stock, Qty, Price, Amount, Remark, ColumnCount };
    explicit AdjustmentLineModel(AdjustmentSlip *slip, QObject *parent = nullptr);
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
    AdjustmentSlip *m_slip;
};

// frm조정전표관리 and frm조정전표관리_사이즈: adjustment slips (조입, 조출).
class AdjustmentSlipScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AdjustmentSlipScreen(bool bySize, QWidget *parent = nullptr);
    AdjustmentSlip &slip() { return m_slip; }
    AdjustmentLineModel *lineModel() const { return m_lines; }
    QueryListModel *listModel() const { return m_list; }

    void newSlip();
    // Adds a product by any code (the entry field or the empty grid row).
    bool addProduct(const QString &key);
    void searchProduct();
    void removeLine();
    bool save();
    bool deleteSlip();
    void print();
    void exportList();
    void reloadList();
    Q_INVOKABLE bool openSlip(const QString &date, const QString &number);

private:
    void showHeader();
    void takeHeader();
    void updateTotals();
    bool m_bySize;
    AdjustmentSlip m_slip;
    AdjustmentLineModel *m_lines;
    QueryListModel *m_list;
    QDateEdit *m_date;
    QRadioButton *m_in;
    QRadioButton *m_out;
    QComboBox *m_staff;
    QComboBox *m_reason;
    QLineEdit *m_memo;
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
