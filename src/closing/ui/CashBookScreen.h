#pragma once
#include <QWidget>

class QDateEdit;
class QLabel;
class MoneyEdit;
class QLineEdit;
class QTableView;
class QueryListModel;

// frm현금출납기록: money put into or taken out of the drawer for other
// reasons, with a running balance over the listed entries.
class CashBookScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CashBookScreen(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QueryListModel *model() const { return m_model; }
    void reload();
    void newEntry();
    bool save();
    bool remove();
    void print();
    QString totalText() const;
    QString currentNumber() const;

private:
    void loadRow(int row);
    QDateEdit *m_from;
    QDateEdit *m_to;
    QLineEdit *m_search;
    QTableView *m_view;
    QueryListModel *m_model;
    QLabel *m_total;
    QLabel *m_number;
    QDateEdit *m_date;
    QLineEdit *m_reason;
    MoneyEdit *m_in;
    MoneyEdit *m_out;
};
