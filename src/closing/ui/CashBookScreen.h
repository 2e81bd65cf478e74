#pragma once
#include "reports/ui/ListScreen.h"

class QDateEdit;
class QLabel;
class MoneyEdit;
class QLineEdit;
class QTableView;
class QueryListModel;

// frm현금출납기록: money put into or taken out of the drawer for other
// reasons, with a running balance over the listed entries.
class CashBookScreen : public ListScreen
{
    Q_OBJECT
public:
    explicit CashBookScreen(QWidget *parent = nullptr);
    void reload() override;
    void newEntry();
    bool save();
    bool remove();
    void print() override;
    QString totalText() const;
    QString currentNumber() const;

private:
    void loadRow(int row);
    QLineEdit *m_search;
    QLabel *m_number;
    QDateEdit *m_date;
    QLineEdit *m_reason;
    MoneyEdit *m_in;
    MoneyEdit *m_out;
};
