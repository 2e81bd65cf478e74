#include "inventory/ui/StockInquiryScreens.h"
#include "core/ui/ScreenRegistry.h"

using namespace Qt::StringLiterals;

namespace StockInquiryScreens {
void registerScreens()
{
}
}
