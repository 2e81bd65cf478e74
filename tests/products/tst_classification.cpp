/*
 * Exercises the product classification tables against a test database. It covers the flat
 * product-class and price-class code lists, the four-level code base whose keys make up a
 * product's 구분키, extended barcodes with pack quantities, and taking catalogue products (cls제품)
 * over into shop products (cls사용제품). init empties every table and pins Clock to a fixed moment
 * before each test, so generated codes start from the first value and stored times can be compared
 * exactly; cleanup releases the clock. The helpers addClass and addLevel insert rows through the
 * same UpDate(0) path the code under test uses, and ids flattens combo items to "id=text" strings
 * for one-line comparisons.
 */
#include "TestDb.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Settings.h"
#include "products/cls사용제품.h"
#include "products/cls상품구분코드.h"
#include "products/cls상품분류코드.h"
#include "products/cls제품.h"
#include "products/cls제품코드기초.h"
#include "products/cls확장바코드.h"
#include <QTest>

// Classification lists, the code hierarchy, extended barcodes and taking
// catalogue products over.
class TestClassification : public QObject
{
    Q_OBJECT

    static void addClass(const QString &code, const QString &name)
    {
        // Registers one class through mode 0 with a known memo, so later tests can check the
        // suffixes that a rename or a delete appends to that memo.
        cls상품분류코드 c;
        c.분류코드 = code;
        c.분류명칭 = name;
        c.관리자_memo = "등록";
        QVERIFY(c.UpDate(0));
    }

    static void addLevel(int level, const QString &key, const QString &name, int inUse = 1, const QString &group = {})
    {
        // The constructor argument picks the level. These tests use 0 to 3; level 3 keys have two
        // digits and the other levels three, as firstKeys shows.
        cls제품코드기초 c(level);
        c.분류키 = key;
        c.분류명 = name;
        c.사용구분 = inUse;
        // 수용코드 is the group that spComboAdd filters on in levelListsAndSearch; it is empty by
        // default.
        c.수용코드 = group;
        QVERIFY(c.UpDate(0));
    }

    static QStringList ids(const QList<ComboItem> &items)
    {
        // Each item becomes "id=text", so an empty id shows as a leading "=", as in "=전체".
        QStringList out;
        for (const ComboItem &i : items)
            out << i.id + "=" + i.text;
        return out;
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        // Every test starts from empty tables, so the first code handed out is always 01 or 001,
        // and a fixed clock makes 변경시간 and 작업일자 exact.
        Clock::setFixed(QDateTime(QDate(2024, 7, 1), QTime(10, 0, 0)));
    }
    // Passing an empty QDateTime ends the fixed time set in init.
    void cleanup() { Clock::setFixed({}); }

    // ---- product classification ------------------------------------------------------

    void newClassCodes()
    {
        // On an empty table the next class code is "01": two digits, zero padded.
        QCOMPARE(cls상품분류코드::New분류코드(), QString("01"));
        addClass("01", "과자");
        addClass("02", "음료");
        cls상품분류코드 c;
        QVERIFY(c.RecordSelect("02"));
        // Code 02 is deleted here, yet the next code below is 03, so New분류코드 also counts deleted
        // rows and not only the highest live code.
        QVERIFY(c.UpDate(2));
        // a deleted code is never handed out again
        QCOMPARE(cls상품분류코드::New분류코드(), QString("03"));
        cls상품분류코드 n;
        n.분류명칭 = "새 분류";
        // When 분류코드 is left empty in mode 0, the save fills in the next free code itself and
        // reports Status 0.
        QVERIFY(n.UpDate(0));
        QCOMPARE(n.분류코드, QString("03"));
        QCOMPARE(n.Status, 0);
    }

