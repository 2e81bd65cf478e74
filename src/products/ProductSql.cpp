/*
 * Builds and runs the SQL for product rows of either the store table 사용상품 or the catalogue 제품,
 * both described by a Source. A Source supplies the select list, the FROM clause with an optional
 * LEFT JOIN to the store's own 인트_사용상품 row, that join's bound value, and the live-row condition.
 * listSql, the touch loaders and shortcuts assemble statements from these pieces and read them
 * through ProductColumns::read. Writes split assignments between the base table and the per-store
 * row in network mode, and write() wraps work in a transaction unless the caller already holds
 * one. rows, first, touchKeys and shortcuts catch SqlError, record and log it, and return empty
 * results; update, insert, ensureStoreRow, highestCode and writeSlipFigures let it propagate.
 */
#include "products/ProductSql.h"
#include "products/ComboItem.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/Settings.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace ProductSql {

namespace {
const QString kStoreTable = u"인트_사용상품"_s;

// Appended after each LIKE built here, so the patterns made by Db::likePrefix and Db::likeContains
// are matched under Db's own escape clause.
QString esc() { return Db::likeEscapeClause(); }

// Empty text gives false, so in highestCode a value that is only the prefix with no digits is
// never accepted; only ASCII 0-9 count.
bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The COALESCE fallback for a per-store column when the store has no 인트_사용상품 row: '' for text
// columns, 0 for int, double and Money columns.
QString zeroOf(const ProductColumns::Column &c)
{
    return std::holds_alternative<QString ProductRow::*>(c.member) ? u"''"_s : u"0"_s;
}
}

// Read again on each call; storeSource captures the result once, so an existing Source keeps its
// mode.
bool isNetworkMode()
{
    return settings().store.num(u"기초관리"_s) == 4 || app().ConnectTarget == 6;
}

bool nameSearchContains() { return settings().ini.num(u"상품명검색법"_s) == 1; }

// In network mode a per-store column is read from alias 인 and renamed back to its own name, so
// ProductColumns::read finds it under the usual field; for a money column with no store row,
// COALESCE(인.<name>, 0) AS <name> yields 0.
QString Source::columns() const
{
    QStringList out;
    for (const ProductColumns::Column &c : ProductColumns::all()) {
        if (network && c.perStore)
            out << u"COALESCE(인."_s + c.name + u", "_s + zeroOf(c) + u") AS "_s + c.name;
        else
            out << u"제."_s + c.name;
    }
    return out.join(u", "_s);
}

QString Source::from() const
{
    // The join's placeholder is the first ? of any statement built on this FROM, which is why
    // fromBinds must lead the bound values.
    QString f = u" FROM "_s + table + u" AS 제"_s;
    if (network)
        f += u" LEFT JOIN 인트_사용상품 AS 인 ON 인.매장코드 = ? AND 인.제품코드 = 제.제품코드"_s;
    return f;
}

QVariantList Source::fromBinds() const
{
    if (network)
        return {store};
    return {};
}

// On the catalogue a NULL Del_Chk counts as live; on the store table such a row is left out,
// because NULL = 0 is not true in SQL.
QString Source::live() const
{
    return nullIsLive ? u"COALESCE(제.Del_Chk, 0) = 0"_s : u"제.Del_Chk = 0"_s;
}

// Del_Chk 0 counts, Del_Chk 1 counts only with a memo ending in 소멸삭제, and any other value never
// counts.
QString classRowCounts(const QString &a)
{
    return u"("_s + a + u".Del_Chk = 0 OR ("_s + a + u".Del_Chk = 1 AND "_s + a
        + u".관리자_memo LIKE '%소멸삭제'))"_s;
}

// When several class rows share a code, ORDER BY Del_Chk LIMIT 1 prefers the live row (0) over a
// 소멸삭제 one (1); when no row counts, the name is NULL.
QString Source::classNames() const
{
    return u", (SELECT c.분류명칭 FROM 상품분류코드 AS c WHERE c.분류코드 = 제.제품분류 AND "_s + classRowCounts(u"c"_s)
        + u" ORDER BY c.Del_Chk LIMIT 1) AS 분류명칭"_s
        + u", (SELECT g.구분명칭 FROM 상품구분코드 AS g WHERE g.구분코드 = 제.가격분류 AND "_s + classRowCounts(u"g"_s)
        + u" ORDER BY g.Del_Chk LIMIT 1) AS 구분명칭"_s;
}

