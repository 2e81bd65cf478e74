// Purchase orders: the proposal from stock levels, pending lines and the
// orders made by supplier, editing and deleting, turning an order into a
// receiving slip through the posting, and the target stock computation.
#include "TestDb.h"
#include "core/Settings.h"
#include "inventory/OrderEntry.h"
#include "inventory/OrderReorder.h"
#include "inventory/cls발주전표.h"
#include "slips/SlipCheck.h"
#include "slips/SlipFixture.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Sets a product's target stock, order unit, last supplier and warehouse quantity directly; a null
// supplier is written as an empty string, so this helper never puts NULL in that column.
void target(const QString &code, double target, double unit, const QString &supplier = QString(), double warehouse = 0)
{
    Db::run(u"UPDATE 사용상품 SET 적정재고 = ?, 주문단위 = ?, 최근매입처 = ?, 창고수량 = ? WHERE 제품코드 = ?"_s,
            {target, unit, supplier.isNull() ? QString(u""_s) : supplier, warehouse, code});
}

// Joins each difference the slip check reports into one text, one per line; empty means the books
// agree, otherwise the text explains a failed check.
QString checkText()
{
    QStringList out;
    for (const CheckDifference &d : SlipCheck::all())
        out << SlipCheck::format(d);
    return out.join(u'\n');
}

// One order of a supplier saved directly.
cls발주전표 order(const QString &date, const QString &supplier, const QList<QPair<QString, double>> &lines, qint64 price = 1000)
{
    // The order is saved at once through Action발주저장; the returned header carries the number the
    // save gave it, which the tests read back.
    cls발주전표 h;
    h.발주일자 = date;
    h.거래처코드 = supplier;
    // 작업구분 0 saves a new order; the tests use 1 to save changes to an existing one and 2 to delete
    // it.
    h.작업구분 = 0;
    QList<cls발주상품> ls;
    for (const auto &p : lines) {
        cls발주상품 l;
        l.제품코드 = p.first;
        l.제품명 = u"상품 "_s + p.first;
        l.주문수량 = p.second;
        l.입고단가 = Money::won(price);
        // Each line's amount is its price times its quantity, e.g. 2 at 1,000 is 2,000.
        l.금액 = Money::won(price) * p.second;
        l.거래처코드 = supplier;
        ls << l;
    }
    h.Action발주저장(ls);
    return h;
}
}

