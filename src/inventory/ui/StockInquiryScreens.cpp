/*
 * Registers the three stock inquiry screens, each under its form name with an empty second
 * argument and a factory that builds the screen on the given parent.
 */
#include "inventory/StockInquiry.h"
#include "inventory/ui/StockInquiryScreens.h"
#include "inventory/ui/StockInquiryScreen.h"
#include "core/ui/ScreenRegistry.h"

using namespace Qt::StringLiterals;

namespace StockInquiryScreens {
void registerScreens()
{
    ScreenRegistry::add(u"frm현재재고조회"_s, QString(), [](QWidget *p) { return new StockInquiryScreen(p); });
    ScreenRegistry::add(u"frm과보유대상목록"_s, QString(), [](QWidget *p) { return new OverstockScreen(p); });
    ScreenRegistry::add(u"frm직영점별재고조회"_s, QString(), [](QWidget *p) { return new BranchStockScreen(p); });
}
}