Source storeSource()
{
    Source s;
    s.table = u"사용상품"_s;
    s.network = isNetworkMode();
    s.store = app().StoreCode;
    return s;
}

Source catalogueSource()
{
    Source s;
    s.table = u"제품"_s;
    s.nullIsLive = true;
    return s;
}

// When Db::run throws, the list is empty; the error becomes Db's last error and is logged together
// with its statement.
QList<ProductRow> rows(const QString &sql, const QVariantList &binds)
{
    QList<ProductRow> out;
    try {
        QSqlQuery q = Db::run(sql, binds);
        while (q.next()) {
            ProductRow r;
            ProductColumns::read(r, q.record());
            out << r;
        }
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"ProductSql::rows"_s, e.text + u" | "_s + e.sql);
    }
    return out;
}

// Reads into a fresh row so fields missing from the record take defaults rather than keeping out's
// old values; out is left untouched when there is no row or on error.
bool first(const QString &sql, const QVariantList &binds, ProductRow &out)
{
    try {
        QSqlQuery q = Db::run(sql, binds);
        if (!q.next())
            return false;
        ProductRow r;
        ProductColumns::read(r, q.record());
        out = r;
        return true;
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"ProductSql::first"_s, e.text + u" | "_s + e.sql);
        return false;
    }
}

// ON CONFLICT makes repeat calls a no-op, so callers can run it before every per-store update.
void ensureStoreRow(const QString &store, const QString &code)
{
    Db::run(u"INSERT INTO 인트_사용상품 (매장코드, 제품코드) VALUES (?, ?) ON CONFLICT (매장코드, 제품코드) DO NOTHING"_s,
            {store, code});
}

// An assignment goes to the store row only in network mode and only for a known per-store column;
// unknown names go to the base table. Column names and extraSet are spliced into the SQL text,
// while values are bound.
int update(const Source &src, const QString &code, const Assignments &set, const QString &extraSet)
{
    QStringList baseSql, storeSql;
    QVariantList baseBinds, storeBinds;
    for (const auto &a : set) {
        const ProductColumns::Column *c = ProductColumns::find(a.first);
        if (src.network && c && c->perStore) {
            storeSql << a.first + u" = ?"_s;
            storeBinds << a.second;
        } else {
            baseSql << a.first + u" = ?"_s;
            baseBinds << a.second;
        }
    }
    if (!extraSet.isEmpty())
        baseSql << extraSet;

    int matched = 0;
    // With only per-store assignments and no extraSet, no base UPDATE runs, so a SELECT decides
    // whether the product exists (matched 1 or 0).
    if (!baseSql.isEmpty()) {
        baseBinds << code;
        QSqlQuery q = Db::run(u"UPDATE "_s + src.table + u" SET "_s + baseSql.join(u", "_s)
                                  + u" WHERE 제품코드 = ?"_s,
                              baseBinds);
        matched = q.numRowsAffected();
    } else {
        matched = Db::run(u"SELECT 1 FROM "_s + src.table + u" WHERE 제품코드 = ?"_s, {code}).next() ? 1 : 0;
    }
    // A code missing from the base table writes nothing to 인트_사용상품; the store row is created first
    // because an UPDATE of a missing row would change nothing.
    if (matched > 0 && !storeSql.isEmpty()) {
        ensureStoreRow(src.store, code);
        storeBinds << src.store << code;
        Db::run(u"UPDATE 인트_사용상품 SET "_s + storeSql.join(u", "_s)
                    + u" WHERE 매장코드 = ? AND 제품코드 = ?"_s,
                storeBinds);
    }
    return matched;
}

