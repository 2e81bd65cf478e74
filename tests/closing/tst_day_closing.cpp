// Closing a day end to end: the lock, the stamps, the aggregates the
// after-closing reports read, the carry-over, the cancel, the slip screens'
// notice and the command-line tool.
#include "AdminTool.h"
#include "../slips/SlipFixture.h"
#include "TestDb.h"
#include "closing/DayClosing.h"
#include "closing/SalesAnalysis.h"
#include "closing/cls마감.h"
#include "core/AppState.h"
#include "core/Backup.h"
#include "core/Settings.h"
#include "core/Paths.h"
#include "slips/SlipCheck.h"
#include "slips/AdjustmentSlip.h"
#include "slips/SlipEntry.h"
#include "slips/WarehouseSlipEntry.h"
#include <QDir>
#include <QProcess>
#include <QTest>

using namespace Fx;

namespace {
// Joins what SlipCheck::all reports, each run through SlipCheck::format, with "; ". An empty
// result means no differences, so tests compare it with QString() before and after each closing or
// cancel.
QString differences()
{
    QStringList out;
    for (const CheckDifference &d : SlipCheck::all())
        out << SlipCheck::format(d);
    return out.join("; ");
}

// Counts only live history rows (Del_Chk = 0) for a yyyyMMdd date. A cancelled closing keeps its
// row with Del_Chk 1, so it drops out of this count.
int closings(const QString &date) { return count("SELECT COUNT(*) FROM 마감이력 WHERE 마감일자 = ? AND Del_Chk = 0", {date}); }
// Counts rows dated '12341231' whatever their Del_Chk. The tests insert rows with that date, with
// a start time in 마감메모 and the day in 시행기준일자, as the in-progress closing row.
int inProgressRows() { return count("SELECT COUNT(*) FROM 마감이력 WHERE 마감일자 = '12341231'"); }
// Counts slips carrying this 마감일자, whether deleted or not. After a closing, slips from earlier
// open days carry the closing's date as well.
int stamped(const QString &date) { return count("SELECT COUNT(*) FROM 전표마스터 WHERE 마감일자 = ?", {date}); }
// Totals the rows of the seven SM tables and 마감이월보관. With this fixture nothing is closed before a
// test, so a cancel or a failed closing must bring this back to 0.
int aggregateRows()
{
    int n = 0;
    // Table names cannot be bound parameters, so each name is spliced into the SQL text.
    for (const char *t : {"SM현금마감집계", "SM전표입출마감", "SM거래처마감집계", "SM직원마감집계", "SM직원입출상품마감집계", "SM제품마감집계",
                          "SM제품재고집계", "마감이월보관"})
        n += count(QString("SELECT COUNT(*) FROM ") + QString::fromUtf8(t));
    return n;
}
// Gives a product's carry-over as "quantity/cost/date", or "none" when the product row is missing.
// One string lets a test take the value before closing and compare it after a cancel in a single
// check.
QString carried(const QString &code)
{
    const Db::Rows r = Db::select("SELECT 이월수량, 재고단가, 이월일자 FROM 제품정보 WHERE 제품코드 = ?", {code});
    if (r.isEmpty())
        return "none";
    return QString::number(r[0][0].toDouble()) + "/" + Money::fromDb(r[0][1]).format() + "/" + r[0][2].toString();
}
// Sums one column of one table. The where text is spliced in as written; only b is bound, so
// callers put literal dates straight into where.
Money sm(const char *table, const char *col, const QString &where, const QVariantList &b)
{
    return Money::fromDb(Db::scalar(QString("SELECT SUM(") + QString::fromUtf8(col) + ") FROM " + QString::fromUtf8(table) + " WHERE " + where, b, 0));
}

using AdminTool::Run;

// startAdmin and finished split AdminTool::run in two, so twoPcsAtOnce can start two processes
// before waiting on either. All three helpers pass the same 300000 limit.
void startAdmin(QProcess &p, const QStringList &args) { AdminTool::start(p, QString::fromUtf8(TVX_ADMIN), args); }
Run finished(QProcess &p) { return AdminTool::finish(p, 300000); }
Run admin(const QStringList &args) { return AdminTool::run(QString::fromUtf8(TVX_ADMIN), args, 300000); }
}

// init rebuilds the same fixture before every test, so each test closes days from a known state:
// two products, an old carry for A, a customer, a supplier and the week's slips.
class TestDayClosing : public QObject
{
    Q_OBJECT

