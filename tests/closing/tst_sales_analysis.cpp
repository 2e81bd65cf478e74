/*
 * Checks the sales-analysis queries and their screens against one small shop. Before each test the
 * database is emptied and refilled by shop(), so no test sees another's writes. The helpers below
 * insert rows straight into the tables, converting money through Money::toDb, and each query
 * result is read through a QueryListModel built by listOf. The data-driven tests pair a _data
 * table of filters with expected rows written as colon-joined strings, so a failing QCOMPARE shows
 * every differing row at once. The screen tests register the analysis forms once in initTestCase
 * and then create them by form name through ScreenRegistry.
 */
#include "TestDb.h"
#include "closing/SalesAnalysis.h"
#include "closing/ui/AnalysisScreens.h"
#include "closing/ui/AnalysisScreen.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Money.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/ScreenRegistry.h"
#include "reports/Report.h"
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {
// Converts whole won into the stored money form, so the insert helpers can take plain integers.
QVariant won(qint64 w) { return Money::won(w).toDb(); }

void product(const QString &code, const QString &name, const QString &cls, const QString &price, const QString &key,
             const QString &maker, const QString &supplier, double stock)
{
    // The product's own supplier is also written as its 최근매입처, which the turnover test reads back
    // as that partner's name.
    Db::run("INSERT INTO 사용상품 (제품코드, 제품명, 제품분류, 가격분류, 구분키, 제조사, 매입거래처, 재고수량, 바코드, 규격, Del_Chk, "
            "최근매입처, 최근매입일) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '', 0, ?, '20240301')",
            {code, name, cls, price, key, maker, supplier, stock, supplier});
}
// A nonzero transfer goes into 재고단가여부. Only T1 gets one: the sales and turnover figures leave T1's
// slips out, while the cash summary counts them.
void partner(const QString &code, const QString &name, int transfer = 0)
{
    Db::run("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, 미금액, 거래금액, Del_Chk, 재고단가여부) VALUES (?, ?, 1, 0, 0, 0, ?)",
            {code, name, transfer});
}
// The unpaid amount is derived, not passed: total minus cash, card and discount. Slip 0002, for
// example, gives 10000 - 6000 - 4000 - 200 = -200. Store defaults to 0001 and staff to 01.
void slip(const QString &date, const QString &no, int kind, const QString &partner, qint64 total, qint64 cash = 0, qint64 card = 0,
          qint64 discount = 0, const QString &staff = "01", int del = 0, const QString &store = "0001", int reason = 0)
{
    Db::run("INSERT INTO 전표마스터 (작업일자, 전표번호, 거래처코드, 거래금액, 전표종류, 현금, 카드, 할인, 송금, 미대금, 결제, 매장코드, 담당코드, "
            "Del_Chk, 재고단가여부, 조정전표사유) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?, 0, ?)",
            {date, no, partner, won(total), kind, won(cash), won(card), won(discount), won(total - cash - card - discount), store, staff,
             del, reason});
}
// stockAfter fills 현재고, the stock after the line, which the turnover average sums. Profit is
// stored as given, not computed from the price.
void line(const QString &date, const QString &no, int seq, int kind, const QString &code, double qty, qint64 price, qint64 profit,
          double stockAfter)
{
    Db::run("INSERT INTO 입출상품 (작업일자, 전표번호, 일련번호, 제품코드, 수량, 거래단가, 이익금, 전표종류, 현재고, Del_Chk, 재고단가여부) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)",
            {date, no, seq, code, qty, won(price), won(profit), kind, stockAfter});
}
}

class TestSalesAnalysis : public QObject
{
    Q_OBJECT

