#pragma once
#include <QList>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include "core/Money.h"
#include "reports/Report.h"

// Barcode labels of products, one module for the whole program: the
// product screens and the slips hand their labels over; the bars come from
// zint and the sheet goes through the report engine (preview, printer, PDF)
// like every other print, so the text is real text in the shop's CJK font.
namespace BarcodeLabels {

// The bars of one barcode, in module units: EAN-13 for twelve or thirteen
// digits (a wrong check digit is refused), else Code 128.
struct Bars
{
    QList<QRectF> bars;
    double width = 0;
    double height = 0;
    QString error;
    bool ok() const { return error.isEmpty() && !bars.isEmpty(); }
};
Bars encode(const QString &data);

struct Label
{
    QString 제품코드;
    QString 제품명;
    QString 바코드;
    QString 캡션;  // small line under the name (barcode caption or 규격)
    Money 단가;    // zero prints no price
    int 매수 = 1;  // copies of this label
};

// A sheet of equal labels, in millimetres.
struct Sheet
{
    QPageSize::PageSizeId page = QPageSize::A4;
    double labelW = 70;
    double labelH = 37;
    double left = 0;
    double top = 0.5;
    int columns = 3;
    int rows = 8;
    int perPage() const { return columns * rows; }
};
// The sheet of the label format setting (바코드출력형식): 0 = 3 x 8 labels of
// 70 x 37 mm, 1 = 4 x 10 of 52.5 x 29.7 mm, 2 = 5 x 13 of 38 x 21.2 mm.
Sheet sheetOf(int format);
Sheet currentSheet();

// Pages of labels, every label as many times as its 매수.
ReportDocument layout(const QList<Label> &labels, const Sheet &sheet = Sheet());
// The label of a live store product: its barcode (else its user code; empty
// when it has neither) and its selling price. False when there is no such product.
bool ofProduct(const QString &code, Label *out);
// Shows the sheet through the program's report presenter; says so when no
// label is left to print.
ReportResult print(const QList<Label> &labels);
// Labels of store products with a barcode or user code; says so when none
// is chosen or none has a barcode.
ReportResult printProducts(const QStringList &codes, int copies = 1);
}
