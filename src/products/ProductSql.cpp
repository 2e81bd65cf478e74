#include "products/ProductSql.h"
#include "products/ComboItem.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/Settings.h"
#include <QSqlRecord>

namespace ProductSql {

namespace {
const QString kStoreTable = QStringLiteral("인트_사용상품");

QString esc() { return Db::likeEscapeClause(); }

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString zeroOf(const ProductColumns::Column &c)
{
    return std::holds_alternative<QString ProductRow::*>(c.member) ? QStringLiteral("''") : QStringLiteral("0");
}
}

bool isNetworkMode()
{
    return settings().store.num(QStringLiteral("기초관리")) == 4 || app().ConnectTarget == 6;
}

bool nameSearchContains() { return settings().ini.num(QStringLiteral("상품명검색법")) == 1; }

QString Source::columns() const
{
    QStringList out;
    for (const ProductColumns::Column &c : ProductColumns::all()) {
        if (network && c.perStore)
            out << QStringLiteral("COALESCE(인.") + c.name + QStringLiteral(", ") + zeroOf(c) + QStringLiteral(") AS ") + c.name;
        else
            out << QStringLiteral("제.") + c.name;
    }
    return out.join(QStringLiteral(", "));
}

QString Source::from() const
{
    QString f = QStringLiteral(" FROM ") + table + QStringLiteral(" AS 제");
    if (network)
        f += QStringLiteral(" LEFT JOIN 인트_사용상품 AS 인 ON 인.매장코드 = ? AND 인.제품코드 = 제.제품코드");
    return f;
}

QVariantList Source::fromBinds() const
{
    if (network)
        return {store};
    return {};
}

QString Source::live() const
{
    return nullIsLive ? QStringLiteral("COALESCE(제.Del_Chk, 0) = 0") : QStringLiteral("제.Del_Chk = 0");
}

QString classRowCounts(const QString &a)
{
    return QStringLiteral("(") + a + QStringLiteral(".Del_Chk = 0 OR (") + a + QStringLiteral(".Del_Chk = 1 AND ") + a
        + QStringLiteral(".관리자_memo LIKE '%소멸삭제'))");
}

QString Source::classNames() const
{
    return QStringLiteral(", (SELECT c.분류명칭 FROM 상품분류코드 AS c WHERE c.분류코드 = 제.제품분류 AND ") + classRowCounts(QStringLiteral("c"))
        + QStringLiteral(" ORDER BY c.Del_Chk LIMIT 1) AS 분류명칭")
        + QStringLiteral(", (SELECT g.구분명칭 FROM 상품구분코드 AS g WHERE g.구분코드 = 제.가격분류 AND ") + classRowCounts(QStringLiteral("g"))
        + QStringLiteral(" ORDER BY g.Del_Chk LIMIT 1) AS 구분명칭");
}

Source storeSource()
{
    Source s;
    s.table = QStringLiteral("사용상품");
    s.network = isNetworkMode();
    s.store = app().StoreCode;
    return s;
}

Source catalogueSource()
{
    Source s;
    s.table = QStringLiteral("제품");
    s.nullIsLive = true;
    return s;
}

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
        logError(QStringLiteral("ProductSql::rows"), e.text + QStringLiteral(" | ") + e.sql);
    }
    return out;
}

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
        logError(QStringLiteral("ProductSql::first"), e.text + QStringLiteral(" | ") + e.sql);
        return false;
    }
}

void ensureStoreRow(const QString &store, const QString &code)
{
    Db::run(QStringLiteral("INSERT INTO 인트_사용상품 (매장코드, 제품코드) VALUES (?, ?) ON CONFLICT (매장코드, 제품코드) DO NOTHING"),
            {store, code});
}

