#pragma once
#include <QString>
#include "core/Money.h"
#include "slips/SlipSupport.h"

// Held slip header (임시전표마스터): a slip parked at the counter. It has no
// effect on stock, balances or points until it is loaded and saved.
class cls임시전표마스터 : public SlipHeaderFields
{
public:

    // 0 insert (new number), 1 update in place, 2 cancel.
    int 작업구분 = 0;
    int Status = 3;
    bool CallerHoldsTransaction = false;
    QString LastError;

    bool RecordSelect(const QString &date, const QString &number);
    bool UpDate();
    bool Delete(const QString &date, const QString &number);
    // Keys as cls전표마스터::DataLoad (0 all, 1 partner name, 3 kind, 4 marked, 5 partner code).
    RecordList DataLoad(int key, const QString &from, const QString &to, const QString &text);
    static QString Fun한글전표종류(int kind);
    RecordList Procr금액집계(const QString &from, const QString &to);
    RecordList Procr월별집계(const QString &from, const QString &to);
    RecordList Proc담당자집계(const QString &from, const QString &to);
    QString New전표번호(const QString &date);
};

// Held slip line (임시입출상품). Never touches stock.
class cls임시입출상품
{
public:
    QString 작업일자;
    QString 전표번호;
    int 일련번호 = 0;
    QString 제품코드;
    QString 제품명;
    double 수량 = 0;
    double BOX수량 = 0;
    Money 단가;
    QString 제품분류;
    QString 가격분류;
    Money 거래단가;
    int 단가구분 = 0;
    QString 비고;
    QString Chk_Memo;
    int Del_Chk = 0;
    QString Up_Date;
    int UP_Count = 0;

    // 0 insert, 1 update one line, 2 cancel one line.
    int 작업구분 = 0;
    int Status = 3;
    bool CallerHoldsTransaction = false;
    QString LastError;

    bool RecordSelect(const QString &date, const QString &number, int line);
    bool UpDate();
    bool Delete(const QString &date, const QString &number, int line);
    RecordList DataLoad(const QString &date, const QString &number);
    int New일련번호(const QString &date, const QString &number);
};
