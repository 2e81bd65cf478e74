/*
 * Builds the back-office main frame: a wrapping toolbar of command keys, an optional practice-mode
 * strip, a document area with a painted background, a menu bar, and a status bar with user,
 * database, date and time. Menus and toolbar are generated from static tables matched against
 * Commands::table(). Every command gets one QAction, kept under a "group#index" key. The menu
 * refresh uses those actions to show or hide items from the store and INI settings, and the
 * toolbar keys mirror their visibility. The constructor builds everything and then runs the
 * refresh once; later refreshes follow Shell::settingsApplied. Closing asks for confirmation,
 * writes the INI back and closes child screens; the window marked to end the program also closes
 * database connections and other copies.
 */
#include "core/ui/MainWindow.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/Login.h"
#include "core/MessageSink.h"
#include "core/Paths.h"
#include "core/Permission.h"
#include "core/PracticeMode.h"
#include "core/ProcessUtility.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/SystemUtility.h"
#include "core/ui/Commands.h"
#include "core/ui/Shell.h"
#include "core/ui/UiStyle.h"
#include "core/ui/WindowPlacement.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

#ifndef TARVIX_VERSION
// Version text put into the caption when the build defines none.
#define TARVIX_VERSION "0.1.0"
#endif

namespace {
// Builds the lookup key shared by m_commands and m_toolbarCommand, e.g. key("상품단가", 2) gives
// "상품단가#2"; runToolbarKey splits it again at the '#'.
QString key(const QString &group, int index) { return group + QLatin1Char('#') + QString::number(index); }

// Whether the main screen look comes from the SUB settings.
bool customLook() { return settings().ini.num(u"메인화면변경사용"_s) == 1; }

// Returns the INI text under k only when the custom look is on and the entry is non-empty,
// otherwise def, so applyLook falls back to its defaults.
QString subText(const char *k, const QString &def)
{
    const QString v = settings().ini.text(QString::fromUtf8(k));
    return customLook() && !v.isEmpty() ? v : def;
}

// The document area with the background picture and the title.
class BackgroundArea : public QMdiArea
{
public:
    using QMdiArea::QMdiArea;
    // Each picture is loaded only if its file exists; a missing file leaves a null pixmap, which
    // paintEvent treats as absent. The update call repaints the viewport with the new look.
    void setLook(const QString &background, const QString &titlePicture, const QString &title)
    {
        m_background = QFileInfo::exists(background) ? QPixmap(background) : QPixmap();
        m_titlePicture = QFileInfo::exists(titlePicture) ? QPixmap(titlePicture) : QPixmap();
        m_title = title;
        viewport()->update();
    }

protected:
    // Paints in layers: a vertical blue gradient always, then the background picture scaled to fit
    // with its aspect kept and centred, then the title picture 24 pixels in from the bottom-right
    // corner. The text title is drawn only when neither picture loaded, so it never overlaps a
    // background.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(viewport());
        const QRect r = viewport()->rect();
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0x2b, 0x4c, 0x7e));
        g.setColorAt(1, QColor(0x0f, 0x1e, 0x36));
        p.fillRect(r, g);
        if (!m_background.isNull()) {
            const QPixmap scaled = m_background.scaled(r.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            p.drawPixmap(r.center() - scaled.rect().center(), scaled);
        }
        if (!m_titlePicture.isNull()) {
            p.drawPixmap(r.right() - m_titlePicture.width() - 24, r.bottom() - m_titlePicture.height() - 24, m_titlePicture);
        } else if (m_background.isNull()) {
            QFont f = font();
            f.setPointSize(40);
            f.setBold(true);
            p.setFont(f);
            p.setPen(QColor(255, 255, 255, 200));
            p.drawText(r, Qt::AlignCenter, m_title);
        }
    }

private:
    QPixmap m_background;
    QPixmap m_titlePicture;
    QString m_title;
};

