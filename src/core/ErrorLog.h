#pragma once
#include <QString>

// Appends an error record (time, routine, error, shop name, telephone,
// salesperson) to Data/ErrorLog.txt of the program folder.
void logError(const QString &routine, const QString &error);
QString errorLogPath();
