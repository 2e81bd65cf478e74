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
// Off: start-up creates no folder, INI or database (tools that only read
// or repair). On (default): the first start of a new program folder
// creates them.
void setMayCreate(bool on);
// 0 (default): after each busy timeout spent waiting for another PC's
// save, ask whether to wait again. More: wait up to that many seconds.
void setBusyWaitLimit(int seconds);
// Opens MainConnection on a SQLite file, waiting for another PC's long
// save as start-up does; a missing file is created only when mayCreate.
bool openDatabaseFile(const QString &path, bool mayCreate, QString *detail);
// True when the program folder has no Data folder yet, or an empty one.
bool isNewProgramFolder();
// The open store database: "SQLite <file>" or "PostgreSQL host:port/db".
QString databaseText();
}
