// The grid and money logic of the back-office slip screens: prices by mode,
// totals, conversion, save, edit, delete and the checks afterwards.
#include "SlipFixture.h"
#include "TestDb.h"
#include "slips/SlipCheck.h"
#include "slips/SlipEntry.h"
#include "slips/SlipLinesModel.h"
#include "slips/WarehouseLink.h"
#include "slips/cls창고입출전표.h"
#include <QTest>

using namespace Fx;


namespace {
// Joins every difference SlipCheck::all() reports, formatted and separated by "; ". A consistent
// database gives an empty string, so QCOMPARE against QString() prints the offending differences
// when it fails.
QString differences()
{
    QStringList out;
    for (const CheckDifference &d : SlipCheck::all())
        out << SlipCheck::format(d);
    return out.join("; ");
}

// Builds a product row for P1 with classification "01" and the four prices in won. unitPriceByMode
// calls it with purchase 700, wholesale 900, retail 1,200 and base 1,000.
ProductRow prod(qint64 purchase, qint64 wholesale, qint64 retail, qint64 base)
{
    ProductRow p;
    p.제품코드 = "P1";
    p.제품분류 = "01";
    p.입고단가 = Money::won(purchase);
    p.도매단가 = Money::won(wholesale);
    p.소매단가 = Money::won(retail);
    p.기본단가 = Money::won(base);
    return p;
}

// Reads a stored header back by date and number, so a test sees what save wrote rather than the
// screen's copy.
cls전표마스터 header(const QString &date, const QString &number)
{
    cls전표마스터 h;
    h.RecordSelect(date, number);
    return h;
}

// Cancelled headers stay in 전표마스터 with Del_Chk set, so only rows with Del_Chk = 0 are counted as
// live.
int liveSlips() { return count("SELECT COUNT(*) FROM 전표마스터 WHERE Del_Chk = 0"); }
}

class TestSlipEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    // Every test starts from an emptied database. It has three products (only P1 has a barcode), a
    // carry-over of 10 for P1 and P2, and partners of class 1, 3 and 0. The message sink is
    // cleared and answers yes to every question unless a test queues answers.
    void init()
    {
        TestDb::clearAll();
        shop();
        product("P1", "사과", 1000, 1500, "8801234567893");
        product("P2", "배", 2000, 3000);
        product("P3", "사과즙", 500, 800);
        carry("P1", 10, 1000);
        carry("P2", 10, 2000);
        // Stored figures as a replay from the carry-over gives them.
        Db::run("UPDATE 사용상품 SET 재고수량 = 10, 평균단가 = ? WHERE 제품코드 = 'P1'", {Money::won(1000).toDb()});
        // P2 gets the same treatment, so both products start at 10 in stock with an average equal
        // to their carry-over price.
        Db::run("UPDATE 사용상품 SET 재고수량 = 10, 평균단가 = ? WHERE 제품코드 = 'P2'", {Money::won(2000).toDb()});
        partner("C00001", 1, "한빛마트");
        partner("K00001", 3, "김고객");
        partner("S00001", 0, "한빛상사");
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        TestDb::sink().defaultAnswer = true;
        // Removes any warehouse hooks left by an earlier test. warehouseLinkIssuesAndDeletes
        // installs lambdas that capture its local lists by reference, and those lists no longer
        // exist once it returns.
        WarehouseLink::setHooks({}, {});
    }
    void cleanupTestCase()
    {
        Clock::setFixed({});
        TestDb::close();
    }

    // ---- pure rules ----
    void unitPriceByMode_data()
    {
        // purchase selects receiving pricing, and basis picks which product price mode 0 uses. A
        // partnerPrice of 0 adds no partner row, and a discount of 0 adds no discount row.
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("basis");
        QTest::addColumn<bool>("partnerChosen");
        QTest::addColumn<qint64>("partnerPrice");
        QTest::addColumn<double>("discount");
        QTest::addColumn<qint64>("expected");
        // purchase 700, wholesale 900, retail 1200, base 1000
        QTest::newRow("mode 0 retail basis") << false << 0 << 2 << true << qint64(0) << 0.0 << qint64(1200);
        // Mode 0 follows the basis: 2 gives retail 1,200, 1 gives wholesale 900 and 20 gives base
        // 1,000.
        QTest::newRow("mode 0 wholesale basis") << false << 0 << 1 << true << qint64(0) << 0.0 << qint64(900);
        QTest::newRow("mode 0 base basis") << false << 0 << 20 << true << qint64(0) << 0.0 << qint64(1000);
        // Mode 4 takes the discount percent off the base price: 1,000 less 10% is 900.
        QTest::newRow("mode 4 base less discount") << false << 4 << 20 << true << qint64(0) << 10.0 << qint64(900);
        QTest::newRow("mode 4 no discount") << false << 4 << 20 << true << qint64(0) << 0.0 << qint64(1000);
        // Mode 2 uses the partner's own price of 950 when a partner is chosen and a row exists;
        // otherwise it falls back to the base 1,000.
        QTest::newRow("mode 2 partner price") << false << 2 << 20 << true << qint64(950) << 0.0 << qint64(950);
        QTest::newRow("mode 2 no partner price") << false << 2 << 20 << true << qint64(0) << 0.0 << qint64(1000);
        QTest::newRow("mode 2 anonymous partner") << false << 2 << 20 << false << qint64(950) << 0.0 << qint64(1000);
        // Receiving ignores mode and partner price and takes the purchase price of 700.
        QTest::newRow("receiving: purchase price") << true << 2 << 20 << true << qint64(950) << 0.0 << qint64(700);
    }
    void unitPriceByMode()
    {
        QFETCH(bool, purchase);
        QFETCH(int, mode);
        QFETCH(int, basis);
        QFETCH(bool, partnerChosen);
        QFETCH(qint64, partnerPrice);
        QFETCH(double, discount);
        QFETCH(qint64, expected);
        SlipPriceData d;
        // Both rows are dated 20250101, before the slip date 20250310 passed below, so each
        // applies whenever it is present.
        if (discount > 0)
            d.discounts << ProductDiscountRow{"20250101", discount};
        if (partnerPrice > 0) {
            PartnerPriceRow r;
            r.제품코드 = "P1";
            r.적용일자 = "20250101";
            r.출고단가 = Money::won(partnerPrice);
            d.partnerRows << r;
        }
        PriceSettings s;
        // Only P1 has a partner row, matching the code prod() gives the product.
        const Money got = SlipPricing::unitPrice(purchase, mode, basis, prod(700, 900, 1200, 1000), partnerChosen, "20250310", d, s);
        QCOMPARE(got, Money::won(expected));
    }

    void totals_data()
    {
        // kind 1 is a sale, 2 a customer return, 0 a purchase and 3 a return to supplier. open is
        // the total less cash and card, and after is before moved by open.
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("cash");
        QTest::addColumn<qint64>("card");
        QTest::addColumn<qint64>("before");
        QTest::addColumn<qint64>("open");
        QTest::addColumn<qint64>("after");
        // Lines: 2 x 5,000 net with 500 VAT each: total 11,000.
        QTest::newRow("sale paid in full") << 1 << qint64(5000) << qint64(6000) << qint64(3000) << qint64(0) << qint64(3000);
        // Nothing paid leaves all 11,000 open, so 3,000 before becomes 14,000.
        QTest::newRow("sale on credit") << 1 << qint64(0) << qint64(0) << qint64(3000) << qint64(11000) << qint64(14000);
        // A return lowers the balance: 20,000 less the 11,000 open is 9,000.
        QTest::newRow("customer return") << 2 << qint64(0) << qint64(0) << qint64(20000) << qint64(11000) << qint64(9000);
        // A purchase paid 1,000 of 11,000 leaves 10,000 open on a zero balance.
        QTest::newRow("purchase") << 0 << qint64(1000) << qint64(0) << qint64(0) << qint64(10000) << qint64(10000);
        QTest::newRow("return to supplier") << 3 << qint64(0) << qint64(0) << qint64(11000) << qint64(11000) << qint64(0);
    }
    void totals()
    {
        QFETCH(int, kind);
        QFETCH(qint64, cash);
        QFETCH(qint64, card);
        QFETCH(qint64, before);
        QFETCH(qint64, open);
        QFETCH(qint64, after);
        SlipEntryLine l;
        l.제품코드 = "P1";
        // 세액 holds the line's whole VAT (2 x 500), not VAT per unit, so 부가세 below equals it
        // unchanged.
        l.수량 = 2;
        l.단가 = Money::won(5000);
        l.세액 = Money::won(1000);
        // The blank line has no product code and must add nothing to any sum.
        SlipEntryLine empty;
        const SlipTotals t = SlipPricing::totals({l, empty}, kind, Money::won(cash), Money::won(card), Money(), Money::won(before));
        QCOMPARE(t.거래금액, Money::won(10000));
        QCOMPARE(t.부가세, Money::won(1000));
        QCOMPARE(t.총금액, Money::won(11000));
        QCOMPARE(t.open, Money::won(open));
        QCOMPARE(t.총미수금, Money::won(after));
    }

    // ---- grid ----
    void lookupByCodeBarcodeAndConversion()
    {
        // The plain sales screen with a class-1 partner; enterCode resolves the barcode to P1.
        SlipEntry e(*SlipFamily::byForm("frm매출전표관리"));
        e.reloadSettings();
        e.newSlip("20250310");
        QVERIFY(e.choosePartner("C00001"));
        QVERIFY(e.enterCode(0, "8801234567893"));
        QCOMPARE(e.lineCount(), 1);
        QCOMPARE(e.lines()[0].제품코드, QString("P1"));
        // An unknown code is refused with a message and adds no line.
        QVERIFY(!e.enterCode(1, "NOPE"));
        QVERIFY(TestDb::sink().contains("등록되지 않은 상품"));
        e.setPrice(0, Money::won(1100));
        // The plain screen takes prices as VAT-inclusive: 1,100 is 1,000 + 100.
        QCOMPARE(e.lines()[0].단가, Money::won(1000));
        QCOMPARE(e.totals().총금액, Money::won(1100));

        // The VAT screen takes the entered price as net, so 1,100 stays 1,100 until converted.
        SlipEntry v(*SlipFamily::byForm("frm매출전표관리_부가세"));
        v.reloadSettings();
        v.newSlip("20250310");
        QVERIFY(v.enterCode(0, "P1"));
        v.setPrice(0, Money::won(1100));
        QCOMPARE(v.lines()[0].단가, Money::won(1100));
        TestDb::sink().clear();
        // Conversion needs selected rows: an empty selection is refused with a hint. Row 0
        // selected splits 1,100 into 1,000 net and 100 VAT, leaving the total at 1,100.
        QVERIFY(!v.convertToSupplyValue({}));
        QVERIFY(TestDb::sink().contains("공급댓가액으로 환산할 상품을 선택하고 버튼을 누르세요"));
        QVERIFY(v.convertToSupplyValue({0}));
        QCOMPARE(v.lines()[0].단가, Money::won(1000));
        QCOMPARE(v.lines()[0].세액, Money::won(100));
        QCOMPARE(v.totals().총금액, Money::won(1100));
    }

    // With bulk entry on, the name 사과 matches both 사과 and 사과즙, and the count of two is asked about
    // first.
    void bulkAddAsksAndDeleteLine()
    {
        SlipEntry e(*SlipFamily::byForm("frm매출전표관리_부가세"));
        e.reloadSettings();
        e.newSlip("20250310");
        QVERIFY(!e.enterName(0, "사과")); // bulk entry off: the caller searches
        e.상품일괄입력 = true;
        // The queued no declines the bulk add. enterName still reports it handled the name, but
        // adds no lines; the next call gets the default yes and adds both.
        TestDb::sink().answers = {false};
        QVERIFY(e.enterName(0, "사과"));
        QVERIFY(TestDb::sink().contains("일괄등록할 상품수가 2건 입니다."));
        QCOMPARE(e.lineCount(), 0);
        QVERIFY(e.enterName(0, "사과"));
        QCOMPARE(e.lineCount(), 2);
        TestDb::sink().clear();
        QVERIFY(!e.enterName(0, "배")); // yes: that line alone, through the search
        QVERIFY(TestDb::sink().contains("개별적으로 상품변경을 하시겠습니까?"));
        TestDb::sink().clear();
        // A name with no match is reported and handled here, adding nothing.
        QVERIFY(e.enterName(2, "없는상품"));
        QVERIFY(TestDb::sink().contains("해당되는 상품이 존재하지 않습니다"));
        QVERIFY(!e.deleteLine(5));
        QVERIFY(TestDb::sink().contains("현재라인은 삭제할 자료가 없습니다."));
        QVERIFY(e.deleteLine(0));
        QCOMPARE(e.lineCount(), 1);
    }

    void modelOverTwoHundredLines()
    {
        // The size screen adds a Size column to the model.
        SlipEntry e(*SlipFamily::byForm("frm매출전표관리_사이즈"));
        e.reloadSettings();
        e.newSlip("20250310");
        SlipLinesModel m(&e);
        QVERIFY(m.columns().contains(SlipLinesModel::Size));
        ProductRow p;
        p.제품코드 = "P2";
        p.제품명 = "배";
        p.소매단가 = Money::won(3000);
        // Each product is appended at the current line count, so the 200 lines fill rows 0 to 199.
        // rowCount is 201 because the model shows one more empty row after them.
        for (int i = 0; i < 200; ++i)
            e.putProduct(e.lineCount(), p);
        QCOMPARE(m.rowCount(), 201);
        QVERIFY(m.setData(m.index(5, m.columnOf(SlipLinesModel::Qty)), "3"));
        QVERIFY(m.setData(m.index(5, m.columnOf(SlipLinesModel::Size)), "2"));
        QCOMPARE(e.lines()[5].사이즈번호, 2);
        QCOMPARE(e.totals().총금액, Money::won(3000) * 202.0);
        QCOMPARE(m.data(m.index(5, m.columnOf(SlipLinesModel::Amount))).toString(), QString("8,181")); // 3 x 2,727 net of VAT
        // The trailing empty row has no product, and its quantity cell is not editable.
        QVERIFY(!(m.flags(m.index(200, m.columnOf(SlipLinesModel::Qty))) & Qt::ItemIsEditable));
    }

    // ---- saving ----
    void saleSavedEditedDeleted()
    {
        SlipEntry e(*SlipFamily::byForm("frm매출전표관리_부가세"));
        e.reloadSettings();
        e.newSlip("20250310");
        QVERIFY(e.choosePartner("C00001"));
        QVERIFY(e.enterCode(0, "P1"));
        QVERIFY(e.enterCode(1, "P2"));
        e.setQuantity(0, 2);
        e.setPrice(0, Money::won(2500));
        e.setPrice(1, Money::won(5000));
        // 2 x 2,500 + 5,000 net, 10% VAT: 11,000.
        QCOMPARE(e.totals().총금액, Money::won(11000));
        // 5,000 cash plus 6,000 card covers the 11,000, so nothing stays open.
        e.setPayment(Money::won(5000), Money::won(6000), Money());
        QVERIFY(e.save());
        const QString first = e.전표번호;
        // The first slip of a date is numbered 000001. The memo prefix "출고전표 New" marks a slip
        // saved from the VAT screen.
        QCOMPARE(first, QString("000001"));
        cls전표마스터 h = header("20250310", first);
        QCOMPARE(h.미대금, Money());
        QCOMPARE(h.Chk_Memo.left(8), QString("출고전표 New"));
        // Stock falls from the carry-over of 10 by the 2 P1 and 1 P2 sold.
        QCOMPARE(stock("P1"), 8.0);
        QCOMPARE(stock("P2"), 9.0);
        QCOMPARE(balance("C00001"), Money());

        // Edit: one more P2 on credit gives a new number; the old is cancelled.
        QVERIFY(e.mayEdit(e.작업일자, e.전표번호));
        // P2 at 2 x 5,000 makes 15,000 net plus 1,500 VAT, which is 16,500. The 11,000 already
        // paid leaves the 5,500 seen on the partner's balance.
        e.setQuantity(1, 2);
        QVERIFY(e.save());
        QCOMPARE(e.전표번호, QString("000002"));
        // The superseded header stays in the table with Del_Chk 1.
        QCOMPARE(count("SELECT Del_Chk FROM 전표마스터 WHERE 전표번호 = ?", {first}), 1);
        QCOMPARE(stock("P2"), 8.0);
        QCOMPARE(balance("C00001"), Money::won(5500));
        // The balance before the edited slip is that of the partner before it, which is zero.
        QCOMPARE(e.totals().미수금, Money());
        QCOMPARE(differences(), QString());

        // Reload and delete.
        SlipEntry other(*SlipFamily::byForm("frm매출전표관리_부가세"));
        other.reloadSettings();
        QVERIFY(other.load("20250310", "000002"));
        QCOMPARE(other.lineCount(), 2);
        QCOMPARE(other.totals().총금액, Money::won(16500));
        QCOMPARE(other.미수금, Money());
        // An empty list deletes the slip this screen has loaded. Stock and balance go back to
        // where they were before the first save.
        QCOMPARE(other.deleteSlips({}), 1);
        QCOMPARE(liveSlips(), 0);
        QCOMPARE(stock("P1"), 10.0);
        QCOMPARE(balance("C00001"), Money());
        QCOMPARE(differences(), QString());
    }

    // A counter slip keeps VAT inside its prices; its 세액 is the part of the
    // price that is VAT (or nothing). Reopened, it shows what was taken.
    void reopenedCounterSlipShowsItsTotal_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<qint64>("vat");
        QTest::newRow("VAT screen, VAT part stored") << "frm매출전표관리_부가세" << 3455LL;
        QTest::newRow("VAT screen, no VAT stored") << "frm매출전표관리_부가세" << 0LL;
        QTest::newRow("plain screen, VAT part stored") << "frm매출전표관리" << 3455LL;
        QTest::newRow("plain screen, no VAT stored") << "frm매출전표관리" << 0LL;
    }
    void reopenedCounterSlipShowsItsTotal()
    {
        QFETCH(QString, form);
        QFETCH(qint64, vat);
        // The header is saved directly through Action전표저장, not through a screen, with the counter
        // memo and 38,000 paid in cash.
        cls전표마스터 h;
        h.작업일자 = "20250305";
        h.거래처코드 = "C00001";
        h.전표종류 = 1;
        h.Chk_Memo = "터치판매 New";
        h.거래금액 = Money::won(38000);
        h.현금 = Money::won(38000);
        // One unit at 38,000 whose VAT part is set from the row.
        cls입출상품 l = line({"P1", 1, 38000});
        l.세액 = Money::won(vat);
        QList<cls입출상품> ls{l};
        QVERIFY(h.Action전표저장(ls));
        QCOMPARE(balance("C00001"), Money());

        SlipEntry e(*SlipFamily::byForm(form));
        e.reloadSettings();
        QVERIFY(e.load("20250305", h.전표번호));
        const SlipTotals t = e.totals();
        // Either screen shows the 38,000 taken. Net is the price less the stored VAT part, for
        // example 38,000 − 3,455 = 34,545, and with 38,000 paid nothing is open.
        QCOMPARE(t.총금액, Money::won(38000));
        QCOMPARE(t.부가세, Money::won(vat));
        QCOMPARE(t.거래금액, Money::won(38000 - vat));
        QCOMPARE(t.paid, Money::won(38000));
        QCOMPARE(t.open, Money());
        QCOMPARE(t.미수금, Money());
        QCOMPARE(t.총미수금, Money());
    }

    // The balance before a reopened slip is the one of its own date and
    // number: neither later payments nor today's balance.
    void reopenedSlipPreviousBalanceAsOfItsDate()
    {
        // Balances build up to −20,000 today: 10,000 + 2,000 + 5,000 + 3,000 − 40,000. Only the
        // first two come before the target slip.
        slip(1, "20250301", "C00001", {{"P1", 10, 1000}}, 0);      // 10,000 on account
        slip(1, "20250305", "C00001", {{"P2", 1, 2000}}, 0);       // 2,000, number 1 of the day
        const cls전표마스터 target = slip(1, "20250305", "C00001", {{"P1", 5, 1000}}, 0); // 5,000
        slip(1, "20250306", "C00001", {{"P2", 1, 3000}}, 0);       // later sale
        slip(6, "20250308", "C00001", {}, -1, 0, nullptr, 40000);  // a later payment of 40,000
        QCOMPARE(balance("C00001"), Money::won(-20000));

        SlipEntry e(*SlipFamily::byForm("frm매출전표관리_부가세"));
        e.reloadSettings();
        QVERIFY(e.load("20250305", target.전표번호));
        // 12,000 is the 10,000 and 2,000 before the target. Adding its 5,000 gives a running
        // balance of 17,000.
        QCOMPARE(e.미수금, Money::won(12000));
        QCOMPARE(e.totals().미수금, Money::won(12000));
        QCOMPARE(e.totals().총미수금, Money::won(17000));
        // Choosing the same partner again keeps it.
        QVERIFY(e.choosePartner("C00001"));
        QCOMPARE(e.totals().미수금, Money::won(12000));
        // A new slip starts from today's balance.
        e.newSlip("20250310");
        QCOMPARE(e.미수금, Money::won(-20000));
    }

    void returnLowersReceivable()
    {
        // A 10,000 sale on credit, which also takes P1 from 10 to 0.
        slip(1, "20250301", "C00001", {{"P1", 10, 1000}}, 0);
        QCOMPARE(balance("C00001"), Money::won(10000));
        SlipEntry e(*SlipFamily::byForm("frm매출전표관리"));
        e.reloadSettings();
        e.newSlip("20250310");
        QVERIFY(e.choosePartner("C00001"));
        QCOMPARE(e.미수금, Money::won(10000));
        // Kind 2 is a customer return. On the plain screen, 4 x 1,100 including VAT is 4,400, so
        // the 10,000 owed drops to 5,600 and P1 comes back to 4.
        e.setKind(2);
        QVERIFY(e.enterCode(0, "P1"));
        e.setQuantity(0, 4);
        e.setPrice(0, Money::won(1100));
        QCOMPARE(e.totals().총금액, Money::won(4400));
        QCOMPARE(e.totals().총미수금, Money::won(5600));
        QVERIFY(e.save());
        QCOMPARE(balance("C00001"), Money::won(5600));
        QCOMPARE(stock("P1"), 4.0);
        QCOMPARE(differences(), QString());
    }

    void refusals()
    {
        // A counter slip is edited on the counter only.
        cls전표마스터 h = slip(1, "20250310", "C00001", {{"P1", 1, 1000}});
        // The counter memo is set straight in the table so that mayEdit reads it from the stored
        // header.
        Db::run("UPDATE 전표마스터 SET Chk_Memo = '터치판매 New' WHERE 전표번호 = ?", {h.전표번호});
        SlipEntry e(*SlipFamily::byForm("frm매출전표관리_부가세"));
        e.reloadSettings();
        TestDb::sink().clear();
        QVERIFY(!e.mayEdit("20250310", h.전표번호));
        QCOMPARE(TestDb::sink().messages.last().title, QString("수정불가!"));
        QVERIFY(TestDb::sink().contains("터치판매"));
        // A slip of the plain screen names that screen's basis.
        Db::run("UPDATE 전표마스터 SET Chk_Memo = '공출전표 New' WHERE 전표번호 = ?", {h.전표번호});
        QVERIFY(!e.mayEdit("20250310", h.전표번호));
        // A "공출전표 New" memo belongs to the plain screen, so the VAT screen refuses it and names
        // the screen to use.
        QVERIFY(TestDb::sink().contains("공급댓가액에서 수정하시기 바랍니다"));

        // Nothing to save; refused confirmation; practice mode.
        e.newSlip("20250310");
        TestDb::sink().clear();
        // A new slip with neither product nor partner is refused before any question is asked.
        QVERIFY(!e.save());
        QVERIFY(TestDb::sink().contains("입력된 제품이 없거나, 거래처 선택이 누락되었습니다."));
        QVERIFY(e.choosePartner("C00001"));
        QVERIFY(e.enterCode(0, "P1"));
        // The queued no answers the save confirmation; the later save gets the default yes, so its
        // refusal comes from practice mode alone.
        TestDb::sink().answers = {false};
        QVERIFY(!e.save());
        QVERIFY(TestDb::sink().contains("저장이 취소되었습니다"));
        settings().ini.set("전표연습모드", 1);
        QVERIFY(!e.save());
        QVERIFY(TestDb::sink().contains("연습모드로 설정되어 실제 저장되지는 않습니다."));
        settings().ini.set("전표연습모드", 0);
        // Only the slip made at the start of this test is live; none of the refused saves stored
        // anything.
        QCOMPARE(liveSlips(), 1);

        // The customer screen takes class-3 partners only.
        SlipEntry c(*SlipFamily::byForm("frm매출전표관리_고객"));
        c.reloadSettings();
        // The customer screen refuses the class-1 partner and accepts the class-3 one.
        QVERIFY(!c.choosePartner("C00001"));
        QVERIFY(c.choosePartner("K00001"));
    }

    void closedDateRefusedAndNewSlipMoved()
    {
        // A closing record of kind 1 dated 20250305.
        Db::run("INSERT INTO 마감이력 (마감번호, 마감일자, 마감구분, Del_Chk, 시행기준일자) VALUES ('0001', '20250305', 1, 0, '20250305')");
        SlipEntry e(*SlipFamily::byForm("frm매출전표관리_부가세"));
        e.reloadSettings();
        // A new slip dated on or before the closed date is moved to 20250306, the day after it,
        // and save keeps that date.
        e.newSlip("20250304");
        QCOMPARE(e.작업일자, QString("20250306"));
        QVERIFY(e.choosePartner("C00001"));
        QVERIFY(e.enterCode(0, "P1"));
        QVERIFY(e.save());
        QCOMPARE(e.작업일자, QString("20250306"));
    }

    void receivingWarnsAndListsLaterAdjustments()
    {
        // A kind-4 adjustment of 1 P1 dated after the receiving slip below, so it counts as a
        // later adjustment.
        slip(4, "20250320", "", {{"P1", 1, 900}});
        SlipEntry e(*SlipFamily::byForm("frm입고전표관리_부가세"));
        e.reloadSettings();
        e.newSlip("20250310");
        QVERIFY(e.choosePartner("S00001"));
        QVERIFY(e.enterCode(0, "P1"));
        // The transaction price defaults to P1's purchase price of 1,000.
        QCOMPARE(e.lines()[0].거래단가, Money::won(1000));
        TestDb::sink().clear();
        // A receiving price above the retail price of 1,500 raises a warning naming both figures.
        e.setPrice(0, Money::won(1600));
        QVERIFY(TestDb::sink().contains("입력된 입고단가(1,600)가 소매단가(1,500) 보다 큽니다"));
        e.setPrice(0, Money::won(1200));
        e.setQuantity(0, 5);
        // The expiry date is stored without its dashes.
        e.setExpiry(0, "2026-01-31", "냉장");
        QVERIFY(e.save());
        QCOMPARE(Db::scalar("SELECT 유효기간 FROM 입출상품 WHERE 전표번호 = ? AND 작업일자 = '20250310'", {e.전표번호}).toString(),
                 QString("20260131"));
        // 5 x 1,200 is 6,000 net plus 600 VAT, owed to the supplier. Stock is 10 + 5 received + 1
        // adjusted in.
        QCOMPARE(balance("S00001"), Money::won(6600));
        QCOMPARE(stock("P1"), 16.0);
        // Each entry pairs a date, in first, with a later adjustment of a product on this slip.
        const auto later = e.laterAdjustments();
        QCOMPARE(later.size(), 1);
        QCOMPARE(later[0].first, QString("20250320"));
        QCOMPARE(differences(), QString());
    }

    void warehouseLinkIssuesAndDeletes()
    {
        QList<WarehouseLink::Request> issued;
        QStringList cancelled;
        // The issue hook records each request and answers with the request's date and a number
        // built from the count so far: "001", then "002". The cancel hook records date and number
        // joined.
        WarehouseLink::setHooks(
            [&](const WarehouseLink::Request &r) {
                issued << r;
                return WarehouseLink::Issued{r.작업일자, QString("00%1").arg(issued.size())};
            },
            [&](const QString &d, const QString &n) { cancelled << d + n; });
        SlipEntry e(*SlipFamily::byForm("frm매출전표관리_부가세"));
        e.reloadSettings();
        e.newSlip("20250310");
        QVERIFY(e.choosePartner("C00001"));
        QVERIFY(e.enterCode(0, "P1"));
        e.setQuantity(0, 3);
        e.창고입고 = true;
        QVERIFY(e.save());
        QCOMPARE(issued.size(), 1);
        // The warehouse request uses movement kind 0 and refers to the sale by date plus slip
        // number, with the line's quantity of 3.
        QCOMPARE(issued[0].이동구분, 0);
        QCOMPARE(issued[0].전표참조키, QString("20250310000001"));
        QCOMPARE(issued[0].lines[0].이동수량, 3.0);
        // The warehouse number returned by the hook is stored on the sale's header.
        QCOMPARE(header("20250310", "000001").창고전표번호, QString("001"));
        // Deleting the sale calls the cancel hook with the warehouse slip's date and number.
        QCOMPARE(e.deleteSlips({{"20250310", "000001"}}), 1);
        QCOMPARE(cancelled, QStringList{"20250310001"});
        QCOMPARE(liveSlips(), 0);
    }

    // The real warehouse classes behind the link: the sale's warehouse slip
    // moves the goods out of the warehouse and goes with the sale when it is deleted.
    void saleDeletedWithItsWarehouseSlip()
    {
        // Installs the real warehouse class's hooks instead of lambdas.
        cls창고입출전표::installLink();
        const auto warehouse = [] { return Db::scalar("SELECT 창고수량 FROM 사용상품 WHERE 제품코드 = 'P1'").toDouble(); };
        const auto liveWarehouseSlips = [] { return Db::scalar("SELECT COUNT(*) FROM 창고입출전표 WHERE Del_Chk = 0").toInt(); };
        const double before = warehouse();
        SlipEntry e(*SlipFamily::byForm("frm매출전표관리_부가세"));
        e.reloadSettings();
        e.newSlip("20250310");
        QVERIFY(e.choosePartner("C00001"));
        QVERIFY(e.enterCode(0, "P1"));
        e.setQuantity(0, 3);
        e.창고입고 = true;
        QVERIFY(e.save());
        QCOMPARE(liveWarehouseSlips(), 1);
        QCOMPARE(Db::scalar("SELECT 전표참조키 FROM 창고입출전표 WHERE Del_Chk = 0").toString(), QString("20250310000001"));
        // The sale's warehouse slip takes the 3 sold out of the warehouse quantity. Deleting the
        // sale cancels that slip and puts the quantity back.
        QCOMPARE(warehouse(), before - 3);
        QCOMPARE(e.deleteSlips({{"20250310", "000001"}}), 1);
        QCOMPARE(liveSlips(), 0);
        QCOMPARE(liveWarehouseSlips(), 0);
        QCOMPARE(warehouse(), before);
        QCOMPARE(differences(), QString());
    }
};

QTEST_MAIN(TestSlipEntry)
#include "tst_slip_entry.moc"
