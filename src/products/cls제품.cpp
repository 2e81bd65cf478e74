/*
 * Maintains the standard catalogue table 제품. It covers single-row lookup by one of several key
 * columns, insert, update and soft delete by work kind, hard delete, code generation and catalogue
 * listings. Lookups and listings build their SQL from ProductSql::catalogueSource, which supplies
 * the column list, the FROM clause and the live-row condition. Writes run inside ProductSql::write
 * together with CallerHoldsTransaction. UpDate records its outcome in Status: the work kind on
 * success, 3 on failure.
 */
#include "products/cls제품.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "products/ProductSql.h"

using namespace Qt::StringLiterals;

namespace {
const QString kRoutine = u"cls제품"_s;

// Any kind other than 2, 3 or 4 falls back to 제품코드, including unknown values.
QString lookupColumn(int kind)
{
    switch (kind) {
    case cls제품::키_바코드: return u"바코드"_s;
    case cls제품::키_약어: return u"약어"_s;
    case cls제품::키_사용자코드: return u"사용자코드"_s;
    default: return u"제품코드"_s;
    }
}

// One above the highest all-digit code of the given width, "" when full.
QString nextDigits(const QString &column, int width)
{
    try {
        const QString top = ProductSql::highestCode(u"제품"_s, column, QString(), width);
        // An empty table gives 1. Otherwise the highest code plus one is used: "0000000041"
        // becomes 42, which is padded back to "0000000042".
        const qint64 n = top.isEmpty() ? 1 : top.toLongLong() + 1;
        const QString code = QString::number(n).rightJustified(width, QLatin1Char('0'));
        // When the number outgrows the width, for example 9999999999 + 1 with eleven digits, the
        // result is empty to signal that no code is left.
        return code.size() == width ? code : QString();
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(kRoutine + u".New"_s, e.text);
        return QString();
    }
}

// Turns a null QString into an empty one, so an empty string is bound instead of a null one.
QString textOrEmpty(const QString &s) { return s.isNull() ? u""_s : s; }
}

bool cls제품::RecordSelect(const QString &key) { return RecordSelect(key, 검색구분); }

bool cls제품::RecordSelect(const QString &key, int kind)
{
    // A blank key fails without querying.
    const QString k = key.trimmed();
    if (k.isEmpty())
        return false;
    const ProductSql::Source src = ProductSql::catalogueSource();
    ProductRow r;
    // Only live rows match. If several rows share the key, for example two products with one
    // barcode, the lowest 제품코드 wins.
    if (!ProductSql::first(u"SELECT "_s + src.columns() + src.from() + u" WHERE "_s + src.live() + u" AND 제."_s
                               + lookupColumn(kind) + u" = ? ORDER BY 제.제품코드 LIMIT 1"_s,
                           {k}, r))
        return false;
    // Assigning through the ProductRow base replaces only the row fields. 작업구분, 검색구분, Status and
    // CallerHoldsTransaction keep their values.
    static_cast<ProductRow &>(*this) = r;
    return true;
}

bool cls제품::UpDate(int workKind)
{
    작업구분 = workKind;
    return UpDate();
}

