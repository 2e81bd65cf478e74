// Stocktaking: count sheets and their lock, aggregation, the comparison
// with the book stock (full, partial, warehouse), the adjustment issue in
// one transaction, counting during business hours and the closed-date rule.
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "exchange/HandTermFile.h"
#include "inventory/Cls재고조사_전표.h"
#include "inventory/StocktakeComparison.h"
#include "inventory/StocktakeSequential.h"
#include "inventory/StocktakeSheet.h"
#include "inventory/cls재고실사이력.h"
#include "inventory/cls재고실사자료.h"
#include "inventory/cls재고조사_집계.h"
#include "slips/SlipFixture.h"
#include "slips/cls창고입출상품.h"
#include "slips/cls창고입출전표.h"
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Saves a new sheet for the period and kind and returns the 조사코드 that UpDate left on the object,
// or an empty string if the save failed. Callers catch that empty code through isEmpty or the open
// that follows.
QString newSheet(const QString &period, int kind = StocktakeKind::Shop)
{
    Cls재고조사_전표 s;
    s.차수 = period;
    s.장소 = u"매장 앞"_s;
    s.구분 = kind;
    s.작업구분 = 0;
    return s.UpDate() ? s.조사코드 : QString();
}

// A sheet with counted products, saved and closed again.
QString countedSheet(const QString &period, const QList<QPair<QString, double>> &counts, int kind = StocktakeKind::Shop)
{
    // Any refused step returns an empty code instead of a sheet with lines missing, so a test's
    // isEmpty check or its Action집계 count catches the failure.
    const QString code = newSheet(period, kind);
    StocktakeSheet sheet;
    if (!sheet.open(code))
        return QString();
    for (const auto &c : counts)
        if (sheet.addProduct(c.first, c.second) < 0)
            return QString();
    return sheet.save() ? code : QString();
}

double aggregated(const QString &product, int kind = StocktakeKind::Shop)
{
    // Sums only live (Del_Chk = 0) rows for one product and kind. Tests compare it with 0.0 when
    // nothing is aggregated, such as after a refused aggregation or an issue that consumed the
    // rows.
    return Db::scalar(u"SELECT SUM(조사수량) FROM 재고조사_집계 WHERE 제품코드 = ? AND 조사종류 = ? AND Del_Chk = 0"_s, {product, kind}, 0).toDouble();
}

// The tests read 1 here while a StocktakeSheet or Action편집시작 holds the sheet, and 0 after close or
// Action잠금해제.
int lockOf(const QString &code) { return Db::scalar(u"SELECT 수정모드 FROM 재고조사전표 WHERE 조사코드 = ?"_s, {code}).toInt(); }

// Adjustment lines (kind, quantity) of a product.
QList<QPair<int, double>> adjustments(const QString &product)
{
    QList<QPair<int, double>> out;
    // Joining on both 작업일자 and 전표번호 counts a line only while its header is also live. Ordering by
    // 전표종류 puts kind 4 before kind 5, so results compare directly with literal lists.
    for (const QVariantList &r : Db::select(u"SELECT i.전표종류, i.수량 FROM 입출상품 i JOIN 전표마스터 h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 "
                                            "WHERE i.제품코드 = ? AND i.Del_Chk = 0 AND h.Del_Chk = 0 AND i.전표종류 IN (4, 5) ORDER BY i.전표종류"_s,
                                            {product}))
        out << qMakePair(r.at(0).toInt(), r.at(1).toDouble());
    return out;
}

// full picks the full comparison, where every product with book stock gets a line, over the
// partial one with counted products only. The load result is ignored here; closedDateIsRefused
// calls load itself to check a refusal.
StocktakeComparison compared(bool full, const QString &date = u"20250310"_s, int kind = StocktakeKind::Shop)
{
    StocktakeComparison c;
    c.조사일자 = date;
    c.조사종류 = kind;
    c.full = full;
    c.load();
    return c;
}

const Stocktake::Line *lineOf(const StocktakeComparison &c, const QString &code)
{
    // Linear search by 제품코드. The nullptr result is how tests assert that a product was left out of
    // a comparison.
    for (const Stocktake::Line &l : c.lines())
        if (l.제품코드 == code)
            return &l;
    return nullptr;
}
}

