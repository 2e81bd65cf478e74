#pragma once
#include "cards/cls신용결제시스템.h"
#include "core/Money.h"
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

// What the card reader typed into a field. A reader sends track data
// ("4111111111111111=2912..." with optional ";" and "?" around it); digits
// typed by hand are not reader data.
struct CardSwipe
{
    QString number;
    QString expiry; // YYMM
    QString raw;
    bool fromReader = false;
    static CardSwipe parse(const QString &text);
    void wipe();
};

// Logic of the card approval screen frm신용카드승인; the touch counter drives
// it too. Messages go through the message sink.
class CardApprovalLogic
{
public:
    enum class Operation { Approve, Cancel };

    CardApprovalLogic();
    ~CardApprovalLogic();
    // "실제사용모드" or "연습모드"; installment choices ("00" lump sum, "02".."12").
    static QString modeLabel();
    static QStringList monthChoices();
    QString operationLabel() const;

    Operation operation = Operation::Approve;
    Money amount;
    QString months = QStringLiteral("00");
    QString approvalNo;   // cancellation: the approval being cancelled
    QString approvalDate; // its date, "yyyy-mm-dd" or "yyyymmdd"
    QString slipRef;

    // Takes what the reader typed; the field keeps nothing of it.
    void setReaderData(const QString &text);
    void clearCard();
    bool hasCard() const { return !m_swipe.number.isEmpty(); }
    QString cardShown() const; // masked

    // Checks the entries (first fault reported); true when they may be sent.
    bool validate();
    // Validates, asks, sends. True when approved (or cancelled).
    bool submit();
    // Reprint of the slip of the last approval, or of the approval entered.
    bool reprint();

    QString approvalNumber() const { return m_approvalNumber; }
    QString paymentCode() const { return m_paymentCode; }
    QString resultText() const; // "승인번호 : " + number
    const CardOutcome &outcome() const { return m_system.last(); }
    cls신용결제시스템 &system() { return m_system; }

private:
    CardSwipe m_swipe;
    QString m_matchedCode;
    QString m_approvalNumber;
    QString m_paymentCode;
    cls신용결제시스템 m_system;
};

// Logic of the cash-receipt screen frm신용현금승인.
class CashReceiptLogic
{
public:
    enum Kind { Phone = 0, Resident = 1, Card = 2, Business = 3 };
    static QStringList kindNames(); // "핸드폰번호", "주민번호", "카드번호", "사업자번호"
    static QStringList purposeCodes(); // "01" personal, "02" business

    int kind = Phone;
    int purpose = 0;       // index into purposeCodes
    bool cancel = false;   // cancellation is refused on this screen
    Money amount;
    int previousKind = 7;  // a receipt of a sale; its slip reference is cleared when cancelled
    QString slipRef;

    // Typed identity or reader data (a card must come from the reader).
    void setIdentity(const QString &text);
    QString identityShown() const;
    bool validate();
    bool submit();
    // approval number + "@" + identity number, for the sales screen.
    QString handOff() const { return m_handOff; }
    QString approvalNumber() const { return m_approvalNumber; }
    const CardOutcome &outcome() const { return m_system.last(); }

private:
    QString m_identity;
    CardSwipe m_swipe;
    QString m_handOff;
    QString m_approvalNumber;
    cls신용결제시스템 m_system;
};

// Cheque inquiries of a day, newest first.
class ChequeInquiryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ChequeInquiryModel(QObject *parent = nullptr);
    void load(const QString &date);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        QString time, number, result;
        Money amount;
        bool good = false;
    };
    QList<Row> m_rows;
};

// Logic of the cheque inquiry screen frm신용수표조회.
class ChequeInquiryLogic
{
public:
    QString chequeNumber;
    Money amount;
    bool validate();
    // Sends the inquiry; the answer is kept as an approval record of type 21.
    bool submit();
    QString resultText() const { return m_result; }
    bool good() const { return m_system.last().approved; }

private:
    QString m_result;
    cls신용결제시스템 m_system;
};

// Logic of the merchant download screen frm신용가맹점정보다운.
class MerchantDownloadLogic
{
public:
    struct Shown
    {
        QString terminal, name, bizNo, owner, address;
    };
    QString terminal; // terminal number given by the card network
    QString bizNo;    // the shop's business registration number
    // Checks the entries and downloads; true when the data was stored.
    bool download();
    // The stored data; false (with the message) when there is none.
    bool load(Shown *out, bool quiet = false);
};
