#pragma once
#include <QAbstractItemDelegate>
#include <QDialog>
#include <QObject>
#include <QString>
#include "reports/ui/ListScreen.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;
class QueryListModel;

// Small pieces the stock slip screens share.
namespace StockUi {
// A date field showing "yyyy-mm-dd", with a calendar.
QDateEdit *dateEdit(QWidget *parent, const QString &name, const QString &yyyymmdd);
QString dateOf(const QDateEdit *e);
void setDate(QDateEdit *e, const QString &yyyymmdd);
// Live staff members of the store, "" first for nobody; the code is item data.
QComboBox *staffCombo(QWidget *parent, const QString &name);
void selectData(QComboBox *c, const QVariant &value);
// A table view set up for a list or a grid: row selection, fixed row height.
void setupTable(QTableView *v, bool editable);
// The look of the slip screens' lists: one row, 28 px rows, Tab moves on.
ListLook listLook();
// The column that takes the room left (names), instead of the last one.
void stretchColumn(QTableView *v, int column);
// Quantity text without needless decimals.
QString qty(double v);
}

// Makes Enter in a grid move to the next editable cell (and to the next row
// at the end of one), as the back-office grids expect.
class GridEnterMover : public QObject
{
    Q_OBJECT
public:
    GridEnterMover(QTableView *view, QList<int> columns);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void advanceFrom(int row, int column);
    QTableView *m_view;
    QList<int> m_columns;
};

// Product search by name, code or barcode; Enter takes the marked product.
class ProductPickDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ProductPickDialog(const QString &text, QWidget *parent = nullptr);
    QString productCode() const { return m_code; }
    // Opens the dialog; "" when nothing was picked.
    static QString pick(QWidget *parent, const QString &text = QString());

private:
    void search();
    void take();
    QLineEdit *m_text;
    QTableView *m_view;
    QueryListModel *m_model;
    QString m_code;
};
