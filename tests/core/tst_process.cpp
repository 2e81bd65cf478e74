/*
 * Tests ProcessUtility's handling of other running copies of the program. programFolderOf works
 * out a process's folder from its arguments, environment and working folder; decide() turns a
 * copy's folder match and run-file state into a step; findLeftovers reads a /proc-style tree,
 * which fakeProc builds here with any names and folders. Run files under Data/run record each
 * copy's window and saving state, and endLeftovers combines them with an ask callback to end
 * copies. The last test runs real bash processes copied under the name tarvix, so it relies on
 * /bin/bash, mkfifo and flock.
 */
#include "core/ProcessUtility.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace ProcessUtility;

// Ending leftover copies: which processes count as copies on this program
// folder, and what is done to each.
class TestProcess : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

    // A fake /proc entry.
    void fakeProc(const QString &root, qint64 pid, const QString &exe, const QStringList &args,
                  const QStringList &env, const QString &cwd)
    {
        // Mirrors the /proc layout: exe and cwd are symlinks, while cmdline and environ hold
        // NUL-terminated entries. Symlinks are created even when their targets do not exist, so
        // the exe paths can be made up.
        const QString dir = root + "/" + QString::number(pid);
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(QFile::link(exe, dir + "/exe"));
        QFile cmd(dir + "/cmdline");
        QVERIFY(cmd.open(QIODevice::WriteOnly));
        for (const QString &a : args)
            cmd.write(a.toLocal8Bit() + '\0');
        QFile environ(dir + "/environ");
        QVERIFY(environ.open(QIODevice::WriteOnly));
        for (const QString &e : env)
            environ.write(e.toLocal8Bit() + '\0');
        QVERIFY(QFile::link(cwd, dir + "/cwd"));
    }
    static void writeRunFile(const QString &folder, qint64 pid, bool window)
    {
        QVERIFY(QDir().mkpath(folder + "/Data/run"));
        QFile f(runFilePath(folder, pid));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The run file holds a pid line and a window line, where window is 1 or 0.
        f.write("pid=" + QByteArray::number(pid) + "\nwindow=" + (window ? "1" : "0") + "\n");
    }
    // A process named "tarvix" that ignores SIGTERM when stubborn.
    QProcess *startCopy(const QString &home, bool stubborn)
    {
        const QString exe = m_tmp.filePath("bin/tarvix");
        if (!QFile::exists(exe)) {
            QDir().mkpath(m_tmp.filePath("bin"));
            // A copy of bash under the name tarvix makes the process look like a copy of the
            // program by name.
            QFile::copy("/bin/bash", exe);
            QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
        }
        auto *p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TARVIX_HOME", home);
        p->setProcessEnvironment(env);
        // Only builtins: a forked child would carry the copy's name until it
        // execs, and a scan at that moment would count it as one more copy.
        const QString fifo = m_tmp.filePath("bin/idle");
        if (!QFile::exists(fifo))
            QProcess::execute("mkfifo", {fifo});
        // Opening the fifo read-write on fd 9 does not block, and read -t 0.1 then waits on it, so
        // the loop idles using builtins alone.
        const QString loop = "exec 9<>'" + fifo + "'; while :; do read -t 0.1 -u 9; done";
        // trap '' TERM makes the stubborn shell ignore SIGTERM.
        p->start(exe, {"-c", stubborn ? "trap '' TERM; " + loop : loop});
        // Returns nullptr when the start fails; otherwise the QProcess is owned by the test
        // object.
        if (!p->waitForStarted())
            return nullptr;
        // Let the shell read its command line.
        QTest::qWait(150);
        return p;
    }
    // Alive means running and not finishing within 50 ms.
    static bool alive(QProcess *p) { return p->state() == QProcess::Running && !p->waitForFinished(50); }

