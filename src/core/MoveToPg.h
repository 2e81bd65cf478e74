#pragma once
#include <QHash>
#include <QString>
#include <functional>

// Moves the store database from its SQLite file to an empty PostgreSQL
// database: the schema is created there, every table copied in batches of
// multi-row inserts, the row counts compared table by table, the identity
// sequences set past the copied keys and the integrity check run on the
// copy, all in one transaction on the target; only then does the INI name
// the server, so the next start opens PostgreSQL. A failure leaves the
// target as it was (empty) and the INI untouched; the SQLite file is only
// read. Progress goes to the message sink.
class MoveToPg
{
public:
    struct Target
    {
        QString host;
        int port = 5432;
        QString database;
        QString user;
        QString password;
        // "host:port", as the INI's SqlServerName holds it.
        QString serverName() const { return host + QLatin1Char(':') + QString::number(port); }
    };
    // Runs on the target while it is the main connection; returns "" when
    // clean, else what differs (the move is then undone).
    using Check = std::function<QString()>;

    // The main connection must be the SQLite store database; it is the
    // same file again afterwards, whatever happened.
    bool run(const Target &target, const Check &check = {});

    QString lastError() const { return m_error; }
    // Rows copied per table (lower-case names) and in all.
    const QHash<QString, qint64> &counts() const { return m_counts; }
    qint64 totalRows() const { return m_total; }

    // The check the program installs at start (tarvix-admin check's); none by default.
    static void setIntegrityCheck(Check check);
    static const Check &integrityCheck();

    // The settings screen's move: the fields checked, the question, the move
    // with the installed check and the INI, each outcome told through the sink.
    bool start(const Target &target);

    // Points the INI's database settings at the server (DBTYPE=1 written last).
    static bool writeIni(const Target &target, const QString &iniPath);

    // Values per multi-row INSERT; rows per statement = this / columns.
    static int batchValues();
    static void setBatchValues(int n);

private:
    bool copy(const Check &check);
    QString m_error;
    QHash<QString, qint64> m_counts;
    qint64 m_total = 0;
};
