/*
 * Finds other running copies of the program through /proc and manages this copy's run file. A copy
 * is recognised by the same user and executable name and, for leftovers, the same program folder.
 * The run file is Data/run/<pid>.run and records the pid and whether a window is shown. An
 * exclusive flock on it is held for as long as a save is in progress, so another copy can read
 * both facts. endLeftovers combines these: it finds the copies, decides for each one, asks if
 * needed and terminates, skipping a copy caught saving. SIGTERM is routed to a handler in the
 * event loop.
 */
#include "core/ProcessUtility.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace ProcessUtility {
QStringList ownNames()
{
    // The fixed name is always included; the running executable's own name is added when it
    // differs, ignoring case.
    QStringList names{u"tarvix"_s};
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (!self.isEmpty() && !names.contains(self, Qt::CaseInsensitive))
        names << self;
    return names;
}

bool nameMatches(const QString &exeName, const QStringList &names)
{
    QString n = exeName.trimmed();
    // The kernel appends " (deleted)" (10 characters) to the exe link of a process whose
    // executable file was replaced or removed.
    if (n.endsWith(u" (deleted)"_s))
        n.chop(10);
    for (const QString &want : names)
        if (!want.isEmpty() && n.compare(want, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {
QString exeNameOf(const QString &pidDir)
{
    // When the exe link cannot be read, for example for another user's process, the kernel's comm
    // name is used instead.
    const QString target = QFile::symLinkTarget(pidDir + u"/exe"_s);
    if (!target.isEmpty())
        return QFileInfo(target).fileName();
    QFile comm(pidDir + u"/comm"_s);
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromUtf8(comm.readAll()).trimmed();
    return QString();
}

QList<QByteArray> readNulList(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> parts = f.readAll().split('\0');
    // The list ends with a NUL, so splitting leaves empty trailing parts, which are dropped.
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

qint64 selfPid() { return QCoreApplication::applicationPid(); }

// Gone, or a zombie that only waits for its parent.
bool isGone(qint64 pid)
{
    // kill with signal 0 only tests whether the process exists. ESRCH means no such process, while
    // EPERM still means it exists.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return true;
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray s = stat.readAll();
    // The state letter follows the name in parentheses. The last ')' is used because the name
    // itself may contain one. In "42 (tar)vix) Z 1" it is the ')' before " Z", and the state sits
    // two characters after it.
    const int close = int(s.lastIndexOf(')'));
    return close > 0 && s.size() > close + 2 && (s.at(close + 2) == 'Z' || s.at(close + 2) == 'X');
}
}

bool readProc(const QString &procRoot, qint64 pid, ProcInfo *out)
{
    const QString dir = procRoot + u'/' + QString::number(pid);
    struct stat sb;
    // The owner of the /proc directory is taken as the process's user id.
    if (stat(QFile::encodeName(dir).constData(), &sb) != 0)
        return false;
    ProcInfo p;
    p.pid = pid;
    p.uid = sb.st_uid;
    p.exeName = exeNameOf(dir);
    for (const QByteArray &a : readNulList(dir + u"/cmdline"_s))
        p.args << QString::fromLocal8Bit(a);
    for (const QByteArray &e : readNulList(dir + u"/environ"_s)) {
        const int eq = int(e.indexOf('='));
        if (eq <= 0)
            continue;
        const QString name = QString::fromLocal8Bit(e.left(eq));
        // Only the variables that decide the program and INI folders are kept.
        if (name == u"TARVIX_HOME"_s || name == u"XDG_DATA_HOME"_s || name == u"HOME"_s || name == u"TARVIX_INI_DIR"_s
            || name == u"XDG_CONFIG_HOME"_s)
            p.env.insert(name, QString::fromLocal8Bit(e.mid(eq + 1)));
    }
    p.cwd = QFile::symLinkTarget(dir + u"/cwd"_s);
    *out = p;
    return true;
}

// Resolves another process's program folder in the same order this program uses: --home, then
// TARVIX_HOME, then XDG_DATA_HOME/tarvix, then HOME/.local/share/tarvix. Options after "--" are
// ignored. A relative result is taken from the process's working directory, or from "/" when that
// is unknown.
QString programFolderOf(const ProcInfo &p)
{
    QString home;
    bool given = false;
    for (int i = 1; i < p.args.size(); ++i) {
        const QString &a = p.args[i];
        if (a == u"--"_s)
            break;
        if (a == u"--home"_s && i + 1 < p.args.size()) {
            home = p.args[++i];
            given = true;
        } else if (a.startsWith(u"--home="_s)) {
            home = a.mid(7);
            given = true;
        }
    }
    if (!given || home.isEmpty())
        home = p.env.value(u"TARVIX_HOME"_s);
    if (home.isEmpty()) {
        const QString xdg = p.env.value(u"XDG_DATA_HOME"_s);
        home = xdg.isEmpty() ? p.env.value(u"HOME"_s) + u"/.local/share/tarvix"_s : xdg + u"/tarvix"_s;
    }
    if (QDir::isRelativePath(home))
        home = QDir(p.cwd.isEmpty() ? u"/"_s : p.cwd).filePath(home);
    return QDir::cleanPath(home);
}

namespace {
QString normalFolder(const QString &f)
{
    const QFileInfo fi(f);
    const QString canon = fi.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so such a path is compared in its
    // cleaned absolute form without resolving links.
    return canon.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canon;
}
}

bool sameFolder(const QString &a, const QString &b)
{
    // A blank folder never matches, not even another blank one.
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return false;
    return normalFolder(a) == normalFolder(b);
}

QList<qint64> findCopies(const QStringList &names)
{
    QList<qint64> out;
    const qint64 self = selfPid();
    const uid_t me = getuid();
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &e : entries) {
        bool ok = false;
        const qint64 pid = e.toLongLong(&ok);
        if (!ok || pid == self)
            continue;
        const QString dir = u"/proc/"_s + e;
        struct stat sb;
        if (stat(QFile::encodeName(dir).constData(), &sb) != 0 || sb.st_uid != me)
            continue;
        if (nameMatches(exeNameOf(dir), names))
            out << pid;
    }
    return out;
}

// ---- Run files ----------------------------------------------------------

namespace {
// The single run-file state of this process: the open descriptor, the nesting depth of saves and
// the window flag last written.
struct Run
{
    QString path;
    int fd = -1;
    int savingDepth = 0;
    bool window = false;
};
Run &run()
{
    static Run r;
    return r;
}

void writeRun()
{
    Run &r = run();
    if (r.fd < 0)
        return;
    const QByteArray text = "pid=" + QByteArray::number(selfPid()) + "\nwindow=" + QByteArray(r.window ? "1" : "0")
        + "\nstarted=" + QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s).toLatin1() + '\n';
    // Truncating first and then writing at offset 0 keeps a shorter new text from leaving old
    // bytes behind.
    if (ftruncate(r.fd, 0) == 0)
        (void)!pwrite(r.fd, text.constData(), size_t(text.size()), 0);
}

void unregisterAtExit() { unregisterRun(); }
}

QString runFilePath(const QString &programFolder, qint64 pid)
{
    return QDir(programFolder).filePath(u"Data/run/%1.run"_s.arg(pid));
}

// known is set only when the file opens. saving is set when a nonblocking exclusive flock fails
// with EWOULDBLOCK, which means the owner holds its save lock. Closing the descriptor drops any
// lock taken here.
RunState readRunState(const QString &programFolder, qint64 pid)
{
    RunState s;
    const QByteArray path = QFile::encodeName(runFilePath(programFolder, pid));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return s;
    s.known = true;
    char buf[512];
    const ssize_t n = ::read(fd, buf, sizeof buf - 1);
    const QByteArray text(buf, n > 0 ? int(n) : 0);
    s.window = text.contains("window=1");
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
        s.saving = errno == EWOULDBLOCK;
    ::close(fd);
    return s;
}

bool registerRun(const QString &programFolder, bool window)
{
    Run &r = run();
    const QString path = runFilePath(programFolder, selfPid());
    // Registering the same path again only updates the window flag and keeps the descriptor and
    // its lock.
    if (r.fd >= 0 && r.path == path) {
        setWindowShown(window);
        return true;
    }
    unregisterRun();
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        return false;
    // Files of copies that ended without cleaning up.
    for (const QString &f : QDir(dir).entryList({u"*.run"_s}, QDir::Files)) {
        const qint64 pid = QFileInfo(f).baseName().toLongLong();
        // Only files whose pid is gone or a zombie are removed; files of running copies stay.
        if (pid > 0 && pid != selfPid() && isGone(pid))
            QFile::remove(QDir(dir).filePath(f));
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    r.fd = fd;
    r.path = path;
    r.window = window;
    writeRun();
    // The flock belongs to the open file, so a save already in progress must take the lock again
    // on the new descriptor.
    if (r.savingDepth > 0)
        flock(fd, LOCK_EX);
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // The exit hook is installed once per process, however often the run is registered.
        std::atexit(unregisterAtExit);
    }
    return true;
}

void setWindowShown(bool shown)
{
    Run &r = run();
    if (r.window == shown)
        return;
    r.window = shown;
    writeRun();
}

void unregisterRun()
{
    Run &r = run();
    if (r.fd < 0)
        return;
    QFile::remove(r.path);
    ::close(r.fd);
    r.fd = -1;
    r.path.clear();
}

void savingBegin()
{
    Run &r = run();
    // Only the outermost begin takes the lock, retrying when a signal interrupts the wait. Without
    // a run file only the depth is counted.
    if (r.savingDepth++ == 0 && r.fd >= 0)
        while (flock(r.fd, LOCK_EX) != 0 && errno == EINTR) {
        }
}

void savingEnd()
{
    Run &r = run();
    if (r.savingDepth <= 0)
        return;
    // Unbalanced extra ends are ignored, and the lock is released only when the depth returns to
    // 0.
    if (--r.savingDepth == 0 && r.fd >= 0)
        flock(r.fd, LOCK_UN);
}

bool isSaving() { return run().savingDepth > 0; }

// ---- Ending copies ------------------------------------------------------

Step decide(const Copy &c)
{
    // pid 1 and copies in another program folder are never touched.
    if (!c.sameFolder || c.pid <= 1)
        return Step::Leave;
    // A copy without a run file, or one showing a window, may have a user working in it, so it is
    // asked about first.
    if (!c.state.known || c.state.window)
        return Step::AskThenTerminate;
    return Step::Terminate;
}

bool mayKill(const RunState &s) { return !s.saving; }

// Same filters as findCopies, but reading procRoot and also requiring the same program folder.
// Each copy found carries the state of its run file.
QList<Copy> findLeftovers(const QString &programFolder, const QStringList &names, const QString &procRoot)
{
    QList<Copy> out;
    const qint64 self = selfPid();
    const uid_t me = getuid();
    const QStringList entries = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &e : entries) {
        bool ok = false;
        const qint64 pid = e.toLongLong(&ok);
        if (!ok || pid == self || pid <= 1)
            continue;
        ProcInfo p;
        if (!readProc(procRoot, pid, &p) || p.uid != me || !nameMatches(p.exeName, names))
            continue;
        Copy c;
        c.pid = pid;
        c.sameFolder = sameFolder(programFolderOf(p), programFolder);
        if (!c.sameFolder)
            continue;
        c.state = readRunState(programFolder, pid);
        out << c;
    }
    return out;
}

// Returns 0 once the process is gone, 1 when it is left running because it holds its save lock,
// and -1 for pid 1 or below, this process, or a failed signal. The SIGTERM wait polls every 50 ms,
// so a waitMs of 1000 checks 20 times.
int terminate(qint64 pid, const QString &programFolder, int waitMs)
{
    if (pid <= 1 || pid == selfPid())
        return -1;
    if (::kill(pid_t(pid), SIGTERM) != 0)
        return errno == ESRCH ? 0 : -1;
    for (int waited = 0; waited < waitMs; waited += 50) {
        if (isGone(pid))
            return 0;
        QThread::msleep(50);
    }
    // Holding the copy's save lock keeps it from starting a save while it is killed.
    const int fd = ::open(QFile::encodeName(runFilePath(programFolder, pid)).constData(), O_RDONLY | O_CLOEXEC);
    // A failed nonblocking lock means the copy is inside a save, so it is not killed.
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        RunState s;
        s.saving = true;
        if (!mayKill(s))
            return 1;
    }
    ::kill(pid_t(pid), SIGKILL);
    // After SIGKILL, the wait for the process to disappear is at most 2000 ms.
    for (int waited = 0; waited < 2000 && !isGone(pid); waited += 50)
        QThread::msleep(50);
    if (fd >= 0)
        ::close(fd);
    // A killed copy leaves its run file behind.
    if (isGone(pid))
        QFile::remove(runFilePath(programFolder, pid));
    return 0;
}

