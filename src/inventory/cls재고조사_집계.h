#pragma once
#include <QString>
#include <QStringList>
#include "reports/Report.h"
#include "slips/SlipSupport.h"

// Aggregated counts (재고조사_집계): one live row per count kind and product.
class cls재고조사_집계
{
public:
    // Marks the live rows of a kind cleared (Del_Chk 1); throws inside the
    // caller's transaction when held, else reports and returns false.
    static bool up초기화(int kind);
    static void reset(int kind); // throws
    // Live rows of a kind, by date and time; names filtered when given.
    static RecordList DataLoad(int kind, const QString &productName = QString());
    // Whether live rows of a kind exist (of those products when given).
    static bool Fun데이타존재여부(int kind, const QStringList &products = {});
    // Print titled "재 고 실 사 목 록".
    static ReportResult Proc실사자료출력(int kind);
    // Adds a counted quantity to the product's live row of the kind (a new
    // row when there is none). Throws SqlError.
    static void add(int kind, const QString &date, const QString &time, const QString &product, const QString &name,
                    const QString &spec, double qty, const QString &remark);
};
