/*
 * Registers each product screen with ScreenRegistry::add under its form name, together with an
 * empty second string. Each entry also gets a factory lambda that builds the widget on the parent
 * it is given, so no screen exists until the registry calls that lambda.
 */
#include "products/ui/ProductScreens.h"
#include "core/ui/ScreenRegistry.h"
#include "products/ui/CatalogueScreen.h"
#include "products/ui/ClassificationScreens.h"
#include "products/ui/ProductListScreens.h"
#include "products/ui/ProductMasterScreen.h"

using namespace Qt::Literals::StringLiterals;

namespace ProductScreens {
void registerScreens()
{
    ScreenRegistry::add(u"frm제품마스터"_s, QString(), [](QWidget *p) { return new ProductMasterScreen(p); });
    ScreenRegistry::add(u"frm사용제품등록"_s, QString(), [](QWidget *p) { return new CatalogueScreen(p); });
    ScreenRegistry::add(u"frm제품마스터_List"_s, QString(), [](QWidget *p) { return new ProductListScreen(p); });
    ScreenRegistry::add(u"frm코드별제품"_s, QString(), [](QWidget *p) { return new CodeProductsScreen(p); });
    ScreenRegistry::add(u"frm상품디자인별관리"_s, QString(), [](QWidget *p) { return new DesignScreen(p); });
    ScreenRegistry::add(u"frm미사용상품정리"_s, QString(), [](QWidget *p) { return new UnusedProductsScreen(p); });
    // Both classification screens are the same ClassCodeScreen class; only the table, the form
    // name and the title passed to it differ.
    ScreenRegistry::add(u"frm제품분류코드"_s, QString(), [](QWidget *p) {
        return new ClassCodeScreen(ClassCodeTable::productClass(), u"frm제품분류코드"_s, u"제품분류코드"_s, p);
    });
    ScreenRegistry::add(u"frm제품구분코드"_s, QString(), [](QWidget *p) {
        return new ClassCodeScreen(ClassCodeTable::priceClass(), u"frm제품구분코드"_s, u"제품구분코드"_s, p);
    });
    ScreenRegistry::add(u"frm제품코드기초"_s, QString(), [](QWidget *p) { return new CodeBaseScreen(p); });
    ScreenRegistry::add(u"frm제품생성"_s, QString(), [](QWidget *p) { return new ProductCreateScreen(p); });
    // frm제품생성조회 reuses CodeProductsScreen with a true second argument, whereas frm코드별제품 above
    // builds it with the default.
    ScreenRegistry::add(u"frm제품생성조회"_s, QString(), [](QWidget *p) { return new CodeProductsScreen(p, true); });
    ScreenRegistry::add(u"frm제조회사명정리"_s, QString(), [](QWidget *p) { return new MakerNamesScreen(p); });
}
}
