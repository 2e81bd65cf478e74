#include "core/ui/Shell.h"
#include "core/MessageSink.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/WindowPlacement.h"
#include <QApplication>
#include <QScreen>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::Literals::StringLiterals;

Shell &Shell::instance()
{
    static Shell s;
    return s;
}

void Shell::setMdiArea(QMdiArea *area) { m_mdi = area; }

QList<QWidget *> Shell::screens() const
{
    // A closed screen may wait for its deletion; it counts as gone.
    // Screens are shown when hosted, so a hidden frame has been closed.
    auto open = [](QWidget *w) {
        if (!w || w->property("tvxClosed").toBool())
            return false;
        QWidget *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget()) ? w->parentWidget() : w;
        return !frame->isHidden();
    };
    QList<QWidget *> out;
    if (m_mdi)
        for (QMdiSubWindow *sub : m_mdi->subWindowList())
            if (open(sub->widget()))
                out << sub->widget();
    for (const QPointer<QWidget> &w : m_topLevel)
        if (open(w.data()) && !out.contains(w.data()))
            out << w.data();
    return out;
}

QWidget *Shell::findScreen(const QString &formName) const
{
    for (QWidget *w : screens())
        if (w->objectName() == formName)
            return w;
    return nullptr;
}

namespace {
void bringToFront(QWidget *w)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        if (sub->isMinimized())
            sub->showNormal();
        sub->show();
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        w->setFocus();
        return;
    }
    if (w->isMinimized())
        w->showNormal();
    w->show();
    w->raise();
    w->activateWindow();
}
}

namespace {
// The size a screen asks for: the size its constructor gave it, else its
// layout's wish, and never less than a size one can work in.
QSize wantedSize(QWidget *w)
{
    const QSize useful(800, 560);
    if (w->testAttribute(Qt::WA_Resized))
        return w->size();
    return w->sizeHint().expandedTo(useful);
}

// Remembers a screen's size on this PC when its frame closes.
class SizeKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Close) {
            auto *w = static_cast<QWidget *>(o);
            auto *sub = qobject_cast<QMdiSubWindow *>(w);
            QWidget *screen = sub ? sub->widget() : w;
            if (screen && !w->isMaximized() && !w->isMinimized() && !w->isFullScreen())
                WindowPlacement::rememberSize(screen->objectName(), screen->size());
        }
        return false;
    }
};
}

void Shell::placeInArea(QMdiSubWindow *sub, QWidget *w, QSize wanted)
{
    const QSize area = m_mdi->viewport()->size();
    // The frame adds its title bar and borders around the screen.
    sub->ensurePolished();
    const QMargins m = sub->contentsMargins();
    QSize frame(m.left() + m.right(), m.top() + m.bottom());
    if (frame.height() <= 0)
        frame = QSize(8, 32);
    const QSize content = WindowPlacement::openingSize(wanted, WindowPlacement::rememberedSize(w->objectName()),
                                                       w->minimumSizeHint().expandedTo(w->minimumSize()), area - frame);
    sub->resize(content + frame);
    sub->move(WindowPlacement::openingPos(sub->size(), area, m_opened++));
}

QWidget *Shell::host(QWidget *w)
{
    if (m_mdi) {
        const QSize wanted = wantedSize(w);
        QMdiSubWindow *sub = m_mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(w->windowTitle());
        if (!w->windowIcon().isNull())
            sub->setWindowIcon(w->windowIcon());
        w->show();
        placeInArea(sub, w, wanted);
        sub->installEventFilter(new SizeKeeper(sub));
        // A full-screen screen (the counter) fills the document area.
        if (w->property("tvxOpenMaximized").toBool())
            sub->showMaximized();
        else
            sub->show();

    } else {
        const QSize wanted = wantedSize(w);
        w->setParent(nullptr, Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
        // Without the main window a screen is a window of its own, kept on the screen.
        if (const QScreen *scr = QGuiApplication::primaryScreen()) {
            const QRect avail = scr->availableGeometry();
            const QSize size = WindowPlacement::openingSize(wanted, WindowPlacement::rememberedSize(w->objectName()),
                                                            w->minimumSizeHint().expandedTo(w->minimumSize()),
                                                            avail.size() - QSize(16, 40));
            w->resize(size);
            w->move(avail.center() - QPoint(size.width() / 2, size.height() / 2));
            // A full-screen screen takes the whole available area: with a
            // window manager maximized, without one by its geometry.
            if (w->property("tvxOpenMaximized").toBool()) {
                w->setGeometry(avail);
                w->setWindowState(w->windowState() | Qt::WindowMaximized);
            }
        }
        w->installEventFilter(new SizeKeeper(w));
        m_topLevel.removeAll(nullptr);
        m_topLevel << w;
    }
    bringToFront(w);
    emit screenOpened(w);
    return w;
}

QWidget *Shell::showScreen(const QString &formName)
{
    if (QWidget *w = findScreen(formName)) {
        bringToFront(w);
        return w;
    }
    return host(ScreenRegistry::create(formName));
}

bool Shell::hasScreens(const QWidget *except) const
{
    for (QWidget *w : screens())
        if (w != except)
            return true;
    return false;
}

bool Shell::closeAllScreens(const QWidget *except)
{
    bool all = true;
    for (QWidget *w : screens()) {
        if (w == except)
            continue;
        QWidget *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget()) ? w->parentWidget() : w;
        if (frame->close())
            w->setProperty("tvxClosed", true);
        else
            all = false;
    }
    m_topLevel.removeAll(nullptr);
    return all;
}

void Shell::applySettings()
{
    inform(u"환경 설정 적용"_s, u" 환경 설정을 적용 시키기 위해 모든 폼을 종료 합니다. "_s);
    closeAllScreens();
    emit settingsApplied();
}
