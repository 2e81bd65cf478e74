/*
 * Looks up, saves and numbers products of the store master 사용상품. Lookups build SQL from
 * ProductSql::storeSource, or catalogueSource for the catalogue, and copy the row they read over
 * the object's ProductRow base. Writes run their statements in a lambda handed to
 * ProductSql::write with CallerHoldsTransaction, and most report success only when an update
 * matched a row. UpDate and ToUpdate branch on 작업구分 and leave the outcome in Status. Code
 * generators probe candidates against existing rows, and the price helpers forward to PriceRules
 * with PriceSettings::current(); SQL errors are caught, stored with Db::setLastError and logged
 * under kRoutine.
 */
#include "products/cls사용제품.h"
#include "products/ProductEvents.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "products/PriceRules.h"
#include "products/ProductSql.h"
#include <QSqlRecord>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Prefix of every routine name given to logError and ProductSql::write in this file.
const QString kRoutine = u"cls사용제품"_s;

// Maps a lookup kind to the 사용상품 column compared with the key; every kind not listed, 키_제품코드
// included, compares 제품코드.
QString lookupColumn(int kind)
{
    switch (kind) {
    case cls사용제품::키_바코드: return u"바코드"_s;
    case cls사용제품::키_약어: return u"약어"_s;
    case cls사용제품::키_사용자코드: return u"사용자코드"_s;
    default: return u"제품코드"_s;
    }
}

// True only for a non-empty run of ASCII digits 0-9, so "" never passes as numeric.
bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// No Del_Chk filter, so a code stays taken while any 사용상품 or 입출상품 row, deleted or not, carries it.
bool codeTaken(const QString &code)
{
    return Db::exists(u"SELECT 1 FROM 사용상품 WHERE 제품코드 = ?"_s, {code})
        || Db::exists(u"SELECT 1 FROM 입출상품 WHERE 제품코드 = ?"_s, {code});
}

// A candidate is blocked by any 사용상품 바코드 or 사용자코드, or any 확장바코드 바코드, with no Del_Chk filter, so
// deleted rows block it too.
bool barcodeTaken(const QString &code)
{
    return Db::exists(u"SELECT 1 FROM 사용상품 WHERE 바코드 = ?"_s, {code})
        || Db::exists(u"SELECT 1 FROM 사용상품 WHERE 사용자코드 = ?"_s, {code})
        || Db::exists(u"SELECT 1 FROM 확장바코드 WHERE 바코드 = ?"_s, {code});
}

// Next shop-made EAN-13 code under prefix: above the highest user code or
// barcode ever given under that prefix, skipping codes already in use.
QString nextShopCode(const QString &prefix)
{
    // Both columns feed one sequence: the larger of the two, compared as text, is the starting
    // point.
    try {
        QString best = ProductSql::highestCode(u"사용상품"_s, u"사용자코드"_s, prefix, 13);
        const QString other = ProductSql::highestCode(u"사용상품"_s, u"바코드"_s, prefix, 13);
        if (other > best)
            best = other;
        qint64 body;
        // Example with prefix "99": no code yet gives "99" + nine zeros + "1", body 990000000001;
        // a highest code "9900000000057" gives left(12) 990000000005 + 1 = 990000000006.
        if (best.isEmpty())
            body = QString(prefix + QString(11 - prefix.size(), QLatin1Char('0')) + QLatin1Char('1')).toLongLong();
        else
            body = best.left(12).toLongLong() + 1;
        // At most 100000 consecutive bodies are tried; each gets its check digit and is returned
        // at once unless already in use.
        for (int guard = 0; guard < 100000; ++guard, ++body) {
            // rightJustified pads with leading zeros but does not cut, so a body grown past twelve
            // digits or out of the prefix ends the search.
            const QString twelve = QString::number(body).rightJustified(12, QLatin1Char('0'));
            if (twelve.size() != 12 || !twelve.startsWith(prefix))
                break; // the prefix has no numbers left
            const QString code = cls사용제품::Fun바코드체크(twelve);
            if (!barcodeTaken(code))
                return code;
        }
        // Reached when the prefix range ran out or every candidate tried was taken; the caller
        // receives "".
        logError(kRoutine + u".New바코드"_s, u"no free code under prefix "_s + prefix);
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(kRoutine + u".New바코드"_s, e.text);
    }
    return QString();
}

