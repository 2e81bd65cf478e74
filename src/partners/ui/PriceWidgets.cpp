/*
 * Provides the widget builders and list helpers that the price and points screens share, along
 * with PricePartnerPicker. Each builder creates a named child widget with fixed formatting:
 * right-aligned money, yyyy-MM-dd dates with a calendar popup, and rates from 0 to 100 with two
 * decimals. This keeps every screen's fields alike. The picker loads PriceLists::partners for its
 * kinds and filter text into a QueryListModel and makes the first row current. It emits chosen
 * whenever the current partner code changes, whether by arrow keys or by a model reset. Screens
 * place it with besidePicker and fill their own list for the chosen partner with loadFor.
 */
#include "partners/ui/PriceWidgets.h"
#include "core/Clock.h"
#include "core/ui/UiStyle.h"
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace PriceUi {

ListLook listLook()
{
    ListLook look;
    look.tabLeaves = true;
    look.columnWidth = 0;
    return look;
}

bool load(QueryListModel *model, const PriceQuery &q) { return model->setQuery(q.sql, q.binds); }

QLineEdit *moneyEdit(QWidget *parent, const QString &objectName)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setAlignment(Qt::AlignRight);
    e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Starts at "0" instead of empty text.
    e->setText(u"0"_s);
    e->setMaximumWidth(110);
    return e;
}

// Trimmed so surrounding spaces never reach Money::parse.
Money moneyOf(const QLineEdit *e) { return Money::parse(e->text().trimmed()); }

void setMoney(QLineEdit *e, const Money &m) { e->setText(m.format()); }

QDateEdit *dateEdit(QWidget *parent, const QString &objectName)
{
    auto *d = new QDateEdit(Clock::now().date(), parent);
    d->setObjectName(objectName);
    d->setDisplayFormat(u"yyyy-MM-dd"_s);
    d->setCalendarPopup(true);
    return d;
}

QString dateOf(const QDateEdit *e) { return WorkDate::fromDate(e->date()); }

void setDate(QDateEdit *e, const QString &yyyymmdd)
{
    const QDate d = WorkDate::toDate(yyyymmdd);
    // When the string does not give a valid QDate, the edit keeps the date it had, which is
    // today's date for an edit built by dateEdit.
    if (d.isValid())
        e->setDate(d);
}

QDoubleSpinBox *rateEdit(QWidget *parent, const QString &objectName)
{
    auto *s = new QDoubleSpinBox(parent);
    s->setObjectName(objectName);
    // With two decimals the spin box holds rates such as 12.5 or 7.25, never above 100 or below 0.
    s->setRange(0, 100);
    s->setDecimals(2);
    s->setSuffix(u" %"_s);
    s->setAlignment(Qt::AlignRight);
    return s;
}

QLineEdit *textEdit(QWidget *parent, const QString &objectName, const QString &placeholder)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setPlaceholderText(placeholder);
    return e;
}

// Collects the fully selected rows and, when none are marked, falls back to the current row; the
// result is sorted, so marking row 5 and then row 2 gives [2, 5].
QList<int> selectedRows(const QTableView *v)
{
    QList<int> out;
    if (v->selectionModel())
        for (const QModelIndex &i : v->selectionModel()->selectedRows())
            out << i.row();
    if (out.isEmpty() && v->currentIndex().isValid())
        out << v->currentIndex().row();
    std::sort(out.begin(), out.end());
    return out;
}

// -1 means nothing is current; code() and name() turn it into an empty string.
int currentRow(const QTableView *v) { return v->currentIndex().isValid() ? v->currentIndex().row() : -1; }

void selectRow(QTableView *v, int row)
{
    // Rows outside the model are ignored; this includes row 0 of an empty list, so a search with
    // no hits leaves nothing current.
    if (row < 0 || row >= v->model()->rowCount())
        return;
    // Making the index current is what fires currentRowChanged for listeners such as the picker;
    // selectRow then marks the whole row.
    v->setCurrentIndex(v->model()->index(row, 0));
    v->selectRow(row);
}

QComboBox *codeCombo(QWidget *parent, const QString &objectName, const QList<QPair<QString, QString>> &items, bool withAll)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(objectName);
    if (withAll)
        c->addItem(u"--- 전체 ---"_s, QString());
    for (const auto &it : items)
        c->addItem(it.second, it.first);
    return c;
}

QString codeOf(const QComboBox *c) { return c->currentData().toString(); }

void field(QHBoxLayout *row, QWidget *form, const QString &caption, QWidget *w, int stretch)
{
    auto *l = new QLabel(caption, form);
    // The buddy lets the caption's mnemonic move focus to the field.
    l->setBuddy(w);
    row->addWidget(l);
    row->addWidget(w, stretch);
}

