#pragma once
#include <QIcon>

class QApplication;

// What a run of the program sets up before its first window: Qt's own Korean
// texts for standard buttons and dialogs, the program icon, the focus
// highlight, and its run file with the answer to a request to end (SIGTERM).
namespace AppSetup {
// Loads Qt's Korean translation (qtbase_ko); false when it is not installed.
bool installTranslations();
// The program's own icon, drawn at the usual sizes.
QIcon programIcon();
// Translations, icon, focus highlight and run file, once at start.
void install(QApplication &app);
// Ends the run on a request from outside, once no save is under way.
void endOnRequest();
}
