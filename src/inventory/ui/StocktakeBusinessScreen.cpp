/*
 * Builds the business-hours stocktake screen and the screen of past counts. The first screen holds
 * one StocktakeSequential by value: the selection box, the code entry and the command buttons all
 * call into it, and each call that can change its rows is followed by refresh, which resets the
 * row model and recomputes the count footer. Save, compare, issue and reset first call
 * commitEditor, so a quantity still open in the grid editor reaches the rows before
 * StocktakeSequential reads them. The past-counts screen gets a query for a period and a product
 * name from StocktakeSequential and shows it in a QueryListModel.
 */
#include "inventory/ui/StocktakeBusinessScreen.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/MoneyEdit.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/Shell.h"
#include "core/ui/UiStyle.h"
#include "inventory/ui/StocktakeModels.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

StocktakeBusinessScreen::StocktakeBusinessScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm재고실사_영업중"_s);
    setWindowTitle(u"재고실사(영업중)"_s);
    auto *lay = new QVBoxLayout(this);
    auto *box = new QGroupBox(u"조사상품 선택"_s, this);
    auto *bl = new QHBoxLayout(box);
    bl->addWidget(new QLabel(u"건수"_s, box));
    m_count = new QSpinBox(box);
    m_count->setObjectName(u"txt건수"_s);
    // Count of products to pick, 0 to 99999, starting at 50.
    m_count->setRange(0, 99999);
    m_count->setValue(50);
    bl->addWidget(m_count);
    m_priceColumn = new QComboBox(box);
    m_priceColumn->setObjectName(u"cbo단가"_s);
    // Item order matters: select sends currentIndex as priceColumn, so 0 is no price condition and
    // 1 to 3 pick the wholesale, retail or base price.
    m_priceColumn->addItems({u"단가조건 없음"_s, u"도매단가"_s, u"소매단가"_s, u"기본단가"_s});
    bl->addWidget(m_priceColumn);
    m_op = new QComboBox(box);
    m_op->setObjectName(u"cbo비교"_s);
    // The comparison operators come from StocktakeSequential, so the text select sends as op is
    // one it offers.
    m_op->addItems(StocktakeSequential::operators());
    bl->addWidget(m_op);
    m_price = new MoneyEdit(u"txt단가"_s, box);
    m_price->setMaximumWidth(110);
    bl->addWidget(m_price);
    m_dateMode = new QComboBox(box);
    m_dateMode->setObjectName(u"cbo조사일"_s);
    // select sends the index as dateMode: 0 ignores the count date, 1 asks for never-counted
    // products, 2 for products counted before the m_before date.
    m_dateMode->addItems({u"조사일 조건 없음"_s, u"조사한 적 없는 상품"_s, u"이 날짜 전에 조사한 상품"_s});
    bl->addWidget(m_dateMode);
    // The date cutoff starts 30 days before the work date.
    m_before = StockUi::dateEdit(box, u"dtp조사일"_s, WorkDate::addDays(Clock::workDate(), -30));
    bl->addWidget(m_before);
    bl->addWidget(UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F8), [this] { select(); }));
    lay->addWidget(box);
    m_note = new QLabel(u"입고단가가 입력되어 있지 않은 상품은 제외하고 리스트를 산출합니다"_s, this);
    m_note->setObjectName(u"lbl안내"_s);
    lay->addWidget(m_note);

    auto *ar = new QHBoxLayout;
    ar->addWidget(new QLabel(u"상품코드/바코드"_s, this));
    m_key = new QLineEdit(this);
    m_key->setObjectName(u"txt상품코드"_s);
    // Enter in the code box adds that product at once, which suits scanning barcodes one after
    // another.
    connect(m_key, &QLineEdit::returnPressed, this, [this] { addByKey(); });
    ar->addWidget(m_key, 1);
    ar->addWidget(new QLabel(u"조사수량은 입력한 시각의 장부재고와 비교합니다."_s, this));
    lay->addLayout(ar);

    // The model reads the rows of m_seq through this pointer instead of a copy, so it shows
    // changes only after refresh resets it.
    m_model = new SequentialRowsModel(&m_seq, this);
    m_view = new QTableView(this);
    m_view->setObjectName(u"grd조사상품"_s);
    m_view->setModel(m_model);
    StockUi::setupTable(m_view, true);
    StockUi::stretchColumn(m_view, SequentialRowsModel::ColName);
    new GridEnterMover(m_view, {SequentialRowsModel::ColQty});
    lay->addWidget(m_view, 1);
    m_totals = new QLabel(this);
    m_totals->setObjectName(u"lbl합계"_s);
    lay->addWidget(m_totals);
    // Recomputes the footer on any dataChanged; the lambda ignores the indexes. 등록 is summed per
    // row, so three rows with 등록 1, 0, 1 give 전체건수: 3 건 조사: 2 건.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] {
        int counted = 0;
        for (const SequentialRow &r : m_seq.rows())
            counted += r.등록;
        m_totals->setText(u"전체건수: "_s + QString::number(m_seq.rows().size()) + u" 건   조사: "_s + QString::number(counted) + u" 건"_s);
    });

    auto *cmds = new QHBoxLayout;
    cmds->addWidget(UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5), [this] { save(); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd대조"_s, u"대조"_s, QKeySequence(Qt::Key_F6), [this] { compare(); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd출력"_s, u"재고 대조표"_s, QKeySequence(Qt::Key_F7), [this] { print(); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd조정전표"_s, u"조정전표 등록"_s, QKeySequence(Qt::Key_F9), [this] { issue(); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd초기화"_s, u"재고실사자료초기화"_s, QKeySequence(), [this] { reset(); }));
    // Opens the past-counts screen by the form name StocktakePastScreen gives itself.
    cmds->addWidget(UiStyle::keyButton(this, u"cmd지난자료"_s, u"지난자료"_s, QKeySequence(Qt::Key_F11),
                                       [] { Shell::instance().showScreen(u"frm재고실사_영업중_지난자료"_s); }));
    cmds->addStretch(1);
    cmds->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(), [this] { UiStyle::closeScreen(this); }));
    lay->addLayout(cmds);

    // Open rows are loaded before the first refresh, so an unfinished count shows up again when
    // the screen opens.
    m_seq.loadOpen();
    refresh();
    resize(1000, 680);
    m_key->setFocus();
}

