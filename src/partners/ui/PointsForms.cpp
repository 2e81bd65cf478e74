/*
 * Three customer-points screens. PointsManagerForm pairs a customer picker limited to kind 3 with
 * that customer's points history and current total. Choosing a customer reloads both. The form
 * adds or cancels manual entries through PointsManager, and reruns the calculation from a date for
 * one or all customers through cls사은점수전표. PointsTargetsForm and PointsEventsForm are ListScreens
 * built from setups in the anonymous namespace. Their search loads a query into the list. For the
 * targets screen, print and export rerun the same query as records, so output matches the filters
 * on screen. PointsTargetsForm gathers its widget state into one PointsTargetFilter used by
 * search, print and export alike.
 */
#include "partners/ui/PointsForms.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "partners/PartnerCommon.h"
#include "partners/ui/PartnerUi.h"
#include "partners/ui/PriceWidgets.h"
#include "reports/ListPrints.h"
#include "slips/cls사은점수전표.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace PriceUi;

namespace {
QSpinBox *pointsEdit(QWidget *parent, const QString &objectName)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(objectName);
    // The lower bound of zero rules out negative points; the usage combo carries the direction
    // instead.
    s->setRange(0, 99999999);
    s->setGroupSeparatorShown(true);
    s->setAlignment(Qt::AlignRight);
    return s;
}

// Groups digits the Korean way, for example 1234567 becomes 1,234,567.
QString number(qint64 v) { return QLocale(QLocale::Korean).toString(v); }

// A points list screen: the partner lists' keys, the points lists' look and
// the period dte시작일자 ~ dte종료일자 when asked for.
ListScreenSetup listSetup(const QString &title, const QString &listName, bool period)
{
    // Keeps the partner screens' keys and Esc close, with an empty form name. It then renames the
    // period fields and swaps in PriceUi's list look.
    ListScreenSetup s = PartnerUi::listSetup(QString(), title, listName, period);
    s.fromName = u"dte시작일자"_s;
    s.toName = u"dte종료일자"_s;
    s.look = PriceUi::listLook();
    return s;
}

ListScreenSetup targetsSetup()
{
    ListScreenSetup s = listSetup(u"포인트대상조회"_s, u"lst포인트대상"_s, false);
    s.totalsName = u"lbl건수"_s;
    return s;
}

ListScreenSetup eventsSetup()
{
    ListScreenSetup s = listSetup(u"사은행사조회"_s, u"lst사은행사"_s, true);
    s.totalsName = u"lbl점수합"_s;
    return s;
}

// The rows a list shows, as records for the report engine.
RecordList recordsOf(const PriceQuery &q) { return Partners::recordsOrEmpty(q.sql, q.binds); }
}

// ---------------------------------------------------------------------------

