#pragma once
#include "core/Money.h"
#include <QList>
#include <QString>

// 임시사용상품: the product list prepared for the hand-held terminal, one row
// per code a product answers to (barcode, user code, each extended barcode).
class cls임시사용상품
{
public:
    struct Row
    {
        QString 제품명;
        QString 바코드;
        QString 규격;
        Money 단가; // the column picked by HandTermRecord::priceColumn
    };

    // Empties the table and fills it again from 사용상품 and 확장바코드 in
    // one transaction. 기본단가 and 도매단가 are copied from the product
    // alongside 소매단가, so whichever price the shop sells at goes down.
    // False (reported) when it failed; the old rows are then kept.
    static bool Action준비();
    // The rows by product name with the price of priceColumn.
    static QList<Row> DataLoad(const QString &priceColumn);
    static int FunCount();
};
