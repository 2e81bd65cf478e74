#pragma once
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <optional>

// A report definition file under Report/: readable text, one item a line.
//
//   page size=A4 orientation=portrait margins=12,10,12,10     (mm: left,top,right,bottom)
//   font family="Noto Sans CJK KR" size=9
//   band page-header height=40                               (report-header, page-header,
//     text x=0 y=0 w=186 h=10 size=16 bold align=center value="{타이틀}"    group-header,
//     line x1=0 y1=11 x2=186 y2=11 pen=0.4                    group-footer, report-footer,
//     box x=0 y=12 w=90 h=26                                  page-footer)
//   table row-height=6 header-height=7 size=8.5 header-fill=#eeeeee min-rows=15 count-field=전표번호
//     column field=제품명 width=60 caption="품  명"
//     column expr=수량*단가 width=28 align=right format=money total=sum caption="금  액"
//   group field=작업일자 length=6
//
// Text values take {formula} (a named formula of the print), {sum:column},
// {count}, {carry:column} (running total to the end of the page), {last:column}
// (the column of the last row so far, a balance), {group},
// {field:column}, {page}, {pages} and {today}. Positions are millimetres
// from the band's top left corner inside the page margins.
struct RFont
{
    QString family;
    double size = 9;
    bool bold = false;
};

struct RElement
{
    enum Kind { Text, Line, Box };
    Kind kind = Text;
    QRectF rect; // for a line: from topLeft to bottomRight
    QString value;
    int align = 0x0001 | 0x0080; // left, vertically centred
    RFont font;
    bool wrap = false;
    bool frame = false;
    QColor fill;
    double pen = 0.2;
};

struct RBand
{
    double height = 0;
    QList<RElement> elements;
    bool present = false;
};

struct RColumn
{
    QString field;
    QString expr;
    double width = 20;
    int align = 0x0001 | 0x0080;
    QString format = QStringLiteral("text"); // text, money, qty, int, date, rate
    QString caption;
    QString total; // "sum" or empty
    bool blankZero = false;
};

struct RTable
{
    bool present = false;
    double x = 0;
    double rowHeight = 6;
    double headerHeight = 7;
    double fontSize = 0; // 0: the report font
    bool grid = true;
    QColor headerFill;
    int minRows = 0;
    QString countField; // {count} counts only rows with this field filled
    QList<RColumn> columns;
};

struct ReportDefinition
{
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    bool landscape = false;
    QMarginsF margins{12, 10, 12, 10};
    RFont font{QStringLiteral("Noto Sans CJK KR"), 9, false};
    RBand reportHeader, pageHeader, groupHeader, groupFooter, reportFooter, pageFooter;
    RTable table;
    QString groupField;
    int groupLength = 0; // compare only the first n characters (a month of a date)

    // Reads a definition; error names the line of a fault.
    static std::optional<ReportDefinition> parse(const QString &text, QString *error);
    static std::optional<ReportDefinition> load(const QString &path, QString *error);
};