PointsManagerForm::PointsManagerForm(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(u"사은점수관리"_s);
    // The picker offers kind 3 partners only.
    customers = new PricePartnerPicker({3}, u"고객"_s, this);
    current = new QLabel(this);
    current->setObjectName(u"lbl현재포인트"_s);
    UiStyle::enlarge(current, 13);
    model = new QueryListModel(this);
    model->setColumns({{u"작업일자"_s, u"일자"_s, ListColumn::Date},
                       {u"작업번호"_s, u"번호"_s},
                       {u"구분"_s, u"구분"_s},
                       {u"사용점수"_s, u"점수"_s, ListColumn::Integer},
                       {u"현재점수"_s, u"잔여점수"_s, ListColumn::Integer},
                       {u"환산단가"_s, u"환산금액"_s, ListColumn::Money},
                       {u"비고"_s, u"비고"_s}});
    view = listView(this, u"lst사은점수이력"_s, model, PriceUi::listLook());
    view->setSelectionMode(QAbstractItemView::SingleSelection);

    date = dateEdit(this, u"dte작업일자"_s);
    usage = new QComboBox(this);
    usage->setObjectName(u"cbo사용구분"_s);
    usage->addItem(u"적립"_s, 0);
    usage->addItem(u"사용"_s, 1);
    points = pointsEdit(this, u"txt사용점수"_s);
    value = moneyEdit(this, u"txt환산단가"_s);
    remark = textEdit(this, u"txt비고"_s, u"임의등록"_s);
    auto *entryBox = new QGroupBox(u"임의 등록"_s, this);
    auto *entry = new QHBoxLayout(entryBox);
    field(entry, this, u"일자"_s, date);
    field(entry, this, u"구분"_s, usage);
    field(entry, this, u"점수"_s, points);
    field(entry, this, u"환산금액"_s, value);
    field(entry, this, u"비고"_s, remark, 1);

    recalcFrom = dateEdit(this, u"dte재계산일자"_s);
    // The recalculation start defaults to January 1 of the current year from Clock::now, not from
    // the work date.
    recalcFrom->setDate(QDate(Clock::now().date().year(), 1, 1));
    recalcAll = new QCheckBox(u"전체 고객"_s, this);
    recalcAll->setObjectName(u"chk전체고객"_s);
    auto *recalcBox = new QGroupBox(u"재계산"_s, this);
    auto *rc = new QHBoxLayout(recalcBox);
    field(rc, this, u"시작일자"_s, recalcFrom);
    rc->addWidget(recalcAll);
    QPushButton *recalc = UiStyle::keyButton(this, u"cmd재계산"_s, u"재계산"_s, QKeySequence(Qt::Key_F7));
    rc->addWidget(recalc);
    rc->addStretch(1);

    QPushButton *save = UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5));
    QPushButton *del = UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F8));
    QVBoxLayout *rl = besidePicker(this, customers, {260, 720}, buttonRow(this, {save, del}));
    rl->addWidget(current);
    rl->addWidget(view, 1);
    rl->addWidget(entryBox);
    rl->addWidget(recalcBox);

    connect(customers, &PricePartnerPicker::chosen, this, &PointsManagerForm::reloadRows);
    // Each change of points recomputes the converted amount shown in value.
    connect(points, &QSpinBox::valueChanged, this, &PointsManagerForm::updateValue);
    // Enter in the remark field saves, as if the save key were pressed.
    connect(remark, &QLineEdit::returnPressed, save, &QPushButton::click);
    connect(save, &QPushButton::clicked, this, &PointsManagerForm::save);
    connect(del, &QPushButton::clicked, this, &PointsManagerForm::cancelCurrent);
    connect(recalc, &QPushButton::clicked, this, &PointsManagerForm::recalculate);
    resize(1000, 620);
    // Fills the picker when the form opens and puts the cursor in its filter.
    customers->search();
    customers->filter()->setFocus();
}

void PointsManagerForm::updateValue()
{
    // The per-point amount comes from the store setting and is multiplied by the points. For
    // example, 10 per point and 250 points gives 2,500.
    const Money one = Money::parse(settings().store.text(u"sc1점환산금액"_s));
    setMoney(value, one * double(points->value()));
}

void PointsManagerForm::reloadRows()
{
    const QString c = customers->code();
    // With no customer chosen, both the history and the current-points label are emptied.
    if (c.isEmpty()) {
        model->clear();
        current->clear();
        return;
    }
    load(model, PointsManager::history(c));
    current->setText(customers->name() + u"  현재 포인트: "_s + number(PointsManager::currentPoints(c)));
}

void PointsManagerForm::save()
{
    // On failure, the entered values stay in place so they can be corrected and saved again.
    if (!PointsManager::addManual(customers->code(), dateOf(date), usage->currentData().toInt(), points->value(), moneyOf(value),
                                  remark->text()))
        return;
    reloadRows();
    // When points was nonzero, this also resets the amount through updateValue.
    points->setValue(0);
    remark->clear();
    points->setFocus();
}

