#pragma once
#include <QList>
#include <QSet>
#include <QStringList>
#include <QString>
#include "pos/PosPricing.h"
#include "products/ProductRow.h"

// Where the counter finds products and the rows their prices depend on. The
// cart asks once per scan, never per keystroke; tests may give their own.
class PosLookup
{
public:
    // Lookup kinds of a scanned code, tried in this order.
    enum Kind { 바코드, 사용자코드, 확장바코드, 약어 };

    virtual ~PosLookup() = default;
    // One live product by the kind; for an extended barcode also the pack
    // quantity and the pack's sale price.
    virtual bool find(const QString &code, Kind kind, ProductRow &out, double *packQty, Money *packPrice) = 0;
    // The live product of a code (re-read after the picker).
    virtual bool byCode(const QString &code, ProductRow &out) = 0;
    // Live products whose name starts with / contains the text.
    virtual QList<ProductRow> byName(const QString &text, bool startsWith) = 0;
    // Of the codes, those a live product has as barcode, user code or
    // extended barcode: a batch check before a long list of finds. By
    // default every code may be one.
    virtual QSet<QString> knownCodes(const QStringList &codes) { return QSet<QString>(codes.begin(), codes.end()); }
    // The rows the product's price needs for this kind, partner and date;
    // slipKey (work date + slip number) bounds the last purchase for "반출".
    virtual PosPriceData priceData(const PosSettings &s, const ProductRow &product, int kind, const QString &partner,
                                   const QString &workDate, const QString &slipKey) = 0;
};

// The store database, through the product and partner classes.
class PosDbLookup : public PosLookup
{
public:
    bool find(const QString &code, Kind kind, ProductRow &out, double *packQty, Money *packPrice) override;
    bool byCode(const QString &code, ProductRow &out) override;
    QList<ProductRow> byName(const QString &text, bool startsWith) override;
    QSet<QString> knownCodes(const QStringList &codes) override;
    PosPriceData priceData(const PosSettings &s, const ProductRow &product, int kind, const QString &partner, const QString &workDate,
                           const QString &slipKey) override;

    // The unit price of the newest live purchase line (kind 0) of the
    // partner and product in the logged-in store whose work date + slip
    // number is below beforeKey. found false when there is none.
    static Money lastPurchasePrice(const QString &partner, const QString &product, const QString &beforeKey, bool *found);
};
