/*
 * Builds the generic list-screen frame. It has a filter grid whose row 0 holds a bar with the
 * period dates, a read-only QTableView over a QueryListModel, a footer label and a row of command
 * keys. Subclasses add filters and keys through addFilter, addEdit, addCombo and addKey, and
 * implement reload to run their query through runList. printRows and exportRows read every model
 * row through a row callback into a report request or a spreadsheet. The order of commands and
 * filters relies on the single stretch in each bar, since screen keys and left filters are
 * inserted before it.
 */
#include "reports/ui/ListScreen.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Money.h"
#include "core/Settings.h"
#include "reports/Report.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Rows are selected whole and cannot be edited. Any look size of 0 leaves the style's own size.
QTableView *listView(QWidget *parent, const QString &objectName, QAbstractItemModel *model, const ListLook &look)
{
    auto *v = new QTableView(parent);
    v->setObjectName(objectName);
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(look.selection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setAlternatingRowColors(look.alternate);
    if (look.tabLeaves)
        v->setTabKeyNavigation(false);
    v->verticalHeader()->setVisible(false);
    if (look.rowHeight > 0)
        v->verticalHeader()->setDefaultSectionSize(look.rowHeight);
    if (look.columnWidth > 0)
        v->horizontalHeader()->setDefaultSectionSize(look.columnWidth);
    if (look.minColumnWidth > 0)
        v->horizontalHeader()->setMinimumSectionSize(look.minColumnWidth);
    v->horizontalHeader()->setStretchLastSection(look.stretchLast);
    if (look.sorting) {
        // Lists come in the order the query gives until a header is clicked.
        v->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        v->horizontalHeader()->setSortIndicatorShown(true);
        v->setSortingEnabled(true);
    }
    return v;
}

QDateEdit *ListScreen::dateEdit(QWidget *parent, const QString &name, const QDate &d)
{
    auto *e = new QDateEdit(d, parent);
    e->setObjectName(name);
    e->setDisplayFormat(u"yyyy-MM-dd"_s);
    e->setCalendarPopup(true);
    e->setMinimumWidth(120);
    return e;
}

ListScreen::ListScreen(const ListScreenSetup &setup, QWidget *parent)
    : QWidget(parent), m_keys(setup.keys), m_size(setup.size)
{
    setObjectName(setup.formName);
    if (!setup.title.isEmpty())
        setWindowTitle(setup.title);
    m_frame = new QVBoxLayout(this);
    QWidget *filterParent = this;
    // With filterBox the date fields are children of the group box; otherwise the grid sits
    // directly in the frame.
    if (setup.filterBox) {
        auto *box = new QGroupBox(u"조회조건"_s, this);
        m_filters = new QGridLayout(box);
        m_frame->addWidget(box);
        filterParent = box;
    } else {
        m_filters = new QGridLayout;
        m_frame->addLayout(m_filters);
    }
    m_filters->setHorizontalSpacing(6);
    m_bar = new QHBoxLayout;
    if (setup.period) {
        // The period defaults to the first day of the current month through today.
        const QDate today = Clock::today();
        m_from = dateEdit(filterParent, setup.fromName.isEmpty() ? u"dtp시작일자"_s : setup.fromName,
                          QDate(today.year(), today.month(), 1));
        m_to = dateEdit(filterParent, setup.toName.isEmpty() ? u"dtp종료일자"_s : setup.toName, today);
        auto *periodLabel = new QLabel(setup.periodCaption.isEmpty() ? u"조회기간"_s : setup.periodCaption, filterParent);
        periodLabel->setBuddy(m_from);
        m_bar->addWidget(periodLabel);
        m_bar->addWidget(m_from);
        m_bar->addWidget(new QLabel(u"~"_s, filterParent));
        m_bar->addWidget(m_to);
    }
    m_bar->addStretch();
    // The bar spans row 0 across four grid columns. That is the width of two caption/field pairs
    // from addEdit or addCombo, which use columns col*2 and col*2+1.
    m_filters->addLayout(m_bar, 0, 0, 1, 4);

    m_model = new QueryListModel(this);
    m_view = listView(this, setup.listName.isEmpty() ? u"grd목록"_s : setup.listName, m_model, setup.look);
    m_frame->addWidget(m_view, 1);

    m_footer = new QLabel(this);
    m_footer->setObjectName(setup.totalsName.isEmpty() ? u"lbl합계"_s : setup.totalsName);
    m_footer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_footer->setWordWrap(true);
    m_footer->setFrameShape(QFrame::StyledPanel);
    m_footer->setMargin(4);
    m_footer->setVisible(setup.totals);
    m_frame->addWidget(m_footer);

    m_commands = new QHBoxLayout;
    // No stretch exists yet, so addKey appends these keys in order: 조회, 인쇄, 엑셀. The stretch added
    // next pushes 닫기 to the right.
    if (setup.search)
        addKey(u"cmd조회"_s, u"조회"_s, setup.searchKey, [this] { reload(); });
    if (setup.print)
        addKey(u"cmd인쇄"_s, setup.printCaption.isEmpty() ? u"인쇄"_s : setup.printCaption, QKeySequence(Qt::Key_F7),
               [this] { print(); });
    if (setup.exports)
        addKey(u"cmd엑셀"_s, u"엑셀"_s, QKeySequence(Qt::Key_F9), [this] { exportList(); });
    m_commands->addStretch();
    if (setup.close)
        m_commands->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, setup.closeKey, [this] { UiStyle::closeScreen(this); },
                                                 m_keys));
    m_frame->addLayout(m_commands);
    setMinimumSize(760, 480);
}

