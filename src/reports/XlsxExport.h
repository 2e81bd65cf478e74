#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

// One column of a spreadsheet list: its caption and how cells are written
// (numbers as numbers, dates as dates).
struct XlsxColumn
{
    enum Kind { Text, Number, Money, Integer, Date };
    QString caption;
    Kind kind = Text;
    double width = 12;
};

// Writes one list as an .xlsx workbook: the title in the first row, an
// information line, the captions, then one row per item. Rows are written
// as they come (constant memory), so a year of lines fits.
class XlsxWriter
{
public:
    XlsxWriter(const QString &path, const QString &title, const QList<XlsxColumn> &columns, const QString &info = QString());
    ~XlsxWriter();
    bool open(QString *error);
    // Cells: text, numbers, Money, and dates as "yyyymmdd", "yyyy-mm-dd" or QDate.
    void addRow(const QVariantList &row);
    bool close(QString *error);
    // Drops the workbook unwritten (cancelled export).
    void discard();
    int rows() const { return m_rows; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    int m_rows = 0;
};

class XlsxRowSink
{
public:
    virtual ~XlsxRowSink() = default;
    // False when the user cancelled: the producer stops.
    virtual bool add(const QVariantList &row) = 0;
};

namespace XlsxExport {
enum class Result { Saved, Cancelled, Failed };
// XLS/<fileBase>.xlsx of the program folder.
QString path(const QString &fileBase);
// Writes a list with the progress window ("엑셀목록을 생성중입니다"), which can be
// cancelled, and confirms the saved file. total: expected rows (0 unknown).
Result run(const QString &fileBase, const QString &title, const QList<XlsxColumn> &columns,
           const std::function<bool(XlsxRowSink &)> &producer, int total = 0, const QString &info = QString(),
           QString *writtenPath = nullptr, bool confirm = true);
}
