#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"

// Plain values the receipt layouts print from. They hold no database or
// widget state, so a layout is a pure function of them.

// Company data printed in the header of a receipt.
struct ShopInfo
{
    QString name;
    QString owner;
    QString bizNo;
    QString tel;
    QString tel2;
    QString fax;
    QString address;
    QString engName;
    QString engAddress;
};

struct ReceiptLine
{
    QString name;
    double qty = 0;
    Money unitPrice; // 거래단가
    Money amount;    // 거래금액 of the line
};

// A card approval paid towards a slip, as its till receipt shows it.
struct ReceiptCard
{
    QString cardNumber; // as stored; the layout masks it
    QString approvalNo;
    QString issuer;
    QString installment;
    Money amount;
};

// A till receipt of one slip.
struct SaleReceipt
{
    QString workDate; // yyyymmdd
    QString time;     // hh:mm:ss, may be empty
    QString slipNo;
    int kind = 1; // 전표종류
    QString partnerCode;
    QString partnerName;
    bool registeredCustomer = false; // a real partner, not X00000/X00001
    QString staffName;
    QList<ReceiptLine> lines;
    Money total; // 거래금액
    Money cash;
    Money card;
    Money discount;
    Money remittance; // 송금
    Money received;   // 받은돈
    Money change;     // 거스름돈
    Money mileageDiscount;
    bool pointsInUse = true;
    qint64 pointsEarned = 0;
    qint64 pointsTotal = 0;
    Money balanceBefore; // wholesale: the partner's balance before this slip
    Money balanceAfter;
    QList<ReceiptCard> cards; // approvals linked to the slip
    bool reprint = false;
    QString footer; // shop message under the receipt
};

// A card approval or cancellation as printed on a card slip. Holds the
// card number as stored; the layout masks it.
struct CardSlip
{
    int messageType = 0; // 전문구분코드: 0, 1, 11, 12, 27, 28
    bool reprint = false;
    QString date; // yyyymmdd
    QString time;
    QString merchantName;
    QString merchantBizNo;
    QString terminalNo;
    QString merchantOwner;
    QString merchantTel;
    QString merchantAddress;
    QString issuer;
    QString acquirer;
    QString message;
    QString cardNumber;
    QString installment; // "00" lump sum
    Money amount;
    QString approvalNo;
    QString merchantNo;
    QString slipRef;
    QString paymentId;
};

// Identity given for a cash receipt.
enum class IdentityKind { Phone, Resident, Card, Business };

struct CashReceiptSlip
{
    int messageType = 27; // 27 approval, 28 cancellation
    IdentityKind identityKind = IdentityKind::Phone;
    bool business = false; // 법인 (expense proof) rather than 개인
    QString identity;      // as stored; the layout masks it
    QString date;
    QString time;
    QString merchantName;
    QString merchantBizNo;
    QString terminalNo;
    QString merchantOwner;
    QString merchantTel;
    QString merchantAddress;
    QString slipSerial;
    Money amount;
    QString approvalNo;
    QString message;
};

// Page options of a receipt.
struct ReceiptOptions
{
    bool narrow = false; // 32 columns, else 41
    bool english = false;
    bool statementTitle = false; // 영수증종류 set: the transaction-statement title
    int width() const { return narrow ? 32 : 41; }
};
