/*
 * Checks the shared helpers the rest of the program relies on: reading and writing ini files,
 * cutting text by its CP949 byte width, lenient number parsing, null-tolerant value conversion and
 * small file helpers. Every file the tests touch lives in one QTemporaryDir, which is removed with
 * the test object. writeRaw puts exact bytes on disk, so a case can supply UTF-8, CP949, CRLF or
 * broken content. Each foo_data table feeds the slot foo, which QTest runs once per row.
 */
#include "core/Cp949.h"
#include "core/FileUtility.h"
#include "core/SystemUtility.h"
#include "core/ValueUtility.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestUtility : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Builds a name inside the temporary folder. A name with slashes, such as "no/such/dir/x.ini",
    // points into folders that were never created.
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    // Writes the bytes as given, with no encoding step, so each case decides exactly what readIni
    // sees. If the open fails, QVERIFY records the failure and returns from this helper only.
    void writeRaw(const QString &p, const QByteArray &bytes)
    {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    // A missing file yields the default unchanged, and an empty default gives an empty string.
    void iniMissingFileGivesDefault()
    {
        QCOMPARE(SystemUtility::readIni("DATA", "DBTYPE", "0", 10, path("none.ini")), QString("0"));
        QCOMPARE(SystemUtility::readIni("DATA", "MAIN", "", 10, path("none.ini")), QString());
    }

    // Section and key match case-insensitively. Spaces around a value are trimmed unless it is
    // quoted, and max cuts the value: "abcdefgh" with max 3 gives "abc". Within a section the
    // first match wins. A key in another section, a commented key, a line cut off before '=' and
    // garbage all give the "def" default that iniRead passes.
    void iniRead_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QByteArray("[DATA]\nDBTYPE=1\n") << "DATA" << "DBTYPE" << 10 << "1";
        QTest::newRow("case-insensitive") << QByteArray("[data]\ndbtype = 7 \n") << "DATA" << "DBTYPE" << 10 << "7";
        QTest::newRow("quoted") << QByteArray("[A]\nk=\"  x y \"\n") << "A" << "k" << 10 << "  x y ";
        QTest::newRow("cut to max") << QByteArray("[A]\nk=abcdefgh\n") << "A" << "k" << 3 << "abc";
        QTest::newRow("first match wins") << QByteArray("[A]\nk=1\nk=2\n") << "A" << "k" << 5 << "1";
        QTest::newRow("other section") << QByteArray("[B]\nk=1\n[A]\nj=2\n") << "A" << "k" << 5 << "def";
        QTest::newRow("comment ignored") << QByteArray("[A]\n;k=1\n") << "A" << "k" << 5 << "def";
        QTest::newRow("crlf") << QByteArray("[A]\r\nk=9\r\n") << "A" << "k" << 5 << "9";
        QTest::newRow("korean utf8") << QByteArray("[PROG_DEFINE]\n프로그램시작=2\n") << "PROG_DEFINE" << "프로그램시작" << 5 << "2";
        QTest::newRow("half written") << QByteArray("[DATA]\nMAIN_DATA") << "DATA" << "MAIN_DATABASE" << 200 << "def";
        QTest::newRow("garbage") << QByteArray("\x01\x02\xff\xfe=[") << "DATA" << "x" << 5 << "def";
    }
    void iniRead()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(int, max);
        QFETCH(QString, expected);
        const QString p = path("read.ini");
        writeRaw(p, content);
        QCOMPARE(SystemUtility::readIni(section, key, "def", max, p), expected);
    }

    // The whole file is CP949. readIni must decode it before matching, so the Korean section, key
    // and value compare equal. A max of 6 leaves "0002" whole.
    void iniReadsCp949File()
    {
        const QString p = path("cp949.ini");
        writeRaw(p, Cp949::encode(u"[RECEIPT]\nMSG=감사합니다\n[마스터]\n매장등록=0002\n"_s));
        QCOMPARE(SystemUtility::readIni("RECEIPT", "MSG", "", 100, p), u"감사합니다"_s);
        QCOMPARE(SystemUtility::readIni("마스터", "매장등록", "", 6, p), u"0002"_s);
    }

    // "data"/"dbtype" replaces DBTYPE=0 despite the case difference, SqlID is added to DATA, and
    // NEW becomes a new section. Every earlier key must still read back, and the leading comment
    // must stay on the first line.
    void iniWriteKeepsOtherKeys()
    {
        const QString p = path("write.ini");
        writeRaw(p, "; comment\n[DATA]\nDBTYPE=0\nSqlName=x\n\n[SUB]\n메인캡션=a\n");
        QVERIFY(SystemUtility::writeIni("data", "dbtype", "1", p));
        QVERIFY(SystemUtility::writeIni("DATA", "SqlID", "sa", p));
        QVERIFY(SystemUtility::writeIni("NEW", "k", "v", p));
        QCOMPARE(SystemUtility::readIni("DATA", "DBTYPE", "", 5, p), QString("1"));
        QCOMPARE(SystemUtility::readIni("DATA", "SqlName", "", 5, p), QString("x"));
        QCOMPARE(SystemUtility::readIni("DATA", "SqlID", "", 5, p), QString("sa"));
        QCOMPARE(SystemUtility::readIni("SUB", "메인캡션", "", 5, p), QString("a"));
        QCOMPARE(SystemUtility::readIni("NEW", "k", "", 5, p), QString("v"));
        bool ok = false;
        const QStringList lines = FileUtility::readLines(p, &ok);
        QVERIFY(ok);
        QCOMPARE(lines.first(), QString("; comment"));
        // The new key lands inside its own section, before the next one.
        QVERIFY(lines.indexOf("SqlID=sa") < lines.indexOf("[SUB]"));
    }

    void iniWriteToMissingFolderFails()
    {
        // writeIni does not create folders, so a path into a missing folder returns false.
        QVERIFY(!SystemUtility::writeIni("A", "k", "v", path("no/such/dir/x.ini")));
    }

    // start is a 1-based byte position in the CP949 form, where a Hangul syllable takes two bytes.
    // In "가나다", bytes 1-2 are 가, 3-4 are 나 and 5-6 are 다. Start 3, length 2 gives 나. Start 2,
    // length 2 takes half of 가 and half of 나, and each half becomes a space. Start 1, length 3
    // gives 가 plus a space. A start past the end, or a start of 0, gives an empty string.
    void cutBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("len");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ascii") << "ABCDEF" << 2 << 3 << "BCD";
        QTest::newRow("hangul whole") << "가나다" << 3 << 2 << "나";
        QTest::newRow("hangul split start") << "가나다" << 2 << 2 << "  ";
        QTest::newRow("hangul split end") << "가나다" << 1 << 3 << "가 ";
        QTest::newRow("mixed") << "A가B" << 2 << 3 << "가B";
        QTest::newRow("beyond end") << "AB" << 3 << 5 << "";
        QTest::newRow("bad start") << "AB" << 0 << 1 << "";
    }
    void cutBytes()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, len);
        QFETCH(QString, expected);
        QCOMPARE(ValueUtility::cutBytes(text, start, len), expected);
    }

    // byteLength counts CP949 bytes: 가 is 2 and A is 1, so 3. fitWidth cuts or pads to exactly the
    // width. "가나" at width 3 keeps 가 plus a space for the split syllable, and "우유 1L" is 7 bytes,
    // padded to 12.
    void cp949Widths()
    {
        QCOMPARE(Cp949::byteLength(u"가A"_s), 3);
        QCOMPARE(Cp949::fitWidth(u"가나"_s, 3), u"가 "_s);
        QCOMPARE(Cp949::byteLength(Cp949::fitWidth(u"우유 1L"_s, 12)), 12);
    }

    // leadingNumber skips leading spaces, keeps a minus sign and stops at the first non-digit. No
    // digits at all, or a value too large for int, gives 0.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("digits") << "12" << 12;
        QTest::newRow("trailing junk") << "3abc" << 3;
        QTest::newRow("junk") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("spaces") << "  5 " << 5;
        QTest::newRow("negative") << "-2" << -2;
        QTest::newRow("overflow") << "99999999999999" << 0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(ValueUtility::leadingNumber(text), expected);
    }

    // Null or non-numeric variants convert to an empty string or 0. folderOf drops the last path
    // component, for both slash styles.
    void nullFields()
    {
        QCOMPARE(ValueUtility::text(QVariant()), QString());
        QCOMPARE(ValueUtility::toInt(QVariant()), 0);
        QCOMPARE(ValueUtility::toDouble(QVariant(u"x"_s)), 0.0);
        QCOMPARE(ValueUtility::folderOf(u"/a/b/KvMain.db"_s), u"/a/b"_s);
        QCOMPARE(ValueUtility::folderOf(u"C:\\Data\\x.mdb"_s), u"C:\\Data"_s);
    }

    // readLines splits on newlines without a trailing empty entry, and sets ok to false for a
    // missing file. Copying a missing source fails without creating the target. writeText fails
    // when the folder is missing.
    void fileUtility()
    {
        const QString p = path("f.txt");
        QVERIFY(FileUtility::writeText(u"하나\n둘\n"_s, p));
        bool ok = false;
        QCOMPARE(FileUtility::readLines(p, &ok), QStringList({"하나", "둘"}));
        QVERIFY(ok);
        FileUtility::readLines(path("missing.txt"), &ok);
        QVERIFY(!ok);
        QVERIFY(FileUtility::copy(p, path("g.txt")));
        QVERIFY(!FileUtility::copy(path("missing.txt"), path("h.txt")));
        QVERIFY(!QFile::exists(path("h.txt")));
        QVERIFY(!FileUtility::writeText("x", path("no/dir/f.txt")));
    }
};

QTEST_GUILESS_MAIN(TestUtility)
#include "tst_utility.moc"
