#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include "core/Money.h"
#include "products/cls사용제품.h"
#include "products/cls확장바코드.h"

// The working part of the product edit screens: a new product with its
// generated codes, the checks before saving (name, duplicate barcode and
// user code, duplicate abbreviation), the automatic selling price, pack
// barcodes, discount rates and deleting with a question. Messages go
// through the message sink; holds no widgets.
class ProductEditor
{
public:
    cls사용제품 product;
    bool isNew = true;

    // A new product: next product code, user code and barcode, pack and
    // sales unit 1, found by initial consonants.
    void startNew();
    // Loads a live product; false when there is none.
    bool load(const QString &code);

    // The checks of a save, each with its message; false at the first
    // that fails. focus receives the column to correct.
    bool check(QString *focus = nullptr) const;
    // Checks, then inserts or updates; a new product keeps the code it
    // was shown with unless another PC took it meanwhile.
    bool save(QString *focus = nullptr);
    // Asks (no as the default), then marks the product deleted.
    bool remove();

    // The automatic selling price for a new purchase price: sets the price
    // column the settings choose and returns true when it changed.
    bool applyAutoPrice(const Money &new입고단가);
    // The price in the column the settings choose, and setting it.
    Money sellingPrice() const;
    void setSellingPrice(const Money &price);
    static QString sellingColumn();

    // ---- pack barcodes (확장바코드) ----
    QList<ExtBarcodeRow> packs() const;
    // A further barcode for qty units at unit price price; refuses an empty
    // barcode, a quantity below one and a barcode any product already has.
    bool addPack(const QString &barcode, double qty, const Money &price);
    bool removePack(const QString &바코드코드);

    // ---- discount rates (상품별할인율) ----
    // startDate "yyyymmdd" or "yyyy-mm-dd"; rate 0 to 100.
    bool setDiscount(const QString &startDate, double rate);
    bool removeDiscount(const QString &startDate);

private:
    QString m_shownCode; // the generated code a new product was shown with
};

// Taking catalogue products (제품) over into the store's master.
namespace CatalogueTakeOver {
struct Result
{
    int added = 0;      // new store products
    int revived = 0;    // deleted store products reset to the catalogue
    QStringList already;   // codes already live in the store
    QStringList duplicate; // codes whose barcode another product has
    int failed = 0;
};
// Takes the codes over one by one; asks nothing.
Result takeOver(const QStringList &codes);
// The summary shown after a take-over.
QString summary(const Result &r);
// Refreshes the descriptive columns of live store products from the catalogue.
int refresh(const QStringList &codes);
}
