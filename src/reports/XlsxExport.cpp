/*
 * Writes lists to .xlsx files through libxlsxwriter in constant-memory mode, one row at a time,
 * and wraps this in a progress run that can be cancelled, reports errors and confirms the saved
 * file. An XlsxWriter must be opened before rows are added and closed to produce the file;
 * discard, also called by the destructor, closes an unfinished workbook and deletes its file.
 * run() hands the producer a Sink that writes each row and, every 2000 rows, updates progress and
 * checks for cancellation.
 */
#include "reports/XlsxExport.h"
#include "core/Clock.h"
#include "core/ErrorLog.h"
#include "core/Money.h"
#include "core/MessageSink.h"
#include "core/Paths.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;

// Workbook state; wb and ws are null before open and after close or discard.
struct XlsxWriter::Impl
{
    QString path, title, info;
    QList<XlsxColumn> columns;
    lxw_workbook *wb = nullptr;
    lxw_worksheet *ws = nullptr;
    lxw_format *titleFmt = nullptr, *headFmt = nullptr, *moneyFmt = nullptr, *numFmt = nullptr, *intFmt = nullptr, *dateFmt = nullptr;
    // Next sheet row, zero-based; data starts at 3, below the title, info and caption rows.
    lxw_row_t row = 0;
    // Holds the UTF-8 bytes of the last text cell while worksheet_write_string reads them.
    QByteArray tmp;
};

namespace {
// Accepts a QDate, or text that has eight characters once dashes are removed, so "2024-01-31" and
// "20240131" both give 31 January 2024; invalid dates return false.
bool toDate(const QVariant &v, lxw_datetime *out)
{
    QDate d;
    if (v.typeId() == QMetaType::QDate) {
        d = v.toDate();
    } else {
        const QString s = v.toString().remove(QLatin1Char('-'));
        if (s.size() != 8)
            return false;
        d = QDate(s.left(4).toInt(), s.mid(4, 2).toInt(), s.mid(6, 2).toInt());
    }
    if (!d.isValid())
        return false;
    *out = lxw_datetime{d.year(), d.month(), d.day(), 0, 0, 0};
    return true;
}
}

XlsxWriter::XlsxWriter(const QString &path, const QString &title, const QList<XlsxColumn> &columns, const QString &info)
    : d(std::make_unique<Impl>())
{
    d->path = path;
    d->title = title;
    d->columns = columns;
    d->info = info;
}

XlsxWriter::~XlsxWriter() { discard(); }

bool XlsxWriter::open(QString *error)
{
    QDir().mkpath(QFileInfo(d->path).absolutePath());
    // An existing file at the path is deleted before the new workbook is created.
    QFile::remove(d->path);
    lxw_workbook_options opt{};
    // Constant memory streams each row to temporary files in the system temp folder, so rows must
    // be written in increasing order.
    opt.constant_memory = LXW_TRUE;
    const QByteArray tmpDir = QDir::tempPath().toUtf8();
    opt.tmpdir = const_cast<char *>(tmpDir.constData());
    d->wb = workbook_new_opt(d->path.toUtf8().constData(), &opt);
    if (!d->wb) {
        if (error)
            *error = d->path + u" 파일을 만들 수 없습니다."_s;
        return false;
    }
    // Sheet names are cut to 31 characters; an empty title, or a name the library rejects, falls
    // back to its default sheet name.
    const QByteArray sheet = d->title.left(31).toUtf8();
    d->ws = workbook_add_worksheet(d->wb, sheet.isEmpty() ? nullptr : sheet.constData());
    if (!d->ws)
        d->ws = workbook_add_worksheet(d->wb, nullptr);
    d->titleFmt = workbook_add_format(d->wb);
    format_set_bold(d->titleFmt);
    format_set_font_size(d->titleFmt, 14);
    d->headFmt = workbook_add_format(d->wb);
    format_set_bold(d->headFmt);
    format_set_bg_color(d->headFmt, 0xE8E8E8);
    format_set_border(d->headFmt, LXW_BORDER_THIN);
    format_set_align(d->headFmt, LXW_ALIGN_CENTER);
    d->moneyFmt = workbook_add_format(d->wb);
    format_set_num_format(d->moneyFmt, "#,##0");
    d->numFmt = workbook_add_format(d->wb);
    format_set_num_format(d->numFmt, "#,##0.###");
    d->intFmt = workbook_add_format(d->wb);
    format_set_num_format(d->intFmt, "#,##0");
    d->dateFmt = workbook_add_format(d->wb);
    format_set_num_format(d->dateFmt, "yyyy-mm-dd");
    for (int c = 0; c < d->columns.size(); ++c)
        worksheet_set_column(d->ws, lxw_col_t(c), lxw_col_t(c), d->columns.at(c).width, nullptr);

    worksheet_write_string(d->ws, 0, 0, d->title.toUtf8().constData(), d->titleFmt);
    // Without info, the second row shows the current date and time.
    const QString info = d->info.isEmpty() ? u"출력일자: "_s + Clock::now().toString(u"yyyy-MM-dd HH:mm"_s) : d->info;
    worksheet_write_string(d->ws, 1, 0, info.toUtf8().constData(), nullptr);
    for (int c = 0; c < d->columns.size(); ++c)
        worksheet_write_string(d->ws, 2, lxw_col_t(c), d->columns.at(c).caption.toUtf8().constData(), d->headFmt);
    // Keeps the title, info and caption rows in view while scrolling.
    worksheet_freeze_panes(d->ws, 3, 0);
    d->row = 3;
    return true;
}

