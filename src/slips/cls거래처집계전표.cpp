/*
 * Computes a partner's balance from the 거래처이월 carry-over, the 거래처집계 daily totals and the partner's
 * live slips in 전표마스터. effect builds the SUM of SlipKind::balanceCase over 전표종류, 미대금 and 결제, which
 * both queries share.
 */
#include "slips/cls거래처집계전표.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "slips/SlipKind.h"
#include "slips/SlipSupport.h"

using namespace Qt::StringLiterals;

namespace {
QString effect()
{
    return u"SUM("_s + SlipKind::balanceCase(u"전표종류"_s, u"미대금"_s, u"결제"_s)
           + QLatin1Char(')');
}
}

Money cls거래처집계전표::Proc직전미수금검색_조회용(const QString &partner, const QString &date, const QString &number)
{
    const QString code = partner.trimmed();
    const QString d = WorkDate::strip(date);
    Money balance;
    // The carry-over is skipped when ConnectTarget is 6.
    if (app().ConnectTarget != 6)
        balance += Money::fromDb(Db::scalar(u"SELECT 이월미수 FROM 거래처이월 WHERE 거래처코드 = ? ORDER BY 이월일자 DESC LIMIT 1"_s, {code}));
    // Only daily totals strictly before the date are used, because the date's own slips are summed
    // next.
    balance += Money::fromDb(Db::scalar(u"SELECT S미수금액 FROM 거래처집계 WHERE 거래처코드 = ? AND 매장코드 = ? AND 작업일자 < ? "
                                                       "ORDER BY 작업일자 DESC LIMIT 1"_s,
                                        {code, SlipSupport::store(), d}));
    // Slip numbers are compared as text, so only the partner's slips numbered before this one on
    // the same date count.
    balance += Money::fromDb(Db::scalar(u"SELECT "_s + effect()
                                            + u" FROM 전표마스터 WHERE 거래처코드 = ? AND 매장코드 = ? AND Del_Chk = 0 "
                                                             "AND 작업일자 = ? AND 전표번호 < ?"_s,
                                        {code, SlipSupport::store(), d, number}));
    return balance;
}

Money cls거래처집계전표::proc미수금(const QString &partner, const QString &date, const QString &number)
{
    // This sums the same effect over the slips numbered after the given one on the date.
    return Money::fromDb(Db::scalar(u"SELECT "_s + effect()
                                        + u" FROM 전표마스터 WHERE 거래처코드 = ? AND 매장코드 = ? AND Del_Chk = 0 "
                                                         "AND 작업일자 = ? AND 전표번호 > ?"_s,
                                    {partner.trimmed(), SlipSupport::store(), WorkDate::strip(date), number}));
}
