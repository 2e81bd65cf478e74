#include "closing/ui/AnalysisScreens.h"
#include "core/ui/ScreenRegistry.h"

using namespace Qt::StringLiterals;

namespace AnalysisScreens {
void registerScreens()
{
}
}
