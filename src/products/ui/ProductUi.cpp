/*
 * Creates the named widgets the product screens are built from, plus the small routines that read
 * and write them. Amount and number fields share one validator and are read back with commas
 * removed. Combos carry ids as item data, which comboId reads and selectId searches. Other helpers
 * give list-screen defaults, install screen-local keys and an Enter-as-Tab filter, and size
 * columns or select rows in table views.
 */
#include "products/ui/ProductUi.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "products/ComboItem.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace ProductUi {

QLineEdit *field(QWidget *parent, const QString &name, int maxLen)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLen);
    e->setMinimumHeight(30);
    return e;
}

namespace {
void numbersOnly(QLineEdit *e)
{
    // Accepts an optional minus, digits and commas in any order, then an optional dot with
    // decimals. For example "1,234.5", "-" and the empty text pass, while "1.2.3" does not; comma
    // positions are not checked.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"-?[0-9,]*(\\.[0-9]*)?"_s), e));
}
}

QLineEdit *moneyField(QWidget *parent, const QString &name)
{
    QLineEdit *e = field(parent, name, 20);
    numbersOnly(e);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // When editing ends, the text is rewritten in Money's format; text that Money cannot parse is
    // left as typed.
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] {
        bool ok = false;
        const Money m = Money::parse(e->text(), &ok);
        if (ok)
            e->setText(m.format());
    });
    return e;
}

QLineEdit *numberField(QWidget *parent, const QString &name)
{
    QLineEdit *e = field(parent, name, 15);
    numbersOnly(e);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

Money money(const QLineEdit *e) { return Money::parse(e->text()); }

double number(const QLineEdit *e)
{
    QString t = e->text();
    t.remove(QLatin1Char(','));
    return t.trimmed().toDouble();
}

void setMoney(QLineEdit *e, const Money &m) { e->setText(m.format()); }
// Uses up to 12 significant digits without grouping, so 1234.5 is shown as "1234.5" rather than
// "1,234.5".
void setNumber(QLineEdit *e, double v) { e->setText(QString::number(v, 'g', 12)); }

QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setMinimumHeight(36);
    b->setAutoDefault(false);
    return b;
}

QComboBox *combo(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumHeight(30);
    return c;
}

void fillCombo(QComboBox *c, const QList<ComboItem> &items)
{
    // Signals are blocked for the whole refill, so clear and addItem report no index changes to
    // anything connected.
    const QSignalBlocker block(c);
    c->clear();
    for (const ComboItem &i : items)
        c->addItem(i.text, i.id);
}

QString comboId(const QComboBox *c) { return c->currentData().toString(); }

void selectId(QComboBox *c, const QString &id)
{
    const int i = c->findData(id);
    // An id that is not found selects the first item, or nothing (-1) when the combo is empty.
    c->setCurrentIndex(i >= 0 ? i : (c->count() > 0 ? 0 : -1));
}

ListLook listLook()
{
    ListLook look;
    look.columnWidth = 90;
    look.minColumnWidth = 50;
    return look;
}

ListScreenSetup listSetup(const QString &formName, const QString &title, const QString &listName)
{
    ListScreenSetup s;
    s.formName = formName;
    s.title = title;
    // The generic list screen's period, filter box, search and print are all off; the count label
    // is lbl건수 and the size is 1000 by 620.
    s.period = false;
    s.filterBox = false;
    s.search = false;
    s.print = false;
    s.listName = listName;
    s.totalsName = u"lbl건수"_s;
    s.look = listLook();
    s.size = {1000, 620};
    return s;
}

QList<ListColumn> productColumns(bool wide)
{
    QList<ListColumn> c = {{u"제품코드"_s, u"제품코드"_s},
                           {u"제품명"_s, u"상품명"_s},
                           {u"규격"_s, u"규격"_s},
                           {u"바코드"_s, u"바코드"_s},
                           {u"입고단가"_s, u"매입단가"_s, ListColumn::Money},
                           {u"판매단가"_s, u"판매단가"_s, ListColumn::Money},
                           {u"재고수량"_s, u"재고"_s, ListColumn::Number}};
    // The wide list adds nine columns after the seven base ones, while the narrow list adds only
    // the classification name, giving eight.
    if (wide)
        c << ListColumn{u"약어"_s, u"약어"_s} << ListColumn{u"제조사"_s, u"제조사"_s} << ListColumn{u"분류명칭"_s, u"분류"_s}
          << ListColumn{u"구분명칭"_s, u"가격분류"_s} << ListColumn{u"도매단가"_s, u"도매단가"_s, ListColumn::Money}
          << ListColumn{u"소매단가"_s, u"소매단가"_s, ListColumn::Money} << ListColumn{u"적정재고"_s, u"적정재고"_s, ListColumn::Number}
          << ListColumn{u"디자인명"_s, u"디자인"_s} << ListColumn{u"Chk_Memo"_s, u"메모"_s};
    else
        c << ListColumn{u"분류명칭"_s, u"분류"_s};
    return c;
}

void shortcut(QWidget *screen, int key, const std::function<void()> &run)
{
    auto *s = new QShortcut(QKeySequence(key), screen);
    // The key only works while focus is inside this screen or one of its children.
    s->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(s, &QShortcut::activated, screen, run);
}

namespace {
class EnterFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            auto *le = qobject_cast<QLineEdit *>(o);
            // Only a plain Return or Enter on a line edit without enterRuns is taken over; any
            // modifier lets the key through unchanged.
            if (le && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier
                && !le->property("enterRuns").toBool()) {
                // editingFinished is emitted first, so handlers such as the money field's
                // reformatting run before the Tab key press sent to the field moves focus.
                emit le->editingFinished();
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(le, &tab);
                // Returning true swallows the Enter, so the line edit itself never receives it.
                return true;
            }
        }
        return false;
    }
};
}

void enterMovesOn(QWidget *screen)
{
    // One filter, parented to the screen, serves all its line edits; fields created after this
    // call are not covered.
    auto *f = new EnterFilter(screen);
    for (QLineEdit *e : screen->findChildren<QLineEdit *>())
        e->installEventFilter(f);
}

void fitColumns(QTableView *v, int maxWidth)
{
    // Columns first take their content widths and any wider than maxWidth is then cut back; with
    // no model nothing is capped.
    v->resizeColumnsToContents();
    const int n = v->model() ? v->model()->columnCount() : 0;
    for (int c = 0; c < n; ++c)
        if (v->columnWidth(c) > maxWidth)
            v->setColumnWidth(c, maxWidth);
}

int currentRow(const QTableView *v)
{
    const QModelIndex i = v->currentIndex();
    return i.isValid() ? i.row() : -1;
}

bool selectRow(QTableView *v, QueryListModel *m, const QString &field, const QVariant &value)
{
    const int row = m->find(field, value);
    if (row < 0)
        return false;
    // When the found row lies beyond the rows loaded so far, more rows are fetched until it exists
    // or the model has none left.
    while (m->rowCount() <= row && m->canFetchMore({}))
        m->fetchMore({});
    v->setCurrentIndex(m->index(row, 0));
    v->scrollTo(m->index(row, 0));
    return true;
}
}
