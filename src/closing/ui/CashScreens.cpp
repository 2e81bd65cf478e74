#include "closing/ui/CashScreens.h"
#include "core/ui/ScreenRegistry.h"

using namespace Qt::StringLiterals;

namespace CashScreens {
void registerScreens()
{
}
}
