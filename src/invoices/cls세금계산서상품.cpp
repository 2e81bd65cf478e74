#include "invoices/cls세금계산서상품.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using SlipSupport::nn;

namespace {
const QString Columns = u"작성일자, 전표번호, 일련번호, 상품코드, 수량, 단가, 공급가액, 상품명, 취급단위, 세액, 규격, 제조사, 비고"_s;
}

void cls세금계산서상품::fill(const QSqlRecord &r)
{
    using namespace ValueUtility;
    작성일자 = text(r, u"작성일자"_s);
    전표번호 = text(r, u"전표번호"_s);
    일련번호 = toInt(r, u"일련번호"_s);
    상품코드 = text(r, u"상품코드"_s);
    수량 = toDouble(r, u"수량"_s);
    단가 = money(r, u"단가"_s);
    공급가액 = money(r, u"공급가액"_s);
    상품명 = text(r, u"상품명"_s);
    취급단위 = text(r, u"취급단위"_s);
    세액 = money(r, u"세액"_s);
    규격 = text(r, u"규격"_s);
    제조사 = text(r, u"제조사"_s);
    비고 = text(r, u"비고"_s);
}

bool cls세금계산서상품::RecordSelect(const QString &date, const QString &number, int serial)
{
    const RecordList r = SlipSupport::rowsOrReport(u"cls세금계산서상품.RecordSelect"_s,
                                                   u"SELECT "_s + Columns + u" FROM 세금계산서상품 WHERE 작성일자 = ? AND 전표번호 = ? AND 일련번호 = ?"_s,
                                                   {WorkDate::strip(date), nn(number), serial});
    if (r.isEmpty())
        return false;
    fill(r.first());
    return true;
}

int cls세금계산서상품::New일련번호(const QString &date, const QString &number)
{
    const Db::Rows r = Db::select(u"SELECT 일련번호 AS NewNumber FROM 세금계산서상품 WHERE 작성일자 = ? AND 전표번호 = ? ORDER BY 일련번호"_s,
                                  {WorkDate::strip(date), nn(number)});
    return r.isEmpty() ? 1 : ValueUtility::toInt(r.last().at(0)) + 1;
}

void cls세금계산서상품::write()
{
    작성일자 = WorkDate::strip(작성일자);
    if (작성일자.isEmpty() || 전표번호.trimmed().isEmpty())
        SlipSupport::fail(u"세금계산서상품 작성일자/전표번호 누락"_s);
    switch (작업구분) {
    case 0:
        if (일련번호 <= 0)
            일련번호 = New일련번호(작성일자, 전표번호);
        Db::run(u"INSERT INTO 세금계산서상품 ("_s + Columns + u") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {작성일자, 전표번호, 일련번호, nn(상품코드), 수량, 단가.toDb(), 공급가액.toDb(), nn(상품명), nn(취급단위), 세액.toDb(), nn(규격),
                 nn(제조사), nn(비고)});
        break;
    case 1: {
        QSqlQuery q = Db::run(u"UPDATE 세금계산서상품 SET 상품코드 = ?, 수량 = ?, 단가 = ?, 공급가액 = ?, 상품명 = ?, 취급단위 = ?, 세액 = ?, "
                              "규격 = ?, 제조사 = ?, 비고 = ? WHERE 작성일자 = ? AND 전표번호 = ? AND 일련번호 = ?"_s,
                              {nn(상품코드), 수량, 단가.toDb(), 공급가액.toDb(), nn(상품명), nn(취급단위), 세액.toDb(), nn(규격), nn(제조사), nn(비고),
                               작성일자, 전표번호, 일련번호});
        if (q.numRowsAffected() <= 0)
            SlipSupport::fail(u"수정할 세금계산서 품목을 찾을 수 없습니다."_s);
        break;
    }
    case 2:
        Db::run(u"DELETE FROM 세금계산서상품 WHERE 작성일자 = ? AND 전표번호 = ? AND 일련번호 = ?"_s, {작성일자, 전표번호, 일련번호});
        break;
    default:
        break;
    }
    Status = 작업구분;
}

bool cls세금계산서상품::UpDate()
{
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    if (CallerHoldsTransaction) {
        write();
        return true;
    }
    const cls세금계산서상품 given = *this;
    const bool ok = Db::transact([&] {
        *this = given;
        Transaction tx;
        write();
        tx.commit();
    });
    if (!ok) {
        LastError = Db::lastError();
        inform(u"ERROR"_s, LastError, MsgIcon::Warning);
        Status = 3;
    }
    return ok;
}

bool cls세금계산서상품::Delete()
{
    작업구분 = 2;
    return UpDate();
}

RecordList cls세금계산서상품::DataLoad(const QString &date, const QString &number)
{
    return SlipSupport::rowsOrReport(u"cls세금계산서상품.DataLoad"_s,
                                     u"SELECT "_s + Columns + u" FROM 세금계산서상품 WHERE 작성일자 = ? AND 전표번호 = ? ORDER BY 상품명, 일련번호"_s,
                                     {WorkDate::strip(date), nn(number)});
}

QList<cls세금계산서상품> cls세금계산서상품::lines(const QString &date, const QString &number)
{
    QList<cls세금계산서상품> out;
    const RecordList r = SlipSupport::rowsOrReport(u"cls세금계산서상품.lines"_s,
                                                   u"SELECT "_s + Columns + u" FROM 세금계산서상품 WHERE 작성일자 = ? AND 전표번호 = ? ORDER BY 일련번호"_s,
                                                   {WorkDate::strip(date), nn(number)});
    for (const QSqlRecord &rec : r) {
        cls세금계산서상품 l;
        l.fill(rec);
        out << l;
    }
    return out;
}
