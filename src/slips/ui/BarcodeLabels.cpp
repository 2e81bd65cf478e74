/*
 * Turns product codes into barcode images with zint and lays labels out on A4 pages for a print
 * preview. print counts the requested copies and, on each paint request from the preview, draws
 * one page of 3 by 8 cells for every 24 copies. It does this through paintPage, which walks all
 * copies of all labels in order and skips those that belong to earlier pages.
 */
#include "slips/ui/BarcodeLabels.h"
#include "core/MessageSink.h"
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <zint.h>

using namespace Qt::Literals::StringLiterals;

namespace BarcodeLabels {

QImage barcode(const QString &code, QString *error)
{
    const QByteArray data = code.trimmed().toLatin1();
    if (data.isEmpty()) {
        if (error)
            *error = u"바코드가 없습니다."_s;
        return {};
    }
    bool digits = true;
    for (char c : data)
        digits = digits && c >= '0' && c <= '9';
    zint_symbol *s = ZBarcode_Create();
    if (!s)
        return {};
    // Thirteen digits are encoded as EAN-13 with the given check digit verified, and twelve digits
    // let zint add the check digit. Anything else, such as a code with letters or another length,
    // becomes Code 128.
    s->symbology = digits && data.size() == 13 ? BARCODE_EANX_CHK : digits && data.size() == 12 ? BARCODE_EANX : BARCODE_CODE128;
    s->scale = 1;
    s->height = 40;
    s->show_hrt = 1;
    QImage out;
    const int rc = ZBarcode_Encode_and_Buffer(s, reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()), 0);
    // Return codes below ZINT_ERROR are only warnings, so a symbol that encoded with a warning is
    // still used.
    if (rc < ZINT_ERROR && s->bitmap) {
        // RGB rows, 3 bytes a pixel.
        QImage img(s->bitmap_width, s->bitmap_height, QImage::Format_RGB888);
        for (int y = 0; y < s->bitmap_height; ++y)
            memcpy(img.scanLine(y), s->bitmap + size_t(y) * size_t(s->bitmap_width) * 3, size_t(s->bitmap_width) * 3);
        out = img;
    } else if (error) {
        *error = QString::fromLatin1(s->errtxt);
    }
    ZBarcode_Delete(s);
    return out;
}

int copies(const QList<Label> &labels)
{
    int n = 0;
    for (const Label &l : labels)
        n += qMax(0, l.매수);
    return n;
}

void paintPage(QPainter &p, const QRectF &page, const QList<Label> &labels, int firstCopy)
{
    const double w = page.width() / Columns;
    const double h = page.height() / Rows;
    int copy = 0;
    int slot = 0;
    QFont nameFont = p.font();
    nameFont.setPointSizeF(8);
    QFont priceFont = nameFont;
    priceFont.setBold(true);
    priceFont.setPointSizeF(10);
    for (const Label &l : labels) {
        const QImage img = barcode(l.바코드);
        // copy counts every copy across all labels. Copies before firstCopy belong to earlier
        // pages, so with firstCopy 24 drawing starts at the 25th copy and stops once 24 slots are
        // filled.
        for (int i = 0; i < l.매수; ++i, ++copy) {
            if (copy < firstCopy)
                continue;
            if (slot >= Columns * Rows)
                return;
            // Slots fill left to right, then down: slot 4 lands in column 1 of row 1, counting
            // from zero.
            const QRectF cell(page.left() + (slot % Columns) * w, page.top() + (slot / Columns) * h, w, h);
            const QRectF in = cell.adjusted(6, 4, -6, -4);
            p.setPen(QColor(200, 200, 200));
            p.drawRect(cell);
            p.setPen(Qt::black);
            p.setFont(nameFont);
            // Name and spec take the top 22% of the cell and the price the next 20%. The barcode
            // fills the area from 44% down, scaled to fit while keeping its aspect ratio.
            p.drawText(QRectF(in.left(), in.top(), in.width(), in.height() * 0.22), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       l.제품명 + (l.규격.isEmpty() ? QString() : u" "_s + l.규격));
            p.setFont(priceFont);
            p.drawText(QRectF(in.left(), in.top() + in.height() * 0.22, in.width(), in.height() * 0.2), Qt::AlignRight | Qt::AlignVCenter,
                       l.소매단가.format() + u"원"_s);
            if (!img.isNull()) {
                const QRectF area(in.left(), in.top() + in.height() * 0.44, in.width(), in.height() * 0.56);
                QSizeF sz = img.size();
                sz.scale(area.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(area.center().x() - sz.width() / 2, area.top(), sz.width(), sz.height()), img);
            }
            ++slot;
        }
    }
}

void print(const QList<Label> &labels, QWidget *parent)
{
    sink().progress(u"바코드 출력자료를 생성중입니다..."_s);
    const int total = copies(labels);
    sink().progressDone();
    if (total == 0) {
        inform(u"바코드출력"_s, u"출력할 상품이 없습니다."_s);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(8, 10, 8, 10), QPageLayout::Millimeter);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(u"frm바코드출력"_s);
    preview.setWindowTitle(u"바코드 출력"_s);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&labels, total](QPrinter *pr) {
        QPainter p(pr);
        const QRectF page = pr->pageLayout().paintRectPixels(pr->resolution());
        const QRectF area(0, 0, page.width(), page.height());
        // Drawing uses 96-per-inch units so fonts and offsets come out the same size on any
        // printer; at 1200 dpi the scale is 12.5.
        const double dpiScale = pr->resolution() / 96.0;
        p.scale(dpiScale, dpiScale);
        const QRectF logical(0, 0, area.width() / dpiScale, area.height() / dpiScale);
        // Each page takes 24 copies, so 50 copies give pages starting at copies 0, 24 and 48.
        for (int first = 0; first < total; first += Columns * Rows) {
            if (first > 0)
                pr->newPage();
            paintPage(p, logical, labels, first);
        }
    });
    preview.resize(900, 700);
    preview.exec();
}
}
