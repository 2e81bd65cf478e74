#pragma once
#include <QWidget>
#include <memory>
#include "slips/SlipEntry.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class QueryListModel;
class SlipGridView;
class SlipLinesModel;

// Goods issued to a consignment store and returned from it (frm매출전표_위탁점):
// warehouse slips written through the warehouse link, moving out of (출 고)
// or back into (반 입) the warehouse.
class ConsignmentScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ConsignmentScreen(QWidget *parent = nullptr);
    ~ConsignmentScreen() override;
    QSize sizeHint() const override;
    SlipEntry &entry() { return *m_entry; }
    QueryListModel *listModel() const { return m_list; }

public slots:
    void newSlip();
    bool saveSlip();
    void deleteSlip();
    // The loaded (saved) slip: the warehouse slip, and the statement for
    // the store. Nothing loaded: a message.
    bool printSlip();
    bool printStatement();
    void reloadList();
    Q_INVOKABLE bool openSlip(const QString &date, const QString &number);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool choosePartner(const QString &text);
    bool loadedForPrint();
    // True when the slip was issued by a sales slip (then it is changed there only).
    bool issuedBySales(const QString &date, const QString &number);

    std::unique_ptr<SlipEntry> m_entry;
    SlipLinesModel *m_lines = nullptr;
    SlipGridView *m_grid = nullptr;
    QueryListModel *m_list = nullptr;
    QTableView *m_listView = nullptr;
    QRadioButton *m_out = nullptr;
    QRadioButton *m_back = nullptr;
    QDateEdit *m_date = nullptr;
    QLineEdit *m_partnerCode = nullptr;
    QLabel *m_partnerName = nullptr;
    QLabel *m_number = nullptr;
    QLineEdit *m_reason = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QString m_loadedDate;
    QString m_loadedNumber;
};
