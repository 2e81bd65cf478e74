#include "partners/ui/PartnerScreens.h"
#include "core/ui/ScreenRegistry.h"

namespace PartnerScreens {
void registerScreens()
{
}
}