// Every column, per-store ones included, goes into the base table in ProductColumns::all() order,
// so names, marks and binds stay aligned.
void insert(const Source &src, const ProductRow &row)
{
    QStringList names, marks;
    QVariantList binds;
    for (const ProductColumns::Column &c : ProductColumns::all()) {
        names << c.name;
        marks << u"?"_s;
        binds << ProductColumns::bindValue(row, c);
    }
    Db::run(u"INSERT INTO "_s + src.table + u" ("_s + names.join(u", "_s) + u") VALUES ("_s
                + marks.join(u", "_s) + QLatin1Char(')'),
            binds);
    if (!src.network)
        return;
    // The key (매장코드, 제품코드) comes first, then each per-store column with a matching excluded.<name>
    // assignment for the conflict case.
    QStringList sn = {u"매장코드"_s, u"제품코드"_s};
    QStringList sm = {u"?"_s, u"?"_s};
    QStringList upd;
    QVariantList sb = {src.store, row.제품코드};
    for (const ProductColumns::Column &c : ProductColumns::all()) {
        if (!c.perStore)
            continue;
        sn << c.name;
        sm << u"?"_s;
        sb << ProductColumns::bindValue(row, c);
        upd << c.name + u" = excluded."_s + c.name;
    }
    // A row left over from a product removed earlier takes the new values.
    Db::run(u"INSERT INTO 인트_사용상품 ("_s + sn.join(u", "_s) + u") VALUES ("_s + sm.join(u", "_s)
                + u") ON CONFLICT (매장코드, 제품코드) DO UPDATE SET "_s + upd.join(u", "_s),
            sb);
}

// When the caller holds the transaction, a SqlError is still caught, recorded and logged here and
// false is returned; the caller's own transaction is left for the caller to end.
bool write(bool callerHoldsTransaction, const QString &routine, const std::function<void()> &work)
{
    try {
        if (callerHoldsTransaction) {
            work();
            return true;
        }
        return Db::transact(work);
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(routine, e.text + u" | "_s + e.sql);
        return false;
    }
}

// Table and column are spliced into the SQL text. The loop checks each candidate in descending
// order and skips non-digit tails; with prefix "A" and width 4, "A12X" is passed over and "A099"
// is returned when no higher all-digit code exists. A null prefix is bound as empty text so that
// substr(column, 1, 0) = '' holds.
QString highestCode(const QString &table, const QString &column, const QString &prefix, int width)
{
    // substr keeps the prefix test exact (LIKE ignores case on SQLite);
    // among equal-width digit codes text order is number order.
    QSqlQuery q = Db::run(u"SELECT "_s + column + u" FROM "_s + table + u" WHERE substr("_s + column
                              + u", 1, ?) = ? AND length("_s + column + u") = ? ORDER BY "_s + column + u" DESC"_s,
                          {int(prefix.size()), prefix.isNull() ? u""_s : prefix, width});
    while (q.next()) {
        const QString v = q.value(0).toString();
        if (v.size() == width && v.startsWith(prefix) && allDigits(QStringView(v).mid(prefix.size())))
            return v;
    }
    return QString();
}

