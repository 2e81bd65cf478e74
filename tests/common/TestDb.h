#pragma once
#include "core/MessageSink.h"
#include <QString>
#include <QTemporaryDir>

// A throw-away store database for one test program, on the backend named by
// TARVIX_TEST_DB ("sqlite" or "pg"). PostgreSQL comes from TARVIX_PG_HOST,
// TARVIX_PG_PORT, TARVIX_PG_USER, TARVIX_PG_PASSWORD, TARVIX_PG_DB; each
// program works in a schema of its own that is dropped at the end.
class TestDb
{
public:
    static bool usePg();
    // Opens MainConnection with the full schema, sets temp program and INI
    // folders and installs a recording sink. error says why it failed.
    static bool open(QString *error);
    // Deletes every row of every table and resets process state.
    static void clearAll();
    static void close();
    static RecordingSink &sink();
    static QString programFolder();
    // Opens a second connection to the same database (another till).
    static bool openExtra(const QString &connName, QString *error);
};

#define TVX_OPEN_DB()                                                                                                  \
    do {                                                                                                               \
        QString tvxErr;                                                                                                \
        QVERIFY2(TestDb::open(&tvxErr), qPrintable(tvxErr));                                                           \
    } while (0)
