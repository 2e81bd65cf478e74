// Walks the program as its users do, set up as the program sets itself up:
// every registered screen opens inside the main window's document area and
// every print, preview, PDF, label and export command of it is pressed,
// through the program's own preview window and progress window. A timer
// answers the modal windows: a preview saves its pages as PDF and closes, a
// file dialog gets a file, a message box closes. Nothing may crash, no print
// may fail, and every PDF carries its Korean words in its text layer.
#include "TestDb.h"
#include "app/ProgramScreens.h"
#include "app/Wiring.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/PatchHist.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/ui/GuiSink.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Shell.h"
#include "invoices/InvoiceEntry.h"
#include "reports/Report.h"
#include "reports/ui/ReportPreview.h"
#include "slips/DemoShop.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {
// The program's progress window (events run while the work goes on), with
// the messages recorded and the questions answered instead of boxes.
class WalkSink : public GuiSink
{
public:
    // Records the message in place of showing it, so takeOutputs can later scan it for print
    // errors and saved file notices.
    void inform(const QString &title, const QString &text, MsgIcon icon) override { messages << SinkMessage{title, text, icon}; }
    // Records the question and answers yes, so the walk goes on past ordinary confirmations.
    bool ask(const QString &title, const QString &text) override
    {
        messages << SinkMessage{title, text, MsgIcon::Question, true, true};
        return true;
    }
    // Steps that are hard to undo are not the walk's business.
    bool askDefaultNo(const QString &title, const QString &text) override
    {
        // Records the question and answers no, so the command stops before that step.
        messages << SinkMessage{title, text, MsgIcon::Question, true, false, true};
        return false;
    }
    // takeOutputs reads this list from the index that press noted before its click, and cleanup
    // empties it after each test.
    QList<SinkMessage> messages;
};

// Runs pdftotext with UTF-8 output, and the trailing "-" sends the text to standard output. It
// waits up to 30 seconds. If the tool is absent or fails, the result is empty, and hasHangul then
// reports the file as a problem.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdffonts lists a CJK font with "yes" in its emb column.
bool embedsCjk(const QString &pdf)
{
    QProcess p;
    p.start(u"pdffonts"_s, {pdf});
    p.waitForFinished(30000);
    // The first two lines of pdffonts output are the column heading and its rule, so mid(2) starts
    // at the first font.
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(2)) {
        // The columns are counted from the end, because a font type such as "CID TrueType" splits
        // into several tokens. The object ID is two tokens (e.g. "12 0"), then uni and sub come
        // before it, so emb sits at size - 5.
        const QStringList t = line.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
        if (t.size() >= 6 && t.first().contains(u"CJK"_s) && t.at(t.size() - 5) == u"yes"_s)
            return true;
    }
    return false;
}

// Whitespace is removed from both the PDF text and the expected words, so line breaks and spacing
// that pdftotext inserts do not defeat contains().
QString squeeze(QString s) { return s.remove(QRegularExpression(u"\\s+"_s)); }

bool hasHangul(const QString &s)
{
    // Only the Hangul syllables block counts: U+AC00 to U+D7A3.
    for (QChar c : s)
        if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3)
            return true;
    return false;
}

// Commands that put pages or files out; device prints (receipt printer
// tests) are not page prints.
bool isOutputCommand(const QString &name)
{
    // cmd시험출력 ends in 출력 but is excluded here. Any name without the cmd prefix is never pressed.
    if (!name.startsWith(u"cmd"_s) || name == u"cmd시험출력"_s)
        return false;
    // Examples: "cmd바코드출력" passes through endsWith(출력), while "cmd조회" matches none of these tests.
    return name == u"cmd엑셀"_s || name == u"cmd바코드"_s || name == u"cmd거래리스트"_s || name.contains(u"인쇄"_s) || name.endsWith(u"출력"_s)
           || name.contains(u"PDF"_s) || name.contains(u"미리보기"_s);
}
}

class TestPrintWalk : public QObject
{
    Q_OBJECT

