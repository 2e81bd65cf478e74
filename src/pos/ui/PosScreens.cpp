#include "pos/ui/PosScreens.h"
#include "core/ui/ScreenRegistry.h"
#include "pos/ui/TouchSaleForm.h"

namespace PosScreens {
void registerScreens()
{
    ScreenRegistry::add(QStringLiteral("frmTouch판매_조합"), QStringLiteral("터치판매"), [](QWidget *parent) { return new TouchSaleForm(parent); });
}
}
