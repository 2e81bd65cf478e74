#pragma once
#include <QString>
#include <QVariant>
#include "core/Money.h"

// Writes of stock figures on the store product master (사용상품) and of the
// carried-over stock (제품정보) that slips, stocktaking and the closing make.
// Each joins the caller's transaction and throws SqlError.
namespace ProductStock {
// 창고수량 of one product.
void setWarehouseQty(const QString &code, double qty);
// 창고수량 back to 0: of one product, or of every live product when code is empty.
void clearWarehouseQty(const QString &code = QString());
// Order unit and shelf place edited on a stocktaking sheet.
void setOrderUnitAndPlace(const QString &code, double orderUnit, const QString &place);
// Target stock, order unit and safety stock worked out from past sales.
void setReorderLevels(const QString &code, double target, double orderUnit, double safety);
// Day of the last stocktaking that counted the product.
void setLastStocktake(const QString &code, const QString &date);
// Appends a remark to Chk_Memo.
void appendCheckMemo(const QString &code, const QString &memo);

// One product's carried-over row (제품정보) as a closing leaves it.
struct CarryOver
{
    QString code;
    double qty = 0;
    Money buyPrice;
    Money costPrice;
    QString lastBuyDate;
    QString lastBuyPartner;
    double lastBuyQty = 0;
    QString date;
    double warehouse = 0;
    QString store;
    QString stamp;
};
// Replaces the product's carried-over row.
void replaceCarryOver(const CarryOver &c);
// Removes the product's carried-over row.
void removeCarryOver(const QString &code);
}
