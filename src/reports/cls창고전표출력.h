#pragma once
#include <QString>
#include "reports/Report.h"

// Page-printer prints of one warehouse slip (창고입출전표): the slip itself
// and the transaction statement of goods sent to or taken back from a
// branch store. They sit beside cls전표출력 because the report engine
// builds on the slips library, not the other way round.
class cls창고전표출력
{
public:
    // The warehouse slip: lines with their moved quantity, report "창고전표".
    static ReportResult proc창고전표출력(const QString &date, const QString &number);
    // Statement for a company-owned store ("(출 고)" issue, "(반 입)"
    // return) on the statement form 거래명세: each line priced as a sales
    // slip to that partner on that date would price it.
    static ReportResult Prt직영점거래명세표(const QString &date, const QString &number);

    // The requests, built but not run (tests look at them). False, with a
    // message, when the slip is missing or deleted, or (statement) has no
    // partner.
    static bool slipRequest(const QString &date, const QString &number, ReportRequest *out);
    static bool statementRequest(const QString &date, const QString &number, ReportRequest *out);

    // "(출 고) 거 래 명 세 표" for a move out of the warehouse, "(반 입) ..." back in.
    static QString 타이틀(int 이동구분);
};