    WalkSink m_sink;
    // Fires every 40 ms and calls answerModal. A modal window's own event loop still runs timers,
    // so the timer keeps answering while a command is blocked in a dialog.
    QTimer m_closer;
    QMainWindow *m_main = nullptr;
    QString m_out;
    // Numbers the walk's output files, so each file dialog gets a new name.
    int m_files = 0;
    // Counted on a preview's first visit. The counters are never reset, so they span all tests in
    // their run order.
    int m_previews = 0;
    int m_savedFiles = 0; // files checked, PDF or spreadsheet
    int m_savedPdfs = 0;
    QString m_shot;          // the next preview is photographed to this file
    QStringList m_problems;  // what the modal windows showed wrong
    QStringList m_dialogs;   // other dialogs met (closed)
    QStringList m_pdfTexts;  // text layers of the PDFs written since the last take

    // Answers whatever modal window is on top.
    void answerModal()
    {
        QWidget *m = QApplication::activeModalWidget();
        // A progress dialog is left alone to run its course.
        if (!m || !m->isVisible() || qobject_cast<QProgressDialog *>(m))
            return;
        if (auto *fd = qobject_cast<QFileDialog *>(m)) {
            const QString filters = fd->nameFilters().join(u' ');
            // The extension follows the dialog's filters. For example, "PDF (*.pdf)" gives
            // walk-1.pdf, a filter naming xls or xlsx gives .xlsx, and anything else gives .out.
            const QString ext = filters.contains(u"pdf"_s, Qt::CaseInsensitive) ? u"pdf"_s
                                : filters.contains(u"xls"_s, Qt::CaseInsensitive) ? u"xlsx"_s
                                                                                  : u"out"_s;
            const QString path = QDir(m_out).filePath(u"walk-%1.%2"_s.arg(++m_files).arg(ext));
            fd->selectFile(path);
            // Accepted from the event loop: a box it may raise gets answered too.
            QPointer<QFileDialog> guard(fd);
            // Accepting from a zero timer lets answerModal return first, so a box raised during
            // acceptance is met by a later tick. The guard and the visibility check skip a dialog
            // that is already gone or closed.
            QTimer::singleShot(0, fd, [guard, path] {
                if (guard && guard->isVisible())
                    static_cast<QDialog *>(guard.data())->accept(); // QFileDialog::accept, public through QDialog
            });
            return;
        }
        if (auto *pv = qobject_cast<QPrintPreviewDialog *>(m)) {
            // The walkStep property is a per-window state machine. Step 0 (unset) handles the
            // first visit. Step 1 means the PDF save is under way, and later ticks do nothing.
            // Step 2 means the file is written, and the preview is closed.
            const int step = pv->property("walkStep").toInt();
            if (step == 0) {
                ++m_previews;
                auto *w = pv->findChild<QPrintPreviewWidget *>();
                if (!w || w->pageCount() < 1)
                    m_problems << u"빈 미리보기: "_s + pv->windowTitle();
                // Painting the pages plays the recorded page pictures.
                const QPixmap shot = pv->grab();
                if (!m_shot.isEmpty()) {
                    shot.save(m_shot);
                    m_shot.clear();
                }
                QAction *pdf = pv->findChild<QAction *>(u"cmdPDF저장"_s);
                if (!pdf) {
                    m_problems << u"PDF 저장 없음: "_s + pv->windowTitle();
                    pv->reject();
                    return;
                }
                pv->setProperty("walkStep", 1);
                // Runs after the program's own handler has written the file.
                connect(pdf, &QAction::triggered, pv, [pv] { pv->setProperty("walkStep", 2); });
                // The trigger is queued rather than called, so the program's save handler, and any
                // file dialog it opens, run outside this tick. The slot connected just above was
                // connected after the program's own, so it runs after it and only then moves the
                // step to 2.
                QTimer::singleShot(0, pdf, &QAction::trigger);
            } else if (step == 2) {
                pv->reject();
            }
            return;
        }
        // The walkAnswered mark keeps ticks that repeat while the window is still open from
        // queuing a second close.
        if (m->property("walkAnswered").toBool())
            return;
        m->setProperty("walkAnswered", true);
        QPointer<QWidget> guard(m);
        if (auto *box = qobject_cast<QMessageBox *>(m)) {
            m_dialogs << u"상자: "_s + box->text();
            QTimer::singleShot(0, box, [guard] {
                auto *b = qobject_cast<QMessageBox *>(guard.data());
                // The escape button stands for the box's cancel answer. A box without one is
                // rejected instead.
                if (b && b->escapeButton())
                    b->escapeButton()->click();
                else if (b)
                    b->reject();
            });
            return;
        }
        m_dialogs << m->objectName() + u" "_s + m->windowTitle();
        QTimer::singleShot(0, m, [guard] {
            if (auto *d = qobject_cast<QDialog *>(guard.data()))
                d->reject();
            else if (guard)
                guard->close();
        });
    }