// If focus sits on a widget inside the grid, such as an open cell editor, moving focus to the view
// closes that editor, and Qt's default delegate commits the typed value as it loses focus.
void StocktakeBusinessScreen::commitEditor()
{
    // A count still being typed is taken before the list is read.
    QWidget *f = QApplication::focusWidget();
    if (f && f != m_view && m_view->isAncestorOf(f))
        m_view->setFocus();
}

// Resets the model from m_seq, then emits dataChanged with invalid indexes only to make the footer
// lambda recount.
void StocktakeBusinessScreen::refresh()
{
    m_model->refresh();
    emit m_model->dataChanged(QModelIndex(), QModelIndex());
}

bool StocktakeBusinessScreen::select()
{
    StocktakeSequential::Selection s;
    s.count = m_count->value();
    s.priceColumn = m_priceColumn->currentIndex();
    s.op = m_op->currentText();
    s.price = m_price->value();
    s.dateMode = m_dateMode->currentIndex();
    s.before = StockUi::dateOf(m_before);
    // Refreshes even when select fails, so the grid always shows what m_seq holds after the
    // attempt.
    const bool ok = m_seq.select(s);
    refresh();
    // Puts the cursor on the first row's quantity cell, ready for the first count.
    if (ok && !m_seq.rows().isEmpty())
        m_view->setCurrentIndex(m_model->index(0, SequentialRowsModel::ColQty));
    return ok;
}

void StocktakeBusinessScreen::addByKey()
{
    const QString key = m_key->text().trimmed();
    if (key.isEmpty())
        return;
    // addProduct gives the row of the product, negative when none was added; the box is cleared
    // either way so the next code can be typed.
    const int row = m_seq.addProduct(key);
    refresh();
    m_key->clear();
    if (row >= 0) {
        m_view->setCurrentIndex(m_model->index(row, SequentialRowsModel::ColQty));
        m_view->setFocus();
    }
}

