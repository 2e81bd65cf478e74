/*
 * Drives the card approval class end to end against one simulator process that lives for the whole
 * run. It covers the request code table and wire layout, booking of approvals, refusals and
 * transport failures, the repeat rule after an uncertain request, cancellation and automatic
 * cancellation, PIN handling, cheque inquiry, merchant download, secrecy of card data, answers
 * that do not match their request, flooding and silent hosts, slip printing and the wire serial.
 * Results are read from the message sink, the stored record and the simulator's "REQ <code>
 * <control> <serial>" log lines.
 */
#include "SimFixture.h"
#include "TestDb.h"
#include "cards/CardSlipView.h"
#include "cards/cls신용결제시스템.h"
#include "cards/van/VanClient.h"
#include "cards/van/VanWire.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/Services.h"
#include "core/Settings.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString kCard = u"4111111111111111"_s;
const QString kExpiry = u"2912"_s;
// The track starts with kCard and kExpiry, so the secrecy checks can search stored data and logs
// for either.
const QString kTrack = u"4111111111111111=29121010000123"_s;
}

// Approval, refusal, cancellation and every transport failure against the
// simulator over loopback.
class TestCardApproval : public QObject
{
    Q_OBJECT
    SimProcess sim;

    // Returns the approval number, or an empty string on any refusal or failure; type 0 is a
    // credit approval (D1) and 11 a debit approval (E1), as the request code table shows.
    QString approve(cls신용결제시스템 &sys, qint64 won = 50000, int type = 0, const QString &pin = {})
    {
        return sys.Action승인(kCard, kExpiry, kTrack, Money::won(won), u"00"_s, type, 0, 0, {}, {}, pin);
    }
    cls신용결제데이터 record(const QString &code)
    {
        // RecordSelect's result is not checked, so an unknown code yields a default record.
        cls신용결제데이터 r;
        r.RecordSelect(code);
        return r;
    }
    // Used to prove that a refused step wrote no row.
    int count() { return Db::scalar("SELECT COUNT(*) FROM 신용결제마스터").toInt(); }
    // A failed QVERIFY returns from this helper only; the failure is recorded but the calling test
    // goes on.
    void setMode(const QString &mode) { QVERIFY(sim.control(u"mode "_s + mode).startsWith(u"OK"_s)); }

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        QString err;
        // If the simulator does not start, initTestCase fails and QTest skips every test.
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
        TestDb::sink().clear();
        // A fixed time of day keeps the daily payment id sequence predictable; cleanup releases
        // it.
        Clock::setFixed(QDateTime(QDate::currentDate(), QTime(10, 0, 0)));
        sim.pointTarvix(5);
        setMode(u"approve"_s);
        cls신용결제시스템 sys;
        // Merchant data must be downloaded before any approval is sent (merchantData shows nothing
        // goes out without it).
        QVERIFY(sys.Action다운로드(u"1234567890"_s, u"123-45-67890"_s));
        // Drops the download's simulator lines and messages so each test sees only its own.
        sim.takeLog();
        TestDb::sink().clear();
    }
    void cleanup() { Clock::setFixed({}); }

    void requestCodes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("code");
        // Message type to request code: 0 to D1, 1 to D2, 11 to E1, 12 to E2, 21 to CI, 27 to CC,
        // 28 to CR.
        QTest::newRow("credit") << 0 << "D1";
        QTest::newRow("credit cancel") << 1 << "D2";
        QTest::newRow("debit") << 11 << "E1";
        QTest::newRow("debit cancel") << 12 << "E2";
        QTest::newRow("cheque") << 21 << "CI";
        QTest::newRow("cash receipt") << 27 << "CC";
        QTest::newRow("cash receipt cancel") << 28 << "CR";
    }
    void requestCodes()
    {
        QFETCH(int, type);
        QFETCH(QString, code);
        QCOMPARE(cls신용결제시스템::요청코드(type), code);
    }

    void requestLayout()
    {
        CardRequest r;
        r.cardNumber = u" 4111111111111111 "_s;
        r.amount = Money::won(12000);
        r.months = u"03"_s;
        r.messageType = 0;
        r.entry = 2;
        r.sub = 1;
        r.keyed = true;
        cls신용결제시스템::RequestParts p;
        p.terminal = u"1234567890"_s;
        p.serial = u"0042"_s;
        p.previous = u"prev"_s;
        const QByteArray fs(1, VanWire::FS);
        // Fields are separated by FS between STX and ETX; the keyed card number loses its spaces,
        // is prefixed '@' and, having no expiry, gets "=9912"; the amount goes as plain digits,
        // 12000.
        const QByteArray expected = QByteArray(1, VanWire::STX) + "PS11111111D1PC0042F1" + fs + "1234567890" + fs
            + "@4111111111111111=9912" + fs + "12000" + fs + "03" + fs + fs + fs + "prev" + fs + fs + fs
            + QByteArray(1, VanWire::ETX);
        QCOMPARE(cls신용결제시스템::BuildRequest(r, p), expected);

        // Swiped card with expiry; a repeat; a cheque never repeats and gets no "=9912".
        r.keyed = false;
        r.expiry = u"2912"_s;
        r.swiped = u"TRACK"_s;
        p.repeat = true;
        QByteArray b = cls신용결제시스템::BuildRequest(r, p);
        // Byte 13 follows STX, the ten characters "PS11111111" and the two-character request code
        // (1 + 10 + 2); it reads 'P' for a first sending and 'R' for a repeat.
        QCOMPARE(b.mid(13, 1), QByteArray("R"));
        // A swiped card is prefixed 'A' and carries its own expiry and track data instead of
        // "=9912".
        QVERIFY(b.contains("A4111111111111111=2912TRACK" + fs));
        r.messageType = 21;
        r.expiry.clear();
        r.swiped.clear();
        b = cls신용결제시스템::BuildRequest(r, p);
        // Still 'P' although p.repeat is set: a cheque inquiry never goes as a repeat.
        QCOMPARE(b.mid(11, 3), QByteArray("CIP"));
        QVERIFY(b.contains(fs + "A4111111111111111" + fs));
    }

    void approval()
    {
        cls신용결제시스템 sys;
        const QString no = approve(sys);
        QVERIFY(!no.isEmpty());
        // A successful approval shows exactly one message, carrying the approval number.
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages.first().text, u"승인번호(%1) ::: 승인이 성공적으로 이루어졌습니다"_s.arg(no));
        const cls신용결제데이터 r = record(sys.last().paymentCode);
        QCOMPARE(r.승인결과, 0);
        // Answer control code 2 with result 0 is the completed approval state; the request control
        // "=B" is the one logged below.
        QCOMPARE(r.응답거래제어코드, 2);
        QCOMPARE(r.승인번호, no);
        QCOMPARE(r.결제아이디, u"001"_s);
        // First approval of the day: payment id 001 and wire serial 0001.
        QCOMPARE(r.일련번호, u"0001"_s);
        QCOMPARE(r.발급사, u"연습카드"_s);
        QCOMPARE(r.매입사, u"연습카드매입"_s);
        QCOMPARE(r.인쇄횟수, 1);
        QCOMPARE(r.Chk_Memo, u"정상"_s);
        QCOMPARE(r.거래금액, Money::won(50000));
        QCOMPARE(r.요청거래제어코드, u"=B"_s);
        QVERIFY(sim.takeLog().contains(u"REQ D1 =B 0001"_s));
        QVERIFY(TestDb::sink().progressTexts.contains(u"승인을 요청하고 있습니다....   잠시만 기다려주십시오"_s));
        // The second approval of the day: next serial and payment id.
        QVERIFY(!approve(sys).isEmpty());
        // Second approval: 002 and serial 0002, as the log check below confirms.
        QCOMPARE(record(sys.last().paymentCode).결제아이디, u"002"_s);
        QVERIFY(sim.takeLog().contains(u"REQ D1 =B 0002"_s));
        // Next day starts again at 001.
        Clock::setFixed(Clock::now().addDays(1));
        QVERIFY(!approve(sys).isEmpty());
        QCOMPARE(record(sys.last().paymentCode).결제아이디, u"001"_s);
    }

    void refusal()
    {
        setMode(u"refuse"_s);
        cls신용결제시스템 sys;
        QVERIFY(approve(sys).isEmpty());
        QCOMPARE(TestDb::sink().messages.last().text, u"승인실패! ::: 오류내용 - 거래거절(한도초과)"_s);
        const cls신용결제데이터 r = record(sys.last().paymentCode);
        // The refused record keeps the host's result code, clears the expiry and swipe data and
        // gets no payment id.
        QCOMPARE(r.승인결과, 8001);
        QCOMPARE(r.Chk_Memo, u"요청오류"_s);
        QVERIFY(r.유효기간.isEmpty() && r.Swpie.isEmpty());
        QVERIFY(r.결제아이디.isEmpty());
    }

    void transportFailures_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // Each simulator mode maps to one status and one message: offline -10, drop -20, silent
        // -23, slow -30.
        QTest::newRow("-10 offline") << "offline" << -10 << "Kis정보통신 접속오류"
                                     << "오류 - 10\n\n(주)Kis정보통신과 접속이 되지 않습니다. 관리자에게 문의하시기 바랍니다";
        QTest::newRow("-20 dropped line") << "drop" << -20 << "실거래 전문 전송시 네트웍상의 에러"
                                          << "오류 - 20\n\n실거래 전문 전송시 네트웍상의 에러가 발생하였습니다.";
        QTest::newRow("-23 silent host") << "silent" << -23 << "Kis정보통신으로 ENQ받지 못함"
                                         << "오류 - 23\n\n(주)Kis정보통신과 네트웍이 원할히 접속되지 않았습니다.\n\n"
                                            "카드사에 문의하여 승인이 되었는지 여부를 꼭 확인하여 주시기 바랍니다";
        QTest::newRow("-30 late answer") << "slow" << -30 << "카드사 통신장애"
                                         << "오류 - 30\n\n카드사와의 통신에 장애가 발생하였습니다. 카드승인 여부가 불분명하오니, "
                                            "카드사에 꼭 확인하여 보시기 바랍니다";
    }
    void transportFailures()
    {
        QFETCH(QString, mode);
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // The simulator delay of 2500 ms is longer than the 1 s answer wait set below.
        QVERIFY(sim.control(u"delay 2500"_s).startsWith(u"OK"_s));
        setMode(mode);
        settings().ini.set(u"VAN응답대기"_s, 1);
        cls신용결제시스템 sys;
        QVERIFY(approve(sys).isEmpty());
        // The wait goes back to 5 s so the retry later in this test is not cut short.
        settings().ini.set(u"VAN응답대기"_s, 5);
        QCOMPARE(sys.last().status, status);
        // A failure shows exactly one message, with the title and text from the table.
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages.first().title, title);
        QCOMPARE(TestDb::sink().messages.first().text, text);
        // The request stays on record with its failure code.
        const cls신용결제데이터 r = record(sys.last().paymentCode);
        QCOMPARE(r.승인결과, status);
        QCOMPARE(r.Chk_Memo, u"요청오류"_s);
        QVERIFY(r.유효기간.isEmpty() && r.Swpie.isEmpty());
        setMode(u"approve"_s);
        // After a failure that may have reached the host the next request is a repeat.
        QVERIFY(!approve(sys).isEmpty());
        const QStringList log = sim.takeLog();
        const bool repeated = log.filter(u"REQ D1 RB"_s).size() == 1;
        // A repeat (control "RB") follows every failure except -10, where the connection never
        // opened and so nothing reached the host.
        QCOMPARE(repeated, status != -10);
        // After -23 the retry takes the next serial, 0002; after the others it reuses 0001.
        QCOMPARE(record(sys.last().paymentCode).일련번호, status == -23 ? u"0002"_s : u"0001"_s);
    }

    void repeatAfterUnfinished()
    {
        setMode(u"unfinished"_s);
        cls신용결제시스템 sys;
        QVERIFY(approve(sys).isEmpty());
        // Answer control 1 marks a request left unfinished.
        QCOMPARE(record(sys.last().paymentCode).응답거래제어코드, 1);
        setMode(u"approve"_s);
        // A cheque inquiry is never sent as a repeat.
        sys.Action승인(u"12345678"_s, {}, {}, Money::won(100000), {}, 21, 0, 2, {}, {});
        // The cheque inquiry goes as "=D" with serial 0002, not as a repeat, although the credit
        // request before it is unfinished.
        QVERIFY(sim.takeLog().contains(u"REQ CI =D 0002"_s));
        // A record left without an answer (the program died during the call).
        QVERIFY(Db::exec("UPDATE 신용결제마스터 SET 응답거래제어코드 = 1, 승인결과 = -1 WHERE 결제코드 = ?",
                         {sys.last().paymentCode}));
        QVERIFY(!approve(sys).isEmpty());
        // The next credit request goes as a repeat with serial 0003; once it is answered, the
        // following one returns to "=B" with 0004.
        QVERIFY(sim.takeLog().contains(u"REQ D1 RB 0003"_s));
        QVERIFY(!approve(sys).isEmpty());
        QVERIFY(sim.takeLog().contains(u"REQ D1 =B 0004"_s));
    }

    void cancellationAndSecondRefused()
    {
        cls신용결제시스템 sys;
        const QString no = approve(sys);
        const QString code = sys.last().paymentCode;
        QVERIFY(sys.Fun직접승인취소가능여부(code));
        // Fun일치체크 returns the payment code only when approval number, card, amount and date all
        // match; with 40000 instead of 50000 it returns nothing.
        QCOMPARE(sys.Fun일치체크(no, kCard, Money::won(50000), Clock::workDate()), code);
        QVERIFY(sys.Fun일치체크(no, kCard, Money::won(40000), Clock::workDate()).isEmpty());
        sim.takeLog();
        TestDb::sink().clear();
        const QString cancelNo = sys.Action승인취소(code);
        QVERIFY(!cancelNo.isEmpty());
        QCOMPARE(TestDb::sink().messages.last().text,
                 u"승인번호(%1) ::: 승인취소가 성공적으로 이루어졌습니다"_s.arg(cancelNo));
        // The cancellation is request D2 and takes the next serial, 0002.
        QVERIFY(sim.takeLog().contains(u"REQ D2 =B 0002"_s));
        const cls신용결제데이터 cancelRec = record(sys.last().paymentCode);
        QCOMPARE(cancelRec.전문구분코드, 1);
        // The cancellation record is of type 1 and keeps the original approval number in 비밀번호.
        QCOMPARE(cancelRec.비밀번호, no);
        QCOMPARE(record(code).Chk_Memo, u"승인취소"_s);
        // The original record is marked cancelled and its deposit flag is 0.
        QCOMPARE(record(code).입금여부, 0);
        QVERIFY(sys.Fun취소여부확인(no, Clock::workDate()));
        QVERIFY(!sys.Fun직접승인취소가능여부(code));
        // The second cancellation is refused here and never sent.
        TestDb::sink().clear();
        const int before = count();
        // A cancellation of an approval already cancelled is refused before any record is written
        // or any request sent.
        QVERIFY(sys.Action승인(kCard, kExpiry, kTrack, Money::won(50000), "00", 1, 0, 0, no, Clock::workDate()).isEmpty());
        QCOMPARE(TestDb::sink().messages.last().text, u"이미 취소된 건 입니다. 중복취소는 불가능합니다"_s);
        QCOMPARE(count(), before);
        QVERIFY(sim.takeLog().filter(u"REQ"_s).isEmpty());
        // An unknown payment code sends nothing and reports that no record was found.
        QVERIFY(sys.Action승인취소(u"0000009999"_s).isEmpty());
        QCOMPARE(TestDb::sink().messages.last().text, u"기존정보를 찾을 수 없습니다"_s);
    }

    void refusedCancellationMayBeRetried()
    {
        cls신용결제시스템 sys;
        const QString no = approve(sys);
        const QString code = sys.last().paymentCode;
        setMode(u"refuse"_s);
        QVERIFY(sys.Action승인취소(code).isEmpty());
        // A refused cancellation leaves the approval uncancelled, so a second attempt, here
        // without expiry, is accepted.
        QVERIFY(!sys.Fun취소여부확인(no, Clock::workDate()));
        setMode(u"approve"_s);
        QVERIFY(!sys.Action승인(kCard, {}, kTrack, Money::won(50000), "00", 1, 0, 0, no, Clock::workDate()).isEmpty());
    }

    void lateIssuerIsCancelledAutomatically()
    {
        setMode(u"issuer-late"_s);
        cls신용결제시스템 sys;
        QVERIFY(approve(sys).isEmpty());
        // A late issuer answer makes the class cancel the approval itself: the approval call
        // returns empty and exactly one D2 goes out.
        QVERIFY(sys.last().autoCancelled);
        QVERIFY(TestDb::sink().contains(u"카드사쪽에서 응답이 지연되었으므로, 자동으로 승인취소를 시작합니다"_s));
        const QStringList log = sim.takeLog();
        QVERIFY(log.filter(u"REQ D2"_s).size() == 1);
        QCOMPARE(record(sys.last().paymentCode).Chk_Memo, u"승인취소"_s);
        // Exactly one successful cancellation record (type 1, result 0) exists afterwards.
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 신용결제마스터 WHERE 전문구분코드 = 1 AND 승인결과 = 0").toInt(), 1);
    }

    void debitPinNeverStored()
    {
        cls신용결제시스템 sys;
        QVERIFY(approve(sys, 30000, 11, u"1234"_s).isEmpty() == false);
        QVERIFY(sim.takeLog().contains(u"REQ E1 =B 0001"_s));
        // A two-digit PIN is refused before sending, with the PIN prompt message.
        QVERIFY(approve(sys, 30000, 11, u"12"_s).isEmpty());
        QCOMPARE(TestDb::sink().messages.last().text, u"비밀번호를 정확히 입력하여 주십시오"_s);
        // The PIN sent with the first request appears neither in 비밀번호 nor in 전결제정보.
        QVERIFY(!Db::exists("SELECT 1 FROM 신용결제마스터 WHERE 비밀번호 LIKE '%1234%' OR 전결제정보 LIKE '%1234%'"));
    }

    void chequeInquiry()
    {
        cls신용결제시스템 sys;
        sys.Action승인(u"12345678"_s, {}, {}, Money::won(100000), {}, 21, 0, 2, {}, {});
        QCOMPARE(TestDb::sink().messages.last().text, u"수표조회결과 ::: 정상수표"_s);
        // 12345678 comes back as a normal cheque and 99345678 as a stopped one; both cheque
        // records are stored with type 21.
        QVERIFY(sys.last().approved);
        sys.Action승인(u"99345678"_s, {}, {}, Money::won(100000), {}, 21, 0, 2, {}, {});
        QCOMPARE(TestDb::sink().messages.last().text, u"수표조회결과 ::: 사고수표(지급정지)"_s);
        QVERIFY(!sys.last().approved);
        QCOMPARE(record(sys.last().paymentCode).전문구분코드, 21);
    }

    void merchantData()
    {
        cls신용결제시스템 sys;
        QCOMPARE(sys.Fun단말기번호(), u"1234567890"_s);
        QCOMPARE(sys.Fun가맹점명(), u"연습가맹점"_s);
        QCOMPARE(sys.Fun가맹점사업자등록번호(), u"123-45-67890"_s);
        QVERIFY(!sys.Fun가맹점대표().isEmpty());
        QVERIFY(!sys.Fun가맹점주소().isEmpty());
        // A malformed terminal id is refused and the data from init's download stays in place.
        QVERIFY(!sys.Action다운로드(u"ABC"_s));
        QCOMPARE(TestDb::sink().messages.last().text, u")) 가맹점 정보가 잘못 입력되었습니다."_s);
        QCOMPARE(sys.Fun단말기번호(), u"1234567890"_s); // the stored data stays
        // Without merchant data nothing is sent.
        QVERIFY(Db::exec("DELETE FROM 신용가맹점정보"));
        TestDb::sink().clear();
        QVERIFY(approve(sys).isEmpty());
        QCOMPARE(TestDb::sink().messages.last().text,
                 u"다운받은 가맹점 정보가 존재하지 않습니다.\n\n가맹점 정보를 다운받으신 후, 다시 시도하시기 바랍니다"_s);
        QCOMPARE(count(), 0);
    }

    void cardDataStaysSecret()
    {
        // Removes the error log so its check below sees only this test's entries; the check is
        // skipped if no log was written.
        QFile::remove(errorLogPath());
        cls신용결제시스템 sys;
        approve(sys);
        const QString first = sys.last().paymentCode;
        setMode(u"drop"_s);
        // The dropped request covers the failure path of the secrecy rules.
        approve(sys);
        setMode(u"approve"_s);
        approve(sys);
        const QString newest = sys.last().paymentCode;
        // No record keeps expiry or swiped data once answered, nor the number in clear.
        QVERIFY(record(first).유효기간.isEmpty() && record(first).Swpie.isEmpty());
        QVERIFY(record(newest).유효기간.isEmpty() && record(newest).Swpie.isEmpty());
        // Neither the clear number column nor the sealed one contains the first eight digits, yet
        // Fun카드번호 still recovers the full number.
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 신용결제마스터 WHERE 유효기간 <> '' OR Swpie <> '' "
                            "OR 카드번호 LIKE '%41111111%' OR 카드번호암호 LIKE '%41111111%'").toInt(), 0);
        QCOMPARE(record(newest).Fun카드번호(), kCard);
        for (const SinkMessage &m : TestDb::sink().messages) {
            QVERIFY(!m.text.contains(u"41111111"_s));
            QVERIFY(!m.text.contains(kExpiry));
        }
        QFile log(errorLogPath());
        if (log.open(QIODevice::ReadOnly))
            QVERIFY(!log.readAll().contains("41111111"));
        for (const QString &line : sim.takeLog())
            QVERIFY(!line.contains(u"41111111"_s));
        CardSlipView v;
        QVERIFY(CardSlip::load(newest, &v));
        // The slip shows the first six and last four digits, masking the rest.
        QCOMPARE(v.카드번호, u"4111-11**-****-1111"_s);
    }

    // Answers that are not this request's answer book nothing: the request
    // stays unanswered (the cashier checks with the card company) and the
    // next one goes as a repeat.
    void answersMatchTheirRequest_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("another request's serial") << "wrong-serial";
        QTest::newRow("another amount") << "wrong-amount";
        QTest::newRow("fields over their size") << "oversize";
        QTest::newRow("10 MiB record") << "huge";
    }
    void answersMatchTheirRequest()
    {
        QFETCH(QString, mode);
        setMode(mode);
        // A 1 s wait keeps the wait for a matching answer short.
        settings().ini.set(u"VAN응답대기"_s, 1);
        cls신용결제시스템 sys;
        QVERIFY(approve(sys).isEmpty());
        // Each mismatched or oversized answer is booked as -30, unanswered (control 1), with no
        // approval number.
        QCOMPARE(sys.last().status, -30);
        QVERIFY(!sys.last().approved);
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QVERIFY(TestDb::sink().messages.first().text.contains(u"카드승인 여부가 불분명하오니"_s));
        const cls신용결제데이터 r = record(sys.last().paymentCode);
        QCOMPARE(r.승인결과, -30);
        QCOMPARE(r.응답거래제어코드, 1);
        QVERIFY(r.승인번호.isEmpty());
        QCOMPARE(r.Chk_Memo, u"요청오류"_s);
        // None of the answer's content is stored: the three text columns together stay under 100
        // characters on every row.
        QVERIFY(Db::scalar("SELECT MAX(LENGTH(COALESCE(오류내용, '')) + LENGTH(COALESCE(알림, '')) + LENGTH(COALESCE(알림3, ''))) "
                           "FROM 신용결제마스터").toInt() < 100);
        QVERIFY(!Db::exists("SELECT 1 FROM 신용결제마스터 WHERE 승인결과 = 0"));
        settings().ini.set(u"VAN응답대기"_s, 5);
        setMode(u"approve"_s);
        QVERIFY(!approve(sys).isEmpty());
        // The request left open makes the next one a repeat.
        QCOMPARE(sim.takeLog().filter(u"REQ D1 RB"_s).size(), 1);
    }

    // A late answer of the request before arrives first: passed over, and
    // the answer of this request is booked.
    void strayAnswerPassedOver()
    {
        setMode(u"stray"_s);
        cls신용결제시스템 sys;
        const QString no = approve(sys);
        QVERIFY(!no.isEmpty());
        // The stray answer carries approval number 39999999; it must be neither returned nor
        // stored, while the simulator logs that it was sent.
        QVERIFY(no != u"39999999"_s);
        QCOMPARE(record(sys.last().paymentCode).승인번호, no);
        QVERIFY(!Db::exists("SELECT 1 FROM 신용결제마스터 WHERE 승인번호 = '39999999'"));
        QVERIFY(sim.takeLog().contains(u"ANS stray"_s));
    }

    // A download that names another terminal or carries oversize items
    // changes nothing.
    void oversizeDownloadStoresNothing()
    {
        setMode(u"oversize"_s);
        cls신용결제시스템 sys;
        QVERIFY(!sys.Action다운로드(u"1234567890"_s, u"123-45-67890"_s));
        QCOMPARE(TestDb::sink().messages.last().text, u")) 가맹점 정보가 잘못 입력되었습니다."_s);
        // The refused download keeps the terminal and merchant name from init, and no stored
        // message content reaches 100 characters.
        QCOMPARE(sys.Fun단말기번호(), u"1234567890"_s);
        QCOMPARE(sys.Fun가맹점명(), u"연습가맹점"_s);
        QVERIFY(Db::scalar("SELECT MAX(LENGTH(전문내용)) FROM 신용가맹점정보").toInt() < 100);
    }

    // A host that pours bytes without greeting, or never greets, costs the
    // greeting wait alone and never more memory than one wait's bytes.
    void floodAndSilentHosts_data()
    {
        // A flooding host is given up on its bytes, well before a long greeting
        // wait ends; a silent one on the greeting wait, not the connect wait.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("enqMs");
        // The flood case gets a 20 s greeting wait yet must give up within 10 s because of the
        // bytes; the silent case ends on its 1.5 s greeting wait, not the 20 s connect wait.
        QTest::newRow("flood") << "flood" << 20000;
        QTest::newRow("silent") << "silent" << 1500;
    }
    void floodAndSilentHosts()
    {
        QFETCH(QString, mode);
        QFETCH(int, enqMs);
        setMode(mode);
        auto rss = [] {
            // Reads the resident size from /proc/self/status, which exists on Linux; elsewhere it
            // returns 0 and the memory check always passes.
            QFile f(u"/proc/self/status"_s);
            if (!f.open(QIODevice::ReadOnly))
                return qint64(0);
            for (const QByteArray &line : f.readAll().split('\n'))
                if (line.startsWith("VmRSS:"))
                    return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
            return qint64(0);
        };
        const qint64 before = rss();
        // A long connect wait that must not be spent on a host that answered the connection.
        VanClient::Config c;
        c.host = u"127.0.0.1"_s;
        c.port = sim.port;
        c.connectMs = 20000;
        c.enqMs = enqMs;
        c.answerMs = 1500;
        // Calls the client directly with its own timeouts, outside the approval class.
        VanClient::configure(c);
        cls신용결제시스템::RequestParts parts;
        parts.terminal = u"1234567890"_s;
        parts.serial = u"0001"_s;
        QByteArray req = cls신용결제시스템::BuildRequest(CardRequest{}, parts);
        QByteArray work, answer(1024, ' ');
        qint32 n = 0;
        QElapsedTimer t;
        t.start();
        // NoEnq means no greeting came; the prefilled answer buffer must be left untouched.
        QCOMPARE(VB_C2_approval(req, 300, work, n, answer), qint32(VanClient::NoEnq));
        QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(answer, QByteArray(1024, ' '));
        // Memory may not grow by 64 MiB or more, whatever the host sends.
        QVERIFY2(rss() - before < 64 * 1024 * 1024, qPrintable(QString::number((rss() - before) / 1024)));
        // Through the approval class the failure is the greeting's.
        cls신용결제시스템 sys;
        QVERIFY(approve(sys).isEmpty());
        // Through the approval class the same host gives status -23.
        QCOMPARE(sys.last().status, -23);
    }

    void slipPrinterService()
    {
        struct Slips : CardSlipPrinter
        {
            QStringList printed;
            // Records each printed code, with "R" appended for a reprint.
            void printCardSlip(const QString &code, bool reprint) override { printed << code + (reprint ? u"R"_s : QString()); }
        } slips;
        QStringList &printed = slips.printed;
        services().cardSlips = &slips;
        cls신용결제시스템 sys;
        settings().store.set(u"카드출력"_s, 0);
        approve(sys);
        // With 카드출력 at 0 nothing prints; at 1 one approval prints once; a refusal prints nothing.
        QVERIFY(printed.isEmpty());
        settings().store.set(u"카드출력"_s, 1);
        approve(sys);
        QCOMPARE(printed, QStringList{sys.last().paymentCode});
        setMode(u"refuse"_s);
        approve(sys);
        QCOMPARE(printed.size(), 1);
        // The printer is a local object, so the service pointer is cleared before the test
        // returns.
        services().cardSlips = nullptr;
        settings().store.set(u"카드출력"_s, 0);
    }

    void serialWrapsOnTheWire()
    {
        QVERIFY(Db::exec("INSERT INTO 신용결제마스터 (결제일자, 결제코드, 일련번호, 전문구분코드, 승인결과, 응답거래제어코드, Del_Chk) "
                         "VALUES ('20240101', '0000000001', '9999', 0, 0, 2, 0)"));
        cls신용결제시스템 sys;
        QVERIFY(!approve(sys).isEmpty());
        QVERIFY(sim.takeLog().contains(u"REQ D1 =B 0001"_s));
    }
};

QTEST_MAIN(TestCardApproval)
#include "tst_card_approval.moc"
