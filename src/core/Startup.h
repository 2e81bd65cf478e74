#pragma once
#include <QString>

// Opening the databases and the non-screen steps of start-up.
namespace Startup {
// Opens MainConnection for the current ConnectTarget. On failure shows the
// connection error; the caller ends the program.
bool ConnectMain();
bool ConnectStandardDb();
bool ConnectDrugDb();
bool ConnectCentral(bool quiet = false);
bool ConnectPharmacyLink();
// A network share is a mounted folder: returns the folder when it is there
// and can be read, else "". User and password are not used by a mount point.
QString MapShareDrive(const QString &password, const QString &user, const QString &remotePath);

// Steps up to the patch check: state, INI, connection, settings row,
// patches and default rows. False when the program must end.
bool prepare();
// Steps after the start screen: notices, store code, voice folder.
void finish();
// Creates a fresh INI with the defaults when there is none.
void ensureIniFile();
}
