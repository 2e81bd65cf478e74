// Held slips and the report summaries of the slip list.
#include "SlipFixture.h"
#include "TestDb.h"
#include "slips/cls임시전표마스터.h"
#include <QTest>

using namespace Fx;

namespace {
bool noErrors()
{
    for (const SinkMessage &m : TestDb::sink().messages)
        if (m.icon == MsgIcon::Critical)
            return false;
    return true;
}
}

class TestSlipHeld : public QObject
{
    Q_OBJECT

private slots:
    // Each test case starts from an emptied database (see init), so slip numbers such as "000001"
    // and the COUNT(*) checks below depend on that reset.
    void initTestCase() { TVX_OPEN_DB(); }
    void init()
    {
        // Seeds a fresh store for every test function: products P1 사과 and P2 배, customer C00001
        // (type 3), supplier S00001 (type 0), and staff member 0000000002, whom the summaries test
        // books its sale under.
        TestDb::clearAll();
        shop();
        product("P1", "사과");
        product("P2", "배");
        partner("C00001", 3, "김고객");
        partner("S00001", 0, "한빛상사");
        Db::run("INSERT INTO 직원관리 (담당코드, 담당자명) VALUES ('0000000002', '이서연')");
    }
    void cleanupTestCase()
    {
        // The clock is unfixed again before the database closes, so a fixed time set in a test
        // does not outlive this suite.
        Clock::setFixed({});
        TestDb::close();
    }

    // A held slip in the 임시 tables must leave stock, partner balance and the posted line table
    // untouched, and it must still be editable line by line.
    void heldSlipHasNoEffect()
    {
        cls임시전표마스터 h;
        // On an empty held table the next number for the date starts at "000001".
        QCOMPARE(h.New전표번호("20250310"), QString("000001"));
        h.작업일자 = "2025-03-10";
        h.거래처코드 = "C00001";
        h.전표종류 = 1;
        h.거래금액 = Money::won(3000);
        h.전표CHK = 1;
        // A first save inserts, so Status stays 0 and the number taken above is kept.
        QVERIFY(h.UpDate());
        QCOMPARE(h.Status, 0);
        QCOMPARE(h.전표번호, QString("000001"));
        // P2 is saved before P1 on purpose: DataLoad must return 배 first, so its order follows the
        // save order and not the product code.
        for (const char *code : {"P2", "P1"}) {
            cls임시입출상품 l;
            l.작업일자 = h.작업일자;
            l.전표번호 = h.전표번호;
            l.제품코드 = code;
            // code[1] is the digit of "P1" or "P2", and the name is picked from it.
            l.제품명 = code[1] == '1' ? "사과" : "배";
            l.수량 = 2;
            l.단가 = Money::won(1500);
            QVERIFY(l.UpDate());
        }
        // Held lines post nothing: P1 stock is still 0, the balance is an empty Money, and 입출상품
        // has no rows.
        QCOMPARE(stock("P1"), 0.0);
        QCOMPARE(balance("C00001"), Money());
        QCOMPARE(count("SELECT COUNT(*) FROM 입출상품"), 0);
        cls임시입출상품 lines;
        const RecordList rows = lines.DataLoad("20250310", "000001");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(ValueUtility::text(rows.first(), "제품명"), QString("배"));
        // Serials 1 and 2 are in use, so the next one is 3.
        QCOMPARE(lines.New일련번호("20250310", "000001"), 3);

        // Update in place, cancel one line.
        QVERIFY(lines.RecordSelect("20250310", "000001", 1));
        lines.수량 = 5;
        lines.작업구분 = 1;
        QVERIFY(lines.UpDate());
        QCOMPARE(Db::scalar("SELECT UP_Count FROM 임시입출상품 WHERE 일련번호 = 1").toInt(), 1);
        QCOMPARE(Db::scalar("SELECT 수량 FROM 임시입출상품 WHERE 일련번호 = 1").toDouble(), 5.0);
        // 작업구분 2 on the same line removes it from the list, leaving only the P1 line.
        lines.작업구분 = 2;
        QVERIFY(lines.UpDate());
        QCOMPARE(lines.DataLoad("20250310", "000001").size(), 1);

        QVERIFY(h.RecordSelect("20250310", "000001"));
        h.비고 = "보류";
        h.작업구분 = 1;
        QVERIFY(h.UpDate());
        // An update of the header reports Status 1, where the first insert reported 0.
        QCOMPARE(h.Status, 1);
        QCOMPARE(Db::scalar("SELECT 비고 FROM 임시전표마스터").toString(), QString("보류"));
        cls전표마스터 list;
        // Nothing has been posted, yet selector 4 of the posted slip list returns one row, as does
        // the held list.
        QCOMPARE(list.DataLoad(4, "20250301", "20250331", "").size(), 1);
        QCOMPARE(h.DataLoad(4, "20250301", "20250331", "").size(), 1);
        // 매출금액 of the held kind-1 slip is its 거래금액 of 3000.
        QCOMPARE(ValueUtility::money(h.Procr금액집계("20250301", "20250331").first(), "매출금액"), Money::won(3000));
        QCOMPARE(h.Procr월별집계("20250301", "20250331").size(), 1);
        QCOMPARE(h.Proc담당자집계("20250301", "20250331").size(), 1);
        QCOMPARE(cls임시전표마스터::Fun한글전표종류(2), QString("반입"));
        // Removing the header empties the held list under selector 0 as well.
        h.작업구분 = 2;
        QVERIFY(h.UpDate());
        QCOMPARE(h.DataLoad(0, "20250301", "20250331", "").size(), 0);
        // Checked before the bad call below, which is expected to raise a message of its own.
        QVERIFY(noErrors());
        // 7 is not an accepted 작업구분: UpDate refuses it and reports it as missing.
        h.작업구분 = 7;
        QVERIFY(!h.UpDate());
        QVERIFY(TestDb::sink().contains("작업구분이 누락되었습니다."));
    }

