// Receipts and slips of saved slips and approval records, end to end: the
// store database, the receipt file and the bytes on a serial line.
#include "PtyPair.h"
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Cp949.h"
#include "core/Paths.h"
#include "core/SystemUtility.h"
#include "printing/DeviceConfig.h"
#include "printing/ReceiptFile.h"
#include "printing/cls출력.h"
#include "slips/SlipFixture.h"
#include <QElapsedTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString Dash32(32, u'-');
const QString Date = u"20250310"_s;

// Each int becomes one byte through a char conversion, so the expected control sequences below can
// be written as plain lists of numbers.
QByteArray b(std::initializer_list<int> l)
{
    QByteArray out;
    for (int v : l)
        out.append(char(v));
    return out;
}
// Every expected stream begins with these bytes: the printer object sends them before any job, and
// when the reply is not accepted they are the only bytes sent (see failedPrintKeepsSlip).
const QByteArray StatusQuery = b({0x10, 4, 1, 0x10, 4, 2, 0x10, 4, 4});
// Replies FakePrinter gives, keyed by the value that ends each three-byte group of StatusQuery;
// with these replies the print goes ahead, while the replies in failedPrintKeepsSlip stop it with
// a paper message.
const QHash<int, char> Ready{{1, 0x12}, {2, 0x12}, {4, 0x12}};

// Rebuilds the byte stream of a till job: a fixed prefix, the title in Cp949, then each line in
// Cp949 ending in a newline. Indexes in emphasised count from zero over lines and get extra bytes
// before them and a reset after. In saleReceipt, {15} is the "금액합계" line: it follows eleven header
// lines, the three item lines and a dash line.
QByteArray tillJob(const QString &title, const QStringList &lines, const QSet<int> &emphasised)
{
    QByteArray out = b({0x1b, 0x40, 0x1d, 0x4c, 0, 0, 0x1d, 0x21, 0x10, 0x1d, 0x21, 0x01}) + Cp949::encode(title) + "\n" + b({0x1d, 0x21, 0});
    for (int i = 0; i < lines.size(); ++i) {
        if (emphasised.contains(i))
            out += b({0x1b, 0x21, 3, 0x1b, 0x21, 8}) + Cp949::encode(lines[i]) + b({0x1b, 0x21, 0}) + "\n";
        else
            out += Cp949::encode(lines[i]) + "\n";
    }
    // Five empty lines and a closing pair end every job; card slips in cardSlipOfRecord end the
    // same way.
    return out + QByteArray(5, '\n') + b({0x1b, 0x69});
}

// Writes one card or cash-receipt approval at a fixed amount of 33,000 won. type goes to 전문구분코드,
// result to 승인결과, control to 응답거래제어코드, and slipRef to 전표정보, which links the record to a slip. The
// fixed time and serial values come back on the printed slips as 10:11:12, 0007 and No.002.
void insertApproval(const QString &code, int type, const QString &number, int result, int control, int printCount,
                    const QString &memo = u"요청"_s, const QString &slipRef = QString())
{
    Db::run(u"INSERT INTO 신용결제마스터 (결제일자, 결제코드, 일련번호, 카드번호, 유효기간, 할부개월, 거래금액, 전문구분코드, 승인결과, "
            "Del_Chk, Chk_Memo, 승인번호, 응답거래제어코드, 발급사, 매입사, 결제시간, 인쇄횟수, 가맹점번호, 알림, 전표정보, "
            "전표일련번호, 결제아이디, 금액) VALUES (?, ?, '0001', ?, '', '03', ?, ?, ?, 0, ?, '71234567', ?, '국민카드', '비씨카드', "
            "'101112', ?, '5550001', '정상', ?, '0007', '002', ?)"_s,
            {Date, code, number, Money::won(33000).toDb(), type, result, memo, control, printCount,
             slipRef.isNull() ? QString(u""_s) : slipRef, Money::won(33000).toDb()});
}
}

