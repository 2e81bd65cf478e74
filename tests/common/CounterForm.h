#pragma once
#include <QString>
#include <Qt>
#include <memory>

class PosDevices;
class QPushButton;
class TouchSaleForm;

// The counter's sale form as the counter tests open and press it.
namespace CounterForm {
// Shown at 1024x768 with the focus in the code box; the kept cart goes to
// recoveryPath. No devices: the shop's.
std::unique_ptr<TouchSaleForm> open(const QString &recoveryPath, PosDevices *devices = nullptr, bool offerRecovery = false);
QPushButton *btn(TouchSaleForm &f, const char *name);
// A key to the focused control, else to the form.
void key(TouchSaleForm &f, Qt::Key k);
}
