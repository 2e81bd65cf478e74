/*
 * Closes and cancels a work day. close first commits an in-progress 마감이력 row on its own, which
 * every PC sees as a lock on closing. It then does all the work in one transaction: it stamps the
 * open slips, writes seven aggregate tables, carries product stock over and replaces the
 * in-progress row with the real closing row and a history row. The values the carry-over
 * overwrites are kept in 마감이월보관, so cancel can restore them before it drops the closing rows,
 * clears the slip stamps and deletes the aggregates. outlook and cancelOutlook give the same
 * checks and counts for the confirmation text, and steps, failAtStep and onStep drive progress
 * reporting and forced failures.
 */
#include "closing/DayClosing.h"
#include "closing/cls마감.h"
#include "core/AppState.h"
#include "core/Backup.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Dialect.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/SlipKind.h"
#include "core/ValueUtility.h"
#include "products/ProductStock.h"
#include "slips/SlipClosingStamp.h"
#include <QElapsedTimer>
#include <QThread>

using namespace Qt::StringLiterals;

namespace DayClosing {
namespace {
// Lock space of the closing (next to the slips' 7301..7303): one closing
// or cancel at a time on every PC.
constexpr int LockClosing = 7304;

// The 마감일자 value that marks an in-progress row; the queries below leave it out whenever they look
// for real closings.
const QString InProgress = QString::fromLatin1(cls마감::InProgressDate);
// Name of the step at which step() throws, so that the closing rolls back there; empty means
// never.
QString g_failAt;
std::function<void(const QString &)> g_hook;

QString T(const char *s) { return QString::fromUtf8(s); }

// A failure inside the closing transaction: the whole closing rolls back.
struct Failed
{
    QString text;
};

// Taken both when the in-progress row is written and inside the closing and cancel transactions,
// so the checks and the writes of two PCs cannot interleave.
void lockClosing() { Dialect::lockKeys({{LockClosing, u"closing"_s}}); }

QString lastValidClosing()
{
    return ValueUtility::text(
        Db::scalar(u"SELECT MAX(마감일자) FROM 마감이력 WHERE Del_Chk = 0 AND 마감일자 <> ?"_s, {InProgress}, QString()));
}

// The last stock closing, from which the carry-over counts; "" (never a
// null, which would compare as unknown in SQL) when there is none.
QString lastStockClosing()
{
    const QString d = ValueUtility::text(Db::scalar(
        u"SELECT MAX(마감일자) FROM 마감이력 WHERE 마감구분 = 1 AND Del_Chk = 0 AND 마감일자 <> ?"_s, {InProgress}, QString()));
    return d.isNull() ? u""_s : d;
}

// An in-progress row younger than the lock time, of any date: its date, else "".
QString runningClosing(QString *startedAt = nullptr)
{
    // Only the first fresh row in closing-number order is reported; rows that ClosingRowFresh
    // rejects are treated as lapsed and passed over.
    const Db::Rows rows = Db::select(u"SELECT 시행기준일자, 마감메모 FROM 마감이력 WHERE 마감일자 = ? ORDER BY 마감번호"_s, {InProgress});
    for (const QVariantList &r : rows) {
        const QString date = ValueUtility::text(r.at(0));
        const QString memo = ValueUtility::text(r.at(1));
        if (ClosingRowFresh(memo, date)) {
            if (startedAt)
                *startedAt = memo.trimmed();
            return date;
        }
    }
    return {};
}

// Checks run in this order: the date's form, a future date, a date at or before the last closing,
// then another PC's running closing. The first that applies gives the text; an empty result means
// the day may be closed.
QString refusalFor(const QString &d, const QString &last)
{
    const QDate day = WorkDate::toDate(d);
    if (d.size() != 8 || !day.isValid())
        return T("마감할 일자가 올바르지 않습니다.");
    if (day > Clock::today())
        return T("오늘 이후의 날짜는 마감할 수 없습니다.");
    // The dates are eight-digit strings, so comparing them as text orders them like days.
    if (!last.isEmpty() && d <= last)
        return T("이미 마감된 날짜입니다. (최종마감일자: ") + WorkDate::show(last) + QLatin1Char(')');
    QString started;
    const QString running = runningClosing(&started);
    if (!running.isEmpty())
        return T("다른 PC에서 ") + WorkDate::show(running) + T(" 마감을 하고 있습니다. (") + started
               + T(" 시작)\n잠시 후 다시 하십시오.");
    return {};
}

// ---------------------------------------------------------------- steps

struct Work
{
    QString date;   // the day closed
    QString number; // its closing number
    QString staff;
    QString stockFrom; // last stock closing before this one
    int slips = 0;
};

// Reports step i of the steps() count, calls the test hook, and throws Failed when the name
// matches failAtStep; the throw happens inside the transaction, so everything done so far rolls
// back.
void step(int i, const QString &name)
{
    sink().progress(T("마감 작업 중입니다: ") + name, i, int(steps().size()));
    if (g_hook)
        g_hook(name);
    if (!g_failAt.isEmpty() && g_failAt == name)
        throw Failed{T("마감 작업 중 오류가 발생하였습니다: ") + name};
}

// Slips on the day or before it that no closing took yet.
void stampSlips(Work &w)
{
    // Counted before the stamp, since every total below picks its slips by 마감일자 equal to the
    // closed day.
    w.slips = Db::scalar(u"SELECT COUNT(*) FROM 전표마스터 WHERE 작업일자 <= ? AND Del_Chk = 0 AND COALESCE(마감일자, '') = ''"_s,
                         {w.date}, 0)
                  .toInt();
    SlipClosingStamp::stamp(w.date);
}

// Null money columns count as zero, so a slip with a blank amount still adds nothing instead of
// turning a SUM null.
QString c(const char *col) { return u"COALESCE(h."_s + QString::fromUtf8(col) + u", 0)"_s; }
// Example: kindSum(1, x) gives SUM(CASE WHEN h.전표종류 = 1 THEN x ELSE 0 END), which is the kind-1
// share of x within each group.
QString kindSum(int kind, const QString &expr)
{
    return u"SUM(CASE WHEN h.전표종류 = "_s + QString::number(kind) + u" THEN "_s + expr
           + u" ELSE 0 END)"_s;
}
// Whole money of a real-valued expression (quantity x price).
QString wholeSum(const QString &expr) { return u"CAST(ROUND(SUM("_s + expr + u")) AS BIGINT)"_s; }

const QString ClosedSlips = u" FROM 전표마스터 h WHERE h.마감일자 = ? AND h.Del_Chk = 0"_s;
const QString ClosedLines = u" FROM 입출상품 i JOIN 전표마스터 h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 "
                                           "WHERE h.마감일자 = ? AND h.Del_Chk = 0 AND i.Del_Chk = 0"_s;

// Money of the closed slips per store, work date and kind: the after-closing cash summary.
void cashTotals(const Work &w)
{
    // Parameters: closing date and number for the inserted rows, then the closed day for
    // ClosedSlips. Grouping by work date as well keeps earlier open slips swept into this closing
    // apart from the day's own.
    Db::run(u"INSERT INTO SM현금마감집계 (마감일자, 마감번호, 작업일자, 전표종류, 건수, 거래금액, 현금, 카드, 할인, 송금, 미대금, 결제, "
                           "매장코드) SELECT ?, ?, h.작업일자, h.전표종류, COUNT(*), SUM("_s
                + c("거래금액") + u"), SUM("_s + c("현금") + u"), SUM("_s + c("카드") + u"), SUM("_s
                + c("할인") + u"), SUM("_s + c("송금") + u"), SUM("_s + c("미대금") + u"), SUM("_s
                + c("결제") + u"), COALESCE(h.매장코드, '')"_s + ClosedSlips
                + u" GROUP BY COALESCE(h.매장코드, ''), h.작업일자, h.전표종류"_s,
            {w.date, w.number, w.date});
}

// The same per partner and salesperson with counts and line profit: the monthly statistics.
void slipTotals(const Work &w)
{
    // Line profit is summed per slip in the subquery before the join; joining the lines directly
    // would repeat each slip's money once per line.
    Db::run(u"INSERT INTO SM전표입출마감 (마감일자, 마감번호, 작업일자, 전표종류, 거래처코드, 담당코드, 건수, 거래금액, 현금, 카드, 할인, "
                           "송금, 미대금, 결제, 이익금, 매장코드) SELECT ?, ?, h.작업일자, h.전표종류, COALESCE(h.거래처코드, ''), "
                           "COALESCE(h.담당코드, ''), COUNT(*), SUM("_s
                + c("거래금액") + u"), SUM("_s + c("현금") + u"), SUM("_s + c("카드") + u"), SUM("_s
                + c("할인") + u"), SUM("_s + c("송금") + u"), SUM("_s + c("미대금") + u"), SUM("_s
                + c("결제")
                + u"), SUM(COALESCE(p.이익금, 0)), COALESCE(h.매장코드, '') FROM 전표마스터 h LEFT JOIN (SELECT 작업일자, 전표번호, "
                                 "SUM(이익금) AS 이익금 FROM 입출상품 WHERE Del_Chk = 0 AND 작업일자 <= ? GROUP BY 작업일자, 전표번호) p "
                                 "ON p.작업일자 = h.작업일자 AND p.전표번호 = h.전표번호 WHERE h.마감일자 = ? AND h.Del_Chk = 0 "
                                 "GROUP BY COALESCE(h.매장코드, ''), h.작업일자, h.전표종류, COALESCE(h.거래처코드, ''), COALESCE(h.담당코드, '')"_s,
            {w.date, w.number, w.date, w.date});
}

// Per partner: the day's trade, payments, VAT and receivables.
void partnerTotals(const Work &w)
{
    // VAT is pre-summed per slip for the same reason: one joined row per slip keeps the slip's
    // amounts counted once.
    const QString vat = u"LEFT JOIN (SELECT 작업일자, 전표번호, SUM(세액) AS 세액 FROM 입출상품 WHERE Del_Chk = 0 AND 작업일자 <= ? "
                                       "GROUP BY 작업일자, 전표번호) v ON v.작업일자 = h.작업일자 AND v.전표번호 = h.전표번호 "_s;
    const QString amount = c("거래금액");
    const QString tax = u"COALESCE(v.세액, 0)"_s;
    // Kinds 6 and 7 count their 결제 column as paid; every other kind counts cash, card and
    // transfer.
    const QString paid = u"CASE WHEN h.전표종류 IN (6, 7) THEN "_s + c("결제") + u" ELSE "_s + c("현금")
                         + u" + "_s + c("카드") + u" + "_s + c("송금") + u" END"_s;
    // One row per partner across every store. 전일미수 and 현재미수 go in as zero and are filled in by the
    // two updates that follow; 당일미수 is the day's change of balance from SlipKind's balance case.
    Db::run(u"INSERT INTO SM거래처마감집계 (마감일자, 마감번호, 거래처코드, 거래처명, 거래처등급, 거래구분, 분류코드, 분류명, 매출금액, "
                           "반출금액, 반입금액, 조출금액, 조입금액, 매입금액, 거원입금액, 거원출금액, 전일미수, 당일미수, 현재미수, 당일결제, "
                           "매출부가, 매입부가, 반출부가, 반입부가) SELECT ?, ?, h.거래처코드, MAX(COALESCE(p.거래처명, '')), "
                           "MAX(COALESCE(p.거래등급, '')), MAX(COALESCE(p.거래구분, 0)), MAX(COALESCE(p.거래처분류, '')), "
                           "MAX(COALESCE(k.분류명칭, '')), "_s
                + kindSum(1, amount) + u", "_s + kindSum(3, amount) + u", "_s + kindSum(2, amount)
                + u", "_s + kindSum(5, amount) + u", "_s + kindSum(4, amount) + u", "_s
                + kindSum(0, amount) + u", "_s + kindSum(6, c("결제")) + u", "_s + kindSum(7, c("결제"))
                + u", 0, SUM("_s + SlipKind::balanceCase(u"h.전표종류"_s, c("미대금"), c("결제"))
                + u"), 0, SUM("_s + paid + u"), "_s + kindSum(1, tax) + u", "_s + kindSum(0, tax)
                + u", "_s + kindSum(3, tax) + u", "_s + kindSum(2, tax)
                + u" FROM 전표마스터 h LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 LEFT JOIN (SELECT 분류코드, "
                                 "MAX(분류명칭) AS 분류명칭 FROM 거래처분류코드 GROUP BY 분류코드) k ON k.분류코드 = p.거래처분류 "_s
                + vat
                + u"WHERE h.마감일자 = ? AND h.Del_Chk = 0 GROUP BY h.거래처코드"_s,
            {w.date, w.number, w.date, w.date});
    // The balance after the day: the carry-over and every live slip after it up to the day.
    const QString carryDate = u"(SELECT e.이월일자 FROM 거래처이월 e WHERE e.거래처코드 = SM거래처마감집계.거래처코드 "
                                             "AND e.이월일자 <= ? ORDER BY e.이월일자 DESC LIMIT 1)"_s;
    // 현재미수 is the partner's latest carry-over on or before the day plus the balance change of
    // every live slip after that carry-over date up to the day. With no carry-over both parts fall
    // back: the carry-over is 0 and the lower bound is '', so every slip up to the day counts.
    Db::run(u"UPDATE SM거래처마감집계 SET 현재미수 = COALESCE((SELECT e.이월미수 FROM 거래처이월 e WHERE e.거래처코드 = "
                           "SM거래처마감집계.거래처코드 AND e.이월일자 <= ? ORDER BY e.이월일자 DESC LIMIT 1), 0) + COALESCE((SELECT SUM("_s
                + SlipKind::balanceCase(u"h.전표종류"_s, c("미대금"), c("결제"))
                + u") FROM 전표마스터 h WHERE h.거래처코드 = SM거래처마감집계.거래처코드 AND h.Del_Chk = 0 AND h.작업일자 <= ? "
                                 "AND h.작업일자 > COALESCE("_s
                + carryDate + u", '')), 0) WHERE 마감일자 = ? AND 마감번호 = ?"_s,
            {w.date, w.date, w.date, w.date, w.number});
    // Example: 현재미수 150 with 당일미수 50 leaves 전일미수 100, the balance before the day.
    Db::run(u"UPDATE SM거래처마감집계 SET 전일미수 = 현재미수 - 당일미수 WHERE 마감일자 = ? AND 마감번호 = ?"_s, {w.date, w.number});
}

// Per salesperson: sales less returns, what was paid and what stayed open.
void staffTotals(const Work &w)
{
    const auto net = [](const QString &expr) -> QString {
        return u"SUM("_s + SlipKind::sideTurnoverCase(u"h.전표종류"_s, expr, false) + QLatin1Char(')');
    };
    // Only kinds 1 and 2 are summed, each sum going through SlipKind's side case, grouped by store
    // and salesperson.
    Db::run(u"INSERT INTO SM직원마감집계 (마감일자, 마감번호, 담당코드, 매출결제, 매출금, 당일미수금, 담당자명, 매장코드) "
                           "SELECT ?, ?, COALESCE(h.담당코드, ''), "_s
                + net(c("현금") + u" + "_s + c("카드")) + u", "_s + net(c("거래금액")) + u", "_s
                + net(c("미대금"))
                + u", MAX(COALESCE(s.담당자명, '')), COALESCE(h.매장코드, '') FROM 전표마스터 h LEFT JOIN 직원관리 s "
                                 "ON s.담당코드 = h.담당코드 WHERE h.마감일자 = ? AND h.Del_Chk = 0 AND h.전표종류 IN (1, 2) "
                                 "GROUP BY COALESCE(h.매장코드, ''), COALESCE(h.담당코드, '')"_s,
            {w.date, w.number, w.date});
    // Per salesperson and product at each line cost, so that the cost of the
    // sold goods (cost x (out - back)) is exact.
    Db::run(u"INSERT INTO SM직원입출상품마감집계 (마감일자, 마감번호, 담당코드, 제품코드, 매입평균단가, 출고량, 반입량, 제품명, 매장코드) "
                           "SELECT ?, ?, COALESCE(h.담당코드, ''), i.제품코드, COALESCE(i.재고단가, 0), "
                           "SUM(CASE WHEN i.전표종류 = 1 THEN i.수량 ELSE 0 END), SUM(CASE WHEN i.전표종류 = 2 THEN i.수량 ELSE 0 END), "
                           "MAX(COALESCE(i.제품명, '')), COALESCE(i.매장코드, '')"_s
                + ClosedLines
                + u" AND i.전표종류 IN (1, 2) GROUP BY COALESCE(i.매장코드, ''), COALESCE(h.담당코드, ''), i.제품코드, "
                                 "COALESCE(i.재고단가, 0)"_s,
            {w.date, w.number, w.date});
}

// Per product: quantities and money by kind, profit and the stock after the day.
void productTotals(const Work &w)
{
    const auto qty = [](int kind) -> QString {
        return u"SUM(CASE WHEN i.전표종류 = "_s + QString::number(kind) + u" THEN i.수량 ELSE 0 END)"_s;
    };
    const auto money = [](int kind) -> QString {
        return wholeSum(u"CASE WHEN i.전표종류 = "_s + QString::number(kind)
                        + u" THEN i.수량 * COALESCE(i.거래단가, 0) ELSE 0 END"_s);
    };
    // The stock column is the 현재고 of the product's latest live line in that store on or before the
    // day, ordered by date, slip and line number, or 0 without one. Parameters: closing date and
    // number, the day for that lookup, then the day for ClosedLines.
    Db::run(u"INSERT INTO SM제품마감집계 (마감일자, 마감번호, 제품코드, 제품명, 매입량, 매출량, 반입량, 반출량, 조입량, 조출량, "
                           "매입금액, 매출금액, 이익금, 재고수량, 매장코드) SELECT ?, ?, i.제품코드, MAX(COALESCE(i.제품명, '')), "_s
                + qty(0) + u", "_s + qty(1) + u", "_s + qty(2) + u", "_s + qty(3)
                + u", "_s + qty(4) + u", "_s + qty(5) + u", "_s + money(0) + u", "_s
                + money(1)
                + u", SUM(COALESCE(i.이익금, 0)), COALESCE((SELECT l.현재고 FROM 입출상품 l WHERE l.제품코드 = i.제품코드 "
                                 "AND l.매장코드 = i.매장코드 AND l.Del_Chk = 0 AND l.작업일자 <= ? "
                                 "ORDER BY l.작업일자 DESC, l.전표번호 DESC, l.일련번호 DESC LIMIT 1), 0), COALESCE(i.매장코드, '')"_s
                + ClosedLines + u" GROUP BY i.매장코드, i.제품코드"_s,
            {w.date, w.number, w.date, w.date});
}

// The carry-over: stock, cost, last purchase and warehouse stock of every
// product that moved since the last stock closing, as of the day. What it
// replaces is kept with the closing, so a cancel can put it back.
void carryOver(const Work &w)
{
    // With no stock closing before, from is "", so the ranges below start at the very first work
    // date.
    const QString store = app().StoreCode;
    const QString from = w.stockFrom;
    QStringList codes;
    for (const QVariantList &r : Db::select(u"SELECT DISTINCT 제품코드 FROM 입출상품 WHERE Del_Chk = 0 AND 매장코드 = ? "
                                                           "AND 작업일자 > ? AND 작업일자 <= ? UNION SELECT DISTINCT l.제품코드 FROM 창고입출상품 l "
                                                           "JOIN 창고입출전표 h ON h.작업일자 = l.작업일자 AND h.전표번호 = l.전표번호 "
                                                           "WHERE l.Del_Chk = 0 AND h.Del_Chk = 0 AND h.작업일자 > ? AND h.작업일자 <= ?"_s,
                                            {store, from, w.date, from, w.date}))
        codes << ValueUtility::text(r.at(0));
    // Null codes are dropped, and sorting fixes the order in which products are written.
    codes.removeAll(QString());
    codes.sort();
    const QString stamp = Clock::stamp();
    for (const QString &code : std::as_const(codes)) {
        // What stands now.
        const Db::Rows old = Db::select(u"SELECT 이월수량, 매입단가, 재고단가, 최근매입일, 최근매입처, 최근매입수량, 이월일자, 창고이월, 매장코드 "
                                                       "FROM 제품정보 WHERE 제품코드 = ?"_s,
                                        {code});
        const bool had = !old.isEmpty();
        // When 제품정보 has no row, a row of nine nulls stands in, and 이월있음 is saved as 0 so that a
        // cancel removes the carry-over instead of restoring it.
        const QVariantList o = had ? old.first() : QVariantList(9);
        Db::run(u"INSERT INTO 마감이월보관 (마감일자, 마감번호, 제품코드, 이월있음, 이월수량, 매입단가, 재고단가, 최근매입일, 최근매입처, "
                               "최근매입수량, 이월일자, 창고이월, 매장코드, Up_Date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {w.date, w.number, code, had ? 1 : 0, ValueUtility::toDouble(o.at(0)), Money::fromDb(o.at(1)).toDb(),
                 Money::fromDb(o.at(2)).toDb(), ValueUtility::text(o.at(3)), ValueUtility::text(o.at(4)), ValueUtility::toDouble(o.at(5)),
                 ValueUtility::text(o.at(6)), ValueUtility::toDouble(o.at(7)), ValueUtility::text(o.at(8)), stamp});
        // Stock and cost start from the kept values and are replaced by the latest line in the
        // range, if there is one.
        double stock = ValueUtility::toDouble(o.at(0));
        Money cost = Money::fromDb(o.at(2));
        const Db::Rows last = Db::select(u"SELECT 현재고, 재고단가 FROM 입출상품 WHERE 제품코드 = ? AND 매장코드 = ? AND Del_Chk = 0 "
                                                        "AND 작업일자 > ? AND 작업일자 <= ? ORDER BY 작업일자 DESC, 전표번호 DESC, 일련번호 DESC LIMIT 1"_s,
                                         {code, store, from, w.date});
        if (!last.isEmpty()) {
            stock = ValueUtility::toDouble(last.first().at(0));
            cost = Money::fromDb(last.first().at(1));
        }
        QString buyDate = ValueUtility::text(o.at(3)), buyPartner = ValueUtility::text(o.at(4));
        double buyQty = ValueUtility::toDouble(o.at(5));
        const Db::Rows buy = Db::select(u"SELECT i.작업일자, h.거래처코드, i.수량 FROM 입출상품 i JOIN 전표마스터 h ON h.작업일자 = i.작업일자 "
                                                       "AND h.전표번호 = i.전표번호 WHERE i.제품코드 = ? AND i.매장코드 = ? AND i.Del_Chk = 0 "
                                                       "AND i.전표종류 = 0 AND i.작업일자 > ? AND i.작업일자 <= ? "
                                                       "ORDER BY i.작업일자 DESC, i.전표번호 DESC, i.일련번호 DESC LIMIT 1"_s,
                                        {code, store, from, w.date});
        if (!buy.isEmpty()) {
            buyDate = ValueUtility::text(buy.first().at(0));
            buyPartner = ValueUtility::text(buy.first().at(1));
            buyQty = ValueUtility::toDouble(buy.first().at(2));
        }
        // Example: a kept 창고이월 of 10, a move of 5 with 이동구분 1 and a move of 3 of any other kind
        // give 12.
        const double warehouse = ValueUtility::toDouble(o.at(7))
                                 + ValueUtility::toDouble(Db::scalar(
                                     u"SELECT SUM(CASE WHEN h.이동구분 = 1 THEN l.이동수량 ELSE -l.이동수량 END) FROM 창고입출상품 l "
                                                    "JOIN 창고입출전표 h ON h.작업일자 = l.작업일자 AND h.전표번호 = l.전표번호 "
                                                    "WHERE l.제품코드 = ? AND l.Del_Chk = 0 AND h.Del_Chk = 0 AND h.작업일자 > ? AND h.작업일자 <= ?"_s,
                                     {code, from, w.date}, 0));
        Money buyPrice = Money::fromDb(o.at(1));
        // A product new to 제품정보 takes its buy price from 사용상품's 입고단가, or 0.
        if (!had)
            buyPrice = Money::fromDb(Db::scalar(u"SELECT 입고단가 FROM 사용상품 WHERE 제품코드 = ?"_s, {code}, 0));
        ProductStock::replaceCarryOver({code, stock, buyPrice, cost, buyDate, buyPartner, buyQty, w.date, warehouse, store, stamp});
        Db::run(u"INSERT INTO SM제품재고집계 (마감일자, 제품코드, 평균단가, 마감번호, 재고수량, 매장코드) VALUES (?, ?, ?, ?, ?, ?)"_s,
                {w.date, code, cost.toDb(), w.number, stock, store});
    }
}

// Rows with 이월있음 1 put the kept values back; rows with 0 drop the carry-over made for a product
// that had none. The kept rows are deleted afterwards, so a second call does nothing.
void restoreCarryOver(const QString &date, const QString &number)
{
    const Db::Rows kept = Db::select(u"SELECT 제품코드, 이월있음, 이월수량, 매입단가, 재고단가, 최근매입일, 최근매입처, 최근매입수량, 이월일자, "
                                                    "창고이월, 매장코드 FROM 마감이월보관 WHERE 마감일자 = ? AND 마감번호 = ? ORDER BY 제품코드"_s,
                                     {date, number});
    for (const QVariantList &k : kept) {
        const QString code = ValueUtility::text(k.at(0));
        if (ValueUtility::toInt(k.at(1)) == 1)
            ProductStock::replaceCarryOver({code, ValueUtility::toDouble(k.at(2)), Money::fromDb(k.at(3)), Money::fromDb(k.at(4)),
                                            ValueUtility::text(k.at(5)), ValueUtility::text(k.at(6)), ValueUtility::toDouble(k.at(7)),
                                            ValueUtility::text(k.at(8)), ValueUtility::toDouble(k.at(9)), ValueUtility::text(k.at(10)),
                                            Clock::stamp()});
        else
            ProductStock::removeCarryOver(code);
    }
    Db::run(u"DELETE FROM 마감이월보관 WHERE 마감일자 = ? AND 마감번호 = ?"_s, {date, number});
}

// The seven tables written by the steps; close clears them for its date and number before it
// writes, and cancel deletes them for the whole date.
const QStringList &aggregateTables()
{
    static const QStringList t{u"SM현금마감집계"_s, u"SM전표입출마감"_s, u"SM거래처마감집계"_s,
                               u"SM직원마감집계"_s, u"SM직원입출상품마감집계"_s, u"SM제품마감집계"_s,
                               u"SM제품재고집계"_s};
    return t;
}

// On a server, transactions that began before the in-progress row was
// written may still save a slip of the day without having seen the lock:
// wait (a little) for them to end.
void waitForEarlierWork(const QString &since)
{
    // Only on PostgreSQL, and only when the start time of the in-progress row is known; other
    // databases go on at once.
    if (!Db::isPg() || since.isEmpty())
        return;
    QElapsedTimer t;
    t.start();
    // Polls every 100 ms for other client transactions that began before the in-progress row,
    // giving up after 10 seconds and closing anyway.
    while (t.elapsed() < 10000) {
        const int n = Db::scalar(u"SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                                "AND pid <> pg_backend_pid() AND backend_type = 'client backend' "
                                                "AND xact_start IS NOT NULL AND xact_start < CAST(? AS TIMESTAMPTZ)"_s,
                                 {since}, 0)
                          .toInt();
        if (n == 0)
            return;
        QThread::msleep(100);
    }
}

// Runs in its own transaction because the in-progress row was committed apart from the closing; a
// failure here is only logged.
void removeInProgress(const QString &number)
{
    try {
        Transaction tx;
        Db::run(u"DELETE FROM 마감이력 WHERE 마감일자 = ? AND 마감번호 = ?"_s, {InProgress, number});
        tx.commit();
    } catch (const SqlError &e) {
        // It lapses after its minutes anyway.
        logError(u"DayClosing:removeInProgress"_s, e.text);
    }
}
}

