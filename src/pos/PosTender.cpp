/*
 * Keeps the money split of one counter slip and runs the checks made before it is saved. PosTender
 * holds the due, cash, card, discount and received amounts plus one points redemption, whose value
 * sits inside m_discount. allCash, applyDiscount and roundOff rewrite cash or card so the split
 * still covers the amount due. PosSaveCheck reads a cart with its tender and runs the save checks
 * in a fixed order, stopping at the first failure after showing its message.
 */
#include "pos/PosTender.h"
#include "closing/cls마감.h"
#include "core/MessageSink.h"
#include "partners/cls사은점수이력.h"
#include "pos/PosCart.h"
#include "pos/PosKind.h"

using namespace Qt::StringLiterals;

PosTender::PosTender(const PosSettings &settings) : m_settings(settings) {}

void PosTender::allCash()
{
    // A discount already given stays given: cash covers the rest.
    m_cash = m_due - m_discount;
    m_card = Money();
}

// Whichever side carries the payment takes the rest: due 10,000 paid all by card with a discount
// of 1,000 leaves card at 9,000. In every other case, including when both are zero, cash takes it.
void PosTender::applyDiscount(const Money &discount)
{
    m_discount = discount;
    if (m_cash.isZero() && !m_card.isZero())
        m_card = m_due - m_discount;
    else
        m_cash = m_due - m_discount;
}

// Keeps the last digits + 1 digits of the whole-won amount and keeps its sign: 12,345 with digits
// 2 gives 345, and -12,345 gives -345. A negative digits value keeps one digit.
Money PosTender::roundOffAmount(const Money &due, int digits)
{
    const qint64 won = due.wholeWon();
    const qint64 a = won < 0 ? -won : won;
    const QString text = QString::number(a);
    const int n = digits < 0 ? 1 : digits + 1;
    const qint64 cut = text.right(n).toLongLong();
    return Money::won(won < 0 ? -cut : cut);
}

void PosTender::roundOff()
{
    // The round-off replaces an earlier discount, a redemption stays.
    m_discount = m_pointsValue;
    allCash();
    // The cut comes from what is left after the redemption: due 12,345 with no redemption and
    // 절사할인액 1 gives a cut of 45, a discount of 45 and cash of 12,300.
    const Money cut = roundOffAmount(m_due - m_discount, m_settings.절사할인액);
    m_discount += cut;
    if (!m_cash.isZero())
        m_cash -= cut;
    else
        m_card -= cut;
}

bool PosTender::pointSettingsUsable(const PosSettings &s)
{
    if (s.sc적용포인트 != 0)
        return true;
    inform(u"메세지"_s,
           u"포인트 1점환산금액이 0원으로 설정되어 있습니다. \n포인트를 사용하지 않으실 경우에는 환경설정에서 \n"
                          "사용안함으로 체크 하여 주시기 바랍니다."_s,
           MsgIcon::Information);
    return false;
}

double PosTender::earnedPreview(const PosSettings &s, const Money &amount)
{
    // A zero amount base would divide by zero, so it earns nothing. With a base of 1,000 at 1
    // point, 10,000 earns 10 points.
    if (s.sc포인트적용금액 == 0)
        return 0;
    return amount.toDouble() * s.sc적용포인트 / s.sc포인트적용금액;
}

bool PosTender::isGiftTarget(const PosSettings &s, qint64 customerPoints)
{
    return s.sc체크사은점수 > 0 && customerPoints >= s.sc체크사은점수;
}

bool PosTender::redeemPoints(qint64 points, qint64 available, const QString &remark)
{
    if (points <= 0) {
        inform(u"점수환전"_s, u"처리할 사은점수가 등록되어 있지 않습니다"_s, MsgIcon::Warning);
        return false;
    }
    // The value of the previous redemption leaves the discount first, so redemptions do not stack.
    clearRedemption();
    qint64 p = points;
    if (p > available)
        p = available;
    // Points never pay more than is left to pay.
    const Money open = m_due - m_discount;
    if (m_settings.sc1점환산금액 > Money()) {
        // The cap is the number of whole points that fit into the open amount: 20,000 open at 100
        // a point allows 200, so a request for 300 becomes 200 and the notice is shown.
        const qint64 most = open > Money() ? open.raw() / m_settings.sc1점환산금액.raw() : 0;
        if (p > most)
            p = most;
    }
    if (p != points)
        inform(u"점수환전"_s, u"점수초과"_s, MsgIcon::Information);
    if (p <= 0) {
        inform(u"점수환전"_s, u"처리할 사은점수가 등록되어 있지 않습니다"_s, MsgIcon::Warning);
        return false;
    }
    m_points = p;
    m_pointsValue = m_settings.sc1점환산금액 * double(p);
    m_pointsRemark = remark;
    m_pointsEvent = false;
    applyDiscount(m_discount + m_pointsValue);
    const QString what = isGiftTarget(m_settings, available) ? u"마일리지 이벤트행사 "_s : u"마일리지 사은행사 "_s;
    inform(u"마일리지"_s, what + m_pointsValue.format() + u"원 할인"_s, MsgIcon::Information);
    return true;
}

