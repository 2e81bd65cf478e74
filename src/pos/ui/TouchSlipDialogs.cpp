/*
 * Two touch dialogs that fill query-backed tables from PosSlipList and hand a choice back to the
 * caller. SalespersonDialog runs PosSlipList::staff() with the search box text and lists code and
 * name. On a pick it stores the trimmed pair and accepts, and the caller then reads code() and
 * name(). SlipListDialog lists slips for one work day (DayPicker) or a date range (PeriodList).
 * Whenever the current slip row changes, it loads that slip's lines into a second table. change()
 * asks PosSlipList::mayChange() before storing the slip's date and number in chosen() and
 * accepting, while reprint() and deleteVoice() act in place and reload the list.
 */
#include "pos/ui/TouchSlipDialogs.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "pos/PosSlipList.h"
#include "pos/ui/TouchDialogWidgets.h"
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// ---- frmTouch담당자 -----------------------------------------------------------

SalespersonDialog::SalespersonDialog(QWidget *parent) : QDialog(parent)
{
    TouchUi::setupDialog(this, u"frmTouch담당자"_s, u"담당자 선택"_s, QSize(560, 600));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"담당자 (코드/이름, % 사용 가능)"_s, this));
    m_text = new QLineEdit(this);
    m_text->setObjectName(u"txt검색"_s);
    m_text->setMinimumHeight(40);
    top->addWidget(m_text, 1);
    QPushButton *find = UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, {}, {}, UiStyle::KeyLook::Touch);
    top->addWidget(find);
    layout->addLayout(top);

    m_model = new QueryListModel(this);
    m_model->setColumns({{u"담당코드"_s, u"담당코드"_s, ListColumn::Text}, {u"담당자명"_s, u"담당자명"_s, ListColumn::Text}});
    m_view = listView(this, u"sp담당자"_s, m_model, TouchUi::listLook());
    // The code shows whole; the name takes the rest.
    TouchUi::stretchColumn(m_view, 1);
    m_view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    layout->addWidget(m_view, 1);
    m_count = new QLabel(this);
    layout->addWidget(m_count);

    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    QPushButton *ok = UiStyle::keyButton(this, u"cmd선택"_s, u"선택"_s, {}, {}, UiStyle::KeyLook::Touch);
    QPushButton *cancel = UiStyle::keyButton(this, u"cmd취소"_s, u"취소"_s, {}, {}, UiStyle::KeyLook::Touch);
    bar->addWidget(ok);
    bar->addWidget(cancel);
    layout->addLayout(bar);

    connect(find, &QPushButton::clicked, this, &SalespersonDialog::search);
    // Enter in the search box runs the same query as the button.
    connect(m_text, &QLineEdit::returnPressed, this, &SalespersonDialog::search);
    // Activating a row picks it directly, the same as the select button.
    connect(m_view, &QTableView::activated, this, &SalespersonDialog::choose);
    connect(ok, &QPushButton::clicked, this, &SalespersonDialog::choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Fills the list once on open with the box's current text, so a pick is possible without
    // typing.
    search();
    m_text->setFocus();
}

void SalespersonDialog::search()
{
    const PosListQuery q = PosSlipList::staff(m_text->text());
    m_model->setQuery(q.sql, q.binds);
    // The count label shows totalRows(). Only when at least one row is loaded does the first row
    // become current and the list take focus, so Enter or the select button picks it at once.
    m_count->setText(u"검색 자료수 : "_s + QString::number(m_model->totalRows()));
    if (m_model->rowCount() > 0) {
        m_view->setCurrentIndex(m_model->index(0, 0));
        m_view->setFocus();
    }
}

void SalespersonDialog::choose()
{
    const QModelIndex i = m_view->currentIndex();
    // With no current row the dialog stays open and only shows a message, so code() and name()
    // keep their previous values.
    if (!i.isValid()) {
        inform(u"메세지"_s, u"담당자를 선택하시기 바랍니다."_s, MsgIcon::Information);
        return;
    }
    // Values come from the current row by column name and are trimmed.
    m_code = m_model->value(i.row(), u"담당코드"_s).toString().trimmed();
    m_name = m_model->value(i.row(), u"담당자명"_s).toString().trimmed();
    accept();
}

// ---- frmTouch전표선택 / frmTouch전표리스트 -------------------------------------------