// When 바코드형식 is not 0, the trimmed 바코드국가코드 and 바코드사업자코드 are joined, e.g. "880" + "1234" gives
// "8801234"; shorter than 12 keeps at least one body digit before the check digit, otherwise the
// fallback is used.
QString shopPrefix(const char *fallback)
{
    const StoreSettings &s = settings().store;
    if (s.num(u"바코드형식"_s) != 0) {
        const QString p = s.text(u"바코드국가코드"_s).trimmed() + s.text(u"바코드사업자코드"_s).trimmed();
        if (allDigits(p) && p.size() < 12)
            return p;
    }
    return QString::fromLatin1(fallback);
}

// Turns a null QString into an empty one, so the bound value is an empty string rather than a null
// QString.
QString textOrEmpty(const QString &s) { return s.isNull() ? u""_s : s; }

// Figures the slip lines keep (stock replay, warehouse routine). A product
// screen holds them as loaded; writing them back would undo any sale saved
// in the meantime.
bool isSlipFigure(const QString &column)
{
    static const QStringList cols = {u"재고수량"_s, u"창고수량"_s, u"평균단가"_s,
                                     u"최근매입처"_s, u"최근매입일"_s, u"최근매입수량"_s};
    return cols.contains(column);
}
}

// ---- lookups ---------------------------------------------------------------

QString cls사용제품::RecordSelectSql(int kind)
{
    // Kind 5 starts from 확장바코드 and joins the owning product so the pack quantity and price come
    // along; in network mode the store join adds a placeholder ahead of the key, the order
    // RecordSelect binds in.
    const ProductSql::Source src = ProductSql::storeSource();
    if (kind == 키_확장바코드) {
        QString sql = u"SELECT "_s + src.columns()
            + u", x.포장수량 AS 확장포장수량, x.판매단가 AS 확장판매단가 FROM 확장바코드 AS x JOIN 사용상품 AS 제 ON 제.제품코드 = x.제품코드"_s;
        // The join is LEFT, so a product without a 인트_사용상품 row for this store is still found.
        if (src.network)
            sql += u" LEFT JOIN 인트_사용상품 AS 인 ON 인.매장코드 = ? AND 인.제품코드 = 제.제품코드"_s;
        // Both the extended barcode row and its product must be live.
        return sql + u" WHERE x.바코드 = ? AND x.Del_Chk = 0 AND 제.Del_Chk = 0 LIMIT 1"_s;
    }
    const QString head = u"SELECT "_s + src.columns() + src.from() + u" WHERE "_s + src.live();
    // Kind 6 binds Db::likePrefix(key) with the driver's escape clause; ORDER BY makes the lowest
    // 구분키, then the lowest 제품코드, the one returned.
    if (kind == 키_구분키)
        return head + u" AND 제.구분키 LIKE ?"_s + Db::likeEscapeClause() + u" ORDER BY 제.구분키, 제.제품코드 LIMIT 1"_s;
    // No ORDER BY: an ordered scan of the key would compete with the index.
    return head + u" AND 제."_s + lookupColumn(kind) + u" = ? LIMIT 1"_s;
}

bool cls사용제품::RecordSelect(const QString &key) { return RecordSelect(key, 검색구분); }

// The key is trimmed and a blank key returns false; any kind outside the enum becomes 키_제품코드. The
// object is changed only on a hit, which overwrites the whole ProductRow base and resets the pack
// fields, so an earlier kind-5 result never lingers. SQL errors are logged and give false.
bool cls사용제품::RecordSelect(const QString &key, int kind)
{
    const QString k = key.trimmed();
    if (k.isEmpty())
        return false;
    if (kind != 키_바코드 && kind != 키_약어 && kind != 키_사용자코드 && kind != 키_확장바코드 && kind != 키_구분키)
        kind = 키_제품코드;
    const ProductSql::Source src = ProductSql::storeSource();
    QVariantList binds = src.fromBinds();
    // The key goes after any store-code bind, matching the placeholder order of RecordSelectSql.
    binds << (kind == 키_구분키 ? QVariant(Db::likePrefix(k)) : QVariant(k));
    try {
        QSqlQuery q = Db::run(RecordSelectSql(kind), binds);
        if (!q.next())
            return false;
        const QSqlRecord r = q.record();
        ProductRow row;
        ProductColumns::read(row, r);
        static_cast<ProductRow &>(*this) = row;
        확장바코드수량 = 0;
        확장바코드단가 = Money();
        if (kind == 키_확장바코드) {
            확장바코드수량 = ValueUtility::toDouble(r, u"확장포장수량"_s);
            확장바코드단가 = ValueUtility::money(r, u"확장판매단가"_s);
        }
        return true;
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(kRoutine + u".RecordSelect"_s, e.text);
        return false;
    }
}

