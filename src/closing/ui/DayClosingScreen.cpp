/*
 * Closes a day, or cancels a closing, through DayClosing. The screen shows what the chosen date
 * would take in and lists up to 500 past closings. Changing the date refreshes that outlook.
 * closeDay and cancelDay both follow the same order: check DayClosing::mayClose, rebuild the
 * outlook, stop on a refusal, ask for confirmation, then run. During the run a RelayScope replaces
 * the global message sink with a ProgressRelay. The relay forwards every call unchanged and also
 * feeds progress to showStep. Afterwards the result text and bar are set and reload() refreshes
 * history and outlook.
 */
#include "closing/ui/DayClosingScreen.h"
#include "closing/DayClosing.h"
#include "closing/ui/CashWidgets.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include "reports/ui/ListScreen.h"
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Passes every message on and mirrors the progress on the screen.
class ProgressRelay : public MessageSink
{
public:
    // The relay owns neither the forwarded sink nor the screen; both must outlive it, which
    // RelayScope's lifetime provides.
    ProgressRelay(MessageSink &next, DayClosingScreen *screen) : m_next(next), m_screen(screen) {}
    void inform(const QString &title, const QString &text, MsgIcon icon) override { m_next.inform(title, text, icon); }
    bool ask(const QString &title, const QString &text) override { return m_next.ask(title, text); }
    bool askDefaultNo(const QString &title, const QString &text) override { return m_next.askDefaultNo(title, text); }
    // The screen is updated before the message goes on, so the label shows the step even if the
    // next sink blocks.
    void progress(const QString &text, int current, int total) override
    {
        m_screen->showStep(text, current, total);
        m_next.progress(text, current, total);
    }
    void progressDone() override { m_next.progressDone(); }
    void allowCancel() override { m_next.allowCancel(); }
    bool cancelRequested() override { return m_next.cancelRequested(); }

private:
    MessageSink &m_next;
    DayClosingScreen *m_screen;
};

// Installs the relay for the length of one run.
class RelayScope
{
public:
    // m_prev is declared before m_relay, so it is set before the relay is built from it. The
    // previous sink comes back in the destructor, including when the run leaves by an exception.
    explicit RelayScope(DayClosingScreen *screen) : m_prev(&sink()), m_relay(*m_prev, screen) { setSink(&m_relay); }
    ~RelayScope() { setSink(m_prev); }

private:
    MessageSink *m_prev;
    ProgressRelay m_relay;
};
}

DayClosingScreen::DayClosingScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm일마감"_s);
    setWindowTitle(u"일마감"_s);

    auto *box = new QGroupBox(u"마감할 날짜"_s, this);
    m_date = CashUi::dateEdit(u"dtp마감일자"_s, Clock::today(), box);
    m_last = new QLabel(box);
    m_last->setObjectName(u"lbl최종마감일자"_s);
    m_outlook = new QLabel(box);
    m_outlook->setObjectName(u"lbl마감내용"_s);
    m_outlook->setWordWrap(true);
    m_outlook->setMinimumHeight(48);
    auto *closeButton = UiStyle::keyButton(this, u"cmd마감"_s, u"마감"_s, Qt::Key_F5, [this] { closeDay(); });
    auto *cancelButton = UiStyle::keyButton(this, u"cmd마감취소"_s, u"마감취소"_s, Qt::Key_F7, [this] { cancelDay(); });
    auto *grid = new QGridLayout(box);
    auto *dateLabel = new QLabel(u"마감일자"_s, box);
    dateLabel->setBuddy(m_date);
    grid->addWidget(dateLabel, 0, 0);
    grid->addWidget(m_date, 0, 1);
    grid->addWidget(m_last, 0, 2);
    grid->addWidget(closeButton, 0, 3);
    grid->addWidget(cancelButton, 0, 4);
    grid->addWidget(m_outlook, 1, 0, 1, 5);
    grid->setColumnStretch(2, 1);

    m_step = new QLabel(u"마감은 그 날짜까지 마감되지 않은 모든 전표를 그 날짜로 마감합니다."_s, this);
    m_step->setObjectName(u"lbl진행"_s);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(u"prg마감"_s);
    // The bar starts sized to DayClosing's step count. showStep resizes it to whatever total each
    // progress report brings.
    m_bar->setRange(0, int(DayClosing::steps().size()));
    m_bar->setValue(0);

    m_history = new QueryListModel(this);
    m_history->setColumns({{u"마감일자"_s, u"마감일자"_s, ListColumn::Date},
                           {u"마감번호"_s, u"마감번호"_s, ListColumn::Text},
                           {u"상태"_s, u"상태"_s, ListColumn::Text},
                           {u"담당자"_s, u"담당자"_s, ListColumn::Text},
                           {u"마감메모"_s, u"마감메모"_s, ListColumn::Text}});
    m_view = listView(this, u"grd마감이력"_s, m_history, ListLook::plain());
    m_view->setColumnWidth(0, 110);
    m_view->setColumnWidth(1, 80);
    m_view->setColumnWidth(2, 70);
    m_view->setColumnWidth(3, 120);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, Qt::Key_Escape, [this] { UiStyle::closeScreen(this); }));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(m_step);
    layout->addWidget(m_bar);
    layout->addWidget(new QLabel(u"마감이력"_s, this));
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);

    connect(m_date, &QDateEdit::dateChanged, this, [this] { refreshOutlook(); });
    reload();
}

