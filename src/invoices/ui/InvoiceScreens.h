#pragma once

namespace InvoiceScreens {
// Plugs the tax invoice screens into the screen registry.
void registerScreens();
}
