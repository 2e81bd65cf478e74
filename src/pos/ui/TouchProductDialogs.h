/*
 * Declares the three product screens and the table model behind the shortcut list.
 * QuickProductDialog is run modally and its result read with productCode() once it was accepted.
 * The two editors are plain widgets: they emit closeRequested for their owner to act on and report
 * through changed() whether any edit succeeded. ShortcutListModel holds a reference to a
 * PosShortcuts it does not own; in ShortcutEditor that object is the m_shortcuts member, and
 * refresh() must follow every change to it.
 */
#pragma once
#include <QAbstractTableModel>
#include <QDialog>
#include <QWidget>
#include "pos/PosQuickProduct.h"
#include "pos/PosShortcuts.h"

class QLabel;
class QLineEdit;
class QTableView;
class QueryListModel;

// frmTouch간이상품등록: registers a code no product has and returns the
// product code.
class QuickProductDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QuickProductDialog(const QString &code, QWidget *parent = nullptr);
    // Empty until save or useExisting accepted the dialog; then it is the code saved or the found
    // store product's code.
    QString productCode() const { return m_result; }
    void lookup();
    void save();

private:
    void showForm();
    void takeForm();
    void useExisting();
    // Holds the values between the widgets and the search and save calls; showForm and takeForm
    // copy in each direction.
    PosQuickProduct m_form;
    QLineEdit *m_search;
    QLabel *m_status;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QLineEdit *m_maker;
    QLineEdit *m_spec;
    QLineEdit *m_barcode;
    QLineEdit *m_userCode;
    QLineEdit *m_cost;
    QLineEdit *m_price;
    QLineEdit *m_boxBarcode;
    QLineEdit *m_pack;
    QLineEdit *m_boxPrice;
    // The button that hands back the found store product, hidden in every other case.
    QWidget *m_existing;
    QString m_result;
};

// The shortcut buttons as a list (출력순서, name, maker, 규격).
class ShortcutListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ShortcutListModel(PosShortcuts &shortcuts, QObject *parent = nullptr);
    void refresh();
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Not owned: the PosShortcuts must outlive the model, and the model shows changes to it only
    // after refresh().
    PosShortcuts &m_shortcuts;
};

// frm상품바로가기: the counter's shortcut buttons, at most 32.
class ShortcutEditor : public QWidget
{
    Q_OBJECT
public:
    explicit ShortcutEditor(QWidget *parent = nullptr);
    bool changed() const { return m_changed; }
    void searchProducts();
    void addSelected();
    void moveCurrent(int delta);
    void removeCurrent();

signals:
    void closeRequested();

private:
    void refresh();
    PosShortcuts m_shortcuts;
    ShortcutListModel *m_model;
    QTableView *m_view;
    QLabel *m_count;
    QLineEdit *m_text;
    QueryListModel *m_products;
    QTableView *m_productView;
    QLabel *m_productCount;
    // Set after each successful add, move or delete; nothing here clears it again.
    bool m_changed = false;
};

// frm상품바로가기2단계: big and middle categories and the products in them.
class ShortcutCategoryEditor : public QWidget
{
    Q_OBJECT
public:
    explicit ShortcutCategoryEditor(QWidget *parent = nullptr);
    // True once any category, assignment or unassignment succeeded; nothing here clears it again.
    bool changed() const { return m_changed; }
    void loadCategories();
    void searchProducts();
    void assignSelected();
    void unassignSelected();

signals:
    void closeRequested();

private:
    void addCategory(int level);
    void deleteCategory(int level);
    QString currentKey(int level) const;
    QString currentName(int level) const;
    QStringList selectedProducts() const;
    void reloadProducts();
    QueryListModel *m_big;
    QueryListModel *m_middle;
    QTableView *m_bigView;
    QTableView *m_middleView;
    QLabel *m_bigCount;
    QLabel *m_middleCount;
    QLineEdit *m_bigName;
    QLineEdit *m_middleName;
    QLineEdit *m_text;
    QueryListModel *m_products;
    QTableView *m_productView;
    QLabel *m_productCount;
    bool m_changed = false;
};
