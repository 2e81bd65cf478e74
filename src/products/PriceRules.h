#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"

struct ProductRow;

// The settings the price rules read, taken from the settings record once so
// that grids and the counter can price a line without touching anything else.
struct PriceSettings
{
    // INI 부가세계산: 0 VAT charged, 1 VAT switched off, 2 charged on
    // VAT-exempt products too. INI 부가세포함여부 1: prices include VAT.
    int 부가세계산 = 0;
    int 부가세포함여부 = 0;
    // Which selling price column a shop uses (see sellingColumn).
    int 단가단계 = 0;
    int 단가종류1 = 0;
    // Automatic selling price for a new purchase price.
    int 판매단가자동등록 = 0;
    double 판매단가_적용률 = 0;
    qint64 판매단가_적용금액 = 0;
    int 판매단가_반올림 = 0;
    // Discounts: rounding unit and mode of discounted prices, and the shop's
    // discount sale (products marked 할인판매) with its rate and period.
    int 할인자동등록 = 0;
    double 할인_적용률 = 0;
    qint64 할인_적용금액 = 0;
    int 할인_반올림 = 0;
    QString 할인_시작일; // "yyyymmdd", "" = open
    QString 할인_종료일;

    // The values of the settings record in use.
    static PriceSettings current();
};

// One row of a product's discount rates (상품별할인율).
struct ProductDiscountRow
{
    QString 적용시작일; // "yyyymmdd"
    double 할인율 = 0;
};

// Pure price rules of the store products: every input is given, nothing is
// read. cls사용제품's price operations load their rows and call these.
namespace PriceRules {

// VAT split of a price (price in, supply value and VAT out).
void vatSplit(const PriceSettings &s, bool exempt, Money &price, Money &vat);
// The same, taking the price as VAT-inclusive whatever the setting.
void vatSplitInclusive(const PriceSettings &s, bool exempt, Money &price, Money &vat);

// The selling price column: 기본단가 when 단가단계 is not 0, else 도매단가
// when 단가종류1 is not 0, else 소매단가.
QString sellingColumn(const PriceSettings &s);
// The product's price in that column.
Money sellingPrice(const PriceSettings &s, const ProductRow &product);

// Automatic selling price for a new purchase price. current입고단가 is the
// product's stored purchase price, price the current price of the target
// column (replaced when a new one is computed). Sets changed.
Money autoSellingPrice(const PriceSettings &s, const Money &current입고단가, const Money &new입고단가, bool &changed, Money &price);

// The discount rate of the latest row starting on or before date (0 when none).
double productDiscountRate(const QList<ProductDiscountRow> &rows, const QString &date);
// Price less that rate, rounded at 할인_적용금액 by 할인_반올림 (whole won
// when not set). A price of 0 or no row leaves the price unchanged.
Money productDiscounted(const PriceSettings &s, const QList<ProductDiscountRow> &rows, const QString &date, const Money &price);

// The shop's discount sale: a product marked 할인판매 sells at 할인_적용률
// percent less while 할인자동등록 is on and date lies in the discount period.
bool discountSaleApplies(const PriceSettings &s, int 할인판매, const QString &date);
Money discountSalePrice(const PriceSettings &s, int 할인판매, const QString &date, const Money &price);

// Rounds to a multiple of unit won: mode 1 cut, 2 up, 3 half up; other
// modes leave the value as it is. unit 0 or 1 means whole won.
Money roundAt(const Money &value, qint64 unit, int mode);
// Price less rate percent, in whole won, then rounded at unit by mode.
Money discounted(const Money &price, double rate, qint64 unit, int mode);
}