// The same lookup on the catalogue source, with the kind passed to lookupColumn unchecked, so
// kinds 5 and 6 compare 제품코드 here. The lowest 제품코드 wins, and the properties stay as they were when
// nothing matches.
bool cls사용제품::RecordSelect2(const QString &key, int kind)
{
    const QString k = key.trimmed();
    if (k.isEmpty())
        return false;
    const ProductSql::Source src = ProductSql::catalogueSource();
    ProductRow row;
    const QString sql = u"SELECT "_s + src.columns() + src.from() + u" WHERE "_s + src.live() + u" AND 제."_s
        + lookupColumn(kind) + u" = ? ORDER BY 제.제품코드 LIMIT 1"_s;
    if (!ProductSql::first(sql, {k}, row))
        return false;
    static_cast<ProductRow &>(*this) = row;
    return true;
}

// Exact match on 구분키, unlike kind 6's prefix match; among several live products the lowest 제품코드
// wins.
QString cls사용제품::제품코드검색(const QString &구분키_)
{
    return ValueUtility::text(Db::scalar(u"SELECT 제품코드 FROM 사용상품 WHERE 구분키 = ? AND Del_Chk = 0 ORDER BY 제품코드 LIMIT 1"_s, {구분키_}));
}

int cls사용제품::전체상품건수()
{
    // Counts live rows only, with 0 passed as the scalar's default.
    return ValueUtility::toInt(Db::scalar(u"SELECT COUNT(*) FROM 사용상품 WHERE Del_Chk = 0"_s, {}, 0));
}

QList<ProductRow> cls사용제품::DataLoad(int kind, const QString &text, const ProductFilter &filter)
{
    return ProductSql::dataLoad(ProductSql::storeSource(), kind, text, filter, true);
}

// The product and slip screens both get DataLoad unchanged, hence the same rows in the same order.
QList<ProductRow> cls사용제품::사용DataLoad(int kind, const QString &text, const ProductFilter &filter)
{
    return DataLoad(kind, text, filter);
}

QList<ProductRow> cls사용제품::입출DataLoad(int kind, const QString &text, const ProductFilter &filter)
{
    return DataLoad(kind, text, filter);
}

QList<TouchKey> cls사용제품::TouchDataLoad(int level, const QString &prefix)
{
    return ProductSql::touchKeys(ProductSql::storeSource(), level, prefix);
}

QList<ProductRow> cls사용제품::TouchDataLoad2(const QString &prefix) { return ProductSql::touchGroup(ProductSql::storeSource(), prefix); }

QList<ShortcutProduct> cls사용제품::TouchDataLOad_Key() { return ProductSql::shortcuts(ProductSql::storeSource()); }

QList<ProductRow> cls사용제품::TouchData사용상품Load(const QString &text, bool startsWith)
{
    return ProductSql::touchByName(ProductSql::storeSource(), text, startsWith);
}

// ---- saving ------------------------------------------------------------------

bool cls사용제품::UpDate(int workKind)
{
    작업구분 = workKind;
    return UpDate();
}

