#pragma once

namespace OrderScreens {
// Plugs the purchase order screens into the screen registry.
void registerScreens();
}