    // A purchase on the 8th, two sales on the 9th (one by card, one product
    // on two lines), a sale on the 10th; "A" has an old carry-over.
    void week()
    {
        // A purchase of 10×1000 + 5×500 = 12500. This is the 미대금 and 당일미수 that closesADay expects
        // for the 8th and for S00001.
        slip(0, "20250308", "S00001", {{"A", 10, 1000}, {"B", 5, 500}}, 0);
        // A cash sale of 3×1500 = 4500, the 9th's 현금 figure.
        slip(1, "20250309", "C00001", {{"A", 3, 1500}});
        // Two lines of A at 1500 make 3000. The trailing 3000 is the card part, and SM현금마감집계.카드
        // must show it. The 9th's sales total 4500 + 3000 = 7500.
        slip(1, "20250309", "C00001", {{"A", 1, 1500}, {"A", 1, 1500}}, 0, 3000);
        // A sale on the 10th that every test leaves open; it is the slip that stays unstamped.
        slip(1, "20250310", "C00001", {{"B", 2, 800}});
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        // Clears every table, so rows left by one test, including history rows, cannot leak into
        // the next.
        TestDb::clearAll();
        shop();
        product("A", "사과", 1000, 1500);
        product("B", "배", 500, 800);
        // A starts with a carry of 2. Stock after the 9th is 2 + 10 bought − 5 sold = 7, which the
        // SM제품마감집계 check expects.
        carry("A", 2, 900);
        partner("C00001", 3, "김손님");
        partner("S00001", 0, "도매상");
        // The failure and step hooks are static in DayClosing, so they are reset here in case an
        // earlier test stopped before clearing them.
        DayClosing::failAtStep(QString());
        DayClosing::onStep({});
        // Backup after closing starts off; only the backup tests turn it on, so other closings
        // write no files.
        settings().store.set("마감후자동백업", 0);
        week();
        // The fixture must agree with itself before any closing, so a later difference can only
        // come from the test's own closing or cancel.
        QCOMPARE(differences(), QString());
        // Drops setup messages, so sink().contains checks see only what the test triggers.
        TestDb::sink().clear();
    }

