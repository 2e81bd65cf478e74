/*
 * One process-wide handler receives purchase-price notices; setting it replaces the old one, and
 * notices do nothing while it is empty.
 */
#include "products/ProductEvents.h"

namespace {
ProductEvents::Handler &handler()
{
    static ProductEvents::Handler h;
    return h;
}
}

namespace ProductEvents {
void setPurchasePriceChanged(Handler h) { handler() = std::move(h); }

void purchasePriceChanged(const QString &productCode)
{
    if (handler())
        handler()(productCode);
}
}
