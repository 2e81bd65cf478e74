/*
 * Qt Test suite for the card payment record class and its helpers, run against a test database.
 * Each test starts from emptied tables, a cleared message sink and a clock fixed at 10:00 on
 * 2024-03-06, so codes, serials and per-day ids come out the same on every run. The add helper
 * saves a record in two steps, first as an unanswered request and then with the given outcome, and
 * returns its payment code. The tests read records back through RecordSelect and check numbering,
 * reprint limits, cancellation marking, sealing of card numbers with the CardVault key file, and
 * masking. The sink both records every message shown and supplies the scripted yes/no answers.
 */
#include "TestDb.h"
#include "cards/CardMask.h"
#include "cards/CardSlipView.h"
#include "cards/CardVault.h"
#include "core/Paths.h"
#include <QFileInfo>
#include "cards/cls신용결제데이터.h"
#include "core/Clock.h"
#include "core/Db.h"
#include <QTest>

using namespace Qt::StringLiterals;

// Approval records, their numbering, the print-count rule and the merchant data.
class TestCardRecords : public QObject
{
    Q_OBJECT

    // An answered (or not) record as the approval class leaves it.
    QString add(const QString &date, int type, int result, int control, const QString &serial = u"0001"_s,
                const QString &approvalNo = u"30000001"_s)
    {
        // Saves the request first as unanswered and incomplete, then overwrites result, control
        // code and approval number and saves the outcome, so the serial and id rules see the same
        // two writes a real approval makes.
        cls신용결제데이터 d;
        d.결제일자 = date;
        d.일련번호 = serial;
        d.카드번호 = u"4111111111111111"_s;
        d.유효기간 = u"2912"_s;
        d.Swpie = u";4111111111111111=29121010000?"_s;
        d.거래금액 = Money::won(10000);
        d.전문구분코드 = type;
        d.승인결과 = cls신용결제데이터::결과_응답없음;
        d.응답거래제어코드 = cls신용결제데이터::제어_미완료;
        // If the request save fails, an empty code comes back, and any comparison against an
        // expected code then fails.
        if (!d.Action결제요청정보저장())
            return {};
        d.승인결과 = result;
        d.응답거래제어코드 = control;
        d.승인번호 = approvalNo;
        d.Chk_Memo = d.isApproved() ? u"정상"_s : u"요청오류"_s;
        // Only approved records of types 0 and 1 get a per-day payment id; paymentIdPerDay depends
        // on refused records and type 27 getting none.
        if (d.isApproved() && (type == 0 || type == 1))
            d.결제아이디 = d.New결제아이디(date);
        d.Action결제결과정보저장();
        return d.결제코드;
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        TestDb::sink().clear();
        // A fixed clock makes every value derived from the work date repeatable; cleanup passes a
        // null QDateTime to release it.
        Clock::setFixed(QDateTime(QDate(2024, 3, 6), QTime(10, 0, 0)));
    }
    void cleanup() { Clock::setFixed({}); }

    // Payment and merchant codes are ten digits, zero-padded, starting at 0000000001 on an empty
    // table and rising by one per stored row. UpDate(0) stores the merchant and fills in its code,
    // while job type 7 is refused with a missing-job message.
    void paymentCodes()
    {
        cls신용결제데이터 d;
        QCOMPARE(d.FunNewcode(), u"0000000001"_s);
        QCOMPARE(add("20240306", 0, 0, 2), u"0000000001"_s);
        QCOMPARE(add("20240306", 0, 0, 2), u"0000000002"_s);
        cls신용가맹점 m;
        QCOMPARE(m.New가맹코드(), u"0000000001"_s);
        m.카드사명 = u"연습카드"_s;
        QVERIFY(m.UpDate(0));
        QCOMPARE(m.가맹코드, u"0000000001"_s);
        QCOMPARE(m.New가맹코드(), u"0000000002"_s);
        QVERIFY(!m.UpDate(7));
        QVERIFY(TestDb::sink().contains(u"작업구분이 누락되었습니다."_s));
    }

