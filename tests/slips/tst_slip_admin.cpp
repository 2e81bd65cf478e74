// The command-line tool: demo data pass the check; damaged figures are
// reported with a non-zero exit status and repaired by replay and recalc.
#include "AdminTool.h"
#include "SlipFixture.h"
#include "TestDb.h"
#include "core/ConnectionUtility.h"
#include "core/PatchHist.h"
#include "core/Paths.h"
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

namespace {
using AdminTool::Run;

// The tool alone: no database chosen for it; extra environment on top.
Run adminIn(const QStringList &args, const QMap<QString, QString> &extraEnv = {}, QString *errOut = nullptr)
{
    // Starts the tool as a child process with the system environment plus extraEnv. It waits at
    // most 600000 ms; on timeout it returns the Run as default-constructed. Standard error is
    // appended to out and, when errOut is given, also returned apart, so the help test can require
    // it to be empty.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = extraEnv.cbegin(); it != extraEnv.cend(); ++it)
        env.insert(it.key(), it.value());
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(TVX_ADMIN), args);
    Run r;
    if (!p.waitForFinished(600000))
        return r;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (errOut)
        *errOut = err;
    r.out += err;
    return r;
}

// Goes through AdminTool::run with the same timeout. The tests below read the tool's results with
// Db, so the tool must work on the database this test process has open.
Run admin(const QStringList &args) { return AdminTool::run(QString::fromUtf8(TVX_ADMIN), args, 600000); }
}

