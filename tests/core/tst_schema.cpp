/*
 * Checks the schema definition against the live database and its upkeep. The tests confirm that
 * the catalogue matches the defined tables and columns, and that names and column types stay
 * within fixed limits. They also confirm that migrate and sync can be repeated and add missing
 * columns, that the patch history holds one 'UpDate' row per version, and that common equality
 * lookups are served by an index. All tests share one database opened in initTestCase and change
 * it in place, so later tests see what earlier ones wrote.
 */
#include "TestDb.h"
#include "core/Db.h"
#include "core/Dialect.h"
#include "core/PatchHist.h"
#include "core/Schema.h"
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSchema : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }

    // Every defined table exists with exactly its defined columns; run on
    // both databases, this proves they hold the same tables and columns.
    void catalogueMatchesDefinition()
    {
        // Catalogue keys and column names come back lower-cased, so defined names are lowered
        // before comparing. The list comparison is ordered, so column order must match as well.
        const QHash<QString, QStringList> have = Dialect::allColumns(Db::main());
        // Requiring more than 50 tables keeps an empty definition from passing the loop with
        // nothing checked.
        QVERIFY(Schema::tables().size() > 50);
        for (const SchemaTable &t : Schema::tables()) {
            QVERIFY2(have.contains(t.name.toLower()), qPrintable(t.name));
            QStringList want;
            for (const SchemaColumn &c : t.columns)
                want << c.name.toLower();
            QCOMPARE(have.value(t.name.toLower()), want);
        }
    }

    void columnNamesAreUniqueAndPortable()
    {
        for (const SchemaTable &t : Schema::tables()) {
            QSet<QString> seen;
            for (const SchemaColumn &c : t.columns) {
                QVERIFY2(!seen.contains(c.name.toLower()), qPrintable(t.name + "." + c.name));
                seen.insert(c.name.toLower());
                // PostgreSQL truncates identifiers longer than 63 bytes. Korean syllables take
                // three UTF-8 bytes each, so about 21 of them fit.
                QVERIFY2(c.name.toUtf8().size() <= 63, qPrintable(c.name));
                // Each column type must be one of the letters T, I, L, M, R or A.
                QVERIFY2(u"TILMRA"_s.contains(c.type), qPrintable(t.name + "." + c.name));
            }
            // Indexes, unique constraints and the key may name only columns that t.column can find
            // in the same table.
            for (const QStringList &ix : t.indexes + t.uniques + QList<QStringList>{t.key})
                for (const QString &col : ix)
                    QVERIFY2(t.column(col), qPrintable(t.name + " index on " + col));
        }
    }

    void syncIsIdempotentAndMigrationRecordedOnce()
    {
        QString err;
        // The second migrate must also succeed without adding history. The count of 'UpDate' rows
        // therefore equals latestVersion, one per version.
        QVERIFY2(Schema::migrate(Db::main(), &err), qPrintable(err));
        QVERIFY2(Schema::migrate(Db::main(), &err), qPrintable(err));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM PATCH_HIST WHERE KV_Ver = 'UpDate'").toInt(), Schema::latestVersion());
        QCOMPARE(Schema::recordedVersion(Db::main()), Schema::latestVersion());
        clsPatch_Hist h;
        // A completed migration leaves a last patch date no earlier than the fixed baseline.
        QVERIFY(h.LastPatchDate() >= QLatin1String("20051024"));
    }

    void patchCheckRecordsMissingUpdate()
    {
        // Deleting the 'UpDate' history makes LastPatchDate empty. PatchCheck must write it back,
        // and a second PatchCheck must not duplicate the rows.
        QVERIFY(Db::exec("DELETE FROM PATCH_HIST WHERE KV_Ver = 'UpDate'"));
        clsPatch_Hist h;
        QCOMPARE(h.LastPatchDate(), QString());
        PatchCheck();
        QVERIFY(h.LastPatchDate() >= QLatin1String("20051024"));
        PatchCheck();
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM PATCH_HIST WHERE KV_Ver = 'UpDate'").toInt(), Schema::latestVersion());
    }

    void patchHistoryRecordOperations()
    {
        clsPatch_Hist h;
        // new번호 gives 1 for a date with no rows, then one past the highest number once a row
        // exists.
        QCOMPARE(h.new번호("20240101"), 1);
        h.날짜 = "20240101";
        h.번호 = 1;
        h.KV_Ver = "1.0";
        h.KV_ETC = "가격 '인상' 패치";
        // The work kind selects the action: 0 inserts, 1 rewrites and 2 deletes, as the reads
        // below show. The text with quotes checks that values are bound rather than spliced into
        // SQL.
        QVERIFY(h.UpDate(0));
        QCOMPARE(h.Status, 0);
        QCOMPARE(h.new번호("20240101"), 2);
        h.KV_ETC = "바뀜";
        QVERIFY(h.UpDate(1));
        clsPatch_Hist r;
        QVERIFY(r.RecordSelect("20240101", 1));
        QCOMPARE(r.KV_ETC, u"바뀜"_s);
        QVERIFY(h.UpDate(2));
        QVERIFY(!r.RecordSelect("20240101", 1));
        // The sink is cleared so the check below sees only the message from the unknown work kind
        // 9, which sets Status 3.
        TestDb::sink().clear();
        QVERIFY(!h.UpDate(9));
        QCOMPARE(h.Status, 3);
        QVERIFY(TestDb::sink().contains("작업구분이 누락되었습니다."));
    }

    void missingColumnIsAddedToOldTable()
    {
        // An older database whose table lacks a column gets it without losing rows.
        QVERIFY(Db::exec("DROP TABLE 우편번호"));
        // The table is recreated with two columns only. sync must then add the rest while the
        // existing row survives.
        QVERIFY(Db::exec("CREATE TABLE 우편번호 (우편번호 TEXT, 주소 TEXT)"));
        QVERIFY(Db::exec("INSERT INTO 우편번호 (우편번호, 주소) VALUES (?, ?)", {"06236", "서울 강남구"}));
        QString err;
        QVERIFY2(Schema::sync(Db::main(), &err), qPrintable(err));
        QVERIFY(Dialect::columns(Db::main(), "우편번호").contains("시도"));
        QCOMPARE(Db::scalar("SELECT 주소 FROM 우편번호 WHERE 우편번호 = ?", {"06236"}).toString(), u"서울 강남구"_s);
        // For the old row the added 시도 holds empty text, not NULL; otherwise COALESCE would return
        // the literal text 'null'.
        QCOMPARE(Db::scalar("SELECT COALESCE(시도, 'null') FROM 우편번호").toString(), QString());
    }

    void counterLookupsUseIndexes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // Each row names a table and column that lookups filter by equality, and each must be
        // served by an index.
        QTest::newRow("barcode") << "사용상품" << "바코드";
        QTest::newRow("user code") << "사용상품" << "사용자코드";
        QTest::newRow("abbreviation") << "사용상품" << "약어";
        QTest::newRow("product code") << "사용상품" << "제품코드";
        QTest::newRow("extended barcode") << "확장바코드" << "바코드";
        QTest::newRow("card number") << "거래처마스터" << "카드번호";
        QTest::newRow("lines by product") << "입출상품" << "제품코드";
    }
    void counterLookupsUseIndexes()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        if (Db::isPg()) {
            // The planner is told not to scan, so it shows an index when one fits.
            QSqlQuery q(Db::main());
            QVERIFY(q.exec("SET enable_seqscan = off"));
            QVERIFY(q.exec(u"EXPLAIN SELECT * FROM %1 WHERE %2 = 'x'"_s.arg(table, column)));
            QString plan;
            while (q.next())
                plan += q.value(0).toString();
            // Sequential scans are switched back on so later statements on the shared connection
            // plan normally.
            q.exec("SET enable_seqscan = on");
            QVERIFY2(plan.contains("Index"), qPrintable(plan));
        } else {
            QSqlQuery q(Db::main());
            // SQLite's EXPLAIN QUERY PLAN puts the readable step in its fourth column (index 3).
            // That step names an index when one is used.
            QVERIFY(q.exec(u"EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE %2 = 'x'"_s.arg(table, column)));
            QString plan;
            while (q.next())
                plan += q.value(3).toString();
            QVERIFY2(plan.contains("INDEX"), qPrintable(plan));
        }
    }

    void identityKeysAreNumberedByDatabase()
    {
        // Neither insert gives an id, so the database must assign two distinct values.
        QVERIFY(Db::exec("INSERT INTO 로그인퍼미션 (폼명, 사용자폼명, 퍼미션1, 퍼미션2, 퍼미션3, 매장코드) VALUES ('a', 'b', 1, 1, 1, '0001')"));
        QVERIFY(Db::exec("INSERT INTO 로그인퍼미션 (폼명, 사용자폼명, 퍼미션1, 퍼미션2, 퍼미션3, 매장코드) VALUES ('c', 'd', 1, 1, 1, '0001')"));
        QCOMPARE(Db::scalar("SELECT COUNT(DISTINCT id) FROM 로그인퍼미션").toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
