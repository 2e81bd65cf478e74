/*
 * Builds and reads the 임시사용상품 table that the terminal download is made from. Action준비 refills it
 * from live products that have a name, with one row for each non-empty barcode, user code and
 * extended barcode. DataLoad reads the table back, sorted, with one chosen price column, and
 * FunCount counts its rows.
 */
#include "exchange/cls임시사용상품.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"

using namespace Qt::StringLiterals;

bool cls임시사용상품::Action준비()
{
    const QString cols = u"INSERT INTO 임시사용상품 (제품명, 바코드, 규격, 소매단가, 기본단가, 도매단가) "_s;
    // The delete and the three inserts run as one transaction, so the table is emptied and
    // refilled in one step.
    const bool ok = Db::transact([&] {
        Db::run(u"DELETE FROM 임시사용상품"_s);
        Db::run(cols + u"SELECT 제품명, 바코드, 규격, 소매단가, 기본단가, 도매단가 FROM 사용상품 "
                       "WHERE TRIM(COALESCE(바코드, '')) <> '' AND COALESCE(Del_Chk, 0) = 0 AND TRIM(COALESCE(제품명, '')) <> ''"_s);
        // A user code goes into the 바코드 column, so the terminal sees it as one more code of the
        // product.
        Db::run(cols + u"SELECT 제품명, 사용자코드, 규격, 소매단가, 기본단가, 도매단가 FROM 사용상품 "
                       "WHERE TRIM(COALESCE(사용자코드, '')) <> '' AND COALESCE(Del_Chk, 0) = 0 AND TRIM(COALESCE(제품명, '')) <> ''"_s);
        Db::run(cols + u"SELECT s.제품명, x.바코드, s.규격, s.소매단가, s.기본단가, s.도매단가 FROM 사용상품 s "
                       "INNER JOIN 확장바코드 x ON x.제품코드 = s.제품코드 "
                       "WHERE TRIM(COALESCE(x.바코드, '')) <> '' AND COALESCE(x.Del_Chk, 0) = 0 AND COALESCE(s.Del_Chk, 0) = 0 "
                       "AND TRIM(COALESCE(s.제품명, '')) <> ''"_s);
    });
    if (!ok)
        inform(u"메세지"_s, u"핸드터미널로 보낼 상품 목록을 만들지 못했습니다.\n"_s + Db::lastError(), MsgIcon::Critical);
    return ok;
}

QList<cls임시사용상품::Row> cls임시사용상품::DataLoad(const QString &priceColumn)
{
    static const QStringList allowed = {u"소매단가"_s, u"기본단가"_s, u"도매단가"_s};
    // The column name is spliced into the SQL text, so only the three known names pass; anything
    // else falls back to 소매단가.
    const QString price = allowed.contains(priceColumn) ? priceColumn : u"소매단가"_s;
    QList<Row> rows;
    Db::Rows data;
    try {
        data = Db::select(u"SELECT 제품명, 바코드, 규격, "_s + price + u" FROM 임시사용상품 ORDER BY 제품명, 바코드"_s);
    } catch (const SqlError &e) {
        inform(u"메세지"_s, u"핸드터미널로 보낼 상품 목록을 읽지 못했습니다.\n"_s + e.text, MsgIcon::Critical);
        // A failure is reported and gives an empty list, so a download then sends only the end of
        // the list.
        return rows;
    }
    rows.reserve(data.size());
    for (const QVariantList &r : data)
        rows.append({ValueUtility::text(r.value(0)), ValueUtility::text(r.value(1)), ValueUtility::text(r.value(2)),
                     ValueUtility::money(r.value(3))});
    return rows;
}

// Gives 0 when the count cannot be read.
int cls임시사용상품::FunCount() { return Db::scalar(u"SELECT COUNT(*) FROM 임시사용상품"_s, {}, 0).toInt(); }
