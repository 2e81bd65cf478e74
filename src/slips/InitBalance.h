#pragma once

// Gives the data initialization its slip side: the partner recalculation
// and the balance slips of a slip initialization that keeps balances.
namespace InitBalance {
void install();
}