// Each private slot is a test. init gives it a fresh database holding the shop, partner S00001,
// products P0 to P3 and one purchase slip, plus fixed settings and user.
class TestStocktake : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void init()
    {
        // Settings and user level are reset here as well as the tables, because data-driven rows
        // such as releasingALockNeedsThePermission change UserLevel and 관리자로그인.
        TestDb::clearAll();
        Fx::shop();
        settings().ini.set(u"전표연습모드"_s, 0);
        settings().store.set(u"관리자로그인"_s, 0);
        settings().store.set(u"매입단가없는상품재고조사허용"_s, 0);
        app().UserCode = u"01"_s;
        app().UserLevel = 3;
        Fx::partner(u"S00001"_s, 0, u"가나상사"_s);
        // The two prices are cost then sale price: stock values below use 1000 and 700, and
        // businessHoursSelectionAndReset counts 가방 at 1,500. Only P1 has a barcode. P0's zero cost
        // drives productWithoutPurchasePrice.
        Fx::product(u"P1"_s, u"가방"_s, 1000, 1500, u"8800000000017"_s);
        Fx::product(u"P2"_s, u"모자"_s, 700, 900);
        Fx::product(u"P3"_s, u"양말"_s, 300, 500);
        Fx::product(u"P0"_s, u"견본"_s, 0, 500);
        // Book stock on 2025-03-01: P1 10, P2 4, P3 none.
        bool ok = false;
        // This kind 0 slip is the source of the book quantities 10 and 4 that most comparisons
        // below are checked against.
        Fx::slip(0, u"20250301"_s, u"S00001"_s, {{u"P1"_s, 10, 1000}, {u"P2"_s, 4, 700}}, -1, 0, &ok);
        QVERIFY(ok);
        // The sink is emptied after the fixtures, so message checks see only the test body. With
        // defaultAnswer true, confirmations such as the repeated aggregation go ahead.
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        TestDb::sink().defaultAnswer = true;
        // Cleared here as well, in case a test stops before clearing the injection itself.
        Db::setFailureInjection(QString());
    }
    void cleanupTestCase() { TestDb::close(); }

    void sheetCodesCountUp()
    {
        // Codes are ten zero-padded digits, starting at 1 on an empty table. New조사코드 only previews
        // the next code: the first save still gets 0000000001.
        QCOMPARE(Cls재고조사_전표::New조사코드(), u"0000000001"_s);
        QCOMPARE(newSheet(u"202503"_s), u"0000000001"_s);
        QCOMPARE(newSheet(u"202503"_s), u"0000000002"_s);
    }

    void twoSheetsAggregateToTheSum()
    {
        const QString a = countedSheet(u"202503"_s, {{u"P1"_s, 8}});
        // The barcode belongs to P1, so aggregation folds it into P1: 8 + 5 = 13 in a single 집계
        // row. The three 담당자 rows (8, 5 and P2's 1) are then marked Del_Chk 2.
        const QString b = countedSheet(u"202503"_s, {{u"8800000000017"_s, 5}, {u"P2"_s, 1}});
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        QCOMPARE(Cls재고조사_전표::Action집계({a, b}), 2);
        QCOMPARE(aggregated(u"P1"_s), 13.0);
        QCOMPARE(aggregated(u"P2"_s), 1.0);
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 재고조사_집계 WHERE 제품코드 = 'P1' AND Del_Chk = 0"_s).toInt(), 1);
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 재고조사_담당자 WHERE Del_Chk = 2"_s).toInt(), 3);
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 재고조사전표 WHERE 처리 = 1 AND 수정모드 = 0"_s).toInt(), 2);
        QVERIFY(TestDb::sink().contains(u"집계가 완료되었습니다."_s));
        QVERIFY(Db::scalar(u"SELECT Chk_Memo FROM 사용상품 WHERE 제품코드 = 'P1'"_s).toString().contains(u"재고조사집계"_s));

        // Aggregating a sheet again (after confirming) adds only what was
        // entered since: its counted entries are not added twice.
        StocktakeSheet sheet;
        QVERIFY(sheet.open(a));
        // The result is the new row's index: 1, after the already aggregated entry at 0.
        QCOMPARE(sheet.addProduct(u"P1"_s, -1), 1); // a correction beside the aggregated entry
        QVERIFY(sheet.save());
        sheet.close();
        TestDb::sink().clear();
        // Only the -1 correction is new, so P1 goes from 13 to 12. The message names the row that
        // was already aggregated.
        QCOMPARE(Cls재고조사_전표::Action집계({a}), 1);
        QVERIFY(TestDb::sink().contains(u"1번째 줄등에 이미 집계된 자료가 존재합니다."_s));
        QCOMPARE(aggregated(u"P1"_s), 12.0);
    }

    void sheetsOfDifferentPeriodsAreRefused()
    {
        const QString a = countedSheet(u"202503"_s, {{u"P1"_s, 8}});
        const QString b = countedSheet(u"202502"_s, {{u"P1"_s, 5}});
        // A period mismatch rejects the whole batch with -1 before anything is added, so even
        // sheet a contributes nothing.
        QCOMPARE(Cls재고조사_전표::Action집계({a, b}), -1);
        QVERIFY(TestDb::sink().contains(u"조사차수가(년월) 같은 것들만 집계 가능합니다."_s));
        QCOMPARE(aggregated(u"P1"_s), 0.0);
    }

    void lockedSheetIsRefusedAndSkipped()
    {
        const QString a = countedSheet(u"202503"_s, {{u"P1"_s, 8}});
        const QString b = countedSheet(u"202503"_s, {{u"P1"_s, 5}});
        StocktakeSheet first;
        QVERIFY(first.open(a));
        QCOMPARE(lockOf(a), 1);
        StocktakeSheet second;
        QVERIFY(!second.open(a));
        QVERIFY(TestDb::sink().contains(u"다른 사용자가 편집중이므로 편집할 수 없습니다"_s));
        TestDb::sink().clear();
        // The locked sheet a is skipped with a message and b is still aggregated. The return of 1
        // counts the sheets aggregated, so P1 totals only b's 5.
        QCOMPARE(Cls재고조사_전표::Action집계({a, b}), 1);
        QVERIFY(TestDb::sink().contains(u"1번째 자료등은 다른 사용자가 편집중이므로 집계할 수 없습니다"_s));
        QCOMPARE(aggregated(u"P1"_s), 5.0);
        first.close();
        // close releases the lock, so a second editor can then open the sheet.
        QCOMPARE(lockOf(a), 0);
        QVERIFY(second.open(a));
    }

    void releasingALockNeedsThePermission_data()
    {
        // Levels 3 and 4 release regardless of any row. Level 2 depends on the row's 퍼미션2. Level 1
        // with no row is refused.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("row"); // -1 no permission row, else 퍼미션2 of the row
        QTest::addColumn<bool>("released");
        QTest::newRow("seller, no row") << 1 << -1 << false;
        QTest::newRow("manager, row says no") << 2 << 0 << false;
        QTest::newRow("manager, row says yes") << 2 << 1 << true;
        QTest::newRow("owner, no row") << 3 << -1 << true;
        QTest::newRow("master") << 4 << 0 << true;
    }
    void releasingALockNeedsThePermission()
    {
        QFETCH(int, level);
        QFETCH(int, row);
        QFETCH(bool, released);
        const QString a = newSheet(u"202503"_s);
        // Taking the lock without a StocktakeSheet leaves no close that could ever release it, so
        // only Action잠금해제 can.
        QVERIFY(Cls재고조사_전표::Action편집시작(a)); // the PC that held it crashed
        settings().store.set(u"관리자로그인"_s, 1);
        app().UserLevel = level;
        if (row >= 0)
            Db::run(u"INSERT INTO 로그인퍼미션 (폼명, 사용자폼명, 퍼미션1, 퍼미션2, 퍼미션3, 매장코드) VALUES (?, '재고실사 잠금해제', 0, ?, 0, '0001')"_s,
                    {QString::fromUtf8(StocktakeUnlockForm), row});
        QCOMPARE(Cls재고조사_전표::Action잠금해제(a), released);
        QCOMPARE(lockOf(a), released ? 0 : 1);
        // Either way a message is shown: a confirmation on release, a missing-permission notice on
        // refusal.
        QVERIFY(TestDb::sink().contains(released ? u"잠겨있는 재고조사 데이터를 풀었습니다."_s : u"권한이 존재하지 않습니다"_s));
    }

    void productWithoutPurchasePrice()
    {
        const QString a = newSheet(u"202503"_s);
        StocktakeSheet sheet;
        QVERIFY(sheet.open(a));
        // P0 has cost 0, so it is refused with -1 and two messages. Once the option allows it, the
        // same product becomes row 0.
        QCOMPARE(sheet.addProduct(u"P0"_s, 1), -1);
        QVERIFY(TestDb::sink().contains(u"견본 상품은 매입단가가 입력되어 있지 않습니다."_s));
        QVERIFY(TestDb::sink().contains(u"상품마스터에서 매입단가를 입력하신 후 재고실사를 하셔야 합니다"_s));
        settings().store.set(u"매입단가없는상품재고조사허용"_s, 1);
        QCOMPARE(sheet.addProduct(u"P0"_s, 1), 0);
    }

    void scaleIsRefusedWhenTheOptionIsOff()
    {
        settings().ini.set(u"전자저울"_s, 0);
        QVERIFY(!StocktakeSheet::scaleAvailable());
        QVERIFY(TestDb::sink().contains(u"전자저울을 사용할 수 없습니다."_s));
    }

    void terminalFileIsImportedAndArchived()
    {
        // The lines are fixed-width: a code, padding, then the count. P1's code and its barcode
        // both resolve to P1, so its 3 and 2 merge into one row of 5.
        QVERIFY(HandTermFile::writeReceived(u"P1               3\r\n8800000000017    2\r\nNOPE             1\r\nP2               4\r\n"_s));
        const QString a = newSheet(u"202503"_s);
        StocktakeSheet sheet;
        QVERIFY(sheet.open(a));
        // The result counts accepted lines, three of them (P1, the barcode, P2), not distinct
        // products. NOPE is named in a message and skipped.
        QCOMPARE(sheet.importTerminalFile(), 3);
        QVERIFY(TestDb::sink().contains(u"NOPE"_s));
        // After import the received file is gone and exactly one *_JE.QXV copy is left in the
        // folder.
        QVERIFY(!QFile::exists(HandTermFile::receivedPath()));
        QCOMPARE(QDir(HandTermFile::folder()).entryList({u"*_JE.QXV"_s}).size(), 1);
        QCOMPARE(Db::scalar(u"SELECT 조사수량 FROM 재고조사_담당자 WHERE 조사코드 = ? AND 제품코드 = 'P1' AND Del_Chk = 0"_s, {a}).toDouble(), 5.0);
        QCOMPARE(Db::scalar(u"SELECT 조사수량 FROM 재고조사_담당자 WHERE 조사코드 = ? AND 제품코드 = 'P2' AND Del_Chk = 0"_s, {a}).toDouble(), 4.0);
    }

    // Quantities that are no count ("inf", "nan", "1e300", fractions) are
    // named and skipped: the sheet stores only whole counts.
    void terminalFileBadQuantitiesAreNamedAndSkipped()
    {
        QVERIFY(HandTermFile::writeReceived(u"P1               inf\r\nP1               nan\r\nP2               1e300\r\n"
                                            "P2               2.5\r\nP1               3\r\n"_s));
        const QString a = newSheet(u"202503"_s);
        StocktakeSheet sheet;
        QVERIFY(sheet.open(a));
        // Only the last line is accepted. Each rejection names its line number, code and raw text
        // in brackets.
        QCOMPARE(sheet.importTerminalFile(), 1);
        QVERIFY(TestDb::sink().contains(u"1번째 줄 P1 [inf]"_s));
        QVERIFY(TestDb::sink().contains(u"2번째 줄 P1 [nan]"_s));
        QVERIFY(TestDb::sink().contains(u"3번째 줄 P2 [1e300]"_s));
        QVERIFY(TestDb::sink().contains(u"4번째 줄 P2 [2.5]"_s));
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 재고조사_담당자 WHERE 조사코드 = ? AND Del_Chk = 0"_s, {a}).toInt(), 1);
        QCOMPARE(Db::scalar(u"SELECT 조사수량 FROM 재고조사_담당자 WHERE 조사코드 = ? AND 제품코드 = 'P1'"_s, {a}).toDouble(), 3.0);
        // Checked across all sheets, so no rejected value reached the table as NULL or as a count
        // above 99999.
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 재고조사_담당자 WHERE 조사수량 IS NULL OR 조사수량 > 99999"_s).toInt(), 0);
    }

    // A file of thousands of unknown codes gives one short message.
    void terminalFileManyUnknownCodes()
    {
        QString text;
        for (int i = 0; i < 3000; ++i)
            text += u"%1    1\r\n"_s.arg(9900000000000LL + i);
        text += u"P2               4\r\n"_s;
        QVERIFY(HandTermFile::writeReceived(text));
        const QString a = newSheet(u"202503"_s);
        StocktakeSheet sheet;
        QVERIFY(sheet.open(a));
        TestDb::sink().clear();
        QCOMPARE(sheet.importTerminalFile(), 1);
        int longest = 0;
        for (const auto &m : TestDb::sink().messages)
            longest = std::max<int>(longest, int(m.text.size()));
        QVERIFY2(longest < 1000, qPrintable(QString::number(longest)));
        // With 3000 unknown codes and 2,990 reported as the rest, the message lists the first ten
        // and summarizes the remainder, which keeps it under 1000 characters.
        QVERIFY(TestDb::sink().contains(u"외 2,990건"_s));
    }

    // The difference's amount is the shown unit cost times the count: a
    // moving-average cost of 2,889.5 is shown 2,890, and 2 of it 5,780.
    void differenceAmountFromShownCost()
    {
        Stocktake::Line l;
        l.재고단가 = Money::fromDouble(2889.5);
        l.조사수량 = 2;
        QCOMPARE(l.재고단가.format(), u"2,890"_s);
        QCOMPARE(l.오차금액(), Money::won(5780));
        l.조사수량 = 0;
        l.장부수량 = 3;
        // (0 - 3) × 2,890 = -8,670. Using 2,889.5 would give -8,668.5, so the shown, rounded cost
        // is what gets multiplied.
        QCOMPARE(l.오차금액(), Money::won(-8670));
    }

    void fullCountCountsTheUncountedAsZero()
    {
        const QString a = countedSheet(u"202503"_s, {{u"P1"_s, 10}});
        QCOMPARE(Cls재고조사_전표::Action집계({a}), 1);
        // P1 is counted at 10, equal to its book. The uncounted P2 becomes a line with count 0: 0
        // - 4 = -4, and -4 × 700 = -2,800.
        const StocktakeComparison full = compared(true);
        QVERIFY(lineOf(full, u"P1"_s));
        const Stocktake::Line *p2 = lineOf(full, u"P2"_s);
        QVERIFY(p2);
        QCOMPARE(p2->조사수량, 0.0);
        QCOMPARE(p2->장부수량, 4.0);
        QCOMPARE(p2->오차수량(), -4.0);
        QCOMPARE(p2->오차금액(), Money::won(-2800));
        QVERIFY(!lineOf(full, u"P3"_s)); // nothing on the book, nothing counted
        // The stock value is book quantity times cost, 10,000 + 2,800 = 12,800. P3, with no book
        // and no count, adds nothing.
        QCOMPARE(full.totalStockValue(), Money::won(10 * 1000 + 4 * 700));

        const StocktakeComparison partial = compared(false);
        QVERIFY(lineOf(partial, u"P1"_s));
        QVERIFY(!lineOf(partial, u"P2"_s));
        // The partial comparison keeps only products that were counted, so P2 drops out.
        QCOMPARE(partial.lines().size(), 1);
    }

    void bookStockIsTakenAsOfTheCountDate()
    {
        bool ok = false;
        // A kind 1 slip of 3 on 03-12 takes stock away: the book is 10 on 03-10 and 7 on 03-12, so
        // the slip's own date counts.
        Fx::slip(1, u"20250312"_s, u"X00001"_s, {{u"P1"_s, 3, 1500}}, -1, 0, &ok);
        QVERIFY(ok);
        QCOMPARE(Stocktake::bookAt(u"P1"_s, u"20250310"_s).수량, 10.0);
        QCOMPARE(Stocktake::bookAt(u"P1"_s, u"20250312"_s).수량, 7.0);
        // Nothing between the closing and the date, but a line after it.
        QCOMPARE(Stocktake::bookAt(u"P2"_s, u"20250228"_s).수량, 0.0);
    }

    void adjustmentFollowsTheDifference_data()
    {
        QTest::addColumn<double>("counted");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("qty");
        QTest::newRow("equal: no line") << 10.0 << 0 << 0.0;
        // P1's book is 10: a count of 12 gives a kind 4 line of 2, 7 gives a kind 5 line of 3, and
        // 10 gives no line.
        QTest::newRow("surplus: 조입 2") << 12.0 << 4 << 2.0;
        QTest::newRow("shortage: 조출 3") << 7.0 << 5 << 3.0;
    }
    void adjustmentFollowsTheDifference()
    {
        QFETCH(double, counted);
        QFETCH(int, kind);
        QFETCH(double, qty);
        // P2 counted at 5 against a book of 4 adds a kind 4 line of 1 in every row, so a kind 4
        // slip is always issued.
        const QString a = countedSheet(u"202503"_s, {{u"P1"_s, counted}, {u"P2"_s, 5}});
        QCOMPARE(Cls재고조사_전표::Action집계({a}), 1);
        StocktakeComparison c = compared(false);
        QCOMPARE(c.lines().size(), 2);
        QVERIFY(c.issue(u"01"_s));
        const auto lines = adjustments(u"P1"_s);
        if (kind == 0) {
            QVERIFY(lines.isEmpty());
        } else {
            QCOMPARE(lines.size(), 1);
            QCOMPARE(lines.first().first, kind);
            QCOMPARE(lines.first().second, qty);
        }
        // After the issue the stock equals the count, 최근조사일 takes the count date, and the
        // aggregation rows are no longer live.
        QCOMPARE(Fx::stock(u"P1"_s), counted);
        QCOMPARE(Fx::stock(u"P2"_s), 5.0);
        QCOMPARE(adjustments(u"P2"_s), (QList<QPair<int, double>>{{4, 1.0}}));
        QCOMPARE(Db::scalar(u"SELECT 최근조사일 FROM 사용상품 WHERE 제품코드 = 'P1'"_s).toString(), u"20250310"_s);
        QVERIFY(Db::exists(u"SELECT 1 FROM 전표마스터 WHERE 전표종류 = 4 AND Del_Chk = 0 AND 비고 = '재고실사 조사에 따른 재고(조입)전표 자동발행(부분조사)'"_s));
        QCOMPARE(Db::exists(u"SELECT 1 FROM 전표마스터 WHERE 전표종류 = 5 AND Del_Chk = 0"_s), kind == 5);
        QCOMPARE(aggregated(u"P1"_s), 0.0);
        cls재고실사이력 h;
        QVERIFY(h.RecordSelect(u"20250310"_s, u"000001"_s));
        QCOMPARE(h.재고상품건수, 2);
        // The history total is the book value before adjustment: 12,800 even when P1 was counted
        // at 12.
        QCOMPARE(h.총재고금액, Money::won(10 * 1000 + 4 * 700));
        QVERIFY(TestDb::sink().contains(u"조정전표 발행 작업을 완료하였습니다."_s));
    }

    void nothingToBook()
    {
        const QString a = countedSheet(u"202503"_s, {{u"P1"_s, 10}});
        QCOMPARE(Cls재고조사_전표::Action집계({a}), 1);
        StocktakeComparison c = compared(false);
        // A count equal to the book leaves nothing to issue, so issue returns false with a
        // message.
        QVERIFY(!c.issue(u"01"_s));
        QVERIFY(TestDb::sink().contains(u"조정전표를 발행할 대상이 존재하지 않습니다."_s));
    }

    void initialIssueBooksTheCounts()
    {
        const QString a = countedSheet(u"202503"_s, {{u"P1"_s, 3}, {u"P3"_s, 6}});
        QCOMPARE(Cls재고조사_전표::Action집계({a}), 1);
        StocktakeComparison c = compared(false);
        // With the second argument true, each count is issued in full as kind 4, whatever the
        // book: P1 gets 3 despite its book of 10, and P3 gets 6.
        QVERIFY(c.issue(u"01"_s, true));
        QCOMPARE(adjustments(u"P3"_s), (QList<QPair<int, double>>{{4, 6.0}}));
        QCOMPARE(adjustments(u"P1"_s), (QList<QPair<int, double>>{{4, 3.0}}));
        QCOMPARE(Fx::stock(u"P3"_s), 6.0);
    }

    void aFailedIssueLeavesNothingBehind()
    {
        const QString a = countedSheet(u"202503"_s, {{u"P1"_s, 12}, {u"P2"_s, 1}});
        QCOMPARE(Cls재고조사_전표::Action집계({a}), 1);
        StocktakeComparison c = compared(false);
        // Both slips are written before the history row fails.
        Db::setFailureInjection(u"INSERT INTO 재고조사이력"_s);
        // The whole issue runs as one transaction: slips, lines, stock, 최근조사일 and the aggregation
        // rows are all as they were before.
        QVERIFY(!c.issue(u"01"_s));
        Db::setFailureInjection(QString());
        QVERIFY(TestDb::sink().contains(u"조정전표를 발행하지 못했습니다."_s));
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 전표마스터 WHERE 전표종류 IN (4, 5)"_s).toInt(), 0);
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 입출상품 WHERE 전표종류 IN (4, 5)"_s).toInt(), 0);
        QCOMPARE(Fx::stock(u"P1"_s), 10.0);
        QCOMPARE(Fx::stock(u"P2"_s), 4.0);
        QCOMPARE(aggregated(u"P1"_s), 12.0);
        QVERIFY(Db::scalar(u"SELECT 최근조사일 FROM 사용상품 WHERE 제품코드 = 'P1'"_s).toString().isEmpty());
        // Once the fault is gone the same comparison books.
        QVERIFY(c.issue(u"01"_s));
        QCOMPARE(Fx::stock(u"P1"_s), 12.0);
    }

    void warehouseCountUsesWarehouseSlips()
    {
        // 6 of P1 moved into the warehouse on 2025-03-05.
        cls창고입출전표 w;
        w.작업일자 = u"20250305"_s;
        w.이동구분 = 1;
        cls창고입출상품 l;
        l.제품코드 = u"P1"_s;
        l.제품명 = u"가방"_s;
        l.이동수량 = 6;
        QList<cls창고입출상품> ls{l};
        // Saving this warehouse slip makes 6 of P1 the warehouse book. The shop's book stays 10.
        QVERIFY(w.Action전표저장(ls));
        const QString a = countedSheet(u"202503"_s, {{u"P1"_s, 4}}, StocktakeKind::Warehouse);
        QCOMPARE(Cls재고조사_전표::Action집계({a}), 1);
        QCOMPARE(aggregated(u"P1"_s, StocktakeKind::Warehouse), 4.0);
        StocktakeComparison c = compared(false, u"20250310"_s, StocktakeKind::Warehouse);
        const Stocktake::Line *p1 = lineOf(c, u"P1"_s);
        QVERIFY(p1);
        // The warehouse book comes from warehouse slips (6), not the shop's 10.
        QCOMPARE(p1->장부수량, 6.0);
        QVERIFY(c.issue(u"01"_s));
        // A warehouse issue sets 창고수량 to the count directly, with no kind 4 or 5 slip and no
        // change to shop stock.
        QCOMPARE(Db::scalar(u"SELECT 창고수량 FROM 사용상품 WHERE 제품코드 = 'P1'"_s).toDouble(), 4.0);
        QCOMPARE(Fx::stock(u"P1"_s), 10.0); // the shop's stock is left alone
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 전표마스터 WHERE 전표종류 IN (4, 5)"_s).toInt(), 0);
    }

    void closedDateIsRefused()
    {
        // One live closing (kind 1) on 03-05 makes that date refused for counting.
        Db::run(u"INSERT INTO 마감이력 (마감번호, 마감일자, 마감구분, Del_Chk) VALUES ('00001', '20250305', 1, 0)"_s);
        QVERIFY(!Stocktake::checkOpenDate(u"20250305"_s));
        QVERIFY(TestDb::sink().contains(u"이미 마감된 일자로는 재고조사가 불가능합니다"_s));
        StocktakeComparison c;
        // load also takes a date with dashes, and it refuses 03-04, which lies before the closing.
        c.조사일자 = u"2025-03-04"_s;
        QVERIFY(!c.load());
        TestDb::sink().clear();
        // A date after the closing passes without any message.
        QVERIFY(Stocktake::checkOpenDate(u"20250306"_s));
        QVERIFY(TestDb::sink().messages.isEmpty());
    }

    void businessHoursCountIgnoresLaterSales()
    {
        StocktakeSequential seq(u"01"_s);
        // addProduct returns the new row's index, in the order products were added.
        QVERIFY(seq.addProduct(u"P1"_s) == 0);
        QVERIFY(seq.addProduct(u"P2"_s) == 1);
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(11, 0, 0)));
        // The count time comes from Clock, fixed at 11:00. The book is taken at that moment, so P1
        // shows 10.
        seq.setCount(0, 8);
        seq.setCount(1, 4);
        QCOMPARE(seq.rows().at(0).장부수량, 10.0);
        QVERIFY(seq.save());
        // A sale of 3 at noon, after the count.
        Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(12, 0, 0)));
        bool ok = false;
        Fx::slip(1, u"20250310"_s, u"X00001"_s, {{u"P1"_s, 3, 1500}}, -1, 0, &ok);
        QVERIFY(ok);
        // A new object for the same user reloads the two open rows saved above.
        StocktakeSequential again(u"01"_s);
        again.loadOpen();
        QCOMPARE(again.rows().size(), 2);
        QVERIFY(again.compare());
        // The comparison keeps the book as of the 11:00 count, 10, and ignores the noon sale. The
        // difference is 8 - 10 = -2, while the book at 12:30 is 7.
        QCOMPARE(again.rows().at(0).장부수량, 10.0);
        QCOMPARE(again.rows().at(0).오차수량, -2.0);
        QCOMPARE(Stocktake::bookAtTime(u"P1"_s, u"20250310"_s, u"12:30:00"_s), 7.0);
        QVERIFY(again.issue());
        // Issuing books a kind 5 line of 2 against the current stock: 7 - 2 = 5. P2 counted 4
        // against a book of 4 gets no line.
        QCOMPARE(adjustments(u"P1"_s), (QList<QPair<int, double>>{{5, 2.0}}));
        QCOMPARE(Fx::stock(u"P1"_s), 5.0);
        QCOMPARE(Fx::stock(u"P2"_s), 4.0);
        QVERIFY(Db::exists(u"SELECT 1 FROM 전표마스터 WHERE 전표종류 = 5 AND 비고 = '재고실사 조사에 따른 재고(조출)전표 자동발행(순차조사)'"_s));
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 재고조사_집계_순차 WHERE Del_Chk = 0"_s).toInt(), 0);
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 재고조사_집계_순차 WHERE Del_Chk = 2"_s).toInt(), 2);
        cls재고실사이력 h;
        QVERIFY(h.RecordSelect(u"20250310"_s, u"000001"_s));
        // The history total uses stock just before the adjustment: 7 × 1000 + 4 × 700 = 9,800,
        // with a shortage of 2.
        QCOMPARE(h.총재고금액, Money::won(7 * 1000 + 4 * 700)); // just before the adjustment
        QCOMPARE(h.부족수량, 2.0);
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 재고조사_집계_순차 WHERE Del_Chk = 5"_s).toInt(), 2);
        QString sql;
        QVariantList b;
        // pastQuery only builds the SQL and its bind values, here for March and the name 가방. The
        // test runs them and expects a single row.
        StocktakeSequential::pastQuery(u"20250301"_s, u"20250331"_s, u"가방"_s, &sql, &b);
        QCOMPARE(Db::select(sql, b).size(), 1);
    }

    void businessHoursSelectionAndReset()
    {
        Db::run(u"UPDATE 사용상품 SET 최근조사일 = '20250101' WHERE 제품코드 = 'P2'"_s);
        StocktakeSequential seq(u"01"_s);
        StocktakeSequential::Selection s;
        // A selection with no count is refused with a message.
        QVERIFY(!seq.select(s));
        QVERIFY(TestDb::sink().contains(u"조회할 건수를 입력하여 주세요"_s));
        s.count = 10;
        // P2 has a 최근조사일 and P0 has no cost, so only P1 and P3 qualify.
        s.dateMode = 1; // never counted; P0 lacks a purchase price
        QVERIFY(seq.select(s));
        QStringList codes;
        for (const SequentialRow &r : seq.rows())
            codes << r.제품코드;
        QCOMPARE(codes, (QStringList{u"P1"_s, u"P3"_s}));
        s.dateMode = 0;
        s.priceColumn = 2;
        s.op = u">="_s;
        // Products with a price of at least 900 in priceColumn 2: P1 at 1,500 and P2 at 900.
        s.price = Money::won(900);
        QVERIFY(seq.select(s));
        QCOMPARE(seq.rows().size(), 2); // 가방 1,500 and 모자 900
        s.op = u"; DROP TABLE 사용상품"_s;
        // An op that is not a comparison makes select fail. The two rows from the previous select
        // remain.
        QVERIFY(!seq.select(s));
        seq.setCount(0, 1);
        QVERIFY(seq.save());
        // reset marks both saved rows Del_Chk 1. A new object then has no open list, so compare is
        // refused with a message.
        QVERIFY(seq.reset());
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 재고조사_집계_순차 WHERE Del_Chk = 1"_s).toInt(), 2);
        StocktakeSequential none(u"01"_s);
        QVERIFY(!none.compare());
        QVERIFY(TestDb::sink().contains(u"재고대조할 리스트가 존재하지 않습니다"_s));
    }

    void historyAndCountDataRows()
    {
        // History IDs are six digits, numbered per date from 000001. After two saves the 03-10
        // date is at 000003, while 03-11 starts again at 000001.
        QCOMPARE(cls재고실사이력::New이력ID(u"20250310"_s), u"000001"_s);
        for (int i = 0; i < 2; ++i) {
            cls재고실사이력 h;
            // UpDate with 작업구분 0 inserts, and it takes a date written with dashes.
            h.조사일자 = u"2025-03-10"_s;
            h.재고상품건수 = 5 + i;
            h.작업구분 = 0;
            QVERIFY(h.UpDate());
        }
        QCOMPARE(cls재고실사이력::New이력ID(u"20250310"_s), u"000003"_s);
        QCOMPARE(cls재고실사이력::New이력ID(u"20250311"_s), u"000001"_s);
        cls재고실사이력 h;
        QVERIFY(h.RecordSelect(u"20250310"_s, u"000002"_s));
        QCOMPARE(h.재고상품건수, 6);
        h.비고 = u"재확인"_s;
        // 작업구분 1 updates the existing row. Any value other than 0 or 1, such as 7, is refused with
        // a message.
        h.작업구분 = 1;
        QVERIFY(h.UpDate());
        QVERIFY(h.RecordSelect(u"20250310"_s, u"000002"_s));
        QCOMPARE(h.비고, u"재확인"_s);
        QVERIFY(h.Delete(u"20250310"_s, u"000001"_s));
        QVERIFY(!h.RecordSelect(u"20250310"_s, u"000001"_s));
        h.작업구분 = 7;
        QVERIFY(!h.UpDate());
        QVERIFY(TestDb::sink().contains(u"작업구분이 누락되었습니다."_s));

        cls재고실사자료 d;
        d.조사일자 = u"20250310"_s;
        d.제품코드 = u"P1"_s;
        d.담당자 = u"01"_s;
        d.조사수량 = 4;
        d.작업구분 = 0;
        QVERIFY(d.UpDate());
        d.조사수량 = 3;
        d.작업구분 = 1; // a second count of the same day adds up
        QVERIFY(d.UpDate());
        // Counts of the same day, product and 담당자 add up: 4 + 3 = 7.
        QCOMPARE(cls재고실사자료::DataCHK(u"P1"_s, u"20250310"_s, u"01"_s), 7.0);
        QCOMPARE(cls재고실사자료::DataBoolean(), u"20250310"_s);
    }

    void reconciliationPrints()
    {
        // Reports go to a PdfPresenter that counts what it shows. It is unset at the end so later
        // tests do not print into it.
        PdfPresenter pdf(TestDb::programFolder());
        setReportPresenter(&pdf);
        const QString a = countedSheet(u"202503"_s, {{u"P1"_s, 12}});
        QCOMPARE(Cls재고조사_전표::Action집계({a}), 1);
        StocktakeComparison c = compared(true);
        QCOMPARE(c.print(), ReportResult::Shown);
        QCOMPARE(pdf.shown, 1);
        QCOMPARE(cls재고조사_집계::Proc실사자료출력(StocktakeKind::Shop), ReportResult::Shown);
        QFile::remove(Report::formPath(u"재고대조표"_s));
        // Once the 재고대조표 form is removed, print returns MissingForm with a message instead of
        // showing anything.
        QCOMPARE(c.print(), ReportResult::MissingForm);
        QVERIFY(TestDb::sink().contains(u"재고실사 대조표 출력 양식을 찾을수 없습니다"_s));
        setReportPresenter(nullptr);
    }
};

// QTEST_MAIN provides main and runs the private slots with initTestCase, init and cleanupTestCase
// around them. The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestStocktake)
#include "tst_stocktake.moc"
