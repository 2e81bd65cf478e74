/*
 * Keeps the lines of warehouse slips and books each line's quantity into the warehouse stock
 * history as the line is written. write() is the only place that changes a line. It reads the slip
 * header's movement kind through direction(), changes the row, then books through bookLine, so
 * each booking follows the header's 이동구분 at the time of the write. UpDate wraps write() in a
 * Transaction and turns an SqlError into Status 3 and LastError. Callers that run their own
 * transaction call write() directly and let the error propagate.
 */
#include "slips/cls창고입출상품.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "slips/cls창고재고이력.h"
#include <QSqlQuery>

using namespace Qt::StringLiterals;
using SlipSupport::nn;

namespace {
// Movement kind of the slip a line belongs to: +1 into the warehouse, -1 out.
int direction(const QString &date, const QString &number)
{
    const Db::Rows r = Db::select(u"SELECT 이동구분 FROM 창고입출전표 WHERE 작업일자 = ? AND 전표번호 = ?"_s, {date, number});
    if (r.isEmpty())
        SlipSupport::fail(u"창고입출전표가 없습니다 ("_s + date + u"-"_s + number + u")"_s);
    // Only 이동구분 1 counts as inward; 0 and every other stored value move goods out.
    return ValueUtility::toInt(r.first().at(0)) == 1 ? 1 : -1;
}

void bookLine(const QString &date, int dir, const QString &product, double qty, const QString &memo)
{
    // A positive quantity adds to the chosen column and a negative one takes it back. For example,
    // a line of 4 on an outward slip books out 4, and deleting that line books out -4.
    if (dir > 0)
        cls창고재고이력::book(date, product, qty, 0, memo);
    else
        cls창고재고이력::book(date, product, 0, qty, memo);
}
}

bool cls창고입출상품::RecordSelect(const QString &date, const QString &number, int line)
{
    const Db::Rows r = Db::select(u"SELECT 제품코드, 이동수량, 비고, 제품명, 매장코드, Del_Chk FROM 창고입출상품 "
                                  "WHERE 작업일자 = ? AND 전표번호 = ? AND 일련번호 = ? AND Del_Chk = 0"_s,
                                  {WorkDate::strip(date), number, line});
    if (r.isEmpty())
        return false;
    const QVariantList &v = r.first();
    작업일자 = WorkDate::strip(date);
    전표번호 = number;
    일련번호 = line;
    제품코드 = ValueUtility::text(v.at(0));
    이동수량 = ValueUtility::toDouble(v.at(1));
    비고 = ValueUtility::text(v.at(2));
    제품명 = ValueUtility::text(v.at(3));
    매장코드 = ValueUtility::text(v.at(4));
    Del_Chk = ValueUtility::toInt(v.at(5));
    return true;
}

int cls창고입출상품::New일련번호(const QString &date, const QString &number)
{
    return ValueUtility::toInt(Db::scalar(u"SELECT MAX(일련번호) FROM 창고입출상품 WHERE 작업일자 = ? AND 전표번호 = ?"_s,
                                          {WorkDate::strip(date), number}, 0))
        + 1;
}

