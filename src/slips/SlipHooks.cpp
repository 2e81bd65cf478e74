#include "slips/SlipHooks.h"
#include "products/ProductEvents.h"
#include "slips/cls입출상품.h"

namespace SlipHooks {
void install()
{
    // Sales costed while the stock had no cost use the purchase price, so a
    // new price changes the product's stored line figures.
    ProductEvents::setPurchasePriceChanged([](const QString &code) { cls입출상품::Action재고재계산(code); });
}
}
