#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"

// One live agreement row of 거래처별상품 as the price rule needs it.
struct PartnerPriceRow
{
    QString 기본키;
    QString 제품코드; // a product code, or a product classification code
    QString 적용일자; // "yyyymmdd"
    Money 입고단가;
    Money 출고단가;
    double 할인율 = 0;
};

// Everything the partner price of one product needs: the product's figures,
// the partner's standing rate and the partner's live rows for the product
// and for its classification (rows of the current store only).
struct PartnerPriceInput
{
    QString 제품코드;
    QString 제품분류;
    Money 입고단가;
    Money 기본단가;
    double 거래처할인율 = 0;
    QList<PartnerPriceRow> rows;
};

// Pure partner price rule; cls거래처별상품::Proc거래처별단가 loads the rows
// and calls it. Modes and sides as there: 2 partner product price (latest
// row on or before the date), 3 discount per product classification, 1 and
// 5 the partner's standing rate; side 0 purchase, otherwise sale. 0 when
// nothing applies (the caller then uses the product's own price).
namespace PartnerPriceRules {
Money price(const PartnerPriceInput &in, const QString &date, int mode, int side);
}
