/*
 * Builds the figures and queries behind the closing summary screens. Totals, seller rows and day
 * rows come from cls전표마스터 procedures; OpenDayFigures is filled from the first row, and net sales
 * and profit are added on top. openDayReport turns the day rows into a ReportRequest for preview.
 * findProduct resolves typed text to one product code. productMoves adds derived in, out and kind
 * fields to movement rows. The two receiving functions only return SQL with binds, limited to the
 * current store, undeleted slips and the purchase and purchase-return kinds.
 */
#include "closing/ui/SummaryData.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/SlipKindSql.h"
#include "core/ValueUtility.h"
#include "slips/SlipSupport.h"
#include "slips/cls입출상품.h"
#include "slips/cls전표마스터.h"
#include <QSqlField>

using namespace Qt::StringLiterals;

namespace {
// Receiving slips: purchases and returns to the supplier.
const QString kReceiving = SlipKind::sqlList({SlipKind::Purchase, SlipKind::PurchaseReturn});
}

namespace {
Money m(const QSqlRecord &r, const QString &f) { return Money::fromDb(r.value(f)); }

// QSqlRecord::setValue ignores names the record lacks, so the field is appended first with the
// value's type.
void addField(QSqlRecord &r, const QString &name, const QVariant &v)
{
    r.append(QSqlField(name, v.metaType()));
    r.setValue(name, v);
}
}

namespace SummaryData {

OpenDayFigures openDayFigures(const QString &from, const QString &to)
{
    cls전표마스터 slips;
    OpenDayFigures f;
    const QList<QSqlRecord> rows = slips.Procr금액집계(from, to);
    // With no rows every figure keeps its default and 건수 stays unset by this code; 순매출 and 이익금 are
    // still computed.
    if (!rows.isEmpty()) {
        const QSqlRecord &r = rows.first();
        f.매출 = m(r, u"매출금액"_s);
        f.반품 = m(r, u"반입금액"_s);
        f.현금 = m(r, u"매출현금"_s);
        f.카드 = m(r, u"매출카드"_s);
        f.할인 = m(r, u"매출할인"_s);
        f.외상 = m(r, u"매출미수"_s);
        f.수금 = m(r, u"수금결제"_s);
        f.지급 = m(r, u"지급결제"_s);
        f.매입 = m(r, u"매입금액"_s);
        f.반출 = m(r, u"반출금액"_s);
        f.건수 = r.value(u"건수"_s).toInt();
    }
    // For example, 매출 1000 and 반품 200 give 순매출 800.
    f.순매출 = f.매출 - f.반품;
    f.이익금 = slips.Proc이익금계산(from, to);
    return f;
}

QList<QSqlRecord> sellers(const QString &from, const QString &to)
{
    cls전표마스터 slips;
    // A row with a blank 담당자명 takes its 담당코드 as the name. When that is blank too it becomes (미지정).
    QList<QSqlRecord> rows = slips.Proc판매자집계_마감전(from, to);
    // Slips saved without a salesperson still count, under one line.
    for (QSqlRecord &r : rows)
        if (r.value(u"담당자명"_s).toString().trimmed().isEmpty())
            r.setValue(u"담당자명"_s, r.value(u"담당코드"_s).toString().trimmed().isEmpty() ? u"(미지정)"_s : r.value(u"담당코드"_s).toString());
    return rows;
}

QList<QSqlRecord> days(const QString &from, const QString &to)
{
    cls전표마스터 slips;
    return slips.Proc매출및참고집계_마감전(from, to);
}

ReportRequest openDayReport(const QString &from, const QString &to, const QString &shopName)
{
    ReportRequest rq;
    rq.reportFile = u"판매일보_매출집계_마감후"_s;
    rq.reportName = u"판매일보_매출집계"_s;
    rq.windowTitle = u"매출집계(마감전)"_s;
    rq.progressText = u"일일판매일보 미리보기를 생성중입니다."_s;
    rq.columns = u"일자 text(8), 매출 Money, 반입 Money, 매입 Money, 반출 Money, 매출이익 Money"_s;
    // Each row's six values follow the order declared in rq.columns, with 일자 as text and the rest
    // wrapped as Money.
    auto money = [](const QSqlRecord &r, const QString &f) { return QVariant::fromValue(Money::fromDb(r.value(f))); };
    for (const QSqlRecord &r : days(from, to))
        rq.rows << QVariantList{r.value(u"일자"_s).toString(), money(r, u"매출금액"_s), money(r, u"반입금액"_s), money(r, u"매입금액"_s),
                                money(r, u"반출금액"_s), money(r, u"매출이익"_s)};
    rq.formulas = {{u"타이틀"_s, u"매출집계(마감전)"_s},
                   {u"매장명"_s, shopName},
                   {u"조회기간"_s, WorkDate::show(from) + u" ~ "_s + WorkDate::show(to)}};
    return rq;
}

QString findProduct(const QString &text, bool *many)
{
    if (many)
        *many = false;
    // Blank text returns an empty code, and *many stays false.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    try {
        // An exact code or barcode match among undeleted products wins before any name search.
        QVariant code = Db::scalar(u"SELECT 제품코드 FROM 사용상품 WHERE (제품코드 = ? OR 바코드 = ?) AND COALESCE(Del_Chk, 0) = 0"_s, {t, t});
        if (!code.isNull())
            return code.toString();
        // LIMIT 2 is enough to tell one name match from several without fetching the rest.
        const QList<QVariantList> rows = Db::select(
            u"SELECT 제품코드 FROM 사용상품 WHERE 제품명 LIKE ?"_s + Db::likeEscapeClause()
                + u" AND COALESCE(Del_Chk, 0) = 0 ORDER BY 제품명 LIMIT 2"_s,
            {Db::likeContains(t)});
        if (rows.size() == 1)
            return rows.first().value(0).toString();
        // Several matches return an empty code with *many set. A database error also returns
        // empty, and *many keeps whatever value was set before the error.
        if (many && rows.size() > 1)
            *many = true;
    } catch (const SqlError &) {
    }
    return {};
}

