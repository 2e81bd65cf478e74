/*
 * Single-statement updates of 사용상품 stock, ordering and memo fields by 제품코드, plus replacing a
 * product's carry-over row in 제품정보; none opens a transaction or catches SqlError, so callers
 * handle both.
 */
#include "products/ProductStock.h"
#include "core/Db.h"

using namespace Qt::StringLiterals;

namespace ProductStock {
void setWarehouseQty(const QString &code, double qty)
{
    Db::run(u"UPDATE 사용상품 SET 창고수량 = ? WHERE 제품코드 = ?"_s, {qty, code});
}

// An empty code clears the warehouse quantity of every live product.
void clearWarehouseQty(const QString &code)
{
    if (code.isEmpty())
        Db::run(u"UPDATE 사용상품 SET 창고수량 = 0 WHERE Del_Chk = 0"_s);
    else
        Db::run(u"UPDATE 사용상품 SET 창고수량 = 0 WHERE 제품코드 = ?"_s, {code});
}

void setOrderUnitAndPlace(const QString &code, double orderUnit, const QString &place)
{
    Db::run(u"UPDATE 사용상품 SET 주문단위 = ?, 상품위치 = ? WHERE 제품코드 = ?"_s, {orderUnit, place, code});
}

void setReorderLevels(const QString &code, double target, double orderUnit, double safety)
{
    // Setting levels also turns 적재자동계산 on.
    Db::run(u"UPDATE 사용상품 SET 적정재고 = ?, 주문단위 = ?, 적재자동계산 = 1, 안전재고 = ? WHERE 제품코드 = ?"_s,
            {target, orderUnit, safety, code});
}

void setLastStocktake(const QString &code, const QString &date)
{
    Db::run(u"UPDATE 사용상품 SET 최근조사일 = ? WHERE 제품코드 = ?"_s, {date, code});
}

void appendCheckMemo(const QString &code, const QString &memo)
{
    // The memo is appended with no separator; a NULL memo counts as empty.
    Db::run(u"UPDATE 사용상품 SET Chk_Memo = COALESCE(Chk_Memo, '') || ? WHERE 제품코드 = ?"_s, {memo, code});
}

// Delete then insert: every 제품정보 row of that code is removed whatever its 매장코드, and the pair is
// atomic only inside the caller's transaction.
void replaceCarryOver(const CarryOver &c)
{
    removeCarryOver(c.code);
    Db::run(u"INSERT INTO 제품정보 (제품코드, 이월수량, 매입단가, 재고단가, 최근매입일, 최근매입처, 최근매입수량, 이월일자, 창고이월, "
            "매장코드, Up_Date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {c.code, c.qty, c.buyPrice.toDb(), c.costPrice.toDb(), c.lastBuyDate, c.lastBuyPartner, c.lastBuyQty, c.date,
             c.warehouse, c.store, c.stamp});
}

void removeCarryOver(const QString &code)
{
    Db::run(u"DELETE FROM 제품정보 WHERE 제품코드 = ?"_s, {code});
}
}
