// Receipts, slips, drawer and display bytes as they reach a serial line
// (a socat pseudo-terminal pair) and a CUPS queue.
#include "PtyPair.h"
#include "core/Cp949.h"
#include "core/MessageSink.h"
#include "core/Paths.h"
#include "printing/DeviceChannel.h"
#include "printing/DeviceLink.h"
#include "printing/ReceiptFile.h"
#include "printing/ReceiptLayout.h"
#include "printing/ReceiptOutput.h"
#include "printing/cls출력.h"
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// These rules are as wide as the narrow and wide receipt lines: 32 and 41 characters.
const QString Dash32(32, u'-');
const QString Dash41(41, u'-');

// Builds bytes from ints, each cut to a char, so control codes and zeros need no escapes.
QByteArray b(std::initializer_list<int> l)
{
    QByteArray out;
    for (int v : l)
        out.append(char(v));
    return out;
}

// What the print form must send for a till receipt: ESC @, GS L, title in
// size commands, lines (listed ones emphasised), five line feeds, ESC i.
QByteArray tillJob(const QString &title, const QStringList &lines, const QSet<int> &emphasised, bool leftMargin = true)
{
    // Title and emphasised lines are each followed by the same command with 0, so plain lines
    // after them go out unchanged. Text goes through Cp949::encode, so Korean arrives in that code
    // page.
    QByteArray out = b({0x1b, 0x40});
    if (leftMargin)
        out += b({0x1d, 0x4c, 0, 0});
    out += b({0x1d, 0x21, 0x10, 0x1d, 0x21, 0x01}) + Cp949::encode(title) + "\n" + b({0x1d, 0x21, 0});
    for (int i = 0; i < lines.size(); ++i) {
        if (emphasised.contains(i))
            out += b({0x1b, 0x21, 3, 0x1b, 0x21, 8}) + Cp949::encode(lines[i]) + b({0x1b, 0x21, 0}) + "\n";
        else
            out += Cp949::encode(lines[i]) + "\n";
    }
    return out + QByteArray(5, '\n') + b({0x1b, 0x69});
}

// Unlike tillJob, a card slip copy has no GS L and no title block. Emphasis is set once at the
// start and holds for every line of the copy.
QByteArray slipCopy(const QStringList &lines)
{
    QByteArray out = b({0x1b, 0x40, 0x1b, 0x21, 3, 0x1b, 0x21, 8});
    for (const QString &l : lines)
        out += Cp949::encode(l) + "\n";
    return out + QByteArray(5, '\n') + b({0x1b, 0x69});
}

using Answers = QHash<int, char>;
// These are the three DLE EOT queries (n = 1, 2, 4). Every expected serial output starts with them
// once, whatever the copy count.
const QByteArray StatusQuery = b({0x10, 4, 1, 0x10, 4, 2, 0x10, 4, 4});

// The numbers agree: 3000 + 2300 makes the 5300 total, paid in cash from 10000, so 4700 comes
// back.
SaleReceipt sample()
{
    SaleReceipt r;
    r.workDate = u"20240305"_s;
    r.time = u"14:05:09"_s;
    r.slipNo = u"000001"_s;
    r.kind = 1;
    r.partnerCode = u"C00001"_s;
    r.partnerName = u"김고객"_s;
    r.registeredCustomer = true;
    r.staffName = u"이직원"_s;
    // 19 display columns: the narrow cut at 18 falls inside the last syllable.
    r.lines << ReceiptLine{u"A가나다라마바사아자"_s, 2, Money::won(1500), Money::won(3000)}
            << ReceiptLine{u"우유"_s, 1, Money::won(2300), Money::won(2300)};
    r.total = Money::won(5300);
    r.cash = Money::won(5300);
    r.received = Money::won(10000);
    r.change = Money::won(4700);
    r.pointsEarned = 53;
    r.pointsTotal = 1053;
    r.footer = u"감사합니다"_s;
    return r;
}

// Every shop field is filled, so each header label has a value to print.
ShopInfo shop()
{
    ShopInfo s;
    s.name = u"타르빅스 마트"_s;
    s.owner = u"홍길동"_s;
    s.bizNo = u"123-45-67890"_s;
    s.tel = u"02-123-4567"_s;
    s.fax = u"02-123-4568"_s;
    s.address = u"서울시 중구 1"_s;
    s.engName = u"Tarvix Mart"_s;
    return s;
}

// The card number has 16 digits, so the tests can check that only a masked form reaches the paper.
CardSlip card()
{
    CardSlip c;
    c.messageType = 0;
    c.date = u"20240305"_s;
    c.time = u"140509"_s;
    c.merchantName = u"타르빅스 마트"_s;
    c.merchantBizNo = u"123-45-67890"_s;
    c.terminalNo = u"1234567890"_s;
    c.merchantOwner = u"홍길동"_s;
    c.merchantTel = u"02-123-4567"_s;
    c.merchantAddress = u"서울시 중구 1"_s;
    c.issuer = u"신한카드"_s;
    c.acquirer = u"신한카드"_s;
    c.message = u"정상승인"_s;
    c.cardNumber = u"1234567812345678"_s;
    c.installment = u"00"_s;
    c.amount = Money::won(25000);
    c.approvalNo = u"30012345"_s;
    c.merchantNo = u"9876543"_s;
    c.slipRef = u"20240305-000001"_s;
    c.paymentId = u"001"_s;
    return c;
}

