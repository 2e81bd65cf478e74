/*
 * Registers the partner price screens and the points screens with ScreenRegistry, each under its
 * form name and with a lambda that builds the form on the parent widget it is given.
 */
#include "partners/ui/PriceScreens.h"
#include "core/ui/ScreenRegistry.h"
#include "partners/ui/PointsForms.h"
#include "partners/ui/PriceForms.h"

using namespace Qt::StringLiterals;

namespace PriceScreens {
void registerScreens()
{
    // Empty titles keep the menu's titles.
    ScreenRegistry::add(u"frm거래처별상품"_s, QString(), [](QWidget *p) { return new PricePartnerProductsForm(p); });
    // Unlike the other entries, this one gives a title of its own instead of an empty QString.
    ScreenRegistry::add(u"frm거래처상품별조회"_s, u"거래처상품별조회"_s, [](QWidget *p) { return new PricePartnersOfProductForm(p); });
    ScreenRegistry::add(u"frm거래처별할인율관리"_s, QString(), [](QWidget *p) { return new PricePartnerRatesForm(p); });
    ScreenRegistry::add(u"frm거래처별상품종류별단가관리"_s, QString(), [](QWidget *p) { return new PriceClassRatesForm(p); });
    ScreenRegistry::add(u"frm거래처분류별할인율관리"_s, QString(), [](QWidget *p) { return new PriceGroupRatesForm(p); });
    ScreenRegistry::add(u"frm단가조회"_s, QString(), [](QWidget *p) { return new PriceInquiryForm(p); });
    ScreenRegistry::add(u"frm상품단가할인율관리"_s, QString(), [](QWidget *p) { return new PriceProductRatesForm(p); });
    ScreenRegistry::add(u"frm사은점수관리"_s, QString(), [](QWidget *p) { return new PointsManagerForm(p); });
    ScreenRegistry::add(u"frm포인트대상조회"_s, QString(), [](QWidget *p) { return new PointsTargetsForm(p); });
    ScreenRegistry::add(u"frm사은행사조회"_s, QString(), [](QWidget *p) { return new PointsEventsForm(p); });
}
}