bool cls사용제품::UpDate()
{
    // 작업구분 is read when the call is made, so UpDate(int) sets it first and every later UpDate()
    // repeats that kind.
    const ProductSql::Source src = ProductSql::storeSource();
    const QString now = Clock::stamp();
    bool ok = false;
    switch (작업구분) {
    // The insert works on a copy, and New제품코드 is handed over as a callback for an empty code; only
    // on success does the copy, with any code it got, replace the properties.
    case 0: {
        ProductRow r = row();
        ok = ProductSql::insertNew(src, CallerHoldsTransaction, kRoutine + u".UpDate"_s, r, [this] { return New제품코드(); });
        if (ok)
            static_cast<ProductRow &>(*this) = r;
        break;
    }
    case 1: {
        ProductSql::Assignments set;
        // The SET list covers every ProductColumns column except the key, the two counters set
        // below and the slip figures; an empty 매장코드 is skipped so a blank never overwrites the
        // stored one.
        for (const ProductColumns::Column &c : ProductColumns::all()) {
            if (c.name == u"제품코드"_s || c.name == u"UP_Count"_s || c.name == u"Up_Date"_s)
                continue;
            if (isSlipFigure(c.name))
                continue;
            if (c.name == u"매장코드"_s && 매장코드.isEmpty())
                continue;
            set << qMakePair(c.name, ProductColumns::bindValue(*this, c));
        }
        set << qMakePair(u"Up_Date"_s, QVariant(now));
        int matched = 0;
        // The old row is read inside the same write, before the update, so the comparison sees the
        // price being replaced; the event fires only when the row was found, the update matched
        // and 입고단가 changed.
        ok = ProductSql::write(CallerHoldsTransaction, kRoutine + u".UpDate"_s, [&] {
            cls사용제품 before;
            const bool known = before.RecordSelect(제품코드, 키_제품코드);
            matched = ProductSql::update(src, 제품코드, set, u"UP_Count = COALESCE(UP_Count, 0) + 1"_s);
            if (matched > 0 && known && before.입고단가 != 입고단가)
                ProductEvents::purchasePriceChanged(제품코드);
        });
        // An update that matched nothing, e.g. a 제품코드 missing from 사용상품, counts as failure.
        ok = ok && matched > 0;
        if (ok) {
            // Mirrors the stored counter and stamp so the object matches the row without a reload.
            ++UP_Count;
            Up_Date = now;
        }
        break;
    }
    // Soft delete: the row is kept with Del_Chk 1, and shortcuts are removed only once a row was
    // actually marked.
    case 2: {
        int matched = 0;
        const ProductSql::Assignments set = {{u"Del_Chk"_s, 1},
                                             {u"Chk_Memo"_s, textOrEmpty(Chk_Memo)},
                                             {u"Up_Date"_s, now}};
        ok = ProductSql::write(CallerHoldsTransaction, kRoutine + u".UpDate"_s, [&] {
            matched = ProductSql::update(src, 제품코드, set);
            if (matched > 0)
                Db::run(u"DELETE FROM 바로가기상품 WHERE 상품코드 = ?"_s, {제품코드});
        });
        ok = ok && matched > 0;
        if (ok) {
            Del_Chk = 1;
            Up_Date = now;
        }
        break;
    }
    // Any 작업구분 outside 0-2 reports and fails with Status 3 before any database access.
    default:
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    // Success leaves Status equal to 작업구분 (0, 1 or 2).
    Status = ok ? 작업구분 : 3;
    return ok;
}

// Only the listed descriptive columns are copied from the catalogue row of the same code, so
// prices and stock stay. False when the catalogue lacks the code or no store row matched.
bool cls사용제품::Update상품내려받기(const QString &code)
{
    cls사용제품 cat;
    if (!cat.RecordSelect2(code, 키_제품코드))
        return false;
    const ProductSql::Source src = ProductSql::storeSource();
    ProductSql::Assignments set;
    static const char *descriptive[] = {"제품명", "제품분류", "가격분류", "포장수량", "규격", "적정재고", "안전재고", "바코드",
                                        "바코드구분", "약어", "제조사", "판매수량", "구분키", "디자인명", "조제약여부", "향정", "연합회코드"};
    for (const char *n : descriptive) {
        const ProductColumns::Column *c = ProductColumns::find(QString::fromUtf8(n));
        set << qMakePair(c->name, ProductColumns::bindValue(cat, *c));
    }
    set << qMakePair(u"Chk_Memo"_s, QVariant(u"표준상품업데이트"_s));
    set << qMakePair(u"Up_Date"_s, QVariant(Clock::stamp()));
    int matched = 0;
    const bool ok = ProductSql::write(CallerHoldsTransaction, kRoutine + u".Update상품내려받기"_s, [&] {
        matched = ProductSql::update(src, code, set, u"UP_Count = COALESCE(UP_Count, 0) + 1"_s);
    });
    return ok && matched > 0;
}

bool cls사용제품::ToUpdate(const QString &code)
{
    // Kind 2 does not read the catalogue; it reuses UpDate's soft delete with the given code and
    // the memo "표준 상품".
    if (작업구분 == 2) {
        제품코드 = code;
        Chk_Memo = u"표준 상품"_s;
        return UpDate();
    }
    if (작업구분 != 0 && 작업구분 != 1) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    cls사용제품 cat;
    if (!cat.RecordSelect2(code, 키_제품코드)) {
        Status = 3;
        return false;
    }
    // A store product starts with the catalogue's description and prices and
    // none of the catalogue's stock history.
    ProductRow r = cat.row();
    r.Chk_Memo = u"표준 상품"_s;
    r.Del_Chk = 0;
    r.재고수량 = 0;
    r.창고수량 = 0;
    r.평균단가 = Money();
    r.최근매입처.clear();
    r.최근매입일.clear();
    r.최근매입수량 = 0;
    r.최근조사일.clear();
    r.선택 = 0;
    // The row is owned by the logged-in store, whatever the catalogue row said.
    r.매장코드 = app().StoreCode;
    r.Up_Date = Clock::stamp();
    const ProductSql::Source src = ProductSql::storeSource();
    bool ok;
    if (작업구분 == 0) {
        r.바코드구분 = 1;
        r.UP_Count = 0;
        // Existence check and insert share one write; an existing code ends in a warning and
        // false, never an overwrite.
        bool exists = false;
        ok = ProductSql::write(CallerHoldsTransaction, kRoutine + u".ToUpdate"_s, [&] {
            exists = Db::run(u"SELECT 1 FROM 사용상품 WHERE 제품코드 = ?"_s, {r.제품코드}).next();
            if (!exists)
                ProductSql::insert(src, r);
        });
        if (exists) {
            inform(u"메세지"_s, u"["_s + r.제품코드 + u"] 이미 등록된 제품코드입니다."_s, MsgIcon::Warning);
            ok = false;
        }
    } else {
        // Unlike UpDate(1), every column but 제품코드 and UP_Count is written, slip figures included,
        // so stock and costs really return to zero; UP_Count goes up by one.
        r.적정재고 = 0;
        r.안전재고 = 0;
        r.상품위치.clear();
        r.창고위치.clear();
        r.자음검색여부 = 1;
        ProductSql::Assignments set;
        for (const ProductColumns::Column &c : ProductColumns::all())
            if (c.name != u"제품코드"_s && c.name != u"UP_Count"_s)
                set << qMakePair(c.name, ProductColumns::bindValue(r, c));
        int matched = 0;
        ok = ProductSql::write(CallerHoldsTransaction, kRoutine + u".ToUpdate"_s, [&] {
            matched = ProductSql::update(src, r.제품코드, set, u"UP_Count = COALESCE(UP_Count, 0) + 1"_s);
        });
        ok = ok && matched > 0;
    }
    // The properties take the written row only on success; on failure they keep what they held.
    if (ok)
        static_cast<ProductRow &>(*this) = r;
    Status = ok ? 작업구분 : 3;
    return ok;
}

// Hard delete from the store table, the per-store rows and the shortcuts in one write; unlike the
// other writes, the result does not depend on a row having matched.
bool cls사용제품::Delete(const QString &code)
{
    return ProductSql::write(CallerHoldsTransaction, kRoutine + u".Delete"_s, [&] {
        Db::run(u"DELETE FROM 사용상품 WHERE 제품코드 = ?"_s, {code});
        Db::run(u"DELETE FROM 인트_사용상품 WHERE 제품코드 = ?"_s, {code});
        Db::run(u"DELETE FROM 바로가기상품 WHERE 상품코드 = ?"_s, {code});
    });
}

// Writes 입고단가 alone, with the same price-change event rule as UpDate(1): event only for a known
// product whose price really changed.
bool cls사용제품::입고단가수정(const QString &code, const Money &price)
{
    int matched = 0;
    const bool ok = ProductSql::write(CallerHoldsTransaction, kRoutine + u".입고단가수정"_s, [&] {
        cls사용제품 before;
        const bool known = before.RecordSelect(code, 키_제품코드);
        matched = ProductSql::update(ProductSql::storeSource(), code, {{u"입고단가"_s, price.toDb()}});
        if (matched > 0 && known && before.입고단가 != price)
            ProductEvents::purchasePriceChanged(code);
    });
    return ok && matched > 0;
}

// ---- stock figures -------------------------------------------------------------

bool cls사용제품::Proc재고정보갱신(const QString &code, double 재고, const Money &평균)
{
    // Writes stock on hand and average cost only; false when no row matched the code.
    int matched = 0;
    const bool ok = ProductSql::write(CallerHoldsTransaction, kRoutine + u".Proc재고정보갱신"_s, [&] {
        matched = ProductSql::update(ProductSql::storeSource(), code,
                                     {{u"재고수량"_s, 재고}, {u"평균단가"_s, 평균.toDb()}});
    });
    return ok && matched > 0;
}

bool cls사용제품::Proc재고정보갱신(const QString &code, double 재고, const Money &평균, const QString &최근매입처_,
                                 const QString &최근매입일_, double 최근매입수량_)
{
    int matched = 0;
    const QString date = 최근매입일_.isEmpty() ? u" "_s : 최근매입일_;
    const bool ok = ProductSql::write(CallerHoldsTransaction, kRoutine + u".Proc재고정보갱신"_s, [&] {
        matched = ProductSql::update(ProductSql::storeSource(), code,
                                     {{u"재고수량"_s, 재고},
                                      {u"평균단가"_s, 평균.toDb()},
                                      {u"최근매입처"_s, textOrEmpty(최근매입처_)},
                                      {u"최근매입일"_s, date},
                                      {u"최근매입수량"_s, 최근매입수량_}});
    });
    return ok && matched > 0;
}

bool cls사용제품::Proc최근매입갱신(const QString &code, const QString &partner, const QString &workDate, double qty, const Money &price,
                                 bool setPartner)
{
    // The work date is stored after WorkDate::strip, and null texts become empty strings; 매입거래처 is
    // written only with setPartner.
    ProductSql::Assignments set = {{u"최근매입처"_s, textOrEmpty(partner)},
                                   {u"최근매입일"_s, textOrEmpty(WorkDate::strip(workDate))},
                                   {u"최근매입수량"_s, qty},
                                   {u"입고단가"_s, price.toDb()}};
    if (setPartner)
        set << qMakePair(u"매입거래처"_s, QVariant(textOrEmpty(partner)));
    int matched = 0;
    const bool ok = ProductSql::write(CallerHoldsTransaction, kRoutine + u".Proc최근매입갱신"_s, [&] {
        matched = ProductSql::update(ProductSql::storeSource(), code, set);
    });
    return ok && matched > 0;
}

bool cls사용제품::Proc판매단가기억(const QString &code, int 단가구분, const Money &price)
{
    QString column;
    switch (단가구분) {
    case 1: column = u"도매단가"_s; break;
    case 2: column = u"소매단가"_s; break;
    case 20: column = u"기본단가"_s; break;
    // An unknown 단가구분 returns true before any write, so callers may treat it as done.
    default: return true;
    }
    int matched = 0;
    const bool ok = ProductSql::write(CallerHoldsTransaction, kRoutine + u".Proc판매단가기억"_s, [&] {
        matched = ProductSql::update(ProductSql::storeSource(), code, {{column, price.toDb()}});
    });
    return ok && matched > 0;
}

// ---- codes -----------------------------------------------------------------------

QString cls사용제품::New제품코드()
{
    // Starts one past the highest "U" code: "U000000041" gives mid(1) 41, then 42 and
    // "U000000042"; with none the first try is "U000000001". Past 999999999, or on an SQL error,
    // the result is "".
    try {
        const QString top = ProductSql::highestCode(u"사용상품"_s, u"제품코드"_s, u"U"_s, 10);
        qint64 n = top.isEmpty() ? 1 : top.mid(1).toLongLong() + 1;
        // A code removed for good may still stand on old slip lines.
        for (; n <= 999999999; ++n) {
            const QString code = QLatin1Char('U') + QString::number(n).rightJustified(9, QLatin1Char('0'));
            if (!codeTaken(code))
                return code;
        }
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(kRoutine + u".New제품코드"_s, e.text);
    }
    return QString();
}

// Without a settings prefix, user codes take "99" and barcodes "98"; with one, both share it, and
// nextShopCode's search over both columns keeps them apart.
QString cls사용제품::Prefix사용자코드() { return shopPrefix("99"); }
QString cls사용제품::Prefix바코드() { return shopPrefix("98"); }
QString cls사용제품::New사용자바코드() { return nextShopCode(Prefix사용자코드()); }
QString cls사용제품::New바코드() { return nextShopCode(Prefix바코드()); }

// Input longer than twelve is cut to twelve, so a 13-digit code gets its check digit recomputed;
// anything else not twelve digits gives "".
QString cls사용제품::Fun바코드체크(const QString &twelve)
{
    const QString s = twelve.left(12);
    if (s.size() != 12 || !allDigits(s))
        return QString();
    int a = 0, b = 0;
    for (int i = 0; i < 12; ++i) {
        const int d = s[i].unicode() - '0';
        if (i % 2 == 0)
            a += d; // positions 1, 3, ..., 11
        else
            b += d; // positions 2, 4, ..., 12
    }
    // Odd positions weigh 1, even ones 3, and the outer % 10 turns a 10 into 0. Example
    // "880000000001": a = 8, b = 9, 8 + 27 = 35, check 5, giving "8800000000015".
    const int check = (10 - (a + 3 * b) % 10) % 10;
    return s + QChar(u'0' + check);
}

int cls사용제품::Fun약어Check(const QString &abbreviation, const QString &code)
{
    // Only other live products count: the product's own code is excluded, a null code becoming "".
    const QString a = abbreviation.trimmed();
    if (a.isEmpty())
        return 0;
    return ValueUtility::toInt(
        Db::scalar(u"SELECT COUNT(*) FROM 사용상품 WHERE 약어 = ? AND Del_Chk = 0 AND 제품코드 <> ?"_s, {a, textOrEmpty(code)}, 0));
}

namespace {
// A twelve-digit entry is also tried with its check digit, so a code typed without one matches a
// stored scan. Per form the order is 바코드, 사용자코드, then 확장바코드; the first hit wins and the product's
// own code is excluded. An SQL error is logged and reads as no duplicate.
bool findDuplicate(const QString &barcode, const QString &code, QString *foundCode, QString *foundName)
{
    const QString typed = barcode.trimmed();
    if (typed.isEmpty())
        return false;
    QStringList forms = {typed};
    if (typed.size() == 12 && allDigits(typed))
        forms << cls사용제품::Fun바코드체크(typed);
    const QString self = textOrEmpty(code);
    try {
        for (const QString &f : forms) {
            for (const char *col : {"바코드", "사용자코드"}) {
                QSqlQuery q = Db::run(u"SELECT 제품코드, 제품명 FROM 사용상품 WHERE "_s + QString::fromUtf8(col)
                                          + u" = ? AND Del_Chk = 0 AND 제품코드 <> ? ORDER BY 제품코드 LIMIT 1"_s,
                                      {f, self});
                if (q.next()) {
                    *foundCode = q.value(0).toString();
                    *foundName = q.value(1).toString();
                    return true;
                }
            }
            QSqlQuery q = Db::run(u"SELECT 제.제품코드, 제.제품명 FROM 확장바코드 AS x JOIN 사용상품 AS 제 ON 제.제품코드 = x.제품코드"
                                                 " WHERE x.바코드 = ? AND x.Del_Chk = 0 AND 제.Del_Chk = 0 AND 제.제품코드 <> ? LIMIT 1"_s,
                                  {f, self});
            if (q.next()) {
                *foundCode = q.value(0).toString();
                *foundName = q.value(1).toString();
                return true;
            }
        }
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"cls사용제품.Action바코드중복검색"_s, e.text);
    }
    return false;
}
}

