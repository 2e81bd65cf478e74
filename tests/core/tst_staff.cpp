/*
 * Tests staff and administrator records, the per-store permission table, blank removal in names,
 * practice mode and matching of leftover program copies. Staff and administrator classes work the
 * same way. Fields are set on the object, then UpDate takes a work kind (0 inserts, 1 updates),
 * Delete removes by code and RecordSelect loads by code. For staff, Status and NoData report the
 * outcome. init empties the tables before each test.
 */
#include "TestDb.h"
#include "core/AppState.h"
#include "core/BlankCleanup.h"
#include "core/Db.h"
#include "core/PasswordHash.h"
#include "core/Permission.h"
#include "core/PracticeMode.h"
#include "core/ProcessUtility.h"
#include "core/Settings.h"
#include "core/cls관리자.h"
#include "core/cls직원관리.h"
#include <QTest>

// Staff, administrators, the permission table and the small helpers of the shell.
class TestStaff : public QObject
{
    Q_OBJECT

    static cls직원관리 addStaff(const QString &code, const QString &uid, const QString &pw, int authority,
                                const QString &store = "0001")
    {
        // The name comes from the last two digits of the code ('0000000002' gives 직원02). Saving
        // through UpDate means the password is hashed as usual. A failed insert ends the run,
        // because the checks that follow would then be meaningless.
        cls직원관리 s;
        s.담당코드 = code;
        s.담당자명 = "직원" + code.right(2);
        s.Uid = uid;
        s.Upsw = pw;
        s.로그인권한 = authority;
        s.매장코드 = store;
        if (!s.UpDate(0))
            qFatal("staff insert failed");
        return s;
    }
    static int permissionRows(const QString &store)
    {
        return Db::scalar("SELECT COUNT(*) FROM 로그인퍼미션 WHERE 매장코드 = ?", {store}).toInt();
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init() { TestDb::clearAll(); }

    void newCodeCountsUpFromTheHighest()
    {
        cls직원관리 s;
        // With no staff the first code is ten digits ending in 1. Afterwards it is one past the
        // highest code (9 gives 10), not the count or the last code inserted.
        QCOMPARE(s.New담당코드(), QString("0000000001"));
        addStaff("0000000009", "a", "1", 0);
        addStaff("0000000002", "b", "1", 0);
        QCOMPARE(s.New담당코드(), QString("0000000010"));
    }

    void saveHashesPasswordAndDefaultsStore()
    {
        cls직원관리 s;
        s.담당코드 = "0000000001";
        s.담당자명 = "김영희";
        s.Uid = "kim";
        s.Upsw = "비밀1234";
        s.로그인권한 = 1;
        // 매장코드 is left unset, yet the saved row must hold 0001.
        QVERIFY(s.UpDate(0));
        QCOMPARE(s.Status, 0);
        const QString stored = Db::scalar("SELECT Upsw FROM 직원관리 WHERE 담당코드 = '0000000001'").toString();
        // The stored value is a hash that verifies against the original text.
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::verify(stored, "비밀1234"));
        QCOMPARE(Db::scalar("SELECT 매장코드 FROM 직원관리").toString(), QString("0001"));

        // Changing other columns keeps the stored hash as it is.
        cls직원관리 r;
        QVERIFY(r.RecordSelect("0000000001"));
        r.연락처1 = "010-1234-5678";
        QVERIFY(r.UpDate(1));
        QCOMPARE(r.Status, 1);
        QCOMPARE(Db::scalar("SELECT Upsw FROM 직원관리").toString(), stored);
        QCOMPARE(Db::scalar("SELECT 연락처1 FROM 직원관리").toString(), QString("010-1234-5678"));

        // Delete sets Status 2, and the next RecordSelect fails with NoData set.
        QVERIFY(r.Delete("0000000001"));
        QCOMPARE(r.Status, 2);
        QVERIFY(!r.RecordSelect("0000000001"));
        QVERIFY(r.NoData);
    }

    void unknownWorkKindWritesNothing()
    {
        cls직원관리 s;
        s.담당코드 = "0000000001";
        s.Uid = "x";
        // Work kind 5 is unknown: nothing is written, Status becomes 3 and the message reaches the
        // sink.
        QVERIFY(!s.UpDate(5));
        QCOMPARE(s.Status, 3);
        QVERIFY(TestDb::sink().contains("작업구분이 누락되었습니다."));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 직원관리").toInt(), 0);
    }

    void recordSelectThisStoreOnly()
    {
        addStaff("0000000001", "lee", "1", 0, "0002");
        cls직원관리 s;
        app().StoreCode = "0001";
        // Without the second argument the store is ignored. With true, the member is found only
        // when app().StoreCode matches.
        QVERIFY(s.RecordSelect("0000000001"));
        QVERIFY(!s.RecordSelect("0000000001", true));
        app().StoreCode = "0002";
        QVERIFY(s.RecordSelect("0000000001", true));
    }

