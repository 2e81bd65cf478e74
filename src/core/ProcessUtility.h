#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Finding and ending leftover copies of this program when it ends.
namespace ProcessUtility {
// The program's own executable names: "tarvix" and the name it runs under.
QStringList ownNames();
// True when an executable file name is one of names (case ignored). Only
// exact names count, so tools whose names merely begin alike stay alone.
bool nameMatches(const QString &exeName, const QStringList &names);
// Processes of this user (read from /proc) whose executable matches, without this process.
QList<qint64> findCopies(const QStringList &names);
// Asks the process to end, and kills it when it has not ended after waitMs.
bool terminate(qint64 pid, int waitMs = 1000);
// Ends every copy found, one second apart; returns how many were ended.
int terminateCopies(const QStringList &names = ownNames());
}