void XlsxWriter::addRow(const QVariantList &row)
{
    if (!d->ws)
        return;
    // Values beyond the column count are ignored and null cells stay empty; the row counter
    // advances even for an all-empty row.
    for (int c = 0; c < row.size() && c < d->columns.size(); ++c) {
        const QVariant &v = row.at(c);
        if (v.isNull() || !v.isValid())
            continue;
        const lxw_col_t col = lxw_col_t(c);
        switch (d->columns.at(c).kind) {
        case XlsxColumn::Money: {
            const double x = v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toDouble() : v.toDouble();
            worksheet_write_number(d->ws, d->row, col, x, d->moneyFmt);
            break;
        }
        case XlsxColumn::Number:
            worksheet_write_number(d->ws, d->row, col, v.toDouble(), d->numFmt);
            break;
        case XlsxColumn::Integer:
            worksheet_write_number(d->ws, d->row, col, double(v.toLongLong()), d->intFmt);
            break;
        case XlsxColumn::Date: {
            lxw_datetime dt;
            // Dates that cannot be read are written as text instead.
            if (toDate(v, &dt))
                worksheet_write_datetime(d->ws, d->row, col, &dt, d->dateFmt);
            else if (!v.toString().isEmpty())
                worksheet_write_string(d->ws, d->row, col, v.toString().toUtf8().constData(), nullptr);
            break;
        }
        case XlsxColumn::Text: {
            const QString s = v.toString();
            if (!s.isEmpty()) {
                d->tmp = s.toUtf8();
                worksheet_write_string(d->ws, d->row, col, d->tmp.constData(), nullptr);
            }
            break;
        }
        }
    }
    ++d->row;
    ++m_rows;
}

bool XlsxWriter::close(QString *error)
{
    if (!d->wb)
        return false;
    // Only now is the workbook written to the file. The handles are cleared first, so a later
    // discard, including the destructor's, leaves the file alone.
    const lxw_error e = workbook_close(d->wb);
    d->wb = nullptr;
    d->ws = nullptr;
    if (e != LXW_NO_ERROR) {
        if (error)
            *error = d->path + u": "_s + QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    return true;
}

void XlsxWriter::discard()
{
    if (d && d->wb) {
        // Closing frees the library's workbook; the partly written file is then deleted.
        workbook_close(d->wb);
        d->wb = nullptr;
        d->ws = nullptr;
        QFile::remove(d->path);
    }
}

namespace XlsxExport {

QString path(const QString &fileBase) { return Paths::inProgram(u"XLS/"_s + fileBase + u".xlsx"_s); }

namespace {
class Sink : public XlsxRowSink
{
public:
    Sink(XlsxWriter &w, int total) : m_w(w), m_total(total) {}
    bool add(const QVariantList &row) override
    {
        m_w.addRow(row);
        // Progress and cancellation are checked only on every 2000th row, so a cancel waits for
        // the next multiple.
        if (m_w.rows() % 2000 == 0) {
            sink().progress(u"엑셀목록을 생성중입니다"_s, m_w.rows(), m_total);
            if (sink().cancelRequested()) {
                cancelled = true;
                return false;
            }
        }
        return true;
    }
    bool cancelled = false;

private:
    XlsxWriter &m_w;
    int m_total;
};

struct ProgressScope
{
    // Ends the progress display on every return from run's inner block.
    ~ProgressScope() { sink().progressDone(); }
};
}

Result run(const QString &fileBase, const QString &title, const QList<XlsxColumn> &columns, const std::function<bool(XlsxRowSink &)> &producer,
           int total, const QString &info, QString *writtenPath, bool confirm)
{
    const QString file = path(fileBase);
    Result result = Result::Failed;
    QString err;
    {
        ProgressScope progress;
        sink().allowCancel();
        sink().progress(u"엑셀목록을 생성중입니다"_s, 0, total);
        XlsxWriter w(file, title, columns, info);
        // Open failures are reported here and skip the general error message below.
        if (!w.open(&err)) {
            inform(u"출력오류"_s, err, MsgIcon::Warning);
            return Result::Failed;
        }
        Sink s(w, total);
        bool ok = false;
        // An exception from the producer ends the run as a failure carrying its message.
        try {
            ok = producer(s);
        } catch (const std::exception &e) {
            err = QString::fromUtf8(e.what());
        }
        // Cancellation wins over every other outcome: the file is removed and nothing is reported.
        if (s.cancelled) {
            w.discard();
            return Result::Cancelled;
        }
        // A producer returning false, or a failed close, discards the file.
        if (ok && w.close(&err))
            result = Result::Saved;
        else
            w.discard();
    }
    // Failures are logged under the file base and shown with the title and the error text.
    if (result != Result::Saved) {
        logError(u"XlsxExport:"_s + fileBase, err);
        inform(u"출력오류"_s, title + u" 엑셀목록을 만드는 중 오류가 발생하였습니다.\n"_s + err, MsgIcon::Warning);
        return result;
    }
    if (writtenPath)
        *writtenPath = file;
    if (confirm)
        inform(u"메세지"_s, Paths::inProgram(u"XLS"_s) + u" 폴더에 ["_s + QFileInfo(file).fileName() + u"] 파일로 저장되었습니다"_s,
               MsgIcon::Information);
    return result;
}

}
