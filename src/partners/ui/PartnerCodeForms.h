/*
 * Declares four partner-related screens. ClassCodeForm and AnniversaryCodeForm are code editors
 * with the same slot set: reload fills the list model, showRow copies one row into the edit
 * fields, newEntry clears them, and save and remove report success as a bool.
 * AnniversarySearchForm builds on ListScreen, and StaffAssignForm keeps a per-partner list that
 * setPartner retargets. Each form exposes the model behind its list through model().
 */
#pragma once
#include <QWidget>
#include "reports/ui/ListScreen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QueryListModel;
class PartnerField;

// frm거래처분류코드 and frm고객분류코드: classifications, renamed with history.
class ClassCodeForm : public QWidget
{
    Q_OBJECT
public:
    // One class serves both classification screens, and the customers flag picks between them. No
    // setter is declared, so the choice is fixed for the form's life.
    explicit ClassCodeForm(bool customers, QWidget *parent = nullptr);
    QueryListModel *model() const { return m_model; }

public slots:
    void reload();
    void newEntry();
    bool save();
    bool remove();
    void showRow(int row);

private:
    bool m_customers;
    QCheckBox *m_deleted;
    QueryListModel *m_model;
    QTableView *m_list;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QLineEdit *m_remark;
};

// frm기념일코드: anniversary kinds.
class AnniversaryCodeForm : public QWidget
{
    Q_OBJECT
public:
    explicit AnniversaryCodeForm(QWidget *parent = nullptr);
    QueryListModel *model() const { return m_model; }

public slots:
    void reload();
    void newEntry();
    bool save();
    bool remove();
    void showRow(int row);

private:
    QueryListModel *m_model;
    QTableView *m_list;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QLineEdit *m_remark;
    // Starts true, before any row has been shown.
    bool m_isNew = true;
};

// frm기념일검색: customers whose anniversary falls between two days.
class AnniversarySearchForm : public ListScreen
{
    Q_OBJECT
public:
    explicit AnniversarySearchForm(QWidget *parent = nullptr);
    // Without a kind argument, -1 is passed.
    void setRange(const QString &fromMmdd, const QString &toMmdd, int kind = -1);
    // The ListScreen reload hook only reruns search, so reloading and searching give the same
    // result.
    void reload() override { search(); }

public slots:
    void search();
    void print() override;

private:
    QComboBox *m_kind;
};

// frm거래처담당: the staff assigned to a partner over time.
class StaffAssignForm : public QWidget
{
    Q_OBJECT
public:
    explicit StaffAssignForm(QWidget *parent = nullptr);
    QueryListModel *model() const { return m_model; }
    PartnerField *partnerField() const { return m_partner; }

public slots:
    void setPartner(const QString &code);
    void reload();
    void newEntry();
    bool save();
    bool remove();
    void showRow(int row);

private:
    PartnerField *m_partner;
    QueryListModel *m_model;
    QTableView *m_list;
    QLineEdit *m_code;
    QComboBox *m_staff;
    QDateEdit *m_start;
    QCheckBox *m_open;
    QDateEdit *m_end;
    QComboBox *m_kind;
    QLineEdit *m_remark;
    QLabel *m_current;
};
