#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QWidget>
#include "core/ui/QueryListModel.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class QVBoxLayout;
class SizeEntryPanel;
class SizeGrid;

// The lines of a stock slip as a grid whose last row takes a new product.
class StockLineModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // After the slip changed its lines.
    void refresh();

signals:
    void linesChanged();
};

// What a stock slip screen lays out in the shared body.
struct StockSlipBody
{
    QString slipWord;            // "조정전표": in the messages of the screen
    StockLineModel *lines = nullptr;
    int codeColumn = 0;
    int nameColumn = 1;
    int qtyColumn = 0;
    int remarkColumn = 0;
    int remarkWidth = 140;
    QList<int> walk;             // the cells Enter goes through
    QString listTitle;
    QStringList searchKeys;
    QList<ListColumn> listColumns;
    bool excel = false;          // F9 exports the list
};

// The adjustment and warehouse slip screens: a header of the slip's own
// fields, the lines (a code field, on the size screens the entry by style,
// and the grid), the slip list with its search, and the F-key commands.
// The screens give the slip-specific parts through the hooks below.
class StockSlipScreenBase : public QWidget
{
    Q_OBJECT
public:
    bool bySize() const { return m_bySize; }
    StockLineModel *lines() const { return m_lines; }
    QueryListModel *listModel() const { return m_list; }
    // Size screens: entry by style (null on the others).
    SizeEntryPanel *sizePanel() const { return m_sizes; }

    void newSlip();
    // Adds a product by any code (the entry field or the empty grid row).
    bool addProduct(const QString &key);
    void searchProduct();
    void removeLine();
    bool save();
    bool deleteSlip();
    Q_INVOKABLE bool openSlip(const QString &date, const QString &number);
    virtual void print() = 0;
    virtual void reloadList() = 0;
    virtual void exportList() {}

protected:
    StockSlipScreenBase(bool bySize, QWidget *parent);

    // The header box every stock slip starts with: work date, the two
    // directions and the staff member in its first row.
    struct Header
    {
        QGroupBox *box = nullptr;
        QVBoxLayout *rows = nullptr;
        QHBoxLayout *first = nullptr;
        QDateEdit *date = nullptr;
        QRadioButton *in = nullptr;
        QRadioButton *out = nullptr;
        QComboBox *staff = nullptr;
    };
    Header makeHeader(const QString &title, const QString &workDate, const QString &inCaption, const QString &inName,
                      const QString &outCaption, const QString &outName);
    // Lays out the header, the lines, the list and the commands.
    void build(QWidget *header, const StockSlipBody &body);
    // The code field and the entry by style follow whether lines may change.
    void setLinesEnabled(bool on);
    void selectLine(int row);

    // ---- the slip behind the screen
    virtual void clearSlip() = 0;
    virtual bool loadSlip(const QString &date, const QString &number) = 0;
    virtual int addToSlip(const QString &key) = 0; // row, -1 refused
    virtual int addSizesToSlip(SizeGrid &grid) = 0;
    virtual bool removeFromSlip(int row) = 0;
    virtual int slipLineCount() const = 0;
    virtual bool saveSlip() = 0;
    virtual bool deleteSaved(const QString &date, const QString &number) = 0;
    virtual QString savedDate() const = 0;
    virtual QString savedNumber() const = 0;
    // True (after a message) when the slip on screen takes no changes.
    virtual bool linesLocked() { return false; }
    virtual void showHeader() = 0;
    virtual void takeHeader() = 0;
    virtual void updateTotals() = 0;

    QString listDateFrom() const;
    QString listDateTo() const;
    int searchKey() const;
    QString searchText() const;

    bool m_bySize;
    QString m_word;
    StockLineModel *m_lines = nullptr;
    QueryListModel *m_list = nullptr;
    SizeEntryPanel *m_sizes = nullptr;
    QLineEdit *m_code = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_totals = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QComboBox *m_searchKey = nullptr;
    QLineEdit *m_searchText = nullptr;
    QTableView *m_listView = nullptr;
    int m_qtyColumn = 0;
};
