// The pure partner price rule.
#include "partners/PartnerPriceRules.h"
#include <QTest>

class TestPartnerPriceRules : public QObject
{
    Q_OBJECT

private slots:
    // Each row fixes a mode, a side (1 sale, 0 purchase, as the row names put it), a yyyymmdd
    // query date and the expected won amount; mode 4 stands for a mode the rule does not know and
    // must give zero.
    void price_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("date");
        QTest::addColumn<qint64>("price");
        // Product P1 (class 07, cost 3000, base 5000), partner rate 20 %;
        // rows: P1 from 1 March 1,000, from 1 May 900 (two rows that day:
        // the higher key wins), class 07 at 10 %.
        QTest::newRow("before any row") << 2 << 1 << "20240228" << 0LL;
        QTest::newRow("first day") << 2 << 1 << "20240301" << 1000LL;
        QTest::newRow("day before change") << 2 << 1 << "20240430" << 1000LL;
        QTest::newRow("change day, higher key") << 2 << 1 << "20240501" << 900LL;
        QTest::newRow("purchase side") << 2 << 0 << "20240501" << 700LL;
        // The class row starts on 20240601, after the query date, yet its 10 % still gives 5000 −
        // 500 = 4500, so the class mode does not filter by start date; the purchase side keeps the
        // 3000 cost.
        QTest::newRow("class rate, sale") << 3 << 1 << "20240101" << 4500LL;
        QTest::newRow("class rate, purchase") << 3 << 0 << "20240101" << 3000LL;
        // Modes 1 and 5 both apply the partner's standing 20 %: 5000 − 1000 = 4000 on sale, and
        // the unreduced 3000 cost on purchase.
        QTest::newRow("standing rate") << 1 << 1 << "20240501" << 4000LL;
        QTest::newRow("standing rate, mode 5") << 5 << 1 << "20240501" << 4000LL;
        QTest::newRow("standing rate, purchase") << 1 << 0 << "20240501" << 3000LL;
        QTest::newRow("unknown mode") << 4 << 1 << "20240501" << 0LL;
    }
    void price()
    {
        QFETCH(int, mode);
        QFETCH(int, side);
        QFETCH(QString, date);
        QFETCH(qint64, price);
        PartnerPriceInput in;
        in.제품코드 = "P1";
        in.제품분류 = "07";
        in.입고단가 = Money::won(3000);
        in.기본단가 = Money::won(5000);
        in.거래처할인율 = 20;
        // Rows are deliberately out of key and date order, so the expectations hold only if the
        // rule takes the latest start date not after the query and, on a tie, the higher key
        // (…0002 with 900 beats …0001 with 950).
        in.rows = {{"202405010001", "P1", "20240501", Money::won(650), Money::won(950), 0},
                   {"202403010001", "P1", "20240301", Money::won(650), Money::won(1000), 0},
                   {"202405010002", "P1", "20240501", Money::won(700), Money::won(900), 0},
                   {"202401010001", "07", "20240601", Money(), Money(), 10}};
        QCOMPARE(PartnerPriceRules::price(in, date, mode, side), Money::won(price));
    }

    void noClassRow()
    {
        PartnerPriceInput in;
        in.제품코드 = "P2";
        in.제품분류 = "08";
        in.기본단가 = Money::won(5000);
        in.rows = {{"202401010001", "07", "20240101", Money(), Money(), 10}};
        // P2's class 08 has no row, and no row names P2, so both the class mode and the
        // per-partner mode come back with an empty Money.
        QCOMPARE(PartnerPriceRules::price(in, "20240501", 3, 1), Money());
        QCOMPARE(PartnerPriceRules::price(in, "20240501", 2, 1), Money());
    }
};

// A GUI-less main is enough because the rule is exercised without any widgets.
QTEST_GUILESS_MAIN(TestPartnerPriceRules)
#include "tst_partner_price_rules.moc"
