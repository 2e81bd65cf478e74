/*
 * Tests Money, an amount held as a whole count of ten-thousandths (fromRaw(25000) equals 2.5), and
 * MoneyChecked, whose arithmetic reports through a bool when a result leaves the range. The tests
 * cover rounding at a chosen number of decimals, including negative counts for tens and hundreds,
 * truncation and ceiling, exact repeated sums, grouped formatting, reading database values, and
 * parsing user text. Each data-driven slot pairs a _data function, which fills the QTest columns,
 * with a body that fetches each row.
 */
#include "core/Money.h"
#include "core/MoneyChecked.h"
#include <QTest>
#include <limits>

using namespace Qt::StringLiterals;

class TestMoney : public QObject
{
    Q_OBJECT
private slots:
    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        QTest::newRow("half up") << 2.5 << 0 << 3.0;
        // Halves round away from zero on both signs, so -2.5 goes to -3 and not -2.
        QTest::newRow("half away negative") << -2.5 << 0 << -3.0;
        QTest::newRow("one decimal") << 1234.45 << 1 << 1234.5;
        // A negative decimals count rounds left of the point: -1 rounds to tens (1234 becomes
        // 1230), and -2 to hundreds, where 1250 goes up to 1300.
        QTest::newRow("tens") << 1234.0 << -1 << 1230.0;
        QTest::newRow("hundreds up") << 1250.0 << -2 << 1300.0;
        // Four decimals are kept exactly, the finest step any row uses.
        QTest::newRow("keeps 4 decimals") << 0.1234 << 4 << 0.1234;
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        QCOMPARE(Money::fromDouble(value).rounded(decimals), Money::fromDouble(expected));
    }

    void truncAndCeil()
    {
        // truncated moves toward zero for both signs, so 1299 and -1299 both lose their 99 at -2
        // decimals; ceiled raises 1201 to the next hundred.
        QCOMPARE(Money::fromDouble(1299).truncated(-2), Money::won(1200));
        QCOMPARE(Money::fromDouble(-1299).truncated(-2), Money::won(-1200));
        QCOMPARE(Money::fromDouble(1201).ceiled(-2), Money::won(1300));
    }

    void exactSums()
    {
        // 0.1 added ten times is exact, unlike double.
        Money m;
        for (int i = 0; i < 10; ++i)
            m += Money::fromDouble(0.1);
        QCOMPARE(m, Money::won(1));
    }

    // Checked arithmetic says when a result leaves what the count holds.
    void checkedArithmetic_data()
    {
        QTest::addColumn<qint64>("won");
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("ordinary") << 2890LL << 2.0 << true << 5780LL;
        QTest::newRow("a large price once") << 90000000000000LL << 1.0 << true << 90000000000000LL;
        // Doubling the largest price leaves the range; every failing row expects a zero Money
        // back.
        QTest::newRow("largest price twice") << 922337203685477LL << 2.0 << false << 0LL;
        QTest::newRow("infinite quantity") << 100LL << std::numeric_limits<double>::infinity() << false << 0LL;
        QTest::newRow("nan quantity") << 100LL << std::numeric_limits<double>::quiet_NaN() << false << 0LL;
        // 1e300 is finite but far beyond any amount, so it fails the same way infinity and NaN do.
        QTest::newRow("1e300") << 1LL << 1e300 << false << 0LL;
        QTest::newRow("negative overflow") << -922337203685477LL << 3.0 << false << 0LL;
    }
    void checkedArithmetic()
    {
        QFETCH(qint64, won);
        QFETCH(double, factor);
        QFETCH(bool, ok);
        QFETCH(qint64, expected);
        // good starts as the opposite of the expected flag, so a row passes only if times() writes
        // the flag itself.
        bool good = !ok;
        QCOMPARE(MoneyChecked::times(Money::won(won), factor, &good), Money::won(expected));
        QCOMPARE(good, ok);
    }
    void checkedSum()
    {
        bool ok = false;
        const Money big = Money::won(922337203685477LL);
        // Adding -1 to the large amount stays in range and reports success.
        QCOMPARE(MoneyChecked::plus(big, Money::won(-1), &ok), Money::won(922337203685476LL));
        QVERIFY(ok);
        MoneyChecked::plus(big, big, &ok);
        QVERIFY(!ok);
        MoneyChecked::plus(-big, -big, &ok);
        QVERIFY(!ok);
        // Sums of a few of the largest amounts a slip carries still fit.
        QVERIFY(MoneyChecked::plus(MoneyChecked::maxAmount(), MoneyChecked::maxAmount(), &ok) > MoneyChecked::maxAmount());
        QVERIFY(ok);
        // withinLimit rejects this amount, even though plus still accepts it as an operand.
        QVERIFY(!MoneyChecked::withinLimit(big));
    }

    void format_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("thousands") << 1234567.0 << "1,234,567";
        QTest::newRow("negative") << -1000.0 << "-1,000";
        // format rounds to whole won with halves going up, so 999.5 shows as 1,000.
        QTest::newRow("rounds") << 999.5 << "1,000";
    }
    void format()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Money::fromDouble(value).format(), text);
    }

    void dbValues()
    {
        // A null database value reads as a zero Money.
        QCOMPARE(Money::fromDb(QVariant()), Money());
        // Database numbers count ten-thousandths, so 15000 reads as 1.5 whether it arrives as an
        // integer or a string; a double of 24999.6 rounds to raw 25000.
        QCOMPARE(Money::fromDb(QVariant(qlonglong(15000))), Money::fromDouble(1.5));
        QCOMPARE(Money::fromDb(QVariant(u"25000"_s)), Money::fromDouble(2.5));
        QCOMPARE(Money::fromDb(QVariant(24999.6)), Money::fromRaw(25000));
        // toDb and fromDb round-trip a whole amount.
        QCOMPARE(Money::fromDb(Money::won(77).toDb()), Money::won(77));
    }

    void parse()
    {
        bool ok = false;
        QCOMPARE(Money::parse(u"1,234"_s, &ok), Money::won(1234));
        QVERIFY(ok);
        // Text with a unit suffix is refused, and the refusal is reported through ok.
        Money::parse(u"12원"_s, &ok);
        QVERIFY(!ok);
        // toPlain keeps the fraction and adds no grouping.
        QCOMPARE(Money::fromDouble(12.5).toPlain(), u"12.5"_s);
        // 1000 times 0.15 gives exactly 150.
        QCOMPARE((Money::won(1000) * 0.15), Money::won(150));
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