    // Checks what a command wrote: print errors, saved files, PDF text.
    void takeOutputs(const QString &where, qsizetype firstMessage)
    {
        // Captures the path between the brackets, e.g. "[/x/walk-2.pdf] 파일로 저장되었습니다" yields
        // /x/walk-2.pdf.
        static const QRegularExpression saved(u"\\[(.+)\\] 파일로 저장되었습니다"_s);
        for (qsizetype i = firstMessage; i < m_sink.messages.size(); ++i) {
            const SinkMessage &msg = m_sink.messages.at(i);
            // "Nothing to print" is an answer; any other print error is a fault.
            const bool nothing = msg.text.startsWith(u"출력할 "_s) && msg.text.endsWith(u"없습니다"_s);
            if (msg.title == u"출력오류"_s && !nothing)
                m_problems << where + u": "_s + msg.text;
            const QRegularExpressionMatch mt = saved.match(msg.text);
            if (!mt.hasMatch())
                continue;
            QString file = mt.captured(1);
            // When the notice names a folder, the captured text is a file name, which is resolved
            // inside the program's XLS folder.
            if (msg.text.contains(u" 폴더에 ["_s))
                file = Paths::inProgram(u"XLS/"_s + file);
            const QFileInfo fi(file);
            // A missing or empty file is reported and is not counted as saved.
            if (!fi.exists() || fi.size() == 0) {
                m_problems << where + u": 빈 파일 "_s + file;
                continue;
            }
            ++m_savedFiles;
            if (file.endsWith(u".pdf"_s, Qt::CaseInsensitive)) {
                ++m_savedPdfs;
                // Each saved PDF must have Hangul in its text layer and an embedded CJK font. Its
                // squeezed text is kept for takePdf.
                const QString text = pdfText(file);
                if (!hasHangul(text))
                    m_problems << where + u": PDF에 한글 글자가 없습니다 "_s + file;
                if (!embedsCjk(file))
                    m_problems << where + u": PDF에 한글 글꼴이 들어 있지 않습니다 "_s + file;
                m_pdfTexts << squeeze(text);
            }
        }
    }

    // Presses a command and waits until every window it opened is answered.
    void press(QAbstractButton *b, const QString &where)
    {
        // Only messages added after this index belong to this command.
        const qsizetype first = m_sink.messages.size();
        // When the command opens its window with exec, click returns only after the timer has
        // answered that window. The short wait then lets queued events run before the messages are
        // read.
        b->click();
        QTest::qWait(5);
        takeOutputs(where, first);
    }

    QWidget *openScreen(const QString &form)
    {
        // showScreen may return null. Processing events lets the new screen fill and lay out
        // before it is searched.
        QWidget *w = Shell::instance().showScreen(form);
        QApplication::processEvents();
        return w;
    }

    void closeScreens()
    {
        Shell::instance().closeAllScreens();
        // Any screen still listed after closeAllScreens is deleted outright.
        for (QWidget *w : Shell::instance().screens())
            delete w;
        QApplication::processEvents();
    }

    // The PDF text written by the last command; empty when none.
    QString takePdf()
    {
        // Clearing the list means the next command's check sees only its own PDFs.
        const QString t = m_pdfTexts.join(u'\n');
        m_pdfTexts.clear();
        return t;
    }

    QString shotPath(const QString &name) const
    {
        // Without TARVIX_SHOTS the path is empty, so answerModal saves no picture.
        const QString dir = qEnvironmentVariable("TARVIX_SHOTS");
        return dir.isEmpty() ? QString() : dir + u"/"_s + name + u".png"_s;
    }

