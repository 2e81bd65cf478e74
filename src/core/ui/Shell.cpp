#include "core/ui/Shell.h"
#include "core/MessageSink.h"
#include "core/ui/GuiSink.h"
#include "core/ui/ScreenRegistry.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>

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

QWidget *Shell::host(QWidget *w)
{
    if (m_mdi) {
        QMdiSubWindow *sub = m_mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(w->windowTitle());
        if (!w->windowIcon().isNull())
            sub->setWindowIcon(w->windowIcon());
        w->show();
        sub->show();
    } else {
        w->setParent(nullptr, Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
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

bool Shell::askDefaultNo(const QString &title, const QString &text)
{
    if (!dynamic_cast<GuiSink *>(&sink()))
        return ask(title, text);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *yes = box.addButton(u"예"_s, QMessageBox::YesRole);
    QPushButton *no = box.addButton(u"아니오"_s, QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