// Same search, then a warning naming the product's code and name; found is filled only when given.
bool cls사용제품::Action바코드중복검색(const QString &barcode, const QString &code, QString *found)
{
    QString c, n;
    if (!findDuplicate(barcode, code, &c, &n))
        return false;
    if (found)
        *found = c;
    inform(u"바코드중복"_s,
           u"입력하신 바코드는 ["_s + c + u"] "_s + n + u" 상품에 이미 등록되어 있습니다.\n\n바코드를 확인하시기 바랍니다."_s,
           MsgIcon::Warning);
    return true;
}

// Same search without any message, for callers that handle the result themselves.
bool cls사용제품::Action바코드중복검색_NoMsg(const QString &barcode, const QString &code, QString *found)
{
    QString c, n;
    if (!findDuplicate(barcode, code, &c, &n))
        return false;
    if (found)
        *found = c;
    return true;
}

// ---- prices ----------------------------------------------------------------------
// Thin wrappers: each loads what it needs once and calls the pure rules.

void cls사용제품::Get단가_부가세(Money &price, Money &vat) const { Get단가_부가세(조제약여부 == 1, price, vat); }

// The instance forms count a product as exempt only when 조제약여부 is exactly 1.
void cls사용제품::Get단가_부가세공급댓가액환산(Money &price, Money &vat) const { Get단가_부가세공급댓가액환산(조제약여부 == 1, price, vat); }

