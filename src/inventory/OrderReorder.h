#pragma once
#include <QList>
#include <QString>

// Target stock (적정재고) from past sales: daily sales of a period times the
// order period, plus an extra holding, capped by an optional maximum.
class OrderReorder
{
public:
    enum Filter { 전체 = 0, 자동계산만 = 1, 자동계산제외 = 2 };

    struct Input
    {
        QString from; // sales period, "yyyymmdd"
        QString to;
        QString 발주기간;   // days, as typed
        QString 추가보유량; // as typed
        QString 최대보유량; // as typed; checked only when useMaximum
        bool useMaximum = false;
        bool businessDaysOnly = false;
        int filter = 전체;
    };

    struct Row
    {
        QString 제품코드;
        QString 제품명;
        double 수량총계 = 0; // sales less customer returns in the period
        double 현적정재고 = 0;
        double 주문단위 = 0;
        int 적재자동계산 = 0;
        double 적정재고 = 0; // proposed
        double 안전재고 = 0; // proposed
    };

    // The proposal for one product. Negative sales count as none; the
    // result is cut to whole units; the safety stock is the extra holding
    // (never above the target).
    static void propose(Row &r, double days, int orderDays, double extra, double maximum);

    // Checks the inputs with the messages (titled "계산오류").
    static bool validate(const Input &in, int *orderDays, double *extra, double *maximum);
    // Days of the period: distinct work dates with live slips, or calendar days.
    static double days(const Input &in);

    // Computes the list; false when the inputs were refused.
    bool calculate(const Input &in);
    const QList<Row> &rows() const { return m_rows; }
    QString countText() const; // "전체건수: n"
    // Writes 적정재고, 주문단위, 적재자동계산 and 안전재고 of the listed products.
    bool apply();

private:
    QList<Row> m_rows;
};
