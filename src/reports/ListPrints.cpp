/*
 * Turns lists of store products, partners, ledgers and slips into report rows for the report
 * engine (Report::run with a ReportRequest) or into spreadsheet rows (XlsxExport::run). Each
 * public function sets the report file, typed column list, window title and header formulas, then
 * gives a feed lambda that pushes one QVariantList per row, in column order, into the sink it is
 * handed. Every row loop stops and returns false when the sink's add refuses a row, which ends the
 * print or export. Product and partner prints fall back to every live record when the screen
 * passes an empty list. The ledger prints first check the partner and fetch the opening balance,
 * then carry a running balance through the period's slips.
 */
#include "reports/ListPrints.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "slips/SlipKind.h"
#include "slips/cls거래처집계전표.h"
#include <QSqlQuery>
#include <QSqlError>
#include <QSqlRecord>

using namespace Qt::Literals::StringLiterals;
using ValueUtility::money;
using ValueUtility::text;
using ValueUtility::toDouble;

namespace {
// The store name from the OfficeName setting; every print puts it in its 매장명 formula.
QString shopName() { return settings().store.text(u"OfficeName"_s); }

// Both ends are stripped and shown as work dates, joined by " ~ ", for the 조회기간 and 거래처명 header
// lines.
QString period(const QString &from, const QString &to)
{
    return WorkDate::show(WorkDate::strip(from)) + u" ~ "_s + WorkDate::show(WorkDate::strip(to));
}

// Wraps Money in a QVariant so that columns typed Money receive the Money value itself.
QVariant m(Money v) { return QVariant::fromValue(v); }

// Hands every record of a list to a print or export, one row each; false when
// the user cancelled.
// The counted items of one stocktaking kind, one row each.
template <class Sink>
bool countRows(int countKind, Sink &sink)
{
    // The LEFT JOIN keeps counted items whose product has no live 사용상품 row; their prices are then
    // null. Rows come in count date, then count time order.
    QSqlQuery q = Db::run(u"SELECT c.조사일자, c.조사시간, c.제품명, c.규격, c.조사수량, p.평균단가, p.입고단가, c.비고 FROM 재고조사_집계 c "
                          "LEFT JOIN 사용상품 p ON p.제품코드 = c.제품코드 WHERE c.조사종류 = ? AND c.Del_Chk = 0 "
                          "ORDER BY c.조사일자, c.조사시간"_s,
                          {countKind});
    while (q.next()) {
        // As in stockCost: a zero average falls back to the purchase price, e.g. average 0 and
        // 입고단가 1,200 gives 1,200.
        const Money avg = Money::fromDb(q.value(5));
        if (!sink.add({text(q.value(0)), text(q.value(1)), text(q.value(2)), text(q.value(3)), q.value(4).toDouble(),
                       m(avg.isZero() ? Money::fromDb(q.value(6)) : avg), text(q.value(7))}))
            return false;
    }
    return true;
}

// Works with both RowFeed and XlsxRowSink; rowOf builds one row per record, and the loop stops at
// the first row the sink refuses.
template <class Sink, class RowOf>
bool addRecords(Sink &sink, const RecordList &list, RowOf rowOf)
{
    for (const QSqlRecord &r : list)
        if (!sink.add(rowOf(r)))
            return false;
    return true;
}

RecordList allProducts()
{
    // Live products ordered by name, then code; the tag passed to rowsOrReport names this module.
    return SlipSupport::rowsOrReport(u"ProductPrints"_s, u"SELECT * FROM 사용상품 WHERE Del_Chk = 0 ORDER BY 제품명, 제품코드"_s);
}

// An empty selection means every live product, so a screen with no rows listed still prints the
// full list.
RecordList orAll(const RecordList &given) { return given.isEmpty() ? allProducts() : given; }

// "상품명" of the stock screen: name followed by " [" + spec + "]".
QString productLabel(const QSqlRecord &r)
{
    // Example: 제품명 "우유" and 규격 " 1L " give "우유 [1L]"; a blank spec after trimming leaves only the
    // name.
    const QString spec = text(r, u"규격"_s).trimmed();
    return spec.isEmpty() ? text(r, u"제품명"_s) : text(r, u"제품명"_s) + u" ["_s + spec + u"]"_s;
}

// Stock unit cost: the moving average, or the latest purchase price when it is 0.
Money stockCost(const QSqlRecord &r)
{
    // Example: 평균단가 0 and 입고단가 800 gives 800; a non-zero average is used as it is.
    const Money avg = money(r, u"평균단가"_s);
    return avg.isZero() ? money(r, u"입고단가"_s) : avg;
}

QString sellingColumn()
{
    // 단가단계 takes precedence: when it is non-zero 기본단가 is chosen whatever 단가종류1 holds; otherwise a
    // non-zero 단가종류1 chooses 도매단가, and 소매단가 is the default.
    const StoreSettings &s = settings().store;
    if (s.num(u"단가단계"_s) != 0)
        return u"기본단가"_s;
    if (s.num(u"단가종류1"_s) != 0)
        return u"도매단가"_s;
    return u"소매단가"_s;
}

// Every kind above 7 prints as 원장조정, 6 as 수금 and 7 as 결제; the others take SlipKind::name. Example:
// kind 9 gives "원장조정".
QString kindLabel(int kind) { return kind > 7 ? u"원장조정"_s : (kind == 6 ? u"수금"_s : (kind == 7 ? u"결제"_s : SlipKind::name(kind))); }

Money openingBalance(const QString &partner, const QString &from)
{
    // Balance before the first slip of the period's first day.
    return cls거래처집계전표().Proc직전미수금검색_조회용(partner, WorkDate::strip(from), u""_s);
}

QString partnerName(const QString &code)
{
    // The partner's name by code, used in the ledger header lines.
    return text(Db::scalar(u"SELECT 거래처명 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {code}));
}

bool needPartner(const QString &partner)
{
    // A blank or space-only partner code shows a warning and returns false; callers then return
    // Failed without building a report.
    if (!partner.trimmed().isEmpty())
        return true;
    inform(u"메세지"_s, u"출력할 거래처를 선택하세요"_s, MsgIcon::Warning);
    return false;
}
}

namespace ProductPrints {

// byProduct chooses both the report file and the title; the row layout is the same for both.
ReportResult Proc현재고출력(const RecordList &products, bool byProduct)
{
    const RecordList list = orAll(products);
    ReportRequest rq;
    rq.reportFile = byProduct ? u"현재재고_상품별"_s : u"현재재고_상품"_s;
    rq.reportName = u"재고대장"_s;
    rq.columns = u"상품명 text(60), 재고수량 double, 최대재고 double, 적정재고 double, 평균단가 Money, 재고금액 Money"_s;
    rq.progressText = u"재고대장 미리보기를 생성중입니다."_s;
    rq.windowTitle = u"재고대장"_s;
    // The feed captures list by reference; list lives until this function returns after
    // Report::run.
    rq.feed = [&](RowFeed &feed) {
        return addRecords(feed, list, [](const QSqlRecord &r) -> QVariantList {
            const double qty = toDouble(r, u"재고수량"_s);
            const Money cost = stockCost(r);
            // The third column, 최대재고, takes the product's 안전재고. 재고금액 is cost times quantity, e.g.
            // 1,500 × 4 gives 6,000.
            return {productLabel(r), qty, toDouble(r, u"안전재고"_s), toDouble(r, u"적정재고"_s), m(cost), m(cost * qty)};
        });
    };
    // 전체건수 counts the records handed to the feed, e.g. 12 gives "전체건수: 12 건"; 조회기간 shows the
    // current work date.
    rq.formulas = {{u"타이틀"_s, byProduct ? u"재고 대장(상품별)"_s : u"재 고 대 장"_s},
                   {u"매장명"_s, shopName()},
                   {u"전체건수"_s, u"전체건수: "_s + QString::number(list.size()) + u" 건"_s},
                   {u"조회기간"_s, WorkDate::show(Clock::workDate())}};
    return Report::run(rq);
}

ReportResult Proc제품목록출력(const RecordList &products)
{
    const RecordList list = orAll(products);
    // The selling price column is chosen once from the settings, before any row is fed.
    const QString price = sellingColumn();
    ReportRequest rq;
    rq.reportFile = u"제품목록"_s;
    rq.columns = u"제품코드 text(10), 바코드 text(20), 제품명 text(60), 규격 text(30), 입고단가 Money, 판매단가 Money, 재고수량 double"_s;
    rq.windowTitle = u"제품목록"_s;
    rq.feed = [&](RowFeed &feed) {
        // The row builder reads the price through the captured column name, so every row uses the
        // same price column.
        return addRecords(feed, list, [&](const QSqlRecord &r) -> QVariantList {
            return {text(r, u"제품코드"_s), text(r, u"바코드"_s), text(r, u"제품명"_s), text(r, u"규격"_s), m(money(r, u"입고단가"_s)),
                    m(money(r, price)), toDouble(r, u"재고수량"_s)};
        });
    };
    rq.formulas = {{u"타이틀"_s, u"제 품 목 록"_s},
                   {u"매장명"_s, shopName()},
                   {u"전체건수"_s, u"전체건수: "_s + QString::number(list.size()) + u" 건"_s}};
    return Report::run(rq);
}

ReportResult Proc조사목록출력(const RecordList &products)
{
    const RecordList list = orAll(products);
    ReportRequest rq;
    rq.reportFile = u"상품조사목록"_s;
    rq.columns = u"제품코드 text(10), 바코드 text(20), 상품명 text(60), 상품위치 text(20), 장부수량 double, 재고단가 Money"_s;
    rq.windowTitle = u"상품조사목록"_s;
    rq.feed = [&](RowFeed &feed) {
        return addRecords(feed, list, [](const QSqlRecord &r) -> QVariantList {
            // Book stock comes from 재고수량 and the unit cost from stockCost; the label is name plus
            // spec, as on the stock screen.
            return {text(r, u"제품코드"_s), text(r, u"바코드"_s), productLabel(r), text(r, u"상품위치"_s), toDouble(r, u"재고수량"_s), m(stockCost(r))};
        });
    };
    rq.formulas = {{u"타이틀"_s, u"재 고 조 사 목 록"_s},
                   {u"매장명"_s, shopName()},
                   {u"조회기간"_s, u"조사일자: "_s + WorkDate::show(Clock::workDate())}};
    return Report::run(rq);
}

XlsxExport::Result Proc현재고엑셀(const RecordList &products)
{
    const RecordList list = orAll(products);
    // Eleven columns; each row built below must give eleven values in this order.
    const QList<XlsxColumn> cols = {{u"제품코드"_s, XlsxColumn::Text, 12},   {u"상품명"_s, XlsxColumn::Text, 40},
                                    {u"바코드"_s, XlsxColumn::Text, 16},     {u"현재재고"_s, XlsxColumn::Number, 10},
                                    {u"매장재고"_s, XlsxColumn::Number, 10}, {u"창고재고"_s, XlsxColumn::Number, 10},
                                    {u"적정재고"_s, XlsxColumn::Number, 10}, {u"최근매입단가"_s, XlsxColumn::Money, 13},
                                    {u"재고단가"_s, XlsxColumn::Money, 12},  {u"재고금액"_s, XlsxColumn::Money, 14},
                                    {u"상품메모"_s, XlsxColumn::Text, 24}};
    // The list size is passed as the row count of the export.
    return XlsxExport::run(
        u"현재재고조회"_s, u"현재재고 조회"_s, cols,
        [&](XlsxRowSink &s) {
            return addRecords(s, list, [](const QSqlRecord &r) -> QVariantList {
                // 매장재고 is total stock less warehouse stock, e.g. 재고수량 10 and 창고수량 3 gives 7 in
                // store.
                const double qty = toDouble(r, u"재고수량"_s), store = toDouble(r, u"창고수량"_s);
                const Money cost = stockCost(r);
                // Single and double quotes are removed from the memo before it is written.
                QString memo = text(r, u"Chk_Memo"_s);
                memo.remove(QLatin1Char('\''));
                memo.remove(QLatin1Char('"'));
                return {text(r, u"제품코드"_s), productLabel(r), text(r, u"바코드"_s), qty, qty - store, store, toDouble(r, u"적정재고"_s),
                        m(money(r, u"입고단가"_s)), m(cost), m(cost * qty), memo};
            });
        },
        int(list.size()));
}

// countKind picks which stocktaking kind is read; title goes into both the heading and 조회기간, e.g.
// "1차" gives "재고조사내역(1차)".
ReportResult Proc실사자료출력(int countKind, const QString &title)
{
    ReportRequest rq;
    rq.reportFile = u"재고실사자료"_s;
    rq.columns = u"조사일자 text(12), 조사시간 text(10), 상품명 text(60), 소분규격 text(30), 조사수량 double, 재고단가 Money, 비고 text(50)"_s;
    rq.windowTitle = u"재고실사자료"_s;
    rq.feed = [&](RowFeed &feed) {
        return countRows(countKind, feed);
    };
    rq.formulas = {{u"타이틀"_s, u"재고조사내역("_s + title + u")"_s}, {u"매장명"_s, shopName()}, {u"조회기간"_s, title}};
    return Report::run(rq);
}

XlsxExport::Result Proc실사자료엑셀(int countKind)
{
    const QList<XlsxColumn> cols = {{u"조사일자"_s, XlsxColumn::Date, 12}, {u"조사시간"_s, XlsxColumn::Text, 10},
                                    {u"상품명"_s, XlsxColumn::Text, 40},   {u"소분규격"_s, XlsxColumn::Text, 14},
                                    {u"조사수량"_s, XlsxColumn::Number, 10}, {u"재고단가"_s, XlsxColumn::Money, 12},
                                    {u"비고"_s, XlsxColumn::Text, 24}};
    // Same rows as the print, through countRows; no row count is passed here.
    return XlsxExport::run(u"상품재고조사목록"_s, u"상품재고조사목록"_s, cols, [&](XlsxRowSink &s) { return countRows(countKind, s); });
}

}

namespace PartnerPrints {
namespace {
// A given list is used as it is, so its records must carry the columns read below. The fallback
// joins 거래처정보1 for 대표자명 and leaves out the two codes X00000 and X00001.
RecordList partnersOrAll(const RecordList &given)
{
    if (!given.isEmpty())
        return given;
    return SlipSupport::rowsOrReport(u"PartnerPrints"_s,
                                     u"SELECT m.*, i.대표자명 FROM 거래처마스터 m LEFT JOIN 거래처정보1 i ON i.거래처코드 = m.거래처코드 "
                                     "WHERE m.Del_Chk = 0 AND m.거래처코드 NOT IN ('X00000', 'X00001') ORDER BY m.거래처명"_s);
}

// 거래구분 values 0 to 3 have names; any other value prints an empty text.
QString kindName(int kind)
{
    switch (kind) {
    case 0: return u"매입거래처"_s;
    case 1: return u"매출거래처"_s;
    case 2: return u"직영점"_s;
    case 3: return u"고객"_s;
    default: return QString();
    }
}

QString phone(const QSqlRecord &r)
{
    // Example: area "02" and tel "123-4567" give "02-123-4567"; with no area code only the number
    // is shown.
    const QString area = text(r, u"지역번호"_s).trimmed(), tel = text(r, u"전화번호"_s).trimmed();
    return area.isEmpty() ? tel : area + u"-"_s + tel;
}
}

ReportResult Prt거래처마스터(const RecordList &partners)
{
    const RecordList list = partnersOrAll(partners);
    ReportRequest rq;
    rq.reportFile = u"거래처"_s;
    rq.columns = u"거래처코드 text(10), 거래처명 text(50), 구분 text(10), 대표자명 text(20), 전화번호 text(30), 주소 text(100), 미금액 Money, 최근방문일 text(10)"_s;
    rq.windowTitle = u"전체 거래처 목록"_s;
    rq.feed = [&](RowFeed &feed) {
        return addRecords(feed, list, [&](const QSqlRecord &r) -> QVariantList {
            return {text(r, u"거래처코드"_s), text(r, u"거래처명"_s), kindName(ValueUtility::toInt(r, u"거래구분"_s)), text(r, u"대표자명"_s),
                    phone(r), text(r, u"주소"_s), m(money(r, u"미금액"_s)), text(r, u"최근방문일"_s)};
        });
    };
    // In this report the 조회기간 formula carries the record count, not a period.
    rq.formulas = {{u"타이틀"_s, u"전체 거래처 목록"_s},
                   {u"매장명"_s, shopName()},
                   {u"조회기간"_s, u"전체건수: "_s + QString::number(list.size()) + u" 건"_s}};
    return Report::run(rq);
}

XlsxExport::Result PrtExcel(const RecordList &partners)
{
    const RecordList list = partnersOrAll(partners);
    const QList<XlsxColumn> cols = {{u"거래처코드"_s, XlsxColumn::Text, 10}, {u"거래처명"_s, XlsxColumn::Text, 30},
                                    {u"구분"_s, XlsxColumn::Text, 10},       {u"대표자명"_s, XlsxColumn::Text, 12},
                                    {u"전화번호"_s, XlsxColumn::Text, 16},   {u"팩스번호"_s, XlsxColumn::Text, 16},
                                    {u"주소"_s, XlsxColumn::Text, 40},       {u"미금액"_s, XlsxColumn::Money, 14},
                                    {u"거래금액"_s, XlsxColumn::Money, 14},  {u"최초등록일"_s, XlsxColumn::Date, 12},
                                    {u"최근방문일"_s, XlsxColumn::Date, 12}, {u"특이사항"_s, XlsxColumn::Text, 30}};
    return XlsxExport::run(
        u"거래처목록"_s, u"전체 거래처 목록"_s, cols,
        [&](XlsxRowSink &s) {
            return addRecords(s, list, [&](const QSqlRecord &r) -> QVariantList {
                return {text(r, u"거래처코드"_s), text(r, u"거래처명"_s), kindName(ValueUtility::toInt(r, u"거래구분"_s)), text(r, u"대표자명"_s),
                        phone(r), text(r, u"팩스번호"_s), text(r, u"주소"_s), m(money(r, u"미금액"_s)), m(money(r, u"거래금액"_s)),
                        text(r, u"최초등록일"_s), text(r, u"최근방문일"_s), text(r, u"특이사항"_s)};
            });
        },
        int(list.size()));
}

// customers is used as given, with no fallback to all partners; an empty list makes an empty
// report.
ReportResult Prt포인트대상고객(const RecordList &customers)
{
    ReportRequest rq;
    rq.reportFile = u"포인트고객보고서"_s;
    rq.columns = u"고객명 text(50), 전화번호 text(30), 핸드폰 text(30), 현재포인트 long, 적립점수 long, 사용점수 long"_s;
    rq.windowTitle = u"포인트 대상 고객"_s;
    rq.feed = [&](RowFeed &feed) {
        return addRecords(feed, customers, [&](const QSqlRecord &r) -> QVariantList {
            // Point values go through toLong to fill the report's long columns.
            return {text(r, u"거래처명"_s), text(r, u"전화번호"_s), text(r, u"핸드폰"_s), ValueUtility::toLong(ValueUtility::field(r, u"현재포인트"_s)),
                    ValueUtility::toLong(ValueUtility::field(r, u"적립점수"_s)), ValueUtility::toLong(ValueUtility::field(r, u"사용점수"_s))};
        });
    };
    rq.formulas = {{u"타이틀"_s, u"포인트 대상 고객"_s},
                   {u"매장명"_s, shopName()},
                   {u"조회기간"_s, u"전체건수: "_s + QString::number(customers.size()) + u" 건"_s}};
    return Report::run(rq);
}

XlsxExport::Result 포인트대상엑셀(const RecordList &customers)
{
    // The export keeps only name and mobile number.
    const QList<XlsxColumn> cols = {{u"고객명"_s, XlsxColumn::Text, 20}, {u"핸드폰"_s, XlsxColumn::Text, 18}};
    return XlsxExport::run(
        u"포인트대상고객"_s, u"포인트 대상 고객"_s, cols,
        [&](XlsxRowSink &s) {
            return addRecords(s, customers, [&](const QSqlRecord &r) -> QVariantList {
                return {text(r, u"거래처명"_s), text(r, u"핸드폰"_s)};
            });
        },
        int(customers.size()));
}

}

namespace LedgerPrints {
namespace {
// Checks the partner and computes the opening balance before the request is built, so the header
// and the first row show the same amount.
ReportResult ledger(const QString &partner, const QString &from, const QString &to, const QString &title)
{
    if (!needPartner(partner))
        return ReportResult::Failed;
    const QString code = partner.trimmed();
    const Money opening = openingBalance(code, from);
    ReportRequest rq;
    rq.reportFile = u"거래처원장"_s;
    rq.columns = u"작업일자 text(12), 구분 text(10), 전표번호 text(10), 거래액 Money, 결제현금 Money, 결제카드 Money, 결제할인 Money, 결제액 Money, 잔액 Money"_s;
    rq.windowTitle = title;
    rq.feed = [&](RowFeed &feed) {
        // balance is local to the feed, so each call of the feed restarts from the opening
        // balance.
        Money balance = opening;
        // The first row carries only the start date, the label and the opening balance; the amount
        // columns are null.
        if (!feed.add({WorkDate::strip(from), u"기간전미수"_s, QString(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), m(balance)}))
            return false;
        // Slips of this partner and this store within the period, in date then slip number order
        // so that the running balance follows the printed order.
        QSqlQuery q = Db::run(u"SELECT 작업일자, 전표종류, 거래금액, 현금, 카드, 할인, 미대금, 결제, 전표번호 FROM 전표마스터 "
                              "WHERE 거래처코드 = ? AND 매장코드 = ? AND Del_Chk = 0 AND 작업일자 >= ? AND 작업일자 <= ? "
                              "ORDER BY 작업일자, 전표번호"_s,
                              {code, SlipSupport::store(), WorkDate::strip(from), WorkDate::strip(to)});
        while (q.next()) {
            const int kind = q.value(1).toInt();
            // Returns show negative amounts.
            const int sign = (kind == 2 || kind == 3) ? -1 : 1;
            Money total = Money::fromDb(q.value(2)), cash = Money::fromDb(q.value(3)), card = Money::fromDb(q.value(4)),
                  disc = Money::fromDb(q.value(5));
            // Only the shown amounts change sign, e.g. a kind 2 slip of 5,000 prints as -5,000;
            // the balance change below comes from balanceEffect on 미대금 and 결제.
            if (sign < 0) {
                total = -total;
                cash = -cash;
                card = -card;
                disc = -disc;
            }
            balance += SlipKind::balanceEffect(kind, Money::fromDb(q.value(6)), Money::fromDb(q.value(7)));
            // 결제액 is cash plus card plus discount after the sign change, e.g. -1,000, -2,000 and 0
            // give -3,000.
            if (!feed.add({text(q.value(0)), kindLabel(kind), text(q.value(8)), m(total), m(cash), m(card), m(disc), m(cash + card + disc), m(balance)}))
                return false;
        }
        return true;
    };
    rq.formulas = {{u"타이틀"_s, u"거 래 처 원 장"_s},
                   {u"매장명"_s, shopName()},
                   {u"거래처명"_s, partnerName(code)},
                   {u"조회기간"_s, period(from, to)},
                   {u"기간전미수"_s, opening.format()}};
    return Report::run(rq);
}

// Rows of the ledger detail: opening, one per slip line (payment slips one
// row), the slip's settlement on its first row and the balance on its last.
bool detailRows(const QString &code, const QString &from, const QString &to, Money opening, const std::function<bool(const QVariantList &)> &add)
{
    if (!add({WorkDate::strip(from), u"◈기간전미수금◈"_s, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), m(opening)}))
        return false;
    // The LEFT JOIN gives a slip without lines, such as a payment slip, a single row with a null
    // product name.
    QSqlQuery q = Db::run(u"SELECT h.작업일자, h.전표번호, h.전표종류, h.현금, h.카드, h.할인, h.미대금, h.결제, i.제품명, i.수량, i.거래단가 "
                          "FROM 전표마스터 h LEFT JOIN 입출상품 i ON i.작업일자 = h.작업일자 AND i.전표번호 = h.전표번호 AND i.Del_Chk = 0 "
                          "WHERE h.거래처코드 = ? AND h.매장코드 = ? AND h.Del_Chk = 0 AND h.작업일자 >= ? AND h.작업일자 <= ? "
                          "ORDER BY h.작업일자, h.전표번호, i.일련번호"_s,
                          {code, SlipSupport::store(), WorkDate::strip(from), WorkDate::strip(to)});
    Money balance = opening;
    QString lastSlip;
    QList<QVariantList> pending; // rows of the current slip, the balance goes on the last
    Money pendingEffect;
    // Applies the slip's balance change once and writes the new balance into column 7 of its last
    // row, then hands on every row. Example: opening 10,000 and a three-line slip with effect
    // 3,000 give 13,000 on the third row and nothing on the first two.
    auto flush = [&]() {
        if (pending.isEmpty())
            return true;
        balance += pendingEffect;
        pending.last()[7] = m(balance);
        for (const QVariantList &r : pending)
            if (!add(r))
                return false;
        pending.clear();
        return true;
    };
    while (q.next()) {
        // Date plus slip number identifies a slip; the ORDER BY keeps all lines of a slip
        // together, so a change of key marks a new slip.
        const QString slip = text(q.value(0)) + text(q.value(1));
        const int kind = q.value(2).toInt();
        const bool first = slip != lastSlip;
        if (first) {
            if (!flush())
                return false;
            lastSlip = slip;
            // The header values repeat on every joined line, so the effect is taken from the
            // slip's first row only.
            pendingEffect = SlipKind::balanceEffect(kind, Money::fromDb(q.value(6)), Money::fromDb(q.value(7)));
        }
        const double qty = q.value(9).toDouble();
        const Money price = Money::fromDb(q.value(10));
        const QString name = text(q.value(8));
        // Example: cash 2,000, card 3,000 and discount 500 give 5,500 settled. A kind 6 slip shows
        // its 결제 instead, and a kind 7 slip shows the 결제 negated.
        const Money settled = Money::fromDb(q.value(3)) + Money::fromDb(q.value(4)) + Money::fromDb(q.value(5));
        const Money paid = kind == 6 ? Money::fromDb(q.value(7)) : (kind == 7 ? -Money::fromDb(q.value(7)) : settled);
        // Without a product name, quantity, price and amount stay null. The settlement and the
        // discount go only on the slip's first row.
        pending << QVariantList{text(q.value(0)),
                                QString(u"["_s + kindLabel(kind) + u"]"_s + name),
                                name.isEmpty() ? QVariant() : QVariant(qty),
                                name.isEmpty() ? QVariant() : m(price),
                                name.isEmpty() ? QVariant() : m(price * qty),
                                first ? m(paid) : QVariant(),
                                first ? m(Money::fromDb(q.value(5))) : QVariant(),
                                QVariant()};
    }
    // Emits the last slip; with no slip rows pending stays empty and flush returns true.
    return flush();
}
}

ReportResult Proc거래처원장(const QString &partner, const QString &from, const QString &to)
{
    return ledger(partner, from, to, u"거래처원장"_s);
}

ReportResult Proc거래처원장_New(const QString &partner, const QString &from, const QString &to)
{
    return ledger(partner, from, to, u"거래처원장"_s);
}

ReportResult Proc거래처상세원장(const QString &partner, const QString &from, const QString &to)
{
    if (!needPartner(partner))
        return ReportResult::Failed;
    const QString code = partner.trimmed();
    const Money opening = openingBalance(code, from);
    ReportRequest rq;
    rq.reportFile = u"거래원장세부"_s;
    rq.columns = u"작업일자 text(12), 품명 text(60), 수량 double, 단가 Money, 금액 Money, 결제 Money, 할인 Money, 잔액 Money"_s;
    rq.windowTitle = u"거래원장세부"_s;
    // The lambda adapts feed.add to the std::function that detailRows expects.
    rq.feed = [&](RowFeed &feed) { return detailRows(code, from, to, opening, [&](const QVariantList &r) { return feed.add(r); }); };
    rq.formulas = {{u"타이틀"_s, u"거 래 원 장 세 부 내 역"_s},
                   {u"매장명"_s, shopName()},
                   {u"거래처명"_s, partnerName(code)},
                   {u"조회기간"_s, period(from, to)},
                   {u"기간전미수금"_s, opening.format()}};
    return Report::run(rq);
}

XlsxExport::Result Proc거래처상세원장엑셀(const QString &partner, const QString &from, const QString &to)
{
    if (!needPartner(partner))
        return XlsxExport::Result::Failed;
    const QString code = partner.trimmed();
    const Money opening = openingBalance(code, from);
    const QList<XlsxColumn> cols = {{u"일자"_s, XlsxColumn::Date, 12},  {u"품명/적요"_s, XlsxColumn::Text, 40},
                                    {u"수량"_s, XlsxColumn::Number, 9}, {u"단가"_s, XlsxColumn::Money, 12},
                                    {u"금액"_s, XlsxColumn::Money, 14}, {u"결제"_s, XlsxColumn::Money, 14},
                                    {u"할인"_s, XlsxColumn::Money, 12}, {u"잔액"_s, XlsxColumn::Money, 14}};
    // The line under the title: partner name, period and today's date as yyyy-MM-dd.
    const QString info = partnerName(code) + u"   "_s + period(from, to) + u"   출력일자: "_s + Clock::now().toString(u"yyyy-MM-dd"_s);
    return XlsxExport::run(
        u"거래처별원장"_s, u"거래처별원장"_s, cols,
        [&](XlsxRowSink &s) { return detailRows(code, from, to, opening, [&](const QVariantList &r) { return s.add(r); }); }, 0, info);
}

ReportResult Proc거래처잔액출력(const QString &from, const QString &to, int partnerKind)
{
    // partnerKind 0 selects suppliers (거래구분 0); any other value selects 거래구분 1 and 2.
    const bool suppliers = partnerKind == 0;
    // Each amount column is the SUM of the SQL expression that SlipKind::sideNetCase builds for
    // that column, the slip kind and the chosen side.
    auto diff = [&](const QString &col) -> QString { return u"SUM("_s + SlipKind::sideNetCase(u"h.전표종류"_s, u"h."_s + col, suppliers) + u")"_s; };
    ReportRequest rq;
    rq.reportFile = u"거래처잔액"_s;
    rq.columns = u"거래처명 text(50), 전화번호 text(30), 거래금액 Money, 결제현금 Money, 결제카드 Money, 결제할인 Money, 결제금액 Money, 기간내미수 Money"_s;
    rq.windowTitle = u"거래처잔액"_s;
    int partners = 0;
    rq.feed = [&](RowFeed &feed) {
        // The inner join keeps only partners with slips of this store in the period. The store
        // code is bound twice: for the slips, and to leave out partners whose 매장코드 is this store.
        // A partner with a category needs a live 거래처분류코드 row.
        QSqlQuery q = Db::run(u"SELECT m.거래처명, m.거래처코드, m.전화번호, "_s + diff(u"거래금액"_s) + u", "_s + diff(u"현금"_s) + u", "_s
                                  + diff(u"카드"_s) + u", "_s + diff(u"할인"_s)
                                  + u" FROM 거래처마스터 m JOIN 전표마스터 h ON h.거래처코드 = m.거래처코드 AND h.Del_Chk = 0 AND h.매장코드 = ? "
                                    "AND h.작업일자 >= ? AND h.작업일자 <= ? "
                                    "LEFT JOIN 거래처분류코드 c ON c.분류코드 = m.거래처분류 AND c.Del_chk = 0 "
                                    "WHERE m.Del_Chk = 0 AND m.거래처코드 NOT IN ('X00000', 'X00001') AND COALESCE(m.매장코드, '') <> ? "
                                    "AND (COALESCE(m.거래처분류, '') = '' OR c.분류코드 IS NOT NULL) AND m.거래구분 IN ("_s
                                  + (suppliers ? u"0"_s : u"1, 2"_s) + u") GROUP BY m.거래처명, m.거래처코드, m.전화번호 ORDER BY m.거래처명"_s,
                              {SlipSupport::store(), WorkDate::strip(from), WorkDate::strip(to), SlipSupport::store()});
        while (q.next()) {
            const Money total = Money::fromDb(q.value(3)), cash = Money::fromDb(q.value(4)), card = Money::fromDb(q.value(5)),
                        disc = Money::fromDb(q.value(6));
            ++partners;
            // 기간내미수 is the total less everything settled, e.g. 100,000 − 30,000 − 50,000 − 0 gives
            // 20,000.
            if (!feed.add({text(q.value(0)), text(q.value(2)), m(total), m(cash), m(card), m(disc), m(cash + card + disc), m(total - cash - card - disc)}))
                return false;
        }
        return true;
    };
    rq.formulas = {{u"타이틀"_s, suppliers ? u"매입거래처 잔액현황"_s : u"매출거래처 잔액현황"_s},
                   {u"매장명"_s, shopName()},
                   {u"조회기간"_s, period(from, to)}};
    return Report::run(rq);
}

ReportResult Prt미수고객출력(const QString &name, qint64 minAmount)
{
    ReportRequest rq;
    rq.reportFile = u"미수고객"_s;
    rq.columns = u"거래처코드 text(10), 거래처명 text(50), 미금액 Money, 최근방문일 text(10), 전화번호 text(30), 주소 text(100)"_s;
    rq.windowTitle = u"미수고객"_s;
    rq.feed = [&](RowFeed &feed) {
        // Only customers (거래구분 3) whose 미금액 is non-zero; the optional filters below add their
        // clauses and binds in the same order.
        QString sql = u"SELECT 거래처코드, 거래처명, 미금액, 최근방문일, 전화번호, 주소 FROM 거래처마스터 WHERE 거래구분 = 3 AND Del_Chk = 0 "
                      "AND 미금액 <> 0"_s;
        QVariantList binds;
        if (!name.trimmed().isEmpty()) {
            // The name filter uses SlipSupport::namePattern with the database's LIKE escape
            // clause.
            sql += u" AND 거래처명 LIKE ?"_s + Db::likeEscapeClause();
            binds << SlipSupport::namePattern(name);
        }
        // Only a positive minimum adds a filter, converted from whole won to the stored form.
        if (minAmount > 0) {
            sql += u" AND 미금액 >= ?"_s;
            binds << Money::won(minAmount).toDb();
        }
        QSqlQuery q = Db::run(sql + u" ORDER BY 거래처명"_s, binds);
        while (q.next())
            if (!feed.add({text(q.value(0)), text(q.value(1)), m(Money::fromDb(q.value(2))), text(q.value(3)), text(q.value(4)), text(q.value(5))}))
                return false;
        return true;
    };
    rq.formulas = {{u"타이틀"_s, u"미 수 고 객 목 록"_s},
                   {u"매장명"_s, shopName()},
                   {u"조회기간"_s, WorkDate::show(Clock::workDate())}};
    return Report::run(rq);
}

}

namespace SlipExports {

XlsxExport::Result Proc거래내역엑셀(const QString &from, const QString &to, const QList<int> &kinds, bool confirm)
{
    QStringList k;
    // An empty kinds list means kinds 0 to 5. The kinds are integers, so they are written straight
    // into the IN list.
    for (int x : kinds.isEmpty() ? QList<int>{0, 1, 2, 3, 4, 5} : kinds)
        k << QString::number(x);
    const QString where = u"h.Del_Chk = 0 AND h.매장코드 = ? AND h.작업일자 >= ? AND h.작업일자 <= ? AND h.전표종류 IN ("_s + k.join(u", "_s) + u")"_s;
    const QVariantList binds{SlipSupport::store(), WorkDate::strip(from), WorkDate::strip(to)};
    // The line count uses the same join, filter and binds as the export query and is passed as its
    // row total; it falls back to 0.
    const int total = Db::scalar(u"SELECT COUNT(*) FROM 전표마스터 h JOIN 입출상품 i ON i.작업일자 = h.작업일자 AND i.전표번호 = h.전표번호 "
                                 "AND i.Del_Chk = 0 WHERE "_s + where,
                                 binds, 0)
                          .toInt();
    const QList<XlsxColumn> cols = {{u"일자"_s, XlsxColumn::Date, 12},     {u"전표번호"_s, XlsxColumn::Text, 9},
                                    {u"구분"_s, XlsxColumn::Text, 7},      {u"거래처명"_s, XlsxColumn::Text, 22},
                                    {u"제품코드"_s, XlsxColumn::Text, 12}, {u"품명"_s, XlsxColumn::Text, 34},
                                    {u"수량"_s, XlsxColumn::Number, 9},    {u"단가"_s, XlsxColumn::Money, 12},
                                    {u"금액"_s, XlsxColumn::Money, 14},    {u"세액"_s, XlsxColumn::Money, 11}};
    return XlsxExport::run(
        u"거래내역"_s, u"거래내역"_s, cols,
        [&](XlsxRowSink &s) {
            // A forward-only query run directly; a failed exec throws SqlError with the error
            // text, the query and the native code.
            QSqlQuery q(Db::main());
            q.setForwardOnly(true);
            q.prepare(u"SELECT h.작업일자, h.전표번호, h.전표종류, p.거래처명, i.제품코드, i.제품명, i.수량, i.거래단가, i.세액 "
                      "FROM 전표마스터 h JOIN 입출상품 i ON i.작업일자 = h.작업일자 AND i.전표번호 = h.전표번호 AND i.Del_Chk = 0 "
                      "LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 WHERE "_s
                      + where + u" ORDER BY h.작업일자, h.전표번호, i.일련번호"_s);
            for (const QVariant &b : binds)
                q.addBindValue(b);
            if (!q.exec())
                throw SqlError(q.lastError().text(), q.lastQuery(), q.lastError().nativeErrorCode());
            while (q.next()) {
                const double qty = q.value(6).toDouble();
                const Money price = Money::fromDb(q.value(7));
                // Date, slip number, partner, code and name are passed as raw query values. 금액 is
                // price times quantity, e.g. 1,200 × 3 gives 3,600.
                if (!s.add({q.value(0), q.value(1), SlipKind::name(q.value(2).toInt()), q.value(3), q.value(4), q.value(5), qty, m(price),
                            m(price * qty), m(Money::fromDb(q.value(8)))}))
                    return false;
            }
            return true;
        },
        total, u"조회기간: "_s + period(from, to), nullptr, confirm);
}

// The slips are exported as the screen passes them; info is written under the title and confirm is
// passed on to the export.
XlsxExport::Result Proc조정전표엑셀(const RecordList &slips, const QString &info, bool confirm)
{
    const QList<XlsxColumn> cols = {{u"일자"_s, XlsxColumn::Date, 12},   {u"전표번호"_s, XlsxColumn::Text, 9},
                                    {u"구분"_s, XlsxColumn::Text, 10},   {u"담당자"_s, XlsxColumn::Text, 12},
                                    {u"금액"_s, XlsxColumn::Money, 14},  {u"비고"_s, XlsxColumn::Text, 40}};
    return XlsxExport::run(
        u"사이즈별 조정전표 리스트"_s, u"사이즈별 조정전표 리스트"_s, cols,
        [&](XlsxRowSink &s) {
            return addRecords(s, slips, [&](const QSqlRecord &r) -> QVariantList {
                return {text(r, u"작업일자"_s), text(r, u"전표번호"_s), SlipKind::name(ValueUtility::toInt(r, u"전표종류"_s)),
                        text(r, u"담당자명"_s), m(money(r, u"거래금액"_s)), text(r, u"비고"_s)};
            });
        },
        int(slips.size()), info, nullptr, confirm);
}

}