bool StocktakeBusinessScreen::save()
{
    // Without this commit, a quantity still in the editor would be missing from what is saved.
    commitEditor();
    const bool ok = m_seq.save();
    refresh();
    // The message shows only on success; refresh runs in both cases.
    if (ok)
        inform(u"재고실사(영업중)"_s, u"저장하였습니다."_s);
    return ok;
}

bool StocktakeBusinessScreen::compare()
{
    commitEditor();
    const bool ok = m_seq.compare();
    // On success the note now says the counts are compared with the book stock.
    if (ok)
        m_note->setText(u"조사한 자료와 PC장부상의 재고수량을 비교합니다."_s);
    refresh();
    return ok;
}

bool StocktakeBusinessScreen::issue()
{
    commitEditor();
    const bool ok = m_seq.issue();
    refresh();
    return ok;
}

bool StocktakeBusinessScreen::reset()
{
    commitEditor();
    const bool ok = m_seq.reset();
    refresh();
    return ok;
}

void StocktakeBusinessScreen::print() { m_seq.print(); }

// ---------------------------------------------------------------- past counts

StocktakePastScreen::StocktakePastScreen(QWidget *parent) : QWidget(parent)
{
    // This name is the one the 지난자료 button opens.
    setObjectName(u"frm재고실사_영업중_지난자료"_s);
    setWindowTitle(u"재고실사 지난자료"_s);
    auto *lay = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"조사일"_s, this));
    // The default period is the last 30 days up to the work date.
    m_from = StockUi::dateEdit(this, u"dtp시작일자"_s, WorkDate::addDays(Clock::workDate(), -30));
    m_to = StockUi::dateEdit(this, u"dtp종료일자"_s, Clock::workDate());
    top->addWidget(m_from);
    top->addWidget(new QLabel(u"~"_s, this));
    top->addWidget(m_to);
    top->addWidget(new QLabel(u"상품명"_s, this));
    m_name = new QLineEdit(this);
    m_name->setObjectName(u"txt상품명"_s);
    connect(m_name, &QLineEdit::returnPressed, this, [this] { reload(); });
    top->addWidget(m_name, 1);
    top->addWidget(UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F8), [this] { reload(); }));
    lay->addLayout(top);
    m_list = new QueryListModel(this);
    // Each entry pairs a query column with its heading; 제품코드 appears under the heading 상품코드.
    m_list->setColumns({{u"조사일"_s, u"조사일"_s, ListColumn::Date},
                        {u"조사시간"_s, u"조사시간"_s},
                        {u"담당코드"_s, u"담당"_s},
                        {u"제품코드"_s, u"상품코드"_s},
                        {u"제품명"_s, u"상품명"_s},
                        {u"규격"_s, u"규격"_s},
                        {u"조사수량"_s, u"조사수량"_s, ListColumn::Number},
                        {u"장부수량"_s, u"장부수량"_s, ListColumn::Number},
                        {u"오차수량"_s, u"오차수량"_s, ListColumn::Number},
                        {u"재고가격"_s, u"재고가격"_s, ListColumn::Money},
                        {u"오차금액"_s, u"오차금액"_s, ListColumn::Money},
                        {u"상태"_s, u"상태"_s}});
    m_view = new QTableView(this);
    m_view->setObjectName(u"grd지난자료"_s);
    m_view->setModel(m_list);
    StockUi::setupTable(m_view, false);
    // Column 4 is 상품명, which takes the spare width.
    StockUi::stretchColumn(m_view, 4);
    lay->addWidget(m_view, 1);
    auto *bottom = new QHBoxLayout;
    m_count = new QLabel(this);
    m_count->setObjectName(u"lbl건수"_s);
    bottom->addWidget(m_count, 1);
    bottom->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(), [this] { UiStyle::closeScreen(this); }));
    lay->addLayout(bottom);
    // The list loads once at open, using the default period and an empty name.
    reload();
    resize(980, 600);
}

void StocktakePastScreen::reload()
{
    QString sql;
    QVariantList b;
    StocktakeSequential::pastQuery(StockUi::dateOf(m_from), StockUi::dateOf(m_to), m_name->text(), &sql, &b);
    m_list->setQuery(sql, b);
    // The footer count comes from totalRows of the query just set.
    m_count->setText(u"전체건수: "_s + QString::number(m_list->totalRows()) + u" 건"_s);
}
