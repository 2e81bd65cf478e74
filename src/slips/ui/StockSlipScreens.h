#pragma once

namespace StockSlipScreens {
// Plugs the adjustment, warehouse, inquiry and expiry screens into the screen registry.
void registerScreens();
}