// Lays its buttons out in rows as wide as the window, so a narrow screen
// gets a second row instead of buttons cut off at the edge.
class FlowLayout : public QLayout
{
public:
    // The 2-pixel margins are included in every width and height this layout reports.
    explicit FlowLayout(QWidget *parent) : QLayout(parent) { setContentsMargins(2, 2, 2, 2); }
    // The layout owns its items, so each remaining one is taken out and deleted.
    ~FlowLayout() override
    {
        while (QLayoutItem *i = takeAt(0))
            delete i;
    }
    void addItem(QLayoutItem *item) override { m_items << item; }
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int i) const override { return m_items.value(i); }
    // Out-of-range indexes return null, which is what ends the destructor's loop.
    QLayoutItem *takeAt(int i) override { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }
    // Height depends on width because buttons wrap; heightForWidth runs the same arrangement
    // without moving anything.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect &r) override
    {
        QLayout::setGeometry(r);
        arrange(r, true);
    }
    QSize sizeHint() const override
    {
        // One row when there is room for it.
        QSize s;
        // Sums each visible item's width plus one gap and keeps the tallest height, skipping
        // hidden buttons.
        for (QLayoutItem *i : m_items)
            if (!i->isEmpty())
                s = QSize(s.width() + i->sizeHint().width() + gap(), qMax(s.height(), i->sizeHint().height()));
        const QMargins m = contentsMargins();
        return s + QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    // The smallest useful size is the largest single item, since any item can stand alone on its
    // own row.
    QSize minimumSize() const override
    {
        QSize s;
        for (QLayoutItem *i : m_items)
            if (!i->isEmpty())
                s = s.expandedTo(i->minimumSize());
        const QMargins m = contentsMargins();
        return s + QSize(m.left() + m.right(), m.top() + m.bottom());
    }

private:
    static int gap() { return 2; }
    // Places visible items left to right and starts a new row when the next one would pass the
    // right edge. It never wraps before a row holds an item, so an over-wide button still gets a
    // row. With apply false, only the height is computed. Example: a rect 204 wide with margins of
    // 2 and buttons 60 wide puts buttons at x 2, 64 and 126; the next would end past 202, so it
    // goes to x 2 on a new row, at y plus row height plus 2.
    int arrange(const QRect &rect, bool apply) const
    {
        const QRect r = rect.marginsRemoved(contentsMargins());
        int x = r.x(), y = r.y(), line = 0;
        for (QLayoutItem *i : m_items) {
            if (i->isEmpty())
                continue;
            const QSize h = i->sizeHint();
            if (x + h.width() > r.right() + 1 && line > 0) {
                x = r.x();
                y += line + gap();
                line = 0;
            }
            if (apply)
                i->setGeometry(QRect(QPoint(x, y), h));
            x += h.width() + gap();
            line = qMax(line, h.height());
        }
        const QMargins m = contentsMargins();
        // Total height measured from the top of rect, including the bottom margin; the top margin
        // is already inside y.
        return y + line - rect.y() + m.bottom();
    }
    QList<QLayoutItem *> m_items;
};

// A toolbar button with slimmer side margins, so that the whole row fits
// on one line of a 1024 pixel wide screen.
class SlimButton : public QToolButton
{
public:
    using QToolButton::QToolButton;
    // Takes the smaller of Qt's own hint and the text width plus 14 pixels, but never less than
    // minimumWidth, which setTouchLayout raises to 96. Example: a hint of 90 and text of 50 give
    // 64; in touch mode the result is 96.
    QSize sizeHint() const override
    {
        const QSize s = QToolButton::sizeHint();
        const int text = fontMetrics().horizontalAdvance(text_()) + 14;
        return {qMax(qMin(s.width(), text), minimumWidth()), s.height()};
    }

private:
    // Measures the default action's text when one is set, which buildToolbar does for every
    // button.
    QString text_() const { return defaultAction() ? defaultAction()->text() : text(); }
};

// Top-level menus: each a list of menu groups, inline or as a sub-menu.
struct MenuPart
{
    // Matched against Commands::Def::group when filling the menu.
    const char *group;
    const char *submenu; // "" = items inline
    QList<int> only;     // empty = every item of the group
};
// One top-level menu: its title, with & marking the accelerator, and its parts in display order.
struct MenuSpec
{
    const char *title;
    QList<MenuPart> parts;
};

