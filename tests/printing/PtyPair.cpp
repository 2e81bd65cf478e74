/*
 * Builds a serial line from two pseudo-terminals joined by a socat child, plus a fake printer on
 * the far end. PtyPair::start runs socat with both pty links inside a temporary folder, waits for
 * the links to appear, then holds the device side open; device() and peer() give the link paths.
 * FakePrinter opens its path, and a thread polls it, appending each byte to m_data under m_mutex
 * and answering DLE EOT n queries from its table. received() and clear() use that same buffer from
 * the test thread.
 */
#include "PtyPair.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

PtyPair::PtyPair()
    : m_dir(u"/tmp/tvx-printing-XXXXXX"_s)
{
}

QString PtyPair::device() const { return m_dir.path() + u"/x1"_s; }
QString PtyPair::peer() const { return m_dir.path() + u"/x2"_s; }

PtyPair::~PtyPair()
{
    if (m_holdFd >= 0)
        ::close(m_holdFd);
    if (m_socat.state() != QProcess::NotRunning) {
        m_socat.terminate();
        // terminate asks socat to exit. kill is used only if it has not exited within 2 s.
        if (!m_socat.waitForFinished(2000))
            m_socat.kill();
        m_socat.waitForFinished(1000);
    }
}

bool PtyPair::start(QString *error)
{
    if (!m_dir.isValid()) {
        *error = u"no temporary folder"_s;
        return false;
    }
    const QString a = u"pty,raw,echo=0,link="_s + device();
    const QString b = u"pty,raw,echo=0,link="_s + peer();
    m_socat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_socat.start(u"socat"_s, {u"-d"_s, u"-d"_s, a, b});
    if (!m_socat.waitForStarted(3000)) {
        *error = u"socat did not start (is it installed?)"_s;
        return false;
    }
    m_socat.closeWriteChannel();
    QElapsedTimer t;
    t.start();
    // socat makes the links after it starts, so this polls every 20 ms for up to 5 s.
    while (!(QFileInfo::exists(device()) && QFileInfo::exists(peer())) && t.elapsed() < 5000)
        QThread::msleep(20);
    if (!QFileInfo::exists(device()) || !QFileInfo::exists(peer())) {
        *error = u"socat made no pseudo-terminals"_s;
        return false;
    }
    // O_NOCTTY keeps the pty from becoming the process's controlling terminal, and O_NONBLOCK
    // keeps the open from waiting.
    m_holdFd = ::open(QFile::encodeName(device()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    return m_holdFd >= 0;
}

FakePrinter::FakePrinter(const QString &path, const QHash<int, char> &answers) : m_answers(answers)
{
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // If the open failed, m_fd is -1 and run() returns at once.
    m_thread = std::thread([this] { run(); });
}

FakePrinter::~FakePrinter()
{
    m_stop = true;
    // run() checks m_stop on every pass and poll waits at most 20 ms, so join returns soon.
    m_thread.join();
    if (m_fd >= 0)
        ::close(m_fd);
}

void FakePrinter::run()
{
    QByteArray pending; // unanswered tail that may hold a query
    while (!m_stop && m_fd >= 0) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        char buf[4096];
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n <= 0)
            continue;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_data.append(buf, int(n));
        }
        pending.append(buf, int(n));
        int i;
        // A query is answered only once its third byte is in. "\x10\x04" alone waits for the next
        // read, while "\x10\x04\x01" answers entry 1 and drops everything up to it.
        while ((i = pending.indexOf("\x10\x04")) >= 0 && i + 2 < pending.size()) {
            const int which = uchar(pending.at(i + 2));
            if (m_answers.contains(which)) {
                const char c = m_answers.value(which);
                (void)!::write(m_fd, &c, 1);
            }
            pending.remove(0, i + 3);
        }
        // With no DLE byte left, no query can be starting, so the rest is dropped.
        if (pending.indexOf('\x10') < 0)
            pending.clear();
    }
}

QByteArray FakePrinter::received(int quietMs, int maxMs)
{
    QElapsedTimer total, quiet;
    total.start();
    quiet.start();
    int last = -1;
    // Returns once the size has stayed the same for quietMs, or after maxMs. With the defaults
    // that is 250 ms after the last byte, and 4 s at most.
    while (total.elapsed() < maxMs) {
        int size;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            size = int(m_data.size());
        }
        if (size != last) {
            last = size;
            quiet.restart();
        } else if (quiet.elapsed() >= quietMs) {
            break;
        }
        QThread::msleep(10);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data;
}

void FakePrinter::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_data.clear();
}
