#pragma once
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// Drives screens as a user does: controls found by their form names, the
// screen shown active, Korean typed through the input method.
namespace ScreenTest {
// The control of that name; a missing one stops the test program.
template <typename T> T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qFatal("missing control %s", qPrintable(name));
    return c;
}
template <typename T> T *child(QWidget *w, const char *name) { return child<T>(w, QString::fromUtf8(name)); }

inline void showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Types as a keyboard with a Korean input method does: ASCII as keys,
// each Hangul syllable composed (pre-edit) and then committed.
inline void type(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, c.toLatin1());
            continue;
        }
        QInputMethodEvent pre(QString(c), {});
        QApplication::sendEvent(w, &pre);
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(w, &commit);
    }
}

// Replaces the text of a field by typing.
inline void typeInto(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    type(e, text);
}
}