    void closesADay()
    {
        // The outlook takes the dashed date. firstOpen is the 8th because that day is still open,
        // so closing the 9th takes in 3 slips: the purchase and the two sales.
        const ClosingOutlook o = DayClosing::outlook("2025-03-09");
        QCOMPARE(o.refusal, QString());
        QCOMPARE(o.slips, 3);
        QCOMPARE(o.firstOpen, QString("20250308"));
        // The second argument is passed as 0000000001 here; most other tests pass an empty string.
        QVERIFY(DayClosing::close("2025-03-09", "0000000001"));
        QVERIFY(TestDb::sink().contains("2025-03-09 마감을 마쳤습니다"));
        // Every step was shown.
        for (const QString &s : DayClosing::steps())
            QVERIFY2(TestDb::sink().progressTexts.contains("마감 작업 중입니다: " + s), qPrintable(s));

        // History and stamps.
        QCOMPARE(closings("20250309"), 1);
        QCOMPARE(Db::scalar("SELECT 마감구분 FROM 마감이력 WHERE 마감일자 = '20250309'").toInt(), 1);
        // The first closing gets number "00001"; cancelPutsEverythingBack shows the next one gets
        // "00002".
        QCOMPARE(Db::scalar("SELECT 마감번호 FROM 마감이력 WHERE 마감일자 = '20250309'").toString(), QString("00001"));
        QCOMPARE(inProgressRows(), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM 마감이력History WHERE 마감일자 = '20250309' AND del_chk = 0"), 1);
        // Three slips are stamped with the 9th, including the purchase dated the 8th.
        QCOMPARE(stamped("20250309"), 3);
        QCOMPARE(count("SELECT COUNT(*) FROM 전표마스터 WHERE 작업일자 = '20250310' AND COALESCE(마감일자, '') = ''"), 1);

        // The lock: the day and the days before are shut, the next day open.
        cls마감 m;
        // Proc최종마감일자 returns the last closed day. The three checks after it show the lock covers
        // that day and every earlier one.
        QCOMPARE(m.Proc최종마감일자(), QString("20250309"));
        QVERIFY(!CheckSlipDateOpen("20250308"));
        QVERIFY(!CheckSlipDateOpen("20250309"));
        QVERIFY(SlipDateOpen("20250310"));
        // A new slip asked for on a closed day is moved to the first open day.
        QCOMPARE(NewSlipDate("20250309"), QString("20250310"));

        // The aggregates, as their readers see them.
        QCOMPARE(sm("SM현금마감집계", "거래금액", "작업일자 = '20250309' AND 전표종류 = 1", {}), Money::won(7500));
        QCOMPARE(sm("SM현금마감집계", "현금", "작업일자 = '20250309' AND 전표종류 = 1", {}), Money::won(4500));
        QCOMPARE(sm("SM현금마감집계", "카드", "작업일자 = '20250309' AND 전표종류 = 1", {}), Money::won(3000));
        // Purchases are kept under 전표종류 0 on their own day, the 8th, though the closing was for
        // the 9th.
        QCOMPARE(sm("SM현금마감집계", "미대금", "작업일자 = '20250308' AND 전표종류 = 0", {}), Money::won(12500));
        cls전표마스터 s;
        const RecordList cash = s.proc현금집계_마감후("2025-03-01", "2025-03-31");
        // The summary has one row per closed day, so cash[1] is the 9th.
        QCOMPARE(cash.size(), 2); // the 8th and the 9th; the 10th is open
        QCOMPARE(ValueUtility::money(cash[1], "매출현금"), Money::won(4500));
        QCOMPARE(ValueUtility::money(cash[1], "매출카드"), Money::won(3000));
        const RecordList month = s.집계통계월별("2025-03-01", "2025-03-31");
        QCOMPARE(month.size(), 1);
        QCOMPARE(ValueUtility::money(month[0], "매출금액"), Money::won(7500));
        QCOMPARE(ValueUtility::money(month[0], "매입금액"), Money::won(12500));
        // 건수 counts slips. The month has 3 (one purchase, two sales), and cash[1] below has 2, the
        // 9th's two sales.
        QCOMPARE(month[0].value("건수").toInt(), 3); // slips, not aggregate rows
        QCOMPARE(cash[1].value("건수").toInt(), 2);
        QCOMPARE(sm("SM거래처마감집계", "매출금액", "거래처코드 = 'C00001'", {}), Money::won(7500));
        QCOMPARE(sm("SM거래처마감집계", "당일미수", "거래처코드 = 'S00001'", {}), Money::won(12500));
        QCOMPARE(sm("SM거래처마감집계", "현재미수", "거래처코드 = 'S00001'", {}), Money::won(12500));
        // The supplier owed nothing before the 8th, so 전일미수 is zero and 현재미수 equals the day's
        // 12500.
        QCOMPARE(sm("SM거래처마감집계", "전일미수", "거래처코드 = 'S00001'", {}), Money());
        QCOMPARE(sm("SM직원마감집계", "매출금", "1 = 1", {}), Money::won(7500));
        // A sold 3 + 1 + 1 = 5 on the 9th. The two lines on one slip are counted as two sales.
        QCOMPARE(Db::scalar("SELECT 매출량 FROM SM제품마감집계 WHERE 제품코드 = 'A'").toDouble(), 5.0);
        QCOMPARE(Db::scalar("SELECT 재고수량 FROM SM제품마감집계 WHERE 제품코드 = 'A'").toDouble(), 7.0);
        // The profit of the closed days: sales less the cost kept with the closing.
        const Money lineProfit = Money::fromDb(Db::scalar("SELECT SUM(이익금) FROM 입출상품 WHERE 작업일자 <= '20250309' AND 전표종류 = 1"));
        // Makes sure the profit is nonzero, so the next compare cannot pass with both sides at
        // zero.
        QVERIFY(lineProfit != Money());
        QCOMPARE(m.Fun기간매출이익("20250301", "20250309"), lineProfit);

        // The after-closing sales summary now lists the closed days, and only those.
        const AnalysisQuery q = SalesAnalysis::salesSummary("20250301", "20250331", false, QString());
        // The generated SQL is run directly. Column 0 is the day and column 1 the sales amount.
        const Db::Rows rows = Db::select(q.sql, q.binds);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0].toString(), QString("20250308"));
        QCOMPARE(rows[1][0].toString(), QString("20250309"));
        QCOMPARE(Money::fromDb(rows[1][1]), Money::won(7500));