    // Sales on the 1st (closed), a sale line of -3 on the 2nd, a product
    // with no stock on the 3rd, plus an internal transfer, a deleted slip
    // and a slip of another store that must never count.
    void shop()
    {
        // The queries are expected to keep only rows of the current store, so slip 0006 (store
        // 0002) drops out of every figure.
        app().StoreCode = "0001";
        // A1 and C1 share class 01, price group P1 and 구분키, and B1 and D1 share the other values.
        // C1 never gets a line and D1 has zero stock; the turnover cases rely on both.
        product("A1", "사과", "01", "P1", "00100200301", "가나농장", "S1", 5);
        product("B1", "배", "02", "P2", "00100300401", "다라농장", "S2", 9);
        product("C1", "감", "01", "P1", "00100200301", "가나농장", "S1", 3);
        product("D1", "대추", "02", "P2", "00100300401", "다라농장", "S2", 0);
        partner("K1", "손님1");
        partner("K2", "손님2");
        partner("S1", "농협");
        partner("T1", "직영점", 1);
        // Class 02 carries Del_Chk 2, so the group test expects B1 under 미분류 rather than under the
        // name 옛이름.
        Db::run("INSERT INTO 상품분류코드 (분류코드, 분류명칭, Del_Chk) VALUES ('01', '과일', 0), ('02', '옛이름', 2)");
        Db::run("INSERT INTO 코드대분류 (분류키, 분류명, 사용구분, 순서, Del_Chk) VALUES ('002', '국산', 1, 1, 0), ('003', '수입', 1, 2, 0)");

        // Purchase of 20 A1 at 600 paid in cash: the 12000 that shows as 매입 and 결제계.
        slip("20240301", "0001", 0, "S1", 12000, 12000);
        line("20240301", "0001", 1, 0, "A1", 20, 600, 0, 20);
        // The one ordinary sale: 10000 split as 6000 cash and 4000 card with 200 discount. Its
        // lines carry profits of 2400 and 800.
        slip("20240301", "0002", 1, "K1", 10000, 6000, 4000, 200, "01");
        line("20240301", "0002", 1, 1, "A1", 8, 1000, 2400, 12);
        line("20240301", "0002", 2, 1, "B1", 4, 500, 800, 6);
        // A customer return (kind 2) of 2 A1 with -600 profit, which nets A1 to 6 units, 6000 won
        // and 1800 profit.
        slip("20240301", "0003", 2, "K1", 2000, 2000);
        line("20240301", "0003", 1, 2, "A1", 2, 1000, -600, 14);
        // Sale to the transfer partner T1. A1 therefore sells 8, not 108, but the 100000 cash
        // still shows in the cash summary.
        slip("20240301", "0004", 1, "T1", 100000, 100000);
        line("20240301", "0004", 1, 1, "A1", 100, 1000, 0, 0);
        // Marked deleted (Del_Chk 1), so it is never counted.
        slip("20240301", "0005", 1, "K1", 50000, 50000, 0, 0, "01", 1);
        line("20240301", "0005", 1, 1, "A1", 50, 1000, 0, 0);
        slip("20240301", "0006", 1, "K1", 7000, 7000, 0, 0, "01", 0, "0002");
        line("20240301", "0006", 1, 1, "A1", 7, 1000, 0, 0);
        // On the 2nd, which is unclosed at first: a sale of -1500 whose line is -3 B1. It counts
        // in product sales, and in the March total of 8500 once the 2nd is closed.
        slip("20240302", "0001", 1, "K2", -1500, -1500, 0, 0, "02");
        line("20240302", "0001", 1, 1, "B1", -3, 500, -600, 9);
        // Kind 9 slip with reason 1 and only a 500 discount. It raises totalDiscount to 200 + 500
        // = 700.
        slip("20240302", "0002", 9, "K1", 0, 0, 0, 500, "01", 0, "0001", 1);
        // Kind 6 slip with 1000 cash and no total. This collection appears as 수금결제 once the 2nd is
        // closed.
        slip("20240302", "0003", 6, "K1", 0, 1000);
        // Sale of D1 on the 3rd, which is never closed. It keeps D1 out of the LastSale
        // preselection on the 2nd.
        slip("20240303", "0001", 1, "K1", 700, 700);
        line("20240303", "0001", 1, 1, "D1", 1, 700, 100, 0);
        // Only the 1st is closed, so the closed-day summaries see the 1st alone.
        Db::run("INSERT INTO 마감이력 (마감번호, 마감일자, 마감메모, 마감구분, 담당자, Del_Chk, 시행기준일자) "
                "VALUES ('00001', '20240301', '', 1, '', 0, '20240301')");
    }

