#pragma once
#include <QString>
#include <functional>
#include "core/Money.h"

class PosCart;
class PosCustomerDisplay;
class PosTender;

// The devices the save step and the counter drive. The default one uses
// the shop's receipt printer, cash drawer and customer display from the
// settings; tests give their own.
class PosDevices
{
public:
    virtual ~PosDevices() = default;
    virtual void openDrawer();
    // The receipt of a saved slip; false when it did not print.
    virtual bool printReceipt(const QString &date, const QString &number);
    // Customer display: the line just changed and the running total.
    virtual void showLine(const Money &price, const Money &total);
    // Customer display at payment: the total and the change.
    virtual void showPayment(const Money &total, const Money &change);
    virtual void showWelcome();
    // cls출력 flags for the next receipt (English layout).
    int receiptFlags = 0;

private:
    // A display that cannot be reached is told once, not at every scan,
    // until it works again.
    bool m_displayTold = false;
    template <typename F> void display(F send);
};

// Datasave: the save of the counter's slip in its fixed steps (practice
// mode, closing lock, checks, progress text, the loaded slip replaced,
// held slip or slip through the posting service with its points, the
// cash-receipt link, the cash drawer, the receipt, the customer display,
// reset). The drawer opens only once the slip is saved and only when cash
// moves, so a failed save or a card sale never opens it.
class PosSave
{
public:
    PosSave(PosCart &cart, PosTender &tender, PosDevices &devices);

    enum class Outcome { Saved, Held, Practice, Closed, Refused, Failed };
    struct Result
    {
        Outcome outcome = Outcome::Failed;
        QString 작업일자;
        QString 전표번호;
        bool printed = false; // the receipt went out (saved slips with 출력물 on)
    };

    // hold: write as a held slip (the hold button's flag "1").
    Result Datasave(bool hold = false);

    // Set after a cash-receipt approval: approval number "@" identity number.
    QString cashReceiptHandOff;
    // Payment codes of card approvals made for the slip being entered; the
    // save attaches them to the slip in the slip's own transaction.
    QStringList cardApprovals;
    // Shows the progress text while saving (the screen's status line).
    std::function<void(const QString &)> progress;
    // Called after the save and before the reset (the screen clears its fields).
    std::function<void()> onReset;
    // The current step's name, for error reports.
    QString stepName() const { return m_step; }
    // Print receipts (setting 출력물); read by the constructor.
    bool printOn = false;
    // The counter's customer display; without one the devices show the payment.
    PosCustomerDisplay *display = nullptr;

    // The text written into 신용결제마스터.전표정보 for a slip.
    static QString slipReference(const QString &date, const QString &number);
    // The reference approvals carry while their sale is not yet saved.
    static QString pendingReference();

private:
    void reset();
    bool removeHeld(const QString &date, const QString &number);
    // 결제코드 of the approvals the slip takes: the card approvals and the
    // cash receipt handed over.
    QStringList approvalsToLink() const;

    PosCart &m_cart;
    PosTender &m_tender;
    PosDevices &m_devices;
    QString m_step;
};