class TestOrders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    // Runs before each test: every table is emptied and the shop, two suppliers and three products
    // are laid down again, so no test sees another's data.
    void init()
    {
        TestDb::clearAll();
        Fx::shop();
        settings().ini.set(u"전표연습모드"_s, 0);
        Fx::partner(u"S00001"_s, 0, u"가나상사"_s);
        Fx::partner(u"S00002"_s, 0, u"다라유통"_s);
        Fx::product(u"P1"_s, u"가방"_s, 1000, 1500, u"8800000000017"_s);
        Fx::product(u"P2"_s, u"모자"_s, 700, 900);
        Fx::product(u"P3"_s, u"양말"_s, 300, 500);
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        // Every question is answered yes unless a test queues other answers.
        TestDb::sink().defaultAnswer = true;
    }
    void cleanupTestCase() { TestDb::close(); }

    // The rows trace the rule: shortfall 20 − 12 = 8 stays 8 with unit 1 or unit 0; with unit 5 it
    // rounds up to 10; an exact shortfall of 10 in units of 5 gets one unit more, 15; stock above
    // target gives 0; negative stock counts in full, 10 − (−3) = 13; a fractional shortfall 1.5 is
    // kept.
    void proposedQuantity_data()
    {
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("unit");
        QTest::addColumn<double>("expected");
        QTest::newRow("unit 1: the shortfall") << 20.0 << 12.0 << 1.0 << 8.0;
        QTest::newRow("unit 5 rounds up") << 20.0 << 12.0 << 5.0 << 10.0;
        QTest::newRow("whole units get one more") << 20.0 << 10.0 << 5.0 << 15.0;
        QTest::newRow("no unit") << 20.0 << 12.0 << 0.0 << 8.0;
        QTest::newRow("stock above target") << 20.0 << 25.0 << 5.0 << 0.0;
        QTest::newRow("negative stock") << 10.0 << -3.0 << 1.0 << 13.0;
        QTest::newRow("fractional shortfall") << 2.5 << 1.0 << 1.0 << 1.5;
    }
    void proposedQuantity()
    {
        QFETCH(double, target);
        QFETCH(double, stock);
        QFETCH(double, unit);
        QFETCH(double, expected);
        QCOMPARE(OrderEntry::proposedQuantity(target, stock, unit), expected);
    }

    // Each stock basis takes another figure as the stock to top up; P1 is bought 12 and holds 10
    // in the warehouse, P2 is bought 3 with none there.
    void autoOrderByStockFigure_data()
    {
        QTest::addColumn<int>("basis");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QList<double>>("quantities");
        // P1: stock 12, warehouse 10, target 20, unit 5; P2: stock 3, target 4;
        // P3: target 0 (never listed).
        QTest::newRow("현재고") << int(OrderEntry::현재고) << QStringList{u"P1"_s, u"P2"_s} << QList<double>{10, 1};
        // Floor stock is stock less warehouse: P1 12 − 10 = 2, shortfall 18, rounded up to 20; P2
        // 3, shortfall 1.
        QTest::newRow("매장재고") << int(OrderEntry::매장재고) << QStringList{u"P1"_s, u"P2"_s} << QList<double>{20, 1};
        // Warehouse stock alone: P1 10, shortfall exactly two units of 5, so one more, 15; P2 0,
        // shortfall 4.
        QTest::newRow("창고재고") << int(OrderEntry::창고재고) << QStringList{u"P1"_s, u"P2"_s} << QList<double>{15, 4};
    }
    void autoOrderByStockFigure()
    {
        QFETCH(int, basis);
        QFETCH(QStringList, codes);
        QFETCH(QList<double>, quantities);
        // The receiving slip gives stocks 12, 3 and 1; P3 is bought too, but its target 0 keeps it
        // off every list.
        Fx::slip(0, u"20250301"_s, u"S00001"_s, {{u"P1"_s, 12, 1000}, {u"P2"_s, 3, 700}, {u"P3"_s, 1, 300}});
        target(u"P1"_s, 20, 5, u"S00001"_s, 10);
        target(u"P2"_s, 4, 1, u"S00002"_s);
        target(u"P3"_s, 0, 1, u"S00001"_s);
        OrderEntry e;
        // By current stock P1 is short 8, rounded up to 10, and P2 is short 1.
        QVERIFY(e.autoOrder(OrderEntry::StockBasis(basis)));
        QStringList got;
        QList<double> qty;
        for (const OrderLine &l : e.lines()) {
            got << l.제품코드;
            qty << l.주문수량;
        }
        QCOMPARE(got, codes); // by product name: 가방, 모자
        QCOMPARE(qty, quantities);
        // Each line's supplier comes from the product's last supplier, its name from the partner
        // table and its price from the purchase price.
        QCOMPARE(e.lines().at(0).거래처코드, u"S00001"_s);
        QCOMPARE(e.lines().at(0).거래처명, u"가나상사"_s);
        QCOMPARE(e.lines().at(1).거래처코드, u"S00002"_s);
        QCOMPARE(e.lines().at(0).입고단가, Money::won(1000));
    }

    // Stock 30 is above target 20, so autoOrder returns false and reports that there is nothing to
    // order.
    void autoOrderNothingBelowTarget()
    {
        Fx::slip(0, u"20250301"_s, u"S00001"_s, {{u"P1"_s, 30, 1000}});
        target(u"P1"_s, 20, 1);
        OrderEntry e;
        QVERIFY(!e.autoOrder(OrderEntry::현재고));
        QVERIFY(TestDb::sink().contains(u"자동발주할 대상이 존재하지 않습니다"_s));
    }

    // Without stock P1 is short its whole target 5; the temporary save keeps the line under 임시번호 1
    // with no order number yet.
    void pendingLinesAskBeforeNewRun()
    {
        target(u"P1"_s, 5, 1, u"S00001"_s);
        OrderEntry e;
        QVERIFY(e.autoOrder(OrderEntry::현재고));
        e.발주일자 = u"20250310"_s;
        QVERIFY(e.temporarySave());
        QVERIFY(TestDb::sink().contains(u"임시저장을 완료하였습니다"_s));
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 발주상품 WHERE 임시번호 = 1 AND 발주번호 = ''"_s), 1);

        // Declined: the pending lines stay.
        TestDb::sink().answers = {false};
        // A new entry finds the pending lines and asks first; the queued no leaves them in place
        // and the run returns false.
        OrderEntry again;
        QVERIFY(!again.autoOrder(OrderEntry::현재고));
        QVERIFY(TestDb::sink().contains(u"작업중이던 자동발주 자료가 이미 존재합니다."_s));
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 발주상품 WHERE 임시번호 = 1"_s), 1);

        OrderEntry later;
        // loadPending returns the number of lines it read back, with the saved quantity and the
        // supplier's name.
        QCOMPARE(later.loadPending(), 1);
        QCOMPARE(later.lines().at(0).주문수량, 5.0);
        QCOMPARE(later.lines().at(0).거래처명, u"가나상사"_s);

        // Accepted: they go.
        TestDb::sink().answers = {true};
        // The same entry asks again; this time yes deletes the pending lines before the new run.
        QVERIFY(again.autoOrder(OrderEntry::현재고));
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 발주상품 WHERE 임시번호 = 1"_s), 0);
    }

    // Fault 0 leaves the quantity at zero, 1 clears the supplier and 2 enters no line at all; each
    // must stop temporarySave before anything is written.
    void lineChecks_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("quantity") << 0 << u"가방 의 주문하실 수량을 입력해 주세요"_s;
        QTest::newRow("supplier") << 1 << u"가방 의 거래처를 선택해주세요"_s;
        QTest::newRow("empty") << 2 << u"상품명이 없습니다. 상품명을 넣어 주세요"_s;
    }
    void lineChecks()
    {
        QFETCH(int, fault);
        QFETCH(QString, message);
        OrderEntry e;
        if (fault != 2) {
            QVERIFY(e.enterCode(0, u"8800000000017"_s));
            e.setQuantity(0, fault == 0 ? 0 : 3);
            QVERIFY(e.setPartner(0, fault == 1 ? QString() : u"S00001"_s));
        }
        QVERIFY(!e.temporarySave());
        QVERIFY2(TestDb::sink().contains(message), qPrintable(message));
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 발주상품"_s), 0);
    }

    void duplicateProductRefused()
    {
        OrderEntry e;
        QVERIFY(e.enterCode(0, u"P1"_s));
        QVERIFY(e.enterCode(1, u"P2"_s));
        QVERIFY(!e.enterCode(2, u"8800000000017"_s));
        QCOMPARE(TestDb::sink().messages.last().title, u"상품추가 오류"_s);
        QVERIFY(TestDb::sink().contains(u"상품이 1번째줄과 중복되었습니다"_s));
        QCOMPARE(e.lineCount(), 2);
        // An unknown code and an unknown partner are both refused.
        QVERIFY(!e.enterCode(0, u"없는상품"_s));
        QVERIFY(!e.setPartner(0, u"Z99999"_s));
    }

    // P3 is given its supplier by name, so P1 and P3 go to S00001 and P2 to S00002: two orders,
    // numbered from 000001 for the date.
    void ordersMadeBySupplier()
    {
        OrderEntry e;
        e.발주일자 = u"20250310"_s;
        QVERIFY(e.enterCode(0, u"P1"_s));
        e.setQuantity(0, 4);
        QVERIFY(e.setPartner(0, u"S00001"_s));
        QVERIFY(e.enterCode(1, u"P2"_s));
        e.setQuantity(1, 10);
        QVERIFY(e.setPartner(1, u"S00002"_s));
        QVERIFY(e.enterCode(2, u"P3"_s));
        e.setQuantity(2, 2);
        e.setPrice(2, Money::won(350));
        QVERIFY(e.setPartner(2, u"가나상사"_s)); // by name too
        QVERIFY(e.temporarySave());

        const QList<QString> made = e.makeOrders();
        QCOMPARE(made, (QList<QString>{u"000001"_s, u"000002"_s}));
        QVERIFY(TestDb::sink().contains(u"발주서 작성을 완료하였습니다."_s));
        QCOMPARE(e.lineCount(), 0);
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 발주상품 WHERE 임시번호 = 1"_s), 0);
        cls발주전표 h;
        // The date is accepted both with and without dashes, as the later lookup of 000002 shows.
        QVERIFY(h.RecordSelect(u"2025-03-10"_s, u"000001"_s));
        QCOMPARE(h.거래처코드, u"S00001"_s);
        // 4 × 1,000 for P1 plus 2 × 350 for P3 is 4,700; the P3 line alone is 700.
        QCOMPARE(h.발주금액, Money::won(4 * 1000 + 2 * 350));
        const QList<cls발주상품> ls = cls발주전표::lines(h.발주일자, h.발주번호);
        QCOMPARE(ls.size(), 2);
        QCOMPARE(ls.at(0).일련번호, 1);
        QCOMPARE(ls.at(1).일련번호, 2);
        QCOMPARE(ls.at(1).제품코드, u"P3"_s);
        QCOMPARE(ls.at(1).금액, Money::won(700));
        QVERIFY(h.RecordSelect(u"20250310"_s, u"000002"_s));
        // P2's 10 at 700.
        QCOMPARE(h.발주금액, Money::won(7000));
        // The check returns the number of the order a supplier already has on that date.
        QCOMPARE(cls발주전표::DATA_ADD_EDIT_Check(u"S00002"_s, u"20250310"_s), u"000002"_s);
        // New numbers run on within a date and start again at 000001 on another.
        QCOMPARE(cls발주전표::New발주번호(u"20250310"_s), u"000003"_s);
        QCOMPARE(cls발주전표::New발주번호(u"20250311"_s), u"000001"_s);
    }

    // A new order of P1 2 and P2 3 at 1,000 each comes to 5,000.
    void orderEditedAndDeleted()
    {
        cls발주전표 h = order(u"20250310"_s, u"S00001"_s, {{u"P1"_s, 2}, {u"P2"_s, 3}});
        QCOMPARE(h.발주번호, u"000001"_s);
        QCOMPARE(h.발주금액, Money::won(5000));

        QList<cls발주상품> ls = cls발주전표::lines(h.발주일자, h.발주번호);
        ls.removeFirst();
        ls[0].주문수량 = 7;
        ls[0].금액 = ls[0].입고단가 * 7;
        h.비고 = u"급함"_s;
        h.작업구분 = 1;
        // Saving with 작업구분 1 replaces the lines: P1 is dropped, P2 raised to 7 for 7,000, and the
        // line left is numbered 1 again.
        QVERIFY(h.Action발주저장(ls));
        cls발주전표 r;
        QVERIFY(r.RecordSelect(h.발주일자, h.발주번호));
        QCOMPARE(r.비고, u"급함"_s);
        QCOMPARE(r.발주금액, Money::won(7000));
        const QList<cls발주상품> now = cls발주전표::lines(h.발주일자, h.발주번호);
        QCOMPARE(now.size(), 1);
        QCOMPARE(now.at(0).제품코드, u"P2"_s);
        QCOMPARE(now.at(0).일련번호, 1);

        // Search key 0 lists by date range, key 2 also by product code; an unknown key returns
        // nothing and reports that no key is set.
        QCOMPARE(cls발주전표().DataLoad(0, u"20250301"_s, u"20250331"_s, QString()).size(), 1);
        QCOMPARE(cls발주전표().DataLoad(2, u"20250301"_s, u"20250331"_s, u"P2"_s).size(), 1);
        QCOMPARE(cls발주전표().DataLoad(2, u"20250301"_s, u"20250331"_s, u"P1"_s).size(), 0);
        QVERIFY(cls발주전표().DataLoad(9, u"20250301"_s, u"20250331"_s, QString()).isEmpty());
        QVERIFY(TestDb::sink().contains(u"검색키가 설정되지 않았습니다."_s));

        r.작업구분 = 2;
        // 작업구분 2 deletes the header together with its lines.
        QVERIFY(r.UpDate());
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 발주전표"_s), 0);
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 발주상품"_s), 0);

        cls발주전표 bad;
        bad.발주일자 = u"20250310"_s;
        bad.작업구분 = 7;
        // An unknown 작업구분 is refused with a message.
        QVERIFY(!bad.UpDate());
        QVERIFY(TestDb::sink().contains(u"작업구분이 누락되었습니다."_s));
    }

    void orderBecomesReceivingSlip()
    {
        // P1 already holds 5 from an earlier receiving slip, which left 5,000 payable.
        Fx::slip(0, u"20250301"_s, u"S00001"_s, {{u"P1"_s, 5, 1000}}, 0); // payable 5000
        const Money before = Fx::balance(u"S00001"_s);
        // The order is 4 P1 and 6 P2 at 1,100, 11,000 in all.
        const cls발주전표 h = order(u"20250305"_s, u"S00001"_s, {{u"P1"_s, 4}, {u"P2"_s, 6}}, 1100);
        TestDb::sink().clear();
        // The return value is the number of orders turned into slips.
        QCOMPARE(cls발주전표::Action전표발행({{h.발주일자, h.발주번호}}, u"2025-03-10"_s), 1);
        QVERIFY(TestDb::sink().contains(u"등록이 모두 완료되었습니다"_s));

        // P1 5 + 4 = 9; P2 had none, so 6.
        QCOMPARE(Fx::stock(u"P1"_s), 9.0);
        QCOMPARE(Fx::stock(u"P2"_s), 6.0);
        cls발주전표 r;
        QVERIFY(r.RecordSelect(h.발주일자, h.발주번호));
        QCOMPARE(r.매입여부, 1);
        QCOMPARE(r.작업일자, u"20250310"_s);
        QVERIFY(!r.전표번호.isEmpty());
        cls전표마스터 slip;
        QVERIFY(slip.RecordSelect(r.작업일자, r.전표번호));
        QCOMPARE(slip.전표종류, 0);
        QCOMPARE(slip.비고, u"발주전표에서 자동발행"_s);
        QVERIFY(slip.Chk_Memo.startsWith(u"입고전표 New"_s));
        // The whole slip amount is left unpaid, so the supplier's balance grows by exactly that
        // amount.
        QCOMPARE(slip.미대금, slip.거래금액);
        QVERIFY(slip.거래금액 >= Money::won(11000));
        QCOMPARE(Fx::balance(u"S00001"_s), before + slip.거래금액);
        // The conversion also records the order's supplier as P2's last supplier.
        QCOMPARE(Db::scalar(u"SELECT 최근매입처 FROM 사용상품 WHERE 제품코드 = 'P2'"_s).toString(), u"S00001"_s);
        const QString diff = checkText();
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        // Twice is refused.
        QCOMPARE(cls발주전표::Action전표발행({{h.발주일자, h.발주번호}}, u"20250310"_s), 0);
        // Two live slips remain, the earlier receiving slip and the converted one; the second
        // conversion returns 0 and adds none.
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 전표마스터 WHERE Del_Chk = 0"_s), 2);
    }

    // Fault 0 closes the day the slip would fall on, 1 orders P2 with quantity 0, 2 marks the
    // order as received by another store.
    void conversionRefusals_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("closed day") << 0 << u"마감된 일자로는 전표를 발행할 수 없습니다"_s;
        QTest::newRow("zero quantity") << 1 << u"수량이 0인 상품이 있으면 전표발행을 할 수 없습니다"_s;
        QTest::newRow("network order") << 2 << u"내부 거래전표는 발주서의 매입전표 자동전환을 할수 없습니다."_s;
    }
    void conversionRefusals()
    {
        QFETCH(int, fault);
        QFETCH(QString, message);
        const cls발주전표 h = order(u"20250305"_s, u"S00001"_s, {{u"P1"_s, 4}, {u"P2"_s, fault == 1 ? 0 : 2}});
        if (fault == 0)
            Db::run(u"INSERT INTO 마감이력 (마감번호, 마감일자, 마감구분, Del_Chk) VALUES ('0001', '20250306', 1, 0)"_s);
        if (fault == 2)
            Db::run(u"UPDATE 발주전표 SET 수신매장 = '0002'"_s);
        // The snapshot taken before must match after the refusal: nothing is written and the order
        // stays unbought.
        const QString snap = Fx::snapshot();
        QCOMPARE(cls발주전표::Action전표발행({{h.발주일자, h.발주번호}}, u"20250306"_s), 0);
        QVERIFY2(TestDb::sink().contains(message), qPrintable(message));
        QCOMPARE(Fx::snapshot(), snap);
        cls발주전표 r;
        QVERIFY(r.RecordSelect(h.발주일자, h.발주번호));
        QCOMPARE(r.매입여부, 0);
    }

    // The mark sets 주문CHK on the order's lines to 1 and back to 0; once the order refers to
    // another store it is refused.
    void placedMarkByHand()
    {
        const cls발주전표 h = order(u"20250305"_s, u"S00001"_s, {{u"P1"_s, 4}});
        QVERIFY(cls발주전표::Action발주표시(h.발주일자, h.발주번호, true));
        QCOMPARE(Fx::count(u"SELECT MAX(주문CHK) FROM 발주상품"_s), 1);
        QVERIFY(cls발주전표::Action발주표시(h.발주일자, h.발주번호, false));
        QCOMPARE(Fx::count(u"SELECT MAX(주문CHK) FROM 발주상품"_s), 0);
        Db::run(u"UPDATE 발주전표 SET 참조매장 = '0003'"_s);
        QVERIFY(!cls발주전표::Action발주표시(h.발주일자, h.발주번호, true));
        QVERIFY(TestDb::sink().contains(u"내부 거래전표는 수동으로 발주 할 수 없습니다."_s));
    }

    // Rows: 30 over 10 days is 3 a day × 7 + 5 = 26 with safety 5; 10/3 × 2 + 1 ≈ 7.67 cut to 7;
    // 26 capped by maximum 20; more returns than sales, or no days, leave just the extra 2; an
    // extra of 9 above maximum 4 gives target and safety 4.
    void reorderProposal_data()
    {
        QTest::addColumn<double>("sold");
        QTest::addColumn<double>("days");
        QTest::addColumn<int>("orderDays");
        QTest::addColumn<double>("extra");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("safety");
        QTest::newRow("daily 3 for 7 days plus 5") << 30.0 << 10.0 << 7 << 5.0 << 0.0 << 26.0 << 5.0;
        QTest::newRow("cut to whole units") << 10.0 << 3.0 << 2 << 1.0 << 0.0 << 7.0 << 1.0;
        QTest::newRow("capped by maximum") << 30.0 << 10.0 << 7 << 5.0 << 20.0 << 20.0 << 5.0;
        QTest::newRow("more returns than sales") << -4.0 << 10.0 << 7 << 2.0 << 0.0 << 2.0 << 2.0;
        QTest::newRow("no days") << 30.0 << 0.0 << 7 << 2.0 << 0.0 << 2.0 << 2.0;
        QTest::newRow("safety never above target") << 0.0 << 10.0 << 7 << 9.0 << 4.0 << 4.0 << 4.0;
    }
    void reorderProposal()
    {
        QFETCH(double, sold);
        QFETCH(double, days);
        QFETCH(int, orderDays);
        QFETCH(double, extra);
        QFETCH(double, maximum);
        QFETCH(double, target);
        QFETCH(double, safety);
        OrderReorder::Row r;
        r.수량총계 = sold;
        OrderReorder::propose(r, days, orderDays, extra, maximum);
        QCOMPARE(r.적정재고, target);
        QCOMPARE(r.안전재고, safety);
    }

    // Each bad input makes calculate fail with the title 계산오류 and a closing hint to check the
    // input.
    void reorderInputChecks_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("useMax");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero period") << u"0"_s << u"2"_s << false << QString() << u"발주기간또는 추가보유량이 입력되지 않았거나"_s;
        QTest::newRow("empty extra") << u"7"_s << QString() << false << QString() << u"발주기간또는 추가보유량이 입력되지 않았거나"_s;
        QTest::newRow("text") << u"일주일"_s << u"2"_s << false << QString() << u"발주기간 또는 추가보유량에 문자값이 입력되어 있습니다."_s;
        QTest::newRow("no maximum") << u"7"_s << u"2"_s << true << QString() << u"txt최대보유량이 입력되지 않았거나"_s;
        QTest::newRow("text maximum") << u"7"_s << u"2"_s << true << u"많이"_s << u"최대보유량에 문자값이 입력되어 있습니다."_s;
    }
    // The period runs 1 to 10 March; only the text fields vary.
    void reorderInputChecks()
    {
        QFETCH(QString, period);
        QFETCH(QString, extra);
        QFETCH(bool, useMax);
        QFETCH(QString, maximum);
        QFETCH(QString, message);
        OrderReorder::Input in;
        in.from = u"20250301"_s;
        in.to = u"20250310"_s;
        in.발주기간 = period;
        in.추가보유량 = extra;
        in.useMaximum = useMax;
        in.최대보유량 = maximum;
        OrderReorder calc;
        QVERIFY(!calc.calculate(in));
        QVERIFY2(TestDb::sink().contains(message), qPrintable(message));
        QCOMPARE(TestDb::sink().messages.last().title, u"계산오류"_s);
        QVERIFY(TestDb::sink().contains(u"입력사항을 다시 확인하시고 계산하여 주세요"_s));
    }

    // P1 is sold 25 and 10 and returned 5, net 30 in the period; the sale on the 20th falls
    // outside it. P2 is sold 4; P3 is only bought.
    void reorderFromSalesAndApplied()
    {
        Fx::slip(0, u"20250301"_s, u"S00001"_s, {{u"P1"_s, 100, 1000}, {u"P2"_s, 100, 700}});
        Fx::slip(1, u"20250302"_s, u"X00001"_s, {{u"P1"_s, 25, 1500}});
        Fx::slip(1, u"20250305"_s, u"X00001"_s, {{u"P1"_s, 10, 1500}, {u"P2"_s, 4, 900}});
        Fx::slip(2, u"20250306"_s, u"X00001"_s, {{u"P1"_s, 5, 1500}});
        Fx::slip(1, u"20250320"_s, u"X00001"_s, {{u"P1"_s, 50, 1500}}); // outside the period
        Db::run(u"UPDATE 사용상품 SET 적재자동계산 = 1, 주문단위 = 6 WHERE 제품코드 = 'P1'"_s);

        OrderReorder::Input in;
        in.from = u"20250301"_s;
        in.to = u"20250310"_s;
        in.발주기간 = u"7"_s;
        in.추가보유량 = u"2"_s;
        in.filter = OrderReorder::자동계산만;
        // 1 to 10 March counted inclusively is 10 days.
        QCOMPARE(OrderReorder::days(in), 10.0);
        OrderReorder calc;
        QVERIFY(calc.calculate(in));
        QCOMPARE(calc.rows().size(), 1);
        QCOMPARE(calc.countText(), u"전체건수: 1"_s);
        QCOMPARE(calc.rows().at(0).수량총계, 30.0);
        // Under 자동계산만 only P1, flagged just above, is listed.
        QCOMPARE(calc.rows().at(0).적정재고, 23.0); // 3 a day x 7 + 2

        in.businessDaysOnly = true; // 4 dates with slips: 01, 02, 05, 06
        QCOMPARE(OrderReorder::days(in), 4.0);
        in.filter = OrderReorder::전체;
        QVERIFY(calc.calculate(in));
        // Under 전체 every product is listed, P3 with no sales.
        QCOMPARE(calc.rows().size(), 3);
        QVERIFY(calc.apply());
        QVERIFY(TestDb::sink().contains(u"적정재고가 모두 반영되었습니다"_s));
        // P1: 30 / 4 x 7 + 2 = 54.5 -> 54; P2: 4 / 4 x 7 + 2 = 9.
        QCOMPARE(Db::scalar(u"SELECT 적정재고 FROM 사용상품 WHERE 제품코드 = 'P1'"_s).toDouble(), 54.0);
        // Apply leaves the order unit as it was.
        QCOMPARE(Db::scalar(u"SELECT 주문단위 FROM 사용상품 WHERE 제품코드 = 'P1'"_s).toDouble(), 6.0);
        QCOMPARE(Db::scalar(u"SELECT 적정재고 FROM 사용상품 WHERE 제품코드 = 'P2'"_s).toDouble(), 9.0);
        // P2's safety stock is the extra 2.
        QCOMPARE(Db::scalar(u"SELECT 안전재고 FROM 사용상품 WHERE 제품코드 = 'P2'"_s).toDouble(), 2.0);
        // P3 was not flagged before, since 자동계산만 did not list it; apply sets the flag on the rows
        // it writes.
        QCOMPARE(Db::scalar(u"SELECT 적재자동계산 FROM 사용상품 WHERE 제품코드 = 'P3'"_s).toInt(), 1);

        // A calculator that never calculated has nothing to apply and says so.
        OrderReorder empty;
        QVERIFY(!empty.apply());
        QVERIFY(TestDb::sink().contains(u"적용할 자료가 존재하지 않습니다"_s));
    }
};

QTEST_MAIN(TestOrders)
#include "tst_orders.moc"
