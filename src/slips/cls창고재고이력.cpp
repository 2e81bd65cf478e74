/*
 * Keeps a ledger of warehouse stock with one row per day and product, where 재고수량 is the running
 * stock at the end of that day, and copies the latest value into ProductStock's warehouse
 * quantity. book is the one incremental path. It merges a movement into the day's row, shifts
 * every later row by the net amount, and then refreshes the cached quantity. UpDate runs book, or
 * the reverse removal, inside its own Transaction. Proc현재고 and Proc창고재고 read the ledger at a date
 * and fall back to 제품정보.창고이월 when a product has no row yet. Action창고재계산 deletes the ledger and
 * rebuilds it from the warehouse slips dated after the closing date.
 */
#include "slips/cls창고재고이력.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "products/ProductStock.h"
#include <QHash>
#include <QSqlQuery>
#include <cmath>

using namespace Qt::StringLiterals;
using SlipSupport::nn;

namespace {
// Opening stock used before a product's first ledger row. A product with no 제품정보 row gets the
// scalar's default of 0.
double carried(const QString &product)
{
    return ValueUtility::toDouble(Db::scalar(u"SELECT 창고이월 FROM 제품정보 WHERE 제품코드 = ?"_s, {product}, 0));
}

// Resets the cached warehouse quantity to the stock of the product's newest row, whatever its
// date. With no rows left it uses the carried stock, so removing the last row still leaves a
// defined value.
void refreshProduct(const QString &product)
{
    const Db::Rows r = Db::select(u"SELECT 재고수량 FROM 창고재고이력 WHERE 제품코드 = ? ORDER BY 변경일자 DESC LIMIT 1"_s, {product});
    const double stock = r.isEmpty() ? carried(product) : ValueUtility::toDouble(r.first().at(0));
    ProductStock::setWarehouseQty(product, stock);
}

// Sums and differences of doubles rarely come out exactly zero, for example 0.1 + 0.2 - 0.3.
// Comparing against SlipSupport::QtyEpsilon lets such residue count as no movement.
bool nearZero(double v) { return std::fabs(v) < SlipSupport::QtyEpsilon; }
}

bool cls창고재고이력::RecordSelect(const QString &date, const QString &product)
{
    const Db::Rows r = Db::select(u"SELECT 반입, 반출, 재고수량, 변경CHK FROM 창고재고이력 WHERE 변경일자 = ? AND 제품코드 = ?"_s,
                                  {WorkDate::strip(date), product});
    // On a miss the fields keep their previous values, so callers must check the return value
    // before using them.
    if (r.isEmpty())
        return false;
    변경일자 = WorkDate::strip(date);
    제품코드 = product;
    반입 = ValueUtility::toDouble(r.first().at(0));
    반출 = ValueUtility::toDouble(r.first().at(1));
    재고수량 = ValueUtility::toDouble(r.first().at(2));
    변경CHK = ValueUtility::text(r.first().at(3));
    return true;
}

