// The current stock inquiry: selection, derived figures, totals and
// valuation, recalculation, prints; the overstock list and the stock held
// at branch stores; the screen driven by keyboard.
#include "ReportCapture.h"
#include "StockFixture.h"
#include "TestDb.h"
#include "core/ui/ScreenRegistry.h"
#include "inventory/StockInquiry.h"
#include "inventory/ui/StockInquiryScreen.h"
#include "inventory/ui/StockInquiryScreens.h"
#include "reports/Report.h"
#include "reports/XlsxExport.h"
#include "slips/WarehouseLink.h"
#include "slips/cls창고입출전표.h"
#include "ScreenTest.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace StockInquiry;

namespace {
using Capture = ReportCapture;

// Product codes of the records a search returns, in their order.
QStringList codes(const Search &s)
{
    QStringList out;
    for (const QSqlRecord &r : records(s))
        out << r.value("제품코드").toString();
    return out;
}

// Runs a list's SQL with its binds; columns are then read by position.
QList<QVariantList> rowsOf(const ProductSql::ListSql &q) { return Db::select(q.sql, q.binds); }
}

// capture is the report presenter for the whole run, so printed documents are collected for
// inspection instead of shown.
class TestStockInquiry : public QObject
{
    Q_OBJECT
    Capture capture;

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        // The forms are installed before the presenter so every print below finds its form.
        Report::installDefaultForms();
        setReportPresenter(&capture);
        StockInquiryScreens::registerScreens();
    }
    void init()
    {
        TestDb::clearAll();
        StockFx::shop();
        TestDb::sink().clear();
        // Documents are cleared before each test so each counts only its own prints.
        capture.docs.clear();
    }

    void selection_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<bool>("nonDispensing");
        QTest::addColumn<QStringList>("expected");
        using namespace ProductSearch;
        // The prefix matches A1 and X1 (사과 (구)), but X1 is deleted and left out.
        QTest::newRow("name prefix, deleted left out") << int(제품명) << "사과" << "" << "" << false << QStringList{"A1"};
        QTest::newRow("code") << int(코드) << "B" << "" << "" << false << QStringList{"B1"};
        QTest::newRow("barcode") << int(바코드) << "8800000000011" << "" << "" << false << QStringList{"A1"};
        // Only B1 has stock below zero.
        QTest::newRow("stock below zero") << int(재고부족) << "" << "" << "" << false << QStringList{"B1"};
        // Floor stock is stock less warehouse: B1 −3 and A1 10 − 12 = −2.
        QTest::newRow("floor stock below zero") << int(매장부족) << "" << "" << "" << false << QStringList{"B1", "A1"};
        QTest::newRow("warehouse below zero") << int(창고부족) << "" << "" << "" << false << QStringList{};
        // Ordered by name; X1 is deleted.
        QTest::newRow("all, by name") << int(전체) << "" << "" << "" << false << QStringList{"C1", "D1", "D2", "B1", "A1"};
        QTest::newRow("classification") << int(전체) << "" << "02" << "" << false << QStringList{"D1", "D2"};
        QTest::newRow("supplier") << int(전체) << "" << "" << "S1" << false << QStringList{"A1"};
        // C1 is the only dispensed medicine, so it is left out.
        QTest::newRow("non-dispensing") << int(전체) << "" << "" << "" << true << QStringList{"D1", "D2", "B1", "A1"};
        // D2 has no purchase price.
        QTest::newRow("no purchase price") << int(입고단가없음) << "" << "" << "" << false << QStringList{"D2"};
        // D1 has no barcode.
        QTest::newRow("no barcode") << int(바코드없음) << "" << "" << "" << false << QStringList{"D1"};
    }
    void selection()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, cls);
        QFETCH(QString, supplier);
        QFETCH(bool, nonDispensing);
        QFETCH(QStringList, expected);
        Search s;
        s.kind = kind;
        s.text = text;
        s.filter.제품분류 = cls;
        s.filter.매입거래처 = supplier;
        s.filter.비조제약 = nonDispensing;
        // check must pass before records are read.
        QVERIFY(check(s));
        QStringList got = codes(s);
        // Same-named products keep the loader's order among themselves.
        QCOMPARE(got, expected);
    }

    void emptyTextIsRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("name, empty") << int(ProductSearch::제품명) << "" << false;
        // Blanks count as no text.
        QTest::newRow("name, blanks") << int(ProductSearch::제품명) << "   " << false;
        QTest::newRow("barcode, empty") << int(ProductSearch::바코드) << "" << false;
        QTest::newRow("negative stock needs none") << int(ProductSearch::재고부족) << "" << true;
        QTest::newRow("all needs none") << int(ProductSearch::전체) << "" << true;
    }
    void emptyTextIsRefused()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        Search s;
        s.kind = kind;
        s.text = text;
        QCOMPARE(check(s), ok);
        // The message appears exactly when the search is refused.
        QCOMPARE(TestDb::sink().contains("검색어가 누락되었습니다."), !ok);
    }

    // A1 has spec 1kg, stock 10, warehouse 12, no average cost, purchase price 1,200 and a memo in
    // quotes.
    void derivedFigures()
    {
        Search s;
        s.kind = ProductSearch::코드;
        s.text = "A1";
        const RecordList rs = records(s);
        QCOMPARE(rs.size(), 1);
        const QSqlRecord r = rs.first();
        // Listed by SQL ...
        QCOMPARE(r.value("상품명").toString(), QString("사과 [1kg]"));
        // 10 − 12 = −2 on the floor.
        QCOMPARE(r.value("매장재고").toDouble(), -2.0);
        // With no average cost the purchase price 1,200 is the unit cost, so the value is 10 ×
        // 1,200 = 12,000.
        QCOMPARE(Money::fromDb(r.value("재고단가")), Money::won(1200));
        QCOMPARE(Money::fromDb(r.value("재고금액")), Money::won(12000));
        // The quotes around the memo are gone.
        QCOMPARE(r.value("상품메모").toString(), QString("특가"));
        // ... and derived the same way in the totals.
        const Figures f = derive(r);
        QCOMPARE(f.상품명, QString("사과 [1kg]"));
        QCOMPARE(f.매장재고, -2.0);
        QCOMPARE(f.창고재고, 12.0);
        QCOMPARE(f.재고단가, Money::won(1200));
        QCOMPARE(f.재고금액, Money::won(12000));
        QCOMPARE(f.상품메모, QString("특가"));
        // An average cost wins over the purchase price.
        const Figures b = derive("배", "", -3, 0, 2, Money::won(1000), Money::won(900), "");
        QCOMPARE(b.상품명, QString("배"));
        // The average 1,000 is used, not 900: −3 × 1,000.
        QCOMPARE(b.재고금액, Money::won(-3000));
    }

    void totalsCountNegativeStock()
    {
        Search s;
        s.kind = ProductSearch::전체;
        Totals t;
        for (const QSqlRecord &r : records(s)) {
            const Figures f = derive(r);
            // The value listed by SQL must equal the derived one for every record.
            QCOMPARE(Money::fromDb(r.value("재고금액")), f.재고금액);
            t.add(f);
        }
        QCOMPARE(t.count, 5);
        QCOMPARE(t.현재재고, 62.0);          // 10 - 3 + 20 + 30 + 5
        // A1 12 plus D1 5 in the warehouse.
        QCOMPARE(t.창고재고, 17.0);
        // 62 − 17 on the floor.
        QCOMPARE(t.매장재고, 45.0);
        // C1 is 20 × 500 and D1 30 × 100; D2 has neither average nor purchase price.
        QCOMPARE(t.재고금액, Money::won(22000)); // 12,000 - 3,000 + 10,000 + 3,000 + 0
        QVERIFY(t.text().startsWith("전체건수: 5 건"));
        QVERIFY(t.text().contains("22,000"));
    }

    void recalcListedReplaysStock()
    {
        // D1 and B1 start from zero before D1 is bought 10; the figure is then set to 77, so only
        // a replay from the slips can give the right stock.
        Db::run("UPDATE 사용상품 SET 재고수량 = 0, 평균단가 = 0 WHERE 제품코드 IN ('D1', 'B1')");
        bool ok = false;
        Fx::slip(0, "20250310", "S1", {{"D1", 10, 100}}, -1, 0, &ok);
        QVERIFY(ok);
        Db::run("UPDATE 사용상품 SET 재고수량 = 77 WHERE 제품코드 IN ('D1', 'B1')");
        TestDb::sink().clear();
        // The question is asked once for the list and progress counts 2 of 2.
        QVERIFY(recalcListed({"D1", "B1"}));
        QVERIFY(TestDb::sink().contains("현재 목록에 나와있는 상품들을 재계산 합니까?"));
        QVERIFY(TestDb::sink().progressTexts.contains("총 리스트 2 건 중 2 건 실행..."));
        QVERIFY(TestDb::sink().contains("작업완료"));
        QCOMPARE(Fx::stock("D1"), 10.0);
        // B1 has no slips, so it replays to 0.
        QCOMPARE(Fx::stock("B1"), 0.0);

        // Refused: nothing is replayed.
        Db::run("UPDATE 사용상품 SET 재고수량 = 5 WHERE 제품코드 = 'D1'");
        // Declined, recalcOne returns false and leaves the 5; the next call is answered yes again.
        TestDb::sink().answers = {false};
        QVERIFY(!recalcOne("D1"));
        QCOMPARE(Fx::stock("D1"), 5.0);
        QVERIFY(recalcOne("D1"));
        QCOMPARE(Fx::stock("D1"), 10.0);
    }

    void recalcAllAndWarehouse()
    {
        // Nothing moved yet: every figure replays to the carried-over stock.
        Fx::carry("D1", 4, 100);
        // With no slips, D1 replays to its carried-over 4 and A1 to 0.
        QVERIFY(recalcAll());
        QVERIFY(TestDb::sink().contains("전체 상품을 재계산합니까?"));
        QCOMPARE(Fx::stock("D1"), 4.0);
        QCOMPARE(Fx::stock("A1"), 0.0);
        // X1 keeps its 99 because it is deleted.
        QVERIFY(Fx::stock("X1") == 99.0); // deleted products are left alone

        TestDb::sink().clear();
        // One slip with movement 1 brings 3 of A1 back from B01.
        StockFx::transfer("20250305", "001", "B01", 1, {{"A1", 3}});
        QVERIFY(recalcWarehouse());
        QVERIFY(TestDb::sink().contains("창고재고를 재계산 하시겠습니까?"));
        QVERIFY(TestDb::sink().contains("작업완료"));
        // A1's warehouse figure is rebuilt from the slips: 3.
        QCOMPARE(Db::scalar("SELECT 창고수량 FROM 사용상품 WHERE 제품코드 = 'A1'").toDouble(), 3.0);
        // D1's 5 had no slip behind it and becomes 0.
        QCOMPARE(Db::scalar("SELECT 창고수량 FROM 사용상품 WHERE 제품코드 = 'D1'").toDouble(), 0.0);
    }

    // D1 is bought 10 on the 5th and sold 4 on the 6th.
    void histories()
    {
        bool ok = false;
        Fx::slip(0, "20250305", "S1", {{"D1", 10, 100}}, -1, 0, &ok);
        QVERIFY(ok);
        Fx::slip(1, "20250306", "X00001", {{"D1", 4, 300}, {"A1", 1, 2000}}, -1, 0, &ok);
        QVERIFY(ok);
        QList<QVariantList> rows = rowsOf(detailHistory("D1", "20250301", "20250310"));
        QCOMPARE(rows.size(), 2);
        QueryListModel m;
        const ProductSql::ListSql q = detailHistory("D1", "20250301", "20250310");
        QVERIFY(m.setQuery(q.sql, q.binds));
        QCOMPARE(m.value(0, "구분").toString(), QString("매입"));
        QCOMPARE(m.value(0, "매입").toDouble(), 10.0);
        QCOMPARE(m.value(1, "구분").toString(), QString("매출"));
        QCOMPARE(m.value(1, "매출").toDouble(), 4.0);
        // Rows run by date and each carries the running stock, so the sale lowers it by 4.
        QCOMPARE(m.value(1, "현재고").toDouble(), m.value(0, "현재고").toDouble() - 4);
        // Outside the period: nothing.
        QCOMPARE(rowsOf(detailHistory("D1", "20250307", "20250310")).size(), 0);

        // Warehouse history rows are written directly: 5 in on the 2nd, 2 out on the 3rd.
        Db::run("INSERT INTO 창고재고이력 (변경일자, 제품코드, 반입, 반출, 재고수량, 변경CHK) VALUES ('20250302', 'D1', 5, 0, 5, '')");
        Db::run("INSERT INTO 창고재고이력 (변경일자, 제품코드, 반입, 반출, 재고수량, 변경CHK) VALUES ('20250303', 'D1', 0, 2, 3, '')");
        rows = rowsOf(warehouseHistory("D1", "20250301", "20250310"));
        QCOMPARE(rows.size(), 2);
        // The second row's running quantity is 5 − 2 = 3.
        QCOMPARE(rows[1][3].toDouble(), 3.0);
    }

    // Class 02 lists only the two 귤 products, so the ledger shows them and no 사과.
    void ledgerPrintsTheListedProducts()
    {
        Search s;
        s.kind = ProductSearch::전체;
        s.filter.제품분류 = "02";
        QCOMPARE(printLedger(records(s), false), ReportResult::Shown);
        const QString text = capture.allText();
        QVERIFY(text.contains("귤"));
        QVERIFY(!text.contains("사과"));
        QVERIFY(text.contains("전체건수: 2 건"));

        // Nothing listed: nothing printed.
        QCOMPARE(printLedger({}, false), ReportResult::Cancelled);
        // The empty print returns Cancelled and adds no document to the one already captured.
        QCOMPARE(capture.docs.size(), 1);
    }

    void exportWritesTheListedProducts()
    {
        const QString path = XlsxExport::path("현재재고조회");
        // The file is removed first, so finding it afterwards proves this run wrote it.
        QFile::remove(path);
        Search s;
        s.kind = ProductSearch::재고부족;
        QCOMPARE(exportList(records(s)), XlsxExport::Result::Saved);
        QVERIFY(QFile::exists(path));
        QVERIFY(TestDb::sink().progressTexts.join("|").contains("엑셀목록을 생성중입니다"));
        // An empty list writes nothing and reports Cancelled.
        QCOMPARE(exportList({}), XlsxExport::Result::Cancelled);
    }

    // Each form file is read, removed, the print is tried and the file put back; printing must
    // fail with MissingForm, name the form and produce no document.
    void missingFormsAreNamed_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("message");
        QTest::newRow("ledger") << "현재재고_상품" << "재고대장 출력양식을 찾을수 없습니다";
        QTest::newRow("overstock") << "과보유대상목록" << "과보유대상목록 출력양식을 찾을수 없습니다";
        QTest::newRow("branch") << "직영점별재고조회" << "직영점별재고조회 출력양식을 찾을수 없습니다";
    }
    void missingFormsAreNamed()
    {
        QFETCH(QString, form);
        QFETCH(QString, message);
        const QString file = Report::formPath(form);
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray content = saved.readAll();
        saved.close();
        QVERIFY(QFile::remove(file));
        Search s;
        s.kind = ProductSearch::전체;
        ReportResult r;
        if (form == "현재재고_상품")
            r = printLedger(records(s), false);
        else if (form == "과보유대상목록")
            r = printOverstock(rowsOf(overstockQuery()));
        else
            r = printBranch(rowsOf(branchQuery({})), {});
        // The file is restored before any check, so a failing check leaves the form in place for
        // later tests.
        QFile back(file);
        QVERIFY(back.open(QIODevice::WriteOnly));
        back.write(content);
        back.close();
        QCOMPARE(r, ReportResult::MissingForm);
        QVERIFY(TestDb::sink().contains(message));
        QVERIFY(capture.docs.isEmpty());
    }

    // Rows are grouped by name, so the two 귤 products are one row.
    void overstock()
    {
        const QList<QVariantList> rows = rowsOf(overstockQuery());
        // 귤 twice (safety 10 + 1, stock 30 + 5); 사과 10 over 8; 감 at its
        // safety stock and 배 below it are left out.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0].toString(), QString("귤"));
        QCOMPARE(rows[0][1].toDouble(), 11.0);
        QCOMPARE(rows[0][2].toDouble(), 35.0);
        // 귤: safety 10 + 1 = 11, stock 30 + 5 = 35, over by 35 − 11 = 24; 사과 10 − 8 = 2.
        QCOMPARE(rows[0][3].toDouble(), 24.0);
        QCOMPARE(rows[1][0].toString(), QString("사과"));
        QCOMPARE(rows[1][3].toDouble(), 2.0);
        // The footer text carries the count passed in.
        QCOMPARE(overstockFooter(2), QString("총 건수: 2건"));
        QCOMPARE(printOverstock(rows), ReportResult::Shown);
        QVERIFY(capture.allText().contains("과보유대상 목록"));
    }

    // A1 goes 5 out to B01, 2 back, 4 out to B02: 7 in all, 3 at B01, 4 at B02; the slip of 100 is
    // deleted and X1 is a deleted product, so neither counts. D1 sends 3 to B01.
    void branchStock_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<bool>("purchasePrice");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<double>>("qty");
        QTest::addColumn<QList<qint64>>("value");
        // A1: out 5 and 4, back 2 (B01), a cancelled slip of 100; D1: out 3; X1 deleted.
        QTest::newRow("all") << "" << "" << false << false << QStringList{"귤", "사과"} << QList<double>{3, 7} << QList<qint64>{300, 0};
        // Column 3 is the value at average cost: D1 3 × 100 = 300, A1 has no average, so 0.
        QTest::newRow("one branch") << "B01" << "" << false << false << QStringList{"귤", "사과"} << QList<double>{3, 3}
                                    << QList<qint64>{300, 0};
        QTest::newRow("other branch") << "B02" << "" << false << false << QStringList{"사과"} << QList<double>{4} << QList<qint64>{0};
        // At purchase price: D1 3 × 90 = 270, A1 7 × 1,200 = 8,400.
        QTest::newRow("purchase price") << "" << "" << false << true << QStringList{"귤", "사과"} << QList<double>{3, 7}
                                        << QList<qint64>{270, 8400};
        QTest::newRow("name prefix") << "" << "사" << false << false << QStringList{"사과"} << QList<double>{7} << QList<qint64>{0};
        // 과 is not how 사과 starts, so only a contained match finds it.
        QTest::newRow("name prefix misses") << "" << "과" << false << false << QStringList{} << QList<double>{} << QList<qint64>{};
        QTest::newRow("name contained") << "" << "과" << true << false << QStringList{"사과"} << QList<double>{7} << QList<qint64>{0};
    }
    void branchStock()
    {
        QFETCH(QString, branch);
        QFETCH(QString, name);
        QFETCH(bool, contains);
        QFETCH(bool, purchasePrice);
        QFETCH(QStringList, names);
        QFETCH(QList<double>, qty);
        QFETCH(QList<qint64>, value);
        // Rows come back by name, 귤 before 사과.
        StockFx::transfer("20250301", "001", "B01", 0, {{"A1", 5}, {"D1", 3}, {"X1", 7}});
        StockFx::transfer("20250302", "001", "B01", 1, {{"A1", 2}});
        StockFx::transfer("20250303", "001", "B02", 0, {{"A1", 4}});
        StockFx::transfer("20250304", "001", "B01", 0, {{"A1", 100}}, 1);
        BranchSearch s;
        s.partner = branch;
        s.name = name;
        s.contains = contains;
        s.purchasePrice = purchasePrice;
        const QList<QVariantList> rows = rowsOf(branchQuery(s));
        QCOMPARE(rows.size(), names.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i][0].toString(), names[i]);
            QCOMPARE(rows[i][1].toDouble(), qty[i]);
            QCOMPARE(Money::fromDb(rows[i][3]), Money::won(value[i]));
        }
    }

    // Goods issued to a consignment store and partly returned, written the
    // way the consignment screen writes them, count as held by that store.
    void branchStockFromConsignmentSlips()
    {
        // The link lets WarehouseLink::issue write the slips; each move runs in its own
        // transaction, which the lambda reports.
        cls창고입출전표::installLink();
        auto move = [](int movement, double qty) {
            WarehouseLink::Request r;
            r.작업일자 = "20250301";
            r.거래처코드 = "B01";
            r.이동구분 = movement;
            r.lines << WarehouseLink::Line{"A1", "사과", qty, ""};
            return Db::transact([&] { WarehouseLink::issue(r); });
        };
        // 5 issued to B01 and 2 taken back leaves 3 held there.
        QVERIFY(move(0, 5)); // 출 고
        QVERIFY(move(1, 2)); // 반 입
        BranchSearch s;
        s.partner = "B01";
        const QList<QVariantList> rows = rowsOf(branchQuery(s));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][1].toDouble(), 3.0);
    }

    // A store of a network keeps its figures in its own rows: every list
    // reads those, not the shared product row.
    void networkStoreFigures()
    {
        // With 기초관리 4 the lists read this store's rows in 인트_사용상품, not the shared product row.
        settings().store.set("기초관리", 4);
        Db::run("INSERT INTO 인트_사용상품 (매장코드, 제품코드, 재고수량, 창고수량, 안전재고, 평균단가, 입고단가) "
                "VALUES (?, 'A1', 50, 0, 1, ?, ?)",
                {app().StoreCode, Money::won(300).toDb(), Money::won(400).toDb()});
        Search s;
        s.kind = ProductSearch::코드;
        s.text = "A1";
        const RecordList rs = records(s);
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.first().value("재고수량").toDouble(), 50.0);
        QCOMPARE(Money::fromDb(rs.first().value("재고금액")), Money::won(15000));
        // Products without a row of this store have no stock here.
        s.kind = ProductSearch::전체;
        // Only A1 has a row here, yet all five live products are still listed.
        QCOMPARE(records(s).size(), 5);
        const QList<QVariantList> over = rowsOf(overstockQuery());
        QCOMPARE(over.size(), 1);
        // 50 − safety 1 = 49; the other products have no stock in this store.
        QCOMPARE(over[0][3].toDouble(), 49.0);
        StockFx::transfer("20250301", "001", "B01", 0, {{"A1", 2}});
        BranchSearch b;
        b.purchasePrice = true;
        const QList<QVariantList> branch = rowsOf(branchQuery(b));
        QCOMPARE(branch.size(), 1);
        // At this store's purchase price 400, 2 × 400 = 800.
        QCOMPARE(Money::fromDb(branch[0][3]), Money::won(800));
        // Set back so the tests after this one read the shared product rows.
        settings().store.set("기초관리", 0);
    }

    void branchPrintHeader()
    {
        // An empty search prints the all-products header; a contained name prints the name in
        // brackets with 포함.
        QCOMPARE(branchCondition({}), QString("전체상품 검색 : "));
        BranchSearch s;
        s.name = "사과";
        s.contains = true;
        QCOMPARE(branchCondition(s), QString("상품명 검색조건 = [사과] 포함 : "));
        StockFx::transfer("20250301", "001", "B01", 0, {{"D1", 3}});
        QList<QVariantList> rows;
        // Columns 2 and 3 are turned from their stored form into Money values before the rows are
        // printed.
        for (QVariantList r : rowsOf(branchQuery({}))) {
            r[2] = QVariant::fromValue(Money::fromDb(r[2]));
            r[3] = QVariant::fromValue(Money::fromDb(r[3]));
            rows << r;
        }
        QCOMPARE(printBranch(rows, {}), ReportResult::Shown);
        const QString text = capture.allText();
        QVERIFY(text.contains("직영점별재고 목록"));
        QVERIFY(text.contains("전체상품 검색 : "));
        // 300 is D1's 3 at average 100.
        QVERIFY(text.contains("300"));
    }

    void screenByKeyboard()
    {
        // The screen is built by its registered name and shown active; the search text takes the
        // focus first.
        QWidget *w = ScreenRegistry::create("frm현재재고조회");
        QVERIFY(w);
        auto *screen = qobject_cast<StockInquiryScreen *>(w);
        QVERIFY(screen);
        ScreenTest::showActive(w);
        auto *text = ScreenTest::child<QLineEdit>(w, "txt검색어");
        QTRY_VERIFY(text->hasFocus());
        // Enter without a text is refused.
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY(TestDb::sink().contains("검색어가 누락되었습니다."));
        QCOMPARE(screen->model()->rowCount(), 0);
        ScreenTest::type(text, "귤");
        QTest::keyClick(text, Qt::Key_Return);
        // Both 귤 products are listed; the first row's column 2 is D1's floor stock.
        QCOMPARE(screen->model()->rowCount(), 2);
        QCOMPARE(screen->model()->data(screen->model()->index(0, 0)).toString(), QString("귤"));
        QCOMPARE(screen->model()->data(screen->model()->index(0, 2)).toString(), QString("25")); // floor stock 30 - 5
        QVERIFY(screen->footer().startsWith("전체건수: 2 건"));

        // Another condition by keyboard, searched with F8.
        auto *cond = ScreenTest::child<QComboBox>(w, "cbo검색조건");
        cond->setFocus();
        const int idx = cond->findData(int(ProductSearch::매장부족));
        // The wanted condition lies below the current one, so Down keys can reach it.
        QVERIFY(idx > 0);
        for (int i = cond->currentIndex(); i < idx; ++i)
            QTest::keyClick(cond, Qt::Key_Down);
        QCOMPARE(cond->currentIndex(), idx);
        QTest::keyClick(cond, Qt::Key_F8);
        // 배 below zero on the whole; 사과 10 of which 12 booked to the warehouse.
        QCOMPARE(screen->model()->rowCount(), 2);
        // 배 is below zero on the whole and 사과 only on the floor, 10 − 12.
        QCOMPARE(screen->model()->value(1, "제품코드").toString(), QString("A1"));
        QCOMPARE(screen->model()->data(screen->model()->index(1, 2)).toString(), QString("-2"));

        // Enter on a row opens its detailed history.
        QTimer::singleShot(0, [] {
            // Queued before the key click, so it runs inside the history dialog's modal loop and
            // closes it; without it the test would wait on the dialog.
            QWidget *d = QApplication::activeModalWidget();
            if (d && d->objectName() == "frm상세거래이력")
                d->close();
        });
        QTest::keyClick(ScreenTest::child<QTableView>(w, "grd재고"), Qt::Key_Return);
        // Recalculating the listed products reloads the list and its totals.
        Db::run("UPDATE 사용상품 SET 재고수량 = 1 WHERE 제품코드 = 'A1'");
        // A1 is set to 1 first; recalc(1) replays the listed products and reloads the list and its
        // totals.
        screen->recalc(1);
        QCOMPARE(Fx::stock("A1"), 0.0); // no lines, no carried-over stock
        // 배 replays to 0 and leaves the list; 사과 stays below zero on the floor.
        QCOMPARE(screen->model()->rowCount(), 1);
        QCOMPARE(screen->model()->data(screen->model()->index(0, 1)).toString(), QString("0"));
        // A1's floor stock is now 0 − 12.
        QCOMPARE(screen->model()->data(screen->model()->index(0, 2)).toString(), QString("-12"));
        QVERIFY(screen->footer().contains("현재재고: 0"));
        // openHistory(true) opens the warehouse history; the caller deletes the dialog.
        QDialog *d = screen->openHistory(true);
        QVERIFY(d);
        QCOMPARE(d->objectName(), QString("frm창고입출이력"));
        delete d;
        delete w;
    }

    // With TVX_SHOT_DIR set, writes each screen at 1024x768 and 1366x768
    // (a look at the layout under a real display; nothing is compared).
    void screenshots()
    {
        // Without the directory the test is skipped, so no files are written in a normal run.
        const QString dir = qEnvironmentVariable("TVX_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("TVX_SHOT_DIR not set");
        StockFx::transfer("20250301", "001", "B01", 0, {{"D1", 3}, {"A1", 2}});
        for (const char *form : {"frm현재재고조회", "frm과보유대상목록", "frm직영점별재고조회"}) {
            for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
                QWidget *w = ScreenRegistry::create(QString::fromUtf8(form));
                // Only the inquiry screen needs a search to fill its list; the others are grabbed
                // as they open.
                if (auto *s = qobject_cast<StockInquiryScreen *>(w)) {
                    ScreenTest::child<QComboBox>(w, "cbo검색조건")->setCurrentIndex(
                        ScreenTest::child<QComboBox>(w, "cbo검색조건")->findData(int(ProductSearch::전체)));
                    s->search();
                }
                w->resize(size.width(), size.height() - 60);
                w->show();
                // The waits let the layout settle and paint before the grab.
                QTest::qWait(150);
                w->grab().save(dir + "/" + QString::fromUtf8(form) + QString("_%1.png").arg(size.width()));
                if (auto *s = qobject_cast<StockInquiryScreen *>(w)) {
                    QDialog *d = s->openHistory(false);
                    d->show();
                    QTest::qWait(100);
                    d->grab().save(dir + QString("/history_%1.png").arg(size.width()));
                    delete d;
                }
                delete w;
            }
        }
    }

    // The overstock list opens with the fixture's two rows; the branch list with D1's one
    // transfer, valued 3 × 100 = 300 in its total.
    void otherScreensOpenByName()
    {
        StockFx::transfer("20250301", "001", "B01", 0, {{"D1", 3}});
        QWidget *o = ScreenRegistry::create("frm과보유대상목록");
        auto *over = qobject_cast<OverstockScreen *>(o);
        QVERIFY(over);
        QCOMPARE(over->model()->rowCount(), 2);
        delete o;
        QWidget *b = ScreenRegistry::create("frm직영점별재고조회");
        auto *branch = qobject_cast<BranchStockScreen *>(b);
        QVERIFY(branch);
        QCOMPARE(branch->model()->rowCount(), 1);
        QVERIFY(branch->totalText().contains("300"));
        delete b;
    }
};

QTEST_MAIN(TestStockInquiry)
#include "tst_stock_inquiry.moc"
