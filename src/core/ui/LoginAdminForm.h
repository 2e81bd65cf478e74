#pragma once
#include <QDialog>

class QLineEdit;

// frmLogin_Admin: the service password prompt. On success it opens the
// maker-side settings, or with the pass-through flag just reports success.
class LoginAdminForm : public QDialog
{
    Q_OBJECT
public:
    explicit LoginAdminForm(QWidget *parent = nullptr);
    void setPassThrough(bool on) { m_passThrough = on; }
    bool passThrough() const { return m_passThrough; }
    // Shows the prompt with the pass-through flag; true when the code was right.
    static bool verify(QWidget *parent = nullptr);

private slots:
    void onOk();

private:
    bool m_passThrough = false;
    QLineEdit *m_password;
};
