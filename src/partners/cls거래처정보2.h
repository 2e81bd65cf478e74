#pragma once
#include <QString>

// Personal details of a customer (거래처정보2), one row per partner.
class cls거래처정보2
{
public:
    QString 거래처코드;
    QString EMAIL;
    QString 기념일1;     // "yyyymmdd"
    QString 기념일2;
    int 기념일1구분 = 0; // 기념일코드.코드
    int 기념일2구분 = 0;
    QString 비고;
    QString 핸드폰;
    QString 주민번호;

    int 작업구분 = 0;
    bool CallerHoldsTransaction = false;
    bool Found = false;
    int Status = 3;

    bool RecordSelect(const QString &code);
    bool UpDate(int workKind);
    bool UpDate() { return UpDate(작업구분); }
    bool Delete(const QString &code);
};
