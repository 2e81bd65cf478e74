/*
 * Declares the business-hours stocktake screen, which owns its StocktakeSequential and exposes it
 * along with its row model, and the past-counts screen built on a QueryListModel.
 */
#pragma once
#include <QWidget>
#include "inventory/StocktakeSequential.h"

class MoneyEdit;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;
class QueryListModel;
class SequentialRowsModel;

// frm재고실사_영업중: counting during business hours, each product's book
// stock taken as of the moment it was counted.
class StocktakeBusinessScreen : public QWidget
{
    Q_OBJECT
public:
    explicit StocktakeBusinessScreen(QWidget *parent = nullptr);
    // Callers can change the list directly, but the grid and footer update only when one of this
    // screen's own commands calls refresh.
    StocktakeSequential &list() { return m_seq; }
    SequentialRowsModel *rowsModel() const { return m_model; }

    // Each bool command returns what the matching StocktakeSequential call returned.
    bool select();
    void addByKey();
    bool save();
    bool compare();
    bool issue();
    bool reset();
    void print();

private:
    void refresh();
    void commitEditor();
    // Held by value, so the list lives exactly as long as the screen.
    StocktakeSequential m_seq;
    QSpinBox *m_count = nullptr;
    QComboBox *m_priceColumn = nullptr;
    QComboBox *m_op = nullptr;
    MoneyEdit *m_price = nullptr;
    QComboBox *m_dateMode = nullptr;
    QDateEdit *m_before = nullptr;
    QLineEdit *m_key = nullptr;
    SequentialRowsModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QLabel *m_totals = nullptr;
    QLabel *m_note = nullptr;
};

// frm재고실사_영업중_지난자료: archived and cleared counts of a period.
class StocktakePastScreen : public QWidget
{
    Q_OBJECT
public:
    explicit StocktakePastScreen(QWidget *parent = nullptr);
    QueryListModel *listModel() const { return m_list; }
    void reload();

private:
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QLineEdit *m_name = nullptr;
    QueryListModel *m_list = nullptr;
    QTableView *m_view = nullptr;
    QLabel *m_count = nullptr;
};
