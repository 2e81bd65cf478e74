/*
 * Drives login end to end against the test store database. Login::signIn and checkServicePassword
 * set the shared app() state and settings(), report to the test message sink and keep failure
 * counts in the 로그인실패 table. LoginForm and LoginAdminForm are clicked through as real widgets.
 * init rebuilds the same fixture before every test: no ini file, cleared tables and counts, a
 * fixed clock, two store settings rows and three staff members. Tests that move the clock compare
 * lock lengths in whole seconds, so they depend on that fixed clock.
 */
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/ConnectionUtility.h"
#include "core/ErrorLog.h"
#include "core/Db.h"
#include "core/Login.h"
#include "core/PasswordHash.h"
#include "core/Settings.h"
#include "core/SystemUtility.h"
#include "core/cls직원관리.h"
#include "core/ui/LoginAdminForm.h"
#include "core/ui/LoginForm.h"
#include "core/ui/Shell.h"
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The login algorithm, the service login and the login screens.
class TestLogin : public QObject
{
    Q_OBJECT

    static void addStaff(const QString &code, const QString &uid, const QString &pw, int authority, const QString &store)
    {
        cls직원관리 s;
        s.담당코드 = code;
        s.담당자명 = "직원" + code.right(1);
        s.Uid = uid;
        s.Upsw = pw;
        s.로그인권한 = authority;
        s.매장코드 = store;
        // QVERIFY inside a void helper returns only from the helper, so a failed save fails the
        // test, but the caller still runs on.
        QVERIFY(s.UpDate(0));
    }
    static void addSettingsRow(const QString &store, const QString &office, int baseMode = 0)
    {
        // Inserts a 환경설정 row for a store with 관리자로그인 set to 1; baseMode fills 기초관리, which the
        // chain store tests later raise to 3.
        Db::run("INSERT INTO 환경설정 (OfficeName, 매장코드, 관리자로그인, 기초관리) VALUES (?, ?, 1, ?)", {office, store, baseMode});
    }
    static QString iniText(const QString &section, const QString &key)
    {
        // Reads a key straight from the ini file at app().IniPath, with an empty default.
        return SystemUtility::readIni(section, key, QString(), 100, app().IniPath);
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        // Removing the ini file stops a service code or registration saved by an earlier test from
        // carrying over.
        QFile::remove(app().IniPath);
        TestDb::clearAll();
        // Failure counts are reset along with the tables, so a lock from one test cannot reach the
        // next.
        Login::resetFailures();
        Login::setStatusText(QString());
        // A fixed clock makes lock lengths exact; cleanup undoes it with a null QDateTime.
        Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        addSettingsRow("0001", "본점");
        addSettingsRow("0002", "강남점");
        addStaff("0000000001", "seller", "s1", 0, "0001");
        addStaff("0000000002", "owner", "o1", 2, "0002");
        // The master has no store code; staffLogin shows that such a login keeps the already
        // loaded store 0001.
        addStaff("0000000003", "master", "m1", 3, "");
        LoadStoreSettings(); // as start-up does for store "0001"
    }
    void cleanup()
    {
        Shell::instance().closeAllScreens();
        // Closed screens are deleted later; flushing DeferredDelete here stops them from outliving
        // the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Clock::setFixed(QDateTime());
    }

