#pragma once
#include <QString>
#include "partners/cls사은점수이력.h"
#include "slips/SlipSupport.h"

struct PointBalance
{
    qint64 점수 = 0;
    QString 일자;
    bool found = false;
};

// Points queries that combine the points history (사은점수이력) with the
// slips, and the full recalculation of the history.
class cls사은점수전표
{
public:
    // Remark of the rows the recalculation generates; a repeated
    // recalculation removes them before it generates them again.
    static constexpr const char *재계산적립 = cls사은점수이력::재계산적립;
    static constexpr const char *재계산반입 = cls사은점수이력::재계산반입;

    // Balance as of a date: the last live row on or before it whose slip is
    // live (or that has no slip); within one slip the earned row comes last.
    PointBalance Proc직전포인트검색(const QString &customer, const QString &date);
    // Sum of 사용점수 of the customer's rows of the date whose live slip was
    // saved at or after the time ("HH:mm:ss" or a full date-time).
    qint64 Proc조건이후포인트(const QString &customer, const QString &date, const QString &time);
    // Live rows with customer name and phone, newest first. Empty store,
    // customer or name mean any; usage -1 means both kinds.
    RecordList DataLoad(const QString &storeCode, const QString &customer, const QString &name, const QString &from,
                        const QString &to, int usage = -1);
    // Rebuilds the history of one customer (or all when empty) from the date on.
    bool Action재계산(const QString &fromDate, const QString &customer = QString());
};