bool cls제품::UpDate()
{
    const ProductSql::Source src = ProductSql::catalogueSource();
    const QString now = Clock::stamp();
    bool ok = false;
    switch (작업구분) {
    case 0: {
        ProductRow r = row();
        // insertNew works on a copy of the row and receives a generator for a fresh code. The copy
        // is written back only on success, so a failed insert leaves this object unchanged.
        ok = ProductSql::insertNew(src, CallerHoldsTransaction, kRoutine + u".UpDate"_s, r, [this] { return New제품코드(); });
        if (ok)
            static_cast<ProductRow &>(*this) = r;
        break;
    }
    case 1: {
        ProductSql::Assignments set;
        for (const ProductColumns::Column &c : ProductColumns::all()) {
            // The key identifies the row, UP_Count is incremented in SQL and Up_Date is set to now
            // below. That is why these three are left out of the column loop.
            if (c.name == u"제품코드"_s || c.name == u"UP_Count"_s || c.name == u"Up_Date"_s)
                continue;
            // An empty 매장코드 is not written, so the stored value stays as it was.
            if (c.name == u"매장코드"_s && 매장코드.isEmpty())
                continue;
            set << qMakePair(c.name, ProductColumns::bindValue(*this, c));
        }
        set << qMakePair(u"Up_Date"_s, QVariant(now));
        int matched = 0;
        ok = ProductSql::write(CallerHoldsTransaction, kRoutine + u".UpDate"_s, [&] {
            // matched counts the updated rows. Zero, for example for an unknown 제품코드, turns a
            // query that succeeded into a failure.
            matched = ProductSql::update(src, 제품코드, set, u"UP_Count = COALESCE(UP_Count, 0) + 1"_s);
        });
        ok = ok && matched > 0;
        if (ok) {
            // The in-memory counter is raised by one to match the SQL increment, without rereading
            // the row.
            ++UP_Count;
            Up_Date = now;
        }
        break;
    }
    case 2: {
        int matched = 0;
        ok = ProductSql::write(CallerHoldsTransaction, kRoutine + u".UpDate"_s, [&] {
            // This is a soft delete: the row stays, marked Del_Chk 1, with the check memo and the
            // change time.
            matched = ProductSql::update(src, 제품코드,
                                         {{u"Del_Chk"_s, 1}, {u"Chk_Memo"_s, textOrEmpty(Chk_Memo)}, {u"Up_Date"_s, now}});
        });
        ok = ok && matched > 0;
        if (ok)
            Del_Chk = 1;
        break;
    }
    default:
        // Unknown work kinds fail before any database access.
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    Status = ok ? 작업구분 : 3;
    return ok;
}

bool cls제품::Delete(const QString &code)
{
    // Unlike work kind 2, this removes the row itself, whatever its Del_Chk.
    return ProductSql::write(CallerHoldsTransaction, kRoutine + u".Delete"_s,
                             [&] { Db::run(u"DELETE FROM 제품 WHERE 제품코드 = ?"_s, {code}); });
}

bool cls제품::입고단가수정(const QString &code, const Money &price)
{
    int matched = 0;
    const bool ok = ProductSql::write(CallerHoldsTransaction, kRoutine + u".입고단가수정"_s, [&] {
        // Only 입고단가 changes; Up_Date and UP_Count are left as they are. The result is false when
        // no row has that code.
        matched = ProductSql::update(ProductSql::catalogueSource(), code, {{u"입고단가"_s, price.toDb()}});
    });
    return ok && matched > 0;
}

QString cls제품::New제품코드() { return nextDigits(u"제품코드"_s, 10); }
QString cls제품::New사용자바코드() { return nextDigits(u"사용자코드"_s, 15); }

int cls제품::Fun약어Check(const QString &abbreviation, const QString &code)
{
    const QString a = abbreviation.trimmed();
    if (a.isEmpty())
        return 0;
    // Counts other live products with the same trimmed abbreviation. Passing a product's own code
    // excludes that product. A blank abbreviation gives 0 without querying.
    return ValueUtility::toInt(Db::scalar(
        u"SELECT COUNT(*) FROM 제품 WHERE 약어 = ? AND COALESCE(Del_Chk, 0) = 0 AND 제품코드 <> ?"_s, {a, textOrEmpty(code)}, 0));
}

QString cls제품::제품코드검색(const QString &구분키_)
{
    // When several live products share the 구분키, the lowest 제품코드 is returned.
    return ValueUtility::text(
        Db::scalar(u"SELECT 제품코드 FROM 제품 WHERE 구분키 = ? AND COALESCE(Del_Chk, 0) = 0 ORDER BY 제품코드 LIMIT 1"_s, {구분키_}));
}

int cls제품::전체상품건수()
{
    return ValueUtility::toInt(Db::scalar(u"SELECT COUNT(*) FROM 제품 WHERE COALESCE(Del_Chk, 0) = 0"_s, {}, 0));
}

QList<ProductRow> cls제품::DataLoad(int kind, const QString &text, const ProductFilter &filter)
{
    return ProductSql::dataLoad(ProductSql::catalogueSource(), kind, text, filter, false);
}

// Runs exactly the same catalogue query as DataLoad.
QList<ProductRow> cls제품::사용DataLoad(int kind, const QString &text, const ProductFilter &filter) { return DataLoad(kind, text, filter); }

QList<TouchKey> cls제품::TouchDataLoad(int level, const QString &prefix)
{
    return ProductSql::touchKeys(ProductSql::catalogueSource(), level, prefix);
}

QList<ProductRow> cls제품::TouchDataLoad2(const QString &prefix) { return ProductSql::touchGroup(ProductSql::catalogueSource(), prefix); }

QList<ProductRow> cls제품::TouchData사용상품Load(const QString &text, bool startsWith)
{
    return ProductSql::touchByName(ProductSql::catalogueSource(), text, startsWith);
}
