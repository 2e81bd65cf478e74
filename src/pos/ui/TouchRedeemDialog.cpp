/*
 * Modal points screen for one customer: the header shows the name read from the customer table and
 * the balance, a list shows the points history, and two boxes let points be spent as money off the
 * sale or used as event points, with a preview of the points a sale amount would earn. Every rule
 * (limit, money value, earning, confirming) belongs to the PosRedemption member; the dialog feeds
 * it the numbers typed and closes as accepted only when confirmMoney or confirmEvent returns true.
 */
#include "pos/ui/TouchRedeemDialog.h"
#include "core/Db.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "pos/ui/TouchDialogWidgets.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// Groups digits in the Korean locale: 12345 shows as "12,345".
QString pointsText(qint64 p) { return QLocale(QLocale::Korean).toString(p); }
}

RedeemDialog::RedeemDialog(const PosSettings &settings, const QString &customer, const Money &saleAmount, QWidget *parent)
    : QDialog(parent), m_logic(settings, customer, saleAmount)
{
    TouchUi::setupDialog(this, u"frm점수환전"_s, u"점수환전"_s, QSize(1000, 700));
    auto *layout = new QVBoxLayout(this);
    // The trimmed customer code is used for this query and in the label; the history query below
    // gets the code as passed.
    const QString name = Db::scalar(u"SELECT 거래처명 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {customer.trimmed()}).toString().trimmed();
    auto *head = new QHBoxLayout;
    auto *who = new QLabel(u"고객: "_s + name + u" ("_s + customer.trimmed() + u')', this);
    who->setObjectName(u"lab고객"_s);
    head->addWidget(who, 1);
    m_balance = new QLabel(u"잔여점수: "_s + pointsText(m_logic.available()) + u" 점"_s, this);
    m_balance->setObjectName(u"lab현재점수"_s);
    QFont big = m_balance->font();
    big.setBold(true);
    m_balance->setFont(big);
    head->addWidget(m_balance);
    layout->addLayout(head);

    m_history = new QueryListModel(this);
    m_history->setColumns({{u"작업일자"_s, u"일자"_s, ListColumn::Date},
                           {u"사용구분명"_s, u"구분"_s, ListColumn::Text},
                           {u"현재점수"_s, u"잔여점수"_s, ListColumn::Integer},
                           {u"사용점수"_s, u"점수"_s, ListColumn::Integer},
                           {u"비고"_s, u"비고"_s, ListColumn::Text}});
    const PosListQuery q = PosRedemption::history(customer);
    m_history->setQuery(q.sql, q.binds);
    QTableView *view = listView(this, u"sp사은점수"_s, m_history, TouchUi::listLook());
    // The history list takes no focus, so keys and the number pad stay with the entry fields.
    view->setFocusPolicy(Qt::NoFocus);
    view->resizeColumnsToContents();
    layout->addWidget(view, 1);

    auto *middle = new QHBoxLayout;
    auto *money = new QGroupBox(u"점수환전 (점수를 금액으로)"_s, this);
    auto *mf = new QFormLayout(money);
    m_points = TouchUi::numberEdit(money, u"txt사용점수"_s);
    m_value = new QLabel(u"0"_s, money);
    m_value->setObjectName(u"lab환산금액"_s);
    m_notice = new QLabel(money);
    m_notice->setObjectName(u"lab점수초과"_s);
    // Red and bold, and empty unless pointsEdited had to cap the number typed.
    m_notice->setStyleSheet(u"color: #c00000; font-weight: bold;"_s);
    m_remark = new QLineEdit(money);
    m_remark->setObjectName(u"txt비고"_s);
    m_remark->setMinimumHeight(40);
    QPushButton *toMoney = UiStyle::keyButton(this, u"cmd환전"_s, u"점수환전"_s, QKeySequence(Qt::Key_F8), {}, UiStyle::KeyLook::Touch);
    mf->addRow(u"사용점수"_s, m_points);
    mf->addRow(u"환산금액"_s, m_value);
    mf->addRow(QString(), m_notice);
    mf->addRow(u"비고"_s, m_remark);
    mf->addRow(QString(), toMoney);
    middle->addWidget(money, 3);

    auto *event = new QGroupBox(u"사은행사 (이벤트 점수)"_s, this);
    auto *ef = new QFormLayout(event);
    m_eventPoints = TouchUi::numberEdit(event, u"txt이벤트점수"_s);
    // The event points field starts with the value m_logic gives; the cashier may change it before
    // confirming.
    m_eventPoints->setText(QString::number(m_logic.eventPoints()));
    m_eventRemark = new QLineEdit(event);
    m_eventRemark->setObjectName(u"txt이벤트비고"_s);
    m_eventRemark->setMinimumHeight(40);
    QPushButton *toGift = UiStyle::keyButton(this, u"cmd이벤트"_s, u"이벤트 사용"_s, QKeySequence(Qt::Key_F9), {}, UiStyle::KeyLook::Touch);
    m_amount = TouchUi::numberEdit(event, u"txt금액"_s);
    // Filled with the sale amount, blank when it is zero. This happens before the textChanged
    // connection is made, so the constructor calls amountEdited itself for the first preview.
    m_amount->setText(saleAmount.isZero() ? QString() : saleAmount.format());
    m_earned = new QLabel(event);
    m_earned->setObjectName(u"lab적립예상"_s);
    ef->addRow(u"이벤트점수"_s, m_eventPoints);
    ef->addRow(u"비고"_s, m_eventRemark);
    ef->addRow(QString(), toGift);
    ef->addRow(u"판매금액"_s, m_amount);
    ef->addRow(u"적립예상"_s, m_earned);
    middle->addWidget(event, 3);
    middle->addWidget(new TouchNumberPad(this), 2, Qt::AlignTop);
    layout->addLayout(middle);

    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    QPushButton *cancel = UiStyle::keyButton(this, u"cmd취소"_s, u"취소"_s, {}, {}, UiStyle::KeyLook::Touch);
    bar->addWidget(cancel);
    layout->addLayout(bar);

    // textEdited fires only for the cashier's own edits, so the setText inside pointsEdited does
    // not call it again.
    connect(m_points, &QLineEdit::textEdited, this, &RedeemDialog::pointsEdited);
    // Enter in the points field applies the limit, then moves on to the remark, whose Enter
    // confirms the money use; the event box works the same way, points then remark.
    connect(m_points, &QLineEdit::returnPressed, this, [this] {
        pointsEdited();
        m_remark->setFocus();
    });
    connect(m_remark, &QLineEdit::returnPressed, this, &RedeemDialog::confirmMoney);
    connect(m_eventPoints, &QLineEdit::returnPressed, m_eventRemark, qOverload<>(&QWidget::setFocus));
    connect(m_eventRemark, &QLineEdit::returnPressed, this, &RedeemDialog::confirmEvent);
    // textChanged, unlike textEdited, also fires for text set by code, so any change to the sale
    // amount refreshes the earned preview.
    connect(m_amount, &QLineEdit::textChanged, this, &RedeemDialog::amountEdited);
    connect(toMoney, &QPushButton::clicked, this, &RedeemDialog::confirmMoney);
    connect(toGift, &QPushButton::clicked, this, &RedeemDialog::confirmEvent);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    amountEdited();
    m_points->setFocus();
}

// clamp returns the number allowed and raises exceeded when the number typed was larger. Only then
// is the field rewritten and the notice shown: if 5000 is typed and clamp allows 3000, the field
// shows 3000 with the 점수초과 notice. The money value shown is always that of the allowed number.
void RedeemDialog::pointsEdited()
{
    bool exceeded = false;
    const qint64 typed = TouchUi::numberOf(m_points);
    const qint64 p = m_logic.clamp(typed, &exceeded);
    if (exceeded) {
        // The balance (or what the sale is worth) replaces a larger number.
        m_points->setText(QString::number(p));
        m_notice->setText(u"점수초과"_s);
    } else {
        m_notice->clear();
    }
    m_value->setText(m_logic.valueOf(p).format());
}

void RedeemDialog::amountEdited()
{
    // One decimal unless the preview is whole: 12.5 shows "12.5 점" and 12 shows "12 점".
    const double e = m_logic.earnedPreview(TouchUi::moneyOf(m_amount));
    m_earned->setText(QLocale(QLocale::Korean).toString(e, 'f', e == double(qint64(e)) ? 0 : 1) + u" 점"_s);
}

// pointsEdited runs first so the number confirmed has passed the limit even when the field changed
// without a textEdited signal; the dialog closes only if m_logic accepts.
void RedeemDialog::confirmMoney()
{
    pointsEdited();
    if (m_logic.confirmMoney(TouchUi::numberOf(m_points), m_remark->text()))
        accept();
}

// No limit is applied here; m_logic.confirmEvent alone decides whether the event points are taken.
void RedeemDialog::confirmEvent()
{
    if (m_logic.confirmEvent(TouchUi::numberOf(m_eventPoints), m_eventRemark->text()))
        accept();
}
