/*
 * Keeps one staff member's list of products counted during business hours, each with its own date
 * and time, and turns that list into adjustment slips. Rows come from select (a filtered product
 * query), addProduct, or loadOpen (the open rows in 재고조사_집계_순차). setCount stamps a quantity and a
 * moment, and fillBook asks Stocktake::bookAtTime for the book stock of that moment. save replaces
 * the staff member's open rows: the old ones are marked Del_Chk 5 and the new ones are written as
 * 0. issue books the differences through Stocktake::issue and, in the same transaction, stores the
 * list as Del_Chk 2; reset marks open rows 1, and pastQuery reads rows marked 2 or 1.
 */
#include "inventory/StocktakeSequential.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/PracticeMode.h"
#include "core/ValueUtility.h"
#include "inventory/StocktakeSupport.h"
#include "products/cls사용제품.h"
#include "slips/SlipSupport.h"
#include "slips/AdjustmentSlip.h"
#include <QSqlQuery>
#include <cmath>

using namespace Qt::StringLiterals;
using StocktakeSupport::t;

namespace {
const QString Title = u"재고실사(영업중)"_s;
const QString RowColumns = u"p.제품코드, p.제품명, p.제조사, p.최근조사일, p.규격, p.평균단가, p.입고단가"_s;

// Reads columns in RowColumns order. The stock price is the average cost when it is above zero,
// else the purchase price: an average of 0 with a purchase price of 1,200 gives 1,200. The row
// starts uncounted (등록 0).
SequentialRow rowOf(const QVariantList &r)
{
    SequentialRow s;
    s.제품코드 = ValueUtility::text(r.at(0));
    s.제품명 = ValueUtility::text(r.at(1));
    s.제조회사 = ValueUtility::text(r.at(2));
    s.최근조사일 = ValueUtility::text(r.at(3));
    s.규격 = ValueUtility::text(r.at(4)).trimmed();
    const Money avg = Money::fromDb(r.at(5));
    s.매입가격 = Money::fromDb(r.at(6));
    s.재고가격 = avg > Money() ? avg : s.매입가격;
    return s;
}
}

// An empty staff code falls back to the signed-in user's code.
StocktakeSequential::StocktakeSequential(const QString &staff) : 담당코드(staff.isEmpty() ? app().UserCode : staff) {}

// These are the only operators selectionQuery accepts; the chosen one is pasted into the SQL text,
// so it must come from this list.
QStringList StocktakeSequential::operators() { return {u">"_s, u"<"_s, u"<="_s, u">="_s}; }

// Placeholders are appended in the same order as the binds: price, then date, then limit. Only
// live products with a positive purchase price are taken.
bool StocktakeSequential::selectionQuery(const Selection &s, QString *sql, QVariantList *binds)
{
    // A count of zero or less is refused before any SQL is built.
    if (s.count <= 0) {
        inform(Title, u"조회할 건수를 입력하여 주세요"_s, MsgIcon::Warning);
        return false;
    }
    QString q = u"SELECT "_s + RowColumns + u" FROM 사용상품 p WHERE p.Del_Chk = 0 AND COALESCE(p.입고단가, 0) > 0"_s;
    QVariantList b;
    // A priceColumn outside 1..3 means no price condition, and op is then ignored.
    if (s.priceColumn >= 1 && s.priceColumn <= 3) {
        // Column and operator come from fixed lists, never from the text typed.
        static const QStringList cols{QString(), u"p.도매단가"_s, u"p.소매단가"_s, u"p.기본단가"_s};
        if (!operators().contains(s.op)) {
            inform(Title, u"비교 조건을 선택하여 주세요"_s, MsgIcon::Warning);
            return false;
        }
        q += u" AND COALESCE("_s + cols.at(s.priceColumn) + u", 0) "_s + s.op + u" ?"_s;
        b << s.price.toDb();
    }
    // Mode 1 takes products never counted (null or empty 최근조사일). Mode 2 also takes products
    // counted before `before`, compared as "yyyymmdd" strings, which sort in date order. Any other
    // mode adds no condition.
    if (s.dateMode == 1) {
        q += u" AND COALESCE(p.최근조사일, '') = ''"_s;
    } else if (s.dateMode == 2) {
        q += u" AND (COALESCE(p.최근조사일, '') = '' OR p.최근조사일 < ?)"_s;
        b << WorkDate::strip(s.before);
    }
    // Sorting by name, then code, makes LIMIT take the first N names.
    q += u" ORDER BY p.제품명, p.제품코드 LIMIT ?"_s;
    b << s.count;
    *sql = q;
    *binds = b;
    return true;
}

