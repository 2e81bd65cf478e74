/*
 * Turns a report definition and the rows of a print table into pages of drawing items placed in
 * millimetres, then paints those pages with a QPainter for preview, printing or a PDF file.
 * Layouter walks the rows once, stacking bands and table rows from the top of each page, and
 * breaks the page when the next piece would cross the footer line. It keeps report, group and
 * carried column sums for placeholders. Band texts are resolved as they are placed, so they show
 * the rows placed so far; only the page total is filled in at the end, by replacing a marker.
 */
#include "reports/ReportDocument.h"
#include "core/Clock.h"
#include "core/Money.h"
#include <QDate>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {
// Marker written for {pages} while the page count is still unknown; run() replaces every
// occurrence once all pages exist, and the control characters keep it apart from ordinary text.
const QString PagesMark = u"\u0001PAGES\u0001"_s;

// Inserts a comma before each group of three digits counted from the right: "1234567" has n=7, so
// commas go before i=1 and i=4, giving "1,234,567". Expects digits only, so the caller strips the
// sign.
QString groupDigits(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

// Formats with at most the given decimals, drops trailing zeros of the fraction and groups the
// integer part. Example: -1234.5 with 3 decimals gives "1234.500", the fraction ".500" trims to
// ".5", and the result is "-1,234.5".
QString groupedNumber(double v, int decimals)
{
    const bool neg = v < 0;
    QString s = QString::number(std::fabs(v), 'f', decimals);
    QString frac;
    const int dot = int(s.indexOf(QLatin1Char('.')));
    if (dot >= 0) {
        frac = s.mid(dot);
        s = s.left(dot);
        while (frac.endsWith(QLatin1Char('0')))
            frac.chop(1);
        if (frac == u"."_s)
            frac.clear();
    }
    const QString out = groupDigits(s) + frac;
    // A negative value that rounds to zero, such as -0.0001 with 3 decimals, prints "0" rather
    // than "-0".
    return neg && out != u"0"_s ? QLatin1Char('-') + out : out;
}

bool isMoney(const QVariant &v) { return v.metaType() == QMetaType::fromType<Money>(); }

double asDouble(const QVariant &v) { return isMoney(v) ? v.value<Money>().toDouble() : v.toDouble(); }

// Decides blank-zero cells: Money by its own test, strings when empty after trimming (so the
// string "0" is not zero), and other values when within 1e-9 of zero.
bool isZero(const QVariant &v)
{
    if (isMoney(v))
        return v.value<Money>().isZero();
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().isEmpty();
    return std::fabs(v.toDouble()) < 1e-9;
}

// A running or final total of one column: exact for money.
struct Sum
{
    // Money values add up exactly here; all other values collect in number as a double.
    Money money;
    double number = 0;
    // Set by the first Money value; from then on value() reports the whole total as Money.
    bool anyMoney = false;
    void add(const QVariant &v)
    {
        if (isMoney(v)) {
            money += v.value<Money>();
            anyMoney = true;
        } else {
            number += v.toDouble();
        }
    }
    // With any Money added, the plain numbers are folded in through Money::fromDouble; with none,
    // the total is a double, so an empty column totals 0.
    QVariant value() const { return anyMoney ? QVariant::fromValue(money + Money::fromDouble(number)) : QVariant(number); }
    void clear() { *this = Sum(); }
};

// Lays out one report in a single pass. It holds references to the definition and rows, and
// pointers into the rows, so both must outlive it.
class Layouter
{
public:
    Layouter(const ReportDefinition &def, const QList<PrintColumn> &cols, const QList<QVariantList> &rows, const Formulas &formulas)
        : d(def), m_rows(rows)
    {
        // Maps each print-table column name to its index in a row; with duplicate names the later
        // one wins.
        for (int i = 0; i < cols.size(); ++i)
            m_index.insert(cols.at(i).name, i);
        // Formulas are looked up by name as placeholders; a repeated name keeps its last value.
        for (const auto &f : formulas)
            m_formulas.insert(f.first, f.second);
        const QSizeF size = QPageSize(def.pageSize).size(QPageSize::Millimeter);
        // Landscape swaps the page's width and height.
        m_pageW = def.landscape ? size.height() : size.width();
        m_pageH = def.landscape ? size.width() : size.height();
        // Content must end here: the bottom margin and, when present, the page footer's height
        // stay free, and finishPage puts the footer exactly on this line.
        m_limit = m_pageH - def.margins.bottom() - (def.pageFooter.present ? def.pageFooter.height : 0);
        // -1 when the group field is empty or is not a print-table column, which turns grouping
        // off.
        m_groupCol = m_index.value(def.groupField, -1);
    }

    ReportDocument run()
    {
        ReportDocument doc;
        doc.pageSize = d.pageSize;
        doc.landscape = d.landscape;
        // The first page always gets the table header; later pages get it through ensure(...,
        // true).
        newPage(true);
        QString group;
        bool firstRow = true;
        for (int r = 0; r < m_rows.size(); ++r) {
            // onPage declined a page: the document is returned with no pages, since doc.pages is
            // only set at the end.
            if (stopped)
                return doc;
            const QVariantList &row = m_rows.at(r);
            if (m_groupCol >= 0) {
                const QString key = groupKey(row);
                // A group breaks whenever the key differs from the previous row's, so rows must
                // arrive sorted by the group field; a key that comes back later starts a new
                // group.
                if (firstRow || key != group) {
                    if (!firstRow)
                        groupFooter(group);
                    group = key;
                    // The first row of the new group, read by the {group} and {field:...}
                    // placeholders.
                    m_groupRow = &row;
                    if (d.groupHeader.present) {
                        // Asks for room for the header plus one row, so a header is never left
                        // alone at the bottom of a page.
                        ensure(d.groupHeader.height + d.table.rowHeight, true);
                        placeBand(d.groupHeader, Scope::Group);
                    }
                }
            }
            firstRow = false;
            m_current = &row;
            ensure(d.table.rowHeight, true);
            placeRow(&row);
            ++m_rowsPlaced;
        }
        // The last group is closed only if at least one row was placed.
        if (m_groupCol >= 0 && !firstRow)
            groupFooter(group);
        m_current = nullptr;
        // Statements keep a fixed grid: empty rows up to the minimum, on this page only.
        while (d.table.present && m_rowsPlaced < d.table.minRows && fits(d.table.rowHeight + (d.reportFooter.present ? d.reportFooter.height : 0))) {
            placeRow(nullptr);
            ++m_rowsPlaced;
        }
        if (d.reportFooter.present) {
            // A report footer that does not fit moves to a new page without a table header.
            ensure(d.reportFooter.height, false);
            placeBand(d.reportFooter, Scope::Report);
        }
        finishPage();
        if (stopped)
            return doc;
        // Example: with 3 pages every marker becomes "3", so "{page}/{pages}" reads "1/3" on the
        // first page.
        const QString total = QString::number(m_pages.size());
        for (ReportPage &p : m_pages)
            for (DrawItem &it : p.items)
                it.text.replace(PagesMark, total);
        doc.pages = m_pages;
        return doc;
    }

private:
    enum class Scope { Report, Group, Page };

    QString groupKey(const QVariantList &row) const
    {
        const QString v = row.value(m_groupCol).toString();
        // With groupLength > 0 only that many leading characters are compared, so rows sharing the
        // prefix form one group.
        return d.groupLength > 0 ? v.left(d.groupLength) : v;
    }

    // The 0.001 mm slack lets a piece ending exactly on the limit fit despite floating-point
    // rounding.
    bool fits(double h) const { return m_y + h <= m_limit + 0.001; }

    // Breaks the page when h mm no longer fits; withTableHeader decides whether the new page
    // starts with the column captions.
    void ensure(double h, bool withTableHeader)
    {
        if (!fits(h)) {
            finishPage();
            newPage(withTableHeader);
        }
    }

    // Adds a page and stacks the report header (first page only), the page header and, if asked,
    // the table header down from the top margin.
    void newPage(bool withTableHeader)
    {
        m_pages.append(ReportPage());
        // The total is 0 because the page count is unknown during layout. A false answer only sets
        // stopped; this page is still built and run() stops before the next row.
        if (onPage && !stopped && !onPage(int(m_pages.size()), 0))
            stopped = true;
        m_y = d.margins.top();
        if (m_pages.size() == 1 && d.reportHeader.present)
            placeBand(d.reportHeader, Scope::Report);
        if (d.pageHeader.present)
            placeBand(d.pageHeader, Scope::Report);
        if (d.table.present && withTableHeader)
            placeTableHeader();
    }

    void finishPage()
    {
        if (d.pageFooter.present) {
            // The page footer always sits at m_limit however far the content reached, so it has
            // the same height on every page.
            m_y = m_limit;
            placeBand(d.pageFooter, Scope::Page);
        }
    }

    DrawItem textItem(const QRectF &r, const QString &text, const RFont &font, int align, bool frame) const
    {
        DrawItem it;
        it.kind = RElement::Text;
        it.rect = r;
        it.text = text;
        it.font = font;
        it.align = align;
        it.frame = frame;
        return it;
    }

    // Table cells use the report font, with the table's own size when it is positive.
    RFont tableFont(bool bold) const
    {
        RFont f = d.font;
        if (d.table.fontSize > 0)
            f.size = d.table.fontSize;
        f.bold = bold;
        return f;
    }

    // One bold caption box per column, left to right from the left margin plus the table offset,
    // with the same widths as placeRow so captions line up with cells.
    void placeTableHeader()
    {
        double x = d.margins.left() + d.table.x;
        for (const RColumn &c : d.table.columns) {
            DrawItem it = textItem(QRectF(x, m_y, c.width, d.table.headerHeight), c.caption, tableFont(true), 0x0004 | 0x0080, d.table.grid);
            it.fill = d.table.headerFill;
            m_pages.last().items << it;
            x += c.width;
        }
        m_y += d.table.headerHeight;
    }

    QVariant cellValue(const QVariantList &row, const RColumn &c) const
    {
        // An unknown field looks up index -1, so row.value returns an invalid QVariant and the
        // cell stays blank.
        if (!c.field.isEmpty())
            return row.value(m_index.value(c.field, -1));
        return evaluate(row, c.expr);
    }

    // "수량*단가", "공급가+세액": fields and numbers joined by + - * /, left to right.
    QVariant evaluate(const QVariantList &row, const QString &expr) const
    {
        // Each match is one operand, any run without operators or spaces, followed by an optional
        // operator.
        static const QRegularExpression tok(u"\\s*([^+\\-*/\\s]+)\\s*([+\\-*/]?)"_s);
        QVariant acc;
        QChar op;
        auto it = tok.globalMatch(expr);
        while (it.hasNext()) {
            const auto m = it.next();
            const QString name = m.captured(1);
            QVariant v;
            bool ok = false;
            const double literal = name.toDouble(&ok);
            // Operands that parse as numbers are literals; all others are looked up as field
            // names.
            v = ok ? QVariant(literal) : row.value(m_index.value(name, -1));
            // Missing fields and values that do not convert to double count as 0.
            if (v.isNull() || (!isMoney(v) && !v.canConvert<double>()))
                v = 0.0;
            if (!acc.isValid()) {
                acc = v;
            } else {
                const bool money = isMoney(acc) || isMoney(v);
                const double a = asDouble(acc), b = asDouble(v);
                double r = 0;
                // Operators apply strictly left to right with no precedence: "a+b*c" computes
                // (a+b)*c. Division by zero gives 0, and two operands with no operator between
                // them keep the right one.
                switch (op.unicode()) {
                case '+': r = a + b; break;
                case '-': r = a - b; break;
                case '*': r = a * b; break;
                case '/': r = b == 0 ? 0 : a / b; break;
                default: r = b; break;
                }
                // Money plus or minus Money stays exact; any other mix with Money goes through
                // doubles and back to Money.
                if (money && isMoney(acc) && isMoney(v) && (op == QLatin1Char('+') || op == QLatin1Char('-')))
                    acc = QVariant::fromValue(op == QLatin1Char('+') ? acc.value<Money>() + v.value<Money>() : acc.value<Money>() - v.value<Money>());
                else
                    acc = money ? QVariant::fromValue(Money::fromDouble(r)) : QVariant(r);
            }
            // Example: a quantity field of 3 times a Money price of 1500 starts acc at 3 with op
            // '*', then turns 3*1500 into Money 4500.
            op = m.captured(2).isEmpty() ? QChar() : m.captured(2).at(0);
        }
        return acc;
    }

    // A null row draws an empty grid row and changes no sums, counts or last row.
    void placeRow(const QVariantList *row)
    {
        double x = d.margins.left() + d.table.x;
        for (int i = 0; i < d.table.columns.size(); ++i) {
            const RColumn &c = d.table.columns.at(i);
            QString text;
            if (row) {
                const QVariant v = cellValue(*row, c);
                if (c.total == u"sum"_s) {
                    // A summed column feeds all three totals: the report, the current group and
                    // the carry.
                    m_sum[i].add(v);
                    m_groupSum[i].add(v);
                    m_carry[i].add(v);
                }
                text = formatCell(v, c.format, c.blankZero);
            }
            m_pages.last().items << textItem(QRectF(x, m_y, c.width, d.table.rowHeight), text, tableFont(false), c.align, d.table.grid);
            x += c.width;
        }
        // Kept for {last:...} placeholders in later bands.
        if (row)
            m_lastRow = row;
        // With a count field set, only rows whose count field is not empty are counted; otherwise
        // every placed row is.
        if (row && (d.table.countField.isEmpty() || !row->value(m_index.value(d.table.countField, -1)).toString().isEmpty())) {
            ++m_count;
            ++m_groupCount;
        }
        m_y += d.table.rowHeight;
    }

    // Sums and count are reset after the footer, so the footer shows the group just ended and the
    // next group starts from zero.
    void groupFooter(const QString &)
    {
        if (d.groupFooter.present) {
            ensure(d.groupFooter.height, true);
            placeBand(d.groupFooter, Scope::Group);
        }
        m_groupSum.clear();
        m_groupCount = 0;
    }

    // Placeholder arguments may name a column by field, expression or caption; the first column
    // matching any of them wins.
    int columnOf(const QString &name) const
    {
        for (int i = 0; i < d.table.columns.size(); ++i) {
            const RColumn &c = d.table.columns.at(i);
            if (c.field == name || c.expr == name || c.caption == name)
                return i;
        }
        return -1;
    }

    // Replaces each {name} with its value and copies the text between matches unchanged; braces
    // without a pair stay as written.
    QString resolve(const QString &text, Scope scope) const
    {
        static const QRegularExpression ph(u"\\{([^{}]+)\\}"_s);
        QString out;
        qsizetype last = 0;
        auto it = ph.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            out += text.mid(last, m.capturedStart() - last);
            out += placeholder(m.captured(1).trimmed(), scope);
            last = m.capturedEnd();
        }
        out += text.mid(last);
        return out;
    }

    // Names are tried in order: page, pages, today, count, group, then fn:arg forms (last, field,
    // carry, and any other prefix as a sum), and last the formulas given to layout. Anything
    // unknown resolves to empty text.
    QString placeholder(const QString &name, Scope scope) const
    {
        // The page being built is the last one, so its number is the page count so far.
        if (name == u"page"_s)
            return QString::number(m_pages.size());
        if (name == u"pages"_s)
            return PagesMark;
        if (name == u"today"_s)
            return Clock::now().date().toString(u"yyyy-MM-dd"_s);
        // Group bands count the group's rows; other bands count the report's rows so far.
        if (name == u"count"_s)
            return groupedNumber(scope == Scope::Group ? m_groupCount : m_count, 0);
        if (name == u"group"_s) {
            if (!m_groupRow)
                return {};
            const int ci = columnOf(d.groupField);
            const QString key = groupKey(*m_groupRow);
            // With a grouping of six characters, a six-character key is shown as its first four
            // characters, a dash and the last two, e.g. "ABCDEF" as "ABCD-EF".
            if (d.groupLength == 6 && key.size() == 6)
                return key.left(4) + QLatin1Char('-') + key.mid(4);
            // Otherwise the group row's full field is formatted like its table column, or the key
            // is shown as is when the field is not a table column.
            return ci >= 0 ? formatCell(m_groupRow->value(m_groupCol), d.table.columns.at(ci).format) : key;
        }
        const int colon = int(name.indexOf(QLatin1Char(':')));
        if (colon > 0) {
            const QString fn = name.left(colon);
            const QString arg = name.mid(colon + 1);
            if (fn == u"last"_s) {
                const int ci = columnOf(arg);
                if (!m_lastRow || ci < 0)
                    return {};
                return formatCell(cellValue(*m_lastRow, d.table.columns.at(ci)), d.table.columns.at(ci).format);
            }
            if (fn == u"field"_s) {
                // Prefers the row being placed, then the group's first row, then the first row
                // overall, so headers placed before any row still show data.
                const QVariantList *row = m_current ? m_current : m_groupRow;
                if (!row && !m_rows.isEmpty())
                    row = &m_rows.first();
                return row ? formatCell(row->value(m_index.value(arg, -1)), u"text"_s) : QString();
            }
            const int ci = columnOf(arg);
            if (ci < 0)
                return {};
            // carry uses the report-wide running sums; other prefixes use the group's sums in
            // group bands and the report's elsewhere.
            const QHash<int, Sum> &sums = fn == u"carry"_s ? m_carry : (scope == Scope::Group ? m_groupSum : m_sum);
            return formatCell(sums.value(ci).value(), d.table.columns.at(ci).format);
        }
        return m_formulas.value(name);
    }

    // Element rectangles are relative to the band: they are shifted to the left margin and the
    // current y, and y then advances by the band's height whatever its elements cover.
    void placeBand(const RBand &band, Scope scope)
    {
        const double ox = d.margins.left(), oy = m_y;
        for (const RElement &e : band.elements) {
            DrawItem it;
            it.kind = e.kind;
            it.rect = e.rect.translated(ox, oy);
            it.font = e.font;
            it.align = e.align;
            it.wrap = e.wrap;
            it.frame = e.frame;
            it.fill = e.fill;
            it.pen = e.pen;
            if (e.kind == RElement::Text)
                it.text = resolve(e.value, scope);
            m_pages.last().items << it;
        }
        m_y += band.height;
    }

    const ReportDefinition &d;
    const QList<QVariantList> &m_rows;
    QHash<QString, int> m_index;
    QHash<QString, QString> m_formulas;
    QList<ReportPage> m_pages;
    // All lengths in millimetres; m_y is the top of the next piece on the current page.
    double m_pageW = 210, m_pageH = 297, m_limit = 280, m_y = 0;
    int m_groupCol = -1;
    // Pointers into m_rows, valid while the caller's row list lives.
    const QVariantList *m_groupRow = nullptr;
    const QVariantList *m_current = nullptr;
    const QVariantList *m_lastRow = nullptr;
    // Keyed by table column index.
    QHash<int, Sum> m_sum, m_groupSum, m_carry;
    int m_count = 0, m_groupCount = 0, m_rowsPlaced = 0;

public:
    PageCheck onPage;
    // Set when onPage declines a page; layout() reports it through cancelled.
    bool stopped = false;
};

