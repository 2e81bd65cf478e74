#pragma once
#include "core/ui/SettingFields.h"
#include <QWidget>

class QTabWidget;
class PermissionModel;
class QTableView;

// Saves the columns of a set of editors through the settings module into
// the 환경설정 row in use (inserting the row when the table has none for it).
bool SaveSettingsRow(const FieldEditors &editors);
// Loads the raw 환경설정 row in use into the editors.
void LoadSettingsRow(FieldEditors &editors);

// frmConfig_Admin: the shop's settings row and the login permissions.
class ConfigAdminForm : public QWidget
{
    Q_OBJECT
public:
    explicit ConfigAdminForm(QWidget *parent = nullptr);
    FieldEditors &editors() { return m_editors; }
    PermissionModel *permissionModel() const { return m_permModel; }
    void load();
    bool save();

private:
    void loadPermissions();
    QTabWidget *m_tabs;
    FieldEditors m_editors;
    PermissionModel *m_permModel;
    QTableView *m_perm;
};
