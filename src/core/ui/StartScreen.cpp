/*
 * Runs the opening steps after start-up. It adds any missing permission rows, sets the login
 * status text if none is set, and opens the start screen chosen by the setting value. It then
 * registers the run for the program folder. login shows the start-up login form modally and
 * reports the result held in AppState.
 */
#include "core/ui/StartScreen.h"
#include "core/AppState.h"
#include "core/Login.h"
#include "core/Paths.h"
#include "core/Permission.h"
#include "core/ProcessUtility.h"
#include "core/Settings.h"
#include "core/cls직원관리.h"
#include "core/ui/Commands.h"
#include "core/ui/LoginForm.h"
#include "core/ui/MainWindow.h"
#include "core/ui/MenuForm.h"
#include "core/ui/Shell.h"

using namespace Qt::Literals::StringLiterals;

namespace StartScreen {
QWidget *open(int startSetting)
{
    AppState &st = app();
    // A database without permission rows gets the suggested ones once.
    Permission::AddMissing(st.StoreCode, Commands::permissionDefaults(), true);
    // The status text is set only when nothing has set it yet and a user with a level above 0 and
    // a name is known. Its form is name[store] (level name).
    if (Login::statusText().isEmpty() && st.UserLevel > 0 && !st.UserName.isEmpty())
        Login::setStatusText(st.UserName + u"["_s + st.StoreCode + u"] "_s + u"("_s + cls직원관리::levelName(st.UserLevel) + u")"_s);

    QWidget *w;
    // 0 and 1 open a screen through Shell, which reuses an open one. 2 opens a MenuForm of its own
    // that is deleted on close. Any other value opens a MainWindow marked with
    // setEndsProgram(true).
    switch (startSetting) {
    case 0:
        w = Shell::instance().showScreen(u"frmTouch판매_조합"_s);
        break;
    case 1:
        w = Shell::instance().showScreen(u"frm매출전표관리_부가세"_s);
        break;
    case 2: {
        auto *menu = new MenuForm;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->show();
        w = menu;
        break;
    }
    default: {
        auto *main = new MainWindow;
        main->setEndsProgram(true);
        main->showFitted();
        w = main;
        break;
    }
    }
    // From here on a copy ending on the same program folder asks before ending this one.
    ProcessUtility::registerRun(Paths::programFolder(), true);
    return w;
}

bool login()
{
    LoginForm f(LoginForm::Mode::Startup);
    // exec blocks until the form closes. The outcome is read from app().LoginOk and not from the
    // dialog result.
    f.exec();
    return app().LoginOk;
}
}