// Device pixels per millimetre from the horizontal logical DPI; at 600 dpi that is about 23.6.
double pxPerMm(const QPaintDevice *dev) { return dev->logicalDpiX() / 25.4; }

void drawText(QPainter &p, const DrawItem &it, const QRectF &r, double k)
{
    QFont f(it.font.family);
    // Plain glyphs keep the PDF's text layer readable (shaped alternates lose their characters).
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setPointSizeF(it.font.size);
    f.setBold(it.font.bold);
    // Text keeps 0.8 mm on the sides and 0.2 mm above and below inside its box.
    const QRectF inner = r.adjusted(0.8 * k, 0.2 * k, -0.8 * k, -0.2 * k);
    QString text = it.text;
    int flags = it.align;
    if (it.wrap) {
        flags |= Qt::TextWordWrap;
        // Shrink a long text into its box rather than cut it.
        for (double scale = 1.0; scale >= 0.6; scale -= 0.05) {
            f.setPointSizeF(it.font.size * scale);
            const QRectF need = QFontMetricsF(f, p.device()).boundingRect(inner, flags, text);
            if (need.height() <= inner.height() + 0.5 && need.width() <= inner.width() + 0.5)
                break;
        }
    } else {
        flags |= Qt::TextSingleLine;
        QFontMetricsF fm(f, p.device());
        const double w = fm.horizontalAdvance(text);
        // A single line shrinks in proportion to its overflow but not below 65%: a 40 mm text in a
        // 30 mm box is drawn at 75%, and text still too wide at 65% is cut with an ellipsis.
        if (w > inner.width() && w > 0) {
            f.setPointSizeF(it.font.size * std::max(0.65, inner.width() / w));
            QFontMetricsF small(f, p.device());
            if (small.horizontalAdvance(text) > inner.width())
                text = small.elidedText(text, Qt::ElideRight, inner.width());
        }
    }
    p.setFont(f);
    p.drawText(inner, flags, text);
}
}

