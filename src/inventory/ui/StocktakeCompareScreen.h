#pragma once
#include <QWidget>
#include "inventory/StocktakeComparison.h"

class CompareLinesModel;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableView;

// frm재고실사조사: the aggregated counts of a kind compared with the book
// stock of the count date (full or partial), the adjustment-slip issue and
// the reconciliation print.
class StocktakeCompareScreen : public QWidget
{
    Q_OBJECT
public:
    explicit StocktakeCompareScreen(QWidget *parent = nullptr);
    StocktakeComparison &comparison() { return m_cmp; }
    CompareLinesModel *linesModel() const { return m_model; }

    bool compare();
    bool issue(bool initial);
    void print();
    void printCounts();
    void exportCounts();
    void resetCounts();

private:
    void showLines();
    StocktakeComparison m_cmp;
    QDateEdit *m_date = nullptr;
    QComboBox *m_kind = nullptr;
    QComboBox *m_scope = nullptr;
    QComboBox *m_staff = nullptr;
    QLabel *m_note = nullptr;
    QLabel *m_totals = nullptr;
    CompareLinesModel *m_model = nullptr;
    QTableView *m_view = nullptr;
};