SlipListDialog::SlipListDialog(Mode mode, const QString &workDate, bool cartHasLines, QWidget *parent)
    : QDialog(parent), m_mode(mode), m_cartHasLines(cartHasLines), m_day(WorkDate::strip(workDate))
{
    // An empty date after WorkDate::strip() falls back to the clock's work date, so m_day is never
    // empty below.
    if (m_day.isEmpty())
        m_day = Clock::workDate();
    if (mode == PeriodList)
        TouchUi::setupDialog(this, u"frmTouch전표리스트"_s, u"전표리스트"_s, QSize(1000, 700));
    else
        TouchUi::setupDialog(this, u"frmTouch전표선택"_s, u"전표선택"_s, QSize(900, 640));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    // The date edits exist only in PeriodList mode and both start on m_day. search() reads them
    // only in that mode, so they stay null in DayPicker mode.
    if (mode == PeriodList) {
        const QDate day = WorkDate::toDate(m_day);
        m_from = new QDateEdit(day, this);
        m_from->setObjectName(u"gtd시작일자"_s);
        m_to = new QDateEdit(day, this);
        m_to->setObjectName(u"gtd종료일자"_s);
        for (QDateEdit *e : {m_from, m_to}) {
            e->setDisplayFormat(u"yyyy-MM-dd"_s);
            e->setCalendarPopup(true);
            e->setMinimumHeight(44);
        }
        top->addWidget(new QLabel(u"기간"_s, this));
        top->addWidget(m_from);
        top->addWidget(new QLabel(u"~"_s, this));
        top->addWidget(m_to);
        // F2 runs the range query.
        QPushButton *find = UiStyle::keyButton(this, u"cmd조회"_s, u"기간조회"_s, QKeySequence(Qt::Key_F2), {}, UiStyle::KeyLook::Touch);
        connect(find, &QPushButton::clicked, this, &SlipListDialog::search);
        top->addWidget(find);
    } else {
        // DayPicker has no date input; it lists only m_day.
        top->addWidget(new QLabel(u"작업일자 "_s + WorkDate::show(m_day), this));
    }
    m_count = new QLabel(this);
    m_count->setObjectName(u"lab건수"_s);
    top->addWidget(m_count, 1, Qt::AlignRight);
    layout->addLayout(top);

    m_slips = new QueryListModel(this);
    QList<ListColumn> cols = {
        {u"작업일자"_s, u"일자"_s, ListColumn::Date},     {u"거래처명"_s, u"거래처"_s, ListColumn::Text},
        {u"종류명"_s, u"구분"_s, ListColumn::Text},        {u"거래금액"_s, u"거래금액"_s, ListColumn::Money},
        {u"현금"_s, u"현금"_s, ListColumn::Money},         {u"카드"_s, u"카드"_s, ListColumn::Money},
        {u"할인"_s, u"할인"_s, ListColumn::Money},         {u"결제"_s, u"결제"_s, ListColumn::Money},
        {u"전표번호"_s, u"전표번호"_s, ListColumn::Text},  {u"거래구분"_s, u"거래"_s, ListColumn::Text},
        {u"담당코드"_s, u"담당"_s, ListColumn::Text},      {u"음성"_s, u"음성"_s, ListColumn::Text},
    };
    // Inserting at index 3 turns the 12 listed columns into 13, with 영수증 as the fourth, between
    // 종류명 and 거래금액.
    cols.insert(3, {u"영수증"_s, u"영수증"_s, ListColumn::Text});
    m_slips->setColumns(cols);
    m_slipView = listView(this, u"sp전표"_s, m_slips, TouchUi::listLook());

    m_lines = new QueryListModel(this);
    m_lines->setColumns({{u"제품명"_s, u"상품명"_s, ListColumn::Text},
                         {u"수량"_s, u"수량"_s, ListColumn::Number},
                         {u"단가"_s, u"단가"_s, ListColumn::Money},
                         {u"거래금액"_s, u"금액"_s, ListColumn::Money}});
    m_lineView = listView(this, u"sp상품"_s, m_lines, TouchUi::listLook());
    // The line table takes no focus, so arrow keys and Enter stay on the slip list.
    m_lineView->setFocusPolicy(Qt::NoFocus);
    m_lineView->horizontalHeader()->setStretchLastSection(false);
    // Only the product name column stretches; showLines() sizes the others to their contents.
    m_lineView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_slipView);
    split->addWidget(m_lineView);
    // The slip list gets three parts of the height and the lines get two.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);

    auto *bar = new QHBoxLayout;
    if (mode == PeriodList) {
        QPushButton *print = UiStyle::keyButton(this, u"cmd영수증"_s, u"영수증 재출력"_s, QKeySequence(Qt::Key_F3), {}, UiStyle::KeyLook::Touch);
        QPushButton *voice = UiStyle::keyButton(this, u"cmd음성삭제"_s, u"음성삭제"_s, QKeySequence(Qt::Key_F4), {}, UiStyle::KeyLook::Touch);
        QPushButton *edit = UiStyle::keyButton(this, u"cmd수정"_s, u"전표수정"_s, QKeySequence(Qt::Key_F5), {}, UiStyle::KeyLook::Touch);
        connect(print, &QPushButton::clicked, this, &SlipListDialog::reprint);
        connect(voice, &QPushButton::clicked, this, &SlipListDialog::deleteVoice);
        connect(edit, &QPushButton::clicked, this, &SlipListDialog::change);
        bar->addWidget(print);
        bar->addWidget(voice);
        bar->addWidget(edit);
    } else {
        QPushButton *pick = UiStyle::keyButton(this, u"cmd선택"_s, u"선택"_s, {}, {}, UiStyle::KeyLook::Touch);
        connect(pick, &QPushButton::clicked, this, &SlipListDialog::change);
        // In DayPicker mode, activating a slip row goes through the same change() path as the
        // select button.
        connect(m_slipView, &QTableView::activated, this, &SlipListDialog::change);
        bar->addWidget(pick);
    }
    bar->addStretch(1);
    QPushButton *close = UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, {}, {}, UiStyle::KeyLook::Touch);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(close);
    layout->addLayout(bar);

    // Every change of the current slip row reloads the line table, including the one that search()
    // causes when it selects the first row.
    connect(m_slipView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &SlipListDialog::showLines);

    // The initial query selects the first slip, so its lines are already shown when the dialog
    // opens.
    search();
    m_slipView->setFocus();
}

