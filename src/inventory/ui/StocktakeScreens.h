#pragma once

// Registers the stocktaking screens with the screen registry.
namespace StocktakeScreens {
void registerScreens();
}
