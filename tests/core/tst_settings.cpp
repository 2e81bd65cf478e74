/*
 * Covers loading and saving of settings from two sources. LoadIniSettings reads the INI file into
 * settings().ini and app(), and LoadStoreSettings picks the 환경설정 row for the current store. Before
 * each test, init deletes the INI file and empties the tables, and cleanup turns off failure
 * injection, so every test starts from defaults. Store tests add rows through insertRow, often
 * load an INI first because the store code and the company-set choice can come from it, then call
 * LoadStoreSettings and read settings().store. Save and copy tests inject failures by matching SQL
 * text and expect the table unchanged with one message.
 */
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/Paths.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/SystemUtility.h"
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSettings : public QObject
{
    Q_OBJECT

    QString iniPath() const { return Paths::join(Paths::iniFolder(), "VORNSHOP_S_SYS.INI"); }
    // Replaces the INI file with the raw bytes given. The file closes when f leaves scope, before
    // the caller loads it.
    void writeIni(const QByteArray &content)
    {
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Adds a row with fixed phone numbers and 관리자로그인 = 1, and returns MAX(ID), which is the new
    // row's ID when IDs ascend.
    int insertRow(const QString &store, const QString &office, const QString &office2 = QString())
    {
        Db::run("INSERT INTO 환경설정 (OfficeName, telNo, telNo2, OfficeName2, telNo22, telNo222, 매장코드, 관리자로그인) "
                "VALUES (?, '02-1', '02-2', ?, '031-1', '031-2', ?, 1)",
                {office, office2, store});
        return Db::scalar("SELECT MAX(ID) FROM 환경설정").toInt();
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        // Deleting the file and all rows makes every INI key and store setting fall back to its
        // default.
        QFile::remove(iniPath());
        TestDb::clearAll();
    }
    // Clearing injection here also covers a test that stopped at a failed check, so a marker
    // cannot reach the next test.
    void cleanup() { Db::setFailureInjection(QString()); }

    void iniDefaultsWhenFileMissing()
    {
        // With no file, every key takes its built-in default, and database paths resolve inside
        // the program folder.
        LoadIniSettings();
        const IniSettings &ini = settings().ini;
        QCOMPARE(app().DbType, 0);
        QCOMPARE(ini.text("MAIN_DATABASE"), Paths::inProgram("Data/KvMain.db"));
        QCOMPARE(ini.text("BACKUP_DATABASE"), Paths::inProgram("backup/"));
        QCOMPARE(ini.text("SqlServerName"), QString("."));
        QCOMPARE(ini.text("SqlName"), QString("VORNSHOP"));
        QCOMPARE(ini.num("프로그램시작"), 0);
        QCOMPARE(ini.text("메인캡션제목"), QString("Tarvix"));
        QCOMPARE(ini.text("MDB_DBPASS"), QString("qzmx6283"));
    }

    void iniValuesParsedAndCut()
    {
        // Numeric keys take their leading digits ('3abc' gives 3, 'x' gives 0). The 150-character
        // address is cut to 100, surrounding spaces are trimmed, and DBTYPE and MAIN_DATABASE land
        // in app().
        writeIni("[PROG_DEFINE]\n프로그램시작=3abc\n터치전용모드=x\n[USER_DEFINE]\n영수증주소=" + QByteArray(150, 'A')
                 + "\n[DATA]\nMAIN_DATABASE=/srv/shop/KvMain.db\nDBTYPE=1\n[TmpPrivate]\n담당자=  김철수  \n");
        LoadIniSettings();
        const IniSettings &ini = settings().ini;
        QCOMPARE(ini.num("프로그램시작"), 3);
        QCOMPARE(ini.num("터치전용모드"), 0);
        QCOMPARE(ini.text("영수증주소").size(), 100);
        QCOMPARE(ini.text("담당자"), u"김철수"_s);
        QCOMPARE(app().DbType, 1);
        QCOMPARE(app().MainDbPath, QString("/srv/shop/KvMain.db"));
        // An explicit database keeps the server keys empty (no fallback).
        QCOMPARE(ini.text("SqlID"), QString());
    }

    // The program folder's own database is stored relative, so the INI follows --home.
    void programFolderDefaultsStoredRelative()
    {
        LoadIniSettings();
        // Saving the loaded defaults writes them relative to the program folder, as the raw INI
        // reads below show.
        QVERIFY(SaveIniSetting("MAIN_DATABASE", settings().ini.text("MAIN_DATABASE")));
        QVERIFY(SaveIniSetting("BACKUP_DATABASE", settings().ini.text("BACKUP_DATABASE")));
        QCOMPARE(SystemUtility::readIni("DATA", "MAIN_DATABASE", "", 200, iniPath()), QString("Data/KvMain.db"));
        QCOMPARE(SystemUtility::readIni("DATA", "BACKUP_DATABASE", "", 200, iniPath()), QString("backup/"));
        // Reloading turns the relative entries back into full paths inside the program folder.
        LoadIniSettings();
        QCOMPARE(app().MainDbPath, Paths::inProgram("Data/KvMain.db"));
        QCOMPARE(app().BackupDbPath, Paths::inProgram("backup/"));
        // A relative path of the user's lies in the program folder; a chosen file stays as written.
        QVERIFY(SaveIniSetting("MAIN_DATABASE", "Data/Shop2.db"));
        LoadIniSettings();
        QCOMPARE(app().MainDbPath, Paths::inProgram("Data/Shop2.db"));
        QVERIFY(SaveIniSetting("MAIN_DATABASE", "/srv/shop/KvMain.db"));
        QCOMPARE(SystemUtility::readIni("DATA", "MAIN_DATABASE", "", 200, iniPath()), QString("/srv/shop/KvMain.db"));
    }

    void loadsRowOfStore()
    {
        // A row of another store is inserted first, so the load must pick by the current store
        // code, not by position.
        insertRow("0002", "다른매장");
        const int id = insertRow("0001", "우리가게");
        LoadStoreSettings();
        QCOMPARE(app().SettingsId, id);
        QCOMPARE(settings().store.text("OfficeName"), u"우리가게"_s);
        QCOMPARE(settings().store.num("관리자로그인"), 1);
    }

    void claimsLastRowOfAnotherStore()
    {
        // No row has store 0001, so the last row of another store is taken and its 매장코드 is
        // rewritten to 0001 in the table.
        insertRow("0009", "첫번째");
        const int last = insertRow("0009", "두번째");
        app().StoreCode = "0001";
        LoadStoreSettings();
        QCOMPARE(app().SettingsId, last);
        QCOMPARE(settings().store.text("OfficeName"), u"두번째"_s);
        QCOMPARE(Db::scalar("SELECT 매장코드 FROM 환경설정 WHERE ID = ?", {last}).toString(), QString("0001"));
    }

    void emptyTableLeavesDefaults()
    {
        // With no rows, SettingsId falls back to 1 and store.loaded stays false, so defaults
        // remain in use.
        LoadStoreSettings();
        QCOMPARE(app().SettingsId, 1);
        QVERIFY(!settings().store.loaded);
    }

    void blankStoreCodeComesFromIni()
    {
        // 매장등록 under [마스터] supplies the store code when app().StoreCode is blank.
        writeIni("[마스터]\n매장등록=0007\n");
        LoadIniSettings();
        insertRow("0007", "칠번매장");
        app().StoreCode = "";
        LoadStoreSettings();
        QCOMPARE(app().StoreCode, QString("0007"));
        QCOMPARE(settings().store.text("OfficeName"), u"칠번매장"_s);
    }

    void centralUsesXxxxRow()
    {
        insertRow("0001", "매장");
        insertRow("xxxx", "본사");
        // ConnectTarget 2 selects the row with store code xxxx instead of the store's own. It is
        // set back to 0 before the checks so later tests see the usual target.
        app().ConnectTarget = 2;
        LoadStoreSettings();
        app().ConnectTarget = 0;
        QCOMPARE(settings().store.text("OfficeName"), u"본사"_s);
    }

    void secondCompanySet_data()
    {
        QTest::addColumn<int>("useinfo");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("tel2");
        // With useinfo 0 the first name and phones are kept. With 1, OfficeName2, telNo22 and
        // telNo222 are shown under the first set's keys.
        QTest::newRow("first set") << 0 << "본점상호" << "02-1" << "02-2";
        QTest::newRow("second set") << 1 << "둘째상호" << "031-1" << "031-2";
    }
    void secondCompanySet()
    {
        QFETCH(int, useinfo);
        QFETCH(QString, office);
        QFETCH(QString, tel);
        QFETCH(QString, tel2);
        writeIni(u"[RECEIPT]\nuseinfo=%1\n"_s.arg(useinfo).toUtf8());
        LoadIniSettings();
        insertRow("0001", "본점상호", "둘째상호");
        LoadStoreSettings();
        QCOMPARE(settings().store.text("OfficeName"), office);
        QCOMPARE(settings().store.text("telNo"), tel);
        QCOMPARE(settings().store.text("telNo2"), tel2);
    }

    void insertTemplateShape()
    {
        // The template names every StoreSettings column with a numbered @ marker, 107 in all. Some
        // markers sit inside quotes and others are bare.
        const QString t = BuildSettingsInsert();
        QVERIFY(t.startsWith("Insert into 환경설정(OfficeName,postNo,"));
        QVERIFY(t.contains(") Values('@001','@002',"));
        QVERIFY(t.contains(",@012,'@013'"));
        QVERIFY(t.endsWith(",@107)"));
        QCOMPARE(t.count('@'), 107);
        QCOMPARE(StoreSettings::columns().size(), 107);
    }

    // A row whose texts hold quotes, "@" and "#" is copied unchanged.
    void fillCopiesAwkwardTexts()
    {
        // The values hold quotes, text that looks like the template's @ markers, and #. The filled
        // insert must bind all 107 values and leave no marker in its SQL.
        const int id = insertRow("0001", "O'Brien's @001 #mart#", "둘째 '가게' @107");
        Db::run("UPDATE 환경설정 SET Address = ?, 할인_적용률 = 12.5, 절사액 = 100 WHERE ID = ?", {"서울시 '강남' #3 @@", id});
        bool ok = false;
        const BoundSql ins = FillSettingsInsert(id, &ok);
        QVERIFY(ok);
        QCOMPARE(ins.binds.size(), 107);
        QVERIFY(!ins.sql.contains('@'));
        QVERIFY(Db::exec(ins.sql, ins.binds));
        // The copy gets a new ID, and then every defined column, compared as text, must equal the
        // source row.
        const int copy = Db::scalar("SELECT MAX(ID) FROM 환경설정").toInt();
        QVERIFY(copy != id);
        QSqlQuery a = Db::run("SELECT * FROM 환경설정 WHERE ID = ?", {id});
        QSqlQuery b = Db::run("SELECT * FROM 환경설정 WHERE ID = ?", {copy});
        QVERIFY(a.next() && b.next());
        for (const StoreColumnDef &c : StoreSettings::columns()) {
            const QString n = QString::fromUtf8(c.name);
            QCOMPARE(b.record().value(n).toString(), a.record().value(n).toString());
        }
    }

    void errorRecordCarriesShopAndSalesperson()
    {
        writeIni("[TmpPrivate]\n담당자=박점원\n");
        LoadIniSettings();
        insertRow("0001", "행복마트");
        LoadStoreSettings();
        // The log is removed so the read below holds exactly one entry.
        QFile::remove(errorLogPath());
        // The message's line break becomes a space. The entry is tab-separated: source, message,
        // store name, first phone, then the salesperson from the INI, and it ends in one newline.
        logError("cls전표마스터.UpDate", "디스크 가득참\n두번째 줄");
        QFile f(errorLogPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(f.readAll());
        QVERIFY(line.contains("cls전표마스터.UpDate\t디스크 가득참 두번째 줄\t행복마트\t02-1\t박점원"));
        QCOMPARE(line.count('\n'), 1);
    }

    // The settings screens save through one operation: what it wrote reads back.
    void storeRowSavedReloadsEqual()
    {
        const int id = insertRow("0001", "본점");
        LoadStoreSettings();
        QCOMPARE(app().SettingsId, id);
        // Only these columns are written to the SettingsId row. An empty text and a double are
        // included to check that both survive the round trip.
        const StoreRowValues values = {{"OfficeName", "O'Brien 상회"}, {"telNo22", "031-123-4567"}, {"단가단계", 3},
                                       {"판매단가_적용률", 7.25},       {"사이즈별관리", 1},         {"할인_시작일", ""}};
        QVERIFY(SaveStoreSettingsRow(values));
        QVERIFY(TestDb::sink().messages.isEmpty());
        const QVariantMap row = LoadStoreSettingsRow();
        for (const auto &v : values) {
            // Doubles compare as numbers, so 7.25 matches whatever text form the database returns.
            if (v.second.typeId() == QMetaType::Double)
                QCOMPARE(row.value(v.first).toDouble(), v.second.toDouble());
            else
                QCOMPARE(row.value(v.first).toString(), v.second.toString());
        }
        QCOMPARE(row.value("관리자로그인").toInt(), 1); // columns not given stay
        // Saving over an existing row updates it and adds no second row.
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 환경설정").toInt(), 1);
        LoadStoreSettings();
        QCOMPARE(settings().store.text("OfficeName"), QString("O'Brien 상회"));
        QCOMPARE(settings().store.real("판매단가_적용률"), 7.25);
    }

    void storeRowInsertedWhenMissing()
    {
        app().StoreCode = "0003";
        LoadStoreSettings();
        // The PC screen only updates an existing row.
        QVERIFY(SaveStoreSettingsRow({{"영문상호", "Main"}}, false));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 환경설정").toInt(), 0);
        // The default save inserts a row for the current store when none exists and points
        // SettingsId at it.
        QVERIFY(SaveStoreSettingsRow({{"OfficeName", "새 매장"}}));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 환경설정").toInt(), 1);
        QCOMPARE(Db::scalar("SELECT 매장코드 FROM 환경설정 WHERE ID = ?", {app().SettingsId}).toString(), QString("0003"));
        // The store code is put back for the tests that follow.
        app().StoreCode = "0001";
    }

    void storeRowFailureKeepsOldRow_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("column");
        // Each marker is SQL text whose statement is made to fail. The last case injects nothing
        // and instead passes a column text that is not a single column, which the save must
        // refuse.
        QTest::newRow("update fails") << true << "UPDATE 환경설정 SET" << "OfficeName";
        QTest::newRow("row unreadable") << true << "SELECT ID FROM 환경설정 WHERE ID" << "OfficeName";
        // The insert went in; reading its ID fails, so the insert must go too.
        QTest::newRow("insert half done") << false << "SELECT MAX(ID) FROM 환경설정" << "OfficeName";
        QTest::newRow("unknown column") << true << "" << "OfficeName = 'x', 매장코드";
    }

    void storeRowFailureKeepsOldRow()
    {
        QFETCH(bool, existing);
        QFETCH(QString, marker);
        QFETCH(QString, column);
        // Without an existing row, SettingsId 777 matches nothing, so the save takes the insert
        // path.
        const int id = existing ? insertRow("0001", "본점") : 777;
        app().SettingsId = id;
        Db::setFailureInjection(marker);
        const bool ok = SaveStoreSettingsRow({{column, "바뀐 이름"}, {"단가단계", 4}});
        Db::setFailureInjection(QString());
        // Every failure must give exactly one critical message and leave SettingsId alone. The
        // table must keep its old state: the old name, 단가단계 at 0, or no row at all.
        QVERIFY(!ok);
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QVERIFY(TestDb::sink().contains("환경설정을 저장하지 못했습니다."));
        QCOMPARE(TestDb::sink().messages[0].icon, MsgIcon::Critical);
        QCOMPARE(app().SettingsId, id);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 환경설정").toInt(), existing ? 1 : 0);
        if (existing) {
            QCOMPARE(Db::scalar("SELECT OfficeName FROM 환경설정").toString(), QString("본점"));
            QCOMPARE(Db::scalar("SELECT 단가단계 FROM 환경설정").toInt(), 0);
        }
    }

    void storeRowCopiedForAnotherStore()
    {
        const int id = insertRow("0001", "본점");
        // The row is duplicated under store 0002, and the new, higher ID is returned.
        const int copy = CopyStoreSettingsRow(id, "0002");
        QVERIFY(copy > id);
        QCOMPARE(Db::scalar("SELECT OfficeName FROM 환경설정 WHERE ID = ?", {copy}).toString(), QString("본점"));
        QCOMPARE(Db::scalar("SELECT 매장코드 FROM 환경설정 WHERE ID = ?", {copy}).toString(), QString("0002"));
        // StoreSettingsRows lists both rows, with the copy second.
        const QList<StoreRowInfo> rows = StoreSettingsRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].storeCode, QString("0002"));
        // A copy whose new ID cannot be read leaves nothing behind.
        Db::setFailureInjection("SELECT MAX(ID) FROM 환경설정");
        // A failed copy returns -1, reports a message and rolls back, so the count stays 2.
        QCOMPARE(CopyStoreSettingsRow(id, "0003"), -1);
        Db::setFailureInjection(QString());
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 환경설정").toInt(), 2);
        QVERIFY(TestDb::sink().contains("환경설정을 복사하지 못했습니다."));
    }

    void fillMissingRowReportsFailure()
    {
        bool ok = true;
        // A missing ID must set ok to false; the returned insert is ignored.
        FillSettingsInsert(999, &ok);
        QVERIFY(!ok);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
