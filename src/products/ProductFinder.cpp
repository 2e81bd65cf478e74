#include "products/ProductFinder.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "products/cls사용제품.h"
#include <QSqlQuery>

namespace {
const char16_t kInitials[19] = {u'ㄱ', u'ㄲ', u'ㄴ', u'ㄷ', u'ㄸ', u'ㄹ', u'ㅁ', u'ㅂ', u'ㅃ', u'ㅅ',
                                u'ㅆ', u'ㅇ', u'ㅈ', u'ㅉ', u'ㅊ', u'ㅋ', u'ㅌ', u'ㅍ', u'ㅎ'};

bool isSyllable(QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; }
bool isConsonant(QChar c) { return c.unicode() >= 0x3131 && c.unicode() <= 0x314E; }

// A column of the list as read: the store's own value for per-store columns.
QString listColumn(const ProductSql::Source &src, const QString &name)
{
    const ProductColumns::Column *c = ProductColumns::find(name);
    if (src.network && c && c->perStore) {
        const bool isText = std::holds_alternative<QString ProductRow::*>(c->member);
        return QStringLiteral("COALESCE(인.") + name + (isText ? QStringLiteral(", '')") : QStringLiteral(", 0)")) + QStringLiteral(" AS ") + name;
    }
    return QStringLiteral("제.") + name;
}
}

const QList<ProductFinder::Choice> &ProductFinder::choices()
{
    static const QList<Choice> list = {
        {ProductSearch::제품명, QStringLiteral("상품명"), true},
        {초성, QStringLiteral("상품명 초성"), true},
        {ProductSearch::코드, QStringLiteral("제품코드"), true},
        {ProductSearch::바코드, QStringLiteral("바코드"), true},
        {ProductSearch::약어, QStringLiteral("약어"), true},
        {ProductSearch::제조사, QStringLiteral("제조사"), true},
        {ProductSearch::분류명, QStringLiteral("상품분류명"), true},
        {ProductSearch::가격분류명, QStringLiteral("가격분류명"), true},
        {ProductSearch::메모, QStringLiteral("메모"), true},
        {ProductSearch::매입거래처, QStringLiteral("매입거래처코드"), true},
        {ProductSearch::전체, QStringLiteral("전체 상품"), false},
        {ProductSearch::미분류, QStringLiteral("분류 없는 상품"), false},
        {ProductSearch::입고단가없음, QStringLiteral("매입단가 없는 상품"), false},
        {ProductSearch::바코드없음, QStringLiteral("바코드 없는 상품"), false},
        {ProductSearch::적재자동, QStringLiteral("적정재고 자동계산 상품"), false},
        {ProductSearch::할인판매, QStringLiteral("할인판매 상품"), false},
        {ProductSearch::조제약, QStringLiteral("조제약"), false},
        {ProductSearch::재고부족, QStringLiteral("재고 부족(0 미만)"), false},
        {ProductSearch::창고부족, QStringLiteral("창고재고 부족"), false},
        {ProductSearch::매장부족, QStringLiteral("매장재고 부족"), false},
    };
    return list;
}

bool ProductFinder::needsText(int kind)
{
    for (const Choice &c : choices())
        if (c.kind == kind)
            return c.needsText;
    return false;
}

QString ProductFinder::sellingColumn() { return cls사용제품::판매단가컬럼(); }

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
        const QString sc = sellingColumn();
        const ProductColumns::Column *c = ProductColumns::find(sc);
        cols << ((src.network && c && c->perStore) ? QString(QStringLiteral("COALESCE(인.") + sc + QStringLiteral(", 0)")) : QString(QStringLiteral("제.") + sc))
                + QStringLiteral(" AS 판매단가");
    }
    // The class names joined once per list rather than looked up per row:
    // of the rows that count (live, or deleted for good), the live one.
    auto names = [](const char *table, const char *code, const char *name, const char *alias) -> QString {
        const QString a = QString::fromUtf8(alias);
        return QStringLiteral(" LEFT JOIN (SELECT x.") + QString::fromUtf8(code) + QStringLiteral(" AS 코드, x.") + QString::fromUtf8(name)
            + QStringLiteral(" AS 명칭, ROW_NUMBER() OVER (PARTITION BY x.") + QString::fromUtf8(code)
            + QStringLiteral(" ORDER BY x.Del_Chk) AS 순번 FROM ") + QString::fromUtf8(table) + QStringLiteral(" AS x WHERE ")
            + ProductSql::classRowCounts(QStringLiteral("x")) + QStringLiteral(") AS ") + a + QStringLiteral(" ON ") + a + QStringLiteral(".순번 = 1 AND ")
            + a + QStringLiteral(".코드 = 제.");
    };
    const QString joins = names("상품분류코드", "분류코드", "분류명칭", "분") + QStringLiteral("제품분류")
        + names("상품구분코드", "구분코드", "구분명칭", "구") + QStringLiteral("가격분류");
    const QString select = cols.join(QStringLiteral(", ")) + QStringLiteral(", 분.명칭 AS 분류명칭, 구.명칭 AS 구분명칭");

    const int k = effectiveKind();
    if (k == 초성) {
        ProductFilter f = filter;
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
    return any;
}

bool ProductFinder::consonantMatch(const QString &name, const QString &query)
{
    const QString q = initials(query);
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
        QSqlQuery r = Db::run(QStringLiteral("SELECT 제.제품코드, 제.제품명") + src.from() + QStringLiteral(" WHERE ") + src.live()
                                  + QStringLiteral(" AND 제.자음검색여부 = 1 ORDER BY 제.제품명, 제.제품코드"),
                              binds);
        while (r.next())
            if (initials(r.value(1).toString()).contains(q))
                out << r.value(0).toString();
    } catch (const SqlError &e) {
        logError(QStringLiteral("ProductFinder.consonantCodes"), e.text);
    }
    return out;
}
