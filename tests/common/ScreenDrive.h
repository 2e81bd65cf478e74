#pragma once
#include <QString>
#include <functional>

class QWidget;

// Counter screens driven as a cashier does: through the focused control and
// the dialogs as they come up.
namespace ScreenDrive {
// Types a code the way a scanner does: into whatever has the focus, then Enter.
void scan(const QString &code);
// Runs fn on the next modal dialog once it is up.
void onModal(const std::function<void(QWidget *)> &fn);
}
