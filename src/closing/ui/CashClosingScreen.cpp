/*
 * Lists saved cash closings for a date range and staff filter, and below the list enters a new
 * closing: a span, a closer (a staff member or the whole shop), a PC for whole-shop closings, and
 * the amounts. updateBalance recomputes the read-only balance through cls현금시제마감::balance whenever
 * the carried amount, takings or paid-in amount change. Takings drop to zero whenever the span,
 * closer or PC changes, and only computeTakings fills them, by F4 or during save. closerChanged
 * seeds the start time and the carried amount from that closer's previous closing. save and
 * removeSelected reload the list and start a new entry; print reports the selected closing, else
 * the span being entered.
 */
#include "closing/ui/CashClosingScreen.h"
#include "closing/ui/CashPcScreen.h"
#include "closing/ui/CashWidgets.h"
#include "core/ui/MoneyEdit.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "reports/Report.h"
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include "reports/ui/ListScreen.h"
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Minute-precision format used for every span sent to cls현금시제마감 and stored in an entry, so seconds
// are dropped.
const QString kFormat = u"yyyy-MM-dd HH:mm"_s;
}

CashClosingScreen::CashClosingScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm현금시제마감"_s);
    setWindowTitle(u"현금시제마감"_s);

    // List of closings.
    const QDate today = Clock::today();
    // The list opens on the seven days before today, up to today.
    m_from = CashUi::dateEdit(u"dtp시작일"_s, today.addDays(-7), this);
    m_to = CashUi::dateEdit(u"dtp종료일"_s, today, this);
    m_filterStaff = new QComboBox(this);
    m_filterStaff->setObjectName(u"cbo조회담당자"_s);
    auto *find = UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, Qt::Key_F3, [this] { reload(); });
    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(u"마감기간"_s, this));
    filter->addWidget(m_from);
    filter->addWidget(new QLabel(u"~"_s, this));
    filter->addWidget(m_to);
    filter->addSpacing(12);
    filter->addWidget(new QLabel(u"담당자"_s, this));
    filter->addWidget(m_filterStaff, 1);
    filter->addWidget(find);

    m_model = new QueryListModel(this);
    m_model->setColumns({{u"시제코드"_s, u"시제코드"_s, ListColumn::Text},
                         {u"담당자"_s, u"담당자"_s, ListColumn::Text},
                         {u"시작일"_s, u"시작일시"_s, ListColumn::Text},
                         {u"종료일"_s, u"종료일시"_s, ListColumn::Text},
                         {u"전잔"_s, u"전잔"_s, ListColumn::Money},
                         {u"매출합계"_s, u"매출합계"_s, ListColumn::Money},
                         {u"입금"_s, u"입금"_s, ListColumn::Money},
                         {u"잔고"_s, u"잔고"_s, ListColumn::Money}});
    // The columns are sortable and stretch to at least 70 pixels each. The two date-time columns
    // then switch to content width so the times are not cut, and word wrap is off.
    ListLook look = ListLook::plain();
    look.sorting = true;
    m_view = listView(this, u"grd시제마감"_s, m_model, look);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_view->horizontalHeader()->setMinimumSectionSize(70);
    m_view->setWordWrap(false);
    m_view->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_view->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);

    // The closing being entered.
    auto *box = new QGroupBox(u"시제마감 입력"_s, this);
    m_start = CashUi::dateTimeEdit(u"dtp시작일시"_s, box);
    m_end = CashUi::dateTimeEdit(u"dtp종료일시"_s, box);
    m_staff = new QComboBox(box);
    m_staff->setObjectName(u"cbo담당자"_s);
    m_pc = new QComboBox(box);
    m_pc->setObjectName(u"cbo피씨명"_s);
    // Opens CashPcScreen in a modal dialog, whose closeRequested signal accepts the dialog.
    // However the dialog ends, the PC list is rebuilt afterwards, keeping the current choice where
    // it still exists.
    auto *pcs = UiStyle::keyButton(this, u"cmd피씨등록"_s, u"피씨등록"_s, {}, [this] {
        QDialog d(this);
        d.setWindowTitle(u"현금시제피씨"_s);
        auto *l = new QVBoxLayout(&d);
        auto *s = new CashPcScreen(&d);
        l->addWidget(s);
        connect(s, &CashPcScreen::closeRequested, &d, &QDialog::accept);
        d.resize(s->sizeHint());
        d.exec();
        reloadPcs();
    });
    m_carried = new MoneyEdit(u"txt전잔"_s, box);
    CashUi::enterMovesOn(m_carried);
    m_takings = new MoneyEdit(u"txt매출합계"_s, box);
    CashUi::enterMovesOn(m_takings);
    // Takings and balance are read-only and take focus only by click, so Tab skips them. Only
    // computeTakings and updateBalance fill them.
    m_takings->setReadOnly(true);
    m_takings->setFocusPolicy(Qt::ClickFocus);
    m_paidIn = new MoneyEdit(u"txt입금"_s, box);
    CashUi::enterMovesOn(m_paidIn);
    m_balance = new MoneyEdit(u"txt잔고"_s, box);
    CashUi::enterMovesOn(m_balance);
    m_balance->setReadOnly(true);
    m_balance->setFocusPolicy(Qt::ClickFocus);
    // All four amount edits get the balance edit's font made three points larger and bold, with a
    // minimum height of 32.
    QFont big = m_balance->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    for (QLineEdit *e : {m_carried, m_takings, m_paidIn, m_balance}) {
        e->setFont(big);
        e->setMinimumHeight(32);
    }
    auto *compute = UiStyle::keyButton(this, u"cmd매출계산"_s, u"매출계산"_s, Qt::Key_F4, [this] { computeTakings(); });

    auto *grid = new QGridLayout(box);
    grid->addWidget(new QLabel(u"시작일시"_s, box), 0, 0);
    grid->addWidget(m_start, 0, 1);
    grid->addWidget(new QLabel(u"종료일시"_s, box), 0, 2);
    grid->addWidget(m_end, 0, 3);
    grid->addWidget(compute, 0, 4);
    grid->addWidget(new QLabel(u"담당자"_s, box), 1, 0);
    grid->addWidget(m_staff, 1, 1);
    grid->addWidget(new QLabel(u"피씨"_s, box), 1, 2);
    grid->addWidget(m_pc, 1, 3);
    grid->addWidget(pcs, 1, 4);
    grid->addWidget(new QLabel(u"전잔"_s, box), 2, 0);
    grid->addWidget(m_carried, 2, 1);
    grid->addWidget(new QLabel(u"매출합계"_s, box), 2, 2);
    grid->addWidget(m_takings, 2, 3);
    grid->addWidget(new QLabel(u"입금"_s, box), 3, 0);
    grid->addWidget(m_paidIn, 3, 1);
    grid->addWidget(new QLabel(u"잔고"_s, box), 3, 2);
    grid->addWidget(m_balance, 3, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The note gives the same formula that cls현금시제마감::balance is fed with: carried amount, takings
    // and paid-in amount.
    m_note = new QLabel(u"잔고 = 전잔 + 매출합계 - 입금   (매출합계: 매출의 현금·카드 - 반입의 현금·카드)"_s, box);
    grid->addWidget(m_note, 4, 0, 1, 5);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(UiStyle::keyButton(this, u"cmd신규"_s, u"신규"_s, Qt::Key_F2, [this] { newEntry(); }));
    buttons->addWidget(UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, Qt::Key_F5, [this] { save(); }));
    buttons->addWidget(UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, Qt::Key_F8, [this] { removeSelected(); }));
    buttons->addWidget(UiStyle::keyButton(this, u"cmd출력"_s, u"출력"_s, Qt::Key_F9, [this] { print(); }));
    buttons->addStretch(1);
    buttons->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, Qt::Key_Escape, [this] { UiStyle::closeScreen(this); }));

    auto *main = new QVBoxLayout(this);
    main->addLayout(filter);
    main->addWidget(m_view, 1);
    main->addWidget(box);
    main->addLayout(buttons);

    // fillStaff blocks this signal while it refills the closer combo, so closerChanged runs once
    // from newEntry and not once per added item.
    connect(m_staff, &QComboBox::currentIndexChanged, this, [this] { closerChanged(); });
    // A new PC or a change at either end of the span makes the computed takings stale. They drop
    // to zero and the balance follows, until F4 or save computes them again.
    connect(m_pc, &QComboBox::currentIndexChanged, this, [this] {
        m_takings->setText(u"0"_s);
        updateBalance();
    });
    connect(m_start, &QDateTimeEdit::dateTimeChanged, this, [this] {
        m_takings->setText(u"0"_s);
        updateBalance();
    });
    connect(m_end, &QDateTimeEdit::dateTimeChanged, this, [this] {
        m_takings->setText(u"0"_s);
        updateBalance();
    });
    // Typing the carried or paid-in amount recomputes the balance as the text changes.
    connect(m_carried, &QLineEdit::textChanged, this, [this] { updateBalance(); });
    connect(m_paidIn, &QLineEdit::textChanged, this, [this] { updateBalance(); });
    // Activating a row prints that closing, because print prefers the current row.
    connect(m_view, &QTableView::activated, this, [this](const QModelIndex &) { print(); });

    // The chain leaves out takings and balance, which match their click-only focus.
    setTabOrder(m_start, m_end);
    setTabOrder(m_end, m_staff);
    setTabOrder(m_staff, m_pc);
    setTabOrder(m_pc, m_carried);
    setTabOrder(m_carried, m_paidIn);

    // The staff list and the PCs are filled before newEntry, so closerChanged reads a real closer
    // and PC list. The list query runs last.
    fillStaff();
    reloadPcs();
    newEntry();
    reload();
}

