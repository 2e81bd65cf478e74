#pragma once

namespace CashScreens {
// Plugs the cash drawer closing and cash book screens into the screen registry.
void registerScreens();
}
