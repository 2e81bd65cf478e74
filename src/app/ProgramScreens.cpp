/*
 * Wires the program's screens in one call: install() runs each screen group's registration,
 * installs the 창고입출전표 link and InitBalance, then hands MoveToPg an integrity check. That check
 * formats each difference from SlipCheck::all() as one line and joins them with newlines, giving
 * an empty string when there is none.
 */
#include "app/ProgramScreens.h"
#include "cards/ui/CardScreens.h"
#include "closing/ui/AnalysisScreens.h"
#include "closing/ui/CashScreens.h"
#include "closing/ui/SummaryScreens.h"
#include "exchange/ui/HandTermScreen.h"
#include "inventory/ui/OrderScreens.h"
#include "invoices/ui/InvoiceScreens.h"
#include "inventory/ui/StockInquiryScreens.h"
#include "inventory/ui/StocktakeScreens.h"
#include "printing/ui/DeviceLinkScreen.h"
#include "partners/ui/PartnerScreens.h"
#include "partners/ui/PriceScreens.h"
#include "pos/ui/PosScreens.h"
#include "pos/ui/TouchDialogs.h"
#include "products/ui/ProductScreens.h"
#include "core/MoveToPg.h"
#include "slips/InitBalance.h"
#include "slips/SlipCheck.h"
#include "slips/cls창고입출전표.h"
#include "slips/ui/SalesSlipScreens.h"
#include "slips/ui/StockSlipScreens.h"

namespace ProgramScreens {
void install()
{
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
    cls창고입출전표::installLink();
    InitBalance::install();
    // A move to PostgreSQL runs tarvix-admin check's comparison on the copy.
    MoveToPg::setIntegrityCheck([] {
        QStringList lines;
        // The lambda runs when MoveToPg calls it, so it checks the database in use at that time,
        // not at install.
        for (const CheckDifference &d : SlipCheck::all())
            lines << SlipCheck::format(d);
        return lines.join(QLatin1Char('\n'));
    });
}
}
