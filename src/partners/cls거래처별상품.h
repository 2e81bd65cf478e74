#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"
#include "partners/PartnerPriceRules.h"

// One row of the lists of products of a design.
struct 디자인상품Row
{
    QString 제품코드;
    QString 제품명;
    QString 기본키; // the partner's price row of the product, empty when none (or not asked for)
};

// Prices and discount rates agreed with partners (거래처별상품): a price per
// partner and product from a date, a rate per partner and product
// classification, and a rate per partner classification (거래처코드 holds
// the classification code, 제품코드 is empty).
class cls거래처별상품
{
public:
    // Price modes of Proc거래처별단가.
    enum Mode { 모드_거래처할인율 = 1, 모드_거래처별단가 = 2, 모드_상품분류할인율 = 3, 모드_거래처할인율2 = 5 };
    enum Side { 매입 = 0, 매출 = 1 };

    QString 기본키; // 적용일자 + 4-digit sequence
    QString 거래처코드;
    QString 적용일자;
    QString 제품코드;
    Money 입고단가;
    Money 출고단가;
    QString 수정정보;
    QString 비고;
    int Del_Chk = 0;
    double 할인율 = 0;
    QString 매장코드;
    // Filled by the list operations only.
    QString 거래처명;
    QString 제품명;

    int 작업구분 = 0;
    bool CallerHoldsTransaction = false; // writes join the caller's transaction either way
    bool Found = false;
    int Status = 3;

    bool RecordSelect(const QString &key);
    // 0 insert (key drawn when empty), 1 update prices, remark, date and rate, 2 delete.
    // A second live row for the same partner, product and date is refused.
    bool UpDate(int workKind);
    bool UpDate() { return UpDate(작업구분); }
    bool Delete(const QString &key);
    QString New기본키(const QString &date);
    // 기본키 of a live row with the same partner, product and date ("" when none).
    QString 중복체크(const QString &partner, const QString &product, const QString &date,
                  const QString &exceptKey = QString());

    // Price of the product for the partner on the date by mode and side; 0
    // when nothing applies (the caller then uses the product's own price).
    // Loads the rows once and calls PartnerPriceRules::price (pure).
    Money Proc거래처별단가(const QString &partner, const QString &product, const QString &date, int mode, int side);
    // The partner's live rows (current store) for a product code and for a
    // product classification code, in one query, for PartnerPriceRules.
    static QList<PartnerPriceRow> 단가목록(const QString &partner, const QString &product, const QString &classification);
    // The partner's standing rate (in network mode of the current store).
    static double Fun거래처할인율(const QString &partner);

    // The partner's live price rows with product names, by product name and date.
    QList<cls거래처별상품> DataLoad(const QString &partner);
    // Live partners with their price rows for a product, by partner name.
    QList<cls거래처별상품> 상품별거래처단가(const QString &product);
    // The partner's discount rows per product classification.
    QList<cls거래처별상품> proc거래처별거래처단가(const QString &partner);
    QList<디자인상품Row> proc디자인별상품목록(const QString &design, const QString &partner);
    QList<디자인상품Row> proc디자인별상품목록_기본키제외(const QString &design);
    // Sales partners and branch stores (name filter) with their classification discounts.
    QList<cls거래처별상품> Action거래처별상품종류별할인율DataLoad(const QString &name);
    // Live partner classifications with their rate and remark, by name
    // (거래처코드 = classification code, 거래처명 = its name).
    QList<cls거래처별상품> Action거래처등급별할인율DataLoad(const QString &name = QString());
    // Saves the rate of a partner classification and gives it to every partner of it.
    bool Proc분류별할인율저장(const QString &classification, double rate, const QString &remark);
};
