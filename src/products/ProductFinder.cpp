/*
 * Turns the search settings of a product screen into one list statement over either the store or
 * the catalogue source. The class and price-class names are joined in, and the chosen selling
 * price is aliased 판매단가. A name search typed only in consonants is resolved first: consonantCodes
 * reads the live names that allow it, compares their initials in C++, and the matching codes
 * replace the text as a code filter. The initials helpers are plain string functions used by that
 * path and by in-memory matching.
 */
#include "products/ProductFinder.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "products/cls사용제품.h"
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {
// Initial consonants in Unicode order. A syllable's index is its offset from U+AC00 divided by 588
// (21 medials × 28 finals): 사 U+C0AC gives 5292 / 588 = 9, which is ㅅ.
const char16_t kInitials[19] = {u'ㄱ', u'ㄲ', u'ㄴ', u'ㄷ', u'ㄸ', u'ㄹ', u'ㅁ', u'ㅂ', u'ㅃ', u'ㅅ',
                                u'ㅆ', u'ㅇ', u'ㅈ', u'ㅉ', u'ㅊ', u'ㅋ', u'ㅌ', u'ㅍ', u'ㅎ'};

bool isSyllable(QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; }
bool isConsonant(QChar c) { return c.unicode() >= 0x3131 && c.unicode() <= 0x314E; }

// A column of the list as read: the store's own value for per-store columns.
QString listColumn(const ProductSql::Source &src, const QString &name)
{
    // Per-store columns come from the store's row (alias 인), with '' as the default for text and 0
    // otherwise; for example, 재고수량 over the network becomes COALESCE(인.재고수량, 0) AS 재고수량. Unknown
    // names and local sources read 제 directly.
    const ProductColumns::Column *c = ProductColumns::find(name);
    if (src.network && c && c->perStore) {
        const bool isText = std::holds_alternative<QString ProductRow::*>(c->member);
        return u"COALESCE(인."_s + name + (isText ? u", '')"_s : u", 0)"_s) + u" AS "_s + name;
    }
    return u"제."_s + name;
}
}

// Kinds with needsText false list by their condition alone and ignore the search text.
const QList<ProductFinder::Choice> &ProductFinder::choices()
{
    static const QList<Choice> list = {
        {ProductSearch::제품명, u"상품명"_s, true},
        {초성, u"상품명 초성"_s, true},
        {ProductSearch::코드, u"제품코드"_s, true},
        {ProductSearch::바코드, u"바코드"_s, true},
        {ProductSearch::약어, u"약어"_s, true},
        {ProductSearch::제조사, u"제조사"_s, true},
        {ProductSearch::분류명, u"상품분류명"_s, true},
        {ProductSearch::가격분류명, u"가격분류명"_s, true},
        {ProductSearch::메모, u"메모"_s, true},
        {ProductSearch::매입거래처, u"매입거래처코드"_s, true},
        {ProductSearch::전체, u"전체 상품"_s, false},
        {ProductSearch::미분류, u"분류 없는 상품"_s, false},
        {ProductSearch::입고단가없음, u"매입단가 없는 상품"_s, false},
        {ProductSearch::바코드없음, u"바코드 없는 상품"_s, false},
        {ProductSearch::적재자동, u"적정재고 자동계산 상품"_s, false},
        {ProductSearch::할인판매, u"할인판매 상품"_s, false},
        {ProductSearch::조제약, u"조제약"_s, false},
        {ProductSearch::재고부족, u"재고 부족(0 미만)"_s, false},
        {ProductSearch::창고부족, u"창고재고 부족"_s, false},
        {ProductSearch::매장부족, u"매장재고 부족"_s, false},
    };
    return list;
}

// A kind that is not in the menu counts as needing no text.
bool ProductFinder::needsText(int kind)
{
    for (const Choice &c : choices())
        if (c.kind == kind)
            return c.needsText;
    return false;
}

QString ProductFinder::sellingColumn() { return cls사용제품::판매단가컬럼(); }

// For example, 제품명 with "ㅅ ㄱ" gives 초성, while "사과" or "ㅅa" stays 제품명.
int ProductFinder::effectiveKind() const
{
    if (kind == ProductSearch::제품명 && isConsonantText(text))
        return 초성;
    return kind;
}

