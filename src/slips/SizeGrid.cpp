/*
 * Turns a typed text into a style (the first nine characters of an eleven-character 구분키), lists
 * the sizes of that style that have a live product, keeps one quantity per size and writes those
 * quantities into one of three slip kinds. setStyle must succeed before quantities mean anything;
 * setQuantity and quantity work by index into m_sizes, which is kept in size order. lines() feeds
 * all three addTo overloads. Each overload merges a size into an existing line of the same product
 * where it can, otherwise appends a line, and then zeroes the quantities while keeping the style.
 */
#include "slips/SizeGrid.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "products/ProductSql.h"
#include "products/cls사용제품.h"
#include "products/cls제품코드기초.h"
#include "slips/AdjustmentSlip.h"
#include "slips/SlipEntry.h"
#include "slips/WarehouseSlipEntry.h"
#include <QHash>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QString Title = u"사이즈입력"_s;
const QString NoStyle = u"000"_s;

// The three characters at positions 6 to 8, the part styleName matches and the part that holds
// NoStyle on unstyled products; for "ABCDEF123XX" it is "123". Shorter text gives a shorter or
// empty result.
QString middleOf(const QString &style) { return style.mid(6, 3); }

bool isStylePrefix(const QString &text)
{
    // A nine-character text whose middle is NoStyle is never taken as a style, whatever follows
    // it.
    return text.size() >= SizeGrid::StyleLength && middleOf(text) != NoStyle;
}
}

QString SizeGrid::styleOf(const QString &text, QString *why)
{
    const QString t = text.trimmed();
    auto fail = [why](const QString &message) {
        if (why)
            *why = message;
        return QString();
    };
    // Blank text is refused before any lookup, with a message through why.
    if (t.isEmpty())
        return fail(u"스타일 또는 상품코드를 입력하십시오."_s);
    // A style typed as the key prefix (or a whole key of one of its sizes).
    if ((t.size() == StyleLength || t.size() == KeyLength) && isStylePrefix(t)) {
        const QString style = t.left(StyleLength);
        if (!cls제품코드기초::DataLoad사이즈(style).isEmpty())
            return style;
    }
    ProductRow p;
    // The product is found by whatever the text is. Its 구분키 must be full length with a real middle
    // part; otherwise the product exists but has no style, and the message names the product.
    if (AdjustmentSlip::findProduct(t, &p)) {
        const QString key = p.구분키.trimmed();
        if (key.size() < KeyLength || !isStylePrefix(key))
            return fail(u"스타일이 지정되지 않은 상품입니다.\n["_s + p.제품명.trimmed() + u"]"_s);
        return key.left(StyleLength);
    }
    // Reached when neither the prefix nor any product matched the text.
    return fail(u"해당 스타일의 상품이 없습니다.\n["_s + t + u"]"_s);
}

QString SizeGrid::styleName(const QString &style)
{
    // Text shorter than a style, or a middle part with no entry in the style list of the first six
    // characters, both give "".
    if (style.size() < StyleLength)
        return QString();
    const QString middle = middleOf(style);
    for (const TouchKey &k : cls제품코드기초::DataLoad스타일(style.left(6)))
        if (k.key == middle)
            return k.name;
    return QString();
}