QString formatCell(const QVariant &v, const QString &format, bool blankZero)
{
    // Null or invalid values give empty text, and blankZero hides zeros before any format applies.
    if (!v.isValid() || v.isNull())
        return {};
    if (blankZero && isZero(v))
        return {};
    if (format == u"money"_s) {
        // Money formats itself, strings pass through unchanged, and other numbers become Money
        // first.
        if (isMoney(v))
            return v.value<Money>().format();
        if (v.typeId() == QMetaType::QString)
            return v.toString();
        return Money::fromDouble(v.toDouble()).format();
    }
    if (format == u"qty"_s || format == u"int"_s || format == u"rate"_s) {
        // Numeric strings are parsed and formatted again as doubles; other strings are returned as
        // they are.
        if (v.typeId() == QMetaType::QString) {
            bool ok = false;
            const double d = v.toString().toDouble(&ok);
            if (!ok)
                return v.toString();
            return formatCell(d, format, blankZero);
        }
        const double d = asDouble(v);
        // int rounds and groups, rate keeps exactly one decimal without grouping, and qty groups
        // with up to three decimals, e.g. 1234.5 as "1,234.5".
        if (format == u"int"_s)
            return groupedNumber(std::round(d), 0);
        if (format == u"rate"_s)
            return QString::number(d, 'f', 1);
        return groupedNumber(d, 3);
    }
    if (format == u"date"_s) {
        const QString s = v.toString();
        // Eight characters starting with a digit get dashes after the fourth and sixth, e.g.
        // "12345678" as "1234-56-78"; other text passes unchanged.
        if (s.size() == 8 && s.at(0).isDigit())
            return s.left(4) + QLatin1Char('-') + s.mid(4, 2) + QLatin1Char('-') + s.mid(6, 2);
        return s;
    }
    // For any other format, Money and doubles still format as numbers; everything else uses its
    // string form.
    if (isMoney(v))
        return v.value<Money>().format();
    if (v.typeId() == QMetaType::Double)
        return groupedNumber(v.toDouble(), 3);
    return v.toString();
}

