/*
 * Drives the product-screen logic against the test database. ProductFinder builds search SQL that
 * runs through a QueryListModel, and ProductEditor starts, loads, checks and saves one product
 * together with its pack barcodes and discount rates. CatalogueTakeOver copies catalogue entries
 * into the store table, and ProductLists builds key-pattern, unused-product, maker and design
 * lists. init() empties every table and clears the message sink before each case, so any message a
 * test inspects came from that test. Products are inserted with add(), and results are read back
 * as product codes through found() or codesOf().
 */
#include "TestDb.h"
#include "core/Db.h"
#include "core/Settings.h"
#include "core/ui/QueryListModel.h"
#include "products/ProductEditor.h"
#include "products/ProductFinder.h"
#include "products/ProductLists.h"
#include "products/cls상품별할인율.h"
#include "products/cls제품.h"
#include "products/cls상품구분코드.h"
#include "products/cls상품분류코드.h"
#include "products/cls제품코드기초.h"
#include <QTest>

// The logic of the product screens: search (every loader condition and the
// initial-consonant search), new codes, save checks, automatic price, pack
// barcodes, discount rates, take-over from the catalogue, deleting.
class TestProductEditing : public QObject
{
    Q_OBJECT

    static void add(const QString &code, const QString &name, const QString &barcode = {}, const QString &abbr = {}, int consonant = 1,
                    const QString &maker = {})
    {
        // Inserts with UpDate(0). 자음검색여부 defaults to 1, so a row takes part in initial-consonant
        // search unless the caller passes 0.
        cls사용제품 p;
        p.제품코드 = code;
        p.제품명 = name;
        p.바코드 = barcode;
        p.약어 = abbr;
        p.자음검색여부 = consonant;
        p.제조사 = maker;
        QVERIFY2(p.UpDate(0), qPrintable(Db::lastError()));
    }
    static QStringList found(const ProductFinder &f)
    {
        // The finder only builds SQL text and binds; running them here checks both the condition
        // and the row order.
        const ProductSql::ListSql l = f.statement();
        QueryListModel m;
        m.setColumns({{"제품코드", "제품코드"}});
        // A query that fails to run yields the single entry <error>, which no expected list
        // contains, so the comparison fails visibly.
        if (!m.setQuery(l.sql, l.binds))
            return {"<error>"};
        QStringList out;
        for (int i = 0; i < m.totalRows(); ++i)
            out << m.value(i, "제품코드").toString();
        return out;
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        TestDb::sink().clear();
    }

