#include "core/MoneyChecked.h"
#include <cmath>

namespace MoneyChecked {
Money times(Money m, double factor, bool *ok)
{
    const double r = double(m.raw()) * factor;
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    const bool good = std::isfinite(r) && std::fabs(r) < 9223372036854775808.0;
    if (ok)
        *ok = good;
    return good ? Money::fromRaw(qint64(std::llround(r))) : Money();
}

Money plus(Money a, Money b, bool *ok)
{
    qint64 r = 0;
    const bool good = !__builtin_add_overflow(a.raw(), b.raw(), &r);
    if (ok)
        *ok = good;
    return good ? Money::fromRaw(r) : Money();
}

bool withinLimit(Money m) { return m <= maxAmount() && -m <= maxAmount(); }
}
