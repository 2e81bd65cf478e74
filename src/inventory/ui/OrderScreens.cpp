#include "inventory/ui/OrderScreens.h"
#include "core/ui/ScreenRegistry.h"

using namespace Qt::StringLiterals;

namespace OrderScreens {
void registerScreens()
{
}
}
