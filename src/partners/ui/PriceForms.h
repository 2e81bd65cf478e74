#pragma once
#include <QWidget>
#include "core/ui/QueryListModel.h"
#include "partners/PriceLogic.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableView;
class PricePartnerPicker;

// Product search row shared by the screens that pick products: kind, text, "조회".
class PriceProductSearch : public QWidget
{
    Q_OBJECT
public:
    explicit PriceProductSearch(QWidget *form, bool withDesign = true);
    QComboBox *how;
    QLineEdit *text;
    QueryListModel *model;
    QTableView *view;
    // Runs the search (asks before listing every product).
    bool search();
    QString currentCode() const;
    QStringList selectedCodes() const;
    // The design name typed when searching by design.
    bool byDesign() const;
signals:
    void currentChanged();
};

// The partner prices of products as a list, with the fields that edit the
// current row: shared by the partner's products and the product's partners.
class PricePartnerRowsForm : public QWidget
{
    Q_OBJECT
public:
    QDateEdit *date;
    QLineEdit *inPrice;
    QLineEdit *outPrice;
    QLineEdit *remark;
    QueryListModel *rowsModel;
    QTableView *rowsView;
    void changeCurrent();
    virtual void reloadRows() = 0;

protected:
    using QWidget::QWidget;
    // Makes the fields and the list (named listName, its first column
    // firstWidth wide); returns the row of fields to lay out.
    QHBoxLayout *buildRows(const QList<ListColumn> &columns, const QString &listName, int firstWidth);

private:
    void rowPicked();
};

// frm거래처별상품: a partner's prices per product from a date.
class PricePartnerProductsForm : public PricePartnerRowsForm
{
    Q_OBJECT
public:
    explicit PricePartnerProductsForm(QWidget *parent = nullptr);
    PricePartnerPicker *partners;
    PriceProductSearch *products;
    PricePartnerProducts logic;
    void addChosen();
    void deleteSelected();
    void print();
    void reloadRows() override;

private:
    void productPicked();
};

// frm거래처상품별조회: the partners' prices of one product.
class PricePartnersOfProductForm : public PricePartnerRowsForm
{
    Q_OBJECT
public:
    explicit PricePartnersOfProductForm(QWidget *parent = nullptr);
    PriceProductSearch *products;
    void deleteSelected();
    void reloadRows() override;
};

// frm거래처별할인율관리: standing rates of sales partners and branch stores.
class PricePartnerRatesForm : public QWidget
{
    Q_OBJECT
public:
    explicit PricePartnerRatesForm(QWidget *parent = nullptr);
    QLineEdit *name;
    QComboBox *classification;
    QueryListModel *model;
    QTableView *view;
    QDoubleSpinBox *rate;
    QLineEdit *remark;
    void search();
    void save();
    void print();

private:
    void rowPicked();
};

// frm거래처별상품종류별단가관리: a partner's rate per product classification.
class PriceClassRatesForm : public QWidget
{
    Q_OBJECT
public:
    explicit PriceClassRatesForm(QWidget *parent = nullptr);
    PricePartnerPicker *partners;
    QComboBox *classification;
    QDoubleSpinBox *rate;
    QLineEdit *remark;
    QueryListModel *model;
    QTableView *view;
    void save();
    void deleteSelected();
    void print();
    void reloadRows();

private:
    void rowPicked();
};

// frm거래처분류별할인율관리: a rate per partner classification, given to its partners.
class PriceGroupRatesForm : public QWidget
{
    Q_OBJECT
public:
    explicit PriceGroupRatesForm(QWidget *parent = nullptr);
    QLineEdit *name;
    QueryListModel *model;
    QTableView *view;
    QDoubleSpinBox *rate;
    QLineEdit *remark;
    void search();
    void save();

private:
    void rowPicked();
};

// frm단가조회: product prices and a partner's price on a date.
class PriceInquiryForm : public QWidget
{
    Q_OBJECT
public:
    explicit PriceInquiryForm(QWidget *parent = nullptr);
    PricePartnerPicker *partners;
    QCheckBox *withPartner;
    QDateEdit *date;
    QComboBox *how;
    QLineEdit *text;
    QueryListModel *model;
    QTableView *view;
    QLabel *count;
    void search();
};

// frm상품단가할인율관리: a product's discount rates from dates.
class PriceProductRatesForm : public QWidget
{
    Q_OBJECT
public:
    explicit PriceProductRatesForm(QWidget *parent = nullptr);
    PriceProductSearch *products;
    QDateEdit *date;
    QDoubleSpinBox *rate;
    QueryListModel *model;
    QTableView *view;
    void add();
    void changeCurrent();
    void deleteCurrent();
    void reloadRows();

private:
    void rowPicked();
};
