#pragma once
#include <QString>
#include <functional>
#include "core/Money.h"

class PosCart;
class PosTender;

// The devices the save step drives. The default one uses the shop's
// receipt printer, cash drawer and customer display from the settings;
// tests give their own.
class PosDevices
{
public:
    virtual ~PosDevices() = default;
    virtual void openDrawer();
    // The receipt of a saved slip; false when it did not print.
    virtual bool printReceipt(const QString &date, const QString &number);
    virtual void showAmount(const Money &due);
    // cls출력 flags for the next receipt (English layout).
    int receiptFlags = 0;
};

// Datasave: the save of the counter's slip in its fixed steps (practice
// mode, closing lock, checks, cash drawer, progress text, the loaded slip
// replaced, held slip or slip through the posting service with its points,
// the cash-receipt link, the receipt, the customer display, reset).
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
    // save attaches them to the slip.
    QStringList cardApprovals;
    // Shows the progress text while saving (the screen's status line).
    std::function<void(const QString &)> progress;
    // Called after the save and before the reset (the screen clears its fields).
    std::function<void()> onReset;
    // The current step's name, for error reports.
    QString stepName() const { return m_step; }
    // Print receipts (setting 출력물); read by the constructor.
    bool printOn = false;

    // The text written into 신용결제마스터.전표정보 for a slip.
    static QString slipReference(const QString &date, const QString &number);
    // The reference approvals carry while their sale is not yet saved.
    static QString pendingReference();

private:
    void reset();
    bool removeHeld(const QString &date, const QString &number);
    void linkApprovals(const QString &date, const QString &number);

    PosCart &m_cart;
    PosTender &m_tender;
    PosDevices &m_devices;
    QString m_step;
};