namespace {
// Condition and bound values of one search kind.
struct Cond
{
    QString sql;
    QVariantList binds;
    QString order = u"제.제품명, 제.제품코드"_s;
};

// Text is trimmed before use. Kind 전체 and any unknown kind fall to the default branch (1 = 1). The
// default order is name then code; 코드 and 약어 replace it.
Cond condition(const Source &src, int kind, const QString &text, bool withExt)
{
    // A column as read: the store's own value for per-store columns.
    auto col = [&src](const char *name) -> QString {
        // In network mode a per-store column refers to 인, which is NULL when the store has no row;
        // the COALESCEs below then read it as 0.
        const QString n = QString::fromUtf8(name);
        const ProductColumns::Column *c = ProductColumns::find(n);
        return (src.network && c && c->perStore ? u"인."_s : u"제."_s) + n;
    };
    Cond c;
    const QString t = text.trimmed();
    switch (kind) {
    case ProductSearch::코드:
        c.sql = u"제.제품코드 LIKE ?"_s + esc();
        c.binds << Db::likePrefix(t);
        c.order = u"제.제품코드"_s;
        break;
    case ProductSearch::제품명:
        c.sql = u"lower(제.제품명) LIKE lower(?)"_s + esc();
        c.binds << (nameSearchContains() ? Db::likeContains(t) : Db::likePrefix(t));
        break;
    case ProductSearch::제조사:
        c.sql = u"lower(제.제조사) LIKE lower(?)"_s + esc();
        c.binds << Db::likeContains(t);
        break;
    case ProductSearch::약어:
        c.sql = u"lower(제.약어) LIKE lower(?)"_s + esc();
        c.binds << Db::likePrefix(t);
        c.order = u"제.약어, 제.제품코드"_s;
        break;
    // The alternatives sit in one pair of parentheses so they stay a single term when ANDed with
    // the live condition; two or three patterns are bound, one per placeholder.
    case ProductSearch::바코드:
        c.sql = u"(제.바코드 LIKE ?"_s + esc() + u" OR 제.사용자코드 LIKE ?"_s + esc();
        c.binds << Db::likePrefix(t) << Db::likePrefix(t);
        if (withExt) {
            c.sql += u" OR EXISTS (SELECT 1 FROM 확장바코드 AS x WHERE x.제품코드 = 제.제품코드 AND x.Del_Chk = 0 AND x.바코드 LIKE ?"_s
                + esc() + QLatin1Char(')');
            c.binds << Db::likePrefix(t);
        }
        c.sql += QLatin1Char(')');
        break;
    // Only class rows that pass classRowCounts are searched, so a name found only on a renamed
    // (other Del_Chk) row matches nothing.
    case ProductSearch::분류명:
        c.sql = u"제.제품분류 IN (SELECT c2.분류코드 FROM 상품분류코드 AS c2 WHERE lower(c2.분류명칭) LIKE lower(?)"_s + esc()
            + u" AND "_s + classRowCounts(u"c2"_s) + QLatin1Char(')');
        c.binds << Db::likeContains(t);
        break;
    case ProductSearch::가격분류명:
        c.sql = u"제.가격분류 IN (SELECT g2.구분코드 FROM 상품구분코드 AS g2 WHERE lower(g2.구분명칭) LIKE lower(?)"_s + esc()
            + u" AND "_s + classRowCounts(u"g2"_s) + QLatin1Char(')');
        c.binds << Db::likeContains(t);
        break;
    case ProductSearch::메모:
        c.sql = u"lower(제.Chk_Memo) LIKE lower(?)"_s + esc();
        c.binds << Db::likeContains(t);
        break;
    case ProductSearch::미분류:
        c.sql = u"COALESCE(제.제품분류, '') = ''"_s;
        break;
    case ProductSearch::입고단가없음:
        c.sql = u"COALESCE("_s + col("입고단가") + u", 0) = 0"_s;
        break;
    // The trimmed text is compared exactly, not with LIKE.
    case ProductSearch::매입거래처:
        c.sql = col("매입거래처") + u" = ?"_s;
        c.binds << t;
        break;
    case ProductSearch::바코드없음:
        c.sql = u"COALESCE(제.바코드, '') = ''"_s;
        break;
    case ProductSearch::적재자동:
        c.sql = u"COALESCE("_s + col("적재자동계산") + u", 0) = 1"_s;
        break;
    case ProductSearch::할인판매:
        c.sql = u"제.할인판매 = 1"_s;
        break;
    case ProductSearch::조제약:
        c.sql = u"제.조제약여부 = 1"_s;
        break;
    case ProductSearch::재고부족:
        c.sql = u"COALESCE("_s + col("재고수량") + u", 0) < 0"_s;
        break;
    case ProductSearch::창고부족:
        c.sql = u"COALESCE("_s + col("창고수량") + u", 0) < 0"_s;
        break;
    case ProductSearch::매장부족:
        c.sql = u"COALESCE("_s + col("재고수량") + u", 0) - COALESCE("_s + col("창고수량") + u", 0) < 0"_s;
        break;
    default:
        c.sql = u"1 = 1"_s;
        break;
    }
    return c;
}

// An empty value adds no condition, and the unclassified id matches both NULL and ''.
void addClassFilter(QString &where, QVariantList &binds, const QString &column, const QString &value)
{
    if (value.isEmpty())
        return;
    if (value == ComboIds::unclassified()) {
        where += u" AND COALESCE(제."_s + column + u", '') = ''"_s;
    } else {
        where += u" AND 제."_s + column + u" = ?"_s;
        binds << value;
    }
}
}