    void loginLookupChecksPassword()
    {
        addStaff("0000000001", "Park", "pw1", 2);
        cls직원관리 s;
        QVERIFY(s.RecordSelectLogin("Park", "pw1"));
        QCOMPARE(s.담당코드, QString("0000000001"));
        QVERIFY(!s.PasswordNeedsUpgrade);
        QVERIFY(s.RecordSelectLogin("park", "pw1")); // ids match without regard to case
        QVERIFY(!s.RecordSelectLogin("Park", "PW1"));
        QVERIFY(!s.RecordSelectLogin("Park", ""));
        // An id holding a quote and an OR clause must match nobody and leave NoData set.
        QVERIFY(!s.RecordSelectLogin("Park' OR '1'='1", "x"));
        QVERIFY(s.NoData);
    }

    void plainPasswordIsFlaggedForUpgrade()
    {
        // The row is inserted directly, so its password is stored as plain text.
        Db::run("INSERT INTO 직원관리 (담당코드, 담당자명, Uid, Upsw, 로그인권한, 매장코드) VALUES ('0000000001', '옛직원', 'old', '1234', 1, '0001')");
        cls직원관리 s;
        QVERIFY(!s.RecordSelectLogin("old", "12345"));
        QVERIFY(s.RecordSelectLogin("old", "1234"));
        QVERIFY(s.PasswordNeedsUpgrade);
        // UpgradePassword rewrites the stored value as a hash, and the next login clears the flag.
        QVERIFY(s.UpgradePassword("1234"));
        QVERIFY(PasswordHash::isHash(Db::scalar("SELECT Upsw FROM 직원관리").toString()));
        QVERIFY(s.RecordSelectLogin("old", "1234"));
        QVERIFY(!s.PasswordNeedsUpgrade);
    }

    void idCheck()
    {
        addStaff("0000000001", "Choi", "1", 0);
        cls직원관리 s;
        QVERIFY(s.ID_Chk("Choi"));
        QVERIFY(s.ID_Chk("CHOI"));
        QVERIFY(!s.ID_Chk("Choi2"));
        // Passing the member's own code leaves its own row out, so an unchanged id is not reported
        // as taken.
        QVERIFY(!s.ID_Chk("Choi", "0000000001")); // its own id when changing the member
    }

    void staffLists()
    {
        addStaff("0000000001", "a", "1", 0);
        addStaff("0000000002", "b", "1", 0, "0002");
        cls직원관리 s;
        // By default every store's staff are listed; with true, the list narrows to one store.
        const QList<StaffItem> all = s.직원Combo();
        QCOMPARE(all.size(), 2);
        // Proc담당자Index returns a code's position in the list, or -1 when the code is absent.
        QCOMPARE(cls직원관리::Proc담당자Index(all, "0000000002"), 1);
        QCOMPARE(cls직원관리::Proc담당자Index(all, "9"), -1);
        QCOMPARE(s.직원Combo(true).size(), 1);
        QCOMPARE(s.Proc담당자명("0000000002"), QString("직원02"));
        // spComboAdd joins the names with tab characters.
        QCOMPARE(s.spComboAdd(), QString("직원01\t직원02"));
        app().UserCode = "0000000002";
        int idx = -1;
        // The position of app().UserCode in the list is written to idx.
        s.Action담당자Combo(&idx);
        QCOMPARE(idx, 1);
        QCOMPARE(s.DataLoad("직원02").size(), 1);
        QCOMPARE(s.DataLoad("%").size(), 0); // LIKE characters are plain text
    }

    void administrators()
    {
        cls관리자 a;
        // Administrator codes are two digits, counting up from 01.
        QCOMPARE(a.New관리자코드(), QString("01"));
        a.관리자코드 = "01";
        a.관리자명 = "본사";
        a.관리자암호 = "secret";
        a.관리자권한 = 2;
        QVERIFY(a.UpDate(0));
        QCOMPARE(a.New관리자코드(), QString("02"));
        cls관리자 b;
        QVERIFY(b.RecordSelect("01"));
        // The password is hashed on save, and CheckPassword is case-sensitive. Unknown work kind 7
        // fails.
        QVERIFY(PasswordHash::isHash(b.관리자암호));
        QVERIFY(b.CheckPassword("secret"));
        QVERIFY(!b.CheckPassword("Secret"));
        QVERIFY(!b.UpDate(7));
        QVERIFY(b.Delete("01"));
        QCOMPARE(b.DataLoad().size(), 0);
    }