QList<QSqlRecord> productMoves(const QString &product, const QString &from, const QString &to)
{
    cls입출상품 lines;
    QList<QSqlRecord> rows = lines.New입출내역DataLoad(product, from, to);
    for (QSqlRecord &r : rows) {
        // For example, 매입 10, 반입 2 and 조입 0 give 입고 12; 출고 adds 매출, 반출 and 조출 the same way.
        const double in = r.value(u"매입"_s).toDouble() + r.value(u"반입"_s).toDouble() + r.value(u"조입"_s).toDouble();
        const double out = r.value(u"매출"_s).toDouble() + r.value(u"반출"_s).toDouble() + r.value(u"조출"_s).toDouble();
        addField(r, u"입고"_s, in);
        addField(r, u"출고"_s, out);
        addField(r, u"종류"_s, cls전표마스터::Fun한글전표종류(r.value(u"전표종류"_s).toInt()));
    }
    return rows;
}

SummaryQuery receivingBySupplier(const QString &from, const QString &to, const QString &supplier)
{
    SummaryQuery q;
    const QString buy = SlipKind::sql(SlipKind::Purchase);
    // Purchase-return amounts count negative in 순매입, 결제 and 미대금. A purchase of 1000 and a return
    // of 300 give 매입금액 1000, 반출금액 300 and 순매입 700.
    q.sql = u"SELECT h.거래처코드, p.거래처명, "
            "SUM(CASE WHEN h.전표종류 = "_s + buy + u" THEN h.거래금액 ELSE 0 END) AS 매입금액, "
            "SUM(CASE WHEN h.전표종류 = "_s + SlipKind::sql(SlipKind::PurchaseReturn) + u" THEN h.거래금액 ELSE 0 END) AS 반출금액, "
            "SUM(CASE WHEN h.전표종류 = "_s + buy + u" THEN h.거래금액 ELSE -h.거래금액 END) AS 순매입, "
            "SUM(CASE WHEN h.전표종류 = "_s + buy + u" THEN h.현금 + h.카드 + h.송금 ELSE -(h.현금 + h.카드 + h.송금) END) AS 결제, "
            "SUM(CASE WHEN h.전표종류 = "_s + buy + u" THEN h.미대금 ELSE -h.미대금 END) AS 미대금, COUNT(*) AS 건수 "
            "FROM 전표마스터 h LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 "
            "WHERE h.Del_Chk = 0 AND h.매장코드 = ? AND h.전표종류 IN ("_s + kReceiving + u") AND h.작업일자 >= ? AND h.작업일자 <= ?"_s;
    // The binds follow the placeholders: store, then from and to; the optional supplier filter
    // appends its two values after them.
    q.binds = {SlipSupport::store(), WorkDate::strip(from), WorkDate::strip(to)};
    if (!supplier.trimmed().isEmpty()) {
        // The trimmed supplier text matches either an exact 거래처코드 or any 거래처명 containing it.
        q.sql += u" AND (h.거래처코드 = ? OR p.거래처명 LIKE ?"_s + Db::likeEscapeClause() + u")"_s;
        q.binds << supplier.trimmed() << Db::likeContains(supplier.trimmed());
    }
    // The LEFT JOIN keeps slips whose supplier has no 거래처마스터 row; they group under their code with
    // an empty name.
    q.sql += u" GROUP BY h.거래처코드, p.거래처명 ORDER BY p.거래처명, h.거래처코드"_s;
    return q;
}

// Takes the supplier first, unlike receivingBySupplier, and matches 거래처코드 exactly with no name
// search. Any slip that is not a purchase is labelled 반출.
SummaryQuery receivingSlips(const QString &supplier, const QString &from, const QString &to)
{
    SummaryQuery q;
    q.sql = u"SELECT 작업일자, 전표번호, CASE WHEN 전표종류 = "_s + SlipKind::sql(SlipKind::Purchase)
            + u" THEN '매입' ELSE '반출' END AS 종류, 거래금액, 현금, 카드, 송금, 할인, "
              "미대금, 비고 FROM 전표마스터 WHERE Del_Chk = 0 AND 매장코드 = ? AND 전표종류 IN ("_s + kReceiving + u") AND 거래처코드 = ? "
            "AND 작업일자 >= ? AND 작업일자 <= ? ORDER BY 작업일자, 전표번호"_s;
    q.binds = {SlipSupport::store(), supplier.trimmed(), WorkDate::strip(from), WorkDate::strip(to)};
    return q;
}
}
