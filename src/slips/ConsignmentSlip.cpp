/*
 * Reads, saves and removes hand-entered warehouse slips in 창고입출전표 and 창고입출상품, leaving the stock
 * moves to WarehouseLink. save and remove each run their WarehouseLink calls inside one
 * Db::transact, so a failed issue also rolls back the cancel of the old slip.
 */
#include "slips/ConsignmentSlip.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"

using namespace Qt::StringLiterals;

namespace ConsignmentSlip {

bool load(const QString &date, const QString &number, Loaded *out)
{
    const Db::Rows head = Db::select(u"SELECT 이동구분, 거래처코드, 작업사유 FROM 창고입출전표 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"_s,
                                     {date, number});
    // No live header returns false and leaves out untouched.
    if (head.isEmpty())
        return false;
    // Columns are read by position in the SELECT order.
    out->이동구분 = head[0][0].toInt();
    out->거래처코드 = ValueUtility::text(head[0][1]);
    out->작업사유 = ValueUtility::text(head[0][2]);
    out->lines.clear();
    const Db::Rows rows = Db::select(u"SELECT 제품코드, 이동수량, 비고 FROM 창고입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0 "
                                     "ORDER BY 일련번호"_s,
                                     {date, number});
    // The product name is left empty; only code, quantity and remark are read.
    for (const QVariantList &r : rows)
        out->lines << WarehouseLink::Line{ValueUtility::text(r[0]), QString(), r[1].toDouble(), ValueUtility::text(r[2])};
    return true;
}

bool issuedBySales(const QString &date, const QString &number)
{
    const QString ref = ValueUtility::text(
        Db::scalar(u"SELECT 전표참조키 FROM 창고입출전표 WHERE 작업일자 = ? AND 전표번호 = ?"_s, {date, number}, QString()));
    // A reference key that is empty or only spaces marks a hand-entered slip.
    if (ref.trimmed().isEmpty())
        return false;
    inform(u"수정불가!"_s, u"해당전표는 매출전표에서 자동발행된 전표이므로\n매출전표에서만 수정,삭제가 가능합니다"_s, MsgIcon::Warning);
    return true;
}

bool save(const WarehouseLink::Request &r, const QString &oldDate, const QString &oldNumber, WarehouseLink::Issued *out)
{
    WarehouseLink::Issued issued;
    const bool ok = Db::transact([&] {
        // The old slip is cancelled before the new one is issued, inside the same transaction.
        WarehouseLink::cancel(oldDate, oldNumber);
        issued = WarehouseLink::issue(r);
    });
    // out is written only on success; on failure the database error is shown.
    if (!ok) {
        inform(u"전표자료저장오류"_s, u"저장 오류\n\n"_s + Db::lastError(), MsgIcon::Critical);
        return false;
    }
    *out = issued;
    return true;
}

bool remove(const QString &date, const QString &number, const QString &title)
{
    // title heads the error box, so each screen names its own action.
    if (!Db::transact([&] { WarehouseLink::cancel(date, number); })) {
        inform(title, u"전표 삭제 오류\n\n"_s + Db::lastError(), MsgIcon::Critical);
        return false;
    }
    return true;
}
}
