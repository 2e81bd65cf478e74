#pragma once
#include "core/Money.h"
#include "reports/Report.h"
#include <QList>
#include <QString>
#include <QVariantList>

// Approval history: the live records of a date range, their totals, the
// expected deposit per card company, the deposit mark and cancellation.
class CardHistoryLogic
{
public:
    struct Query
    {
        QString sql;
        QVariantList binds;
    };
    struct Deposit
    {
        QString company;
        Money amount;   // good approvals less good cancellations
        double rate = 0; // 수수료율 in percent
        Money expected;
    };
    struct Totals
    {
        int count = 0;
        int approvedCount = 0;
        Money approved;
        int cancelCount = 0;
        Money cancelled;
        Money net() const { return approved - cancelled; }
    };

    // Empty acquirer (or "전체"): every acquirer.
    static Query listQuery(const QString &from, const QString &to, const QString &acquirer = {});
    // Reads the range; totals and deposits follow.
    bool load(const QString &from, const QString &to, const QString &acquirer = {});
    const Totals &totals() const { return m_totals; }
    const QList<Deposit> &deposits() const { return m_deposits; }
    QString footer() const;
    static QStringList acquirers();

    // Marks the card company's deposit received (or not); refused for rows
    // that are not good approvals.
    static bool setDeposit(const QString &code, bool received);
    // Cancels through the approval system after matching the record with
    // Fun일치체크; nothing is sent for a record already cancelled or one the
    // screen may not cancel directly. A debit cancellation needs the PIN.
    static bool cancel(const QString &code, const QString &pin = {});

    static QString requestText(int messageType);
    // The two printed lists: 0 inquiry, 1 submission.
    ReportRequest printRequest(int kind) const;
    ReportResult print(int kind) const { return Report::run(printRequest(kind)); }

private:
    struct Row
    {
        QString code, issuer, acquirer, card, months, approvalNo, memo, error;
        int type = 0, result = 0, control = 0;
        Money amount;
    };
    QList<Row> m_rows;
    Totals m_totals;
    QList<Deposit> m_deposits;
    QString m_from, m_to;
};

// frm신용결제관리: the good approvals (card, debit, cash receipt) that are
// not cancelled yet, each of which may be cancelled.
class PaymentManageLogic
{
public:
    enum Kind { All = 0, Cards = 1, CashReceipts = 2 };
    static QStringList kindNames(); // "전체", "신용카드", "현금영수증"
    static CardHistoryLogic::Query listQuery(const QString &from, const QString &to, int kind = All);
    static bool cancel(const QString &code, const QString &pin = {}) { return CardHistoryLogic::cancel(code, pin); }
};

// The card-company accounts the shop keeps (신용가맹점).
class MerchantAccountLogic
{
public:
    static CardHistoryLogic::Query listQuery(const QString &search = {});
    // Credit approvals less credit cancellations of that card company.
    static Money approvedAmount(const QString &company);
    // 0 add, 1 change; false with a message when the input is incomplete.
    static bool save(int workKind, const QString &code, const QString &company, const QString &merchantNo, double rate,
                     const QString &account, Money deposited, QString *savedCode = nullptr);
    // Asks first.
    static bool remove(const QString &code);
    static ReportResult print(const QString &search = {});
};