void cls사용제품::Get단가_부가세(bool exempt, Money &price, Money &vat) { PriceRules::vatSplit(PriceSettings::current(), exempt, price, vat); }

void cls사용제품::Get단가_부가세공급댓가액환산(bool exempt, Money &price, Money &vat)
{
    PriceRules::vatSplitInclusive(PriceSettings::current(), exempt, price, vat);
}

Money cls사용제품::roundAt(const Money &value, qint64 unit, int mode) { return PriceRules::roundAt(value, unit, mode); }

QString cls사용제품::판매단가컬럼() { return PriceRules::sellingColumn(PriceSettings::current()); }

// The product's stored 입고단가 is passed as the old price next to the new one, so the properties
// should hold the row being priced.
Money cls사용제품::Fun판매금액자동계산(const Money &new입고단가, bool &changed, Money &price) const
{
    return PriceRules::autoSellingPrice(PriceSettings::current(), 입고단가, new입고단가, changed, price);
}

// Rows come in ascending 적용시작일 order with trimmed dates; an SQL error is logged and the rows read
// before it are returned.
QList<ProductDiscountRow> cls사용제품::할인율목록(const QString &code)
{
    QList<ProductDiscountRow> out;
    try {
        QSqlQuery q = Db::run(u"SELECT 적용시작일, 할인율 FROM 상품별할인율 WHERE 제품코드 = ? ORDER BY 적용시작일"_s, {code});
        while (q.next())
            out << ProductDiscountRow{q.value(0).toString().trimmed(), ValueUtility::toDouble(q.value(1))};
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(kRoutine + u".할인율목록"_s, e.text);
    }
    return out;
}

