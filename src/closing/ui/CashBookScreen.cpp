/*
 * Lists drawer entries for the chosen period and search text, with paid-in, paid-out and balance
 * totals in the footer, and edits one entry in a box placed under the totals. Moving the list's
 * current row copies that row into the box through loadRow. newEntry blanks the box and marks it
 * unsaved by an empty number kept in a label property. save and remove go through CashBook, and
 * only on success do they requery the list and start a fresh entry. print loads every row and
 * hands date, reason and amounts to a report.
 */
#include "closing/ui/CashBookScreen.h"
#include "closing/cls현금시제마감.h"
#include "closing/ui/CashWidgets.h"
#include "core/ui/MoneyEdit.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/QueryListModel.h"
#include "reports/Report.h"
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

namespace {
// Writes the date as year, month and day digits with no separators (yyyyMMdd), which is the form
// save hands to CashBook as the work date.
QString dateText(const QDateEdit *d) { return d->date().toString(u"yyyyMMdd"_s); }
}

namespace {
// Printing is switched off in the setup, and the screen adds its own F9 key instead. The last
// column is not stretched so that the reason column can take the spare width.
ListScreenSetup cashBookSetup()
{
    ListScreenSetup s;
    s.formName = u"frm현금출납기록"_s;
    s.title = u"현금출납기록"_s;
    s.periodCaption = u"기간"_s;
    s.fromName = u"dtp시작일"_s;
    s.toName = u"dtp종료일"_s;
    s.filterBox = false;
    s.searchKey = QKeySequence(Qt::Key_F3);
    s.print = false;
    s.closeKey = QKeySequence(Qt::Key_Escape);
    s.listName = u"grd현금출납"_s;
    s.look = ListLook::plain();
    s.look.stretchLast = false;
    s.size = {900, 620};
    return s;
}
}

CashBookScreen::CashBookScreen(QWidget *parent) : ListScreen(cashBookSetup(), parent)
{
    const QDate today = Clock::today();
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"txt검색"_s);
    m_search->setPlaceholderText(u"출납사유"_s);
    m_search->setMinimumWidth(240);
    // Enter in the search box reruns the query with the new text, and the footer totals are
    // refreshed with it.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { reload(); });
    addFilter(u"출납사유"_s, m_search);

    // The first string of each column is the name that value() looks up, as loadRow and print do;
    // the second is the heading.
    m_model->setColumns({{u"현금출납번호"_s, u"출납번호"_s, ListColumn::Text},
                         {u"작업일자"_s, u"일자"_s, ListColumn::Date},
                         {u"출납사유"_s, u"출납사유"_s, ListColumn::Text},
                         {u"입금액"_s, u"입금액"_s, ListColumn::Money},
                         {u"출금액"_s, u"출금액"_s, ListColumn::Money},
                         {u"잔액"_s, u"잔액"_s, ListColumn::Money}});
    // The reason takes the room left; the other columns keep a readable width.
    QHeaderView *h = view()->horizontalHeader();
    // Column 1, the date, gets 100 pixels and every other column gets 120. Section 2 is then
    // switched to stretch, which replaces its fixed width.
    for (int c = 0; c < m_model->columnCount(); ++c)
        h->resizeSection(c, c == 1 ? 100 : 120);
    h->setSectionResizeMode(2, QHeaderView::Stretch);
    totals()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = totals()->font();
    bold.setBold(true);
    totals()->setFont(bold);

    auto *box = new QGroupBox(u"출납 입력"_s, this);
    m_number = new QLabel(box);
    m_number->setObjectName(u"lbl출납번호"_s);
    m_date = CashUi::dateEdit(u"dtp작업일자"_s, today, box);
    m_reason = new QLineEdit(box);
    m_reason->setObjectName(u"txt출납사유"_s);
    m_reason->setMaxLength(100);
    CashUi::enterMovesOn(m_reason);
    m_in = new MoneyEdit(u"txt입금액"_s, box);
    CashUi::enterMovesOn(m_in);
    m_out = new MoneyEdit(u"txt출금액"_s, box);
    CashUi::enterMovesOn(m_out);
    auto *grid = new QGridLayout(box);
    grid->addWidget(new QLabel(u"출납번호"_s, box), 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(new QLabel(u"일자"_s, box), 0, 2);
    grid->addWidget(m_date, 0, 3);
    grid->addWidget(new QLabel(u"출납사유"_s, box), 1, 0);
    grid->addWidget(m_reason, 1, 1, 1, 3);
    grid->addWidget(new QLabel(u"입금액"_s, box), 2, 0);
    grid->addWidget(m_in, 2, 1);
    grid->addWidget(new QLabel(u"출금액"_s, box), 2, 2);
    grid->addWidget(m_out, 2, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // The entry box goes into the frame's layout right after the totals label.
    frame()->insertWidget(frame()->indexOf(totals()) + 1, box);
    addKey(u"cmd신규"_s, u"신규"_s, Qt::Key_F2, [this] { newEntry(); });
    addKey(u"cmd저장"_s, u"저장"_s, Qt::Key_F5, [this] { save(); });
    addKey(u"cmd삭제"_s, u"삭제"_s, Qt::Key_F8, [this] { remove(); });
    addKey(u"cmd출력"_s, u"출력"_s, Qt::Key_F9, [this] { print(); });

    setTabOrder(m_date, m_reason);
    setTabOrder(m_reason, m_in);
    setTabOrder(m_in, m_out);
    // Enter on the last amount saves, so an entry goes in without the mouse.
    connect(m_out, &QLineEdit::returnPressed, this, [this] { save(); });
    // An invalid index, such as the one newEntry sets, loads nothing, so clearing the selection
    // keeps the blank entry in the box.
    connect(view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &at) {
        if (at.isValid())
            loadRow(at.row());
    });
    // The current-row handler has already loaded the row, so activating it only moves focus to the
    // reason field for editing.
    connect(view(), &QTableView::activated, this, [this](const QModelIndex &) { m_reason->setFocus(); });
    // The list is filled first; newEntry then clears any current row and leaves focus on the
    // reason field.
    reload();
    newEntry();
}

