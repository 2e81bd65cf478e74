/*
 * Compares counted stocktake quantities with book stock and posts adjustment slips for the
 * differences. StocktakeComparison::load refuses closed dates, sums the counts per product from
 * 재고조사_집계 for the chosen kind, and builds one Line per product with book quantity and cost,
 * accumulating the total stock value. issue hands those lines to Stocktake::issue. Inside one
 * Db::transact call, that posts increase and decrease slips (or warehouse in and out slips),
 * stamps each product's stocktake date, writes the history and per-product records, and clears the
 * counts through a callback. load must succeed before issue, and a successful issue clears the
 * loaded lines.
 */
#include "inventory/StocktakeComparison.h"
#include "closing/cls마감.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/PracticeMode.h"
#include "core/Settings.h"
#include "core/SlipKind.h"
#include "core/ValueUtility.h"
#include "inventory/StocktakeSupport.h"
#include "inventory/cls재고실사이력.h"
#include "inventory/cls재고실사자료.h"
#include "inventory/cls재고조사_집계.h"
#include "slips/SlipPosting.h"
#include "slips/SlipSupport.h"
#include "slips/cls입출상품.h"
#include "slips/cls전표마스터.h"
#include "slips/cls창고입출상품.h"
#include "slips/cls창고입출전표.h"
#include "slips/cls창고재고이력.h"
#include "products/ProductStock.h"
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr double Eps = SlipSupport::QtyEpsilon;
const QString IssueTitle = u"조정전표 등록"_s;

Stocktake::Book bookOf(const QString &product, const QString &date)
{
    cls입출상품 x;
    const CurrentStock c = x.Fun현자료(product, date);
    Stocktake::Book b;
    b.수량 = c.현재고;
    // The book cost is the stock cost when positive, otherwise the latest purchase price.
    b.재고단가 = c.재고단가 > Money() ? c.재고단가 : c.입고단가;
    return b;
}

cls입출상품 slipLine(const Stocktake::Line &l, double qty, int kind)
{
    cls입출상품 x;
    x.제품코드 = l.제품코드;
    x.제품명 = l.제품명;
    x.규격 = l.규격;
    x.수량 = qty;
    x.단가 = l.재고단가;
    x.거래단가 = l.재고단가;
    // Both the unit and deal price are the book cost, so an adjustment of 3 at a cost of 500 is
    // worth 1,500.
    x.거래금액 = l.재고단가 * qty;
    x.전표종류 = kind;
    x.비고 = u"재고실사"_s;
    x.Chk_Memo = u"재고실사 조정전표"_s;
    return x;
}

QString postAdjustment(int kind, const QList<QPair<const Stocktake::Line *, double>> &items, const Stocktake::IssueRequest &rq)
{
    // An empty side posts nothing and returns an empty number, so the matching result field stays
    // empty.
    if (items.isEmpty())
        return QString();
    cls전표마스터 h;
    h.작업일자 = WorkDate::strip(rq.date);
    h.전표종류 = kind;
    h.담당코드 = rq.salesperson.isEmpty() ? app().UserCode : rq.salesperson;
    h.조정전표사유 = 1; // 재고실사
    h.비고 = (kind == 4 ? u"재고실사 조사에 따른 재고(조입)전표 자동발행"_s : u"재고실사 조사에 따른 재고(조출)전표 자동발행"_s) + rq.remarkSuffix;
    h.Chk_Memo = u"재고실사 조정전표"_s;
    QList<cls입출상품> ls;
    Money total;
    for (const auto &it : items) {
        ls << slipLine(*it.first, it.second, kind);
        total += ls.last().거래금액;
    }
    h.거래금액 = total;
    const SlipPosting::Outcome o = SlipPosting::save(h, ls);
    // A failed save is thrown as SqlError so it leaves issue's work lambda; a refused save carries
    // the closed-date message instead of the engine's error.
    if (!o.ok)
        throw SqlError(o.refused ? u"이미 마감된 일자로는 재고조사가 불가능합니다"_s : o.error, QString(), o.sqlState);
    return h.전표번호;
}

