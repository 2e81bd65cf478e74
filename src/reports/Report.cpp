/*
 * Runs the common report procedure. Report::build loads the form definition, fills a temporary
 * print table from the request's rows and feed, reads the rows back and lays them out. Report::run
 * then hands the finished document to the installed presenter. Progress and cancellation go
 * through the message sink: TableFeed reports during inserts, pageProgress reports during layout
 * and PDF writing, and ProgressScope closes the progress window on every exit. installDefaultForms
 * copies shipped .rpt forms into Report/ and records them so each is installed at most once.
 */
#include "reports/Report.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Paths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {
// Not owned; reportPresenter() falls back to a local PdfPresenter while this is null.
ReportPresenter *g_presenter = nullptr;

// Rows go into the print table; progress every few hundred, and the user may stop.
class TableFeed : public RowFeed
{
public:
    TableFeed(PrintTable &t, const QString &text) : m_table(t), m_text(text) {}
    // An insert failure leaves the database message in error and stops the feed without setting
    // cancelled.
    bool add(const QVariantList &row) override
    {
        if (!m_table.insert(row, &error))
            return false;
        // Progress is sent with a total of 0, as the feed has no row count. Cancellation is
        // noticed only here, after rows 200, 400 and so on, so a cancel requested at row 150 still
        // inserts through row 200.
        if (++m_count % 200 == 0) {
            sink().progress(m_text, m_count, 0);
            if (sink().cancelRequested()) {
                cancelled = true;
                return false;
            }
        }
        return true;
    }
    QString error;
    bool cancelled = false;

private:
    PrintTable &m_table;
    QString m_text;
    int m_count = 0;
};

// Ends the progress window however the procedure leaves.
struct ProgressScope
{
    // Runs on every return path of the scope that holds it, including early error returns.
    ~ProgressScope() { sink().progressDone(); }
};
}

PageCheck pageProgress(const QString &text)
{
    // The lambda copies the text, so it outlives the caller's string. It reports the page out of
    // the total and returns false to stop once a cancel is requested.
    return [text](int page, int total) {
        sink().progress(text, page, total);
        return !sink().cancelRequested();
    };
}