void cls창고재고이력::book(const QString &dateIn, const QString &product, double in, double out, const QString &memo)
{
    const QString date = WorkDate::strip(dateIn);
    if (date.trimmed().isEmpty() || product.trimmed().isEmpty())
        SlipSupport::fail(u"프로그램 오류 변경일자, 제품코드 누락 체크(수정)사항"_s);
    // The product is locked before its rows are read, because the values read here are the base
    // for the insert or update and for the shift of later rows below.
    SlipSupport::lockProduct(product);
    // Net change for this booking. It is added to this day and to every later day. For example, in
    // 5 and out 2 give q = 3.
    const double q = in - out;
    const Db::Rows row = Db::select(u"SELECT 반입, 반출, 재고수량 FROM 창고재고이력 WHERE 변경일자 = ? AND 제품코드 = ?"_s, {date, product});
    // No row yet for the day: its stock is the latest earlier row's stock, or the carried stock,
    // plus q. For example, a previous row at 10 plus q = 3 inserts 재고수량 13.
    if (row.isEmpty()) {
        const Db::Rows prev = Db::select(u"SELECT 재고수량 FROM 창고재고이력 WHERE 제품코드 = ? AND 변경일자 < ? "
                                         "ORDER BY 변경일자 DESC LIMIT 1"_s,
                                         {product, date});
        const double before = prev.isEmpty() ? carried(product) : ValueUtility::toDouble(prev.first().at(0));
        Db::run(u"INSERT INTO 창고재고이력 (변경일자, 제품코드, 반입, 반출, 재고수량, 변경CHK) VALUES (?, ?, ?, ?, ?, ?)"_s,
                {date, product, in, out, before + q, nn(memo)});
    } else {
        if (row.first().at(2).isNull())
            SlipSupport::fail(u"재고수량이 누락되었습니다. 체크(수정)사항"_s);
        const double newIn = ValueUtility::toDouble(row.first().at(0)) + in;
        const double newOut = ValueUtility::toDouble(row.first().at(1)) + out;
        // A booking that takes back everything on the day removes the row. For example, an
        // existing row with 5 in and 2 out booked with in -5 and out -2 leaves 0 and 0. The row's
        // stock then does not matter because the row is gone.
        if (nearZero(newIn) && nearZero(newOut))
            Db::run(u"DELETE FROM 창고재고이력 WHERE 변경일자 = ? AND 제품코드 = ?"_s, {date, product});
        else
            Db::run(u"UPDATE 창고재고이력 SET 반입 = ?, 반출 = ?, 재고수량 = 재고수량 + ?, 변경CHK = ? WHERE 변경일자 = ? AND 제품코드 = ?"_s,
                    {newIn, newOut, q, nn(memo), date, product});
    }
    // Every later day already includes the old stock of this day, so each is shifted by q. With q
    // = -3 every row after the date drops by 3. The step is skipped when in and out cancel, since
    // the later rows would not change.
    if (!nearZero(q))
        Db::run(u"UPDATE 창고재고이력 SET 재고수량 = 재고수량 + ? WHERE 제품코드 = ? AND 변경일자 > ?"_s, {q, product, date});
    // Runs last, so the cache sees the rows as they are after the shift.
    refreshProduct(product);
}

bool cls창고재고이력::UpDate()
{
    if (변경일자.trimmed().isEmpty() || 제품코드.trimmed().isEmpty()) {
        inform(u"디버깅메세지"_s, u"프로그램 오류 변경일자, 제품코드 누락 체크(수정)사항"_s, MsgIcon::Warning);
        Status = 3;
        return false;
    }
    // Any kind outside 0..2 is refused before a transaction is opened.
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    try {
        Transaction tx;
        // Removal takes the row's net movement back out of every later row. For example, a row
        // with 5 in and 2 out gives q = 3, and each later 재고수량 falls by 3. A missing row changes
        // nothing but still commits and reports Status 2.
        if (작업구분 == 2) {
            const QString date = WorkDate::strip(변경일자);
            SlipSupport::lockProduct(제품코드);
            const Db::Rows row = Db::select(u"SELECT 반입, 반출 FROM 창고재고이력 WHERE 변경일자 = ? AND 제품코드 = ?"_s, {date, 제품코드});
            if (!row.isEmpty()) {
                const double q = ValueUtility::toDouble(row.first().at(0)) - ValueUtility::toDouble(row.first().at(1));
                Db::run(u"DELETE FROM 창고재고이력 WHERE 변경일자 = ? AND 제품코드 = ?"_s, {date, 제품코드});
                Db::run(u"UPDATE 창고재고이력 SET 재고수량 = 재고수량 - ? WHERE 제품코드 = ? AND 변경일자 > ?"_s, {q, 제품코드, date});
                refreshProduct(제품코드);
            }
        } else {
            // Kinds 0 and 1 both go through book, which inserts the day's row when it is missing
            // and adds to it when it exists.
            book(변경일자, 제품코드, 반입, 반출, 변경CHK);
        }
        tx.commit();
        // Status is set only after the commit. On an SqlError the commit is skipped and Status
        // becomes 3.
        Status = 작업구분;
        return true;
    } catch (const SqlError &e) {
        inform(u"디버깅메세지"_s, e.text, MsgIcon::Warning);
        Status = 3;
        return false;
    }
}

