#include "cards/CardVault.h"
#include "app/ProgramScreens.h"
#include "app/Wiring.h"
#include "core/AppState.h"
#include "core/Paths.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/ui/AppSetup.h"
#include "core/ui/GuiSink.h"
#include "core/ui/StartScreen.h"
#include "reports/Report.h"
#include "reports/ui/ReportPreview.h"
#include <QApplication>
#include <QCommandLineParser>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication a(argc, argv);
    QApplication::setApplicationName(u"Tarvix"_s);
    QCommandLineParser cli;
    cli.addHelpOption();
    cli.addOption({u"home"_s, u"Program folder (data, reports, images)."_s, u"DIR"_s});
    cli.process(a);
    if (cli.isSet(u"home"_s))
        Paths::setProgramFolder(cli.value(u"home"_s));

    AppSetup::install(a);
    Wiring::install();
    ProgramScreens::install();
    GuiSink gui;
    setSink(&gui);
    // A build missing a service stops here, not at the first slip it would print.
    if (!servicesReady())
        return 1;
    if (!Startup::prepare())
        return 1;
    // The card-number key is made on the first start; numbers kept in clear
    // by an older version are sealed now.
    CardVault::atStart();
    ReportPreview::install();
    Report::installDefaultForms();
    const Settings &s = settings();
    if (s.store.num(u"관리자로그인"_s) == 1 && s.ini.num(u"터치전용모드"_s) == 0) {
        if (!StartScreen::login())
            return 0;
    } else {
        app().UserLevel = 3;
    }
    QWidget *start = StartScreen::open(s.ini.num(u"프로그램시작"_s));
    Q_UNUSED(start)
    Startup::finish();
    return a.exec();
}
