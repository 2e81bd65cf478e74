/*
 * Registers the five analysis screens with the screen registry, each under its form name and with
 * a factory that builds the screen as a child of the given parent; two entries also pass a
 * caption, the other three an empty string.
 */
#include "closing/ui/AnalysisScreens.h"
#include "closing/ui/AnalysisScreen.h"
#include "core/ui/ScreenRegistry.h"

using namespace Qt::StringLiterals;

namespace AnalysisScreens {
void registerScreens()
{
    ScreenRegistry::add(u"frm상품매출현황"_s, QString(), [](QWidget *p) { return new ProductSalesScreen(p); });
    ScreenRegistry::add(u"frm상품매출현황_그룹별"_s, u"상품매출현황(그룹별)"_s, [](QWidget *p) { return new GroupSalesScreen(p); });
    ScreenRegistry::add(u"frm판매집계_매출집계_마감후"_s, QString(), [](QWidget *p) { return new SalesSummaryScreen(p); });
    ScreenRegistry::add(u"frm판매집계_현금집계_마감후"_s, u"현금집계(마감후)"_s, [](QWidget *p) { return new CashSummaryScreen(p); });
    ScreenRegistry::add(u"frm회전율분석"_s, QString(), [](QWidget *p) { return new TurnoverScreen(p); });
}
}
