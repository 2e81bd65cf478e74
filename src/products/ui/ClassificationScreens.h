/*
 * Declares three classification screens. ClassCodeScreen and CodeBaseScreen each keep their editor
 * by value, beside a query list model, a table and the edit fields. Both offer reload, new, save,
 * delete and select-by-code. The public accessors for the model and the editor let other code
 * drive a screen without touching its widgets. ProductCreateScreen turns its three level combos
 * and a size model into a ProductCreator::Plan, which createProducts stores.
 */
#pragma once
#include <QWidget>
#include "products/ClassificationEditors.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QStandardItemModel;
class QTableView;
class QueryListModel;

// frm제품분류코드 / frm제품구분코드: the flat class lists. A rename keeps
// the old row as history (shown with "변경 이력").
class ClassCodeScreen : public QWidget
{
    Q_OBJECT
public:
    // The layout and form name are passed in, so one class serves more than one flat list.
    ClassCodeScreen(const ClassCodeTable::Layout &layout, const QString &formName, const QString &title, QWidget *parent = nullptr);
    void reload();
    void newEntry();
    bool saveEntry();
    bool deleteEntry();
    bool select(const QString &code);
    QueryListModel *model() const { return m_model; }
    ClassCodeEditor &editor() { return m_editor; }

private:
    // Shows the list row at this index in the edit fields, through toFields.
    void show(int row);
    void toFields();
    ClassCodeEditor m_editor;
    QueryListModel *m_model;
    QTableView *m_list;
    QCheckBox *m_history;
    QLineEdit *m_code, *m_name, *m_remark;
    QLabel *m_count;
};

// frm제품코드기초: the four levels of the classification key.
class CodeBaseScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CodeBaseScreen(QWidget *parent = nullptr);
    // Switches the screen to one of the key's levels, chosen through m_level.
    void setLevel(int level);
    void reload();
    void newEntry();
    bool saveEntry();
    bool deleteEntry();
    bool select(const QString &key);
    QueryListModel *model() const { return m_model; }
    CodeBaseEditor &editor() { return m_editor; }

private:
    void show(int row);
    void toFields();
    CodeBaseEditor m_editor;
    QComboBox *m_level;
    QLineEdit *m_group;
    QueryListModel *m_model;
    QTableView *m_list;
    QLineEdit *m_key, *m_name, *m_remark, *m_order, *m_barcode, *m_groupCode;
    QCheckBox *m_inUse;
};

// frm제품생성: store products from a master, large and middle class and the
// chosen sizes (small classes).
class ProductCreateScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ProductCreateScreen(QWidget *parent = nullptr);
    void reloadLevels();
    bool createProducts();
    // Built from the current widget state each time it is called.
    ProductCreator::Plan plan() const;
    // i indexes a three-element array, so only 0 to 2 are valid.
    QComboBox *level(int i) const { return m_levels[i]; }
    QStandardItemModel *sizes() const { return m_sizes; }
    QListView *sizeList() const { return m_sizeList; }

private:
    void updateName();
    // Index 0 to 2, the same order as level(i).
    QComboBox *m_levels[3];
    QStandardItemModel *m_sizes;
    QListView *m_sizeList;
    QLineEdit *m_name, *m_buy, *m_sell;
    QCheckBox *m_barcodes;
    QLabel *m_preview;
};
