#pragma once
#include <QWidget>
#include "reports/ui/ListScreen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QueryListModel;
class ProductSearchBar;

// A product list on the list frame, with the keys that print it (F9), save
// it as a spreadsheet and print labels of its chosen products.
class ProductListFrame : public ListScreen
{
    Q_OBJECT
public:
    QTableView *list() const { return view(); }

protected:
    ProductListFrame(const QString &formName, const QString &title, const QString &printTitle, const QString &fileBase,
                     QWidget *parent);
    // The count of rows read, and columns fitted to them.
    void showRows();
};

// frm제품마스터_List: the product list with every search condition, its
// print, spreadsheet and labels; Enter opens the product in frm제품마스터.
class ProductListScreen : public ProductListFrame
{
    Q_OBJECT
public:
    explicit ProductListScreen(QWidget *parent = nullptr);
    void search();
    void reload() override { search(); }
    ProductSearchBar *searchBar() const { return m_bar; }

private:
    void openCurrent();
    ProductSearchBar *m_bar;
};

// frm코드별제품: products by the levels of their classification key.
// As frm제품생성조회 (creationInquiry) it also shows the key's four parts and
// opens frm제품생성.
class CodeProductsScreen : public ProductListFrame
{
    Q_OBJECT
public:
    explicit CodeProductsScreen(QWidget *parent = nullptr, bool creationInquiry = false);
    void search();
    void reload() override { search(); }
    void reloadLevels();
    QComboBox *level(int i) const { return m_levels[i]; }

private:
    QComboBox *m_levels[4];
};

// frm상품디자인별관리: design names with their products; renames the design
// of chosen products.
class DesignScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DesignScreen(QWidget *parent = nullptr);
    void searchDesigns();
    void showProducts();
    bool applyDesign();
    QueryListModel *designs() const { return m_designs; }
    QueryListModel *products() const { return m_products; }
    QTableView *productList() const { return m_productList; }
    QTableView *designList() const { return m_designList; }

private:
    QLineEdit *m_text;
    QLineEdit *m_new;
    QueryListModel *m_designs;
    QueryListModel *m_products;
    QTableView *m_designList;
    QTableView *m_productList;
};

// frm미사용상품정리: products without slip lines since a day; deletes the chosen ones.
class UnusedProductsScreen : public ProductListFrame
{
    Q_OBJECT
public:
    explicit UnusedProductsScreen(QWidget *parent = nullptr);
    void search();
    void reload() override { search(); }
    bool removeSelected();
    QLineEdit *sinceField() const { return m_since; }

private:
    QLineEdit *m_since;
    QCheckBox *m_noStock;
};

// frm제조회사명정리: maker names with their product counts; merges chosen
// names into one and tidies blanks.
class MakerNamesScreen : public QWidget
{
    Q_OBJECT
public:
    explicit MakerNamesScreen(QWidget *parent = nullptr);
    void search();
    bool renameSelected();
    bool tidyBlanks();
    QueryListModel *model() const { return m_model; }
    QTableView *list() const { return m_list; }

private:
    QLineEdit *m_text;
    QLineEdit *m_new;
    QueryListModel *m_model;
    QTableView *m_list;
};
