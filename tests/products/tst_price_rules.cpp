// Pure price rules: every input given, no database.
#include "products/PriceRules.h"
#include "products/ProductRow.h"
#include <QTest>

// Calls PriceRules with PriceSettings and rows built by hand, so each case states every setting it
// relies on.
class TestPriceRules : public QObject
{
    Q_OBJECT

private slots:
    void vatSplit_data()
    {
        QTest::addColumn<int>("vatMode");
        QTest::addColumn<int>("inclusive");
        QTest::addColumn<bool>("exempt");
        QTest::addColumn<bool>("asInclusive");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<QString>("outPrice");
        QTest::addColumn<QString>("outVat");
        // For an inclusive price the VAT is one eleventh: 11000 splits into 10000 net and 1000
        // VAT.
        QTest::newRow("inclusive 11000") << 0 << 1 << false << false << 11000LL << "10000" << "1000";
        QTest::newRow("inclusive 0") << 0 << 1 << false << false << 0LL << "0" << "0";
        // 1000 / 11 = 90.9, which rounds to 91 VAT and leaves 909, so both parts are whole won and
        // still add up to 1000.
        QTest::newRow("inclusive rounds to won") << 0 << 1 << false << false << 1000LL << "909" << "91";
        // With 부가세포함여부 0 the price stays as net and VAT is added at 10% on top.
        QTest::newRow("exclusive") << 0 << 0 << false << false << 10000LL << "10000" << "1000";
        QTest::newRow("exempt") << 0 << 1 << true << false << 11000LL << "11000" << "0";
        // vatMode 2 charges VAT even on an exempt product, whereas mode 0 leaves exempt prices
        // untouched.
        QTest::newRow("exempt charged when set") << 2 << 1 << true << false << 11000LL << "10000" << "1000";
        QTest::newRow("VAT off") << 1 << 0 << false << false << 11000LL << "11000" << "0";
        // vatSplitInclusive treats the price as inclusive whatever 부가세포함여부 says.
        QTest::newRow("as inclusive despite setting") << 0 << 0 << false << true << 11000LL << "10000" << "1000";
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
        PriceSettings s;
        s.부가세계산 = vatMode;
        s.부가세포함여부 = inclusive;
        // vat starts at 99, so the cases that expect 0 prove it is overwritten rather than left as
        // it was.
        Money m = Money::won(price), vat = Money::won(99);
        if (asInclusive)
            PriceRules::vatSplitInclusive(s, exempt, m, vat);
        else
            PriceRules::vatSplit(s, exempt, m, vat);
        QCOMPARE(m.toPlain(), outPrice);
        QCOMPARE(vat.toPlain(), outVat);
    }

