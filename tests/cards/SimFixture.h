/*
 * Runs the card-network simulator as a child process and talks to it over its standard input and
 * output. start launches it on a loopback port the simulator chooses and reads that port from its
 * first output line. control sends one command and returns its OK or ERR reply; any other output
 * lines are kept in m_log, and takeLog returns them together with complete lines still buffered.
 * pointTarvix writes the port into the settings, so it only means something after a successful
 * start.
 */
#pragma once
#include "cards/cls신용결제시스템.h"
#include "core/Settings.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

// The card-network simulator as a child process on a free loopback port;
// Tarvix is pointed at it through practice mode.
class SimProcess
{
public:
    ~SimProcess() { stop(); }
    bool start(QString *error)
    {
        using namespace Qt::StringLiterals;
        m_proc.setProgram(QString::fromUtf8(TVX_VAN_SIM));
        m_proc.setArguments({u"--listen"_s, u"127.0.0.1:0"_s});
        m_proc.start();
        if (!m_proc.waitForStarted(5000)) {
            *error = u"simulator did not start"_s;
            return false;
        }
        const QString first = readLine(5000);
        if (!first.startsWith(u"LISTENING "_s)) {
            *error = u"simulator said: "_s + first;
            return false;
        }
        // The first line reads "LISTENING <port>", with ten characters before the number;
        // "LISTENING 40123" gives port 40123.
        port = first.mid(10).toUShort();
        return true;
    }
    void stop()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.write("quit\n");
            // Asks the simulator to quit and kills it only if it is still running after two
            // seconds.
            if (!m_proc.waitForFinished(2000))
                m_proc.kill();
            m_proc.waitForFinished(2000);
        }
    }
    // Sends a control line and returns the reply.
    QString control(const QString &line)
    {
        using namespace Qt::StringLiterals;
        m_proc.write(line.toUtf8() + '\n');
        for (;;) {
            const QString l = readLine(3000);
            // An empty result means three seconds passed without a complete line, which ends the
            // wait; any line that is neither OK nor ERR is simulator log output and is kept for
            // takeLog.
            if (l.isEmpty() || l.startsWith(u"OK"_s) || l.startsWith(u"ERR"_s))
                return l;
            m_log << l;
        }
    }
    // Lines logged since the last call (waits briefly for the pending ones).
    QStringList takeLog()
    {
        QTest::qWait(50);
        m_proc.waitForReadyRead(100);
        // The short waits let lines written just before arrive; lines kept by control come first,
        // and a trailing partial line stays in m_buf.
        m_buf += m_proc.readAllStandardOutput();
        QStringList out = m_log;
        m_log.clear();
        int nl;
        while ((nl = m_buf.indexOf('\n')) >= 0) {
            out << QString::fromUtf8(m_buf.left(nl)).trimmed();
            m_buf.remove(0, nl + 1);
        }
        return out;
    }
    void pointTarvix(int waitSeconds = 1)
    {
        using namespace Qt::StringLiterals;
        settings().store.set(u"신용카드연습모드"_s, 1);
        settings().ini.set(u"VAN연습주소"_s, u"127.0.0.1:%1"_s.arg(port));
        settings().ini.set(u"VAN응답대기"_s, waitSeconds);
    }
    quint16 port = 0;

private:
    QString readLine(int ms)
    {
        QElapsedTimer t;
        t.start();
        // Polls in 50 ms steps and processes events so the test's event loop keeps running;
        // returns an empty string on timeout.
        while (!m_buf.contains('\n') && t.elapsed() < ms) {
            m_proc.waitForReadyRead(50);
            m_buf += m_proc.readAllStandardOutput();
            QCoreApplication::processEvents();
        }
        const int nl = m_buf.indexOf('\n');
        if (nl < 0)
            return {};
        const QString line = QString::fromUtf8(m_buf.left(nl)).trimmed();
        m_buf.remove(0, nl + 1);
        return line;
    }
    QProcess m_proc;
    QByteArray m_buf;
    QStringList m_log;
};
