#pragma once
#include <QString>
#include "slips/SlipSupport.h"

// Warehouse stock history (창고재고이력): one row per day and product with the
// quantities moved in and out that day and the warehouse stock at its end.
// 사용상품.창고수량 is the stock of the product's latest row.
class cls창고재고이력
{
public:
    QString 변경일자;
    QString 제품코드;
    double 반입 = 0;
    double 반출 = 0;
    double 재고수량 = 0;
    QString 변경CHK;

    // 0 book 반입/반출 into the row of the day (inserted when missing),
    // 1 the same on an existing row, 2 remove the row of the day and take
    // its movement off the later rows. Later rows and 창고수량 follow.
    int 작업구분 = 0;
    // 0 inserted, 1 updated, 2 deleted, 3 failed.
    int Status = 3;

    bool RecordSelect(const QString &date, const QString &product);
    bool UpDate();
    // Removes the row for good, nothing else.
    bool Delete(const QString &date, const QString &product);

    // Warehouse stock of a product at the end of a date: the latest row on or
    // before it, else the carried-over warehouse stock (제품정보.창고이월).
    static double Proc현재고(const QString &product, const QString &date);
    // Live products with their warehouse stock at the end of the date
    // (제품코드, 제품명, 창고재고), by name; only products with stock when nonZero.
    static RecordList Proc창고재고(const QString &date, bool nonZero = true);
    // The same up to now (today included).
    static RecordList Proc창고재고_현시점(bool nonZero = true);

    // Rebuilds the history of one product (all live products when empty)
    // from the warehouse lines after the last closing, starting at 창고이월.
    // Progress through the message sink when asked.
    static bool Action창고재계산(const QString &product = QString(), bool progress = false);

    // Books a movement of a product on a day inside the caller's
    // transaction: quantities in and out (negative to take a movement back).
    // A day left with no movement loses its row. Throws SqlError.
    static void book(const QString &date, const QString &product, double in, double out, const QString &memo);
};
