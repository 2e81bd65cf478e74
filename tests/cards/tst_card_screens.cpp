/*
 * Qt Test suite for the logic behind the card approval, cash receipt, cheque inquiry and merchant
 * download screens, checked against a simulator process started once for the whole run. Before
 * each test the database is cleared, the simulator is pointed at again, merchant data is
 * downloaded for terminal 1234567890, and the message sink is reset to answer yes. Each logic
 * object validates its fields, asks its yes/no question through the sink, then sends the request
 * and stores a record. The tests check the messages shown, the stored and sealed records, the
 * simulator's request log and, finally, the real screen widgets.
 */
#include "SimFixture.h"
#include "TestDb.h"
#include "cards/CardScreenLogic.h"
#include "cards/ui/CardScreens.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ui/ScreenRegistry.h"
#include "printing/ReceiptLoader.h"
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Track-style reader data with start and end sentinels, carrying number 4111111111111111 and
// expiry 2912.
const QString kSwipe = u";4111111111111111=29121010000123?"_s;
}

// Logic of the card, cash-receipt and cheque screens against the simulator.
class TestCardScreens : public QObject
{
    Q_OBJECT
    SimProcess sim;

    // Returns a heap object that the caller owns, whether or not it succeeded. The approval number
    // is written to no only on success, so a failure leaves it as it was.
    CardApprovalLogic *approved(QString *no)
    {
        auto *l = new CardApprovalLogic;
        l->setReaderData(kSwipe);
        l->amount = Money::won(1000);
        if (!l->submit())
            return l;
        *no = l->approvalNumber();
        return l;
    }

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        QString err;
        // If the simulator cannot start, the whole suite stops with its error text.
        QVERIFY2(sim.start(&err), qPrintable(err));
    }
    void cleanupTestCase()
    {
        sim.stop();
        TestDb::close();
    }
    void init()
    {
        TestDb::clearAll();
        sim.pointTarvix(5);
        cls신용결제시스템 sys;
        QVERIFY(sys.Action다운로드(u"1234567890"_s));
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        // With no scripted answers left, every question is answered yes.
        TestDb::sink().defaultAnswer = true;
    }

    // Only digits followed by '=' count as reader data. An expiry is kept only when its month is
    // valid, so 2913 gives none. Input that is not digits is not reader data, yet the text after
    // '=' is still kept as its expiry.
    void readerData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reader");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expiry");
        QTest::newRow("track with sentinels") << kSwipe << true << "4111111111111111" << "2912";
        QTest::newRow("track bare") << "4111111111111111=2912" << true << "4111111111111111" << "2912";
        QTest::newRow("typed digits") << "4111111111111111" << false << "4111111111111111" << "";
        QTest::newRow("bad month") << "4111111111111111=2913" << true << "4111111111111111" << "";
        QTest::newRow("garbage") << "abc=2912" << false << "abc" << "2912";
    }
    void readerData()
    {
        QFETCH(QString, text);
        QFETCH(bool, reader);
        QFETCH(QString, number);
        QFETCH(QString, expiry);
        const CardSwipe s = CardSwipe::parse(text);
        QCOMPARE(s.fromReader, reader);
        QCOMPARE(s.number, number);
        QCOMPARE(s.expiry, expiry);
    }

    // Rows follow the order of the checks: nothing read, typed digits, invalid expiry (month 99),
    // a number that is too short, under 1,000 won, and 13 instalment months. 1,000 won with 03
    // months passes, so 1,000 is the lowest amount allowed.
    void cardValidation_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<qint64>("won");
        QTest::addColumn<QString>("months");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing read") << "" << qint64(5000) << "00" << "카드리더기로 읽으셔야 합니다";
        QTest::newRow("typed") << "4111111111111111" << qint64(5000) << "00" << "카드번호는 꼭 카드리더기에 읽으셔야 합니다";
        QTest::newRow("no expiry") << "4111111111111111=9999" << qint64(5000) << "00" << "카드정보는 꼭 카드리더기에 읽으셔야 합니다";
        QTest::newRow("short number") << "411111=2912" << qint64(5000) << "00" << "카드번호를 정확히 입력하여 주십시오";
        QTest::newRow("999 won") << kSwipe << qint64(999) << "00" << "결제금액은 1,000원 이상 입력하여 주십시오";
        QTest::newRow("months") << kSwipe << qint64(5000) << "13" << "할부개월을 입력하세요.";
        QTest::newRow("1000 won") << kSwipe << qint64(1000) << "03" << "";
    }
    void cardValidation()
    {
        QFETCH(QString, card);
        QFETCH(qint64, won);
        QFETCH(QString, months);
        QFETCH(QString, message);
        CardApprovalLogic l;
        l.setReaderData(card);
        l.amount = Money::won(won);
        l.months = months;
        // validate succeeds exactly when no message is expected, and a failure shows that message
        // last.
        QCOMPARE(l.validate(), message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(TestDb::sink().messages.last().text, message);
    }

    void cardApprovalAndReprint()
    {
        CardApprovalLogic l;
        QCOMPARE(l.operationLabel(), u"승인요청(INS)"_s);
        QCOMPARE(CardApprovalLogic::modeLabel(), u"연습모드"_s);
        // "No" to the question sends nothing.
        l.setReaderData(kSwipe);
        QCOMPARE(l.cardShown(), u"4111-11**-****-1111"_s);
        l.amount = Money::won(1000);
        TestDb::sink().answers = {false};
        QVERIFY(!l.submit());
        QCOMPARE(TestDb::sink().messages.last().text, u"승인요청을 하시겠습니까?"_s);
        // Declining the question stores nothing, so the record is only written after the user
        // agrees.
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 신용결제마스터"_s).toInt(), 0);
        // The card is read again for every request.
        QVERIFY(!l.hasCard());
        l.setReaderData(kSwipe);
        QVERIFY(l.submit());
        QCOMPARE(l.resultText(), u"승인번호 : "_s + l.approvalNumber());
        QVERIFY(!l.hasCard());
        // Reprint once, then refused.
        TestDb::sink().answers = {true};
        // reprint works on the approval this object just made. The second call hits the once-only
        // limit, and an object with no approval gets the not-found message.
        QVERIFY(l.reprint());
        QVERIFY(!l.reprint());
        QVERIFY(TestDb::sink().contains(u"이미 1회 재출력을 했습니다."_s));
        CardApprovalLogic none;
        QVERIFY(!none.reprint());
        QCOMPARE(TestDb::sink().messages.last().text, u"승인된 내역이 존재하지 않습니다."_s);
    }

    // A wrong approval number is refused with a mismatch message. The card has to be read again
    // before the retry, because every submit clears it.
    void cardCancellation()
    {
        QString no;
        std::unique_ptr<CardApprovalLogic> first(approved(&no));
        QVERIFY(!no.isEmpty());
        CardApprovalLogic c;
        c.operation = CardApprovalLogic::Operation::Cancel;
        QCOMPARE(c.operationLabel(), u"승인취소요청(INS)"_s);
        c.setReaderData(kSwipe);
        c.amount = Money::won(1000);
        c.approvalNo = u"99999999"_s;
        // The approval date is given here in its displayed form, and in the reprint below as the
        // work date itself; both are accepted.
        c.approvalDate = WorkDate::show(Clock::workDate());
        QVERIFY(!c.submit());
        QCOMPARE(TestDb::sink().messages.last().text, u"승인시의 정보와 일치하지 않습니다!"_s);
        c.setReaderData(kSwipe);
        c.approvalNo = no;
        QVERIFY(c.submit());
        QVERIFY(TestDb::sink().contains(u"승인취소 요청을 하시겠습니까?"_s));
        // The cancelled approval's slip cannot be printed again.
        CardApprovalLogic r;
        r.approvalNo = no;
        r.approvalDate = Clock::workDate();
        TestDb::sink().clear();
        QVERIFY(!r.reprint());
        QCOMPARE(TestDb::sink().messages.last().text, u"이미 승인취소된 카드이므로 전표재발행이 불가능합니다"_s);
    }

    // The cash receipt minimum is 5,000 won, cancelling is refused on this screen, a card identity
    // must come from the reader, and a phone number with the wrong length is refused. Dashes in
    // phone and business numbers are accepted.
    void cashReceiptValidation_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("identity");
        QTest::addColumn<qint64>("won");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("message");
        QTest::newRow("4000 won") << 0 << "01012345678" << qint64(4000) << false << "결제금액은 5,000원 이상 입력하여 주십시오";
        QTest::newRow("cancel here") << 0 << "01012345678" << qint64(5000) << true
                                     << "현금영수증 취소는 [결제관리하기] 메뉴에서 직접 해주시기 바랍니다";
        QTest::newRow("card typed") << 2 << "4111111111111111" << qint64(5000) << false
                                    << "신용카드로 본인확인을 하실 경우,\n카드리더기에 직접 카드를 읽어서 확인하셔야 합니다";
        QTest::newRow("bad phone") << 0 << "12345" << qint64(5000) << false << "핸드폰번호를 정확히 입력하여 주십시오";
        QTest::newRow("5000 won") << 0 << "010-1234-5678" << qint64(5000) << false << "";
        QTest::newRow("card read") << 2 << kSwipe << qint64(5000) << false << "";
        QTest::newRow("business") << 3 << "123-45-67890" << qint64(5000) << false << "";
    }
    void cashReceiptValidation()
    {
        QFETCH(int, kind);
        QFETCH(QString, identity);
        QFETCH(qint64, won);
        QFETCH(bool, cancel);
        QFETCH(QString, message);
        CashReceiptLogic l;
        l.kind = kind;
        l.cancel = cancel;
        l.setIdentity(identity);
        l.amount = Money::won(won);
        QCOMPARE(l.validate(), message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(TestDb::sink().messages.last().text, message);
    }

    void cashReceiptHandOff()
    {
        CashReceiptLogic l;
        l.kind = CashReceiptLogic::Phone;
        l.purpose = 1;
        l.setIdentity(u"010-1234-5678"_s);
        QCOMPARE(l.identityShown(), u"010-****-5678"_s);
        l.amount = Money::won(5000);
        QVERIFY(l.submit());
        // The hand-off is the approval number and the digits-only identity joined by '@'.
        QCOMPARE(l.handOff(), l.approvalNumber() + u"@01012345678"_s);
        QVERIFY(sim.takeLog().contains(u"REQ CC PC 0001"_s));
        cls신용결제데이터 r;
        QVERIFY(r.RecordSelect(l.outcome().paymentCode));
        QCOMPARE(r.전문구분코드, 27);
        QCOMPARE(r.카드번호, u"010-****-5678"_s);
        QCOMPARE(r.Fun카드번호(), u"01012345678"_s);
        // The sales screen finds it by the hand-off, the receipt by its code,
        // both through the sealed number.
        QCOMPARE(cls신용결제데이터::Fun현금영수증결제코드(l.approvalNumber(), u"01012345678"_s),
                 QStringList{r.결제코드});
        QVERIFY(cls신용결제데이터::Fun현금영수증결제코드(l.approvalNumber(), u"01012345679"_s).isEmpty());
        const QList<CashReceiptSlip> slips = ReceiptLoader::loadCashReceipts(r.결제코드);
        QCOMPARE(slips.size(), 1);
        QCOMPARE(slips.first().identity, u"01012345678"_s);
        QCOMPARE(r.신용확인종류, 0);
        QCOMPARE(r.전거래구분코드, 7);
        // Type 27 records never get a payment id.
        QVERIFY(r.결제아이디.isEmpty());
        // The sales screen links it to the slip; cancelling it (payment
        // management) takes the slip reference away again.
        QVERIFY(Db::exec(u"UPDATE 신용결제마스터 SET 전표정보 = 'S1' WHERE 결제코드 = ?"_s, {r.결제코드}));
        cls신용결제시스템 sys;
        // Cancelling through the system object sends a cancel request, removes the slip link set
        // just above and sets the memo to 승인취소.
        QVERIFY(!sys.Action승인취소(r.결제코드).isEmpty());
        QVERIFY(sim.takeLog().contains(u"REQ CR =C 0002"_s));
        QVERIFY(r.RecordSelect(r.결제코드));
        QCOMPARE(r.전표정보, QString());
        QCOMPARE(r.Chk_Memo, u"승인취소"_s);
    }

    // A four-digit cheque number and a zero amount are both refused before sending. The simulator
    // reports 12345678 as a good cheque and 99000001 as a stopped one. The model lists the newest
    // inquiry first: column 1 is the number, 2 the amount with thousands separators, and 3 the
    // result.
    void chequeInquiry()
    {
        ChequeInquiryLogic l;
        l.chequeNumber = u"1234"_s;
        l.amount = Money::won(100000);
        QVERIFY(!l.submit());
        QCOMPARE(TestDb::sink().messages.last().text, u"수표번호를 정확히 입력하여 주십시오"_s);
        l.chequeNumber = u"12345678"_s;
        l.amount = Money();
        QVERIFY(!l.submit());
        QCOMPARE(TestDb::sink().messages.last().text, u"수표금액을 입력하여 주십시오"_s);
        l.amount = Money::won(100000);
        QVERIFY(l.submit());
        QVERIFY(l.good());
        QCOMPARE(l.resultText(), u"수표조회결과 ::: 정상수표"_s);
        l.chequeNumber = u"99000001"_s;
        QVERIFY(l.submit());
        QVERIFY(!l.good());
        ChequeInquiryModel m;
        m.load(Clock::workDate());
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.index(0, 1).data().toString(), u"99000001"_s);
        QCOMPARE(m.index(0, 3).data().toString(), u"사고수표(지급정지)"_s);
        QCOMPARE(m.index(1, 2).data().toString(), u"100,000"_s);
    }

    void merchantDownload()
    {
        QVERIFY(Db::exec(u"DELETE FROM 신용가맹점정보"_s));
        MerchantDownloadLogic l;
        MerchantDownloadLogic::Shown shown;
        // After the table is emptied, load fails with a download-first message.
        QVERIFY(!l.load(&shown));
        QCOMPARE(TestDb::sink().messages.last().text, u"가맹점 정보가 존재하지 않습니다. 다운후 다시 조회바랍니다"_s);
        l.terminal = u"12AB"_s;
        // The terminal number must be digits only, so 12AB is refused while 7654321 goes through.
        // The name and business number shown come from the download.
        QVERIFY(!l.download());
        QCOMPARE(TestDb::sink().messages.last().text, u"단말기번호를 정확히 입력하여 주십시오"_s);
        l.terminal = u"7654321"_s;
        QVERIFY(l.download());
        QVERIFY(l.load(&shown));
        QCOMPARE(shown.terminal, u"7654321"_s);
        QCOMPARE(shown.name, u"연습가맹점"_s);
        QCOMPARE(shown.bizNo, u"123-45-67890"_s);
        // Real mode shows so on every card screen.
        settings().store.set(u"신용카드연습모드"_s, 0);
        QCOMPARE(CardApprovalLogic::modeLabel(), u"실제사용모드"_s);
        settings().store.set(u"신용카드연습모드"_s, 1);
    }

    // Uses the real approval screen created through the registry. The card field echoes as
    // password, and after the swipe and Return it is cleared, leaving only the mask in the label.
    // No label may contain the expiry or an eight-digit run of the number. F5 submits an amount of
    // 12,000, and the window must fit within 1024x768.
    void screensShowNoCardData()
    {
        CardScreens::install();
        std::unique_ptr<QWidget> w(ScreenRegistry::create(u"frm신용카드승인"_s));
        QVERIFY(w);
        QCOMPARE(w->objectName(), u"frm신용카드승인"_s);
        auto *card = w->findChild<QLineEdit *>(u"txt카드번호"_s);
        QVERIFY(card);
        QCOMPARE(card->echoMode(), QLineEdit::Password);
        w->show();
        w->activateWindow();
        // The key clicks below only reach the widget once its window is active.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        card->setFocus();
        QTest::keyClicks(card, kSwipe);
        QTest::keyClick(card, Qt::Key_Return);
        QVERIFY(card->text().isEmpty());
        QCOMPARE(w->findChild<QLabel *>(u"lbl카드번호"_s)->text(), u"4111-11**-****-1111"_s);
        for (QLabel *l : w->findChildren<QLabel *>())
            QVERIFY(!l->text().contains(u"2912"_s) && !l->text().contains(u"41111111"_s));
        w->findChild<QLineEdit *>(u"txt결제금액"_s)->setText(u"12,000"_s);
        QTest::keyClick(w.get(), Qt::Key_F5);
        const QString result = w->findChild<QLabel *>(u"lbl결과"_s)->text();
        QVERIFY2(result.startsWith(u"승인번호 : "_s), qPrintable(result));
        QVERIFY(w->size().width() <= 1024 && w->size().height() <= 768);
        // The other three card screens must also be registered under their form names.
        for (const char *name : {"frm신용현금승인", "frm신용수표조회", "frm신용가맹점정보다운"}) {
            std::unique_ptr<QWidget> s(ScreenRegistry::create(QString::fromUtf8(name)));
            QVERIFY(s);
            QCOMPARE(s->objectName(), QString::fromUtf8(name));
        }
    }
};

QTEST_MAIN(TestCardScreens)
#include "tst_card_screens.moc"