ReportResult PdfPresenter::present(const ReportDocument &doc)
{
    const QString folder = m_folder.isEmpty() ? Paths::inProgram(u"Data"_s) : m_folder;
    QDir().mkpath(folder);
    QString name = doc.title.isEmpty() ? u"report"_s : doc.title;
    // Characters that act as path separators or a drive colon are replaced, so the title "A/B:C"
    // becomes the file A_B_C.pdf in the folder.
    for (QChar &c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            c = QLatin1Char('_');
    const QString path = Paths::join(folder, name.trimmed() + u".pdf"_s);
    QString err;
    bool cancelled = false;
    bool ok = false;
    {
        // The inner block closes the progress window before any warning below is shown.
        ProgressScope progressScope;
        sink().allowCancel();
        ok = doc.writePdf(path, &err, pageProgress(u"PDF 파일을 만들고 있습니다."_s), &cancelled);
    }
    // Cancellation is checked before ok, so a cancelled write returns Cancelled without a message.
    if (cancelled)
        return ReportResult::Cancelled;
    if (!ok) {
        inform(u"출력오류"_s, err, MsgIcon::Warning);
        return ReportResult::Failed;
    }
    // lastPath, lastTitle and shown change only after a successful write.
    lastPath = path;
    lastTitle = doc.title;
    ++shown;
    return ReportResult::Shown;
}

void setReportPresenter(ReportPresenter *p) { g_presenter = p; }

ReportPresenter &reportPresenter()
{
    // The static fallback writes to the default Data/ folder and lives for the whole program;
    // setReportPresenter(nullptr) returns to it.
    static PdfPresenter fallback;
    return g_presenter ? *g_presenter : fallback;
}

namespace Report {

QString formPath(const QString &reportFile) { return Paths::inProgram(u"Report/"_s + reportFile + u".rpt"_s); }

// Lists the .rpt files in the resources, sorted by name, with the suffix removed.
QStringList shippedForms()
{
    QStringList out;
    for (const QFileInfo &fi : QDir(u":/report-defaults"_s).entryInfoList({u"*.rpt"_s}, QDir::Files, QDir::Name))
        out << fi.completeBaseName();
    return out;
}

void installDefaultForms()
{
    const QString folder = Paths::inProgram(u"Report"_s);
    QDir().mkpath(folder);
    // The list of forms installed once; a form the shop deleted is not brought back.
    const QString listPath = Paths::join(folder, u".installed"_s);
    QSet<QString> installed;
    {
        QFile f(listPath);
        if (f.open(QIODevice::ReadOnly))
            for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                installed.insert(l.trimmed());
    }
    bool changed = false;
    // A shipped form is recorded as installed even when a file of that name already existed and
    // nothing was copied. An existing form is therefore left as it is and is never overwritten on
    // a later run.
    for (const QString &name : shippedForms()) {
        if (installed.contains(name))
            continue;
        const QString target = formPath(name);
        if (!QFile::exists(target)) {
            QFile::copy(u":/report-defaults/"_s + name + u".rpt"_s, target);
            // Files copied out of Qt resources come out read-only, so owner write permission is
            // set to let the form be edited.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        installed.insert(name);
        changed = true;
    }
    // The list is rewritten, sorted and newline-terminated, only when a name was added. QSaveFile
    // replaces the file only on commit, so a failed write keeps the old list.
    if (changed) {
        QStringList names(installed.begin(), installed.end());
        names.sort();
        QSaveFile f(listPath);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(names.join(QLatin1Char('\n')).toUtf8() + '\n');
            f.commit();
        }
    }
}

ReportResult build(const ReportRequest &rq, ReportDocument *out)
{
    // Installation runs on every build, so a newly shipped form is in place before its path is
    // checked. A missing form is reported before the progress window opens.
    installDefaultForms();
    const QString name = rq.reportName.isEmpty() ? rq.reportFile : rq.reportName;
    const QString form = formPath(rq.reportFile);
    if (!QFile::exists(form)) {
        inform(u"메세지"_s, name + u" 출력양식을 찾을수 없습니다"_s, MsgIcon::Warning);
        return ReportResult::MissingForm;
    }
    ProgressScope progressScope;
    sink().allowCancel();
    sink().progress(rq.progressText);

    QString err;
    const std::optional<ReportDefinition> def = ReportDefinition::load(form, &err);
    if (!def) {
        inform(u"출력오류"_s, name + u" 출력양식을 읽을 수 없습니다.\n"_s + QFileInfo(form).fileName() + u" "_s + err, MsgIcon::Warning);
        return ReportResult::Failed;
    }

    const QList<PrintColumn> columns = parsePrintColumns(rq.columns);
    QList<QVariantList> rows;
    bool cancelled = false;
    {
        // The print database is emptied on each run, so the rows read back are only those of this
        // request.
        if (!PrintDb::recreate(rq.database, &err)) {
            inform(u"출력오류"_s, err, MsgIcon::Warning);
            return ReportResult::Failed;
        }
        PrintTable table(rq.database, rq.table, columns);
        // Rows from rq.rows are inserted first, then rq.feed streams more into the same
        // transaction. The first false from create, begin, an insert or the feed skips every later
        // step.
        bool ok = table.create(&err) && table.begin();
        TableFeed feed(table, rq.progressText);
        for (int i = 0; ok && i < rq.rows.size(); ++i)
            ok = feed.add(rq.rows.at(i));
        if (ok && rq.feed)
            ok = rq.feed(feed);
        cancelled = feed.cancelled;
        // A failed step rolls the transaction back instead of committing.
        if (ok)
            ok = table.commit(&err);
        else
            PrintDb::db(rq.database).rollback();
        if (!ok) {
            // A cancel returns without a message. Otherwise the feed's insert error takes
            // precedence over err. When neither has text, for example when the feed returned false
            // without an insert error, Failed is returned silently.
            if (cancelled)
                return ReportResult::Cancelled;
            if (!feed.error.isEmpty())
                err = feed.error;
            if (!err.isEmpty()) {
                logError(u"Report:"_s + rq.reportFile, err);
                inform(u"출력오류"_s, name + u" 출력자료를 만드는 중 오류가 발생하였습니다.\n"_s + err, MsgIcon::Warning);
            }
            return ReportResult::Failed;
        }
        // The block ends after reading, so the table and its prepared insert are destroyed before
        // layout starts.
        rows = table.readAll(&err);
    }
    // A cancel requested while reading is honoured before layout begins.
    if (sink().cancelRequested())
        return ReportResult::Cancelled;
    bool layoutCancelled = false;
    *out = ReportDocument::layout(*def, columns, rows, rq.formulas, pageProgress(rq.progressText), &layoutCancelled);
    // A cancelled layout leaves out as an empty document rather than a partial one.
    if (layoutCancelled) {
        *out = ReportDocument();
        return ReportResult::Cancelled;
    }
    out->title = rq.windowTitle.isEmpty() ? name : rq.windowTitle;
    return ReportResult::Shown;
}

ReportResult run(const ReportRequest &rq)
{
    ReportDocument doc;
    // Only a Shown build reaches the presenter. MissingForm, Cancelled and Failed pass through as
    // build returned them, with its messages already shown.
    const ReportResult r = build(rq, &doc);
    if (r == ReportResult::Shown)
        return reportPresenter().present(doc);
    return r;
}

}
