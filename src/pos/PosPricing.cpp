/*
 * Works out the unit price of a product put on the cart from the counter kind, the price-level
 * setting s.단가단계 and rows read beforehand, with no database access. unitPrice picks one source by
 * kind and level, falls back to 소매단가 when that source gives zero, and then lets the product's 할인판매
 * rows lower the result; boxPriced and boxUnitPrice serve the box branch.
 */
#include "pos/PosPricing.h"
#include "pos/PosKind.h"

namespace PosPricing {

bool boxPriced(const ProductRow &product)
{
    bool ok = false;
    // The class text is trimmed before parsing, so a padded 1 still counts; any non-numeric text
    // is not box pricing.
    const int v = product.가격분류.trimmed().toInt(&ok);
    return ok && v == 1;
}

Money boxUnitPrice(const ProductRow &product)
{
    // A zero 포장수량 would divide by zero; for example 박스단가 12000 over 12 units gives 1000 per unit.
    if (product.박스단가.isZero() || product.포장수량 <= 0)
        return Money();
    return product.박스단가 / product.포장수량;
}

Result unitPrice(const PosSettings &s, const ProductRow &p, int kind, bool partnerChosen, const QString &workDate,
                 const PosPriceData &data)
{
    Result r;
    // Payment kinds carry no product price: the result stays zero with source 없음.
    if (PosKind::isPayment(kind))
        return r;
    // 매입 and 반출 return before the discount-sale step, so 할인판매 never changes them.
    if (kind == PosKind::매입) {
        r.price = p.입고단가;
        r.source = Source::입고단가;
        return r;
    }
    if (kind == PosKind::반출) {
        if (data.hasLastPurchase && !data.lastPurchase.isZero()) {
            r.price = data.lastPurchase;
            r.source = Source::최근매입단가;
        } else {
            // Never bought from this partner: the product's purchase price.
            r.price = p.입고단가;
            r.source = Source::입고단가;
        }
        return r;
    }
    if (s.단가단계 == 4) {
        r.price = PriceRules::productDiscounted(s.price, data.discounts, workDate, p.기본단가);
        r.source = Source::기본단가할인;
    } else if (s.단가단계 != 0) {
        if (partnerChosen) {
            PartnerPriceInput in;
            in.제품코드 = p.제품코드;
            in.제품분류 = p.제품분류;
            in.입고단가 = p.입고단가;
            in.기본단가 = p.기본단가;
            in.rows = data.partnerRows;
            r.price = PartnerPriceRules::price(in, workDate, 2, 1);
            r.source = Source::거래처단가;
        }
        if (r.price.isZero()) {
            r.price = p.기본단가;
            r.source = Source::기본단가;
        }
    } else if (PosKind::isWholesale(kind)) {
        r.price = p.도매단가;
        r.source = Source::도매단가;
    } else if (boxPriced(p) && !boxUnitPrice(p).isZero()) {
        r.price = boxUnitPrice(p);
        r.source = Source::박스단가;
    } else {
        r.price = p.소매단가;
        r.source = Source::소매단가;
    }
    // Any branch from the price level on that lands on zero, such as an unset 도매단가 or a zero
    // discounted 기본단가, ends at 소매단가.
    if (r.price.isZero()) {
        r.price = p.소매단가;
        r.source = Source::소매단가;
    }
    const Money sale = PriceRules::discountSalePrice(s.price, p.할인판매, workDate, r.price);
    r.discountSale = sale != r.price;
    r.price = sale;
    return r;
}
}
