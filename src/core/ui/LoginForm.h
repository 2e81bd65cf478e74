#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// frmLogin: user id and password; OK, cancel, log off.
class LoginForm : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Startup, ChangeUser };
    explicit LoginForm(Mode mode, QWidget *parent = nullptr);
    // True when OK logged a user in during this showing.
    bool loggedIn() const { return m_loggedIn; }

private slots:
    void onOk();
    void onLogOff();

private:
    Mode m_mode;
    bool m_loggedIn = false;
    QLineEdit *m_uid;
    QLineEdit *m_password;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_logOff;
};
