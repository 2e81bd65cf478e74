#pragma once
#include <QWidget>
#include "core/Money.h"
#include "core/ui/QueryListModel.h"
#include "partners/PriceLogic.h"
#include "reports/ui/ListScreen.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
class PricePartnerPicker;

// Small building blocks shared by the price and points screens.
namespace PriceUi {
// How the price and points lists look: keyboard-driven, Tab leaves the list.
ListLook listLook();
// Runs a list query on a model.
bool load(QueryListModel *model, const PriceQuery &q);
QLineEdit *moneyEdit(QWidget *parent, const QString &objectName);
Money moneyOf(const QLineEdit *e);
void setMoney(QLineEdit *e, const Money &m);
QDateEdit *dateEdit(QWidget *parent, const QString &objectName);
QString dateOf(const QDateEdit *e);
void setDate(QDateEdit *e, const QString &yyyymmdd);
QDoubleSpinBox *rateEdit(QWidget *parent, const QString &objectName);
QLineEdit *textEdit(QWidget *parent, const QString &objectName, const QString &placeholder = QString());
// Selected rows of a list (the current row when none is marked).
QList<int> selectedRows(const QTableView *v);
int currentRow(const QTableView *v);
// Selects a row of a list and makes it current.
void selectRow(QTableView *v, int row);
// A combo box of (code, name) pairs; withAll puts "--- 전체 ---" (empty code) first.
QComboBox *codeCombo(QWidget *parent, const QString &objectName, const QList<QPair<QString, QString>> &items, bool withAll);
QString codeOf(const QComboBox *c);
// A caption and its field, added to a row.
void field(QHBoxLayout *row, QWidget *form, const QString &caption, QWidget *w, int stretch = 0);
// "닫기 (Esc)": closes the screen.
QPushButton *closeButton(QWidget *form);
// The bottom row of commands: the buttons, then "닫기" at the right.
QHBoxLayout *buttonRow(QWidget *form, const QList<QPushButton *> &buttons);
// "조회 (F3)" for a search field: Enter in the field clicks it, and a click
// runs the search and moves on to the list.
QPushButton *searchButton(QWidget *form, QLineEdit *text, QTableView *list, const std::function<void()> &search);
// A screen about one partner: the picker on the left, the screen's own part
// on the right (the returned column, to fill), the bottom row under both.
QVBoxLayout *besidePicker(QWidget *form, PricePartnerPicker *picker, const QList<int> &sizes, QLayout *bottom);
// Lists the rows of the chosen key, or none while no key is chosen.
void loadFor(QueryListModel *model, const QString &key, const std::function<PriceQuery(const QString &)> &query);
}

// Picks a partner of some kinds: a name filter and the matching partners.
// The current row is the chosen partner, so arrow keys move the choice.
class PricePartnerPicker : public QWidget
{
    Q_OBJECT
public:
    PricePartnerPicker(const QList<int> &kinds, const QString &caption, QWidget *parent = nullptr);
    QString code() const;
    QString name() const;
    QLineEdit *filter() const { return m_filter; }
    QTableView *view() const { return m_view; }
    QueryListModel *model() const { return m_model; }
    // Lists the partners matching the filter text.
    void search();
    // Makes the partner with this code current (after a search).
    bool choose(const QString &code);

signals:
    void chosen(const QString &code, const QString &name);

private:
    void emitCurrent();
    QList<int> m_kinds;
    QLineEdit *m_filter;
    QTableView *m_view;
    QueryListModel *m_model;
    QString m_last;
};
