/*
 * Turns product codes into printable barcode label sheets. printProducts looks up each product,
 * picks its barcode text and price, and builds Label values. layout repeats each label for the
 * copies, places them on A4 pages three across and eight down, and calls encode for every label.
 * encode asks zint for a vector symbol and keeps only its bar rectangles, which layout then scales
 * into the label's bar area. The finished ReportDocument goes to the report presenter.
 */
#include "products/ui/BarcodeLabels.h"
#include "core/MessageSink.h"
#include "products/cls사용제품.h"
#include <zint.h>

using namespace Qt::Literals::StringLiterals;

namespace BarcodeLabels {

namespace {
// True only for a non-empty string whose every character is a digit; "" gives false, so an empty
// code is never taken for EAN.
bool digitsOnly(const QString &s)
{
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return !s.isEmpty();
}

// Label size and page origin in the report's units, with three columns and eight rows, so 24
// labels per page. Label n = 10 sits in column 10 % 3 = 1 and row 10 / 3 = 3, at x = 0 + 70 = 70
// and y = 4.5 + 3 * 37 = 115.5.
constexpr double LabelW = 70, LabelH = 37, Left = 0, Top = 4.5;
constexpr int Cols = 3, Rows = 8;
}

Bars encode(const QString &dataIn)
{
    Bars out;
    // Surrounding spaces are dropped before both the empty check and the symbology choice.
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
    // "880123456789" (12 digits) is encoded as EAN, while an 11-digit code or "A123" falls to Code
    // 128.
    const bool ean = digitsOnly(data) && (data.size() == 12 || data.size() == 13);
    s->symbology = ean ? BARCODE_EANX : BARCODE_CODE128;
    // Human-readable text is turned off because layout prints the code as its own text line under
    // the bars.
    s->show_hrt = 0;
    s->height = 40;
    const QByteArray bytes = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(s, reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()), 0);
    // Results below ZINT_ERROR are warnings and still give bars. On failure zint's own error text
    // becomes Bars::error.
    if (rc >= ZINT_ERROR || !s->vector) {
        out.error = QString::fromUtf8(s->errtxt);
    } else {
        out.width = s->vector->width;
        out.height = s->vector->height;
        for (zint_vector_rect *r = s->vector->rectangles; r; r = r->next)
            if (r->colour == -1 || r->colour == 7)
                out.bars << QRectF(r->x, r->y, r->width, r->height);
    }
    // The symbol is freed on both paths; the rectangles were already copied into out.
    ZBarcode_Delete(s);
    return out;
}

ReportDocument layout(const QList<Label> &labels, int copies)
{
    ReportDocument doc;
    doc.title = u"바코드 라벨"_s;
    doc.pageSize = QPageSize::A4;
    QList<Label> all;
    for (const Label &l : labels)
        for (int i = 0; i < std::max(1, copies); ++i)
            all << l;
    RFont nameFont{u"Noto Sans CJK KR"_s, 9, true};
    RFont small{u"Noto Sans CJK KR"_s, 8, false};
    RFont priceFont{u"Noto Sans CJK KR"_s, 11, true};
    for (int i = 0; i < all.size(); ++i) {
        // A new page starts at labels 0, 24, 48 and so on, so 25 labels give two pages.
        if (i % (Cols * Rows) == 0)
            doc.pages << ReportPage();
        ReportPage &page = doc.pages.last();
        const int n = i % (Cols * Rows);
        const double x = Left + (n % Cols) * LabelW, y = Top + (n / Cols) * LabelH;
        const Label &l = all.at(i);
        // Adds a text item to the current page; page is taken afresh in each loop pass, so items
        // land on the page this label belongs to.
        auto text = [&](const QRectF &r, const QString &t, const RFont &f, int align) {
            DrawItem d;
            d.kind = RElement::Text;
            d.rect = r;
            d.text = t;
            d.font = f;
            d.align = align;
            page.items << d;
        };
        text(QRectF(x + 4, y + 2, LabelW - 8, 5.5), l.name, nameFont, Qt::AlignHCenter | Qt::AlignVCenter);
        if (!l.caption.isEmpty())
            text(QRectF(x + 4, y + 7.5, LabelW - 8, 4), l.caption, small, Qt::AlignHCenter | Qt::AlignVCenter);
        const Bars b = encode(l.barcode);
        const QRectF area(x + 8, y + 12, LabelW - 16, 13);
        if (b.ok() && b.width > 0 && b.height > 0) {
            // Bars are stretched to fill the 54-wide bar area horizontally and, with ky, the
            // 13-high area vertically, each axis on its own scale.
            const double k = std::min(area.width() / b.width, 1.0e9);
            const double ky = area.height() / b.height;
            const double off = area.left() + (area.width() - b.width * k) / 2;
            for (const QRectF &r : b.bars) {
                DrawItem d;
                d.kind = RElement::Text; // a filled rectangle without a frame
                d.rect = QRectF(off + r.x() * k, area.top() + r.y() * ky, r.width() * k, r.height() * ky);
                d.fill = Qt::black;
                page.items << d;
            }
        } else {
            // When encoding fails the error text takes the place of the bars, so the label still
            // prints with its name and code.
            text(area, b.error, small, Qt::AlignCenter);
        }
        text(QRectF(x + 4, y + 25.5, LabelW - 8, 4), l.barcode, small, Qt::AlignHCenter | Qt::AlignVCenter);
        // A zero price prints no price line.
        if (!l.price.isZero())
            text(QRectF(x + 4, y + 30, LabelW - 8, 5.5), l.price.format() + u"원"_s, priceFont, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    return doc;
}

ReportResult printProducts(const QStringList &codes, int copies)
{
    if (codes.isEmpty()) {
        inform(u"메세지"_s, u"라벨을 출력할 상품을 선택하십시오."_s, MsgIcon::Warning);
        return ReportResult::Failed;
    }
    QList<Label> labels;
    for (const QString &code : codes) {
        cls사용제품 p;
        // Codes with no matching product are skipped without a message; only an all-empty result
        // is reported.
        if (!p.RecordSelect(code, cls사용제품::키_제품코드))
            continue;
        // The trimmed barcode wins; the user code is used only when the barcode is blank, and a
        // product with neither gets no label.
        const QString bc = !p.바코드.trimmed().isEmpty() ? p.바코드.trimmed() : p.사용자코드.trimmed();
        if (bc.isEmpty())
            continue;
        labels << Label{p.제품명, bc, p.바코드캡션, cls사용제품::Fun단가(code)};
    }
    if (labels.isEmpty()) {
        inform(u"메세지"_s, u"바코드가 있는 상품이 없습니다."_s, MsgIcon::Warning);
        return ReportResult::Failed;
    }
    const ReportDocument doc = layout(labels, copies);
    return reportPresenter().present(doc);
}
}
