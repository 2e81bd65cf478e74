#pragma once
#include <QIcon>

class QApplication;

// What every window of the program shares: Qt's own Korean texts for
// standard buttons and dialogs, and the program icon.
namespace AppLook {
// Loads Qt's Korean translation (qtbase_ko); false when it is not installed.
bool installTranslations();
// The program's own icon, drawn at the usual sizes.
QIcon programIcon();
// Translations, icon and the focus highlight, once at start.
void install(QApplication &app);
}
