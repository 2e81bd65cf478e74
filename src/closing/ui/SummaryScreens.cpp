#include "closing/ui/SummaryScreens.h"
#include "core/ui/ScreenRegistry.h"

using namespace Qt::StringLiterals;

namespace SummaryScreens {
void registerScreens()
{
}
}
