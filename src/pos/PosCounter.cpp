/*
 * Free functions that the counter calls around a save, each working over the cart, the tender or
 * the database and returning plain values. They pay a walk-in sale in cash, find a slip this PC
 * already saved, collect card approvals whose sale was never saved and word the question that
 * offers them, and supply the held-slip list query.
 */
#include "pos/PosCounter.h"
#include "core/Db.h"
#include "core/ValueUtility.h"
#include "pos/PosCart.h"
#include "pos/PosKind.h"
#include "pos/PosTender.h"

using namespace Qt::Literals::StringLiterals;

namespace PosCounter {

bool payWalkInInCash(const PosCart &cart, PosTender &tender, bool held)
{
    // A held slip, a real partner, a payment kind or any amount already paid leaves the tender
    // untouched and returns false.
    if (held || cart.hasPartner() || PosKind::isPayment(cart.kind()) || !tender.paid().isZero())
        return false;
    tender.allCash();
    return true;
}

QString savedSince(const QString &pcName, const QString &since)
{
    // An empty stamp means there is no kept cart, so no query runs.
    if (since.isEmpty())
        return {};
    const QVariantList done = Db::select(u"SELECT 전표번호 FROM 전표마스터 WHERE 피씨명 = ? AND 거래시간 >= ? AND Del_Chk = 0 "
                                         "ORDER BY 거래시간 DESC, 전표번호 DESC LIMIT 1"_s,
                                         {pcName, since})
                                  .value(0);
    // Only the newest match is returned, ordered by latest time and then highest number.
    return done.isEmpty() ? QString() : ValueUtility::text(done.at(0));
}

QList<OpenApproval> openApprovals(const QString &reference, const QStringList &linked)
{
    QList<OpenApproval> out;
    const Db::Rows rows = Db::select(u"SELECT 결제코드, 결제일자, 결제시간, 승인번호, 거래금액 FROM 신용결제마스터 WHERE 전표정보 = ? "
                                     "AND 승인결과 = 0 AND Del_Chk = 0 AND 전문구분코드 <> 27 ORDER BY 결제코드"_s,
                                     {reference});
    for (const QVariantList &r : rows) {
        OpenApproval a{ValueUtility::text(r.at(0)), ValueUtility::text(r.at(1)), ValueUtility::text(r.at(2)),
                       ValueUtility::text(r.at(3)), Money::fromDb(r.at(4))};
        // Approvals already linked to the cart are skipped so they are not offered twice.
        if (!linked.contains(a.결제코드))
            out << a;
    }
    return out;
}

Money total(const QList<OpenApproval> &approvals)
{
    // An empty list sums to a zero Money.
    Money sum;
    for (const OpenApproval &a : approvals)
        sum += a.거래금액;
    return sum;
}

QString openApprovalsQuestion(const QList<OpenApproval> &approvals)
{
    QStringList lines;
    for (const OpenApproval &a : approvals)
        lines << a.결제일자 + u" "_s + a.결제시간 + u"  승인번호 "_s + a.승인번호 + u"  "_s + a.거래금액.format() + u"원"_s;
    return u"판매가 저장되지 않은 카드승인이 있습니다.\n\n"_s + lines.join(u'\n')
           + u"\n\n현재 판매에 연결합니까?\n(아니오: 카드승인 화면에서 승인취소 하십시요)"_s;
}

QString heldSlipsSql()
{
    // The LEFT JOIN keeps a held slip whose partner row is missing, with an empty name.
    return u"SELECT h.작업일자, h.전표번호, p.거래처명, h.거래금액, h.거래시간 FROM 임시전표마스터 h LEFT JOIN 거래처마스터 p "
           "ON p.거래처코드 = h.거래처코드 WHERE h.Del_Chk = 0 AND h.매장코드 = ? ORDER BY h.작업일자 DESC, h.전표번호 DESC"_s;
}

// This is the single bind for the one placeholder in heldSlipsSql.
QVariantList heldSlipsBinds(const QString &storeCode) { return {storeCode}; }
}