private slots:
    void initTestCase() { QVERIFY(m_tmp.isValid()); }

    void programFolderOfACopy_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QString>("cwd");
        QTest::addColumn<QString>("folder");
        const QStringList home{"HOME=/home/kim"};
        // The rows give the order of sources. First comes the last --home, given as DIR or =DIR,
        // resolved against the working folder, with dots and a trailing slash removed. Then come
        // TARVIX_HOME, XDG_DATA_HOME/tarvix, and finally HOME/.local/share/tarvix. Arguments after
        // -- and a --home with no value are ignored.
        QTest::newRow("--home DIR") << QStringList{"tarvix", "--home", "/shop/a"} << home << "/" << "/shop/a";
        QTest::newRow("--home=DIR") << QStringList{"tarvix", "--home=/shop/a/"} << home << "/" << "/shop/a";
        QTest::newRow("relative to its working folder") << QStringList{"tarvix", "--home", "a"} << home << "/shop" << "/shop/a";
        QTest::newRow("dots") << QStringList{"tarvix", "--home", "/shop/x/../a"} << home << "/" << "/shop/a";
        QTest::newRow("the last one counts") << QStringList{"tarvix", "--home", "/shop/b", "--home", "/shop/a"} << home << "/" << "/shop/a";
        QTest::newRow("--home wins over TARVIX_HOME") << QStringList{"tarvix", "--home", "/shop/a"}
                                                      << QStringList{"TARVIX_HOME=/shop/b", "HOME=/home/kim"} << "/" << "/shop/a";
        QTest::newRow("TARVIX_HOME") << QStringList{"tarvix"} << QStringList{"TARVIX_HOME=/shop/b", "HOME=/home/kim"} << "/" << "/shop/b";
        QTest::newRow("XDG_DATA_HOME") << QStringList{"tarvix"} << QStringList{"XDG_DATA_HOME=/data", "HOME=/home/kim"} << "/" << "/data/tarvix";
        QTest::newRow("default") << QStringList{"tarvix"} << home << "/" << "/home/kim/.local/share/tarvix";
        QTest::newRow("after --") << QStringList{"tarvix", "--", "--home", "/shop/a"} << home << "/" << "/home/kim/.local/share/tarvix";
        QTest::newRow("--home without value") << QStringList{"tarvix", "--home"} << QStringList{"TARVIX_HOME=/shop/b"} << "/" << "/shop/b";
    }
    void programFolderOfACopy()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, env);
        QFETCH(QString, cwd);
        QFETCH(QString, folder);
        ProcInfo p;
        p.args = args;
        p.cwd = cwd;
        for (const QString &e : env)
            p.env.insert(e.section('=', 0, 0), e.section('=', 1));
        QCOMPARE(programFolderOf(p), folder);
    }

    void decision_data()
    {
        QTest::addColumn<bool>("same");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("window");
        QTest::addColumn<int>("step");
        // A copy on another folder is left alone whatever its window state. On the same folder,
        // only a known run file without a window leads straight to Terminate; every other case
        // asks first.
        QTest::newRow("other folder") << false << true << false << int(Step::Leave);
        QTest::newRow("other folder with window") << false << true << true << int(Step::Leave);
        QTest::newRow("leftover without window") << true << true << false << int(Step::Terminate);
        QTest::newRow("copy with window") << true << true << true << int(Step::AskThenTerminate);
        QTest::newRow("copy without run file") << true << false << false << int(Step::AskThenTerminate);
    }
    void decision()
    {
        QFETCH(bool, same);
        QFETCH(bool, known);
        QFETCH(bool, window);
        QFETCH(int, step);
        Copy c;
        c.pid = 4242;
        c.sameFolder = same;
        c.state.known = known;
        c.state.window = window;
        QCOMPARE(int(decide(c)), step);
        // mayKill is false while the run state says saving and true for a default state.
        RunState saving;
        saving.saving = true;
        QVERIFY(!mayKill(saving));
        QVERIFY(mayKill(RunState{}));
    }

    void fakeProcMatchesByFolder()
    {
        const QString root = m_tmp.filePath("proc");
        const QString home = m_tmp.filePath("home");
        const QString a = home + "/.local/share/tarvix";
        const QString b = m_tmp.filePath("shopB");
        QVERIFY(QDir().mkpath(a));
        QVERIFY(QDir().mkpath(b));
        QVERIFY(QFile::link(a, m_tmp.filePath("linkA")));
        const QString env = "HOME=" + home;
        // 101 and 104 reach a through --home and through the HOME default, 105 through a --home
        // relative to its cwd, and 106 through the linkA symlink with a capitalised exe name
        // carrying the " (deleted)" suffix. 102 uses shop B, 103 is tarvix-admin and 107 is bash,
        // and none of these three is returned for a.
        fakeProc(root, 101, "/opt/tarvix/tarvix", {"tarvix", "--home", a}, {env}, "/");
        fakeProc(root, 102, "/opt/tarvix/tarvix", {"tarvix"}, {"TARVIX_HOME=" + b, env}, "/");
        fakeProc(root, 103, "/opt/tarvix/tarvix-admin", {"tarvix-admin", "--home", a, "check"}, {env}, "/");
        fakeProc(root, 104, "/opt/tarvix/tarvix", {"tarvix"}, {env}, "/");
        fakeProc(root, 105, "/opt/tarvix/tarvix", {"tarvix", "--home", ".local/share/tarvix"}, {env}, home);
        fakeProc(root, 106, "/opt/tarvix/Tarvix (deleted)", {"tarvix", "--home", m_tmp.filePath("linkA")}, {env}, "/");
        fakeProc(root, 107, "/usr/bin/bash", {"bash", "--home", a}, {env}, "/");
        // 101 shows a window, while 104 and 102 show none; 105 and 106 have no run file, so their
        // state is unknown.
        writeRunFile(a, 101, true);
        writeRunFile(a, 104, false);
        writeRunFile(b, 102, false);

        QMap<qint64, int> got;
        // Every copy returned for a has sameFolder set.
        for (const Copy &c : findLeftovers(a, {"tarvix"}, root)) {
            QVERIFY(c.sameFolder);
            got.insert(c.pid, int(decide(c)));
        }
        const QMap<qint64, int> want{{101, int(Step::AskThenTerminate)},
                                     {104, int(Step::Terminate)},
                                     {105, int(Step::AskThenTerminate)},
                                     {106, int(Step::AskThenTerminate)}};
        QCOMPARE(got, want);
        // From shop B only its own copy is seen.
        const QList<Copy> fromB = findLeftovers(b, {"tarvix"}, root);
        QCOMPARE(fromB.size(), 1);
        QCOMPARE(fromB[0].pid, qint64(102));
        QCOMPARE(int(decide(fromB[0])), int(Step::Terminate));
    }

    void runFileTellsWindowAndSaving()
    {
        const QString folder = m_tmp.filePath("own");
        const qint64 self = QCoreApplication::applicationPid();
        // Before registerRun there is no run file for this process, so its state is unknown.
        QVERIFY(!readRunState(folder, self).known);
        // A run file left by a copy that is gone is cleaned up.
        writeRunFile(folder, 999999999, true);
        QVERIFY(registerRun(folder, false));
        QVERIFY(!QFile::exists(runFilePath(folder, 999999999)));
        RunState s = readRunState(folder, self);
        QVERIFY(s.known && !s.window && !s.saving);
        setWindowShown(true);
        QVERIFY(readRunState(folder, self).window);
        // Saving is counted: two begins need two ends before it clears, and an extra end does not
        // go below zero.
        savingBegin();
        savingBegin();
        QVERIFY(readRunState(folder, self).saving);
        savingEnd();
        QVERIFY(readRunState(folder, self).saving);
        savingEnd();
        QVERIFY(!readRunState(folder, self).saving);
        savingEnd(); // one too many changes nothing
        QVERIFY(!isSaving());
        // unregisterRun removes this process's run file.
        unregisterRun();
        QVERIFY(!QFile::exists(runFilePath(folder, self)));
    }

    void realCopiesEndedOnlyOnTheirFolder()
    {
        const QString a = m_tmp.filePath("realA");
        const QString b = m_tmp.filePath("realB");
        QVERIFY(QDir().mkpath(a) && QDir().mkpath(b));
        QProcess *stubborn = startCopy(a, true);
        QProcess *other = startCopy(b, true);
        QProcess *windowed = startCopy(a, false);
        QVERIFY(stubborn && other && windowed);
        QList<qint64> found;
        // Scanning the real /proc finds only the two copies started on a, not the one on b.
        for (const Copy &c : findLeftovers(a, {"tarvix"}))
            found << c.pid;
        std::sort(found.begin(), found.end());
        QList<qint64> want{stubborn->processId(), windowed->processId()};
        std::sort(want.begin(), want.end());
        QCOMPARE(found, want);

        // The stubborn copy shows no window but is saving: it holds its lock.
        writeRunFile(a, stubborn->processId(), false);
        // The test takes the exclusive flock on the stubborn copy's run file itself; while the
        // lock is held, endLeftovers treats that copy as saving.
        const int fd = ::open(QFile::encodeName(runFilePath(a, stubborn->processId())).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(flock(fd, LOCK_EX), 0);
        QList<qint64> asked;
        // The callback records each pid it is asked about and declines.
        EndResult r = endLeftovers(a, [&](qint64 pid) { asked << pid; return false; }, 400, {"tarvix"});
        // Only windowed, which has no run file, is asked; stubborn is reported as saving without
        // being asked, and nothing is ended.
        QCOMPARE(asked, QList<qint64>{windowed->processId()});
        QCOMPARE(r.declined, QList<qint64>{windowed->processId()});
        QCOMPARE(r.saving, QList<qint64>{stubborn->processId()});
        QVERIFY(r.ended.isEmpty());
        QVERIFY(alive(stubborn));
        QVERIFY(alive(windowed));

        // Done saving: ended now, and the window copy because the user agrees.
        ::close(fd);
        // With the lock released and the callback agreeing, both copies end; the stubborn one
        // ignores SIGTERM yet still finishes, so ending does not rely on SIGTERM alone.
        r = endLeftovers(a, [](qint64) { return true; }, 400, {"tarvix"});
        QCOMPARE(r.ended.size(), 2);
        QVERIFY(r.saving.isEmpty());
        QVERIFY(stubborn->waitForFinished(3000));
        QVERIFY(windowed->waitForFinished(3000));
        // Ending the stubborn copy also removes its run file.
        QVERIFY(!QFile::exists(runFilePath(a, stubborn->processId())));
        // The copy on the other folder was never touched.
        QVERIFY(alive(other));
        // other is killed here, since endLeftovers never touches it.
        other->kill();
        other->waitForFinished(3000);
    }
};

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
