/*
 * Registers the three order screens in ScreenRegistry under their form names and titles. Each
 * entry has a factory that builds the screen under the given parent widget.
 */
#include "inventory/ui/OrderScreens.h"
#include "core/ui/ScreenRegistry.h"
#include "inventory/ui/OrderEntryScreen.h"
#include "inventory/ui/OrderListScreen.h"
#include "inventory/ui/OrderReorderScreen.h"

using namespace Qt::StringLiterals;

namespace OrderScreens {
void registerScreens()
{
    ScreenRegistry::add(u"frm발주서작성"_s, u"발주서작성"_s, [](QWidget *p) { return new OrderEntryScreen(p); });
    ScreenRegistry::add(u"frm발주서조회"_s, u"발주서조회"_s, [](QWidget *p) { return new OrderListScreen(p); });
    ScreenRegistry::add(u"frm적정재고자동계산"_s, u"적정재고자동계산"_s, [](QWidget *p) { return new OrderReorderScreen(p); });
}
}
