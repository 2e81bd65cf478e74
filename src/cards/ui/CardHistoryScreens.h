#pragma once
#include "cards/CardHistory.h"
#include "reports/ui/ListScreen.h"
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QueryListModel;
class MoneyEdit;

// frm신용승인내역관리: approval history with deposit marks and cancellation.
class CardHistoryForm : public ListScreen
{
    Q_OBJECT
public:
    explicit CardHistoryForm(QWidget *parent = nullptr);
    void reload() override;

private:
    QString currentCode() const;
    void toggleDeposit();
    void cancelSelected();
    void showTotals();

    CardHistoryLogic m_logic;
    QComboBox *m_acquirer = nullptr;
    QLabel *m_deposits = nullptr;
};

// frm신용결제관리: approvals not yet cancelled (card, debit, cash receipt),
// cancelled one at a time.
class PaymentManageForm : public ListScreen
{
    Q_OBJECT
public:
    explicit PaymentManageForm(QWidget *parent = nullptr);
    void reload() override;

private:
    void cancelSelected();

    QComboBox *m_kind = nullptr;
    QLineEdit *m_pin = nullptr;
};

// frm신용가맹점: the card-company accounts.
class MerchantAccountForm : public QWidget
{
    Q_OBJECT
public:
    explicit MerchantAccountForm(QWidget *parent = nullptr);
    void search();
    QueryListModel *model() const { return m_model; }

private:
    void showSelected();
    void clearFields();
    void save();
    void remove();

    QString m_code;
    QLineEdit *m_search = nullptr;
    QTableView *m_view = nullptr;
    QueryListModel *m_model = nullptr;
    QLineEdit *m_company = nullptr;
    QLineEdit *m_merchantNo = nullptr;
    QLineEdit *m_rate = nullptr;
    QLineEdit *m_account = nullptr;
    MoneyEdit *m_deposited = nullptr;
    QLabel *m_approved = nullptr;
};

namespace CardHistoryScreens {
void install();
}
