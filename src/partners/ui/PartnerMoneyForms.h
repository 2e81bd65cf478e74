/*
 * Declares five Qt types for partner money work: PaymentForm, AdjustmentForm, BalanceForm,
 * ReceivablesModel and ReceivablesForm. PaymentForm and AdjustmentForm are plain widgets that own
 * their inputs, a QueryListModel and a table. They expose the partner field, model and list, and
 * act through the save, remove, reload and loadSlip slots. BalanceForm and ReceivablesForm build
 * on ListScreen, and each overrides reload() to run its own search(). ReceivablesModel overrides
 * flags, data and setData on a QueryListModel so one column can be edited, and keeps a string map
 * that forgetEdits() empties.
 */
#pragma once
#include <QHash>
#include <QWidget>
#include "core/ui/QueryListModel.h"
#include "slips/PartnerPayment.h"
#include "reports/ui/ListScreen.h"

// Forward declarations are enough here because the classes hold only pointers to these widgets.
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class PartnerField;

// frm거래처결제: collections from customers and payments to suppliers, and
// the list of payment slips of a period.
class PaymentForm : public QWidget
{
    Q_OBJECT
public:
    explicit PaymentForm(QWidget *parent = nullptr);
    PartnerField *partnerField() const { return m_partner; }
    QLabel *balanceLabel() const { return m_balance; }
    QueryListModel *model() const { return m_model; }
    QTableView *list() const { return m_list; }

public slots:
    bool save();
    bool removeSelected();
    void reload();
    // Opens a slip identified by its date and number, both passed as strings.
    void loadSlip(const QString &date, const QString &number);

private:
    void showBalance();
    QComboBox *m_direction;
    PartnerField *m_partner;
    QLabel *m_balance;
    QDateEdit *m_date;
    QLineEdit *m_cash;
    QLineEdit *m_card;
    QLineEdit *m_discount;
    QComboBox *m_staff;
    QLineEdit *m_remark;
    QComboBox *m_filter;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QueryListModel *m_model;
    QTableView *m_list;
    QLabel *m_count;
};

// frm결제조정전표: ledger adjustments (kinds 8 and 9) by a signed amount.
class AdjustmentForm : public QWidget
{
    Q_OBJECT
public:
    explicit AdjustmentForm(QWidget *parent = nullptr);
    PartnerField *partnerField() const { return m_partner; }
    QueryListModel *model() const { return m_model; }
    QTableView *list() const { return m_list; }

public slots:
    void newEntry();
    bool save();
    bool removeCurrent();
    void reload();
    void loadSlip(const QString &date, const QString &number);

private:
    PartnerField *m_partner;
    QLabel *m_balance;
    QDateEdit *m_date;
    QLineEdit *m_amount;
    QLineEdit *m_remark;
    QLabel *m_slip;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QueryListModel *m_model;
    QTableView *m_list;
    // Kept as strings in the same form as the date and number parameters of loadSlip.
    QString m_editDate;
    QString m_editNumber;
};

// frm거래처잔액조회: per partner sums of a period.
class BalanceForm : public ListScreen
{
    Q_OBJECT
public:
    explicit BalanceForm(QWidget *parent = nullptr);
    // The count shown on this screen is the ListScreen totals label itself, not a separate widget.
    QLabel *countLabel() const { return totals(); }
    // Lets generic callers of ListScreen::reload refresh the screen with the same query as the
    // search key.
    void reload() override { search(); }

public slots:
    void search();
    void print() override;

private:
    QComboBox *m_kind;
    QLineEdit *m_name;
};

// The receivables list with the remark editable in place (written at once).
class ReceivablesModel : public QueryListModel
{
    Q_OBJECT
public:
    using QueryListModel::QueryListModel;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    void forgetEdits() { m_edited.clear(); }

private:
    // Tells the overrides which index is the in-place editable cell; the other cells keep the base
    // model's behaviour.
    bool isRemark(const QModelIndex &index) const;
    // Keyed by string and emptied only through forgetEdits().
    QHash<QString, QString> m_edited;
};

// frm미수고객: customers with an open balance.
class ReceivablesForm : public ListScreen
{
    Q_OBJECT
public:
    explicit ReceivablesForm(QWidget *parent = nullptr);
    ReceivablesModel *model() const { return m_receivables; }
    // Returns the ListScreen's own table, so no second view is created.
    QTableView *list() const { return view(); }
    void reload() override { search(); }

public slots:
    void search();
    void print() override;

private:
    QComboBox *m_mode;
    QLineEdit *m_text;
    ReceivablesModel *m_receivables;
};