    void staffLogin_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("pw");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("code");
        // The level is 로그인권한 plus one: seller 0 gives 1, owner 2 gives 3, master 3 gives 4.
        QTest::newRow("seller") << "seller" << "s1" << 1 << "0001" << "0000000001";
        QTest::newRow("owner of another store") << "owner" << "o1" << 3 << "0002" << "0000000002";
        QTest::newRow("master without store") << "master" << "m1" << 4 << "0001" << "0000000003";
    }
    void staffLogin()
    {
        QFETCH(QString, uid);
        QFETCH(QString, pw);
        QFETCH(int, level);
        QFETCH(QString, store);
        QFETCH(QString, code);
        QCOMPARE(Login::signIn(uid, pw), Login::Result::Ok);
        const AppState &st = app();
        QVERIFY(st.LoginOk);
        QVERIFY(st.StoreMatches);
        QCOMPARE(st.UserLevel, level);
        QCOMPARE(st.StoreCode, store);
        QCOMPARE(st.UserCode, code);
        // The status text carries the store in brackets and the level name in parentheses.
        QVERIFY(Login::statusText().contains("[" + store + "] "));
        QVERIFY(Login::statusText().contains("(" + cls직원관리::levelName(level) + ")"));
        // The settings row of the login's store is loaded.
        QCOMPARE(settings().store.text("OfficeName"), QString(store == "0002" ? "강남점" : "본점"));
        // A successful staff login shows no message at all.
        QVERIFY(TestDb::sink().messages.isEmpty());
    }

    void wrongPasswordChangesNothing()
    {
        // Values set before the attempt must survive a failure: StoreCode stays 0001 and UserCode
        // stays empty.
        app().UserLevel = 3;
        app().StoreCode = "0001";
        QCOMPARE(Login::signIn("owner", "wrong"), Login::Result::Failed);
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages[0].title, QString("로그인"));
        QCOMPARE(TestDb::sink().messages[0].text, QString("암호 또는 비밀번호 가 잘못되었습니다. 다시 시도하십시오"));
        QVERIFY(!app().LoginOk);
        QCOMPARE(app().StoreCode, QString("0001"));
        QCOMPARE(app().UserCode, QString());
    }

    void plainTextPasswordUpgradedOnLogin()
    {
        // Writing Upsw straight into the table bypasses UpDate and leaves the plain text there.
        Db::run("UPDATE 직원관리 SET Upsw = 'plain9' WHERE Uid = 'seller'");
        QCOMPARE(Login::signIn("seller", "plain9"), Login::Result::Ok);
        const QString stored = Db::scalar("SELECT Upsw FROM 직원관리 WHERE Uid = 'seller'").toString();
        // After the first success the stored value is a hash, and later logins check against it:
        // the same text still works, a different case fails.
        QVERIFY(PasswordHash::isHash(stored));
        QCOMPARE(Login::signIn("seller", "plain9"), Login::Result::Ok);
        QCOMPARE(Login::signIn("seller", "PLAIN9"), Login::Result::Failed);
    }

    void serviceLogin_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("pw");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("store");
        // The admin prefix and the service code are both matched without regard to case; digits
        // after admin pick the store, otherwise StoreCode keeps 0001 from init.
        QTest::newRow("capitals") << "ADMIN" << "qplmzrtXvb" << true << "0001";
        QTest::newRow("code in any case") << "admin" << "QPLMZRTXVB" << true << "0001";
        QTest::newRow("admin with store") << "admin0002" << "qplmzrtxvb" << true << "0002";
        QTest::newRow("wrong code") << "admin" << "qplmzrtXv" << false << "0001";
        QTest::newRow("not admin") << "adm" << "qplmzrtXvb" << false << "0001";
    }
    void serviceLogin()
    {
        QFETCH(QString, uid);
        QFETCH(QString, pw);
        QFETCH(bool, ok);
        QFETCH(QString, store);
        const Login::Result r = Login::signIn(uid, pw);
        QCOMPARE(r == Login::Result::Service, ok);
        // StoreCode is compared for every row, so a failed attempt must leave it unchanged.
        QCOMPARE(app().StoreCode, store);
        if (ok) {
            // A service login gets level 5, one above a master.
            QCOMPARE(app().UserLevel, 5);
            QCOMPARE(app().UserCode, QString("XXXXX"));
            QCOMPARE(app().UserName, QString("ADMIN(관리자모드)"));
        } else {
            QCOMPARE(app().UserLevel, 0);
        }
    }

    void serviceCodeIsASetting()
    {
        // setServiceCode stores only a hash of the new code under 마스터/서비스코드; from then on the
        // default code is refused.
        QVERIFY(Login::setServiceCode("NewCode7"));
        QVERIFY(PasswordHash::isHash(iniText("마스터", "서비스코드")));
        QVERIFY(!iniText("마스터", "서비스코드").contains("NewCode7"));
        QCOMPARE(Login::signIn("admin", "qplmzrtXvb"), Login::Result::Failed);
        // The new code is matched without regard to case by both signIn and checkServicePassword.
        QCOMPARE(Login::signIn("admin", "newcode7"), Login::Result::Service);
        QCOMPARE(Login::checkServicePassword("NEWCODE7"), Login::Result::Service);
    }

    void repeatedFailuresLockTheId()
    {
        // MaxFailures wrong passwords in a row lock the id; the next attempt returns Locked
        // without checking the password.
        for (int i = 0; i < Login::MaxFailures; ++i)
            QCOMPARE(Login::signIn("seller", "bad"), Login::Result::Failed);
        // Locked: even the right password is not checked now.
        QCOMPARE(Login::signIn("seller", "s1"), Login::Result::Locked);
        QVERIFY(TestDb::sink().messages.last().text.contains("30초"));
        QVERIFY(!app().LoginOk);
        // Another id is not affected.
        QCOMPARE(Login::signIn("owner", "o1"), Login::Result::Ok);
        // One second past the first lock, lockedSeconds for seller is 0 again.
        Clock::setFixed(Clock::now().addSecs(Login::FirstLockSeconds + 1));
        QCOMPARE(Login::lockedSeconds("seller"), 0);
        // One more failure after a lock locks again, for longer.
        QCOMPARE(Login::signIn("SELLER", "bad"), Login::Result::Failed);
        // The id is matched without regard to case, and the one failure after the lock locks at
        // once for twice as long, so the count was kept through the expired lock.
        QCOMPARE(Login::lockedSeconds("seller"), 2 * Login::FirstLockSeconds);
        Clock::setFixed(Clock::now().addSecs(2 * Login::FirstLockSeconds + 1));
        QCOMPARE(Login::signIn("seller", "s1"), Login::Result::Ok);
        QCOMPARE(Login::signIn("seller", "bad"), Login::Result::Failed);
        QCOMPARE(Login::lockedSeconds("seller"), 0); // a success cleared the count
    }

    void chainStoreRegistersThisPc()
    {
        // 기초관리 3 makes the store a chain store; LoadStoreSettings must run again before signIn
        // sees it.
        Db::run("UPDATE 환경설정 SET 기초관리 = 3");
        LoadStoreSettings();
        // With 기초코드등록 at 1 and no 매장등록 yet, the login registers this PC to the login's store and
        // announces it.
        QVERIFY(SaveIniSetting("기초코드등록", 1));
        QCOMPARE(Login::signIn("seller", "s1"), Login::Result::Ok);
        QCOMPARE(iniText("마스터", "매장등록"), QString("0001"));
        QVERIFY(TestDb::sink().contains("[0001] 본점(으)로 등록이 완료되었습니다"));
        QVERIFY(app().StoreMatches);
    }

    void chainStoreMismatch()
    {
        Db::run("UPDATE 환경설정 SET 기초관리 = 3");
        LoadStoreSettings();
        // With 기초코드등록 at 2 and this PC registered to 0001, an owner of 0002 gets a critical
        // message, but the login and its store code stand.
        QVERIFY(SaveIniSetting("기초코드등록", 2));
        QVERIFY(SaveIniSetting("매장등록", "0001"));
        QCOMPARE(Login::signIn("owner", "o1"), Login::Result::Ok);
        QVERIFY(!app().StoreMatches);
        QVERIFY(app().LoginOk); // the login stands
        QCOMPARE(app().StoreCode, QString("0002"));
        const SinkMessage m = TestDb::sink().messages.last();
        QCOMPARE(m.title, QString("로그인"));
        QCOMPARE(m.icon, MsgIcon::Critical);
        QVERIFY(m.text.contains("전표저장시 재고/미수금등에 영향을 미치지 않습니다."));
        QVERIFY(m.text.contains("현 체인점 정보       : 0001 - 본점"));
        QVERIFY(m.text.contains("로그인 체인점 정보 : 0002 - 강남점"));
        // Not a chain store: no check.
        TestDb::sink().clear();
        // 기초코드등록 0 skips the check, so the same login matches.
        QVERIFY(SaveIniSetting("기초코드등록", 0));
        QCOMPARE(Login::signIn("owner", "o1"), Login::Result::Ok);
        QVERIFY(app().StoreMatches);
    }

    void loginScreenOk()
    {
        LoginForm f(LoginForm::Mode::Startup);
        f.show();
        // Widgets are found by object name, so renaming txtUid, txtUpsw or cmdOK in the form
        // breaks these tests.
        f.findChild<QLineEdit *>("txtUid")->setText("master");
        f.findChild<QLineEdit *>("txtUpsw")->setText("m1");
        QTest::mouseClick(f.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        // In Startup mode a successful signIn closes the dialog as accepted.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(f.loggedIn());
        QCOMPARE(app().UserLevel, 4);
    }

    void loginScreenWrongStaysOpen()
    {
        LoginForm f(LoginForm::Mode::Startup);
        f.show();
        // Waiting for the window lets the form take focus, which the hasFocus check below needs.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto *uid = f.findChild<QLineEdit *>("txtUid");
        auto *pw = f.findChild<QLineEdit *>("txtUpsw");
        uid->setText("seller");
        pw->setText("nope");
        // Enter in the password field is OK.
        QTest::keyClick(pw, Qt::Key_Return);
        QVERIFY(f.isVisible());
        QVERIFY(!f.loggedIn());
        // A refused login clears the password, puts focus back on the id and leaves the form open;
        // log off stays disabled in Startup mode.
        QVERIFY(pw->text().isEmpty());
        QVERIFY(uid->hasFocus());
        QVERIFY(TestDb::sink().contains("암호 또는 비밀번호 가 잘못되었습니다"));
        QVERIFY(!f.findChild<QPushButton *>("cmdLogOff")->isEnabled());
    }

    void koreanUserIdLogsIn()
    {
        // A Hangul id goes through the form unchanged; authority 2 gives level 3.
        addStaff("0000000004", "관리자", "1", 2, "0001");
        LoginForm f(LoginForm::Mode::Startup);
        f.show();
        f.findChild<QLineEdit *>("txtUid")->setText("관리자");
        f.findChild<QLineEdit *>("txtUpsw")->setText("1");
        QTest::mouseClick(f.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        QVERIFY(f.loggedIn());
        QCOMPARE(app().UserLevel, 3);
    }

    void changeOfLoginClosesScreens()
    {
        // An open screen makes the close-all step observable.
        Shell::instance().showScreen("frm거래처원장");
        QVERIFY(Shell::instance().hasScreens());
        LoginForm f(LoginForm::Mode::ChangeUser);
        f.show();
        f.findChild<QLineEdit *>("txtUid")->setText("owner");
        f.findChild<QLineEdit *>("txtUpsw")->setText("o1");
        QTest::mouseClick(f.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        QVERIFY(f.loggedIn());
        // A change of user through the form announces the change and closes every open screen.
        QVERIFY(TestDb::sink().contains("로그인 변경으로 인해 모든 폼을 종료합니다"));
        QVERIFY(!Shell::instance().hasScreens());
    }

    void logOff()
    {
        QCOMPARE(Login::signIn("owner", "o1"), Login::Result::Ok);
        Shell::instance().showScreen("frm거래처원장");
        TestDb::sink().clear();
        LoginForm f(LoginForm::Mode::ChangeUser);
        f.show();
        // Log off needs no id or password: it clears the user, shows two messages in this order,
        // closes the screens and hides the form.
        QTest::mouseClick(f.findChild<QPushButton *>("cmdLogOff"), Qt::LeftButton);
        QCOMPARE(app().UserLevel, 0);
        QCOMPARE(app().UserCode, QString());
        QCOMPARE(app().UserName, QString("Log OFF"));
        QCOMPARE(Login::statusText(), QString("LOG OFF !!"));
        QCOMPARE(TestDb::sink().messages.size(), 2);
        QCOMPARE(TestDb::sink().messages[0].title, QString("로그아웃!"));
        QCOMPARE(TestDb::sink().messages[0].text, QString("로그아웃 되었습니다"));
        QCOMPARE(TestDb::sink().messages[1].text, QString("로그인 변경으로 인해 모든 폼을 종료합니다"));
        QVERIFY(!Shell::instance().hasScreens());
        QVERIFY(!f.isVisible());
    }

    void servicePrompt()
    {
        LoginAdminForm f;
        // With pass-through set, the right code only accepts the dialog; without it, as the next
        // test shows, frmConfig_Vorn opens.
        f.setPassThrough(true);
        f.show();
        auto *pw = f.findChild<QLineEdit *>("txtPassword");
        pw->setText("guess");
        QTest::mouseClick(f.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        // A wrong code leaves the prompt open with a failure message.
        QVERIFY(f.isVisible());
        QCOMPARE(TestDb::sink().messages.last().text, QString("인증 실패 하였습니다"));
        // The prompt also compares the code without regard to case.
        pw->setText("QPLMZRTXVB");
        QTest::mouseClick(f.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(!Shell::instance().findScreen("frmConfig_Vorn")); // pass-through opens nothing
    }

    void servicePromptOpensMakerSettings()
    {
        LoginAdminForm f;
        f.show();
        f.findChild<QLineEdit *>("txtPassword")->setText("qplmzrtxvb");
        QTest::mouseClick(f.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(Shell::instance().findScreen("frmConfig_Vorn"));
    }

    void servicePromptIsRateLimited()
    {
        for (int i = 0; i < Login::MaxFailures; ++i)
            QCOMPARE(Login::checkServicePassword("x"), Login::Result::Failed);
        // The prompt follows the same lock rule: after MaxFailures misses even the right code gets
        // Locked.
        QCOMPARE(Login::checkServicePassword("qplmzrtXvb"), Login::Result::Locked);
    }

    // Every id beginning with "admin" tries the one service code: the tries
    // are counted for the code, not for each id, and the prompt shares them.
    void serviceCodeIsOneTarget()
    {
        // Each id is different, yet the misses add up to a lock, because every one counts against
        // the single service target.
        const QStringList ids{"admin", "admin1", "ADMINx", "admin0002", "administrator"};
        for (const QString &id : ids)
            QCOMPARE(Login::signIn(id, "guess"), Login::Result::Failed);
        QCOMPARE(Login::signIn("admin0003", "qplmzrtXvb"), Login::Result::Locked);
        // A Locked service attempt leaves UserLevel at 0.
        QCOMPARE(app().UserLevel, 0);
        QCOMPARE(Login::checkServicePassword("qplmzrtXvb"), Login::Result::Locked);
        QVERIFY(TestDb::sink().messages.last().text.contains("초 후에 다시 시도하십시오"));
        QVERIFY(Login::lockedSeconds(QString()) > 0);
        // Staff members are not locked out by it.
        QCOMPARE(Login::signIn("seller", "s1"), Login::Result::Ok);
        Clock::setFixed(Clock::now().addSecs(Login::FirstLockSeconds + 1));
        // Once the lock has run out, the right code logs in as service, and that success resets
        // the shared count.
        QCOMPARE(Login::signIn("admin0003", "qplmzrtXvb"), Login::Result::Service);
        // The success cleared the code's count: four more failures do not lock.
        for (int i = 0; i < Login::MaxFailures - 1; ++i)
            QCOMPARE(Login::checkServicePassword("x"), Login::Result::Failed);
        // MaxFailures − 1 misses stay below the lock, so the right code still works.
        QCOMPARE(Login::checkServicePassword("qplmzrtXvb"), Login::Result::Service);
    }

    void unknownIdsAreOneTarget()
    {
        // Ids that match no staff member share one counter, so changing the id each time still
        // leads to a lock; seller and owner keep their own counts.
        for (int i = 0; i < Login::MaxFailures; ++i)
            QCOMPARE(Login::signIn(QString("nobody%1").arg(i), "pw"), Login::Result::Failed);
        QCOMPARE(Login::signIn("someone-new", "pw"), Login::Result::Locked);
        QVERIFY(Login::lockedSeconds("yet-another") > 0);
        QCOMPARE(Login::lockedSeconds("seller"), 0);
        QCOMPARE(Login::signIn("owner", "o1"), Login::Result::Ok);
    }

    // A staff member whose id begins with "admin" logs in as staff; wrong
    // passwords count for the member and for the service code.
    void staffIdBeginningWithAdmin()
    {
        // Authority 1 gives level 2, which shows the staff record wins over the service login.
        addStaff("0000000009", "admin2", "a2", 1, "0001");
        QCOMPARE(Login::signIn("admin2", "a2"), Login::Result::Ok);
        QCOMPARE(app().UserLevel, 2);
        for (int i = 0; i < Login::MaxFailures; ++i)
            QCOMPARE(Login::signIn("admin2", "bad"), Login::Result::Failed);
        QVERIFY(Login::lockedSeconds("admin2") > 0);
        // The member's misses also counted against the service code, which is now locked, while
        // other staff still log in.
        QCOMPARE(Login::checkServicePassword("qplmzrtXvb"), Login::Result::Locked);
        QCOMPARE(Login::signIn("seller", "s1"), Login::Result::Ok);
    }

    // The counts are in the store database: a restart (a new connection and
    // no state in the process) still finds the lock, and so does another PC.
    void locksSurviveRestart()
    {
        for (int i = 0; i < Login::MaxFailures; ++i)
            QCOMPARE(Login::signIn("owner", "bad"), Login::Result::Failed);
        // Closing and reopening the main connection leaves only the database to carry the lock.
        ConnectionUtility::close(QLatin1String(ConnName::Main));
        QString err;
        QVERIFY2(TestDb::openExtra(QLatin1String(ConnName::Main), &err), qPrintable(err));
        QCOMPARE(Login::signIn("owner", "o1"), Login::Result::Locked);
        QCOMPARE(Login::lockedSeconds("owner"), Login::FirstLockSeconds);
        // 로그인실패 rows are keyed by target; a staff member's target is "staff:" followed by the
        // 담당코드.
        QCOMPARE(Db::scalar("SELECT 잠금초 FROM 로그인실패 WHERE 대상 = 'staff:0000000002'").toInt(), Login::FirstLockSeconds);
        Clock::setFixed(Clock::now().addSecs(Login::FirstLockSeconds + 1));
        QCOMPARE(Login::signIn("owner", "bad"), Login::Result::Failed);
        QCOMPARE(Login::lockedSeconds("owner"), 2 * Login::FirstLockSeconds);
        // A lock written by another PC (or an earlier run) holds here too.
        QVERIFY(Db::exec("INSERT INTO 로그인실패 (대상, 실패횟수, 잠금초, 잠금해제, 최종실패) VALUES ('service', 4, 60, ?, '')",
                         {Clock::now().addSecs(60).toString("yyyy-MM-dd HH:mm:ss")}));
        // The service target's row is named "service", and its 잠금해제 time alone locks both the
        // prompt and the admin login here.
        QCOMPARE(Login::checkServicePassword("qplmzrtXvb"), Login::Result::Locked);
        QCOMPARE(Login::signIn("admin", "qplmzrtXvb"), Login::Result::Locked);
    }

    void refusedAttemptsAreLogged()
    {
        QFile::remove(errorLogPath());
        // Each refusal is logged with the id and, for the admin login, its target; the loop below
        // pushes seller into a lock so the refusal while locked is logged too.
        QCOMPARE(Login::signIn("seller", "Secret-pw-123"), Login::Result::Failed);
        QCOMPARE(Login::signIn("admin", "Secret-svc-456"), Login::Result::Failed);
        QCOMPARE(Login::checkServicePassword("Secret-prompt-789"), Login::Result::Failed);
        for (int i = 0; i < Login::MaxFailures; ++i)
            Login::signIn("seller", "Secret-pw-123");
        QCOMPARE(Login::signIn("seller", "s1"), Login::Result::Locked);
        QFile f(errorLogPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray log = f.readAll();
        const QString text = QString::fromUtf8(log);
        QVERIFY(text.contains("로그인 실패: 아이디 \"seller\""));
        QVERIFY(text.contains("로그인 실패: 아이디 \"admin\" (대상 service)"));
        QVERIFY(text.contains("서비스 암호 실패"));
        QVERIFY(text.contains("로그인 거부(잠금 중): 아이디 \"seller\""));
        // The raw log bytes are searched for every password tried, the correct one included.
        for (const char *pw : {"Secret-pw-123", "Secret-svc-456", "Secret-prompt-789", "s1"})
            QVERIFY2(!log.contains(pw), pw);
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
