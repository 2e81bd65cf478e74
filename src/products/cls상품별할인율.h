#pragma once
#include <QList>
#include <QString>
#include "products/PriceRules.h"

// A product's discount rates 상품별할인율: one rate per starting date; the
// latest start on or before the day applies (cls사용제품::Fun상품별할인율적용단가).
class cls상품별할인율
{
public:
    // The product's rows by 적용시작일.
    static QList<ProductDiscountRow> DataLoad(const QString &code);
    // Sets the rate starting on a day ("yyyymmdd"), replacing a rate of the same day.
    static bool UpDate(const QString &code, const QString &startDate, double rate);
    static bool Delete(const QString &code, const QString &startDate);
    // The same rows for callers that hold the transaction; throw SqlError.
    static void insertRow(const QString &code, const QString &startDate, double rate);
    static void changeRow(const QString &code, const QString &oldStart, const QString &startDate, double rate);
    static void deleteRow(const QString &code, const QString &startDate);
};
