#pragma once
#include "core/Money.h"

// Money arithmetic that refuses to overflow: ok false (and zero) when the
// result leaves the range a count of 1/10,000 won holds, or the factor is
// not a finite number ("inf", "nan" from a file).
namespace MoneyChecked {
// The largest amount a slip, line or total may carry (14 digits of won):
// sums of a handful of them still fit the 64-bit count.
constexpr Money maxAmount() { return Money::fromRaw(99'999'999'999'999LL * Money::Scale); }
Money times(Money m, double factor, bool *ok);
Money plus(Money a, Money b, bool *ok);
// Within ±maxAmount().
bool withinLimit(Money m);
}
