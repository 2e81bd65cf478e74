#pragma once
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include "core/Money.h"
#include "reports/Report.h"

// Barcode labels of products: the bars come from zint, the page goes through
// the report engine's preview (print, PDF) like every other print.
namespace BarcodeLabels {

// The bars of one barcode, in module units: EAN-13 for twelve or thirteen
// digits, else Code 128.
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
    QString name;
    QString barcode;
    QString caption; // printed under the name ("" = none)
    Money price;
};

// A4 sheets of 3 x 8 labels (70 x 37 mm), copies of each label in a row.
ReportDocument layout(const QList<Label> &labels, int copies = 1);
// Labels of live store products (their barcode, else their user code);
// says so when none is chosen or none has a barcode.
ReportResult printProducts(const QStringList &codes, int copies = 1);
}
