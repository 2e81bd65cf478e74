#pragma once
#include <QString>

// Process-wide state of one run, alive from start-up to exit.
struct AppState
{
    bool Connected = false;      // last secondary connection opened
    int ConnectTarget = 0;       // 0 store db, 1 touch-only, 2/3 central, 4/5 none, 6 closing server
    int DbType = 0;              // 0 embedded SQLite file, 1 PostgreSQL server
    QString MainDbPath;
    QString BackupDbPath;
    QString TempDbPath;
    QString StoreCode = QStringLiteral("0001");
    int SettingsId = 1;
    QString IniPath;
    QString PharmacyIniPath;
    QString VoicePrefix;
    bool LoginOk = false;
    bool StoreMatches = false;

    // Logged-in staff member and the permission level of Part "login".
    int UserLevel = 0;
    QString UserCode;
    QString UserName;
    QString UserId;
};

AppState &app();
