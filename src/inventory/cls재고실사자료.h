#pragma once
#include <QString>
#include "slips/SlipSupport.h"

// Per-product count data by date and staff member (재고조사자료); the
// adjustment issue keeps one row per compared product here.
class cls재고실사자료
{
public:
    QString 조사일자;
    QString 제품코드;
    QString 담당자;
    double LOS수량 = 0;
    double 적정수량 = 0;
    double 현재수량 = 0;
    double 조사수량 = 0;
    QString 변경CHK;
    QString 비고;
    QString UP_Date;

    // 0 insert, 1 update (adds 조사수량 to the stored count), 2 delete.
    int 작업구분 = 0;
    int Status = 3;
    bool CallerHoldsTransaction = false;

    bool RecordSelect(const QString &date, const QString &product, const QString &staff);
    bool UpDate();
    bool Delete(const QString &date, const QString &product, const QString &staff);
    // Counted quantity of a product on a date by a staff member (0 when none).
    static double DataCHK(const QString &product, const QString &date, const QString &staff);
    // The latest count date (MAX(조사일자)), "" when none.
    static QString DataBoolean();

    void write(); // throws
};