void cls창고입출상품::write()
{
    작업일자 = WorkDate::strip(작업일자);
    if (작업일자.trimmed().isEmpty() || 전표번호.trimmed().isEmpty())
        SlipSupport::fail(u"창고입출상품 작업일자, 전표번호 누락 체크(수정)사항"_s);
    // The direction is read once, before the switch, and every booking in this call uses it.
    const int dir = direction(작업일자, 전표번호);
    const QString now = Clock::stamp();
    switch (작업구분) {
    case 0:
        일련번호 = New일련번호(작업일자, 전표번호);
        매장코드 = SlipSupport::store();
        Db::run(u"INSERT INTO 창고입출상품 (작업일자, 전표번호, 일련번호, 제품코드, 이동수량, 비고, 제품명, 매장코드, Del_Chk, Up_Date, UP_Count, Chk_Memo) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, '')"_s,
                {작업일자, 전표번호, 일련번호, nn(제품코드), 이동수량, nn(비고), nn(제품명), 매장코드, now});
        bookLine(작업일자, dir, 제품코드, 이동수량, u"창고입출 입력"_s);
        Del_Chk = 0;
        break;
    case 1:
    case 2: {
        // The stored product and quantity are needed to take back what the line booked before. For
        // example, on an inward slip, a line of product A qty 3 changed to product B qty 5 books A
        // in -3, then B in +5.
        const Db::Rows old = Db::select(u"SELECT 제품코드, 이동수량 FROM 창고입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND 일련번호 = ? AND Del_Chk = 0"_s,
                                        {작업일자, 전표번호, 일련번호});
        if (old.isEmpty())
            SlipSupport::fail(u"창고입출상품이 없습니다 ("_s + 작업일자 + u"-"_s + 전표번호 + u"-"_s + QString::number(일련번호) + u")"_s);
        const QString oldProduct = ValueUtility::text(old.first().at(0));
        const double oldQty = ValueUtility::toDouble(old.first().at(1));
        if (작업구분 == 1) {
            Db::run(u"UPDATE 창고입출상품 SET 제품코드 = ?, 이동수량 = ?, 제품명 = ?, 비고 = ?, Up_Date = ?, UP_Count = COALESCE(UP_Count, 0) + 1 "
                    "WHERE 작업일자 = ? AND 전표번호 = ? AND 일련번호 = ?"_s,
                    {nn(제품코드), 이동수량, nn(제품명), nn(비고), now, 작업일자, 전표번호, 일련번호});
            bookLine(작업일자, dir, oldProduct, -oldQty, u"창고입출 수정"_s);
            bookLine(작업일자, dir, 제품코드, 이동수량, u"창고입출 수정"_s);
        } else {
            Db::run(u"UPDATE 창고입출상품 SET Del_Chk = 1, Up_Date = ?, Chk_Memo = ? WHERE 작업일자 = ? AND 전표번호 = ? AND 일련번호 = ?"_s,
                    {now, QString(u"삭제 "_s + now), 작업일자, 전표번호, 일련번호});
            bookLine(작업일자, dir, oldProduct, -oldQty, u"창고입출 삭제"_s);
            Del_Chk = 1;
        }
        break;
    }
    default:
        break;
    }
    Status = 작업구분;
}

bool cls창고입출상품::UpDate()
{
    // The kind is checked before any transaction opens, so an unknown kind never reaches write().
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    if (WorkDate::strip(작업일자).trimmed().isEmpty() || 전표번호.trimmed().isEmpty()) {
        inform(u"디버깅메세지"_s, u"창고입출상품 작업일자, 전표번호 누락 체크(수정)사항"_s, MsgIcon::Warning);
        Status = 3;
        return false;
    }
    try {
        Transaction tx;
        write();
        tx.commit();
        return true;
    } catch (const SqlError &e) {
        LastError = e.text;
        inform(u"디버깅메세지"_s, e.text, MsgIcon::Warning);
        Status = 3;
        return false;
    }
}

RecordList cls창고입출상품::DataLoad(const QString &date, const QString &number, const QString &product)
{
    const bool slip = !date.trimmed().isEmpty() && !number.trimmed().isEmpty();
    // A date without a number, or a number without a date, does not filter by slip. With no
    // product either, the result is empty rather than every line.
    if (!slip && product.trimmed().isEmpty())
        return {};
    QString sql = u"SELECT l.*, u.바코드, u.규격 FROM 창고입출상품 l LEFT JOIN 사용상품 u ON u.제품코드 = l.제품코드 WHERE l.Del_Chk = 0"_s;
    QVariantList b;
    if (slip) {
        sql += u" AND l.작업일자 = ? AND l.전표번호 = ?"_s;
        b << WorkDate::strip(date) << number;
    }
    if (!product.trimmed().isEmpty()) {
        sql += u" AND l.제품코드 = ?"_s;
        b << product.trimmed();
    }
    sql += u" ORDER BY l.제품명, l.작업일자, l.전표번호, l.일련번호"_s;
    return SlipSupport::rowsOrReport(u"cls창고입출상품:DataLoad"_s, sql, b);
}
