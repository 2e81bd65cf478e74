#include "inventory/cls발주상품.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "slips/SlipSupport.h"

using namespace Qt::StringLiterals;
using SlipSupport::nn;

bool cls발주상품::RecordSelect(const QString &date, const QString &number, int serial)
{
    const Db::Rows r = Db::select(u"SELECT 제품코드, 제품명, 취급단위, 주문수량, 입고단가, 금액, 비고, 주문CHK, 입고수량, 임시번호, 거래처코드, "
                                  "적정재고, 현재고, 매입여부, 매장코드 FROM 발주상품 WHERE 발주일자 = ? AND 발주번호 = ? AND 일련번호 = ?"_s,
                                  {WorkDate::strip(date), nn(number), serial});
    if (r.isEmpty())
        return false;
    const QVariantList &v = r.first();
    발주일자 = WorkDate::strip(date);
    발주번호 = number;
    일련번호 = serial;
    제품코드 = ValueUtility::text(v.at(0));
    제품명 = ValueUtility::text(v.at(1));
    취급단위 = ValueUtility::text(v.at(2));
    주문수량 = ValueUtility::toDouble(v.at(3));
    입고단가 = Money::fromDb(v.at(4));
    금액 = Money::fromDb(v.at(5));
    비고 = ValueUtility::text(v.at(6));
    주문CHK = ValueUtility::toInt(v.at(7));
    입고수량 = ValueUtility::toDouble(v.at(8));
    임시번호 = ValueUtility::toInt(v.at(9));
    거래처코드 = ValueUtility::text(v.at(10));
    적정재고 = ValueUtility::toDouble(v.at(11));
    현재고 = ValueUtility::toDouble(v.at(12));
    매입여부 = ValueUtility::toInt(v.at(13));
    매장코드 = ValueUtility::text(v.at(14));
    return true;
}

int cls발주상품::New일련번호(const QString &date, const QString &number)
{
    return ValueUtility::toInt(Db::scalar(u"SELECT MAX(일련번호) FROM 발주상품 WHERE 발주일자 = ? AND 발주번호 = ?"_s,
                                          {WorkDate::strip(date), nn(number)}, 0)) + 1;
}

void cls발주상품::write()
{
    발주일자 = WorkDate::strip(발주일자);
    if (발주일자.trimmed().isEmpty())
        SlipSupport::fail(u"발주상품 발주일자 누락 체크(수정)사항"_s);
    switch (작업구분) {
    case 0:
        if (일련번호 <= 0)
            일련번호 = New일련번호(발주일자, 발주번호);
        매장코드 = SlipSupport::store();
        Db::run(u"INSERT INTO 발주상품 (발주일자, 발주번호, 일련번호, 제품코드, 제품명, 취급단위, 주문수량, 입고단가, 금액, 비고, 주문CHK, 입고수량, "
                "임시번호, 거래처코드, 적정재고, 현재고, 매입여부, 매장코드) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {발주일자, nn(발주번호), 일련번호, nn(제품코드), nn(제품명), nn(취급단위), 주문수량, 입고단가.toDb(), 금액.toDb(), nn(비고), 주문CHK,
                 입고수량, 임시번호, nn(거래처코드), 적정재고, 현재고, 매입여부, 매장코드});
        break;
    case 1:
        Db::run(u"UPDATE 발주상품 SET 제품코드 = ?, 제품명 = ?, 취급단위 = ?, 주문수량 = ?, 입고단가 = ?, 금액 = ?, 비고 = ?, 주문CHK = ?, "
                "입고수량 = ?, 임시번호 = ?, 거래처코드 = ?, 적정재고 = ?, 현재고 = ?, 매입여부 = ? WHERE 발주일자 = ? AND 발주번호 = ? AND 일련번호 = ?"_s,
                {nn(제품코드), nn(제품명), nn(취급단위), 주문수량, 입고단가.toDb(), 금액.toDb(), nn(비고), 주문CHK, 입고수량, 임시번호,
                 nn(거래처코드), 적정재고, 현재고, 매입여부, 발주일자, nn(발주번호), 일련번호});
        break;
    case 2:
        Db::run(u"DELETE FROM 발주상품 WHERE 발주일자 = ? AND 발주번호 = ? AND 일련번호 = ?"_s, {발주일자, nn(발주번호), 일련번호});
        break;
    default:
        break;
    }
    Status = 작업구분;
}

bool cls발주상품::UpDate()
{
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    const bool ok = Db::transact([&] {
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

bool cls발주상품::Delete(const QString &date, const QString &number, int serial)
{
    return Db::exec(u"DELETE FROM 발주상품 WHERE 발주일자 = ? AND 발주번호 = ? AND 일련번호 = ?"_s, {WorkDate::strip(date), nn(number), serial});
}
