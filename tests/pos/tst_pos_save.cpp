// The counter's save against the store database: the slip through the
// posting service, held slips, loaded slips replaced, the checks, devices,
// the cash-receipt link, the receipt mark and the kept cart.
#include "TestDb.h"
#include "core/Db.h"
#include "core/Settings.h"
#include "partners/cls사은점수이력.h"
#include "pos/PosCart.h"
#include "pos/PosLoad.h"
#include "pos/PosReceiptMarks.h"
#include "pos/PosRecovery.h"
#include "pos/PosSave.h"
#include "pos/PosTender.h"
#include "slips/SlipFixture.h"
#include "slips/SlipPosting.h"
#include <QTemporaryDir>
#include <QTest>

namespace {
// Stands in for the counter's hardware so a test can read back what the save asked of it. Drawer
// opens are counted. Each receipt request is kept as the date followed by the slip number. Each
// payment display appends the total and then the change, so the list can be compared in call
// order.
struct FakeDevices : PosDevices
{
    int drawer = 0;
    QStringList printed;
    QList<Money> shown;
    // Returned from printReceipt. A test sets it false to make the receipt fail, so the save has
    // to leave a receipt mark.
    bool printOk = true;
    void openDrawer() override { ++drawer; }
    bool printReceipt(const QString &date, const QString &number) override
    {
        printed << date + number;
        return printOk;
    }
    void showLine(const Money &, const Money &) override {}
    void showPayment(const Money &total, const Money &change) override { shown << total << change; }
    void showWelcome() override { ++welcomes; }
    int welcomes = 0;
};

// The work date every saved slip in these tests is expected to carry; printed receipts are
// recorded as this date with the slip number appended.
const QString Date = "20250310";
}

class TestPosSave : public QObject
{
    Q_OBJECT

    PosSettings m_settings;
    // The cart's product lookup, shared by every cart that a test builds.
    PosDbLookup m_lookup;

