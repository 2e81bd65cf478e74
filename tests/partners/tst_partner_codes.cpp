// Classifications, details, anniversaries and staff assignments of partners.
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Settings.h"
#include "partners/cls거래처담당.h"
#include "partners/cls거래처마스터.h"
#include "partners/cls거래처정보1.h"
#include "partners/cls거래처정보2.h"
#include "partners/cls기념일코드.h"
#include "partners/cls분류코드.h"
#include "partners/cls사은점수이력.h"
#include "partners/cls영업사원관리.h"
#include <QTest>

namespace {
// Saves a master row with 거래구분 3, then a 거래처정보2 row under the code that UpDate(0) assigned. It
// returns that code, or an empty string if either save fails. 핸드폰 becomes "010-" plus the name,
// which anniversarySearch reads back.
QString addCustomer(const QString &name, const QString &day1, int kind1 = 1, const QString &day2 = QString(), int kind2 = 0)
{
    cls거래처마스터 p;
    p.거래처명 = name;
    p.거래구분 = 3;
    if (!p.UpDate(0))
        return QString();
    cls거래처정보2 e;
    e.거래처코드 = p.거래처코드;
    e.기념일1 = day1;
    e.기념일1구분 = kind1;
    e.기념일2 = day2;
    e.기념일2구분 = kind2;
    e.핸드폰 = "010-" + name;
    return e.UpDate(0) ? p.거래처코드 : QString();
}

// Keeps the combo's names in list order, so a QCOMPARE against a QStringList checks both the
// contents and the ordering.
QStringList namesOf(const QList<CodeName> &l)
{
    QStringList out;
    for (const CodeName &c : l)
        out << c.name;
    return out;
}
}

