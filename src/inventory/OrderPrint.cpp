/*
 * Builds the order print from lines and hands them to the report engine. orderLines reads a saved
 * order's header once and copies each stored line with that header's 거래처명. run turns each line
 * into one report row, in the column order declared in rq.columns, and adds the title, store name
 * and order date as formulas.
 */
#include "inventory/OrderPrint.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "inventory/cls발주전표.h"
#include "reports/Report.h"
#include <QVariant>

using namespace Qt::StringLiterals;

namespace OrderPrint {
QList<Line> orderLines(const QString &date, const QString &number)
{
    // The header is selected only so its supplier name can go on every line; 규격 is left empty for
    // saved orders.
    cls발주전표 h;
    h.RecordSelect(date, number);
    QList<Line> out;
    for (const cls발주상품 &l : cls발주전표::lines(date, number))
        out << Line{l.제품명, QString(), l.적정재고, l.현재고, l.주문수량, l.입고단가, l.금액, h.거래처명};
    return out;
}

bool run(const QList<Line> &lines, const QString &date, const QString &title)
{
    if (lines.isEmpty()) {
        inform(u"메세지"_s, u"출력할 자료가 없습니다."_s);
        return false;
    }
    ReportRequest rq;
    rq.reportFile = u"발주서내용"_s;
    rq.windowTitle = u"발주서"_s;
    rq.columns = u"제품명 text(50), 규격 text(30), 적정재고 double, 현재고 double, 수량 double, 단가 Money, 금액 Money, 거래처명 text(50)"_s;
    for (const Line &l : lines)
        rq.rows << QVariantList{l.제품명, l.규격, l.적정재고, l.현재고, l.주문수량, QVariant::fromValue(l.단가), QVariant::fromValue(l.금액), l.거래처명};
    // An empty title falls back to the spaced default "발  주  서".
    rq.formulas = {{u"타이틀"_s, title.isEmpty() ? u"발  주  서"_s : title},
                   {u"매장명"_s, settings().store.text(u"OfficeName"_s)},
                   {u"발주일자"_s, WorkDate::show(WorkDate::strip(date))}};
    const ReportResult r = Report::run(rq);
    return r == ReportResult::Shown;
}
}
