#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"

// One extended barcode: a further barcode of a product, typically of a pack.
struct ExtBarcodeRow
{
    QString 바코드코드;
    QString 바코드구분;
    QString 제품코드;
    QString 바코드;
    double 포장수량 = 0; // units sold when this barcode is scanned
    Money 판매단가;      // unit price of those units
    int Del_Chk = 0;
    QString 제품명;      // filled by DataLoad바코드_제품 only
};

// Extended barcodes 확장바코드.
class cls확장바코드 : public ExtBarcodeRow
{
public:
    int 작업구분 = 0;
    int Status = 3; // 0 inserted, 1 updated, 2 deleted, 3 failed
    bool CallerHoldsTransaction = false;

    // The live row of a barcode (index lookup).
    bool RecordSelect(const QString &barcode);
    // Live barcodes of a product, by 바코드코드.
    static QList<ExtBarcodeRow> DataLoad(const QString &productCode);
    // Live barcodes of live products with the product name; barcodes
    // beginning with text ("" = all), by product name and barcode.
    static QList<ExtBarcodeRow> DataLoad바코드_제품(const QString &text = QString());
    // Units (포장수량) and unit price (판매단가) of a live barcode.
    static bool Fun바코드수량단가(const QString &barcode, double &qty, Money &price);
    // Units and the amount they cost (units x unit price).
    static bool Fun바코드수량금액(const QString &barcode, double &qty, Money &amount);
    // 0 insert (empty 바코드코드 takes New바코드코드), 1 update kind, product,
    // barcode, quantity and price, 2 mark deleted.
    bool UpDate();
    bool UpDate(int workKind);
    // Sets quantity and price of the live row of a barcode.
    static bool Proc확장바코드_수량_단가(const QString &barcode, double qty, const Money &price);
    // "0000000001" upward, one above the highest code ever used.
    static QString New바코드코드();
};
