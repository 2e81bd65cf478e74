// The counter's small screens without widgets: shortcut buttons and their
// categories, the slip list and its refusals, quick product registration and
// points redemption, against the store database.
#include "ShopFixture.h"
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Settings.h"
#include "partners/cls사은점수이력.h"
#include "pos/PosQuickProduct.h"
#include "pos/PosRedemption.h"
#include "pos/PosShortcutCategories.h"
#include "pos/PosShortcuts.h"
#include "pos/PosReceiptMarks.h"
#include "pos/PosSlipList.h"
#include "products/cls사용제품.h"
#include "products/cls확장바코드.h"
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Every counter product made here shares the same two trailing fields, so tests differ only by
// code, name, barcode and key; barcode and key default to empty strings.
void addProduct(const QString &code, const QString &name, const QString &barcode = QString(), const QString &key = QString())
{
    ShopFixture::addCounterProduct({code, name, barcode, key, u"500g"_s, 1000});
}

// Every slip shares one amount, one timestamp (the same instant init fixes the clock to) and a
// true flag, so tests vary only date, number, kind, memo and the optional voice path that
// voiceMemoDelete later reads back from 음성경로.
void addSlip(const QString &date, const QString &number, int kind, const QString &memo, const QString &voice = QString())
{
    ShopFixture::addCounterSlip({date, number, kind, memo, 5000, u"2024-05-10 09:00:00"_s, true, voice});
}

// Runs the SQL and binds a screen builds, then returns the row count, so list screens are checked
// without widgets.
int count(const PosListQuery &q) { return int(Db::select(q.sql, q.binds).size()); }

// Reads the table itself, so the count reflects stored rows and not what a PosShortcuts object
// holds in memory.
int shortcutRows() { return Db::scalar("SELECT COUNT(*) FROM 바로가기상품").toInt(); }

// Turns points on and sets the per-point value and the earn rate; sc체크사은점수 is fixed at 500, which
// is why eventPoints() returns 500 later. For example, pointSettings(10, 2, 1000) makes
// earnedPreview of 12345 equal 12345 / 1000 * 2 = 24.69.
PosSettings pointSettings(qint64 pointValue = 10, double earnPoints = 1, double earnStep = 100)
{
    PosSettings s;
    s.sc포인트사용여부 = 1;
    s.sc1점환산금액 = Money::won(pointValue);
    s.sc적용포인트 = earnPoints;
    s.sc포인트적용금액 = earnStep;
    s.sc체크사은점수 = 500;
    return s;
}

// Inserts one history row with 사용구분 0 and both 사용점수 and 현재점수 set to points, under the current
// store code; a failed QVERIFY here leaves only this helper, not the calling test.
void addPoints(const QString &customer, qint64 points, const QString &date = "20240501", const QString &no = "000001")
{
    QVERIFY(Db::exec("INSERT INTO 사은점수이력 (작업일자, 작업번호, 등록일자, 거래처코드, 사용구분, 사용점수, 현재점수, 비고, 환산단가, Del_Chk, 매장코드) "
                     "VALUES (?, ?, ?, ?, 0, ?, ?, '', 0, 0, ?)",
                     {date, no, date, customer, points, points, app().StoreCode}));
}
}

