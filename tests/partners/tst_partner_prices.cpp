// Partner prices and discount rates.
#include "ShopFixture.h"
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Settings.h"
#include "partners/cls거래처마스터.h"
#include "partners/cls거래처별상품.h"
#include "partners/cls분류코드.h"
#include <QTest>

namespace {
// Inserts an undeleted product row straight into 사용상품, storing cost and base price through
// Money::toDb; the name is "상품 " plus the code, and the design name defaults to an empty string.
void addProduct(const QString &code, const QString &cls, qint64 cost, qint64 base, const QString &design = QString())
{
    Db::run("INSERT INTO 사용상품 (제품코드, 제품명, 제품분류, 입고단가, 기본단가, 디자인명, Del_Chk) VALUES (?, ?, ?, ?, ?, ?, 0)",
            {code, QString("상품 ") + code, cls, Money::won(cost).toDb(), Money::won(base).toDb(), design});
}

using ShopFixture::addPartner;

// Saves one partner price row through the record's own UpDate(0), which adds a row, while the
// tests below use 1 to change and 2 to delete; it returns false when the save is refused, as for a
// duplicate start date.
bool addPrice(const QString &partner, const QString &product, const QString &date, qint64 in, qint64 out, double rate = 0)
{
    cls거래처별상품 r;
    r.거래처코드 = partner;
    r.제품코드 = product;
    r.적용일자 = date;
    r.입고단가 = Money::won(in);
    r.출고단가 = Money::won(out);
    r.할인율 = rate;
    return r.UpDate(0);
}
}

