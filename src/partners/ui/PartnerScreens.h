#pragma once

namespace PartnerScreens {
// Plugs the partner, customer, ledger and payment screens into the screen registry.
void registerScreens();
}
