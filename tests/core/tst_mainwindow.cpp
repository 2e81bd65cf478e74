/*
 * Drives the store program's main window through Qt Test. Each slot starts from a fresh window, an
 * emptied database holding one settings row, a deleted INI file and a cleared message sink. It
 * then runs commands by group and index and checks which screen opens, which messages the sink
 * records, and how layout, remembered placement and closing behave. Helpers change a settings
 * column and reload it, read and write the INI, add permission rows, and list the names of the
 * shell's open screens. Tests that meet a modal dialog queue a zero-delay timer first, so its
 * lambda runs inside the dialog's loop and answers it. cleanup closes every screen, deletes the
 * window, flushes deferred deletes and unfixes the clock, so no screen or time carries over to the
 * next test.
 */
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Login.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/SystemUtility.h"
#include "core/cls직원관리.h"
#include "core/ui/GuiSink.h"
#include "core/ui/LoginForm.h"
#include "core/ui/MainWindow.h"
#include "core/ui/MenuForm.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Shell.h"
#include "core/ui/AppSetup.h"
#include "core/ui/FieldHighlight.h"
#include "core/ui/UiStyle.h"
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QSpinBox>
#include "core/ui/WindowPlacement.h"
#include <QToolButton>
#include <QScreen>
#include <QStatusBar>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPointer>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

// The main window: commands, permission check, variants, menus, closing.
class TestMainWindow : public QObject
{
    Q_OBJECT
    QPointer<MainWindow> m_main;