class TestReceiptPrint : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase and shared by all tests: printers write to device(), and each
    // FakePrinter reads and answers on peer().
    PtyPair m_pty;

    // Default config apart from the narrow layout, the pty port and a short status timeout. The
    // short timeout lets failing prints return well inside the two-second bound checked in
    // failedPrintKeepsSlip.
    cls출력 printer()
    {
        cls출력 p;
        p.Config = DeviceConfig();
        p.Config.narrow = true;
        p.Config.printerPort = m_pty.device();
        p.Config.statusTimeoutMs = 400;
        return p;
    }

    // A cash sale of two lines (one with a long name) to a registered customer.
    QString saveSale(qint64 cash, qint64 received, qint64 change)
    {
        cls전표마스터 h;
        h.작업일자 = Date;
        h.거래처코드 = u"C00001"_s;
        h.전표종류 = 1;
        h.담당코드 = u"01"_s;
        QList<cls입출상품> lines{Fx::line({u"P1"_s, 2, 1500}), Fx::line({u"P2"_s, 1, 2300})};
        // This name is wider than the product column: the receipt prints "A가나다라마바사아", without the
        // last character, and puts the line amount 3,000 on the line below it.
        lines[0].제품명 = u"A가나다라마바사아자"_s;
        lines[1].제품명 = u"우유"_s;
        h.거래금액 = Money::won(5300);
        h.현금 = Money::won(cash);
        // The total is 2×1,500 + 1×2,300 = 5,300, and whatever cash does not cover is left unpaid.
        // So saveSale(0, 0, 0) leaves the whole 5,300 owed.
        h.미대금 = Money::won(5300 - cash);
        h.받은돈 = Money::won(received);
        h.거스름돈 = Money::won(change);
        // QVERIFY2 returns from the function it sits in. The lambda keeps that return out of
        // saveSale, which must return a QString.
        [&] { QVERIFY2(h.Action전표저장(lines), qPrintable(h.LastError)); }();
        return h.전표번호;
    }

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        QString err;
        QVERIFY2(m_pty.start(&err), qPrintable(err));
    }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        // Runs before each test: wipes every table, then reseeds the shop, both products, the
        // customer, the staff member and the store settings. It also adds five merchant entries by
        // code; card and cash slips take their merchant address from code 205, not from the 영수증주소
        // setting.
        TestDb::clearAll();
        Fx::shop();
        Fx::product(u"P1"_s, u"A가나다라마바사아자"_s);
        Fx::product(u"P2"_s, u"우유"_s);
        Fx::partner(u"C00001"_s, 3, u"김고객"_s);
        Db::run(u"INSERT INTO 직원관리 (담당코드, 담당자명, 매장코드) VALUES ('01', '이직원', '0001')"_s);
        StoreSettings &s = settings().store;
        s.set(u"OfficeName"_s, u"타르빅스 마트"_s);
        s.set(u"UserName"_s, u"홍길동"_s);
        s.set(u"사업자번호"_s, u"123-45-67890"_s);
        s.set(u"telNo"_s, u"02-123-4567"_s);
        for (const auto &[code, value] : {std::pair{u"201"_s, u"1234567890"_s}, {u"204"_s, u"타르빅스 마트"_s},
                                          {u"205"_s, u"서울시 중구 1"_s}, {u"206"_s, u"홍길동"_s}, {u"207"_s, u"123-45-67890"_s}})
            Db::run(u"INSERT INTO 신용가맹점정보 (전문코드, 전문내용, Del_Chk) VALUES (?, ?, 0)"_s, {code, value});
    }

    void saleReceipt()
    {
        // Only receipts show this address line. It is cleared at the end so that later receipts
        // have no address.
        settings().ini.set(u"영수증주소"_s, u"서울시 중구 영수증로 1"_s);
        const QString no = saveSale(5300, 10000, 4700);
        // Read after the save, so it matches the accumulated points the receipt prints.
        const qint64 total = Fx::points(u"C00001"_s);
        FakePrinter line(m_pty.peer(), Ready);
        cls출력 p = printer();
        QVERIFY(p.Action영수증출력(Date, no));
        // A successful print raises no message.
        QVERIFY(TestDb::sink().messages.isEmpty());
        const QStringList lines{u"* 타르빅스 마트"_s, u" (대표: 홍길동)"_s, u"사업자: 123-45-67890 전화: 02-123-4567"_s,
                                u"주소: 서울시 중구 영수증로 1"_s, u"판매일: 2025-03-10 10:00:00"_s, u"전표번호: "_s + no,
                                u"담당자: 이직원"_s, u"고객명: 김고객"_s, Dash32, u" 상   품   명     수량      단가"_s, Dash32,
                                u"A가나다라마바사아   2      1,500"_s, u"                           3,000"_s,
                                u"우유                1      2,300"_s, Dash32, u"금액합계                   5,300"_s,
                                u"현    금                   5,300"_s, u"받은금액                  10,000"_s,
                                u"거스름돈                   4,700"_s, u"실수령액                   5,300"_s,
                                u"포인트: 금회5점, 누적"_s + QString::number(total) + u"점"_s, Dash32};
        // ReceiptFile holds the plain text of the last receipt. These are the same lines the
        // printer receives after the title.
        QCOMPARE(ReceiptFile::read(), lines);
        const QByteArray first = line.received();
        QCOMPARE(first, StatusQuery + tillJob(u"   #  영  수  증  #"_s, lines, {15}));

        // Printed again from the slip list: the same receipt under a reprint mark.
        line.clear();
        // The Reprint flag adds a header line in front of the receipt. That moves the emphasised
        // total from index 15 to 16.
        QVERIFY(p.Action영수증출력(Date, no, 0, cls출력::Reprint));
        QCOMPARE(line.received(), StatusQuery + tillJob(u"   #  영  수  증  #"_s, QStringList{u"* 출력 구 분 : 전표재발행"_s} + lines, {16}));
        settings().ini.set(u"영수증주소"_s, QString());
    }

    // A slip kept without a received amount (and once with a negative
    // change) prints the cash as received and no negative change; a card
    // approval of the slip is named on it, masked.
    void keptTenderAndCardOnReceipt()
    {
        // Received 0 and change −3,000: the receipt prints the 3,000 cash as received and the
        // change as 0.
        const QString no = saveSale(3000, 0, -3000);
        insertApproval(u"0000000001"_s, 0, u"9410123456789012"_s, 0, 2, 1, u"요청"_s, Date + no);
        // Result −10 marks a failed approval. It is linked to the same slip but appears neither in
        // the text nor on the line.
        insertApproval(u"0000000002"_s, 0, u"9410999999999999"_s, -10, 2, 1, u"요청"_s, Date + no); // failed: not shown
        FakePrinter line(m_pty.peer(), Ready);
        cls출력 p = printer();
        QVERIFY(p.Action영수증출력(Date, no));
        const QStringList text = ReceiptFile::read();
        const qsizetype at = text.indexOf(u"현    금                   3,000"_s);
        QVERIFY(at > 0);
        // The five lines right after the cash line. The card number keeps only its first twelve
        // digits and masks the rest.
        QCOMPARE(text.mid(at + 1, 5), (QStringList{u"받은금액                   3,000"_s, u"거스름돈                       0"_s,
                                                  u"실수령액                   3,000"_s, u"카드번호: 941012345678****"_s,
                                                  u"승인번호: 71234567"_s}));
        QVERIFY(!line.received().contains("9410123456789012"));
        QVERIFY(!text.join(u'\n').contains(u"941099"_s));
    }

    // A printer that fails leaves the saved slip as it was and can be tried again.
    void failedPrintKeepsSlip()
    {
        const QString no = saveSale(5300, 5300, 0);
        const QString before = Fx::snapshot();
        cls출력 p = printer();
        // A port with nothing behind it. The call must fail quickly with a single "프린터 에러"
        // message, and the database must match the snapshot, so printing wrote nothing.
        p.Config.printerPort = DeviceConfig::resolvePort(u"ttyUSB93"_s);
        QElapsedTimer t;
        t.start();
        QVERIFY(!p.Action영수증출력(Date, no));
        QVERIFY(t.elapsed() < 2000);
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages.first().title, u"프린터 에러"_s);
        QCOMPARE(Fx::snapshot(), before);

        // These replies differ from Ready. The status query is sent, no job follows, and the paper
        // message is raised.
        FakePrinter line(m_pty.peer(), {{1, 0x1a}, {2, 0x32}, {4, 0x72}}); // out of paper
        p.Config.printerPort = m_pty.device();
        QVERIFY(!p.Action영수증출력(Date, no));
        QVERIFY(TestDb::sink().contains(u"용지가 없습니다"_s));
        QCOMPARE(line.received(), StatusQuery);
        QCOMPARE(Fx::snapshot(), before);
    }

    void wholesaleBalance()
    {
        // This first slip's unpaid 5,300 is the second slip's previous balance (전 잔 금). The day's
        // balance is then 5,300 + 5,300 = 10,600.
        saveSale(0, 0, 0); // leaves 5,300 unpaid
        const QString no = saveSale(0, 0, 0);
        FakePrinter line(m_pty.peer(), Ready);
        cls출력 p = printer();
        // receiptKind 1 with layout code 1 selects the statement layout. The wide layout stretches
        // each line past 32 columns.
        p.Config.receiptKind = 1;
        p.Config.narrow = false;
        QVERIFY(p.Action영수증출력(Date, no, 1));
        const QStringList text = ReceiptFile::read();
        QVERIFY(text.contains(u"@ 매 출 거 래"_s));
        QVERIFY(text.contains(u"전 잔 금                            5,300"_s));
        QVERIFY(text.contains(u"금일잔금                           10,600"_s));
        // The statement title appears only in the bytes sent to the printer, so it is checked
        // there and not in the file.
        QVERIFY(line.received().contains(Cp949::encode(u"▶  거 래 명 세 서  ◀"_s)));
        // Layout code 2: the retail layout even with 영수증종류 1.
        QVERIFY(p.Action영수증출력(Date, no, 2));
        QVERIFY(ReceiptFile::read().contains(u"금액합계                            5,300"_s));
    }

    void missingSlip()
    {
        cls출력 p = printer();
        // No slip has this number. The call fails with a message and prints nothing.
        QVERIFY(!p.Action영수증출력(Date, u"000999"_s));
        QVERIFY(TestDb::sink().contains(u"출력할 전표가 없습니다"_s));
    }

    void cardSlipOfRecord_data()
    {
        QTest::addColumn<int>("printCount");
        QTest::newRow("first print, three copies") << 1;
        // A print count above 1 adds the reprint line to every copy.
        QTest::newRow("reprint, three copies") << 2;
    }
    void cardSlipOfRecord()
    {
        QFETCH(int, printCount);
        insertApproval(u"0000000001"_s, 0, u"9410123456789012"_s, 0, 2, printCount);
        FakePrinter line(m_pty.peer(), Ready);
        cls출력 p = printer();
        // Only the payment code is given. Date and slip number stay empty, so the approval record
        // alone selects what is printed.
        QVERIFY(p.Action영수증출력(QString(), QString(), 0, 0, u"0000000001"_s));
        const QByteArray got = line.received();
        const QStringList labels{u" (카드사용)"_s, u" (가맹점용)"_s, u" (고객용)"_s};
        QByteArray expected = StatusQuery;
        // Three copies, each with its own label. Each starts with a reset followed by the same
        // bytes tillJob puts before an emphasised line, with no reset after. Unlike a till job, it
        // has no separate title line and no status query of its own.
        for (const QString &label : labels) {
            QStringList l{u"♣ 카드명세표"_s + label, u"(신용승인)"_s};
            if (printCount > 1)
                l << u"* 출력 구 분 : 전표재발행"_s;
            l << Dash32 << u"* 판  매  일 : 2025-03-10"_s << u"* 판매 시 간 : 10:11:12"_s << Dash32
              << u"* 가맹점  명 : 타르빅스 마트"_s << u"* 사업자번호 : 123-45-67890"_s << u"* 단말기번호 : 1234567890"_s
              << u"* 대  표  자 : 홍길동"_s << u"* 전 화 번호 : 02-123-4567"_s << u"* 가맹점주소 : 서울시 중구 1"_s << Dash32
              << u"* 카드사  명 : 국민카드"_s << u"* 카드매입사 : 비씨카드"_s << u"* 알     림 : 정상"_s
              << u"* 카드번호 : 941012345678****"_s << u"* 유 효 기간 : **/**"_s << u"* 할 부 개월 : 03"_s
              << u"* 승 인 금액 : 33,000원"_s << u"# 승 인 번호 : 71234567"_s << u"* 가맹점번호 : 5550001"_s
              << u"* 전 표 번호 : "_s << u"No.002"_s << Dash32 << QString() << u"서명/Signature _______________"_s << Dash32;
            QByteArray copy = b({0x1b, 0x40, 0x1b, 0x21, 3, 0x1b, 0x21, 8});
            for (const QString &s : l)
                copy += Cp949::encode(s) + "\n";
            expected += copy + QByteArray(5, '\n') + b({0x1b, 0x69});
        }
        QCOMPARE(got, expected);
        // Only the masked card number reaches the printer.
        QVERIFY(!got.contains("9410123456789012"));
    }

    void cardSlipRefused_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("message");
        // The three rows cover a failed transport (result −10), a request never answered (control
        // 1), and a reprint of an approval whose memo records a cancellation.
        QTest::newRow("transport failure") << -10 << 2 << u"요청"_s << 0 << u"승인요청시 오류처리된 건 이므로 전표발행이 불가능합니다"_s;
        QTest::newRow("unanswered") << 0 << 1 << u"요청"_s << 0 << u"승인요청시 오류처리된 건 이므로 전표발행이 불가능합니다"_s;
        QTest::newRow("cancelled, reprint") << 0 << 2 << u"승인취소"_s << int(cls출력::Reprint)
                                            << u"이미 승인취소된 카드이므로 전표재발행이 불가능합니다"_s;
    }
    void cardSlipRefused()
    {
        QFETCH(int, result);
        QFETCH(int, control);
        QFETCH(QString, memo);
        QFETCH(int, flags);
        QFETCH(QString, message);
        insertApproval(u"0000000001"_s, 0, u"9410123456789012"_s, result, control, 1, memo);
        FakePrinter line(m_pty.peer(), Ready);
        cls출력 p = printer();
        QVERIFY(!p.Action영수증출력(QString(), QString(), 0, flags, u"0000000001"_s));
        QVERIFY(TestDb::sink().contains(message));
        // The refusal comes before the status query, so nothing at all arrives on the line.
        QVERIFY(line.received(150, 600).isEmpty());
    }

    void cashReceiptOfSlip()
    {
        // Type 27 with a slip reference. It is printed through the last argument, which names the
        // slip reference and not a payment code.
        insertApproval(u"0000000001"_s, 27, u"01012345678"_s, 0, 2, 1, u"요청"_s, u"20250310-000001"_s);
        FakePrinter line(m_pty.peer(), Ready);
        cls출력 p = printer();
        // With card approval off, the call fails and sends nothing, not even the status query.
        p.Config.cardApproval = false; // 신용카드 off: nothing to print
        QVERIFY(!p.Action영수증출력(QString(), QString(), 0, 0, QString(), u"20250310-000001"_s));
        QVERIFY(line.received(150, 600).isEmpty());
        p.Config.cardApproval = true;
        QVERIFY(p.Action영수증출력(QString(), QString(), 0, 0, QString(), u"20250310-000001"_s));
        // The identity number is masked in the middle, as card numbers are.
        const QStringList lines{u" 현금[소득공제]승인"_s, Dash32, u"* 가맹점  명 : 타르빅스 마트"_s, u"* 사업자번호 : 123-45-67890"_s,
                                u"* 단말기번호 : 1234567890"_s, u"* 대  표  자 : 홍길동"_s, u"* 전화번호 1 : 02-123-4567"_s,
                                u"* 가맹점주소 : 서울시 중구 1"_s, Dash32, u"※현금영수증 발행정보(소득공제)"_s,
                                u"* 본 인 확 인 : 010***5678"_s, u"* 발 행 구 분 : 개인"_s, u"* 전 표 번 호 : 0007"_s,
                                u"* 결 제 일 시 : 2025-03-10 10:11:12"_s, u"* 결 제 금 액 : 33,000원"_s,
                                u"* 승 인 번 호 : 71234567"_s, u"* 알       림 : 정상"_s, Dash32};
        // Indexes 14 and 15 are the payment amount and the approval number, the only emphasised
        // lines.
        QCOMPARE(line.received(), StatusQuery + tillJob(u"영수증출력"_s, lines, {14, 15}));
    }

    void devicesFromSettings()
    {
        IniSettings &ini = settings().ini;
        // Traced through fromSettings: type "3" gives the narrow layout, speed 2 gives 38400 baud,
        // and 0 copies becomes 1. Ports 3 and 4 become /dev/ttyS2 and /dev/ttyS3, one below the
        // setting.
        ini.set(u"영수증프린트종류"_s, u"3"_s);
        ini.set(u"프린터속도"_s, 2);
        ini.set(u"영수증PORT"_s, u"COM2"_s);
        ini.set(u"영수증공유"_s, u"0"_s);
        ini.set(u"영수증출력수"_s, 0);
        ini.set(u"돈통"_s, 1);
        ini.set(u"돈통장비"_s, 1);
        ini.set(u"돈통포트"_s, 3);
        ini.set(u"액정모니터"_s, 2);
        ini.set(u"액정포트"_s, 4);
        settings().store.set(u"카드출력"_s, 1);
        // IniPath points writeIni and fromSettings at the same file. Its PORTS entry maps COM2 to
        // the device path that printerPort returns.
        app().IniPath = Paths::join(Paths::iniFolder(), u"VORNSHOP_S_SYS.INI"_s);
        QVERIFY(SystemUtility::writeIni(u"PORTS"_s, u"COM2"_s, u"/dev/ttyUSB0"_s, app().IniPath));
        const DeviceConfig c = DeviceConfig::fromSettings();
        QVERIFY(c.narrow);
        QCOMPARE(c.baud, 38400);
        QCOMPARE(c.printerPort, u"/dev/ttyUSB0"_s);
        QVERIFY(!c.shared);
        QCOMPARE(c.copies, 1);
        QVERIFY(c.drawer);
        QCOMPARE(c.drawerPort, u"/dev/ttyS2"_s);
        QCOMPARE(c.displayType, 2);
        QCOMPARE(c.displayPort, u"/dev/ttyS3"_s);
        QVERIFY(c.checkStatus);
        // Status checks are on unless this key is set. Sharing takes its queue name from 영수증프린트.
        ini.set(u"프린터상태무시"_s, 1);
        QVERIFY(!DeviceConfig::fromSettings().checkStatus);
        ini.set(u"영수증공유"_s, u"1"_s);
        ini.set(u"영수증프린트"_s, u"receipt"_s);
        QVERIFY(DeviceConfig::fromSettings().shared);
        QCOMPARE(DeviceConfig::fromSettings().cupsQueue, u"receipt"_s);
    }
};

QTEST_GUILESS_MAIN(TestReceiptPrint)
#include "tst_receipt_print.moc"
