// The slip inquiry across kinds and the expiry list: their search conditions
// and the screen each slip opens in.
#include "SlipFixture.h"
#include "TestDb.h"
#include "slips/SlipInquiry.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Runs the query and returns "a/b" pairs in result order, so the comparisons also check ordering.
// A column named a or b that is absent falls back to position 0 or 1.
QStringList keys(const SlipInquiry::Query &q, const char *a, const char *b)
{
    QStringList out;
    QSqlQuery r = Db::run(q.sql, q.binds);
    const int ia = r.record().indexOf(QString::fromUtf8(a)) >= 0 ? r.record().indexOf(QString::fromUtf8(a)) : 0;
    const int ib = r.record().indexOf(QString::fromUtf8(b)) >= 0 ? r.record().indexOf(QString::fromUtf8(b)) : 1;
    while (r.next())
        out << r.value(ia).toString() + u"/"_s + r.value(ib).toString();
    return out;
}
}

class TestSlipInquiry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    // Each test gets the same four slips: a 0301 purchase, two 0302 sales (the second for the
    // unregistered X00001 with a −1 line) and a kind-5 slip on 0303.
    void init()
    {
        TestDb::clearAll();
        Fx::shop();
        Fx::product(u"P1"_s, u"우유"_s, 1000, 1500, u"8800000000017"_s);
        Fx::product(u"P2"_s, u"치즈"_s, 700, 900);
        Fx::partner(u"S00001"_s, 0, u"서울유업"_s);
        Fx::partner(u"C00001"_s, 3, u"김고객"_s);
        Fx::slip(0, u"20250301"_s, u"S00001"_s, {{u"P1"_s, 10, 1000}, {u"P2"_s, 5, 700}}); // 000001
        Fx::slip(1, u"20250302"_s, u"C00001"_s, {{u"P1"_s, 2, 1500}});                     // 000001
        Fx::slip(1, u"20250302"_s, u"X00001"_s, {{u"P2"_s, -1, 900}});                     // 000002, a return inside a sale
        Fx::slip(5, u"20250303"_s, QString(), {{u"P2"_s, 1, 700}});
    }
    void cleanupTestCase() { TestDb::close(); }

    // Expected keys are newest first: date descending, then slip number descending within a date.
    void slips_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all") << -1 << QString() << QString() << u"20250303/000001,20250302/000002,20250302/000001,20250301/000001"_s;
        QTest::newRow("sales") << 1 << QString() << QString() << u"20250302/000002,20250302/000001"_s;
        // Kind 2 also finds sale 000002, because its negative line marks it as holding a return.
        QTest::newRow("returns by ETC_CHK") << 2 << QString() << QString() << u"20250302/000002"_s;
        QTest::newRow("adjust out") << 5 << QString() << QString() << u"20250303/000001"_s;
        QTest::newRow("partner code") << -1 << u"S00001"_s << QString() << u"20250301/000001"_s;
        // A partner name matches by part, so "김고" finds 김고객.
        QTest::newRow("partner name") << -1 << u"김고"_s << QString() << u"20250302/000001"_s;
        // P1's barcode finds both slips that contain P1.
        QTest::newRow("product barcode") << -1 << QString() << u"8800000000017"_s << u"20250302/000001,20250301/000001"_s;
        QTest::newRow("product name") << -1 << QString() << u"치즈"_s << u"20250303/000001,20250302/000002,20250301/000001"_s;
        QTest::newRow("kind and product") << 0 << QString() << u"P2"_s << u"20250301/000001"_s;
        // Partner text with a quote and SQL in it must match nothing and still run, giving an
        // empty list.
        QTest::newRow("quote in text") << -1 << u"'; DROP"_s << QString() << QString();
    }
    void slips()
    {
        QFETCH(int, kind);
        QFETCH(QString, partner);
        QFETCH(QString, product);
        QFETCH(QString, expected);
        // Dates go in with dashes here and with digits only in totalsByKind; both forms select the
        // same March range.
        SlipInquiry::Filter f{u"2025-03-01"_s, u"2025-03-31"_s, kind, partner, product};
        QCOMPARE(keys(SlipInquiry::slips(f), "작업일자", "전표번호").join(u','), expected);
    }

    // Purchases and returns never add to sales: each kind has its own sum.
    void totalsByKind()
    {
        const SlipInquiry::Query q = SlipInquiry::slips({u"20250301"_s, u"20250331"_s, -1, QString(), QString()});
        QList<QPair<int, Money>> rows;
        QSqlQuery r = Db::run(q.sql, q.binds);
        while (r.next())
            rows.append({r.value(u"전표종류"_s).toInt(), Money::fromDb(r.value(u"거래금액"_s))});
        // 매입 is 10×1000 + 5×700 = 13,500; 매출 is 2×1500 − 900 = 2,100, with the −1 line netted
        // inside the sale; 조출 is 700.
        QCOMPARE(SlipInquiry::totalsText(rows), u"4 건   매입 13,500   매출 2,100   조출 700"_s);
        // Kinds with no slips are left out of the text.
        QCOMPARE(SlipInquiry::totalsText({{1, Money::won(5000)}, {2, Money::won(1000)}}), u"2 건   매출 5,000   반입 1,000"_s);
    }

    void linesOfSlip()
    {
        const SlipInquiry::Query q = SlipInquiry::lines(u"2025-03-01"_s, u"000001"_s);
        // Lines of the 0301 purchase come back in 일련번호 order, and the dashed date finds the stored
        // digit date.
        QCOMPARE(keys(q, "일련번호", "제품코드"), (QStringList{u"1/P1"_s, u"2/P2"_s}));
    }

    // A memo prefix picks the entry screen (출고 and 터치판매 sales both open the 부가세 form, 공출 the plain
    // one). Without a memo only the kind decides, as in 3 and 9.
    void entryForm_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("form");
        QTest::newRow("vat sale") << u"출고전표 New"_s << 1 << u"frm매출전표관리_부가세"_s;
        QTest::newRow("plain sale") << u"공출전표 New"_s << 1 << u"frm매출전표관리"_s;
        QTest::newRow("size receiving") << u"사입전표 New"_s << 0 << u"frm입고전표관리_사이즈"_s;
        QTest::newRow("customer") << u"고출전표 New"_s << 2 << u"frm매출전표관리_고객"_s;
        QTest::newRow("adjustment") << u"조정전표 New"_s << 4 << u"frm조정전표관리"_s;
        QTest::newRow("payment") << u"결제전표 New"_s << 6 << u"frm거래처결제"_s;
        QTest::newRow("counter") << u"터치판매 New"_s << 1 << u"frm매출전표관리_부가세"_s;
        QTest::newRow("untagged purchase") << QString() << 3 << u"frm입고전표관리_부가세"_s;
        QTest::newRow("amount adjustment") << QString() << 9 << u"frm결제조정전표"_s;
    }
    void entryForm()
    {
        QFETCH(QString, memo);
        QFETCH(int, kind);
        QFETCH(QString, form);
        QCOMPARE(SlipInquiry::entryForm(memo, kind), form);
    }

    // Expiry dates come back as digits (2025-03-20 becomes 20250320) in ascending order, and a
    // blank expiry never appears.
    void expiries()
    {
        // Expiry dates on the purchase lines: one written with dashes, one blank.
        Db::run(u"UPDATE 입출상품 SET 유효기간 = '2025-03-20', 유효기간비고 = '냉장' WHERE 작업일자 = '20250301' AND 제품코드 = 'P1'"_s);
        Db::run(u"UPDATE 입출상품 SET 유효기간 = '20250305' WHERE 작업일자 = '20250301' AND 제품코드 = 'P2'"_s);
        Fx::slip(0, u"20250304"_s, u"S00001"_s, {{u"P1"_s, 3, 1000}});
        Db::run(u"UPDATE 입출상품 SET 유효기간 = '20250312' WHERE 작업일자 = '20250304'"_s);
        Fx::slip(0, u"20250305"_s, u"S00001"_s, {{u"P2"_s, 1, 700}}); // no expiry (" ")
        SlipInquiry::ExpiryFilter f;
        // With the default filter, the 0305 date that is already past on 0310 is still listed.
        f.today = u"20250310"_s;
        QCOMPARE(keys(SlipInquiry::expiries(f), "유효일자", "제품코드"), (QStringList{u"20250305/P2"_s, u"20250312/P1"_s, u"20250320/P1"_s}));
        // Excluding expired items drops 20250305.
        f.expired = false;
        QCOMPARE(keys(SlipInquiry::expiries(f), "유효일자", "제품코드"), (QStringList{u"20250312/P1"_s, u"20250320/P1"_s}));
        // An upper date of 0315 also drops 20250320.
        f.to = u"2025-03-15"_s;
        QCOMPARE(keys(SlipInquiry::expiries(f), "유효일자", "제품코드"), (QStringList{u"20250312/P1"_s}));
        // The filter is reset so that only the product name narrows it; 우유 is P1.
        f = {};
        f.today = u"20250310"_s;
        f.product = u"우유"_s;
        QCOMPARE(keys(SlipInquiry::expiries(f), "유효일자", "제품코드"), (QStringList{u"20250312/P1"_s, u"20250320/P1"_s}));
        // daysLeft counts from today to the expiry: 0305 from 0310 is −5, 0312 is 2, and a blank
        // date gives INT_MIN.
        QCOMPARE(SlipInquiry::daysLeft(u"2025-03-05"_s, u"20250310"_s), -5);
        QCOMPARE(SlipInquiry::daysLeft(u"20250312"_s, u"20250310"_s), 2);
        QCOMPARE(SlipInquiry::daysLeft(u" "_s, u"20250310"_s), INT_MIN);
    }
};

QTEST_MAIN(TestSlipInquiry)
#include "tst_slip_inquiry.moc"
