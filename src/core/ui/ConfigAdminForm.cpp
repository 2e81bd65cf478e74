/*
 * Edits the current store's settings row and its per-screen login permissions on one tabbed form.
 * The setting editors come from SettingFields::storeFields(), and a last tab shows a
 * PermissionModel in a table view. load() fills both parts. save() confirms, writes the row and
 * then the changed permission rows, and finally reloads the store settings and has Shell apply
 * them. LoadSettingsRow and SaveSettingsRow hold the row conversion and are shared with the maker
 * settings form.
 */
#include "core/ui/ConfigAdminForm.h"
#include "core/AppState.h"
#include "core/MessageSink.h"
#include "core/Permission.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "core/ui/Commands.h"
#include "core/ui/CoreListModels.h"
#include "core/ui/Shell.h"
#include "core/ui/UiStyle.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using SettingFields::Kind;

namespace {
// Converts an editor value to the type its field kind binds as: Real to double, Flag, Number and
// Choice to int, and all others to string. f is used without a null check, so key must be one of
// the editors' keys, as the callers' loops over keys() ensure.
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

// The loading side of bindable(): each editor takes its column from the raw row through
// ValueUtility, with the same kind mapping, and text is trimmed.
void LoadSettingsRow(FieldEditors &editors)
{
    const QVariantMap r = LoadStoreSettingsRow();
    for (const QString &key : editors.keys()) {
        const SettingFields::Field *f = editors.field(key);
        const QVariant v = r.value(key);
        if (f->kind == Kind::Real)
            editors.setValue(key, ValueUtility::toDouble(v));
        else if (f->kind == Kind::Flag || f->kind == Kind::Number || f->kind == Kind::Choice)
            editors.setValue(key, ValueUtility::toInt(v));
        else
            editors.setValue(key, ValueUtility::text(v).trimmed());
    }
}

// Gathers one pair of column name and typed value for every editor, then returns what
// SaveStoreSettingsRow reports.
bool SaveSettingsRow(const FieldEditors &editors)
{
    StoreRowValues values;
    for (const QString &key : editors.keys())
        values.append({key, bindable(editors, key)});
    return SaveStoreSettingsRow(values);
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
    m_permModel = new PermissionModel(this);
    m_perm = new QTableView(permPage);
    m_perm->setObjectName(u"grdPermission"_s);
    m_perm->setModel(m_permModel);
    m_perm->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_perm->verticalHeader()->setDefaultSectionSize(34);
    m_perm->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_perm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    permLayout->addWidget(m_perm);
    m_tabs->addTab(permPage, u"로그인 권한"_s);

    // The store code in the label is read once, when the form is built.
    auto *buttons = UiStyle::saveCloseBar(this, new QLabel(u"매장 "_s + app().StoreCode + u" 의 설정"_s, this), [this] { save(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    resize(900, 640);
    // Runs last, after every editor and the model exist.
    load();
}

void ConfigAdminForm::load()
{
    LoadSettingsRow(m_editors);
    loadPermissions();
}

// Reloads the rows only when AddMissing reports added rows. The model then holds the rows as
// stored, ids included, which save() later passes back.
void ConfigAdminForm::loadPermissions()
{
    const QString store = app().StoreCode;
    QList<Permission::Row> rows = Permission::LoadForStore(store);
    // Screens the store has no row for yet are offered too.
    if (Permission::AddMissing(store, Commands::permissionDefaults(), false) > 0)
        rows = Permission::LoadForStore(store);
    m_permModel->setRows(rows);
}

// Asks twice; the second question comes only when Shell reports other open screens. A failed row
// save stops before any permission is written. A permission failure does not stop the loop,
// because the && keeps calling SaveRow for each row. Such a failure is reported, and the method
// still returns true.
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
    for (const Permission::Row &r : m_permModel->changedRows())
        permOk = Permission::SaveRow(r.id, r.퍼미션1, r.퍼미션2, r.퍼미션3, store) && permOk;
    if (!permOk)
        inform(u"ERROR"_s, u"로그인 권한 일부를 저장하지 못했습니다."_s, MsgIcon::Critical);
    // The settings are reloaded after the writes so that applySettings() works from the stored
    // values.
    LoadStoreSettings();
    shell.applySettings();
    return true;
}
