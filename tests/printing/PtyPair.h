#pragma once
#include <QByteArray>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <mutex>
#include <thread>

// A serial line made of two pseudo-terminals joined by socat. The program
// under test opens device(); a FakePrinter listens on peer().
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    bool start(QString *error);
    QString device() const;
    QString peer() const;

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
    int m_holdFd = -1; // keeps the device side alive between opens
};

// The far end of the line: records every byte and answers the ESC/POS
// status queries (DLE EOT n) from a table; no entry means silence.
class FakePrinter
{
public:
    explicit FakePrinter(const QString &path, const QHash<int, char> &answers = {});
    ~FakePrinter();
    // Bytes received so far, after the line has been quiet for quietMs.
    QByteArray received(int quietMs = 250, int maxMs = 4000);
    void clear();

private:
    void run();
    int m_fd = -1;
    QHash<int, char> m_answers;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    QByteArray m_data;
    std::thread m_thread;
};
