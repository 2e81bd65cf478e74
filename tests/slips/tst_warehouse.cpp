// Warehouse slips: numbering, the stock history with later-row shifting,
// the rebuild, the link of sales and receiving slips and the list searches.
#include "SlipFixture.h"
#include "TestDb.h"
#include "slips/ConsignmentSlip.h"
#include "slips/cls창고입출전표.h"
#include "slips/cls창고재고이력.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// One warehouse movement (date, kind, product, quantity).
struct Move
{
    QString date;
    int kind; // 이동구분
    QString product;
    double qty;
};

// Books one warehouse slip with the given lines through Action전표저장 and returns the slip number
// that object holds afterwards, even when the save failed. The optional ok flag is the only way a
// caller learns of a failure. Each line's 제품명 is built from its code, so the tests only need codes
// and quantities.
QString save(const QString &date, int kind, const QList<QPair<QString, double>> &lines, bool *ok = nullptr)
{
    cls창고입출전표 h;
    h.작업일자 = date;
    h.이동구분 = kind;
    h.작업사유 = u"테스트"_s;
    QList<cls창고입출상품> ls;
    for (const auto &l : lines) {
        cls창고입출상품 x;
        x.제품코드 = l.first;
        x.제품명 = u"상품 "_s + l.first;
        x.이동수량 = l.second;
        ls << x;
    }
    const bool done = h.Action전표저장(ls);
    if (ok)
        *ok = done;
    return h.전표번호;
}

double history(const QString &date, const QString &product)
{
    // Passes -999 as the third argument; the deletion checks compare against -999 to see that no
    // history row exists for that date and product.
    return Db::scalar(u"SELECT 재고수량 FROM 창고재고이력 WHERE 변경일자 = ? AND 제품코드 = ?"_s, {date, product}, -999).toDouble();
}
double warehouse(const QString &product) { return Db::scalar(u"SELECT 창고수량 FROM 사용상품 WHERE 제품코드 = ?"_s, {product}).toDouble(); }

// Builds a text snapshot of every history row (date|product|in|out|stock) and every 사용상품 quantity,
// in a fixed order. Two snapshots compare equal only if the rebuild reproduces the booked rows
// exactly.
QString historyText()
{
    QStringList rows;
    for (const QVariantList &r : Db::select(u"SELECT 변경일자, 제품코드, 반입, 반출, 재고수량 FROM 창고재고이력 ORDER BY 제품코드, 변경일자"_s))
        rows << r.at(0).toString() + u"|"_s + r.at(1).toString() + u"|"_s + QString::number(r.at(2).toDouble()) + u"|"_s
                + QString::number(r.at(3).toDouble()) + u"|"_s + QString::number(r.at(4).toDouble());
    for (const QVariantList &r : Db::select(u"SELECT 제품코드, 창고수량 FROM 사용상품 ORDER BY 제품코드"_s))
        rows << r.at(0).toString() + u"="_s + QString::number(r.at(1).toDouble());
    return rows.join(u'\n');
}
}

