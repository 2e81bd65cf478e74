#pragma once
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include "core/Money.h"
#include "products/ProductRow.h"
#include "products/ProductSql.h"
#include "reports/Report.h"
#include "reports/XlsxExport.h"
#include "slips/SlipSupport.h"

// The current stock inquiry and its two small lists (overstock, stock at
// the branch stores): search conditions, the statements behind the lists,
// the derived figures, totals and valuation, recalculation, prints and
// exports. Holds no widgets; messages go through the message sink.
namespace StockInquiry {

// One search condition of the screen: its caption, the product loader's
// search kind (ProductSearch::Kind) and whether it needs a search text.
struct Condition
{
    QString caption;
    int kind = 0;
    bool needsText = false;
};
// In the order the screen offers them; the name search first.
QList<Condition> conditions();
Condition conditionOf(int kind);

struct Search
{
    int kind = 1; // ProductSearch::제품명
    QString text;
    ProductFilter filter; // classification, price class, supplier, non-dispensing
};

// False (with "검색어가 누락되었습니다.") when the condition needs a text and none is given.
bool check(const Search &s);

// The listing: every column of the store product plus the derived figures
// 상품명, 매장재고, 재고단가, 재고금액 and 상품메모, ordered by name.
ProductSql::ListSql query(const Search &s);

// The derived figures of one product row.
struct Figures
{
    QString 상품명;
    double 현재재고 = 0;
    double 매장재고 = 0;
    double 창고재고 = 0;
    double 적정재고 = 0;
    Money 최근매입단가;
    Money 재고단가;
    Money 재고금액;
    QString 상품메모;
};
// name, spec, stock, warehouse, target, average cost, purchase price, memo.
Figures derive(const QString &name, const QString &spec, double stock, double warehouse, double target, Money average,
               Money purchase, const QString &memo);
Figures derive(const QSqlRecord &product);

// Footer totals of a listing, accumulated row by row.
struct Totals
{
    int count = 0;
    double 현재재고 = 0;
    double 매장재고 = 0;
    double 창고재고 = 0;
    Money 최근매입금액; // Σ stock × latest purchase price
    Money 재고금액;     // Σ stock value
    void add(const Figures &f);
    // "전체건수: n 건" and the totals, for the footer.
    QString text() const;
};

// ---- recalculation (each asks first, ends with "작업완료"; false when refused or failed)
bool recalcAll();
// The products listed, with "총 리스트 n 건 중 i 건 실행..." as progress.
bool recalcListed(const QStringList &codes);
bool recalcOne(const QString &code);
bool recalcWarehouse();

// ---- print and export of the listed products (store product records)
RecordList records(const Search &s);
// Stock ledger "재고대장"; byProduct: the layout titled "재고 대장(상품별)".
ReportResult printLedger(const RecordList &products, bool byProduct);
XlsxExport::Result exportList(const RecordList &products);

// ---- histories of one product for a period ("yyyymmdd")
// The detailed transaction history: every live goods line with its kind
// (구분), partner, the quantity in its kind's column (매입 ... 조출), price,
// cost and stock before and after, by work date and slip number.
ProductSql::ListSql detailHistory(const QString &code, const QString &from, const QString &to);
// The warehouse movement history: per day moved in (반입), out (반출) and
// the warehouse stock after it (재고수량).
ProductSql::ListSql warehouseHistory(const QString &code, const QString &from, const QString &to);

// ---- overstock: products whose stock exceeds the safety stock (the
// maximum here), grouped by name: 상품명, 최대재고, 현재고, 초과수량.
ProductSql::ListSql overstockQuery();
ReportResult printOverstock(const QList<QVariantList> &rows);
QString overstockFooter(int count);

// ---- stock at the branch stores from the live warehouse transfer slips:
// per product name, moved out (이동구분 1) minus moved back (0):
// 상품명, 재고수량, 단가, 재고금액.
struct BranchSearch
{
    QString partner;       // branch store code; "" = all
    QString name;          // product name filter; "" = all
    bool contains = false; // name contained instead of prefix
    bool purchasePrice = false; // unit price: latest purchase price instead of the average cost
};
ProductSql::ListSql branchQuery(const BranchSearch &s);
struct BranchTotals
{
    int count = 0;
    double 수량 = 0;
    Money 금액;
};
// The header text of the print: "조회기간 = '전체상품 검색 : " or with the name condition.
QString branchCondition(const BranchSearch &s);
ReportResult printBranch(const QList<QVariantList> &rows, const BranchSearch &s);
}
