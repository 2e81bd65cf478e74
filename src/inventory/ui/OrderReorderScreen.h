/*
 * Declares the target stock screen and a read-only table model over the rows of the OrderReorder
 * the screen owns. The model is non-owning and has to be refreshed by the screen after each
 * calculation. calculate() and apply() return the calculator's success flag, and calc() exposes
 * the calculator itself for direct use.
 */
#pragma once
#include <QAbstractTableModel>
#include <QWidget>
#include "inventory/OrderReorder.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

// The proposals of the target stock computation.
class ReorderModel : public QAbstractTableModel
{
public:
    explicit ReorderModel(OrderReorder *calc, QObject *parent = nullptr);
    void refresh();
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Not owned; points at the screen's m_calc.
    OrderReorder *m_calc;
};

// frm적정재고자동계산: target stock of the products from their past sales.
class OrderReorderScreen : public QWidget
{
    Q_OBJECT
public:
    explicit OrderReorderScreen(QWidget *parent = nullptr);
    OrderReorder &calc() { return m_calc; }
    bool calculate();
    bool apply();

private:
    // Held by value so that its address, which is given to the model, stays fixed for the screen's
    // lifetime.
    OrderReorder m_calc;
    ReorderModel *m_model = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QLineEdit *m_days = nullptr;
    QLineEdit *m_extra = nullptr;
    QCheckBox *m_useMax = nullptr;
    QLineEdit *m_max = nullptr;
    QCheckBox *m_business = nullptr;
    QComboBox *m_filter = nullptr;
    QTableView *m_view = nullptr;
    QLabel *m_count = nullptr;
};
