#pragma once
#include <QIdentityProxyModel>
#include <QSet>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QueryListModel;

// The invoice list with a tick in its first column (space toggles it).
class InvoiceTickProxy : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // "작성일자|전표번호" of a row.
    QString keyOf(int row) const;
    QList<QPair<QString, QString>> ticked() const;
    void clearTicks();
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QSet<QString> m_ticked;
};

// frm세금계산서조회: invoices of a period by search kind; open, delete,
// print the list, export it.
class InvoiceListScreen : public QWidget
{
    Q_OBJECT
public:
    explicit InvoiceListScreen(QWidget *parent = nullptr);
    QueryListModel *listModel() const { return m_list; }
    InvoiceTickProxy *tickModel() const { return m_ticks; }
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
    InvoiceTickProxy *m_ticks = nullptr;
    QTableView *m_view = nullptr;
    QLabel *m_sums = nullptr;
};