bool cls창고재고이력::Delete(const QString &date, const QString &product)
{
    // Later rows keep this day's movement in their 재고수량, and the cached warehouse quantity is not
    // refreshed here.
    return Db::exec(u"DELETE FROM 창고재고이력 WHERE 변경일자 = ? AND 제품코드 = ?"_s, {WorkDate::strip(date), product});
}

double cls창고재고이력::Proc현재고(const QString &product, const QString &date)
{
    // The comparison is inclusive, so a row on the date itself counts. With rows on 0301 (10) and
    // 0305 (7), asking for 0304 gives 10 and asking for 0305 gives 7.
    const Db::Rows r = Db::select(u"SELECT 재고수량 FROM 창고재고이력 WHERE 제품코드 = ? AND 변경일자 <= ? ORDER BY 변경일자 DESC LIMIT 1"_s,
                                  {product, WorkDate::strip(date)});
    return r.isEmpty() ? carried(product) : ValueUtility::toDouble(r.first().at(0));
}

RecordList cls창고재고이력::Proc창고재고(const QString &date, bool nonZero)
{
    // The latest row on or before the date per product, else the carried stock.
    QString sql = u"SELECT * FROM (SELECT u.제품코드, u.제품명, COALESCE((SELECT h.재고수량 FROM 창고재고이력 h WHERE h.제품코드 = u.제품코드 "
                  "AND h.변경일자 <= ? ORDER BY h.변경일자 DESC LIMIT 1), (SELECT i.창고이월 FROM 제품정보 i WHERE i.제품코드 = u.제품코드), 0) AS 창고재고 "
                  "FROM 사용상품 u WHERE u.Del_Chk = 0) x"_s;
    // The outer query exists so that this filter can refer to the computed 창고재고 column. A product
    // whose value falls back to 0 through COALESCE is dropped here.
    if (nonZero)
        sql += u" WHERE x.창고재고 <> 0"_s;
    // 제품코드 breaks ties between products with the same name, which keeps the order stable.
    sql += u" ORDER BY x.제품명, x.제품코드"_s;
    return SlipSupport::rowsOrReport(u"cls창고재고이력:Proc창고재고"_s, sql, {WorkDate::strip(date)});
}

// "Now" is Clock::workDate, which is the working date and not necessarily the calendar date.
RecordList cls창고재고이력::Proc창고재고_현시점(bool nonZero) { return Proc창고재고(Clock::workDate(), nonZero); }

