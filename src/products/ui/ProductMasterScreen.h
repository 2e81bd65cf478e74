/*
 * Declares the widget that ProductScreens::registerScreens creates for frm제품마스터. It holds a
 * ProductEditor by value, along with pointers to a search bar, a main list model and table with a
 * count label, and a tab widget of entry fields. It also has two smaller lists, each with its own
 * model, table and entry fields. The public actions saveEntry, deleteEntry and select report
 * success as bool, while search, newEntry and the print and export actions return nothing.
 */
#pragma once
#include <QWidget>
#include "products/ProductEditor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QueryListModel;
class ProductSearchBar;

// frm제품마스터: the store products: search, create, change, delete, pack
// barcodes, discount rates, prints, list export and barcode labels.
class ProductMasterScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ProductMasterScreen(QWidget *parent = nullptr);

    void search();
    void newEntry();
    bool saveEntry();
    bool deleteEntry();
    bool select(const QString &code);
    void printList();
    void exportList();
    void printLabels();
    QueryListModel *model() const { return m_model; }
    ProductSearchBar *searchBar() const { return m_bar; }
    // Returns a non-const reference to the screen's own m_editor, so callers change that member
    // directly rather than a copy.
    ProductEditor &editor() { return m_editor; }

private:
    void show(int row);
    void toFields();
    void fromFields();
    void reloadPacks();
    void reloadDiscounts();
    QStringList selectedCodes() const;
    QLineEdit *fieldOf(const QString &column) const;

    // Held by value, so the editor is created and destroyed together with the screen.
    ProductEditor m_editor;
    ProductSearchBar *m_bar;
    QueryListModel *m_model;
    QTableView *m_list;
    QLabel *m_count;
    QTabWidget *m_tabs;
    QLineEdit *m_code, *m_name, *m_spec, *m_barcode, *m_userCode, *m_abbr, *m_maker;
    QComboBox *m_class, *m_price;
    QLineEdit *m_pack, *m_saleQty, *m_buy, *m_whole, *m_retail, *m_base, *m_box;
    QLineEdit *m_target, *m_safety, *m_place, *m_store, *m_design, *m_partner, *m_caption, *m_memo;
    QCheckBox *m_consonant, *m_discount, *m_medicine;
    QLabel *m_stock;
    // pack barcodes
    QueryListModel *m_packModel;
    QTableView *m_packs;
    QLineEdit *m_packBarcode, *m_packQty, *m_packPrice;
    // discount rates
    QueryListModel *m_rateModel;
    QTableView *m_rates;
    QLineEdit *m_rateDate, *m_rate;
};
