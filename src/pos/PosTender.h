#pragma once
#include <QString>
#include "core/Money.h"
#include "pos/PosSettings.h"

class PosCart;

// The tender of one slip: amount due split into cash, card and discount,
// with received money, change and the unpaid balance, and a points
// redemption. Every change recomputes the totals:
//   paid = cash + card + discount, balance = due - paid, change = received - cash (never below 0).
class PosTender
{
public:
    explicit PosTender(const PosSettings &settings);
    void setSettings(const PosSettings &s) { m_settings = s; }

    // Amount due: the cart total, or the amount typed in on a payment kind.
    Money due() const { return m_due; }
    void setDue(const Money &due) { m_due = due; }
    Money cash() const { return m_cash; }
    Money card() const { return m_card; }
    Money discount() const { return m_discount; }
    Money received() const { return m_received; }
    void setCash(const Money &v) { m_cash = v; }
    void setCard(const Money &v) { m_card = v; }
    void setDiscount(const Money &v) { m_discount = v; }
    void setReceived(const Money &v) { m_received = v; }

    Money paid() const { return m_cash + m_card + m_discount; }
    Money balance() const { return m_due - paid(); }
    // Cash handed over: the amount typed in, else the cash part itself (an
    // exact-cash sale), never less than the cash part.
    Money tendered() const { return m_received > m_cash ? m_received : m_cash; }
    // What goes back to the customer; never negative.
    Money change() const { return m_received > m_cash ? m_received - m_cash : Money(); }

    // F12, all cash: cash := due less the discount given, card := 0.
    void allCash();
    // cmd할인: the discount; cash := due - discount, or card := due -
    // discount when cash is 0.
    void applyDiscount(const Money &discount);
    // cmd절사: all cash, then the discount := the last 절사할인액 + 1 digits
    // of the amount due, taken off cash (card when cash is 0).
    void roundOff();
    static Money roundOffAmount(const Money &due, int digits);

    // Redemption (frm점수환전). Points for money: clamped to the customer's
    // available points and to what is left to pay (notice "점수초과"); the
    // value (points x sc1점환산금액) becomes part of the discount. 0 points
    // are refused. available: the customer's current points.
    bool redeemPoints(qint64 points, qint64 available, const QString &remark);
    // Points for an event gift: a use of the points with remark + "- 이벤트",
    // no money value. 0 points are refused.
    bool redeemEvent(qint64 points, const QString &remark);
    // Drops a redemption (its value leaves the discount).
    void clearRedemption();
    qint64 redeemedPoints() const { return m_points; }
    Money redeemedValue() const { return m_pointsValue; }
    QString redemptionRemark() const { return m_pointsRemark; }
    bool redemptionIsEvent() const { return m_pointsEvent; }
    // The redemption dialog's checks: false (with the message) when one
    // point is worth nothing by the settings.
    static bool pointSettingsUsable(const PosSettings &s);
    // Points an amount would earn, as the dialog shows them.
    static double earnedPreview(const PosSettings &s, const Money &amount);
    // Points this slip earns on its cash and card (the earning rule).
    qint64 earnedPoints() const;
    // The customer is a gift target.
    static bool isGiftTarget(const PosSettings &s, qint64 customerPoints);

    // frmTouch잔돈: the received amount typed there; 15 characters or more
    // are refused with "자릿수는 13자리를 넘을 수 없습니다".
    static bool receivedTextAccepted(const QString &text);

    void reset();

private:
    PosSettings m_settings;
    Money m_due;
    Money m_cash;
    Money m_card;
    Money m_discount;
    Money m_received;
    qint64 m_points = 0;
    Money m_pointsValue;
    QString m_pointsRemark;
    bool m_pointsEvent = false;
};

// The checks of the save step, in their order, with their messages.
namespace PosSaveCheck {
enum class Result {
    Ok,
    Practice, // practice mode: the screen resets, nothing is saved
    Closed,   // the work date is closed (the closing check told the user)
    Refused,  // a validation failed (its message was shown)
};
// checkClosing: ask the closing lock of the database for the work date.
// held: the slip is being held, not saved (nothing is paid yet).
Result run(const PosCart &cart, const PosTender &tender, bool checkClosing = true, bool held = false);
// What a walk-in customer would leave unpaid: the walk-in partner carries
// no balance, so such a sale saves only when fully paid. Zero when the slip
// has a real partner, is not a goods slip of a customer, or is paid.
Money walkInUnpaid(const PosCart &cart, const PosTender &tender);
// 현금영수증자동: saving this slip opens the cash-receipt screen first: a
// sale paid (partly) in cash of at least the cash-receipt minimum, with card
// approval in use and no cash receipt approved for it yet.
bool offerCashReceipt(const PosCart &cart, const PosTender &tender, bool cashReceiptDone, bool held);
// The smallest cash amount a cash receipt is issued for.
Money cashReceiptMinimum();
}
