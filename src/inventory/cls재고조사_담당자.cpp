/*
 * Keeps the entries of count sheets in 재고조사_담당자, where an entry is found by its sheet code (조사코드)
 * and product among rows with Del_Chk 0. Update and delete therefore touch only the live entry,
 * and deletion is a soft mark (Del_Chk 1) rather than a removed row. UpDate validates the kind,
 * runs write through StocktakeSupport::write and sets Status. DataLoad joins 사용상품 for prices, and
 * Proc실사자료출력 builds its report rows from DataLoad's result.
 */
#include "inventory/cls재고조사_담당자.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "inventory/StocktakeSupport.h"
#include <QSqlQuery>

using namespace Qt::StringLiterals;
using StocktakeSupport::t;

void cls재고조사_담당자::write()
{
    switch (작업구분) {
    case 0:
        // An insert always stores Del_Chk 0, and the field is set to match so the object reflects
        // the live row it wrote.
        Db::run(u"INSERT INTO 재고조사_담당자 (조사일자, 조사시간, 조사종류, 제품코드, 제품명, 규격, 담당자, 조사수량, 비고, Del_Chk, 조사코드) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"_s,
                {t(조사일자), t(조사시간), 조사종류, 제품코드, t(제품명), t(규격), t(담당자), 조사수량, t(비고), 조사코드});
        Del_Chk = 0;
        break;
    case 1:
        // Sheet code and product are the key, so an update can change date, time, kind, name,
        // spec, quantity, remark and staff member but never move an entry to another sheet or
        // product.
        Db::run(u"UPDATE 재고조사_담당자 SET 조사일자 = ?, 조사시간 = ?, 조사종류 = ?, 제품명 = ?, 규격 = ?, 조사수량 = ?, 비고 = ?, "
                "담당자 = ? WHERE 조사코드 = ? AND 제품코드 = ? AND Del_Chk = 0"_s,
                {t(조사일자), t(조사시간), 조사종류, t(제품명), t(규격), 조사수량, t(비고), t(담당자), 조사코드, 제품코드});
        break;
    case 2:
        Db::run(u"UPDATE 재고조사_담당자 SET Del_Chk = 1 WHERE 조사코드 = ? AND 제품코드 = ? AND Del_Chk = 0"_s, {조사코드, 제품코드});
        // The field is set to 1 whether or not a live row matched.
        Del_Chk = 1;
        break;
    }
}

bool cls재고조사_담당자::UpDate()
{
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    const bool ok = StocktakeSupport::write(CallerHoldsTransaction, [&] { write(); }, u"cls재고조사_담당자.UpDate"_s);
    Status = ok ? 작업구분 : 3;
    return ok;
}

// Passes false as the caller-holds flag, and marks every live entry of that staff member and kind
// on every sheet, not on one sheet.
bool cls재고조사_담당자::up초기화(const QString &staff, int kind)
{
    return StocktakeSupport::write(
        false, [&] { Db::run(u"UPDATE 재고조사_담당자 SET Del_Chk = 1 WHERE 담당자 = ? AND 조사종류 = ? AND Del_Chk = 0"_s, {t(staff), kind}); },
        u"cls재고조사_담당자.up초기화"_s);
}

RecordList cls재고조사_담당자::DataLoad(const QString &sheet, const QString &productName)
{
    // The LEFT JOIN keeps entries whose product has no 사용상품 row, with null prices. Del_Chk <> 1
    // lets aggregated entries (Del_Chk 2) through as well as live ones.
    QString sql = u"SELECT e.조사일자, e.조사시간, e.조사종류, e.제품코드, e.제품명, e.규격, e.담당자, e.조사수량, e.비고, e.Del_Chk, e.조사코드, "
                  "p.평균단가, p.입고단가, p.주문단위, p.상품위치 FROM 재고조사_담당자 e LEFT JOIN 사용상품 p ON p.제품코드 = e.제품코드 "
                  "WHERE e.조사코드 = ? AND e.Del_Chk <> 1"_s;
    QVariantList b{sheet};
    // A name that is empty or only spaces adds no filter; otherwise the trimmed name matches
    // anywhere in 제품명.
    if (!productName.trimmed().isEmpty()) {
        sql += u" AND e.제품명 LIKE ?"_s + Db::likeEscapeClause();
        b << Db::likeContains(productName.trimmed());
    }
    sql += u" ORDER BY e.조사일자, e.조사시간, e.제품명"_s;
    return SlipSupport::rowsOrReport(u"cls재고조사_담당자.DataLoad"_s, sql, b);
}

ReportResult cls재고조사_담당자::Proc실사자료출력(const QString &sheet, const QString &title)
{
    // No name is given, so every non-deleted entry of the sheet is printed.
    const RecordList rows = DataLoad(sheet);
    if (rows.isEmpty()) {
        inform(u"메세지"_s, u"출력할 자료가 없습니다."_s);
        return ReportResult::Cancelled;
    }
    ReportRequest rq;
    rq.reportFile = u"재고실사자료"_s;
    rq.reportName = u"상품조사목록"_s;
    rq.windowTitle = u"재고실사자료"_s;
    rq.columns = u"조사일자 text(12), 조사시간 text(10), 상품명 text(60), 소분규격 text(30), 조사수량 double, 재고단가 Money, 비고 text(50)"_s;
    for (const QSqlRecord &r : rows) {
        const Money avg = Money::fromDb(r.value(u"평균단가"_s));
        // The stock price is the average price unless it is zero, then the receiving price: 평균단가 0
        // and 입고단가 1200 print 1200.
        const Money cost = avg.isZero() ? Money::fromDb(r.value(u"입고단가"_s)) : avg;
        rq.rows << QVariantList{r.value(u"조사일자"_s).toString(), r.value(u"조사시간"_s).toString(), r.value(u"제품명"_s).toString(),
                                r.value(u"규격"_s).toString(), r.value(u"조사수량"_s).toDouble(), QVariant::fromValue(cost),
                                r.value(u"비고"_s).toString()};
    }
    rq.formulas = {{u"타이틀"_s, u"재고조사내역("_s + title + u")"_s},
                   {u"매장명"_s, settings().store.text(u"OfficeName"_s)},
                   {u"조회기간"_s, title}};
    return Report::run(rq);
}