void PointsManagerForm::cancelCurrent()
{
    const int r = currentRow(view);
    // A negative row means nothing is selected, so a warning is shown and nothing is cancelled.
    if (r < 0) {
        inform(u"메세지"_s, u"삭제할 자료를 선택하십시요."_s, MsgIcon::Warning);
        return;
    }
    // 사용구분 is read from the model row even though it is not among the visible columns.
    if (PointsManager::cancelManual(customers->code(), model->value(r, u"작업일자"_s).toString(), model->value(r, u"작업번호"_s).toString(),
                                    model->value(r, u"사용구분"_s).toInt()))
        reloadRows();
}

void PointsManagerForm::recalculate()
{
    const bool all = recalcAll->isChecked();
    // With the all-customers box checked, an empty code is passed; otherwise a chosen customer is
    // required.
    const QString c = all ? QString() : customers->code();
    if (!all && c.isEmpty()) {
        inform(u"재계산"_s, u"고객을 선택하거나 [전체 고객]을 선택하십시요."_s, MsgIcon::Warning);
        return;
    }
    if (!ask(u"재계산"_s, u"사은점수를 재계산 하시겠습니까?"_s))
        return;
    cls사은점수전표 p;
    p.Action재계산(dateOf(recalcFrom), c);
    // Reloads so the list and current points show the recalculated figures.
    reloadRows();
}

// ---------------------------------------------------------------------------

PointsTargetsForm::PointsTargetsForm(QWidget *parent) : ListScreen(targetsSetup(), parent)
{
    name = textEdit(this, u"txt고객명"_s, u"고객명"_s);
    QList<QPair<QString, QString>> classes;
    // The class list is read once at construction. COALESCE treats a null Del_chk as not deleted.
    for (const QSqlRecord &r : Partners::recordsOrEmpty(
             u"SELECT 분류코드, 분류명칭 FROM 고객분류코드 WHERE COALESCE(Del_chk, 0) = 0 ORDER BY 분류명칭, 분류코드"_s))
        classes << qMakePair(ValueUtility::text(r, u"분류코드"_s), ValueUtility::text(r, u"분류명칭"_s));
    classification = codeCombo(this, u"cbo고객분류"_s, classes, true);
    selectedOnly = new QCheckBox(u"선택 고객만"_s, this);
    selectedOnly->setObjectName(u"chk선택고객"_s);
    sumField = new QComboBox(this);
    sumField->setObjectName(u"cbo점수조건"_s);
    // filter() passes the index of these items, so their order is part of the query's meaning.
    sumField->addItems({u"조건없음"_s, u"적립점수"_s, u"사용점수"_s, u"현재포인트"_s});
    direction = new QComboBox(this);
    direction->setObjectName(u"cbo이상이하"_s);
    // Index 0 means at least the bound and index 1 means at most, as filter() reads it.
    direction->addItems({u"이상"_s, u"이하"_s});
    bound = pointsEdit(this, u"txt점수"_s);
    model = ListScreen::model();
    model->setColumns({{u"거래처명"_s, u"고객명"_s},
                       {u"전화번호"_s, u"전화번호"_s},
                       {u"핸드폰"_s, u"핸드폰"_s},
                       {u"현재포인트"_s, u"현재포인트"_s, ListColumn::Integer},
                       {u"적립점수"_s, u"적립점수"_s, ListColumn::Integer},
                       {u"사용점수"_s, u"사용점수"_s, ListColumn::Integer}});
    view = ListScreen::view();
    view->setColumnWidth(0, 180);
    count = totals();
    addFilter(u"고객명"_s, name);
    bar()->setStretchFactor(name, 1);
    addFilter(u"고객분류"_s, classification);
    addFilter(QString(), selectedOnly);
    auto *cond = new QHBoxLayout;
    field(cond, this, u"점수조건"_s, sumField);
    cond->addWidget(bound);
    cond->addWidget(direction);
    cond->addStretch(1);
    cond->addWidget(searchButton(this, name, view, [this] { search(); }));
    filters()->addLayout(cond, 1, 0, 1, 4);
    addKey(u"cmd인쇄"_s, u"인쇄"_s, QKeySequence(Qt::Key_F9), [this] { print(); });
    addKey(u"cmd엑셀"_s, u"엑셀"_s, QKeySequence(Qt::Key_F10), [this] { exportXlsx(); });
    resize(900, 620);
    // Runs the search at open, so the list is filled before the user types.
    search();
    name->setFocus();
}

