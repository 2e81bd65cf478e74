#pragma once

namespace ProductScreens {
// Plugs the product and classification screens into the screen registry.
void registerScreens();
}
