/*
 * Turns products into pages of barcode labels. encode draws a barcode with zint as rectangles,
 * sheetOf gives the label grid for a format number, and layout puts each copy of each label in the
 * next cell, opening a new page whenever the grid fills. ofProduct reads one product into a Label.
 * printProducts builds labels for the chosen codes, and print counts the copies and hands the
 * laid-out document to the report presenter.
 */
#include "reports/BarcodeLabels.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "products/cls사용제품.h"
#include <zint.h>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace BarcodeLabels {

namespace {
// True only for a non-empty run of digits; the empty string gives false.
bool digitsOnly(const QString &s)
{
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return !s.isEmpty();
}

const QString LabelFont = u"Noto Sans CJK KR"_s;

// Points of a font whose line fits a box of that height (the CJK font's
// line is about 1.45 em; 1 pt = 0.3528 mm).
double fitPt(double boxMm, double lines, double maxPt)
{
    // For example a 10 mm box holding 2 lines gives 10 / 2 / 0.5116 ≈ 9.8 pt; the result never
    // drops below 3 pt or rises above maxPt.
    return std::clamp(boxMm / lines / (0.3528 * 1.45), 3.0, maxPt);
}

DrawItem textItem(const QRectF &r, const QString &t, double pt, bool bold, int align, bool wrap = false)
{
    DrawItem d;
    d.kind = RElement::Text;
    d.rect = r;
    d.text = t;
    d.font = RFont{LabelFont, pt, bold};
    d.align = align;
    d.wrap = wrap;
    return d;
}

// One label in its cell: name (two lines at most), caption, bars, the
// barcode's digits and the price, all scaled to the label's height.
void drawLabel(ReportPage &page, const Label &l, const QRectF &cell)
{
    // Padding is 5% of each side, at least 1.5 mm across and 1 mm down; a 38 mm wide label gets
    // 1.9 mm.
    const double padX = std::max(1.5, cell.width() * 0.05);
    const double padY = std::max(1.0, cell.height() * 0.05);
    const QRectF in = cell.adjusted(padX, padY, -padX, -padY);
    const double h = in.height();
    const bool caption = !l.캡션.trimmed().isEmpty();
    const bool price = !l.단가.isZero();
    // The bands take fixed shares of the inner height: name 26%, caption 10% if there is one,
    // digits 10%, price 22% if non-zero, and the bars the rest. For example, 27 mm with caption
    // and price leaves 27 × 0.32 ≈ 8.6 mm for the bars.
    const double nameH = h * 0.26;
    const double capH = caption ? h * 0.10 : 0;
    const double digitsH = h * 0.10;
    const double priceH = price ? h * 0.22 : 0;
    const double barsH = h - nameH - capH - digitsH - priceH;
    double y = in.top();
    page.items << textItem(QRectF(in.left(), y, in.width(), nameH), l.제품명, fitPt(nameH, 2, 10), true,
                           Qt::AlignHCenter | Qt::AlignVCenter, true);
    y += nameH;
    if (caption) {
        page.items << textItem(QRectF(in.left(), y, in.width(), capH), l.캡션, fitPt(capH, 1, 8), false, Qt::AlignHCenter | Qt::AlignVCenter);
        y += capH;
    }
    const Bars b = encode(l.바코드);
    // The bars take the middle 90% of the width, below a gap of 8% of their band at the top.
    const QRectF area(in.left() + in.width() * 0.05, y + barsH * 0.08, in.width() * 0.9, barsH * 0.92);
    if (b.ok() && b.width > 0 && b.height > 0) {
        // x and y are scaled separately to fill the area, so the bars are stretched rather than
        // keeping zint's proportions.
        const double kx = area.width() / b.width;
        const double ky = area.height() / b.height;
        for (const QRectF &r : b.bars) {
            DrawItem d;
            d.kind = RElement::Text; // a filled rectangle without a frame
            d.rect = QRectF(area.left() + r.x() * kx, area.top() + r.y() * ky, r.width() * kx, r.height() * ky);
            d.fill = Qt::black;
            page.items << d;
        }
    } else {
        // On failure the error text is drawn in place of the bars.
        page.items << textItem(area, b.error, fitPt(area.height(), 2, 7), false, Qt::AlignCenter, true);
    }
    y += barsH;
    page.items << textItem(QRectF(in.left(), y, in.width(), digitsH), l.바코드, fitPt(digitsH, 1, 8), false, Qt::AlignHCenter | Qt::AlignVCenter);
    y += digitsH;
    if (price)
        page.items << textItem(QRectF(in.left(), y, in.width(), priceH), l.단가.format() + u"원"_s, fitPt(priceH, 1, 13), true,
                               Qt::AlignHCenter | Qt::AlignVCenter);
}
}

