/*
 * Declares three points screens. The manager form holds a customer picker, a list of points rows,
 * entry editors for a new row, and a recalculation start date with an all-rows switch. The targets
 * form filters customers by name, classification, a selected-only switch and a bound on a chosen
 * sum in a chosen direction, and it can print or export the result. The events form lists the rows
 * between two dates and shows their count and total.
 */
#pragma once
#include <QWidget>
#include "partners/PointsLogic.h"
#include "reports/ui/ListScreen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;
class QueryListModel;
class PricePartnerPicker;

// frm사은점수관리: a customer's points history, manual entries and the recalculation.
class PointsManagerForm : public QWidget
{
    Q_OBJECT
public:
    explicit PointsManagerForm(QWidget *parent = nullptr);
    PricePartnerPicker *customers;
    QLabel *current;
    QueryListModel *model;
    QTableView *view;
    QDateEdit *date;
    QComboBox *usage;
    QSpinBox *points;
    QLineEdit *value;
    QLineEdit *remark;
    QDateEdit *recalcFrom;
    QCheckBox *recalcAll;
    void save();
    void cancelCurrent();
    void recalculate();
    void reloadRows();

private:
    // Private, so the value field is refreshed only from inside the form.
    void updateValue();
};

// frm포인트대상조회: customers with their points, printed or saved as a spreadsheet.
class PointsTargetsForm : public ListScreen
{
    Q_OBJECT
public:
    explicit PointsTargetsForm(QWidget *parent = nullptr);
    QLineEdit *name;
    QComboBox *classification;
    QCheckBox *selectedOnly;
    QComboBox *sumField;
    QComboBox *direction;
    QSpinBox *bound;
    QueryListModel *model;
    QTableView *view;
    QLabel *count;
    // Declared const, so building the filter reads the widgets without changing the form.
    PointsTargetFilter filter() const;
    // ListScreen's reload reruns the search with whatever filter the widgets hold at that moment.
    void reload() override { search(); }
    void search();
    void print() override;
    void exportXlsx();
};

// frm사은행사조회: points rows of a period with their count and total.
class PointsEventsForm : public ListScreen
{
    Q_OBJECT
public:
    explicit PointsEventsForm(QWidget *parent = nullptr);
    QDateEdit *from;
    QDateEdit *to;
    QLineEdit *name;
    QCheckBox *eventsOnly;
    QueryListModel *model;
    QTableView *view;
    QLabel *count;
    QLabel *total;
    // Same as in the targets form: a reload from ListScreen runs the period search again.
    void reload() override { search(); }
    void search();
};
