#pragma once
#include <QString>

// Appends an error record (time, routine, error, shop name, telephone,
// salesperson) to Data/ErrorLog.txt of the program folder.
void logError(const QString &routine, const QString &error);
// The record of the current step; LogError of the start-up module.
inline void LogError(const QString &routine, const QString &error) { logError(routine, error); }
QString errorLogPath();