EndResult endLeftovers(const QString &programFolder, const std::function<bool(qint64)> &ask, int waitMs,
                       const QStringList &names)
{
    EndResult r;
    for (const Copy &c : findLeftovers(programFolder, names)) {
        const Step step = decide(c);
        if (step == Step::Leave)
            continue;
        // Without an ask callback, every copy that needs asking counts as declined.
        if (step == Step::AskThenTerminate && !(ask && ask(c.pid))) {
            r.declined << c.pid;
            continue;
        }
        // A result of -1 puts the pid in none of the lists.
        const int done = terminate(c.pid, programFolder, waitMs);
        if (done == 0)
            r.ended << c.pid;
        else if (done == 1)
            r.saving << c.pid;
    }
    return r;
}

// ---- SIGTERM ------------------------------------------------------------

namespace {
int g_termPipe[2] = {-1, -1};

void onSigterm(int)
{
    // Only a one-byte write happens in the signal handler; the handler itself runs later from the
    // event loop.
    const char c = 1;
    (void)!::write(g_termPipe[1], &c, 1);
}
}

void onTerminateRequest(const std::function<void()> &onRequest)
{
    static std::function<void()> handler;
    // Each call replaces the handler; the socket pair, notifier and signal action are set up only
    // on the first successful call.
    handler = onRequest;
    if (g_termPipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_termPipe) != 0)
        return;
    auto *n = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(n, &QSocketNotifier::activated, n, [] {
        char c;
        (void)!::read(g_termPipe[0], &c, 1);
        if (handler)
            handler();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSigterm;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART makes system calls interrupted by SIGTERM resume instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
}
}
