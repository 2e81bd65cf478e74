/*
 * A maker-side settings screen. It holds settings-row and INI fields from the maker field lists, a
 * service code change, and a switch between the store data and the closing server. It can also
 * move the SQLite data to PostgreSQL, copy a settings row to another store code, and initialize
 * data by kind. The environment switch, the move, the copy and each initialization act at once on
 * their own buttons. save() writes the row fields, the INI fields and the service code together.
 * Saving and switching both reload the store settings and have Shell apply them, and initializing
 * closes every screen along with this one.
 */
#include "core/ui/ConfigVornForm.h"
#include "core/AppState.h"
#include "core/DataInit.h"
#include "core/Login.h"
#include "core/MessageSink.h"
#include "core/MoveToPg.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/ui/ConfigAdminForm.h"
#include "core/ui/ConfigForm.h"
#include "core/ui/CoreListModels.h"
#include "core/ui/Shell.h"
#include "core/ui/UiStyle.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

ConfigVornForm::ConfigVornForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmConfig_Vorn"_s);
    setWindowTitle(u"업체환경설정"_s);
    // The default reconnect, shared with the PC settings form.
    m_reconnect = ReconnectStore;

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"tabConfig"_s);
    m_row.build(SettingFields::makerStoreFields(), m_tabs);
    m_ini.build(SettingFields::makerIniFields(), m_tabs);

    // Service code.
    auto *codePage = new QWidget(m_tabs);
    auto *codeForm = new QFormLayout(codePage);
    m_newCode = new QLineEdit(codePage);
    m_newCode->setObjectName(u"txt새서비스코드"_s);
    m_newCode->setEchoMode(QLineEdit::Password);
    m_newCode2 = new QLineEdit(codePage);
    m_newCode2->setObjectName(u"txt새서비스코드확인"_s);
    m_newCode2->setEchoMode(QLineEdit::Password);
    codeForm->addRow(new QLabel(u"비워 두면 서비스 코드는 바뀌지 않습니다. 코드는 암호화되어 저장됩니다."_s, codePage));
    codeForm->addRow(u"새 서비스 코드"_s, m_newCode);
    codeForm->addRow(u"새 서비스 코드 확인"_s, m_newCode2);
    m_tabs->addTab(codePage, u"서비스 코드"_s);

    // Work environment.
    auto *envPage = new QWidget(m_tabs);
    auto *envForm = new QFormLayout(envPage);
    m_env = new QComboBox(envPage);
    m_env->setObjectName(u"cbo작업환경"_s);
    // The item data, 0 or 6, is what switchEnvironment() receives and stores in ConnectTarget.
    // load() maps ConnectTarget 6 to index 1 and any other value to index 0.
    m_env->addItem(u"매장 데이타 (일반)"_s, 0);
    m_env->addItem(u"마감서버 환경 (중앙 데이타베이스)"_s, 6);
    m_env->setMinimumHeight(32);
    auto *envApply = new QPushButton(u"환경 바꾸기"_s, envPage);
    envApply->setObjectName(u"cmd환경적용"_s);
    UiStyle::touchButton(envApply);
    connect(envApply, &QPushButton::clicked, this, [this] { switchEnvironment(m_env->currentData().toInt()); });
    envForm->addRow(u"작업 환경"_s, m_env);
    envForm->addRow(QString(), envApply);
    m_tabs->addTab(envPage, u"작업 환경"_s);

    // Moving the store database from its file to a PostgreSQL server.
    auto *movePage = new QWidget(m_tabs);
    auto *moveForm = new QFormLayout(movePage);
    // Makes a line edit with an object name, a starting text and the touch height. It is used only
    // while the constructor runs.
    auto field = [&](const char *name, const QString &text) {
        auto *e = new QLineEdit(movePage);
        e->setObjectName(QString::fromUtf8(name));
        e->setText(text);
        e->setMinimumHeight(32);
        return e;
    };
    auto *pgHost = field("txtPG서버", QString());
    // 5432 is PostgreSQL's usual port, given as the starting value.
    auto *pgPort = field("txtPG포트", u"5432"_s);
    auto *pgDb = field("txtPG데이타베이스", QString());
    auto *pgUser = field("txtPG사용자", QString());
    auto *pgPass = field("txtPG암호", QString());
    pgPass->setEchoMode(QLineEdit::Password);
    auto *moveButton = new QPushButton(u"PostgreSQL로 옮기기"_s, movePage);
    moveButton->setObjectName(u"cmdPG이전"_s);
    UiStyle::touchButton(moveButton);
    moveForm->addRow(new QLabel(u"이 매장의 SQLite 자료를 빈 PostgreSQL 데이타베이스로 옮깁니다. 다른 PC의 Tarvix을 모두 끝낸 후 하십시오.\n"
                                  "건수와 무결성 검사가 맞을 때만 다음 시작부터 서버를 쓰며, SQLite 파일은 그대로 남습니다."_s,
                                  movePage));
    moveForm->addRow(u"서버"_s, pgHost);
    moveForm->addRow(u"포트"_s, pgPort);
    moveForm->addRow(u"데이타베이스"_s, pgDb);
    moveForm->addRow(u"사용자"_s, pgUser);
    moveForm->addRow(u"암호"_s, pgPass);
    moveForm->addRow(QString(), moveButton);
    m_tabs->addTab(movePage, u"PostgreSQL로 옮기기"_s);
    connect(moveButton, &QPushButton::clicked, this, [=] {
        MoveToPg::Target t;
        t.host = pgHost->text().trimmed();
        bool ok = false;
        // A port that does not parse as a number is passed on as 0.
        t.port = pgPort->text().trimmed().toInt(&ok);
        if (!ok)
            t.port = 0;
        t.database = pgDb->text().trimmed();
        t.user = pgUser->text().trimmed();
        // The password is the only field that is not trimmed.
        t.password = pgPass->text();
        // The editors show the INI that now names the server, so a later save keeps it.
        if (MoveToPg().start(t))
            load();
    });

    // Settings copy.
    auto *copyPage = new QWidget(m_tabs);
    auto *copyLayout = new QVBoxLayout(copyPage);
    copyLayout->addWidget(new QLabel(u"고른 환경설정을 다른 매장(또는 이 매장의 새 설정)으로 복사합니다."_s, copyPage));
    m_rowsModel = new StoreRowsModel(this);
    m_rows = new QTableView(copyPage);
    m_rows->setObjectName(u"grd환경설정"_s);
    m_rows->setModel(m_rowsModel);
    m_rows->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    copyLayout->addWidget(m_rows, 1);
    auto *copyRow = new QHBoxLayout;
    m_target = new QLineEdit(copyPage);
    m_target->setObjectName(u"txt대상매장"_s);
    // The target store code is capped at 10 characters.
    m_target->setMaxLength(10);
    m_target->setMinimumHeight(32);
    auto *copy = new QPushButton(u"설정 복사"_s, copyPage);
    copy->setObjectName(u"cmd설정복사"_s);
    UiStyle::touchButton(copy);
    copyRow->addWidget(new QLabel(u"대상 매장코드"_s, copyPage));
    copyRow->addWidget(m_target);
    copyRow->addWidget(copy);
    copyRow->addStretch();
    copyLayout->addLayout(copyRow);
    m_tabs->addTab(copyPage, u"설정 복사"_s);
    connect(copy, &QPushButton::clicked, this, [this] {
        // With no row selected the row index is -1, and a negative id is treated as nothing
        // chosen.
        const int id = m_rowsModel->id(m_rows->currentIndex().row());
        if (id < 0) {
            inform(u"메세지"_s, u"복사할 환경설정을 고르십시오."_s);
            return;
        }
        const QString store = m_target->text().trimmed();
        if (store.isEmpty()) {
            inform(u"메세지"_s, u"대상 매장코드를 입력하십시오."_s);
            m_target->setFocus();
            return;
        }
        if (!ask(u"설정 복사"_s, u"ID %1 의 환경설정을 [%2] 매장의 새 설정으로 복사하시겠습니까?"_s.arg(id).arg(store)))
            return;
        // The success message shows only for a positive new id.
        if (copySettings(id, store) > 0)
            inform(u"설정 복사"_s, u"["_s + store + u"] 매장의 환경설정을 만들었습니다."_s);
    });

    // Data initialization: one command per kind.
    auto *initPage = new QWidget(m_tabs);
    initPage->setObjectName(u"pageInit"_s);
    auto *initLayout = new QVBoxLayout(initPage);
    initLayout->addWidget(new QLabel(u"초기화 전에 자료를 백업하고 확인합니다. 초기화는 서비스 로그인에서만 할 수 있습니다."_s, initPage));
    auto *grid = new QGridLayout;
    // Makes one button per kind from 0 to KindCount-1, four to a grid row. For example, kind 5
    // lands in row 1, column 1.
    for (int kind = 0; kind < DataInit::KindCount; ++kind) {
        auto *b = new QPushButton(DataInit::caption(kind), initPage);
        b->setObjectName(u"cmd초기화_%1"_s.arg(kind));
        UiStyle::touchButton(b);
        grid->addWidget(b, kind / 4, kind % 4);
        connect(b, &QPushButton::clicked, this, [this, kind] { initialize(kind); });
    }
    initLayout->addLayout(grid);
    m_keepBalances = new QCheckBox(u"전표초기화 때 거래처 잔액 유지 (잔액을 조정전표로 발행)"_s, initPage);
    m_keepBalances->setObjectName(u"chk잔액유지"_s);
    initLayout->addWidget(m_keepBalances);
    initLayout->addStretch();
    m_tabs->addTab(initPage, u"자료 초기화"_s);

    auto *buttons = UiStyle::saveCloseBar(this, new QLabel(u"업체 전용 설정입니다."_s, this), [this] { save(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    resize(900, 640);
    load();
}

void ConfigVornForm::load()
{
    LoadSettingsRow(m_row);
    const IniSettings &ini = settings().ini;
    for (const QString &key : m_ini.keys())
        m_ini.setValue(key, m_ini.field(key)->width ? QVariant(ini.text(key)) : QVariant(ini.num(key)));
    // Shows the live connect target, not a saved setting.
    m_env->setCurrentIndex(app().ConnectTarget == 6 ? 1 : 0);
    loadRows();
}

// The keep-balances box counts only for the Slips kind. If start() fails, nothing is closed. On
// success every other screen is closed, then this form's MDI subwindow, or the form itself when it
// has none.
bool ConfigVornForm::initialize(int kind)
{
    DataInit d;
    if (!d.start(kind, kind == DataInit::Slips && m_keepBalances->isChecked()))
        return false;
    // Every screen holds data that is gone now.
    Shell::instance().closeAllScreens(this);
    if (auto *w = qobject_cast<QMdiSubWindow *>(parentWidget()))
        w->close();
    else
        close();
    return true;
}

void ConfigVornForm::loadRows() { m_rowsModel->setRows(StoreSettingsRows()); }

// The list is reloaded only when the copy returned a positive id, so the new row shows up.
int ConfigVornForm::copySettings(int id, const QString &store)
{
    const int newId = CopyStoreSettingsRow(id, store);
    if (newId > 0)
        loadRows();
    return newId;
}

// Choosing the current target returns true without asking. ConnectTarget is set before m_reconnect
// runs, so the reconnect sees the new target. On failure the previous target is restored, the old
// database is reconnected (its result is not checked), and the combo is reset.
bool ConfigVornForm::switchEnvironment(int target)
{
    AppState &st = app();
    const int before = st.ConnectTarget;
    if (target == before)
        return true;
    if (!ask(u"작업 환경"_s, u"작업 환경을 바꾸면 열려있는 모든 폼을 종료합니다. 바꾸시겠습니까?"_s))
        return false;
    st.ConnectTarget = target;
    if (!m_reconnect()) {
        // Back to the database that worked.
        st.ConnectTarget = before;
        m_reconnect();
        m_env->setCurrentIndex(before == 6 ? 1 : 0);
        return false;
    }
    LoadStoreSettings();
    Shell::instance().applySettings();
    return true;
}

// The two code fields are compared before any question; both empty counts as equal. A failed row
// save stops the method. Every INI key is still tried after a failure, because of the && order.
// The service code is set only when it is not blank after trimming, but the untrimmed text is
// stored.
bool ConfigVornForm::save()
{
    const QString code = m_newCode->text();
    if (code != m_newCode2->text()) {
        inform(u"메세지"_s, u"새 서비스 코드와 확인이 다릅니다."_s, MsgIcon::Warning);
        m_newCode->setFocus();
        return false;
    }
    if (!ask(u"환경설정"_s, u"변경된 환경설정 내역을 적용하시겠습니까?"_s))
        return false;
    if (!SaveSettingsRow(m_row))
        return false;
    bool iniOk = true;
    for (const QString &key : m_ini.keys())
        iniOk = SaveIniSetting(key, m_ini.value(key)) && iniOk;
    if (!code.trimmed().isEmpty())
        iniOk = Login::setServiceCode(code) && iniOk;
    if (!iniOk)
        inform(u"ERROR"_s, u"설정 파일에 저장할 수 없습니다.\n\n"_s + app().IniPath, MsgIcon::Critical);
    // No reconnect happens here, so DbType keeps its value from before the INI reload.
    const int dbType = app().DbType;
    LoadIniSettings();
    app().DbType = dbType;
    LoadStoreSettings();
    // The settings are applied even after an INI failure; the return value is what reports that
    // failure.
    Shell::instance().applySettings();
    return iniOk;
}
