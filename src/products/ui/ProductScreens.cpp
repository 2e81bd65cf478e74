#include "products/ui/ProductScreens.h"
#include "core/ui/ScreenRegistry.h"
#include "products/ui/CatalogueScreen.h"
#include "products/ui/ProductMasterScreen.h"

using namespace Qt::Literals::StringLiterals;

namespace ProductScreens {
void registerScreens()
{
    ScreenRegistry::add(u"frm제품마스터"_s, QString(), [](QWidget *p) { return new ProductMasterScreen(p); });
    ScreenRegistry::add(u"frm사용제품등록"_s, QString(), [](QWidget *p) { return new CatalogueScreen(p); });
}
}