class TestPartnerCodes : public QObject
{
    Q_OBJECT

private slots:
    // TVX_OPEN_DB opens the test database once for the whole class, and cleanupTestCase closes it
    // after the last test, so each test shares one connection.
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        // Every test starts from empty tables and a clock fixed at 2024-05-10 09:00, so generated
        // codes begin at their first value and date-dependent results do not vary between runs.
        TestDb::clearAll();
        Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(9, 0, 0)));
    }

    // ---- classifications ----

    void classificationLifecycle()
    {
        // The name contains a double quote, an underscore and a percent sign, and it must survive
        // the save. Classification codes are two-digit strings starting at "01", so the second
        // save gets "02".
        cls거래처분류코드 c;
        c.분류명칭 = "도매 \"A\"급";
        c.관리자_memo = "신규";
        QVERIFY(c.UpDate(0));
        QCOMPARE(c.분류코드, QString("01"));
        cls거래처분류코드 d;
        d.분류명칭 = "소매_50%";
        QVERIFY(d.UpDate(0));
        QCOMPARE(d.분류코드, QString("02"));

        // Remark only: the row stays.
        c.비고 = "거래 많음";
        // Changing only 비고 with UpDate(1) updates the row in place, so one row with code 01
        // remains.
        QVERIFY(c.UpDate(1));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 거래처분류코드 WHERE 분류코드 = '01'").toInt(), 1);
        // Rename: the old name stays as history under the same code.
        c.분류명칭 = "도매";
        // A rename keeps the code but leaves two rows. The older row gets Del_chk = 2 and its memo
        // " - 수정삭제" appended, while RecordSelect returns the new name.
        QVERIFY(c.UpDate(1));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 거래처분류코드 WHERE 분류코드 = '01'").toInt(), 2);
        QCOMPARE(Db::scalar("SELECT 관리자_memo FROM 거래처분류코드 WHERE 분류코드 = '01' AND Del_chk = 2").toString(),
                 QString("신규 - 수정삭제"));
        cls거래처분류코드 r;
        QVERIFY(r.RecordSelect("01"));
        QCOMPARE(r.분류명칭, QString("도매"));
        // The combo with true begins with an all entry and lists only current names, so the
        // history row left by the rename does not appear.
        QCOMPARE(namesOf(r.거래처분류Combo(true)), (QStringList{"--- 전체 ---", "도매", "소매_50%"}));

        // Delete: the code is not given again.
        QVERIFY(d.UpDate(2));
        // After UpDate(2) the code can no longer be selected. 삭제DataLoad returns exactly one row,
        // the deleted one, whose memo ends with " - 소멸삭제".
        QVERIFY(!r.RecordSelect("02"));
        QCOMPARE(r.삭제DataLoad().size(), 1);
        QVERIFY(r.삭제DataLoad().first().관리자_memo.endsWith(" - 소멸삭제"));
        // The next code is "03", not "02", so a deleted code is not handed out again.
        QCOMPARE(r.New분류코드(), QString("03"));
        QCOMPARE(r.DataLoad().size(), 1);
        // spComboAdd formats each live row as code, a space and the name; the deleted "02" is
        // absent.
        QCOMPARE(r.spComboAdd(), (QStringList{"01 도매"}));
        // A job number other than 0, 1 or 2 is refused and leaves the missing-work-type message in
        // the sink.
        QVERIFY(!r.UpDate(7));
        QVERIFY(TestDb::sink().contains("작업구분이 누락되었습니다."));
    }

    void customerClassificationsAreSeparate()
    {
        // Customer classifications number their own codes from "01", and that code is not found
        // through cls거래처분류코드.
        cls고객분류코드 c;
        c.분류명칭 = "VIP";
        QVERIFY(c.UpDate(0));
        QCOMPARE(c.분류코드, QString("01"));
        cls거래처분류코드 p;
        QVERIFY(!p.RecordSelect("01"));
        // The NoIndex combo has no leading all entry, unlike 거래처분류Combo(true).
        QCOMPARE(namesOf(c.거래처분류ComboNoIndex()), (QStringList{"VIP"}));
    }

    void partnersOfAClassification()
    {
        cls거래처분류코드 c;
        c.분류명칭 = "도매";
        QVERIFY(c.UpDate(0));
        // Saving the same object twice with UpDate(0) creates two partners in the classification.
        cls거래처마스터 p;
        p.거래처명 = "나중 거래처";
        p.거래구분 = 1;
        p.거래처분류 = c.분류코드;
        QVERIFY(p.UpDate(0));
        p.거래처명 = "가장 먼저";
        QVERIFY(p.UpDate(0));
        // The second-inserted "가장 먼저" comes first, so the list is ordered by name rather than by
        // insertion.
        QCOMPARE(namesOf(c.proc거래처명(c.분류코드)), (QStringList{"가장 먼저", "나중 거래처"}));
    }

    // ---- details ----

    void detailsNeedAPartnerCode()
    {
        // Without 거래처코드, UpDate(0) is refused and reports the missing code.
        cls거래처정보1 a;
        a.대표자명 = "홍길동";
        QVERIFY(!a.UpDate(0));
        QVERIFY(TestDb::sink().contains("거래처코드 누락"));
        cls거래처정보2 b;
        QVERIFY(!b.UpDate(0));
        // Neither details table gained a row from either refused save.
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 거래처정보1").toInt() + Db::scalar("SELECT COUNT(*) FROM 거래처정보2").toInt(), 0);
    }

    void detailsRoundTrip()
    {
        cls거래처정보1 a;
        a.거래처코드 = "U00001";
        a.사업자번호 = "123-45-67890";
        a.결재일 = 25;
        QVERIFY(a.UpDate(1)); // no row yet: written anyway
        a.업태 = "도소매";
        // A second UpDate(1) updates the row the first one wrote, and the reload shows both
        // fields.
        QVERIFY(a.UpDate(1));
        cls거래처정보1 r;
        QVERIFY(r.RecordSelect("U00001"));
        QCOMPARE(r.사업자번호, QString("123-45-67890"));
        QCOMPARE(r.결재일, 25);
        QCOMPARE(r.업태, QString("도소매"));
        // UpDate(2) removes the row, so it can no longer be selected.
        QVERIFY(r.UpDate(2));
        QVERIFY(!r.RecordSelect("U00001"));

        cls거래처정보2 b;
        b.거래처코드 = "U00002";
        // A dashed date is stored as eight digits: "1990-07-15" reads back as "19900715".
        b.기념일1 = "1990-07-15";
        QVERIFY(b.UpDate(0));
        cls거래처정보2 s;
        QVERIFY(s.RecordSelect("U00002"));
        QCOMPARE(s.기념일1, QString("19900715"));
    }

    // ---- anniversaries ----

    void anniversaryKinds()
    {
        cls기념일코드 k;
        // On an empty table New코드 returns the integer 1.
        QCOMPARE(k.New코드(), 1);
        k.명칭 = "생일";
        QVERIFY(k.UpDate(0));
        cls기념일코드 w;
        w.명칭 = "결혼기념일";
        QVERIFY(w.UpDate(0));
        QCOMPARE(w.코드, 2);
        // The combo is ordered by name: "결혼기념일" (code 2) precedes "생일" (code 1).
        QCOMPARE(namesOf(k.기념일Combo()), (QStringList{"결혼기념일", "생일"}));
        // After Delete(1), New코드 returns 3, not 1, and DataLoad shows only the remaining kind.
        QVERIFY(k.Delete(1));
        QCOMPARE(k.New코드(), 3);
        QCOMPARE(k.DataLoad().size(), 1);
        // A removed kind still on a customer's record is not handed out again.
        cls거래처정보2 e;
        e.거래처코드 = "U00001";
        e.기념일2구분 = 2;
        // The customer's second anniversary uses kind 2, so code 2 stays referenced after the kind
        // itself is removed below.
        QVERIFY(e.UpDate(0));
        QVERIFY(w.UpDate(2));
        QCOMPARE(k.New코드(), 3);
    }

    void anniversarySearch()
    {
        settings().store.set("sc포인트사용여부", 1);
        // Four customers: 04-05 and 12-28 and 01-03 as kind 1 in the first slot, and 07-05 as kind
        // 2 in the second slot.
        const QString a = addCustomer("봄생일", "19800405", 1);
        addCustomer("여름결혼", "", 0, "20100705", 2);
        addCustomer("겨울생일", "19751228", 1);
        addCustomer("새해생일", "19880103", 1);
        // Two point-history rows for the first customer: 50 with 사용구분 at its default, then 20 with
        // 사용구분 1. The search reports 취득점수 50, 사용점수 -20 and 현재포인트 30, that is 50 + (-20).
        cls사은점수이력 h;
        h.작업일자 = "20240101";
        h.작업번호 = "000001";
        h.거래처코드 = a;
        h.사용점수 = 50;
        QVERIFY(h.UpDate(0));
        h.작업번호 = "000002";
        h.사용구분 = 1;
        h.사용점수 = 20;
        QVERIFY(h.UpDate(0));

        cls기념일코드 k;
        // Month-day bounds ignore the year: "0401" to "0731" matches 04-05 and 07-05 but neither
        // winter date.
        QList<기념일Row> rows = k.기념일DataLoad("0401", "0731");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].거래처명, QString("봄생일"));
        QCOMPARE(rows[0].취득점수, qint64(50));
        QCOMPARE(rows[0].사용점수, qint64(-20));
        QCOMPARE(rows[0].현재포인트, qint64(30));
        QCOMPARE(rows[0].핸드폰, QString("010-봄생일"));
        // The third argument 2 keeps only kind-2 anniversaries, leaving the 07-05 customer.
        QCOMPARE(k.기념일DataLoad("0401", "0731", 2).size(), 1);
        // A range over the year end.
        rows = k.기념일DataLoad("12-15", "01-10");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].거래처명, QString("겨울생일"));
    }

    // ---- staff assignments ----

    void assignments()
    {
        cls거래처담당 a;
        // Assignment codes are ten-digit, zero-padded strings starting at "0000000001".
        QCOMPARE(a.New담당코드(), QString("0000000001"));
        a.직원코드 = "0000000007";
        a.거래처코드 = "U00001";
        a.시작일자 = "2024-01-01";
        a.종료일자 = "2024-03-31";
        QVERIFY(a.UpDate(0));
        QCOMPARE(a.담당코드, QString("0000000001"));
        cls거래처담당 b;
        b.직원코드 = "0000000008";
        b.거래처코드 = "U00001";
        // b starts on 20240331, the same day a ends, so both cover that day.
        b.시작일자 = "20240331";
        QVERIFY(b.UpDate(0)); // open end
        QCOMPARE(b.담당코드, QString("0000000002"));

        QCOMPARE(a.날짜별거래처담당자("U00001", "20240330"), QString("0000000007"));
        // On the shared day 20240331, the later-starting b wins. Before any assignment, the result
        // is empty.
        QCOMPARE(a.날짜별거래처담당자("U00001", "20240331"), QString("0000000008"));
        QCOMPARE(a.날짜별거래처담당자("U00001", "20231231"), QString());
        QCOMPARE(a.거래처담당자("U00001"), QString("0000000008"));
        // True means an overlap with a stored assignment. A range that only touches a start or end
        // day does not count: 20231201–20240101 against a starting 20240101 is false.
        QVERIFY(a.담당거래처날짜중복CHK("U00001", 0, "20240301", "20240310"));
        QVERIFY(!a.담당거래처날짜중복CHK("U00001", 0, "20231201", "20240101"));
        // Passing 0000000001 leaves assignment a out of the comparison. 0101–0331 only touches b's
        // start day (false), while 0101–0401 overlaps b on 0331–0401 (true).
        QVERIFY(!a.담당거래처날짜중복CHK("U00001", 0, "20240101", "20240331", "0000000001"));
        QVERIFY(a.담당거래처날짜중복CHK("U00001", 0, "20240101", "20240401", "0000000001"));
        // True only for an employee and partner pair that has an assignment.
        QVERIFY(a.거래처담당CHK("0000000007", "U00001"));
        QVERIFY(!a.거래처담당CHK("0000000007", "U00002"));
        QCOMPARE(a.DataLoad("U00001").size(), 2);
    }

    void staffPartnersList()
    {
        // The same master object saved twice with UpDate(0) gets a new code each time, so the
        // first code is kept before the second save.
        cls거래처마스터 p;
        p.거래처명 = "나 거래처";
        p.거래구분 = 1;
        QVERIFY(p.UpDate(0));
        const QString first = p.거래처코드;
        p.거래처명 = "가 거래처";
        QVERIFY(p.UpDate(0));
        for (const QString &code : {first, p.거래처코드}) {
            cls거래처담당 a;
            a.직원코드 = "0000000007";
            a.거래처코드 = code;
            a.시작일자 = "20240101";
            QVERIFY(a.UpDate(0));
        }
        cls거래처담당 a;
        // Both partners count for the employee. 담당거래처Load orders them by name, so the
        // second-inserted "가 거래처" comes first.
        QCOMPARE(a.담당거래처수("0000000007"), 2);
        const QList<cls거래처마스터> list = a.담당거래처Load("0000000007");
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].거래처명, QString("가 거래처"));
        // ComboAdd takes names from 직원관리, which is filled directly here because no class in this
        // test writes it.
        Db::run("INSERT INTO 직원관리 (담당코드, 담당자명) VALUES ('0000000007', '김영업')");
        QCOMPARE(namesOf(a.ComboAdd()), (QStringList{"김영업"}));
    }

    // ---- salesperson of a partner ----

    void salesperson()
    {
        cls영업사원관리 s;
        s.직원코드 = "0000000001";
        s.거래처코드 = "U00001";
        s.적용시작일 = "20240101";
        QVERIFY(s.UpDate(0));
        // Fun영업사원코드 returns the employee of the partner's current salesperson row.
        QCOMPARE(s.Fun영업사원코드("U00001"), QString("0000000001"));
        // Saving it unchanged writes nothing.
        QVERIFY(s.UpDate(1));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 영업사원").toInt(), 1);
        // A new salesperson supersedes the old one.
        s.직원코드 = "0000000002";
        s.적용시작일 = "2024-03-01";
        QVERIFY(s.UpDate(1));
        QCOMPARE(s.Fun영업사원코드("U00001"), QString("0000000002"));
        QCOMPARE(s.Fun적용시작일("U00001"), QString("20240301"));
        QCOMPARE(Db::scalar("SELECT Del_Chk FROM 영업사원 WHERE 직원코드 = '0000000001'").toInt(), 2);
        cls영업사원관리 r;
        QVERIFY(r.RecordSelect("U00001"));
        QCOMPARE(r.직원코드, QString("0000000002"));
        // Removing the salesperson.
        QVERIFY(s.UpDate(2));
        QCOMPARE(s.Fun영업사원코드("U00001"), QString());
        QVERIFY(!s.UpDate(3));
        QVERIFY(TestDb::sink().contains("작업구분이 누락되었습니다."));
    }
};

QTEST_GUILESS_MAIN(TestPartnerCodes)
#include "tst_partner_codes.moc"