    // Scans one code the given number of times and requires each scan to add. A repeated code
    // makes a new line: two scans of 8801 plus one of 8802 give three 입출상품 rows below.
    void scan(PosCart &cart, const QString &code, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QCOMPARE(cart.enterCode(code).outcome, PosCart::ScanResult::Added);
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    // Each test starts from an empty database with the shop, two products and partner C1. P1 sells
    // at 1,000 and P2 at 2,500; their first prices are 600 and 1,200. Settings are read again so
    // one test's changes to m_settings do not carry over, and the message sink starts empty.
    void init()
    {
        TestDb::clearAll();
        Fx::shop();
        Fx::product("P1", "사과", 600, 1000, "8801");
        Fx::product("P2", "배", 1200, 2500, "8802");
        Fx::partner("C1", 1, "김고객");
        m_settings = PosSettings::current();
        TestDb::sink().clear();
    }

    // A cash sale followed through everything it touches: the slip header and lines, stock, earned
    // points, drawer, receipt, display, progress text, and the reset of cart and tender for the
    // next customer.
    void cashSaleWritesSlipStockAndPoints()
    {
        // The drawer setting is turned on so the drawer count can be checked.
        m_settings.돈통 = 1;
        PosCart cart(m_settings, m_lookup);
        PosTender tender(m_settings);
        FakeDevices dev;
        PosSave save(cart, tender, dev);
        save.printOn = true;
        QStringList progress;
        save.progress = [&](const QString &t) { progress << t; };
        cart.setPartner(PosPartner{"C1", "김고객", {}, {}, {}, 0});
        scan(cart, "8801", 2);
        scan(cart, "8802");
        // Due is 2 × 1,000 + 2,500 = 4,500, and allCash puts all of it in cash.
        tender.setDue(cart.total());
        tender.allCash();
        const PosSave::Result r = save.Datasave();
        QCOMPARE(int(r.outcome), int(PosSave::Outcome::Saved));
        QCOMPARE(r.작업일자, Date);
        // One header of kind 1 with 4,500 in cash and the memo the touch counter writes.
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE 전표번호 = ? AND 전표종류 = 1 AND 현금 = ? AND Chk_Memo = '터치판매 New'",
                           {r.전표번호, Money::won(4500).toDb()}),
                 1);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 입출상품 WHERE 전표번호 = ? AND Chk_Memo = 'POS ADD New'", {r.전표번호}), 3);
        // Stock falls by the quantities sold: two P1 lines and one P2 line.
        QCOMPARE(Fx::stock("P1"), -2.0);
        QCOMPARE(Fx::stock("P2"), -1.0);
        QCOMPARE(Fx::points("C1"), 4); // 4,500 won at one point per 1,000, cut
        QCOMPARE(dev.drawer, 1);
        // One receipt, requested after the save with the slip's own number.
        QCOMPARE(dev.printed, QStringList{Date + r.전표번호});
        // Exact payment, so the display gets the 4,500 total and a zero change.
        QCOMPARE(dev.shown, (QList<Money>{Money::won(4500), Money()}));
        // Exactly one progress message during the save.
        QCOMPARE(progress, QStringList{"판매자료를 저장하고 있습니다. 잠시만 기다려 주십시요"});
        // Reset: ready for the next customer.
        QCOMPARE(cart.lineCount(), 0);
        // After the save, the partner goes back to the default code X00001.
        QCOMPARE(cart.partnerCode(), QString("X00001"));
        QVERIFY(tender.cash().isZero());
        // A receipt that printed leaves no mark behind.
        QVERIFY(!PosReceiptMarks::isMarked(r.작업일자, r.전표번호));
    }

    // Each row gives the slip kind, the number of P1 lines to scan, which line to set to zero and
    // the work date, followed by the single message title and text the refusal must show.
    void refusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("zeroLine"); // 1-based, 0 none
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("no goods") << 0 << 0 << 0 << Date << "판매등록" << "입력된 제품이 없습니다.";
        QTest::newRow("collection without partner") << 6 << 0 << 0 << Date << "거래처 누락" << "결제 전표 등록시 거래처 선택을 꼭 하셔야 합니다.";
        // Three lines with the second set to quantity 0. The message counts from 1, so zeroLine 2
        // reaches the cart as index 1.
        QTest::newRow("second line quantity 0")
            << 0 << 3 << 2 << Date << "저장" << "2번째 상품의 수량이 0으로 되어있습니다.\n수량을 수정후 저장해 주십시요";
        // An empty work date is refused before anything is written.
        QTest::newRow("no work date") << 0 << 1 << 0 << "" << "저장" << "작업일자가 누락되었습니다.\n작업일자를 수정후 다시 시도해 주십시요";
    }
    void refusals()
    {
        QFETCH(int, kind);
        QFETCH(int, lines);
        QFETCH(int, zeroLine);
        QFETCH(QString, date);
        QFETCH(QString, title);
        QFETCH(QString, text);
        PosCart cart(m_settings, m_lookup);
        PosTender tender(m_settings);
        FakeDevices dev;
        PosSave save(cart, tender, dev);
        save.printOn = true;
        cart.setKind(kind);
        scan(cart, "8801", lines);
        // zeroLine is 1-based and the cart index is 0-based, hence the minus one.
        if (zeroLine)
            cart.setQuantity(zeroLine - 1, 0);
        cart.setWorkDate(date);
        // The sink is emptied after the setup, so only the refusal's own message is counted.
        TestDb::sink().clear();
        QCOMPARE(int(save.Datasave().outcome), int(PosSave::Outcome::Refused));
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages.first().title, title);
        QCOMPARE(TestDb::sink().messages.first().text, text);
        // A refused save writes no slip, keeps every line, prints nothing and leaves the drawer
        // shut.
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터"), 0);
        QCOMPARE(cart.lineCount(), lines); // nothing lost
        QVERIFY(dev.printed.isEmpty());
        QCOMPARE(dev.drawer, 0);
    }

    // Received money, change and the drawer by the tender: the drawer opens
    // only once the slip is saved and only when cash moves.
    void tenderStoredAndDrawer_data()
    {
        // The stored received amount and change follow the tender. With nothing typed, the cash
        // itself is stored as received. Overpaid: 10,000 received on 4,500 stores a change of
        // 5,500. Mixed: 2,000 on card leaves 2,500 in cash, and 5,000 received gives a change of
        // 2,500.
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("card");
        QTest::addColumn<qint64>("received"); // typed in; 0 none
        QTest::addColumn<qint64>("storedReceived");
        QTest::addColumn<qint64>("storedChange");
        QTest::addColumn<int>("drawer");
        QTest::newRow("exact cash, nothing typed") << 0 << qint64(0) << qint64(0) << qint64(4500) << qint64(0) << 1;
        QTest::newRow("overpaid") << 0 << qint64(0) << qint64(10000) << qint64(10000) << qint64(5500) << 1;
        QTest::newRow("card only") << 0 << qint64(4500) << qint64(0) << qint64(0) << qint64(0) << 0;
        QTest::newRow("mixed") << 0 << qint64(2000) << qint64(5000) << qint64(5000) << qint64(2500) << 1;
        // Kind 2, the return row: nothing is received and no change is stored, yet the drawer
        // still opens.
        QTest::newRow("return: a refund, nothing received") << 2 << qint64(0) << qint64(0) << qint64(0) << qint64(0) << 1;
    }
    void tenderStoredAndDrawer()
    {
        QFETCH(int, kind);
        QFETCH(qint64, card);
        QFETCH(qint64, received);
        QFETCH(qint64, storedReceived);
        QFETCH(qint64, storedChange);
        QFETCH(int, drawer);
        m_settings.돈통 = 1;
        PosCart cart(m_settings, m_lookup);
        PosTender tender(m_settings);
        FakeDevices dev;
        PosSave save(cart, tender, dev);
        cart.setKind(kind);
        scan(cart, "8801", 2);
        scan(cart, "8802"); // 4,500
        tender.setDue(cart.total());
        tender.setCard(Money::won(card));
        // Cash is whatever the card leaves of the total.
        tender.setCash(cart.total() - Money::won(card));
        tender.setReceived(Money::won(received));
        int drawerAtSave = -1;
        // The progress callback runs while the save is under way. It records the drawer count at
        // that moment, so a drawer opened before the slip is written would show up as a non-zero
        // value.
        save.progress = [&](const QString &) { drawerAtSave = dev.drawer; };
        const PosSave::Result r = save.Datasave();
        QCOMPARE(int(r.outcome), int(PosSave::Outcome::Saved));
        QCOMPARE(drawerAtSave, 0); // not before the save
        QCOMPARE(dev.drawer, drawer);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE 전표번호 = ? AND 받은돈 = ? AND 거스름돈 = ?",
                           {r.전표번호, Money::won(storedReceived).toDb(), Money::won(storedChange).toDb()}),
                 1);
        // The display always gets the 4,500 total and the change that was stored.
        QCOMPARE(dev.shown, (QList<Money>{Money::won(4500), Money::won(storedChange)}));
    }

    // In practice mode the save reports Practice and says so. It writes no slip, but the cart is
    // still emptied as if it had been sold.
    void practiceModeSavesNothing()
    {
        m_settings.전표연습모드 = 1;
        PosCart cart(m_settings, m_lookup);
        PosTender tender(m_settings);
        FakeDevices dev;
        PosSave save(cart, tender, dev);
        scan(cart, "8801");
        QCOMPARE(int(save.Datasave().outcome), int(PosSave::Outcome::Practice));
        QCOMPARE(TestDb::sink().messages.last().text, QString("연습모드로 설정되어 실제 저장되지는 않습니다."));
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터"), 0);
        QCOMPARE(cart.lineCount(), 0);
    }

    void holdWritesOnlyHeldTables()
    {
        PosCart cart(m_settings, m_lookup);
        PosTender tender(m_settings);
        FakeDevices dev;
        PosSave save(cart, tender, dev);
        save.printOn = true;
        scan(cart, "8801", 3);
        tender.setDue(cart.total());
        // Passing true asks for a held slip instead of a real one.
        const PosSave::Result r = save.Datasave(true);
        QCOMPARE(int(r.outcome), int(PosSave::Outcome::Held));
        // One live held header carrying the touch-counter memo, and three held line rows.
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 임시전표마스터 WHERE Chk_Memo = 'TOUCH 포스판매' AND Del_Chk = 0"), 1);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 임시입출상품 WHERE 비고 = 'Touch 포스판매' AND Chk_Memo = 'POS ADD New'"), 3);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터"), 0);
        // A held slip leaves stock alone and prints no receipt.
        QCOMPARE(Fx::stock("P1"), 0.0);
        QVERIFY(dev.printed.isEmpty());

        // Loaded back and saved as a real slip: it leaves the held list.
        QVERIFY(PosLoad::DataLoad(cart, tender, r.작업일자, r.전표번호, true));
        QCOMPARE(cart.lineCount(), 3);
        QCOMPARE(cart.total(), Money::won(3000));
        QVERIFY(cart.loadedHeld());
        tender.setDue(cart.total());
        tender.allCash();
        const PosSave::Result s = save.Datasave();
        QCOMPARE(int(s.outcome), int(PosSave::Outcome::Saved));
        // Saving the loaded held slip retires its held header and lines and writes three real
        // lines; only then does stock drop by 3.
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 임시전표마스터 WHERE Del_Chk = 0"), 0);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 임시입출상품 WHERE Del_Chk = 0"), 0);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 입출상품 WHERE Del_Chk = 0"), 3);
        QCOMPARE(Fx::stock("P1"), -3.0);
    }

    void holdingPaymentKindRefused()
    {
        PosCart cart(m_settings, m_lookup);
        PosTender tender(m_settings);
        FakeDevices dev;
        PosSave save(cart, tender, dev);
        // Kind 7 is the payment (결제) kind named in the message. It cannot be held, even with a
        // partner and an amount due.
        cart.setKind(7);
        cart.setPartner(PosPartner{"C1", "김고객", {}, {}, {}, 0});
        tender.setDue(Money::won(1000));
        QCOMPARE(int(save.Datasave(true).outcome), int(PosSave::Outcome::Refused));
        QCOMPARE(TestDb::sink().messages.last().title, QString("주 의"));
        QCOMPARE(TestDb::sink().messages.last().text, QString("『결제』 거래는 임시전표를 생성 하실 수가 없습니다."));
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 임시전표마스터"), 0);
    }

    // A saved slip, loaded again and saved, is replaced by a slip with a new number, and the old
    // one is marked Del_Chk = 1. Stock counts only the new slip: one P1 and one P2.
    void editedSlipReplacesOld()
    {
        PosCart cart(m_settings, m_lookup);
        PosTender tender(m_settings);
        FakeDevices dev;
        PosSave save(cart, tender, dev);
        scan(cart, "8801", 2);
        tender.setDue(cart.total());
        tender.allCash();
        const PosSave::Result first = save.Datasave();
        // Passing false reads the saved tables; the tender comes back with the slip's 2,000 in
        // cash.
        QVERIFY(PosLoad::DataLoad(cart, tender, first.작업일자, first.전표번호, false));
        QCOMPARE(cart.lineCount(), 2);
        QCOMPARE(tender.cash(), Money::won(2000));
        // Drops the second P1 line, at index 1.
        cart.removeLine(1, false);
        scan(cart, "8802");
        tender.setDue(cart.total());
        tender.allCash();
        const PosSave::Result second = save.Datasave();
        QCOMPARE(int(second.outcome), int(PosSave::Outcome::Saved));
        QVERIFY(second.전표번호 != first.전표번호);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE 전표번호 = ? AND Del_Chk = 1", {first.전표번호}), 1);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 전표마스터 WHERE 전표번호 = ? AND Del_Chk = 0", {second.전표번호}), 1);
        QCOMPARE(Fx::stock("P1"), -1.0);
        QCOMPARE(Fx::stock("P2"), -1.0);
    }

    // A failed receipt does not undo the sale: the slip is saved, printed is false, and the slip
    // gets a mark that shows in the list until it is cleared.
    void failedReceiptIsMarked()
    {
        PosCart cart(m_settings, m_lookup);
        PosTender tender(m_settings);
        FakeDevices dev;
        dev.printOk = false;
        PosSave save(cart, tender, dev);
        save.printOn = true;
        scan(cart, "8801");
        tender.setDue(cart.total());
        tender.allCash();
        const PosSave::Result r = save.Datasave();
        QCOMPARE(int(r.outcome), int(PosSave::Outcome::Saved));
        QVERIFY(!r.printed);
        QVERIFY(PosReceiptMarks::isMarked(r.작업일자, r.전표번호));
        QCOMPARE(PosReceiptMarks::list().size(), 1);
        PosReceiptMarks::clear(r.작업일자, r.전표번호);
        QVERIFY(PosReceiptMarks::list().isEmpty());
    }

    void cashReceiptAndCardLinked()
    {
        // K1 is a cash-receipt approval with an empty 전표정보. Its 승인번호 and 카드번호 match the hand-off
        // text below.
        Db::run("INSERT INTO 신용결제마스터 (결제일자, 결제코드, 카드번호, 전문구분코드, 승인번호, 전표정보, 승인결과) VALUES (?, 'K1', '01012345678', 27, "
                "'A100', '', 0)",
                {Date});
        // K2 is a card approval waiting under pendingReference, named in cardApprovals below.
        Db::run("INSERT INTO 신용결제마스터 (결제일자, 결제코드, 카드번호, 전문구분코드, 승인번호, 전표정보, 승인결과) VALUES (?, 'K2', '9410', 17, "
                "'B200', ?, 0)",
                {Date, PosSave::pendingReference()});
        PosCart cart(m_settings, m_lookup);
        PosTender tender(m_settings);
        FakeDevices dev;
        PosSave save(cart, tender, dev);
        scan(cart, "8801");
        tender.setDue(cart.total());
        tender.allCash();
        // The hand-off joins K1's approval number and card number with @.
        save.cashReceiptHandOff = "A100@01012345678";
        save.cardApprovals = {"K2"};
        const PosSave::Result r = save.Datasave();
        const QString ref = PosSave::slipReference(r.작업일자, r.전표번호);
        // After the save, both approval rows point at the slip's reference.
        QCOMPARE(Db::scalar("SELECT 전표정보 FROM 신용결제마스터 WHERE 결제코드 = 'K1'").toString(), ref);
        QCOMPARE(Db::scalar("SELECT 전표정보 FROM 신용결제마스터 WHERE 결제코드 = 'K2'").toString(), ref);
        // The hand-off is consumed by the save.
        QVERIFY(save.cashReceiptHandOff.isEmpty());
    }

    // The approvals are claimed in the sale's own transaction: a posting
    // that fails, early or at its very last step, claims none of them, and
    // the kept approvals are claimed by the save that works.
    void failedSaleLeavesApprovalsUnclaimed_data()
    {
        // failAt names the SlipPosting step at which the injected error is thrown.
        QTest::addColumn<QString>("failAt");
        QTest::newRow("header") << "header";
        QTest::newRow("approval link") << "with the slip";
    }
    void failedSaleLeavesApprovalsUnclaimed()
    {
        QFETCH(QString, failAt);
        Db::run("INSERT INTO 신용결제마스터 (결제일자, 결제코드, 카드번호, 전문구분코드, 승인번호, 전표정보, 승인결과) VALUES (?, 'K1', '01012345678', 27, "
                "'A100', '', 0)",
                {Date});
        Db::run("INSERT INTO 신용결제마스터 (결제일자, 결제코드, 카드번호, 전문구분코드, 승인번호, 전표정보, 승인결과) VALUES (?, 'K2', '9410', 17, "
                "'B200', ?, 0)",
                {Date, PosSave::pendingReference()});
        PosCart cart(m_settings, m_lookup);
        PosTender tender(m_settings);
        FakeDevices dev;
        PosSave save(cart, tender, dev);
        scan(cart, "8801");
        tender.setDue(cart.total());
        tender.allCash();
        save.cashReceiptHandOff = "A100@01012345678";
        save.cardApprovals = {"K2"};
        // The hook is called at each named posting step; throwing SqlError from it makes the whole
        // sale fail.
        SlipPosting::onStep([&](int, const QString &name) {
            if (name == failAt)
                throw SqlError("injected", QString(), "XX000");
        });
        const PosSave::Result failed = save.Datasave();
        // The hook is removed before the checks, so the retry below posts normally.
        SlipPosting::onStep({});
        QCOMPARE(int(failed.outcome), int(PosSave::Outcome::Failed));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 전표마스터").toInt(), 0);
        // After the failure, K1 is still unlinked, K2 still pending, and the save still holds K2
        // for the next try.
        QCOMPARE(Db::scalar("SELECT 전표정보 FROM 신용결제마스터 WHERE 결제코드 = 'K1'").toString(), QString());
        QCOMPARE(Db::scalar("SELECT 전표정보 FROM 신용결제마스터 WHERE 결제코드 = 'K2'").toString(), PosSave::pendingReference());
        QCOMPARE(save.cardApprovals, QStringList{"K2"});

        // The same PosSave, retried with its kept approvals, claims both of them and then forgets
        // them.
        const PosSave::Result r = save.Datasave();
        QCOMPARE(int(r.outcome), int(PosSave::Outcome::Saved));
        const QString ref = PosSave::slipReference(r.작업일자, r.전표번호);
        QCOMPARE(Db::scalar("SELECT 전표정보 FROM 신용결제마스터 WHERE 결제코드 = 'K1'").toString(), ref);
        QCOMPARE(Db::scalar("SELECT 전표정보 FROM 신용결제마스터 WHERE 결제코드 = 'K2'").toString(), ref);
        QVERIFY(save.cardApprovals.isEmpty());
    }

    void redemptionWrittenWithSale()
    {
        // C1 starts with 500 points, plus a matching history row for them.
        Db::run("UPDATE 거래처마스터 SET 현재포인트 = 500 WHERE 거래처코드 = 'C1'");
        Db::run("INSERT INTO 사은점수이력 (작업일자, 작업번호, 등록일자, 거래처코드, 사용구분, 사용점수, 현재점수, 비고, 환산단가, Del_Chk, 매장코드) "
                "VALUES ('20250101', '900001', '20250101', 'C1', 0, 500, 500, '임의등록', 0, 0, ?)",
                {app().StoreCode});
        m_settings = PosSettings::current();
        PosCart cart(m_settings, m_lookup);
        PosTender tender(m_settings);
        FakeDevices dev;
        PosSave save(cart, tender, dev);
        cart.setPartner(PosPartner{"C1", "김고객", {}, {}, {}, 500});
        scan(cart, "8802", 2); // 5,000
        tender.setDue(cart.total());
        tender.allCash();
        // Redeeming 300 of the 500 points takes 300 off the cash: 5,000 − 300 = 4,700.
        QVERIFY(tender.redeemPoints(300, 500, "사용"));
        QCOMPARE(tender.cash(), Money::won(4700));
        const PosSave::Result r = save.Datasave();
        QCOMPARE(int(r.outcome), int(PosSave::Outcome::Saved));
        // The redemption is written as a history row under the slip's number, with kind 1 and −300
        // points.
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 사은점수이력 WHERE 작업번호 = ? AND 사용구분 = 1 AND 사용점수 = -300", {r.전표번호}), 1);
        QCOMPARE(Fx::points("C1"), 500 - 300 + 4); // earned on 4,700 cash
    }

    void keptCartComesBack()
    {
        QTemporaryDir dir;
        // The kept cart goes to a file in a temporary folder.
        PosRecovery keep("9", dir.filePath("cart.json"));
        {
            PosCart cart(m_settings, m_lookup);
            PosTender tender(m_settings);
            cart.setPartner(PosPartner{"C1", "김고객", "010", {}, {}, 0});
            scan(cart, "8801");
            scan(cart, "8802");
            // The second line is set to quantity 3: 1,000 + 3 × 2,500 = 8,500.
            cart.setQuantity(1, 3);
            tender.setDue(cart.total());
            tender.setCard(Money::won(2000));
            // The approval codes are stored with the cart and handed back on restore.
            QVERIFY(keep.store(cart, tender, {"K9"}));
        } // the counter "crashes" here
        // The cart and tender were destroyed without being emptied, yet the stored file is still
        // pending.
        QVERIFY(keep.pending());
        PosCart cart(m_settings, m_lookup);
        PosTender tender(m_settings);
        QStringList approvals;
        QVERIFY(keep.restore(cart, tender, &approvals));
        QCOMPARE(cart.lineCount(), 2);
        QCOMPARE(cart.line(1).수량, 3.0);
        QCOMPARE(cart.total(), Money::won(8500));
        QCOMPARE(cart.partnerCode(), QString("C1"));
        QCOMPARE(tender.card(), Money::won(2000));
        QCOMPARE(approvals, QStringList{"K9"});
        // An emptied cart leaves nothing to offer.
        cart.clearLines();
        tender.reset();
        // Storing an empty cart with no tender clears what was kept.
        QVERIFY(keep.store(cart, tender, {}));
        QVERIFY(!keep.pending());
    }
};

QTEST_GUILESS_MAIN(TestPosSave)
#include "tst_pos_save.moc"
