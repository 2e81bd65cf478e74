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
    void initTestCase() { Paths::setProgramFolder(home.path()); }

    void parsesLine_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("qty");
        QTest::newRow("code and quantity") << u"8801234567890    3"_s << u"8801234567890"_s << 3.0;
        QTest::newRow("code only") << u"8801234567890"_s << u"8801234567890"_s << 0.0;
        QTest::newRow("right-aligned code") << u"   8801234567890 12"_s << u"8801234567890"_s << 12.0;
        QTest::newRow("blank line") << u"   "_s << QString() << 0.0;
        QTest::newRow("not a number") << u"8801234567890    x"_s << u"8801234567890"_s << 0.0;
    }
    void parsesLine()
    {
        QFETCH(QString, raw);
        QFETCH(QString, code);
        QFETCH(double, qty);
        const HandTermFile::Line l = HandTermFile::parseLine(raw);
        QCOMPARE(l.code, code);
        QCOMPARE(l.quantity, qty);
    }

    void readsWhatWasWritten()
    {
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