// Top menus in menu-bar order. A part with a submenu name becomes its own sub-menu, and inline
// parts are separated from one another. The only lists split the shared "기타" group, so index 1
// sits under "기초관리(&0)" and index 0 under "도움말(&H)".
const QList<MenuSpec> &menuSpecs()
{
    static const QList<MenuSpec> m = {
        {"입출관리(&1)", {{"상품입출관리", "", {}}}},
        {"거래처(&2)", {{"거래처관리", "", {}}}},
        {"고객(&3)", {{"고객관리", "", {}}, {"기념일", "기념일", {}}, {"사은점수", "사은점수", {}}}},
        {"상품(&4)",
         {{"상품목록", "", {}}, {"상품분류", "상품분류", {}}, {"상품관리", "상품바로가기", {}}, {"코드관리", "코드관리", {}},
          {"상품단가", "상품단가", {}}}},
        {"재고(&5)", {{"재고관리", "", {}}, {"재고실사", "재고실사", {}}, {"발주관리", "발주관리", {}}}},
        {"집계/마감(&6)", {{"집계및마감", "", {}}, {"기이타", "기타업무", {}}}},
        {"세금계산서(&7)", {{"세금계산", "", {}}}},
        {"신용카드(&8)", {{"신용", "", {}}}},
        {"자료송수신(&9)", {{"자료송수신", "", {}}, {"부속", "부속프로그램", {}}}},
        {"기초관리(&0)", {{"기초관리", "", {}}, {"기타", "", {1}}}},
        {"도움말(&H)", {{"지원", "", {}}, {"기타", "", {0}}}},
    };
    return m;
}

// Toolbar keys and the command each runs ("" for the special keys). They
// carry no function-key shortcuts: those belong to the screens.
struct ToolKey
{
    const char *key;
    const char *group;
    int index;
};
// Toolbar buttons in display order. Keys with an empty group ("로그인", "Exit") are handled directly
// by runToolbarKey. The rest run command group#index, and their buttons show only while that
// command's action is visible.
const QList<ToolKey> &toolKeys()
{
    static const QList<ToolKey> k = {
        {"터치판매", "상품입출관리", 0},   {"입출대장", "상품입출관리", 4},
        {"전표등록", "상품입출관리", 1},   {"판매일보", "집계및마감", 5},
        {"제품정보", "상품목록", 0},       {"고객정보", "고객관리", 0},
        {"거래처", "거래처관리", 0},       {"재고분석", "재고관리", 0},
        {"판매집계", "집계및마감", 0},    {"마감", "기이타", 1},
        {"자료백업", "기타", 1},             {"환경설정", "기초관리", 1},
        {"결제전표", "상품입출관리", 5},  {"로그인", "", 0},
        {"보고서", "간단메뉴", 6},           {"계산기", "도구모음", 0},
        {"메뉴", "도구모음", 1},             {"Exit", "", 0},
        {"도움말", "지원", 0},
    };
    return k;
}
}

// The INI banner "메인캡션" is used only under the custom look, where it may be empty, leaving just
// the name and version.
QString MainWindow::caption()
{
    const QString banner = customLook() ? settings().ini.text(u"메인캡션"_s) : u"Tarvix 매장관리"_s;
    return u"Tarvix "_s + QString::fromLatin1(TARVIX_VERSION) + u"  "_s + banner;
}

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(u"frmMain"_s);
    // The window deletes itself once closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // Until it is shown maximized or at its remembered place.
    resize(1024, 700);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new QWidget(central);
    m_toolbar->setObjectName(u"tbrMain"_s);
    // The layout attaches to m_toolbar as its parent, which owns it.
    new FlowLayout(m_toolbar);
    // Shown or hidden later by applyLook, according to PracticeMode::on().
    m_practice = new QLabel(u"연습모드 : "_s + PracticeMode::text(), central);
    m_practice->setObjectName(u"lblPracticeBanner"_s);
    m_practice->setAlignment(Qt::AlignCenter);
    m_practice->setStyleSheet(u"background:#c62828; color:white; font-weight:bold; padding:6px;"_s);
    m_mdi = new BackgroundArea(central);
    m_mdi->setObjectName(u"mdiArea"_s);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_practice);
    layout->addWidget(m_mdi, 1);
    setCentralWidget(central);
    // Screens opened through Shell go into this area; the destructor unregisters it.
    Shell::instance().setMdiArea(m_mdi);

    buildMenus();
    buildToolbar();
    buildStatusBar();

    // Every later settings change re-runs the menu refresh.
    connect(&Shell::instance(), &Shell::settingsApplied, this, &MainWindow::Action메뉴리플레시);
    connect(&SessionEvents::instance(), &SessionEvents::statusTextChanged, this, [this](const QString &t) { m_user->setText(t); });

    m_clock = new QTimer(this);
    connect(m_clock, &QTimer::timeout, this, &MainWindow::updateClock);
    // Ticks once a second; the direct updateClock call fills the labels before the first tick.
    m_clock->start(1000);
    updateClock();

    applyLook();
    // The menu refresh re-reads the INI; at creation the start-up has just read it.
    const int dbType = app().DbType;
    // The refresh re-reads the INI, which could replace app().DbType, so the value read at
    // start-up is put back afterwards. The refresh also sets all visibility and calls applyLook
    // again.
    Action메뉴리플레시();
    app().DbType = dbType;
}

