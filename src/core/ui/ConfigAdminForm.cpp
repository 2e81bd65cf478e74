#include "core/ui/ConfigAdminForm.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Permission.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "core/ui/Commands.h"
#include "core/ui/Shell.h"
#include "core/ui/UiStyle.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using SettingFields::Kind;

namespace {
QVariant bindable(const FieldEditors &e, const QString &key)
{
    const SettingFields::Field *f = e.field(key);
    const QVariant v = e.value(key);
    switch (f->kind) {
    case Kind::Real: return v.toDouble();
    case Kind::Flag:
    case Kind::Number:
    case Kind::Choice: return v.toInt();
    default: return v.toString();
    }
}
}

void LoadSettingsRow(FieldEditors &editors)
{
    QSqlRecord r;
    try {
        QSqlQuery q = Db::run(u"SELECT * FROM 환경설정 WHERE ID = ?"_s, {app().SettingsId});
        if (q.next())
            r = q.record();
    } catch (const SqlError &e) {
        logError(u"frmConfig_Admin.Load"_s, e.text);
    }
    for (const QString &key : editors.keys()) {
        const SettingFields::Field *f = editors.field(key);
        const QVariant v = ValueUtility::field(r, key);
        if (f->kind == Kind::Real)
            editors.setValue(key, ValueUtility::toDouble(v));
        else if (f->kind == Kind::Flag || f->kind == Kind::Number || f->kind == Kind::Choice)
            editors.setValue(key, ValueUtility::toInt(v));
        else
            editors.setValue(key, ValueUtility::text(v).trimmed());
    }
}

bool SaveSettingsRow(const FieldEditors &editors)
{
    AppState &st = app();
    try {
        Transaction t;
        const bool exists = Db::exists(u"SELECT ID FROM 환경설정 WHERE ID = ?"_s, {st.SettingsId});
        QStringList cols;
        QVariantList binds;
        for (const QString &key : editors.keys()) {
            cols << key;
            binds << bindable(editors, key);
        }
        if (exists) {
            QStringList sets;
            for (const QString &c : cols)
                sets << c + u" = ?"_s;
            binds << st.SettingsId;
            Db::run(u"UPDATE 환경설정 SET "_s + sets.join(u", "_s) + u" WHERE ID = ?"_s, binds);
        } else {
            if (!cols.contains(u"매장코드"_s)) {
                cols << u"매장코드"_s;
                binds << st.StoreCode;
            }
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i)
                marks << u"?"_s;
            Db::run(u"INSERT INTO 환경설정 ("_s + cols.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s) + u")"_s, binds);
            st.SettingsId = ValueUtility::toInt(Db::scalar(u"SELECT MAX(ID) FROM 환경설정"_s));
        }
        t.commit();
        return true;
    } catch (const SqlError &e) {
        logError(u"SaveSettingsRow"_s, e.text);
        inform(u"ERROR"_s, u"환경설정을 저장하지 못했습니다.\n\n"_s + e.text, MsgIcon::Critical);
        return false;
    }
}

ConfigAdminForm::ConfigAdminForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmConfig_Admin"_s);
    setWindowTitle(u"매장환경설정"_s);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"tabConfig"_s);
    m_editors.build(SettingFields::storeFields(), m_tabs);

    auto *permPage = new QWidget(m_tabs);
    auto *permLayout = new QVBoxLayout(permPage);
    permLayout->addWidget(new QLabel(u"화면마다 열 수 있는 등급을 고릅니다. 마스터 등급은 모든 화면을 엽니다."_s, permPage));
    m_perm = new QTableWidget(0, 4, permPage);
    m_perm->setObjectName(u"grdPermission"_s);
    m_perm->setHorizontalHeaderLabels({u"화면"_s, u"판매자"_s, u"관리자"_s, u"사장"_s});
    m_perm->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_perm->verticalHeader()->setDefaultSectionSize(34);
    m_perm->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_perm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    permLayout->addWidget(m_perm);
    m_tabs->addTab(permPage, u"로그인 권한"_s);

    auto *buttons = UiStyle::saveCloseBar(this, new QLabel(u"매장 "_s + app().StoreCode + u" 의 설정"_s, this), [this] { save(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    resize(900, 640);
    load();
}

void ConfigAdminForm::load()
{
    LoadSettingsRow(m_editors);
    loadPermissions();
}

void ConfigAdminForm::loadPermissions()
{
    const QString store = app().StoreCode;
    QList<Permission::Row> rows = Permission::LoadForStore(store);
    // Screens the store has no row for yet are offered too.
    if (Permission::AddMissing(store, Commands::permissionDefaults(), false) > 0)
        rows = Permission::LoadForStore(store);
    m_perm->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const Permission::Row &r = rows[i];
        auto *name = new QTableWidgetItem(r.사용자폼명.isEmpty() ? r.폼명 : r.사용자폼명);
        name->setData(Qt::UserRole, r.id);
        name->setToolTip(r.폼명);
        m_perm->setItem(i, 0, name);
        const int flags[3] = {r.퍼미션1, r.퍼미션2, r.퍼미션3};
        for (int c = 0; c < 3; ++c) {
            auto *it = new QTableWidgetItem;
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            it->setCheckState(flags[c] ? Qt::Checked : Qt::Unchecked);
            it->setData(Qt::UserRole, flags[c] ? 1 : 0);
            m_perm->setItem(i, c + 1, it);
        }
    }
}

bool ConfigAdminForm::save()
{
    if (!ask(u"환경설정"_s, u"변경된 환경설정 내역을 적용하시겠습니까?"_s))
        return false;
    Shell &shell = Shell::instance();
    if (shell.hasScreens(this)
        && !ask(u"환경설정"_s, u"환경설정을 적용한뒤에는 열려있는 모든 폼을 종료합니다. 적용하시겠습니까?"_s))
        return false;
    if (!SaveSettingsRow(m_editors))
        return false;
    const QString store = app().StoreCode;
    bool permOk = true;
    for (int i = 0; i < m_perm->rowCount(); ++i) {
        int now[3];
        bool changed = false;
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem *it = m_perm->item(i, c + 1);
            now[c] = it->checkState() == Qt::Checked ? 1 : 0;
            changed = changed || now[c] != it->data(Qt::UserRole).toInt();
        }
        if (changed)
            permOk = Permission::SaveRow(m_perm->item(i, 0)->data(Qt::UserRole).toInt(), now[0], now[1], now[2], store) && permOk;
    }
    if (!permOk)
        inform(u"ERROR"_s, u"로그인 권한 일부를 저장하지 못했습니다."_s, MsgIcon::Critical);
    LoadStoreSettings();
    shell.applySettings();
    return true;
}
