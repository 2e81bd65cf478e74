// Slip headers: numbering, defaults, cancel, side effects and the lists.
#include "SlipFixture.h"
#include "TestDb.h"
#include "slips/SlipCheck.h"
#include "slips/cls거래처집계전표.h"
#include <QTest>

using namespace Fx;

class TestSlipHeader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void init()
    {
        TestDb::clearAll();
        shop();
        product("P1", "사과");
        product("P2", "배");
        partner("C00001", 3, "김고객");
        partner("S00001", 0, "한빛상사");
    }
    void cleanupTestCase()
    {
        Clock::setFixed({});
        TestDb::close();
    }

    void numberingNeverReusesCancelledNumbers()
    {
        cls전표마스터 h;
        // New전표번호 accepts a dashed date; a date with no slips starts at 000001.
        QCOMPARE(h.New전표번호("2025-03-10"), QString("000001"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(slip(1, "20250310", "", {{"P1", 1, 1000}}).전표번호, QString("00000%1").arg(i + 1));
        cls전표마스터 c;
        c.작업일자 = "20250310";
        c.전표번호 = "000003";
        // 작업구분 2 cancels the slip and sets Status to 2.
        c.작업구분 = 2;
        QVERIFY(c.UpDate());
        QCOMPARE(c.Status, 2);
        // The next number follows the highest ever used, including the cancelled 000003, and
        // numbering restarts on each new date.
        QCOMPARE(slip(1, "20250310", "", {{"P1", 1, 1000}}).전표번호, QString("000004"));
        QCOMPARE(slip(1, "20250311", "", {{"P1", 1, 1000}}).전표번호, QString("000001"));
    }

    void defaultPartner_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("partner");
        // With no partner given, kinds 1, 5 and 2 default to X00001, and kinds 0, 3 and 4 default
        // to X00000.
        QTest::newRow("sale") << 1 << "X00001";
        QTest::newRow("receiving") << 0 << "X00000";
        QTest::newRow("return to supplier") << 3 << "X00000";
        QTest::newRow("adjustment in") << 4 << "X00000";
        QTest::newRow("adjustment out") << 5 << "X00001";
        QTest::newRow("customer return") << 2 << "X00001";
    }
    void defaultPartner()
    {
        QFETCH(int, kind);
        QFETCH(QString, partner);
        const cls전표마스터 h = slip(kind, "20250310", "", {{"P1", 1, 1000}});
        QCOMPARE(Db::scalar("SELECT 거래처코드 FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?", {h.작업일자, h.전표번호}).toString(), partner);
    }

    void kindNames()
    {
        // Kinds 0, 6 and 7 have names; 8 and 9 give "ERROR".
        QCOMPARE(cls전표마스터::Fun한글전표종류(0), QString("매입"));
        QCOMPARE(cls전표마스터::Fun한글전표종류(6), QString("매출결제"));
        QCOMPARE(cls전표마스터::Fun한글전표종류(7), QString("매입결제"));
        QCOMPARE(cls전표마스터::Fun한글전표종류(8), QString("ERROR"));
        QCOMPARE(cls전표마스터::Fun한글전표종류(9), QString("ERROR"));
    }

    void entryBasis_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("basis");
        // The basis comes from the stored memo. "고입전표" gives 고객입출 without "New". The "조정전표 New"
        // row gives 터치판매. "NEW", "new" and the empty memo give an empty string.
        QTest::newRow("vat sales") << "출고전표 New" << "공급가액";
        QTest::newRow("plain receiving") << "공입전표 New" << "공급댓가액";
        QTest::newRow("size") << "사출전표 New" << "사이즈";
        QTest::newRow("customer") << "고입전표" << "고객입출";
        QTest::newRow("touch") << "터치판매 New" << "터치판매";
        QTest::newRow("adjustment not in list") << "조정전표 New" << "터치판매";
        QTest::newRow("NEW upper") << "NEW slip" << "";
        QTest::newRow("new lower") << "new" << "";
        QTest::newRow("empty") << "" << "";
    }
    void entryBasis()
    {
        QFETCH(QString, memo);
        QFETCH(QString, basis);
        // A single header is inserted straight into the table with the row's memo.
        Db::run("INSERT INTO 전표마스터 (작업일자, 전표번호, Chk_Memo, 매장코드, Del_Chk) VALUES ('20250310', '000001', ?, '0001', 0)", {memo});
        cls전표마스터 h;
        // The dashed date finds the same row, and a number that does not exist gives an empty
        // string.
        QCOMPARE(h.Get전표입력화면구분("2025-03-10", "000001"), basis);
        QCOMPARE(h.Get전표입력화면구분("20250310", "000099"), QString());
    }

    void missingDateAndWorkKind()
    {
        // The header has a kind but no date, so UpDate refuses with Status 3 and a message.
        cls전표마스터 h;
        h.전표종류 = 1;
        QVERIFY(!h.UpDate());
        QCOMPARE(h.Status, 3);
        QVERIFY(TestDb::sink().contains("작업일자가 누락되었습니다. 수정사항[체크사항]"));
        h.작업일자 = "20250310";
        // 작업구분 5 is reported as missing too, and neither call writes a header.
        h.작업구분 = 5;
        QVERIFY(!h.UpDate());
        QVERIFY(TestDb::sink().contains("작업구분이 누락되었습니다."));
        QCOMPARE(count("SELECT COUNT(*) FROM 전표마스터"), 0);
    }

    void cancelMarksRowAndExtendsMemo()
    {
        const cls전표마스터 h = slip(1, "20250310", "C00001", {{"P1", 2, 1000}});
        // The fixed clock supplies the timestamp that a cancel appends to the memo.
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(11, 30, 0)));
        cls전표마스터 c;
        c.작업일자 = h.작업일자;
        c.전표번호 = h.전표번호;
        c.작업구분 = 2;
        QVERIFY(c.UpDate());
        QSqlQuery q = Db::run("SELECT Del_Chk, Chk_Memo FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?", {h.작업일자, h.전표번호});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toString(), QString("출고전표 New2025-03-10 11:30:00"));
        // The slip's lines are also marked deleted, with a memo starting "전표 사용자 삭제".
        QCOMPARE(count("SELECT COUNT(*) FROM 입출상품 WHERE Del_Chk = 1 AND Chk_Memo LIKE '전표 사용자 삭제%'"), 1);
        // A second cancel of the same slip reverses nothing twice.
        QVERIFY(!c.UpDate());
        // P1 had no carry-over, so the cancel brings it back from −2 to 0 exactly once.
        QCOMPARE(stock("P1"), 0.0);
        QVERIFY(SlipCheck::all().isEmpty());
    }

    void balanceTurnoverAndCollections()
    {
        // A sale of 100,000 with 30,000 in cash leaves 70,000 owed.
        slip(1, "20250310", "C00001", {{"P1", 100, 1000}}, 30000);
        QCOMPARE(balance("C00001"), Money::won(70000));
        QCOMPARE(turnover("C00001"), Money::won(100000));
        // A kind-6 collection of 70,000 clears the balance but leaves turnover at the sales
        // figure.
        const cls전표마스터 pay = slip(6, "20250311", "C00001", {}, -1, 0, nullptr, 70000);
        QCOMPARE(balance("C00001"), Money());
        QCOMPARE(turnover("C00001"), Money::won(100000));
        cls전표마스터 c;
        c.작업일자 = pay.작업일자;
        c.전표번호 = pay.전표번호;
        c.작업구분 = 2;
        // Cancelling the collection brings the 70,000 back.
        QVERIFY(c.UpDate());
        QCOMPARE(balance("C00001"), Money::won(70000));
        // A customer return on account lowers both.
        slip(2, "20250312", "C00001", {{"P1", 10, 1000}}, 0);
        QCOMPARE(balance("C00001"), Money::won(60000));
        QCOMPARE(turnover("C00001"), Money::won(90000));
        // The 거래처집계 row of the return's date holds the balance after it.
        QCOMPARE(Money::fromDb(Db::scalar("SELECT S미수금액 FROM 거래처집계 WHERE 거래처코드 = 'C00001' AND 작업일자 = '20250312'")),
                 Money::won(60000));
        // Balance just before the return, and the effect of later slips of a day.
        cls거래처집계전표 q;
        // As of the return, the first slip of 0312, the balance is the 70,000 left before it.
        QCOMPARE(q.Proc직전미수금검색_조회용("C00001", "20250312", "000001"), Money::won(70000));
        // On 0310 with number 000000 the result is 70,000: the sale's 100,000 less its 30,000
        // cash.
        QCOMPARE(q.proc미수금("C00001", "20250310", "000000"), Money::won(70000));
        QVERIFY(SlipCheck::all().isEmpty());
    }

    void pointsFollowTheSale()
    {
        // 12,340 paid in full earns 12 points. A later return of 2,000 takes 2 back, and
        // cancelling the return restores them.
        slip(1, "20250310", "C00001", {{"P1", 12, 1000}, {"P2", 1, 340}}, 12340);
        QCOMPARE(points("C00001"), 12LL);
        const cls전표마스터 r = slip(2, "20250311", "C00001", {{"P1", 2, 1000}});
        QCOMPARE(points("C00001"), 10LL);
        cls전표마스터 c;
        c.작업일자 = r.작업일자;
        c.전표번호 = r.전표번호;
        c.작업구분 = 2;
        QVERIFY(c.UpDate());
        QCOMPARE(points("C00001"), 12LL);
        // Unregistered customers collect nothing.
        slip(1, "20250310", "", {{"P1", 5, 1000}});
        // A slip with no partner goes to the default X00001, for which no point history row is
        // written.
        QCOMPARE(count("SELECT COUNT(*) FROM 사은점수이력 WHERE 거래처코드 = 'X00001'"), 0);
        QVERIFY(SlipCheck::all().isEmpty());
    }

    void redeemedPointsAndEarnedRest()
    {
        // A 50,000 sale on credit still earns 50 points.
        slip(1, "20250310", "C00001", {{"P1", 50, 1000}});
        QCOMPARE(points("C00001"), 50LL);
        cls전표마스터 h;
        h.작업일자 = "20250311";
        h.거래처코드 = "C00001";
        h.전표종류 = 1;
        h.거래금액 = Money::won(10000);
        h.할인 = Money::won(20);
        h.현금 = Money::won(9980);
        // 20 points are spent as a 20 discount. The 9,980 left to pay earns 9, so the balance is
        // 50 − 20 + 9.
        h.포인트점수 = 20;
        h.포인트사용구분 = 1;
        h.포인트비고 = "점수환전";
        QList<cls입출상품> ls{line({"P2", 10, 1000})};
        QVERIFY(h.Action전표저장(ls));
        QCOMPARE(points("C00001"), 50LL - 20 + 9);
        QVERIFY(SlipCheck::all().isEmpty());
    }

    void otherStoreLoginSkipsBookings()
    {
        // With 기초관리 3 and a login that does not match the store, the slip is saved with Status 0.
        // Stock, balance and the 거래처집계 rows are left alone, but the line itself is stored.
        settings().store.set("기초관리", 3);
        app().StoreMatches = false;
        const cls전표마스터 h = slip(1, "20250310", "C00001", {{"P1", 3, 1000}}, 1000);
        QCOMPARE(h.Status, 0);
        QVERIFY(TestDb::sink().contains("타매장 아이디로 로그인했으므로 미수금/재고 등의 계산을 하지 않습니다"));
        QCOMPARE(stock("P1"), 0.0);
        QCOMPARE(balance("C00001"), Money());
        QCOMPARE(count("SELECT COUNT(*) FROM 거래처집계"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM 입출상품"), 1);
        // The recalculations restore what the login skipped.
        app().StoreMatches = true;
        cls전표마스터 m;
        // Recalculation from the stored slips gives the 3,000 sale less 1,000 cash for the
        // balance, and 0 − 3 for the P1 stock.
        const bool recalculated = m.Proc거래처금액재계산("C00001");
        QVERIFY(recalculated);
        cls입출상품::Action재고재계산("");
        QCOMPARE(balance("C00001"), Money::won(2000));
        QCOMPARE(stock("P1"), -3.0);
    }

    void businessDayCutOver_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("date");
        QTest::newRow("after next-day hour") << 23 << "20250311";
        QTest::newRow("before previous-day hour") << 3 << "20250309";
        QTest::newRow("inside the day") << 12 << "20250310";
    }
    void businessDayCutOver()
    {
        QFETCH(int, hour);
        QFETCH(QString, date);
        // With business days on, a start hour of 05 and an end of 22, a sale at 23:15 is dated the
        // next day. One at 03:15 is dated the day before, and one at 12:15 keeps its date.
        settings().store.set("영업일적용", 1);
        settings().store.set("scStart_Time", "05");
        settings().store.set("scEnd_Time", "22");
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(hour, 15, 0)));
        QCOMPARE(slip(1, "20250310", "", {{"P1", 1, 1000}}).작업일자, date);
    }

    void shopOrderLink()
    {
        cls전표마스터 h;
        // A date with no shop orders starts at 00001.
        QCOMPARE(h.New쇼핑몰코드("20250310"), QString("00001"));
        h.작업일자 = "20250310";
        h.전표종류 = 1;
        h.쇼핑몰주문일자 = "2025-03-09";
        h.쇼핑몰전표번호 = "00007";
        QList<cls입출상품> ls{line({"P1", 1, 1000})};
        QVERIFY(h.Action전표저장(ls));
        // The 쇼핑몰전표 row keyed by the order's date without dashes and its number points at the
        // saved slip. The next code for that date is one past 00007.
        QCOMPARE(Db::scalar("SELECT kv전표번호 FROM 쇼핑몰전표 WHERE 주문일자 = '20250309' AND 전표번호 = '00007'").toString(), h.전표번호);
        QCOMPARE(h.New쇼핑몰코드("20250309"), QString("00008"));
        // Saving again moves the link to the new slip.
        cls전표마스터 again = h;
        // Passing the old date and number replaces the slip, and the single link row then points
        // at the new number.
        again.작업일자 = "20250310";
        QVERIFY(again.Action전표저장(ls, h.작업일자, h.전표번호));
        QCOMPARE(count("SELECT COUNT(*) FROM 쇼핑몰전표"), 1);
        QCOMPARE(Db::scalar("SELECT kv전표번호 FROM 쇼핑몰전표").toString(), again.전표번호);
    }

    void lists()
    {
        slip(1, "20250310", "C00001", {{"P1", 1, 1000}});
        slip(0, "20250310", "S00001", {{"P2", 5, 700}});
        // A negative quantity makes this sale −1,500. The kind-6 collection of 500 is the second
        // slip of 0311.
        slip(1, "20250311", "", {{"P2", -1, 1500}});
        slip(6, "20250311", "C00001", {}, -1, 0, nullptr, 500);
        cls전표마스터 h;
        QCOMPARE(h.DataLoad(0, "2025-03-01", "2025-03-31", "").size(), 4);
        QCOMPARE(h.DataLoad(0, "20250301", "20250331", "", true).size(), 3);
        QCOMPARE(h.DataLoad(0, "20250301", "20250331", "", false, true).size(), 3);
        // "김" matches the partner name 김고객, which appears on the sale and on the collection.
        QCOMPARE(h.DataLoad(1, "20250301", "20250331", "김").size(), 2);
        // The P2 search finds the purchase and the negative sale.
        QCOMPARE(h.DataLoad(2, "20250301", "20250331", "상품 P2").size(), 2);
        QCOMPARE(h.DataLoad(3, "20250301", "20250331", "2").size(), 1); // ETC_CHK of the negative line
        QCOMPARE(h.DataLoad(3, "20250301", "20250331", "0").size(), 1); // the default ETC_CHK 0 is no kind
        QCOMPARE(h.DataLoad(5, "20250301", "20250331", "S00001").size(), 1);
        QCOMPARE(h.DataLoad(6, "20250301", "20250331", "1").size(), 1);
        const RecordList all = h.DataLoad(0, "20250301", "20250331", "");
        // The newest date comes first, and rows carry the partner name.
        QCOMPARE(ValueUtility::text(all.first(), "작업일자"), QString("20250311"));
        QCOMPARE(ValueUtility::text(all.last(), "거래처명").isEmpty(), false);
        // Key 9 is not a known search key and returns nothing, with a message.
        QCOMPARE(h.DataLoad(9, "20250301", "20250331", "").size(), 0);
        QVERIFY(TestDb::sink().contains("검색키가 설정되지 않았습니다."));
        QCOMPARE(h.DataLoad결제전표("수금", "20250301", "20250331").size(), 1);
        QCOMPARE(h.DataLoad결제전표("결제", "20250301", "20250331").size(), 0);
        QCOMPARE(h.newDataLoad(8, "20250310", "20250310", "000002").size(), 1);
        // A search text never changes the query.
        QCOMPARE(h.DataLoad(1, "20250301", "20250331", "%' OR '1'='1").size(), 0);
        const RecordList ledger = h.Proc거래처원장("C00001", "20250301", "20250331");
        QCOMPARE(ledger.size(), 2);
        const RecordList sums = h.Procr금액집계("20250301", "20250331");
        QCOMPARE(sums.size(), 1);
        // 1,000 − 1,500 in sales, 5 x 700 in purchases and the 500 collected.
        QCOMPARE(ValueUtility::money(sums.first(), "매출금액"), Money::won(1000 - 1500));
        QCOMPARE(ValueUtility::money(sums.first(), "매입금액"), Money::won(3500));
        QCOMPARE(ValueUtility::money(sums.first(), "수금결제"), Money::won(500));
        QCOMPARE(h.Procr월별집계("20250301", "20250331").size(), 1);
        QCOMPARE(h.proc현금집계_마감전("20250301", "20250331").size(), 2);
        // 000002 of 0311 is the collection, so its 수결제 is the 500 collected.
        const SlipReceivable r = h.Proc해당전표미수금("20250311", "000002");
        QCOMPARE(r.수결제, Money::won(500));
    }
};

QTEST_GUILESS_MAIN(TestSlipHeader)
#include "tst_slip_header.moc"
