#pragma once
#include <QImage>
#include <QList>
#include <QString>
#include "core/Money.h"

class QPainter;
class QRectF;
class QWidget;

// Shelf labels for received products: name, price and a barcode drawn by zint.
namespace BarcodeLabels {
struct Label
{
    QString 제품코드;
    QString 제품명;
    QString 바코드;
    QString 규격;
    Money 소매단가;
    int 매수 = 1; // labels of this product
};

// The barcode of a code as an image: EAN-13 for 12 or 13 digits (check
// digit checked), Code 128 otherwise. A null image when zint refuses it
// (error says why).
QImage barcode(const QString &code, QString *error = nullptr);
// Labels per page (3 across, 8 down on A4).
constexpr int Columns = 3;
constexpr int Rows = 8;
// Draws one page of labels, starting at the index-th label copy.
void paintPage(QPainter &p, const QRectF &page, const QList<Label> &labels, int firstCopy);
int copies(const QList<Label> &labels);
// Builds the label data and shows the print preview.
void print(const QList<Label> &labels, QWidget *parent);
}
