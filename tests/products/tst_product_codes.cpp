/*
 * Checks the product-code helpers against a test database. It covers sequential product codes,
 * EAN-13 check digits, the two generated barcode sequences, abbreviation and barcode duplicate
 * lookups, VAT splitting, automatic selling prices, per-product discount rates, price choice by
 * setting, and catalogue codes. Before every case, init() empties all tables and pins Clock to
 * 2024-07-01 10:00 so date lookups repeat, and cleanup() releases it. Rows are written through
 * save(), which inserts with UpDate(0) and, when asked, marks the row deleted with UpDate(2). Each
 * data-driven slot fetches its columns by name from the matching _data() table.
 */
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Settings.h"
#include "products/cls사용제품.h"
#include "products/cls제품.h"
#include "products/cls확장바코드.h"
#include <QTest>

// Product codes, barcodes, duplicate checks and the price helpers.
class TestProductCodes : public QObject
{
    Q_OBJECT

    static void save(const QString &code, const QString &name, const QString &barcode = {}, const QString &user = {},
                     const QString &abbr = {}, bool deleted = false)
    {
        // Only the fields a test cares about are set. QVERIFY2 reports Db::lastError(), so a
        // failed insert shows the database's reason, and the calling test is recorded as failed.
        cls사용제품 p;
        p.제품코드 = code;
        p.제품명 = name;
        p.바코드 = barcode;
        p.사용자코드 = user;
        p.약어 = abbr;
        QVERIFY2(p.UpDate(0), qPrintable(Db::lastError()));
        // A deleted product is first inserted and then passed to UpDate(2), so it exists as a
        // deleted row rather than being absent; several rows below depend on that difference.
        if (deleted)
            QVERIFY(p.UpDate(2));
    }

    // Independent EAN-13 check: weights 1, 3, 1, ... over all 13 digits.
    static bool validEan13(const QString &code)
    {
        if (code.size() != 13)
            return false;
        int sum = 0;
        for (int i = 0; i < 13; ++i) {
            if (!code[i].isDigit())
                return false;
            // Weight 1 at even positions and 3 at odd ones; for 9900000000011 the sum is 9 + 27 +
            // 3 + 1 = 40.
            sum += (code[i].unicode() - '0') * (i % 2 == 0 ? 1 : 3);
        }
        // A valid code's weighted sum is a multiple of ten, which is how 40 passes.
        return sum % 10 == 0;
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        // Pinning the clock makes date-dependent code see 2024-07-01; productDiscount's empty-date
        // row expects the same result as its 20240701 row.
        Clock::setFixed(QDateTime(QDate(2024, 7, 1), QTime(10, 0, 0)));
    }
    // An empty QDateTime releases the fixed time so the next test case does not inherit it.
    void cleanup() { Clock::setFixed({}); }

    // ---- product codes ---------------------------------------------------------

