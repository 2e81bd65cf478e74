#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include "core/Money.h"

// A list query with its bound values, as the screens' list models run it.
struct PriceQuery
{
    QString sql;
    QVariantList binds;
};

// The lists the price screens pick from.
namespace PriceLists {
// Live partners of the given kinds (거래구분) without the reserved codes and
// "000000", by name; name filter by the name-search setting, classification
// "" for all. Fields: 거래처코드, 거래처명, 거래구분, 분류명, 할인율, 특이사항, 전화번호.
PriceQuery partners(const QList<int> &kinds, const QString &name, const QString &classification = QString());
// How products are searched.
enum ProductSearch { ByName = 0, ByBarcode = 1, ByDesign = 2 };
// Live products by name (search setting), barcode (exact, also pack
// barcodes) or design name; empty text lists all. Fields: 제품코드, 제품명,
// 규격, 바코드, 디자인명, 제품분류, 입고단가, 도매단가, 소매단가, 기본단가.
PriceQuery products(int how, const QString &text);
// Live product classifications (code, name) by name.
QList<QPair<QString, QString>> productClasses();
// Live partner classifications (code, name) by name.
QList<QPair<QString, QString>> partnerClasses();
}

// Partner products (frm거래처별상품) and partner prices per product
// (frm거래처상품별조회): one partner's price rows per product and date.
class PricePartnerProducts
{
public:
    QString partner;
    QString partnerName;

    // The partner's live rows: 기본키, 제품코드, 제품명, 적용일자, 입고단가, 출고단가, 비고.
    PriceQuery rows() const;
    // The live partners' rows of a product: 기본키, 거래처코드, 거래처명, 적용일자, 입고단가, 출고단가, 비고.
    static PriceQuery partnersOfProduct(const QString &product);
    // The product search; an empty text first asks whether to list every product.
    static bool productQuery(int how, const QString &text, PriceQuery *out);
    // The product's purchase price and its selling price (the shop's selling column).
    static bool productPrices(const QString &product, Money *in, Money *out);

    // A row for a product from the date; refused without a partner, and for a
    // product that already has a live row of that date.
    bool addProduct(const QString &product, const QString &date, const Money &in, const Money &out, const QString &remark);
    // Rows for every product of a design name, all or nothing.
    bool addDesign(const QString &design, const QString &date, const Money &in, const Money &out, const QString &remark);
    // Rewrites a row; a date another live row of the same product starts on is refused.
    static bool change(const QString &key, const QString &date, const Money &in, const Money &out, const QString &remark);
    // Deletes rows after the question; label names them ("선택된 " + label + " 을 삭제합니까?").
    static bool remove(const QStringList &keys, const QString &question);
    static QString deleteQuestion(const QString &label)
    {
        using namespace Qt::StringLiterals;
        return u"선택된 "_s + label + u" 을 삭제합니까?"_s;
    }

private:
    bool needPartner() const;
};

// Standing discount rates of sales partners and branch stores (frm거래처별할인율관리).
namespace PricePartnerRates {
PriceQuery list(const QString &name, const QString &classification);
// Rate in percent (0 to 100) and remark (특이사항); in network mode the rate
// goes to the current store's row.
bool save(const QString &partner, double rate, const QString &remark);
bool validRate(double rate);
}

// Discount rates per partner and product classification (frm거래처별상품종류별단가관리):
// rows of the partner whose 제품코드 is a product classification code.
namespace PriceClassRates {
// Fields: 기본키, 제품코드 (classification), 분류명, 할인율, 적용일자, 비고.
PriceQuery rows(const QString &partner);
// Sets the partner's rate of a classification (one live row per classification).
bool save(const QString &partner, const QString &classification, double rate, const QString &remark);
}

// Discount rates per partner classification (frm거래처분류별할인율관리).
namespace PriceGroupRates {
// Fields: 분류코드, 분류명칭, 할인율, 비고, 거래처수.
PriceQuery list(const QString &name);
// Stores the rate and overwrites the rate of every partner of the classification, after the question.
bool save(const QString &classification, const QString &className, double rate, const QString &remark);
}

// Price inquiry (frm단가조회): products with their prices and, for a partner,
// the partner's price valid on a date.
namespace PriceInquiry {
// Fields of products() plus 거래처입고단가, 거래처출고단가, 적용일자 (of the partner row).
PriceQuery list(int how, const QString &text, const QString &partner, const QString &date);
}

// Product discount rates (상품별할인율, frm상품단가할인율관리).
namespace PriceProductRates {
// Fields: 제품코드, 적용시작일, 할인율.
PriceQuery rows(const QString &product);
// Adds a rate from a date; a second row of the same date is refused.
bool add(const QString &product, const QString &date, double rate);
// Rewrites the row of oldDate.
bool change(const QString &product, const QString &oldDate, const QString &date, double rate);
bool remove(const QString &product, const QString &date);
}
