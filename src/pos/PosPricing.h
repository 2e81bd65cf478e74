#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"
#include "partners/PartnerPriceRules.h"
#include "pos/PosSettings.h"
#include "products/PriceRules.h"
#include "products/ProductRow.h"

// The rows a product's counter price depends on, read once when it is scanned.
struct PosPriceData
{
    QList<ProductDiscountRow> discounts;     // the product's 상품별할인율 rows
    QList<PartnerPriceRow> partnerRows;      // the partner's 거래처별상품 rows for the product
    bool hasLastPurchase = false;            // 반출: a purchase line from this partner exists
    Money lastPurchase;                      // its unit price
};

// Unit price of a product put on the cart, by counter kind and settings.
// Pure: everything comes in.
#ifndef Q_MOC_RUN // moc cannot read Korean enumerators
namespace PosPricing {

// How the price was found (shown by nothing; for tests and the line's basis).
enum class Source { 입고단가, 최근매입단가, 기본단가할인, 거래처단가, 기본단가, 도매단가, 소매단가, 박스단가, 없음 };

struct Result
{
    Money price;
    Source source = Source::없음;
    bool discountSale = false; // the discount sale (할인판매) lowered it
};

// partnerChosen: a real partner (not one of the anonymous codes) is on the slip.
Result unitPrice(const PosSettings &s, const ProductRow &product, int kind, bool partnerChosen, const QString &workDate,
                 const PosPriceData &data);

// True when the product's price class selects box pricing (price class 1).
bool boxPriced(const ProductRow &product);
// Unit price from the box data (박스단가 / 포장수량); 0 when incomplete.
Money boxUnitPrice(const ProductRow &product);
}
#endif
