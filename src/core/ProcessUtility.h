#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Finding and ending leftover copies of this program when it ends.
//
// Only copies that run on the same program folder are touched: the folder is
// read from /proc (--home, else TARVIX_HOME, else the default folder of that
// process's environment). Each copy that has opened its start screen keeps a
// run file, <program folder>/Data/run/<pid>.run, that says whether it shows a
// window; while it writes to the store database it holds an exclusive lock on
// that file, so a copy that is saving can be told without a race.
namespace ProcessUtility {
// The program's own executable names: "tarvix" and the name it runs under.
QStringList ownNames();
// True when an executable file name is one of names (case ignored). Only
// exact names count, so tools whose names merely begin alike stay alone.
bool nameMatches(const QString &exeName, const QStringList &names);
// Processes of this user (read from /proc) whose executable matches, without this process.
QList<qint64> findCopies(const QStringList &names);

// What /proc tells of one process.
struct ProcInfo
{
    qint64 pid = 0;
    uint uid = 0;
    QString exeName;
    QStringList args; // argv, program name first
    QHash<QString, QString> env; // the variables that locate its program and INI folders
    QString cwd;
};
// Reads <procRoot>/<pid>: exe (or comm), cmdline, environ, cwd, owner.
// False when the process is gone or cannot be read.
bool readProc(const QString &procRoot, qint64 pid, ProcInfo *out);
// The program folder a process of this program runs on: --home DIR or
// --home=DIR (relative to its working folder), else TARVIX_HOME, else
// $XDG_DATA_HOME/tarvix, else $HOME/.local/share/tarvix.
QString programFolderOf(const ProcInfo &p);
// The same folder, after resolving ".", "..", symbolic links and a trailing "/".
bool sameFolder(const QString &a, const QString &b);

// What a copy's run file says.
struct RunState
{
    bool known = false;  // the copy keeps a run file
    bool window = false; // it shows a window
    bool saving = false; // it holds its save lock
};
QString runFilePath(const QString &programFolder, qint64 pid);
RunState readRunState(const QString &programFolder, qint64 pid);

// This process's own run file.
bool registerRun(const QString &programFolder, bool window);
void setWindowShown(bool shown);
void unregisterRun();
// Marks a write to the store database; nests. Cheap without a run file.
void savingBegin();
void savingEnd();
bool isSaving();

// What is done to a copy found at the end of the run.
enum class Step { Leave, Terminate, AskThenTerminate };
struct Copy
{
    qint64 pid = 0;
    bool sameFolder = false;
    RunState state;
};
// Copies on another folder are left alone; a copy that shows a window, or
// that keeps no run file and so may show one, is ended only when the user
// agrees; any other copy is ended.
Step decide(const Copy &c);
// After it did not end on the request: killed unless it is saving.
bool mayKill(const RunState &s);

// Copies of this user and of these names on the program folder, without this process.
QList<Copy> findLeftovers(const QString &programFolder, const QStringList &names = ownNames(),
                          const QString &procRoot = QStringLiteral("/proc"));

struct EndResult
{
    QList<qint64> ended;
    QList<qint64> declined; // the user kept them
    QList<qint64> saving;   // still saving after the wait: not killed
};
// Asks a copy to end (SIGTERM) and waits up to waitMs; then kills it
// (SIGKILL) only while holding its save lock, so never in the middle of a save.
// Returns 0 ended, 1 left because saving, -1 could not signal it.
int terminate(qint64 pid, const QString &programFolder, int waitMs = 3000);
// Ends the leftover copies on the program folder; ask(pid) is asked before a
// copy that may show a window is ended.
EndResult endLeftovers(const QString &programFolder, const std::function<bool(qint64)> &ask, int waitMs = 3000,
                       const QStringList &names = ownNames());

// Runs onRequest in the event loop when this process gets SIGTERM.
void onTerminateRequest(const std::function<void()> &onRequest);
}
