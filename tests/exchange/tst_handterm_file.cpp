/*
 * Tests the hand-terminal exchange file. The tests cover parsing one received line into code and
 * quantity, writing and reading the received file, summarising bad lines for a message, and
 * archiving the file under a name built from a timestamp. initTestCase points Paths at a fresh
 * temporary folder before any slot runs, so receivedPath and folder resolve inside it. The slots
 * then share that one received file, each writing it anew where it needs content.
 */
#include "core/Paths.h"
#include "exchange/HandTermFile.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TstHandTermFile : public QObject
{
    Q_OBJECT
    QTemporaryDir home;

private slots:
    // This must run before any HandTermFile call, so every path the slots use lands in the
    // temporary folder.
    void initTestCase() { Paths::setProgramFolder(home.path()); }

    // The code is the first blank-separated field, even when padded on the left. A missing
    // quantity reads as 0 and is still valid, and a blank line is valid with an empty code. A
    // quantity must be a whole number from 0 to 99999, and "4.00" is accepted as 4.
    void parsesLine_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("qty");
        QTest::addColumn<bool>("valid");
        QTest::newRow("code and quantity") << u"8801234567890    3"_s << u"8801234567890"_s << 3.0 << true;
        QTest::newRow("code only") << u"8801234567890"_s << u"8801234567890"_s << 0.0 << true;
        QTest::newRow("right-aligned code") << u"   8801234567890 12"_s << u"8801234567890"_s << 12.0 << true;
        QTest::newRow("blank line") << u"   "_s << QString() << 0.0 << true;
        QTest::newRow("whole number written with decimals") << u"8801234567890    4.00"_s << u"8801234567890"_s << 4.0 << true;
        QTest::newRow("largest count") << u"8801234567890    99999"_s << u"8801234567890"_s << 99999.0 << true;
        // Anything else is a bad line: named and skipped by the readers.
        QTest::newRow("not a number") << u"8801234567890    x"_s << u"8801234567890"_s << 0.0 << false;
        QTest::newRow("inf") << u"8801234567890    inf"_s << u"8801234567890"_s << 0.0 << false;
        QTest::newRow("nan") << u"8801234567890    nan"_s << u"8801234567890"_s << 0.0 << false;
        QTest::newRow("1e300") << u"8801234567890    1e300"_s << u"8801234567890"_s << 0.0 << false;
        QTest::newRow("negative") << u"8801234567890    -3"_s << u"8801234567890"_s << 0.0 << false;
        QTest::newRow("fraction") << u"8801234567890    2.5"_s << u"8801234567890"_s << 0.0 << false;
        QTest::newRow("beyond a count") << u"8801234567890    100000"_s << u"8801234567890"_s << 0.0 << false;
        // Twenty digits exceed any integer count, and the line is rejected the same way as 100000.
        // The code is still returned, with quantity 0.
        QTest::newRow("overlong digits") << u"8801234567890    99999999999999999999"_s << u"8801234567890"_s << 0.0 << false;
    }
    void parsesLine()
    {
        QFETCH(QString, raw);
        QFETCH(QString, code);
        QFETCH(double, qty);
        QFETCH(bool, valid);
        const HandTermFile::Line l = HandTermFile::parseLine(raw);
        QCOMPARE(l.code, code);
        QCOMPARE(l.quantity, qty);
        QCOMPARE(l.valid, valid);
    }

    // A bad line is named by its line of the file; a long list names a few
    // and counts the rest, so the message stays short.
    void namesBadLinesAndCountsTheRest()
    {
        QString text;
        for (int i = 0; i < 1000; ++i)
            text += u"%1    %2\r\n"_s.arg(8800000000000LL + i).arg(i % 2 ? u"inf"_s : u"3"_s);
        QVERIFY(HandTermFile::writeReceived(text));
        bool ok = false;
        const auto lines = HandTermFile::read(&ok);
        QVERIFY(ok);
        QCOMPARE(lines.size(), 1000);
        QCOMPARE(lines[1].number, 2);
        QVERIFY(!lines[1].valid);
        const QString bad = HandTermFile::badLinesText(lines);
        QVERIFY2(bad.contains(u"2번째 줄 8800000000001 [inf]"_s), qPrintable(bad));
        QVERIFY2(bad.contains(u"외 495건"_s), qPrintable(bad));
        QVERIFY(bad.size() < 500);
        // A single valid line yields no bad-line text at all.
        QCOMPARE(HandTermFile::badLinesText(lines.mid(0, 1)), QString());

        QStringList many;
        for (int i = 0; i < 100000; ++i)
            many << QString::number(i);
        // sample shows the first ten items and counts the rest with a thousands separator: 100000
        // − 10 gives 99,990. Two items are simply joined, with no count.
        const QString s = HandTermFile::sample(many);
        QCOMPARE(s, u"0, 1, 2, 3, 4, 5, 6, 7, 8, 9 외 99,990건"_s);
        QCOMPARE(HandTermFile::sample({u"a"_s, u"b"_s}), u"a, b"_s);
    }

    void readsWhatWasWritten()
    {
        // The empty CRLF line between the entries is dropped by read, leaving 2 lines. A
        // non-numeric first field such as 가나다 is still taken as the code.
        QVERIFY(HandTermFile::writeReceived(u"8801234567890    3\r\n\r\n가나다              2\r\n"_s));
        QFile f(HandTermFile::receivedPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("\xB0\xA1")); // CP949 for 가
        bool ok = false;
        const auto lines = HandTermFile::read(&ok);
        QVERIFY(ok);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1].code, u"가나다"_s);
        QCOMPARE(lines[1].quantity, 2.0);
    }

    // The archive name is "GE_RECV", then the time as yyyyMMddhhmmss (9:05:07 becomes 090507),
    // then "_PA" for Purchase or "_JE" for Stock, then ".QXV". archive moves the received file
    // into folder(), so a later read finds nothing and reports ok as false.
    void archivesAndRemoves()
    {
        QVERIFY(HandTermFile::writeReceived(u"8801234567890    3\r\n"_s));
        const QDateTime at(QDate(2026, 12, 13), QTime(9, 5, 7));
        QCOMPARE(HandTermFile::archiveName(HandTermFile::ImportKind::Purchase, at), u"GE_RECV20261213090507_PA.QXV"_s);
        QVERIFY(HandTermFile::archive(HandTermFile::ImportKind::Stock, at));
        QVERIFY(!QFile::exists(HandTermFile::receivedPath()));
        QVERIFY(QFile::exists(HandTermFile::folder() + u"/GE_RECV20261213090507_JE.QXV"_s));
        bool ok = true;
        QVERIFY(HandTermFile::read(&ok).isEmpty());
        QVERIFY(!ok);
    }
};

QTEST_GUILESS_MAIN(TstHandTermFile)
#include "tst_handterm_file.moc"