QString postWarehouse(int movement, const QList<QPair<const Stocktake::Line *, double>> &items, const Stocktake::IssueRequest &rq)
{
    if (items.isEmpty())
        return QString();
    cls창고입출전표 w;
    w.작업일자 = WorkDate::strip(rq.date);
    w.담당자코드 = rq.salesperson.isEmpty() ? app().UserCode : rq.salesperson;
    w.이동구분 = movement;
    w.작업사유 = (movement == 1 ? u"재고실사 조사에 따른 창고(입고)전표 자동발행"_s : u"재고실사 조사에 따른 창고(출고)전표 자동발행"_s)
                 + rq.remarkSuffix;
    w.작업구분 = 0;
    // The header is written first, and each line then takes its 작업일자 and 전표번호.
    w.write();
    for (const auto &it : items) {
        cls창고입출상품 l;
        l.작업일자 = w.작업일자;
        l.전표번호 = w.전표번호;
        l.제품코드 = it.first->제품코드;
        l.제품명 = it.first->제품명;
        l.이동수량 = it.second;
        l.비고 = u"재고실사"_s;
        l.작업구분 = 0;
        l.write();
    }
    return w.전표번호;
}
}

namespace Stocktake {
bool checkOpenDate(const QString &date)
{
    const QString d = WorkDate::strip(date);
    cls마감 m;
    const QString last = m.Proc최종마감일자();
    // An empty date is refused, and so is any date at or before the last closing date, compared as
    // strings. With no closing date recorded, every non-empty date passes.
    if (d.isEmpty() || (!last.isEmpty() && d <= last)) {
        inform(u"재고조사"_s, u"이미 마감된 일자로는 재고조사가 불가능합니다"_s, MsgIcon::Warning);
        return false;
    }
    return true;
}

Book bookAt(const QString &product, const QString &date) { return bookOf(product, date); }

Money currentStockValue()
{
    Money total;
    for (const QVariantList &r : Db::select(u"SELECT 재고수량, 평균단가, 입고단가 FROM 사용상품 WHERE Del_Chk = 0"_s)) {
        const Money avg = Money::fromDb(r.at(1));
        // Same fallback as bookOf, but read from the product table's current figures; a zero or
        // negative average counts as none.
        total += (avg > Money() ? avg : Money::fromDb(r.at(2))) * ValueUtility::toDouble(r.at(0));
    }
    return total;
}

double bookAtTime(const QString &product, const QString &date, const QString &time)
{
    const QString d = WorkDate::strip(date);
    // Stock at a moment is the previous day's book stock plus that day's signed movements on live
    // slips timed at or before it. For example, 20 at yesterday's end and a sale of 3 at 10:00
    // give 17 at 12:00.
    const double before = bookAt(product, WorkDate::addDays(d, -1)).수량;
    // An empty time means the end of the day, 23:59:59.
    const QString until = WorkDate::show(d) + u" "_s + (time.isEmpty() ? u"23:59:59"_s : time);
    const double day = ValueUtility::toDouble(Db::scalar(
        u"SELECT SUM("_s + SlipKind::stockCase(u"i.전표종류"_s, u"i.수량"_s)
            + u") FROM 입출상품 i JOIN 전표마스터 h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 "
              "WHERE i.제품코드 = ? AND i.작업일자 = ? AND i.Del_Chk = 0 AND i.매장코드 = ? AND h.Del_Chk = 0 AND h.거래시간 <= ?"_s,
        {product, d, SlipSupport::store(), until}, 0));
    return before + day;
}

Totals totals(const QList<Line> &lines)
{
    Totals t;
    for (const Line &l : lines) {
        ++t.count;
        const double d = l.오차수량();
        // Differences within Eps count as none, and excess and shortage are both kept positive:
        // lines of +2 and −3 give excess 2 and shortage 3.
        if (d > Eps)
            t.초과수량 += d;
        else if (d < -Eps)
            t.부족수량 += -d;
        t.오차금액 += l.오차금액();
    }
    return t;
}

IssueResult issue(const QList<Line> &lines, const IssueRequest &rq)
{
    IssueResult r;
    QList<QPair<const Line *, double>> in, out;
    for (const Line &l : lines) {
        // Initial mode ignores book quantities, so each counted product with a positive count goes
        // in whole on the increase side, and nothing goes out.
        if (rq.mode == IssueMode::Initial) {
            if (l.counted && l.조사수량 > Eps)
                in << qMakePair(&l, l.조사수량);
            continue;
        }
        const double d = l.오차수량();
        if (d > Eps)
            in << qMakePair(&l, d);
        else if (d < -Eps)
            out << qMakePair(&l, -d);
    }
    // Counts the slip lines about to be posted, before any posting is tried.
    r.lines = int(in.size() + out.size());
    const Totals tot = totals(lines);
    const QString date = WorkDate::strip(rq.date);
    const QString staff = rq.salesperson.isEmpty() ? app().UserCode : rq.salesperson;
    auto work = [&] {
        // Slip numbers are reset at the start of work, so each run of it reports only the slips it
        // posted itself.
        r.slip4.clear();
        r.slip5.clear();
        r.warehouseIn.clear();
        r.warehouseOut.clear();
        // A warehouse count posts movement 1 for increases and 0 for decreases. Any other count
        // posts slip kinds 4 and 5.
        if (rq.kind == StocktakeKind::Warehouse) {
            r.warehouseIn = postWarehouse(1, in, rq);
            r.warehouseOut = postWarehouse(0, out, rq);
        } else {
            r.slip4 = postAdjustment(4, in, rq);
            r.slip5 = postAdjustment(5, out, rq);
        }
        // Every loaded line gets the stocktake date, including lines that needed no adjustment.
        for (const Line &l : lines)
            ProductStock::setLastStocktake(l.제품코드, date);
        sink().progress(u"재고조사 직전의 총 재고금액 등록"_s);
        cls재고실사이력 h;
        h.조사일자 = date;
        h.재고상품건수 = tot.count;
        h.초과수량 = tot.초과수량;
        h.부족수량 = tot.부족수량;
        // The net quantity is excess minus shortage (2 − 3 = −1 in the example above), and the
        // amount sums the signed 오차금액.
        h.LOS수량 = tot.초과수량 - tot.부족수량;
        h.LOS금액 = tot.오차금액;
        h.총재고금액 = rq.totalStockValue;
        h.비고 = (rq.mode == IssueMode::Initial ? u"초기전표발행"_s : u"조정전표발행"_s) + rq.remarkSuffix
                 + (rq.kind == StocktakeKind::Warehouse ? u" 창고"_s : QString());
        h.작업구분 = 0;
        h.write();
        for (const Line &l : lines) {
            cls재고실사자료 d;
            // A record for the same date, product and staff is rewritten with 작업구분 1; otherwise a
            // new one goes in with 0.
            const bool exists = d.RecordSelect(date, l.제품코드, staff);
            d.조사일자 = date;
            d.제품코드 = l.제품코드;
            d.담당자 = staff;
            d.현재수량 = l.장부수량;
            d.조사수량 = l.조사수량;
            d.LOS수량 = l.오차수량();
            d.변경CHK = u"1"_s;
            d.작업구분 = exists ? 1 : 0;
            d.write();
        }
        // The caller's callback runs last, inside the same Db::transact call as the slips and
        // records.
        if (rq.alsoInTransaction)
            rq.alsoInTransaction();
    };
    try {
        r.ok = Db::transact(work, 3);
    } catch (const SqlError &e) {
        Db::setLastError(e);
        r.ok = false;
    }
    // On failure the slip numbers are cleared, so the caller sees no number from the failed run.
    if (!r.ok) {
        r.slip4.clear();
        r.slip5.clear();
        r.warehouseIn.clear();
        r.warehouseOut.clear();
        inform(u"ERROR"_s, u"조정전표를 발행하지 못했습니다. 발행된 전표는 모두 취소되었습니다.\n\n"_s + Db::lastError(), MsgIcon::Critical);
    }
    return r;
}

ReportResult printReconciliation(const QList<Line> &lines, const QString &date, bool split)
{
    const QString file = split ? u"재고대조표_분할"_s : u"재고대조표"_s;
    // Default forms are installed before the existence check, and a missing form is reported ahead
    // of an empty list.
    Report::installDefaultForms();
    if (!QFile::exists(Report::formPath(file))) {
        inform(u"메세지"_s, split ? u"재고대조표_분할 출력 양식을 찾을수 없습니다"_s : u"재고실사 대조표 출력 양식을 찾을수 없습니다"_s,
               MsgIcon::Warning);
        return ReportResult::MissingForm;
    }
    if (lines.isEmpty()) {
        inform(u"메세지"_s, u"재고대조할 리스트가 존재하지 않습니다"_s);
        return ReportResult::Cancelled;
    }
    ReportRequest rq;
    rq.reportFile = file;
    rq.windowTitle = u"재고 대조표"_s;
    rq.columns = u"제품명 text(60), 조사일자 text(12), 조사수량 double, 장부수량 double, 오차수량 double, 오차금액 Money"_s;
    for (const Line &l : lines)
        rq.rows << QVariantList{l.제품명, l.조사일자, l.조사수량, l.장부수량, l.오차수량(), QVariant::fromValue(l.오차금액())};
    rq.formulas = {{u"타이틀"_s, u" 재고조사 결과표"_s},
                   {u"매장명"_s, settings().store.text(u"OfficeName"_s)},
                   {u"조회기간"_s, WorkDate::show(WorkDate::strip(date))}};
    return Report::run(rq);
}
}

