#pragma once
#include <QString>
#include <QVariantList>
#include "core/Money.h"
#include "slips/SlipSupport.h"

// Stocktaking history (재고조사이력): the totals of one stocktaking.
class cls재고실사이력
{
public:
    QString 이력ID;
    QString 조사일자;
    int 재고상품건수 = 0;
    double 초과수량 = 0;
    double 부족수량 = 0;
    double LOS수량 = 0;
    Money LOS금액;
    Money 총재고금액;
    QString 비고;
    QString UP_Date;

    // 0 insert (이력ID New이력ID when empty), 1 update, 2 delete.
    int 작업구분 = 0;
    int Status = 3;
    bool CallerHoldsTransaction = false;

    bool RecordSelect(const QString &date, const QString &id);
    bool UpDate();
    bool Delete(const QString &date, const QString &id);
    // Highest of the date + 1 as six digits; "000001" for the first.
    static QString New이력ID(const QString &date);
    // Rows of a period, newest first.
    static void listQuery(const QString &from, const QString &to, QString *sql, QVariantList *binds);

    void write(); // throws
};
