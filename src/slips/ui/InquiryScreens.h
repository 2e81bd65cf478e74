#pragma once
#include <QWidget>
#include "core/ui/QueryListModel.h"
#include "reports/ui/ListScreen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

// frm입출전표조회: slips of every kind by period, kind, partner and product;
// Enter opens a slip in the screen that entered it.
class SlipInquiryScreen : public ListScreen
{
    Q_OBJECT
public:
    explicit SlipInquiryScreen(QWidget *parent = nullptr);
    QueryListModel *slipModel() const { return m_model; }
    QueryListModel *lineModel() const { return m_lines; }
    void reload() override;
    // Opens the slip of a row in its own entry screen; the form name opened.
    QString openRow(int row);
    void print() override;
    void exportList() override;

private:
    void showLines();
    QList<ListOutputColumn> outputColumns() const;
    QVariantList outputRow(int row) const;
    QComboBox *m_kind;
    QLineEdit *m_partner;
    QLineEdit *m_product;
    QTableView *m_lineView;
    QueryListModel *m_lines;
};

// The expiry list: colours dates already past and those due soon.
class ExpiryListModel : public QueryListModel
{
    Q_OBJECT
public:
    explicit ExpiryListModel(QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QString today;
    int warnDays = 30;
    // Days left of a row (INT_MIN when the date is unreadable).
    int daysLeft(int row) const;
};

// frm유효기간관리: expiry dates registered on receiving, soonest first.
class ExpiryScreen : public ListScreen
{
    Q_OBJECT
public:
    explicit ExpiryScreen(QWidget *parent = nullptr);
    ExpiryListModel *model() const { return m_expiries; }
    void reload() override;
    void print() override;
    void exportList() override;

private:
    QString periodShown() const;
    QList<ListOutputColumn> outputColumns() const;
    QVariantList outputRow(int row) const;
    QCheckBox *m_allDates;
    QCheckBox *m_expired;
    QLineEdit *m_product;
    QComboBox *m_warn;
    ExpiryListModel *m_expiries;
};