int update(const Source &src, const QString &code, const Assignments &set, const QString &extraSet)
{
    QStringList baseSql, storeSql;
    QVariantList baseBinds, storeBinds;
    for (const auto &a : set) {
        const ProductColumns::Column *c = ProductColumns::find(a.first);
        if (src.network && c && c->perStore) {
            storeSql << a.first + QStringLiteral(" = ?");
            storeBinds << a.second;
        } else {
            baseSql << a.first + QStringLiteral(" = ?");
            baseBinds << a.second;
        }
    }
    if (!extraSet.isEmpty())
        baseSql << extraSet;

    int matched = 0;
    if (!baseSql.isEmpty()) {
        baseBinds << code;
        QSqlQuery q = Db::run(QStringLiteral("UPDATE ") + src.table + QStringLiteral(" SET ") + baseSql.join(QStringLiteral(", "))
                                  + QStringLiteral(" WHERE 제품코드 = ?"),
                              baseBinds);
        matched = q.numRowsAffected();
    } else {
        matched = Db::run(QStringLiteral("SELECT 1 FROM ") + src.table + QStringLiteral(" WHERE 제품코드 = ?"), {code}).next() ? 1 : 0;
    }
    if (matched > 0 && !storeSql.isEmpty()) {
        ensureStoreRow(src.store, code);
        storeBinds << src.store << code;
        Db::run(QStringLiteral("UPDATE 인트_사용상품 SET ") + storeSql.join(QStringLiteral(", "))
                    + QStringLiteral(" WHERE 매장코드 = ? AND 제품코드 = ?"),
                storeBinds);
    }
    return matched;
}

void insert(const Source &src, const ProductRow &row)
{
    QStringList names, marks;
    QVariantList binds;
    for (const ProductColumns::Column &c : ProductColumns::all()) {
        names << c.name;
        marks << QStringLiteral("?");
        binds << ProductColumns::bindValue(row, c);
    }
    Db::run(QStringLiteral("INSERT INTO ") + src.table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
            binds);
    if (!src.network)
        return;
    QStringList sn = {QStringLiteral("매장코드"), QStringLiteral("제품코드")};
    QStringList sm = {QStringLiteral("?"), QStringLiteral("?")};
    QStringList upd;
    QVariantList sb = {src.store, row.제품코드};
    for (const ProductColumns::Column &c : ProductColumns::all()) {
        if (!c.perStore)
            continue;
        sn << c.name;
        sm << QStringLiteral("?");
        sb << ProductColumns::bindValue(row, c);
        upd << c.name + QStringLiteral(" = excluded.") + c.name;
    }
    // A row left over from a product removed earlier takes the new values.
    Db::run(QStringLiteral("INSERT INTO 인트_사용상품 (") + sn.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + sm.join(QStringLiteral(", "))
                + QStringLiteral(") ON CONFLICT (매장코드, 제품코드) DO UPDATE SET ") + upd.join(QStringLiteral(", ")),
            sb);
}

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
        logError(routine, e.text + QStringLiteral(" | ") + e.sql);
        return false;
    }
}

