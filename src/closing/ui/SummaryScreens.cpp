/*
 * Registers the three summary screens under their form names and titles, each with a factory that
 * builds the screen under the given parent.
 */
#include "closing/ui/SummaryScreens.h"
#include "closing/ui/SummaryScreen.h"
#include "core/ui/ScreenRegistry.h"

using namespace Qt::StringLiterals;

namespace SummaryScreens {
void registerScreens()
{
    ScreenRegistry::add(u"frm판매집계_마감전"_s, u"판매집계(마감전)"_s, [](QWidget *p) { return new OpenSalesSummaryScreen(p); });
    ScreenRegistry::add(u"frm상품별입출조회"_s, u"상품별입출조회"_s, [](QWidget *p) { return new ProductMovesScreen(p); });
    ScreenRegistry::add(u"frm입고현황"_s, u"입고현황"_s, [](QWidget *p) { return new ReceivingScreen(p); });
}
}
