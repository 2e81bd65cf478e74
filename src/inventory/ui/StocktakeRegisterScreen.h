#pragma once
#include <QWidget>
#include "inventory/StocktakeSheet.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QueryListModel;
class SheetEntriesModel;

// frm재고실사등록: the count sheets of a range of periods, the entries of the
// sheet opened for editing (under its lock), the terminal import, the
// aggregation, and the way to the comparison and the history.
class StocktakeRegisterScreen : public QWidget
{
    Q_OBJECT
public:
    explicit StocktakeRegisterScreen(QWidget *parent = nullptr);
    ~StocktakeRegisterScreen() override;
    QueryListModel *sheetsModel() const { return m_sheets; }
    SheetEntriesModel *entriesModel() const { return m_entriesModel; }
    StocktakeSheet &sheet() { return m_sheet; }

    void reload();
    // The sheet of the current list row: its entries shown; opened for editing when edit.
    void showSheet(int row, bool edit);
    bool newSheet();
    bool changeSheet();
    bool deleteSheet();
    bool releaseLock();
    void addByKey();
    void pickProduct();
    void useScale();
    bool save();
    void closeEditing();
    void removeEntry();
    void importTerminal();
    void aggregate();
    void print();
    void exportList();
    QStringList selectedCodes() const;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    bool leaveEditing();
    void reloadSheets();
    void commitEditor();
    void refreshEntries();
    QString m_shownCode;
    StocktakeSheet m_sheet;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QLineEdit *m_filter = nullptr;
    QueryListModel *m_sheets = nullptr;
    QTableView *m_sheetView = nullptr;
    QDateEdit *m_period = nullptr;
    QLineEdit *m_place = nullptr;
    QComboBox *m_kind = nullptr;
    QLabel *m_state = nullptr;
    QDateEdit *m_date = nullptr;
    QComboBox *m_staff = nullptr;
    QLineEdit *m_key = nullptr;
    QLineEdit *m_qty = nullptr;
    SheetEntriesModel *m_entriesModel = nullptr;
    QTableView *m_entryView = nullptr;
    QLabel *m_total = nullptr;
};
