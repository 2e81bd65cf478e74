#pragma once
#include <QString>
#include "core/Money.h"

// What the payment screen does, without widgets: the balance line, the
// checks, the confirmation and the payment slip (kind 6 collection from a
// customer or sales partner, kind 7 payment to a supplier), saved and
// removed through the posting service.
class PartnerPayment
{
public:
    enum Direction { 수금 = 0, 지급 = 1 };
    int direction = 수금;
    QString partner; // 거래처코드
    Money cash;
    Money card;
    Money discount;
    QString staffCode; // salesperson
    QString staffName;
    QString date; // work date, "yyyymmdd" or "yyyy-mm-dd"
    QString remark;

    // Saved slip after save().
    QString savedDate;
    QString savedNumber;

    Money total() const { return cash + card + discount; }
    // " 결제정보 [미 수 금] = 1,000" and the like, for the partner's balance.
    static QString balanceText(const QString &partner);
    // The slip kind the payment is written as: 7 for a supplier, 6 otherwise.
    static int slipKind(const QString &partner);
    // Checks, asks and saves. False when refused, declined or failed (said through the sink).
    bool save();
    // Removes a listed payment slip after asking.
    static bool remove(const QString &date, const QString &number);
};

// The ledger adjustment slip: kind 9 for customers and sales partners, 8
// for suppliers, the signed amount as the unpaid amount.
class PartnerAdjustment
{
public:
    QString partner;
    Money amount; // signed
    QString date;
    QString remark;
    QString staffCode;
    // When set, save() replaces this slip (an edit).
    QString editDate;
    QString editNumber;

    QString savedDate;
    QString savedNumber;

    static int slipKind(const QString &partner);
    bool save();
    // Refuses slips of a closed day with the message of this screen.
    static bool mayChange(const QString &date);
    static bool remove(const QString &date, const QString &number);
};