// Each private slot is one test; initTestCase and cleanupTestCase bracket the whole run, and init
// runs before every test.
class TestPosTouchAux : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    // Every test starts from empty tables, a fixed clock and no pending redemption.
    void init()
    {
        TestDb::clearAll();
        Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(9, 0, 0)));
        // The pending redemption is one shared object that the confirm methods fill, so it is
        // cleared here to keep one test's confirm from leaking into the next.
        cls사은점수이력::PendingRedemption().Clear();
    }

    // ---- shortcuts --------------------------------------------------------

    void shortcutsStopAt32()
    {
        // Makes 33 products, one more than the cap; the width-9, zero-padded argument yields codes
        // like "U000000001" that match the literals below.
        for (int i = 1; i <= 33; ++i)
            addProduct(QString("U%1").arg(i, 9, 10, QChar('0')), QString("상품%1").arg(i));
        PosShortcuts s;
        // Loading first means the cap is counted against stored rows as well as rows added through
        // this object.
        s.load();
        for (int i = 1; i <= 31; ++i)
            QVERIFY(s.add(QString("U%1").arg(i, 9, 10, QChar('0'))));
        // Clearing the sink here lets the next check prove that the 32nd add raises no message at
        // all.
        TestDb::sink().clear();
        QVERIFY(s.add("U000000032")); // the 32nd is accepted
        QVERIFY(TestDb::sink().messages.isEmpty());
        QCOMPARE(s.count(), 32);
        QVERIFY(!s.add("U000000033")); // the 33rd is refused
        QCOMPARE(shortcutRows(), 32);
        QCOMPARE(TestDb::sink().messages.last().title, QString("바로가기 상품 갯수 초과"));
        QCOMPARE(TestDb::sink().messages.last().text, QString(" 바로 가기 상품은 32 개까지 등록이 가능합니다. "));
        // 출력순서 is 1-based and follows insertion order, so the last of 32 buttons carries 32.
        QCOMPARE(s.rows().last().출력순서, 32);
    }

    void shortcutDuplicateRefused()
    {
        addProduct("U000000001", "사과");
        PosShortcuts s;
        QVERIFY(s.add("U000000001"));
        // A second add of the same code is refused with its own title, and the table keeps a
        // single row.
        QVERIFY(!s.add("U000000001"));
        QCOMPARE(shortcutRows(), 1);
        QCOMPARE(TestDb::sink().messages.last().title, QString("바로가기 상품 중복"));
        QCOMPARE(TestDb::sink().messages.last().text, QString(" 바로 가기 상품에 이미 등록되어 있습니다. "));
        // A deleted product cannot become a button.
        QVERIFY(!s.add("U999999999"));
        QCOMPARE(shortcutRows(), 1);
    }

    // addBatch returns how many codes it added, skips codes already present, and returns -1 while
    // adding none when the batch would pass the cap: 30 plus the 2 new codes reaches 32, so one
    // more code would make 33 and is refused whole.
    void shortcutBatchOverflowAddsNothing()
    {
        for (int i = 1; i <= 34; ++i)
            addProduct(QString("U%1").arg(i, 9, 10, QChar('0')), QString("상품%1").arg(i));
        PosShortcuts s;
        QStringList first;
        for (int i = 1; i <= 30; ++i)
            first << QString("U%1").arg(i, 9, 10, QChar('0'));
        QCOMPARE(s.addBatch(first), 30);
        // Two already there are skipped, two new ones fit.
        QCOMPARE(s.addBatch({"U000000001", "U000000002", "U000000031", "U000000032"}), 2);
        QCOMPARE(s.addBatch({"U000000033"}), -1);
        QCOMPARE(shortcutRows(), 32);
        QCOMPARE(TestDb::sink().messages.last().text, QString("최대 등록 갯수 32개를 초과 하였습니다. 작업을 취소 합니다."));
        QCOMPARE(TestDb::sink().messages.last().title, QString("바로가기 상품 등록 오류"));
    }

    void shortcutReorderAndDelete()
    {
        addProduct("U000000001", "사과");
        addProduct("U000000002", "배");
        addProduct("U000000003", "감");
        PosShortcuts s;
        QCOMPARE(s.addBatch({"U000000001", "U000000002", "U000000003"}), 3);
        // Moving index 2 to 0 turns [U1, U2, U3] into [U3, U1, U2]; a fresh object that loads
        // again proves the new order was stored and renumbered, so index 2 now has 출력순서 3.
        QVERIFY(s.move(2, 0));
        PosShortcuts again;
        again.load();
        QCOMPARE(again.rows().at(0).상품코드, QString("U000000003"));
        QCOMPARE(again.rows().at(1).상품코드, QString("U000000001"));
        QCOMPARE(again.rows().at(2).출력순서, 3);

        // The sink's answers queue supplies the reply to the confirm prompt; false leaves all
        // three rows in place.
        TestDb::sink().answers = {false};
        QVERIFY(!again.remove(0));
        QCOMPARE(shortcutRows(), 3);
        const SinkMessage q = TestDb::sink().messages.last();
        QCOMPARE(q.title, QString("바로가기 상품 삭제 확인"));
        // The prompt names the selected product with its maker and the spec that addProduct sets,
        // then asks before deleting.
        QCOMPARE(q.text, QString(" 선택한  상품 : 감\n-------------------------------------------\n 제    조    사 : 한빛식품\n"
                                 " 규           격 : 500g\n\n 선택하신 상품을 바로가기 목록에서 삭제 하시겠습니까?     "));
        TestDb::sink().answers = {true};
        QVERIFY(again.remove(0));
        QCOMPARE(shortcutRows(), 2);
        QVERIFY(!Db::exists("SELECT 1 FROM 바로가기상품 WHERE 상품코드 = 'U000000003'"));
    }

    // ---- categories ------------------------------------------------------

    void categoryAssignRefusesAssignedProduct()
    {
        // Each level numbers its categories on its own, so the first big and the first middle
        // category both get "001".
        const QString big = PosShortcutCategories::addCategory(1, "음료");
        const QString mid = PosShortcutCategories::addCategory(2, "탄산");
        QCOMPARE(big, QString("001"));
        QCOMPARE(mid, QString("001"));
        // The three keys are an all-zero key, an empty key and a key that already holds a value
        // from another assignment.
        addProduct("U000000001", "콜라", QString(), "00000000000");
        addProduct("U000000002", "사이다", QString(), "");
        addProduct("U000000003", "주스", QString(), "00000200500");
        TestDb::sink().clear();
        // assign returns how many products it changed; only the third is refused, and it is named
        // in a single message, so refusals are gathered and not shown one per product.
        QCOMPARE(PosShortcutCategories::assign({"U000000001", "U000000002", "U000000003"}, big, mid), 2);
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages.last().title, QString("중분류 상품 중복"));
        QVERIFY(TestDb::sink().messages.last().text.contains("상품의 중분류가 이미 등록되어 있습니다."));
        QVERIFY(TestDb::sink().messages.last().text.contains("주스"));
        QCOMPARE(Db::scalar("SELECT 구분키 FROM 사용상품 WHERE 제품코드 = 'U000000001'").toString(), QString("00000100100"));
        QCOMPARE(Db::scalar("SELECT 구분키 FROM 사용상품 WHERE 제품코드 = 'U000000002'").toString(), QString("00000100100"));
        QCOMPARE(Db::scalar("SELECT 구분키 FROM 사용상품 WHERE 제품코드 = 'U000000003'").toString(), QString("00000200500"));
        // An empty search text filtered by the middle category finds exactly the two products just
        // assigned.
        QCOMPARE(count(posProductSearch(QString(), mid)), 2);
        QCOMPARE(PosShortcutCategories::unassign({"U000000001"}), 1);
        // unassign rewrites only part of the key: the product gets a new key, not its all-zero
        // starting key.
        QCOMPARE(Db::scalar("SELECT 구분키 FROM 사용상품 WHERE 제품코드 = 'U000000001'").toString(), QString("00000100000"));
        QCOMPARE(PosShortcutCategories::productCountText(2), QString("검색 자료수 : 2"));
    }

    void categoryDeleteBigAsks()
    {
        const QString big = PosShortcutCategories::addCategory(1, "과자");
        QCOMPARE(count(PosShortcutCategories::categories(1)), 1);
        TestDb::sink().answers = {false};
        // deleteBig asks first, naming the category in brackets; a false answer leaves the
        // category listed.
        QVERIFY(!PosShortcutCategories::deleteBig(big, "과자"));
        QCOMPARE(TestDb::sink().messages.last().text, QString("[과자] 분류를 정말 삭제 하시겠습니까?"));
        QCOMPARE(count(PosShortcutCategories::categories(1)), 1);
        TestDb::sink().answers = {true};
        QVERIFY(PosShortcutCategories::deleteBig(big, "과자"));
        QCOMPARE(count(PosShortcutCategories::categories(1)), 0);
        // A zero count gives a no-data text instead of a number.
        QCOMPARE(PosShortcutCategories::countText(0), QString("데이타 없음"));
    }

    // ---- slip list ---------------------------------------------------------

    void slipListPeriodAndCount()
    {
        // Four slips: one outside the searched month, one carrying a voice path, and one of kind 6
        // on the same day as a kind 1 slip.
        addSlip("20240509", "000001", 1, "터치판매 New");
        addSlip("20240510", "000001", 1, "터치판매 New", "/voice/a.wav");
        addSlip("20240510", "000002", 6, "결제전표 New");
        addSlip("20240601", "000001", 1, "터치판매 New");
        // Dashed bounds select slips stored with plain dates, and plain bounds work too, so both
        // forms are accepted; the month range keeps 3 of the 4 slips.
        const PosListQuery q = PosSlipList::slips("2024-05-01", "2024-05-31");
        const Db::Rows rows = Db::select(q.sql, q.binds);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(PosSlipList::countText(3), QString("전체건수: 3 건"));
        QCOMPARE(PosSlipList::countText(0), QString("검색자료가 존재하지 않습니다."));
        QCOMPARE(count(PosSlipList::slips("20230101", "20230131")), 0);
        // daySlips counts both kinds on that day, so it does not filter by slip kind.
        QCOMPARE(count(PosSlipList::daySlips("20240510")), 2);
    }

    // An empty screen means the slip may be loaded; otherwise the refusal message must name that
    // screen. Kind 1 appears with three different memos and three different outcomes, so the memo
    // text, not the kind alone, decides the result.
    void slipChangeRefusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("screen"); // "" = may be changed
        QTest::newRow("touch") << 1 << "터치판매 New" << "";
        QTest::newRow("back-office VAT sale") << 1 << "출고전표 New" << "매출전표관리(부가세)";
        QTest::newRow("back-office plain sale") << 2 << "공출전표 New" << "매출전표관리";
        QTest::newRow("receiving") << 0 << "입고전표 New" << "입고전표관리(부가세)";
        QTest::newRow("customer screen") << 1 << "고출전표 New" << "고객 매출전표";
        QTest::newRow("adjustment") << 4 << "조정전표 New" << "조정전표관리";
        QTest::newRow("collection") << 6 << "결제전표 New" << "";
    }

    void slipChangeRefusals()
    {
        QFETCH(int, kind);
        QFETCH(QString, memo);
        QFETCH(QString, screen);
        addSlip("20240510", "000007", kind, memo);
        TestDb::sink().clear();
        // The last argument false means no slip is being entered, so no cart prompt can appear.
        const PosSlipList::Change c = PosSlipList::mayChange("2024-05-10", "000007", false);
        if (screen.isEmpty()) {
            QCOMPARE(c, PosSlipList::Change::Load);
            QVERIFY(TestDb::sink().messages.isEmpty());
        } else {
            QCOMPARE(c, PosSlipList::Change::Refused);
            // A refusal shows exactly one message, whose text ends by naming the screen from the
            // data row.
            QCOMPARE(TestDb::sink().messages.size(), 1);
            QCOMPARE(TestDb::sink().messages.last().title, QString("수정불가!"));
            QCOMPARE(TestDb::sink().messages.last().text, "해당화면에서 입력한 전표가 아닙니다.\n" + screen + "에서 수정하시기 바랍니다");
        }
    }

    // With a slip still being entered, mayChange asks before loading: false gives Cancelled, true
    // gives Load. A slip marked with Del_Chk 1 is Refused even when nothing is being entered.
    void slipChangeAsksAboutCart()
    {
        addSlip("20240510", "000001", 1, "터치판매 New");
        TestDb::sink().answers = {false};
        QCOMPARE(PosSlipList::mayChange("20240510", "000001", true), PosSlipList::Change::Cancelled);
        QCOMPARE(TestDb::sink().messages.last().text,
                 QString("판매등록화면에 입력하던 전표가 있습니다.\n이를 무시하고 현재 선택된 전표를 수정하시겠습니까 ?"));
        TestDb::sink().answers = {true};
        QCOMPARE(PosSlipList::mayChange("20240510", "000001", true), PosSlipList::Change::Load);
        // A cancelled slip is gone.
        QVERIFY(Db::exec("UPDATE 전표마스터 SET Del_Chk = 1"));
        QCOMPARE(PosSlipList::mayChange("20240510", "000001", false), PosSlipList::Change::Refused);
    }

    void voiceMemoDelete()
    {
        addSlip("20240510", "000001", 1, "터치판매 New", "/voice/20240510000001.wav");
        // Deletion is confirmed first; a false answer leaves the path stored and returns false.
        TestDb::sink().answers = {false};
        QVERIFY(!PosSlipList::deleteVoice("2024-05-10", "000001"));
        QCOMPARE(TestDb::sink().messages.last().text, QString("저장된 음성을 삭제하시겠습니까?"));
        TestDb::sink().answers = {true};
        QVERIFY(PosSlipList::deleteVoice("2024-05-10", "000001"));
        // Success clears the stored path to an empty value instead of deleting the slip row.
        QCOMPARE(Db::scalar("SELECT 음성경로 FROM 전표마스터").toString(), QString());
        QVERIFY(!PosSlipList::deleteVoice("2024-05-10", "000001")); // nothing left to delete
    }

    // With outputKind 0, reprint refuses and explains that no print setup exists. With outputKind
    // 2, receiptSettingsMissing is true when the port is empty and shared is false, and setting a
    // port alone is enough to make it false.
    void reprintRefusedWithoutPrintSettings()
    {
        addSlip("20240510", "000001", 1, "터치판매 New");
        DeviceConfig c;
        c.outputKind = 0;
        QVERIFY(!PosSlipList::reprint("20240510", "000001", c));
        QCOMPARE(TestDb::sink().messages.last().text,
                 QString("환경설정에 임시영수증에 관한 출력셋팅이 되어있지 않아 영수증을 출력할 수 없습니다"));
        c.outputKind = 2;
        c.printerPort.clear();
        c.shared = false;
        QVERIFY(PosSlipList::receiptSettingsMissing(c));
        c.printerPort = "/dev/ttyS0";
        QVERIFY(!PosSlipList::receiptSettingsMissing(c));
    }

    void receiptFailedMarkShownUntilCleared()
    {
        addSlip("20240510", "000001", 1, "터치판매 New");
        addSlip("20240510", "000002", 1, "터치판매 New");
        const PosListQuery q = PosSlipList::slips("20240510", "20240510");
        // Builds "number:last column" for each row, using column 1 for the slip number; the list
        // comes back with the higher number first.
        const auto marks = [&] {
            QStringList out;
            for (const QVariantList &r : Db::select(q.sql, q.binds))
                out << r.at(1).toString() + ":" + r.last().toString();
            return out;
        };
        QCOMPARE(marks(), (QStringList{"000002:", "000001:"}));
        // mark puts the failure text in the list's last column for that one slip, and clear
        // empties it again; the other slip is never touched.
        PosReceiptMarks::mark("20240510", "000001");
        QCOMPARE(marks(), (QStringList{"000002:", "000001:출력실패"}));
        PosReceiptMarks::clear("20240510", "000001");
        QCOMPARE(marks(), (QStringList{"000002:", "000001:"}));
    }

    // Empty text lists all staff. Plain text matches anywhere in a name: "민" finds 2 of the 3.
    // Text containing % is used as a pattern: "%03" finds only code 003, so codes are searched as
    // well as names.
    void staffPattern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found");
        QTest::newRow("all") << "" << 3;
        QTest::newRow("contains") << "민" << 2;
        QTest::newRow("pattern prefix") << "김%" << 2;
        QTest::newRow("pattern code") << "%03" << 1;
        QTest::newRow("none") << "박" << 0;
    }

    void staffPattern()
    {
        QFETCH(QString, text);
        QFETCH(int, found);
        // Three staff rows are inserted fresh for each data row, since init clears every table.
        QVERIFY(Db::exec("INSERT INTO 직원관리 (담당코드, 담당자명) VALUES ('001', '김민수'), ('002', '김철수'), ('003', '이민호')"));
        QCOMPARE(count(PosSlipList::staff(text)), found);
    }

    // ---- quick registration ---------------------------------------------------

    void quickRegistrationRefusals()
    {
        addProduct("U000000001", "기존상품", "8801234567893");
        PosQuickProduct f;
        // A failed search keeps the scanned text as 바코드 and sets a status text, so the form can go
        // on as a new product.
        QVERIFY(!f.search("8809999999990"));
        QCOMPARE(f.statusText, QString("사용상품에서 검색 실패"));
        QCOMPARE(f.바코드, QString("8809999999990"));
        // No name.
        QVERIFY(!f.validate());
        QCOMPARE(TestDb::sink().messages.last().text, QString("상품명이 입력되어 있지 않습니다\n확인후 다시 저장하시기 바랍니다"));
        f.제품명 = "새상품";
        // Equal unit and box barcodes.
        f.박스바코드 = f.바코드;
        f.포장수량 = 10;
        QVERIFY(!f.validate());
        QCOMPARE(TestDb::sink().messages.last().text, QString("규격바코드와 박스바코드가 동일합니다."));
        // A box barcode that another product has.
        f.박스바코드 = "8801234567893";
        QVERIFY(!f.validate());
        QCOMPARE(TestDb::sink().messages.last().title, QString("바코드 중복"));
        QVERIFY(TestDb::sink().messages.last().text.startsWith("바코드 중복"));
        // Another product's code.
        f.박스바코드.clear();
        f.제품코드 = "U000000001";
        QVERIFY(!f.validate());
        QCOMPARE(TestDb::sink().messages.last().text, QString("기존상품 상품과 상품코드가 동일합니다."));
        // validate only checks and never writes, so the store still holds its single product.
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 사용상품").toInt(), 1);
    }

    void quickRegistrationStores()
    {
        PosQuickProduct f;
        f.search("8809999999990");
        f.제품명 = "생수";
        f.소매단가 = Money::won(800);
        f.박스바코드 = "8809999999983";
        f.박스단가 = Money::won(9000);
        f.포장수량 = 12;
        // save asks for confirmation first; the queued true answer lets it store the product.
        TestDb::sink().answers = {true};
        const QString code = f.save();
        // A product with no catalogue match gets a new code starting with 'U'.
        QVERIFY(code.startsWith('U'));
        cls사용제품 p;
        QVERIFY(p.RecordSelect("8809999999990", cls사용제품::키_바코드));
        QCOMPARE(p.제품코드, code);
        QCOMPARE(p.소매단가, Money::won(800));
        // 기본단가 takes the same value as 소매단가 when only the retail price is entered.
        QCOMPARE(p.기본단가, Money::won(800));
        double qty = 0;
        Money price;
        QVERIFY(cls확장바코드::Fun바코드수량단가("8809999999983", qty, price));
        QCOMPARE(qty, 12.0);
        // The box barcode is stored as an extended barcode whose unit price is the box price split
        // over the pack: 9000 / 12 = 750.
        QCOMPARE(price, Money::won(750));
    }

    void quickRegistrationCatalogueFirst()
    {
        // Adds a catalogue row to 제품 whose barcode matches the store product's code, to show which
        // source search tries first.
        QVERIFY(Db::exec("INSERT INTO 제품 (제품코드, 제품명, 제조사, 바코드, 사용자코드, 소매단가, 박스단가, 규격, 포장수량, Del_Chk) "
                         "VALUES ('0000000042', '표준라면', '면공장', '8801111111110', '', ?, ?, '120g', 20, 0)",
                         {Money::won(900).toDb(), Money::won(16000).toDb()}));
        // A store product whose code is the scanned text is found only after the catalogue.
        addProduct("8801111111110", "같은코드상품");
        PosQuickProduct f;
        QVERIFY(f.search("8801111111110"));
        // The match comes from the catalogue, its fields fill the form, and save keeps the
        // catalogue code instead of making a 'U' code.
        QCOMPARE(f.statusText, QString("표준상품에서 등록"));
        QCOMPARE(f.제품명, QString("표준라면"));
        QCOMPARE(f.포장수량, 20.0);
        TestDb::sink().answers = {true};
        QCOMPARE(f.save(), QString("0000000042"));

        // A store product's own code is found as that product, which cannot be registered twice.
        addProduct("U000000005", "코드상품");
        PosQuickProduct h;
        // Searching a store code loads that product with source Store, and validate then refuses
        // it as a duplicate code; an empty search is refused with its own message.
        QVERIFY(h.search("U000000005"));
        QCOMPARE(h.source, PosQuickProduct::Source::Store);
        QVERIFY(!h.validate());
        QCOMPARE(TestDb::sink().messages.last().text, QString("코드상품 상품과 상품코드가 동일합니다."));
        QVERIFY(!h.search(""));
        QCOMPARE(TestDb::sink().messages.last().text, QString("검색할 대상이 존재하지 않습니다"));
    }

    // ---- redemption ------------------------------------------------------------

    void redemptionClamp_data()
    {
        // Columns: points balance, sale amount, typed points, expected points after clamping, and
        // whether an exceed flag is raised.
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<qint64>("sale");
        QTest::addColumn<qint64>("typed");
        QTest::addColumn<qint64>("points");
        QTest::addColumn<bool>("exceeded");
        QTest::newRow("within") << qint64(300) << qint64(10000) << qint64(200) << qint64(200) << false;
        QTest::newRow("all of it") << qint64(300) << qint64(10000) << qint64(300) << qint64(300) << false;
        QTest::newRow("above balance") << qint64(300) << qint64(10000) << qint64(301) << qint64(300) << true;
        // At 10 per point, a sale of 1000 covers only 1000 / 10 = 100 points, so 500 typed is cut
        // to 100 even though the balance is 3000.
        QTest::newRow("above sale") << qint64(3000) << qint64(1000) << qint64(500) << qint64(100) << true;
        // A sale of 0 sets no sale limit, so only the balance applies.
        QTest::newRow("sale unknown") << qint64(300) << qint64(0) << qint64(250) << qint64(250) << false;
        QTest::newRow("no balance") << qint64(0) << qint64(10000) << qint64(10) << qint64(0) << true;
        // A negative entry becomes 0 without raising the exceed flag.
        QTest::newRow("negative typed") << qint64(300) << qint64(10000) << qint64(-5) << qint64(0) << false;
    }

    void redemptionClamp()
    {
        QFETCH(qint64, balance);
        QFETCH(qint64, sale);
        QFETCH(qint64, typed);
        QFETCH(qint64, points);
        QFETCH(bool, exceeded);
        // A zero balance gets no history row at all, which available() must still report as 0.
        if (balance > 0)
            addPoints("C00001", balance);
        PosRedemption r(pointSettings(10), "C00001", Money::won(sale));
        QCOMPARE(r.available(), balance);
        bool ex = false;
        QCOMPARE(r.clamp(typed, &ex), points);
        QCOMPARE(ex, exceeded);
        // valueOf is points times the per-point value, here 10.
        QCOMPARE(r.valueOf(points), Money::won(points * 10));
    }

    void redemptionConfirmFillsPending()
    {
        addPoints("C00001", 120);
        // The second row has 사용점수 0 but is then given 현재점수 120, so history lists two rows while
        // the balance stays 120.
        addPoints("C00001", 0, "20240505", "000002");
        QVERIFY(Db::exec("UPDATE 사은점수이력 SET 현재점수 = 120 WHERE 작업번호 = '000002'"));
        PosRedemption r(pointSettings(10), "C00001", Money::won(50000));
        QCOMPARE(count(PosRedemption::history("C00001")), 2);
        QVERIFY(!r.confirmMoney(0, "x"));
        QCOMPARE(TestDb::sink().messages.last().text, QString("처리할 사은점수가 등록되어 있지 않습니다"));
        QVERIFY(!cls사은점수이력::PendingRedemption().HasPending());
        // The pending record holds 120 points, the balance, not the 500 passed, and 환산단가 is 120 *
        // 10 = 1200.
        QVERIFY(r.confirmMoney(500, "단골"));
        const cls사은점수이력 &p = cls사은점수이력::PendingRedemption();
        QCOMPARE(p.사용점수, qint64(120));
        QCOMPARE(p.사용구분, 1);
        QCOMPARE(p.환산단가, Money::won(1200));
        QCOMPARE(p.비고, QString("단골"));
        QCOMPARE(p.거래처코드, QString("C00001"));

        QVERIFY(!r.confirmEvent(0, "선물"));
        QCOMPARE(TestDb::sink().messages.last().text, QString("처리할 이벤트점수가 등록되어 있지 않습니다"));
        // Event points come from sc체크사은점수, set to 500 by pointSettings.
        QCOMPARE(r.eventPoints(), qint64(500));
        QVERIFY(r.confirmEvent(100, "우산"));
        QCOMPARE(cls사은점수이력::PendingRedemption().사용점수, qint64(100));
        // An event redemption appends a suffix to the memo and carries an empty 환산단가, and it
        // overwrites the single pending record.
        QCOMPARE(cls사은점수이력::PendingRedemption().비고, QString("우산- 이벤트"));
        QCOMPARE(cls사은점수이력::PendingRedemption().환산단가, Money());
    }

    void redemptionPreviewAndZeroSetting()
    {
        PosRedemption r(pointSettings(10, 2, 1000), "C00001", Money::won(12345));
        // The preview is fractional: 12345 / 1000 * 2 = 24.69, with no rounding down to whole
        // steps.
        QCOMPARE(r.earnedPreview(Money::won(12345)), 24.69);
        QVERIFY(r.checkSettings());
        PosRedemption zero(pointSettings(10, 0, 1000), "C00001", Money::won(100));
        TestDb::sink().clear();
        // A zero earn-points setting fails checkSettings with a message, and its preview is 0.0.
        QVERIFY(!zero.checkSettings());
        QCOMPARE(TestDb::sink().messages.last().text,
                 QString("포인트 1점환산금액이 0원으로 설정되어 있습니다. \n포인트를 사용하지 않으실 경우에는 환경설정에서 \n"
                         "사용안함으로 체크 하여 주시기 바랍니다."));
        QCOMPARE(zero.earnedPreview(Money::won(5000)), 0.0);
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestPosTouchAux)
#include "tst_pos_touchaux.moc"
