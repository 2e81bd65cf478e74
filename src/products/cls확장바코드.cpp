/*
 * Keeps the extension barcodes of products in 확장바코드. Each row has its own ten-digit key 바코드코드 and
 * ties a barcode to a product code with a pack quantity and a selling price. Reads go through
 * load, which turns rows into ExtBarcodeRow values. Lookups by barcode, and the quantity and price
 * helpers built on them, use the lowest-keyed live row. UpDate inserts, edits or soft-deletes by
 * work kind inside ProductSql::write and sets Status to the work kind on success or 3 on failure.
 */
#include "products/cls확장바코드.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "products/ProductSql.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {
QString t(const QString &s) { return s.isNull() ? u""_s : s; }

const char *kColumns = "바코드코드, 바코드구분, 제품코드, 바코드, 포장수량, 판매단가, Del_Chk";

ExtBarcodeRow fromRecord(const QSqlRecord &r)
{
    ExtBarcodeRow e;
    e.바코드코드 = ValueUtility::text(r, u"바코드코드"_s);
    e.바코드구분 = ValueUtility::text(r, u"바코드구분"_s);
    e.제품코드 = ValueUtility::text(r, u"제품코드"_s);
    e.바코드 = ValueUtility::text(r, u"바코드"_s);
    e.포장수량 = ValueUtility::toDouble(r, u"포장수량"_s);
    e.판매단가 = ValueUtility::money(r, u"판매단가"_s);
    e.Del_Chk = ValueUtility::toInt(r, u"Del_Chk"_s);
    // 제품명 is filled only when the query selects it, as the join in DataLoad바코드_제품 does.
    if (r.indexOf(u"제품명"_s) >= 0)
        e.제품명 = ValueUtility::text(r, u"제품명"_s);
    return e;
}

// Errors are stored, logged and swallowed. The caller gets the rows read so far, possibly none,
// and cannot tell that from no match.
QList<ExtBarcodeRow> load(const QString &sql, const QVariantList &binds)
{
    QList<ExtBarcodeRow> out;
    try {
        QSqlQuery q = Db::run(sql, binds);
        while (q.next())
            out << fromRecord(q.record());
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"cls확장바코드"_s, e.text);
    }
    return out;
}

// SqlError from highestCode propagates, so inside UpDate a failure aborts the lambda. New바코드코드
// catches it instead.
QString nextCodeInTx()
{
    const QString top = ProductSql::highestCode(u"확장바코드"_s, u"바코드코드"_s, QString(), 10);
    // A highest key of "0000000123" gives "0000000124". Past "9999999999" the number has eleven
    // digits and the result is empty.
    const qint64 n = top.isEmpty() ? 1 : top.toLongLong() + 1;
    const QString code = QString::number(n).rightJustified(10, QLatin1Char('0'));
    return code.size() == 10 ? code : QString();
}
}

bool cls확장바코드::RecordSelect(const QString &barcode)
{
    // The barcode is trimmed and only live rows count. If one barcode is registered twice, the
    // lowest 바코드코드 wins.
    const QList<ExtBarcodeRow> l = load(u"SELECT "_s + QString::fromUtf8(kColumns)
                                            + u" FROM 확장바코드 WHERE 바코드 = ? AND Del_Chk = 0 ORDER BY 바코드코드 LIMIT 1"_s,
                                        {barcode.trimmed()});
    if (l.isEmpty())
        return false;
    static_cast<ExtBarcodeRow &>(*this) = l.first();
    return true;
}

QList<ExtBarcodeRow> cls확장바코드::DataLoad(const QString &productCode)
{
    return load(u"SELECT "_s + QString::fromUtf8(kColumns)
                    + u" FROM 확장바코드 WHERE 제품코드 = ? AND Del_Chk = 0 ORDER BY 바코드코드"_s,
                {productCode});
}

