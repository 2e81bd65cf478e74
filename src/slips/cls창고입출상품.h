#pragma once
#include <QString>
#include "slips/SlipSupport.h"

// Line of a warehouse slip (창고입출상품). Every write books the moved
// quantity into the warehouse stock history by the slip's movement kind.
class cls창고입출상품
{
public:
    QString 작업일자;
    QString 전표번호;
    int 일련번호 = 0;
    QString 제품코드;
    double 이동수량 = 0;
    QString 비고;
    QString 제품명;
    QString 매장코드;
    int Del_Chk = 0;

    // 0 insert (number New일련번호), 1 update product, quantity, name and
    // remark of the line 일련번호, 2 mark the line deleted.
    int 작업구분 = 0;
    // 0 inserted, 1 updated, 2 deleted, 3 failed.
    int Status = 3;
    QString LastError;

    bool RecordSelect(const QString &date, const QString &number, int line);
    // Runs in its own transaction, or joins the caller's.
    bool UpDate();
    int New일련번호(const QString &date, const QString &number);
    // Live lines of a slip (and of one product when given), by product name;
    // a product alone lists its lines in every slip; neither: no rows.
    RecordList DataLoad(const QString &date, const QString &number, const QString &product = QString());

    // The work of UpDate inside the caller's transaction; throws.
    void write();
};