QString highestCode(const QString &table, const QString &column, const QString &prefix, int width)
{
    // substr keeps the prefix test exact (LIKE ignores case on SQLite);
    // among equal-width digit codes text order is number order.
    QSqlQuery q = Db::run(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE substr(") + column
                              + QStringLiteral(", 1, ?) = ? AND length(") + column + QStringLiteral(") = ? ORDER BY ") + column + QStringLiteral(" DESC"),
                          {int(prefix.size()), prefix.isNull() ? QStringLiteral("") : prefix, width});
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
    QString order = QStringLiteral("제.제품명, 제.제품코드");
};

Cond condition(const Source &src, int kind, const QString &text, bool withExt)
{
    // A column as read: the store's own value for per-store columns.
    auto col = [&src](const char *name) -> QString {
        const QString n = QString::fromUtf8(name);
        const ProductColumns::Column *c = ProductColumns::find(n);
        return (src.network && c && c->perStore ? QStringLiteral("인.") : QStringLiteral("제.")) + n;
    };
    Cond c;
    const QString t = text.trimmed();
    switch (kind) {
    case ProductSearch::코드:
        c.sql = QStringLiteral("제.제품코드 LIKE ?") + esc();
        c.binds << Db::likePrefix(t);
        c.order = QStringLiteral("제.제품코드");
        break;
    case ProductSearch::제품명:
        c.sql = QStringLiteral("lower(제.제품명) LIKE lower(?)") + esc();
        c.binds << (nameSearchContains() ? Db::likeContains(t) : Db::likePrefix(t));
        break;
    case ProductSearch::제조사:
        c.sql = QStringLiteral("lower(제.제조사) LIKE lower(?)") + esc();
        c.binds << Db::likeContains(t);
        break;
    case ProductSearch::약어:
        c.sql = QStringLiteral("lower(제.약어) LIKE lower(?)") + esc();
        c.binds << Db::likePrefix(t);
        c.order = QStringLiteral("제.약어, 제.제품코드");
        break;
    case ProductSearch::바코드:
        c.sql = QStringLiteral("(제.바코드 LIKE ?") + esc() + QStringLiteral(" OR 제.사용자코드 LIKE ?") + esc();
        c.binds << Db::likePrefix(t) << Db::likePrefix(t);
        if (withExt) {
            c.sql += QStringLiteral(" OR EXISTS (SELECT 1 FROM 확장바코드 AS x WHERE x.제품코드 = 제.제품코드 AND x.Del_Chk = 0 AND x.바코드 LIKE ?")
                + esc() + QLatin1Char(')');
            c.binds << Db::likePrefix(t);
        }
        c.sql += QLatin1Char(')');
        break;
    case ProductSearch::분류명:
        c.sql = QStringLiteral("제.제품분류 IN (SELECT c2.분류코드 FROM 상품분류코드 AS c2 WHERE lower(c2.분류명칭) LIKE lower(?)") + esc()
            + QStringLiteral(" AND ") + classRowCounts(QStringLiteral("c2")) + QLatin1Char(')');
        c.binds << Db::likeContains(t);
        break;
    case ProductSearch::가격분류명:
        c.sql = QStringLiteral("제.가격분류 IN (SELECT g2.구분코드 FROM 상품구분코드 AS g2 WHERE lower(g2.구분명칭) LIKE lower(?)") + esc()
            + QStringLiteral(" AND ") + classRowCounts(QStringLiteral("g2")) + QLatin1Char(')');
        c.binds << Db::likeContains(t);
        break;
    case ProductSearch::메모:
        c.sql = QStringLiteral("lower(제.Chk_Memo) LIKE lower(?)") + esc();
        c.binds << Db::likeContains(t);
        break;
    case ProductSearch::미분류:
        c.sql = QStringLiteral("COALESCE(제.제품분류, '') = ''");
        break;
    case ProductSearch::입고단가없음:
        c.sql = QStringLiteral("COALESCE(") + col("입고단가") + QStringLiteral(", 0) = 0");
        break;
    case ProductSearch::매입거래처:
        c.sql = col("매입거래처") + QStringLiteral(" = ?");
        c.binds << t;
        break;
    case ProductSearch::바코드없음:
        c.sql = QStringLiteral("COALESCE(제.바코드, '') = ''");
        break;
    case ProductSearch::적재자동:
        c.sql = QStringLiteral("COALESCE(") + col("적재자동계산") + QStringLiteral(", 0) = 1");
        break;
    case ProductSearch::할인판매:
        c.sql = QStringLiteral("제.할인판매 = 1");
        break;
    case ProductSearch::조제약:
        c.sql = QStringLiteral("제.조제약여부 = 1");
        break;
    case ProductSearch::재고부족:
        c.sql = QStringLiteral("COALESCE(") + col("재고수량") + QStringLiteral(", 0) < 0");
        break;
    case ProductSearch::창고부족:
        c.sql = QStringLiteral("COALESCE(") + col("창고수량") + QStringLiteral(", 0) < 0");
        break;
    case ProductSearch::매장부족:
        c.sql = QStringLiteral("COALESCE(") + col("재고수량") + QStringLiteral(", 0) - COALESCE(") + col("창고수량") + QStringLiteral(", 0) < 0");
        break;
    default:
        c.sql = QStringLiteral("1 = 1");
        break;
    }
    return c;
}

void addClassFilter(QString &where, QVariantList &binds, const QString &column, const QString &value)
{
    if (value.isEmpty())
        return;
    if (value == ComboIds::unclassified()) {
        where += QStringLiteral(" AND COALESCE(제.") + column + QStringLiteral(", '') = ''");
    } else {
        where += QStringLiteral(" AND 제.") + column + QStringLiteral(" = ?");
        binds << value;
    }
}
}

