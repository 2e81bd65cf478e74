/*
 * Shows the target stock proposals of an OrderReorder and writes them back to the products on
 * request. The screen owns a single OrderReorder by value. ReorderModel keeps only a pointer to
 * it, so every rowCount() and data() call reads the calculator's current rows instead of a copy.
 * calculate() packs the form fields into an OrderReorder::Input, runs the computation, then resets
 * the model and the count label. apply() asks for confirmation and passes the write to
 * OrderReorder::apply(). The model holds no rows of its own, so it must be refreshed after each
 * run before the view shows the new rows.
 */
#include "inventory/ui/OrderReorderScreen.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/UiStyle.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// calc is not owned and must stay valid for as long as a view can ask this model for data; the
// screen passes its own member.
ReorderModel::ReorderModel(OrderReorder *calc, QObject *parent) : QAbstractTableModel(parent), m_calc(calc) {}

void ReorderModel::refresh()
{
    // The reset has nothing between begin and end because the rows already live in the calculator.
    // The pair makes attached views drop their cached rows and ask rowCount() and data() again.
    beginResetModel();
    endResetModel();
}

// A flat table: only the invisible root has rows, so any valid parent gets 0 children.
int ReorderModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_calc->rows().size()); }
// The 8 columns must stay in step with the 8 header titles and with cases 0 to 7 in data().
int ReorderModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 8; }

QVariant ReorderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Built once. For a section outside 0 to 7, value() returns an empty string instead of
    // failing.
    static const QStringList titles{u"상품코드"_s, u"상품명"_s, u"판매수량"_s, u"현 적정재고"_s, u"계산 적정재고"_s, u"안전재고"_s, u"주문단위"_s, u"자동계산"_s};
    return titles.value(section);
}

QVariant ReorderModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against the live calculator, which guards against a view that asks before
    // refresh() has run after the rows shrank.
    if (!index.isValid() || index.row() >= m_calc->rows().size())
        return {};
    // Columns 2 and up are right-aligned. This includes column 7, although it shows text.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    const OrderReorder::Row &r = m_calc->rows().at(index.row());
    switch (index.column()) {
    case 0: return r.제품코드;
    case 1: return r.제품명;
    case 2: return StockUi::qty(r.수량총계);
    case 3: return StockUi::qty(r.현적정재고);
    case 4: return StockUi::qty(r.적정재고);
    case 5: return StockUi::qty(r.안전재고);
    case 6: return StockUi::qty(r.주문단위);
    // Only the flag value 1 shows 예; any other value leaves the cell empty.
    case 7: return r.적재자동계산 == 1 ? u"예"_s : QString();
    default: return {};
    }
}