// Nine names; close reports step i for names at index i - 1, and the index-0 name is also shown
// before waiting for earlier work.
QStringList steps()
{
    return {T("마감 준비"), T("전표 마감 표시"), T("현금 집계"), T("전표 집계"), T("거래처 집계"), T("직원 집계"),
            T("상품 집계"), T("재고 이월"), T("마감 기록")};
}

void failAtStep(const QString &s) { g_failAt = s; }
void onStep(std::function<void(const QString &)> hook) { g_hook = std::move(hook); }

// Allowed when the store setting 관리자로그인 is 0 or the user level is 3 or more; otherwise the user is
// told and false is returned.
bool mayClose()
{
    if (settings().store.num(u"관리자로그인"_s) == 0 || app().UserLevel >= 3)
        return true;
    inform(T("기능 사용불가"), T("일마감과 마감취소는 사장 이상의 권한으로 로그인해야 할 수 있습니다."), MsgIcon::Warning);
    return false;
}

QString confirmText(const ClosingOutlook &o)
{
    QString t = WorkDate::show(o.date) + T("을(를) 마감합니다.\n\n");
    if (o.slips > 0)
        t += T("마감할 전표: ") + QString::number(o.slips) + T("건 (") + WorkDate::show(o.firstOpen) + T(" ~ ") + WorkDate::show(o.date)
             + T(")\n");
    else
        t += T("마감할 전표가 없습니다.\n");
    if (o.openOrders)
        t += T("이 날짜에 처리되지 않은 주문서가 있습니다.\n");
    t += T("마감한 날짜의 전표는 추가, 수정, 삭제할 수 없고, 그 날짜로 입력하는 새 전표는 다음 날짜로 저장됩니다.\n\n마감하시겠습니까?");
    return t;
}

