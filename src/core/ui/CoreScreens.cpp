/*
 * Registers each core screen under its form name with ScreenRegistry, together with a factory
 * lambda that builds the form on the given parent widget.
 */
#include "core/ui/AboutForm.h"
#include "core/ui/BackupScreen.h"
#include "core/ui/ConfigAdminForm.h"
#include "core/ui/ConfigForm.h"
#include "core/ui/ConfigVornForm.h"
#include "core/ui/MenuForm.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/StaffForm.h"

using namespace Qt::Literals::StringLiterals;

// The screens of this library, plugged into the registry on first use.
void registerCoreScreens()
{
    // These names are the keys other code opens screens by, for example LoginAdminForm showing
    // "frmConfig_Vorn" through Shell. The second argument is left empty for every screen here.
    ScreenRegistry::add(u"frmConfig"_s, QString(), [](QWidget *p) { return new ConfigForm(p); });
    ScreenRegistry::add(u"frmConfig_Admin"_s, QString(), [](QWidget *p) { return new ConfigAdminForm(p); });
    ScreenRegistry::add(u"frmConfig_Vorn"_s, QString(), [](QWidget *p) { return new ConfigVornForm(p); });
    ScreenRegistry::add(u"frm직원관리"_s, QString(), [](QWidget *p) { return new StaffForm(p); });
    ScreenRegistry::add(u"frmMenu"_s, QString(), [](QWidget *p) { return new MenuForm(p); });
    ScreenRegistry::add(u"frmBackup"_s, QString(), [](QWidget *p) { return new BackupScreen(p); });
    ScreenRegistry::add(u"frmAbout"_s, QString(), [](QWidget *p) { return new AboutForm(p); });
}