    // Changes one column in the settings table and reloads it. The UPDATE has no WHERE, so it
    // changes every row, and init inserts exactly one. The column name is spliced into the
    // statement text; only the value is bound. Without LoadStoreSettings afterwards, the app and
    // the main window would keep reading the cached old value.
    static void store(const QString &column, const QVariant &value)
    {
        Db::run("UPDATE 환경설정 SET " + column + " = ?", {value});
        LoadStoreSettings();
    }
    static void ini(const QString &section, const QString &key, const QString &value)
    {
        // Writes to the same INI file that init deletes, so each test sees only the keys it writes
        // itself.
        QVERIFY(SystemUtility::writeIni(section, key, value, app().IniPath));
    }
    static QString iniText(const QString &section, const QString &key)
    {
        // The default is an empty QString, so a key that was never written compares equal to
        // QString().
        return SystemUtility::readIni(section, key, QString(), 50, app().IniPath);
    }
    // Uses the same text for the form name and the user form name. The default store code matches
    // the one init puts in the settings row.
    static void permissionRow(const QString &form, int p1, int p2, int p3, const QString &store = "0001")
    {
        Db::run("INSERT INTO 로그인퍼미션 (폼명, 사용자폼명, 퍼미션1, 퍼미션2, 퍼미션3, 매장코드) VALUES (?, ?, ?, ?, ?, ?)",
                {form, form, p1, p2, p3, store});
    }
    // Tests compare this against ordered lists. serviceLoginOpensWithoutRows, for example, expects
    // frm제품마스터 before frmConfig.
    QStringList openForms() const
    {
        QStringList out;
        for (QWidget *w : Shell::instance().screens())
            out << w->objectName();
        return out;
    }
    // runCommand returns the opened screen, or nullptr when the command is refused or opens
    // nothing. Every test reads a null result as "no screen".
    QWidget *run(const QString &group, int index) { return m_main->runCommand(group, index); }
    // Runs pending deleteLater deletions, so closed screens and a closed main window are really
    // destroyed. After that, QPointer members read null and destroyed handlers have fired.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The main window as it stands on a screen of the given size.
    void fitTo(QSize screen)
    {
        // Several passes of the event loop let the posted layout and resize events reach the
        // toolbar and the MDI area before the test measures them.
        m_main->resize(screen);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Maps the widget's origin into main-window coordinates, so the result can be tested against
    // m_main->rect() and against other buttons for overlap.
    QRect inMain(QWidget *w) const { return QRect(w->mapTo(m_main, QPoint(0, 0)), w->size()); }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    // The INI file goes first, so touch mode, the practice banner and DB keys start unset. The
    // settings row turns login on and sets price level 1, price kind 0, and size and base
    // management 0. UserLevel 3 is the level the permission data calls owner.
    // WindowPlacement::forget runs before the window is built, so geometry remembered in an
    // earlier test can't size it. The sink is cleared after show, so messages raised while the
    // window is built are not counted.
    void init()
    {
        QFile::remove(app().IniPath);
        TestDb::clearAll();
        Login::resetFailures();
        Login::setStatusText(QString());
        Db::run("INSERT INTO 환경설정 (OfficeName, 매장코드, 관리자로그인, 단가단계, 사용단가, 사이즈별관리, 기초관리) "
                "VALUES ('본점', '0001', 1, 1, 0, 0, 0)");
        LoadStoreSettings();
        app().UserLevel = 3;
        WindowPlacement::forget();
        m_main = new MainWindow;
        m_main->show();
        TestDb::sink().clear();
    }
    void cleanup()
    {
        // Screens are closed before the window is deleted, and settle then destroys both. An
        // invalid QDateTime removes the fixed time that statusBarAndCaption sets.
        Shell::instance().closeAllScreens();
        delete m_main.data();
        settle();
        Clock::setFixed(QDateTime());
    }

    // The rows trace the rule: a user of level n is judged by column pn, so a seller (1) needs p1,
    // a manager (2) p2 and an owner (3) p3. For "manager refused", p2 is 0, so the check fails and
    // shows one message. Levels 4 and 5 pass with no row at all. Level 0 fails silently, and with
    // login not required every level passes.
    void permissionCheck_data()
    {
        QTest::addColumn<int>("loginRequired");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("p1");
        QTest::addColumn<int>("p2");
        QTest::addColumn<int>("p3"); // -1: no row at all
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("message");
        QTest::newRow("no login required") << 0 << 0 << -1 << -1 << -1 << true << false;
        QTest::newRow("logged off") << 1 << 0 << 1 << 1 << 1 << false << false;
        QTest::newRow("master without row") << 1 << 4 << -1 << -1 << -1 << true << false;
        QTest::newRow("service login") << 1 << 5 << -1 << -1 << -1 << true << false;
        QTest::newRow("seller allowed") << 1 << 1 << 1 << 0 << 0 << true << false;
        QTest::newRow("seller refused") << 1 << 1 << 0 << 1 << 1 << false << true;
        QTest::newRow("manager refused") << 1 << 2 << 1 << 0 << 1 << false << true;
        QTest::newRow("owner allowed") << 1 << 3 << 0 << 0 << 1 << true << false;
        QTest::newRow("owner without row") << 1 << 3 << -1 << -1 << -1 << false << true;
    }
    void permissionCheck()
    {
        QFETCH(int, loginRequired);
        QFETCH(int, level);
        QFETCH(int, p1);
        QFETCH(int, p2);
        QFETCH(int, p3);
        QFETCH(bool, allowed);
        QFETCH(bool, message);
        store("관리자로그인", loginRequired);
        app().UserLevel = level;
        // Rows of any store count: the check does not filter by store.
        if (p3 >= 0)
            permissionRow("frm거래처원장", p1, p2, p3, "0007");
        // Calling the check directly is what records the refusal message. The sink is read before
        // run(), whose own refusal could add a second message.
        QCOMPARE(m_main->퍼미션지정("frm거래처원장"), allowed);
        QCOMPARE(TestDb::sink().messages.size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(TestDb::sink().messages[0].title, QString("기능 사용불가"));
            QCOMPARE(TestDb::sink().messages[0].text, QString("지금 로그인하신 사용자는 이 기능을 사용하실 권한이 없습니다"));
        }
        // The command opens exactly when the check allows it.
        QWidget *w = run("거래처관리", 1);
        QCOMPARE(w != nullptr, allowed);
        QCOMPARE(openForms(), allowed ? QStringList{"frm거래처원장"} : QStringList{});
    }

    // A service sign-in opens both screens although init requires login and no permission rows
    // exist.
    void serviceLoginOpensWithoutRows()
    {
        QCOMPARE(Login::signIn("admin", "QPLMZRTXVB"), Login::Result::Service);
        QVERIFY(run("상품목록", 0));
        QVERIFY(run("기초관리", 1));
        QCOMPARE(openForms(), (QStringList{"frm제품마스터", "frmConfig"}));
    }

    // The variant is chosen from the size flag and the price kind. Size 1 gives _사이즈 whatever the
    // price. Size 0 with price 1 gives the plain slip. Price 0, and for receiving also price 2,
    // gives _부가세. The warehouse slip follows the size flag alone.
    void variantRule_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("price");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("form");
        QTest::newRow("sales, size and plain price") << 1 << 1 << "상품입출관리" << 1 << "frm매출전표관리_사이즈";
        QTest::newRow("sales, plain price") << 0 << 1 << "상품입출관리" << 1 << "frm매출전표관리";
        QTest::newRow("sales, VAT") << 0 << 0 << "상품입출관리" << 1 << "frm매출전표관리_부가세";
        QTest::newRow("receiving, size") << 1 << 0 << "상품입출관리" << 2 << "frm입고전표관리_사이즈";
        QTest::newRow("receiving, VAT") << 0 << 2 << "상품입출관리" << 2 << "frm입고전표관리_부가세";
        QTest::newRow("warehouse, size") << 1 << 1 << "상품입출관리" << 7 << "frm창고전표관리_사이즈";
        QTest::newRow("warehouse, no size") << 0 << 0 << "상품입출관리" << 7 << "frm창고전표관리";
        QTest::newRow("adjustment, size") << 1 << 0 << "재고관리" << 1 << "frm조정전표관리_사이즈";
    }
    void variantRule()
    {
        QFETCH(int, size);
        QFETCH(int, price);
        QFETCH(QString, group);
        QFETCH(int, index);
        QFETCH(QString, form);
        store("사이즈별관리", size);
        store("사용단가", price);
        // A seller may use the VAT sales and receiving slips only: the size and
        // plain variants are checked under those names.
        app().UserLevel = 1;
        permissionRow("frm매출전표관리_부가세", 1, 0, 0);
        permissionRow("frm입고전표관리_부가세", 1, 0, 0);
        permissionRow("frm창고전표관리", 1, 0, 0);
        QWidget *w = run(group, index);
        QVERIFY(w);
        QCOMPARE(w->objectName(), form);
        // The screen is hosted in an MDI subwindow of the main window, not shown as a top-level
        // window.
        QVERIFY(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
        // A variant checked under its VAT name is let through without any refusal message.
        QVERIFY(TestDb::sink().messages.isEmpty());
    }

    // A manager with no row is refused the customer slip, index 12. Once the VAT sales slip's p2
    // is 1 it opens, showing that the check uses that slip's name. The sink is cleared between the
    // two runs so the first refusal does not linger.
    void customerSlipCheckedAsVatSalesSlip()
    {
        app().UserLevel = 2;
        QVERIFY(!run("상품입출관리", 12));
        permissionRow("frm매출전표관리_부가세", 0, 1, 0);
        TestDb::sink().clear();
        QVERIFY(run("상품입출관리", 12));
        QCOMPARE(openForms(), QStringList{"frm매출전표관리_고객"});
    }

    // With login off the permission check is out of the way, so the refusal comes only from the
    // store code. Any code other than 0001 is refused with the chain-store message. StoreCode is
    // set back before the same command is run again.
    void chainStoreRefusal()
    {
        store("관리자로그인", 0);
        app().StoreCode = "0002";
        QVERIFY(!run("상품목록", 3));
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages[0].text, QString("체인점에서 볼 수 없는 메뉴 입니다"));
        QVERIFY(openForms().isEmpty());
        app().StoreCode = "0001";
        QVERIFY(run("상품목록", 3));
        QCOMPARE(openForms(), QStringList{"frm사용제품등록"});
    }

