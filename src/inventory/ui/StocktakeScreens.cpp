/*
 * Registers six stocktaking screens with ScreenRegistry. Each is registered under a form key and a
 * display title, with a factory that builds the screen widget under the parent it is given.
 */
#include "inventory/ui/StocktakeScreens.h"
#include "core/ui/ScreenRegistry.h"
#include "inventory/ui/StocktakeBusinessScreen.h"
#include "inventory/ui/StocktakeCompareScreen.h"
#include "inventory/ui/StocktakeHistoryScreen.h"
#include "inventory/ui/StocktakeRegisterScreen.h"

using namespace Qt::StringLiterals;

namespace StocktakeScreens {
// The lambdas only construct a screen when the registry calls them, so registering builds no
// widgets.
void registerScreens()
{
    ScreenRegistry::add(u"frm재고실사등록"_s, u"재고실사등록"_s, [](QWidget *p) { return new StocktakeRegisterScreen(p); });
    ScreenRegistry::add(u"frm재고실사조사"_s, u"재고실사조사"_s, [](QWidget *p) { return new StocktakeCompareScreen(p); });
    ScreenRegistry::add(u"frm재고실사_영업중"_s, u"재고실사(영업중)"_s, [](QWidget *p) { return new StocktakeBusinessScreen(p); });
    ScreenRegistry::add(u"frm재고실사_영업중_지난자료"_s, u"재고실사 지난자료"_s, [](QWidget *p) { return new StocktakePastScreen(p); });
    ScreenRegistry::add(u"frm재고실사이력"_s, u"재고실사이력"_s, [](QWidget *p) { return new StocktakeHistoryScreen(p); });
    ScreenRegistry::add(u"frm재고조사환경설정"_s, u"재고조사환경설정"_s, [](QWidget *p) { return new StocktakeOptionsScreen(p); });
}
}