QString cancelConfirmText(const CancelOutlook &o)
{
    return WorkDate::show(o.date) + T(" 마감(마감번호 ") + o.number + T(", 전표 ") + QString::number(o.slips)
           + T("건)을 취소합니다.\n마감 집계가 지워지고 전표를 다시 고칠 수 있게 됩니다.\n\n마감을 취소하시겠습니까?");
}

// A date that fails WorkDate::toDate gets only its refusal, with no slip count or order check; a
// database error turns into the refusal text.
ClosingOutlook outlook(const QString &date)
{
    ClosingOutlook o;
    o.date = WorkDate::strip(date.trimmed());
    try {
        o.lastClosed = lastValidClosing();
        o.refusal = refusalFor(o.date, o.lastClosed);
        if (WorkDate::toDate(o.date).isValid()) {
            // Counts every unstamped live slip up to the day, earlier days included, and finds the
            // earliest of their work dates.
            const Db::Rows r = Db::select(u"SELECT COUNT(*), MIN(작업일자) FROM 전표마스터 WHERE 작업일자 <= ? AND Del_Chk = 0 "
                                                         "AND COALESCE(마감일자, '') = ''"_s,
                                          {o.date});
            if (!r.isEmpty()) {
                o.slips = ValueUtility::toInt(r.first().at(0));
                o.firstOpen = ValueUtility::text(r.first().at(1));
            }
            cls마감 m;
            o.openOrders = m.ProChk주문서체크(o.date);
        }
    } catch (const SqlError &e) {
        o.refusal = T("마감 자료를 읽을 수 없습니다.\n\n") + e.text;
    }
    return o;
}