bool cls창고재고이력::Action창고재계산(const QString &product, bool progress)
{
    MessageSink &s = sink();
    try {
        Transaction tx;
        // Only warehouse slips dated after this closing date are replayed. Rows on or before it
        // are not recreated, so the rebuilt stock starts from 창고이월.
        const QString closing = nn(SlipSupport::replayClosingDate());
        QStringList codes;
        QHash<QString, QString> names;
        {
            QString sql = u"SELECT 제품코드, 제품명 FROM 사용상품 WHERE Del_Chk = 0"_s;
            QVariantList b;
            if (!product.isEmpty()) {
                sql += u" AND 제품코드 = ?"_s;
                b << product;
            }
            for (const QVariantList &r : Db::select(sql + u" ORDER BY 제품코드"_s, b)) {
                codes << ValueUtility::text(r.at(0));
                names.insert(codes.last(), ValueUtility::text(r.at(1)));
            }
        }
        // The rows and the cached quantities are cleared before the rebuild. A product with no
        // movement therefore ends with no rows and a cleared cache.
        if (product.isEmpty()) {
            Db::run(u"DELETE FROM 창고재고이력 WHERE 제품코드 IN (SELECT 제품코드 FROM 사용상품 WHERE Del_Chk = 0)"_s);
            ProductStock::clearWarehouseQty();
        } else {
            SlipSupport::lockProduct(product);
            Db::run(u"DELETE FROM 창고재고이력 WHERE 제품코드 = ?"_s, {product});
            ProductStock::clearWarehouseQty(product);
        }
        QHash<QString, double> carry;
        {
            QString sql = u"SELECT 제품코드, 창고이월 FROM 제품정보"_s;
            QVariantList b;
            if (!product.isEmpty()) {
                sql += u" WHERE 제품코드 = ?"_s;
                b << product;
            }
            for (const QVariantList &r : Db::select(sql, b))
                carry.insert(ValueUtility::text(r.at(0)), ValueUtility::toDouble(r.at(1)));
        }
        struct Day
        {
            QString date;
            double in = 0, out = 0;
        };
        QHash<QString, QList<Day>> days;
        {
            // 이동구분 = 1 counts as in and every other value counts as out. The lines of each product
            // and day are summed into one pair, giving one ledger row per day.
            QString sql = u"SELECT l.제품코드, h.작업일자, SUM(CASE WHEN h.이동구분 = 1 THEN l.이동수량 ELSE 0 END), "
                          "SUM(CASE WHEN h.이동구분 = 1 THEN 0 ELSE l.이동수량 END) FROM 창고입출상품 l "
                          "JOIN 창고입출전표 h ON h.작업일자 = l.작업일자 AND h.전표번호 = l.전표번호 "
                          "WHERE l.Del_Chk = 0 AND h.Del_Chk = 0 AND h.작업일자 > ?"_s;
            QVariantList b{closing};
            if (!product.isEmpty()) {
                sql += u" AND l.제품코드 = ?"_s;
                b << product;
            }
            sql += u" GROUP BY l.제품코드, h.작업일자 ORDER BY l.제품코드, h.작업일자"_s;
            for (const QVariantList &r : Db::select(sql, b))
                days[ValueUtility::text(r.at(0))].append(Day{ValueUtility::text(r.at(1)), ValueUtility::toDouble(r.at(2)),
                                                             ValueUtility::toDouble(r.at(3))});
        }
        const QString memo = u"창고재고재계산"_s;
        int i = 0;
        for (const QString &code : std::as_const(codes)) {
            ++i;
            // Progress is reported for the first item, every 50th item and the last one. With 120
            // products that is items 1, 50, 100 and 120.
            if (progress && (i == 1 || i % 50 == 0 || i == codes.size()))
                s.progress(u"창고상품 : "_s + names.value(code) + u"  "_s + QString::number(codes.size()) + u" 건중 "_s + QString::number(i),
                           i, int(codes.size()));
            // A product missing from 제품정보 starts at 0. Slip days for products that are not in
            // codes are never visited.
            double stock = carry.value(code);
            for (const Day &d : days.value(code)) {
                // Running total in date order, taken from the ORDER BY above. For example, carry
                // 10, then a day with 5 in, then a day with 3 out gives rows of 15 and 12, and a
                // cached quantity of 12.
                stock += d.in - d.out;
                Db::run(u"INSERT INTO 창고재고이력 (변경일자, 제품코드, 반입, 반출, 재고수량, 변경CHK) VALUES (?, ?, ?, ?, ?, ?)"_s,
                        {d.date, code, d.in, d.out, stock, memo});
            }
            // The cache was cleared before the loop, so a zero result simply stays cleared.
            if (!nearZero(stock))
                ProductStock::setWarehouseQty(code, stock);
        }
        tx.commit();
        if (progress)
            s.progressDone();
        return true;
    } catch (const SqlError &e) {
        // The progress display is closed on failure as well, before the warning is shown.
        if (progress)
            s.progressDone();
        inform(u"창고재계산"_s, u"창고재고 재계산 오류\n"_s + e.text, MsgIcon::Warning);
        return false;
    }
}