// Bound values follow the order of the placeholders: fromBinds, the condition, the two class
// filters, 매입거래처, then the codes. For example, network mode with kind 코드, text "A1" and 제품분류 "05"
// gives [store, prefix pattern of "A1", "05"]. joins sit between FROM and WHERE, so they must
// carry no placeholders.
ListSql listSql(const Source &src, int kind, const QString &text, const ProductFilter &filter, bool withExt, const QString &selectList,
                const QString &joins)
{
    const Cond c = condition(src, kind, text, withExt);
    QVariantList binds = src.fromBinds();
    QString where = u" WHERE "_s + src.live() + u" AND "_s + c.sql;
    binds << c.binds;
    addClassFilter(where, binds, u"제품분류"_s, filter.제품분류);
    addClassFilter(where, binds, u"가격분류"_s, filter.가격분류);
    // In network mode this reads the store row's value, so products without a 인트_사용상품 row never
    // match.
    if (!filter.매입거래처.isEmpty()) {
        where += (src.network ? u" AND 인.매입거래처 = ?"_s : u" AND 제.매입거래처 = ?"_s);
        binds << filter.매입거래처;
    }
    if (filter.비조제약)
        where += u" AND COALESCE(제.조제약여부, 0) <> 1"_s;
    // One placeholder per code; an empty list with noCodes set matches nothing.
    if (!filter.codes.isEmpty()) {
        where += u" AND 제.제품코드 IN ("_s + QStringList(filter.codes.size(), u"?"_s).join(QLatin1Char(',')) + QLatin1Char(')');
        for (const QString &code : filter.codes)
            binds << code;
    } else if (filter.noCodes) {
        where += u" AND 1 = 0"_s;
    }
    const QString select = selectList.isEmpty() ? src.columns() + src.classNames() : selectList;
    return {u"SELECT "_s + select + src.from() + joins + where + u" ORDER BY "_s + c.order, binds};
}

QList<ProductRow> dataLoad(const Source &src, int kind, const QString &text, const ProductFilter &filter, bool withExt)
{
    const ListSql l = listSql(src, kind, text, filter, withExt);
    return rows(l.sql, l.binds);
}

// 구분키 is split into fixed parts at positions 1-3, 4-6, 7-9 and 10-11. Level 1 with prefix "001",
// for example, lists the distinct substr(구분키, 4, 3) among keys starting "001", leaving out "000"
// and keys too short for the part. No store join is used, so only three values are bound. Keys
// with no class row are kept even with onlyInUse, and rows are ordered by 순서, then name, then key.
// A level outside 0-3 gives an empty list.
QList<TouchKey> touchKeys(const Source &src, int level, const QString &prefix, bool onlyInUse)
{
    static const struct { int pos; int len; const char *table; } levels[] = {
        {1, 3, "코드마스터"}, {4, 3, "코드대분류"}, {7, 3, "코드중분류"}, {10, 2, "코드소분류"}};
    QList<TouchKey> out;
    if (level < 0 || level > 3)
        return out;
    const auto &lv = levels[level];
    const QString part = u"substr(제.구분키, %1, %2)"_s.arg(lv.pos).arg(lv.len);
    const QString none = QString(lv.len, QLatin1Char('0'));
    const QString sql = u"SELECT DISTINCT "_s + part + u" AS GKEY, COALESCE(k.순서, 0) AS 순서, COALESCE(k.분류명, '') AS 분류명"_s
        + u" FROM "_s + src.table + u" AS 제 LEFT JOIN "_s + QString::fromUtf8(lv.table) + u" AS k ON k.분류키 = "_s
        + part + u" WHERE 제.구분키 LIKE ?"_s + esc() + u" AND length("_s + part + u") = ? AND "_s + part
        + u" <> ? AND "_s + (onlyInUse ? u"(k.사용구분 = 1 OR k.사용구분 IS NULL) AND "_s : QString()) + src.live()
        + u" ORDER BY 2, 3, 1"_s;
    try {
        QSqlQuery q = Db::run(sql, {Db::likePrefix(prefix), lv.len, none});
        while (q.next())
            out << TouchKey{q.value(0).toString(), q.value(2).toString(), q.value(1).toInt()};
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"TouchDataLoad"_s, e.text);
    }
    return out;
}

