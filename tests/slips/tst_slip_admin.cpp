// The command-line tool: demo data pass the check; damaged figures are
// reported with a non-zero exit status and repaired by replay and recalc.
#include "SlipFixture.h"
#include "TestDb.h"
#include "core/Paths.h"
#include <QProcess>
#include <QTest>

namespace {
struct Run
{
    int status = -1;
    QString out;
};

Run admin(const QStringList &args)
{
    QProcess p;
    QStringList all;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (TestDb::usePg()) {
        const QString host = env.value("TARVIX_PG_HOST", "127.0.0.1") + ":" + env.value("TARVIX_PG_PORT", "5432");
        all << "--pg" << host + "/" + env.value("TARVIX_PG_DB", "postgres") + "/" + env.value("TARVIX_PG_USER", "postgres");
        // The test's own schema.
        env.insert("PGOPTIONS", "-c search_path=" + Db::scalar("SELECT current_schema()").toString());
        env.insert("PGPASSWORD", env.value("TARVIX_PG_PASSWORD"));
    } else {
        all << "--sqlite" << Paths::inProgram("Data/KvMain.db");
    }
    all << "--home" << TestDb::programFolder();
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(TVX_ADMIN), all + args);
    Run r;
    if (!p.waitForFinished(600000))
        return r;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    return r;
}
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
        Run r = admin({"demo", "--scale", "0.004", "--year", "2024"});
        QVERIFY2(r.status == 0, qPrintable(r.out));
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
        Db::run("UPDATE 사용상품 SET 재고수량 = 재고수량 + 1 WHERE 제품코드 = ?", {product});
        Db::run("UPDATE 거래처마스터 SET 미금액 = 미금액 + 10, 현재포인트 = 현재포인트 + 1 WHERE 거래처코드 = ?", {partner});
        r = admin({"check"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.out.contains("[재고] " + product), qPrintable(r.out));
        QVERIFY2(r.out.contains("[거래처] " + partner), qPrintable(r.out));
        QVERIFY2(r.out.contains("[사은점수] " + partner), qPrintable(r.out));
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
};

QTEST_GUILESS_MAIN(TestSlipAdmin)
#include "tst_slip_admin.moc"