QSize CashClosingScreen::sizeHint() const { return {960, 640}; }

// Staff pairs are code first, then name, shown as "name (code)" with the code as item data. The
// filter combo begins with an "all" item with empty data, then the whole-shop item. The closer
// combo begins with the whole-shop item, which is current after the refill.
void CashClosingScreen::fillStaff()
{
    m_filterStaff->clear();
    m_filterStaff->addItem(u"전체"_s, QString());
    m_filterStaff->addItem(cls현금시제마감::wholeShopName(), cls현금시제마감::wholeShopCode());
    m_staff->blockSignals(true);
    m_staff->clear();
    m_staff->addItem(cls현금시제마감::wholeShopName(), cls현금시제마감::wholeShopCode());
    for (const auto &s : cls현금시제마감::staffList()) {
        const QString label = s.second + u" ("_s + s.first + u')';
        m_filterStaff->addItem(label, s.first);
        m_staff->addItem(label, s.first);
    }
    m_staff->blockSignals(false);
}

void CashClosingScreen::reloadPcs()
{
    // The selected PC is found again by its data after the refill. If it is gone, the combo falls
    // back to index 0, the "all" item with empty data. The refill fires currentIndexChanged, which
    // resets the takings to zero.
    const QString current = m_pc->currentData().toString();
    m_pc->clear();
    m_pc->addItem(u"전체"_s, QString());
    for (const QString &n : CashPcs::names())
        m_pc->addItem(n, n);
    const int at = m_pc->findData(current);
    m_pc->setCurrentIndex(at < 0 ? 0 : at);
}

