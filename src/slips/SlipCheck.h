#pragma once
#include <QList>
#include <QString>

// One figure that differs from what the slips say it should be.
struct CheckDifference
{
    QString area; // "재고", "입출상품", "거래처", "거래처집계", "사은점수"
    QString key;  // product, partner or customer code
    QString text;
};

// Integrity check: recomputes the derived figures from the slips without
// writing anything and lists every difference.
namespace SlipCheck {
// Stock, average cost and the replayed figures of every line of every live product.
QList<CheckDifference> stock();
// Balance and turnover of every partner against the recalculation, and the daily totals.
QList<CheckDifference> partners();
// Current points of every customer and the running balance of the history rows.
QList<CheckDifference> points();
QList<CheckDifference> all();
QString format(const CheckDifference &d);
}
