// The counter's rules around a save, without the screen: the untendered
// walk-in sale paid in cash, the slip already saved before a crash, card
// approvals waiting for a sale and the held slips list.
#include "TestDb.h"
#include "core/Db.h"
#include "core/Settings.h"
#include "pos/PosCart.h"
#include "pos/PosCounter.h"
#include "pos/PosSave.h"
#include "pos/PosTender.h"
#include "slips/SlipFixture.h"
#include <QTest>

using namespace Qt::StringLiterals;

class TestPosCounterRules : public QObject
{
    Q_OBJECT

    PosSettings m_settings;
    // One database lookup shared by all tests. m_settings is reloaded in init after the fixture
    // has built the shop.
    PosDbLookup m_lookup;

    // Writes a slip header on 20250310 with the PC name and a 14-digit time stamp. del 1 marks it
    // removed.
    static void slipAt(const QString &number, const QString &pc, const QString &time, int del = 0)
    {
        Db::run("INSERT INTO 전표마스터 (작업일자, 전표번호, 전표종류, 피씨명, 거래시간, Del_Chk) VALUES ('20250310', ?, 0, ?, ?, ?)",
                {number, pc, time, del});
    }
    // Writes a card approval at 101500 on 20250310. Its approval number is "A" followed by the
    // code, and reference is stored in 전표정보 to tie it to a sale.
    static void approval(const QString &code, const QString &reference, int kind, int result, int del, qint64 amount)
    {
        Db::run("INSERT INTO 신용결제마스터 (결제일자, 결제코드, 결제시간, 카드번호, 전문구분코드, 승인번호, 전표정보, 승인결과, 거래금액, Del_Chk) "
                "VALUES ('20250310', ?, '101500', '9410', ?, ?, ?, ?, ?, ?)",
                {code, kind, u"A"_s + code, reference, result, Money::won(amount).toDb(), del});
    }
    // Writes a held slip of 2,500 at time 1200. An empty partner gives a slip without a partner
    // name.
    static void held(const QString &date, const QString &number, const QString &store, const QString &partner, int del = 0)
    {
        Db::run("INSERT INTO 임시전표마스터 (작업일자, 전표번호, 매장코드, 거래처코드, 거래금액, 거래시간, Del_Chk) VALUES (?, ?, ?, ?, ?, '1200', ?)",
                {date, number, store, partner, Money::won(2500).toDb(), del});
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        Fx::shop();
        Fx::product("P1", "사과", 600, 1000, "8801");
        Fx::partner("C1", 1, "김고객");
        // Read after Fx::shop, so the settings are those of the fixture's shop.
        m_settings = PosSettings::current();
        TestDb::sink().clear();
    }

