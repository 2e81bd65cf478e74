#pragma once
#include <QWidget>
#include <functional>
#include "closing/SalesAnalysis.h"
#include "reports/ui/ListScreen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;

// The analysis screens: the list frame with its period, the footer and the
// command keys (F8 조회, F7 인쇄, F9 엑셀).
class AnalysisScreen : public ListScreen
{
    Q_OBJECT
public:
    AnalysisScreen(const QString &formName, bool exports, QWidget *parent = nullptr);
};

// frm상품매출현황: sales per product for a period.
class ProductSalesScreen : public AnalysisScreen
{
    Q_OBJECT
public:
    explicit ProductSalesScreen(QWidget *parent = nullptr);
    void reload() override;
    void print() override;
    void exportList() override;
    // The filters typed on the screen; false (after the message) when a day count is not a number.
    bool readFilter(ProductSalesFilter *f) const;
    // Puts the selected products on the pending purchase-order list.
    void makeOrderList();

private:
    QList<ListOutputColumn> outputColumns() const;
    QVariantList outputRow(int row) const;
    QComboBox *m_class;
    QComboBox *m_price;
    QList<QComboBox *> m_levels;
    QLineEdit *m_name;
    QCheckBox *m_contains;
    QLineEdit *m_code;
    QLineEdit *m_maker;
    QLineEdit *m_customer;
    QLineEdit *m_supplier;
    QComboBox *m_staff;
    QCheckBox *m_salesOnly;
    QLineEdit *m_avgDays;
    QLineEdit *m_recentDays;
    Money m_totalAmount;
    Money m_totalProfit;
    Money m_discount;
};

// frm상품매출현황_그룹별: the product sales summed per chosen group.
class GroupSalesScreen : public AnalysisScreen
{
    Q_OBJECT
public:
    explicit GroupSalesScreen(QWidget *parent = nullptr);
    void reload() override;
    void print() override;
    void exportList() override;
    QList<SalesGroup> chosenGroups() const;

private:
    QList<QCheckBox *> m_groups;
    QComboBox *m_staff;
};

// frm판매집계_매출집계_마감후: sales of closed days, per day or month, or per salesperson.
class SalesSummaryScreen : public AnalysisScreen
{
    Q_OBJECT
public:
    explicit SalesSummaryScreen(QWidget *parent = nullptr);
    void reload() override;
    void print() override;
    bool staffView() const;

private:
    QRadioButton *m_byDay;
    QRadioButton *m_byMonth;
    QRadioButton *m_byStaff;
    QComboBox *m_staff;
    QLabel *m_rate;
};

// frm판매집계_현금집계_마감후: money in and out of closed days.
class CashSummaryScreen : public AnalysisScreen
{
    Q_OBJECT
public:
    explicit CashSummaryScreen(QWidget *parent = nullptr);
    void reload() override;
    void print() override;

private:
    QRadioButton *m_byMonth;
};

// frm회전율분석: stock turnover per product.
class TurnoverScreen : public AnalysisScreen
{
    Q_OBJECT
public:
    explicit TurnoverScreen(QWidget *parent = nullptr);
    void reload() override;
    void print() override;
    void exportList() override;
    bool readFilter(TurnoverFilter *f) const;

private:
    QComboBox *m_basis;
    QDateEdit *m_basisDate;
    QComboBox *m_basisWay;
    QCheckBox *m_stockOnly;
    QLineEdit *m_divisor;
    QComboBox *m_bound;
    QLineEdit *m_boundValue;
};
