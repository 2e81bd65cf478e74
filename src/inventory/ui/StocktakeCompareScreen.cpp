/*
 * Builds the stocktake comparison screen around one StocktakeComparison held by value. The header
 * picks the count date, the kind (shop or warehouse), a full or partial count and the staff
 * member. compare copies the first three into the comparison and loads it, and issue passes the
 * staff code when it issues adjustment or initial slips. After each change, showLines pushes the
 * lines into the grid model and rewrites the note and totals labels. Printing, export and reset of
 * the raw counts go to static routines that are keyed by the kind alone.
 */
#include "inventory/ui/StocktakeCompareScreen.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/UiStyle.h"
#include "inventory/cls재고조사_집계.h"
#include "inventory/ui/StocktakeModels.h"
#include "reports/ListPrints.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

StocktakeCompareScreen::StocktakeCompareScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm재고실사조사"_s);
    setWindowTitle(u"재고실사조사"_s);
    auto *lay = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"조사일자"_s, this));
    m_date = StockUi::dateEdit(this, u"dtp조사일자"_s, Clock::workDate());
    top->addWidget(m_date);
    top->addWidget(new QLabel(u"조사구분"_s, this));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(u"cbo구분"_s);
    // The item data is the kind value that compare and the count routines read back with
    // currentData.
    m_kind->addItem(u"매장"_s, StocktakeKind::Shop);
    m_kind->addItem(u"창고"_s, StocktakeKind::Warehouse);
    top->addWidget(m_kind);
    top->addWidget(new QLabel(u"조사방식"_s, this));
    m_scope = new QComboBox(this);
    m_scope->setObjectName(u"cbo조사방식"_s);
    // compare counts only data 1 as a full count; 0 means partial.
    m_scope->addItem(u"전체조사"_s, 1);
    m_scope->addItem(u"부분조사"_s, 0);
    top->addWidget(m_scope);
    top->addWidget(new QLabel(u"담당자"_s, this));
    m_staff = StockUi::staffCombo(this, u"cbo담당자"_s);
    // The staff combo starts on the logged-in user.
    StockUi::selectData(m_staff, app().UserCode);
    top->addWidget(m_staff);
    top->addStretch(1);
    top->addWidget(UiStyle::keyButton(this, u"cmd대조"_s, u"대조"_s, QKeySequence(Qt::Key_F8), [this] { compare(); }));
    lay->addLayout(top);

    m_note = new QLabel(this);
    m_note->setObjectName(u"lbl안내"_s);
    lay->addWidget(m_note);
    m_model = new CompareLinesModel(this);
    m_view = new QTableView(this);
    m_view->setObjectName(u"grd대조"_s);
    m_view->setModel(m_model);
    StockUi::setupTable(m_view, false);
    StockUi::stretchColumn(m_view, CompareLinesModel::ColName);
    lay->addWidget(m_view, 1);
    m_totals = new QLabel(this);
    m_totals->setObjectName(u"lbl합계"_s);
    lay->addWidget(m_totals);

    auto *cmds = new QHBoxLayout;
    cmds->addWidget(UiStyle::keyButton(this, u"cmd조정전표"_s, u"조정전표 등록"_s, QKeySequence(Qt::Key_F5), [this] { issue(false); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd초기전표"_s, u"초기전표발행"_s, QKeySequence(), [this] { issue(true); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd출력"_s, u"재고 대조표"_s, QKeySequence(Qt::Key_F7), [this] { print(); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd실사목록"_s, u"실사목록"_s, QKeySequence(), [this] { printCounts(); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd엑셀"_s, u"엑셀"_s, QKeySequence(), [this] { exportCounts(); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd초기화"_s, u"실사자료 초기화"_s, QKeySequence(), [this] { resetCounts(); }));
    cmds->addStretch(1);
    cmds->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(), [this] { UiStyle::closeScreen(this); }));
    lay->addLayout(cmds);
    showLines();
    resize(1000, 680);
    m_date->setFocus();
}

void StocktakeCompareScreen::showLines()
{
    m_model->setLines(m_cmp.lines());
    // The empty state needs both no lines and a zero stock total; a load with no lines but a
    // nonzero total still shows the note and totals.
    if (m_cmp.lines().isEmpty() && m_cmp.totalStockValue().isZero()) {
        m_note->setText(u"조사일자와 조사방식을 고른 뒤 [대조]를 누르십시오."_s);
        m_totals->clear();
        return;
    }
    m_note->setText(m_cmp.scopeText() + u" "_s + m_cmp.compareNote());
    const Stocktake::Totals t = m_cmp.totals();
    // Each figure comes from the comparison's totals; the stock total is a separate value of the
    // comparison.
    m_totals->setText(u"전체건수: "_s + QString::number(t.count) + u" 건   초과수량: "_s + StockUi::qty(t.초과수량) + u"   부족수량: "_s
                      + StockUi::qty(t.부족수량) + u"   오차금액: "_s + t.오차금액.format() + u"   재고총액: "_s
                      + m_cmp.totalStockValue().format());
}

bool StocktakeCompareScreen::compare()
{
    // Asks only when lines are already shown, since loading again throws away the compared state.
    if (!m_cmp.lines().isEmpty() && !ask(u"재고조사"_s, u"화면을 갱신하면 장부실사/대조된 내역이 초기화됩니다\n\n계속 하시겠습니까?"_s))
        return false;
    m_cmp.조사일자 = StockUi::dateOf(m_date);
    m_cmp.조사종류 = m_kind->currentData().toInt();
    // Compares the item data with 1: the first item (data 1) gives full = true.
    m_cmp.full = m_scope->currentData().toInt() == 1;
    const bool ok = m_cmp.load();
    showLines();
    if (ok && !m_cmp.lines().isEmpty())
        m_view->setFocus();
    return ok;
}

bool StocktakeCompareScreen::issue(bool initial)
{
    // initial is true only for the 초기전표발행 button; the staff code is the combo's item data.
    const bool ok = m_cmp.issue(m_staff->currentData().toString(), initial);
    showLines();
    return ok;
}

void StocktakeCompareScreen::print() { m_cmp.print(); }

// Uses only the selected kind; the date and scope are not passed.
void StocktakeCompareScreen::printCounts() { cls재고조사_집계::Proc실사자료출력(m_kind->currentData().toInt()); }

void StocktakeCompareScreen::exportCounts() { ProductPrints::Proc실사자료엑셀(m_kind->currentData().toInt()); }

void StocktakeCompareScreen::resetCounts()
{
    // The default answer is No, so pressing Enter does not reset.
    if (!askDefaultNo(u"재고실사자료초기화"_s, u"집계된 재고실사자료를 초기화합니다.\n\n재고실사자료 초기화를 진행합니까?"_s))
        return;
    sink().progress(u"재고 실사자료를 초기화 합니다. 잠시만 기다려 주십시요"_s);
    // Reset runs between progress and progressDone so the message stays up while the counts are
    // cleared.
    cls재고조사_집계::up초기화(m_kind->currentData().toInt());
    sink().progressDone();
    // Clears the comparison too, so the grid does not keep lines built from counts that no longer
    // exist.
    m_cmp.clear();
    showLines();
}