// Runs one Layouter; cancelled receives whether onPage stopped it, in which case the returned
// document has no pages.
ReportDocument ReportDocument::layout(const ReportDefinition &def, const QList<PrintColumn> &columns, const QList<QVariantList> &rows,
                                      const Formulas &formulas, const PageCheck &onPage, bool *cancelled)
{
    Layouter l(def, columns, rows, formulas);
    l.onPage = onPage;
    ReportDocument doc = l.run();
    if (cancelled)
        *cancelled = l.stopped;
    return doc;
}

QSizeF ReportDocument::pageSizeMm() const
{
    const QSizeF s = QPageSize(pageSize).size(QPageSize::Millimeter);
    // Landscape swaps the page's width and height.
    return landscape ? s.transposed() : s;
}

// Out-of-range indexes draw nothing. Millimetre rectangles are scaled to device pixels, and the
// painter state is saved and restored around the page.
void ReportDocument::paintPage(QPainter &p, int index) const
{
    if (index < 0 || index >= pages.size())
        return;
    const double k = pxPerMm(p.device());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const DrawItem &it : pages.at(index).items) {
        const QRectF r(it.rect.x() * k, it.rect.y() * k, it.rect.width() * k, it.rect.height() * k);
        QPen pen(Qt::black);
        // Pens are at least one device pixel wide, so hairlines stay visible.
        pen.setWidthF(std::max(1.0, it.pen * k));
        p.setPen(pen);
        switch (it.kind) {
        case RElement::Line:
            // A line runs from its rect's top left to its bottom right corner, so a zero-height
            // rect gives a horizontal line.
            p.drawLine(QPointF(it.rect.left() * k, it.rect.top() * k), QPointF(it.rect.right() * k, it.rect.bottom() * k));
            break;
        case RElement::Box:
            if (it.fill.isValid())
                p.fillRect(r, it.fill);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            break;
        case RElement::Text:
            if (it.fill.isValid())
                p.fillRect(r, it.fill);
            if (it.frame) {
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            if (!it.text.isEmpty())
                drawText(p, it, r, k);
            break;
        }
    }
    p.restore();
}

