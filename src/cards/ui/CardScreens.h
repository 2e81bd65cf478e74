#pragma once
#include "core/Money.h"
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class CardApprovalLogic;
class CashReceiptLogic;
class ChequeInquiryLogic;
class ChequeInquiryModel;

namespace CardScreens {
// Registers frm신용카드승인, frm신용현금승인, frm신용수표조회, frm신용가맹점정보다운,
// frm신용승인내역관리 and frm신용가맹점.
void install();

// For the touch counter: the screen shown modally for one amount.
struct Result
{
    bool approved = false;
    QString approvalNumber;
    QString paymentCode; // 결제코드 of the approval record
    QString handOff;     // cash receipt: approval number + "@" + identity number
};
Result approveCard(QWidget *parent, Money amount, const QString &slipRef = {});
// identityKind: the identity offered first (CashReceiptLogic::Kind), -1 the screen's own.
Result approveCashReceipt(QWidget *parent, Money amount, const QString &slipRef = {}, int identityKind = -1);
}

// frm신용카드승인: card approval and cancellation.
class CardApprovalForm : public QWidget
{
    Q_OBJECT
public:
    explicit CardApprovalForm(QWidget *parent = nullptr);
    ~CardApprovalForm() override;
    void setAmount(Money amount);
    CardApprovalLogic &logic() { return *m_logic; }

signals:
    void approved(const QString &approvalNumber, const QString &paymentCode);

private:
    void onOperation();
    void onCardEntered();
    void onSubmit();
    void onReprint();
    CardApprovalLogic *m_logic;
    QComboBox *m_operation;
    QLabel *m_mode;
    QLabel *m_operationLabel;
    QLineEdit *m_card;
    QLabel *m_cardShown;
    QComboBox *m_months;
    QLineEdit *m_amount;
    QLineEdit *m_approvalNo;
    QLineEdit *m_approvalDate;
    QLabel *m_result;
    QPushButton *m_submit;
};

// frm신용현금승인: cash-receipt approval.
class CashReceiptForm : public QWidget
{
    Q_OBJECT
public:
    explicit CashReceiptForm(QWidget *parent = nullptr);
    ~CashReceiptForm() override;
    void setAmount(Money amount);
    CashReceiptLogic &logic() { return *m_logic; }

signals:
    void approved(const QString &handOff);

private:
    void onIdentityEntered();
    void onSubmit();
    CashReceiptLogic *m_logic;
    QComboBox *m_operation;
    QComboBox *m_kind;
    QComboBox *m_purpose;
    QLineEdit *m_identity;
    QLabel *m_identityShown;
    QLineEdit *m_amount;
    QLabel *m_result;
};

// frm신용가맹점정보다운: downloads the merchant data from the card network.
class MerchantDownloadForm : public QWidget
{
    Q_OBJECT
public:
    explicit MerchantDownloadForm(QWidget *parent = nullptr);

private:
    void showStored(bool quiet);
    QLineEdit *m_terminal;
    QLineEdit *m_bizNo;
    QLabel *m_info;
};

// frm신용수표조회: cheque inquiry.
class ChequeInquiryForm : public QWidget
{
    Q_OBJECT
public:
    explicit ChequeInquiryForm(QWidget *parent = nullptr);
    ~ChequeInquiryForm() override;

private:
    void onSubmit();
    ChequeInquiryLogic *m_logic;
    ChequeInquiryModel *m_model;
    QLineEdit *m_number;
    QLineEdit *m_amount;
    QLabel *m_result;
    QTableView *m_list;
};
