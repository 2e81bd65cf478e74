#include "pos/ui/PosScreens.h"
#include "core/ui/ScreenRegistry.h"

namespace PosScreens {
void registerScreens()
{
}
}
