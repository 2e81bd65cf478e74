/*
 * Tests the store product record cls사용제품 straight against the database. Saves are covered with
 * work kinds 0 (insert), 1 (update) and 2 (delete mark). Lookups by key kind, filtered lists,
 * touch-counter queries, stock-figure updates and a per-store network mode are tested too. Each
 * slot starts from cleared tables and a fixed clock, so Up_Date is predictable. Cleanup unfixes
 * the clock and turns off failure injection. Small helpers build products, save them expecting
 * Status 0, and list result codes in order.
 */
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Settings.h"
#include "products/ComboItem.h"
#include "products/cls사용제품.h"
#include "products/cls확장바코드.h"
#include <QSqlRecord>
#include <QTest>

using namespace Qt::StringLiterals;

// Store product master: saving, lookups, lists, shortcuts, network mode.
class TestStoreProducts : public QObject
{
    Q_OBJECT

    static cls사용제품 product(const QString &code, const QString &name, const QString &barcode = {}, const QString &user = {},
                               const QString &abbr = {})
    {
        // Unset fields stay empty strings, so only name and code matter unless a test fills more.
        cls사용제품 p;
        p.제품코드 = code;
        p.제품명 = name;
        p.바코드 = barcode;
        p.사용자코드 = user;
        p.약어 = abbr;
        return p;
    }

    static void save(cls사용제품 p)
    {
        // The database error is shown if the insert fails, and Status 0 is expected after a
        // successful insert.
        QVERIFY2(p.UpDate(0), qPrintable(Db::lastError()));
        QCOMPARE(p.Status, 0);
    }

    static QStringList codes(const QList<ProductRow> &rows)
    {
        // Order is kept, so comparisons of code lists also check the sort order of the query.
        QStringList out;
        for (const ProductRow &r : rows)
            out << r.제품코드;
        return out;
    }

    static void addClass(const char *table, const char *codeCol, const char *nameCol, const QString &code, const QString &name, int del,
                         const QString &memo = {})
    {
        // Writes one class row into any class table named by the caller. Del_Chk and the memo let
        // tests add deleted or historical rows.
        QVERIFY(Db::exec(u"INSERT INTO %1 (%2, %3, Del_Chk, 관리자_memo) VALUES (?, ?, ?, ?)"_s
                             .arg(QString::fromUtf8(table), QString::fromUtf8(codeCol), QString::fromUtf8(nameCol)),
                         {code, name, del, memo}));
    }

    // Lists the query plan with the bound values written in (test constants).
    static QStringList plan(const QString &sql, const QVariantList &binds)
    {
        // Each ? is replaced by the next bound value in quotes, with inner quotes doubled: SW'1
        // becomes 'SW''1'. A ? past the end of binds gets ''.
        QString s;
        int b = 0;
        for (QChar c : sql) {
            if (c == QLatin1Char('?')) {
                s += QLatin1Char('\'') + binds.value(b++).toString().replace("'", "''") + QLatin1Char('\'');
            } else {
                s += c;
            }
        }
        QStringList out;
        if (Db::isPg()) {
            // With sequential scans off, PostgreSQL shows a Seq Scan only when no index can serve
            // the query. The setting is restored afterwards.
            Db::run("SET enable_seqscan = off");
            QSqlQuery q = Db::run("EXPLAIN " + s);
            while (q.next())
                out << q.value(0).toString();
            Db::run("SET enable_seqscan = on");
        } else {
            QSqlQuery q = Db::run("EXPLAIN QUERY PLAN " + s);
            // Column 3 of SQLite's EXPLAIN QUERY PLAN is the detail text, such as "SEARCH …" or
            // "SCAN …".
            while (q.next())
                out << q.value(3).toString();
        }
        return out;
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        Clock::setFixed(QDateTime(QDate(2024, 7, 1), QTime(10, 0, 0)));
    }
    void cleanup()
    {
        Clock::setFixed({});
        Db::setFailureInjection({});
    }

    // ---- saving -----------------------------------------------------------

