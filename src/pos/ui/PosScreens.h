#pragma once

namespace PosScreens {
// Plugs the touch counter screens into the screen registry.
void registerScreens();
}
