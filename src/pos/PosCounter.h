#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include "core/Money.h"

class PosCart;
class PosTender;

// The counter's rules and reads that the touch screen runs around a save:
// no widgets, only values back (messages go through the sink).
namespace PosCounter {

// A walk-in sale saved without a tender is paid in cash: the walk-in
// customer carries no unpaid balance. True when the tender was set to cash.
bool payWalkInInCash(const PosCart &cart, PosTender &tender, bool held);

// The slip this PC saved at or after since (a kept cart's save stamp), or
// "" when none: a crash past the commit leaves the cart kept though saved.
QString savedSince(const QString &pcName, const QString &since);

// A card approval made at this PC whose sale was never saved.
struct OpenApproval
{
    QString 결제코드;
    QString 결제일자;
    QString 결제시간;
    QString 승인번호;
    Money 거래금액;
};
// The open approvals waiting under reference, less those already on the
// cart (linked), in payment-code order; cash receipts are not card money.
QList<OpenApproval> openApprovals(const QString &reference, const QStringList &linked = {});
// The question that offers them to the current sale.
QString openApprovalsQuestion(const QList<OpenApproval> &approvals);
Money total(const QList<OpenApproval> &approvals);

// The held slips of a store, newest first: the list's query and its binds.
QString heldSlipsSql();
QVariantList heldSlipsBinds(const QString &storeCode);
}