    void insertKeepsEveryValue()
    {
        // The name mixes quotes, a percent sign and an underscore, and the abbreviation holds a
        // quote, to check that values reach the table unchanged.
        cls사용제품 p = product("P001", "O'Brien \"특가\" 50%_할인 새우깡", "8801043000012", "9900000000011", "SW'1");
        p.구분키 = "00100200301";
        p.제품분류 = "01";
        p.포장수량 = 24;
        p.규격 = "90g";
        p.입고단가 = Money::parse("1234.5");
        p.소매단가 = Money::won(1500);
        // Stock may be negative and fractional.
        p.재고수량 = -2.5;
        p.조제약여부 = 1;
        p.할인판매 = 1;
        p.최근매입일 = "20240630";
        save(p);

        cls사용제품 r;
        QVERIFY(r.RecordSelect("P001", cls사용제품::키_제품코드));
        QCOMPARE(r.제품명, p.제품명);
        QCOMPARE(r.약어, QString("SW'1"));
        QCOMPARE(r.구분키, p.구분키);
        QCOMPARE(r.포장수량, 24.0);
        QCOMPARE(r.입고단가, Money::parse("1234.5"));
        QCOMPARE(r.소매단가, Money::won(1500));
        QCOMPARE(r.재고수량, -2.5);
        QCOMPARE(r.조제약여부, 1);
        // A new row starts with Del_Chk 0, UP_Count 0 and store 0001, and its Up_Date comes from
        // the fixed clock.
        QCOMPARE(r.Del_Chk, 0);
        QCOMPARE(r.UP_Count, 0);
        QCOMPARE(r.매장코드, QString("0001"));
        QCOMPARE(r.Up_Date, QString("2024-07-01 10:00:00"));
        // Empty text columns are stored as text, not NULL.
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 사용상품 WHERE 제조사 IS NULL").toInt(), 0);
    }

    void insertWithoutCodeTakesNextCode()
    {
        // With U000000007 present, an empty code gets the next number, U000000008, written back
        // into the object.
        save(product("U000000007", "a"));
        cls사용제품 p = product("", "새 상품");
        QVERIFY(p.UpDate(0));
        QCOMPARE(p.제품코드, QString("U000000008"));
        QVERIFY(cls사용제품().RecordSelect("U000000008", 0));
    }

    void insertOfExistingCodeIsRefused()
    {
        save(product("P001", "원래 상품"));
        cls사용제품 p = product("P001", "다른 상품");
        QVERIFY(!p.UpDate(0));
        // A refused insert sets Status 3 and leaves the existing row as it was.
        QCOMPARE(p.Status, 3);
        QVERIFY(TestDb::sink().contains("이미 등록된 제품코드"));
        cls사용제품 r;
        QVERIFY(r.RecordSelect("P001", 0));
        QCOMPARE(r.제품명, QString("원래 상품"));
    }

    void updateWritesEveryColumnAndCounts()
    {
        save(product("P001", "old", "111"));
        cls사용제품 p;
        QVERIFY(p.RecordSelect("P001", 0));
        p.제품명 = "새 이름 '%'";
        p.바코드 = "222";
        p.소매단가 = Money::won(900);
        p.안전재고 = 7;
        // The clock is moved so the second save's Up_Date is seen. Two updates raise UP_Count to
        // 2.
        Clock::setFixed(QDateTime(QDate(2024, 7, 2), QTime(9, 0, 0)));
        QVERIFY(p.UpDate(1));
        QCOMPARE(p.Status, 1);
        QVERIFY(p.UpDate(1));

        cls사용제품 r;
        QVERIFY(r.RecordSelect("222", cls사용제품::키_바코드));
        QCOMPARE(r.제품명, QString("새 이름 '%'"));
        QCOMPARE(r.소매단가, Money::won(900));
        QCOMPARE(r.안전재고, 7.0);
        QCOMPARE(r.UP_Count, 2);
        QCOMPARE(r.Up_Date, QString("2024-07-02 09:00:00"));
        // The old barcode no longer finds the product after the change.
        QVERIFY(!r.RecordSelect("111", cls사용제품::키_바코드));
    }