class TestWarehouse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    // Each test starts from an emptied database holding one shop and the products P1 and P2.
    void init()
    {
        TestDb::clearAll();
        Fx::shop();
        Fx::product(u"P1"_s, u"가방"_s);
        Fx::product(u"P2"_s, u"모자"_s);
    }
    void cleanupTestCase() { TestDb::close(); }

    // Slip numbers are three digits, counted per 작업일자. The first on an empty day is 001, and
    // another date starts again at 001.
    void numbering()
    {
        cls창고입출전표 h;
        QCOMPARE(h.New전표번호(u"20250310"_s), u"001"_s);
        QCOMPARE(save(u"20250310"_s, 1, {{u"P1"_s, 1}}), u"001"_s);
        const QString second = save(u"20250310"_s, 1, {{u"P1"_s, 1}});
        QCOMPARE(second, u"002"_s);
        QVERIFY(h.Action전표삭제(u"20250310"_s, second));
        // A deleted slip keeps its number.
        QCOMPARE(save(u"20250310"_s, 0, {{u"P1"_s, 1}}), u"003"_s);
        QCOMPARE(save(u"20250311"_s, 1, {{u"P1"_s, 1}}), u"001"_s);
    }

    // Kind 1 adds the quantity to stock and kind 0 takes it away, so the same 5 pieces shift later
    // rows by +5 or -5.
    void earlierMoveShiftsLaterRows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("shift");
        QTest::newRow("move in 5") << 1 << 5.0;
        QTest::newRow("move out 5") << 0 << -5.0;
    }
    void earlierMoveShiftsLaterRows()
    {
        QFETCH(int, kind);
        QFETCH(double, shift);
        // P1 starts from a 창고이월 of 2, which is the base every history row of P1 builds on.
        Db::run(u"INSERT INTO 제품정보 (제품코드, 이월수량, 창고이월) VALUES ('P1', 0, 2)"_s);
        save(u"20250305"_s, 1, {{u"P1"_s, 10}});
        save(u"20250308"_s, 0, {{u"P1"_s, 4}});
        save(u"20250308"_s, 0, {{u"P2"_s, 1}});
        // 2 + 10 on 0305 gives 12, and 12 - 4 on 0308 gives 8. P2 has no 제품정보 row, so its 0308 row
        // is 0 - 1 = -1.
        QCOMPARE(history(u"20250305"_s, u"P1"_s), 12.0);
        QCOMPARE(history(u"20250308"_s, u"P1"_s), 8.0);
        QCOMPARE(warehouse(u"P1"_s), 8.0);

        bool ok = false;
        // Booking on 0301, before every existing row, must add its own row and move each later P1
        // row and the 사용상품 quantity by the same amount. For a move in: 7, 17, 13 and 13.
        const QString n = save(u"20250301"_s, kind, {{u"P1"_s, 5}}, &ok);
        QVERIFY(ok);
        QCOMPARE(history(u"20250301"_s, u"P1"_s), 2 + shift);
        QCOMPARE(history(u"20250305"_s, u"P1"_s), 12 + shift);
        QCOMPARE(history(u"20250308"_s, u"P1"_s), 8 + shift);
        QCOMPARE(warehouse(u"P1"_s), 8 + shift);
        QCOMPARE(history(u"20250308"_s, u"P2"_s), -1.0); // other products untouched
        // Proc현재고 returns the stock of the last row on or before the asked date: 0306 falls after
        // 0305. A date before every row gives the carry of 2.
        QCOMPARE(cls창고재고이력::Proc현재고(u"P1"_s, u"20250306"_s), 12 + shift);
        QCOMPARE(cls창고재고이력::Proc현재고(u"P1"_s, u"20250228"_s), 2.0);

        // Deleting it takes the movement back everywhere and drops the empty day.
        cls창고입출전표 h;
        QVERIFY(h.Action전표삭제(u"20250301"_s, n));
        QCOMPARE(history(u"20250301"_s, u"P1"_s), -999.0);
        QCOMPARE(history(u"20250305"_s, u"P1"_s), 12.0);
        QCOMPARE(warehouse(u"P1"_s), 8.0);
    }

    // The rebuild from slips must reproduce exactly what the incremental booking wrote, after a
    // mix of out-of-order dates, an edit and a deletion.
    void rebuildEqualsBooking()
    {
        Db::run(u"INSERT INTO 제품정보 (제품코드, 이월수량, 창고이월) VALUES ('P2', 0, 7)"_s);
        // The two P1 lines on one slip add up on the same day: 10 + 2 = 12.
        save(u"20250303"_s, 1, {{u"P1"_s, 10}, {u"P2"_s, 3}, {u"P1"_s, 2}});
        const QString edited = save(u"20250306"_s, 0, {{u"P1"_s, 4}});
        save(u"20250302"_s, 0, {{u"P2"_s, 5}});
        const QString gone = save(u"20250304"_s, 1, {{u"P2"_s, 9}});
        save(u"20250304"_s, 0, {{u"P1"_s, 1}});
        // Edit: same number, other lines, other kind.
        cls창고입출전표 e;
        // The edit keeps the slip number but replaces its lines and kind. The P1 out of 4
        // disappears and a P2 in of 6 appears, so P1 ends at 12 - 1 = 11.
        QVERIFY(e.RecordSelect(u"20250306"_s, edited));
        e.이동구분 = 1;
        QList<cls창고입출상품> ls;
        cls창고입출상품 l;
        l.제품코드 = u"P2"_s;
        l.이동수량 = 6;
        ls << l;
        QVERIFY(e.Action전표저장(ls));
        QCOMPARE(e.전표번호, edited);
        cls창고입출전표 d;
        QVERIFY(d.Action전표삭제(u"20250304"_s, gone));

        const QString booked = historyText();
        QVERIFY(cls창고재고이력::Action창고재계산());
        QCOMPARE(historyText(), booked);
        QCOMPARE(warehouse(u"P1"_s), 11.0);
        // P2: carry 7, 0302 out 5 gives 2, 0303 in 3 gives 5, 0306 in 6 gives 11. The deleted 0304
        // in of 9 must not count.
        QCOMPARE(warehouse(u"P2"_s), 7 + 3 - 5 + 6.0);
        // One product alone.
        Db::run(u"UPDATE 사용상품 SET 창고수량 = 99 WHERE 제품코드 = 'P1'"_s);
        Db::run(u"DELETE FROM 창고재고이력 WHERE 제품코드 = 'P1'"_s);
        QVERIFY(cls창고재고이력::Action창고재계산(u"P1"_s));
        QCOMPARE(historyText(), booked);
    }

    void rebuildStartsAfterClosing()
    {
        Db::run(u"INSERT INTO 제품정보 (제품코드, 이월수량, 창고이월) VALUES ('P1', 0, 20)"_s);
        save(u"20250301"_s, 1, {{u"P1"_s, 100}});
        save(u"20250305"_s, 0, {{u"P1"_s, 3}});
        // A 마감이력 row for 0302 makes the rebuild start after that date from the carry. 20 - 3 gives
        // 17, the 0301 in of 100 is ignored, and its history row is gone.
        Db::run(u"INSERT INTO 마감이력 (마감번호, 마감일자, 마감구분, Del_Chk) VALUES ('0001', '20250302', 1, 0)"_s);
        QVERIFY(cls창고재고이력::Action창고재계산(u"P1"_s));
        QCOMPARE(warehouse(u"P1"_s), 17.0);
        QCOMPARE(history(u"20250301"_s, u"P1"_s), -999.0);
    }

    // A slip dated on or before the closing date is refused, and nothing of it is written.
    void closedDateRefused()
    {
        Db::run(u"INSERT INTO 마감이력 (마감번호, 마감일자, 마감구분, Del_Chk) VALUES ('0001', '20250302', 1, 0)"_s);
        bool ok = true;
        save(u"20250301"_s, 1, {{u"P1"_s, 1}}, &ok);
        QVERIFY(!ok);
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 창고입출전표"_s), 0);
    }

    void linkOfSalesAndReceiving()
    {
        Fx::partner(u"C00001"_s, 3);
        Fx::partner(u"S00001"_s, 0);
        // The sale's two P1 lines (3 and 2) take 5 out and the purchase's P2 line puts 4 in. This
        // gives -5 and 4, since neither product has a carry here.
        const cls전표마스터 sale = Fx::slip(1, u"20250310"_s, u"C00001"_s, {{u"P1"_s, 3, 1500}, {u"P1"_s, 2, 1500}});
        const cls전표마스터 buy = Fx::slip(0, u"20250309"_s, u"S00001"_s, {{u"P2"_s, 4, 1000}});
        QVERIFY(cls창고입출전표::Action연동전표발행(sale.작업일자, sale.전표번호));
        QVERIFY(cls창고입출전표::Action연동전표발행(buy.작업일자, buy.전표번호));
        QCOMPARE(warehouse(u"P1"_s), -5.0);
        QCOMPARE(warehouse(u"P2"_s), 4.0);
        cls전표마스터 h;
        QVERIFY(h.RecordSelect(sale.작업일자, sale.전표번호));
        // The sales slip records the date and number of the warehouse slip issued for it.
        QCOMPARE(h.창고작업일자, u"20250310"_s);
        QCOMPARE(h.창고전표번호, u"001"_s);
        cls창고입출전표 w;
        QVERIFY(w.RecordSelect(u"20250310"_s, u"001"_s));
        QCOMPARE(w.이동구분, 0);
        // 전표참조키 is the sales slip's 작업일자 followed directly by its 전표번호.
        QCOMPARE(w.전표참조키, sale.작업일자 + sale.전표번호);
        QCOMPARE(w.거래처코드, u"C00001"_s);
        QVERIFY(w.RecordSelect(u"20250309"_s, u"001"_s));
        QCOMPARE(w.이동구분, 1);

        // The warehouse screen may not change or delete it.
        TestDb::sink().clear();
        QVERIFY(!cls창고입출전표::Fun수정가능(u"20250310"_s, u"001"_s));
        QVERIFY(TestDb::sink().contains(u"매출전표에서만 수정,삭제가 가능합니다"_s));
        cls창고입출전표 d;
        // The warehouse-side deletion is refused too, and stock stays at -5.
        QVERIFY(!d.Action전표삭제(u"20250310"_s, u"001"_s));
        QCOMPARE(warehouse(u"P1"_s), -5.0);

        // Deleting the sales slip deletes its warehouse slip, in one transaction.
        const bool ok = Db::transact([&] {
            Transaction tx;
            cls전표마스터 c;
            // UpDate runs inside the Transaction opened just above, so marking the master (작업구분 2)
            // and deleting the linked slip commit together through tx.commit().
            c.CallerHoldsTransaction = true;
            c.작업일자 = sale.작업일자;
            c.전표번호 = sale.전표번호;
            c.작업구분 = 2;
            if (!c.UpDate())
                SlipSupport::fail(c.LastError);
            // 연동전표삭제 returns how many warehouse slips it removed; exactly one was issued for this
            // sale.
            QCOMPARE(cls창고입출전표::연동전표삭제(sale.작업일자, sale.전표번호), 1);
            tx.commit();
        });
        QVERIFY(ok);
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 창고입출전표 WHERE Del_Chk = 0 AND 작업일자 = '20250310'"_s), 0);
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 창고입출상품 WHERE Del_Chk = 0 AND 작업일자 = '20250310'"_s), 0);
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 전표마스터 WHERE Del_Chk = 0 AND 전표종류 = 1"_s), 0);
        // Removing the sale's warehouse slip puts back the 5 pieces of P1. The purchase's P2 stays
        // untouched.
        QCOMPARE(warehouse(u"P1"_s), 0.0);
        QCOMPARE(warehouse(u"P2"_s), 4.0);
    }

    // Three slips exist: 20250310-001 from the sale (kind 0), 20250309-001 from the purchase (kind
    // 1) and the hand-entered 20250310-002 (kind 1, P2). Results come newest date first, then
    // higher number first.
    void searches_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("numbers");
        QTest::newRow("all") << 0 << QString() << u"20250310-002,20250310-001,20250309-001"_s;
        QTest::newRow("moving in") << 1 << u"1"_s << u"20250310-002,20250309-001"_s;
        QTest::newRow("from sales") << 2 << QString() << u"20250310-001"_s;
        QTest::newRow("from receiving") << 3 << QString() << u"20250309-001"_s;
        QTest::newRow("entered here") << 4 << QString() << u"20250310-002"_s;
        QTest::newRow("reason") << 5 << u"테스트"_s << u"20250310-002"_s;
        QTest::newRow("product code") << 6 << u"P2"_s << u"20250310-002,20250309-001"_s;
        QTest::newRow("partner name") << 8 << u"거래처 C"_s << u"20250310-001"_s;
    }
    void searches()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, numbers);
        Fx::partner(u"C00001"_s, 3);
        Fx::partner(u"S00001"_s, 0);
        const cls전표마스터 sale = Fx::slip(1, u"20250310"_s, u"C00001"_s, {{u"P1"_s, 1, 1500}});
        const cls전표마스터 buy = Fx::slip(0, u"20250309"_s, u"S00001"_s, {{u"P2"_s, 4, 1000}});
        QVERIFY(cls창고입출전표::Action연동전표발행(sale.작업일자, sale.전표번호));
        QVERIFY(cls창고입출전표::Action연동전표발행(buy.작업일자, buy.전표번호));
        save(u"20250310"_s, 1, {{u"P2"_s, 2}});
        cls창고입출전표 h;
        QStringList got;
        // DataLoad is given dashed dates here; the range 0301 to 0331 covers all three slips.
        for (const QSqlRecord &r : h.DataLoad(key, u"2025-03-01"_s, u"2025-03-31"_s, text))
            got << r.value(u"작업일자"_s).toString() + u"-"_s + r.value(u"전표번호"_s).toString();
        QCOMPARE(got.join(u','), numbers);
    }

    void unknownAndLongSearch()
    {
        TestDb::sink().clear();
        cls창고입출전표 h;
        // Key 9 is not a search key, so DataLoad returns no rows and reports the message.
        QVERIFY(h.DataLoad(9, u"20250301"_s, u"20250331"_s, QString()).isEmpty());
        QVERIFY(TestDb::sink().contains(u"검색키가 설정되지 않았습니다."_s));
        // The queued answer false makes the confirmation for the 검색_상품비고 search decline. 검색_전체
        // passes.
        TestDb::sink().answers = {false};
        QVERIFY(!cls창고입출전표::confirmLongSearch(cls창고입출전표::검색_상품비고));
        QVERIFY(TestDb::sink().contains(u"상당히 오래 걸릴수도 있습니다"_s));
        QVERIFY(cls창고입출전표::confirmLongSearch(cls창고입출전표::검색_전체));
    }

    // The hand-entered warehouse slip: saved, read back, saved in place of
    // itself, refused once a sales slip issued it, removed.
    void consignmentSlipRoundTrip()
    {
        // The link is installed before any ConsignmentSlip call in this test.
        cls창고입출전표::installLink();
        Fx::partner(u"C00001"_s, 3);
        WarehouseLink::Request r;
        r.작업일자 = u"20250310"_s;
        r.거래처코드 = u"C00001"_s;
        r.이동구분 = 1;
        r.작업사유 = u"위탁"_s;
        r.lines << WarehouseLink::Line{u"P1"_s, u"가방"_s, 3, u"첫줄"_s} << WarehouseLink::Line{u"P2"_s, u"모자"_s, 2, QString()};
        WarehouseLink::Issued first;
        // Empty date and number mean a new slip; the issued date and number come back through
        // first.
        QVERIFY(ConsignmentSlip::save(r, QString(), QString(), &first));
        ConsignmentSlip::Loaded got;
        QVERIFY(ConsignmentSlip::load(first.작업일자, first.전표번호, &got));
        QCOMPARE(got.이동구분, 1);
        QCOMPARE(got.거래처코드, u"C00001"_s);
        QCOMPARE(got.작업사유, u"위탁"_s);
        QCOMPARE(got.lines.size(), 2);
        QCOMPARE(got.lines[0].제품코드, u"P1"_s);
        QCOMPARE(got.lines[0].이동수량, 3.0);
        QCOMPARE(got.lines[0].비고, u"첫줄"_s);

        r.lines.removeLast();
        r.이동구분 = 0;
        WarehouseLink::Issued second;
        // Saving with first's date and number replaces that slip. Afterwards exactly one slip and
        // one line (the remaining P1 line) are active.
        QVERIFY(ConsignmentSlip::save(r, first.작업일자, first.전표번호, &second));
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 창고입출전표 WHERE Del_Chk = 0"_s), 1);
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 창고입출상품 WHERE Del_Chk = 0"_s), 1);
        QVERIFY(ConsignmentSlip::load(second.작업일자, second.전표번호, &got));
        QCOMPARE(got.이동구분, 0);
        QCOMPARE(got.lines.size(), 1);

        QVERIFY(!ConsignmentSlip::issuedBySales(second.작업일자, second.전표번호));
        // A non-empty 전표참조키 marks the slip as issued by a sales slip. The key is cleared again so
        // the removal below is allowed.
        Db::run(u"UPDATE 창고입출전표 SET 전표참조키 = '20250310000001'"_s);
        TestDb::sink().clear();
        QVERIFY(ConsignmentSlip::issuedBySales(second.작업일자, second.전표번호));
        QVERIFY(TestDb::sink().contains(u"매출전표에서만 수정,삭제가 가능합니다"_s));
        Db::run(u"UPDATE 창고입출전표 SET 전표참조키 = ''"_s);

        // After removal the slip no longer loads and none of its lines stay active.
        QVERIFY(ConsignmentSlip::remove(second.작업일자, second.전표번호, u"창고입출전표"_s));
        QVERIFY(!ConsignmentSlip::load(second.작업일자, second.전표번호, &got));
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 창고입출상품 WHERE Del_Chk = 0"_s), 0);
    }
};

QTEST_MAIN(TestWarehouse)
#include "tst_warehouse.moc"