void DayClosingScreen::reload()
{
    // Rows with Del_Chk 0 show as 마감 and all others as 취소됨. The LEFT JOIN keeps closings whose 담당자
    // has no 직원관리 row, showing the raw code instead. The list runs newest first and is capped at
    // 500 rows.
    m_history->setQuery(u"SELECT m.마감일자, m.마감번호, CASE WHEN m.Del_Chk = 0 THEN '마감' ELSE '취소됨' END AS 상태, "
                        "COALESCE(s.담당자명, m.담당자) AS 담당자, m.마감메모 FROM 마감이력 m LEFT JOIN 직원관리 s ON s.담당코드 = m.담당자 "
                        "WHERE m.마감일자 <> ? ORDER BY m.마감일자 DESC, m.마감번호 DESC LIMIT 500"_s,
                        {u"12341231"_s});
    refreshOutlook();
}

void DayClosingScreen::refreshOutlook()
{
    const ClosingOutlook o = DayClosing::outlook(WorkDate::fromDate(m_date->date()));
    m_last->setText(o.lastClosed.isEmpty() ? u"마감된 날짜가 없습니다"_s : u"최종마감일자: "_s + WorkDate::show(o.lastClosed));
    // A refusal takes precedence over the counts. With, say, 3 slips from firstOpen to o.date the
    // text reads "마감할 전표: 3건 (first ~ date)", plus a note when orders are open.
    if (!o.refusal.isEmpty())
        m_outlook->setText(o.refusal);
    else if (o.slips == 0)
        m_outlook->setText(u"마감할 전표가 없습니다."_s);
    else
        m_outlook->setText(u"마감할 전표: "_s + QString::number(o.slips) + u"건 ("_s + WorkDate::show(o.firstOpen) + u" ~ "_s
                           + WorkDate::show(o.date) + u")"_s + (o.openOrders ? u"   처리되지 않은 주문서가 있습니다."_s : QString()));
}

void DayClosingScreen::showStep(const QString &text, int current, int total)
{
    m_step->setText(text);
    // Reports with a total of zero or less change only the text and leave the bar's range and
    // value alone.
    if (total > 0) {
        m_bar->setRange(0, total);
        m_bar->setValue(current);
    }
    // DayClosing::close runs synchronously on this thread, so events are processed here to let the
    // label and bar repaint mid-run.
    QApplication::processEvents();
}

bool DayClosingScreen::closeDay()
{
    if (!DayClosing::mayClose())
        return false;
    // The outlook is rebuilt at the press rather than taken from the label, so the check uses
    // current data.
    const ClosingOutlook o = DayClosing::outlook(WorkDate::fromDate(m_date->date()));
    if (!o.refusal.isEmpty()) {
        inform(u"일마감"_s, o.refusal, MsgIcon::Warning);
        m_date->setFocus();
        return false;
    }
    if (!askDefaultNo(u"일마감"_s, DayClosing::confirmText(o))) {
        m_date->setFocus();
        return false;
    }
    bool ok;
    {
        // The inner block ends the relay before the result is shown. Messages after it reach only
        // the previous sink.
        RelayScope relay(this);
        // The date closed is the outlook's o.date, the same one shown in the confirmation, not a
        // fresh read of the date edit.
        ok = DayClosing::close(o.date, app().UserCode);
    }
    m_step->setText(ok ? WorkDate::show(o.date) + u" 마감을 마쳤습니다."_s : WorkDate::show(o.date) + u" 마감을 하지 못했습니다."_s);
    // Success fills the bar and failure empties it, whatever range the last progress report set.
    m_bar->setValue(ok ? m_bar->maximum() : 0);
    // reload() also refreshes the outlook, so the last-closed label and slip count reflect the new
    // state.
    reload();
    m_date->setFocus();
    return ok;
}

bool DayClosingScreen::cancelDay()
{
    if (!DayClosing::mayClose())
        return false;
    // Cancelling mirrors closeDay with cancelOutlook and cancelConfirmText. The bar goes back to
    // zero whether or not the cancel succeeded.
    const CancelOutlook o = DayClosing::cancelOutlook(WorkDate::fromDate(m_date->date()));
    if (!o.refusal.isEmpty()) {
        inform(u"마감취소"_s, o.refusal, MsgIcon::Warning);
        m_date->setFocus();
        return false;
    }
    if (!askDefaultNo(u"마감취소"_s, DayClosing::cancelConfirmText(o))) {
        m_date->setFocus();
        return false;
    }
    bool ok;
    {
        RelayScope relay(this);
        ok = DayClosing::cancel(o.date, app().UserCode);
    }
    m_step->setText(ok ? WorkDate::show(o.date) + u" 마감을 취소했습니다."_s : u"마감을 취소하지 못했습니다."_s);
    m_bar->setValue(0);
    reload();
    m_date->setFocus();
    return ok;
}