MainWindow::~MainWindow()
{
    // Unregisters only if Shell still points at this area, so an area registered later is left in
    // place.
    if (Shell::instance().mdiArea() == m_mdi)
        Shell::instance().setMdiArea(nullptr);
}

// For each spec part, adds every non-hidden command of its group, filtered by only, to the top
// menu or to a new sub-menu, storing each action in m_commands under key(group, index). The menu
// whose first group is "기초관리" also gets login, close-all and exit entries. A second pass gives
// every remaining command, hidden ones included, an action outside the menus, so toolbar keys and
// commandAction still find it.
void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(u"mnuMain"_s);
    int n = 0;
    for (const MenuSpec &spec : menuSpecs()) {
        QMenu *top = bar->addMenu(QString::fromUtf8(spec.title));
        top->setObjectName(u"mnuTop%1"_s.arg(n++));
        bool first = true;
        for (const MenuPart &part : spec.parts) {
            const QString group = QString::fromUtf8(part.group);
            QMenu *target = top;
            // An empty submenu string puts items inline; a separator goes between inline parts but
            // never before the first part.
            if (*part.submenu) {
                target = top->addMenu(QString::fromUtf8(part.submenu));
                target->setObjectName(u"mnu"_s + group);
                // Kept so the refresh can hide a sub-menu whose items are all hidden.
                m_groupMenus << target;
            } else if (!first) {
                top->addSeparator();
            }
            first = false;
            for (const Commands::Def &d : Commands::table()) {
                if (d.group != group || (d.flags & Commands::Hidden))
                    continue;
                if (!part.only.isEmpty() && !part.only.contains(d.index))
                    continue;
                QAction *a = target->addAction(d.title);
                a->setObjectName(u"mnu%1_%2"_s.arg(group).arg(d.index));
                const QString g = d.group;
                const int i = d.index;
                // Group and index are captured by value, so the action does not depend on the
                // table entry after the loop.
                connect(a, &QAction::triggered, this, [this, g, i] { runCommand(g, i); });
                m_commands.insert(key(g, i), a);
            }
        }
        if (spec.parts.first().group == QByteArrayLiteral("기초관리")) {
            top->addSeparator();
            m_login = top->addAction(u"로그인 / 사용자 변경"_s);
            m_login->setObjectName(u"mnuLogin"_s);
            // Takes the same path as the toolbar's login key.
            connect(m_login, &QAction::triggered, this, [this] { runToolbarKey(u"로그인"_s); });
            QAction *closeAll = top->addAction(u"열린 화면 모두 닫기"_s);
            closeAll->setObjectName(u"mnuCloseAll"_s);
            connect(closeAll, &QAction::triggered, this, &MainWindow::ChildFormAllClose);
            QAction *exit = top->addAction(u"종료"_s);
            exit->setObjectName(u"mnuExit"_s);
            connect(exit, &QAction::triggered, this, &QWidget::close);
        }
    }
    // Commands outside the menu bar still have actions (toolbar, simple menu).
    for (const Commands::Def &d : Commands::table()) {
        if (m_commands.contains(key(d.group, d.index)))
            continue;
        auto *a = new QAction(d.title, this);
        a->setObjectName(u"mnu%1_%2"_s.arg(d.group).arg(d.index));
        const QString g = d.group;
        const int i = d.index;
        connect(a, &QAction::triggered, this, [this, g, i] { runCommand(g, i); });
        m_commands.insert(key(g, i), a);
    }
}

