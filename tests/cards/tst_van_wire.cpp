/*
 * Exercises the card library's record framing without a network. `VanWire::build` assembles a
 * header and fields into one record, and `parseHeader`, `fields` and `recordEnd` read it back. The
 * other slots check PIN-block forming in `VB_C2_makepin`, host and port splitting in
 * `VanClient::parseAddress`, and the result of `VB_C2_approval` when nothing listens on the
 * configured port.
 */
#include "cards/van/VanClient.h"
#include "cards/van/VanWire.h"
#include <QTest>

using namespace Qt::StringLiterals;

// Record framing and the helpers of the card library, without a network.
class TestVanWire : public QObject
{
    Q_OBJECT
private slots:
    void answerFields()
    {
        const QByteArray fs(1, VanWire::FS);
        VanWire::Header h;
        h.prefix = "PS";
        h.constant = "11111111";
        h.code = "D1";
        h.entry = '=';
        h.sub = 'B';
        h.serial = "12";
        h.control = '2';
        h.version = '1';
        QByteArray r = VanWire::build(h, {"T1", QByteArray("0\x0f" "000", 5), QByteArray(" 123\0 45 ", 9), ""});
        // The expected 44 bytes are a 22-byte header, each of the four fields plus one separator
        // (3, 6, 10 and 1), then two more bytes.
        QCOMPARE(r.size(), 22 + 3 + 6 + 10 + 1 + 1 + 1);
        // Spaces past the record's end must not change `recordEnd` or the parsed header and
        // fields.
        r += QByteArray(40, ' '); // the answer buffer's padding
        bool ok = false;
        const VanWire::Header back = VanWire::parseHeader(r, &ok);
        QVERIFY(ok);
        QCOMPARE(back.code, QByteArray("D1"));
        // The serial "12" comes back zero-padded to four digits.
        QCOMPARE(back.serial, QByteArray("0012"));
        QCOMPARE(back.control, '2');
        const QList<QByteArray> f = VanWire::fields(r);
        // Reading drops the control byte and the NUL and trims outer spaces, so the 5- and 9-byte
        // inputs give "0000" and "123 45"; the empty field is kept.
        QCOMPARE(f, (QList<QByteArray>{"T1", "0000", "123 45", ""}));
        QCOMPARE(VanWire::recordEnd(r), 22 + 3 + 6 + 10 + 1 + 1 + 1);
        // Thirty bytes end inside the record, so no complete record is found and the result is -1.
        QCOMPARE(VanWire::recordEnd(r.left(30)), -1);
        // A five-byte fragment is shorter than any header, so it must give an empty code or ok
        // false.
        QVERIFY(!VanWire::parseHeader(QByteArray("\x02PS11"), &ok).code.size() || !ok);
    }

    void atMost48Fields()
    {
        QList<QByteArray> many;
        for (int i = 0; i < 60; ++i)
            many << QByteArray::number(i);
        const QList<QByteArray> f = VanWire::fields(VanWire::build({}, many));
        // Of 60 fields only the first 48, "0" to "47", survive the round trip.
        QCOMPARE(f.size(), 48);
        QCOMPARE(f.last(), QByteArray("47"));
    }

    void pinBlock()
    {
        // The 8-byte starting size does not bound the result, which comes back 16 characters long.
        QByteArray out(8, ' ');
        QCOMPARE(VB_C2_makepin("4111111111111111", 16, "1234", 4, out), 0);
        QCOMPARE(out, QByteArray("041225EEEEEEEEEE"));
        // A two-digit PIN and a five-digit card number are both refused with -1.
        QCOMPARE(VB_C2_makepin("4111111111111111", 16, "12", 2, out), -1);
        QCOMPARE(VB_C2_makepin("41111", 5, "1234", 4, out), -1);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("host and port") << "10.0.0.5:7000" << true << "10.0.0.5" << 7000;
        QTest::newRow("bare host") << "van.example" << true << "van.example" << 19190;
        QTest::newRow("bad port") << "host:99999" << false << "" << 0;
        QTest::newRow("empty") << "" << false << "" << 0;
    }
    void addresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, host);
        QFETCH(int, port);
        QString h;
        // The port is preset to the default, so the bare-host row passes whether `parseAddress`
        // keeps the port or writes the same default.
        quint16 p = 19190;
        QCOMPARE(VanClient::parseAddress(text, &h, &p), ok);
        if (ok) {
            QCOMPARE(h, host);
            QCOMPARE(int(p), port);
        }
    }

    void nothingListening()
    {
        // A port with nothing behind it: a quick -10, not a hang.
        VanClient::Config c;
        c.host = u"127.0.0.1"_s;
        c.port = 1;
        c.connectMs = 2000;
        VanClient::configure(c);
        QByteArray req = VanWire::build({}, {"x"}), work, answer(64, ' ');
        qint32 n = 0;
        QCOMPARE(VB_C2_approval(req, 300, work, n, answer), qint32(VanClient::ConnectFailed));
        // A failed connect leaves the caller's answer buffer as it was.
        QCOMPARE(answer, QByteArray(64, ' '));
        QByteArray notARecord("hello");
        // Bytes that are not a framed record give `BadRequest`.
        QCOMPARE(VB_C2_approval(notARecord, 300, work, n, answer), qint32(VanClient::BadRequest));
    }
};

QTEST_MAIN(TestVanWire)
#include "tst_van_wire.moc"
