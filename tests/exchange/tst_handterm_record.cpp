// The product records sent down to the hand-held terminal.
#include "core/Cp949.h"
#include "core/Settings.h"
#include "exchange/HandTermRecord.h"
#include <QTest>

using namespace Qt::StringLiterals;

class TstHandTermRecord : public QObject
{
    Q_OBJECT

private slots:
    // Between STX and CR a record holds four fields, sized in CP949 bytes. First comes the code,
    // right-aligned in 16 characters plus a space (17). Then come the name in 14 bytes, the spec
    // in 8 and the price left-aligned in 6. That makes 45 bytes, and 47 with STX and CR.
    void fields_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spec");
        QTest::addColumn<qint64>("priceRaw");
        QTest::addColumn<QString>("expected"); // record between STX and CR

        // Money values are raw integers scaled by Money::Scale, so 12 * W + W / 2 is 12.5.
        const qint64 W = Money::Scale;
        QTest::newRow("ean-13, short name")
            << u"8801234567890"_s << u"새우깡"_s << u"90g"_s << 1500 * W
            << u"   8801234567890 새우깡        90g     1500  "_s;
        QTest::newRow("8 syllables cut to 7")
            << u"8801234567890"_s << u"가나다라마바사아"_s << u""_s << 0 * W
            << u"   8801234567890 가나다라마바사        0     "_s;
        // "A가나다라마바사" is 15 bytes. Cutting it to 14 splits 사, and that half becomes a space.
        // "XL사이즈요" is 10 bytes, and cutting it to 8 drops 요.
        QTest::newRow("split syllable becomes blank")
            << u"12"_s << u"A가나다라마바사"_s << u"XL사이즈요"_s << 990 * W
            << u"              12 A가나다라마바 XL사이즈990   "_s;
        // A code longer than 16 keeps its last 16 characters. The price 1234567 has seven digits,
        // and only the first six fit.
        QTest::newRow("code over 16 keeps last 16")
            << u"ABCD1234567890123456"_s << u"x"_s << u""_s << 1234567 * W
            << u"1234567890123456 x                     123456"_s;
        QTest::newRow("code blanks trimmed, decimals kept")
            << u"  U000000001  "_s << u"볼펜"_s << u"흑"_s << (12 * W + W / 2)
            << u"      U000000001 볼펜          흑      12.5  "_s;
        // The CR inside the name is written as a space, so it cannot end the record early.
        QTest::newRow("control character in name")
            << u"1"_s << u"a\rb"_s << u""_s << 1 * W
            << u"               1 a b                   1     "_s;
    }
    void fields()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, spec);
        QFETCH(qint64, priceRaw);
        QFETCH(QString, expected);
        const QByteArray r = HandTermRecord::record(code, name, spec, Money::fromRaw(priceRaw));
        // The size is 1+17+14+8+6+1 = 47 for every row. Decoding the body and encoding the
        // expected text both compare equal, which ties the bytes exactly to CP949.
        QCOMPARE(r.size(), 1 + 17 + 14 + 8 + 6 + 1);
        QCOMPARE(r.front(), '\x02');
        QCOMPARE(r.back(), '\r');
        QVERIFY(!r.contains('\0'));
        QCOMPARE(Cp949::decode(r.mid(1, r.size() - 2)), expected);
        QCOMPARE(r.mid(1, r.size() - 2), Cp949::encode(expected));
    }

    void endOfList() { QCOMPARE(HandTermRecord::endOfList(), QByteArray("\x04\r")); }

    // 단가단계 non-zero gives 기본단가 whatever 단가종류1 is. Otherwise 단가종류1 set to 1 gives 도매단가 and 0 gives
    // 소매단가.
    void priceColumn_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("kind1");
        QTest::addColumn<QString>("column");
        QTest::newRow("retail") << 0 << 0 << u"소매단가"_s;
        QTest::newRow("wholesale") << 0 << 1 << u"도매단가"_s;
        QTest::newRow("base wins") << 1 << 1 << u"기본단가"_s;
        QTest::newRow("base") << 2 << 0 << u"기본단가"_s;
    }
    void priceColumn()
    {
        QFETCH(int, step);
        QFETCH(int, kind1);
        QFETCH(QString, column);
        // A local StoreSettings is used, so the global settings() is not touched.
        StoreSettings s;
        s.set(u"단가단계"_s, step);
        s.set(u"단가종류1"_s, kind1);
        QCOMPARE(HandTermRecord::priceColumn(s), column);
    }
};

QTEST_GUILESS_MAIN(TstHandTermRecord)
#include "tst_handterm_record.moc"
