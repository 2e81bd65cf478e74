#pragma once
#include <QVariantList>
#include <QWidget>
#include "partners/PartnerEditor.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QueryListModel;

// frm거래처마스터 (suppliers, sales partners, branch stores) and
// frm고객마스터 (customers): the list with its search on the left, the
// partner's fields on the right. The work is PartnerEditor's.
class PartnerMasterForm : public QWidget
{
    Q_OBJECT
public:
    explicit PartnerMasterForm(bool customers, QWidget *parent = nullptr);

    PartnerEditor &editor() { return m_editor; }
    QueryListModel *model() const { return m_model; }

    void search();
    void newEntry();
    bool saveEntry();
    bool deleteEntry();
    bool select(const QString &code);
    void recalculate();
    void print();
    void carryOver();
    // Opens a related screen (ledger, receivables, staff) for the partner shown.
    void openRelated(const QString &form);

private:
    void showEditor();
    void takeFields();
    void showRow(int row);
    void fillClassCombo();

    PartnerEditor m_editor;
    bool m_customers;
    QueryListModel *m_model;
    QTableView *m_list;
    QComboBox *m_key;
    QLineEdit *m_text;
    QComboBox *m_kindFilter = nullptr;
    QLabel *m_count;
    QString m_sql;
    QVariantList m_binds;

    QLineEdit *m_code;
    QLineEdit *m_name;
    QComboBox *m_kind = nullptr;
    QComboBox *m_class;
    QLineEdit *m_area;
    QLineEdit *m_phone;
    QLineEdit *m_fax;
    QLineEdit *m_mobile;
    QLineEdit *m_post;
    QLineEdit *m_address;
    QLineEdit *m_card;
    QLineEdit *m_discount;
    QDateEdit *m_firstDay;
    QLineEdit *m_opening;
    QLabel *m_balance;
    QLineEdit *m_remark;
    QLineEdit *m_tradeGrade;
    QLineEdit *m_region;
    // Partner screen
    QLineEdit *m_owner = nullptr;
    QLineEdit *m_bizNo = nullptr;
    QLineEdit *m_bizType = nullptr;
    QLineEdit *m_bizItem = nullptr;
    QLineEdit *m_contact = nullptr;
    QComboBox *m_staff = nullptr;
    QLineEdit *m_payDay = nullptr;
    QLineEdit *m_grade = nullptr;
    // Customer screen
    QLineEdit *m_email = nullptr;
    QLineEdit *m_day1 = nullptr;
    QComboBox *m_day1Kind = nullptr;
    QLineEdit *m_day2 = nullptr;
    QComboBox *m_day2Kind = nullptr;
    QLineEdit *m_resident = nullptr;
    QCheckBox *m_selected = nullptr;
    QLabel *m_points = nullptr;
};
