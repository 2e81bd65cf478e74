#pragma once

namespace SummaryScreens {
// Plugs the summaries before closing, the in/out per product and the receiving status screens into the screen registry.
void registerScreens();
}
