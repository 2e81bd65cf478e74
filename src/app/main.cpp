#include "cards/CardVault.h"
#include "app/ProgramScreens.h"
#include "core/AppState.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/ui/AppSetup.h"
#include "core/ui/GuiSink.h"
#include "core/ui/StartScreen.h"
#include "reports/Report.h"
#include "reports/ui/ReportPreview.h"
#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    QApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvix"));
    QCommandLineParser cli;
    cli.addHelpOption();
    cli.addOption({QStringLiteral("home"), QStringLiteral("Program folder (data, reports, images)."), QStringLiteral("DIR")});
    cli.process(a);
    if (cli.isSet(QStringLiteral("home")))
        Paths::setProgramFolder(cli.value(QStringLiteral("home")));

    AppSetup::install(a);
    ProgramScreens::install();
    GuiSink gui;
    setSink(&gui);
    if (!Startup::prepare())
        return 1;
    // The card-number key is made on the first start; numbers kept in clear
    // by an older version are sealed now.
    CardVault::atStart();
    ReportPreview::install();
    Report::installDefaultForms();
    const Settings &s = settings();
    if (s.store.num(QStringLiteral("관리자로그인")) == 1 && s.ini.num(QStringLiteral("터치전용모드")) == 0) {
        if (!StartScreen::login())
            return 0;
    } else {
        app().UserLevel = 3;
    }
    QWidget *start = StartScreen::open(s.ini.num(QStringLiteral("프로그램시작")));
    Q_UNUSED(start)
    Startup::finish();
    return a.exec();
}
