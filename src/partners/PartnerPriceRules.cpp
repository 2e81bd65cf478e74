/*
 * Works out a partner's unit price for one product from agreement rows that are already loaded.
 * price picks a branch by mode. latest finds the newest row for a code, and discounted takes a
 * percentage rate off a base price.
 */
#include "partners/PartnerPriceRules.h"

namespace {
// The rate is a percentage: a base of 10000 at rate 15 gives 10000 - 1500 = 8500.
Money discounted(const Money &base, double rate) { return base - base * (rate / 100.0); }

// The latest row of the code (by 적용일자, then key), optionally on or before date.
const PartnerPriceRow *latest(const QList<PartnerPriceRow> &rows, const QString &code, const QString *date)
{
    const PartnerPriceRow *best = nullptr;
    for (const PartnerPriceRow &r : rows) {
        if (r.제품코드 != code || (date && r.적용일자 > *date))
            continue;
        // On equal 적용일자 the greater 기본키 wins, compared as strings, so the choice does not depend
        // on row order.
        if (!best || r.적용일자 > best->적용일자 || (r.적용일자 == best->적용일자 && r.기본키 > best->기본키))
            best = &r;
    }
    return best;
}
}

namespace PartnerPriceRules {

Money price(const PartnerPriceInput &in, const QString &date, int mode, int side)
{
    const bool purchase = side == 0;
    if (mode == 2) {
        const PartnerPriceRow *r = latest(in.rows, in.제품코드, &date);
        if (!r)
            return Money();
        return purchase ? r->입고단가 : r->출고단가;
    }
    // The classification row is found with no date limit. A purchase still returns the product's
    // own 입고단가 as soon as any such row exists.
    if (mode == 3) {
        const PartnerPriceRow *r = latest(in.rows, in.제품분류, nullptr);
        if (!r)
            return Money();
        return purchase ? in.입고단가 : discounted(in.기본단가, r->할인율);
    }
    // Modes 1 and 5 need no rows. Every other mode gives an empty Money.
    if (mode == 1 || mode == 5)
        return purchase ? in.입고단가 : discounted(in.기본단가, in.거래처할인율);
    return Money();
}
}
