/*
 * Supplies the small widgets and helpers the stock slip screens share: date fields that read and
 * write work-date strings, a staff picker, the table look, quantity text, an Enter handler for
 * grids and a product search dialog. GridEnterMover filters its view's key presses and also
 * listens to the view's delegate, so Enter moves along a fixed walk of columns whether or not an
 * editor is open. ProductPickDialog runs its query on Enter in the text field and hands back,
 * through pick(), the code of the row activated in its table.
 */
#include "slips/ui/StockSlipWidgets.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ui/QueryListModel.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace StockUi {
QDateEdit *dateEdit(QWidget *parent, const QString &name, const QString &yyyymmdd)
{
    QDateEdit *e = ListScreen::dateEdit(parent, name, QDate());
    setDate(e, yyyymmdd);
    return e;
}

QString dateOf(const QDateEdit *e) { return WorkDate::fromDate(e->date()); }

void setDate(QDateEdit *e, const QString &yyyymmdd)
{
    const QDate d = WorkDate::toDate(yyyymmdd);
    // An invalid date, from an empty or malformed string, shows today instead of leaving the field
    // without a date.
    e->setDate(d.isValid() ? d : Clock::today());
}

QComboBox *staffCombo(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(110);
    // The first item has empty text and empty data, so the user can choose no staff member.
    c->addItem(QString(), QString());
    // A failing query is swallowed, which leaves only the blank item.
    try {
        for (const QVariantList &r : Db::select(u"SELECT 담당코드, 담당자명 FROM 직원관리 WHERE COALESCE(Del_Chk, 0) = 0 ORDER BY 담당자명"_s))
            c->addItem(r.at(1).toString(), r.at(0).toString());
    } catch (const SqlError &) {
    }
    // Preselects the logged-in user when that code is among the live staff; otherwise the blank
    // item stays current.
    selectData(c, app().UserCode);
    return c;
}

void stretchColumn(QTableView *v, int column)
{
    v->horizontalHeader()->setStretchLastSection(false);
    v->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
}

void selectData(QComboBox *c, const QVariant &value)
{
    // findData gives -1 when no item carries the value, and the current item then stays as it was.
    const int i = c->findData(value);
    if (i >= 0)
        c->setCurrentIndex(i);
}

ListLook listLook()
{
    ListLook l;
    l.selection = QAbstractItemView::SingleSelection;
    l.sorting = false;
    l.tabLeaves = true;
    l.rowHeight = 28;
    l.columnWidth = 86;
    l.minColumnWidth = 40;
    return l;
}

void setupTable(QTableView *v, bool editable)
{
    // Every table gets the shared look; lists stop here and keep its single selection.
    setListLook(v, listLook());
    if (!editable)
        return;
    // A grid: cells are chosen and typed into, rows are numbered, Tab moves between cells.
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->verticalHeader()->setVisible(true);
    v->setTabKeyNavigation(true);
    v->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

QString qty(double v)
{
    // Whole values print without decimals, grouped by the Korean locale: 1234.0 gives "1,234"
    // while 2.5 gives "2.50".
    if (v == double(qint64(v)))
        return QLocale(QLocale::Korean).toString(qint64(v));
    return QLocale(QLocale::Korean).toString(v, 'f', 2);
}
}

// ---------------------------------------------------------------- grid

GridEnterMover::GridEnterMover(QTableView *view, QList<int> columns) : QObject(view), m_view(view), m_columns(std::move(columns))
{
    // The filter catches Enter when no editor is open; the connection below covers Enter inside an
    // editor, because that key goes to the editor rather than to the view.
    view->installEventFilter(this);
    // Enter in an open editor commits it; then move on from the cell it edited.
    connect(view->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
        // Only a commit moves on to the next cell; closing the editor with Esc or Tab gives other
        // hints, and those are left alone.
        if (hint != QAbstractItemDelegate::SubmitModelCache)
            return;
        const QModelIndex cur = m_view->currentIndex();
        const int row = cur.row(), col = cur.column();
        // Deferred to the event loop so the view finishes closing the editor before the current
        // cell moves; the row and column are read before the deferral.
        QTimer::singleShot(0, this, [this, row, col] { advanceFrom(row, col); });
    });
}

