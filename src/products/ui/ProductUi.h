#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include "core/Money.h"
#include "reports/ui/ListScreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
class QueryListModel;
struct ComboItem;
struct ListColumn;

// Small pieces the product screens share.
namespace ProductUi {
QLineEdit *field(QWidget *parent, const QString &name, int maxLen = 100);
// Right-aligned amount field ("###,##0"), read with money().
QLineEdit *moneyField(QWidget *parent, const QString &name);
QLineEdit *numberField(QWidget *parent, const QString &name);
Money money(const QLineEdit *e);
double number(const QLineEdit *e);
void setMoney(QLineEdit *e, const Money &m);
void setNumber(QLineEdit *e, double v);
QPushButton *button(QWidget *parent, const QString &name, const QString &text);
QComboBox *combo(QWidget *parent, const QString &name);
void fillCombo(QComboBox *c, const QList<ComboItem> &items);
QString comboId(const QComboBox *c);
void selectId(QComboBox *c, const QString &id);
// How the product lists look: several rows may be chosen, columns fit their contents.
ListLook listLook();
// A product list screen: no period, its own keys.
ListScreenSetup listSetup(const QString &formName, const QString &title, const QString &listName);
// The columns of the product lists (fields of ProductFinder::statement).
QList<ListColumn> productColumns(bool wide = false);
// A key of this screen only (not of the whole main window).
void shortcut(QWidget *screen, int key, const std::function<void()> &run);
// Enter in a text field moves the focus on, as Tab does.
void enterMovesOn(QWidget *screen);
// Sizes the columns to the rows shown, none wider than maxWidth.
void fitColumns(QTableView *v, int maxWidth = 260);
// The current row of a list, -1 when none.
int currentRow(const QTableView *v);
// Selects the row of the model whose field equals value; false when none.
bool selectRow(QTableView *v, QueryListModel *m, const QString &field, const QVariant &value);
}
