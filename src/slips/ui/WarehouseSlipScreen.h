/*
 * Declares the warehouse slip screen and the grid model of its lines, both built on the stock slip
 * screen framework. A bySize flag tells each of them which of the two screen forms it serves. The
 * screen owns one WarehouseSlipEntry by value. Its protected overrides are the hooks that
 * StockSlipScreenBase calls, and each inline hook forwards straight to that entry, so loading,
 * adding, removing, saving and deleting all act on the entry's state. The model keeps a pointer to
 * a slip entry and shows that entry's lines through the Column layout.
 */
#pragma once
#include "reports/Report.h"
#include "slips/WarehouseSlipEntry.h"
#include "slips/ui/StockSlipScreenBase.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

// Prints of the warehouse slips (report 창고전표).
namespace WarehousePrints {
// Takes the same date and number pair that loadSlip and deleteSaved use to find a saved slip.
ReportResult proc창고전표출력(const QString &date, const QString &number);
}

// The lines of a warehouse slip as a grid; the last row takes a new product.
class WarehouseLineModel : public StockLineModel
{
    Q_OBJECT
public:
    // The Column values are the grid's column indexes in order, from Code 0 to Remark 5.
    // ColumnCount comes last, so it equals the number of columns, 6.
    enum Column { Code, Name, Spec, Stock, Qty, Remark, ColumnCount };
    explicit WarehouseLineModel(WarehouseSlipEntry *slip, bool bySize, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    // Points at the entry whose lines the grid presents.
    WarehouseSlipEntry *m_slip;
    bool m_bySize;
};

// frm창고전표관리 and frm창고전표관리_사이즈: moves between shop and warehouse.
class WarehouseSlipScreen : public StockSlipScreenBase
{
    Q_OBJECT
public:
    explicit WarehouseSlipScreen(bool bySize, QWidget *parent = nullptr);
    WarehouseSlipEntry &slip() { return m_slip; }
    WarehouseLineModel *lineModel() const { return m_model; }

    void print() override;
    void reloadList() override;

protected:
    void clearSlip() override { m_slip.clear(); }
    bool loadSlip(const QString &date, const QString &number) override { return m_slip.load(date, number); }
    int addToSlip(const QString &key) override { return m_slip.addProduct(key); }
    int addSizesToSlip(SizeGrid &grid) override;
    bool removeFromSlip(int row) override { return m_slip.removeLine(row); }
    int slipLineCount() const override { return int(m_slip.lines().size()); }
    bool saveSlip() override { return m_slip.save(); }
    // The entry's function is static, so a saved slip is deleted by its date and number without
    // first being loaded into m_slip.
    bool deleteSaved(const QString &date, const QString &number) override { return WarehouseSlipEntry::deleteSlip(date, number); }
    // The date and number are read from the entry's own fields, so they reflect the entry as it
    // currently stands.
    QString savedDate() const override { return m_slip.전표일자; }
    QString savedNumber() const override { return m_slip.전표번호; }
    bool linesLocked() override;
    void showHeader() override;
    void takeHeader() override;
    void updateTotals() override;

private:
    void showPartner();
    WarehouseSlipEntry m_slip;
    WarehouseLineModel *m_model;
    QDateEdit *m_date;
    QRadioButton *m_in;
    QRadioButton *m_out;
    QComboBox *m_staff;
    QLineEdit *m_partner;
    QLabel *m_partnerName;
    QLineEdit *m_reason;
    QLabel *m_number;
};
