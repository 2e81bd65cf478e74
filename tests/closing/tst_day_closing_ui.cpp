// The closing screen driven as the owner uses it, and the login that guards
// the sales summary before closing.
#include "../slips/SlipFixture.h"
#include "ScreenTest.h"
#include "TestDb.h"
#include "closing/DayClosing.h"
#include "closing/cls마감.h"
#include "closing/ui/CashScreens.h"
#include "closing/ui/DayClosingScreen.h"
#include "closing/ui/SummaryScreens.h"
#include "core/Login.h"
#include "core/cls직원관리.h"
#include "core/ui/GuiSink.h"
#include "core/ui/LoginForm.h"
#include "core/ui/MainWindow.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Shell.h"
#include "core/ui/WindowPlacement.h"
#include <QDateEdit>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace Fx;

// m_main is a QPointer, so cleanup's delete does nothing when no window was made or it is already
// gone.
class TestDayClosingUi : public QObject
{
    Q_OBJECT
    QPointer<MainWindow> m_main;

    static void permissionRow(const QString &form, int p1, int p2, int p3)
    {
        // Adds a permission row for the form in shop '0001' with the three flags as given.
        Db::run("INSERT INTO 로그인퍼미션 (폼명, 사용자폼명, 퍼미션1, 퍼미션2, 퍼미션3, 매장코드) VALUES (?, ?, ?, ?, ?, '0001')", {form, form, p1, p2, p3});
    }
    QStringList openForms() const
    {
        QStringList out;
        // The object names of the screens Shell has open, which is how tests see whether a form
        // opened.
        for (QWidget *w : Shell::instance().screens())
            out << w->objectName();
        return out;
    }

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        // Screens are registered once, so runCommand and ScreenRegistry::create can build them by
        // form name.
        CashScreens::registerScreens();
        SummaryScreens::registerScreens();
    }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        shop();
        product("A", "사과", 1000, 1500);
        partner("C00001", 3, "김손님");
        slip(1, "20250308", "C00001", {{"A", 2, 1500}});
        slip(1, "20250309", "C00001", {{"A", 1, 1500}});
        // 관리자로그인 1 makes user level decide who may close; LoadStoreSettings reads this row into
        // the settings.
        Db::run("INSERT INTO 환경설정 (OfficeName, 매장코드, 관리자로그인, 단가단계, 사용단가, 사이즈별관리, 기초관리) VALUES ('본점', '0001', 1, 1, 0, 0, 0)");
        LoadStoreSettings();
        // Level 3 is enough to close, as ownersOnly shows.
        app().UserLevel = 3;
        app().LoginOk = true;
        TestDb::sink().clear();
    }
    void cleanup()
    {
        // Closes screens and the window, then flushes deferred deletes, so nothing from one test
        // is still alive in the next.
        Shell::instance().closeAllScreens();
        delete m_main.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void closeAndCancelOnTheScreen()
    {
        // The screen is built by form name and owned here, so it is freed at the end of the test.
        std::unique_ptr<QWidget> w(ScreenRegistry::create("frm일마감"));
        auto *s = qobject_cast<DayClosingScreen *>(w.get());
        QVERIFY(s);
        s->resize(s->sizeHint());
        ScreenTest::showActive(s);
        auto *date = ScreenTest::child<QDateEdit>(s, "dtp마감일자");
        auto *last = ScreenTest::child<QLabel>(s, "lbl최종마감일자");
        auto *outlook = ScreenTest::child<QLabel>(s, "lbl마감내용");
        auto *bar = ScreenTest::child<QProgressBar>(s, "prg마감");
        // Nothing is closed yet.
        QCOMPARE(last->text(), QString("마감된 날짜가 없습니다"));
        date->setDate(QDate(2025, 3, 9));
        // Choosing the 9th refreshes the outlook: 2 slips, taking in the open 8th.
        QCOMPARE(outlook->text(), QString("마감할 전표: 2건 (2025-03-08 ~ 2025-03-09)"));

        // A "no" leaves the day open.
        TestDb::sink().answers = {false};
        ScreenTest::child<QPushButton>(s, "cmd마감")->click();
        // The confirmation defaults to "no", and declining leaves the day open with focus back on
        // the date.
        QVERIFY(TestDb::sink().messages[0].defaultNo);
        QVERIFY(TestDb::sink().messages[0].text.contains("마감할 전표: 2건"));
        QVERIFY(SlipDateOpen("20250309"));
        QCOMPARE(date->hasFocus(), true);

        TestDb::sink().clear();
        TestDb::sink().answers = {true};
        // F5 does the same as the close button.
        QTest::keyClick(s, Qt::Key_F5);
        QVERIFY(!SlipDateOpen("20250309"));
        QCOMPARE(last->text(), QString("최종마감일자: 2025-03-09"));
        // The bar ends full, and the history lists the one closing as 마감.
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(s->history()->totalRows(), 1);
        QCOMPARE(s->history()->value(0, "상태").toString(), QString("마감"));
        QVERIFY(outlook->text().contains("이미 마감된 날짜입니다"));
        QVERIFY(TestDb::sink().contains("2025-03-09 마감을 마쳤습니다"));
        QVERIFY(date->hasFocus());

        // Cancelled from the screen as well.
        TestDb::sink().clear();
        TestDb::sink().answers = {true};
        // The cancel reuses the history row, now shown as 취소됨, and the label goes back to no
        // closed day.
        ScreenTest::child<QPushButton>(s, "cmd마감취소")->click();
        QVERIFY(SlipDateOpen("20250309"));
        QCOMPARE(s->history()->value(0, "상태").toString(), QString("취소됨"));
        QCOMPARE(last->text(), QString("마감된 날짜가 없습니다"));

        // Only when TVX_SHOT_DIR is set: the day is closed again and the screen saved as an image.
        const QString shots = qEnvironmentVariable("TVX_SHOT_DIR");
        if (!shots.isEmpty()) {
            TestDb::sink().answers = {true};
            QTest::keyClick(s, Qt::Key_F5);
            s->grab().save(shots + "/day_closing.png");
        }
    }

    // A refusal that comes right after the work began: the progress window,
    // not shown yet, must not pop up over the message once its delay runs out.
    void refusalNotCoveredByADelayedProgressWindow()
    {
        GuiSink gui;
        // Starts a progress window that is not shown until its delay passes.
        gui.progress("전표를 삭제하고 있습니다. 잠시만 기다려 주십시요.", 0, 0);
        bool progressOverBox = false, sawBox = false;
        QTimer look;
        look.setSingleShot(true);
        // When the timer fires it notes any visible progress window, then accepts any visible
        // message box so inform can return.
        connect(&look, &QTimer::timeout, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *p = qobject_cast<QProgressDialog *>(w); p && p->isVisible())
                    progressOverBox = true;
            }
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    sawBox = true;
                    box->accept();
                }
        });
        look.start(800); // past the progress window's show delay
        // inform blocks in its box until the timer accepts it. sawBox shows the box was up, and
        // progressOverBox shows no progress window appeared over it.
        gui.inform("마감된 날짜이거나 마감중인 날짜", "마감된 전표일자로는 전표의 추가, 수정, 삭제가 불가능합니다", MsgIcon::Information);
        QVERIFY(sawBox);
        QVERIFY(!progressOverBox);
        // Ends the progress started above.
        gui.progressDone();
    }

    void sellerMayNotClose()
    {
        // Level 2 with 관리자로그인 set from init is refused, and the day stays open.
        app().UserLevel = 2;
        std::unique_ptr<QWidget> w(ScreenRegistry::create("frm일마감"));
        auto *s = qobject_cast<DayClosingScreen *>(w.get());
        ScreenTest::child<QDateEdit>(s, "dtp마감일자")->setDate(QDate(2025, 3, 9));
        QVERIFY(!s->closeDay());
        QVERIFY(TestDb::sink().contains("사장 이상의 권한"));
        QVERIFY(SlipDateOpen("20250309"));
    }

    // The summary before closing: a manager allowed to see it is not asked
    // to log in again; a cancelled login opens nothing.
    void loginBeforeSalesSummary_data()
    {
        // Each row gives a user level, whether the login is expected to appear, whether it is
        // cancelled, and whether the summary should open.
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("opens");
        QTest::newRow("manager with the right") << 2 << false << false << true;
        QTest::newRow("master") << 4 << false << false << true;
        QTest::newRow("seller cancels") << 1 << true << true << false;
        QTest::newRow("nobody, cancels") << 0 << true << true << false;
        QTest::newRow("seller, a manager logs in") << 1 << true << false << true;
    }
    void loginBeforeSalesSummary()
    {
        QFETCH(int, level);
        QFETCH(bool, asked);
        QFETCH(bool, cancel);
        QFETCH(bool, opens);
        permissionRow("frm판매집계_마감전", 0, 1, 1);
        // A staff member with login k/k1 and 로그인권한 1, who signs in for the "a manager logs in"
        // row.
        cls직원관리 staff;
        staff.담당코드 = "0000000002";
        staff.담당자명 = "관리자";
        staff.Uid = "k";
        staff.Upsw = "k1";
        staff.로그인권한 = 1;
        QVERIFY(staff.UpDate(0));
        app().UserLevel = level;
        // Forgets saved window placement, so each MainWindow opens the same way.
        WindowPlacement::forget();
        m_main = new MainWindow;
        m_main->show();
        // Shared so the timer's lambda can report back after runCommand returns.
        auto shown = std::make_shared<bool>(false);
        // A timer of this row only: one left over must not answer the next row's login.
        QTimer answer;
        answer.setSingleShot(true);
        connect(&answer, &QTimer::timeout, this, [shown, cancel] {
            auto *f = qobject_cast<LoginForm *>(QApplication::activeModalWidget());
            if (!f)
                return;
            *shown = true;
            if (cancel) {
                f->findChild<QPushButton *>("cmdCancel")->click();
                return;
            }
            f->findChild<QLineEdit *>("txtUid")->setText("k");
            f->findChild<QLineEdit *>("txtUpsw")->setText("k1");
            f->findChild<QPushButton *>("cmdOK")->click();
        });
        // A zero timeout fires inside the login form's modal loop, if one opens; with no modal
        // form it does nothing.
        answer.start(0);
        // Item 0 of the 집계및마감 menu opens the summary before closing, or returns nullptr when
        // nothing opened.
        QWidget *w = m_main->runCommand("집계및마감", 0);
        QCOMPARE(*shown, asked);
        QCOMPARE(w != nullptr, opens);
        QCOMPARE(openForms().contains("frm판매집계_마감전"), opens);
    }

    void closingCommandInTheMenu()
    {
        WindowPlacement::forget();
        m_main = new MainWindow;
        m_main->show();
        // Item 6 of the same menu is the day closing screen.
        QWidget *w = m_main->runCommand("집계및마감", 6);
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("frm일마감"));
        // Screenshots of the real window for a person to look at.
        const QString shots = qEnvironmentVariable("TVX_SHOT_DIR");
        if (!shots.isEmpty()) {
            // Closes and cancels a day, so the history list in the screenshots has a row.
            QVERIFY(DayClosing::close("20250308", "0000000001"));
            QVERIFY(DayClosing::cancel("20250308", "0000000001"));
            auto *s = qobject_cast<DayClosingScreen *>(w);
            QVERIFY(s);
            s->reload();
            for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
                m_main->showNormal();
                m_main->resize(size);
                for (int i = 0; i < 5; ++i)
                    QCoreApplication::processEvents();
                QTest::qWait(200);
                m_main->grab().save(shots + QString("/day_closing_main_%1.png").arg(size.width()));
            }
        }
    }
};

QTEST_MAIN(TestDayClosingUi)
#include "tst_day_closing_ui.moc"
