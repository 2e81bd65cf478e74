#pragma once
#include <QWidget>
#include "closing/cls현금시제마감.h"

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class MoneyEdit;
class QLineEdit;
class QTableView;
class QueryListModel;

// frm현금시제마감: counts and closes the cash drawer of a span for one
// salesperson, one counter PC or the whole shop, and lists the closings.
class CashClosingScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CashClosingScreen(QWidget *parent = nullptr);
    QSize sizeHint() const override;

    QueryListModel *model() const { return m_model; }
    void reload();
    // A fresh entry: the span from the end of the last closing of the chosen
    // person to now, 전잔 proposed from that closing.
    void newEntry();
    void computeTakings();
    bool save();
    bool removeSelected();
    void print();
    // The entry as it stands (code empty until saved).
    cls현금시제마감 entry() const;
    void reloadPcs();

private:
    void fillStaff();
    void closerChanged();
    void updateBalance();
    CashScope scope() const;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QComboBox *m_filterStaff;
    QTableView *m_view;
    QueryListModel *m_model;
    QDateTimeEdit *m_start;
    QDateTimeEdit *m_end;
    QComboBox *m_staff;
    QComboBox *m_pc;
    MoneyEdit *m_carried;
    MoneyEdit *m_takings;
    MoneyEdit *m_paidIn;
    MoneyEdit *m_balance;
    QLabel *m_note;
};