void CashBookScreen::reload()
{
    // The list query and totalText are built from the same period and search text.
    const CashQuery q = CashBook::listQuery(from(), to(), m_search->text());
    m_model->setQuery(q.sql, q.binds);
    setFooter(totalText());
}

QString CashBookScreen::totalText() const
{
    const CashBook::Totals t = CashBook::totals(from(), to(), m_search->text());
    // CashBook's label is followed by the paid-in, paid-out and balance totals, each formatted by
    // Money::format and separated by three spaces.
    return CashBook::totalLabel() + u"   입금액 "_s + t.in.format() + u"   출금액 "_s + t.out.format() + u"   잔액 "_s + t.balance().format();
}

// The label shows "신규" for an entry not saved yet; the number itself rides along.
QString CashBookScreen::currentNumber() const { return m_number->property("number").toString(); }

void CashBookScreen::newEntry()
{
    // With the current index cleared, picking any row afterwards counts as a row change and
    // reloads the box, even the row that was shown just before.
    view()->setCurrentIndex({});
    // An empty number marks the entry as new; save and remove both read it through currentNumber.
    m_number->setProperty("number", QString());
    m_number->setText(u"신규"_s);
    m_date->setDate(Clock::today());
    m_reason->clear();
    m_in->setText(u"0"_s);
    m_out->setText(u"0"_s);
    m_reason->setFocus();
}

void CashBookScreen::loadRow(int row)
{
    const QString number = m_model->value(row, u"현금출납번호"_s).toString();
    // The number is stored both as the label text and as the property, and only the property is
    // read back.
    m_number->setProperty("number", number);
    m_number->setText(number);
    // The work date is held as text in the row and converted with WorkDate::toDate.
    m_date->setDate(WorkDate::toDate(m_model->value(row, u"작업일자"_s).toString()));
    m_reason->setText(m_model->value(row, u"출납사유"_s).toString());
    m_in->setValue(Money::fromDb(m_model->value(row, u"입금액"_s)));
    m_out->setValue(Money::fromDb(m_model->value(row, u"출금액"_s)));
}

bool CashBookScreen::save()
{
    // The entry carries the current number (empty for a new entry), the date as yyyyMMdd, the
    // reason with outer spaces trimmed, and both amounts. On failure nothing is reloaded and the
    // box keeps what was typed.
    CashBookEntry e{currentNumber(), dateText(m_date), m_reason->text().trimmed(), m_in->value(), m_out->value()};
    if (!CashBook::save(e))
        return false;
    // After a save the list is requeried and the box is blanked, so no row stays selected.
    reload();
    newEntry();
    return true;
}

bool CashBookScreen::remove()
{
    // Deletes by the number of the entry in the box. On failure the list and the box stay as they
    // are.
    if (!CashBook::remove(currentNumber()))
        return false;
    reload();
    newEntry();
    return true;
}

void CashBookScreen::print()
{
    // Everything is fetched first so that the loop over totalRows covers the whole result, not
    // only the rows loaded for display.
    m_model->fetchAll();
    ReportRequest rq;
    rq.reportFile = u"현금입출고관리"_s;
    rq.windowTitle = u"현금출납기록"_s;
    // Each row gives the stored work date, the reason cut to its first 30 characters to fit the
    // text(30) column named 내용, and both amounts as Money values.
    rq.columns = u"작업일자 text(12), 내용 text(30), 입금액 Money, 출금액 Money"_s;
    for (int i = 0; i < m_model->totalRows(); ++i)
        rq.rows << QVariantList{m_model->value(i, u"작업일자"_s).toString(), m_model->value(i, u"출납사유"_s).toString().left(30),
                                QVariant::fromValue(Money::fromDb(m_model->value(i, u"입금액"_s))),
                                QVariant::fromValue(Money::fromDb(m_model->value(i, u"출금액"_s)))};
    // The header carries a fixed title, the shop name, and the period from the two date edits
    // written as yyyy-MM-dd ~ yyyy-MM-dd.
    rq.formulas = {{u"타이틀"_s, u"현금출납기록 목록"_s},
                   {u"매장명"_s, CashUi::shopName()},
                   {u"조회기간"_s, fromEdit()->date().toString(u"yyyy-MM-dd"_s) + u" ~ "_s + toEdit()->date().toString(u"yyyy-MM-dd"_s)}};
    rq.progressText = u"출력할 현금입출고관리목록의 미리보기를 생성중입니다."_s;
    Report::run(rq);
}