bool StocktakeSequential::select(const Selection &s)
{
    QString sql;
    QVariantList b;
    if (!selectionQuery(s, &sql, &b))
        return false;
    // The list is cleared only once the request is valid; a SQL error leaves it empty and shows
    // the error text.
    try {
        m_rows.clear();
        for (const QVariantList &r : Db::select(sql, b))
            m_rows << rowOf(r);
    } catch (const SqlError &e) {
        inform(u"ERROR"_s, e.text, MsgIcon::Critical);
        return false;
    }
    return true;
}

// A product already in the list returns its existing row instead of a duplicate. A new row is read
// through RowColumns, so its prices match those of a selected row.
int StocktakeSequential::addProduct(const QString &key)
{
    ProductRow p;
    if (!AdjustmentSlip::findProduct(key, &p) || p.Del_Chk != 0) {
        inform(Title, u"등록되지 않은 상품입니다. ("_s + key.trimmed() + u")"_s, MsgIcon::Warning);
        return -1;
    }
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).제품코드 == p.제품코드)
            return i;
    // A product that vanished between the lookup and this read gives -1 without a message.
    const Db::Rows r = Db::select(u"SELECT "_s + RowColumns + u" FROM 사용상품 p WHERE p.제품코드 = ?"_s, {p.제품코드});
    if (r.isEmpty())
        return -1;
    m_rows << rowOf(r.first());
    return int(m_rows.size()) - 1;
}

// Only this staff member's open rows (Del_Chk 0) are read, with the book stock and difference as
// they were saved, not recomputed.
void StocktakeSequential::loadOpen()
{
    m_rows.clear();
    const Db::Rows rows = Db::select(u"SELECT 제품코드, 제품명, 제조회사, 최근조사일, 규격, 조사수량, 조사일, 조사시간, 장부수량, 오차수량, 재고가격, 매입가격, 등록 "
                                     "FROM 재고조사_집계_순차 WHERE 담당코드 = ? AND Del_Chk = 0 ORDER BY 제품명, 제품코드"_s,
                                     {t(담당코드)});
    for (const QVariantList &r : rows) {
        SequentialRow s;
        s.제품코드 = ValueUtility::text(r.at(0));
        s.제품명 = ValueUtility::text(r.at(1));
        s.제조회사 = ValueUtility::text(r.at(2));
        s.최근조사일 = ValueUtility::text(r.at(3));
        s.규격 = ValueUtility::text(r.at(4));
        s.조사수량 = ValueUtility::toDouble(r.at(5));
        s.조사일 = ValueUtility::text(r.at(6));
        s.조사시간 = ValueUtility::text(r.at(7));
        s.장부수량 = ValueUtility::toDouble(r.at(8));
        s.오차수량 = ValueUtility::toDouble(r.at(9));
        s.재고가격 = Money::fromDb(r.at(10));
        s.매입가격 = Money::fromDb(r.at(11));
        s.등록 = ValueUtility::toInt(r.at(12));
        m_rows << s;
    }
}

// Out-of-range rows are ignored. An empty date or time means now (the work date and the current
// time); a given date is stripped to "yyyymmdd". The row becomes counted and gets its book stock
// for that moment right away.
void StocktakeSequential::setCount(int row, double qty, const QString &date, const QString &time)
{
    if (row < 0 || row >= m_rows.size())
        return;
    SequentialRow &r = m_rows[row];
    r.조사수량 = qty;
    r.조사일 = date.isEmpty() ? Clock::workDate() : WorkDate::strip(date);
    r.조사시간 = time.isEmpty() ? StocktakeSupport::nowTime() : time;
    r.등록 = 1;
    fillBook(r);
}

void StocktakeSequential::removeRow(int row)
{
    if (row >= 0 && row < m_rows.size())
        m_rows.removeAt(row);
}

