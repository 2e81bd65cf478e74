#pragma once
#include <QString>

namespace SalesSlipScreens {
// Plugs the sales and receiving slip screens into the screen registry.
void registerScreens();
}
