/*
 * Opens the counter's sale form for tests and gives them a way to reach its buttons and keys. open
 * builds the form from the options, shows it at 1024x768, waits for it to be exposed and puts the
 * focus in txt바코드, so that key presses land there first.
 */
#include "CounterForm.h"
#include "pos/ui/TouchSaleForm.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace CounterForm {
std::unique_ptr<TouchSaleForm> open(const QString &recoveryPath, PosDevices *devices, bool offerRecovery)
{
    TouchSaleForm::Options o;
    o.devices = devices;
    o.recoveryPath = recoveryPath;
    o.offerRecovery = offerRecovery;
    auto f = std::make_unique<TouchSaleForm>(o, nullptr);
    f->resize(1024, 768);
    f->show();
    f->activateWindow();
    // A form that never gets exposed only logs a warning, and the test goes on.
    if (!QTest::qWaitForWindowExposed(f.get()))
        qWarning("not exposed");
    // The form must have a QLineEdit named txt바코드, because the result of the lookup is used
    // directly.
    f->findChild<QLineEdit *>(u"txt바코드"_s)->setFocus();
    return f;
}

QPushButton *btn(TouchSaleForm &f, const char *name) { return f.findChild<QPushButton *>(QString::fromUtf8(name)); }

void key(TouchSaleForm &f, Qt::Key k) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, k); }
}
