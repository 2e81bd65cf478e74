/*
 * Registers the six stock screens under their object names, and each factory builds a fresh screen
 * on the given parent. The adjustment and warehouse classes are each registered twice, once with
 * the size flag false and once with it true.
 */
#include "slips/ui/StockSlipScreens.h"
#include "core/ui/ScreenRegistry.h"
#include "slips/ui/AdjustmentSlipScreen.h"
#include "slips/ui/InquiryScreens.h"
#include "slips/ui/WarehouseSlipScreen.h"

using namespace Qt::StringLiterals;

namespace StockSlipScreens {
void registerScreens()
{
    ScreenRegistry::add(u"frm조정전표관리"_s, QString(), [](QWidget *p) { return new AdjustmentSlipScreen(false, p); });
    ScreenRegistry::add(u"frm조정전표관리_사이즈"_s, QString(), [](QWidget *p) { return new AdjustmentSlipScreen(true, p); });
    // These names match the object names the warehouse screen gives itself in its constructor.
    ScreenRegistry::add(u"frm창고전표관리"_s, QString(), [](QWidget *p) { return new WarehouseSlipScreen(false, p); });
    ScreenRegistry::add(u"frm창고전표관리_사이즈"_s, QString(), [](QWidget *p) { return new WarehouseSlipScreen(true, p); });
    ScreenRegistry::add(u"frm입출전표조회"_s, QString(), [](QWidget *p) { return new SlipInquiryScreen(p); });
    ScreenRegistry::add(u"frm유효기간관리"_s, QString(), [](QWidget *p) { return new ExpiryScreen(p); });
}
}
