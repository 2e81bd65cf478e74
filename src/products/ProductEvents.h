#pragma once
#include <QString>
#include <functional>

// Notices other modules act on without products depending on them.
namespace ProductEvents {
// Runs inside the saving transaction after a product's purchase price
// changed: stock costs of its slip lines may rest on that price, so the
// slips module replays them. The handler throws SqlError to undo the save.
using Handler = std::function<void(const QString &productCode)>;
void setPurchasePriceChanged(Handler handler);
void purchasePriceChanged(const QString &productCode);
}
