#pragma once

namespace PriceScreens {
// Plugs the partner price and points screens into the screen registry.
void registerScreens();
}
