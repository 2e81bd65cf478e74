#pragma once
#include <QList>
#include <QString>
#include "partners/PartnerCommon.h"
#include "partners/cls거래처마스터.h"

// Staff assigned to partners (거래처담당). An open assignment has no end
// date (null, "" or zero), read as 9999-12-31.
class cls거래처담당
{
public:
    QString 담당코드; // 10 digits
    QString 직원코드;
    QString 거래처코드;
    QString 시작일자; // "yyyymmdd"
    QString 종료일자; // "yyyymmdd", empty when open
    int 관리구분 = 0; // 0 the responsible salesperson
    QString 비고;

    int 작업구분 = 0;
    bool CallerHoldsTransaction = false;
    bool Found = false;
    int Status = 3;

    bool RecordSelect(const QString &code);
    bool UpDate(int workKind);
    bool UpDate() { return UpDate(작업구분); }
    bool Delete(const QString &code);
    QString New담당코드();
    // Assignments of a partner (every partner when empty), by start date.
    QList<cls거래처담당> DataLoad(const QString &partner = QString());
    // A staff member's live partners with their master data, by partner name.
    QList<cls거래처마스터> 담당거래처Load(const QString &staff);
    int 담당거래처수(const QString &staff);
    // Staff members (직원관리) for a combo box, by name.
    QList<CodeName> ComboAdd();
    // True when another assignment of the same kind overlaps the period of
    // the partner (exceptCode: the assignment being edited).
    bool 담당거래처날짜중복CHK(const QString &partner, int kind, const QString &from, const QString &to,
                           const QString &exceptCode = QString());
    // True when the staff member has an assignment for the partner.
    bool 거래처담당CHK(const QString &staff, const QString &partner);
    // Responsible salesperson (관리구분 0) of the partner today / on a date; "" when none.
    QString 거래처담당자(const QString &partner);
    QString 날짜별거래처담당자(const QString &partner, const QString &date);
};
