/*
 * Tests the Transaction guard and Db::transact, using PATCH_HIST rows tagged KV_ETC = 'tx'. init
 * deletes those rows before each case, so count() sees only the rows the case itself wrote. A
 * Transaction rolls back unless committed, and nested ones join the outer one; an inner one left
 * uncommitted makes the outer commit throw SqlError. Db::transact runs a lambda in a transaction,
 * returns false when it throws, and runs it again in a fresh transaction after a key conflict.
 * Further cases check statement reuse counters, reconnecting and LIKE escaping.
 */
#include "TestDb.h"
#include "core/Db.h"
#include <QTest>

class TestTransaction : public QObject
{
    Q_OBJECT
    static int count() { return Db::scalar("SELECT COUNT(*) FROM PATCH_HIST WHERE KV_ETC = 'tx'").toInt(); }
    static void insert(int n)
    {
        // Every row shares the date 20990101, so inserting the same n twice is the key conflict
        // the retry cases rely on.
        Db::run("INSERT INTO PATCH_HIST (날짜, 번호, KV_Ver, KV_ETC) VALUES ('20990101', ?, '', 'tx')", {n});
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        Db::exec("DELETE FROM PATCH_HIST WHERE KV_ETC = 'tx'");
    }

    void rollsBackUnlessCommitted()
    {
        {
            Transaction t;
            insert(1);
        }
        QCOMPARE(count(), 0);
        {
            Transaction t;
            insert(1);
            t.commit();
        }
        QCOMPARE(count(), 1);
    }

    void innerJoinsOuter()
    {
        {
            Transaction outer;
            insert(1);
            {
                Transaction inner;
                QVERIFY(!inner.isOuter());
                insert(2);
                inner.commit();
            }
            // After the inner commit, the outer transaction is still open.
            QVERIFY(Db::inTransaction());
            // The outer rollback also takes back what the inner committed.
        }
        QCOMPARE(count(), 0);
        QVERIFY(!Db::inTransaction());
    }

    void failedInnerDoomsOuter()
    {
        bool threw = false;
        {
            Transaction outer;
            insert(1);
            {
                Transaction inner;
                insert(2);
                // ends without commit: a failed step
            }
            try {
                // The inner guard ended without commit, so the outer commit must throw rather than
                // save the first row.
                outer.commit();
            } catch (const SqlError &) {
                threw = true;
            }
        }
        QVERIFY(threw);
        QCOMPARE(count(), 0);
    }

    void exceptionRollsBackEverything()
    {
        // The pattern matches only insert's statement, so the first insert (date 20990102)
        // succeeds and the second fails; the rollback must also undo the first.
        Db::setFailureInjection("KV_ETC) VALUES ('20990101', ?, '', 'tx')");
        const bool ok = Db::transact([] {
            Db::run("INSERT INTO PATCH_HIST (날짜, 번호, KV_Ver, KV_ETC) VALUES ('20990102', 1, '', 'tx')");
            insert(5);
        });
        Db::setFailureInjection(QString());
        QVERIFY(!ok);
        QCOMPARE(count(), 0);
    }

    // A key taken by someone else is retried in a fresh transaction with the next number.
    void retriesOnKeyConflict()
    {
        insert(1);
        int attempts = 0;
        const bool ok = Db::transact([&] {
            ++attempts;
            // The first attempt reuses 1 and conflicts; the retry reads MAX = 1 and inserts 2.
            const int next = attempts == 1 ? 1 : Db::scalar("SELECT MAX(번호) FROM PATCH_HIST WHERE 날짜 = '20990101'").toInt() + 1;
            insert(next);
        });
        QVERIFY(ok);
        QCOMPARE(attempts, 2);
        QCOMPARE(count(), 2);
    }

    // A step that catches its own conflict and reports false still lets the
    // whole save be retried.
    void retriesWhenInnerStepSwallowedConflict()
    {
        insert(1);
        int attempts = 0;
        auto step = [](int n) {
            try {
                Transaction inner;
                insert(n);
                inner.commit();
                return true;
            } catch (const SqlError &e) {
                Db::setLastError(e);
                return false;
            }
        };
        const bool ok = Db::transact([&] {
            ++attempts;
            // The step catches the conflict and stores it, and the lambda returns normally, yet
            // transact still runs the lambda a second time.
            step(attempts == 1 ? 1 : 2);
        });
        QVERIFY(ok);
        QCOMPARE(attempts, 2);
        QCOMPARE(count(), 2);
    }

    // A writing statement is prepared once per connection and run again
    // with one round trip; on PostgreSQL the server keeps one prepared plan.
    void statementsAreKept()
    {
        insert(1);
        const Db::Stats before = Db::stats();
        insert(2);
        insert(3);
        const Db::Stats after = Db::stats();
        // Each further insert costs one statement and one round trip, so the kept statement needs
        // no extra prepare trip.
        QCOMPARE(after.statements - before.statements, 2);
        QCOMPARE(after.roundTrips - before.roundTrips, 2);
        QCOMPARE(count(), 3);
        if (TestDb::usePg())
            QCOMPARE(Db::scalar("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%KV_ETC) VALUES%'").toInt(), 1);
        const Db::Rows rows = Db::select("SELECT 번호 FROM PATCH_HIST WHERE KV_ETC = ? ORDER BY 번호", {"tx"});
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.last().first().toInt(), 3);
    }

    // A connection that was opened again forgets its kept statements and
    // prepares them afresh.
    void reconnectPreparesAgain()
    {
        insert(1);
        // Inserting after reconnect must prepare the statement again instead of reusing the handle
        // from the old connection.
        QVERIFY(Db::reconnect());
        insert(2);
        QCOMPARE(count(), 2);
    }

    void likeEscaping_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("matches");
        QTest::newRow("percent literal") << "50%" << 1;
        QTest::newRow("underscore literal") << "a_b" << 1;
        QTest::newRow("quote") << "O'Neil" << 1;
        QTest::newRow("hangul") << "우유" << 1;
        QTest::newRow("backslash") << "c\\d" << 1;
    }
    void likeEscaping()
    {
        QFETCH(QString, pattern);
        QFETCH(int, matches);
        const QStringList names = {"50% 할인", "5000 원", "a_b", "axb", "O'Neil", "서울우유", "c\\d"};
        int n = 100;
        // Rows 100 to 106 get the names as KV_Ver, and n - 1 is the number just inserted. For
        // example, a_b must not also match axb, and 50% must not match 5000.
        for (const QString &s : names)
            insert(n++), Db::run("UPDATE PATCH_HIST SET KV_Ver = ? WHERE 번호 = ? AND KV_ETC = 'tx'", {s, n - 1});
        const int got = Db::scalar("SELECT COUNT(*) FROM PATCH_HIST WHERE KV_ETC = 'tx' AND KV_Ver LIKE ?" + Db::likeEscapeClause(),
                                   {Db::likeContains(pattern)}).toInt();
        QCOMPARE(got, matches);
    }
};

QTEST_GUILESS_MAIN(TestTransaction)
#include "tst_transaction.moc"