QPushButton *ListScreen::addKey(const QString &objectName, const QString &text, const QKeySequence &key,
                                const std::function<void()> &onClick)
{
    QPushButton *b = UiStyle::keyButton(this, objectName, text, key, onClick, m_keys);
    // Before the stretch: the last spacer item of the row, or the end while it is being built.
    int at = m_commands->count();
    for (int i = m_commands->count() - 1; i >= 0; --i)
        if (m_commands->itemAt(i)->spacerItem()) {
            at = i;
            break;
        }
    m_commands->insertWidget(at, b);
    return b;
}

void ListScreen::addFilter(const QString &caption, QWidget *field, bool right)
{
    // The stretch is the bar's one spacer: left fields go before it.
    int at = m_bar->count();
    if (!right)
        for (int i = 0; i < m_bar->count(); ++i)
            if (m_bar->itemAt(i)->spacerItem()) {
                at = i;
                break;
            }
    if (!caption.isEmpty()) {
        auto *l = new QLabel(caption, field->parentWidget());
        l->setBuddy(field);
        // The caption takes the slot and at moves on, so the field follows its caption.
        m_bar->insertWidget(at++, l);
    }
    m_bar->insertWidget(at, field);
}

void ListScreen::useModel(QueryListModel *model)
{
    // Passing the model already in use returns early, which keeps that model from being deleted.
    if (model == m_model)
        return;
    QueryListModel *old = m_model;
    // The view's selection model is taken before setModel, because setModel gives the view a new
    // one and does not delete the old one. The old model is deleted only after the view no longer
    // uses it.
    QItemSelectionModel *selection = m_view->selectionModel();
    m_model = model;
    m_view->setModel(model);
    delete selection;
    delete old;
}

QString ListScreen::footerText() const { return m_footer->text(); }

void ListScreen::setPeriod(const QString &from, const QString &to)
{
    // Without a period these setters do nothing, and from() and to() return empty strings, which
    // exportRows reads as no period.
    if (!m_from)
        return;
    m_from->setDate(WorkDate::toDate(from));
    m_to->setDate(WorkDate::toDate(to));
}

QString ListScreen::from() const { return m_from ? WorkDate::fromDate(m_from->date()) : QString(); }
QString ListScreen::to() const { return m_to ? WorkDate::fromDate(m_to->date()) : QString(); }

QLineEdit *ListScreen::addEdit(int row, int col, const QString &caption, const QString &name, int width)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(name);
    // The field may grow to twice its minimum width.
    e->setMaximumWidth(width * 2);
    e->setMinimumWidth(width);
    auto *l = new QLabel(caption, this);
    l->setBuddy(e);
    m_filters->addWidget(l, row, col * 2);
    m_filters->addWidget(e, row, col * 2 + 1);
    connect(e, &QLineEdit::returnPressed, this, [this] { reload(); });
    return e;
}

