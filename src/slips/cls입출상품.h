#pragma once
#include <QString>
#include <functional>
#include "core/Money.h"
#include "slips/SlipSupport.h"

// Stock and cost of a product at one point of its line history.
struct StockPoint
{
    double 재고 = 0;
    Money 단가;
    bool found = false;
};

// Figures of Fun현자료: stock and cost as of a date, with the product's prices.
struct CurrentStock
{
    double 현재고 = 0;
    Money 재고단가;
    Money 입고단가;
    Money 소매단가;
    Money 기본단가;
};

// The carried-over record of a product (제품정보).
struct CarryOver
{
    double 이월수량 = 0;
    Money 매입단가;
    Money 재고단가;
    QString 최근매입일;
    QString 최근매입처;
    double 최근매입수량 = 0;
    QString 이월일자;
    bool found = false;
};

// VAT sums of Proc부과세.
struct VatTotals
{
    Money 출고부과세; // kind 1
    Money 반입부과세; // kind 2
    Money 반출부과세; // kind 3
    Money 입고부과세; // kind 0
};

// Slip line (입출상품) and the stock replay derived from the lines.
class cls입출상품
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
    Money 세액;
    QString 제품분류;
    QString 가격분류;
    int 단가구분 = 0;
    Money 거래단가;
    QString 비고;
    int Del_Chk = 0;
    QString UP_Date;
    int UP_Count = 0;
    QString Chk_Memo;
    Money 거래금액;
    QString 규격;
    QString 유효기간;
    QString 유효기간비고;
    int 전표종류 = 0;
    double 전재고 = 0;
    double 현재고 = 0;
    Money 재고단가;
    Money 이익금;
    QString 매장코드;
    int 재고단가여부 = 0;
    int 사이즈번호 = 0;
    Money 단가_부가세포함;

    // 0 insert one line, 2 cancel every line of the slip.
    int 작업구분 = 0;
    // 0 saved, 2 cancelled, 3 failed.
    int Status = 3;
    // The caller runs the database transaction; UpDate joins it.
    bool CallerHoldsTransaction = false;
    // Barcode the line was entered with (not stored).
    QString 바코드;
    // Remark written into Chk_Memo of cancelled lines.
    QString 삭제메모 = QStringLiteral("전표 사용자 삭제");
    // Show "총 n 건중 i건을 삭제중입니다" while cancelling.
    bool 진행표시 = false;
    // Text of the last failure.
    QString LastError;
    QString LastSqlState;

    bool RecordSelect(const QString &date, const QString &number, int line);
    bool UpDate();
    bool Delete(const QString &date, const QString &number, int line);
    int New일련번호(const QString &date, const QString &number);

    RecordList DataLoad(const QString &date, const QString &number, const QString &nameFilter = QString());
    RecordList 단가DataLoad(const QString &product, const QString &from, const QString &to, int selector);
    RecordList New입출내역DataLoad(const QString &product, const QString &from, const QString &to);
    VatTotals Proc부과세(const QString &date, const QString &number);
    VatTotals Proc부과세_거래처(const QString &partner, const QString &date);
    CarryOver GET상품이월정보(const QString &product);
    double Fun당일시간재고내역(const QString &product, const QString &date, const QString &number);
    StockPoint Fun전자료(const QString &product, const QString &date, const QString &number, int line);
    CurrentStock Fun현자료(const QString &product, const QString &date);
    Money Fun기간최저매입단가(const QString &product, const QString &from, const QString &to);
    Money Fun기간최고매입단가(const QString &product, const QString &from, const QString &to);
    double Fun기간내매입수량(const QString &product, const QString &from, const QString &to);
    bool proc조정입고단가변경() { return true; }

    // Replays the stock of one product (or every live product when product
    // is empty) from fromKey (work date + slip number, 14 characters) or,
    // without it, from the carried-over stock. Progress goes to the message
    // sink when asked. Throws SqlError; returns the total stock replayed.
    static double Action재고재계산(const QString &product, const QString &fromKey = QString(), bool progress = false);
    // Same, reporting failure as false (for screens).
    static bool Action재고재계산Safe(const QString &product, const QString &fromKey = QString(), bool progress = false);

    // Rounds a moving-average cost to one decimal place, half away from zero.
    static Money roundCost(Money cost, double stockBefore, Money price, double qty);
};