    // ConnectTarget 6 refuses both commands, each with its own message, while index 4 of the same
    // group still opens. init does not reset ConnectTarget, so the test sets it back to 0 itself.
    void closingServerBlocksSomeCommands()
    {
        store("관리자로그인", 0);
        app().ConnectTarget = 6;
        QVERIFY(!run("상품입출관리", 0));
        QVERIFY(!run("상품목록", 6));
        QCOMPARE(TestDb::sink().messages.size(), 2);
        QCOMPARE(TestDb::sink().messages[0].title, QString("Kavendo"));
        QCOMPARE(TestDb::sink().messages[0].text, QString("마감서버환경에서 볼 수 없는 메뉴 입니다"));
        QVERIFY(openForms().isEmpty());
        QVERIFY(run("상품입출관리", 4));
        app().ConnectTarget = 0;
    }

    // This command shows the in-preparation message and opens no screen, even for the owner level
    // set by init.
    void menuInPreparation()
    {
        QVERIFY(!run("집계및마감", 2));
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages[0].text, QString("준비중인 메뉴입니다"));
        QVERIFY(openForms().isEmpty());
    }

    // The second run returns the existing widget instead of building another one. There are still
    // two screens, and the raised one becomes the active subwindow.
    void openingTwiceRaisesTheOpenScreen()
    {
        store("관리자로그인", 0);
        QWidget *a = run("거래처관리", 0);
        run("거래처관리", 1);
        QWidget *b = run("거래처관리", 0);
        QCOMPARE(a, b);
        QCOMPARE(openForms().size(), 2);
        QCOMPARE(m_main->mdiArea()->activeSubWindow()->widget(), b);
    }

    void priceLevelItems_data()
    {
        QTest::addColumn<int>("level");
        for (int l = 0; l <= 5; ++l)
            QTest::addRow("단가단계 %d", l) << l;
    }
    // Only the item whose number equals the price level shows. Level 0 hides items 1 to 5, and
    // level 5 shows item 5 alone; item 0 always shows. The refresh is needed because actions keep
    // their visibility until settings are read again.
    void priceLevelItems()
    {
        QFETCH(int, level);
        store("단가단계", level);
        m_main->Action메뉴리플레시();
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(m_main->commandAction("상품단가", i)->isVisible(), i == level);
        QVERIFY(m_main->commandAction("상품단가", 0)->isVisible());
    }

    void loginItemsFollowTheLoginSetting()
    {
        // Both are visible at the start because init turns login on. Turning it off hides them
        // only after the refresh.
        QVERIFY(m_main->toolbarAction("로그인")->isVisible());
        QVERIFY(m_main->findChild<QAction *>("mnuLogin")->isVisible());
        store("관리자로그인", 0);
        m_main->Action메뉴리플레시();
        QVERIFY(!m_main->toolbarAction("로그인")->isVisible());
        QVERIFY(!m_main->findChild<QAction *>("mnuLogin")->isVisible());
    }

    // The banner starts hidden because init deleted the INI. The touch key hides the menu bar and
    // sets ConnectTarget to 1. Clearing it shows the bar again and puts ConnectTarget back to 0.
    void touchLayoutAndPracticeBanner()
    {
        auto *banner = m_main->findChild<QLabel *>("lblPracticeBanner");
        QVERIFY(!banner->isVisible());
        ini("PROG_DEFINE", "터치전용모드", "1");
        ini("USER_DEFINE", "전표연습모드", "1");
        m_main->Action메뉴리플레시();
        QVERIFY(!m_main->menuBar()->isVisible());
        QCOMPARE(app().ConnectTarget, 1);
        QVERIFY(banner->isVisible());
        ini("PROG_DEFINE", "터치전용모드", "0");
        m_main->Action메뉴리플레시();
        QVERIFY(m_main->menuBar()->isVisible());
        QCOMPARE(app().ConnectTarget, 0);
    }


    // The rows cover a large screen font, a line edit that carries a style sheet of its own, and a
    // spin box.
    void focusHighlightKeepsTheFont_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("spin");
        QTest::addColumn<QString>("ownStyle");
        QTest::newRow("line edit, large screen font") << 18 << false << QString();
        QTest::newRow("line edit with its own style") << 14 << false << QString("color: #202020;");
        QTest::newRow("spin box") << 16 << true << QString();
    }
    void focusHighlightKeepsTheFont()
    {
        QFETCH(int, points);
        QFETCH(bool, spin);
        QFETCH(QString, ownStyle);
        FieldHighlight::install();
        QWidget form;
        // enlarge sets the point size on the form, and the field takes the font from it.
        UiStyle::enlarge(&form, points);
        QWidget *field = spin ? static_cast<QWidget *>(new QSpinBox(&form)) : new QLineEdit(&form);
        field->setStyleSheet(ownStyle);
        form.show();
        // The base colour before focus, which focus-out must bring back.
        const QColor normal = field->palette().color(QPalette::Base);
        // A synthetic focus event reaches the installed highlighter without the window having to
        // become active.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(field, &in);
        QCOMPARE(field->font().pointSize(), points);
        // The highlight comes through the palette: the font and the field's own style sheet stay
        // as they were.
        QCOMPARE(field->palette().color(QPalette::Base), FieldHighlight::colour());
        QCOMPARE(field->styleSheet(), ownStyle);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
        QCOMPARE(field->font().pointSize(), points);
        QCOMPARE(field->palette().color(QPalette::Base), normal);
        // The field follows its screen's font and palette again afterwards
        // (a style sheet of its own keeps it from following the font).
        if (!ownStyle.isEmpty())
            return;
        // In Qt, a widget with an explicitly set font or palette stops inheriting from its parent.
        // These checks prove the highlighter left neither attribute set on the field.
        UiStyle::enlarge(&form, points + 4);
        QCOMPARE(field->font().pointSize(), points + 4);
        QPalette p = form.palette();
        p.setColor(QPalette::Base, Qt::cyan);
        form.setPalette(p);
        QCOMPARE(field->palette().color(QPalette::Base), QColor(Qt::cyan));
    }

    void standardButtonsSpeakKorean()
    {
        // Fails with a hint when the Korean Qt translation file can't be loaded.
        QVERIFY2(AppSetup::installTranslations(), "qtbase_ko.qm missing: install qt6-translations-l10n");
        QMessageBox box(QMessageBox::Information, "메세지", "저장되었습니다.", QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QString("확인"));
        QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString("취소"));
        // Only the start of the Yes and No texts is compared, so any text after the word does not
        // matter.
        QVERIFY(buttons.button(QDialogButtonBox::Yes)->text().startsWith("예"));
        QVERIFY(buttons.button(QDialogButtonBox::No)->text().startsWith("아니요"));
    }

    void programIconIsOurs()
    {
        const QIcon icon = AppSetup::programIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
        // Drawn, not empty: the middle of the tile is opaque.
        const QImage img = icon.pixmap(64, 64).toImage();
        // Looks at the centre pixel of a 64×64 pixmap.
        QCOMPARE(qAlpha(img.pixel(32, 32)), 255);
    }

    // Both common screen widths are checked, with and without touch mode, which needs taller
    // buttons.
    void everyToolbarCommandReachable_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("touch");
        QTest::newRow("1024x768") << QSize(1024, 768) << 0;
        QTest::newRow("1024x768 touch") << QSize(1024, 768) << 1;
        QTest::newRow("1366x768") << QSize(1366, 768) << 0;
        QTest::newRow("1366x768 touch") << QSize(1366, 768) << 1;
    }
    void everyToolbarCommandReachable()
    {
        QFETCH(QSize, screen);
        QFETCH(int, touch);
        ini("PROG_DEFINE", "터치전용모드", QString::number(touch));
        m_main->Action메뉴리플레시();
        // If the minimum size were larger than the screen, the resize in fitTo could not reach it.
        QVERIFY(m_main->minimumSizeHint().width() <= screen.width());
        QVERIFY(m_main->minimumSizeHint().height() <= screen.height());
        fitTo(screen);
        QCOMPARE(m_main->size(), screen);
        const QRect all = m_main->rect();
        int shown = 0;
        // Each of these seven keys must have a visible button lying fully inside the window. It
        // must be at least 72 pixels high in touch mode and 40 otherwise.
        for (const char *k : {"터치판매", "전표등록", "환경설정", "메뉴", "Exit", "도움말", "로그인"}) {
            QToolButton *b = m_main->toolbarButton(QString::fromUtf8(k));
            QVERIFY2(b, k);
            QVERIFY2(b->isVisible(), k);
            QVERIFY2(all.contains(inMain(b)), k);
            QVERIFY(b->height() >= (touch ? 72 : 40));
            ++shown;
        }
        // No two buttons on top of each other, and the status bar on screen.
        QList<QRect> rects;
        // Toolbar actions are named "tbr" plus their key, so mid(3) gives the key toolbarButton
        // expects.
        for (QAction *a : m_main->findChildren<QAction *>())
            if (a->objectName().startsWith("tbr") && a->isVisible()) {
                QToolButton *b = m_main->toolbarButton(a->objectName().mid(3));
                QVERIFY(b && b->isVisible());
                const QRect r = inMain(b);
                QVERIFY2(all.contains(r), qPrintable(a->objectName()));
                for (const QRect &o : rects)
                    QVERIFY2(!o.intersects(r), qPrintable(a->objectName()));
                rects << r;
            }
        // The general pass must find at least the seven buttons checked by name above.
        QVERIFY(rects.size() >= shown);
        QVERIFY(all.contains(inMain(m_main->statusBar())));
        // Room is left for the screens.
        QVERIFY(m_main->mdiArea()->viewport()->height() >= screen.height() / 2);
    }

    // With login required the login button shows, and without it the button hides. In each case
    // this holds only after the refresh.
    void toolbarButtonFollowsItsCommand()
    {
        store("관리자로그인", 0);
        m_main->Action메뉴리플레시();
        QVERIFY(!m_main->toolbarButton("로그인")->isVisible());
        store("관리자로그인", 1);
        m_main->Action메뉴리플레시();
        QVERIFY(m_main->toolbarButton("로그인")->isVisible());
        // The button runs the command of its key.
        store("관리자로그인", 0);
        // Login is off here, so clicking runs the command with no permission check.
        m_main->toolbarButton("거래처")->click();
        QCOMPARE(openForms(), QStringList{"frm거래처마스터"});
    }

    void screensOpenAtAUsefulSize_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QSize>("useful");
        // Gives the size each screen needs to be usable. Every screen is listed once for each of
        // the two screen sizes, giving twelve rows.
        const struct { const char *form; QSize useful; } forms[] = {
            {"frmConfig", {860, 600}}, {"frmConfig_Admin", {760, 560}}, {"frmConfig_Vorn", {760, 560}},
            {"frm직원관리", {860, 540}}, {"frmAbout", {500, 360}}, {"frm거래처원장", {780, 540}}};
        for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)})
            for (const auto &f : forms)
                QTest::addRow("%dx%d %s", screen.width(), screen.height(), f.form) << screen << QString::fromUtf8(f.form) << f.useful;
    }
    void screensOpenAtAUsefulSize()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, form);
        QFETCH(QSize, useful);
        // Level 5 passes permission checks without any rows. showScreen opens the form by name
        // rather than through a command.
        app().UserLevel = 5;
        fitTo(screen);
        QWidget *w = Shell::instance().showScreen(form);
        QVERIFY(w);
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sub);
        QCoreApplication::processEvents();
        const QRect area = m_main->mdiArea()->viewport()->rect();
        // Wholly inside the document area, at no less than its minimum, and
        // a size one can work in: most of the area or all the screen asks for.
        QVERIFY2(area.contains(sub->geometry()), qPrintable(QString("%1 in %2").arg(QVariant(sub->geometry()).toString(), QVariant(area).toString())));
        QVERIFY(w->width() >= w->minimumSizeHint().width() && w->height() >= w->minimumSizeHint().height());
        // The need is capped at the area less 20×40. If the area were 1000×560, frmConfig's
        // 860×600 would become 860×520.
        useful = useful.boundedTo(area.size() - QSize(20, 40));
        QVERIFY2(w->width() >= useful.width() && w->height() >= useful.height(),
                 qPrintable(QString("%1x%2").arg(w->width()).arg(w->height())));
    }

    // Program information tells what one needs when calling for help, also
    // without an about text of the shop's own.
    void aboutShowsProgramFacts()
    {
        // Without the shop's own text file, the screen must still show the version, database,
        // program folder and store code.
        QFile::remove(Paths::inProgram("Img/AboutTxt.Txt"));
        QWidget *w = Shell::instance().showScreen("frmAbout");
        QVERIFY(w);
        const QString text = w->findChild<QPlainTextEdit *>("txt정보")->toPlainText();
        QVERIFY2(text.contains("프로그램 버전 : Tarvix"), qPrintable(text));
        QVERIFY(text.contains("데이타베이스 : "));
        QVERIFY(text.contains("프로그램 폴더 : " + Paths::programFolder()));
        QVERIFY(text.contains("매장코드 : " + app().StoreCode));
        // The screen's parent subwindow is closed, and settle destroys it before cleanup.
        w->parentWidget()->close();
        settle();
    }

    void screenWithoutMainWindowStaysOnTheScreen()
    {
        // Started without the main window (touch sales or the simple menu first).
        Shell::instance().setMdiArea(nullptr);
        QWidget *w = Shell::instance().showScreen("frm거래처원장");
        Shell::instance().setMdiArea(m_main->mdiArea());
        QVERIFY(w && w->isWindow());
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(avail.contains(w->geometry()), qPrintable(QVariant(w->geometry()).toString()));
        // On a 1024-pixel-wide screen the width must be at least 780; on an 800-pixel one, at
        // least 760.
        QVERIFY(w->width() >= qMin(780, avail.width() - 40));
        w->close();
        settle();
    }

    void screenSizeRememberedOnThisPc()
    {
        fitTo(QSize(1366, 768));
        QWidget *w = Shell::instance().showScreen("frm거래처원장");
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        // The subwindow is resized, but it is the inner widget's size that is kept and compared.
        sub->resize(700, 480);
        QCoreApplication::processEvents();
        const QSize kept = w->size();
        // Closing the subwindow, followed by settle, is what stores the size for this form.
        sub->close();
        settle();
        QCOMPARE(WindowPlacement::rememberedSize("frm거래처원장"), kept);
        w = Shell::instance().showScreen("frm거래처원장");
        QCoreApplication::processEvents();
        QCOMPARE(w->size(), kept);
        // A remembered size larger than the area is cut to the area.
        Shell::instance().closeAllScreens();
        settle();
        // A stored size far larger than any screen, shown later in the smaller 1024×768 window.
        WindowPlacement::rememberSize("frm거래처원장", QSize(3000, 2000));
        fitTo(QSize(1024, 768));
        w = Shell::instance().showScreen("frm거래처원장");
        QCoreApplication::processEvents();
        QVERIFY(m_main->mdiArea()->viewport()->rect().contains(w->parentWidget()->geometry()));
    }

    void mainGeometryRememberedOnThisPc()
    {
        store("관리자로그인", 0);
        m_main->setGeometry(40, 30, 900, 640);
        QCoreApplication::processEvents();
        // Answers are taken in order. The single true confirms the closing question, and closing
        // saves the main window's geometry.
        TestDb::sink().answers = {true};
        QVERIFY(m_main->close());
        settle();
        QVERIFY(!WindowPlacement::mainGeometry().isEmpty());
        // The old window was deleted on close. cleanup now deletes this new one through m_main.
        m_main = new MainWindow;
        m_main->showFitted();
        QCoreApplication::processEvents();
        QCOMPARE(m_main->size(), QSize(900, 640));
    }

    void dataExchangeNeedsMatchingStore()
    {
        store("관리자로그인", 0);
        // With base management at 3 the data-exchange command is offered. StoreMatches alone then
        // decides between the refusal and opening.
        store("기초관리", 3);
        app().StoreMatches = false;
        QVERIFY(!run("자료송수신", 0));
        QCOMPARE(TestDb::sink().messages.last().text, QString("타매장 아이디로 로그인했으므로 자료송수신이 불가능합니다"));
        app().StoreMatches = true;
        QVERIFY(run("자료송수신", 0));
    }

    void blankCleanupAsksTwice()
    {
        store("관리자로그인", 0);
        Db::run("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, DEL_CHK) VALUES ('000001', '김 철수', 3, 0)");
        Db::run("INSERT INTO 사용상품 (제품코드, 제품명) VALUES ('U000000001', '새우 깡')");
        // The first answer, yes, removes blanks from customer names. The second, no, leaves
        // product names alone, as the two SELECTs show. The command opens no screen, so run
        // returns null.
        TestDb::sink().answers = {true, false};
        QVERIFY(!run("기이타", 5));
        QCOMPARE(TestDb::sink().messages.size(), 2);
        QCOMPARE(TestDb::sink().messages[0].title, QString("자동삭제"));
        QCOMPARE(TestDb::sink().messages[0].text, QString("공백이 있는 거래처,고객명의 공백을 자동 삭제 하시겠습니까?"));
        QCOMPARE(TestDb::sink().messages[1].text, QString("공백이 있는 상품명의 공백을 자동 삭제 하시겠습니까?"));
        QCOMPARE(Db::scalar("SELECT 거래처명 FROM 거래처마스터").toString(), QString("김철수"));
        QCOMPARE(Db::scalar("SELECT 제품명 FROM 사용상품").toString(), QString("새우 깡"));
    }

    void loginShownBeforeSalesSummary()
    {
        // A staff member with login rights 3 is stored so the login form can accept the typed id
        // and password.
        cls직원관리 s;
        s.담당코드 = "0000000001";
        s.담당자명 = "마스터";
        s.Uid = "m";
        s.Upsw = "m1";
        s.로그인권한 = 3;
        QVERIFY(s.UpDate(0));
        app().UserLevel = 1; // a seller may not open it ...
        // The lambda runs inside the modal loop of the login form that the command shows. It fills
        // in the stored credentials and presses OK.
        QTimer::singleShot(0, this, [] {
            auto *f = qobject_cast<LoginForm *>(QApplication::activeModalWidget());
            QVERIFY(f);
            f->findChild<QLineEdit *>("txtUid")->setText("m");
            f->findChild<QLineEdit *>("txtUpsw")->setText("m1");
            f->findChild<QPushButton *>("cmdOK")->click();
        });
        // ... but the master who logs in first may.
        QWidget *w = run("집계및마감", 0);
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("frm판매집계_마감전"));
        // After the login the level is 4, and the status bar shows the staff name with the store
        // code.
        QCOMPARE(app().UserLevel, 4);
        QVERIFY(m_main->findChild<QLabel *>("sbrUser")->text().startsWith("마스터[0001]"));
    }

    void makerSettingsNeedTheServiceCode()
    {
        // The first dialog is cancelled: the command is refused and no screen opens.
        QTimer::singleShot(0, this, [] {
            auto *d = QApplication::activeModalWidget();
            QVERIFY(d && d->objectName() == "frmLogin_Admin");
            d->findChild<QPushButton *>("cmdCancel")->click();
        });
        QVERIFY(!run("기초관리", 3));
        QVERIFY(openForms().isEmpty());
        // The second dialog is answered with the service code typed in mixed case. The command
        // opens while ConnectTarget is 6, and ConnectTarget is then set back.
        QTimer::singleShot(0, this, [] {
            auto *d = QApplication::activeModalWidget();
            QVERIFY(d && d->objectName() == "frmLogin_Admin");
            d->findChild<QLineEdit *>("txtPassword")->setText("QplmzrtXvb");
            d->findChild<QPushButton *>("cmdOK")->click();
        });
        app().ConnectTarget = 6;
        QWidget *w = run("기초관리", 3);
        app().ConnectTarget = 0;
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("frmConfig_Vorn"));
        // The service login has given the code already.
        Shell::instance().closeAllScreens();
        // No timer is queued this time. The command can only return if no dialog appears, so the
        // earlier service sign-in must be enough.
        QCOMPARE(Login::signIn("admin", "qplmzrtxvb"), Login::Result::Service);
        QVERIFY(run("기초관리", 3));
    }

    void simpleMenu()
    {
        store("관리자로그인", 0);
        // Login is off, so the menu and the screens it opens pass without permission checks.
        m_main->runToolbarKey("메뉴");
        auto *menu = qobject_cast<MenuForm *>(Shell::instance().findScreen("frmMenu"));
        QVERIFY(menu);
        // With price kind 0 from init, item 3 opens the VAT receiving slip. After price kind 1 it
        // opens the plain one, since the variant is chosen at each activation.
        QTest::mouseClick(menu->label(3), Qt::LeftButton);
        QVERIFY(Shell::instance().findScreen("frm입고전표관리_부가세"));
        store("사용단가", 1);
        QCOMPARE(menu->activate(3)->objectName(), QString("frm입고전표관리"));
        QCOMPARE(menu->activate(7)->objectName(), QString("frm현재재고조회"));
        // Clicking the title closes the menu screen but leaves the screens it opened.
        QTest::mouseClick(menu->findChild<QPushButton *>("lblTitle"), Qt::LeftButton);
        QVERIFY(!Shell::instance().findScreen("frmMenu"));
        QVERIFY(Shell::instance().findScreen("frm현재재고조회"));
    }

    void statusBarAndCaption()
    {
        // The window is rebuilt after the clock is fixed, so the date and time labels are filled
        // from the fixed time.
        delete m_main.data();
        Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)));
        m_main = new MainWindow;
        QCOMPARE(m_main->findChild<QLabel *>("sbrDate")->text(), QString("2024-03-15"));
        QCOMPARE(m_main->findChild<QLabel *>("sbrTime")->text(), QString("10:20:30"));
        QVERIFY(m_main->windowTitle().startsWith("Tarvix "));
        QVERIFY(m_main->windowTitle().endsWith("  Tarvix 매장관리"));
        Login::setStatusText("홍길동[0001] (사장)");
        QCOMPARE(m_main->findChild<QLabel *>("sbrUser")->text(), QString("홍길동[0001] (사장)"));
        // The window says which database it works on.
        const QLabel *database = m_main->findChild<QLabel *>("sbrDatabase");
        QVERIFY(database);
        QVERIFY(!Startup::databaseText().isEmpty());
        QCOMPARE(database->toolTip(), Startup::databaseText());
    }

    // A message during long work is not hidden under the progress window.
    void messageNotUnderProgress()
    {
        GuiSink gui;
        // A 0-to-0 range gives a busy indicator. The dialog is looked up among the top-level
        // widgets because GuiSink does not hand it out.
        gui.progress("데이타를 연결하고 있습니다. 잠시만 기다려 주십시요.", 0, 0);
        QProgressDialog *progress = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<QProgressDialog *>(w))
                progress = p;
        QVERIFY(progress);
        progress->show();
        bool sawBox = false, progressShown = true;
        // Runs inside the message box's modal loop. It records whether the progress dialog was
        // still shown at that moment, then accepts the box so inform returns.
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    sawBox = true;
                    progressShown = progress->isVisible();
                    box->accept();
                }
        });
        gui.inform("ERROR", "데이타 베이스 연결 오류 입니다.", MsgIcon::Critical);
        QVERIFY(sawBox);
        QVERIFY(!progressShown);
        // The next step of the work shows it again.
        gui.progress("다음 단계", 1, 2);
        QVERIFY(progress->isVisible());
        gui.progressDone();
    }

    void registeredScreensReplacePlaceholders()
    {
        // The factory is registered with an empty title. The window title the test expects is the
        // form name without its "frm" prefix.
        ScreenRegistry::add("frm세금계산서조회", QString(), [](QWidget *p) { return new QLabel("진짜 화면", p); });
        // Group 세금계산 index 1 now builds the registered widget in place of a placeholder.
        QWidget *w = run("세금계산", 1);
        QVERIFY(qobject_cast<QLabel *>(w));
        QCOMPARE(w->objectName(), QString("frm세금계산서조회"));
        QCOMPARE(w->windowTitle(), QString("세금계산서조회"));
    }

    void closeAnsweredNoKeepsEverything()
    {
        store("관리자로그인", 0);
        ini("DATA", "DBTYPE", "0");
        run("거래처관리", 0);
        // The single false refuses the close: close returns false, and only the one question is
        // asked.
        TestDb::sink().answers = {false};
        QVERIFY(!m_main->close());
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages[0].title, QString("종료확인"));
        QCOMPARE(TestDb::sink().messages[0].text, QString("프로그램을 종료하시겠습니까?"));
        // Leaving the program is never the answer of a stray Enter.
        QVERIFY(TestDb::sink().messages[0].defaultNo);
        settle();
        QVERIFY(m_main);
        QVERIFY(m_main->isVisible());
        QCOMPARE(openForms(), QStringList{"frm거래처마스터"});
        // A refused close writes nothing, so this key stays unwritten.
        QCOMPARE(iniText("DATA", "xPublicProjex"), QString());
    }

    void closeAnsweredYesWritesTheIniFirst()
    {
        store("관리자로그인", 0);
        ini("DATA", "DBTYPE", "0");
        ini("DATA", "매장디비모드", "1");
        ini("DATA", "xPublicProjex", "0");
        // LoadIniSettings would replace the database type with the INI's 0. It is saved and
        // restored so the test keeps working on its own database.
        const int dbType = app().DbType;
        LoadIniSettings();
        app().DbType = dbType;
        run("거래처관리", 0);
        // The screen sees the INI already written when it is asked to close.
        QString seen;
        // Records DBTYPE when the first screen is destroyed, proving the INI was written before
        // the screens were closed.
        connect(Shell::instance().findScreen("frm거래처마스터"), &QObject::destroyed, this, [&] {
            if (seen.isEmpty())
                seen = iniText("DATA", "DBTYPE");
        });
        TestDb::sink().answers = {true};
        QVERIFY(m_main->close());
        // Closing in store database mode writes DBTYPE as 1 and leaves xPublicProjex at 0.
        QCOMPARE(iniText("DATA", "DBTYPE"), QString("1"));
        QCOMPARE(iniText("DATA", "xPublicProjex"), QString("0"));
        settle();
        // A confirmed close deletes the main window once deferred deletes run, so the QPointer
        // reads null.
        QVERIFY(!m_main);
        QCOMPARE(seen, QString("1"));
        QVERIFY(openForms().isEmpty());
    }

    void closeKeepsDbTypeWithoutStoreMode()
    {
        // An INI that never named the store database mode keeps its DBTYPE.
        ini("DATA", "DBTYPE", "1");
        TestDb::sink().answers = {true};
        QVERIFY(m_main->close());
        QCOMPARE(iniText("DATA", "DBTYPE"), QString("1"));
    }
};

// Builds the QApplication and runs every private slot in order. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
