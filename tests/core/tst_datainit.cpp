#include "TestDb.h"
#include "core/AppState.h"
#include "core/Backup.h"
#include "core/Clock.h"
#include "core/DataInit.h"
#include "core/Db.h"
#include "core/Money.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/ui/ConfigVornForm.h"
#include "slips/InitBalance.h"
#include <QDir>
#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace Qt::StringLiterals;

// Initialization of parts of the store database from 업체환경설정.
class TestDataInit : public QObject
{
    Q_OBJECT

    // One row in every column of the table, values made from n.
    static void seed(const SchemaTable &t, int n)
    {
        QStringList cols, marks;
        QVariantList binds;
        for (const SchemaColumn &c : t.columns) {
            if (c.type == QLatin1Char('A'))
                continue;
            cols << c.name;
            marks << u"?"_s;
            if (c.type == QLatin1Char('T'))
                binds << u"v%1"_s.arg(n);
            else if (c.type == QLatin1Char('R'))
                binds << n + 0.5;
            else
                binds << n;
        }
        Db::run(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(t.name, cols.join(u','), marks.join(u',')), binds);
    }
    static void seedAll()
    {
        for (const SchemaTable &t : Schema::tables())
            for (int n = 1; n <= 2; ++n)
                seed(t, n);
    }
    // Every row of a table as text, sorted; the backup's own history rows left out.
    static QStringList rows(const QString &table)
    {
        QStringList r;
        QSqlQuery q(Db::main());
        q.exec(u"SELECT * FROM "_s + table);
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i)
                v << q.value(i).toString();
            const QString line = v.join(u'|');
            if (table == QLatin1String("PATCH_HIST") && line.contains(QLatin1String("DB BACKUP")))
                continue;
            r << line;
        }
        r.sort();
        return r;
    }
    static QHash<QString, QStringList> snapshot()
    {
        QHash<QString, QStringList> s;
        for (const SchemaTable &t : Schema::tables())
            s.insert(t.name, rows(t.name));
        return s;
    }
    static void partner(const QString &code, int kind, qint64 balanceWon = 0)
    {
        Db::run(u"INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, DEL_CHK, 미금액) VALUES (?, ?, ?, 0, ?)"_s,
                {code, code, kind, Money::won(balanceWon).raw()});
    }
    static void slip(const QString &number, const QString &code, int kind, qint64 openWon)
    {
        Db::run(u"INSERT INTO 전표마스터 (작업일자, 전표번호, 거래처코드, 전표종류, 미대금, 거래금액, 매장코드, Del_Chk, 비고) "
                               "VALUES ('20260301', ?, ?, ?, ?, ?, '0001', 0, '')"_s,
                {number, code, kind, Money::won(openWon).raw(), Money::won(openWon).raw()});
        Db::run(u"INSERT INTO 입출상품 (작업일자, 전표번호, 일련번호, 제품코드, 매장코드) VALUES ('20260301', ?, 1, 'P1', '0001')"_s,
                {number});
    }
    static QStringList partners()
    {
        QStringList r;
        for (const QVariantList &row : Db::select(u"SELECT 거래처코드 FROM 거래처마스터 ORDER BY 거래처코드"_s))
            r << row[0].toString();
        return r;
    }
    static int count(const QString &table) { return Db::scalar(u"SELECT COUNT(*) FROM "_s + table).toInt(); }
    static qint64 balance(const QString &code)
    {
        return Money::fromDb(Db::scalar(u"SELECT 미금액 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {code})).raw() /
               Money::Scale;
    }

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        InitBalance::install();
    }
    void cleanupTestCase()
    {
        Clock::setFixed({});
        Db::setFailureInjection(QString());
        TestDb::close();
    }
    void init()
    {
        TestDb::clearAll();
        Db::run(u"DELETE FROM PATCH_HIST"_s);
        Db::setFailureInjection(QString());
        Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(10, 20, 30)));
        QDir(DbBackup::folder()).removeRecursively();
        QDir().mkpath(DbBackup::folder());
        app().UserLevel = 5;
    }

    // Everything goes but the system tables; the default staff member and
    // partners come back, the store registration is asked again.
    void fullKeepsSystemTables()
    {
        seedAll();
        SaveIniSetting(u"매장등록"_s, u"0001"_s);
        SaveIniSetting(u"기초코드등록"_s, u"1"_s);
        // A running shop has claimed its settings row already.
        LoadStoreSettings();
        const QHash<QString, QStringList> before = snapshot();
        RecordingSink &s = TestDb::sink();
        DataInit d;
        QVERIFY(d.start(DataInit::Everything));
        QVERIFY(s.contains(u"정말 전체초기화을 하시겠습니까?"_s));
        QCOMPARE(s.messages.last().title, u"초기화완료"_s);
        QVERIFY(s.messages.last().text.startsWith(u"중요정보가 초기화 되었으므로, 모든폼을 종료합니다."_s));
        QVERIFY(!d.backupFile().isEmpty() && QFileInfo::exists(d.backupFile()));
        QVERIFY(s.messages.last().text.contains(QFileInfo(d.backupFile()).fileName()));
        for (const QString &t : DataInit::systemTables()) {
            QVERIFY2(!before.value(t).isEmpty(), qPrintable(t));
            QCOMPARE(rows(t), before.value(t));
        }
        QCOMPARE(count(u"직원관리"_s), 1);
        QCOMPARE(Db::scalar(u"SELECT 담당코드 FROM 직원관리"_s).toString(), u"0000000001"_s);
        QCOMPARE(partners(), (QStringList{"X00000", "X00001"}));
        for (const SchemaTable &t : Schema::tables())
            if (!DataInit::systemTables().contains(t.name) && t.name != u"직원관리"_s &&
                t.name != u"거래처마스터"_s)
                QVERIFY2(count(t.name) == 0, qPrintable(t.name));
        QCOMPARE(settings().ini.text(u"매장등록"_s), QString());
        QCOMPARE(settings().ini.num(u"기초코드등록"_s), 0);
    }

    void tableKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("emptied");
        QTest::addColumn<QStringList>("changed");
        QTest::newRow("products") << int(DataInit::Products) << QStringList{"사용상품", "바로가기상품"} << QStringList{};
        QTest::newRow("staff") << int(DataInit::Staff) << QStringList{} << QStringList{"직원관리"};
        QTest::newRow("codes") << int(DataInit::Codes)
                               << QStringList{"거래처분류코드", "고객분류코드", "기념일코드", "상품구분코드", "상품분류코드",
                                              "코드마스터", "코드대분류", "코드중분류", "코드소분류"}
                               << QStringList{};
        QTest::newRow("warehouse") << int(DataInit::Warehouse) << QStringList{"창고입출전표"} << QStringList{"사용상품"};
        QTest::newRow("average cost") << int(DataInit::AverageCost) << QStringList{} << QStringList{"사용상품"};
        QTest::newRow("carry-over") << int(DataInit::CarryOver) << QStringList{"거래처이월", "제품정보", "마감이력"}
                                    << QStringList{};
        QTest::newRow("cards") << int(DataInit::Cards) << QStringList{"신용결제마스터", "신용가맹점", "신용가맹점정보"}
                               << QStringList{};
        QTest::newRow("patch history") << int(DataInit::PatchHistory) << QStringList{"PATCH_HIST"} << QStringList{};
        QTest::newRow("store registration") << int(DataInit::StoreRegistration) << QStringList{} << QStringList{};
    }
    // Each kind empties or changes its own tables and no other.
    void tableKinds()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, emptied);
        QFETCH(QStringList, changed);
        seedAll();
        Db::run(u"UPDATE 사용상품 SET 평균단가 = 입고단가 + 7"_s);
        LoadStoreSettings();
        const QHash<QString, QStringList> before = snapshot();
        QVERIFY(DataInit().start(kind));
        for (const SchemaTable &t : Schema::tables()) {
            if (emptied.contains(t.name))
                QVERIFY2(count(t.name) == 0, qPrintable(t.name));
            else if (changed.contains(t.name))
                QVERIFY2(rows(t.name) != before.value(t.name), qPrintable(t.name));
            else if (!(kind == DataInit::PatchHistory && t.name == QLatin1String("PATCH_HIST")))
                QVERIFY2(rows(t.name) == before.value(t.name), qPrintable(t.name));
        }
        if (kind == DataInit::Staff)
            QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 직원관리 WHERE 담당코드 = '0000000001' AND Uid = '관리자'"_s).toInt(), 1);
        if (kind == DataInit::AverageCost)
            QCOMPARE(count(u"사용상품 WHERE 평균단가 <> 입고단가"_s), 0);
    }

    void partnerKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("slipsLeft");
        QTest::newRow("customers") << int(DataInit::Customers) << QStringList{"A0", "A1", "X00000", "X00001"}
                                   << QStringList{"1", "2", "5", "6"};
        QTest::newRow("partners") << int(DataInit::Partners) << QStringList{"C1", "C2", "X00000", "X00001"}
                                  << QStringList{"3", "4", "5", "6"};
    }
    // Partners or customers go with their slips and lines; the default
    // partners and the other side stay.
    void partnerKinds()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, left);
        QFETCH(QStringList, slipsLeft);
        partner("A0", 0);
        partner("A1", 1);
        partner("C1", 3);
        partner("C2", 3);
        partner("X00000", 0);
        partner("X00001", 1);
        // The default codes kept even when a shop gave them kind 3.
        Db::run(u"UPDATE 거래처마스터 SET 거래구분 = 3 WHERE 거래처코드 = 'X00001'"_s);
        const QStringList codes{"A0", "A1", "C1", "C2", "X00000", "X00001"};
        for (int i = 0; i < codes.size(); ++i)
            slip(QString::number(i + 1), codes[i], 1, 0);
        Db::run(u"INSERT INTO 사은점수이력 (거래처코드) VALUES ('C1')"_s);
        TestDb::sink().clear();
        QVERIFY(DataInit().start(kind));
        QVERIFY(TestDb::sink().contains(u"거래처나 고객을 초기화 하면, 해당되는 전표도 함께 초기화 됩니다"_s));
        QCOMPARE(partners(), left);
        QStringList numbers;
        for (const QVariantList &r : Db::select(u"SELECT 전표번호 FROM 전표마스터 ORDER BY 전표번호"_s))
            numbers << r[0].toString();
        QCOMPARE(numbers, slipsLeft);
        QCOMPARE(count(u"입출상품"_s), int(slipsLeft.size()));
        QCOMPARE(count(u"사은점수이력"_s), kind == DataInit::Customers ? 0 : 1);
    }

    void failureLeavesAll_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("keep");
        QTest::newRow("customers") << int(DataInit::Customers) << u"사은점수이력"_s << false;
        QTest::newRow("partners") << int(DataInit::Partners) << u"DELETE FROM 거래처마스터"_s << false;
        QTest::newRow("staff") << int(DataInit::Staff) << u"INSERT INTO 직원관리"_s << false;
        QTest::newRow("slips") << int(DataInit::Slips) << u"입출상품"_s << false;
        QTest::newRow("slips keeping") << int(DataInit::Slips) << u"SET 평균단가 = 0"_s << true;
        QTest::newRow("codes") << int(DataInit::Codes) << u"코드중분류"_s << false;
        QTest::newRow("everything") << int(DataInit::Everything) << u"INSERT INTO 거래처마스터"_s << false;
    }
    // A statement failing halfway leaves the database as it was, and says so.
    void failureLeavesAll()
    {
        QFETCH(int, kind);
        QFETCH(QString, marker);
        QFETCH(bool, keep);
        seedAll();
        partner("B1", 1, 700);
        slip("9", "B1", 1, 700);
        const QHash<QString, QStringList> before = snapshot();
        Db::setFailureInjection(marker);
        RecordingSink &s = TestDb::sink();
        s.clear();
        DataInit d;
        QVERIFY(!d.start(kind, keep));
        Db::setFailureInjection(QString());
        QCOMPARE(s.messages.last().title, u"초기화오류"_s);
        QVERIFY(s.messages.last().text.contains(QFileInfo(d.backupFile()).fileName()));
        QVERIFY(!s.contains(u"초기화완료"_s));
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(rows(it.key()) == it.value(), qPrintable(it.key()));
    }

    // Only the service login initializes; no is no; nothing is backed up then.
    void refusedOrCancelled_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("answer");
        QTest::newRow("owner") << 3 << true;
        QTest::newRow("no") << 5 << false;
    }
    void refusedOrCancelled()
    {
        QFETCH(int, level);
        QFETCH(bool, answer);
        app().UserLevel = level;
        partner("A1", 1);
        TestDb::sink().defaultAnswer = answer;
        QVERIFY(!DataInit().start(DataInit::Partners));
        QCOMPARE(partners(), QStringList{"A1"});
        QVERIFY(DbBackup::listBackups().isEmpty());
    }

    void slipKinds_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("balances kept") << true;
        QTest::newRow("balances cleared") << false;
    }
    // Slips go; with the option each open balance is carried by one
    // balance slip of the partner's side and the balances stay.
    void slipKinds()
    {
        QFETCH(bool, keep);
        partner("S1", 0, 999); // stored balance wrong: the recalculation mends it
        partner("K1", 1, 0);
        partner("K2", 3, 0);
        slip("1", "S1", 0, 5000);
        slip("2", "K1", 1, 12000);
        slip("3", "K1", 6, 0);
        Db::run(u"UPDATE 전표마스터 SET 결제 = ? WHERE 전표번호 = '3'"_s, {Money::won(2000).raw()});
        slip("4", "K2", 1, 0);
        Db::run(u"UPDATE 사용상품 SET 재고수량 = 1"_s);
        TestDb::sink().clear();
        QVERIFY(DataInit().start(DataInit::Slips, keep));
        QCOMPARE(count(u"입출상품"_s), 0);
        if (!keep) {
            QCOMPARE(count(u"전표마스터"_s), 0);
            QCOMPARE(balance("S1"), 0);
            QCOMPARE(balance("K1"), 0);
            return;
        }
        QVERIFY(!TestDb::sink().progressTexts.isEmpty());
        const Db::Rows left = Db::select(u"SELECT 거래처코드, 전표종류, 미대금, 비고, 작업일자 FROM 전표마스터 ORDER BY 거래처코드"_s);
        QCOMPARE(left.size(), 2);
        QCOMPARE(left[0][0].toString(), u"K1"_s);
        QCOMPARE(left[0][1].toInt(), 9);
        QCOMPARE(Money::fromDb(left[0][2]).raw() / Money::Scale, 10000);
        QCOMPARE(left[0][3].toString(), u"@@@ 초기화 조정전표 발행 @@@"_s);
        QCOMPARE(left[0][4].toString(), u"20260314"_s);
        QCOMPARE(left[1][0].toString(), u"S1"_s);
        QCOMPARE(left[1][1].toInt(), 8);
        QCOMPARE(balance("S1"), 5000);
        QCOMPARE(balance("K1"), 10000);
        QCOMPARE(balance("K2"), 0);
    }

    // A partner whose recalculation fails stops the slip initialization
    // before anything is deleted.
    void recalculationFailure()
    {
        partner("K1", 1, 10);
        slip("1", "K1", 1, 10);
        DataInit::BalanceHooks saved = DataInit::hooks();
        DataInit::hooks().recalculate = [](const QString &) { throw SqlError("boom", QString(), QString()); };
        RecordingSink &s = TestDb::sink();
        s.clear();
        const bool ok = DataInit().start(DataInit::Slips, true);
        DataInit::hooks() = saved;
        QVERIFY(!ok);
        QVERIFY(s.contains(u"거래처 금액 쟤계산시 오류가 발생하였습니다."_s));
        bool titled = false;
        for (const SinkMessage &m : s.messages)
            titled |= m.title == u"쟤계산오류"_s;
        QVERIFY(titled);
        QCOMPARE(count(u"전표마스터"_s), 1);
        QCOMPARE(balance("K1"), 10);
    }

    // The screen's commands: one per kind; the slip one with the option.
    void screenCommands()
    {
        partner("S1", 0);
        slip("1", "S1", 0, 3000);
        ConfigVornForm f;
        auto *tabs = f.findChild<QTabWidget *>(u"tabConfig"_s);
        QVERIFY(tabs);
        tabs->setCurrentWidget(f.findChild<QWidget *>(u"pageInit"_s));
        for (int k = 0; k < DataInit::KindCount; ++k)
            QVERIFY(f.findChild<QPushButton *>(u"cmd초기화_%1"_s.arg(k)));
        if (qEnvironmentVariableIsSet("TARVIX_SHOT")) {
            f.resize(1000, 700);
            f.show();
            QTest::qWait(200);
            f.grab().save(qEnvironmentVariable("TARVIX_SHOT"));
        }
        f.findChild<QCheckBox *>(u"chk잔액유지"_s)->setChecked(true);
        TestDb::sink().clear();
        QTest::mouseClick(f.findChild<QPushButton *>(u"cmd초기화_4"_s), Qt::LeftButton);
        QVERIFY(TestDb::sink().contains(u"정말 전표초기화을 하시겠습니까?"_s));
        QVERIFY(TestDb::sink().contains(u"중요정보가 초기화 되었으므로, 모든폼을 종료합니다."_s));
        QCOMPARE(Db::scalar(u"SELECT 비고 FROM 전표마스터"_s).toString(), u"@@@ 초기화 조정전표 발행 @@@"_s);
        QCOMPARE(balance("S1"), 3000);
    }
};

QTEST_MAIN(TestDataInit)
#include "tst_datainit.moc"
