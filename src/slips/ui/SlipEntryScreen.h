#pragma once
#include <QTableView>
#include "slips/ui/SlipWidgets.h"
#include <QWidget>
#include <functional>
#include <memory>
#include "slips/SlipEntry.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QueryListModel;
class MoneyEdit;
class SlipLinesModel;
class SizeEntryPanel;
class TickProxy;

// The lines grid: Enter moves on through the cells that are typed in
// (code, quantity, price, then the next line's code).
class SlipGridView : public EnterGridView
{
    Q_OBJECT
public:
    using EnterGridView::EnterGridView;
    // Column order Enter walks through.
    QList<int> walk;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void moveOn() override;
};

// One screen of the sales or receiving slip family (form name picks the
// variant). A view on SlipEntry: header fields, the lines grid, the money
// and the slip list.
class SlipEntryScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SlipEntryScreen(const QString &formName, QWidget *parent = nullptr);
    ~SlipEntryScreen() override;
    QSize sizeHint() const override;

    SlipEntry &entry() { return *m_entry; }
    SlipLinesModel *linesModel() const { return m_lines; }
    QueryListModel *listModel() const { return m_list; }
    TickProxy *ticks() const { return m_ticks; }
    bool isEditing() const { return m_editing; }
    // Size screens: entry by style (null on the others).
    SizeEntryPanel *sizePanel() const { return m_sizes; }

public slots:
    void newSlip();
    bool saveSlip();
    bool editSlip();
    void deleteSlips();
    void printSlip();
    void printList();
    void addProduct();
    void deleteLine();
    void convertToSupplyValue();
    void showHistory();
    void switchScreen();
    void registerExpiry();
    void printLabels();
    void reloadList();
    // Size screens: the lines of the listed period per size as a spreadsheet.
    void exportSizeList();
    // Loads the slip of a list row into the screen (shown, not yet editable).
    Q_INVOKABLE bool openSlip(const QString &date, const QString &number);
    // Partner by code (a name or an unknown code opens the search).
    bool choosePartner(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void showHeader();
    void showTotals();
    void setEditable(bool on);
    void pickProduct(int row, const QString &text);

    std::unique_ptr<SlipEntry> m_entry;
    SlipLinesModel *m_lines = nullptr;
    SlipGridView *m_grid = nullptr;
    SizeEntryPanel *m_sizes = nullptr;
    QueryListModel *m_list = nullptr;
    TickProxy *m_ticks = nullptr;
    QTableView *m_listView = nullptr;
    QRadioButton *m_kindMain = nullptr;
    QRadioButton *m_kindReturn = nullptr;
    QDateEdit *m_date = nullptr;
    QLabel *m_number = nullptr;
    QComboBox *m_staff = nullptr;
    QComboBox *m_basis = nullptr;
    QCheckBox *m_warehouse = nullptr;
    QCheckBox *m_bulk = nullptr;
    QLineEdit *m_partnerCode = nullptr;
    QLabel *m_partnerName = nullptr;
    QLabel *m_partnerInfo = nullptr;
    QLineEdit *m_remark = nullptr;
    QLabel *m_note = nullptr;
    MoneyEdit *m_cash = nullptr;
    MoneyEdit *m_card = nullptr;
    MoneyEdit *m_discount = nullptr;
    QLabel *m_amount = nullptr;
    QLabel *m_vat = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_before = nullptr;
    QLabel *m_after = nullptr;
    QLabel *m_state = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QLineEdit *m_listSearch = nullptr;
    bool m_editing = true;
    bool m_showing = false; // header being filled from the entry
};
