/*
 * Keeps running totals in 재고조사_집계, with one live row (Del_Chk 0) per count kind and product. add
 * adds to that live row and inserts one only when the update matched nothing, so repeated adds
 * accumulate. reset and up초기화 retire all live rows of a kind by setting Del_Chk 1, after which the
 * next add starts a new row. DataLoad, Fun데이타존재여부 and Proc실사자료출력 look only at live rows.
 */
#include "inventory/cls재고조사_집계.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "inventory/StocktakeSupport.h"
#include <QSqlQuery>

using namespace Qt::StringLiterals;
using StocktakeSupport::t;

void cls재고조사_집계::reset(int kind)
{
    Db::run(u"UPDATE 재고조사_집계 SET Del_Chk = 1 WHERE 조사종류 = ? AND Del_Chk = 0"_s, {kind});
}

bool cls재고조사_집계::up초기화(int kind)
{
    // Passing Db::inTransaction() lets the reset join a transaction that is already open instead
    // of opening its own.
    return StocktakeSupport::write(Db::inTransaction(), [&] { reset(kind); }, u"cls재고조사_집계.up초기화"_s);
}

void cls재고조사_집계::add(int kind, const QString &date, const QString &time, const QString &product, const QString &name,
                          const QString &spec, double qty, const QString &remark)
{
    // The quantity accumulates (existing 4 plus qty 2.5 gives 6.5) while date, time, name and spec
    // take this call's values; the remark stays as first inserted.
    QSqlQuery q = Db::run(u"UPDATE 재고조사_집계 SET 조사수량 = COALESCE(조사수량, 0) + ?, 조사일자 = ?, 조사시간 = ?, 제품명 = ?, 규격 = ? "
                          "WHERE 조사종류 = ? AND 제품코드 = ? AND Del_Chk = 0"_s,
                          {qty, t(date), t(time), t(name), t(spec), kind, product});
    // A live row absorbed the quantity, so nothing is inserted.
    if (q.numRowsAffected() > 0)
        return;
    Db::run(u"INSERT INTO 재고조사_집계 (조사일자, 조사시간, 조사종류, 제품코드, 제품명, 규격, 조사수량, 비고, Del_Chk) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"_s,
            {t(date), t(time), kind, product, t(name), t(spec), qty, t(remark)});
}

RecordList cls재고조사_집계::DataLoad(int kind, const QString &productName)
{
    QString sql = u"SELECT c.조사일자, c.조사시간, c.조사종류, c.제품코드, c.제품명, c.규격, c.조사수량, c.비고 FROM 재고조사_집계 c "
                  "WHERE c.조사종류 = ? AND c.Del_Chk = 0"_s;
    QVariantList b{kind};
    if (!productName.trimmed().isEmpty()) {
        sql += u" AND c.제품명 LIKE ?"_s + Db::likeEscapeClause();
        b << Db::likeContains(productName.trimmed());
    }
    sql += u" ORDER BY c.조사일자, c.조사시간"_s;
    return SlipSupport::rowsOrReport(u"cls재고조사_집계.DataLoad"_s, sql, b);
}

bool cls재고조사_집계::Fun데이타존재여부(int kind, const QStringList &products)
{
    // With no product list, any live row of the kind counts; otherwise one query runs per product
    // and the loop stops at the first product that has a live row.
    if (products.isEmpty())
        return Db::exists(u"SELECT 1 FROM 재고조사_집계 WHERE 조사종류 = ? AND Del_Chk = 0 LIMIT 1"_s, {kind});
    for (const QString &p : products)
        if (Db::exists(u"SELECT 1 FROM 재고조사_집계 WHERE 조사종류 = ? AND 제품코드 = ? AND Del_Chk = 0 LIMIT 1"_s, {kind, p}))
            return true;
    return false;
}

ReportResult cls재고조사_집계::Proc실사자료출력(int kind)
{
    ReportRequest rq;
    rq.reportFile = u"재고실사자료"_s;
    rq.reportName = u"상품조사목록"_s;
    rq.windowTitle = u"재고실사자료"_s;
    rq.columns = u"조사일자 text(12), 조사시간 text(10), 상품명 text(60), 소분규격 text(30), 조사수량 double, 재고단가 Money, 비고 text(50)"_s;
    // This print reads the table itself instead of using DataLoad, with the same rule for the
    // price: average price unless zero, then receiving price.
    QSqlQuery q = Db::run(u"SELECT c.조사일자, c.조사시간, c.제품명, c.규격, c.조사수량, p.평균단가, p.입고단가, c.비고 FROM 재고조사_집계 c "
                          "LEFT JOIN 사용상품 p ON p.제품코드 = c.제품코드 WHERE c.조사종류 = ? AND c.Del_Chk = 0 ORDER BY c.조사일자, c.조사시간"_s,
                          {kind});
    while (q.next()) {
        const Money avg = Money::fromDb(q.value(5));
        rq.rows << QVariantList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                q.value(4).toDouble(), QVariant::fromValue(avg.isZero() ? Money::fromDb(q.value(6)) : avg),
                                q.value(7).toString()};
    }
    // Emptiness is checked only after all rows are read, so an empty kind shows the message and
    // opens no report.
    if (rq.rows.isEmpty()) {
        inform(u"메세지"_s, u"출력할 자료가 없습니다."_s);
        return ReportResult::Cancelled;
    }
    rq.formulas = {{u"타이틀"_s, u"재 고 실 사 목 록"_s}, {u"매장명"_s, settings().store.text(u"OfficeName"_s)},
                   {u"조회기간"_s, kind == 1 ? u"창고"_s : u"매장"_s}};
    return Report::run(rq);
}
