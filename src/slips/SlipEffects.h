#pragma once
#include <QString>
#include "core/Db.h"
#include "core/Money.h"

// What saving or cancelling a slip books besides the slip itself: the
// partner's daily totals, the customer's points and the partner's balance,
// in that order, all inside the slip's transaction.
namespace SlipEffects {
struct Slip
{
    QString 작업일자;
    QString 전표번호;
    QString 거래처코드;
    int 전표종류 = 0;
    Money 거래금액;
    Money 현금;
    Money 카드;
    Money 할인;
    Money 미대금;
    Money 결제;
};

// Points earned on an amount paid in cash and by card.
qint64 earnedPoints(Money cashAndCard);
// Books (or, with cancel, reverses) the slip. Throws SqlError.
void book(const Slip &slip, bool cancel, qint64 points, int usage, const QString &remark);
// Rebuilds a partner's balance, turnover and daily totals from the
// carry-over and the live slips of the store. Throws SqlError.
void recalculatePartner(const QString &code);

// Shows the message for a failed save: the booking messages at once, any
// other error only when it is final. Remembers that it showed one.
void reportFailure(const SqlError &e, bool final);
bool failureShown();
void clearFailureShown();
}