    void renameKeepsHistory()
    {
        addClass("01", "과자");
        cls상품분류코드 c;
        QVERIFY(c.RecordSelect("01"));
        // The quote, percent and underscore in the new name let the checks below, and the later
        // class-name search, prove that these characters are stored and matched literally.
        c.분류명칭 = "스낵 'S' 50%_";
        c.관리자_memo = "개명";
        // The clock moves forward so that the history row's 변경시간 and the live row's 작업일자 can be
        // told apart from the registration time.
        Clock::setFixed(QDateTime(QDate(2024, 7, 2), QTime(11, 0, 0)));
        // A name change does not rewrite the row. The old row stays with Del_Chk 2 and " - 수정삭제"
        // appended to its memo, and a new live row with Del_Chk 0 carries the new name.
        QVERIFY(c.UpDate(1));
        QCOMPARE(c.Status, 1);

        // Ordering by Del_Chk puts the live row (0) first and the history row (2) second.
        QSqlQuery q = Db::run("SELECT 분류명칭, Del_Chk, 관리자_memo, 변경시간 FROM 상품분류코드 WHERE 분류코드 = '01' ORDER BY Del_Chk");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("스낵 'S' 50%_"));
        QCOMPARE(q.value(1).toInt(), 0);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("과자"));
        QCOMPARE(q.value(1).toInt(), 2);
        QCOMPARE(q.value(2).toString(), QString("등록 - 수정삭제"));
        QCOMPARE(q.value(3).toString(), QString("2024-07-02 11:00:00"));
        QVERIFY(!q.next());
        // The work date is the fixed clock's day written as yyyyMMdd.
        QCOMPARE(Db::scalar("SELECT 작업일자 FROM 상품분류코드 WHERE Del_Chk = 0").toString(), QString("20240702"));

        cls상품분류코드 r;
        QVERIFY(r.RecordSelect("01"));
        QCOMPARE(r.분류명칭, QString("스낵 'S' 50%_"));
        // a product keeps its class through the rename
        cls사용제품 p;
        p.제품코드 = "P1";
        p.제품명 = "a";
        p.제품분류 = "01";
        QVERIFY(p.UpDate(0));
        // The search text "50%_" finds exactly one product, so % and _ are not treated as
        // wildcards. The joined name is the live one after the rename.
        const QList<ProductRow> rows = cls사용제품::DataLoad(ProductSearch::분류명, "50%_");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().분류명칭, QString("스낵 'S' 50%_"));
    }

    void remarkOnlyChangeUpdatesInPlace()
    {
        addClass("01", "과자");
        cls상품분류코드 c;
        QVERIFY(c.RecordSelect("01"));
        c.비고 = "비고 '1'";
        // Unlike a name change, a change to 비고 alone rewrites the row in place, so the table still
        // holds a single row.
        QVERIFY(c.UpDate(1));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 상품분류코드").toInt(), 1);
        QCOMPARE(Db::scalar("SELECT 비고 FROM 상품분류코드").toString(), QString("비고 '1'"));
    }

    void deleteAppendsMemo()
    {
        addClass("01", "과자");
        cls상품분류코드 c;
        QVERIFY(c.RecordSelect("01"));
        // A delete sets Del_Chk to 1, not the 2 used for rename history, and appends " - 소멸삭제" to
        // the memo. RecordSelect no longer finds the code afterwards.
        QVERIFY(c.UpDate(2));
        QCOMPARE(c.Status, 2);
        QCOMPARE(Db::scalar("SELECT 관리자_memo FROM 상품분류코드").toString(), QString("등록 - 소멸삭제"));
        QCOMPARE(Db::scalar("SELECT Del_Chk FROM 상품분류코드").toInt(), 1);
        QVERIFY(!c.RecordSelect("01"));
        cls상품분류코드 again;
        again.분류코드 = "01";
        // Deleting a code that has no live row fails, and Status 3 marks the failure.
        QVERIFY(!again.UpDate(2));
        QCOMPARE(again.Status, 3);
    }

    void classUpdateFailures()
    {
        addClass("01", "과자");
        cls상품분류코드 dup;
        dup.분류코드 = "01";
        dup.분류명칭 = "중복";
        // Registering a code that already has a live row fails instead of adding a second row.
        QVERIFY(!dup.UpDate(0));
        QCOMPARE(dup.Status, 3);
        cls상품분류코드 bad;
        // Mode 3 is not accepted: the call fails, sets Status 3 and sends the 작업구분 message to the
        // test sink.
        QVERIFY(!bad.UpDate(3));
        QCOMPARE(bad.Status, 3);
        QVERIFY(TestDb::sink().contains("작업구분이 누락되었습니다."));
        cls상품분류코드 missing;
        missing.분류코드 = "09";
        missing.분류명칭 = "x";
        // Changing a code that was never registered fails and leaves the table at its one row.
        QVERIFY(!missing.UpDate(1));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 상품분류코드").toInt(), 1);
    }

    void classCombos()
    {
        addClass("01", "음료");
        addClass("02", "과자");
        addClass("03", "생활");
        cls상품분류코드 c;
        QVERIFY(c.RecordSelect("03"));
        QVERIFY(c.UpDate(2));
        // The combo leaves out the deleted 03 and lists by name, so 02 (과자) comes before 01 (음료).
        QCOMPARE(ids(cls상품분류코드::상품분류Combo()), (QStringList{"02=과자", "01=음료"}));
        QCOMPARE(ids(cls상품분류코드::상품분류Combo_전체포함()), (QStringList{"=전체", "02=과자", "01=음료"}));
        const QList<ComboItem> u = cls상품분류코드::상품분류Combo_전체미분류포함();
        // The two live classes plus two extra entries make four, and the 미분류 entry sits at index 1
        // with ComboIds::unclassified() as its id.
        QCOMPARE(u.size(), 4);
        QCOMPARE(u[1].id, ComboIds::unclassified());
        QCOMPARE(u[1].text, QString("미분류"));
        QCOMPARE(cls상품분류코드::상품분류ComboNoIndex(), (QStringList{"과자", "음료"}));
        // spComboAdd lists in code order rather than name order. Like the combos above it leaves
        // the deleted 03 out.
        QCOMPARE(ids(cls상품분류코드::spComboAdd()), (QStringList{"01=음료", "02=과자"}));
    }

    void priceClassRename()
    {
        QCOMPARE(cls상품구분코드::New구분코드(), QString("01"));
        cls상품구분코드 c;
        c.구분명칭 = "일반";
        // As with class codes, an empty 구분코드 is filled with the next code on registration.
        QVERIFY(c.UpDate(0));
        QCOMPARE(c.구분코드, QString("01"));
        c.구분명칭 = "박스";
        // A rename of a price class also keeps the old row, so code 01 then has two rows, yet the
        // combo shows only the live name.
        QVERIFY(c.UpDate(1));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 상품구분코드 WHERE 구분코드 = '01'").toInt(), 2);
        QCOMPARE(ids(cls상품구분코드::상품구분Combo()), QStringList{"01=박스"});
        // The 전체 and 미분류 entries plus the one live class make three.
        QCOMPARE(cls상품구분코드::상품구분Combo전체미분류포함().size(), 3);
        // Both rows hold 01, so the next code is 02.
        QCOMPARE(cls상품구분코드::New구분코드(), QString("02"));
    }

    // ---- code hierarchy ------------------------------------------------------------------

    void firstKeys()
    {
        // Each level sizes its keys differently: level 3 gives "01" and level 2 gives "001". Order
        // numbers start at 1.
        QCOMPARE(cls제품코드기초(3).New분류코드(), QString("01"));
        QCOMPARE(cls제품코드기초(2).New분류코드(), QString("001"));
        QCOMPARE(cls제품코드기초(0).New순서(), 1);
        cls제품코드기초 c(2);
        c.분류명 = "스타일 A";
        // Mode 0 without a key fills both 분류키 and 순서 with the next free values.
        QVERIFY(c.UpDate(0));
        QCOMPARE(c.분류키, QString("001"));
        QCOMPARE(c.순서, 1);
        QCOMPARE(cls제품코드기초(2).New분류코드(), QString("002"));
        QCOMPARE(cls제품코드기초(2).New순서(), 2);
    }

    void removedKeysAreNotReused()
    {
        addLevel(3, "01", "S");
        addLevel(3, "02", "M");
        cls제품코드기초 c(3);
        QVERIFY(c.RecordSelect("02"));
        // After 02 is deleted, the next key is 03, so a deleted key is not handed out again.
        QVERIFY(c.UpDate(2));
        QCOMPARE(cls제품코드기초(3).New분류코드(), QString("03"));
        // removed for good, but a product still carries it
        addLevel(3, "03", "L");
        cls사용제품 p;
        p.제품코드 = "P1";
        p.제품명 = "셔츠 L";
        // The last two digits, 03, are the level 3 key that is removed below.
        p.구분키 = "00100100103";
        QVERIFY(p.UpDate(0));
        // Delete removes key 03 even though a product's key still ends in it. The next key then
        // becomes 04, so that part is not given to another size.
        QVERIFY(cls제품코드기초(3).Delete("03"));
        QCOMPARE(cls제품코드기초(3).New분류코드(), QString("04"));
    }

    void fullLevelGivesNoKey()
    {
        // With 99 already taken, a two-digit key has no successor. New분류코드 returns an empty
        // string, and registering without a key fails with Status 3.
        QVERIFY(Db::exec("INSERT INTO 코드소분류 (분류키, 분류명, Del_Chk) VALUES ('99', 'XL', 0)"));
        cls제품코드기초 c(3);
        QCOMPARE(c.New분류코드(), QString());
        c.분류명 = "XXL";
        QVERIFY(!c.UpDate(0));
        QCOMPARE(c.Status, 3);
    }

    void recordSelectReportsMissingRow()
    {
        addLevel(1, "001", "상의 '여름'");
        cls제품코드기초 c(1);
        // With true as the second argument the lookup is by 분류명 instead of key. The name
        // containing quotes must match literally, and a success writes nothing to the sink.
        QVERIFY(c.RecordSelect("상의 '여름'", true));
        QCOMPARE(c.분류키, QString("001"));
        QVERIFY(TestDb::sink().messages.isEmpty());
        // A missing key fails and reports the 기초키값 message.
        QVERIFY(!c.RecordSelect("002"));
        QVERIFY(TestDb::sink().contains("기초키값 누락/사용자삭제"));
    }

    void updateAndInUseFlag()
    {
        addLevel(1, "001", "상의");
        cls제품코드기초 c(1);
        QVERIFY(c.RecordSelect("001"));
        c.분류명 = "상의류";
        c.비고 = "r";
        c.순서 = 5;
        c.바코드 = "11";
        c.수용코드 = "G1";
        QVERIFY(c.UpDate(1));
        // ChkUpdate switches 사용구분 for one key without touching the other fields, and it fails for
        // a key that does not exist.
        QVERIFY(c.ChkUpdate("001", 0));
        cls제품코드기초 r(1);
        QVERIFY(r.RecordSelect("001"));
        QCOMPARE(r.분류명, QString("상의류"));
        QCOMPARE(r.순서, 5);
        QCOMPARE(r.수용코드, QString("G1"));
        QCOMPARE(r.사용구분, 0);
        QVERIFY(!cls제품코드기초(1).ChkUpdate("009", 1));
    }

    void levelListsAndSearch()
    {
        addLevel(1, "001", "하의", 1, "G1");
        addLevel(1, "002", "상의", 1, "G2");
        addLevel(1, "003", "숨김", 0, "G1");
        addLevel(1, "004", "100%_면", 1, "G1");
        cls제품코드기초 c(1);
        QVERIFY(c.RecordSelect("001"));
        c.순서 = 9;
        // Moving 001 to 순서 9 puts it after every other row in the lists below.
        QVERIFY(c.UpDate(1));
        const QList<ComboItem> all = cls제품코드기초(1).코드기초분류Combo();
        // The list opens with an empty-id 전체 entry, leaves out 숨김 because its 사용구분 is 0, and
        // orders by 순서.
        QCOMPARE(ids(all), (QStringList{"=---전체---", "002=상의", "004=100%_면", "001=하의"}));
        // Only the G1 rows that are in use are kept, in the same 순서 order.
        QCOMPARE(ids(cls제품코드기초(1).spComboAdd("G1")), (QStringList{"004=100%_면", "001=하의"}));
        QCOMPARE(cls제품코드기초(1).CmbComboAdd().first().text, QString("---전체---"));
        // "%_" finds only 004, so the name search is literal. It is also a substring match: "의"
        // finds both 하의 and 상의.
        const QList<CodeBaseRow> found = cls제품코드기초(1).DataLoad("%_");
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().분류키, QString("004"));
        QCOMPARE(cls제품코드기초(1).DataLoad("의").size(), 2); // 하의, 상의
    }

    void keyPartsOfProducts()
    {
        addLevel(3, "01", "S", 0); // not offered in lists, but its products still have the size
        addLevel(3, "02", "M");
        addLevel(2, "003", "라운드티");
        // Three keys share the prefix 001002003, with smalls 01, 02 and 02. One key has middle 004
        // and one has master 002, so those two must not count under that prefix.
        const char *keys[] = {"00100200301", "00100200302", "00100200302", "00100200401", "00200200305"};
        int i = 0;
        for (const char *k : keys) {
            cls사용제품 p;
            p.제품코드 = QString("P%1").arg(++i);
            p.제품명 = "티";
            p.구분키 = k;
            QVERIFY(p.UpDate(0));
        }
        // 00100200301: master 001, large 002, middle 003, small 01
        const QList<TouchKey> sizes = cls제품코드기초::DataLoad사이즈("001002003");
        QCOMPARE(sizes.size(), 2);
        QCOMPARE(sizes[0].key, QString("01"));
        QCOMPARE(sizes[0].name, QString("S"));
        QCOMPARE(sizes[1].key, QString("02"));
        // The styles under 001002 are middles 003 and 004. That makes two, although only 003 has a
        // level row.
        const QList<TouchKey> styles = cls제품코드기초::DataLoad스타일("001002");
        QCOMPARE(styles.size(), 2);
        // Only 002 appears under master 001, because the product with master 002 is left out.
        QCOMPARE(cls제품코드기초::DataLoad대분류("001").size(), 1);
        QCOMPARE(cls제품코드기초::DataLoad대분류("001").first().key, QString("002"));
    }

    void productNamesFromClasses()
    {
        addLevel(0, "001", "나이키");
        addLevel(1, "002", "상의");
        addLevel(2, "003", "라운드티");
        addLevel(3, "01", "S");
        for (const auto &[code, key] : {std::pair{"0000000001", "00100200301"}, std::pair{"0000000002", "00100200399"},
                                         std::pair{"0000000003", "00100200401"}}) {
            cls제품 c;
            c.제품코드 = code;
            c.제품명 = "old";
            c.구분키 = key;
            QVERIFY(c.UpDate(0));
        }
        // Renaming from level 2 key 003 rewrites the two products whose middle part is 003 and
        // returns that count. Each new name joins the level names with spaces, and a level with no
        // row is skipped.
        QCOMPARE(cls제품코드기초::proc상품명갱신(2, "003"), 2);
        cls제품 r;
        QVERIFY(r.RecordSelect("0000000001", 0));
        QCOMPARE(r.제품명, QString("나이키 상의 라운드티 S"));
        QVERIFY(r.RecordSelect("0000000002", 0));
        QCOMPARE(r.제품명, QString("나이키 상의 라운드티")); // size without a row
        QVERIFY(r.RecordSelect("0000000003", 0));
        QCOMPARE(r.제품명, QString("old"));
    }

    // ---- extended barcodes -------------------------------------------------------------

    void extendedBarcodes()
    {
        // Barcode codes are ten digits, and the first one on an empty table is 0000000001.
        QCOMPARE(cls확장바코드::New바코드코드(), QString("0000000001"));
        cls사용제품 p;
        p.제품코드 = "P1";
        p.제품명 = "콜라 '캔'";
        QVERIFY(p.UpDate(0));
        cls확장바코드 x;
        x.제품코드 = "P1";
        x.바코드 = "8801000000019";
        x.포장수량 = 24;
        x.판매단가 = Money::won(900);
        // Mode 0 assigns 바코드코드 itself when it is left empty.
        QVERIFY(x.UpDate(0));
        QCOMPARE(x.바코드코드, QString("0000000001"));
        double qty = 0;
        Money price, amount;
        QVERIFY(cls확장바코드::Fun바코드수량단가("8801000000019", qty, price));
        QCOMPARE(qty, 24.0);
        QCOMPARE(price, Money::won(900));
        QVERIFY(cls확장바코드::Fun바코드수량금액("8801000000019", qty, amount));
        // The amount is pack quantity times unit price: 24 × 900 = 21600.
        QCOMPARE(amount, Money::won(21600));
        QVERIFY(cls확장바코드::Proc확장바코드_수량_단가("8801000000019", 12, Money::won(950)));
        x.바코드구분 = "B";
        x.포장수량 = 6;
        // Mode 1 changes the existing row, so P1 still has exactly one extended barcode.
        QVERIFY(x.UpDate(1));
        QCOMPARE(cls확장바코드::DataLoad("P1").size(), 1);
        // The lookup matches by barcode prefix and joins the product name, which keeps its quotes.
        const QList<ExtBarcodeRow> withName = cls확장바코드::DataLoad바코드_제품("880100");
        QCOMPARE(withName.size(), 1);
        QCOMPARE(withName.first().제품명, QString("콜라 '캔'"));
        QCOMPARE(withName.first().포장수량, 6.0);
        QVERIFY(x.UpDate(2));
        // After the delete the barcode no longer resolves, yet the next code is 0000000002, so
        // deleted rows still count.
        QVERIFY(!cls확장바코드::Fun바코드수량단가("8801000000019", qty, price));
        QCOMPARE(cls확장바코드::New바코드코드(), QString("0000000002"));
        cls확장바코드 bad;
        // Mode 7 is outside the accepted modes and fails with Status 3.
        QVERIFY(!bad.UpDate(7));
        QCOMPARE(bad.Status, 3);
    }

    // ---- catalogue -------------------------------------------------------------------------

    void catalogueNullDeleteFlagIsLive()
    {
        // The row is inserted with Del_Chk NULL. Each lookup below still treats it as live: by
        // barcode, in the count, in the abbreviation check, through the shop-product lookup by
        // abbreviation and in the name search.
        QVERIFY(Db::exec("INSERT INTO 제품 (제품코드, 제품명, 바코드, 약어, Del_Chk) VALUES ('0000000001', '표준', '8801', 'AB', NULL)"));
        cls제품 c;
        QVERIFY(c.RecordSelect("8801", cls제품::키_바코드));
        QCOMPARE(cls제품::전체상품건수(), 1);
        QCOMPARE(cls제품::Fun약어Check("AB", "X"), 1);
        cls사용제품 p;
        QVERIFY(p.RecordSelect2("AB", cls사용제품::키_약어));
        QCOMPARE(p.제품코드, QString("0000000001"));
        QCOMPARE(cls제품::DataLoad(ProductSearch::제품명, "표").size(), 1);
    }

    void takeOverFromCatalogue()
    {
        settings().store.set("기초관리", 4); // store figures kept per store
        cls제품 c;
        c.제품코드 = "0000000007";
        c.제품명 = "표준 '우유'";
        c.바코드 = "8801115111111";
        c.소매단가 = Money::won(1500);
        c.기본단가 = Money::won(1400);
        c.재고수량 = 99; // the catalogue's own figure never reaches a shop
        c.적정재고 = 10;
        QVERIFY(c.UpDate(0));

        cls사용제품 p;
        p.작업구분 = 0;
        // Mode 0 creates the shop row from catalogue product 0000000007. The checks below show
        // Chk_Memo marking it as taken over, 바코드구분 1, both prices copied, stock reset to 0 and
        // 적정재고 copied.
        QVERIFY(p.ToUpdate("0000000007"));
        QCOMPARE(p.Status, 0);
        cls사용제품 r;
        QVERIFY(r.RecordSelect("8801115111111", cls사용제품::키_바코드));
        QCOMPARE(r.Chk_Memo, QString("표준 상품"));
        QCOMPARE(r.바코드구분, 1);
        QCOMPARE(r.소매단가, Money::won(1500));
        QCOMPARE(r.기본단가, Money::won(1400));
        QCOMPARE(r.재고수량, 0.0);
        QCOMPARE(r.적정재고, 10.0);

        // taking it over twice is refused
        cls사용제품 twice;
        twice.작업구분 = 0;
        // A product already taken over cannot be taken over again; the call fails with Status 3.
        QVERIFY(!twice.ToUpdate("0000000007"));
        QCOMPARE(twice.Status, 3);

        // refresh: description from the catalogue, prices and stock stay
        QVERIFY(r.Proc재고정보갱신("0000000007", 5, Money::won(1000)));
        r.소매단가 = Money::won(1700);
        QVERIFY(r.UpDate(1));
        c.제품명 = "표준 우유 1L";
        c.소매단가 = Money::won(1);
        c.적정재고 = 20;
        QVERIFY(c.UpDate(1));
        // The refresh copies the name and 적정재고 from the catalogue and sets Chk_Memo. The shop's
        // own retail price of 1700 and its stock of 5 stay, and the catalogue's price of 1 is not
        // copied.
        QVERIFY(r.Update상품내려받기("0000000007"));
        cls사용제품 s;
        QVERIFY(s.RecordSelect("0000000007", 0));
        QCOMPARE(s.제품명, QString("표준 우유 1L"));
        QCOMPARE(s.Chk_Memo, QString("표준상품업데이트"));
        QCOMPARE(s.소매단가, Money::won(1700));
        QCOMPARE(s.재고수량, 5.0);
        QCOMPARE(s.적정재고, 20.0);

        // reset to the catalogue values
        cls사용제품 reset;
        reset.작업구분 = 1;
        // Mode 1 overwrites the shop row with the catalogue values. The price drops to 1, stock
        // and average cost are cleared, and here 적정재고 becomes 0.
        QVERIFY(reset.ToUpdate("0000000007"));
        QVERIFY(s.RecordSelect("0000000007", 0));
        QCOMPARE(s.소매단가, Money::won(1));
        QCOMPARE(s.재고수량, 0.0);
        QCOMPARE(s.평균단가, Money());
        QCOMPARE(s.적정재고, 0.0);
        QCOMPARE(s.자음검색여부, 1);

        cls사용제품 del;
        del.작업구분 = 2;
        // Mode 2 removes the shop row, so it can no longer be selected.
        QVERIFY(del.ToUpdate("0000000007"));
        QVERIFY(!s.RecordSelect("0000000007", 0));
        // A refresh for a product code that has no row fails.
        QVERIFY(!cls사용제품().Update상품내려받기("NONE"));
    }
};

// The suite needs no widgets, so it runs without a GUI application.
QTEST_GUILESS_MAIN(TestClassification)
#include "tst_classification.moc"
