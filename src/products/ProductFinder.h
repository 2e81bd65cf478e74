#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include "products/ComboItem.h"
#include "products/ProductSql.h"

// The search of the product screens: every condition of the product list
// loader, plus the initial-consonant search ("ㅅㄱ" finds "사과", "수건").
// Builds the statement a list model runs; holds no widgets.
class ProductFinder
{
public:
    // Search kinds beyond ProductSearch::Kind.
    static constexpr int 초성 = 100;

    struct Choice
    {
        int kind;
        QString label;
        bool needsText; // the kind reads the search text
    };
    // The kinds a screen offers, in menu order.
    static const QList<Choice> &choices();
    static bool needsText(int kind);

    int kind = 1; // ProductSearch::제품명
    QString text;
    ProductFilter filter;
    bool catalogue = false; // search the catalogue 제품 instead of 사용상품

    // The list statement with the columns of the product lists (code, name,
    // 규격, barcode, user code, abbreviation, maker, class names,
    // prices, stock, design, usual partner, memo). A name search whose text
    // is only consonants searches by initial consonants.
    ProductSql::ListSql statement() const;
    // The kind actually searched (초성 for a name search typed in consonants).
    int effectiveKind() const;

    // ---- initial consonants ----
    // The initial consonant of every Hangul syllable (compatibility jamo
    // ㄱ..ㅎ); other characters lower-cased; blanks dropped.
    static QString initials(const QString &name);
    // True when text (blanks aside) is only Hangul consonants, at least one.
    static bool isConsonantText(const QString &text);
    // True when the initials of name contain those of the query (consonants
    // typed as they are, syllables by their initials).
    static bool consonantMatch(const QString &name, const QString &query);
    // Codes of the live products that allow the search (자음검색여부 1)
    // whose name matches, by name.
    static QStringList consonantCodes(const ProductSql::Source &src, const QString &query);

    // The selling price column the price settings choose.
    static QString sellingColumn();
};