class TestSlipAdmin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }

    void demoCheckAndRepair()
    {
        TestDb::clearAll();
        // The patch record is removed first, so the check further down shows that the demo writes
        // it again.
        Db::run("DELETE FROM PATCH_HIST WHERE KV_ETC = '창고재계산'");
        Run r = admin({"demo", "--scale", "0.004", "--year", "2024"});
        QVERIFY2(r.status == 0, qPrintable(r.out));
        // It says which database it fills and shows its progress with counts.
        QVERIFY2(r.out.contains("데이타베이스: " + QString(TestDb::usePg() ? "PostgreSQL " : "SQLite " + Paths::inProgram("Data/KvMain.db"))),
                 qPrintable(r.out));
        // Progress must stand on lines of its own: products as 80/80, and recalculation counts
        // that may contain thousands separators.
        QVERIFY2(r.out.contains(QRegularExpression("\\n상품 80/80\\n")), qPrintable(r.out));
        QVERIFY2(r.out.contains(QRegularExpression("\\n재고 재계산 [0-9,]+/[0-9,]+\\n")), qPrintable(r.out));
        // The demo has just recalculated every product: the start-up notice stays quiet.
        TestDb::sink().clear();
        // Because the demo has just written the patch record, the start-up notice must not appear.
        WarehouseRecalcNotice();
        QVERIFY(!TestDb::sink().contains("업데이트로 인하여"));
        QVERIFY(Db::exists("SELECT 1 FROM PATCH_HIST WHERE KV_ETC = '창고재계산'"));
        // Minimum sizes the demo reaches at scale 0.004; every barcode it makes has 13 characters.
        QVERIFY(Fx::count("SELECT COUNT(*) FROM 전표마스터") > 1000);
        QVERIFY(Fx::count("SELECT COUNT(*) FROM 입출상품") > 2000);
        QVERIFY(Fx::count("SELECT COUNT(*) FROM 사은점수이력 WHERE 사용구분 = 1") > 0);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 사용상품 WHERE length(바코드) <> 13"), 0);
        r = admin({"check"});
        QVERIFY2(r.status == 0, qPrintable(r.out));
        QVERIFY(r.out.contains("차이 없음"));
        // A second demo on the same shop is refused.
        QCOMPARE(admin({"demo", "--scale", "0.004"}).status, 2);

        const QString product = Db::scalar("SELECT MIN(제품코드) FROM 사용상품").toString();
        const QString partner = Db::scalar("SELECT MIN(거래처코드) FROM 거래처마스터 WHERE 거래구분 = 3").toString();
        // Damage on purpose: +1 stock on the smallest product code, and +10 owed and +1 point on
        // the smallest partner with 거래구분 3.
        Db::run("UPDATE 사용상품 SET 재고수량 = 재고수량 + 1 WHERE 제품코드 = ?", {product});
        Db::run("UPDATE 거래처마스터 SET 미금액 = 미금액 + 10, 현재포인트 = 현재포인트 + 1 WHERE 거래처코드 = ?", {partner});
        r = admin({"check"});
        // Status 1 means differences were found. Each one is reported with its bracketed kind and
        // code, so two damaged rows give three reports.
        QCOMPARE(r.status, 1);
        QVERIFY2(r.out.contains("[재고] " + product), qPrintable(r.out));
        QVERIFY2(r.out.contains("[거래처] " + partner), qPrintable(r.out));
        QVERIFY2(r.out.contains("[사은점수] " + partner), qPrintable(r.out));
        // replay runs before recalc, and after both the check is clean again with status 0.
        QCOMPARE(admin({"replay"}).status, 0);
        QCOMPARE(admin({"recalc"}).status, 0);
        r = admin({"check"});
        QVERIFY2(r.status == 0, qPrintable(r.out));
    }

    void badArguments()
    {
        QCOMPARE(admin({}).status, 2);
        QCOMPARE(admin({"frobnicate"}).status, 2);
    }

    void helpOnStandardOutput()
    {
        QString err;
        // Help exits 0 with nothing on standard error, and it must name every command, option and
        // environment variable in the list.
        const Run r = adminIn({"--help"}, {}, &err);
        QCOMPARE(r.status, 0);
        QVERIFY(err.isEmpty());
        for (const char *word : {"check", "demo", "replay", "recalc", "--home", "--sqlite", "--pg", "--store", "--wait", "--scale",
                                 "--seed", "--year", "--help", "PGPASSWORD", "TARVIX_HOME"})
            QVERIFY2(r.out.contains(QString::fromUtf8(word)), word);
    }

    // A wrong value is named in the message; nothing runs.
    void badOptionValues_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");
        // Each bad value must appear in quotes in the message; a missing value or an unknown
        // option or command is named as it was typed.
        QTest::newRow("scale") << QStringList{"--scale", "abc", "demo"} << "\"abc\"";
        QTest::newRow("negative scale") << QStringList{"--scale", "-1", "demo"} << "\"-1\"";
        QTest::newRow("year") << QStringList{"--year", "19x", "demo"} << "\"19x\"";
        QTest::newRow("seed") << QStringList{"--seed", "many", "demo"} << "\"many\"";
        QTest::newRow("wait") << QStringList{"--wait", "0", "check"} << "\"0\"";
        QTest::newRow("pg") << QStringList{"--pg", "localhost", "check"} << "\"localhost\"";
        QTest::newRow("value missing") << QStringList{"check", "--home"} << "--home 다음에 값이 없습니다";
        QTest::newRow("unknown option") << QStringList{"--force", "check"} << "--force";
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << "frobnicate";
    }
    void badOptionValues()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        // home and ini lie in a fresh temporary folder and do not exist yet. Neither may exist
        // after the refusal, so values are checked before anything is created.
        QTemporaryDir dir;
        const QString home = dir.filePath("home"), ini = dir.filePath("ini");
        const Run r = adminIn(QStringList{"--home", home} + args, {{"TARVIX_INI_DIR", ini}});
        QCOMPARE(r.status, 2);
        QVERIFY2(r.out.contains(named), qPrintable(r.out));
        QVERIFY(!QFileInfo::exists(home));
        QVERIFY(!QFileInfo::exists(ini));
    }

    // Only demo starts a new shop: other commands on a new folder create nothing.
    void nothingCreatedWithoutDemo_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("check") << "check";
        QTest::newRow("replay") << "replay";
        QTest::newRow("recalc") << "recalc";
    }
    void nothingCreatedWithoutDemo()
    {
        QFETCH(QString, command);
        QTemporaryDir dir;
        const QString home = dir.filePath("home"), ini = dir.filePath("ini");
        // Pointed at an empty program folder, each of these commands exits 2 naming
        // home/Data/KvMain.db, and creates neither the folder nor the ini folder.
        Run r = adminIn({"--home", home, command}, {{"TARVIX_INI_DIR", ini}});
        QCOMPARE(r.status, 2);
        QVERIFY2(r.out.contains("데이타 파일이 없습니다: " + home + "/Data/KvMain.db"), qPrintable(r.out));
        QVERIFY(!QFileInfo::exists(home));
        QVERIFY(!QFileInfo::exists(ini));
        const QString file = dir.filePath("typo.db");
        // The same holds for an explicit --sqlite path: the missing file is named and not created.
        r = adminIn({"--sqlite", file, command}, {{"TARVIX_INI_DIR", ini}});
        QCOMPARE(r.status, 2);
        QVERIFY2(r.out.contains("데이타 파일이 없습니다: " + file), qPrintable(r.out));
        QVERIFY(!QFileInfo::exists(file));
    }

    // Two program folders on one PC: the tool works on the folder it is given.
    void programFolderChoosesDatabase()
    {
        // Runs only on SQLite, where the program folder decides which file is used.
        if (TestDb::usePg())
            QSKIP("the program folder names the file database");
        QTemporaryDir dir;
        const QString a = dir.filePath("A"), b = dir.filePath("B");
        const QMap<QString, QString> env{{"TARVIX_INI_DIR", dir.filePath("ini")}};
        // Two demos in folders A and B, B with another seed. The demo on B must report B's file
        // and folder, and check on B must be clean.
        Run r = adminIn({"--home", a, "demo", "--scale", "0.004"}, env);
        QVERIFY2(r.status == 0, qPrintable(r.out));
        r = adminIn({"--home", b, "demo", "--scale", "0.004", "--seed", "7"}, env);
        QVERIFY2(r.status == 0, qPrintable(r.out));
        QVERIFY2(r.out.contains("데이타베이스: SQLite " + b + "/Data/KvMain.db (프로그램 폴더 " + b + ")"), qPrintable(r.out));
        r = adminIn({"--home", b, "check"}, env);
        QVERIFY2(r.status == 0, qPrintable(r.out));
        QVERIFY2(r.out.contains("데이타베이스: SQLite " + b + "/Data/KvMain.db"), qPrintable(r.out));
        QVERIFY(r.out.contains("차이 없음"));
        QVERIFY(QFile::exists(a + "/Data/KvMain.db"));
        QVERIFY(QFile::exists(b + "/Data/KvMain.db"));
        // The same from the environment.
        r = adminIn({"check"}, {{"TARVIX_INI_DIR", dir.filePath("ini")}, {"TARVIX_HOME", a}});
        QVERIFY2(r.out.contains("데이타베이스: SQLite " + a + "/Data/KvMain.db"), qPrintable(r.out));
    }

    // Another PC holds a write: the tool waits with progress up to --wait.
    void waitsForLongHeldWrite()
    {
        if (TestDb::usePg())
            QSKIP("file locks of the embedded database");
        QString e;
        // A second connection stands for the other PC. The block around the query ends hold before
        // the connection is closed below.
        QVERIFY2(TestDb::openExtra("otherPc", &e), qPrintable(e));
        {
            QSqlQuery hold(QSqlDatabase::database("otherPc"));
            // BEGIN IMMEDIATE takes the write lock at once, and the UPDATE keeps work pending
            // under it.
            QVERIFY(hold.exec("BEGIN IMMEDIATE"));
            QVERIFY(hold.exec("UPDATE 직원관리 SET 담당자명 = '저장중'"));
            // With --wait 1 the tool gives up with status 2 and says it waited.
            Run r = adminIn(AdminTool::databaseArgs() + QStringList{"--wait", "1", "check"});
            QCOMPARE(r.status, 2);
            QVERIFY2(r.out.contains("기다렸지만"), qPrintable(r.out));

            QProcess p;
            p.start(QString::fromUtf8(TVX_ADMIN), AdminTool::databaseArgs() + QStringList{"--wait", "60", "check"});
            QVERIFY(p.waitForStarted());
            // The pause lets the second run meet the lock and print its waiting message before
            // COMMIT releases it; after that it must finish with status 0.
            QThread::msleep(1500);
            QVERIFY(hold.exec("COMMIT"));
            QVERIFY(p.waitForFinished(60000));
            const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
            QVERIFY2(p.exitCode() == 0, qPrintable(out));
            QVERIFY2(out.contains("다른 PC에서 데이타를 저장하고 있어 기다리고 있습니다"), qPrintable(out));
        }
        ConnectionUtility::close("otherPc");
    }
};

// No widgets are needed.
QTEST_GUILESS_MAIN(TestSlipAdmin)
#include "tst_slip_admin.moc"
