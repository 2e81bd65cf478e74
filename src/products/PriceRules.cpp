/*
 * Implements the price rules as plain functions over a PriceSettings snapshot. current reads the
 * settings once; the PriceRules functions then compute VAT splits, the selling column and price,
 * automatic selling prices, discounts and rounding without reading anything else. Money values are
 * handled through their raw fixed-point counts where exact integer rounding is needed. discounted
 * and autoSellingPrice both finish in roundAt, so shop rounding is applied the same way in both.
 */
#include "products/PriceRules.h"
#include "core/Settings.h"
#include "products/ProductRow.h"
#include <cmath>

using namespace Qt::StringLiterals;

// The VAT settings come from the INI part and the rest from the store part. The discount dates
// lose their dashes, so yyyy-mm-dd input compares as yyyymmdd strings.
PriceSettings PriceSettings::current()
{
    const Settings &all = settings();
    const StoreSettings &s = all.store;
    PriceSettings p;
    p.부가세계산 = all.ini.num(u"부가세계산"_s);
    p.부가세포함여부 = all.ini.num(u"부가세포함여부"_s);
    p.단가단계 = s.num(u"단가단계"_s);
    p.단가종류1 = s.num(u"단가종류1"_s);
    p.판매단가자동등록 = s.num(u"판매단가자동등록"_s);
    p.판매단가_적용률 = s.real(u"판매단가_적용률"_s);
    p.판매단가_적용금액 = s.num(u"판매단가_적용금액"_s);
    p.판매단가_반올림 = s.num(u"판매단가_반올림"_s);
    p.할인자동등록 = s.num(u"할인자동등록"_s);
    p.할인_적용률 = s.real(u"할인_적용률"_s);
    p.할인_적용금액 = s.num(u"할인_적용금액"_s);
    p.할인_반올림 = s.num(u"할인_반올림"_s);
    p.할인_시작일 = QString(s.text(u"할인_시작일"_s).trimmed()).remove(QLatin1Char('-'));
    p.할인_종료일 = QString(s.text(u"할인_종료일"_s).trimmed()).remove(QLatin1Char('-'));
    return p;
}

namespace {
// Steps 1 and 2 of the split: true when no VAT is charged at all.
bool noVat(const PriceSettings &s, bool exempt)
{
    // An exempt product pays no VAT unless 부가세계산 is 2; otherwise VAT is off only when 부가세계산 is 1.
    // So with 0 an exempt product pays none, while with 2 it is charged.
    if (exempt && s.부가세계산 != 2)
        return true;
    return s.부가세계산 == 1;
}

// Rounds num/den half away from zero to whole won, straight from raw counts.
qint64 wholeWon(qint64 num, qint64 den)
{
    // Works on magnitudes: (2n + d) / (2d) is n/d plus one half, truncated, and then the sign is
    // restored. So 25/10 gives 3 and -25/10 gives -3. den must not be 0.
    const bool neg = (num < 0) != (den < 0);
    const qint64 n = num < 0 ? -num : num;
    const qint64 d = den < 0 ? -den : den;
    const qint64 q = (2 * n + d) / (2 * d);
    return neg ? -q : q;
}

// For 1000 won, num is 10000 won and den is 11 won in raw units, so supply is 909 and VAT is 91.
// The two always add back to the original price.
void splitInclusive(Money &price, Money &vat)
{
    if (price.isZero()) {
        vat = Money();
        return;
    }
    // Supply value = price / 1.1 in whole won, computed exactly.
    const Money supply = Money::won(wholeWon(price.raw() * 10, 11 * Money::Scale));
    vat = price - supply;
    price = supply;
}
}