        // The carry-over: stock and cost as of the day; what stood before is kept.
        QCOMPARE(carried("A"), QString("7/%1/20250309").arg(Money::fromDb(Db::scalar("SELECT 재고단가 FROM 입출상품 WHERE 작업일자 = '20250309' "
                                                                                   "AND 제품코드 = 'A' ORDER BY 전표번호 DESC, 일련번호 DESC LIMIT 1")).format()));
        // B has no earlier carry, so it carries the 5 bought at 500. The sale on the 10th is past
        // the closed day.
        QCOMPARE(carried("B"), QString("5/500/20250309"));
        // One row per fixture product is kept, so a cancel can put back what stood before.
        QCOMPARE(count("SELECT COUNT(*) FROM 마감이월보관"), 2);
        // Stock replays from the carry-over agree with the stored figures.
        QCOMPARE(differences(), QString());
    }

    void slipOnAClosedDayIsMovedWithANotice()
    {
        // The undashed date form is accepted too.
        QVERIFY(DayClosing::close("20250309", ""));
        const int before = count("SELECT COUNT(*) FROM 전표마스터 WHERE Del_Chk = 0");
        SlipEntry e(*SlipFamily::byForm("frm매출전표관리_부가세"));
        e.reloadSettings();
        e.newSlip("20250310");
        // The field is set directly after newSlip, as a user typing a closed date would, so the
        // check runs at save time.
        e.작업일자 = "20250309"; // typed into the date field
        QVERIFY(e.choosePartner("C00001"));
        QVERIFY(e.enterCode(0, "A"));
        TestDb::sink().clear();
        // The sink answers questions from this queue in order. false declines the move to the next
        // open day.
        TestDb::sink().answers = {false};
        QVERIFY(!e.save());
        // Two messages: the move question, then the cancellation notice.
        QCOMPARE(TestDb::sink().messages.size(), 2);
        const SinkMessage notice = TestDb::sink().messages[0];
        QVERIFY(notice.question);
        QCOMPARE(notice.title, QString("마감된 날짜"));
        QVERIFY2(notice.text.contains("2025-03-09은(는) 마감된 날짜입니다") && notice.text.contains("2025-03-10로 저장"), qPrintable(notice.text));
        QCOMPARE(TestDb::sink().messages[1].text, QString("저장이 취소되었습니다"));
        QCOMPARE(count("SELECT COUNT(*) FROM 전표마스터 WHERE Del_Chk = 0"), before);

        TestDb::sink().clear();
        // Agreeing moves the slip to the 10th and saves it. The 10th then has the fixture's slip
        // plus this one, which is 2.
        TestDb::sink().answers = {true};
        QVERIFY(e.save());
        QCOMPARE(e.작업일자, QString("20250310"));
        QCOMPARE(TestDb::sink().messages.size(), 1); // the notice was the only question
        QCOMPARE(count("SELECT COUNT(*) FROM 전표마스터 WHERE Del_Chk = 0 AND 작업일자 = '20250310'"), 2);
        QCOMPARE(differences(), QString());

        // The after-closing reports still show the closed day as it was.
        cls전표마스터 s;
        // Saving on the 10th leaves the closed day's figures as they were: the 9th still shows
        // 4500 cash.
        QCOMPARE(ValueUtility::money(s.proc현금집계_마감후("20250309", "20250309").value(0), "매출현금"), Money::won(4500));
    }

    // The adjustment and warehouse slips tell the same before they move.
    void otherSlipScreensGiveTheNotice_data()
    {
        // Each screen is tried once declining and once agreeing, giving four rows.
        QTest::addColumn<bool>("warehouse");
        QTest::addColumn<bool>("agree");
        QTest::newRow("adjustment, no") << false << false;
        QTest::newRow("adjustment, yes") << false << true;
        QTest::newRow("warehouse, no") << true << false;
        QTest::newRow("warehouse, yes") << true << true;
    }
    void otherSlipScreensGiveTheNotice()
    {
        QFETCH(bool, warehouse);
        QFETCH(bool, agree);
        QVERIFY(DayClosing::close("20250309", ""));
        TestDb::sink().clear();
        TestDb::sink().answers = {agree};
        bool saved;
        QString date;
        if (warehouse) {
            WarehouseSlipEntry w;
            w.setWorkDate("20250309");
            // Both setWorkDate and the 작업일자 field are given the closed day, so the check sees it
            // whichever one it reads.
            w.작업일자 = "20250309";
            QVERIFY(w.addProduct(QString("A")) >= 0);
            w.setQuantity(0, 1);
            saved = w.save();
            date = Db::scalar("SELECT MAX(작업일자) FROM 창고입출전표 WHERE Del_Chk = 0").toString();
        } else {
            AdjustmentSlip a;
            a.setWorkDate("20250309");
            a.작업일자 = "20250309";
            // Kind 4 marks the adjustment slip, and the query below filters on it. No fixture slip
            // has that kind.
            a.전표종류 = 4;
            QVERIFY(a.addProduct(QString("A")) >= 0);
            a.setQuantity(0, 1);
            saved = a.save();
            date = Db::scalar("SELECT MAX(작업일자) FROM 전표마스터 WHERE 전표종류 = 4 AND Del_Chk = 0").toString();
        }
        QCOMPARE(saved, agree);
        QCOMPARE(TestDb::sink().messages.value(0).title, QString("마감된 날짜"));
        QVERIFY(TestDb::sink().messages.value(0).text.contains("2025-03-10로 저장하시겠습니까?"));
        // When declined nothing is saved. MAX over no rows is NULL and reads as an empty string.
        QCOMPARE(date, agree ? QString("20250310") : QString());
    }

    void deletingAClosedSlipIsRefusedInTheOpen()
    {
        QVERIFY(DayClosing::close("20250309", ""));
        SlipEntry e(*SlipFamily::byForm("frm매출전표관리_부가세"));
        e.reloadSettings();
        // Loads the first sale of the closed 9th.
        QVERIFY(e.load("20250309", "000001"));
        TestDb::sink().clear();
        // deleteSlips returns how many slips it deleted, which is 0 here.
        QCOMPARE(e.deleteSlips({}), 0);
        QVERIFY(TestDb::sink().contains("마감된 전표일자로는 전표의 추가, 수정, 삭제가 불가능합니다"));
        // No progress box was opened over the refusal.
        QVERIFY(TestDb::sink().progressTexts.isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM 전표마스터 WHERE Del_Chk = 0 AND 작업일자 = '20250309'"), 2);

        // Ticked with an open slip: the closed one is refused first, the open one goes.
        TestDb::sink().clear();
        const QString open = Db::scalar("SELECT 전표번호 FROM 전표마스터 WHERE 작업일자 = '20250310'").toString();
        // Only the slip on the open 10th is deleted, so the result is 1 and the 9th keeps both of
        // its sales.
        QCOMPARE(e.deleteSlips({{"20250309", "000002"}, {"20250310", open}}), 1);
        QCOMPARE(TestDb::sink().messages[1].title, QString("마감된 날짜이거나 마감중인 날짜"));
        // The progress text is shown only once there is something to delete.
        QCOMPARE(TestDb::sink().progressTexts.value(0), QString("전표를 삭제하고 있습니다. 잠시만 기다려 주십시요."));
        QCOMPARE(count("SELECT COUNT(*) FROM 전표마스터 WHERE Del_Chk = 0 AND 작업일자 = '20250309'"), 2);
    }

    void cancelPutsEverythingBack()
    {
        // Records the carry-overs before closing, so the cancel can be checked against them.
        const QString carryA = carried("A"), carryB = carried("B");
        QVERIFY(DayClosing::close("20250309", ""));
        // Only the last closing may go.
        QVERIFY(DayClosing::close("20250308", "") == false);
        // The cancel outlook names the closing's number and how many slips it stamped.
        const CancelOutlook co = DayClosing::cancelOutlook("20250309");
        QCOMPARE(co.refusal, QString());
        QCOMPARE(co.number, QString("00001"));
        QCOMPARE(co.slips, 3);
        QVERIFY(DayClosing::cancel("20250309", ""));
        QCOMPARE(closings("20250309"), 0);
        // A cancel keeps the history row and marks it with Del_Chk 1.
        QCOMPARE(Db::scalar("SELECT Del_Chk FROM 마감이력 WHERE 마감일자 = '20250309'").toInt(), 1);
        QCOMPARE(stamped("20250309"), 0);
        // Every aggregate row the closing wrote is removed, not only the rows for the 9th.
        QCOMPARE(aggregateRows(), 0);
        QCOMPARE(carried("A"), carryA);
        QCOMPARE(carried("B"), carryB);
        QVERIFY(SlipDateOpen("20250309"));
        QCOMPARE(count("SELECT COUNT(*) FROM 마감이력History WHERE 마감일자 = '20250309' AND del_chk = 1"), 1);
        QCOMPARE(differences(), QString());
        // Closed again: the next number, the same figures.
        QVERIFY(DayClosing::close("20250309", ""));
        // Numbering counts on past the cancelled row, so the second closing is "00002". Its
        // figures match the first.
        QCOMPARE(Db::scalar("SELECT 마감번호 FROM 마감이력 WHERE 마감일자 = '20250309' AND Del_Chk = 0").toString(), QString("00002"));
        QCOMPARE(sm("SM현금마감집계", "거래금액", "작업일자 = '20250309' AND 전표종류 = 1", {}), Money::won(7500));
        QCOMPARE(differences(), QString());
    }

    void onlyTheLastClosingIsCancelled()
    {
        // Two closings in a row. Only the later one, the 9th, may be cancelled.
        QVERIFY(DayClosing::close("20250308", ""));
        QVERIFY(DayClosing::close("20250309", ""));
        TestDb::sink().clear();
        QVERIFY(!DayClosing::cancel("20250308", ""));
        QVERIFY(TestDb::sink().contains("마지막으로 마감한 날짜만 마감을 취소할 수 있습니다"));
        QCOMPARE(closings("20250308"), 1);
        // The 8th's one slip, the purchase, keeps its stamp after the refused cancel.
        QCOMPARE(stamped("20250308"), 1);
        // A day that was never closed is refused too.
        QVERIFY(!DayClosing::cancel("20250307", ""));
        // Step by step back.
        QVERIFY(DayClosing::cancel("20250309", ""));
        QVERIFY(DayClosing::cancel("20250308", ""));
        // After both cancels nothing of either closing is left.
        QCOMPARE(aggregateRows(), 0);
        QCOMPARE(differences(), QString());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("closedBefore");
        // Each row can close a day first (closedBefore) or plant an in-progress row that started
        // the given number of minutes ago.
        QTest::addColumn<int>("runningMinutesAgo"); // -1: no other closing under way
        QTest::addColumn<QString>("message");
        QTest::newRow("tomorrow") << "20250311" << "" << -1 << "오늘 이후의 날짜는 마감할 수 없습니다.";
        // February has no 30th.
        QTest::newRow("no such day") << "20250230" << "" << -1 << "마감할 일자가 올바르지 않습니다.";
        // With the 9th closed, the 8th is already closed, and the message names the last closed
        // day.
        QTest::newRow("already closed") << "20250308" << "20250309" << -1 << "이미 마감된 날짜입니다. (최종마감일자: 2025-03-09)";
        QTest::newRow("another PC closing") << "20250309" << "" << 5 << "다른 PC에서 2025-03-09 마감을 하고 있습니다.";
        // 20 minutes still holds the day; lapsedInProgressRowGivesWay shows that 21 minutes gives
        // way.
        QTest::newRow("another PC, 20 minutes") << "20250309" << "" << 20 << "다른 PC에서";
    }
    void refusals()
    {
        QFETCH(QString, date);
        QFETCH(QString, closedBefore);
        QFETCH(int, runningMinutesAgo);
        QFETCH(QString, message);
        if (!closedBefore.isEmpty())
            QVERIFY(DayClosing::close(closedBefore, ""));
        if (runningMinutesAgo >= 0)
            Db::run("INSERT INTO 마감이력 (마감번호, 마감일자, 마감메모, 마감구분, 담당자, Del_Chk, 시행기준일자) VALUES ('00001', '12341231', ?, 1, '', 0, ?)",
                    {Clock::now().addSecs(-60 * runningMinutesAgo).toString("yyyy-MM-dd HH:mm:ss"), date});
        // Baseline of real closings; the planted in-progress row is left out.
        const int valid = count("SELECT COUNT(*) FROM 마감이력 WHERE Del_Chk = 0 AND 마감일자 <> '12341231'");
        const int rows = aggregateRows();
        TestDb::sink().clear();
        // The outlook and close give the same refusal text.
        QVERIFY(DayClosing::outlook(date).refusal.contains(message));
        QVERIFY(!DayClosing::close(date, ""));
        QVERIFY2(TestDb::sink().contains(message), qPrintable(TestDb::sink().messages.value(0).text));
        QCOMPARE(count("SELECT COUNT(*) FROM 마감이력 WHERE Del_Chk = 0 AND 마감일자 <> '12341231'"), valid);
        QCOMPARE(aggregateRows(), rows);
        // A refused closing neither removes another PC's in-progress row nor leaves one of its
        // own.
        QCOMPARE(inProgressRows(), runningMinutesAgo >= 0 ? 1 : 0);
    }

    // The shop setting 마감후자동백업: off takes no backup; on takes one verified
    // backup after a closing, none after a refused closing or a cancel.
    void autoBackupAfterClosing_data()
    {
        QTest::addColumn<int>("setting");
        QTest::newRow("off") << 0;
        QTest::newRow("on") << 1;
    }
    void autoBackupAfterClosing()
    {
        QFETCH(int, setting);
        // Emptying the folder makes listBackups count only what this test makes.
        QDir(DbBackup::folder()).removeRecursively();
        QVERIFY(QDir().mkpath(DbBackup::folder()));
        settings().store.set("마감후자동백업", setting);
        // Each backup is logged in PATCH_HIST under KV_Ver 'DB BACKUP'.
        auto backups = [] { return count("SELECT COUNT(*) FROM PATCH_HIST WHERE KV_Ver = 'DB BACKUP'"); };
        const int before = backups();

        QVERIFY(DayClosing::close("2025-03-09", ""));
        const QStringList files = DbBackup::listBackups();
        // The setting is 0 or 1, which is also how many files and log rows to expect.
        QCOMPARE(files.size(), setting);
        QCOMPARE(backups(), before + setting);
        QCOMPARE(TestDb::sink().contains("자동 백업을 마쳤습니다"), setting == 1);
        if (setting == 1)
            QVERIFY2(DbBackup().verify(Paths::join(DbBackup::folder(), files.first())), qPrintable(files.first()));

        TestDb::sink().clear();
        // The 8th is refused because the 9th is closed; then the 9th is cancelled. Neither adds a
        // file.
        QVERIFY(!DayClosing::close("2025-03-08", ""));
        QVERIFY(DayClosing::cancel("2025-03-09", ""));
        QCOMPARE(DbBackup::listBackups(), files);
        QCOMPARE(backups(), before + setting);
        QVERIFY(!TestDb::sink().contains("자동 백업"));
    }

    // A backup that fails leaves the closing done and says why.
    void failedAutoBackupKeepsTheClosing()
    {
        settings().store.set("마감후자동백업", 1);
        const QString folder = app().BackupDbPath;
        // Points backups at a missing folder so the backup fails after the closing commits.
        app().BackupDbPath = Paths::inProgram("no-such-folder/");
        const bool closed = DayClosing::close("2025-03-09", "");
        // The path and setting are put back before any check. A failing QVERIFY returns early and
        // would otherwise leave them set for later tests.
        app().BackupDbPath = folder;
        settings().store.set("마감후자동백업", 0);
        QVERIFY(closed);
        QCOMPARE(closings("20250309"), 1);
        QCOMPARE(stamped("20250309"), 3);
        // The closing's success and the backup failure come in one final message.
        const QString last = TestDb::sink().messages.last().text;
        QVERIFY2(last.contains("2025-03-09 마감을 마쳤습니다"), qPrintable(last));
        QVERIFY2(last.contains("자동 백업을 하지 못했습니다. 마감은 그대로 유지됩니다.\n백업폴더가 존재하지 않아"), qPrintable(last));
    }

    // A closing that stopped half-way holds its day for 20 minutes only.
    void lapsedInProgressRowGivesWay()
    {
        // An in-progress row started 21 minutes ago, one minute past the 20-minute hold.
        Db::run("INSERT INTO 마감이력 (마감번호, 마감일자, 마감메모, 마감구분, 담당자, Del_Chk, 시행기준일자) VALUES ('00001', '12341231', ?, 1, '', 0, '20250309')",
                {Clock::now().addSecs(-60 * 21).toString("yyyy-MM-dd HH:mm:ss")});
        // The lapsed row no longer shuts the day.
        QVERIFY(SlipDateOpen("20250309"));
        QVERIFY(DayClosing::close("20250309", ""));
        // The new closing clears the stale row as well as writing its own.
        QCOMPARE(inProgressRows(), 0);
        QCOMPARE(closings("20250309"), 1);
    }

    // While a day is being closed its slips and all earlier open ones are
    // shut: the closing takes them all in.
    void dayBeingClosedHoldsEarlierDays()
    {
        // An in-progress row started one minute ago, well within the hold.
        Db::run("INSERT INTO 마감이력 (마감번호, 마감일자, 마감메모, 마감구분, 담당자, Del_Chk, 시행기준일자) VALUES ('00001', '12341231', ?, 1, '', 0, '20250309')",
                {Clock::now().addSecs(-60).toString("yyyy-MM-dd HH:mm:ss")});
        QVERIFY(!SlipDateOpen("20250309"));
        // The 1st has no slips, yet it is shut too, because the hold covers every day up to the
        // one being closed.
        QVERIFY(!SlipDateOpen("20250301"));
        QVERIFY(SlipDateOpen("20250310"));
        // A new slip for the 5th goes to the 10th, the first day after the held one.
        QCOMPARE(NewSlipDate("20250305"), QString("20250310"));
    }

    // The in-progress row is committed before the work starts: another PC
    // sees the day held while the closing runs.
    void otherPcsSeeTheLockWhileItRuns()
    {
        QString err;
        // A second connection reads as another PC would.
        QVERIFY2(TestDb::openExtra("otherPc", &err), qPrintable(err));
        bool seen = false;
        // The hook runs at each step; the checks are made only at the fourth step, while the
        // closing's work is still open.
        DayClosing::onStep([&](const QString &step) {
            if (step != DayClosing::steps().at(3))
                return;
            QSqlQuery q(QSqlDatabase::database("otherPc"));
            QVERIFY(q.exec("SELECT 시행기준일자 FROM 마감이력 WHERE 마감일자 = '12341231'"));
            seen = q.next() && q.value(0).toString() == "20250309";
            // Nothing of the closing itself is visible before it commits.
            QSqlQuery v(QSqlDatabase::database("otherPc"));
            QVERIFY(v.exec("SELECT COUNT(*) FROM 전표마스터 WHERE 마감일자 = '20250309'"));
            QVERIFY(v.next());
            QCOMPARE(v.value(0).toInt(), 0);
        });
        QVERIFY(DayClosing::close("20250309", ""));
        // Clears the hook so it does not run during later closings.
        DayClosing::onStep({});
        QVERIFY(seen);
        // The connection is closed before removeDatabase, and the local QSqlQuery objects were
        // gone when the hook returned.
        QSqlDatabase::database("otherPc").close();
        QSqlDatabase::removeDatabase("otherPc");
    }

    void failureLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("step");
        // One row per closing step, so a failure is forced at every one of them.
        for (const QString &s : DayClosing::steps())
            QTest::newRow(qPrintable(s)) << s;
    }
    void failureLeavesNothingBehind()
    {
        QFETCH(QString, step);
        const QString carryA = carried("A");
        DayClosing::failAtStep(step);
        QVERIFY(!DayClosing::close("20250309", ""));
        // Cleared at once, so the retry on the last line is not forced to fail.
        DayClosing::failAtStep(QString());
        QVERIFY(TestDb::sink().contains("마감을 하지 못했습니다. 아무것도 바뀌지 않았습니다."));
        // No Del_Chk filter: not even an in-progress row may be left.
        QCOMPARE(count("SELECT COUNT(*) FROM 마감이력"), 0);
        QCOMPARE(stamped("20250309"), 0);
        QCOMPARE(aggregateRows(), 0);
        QCOMPARE(carried("A"), carryA);
        QVERIFY(SlipDateOpen("20250309"));
        // The failed attempt leaves the day closable.
        QVERIFY(DayClosing::close("20250309", ""));
    }

    void ownersOnly()
    {
        // With 관리자로그인 set, level 2 is refused and level 3 allowed; with it cleared, even level 1
        // may close.
        settings().store.set("관리자로그인", 1);
        app().UserLevel = 2;
        TestDb::sink().clear();
        QVERIFY(!DayClosing::mayClose());
        QVERIFY(TestDb::sink().contains("사장 이상의 권한"));
        app().UserLevel = 3;
        QVERIFY(DayClosing::mayClose());
        settings().store.set("관리자로그인", 0);
        app().UserLevel = 1;
        QVERIFY(DayClosing::mayClose());
    }

    // Two PCs close the same day at the same moment: one closes it, the
    // other is turned away, and nothing is counted twice.
    void twoPcsAtOnce()
    {
        QProcess a, b;
        startAdmin(a, {"close", "--date", "20250309"});
        startAdmin(b, {"close", "--date", "20250309"});
        const Run ra = finished(a), rb = finished(b);
        // Exactly one of the two processes exits with status 0.
        QVERIFY2((ra.status == 0) != (rb.status == 0), qPrintable(ra.out + "\n----\n" + rb.out));
        const Run &lost = ra.status == 0 ? rb : ra;
        QVERIFY2(lost.status == 1 || lost.status == 2, qPrintable(lost.out));
        // The loser either came after the winner committed or ran into its in-progress row.
        QVERIFY2(lost.out.contains("이미 마감된 날짜입니다") || lost.out.contains("마감을 하고 있습니다"), qPrintable(lost.out));
        // One closing, no in-progress row, and aggregates and carry rows written once.
        QCOMPARE(count("SELECT COUNT(*) FROM 마감이력 WHERE Del_Chk = 0"), 1);
        QCOMPARE(inProgressRows(), 0);
        QCOMPARE(sm("SM현금마감집계", "거래금액", "작업일자 = '20250309' AND 전표종류 = 1", {}), Money::won(7500));
        QCOMPARE(count("SELECT COUNT(*) FROM 마감이월보관"), 2);
        QCOMPARE(differences(), QString());
    }

    void commandLineTool()
    {
        Run r = admin({"close", "--date", "20250309"});
        QVERIFY2(r.status == 0, qPrintable(r.out));
        // The tool prints the outlook: 3 slips from the 8th.
        QVERIFY2(r.out.contains("2025-03-09 마감: 마감할 전표 3건 (2025-03-08부터)"), qPrintable(r.out));
        QCOMPARE(closings("20250309"), 1);
        QCOMPARE(stamped("20250309"), 3);
        QCOMPARE(Db::scalar("SELECT 담당자 FROM 마감이력 WHERE 마감일자 = '20250309'").toString(), QString("tarvix-admin"));
        r = admin({"check"});
        QVERIFY2(r.status == 0 && r.out.contains("차이 없음"), qPrintable(r.out));
        r = admin({"close", "--date", "2025-03-08"});
        // A refused closing exits with 1.
        QCOMPARE(r.status, 1);
        QVERIFY2(r.out.contains("이미 마감된 날짜입니다"), qPrintable(r.out));
        r = admin({"close", "--cancel", "--date", "20250309"});
        QVERIFY2(r.status == 0, qPrintable(r.out));
        QCOMPARE(closings("20250309"), 0);
        QCOMPARE(stamped("20250309"), 0);
        r = admin({"check"});
        QVERIFY2(r.status == 0, qPrintable(r.out));
        // Bad arguments exit with 2: no date, month 13, and --date given to check.
        QCOMPARE(admin({"close"}).status, 2);
        QCOMPARE(admin({"close", "--date", "2025-13-01"}).status, 2);
        QCOMPARE(admin({"check", "--date", "20250309"}).status, 2);
    }
};

QTEST_GUILESS_MAIN(TestDayClosing)
#include "tst_day_closing.moc"