QPushButton *closeButton(QWidget *form)
{
    return UiStyle::keyButton(form, u"cmd닫기"_s, u"닫기"_s, QKeySequence(Qt::Key_Escape), [form] { UiStyle::closeScreen(form); });
}

QHBoxLayout *buttonRow(QWidget *form, const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons)
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(closeButton(form));
    return row;
}

QPushButton *searchButton(QWidget *form, QLineEdit *text, QTableView *list, const std::function<void()> &search)
{
    QPushButton *go = UiStyle::keyButton(form, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F3), [search, list] {
        search();
        // Focus moves to the list after the search so that work can go on from the keyboard.
        list->setFocus();
    });
    // Enter in the field and a click on the button run the same lambda.
    QObject::connect(text, &QLineEdit::returnPressed, go, &QPushButton::click);
    return go;
}

QVBoxLayout *besidePicker(QWidget *form, PricePartnerPicker *picker, const QList<int> &sizes, QLayout *bottom)
{
    auto *right = new QWidget(form);
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(form);
    split->addWidget(picker);
    split->addWidget(right);
    // Only the right pane stretches, so extra width goes to the screen's own part and not to the
    // picker.
    split->setStretchFactor(1, 1);
    split->setSizes(sizes);
    // The form's main layout: the splitter takes the spare height and the bottom row sits under
    // both panes.
    auto *lay = new QVBoxLayout(form);
    lay->addWidget(split, 1);
    lay->addLayout(bottom);
    return column;
}

void loadFor(QueryListModel *model, const QString &key, const std::function<PriceQuery(const QString &)> &query)
{
    // An empty key clears the model instead of running a query, so the list stays empty until
    // something is chosen.
    if (key.isEmpty())
        model->clear();
    else
        load(model, query(key));
}
}

PricePartnerPicker::PricePartnerPicker(const QList<int> &kinds, const QString &caption, QWidget *parent)
    : QWidget(parent), m_kinds(kinds)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *cap = new QLabel(caption, this);
    m_filter = PriceUi::textEdit(this, u"txt거래처명"_s, u"이름 입력 후 Enter"_s);
    cap->setBuddy(m_filter);
    m_model = new QueryListModel(this);
    // Only a kinds list that is exactly {3} gets the 고객명 caption; any other list, even one that
    // contains 3, keeps 거래처명.
    const bool customers = kinds == QList<int>{3};
    m_model->setColumns({{u"거래처명"_s, customers ? u"고객명"_s : u"거래처명"_s}, {u"전화번호"_s, u"전화번호"_s}});
    m_view = listView(this, u"lst거래처"_s, m_model, PriceUi::listLook());
    // A single selection, because the one current row is the chosen partner.
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setColumnWidth(0, 150);
    lay->addWidget(cap);
    lay->addWidget(m_filter);
    lay->addWidget(m_view, 1);
    connect(m_filter, &QLineEdit::returnPressed, this, [this] {
        search();
        m_view->setFocus();
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { emitCurrent(); });
    // A reset also goes through emitCurrent, since a new search drops the old current row; until
    // selectRow runs, code() is empty.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { emitCurrent(); });
    setMinimumWidth(220);
}

QString PricePartnerPicker::code() const
{
    const int r = PriceUi::currentRow(m_view);
    // The code is read from the query's 거래처코드 column, which is not one of the two columns set for
    // display.
    return r < 0 ? QString() : m_model->value(r, u"거래처코드"_s).toString();
}

QString PricePartnerPicker::name() const
{
    const int r = PriceUi::currentRow(m_view);
    return r < 0 ? QString() : m_model->value(r, u"거래처명"_s).toString();
}

void PricePartnerPicker::search()
{
    PriceUi::load(m_model, PriceLists::partners(m_kinds, m_filter->text()));
    // The first match becomes the chosen partner; with no matches nothing is current and chosen
    // reports an empty code.
    PriceUi::selectRow(m_view, 0);
}

bool PricePartnerPicker::choose(const QString &code)
{
    // find looks only in the rows already loaded, so a code outside the last search gives false
    // and changes nothing.
    const int r = m_model->find(u"거래처코드"_s, code);
    if (r < 0)
        return false;
    PriceUi::selectRow(m_view, r);
    return true;
}

void PricePartnerPicker::emitCurrent()
{
    const QString c = code();
    // Emits only when the code differs from the one last sent: a search that empties the list
    // emits once with an empty code and name, and a second empty search emits nothing.
    if (c == m_last)
        return;
    m_last = c;
    emit chosen(c, name());
}
