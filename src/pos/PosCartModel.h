#pragma once
#include <QAbstractTableModel>
#include "pos/PosCartObserver.h"

class PosCart;

// The cart's lines for the line grid sp선택상품. Quantity, unit price and
// line discount are editable and go through the cart, so amounts and the
// purchase-price warning follow the cart's rules.
class PosCartModel : public QAbstractTableModel, private PosCartObserver
{
    Q_OBJECT
public:
    enum Column { ColName, ColSpec, ColQty, ColPrice, ColDiscount, ColAmount, ColStock, ColumnCount };

    explicit PosCartModel(PosCart &cart, QObject *parent = nullptr);
    ~PosCartModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Quantities as the grid shows them ("1", "2.5").
    static QString formatQty(double qty);

signals:
    // The cart total changed (lines added, edited or removed).
    void totalChanged();

private:
    void aboutToInsert(int row) override;
    void inserted() override;
    void aboutToRemove(int row) override;
    void removed() override;
    void changed(int row) override;
    void aboutToReset() override;
    void wasReset() override;

    PosCart &m_cart;
};
