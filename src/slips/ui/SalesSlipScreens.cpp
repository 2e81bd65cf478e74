#include "slips/ui/SalesSlipScreens.h"
#include "core/ui/ScreenRegistry.h"

namespace SalesSlipScreens {
void registerScreens()
{
}
}