PointsTargetFilter PointsTargetsForm::filter() const
{
    PointsTargetFilter f;
    f.name = name->text();
    f.classification = codeOf(classification);
    f.selectedOnly = selectedOnly->isChecked();
    f.sumField = sumField->currentIndex();
    f.atLeast = direction->currentIndex() == 0;
    f.bound = bound->value();
    return f;
}

void PointsTargetsForm::search()
{
    load(model, PointsTargets::list(filter()));
    // Counts every row of the query through totalRows, not only the rows the view has fetched.
    count->setText(QString::number(model->totalRows()) + u" 명"_s);
    selectRow(view, 0);
}

void PointsTargetsForm::print()
{
    // Reruns the query instead of reading the model. An empty result shows a warning and prints
    // nothing.
    const RecordList rows = recordsOf(PointsTargets::list(filter()));
    if (rows.isEmpty()) {
        inform(u"메세지"_s, u"출력할 자료가 없습니다."_s, MsgIcon::Warning);
        return;
    }
    PartnerPrints::Prt포인트대상고객(rows);
}

void PointsTargetsForm::exportXlsx()
{
    const RecordList rows = recordsOf(PointsTargets::list(filter()));
    if (rows.isEmpty()) {
        inform(u"메세지"_s, u"저장할 자료가 없습니다."_s, MsgIcon::Warning);
        return;
    }
    PartnerPrints::포인트대상엑셀(rows);
}

// ---------------------------------------------------------------------------

PointsEventsForm::PointsEventsForm(QWidget *parent) : ListScreen(eventsSetup(), parent)
{
    from = fromEdit();
    to = toEdit();
    name = textEdit(this, u"txt고객명"_s, u"고객명"_s);
    eventsOnly = new QCheckBox(u"이벤트 사용만"_s, this);
    eventsOnly->setObjectName(u"chk이벤트"_s);
    // Starts with only event usage shown.
    eventsOnly->setChecked(true);
    model = ListScreen::model();
    model->setColumns({{u"거래처명"_s, u"고객명"_s},
                       {u"전화번호"_s, u"전화번호"_s},
                       {u"작업일자"_s, u"일자"_s, ListColumn::Date},
                       {u"구분"_s, u"구분"_s},
                       {u"점수"_s, u"점수"_s, ListColumn::Integer},
                       {u"비고"_s, u"비고"_s}});
    view = ListScreen::view();
    view->setColumnWidth(0, 180);
    // A separate count label goes at the front of the command row. The totals label is enlarged
    // and holds the points sum.
    count = new QLabel(this);
    count->setObjectName(u"lbl건수"_s);
    total = totals();
    UiStyle::enlarge(total, 12);
    addFilter(u"고객명"_s, name);
    bar()->setStretchFactor(name, 1);
    addFilter(QString(), eventsOnly);
    addFilter(QString(), searchButton(this, name, view, [this] { search(); }));
    commands()->insertWidget(0, count);
    commands()->insertSpacing(1, 24);
    resize(860, 600);
    search();
    from->setFocus();
}

void PointsEventsForm::search()
{
    load(model, PointsEvents::list(dateOf(from), dateOf(to), name->text(), eventsOnly->isChecked()));
    qint64 sum = 0;
    // Sums the 점수 column over every row into a qint64 before PointsEvents formats it for display.
    for (int r = 0; r < model->totalRows(); ++r)
        sum += model->value(r, u"점수"_s).toLongLong();
    count->setText(QString::number(model->totalRows()) + u" 건"_s);
    total->setText(PointsEvents::totalText(sum));
    selectRow(view, 0);
}
