#pragma once
#include <QString>
#include "core/Money.h"

// Carried-over balances (거래처이월): a partner's balance as of a date from
// which its slips are counted. Daily totals exist only after that date, and
// their running balance counts from the carry-over.
class cls거래처이월
{
public:
    QString 거래처코드;
    QString 거래처명;
    QString 이월일자; // "yyyymmdd"
    Money 이월미수;
    int Status = 3;

    // The partner's latest carry-over; false when there is none.
    bool RecordSelect(const QString &partner);

    // Opening balance of a new partner (no slips yet): the carry-over row,
    // and 미금액 raised by the amount, in one transaction.
    bool Proc개시잔액(const QString &partner, const QString &name, const QString &date, const Money &amount);

    // Carries every partner's balance over to the date: per partner a row
    // with its balance at the end of the day (earlier carry-over plus the
    // running balance of the daily totals up to the day), the daily totals
    // up to the day removed and the later running balances counted from the
    // new row, and the turnover of the slips up to the day taken off 거래금액.
    // Balances and ledgers after the day stay as they were. A partner with a
    // later carry-over is left alone. One
    // transaction per partner; progress through the sink. Returns the count
    // of partners carried over, -1 on failure.
    int Proc전체이월(const QString &date);
    // The same for one partner; caller may hold the transaction.
    bool Proc거래처이월(const QString &partner, const QString &date);
};