    void sellingColumn_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("kind1");
        QTest::addColumn<QString>("column");
        QTest::addColumn<qint64>("price");
        // With 단가단계 0, kind 0 selects the retail column and kind 1 the wholesale column.
        QTest::newRow("retail") << 0 << 0 << "소매단가" << 1000LL;
        QTest::newRow("wholesale") << 0 << 1 << "도매단가" << 900LL;
        // With two price levels, kind 1 selects 기본단가 instead of the wholesale column.
        QTest::newRow("base price") << 2 << 1 << "기본단가" << 800LL;
    }
    void sellingColumn()
    {
        QFETCH(int, levels);
        QFETCH(int, kind1);
        QFETCH(QString, column);
        QFETCH(qint64, price);
        PriceSettings s;
        s.단가단계 = levels;
        s.단가종류1 = kind1;
        ProductRow p;
        p.소매단가 = Money::won(1000);
        p.도매단가 = Money::won(900);
        p.기본단가 = Money::won(800);
        QCOMPARE(PriceRules::sellingColumn(s), column);
        QCOMPARE(PriceRules::sellingPrice(s, p), Money::won(price));
    }

    void autoSellingPrice_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("oldPurchase");
        QTest::addColumn<qint64>("newPurchase");
        QTest::addColumn<qint64>("current");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<qint64>("result");
        // The rate is a margin on the selling price: 800 / (1 − 0.20) = 1000.
        QTest::newRow("margin 20%") << 20 << 0 << 0 << 0LL << 800LL << 0LL << true << 1000LL;
        // 830 / 0.8 = 1037.5; mode 2 rounds up to the next 100, giving 1100.
        QTest::newRow("up at 100") << 20 << 100 << 2 << 0LL << 830LL << 0LL << true << 1100LL;
        // 840 / 0.8 = 1050; mode 3 rounds half up at 100, giving 1100.
        QTest::newRow("half up at 100") << 20 << 100 << 3 << 0LL << 840LL << 0LL << true << 1100LL;
        // An unchanged purchase price leaves the price alone and reports no change.
        QTest::newRow("same purchase price") << 20 << 0 << 0 << 800LL << 800LL << 0LL << false << 0LL;
        // A selling price that is already set is kept, even when the purchase price changes.
        QTest::newRow("price already set") << 20 << 0 << 0 << 0LL << 800LL << 1500LL << false << 1500LL;
        QTest::newRow("rate 0") << 0 << 0 << 0 << 0LL << 800LL << 0LL << false << 0LL;
    }
    void autoSellingPrice()
    {
        QFETCH(int, rate);
        QFETCH(int, unit);
        QFETCH(int, mode);
        QFETCH(qint64, oldPurchase);
        QFETCH(qint64, newPurchase);
        QFETCH(qint64, current);
        QFETCH(bool, changed);
        QFETCH(qint64, result);
        PriceSettings s;
        s.판매단가자동등록 = 1;
        s.판매단가_적용률 = rate;
        s.판매단가_적용금액 = unit;
        s.판매단가_반올림 = mode;
        // ch starts as the opposite of the expected flag, so the check below proves the function
        // writes it.
        bool ch = !changed;
        Money price = Money::won(current);
        QCOMPARE(PriceRules::autoSellingPrice(s, Money::won(oldPurchase), Money::won(newPurchase), ch, price), Money::won(result));
        QCOMPARE(ch, changed);
        QCOMPARE(price, Money::won(result));
    }

    void productDiscount_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("result");
        // The latest row that has started by the given date wins: the row starting far in the
        // future is skipped, and the 20% row gives 800.
        QTest::newRow("latest started") << "20240701" << 1000LL << 0 << "800";
        QTest::newRow("start day itself") << "20240601" << 1000LL << 0 << "800";
        QTest::newRow("earlier row") << "20240301" << 1000LL << 0 << "900";
        QTest::newRow("before any row") << "20231231" << 1000LL << 0 << "1000";
        QTest::newRow("price 0") << "20240701" << 0LL << 0 << "0";
        // 999 at 10% off is 899.1. Mode 0 keeps whole won (899), mode 2 rounds up to 10 (900) and
        // mode 1 cuts to 10 (890).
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
        PriceSettings s;
        s.할인_반올림 = mode;
        s.할인_적용금액 = 10;
        // Unordered on purpose: the rule picks by date, not by position.
        const QList<ProductDiscountRow> rows{{"20991231", 50}, {"20240601", 20}, {"20240101", 10}};
        QCOMPARE(PriceRules::productDiscounted(s, rows, date, Money::won(price)).toPlain(), result);
        // With no discount rows the price comes back unchanged.
        QCOMPARE(PriceRules::productDiscounted(s, {}, date, Money::won(price)), Money::won(price));
    }

    void discountSale_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("on");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("date");
        QTest::addColumn<qint64>("result");
        // At 10%, a 1000 price becomes 900 inside the period. Both ends count, an empty bound
        // leaves that side open, and the product flag and the shop setting must both be on.
        QTest::newRow("in period") << 1 << 1 << "20240101" << "20241231" << "20240510" << 900LL;
        QTest::newRow("open period") << 1 << 1 << "" << "" << "20240510" << 900LL;
        QTest::newRow("last day") << 1 << 1 << "20240101" << "20240510" << "20240510" << 900LL;
        QTest::newRow("after period") << 1 << 1 << "20240101" << "20240509" << "20240510" << 1000LL;
        QTest::newRow("before period") << 1 << 1 << "20240511" << "" << "20240510" << 1000LL;
        QTest::newRow("product not marked") << 0 << 1 << "" << "" << "20240510" << 1000LL;
        QTest::newRow("shop discount off") << 1 << 0 << "" << "" << "20240510" << 1000LL;
    }
    void discountSale()
    {
        QFETCH(int, flag);
        QFETCH(int, on);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, date);
        QFETCH(qint64, result);
        PriceSettings s;
        s.할인자동등록 = on;
        s.할인_적용률 = 10;
        s.할인_시작일 = from;
        s.할인_종료일 = to;
        QCOMPARE(PriceRules::discountSalePrice(s, flag, date, Money::won(1000)), Money::won(result));
    }
};

QTEST_GUILESS_MAIN(TestPriceRules)
#include "tst_price_rules.moc"