ListSql listSql(const Source &src, int kind, const QString &text, const ProductFilter &filter, bool withExt, const QString &selectList,
                const QString &joins)
{
    const Cond c = condition(src, kind, text, withExt);
    QVariantList binds = src.fromBinds();
    QString where = QStringLiteral(" WHERE ") + src.live() + QStringLiteral(" AND ") + c.sql;
    binds << c.binds;
    addClassFilter(where, binds, QStringLiteral("제품분류"), filter.제품분류);
    addClassFilter(where, binds, QStringLiteral("가격분류"), filter.가격분류);
    if (!filter.매입거래처.isEmpty()) {
        where += (src.network ? QStringLiteral(" AND 인.매입거래처 = ?") : QStringLiteral(" AND 제.매입거래처 = ?"));
        binds << filter.매입거래처;
    }
    if (filter.비조제약)
        where += QStringLiteral(" AND COALESCE(제.조제약여부, 0) <> 1");
    if (!filter.codes.isEmpty()) {
        where += QStringLiteral(" AND 제.제품코드 IN (") + QStringList(filter.codes.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
        for (const QString &code : filter.codes)
            binds << code;
    } else if (filter.noCodes) {
        where += QStringLiteral(" AND 1 = 0");
    }
    const QString select = selectList.isEmpty() ? src.columns() + src.classNames() : selectList;
    return {QStringLiteral("SELECT ") + select + src.from() + joins + where + QStringLiteral(" ORDER BY ") + c.order, binds};
}

QList<ProductRow> dataLoad(const Source &src, int kind, const QString &text, const ProductFilter &filter, bool withExt)
{
    const ListSql l = listSql(src, kind, text, filter, withExt);
    return rows(l.sql, l.binds);
}

QList<TouchKey> touchKeys(const Source &src, int level, const QString &prefix, bool onlyInUse)
{
    static const struct { int pos; int len; const char *table; } levels[] = {
        {1, 3, "코드마스터"}, {4, 3, "코드대분류"}, {7, 3, "코드중분류"}, {10, 2, "코드소분류"}};
    QList<TouchKey> out;
    if (level < 0 || level > 3)
        return out;
    const auto &lv = levels[level];
    const QString part = QStringLiteral("substr(제.구분키, %1, %2)").arg(lv.pos).arg(lv.len);
    const QString none = QString(lv.len, QLatin1Char('0'));
    const QString sql = QStringLiteral("SELECT DISTINCT ") + part + QStringLiteral(" AS GKEY, COALESCE(k.순서, 0) AS 순서, COALESCE(k.분류명, '') AS 분류명")
        + QStringLiteral(" FROM ") + src.table + QStringLiteral(" AS 제 LEFT JOIN ") + QString::fromUtf8(lv.table) + QStringLiteral(" AS k ON k.분류키 = ")
        + part + QStringLiteral(" WHERE 제.구분키 LIKE ?") + esc() + QStringLiteral(" AND length(") + part + QStringLiteral(") = ? AND ") + part
        + QStringLiteral(" <> ? AND ") + (onlyInUse ? QStringLiteral("(k.사용구분 = 1 OR k.사용구분 IS NULL) AND ") : QString()) + src.live()
        + QStringLiteral(" ORDER BY 2, 3, 1");
    try {
        QSqlQuery q = Db::run(sql, {Db::likePrefix(prefix), lv.len, none});
        while (q.next())
            out << TouchKey{q.value(0).toString(), q.value(2).toString(), q.value(1).toInt()};
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(QStringLiteral("TouchDataLoad"), e.text);
    }
    return out;
}

QList<ProductRow> touchGroup(const Source &src, const QString &prefix)
{
    QVariantList binds = src.fromBinds();
    binds << Db::likePrefix(prefix);
    return rows(QStringLiteral("SELECT ") + src.columns() + src.classNames() + src.from() + QStringLiteral(" WHERE ") + src.live()
                    + QStringLiteral(" AND 제.구분키 LIKE ?") + esc() + QStringLiteral(" ORDER BY 제.제품명, 제.제품코드"),
                binds);
}

QList<ProductRow> touchByName(const Source &src, const QString &text, bool startsWith)
{
    QVariantList binds = src.fromBinds();
    binds << (startsWith ? Db::likePrefix(text.trimmed()) : Db::likeContains(text.trimmed()));
    return rows(QStringLiteral("SELECT ") + src.columns() + src.classNames() + src.from() + QStringLiteral(" WHERE ") + src.live()
                    + QStringLiteral(" AND lower(제.제품명) LIKE lower(?)") + esc() + QStringLiteral(" ORDER BY 제.제품명, 제.제품코드"),
                binds);
}

QList<ShortcutProduct> shortcuts(const Source &src)
{
    QList<ShortcutProduct> out;
    // The per-store join comes after the shortcut table's own join.
    QString from = QStringLiteral(" FROM 바로가기상품 AS 바 LEFT JOIN ") + src.table + QStringLiteral(" AS 제 ON 제.제품코드 = 바.상품코드 AND ") + src.live();
    if (src.network)
        from += QStringLiteral(" LEFT JOIN 인트_사용상품 AS 인 ON 인.매장코드 = ? AND 인.제품코드 = 제.제품코드");
    try {
        QSqlQuery q = Db::run(QStringLiteral("SELECT 바.일련번호 AS 바일련번호, 바.상품코드 AS 바상품코드, 바.출력순서 AS 바출력순서, 제.제품코드 AS 바찾음, ")
                                  + src.columns() + src.classNames() + from + QStringLiteral(" ORDER BY 바.출력순서, 바.일련번호"),
                              src.fromBinds());
        while (q.next()) {
            ShortcutProduct s;
            const QSqlRecord r = q.record();
            s.일련번호 = r.value(QStringLiteral("바일련번호")).toInt();
            s.상품코드 = r.value(QStringLiteral("바상품코드")).toString();
            s.출력순서 = r.value(QStringLiteral("바출력순서")).toInt();
            s.found = !r.value(QStringLiteral("바찾음")).isNull();
            if (s.found)
                ProductColumns::read(s.product, r);
            out << s;
        }
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(QStringLiteral("TouchDataLOad_Key"), e.text);
    }
    return out;
}

} // namespace ProductSql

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
            throw SqlError(QStringLiteral("no product code left"), QString(), QString());
        if (!given.isEmpty() && Db::run(QStringLiteral("SELECT 1 FROM ") + src.table + QStringLiteral(" WHERE 제품코드 = ?"), {r.제품코드}).next()) {
            refused = true;
            return;
        }
        r.Del_Chk = 0;
        r.UP_Count = 0;
        r.Up_Date = Clock::stamp();
        if (r.매장코드.isEmpty())
            r.매장코드 = app().StoreCode;
        insert(src, r);
        written = r;
    });
    if (refused) {
        inform(QStringLiteral("메세지"), QStringLiteral("[") + given + QStringLiteral("] 이미 등록된 제품코드입니다."), MsgIcon::Warning);
        return false;
    }
    if (ok)
        row = written;
    return ok;
}