// Creates one action and one SlimButton for each toolbar key. The "Exit" key is labelled "종료" but
// keeps "Exit" as its lookup name and object-name suffix.
void MainWindow::buildToolbar()
{
    for (const ToolKey &k : toolKeys()) {
        const QString name = QString::fromUtf8(k.key);
        auto *a = new QAction(name == u"Exit"_s ? u"종료"_s : name, this);
        a->setObjectName(u"tbr"_s + name);
        connect(a, &QAction::triggered, this, [this, name] { runToolbarKey(name); });
        m_toolbarKeys.insert(name, a);
        if (*k.group)
            m_toolbarCommand.insert(name, key(QString::fromUtf8(k.group), k.index));
        auto *b = new SlimButton(m_toolbar);
        b->setObjectName(u"btn"_s + name);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumHeight(40);
        // No focus, so a click leaves keyboard focus in the open screen.
        b->setFocusPolicy(Qt::NoFocus);
        // The button shows exactly when its command is offered.
        connect(a, &QAction::changed, b, [a, b] { b->setVisible(a->isVisible()); });
        m_toolbar->layout()->addWidget(b);
        m_toolbarButtons.insert(name, b);
    }
}

// The user label takes the stretch; the database, date and time labels sit at the right as
// permanent widgets. When Login::statusText() is empty, the app's user name is shown instead, and
// statusTextChanged overwrites it later.
void MainWindow::buildStatusBar()
{
    QStatusBar *sb = statusBar();
    sb->setObjectName(u"sbrMain"_s);
    m_user = new QLabel(Login::statusText(), sb);
    m_user->setObjectName(u"sbrUser"_s);
    m_date = new QLabel(sb);
    m_date->setObjectName(u"sbrDate"_s);
    m_time = new QLabel(sb);
    m_time->setObjectName(u"sbrTime"_s);
    for (QLabel *l : {m_date, m_time})
        l->setMinimumWidth(90), l->setAlignment(Qt::AlignCenter);
    sb->addWidget(m_user, 1);
    // Which store database this window works on (several program folders may share a PC).
    auto *database = new QLabel(sb);
    // Found again by this object name in applyLook, which fills in its text.
    database->setObjectName(u"sbrDatabase"_s);
    sb->addPermanentWidget(database);
    sb->addPermanentWidget(m_date);
    sb->addPermanentWidget(m_time);
    if (m_user->text().isEmpty() && !app().UserName.isEmpty())
        m_user->setText(app().UserName);
}

void MainWindow::updateClock()
{
    // The shown time comes from Clock::now(), formatted as a date and a 24-hour time.
    const QDateTime now = Clock::now();
    m_date->setText(now.toString(u"yyyy-MM-dd"_s));
    m_time->setText(now.toString(u"HH:mm:ss"_s));
}

// Applies the caption, background, title picture, caption title, status bar and practice strip
// from the settings. The pictures default to Img/vorn01.jpg and Img/vorntitle01.gif under the
// program folder unless the custom look supplies other paths.
void MainWindow::applyLook()
{
    setWindowTitle(caption());
    const QString prog = Paths::programFolder();
    auto *area = static_cast<BackgroundArea *>(m_mdi);
    area->setLook(subText("메인바탕화면", Paths::join(prog, u"Img/vorn01.jpg"_s)),
                  subText("메인타이틀", Paths::join(prog, u"Img/vorntitle01.gif"_s)), subText("메인캡션제목", u"Tarvix"_s));
    // The status bar hides only when the custom look is on and "메인상태표시" is not 1.
    statusBar()->setVisible(!customLook() || settings().ini.num(u"메인상태표시"_s) == 1);
    if (auto *database = statusBar()->findChild<QLabel *>(u"sbrDatabase"_s)) {
        const QString text = Startup::databaseText();
        // The database text is shortened in the middle to fit 360 pixels; the tooltip keeps the
        // whole text.
        database->setText(database->fontMetrics().elidedText(text, Qt::ElideMiddle, 360));
        database->setToolTip(text);
    }
    m_practice->setVisible(PracticeMode::on());
}