    void productCode_data()
    {
        QTest::addColumn<QStringList>("existing"); // "!" prefix = deleted
        QTest::addColumn<QString>("expected");
        // Codes are U plus nine digits, and the next one is the highest well-formed code plus one:
        // U000000099 gives U000000100 even though U000000012 was saved later.
        QTest::newRow("empty table") << QStringList{} << "U000000001";
        QTest::newRow("carry into hundreds") << QStringList{"U000000099", "U000000012"} << "U000000100";
        // A deleted product's code still counts, so 9 is not reused and 10 is issued.
        QTest::newRow("deleted highest is not reused") << QStringList{"U000000005", "!U000000009"} << "U000000010";
        // Only exact U-plus-nine-digit codes count; letters, a 13-digit code, a lowercase u and a
        // short code are passed over, leaving U000000003 as the highest.
        QTest::newRow("other codes ignored") << QStringList{"U000000003", "UABCDEFGHI", "8801043000012", "u000000500", "U12"}
                                             << "U000000004";
    }
    void productCode()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        // A leading ! is stripped and turned into the deleted flag, so one list describes both
        // live and deleted rows.
        for (QString c : existing) {
            const bool del = c.startsWith('!');
            if (del)
                c.remove(0, 1);
            save(c, "p", {}, {}, {}, del);
        }
        QCOMPARE(cls사용제품::New제품코드(), expected);
    }

    void productCodeSkipsCodeLeftOnSlipLines()
    {
        save("U000000004", "a");
        // Delete removes the row outright rather than marking it. The expected U000000003 shows
        // that codes on 입출상품 lines count toward the highest code while the removed U000000004 no
        // longer does.
        QVERIFY(cls사용제품().Delete("U000000004"));
        QVERIFY(Db::exec("INSERT INTO 입출상품 (작업일자, 전표번호, 일련번호, 제품코드) VALUES ('20240701', '000001', 1, 'U000000001')"));
        QVERIFY(Db::exec("INSERT INTO 입출상품 (작업일자, 전표번호, 일련번호, 제품코드) VALUES ('20240701', '000001', 2, 'U000000002')"));
        QCOMPARE(cls사용제품::New제품코드(), QString("U000000003"));
    }

    // ---- EAN-13 ---------------------------------------------------------------------

    void checkDigit_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The input is the 12-digit body and the result appends the check digit; for 990000000001
        // the weighted sum is 9 + 27 + 3 = 39, so the digit is 1.
        QTest::newRow("first user code") << "990000000001" << "9900000000011";
        QTest::newRow("known 1") << "400638133393" << "4006381333931";
        QTest::newRow("known 2") << "590123412345" << "5901234123457";
        QTest::newRow("known 3") << "978030640615" << "9780306406157";
        QTest::newRow("check digit 0") << "000000000000" << "0000000000000";
        // Only the first twelve characters are used, so the trailing 9999 is dropped and the
        // result equals the first row's.
        QTest::newRow("longer input uses twelve") << "9900000000019999" << "9900000000011";
        // Short, non-digit or Hangul input yields an empty string rather than a partial code.
        QTest::newRow("too short") << "12345" << "";
        QTest::newRow("not digits") << "12345678901A" << "";
        QTest::newRow("Hangul") << "가나다라마바사아자차카타" << "";
    }
    void checkDigit()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(cls사용제품::Fun바코드체크(input), expected);
    }

    void shopCodes_data()
    {
        QTest::addColumn<QStringList>("userCodes"); // "!" = product deleted
        QTest::addColumn<QStringList>("barcodes");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("barcode");
        // With no codes yet, user codes start under the 99 prefix and barcodes under 98, each at
        // sequence 1 with its check digit.
        QTest::newRow("empty") << QStringList{} << QStringList{} << "9900000000011" << "9800000000014";
        // Each sequence continues after its own highest code: user code 2 leads to 3, barcode 1
        // leads to 2.
        QTest::newRow("next after last") << QStringList{"9900000000011", "9900000000028"} << QStringList{"9800000000014"} << "9900000000035"
                                         << "9800000000021";
        // A deleted product's user code still blocks reuse, so sequence 3 is next.
        QTest::newRow("deleted product's code not reused") << QStringList{"9900000000011", "!9900000000028"} << QStringList{}
                                                           << "9900000000035" << "9800000000014";
        // Codes that are not 13 digits under the prefix move neither sequence.
        QTest::newRow("typed codes ignored") << QStringList{"99ABC", "991", "8801043000012"} << QStringList{"98000000000x1"} << "9900000000011"
                                             << "9800000000014";
    }
    void shopCodes()
    {
        QFETCH(QStringList, userCodes);
        QFETCH(QStringList, barcodes);
        QFETCH(QString, user);
        QFETCH(QString, barcode);
        int i = 0;
        for (QString c : userCodes) {
            const bool del = c.startsWith('!');
            // Each row gets its own product code P1, P2 and so on; user codes go into the
            // user-code field, with the ! removed from deleted ones.
            save(QString("P%1").arg(++i), "p", {}, del ? c.mid(1) : c, {}, del);
        }
        for (const QString &c : barcodes)
            save(QString("P%1").arg(++i), "p", c);
        QCOMPARE(cls사용제품::New사용자바코드(), user);
        QCOMPARE(cls사용제품::New바코드(), barcode);
        // Both results are also checked with validEan13, independently of Fun바코드체크.
        QVERIFY(validEan13(user));
        QVERIFY(validEan13(barcode));
    }

    void shopPrefixSharedByBothSequences()
    {
        // With 바코드형식 set to 1, the prefix is built from 바코드국가코드 followed by 바코드사업자코드, giving
        // 8801234.
        settings().store.set("바코드형식", 1);
        settings().store.set("바코드국가코드", "880");
        settings().store.set("바코드사업자코드", "1234");
        QCOMPARE(cls사용제품::Prefix사용자코드(), QString("8801234"));
        QStringList made;
        // User codes and barcodes alternate, and each is saved before the next is made. The
        // uniqueness check shows that the two generators share one number sequence under the
        // common prefix.
        for (int i = 0; i < 6; ++i) {
            // alternate user codes and barcodes under one prefix
            const QString c = i % 2 ? cls사용제품::New바코드() : cls사용제품::New사용자바코드();
            QVERIFY(validEan13(c));
            QVERIFY(c.startsWith("8801234"));
            QVERIFY2(!made.contains(c), qPrintable(c));
            made << c;
            save(QString("P%1").arg(i), "p", i % 2 ? c : QString(), i % 2 ? QString() : c);
        }
        // Seven prefix digits leave five for the sequence, so the first code is the checked form
        // of 880123400001.
        QCOMPARE(made.first(), cls사용제품::Fun바코드체크("880123400001"));
    }

    void badPrefixSettingFallsBack()
    {
        settings().store.set("바코드형식", 1);
        // A quote in the country code makes the setting unusable, and the barcode prefix falls
        // back to 98.
        settings().store.set("바코드국가코드", "88'0");
        QCOMPARE(cls사용제품::Prefix바코드(), QString("98"));
    }

    void generatedCodeSkipsExtendedBarcode()
    {
        cls확장바코드 x;
        x.제품코드 = "P1";
        x.바코드 = "9900000000011";
        QVERIFY(x.UpDate(0));
        // A code held only in the extended-barcode table still counts as used, so the generator
        // moves on to sequence 2.
        QCOMPARE(cls사용제품::New사용자바코드(), QString("9900000000028"));
    }

    // ---- abbreviation and duplicate barcode ---------------------------------------

    void abbreviationCount()
    {
        save("P1", "a", {}, {}, "ab'c");
        save("P2", "b", {}, {}, "ab'c");
        save("P3", "c", {}, {}, "ab'c", true);
        // Live products sharing the abbreviation are counted, excluding the given code. P1
        // excludes itself and gets 1, while P9 or an empty code sees P1 and P2 and gets 2; deleted
        // P3 is never counted.
        QCOMPARE(cls사용제품::Fun약어Check("ab'c", "P1"), 1);
        QCOMPARE(cls사용제품::Fun약어Check("ab'c", "P9"), 2);
        QCOMPARE(cls사용제품::Fun약어Check("ab'c", ""), 2);
        // An empty abbreviation counts nothing, and the match is case-sensitive, so AB'C finds
        // none.
        QCOMPARE(cls사용제품::Fun약어Check("", "P9"), 0);
        QCOMPARE(cls사용제품::Fun약어Check("AB'C", "P9"), 0);
    }

    void duplicateBarcode_data()
    {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("self");
        QTest::addColumn<QString>("found");
        QTest::newRow("as typed") << "8801043000017" << "NEW" << "P1";
        // A 12-digit entry is also compared with its check digit appended: 880104300001 becomes
        // 8801043000017, which is P1's barcode.
        QTest::newRow("with its check digit") << "880104300001" << "NEW" << "P1";
        // A product's own barcode is not a duplicate of itself.
        QTest::newRow("own barcode") << "8801043000017" << "P1" << "";
        // Other products' user codes and extended barcodes also count, and each is reported by the
        // owning product code.
        QTest::newRow("user code of another") << "9900000000011" << "NEW" << "P2";
        QTest::newRow("extended barcode") << "8809999000001" << "NEW" << "P2";
        // Deleted products and empty input never match.
        QTest::newRow("deleted product") << "8801043000029" << "NEW" << "";
        QTest::newRow("empty") << "" << "NEW" << "";
        QTest::newRow("new") << "1234567890128" << "NEW" << "";
    }
    void duplicateBarcode()
    {
        QFETCH(QString, barcode);
        QFETCH(QString, self);
        QFETCH(QString, found);
        save("P1", "새우깡 'S'", "8801043000017");
        save("P2", "우유", {}, "9900000000011");
        save("P3", "단종", "8801043000029", {}, {}, true);
        cls확장바코드 x;
        x.제품코드 = "P2";
        x.바코드 = "8809999000001";
        QVERIFY(x.UpDate(0));

        // The _NoMsg variant must return the same result and owner code while posting nothing to
        // the sink.
        QString quiet;
        QCOMPARE(cls사용제품::Action바코드중복검색_NoMsg(barcode, self, &quiet), !found.isEmpty());
        QCOMPARE(quiet, found);
        QVERIFY(TestDb::sink().messages.isEmpty());
        QString loud;
        QCOMPARE(cls사용제품::Action바코드중복검색(barcode, self, &loud), !found.isEmpty());
        // The messaging variant posts exactly one message when a duplicate exists, and that
        // message names the owning product.
        QCOMPARE(TestDb::sink().messages.size(), found.isEmpty() ? 0 : 1);
        if (!found.isEmpty())
            QVERIFY(TestDb::sink().messages.first().text.contains(found == "P1" ? "새우깡 'S'" : "우유"));
    }

    // ---- prices ------------------------------------------------------------------

    void vatSplit_data()
    {
        QTest::addColumn<int>("vatMode");   // INI 부가세계산
        QTest::addColumn<int>("inclusive"); // INI 부가세포함여부
        QTest::addColumn<bool>("exempt");
        QTest::addColumn<bool>("asInclusive"); // the 공급댓가액 form
        QTest::addColumn<qint64>("price");
        QTest::addColumn<QString>("outPrice");
        QTest::addColumn<QString>("outVat");
        // Inclusive prices are split as price / 1.1: 11000 gives 10000 + 1000, and 1000 gives 909
        // + 91 after rounding to whole won.
        QTest::newRow("inclusive 11000") << 0 << 1 << false << false << 11000LL << "10000" << "1000";
        QTest::newRow("inclusive 0") << 0 << 1 << false << false << 0LL << "0" << "0";
        QTest::newRow("inclusive rounds to won") << 0 << 1 << false << false << 1000LL << "909" << "91";
        QTest::newRow("inclusive 11") << 0 << 1 << false << false << 11LL << "10" << "1";
        // Exclusive prices keep the price and add 10% VAT without rounding, so 1005 gives 100.5.
        QTest::newRow("exclusive") << 0 << 0 << false << false << 10000LL << "10000" << "1000";
        QTest::newRow("exclusive fraction") << 0 << 0 << false << false << 1005LL << "1005" << "100.5";
        // Exempt products carry no VAT unless 부가세계산 is 2; 부가세계산 1 turns VAT off even for a taxable
        // product.
        QTest::newRow("exempt") << 0 << 1 << true << false << 11000LL << "11000" << "0";
        QTest::newRow("exempt charged when set") << 2 << 1 << true << false << 11000LL << "10000" << "1000";
        QTest::newRow("VAT off") << 1 << 1 << false << false << 11000LL << "11000" << "0";
        // The 공급댓가액 form treats the price as inclusive whatever 부가세포함여부 says, but still honours
        // exemption.
        QTest::newRow("as inclusive despite setting") << 0 << 0 << false << true << 11000LL << "10000" << "1000";
        QTest::newRow("as inclusive, exempt") << 0 << 0 << true << true << 11000LL << "11000" << "0";
        // Negative prices split symmetrically.
        QTest::newRow("negative inclusive") << 0 << 1 << false << false << -11000LL << "-10000" << "-1000";
    }
    void vatSplit()
    {
        QFETCH(int, vatMode);
        QFETCH(int, inclusive);
        QFETCH(bool, exempt);
        QFETCH(bool, asInclusive);
        QFETCH(qint64, price);
        QFETCH(QString, outPrice);
        QFETCH(QString, outVat);
        settings().ini.set("부가세계산", vatMode);
        settings().ini.set("부가세포함여부", inclusive);
        cls사용제품 p;
        p.조제약여부 = exempt ? 1 : 0;
        // VAT starts nonzero so the rows expecting 0 prove that the helper overwrites it.
        Money m = Money::won(price), vat = Money::won(99);
        if (asInclusive)
            p.Get단가_부가세공급댓가액환산(m, vat);
        else
            p.Get단가_부가세(m, vat);
        QCOMPARE(m.toPlain(), outPrice);
        QCOMPARE(vat.toPlain(), outVat);
    }

    void autoSellingPrice_data()
    {
        QTest::addColumn<int>("autoOn");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("oldPurchase");
        QTest::addColumn<qint64>("newPurchase");
        QTest::addColumn<qint64>("current");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<qint64>("result");
        // The selling price is purchase / (1 - rate): 800 / 0.8 = 1000, and 830 / 0.8 = 1037.5,
        // which becomes 1038 when no unit is set.
        QTest::newRow("margin 20%") << 1 << 20 << 0 << 0 << 0LL << 800LL << 0LL << true << 1000LL;
        QTest::newRow("whole won") << 1 << 20 << 0 << 0 << 0LL << 830LL << 0LL << true << 1038LL;
        // With unit 100, mode 1 cuts 1037.5 to 1000 and mode 2 raises it to 1100. Mode 3 rounds
        // half up, so 1037.5 gives 1000 while 840 / 0.8 = 1050 gives 1100.
        QTest::newRow("cut at 100") << 1 << 20 << 100 << 1 << 0LL << 830LL << 0LL << true << 1000LL;
        QTest::newRow("up at 100") << 1 << 20 << 100 << 2 << 0LL << 830LL << 0LL << true << 1100LL;
        QTest::newRow("half up at 100, down") << 1 << 20 << 100 << 3 << 0LL << 830LL << 0LL << true << 1000LL;
        QTest::newRow("half up at 100, up") << 1 << 20 << 100 << 3 << 0LL << 840LL << 0LL << true << 1100LL;
        QTest::newRow("exact multiple stays") << 1 << 20 << 100 << 2 << 0LL << 800LL << 0LL << true << 1000LL;
        // No price is made when the feature is off, the rate is 0, the purchase price is unchanged
        // or 0, or a selling price already exists; a 100% rate is also left unchanged.
        QTest::newRow("off") << 0 << 20 << 0 << 0 << 0LL << 800LL << 0LL << false << 0LL;
        QTest::newRow("rate 0") << 1 << 0 << 0 << 0 << 0LL << 800LL << 0LL << false << 0LL;
        QTest::newRow("same purchase price") << 1 << 20 << 0 << 0 << 800LL << 800LL << 0LL << false << 0LL;
        QTest::newRow("price already set") << 1 << 20 << 0 << 0 << 0LL << 800LL << 1500LL << false << 1500LL;
        QTest::newRow("new purchase 0") << 1 << 20 << 0 << 0 << 500LL << 0LL << 0LL << false << 0LL;
        QTest::newRow("margin 100 impossible") << 1 << 100 << 0 << 0 << 0LL << 800LL << 0LL << false << 0LL;
    }
    void autoSellingPrice()
    {
        QFETCH(int, autoOn);
        QFETCH(int, rate);
        QFETCH(int, unit);
        QFETCH(int, mode);
        QFETCH(qint64, oldPurchase);
        QFETCH(qint64, newPurchase);
        QFETCH(qint64, current);
        QFETCH(bool, changed);
        QFETCH(qint64, result);
        StoreSettings &s = settings().store;
        s.set("판매단가자동등록", autoOn);
        s.set("판매단가_적용률", rate);
        s.set("판매단가_적용금액", unit);
        s.set("판매단가_반올림", mode);
        cls사용제품 p;
        p.입고단가 = Money::won(oldPurchase);
        // The flag starts opposite to the expected value, so the check below proves the method
        // writes it in both directions.
        bool ch = !changed;
        Money price = Money::won(current);
        // The method both returns the price and writes it into its reference argument.
        QCOMPARE(p.Fun판매금액자동계산(Money::won(newPurchase), ch, price), Money::won(result));
        QCOMPARE(ch, changed);
        QCOMPARE(price, Money::won(result));
    }

    void productDiscount_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("result");
        // P1 has rates starting 20240101 (10%), 20240601 (20%) and 20991231 (50%); the latest row
        // starting on or before the date applies, so 20240701 takes 20% off 1000.
        QTest::newRow("latest started") << "20240701" << 1000LL << 0 << "800";
        // Dashed dates are accepted and here pick the 10% row.
        QTest::newRow("earlier row on an earlier date") << "2024-03-01" << 1000LL << 0 << "900";
        // A date before every row leaves the price unchanged.
        QTest::newRow("before any row") << "20231231" << 1000LL << 0 << "1000";
        QTest::newRow("future row not yet") << "" << 1000LL << 0 << "800";
        QTest::newRow("price 0") << "20240701" << 0LL << 0 << "0";
        // 999 at 10% is 899.1; whole-won rounding gives 899, mode 2 with unit 10 gives 900, and
        // mode 1 gives 890.
        QTest::newRow("whole won") << "20240301" << 999LL << 0 << "899";
        QTest::newRow("up at 10") << "20240301" << 999LL << 2 << "900";
        QTest::newRow("cut at 10") << "20240301" << 999LL << 1 << "890";
    }
    void productDiscount()
    {
        QFETCH(QString, date);
        QFETCH(qint64, price);
        QFETCH(int, mode);
        QFETCH(QString, result);
        settings().store.set("할인_반올림", mode);
        settings().store.set("할인_적용금액", 10);
        QVERIFY(Db::exec("INSERT INTO 상품별할인율 (제품코드, 적용시작일, 할인율) VALUES ('P1', '20240101', 10), ('P1', '20240601', 20), "
                         "('P1', '20991231', 50), ('P2', '20240101', 30)"));
        QCOMPARE(cls사용제품::Fun상품별할인율적용단가("P1", Money::won(price), date).toPlain(), result);
    }

    void productFlagsAndPrices()
    {
        cls사용제품 p;
        p.제품코드 = "P1";
        p.제품명 = "a";
        p.할인판매 = 1;
        p.조제약여부 = 1;
        p.안전재고 = 40;
        p.소매단가 = Money::won(1000);
        p.도매단가 = Money::won(900);
        p.기본단가 = Money::won(800);
        QVERIFY(p.UpDate(0));
        // The doubled quote is SQL escaping, so the stored name holds one quote, as the lookup
        // below expects.
        QVERIFY(Db::exec("INSERT INTO 거래처마스터 (거래처코드, 거래처명) VALUES ('S00001', '(주)농심''상사')"));
        QCOMPARE(cls사용제품::Fun할인판매적용("P1"), 1);
        QCOMPARE(cls사용제품::Fun면세여부("P1"), 1);
        // Unknown codes give 0 or an empty string rather than failing.
        QCOMPARE(cls사용제품::Fun면세여부("NONE"), 0);
        QCOMPARE(cls사용제품::Fun최대재고("P1"), 40.0);
        QCOMPARE(cls사용제품::Fun매입거래처명("S00001"), QString("(주)농심'상사"));
        QCOMPARE(cls사용제품::Fun매입거래처명("NONE"), QString());
        // By default the retail price is returned; 단가종류1 = 1 switches to the wholesale price, and
        // 단가단계 = 2 then gives 기본단가.
        QCOMPARE(cls사용제품::Fun단가("P1"), Money::won(1000));
        settings().store.set("단가종류1", 1);
        QCOMPARE(cls사용제품::Fun단가("P1"), Money::won(900));
        settings().store.set("단가단계", 2);
        QCOMPARE(cls사용제품::Fun단가("P1"), Money::won(800));
    }

    // ---- catalogue ---------------------------------------------------------------------

    void catalogueCodes()
    {
        // Catalogue codes are ten digits and catalogue user codes fifteen, and both start at 1 in
        // an empty table.
        QCOMPARE(cls제품::New제품코드(), QString("0000000001"));
        QCOMPARE(cls제품::New사용자바코드(), QString("000000000000001"));
        cls제품 c;
        c.제품코드 = "0000000041";
        c.사용자코드 = "000000000000099";
        c.제품명 = "표준";
        QVERIFY(c.UpDate(0));
        // The entry is marked deleted, yet the next codes still continue from 41 and 99.
        QVERIFY(c.UpDate(2));
        QCOMPARE(cls제품::New제품코드(), QString("0000000042"));
        QCOMPARE(cls제품::New사용자바코드(), QString("000000000000100"));
    }
};

QTEST_GUILESS_MAIN(TestProductCodes)
#include "tst_product_codes.moc"
