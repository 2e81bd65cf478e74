#pragma once

namespace StockInquiryScreens {
// Plugs the stock inquiry screens into the screen registry.
void registerScreens();
}
