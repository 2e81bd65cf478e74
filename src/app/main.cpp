#include "cards/ui/CardScreens.h"
#include "closing/ui/AnalysisScreens.h"
#include "closing/ui/CashScreens.h"
#include "closing/ui/SummaryScreens.h"
#include "core/AppState.h"
#include "core/MoveToPg.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/ui/AppSetup.h"
#include "core/ui/GuiSink.h"
#include "core/ui/StartScreen.h"
#include "exchange/ui/HandTermScreen.h"
#include "inventory/ui/OrderScreens.h"
#include "invoices/ui/InvoiceScreens.h"
#include "inventory/ui/StockInquiryScreens.h"
#include "inventory/ui/StocktakeScreens.h"
#include "printing/cls출력.h"
#include "printing/ui/DeviceLinkScreen.h"
#include "partners/ui/PartnerScreens.h"
#include "partners/ui/PriceScreens.h"
#include "pos/ui/PosScreens.h"
#include "pos/ui/TouchDialogs.h"
#include "products/ui/ProductScreens.h"
#include "slips/SlipCheck.h"
#include "slips/cls창고입출전표.h"
#include "slips/ui/SalesSlipScreens.h"
#include "slips/ui/StockSlipScreens.h"
#include "reports/cls전표출력.h"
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
    CardScreens::install();
    PrintingScreens::registerScreens();
    PosScreens::registerScreens();
    TouchDialogs::registerScreens();
    SalesSlipScreens::registerScreens();
    StockSlipScreens::registerScreens();
    ProductScreens::registerScreens();
    PartnerScreens::registerScreens();
    PriceScreens::registerScreens();
    StockInquiryScreens::registerScreens();
    OrderScreens::registerScreens();
    InvoiceScreens::registerScreens();
    StocktakeScreens::registerScreens();
    CashScreens::registerScreens();
    AnalysisScreens::registerScreens();
    SummaryScreens::registerScreens();
    ExchangeScreens::registerScreens();
    // A receipt printer set to print statements hands the slip to the report engine.
    cls출력::StatementPrinter() = [](const QString &date, const QString &slipNo) {
        return cls전표출력::Action거래명세서출력(date, slipNo);
    };
    cls창고입출전표::installLink();
    // A move to PostgreSQL runs tarvix-admin check's comparison on the copy.
    MoveToPg::setIntegrityCheck([] {
        QStringList lines;
        for (const CheckDifference &d : SlipCheck::all())
            lines << SlipCheck::format(d);
        return lines.join(QLatin1Char('\n'));
    });
    GuiSink gui;
    setSink(&gui);
    if (!Startup::prepare())
        return 1;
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
