#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"

// The order print (report "발주서내용") through the report engine.
namespace OrderPrint {
struct Line
{
    QString 제품명;
    QString 규격;
    double 적정재고 = 0;
    double 현재고 = 0;
    double 주문수량 = 0;
    Money 단가;
    Money 금액;
    QString 거래처명;
};
// Lines of a saved order.
QList<Line> orderLines(const QString &date, const QString &number);
// Shows the print; false when there was nothing to print or it failed.
bool run(const QList<Line> &lines, const QString &date, const QString &title);
}