QComboBox *ListScreen::addCombo(int row, int col, const QString &caption, const QString &name, const QString &sql,
                                const QVariantList &binds)
{
    auto *c = new QComboBox(this);
    c->setObjectName(name);
    c->setMinimumWidth(110);
    // The first choice carries empty data, so comboValue returns an empty string when 전체 is
    // chosen.
    c->addItem(u"---전체---"_s, QString());
    try {
        // In each row, column 0 is the code, stored as the item's data, and column 1 is the name
        // shown as its text. On an SqlError only the 전체 choice remains.
        for (const QVariantList &r : Db::select(sql, binds))
            c->addItem(r.value(1).toString(), r.value(0).toString());
    } catch (const SqlError &) {
        // An empty choice still lets the list run unfiltered.
    }
    auto *l = new QLabel(caption, this);
    l->setBuddy(c);
    m_filters->addWidget(l, row, col * 2);
    m_filters->addWidget(c, row, col * 2 + 1);
    return c;
}

QString ListScreen::comboValue(const QComboBox *c) { return c->currentData().toString(); }

void ListScreen::setFooter(const QString &text) { m_footer->setText(text); }

void ListScreen::runList(const QString &sql, const QVariantList &binds)
{
    // An empty query clears the list instead of running.
    if (sql.isEmpty()) {
        m_model->clear();
        return;
    }
    if (!m_model->setQuery(sql, binds))
        inform(u"조회오류"_s, u"목록을 읽지 못했습니다. 오류기록을 확인하십시오."_s, MsgIcon::Warning);
}

QString ListScreen::periodText() const { return WorkDate::show(from()) + u" ~ "_s + WorkDate::show(to()); }

QString ListScreen::shopName() { return settings().store.text(u"OfficeName"_s); }

QVariant ListScreen::val(int row, const char *field) const { return m_model->value(row, QString::fromUtf8(field)); }

// The field is looked up by name in the model, and its database value is wrapped as a Money in a
// QVariant for report rows.
QVariant ListScreen::money(int row, const char *field) const { return QVariant::fromValue(Money::fromDb(val(row, field))); }

void ListScreen::printRows(const QString &reportFile, const QString &windowTitle, const QList<ListOutputColumn> &cols,
                           const std::function<QVariantList(int)> &row, const QList<QPair<QString, QString>> &formulas,
                           const QString &progress, const QString &reportName)
{
    // Nothing is built when the model has no rows.
    if (m_model->totalRows() == 0) {
        inform(u"출력오류"_s, u"출력할 목록이 없습니다"_s);
        return;
    }
    // fetchAll runs before the request is built. The callback is then called once for each row
    // index from 0 to totalRows - 1.
    m_model->fetchAll();
    ReportRequest rq;
    rq.reportFile = reportFile;
    rq.windowTitle = windowTitle;
    // The report name and progress text are set only when given, and otherwise the request keeps
    // its own.
    if (!reportName.isEmpty())
        rq.reportName = reportName;
    if (!progress.isEmpty())
        rq.progressText = progress;
    QStringList c;
    // Each column becomes "field type", and the columns are joined with commas, e.g. "제품코드
    // text(10), 수량 double".
    for (const ListOutputColumn &col : cols)
        c << col.field + u" "_s + col.printType;
    rq.columns = c.join(u", "_s);
    for (int i = 0; i < m_model->totalRows(); ++i)
        rq.rows << row(i);
    rq.formulas = formulas;
    Report::run(rq);
}

void ListScreen::exportRows(const QString &fileBase, const QString &title, const QList<ListOutputColumn> &cols,
                            const std::function<QVariantList(int)> &row)
{
    if (m_model->totalRows() == 0) {
        inform(u"출력오류"_s, u"출력할 목록이 없습니다"_s);
        return;
    }
    QList<XlsxColumn> x;
    for (const ListOutputColumn &c : cols)
        x << c.xlsx;
    const int n = m_model->totalRows();
    XlsxExport::run(
        fileBase, title, x,
        [row, n](XlsxRowSink &sink) {
            // The export stops at the first row the sink refuses, and false is returned to
            // XlsxExport.
            for (int i = 0; i < n; ++i)
                if (!sink.add(row(i)))
                    return false;
            return true;
        },
        n, from().isEmpty() ? QString() : periodText());
}
