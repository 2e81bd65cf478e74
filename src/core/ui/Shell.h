#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QMdiArea>
class QMdiSubWindow;
class QWidget;

// Where screens open (the main window's document area, or top-level windows
// when the program runs without the main window), and the actions that
// concern every open screen.
class Shell : public QObject
{
    Q_OBJECT
public:
    static Shell &instance();

    void setMdiArea(QMdiArea *area);
    QMdiArea *mdiArea() const { return m_mdi; }

    // The open screen with this form name, or nullptr.
    QWidget *findScreen(const QString &formName) const;
    // Opens the screen (or brings the open one to the front). No checks.
    QWidget *showScreen(const QString &formName);
    // Hosts a screen created elsewhere.
    QWidget *host(QWidget *screen);
    QList<QWidget *> screens() const;
    bool hasScreens(const QWidget *except = nullptr) const;
    // Closes every screen but except; false when a screen refused to close.
    bool closeAllScreens(const QWidget *except = nullptr);

    // After a settings screen saved: tells the user, closes every screen and
    // lets the main window refresh its menus.
    void applySettings();

signals:
    void settingsApplied();
    void screenOpened(QWidget *screen);

private:
    // Gives a screen its opening size and place inside the document area.
    void placeInArea(QMdiSubWindow *sub, QWidget *w, QSize wanted);

    QPointer<QMdiArea> m_mdi;
    int m_opened = 0;
    QList<QPointer<QWidget>> m_topLevel;
};
