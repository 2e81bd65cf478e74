/*
 * Shows a modal dialog that checks the typed service password with Login::checkServicePassword. A
 * wrong password clears the field and keeps the dialog open. A right one accepts the dialog and,
 * unless pass-through is set, opens frmConfig_Vorn through Shell. verify runs the dialog with
 * pass-through set to get a plain yes or no.
 */
#include "core/ui/LoginAdminForm.h"
#include "core/Login.h"
#include "core/ui/Shell.h"
#include "core/ui/UiStyle.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

LoginAdminForm::LoginAdminForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmLogin_Admin"_s);
    setWindowTitle(u"서비스 인증"_s);
    setModal(true);
    UiStyle::enlarge(this, 13);

    auto *label = new QLabel(u"서비스 비밀번호를 입력하십시오."_s, this);
    m_password = new QLineEdit(this);
    m_password->setObjectName(u"txtPassword"_s);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMinimumHeight(UiStyle::TouchHeight - 8);
    auto *ok = new QPushButton(u"확인"_s, this);
    ok->setObjectName(u"cmdOK"_s);
    auto *cancel = new QPushButton(u"취소"_s, this);
    cancel->setObjectName(u"cmdCancel"_s);
    UiStyle::touchButton(ok);
    UiStyle::touchButton(cancel);
    ok->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(label);
    layout->addWidget(m_password);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &LoginAdminForm::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the password field does the same as the OK button.
    connect(m_password, &QLineEdit::returnPressed, this, &LoginAdminForm::onOk);
    m_password->setFocus();
    setMinimumWidth(380);
}

void LoginAdminForm::onOk()
{
    // Only Result::Service counts as success; any other result, empty input included, clears the
    // field for another try without a message.
    if (Login::checkServicePassword(m_password->text()) != Login::Result::Service) {
        m_password->clear();
        m_password->setFocus();
        return;
    }
    // The dialog is accepted before the settings screen is requested.
    accept();
    if (!m_passThrough)
        Shell::instance().showScreen(u"frmConfig_Vorn"_s);
}

bool LoginAdminForm::verify(QWidget *parent)
{
    // A stack dialog: exec blocks until onOk accepts it or cancel rejects it.
    LoginAdminForm f(parent);
    f.setPassThrough(true);
    return f.exec() == QDialog::Accepted;
}