// Uncounted rows keep no book stock. The difference is count minus book: a count of 8 against a
// book of 10 gives -2.
void StocktakeSequential::fillBook(SequentialRow &r) const
{
    if (r.등록 != 1)
        return;
    r.장부수량 = Stocktake::bookAtTime(r.제품코드, r.조사일, r.조사시간);
    r.오차수량 = r.조사수량 - r.장부수량;
}

// Every counted row's book stock is taken again before writing, so the stored book and difference
// follow the data as it is at save time.
bool StocktakeSequential::save()
{
    if (m_rows.isEmpty()) {
        inform(Title, u"재고대조할 리스트가 존재하지 않습니다"_s, MsgIcon::Warning);
        return false;
    }
    for (SequentialRow &r : m_rows)
        fillBook(r);
    return StocktakeSupport::write(
        false,
        [&] {
            // Old open rows are marked 5 rather than deleted, and the whole list, uncounted rows
            // included (등록 0), is inserted as open inside one write.
            Db::run(u"UPDATE 재고조사_집계_순차 SET Del_Chk = 5 WHERE 담당코드 = ? AND Del_Chk = 0"_s, {t(담당코드)});
            for (const SequentialRow &r : m_rows)
                Db::run(u"INSERT INTO 재고조사_집계_순차 (담당코드, 제품코드, 제품명, 제조회사, 최근조사일, 규격, 조사수량, 조사일, 조사시간, 장부수량, "
                        "오차수량, 재고가격, 매입가격, 등록, Del_Chk) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"_s,
                        {t(담당코드), r.제품코드, t(r.제품명), t(r.제조회사), t(r.최근조사일), t(r.규격), r.조사수량, t(r.조사일), t(r.조사시간),
                         r.장부수량, r.오차수량, r.재고가격.toDb(), r.매입가격.toDb(), r.등록});
        },
        u"StocktakeSequential.save"_s);
}

// Only counted rows are refreshed and count towards `any`; a list with no counted row is refused.
bool StocktakeSequential::compare()
{
    bool any = false;
    for (SequentialRow &r : m_rows) {
        if (r.등록 != 1)
            continue;
        any = true;
        fillBook(r);
    }
    if (!any) {
        inform(Title, u"재고대조할 리스트가 존재하지 않습니다"_s, MsgIcon::Warning);
        return false;
    }
    return true;
}

// Each line carries its row's own count date, and the stock price chosen in rowOf as its unit
// cost.
QList<Stocktake::Line> StocktakeSequential::lines() const
{
    QList<Stocktake::Line> out;
    for (const SequentialRow &r : m_rows) {
        if (r.등록 != 1)
            continue;
        Stocktake::Line l;
        l.제품코드 = r.제품코드;
        l.제품명 = r.제품명;
        l.규격 = r.규격;
        l.조사일자 = r.조사일;
        l.장부수량 = r.장부수량;
        l.조사수량 = r.조사수량;
        l.counted = true;
        l.재고단가 = r.재고가격;
        out << l;
    }
    return out;
}