// This is the expected text of one copy. The copy label follows the title, and a reprint adds its
// marker line after "(신용승인)". The number shows its last four digits as ****, and installment "00"
// reads 일시불.
QStringList cardLines(const QString &copyLabel, bool reprint)
{
    QStringList l{u"♣ 카드명세표"_s + copyLabel, u"(신용승인)"_s};
    if (reprint)
        l << u"* 출력 구 분 : 전표재발행"_s;
    l << Dash32 << u"* 판  매  일 : 2024-03-05"_s << u"* 판매 시 간 : 14:05:09"_s << Dash32
      << u"* 가맹점  명 : 타르빅스 마트"_s << u"* 사업자번호 : 123-45-67890"_s << u"* 단말기번호 : 1234567890"_s
      << u"* 대  표  자 : 홍길동"_s << u"* 전 화 번호 : 02-123-4567"_s << u"* 가맹점주소 : 서울시 중구 1"_s << Dash32
      << u"* 카드사  명 : 신한카드"_s << u"* 카드매입사 : 신한카드"_s << u"* 알     림 : 정상승인"_s
      << u"* 카드번호 : 123456781234****"_s << u"* 유 효 기간 : **/**"_s << u"* 할 부 개월 : 일시불"_s
      << u"* 승 인 금액 : 25,000원"_s << u"# 승 인 번호 : 30012345"_s << u"* 가맹점번호 : 9876543"_s
      << u"* 전 표 번호 : 20240305-000001"_s << u"No.001"_s << Dash32 << QString() << u"서명/Signature _______________"_s
      << Dash32;
    return l;
}
}

class TestReceiptLayout : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    RecordingSink m_sink;
    PtyPair m_pty;
    // Prints a narrow or wide receipt on the pty device at 9600 baud. The 400 ms status timeout
    // bounds the wait when nothing answers.
    DeviceConfig serialConfig(bool narrow) const
    {
        DeviceConfig c;
        c.narrow = narrow;
        c.printerPort = m_pty.device();
        c.baud = 9600;
        c.statusTimeoutMs = 400;
        return c;
    }
    // Printer that reports itself ready.
    static QHash<int, char> ready() { return {{1, 0x12}, {2, 0x12}, {4, 0x12}}; }