ProductSql::ListSql ProductFinder::statement() const
{
    const ProductSql::Source src = catalogue ? ProductSql::catalogueSource() : ProductSql::storeSource();
    QStringList cols;
    for (const char *n : {"제품코드", "제품명", "규격", "바코드", "사용자코드", "약어", "제조사", "제품분류", "가격분류", "입고단가", "도매단가", "소매단가",
                          "기본단가", "재고수량", "창고수량", "적정재고", "안전재고", "디자인명", "매입거래처", "Chk_Memo", "구분키", "포장수량",
                          "자음검색여부", "평균단가"})
        cols << listColumn(src, QString::fromUtf8(n));
    {
        // The chosen selling column is read the way listColumn would read it but is always aliased
        // 판매단가, so lists need not know which price column the settings picked.
        const QString sc = sellingColumn();
        const ProductColumns::Column *c = ProductColumns::find(sc);
        cols << ((src.network && c && c->perStore) ? QString(u"COALESCE(인."_s + sc + u", 0)"_s) : QString(u"제."_s + sc))
                + u" AS 판매단가"_s;
    }
    // The class names joined once per list rather than looked up per row:
    // of the rows that count (live, or deleted for good), the live one.
    auto names = [](const char *table, const char *code, const char *name, const char *alias) -> QString {
        // The text ends at "제." so the caller appends the product column: names(..., "분") + "제품분류"
        // joins on 분.코드 = 제.제품분류.
        const QString a = QString::fromUtf8(alias);
        return u" LEFT JOIN (SELECT x."_s + QString::fromUtf8(code) + u" AS 코드, x."_s + QString::fromUtf8(name)
            + u" AS 명칭, ROW_NUMBER() OVER (PARTITION BY x."_s + QString::fromUtf8(code)
            + u" ORDER BY x.Del_Chk) AS 순번 FROM "_s + QString::fromUtf8(table) + u" AS x WHERE "_s
            + ProductSql::classRowCounts(u"x"_s) + u") AS "_s + a + u" ON "_s + a + u".순번 = 1 AND "_s
            + a + u".코드 = 제."_s;
    };
    const QString joins = names("상품분류코드", "분류코드", "분류명칭", "분") + u"제품분류"_s
        + names("상품구분코드", "구분코드", "구분명칭", "구") + u"가격분류"_s;
    const QString select = cols.join(u", "_s) + u", 분.명칭 AS 분류명칭, 구.명칭 AS 구분명칭"_s;

    const int k = effectiveKind();
    // The consonant matches reach the list as an explicit code list under the 전체 kind, with the
    // search text cleared.
    if (k == 초성) {
        ProductFilter f = filter;
        // consonantCodes returns codes ordered by name, so the cap below keeps the first 30000
        // names.
        f.codes = consonantCodes(src, text);
        // Both databases take this many bound values in one statement.
        if (f.codes.size() > 30000)
            f.codes.resize(30000);
        f.noCodes = true;
        return ProductSql::listSql(src, ProductSearch::전체, QString(), f, false, select, joins);
    }
    return ProductSql::listSql(src, k, text, filter, !catalogue, select, joins);
}

QString ProductFinder::initials(const QString &name)
{
    QString out;
    out.reserve(name.size());
    // Blanks are dropped and other characters lowered, so "사 과A" becomes "ㅅㄱa".
    for (QChar c : name) {
        if (isSyllable(c))
            out += QChar(kInitials[(c.unicode() - 0xAC00) / 588]);
        else if (!c.isSpace())
            out += c.toLower();
    }
    return out;
}

bool ProductFinder::isConsonantText(const QString &text)
{
    bool any = false;
    for (QChar c : text) {
        if (c.isSpace())
            continue;
        if (!isConsonant(c))
            return false;
        any = true;
    }
    // Text that is empty or only blanks gives false, so a blank search never switches to 초성.
    return any;
}

bool ProductFinder::consonantMatch(const QString &name, const QString &query)
{
    const QString q = initials(query);
    // An empty query matches nothing rather than every name.
    return !q.isEmpty() && initials(name).contains(q);
}

QStringList ProductFinder::consonantCodes(const ProductSql::Source &src, const QString &query)
{
    QStringList out;
    const QString q = initials(query);
    if (q.isEmpty())
        return out;
    try {
        QVariantList binds = src.fromBinds();
        // Initials are not stored, so every live product that allows the search is read and
        // filtered here; the binds are those of the source's FROM.
        QSqlQuery r = Db::run(u"SELECT 제.제품코드, 제.제품명"_s + src.from() + u" WHERE "_s + src.live()
                                  + u" AND 제.자음검색여부 = 1 ORDER BY 제.제품명, 제.제품코드"_s,
                              binds);
        while (r.next())
            if (initials(r.value(1).toString()).contains(q))
                out << r.value(0).toString();
    } catch (const SqlError &e) {
        // A failed query is logged, not thrown, so the search simply shows fewer or no products.
        logError(u"ProductFinder.consonantCodes"_s, e.text);
    }
    return out;
}
