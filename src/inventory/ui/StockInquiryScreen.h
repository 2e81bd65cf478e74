#pragma once
#include <QWidget>
#include "core/ui/QueryListModel.h"
#include "inventory/StockInquiry.h"
#include "reports/ui/ListScreen.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

// frm현재재고조회: the stock of the store products by search condition,
// with the derived figures, footer totals, recalculation, the stock ledger
// print and the spreadsheet export.
class StockInquiryScreen : public ListScreen
{
    Q_OBJECT
public:
    explicit StockInquiryScreen(QWidget *parent = nullptr);
    QString footer() const;
    void reload() override { search(); }
    // Runs the search of the fields; false when refused.
    bool search();
    void printLedger(bool byProduct);
    void exportList() override;
    // kind 0 all products, 1 the listed ones, 2 the selected one, 3 the warehouse.
    void recalc(int kind);
    // The selected product's detailed transaction history (warehouse: its
    // warehouse movement history); nullptr without a selection.
    QDialog *openHistory(bool warehouse);
    void showHistory(bool warehouse);

private:
    StockInquiry::Search fields() const;
    // Lists the products of a search and totals them.
    void load(const StockInquiry::Search &s);
    void showRecalcMenu();
    QComboBox *m_condition;
    QLineEdit *m_text;
    QComboBox *m_class;
    QComboBox *m_priceClass;
    QComboBox *m_supplier;
    QCheckBox *m_nonDispensing;
    QWidget *m_recalcButton = nullptr;
    StockInquiry::Search m_last;
    bool m_searched = false;
};

// frm과보유대상목록: products stocked above their safety (maximum) stock.
class OverstockScreen : public ListScreen
{
    Q_OBJECT
public:
    explicit OverstockScreen(QWidget *parent = nullptr);
    void reload() override;
    void print() override;
};

// frm직영점별재고조회: stock held at the branch stores, from the warehouse
// transfer slips.
class BranchStockScreen : public ListScreen
{
    Q_OBJECT
public:
    explicit BranchStockScreen(QWidget *parent = nullptr);
    void reload() override;
    void print() override;
    QString totalText() const;

private:
    StockInquiry::BranchSearch fields() const;
    QComboBox *m_branch;
    QLineEdit *m_name;
    QCheckBox *m_contains;
    QCheckBox *m_purchasePrice;
    StockInquiry::BranchSearch m_last;
};

// The history of one product over a period: its slip lines ("상세거래이력")
// or its warehouse movements ("창고입출이력").
class ProductHistoryDialog : public QDialog
{
    Q_OBJECT
public:
    ProductHistoryDialog(bool warehouse, const QString &code, const QString &name, QWidget *parent = nullptr);
    QueryListModel *model() const { return m_model; }
    void reload();

private:
    bool m_warehouse;
    QString m_code;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QueryListModel *m_model;
};
