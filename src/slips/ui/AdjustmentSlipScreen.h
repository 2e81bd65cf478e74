/*
 * Declares the adjustment slip screen and its line model. The screen owns the AdjustmentSlip and
 * the model holds a pointer to it, so every grid edit lands directly in the screen's slip. The
 * protected overrides route the base class's slip actions to that slip or to AdjustmentSlip's
 * static delete.
 */
#pragma once
#include "slips/AdjustmentSlip.h"
#include "slips/ui/StockSlipScreenBase.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

// The lines of an adjustment slip as a grid; the last row is empty and
// takes a product code, barcode or abbreviation for a new line.
class AdjustmentLineModel : public StockLineModel
{
    Q_OBJECT
public:
    // The enumerator order is the column order in the grid, and ColumnCount, the last one, is the
    // number of columns.
    enum Column { Code, Name, Spec, Size, Stock, Qty, Price, Amount, Remark, ColumnCount };
    explicit AdjustmentLineModel(AdjustmentSlip *slip, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    // Points to the slip owned by the screen. The model does not own it, and it must stay valid as
    // long as the model exists.
    AdjustmentSlip *m_slip;
};

// frm조정전표관리 and frm조정전표관리_사이즈: adjustment slips (조입, 조출).
class AdjustmentSlipScreen : public StockSlipScreenBase
{
    Q_OBJECT
public:
    explicit AdjustmentSlipScreen(bool bySize, QWidget *parent = nullptr);
    // Gives callers direct access to the slip being edited. Changes made through it are not shown
    // until the header and grid are redrawn.
    AdjustmentSlip &slip() { return m_slip; }
    AdjustmentLineModel *lineModel() const { return m_model; }

    void print() override;
    void exportList() override;
    void reloadList() override;

protected:
    void clearSlip() override { m_slip.clear(); }
    bool loadSlip(const QString &date, const QString &number) override { return m_slip.load(date, number); }
    int addToSlip(const QString &key) override { return m_slip.addProduct(key); }
    int addSizesToSlip(SizeGrid &grid) override;
    bool removeFromSlip(int row) override { return m_slip.removeLine(row); }
    int slipLineCount() const override { return int(m_slip.lines().size()); }
    bool saveSlip() override;
    bool deleteSaved(const QString &date, const QString &number) override { return AdjustmentSlip::deleteSlip(date, number); }
    QString savedDate() const override { return m_slip.전표일자; }
    QString savedNumber() const override { return m_slip.전표번호; }
    void showHeader() override;
    void takeHeader() override;
    void updateTotals() override;

private:
    AdjustmentSlip m_slip;
    AdjustmentLineModel *m_model;
    QDateEdit *m_date;
    QRadioButton *m_in;
    QRadioButton *m_out;
    QComboBox *m_staff;
    QComboBox *m_reason;
    QLineEdit *m_memo;
    QLabel *m_number;
};