// Fills sql and binds instead of running the query. The WHERE keeps only 11-character keys whose
// middle is not '000' and whose last two characters are not '00', so unsized and unstyled products
// never appear. substr is 1-based, so substr(구분키, 7, 3) is the same part as middleOf.
void SizeGrid::styleListQuery(const QString &text, QString *sql, QVariantList *binds)
{
    const ProductSql::Source src = ProductSql::storeSource();
    const QString style = u"substr(제.구분키, 1, 9)"_s;
    QString s = u"SELECT "_s + style + u" AS 스타일, COALESCE(k.분류명, '') AS 스타일명, COUNT(*) AS 상품수, MIN(제.제품명) AS 대표상품 FROM "_s
        + src.table + u" AS 제 LEFT JOIN 코드중분류 AS k ON k.분류키 = substr(제.구분키, 7, 3) WHERE "_s + src.live()
        + u" AND length(제.구분키) = 11 AND substr(제.구분키, 7, 3) <> '000' AND substr(제.구분키, 10, 2) <> '00'"_s;
    QVariantList b;
    const QString t = text.trimmed();
    // With blank text there is no filter and every style is listed. The key matches by prefix,
    // while the class name and the product name match anywhere; the three binds follow the order
    // of the three placeholders.
    if (!t.isEmpty()) {
        const QString esc = Db::likeEscapeClause();
        s += u" AND (제.구분키 LIKE ?"_s + esc + u" OR k.분류명 LIKE ?"_s + esc + u" OR 제.제품명 LIKE ?"_s + esc + u")"_s;
        b << Db::likePrefix(t) << Db::likeContains(t) << Db::likeContains(t);
    }
    // ORDER BY 2, 1 sorts by 스타일명 and then by 스타일.
    s += u" GROUP BY "_s + style + u", k.분류명 ORDER BY 2, 1"_s;
    *sql = s;
    *binds = b;
}

bool SizeGrid::setStyle(const QString &text)
{
    QString why;
    const QString style = styleOf(text, &why);
    // On failure the previous style, name and sizes stay as they were.
    if (style.isEmpty()) {
        inform(Title, why, MsgIcon::Warning);
        return false;
    }
    // Size names and order from the size table; the product of a size is
    // the lowest code carrying that exact key, as a lookup by key finds it.
    QList<TouchKey> keys = cls제품코드기초::DataLoad사이즈(style);
    // Sorting by order and then by key keeps the display stable when two sizes share an order. For
    // example, order 1 with keys "05" and "03" lists "03" first.
    std::stable_sort(keys.begin(), keys.end(), [](const TouchKey &a, const TouchKey &b) {
        return a.order != b.order ? a.order < b.order : a.key < b.key;
    });
    QHash<QString, ProductRow> byKey;
    // Only full 11-character keys count. When two products carry the same key, the one with the
    // smaller 제품코드 (compared as a string) wins.
    for (const ProductRow &p : cls사용제품::TouchDataLoad2(style)) {
        const QString key = p.구분키.trimmed();
        if (key.size() != KeyLength)
            continue;
        auto it = byKey.find(key);
        if (it == byKey.end() || p.제품코드 < it->제품코드)
            byKey.insert(key, p);
    }
    QList<StyleSize> sizes;
    for (const TouchKey &k : keys) {
        const auto it = byKey.constFind(style + k.key);
        // A size with no product is skipped, and a product whose size has no table row is never
        // listed, so a size appears only when both exist.
        if (it == byKey.constEnd())
            continue;
        StyleSize s;
        s.key = k.key;
        // A blank size name falls back to the key.
        s.name = k.name.trimmed().isEmpty() ? k.key : k.name.trimmed();
        s.product = *it;
        sizes << s;
    }
    // A style whose sizes all lack products is refused like an unknown one, and the state stays
    // unchanged.
    if (sizes.isEmpty()) {
        inform(Title, u"해당 스타일의 상품이 없습니다.\n["_s + text.trimmed() + u"]"_s, MsgIcon::Warning);
        return false;
    }
    // State is replaced only here, all three fields together; every new size starts with 수량 0.
    m_style = style;
    m_name = styleName(style);
    m_sizes = sizes;
    return true;
}

void SizeGrid::clear()
{
    m_style.clear();
    m_name.clear();
    m_sizes.clear();
}

void SizeGrid::clearQuantities()
{
    for (StyleSize &s : m_sizes)
        s.수량 = 0;
}

int SizeGrid::indexOf(const QString &key) const
{
    for (int i = 0; i < m_sizes.size(); ++i)
        if (m_sizes.at(i).key == key)
            return i;
    return -1;
}

