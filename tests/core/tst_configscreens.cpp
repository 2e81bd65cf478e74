#include "TestDb.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Login.h"
#include "core/PasswordHash.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/SystemUtility.h"
#include "core/ui/ConfigAdminForm.h"
#include "core/ui/ConfigForm.h"
#include "core/ui/ConfigVornForm.h"
#include "core/ui/CoreListModels.h"
#include "core/ui/Shell.h"
#include "core/ui/StaffForm.h"
#include "core/cls직원관리.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

// The settings screens and the staff screen.
class TestConfigScreens : public QObject
{
    Q_OBJECT
    int m_reconnects = 0;

    static QString iniText(const QString &section, const QString &key)
    {
        return SystemUtility::readIni(section, key, QString(), 200, app().IniPath);
    }
    static QVariant row(const QString &column)
    {
        return Db::scalar("SELECT " + column + " FROM 환경설정 WHERE ID = ?", {app().SettingsId});
    }
    template<class W> static W *child(QWidget *parent, const QString &name)
    {
        W *w = parent->findChild<W *>(name);
        if (!w)
            qFatal("missing widget %s", qPrintable(name));
        return w;
    }
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Opens a screen through the shell, as the main window would.
    template<class W> W *open(const QString &form)
    {
        return qobject_cast<W *>(Shell::instance().showScreen(form));
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        QFile::remove(app().IniPath);
        TestDb::clearAll();
        Login::resetFailures();
        Db::run("INSERT INTO 환경설정 (OfficeName, 매장코드, 관리자로그인, 단가단계, 판매단가_적용률) VALUES ('본점', '0001', 0, 2, 12.5)");
        LoadStoreSettings();
        m_reconnects = 0;
    }
    void cleanup()
    {
        Shell::instance().closeAllScreens();
        settle();
    }

    void everySettingHasOneEditor()
    {
        ConfigAdminForm admin;
        ConfigVornForm vorn;
        for (const StoreColumnDef &c : StoreSettings::columns()) {
            const QString name = QString::fromUtf8(c.name);
            QVERIFY2(admin.editors().has(name) != vorn.rowEditors().has(name), qPrintable(name));
        }
        ConfigForm pc;
        const QStringList pcSections = {"SYSTEM", "USER_DEFINE", "PROG_DEFINE", "RECEIPT", "FUNERAL", "SUB", "DATA", "PRINTER", "TmpPrivate"};
        for (const IniKeyDef &d : IniSettings::keys()) {
            const QString key = QString::fromUtf8(d.key);
            const bool maker = vorn.iniEditors().has(key);
            const bool internal = key == "xPublicProjex" || key == "매장디비모드" || key == "서비스코드";
            if (pcSections.contains(QString::fromUtf8(d.section)) && !maker && !internal)
                QVERIFY2(pc.editors().has(key), qPrintable(key));
            QVERIFY2(!(pc.editors().has(key) && maker), qPrintable(key));
        }
        // The service code is never shown.
        QVERIFY(!pc.editors().has("서비스코드"));
        QVERIFY(!vorn.iniEditors().has("서비스코드"));
        // Passwords are masked.
        QCOMPARE(child<QLineEdit>(&pc, "SqlPass")->echoMode(), QLineEdit::Password);
    }