    // The caller chooses the parent. The tests pass nullptr and own the model through
    // QScopedPointer.
    static QueryListModel *listOf(const AnalysisQuery &q, QObject *parent)
    {
        auto *m = new QueryListModel(parent);
        m->setQuery(q.sql, q.binds);
        return m;
    }

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        // Registered once for the whole run; later tests create screens by form name.
        AnalysisScreens::registerScreens();
    }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        // Every test starts from identical data, so closing rows or order lines added by one test
        // never reach the next.
        TestDb::clearAll();
        shop();
    }

    void productSales_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("salesOnly");
        // "code:quantity:amount:profit" per listed product, by name
        QTest::addColumn<QStringList>("rows");
        // B1 nets 4 - 3 = 1 unit, 2000 - 1500 = 500 won and 800 - 600 = 200 profit. A1 nets the
        // sale of 8 and the return of 2. C1 has no lines and D1 sells only on the 3rd, so neither
        // is listed.
        QTest::newRow("all") << "" << "" << false << QStringList{"B1:1:500:200", "A1:6:6000:1800"};
        // salesOnly drops the return, so A1 goes back to the 8 sold. B1's -3 line is on a sale
        // slip and stays.
        QTest::newRow("sales only") << "" << "" << true << QStringList{"B1:1:500:200", "A1:8:8000:2400"};
        QTest::newRow("classification") << "제품분류" << "01" << false << QStringList{"A1:6:6000:1800"};
        QTest::newRow("price group") << "가격분류" << "P2" << false << QStringList{"B1:1:500:200"};
        // levels holds one value per level, with an empty first entry. Only B1's 구분키 matches 003
        // at the second level.
        QTest::newRow("level 2") << "level2" << "003" << false << QStringList{"B1:1:500:200"};
        // A name matches only as a prefix unless nameContains is set: 과 is inside 사과 but does not
        // start it.
        QTest::newRow("name prefix") << "name" << "사" << false << QStringList{"A1:6:6000:1800"};
        QTest::newRow("name prefix misses") << "name" << "과" << false << QStringList{};
        QTest::newRow("name contains") << "contains" << "과" << false << QStringList{"A1:6:6000:1800"};
        QTest::newRow("code") << "code" << "B" << false << QStringList{"B1:1:500:200"};
        QTest::newRow("maker") << "maker" << "다라" << false << QStringList{"B1:1:500:200"};
        // K2's only line is the negative one on the 2nd.
        QTest::newRow("customer") << "customer" << "K2" << false << QStringList{"B1:-3:-1500:-600"};
        QTest::newRow("supplier") << "supplier" << "S1" << false << QStringList{"A1:6:6000:1800"};
        // Staff 01 excludes K2's slip (staff 02), so B1 keeps all 4 units. A1 still nets the
        // return, whose slip defaults to staff 01.
        QTest::newRow("staff") << "staff" << "01" << false << QStringList{"B1:4:2000:800", "A1:6:6000:1800"};
        // A % in the name must match itself rather than act as an SQL wildcard, so nothing is
        // listed.
        QTest::newRow("wildcard is literal") << "name" << "%" << false << QStringList{};
    }
    void productSales()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, salesOnly);
        QFETCH(QStringList, rows);
        ProductSalesFilter f;
        // Dashed dates here and plain yyyyMMdd in the other tests are both expected to select the
        // 1st and the 2nd.
        f.from = "2024-03-01";
        f.to = "2024-03-02";
        f.salesOnly = salesOnly;
        // Each case sets at most one filter field and leaves the rest at their defaults.
        if (field == "제품분류") f.제품분류 = value;
        if (field == "가격분류") f.가격분류 = value;
        if (field == "level2") f.levels = {"", value};
        if (field == "name") f.name = value;
        if (field == "contains") { f.name = value; f.nameContains = true; }
        if (field == "code") f.code = value;
        if (field == "maker") f.maker = value;
        if (field == "customer") f.customer = value;
        if (field == "supplier") f.supplier = value;
        if (field == "staff") f.staff = value;
        QScopedPointer<QueryListModel> m(listOf(SalesAnalysis::productSales(f), nullptr));
        QStringList got;
        // Quantities pass through QString::number so that 1.0 prints as 1, and amounts print as
        // plain won.
        for (int i = 0; i < m->totalRows(); ++i)
            got << m->value(i, "제품코드").toString() + ":" + QString::number(m->value(i, "판매량").toDouble()) + ":"
                       + Money::fromDb(m->value(i, "판매금액")).toPlain() + ":" + Money::fromDb(m->value(i, "이익금총계")).toPlain();
        QCOMPARE(got, rows);
        // Expected true only when no filter field is set; salesOnly alone does not count as a
        // filter.
        QCOMPARE(SalesAnalysis::listsAllProducts(f), field.isEmpty());
    }

    void productExtras()
    {
        ProductSalesFilter f;
        f.from = "20240301";
        f.to = "20240302";
        // averageDays 2 turns A1's 6 units into a 평균판매량 of 3. recentDays 1 counts only the 2nd,
        // where A1 sold nothing and B1 sold -3.
        f.averageDays = 2;
        f.recentDays = 1; // the 2nd only
        QScopedPointer<QueryListModel> m(listOf(SalesAnalysis::productSales(f), nullptr));
        // Rows come in name order, so B1 (배) is row 0 and A1 (사과) is row 1.
        QCOMPARE(m->totalRows(), 2);
        QCOMPARE(m->value(1, "제품코드").toString(), QString("A1"));
        QCOMPARE(m->value(1, "평균판매량").toDouble(), 3.0);
        QCOMPARE(m->value(1, "최근판매량").toDouble(), 0.0);
        QCOMPARE(m->value(0, "최근판매량").toDouble(), -3.0);
        QCOMPARE(m->value(1, "매출수량").toInt(), 1); // a return of a positive quantity is not a sale
        QCOMPARE(m->value(0, "매출수량").toInt(), 1); // the line of -3 is not a sale
        // The share of the period amount: 6000 out of 6000 + 500 = 6500, about 92.31%.
        QVERIFY(qAbs(m->value(1, "판매비율").toDouble() - 6000.0 * 100 / 6500) < 0.01);
        // Stock comes from the product master (5), not from the lines' 현재고.
        QCOMPARE(m->value(1, "재고수량").toDouble(), 5.0);
        // 200 from the sale on the 1st plus 500 from the kind 9 slip on the 2nd.
        QCOMPARE(SalesAnalysis::totalDiscount("20240301", "20240302"), Money::won(700));
        int days = -1;
        // Only plain non-negative digits parse: 3O with a letter O fails, and so does -1.
        QVERIFY(SalesAnalysis::parseDays("30", &days));
        QCOMPARE(days, 30);
        QVERIFY(!SalesAnalysis::parseDays("3O", &days));
        QVERIFY(!SalesAnalysis::parseDays("-1", &days));
    }

    void groups_data()
    {
        QTest::addColumn<QList<SalesGroup>>("groups");
        QTest::addColumn<QStringList>("rows"); // "name:quantity:amount"
        QTest::newRow("classification, renamed group unused")
            << QList<SalesGroup>{SalesGroup::제품분류} << QStringList{"과일:6:6000", "미분류:1:500"};
        QTest::newRow("large class") << QList<SalesGroup>{SalesGroup::Level2} << QStringList{"국산:6:6000", "수입:1:500"};
        // With two groupings, each group name joins both names with " / ".
        QTest::newRow("combined") << QList<SalesGroup>{SalesGroup::제품분류, SalesGroup::Level2}
                                  << QStringList{"과일 / 국산:6:6000", "미분류 / 수입:1:500"};
    }
    void groups()
    {
        QFETCH(QList<SalesGroup>, groups);
        QFETCH(QStringList, rows);
        ProductSalesFilter f;
        f.from = "20240301";
        f.to = "20240302";
        QScopedPointer<QueryListModel> m(listOf(SalesAnalysis::groupSales(f, groups), nullptr));
        QStringList got;
        for (int i = 0; i < m->totalRows(); ++i)
            got << m->value(i, "그룹명").toString() + ":" + QString::number(m->value(i, "판매량").toDouble()) + ":"
                       + Money::fromDb(m->value(i, "판매금액")).toPlain();
        QCOMPARE(got, rows);
        // Whatever the grouping, the 매출비율 shares must add up to 100.
        double share = 0;
        for (int i = 0; i < m->totalRows(); ++i)
            share += m->value(i, "매출비율").toDouble();
        QVERIFY(qAbs(share - 100) < 0.01);
        // An empty grouping yields an empty statement instead of SQL.
        QVERIFY(SalesAnalysis::groupSales(f, {}).sql.isEmpty());
    }

    void summariesOfClosedDays()
    {
        QCOMPARE(SalesAnalysis::lastClosedDay(), QString("20240301"));
        QScopedPointer<QueryListModel> m(listOf(SalesAnalysis::salesSummary("20240301", "20240303", false), nullptr));
        QCOMPARE(m->totalRows(), 1); // the 2nd and 3rd are not closed
        QCOMPARE(m->value(0, "일자").toString(), QString("20240301"));
        // Only slip 0002 counts: the transfer, deleted and other-store slips are left out, and the
        // return shows separately as 반입.
        QCOMPARE(Money::fromDb(m->value(0, "매출")), Money::won(10000));
        QCOMPARE(Money::fromDb(m->value(0, "반입")), Money::won(2000));
        QCOMPARE(Money::fromDb(m->value(0, "매입")), Money::won(12000));
        // Profit nets the return line's -600: 3200 - 600 = 2600.
        QCOMPARE(Money::fromDb(m->value(0, "매출이익")), Money::won(2400 + 800 - 600));
        const SalesSummaryTotals t = SalesAnalysis::salesTotals("20240301", "20240303");
        // Totals net the return: 10000 - 2000 = 8000 sold, and 6000 cash + 4000 card - 2000
        // refunded = 8000 paid.
        QCOMPARE(t.매출총계, Money::won(8000));
        QCOMPARE(t.매입총계, Money::won(12000));
        QCOMPARE(t.매출결제, Money::won(8000));
        QCOMPARE(t.매출할인, Money::won(200));
        QCOMPARE(t.매출이익, Money::won(2600));
        // 2600 / 8000 × 100 = 32.5%. A zero profit gives 0%, and any profit over zero sales gives
        // 100% instead of a division by zero.
        QCOMPARE(SalesAnalysis::profitRateCaption(t.매출이익, t.매출총계), QString("이익율: 32.5%"));
        QCOMPARE(SalesAnalysis::profitRateCaption(Money(), t.매출총계), QString("이익율: 0%"));
        QCOMPARE(SalesAnalysis::profitRateCaption(Money::won(5), Money()), QString("이익율: 100%"));

        // Staff 01's sale of 10000 minus the return of 2000 on the same staff.
        QScopedPointer<QueryListModel> staff(listOf(SalesAnalysis::staffSummary("20240301", "20240301"), nullptr));
        QCOMPARE(staff->totalRows(), 1);
        QCOMPARE(Money::fromDb(staff->value(0, "매출금액")), Money::won(8000));

        QScopedPointer<QueryListModel> cash(listOf(SalesAnalysis::cashSummary("20240301", "20240303", false), nullptr));
        QCOMPARE(cash->totalRows(), 1);
        // Cash includes the 100000 from the transfer slip that the sales figures exclude, less the
        // 2000 refunded. 수금계 then adds the 4000 card.
        QCOMPARE(Money::fromDb(cash->value(0, "현금수금")), Money::won(6000 - 2000 + 100000));
        QCOMPARE(Money::fromDb(cash->value(0, "카드수금")), Money::won(4000));
        QCOMPARE(Money::fromDb(cash->value(0, "수금계")), Money::won(108000));
        // 결제계 and 지출총계 are both the 12000 paid for the purchase.
        QCOMPARE(Money::fromDb(cash->value(0, "결제계")), Money::won(12000));
        const CashSummaryTotals c = SalesAnalysis::cashTotals("20240301", "20240303");
        QCOMPARE(c.수금입출, Money::won(108000));
        QCOMPARE(c.지출총계, Money::won(12000));

        // Closing the 2nd brings in the collection and the negative sale.
        Db::run("INSERT INTO 마감이력 (마감번호, 마감일자, 마감메모, 마감구분, 담당자, Del_Chk, 시행기준일자) "
                "VALUES ('00001', '20240302', '', 1, '', 0, '20240302')");
        // With the 2nd closed, the kind 6 slip's 1000 appears as the collection.
        QCOMPARE(SalesAnalysis::cashTotals("20240301", "20240303").수금결제, Money::won(1000));
        // Monthly mode keys rows by yyyyMM: 10000 on the 1st plus -1500 on the 2nd. The 3rd's 700
        // is still unclosed.
        QScopedPointer<QueryListModel> month(listOf(SalesAnalysis::salesSummary("20240301", "20240331", true), nullptr));
        QCOMPARE(month->totalRows(), 1);
        QCOMPARE(month->value(0, "일자").toString(), QString("202403"));
        QCOMPARE(Money::fromDb(month->value(0, "매출")), Money::won(8500));
    }

    void nothingClosed()
    {
        // With no closing history no day counts as closed, so there are no rows and the totals are
        // zero Money.
        Db::run("DELETE FROM 마감이력");
        QScopedPointer<QueryListModel> m(listOf(SalesAnalysis::salesSummary("20240301", "20240303", false), nullptr));
        QCOMPARE(m->totalRows(), 0);
        QCOMPARE(SalesAnalysis::salesTotals("20240301", "20240303").매출, Money());
    }

    void turnover_data()
    {
        QTest::addColumn<int>("bound");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("stockOnly");
        QTest::addColumn<QStringList>("codes");
        // Every product with lines in the period, in name order (대추, 배, 사과). C1 has no lines and
        // is absent.
        QTest::newRow("all") << int(TurnoverFilter::NoBound) << 0.0 << false << QStringList{"D1", "B1", "A1"};
        // A1's turnover is 8 × 100 / (46 / 3) ≈ 52.2, and A1 is the only product listed at 50 or
        // more.
        QTest::newRow("at least 50") << int(TurnoverFilter::AtLeast) << 50.0 << false << QStringList{"A1"};
        QTest::newRow("at most 50") << int(TurnoverFilter::AtMost) << 50.0 << false << QStringList{"D1", "B1"};
        // stockOnly drops D1, whose master stock is 0.
        QTest::newRow("with stock") << int(TurnoverFilter::NoBound) << 0.0 << true << QStringList{"B1", "A1"};
    }
    void turnover()
    {
        QFETCH(int, bound);
        QFETCH(double, value);
        QFETCH(bool, stockOnly);
        QFETCH(QStringList, codes);
        TurnoverFilter f;
        f.from = "20240301";
        f.to = "20240303";
        f.bound = TurnoverFilter::Bound(bound);
        f.boundValue = value;
        f.stockOnly = stockOnly;
        QScopedPointer<QueryListModel> m(listOf(SalesAnalysis::turnover(f), nullptr));
        QStringList got;
        for (int i = 0; i < m->totalRows(); ++i)
            got << m->value(i, "제품코드").toString();
        QCOMPARE(got, codes);
        const int a = m->find("제품코드", "A1");
        if (a >= 0) {
            // 8 units sold: the transfer, deleted and other-store lines are left out.
            QCOMPARE(m->value(a, "판매수량").toDouble(), 8.0);
            // The 현재고 values 20, 12 and 14 sum to 46, divided here by 3, the days in the period;
            // turnoverPreselection divides the same sum by 2.
            QVERIFY(qAbs(m->value(a, "평균재고").toDouble() - 46.0 / 3) < 0.001);
            QVERIFY(qAbs(m->value(a, "회전율").toDouble() - 800.0 * 3 / 46) < 0.001);
            // The recent supplier is shown by partner name, so S1 appears as 농협.
            QCOMPARE(m->value(a, "최근매입처").toString(), QString("농협"));
        }
        const int d = m->find("제품코드", "D1");
        if (d >= 0) {
            // Zero average stock gives a turnover of 0 instead of a division by zero.
            QCOMPARE(m->value(d, "평균재고").toDouble(), 0.0);
            QCOMPARE(m->value(d, "회전율").toDouble(), 0.0);
        }
    }

    void turnoverPreselection()
    {
        TurnoverFilter f;
        f.from = "20240301";
        f.to = "20240303";
        // LastSale with beforeDate keeps products last sold on or before the 2nd: B1 (the 2nd) and
        // A1 (the 1st). D1, sold on the 3rd, drops out, and C1, never sold, is not listed.
        f.basis = TurnoverFilter::LastSale;
        f.basisDate = "20240302";
        f.beforeDate = true; // not sold after the 2nd
        QScopedPointer<QueryListModel> m(listOf(SalesAnalysis::turnover(f), nullptr));
        QStringList got;
        for (int i = 0; i < m->totalRows(); ++i)
            got << m->value(i, "제품코드").toString();
        QCOMPARE(got, QStringList({"B1", "A1"}));
        // averageDivisor replaces the default divisor, so 46 / 2 = 23.
        f.averageDivisor = 2;
        m.reset(listOf(SalesAnalysis::turnover(f), nullptr));
        QCOMPARE(m->value(m->find("제품코드", "A1"), "평균재고").toDouble(), 23.0);
    }

    void orderList()
    {
        RecordingSink &sink = TestDb::sink();
        sink.clear();
        // An empty selection adds nothing and tells the user why.
        QCOMPARE(SalesAnalysis::addToOrderList({}), 0);
        QCOMPARE(sink.messages.last().text, QString("선택된 상품이 존재하지 않습니다."));
        // Rows go pending under 임시번호 1 with an empty 발주번호. A negative quantity is stored as 0, and
        // each row takes the product's 매입거래처.
        QCOMPARE(SalesAnalysis::addToOrderList({{"A1", 6}, {"B1", -2}}), 2);
        auto pending = [] {
            QStringList out;
            for (const QVariantList &r : Db::select("SELECT 제품코드, 주문수량, 거래처코드 FROM 발주상품 WHERE 임시번호 = 1 AND 발주번호 = '' "
                                                    "ORDER BY 제품코드"))
                out << r.at(0).toString() + ":" + QString::number(r.at(1).toDouble()) + ":" + r.at(2).toString();
            return out;
        };
        QCOMPARE(pending(), QStringList({"A1:6:S1", "B1:0:S2"}));
        // answers supplies the reply to the next question. Declining the duplicate leaves A1 at 6.
        sink.answers = {false};
        QCOMPARE(SalesAnalysis::addToOrderList({{"A1", 9}}), 0);
        // The duplicate notice comes before a later message, so it is read second from the end.
        QVERIFY(sink.messages.at(sink.messages.size() - 2).text.startsWith("사과 상품은 이미 발주목록에 존재합니다."));
        QCOMPARE(pending(), QStringList({"A1:6:S1", "B1:0:S2"}));
        sink.answers = {true};
        // Accepting replaces the pending quantity with 9 rather than adding 9 to 6.
        QCOMPARE(SalesAnalysis::addToOrderList({{"A1", 9}}), 1);
        QCOMPARE(pending(), QStringList({"A1:9:S1", "B1:0:S2"}));
        QCOMPARE(sink.messages.last().text, QString("작성된 발주목록은 [자동발주]화면에서 할 수 있습니다."));
    }

    void printsEveryScreen()
    {
        // Reports go to a PDF presenter whose shown counter rises once per document shown.
        PdfPresenter pdf(TestDb::programFolder() + "/out");
        setReportPresenter(&pdf);
        Report::installDefaultForms();
        RecordingSink &sink = TestDb::sink();
        int shown = 0;
        for (const char *form : {"frm상품매출현황", "frm상품매출현황_그룹별", "frm판매집계_매출집계_마감후", "frm판매집계_현금집계_마감후",
                                 "frm회전율분석"}) {
            QScopedPointer<QWidget> w(ScreenRegistry::create(QString::fromUtf8(form)));
            auto *s = qobject_cast<AnalysisScreen *>(w.data());
            QVERIFY(s);
            s->setPeriod("20240301", "20240303");
            s->reload();
            // Every screen needs rows for the period; with none, print would refuse and shown
            // would not advance.
            QVERIFY2(s->model()->totalRows() > 0, form);
            sink.clear();
            s->print();
            // A warning icon marks a refused print, and its text becomes the failure message.
            QVERIFY2(sink.messages.isEmpty() || sink.messages.last().icon != MsgIcon::Warning,
                     qPrintable(sink.messages.isEmpty() ? QString() : sink.messages.last().text));
            QCOMPARE(pdf.shown, ++shown);
        }
        QScopedPointer<QWidget> w(ScreenRegistry::create("frm회전율분석"));
        auto *s = qobject_cast<AnalysisScreen *>(w.data());
        // With a period that has no data, print must not show a document and must say why.
        s->setPeriod("20250101", "20250102");
        s->reload();
        sink.clear();
        s->print();
        QCOMPARE(pdf.shown, shown);
        QCOMPARE(sink.messages.last().text, QString("출력할 목록이 없습니다"));
        // The global presenter points at the local pdf, so it is cleared before pdf goes out of
        // scope.
        setReportPresenter(nullptr);
    }

    void screensRefuseBadInput_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Day counts must be digits only, so 7일, which carries a unit, is refused.
        QTest::newRow("average days") << "frm상품매출현황" << "txt평균판매기준일" << "7일" << "평균판매량 기준일은 숫자로 입력하셔야 합니다";
        QTest::newRow("recent days") << "frm상품매출현황" << "txt최근판매기준일" << "x" << "최근판매량 기준일은 숫자로 입력하셔야 합니다";
        QTest::newRow("no group") << "frm상품매출현황_그룹별" << "" << "" << "한가지 이상의 분류를 선택하셔야 합니다";
    }
    void screensRefuseBadInput()
    {
        QFETCH(QString, form);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QScopedPointer<QWidget> w(ScreenRegistry::create(form));
        auto *s = qobject_cast<AnalysisScreen *>(w.data());
        QVERIFY(s);
        s->setPeriod("20240301", "20240302");
        // For the grouped screen, unchecking chk그룹1 leaves no grouping selected.
        if (!field.isEmpty())
            w->findChild<QLineEdit *>(field)->setText(text);
        else
            w->findChild<QCheckBox *>("chk그룹1")->setChecked(false);
        TestDb::sink().clear();
        s->reload();
        // Exactly one message appears, and the model stays empty instead of reloading.
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages.first().text, message);
        QCOMPARE(s->model()->totalRows(), 0);
    }

    void screenByKeyboard()
    {
        QScopedPointer<QWidget> w(ScreenRegistry::create("frm상품매출현황"));
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("frm상품매출현황"));
        auto *s = qobject_cast<ProductSalesScreen *>(w.data());
        QVERIFY(s);
        s->setPeriod("20240301", "20240302");
        // The window must be exposed so the key press reaches the focused edit.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        auto *name = w->findChild<QLineEdit *>("txt상품명");
        QVERIFY(name);
        name->setFocus();
        name->insert("사");
        // F8 runs the search with the typed prefix 사, which leaves only A1.
        QTest::keyClick(name, Qt::Key_F8);
        QCOMPARE(s->model()->totalRows(), 1);
        QCOMPARE(s->model()->value(0, "제품코드").toString(), QString("A1"));
        // The footer shows the listed amount, 6000, with a thousands separator.
        QVERIFY(s->footerText().contains("6,000"));
        // The remaining forms are only checked to be creatable under their form name.
        for (const char *form : {"frm상품매출현황_그룹별", "frm판매집계_매출집계_마감후", "frm판매집계_현금집계_마감후", "frm회전율분석"}) {
            QScopedPointer<QWidget> o(ScreenRegistry::create(QString::fromUtf8(form)));
            QVERIFY(o);
            QCOMPARE(o->objectName(), QString::fromUtf8(form));
        }
    }
};

QTEST_MAIN(TestSalesAnalysis)
#include "tst_sales_analysis.moc"
