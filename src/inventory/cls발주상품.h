#pragma once
#include <QString>
#include "core/Money.h"

// Purchase order line (발주상품). A pending line of the automatic order has
// 임시번호 1 and an empty 발주번호 until the orders are made by supplier.
class cls발주상품
{
public:
    QString 발주일자;
    QString 발주번호;
    int 일련번호 = 0;
    QString 제품코드;
    QString 제품명;
    QString 취급단위;
    double 주문수량 = 0;
    Money 입고단가;
    Money 금액;
    QString 비고;
    int 주문CHK = 0;
    double 입고수량 = 0;
    int 임시번호 = 0;
    QString 거래처코드;
    double 적정재고 = 0;
    double 현재고 = 0;
    int 매입여부 = 0;
    QString 매장코드;

    // 0 insert (일련번호 0 takes the next one), 1 update, 2 delete.
    int 작업구분 = 0;
    // 0 inserted, 1 updated, 2 deleted, 3 failed.
    int Status = 3;
    QString LastError;

    bool RecordSelect(const QString &date, const QString &number, int serial);
    bool UpDate();
    bool Delete(const QString &date, const QString &number, int serial);
    static int New일련번호(const QString &date, const QString &number);

    // The work of UpDate inside the caller's transaction; throws SqlError.
    void write();
};
