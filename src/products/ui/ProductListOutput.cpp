#include "products/ui/ProductListOutput.h"
#include "core/MessageSink.h"
#include "core/Money.h"
#include "core/Settings.h"
#include "core/ui/QueryListModel.h"

using namespace Qt::Literals::StringLiterals;

namespace ProductListOutput {

namespace {
// The warning is raised here, so callers only return Failed and open nothing.
bool empty(QueryListModel *m)
{
    if (m->totalRows() > 0)
        return false;
    inform(u"메세지"_s, u"출력할 자료가 없습니다."_s, MsgIcon::Warning);
    return true;
}
QString text(QueryListModel *m, int r, const QString &f) { return m->value(r, f).toString(); }
QVariant money(QueryListModel *m, int r, const QString &f) { return QVariant::fromValue(Money::fromDb(m->value(r, f))); }
}

ReportResult print(QueryListModel *m, const QString &title)
{
    if (empty(m))
        return ReportResult::Failed;
    ReportRequest rq;
    rq.reportFile = u"제품목록"_s;
    // The order of this column list must match the order of the values passed to feed.add below,
    // because they are matched by position.
    rq.columns = u"제품코드 text(10), 바코드 text(20), 제품명 text(60), 규격 text(30), 입고단가 Money, 판매단가 Money, 재고수량 double"_s;
    rq.windowTitle = u"제품목록"_s;
    // Captures the model pointer, not a copy of its rows, so rows are read while the report pulls
    // them.
    rq.feed = [m](RowFeed &feed) {
        for (int r = 0; r < m->totalRows(); ++r)
            if (!feed.add({text(m, r, u"제품코드"_s), text(m, r, u"바코드"_s), text(m, r, u"제품명"_s), text(m, r, u"규격"_s),
                           money(m, r, u"입고단가"_s), money(m, r, u"판매단가"_s), m->value(r, u"재고수량"_s).toDouble()}))
                return false;
        return true;
    };
    // Example: with 25 rows, the count formula reads "전체건수: 25 건".
    rq.formulas = {{u"타이틀"_s, title},
                   {u"매장명"_s, settings().store.text(u"OfficeName"_s)},
                   {u"전체건수"_s, u"전체건수: "_s + QString::number(m->totalRows()) + u" 건"_s}};
    return Report::run(rq);
}

XlsxExport::Result exportXlsx(QueryListModel *m, const QString &fileBase, const QString &title)
{
    if (empty(m))
        return XlsxExport::Result::Failed;
    // Headings here are not the model field names. 상품명 is filled from 제품명, 분류 from 분류명칭, 가격분류 from
    // 구분명칭 and 디자인 from 디자인명. The order must match the s.add list below.
    const QList<XlsxColumn> cols = {{u"제품코드"_s, XlsxColumn::Text, 12}, {u"상품명"_s, XlsxColumn::Text, 36},
                                    {u"규격"_s, XlsxColumn::Text, 12},     {u"바코드"_s, XlsxColumn::Text, 16},
                                    {u"약어"_s, XlsxColumn::Text, 10},     {u"제조사"_s, XlsxColumn::Text, 16},
                                    {u"분류"_s, XlsxColumn::Text, 12},     {u"가격분류"_s, XlsxColumn::Text, 12},
                                    {u"매입단가"_s, XlsxColumn::Money, 12}, {u"도매단가"_s, XlsxColumn::Money, 12},
                                    {u"소매단가"_s, XlsxColumn::Money, 12}, {u"재고"_s, XlsxColumn::Number, 10},
                                    {u"디자인"_s, XlsxColumn::Text, 14},   {u"메모"_s, XlsxColumn::Text, 20}};
    // The total row count is passed along with the feed.
    return XlsxExport::run(
        fileBase, title, cols,
        [m](XlsxRowSink &s) {
            for (int r = 0; r < m->totalRows(); ++r)
                if (!s.add({text(m, r, u"제품코드"_s), text(m, r, u"제품명"_s), text(m, r, u"규격"_s), text(m, r, u"바코드"_s),
                            text(m, r, u"약어"_s), text(m, r, u"제조사"_s), text(m, r, u"분류명칭"_s), text(m, r, u"구분명칭"_s),
                            QVariant::fromValue(Money::fromDb(m->value(r, u"입고단가"_s))),
                            QVariant::fromValue(Money::fromDb(m->value(r, u"도매단가"_s))),
                            QVariant::fromValue(Money::fromDb(m->value(r, u"소매단가"_s))), m->value(r, u"재고수량"_s).toDouble(),
                            text(m, r, u"디자인명"_s), text(m, r, u"Chk_Memo"_s)}))
                    return false;
            return true;
        },
        m->totalRows());
}
}
