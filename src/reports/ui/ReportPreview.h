#pragma once
#include "reports/Report.h"
#include <QObject>

class QPrintPreviewDialog;
class QPrinter;
class QWidget;

// The preview window of every report: maximized, printing through the
// system's printers, and saving the pages as PDF.
class ReportPreview : public ReportPresenter
{
public:
    ReportResult present(const ReportDocument &doc) override;
    // Makes this the presenter of every report of the program.
    static void install();
    // Builds the window without showing it (tests).
    static QPrintPreviewDialog *create(const ReportDocument &doc, QPrinter *printer, QWidget *parent);
};
