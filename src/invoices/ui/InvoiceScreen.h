#pragma once
#include <QAbstractTableModel>
#include <QWidget>
#include "invoices/InvoiceEntry.h"

class MoneyEdit;
class PartnerField;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class SlipGridView;

// The invoice lines as a grid; the last row takes a new product code.
class InvoiceLineModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ColNo, ColCode, ColName, ColSpec, ColUnit, ColQty, ColPrice, ColSupply, ColVat, ColRemark, ColumnCount };
    explicit InvoiceLineModel(InvoiceEntry *entry, QObject *parent = nullptr);
    // After a new invoice was loaded or the price entry switched.
    void resetLines();
    // After lines or amounts changed.
    void refresh();
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A typed code that matched no product: the screen offers the search.
    void productNotFound(int row, const QString &text);

private:
    InvoiceEntry *m_entry;
    int m_rows; // rows the view knows: the lines and the empty last row
};

// frm세금계산서: one tax invoice - partner data, lines, totals, payment,
// lines copied from a slip, save, delete and print.
class InvoiceScreen : public QWidget
{
    Q_OBJECT
public:
    explicit InvoiceScreen(QWidget *parent = nullptr);
    InvoiceEntry &entry() { return m_entry; }
    InvoiceLineModel *model() const { return m_model; }
    SlipGridView *grid() const { return m_grid; }

    // Opens a saved invoice (from the list screen).
    Q_INVOKABLE bool openInvoice(const QString &date, const QString &number);
    void newInvoice();
    bool save();
    bool deleteInvoice();
    void print();
    void copySlip();
    void searchProduct();
    void removeLine();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // False when unsaved work is there and the user keeps it.
    bool mayDiscard();
    void pickProduct(int row, const QString &text);
    void showHeader();
    void showTotals();
    void takeField(QLineEdit *e);
    InvoiceEntry m_entry;
    InvoiceLineModel *m_model = nullptr;
    SlipGridView *m_grid = nullptr;
    QDateEdit *m_date = nullptr;
    QLabel *m_number = nullptr;
    QComboBox *m_kind = nullptr;
    QCheckBox *m_inclusive = nullptr;
    PartnerField *m_partner = nullptr;
    QLineEdit *m_reg = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_owner = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_type = nullptr;
    QLineEdit *m_item = nullptr;
    QLineEdit *m_remark = nullptr;
    QLineEdit *m_memo = nullptr;
    QLabel *m_supply = nullptr;
    QLabel *m_vat = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_slipRef = nullptr;
    QLabel *m_state = nullptr;
    MoneyEdit *m_cash = nullptr;
    MoneyEdit *m_cheque = nullptr;
    MoneyEdit *m_note = nullptr;
    MoneyEdit *m_credit = nullptr;
    bool m_showing = false;
};