    // A walk-in sale or return saved with nothing tendered is paid in cash;
    // one paid in part keeps its tender and the save refuses it, naming
    // what is still owed.
    void walkInCash_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<qint64>("cash");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("paidInCash");
        QTest::addColumn<qint64>("owed");
        // Three scans of 8801 make a due of 3,000, which is paid entirely in cash, so nothing is
        // owed.
        QTest::newRow("walk-in sale, nothing tendered") << 0 << "" << 0LL << false << true << 0LL;
        QTest::newRow("walk-in return, nothing tendered") << 2 << "" << 0LL << false << true << 0LL;
        // Worked: 3,000 due less 1,000 cash leaves 2,000 owed. The cash already typed is kept, not
        // replaced.
        QTest::newRow("walk-in sale, part paid") << 0 << "" << 1000LL << false << false << 2000LL;
        // A held slip is not paid in cash, and walkInUnpaid still reports the whole 3,000.
        QTest::newRow("walk-in sale held") << 0 << "" << 0LL << true << false << 3000LL;
        // A named customer may leave the sale on account, so nothing counts as owed.
        QTest::newRow("customer on account") << 0 << "C1" << 0LL << false << false << 0LL;
    }
    void walkInCash()
    {
        QFETCH(int, kind);
        QFETCH(QString, partner);
        QFETCH(qint64, cash);
        QFETCH(bool, held);
        QFETCH(bool, paidInCash);
        QFETCH(qint64, owed);
        PosCart cart(m_settings, m_lookup);
        cart.setKind(kind);
        if (!partner.isEmpty())
            cart.setPartner(PosPartner{partner, "김고객", {}, {}, {}, 0});
        for (int i = 0; i < 3; ++i)
            QCOMPARE(cart.enterCode("8801").outcome, PosCart::ScanResult::Added);
        PosTender tender(m_settings);
        tender.setDue(cart.total());
        tender.setCash(Money::won(cash));
        // Returns true only when it filled the cash. In that case the cash must equal the due.
        QCOMPARE(PosCounter::payWalkInInCash(cart, tender, held), paidInCash);
        if (paidInCash)
            QCOMPARE(tender.cash(), tender.due());
        else
            QCOMPARE(tender.cash(), Money::won(cash));
        QCOMPARE(PosSaveCheck::walkInUnpaid(cart, tender), Money::won(owed));
        // A held cart is never run through the save check here.
        if (held)
            return;
        const PosSaveCheck::Result r = PosSaveCheck::run(cart, tender, false, false);
        if (owed == 0) {
            QCOMPARE(int(r), int(PosSaveCheck::Result::Ok));
            QVERIFY(TestDb::sink().messages.isEmpty());
        } else {
            QCOMPARE(int(r), int(PosSaveCheck::Result::Refused));
            QCOMPARE(TestDb::sink().messages.size(), 1);
            // The refusal names the owed amount, formatted with thousands separators and followed
            // by 원.
            QVERIFY2(TestDb::sink().messages[0].text.startsWith(u"받을 금액이 "_s + Money::won(owed).format() + u"원 남아 있습니다."_s),
                     qPrintable(TestDb::sink().messages[0].text));
        }
    }

    // A kept cart whose save began at "since": the slip this PC saved from
    // then on means the cart was saved before the crash.
    void savedSince_data()
    {
        QTest::addColumn<QString>("since");
        QTest::addColumn<QString>("found");
        // Slips 0002 and 0003 both come after 101000, and 0003 is returned, the later of the two.
        QTest::newRow("saved after the stamp") << "20250310101000" << "0003";
        // A slip exactly at the stamp counts as saved since.
        QTest::newRow("saved at the stamp") << "20250310102000" << "0003";
        // After 103000, POS1's only slip is the removed 0005, and 0004 belongs to POS2, so nothing
        // is found.
        QTest::newRow("nothing saved since") << "20250310103000" << "";
        QTest::newRow("no stamp") << "" << "";
    }
    void savedSince()
    {
        QFETCH(QString, since);
        QFETCH(QString, found);
        slipAt("0001", "POS1", "20250310090000");
        slipAt("0002", "POS1", "20250310101500");
        slipAt("0003", "POS1", "20250310102000");
        slipAt("0004", "POS2", "20250310110000"); // another PC
        slipAt("0005", "POS1", "20250310120000", 1); // removed
        // An empty stamp finds nothing, even though POS1 has live slips.
        QCOMPARE(PosCounter::savedSince("POS1", since), found);
    }

    // Approvals waiting under this PC's reference, less those on the cart;
    // cash receipts, refused, removed and linked approvals are not offered.
    void openApprovals_data()
    {
        QTest::addColumn<QStringList>("linked");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<qint64>("total");
        // K1 3,000 plus K2 5,000 gives 8,000. K1 is listed first although K2 was inserted first.
        QTest::newRow("all open") << QStringList{} << QStringList{"K1", "K2"} << 8000LL;
        QTest::newRow("one already on the cart") << QStringList{"K1"} << QStringList{"K2"} << 5000LL;
        QTest::newRow("both on the cart") << QStringList{"K1", "K2"} << QStringList{} << 0LL;
    }
    void openApprovals()
    {
        QFETCH(QStringList, linked);
        QFETCH(QStringList, codes);
        QFETCH(qint64, total);
        // Approvals waiting for the unsaved sale carry this reference. K6 carries a saved slip's
        // reference and is never offered.
        const QString ref = PosSave::pendingReference();
        approval("K2", ref, 17, 0, 0, 5000);
        approval("K1", ref, 17, 0, 0, 3000);
        // Kind 27 is left out of the offer. The other offered approvals are kind 17.
        approval("K3", ref, 27, 0, 0, 9000); // cash receipt
        approval("K4", ref, 17, 1, 0, 9000); // refused
        approval("K5", ref, 17, 0, 1, 9000); // removed
        approval("K6", PosSave::slipReference("20250310", "0001"), 17, 0, 0, 9000); // saved sale
        const QList<PosCounter::OpenApproval> open = PosCounter::openApprovals(ref, linked);
        QStringList got;
        for (const PosCounter::OpenApproval &a : open)
            got << a.결제코드;
        QCOMPARE(got, codes);
        QCOMPARE(PosCounter::total(open), Money::won(total));
        if (!open.isEmpty()) {
            // The approval number comes from approval(): "A" followed by the code.
            QCOMPARE(open.last().승인번호, u"A"_s + codes.last());
            const QString q = PosCounter::openApprovalsQuestion(open);
            // Each approval is shown as date, time, approval number and amount with thousands
            // separators.
            QVERIFY2(q.contains(u"20250310 101500  승인번호 AK2  5,000원"_s), qPrintable(q));
            QVERIFY(q.endsWith(u"현재 판매에 연결합니까?\n(아니오: 카드승인 화면에서 승인취소 하십시요)"_s));
        }
    }

    // The held slips of one store, newest first, with the partner's name.
    void heldSlips()
    {
        held("20250309", "0001", "S1", "C1");
        held("20250310", "0001", "S1", "");
        held("20250310", "0002", "S1", "C1");
        held("20250310", "0003", "S2", "C1"); // another store
        held("20250310", "0004", "S1", "C1", 1); // removed
        // The binds give the store. The columns read are date, slip number, partner name and
        // amount.
        const Db::Rows rows = Db::select(PosCounter::heldSlipsSql(), PosCounter::heldSlipsBinds("S1"));
        QStringList got;
        for (const QVariantList &r : rows)
            got << r.at(0).toString() + "-" + r.at(1).toString() + ":" + r.at(2).toString();
        // Newest first by date, then by slip number descending. The slip without a partner shows
        // an empty name.
        QCOMPARE(got, (QStringList{"20250310-0002:김고객", "20250310-0001:", "20250309-0001:김고객"}));
        QCOMPARE(Money::fromDb(rows.at(0).at(3)), Money::won(2500));
        // A store with no held slips gives no rows.
        QVERIFY(Db::select(PosCounter::heldSlipsSql(), PosCounter::heldSlipsBinds("S9")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPosCounterRules)
#include "tst_pos_counter_rules.moc"