bool ReportDocument::writePdf(const QString &path, QString *error, const PageCheck &onPage, bool *cancelled) const
{
    if (cancelled)
        *cancelled = false;
    // Written beside the target and renamed at the end: a cancelled or failed
    // export leaves no partial PDF.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = path + u" 파일을 만들 수 없습니다."_s;
        return false;
    }
    QPdfWriter w(&file);
    w.setTitle(title);
    w.setCreator(u"Tarvix"_s);
    // paintPage reads this resolution back through pxPerMm to scale millimetres.
    w.setResolution(600);
    // Zero page margins, because item positions already include the report's own margins.
    w.setPageLayout(QPageLayout(QPageSize(pageSize), landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p;
    if (!p.begin(&w)) {
        if (error)
            *error = path + u" 파일을 만들 수 없습니다."_s;
        return false;
    }
    for (int i = 0; i < pages.size(); ++i) {
        // onPage is asked before each page with the full page count; a false answer drops the
        // temporary file through cancelWriting.
        if (onPage && !onPage(i + 1, int(pages.size()))) {
            p.end();
            file.cancelWriting();
            if (cancelled)
                *cancelled = true;
            return false;
        }
        // The writer starts with one page, so only the later pages need newPage.
        if (i > 0)
            w.newPage();
        paintPage(p, i);
    }
    p.end();
    // commit moves the finished file onto the target; if it fails, the target stays as it was.
    if (!file.commit()) {
        if (error)
            *error = path + u" 파일을 만들 수 없습니다."_s;
        return false;
    }
    return true;
}

QStringList ReportDocument::pageTexts(int index) const
{
    QStringList out;
    if (index >= 0 && index < pages.size())
        for (const DrawItem &it : pages.at(index).items)
            if (it.kind == RElement::Text && !it.text.isEmpty())
                out << it.text;
    return out;
}
