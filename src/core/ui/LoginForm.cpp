/*
 * Shows the login dialog used at start and, in ChangeUser mode, to switch users. OK calls
 * Login::signIn with the trimmed id. A failed or locked result clears the password and keeps the
 * dialog open; any other result sets m_loggedIn and accepts the dialog. In ChangeUser mode a
 * successful login or a log-off closes every open screen after a notice. The log-off button works
 * only in ChangeUser mode.
 */
#include "core/ui/LoginForm.h"
#include "core/AppState.h"
#include "core/Login.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ui/Shell.h"
#include "core/ui/UiStyle.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

LoginForm::LoginForm(Mode mode, QWidget *parent) : QDialog(parent), m_mode(mode)
{
    setObjectName(u"frmLogin"_s);
    setWindowTitle(u"로그인"_s);
    setModal(true);
    UiStyle::enlarge(this, 13);

    auto *title = new QLabel(u"로그인"_s, this);
    title->setObjectName(u"lblTitle"_s);
    UiStyle::enlarge(title, 20);
    title->setAlignment(Qt::AlignCenter);
    // Shows the store's OfficeName, or "Tarvix" when none is set.
    const QString shop = settings().store.text(u"OfficeName"_s);
    auto *shopLabel = new QLabel(shop.isEmpty() ? u"Tarvix"_s : shop, this);
    shopLabel->setObjectName(u"lblShop"_s);
    shopLabel->setAlignment(Qt::AlignCenter);

    m_uid = new QLineEdit(this);
    m_uid->setObjectName(u"txtUid"_s);
    m_uid->setMinimumHeight(UiStyle::TouchHeight - 8);
    // Length limits: 50 characters for the id, 100 for the password.
    m_uid->setMaxLength(50);
    m_uid->setPlaceholderText(u"아이디"_s);
    m_password = new QLineEdit(this);
    m_password->setObjectName(u"txtUpsw"_s);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMinimumHeight(UiStyle::TouchHeight - 8);
    m_password->setMaxLength(100);
    m_password->setPlaceholderText(u"비밀번호"_s);

    auto *form = new QFormLayout;
    form->addRow(u"아이디"_s, m_uid);
    form->addRow(u"비밀번호"_s, m_password);

    m_ok = new QPushButton(u"확인"_s, this);
    m_ok->setObjectName(u"cmdOK"_s);
    m_cancel = new QPushButton(u"취소"_s, this);
    m_cancel->setObjectName(u"cmdCancel"_s);
    m_logOff = new QPushButton(u"로그오프"_s, this);
    m_logOff->setObjectName(u"cmdLogOff"_s);
    for (QPushButton *b : {m_ok, m_cancel, m_logOff})
        UiStyle::touchButton(b);
    m_ok->setDefault(true);
    // Logging off means something only once the program runs.
    m_logOff->setEnabled(mode == Mode::ChangeUser);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_logOff);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(title);
    layout->addWidget(shopLabel);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &LoginForm::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_logOff, &QPushButton::clicked, this, &LoginForm::onLogOff);
    // Enter in the id field moves on to the password.
    connect(m_uid, &QLineEdit::returnPressed, this, [this] { m_password->setFocus(); });
    connect(m_password, &QLineEdit::returnPressed, this, &LoginForm::onOk);

    // Tab moves id, password, OK, Cancel, Log off in that order.
    setTabOrder(m_uid, m_password);
    setTabOrder(m_password, m_ok);
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_logOff);
    m_uid->setFocus();
    setMinimumWidth(420);
}

void LoginForm::onOk()
{
    // Only the id is trimmed; spaces in the password stay part of it.
    const Login::Result r = Login::signIn(m_uid->text().trimmed(), m_password->text());
    // Failed and Locked are handled the same way, with the id selected for retyping and no message
    // shown here.
    if (r == Login::Result::Failed || r == Login::Result::Locked) {
        m_password->clear();
        m_uid->setFocus();
        m_uid->selectAll();
        return;
    }
    // The flag is set before accept, so anything reacting to the accepted dialog already sees the
    // user as logged in.
    m_loggedIn = true;
    accept();
    Shell &shell = Shell::instance();
    // Screens are closed only when changing user while some are open; the first login at start
    // closes nothing.
    if (m_mode == Mode::ChangeUser && shell.hasScreens()) {
        inform(u"로그인"_s, u"로그인 변경으로 인해 모든 폼을 종료합니다"_s);
        shell.closeAllScreens();
    }
}

void LoginForm::onLogOff()
{
    // After logging off and closing all screens, the dialog ends rejected, so its caller does not
    // treat the log-off as a login.
    Login::logOff();
    inform(u"로그인"_s, u"로그인 변경으로 인해 모든 폼을 종료합니다"_s);
    Shell::instance().closeAllScreens();
    reject();
}
