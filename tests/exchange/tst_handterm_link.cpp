// The terminal link fed directly with bytes, and the product list it sends,
// on the store database.
#include "TestDb.h"
#include "core/Cp949.h"
#include "core/Db.h"
#include "core/Money.h"
#include "core/Settings.h"
#include "exchange/HandTermFile.h"
#include "exchange/HandTermLink.h"
#include "exchange/HandTermRecord.h"
#include "exchange/cls임시사용상품.h"
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Every answer the link sends to the terminal is ACK followed by CR, and the tests compare the
// sent bytes against repeats of this pair.
const QByteArray AckCr("\x06\r");

// Wholesale is set 100 below retail and base 100 above it. Retail 1500 therefore gives wholesale
// 1400 and base 1600, the prices downloadWaitsForEachAck expects.
void product(const QString &code, const QString &name, const QString &barcode, const QString &userCode, qint64 retail,
             int deleted = 0, const QString &spec = QString())
{
    Db::run(u"INSERT INTO 사용상품 (제품코드, 제품명, 규격, 바코드, 사용자코드, 소매단가, 도매단가, 기본단가, Del_Chk) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {code, name, spec, barcode, userCode, Money::won(retail).toDb(), Money::won(retail - 100).toDb(),
             Money::won(retail + 100).toDb(), deleted});
}

// Adds an extra barcode for a product code. Passing deleted = 1 marks that barcode row as deleted.
void extended(const QString &key, const QString &code, const QString &barcode, int deleted = 0)
{
    Db::run(u"INSERT INTO 확장바코드 (바코드코드, 제품코드, 바코드, Del_Chk) VALUES (?, ?, ?, ?)"_s, {key, code, barcode, deleted});
}

// What the link wrote, joined.
struct Wire
{
    // Appends every send emission in order. It is connected before anything is fed, so no byte the
    // link writes is missed.
    explicit Wire(HandTermLink &l) { QObject::connect(&l, &HandTermLink::send, [this](const QByteArray &b) { bytes += b; }); }
    QByteArray bytes;
};

// Frames an upload as the terminal sends it: BEL, then for each line STX, the CP949 text and CR,
// then EOT. Lines a and b give BEL STX a CR STX b CR EOT.
QByteArray upload(const QStringList &lines)
{
    QByteArray b("\x07");
    for (const QString &l : lines)
        b += '\x02' + Cp949::encode(l) + '\r';
    return b + '\x04';
}

// Decodes the received file from CP949. "<missing>" makes a compare fail visibly when the file was
// never written.
QString fileText()
{
    QFile f(HandTermFile::receivedPath());
    if (!f.open(QIODevice::ReadOnly))
        return u"<missing>"_s;
    return Cp949::decode(f.readAll());
}
}

class TstHandTermLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    // Each test starts with empty tables, with 단가단계 and 단가종류1 at 0 (so the retail column is used),
    // with no received file and with an empty message sink.
    void init()
    {
        TestDb::clearAll();
        settings().store.set(u"단가단계"_s, 0);
        settings().store.set(u"단가종류1"_s, 0);
        QFile::remove(HandTermFile::receivedPath());
        TestDb::sink().clear();
    }

    // One row per code: barcode, user code and the live extended barcodes.
    void tableHasOneRowPerCode()
    {
        product(u"P1"_s, u"새우깡"_s, u"8801111111111"_s, u"1001"_s, 1500, 0, u"90g"_s);
        extended(u"X1"_s, u"P1"_s, u"8802222222222"_s);
        extended(u"X2"_s, u"P1"_s, u"8803333333333"_s);
        extended(u"X3"_s, u"P1"_s, u"8804444444444"_s, 1); // deleted
        extended(u"X4"_s, u"P1"_s, u""_s);
        product(u"P2"_s, u"감자칩"_s, u"8805555555555"_s, u""_s, 2000);
        product(u"P3"_s, u"지운상품"_s, u"8806666666666"_s, u"1003"_s, 900, 1);
        extended(u"X5"_s, u"P3"_s, u"8807777777777"_s); // of a deleted product
        product(u"P4"_s, u""_s, u"8808888888888"_s, u"1004"_s, 700); // no name
        product(u"P5"_s, u"공백코드"_s, u"   "_s, u"1005"_s, 800);

        // Action준비 must clear this stale row before loading, or it would appear in the list below.
        Db::run(u"INSERT INTO 임시사용상품 (제품명, 바코드) VALUES ('old', 'stale')"_s);
        QVERIFY(cls임시사용상품::Action준비());
        // Only live, named products count. Each gives one row per non-blank barcode, user code and
        // live non-empty extended barcode, so P1 yields 1001, its own barcode, X1 and X2. X3 is
        // deleted and X4 is empty. P3 is deleted, and so is its X5 with it. P4 has no name. P5's
        // blank barcode is skipped but its user code 1005 is kept. Rows come sorted by name, then
        // by code.
        const QList<cls임시사용상품::Row> rows = cls임시사용상품::DataLoad(u"소매단가"_s);
        QStringList got;
        for (const auto &r : rows)
            got << r.제품명 + u"|"_s + r.바코드 + u"|"_s + r.규격 + u"|"_s + r.단가.toPlain();
        QCOMPARE(got, (QStringList{u"감자칩|8805555555555||2000"_s, u"공백코드|1005||800"_s, u"새우깡|1001|90g|1500"_s,
                                   u"새우깡|8801111111111|90g|1500"_s, u"새우깡|8802222222222|90g|1500"_s,
                                   u"새우깡|8803333333333|90g|1500"_s}));
        // The other price columns come along for shops that sell at them.
        QCOMPARE(cls임시사용상품::DataLoad(u"기본단가"_s).first().단가, Money::won(2100));
        // The first row is 감자칩 at retail 2000, which gives base 2100 and wholesale 1900.
        QCOMPARE(cls임시사용상품::DataLoad(u"도매단가"_s).first().단가, Money::won(1900));
        QCOMPARE(cls임시사용상품::FunCount(), 6);
    }

    void uploadWritesFileAndAcksEachLine_data()
    {
        QTest::addColumn<int>("chunk"); // bytes per feed; 0 = all at once
        QTest::newRow("all at once") << 0;
        QTest::newRow("byte by byte") << 1;
        QTest::newRow("three at a time") << 3;
    }
    // Feeding all bytes at once, one at a time or three at a time must end the same way, so the
    // link keeps its parse state between feed calls. There are three ACKs: one for each line's CR
    // and one for the EOT. After EOT the file holds both lines with CRLF, and received() is
    // emptied.
    void uploadWritesFileAndAcksEachLine()
    {
        QFETCH(int, chunk);
        HandTermLink link;
        Wire wire(link);
        QSignalSpy lines(&link, &HandTermLink::lineReceived);
        const QByteArray in = upload({u"8801234567890    3"_s, u"8809876543210    12"_s});
        // A chunk of 0 steps by the whole size, so the loop feeds once.
        for (qsizetype i = 0; i < in.size(); i += chunk ? chunk : in.size())
            link.feed(in.mid(i, chunk ? chunk : in.size()));
        QCOMPARE(link.mode(), int(HandTermLink::ReceiveDone));
        QTRY_COMPARE(wire.bytes, AckCr + AckCr + AckCr);
        QCOMPARE(lines.count(), 2);
        QCOMPARE(fileText(), u"8801234567890    3\r\n8809876543210    12\r\n"_s);
        const QList<HandTermFile::Line> read = HandTermFile::read();
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.at(1).code, u"8809876543210"_s);
        QCOMPARE(read.at(1).quantity, 12.0);
        QVERIFY(link.received().isEmpty());
    }

    // The empty line is ACKed and logged as 내용없음 but adds nothing to received(). The three 한줄송신완료
    // log entries match the three ACKs.
    void emptyLineIsAckedAndAddsNothing()
    {
        HandTermLink link;
        Wire wire(link);
        QSignalSpy log(&link, &HandTermLink::logged);
        // An empty line, a line, then a stray CR that must not count the line again.
        link.feed(QByteArray("\x07\x02\r\x02") + "8801234567890    1" + "\r\r");
        QTRY_COMPARE(wire.bytes, AckCr + AckCr + AckCr);
        QCOMPARE(link.received(), u"8801234567890    1\r\n"_s);
        QStringList texts;
        for (const auto &a : log)
            texts << a.at(0).toString();
        QVERIFY(texts.contains(u"내용없음"_s));
        QVERIFY(texts.contains(u"내용수신:8801234567890    1"_s));
        QCOMPARE(texts.count(u"★ 한줄송신완료 ★"_s), 3);
    }

    // With a 150 ms delay, feed returns at once and the ACK comes later from the event loop. The
    // 140 ms bound leaves room for timer slack.
    void ackWaitsForTheDelayWithoutBlocking()
    {
        HandTermLink link;
        link.setAckDelay(150);
        Wire wire(link);
        QElapsedTimer t;
        t.start();
        link.feed(QByteArray("\x07\x02") + "1    1\r");
        QVERIFY(t.elapsed() < 100);
        QVERIFY(wire.bytes.isEmpty());
        QVERIFY(link.answerPending());
        QTRY_COMPARE(wire.bytes, AckCr);
        QVERIFY(t.elapsed() >= 140);
    }

    // BEL followed directly by EOT is ACKed once. The file from the earlier upload is left
    // unchanged.
    void emptyReceptionKeepsEarlierFile()
    {
        QVERIFY(HandTermFile::writeReceived(u"8801234567890    5\r\n"_s));
        HandTermLink link;
        Wire wire(link);
        link.feed("\x07\x04");
        QTRY_COMPARE(wire.bytes, AckCr);
        QCOMPARE(fileText(), u"8801234567890    5\r\n"_s);
    }

    // Bytes after ETX mark a download request and are not collected as line data. After BEL,
    // characters are collected, '-' included.
    void dataOutsideReceptionIsIgnored()
    {
        HandTermLink link;
        link.feed(QByteArray("\x03\x02") + "123"); // after ETX: download requested
        QCOMPARE(link.mode(), int(HandTermLink::DownloadRequested));
        QVERIFY(link.line().isEmpty());
        link.feed(QByteArray("\x07\x02") + "12-3"); // receiving: '-' kept in the line
        QCOMPARE(link.line(), u"12-3"_s);
    }

    void downloadWaitsForEachAck_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("kind1");
        QTest::addColumn<QString>("price");
        QTest::newRow("retail") << 0 << 0 << u"1500  "_s;
        QTest::newRow("wholesale") << 0 << 1 << u"1400  "_s;
        QTest::newRow("base") << 1 << 0 << u"1600  "_s;
    }
    // 단가단계 non-zero selects the base price; otherwise 단가종류1 set to 1 selects wholesale. With
    // product() the three prices are 1500, 1400 and 1600, each left-aligned in 6 characters.
    void downloadWaitsForEachAck()
    {
        QFETCH(int, step);
        QFETCH(int, kind1);
        QFETCH(QString, price);
        settings().store.set(u"단가단계"_s, step);
        settings().store.set(u"단가종류1"_s, kind1);
        product(u"P1"_s, u"새우깡"_s, u"8801111111111"_s, u"1001"_s, 1500);
        extended(u"X1"_s, u"P1"_s, u"8802222222222"_s);
        extended(u"X2"_s, u"P1"_s, u"8803333333333"_s);

        HandTermLink link;
        link.setRecordDelay(10);
        Wire wire(link);
        QSignalSpy done(&link, &HandTermLink::downloadFinished);
        QSignalSpy status(&link, &HandTermLink::status);
        // ETX CR starts a download: the link prepares the product table and sends the first
        // record.
        link.feed("\x03\r");
        QCOMPARE(link.mode(), int(HandTermLink::Downloading));
        QVERIFY(link.prepared());

        QStringList codes;
        // Four records go out: the user code, the barcode and two extended barcodes. Each pass
        // waits for a record, waits 30 ms to show no second STX comes before the ACK, and reads
        // the right-aligned 16-character code and the last 6 characters as the price. acked stays
        // false until the ACK is fed, and sentCount then rises by one.
        for (int i = 0; i < 4; ++i) {
            QTRY_VERIFY(wire.bytes.endsWith('\r'));
            QTest::qWait(30); // nothing more until the terminal answers
            QCOMPARE(wire.bytes.count('\x02'), 1);
            const QString rec = Cp949::decode(wire.bytes.mid(1, wire.bytes.size() - 2));
            QCOMPARE(rec.right(6), price);
            codes << rec.left(16).trimmed();
            QVERIFY(!link.acked());
            wire.bytes.clear();
            link.feed(AckCr);
            QVERIFY(link.acked());
            QCOMPARE(link.sentCount(), i + 1);
        }
        QCOMPARE(codes, (QStringList{u"1001"_s, u"8801111111111"_s, u"8802222222222"_s, u"8803333333333"_s}));
        // After the fourth ACK the link sends EOT CR and emits downloadFinished exactly once.
        QTRY_COMPARE(wire.bytes, QByteArray("\x04\r"));
        QCOMPARE(done.count(), 1);
        QCOMPARE(status.last().at(0).toString(), u"전송이 완료되었습니다."_s);
        QVERIFY(status.contains(QVariantList{HandTermLink::progressText(4, 2)}));
        QCOMPARE(HandTermLink::progressText(4, 2), u"총 사용상품 4 / 2"_s);
    }

    // After stop, the ACK for the first record brings neither a second record nor EOT.
    void stopEndsPendingDownload()
    {
        product(u"P1"_s, u"가"_s, u"1"_s, u"2"_s, 100);
        HandTermLink link;
        Wire wire(link);
        link.feed("\x03\r");
        QCOMPARE(wire.bytes.count('\x02'), 1);
        link.stop();
        QVERIFY(!link.downloading());
        link.feed(AckCr);
        QTest::qWait(30);
        QCOMPARE(wire.bytes.count('\x02'), 1);
        QVERIFY(!wire.bytes.contains('\x04'));
    }

    // A second prepare on the same link reuses the table already built. P2, added between the two
    // calls, is absent and the count stays 1, with two log entries in all.
    void preparedOncePerOpening()
    {
        product(u"P1"_s, u"가"_s, u"1"_s, u""_s, 100);
        HandTermLink link;
        QSignalSpy log(&link, &HandTermLink::logged);
        QVERIFY(link.prepare());
        product(u"P2"_s, u"나"_s, u"2"_s, u""_s, 100);
        QVERIFY(link.prepare());
        QCOMPARE(cls임시사용상품::FunCount(), 1);
        QCOMPARE(log.count(), 2);
        QCOMPARE(log.last().at(0).toString(), u"수신작업준비가 완료되었습니다"_s);
    }

    void cleanupTestCase() { TestDb::close(); }
};

QTEST_MAIN(TstHandTermLink)
#include "tst_handterm_link.moc"
