/*
 * Parses the line-based report definition format into a ReportDefinition. tokenize splits each
 * non-blank line not starting with # into a keyword, name=value attributes and bare flags, and
 * parse dispatches on the keyword. num and alignOf read numbers and alignments with defaults. Two
 * pieces of state carry across lines: the band that text, box and line items are appended to, and
 * whether a table line has opened a run of column lines. The first bad line stops parsing with its
 * line number in the error; load reads a file as UTF-8 and passes it to parse.
 */
#include "reports/ReportDefinition.h"
#include <QFile>
#include <QHash>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {
// One tokenized line: a lowercased keyword, lowercased bare flags, and attributes keyed by
// lowercased name with values kept as written.
struct Line
{
    QString keyword;
    QStringList flags;
    QHash<QString, QString> attrs;
};

// Splits "text x=1 value=\"a \\\"b\\\" c\" bold" into keyword, attributes and flags.
bool tokenize(const QString &line, Line &out, QString *error)
{
    QStringList tokens;
    QString cur;
    // any marks that a quote was opened in the current token, so an empty quoted value such as
    // value="" still yields a token.
    bool inQuote = false, any = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (inQuote) {
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                cur += line.at(++i);
            } else if (c == QLatin1Char('"')) {
                inQuote = false;
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char('"')) {
            inQuote = true;
            any = true;
        } else if (c.isSpace()) {
            if (any || !cur.isEmpty())
                tokens << cur;
            cur.clear();
            any = false;
        } else {
            cur += c;
        }
    }
    // An unclosed quote fails with a reason; a line with no tokens fails without setting error.
    if (inQuote) {
        *error = u"따옴표가 닫히지 않았습니다"_s;
        return false;
    }
    if (any || !cur.isEmpty())
        tokens << cur;
    if (tokens.isEmpty())
        return false;
    out.keyword = tokens.takeFirst().toLower();
    for (const QString &t : tokens) {
        // Only a token with text before its first '=' becomes an attribute, and its value keeps
        // any later '=' signs. A token like "=x" becomes a flag.
        const int eq = t.indexOf(QLatin1Char('='));
        if (eq > 0)
            out.attrs.insert(t.left(eq).toLower(), t.mid(eq + 1));
        else
            out.flags << t.toLower();
    }
    return true;
}

// A missing or non-numeric attribute gives def, so w=abc falls back to the caller's default rather
// than to 0.
double num(const Line &l, const QString &key, double def)
{
    bool ok = false;
    const double v = l.attrs.value(key).toDouble(&ok);
    return ok ? v : def;
}

// The bit values are those of Qt::AlignmentFlag: AlignLeft, AlignRight, AlignHCenter, AlignTop,
// AlignBottom and AlignVCenter. The horizontal and vertical parts of def are kept separately, and
// each is replaced only by a recognised word. For example, def 0x0081 with align=right and no
// valign gives 0x0082.
int alignOf(const Line &l, int def)
{
    int h = def & 0x000f;
    int v = def & 0x00f0;
    const QString a = l.attrs.value(u"align"_s).toLower();
    if (a == u"left"_s)
        h = 0x0001;
    else if (a == u"right"_s)
        h = 0x0002;
    else if (a == u"center"_s || a == u"centre"_s)
        h = 0x0004;
    const QString va = l.attrs.value(u"valign"_s).toLower();
    if (va == u"top"_s)
        v = 0x0020;
    else if (va == u"bottom"_s)
        v = 0x0040;
    else if (va == u"center"_s || va == u"middle"_s)
        v = 0x0080;
    return h | v;
}

