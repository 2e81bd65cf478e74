/*
 * Registers the touch sale form with the screen registry, which builds it on demand.
 */
#include "pos/ui/PosScreens.h"
#include "core/ui/ScreenRegistry.h"
#include "pos/ui/TouchSaleForm.h"

using namespace Qt::StringLiterals;

namespace PosScreens {
void registerScreens()
{
    ScreenRegistry::add(u"frmTouch판매_조합"_s, u"터치판매"_s, [](QWidget *parent) { return new TouchSaleForm(parent); });
}
}