private slots:
    void initTestCase()
    {
        Paths::setProgramFolder(m_home.path());
        setSink(&m_sink);
        QString err;
        QVERIFY2(m_pty.start(&err), qPrintable(err));
    }
    void init() { m_sink.clear(); }

    // Each row gives the expected lines and the indexes of the emphasised ones. In the narrow
    // Korean row the name takes 1 + 9 × 2 = 19 columns; its last syllable sits in columns 18–19,
    // so it is dropped and the name prints as 17 columns plus padding. Index 15 is the 금액합계 line.
    void tillReceipt_data()
    {
        QTest::addColumn<int>("layout"); // 0 retail, 1 wholesale
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<bool>("english");
        QTest::addColumn<SaleReceipt>("receipt");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("emphasised");

        // Narrow Korean: the long name cut inside its last syllable, the
        // line's amount under it, zero card and discount left out.
        QTest::newRow("retail narrow korean") << 0 << true << false << sample() << 1 << u"   #  영  수  증  #"_s
            << QStringList{u"* 타르빅스 마트"_s, u" (대표: 홍길동)"_s, u"사업자: 123-45-67890 전화: 02-123-4567"_s,
                           u"주소: 서울시 중구 1"_s, u"판매일: 2024-03-05 14:05:09"_s, u"전표번호: 000001"_s, u"담당자: 이직원"_s,
                           u"고객명: 김고객"_s, Dash32, u" 상   품   명     수량      단가"_s, Dash32,
                           u"A가나다라마바사아   2      1,500"_s, u"                           3,000"_s,
                           u"우유                1      2,300"_s, Dash32, u"금액합계                   5,300"_s,
                           u"현    금                   5,300"_s, u"받은금액                  10,000"_s,
                           u"거스름돈                   4,700"_s, u"실수령액                   5,300"_s,
                           u"포인트: 금회53점, 누적1053점"_s, Dash32, u"감사합니다"_s}
            << QList<int>{15};

        // This is a mixed payment: 3300 cash + 2000 card = 5300, with nothing back. Change is
        // zero, yet its line still prints. The 19-column name fits whole, and 금액합계 is index 14
        // because there is no customer line.
        SaleReceipt wide = sample();
        wide.partnerCode = u"X00001"_s;
        wide.partnerName.clear();
        wide.registeredCustomer = false;
        wide.cash = Money::won(3300);
        wide.card = Money::won(2000);
        wide.received = Money::won(3300);
        wide.change = Money();
        wide.cards << ReceiptCard{u"1234567812345678"_s, u"30012345"_s, u"신한카드"_s, u"00"_s, Money::won(2000)};
        wide.footer.clear();
        // Wide Korean, two copies, anonymous customer: no name and no points;
        // zero discount left out; the card masked with its approval number.
        QTest::newRow("retail wide korean two copies") << 0 << false << false << wide << 2 << u"           ▶  영   수   증  ◀"_s
            << QStringList{u"* 타르빅스 마트"_s, u" (대표: 홍길동)"_s, u"사업자: 123-45-67890 전화: 02-123-4567"_s,
                           u"주소: 서울시 중구 1"_s, u"판매일: 2024-03-05 14:05:09"_s, u"전표번호: 000001"_s, u"담당자: 이직원"_s,
                           Dash41, u" 상   품   명            수량      단가"_s, Dash41,
                           u"A가나다라마바사아자        2      1,500"_s, u"                                    3,000"_s,
                           u"우유                       1      2,300"_s, Dash41, u"금액합계                            5,300"_s,
                           u"현    금                            3,300"_s, u"카    드                            2,000"_s,
                           u"받은금액                            3,300"_s, u"거스름돈                                0"_s,
                           u"실수령액                            3,300"_s, u"카드번호: 123456781234****"_s, u"승인번호: 30012345"_s,
                           Dash41}
            << QList<int>{14};

        // 4800 cash + 500 discount cover the 5300, and 10000 − 4800 = 5200 change. The discount
        // line appears because it is not zero, and index 15 is Total Amount.
        SaleReceipt en = sample();
        en.cash = Money::won(4800);
        en.discount = Money::won(500);
        en.change = Money::won(5200);
        QTest::newRow("retail narrow english") << 0 << true << true << en << 1 << u"   # R E C E I P T #"_s
            << QStringList{u"* SHOP Name      : Tarvix Mart"_s, u"* Business REG.   : 123-45-67890"_s,
                           u"* Telepon Num 1  : 02-123-4567"_s, u"* Address        : 서울시 중구 1"_s,
                           u"* SALE Date      : 2024-03-05 14:05:09"_s, u"* Slip No.       : 000001"_s, u"* Sales      : 이직원"_s,
                           u"* Customer   : 김고객"_s, Dash32, u" Products         Qty       Unit"_s, Dash32,
                           u"A가나다라마바사아   2      1,500"_s, u"                           3,000"_s,
                           u"우유                1      2,300"_s, Dash32, u"Total Amount               5,300"_s,
                           u"CASH                       4,800"_s, u"Discount                     500"_s,
                           u"Received                  10,000"_s, u"Change                     5,200"_s,
                           u"Points: this 53, total 1053"_s, Dash32, u"감사합니다"_s}
            << QList<int>{15};

        // The previous balance 10000 plus today's 5300 gives 15300, and cash, card and discount
        // print as 0. The emphasised lines are index 0 (the sale heading), 19 (합계 5,300), 23 (합계
        // 15,300) and 27 (금일잔금).
        SaleReceipt ws = sample();
        ws.cash = Money();
        ws.received = Money();
        ws.change = Money();
        ws.balanceBefore = Money::won(10000);
        ws.balanceAfter = Money::won(15300);
        ws.footer.clear();
        QTest::newRow("wholesale wide korean") << 1 << false << false << ws << 1 << u"          ▶  거 래 명 세 서  ◀"_s
            << QStringList{u"@ 매 출 거 래"_s, u": 김고객 귀하"_s, QString(41, u'='), u"* 판 매 일 : 2024-03-05 (14:05:09)"_s,
                           u"* 전표번호 : 000001"_s, u"* 상    호 : 타르빅스 마트"_s, u"* 사업자No : 123-45-67890"_s,
                           u"* 대 표 자 : 홍길동"_s, u"* 전화번호 : 02-123-4567"_s, u"* 팩스번호 : 02-123-4568"_s,
                           u"* 주    소 : 서울시 중구 1"_s, u"* 담 당 자 : 이직원"_s, Dash41,
                           u" 상   품   명            수량      단가"_s, Dash41, u"A가나다라마바사아자        2      1,500"_s,
                           u"                                    3,000"_s, u"우유                       1      2,300"_s, Dash41,
                           u"합    계                            5,300"_s, Dash41, u"전 잔 금                           10,000"_s,
                           u"금 일 계                            5,300"_s, u"합    계                           15,300"_s,
                           u"현    금                                0"_s, u"카    드                                0"_s,
                           u"할    인                                0"_s, u"금일잔금                           15,300"_s, Dash41,
                           u"* 마일리지 정보 *"_s, u"금회포인트 : 53점"_s, u"누적포인트 : 1053점"_s, QString(),
                           u"               서명___________________"_s, Dash41}
            << QList<int>{0, 19, 23, 27};
    }

    void tillReceipt()
    {
        QFETCH(int, layout);
        QFETCH(bool, narrow);
        QFETCH(bool, english);
        QFETCH(SaleReceipt, receipt);
        QFETCH(int, copies);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, emphasised);

        FakePrinter printer(m_pty.peer(), ready());
        cls출력 p;
        p.Config = serialConfig(narrow);
        p.Config.receiptKind = layout;
        // The PRT call must succeed. The exact comparison at the end leaves no room for bytes from
        // it on the line.
        QVERIFY(ReceiptFile::reset());
        if (layout == 0)
            QVERIFY(english ? p.PRT영수증출력영문소매(receipt) : p.PRT영수증출력소매(receipt));
        else
            QVERIFY(english ? p.PRT영수증출력영문도매(receipt) : p.PRT영수증출력도매(receipt));
        // The layout uses the shop of the settings; print this test's shop instead.
        QVERIFY(ReceiptFile::reset());
        // The options are taken from p, whose Config was set above, for the chosen language.
        const ReceiptOptions o = p.Options(english);
        const QStringList text = layout == 0 ? (english ? ReceiptLayout::retailEnglish(receipt, shop(), o) : ReceiptLayout::retail(receipt, shop(), o))
                                             : (english ? ReceiptLayout::wholesaleEnglish(receipt, shop(), o)
                                                        : ReceiptLayout::wholesale(receipt, shop(), o));
        QVERIFY(ReceiptFile::append(text));
        // Reading the file back must give exactly the lines laid out, in order.
        QCOMPARE(ReceiptFile::read(), lines);
        QCOMPARE(ReceiptLayout::receiptTitle(o), title);

        // The file is printed copies times. The expected bytes hold one set of status queries,
        // then the whole job repeated per copy.
        const SendResult r = ReceiptOutput(p.Config).printReceipt(ReceiptLayout::receiptTitle(o), copies);
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(r.warning.isEmpty());
        const QSet<int> emph(emphasised.begin(), emphasised.end());
        QCOMPARE(printer.received(), StatusQuery + tillJob(title, lines, emph).repeated(copies));
    }


    // The parts of a retail receipt that depend on the sale: blank shop
    // fields leave no bare label, a card sale has no cash block, a return
    // reads as a refund, a reprint is marked.
    void retailBlocks_data()
    {
        QTest::addColumn<SaleReceipt>("receipt");
        QTest::addColumn<ShopInfo>("shopInfo");
        QTest::addColumn<QStringList>("head");  // lines before the first rule
        QTest::addColumn<QStringList>("money"); // lines after 금액합계 up to the closing rule

        // With only the name set, no 사업자, 전화 or 주소 line appears. No staff and no registered
        // customer leave three head lines. Received equals the total, so change prints 0.
        ShopInfo nameOnly;
        nameOnly.name = u"타르빅스 마트"_s;
        SaleReceipt cash = sample();
        cash.staffName.clear();
        cash.registeredCustomer = false;
        cash.received = Money::won(5300);
        cash.change = Money();
        QTest::newRow("blank shop fields, exact cash")
            << cash << nameOnly
            << QStringList{u"* 타르빅스 마트"_s, u"판매일: 2024-03-05 14:05:09"_s, u"전표번호: 000001"_s}
            << QStringList{u"현    금                   5,300"_s, u"받은금액                   5,300"_s,
                           u"거스름돈                       0"_s, u"실수령액                   5,300"_s};

        // The reprint marker comes first, and only the 전화 line of the shop remains. With cash and
        // received zero, the money block holds the card line, the number with its last four digits
        // as ****, and the approval number.
        ShopInfo telOnly = nameOnly;
        telOnly.tel = u"02-123-4567"_s;
        SaleReceipt card = cash;
        card.cash = Money();
        card.received = Money();
        card.card = Money::won(5300);
        card.cards << ReceiptCard{u"9410123456789012"_s, u"71234567"_s, u"국민카드"_s, u"03"_s, Money::won(5300)};
        card.reprint = true;
        QTest::newRow("card only, reprint")
            << card << telOnly
            << QStringList{u"* 출력 구 분 : 전표재발행"_s, u"* 타르빅스 마트"_s, u"전화: 02-123-4567"_s,
                           u"판매일: 2024-03-05 14:05:09"_s, u"전표번호: 000001"_s}
            << QStringList{u"카    드                   5,300"_s, u"카드번호: 941012345678****"_s, u"승인번호: 71234567"_s};

        // Kind 2 adds "(반입)" at the top. The money block shows 환불금액 in place of the received and
        // change lines.
        SaleReceipt ret = cash;
        ret.kind = 2;
        ret.received = Money();
        QTest::newRow("customer return: a refund")
            << ret << nameOnly
            << QStringList{u"(반입)"_s, u"* 타르빅스 마트"_s, u"판매일: 2024-03-05 14:05:09"_s, u"전표번호: 000001"_s}
            << QStringList{u"현    금                   5,300"_s, u"환불금액                   5,300"_s};
    }
    void retailBlocks()
    {
        QFETCH(SaleReceipt, receipt);
        QFETCH(ShopInfo, shopInfo);
        QFETCH(QStringList, head);
        QFETCH(QStringList, money);
        // All rows use one options value. head is every line before the first Dash32.
        const QStringList text = ReceiptLayout::retail(receipt, shopInfo, ReceiptOptions{true, false, false});
        QCOMPARE(text.mid(0, text.indexOf(Dash32)), head);
        // The index must be above 0, since indexOf gives -1 when the line is not there.
        const qsizetype total = text.indexOf(u"금액합계                   5,300"_s);
        QVERIFY(total > 0);
        // money is the lines after 금액합계 up to the next Dash32 after it. In the first row these are
        // the four cash lines.
        QCOMPARE(text.mid(total + 1, text.indexOf(Dash32, total) - total - 1), money);
    }

    // A shared printer: a private CUPS server whose queue writes to a file.
    void cupsQueue()
    {
        if (!QFileInfo::exists(u"/usr/sbin/cupsd"_s))
            QSKIP("cupsd is not installed; the CUPS path is not exercised");
        // The private CUPS setup keeps config, state, cache, spool, logs and a ServerBin with
        // backend, filter and daemon folders, all under one temporary folder.
        QTemporaryDir dir(u"/tmp/tvx-cups-XXXXXX"_s);
        const QString root = dir.path();
        for (const char *sub : {"conf", "state", "cache", "spool", "log", "sb/backend", "sb/filter", "sb/daemon"})
            QVERIFY(QDir().mkpath(root + u'/' + QString::fromLatin1(sub)));
        QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                        | QFile::ReadOther | QFile::ExeOther);
        const QString sock = root + u"/cups.sock"_s;
        auto write = [](const QString &path, const QByteArray &text) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        // cupsd listens only on a local socket inside the folder, and all requests are allowed.
        QVERIFY(write(root + u"/conf/cupsd.conf"_s, "Listen " + sock.toUtf8() + "\nLogLevel warn\nWebInterface No\nBrowsing Off\n"
                                                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"));
        // Every path cupsd uses is inside the folder. FileDevice Yes permits device URIs that name
        // files.
        QVERIFY(write(root + u"/conf/cups-files.conf"_s,
                      ("ServerRoot " + root + "/conf\nStateDir " + root + "/state\nCacheDir " + root + "/cache\nRequestRoot " + root
                       + "/spool\nTempDir " + root + "/spool\nErrorLog " + root + "/log/error_log\nAccessLog " + root
                       + "/log/access_log\nPageLog " + root + "/log/page_log\nServerBin " + root + "/sb\nFileDevice Yes\n")
                          .toUtf8()));
        // A raw job to a file: URI goes through no filter and so reaches no file; a
        // tiny backend writes the job to the file named by its URI instead.
        const QString backend = root + u"/sb/backend/tvxfile"_s;
        // Run without arguments, as CUPS does when asking for devices, the backend exits at once.
        // Otherwise it strips "tvxfile:" from DEVICE_URI and appends the job, from the file in
        // argument 6 or from stdin, so all copies pile up in one file.
        QVERIFY(write(backend, "#!/bin/sh\n[ $# -eq 0 ] && exit 0\nout=\"${DEVICE_URI#tvxfile:}\"\n"
                               "if [ -n \"$6\" ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n"));
        QFile::setPermissions(backend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // ServerBin points into the folder, so the system's daemon helpers are linked in.
        for (const QString &d : QDir(u"/usr/lib/cups/daemon"_s).entryList(QDir::Files))
            QFile::link(u"/usr/lib/cups/daemon/"_s + d, root + u"/sb/daemon/"_s + d);
        // CUPS_SERVER sends every CUPS client in this process and its children, lpadmin and
        // cupsdisable included, to the private server.
        qputenv("CUPS_SERVER", sock.toUtf8());
        QProcess cupsd;
        // -f keeps cupsd in the foreground, so QProcess can watch and stop it.
        cupsd.start(u"/usr/sbin/cupsd"_s, {u"-f"_s, u"-c"_s, root + u"/conf/cupsd.conf"_s, u"-s"_s, root + u"/conf/cups-files.conf"_s});
        QVERIFY(cupsd.waitForStarted(3000));
        // The guard stops cupsd on every way out of the test, including failed checks and skips.
        auto stop = qScopeGuard([&cupsd] {
            cupsd.terminate();
            if (!cupsd.waitForFinished(3000))
                cupsd.kill();
        });
        QElapsedTimer up;
        up.start();
        // Waits up to 5 s for the socket, stopping early if cupsd exits. If no socket appears,
        // cupsd cannot run here and the test is skipped.
        while (!QFileInfo::exists(sock) && up.elapsed() < 5000 && cupsd.state() == QProcess::Running)
            QTest::qWait(50);
        if (!QFileInfo::exists(sock))
            QSKIP(qPrintable(u"cupsd could not be run here: "_s + QString::fromLocal8Bit(cupsd.readAllStandardError())));
        const QString out = root + u"/out.bin"_s;
        QProcess admin;
        // -E enables the queue and makes it accept jobs. -v gives the backend URI with the output
        // file.
        admin.start(u"lpadmin"_s, {u"-p"_s, u"tvxfile"_s, u"-E"_s, u"-v"_s, u"tvxfile:"_s + out});
        QVERIFY(admin.waitForFinished(5000));
        if (admin.exitCode() != 0)
            QSKIP(qPrintable(u"lpadmin failed: "_s + QString::fromLocal8Bit(admin.readAllStandardError())));

        cls출력 p;
        p.Config.narrow = true;
        p.Config.shared = true;
        p.Config.cupsQueue = u"tvxfile"_s;
        // Shared printing goes through the queue: three slip copies, with no status queries in
        // front.
        QVERIFY(p.PRT영수증출력카드(card()));
        QByteArray expected;
        for (const QString &label : {u" (카드사용)"_s, u" (가맹점용)"_s, u" (고객용)"_s})
            expected += slipCopy(cardLines(label, false));
        // The job is processed on its own time, so the file size is polled for up to 10 s before
        // the bytes are compared.
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(out).size(), qint64(expected.size()), 10000);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), expected);

        // A queue that does not exist, and a stopped one: a message, quickly.
        p.Config.cupsQueue = u"nosuchqueue"_s;
        // One timer covers both failures; together they must be reported within the 4 s checked
        // below.
        QElapsedTimer t;
        t.start();
        QVERIFY(!p.PRT영수증출력카드(card()));
        QVERIFY(m_sink.contains(u"공유 영수증 프린터(nosuchqueue)를 찾을 수 없습니다"_s));
        QProcess disable;
        // cupsdisable stops the queue, so the next print is refused as stopped.
        disable.start(u"cupsdisable"_s, {u"tvxfile"_s});
        QVERIFY(disable.waitForFinished(5000));
        p.Config.cupsQueue = u"tvxfile"_s;
        QVERIFY(!p.PRT영수증출력카드(card()));
        QVERIFY(m_sink.contains(u"멈춰 있습니다"_s));
        QVERIFY(t.elapsed() < 4000);
    }

    void cardSlip_data()
    {
        // Both rows print the same three copy labels; only reprint differs.
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<QStringList>("copies");
        // Card use, merchant and customer, on a reprint as well.
        QTest::newRow("three copies") << false << QStringList{u" (카드사용)"_s, u" (가맹점용)"_s, u" (고객용)"_s};
        QTest::newRow("reprint, three copies marked") << true << QStringList{u" (카드사용)"_s, u" (가맹점용)"_s, u" (고객용)"_s};
    }

    void cardSlip()
    {
        QFETCH(bool, reprint);
        QFETCH(QStringList, copies);
        FakePrinter printer(m_pty.peer(), ready());
        cls출력 p;
        p.Config = serialConfig(true);
        CardSlip c = card();
        c.reprint = reprint;
        QVERIFY(p.PRT영수증출력카드(c));
        // The expected bytes are one set of status queries, then one copy per label.
        QByteArray expected = StatusQuery;
        for (const QString &label : copies)
            expected += slipCopy(cardLines(label, reprint));
        const QByteArray got = printer.received();
        QCOMPARE(got, expected);
        // The first 14 digits of the card number never appear in the raw bytes, since the masked
        // form keeps only 12.
        QVERIFY(!got.contains("12345678123456"));
    }

    void cashReceiptSlip()
    {
        FakePrinter printer(m_pty.peer(), ready());
        CashReceiptSlip c;
        // The phone identity has 11 digits and is masked as 010***5678.
        c.identity = u"01012345678"_s;
        c.identityKind = IdentityKind::Phone;
        c.date = u"20240305"_s;
        c.time = u"14:05:09"_s;
        c.merchantName = u"타르빅스 마트"_s;
        c.merchantBizNo = u"123-45-67890"_s;
        c.terminalNo = u"1234567890"_s;
        c.merchantOwner = u"홍길동"_s;
        c.merchantTel = u"02-123-4567"_s;
        c.merchantAddress = u"서울시 중구 1"_s;
        c.slipSerial = u"0001"_s;
        c.amount = Money::won(12000);
        c.approvalNo = u"40012345"_s;
        c.message = u"국세청 승인"_s;
        DeviceConfig cfg = serialConfig(true);
        QVERIFY(ReceiptFile::reset());
        // The slip is laid out straight into the receipt file and printed as an ordinary receipt
        // under the title 영수증출력.
        QVERIFY(ReceiptFile::append(ReceiptLayout::cashReceiptSlip(c, ReceiptOptions{true, false, false})));
        const SendResult r = ReceiptOutput(cfg).printReceipt(u"영수증출력"_s, 1);
        QVERIFY2(r.ok, qPrintable(r.error));
        const QStringList lines{u" 현금[소득공제]승인"_s, Dash32, u"* 가맹점  명 : 타르빅스 마트"_s, u"* 사업자번호 : 123-45-67890"_s,
                                u"* 단말기번호 : 1234567890"_s, u"* 대  표  자 : 홍길동"_s, u"* 전화번호 1 : 02-123-4567"_s,
                                u"* 가맹점주소 : 서울시 중구 1"_s, Dash32, u"※현금영수증 발행정보(소득공제)"_s,
                                u"* 본 인 확 인 : 010***5678"_s, u"* 발 행 구 분 : 개인"_s, u"* 전 표 번 호 : 0001"_s,
                                u"* 결 제 일 시 : 2024-03-05 14:05:09"_s, u"* 결 제 금 액 : 12,000원"_s,
                                u"* 승 인 번 호 : 40012345"_s, u"* 알       림 : 국세청 승인"_s, Dash32};
        // Indexes 14 and 15, 결제금액 and 승인번호, are the emphasised lines.
        QCOMPARE(printer.received(), StatusQuery + tillJob(u"영수증출력"_s, lines, {14, 15}));
    }

    void identityMasks_data()
    {
        QTest::addColumn<QString>("identity");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        // Dashes are ignored for the phone: the first three and last four digits stay, with ***
        // between them.
        QTest::newRow("phone") << u"010-1234-5678"_s << int(IdentityKind::Phone) << u"010***5678"_s;
        // Resident numbers keep the first six digits and the dash, and the rest becomes ****. A
        // card hides its last four digits. A business number keeps its first three and last three
        // digits, with ** in each hidden group.
        QTest::newRow("resident") << u"800101-1234567"_s << int(IdentityKind::Resident) << u"800101-****"_s;
        QTest::newRow("card") << u"1234567812345678"_s << int(IdentityKind::Card) << u"123456781234****"_s;
        QTest::newRow("business") << u"123-45-67890"_s << int(IdentityKind::Business) << u"123-**-**890"_s;
    }
    void identityMasks()
    {
        QFETCH(QString, identity);
        QFETCH(int, kind);
        QFETCH(QString, shown);
        QCOMPARE(ReceiptLayout::maskIdentity(identity, IdentityKind(kind)), shown);
    }

    // The printer's own report stops the print with a clear message, quickly.
    void printerStatus_data()
    {
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("message");
        // Paper out and an open cover stop the print after the queries. Paper near end prints and
        // warns. No answer at all still prints, with a warning.
        QTest::newRow("out of paper") << Answers{{1, 0x1a}, {2, 0x32}, {4, 0x72}} << false << u"용지가 없습니다"_s;
        QTest::newRow("cover open") << Answers{{1, 0x1a}, {2, 0x16}, {4, 0x12}} << false << u"덮개가 열려"_s;
        QTest::newRow("paper near end: printed, cashier told") << Answers{{1, 0x12}, {2, 0x12}, {4, 0x1e}} << true
                                                               << u"얼마 남지 않았습니다"_s;
        QTest::newRow("switched off: no answer") << Answers{} << true << u"응답하지 않습니다"_s;
    }
    void printerStatus()
    {
        QFETCH(Answers, answers);
        QFETCH(bool, sent);
        QFETCH(QString, message);
        FakePrinter printer(m_pty.peer(), answers);
        cls출력 p;
        p.Config = serialConfig(true);
        QVERIFY(ReceiptFile::reset());
        QVERIFY(ReceiptFile::append({u"테스트"_s}));
        QElapsedTimer t;
        t.start();
        // Even with no answer the call returns in under 2 s, since the 400 ms status timeout ends
        // the wait.
        const SendResult r = ReceiptOutput(p.Config).printReceipt(u"T"_s, 1);
        QVERIFY(t.elapsed() < 2000);
        QCOMPARE(r.ok, sent);
        QVERIFY2((sent ? r.warning : r.error).contains(message), qPrintable(r.error + r.warning));
        const QByteArray got = printer.received();
        // When refused, the line holds only the queries; when printed, it holds the queries and
        // one job.
        QCOMPARE(got, sent ? StatusQuery + tillJob(u"T"_s, {u"테스트"_s}, {}) : StatusQuery);
    }

    void portProblems_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("message");
        // The rows cover a device path that does not exist, a bare name that resolves to no
        // device, /dev/null, which is no serial line, and no port at all.
        QTest::newRow("missing device") << u"/dev/ttyUSB97"_s << u"찾을 수 없습니다"_s;
        QTest::newRow("wrong port name") << u"프린터"_s << u"찾을 수 없습니다"_s;
        QTest::newRow("not a serial line") << u"/dev/null"_s << u"직렬포트가 맞는지"_s;
        QTest::newRow("no port set") << QString() << u"지정되어 있지 않습니다"_s;
    }
    void portProblems()
    {
        QFETCH(QString, port);
        QFETCH(QString, message);
        cls출력 p;
        p.Config = serialConfig(true);
        // An empty port stays empty rather than going through resolvePort.
        p.Config.printerPort = port.isEmpty() ? QString() : DeviceConfig::resolvePort(port);
        CardSlip c = card();
        QElapsedTimer t;
        t.start();
        QVERIFY(!p.PRT영수증출력카드(c));
        QVERIFY(t.elapsed() < 2000);
        // There must be exactly one message, titled 프린터 에러, within 2 s, and the card number must
        // never appear in it.
        QCOMPARE(m_sink.messages.size(), 1);
        QCOMPARE(m_sink.messages.first().title, u"프린터 에러"_s);
        QVERIFY2(m_sink.messages.first().text.contains(message), qPrintable(m_sink.messages.first().text));
        QVERIFY(!m_sink.messages.first().text.contains(u"1234567812345678"_s));
    }

    // A receipt file that cannot be written: a message, nothing sent.
    void receiptFileBlocked()
    {
        QVERIFY(ReceiptFile::reset());
        // A folder at the receipt file's path means the file cannot be opened for writing. The
        // guard removes it so later tests can write again.
        QVERIFY(QDir().mkpath(ReceiptFile::path() + u"/x"_s));
        auto cleanup = qScopeGuard([] { QDir(ReceiptFile::path()).removeRecursively(); });
        FakePrinter printer(m_pty.peer());
        cls출력 p;
        p.Config = serialConfig(true);
        QVERIFY(!p.PRT영수증출력카드(card()));
        QVERIFY(m_sink.contains(u"영수증 파일("_s));
        // Shorter waits are enough because nothing should arrive: 150 ms of quiet, 600 ms at most.
        QVERIFY(printer.received(150, 600).isEmpty());
    }

    void busyPort()
    {
        QSerialPort other;
        other.setPortName(m_pty.device());
        // Another opener holds the device through QSerialPort, so the print must report it in use
        // within 2 s.
        QVERIFY(other.open(QIODevice::ReadWrite));
        cls출력 p;
        p.Config = serialConfig(true);
        QElapsedTimer t;
        t.start();
        QVERIFY(!p.PRT영수증출력카드(card()));
        QVERIFY(t.elapsed() < 2000);
        QVERIFY2(m_sink.contains(u"사용 중"_s), qPrintable(m_sink.messages.value(0).text));
    }

    void resolvePort_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("device");
        // A number n maps to /dev/ttyS(n−1), so 1 gives ttyS0. COM3: loses its colon and maps the
        // same way to ttyS2. A bare name gets /dev/ in front, a path stays as it is, and 0 means
        // no port.
        QTest::newRow("number") << u"1"_s << u"/dev/ttyS0"_s;
        QTest::newRow("COM") << u"COM3:"_s << u"/dev/ttyS2"_s;
        QTest::newRow("name") << u"ttyUSB0"_s << u"/dev/ttyUSB0"_s;
        QTest::newRow("path") << u"/tmp/x1"_s << u"/tmp/x1"_s;
        QTest::newRow("none") << u"0"_s << QString();
    }
    void resolvePort()
    {
        QFETCH(QString, setting);
        QFETCH(QString, device);
        QCOMPARE(DeviceConfig::resolvePort(setting), device);
    }

    void drawer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        // Kinds 2 and 3 expect the same bytes; only the line they go out on differs.
        QTest::newRow("0 printer port") << 0 << b({27, 112, 48, 90, 90, 0});
        QTest::newRow("1 serial") << 1 << b({27, 112, 48, 64, 80, 0});
        QTest::newRow("2 serial") << 2 << b({27, 112, 48, 40, 50, 0});
        QTest::newRow("3 printer port") << 3 << b({27, 112, 48, 40, 50, 0});
    }
    void drawer()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        FakePrinter line(m_pty.peer());
        DeviceConfig c;
        c.drawer = true;
        c.drawerKind = kind;
        // Serial kinds use the drawer port, printer-port kinds the receipt printer's line.
        (kind == 1 || kind == 2 ? c.drawerPort : c.printerPort) = m_pty.device();
        DeviceLink link(c);
        // DeviceLink carries the same object name as the device screen.
        QCOMPARE(link.objectName(), u"frm장비연동"_s);
        QVERIFY(link.OpenDrawer());
        QCOMPARE(line.received(), bytes);
    }

    void drawerDeviceFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"lp0"_s);
        QFile f(path);
        // An empty file at the LPT device path receives the drawer bytes directly.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        DeviceConfig c;
        c.drawer = true;
        c.drawerKind = 3;
        c.lptDevice = path;
        QVERIFY(DeviceLink(c).OpenDrawer());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), b({27, 112, 48, 40, 50, 0}));
        c.drawer = false; // 돈통 off: nothing sent, no message
        c.lptDevice = dir.filePath(u"missing"_s);
        // With the drawer off, OpenDrawer succeeds without touching the missing file.
        QVERIFY(DeviceLink(c).OpenDrawer());
        QVERIFY(m_sink.messages.isEmpty());
    }

    void display_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("what"); // 0 welcome, 1 amount, 2 payment
        QTest::addColumn<QByteArray>("bytes");
        // As the type 2 bytes show, ShowAmount takes the price then the total, and ShowPayment the
        // total then the change. Type 1 prints one value after "pr-": the total for an amount, the
        // change for a payment.
        QTest::newRow("welcome") << 1 << 0 << QByteArray("\x1bQDwelcome to the    **   \r");
        QTest::newRow("type 1 amount") << 1 << 1 << QByteArray("pr-           12,500");
        QTest::newRow("type 2 amount") << 2 << 1 << QByteArray("\x0cPRICE :    1,500  TOTAL :   12,500");
        QTest::newRow("type 1 payment: the change") << 1 << 2 << QByteArray("pr-            1,500");
        QTest::newRow("type 2 payment") << 2 << 2 << QByteArray("\x0cTOTAL :   12,500  CHANGE:    1,500");
    }
    void display()
    {
        QFETCH(int, type);
        QFETCH(int, what);
        QFETCH(QByteArray, bytes);
        FakePrinter line(m_pty.peer());
        DeviceConfig c;
        c.displayType = type;
        c.displayPort = m_pty.device();
        DeviceLink link(c);
        QVERIFY(what == 0   ? link.ShowWelcome()
                : what == 1 ? link.ShowAmount(Money::won(1500), Money::won(12500))
                            : link.ShowPayment(Money::won(12500), Money::won(1500)));
        QCOMPARE(line.received(), bytes);
    }

    void displayMissingPort()
    {
        DeviceConfig c;
        c.displayType = 2;
        // A bare name resolves to /dev/ttyNOPE9, which does not exist. The message names that path
        // and comes within 2 s.
        c.displayPort = DeviceConfig::resolvePort(u"ttyNOPE9"_s);
        QElapsedTimer t;
        t.start();
        QVERIFY(!DeviceLink(c).ShowAmount(Money::won(1), Money::won(1)));
        QVERIFY(t.elapsed() < 2000);
        QCOMPARE(m_sink.messages.value(0).title, u"장비연동"_s);
        QVERIFY(m_sink.contains(u"고객표시기 포트(/dev/ttyNOPE9)를 찾을 수 없습니다"_s));
    }
};

// QTEST_GUILESS_MAIN runs under a QCoreApplication, so nothing here may create widgets.
QTEST_GUILESS_MAIN(TestReceiptLayout)
#include "tst_receipt_layout.moc"
