#pragma once
#include "core/ui/SettingFields.h"
#include <QWidget>

class QTabWidget;
class QTableWidget;

// Writes the columns of a set of editors into the 환경설정 row in use
// (inserting the row when the table has none for it). False on failure.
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
    QTableWidget *permissionTable() const { return m_perm; }
    void load();
    bool save();

private:
    void loadPermissions();
    QTabWidget *m_tabs;
    FieldEditors m_editors;
    QTableWidget *m_perm;
};
