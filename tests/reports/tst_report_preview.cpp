// The preview window: maximized, titled by the report, printing failures as
// messages; a picture of it for a look at the layout.
#include "TestDb.h"
#include "core/Clock.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "reports/ListPrints.h"
#include "reports/Report.h"
#include "reports/ui/ReportPreview.h"
#include "slips/SlipFixture.h"
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace Fx;

class TestReportPreview : public QObject
{
    Q_OBJECT

    ReportDocument partnerList()
    {
        // Sixty partners with codes A00001 to A00060 make the list run past one page.
        for (int i = 1; i <= 60; ++i)
            partner(QString("A%1").arg(i, 5, 10, QChar('0')), 1, QString("가나다 거래처 %1").arg(i));
        ReportDocument doc;
        // The presenter copies the document instead of showing it. Because capture and doc live on
        // this stack frame, the presenter is reset to nullptr before returning.
        class Capture : public ReportPresenter
        {
        public:
            ReportDocument *out;
            ReportResult present(const ReportDocument &d) override { *out = d; return ReportResult::Shown; }
        } capture;
        capture.out = &doc;
        setReportPresenter(&capture);
        PartnerPrints::Prt거래처마스터();
        setReportPresenter(nullptr);
        return doc;
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    // Each test starts from an empty database, the shop fixture, a named office and the default
    // forms. The sink is emptied so that message checks see only this test's output.
    void init()
    {
        TestDb::clearAll();
        shop();
        settings().store.set("OfficeName", "타르빅스 마트");
        Report::installDefaultForms();
        TestDb::sink().clear();
    }
    void cleanupTestCase()
    {
        Clock::setFixed({});
        TestDb::close();
    }

    void previewOpensMaximizedWithItsTitle()
    {
        const ReportDocument doc = partnerList();
        QVERIFY(doc.pages.size() >= 2);
        bool seen = false;
        // present() blocks in the modal dialog, so the inspection runs from a timer inside its
        // event loop. reject() closes the dialog and lets present() return. If no visible preview
        // appears, seen stays false.
        QTimer::singleShot(1200, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *dlg = qobject_cast<QPrintPreviewDialog *>(w);
                if (!dlg || !dlg->isVisible())
                    continue;
                seen = true;
                QCOMPARE(dlg->objectName(), QString("frm미리보기"));
                QCOMPARE(dlg->windowTitle(), QString("전체 거래처 목록"));
                QVERIFY(dlg->windowState() & Qt::WindowMaximized);
                QVERIFY(dlg->findChild<QAction *>("cmdPDF저장"));
                // TVX_KEEP_PDF names a folder that receives a screenshot of the dialog.
                if (!qEnvironmentVariableIsEmpty("TVX_KEEP_PDF"))
                    dlg->grab().save(qEnvironmentVariable("TVX_KEEP_PDF") + "/preview.png");
                dlg->reject();
            }
        });
        ReportPreview preview;
        preview.present(doc);
        QVERIFY(seen);
    }

    // The preview's page pictures outlive a cancelled preview: painting the
    // preview after the user cancelled its pages must not touch freed pictures.
    void cancelledPreviewKeepsItsPages()
    {
        const ReportDocument doc = partnerList();
        class CancellingSink : public RecordingSink
        {
        public:
            bool cancelRequested() override { return true; }
        } cancelling;
        // Every cancel check now answers yes while the preview paints.
        setSink(&cancelling);
        QPrinter printer(QPrinter::HighResolution);
        // create() builds the dialog without running it. The caller owns it and deletes it here,
        // after grab() has forced a paint.
        QPrintPreviewDialog *dlg = ReportPreview::create(doc, &printer, nullptr);
        dlg->resize(800, 600);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        QVERIFY(!dlg->grab().isNull());
        delete dlg;
        // Restores the shared recording sink for later tests.
        setSink(&TestDb::sink());
    }

    void printerFailureIsAMessage()
    {
        const ReportDocument doc = partnerList();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // An output path in a folder that does not exist makes printing fail.
        printer.setOutputFileName("/nonexistent-folder/x/list.pdf");
        QPrintPreviewDialog *dlg = ReportPreview::create(doc, &printer, nullptr);
        // Emitting paintRequested runs the print path without user action. The failure must
        // surface as a sink message.
        emit dlg->paintRequested(&printer);
        delete dlg;
        QVERIFY(TestDb::sink().contains("프린터로 출력하지 못했습니다"));
    }
};

QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"