void ProductSql::writeSlipFigures(const QList<SlipFigures> &rows)
{
    static const QString row = QStringLiteral(
        "(CAST(? AS TEXT), CAST(? AS DOUBLE PRECISION), CAST(? AS BIGINT), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS DOUBLE PRECISION), "
        "CAST(? AS INTEGER), CAST(? AS BIGINT), CAST(? AS INTEGER), CAST(? AS TEXT), CAST(? AS INTEGER), CAST(? AS BIGINT), "
        "CAST(? AS INTEGER), CAST(? AS BIGINT), CAST(? AS INTEGER), CAST(? AS BIGINT))");
    constexpr int PerStatement = 500;
    auto kept = [](const char *column, int flag, int value) {
        return QStringLiteral("%1 = CASE WHEN v.column%2 = 1 THEN v.column%3 ELSE 사용상품.%1 END")
            .arg(QString::fromUtf8(column))
            .arg(flag)
            .arg(value);
    };
    const QString set = QStringLiteral("재고수량 = v.column2, 평균단가 = v.column3, 최근매입처 = v.column4, 최근매입일 = v.column5, "
                                       "최근매입수량 = v.column6, ")
                        + kept("입고단가", 7, 8) + QStringLiteral(", ") + kept("매입거래처", 9, 10) + QStringLiteral(", ")
                        + kept("도매단가", 11, 12) + QStringLiteral(", ") + kept("소매단가", 13, 14) + QStringLiteral(", ")
                        + kept("기본단가", 15, 16);
    for (int from = 0; from < rows.size(); from += PerStatement) {
        const int n = std::min<int>(PerStatement, int(rows.size()) - from);
        QStringList values;
        QVariantList b;
        for (int k = 0; k < n; ++k) {
            const SlipFigures &f = rows.at(from + k);
            auto opt = [&b](const QVariant &v) {
                b << (v.isValid() ? 1 : 0) << (v.isValid() ? v : QVariant(0));
            };
            b << f.code << f.재고수량 << f.평균단가 << (f.최근매입처.isNull() ? QStringLiteral("") : f.최근매입처)
              << (f.최근매입일.isNull() ? QStringLiteral("") : f.최근매입일) << f.최근매입수량;
            opt(f.입고단가);
            b << (f.매입거래처.isValid() ? 1 : 0) << (f.매입거래처.isValid() ? f.매입거래처 : QVariant(QStringLiteral("")));
            opt(f.도매단가);
            opt(f.소매단가);
            opt(f.기본단가);
            values << row;
        }
        Db::run(QStringLiteral("UPDATE 사용상품 SET ") + set + QStringLiteral(" FROM (VALUES ") + values.join(QStringLiteral(", "))
                    + QStringLiteral(") AS v WHERE 사용상품.제품코드 = v.column1"),
                b);
    }
}