    // Each row adds an answered record 0004, then a record with lastSerial and the given result
    // and control code, and names the serial expected next. Records that never got an answer
    // (results -10, -20, -30, or control 0) do not count, so the next serial follows 0004 and is
    // 0005. A refusal (8001) and result -23 do count, giving 0008, and 9999 wraps round to 0001.
    void serialNumbers_data()
    {
        QTest::addColumn<QString>("lastSerial");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("next");
        QTest::newRow("answered") << "0007" << 0 << 2 << "0008";
        QTest::newRow("refused still counts") << "0007" << 8001 << 2 << "0008";
        QTest::newRow("wraps after 9999") << "9999" << 0 << 2 << "0001";
        QTest::newRow("no connection skipped") << "0007" << -10 << 0 << "0005";
        QTest::newRow("line error skipped") << "0007" << -20 << 1 << "0005";
        QTest::newRow("no answer skipped") << "0007" << -30 << 1 << "0005";
        QTest::newRow("no ENQ counts") << "0007" << -23 << 1 << "0008";
        QTest::newRow("never answered skipped") << "0007" << 0 << 0 << "0005";
    }
    void serialNumbers()
    {
        QFETCH(QString, lastSerial);
        QFETCH(int, result);
        QFETCH(int, control);
        QFETCH(QString, next);
        cls신용결제데이터 d;
        QCOMPARE(d.FunNew일련번호(), u"0001"_s);
        add("20240306", 0, 0, 2, u"0004"_s);
        add("20240306", 0, result, control, lastSerial);
        QCOMPARE(d.FunNew일련번호(), next);
    }

    // Payment ids are three digits and restart at 001 each day. On 2024-03-06 only a and b are
    // counted, giving 001 and 002. The date is accepted with or without dashes, so the dashed call
    // finds those two and returns 003.
    void paymentIdPerDay()
    {
        cls신용결제데이터 d;
        QCOMPARE(d.New결제아이디("20240306"), u"001"_s);
        const QString a = add("20240306", 0, 0, 2);
        add("20240306", 0, 8001, 2);  // refused: no id
        add("20240306", 27, 0, 2);    // cash receipt: not counted
        const QString b = add("20240306", 1, 0, 2);
        const QString c = add("20240307", 0, 0, 2);
        cls신용결제데이터 r;
        QVERIFY(r.RecordSelect(a));
        QCOMPARE(r.결제아이디, u"001"_s);
        QVERIFY(r.RecordSelect(b));
        QCOMPARE(r.결제아이디, u"002"_s);
        QVERIFY(r.RecordSelect(c));
        QCOMPARE(r.결제아이디, u"001"_s);
        QCOMPARE(d.New결제아이디("2024-03-06"), u"003"_s);
    }

    // Returns the control code of the newest record, or 0 when the table is empty.
    void lastControlCode()
    {
        cls신용결제데이터 d;
        QCOMPARE(d.Fun마지막거래제어코드(), 0);
        add("20240306", 0, 0, 2);
        QCOMPARE(d.Fun마지막거래제어코드(), 2);
        add("20240306", 0, 9002, 1);
        QCOMPARE(d.Fun마지막거래제어코드(), 1);
    }

