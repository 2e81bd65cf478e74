#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include "reports/PrintTable.h"
#include "reports/ReportDefinition.h"

class QPainter;
class QPrinter;

using Formulas = QList<QPair<QString, QString>>;

// One thing drawn on a page, in millimetres from the page's top left corner.
struct DrawItem
{
    RElement::Kind kind = RElement::Text;
    QRectF rect;
    QString text;
    RFont font;
    int align = 0;
    bool wrap = false;
    bool frame = false;
    QColor fill;
    double pen = 0.2;
};

struct ReportPage
{
    QList<DrawItem> items;
};

// A report laid out into pages; painted the same way on the preview, a
// printer and a PDF file.
class ReportDocument
{
public:
    QString title;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    bool landscape = false;
    QList<ReportPage> pages;

    // Lays the rows of the print table out by the definition.
    static ReportDocument layout(const ReportDefinition &def, const QList<PrintColumn> &columns, const QList<QVariantList> &rows,
                                 const Formulas &formulas);

    QSizeF pageSizeMm() const;
    void paintPage(QPainter &p, int index) const;
    // Paints every page on a printer; false when the printer would not start.
    bool print(QPrinter *printer) const;
    bool writePdf(const QString &path, QString *error) const;
    // The texts of one page, in drawing order (tests, search).
    QStringList pageTexts(int index) const;
};

// Cell text of a value by a column format (money, qty, int, date, rate, text).
QString formatCell(const QVariant &v, const QString &format, bool blankZero = false);