bool PosTender::redeemEvent(qint64 points, const QString &remark)
{
    if (points <= 0) {
        inform(u"점수환전"_s, u"처리할 이벤트점수가 등록되어 있지 않습니다"_s, MsgIcon::Warning);
        return false;
    }
    clearRedemption();
    // Event points carry no money value, so the discount and the payment split stay as they are.
    m_points = points;
    m_pointsRemark = remark + u"- 이벤트"_s;
    m_pointsEvent = true;
    return true;
}

void PosTender::clearRedemption()
{
    if (!m_pointsValue.isZero())
        applyDiscount(m_discount - m_pointsValue);
    m_points = 0;
    m_pointsValue = Money();
    m_pointsRemark.clear();
    m_pointsEvent = false;
}

qint64 PosTender::earnedPoints() const
{
    if (m_settings.sc포인트사용여부 == 0)
        return 0;
    // Only cash and card earn points; the discount, including the value of a redemption, earns
    // nothing.
    return cls사은점수이력::적립점수계산(m_cash + m_card, m_settings.sc포인트적용금액, m_settings.sc적용포인트, m_settings.포인트_반올림);
}

bool PosTender::receivedTextAccepted(const QString &text)
{
    if (text.size() < 15)
        return true;
    inform(u"메세지"_s, u"자릿수는 13자리를 넘을 수 없습니다"_s, MsgIcon::Warning);
    return false;
}

void PosTender::reset()
{
    m_due = m_cash = m_card = m_discount = m_received = Money();
    m_points = 0;
    m_pointsValue = Money();
    m_pointsRemark.clear();
    m_pointsEvent = false;
}

namespace PosSaveCheck {

Money walkInUnpaid(const PosCart &cart, const PosTender &tender)
{
    const int kind = cart.kind();
    if (cart.hasPartner() || PosKind::isPayment(kind) || PosKind::isSupplierSide(kind))
        return Money();
    const Money unpaid = tender.balance();
    return unpaid > Money() ? unpaid : Money();
}

Money cashReceiptMinimum() { return Money::won(5000); }

bool offerCashReceipt(const PosCart &cart, const PosTender &tender, bool cashReceiptDone, bool held)
{
    const PosSettings &s = cart.settings();
    // Any one of these rules the offer out: a held slip, a receipt already approved, automatic
    // receipts switched off or card approval switched off.
    if (held || cashReceiptDone || s.현금영수증자동 == 0 || s.신용카드 == 0)
        return false;
    const int kind = cart.kind();
    if (kind != PosKind::매출소매 && kind != PosKind::매출도매)
        return false;
    if (cart.lineCount() == 0 || !walkInUnpaid(cart, tender).isZero())
        return false;
    // Compares the cash part, not the money received: cash of 5,000 offers the receipt and 4,999
    // does not.
    return tender.cash() >= cashReceiptMinimum();
}

Result run(const PosCart &cart, const PosTender &tender, bool checkClosing, bool held)
{
    const PosSettings &s = cart.settings();
    // Practice mode is checked first, so a practice save shows only this message and skips every
    // other check.
    if (s.전표연습모드 != 0) {
        inform(u"메세지"_s, u"연습모드로 설정되어 실제 저장되지는 않습니다."_s, MsgIcon::Information);
        return Result::Practice;
    }
    const QString date = cart.workDate();
    if (checkClosing && !date.isEmpty() && !CheckSlipDateOpen(date))
        return Result::Closed;
    const bool payment = PosKind::isPayment(cart.kind());
    if (!payment && cart.lineCount() == 0) {
        inform(u"판매등록"_s, u"입력된 제품이 없습니다."_s, MsgIcon::Warning);
        return Result::Refused;
    }
    if (date.isEmpty()) {
        inform(u"저장"_s, u"작업일자가 누락되었습니다.\n작업일자를 수정후 다시 시도해 주십시요"_s, MsgIcon::Warning);
        return Result::Refused;
    }
    if (payment && !cart.hasPartner()) {
        inform(u"거래처 누락"_s, u"결제 전표 등록시 거래처 선택을 꼭 하셔야 합니다."_s, MsgIcon::Warning);
        return Result::Refused;
    }
    // A single line with a blank product code is refused; with more lines this check does not
    // apply.
    if (cart.lineCount() == 1 && cart.line(0).product.제품코드.trimmed().isEmpty()) {
        inform(u"저장"_s, u"선택된 정상적인 상품이 없습니다.\n상품선택을 다시 한후 저장해 주시기 바랍니다."_s,
               MsgIcon::Warning);
        return Result::Refused;
    }
    for (int i = 0; i < cart.lineCount(); ++i) {
        if (cart.line(i).수량 == 0) {
            inform(u"저장"_s,
                   QString::number(i + 1) + u"번째 상품의 수량이 0으로 되어있습니다.\n수량을 수정후 저장해 주십시요"_s,
                   MsgIcon::Warning);
            return Result::Refused;
        }
    }
    // A held slip may stay unpaid, so the walk-in balance rule is skipped for it.
    if (!held) {
        if (const Money unpaid = walkInUnpaid(cart, tender); unpaid > Money()) {
            inform(u"저장"_s,
                   u"받을 금액이 "_s + unpaid.format() + u"원 남아 있습니다.\n"_s
                       + u"고객을 선택하지 않은 판매는 전액을 받은 뒤 저장할 수 있습니다.\n"_s
                       + u"외상으로 남기려면 고객을 선택해 주십시요"_s,
                   MsgIcon::Warning);
            return Result::Refused;
        }
    }
    return Result::Ok;
}
}