bool close(const QString &dateIn, const QString &staff)
{
    const QString date = WorkDate::strip(dateIn.trimmed());
    const QString title = T("일마감");
    // 1. The in-progress row, alone and committed: every PC sees the day locked from here on.
    QString number, since;
    try {
        Transaction tx;
        lockClosing();
        const QString refusal = refusalFor(date, lastValidClosing());
        if (!refusal.isEmpty()) {
            // Committing on refusal ends the transaction and releases the closing lock; nothing
            // was written before the check.
            tx.commit();
            inform(title, refusal, MsgIcon::Warning);
            return false;
        }
        // Lapsed rows of closings that stopped half-way go.
        Db::run(u"DELETE FROM 마감이력 WHERE 마감일자 = ?"_s, {InProgress});
        cls마감 m;
        m.마감번호 = m.New마감번호(InProgress);
        m.마감일자 = InProgress;
        m.마감메모 = Clock::stamp();
        m.마감구분 = 1;
        m.담당자 = staff;
        m.시행기준일자 = date;
        Db::run(u"INSERT INTO 마감이력 (마감번호, 마감일자, 마감메모, 마감구분, 담당자, Del_Chk, 시행기준일자) VALUES (?, ?, ?, ?, ?, 0, ?)"_s,
                {m.마감번호, m.마감일자, m.마감메모, m.마감구분, m.담당자, m.시행기준일자});
        number = m.마감번호;
        tx.commit();
        // The clock is read after the commit, so every transaction that began earlier is one that
        // may not have seen the row.
        if (Db::isPg())
            since = ValueUtility::text(Db::scalar(u"SELECT CAST(clock_timestamp() AS TEXT)"_s));
    } catch (const SqlError &e) {
        inform(title, T("마감을 시작할 수 없습니다.\n\n") + e.text, MsgIcon::Critical);
        return false;
    }

    // 2. Everything else in one transaction.
    QString failure;
    Work w;
    try {
        sink().progress(T("마감 작업 중입니다: ") + steps().at(0), 0, int(steps().size()));
        waitForEarlierWork(since);
        const bool ok = Db::transact(
            [&] {
                // Starts each run of the body from an empty Work, so nothing is carried over from
                // an earlier attempt.
                w = Work{};
                w.date = date;
                w.staff = staff;
                int i = 0;
                step(++i, steps().at(0));
                lockClosing();
                // Slips are written under this lock; the in-progress row already turns new ones away.
                Dialect::lockTable(u"전표마스터"_s);
                // Checked again under the lock: another closing may have committed between the two
                // phases.
                const QString last = lastValidClosing();
                if (!last.isEmpty() && date <= last)
                    throw Failed{T("이미 마감된 날짜입니다. (최종마감일자: ") + WorkDate::show(last) + QLatin1Char(')')};
                cls마감 m;
                w.number = m.New마감번호(date);
                w.stockFrom = lastStockClosing();
                // Leftovers under the same date and number are cleared first so the inserts below
                // are not counted twice.
                for (const QString &t : aggregateTables())
                    Db::run(u"DELETE FROM "_s + t + u" WHERE 마감일자 = ? AND 마감번호 = ?"_s, {w.date, w.number});
                Db::run(u"DELETE FROM 마감이월보관 WHERE 마감일자 = ? AND 마감번호 = ?"_s, {w.date, w.number});
                step(++i, steps().at(1));
                stampSlips(w);
                step(++i, steps().at(2));
                cashTotals(w);
                step(++i, steps().at(3));
                slipTotals(w);
                step(++i, steps().at(4));
                partnerTotals(w);
                step(++i, steps().at(5));
                staffTotals(w);
                step(++i, steps().at(6));
                productTotals(w);
                step(++i, steps().at(7));
                carryOver(w);
                step(++i, steps().at(8));
                m.마감번호 = w.number;
                m.마감일자 = date;
                m.시행기준일자 = date;
                m.마감구분 = 1;
                m.담당자 = staff;
                m.마감메모 = T("일마감 ") + Clock::stamp() + T(" 전표 ") + QString::number(w.slips) + T("건");
                Db::run(u"INSERT INTO 마감이력 (마감번호, 마감일자, 마감메모, 마감구분, 담당자, Del_Chk, 시행기준일자) VALUES (?, ?, ?, ?, ?, 0, ?)"_s,
                        {m.마감번호, m.마감일자, m.마감메모, m.마감구분, m.담당자, m.시행기준일자});
                m.Del_Chk = 0;
                Db::run(u"INSERT INTO 마감이력History (마감번호, 마감일자, 담당자, del_chk, 시행기준일자, 마감메모, 작업일자) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                        {m.마감번호, m.마감일자, m.담당자, 0, m.시행기준일자, m.마감메모, Clock::stamp()});
                // The in-progress row goes in the same transaction as the real row, so other PCs
                // see the day either still being closed or closed, never neither.
                Db::run(u"DELETE FROM 마감이력 WHERE 마감일자 = ? AND 마감번호 = ?"_s, {InProgress, number});
            },
            8);
        if (!ok)
            failure = Db::lastError();
    } catch (const Failed &f) {
        failure = f.text;
    } catch (const SqlError &e) {
        failure = e.text;
    }
    sink().progressDone();
    if (!failure.isEmpty()) {
        // The committed in-progress row would otherwise keep blocking other PCs until it lapses.
        removeInProgress(number);
        logError(u"DayClosing:close"_s, failure);
        inform(title, WorkDate::show(date) + T(" 마감을 하지 못했습니다. 아무것도 바뀌지 않았습니다.\n\n") + failure, MsgIcon::Critical);
        return false;
    }
    QString done = WorkDate::show(date) + T(" 마감을 마쳤습니다. (마감번호 ") + w.number + T(", 전표 ") + QString::number(w.slips) + T("건)");
    // The closing is committed: a backup that fails is reported, never undoes it.
    if (settings().store.num(u"마감후자동백업"_s) == 1) {
        DbBackup b;
        const QString file = b.backup();
        if (!file.isEmpty())
            done += T("\n\n자동 백업을 마쳤습니다: ") + file;
        else
            done += T("\n\n자동 백업을 하지 못했습니다. 마감은 그대로 유지됩니다.\n") + b.lastError();
    }
    inform(title, done);
    return true;
}

CancelOutlook cancelOutlook(const QString &date)
{
    CancelOutlook o;
    o.date = WorkDate::strip(date.trimmed());
    try {
        const QString last = lastValidClosing();
        if (last.isEmpty() || !WorkDate::toDate(o.date).isValid()) {
            o.refusal = T("마감된 날짜가 아닙니다.");
            return o;
        }
        // Only the latest closing can be undone, so the closings stay in date order.
        if (o.date != last) {
            o.refusal = T("마지막으로 마감한 날짜만 마감을 취소할 수 있습니다. (최종마감일자: ") + WorkDate::show(last) + QLatin1Char(')');
            return o;
        }
        QString started;
        const QString running = runningClosing(&started);
        if (!running.isEmpty()) {
            o.refusal = T("다른 PC에서 ") + WorkDate::show(running) + T(" 마감을 하고 있습니다. (") + started + T(" 시작)\n잠시 후 다시 하십시오.");
            return o;
        }
        // With several live closing rows on the date, the highest number is shown and written to
        // history.
        o.number = ValueUtility::text(Db::scalar(u"SELECT MAX(마감번호) FROM 마감이력 WHERE 마감일자 = ? AND Del_Chk = 0"_s, {o.date}));
        o.slips = Db::scalar(u"SELECT COUNT(*) FROM 전표마스터 WHERE 마감일자 = ? AND Del_Chk = 0"_s, {o.date}, 0).toInt();
    } catch (const SqlError &e) {
        o.refusal = T("마감 자료를 읽을 수 없습니다.\n\n") + e.text;
    }
    return o;
}

bool cancel(const QString &dateIn, const QString &staff)
{
    const QString date = WorkDate::strip(dateIn.trimmed());
    const QString title = T("마감취소");
    QString failure;
    try {
        const bool ok = Db::transact(
            [&] {
                lockClosing();
                Dialect::lockTable(u"전표마스터"_s);
                // Run again under the locks so the refusal checks see what other PCs committed up
                // to now.
                const CancelOutlook o = cancelOutlook(date);
                if (!o.refusal.isEmpty())
                    throw Failed{o.refusal};
                sink().progress(T("마감을 취소하고 있습니다."));
                const Db::Rows numbers = Db::select(u"SELECT 마감번호 FROM 마감이력 WHERE 마감일자 = ? AND Del_Chk = 0"_s, {date});
                // Every live closing number of the date is restored, not only the one shown.
                for (const QVariantList &n : numbers)
                    restoreCarryOver(date, ValueUtility::text(n.at(0)));
                cls마감 m;
                m.시행기준일자 = date;
                // Marks every closing row of the date as deleted but leaves in-progress rows
                // alone, so a running closing is not disturbed.
                Db::run(u"UPDATE 마감이력 SET Del_Chk = 1 WHERE 시행기준일자 = ? AND 마감일자 <> ?"_s, {date, InProgress});
                SlipClosingStamp::clear(date);
                for (const QString &t : aggregateTables())
                    Db::run(u"DELETE FROM "_s + t + u" WHERE 마감일자 = ?"_s, {date});
                Db::run(u"INSERT INTO 마감이력History (마감번호, 마감일자, 담당자, del_chk, 시행기준일자, 마감메모, 작업일자) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                        {o.number, date, staff, 1, date, T("마감취소"), Clock::stamp()});
            },
            8);
        if (!ok)
            failure = Db::lastError();
    } catch (const Failed &f) {
        failure = f.text;
    } catch (const SqlError &e) {
        failure = e.text;
    }
    sink().progressDone();
    if (!failure.isEmpty()) {
        inform(title, failure, MsgIcon::Warning);
        return false;
    }
    inform(title, WorkDate::show(date) + T(" 마감을 취소했습니다. 이 날짜의 전표를 다시 고칠 수 있습니다."));
    return true;
}
}
