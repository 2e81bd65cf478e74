#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <functional>
#include "reports/PrintTable.h"
#include "reports/ReportDefinition.h"

class QPainter;

using Formulas = QList<QPair<QString, QString>>;
// Called once per page (1-based, and the page count when known, else 0);
// returning false stops the work: the user cancelled.
using PageCheck = std::function<bool(int page, int total)>;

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
                                 const Formulas &formulas, const PageCheck &onPage = {}, bool *cancelled = nullptr);

    QSizeF pageSizeMm() const;
    void paintPage(QPainter &p, int index) const;
    // Cancelled through onPage: no file is left (an existing one stays as it was).
    bool writePdf(const QString &path, QString *error, const PageCheck &onPage = {}, bool *cancelled = nullptr) const;
    // The texts of one page, in drawing order (tests, search).
    QStringList pageTexts(int index) const;
};

// Cell text of a value by a column format (money, qty, int, date, rate, text).
QString formatCell(const QVariant &v, const QString &format, bool blankZero = false);
