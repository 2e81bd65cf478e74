#pragma once

namespace AnalysisScreens {
// Plugs the sales analysis screens into the screen registry.
void registerScreens();
}