    void summaries()
    {
        // Slips across March plus one in April: a purchase at costs 1000/800, a staffed sale on
        // 0302, a return on 0303, kind 4 on 0303, kind 9 (500) on 0304, kind 7 (10000) on 0305 and
        // a sale on 0405.
        slip(0, "20250301", "S00001", {{"P1", 10, 1000}, {"P2", 10, 800}}, 0);
        cls전표마스터 s;
        s.작업일자 = "20250302";
        s.거래처코드 = "C00001";
        s.전표종류 = 1;
        s.담당코드 = "0000000002";
        s.거래금액 = Money::won(6000);
        s.현금 = Money::won(4000);
        s.카드 = Money::won(1000);
        s.미대금 = Money::won(1000);
        s.비고 = "단골 주문";
        QList<cls입출상품> ls{line({"P1", 2, 1500}), line({"P2", 2, 1500})};
        QVERIFY(s.Action전표저장(ls));
        slip(2, "20250303", "C00001", {{"P1", 1, 1500}});
        slip(4, "20250303", "", {{"P2", 1, 800}});
        slip(9, "20250304", "C00001", {}, -1, 0, nullptr, 500);
        slip(7, "20250305", "S00001", {}, -1, 0, nullptr, 10000);
        slip(1, "20250405", "", {{"P1", 1, 1500}});
        Db::run("INSERT INTO 거래처이월 (거래처코드, 거래처명, 이월일자, 이월미수) VALUES ('S00001', '한빛상사', '20241231', ?)", {Money::won(5000).toDb()});
        // Closing totals for 0302 are written straight into the SM tables; only the 마감후 reports
        // read them.
        Db::run("INSERT INTO SM현금마감집계 (마감일자, 작업일자, 전표종류, 거래금액, 현금, 카드, 매장코드) VALUES ('20250302', '20250302', 1, ?, ?, 0, '0001')",
                {Money::won(6000).toDb(), Money::won(4000).toDb()});
        Db::run("INSERT INTO SM전표입출마감 (마감일자, 작업일자, 전표종류, 거래금액, 현금, 카드, 매장코드) VALUES ('20250302', '20250302', 1, ?, ?, 0, '0001')",
                {Money::won(6000).toDb(), Money::won(4000).toDb()});
        // Cleared so that noErrors judges only the report calls below.
        TestDb::sink().clear();
        const QString from = "20250301", to = "20250430";

        const RecordList daily = s.Proc매출및참고집계_마감전(from, to);
        // One row per slip date in the range: 0301, 0302, 0303, 0304, 0305 and 0405, so at(1) is
        // 0302.
        QCOMPARE(daily.size(), 6);
        QCOMPARE(ValueUtility::money(daily.at(1), "매출금액"), Money::won(6000));
        // The profit on 0302 is sale minus purchase cost per line: 3000 − 2000 + 3000 − 1600 =
        // 2400.
        QCOMPARE(ValueUtility::money(daily.at(1), "매출이익"), Money::won(2 * 1500 - 2 * 1000 + 2 * 1500 - 2 * 800));
        QCOMPARE(s.Proc매출및참고집계_마감전(from, to, true).size(), 2);
        const RecordList sellers = s.Proc판매자집계_마감전(from, to);
        QCOMPARE(sellers.size(), 2);
        bool found = false;
        for (const QSqlRecord &r : sellers)
            if (ValueUtility::text(r, "담당코드") == "0000000002") {
                found = true;
                QCOMPARE(ValueUtility::text(r, "담당자명"), QString("이서연"));
                QCOMPARE(ValueUtility::money(r, "매출금액"), Money::won(6000));
                QCOMPARE(ValueUtility::money(r, "미수"), Money::won(1000));
            }
        QVERIFY(found);
        // The profit for staff 0000000002 alone is the same 2400 as that day's sale.
        QCOMPARE(s.Proc이익금계산(from, to, "0000000002"), Money::won(2400));
        const RecordList cash = s.proc현금집계_마감전(from, to);
        QCOMPARE(cash.size(), 6);
        QCOMPARE(ValueUtility::money(cash.at(1), "매출현금"), Money::won(4000));
        // 0303 holds the return of one P1 at 1500, so its cash is negative; at(4) is 0305, where
        // the kind-7 slip pays 10000.
        QCOMPARE(ValueUtility::money(cash.at(2), "매출현금"), Money::won(-1500));
        QCOMPARE(ValueUtility::money(cash.at(4), "지급결제"), Money::won(10000));
        QCOMPARE(s.집계통계월별_마감전(from, to).size(), 2);
        QCOMPARE(s.Proc현금입출세부내역_마감전(from, to, true).size(), 2);
        QCOMPARE(s.proc매입매출현황_마감전(from, to).size(), 6);
        QCOMPARE(s.proc현금집계_마감후(from, to).size(), 1);
        QCOMPARE(ValueUtility::money(s.집계통계월별(from, to).first(), "매출현금"), Money::won(4000));
        QCOMPARE(s.DataLoad조정전표(0, from, to, "").size(), 1);
        QCOMPARE(s.DataLoad조정전표(2, from, to, "상품 P2").size(), 1);
        QCOMPARE(s.DataLoad조정금액전표(from, to, "김", 3).size(), 1);
        QCOMPARE(s.DataLoad조정금액전표(from, to, "", 0).size(), 0);
        QCOMPARE(s.newDataLoad(7, from, to, "단골").size(), 1);
        QCOMPARE(s.newDataLoad(9, from, to, "상품 P1").size(), 4);
        QCOMPARE(s.newDataLoad(10, from, to, "상품").size(), 4);
        QCOMPARE(s.newDataLoad(11, from, to, "P2").size(), 2);
        QCOMPARE(s.DataLoad(0, from, to, "", false, true).size(), 4);
        const RecordList owed = s.Proc거래처미수금("C00001", "20250401");
        QCOMPARE(owed.size(), 1);
        // Only the 0302 sale's 미대금 of 1000 is owed up to 0401; the 500 passed to the kind-9 slip
        // adds nothing here, which the "× 0" term records.
        QCOMPARE(ValueUtility::money(owed.first(), "수미대금"), Money::won(1000 + 500 * 0));
        // This is the carry-over row inserted above for S00001.
        QCOMPARE(ValueUtility::money(s.proc이월금액("S00001").first(), "이월미수"), Money::won(5000));
        QVERIFY(noErrors());
    }
};

QTEST_GUILESS_MAIN(TestSlipHeld)
#include "tst_slip_held.moc"
