#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include "core/Money.h"

// One query with its bound values, ready for a list model.
struct AnalysisQuery
{
    QString sql;
    QVariantList binds;
};

// Filters of the product sales lists. Dates "yyyymmdd" or "yyyy-mm-dd";
// empty texts do not filter.
struct ProductSalesFilter
{
    QString from;
    QString to;
    QString 제품분류;
    QString 가격분류;
    QStringList levels; // up to four 구분키 parts (3, 3, 3, 2 characters)
    QString code;       // prefix of 제품코드
    QString name;
    bool nameContains = false; // else prefix
    QString maker;             // contained in 제조사
    QString customer;          // 거래처코드 of the slip
    QString supplier;          // 매입거래처 of the product
    QString staff;             // 담당코드 of the slip
    bool salesOnly = false;    // count sales (kind 1) only, no returns
    int averageDays = 0;       // 평균판매량 = 판매량 / days (0: column left 0)
    int recentDays = 0;        // 최근판매량 over the last days up to `to` (0: left 0)
};

// What the group view sums by; several may be combined.
enum class SalesGroup { 제품분류, 가격분류, Level1, Level2, Level3, Level4 };

struct TurnoverFilter
{
    QString from;
    QString to;
    enum Basis { None, LastSale, LastPurchase };
    Basis basis = None;
    QString basisDate;
    bool beforeDate = true; // on or before basisDate; else on or after
    bool stockOnly = false;
    double averageDivisor = 0; // 0: average of the lines' 현재고
    enum Bound { NoBound, AtMost, AtLeast };
    Bound bound = NoBound;
    double boundValue = 0;
};

// Footer of the daily sales summary over the period.
struct SalesSummaryTotals
{
    Money 매출, 반입, 매입, 반출;
    Money 매출총계, 매입총계, 매출결제, 매입결제, 매출미수, 매입미수, 매출할인, 매입할인;
    Money 매출이익;
};

struct CashSummaryTotals
{
    Money 수금입출, 수금결제, 수금총계, 지출입출, 지출결제, 지출총계;
};

// Read-only sales analysis: product sales, sales by group, the daily sales
// and cash summaries of closed days and stock turnover. Live slips of the
// current store only; internal transfers (재고단가여부 1 on the slip, the
// line or the partner) stay out of the sales, purchase, product and
// turnover figures.
class SalesAnalysis
{
public:
    // Per product, non-zero sales only, by name. Fields: 제품코드, 바코드,
    // 제품명, 규격, 제조사, 재고수량, 판매량, 판매금액, 이익금총계, 매출수량,
    // 판매비율, 평균판매량, 최근판매량.
    static AnalysisQuery productSales(const ProductSalesFilter &f);
    // Σ 할인 of sales slips and of customer adjustments recorded as discounts.
    static Money totalDiscount(const QString &from, const QString &to);
    // True when no product filter narrows the list (the total discount applies).
    static bool listsAllProducts(const ProductSalesFilter &f);

    // Per group (fields 그룹명, 판매량, 판매금액, 이익금총계, 이익율,
    // 매출비율, 이익비율), by group name; "미분류" for products without one.
    static AnalysisQuery groupSales(const ProductSalesFilter &f, const QList<SalesGroup> &groups);

    // Last closed day ("yyyymmdd", empty when nothing was closed); the
    // summaries after closing never read past it.
    static QString lastClosedDay();
    // Daily (or monthly) sales of closed days: 일자, 매출, 반입, 매입, 반출, 매출이익.
    static AnalysisQuery salesSummary(const QString &from, const QString &to, bool byMonth, const QString &staff = QString());
    static SalesSummaryTotals salesTotals(const QString &from, const QString &to, const QString &staff = QString());
    // Per salesperson: 담당코드, 담당자명, 매출금액, 매출할인, 미수, 판매이익.
    static AnalysisQuery staffSummary(const QString &from, const QString &to);
    // Daily (or monthly) cash of closed days: 일자, 현금수금, 카드수금, 수금계,
    // 현금결제, 카드결제, 결제계.
    static AnalysisQuery cashSummary(const QString &from, const QString &to, bool byMonth);
    static CashSummaryTotals cashTotals(const QString &from, const QString &to);
    // "이익율: 12.5%"; 100% when net sales are 0 but profit is not, else 0%.
    static QString profitRateCaption(Money profit, Money netSales);

    // Fields: 제품코드, 제품명, 소분규격, 재고수량, 판매수량, 평균재고, 회전율,
    // 이익금액, 최근매입처, 최근매입일, 최근일; by name.
    static AnalysisQuery turnover(const TurnoverFilter &f);

    // Puts products on the pending purchase-order list (발주상품 lines with
    // 임시번호 1) of the automatic order screen, each with its sold quantity
    // (0 when none) and the supplier it is bought from. A product already on
    // the list is overwritten only when the user agrees. Returns the lines
    // written, -1 when saving failed (reported).
    struct OrderItem
    {
        QString code;
        double quantity = 0;
    };
    static int addToOrderList(const QList<OrderItem> &items);

    // Day counts typed on the screens: digits only (empty is 0).
    static bool parseDays(const QString &text, int *days);
};