void SlipListDialog::search()
{
    // PeriodList queries from the two date edits, converted by WorkDate::fromDate. DayPicker
    // queries only m_day.
    const PosListQuery q = m_mode == PeriodList
                               ? PosSlipList::slips(WorkDate::fromDate(m_from->date()), WorkDate::fromDate(m_to->date()))
                               : PosSlipList::daySlips(m_day);
    m_slips->setQuery(q.sql, q.binds);
    m_count->setText(PosSlipList::countText(m_slips->totalRows()));
    m_slipView->resizeColumnsToContents();
    // The old slip's lines are cleared first, so an empty result leaves no stale lines in view.
    m_lines->clear();
    if (m_slips->rowCount() > 0)
        m_slipView->setCurrentIndex(m_slips->index(0, 0));
}

QString SlipListDialog::currentDate() const
{
    const QModelIndex i = m_slipView->currentIndex();
    // An empty string means no slip is current; the other slots test currentNumber() for the same
    // case.
    return i.isValid() ? m_slips->value(i.row(), u"작업일자"_s).toString().trimmed() : QString();
}

QString SlipListDialog::currentNumber() const
{
    const QModelIndex i = m_slipView->currentIndex();
    return i.isValid() ? m_slips->value(i.row(), u"전표번호"_s).toString().trimmed() : QString();
}

void SlipListDialog::showLines()
{
    // With no current slip the line table is emptied instead of queried.
    if (currentNumber().isEmpty()) {
        m_lines->clear();
        return;
    }
    const PosListQuery q = PosSlipList::lines(currentDate(), currentNumber());
    m_lines->setQuery(q.sql, q.binds);
    // Column 0 is left out because it stretches to fill the remaining width.
    for (int c = 1; c < m_lines->columnCount(); ++c)
        m_lineView->resizeColumnToContents(c);
}

void SlipListDialog::reprint()
{
    if (currentNumber().isEmpty()) {
        inform(u"메세지"_s, u"출력할 전표를 선택하시기 바랍니다."_s, MsgIcon::Information);
        return;
    }
    // The row is saved first so the same row position is made current again after the reload.
    const int row = m_slipView->currentIndex().row();
    // The list reloads only when the reprint reports success; otherwise selection and contents
    // stay as they were.
    if (PosSlipList::reprint(currentDate(), currentNumber())) {
        m_slips->reload();
        m_slipView->setCurrentIndex(m_slips->index(row, 0));
    }
}

void SlipListDialog::deleteVoice()
{
    // Unlike reprint() and change(), this returns without a message when no slip is current.
    if (currentNumber().isEmpty())
        return;
    const int row = m_slipView->currentIndex().row();
    if (PosSlipList::deleteVoice(currentDate(), currentNumber())) {
        m_slips->reload();
        m_slipView->setCurrentIndex(m_slips->index(row, 0));
    }
}

void SlipListDialog::change()
{
    if (currentNumber().isEmpty()) {
        inform(u"메세지"_s, u"수정할 전표를 선택하시기 바랍니다."_s, MsgIcon::Information);
        return;
    }
    // Only a Change::Load answer goes on, and m_cartHasLines lets mayChange() take the open cart
    // into account. Any other answer leaves the dialog open and chosen() unset.
    if (PosSlipList::mayChange(currentDate(), currentNumber(), m_cartHasLines) != PosSlipList::Change::Load)
        return;
    TouchDialogs::SlipRef ref;
    ref.작업일자 = currentDate();
    ref.전표번호 = currentNumber();
    // chosen() is set only here, just before accept(), so a rejected dialog returns an empty
    // optional.
    m_chosen = ref;
    accept();
}