void CashClosingScreen::reload()
{
    // The range covers whole days, from 00:00 on the first day to 23:59 on the last, in kFormat's
    // layout. The "all" filter passes an empty staff code.
    const CashQuery q = cls현금시제마감::listQuery(m_from->date().toString(u"yyyy-MM-dd"_s) + u" 00:00"_s,
                                                  m_to->date().toString(u"yyyy-MM-dd"_s) + u" 23:59"_s, m_filterStaff->currentData().toString());
    m_model->setQuery(q.sql, q.binds);
}

void CashClosingScreen::closerChanged()
{
    // A person's closing sums that person's slips: the PC choice is for whole-shop closings.
    const bool whole = m_staff->currentData().toString() == cls현금시제마감::wholeShopCode();
    // Choosing a person forces the PC back to "all" and disables the combo; whole-shop closings
    // keep the PC choice.
    if (!whole)
        m_pc->setCurrentIndex(0);
    m_pc->setEnabled(whole);
    // Continue where the last closing of the same person ended.
    const QDateTime now = Clock::now();
    // The start defaults to midnight today. If the closer's last end parses (it is read with
    // seconds) and lies at least one second before now, the start becomes one second after it. For
    // example, a last end of 13:20:00 gives a start of 13:20:01. An empty, unparsable or future
    // end keeps midnight.
    QDateTime start(now.date(), QTime(0, 0));
    const QDateTime end = QDateTime::fromString(cls현금시제마감::lastEnd(m_staff->currentData().toString()), u"yyyy-MM-dd HH:mm:ss"_s);
    if (end.isValid() && end.addSecs(1) <= now)
        start = end.addSecs(1);
    m_start->setDateTime(start);
    // The carried amount is the last balance of the same closer, and the takings start at zero
    // until computed.
    m_carried->setValue(cls현금시제마감::lastBalance(m_staff->currentData().toString()));
    m_takings->setText(u"0"_s);
    updateBalance();
}

void CashClosingScreen::newEntry()
{
    // The end is set to now before closerChanged sets the start. The chosen closer is kept, and
    // only the paid-in amount is reset.
    m_end->setDateTime(Clock::now());
    m_paidIn->setText(u"0"_s);
    closerChanged();
    m_start->setFocus();
}

