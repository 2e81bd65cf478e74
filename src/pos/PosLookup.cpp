/*
 * Reads products and price data for the counter from the database. A scan finds a product by
 * barcode, user code, extended barcode or abbreviation, and the picker's choice reads it again by
 * product code. priceData gathers what the cart's pricing needs for one product, kind and partner.
 */
#include "pos/PosLookup.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/ValueUtility.h"
#include "exchange/HandTermFile.h"
#include "partners/cls거래처별상품.h"
#include "pos/PosKind.h"
#include "products/cls사용제품.h"

using namespace Qt::StringLiterals;

bool PosDbLookup::find(const QString &code, Kind kind, ProductRow &out, double *packQty, Money *packPrice)
{
    // Each lookup kind selects its matching record key, with 바코드 as the starting value.
    int k = cls사용제품::키_바코드;
    switch (kind) {
    case 바코드: k = cls사용제품::키_바코드; break;
    case 사용자코드: k = cls사용제품::키_사용자코드; break;
    case 확장바코드: k = cls사용제품::키_확장바코드; break;
    case 약어: k = cls사용제품::키_약어; break;
    }
    cls사용제품 p;
    if (!p.RecordSelect(code, k))
        return false;
    out = p.row();
    // The pack quantity and pack price are written only when the caller passes somewhere to put
    // them.
    if (packQty)
        *packQty = p.확장바코드수량;
    if (packPrice)
        *packPrice = p.확장바코드단가;
    return true;
}

bool PosDbLookup::byCode(const QString &code, ProductRow &out)
{
    cls사용제품 p;
    if (!p.RecordSelect(code, cls사용제품::키_제품코드))
        return false;
    out = p.row();
    return true;
}

QList<ProductRow> PosDbLookup::byName(const QString &text, bool startsWith) { return cls사용제품::TouchData사용상품Load(text, startsWith); }

QSet<QString> PosDbLookup::knownCodes(const QStringList &codes) { return HandTermFile::knownCodes(codes, false); }

PosPriceData PosDbLookup::priceData(const PosSettings &s, const ProductRow &product, int kind, const QString &partner,
                                    const QString &workDate, const QString &slipKey)
{
    PosPriceData d;
    // A return to supplier is priced from this partner's last purchase before the current slip.
    if (kind == PosKind::반출) {
        d.lastPurchase = lastPurchasePrice(partner, product.제품코드, slipKey, &d.hasLastPurchase);
        return d;
    }
    if (PosKind::isSupplierSide(kind) || PosKind::isPayment(kind))
        return d;
    // 단가단계 4 loads the product's discount rates, and any other nonzero level loads partner prices
    // for a real partner only. Level 0 or an anonymous partner leaves the data empty.
    Q_UNUSED(workDate)
    if (s.단가단계 == 4)
        d.discounts = cls사용제품::할인율목록(product.제품코드);
    else if (s.단가단계 != 0 && !PosKind::isAnonymous(partner))
        d.partnerRows = cls거래처별상품::단가목록(partner, product.제품코드, product.제품코드);
    return d;
}

Money PosDbLookup::lastPurchasePrice(const QString &partner, const QString &product, const QString &beforeKey, bool *found)
{
    if (found)
        *found = false;
    try {
        // Date and number are joined so that one comparison keeps only lines from slips before
        // beforeKey, and the newest such line is returned.
        QSqlQuery q = Db::run(u"SELECT 입.단가 FROM 입출상품 AS 입 JOIN 전표마스터 AS 전 ON 전.작업일자 = 입.작업일자 AND 전.전표번호 = 입.전표번호 "
                                             "WHERE 입.제품코드 = ? AND 전.거래처코드 = ? AND 전.전표종류 = 0 AND 입.Del_Chk = 0 AND 전.Del_Chk = 0 "
                                             "AND 전.매장코드 = ? AND 입.작업일자 || 입.전표번호 < ? "
                                             "ORDER BY 입.작업일자 DESC, 입.전표번호 DESC, 입.일련번호 DESC LIMIT 1"_s,
                              {product, partner.trimmed(), app().StoreCode, beforeKey});
        // No row gives zero with found false, so a zero price and no price stay distinct.
        if (!q.next())
            return Money();
        if (found)
            *found = true;
        return Money::fromDb(q.value(0));
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"PosDbLookup.lastPurchasePrice"_s, e.text);
        return Money();
    }
}