QList<ExtBarcodeRow> cls확장바코드::DataLoad바코드_제품(const QString &text)
{
    // Joining 사용상품 keeps only barcodes of live store products. Barcodes are matched by prefix and
    // sorted by product name.
    return load(u"SELECT x.바코드코드, x.바코드구분, x.제품코드, x.바코드, x.포장수량, x.판매단가, x.Del_Chk, 제.제품명"
                               " FROM 확장바코드 AS x JOIN 사용상품 AS 제 ON 제.제품코드 = x.제품코드"
                               " WHERE x.Del_Chk = 0 AND 제.Del_Chk = 0 AND x.바코드 LIKE ?"_s
                    + Db::likeEscapeClause() + u" ORDER BY 제.제품명, x.바코드"_s,
                {Db::likePrefix(text.trimmed())});
}

bool cls확장바코드::Fun바코드수량단가(const QString &barcode, double &qty, Money &price)
{
    cls확장바코드 e;
    // qty and price are written only when a live row is found; otherwise they keep their values.
    if (!e.RecordSelect(barcode))
        return false;
    qty = e.포장수량;
    price = e.판매단가;
    return true;
}

bool cls확장바코드::Fun바코드수량금액(const QString &barcode, double &qty, Money &amount)
{
    Money price;
    if (!Fun바코드수량단가(barcode, qty, price))
        return false;
    // A price of 1,500 with a quantity of 12 gives an amount of 18,000.
    amount = price * qty;
    return true;
}

bool cls확장바코드::UpDate(int workKind)
{
    작업구분 = workKind;
    return UpDate();
}

bool cls확장바코드::UpDate()
{
    // Work kinds outside 0-2 fail before any database work.
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    QString code = 바코드코드.trimmed();
    // matched starts at 1 so inserts pass the check below. Edits and soft deletes that match no
    // 바코드코드 fail there.
    int matched = 1;
    const bool ok = ProductSql::write(CallerHoldsTransaction, u"cls확장바코드.UpDate"_s, [&] {
        if (작업구분 == 0) {
            // A blank key takes the next code inside the write; a given key is used trimmed.
            if (바코드코드.trimmed().isEmpty())
                code = nextCodeInTx();
            if (code.isEmpty())
                throw SqlError(u"no barcode row key left"_s, QString(), QString());
            // New rows are always live (Del_Chk 0), store the barcode trimmed and bind empty
            // strings for null texts.
            Db::run(u"INSERT INTO 확장바코드 ("_s + QString::fromUtf8(kColumns) + u") VALUES (?, ?, ?, ?, ?, ?, 0)"_s,
                    {code, t(바코드구분), t(제품코드), t(바코드.trimmed()), 포장수량, 판매단가.toDb()});
        } else if (작업구분 == 1) {
            matched = Db::run(u"UPDATE 확장바코드 SET 바코드구분 = ?, 제품코드 = ?, 바코드 = ?, 포장수량 = ?, 판매단가 = ? WHERE 바코드코드 = ?"_s,
                              {t(바코드구분), t(제품코드), t(바코드.trimmed()), 포장수량, 판매단가.toDb(), code})
                          .numRowsAffected();
        } else {
            matched = Db::run(u"UPDATE 확장바코드 SET Del_Chk = 1 WHERE 바코드코드 = ?"_s, {code}).numRowsAffected();
        }
    });
    if (!ok || matched <= 0) {
        Status = 3;
        return false;
    }
    // Only on success does the object take the key used, including a generated one.
    바코드코드 = code;
    if (작업구분 == 2)
        Del_Chk = 1;
    Status = 작업구분;
    return true;
}

bool cls확장바코드::Proc확장바코드_수량_단가(const QString &barcode, double qty, const Money &price)
{
    try {
        // Changes every live row with this barcode, not only the one RecordSelect returns. The
        // result is true when at least one row changed.
        return Db::run(u"UPDATE 확장바코드 SET 포장수량 = ?, 판매단가 = ? WHERE 바코드 = ? AND Del_Chk = 0"_s,
                       {qty, price.toDb(), barcode.trimmed()})
                   .numRowsAffected()
            > 0;
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"cls확장바코드.Proc확장바코드_수량_단가"_s, e.text);
        return false;
    }
}

QString cls확장바코드::New바코드코드()
{
    try {
        // Same numbering as an insert, but the code is not reserved, so a later insert can take it
        // first. A failed query is stored as the last error but not logged, and it returns the
        // same empty string as a full range.
        return nextCodeInTx();
    } catch (const SqlError &e) {
        Db::setLastError(e);
        return QString();
    }
}
