// Control characters in texts: cleaned the same way on both databases, and said.
#include "TestDb.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/TextGuard.h"
#include "partners/cls거래처마스터.h"
#include "products/cls사용제품.h"
#include <QCoreApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Checks TextGuard::clean on its own and through saves and lookups, counting the notices that
// reach the test sink.
class TestTextGuard : public QObject
{
    Q_OBJECT

    static QString withNul(const QString &a, const QString &b) { return a + QChar(0) + b; }
    // Counts only messages carrying the control-character notice text, so other messages leave the
    // count unchanged.
    static int notices()
    {
        // A notice raised inside a transaction comes with the event loop.
        QCoreApplication::processEvents();
        int n = 0;
        for (const SinkMessage &m : TestDb::sink().messages)
            n += m.text.contains(u"제어 문자를 지웠습니다."_s) ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        // Reported state from earlier cases is reset before each case, together with the tables.
        TextGuard::resetReported();
        // A fixed clock keeps any stamped dates the same on every run.
        Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(9, 30, 0)));
    }
    void cleanup() { Clock::setFixed({}); }

    void clean_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("plain") << u"새우깡 90g"_s << u"새우깡 90g"_s;
        QTest::newRow("nul inside") << withNul(u"새우"_s, u"깡"_s) << u"새우깡"_s;
        QTest::newRow("nul only") << QString(QChar(0)) << QString();
        QTest::newRow("other controls") << u"a\x01" "b\x1b" "c\x1f"_s << u"abc"_s;
        // Per these rows, tab, CR and LF survive, and so do DEL (0x7f) and the wide space U+3000;
        // NUL, 0x01, 0x1b and 0x1f are removed.
        QTest::newRow("memo keeps tab and line ends") << u"1줄\r\n2줄\t끝"_s << u"1줄\r\n2줄\t끝"_s;
        QTest::newRow("delete and wide space stay") << u"a\x7f" "b\u3000c"_s << u"a\x7f" "b\u3000c"_s;
    }
    void clean()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        // changed starts as true so the test can see clean set it to false when the text is
        // unchanged.
        bool changed = true;
        QCOMPARE(TextGuard::clean(text, &changed), cleaned);
        QCOMPARE(changed, text != cleaned);
    }

    void productNameWithNul()
    {
        cls사용제품 p;
        p.제품코드 = u"P001"_s;
        p.제품명 = withNul(u"새우"_s, u"깡"_s);
        QVERIFY2(p.UpDate(0), qPrintable(Db::lastError()));
        cls사용제품 r;
        QVERIFY(r.RecordSelect(u"P001"_s, 0));
        QCOMPARE(r.제품명, u"새우깡"_s);
        // One notice for the save, however many statements carried the name.
        QCOMPARE(notices(), 1);
        QVERIFY(TestDb::sink().contains(u"\"새우깡\"에서 저장할 수 없는 제어 문자를 지웠습니다."_s));
    }

    void partnerNameWithNul()
    {
        cls거래처마스터 p;
        p.거래처명 = withNul(u"홍길동"_s, QString());
        p.거래구분 = 1;
        // The memo keeps its CR and LF but loses the bell character 0x07.
        p.특이사항 = u"첫 줄\r\n둘째\x07 줄"_s;
        QVERIFY2(p.UpDate(0), qPrintable(Db::lastError()));
        QVERIFY(!p.거래처코드.isEmpty());
        cls거래처마스터 r;
        QVERIFY(r.RecordSelect(p.거래처코드));
        QCOMPARE(r.거래처명, u"홍길동"_s);
        QCOMPARE(r.특이사항, u"첫 줄\r\n둘째 줄"_s);
        // Two notices, one for the cleaned name and one for the cleaned memo.
        QCOMPARE(notices(), 2);
        // Stored clean: a search by the clean name finds it.
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 거래처마스터 WHERE 거래처명 = ?"_s, {u"홍길동"_s}).toInt(), 1);
    }

    void lookupsAreCleanedSilently()
    {
        QVERIFY(Db::exec(u"INSERT INTO 직원관리 (담당코드, 담당자명, Uid) VALUES (?, ?, ?)"_s, {u"0000000001"_s, u"김"_s, u"kim"_s}));
        QCOMPARE(notices(), 0);
        // The NUL in the lookup parameter is removed, so it matches kim, and neither the insert
        // nor the read raises a notice.
        QCOMPARE(Db::scalar(u"SELECT 담당자명 FROM 직원관리 WHERE Uid = ?"_s, {withNul(u"ki"_s, u"m"_s)}).toString(), u"김"_s);
        QCOMPARE(notices(), 0);
        // Values that are not text pass untouched.
        QVERIFY(Db::exec(u"UPDATE 직원관리 SET 로그인권한 = ? WHERE 담당코드 = ?"_s, {2, u"0000000001"_s}));
        QCOMPARE(Db::scalar(u"SELECT 로그인권한 FROM 직원관리"_s).toInt(), 2);
    }
};

QTEST_MAIN(TestTextGuard)
#include "tst_textguard.moc"