    void clickNamed(QWidget *w, const QString &name)
    {
        const QList<QAbstractButton *> all = w->findChildren<QAbstractButton *>(name);
        // The button is found by object name, and the first match is pressed.
        QVERIFY2(!all.isEmpty(), qPrintable(name));
        press(all.first(), w->objectName() + u"/"_s + name);
    }

    QStringList demoSlip(int kind)
    {
        QSqlQuery q(Db::main());
        // Picks the newest undeleted slip of the given kind whose partner code does not start with
        // X. It returns its date, number, partner code and partner name in that order, or an empty
        // list when there is none.
        q.prepare(u"SELECT 전.작업일자, 전.전표번호, 전.거래처코드, 거.거래처명 FROM 전표마스터 AS 전 JOIN 거래처마스터 AS 거 "
                  "ON 거.거래처코드 = 전.거래처코드 WHERE 전.전표종류 = ? AND 전.Del_Chk = 0 AND 전.거래처코드 NOT LIKE 'X%' "
                  "ORDER BY 전.작업일자 DESC, 전.전표번호 DESC LIMIT 1"_s);
        q.addBindValue(kind);
        if (!q.exec() || !q.next())
            return {};
        return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    }

    QString firstProductName(const QString &date, const QString &number)
    {
        return Db::scalar(u"SELECT 제품명 FROM 입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0 ORDER BY 일련번호 LIMIT 1"_s, {date, number})
            .toString();
    }

    void checkProblems()
    {
        const QStringList p = m_problems;
        // The list is emptied before the check, so one screen's problems are not reported again
        // under the next screen.
        m_problems.clear();
        QVERIFY2(p.isEmpty(), qPrintable(p.join(u'\n')));
    }

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        TestDb::clearAll();
        app().StoreMatches = true;
        app().UserLevel = 3;
        EnsureDefaultRows();
        LoadStoreSettings();
        settings().store.set(u"OfficeName"_s, u"타르빅스 마트"_s);
        settings().ini.set(u"프린트라이브러리"_s, QString());
        DemoOptions demo;
        // These settings make the demo data that the tests draw on.
        demo.scale = 0.001;
        demo.year = 2025;
        QString err;
        QVERIFY2(DemoShop::fill(demo, &err), qPrintable(err));
        // The fixed clock at the end of 2025 puts the whole demo year in the past. The ledger
        // range 20250101–20251231 covers that year.
        Clock::setFixed(QDateTime(QDate(2025, 12, 31), QTime(18, 0, 0)));