    // After approval the print count is 1, for the original slip. One reprint is allowed after a
    // confirming question. Once Action출력횟수Up raises the count to 2, the check refuses and shows
    // two messages.
    void reprintOnceThenRefused()
    {
        const QString code = add("20240306", 0, 0, 2);
        cls신용결제데이터 d;
        QCOMPARE(d.Fun재출력횟수(code), 1);
        TestDb::sink().answers = {true};
        QVERIFY(d.Fun재출력가능여부(code));
        QCOMPARE(TestDb::sink().messages.last().text, u"전표재출력은 1회만 가능합니다\n출력을 계속 진행하시겠습니까?"_s);
        QVERIFY(d.Action출력횟수Up(code));
        QCOMPARE(d.Fun재출력횟수(code), 2);
        TestDb::sink().clear();
        QVERIFY(!d.Fun재출력가능여부(code));
        QVERIFY(TestDb::sink().contains(u"이미 1회 재출력을 했습니다."_s));
        QVERIFY(TestDb::sink().contains(u"신용카드 관리 규칙에 의하여 더이상 재출력이 안되는 전표입니다."_s));
        // A "no" to the question prints nothing either.
        const QString other = add("20240306", 0, 0, 2, u"0002"_s, u"30000002"_s);
        TestDb::sink().answers = {false};
        QVERIFY(!d.Fun재출력가능여부(other));
    }

