#pragma once
#include <QString>

// Business details of a partner (거래처정보1), one row per partner.
class cls거래처정보1
{
public:
    QString 거래처코드;
    QString 대표자명;
    QString 업종;
    QString 업태;
    QString 사업자번호;
    int 결재일 = 0;
    QString 비고;
    QString 담당자명;
    QString 핸드폰;
    QString 영업사원코드;

    int 작업구분 = 0;                    // 0 insert, 1 update, 2 delete
    bool CallerHoldsTransaction = false; // writes join the caller's transaction either way
    bool Found = false;
    int Status = 3;                      // 0 inserted, 1 updated, 2 deleted, 3 failed

    bool RecordSelect(const QString &code);
    bool UpDate(int workKind);
    bool UpDate() { return UpDate(작업구분); }
    bool Delete(const QString &code);
};