// A zero price returns at once with no query; an empty workDate means Clock::workDate().
Money cls사용제품::Fun상품별할인율적용단가(const QString &code, const Money &price, const QString &workDate)
{
    if (price.isZero())
        return price;
    const QString date = workDate.isEmpty() ? Clock::workDate() : WorkDate::strip(workDate);
    return PriceRules::productDiscounted(PriceSettings::current(), 할인율목록(code), date, price);
}

// Reads one column by code, with 0 passed as the scalar's default.
int cls사용제품::Fun할인판매적용(const QString &code)
{
    return ValueUtility::toInt(Db::scalar(u"SELECT 할인판매 FROM 사용상품 WHERE 제품코드 = ?"_s, {code}, 0));
}

int cls사용제품::Fun면세여부(const QString &code)
{
    return ValueUtility::toInt(Db::scalar(u"SELECT 조제약여부 FROM 사용상품 WHERE 제품코드 = ?"_s, {code}, 0));
}

QString cls사용제품::Fun매입거래처명(const QString &partner)
{
    return ValueUtility::text(Db::scalar(u"SELECT 거래처명 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {partner}));
}

// Loads the live product and prices it in the settings' column; a code not found gives an empty
// Money.
Money cls사용제품::Fun단가(const QString &code)
{
    cls사용제품 p;
    if (!p.RecordSelect(code, 키_제품코드))
        return Money();
    return PriceRules::sellingPrice(PriceSettings::current(), p);
}

// The maximum is taken from 안전재고; 0 when the product is not found.
double cls사용제품::Fun최대재고(const QString &code)
{
    cls사용제품 p;
    return p.RecordSelect(code, 키_제품코드) ? p.안전재고 : 0;
}