// A staff closing scopes to that closer with an empty PC. A whole-shop closing scopes to an empty
// closer and the chosen PC's data, which is empty for "all".
CashScope CashClosingScreen::scope() const
{
    const QString closer = m_staff->currentData().toString();
    if (closer != cls현금시제마감::wholeShopCode())
        return {closer, QString()};
    return {QString(), m_pc->currentData().toString()};
}

void CashClosingScreen::computeTakings()
{
    // Takings are summed over the span at minute precision within the current scope.
    const Money t = cls현금시제마감::takings(m_start->dateTime().toString(kFormat), m_end->dateTime().toString(kFormat), scope());
    m_takings->setValue(t);
    updateBalance();
}

void CashClosingScreen::updateBalance()
{
    m_balance->setValue(cls현금시제마감::balance(m_carried->value(), m_takings->value(), m_paidIn->value()));
}

cls현금시제마감 CashClosingScreen::entry() const
{
    cls현금시제마감 c;
    c.마감자코드 = m_staff->currentData().toString();
    c.시작일시 = m_start->dateTime().toString(kFormat);
    c.종료일시 = m_end->dateTime().toString(kFormat);
    c.전잔 = m_carried->value();
    c.매출합계 = m_takings->value();
    c.입금 = m_paidIn->value();
    // The balance is recomputed from the three amounts rather than read from the read-only field.
    // 시제코드 is not set here; save reads it back after c.save for the message and the row lookup.
    c.잔고 = cls현금시제마감::balance(c.전잔, c.매출합계, c.입금);
    return c;
}

bool CashClosingScreen::save()
{
    // The takings are always those of the span as saved, never a stale figure.
    computeTakings();
    cls현금시제마감 c = entry();
    if (!c.save())
        return false;
    // After the reload the saved row is selected if it is found. newEntry does not clear that
    // selection, so printing right away reports the saved closing.
    inform(u"시제마감"_s, u"시제마감을 저장했습니다. (시제코드 "_s + c.시제코드 + u")"_s);
    reload();
    const int row = m_model->find(u"시제코드"_s, c.시제코드);
    if (row >= 0)
        m_view->selectRow(row);
    newEntry();
    return true;
}

bool CashClosingScreen::removeSelected()
{
    const QModelIndex at = m_view->currentIndex();
    // Without a current row the screen warns and deletes nothing. Otherwise it deletes by the
    // row's 시제코드, and on failure the list and the entry stay as they are.
    if (!at.isValid()) {
        inform(u"삭제오류"_s, u"삭제할 시제마감을 목록에서 고르십시오."_s, MsgIcon::Warning);
        return false;
    }
    if (!cls현금시제마감::remove(m_model->value(at.row(), u"시제코드"_s).toString()))
        return false;
    reload();
    newEntry();
    return true;
}

void CashClosingScreen::print()
{
    // The chosen closing, else the span being entered.
    QString from = m_start->dateTime().toString(kFormat);
    QString to = m_end->dateTime().toString(kFormat);
    CashScope sc = scope();
    QString who = m_staff->currentText();
    const QModelIndex at = m_view->currentIndex();
    // With a row selected, the span, closer and displayed name all come from that row. A
    // whole-shop row reports with an empty closer and an empty PC in the scope, whatever PC is
    // chosen in the entry box.
    if (at.isValid()) {
        from = m_model->value(at.row(), u"시작일시"_s).toString();
        to = m_model->value(at.row(), u"종료일시"_s).toString();
        const QString closer = m_model->value(at.row(), u"마감자코드"_s).toString();
        sc = {closer == cls현금시제마감::wholeShopCode() ? QString() : closer, QString()};
        who = m_model->value(at.row(), u"담당자"_s).toString();
    }
    ReportRequest rq;
    rq.reportFile = u"현금시제마감보고서"_s;
    rq.windowTitle = u"현금시제마감"_s;
    rq.columns = cls현금시제마감::reportColumns();
    rq.rows = cls현금시제마감::reportRows(from, to, sc);
    rq.formulas = {{u"타이틀"_s, u"현금시제마감보고서"_s},
                   {u"매장명"_s, CashUi::shopName() + u"  ["_s + who + u']'},
                   {u"조회기간"_s, from.left(16) + u" ~ "_s + to.left(16)}};
    rq.progressText = u"출력할 현금시제마감보고서의 미리보기를 생성중입니다."_s;
    Report::run(rq);
}
