#include "products/ui/ProductScreens.h"
#include "core/ui/ScreenRegistry.h"

namespace ProductScreens {
void registerScreens()
{
}
}