bool GridEnterMover::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Only a bare Enter or Return is taken and swallowed; with a modifier the key goes on to
        // the view.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            const QModelIndex cur = m_view->currentIndex();
            advanceFrom(cur.row(), cur.column());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void GridEnterMover::advanceFrom(int row, int column)
{
    QAbstractItemModel *m = m_view->model();
    // There is nothing to move to without a model, a walk or any rows.
    if (!m || m_columns.isEmpty() || m->rowCount() == 0)
        return;
    // An invalid current index, with row -1, starts from the first row.
    if (row < 0)
        row = 0;
    // A column outside the walk gives indexOf -1, so pos becomes 0 and the move goes to the first
    // walk column of the same row. With the walk {Code, Qty, Remark}, Enter on Qty goes to Remark,
    // and Enter on Remark wraps to Code of the next row.
    int pos = int(m_columns.indexOf(column));
    ++pos;
    if (pos >= m_columns.size()) {
        pos = 0;
        ++row;
    }
    // Past the last row the move stays on the last row: with 3 rows, Enter on the last walk column
    // of row 2 gives row 3, which clamps back to row 2 at its first walk column.
    if (row >= m->rowCount())
        row = m->rowCount() - 1;
    const QModelIndex next = m->index(row, m_columns.at(pos));
    m_view->setCurrentIndex(next);
    m_view->scrollTo(next);
}

// ---------------------------------------------------------------- product search

ProductPickDialog::ProductPickDialog(const QString &text, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frm상품검색"_s);
    setWindowTitle(u"상품검색"_s);
    auto *lay = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(u"상품명/코드/바코드"_s, this));
    m_text = new QLineEdit(text, this);
    m_text->setObjectName(u"txt검색어"_s);
    row->addWidget(m_text, 1);
    lay->addLayout(row);
    m_model = new QueryListModel(this);
    m_model->setColumns({{u"제품코드"_s, u"제품코드"_s},
                         {u"제품명"_s, u"제품명"_s},
                         {u"규격"_s, u"규격"_s},
                         {u"바코드"_s, u"바코드"_s},
                         {u"재고수량"_s, u"재고"_s, ListColumn::Number},
                         {u"창고수량"_s, u"창고"_s, ListColumn::Number},
                         {u"소매단가"_s, u"소매단가"_s, ListColumn::Money}});
    m_view = new QTableView(this);
    m_view->setObjectName(u"grd상품"_s);
    m_view->setModel(m_model);
    StockUi::setupTable(m_view, false);
    m_view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_view->horizontalHeader()->setStretchLastSection(false);
    lay->addWidget(m_view, 1);
    auto *hint = new QLabel(u"Enter: 검색 / 선택,  ↓: 목록으로,  Esc: 닫기"_s, this);
    lay->addWidget(hint);
    // Enter in the text field searches again, and if anything was found it moves focus to the
    // first row, so a second Enter activates that row.
    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        search();
        if (m_model->rowCount() > 0) {
            m_view->setFocus();
            m_view->setCurrentIndex(m_model->index(0, 0));
        }
    });
    // Activating a row, by Enter or a double click, takes its product.
    connect(m_view, &QTableView::activated, this, [this] { take(); });
    resize(760, 480);
    // Deferred until the event loop runs, so the dialog is set up before the initial text is
    // searched.
    if (!text.isEmpty())
        QTimer::singleShot(0, this, [this] { search(); });
}

void ProductPickDialog::search()
{
    const QString t = m_text->text().trimmed();
    // The same pattern fills all four placeholders, so the text may match the name, the code, the
    // barcode or 약어; results stop at 2000 rows.
    const QString like = Db::likeContains(t);
    m_model->setQuery(u"SELECT 제품코드, 제품명, 규격, 바코드, 재고수량, 창고수량, 소매단가 FROM 사용상품 WHERE Del_Chk = 0 "
                      "AND (제품명 LIKE ? ESCAPE '\\' OR 제품코드 LIKE ? ESCAPE '\\' OR 바코드 LIKE ? ESCAPE '\\' OR 약어 LIKE ? ESCAPE '\\') "
                      "ORDER BY 제품명, 제품코드 LIMIT 2000"_s,
                      {like, like, like, like});
}

void ProductPickDialog::take()
{
    const QModelIndex i = m_view->currentIndex();
    // With no row marked, the dialog stays open.
    if (!i.isValid())
        return;
    m_code = m_model->value(i.row(), u"제품코드"_s).toString();
    accept();
}

QString ProductPickDialog::pick(QWidget *parent, const QString &text)
{
    ProductPickDialog d(text, parent);
    // Rejecting the dialog returns an empty code.
    if (d.exec() != QDialog::Accepted)
        return QString();
    return d.productCode();
}
