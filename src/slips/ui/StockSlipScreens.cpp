#include "slips/ui/StockSlipScreens.h"
#include "core/ui/ScreenRegistry.h"

namespace StockSlipScreens {
void registerScreens()
{
}
}