    // Failed and refused requests share one message, while an approved record marked cancelled
    // gets a different one.
    void printRefusals_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("message");
        QTest::newRow("failed request") << -10 << false << "승인요청시 오류처리된 건 이므로 전표발행이 불가능합니다";
        QTest::newRow("refused") << 8001 << false << "승인요청시 오류처리된 건 이므로 전표발행이 불가능합니다";
        QTest::newRow("cancelled") << 0 << true << "이미 승인취소된 카드이므로 전표재발행이 불가능합니다";
    }
    void printRefusals()
    {
        QFETCH(int, result);
        QFETCH(bool, cancelled);
        QFETCH(QString, message);
        // A result of -10 is paired with control 0, the way a request that never reached the host
        // is stored.
        const QString code = add("20240306", 0, result, result == -10 ? 0 : 2);
        cls신용결제데이터 d;
        if (cancelled)
            QVERIFY(d.Action승인취소표시("2024-03-06", u"30000001"_s));
        QVERIFY(!d.Fun재출력가능여부(code));
        // Exactly one message shows the refusal comes before any yes/no question is asked.
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages.first().text, message);
        QVERIFY(!d.Fun재출력가능여부(u"0000009999"_s));
        QCOMPARE(TestDb::sink().messages.last().text, u"승인된 내역이 존재하지 않습니다."_s);
    }

    // An approval number that matches nothing returns false and changes nothing. A match sets the
    // memo to 승인취소 and clears 입금여부, which was set to 1 just above. The undashed date here and the
    // dashed one in printRefusals are both accepted.
    void cancellationBookkeeping()
    {
        const QString code = add("20240306", 0, 0, 2);
        QVERIFY(Db::exec("UPDATE 신용결제마스터 SET 입금여부 = 1 WHERE 결제코드 = ?", {code}));
        cls신용결제데이터 d;
        QVERIFY(!d.Action승인취소표시("20240306", u"99999999"_s));
        QVERIFY(d.Action승인취소표시("20240306", u"30000001"_s));
        QVERIFY(d.RecordSelect(code));
        QCOMPARE(d.Chk_Memo, u"승인취소"_s);
        QCOMPARE(d.입금여부, 0);
    }

    // The number is stored sealed beside its mask; expiry and swiped data
    // are never stored; a copy of the database without the key shows masks.
    void cardDataAtRest()
    {
        const QString a = add("20240306", 0, 0, 2);
        cls신용결제데이터 d;
        QVERIFY(d.RecordSelect(a));
        QVERIFY(d.유효기간.isEmpty() && d.Swpie.isEmpty());
        // The first six and last four digits stay visible, grouped in fours with dashes.
        QCOMPARE(d.카드번호, u"4111-11**-****-1111"_s);
        QVERIFY(d.카드번호암호.startsWith(u"sb1:"_s));
        QCOMPARE(d.Fun카드번호(), u"4111111111111111"_s);
        // The LIKE patterns check that no ten-digit run of the number appears in either column.
        QVERIFY(!Db::exists("SELECT 1 FROM 신용결제마스터 WHERE 카드번호 LIKE '%4111111111%' OR 카드번호암호 LIKE '%4111111111%' "
                            "OR 유효기간 <> '' OR Swpie <> ''"));
        // Two records of the same card never share the sealed text.
        cls신용결제데이터 b;
        QVERIFY(b.RecordSelect(add("20240306", 0, 0, 2)));
        // Sealing the same number twice gives different text, so sealed columns cannot be compared
        // to match cards.
        QVERIFY(b.카드번호암호 != d.카드번호암호);

        // The key: 32 bytes that only the program's user may read, even after
        // someone widened its permissions.
        const QString key = CardVault::keyPath();
        QVERIFY(key.startsWith(TestDb::programFolder()));
        QCOMPARE(QFileInfo(key).size(), 32);
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
            | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(!(QFile::permissions(key) & others));
        // forgetKey drops the key held in memory, so the next Fun카드번호 reads the file again.
        // Afterwards the group and other bits added here are gone again.
        QVERIFY(QFile::setPermissions(key, QFile::permissions(key) | QFileDevice::ReadOther | QFileDevice::ReadGroup));
        CardVault::forgetKey();
        QCOMPARE(d.Fun카드번호(), u"4111111111111111"_s);
        QVERIFY(!(QFile::permissions(key) & others));

        // The same database seen from a program folder without that key.
        QTemporaryDir elsewhere;
        // From a folder without that key, the clear number cannot be recovered, but the stored
        // mask still fills the slip. A new key of its own is created there. The temporary folder
        // is removed when it goes out of scope.
        Paths::setProgramFolder(elsewhere.path());
        QVERIFY(d.RecordSelect(a));
        QVERIFY(d.Fun카드번호().isEmpty());
        CardSlipView v;
        QVERIFY(CardSlip::load(a, &v));
        QCOMPARE(v.카드번호, u"4111-11**-****-1111"_s);
        QVERIFY(QFile::exists(CardVault::keyPath())); // a key of its own, made there
        // Switching back to the original folder brings back its key and the clear number.
        Paths::setProgramFolder(TestDb::programFolder());
        QCOMPARE(d.Fun카드번호(), u"4111111111111111"_s);
    }

    // Records an older version left in clear are sealed and masked once.
    void clearNumbersSealed_data()
    {
        // type is the message type code and kind is the identity kind; the mask depends on both.
        // Cheques (type 21) keep the number as it is, and business numbers are shown whole, only
        // split with dashes.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("shown");
        QTest::newRow("credit") << 0 << 0 << "4111111111111111" << "4111-11**-****-1111";
        QTest::newRow("debit") << 11 << 0 << "9410123456785678" << "9410-12**-****-5678";
        QTest::newRow("cash receipt, phone") << 27 << 0 << "01012345678" << "010-****-5678";
        QTest::newRow("cash receipt, resident") << 27 << 1 << "8001011234567" << "800101-*******";
        QTest::newRow("cash receipt, business") << 27 << 3 << "1234567890" << "123-45-67890";
        QTest::newRow("cheque") << 21 << 0 << "12345678" << "12345678";
    }
    void clearNumbersSealed()
    {
        QFETCH(int, type);
        QFETCH(int, kind);
        QFETCH(QString, number);
        QFETCH(QString, shown);
        // Writes a row directly, bypassing the class, with the number, expiry and swipe data
        // stored in clear, as an unsealed record would hold them.
        QVERIFY(Db::exec("INSERT INTO 신용결제마스터 (결제일자, 결제코드, 일련번호, 카드번호, 유효기간, Swpie, 거래금액, 전문구분코드, "
                         "신용확인종류, 승인결과, 응답거래제어코드, Del_Chk) VALUES ('20240306', '0000000001', '0001', ?, '2912', ?, "
                         "100000000, ?, ?, 0, 2, 0)",
                         {number, number + u"=29121010"_s, type, kind}));
        // The return value is the count of rows sealed. The second call finds none, so running the
        // pass again is harmless and the number still reads back.
        QCOMPARE(CardVault::sealClearNumbers(), 1);
        cls신용결제데이터 d;
        QVERIFY(d.RecordSelect(u"0000000001"_s));
        QCOMPARE(d.카드번호, shown);
        QCOMPARE(d.Fun카드번호(), number);
        QVERIFY(d.유효기간.isEmpty() && d.Swpie.isEmpty());
        QCOMPARE(CardVault::sealClearNumbers(), 0);
        QVERIFY(d.RecordSelect(u"0000000001"_s));
        QCOMPARE(d.Fun카드번호(), number);
    }

    // The no-connection record is left out of the list, which comes back newest date first. Date
    // range (dashed) and approval number each narrow it to one row.
    void listAndMerchantData()
    {
        add("20240305", 0, 0, 2, "0001", "30000001");
        add("20240306", 0, 0, 2, "0002", "30000002");
        add("20240306", 0, -10, 0, "0003", "");
        cls신용결제데이터 d;
        const QList<cls신용결제데이터> all = d.ActionAllDataLoad();
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.first().승인번호, u"30000002"_s); // newest date first
        QCOMPARE(d.ActionAllDataLoad({}, "2024-03-05", "2024-03-05").size(), 1);
        QCOMPARE(d.ActionAllDataLoad({}, {}, {}, "30000001").size(), 1);

        // The terminal code (message code 201) is empty until merchant data is stored. Storing 201
        // a second time marks the earlier row with Del_Chk = 1 instead of deleting it, so exactly
        // one such row remains. Action가맹점정보 returns code/value pairs for the two rows still in
        // use.
        QVERIFY(d.Action단말기코드().isEmpty());
        QVERIFY(d.Action가맹점정보UpDate("201", "1234567890"));
        QVERIFY(d.Action가맹점정보UpDate("204", "연습가맹점"));
        QVERIFY(d.Action가맹점정보UpDate("201", "2222222222"));
        QCOMPARE(d.Action단말기코드(), u"2222222222"_s);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 신용가맹점정보 WHERE 전문코드 = '201' AND Del_Chk = 1").toInt(), 1);
        const auto items = d.Action가맹점정보();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.first().first, u"201"_s);
    }

    // The slip view carries only the masked number. When no business number is stored it shows
    // 000-00-00000. An unknown payment code makes load return false.
    void slipViewIsMasked()
    {
        const QString code = add("20240306", 0, 0, 2);
        CardSlipView v;
        QVERIFY(CardSlip::load(code, &v));
        QCOMPARE(v.카드번호, u"4111-11**-****-1111"_s);
        QCOMPARE(v.제목, u"(신용승인)"_s);
        QCOMPARE(v.가맹점사업자번호, u"000-00-00000"_s);
        QCOMPARE(v.결제아이디, u"001"_s);
        QVERIFY(!CardSlip::load(u"0000000099"_s, &v));
    }

    // Kind 2 is a card, 0 a phone, 1 a resident number and 3 a business number. The 15-digit card
    // keeps 378282 and its last four digits 0005, grouped 4-4-4-3 as 3782-82**-***0-005.
    void masks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("shown");
        QTest::newRow("card 16") << 2 << "4111111111111111" << "4111-11**-****-1111";
        QTest::newRow("card 15") << 2 << "378282246310005" << "3782-82**-***0-005";
        QTest::newRow("phone") << 0 << "01012345678" << "010-****-5678";
        QTest::newRow("resident") << 1 << "8001011234567" << "800101-*******";
        QTest::newRow("business") << 3 << "1234567890" << "123-45-67890";
    }
    void masks()
    {
        QFETCH(int, kind);
        QFETCH(QString, number);
        QFETCH(QString, shown);
        QCOMPARE(CardMask::identity(kind, number), shown);
    }
};

QTEST_MAIN(TestCardRecords)
#include "tst_card_records.moc"
