/*
 * Backs the current stock inquiry screen and two side lists (overstock and branch stock) without
 * holding widgets. conditions and check decide whether a search is complete. query wraps the
 * product loader's statement and adds computed columns, while derive and Totals compute the same
 * figures in C++ from one record, for rows and footer. Each recalculation function asks first and
 * reports completion through the message sink. The history, overstock and branch functions return
 * SQL with binds for the caller to run, and the print functions pass rows to the report engine.
 */
#include "inventory/StockInquiry.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "reports/ListPrints.h"
#include "slips/cls입출상품.h"
#include "slips/cls창고재고이력.h"
#include <QLocale>

using namespace Qt::StringLiterals;

namespace StockInquiry {
namespace {
QString shopName() { return settings().store.text(u"OfficeName"_s); }

// Whole values show no decimals and others show two, with Korean grouping: 1234 gives "1,234" and
// 12.5 gives "12.50".
QString qtyText(double v) { return QLocale(QLocale::Korean).toString(v, 'f', v == qint64(v) ? 0 : 2); }

// A per-store column of the store product under alias 제 (or the joined
// store row in network mode).
QString col(const ProductSql::Source &src, const QString &name)
{
    // In network mode the per-store figures come from the joined row under alias 인, otherwise from
    // 제. COALESCE makes a missing value count as 0, which overstockQuery and branchQuery rely on
    // when comparing and summing.
    return src.network ? u"COALESCE(인."_s + name + u", 0)"_s : u"COALESCE(제."_s + name + u", 0)"_s;
}

void done() { inform(u"메세지"_s, u"작업완료"_s); }
}

QList<Condition> conditions()
{
    using namespace ProductSearch;
    return {{u"상품명"_s, 제품명, true},          {u"제품코드"_s, 코드, true},
            {u"바코드"_s, 바코드, true},          {u"약어"_s, 약어, true},
            {u"제조사"_s, 제조사, true},          {u"상품분류명"_s, 분류명, true},
            {u"가격분류명"_s, 가격분류명, true},  {u"상품메모"_s, 메모, true},
            {u"전체상품"_s, 전체, false},         {u"재고 마이너스"_s, 재고부족, false},
            {u"창고재고 마이너스"_s, 창고부족, false}, {u"매장재고 마이너스"_s, 매장부족, false},
            {u"매입단가 없는 상품"_s, 입고단가없음, false}, {u"바코드 없는 상품"_s, 바코드없음, false},
            {u"분류 없는 상품"_s, 미분류, false},  {u"자동발주 상품"_s, 적재자동, false},
            {u"할인판매 상품"_s, 할인판매, false}, {u"조제약"_s, 조제약, false}};
}

Condition conditionOf(int kind)
{
    for (const Condition &c : conditions())
        if (c.kind == kind)
            return c;
    // An unknown kind gets an empty caption and needsText false, so check lets it through.
    return {QString(), kind, false};
}

bool check(const Search &s)
{
    // Only conditions that take a text are refused, and a text of spaces counts as missing.
    if (conditionOf(s.kind).needsText && s.text.trimmed().isEmpty()) {
        inform(u"메세지"_s, u"검색어가 누락되었습니다."_s, MsgIcon::Warning);
        return false;
    }
    return true;
}

ProductSql::ListSql query(const Search &s)
{
    const ProductSql::Source src = ProductSql::storeSource();
    ProductSql::ListSql inner = ProductSql::listSql(src, s.kind, s.text.trimmed(), s.filter, true, src.columns());
    // The figures are derived over the loader's rows so the list shows,
    // sorts and totals the same numbers it prints.
    const QString cost = u"(CASE WHEN COALESCE(s.평균단가, 0) = 0 THEN COALESCE(s.입고단가, 0) ELSE s.평균단가 END)"_s;
    // Mirrors derive column by column. 상품명 appends " [spec]" only for a non-blank spec, 매장재고 is
    // total minus warehouse, and the cost falls back from a zero average to the purchase price.
    // The value is the total stock times that cost, and both quote characters are stripped from
    // the memo.
    const QString sql = u"SELECT s.*, "_s
        u"CASE WHEN TRIM(COALESCE(s.규격, '')) = '' THEN s.제품명 ELSE s.제품명 || ' [' || TRIM(s.규격) || ']' END AS 상품명, "_s
        u"COALESCE(s.재고수량, 0) - COALESCE(s.창고수량, 0) AS 매장재고, "_s
        + cost + u" AS 재고단가, COALESCE(s.재고수량, 0) * "_s + cost + u" AS 재고금액, "_s
        u"REPLACE(REPLACE(COALESCE(s.Chk_Memo, ''), '''', ''), '\"', '') AS 상품메모 FROM ("_s
        + inner.sql + u") s ORDER BY s.제품명, s.제품코드"_s;
    // The outer SELECT adds no placeholders, so the loader's binds pass through unchanged.
    return {sql, inner.binds};
}

Figures derive(const QString &name, const QString &spec, double stock, double warehouse, double target, Money average,
               Money purchase, const QString &memo)
{
    Figures f;
    const QString sp = spec.trimmed();
    // Example: name "A" with spec " 10ml " gives "A [10ml]"; a blank spec leaves "A".
    f.상품명 = sp.isEmpty() ? name : name + u" ["_s + sp + u"]"_s;
    f.현재재고 = stock;
    f.창고재고 = warehouse;
    // Store stock is whatever is not in the warehouse: a stock of 10 with 4 in the warehouse
    // leaves 6, and it can go negative.
    f.매장재고 = stock - warehouse;
    f.적정재고 = target;
    f.최근매입단가 = purchase;
    // A zero average cost falls back to the latest purchase price, so a product bought at 1,000
    // with no average is valued at 1,000 a unit.
    f.재고단가 = average.isZero() ? purchase : average;
    f.재고금액 = f.재고단가 * stock;
    f.상품메모 = memo;
    // Quotes are removed the same way the REPLACE calls in query remove them.
    f.상품메모.remove(QLatin1Char('\''));
    f.상품메모.remove(QLatin1Char('"'));
    return f;
}

Figures derive(const QSqlRecord &r)
{
    using namespace ValueUtility;
    // Record columns map as 재고수량 to stock, 창고수량 to warehouse, 평균단가 to average cost and 입고단가 to
    // purchase price.
    return derive(text(r, u"제품명"_s), text(r, u"규격"_s), toDouble(r, u"재고수량"_s), toDouble(r, u"창고수량"_s),
                  toDouble(r, u"적정재고"_s), money(r, u"평균단가"_s), money(r, u"입고단가"_s), text(r, u"Chk_Memo"_s));
}

void Totals::add(const Figures &f)
{
    ++count;
    현재재고 += f.현재재고;
    매장재고 += f.매장재고;
    창고재고 += f.창고재고;
    // This total always values the whole stock at the latest purchase price, so it can differ from
    // 재고금액 only for rows with a nonzero average cost.
    최근매입금액 += f.최근매입단가 * f.현재재고;
    재고금액 += f.재고금액;
}

QString Totals::text() const
{
    return u"전체건수: "_s + QString::number(count) + u" 건    현재재고: "_s + qtyText(현재재고) + u"    매장재고: "_s + qtyText(매장재고)
        + u"    창고재고: "_s + qtyText(창고재고) + u"    매입가 재고금액: "_s + 최근매입금액.format() + u"    재고금액: "_s + 재고금액.format();
}

bool recalcAll()
{
    if (!ask(u"재고재계산"_s, u"전체 상품을 재계산합니까?"_s))
        return false;
    // Progress is closed after the call whatever its result, and 작업완료 is shown only on success.
    const bool ok = cls입출상품::Action재고재계산Safe(QString(), QString(), true);
    sink().progressDone();
    if (ok)
        done();
    return ok;
}

bool recalcListed(const QStringList &codes)
{
    // An empty list returns false without asking.
    if (codes.isEmpty() || !ask(u"재고재계산"_s, u"현재 목록에 나와있는 상품들을 재계산 합니까?"_s))
        return false;
    const int n = int(codes.size());
    sink().allowCancel();
    bool ok = true;
    // Progress is posted before the cancel check. A cancel breaks with ok still true, so a stopped
    // run still ends with 작업완료, and the products already done stay recalculated.
    for (int i = 0; i < n; ++i) {
        sink().progress(u"총 리스트 "_s + QString::number(n) + u" 건 중 "_s + QString::number(i + 1) + u" 건 실행..."_s, i + 1, n);
        if (sink().cancelRequested())
            break;
        // One transaction per product: a stop or a failure keeps what is done.
        if (!cls입출상품::Action재고재계산Safe(codes.at(i))) {
            ok = false;
            break;
        }
    }
    sink().progressDone();
    if (ok)
        done();
    return ok;
}

bool recalcOne(const QString &code)
{
    if (code.isEmpty() || !ask(u"재고재계산"_s, u"상품을 재계산합니까?"_s))
        return false;
    // A single product runs without closing progress here, unlike the list and full runs.
    const bool ok = cls입출상품::Action재고재계산Safe(code);
    if (ok)
        done();
    return ok;
}

bool recalcWarehouse()
{
    if (!ask(u"재고재계산"_s, u"창고재고를 재계산 하시겠습니까?"_s))
        return false;
    const bool ok = cls창고재고이력::Action창고재계산(QString(), true);
    sink().progressDone();
    if (ok)
        done();
    return ok;
}

RecordList records(const Search &s)
{
    const ProductSql::ListSql l = query(s);
    // The same search statement is run for print and export, so they show the rows the screen
    // lists.
    return SlipSupport::rowsOrReport(u"StockInquiry"_s, l.sql, l.binds);
}

ReportResult printLedger(const RecordList &products, bool byProduct)
{
    // With no products it warns and returns Cancelled without reaching the print.
    if (products.isEmpty()) {
        inform(u"메세지"_s, u"출력할 상품이 없습니다. 먼저 조회하세요."_s, MsgIcon::Warning);
        return ReportResult::Cancelled;
    }
    return ProductPrints::Proc현재고출력(products, byProduct);
}

XlsxExport::Result exportList(const RecordList &products)
{
    if (products.isEmpty()) {
        inform(u"메세지"_s, u"엑셀로 저장할 상품이 없습니다. 먼저 조회하세요."_s, MsgIcon::Warning);
        return XlsxExport::Result::Cancelled;
    }
    return ProductPrints::Proc현재고엑셀(products);
}

ProductSql::ListSql detailHistory(const QString &code, const QString &from, const QString &to)
{
    // Each kind gets its own column holding the quantity only on lines of that kind: a kind 1 line
    // of 5 shows 매출 5 and 0 everywhere else.
    auto qty = [](int kind, const QString &name) -> QString {
        return u"CASE WHEN i.전표종류 = "_s + QString::number(kind) + u" THEN i.수량 ELSE 0 END AS "_s + name;
    };
    QString kindName = u"CASE i.전표종류"_s;
    const QStringList names{u"매입"_s, u"매출"_s, u"반입"_s, u"반출"_s, u"조입"_s, u"조출"_s};
    // Kinds 0 to 5 are named in list order, and the WHERE clause's 전표종류 < 6 keeps only these.
    for (int k = 0; k < names.size(); ++k)
        kindName += u" WHEN "_s + QString::number(k) + u" THEN '"_s + names.at(k) + u"'"_s;
    kindName += u" ELSE '' END AS 구분"_s;
    // The LEFT JOINs keep a line whose slip header or partner is missing; its partner name then
    // shows as empty.
    const QString sql = u"SELECT i.작업일자, i.전표번호, i.일련번호, i.전표종류, "_s + kindName + u", COALESCE(p.거래처명, '') AS 거래처명, "_s
        + qty(0, u"매입"_s) + u", "_s + qty(1, u"매출"_s) + u", "_s + qty(2, u"반입"_s) + u", "_s + qty(3, u"반출"_s) + u", "_s
        + qty(4, u"조입"_s) + u", "_s + qty(5, u"조출"_s)
        + u", i.단가, i.세액, i.재고단가, i.전재고, i.현재고, i.유효기간, i.Chk_Memo AS CHK_MEMO "_s
          u"FROM 입출상품 i LEFT JOIN 전표마스터 h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 "_s
          u"LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 "_s
          u"WHERE i.제품코드 = ? AND i.매장코드 = ? AND i.Del_Chk = 0 AND i.전표종류 < 6 "_s
          u"AND i.작업일자 >= ? AND i.작업일자 <= ? ORDER BY i.작업일자, i.전표번호, i.일련번호"_s;
    // Binds follow the placeholder order: product, store, from, to.
    return {sql, {code, SlipSupport::store(), from, to}};
}

ProductSql::ListSql warehouseHistory(const QString &code, const QString &from, const QString &to)
{
    // No store condition is applied here, and the dates are compared with 변경일자 as given.
    return {u"SELECT 변경일자, 반입, 반출, 재고수량 FROM 창고재고이력 WHERE 제품코드 = ? AND 변경일자 >= ? AND 변경일자 <= ? ORDER BY 변경일자"_s,
            {code, from, to}};
}

ProductSql::ListSql overstockQuery()
{
    const ProductSql::Source src = ProductSql::storeSource();
    const QString stock = col(src, u"재고수량"_s), safety = col(src, u"안전재고"_s);
    // The WHERE clause keeps only rows whose own stock exceeds their safety stock before grouping,
    // and rows sharing a name are summed: stock 12 against safety 10 gives 초과수량 2.
    const QString sql = u"SELECT 제.제품명 AS 상품명, SUM("_s + safety + u") AS 최대재고, SUM("_s + stock + u") AS 현재고, SUM("_s + stock
        + u") - SUM("_s + safety + u") AS 초과수량"_s + src.from() + u" WHERE "_s + src.live() + u" AND "_s + stock + u" > "_s + safety
        + u" GROUP BY 제.제품명 ORDER BY 제.제품명"_s;
    // Only the binds of the source's FROM part are needed, since the rest has no placeholders.
    return {sql, src.fromBinds()};
}

QString overstockFooter(int count) { return u"총 건수: "_s + QString::number(count) + u"건"_s; }

ReportResult printOverstock(const QList<QVariantList> &rows)
{
    ReportRequest rq;
    rq.reportFile = u"과보유대상목록"_s;
    rq.columns = u"상품명 text(60), 최대재고 double, 현재고 double, 초과수량 double"_s;
    rq.rows = rows;
    rq.windowTitle = u"과보유대상 목록"_s;
    rq.formulas = {{u"타이틀"_s, u"과보유대상 목록"_s},
                   {u"매장명"_s, shopName()},
                   {u"조회기간"_s, WorkDate::show(Clock::workDate())},
                   {u"전체건수"_s, overstockFooter(int(rows.size()))}};
    return Report::run(rq);
}

ProductSql::ListSql branchQuery(const BranchSearch &s)
{
    const ProductSql::Source src = ProductSql::storeSource();
    // The unit price column follows purchasePrice. MAX is used because the price repeats on every
    // transfer line joined for the product.
    const QString price = col(src, s.purchasePrice ? u"입고단가"_s : u"평균단가"_s);
    // What went out to the store (이동구분 0, "출 고" on the consignment
    // screen) less what came back from it (1, "반 입").
    const QString qty = u"(SUM(CASE WHEN h.이동구분 = 0 THEN COALESCE(l.이동수량, 0) ELSE 0 END) - "_s
                        u"SUM(CASE WHEN h.이동구분 = 1 THEN COALESCE(l.이동수량, 0) ELSE 0 END))"_s;
    QVariantList binds = src.fromBinds();
    // The quantity expression is repeated inside 재고금액: 10 moved out and 3 moved back give 7 × the
    // unit price.
    QString sql = u"SELECT 제.제품명 AS 상품명, "_s + qty + u" AS 재고수량, MAX("_s + price + u") AS 단가, "_s + qty + u" * MAX("_s + price
        + u") AS 재고금액"_s + src.from()
        + u" JOIN 창고입출상품 l ON l.제품코드 = 제.제품코드 JOIN 창고입출전표 h ON h.작업일자 = l.작업일자 AND h.전표번호 = l.전표번호"_s
          u" WHERE "_s + src.live() + u" AND l.Del_Chk = 0 AND h.Del_Chk = 0"_s;
    // An empty partner keeps every branch store.
    if (!s.partner.isEmpty()) {
        sql += u" AND h.거래처코드 = ?"_s;
        binds << s.partner;
    }
    const QString name = s.name.trimmed();
    if (!name.isEmpty()) {
        // The name match ignores case and uses a contains or prefix pattern from the Db helpers,
        // together with their escape clause.
        sql += u" AND lower(제.제품명) LIKE lower(?)"_s + Db::likeEscapeClause();
        binds << (s.contains ? Db::likeContains(name) : Db::likePrefix(name));
    }
    sql += u" GROUP BY 제.제품명 ORDER BY 제.제품명"_s;
    return {sql, binds};
}

QString branchCondition(const BranchSearch &s)
{
    const QString name = s.name.trimmed();
    if (name.isEmpty())
        return u"전체상품 검색 : "_s;
    // Example: name "abc" with contains gives "상품명 검색조건 = [abc] 포함 : ", and without it "... 시작 :
    // ".
    return u"상품명 검색조건 = ["_s + name + (s.contains ? u"] 포함 : "_s : u"] 시작 : "_s);
}

ReportResult printBranch(const QList<QVariantList> &rows, const BranchSearch &s)
{
    ReportRequest rq;
    rq.reportFile = u"직영점별재고조회"_s;
    rq.columns = u"상품명 text(60), 재고수량 double, 단가 Money, 재고금액 Money"_s;
    rq.rows = rows;
    rq.windowTitle = u"직영점별재고 목록"_s;
    rq.formulas = {{u"타이틀"_s, u"직영점별재고 목록"_s}, {u"매장명"_s, shopName()}, {u"조회기간"_s, branchCondition(s)}};
    return Report::run(rq);
}
}
