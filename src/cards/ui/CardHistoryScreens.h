#pragma once
#include "cards/CardHistory.h"
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QueryListModel;
class MoneyEdit;

// frm신용승인내역관리: approval history with deposit marks and cancellation.
class CardHistoryForm : public QWidget
{
    Q_OBJECT
public:
    explicit CardHistoryForm(QWidget *parent = nullptr);
    void setRange(const QDate &from, const QDate &to);
    void search();
    QueryListModel *model() const { return m_model; }

private:
    QString currentCode() const;
    void toggleDeposit();
    void cancelSelected();
    void showTotals();

    CardHistoryLogic m_logic;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QComboBox *m_acquirer = nullptr;
    QTableView *m_view = nullptr;
    QueryListModel *m_model = nullptr;
    QLabel *m_totals = nullptr;
    QLabel *m_deposits = nullptr;
};

// frm신용결제관리: approvals not yet cancelled (card, debit, cash receipt),
// cancelled one at a time.
class PaymentManageForm : public QWidget
{
    Q_OBJECT
public:
    explicit PaymentManageForm(QWidget *parent = nullptr);
    void search();
    QueryListModel *model() const { return m_model; }

private:
    void cancelSelected();

    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QComboBox *m_kind = nullptr;
    QLineEdit *m_pin = nullptr;
    QTableView *m_view = nullptr;
    QueryListModel *m_model = nullptr;
    QLabel *m_count = nullptr;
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