// ---------------------------------------------------------------- comparison

void StocktakeComparison::clear()
{
    m_lines.clear();
    m_totalValue = Money();
    m_loaded = false;
}

// Also used as the remark suffix on the slips and history that issue writes.
QString StocktakeComparison::scopeText() const { return full ? u"(전체조사)"_s : u"(부분조사)"_s; }

QString StocktakeComparison::compareNote() const
{
    if (조사종류 == StocktakeKind::Warehouse)
        return u"*** 조사한 자료와 창고재고의 장부재고수량을 비교합니다 ***"_s;
    return full ? u"*** 조사한 자료와 전체재고의 장부재고수량을 비교합니다 ***"_s : u"부분조사이므로 조사한 상품에 대해서만 비교합니다."_s;
}

bool StocktakeComparison::load()
{
    clear();
    // The date is normalised once here, and issue reuses it.
    조사일자 = WorkDate::strip(조사일자);
    if (!Stocktake::checkOpenDate(조사일자))
        return false;
    MessageSink &s = sink();
    s.progress(u"재고 실사 [장부]자료를 Load중입니다. 잠시만 기다려 주십시요."_s);
    try {
        struct Count
        {
            double qty = 0;
            QString date;
        };
        QHash<QString, Count> counts;
        // Counts are summed per product over every live record of the kind, keeping the latest
        // count date.
        for (const QVariantList &r : Db::select(u"SELECT 제품코드, SUM(조사수량), MAX(조사일자) FROM 재고조사_집계 WHERE 조사종류 = ? AND Del_Chk = 0 "
                                                "GROUP BY 제품코드"_s,
                                                {조사종류}))
            counts.insert(ValueUtility::text(r.at(0)), {ValueUtility::toDouble(r.at(1)), ValueUtility::text(r.at(2))});
        const Db::Rows products = Db::select(u"SELECT 제품코드, 제품명, 규격 FROM 사용상품 WHERE Del_Chk = 0 ORDER BY 제품명, 제품코드"_s);
        const int total = int(products.size());
        int i = 0;
        for (const QVariantList &p : products) {
            // Progress advances every 200 products.
            if (++i % 200 == 0)
                s.progress(u"재고 실사 [장부]자료를 Load중입니다. 잠시만 기다려 주십시요."_s, i, total);
            const QString code = ValueUtility::text(p.at(0));
            Stocktake::Book b = bookOf(code, 조사일자);
            // A warehouse count takes its book quantity from the warehouse history but keeps the
            // cost from bookOf.
            if (조사종류 == StocktakeKind::Warehouse)
                b.수량 = cls창고재고이력::Proc현재고(code, 조사일자);
            // The total value covers every live product, including those skipped below.
            m_totalValue += b.재고단가 * b.수량;
            const auto c = counts.constFind(code);
            const bool counted = c != counts.constEnd();
            // In a partial count uncounted products are left out. In a full count they stay with a
            // count of 0, so their whole book quantity becomes a shortage.
            if (!full && !counted)
                continue;
            Stocktake::Line l;
            l.제품코드 = code;
            l.제품명 = ValueUtility::text(p.at(1));
            l.규격 = ValueUtility::text(p.at(2)).trimmed();
            l.장부수량 = b.수량;
            l.재고단가 = b.재고단가;
            l.counted = counted;
            l.조사수량 = counted ? c->qty : 0;
            l.조사일자 = counted ? c->date : 조사일자;
            // Products with neither book stock nor a count are dropped in both modes.
            if (std::fabs(l.장부수량) < Eps && std::fabs(l.조사수량) < Eps)
                continue;
            m_lines << l;
        }
        s.progress(u"재고총액을 계산하는 중입니다. 잠시만 기다려주세요."_s);
    } catch (const SqlError &e) {
        s.progressDone();
        inform(u"ERROR"_s, e.text, MsgIcon::Critical);
        // Clearing on error leaves m_loaded false, so issue refuses until a later load succeeds.
        clear();
        return false;
    }
    s.progressDone();
    m_loaded = true;
    return true;
}