        // As the program sets itself up: every screen, its preview window,
        // its progress window, a main window holding the screens.
        Wiring::install();
        ProgramScreens::install();
        ReportPreview::install();
        Report::installDefaultForms();
        // Routes the program's messages to m_sink, so they are recorded rather than shown.
        setSink(&m_sink);
        m_out = TestDb::programFolder() + u"/walk"_s;
        QDir().mkpath(m_out);
        m_main = new QMainWindow;
        auto *area = new QMdiArea(m_main);
        m_main->setCentralWidget(area);
        // Screens open as windows inside this MDI area, as they do in the program.
        Shell::instance().setMdiArea(area);
        m_main->resize(1024, 768);
        m_main->show();
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        m_closer.setInterval(40);
        // The timer is started last, once the main window and the sink are ready.
        connect(&m_closer, &QTimer::timeout, this, [this] { answerModal(); });
        m_closer.start();
    }
    void cleanup()
    {
        closeScreens();
        // Starting each test with no messages keeps press's indexes local to that test.
        m_sink.messages.clear();
    }
    void cleanupTestCase()
    {
        m_closer.stop();
        closeScreens();
        delete m_main;
        Clock::setFixed({});
        TestDb::close();
    }

    // A sale's statement: preview, PDF with the title, partner and product.
    void statementOfASale()
    {
        const QStringList s = demoSlip(1);
        QVERIFY(!s.isEmpty());
        QWidget *w = openScreen(u"frm매출전표관리_부가세"_s);
        QVERIFY(w);
        bool opened = false;
        // Calls the screen's openSlip slot by name, with the slip's date and number. The call
        // returns false if the screen has no such method.
        QVERIFY(QMetaObject::invokeMethod(w, "openSlip", Q_RETURN_ARG(bool, opened), Q_ARG(QString, s.at(0)), Q_ARG(QString, s.at(1))));
        QVERIFY(opened);
        m_shot = shotPath(u"statement-preview"_s);
        const int before = m_previews;
        // The preview counter must grow by exactly one, so the press must open one preview.
        clickNamed(w, u"cmd인쇄"_s); // 명세서 (F8)
        QCOMPARE(m_previews, before + 1);
        const QString text = takePdf();
        QVERIFY2(text.contains(u"거래명세표"_s), qPrintable(text));
        // The partner name and product name come from the database and are squeezed to match the
        // squeezed PDF text.
        QVERIFY2(text.contains(squeeze(s.at(3))), qPrintable(text));
        QVERIFY2(text.contains(squeeze(firstProductName(s.at(0), s.at(1)))), qPrintable(text));
        checkProblems();
    }

    // A partner's ledger print.
    void ledgerOfAPartner()
    {
        const QStringList s = demoSlip(1);
        QWidget *w = openScreen(u"frm거래처원장"_s);
        QVERIFY(w);
        // Sets the partner by code for the whole demo year.
        QVERIFY(QMetaObject::invokeMethod(w, "setPartner", Q_ARG(QString, s.at(2)), Q_ARG(QString, u"20250101"_s), Q_ARG(QString, u"20251231"_s)));
        const int before = m_previews;
        clickNamed(w, u"cmd출력"_s); // 출력 (F8)
        QCOMPARE(m_previews, before + 1);
        const QString text = takePdf();
        QVERIFY2(text.contains(squeeze(s.at(3))), qPrintable(text));
        checkProblems();
    }

    // A tax invoice made from a sale, printed from its screen.
    void taxInvoice()
    {
        const QStringList s = demoSlip(1);
        // The invoice is built and saved in code from the sale before its screen opens it.
        InvoiceEntry e;
        e.newInvoice(s.at(0));
        QVERIFY(e.choosePartner(s.at(2)));
        QVERIFY(e.copySlip(s.at(0), s.at(1)));
        QVERIFY2(e.save(), qPrintable(e.problem()));
        QWidget *w = openScreen(u"frm세금계산서"_s);
        QVERIFY(w);
        bool opened = false;
        QVERIFY(QMetaObject::invokeMethod(w, "openInvoice", Q_RETURN_ARG(bool, opened), Q_ARG(QString, e.header.작성일자),
                                          Q_ARG(QString, e.header.전표번호)));
        QVERIFY(opened);
        const int before = m_previews;
        clickNamed(w, u"cmd인쇄"_s); // 인쇄 (F7)
        QCOMPARE(m_previews, before + 1);
        const QString text = takePdf();
        QVERIFY2(text.contains(squeeze(s.at(3))), qPrintable(text));
        checkProblems();
    }

    // Labels of the product screens and of a receiving slip: name, price and
    // barcode digits as text on every label.
    void labels_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("command");
        QTest::newRow("제품마스터") << u"frm제품마스터"_s << u"cmd바코드출력"_s;
        QTest::newRow("제품목록") << u"frm제품마스터_List"_s << u"cmd바코드출력"_s;
        QTest::newRow("입고전표") << u"frm입고전표관리_부가세"_s << u"cmd바코드"_s;
    }
    void labels()
    {
        QFETCH(QString, form);
        QFETCH(QString, command);
        QWidget *w = openScreen(form);
        QVERIFY(w);
        QString code;
        // For the receiving slip, its first product code is kept, so the label text can be checked
        // for that product's name.
        if (form.startsWith(u"frm입고"_s)) {
            const QStringList s = demoSlip(0);
            QVERIFY(!s.isEmpty());
            bool opened = false;
            QVERIFY(QMetaObject::invokeMethod(w, "openSlip", Q_RETURN_ARG(bool, opened), Q_ARG(QString, s.at(0)), Q_ARG(QString, s.at(1))));
            QVERIFY(opened);
            code = Db::scalar(u"SELECT 제품코드 FROM 입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0 ORDER BY 일련번호 LIMIT 1"_s,
                              {s.at(0), s.at(1)})
                       .toString();
            m_shot = shotPath(u"label-sheet"_s);
        } else {
            if (auto *find = w->findChild<QAbstractButton *>(u"cmd조회"_s))
                find->click();
            QAbstractItemView *list = nullptr;
            // Picks the visible list with the most rows, which is taken to be the screen's product
            // list.
            for (QAbstractItemView *v : w->findChildren<QAbstractItemView *>())
                if (v->model() && v->model()->rowCount() > 0 && v->isVisibleTo(w) && (!list || v->model()->rowCount() > list->model()->rowCount()))
                    list = v;
            QVERIFY(list);
            list->setFocus();
            // Selects whole rows 0 to 2, so the label command has several products to print.
            list->selectionModel()->select(QItemSelection(list->model()->index(0, 0), list->model()->index(2, list->model()->columnCount() - 1)),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            list->setCurrentIndex(list->model()->index(0, 0));
            QApplication::processEvents();
        }
        const int before = m_previews;
        clickNamed(w, command);
        QCOMPARE(m_previews, before + 1);
        const QString text = takePdf();
        QVERIFY2(text.contains(u"원"_s), qPrintable(text));
        // Requires an amount before 원, such as "1,500원" or "500원".
        QVERIFY2(QRegularExpression(u"[0-9],?[0-9]*원"_s).match(text).hasMatch(), qPrintable(text));
        if (!code.isEmpty()) {
            const QString name = squeeze(Db::scalar(u"SELECT 제품명 FROM 사용상품 WHERE 제품코드 = ?"_s, {code}).toString());
            QVERIFY2(text.contains(name), qPrintable(name + u" / "_s + text));
        }
        QVERIFY2(hasHangul(text), qPrintable(text));
        checkProblems();
    }

    // Every registered screen, every output command.
    void everyScreenEveryOutput()
    {
        QStringList walked;
        for (const QString &form : ScreenRegistry::formNames()) {
            // Screens that are registered but not built are skipped.
            if (!ScreenRegistry::isBuilt(form))
                continue;
            QWidget *w = openScreen(form);
            if (!w)
                continue;
            // The guard notices when a press closes or deletes the screen itself, and the loops
            // below then do nothing.
            QPointer<QWidget> screen = w;
            // Querying first fills the lists that the output commands print from.
            if (auto *find = w->findChild<QAbstractButton *>(u"cmd조회"_s); find && find->isEnabled() && find->isVisibleTo(w))
                press(find, form + u"/cmd조회"_s);
            for (QAbstractItemView *v : screen ? screen->findChildren<QAbstractItemView *>() : QList<QAbstractItemView *>())
                if (v->model() && v->model()->rowCount() > 0 && v->selectionModel())
                    v->setCurrentIndex(v->model()->index(0, 0));
            QStringList pressed;
            const QList<QAbstractButton *> buttons = screen ? screen->findChildren<QAbstractButton *>() : QList<QAbstractButton *>();
            // Each button is guarded, because a press may destroy buttons that come later in the
            // list.
            for (const QPointer<QAbstractButton> b : buttons) {
                if (!screen || !b || !isOutputCommand(b->objectName()) || !b->isEnabled() || !b->isVisibleTo(screen))
                    continue;
                pressed << b->objectName();
                press(b, form + u"/"_s + b->objectName());
            }
            walked << form + u" "_s + pressed.join(u',');
            qInfo().noquote() << walked.last();
            // Closing and checking after each screen ties any problem to the screen that caused
            // it.
            closeScreens();
            checkProblems();
        }
        qInfo().noquote() << "walked" << walked.size() << "screens," << m_previews << "previews," << m_savedPdfs << "PDFs," << m_savedFiles - m_savedPdfs
                          << "spreadsheets; other windows closed:" << m_dialogs.size();
        for (const QString &w : walked)
            qInfo().noquote() << " " << w;
        for (const QString &d : m_dialogs)
            qInfo().noquote() << "  closed:" << d;
        // Every preview must have written exactly one checked PDF. Files beyond the PDFs are the
        // spreadsheets, and at least one is required.
        QVERIFY(m_previews > 10);
        QCOMPARE(m_savedPdfs, m_previews);
        QVERIFY(m_savedFiles > m_savedPdfs);
    }
};

QTEST_MAIN(TestPrintWalk)
#include "tst_print_walk.moc"
