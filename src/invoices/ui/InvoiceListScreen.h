#pragma once
#include "reports/ui/ListScreen.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QueryListModel;
class TickProxy;

// frm세금계산서조회: invoices of a period by search kind; open, delete,
// print the list, export it.
class InvoiceListScreen : public ListScreen
{
    Q_OBJECT
public:
    explicit InvoiceListScreen(QWidget *parent = nullptr);
    QueryListModel *listModel() const { return m_model; }
    TickProxy *tickModel() const { return m_ticks; }

    void reload() override;
    // Opens the current row in frm세금계산서; the screen, or nullptr.
    QWidget *openCurrent();
    void newInvoice();
    // Ticked rows, else the selected ones, else the current one.
    QList<QPair<QString, QString>> chosen() const;
    int deleteChosen();
    void print() override;
    void exportList() override;

private:
    void showSums();
    QComboBox *m_key = nullptr;
    QComboBox *m_side = nullptr;
    QLineEdit *m_text = nullptr;
    TickProxy *m_ticks = nullptr;
};
