#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include "reports/ReportDocument.h"

enum class ReportResult { Shown, MissingForm, Cancelled, Failed };

// Shows a laid-out report. The application installs the preview window
// (reports/ui); without one, reports are written as PDF files under Data/.
class ReportPresenter
{
public:
    virtual ~ReportPresenter() = default;
    // Shown, or Cancelled/Failed when writing the pages stopped.
    virtual ReportResult present(const ReportDocument &doc) = 0;
};

// Writes every report it is given to a PDF file (tests, command-line use).
class PdfPresenter : public ReportPresenter
{
public:
    // Empty folder: the program's Data/ folder.
    explicit PdfPresenter(const QString &folder = QString()) : m_folder(folder) {}
    // The file is written page by page with progress; cancelling leaves no file.
    ReportResult present(const ReportDocument &doc) override;
    QString lastPath;
    QString lastTitle;
    int shown = 0;

private:
    QString m_folder;
};

// Page progress through the message sink; false once the user cancelled.
PageCheck pageProgress(const QString &text);

void setReportPresenter(ReportPresenter *p);
ReportPresenter &reportPresenter();

// Fills the temporary table row by row; returns false to stop (cancelled
// or failed, with the reason set through fail()).
class RowFeed
{
public:
    virtual ~RowFeed() = default;
    virtual bool add(const QVariantList &row) = 0;
};

// One print through the common report procedure.
struct ReportRequest
{
    QString reportFile;   // "거래명세" -> Report/거래명세.rpt
    QString reportName;   // named in the missing-form message; default reportFile
    QString database = QStringLiteral("PrT");
    QString table = QStringLiteral("printTmp");
    QString columns;      // "제품코드 text(10), 제품명 text(30), ..."
    QList<QVariantList> rows;
    // Streams rows instead of (or after) rows; returns false on failure.
    std::function<bool(RowFeed &)> feed;
    Formulas formulas;
    QString windowTitle;
    QString progressText = QStringLiteral("미리보기를 준비중입니다. 잠시만 기다려 주십시오.");
};

namespace Report {
QString formPath(const QString &reportFile);
// The common report procedure: missing-form message, progress window,
// print database and temporary table, formulas, preview.
ReportResult run(const ReportRequest &request);
// The laid-out document of a request without showing it (tests, PDF export).
ReportResult build(const ReportRequest &request, ReportDocument *out);
// Copies the shipped definitions into Report/ where they were never
// installed before; a form the shop removed or edited stays as it is.
void installDefaultForms();
// Names of the shipped definitions.
QStringList shippedForms();
}
