#pragma once
#include <QDialog>
#include "pos/PosRedemption.h"

class QLabel;
class QLineEdit;
class QTableView;
class QueryListModel;

// frm점수환전: a customer's points history and balance; points spent as money
// off the sale or on an event gift. Confirming fills the pending redemption.
class RedeemDialog : public QDialog
{
    Q_OBJECT
public:
    RedeemDialog(const PosSettings &settings, const QString &customer, const Money &saleAmount, QWidget *parent = nullptr);
    void confirmMoney();
    void confirmEvent();
    // Shows the money value of the points typed, clamped.
    void pointsEdited();
    void amountEdited();

private:
    PosRedemption m_logic;
    QueryListModel *m_history;
    QLabel *m_balance;
    QLineEdit *m_points;
    QLabel *m_value;
    QLabel *m_notice;
    QLineEdit *m_remark;
    QLineEdit *m_eventPoints;
    QLineEdit *m_eventRemark;
    QLineEdit *m_amount;
    QLabel *m_earned;
};
