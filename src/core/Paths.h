#pragma once
#include <QString>

// Program folder (Data/, Report/, Img/, XLS/, Bin/, backup/) and INI folder.
namespace Paths {
// --home DIR, else TARVIX_HOME, else $XDG_DATA_HOME/tarvix.
QString programFolder();
void setProgramFolder(const QString &dir);
// TARVIX_INI_DIR, else $XDG_CONFIG_HOME/tarvix (the "system folder").
QString iniFolder();
void setIniFolder(const QString &dir);
// Joins folder and name with exactly one separator.
QString join(const QString &folder, const QString &name);
inline QString inProgram(const QString &rel) { return join(programFolder(), rel); }
// Creates the program folder and its sub-folders and the INI folder.
bool ensureFolders();
}
