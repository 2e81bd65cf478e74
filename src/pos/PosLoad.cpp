/*
 * Puts a stored slip back on the counter for change. It reads the header from the saved or held
 * master and its lines in serial order, then maps the stored kind back to a selector position. It
 * then resets the cart and tender and refills them, and calls setLoadedSlip last so that the next
 * save replaces this slip.
 */
#include "pos/PosLoad.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "pos/PosCart.h"
#include "pos/PosKind.h"
#include "pos/PosTender.h"
#include "slips/cls임시전표마스터.h"
#include "slips/cls전표마스터.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {
// The counter position of a stored slip kind; 단가구분 1 tells wholesale.
int positionOf(int slipKind, int basis)
{
    // This is the inverse of PosKind::slipKind: kind 2 with basis 1 gives 반입도매, and with any other
    // basis it gives 반입소매.
    switch (slipKind) {
    case 1:
        return basis == 1 ? PosKind::매출도매 : PosKind::매출소매;
    case 2:
        return basis == 1 ? PosKind::반입도매 : PosKind::반입소매;
    case 0:
        return PosKind::매입;
    case 3:
        return PosKind::반출;
    case 6:
        return PosKind::수금;
    case 7:
        return PosKind::결제;
    default:
        return -1;
    }
}
}

namespace PosLoad {

bool DataLoad(PosCart &cart, PosTender &tender, const QString &date, const QString &number, bool held)
{
    SlipHeaderFields h;
    int basis = 0;
    bool found;
    if (held) {
        cls임시전표마스터 m;
        // A deleted slip counts as not found.
        found = m.RecordSelect(date, number) && m.Del_Chk == 0;
        h = m;
    } else {
        cls전표마스터 m;
        found = m.RecordSelect(date, number) && m.Del_Chk == 0;
        h = m;
        basis = m.단가구분;
    }
    const QString table = held ? u"임시입출상품"_s : u"입출상품"_s;
    const Db::Rows rows = found ? Db::select(u"SELECT 제품코드, 제품명, 수량, BOX수량, 단가, 거래단가, 단가구분 FROM "_s + table
                                                 + u" WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0 ORDER BY 일련번호"_s,
                                             {h.작업일자, h.전표번호})
                                : Db::Rows();
    // The held master is not read for 단가구분, so the first line's basis decides wholesale.
    if (held && !rows.isEmpty())
        basis = rows.first().at(6).toInt();
    const int pos = positionOf(h.전표종류, basis);
    if (!found || pos < 0) {
        inform(u"전표조회"_s, u"선택하신 전표를 찾을 수 없습니다."_s, MsgIcon::Warning);
        return false;
    }
    // The reset comes before setKind, so the kind change meets an empty cart and asks nothing.
    cart.reset();
    tender.reset();
    cart.setKind(pos);
    cart.setWorkDate(h.작업일자);
    PosPartner p;
    p.거래처코드 = h.거래처코드.trimmed();
    if (!PosKind::isAnonymous(p.거래처코드)) {
        const QVariantList r = Db::select(u"SELECT 거래처명, 전화번호 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {p.거래처코드}).value(0);
        p.거래처명 = ValueUtility::text(r.value(0));
        p.전화번호 = ValueUtility::text(r.value(1));
    }
    cart.setPartner(p);
    const QString staff = h.담당코드.trimmed();
    cart.setSalesperson(staff, staff.isEmpty() ? QString()
                                               : ValueUtility::text(Db::scalar(u"SELECT 담당자명 FROM 직원관리 WHERE 담당코드 = ?"_s,
                                                                               {staff}, QString())));
    cart.setMemo(h.비고);
    for (const QVariantList &r : rows) {
        PosLine l;
        const QString code = ValueUtility::text(r.at(0));
        // A product no longer on file keeps its stored code and name.
        if (!cart.lookup().byCode(code, l.product)) {
            l.product.제품코드 = code;
            l.product.제품명 = ValueUtility::text(r.at(1));
        }
        l.스캔코드 = l.product.바코드;
        l.수량 = r.at(2).toDouble();
        l.BOX수량 = r.at(3).toDouble();
        l.박스판매 = l.BOX수량 != 0;
        l.단가 = Money::fromDb(r.at(4));
        const Money trade = Money::fromDb(r.at(5));
        l.단가구분 = r.at(6).toInt();
        // A nonzero 거래단가 sets the amount, and the gap to 단가 becomes the discount: qty 2, 단가 1,000
        // and 거래단가 900 give 금액 1,800 and 할인 200.
        l.금액 = PosCart::lineAmount(l.수량, trade.isZero() ? l.단가 : trade, Money());
        // A line discount comes back as the difference to the unit price.
        l.할인 = PosCart::lineAmount(l.수량, l.단가, Money()) - l.금액;
        cart.appendLine(l);
    }
    // A slip with no lines, such as a payment kind, takes its due from the header amount.
    tender.setDue(cart.lineCount() ? cart.total() : h.거래금액);
    tender.setCash(h.현금);
    tender.setCard(h.카드);
    tender.setDiscount(h.할인);
    cart.setLoadedSlip(h.작업일자, h.전표번호, held);
    return true;
}
}
