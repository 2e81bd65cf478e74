#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"

// The stock replay: walks a product's slip lines in order and derives stock
// before/after, the moving-average cost and the profit of every line.
namespace StockReplay {

struct Line
{
    QString 제품코드;
    QString 작업일자;
    QString 전표번호;
    int 일련번호 = 0;
    int 전표종류 = 0;
    double 수량 = 0;
    Money 거래단가;
    QString 거래처코드; // of the slip header
    // Stored figures (read) and replayed figures (written).
    double 전재고 = 0;
    double 현재고 = 0;
    Money 재고단가;
    Money 이익금;
};

struct State
{
    double stock = 0;
    Money cost;
    Money purchasePrice; // 사용상품.입고단가, the cost of a sale when there is none
    bool purchaseMet = false;
    QString lastPartner;
    QString lastDate;
    double lastQty = 0;
};

// Moving-average cost after receiving qty at price into stockBefore at cost,
// rounded to one decimal place, half away from zero, in exact arithmetic on
// the stored 1/10,000 units whenever the quantities are whole numbers.
Money movingAverage(Money cost, double stockBefore, Money price, double qty);

// Applies one line to the running state; fills the line's replayed figures.
// Returns true when they differ from the figures it carried in.
bool apply(State &st, Line &line);

// Closing date and starting point of a replay of one product.
struct Start
{
    double stock = 0;
    Money cost;
};
Start carryOver(const QString &product);
// Starting point of a replay from fromKey: the last live line before it.
Start before(const QString &product, const QString &fromKey, const QString &closing);

// Live lines of the store after the closing date, for product codes in
// [productFrom, productTo] (equal for one product), at or after fromKey.
QList<Line> load(const QString &productFrom, const QString &productTo, const QString &fromKey, const QString &closing);

// Writes the replayed figures of the given lines (of any products), many
// lines to a statement. Throws SqlError.
void write(const QList<Line> &lines);

// True when the product has a live line at or after fromKey (after the closing).
bool anyFrom(const QString &product, const QString &fromKey, const QString &closing);

// Total order of the lines, as the replay walks them.
inline bool lineLess(const Line &a, const Line &b)
{
    if (a.작업일자 != b.작업일자)
        return a.작업일자 < b.작업일자;
    if (a.전표번호 != b.전표번호)
        return a.전표번호 < b.전표번호;
    return a.일련번호 < b.일련번호;
}
}
