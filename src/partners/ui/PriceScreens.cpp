#include "partners/ui/PriceScreens.h"
#include "core/ui/ScreenRegistry.h"

namespace PriceScreens {
void registerScreens()
{
}
}