// Switches ConnectTarget only between 0 and 1; any other value is left as it is. Touch mode hides
// the menu bar and gives toolbar buttons at least 96 by 72 pixels and a 14-point font. Leaving it
// restores a height of 40 and no minimum width.
void MainWindow::setTouchLayout(bool on)
{
    if (on && app().ConnectTarget == 0)
        app().ConnectTarget = 1;
    else if (!on && app().ConnectTarget == 1)
        app().ConnectTarget = 0;
    menuBar()->setVisible(!on);
    QFont f = font();
    f.setPointSize(on ? 14 : f.pointSize());
    m_toolbar->setFont(f);
    for (QToolButton *b : std::as_const(m_toolbarButtons))
        b->setMinimumHeight(on ? 72 : 40), b->setMinimumWidth(on ? 96 : 0);
}

// With a saved geometry, restores it, and moves the window to the top-left of the available area
// if its frame no longer meets its screen's available area. Without one, fills the available area
// and maximizes.
void MainWindow::showFitted()
{
    // Remembered on this PC; else the whole screen. Setting the geometry as
    // well keeps it filling the screen where nothing maximizes windows.
    const QByteArray saved = WindowPlacement::mainGeometry();
    if (!saved.isEmpty() && restoreGeometry(saved)) {
        const QScreen *scr = screen();
        if (scr && !scr->availableGeometry().intersects(frameGeometry()))
            move(scr->availableGeometry().topLeft());
        show();
        return;
    }
    if (const QScreen *scr = screen())
        setGeometry(scr->availableGeometry());
    showMaximized();
}

// Reloads the INI while keeping DbType, shows every command action, then hides those the store
// settings rule out. Toolbar keys copy the visibility of their commands, group sub-menus hide when
// empty, and top menus hide when no visible non-separator item remains. Sub-menus are settled
// first because their menu actions count in the top-level check. Finally applies the touch layout
// and the look.
void MainWindow::Action메뉴리플레시()
{
    const int dbType = app().DbType;
    LoadIniSettings();
    app().DbType = dbType;
    const StoreSettings &store = settings().store;
    const IniSettings &ini = settings().ini;

    for (QAction *a : std::as_const(m_commands))
        a->setVisible(true);
    auto hide = [this](const char *group, int index, bool hidden) {
        if (QAction *a = m_commands.value(key(QString::fromUtf8(group), index)))
            a->setVisible(!hidden);
    };
    // Only the price-level item of the shop's price scheme is offered.
    const int level = store.num(u"단가단계"_s);
    // Example: a "단가단계" of 3 leaves only 상품단가#3 visible; a value outside 1 to 5 hides all five.
    for (int i = 1; i <= 5; ++i)
        hide("상품단가", i, i != level);
    // The standard catalogue's product creation needs the standard data.
    hide("코드관리", 0, store.num(u"상품표준정보"_s) == 0);
    hide("코드관리", 1, store.num(u"상품표준정보"_s) == 0);
    hide("상품입출관리", 11, store.num(u"위탁판매점운영여부"_s) != 1);
    const int base = store.num(u"기초관리"_s);
    // The two 자료송수신 items show only when "기초관리" is 3 or 4.
    hide("자료송수신", 0, base != 3 && base != 4);
    hide("자료송수신", 1, base != 3 && base != 4);
    hide("신용", 0, store.num(u"신용카드"_s) == 0);
    hide("신용", 2, store.num(u"신용카드"_s) == 0);

    // Any non-zero "관리자로그인" shows both the menu login entry and the toolbar key.
    const bool loginUsed = store.num(u"관리자로그인"_s) != 0;
    m_login->setVisible(loginUsed);
    m_toolbarKeys.value(u"로그인"_s)->setVisible(loginUsed);
    for (auto it = m_toolbarCommand.cbegin(); it != m_toolbarCommand.cend(); ++it)
        if (QAction *a = m_commands.value(it.value()))
            m_toolbarKeys.value(it.key())->setVisible(a->isVisible());
    // A group menu with nothing left to show disappears as well.
    for (QMenu *m : std::as_const(m_groupMenus)) {
        bool any = false;
        for (QAction *a : m->actions())
            any = any || a->isVisible();
        m->menuAction()->setVisible(any);
    }
    for (QAction *top : menuBar()->actions()) {
        if (QMenu *m = top->menu()) {
            bool any = false;
            for (QAction *a : m->actions())
                any = any || (a->isVisible() && !a->isSeparator());
            top->setVisible(any);
        }
    }
    // Touch mode follows the INI "터치전용모드" on every refresh.
    setTouchLayout(ini.num(u"터치전용모드"_s) == 1);
    applyLook();
}