bool StocktakeComparison::issue(const QString &salesperson, bool initial, bool confirm)
{
    if (PracticeMode::refuse())
        return false;
    if (!m_loaded || m_lines.isEmpty()) {
        inform(IssueTitle, u"재고대조할 리스트가 존재하지 않습니다"_s, MsgIcon::Warning);
        return false;
    }
    if (!Stocktake::checkOpenDate(조사일자))
        return false;
    int n = 0;
    for (const Stocktake::Line &l : m_lines)
        n += initial ? (l.counted && l.조사수량 > Eps) : std::fabs(l.오차수량()) > Eps;
    if (n == 0) {
        inform(IssueTitle, u"조정전표를 발행할 대상이 존재하지 않습니다."_s);
        return false;
    }
    const QString warn = u"이 작업은 재고 전체에 걸쳐 변경되는 작업이며 시간이 오래 걸릴 수 있습니다.\n\n"_s;
    if (confirm && !askDefaultNo(IssueTitle, warn + (initial ? u"초기전표발행을 시작합니까?"_s : u"조정전표발행을 시작합니까?"_s)))
        return false;
    MessageSink &s = sink();
    s.progress(조사종류 == StocktakeKind::Warehouse ? u"창고조정전표를 발행하는 중입니다"_s
                                                   : u"전체건수: "_s + QString::number(n) + u" 건"_s);
    Stocktake::IssueRequest rq;
    rq.date = 조사일자;
    rq.salesperson = salesperson;
    rq.kind = 조사종류;
    rq.remarkSuffix = scopeText();
    rq.mode = initial ? Stocktake::IssueMode::Initial : Stocktake::IssueMode::Differences;
    rq.totalStockValue = m_totalValue;
    const int kind = 조사종류;
    // s is captured by reference and the kind by value. The counts of that kind are reset inside
    // issue's transaction, after the slips.
    rq.alsoInTransaction = [&s, kind] {
        s.progress(u"재고 실사자료를 초기화 합니다. 잠시만 기다려 주십시요"_s);
        cls재고조사_집계::reset(kind);
    };
    const Stocktake::IssueResult r = Stocktake::issue(m_lines, rq);
    s.progressDone();
    if (!r.ok)
        return false;
    inform(IssueTitle, u"조정전표 발행 작업을 완료하였습니다."_s);
    // After a successful issue the lines are cleared, so another issue needs a fresh load.
    clear();
    return true;
}

ReportResult StocktakeComparison::print() const { return Stocktake::printReconciliation(m_lines, 조사일자, false); }