    void initialsOfNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("match");
        // Initial consonants may match at the start of the name or inside it, and a double
        // consonant matches directly.
        QTest::newRow("prefix") << "사과 주스" << "ㅅㄱ" << true;
        QTest::newRow("inside") << "맛있는 사과" << "ㅅㄱ" << true;
        QTest::newRow("double consonant") << "까치밥" << "ㄲㅊ" << true;
        // A full syllable in the query matches that syllable, and Latin text matches regardless of
        // case.
        QTest::newRow("syllable in query") << "사과" << "사ㄱ" << true;
        // Initials must appear in the query's order.
        QTest::newRow("other order") << "과자" << "ㅅㄱ" << false;
        QTest::newRow("latin kept") << "A4 용지" << "a4ㅇ" << true;
    }
    void initialsOfNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, query);
        QFETCH(bool, match);
        QCOMPARE(ProductFinder::consonantMatch(name, query), match);
    }

    void consonantTextIsOnlyConsonants()
    {
        QVERIFY(ProductFinder::isConsonantText("ㅅㄱ"));
        // Spaces are ignored, but a syllable, a vowel or empty text makes the text not
        // consonant-only.
        QVERIFY(ProductFinder::isConsonantText(" ㅅ ㄱ "));
        QVERIFY(!ProductFinder::isConsonantText("사ㄱ"));
        QVERIFY(!ProductFinder::isConsonantText("ㅏ"));
        QVERIFY(!ProductFinder::isConsonantText(""));
    }

    void searchByEveryCondition_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("name") << int(ProductSearch::제품명) << "사과" << QStringList{"U000000001"}; // prefix by default
        // Consonant text matches initials anywhere in the name, but only among products whose
        // consonant flag is on, so U000000002 is never found this way.
        QTest::newRow("name consonants") << int(ProductSearch::제품명) << "ㅅㄱ" << QStringList{"U000000001", "U000000003"};
        QTest::newRow("consonant kind, flag off left out") << int(ProductFinder::초성) << "ㅂㄴㄴ" << QStringList{};
        QTest::newRow("code") << int(ProductSearch::코드) << "U000000002" << QStringList{"U000000002"};
        // Results come back in the order of the product names, which is why U000000002 precedes
        // U000000001.
        QTest::newRow("barcode prefix") << int(ProductSearch::바코드) << "880" << QStringList{"U000000002", "U000000001"};
        QTest::newRow("abbreviation") << int(ProductSearch::약어) << "bn" << QStringList{"U000000002"};
        QTest::newRow("maker") << int(ProductSearch::제조사) << "농협" << QStringList{"U000000001"};
        // The no-barcode kind ignores the text and returns the product with an empty barcode.
        QTest::newRow("no barcode") << int(ProductSearch::바코드없음) << "" << QStringList{"U000000003"};
        QTest::newRow("all") << int(ProductSearch::전체) << "" << QStringList{"U000000002", "U000000001", "U000000003"};
        // A lone quote is searched as plain text, giving no match and no SQL error.
        QTest::newRow("quote is text") << int(ProductSearch::제품명) << "'" << QStringList{};
    }
    void searchByEveryCondition()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        add("U000000001", "사과 주스", "8801234567893", "", 1, "농협");
        add("U000000002", "바나나", "8809876543210", "bn", 0);
        add("U000000003", "청송 사과", "", "", 1);
        ProductFinder f;
        f.kind = kind;
        f.text = text;
        QCOMPARE(found(f), codes);
    }

    void deletedProductsAreNotListed()
    {
        add("U000000001", "사과");
        cls사용제품 p;
        // RecordSelect with key 0 loads the product by code, and UpDate(2) then marks it deleted.
        QVERIFY(p.RecordSelect("U000000001", 0));
        QVERIFY(p.UpDate(2));
        ProductFinder f;
        f.kind = ProductSearch::전체;
        QVERIFY(found(f).isEmpty());
    }

    void newProductGetsCodes()
    {
        ProductEditor e;
        // startNew fills in the next product code, user code and barcode from their generators and
        // turns initial-consonant search on.
        e.startNew();
        QCOMPARE(e.product.제품코드, QString("U000000001"));
        QCOMPARE(e.product.사용자코드, QString("9900000000011"));
        QCOMPARE(e.product.바코드.left(12), QString("980000000001"));
        QCOMPARE(e.product.자음검색여부, 1);
        e.product.제품명 = "  새 상품 ";
        // Saving trims the name, clears isNew and stores the generated barcode.
        QVERIFY(e.save());
        QCOMPARE(e.product.제품명, QString("새 상품"));
        QVERIFY(!e.isNew);
        cls사용제품 p;
        QVERIFY(p.RecordSelect("U000000001", 0));
        QCOMPARE(p.바코드, e.product.바코드);
    }

    void codeTakenMeanwhileGetsTheNext()
    {
        ProductEditor e;
        e.startNew();
        // Another insert takes U000000001 after startNew issued it; save moves to the next free
        // code and shows no message.
        add("U000000001", "다른 PC에서 등록");
        e.product.제품명 = "내 상품";
        // The generated codes are cleared so only the product code can clash.
        e.product.바코드.clear();
        e.product.사용자코드.clear();
        QVERIFY(e.save());
        QCOMPARE(e.product.제품코드, QString("U000000002"));
        QVERIFY(TestDb::sink().messages.isEmpty());
    }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("abbr");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no name") << " " << "" << "" << "상품명을 입력하십시오." << "제품명";
        QTest::newRow("barcode taken") << "배" << "8801234567893" << "" << "[U000000001] 사과 상품에 이미 등록되어 있습니다" << "바코드";
        // 880123456789 with its check digit is 8801234567893, so a 12-digit entry is caught as
        // well.
        QTest::newRow("barcode without check digit") << "배" << "880123456789" << "" << "이미 등록되어 있습니다" << "바코드";
        QTest::newRow("abbreviation taken") << "배" << "" << "SG" << "입력하신 약어 [SG]는 다른 상품에 이미 등록되어 있습니다" << "약어";
    }
    void saveChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, barcode);
        QFETCH(QString, abbr);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        add("U000000001", "사과", "8801234567893", "SG");
        ProductEditor e;
        e.startNew();
        e.product.제품명 = name;
        e.product.바코드 = barcode;
        e.product.사용자코드.clear();
        e.product.약어 = abbr;
        QString f;
        // Each failing save posts a message and reports the field to focus, and the table still
        // holds only the first product.
        QVERIFY(!e.save(&f));
        QVERIFY2(TestDb::sink().contains(message), qPrintable(TestDb::sink().messages.value(0).text));
        QCOMPARE(f, focus);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 사용상품").toInt(), 1);
    }

    void ownBarcodeAndAbbreviationDoNotCount()
    {
        add("U000000001", "사과", "8801234567893", "SG");
        ProductEditor e;
        QVERIFY(e.load("U000000001"));
        e.product.제품명 = "햇사과";
        // Saving a loaded product does not treat its own barcode and abbreviation as duplicates,
        // and UP_Count reads 1 after this single save.
        QVERIFY(e.save());
        QVERIFY(TestDb::sink().messages.isEmpty());
        cls사용제품 p;
        QVERIFY(p.RecordSelect("U000000001", 0));
        QCOMPARE(p.제품명, QString("햇사과"));
        QCOMPARE(p.UP_Count, 1);
    }

    void automaticSellingPrice()
    {
        settings().store.set("판매단가자동등록", 1);
        settings().store.set("판매단가_적용률", 20);
        settings().store.set("판매단가_적용금액", 100);
        settings().store.set("판매단가_반올림", 2);
        ProductEditor e;
        e.startNew();
        // The first call fills the empty selling price.
        QVERIFY(e.applyAutoPrice(Money::won(1000)));
        QCOMPARE(e.sellingPrice(), Money::won(1300)); // 1000 / 0.8 = 1250, up at 100
        // A price already set stays.
        QVERIFY(!e.applyAutoPrice(Money::won(2000)));
        QCOMPARE(e.sellingPrice(), Money::won(1300));
        settings().store.set("판매단가자동등록", 0);
    }

    void packBarcodes()
    {
        add("U000000001", "사과", "8801234567893");
        add("U000000002", "배", "8809876543210");
        ProductEditor e;
        QVERIFY(e.load("U000000001"));
        // A pack barcode with quantity 10 and price 900 is added to the loaded product.
        QVERIFY(e.addPack("8801234000000", 10, Money::won(900)));
        QCOMPARE(e.packs().size(), 1);
        TestDb::sink().clear();
        // A pack is refused for another product's barcode, for the product's own barcode, or for a
        // zero quantity, so one pack remains.
        QVERIFY(!e.addPack("8809876543210", 5, Money::won(900)));
        QVERIFY(TestDb::sink().contains("이미 등록되어 있습니다"));
        QVERIFY(!e.addPack("8801234567893", 5, Money::won(900)));
        QVERIFY(!e.addPack("1111", 0, Money::won(900)));
        QCOMPARE(e.packs().size(), 1);
        // A pack barcode finds its product with the pack's quantity.
        cls사용제품 p;
        QVERIFY(p.RecordSelect("8801234000000", cls사용제품::키_확장바코드));
        QCOMPARE(p.제품코드, QString("U000000001"));
        QCOMPARE(p.확장바코드수량, 10.0);
        // Another product may not use it either.
        ProductEditor other;
        QVERIFY(other.load("U000000002"));
        other.product.바코드 = "8801234000000";
        QVERIFY(!other.save());
        // Removing a pack asks first: a false answer keeps it and a true answer removes it.
        TestDb::sink().answers = {false};
        QVERIFY(!e.removePack(e.packs().first().바코드코드));
        TestDb::sink().answers = {true};
        QVERIFY(e.removePack(e.packs().first().바코드코드));
        QVERIFY(e.packs().isEmpty());
    }

    void discountRates()
    {
        add("U000000001", "사과");
        ProductEditor e;
        QVERIFY(e.load("U000000001"));
        // Both date forms are accepted, and 20240201 is the same day as 2024-02-01, so the 25% row
        // replaces the 20% one and two rows remain.
        QVERIFY(e.setDiscount("2024-01-01", 10));
        QVERIFY(e.setDiscount("20240201", 20));
        QVERIFY(e.setDiscount("2024-02-01", 25)); // same day replaces
        // An impossible month and a rate over 100 are refused.
        QVERIFY(!e.setDiscount("2024-13-01", 5));
        QVERIFY(!e.setDiscount("2024-03-01", 150));
        const QList<ProductDiscountRow> rows = cls상품별할인율::DataLoad("U000000001");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1).할인율, 25.0);
        // On 20240215 the 25% row applies, so 1000 becomes 750.
        QCOMPARE(cls사용제품::Fun상품별할인율적용단가("U000000001", Money::won(1000), "20240215"), Money::won(750));
        // Removing a rate asks for confirmation; the true answer lets it go, leaving only the
        // 2024-01-01 row.
        TestDb::sink().answers = {true};
        QVERIFY(e.removeDiscount("2024-02-01"));
        QCOMPARE(cls상품별할인율::DataLoad("U000000001").size(), 1);
    }

    void deleteAsksWithNoAsDefault()
    {
        add("U000000001", "사과");
        ProductEditor e;
        QVERIFY(e.load("U000000001"));
        // The delete prompt defaults to No; declining leaves Del_Chk at 0, and accepting sets it
        // to 1 while the row stays in the table.
        TestDb::sink().answers = {false};
        QVERIFY(!e.remove());
        QVERIFY(TestDb::sink().messages.last().defaultNo);
        QVERIFY(TestDb::sink().contains("[U000000001] 사과 상품을 삭제하시겠습니까?"));
        QCOMPARE(Db::scalar("SELECT Del_Chk FROM 사용상품").toInt(), 0);
        TestDb::sink().answers = {true};
        QVERIFY(e.remove());
        QCOMPARE(Db::scalar("SELECT Del_Chk FROM 사용상품").toInt(), 1);
    }

    void takeOverFromCatalogue()
    {
        // The third catalogue entry carries the barcode that store product U000000001 already
        // uses.
        for (const auto &[code, name, barcode] : {std::tuple{"0000000001", "표준 사과", "8801111111118"},
                                                  std::tuple{"0000000002", "표준 배", "8802222222225"},
                                                  std::tuple{"0000000003", "표준 귤", "8801234567893"}}) {
            cls제품 c;
            c.제품코드 = code;
            c.제품명 = name;
            c.바코드 = barcode;
            c.소매단가 = Money::won(1500);
            QVERIFY(c.UpDate(0));
        }
        add("U000000001", "가게 귤", "8801234567893");
        // Two entries are added under their catalogue codes, and the clashing one is reported in
        // duplicate.
        CatalogueTakeOver::Result r = CatalogueTakeOver::takeOver({"0000000001", "0000000002", "0000000003"});
        QCOMPARE(r.added, 2);
        QCOMPARE(r.duplicate, QStringList{"0000000003"});
        cls사용제품 p;
        QVERIFY(p.RecordSelect("0000000001", 0));
        // A taken-over product is marked through Chk_Memo and 바코드구분 = 1.
        QCOMPARE(p.Chk_Memo, QString("표준 상품"));
        QCOMPARE(p.바코드구분, 1);
        // Taking over a code that already exists is reported in already, and summary() counts it.
        r = CatalogueTakeOver::takeOver({"0000000001"});
        QCOMPARE(r.already, QStringList{"0000000001"});
        QVERIFY(CatalogueTakeOver::summary(r).contains("이미 등록된 상품 1건"));
        // A deleted store product comes back with the catalogue's values.
        QVERIFY(p.UpDate(2));
        r = CatalogueTakeOver::takeOver({"0000000001"});
        // The revived row is counted separately from added ones.
        QCOMPARE(r.revived, 1);
        QCOMPARE(Db::scalar("SELECT Del_Chk FROM 사용상품 WHERE 제품코드 = '0000000001'").toInt(), 0);
        // Catalogue search lists the catalogue.
        ProductFinder f;
        // With catalogue set, the finder searches the catalogue entries, and all three names match
        // the search text.
        f.catalogue = true;
        f.kind = ProductSearch::제품명;
        f.text = "표준";
        QCOMPARE(found(f).size(), 3);
    }
    void keyPatternLevels_data()
    {
        QTest::addColumn<QStringList>("levels");
        QTest::addColumn<QString>("pattern");
        // The key has levels of 3, 3, 3 and 2 characters. Blank levels before a given one become
        // underscores and everything after the last given level becomes %, so 001, blank, 003
        // gives 001___003%.
        QTest::newRow("all") << QStringList{"", "", "", ""} << "%";
        QTest::newRow("master") << QStringList{"001", "", "", ""} << "001%";
        QTest::newRow("gap") << QStringList{"001", "", "003", ""} << "001___003%";
        QTest::newRow("size only") << QStringList{"", "", "", "01"} << "_________01%";
    }
    void keyPatternLevels()
    {
        QFETCH(QStringList, levels);
        QFETCH(QString, pattern);
        QCOMPARE(ProductLists::keyPattern(levels[0], levels[1], levels[2], levels[3]), pattern);
    }

    // Works like found() but reads any named column; <error> marks a query that did not run.
    static QStringList codesOf(const ProductSql::ListSql &l, const char *field = "제품코드")
    {
        QueryListModel m;
        if (!m.setQuery(l.sql, l.binds))
            return {"<error>"};
        QStringList out;
        for (int i = 0; i < m.totalRows(); ++i)
            out << m.value(i, field).toString();
        return out;
    }

    void productsByKeyWithLevelNames()
    {
        for (const auto &[code, key, name] : {std::tuple{"U000000001", "00100200301", "티셔츠 S"}, std::tuple{"U000000002", "00100200302", "티셔츠 M"},
                                              std::tuple{"U000000003", "00200200301", "바지 S"}}) {
            cls사용제품 p;
            p.제품코드 = code;
            p.구분키 = key;
            p.제품명 = name;
            QVERIFY(p.UpDate(0));
        }
        cls제품코드기초 size(3);
        size.분류키 = "02";
        size.분류명 = "M";
        QVERIFY(size.UpDate(0));
        // 001 at the first level matches both shirts, and 002, 003 and 01 at levels two to four
        // match U000000001 and U000000003.
        QCOMPARE(codesOf(ProductLists::byKey(ProductLists::keyPattern("001", "", "", ""))), (QStringList{"U000000001", "U000000002"}));
        QCOMPARE(codesOf(ProductLists::byKey(ProductLists::keyPattern("", "002", "003", "01"))), (QStringList{"U000000001", "U000000003"}));
        // The only product with 02 at the last level reports M in 소분류명, taken from the level-name
        // row added above.
        QCOMPARE(codesOf(ProductLists::byKey(ProductLists::keyPattern("", "", "", "02")), "소분류명"), QStringList{"M"});
    }

    void unusedProducts()
    {
        add("U000000001", "최근 판매");
        add("U000000002", "오래된 상품");
        add("U000000003", "거래 없음");
        add("U000000004", "재고 있는 상품");
        QVERIFY(Db::exec("UPDATE 사용상품 SET 재고수량 = 3 WHERE 제품코드 = 'U000000004'"));
        auto line = [](const char *date, const char *code, int del = 0) {
            // Adds one slip line dated as given; 1 in Del_Chk marks a cancelled line.
            QVERIFY(Db::exec("INSERT INTO 입출상품 (작업일자, 전표번호, 일련번호, 제품코드, Del_Chk) VALUES (?, '000001', 1, ?, ?)", {date, code, del}));
        };
        line("20240610", "U000000001");
        line("20230105", "U000000002");
        line("20240701", "U000000002", 1); // a cancelled line does not count
        // With true, the product in stock (U000000004) is left out, and U000000001, sold after
        // 20240101, is not unused. The cancelled line is ignored, so U000000002's last trade is
        // 20230105, and the product with no lines shows an empty date and comes first.
        QCOMPARE(codesOf(ProductLists::unused("20240101", true)), (QStringList{"U000000003", "U000000002"}));
        QCOMPARE(codesOf(ProductLists::unused("20240101", false)).size(), 3);
        QCOMPARE(codesOf(ProductLists::unused("20240101", true), "최근거래일"), (QStringList{"", "20230105"}));
        TestDb::sink().answers = {false};
        // removeProducts asks with No as the default; declining returns -1, and accepting returns
        // the number of products marked deleted.
        QCOMPARE(ProductLists::removeProducts({"U000000002", "U000000003"}), -1);
        QVERIFY(TestDb::sink().messages.last().defaultNo);
        TestDb::sink().answers = {true};
        QCOMPARE(ProductLists::removeProducts({"U000000002", "U000000003"}), 2);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 사용상품 WHERE Del_Chk = 1").toInt(), 2);
    }

    void makerNamesAndDesigns()
    {
        add("U000000001", "a", {}, {}, 1, "농심");
        add("U000000002", "b", {}, {}, 1, "(주)농심");
        add("U000000003", "c", {}, {}, 1, " 농심  식품 ");
        add("U000000004", "d", {}, {}, 1, "오뚜기");
        // Each maker name containing the text is listed once, sorted as text, padded variant
        // included.
        QCOMPARE(codesOf(ProductLists::makers("농심"), "제조사"), (QStringList{" 농심  식품 ", "(주)농심", "농심"}));
        // One name is tidied: the padded one with a doubled space. Afterwards it matches the
        // second name that renameMakers is given.
        QCOMPARE(ProductLists::tidyMakerBlanks(), 1);
        TestDb::sink().answers = {true};
        // Renaming asks first, trims the new name and returns the number of products changed,
        // after which only two maker names remain.
        QCOMPARE(ProductLists::renameMakers({"(주)농심", "농심 식품"}, " 농심 "), 2);
        QCOMPARE(codesOf(ProductLists::makers(""), "제조사"), (QStringList{"농심", "오뚜기"}));
        // An empty new name is refused with -1 and a message.
        QCOMPARE(ProductLists::renameMakers({"농심"}, ""), -1);
        QVERIFY(TestDb::sink().contains("새 제조사명을 입력하십시오."));

        // setDesign returns the number of products updated, and designs() also lists the empty
        // design of the products left without one.
        QCOMPARE(ProductLists::setDesign({"U000000001", "U000000002"}, "봄 신상"), 2);
        QCOMPARE(codesOf(ProductLists::designs(""), "디자인명"), (QStringList{"", "봄 신상"}));
        QCOMPARE(codesOf(ProductLists::productsOfDesign("봄 신상")), (QStringList{"U000000001", "U000000002"}));
    }
    void listShowsClassNamesByTheirHistory()
    {
        add("U000000001", "사과");
        QVERIFY(Db::exec("UPDATE 사용상품 SET 제품분류 = '01', 가격분류 = '01'"));
        cls상품분류코드 c;
        c.분류명칭 = "과일";
        QVERIFY(c.UpDate(0));
        c.분류명칭 = "과일류";
        QVERIFY(c.UpDate(1)); // the old name stays as history
        cls상품구분코드 g;
        g.구분명칭 = "일반";
        QVERIFY(g.UpDate(0));
        QVERIFY(g.UpDate(2)); // deleted for good: lists still name it
        ProductFinder f;
        f.kind = ProductSearch::전체;
        const ProductSql::ListSql l = f.statement();
        QueryListModel m;
        QVERIFY(m.setQuery(l.sql, l.binds));
        // The listing shows the renamed class under its latest name and still names the deleted
        // group.
        QCOMPARE(m.totalRows(), 1);
        QCOMPARE(m.value(0, "분류명칭").toString(), QString("과일류"));
        QCOMPARE(m.value(0, "구분명칭").toString(), QString("일반"));
        // The class filter and the class-name search agree with the names.
        f.kind = ProductSearch::분류명;
        f.text = "과일류";
        QCOMPARE(found(f), QStringList{"U000000001"});
        f.text = "과일";
        f.filter.제품분류 = "02";
        // With the class filter set to 02, which this product does not have, nothing is found.
        QVERIFY(found(f).isEmpty());
    }
};

QTEST_MAIN(TestProductEditing)
#include "tst_product_editing.moc"