// False when a screen refuses to close, which makes closeEvent keep the window open.
bool MainWindow::ChildFormAllClose() { return Shell::instance().closeAllScreens(); }

bool MainWindow::퍼미션지정(const QString &formName) { return Permission::퍼미션지정(formName); }

QWidget *MainWindow::runCommand(const QString &group, int index) { return Commands::run(group, index, this); }

// The login and exit keys act directly; the others look up their "group#index" and run it. For
// example, "판매일보" maps to "집계및마감#5", which is split at the '#' into group "집계및마감" and index 5. A
// key without a command does nothing.
void MainWindow::runToolbarKey(const QString &k)
{
    if (k == u"로그인"_s) {
        Commands::changeLogin(this);
        return;
    }
    if (k == u"Exit"_s) {
        close();
        return;
    }
    const QString cmd = m_toolbarCommand.value(k);
    if (cmd.isEmpty())
        return;
    const int sep = int(cmd.indexOf(QLatin1Char('#')));
    runCommand(cmd.left(sep), cmd.mid(sep + 1).toInt());
}

QAction *MainWindow::commandAction(const QString &group, int index) const { return m_commands.value(key(group, index)); }
QAction *MainWindow::toolbarAction(const QString &k) const { return m_toolbarKeys.value(k); }
QToolButton *MainWindow::toolbarButton(const QString &k) const { return m_toolbarButtons.value(k); }

// Saves the INI settings; called on close and again from endProgram.
void MainWindow::writeBackIni()
{
    SaveIniOnExit();
}

// The first accepted close asks for confirmation, writes the INI, closes the child screens and
// stores the window geometry; a refusal at either step keeps the window open. m_closingAccepted
// lets any later close event skip those steps. The clock stops before the window goes, and only
// the window marked to end the program runs endProgram.
void MainWindow::closeEvent(QCloseEvent *e)
{
    if (!m_closingAccepted) {
        if (!askDefaultNo(u"종료확인"_s, u"프로그램을 종료하시겠습니까?"_s)) {
            e->ignore();
            return;
        }
        writeBackIni();
        if (!ChildFormAllClose()) {
            e->ignore();
            return;
        }
        m_closingAccepted = true;
        WindowPlacement::rememberMain(saveGeometry());
    }
    m_clock->stop();
    e->accept();
    if (m_endsProgram)
        endProgram();
}

// Writes the INI again, closes all screens, detaches the document area and closes each named
// database connection that exists, then ends other copies of the program.
void MainWindow::endProgram()
{
    writeBackIni();
    Shell::instance().closeAllScreens();
    Shell::instance().setMdiArea(nullptr);
    for (const char *name : {ConnName::Central, ConnName::Standard, ConnName::Drug, ConnName::PharmacyLink, ConnName::Main})
        if (QSqlDatabase::contains(QLatin1String(name)))
            ConnectionUtility::close(QLatin1String(name));
    endLeftoverCopies();
}

void MainWindow::endLeftoverCopies()
{
    // Only copies on this program folder; one that shows a window may be
    // someone's work, and one that is saving is not killed.
    ProcessUtility::setWindowShown(false);
    const QString folder = Paths::programFolder();
    // The callback receives each process id and asks before that copy is ended; copies reported as
    // saving are listed to the user instead.
    const ProcessUtility::EndResult r = ProcessUtility::endLeftovers(folder, [](qint64 pid) {
        return ask(u"종료확인"_s, u"같은 프로그램 폴더에서 창을 띄운 Tarvix가 실행 중입니다 (프로세스 %1).\n\n"
                                  u"그 프로그램도 종료하시겠습니까?"_s.arg(pid));
    });
    if (!r.saving.isEmpty()) {
        QStringList pids;
        for (qint64 p : r.saving)
            pids << QString::number(p);
        inform(u"종료확인"_s, u"저장 중인 Tarvix는 종료하지 않았습니다 (프로세스 %1)."_s.arg(pids.join(u", "_s)), MsgIcon::Warning);
    }
}
