#pragma once
#include <QWidget>

class QComboBox;
class QLineEdit;
class QTableView;
class StaffListModel;

// frm직원관리: staff members and their login authority.
class StaffForm : public QWidget
{
    Q_OBJECT
public:
    explicit StaffForm(QWidget *parent = nullptr);
    void reload();
    void newEntry();
    bool saveEntry();
    bool deleteEntry();
    // Selects the member with this code in the list and shows it.
    bool select(const QString &code);
    // The highest login authority (0..3) the current user may grant.
    static int grantableAuthority();

private:
    void showRow(int row);
    StaffListModel *m_model;
    QTableView *m_list;
    QLineEdit *m_search;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QLineEdit *m_uid;
    QLineEdit *m_pw;
    QLineEdit *m_pw2;
    QComboBox *m_level;
    QLineEdit *m_tel1;
    QLineEdit *m_tel2;
    QLineEdit *m_store;
    bool m_isNew = true;
};
