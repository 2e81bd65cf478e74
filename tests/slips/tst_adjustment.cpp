// Adjustment slips as the screens enter them: stock as of the work date,
// duplicate refusal, save, edit and delete through the posting service.
#include "SlipFixture.h"
#include "TestDb.h"
#include "core/Settings.h"
#include "slips/AdjustmentSlip.h"
#include <QtTest>

using namespace Qt::StringLiterals;

class TestAdjustment : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    // Each test starts from an empty database with the shop fixture, practice mode off, products
    // P1 (barcode 8800000000017) and P2, and supplier S00001. A purchase of 10 P1 at 1,000 dated
    // 20250301 gives P1 a stock of 10 at a cost of 1,000.
    void init()
    {
        TestDb::clearAll();
        Fx::shop();
        settings().ini.set(u"전표연습모드"_s, 0);
        Fx::product(u"P1"_s, u"가방"_s, 1000, 1500, u"8800000000017"_s);
        Fx::product(u"P2"_s, u"모자"_s, 700, 900);
        Fx::partner(u"S00001"_s, 0);
        Fx::slip(0, u"20250301"_s, u"S00001"_s, {{u"P1"_s, 10, 1000}});
    }
    void cleanupTestCase() { TestDb::close(); }

    void outOfThreeLeavesSeven()
    {
        // The stock goes out without a sale, so the reserved sales partner's balance must stay as
        // it was and no profit may be booked.
        const Money before = Fx::balance(u"X00001"_s);
        AdjustmentSlip a;
        a.setWorkDate(u"20250305"_s);
        a.전표종류 = 5;
        a.조정전표사유 = 2;
        a.비고 = u"파손 처리"_s;
        const int row = a.addProduct(u"8800000000017"_s); // by barcode
        QCOMPARE(row, 0);
        QCOMPARE(a.lines().at(0).현재고, 10.0);
        QCOMPARE(a.lines().at(0).단가, Money::won(1000)); // stock cost as the price
        a.setQuantity(row, 3);
        QVERIFY(a.save());
        QCOMPARE(Fx::stock(u"P1"_s), 7.0);
        // The first slip on that date gets number 000001.
        QCOMPARE(a.전표번호, u"000001"_s);
        cls전표마스터 h;
        QVERIFY(h.RecordSelect(u"20250305"_s, a.전표번호));
        QCOMPARE(h.전표종류, 5);
        QCOMPARE(h.거래처코드, u"X00001"_s);
        QCOMPARE(h.조정전표사유, 2);
        QCOMPARE(h.비고, u"파손 처리"_s);
        QCOMPARE(h.Chk_Memo, u"조정전표 New"_s);
        QCOMPARE(Money::fromDb(Db::scalar(u"SELECT SUM(이익금) FROM 입출상품 WHERE 전표종류 = 5"_s)), Money());
        QCOMPARE(Fx::balance(u"X00001"_s), before);
    }

    void inMovesCost()
    {
        AdjustmentSlip a;
        a.setWorkDate(u"20250305"_s);
        a.전표종류 = 4;
        const int row = a.addProduct(u"P1"_s);
        a.setQuantity(row, 10);
        a.setPrice(row, Money::won(1200));
        QVERIFY(a.save());
        QCOMPARE(Fx::stock(u"P1"_s), 20.0);
        // The average cost mixes old and new stock: (10 × 1,000 + 10 × 1,200) / 20 = 1,100.
        QCOMPARE(Fx::cost(u"P1"_s), Money::won(1100));
        cls전표마스터 h;
        QVERIFY(h.RecordSelect(u"20250305"_s, a.전표번호));
        // An adjustment in is booked against the reserved purchase partner X00000; the earlier
        // adjustment out was booked against X00001.
        QCOMPARE(h.거래처코드, u"X00000"_s);
    }

    void stockAsOfWorkDate()
    {
        // Selling 4 on 20250303 means P1 has 10 on the 2nd and 6 from the 3rd on.
        Fx::slip(1, u"20250303"_s, u"X00001"_s, {{u"P1"_s, 4, 1500}});
        AdjustmentSlip a;
        a.setWorkDate(u"20250302"_s);
        a.addProduct(u"P1"_s);
        QCOMPARE(a.lines().at(0).현재고, 10.0);
        // Changing the work date recounts the stock of lines already added.
        a.setWorkDate(u"20250310"_s);
        QCOMPARE(a.lines().at(0).현재고, 6.0);
    }

    void duplicateRefused_data()
    {
        QTest::addColumn<bool>("bySize");
        QTest::addColumn<int>("secondSize");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << false << 2 << true;
        // With bySize on, the same product counts as a duplicate only in the same size. Plain mode
        // refuses it whatever the size.
        QTest::newRow("same size") << true << 1 << true;
        QTest::newRow("other size") << true << 2 << false;
    }
    void duplicateRefused()
    {
        QFETCH(bool, bySize);
        QFETCH(int, secondSize);
        QFETCH(bool, refused);
        AdjustmentSlip a(bySize);
        QCOMPARE(a.addProduct(u"P1"_s, 1), 0);
        TestDb::sink().clear();
        // The second add reaches the same product by barcode, so the duplicate check matches on
        // the product and not on the text entered.
        QCOMPARE(a.addProduct(u"8800000000017"_s, secondSize) < 0, refused);
        QCOMPARE(a.lines().size(), refused ? 1 : 2);
        if (refused) {
            QCOMPARE(TestDb::sink().messages.last().title, u"상품추가오류"_s);
            QCOMPARE(TestDb::sink().messages.last().text, u"상품이 중복되었습니다."_s);
        }
    }

    void refusals()
    {
        AdjustmentSlip a;
        TestDb::sink().clear();
        QVERIFY(!a.save());
        QVERIFY(TestDb::sink().contains(u"등록된 상품이 없습니다. 확인하신 후 다시 저장하시기 바랍니다"_s));
        QVERIFY(a.addProduct(u"없는코드"_s) < 0);
        a.addProduct(u"P1"_s);
        // Practice mode also refuses the save, and the checks after it confirm that nothing
        // reached the database.
        settings().ini.set(u"전표연습모드"_s, 1);
        QVERIFY(!a.save());
        QVERIFY(TestDb::sink().contains(u"연습모드로 설정되어 실제 저장되지는 않습니다."_s));
        QCOMPARE(Fx::count(u"SELECT COUNT(*) FROM 전표마스터 WHERE 전표종류 = 5"_s), 0);
        QCOMPARE(Fx::stock(u"P1"_s), 10.0);
    }

    void newSlipAfterClosing()
    {
        Db::run(u"INSERT INTO 마감이력 (마감번호, 마감일자, 마감구분, Del_Chk) VALUES ('0001', '20250306', 1, 0)"_s);
        AdjustmentSlip a;
        // The work date is assigned directly here. With a closing dated 20250306, the saved slip
        // date moves to 20250307.
        a.작업일자 = u"20250305"_s;
        a.addProduct(u"P1"_s);
        QVERIFY(a.save());
        QCOMPARE(a.전표일자, u"20250307"_s);
    }

    void editAndDelete()
    {
        AdjustmentSlip a;
        a.setWorkDate(u"20250305"_s);
        a.setQuantity(a.addProduct(u"P1"_s), 3);
        QVERIFY(a.save());
        const QString first = a.전표번호;
        AdjustmentSlip b;
        QVERIFY(b.load(u"20250305"_s, first));
        QCOMPARE(b.lines().size(), 1);
        QCOMPARE(b.lines().at(0).수량, 3.0);
        b.setQuantity(0, 5);
        b.addProduct(u"P2"_s);
        QVERIFY(b.save());
        // Saving an edited slip writes a new number and flags the old slip as deleted, which the
        // Del_Chk read below checks.
        QVERIFY(b.전표번호 != first);
        QCOMPARE(Fx::count(u"SELECT Del_Chk FROM 전표마스터 WHERE 작업일자 = '20250305' AND 전표번호 = ?"_s, {first}), 1);
        QCOMPARE(Fx::stock(u"P1"_s), 5.0);
        // P2 was added without a quantity and its stock fell from 0 to -1, so an added line counts
        // as one unit.
        QCOMPARE(Fx::stock(u"P2"_s), -1.0);
        // The queued answer declines the confirmation, so the first delete must fail and leave the
        // stock as it is.
        TestDb::sink().answers = {false};
        QVERIFY(!AdjustmentSlip::deleteSlip(b.전표일자, b.전표번호));
        QVERIFY(TestDb::sink().contains(u"선택된 조정전표를 삭제합니까?"_s));
        QVERIFY(AdjustmentSlip::deleteSlip(b.전표일자, b.전표번호));
        // Deleting returns both products to the stock they had before the slip.
        QCOMPARE(Fx::stock(u"P1"_s), 10.0);
        QCOMPARE(Fx::stock(u"P2"_s), 0.0);
    }

    void listMatchesDataLoad_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("all") << 0 << QString();
        QTest::newRow("line remark") << 1 << u"깨짐"_s;
        QTest::newRow("product name") << 2 << u"모자"_s;
        QTest::newRow("slip remark") << 3 << u"월말"_s;
    }
    void listMatchesDataLoad()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        AdjustmentSlip a;
        a.setWorkDate(u"20250305"_s);
        a.비고 = u"월말 실사"_s;
        a.addProduct(u"P1"_s);
        QVERIFY(a.save());
        a.clear();
        a.setWorkDate(u"20250306"_s);
        a.setRemark(a.addProduct(u"P2"_s), u"깨짐"_s);
        QVERIFY(a.save());
        QString sql;
        QVariantList binds;
        QVERIFY(AdjustmentSlip::listQuery(key, u"20250301"_s, u"20250331"_s, text, &sql, &binds));
        QStringList mine, theirs;
        // The two lists are compared in order, so the query must sort its rows the same way
        // DataLoad조정전표 does.
        for (const QVariantList &r : Db::select(sql, binds))
            mine << r.at(0).toString() + r.at(1).toString();
        cls전표마스터 h;
        for (const QSqlRecord &r : h.DataLoad조정전표(key, u"20250301"_s, u"20250331"_s, text))
            theirs << r.value(u"작업일자"_s).toString() + r.value(u"전표번호"_s).toString();
        QCOMPARE(mine, theirs);
        // Guards against both sides returning nothing, which would compare equal.
        QVERIFY(!mine.isEmpty());
    }
};

QTEST_MAIN(TestAdjustment)
#include "tst_adjustment.moc"