// Names match case-insensitively. An unknown name sets ok to false and returns A4, which the
// caller rejects.
QPageSize::PageSizeId pageId(const QString &name, bool *ok)
{
    *ok = true;
    const QString n = name.toUpper();
    if (n == u"A4"_s) return QPageSize::A4;
    if (n == u"A5"_s) return QPageSize::A5;
    if (n == u"A3"_s) return QPageSize::A3;
    if (n == u"B5"_s) return QPageSize::B5;
    if (n == u"B4"_s) return QPageSize::B4;
    if (n == u"LETTER"_s) return QPageSize::Letter;
    if (n == u"LEGAL"_s) return QPageSize::Legal;
    *ok = false;
    return QPageSize::A4;
}
}

std::optional<ReportDefinition> ReportDefinition::parse(const QString &text, QString *error)
{
    ReportDefinition d;
    // band starts null, so any text, box or line item before the first band line fails.
    RBand *band = nullptr;
    bool inTable = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // n counts blank and comment lines too, so the number in an error is the line of the file.
    for (int n = 0; n < lines.size(); ++n) {
        const QString raw = lines.at(n).trimmed();
        if (raw.isEmpty() || raw.startsWith(QLatin1Char('#')))
            continue;
        Line l;
        QString why;
        // Every error path returns through fail, which prefixes the line number counted from 1.
        auto fail = [&](const QString &reason) {
            if (error)
                *error = QString::number(n + 1) + u"행: "_s + reason;
            return std::nullopt;
        };
        if (!tokenize(raw, l, &why))
            return fail(why);
        // The element font is computed on every line but used only by text, box and line. It
        // starts from the report font as set by the font lines read so far, takes size= when
        // numeric, and is bold only with the bold flag.
        RFont elementFont = d.font;
        elementFont.size = num(l, u"size"_s, d.font.size);
        elementFont.bold = l.flags.contains(u"bold"_s);
        if (l.attrs.contains(u"family"_s))
            elementFont.family = l.attrs.value(u"family"_s);

        if (l.keyword == u"page"_s) {
            bool ok = true;
            if (l.attrs.contains(u"size"_s))
                d.pageSize = pageId(l.attrs.value(u"size"_s), &ok);
            if (!ok)
                return fail(u"용지 크기를 알 수 없습니다: "_s + l.attrs.value(u"size"_s));
            // Orientation is set on every page line, so a later page line without
            // orientation=landscape switches back to portrait.
            d.landscape = l.attrs.value(u"orientation"_s).toLower() == u"landscape"_s;
            if (l.attrs.contains(u"margins"_s)) {
                const QStringList m = l.attrs.value(u"margins"_s).split(QLatin1Char(','));
                if (m.size() != 4)
                    return fail(u"여백은 왼쪽,위,오른쪽,아래 네 값입니다"_s);
                d.margins = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
            }
        } else if (l.keyword == u"font"_s) {
            // Only family and size change the report font; bold keeps its current value.
            d.font.family = l.attrs.value(u"family"_s, d.font.family);
            d.font.size = num(l, u"size"_s, d.font.size);
        } else if (l.keyword == u"band"_s) {
            // A band line closes any open table, so a column line after it is rejected.
            inTable = false;
            const QString kind = l.flags.value(0);
            if (kind == u"report-header"_s)
                band = &d.reportHeader;
            else if (kind == u"page-header"_s)
                band = &d.pageHeader;
            else if (kind == u"group-header"_s)
                band = &d.groupHeader;
            else if (kind == u"group-footer"_s)
                band = &d.groupFooter;
            else if (kind == u"report-footer"_s)
                band = &d.reportFooter;
            else if (kind == u"page-footer"_s)
                band = &d.pageFooter;
            else
                return fail(u"알 수 없는 밴드입니다: "_s + kind);
            // Naming the same band again appends to its existing elements and replaces its height.
            band->present = true;
            band->height = num(l, u"height"_s, 0);
        } else if (l.keyword == u"text"_s || l.keyword == u"box"_s || l.keyword == u"line"_s) {
            if (!band)
                return fail(u"밴드 밖의 항목입니다"_s);
            RElement e;
            e.font = elementFont;
            e.pen = num(l, u"pen"_s, 0.2);
            if (l.attrs.contains(u"fill"_s))
                e.fill = QColor(l.attrs.value(u"fill"_s));
            if (l.keyword == u"line"_s) {
                e.kind = RElement::Line;
                // For a line the rect holds the end points, x1,y1 as top left and x2,y2 as bottom
                // right. Its width or height is negative when x2 < x1 or y2 < y1.
                e.rect = QRectF(QPointF(num(l, u"x1"_s, 0), num(l, u"y1"_s, 0)), QPointF(num(l, u"x2"_s, 0), num(l, u"y2"_s, 0)));
            } else {
                e.kind = l.keyword == u"box"_s ? RElement::Box : RElement::Text;
                // Missing sizes default to 10 by 5 mm.
                e.rect = QRectF(num(l, u"x"_s, 0), num(l, u"y"_s, 0), num(l, u"w"_s, 10), num(l, u"h"_s, 5));
                e.value = l.attrs.value(u"value"_s);
                // Alignment starts from the RElement default of left and vertically centred.
                e.align = alignOf(l, e.align);
                e.wrap = l.flags.contains(u"wrap"_s);
                e.frame = l.flags.contains(u"frame"_s);
            }
            band->elements << e;
        } else if (l.keyword == u"table"_s) {
            // Clearing band means text items after the table need a new band line.
            band = nullptr;
            inTable = true;
            d.table.present = true;
            d.table.x = num(l, u"x"_s, 0);
            d.table.rowHeight = num(l, u"row-height"_s, d.table.rowHeight);
            d.table.headerHeight = num(l, u"header-height"_s, d.table.headerHeight);
            d.table.fontSize = num(l, u"size"_s, 0);
            // The grid is on unless grid=no is given.
            d.table.grid = l.attrs.value(u"grid"_s, u"yes"_s).toLower() != u"no"_s;
            if (l.attrs.contains(u"header-fill"_s))
                d.table.headerFill = QColor(l.attrs.value(u"header-fill"_s));
            d.table.minRows = int(num(l, u"min-rows"_s, 0));
            d.table.countField = l.attrs.value(u"count-field"_s);
        } else if (l.keyword == u"column"_s) {
            if (!inTable)
                return fail(u"table 밖의 column 입니다"_s);
            RColumn c;
            c.field = l.attrs.value(u"field"_s);
            c.expr = l.attrs.value(u"expr"_s);
            if (c.field.isEmpty() && c.expr.isEmpty())
                return fail(u"column 에 field 또는 expr 이 없습니다"_s);
            c.width = num(l, u"width"_s, 20);
            c.format = l.attrs.value(u"format"_s, u"text"_s).toLower();
            // Formats other than text and date, such as money or qty, default to right-aligned,
            // and all default to vertical centre. align and valign still override both.
            const bool numeric = c.format != u"text"_s && c.format != u"date"_s;
            c.align = alignOf(l, numeric ? (0x0002 | 0x0080) : (0x0001 | 0x0080));
            // The caption defaults to the field name, which is empty for an expr-only column.
            c.caption = l.attrs.value(u"caption"_s, c.field);
            c.total = l.attrs.value(u"total"_s).toLower();
            c.blankZero = l.attrs.value(u"zero"_s).toLower() == u"blank"_s;
            d.table.columns << c;
        } else if (l.keyword == u"group"_s) {
            // A later group line replaces the earlier field and length.
            d.groupField = l.attrs.value(u"field"_s);
            d.groupLength = int(num(l, u"length"_s, 0));
        } else {
            return fail(u"알 수 없는 항목입니다: "_s + l.keyword);
        }
    }
    return d;
}

std::optional<ReportDefinition> ReportDefinition::load(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    // The bytes are read as UTF-8. A file that cannot be opened returns the QFile error text in
    // error.
    return parse(QString::fromUtf8(f.readAll()), error);
}