QList<ProductRow> touchGroup(const Source &src, const QString &prefix)
{
    QVariantList binds = src.fromBinds();
    binds << Db::likePrefix(prefix);
    return rows(u"SELECT "_s + src.columns() + src.classNames() + src.from() + u" WHERE "_s + src.live()
                    + u" AND 제.구분키 LIKE ?"_s + esc() + u" ORDER BY 제.제품명, 제.제품코드"_s,
                binds);
}

// startsWith alone chooses prefix or contains matching; the 상품명검색법 setting is not read here.
QList<ProductRow> touchByName(const Source &src, const QString &text, bool startsWith)
{
    QVariantList binds = src.fromBinds();
    binds << (startsWith ? Db::likePrefix(text.trimmed()) : Db::likeContains(text.trimmed()));
    return rows(u"SELECT "_s + src.columns() + src.classNames() + src.from() + u" WHERE "_s + src.live()
                    + u" AND lower(제.제품명) LIKE lower(?)"_s + esc() + u" ORDER BY 제.제품명, 제.제품코드"_s,
                binds);
}

// The live test is in the ON clause, not in WHERE, so a shortcut whose product is missing or
// deleted still yields a row with found false. The 바-prefixed aliases keep the shortcut fields
// apart from the product columns that ProductColumns::read fills.
QList<ShortcutProduct> shortcuts(const Source &src)
{
    QList<ShortcutProduct> out;
    // The per-store join comes after the shortcut table's own join.
    QString from = u" FROM 바로가기상품 AS 바 LEFT JOIN "_s + src.table + u" AS 제 ON 제.제품코드 = 바.상품코드 AND "_s + src.live();
    if (src.network)
        from += u" LEFT JOIN 인트_사용상품 AS 인 ON 인.매장코드 = ? AND 인.제품코드 = 제.제품코드"_s;
    try {
        QSqlQuery q = Db::run(u"SELECT 바.일련번호 AS 바일련번호, 바.상품코드 AS 바상품코드, 바.출력순서 AS 바출력순서, 제.제품코드 AS 바찾음, "_s
                                  + src.columns() + src.classNames() + from + u" ORDER BY 바.출력순서, 바.일련번호"_s,
                              src.fromBinds());
        while (q.next()) {
            ShortcutProduct s;
            const QSqlRecord r = q.record();
            s.일련번호 = r.value(u"바일련번호"_s).toInt();
            s.상품코드 = r.value(u"바상품코드"_s).toString();
            s.출력순서 = r.value(u"바출력순서"_s).toInt();
            // 제.제품코드 is NULL exactly when the join found no live product.
            s.found = !r.value(u"바찾음"_s).isNull();
            if (s.found)
                ProductColumns::read(s.product, r);
            out << s;
        }
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"TouchDataLOad_Key"_s, e.text);
    }
    return out;
}

} // namespace ProductSql

// Only a given code is checked for duplicates; a code from newCode is inserted as returned. A
// refusal returns from the work without throwing, so write reports success and refused turns it
// into false. An empty generated code throws and is logged through write. row is overwritten only
// when the insert succeeded.
bool ProductSql::insertNew(const Source &src, bool callerHoldsTransaction, const QString &routine, ProductRow &row,
                           const std::function<QString()> &newCode)
{
    const QString given = row.제품코드.trimmed();
    bool refused = false;
    ProductRow written;
    const bool ok = write(callerHoldsTransaction, routine, [&] {
        ProductRow r = row;
        refused = false;
        r.제품코드 = given.isEmpty() ? newCode() : given;
        if (r.제품코드.isEmpty())
            throw SqlError(u"no product code left"_s, QString(), QString());
        if (!given.isEmpty() && Db::run(u"SELECT 1 FROM "_s + src.table + u" WHERE 제품코드 = ?"_s, {r.제품코드}).next()) {
            refused = true;
            return;
        }
        // A new row always starts live with count 0, a fresh stamp and the current store unless a
        // store was given.
        r.Del_Chk = 0;
        r.UP_Count = 0;
        r.Up_Date = Clock::stamp();
        if (r.매장코드.isEmpty())
            r.매장코드 = app().StoreCode;
        insert(src, r);
        written = r;
    });
    // The message is shown only after the work has finished.
    if (refused) {
        inform(u"메세지"_s, u"["_s + given + u"] 이미 등록된 제품코드입니다."_s, MsgIcon::Warning);
        return false;
    }
    if (ok)
        row = written;
    return ok;
}