    void pcSettingsCancelledAtTheFirstQuestion()
    {
        ConfigForm f;
        f.setReconnect([this] { ++m_reconnects; return true; });
        child<QSpinBox>(&f, "영수증출력수")->setValue(3);
        TestDb::sink().answers = {false};
        QVERIFY(!f.save());
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages[0].text, QString("변경된 환경설정 내역을 적용하시겠습니까?"));
        QCOMPARE(iniText("USER_DEFINE", "영수증출력수"), QString());
        QCOMPARE(m_reconnects, 0);
    }

    void pcSettingsAskAgainWhenScreensAreOpen()
    {
        auto *f = open<ConfigForm>("frmConfig");
        QVERIFY(f);
        Shell::instance().showScreen("frm거래처마스터");
        f->setReconnect([this] { ++m_reconnects; return true; });
        child<QSpinBox>(f, "영수증출력수")->setValue(3);
        TestDb::sink().answers = {true, false};
        QVERIFY(!f->save());
        QCOMPARE(TestDb::sink().messages[1].text, QString("환경설정을 적용한뒤에는 열려있는 모든 폼을 종료합니다. 적용하시겠습니까?"));
        QCOMPARE(iniText("USER_DEFINE", "영수증출력수"), QString());
        QVERIFY(Shell::instance().findScreen("frm거래처마스터"));
    }

    void pcSettingsSavedAndApplied()
    {
        auto *f = open<ConfigForm>("frmConfig");
        Shell::instance().showScreen("frm거래처마스터");
        f->setReconnect([this] { ++m_reconnects; return true; });
        child<QSpinBox>(f, "영수증출력수")->setValue(2);
        child<QLineEdit>(f, "영수증주소")->setText("  서울시 중구 1번지 ");
        child<QCheckBox>(f, "전표연습모드")->setChecked(true);
        child<QComboBox>(f, "프로그램시작")->setCurrentIndex(2);
        child<QCheckBox>(f, "관리자로그인")->setChecked(true);
        child<QLineEdit>(f, "EngOfficeName")->setText("Main Store");
        TestDb::sink().answers = {true, true};
        const int dbType = app().DbType;
        QVERIFY(f->save());
        app().DbType = dbType;
        QCOMPARE(iniText("USER_DEFINE", "영수증출력수"), QString("2"));
        QCOMPARE(iniText("USER_DEFINE", "영수증주소"), QString("서울시 중구 1번지"));
        QCOMPARE(iniText("PROG_DEFINE", "프로그램시작"), QString("2"));
        QCOMPARE(iniText("USER_DEFINE", "관리자로그인"), QString("1"));
        QCOMPARE(iniText("RECEIPT", "EngOfficeName"), QString("Main Store"));
        QCOMPARE(iniText("DATA", "매장디비모드"), iniText("DATA", "DBTYPE"));
        // Keys without an editor are written as read.
        QVERIFY(!iniText("DATA", "MAIN_DATABASE").isEmpty());
        QCOMPARE(m_reconnects, 1);
        QCOMPARE(settings().ini.num("영수증출력수"), 2);
        QCOMPARE(row("관리자로그인").toInt(), 1);
        QCOMPARE(row("영문상호").toString(), QString("Main Store"));
        QCOMPARE(settings().store.num("관리자로그인"), 1);
        QVERIFY(TestDb::sink().contains("환경 설정을 적용 시키기 위해 모든 폼을 종료 합니다."));
        QVERIFY(!Shell::instance().hasScreens());
        QFile about(Paths::inProgram("Img/AboutTxt.Txt"));
        QVERIFY(about.exists());
    }

    void shopSettingsSaved()
    {
        auto *f = open<ConfigAdminForm>("frmConfig_Admin");
        QVERIFY(f);
        QCOMPARE(child<QLineEdit>(f, "OfficeName")->text(), QString("본점"));
        QCOMPARE(child<QComboBox>(f, "단가단계")->currentData().toInt(), 2);
        QCOMPARE(child<QDoubleSpinBox>(f, "판매단가_적용률")->value(), 12.5);
        child<QLineEdit>(f, "OfficeName")->setText("우리 가게");
        child<QComboBox>(f, "단가단계")->setCurrentIndex(3);
        // Off by default.
        QVERIFY(!child<QCheckBox>(f, "마감후자동백업")->isChecked());
        child<QCheckBox>(f, "마감후자동백업")->setChecked(true);
        child<QCheckBox>(f, "사이즈별관리")->setChecked(true);
        child<QDoubleSpinBox>(f, "판매단가_적용률")->setValue(7.25);
        TestDb::sink().answers = {true};
        QVERIFY(f->save());
        QCOMPARE(row("OfficeName").toString(), QString("우리 가게"));
        QCOMPARE(row("단가단계").toInt(), 3);
        QCOMPARE(row("사이즈별관리").toInt(), 1);
        QCOMPARE(row("판매단가_적용률").toDouble(), 7.25);
        QCOMPARE(settings().store.text("OfficeName"), QString("우리 가게"));
        QCOMPARE(settings().store.num("단가단계"), 3);
        QCOMPARE(row("마감후자동백업").toInt(), 1);
        QCOMPARE(settings().store.num("마감후자동백업"), 1);
    }

    void shopSettingsInsertTheFirstRow()
    {
        Db::run("DELETE FROM 환경설정");
        app().StoreCode = "0003";
        LoadStoreSettings();
        ConfigAdminForm f;
        child<QLineEdit>(&f, "OfficeName")->setText("새 매장");
        TestDb::sink().answers = {true};
        QVERIFY(f.save());
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 환경설정").toInt(), 1);
        QCOMPARE(Db::scalar("SELECT 매장코드 FROM 환경설정").toString(), QString("0003"));
        QCOMPARE(settings().store.text("OfficeName"), QString("새 매장"));
    }

    void permissionTableCopiedAndSaved()
    {
        Db::run("INSERT INTO 로그인퍼미션 (폼명, 사용자폼명, 퍼미션1, 퍼미션2, 퍼미션3, 매장코드) VALUES ('frm거래처원장', '거래처원장', 0, 1, 1, '0009')");
        ConfigAdminForm f;
        PermissionModel *t = f.permissionModel();
        QCOMPARE(child<QTableView>(&f, "grdPermission")->model(), t);
        // The other store's row was copied, and the missing screens added.
        QVERIFY(t->rowCount() > 1);
        QCOMPARE(t->index(0, 0).data().toString(), QString("거래처원장"));
        QCOMPARE(t->index(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 로그인퍼미션 WHERE 매장코드 = '0001' AND 폼명 = 'frm거래처원장'").toInt(), 1);
        QVERIFY(t->setData(t->index(0, 1), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(t->setData(t->index(0, 2), Qt::Unchecked, Qt::CheckStateRole));
        TestDb::sink().answers = {true};
        QVERIFY(f.save());
        QCOMPARE(Db::scalar("SELECT 퍼미션1 FROM 로그인퍼미션 WHERE 매장코드 = '0001' AND 폼명 = 'frm거래처원장'").toInt(), 1);
        QCOMPARE(Db::scalar("SELECT 퍼미션2 FROM 로그인퍼미션 WHERE 매장코드 = '0001' AND 폼명 = 'frm거래처원장'").toInt(), 0);
        QCOMPARE(Db::scalar("SELECT 퍼미션2 FROM 로그인퍼미션 WHERE 매장코드 = '0009'").toInt(), 1);
    }

    void makerSettingsCopyARow()
    {
        ConfigVornForm f;
        const int newId = f.copySettings(app().SettingsId, "0002");
        QVERIFY(newId > app().SettingsId);
        QCOMPARE(Db::scalar("SELECT OfficeName FROM 환경설정 WHERE ID = ?", {newId}).toString(), QString("본점"));
        QCOMPARE(Db::scalar("SELECT 매장코드 FROM 환경설정 WHERE ID = ?", {newId}).toString(), QString("0002"));
        QCOMPARE(Db::scalar("SELECT 판매단가_적용률 FROM 환경설정 WHERE ID = ?", {newId}).toDouble(), 12.5);
        QCOMPARE(child<QTableView>(&f, "grd환경설정")->model()->rowCount(), 2);
        QCOMPARE(f.copySettings(9999, "0003"), -1);
    }

    void makerSettingsChangeTheServiceCode()
    {
        ConfigVornForm f;
        child<QLineEdit>(&f, "매장등록")->setText("0005");
        child<QLineEdit>(&f, "txt새서비스코드")->setText("Abc123");
        child<QLineEdit>(&f, "txt새서비스코드확인")->setText("Abc12");
        QVERIFY(!f.save());
        QVERIFY(TestDb::sink().contains("새 서비스 코드와 확인이 다릅니다."));
        child<QLineEdit>(&f, "txt새서비스코드확인")->setText("Abc123");
        TestDb::sink().answers = {true};
        QVERIFY(f.save());
        QCOMPARE(iniText("마스터", "매장등록"), QString("0005"));
        QVERIFY(PasswordHash::isHash(iniText("마스터", "서비스코드")));
        QVERIFY(Login::isServiceCode("ABC123"));
        QVERIFY(!Login::isServiceCode("qplmzrtXvb"));
    }

    void makerSettingsMoveToServerAsksFirst_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("db");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no server") << "" << "shop" << "서버를 입력하십시오.";
        QTest::newRow("no database") << "127.0.0.1" << "" << "데이타베이스를 입력하십시오.";
        QTest::newRow("declined") << "127.0.0.1" << "shop" << "다음 시작부터 그 데이타베이스를 쓰시겠습니까?";
    }
    void makerSettingsMoveToServerAsksFirst()
    {
        QFETCH(QString, host);
        QFETCH(QString, db);
        QFETCH(QString, expected);
        ConfigVornForm f;
        f.findChild<QLineEdit *>("txtPG서버")->setText(host);
        f.findChild<QLineEdit *>("txtPG데이타베이스")->setText(db);
        f.findChild<QLineEdit *>("txtPG사용자")->setText("postgres");
        const QByteArray ini = [] {
            QFile file(app().IniPath);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        TestDb::sink().answers = {false};
        QTest::mouseClick(f.findChild<QPushButton *>("cmdPG이전"), Qt::LeftButton);
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QVERIFY2(TestDb::sink().messages[0].text.contains(expected), qPrintable(TestDb::sink().messages[0].text));
        QFile file(app().IniPath);
        QCOMPARE(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), ini);
    }

    void makerSettingsSwitchEnvironment()
    {
        ConfigVornForm f;
        f.setReconnect([this] { ++m_reconnects; return app().ConnectTarget == 6; });
        TestDb::sink().answers = {true};
        QVERIFY(f.switchEnvironment(6));
        QCOMPARE(app().ConnectTarget, 6);
        // A failed switch goes back to the database that worked.
        f.setReconnect([this] { ++m_reconnects; return app().ConnectTarget == 6; });
        TestDb::sink().answers = {true};
        QVERIFY(!f.switchEnvironment(0));
        QCOMPARE(app().ConnectTarget, 6);
        app().ConnectTarget = 0;
    }

    void staffScreenAddsAndGuardsAuthority()
    {
        store1Login();
        StaffForm f;
        child<QLineEdit>(&f, "txt담당자명")->setText("박민수");
        child<QLineEdit>(&f, "txtUid")->setText("park");
        child<QLineEdit>(&f, "txtUpsw")->setText("pw");
        child<QLineEdit>(&f, "txtUpsw확인")->setText("pw");
        child<QComboBox>(&f, "cbo로그인권한")->setCurrentIndex(3); // master
        // A manager cannot make a master.
        QVERIFY(!f.saveEntry());
        QVERIFY(TestDb::sink().contains("높은 권한"));
        child<QComboBox>(&f, "cbo로그인권한")->setCurrentIndex(1);
        QVERIFY(f.saveEntry());
        cls직원관리 s;
        QVERIFY(s.RecordSelectLogin("park", "pw"));
        QCOMPARE(s.로그인권한, 1);
        QCOMPARE(s.담당자명, QString("박민수"));
        // The list shows the new member; choosing its row shows it in the fields.
        auto *list = child<QTableView>(&f, "grd직원");
        int parkRow = -1;
        for (int i = 0; i < list->model()->rowCount(); ++i)
            if (list->model()->index(i, 2).data().toString() == "park")
                parkRow = i;
        QVERIFY(parkRow >= 0);
        f.newEntry();
        list->setCurrentIndex(list->model()->index(parkRow, 1));
        QCOMPARE(child<QLineEdit>(&f, "txtUid")->text(), QString("park"));
        // The same id again is refused.
        f.newEntry();
        child<QLineEdit>(&f, "txt담당자명")->setText("다른사람");
        child<QLineEdit>(&f, "txtUid")->setText("PARK");
        child<QLineEdit>(&f, "txtUpsw")->setText("x");
        child<QLineEdit>(&f, "txtUpsw확인")->setText("x");
        QVERIFY(!f.saveEntry());
        QVERIFY(TestDb::sink().contains("이미 사용중인 아이디입니다."));
        // Changing without a password keeps the password.
        QVERIFY(f.select(s.담당코드));
        child<QLineEdit>(&f, "txt연락처1")->setText("010-1111-2222");
        QVERIFY(f.saveEntry());
        QVERIFY(s.RecordSelectLogin("park", "pw"));
        QCOMPARE(s.연락처1, QString("010-1111-2222"));
        // Deleting asks first; the logged-in member cannot be deleted.
        TestDb::sink().answers = {false};
        QVERIFY(!f.deleteEntry());
        QVERIFY(f.select(s.담당코드));
        TestDb::sink().answers = {true};
        QVERIFY(f.deleteEntry());
        QVERIFY(!s.RecordSelect(s.담당코드));
        QVERIFY(f.select(app().UserCode));
        QVERIFY(!f.deleteEntry());
        QVERIFY(TestDb::sink().contains("지금 로그인한 직원은 삭제할 수 없습니다."));
    }

private:
    // Login required, and a manager (level 2) logged in.
    void store1Login()
    {
        Db::run("UPDATE 환경설정 SET 관리자로그인 = 1");
        cls직원관리 m;
        m.담당코드 = "0000000001";
        m.담당자명 = "매니저";
        m.Uid = "mgr";
        m.Upsw = "1";
        m.로그인권한 = 1;
        QVERIFY(m.UpDate(0));
        QCOMPARE(Login::signIn("mgr", "1"), Login::Result::Ok);
        QCOMPARE(app().UserLevel, 2);
    }
};

QTEST_MAIN(TestConfigScreens)
#include "tst_configscreens.moc"
