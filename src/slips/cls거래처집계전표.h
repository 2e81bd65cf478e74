#pragma once
#include <QString>
#include "core/Money.h"

// Balance queries that combine the partner's daily totals (거래처집계) with
// the day's slips.
class cls거래처집계전표
{
public:
    // Balance just before a slip: carry-over, the last running balance before
    // the date and the effect of the partner's earlier live slips of that date.
    Money Proc직전미수금검색_조회용(const QString &partner, const QString &date, const QString &number);
    // Balance effect of the partner's live slips of the date after the number ("이후전표총계").
    Money proc미수금(const QString &partner, const QString &date, const QString &number);
};
