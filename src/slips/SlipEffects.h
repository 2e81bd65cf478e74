#pragma once
#include <QString>
#include "core/Db.h"
#include "core/Money.h"

// Partner figures rebuilt from the slips.
namespace SlipEffects {
// Rebuilds a partner's balance, turnover and daily totals from the
// carry-over and the live slips of the store. Throws SqlError.
void recalculatePartner(const QString &code);
}