class TestPartnerPrices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        // A fixed clock makes anything stamped with the current time repeat exactly between runs.
        Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(9, 0, 0)));
    }

    void keysPerDate()
    {
        cls거래처별상품 r;
        // Keys are the start date as yyyymmdd plus a four-digit sequence per date, and a dashed
        // date gives the same key as a plain one.
        QCOMPARE(r.New기본키("2024-03-01"), QString("202403010001"));
        QVERIFY(addPrice("U00001", "P1", "20240301", 1, 2));
        QVERIFY(addPrice("U00001", "P2", "20240301", 1, 2));
        QCOMPARE(r.New기본키("20240301"), QString("202403010003"));
        // A row moved to another date keeps its key; the sequence still moves on.
        cls거래처별상품 m;
        QVERIFY(m.RecordSelect("202403010002"));
        m.적용일자 = "20240305";
        QVERIFY(m.UpDate(1));
        // Row …0002 now starts on 20240305, leaving one row on 20240301, yet the next key is still
        // …0003: the sequence follows the keys already issued under that date prefix, not the rows
        // that currently start on it.
        QCOMPARE(r.New기본키("20240301"), QString("202403010003"));
        QVERIFY(addPrice("U00001", "P3", "20240301", 1, 2));
    }

    void duplicatesRefused()
    {
        QVERIFY(addPrice("U00001", "P1", "20240301", 100, 200));
        cls거래처별상품 r;
        // 중복체크 returns the key of the existing row for the same partner, product and start date
        // (dashes allowed), or an empty string when there is none.
        QCOMPARE(r.중복체크("U00001", "P1", "2024-03-01"), QString("202403010001"));
        QVERIFY(r.중복체크("U00001", "P1", "20240302").isEmpty());
        QVERIFY(!addPrice("U00001", "P1", "20240301", 100, 200));
        QVERIFY(TestDb::sink().contains("일자료 중복된 상품 등록을 시도하였습니다."));
        QVERIFY(addPrice("U00001", "P1", "20240401", 100, 150));
        cls거래처별상품 e;
        QVERIFY(e.RecordSelect("202404010001"));
        e.적용일자 = "20240301";
        // Moving a different row onto an occupied start date is refused with its own message, just
        // as a second insert is.
        QVERIFY(!e.UpDate(1));
        QVERIFY(TestDb::sink().contains("일자에 적용을 시작하는 같은 상품이 존재합니다."));
        // After deleting, the date is free again.
        cls거래처별상품 d;
        QVERIFY(d.RecordSelect("202403010001"));
        QVERIFY(d.UpDate(2));
        // Mode 2 removes the row so RecordSelect no longer finds it, which frees partner, product
        // and date for a new row.
        QVERIFY(!d.RecordSelect("202403010001"));
        QVERIFY(addPrice("U00001", "P1", "20240301", 100, 190));
    }

    void pricePerDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("side");
        QTest::addColumn<qint64>("price");
        // Partner U09999's row from 20240101 must not count, so a date before this partner's own
        // first row gives zero.
        QTest::newRow("before any row") << "20240228" << 1 << qint64(0);
        QTest::newRow("first day") << "20240301" << 1 << qint64(1000);
        QTest::newRow("day before change") << "20240430" << 1 << qint64(1000);
        QTest::newRow("change day") << "20240501" << 1 << qint64(900);
        QTest::newRow("purchase side") << "20240501" << 0 << qint64(700);
    }
    void pricePerDate()
    {
        QFETCH(QString, date);
        QFETCH(int, side);
        QFETCH(qint64, price);
        const QString p = addPartner("매출처", 1);
        addProduct("P1", "01", 600, 1200);
        QVERIFY(addPrice(p, "P1", "20240301", 650, 1000));
        QVERIFY(addPrice(p, "P1", "20240501", 700, 900));
        QVERIFY(addPrice("U09999", "P1", "20240101", 1, 1)); // another partner
        cls거래처별상품 r;
        QCOMPARE(r.Proc거래처별단가(p, "P1", date, cls거래처별상품::모드_거래처별단가, side), Money::won(price));
        // Rows of another store do not apply.
        app().StoreCode = "0002";
        QCOMPARE(r.Proc거래처별단가(p, "P1", date, cls거래처별상품::모드_거래처별단가, side), Money());
    }

    void standingRate()
    {
        const QString p = addPartner("할인처", 1, 10);
        addProduct("P1", "01", 3000, 5000);
        cls거래처별상품 r;
        // Partner rate 10 %: base 5000 less 500 gives 4500 on sale, both rate modes agree,
        // purchase returns the 3000 cost, and an unknown product or the unlisted mode 4 gives an
        // empty Money.
        QCOMPARE(r.Proc거래처별단가(p, "P1", "20240501", cls거래처별상품::모드_거래처할인율, 1), Money::won(4500));
        QCOMPARE(r.Proc거래처별단가(p, "P1", "20240501", cls거래처별상품::모드_거래처할인율2, 1), Money::won(4500));
        QCOMPARE(r.Proc거래처별단가(p, "P1", "20240501", cls거래처별상품::모드_거래처할인율, 0), Money::won(3000));
        QCOMPARE(r.Proc거래처별단가(p, "P9", "20240501", cls거래처별상품::모드_거래처할인율, 1), Money());
        QCOMPARE(r.Proc거래처별단가(p, "P1", "20240501", 4, 1), Money());
    }

    void standingRateNetworkMode()
    {
        // With 기초관리 at 4 the store's own 인트_사용상품 prices replace the shared ones: 10000 less 20 % =
        // 8000 on sale and 2000 on purchase, instead of the 4000 and 3000 that 사용상품 would give.
        settings().store.set("기초관리", 4);
        app().StoreCode = "0002";
        const QString p = addPartner("할인처", 1, 20);
        addProduct("P1", "01", 3000, 5000);
        Db::run("INSERT INTO 인트_사용상품 (매장코드, 제품코드, 입고단가, 기본단가) VALUES ('0002', 'P1', ?, ?)",
                {Money::won(2000).toDb(), Money::won(10000).toDb()});
        cls거래처별상품 r;
        QCOMPARE(r.Proc거래처별단가(p, "P1", "20240501", cls거래처별상품::모드_거래처할인율, 1), Money::won(8000));
        QCOMPARE(r.Proc거래처별단가(p, "P1", "20240501", cls거래처별상품::모드_거래처할인율, 0), Money::won(2000));
    }

    void ratePerProductClassification()
    {
        const QString p = addPartner("매출처", 1);
        addProduct("P1", "07", 3000, 5000);
        addProduct("P2", "08", 3000, 5000);
        Db::run("INSERT INTO 상품분류코드 (분류코드, 분류명칭, Del_Chk) VALUES ('07', '음료', 0)");
        // A classification agreement is saved as a price row whose product code is the class code
        // 07, with zero prices and a 10 % rate.
        QVERIFY(addPrice(p, "07", "20240101", 0, 0, 10));
        cls거래처별상품 r;
        QCOMPARE(r.Proc거래처별단가(p, "P1", "20240501", cls거래처별상품::모드_상품분류할인율, 1), Money::won(4500));
        QCOMPARE(r.Proc거래처별단가(p, "P1", "20240501", cls거래처별상품::모드_상품분류할인율, 0), Money::won(3000));
        QCOMPARE(r.Proc거래처별단가(p, "P2", "20240501", cls거래처별상품::모드_상품분류할인율, 1), Money());
        const QList<cls거래처별상품> rows = r.proc거래처별거래처단가(p);
        QCOMPARE(rows.size(), 1);
        // The listed classification row carries the class name from 상품분류코드 in its 제품명 field.
        QCOMPARE(rows[0].제품명, QString("음료"));
        QCOMPARE(r.Action거래처별상품종류별할인율DataLoad(QString()).size(), 1);
        // A deleted agreement no longer applies.
        cls거래처별상품 d;
        QVERIFY(d.RecordSelect(rows[0].기본키));
        QVERIFY(d.UpDate(2));
        QCOMPARE(r.Proc거래처별단가(p, "P1", "20240501", cls거래처별상품::모드_상품분류할인율, 1), Money());
    }

    void classificationRateOverwritesPartners()
    {
        cls거래처분류코드 c;
        c.분류명칭 = "도매";
        QVERIFY(c.UpDate(0));
        const QString a = addPartner("도매1", 1, 3, c.분류코드);
        const QString b = addPartner("도매2", 2, 0, c.분류코드);
        const QString other = addPartner("소매", 1, 4);
        const QString customer = addPartner("고객", 3, 1, c.분류코드); // customer classes have their own codes
        cls거래처별상품 r;
        // Each save overwrites the rate of the type-1 and type-2 partners in the class, so 15
        // replaces 12.5 for both a and b; the partner outside the class and the type-3 customer
        // keep their own rates.
        QVERIFY(r.Proc분류별할인율저장(c.분류코드, 12.5, "봄 행사"));
        QVERIFY(r.Proc분류별할인율저장(c.분류코드, 15, "여름 행사"));
        cls거래처마스터 m;
        QVERIFY(m.RecordSelect(a));
        QCOMPARE(m.할인율, 15.0);
        QVERIFY(m.RecordSelect(b));
        QCOMPARE(m.할인율, 15.0);
        QVERIFY(m.RecordSelect(other));
        QCOMPARE(m.할인율, 4.0);
        QVERIFY(m.RecordSelect(customer));
        QCOMPARE(m.할인율, 1.0);
        const QList<cls거래처별상품> list = r.Action거래처등급별할인율DataLoad();
        // Two saves for one class still list a single row, holding the class name, the latest rate
        // and the latest remark.
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].거래처명, QString("도매"));
        QCOMPARE(list[0].할인율, 15.0);
        QCOMPARE(list[0].비고, QString("여름 행사"));
    }

    void lists()
    {
        const QString a = addPartner("가 거래처", 1);
        const QString b = addPartner("나 거래처", 1);
        addProduct("P1", "01", 1, 1, "셔츠");
        addProduct("P2", "01", 1, 1, "셔츠");
        addProduct("P3", "01", 1, 1, "바지");
        QVERIFY(addPrice(b, "P1", "20240101", 1, 100));
        QVERIFY(addPrice(a, "P1", "20240101", 1, 110));
        QVERIFY(addPrice(a, "P2", "20240101", 1, 120));
        cls거래처별상품 r;
        const QList<cls거래처별상품> byProduct = r.상품별거래처단가("P1");
        QCOMPARE(byProduct.size(), 2);
        // Rows come back ordered by partner name, so 가 거래처 is first although 나 거래처's price was
        // saved first; the second row is 나 거래처's 100.
        QCOMPARE(byProduct[0].거래처명, QString("가 거래처"));
        QCOMPARE(byProduct[1].출고단가, Money::won(100));
        QCOMPARE(r.DataLoad(a).size(), 2);
        const QList<디자인상품Row> design = r.proc디자인별상품목록("셔츠", b);
        // Both 셔츠 products are listed for partner b, but only P1, which has a price row for b,
        // carries a key; P2's key stays empty.
        QCOMPARE(design.size(), 2);
        QVERIFY(!design[0].기본키.isEmpty());
        QVERIFY(design[1].기본키.isEmpty());
        QCOMPARE(r.proc디자인별상품목록_기본키제외("바지").size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPartnerPrices)
#include "tst_partner_prices.moc"
