/*
 * Feeds input the way a cashier does: scan types into whatever widget has the focus, and onModal
 * polls until a modal dialog is up and then hands it to a callback.
 */
#include "ScreenDrive.h"
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace ScreenDrive {
void scan(const QString &code)
{
    QWidget *w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClicks(w, code);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void onModal(const std::function<void(QWidget *)> &fn)
{
    auto *t = new QTimer;
    t->setInterval(30);
    QObject::connect(t, &QTimer::timeout, [t, fn] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            t->stop();
            t->deleteLater();
            // The timer is stopped before fn runs, so fn is called once even if it opens a nested
            // event loop.
            fn(m);
        }
    });
    t->start();
}
}