    void productEditKeepsStockWrittenMeanwhile()
    {
        save(product("P001", "a"));
        cls사용제품 screen;
        QVERIFY(screen.RecordSelect("P001", 0));
        // a sale is saved at another till while the product screen is open
        QVERIFY(cls사용제품().Proc재고정보갱신("P001", -1, Money::won(700), "S1", "20240701", 4));
        screen.제품명 = "b";
        // The update must not write back the screen's stale stock, average price and last
        // supplier, which came from the sale at another till.
        QVERIFY(screen.UpDate(1));
        cls사용제품 r;
        QVERIFY(r.RecordSelect("P001", 0));
        QCOMPARE(r.제품명, QString("b"));
        QCOMPARE(r.재고수량, -1.0);
        QCOMPARE(r.평균단가, Money::won(700));
        QCOMPARE(r.최근매입처, QString("S1"));
    }

    void updateOfMissingProductFails()
    {
        cls사용제품 p = product("NONE", "x");
        QVERIFY(!p.UpDate(1));
        QCOMPARE(p.Status, 3);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 사용상품").toInt(), 0);
    }

    void deleteMarksRowAndRemovesShortcuts()
    {
        save(product("P001", "a"));
        save(product("P002", "b"));
        // P001 has two shortcut rows. Both must go, and P002's must stay.
        QVERIFY(Db::exec("INSERT INTO 바로가기상품 (상품코드, 출력순서) VALUES ('P001', 1), ('P002', 2), ('P001', 3)"));
        cls사용제품 p;
        QVERIFY(p.RecordSelect("P001", 0));
        p.Chk_Memo = "단종";
        QVERIFY(p.UpDate(2));
        QCOMPARE(p.Status, 2);
        QVERIFY(!cls사용제품().RecordSelect("P001", 0));
        QCOMPARE(Db::scalar("SELECT Del_Chk FROM 사용상품 WHERE 제품코드 = 'P001'").toInt(), 1);
        QCOMPARE(Db::scalar("SELECT Chk_Memo FROM 사용상품 WHERE 제품코드 = 'P001'").toString(), QString("단종"));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 바로가기상품 WHERE 상품코드 = 'P001'").toInt(), 0);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 바로가기상품 WHERE 상품코드 = 'P002'").toInt(), 1);
        // The product count leaves out marked rows.
        QCOMPARE(cls사용제품::전체상품건수(), 1);
    }

    void failedDeleteRollsBack()
    {
        save(product("P001", "a"));
        QVERIFY(Db::exec("INSERT INTO 바로가기상품 (상품코드, 출력순서) VALUES ('P001', 1)"));
        // The shortcut delete is made to fail, so the whole delete must roll back and P001 stays
        // findable.
        Db::setFailureInjection("DELETE FROM 바로가기상품");
        cls사용제품 p;
        QVERIFY(p.RecordSelect("P001", 0));
        QVERIFY(!p.UpDate(2));
        QCOMPARE(p.Status, 3);
        Db::setFailureInjection({});
        QVERIFY(cls사용제품().RecordSelect("P001", 0));
    }

    void wrongWorkKindWritesNothing()
    {
        cls사용제품 p = product("P001", "a");
        // 5 is no known work kind. It yields Status 3, exactly one 프로그램버그 message and no write.
        QVERIFY(!p.UpDate(5));
        QCOMPARE(p.Status, 3);
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages.first().title, QString("프로그램버그"));
        QCOMPARE(TestDb::sink().messages.first().text, QString("작업구분이 누락되었습니다."));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 사용상품").toInt(), 0);
    }

    void callerHeldTransactionIsJoined()
    {
        save(product("P001", "a"));
        {
            Transaction t;
            cls사용제품 p;
            QVERIFY(p.RecordSelect("P001", 0));
            // With this flag the update and 입고단가수정 join the open Transaction. Leaving the block
            // without commit rolls both back, restoring name "a" and an empty purchase price.
            p.CallerHoldsTransaction = true;
            p.제품명 = "b";
            QVERIFY(p.UpDate(1));
            QVERIFY(p.입고단가수정("P001", Money::won(10)));
            // not committed: the caller gives up
        }
        cls사용제품 r;
        QVERIFY(r.RecordSelect("P001", 0));
        QCOMPARE(r.제품명, QString("a"));
        QCOMPARE(r.입고단가, Money());
    }

    void hardDeleteRemovesRow()
    {
        save(product("P001", "a"));
        // Delete removes the row itself, unlike UpDate(2), which only marks it.
        QVERIFY(cls사용제품().Delete("P001"));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 사용상품").toInt(), 0);
    }

    // ---- lookups ------------------------------------------------------------

    void recordSelectByKind_data()
    {
        // Kinds used: 0 code, 2 barcode, 3 abbreviation, 4 user code, 5 extended barcode, 6
        // class-key prefix. An unknown kind (9) falls back to the code. Keys are trimmed,
        // wildcards are literal, and deleted products or extended barcodes never match.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // "" = not found
        QTest::newRow("code") << 0 << "P002" << "P002";
        QTest::newRow("code with blanks") << 0 << " P002 " << "P002";
        QTest::newRow("barcode") << 2 << "8801000000002" << "P002";
        QTest::newRow("barcode is not a user code") << 2 << "9900000000028" << "";
        QTest::newRow("abbreviation") << 3 << "밀크" << "P002";
        QTest::newRow("user code") << 4 << "9900000000028" << "P002";
        QTest::newRow("extended barcode") << 5 << "8809999000001" << "P002";
        QTest::newRow("deleted extended barcode") << 5 << "8809999000002" << "";
        QTest::newRow("class key prefix") << 6 << "001002" << "P002";
        QTest::newRow("class key prefix is literal") << 6 << "00_" << "";
        QTest::newRow("unknown kind is code") << 9 << "P001" << "P001";
        QTest::newRow("empty barcode never matches") << 2 << "" << "";
        QTest::newRow("deleted product") << 0 << "P003" << "";
        QTest::newRow("deleted product's barcode") << 2 << "8801000000003" << "";
        QTest::newRow("Hangul code") << 0 << "한글'코드" << "한글'코드";
    }
    void recordSelectByKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The whole fixture is written in one transaction and committed once, before the lookup.
        Transaction fixture; // one commit for the whole fixture
        save(product("P001", "가", "", "", ""));
        cls사용제품 p2 = product("P002", "나", "8801000000002", "9900000000028", "밀크");
        p2.구분키 = "00100200301";
        save(p2);
        cls사용제품 p3 = product("P003", "다", "8801000000003");
        save(p3);
        QVERIFY(p3.UpDate(2));
        save(product("한글'코드", "라"));
        cls확장바코드 x;
        x.제품코드 = "P002";
        x.바코드 = "8809999000001";
        x.포장수량 = 6;
        x.판매단가 = Money::won(900);
        QVERIFY(x.UpDate(0));
        cls확장바코드 y;
        y.제품코드 = "P002";
        y.바코드 = "8809999000002";
        QVERIFY(y.UpDate(0));
        QVERIFY(y.UpDate(2));
        fixture.commit();

        cls사용제품 p;
        // The kind goes through 검색구분 here, and the one-argument RecordSelect uses it.
        p.검색구분 = kind;
        const bool found = p.RecordSelect(key);
        QCOMPARE(found, !expected.isEmpty());
        if (found)
            QCOMPARE(p.제품코드, expected);
        // A hit by extended barcode also carries that barcode's pack quantity 6 and price 900.
        if (kind == 5 && found) {
            QCOMPARE(p.확장바코드수량, 6.0);
            QCOMPARE(p.확장바코드단가, Money::won(900));
        }
    }

    void counterLookupsUseIndexes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("network");
        for (bool net : {false, true}) {
            for (int k : {0, 2, 3, 4, 5}) {
                QTest::addRow("kind %d %s", k, net ? "network" : "single") << k << net;
            }
        }
    }
    void counterLookupsUseIndexes()
    {
        QFETCH(int, kind);
        QFETCH(bool, network);
        // 기초관리 = 4 puts the store into the mode with per-store rows in 인트_사용상품.
        if (network)
            settings().store.set("기초관리", 4);
        // Like a real shop: most products without an abbreviation.
        Transaction t;
        // 300 products, and only every tenth gets an abbreviation (A0, A10, …), so a lookup by
        // abbreviation meets many empty values.
        for (int i = 0; i < 300; ++i)
            save(product(QString("P%1").arg(i, 3, 10, QChar('0')), "n", QString::number(8800000000000LL + i), QString::number(9900000000000LL + i),
                         i % 10 ? QString() : QString("A%1").arg(i)));
        if (network) {
            // other stores' rows, as in a real network
            QVERIFY(Db::exec("INSERT INTO 인트_사용상품 (매장코드, 제품코드) SELECT '0002', 제품코드 FROM 사용상품"));
            QVERIFY(Db::exec("INSERT INTO 인트_사용상품 (매장코드, 제품코드) SELECT '0003', 제품코드 FROM 사용상품"));
        }
        t.commit();
        // ANALYZE refreshes statistics so the planner weighs the indexes as it would in real use.
        QVERIFY(Db::exec("ANALYZE"));
        QVariantList binds;
        // In network mode the store code is the first bound value and the key comes second.
        if (network)
            binds << "0001";
        binds << "8800000000007";
        const QStringList lines = plan(cls사용제품::RecordSelectSql(kind), binds);
        QVERIFY(!lines.isEmpty());
        bool storeRowByKey = false;
        for (const QString &l : lines) {
            // No line may show a full scan, whether "Seq Scan" on PostgreSQL or "SCAN" on SQLite.
            QVERIFY2(!l.contains("Seq Scan"), qPrintable(lines.join('\n')));
            QVERIFY2(!l.startsWith("SCAN"), qPrintable(lines.join('\n')));
            // The per-store row must be reached by an index on both 매장코드 and 제품코드. This line is
            // expected only in network mode.
            if ((l.contains("Index Cond") || l.startsWith("SEARCH 인")) && l.contains("매장코드") && l.contains("제품코드"))
                storeRowByKey = true;
        }
        // the store's row is found by its whole key, not by a scan of the store
        QVERIFY2(storeRowByKey == network, qPrintable(lines.join('\n')));
        // The plan of the lookup is the real one.
        cls사용제품 p;
        // The key fits the kind. Kinds 3 and 5 find nothing because no abbreviation or extended
        // barcode equals 8800000000007.
        QCOMPARE(p.RecordSelect(kind == 0 ? "P007" : kind == 4 ? "9900000000007" : "8800000000007", kind), kind != 3 && kind != 5);
    }

    void codeAndClassKeyLookups()
    {
        cls사용제품 a = product("P001", "a");
        a.구분키 = "00100200301";
        save(a);
        cls사용제품 b = product("P002", "b");
        b.구분키 = "00100200302";
        save(b);
        QCOMPARE(cls사용제품::제품코드검색("00100200302"), QString("P002"));
        // 제품코드검색 needs the whole class key; a prefix of it returns an empty code.
        QCOMPARE(cls사용제품::제품코드검색("001002003"), QString());
        QCOMPARE(cls사용제품::전체상품건수(), 2);
    }

    // ---- lists ----------------------------------------------------------------

    void dataLoad_data()
    {
        // nameSearch sets 상품명검색법: 0 matches name prefixes, 1 matches text anywhere in the name.
        // The expected orders follow the name except for the rows marked by code or by
        // abbreviation: "50% 세일" comes before "50%_할인" because a space sorts before an underscore.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("nameSearch");
        QTest::addColumn<QStringList>("expected");
        using S = QStringList;
        QTest::newRow("name prefix") << 1 << "새우" << 0 << S{"P001", "P003"};
        QTest::newRow("name prefix misses inner text") << 1 << "우유" << 0 << S{};
        QTest::newRow("name contains") << 1 << "우유" << 1 << S{"P004", "P002"};
        QTest::newRow("percent and underscore are literal") << 1 << "50%_" << 1 << S{"P002"};
        QTest::newRow("quotes") << 1 << "'특가'" << 1 << S{"P002"};
        QTest::newRow("latin letters ignore case") << 1 << "milk" << 1 << S{"P002"};
        QTest::newRow("maker contains") << 2 << "농심" << 0 << S{"P001", "P003"};
        QTest::newRow("abbreviation prefix, by abbreviation") << 3 << "SW" << 0 << S{"P001", "P003"};
        QTest::newRow("barcode prefix") << 4 << "880104" << 0 << S{"P001"};
        QTest::newRow("user code prefix") << 4 << "99000" << 0 << S{"P001"};
        QTest::newRow("extended barcode prefix") << 4 << "880999" << 0 << S{"P003"};
        QTest::newRow("class name, renamed history not doubled") << 5 << "과자" << 0 << S{"P001"};
        QTest::newRow("old name of a renamed class") << 5 << "옛과자" << 0 << S{};
        QTest::newRow("class deleted for good still counts") << 5 << "없어진" << 0 << S{"P006"};
        QTest::newRow("price class name") << 6 << "일반" << 0 << S{"P001", "P003"};
        QTest::newRow("memo") << 7 << "행사" << 0 << S{"P001"};
        QTest::newRow("unclassified") << 8 << "" << 0 << S{"P004", "P003"};
        QTest::newRow("zero purchase price") << 9 << "" << 0 << S{"P004", "P002", "P006"};
        QTest::newRow("code prefix, by code") << 0 << "P00" << 0 << S{"P001", "P002", "P003", "P004", "P006"};
        QTest::newRow("code prefix underscore literal") << 0 << "P_" << 0 << S{};
        QTest::newRow("negative stock") << 15 << "" << 0 << S{"P003"};
        QTest::newRow("negative floor stock") << 17 << "" << 0 << S{"P002", "P003"};
    }
    void dataLoad()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, nameSearch);
        QFETCH(QStringList, expected);
        settings().ini.set("상품명검색법", nameSearch);
        Transaction fixture;
        // Class 01 has a deleted old row (옛과자) besides the current 과자, so the join must pick one
        // name and not list P001 twice.
        addClass("상품분류코드", "분류코드", "분류명칭", "01", "옛과자", 2, "등록 - 수정삭제");
        addClass("상품분류코드", "분류코드", "분류명칭", "01", "과자", 0);
        addClass("상품분류코드", "분류코드", "분류명칭", "02", "유제품", 0);
        // Class 03 is deleted for good, yet P006 still reports its name.
        addClass("상품분류코드", "분류코드", "분류명칭", "03", "없어진분류", 1, " - 소멸삭제");
        addClass("상품구분코드", "구분코드", "구분명칭", "01", "일반", 0);

        cls사용제품 p1 = product("P001", "새우깡", "8801043000012", "9900000000011", "SW");
        p1.제조사 = "농심(주)";
        p1.제품분류 = "01";
        p1.가격분류 = "01";
        p1.Chk_Memo = "여름 행사";
        p1.입고단가 = Money::won(1000);
        save(p1);
        cls사용제품 p2 = product("P002", "50%_할인 '특가' MILK 우유", "8801115111111", "", "MILK");
        p2.제품분류 = "02";
        p2.창고수량 = 3;
        save(p2);
        cls사용제품 p3 = product("P003", "새우탕", "", "", "SWT");
        p3.제조사 = "농심";
        p3.가격분류 = "01";
        p3.입고단가 = Money::won(500);
        p3.재고수량 = -1;
        save(p3);
        cls확장바코드 x;
        x.제품코드 = "P003";
        x.바코드 = "8809999000001";
        QVERIFY(x.UpDate(0));
        cls사용제품 p4 = product("P004", "50% 세일 우유");
        save(p4);
        cls사용제품 p5 = product("P005", "새우깡 단종", "8801043000099");
        p5.제품분류 = "01";
        save(p5);
        // P005 is deleted and must appear in no list, though its name and barcode match some
        // searches.
        QVERIFY(p5.UpDate(2));
        cls사용제품 p6 = product("P006", "옛 상품");
        p6.제품분류 = "03";
        save(p6);
        fixture.commit();

        const QList<ProductRow> rows = cls사용제품::DataLoad(kind, text);
        QCOMPARE(codes(rows), expected);
        for (const ProductRow &r : rows) {
            if (r.제품코드 == "P001") {
                QCOMPARE(r.분류명칭, QString("과자"));
                QCOMPARE(r.구분명칭, QString("일반"));
            }
            if (r.제품코드 == "P006")
                QCOMPARE(r.분류명칭, QString("없어진분류"));
        }
    }

    void dataLoadFilters()
    {
        cls사용제품 a = product("P001", "가");
        a.제품분류 = "01";
        a.매입거래처 = "S00001";
        save(a);
        cls사용제품 b = product("P002", "나");
        b.제품분류 = "02";
        b.조제약여부 = 1;
        save(b);
        save(product("P003", "다"));
        ProductFilter f;
        f.제품분류 = "01";
        // The filter limits the whole list to class 01. ComboIds::unclassified() selects products
        // without a class.
        QCOMPARE(codes(cls사용제품::DataLoad(ProductSearch::전체, {}, f)), QStringList{"P001"});
        f.제품분류 = ComboIds::unclassified();
        QCOMPARE(codes(cls사용제품::DataLoad(ProductSearch::전체, {}, f)), QStringList{"P003"});
        ProductFilter g;
        // 비조제약 leaves out products with 조제약여부 = 1.
        g.비조제약 = true;
        QCOMPARE(codes(cls사용제품::DataLoad(ProductSearch::전체, {}, g)), (QStringList{"P001", "P003"}));
        ProductFilter h;
        h.매입거래처 = "S00001";
        QCOMPARE(codes(cls사용제품::DataLoad(ProductSearch::전체, {}, h)), QStringList{"P001"});
    }

    // ---- touch counter ------------------------------------------------------------

    void touchCategoryButtons()
    {
        // Big classes 003 (순서 1) and 002 (순서 2) are in use, and 004 is not (사용구분 0).
        QVERIFY(Db::exec("INSERT INTO 코드대분류 (분류키, 분류명, 사용구분, 순서, Del_Chk) VALUES "
                         "('002', '음료', 1, 2, 0), ('003', '과자', 1, 1, 0), ('004', '숨김', 0, 0, 0)"));
        // Keys are built from three-digit levels and a two-digit end: 00100300101 is 001 | 003 |
        // 001 | 01.
        const char *keys[] = {"00100200301", "00100300101", "00100300201", "00100400101", "00100000101", "00200500101"};
        int i = 0;
        for (const char *k : keys) {
            ++i;
            cls사용제품 p = product(QString("P%1").arg(i), QString("상품%1").arg(i));
            p.구분키 = k;
            save(p);
        }
        // Under 001, only in-use big classes with products show, in 순서 order. The 000 key is left
        // out.
        const QList<TouchKey> big = cls사용제품::TouchDataLoad(1, "001");
        // by order: 과자 (1), 음료 (2); not in use and "000" left out
        QCOMPARE(big.size(), 2);
        QCOMPARE(big[0].key, QString("003"));
        QCOMPARE(big[0].name, QString("과자"));
        QCOMPARE(big[1].key, QString("002"));
        // a key without a row still gets its button
        const QList<TouchKey> other = cls사용제품::TouchDataLoad(1, "002");
        QCOMPARE(other.size(), 1);
        QCOMPARE(other[0].key, QString("005"));
        QCOMPARE(other[0].name, QString());
        // Under 001003 the middle keys 001 and 002 give two buttons, and TouchDataLoad2 lists
        // their products P2 and P3.
        QCOMPARE(cls사용제품::TouchDataLoad(2, "001003").size(), 2);
        QCOMPARE(codes(cls사용제품::TouchDataLoad2("001003")), (QStringList{"P2", "P3"}));
    }

    void touchShortcutsInOrder()
    {
        save(product("P001", "가"));
        save(product("P002", "나"));
        // Shortcuts come in 출력순서 order, and an entry whose product is missing (GONE) is kept with
        // found false.
        QVERIFY(Db::exec("INSERT INTO 바로가기상품 (상품코드, 출력순서) VALUES ('P002', 1), ('GONE', 2), ('P001', 3)"));
        const QList<ShortcutProduct> s = cls사용제품::TouchDataLOad_Key();
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[0].상품코드, QString("P002"));
        QVERIFY(s[0].found);
        QCOMPARE(s[0].product.제품명, QString("나"));
        QVERIFY(!s[1].found);
        QCOMPARE(s[2].product.제품코드, QString("P001"));
    }

    void touchNameSearch()
    {
        save(product("P001", "바나나우유"));
        save(product("P002", "우유식빵"));
        // true matches names that start with the text and false matches text anywhere. A lone % is
        // literal, so it finds nothing.
        QCOMPARE(codes(cls사용제품::TouchData사용상품Load("우유", true)), QStringList{"P002"});
        QCOMPARE(codes(cls사용제품::TouchData사용상품Load("우유", false)), (QStringList{"P001", "P002"}));
        QCOMPARE(codes(cls사용제품::TouchData사용상품Load("%", false)), QStringList{});
    }

    // ---- stock figures written by slip lines ------------------------------------------

    void stockFigures()
    {
        save(product("P001", "a"));
        cls사용제품 w;
        // Sets stock 12.5 and average price 1100.5 together with the supplier, date and quantity.
        QVERIFY(w.Proc재고정보갱신("P001", 12.5, Money::parse("1100.5"), "S00001", "20240630", 10));
        // The last purchase also sets 입고단가 and 매입거래처. The dashed date is stored as eight digits.
        QVERIFY(w.Proc최근매입갱신("P001", "S00002", "2024-07-01", 3, Money::won(1200), true));
        QVERIFY(w.Proc판매단가기억("P001", 2, Money::won(1800)));
        // Price kind 7 has no column, so the call succeeds but writes nothing, and 소매단가 keeps 1800
        // from kind 2.
        QVERIFY(w.Proc판매단가기억("P001", 7, Money::won(1))); // no column: nothing written
        // An unknown product code returns false.
        QVERIFY(!w.Proc재고정보갱신("NONE", 1, Money()));
        cls사용제품 r;
        QVERIFY(r.RecordSelect("P001", 0));
        QCOMPARE(r.재고수량, 12.5);
        QCOMPARE(r.평균단가, Money::parse("1100.5"));
        QCOMPARE(r.최근매입처, QString("S00002"));
        QCOMPARE(r.최근매입일, QString("20240701"));
        QCOMPARE(r.최근매입수량, 3.0);
        QCOMPARE(r.입고단가, Money::won(1200));
        QCOMPARE(r.매입거래처, QString("S00002"));
        QCOMPARE(r.소매단가, Money::won(1800));
        QVERIFY(w.Proc재고정보갱신("P001", 0, Money(), "", "", 0));
        QVERIFY(r.RecordSelect("P001", 0));
        // An empty purchase date is stored as a single blank.
        QCOMPARE(r.최근매입일, QString(" "));
    }

    // ---- network mode ----------------------------------------------------------------

    void networkKeepsFiguresPerStore()
    {
        // 기초관리 = 4 is network mode. Name and barcode are shared, while price, stock and location
        // are kept per store.
        settings().store.set("기초관리", 4);
        cls사용제품 p = product("P001", "공유 상품", "8801");
        p.소매단가 = Money::won(1000);
        p.재고수량 = 5;
        p.상품위치 = "A-1";
        save(p);

        app().StoreCode = "0002";
        cls사용제품 q;
        QVERIFY(q.RecordSelect("8801", cls사용제품::키_바코드));
        QCOMPARE(q.제품명, QString("공유 상품"));
        // Store 0002 sees the shared name but none of store 0001's figures until it writes its
        // own.
        QCOMPARE(q.소매단가, Money());
        QCOMPARE(q.재고수량, 0.0);
        QCOMPARE(q.상품위치, QString());
        q.소매단가 = Money::won(1200);
        q.제품명 = "공유 상품 (개명)";
        QVERIFY(q.UpDate(1));
        QVERIFY(q.Proc재고정보갱신("P001", -3, Money::won(700)));
        // Stock -3 in store 0002 puts P001 on 0002's shortage list.
        QCOMPARE(codes(cls사용제품::DataLoad(ProductSearch::재고부족, {})), QStringList{"P001"});

        app().StoreCode = "0001";
        cls사용제품 r;
        QVERIFY(r.RecordSelect("P001", 0));
        // The rename made in store 0002 reaches store 0001, while 0001's price, stock and location
        // stay as they were.
        QCOMPARE(r.제품명, QString("공유 상품 (개명)")); // shared column
        QCOMPARE(r.소매단가, Money::won(1000));
        QCOMPARE(r.재고수량, 5.0);
        QCOMPARE(r.상품위치, QString("A-1"));
        QCOMPARE(codes(cls사용제품::DataLoad(ProductSearch::재고부족, {})), QStringList{});
        // One per-store row for each of the two stores.
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 인트_사용상품").toInt(), 2);
        QCOMPARE(Money::fromDb(Db::scalar("SELECT 소매단가 FROM 인트_사용상품 WHERE 매장코드 = '0002'")), Money::won(1200));
    }

    void networkUpdateOfMissingProductWritesNothing()
    {
        settings().store.set("기초관리", 4);
        cls사용제품 w;
        // Changing the purchase price of a missing product fails and must not create a per-store
        // row.
        QVERIFY(!w.입고단가수정("NONE", Money::won(5)));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 인트_사용상품").toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestStoreProducts)
#include "tst_store_products.moc"