OrderReorderScreen::OrderReorderScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm적정재고자동계산"_s);
    setWindowTitle(u"적정재고자동계산"_s);
    m_model = new ReorderModel(&m_calc, this);
    auto *lay = new QVBoxLayout(this);

    auto *box = new QGroupBox(u"계산조건"_s, this);
    auto *g = new QGridLayout(box);
    g->addWidget(new QLabel(u"판매기간"_s, box), 0, 0);
    auto *period = new QHBoxLayout;
    // The default sales period runs from 30 days before the work date up to the work date.
    m_from = StockUi::dateEdit(box, u"dtp시작일자"_s, WorkDate::addDays(Clock::workDate(), -30));
    m_to = StockUi::dateEdit(box, u"dtp종료일자"_s, Clock::workDate());
    period->addWidget(m_from);
    period->addWidget(new QLabel(u"~"_s, box));
    period->addWidget(m_to);
    period->addStretch(1);
    g->addLayout(period, 0, 1);
    m_business = new QCheckBox(u"영업일만 계산 (전표가 있는 날)"_s, box);
    m_business->setObjectName(u"chk영업일"_s);
    g->addWidget(m_business, 0, 2);
    g->addWidget(new QLabel(u"발주기간(일)"_s, box), 1, 0);
    m_days = new QLineEdit(box);
    m_days->setObjectName(u"txt발주기간"_s);
    m_days->setMaximumWidth(100);
    g->addWidget(m_days, 1, 1);
    g->addWidget(new QLabel(u"추가보유량"_s, box), 1, 2);
    m_extra = new QLineEdit(box);
    m_extra->setObjectName(u"txt추가보유량"_s);
    m_extra->setMaximumWidth(100);
    g->addWidget(m_extra, 1, 3);
    m_useMax = new QCheckBox(u"최대보유량"_s, box);
    m_useMax->setObjectName(u"chk최대보유량"_s);
    g->addWidget(m_useMax, 2, 0);
    m_max = new QLineEdit(box);
    m_max->setObjectName(u"txt최대보유량"_s);
    m_max->setMaximumWidth(100);
    // The maximum field starts disabled and follows the checkbox through toggled, so it can be
    // typed in only while the maximum is in use.
    m_max->setEnabled(false);
    connect(m_useMax, &QCheckBox::toggled, m_max, &QWidget::setEnabled);
    g->addWidget(m_max, 2, 1);
    g->addWidget(new QLabel(u"대상상품"_s, box), 2, 2);
    m_filter = new QComboBox(box);
    m_filter->setObjectName(u"cbo대상상품"_s);
    // calculate() passes the combo's index as in.filter, so the item order fixes the codes: 0 for
    // all products, 1 and 2 for the two subsets.
    m_filter->addItems({u"전체 상품"_s, u"자동계산 상품만"_s, u"자동계산 아닌 상품만"_s});
    g->addWidget(m_filter, 2, 3);
    g->setColumnStretch(4, 1);
    lay->addWidget(box);
    // This label is text only; the values come from the calculator.
    auto *note = new QLabel(u"적정재고 = 일평균 판매량 × 발주기간 + 추가보유량 (최대보유량을 넘지 않음), 안전재고 = 추가보유량"_s, this);
    note->setWordWrap(true);
    lay->addWidget(note);

    m_view = new QTableView(this);
    m_view->setObjectName(u"grd적정재고"_s);
    m_view->setModel(m_model);
    StockUi::setupTable(m_view, false);
    StockUi::stretchColumn(m_view, 1);
    lay->addWidget(m_view, 1);
    // The count shows the calculator's text before any run, and calculate() updates it after each
    // run.
    m_count = new QLabel(m_calc.countText(), this);
    m_count->setObjectName(u"lbl전체건수"_s);
    lay->addWidget(m_count);

    auto *cmds = new QHBoxLayout;
    const auto look = UiStyle::KeyLook::Form;
    cmds->addWidget(UiStyle::keyButton(this, u"cmd계산"_s, u"계산"_s, QKeySequence(Qt::Key_F5), [this] { calculate(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd적용"_s, u"적용"_s, QKeySequence(Qt::Key_F9), [this] { apply(); }, look));
    cmds->addStretch(1);
    cmds->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(), [this] { UiStyle::closeScreen(this); }, look));
    lay->addLayout(cmds);
    // Enter in the days field moves focus to the extra field, and Enter there runs calculate(), so
    // both fields can be filled from the keyboard. qOverload<> selects the setFocus overload that
    // takes no arguments.
    connect(m_days, &QLineEdit::returnPressed, m_extra, qOverload<>(&QWidget::setFocus));
    connect(m_extra, &QLineEdit::returnPressed, this, [this] { calculate(); });
    resize(900, 600);
    m_days->setFocus();
}

// The text fields go through as raw strings, so parsing and checking them is up to
// OrderReorder::calculate(). The model and count are refreshed even when it returns false, so the
// table always matches whatever rows the calculator holds after the attempt.
bool OrderReorderScreen::calculate()
{
    OrderReorder::Input in;
    in.from = StockUi::dateOf(m_from);
    in.to = StockUi::dateOf(m_to);
    in.발주기간 = m_days->text();
    in.추가보유량 = m_extra->text();
    in.useMaximum = m_useMax->isChecked();
    in.최대보유량 = m_max->text();
    in.businessDaysOnly = m_business->isChecked();
    in.filter = m_filter->currentIndex();
    const bool ok = m_calc.calculate(in);
    m_model->refresh();
    m_count->setText(m_calc.countText());
    return ok;
}

bool OrderReorderScreen::apply()
{
    // Confirmation is asked only when there are rows. With an empty result, apply() goes straight
    // to the calculator. A declined confirmation returns false without writing.
    if (!m_calc.rows().isEmpty() && !ask(u"적용확인"_s, m_calc.countText() + u"\n\n계산한 적정재고를 상품에 반영하시겠습니까?"_s))
        return false;
    return m_calc.apply();
}