    void permissionRowsCopiedForANewStore()
    {
        Db::run("INSERT INTO 로그인퍼미션 (폼명, 사용자폼명, 퍼미션1, 퍼미션2, 퍼미션3, 매장코드) VALUES ('frm거래처원장', '거래처원장', 0, 1, 1, '0001')");
        Db::run("INSERT INTO 로그인퍼미션 (폼명, 사용자폼명, 퍼미션1, 퍼미션2, 퍼미션3, 매장코드) VALUES ('frm단가조회', '단가조회', 1, 1, 1, '0001')");
        // Store 0002 has no rows, so loading it copies the existing rows with their permission
        // values and leaves store 0001's rows in place.
        QCOMPARE(Permission::LoadForStore("0001").size(), 2);
        QCOMPARE(permissionRows("0002"), 0);
        const QList<Permission::Row> rows = Permission::LoadForStore("0002");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].폼명, QString("frm거래처원장"));
        QCOMPARE(rows[0].퍼미션2, 1);
        QCOMPARE(rows[1].퍼미션1, 1);
        QCOMPARE(permissionRows("0001"), 2);

        // SaveRow changes the copied row's flags by id. Loading again must not copy a second time,
        // since 0002 now has rows.
        QVERIFY(Permission::SaveRow(rows[0].id, 1, 0, 1, "0002"));
        const QList<Permission::Row> again = Permission::LoadForStore("0002");
        QCOMPARE(again[0].퍼미션1, 1);
        QCOMPARE(again[0].퍼미션2, 0);
        QCOMPARE(permissionRows("0002"), 2); // no second copy
    }

    void suggestedRowsOnlyForAnEmptyTable()
    {
        const QList<Permission::Default> defs = {{"frmA", "A", 1, 1, 1}, {"frmB", "B", 0, 0, 1}};
        // With true, defaults go in only when the table is empty: two for 0001, none for 0002.
        // With false, only the missing frmB entry is added back.
        QCOMPARE(Permission::AddMissing("0001", defs, true), 2);
        QCOMPARE(Permission::AddMissing("0002", defs, true), 0);
        Db::run("DELETE FROM 로그인퍼미션 WHERE 폼명 = 'frmB'");
        QCOMPARE(Permission::AddMissing("0001", defs, false), 1);
        QCOMPARE(permissionRows("0001"), 2);
    }

    void blankCleanup()
    {
        // Ordinary spaces and the ideographic space U+3000 are both removed. Only rows that
        // changed are counted, so the name without blanks is skipped and a second run returns 0.
        Db::run("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, DEL_CHK) VALUES ('000001', '홍 길 동', 3, 0)");
        Db::run(QString("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, DEL_CHK) VALUES ('000002', '대한%1상사', 0, 0)").arg(QChar(0x3000)));
        Db::run("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, DEL_CHK) VALUES ('000003', '그대로', 0, 0)");
        Db::run("INSERT INTO 사용상품 (제품코드, 제품명) VALUES ('U000000001', ' 새우 깡 ')");
        QCOMPARE(BlankCleanup::PartnerNames(), 2);
        QCOMPARE(Db::scalar("SELECT 거래처명 FROM 거래처마스터 WHERE 거래처코드 = '000001'").toString(), QString("홍길동"));
        QCOMPARE(Db::scalar("SELECT 거래처명 FROM 거래처마스터 WHERE 거래처코드 = '000002'").toString(), QString("대한상사"));
        QCOMPARE(BlankCleanup::ProductNames(), 1);
        QCOMPARE(Db::scalar("SELECT 제품명 FROM 사용상품").toString(), QString("새우깡"));
        QCOMPARE(BlankCleanup::PartnerNames(), 0);
    }

    void practiceModeRefuses()
    {
        // With practice mode off, refuse returns false and shows nothing. With it on, it returns
        // true and shows the practice notice.
        settings().ini.set("전표연습모드", 0);
        QVERIFY(!PracticeMode::refuse());
        QVERIFY(TestDb::sink().messages.isEmpty());
        settings().ini.set("전표연습모드", 1);
        QVERIFY(PracticeMode::refuse());
        QCOMPARE(TestDb::sink().messages.last().text, QString("연습모드로 설정되어 실제 저장되지는 않습니다."));
    }

    void leftoverCopyNames_data()
    {
        QTest::addColumn<QString>("exe");
        QTest::addColumn<bool>("matches");
        // The name must equal the program name ignoring case, optionally followed by the '
        // (deleted)' suffix that Linux adds for a replaced executable. Longer names and empty text
        // do not match.
        QTest::newRow("program") << "tarvix" << true;
        QTest::newRow("capitals") << "Tarvix" << true;
        QTest::newRow("replaced binary") << "tarvix (deleted)" << true;
        QTest::newRow("tool with a longer name") << "tarvix-dbtest" << false;
        QTest::newRow("other program") << "bash" << false;
        QTest::newRow("empty") << "" << false;
    }
    void leftoverCopyNames()
    {
        QFETCH(QString, exe);
        QFETCH(bool, matches);
        QCOMPARE(ProcessUtility::nameMatches(exe, {"tarvix"}), matches);
    }

    void leftoverCopiesExcludeThisProcess()
    {
        // findCopies must leave out the current process; otherwise the program would count itself
        // as a leftover copy.
        QVERIFY(!ProcessUtility::findCopies(ProcessUtility::ownNames()).contains(QCoreApplication::applicationPid()));
    }
};

QTEST_GUILESS_MAIN(TestStaff)
#include "tst_staff.moc"
