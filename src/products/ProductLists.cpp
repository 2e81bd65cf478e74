/*
 * Builds the SQL and bind lists the product list screens run, over the store source or 사용상품
 * directly, and carries out their bulk changes. Each change first checks its input and asks
 * through the message sink, returning -1 when refused. The updates then run inside
 * ProductSql::write, and the count of affected rows is returned. removeProducts instead deletes
 * product by product through cls사용제품, with progress and cancel.
 */
#include "products/ProductLists.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "products/cls사용제품.h"

using namespace Qt::StringLiterals;

namespace ProductLists {

namespace {
// Appended after every LIKE ? so that characters escaped by Db::likeEscape stay literal.
QString esc() { return Db::likeEscapeClause(); }

// Over the network, stock is the store's own row, 0 when the store has none.
QString baseColumns(const ProductSql::Source &src)
{
    // The same shape as ProductFinder's list, narrowed to what these lists show.
    QString stock = src.network ? u"COALESCE(인.재고수량, 0) AS 재고수량"_s : u"제.재고수량"_s;
    QString sell;
    const QString sc = cls사용제품::판매단가컬럼();
    const ProductColumns::Column *c = ProductColumns::find(sc);
    sell = ((src.network && c && c->perStore) ? QString(u"COALESCE(인."_s + sc + u", 0)"_s) : QString(u"제."_s + sc))
        + u" AS 판매단가"_s;
    const QString buy = u"제.입고단가"_s;
    return u"제.제품코드, 제.제품명, 제.규격, 제.바코드, 제.약어, 제.제조사, 제.디자인명, 제.구분키, 제.Chk_Memo, "_s + buy
        + u", "_s + sell + u", "_s + stock;
}
}

QString keyPattern(const QString &master, const QString &large, const QString &middle, const QString &small)
{
    QString p;
    // Widths 3, 3, 3 and 2 match the substr positions byKey reads. A blank level becomes that many
    // single-character wildcards so that later levels keep their place.
    p += master.isEmpty() ? u"___"_s : Db::likeEscape(master);
    p += large.isEmpty() ? u"___"_s : Db::likeEscape(large);
    p += middle.isEmpty() ? u"___"_s : Db::likeEscape(middle);
    p += small.isEmpty() ? u"__"_s : Db::likeEscape(small);
    // Trailing wildcards say nothing more than "%".
    while (p.endsWith(QLatin1Char('_')))
        p.chop(1);
    // With every level blank only "%" is left, which matches every key.
    return p + QLatin1Char('%');
}

ProductSql::ListSql byKey(const QString &pattern)
{
    const ProductSql::Source src = ProductSql::storeSource();
    // The FROM's own binds come first because its placeholders precede the pattern's in the
    // statement text.
    QVariantList b = src.fromBinds();
    b << pattern;
    // Each level name is a correlated lookup on its slice of 구분키 that takes one live row; no match
    // gives NULL.
    auto level = [](const char *table, int pos, int len, const char *as) -> QString {
        return u", (SELECT k.분류명 FROM "_s + QString::fromUtf8(table) + u" AS k WHERE k.분류키 = substr(제.구분키, "_s
            + QString::number(pos) + u", "_s + QString::number(len) + u") AND k.Del_Chk = 0 LIMIT 1) AS "_s
            + QString::fromUtf8(as);
    };
    return {u"SELECT "_s + baseColumns(src) + level("코드마스터", 1, 3, "마스터명") + level("코드대분류", 4, 3, "대분류명")
                + level("코드중분류", 7, 3, "중분류명") + level("코드소분류", 10, 2, "소분류명")
                + u", substr(제.구분키, 1, 3) AS 마스터키, substr(제.구분키, 4, 3) AS 대분류키, substr(제.구분키, 7, 3) AS 중분류키, "
                                 "substr(제.구분키, 10, 2) AS 소분류키"_s
                + src.from() + u" WHERE "_s
                + src.live() + u" AND 제.구분키 LIKE ?"_s + esc() + u" ORDER BY 제.구분키, 제.제품명, 제.제품코드"_s,
            b};
}

ProductSql::ListSql designs(const QString &text)
{
    // lower() on both sides makes the search ignore case, NULL and '' designs fall into one ''
    // group, and ORDER BY 1 sorts by that name.
    return {u"SELECT COALESCE(디자인명, '') AS 디자인명, COUNT(*) AS 상품수 FROM 사용상품 WHERE Del_Chk = 0 AND "
                           "lower(COALESCE(디자인명, '')) LIKE lower(?)"_s
                + esc() + u" GROUP BY COALESCE(디자인명, '') ORDER BY 1"_s,
            {Db::likeContains(text.trimmed())}};
}

ProductSql::ListSql productsOfDesign(const QString &design)
{
    const ProductSql::Source src = ProductSql::storeSource();
    QVariantList b = src.fromBinds();
    b << design;
    return {u"SELECT "_s + baseColumns(src) + src.from() + u" WHERE "_s + src.live()
                + u" AND COALESCE(제.디자인명, '') = ? ORDER BY 제.제품명, 제.제품코드"_s,
            b};
}

int setDesign(const QStringList &codes, const QString &designIn)
{
    // The name is trimmed but may be empty, which writes '' as the design.
    const QString design = designIn.trimmed();
    if (codes.isEmpty()) {
        inform(u"메세지"_s, u"디자인명을 바꿀 상품을 선택하십시오."_s, MsgIcon::Warning);
        return -1;
    }
    if (!ask(u"디자인명 변경"_s, u"선택한 "_s + QString::number(codes.size()) + u"건 상품의 디자인명을 ["_s
                                                  + design + u"](으)로 바꾸시겠습니까?"_s))
        return -1;
    int n = 0;
    const bool ok = ProductSql::write(false, u"ProductLists.setDesign"_s, [&] {
        n = 0;
        const QString now = Clock::stamp();
        // A code that is unknown or already deleted adds 0; a NULL UP_Count counts as 0 before the
        // increment.
        for (const QString &code : codes)
            n += Db::run(u"UPDATE 사용상품 SET 디자인명 = ?, Up_Date = ?, UP_Count = COALESCE(UP_Count, 0) + 1 WHERE 제품코드 = ? AND Del_Chk = 0"_s,
                         {design, now, code})
                     .numRowsAffected();
    });
    // When the write fails, the partial count is dropped and -1 is returned.
    return ok ? n : -1;
}

ProductSql::ListSql unused(const QString &sinceDate, bool onlyWithoutStock)
{
    const ProductSql::Source src = ProductSql::storeSource();
    QVariantList b = src.fromBinds();
    // Dates are compared as text, so sinceDate must share the stored 작업일자 format.
    b << sinceDate;
    QString sql = u"SELECT "_s + baseColumns(src)
        + u", COALESCE((SELECT MAX(l.작업일자) FROM 입출상품 AS l WHERE l.제품코드 = 제.제품코드 AND l.Del_Chk = 0), '') AS 최근거래일"_s
        + src.from() + u" WHERE "_s + src.live()
        + u" AND NOT EXISTS (SELECT 1 FROM 입출상품 AS l2 WHERE l2.제품코드 = 제.제품코드 AND l2.Del_Chk = 0 AND l2.작업일자 >= ?)"_s;
    // Over the network only the store's own stock counts, with a missing row read as 0.
    if (onlyWithoutStock)
        sql += src.network ? u" AND COALESCE(인.재고수량, 0) = 0"_s : u" AND COALESCE(제.재고수량, 0) = 0"_s;
    sql += u" ORDER BY 제.제품명, 제.제품코드"_s;
    return {sql, b};
}

int removeProducts(const QStringList &codes)
{
    if (codes.isEmpty()) {
        inform(u"메세지"_s, u"정리할 상품을 선택하십시오."_s, MsgIcon::Warning);
        return -1;
    }
    if (!askDefaultNo(u"미사용상품정리"_s,
                      u"선택한 "_s + QString::number(codes.size()) + u"건의 상품을 삭제하시겠습니까?"_s))
        return -1;
    int n = 0, i = 0;
    // Each product is deleted on its own, so a cancel keeps those already deleted and stops before
    // the next one.
    sink().allowCancel();
    for (const QString &code : codes) {
        sink().progress(u"미사용 상품을 정리하는 중입니다."_s, ++i, int(codes.size()));
        if (sink().cancelRequested())
            break;
        cls사용제품 p;
        // Codes that are no longer found are skipped without being counted.
        if (!p.RecordSelect(code, cls사용제품::키_제품코드))
            continue;
        // The memo marks the product as removed by this cleanup before UpDate(2) writes it.
        p.Chk_Memo = u"미사용상품정리"_s;
        if (p.UpDate(2))
            ++n;
    }
    // Called after a cancel too, which closes the progress display.
    sink().progressDone();
    return n;
}

ProductSql::ListSql makers(const QString &text)
{
    return {u"SELECT COALESCE(제조사, '') AS 제조사, COUNT(*) AS 상품수 FROM 사용상품 WHERE Del_Chk = 0 AND "
                           "lower(COALESCE(제조사, '')) LIKE lower(?)"_s
                + esc() + u" GROUP BY COALESCE(제조사, '') ORDER BY 1"_s,
            {Db::likeContains(text.trimmed())}};
}

int renameMakers(const QStringList &names, const QString &newNameIn)
{
    const QString newName = newNameIn.trimmed();
    if (names.isEmpty()) {
        inform(u"메세지"_s, u"바꿀 제조사를 선택하십시오."_s, MsgIcon::Warning);
        return -1;
    }
    if (newName.isEmpty()) {
        inform(u"메세지"_s, u"새 제조사명을 입력하십시오."_s, MsgIcon::Warning);
        return -1;
    }
    if (!ask(u"제조회사명정리"_s, u"선택한 제조사 "_s + QString::number(names.size()) + u"개의 이름을 ["_s + newName
                                                 + u"](으)로 바꾸시겠습니까?"_s))
        return -1;
    int n = 0;
    const bool ok = ProductSql::write(false, u"ProductLists.renameMakers"_s, [&] {
        n = 0;
        const QString now = Clock::stamp();
        // Names match on COALESCE(제조사, ''), so choosing "" also renames products with no maker.
        for (const QString &old : names)
            n += Db::run(u"UPDATE 사용상품 SET 제조사 = ?, Up_Date = ?, UP_Count = COALESCE(UP_Count, 0) + 1 "
                                        "WHERE COALESCE(제조사, '') = ? AND Del_Chk = 0"_s,
                         {newName, now, old})
                     .numRowsAffected();
    });
    return ok ? n : -1;
}

int tidyMakerBlanks()
{
    int n = 0;
    ProductSql::write(false, u"ProductLists.tidyMakerBlanks"_s, [&] {
        n = 0;
        QList<QPair<QString, QString>> changes;
        // All distinct names are collected before any UPDATE runs, so the result set is fully read
        // before its rows change.
        QSqlQuery q = Db::run(u"SELECT DISTINCT 제조사 FROM 사용상품 WHERE Del_Chk = 0 AND 제조사 IS NOT NULL"_s);
        while (q.next()) {
            const QString old = q.value(0).toString();
            // simplified() trims the ends and turns each inner run of whitespace into one space: "
            // A   Co " becomes "A Co".
            const QString tidy = old.simplified();
            if (tidy != old)
                changes << qMakePair(old, tidy);
        }
        const QString now = Clock::stamp();
        for (const auto &c : changes)
            n += Db::run(u"UPDATE 사용상품 SET 제조사 = ?, Up_Date = ? WHERE 제조사 = ? AND Del_Chk = 0"_s, {c.second, now, c.first})
                     .numRowsAffected();
    });
    // Unlike the other changes, this returns the count alone, with no -1 case.
    return n;
}
}