// An out-of-range index is refused without a message. NaN, infinity and negative values are
// refused with a message. Zero is accepted and drops that size from lines().
bool SizeGrid::setQuantity(int index, double qty)
{
    if (index < 0 || index >= m_sizes.size())
        return false;
    if (!std::isfinite(qty) || qty < 0) {
        inform(Title, u"수량은 0 이상의 숫자로 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    m_sizes[index].수량 = qty;
    return true;
}

// An out-of-range index gives 0 rather than failing.
double SizeGrid::quantity(int index) const { return index >= 0 && index < m_sizes.size() ? m_sizes.at(index).수량 : 0; }

double SizeGrid::totalQuantity() const
{
    double t = 0;
    for (const StyleSize &s : m_sizes)
        t += s.수량;
    return t;
}

QList<StyleSizeLine> SizeGrid::lines() const
{
    QList<StyleSizeLine> out;
    for (const StyleSize &s : m_sizes)
        if (s.수량 != 0)
            out << StyleSizeLine{s.product, s.number(), s.수량};
    return out;
}

bool SizeGrid::hasQuantities() const
{
    // Builds the list only to test it. The message tells "no style yet" apart from "no quantity
    // typed".
    if (!lines().isEmpty())
        return true;
    inform(Title, m_sizes.isEmpty() ? u"스타일을 먼저 입력하십시오."_s : u"입력된 사이즈별 수량이 없습니다."_s);
    return false;
}

int SizeGrid::addTo(SlipEntry &entry)
{
    if (!hasQuantities())
        return 0;
    int added = 0;
    for (const StyleSizeLine &l : lines()) {
        int row = -1;
        // Takes the earliest line of the same product whose size matches or is still 0 (entered by
        // code, size not yet set).
        for (int i = 0; i < entry.lineCount() && row < 0; ++i) {
            const SlipEntryLine &x = entry.lines().at(i);
            if (x.제품코드 == l.product.제품코드 && (x.사이즈번호 == l.사이즈번호 || x.사이즈번호 == 0))
                row = i;
        }
        if (row >= 0) {
            // Adds to the existing quantity. Otherwise putProduct appends at lineCount, priced as
            // a line entered by code, and the grid's quantity then overwrites the 1 that pricing
            // puts on a new line.
            entry.setQuantity(row, entry.lines().at(row).수량 + l.수량);
        } else {
            entry.putProduct(entry.lineCount(), l.product);
            row = entry.lineCount() - 1;
            entry.setQuantity(row, l.수량);
        }
        // The size is set on both paths, so a matched size-0 line takes the grid's size.
        entry.setSize(row, l.사이즈번호);
        ++added;
    }
    // Reached only when hasQuantities passed, so quantities are cleared only after something was
    // written.
    clearQuantities();
    return added;
}

int SizeGrid::addTo(AdjustmentSlip &slip)
{
    if (!hasQuantities())
        return 0;
    int added = 0;
    for (const StyleSizeLine &l : lines()) {
        int row = slip.lineOf(l.product.제품코드, l.사이즈번호);
        if (row < 0 && slip.bySize())
            row = slip.lineOf(l.product.제품코드, 0); // entered by code, size not yet set
        if (row >= 0) {
            slip.setQuantity(row, slip.lines().at(row).수량 + l.수량);
            if (slip.bySize())
                slip.setSize(row, l.사이즈번호);
        } else {
            // addProduct can refuse with a negative row. That size is then skipped and not
            // counted, but its quantity is still cleared afterwards.
            row = slip.addProduct(l.product, l.사이즈번호);
            if (row < 0)
                continue;
            slip.setQuantity(row, l.수량);
        }
        ++added;
    }
    clearQuantities();
    return added;
}

int SizeGrid::addTo(WarehouseSlipEntry &slip)
{
    if (!hasQuantities())
        return 0;
    int added = 0;
    for (const StyleSizeLine &l : lines()) {
        // A warehouse line has no size of its own: the product is the size.
        int row = slip.lineOf(l.product.제품코드);
        if (row >= 0) {
            // The quantity adds to the line's 이동수량 field.
            slip.setQuantity(row, slip.lines().at(row).이동수량 + l.수량);
        } else {
            row = slip.addProduct(l.product);
            slip.setQuantity(row, l.수량);
        }
        ++added;
    }
    clearQuantities();
    return added;
}