// Each product becomes one 16-value VALUES tuple. Its columns column1..column16 are code, stock,
// average price, last partner, last date, last quantity, then five flag/value pairs. A flag of 1
// writes the value, and 0 keeps the current one. An empty list runs no statement.
void ProductSql::writeSlipFigures(const QList<SlipFigures> &rows)
{
    // The CASTs give each VALUES column a fixed type, so bound values compare and assign as the
    // target columns expect.
    static const QString row = 
        u"(CAST(? AS TEXT), CAST(? AS DOUBLE PRECISION), CAST(? AS BIGINT), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS DOUBLE PRECISION), "
        "CAST(? AS INTEGER), CAST(? AS BIGINT), CAST(? AS INTEGER), CAST(? AS TEXT), CAST(? AS INTEGER), CAST(? AS BIGINT), "
        "CAST(? AS INTEGER), CAST(? AS BIGINT), CAST(? AS INTEGER), CAST(? AS BIGINT))"_s;
    // 500 rows per statement means at most 8000 bound values per statement.
    constexpr int PerStatement = 500;
    // kept("입고단가", 7, 8) yields "입고단가 = CASE WHEN v.column7 = 1 THEN v.column8 ELSE 사용상품.입고단가
    // END".
    auto kept = [](const char *column, int flag, int value) {
        return u"%1 = CASE WHEN v.column%2 = 1 THEN v.column%3 ELSE 사용상품.%1 END"_s
            .arg(QString::fromUtf8(column))
            .arg(flag)
            .arg(value);
    };
    const QString set = u"재고수량 = v.column2, 평균단가 = v.column3, 최근매입처 = v.column4, 최근매입일 = v.column5, "
                                       "최근매입수량 = v.column6, "_s
                        + kept("입고단가", 7, 8) + u", "_s + kept("매입거래처", 9, 10) + u", "_s
                        + kept("도매단가", 11, 12) + u", "_s + kept("소매단가", 13, 14) + u", "_s
                        + kept("기본단가", 15, 16);
    for (int from = 0; from < rows.size(); from += PerStatement) {
        const int n = std::min<int>(PerStatement, int(rows.size()) - from);
        QStringList values;
        QVariantList b;
        for (int k = 0; k < n; ++k) {
            const SlipFigures &f = rows.at(from + k);
            // An unset price binds (0, 0), so its CASE keeps the stored value and the 0 is never
            // written.
            auto opt = [&b](const QVariant &v) {
                b << (v.isValid() ? 1 : 0) << (v.isValid() ? v : QVariant(0));
            };
            // Null partner and date strings are bound as empty text so that those columns are not
            // set to NULL.
            b << f.code << f.재고수량 << f.평균단가 << (f.최근매입처.isNull() ? u""_s : f.최근매입처)
              << (f.최근매입일.isNull() ? u""_s : f.최근매입일) << f.최근매입수량;
            opt(f.입고단가);
            b << (f.매입거래처.isValid() ? 1 : 0) << (f.매입거래처.isValid() ? f.매입거래처 : QVariant(u""_s));
            opt(f.도매단가);
            opt(f.소매단가);
            opt(f.기본단가);
            values << row;
        }
        Db::run(u"UPDATE 사용상품 SET "_s + set + u" FROM (VALUES "_s + values.join(u", "_s)
                    + u") AS v WHERE 사용상품.제품코드 = v.column1"_s,
                b);
    }
}