Bars encode(const QString &dataIn)
{
    Bars out;
    const QString data = dataIn.trimmed();
    if (data.isEmpty()) {
        out.error = u"바코드가 없습니다."_s;
        return out;
    }
    zint_symbol *s = ZBarcode_Create();
    if (!s) {
        out.error = u"바코드를 만들 수 없습니다."_s;
        return out;
    }
    // Exactly 12 or 13 digits are encoded as EAN; any other text, such as "880123" or one with
    // letters, becomes Code 128.
    const bool ean = digitsOnly(data) && (data.size() == 12 || data.size() == 13);
    s->symbology = ean ? BARCODE_EANX : BARCODE_CODE128;
    // zint's human-readable text is off because drawLabel prints the digits in its own band.
    s->show_hrt = 0;
    s->height = 40;
    const QByteArray bytes = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(s, reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()), 0);
    // A return code at ZINT_ERROR or above is a failure, while lower codes are warnings that still
    // give bars.
    if (rc >= ZINT_ERROR || !s->vector) {
        out.error = QString::fromUtf8(s->errtxt);
    } else {
        out.width = s->vector->width;
        out.height = s->vector->height;
        for (zint_vector_rect *r = s->vector->rectangles; r; r = r->next)
            if (r->colour == -1 || r->colour == 7)
                out.bars << QRectF(r->x, r->y, r->width, r->height);
    }
    // The symbol is freed on both paths, after its error text or rectangles have been copied into
    // out.
    ZBarcode_Delete(s);
    return out;
}

Sheet sheetOf(int format)
{
    Sheet s;
    switch (format) {
    case 1:
        s.labelW = 52.5;
        s.labelH = 29.7;
        s.left = 0;
        s.top = 0;
        s.columns = 4;
        s.rows = 10;
        break;
    case 2:
        s.labelW = 38;
        s.labelH = 21.2;
        s.left = 10;
        s.top = 10.7;
        s.columns = 5;
        s.rows = 13;
        break;
    // Any other format number returns Sheet's default values unchanged.
    default:
        break;
    }
    return s;
}

Sheet currentSheet() { return sheetOf(settings().ini.num(u"바코드출력형식"_s)); }

ReportDocument layout(const QList<Label> &labels, const Sheet &sheet)
{
    ReportDocument doc;
    doc.title = u"바코드 라벨"_s;
    doc.pageSize = sheet.page;
    int n = 0;
    for (const Label &l : labels) {
        // n counts copies across all labels, so a label's copies continue on the same page. With 4
        // columns, slot 5 sits at column 1, row 1, i.e. left + 52.5 and top + 29.7 on format 1; a
        // count of 0 or less draws nothing.
        for (int i = 0; i < l.매수; ++i, ++n) {
            const int slot = n % sheet.perPage();
            if (slot == 0)
                doc.pages << ReportPage();
            const QRectF cell(sheet.left + (slot % sheet.columns) * sheet.labelW, sheet.top + (slot / sheet.columns) * sheet.labelH, sheet.labelW,
                              sheet.labelH);
            drawLabel(doc.pages.last(), l, cell);
        }
    }
    return doc;
}

bool ofProduct(const QString &code, Label *out)
{
    cls사용제품 p;
    if (!p.RecordSelect(code, cls사용제품::키_제품코드))
        return false;
    out->제품코드 = p.제품코드;
    out->제품명 = p.제품명;
    // A blank barcode falls back to the user code, and both are trimmed.
    out->바코드 = !p.바코드.trimmed().isEmpty() ? p.바코드.trimmed() : p.사용자코드.trimmed();
    out->캡션 = p.바코드캡션.trimmed();
    out->단가 = cls사용제품::Fun단가(code);
    return true;
}

ReportResult print(const QList<Label> &labels)
{
    int copies = 0;
    {
        sink().progress(u"바코드 출력자료를 생성중입니다..."_s);
        // Negative copy counts add nothing to the total.
        for (const Label &l : labels)
            copies += std::max(0, l.매수);
        sink().progressDone();
    }
    if (copies == 0) {
        inform(u"바코드출력"_s, u"출력할 상품이 없습니다."_s);
        return ReportResult::Failed;
    }
    const ReportDocument doc = layout(labels, currentSheet());
    return reportPresenter().present(doc);
}

ReportResult printProducts(const QStringList &codes, int copies)
{
    if (codes.isEmpty()) {
        inform(u"메세지"_s, u"라벨을 출력할 상품을 선택하십시오."_s, MsgIcon::Warning);
        return ReportResult::Failed;
    }
    QList<Label> labels;
    for (const QString &code : codes) {
        Label l;
        // Codes that are not found, or whose barcode and user code are both blank, are skipped
        // without a message.
        if (!ofProduct(code, &l) || l.바코드.isEmpty())
            continue;
        // Each product gets at least one copy, so a copies value of 0 or below prints one.
        l.매수 = std::max(1, copies);
        labels << l;
    }
    if (labels.isEmpty()) {
        inform(u"메세지"_s, u"바코드가 있는 상품이 없습니다."_s, MsgIcon::Warning);
        return ReportResult::Failed;
    }
    return print(labels);
}
}
