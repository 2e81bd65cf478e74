#include "reports/ui/ReportPreview.h"
#include "core/MessageSink.h"
#include "core/Paths.h"
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

using namespace Qt::Literals::StringLiterals;

namespace {
// Paints every page on a printer; false when the printer would not start.
// Cancelled through onPage: the printer job is aborted and false returned.
bool printPages(const ReportDocument &doc, QPrinter *printer, const PageCheck &onPage, bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    printer->setFullPage(true);
    printer->setPageSize(QPageSize(doc.pageSize));
    printer->setPageOrientation(doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setDocName(doc.title);
    // A print preview records its pages as pictures, and aborting it frees
    // them while the preview still shows them: a cancelled preview just ends
    // with the pages painted so far.
    const bool preview = printer->paintEngine() && printer->paintEngine()->type() == QPaintEngine::Picture;
    QPainter p;
    if (!p.begin(printer))
        return false;
    for (int i = 0; i < doc.pages.size(); ++i) {
        if (onPage && !onPage(i + 1, int(doc.pages.size()))) {
            // Nothing of a cancelled job reaches the printer.
            if (!preview)
                printer->abort();
            p.end();
            if (cancelled)
                *cancelled = true;
            return false;
        }
        if (i > 0 && !printer->newPage())
            return false;
        doc.paintPage(p, i);
    }
    return p.end();
}
}

QPrintPreviewDialog *ReportPreview::create(const ReportDocument &doc, QPrinter *printer, QWidget *parent)
{
    printer->setPageSize(QPageSize(doc.pageSize));
    printer->setPageOrientation(doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setFullPage(true);
    printer->setDocName(doc.title);
    auto *dlg = new QPrintPreviewDialog(printer, parent);
    dlg->setObjectName(u"frm미리보기"_s);
    dlg->setWindowTitle(doc.title);
    QObject::connect(dlg, &QPrintPreviewDialog::paintRequested, dlg, [doc](QPrinter *p) {
        bool cancelled = false;
        bool ok = false;
        {
            sink().allowCancel();
            ok = printPages(doc, p, pageProgress(u"출력중입니다."_s), &cancelled);
            sink().progressDone();
        }
        if (cancelled)
            return;
        // A printer that refused or failed is a message; the data stays as it is.
        if (!ok || p->printerState() == QPrinter::Error)
            inform(u"출력오류"_s, u"프린터로 출력하지 못했습니다.\n프린터의 연결과 설정을 확인하신 후 다시 출력해 주십시오."_s, MsgIcon::Warning);
    });
    if (QToolBar *bar = dlg->findChild<QToolBar *>()) {
        bar->addSeparator();
        QAction *pdf = bar->addAction(u"PDF 저장"_s);
        pdf->setObjectName(u"cmdPDF저장"_s);
        pdf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        QObject::connect(pdf, &QAction::triggered, dlg, [doc, dlg]() {
            const QString suggested = Paths::inProgram(u"XLS/"_s + doc.title + u".pdf"_s);
            const QString file = QFileDialog::getSaveFileName(dlg, u"PDF 저장"_s, suggested, u"PDF (*.pdf)"_s);
            if (file.isEmpty())
                return;
            QString err;
            bool cancelled = false;
            sink().allowCancel();
            const bool ok = doc.writePdf(file, &err, pageProgress(u"PDF 파일을 만들고 있습니다."_s), &cancelled);
            sink().progressDone();
            if (cancelled)
                return;
            if (!ok)
                inform(u"출력오류"_s, err, MsgIcon::Warning);
            else
                inform(u"메세지"_s, u"["_s + file + u"] 파일로 저장되었습니다"_s, MsgIcon::Information);
        });
    }
    return dlg;
}

ReportResult ReportPreview::present(const ReportDocument &doc)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog *dlg = create(doc, &printer, QApplication::activeWindow());
    // Full screen size too, for desktops whose window manager ignores the maximized state.
    if (QScreen *screen = dlg->screen())
        dlg->setGeometry(screen->availableGeometry());
    dlg->setWindowState(dlg->windowState() | Qt::WindowMaximized);
    dlg->exec();
    delete dlg;
    return ReportResult::Shown;
}

void ReportPreview::install()
{
    static ReportPreview preview;
    setReportPresenter(&preview);
}
