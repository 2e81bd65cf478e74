/*
 * Checks the pre-closing summaries on one day of slips built through the shared slip fixture. It
 * covers the open-day figures, the sellers list, the printed report, product lookup and movements,
 * receiving by supplier, and the three screens that show them. init empties the database and
 * rebuilds the same slips before every test. Screens are registered once and created by form name,
 * and when TVX_SHOT is set each one is also saved as an image.
 */
#include "TestDb.h"
#include "closing/ui/SummaryData.h"
#include "closing/ui/SummaryScreen.h"
#include "closing/ui/SummaryScreens.h"
#include "core/ui/ScreenRegistry.h"
#include "slips/SlipFixture.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString day = u"20250310"_s;
// Lets the tests write expected amounts as plain won.
Money won(qint64 w) { return Money::won(w); }
}

class TestSummaries : public QObject
{
    Q_OBJECT

    // A purchase of 10, two sales (cash, card), a customer return, a return
    // to the supplier, another supplier's purchase and a cancelled sale.
    void slips()
    {
        Fx::shop();
        Fx::product(u"P1"_s, u"사과"_s, 1000, 1500, u"8801"_s);
        Fx::product(u"P2"_s, u"배"_s, 500, 900);
        Fx::partner(u"S1"_s, 0, u"가나상사"_s);
        Fx::partner(u"S2"_s, 0, u"다라상사"_s);
        Fx::partner(u"C1"_s, 1, u"손님"_s);
        // Purchase of 10 P1 at 1000 with 4000 paid, leaving S1 owing part of it.
        Fx::slip(0, day, u"S1"_s, {{u"P1"_s, 10, 1000}}, 4000);
        // The two sales of P1 at 1500 are 4500 in cash and 3000 by card, making 매출 7500.
        Fx::slip(1, day, u"C1"_s, {{u"P1"_s, 3, 1500}}, 4500);
        Fx::slip(1, day, u"C1"_s, {{u"P1"_s, 2, 1500}}, 0, 3000);
        // Customer return of one P1, refunding 1500.
        Fx::slip(2, day, u"C1"_s, {{u"P1"_s, 1, 1500}}, 1500);
        // Return of 2 P1 to S1, which is the 2000 반출.
        Fx::slip(3, day, u"S1"_s, {{u"P1"_s, 2, 1000}}, 0);
        Fx::slip(0, day, u"S2"_s, {{u"P2"_s, 10, 500}}, 5000);
        // This sale is cancelled by marking both its slip and its lines deleted, so no figure or
        // movement counts it.
        const cls전표마스터 gone = Fx::slip(1, day, u"C1"_s, {{u"P2"_s, 4, 900}}, 3600);
        Db::run("UPDATE 전표마스터 SET Del_Chk = 1 WHERE 작업일자 = ? AND 전표번호 = ?", {day, gone.전표번호});
        Db::run("UPDATE 입출상품 SET Del_Chk = 1 WHERE 작업일자 = ? AND 전표번호 = ?", {day, gone.전표번호});
    }

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        SummaryScreens::registerScreens();
    }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        slips();
    }

    void figures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("매출") << u"매출"_s << qint64(7500);
        QTest::newRow("반품") << u"반품"_s << qint64(1500);
        // 7500 sold minus 1500 returned.
        QTest::newRow("순매출") << u"순매출"_s << qint64(6000);
        QTest::newRow("카드") << u"카드"_s << qint64(3000);
        QTest::newRow("매입") << u"매입"_s << qint64(15000);
        QTest::newRow("반출") << u"반출"_s << qint64(2000);
        // Each P1 unit earns 1500 - 1000 = 500: five sold minus one returned gives 4 × 500.
        QTest::newRow("이익금") << u"이익금"_s << qint64(2000);
    }
    void figures()
    {
        QFETCH(QString, name);
        QFETCH(qint64, expected);
        const OpenDayFigures f = SummaryData::openDayFigures(day, day);
        const QMap<QString, Money> m{{u"매출"_s, f.매출}, {u"반품"_s, f.반품}, {u"순매출"_s, f.순매출}, {u"카드"_s, f.카드},
                                     {u"매입"_s, f.매입}, {u"반출"_s, f.반출}, {u"이익금"_s, f.이익금}};
        QCOMPARE(m.value(name), won(expected));
        // Another day has nothing.
        const OpenDayFigures other = SummaryData::openDayFigures(u"20250311"_s, u"20250311"_s);
        QCOMPARE(other.매출, Money());
        QCOMPARE(other.이익금, Money());
    }

    void sellers()
    {
        const QList<QSqlRecord> rows = SummaryData::sellers(day, day);
        Money total;
        for (const QSqlRecord &r : rows)
            total += Money::fromDb(r.value(u"매출금액"_s));
        // Seller amounts are net of the return and sum to 6000.
        QCOMPARE(total, won(6000));
    }

    void print()
    {
        Report::installDefaultForms();
        const ReportRequest rq = SummaryData::openDayReport(day, day, u"테스트상점"_s);
        QCOMPARE(rq.rows.size(), 1);
        // Column 1 of the single row holds the 7500 of sales, and column 5 holds 2000.
        QCOMPARE(rq.rows.first().value(1).value<Money>(), won(7500));
        QCOMPARE(rq.rows.first().value(5).value<Money>(), won(2000));
        ReportDocument doc;
        QCOMPARE(int(Report::build(rq, &doc)), int(ReportResult::Shown));
        QVERIFY(!doc.pages.isEmpty());
        // A day without slips produces no report rows.
        QVERIFY(SummaryData::openDayReport(u"20250311"_s, u"20250311"_s, QString()).rows.isEmpty());
    }

    void productMoves()
    {
        bool many = true;
        // The barcode finds P1 as the only match, which clears many.
        QCOMPARE(SummaryData::findProduct(u"8801"_s, &many), u"P1"_s);
        QVERIFY(!many);
        QCOMPARE(SummaryData::findProduct(u"배"_s), u"P2"_s);
        QCOMPARE(SummaryData::findProduct(u"없는상품"_s), QString());
        // Two names fit: nothing is guessed, the screen lets the user pick.
        Fx::product(u"P3"_s, u"사과즙"_s, 800, 1200);
        // Two products now match 사과, so nothing is returned and many is set.
        QCOMPARE(SummaryData::findProduct(u"사과"_s, &many), QString());
        QVERIFY(many);
        // An exact code still resolves to a single product.
        QCOMPARE(SummaryData::findProduct(u"P3"_s, &many), u"P3"_s);
        QVERIFY(!many);
        const QList<QSqlRecord> rows = SummaryData::productMoves(u"P1"_s, day, day);
        // P1 moved five times: the purchase, two sales, the customer return and the return to the
        // supplier.
        QCOMPARE(rows.size(), 5);
        double in = 0, out = 0;
        for (const QSqlRecord &r : rows) {
            in += r.value(u"입고"_s).toDouble();
            out += r.value(u"출고"_s).toDouble();
        }
        // In is 10 bought plus 1 returned; out is 3 + 2 sold plus 2 sent back, which leaves 4.
        QCOMPARE(in, 11.0);
        QCOMPARE(out, 7.0);
        QCOMPARE(rows.last().value(u"현재고"_s).toDouble(), 4.0);
        // The cancelled sale of P2 is not listed.
        QCOMPARE(SummaryData::productMoves(u"P2"_s, day, day).size(), 1);
    }

    void receiving_data()
    {
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<int>("rows");
        QTest::addColumn<qint64>("net");
        // S1 nets 10000 - 2000 = 8000, and S2 nets 5000.
        QTest::newRow("all") << QString() << 2 << qint64(13000);
        QTest::newRow("one") << u"S1"_s << 1 << qint64(8000);
        // Part of a supplier's name also matches.
        QTest::newRow("name") << u"다라"_s << 1 << qint64(5000);
        // The quote is bound as a value, so the text matches no supplier.
        QTest::newRow("quote") << u"S1' OR '1'='1"_s << 0 << qint64(0);
    }
    void receiving()
    {
        QFETCH(QString, supplier);
        QFETCH(int, rows);
        QFETCH(qint64, net);
        QueryListModel m;
        const SummaryQuery q = SummaryData::receivingBySupplier(day, day, supplier);
        QVERIFY(m.setQuery(q.sql, q.binds));
        QCOMPARE(m.totalRows(), rows);
        Money sum;
        for (int i = 0; i < m.totalRows(); ++i)
            sum += Money::fromDb(m.value(i, u"순매입"_s));
        QCOMPARE(sum, won(net));
        const int s1 = m.find(u"거래처코드"_s, u"S1"_s);
        if (s1 >= 0) {
            QCOMPARE(Money::fromDb(m.value(s1, u"매입금액"_s)), won(10000));
            QCOMPARE(Money::fromDb(m.value(s1, u"반출금액"_s)), won(2000));
            // S1 still owes 10000 - 4000 paid - 2000 returned = 4000.
            QCOMPARE(Money::fromDb(m.value(s1, u"미대금"_s)), won(4000));
        }
        QueryListModel d;
        const SummaryQuery sq = SummaryData::receivingSlips(u"S1"_s, day, day);
        QVERIFY(d.setQuery(sq.sql, sq.binds));
        // S1 has two slips: the purchase and the return.
        QCOMPARE(d.totalRows(), 2);
    }

    void screens()
    {
        std::unique_ptr<QWidget> w(ScreenRegistry::create(u"frm판매집계_마감전"_s));
        auto *s = qobject_cast<OpenSalesSummaryScreen *>(w.get());
        QVERIFY(s);
        QCOMPARE(s->objectName(), u"frm판매집계_마감전"_s);
        s->setPeriod(day, day);
        s->reload();
        QCOMPARE(s->figureText(u"순매출"_s), won(6000).format());
        QVERIFY(s->sellers()->rowCount() >= 1);
        s->resize(1024, 768);
        // A screenshot is taken only when TVX_SHOT names an output file.
        if (!qEnvironmentVariableIsEmpty("TVX_SHOT")) {
            s->show();
            QTest::qWait(50);
            s->grab().save(qEnvironmentVariable("TVX_SHOT"));
        }

        std::unique_ptr<QWidget> r(ScreenRegistry::create(u"frm입고현황"_s));
        auto *rs = qobject_cast<ReceivingScreen *>(r.get());
        QVERIFY(rs);
        rs->setPeriod(day, day);
        rs->reload();
        // Both suppliers with purchases on the day are listed.
        QCOMPARE(rs->suppliers()->totalRows(), 2);
        QVERIFY(rs->slips()->totalRows() >= 1);
        if (!qEnvironmentVariableIsEmpty("TVX_SHOT")) {
            rs->resize(1024, 768);
            rs->show();
            QTest::qWait(50);
            rs->grab().save(qEnvironmentVariable("TVX_SHOT") + u".receiving.png"_s);
        }

        std::unique_ptr<QWidget> p(ScreenRegistry::create(u"frm상품별입출조회"_s));
        auto *ps = qobject_cast<ProductMovesScreen *>(p.get());
        QVERIFY(ps);
        ps->setPeriod(day, day);
        ps->productEdit()->setText(u"P1"_s);
        ps->reload();
        QCOMPARE(ps->model()->rowCount(), 5);
        // An unknown product and a period backwards are told, not listed.
        TestDb::sink().clear();
        ps->productEdit()->setText(u"없는상품"_s);
        ps->reload();
        QCOMPARE(ps->model()->rowCount(), 0);
        QVERIFY(TestDb::sink().contains(u"해당 상품이 없습니다."_s));
        TestDb::sink().clear();
        s->setPeriod(u"20250311"_s, day);
        s->reload();
        // A backwards period is refused with a message, and the figures already shown stay
        // unchanged.
        QVERIFY(TestDb::sink().contains(u"시작일자가 종료일자보다 늦습니다."_s));
        QCOMPARE(s->figureText(u"순매출"_s), won(6000).format());
        if (!qEnvironmentVariableIsEmpty("TVX_SHOT")) {
            ps->resize(1024, 768);
            ps->show();
            QTest::qWait(50);
            ps->grab().save(qEnvironmentVariable("TVX_SHOT") + u".moves.png"_s);
        }
    }
};

QTEST_MAIN(TestSummaries)
#include "tst_summaries.moc"
