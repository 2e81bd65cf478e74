#pragma once
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QueryListModel;
class TickProxy;

// frm세금계산서조회: invoices of a period by search kind; open, delete,
// print the list, export it.
class InvoiceListScreen : public QWidget
{
    Q_OBJECT
public:
    explicit InvoiceListScreen(QWidget *parent = nullptr);
    QueryListModel *listModel() const { return m_list; }
    TickProxy *tickModel() const { return m_ticks; }
    QTableView *view() const { return m_view; }

    void reload();
    // Opens the current row in frm세금계산서; the screen, or nullptr.
    QWidget *openCurrent();
    void newInvoice();
    // Ticked rows, else the selected ones, else the current one.
    QList<QPair<QString, QString>> chosen() const;
    int deleteChosen();
    void print();
    void exportList();

private:
    void showSums();
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QComboBox *m_key = nullptr;
    QComboBox *m_side = nullptr;
    QLineEdit *m_text = nullptr;
    QueryListModel *m_list = nullptr;
    TickProxy *m_ticks = nullptr;
    QTableView *m_view = nullptr;
    QLabel *m_sums = nullptr;
};