namespace PriceRules {

void vatSplit(const PriceSettings &s, bool exempt, Money &price, Money &vat)
{
    if (noVat(s, exempt)) {
        vat = Money();
        return;
    }
    // With exclusive prices, the price stays as the supply value and VAT is 10 percent of it.
    if (s.부가세포함여부 != 1) {
        vat = price * 0.1;
        return;
    }
    splitInclusive(price, vat);
}

void vatSplitInclusive(const PriceSettings &s, bool exempt, Money &price, Money &vat)
{
    if (noVat(s, exempt)) {
        vat = Money();
        return;
    }
    splitInclusive(price, vat);
}

QString sellingColumn(const PriceSettings &s)
{
    if (s.단가단계 != 0)
        return u"기본단가"_s;
    if (s.단가종류1 != 0)
        return u"도매단가"_s;
    return u"소매단가"_s;
}

Money sellingPrice(const PriceSettings &s, const ProductRow &product)
{
    if (s.단가단계 != 0)
        return product.기본단가;
    if (s.단가종류1 != 0)
        return product.도매단가;
    return product.소매단가;
}

// Nothing is computed when the new purchase price is zero, the feature is off, the rate is 0, the
// purchase price did not change, or a selling price is already set; the given price is then
// returned with changed false. With rate 20 and purchase 8000, the factor is 0.8, giving 10000
// before roundAt.
Money autoSellingPrice(const PriceSettings &s, const Money &current입고단가, const Money &new입고단가, bool &changed, Money &price)
{
    changed = false;
    const double rate = s.판매단가_적용률;
    if (new입고단가.isZero() || s.판매단가자동등록 == 0 || rate == 0 || new입고단가 == current입고단가 || !price.isZero())
        return price;
    if (rate >= 100 || rate < 0)
        return price; // no selling price can hold such a margin
    // new price = purchase / ((100 - rate) / 100), in whole won.
    const double factor = (100.0 - rate) / 100.0;
    Money p = Money::fromRaw(qint64(std::llround(double(new입고단가.raw()) / factor))).rounded(0);
    p = roundAt(p, s.판매단가_적용금액, s.판매단가_반올림);
    changed = true;
    price = p;
    return p;
}

// Dates compare as yyyymmdd strings. Rows starting after date are ignored; among the rest the
// latest start wins, and among equal starts the first in the list wins.
double productDiscountRate(const QList<ProductDiscountRow> &rows, const QString &date)
{
    const ProductDiscountRow *best = nullptr;
    for (const ProductDiscountRow &r : rows) {
        if (r.적용시작일 > date)
            continue;
        if (!best || r.적용시작일 > best->적용시작일)
            best = &r;
    }
    return best ? best->할인율 : 0;
}

Money productDiscounted(const PriceSettings &s, const QList<ProductDiscountRow> &rows, const QString &date, const Money &price)
{
    if (price.isZero())
        return price;
    const double r = productDiscountRate(rows, date);
    if (r == 0)
        return price;
    return discounted(price, r, s.할인_적용금액, s.할인_반올림);
}

// Empty period bounds are open, and both bounds are inclusive.
bool discountSaleApplies(const PriceSettings &s, int 할인판매, const QString &date)
{
    if (할인판매 != 1 || s.할인자동등록 == 0 || s.할인_적용률 == 0)
        return false;
    if (!s.할인_시작일.isEmpty() && date < s.할인_시작일)
        return false;
    if (!s.할인_종료일.isEmpty() && date > s.할인_종료일)
        return false;
    return true;
}

Money discountSalePrice(const PriceSettings &s, int 할인판매, const QString &date, const Money &price)
{
    if (price.isZero() || !discountSaleApplies(s, 할인판매, date))
        return price;
    return discounted(price, s.할인_적용률, s.할인_적용금액, s.할인_반올림);
}

// Rounds the magnitude and then restores the sign, so negative values round the same way as
// positive ones. With unit 100: mode 1 turns 1299 into 1200, mode 2 turns 1201 into 1300, and mode
// 3 turns 1250 into 1300 and 1249 into 1200.
Money roundAt(const Money &value, qint64 unit, int mode)
{
    if (mode < 1 || mode > 3)
        return value;
    const qint64 u = (unit > 1 ? unit : 1) * Money::Scale;
    const qint64 raw = value.raw();
    const qint64 a = raw < 0 ? -raw : raw;
    qint64 r;
    if (mode == 1)
        r = (a / u) * u;
    else if (mode == 2)
        r = ((a + u - 1) / u) * u;
    else
        r = ((a + u / 2) / u) * u;
    return Money::fromRaw(raw < 0 ? -r : r);
}

// 10000 at 15 percent gives 8500 before roundAt.
Money discounted(const Money &price, double rate, qint64 unit, int mode)
{
    const Money p = (price - price * (rate / 100.0)).rounded(0);
    return roundAt(p, unit, mode);
}
}
