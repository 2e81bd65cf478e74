/*
 * Rebuilds one partner's balance, turnover and daily totals inside the caller's transaction. The
 * partner is locked, its stored figures are brought to zero, its daily rows are cleared, and then
 * each date-and-kind group of the store's live slips after the latest carry-over is booked again.
 * Any failing step goes to SlipSupport::fail. Balance and turnover are written back once, at the
 * end.
 */
#include "slips/SlipEffects.h"
#include "core/AppState.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "partners/cls거래처마스터.h"
#include "partners/cls거래처집계.h"
#include "partners/cls사은점수이력.h"
#include "slips/SlipKind.h"
#include "slips/SlipSupport.h"
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace SlipEffects {
namespace {
const QString BalanceError = u"거래처미결대금 처리 오류"_s;
const QString TurnoverError = u"거래처 거래금액 처리 오류"_s;
const QString DailyError = u"거래처집계 처리 오류"_s;

void bookDaily(const QString &partner, const QString &date, int kind, bool cancel, Money total, Money unpaid, Money discount,
               Money paid, Money card, Money cash)
{
    cls거래처집계 a;
    a.CallerHoldsTransaction = true;
    a.작업일자 = date;
    a.거래처코드 = partner;
    a.거래금액 = total;
    a.미수금액 = unpaid;
    a.할인 = discount;
    a.결제 = paid;
    a.카드 = card;
    a.현금 = cash;
    // Mode 2 books a cancellation and 0 a normal booking; this file passes only false for cancel.
    if (!a.UpDate(cancel ? 2 : 0, kind))
        SlipSupport::fail(DailyError);
}
}

void recalculatePartner(const QString &code)
{
    // The lock comes before any figure is read.
    SlipSupport::lockPartner(code);
    cls거래처마스터 p;
    p.CallerHoldsTransaction = true;
    if (!p.RecordSelect(code))
        SlipSupport::fail(u"거래처가 존재하지 않습니다: "_s + code);
    p.거래처코드 = code;
    // Stored figures are zeroed by applying their negatives; a figure already at zero is left
    // alone.
    if (!p.미금액.isZero() && !p.Proc미결대금갱신(-p.미금액))
        SlipSupport::fail(BalanceError);
    if (!p.거래금액.isZero() && !p.Proc거래금액갱신(-p.거래금액))
        SlipSupport::fail(TurnoverError);
    cls거래처집계::clearPartner(code, SlipSupport::store());

    Money balance, turnover;
    QString since = u""_s;
    {
        // Only the latest carry-over counts, and its amount opens the balance. With none, since
        // stays "", so every slip date is later.
        QSqlQuery q = Db::run(u"SELECT 이월미수, 이월일자 FROM 거래처이월 WHERE 거래처코드 = ? ORDER BY 이월일자 DESC LIMIT 1"_s, {code});
        if (q.next()) {
            balance = Money::fromDb(q.value(0));
            since = ValueUtility::text(q.value(1));
        }
    }
    QString lastDay;
    QSqlQuery q = Db::run(u"SELECT 작업일자, 전표종류, SUM(미대금), SUM(거래금액), SUM(결제), SUM(현금), SUM(카드), SUM(할인) "
                                         "FROM 전표마스터 WHERE 거래처코드 = ? AND 매장코드 = ? AND Del_Chk = 0 AND 작업일자 > ? "
                                         "GROUP BY 작업일자, 전표종류 ORDER BY 작업일자, 전표종류"_s,
                          {code, SlipSupport::store(), since});
    struct Group
    {
        QString date;
        int kind;
        Money unpaid, total, paid, cash, card, discount;
    };
    QList<Group> groups;
    while (q.next())
        groups << Group{q.value(0).toString(), q.value(1).toInt(), Money::fromDb(q.value(2)), Money::fromDb(q.value(3)),
                        Money::fromDb(q.value(4)), Money::fromDb(q.value(5)), Money::fromDb(q.value(6)), Money::fromDb(q.value(7))};
    // Each group is booked into the daily rows while the balance and turnover sums grow in date
    // order; lastDay ends as the latest date.
    for (const Group &g : groups) {
        bookDaily(code, g.date, g.kind, false, g.total, g.unpaid, g.discount, g.paid, g.card, g.cash);
        balance += SlipKind::balanceEffect(g.kind, g.unpaid, g.paid);
        turnover += SlipKind::turnoverEffect(g.kind, g.total);
        lastDay = g.date;
    }
    if (!balance.isZero() && !p.Proc미결대금갱신(balance))
        SlipSupport::fail(BalanceError);
    // The turnover call also runs when the sum is zero but there were slips, so the last trade day
    // is still written.
    if ((!turnover.isZero() || !lastDay.isEmpty()) && !p.Proc거래금액갱신(turnover, lastDay))
        SlipSupport::fail(TurnoverError);
}

}
