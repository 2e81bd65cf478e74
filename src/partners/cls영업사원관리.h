#pragma once
#include <QString>

// Salesperson assigned to a trading partner (영업사원). The current row has
// Del_Chk 0; a reassignment keeps the old row as history (Del_Chk 2).
class cls영업사원관리
{
public:
    QString 직원코드;
    QString 거래처코드;
    QString 적용시작일; // "yyyymmdd"
    int Del_Chk = 0;

    int 작업구분 = 0;                    // 0/1 save the partner's assignment, 2 delete the staff member's rows
    bool CallerHoldsTransaction = false; // writes join the caller's transaction either way
    bool Found = false;
    int Status = 3;                      // 0 inserted, 1 unchanged or updated, 2 deleted, 3 failed

    // The partner's current assignment.
    bool RecordSelect(const QString &partner);
    bool UpDate(int workKind);
    bool UpDate() { return UpDate(작업구분); }
    QString Fun영업사원코드(const QString &partner);
    QString Fun적용시작일(const QString &partner);
};