// Checks run in this order: practice-mode refusal, compare, an open date for every line, at least
// one non-zero difference, then the question.
bool StocktakeSequential::issue(bool confirm)
{
    if (PracticeMode::refuse())
        return false;
    if (!compare())
        return false;
    const QList<Stocktake::Line> ls = lines();
    QString last;
    int n = 0;
    for (const Stocktake::Line &l : ls) {
        if (!Stocktake::checkOpenDate(l.조사일자))
            return false;
        // Because "yyyymmdd" strings compare in date order, the string maximum is the latest count
        // date.
        last = qMax(last, l.조사일자);
        // A difference counts only when its absolute value exceeds QtyEpsilon, so rounding noise
        // on fractional quantities makes no slip.
        n += std::fabs(l.오차수량()) > SlipSupport::QtyEpsilon;
    }
    if (n == 0) {
        inform(Title, u"조정전표를 발행할 대상이 존재하지 않습니다."_s);
        return false;
    }
    if (confirm
        && !askDefaultNo(u"조정전표 등록"_s, u"이 작업은 재고 전체에 걸쳐 변경되는 작업이며 시간이 오래 걸릴 수 있습니다.\n\n조정전표발행을 시작합니까?"_s))
        return false;
    MessageSink &s = sink();
    s.progress(u"전체건수: "_s + QString::number(n) + u" 건"_s);
    Stocktake::IssueRequest rq;
    // The differences were taken at each count's moment; they are booked on
    // the latest count date so no count is booked before it was made.
    rq.date = last;
    rq.salesperson = 담당코드;
    rq.remarkSuffix = u"(순차조사)"_s;
    // The history row gets the stock value of now, not as of any count date.
    rq.totalStockValue = Stocktake::currentStockValue();
    // The transaction work refers to these locals, which stay alive until Stocktake::issue
    // returns.
    const QString staff = 담당코드;
    const QList<SequentialRow> rows = m_rows;
    rq.alsoInTransaction = [&] {
        s.progress(u"재고실사된 자료를 보관합니다."_s);
        // The list on screen is what was compared: store it, then archive it.
        Db::run(u"UPDATE 재고조사_집계_순차 SET Del_Chk = 5 WHERE 담당코드 = ? AND Del_Chk = 0"_s, {t(staff)});
        for (const SequentialRow &r : rows)
            Db::run(u"INSERT INTO 재고조사_집계_순차 (담당코드, 제품코드, 제품명, 제조회사, 최근조사일, 규격, 조사수량, 조사일, 조사시간, 장부수량, "
                    "오차수량, 재고가격, 매입가격, 등록, Del_Chk) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2)"_s,
                    {t(staff), r.제품코드, t(r.제품명), t(r.제조회사), t(r.최근조사일), t(r.규격), r.조사수량, t(r.조사일), t(r.조사시간), r.장부수량,
                     r.오차수량, r.재고가격.toDb(), r.매입가격.toDb(), r.등록});
    };
    const Stocktake::IssueResult r = Stocktake::issue(ls, rq);
    // Progress is closed whatever the outcome, but the list is cleared only on success.
    s.progressDone();
    if (!r.ok)
        return false;
    inform(u"조정전표 등록"_s, u"조정전표 발행 작업을 완료하였습니다."_s);
    m_rows.clear();
    return true;
}

// Open rows are marked 1 rather than deleted, so pastQuery still shows them. The list is emptied
// only when the write succeeded.
bool StocktakeSequential::reset(bool confirm)
{
    if (confirm && !askDefaultNo(u"재고실사자료초기화"_s, u"재고실사자료 초기화를 진행합니까?"_s))
        return false;
    const bool ok = StocktakeSupport::write(
        false, [&] { Db::run(u"UPDATE 재고조사_집계_순차 SET Del_Chk = 1 WHERE 담당코드 = ? AND Del_Chk = 0"_s, {t(담당코드)}); },
        u"StocktakeSequential.reset"_s);
    if (ok)
        m_rows.clear();
    return ok;
}

ReportResult StocktakeSequential::print() const
{
    // The print is dated with today's work date and uses the split report, while each line still
    // carries its own count date.
    return Stocktake::printReconciliation(lines(), Clock::workDate(), true);
}

// Takes archived (2) and cleared (1) rows, leaving out open (0) and replaced (5) ones. The amount
// is difference × stock price, rounded in SQL: -2 × 1,500 gives -3,000. A name filter matches with
// LIKE through Db's contains pattern and escape clause.
void StocktakeSequential::pastQuery(const QString &from, const QString &to, const QString &productName, QString *sql, QVariantList *binds)
{
    QString q = u"SELECT s.조사일, s.조사시간, s.담당코드, s.제품코드, s.제품명, s.규격, s.조사수량, s.장부수량, s.오차수량, s.재고가격, "
                "CAST(ROUND(s.오차수량 * s.재고가격) AS BIGINT) AS 오차금액, s.Del_Chk, CASE WHEN s.Del_Chk = 2 THEN '보관' ELSE '초기화' END AS 상태 "
                "FROM 재고조사_집계_순차 s WHERE s.Del_Chk <> 0 AND s.Del_Chk <> 5 AND s.조사일 >= ? AND s.조사일 <= ?"_s;
    QVariantList b{WorkDate::strip(from), WorkDate::strip(to)};
    if (!productName.trimmed().isEmpty()) {
        q += u" AND s.제품명 LIKE ?"_s + Db::likeEscapeClause();
        b << Db::likeContains(productName.trimmed());
    }
    q += u" ORDER BY s.조사일, s.조사시간, s.제품명"_s;
    *sql = q;
    *binds = b;
}
