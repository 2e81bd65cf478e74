// Partner and customer screen logic, the ledger queries, payments,
// adjustments and carry-overs, without widgets.
#include "../slips/SlipFixture.h"
#include "TestDb.h"
#include "core/Db.h"
#include "core/AppState.h"
#include "partners/PartnerText.h"
#include "partners/PartnerEditor.h"
#include "partners/PartnerLedger.h"
#include "partners/cls거래처이월.h"
#include "partners/cls거래처집계.h"
#include "slips/PartnerPayment.h"
#include "slips/SlipCheck.h"
#include <QTest>

namespace {
// A kind of 3 builds a customer editor; any other kind builds a partner editor. clear(kind) resets
// the fields for that 거래구분. The opening balance goes in as won, and the optional day sets 최초등록일.
// The function returns the assigned code, or an empty string when save() fails.
QString newPartner(const QString &name, int kind, qint64 opening = 0, const QString &firstDay = QString())
{
    PartnerEditor e(kind == 3);
    e.clear(kind);
    e.master.거래처명 = name;
    if (!firstDay.isEmpty())
        e.master.최초등록일 = firstDay;
    e.openingBalance = Money::won(opening);
    return e.save() ? e.master.거래처코드 : QString();
}

// Formats each difference the partner check reports, so an empty list means it found none.
QStringList checkTexts()
{
    QStringList out;
    for (const CheckDifference &d : SlipCheck::partners())
        out << SlipCheck::format(d);
    return out;
}
}

class TestPartnerEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    // Each test starts with empty tables, a shop and product P1, and an empty sink. Questions are
    // answered yes unless a test queues answers in advance.
    void init()
    {
        TestDb::clearAll();
        Fx::shop();
        Fx::product("P1", "상품1", 1000, 2000);
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        TestDb::sink().defaultAnswer = true;
    }

    // Both editors refuse a blank name, each with its own title and text.
    void missingName_data()
    {
        QTest::addColumn<bool>("customers");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("partner") << false << "거래처 등록 오류" << "거래처 명이 누락되었습니다.";
        QTest::newRow("customer") << true << "고객명 없음" << "고객명을 입력해주세요";
    }
    void missingName()
    {
        QFETCH(bool, customers);
        QFETCH(QString, title);
        QFETCH(QString, text);
        PartnerEditor e(customers);
        // A name made only of spaces counts as missing, so the save is refused with a single
        // message.
        e.master.거래처명 = "   ";
        QVERIFY(!e.save());
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages.first().title, title);
        QVERIFY(TestDb::sink().messages.first().text.startsWith(text));
        // Apart from codes beginning with X, no partner row exists after the refused save.
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 거래처마스터 WHERE 거래처코드 NOT LIKE 'X%'"), 0);
    }

    void saveWithDetailsAndReload()
    {
        PartnerEditor e(false);
        e.clear(0);
        e.master.거래처명 = "한빛상사";
        e.master.전화번호 = "02-123-4567";
        e.business.대표자명 = "김대표";
        e.business.사업자번호 = "123-45-67890";
        QVERIFY(e.save());
        // The first saved partner gets the code "U00001", and a reload returns the 거래구분 0 set by
        // clear(0) together with the business details.
        QCOMPARE(e.master.거래처코드, QString("U00001"));
        PartnerEditor again(false);
        QVERIFY(again.load("U00001"));
        QCOMPARE(again.master.거래처명, QString("한빛상사"));
        QCOMPARE(again.master.거래구분, 0);
        QCOMPARE(again.business.대표자명, QString("김대표"));
        // A change keeps the balance the slips made.
        Fx::slip(0, "20250305", "U00001", {{"P1", 2, 1000}}, 500);
        QCOMPARE(Fx::balance("U00001"), Money::won(1500));
        QVERIFY(again.load("U00001"));
        again.master.거래처명 = "한빛상사(주)";
        // Saving an edited master leaves the slip-made balance at 1,500, and the check finds
        // nothing.
        QVERIFY(again.save());
        QCOMPARE(Fx::balance("U00001"), Money::won(1500));
        QVERIFY(checkTexts().isEmpty());
    }

    void cardNumbers()
    {
        PartnerEditor a(true);
        a.master.거래처명 = "홍길동";
        TestDb::sink().answers << true; // a new card
        // drawCardNumber asks first; the queued yes lets it issue the first 13-digit number.
        QVERIFY(a.drawCardNumber());
        QCOMPARE(a.master.카드번호, QString("0000000000001"));
        QVERIFY(a.save());
        // Re-saving with its own card passes.
        QVERIFY(a.save());
        PartnerEditor b(true);
        b.master.거래처명 = "이몽룡";
        b.master.카드번호 = "0000000000001";
        TestDb::sink().clear();
        // Another customer with the same card number is refused under the title "카드번호 중복".
        QVERIFY(!b.save());
        QVERIFY(TestDb::sink().contains("해당 카드번호는 존재합니다. 새로 등록해 주십시요"));
        QCOMPARE(TestDb::sink().messages.last().title, QString("카드번호 중복"));
        // Fourteen digits is refused with the 13-digit limit message.
        b.master.카드번호 = "12345678901234";
        QVERIFY(!b.save());
        QVERIFY(TestDb::sink().contains("고객카드의 숫자는 13자리를 넘지 못합니다"));
        // Declining the question keeps the field as it was.
        TestDb::sink().answers << false;
        b.master.카드번호.clear();
        QVERIFY(!b.drawCardNumber());
        QVERIFY(b.master.카드번호.isEmpty());
    }

    void deleteAsksWithName()
    {
        const QString code = newPartner("삭제상회", 1);
        PartnerEditor e(false);
        QVERIFY(e.load(code));
        TestDb::sink().answers << false;
        // remove() asks with the partner's name, and No is the default. A No leaves the partner in
        // place.
        QVERIFY(!e.remove());
        QCOMPARE(TestDb::sink().messages.last().text, QString("삭제상회 거래처를 삭제합니까?"));
        QVERIFY(TestDb::sink().messages.last().defaultNo);
        // Reloaded before the second attempt, which the default yes accepts.
        QVERIFY(e.load(code));
        QVERIFY(e.remove());
        // The row remains with Del_Chk = 1, and load() no longer finds it.
        QCOMPARE(Fx::count("SELECT Del_Chk FROM 거래처마스터 WHERE 거래처코드 = ?", {code}), 1);
        QVERIFY(!e.load(code));
    }

    void listQueries()
    {
        // Three partners of kinds 0, 1 and 2, plus one customer whose name also starts with 가.
        newPartner("가나상사", 0);
        newPartner("가다유통", 1);
        newPartner("나라직영", 2);
        PartnerEditor c(true);
        c.master.거래처명 = "가영희";
        QVERIFY(c.save());
        PartnerEditor e(false);
        QString sql;
        QVariantList b;
        QVERIFY(e.listQuery(cls거래처마스터::검색_거래처명, "", -1, &sql, &b));
        QCOMPARE(Db::select(sql, b).size(), 3); // no customers, no reserved partners
        // "가" matches the two partners; the customer is excluded. Adding kind 1 narrows it to
        // 가다유통.
        QVERIFY(e.listQuery(cls거래처마스터::검색_거래처명, "가", -1, &sql, &b));
        QCOMPARE(Db::select(sql, b).size(), 2);
        QVERIFY(e.listQuery(cls거래처마스터::검색_거래처명, "가", 1, &sql, &b));
        QCOMPARE(Db::select(sql, b).size(), 1);
        // The unpaid-amount search rejects "1만" because 만 is not a digit, and reports the
        // non-amount message.
        QVERIFY(!e.listQuery(cls거래처마스터::검색_미금액, ">= 1만", -1, &sql, &b));
        QVERIFY(TestDb::sink().contains("검색어에 금액이 아닌 문자가 포함되어 있습니다."));
        PartnerEditor ce(true);
        // The customer editor's name search finds only the one customer.
        QVERIFY(ce.listQuery(cls거래처마스터::고객_이름, "", -1, &sql, &b));
        QCOMPARE(Db::select(sql, b).size(), 1);
    }

    // Opening balance of a new partner: a carry-over, the slips on top.
    void openingBalanceIsACarryOver()
    {
        // The 50,000 opening is stored as a carry-over dated 20250309, and an April ledger opens
        // with it.
        const QString code = newPartner("이월상회", 1, 50000);
        QCOMPARE(Fx::balance(code), Money::won(50000));
        cls거래처이월 c;
        QVERIFY(c.RecordSelect(code));
        QCOMPARE(c.이월일자, QString("20250309"));
        QCOMPARE(PartnerLedger::ledgerRows(code, "20250401", "20250430").first().잔액, Money::won(50000));
        // A kind-1 slip of 10,000 with nothing paid raises the balance to 60,000.
        Fx::slip(1, "20250310", code, {{"P1", 1, 10000}}, 0);
        QCOMPARE(Fx::balance(code), Money::won(60000));
        QVERIFY2(checkTexts().isEmpty(), qPrintable(checkTexts().join('\n')));
    }

    // The ledger's running balance and totals agree with the stored
    // figures that the integrity check recomputes from the slips.
    void ledgerMatchesCheck()
    {
        const QString code = newPartner("원장상사", 1);
        Fx::slip(1, "20250105", code, {{"P1", 5, 20000}}, 30000);          // +70,000
        Fx::slip(1, "20250210", code, {{"P1", 1, 20000}, {"P1", 2, 10000}}, 0); // +40,000
        Fx::slip(2, "20250215", code, {{"P1", 1, 20000}}, 5000);           // -15,000
        PartnerPayment pay;                                                 // -50,000
        pay.partner = code;
        pay.date = "20250220";
        pay.cash = Money::won(50000);
        QVERIFY(pay.save());
        Fx::slip(9, "20250301", code, {}, 0, 0, nullptr, -3000);           // -3,000
        QVERIFY2(checkTexts().isEmpty(), qPrintable(checkTexts().join('\n')));

        // From 20250201, row 0 carries January's 70,000. The February slips, the payment and the
        // March adjustment follow, giving 5 rows.
        const QList<LedgerRow> rows = PartnerLedger::ledgerRows(code, "20250201", "20250331");
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.at(0).구분, QString("기간전미수"));
        QCOMPARE(rows.at(0).잔액, Money::won(70000));
        QCOMPARE(rows.at(2).구분, QString("반입"));
        QCOMPARE(rows.at(2).거래액, Money::won(-20000));
        QCOMPARE(rows.at(2).결제액, Money::won(-5000));
        // 70,000 + 40,000 = 110,000, then the return moves it by −20,000 − (−5,000) = −15,000,
        // leaving 95,000.
        QCOMPARE(rows.at(2).잔액, Money::won(95000));
        QCOMPARE(rows.at(3).구분, QString("수금"));
        QCOMPARE(rows.at(4).구분, QString("원장조정"));
        // Each row moves the balance by its total minus its paid amount,
        // except adjustments, which carry their signed unpaid amount.
        for (int i = 1; i < rows.size(); ++i) {
            // Kinds 8 and above use 미결. For example, the adjustment moves the balance by −3,000.
            const Money move = rows.at(i).전표종류 >= 8 ? rows.at(i).미결 : rows.at(i).거래액 - rows.at(i).결제액;
            QCOMPARE(rows.at(i).잔액, rows.at(i - 1).잔액 + move);
        }
        const LedgerTotals t = PartnerLedger::totals(rows);
        // The count leaves out the opening row. The closing 42,000 (95,000 − 50,000 − 3,000)
        // equals the stored balance and Proc기간전미수 as of 20250401.
        QCOMPARE(t.건수, 4);
        QCOMPARE(t.잔액, Fx::balance(code));
        QCOMPARE(t.잔액, cls거래처집계().Proc기간전미수(code, "20250401"));
        QCOMPARE(t.거래액, Money::won(40000 - 20000 - 3000)); // the fixture writes the adjustment as its total too

        int slips = 0;
        // From January on, all five slips are counted. The detail starts with a pre-period line
        // and ends with a total line carrying the balance.
        const QList<PartnerLedger::DetailRow> detail = PartnerLedger::detailRows(code, "20250101", "20250331", &slips);
        QCOMPARE(slips, 5);
        QCOMPARE(detail.first().품명, QString("◈기간전미수금◈"));
        QCOMPARE(detail.last().품명, QString("▶금액합계"));
        QCOMPARE(detail.last().잔액, Fx::balance(code));
        int months = 0;
        for (const auto &d : detail)
            months += d.행구분 == 2 ? 1 : 0;
        // One row with 행구분 2 per month, January to March.
        QCOMPARE(months, 3);
    }

    void balancesAndReceivables()
    {
        const QString code = newPartner("잔액상사", 1);
        Fx::slip(1, "20250105", code, {{"P1", 5, 20000}}, 30000);
        // January balances filtered to kind 1 return the one partner.
        LedgerQuery q = PartnerLedger::balances("20250101", "20250131", "", 1);
        const Db::Rows rows = Db::select(q.sql, q.binds);
        QCOMPARE(rows.size(), 1);
        PartnerEditor c(true);
        c.master.거래처명 = "외상고객";
        QVERIFY(c.save());
        Fx::slip(1, "20250106", c.master.거래처코드, {{"P1", 1, 20000}}, 5000);
        // Only the customer's 15,000 (20,000 − 5,000) is listed. It passes a 10,000 minimum
        // written with a comma and fails 20,000, while the partner's 70,000 appears in neither
        // result.
        QVERIFY(PartnerLedger::receivables(cls거래처마스터::미수_최소금액, "10,000", &q));
        QCOMPARE(Db::select(q.sql, q.binds).size(), 1);
        QVERIFY(PartnerLedger::receivables(cls거래처마스터::미수_최소금액, "20000", &q));
        QCOMPARE(Db::select(q.sql, q.binds).size(), 0);
        // A minimum that is not a number is refused under the title "검색오류".
        QVERIFY(!PartnerLedger::receivables(cls거래처마스터::미수_최소금액, "만원", &q));
        QCOMPARE(TestDb::sink().messages.last().title, QString("검색오류"));
    }

    void collectionLowersReceivable()
    {
        PartnerEditor c(true);
        c.master.거래처명 = "수금고객";
        QVERIFY(c.save());
        const QString code = c.master.거래처코드;
        // 5 × 20,000 = 100,000 with 30,000 paid leaves 70,000, which balanceText reports with a
        // thousands separator.
        Fx::slip(1, "20250305", code, {{"P1", 5, 20000}}, 30000);
        QCOMPARE(Fx::balance(code), Money::won(70000));
        QCOMPARE(PartnerPayment::balanceText(code), QString(" 결제정보 [미 수 금] = 70,000"));

        PartnerPayment p;
        p.partner = code;
        TestDb::sink().clear();
        // With no amount entered, the save is refused before any question is asked.
        QVERIFY(!p.save());
        QCOMPARE(TestDb::sink().messages.last().text, QString("결제 금액이 0원 입니다. 결제 금액을 입력해 주십시요."));
        // 50,000 cash + 20,000 card clears the 70,000. Turnover stays 100,000, and the payment is
        // stored as slip kind 6.
        p.cash = Money::won(50000);
        p.card = Money::won(20000);
        p.staffName = "관리자";
        QVERIFY(p.save());
        QVERIFY(TestDb::sink().contains("입력된 결제 정보를 등록합니까?"));
        QVERIFY(TestDb::sink().contains("원을 미수금에서   감소합니다"));
        QCOMPARE(Fx::balance(code), Money());
        QCOMPARE(Fx::turnover(code), Money::won(100000));
        QCOMPARE(Fx::count("SELECT 전표종류 FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?", {p.savedDate, p.savedNumber}), 6);
        QCOMPARE(PartnerPayment::balanceText(code), QString(" 결제정보 미수금액 없음 "));
        QVERIFY2(checkTexts().isEmpty(), qPrintable(checkTexts().join('\n')));
        // Deleting the collection brings the balance back.
        TestDb::sink().answers << true;
        // remove() asks first; the queued yes lets it delete the payment.
        QVERIFY(PartnerPayment::remove(p.savedDate, p.savedNumber));
        QCOMPARE(Fx::balance(code), Money::won(70000));
        QVERIFY(checkTexts().isEmpty());
    }

    // Without a staff member chosen the summary names none rather than
    // showing empty brackets.
    void paymentSummaryNamesItsStaff()
    {
        // A kind-1 partner owing 10,000 receives a 1,000 cash payment; the test checks the staff
        // name in the summary.
        const QString code = newPartner("담당상회", 1);
        Fx::slip(1, "20250305", code, {{"P1", 1, 10000}}, 0);
        PartnerPayment p;
        p.partner = code;
        p.cash = Money::won(1000);
        // With UserName empty, the summary says "지정 안 함". The name is cleared again at the end so
        // later tests see it empty.
        app().UserName.clear();
        TestDb::sink().clear();
        QVERIFY(p.save());
        QVERIFY(!TestDb::sink().contains("[[  ]]"));
        QVERIFY(TestDb::sink().contains("담당자   = [[ 지정 안 함 ]]"));
        app().UserName = "홍길동";
        TestDb::sink().clear();
        QVERIFY(p.save());
        QVERIFY(TestDb::sink().contains("담당자   = [[ 홍길동 ]]"));
        app().UserName.clear();
    }

    // A supplier's ledger opens with what the shop still owes it.
    void supplierLedgerOpensWithItsWording()
    {
        const QString supplier = newPartner("매입상사", 0, 20000);
        const QString customer = newPartner("매출상회", 1, 20000);
        // Both partners open with 20,000, but kind 0 is worded as still owed to the supplier and
        // kind 1 as receivable.
        QCOMPARE(PartnerLedger::ledgerRows(supplier, "20250401", "20250430").first().구분, QString("기간전미지급"));
        QCOMPARE(PartnerLedger::ledgerRows(customer, "20250401", "20250430").first().구분, QString("기간전미수"));
        QCOMPARE(PartnerLedger::detailRows(supplier, "20250401", "20250430", nullptr).first().품명, QString("◈기간전미지급금◈"));
    }

    // Lists show the telephone with its area code; business numbers with dashes.
    void phoneAndBusinessNumberAsShown_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("shown");
        // The area code is joined with a dash unless the number already starts with it. A missing
        // number gives an empty text even when an area code is given.
        QTest::newRow("area kept apart") << "02" << "123-4567" << "02-123-4567";
        QTest::newRow("number already with it") << "02" << "02-123-4567" << "02-123-4567";
        QTest::newRow("no area") << "" << "010-1234-5678" << "010-1234-5678";
        QTest::newRow("no number") << "031" << "" << "";
    }
    void phoneAndBusinessNumberAsShown()
    {
        QFETCH(QString, area);
        QFETCH(QString, tel);
        QFETCH(QString, shown);
        QCOMPARE(Partners::phoneText(area, tel), shown);
        const QString code = newPartner("전화상회", 1);
        Db::run("UPDATE 거래처마스터 SET 지역번호 = ?, 전화번호 = ? WHERE 거래처코드 = ?", {area, tel, code});
        // phoneColumn builds an SQL expression giving the same text as phoneText, with or without
        // a table alias.
        QCOMPARE(Db::scalar("SELECT " + Partners::phoneColumn("m") + " FROM 거래처마스터 m WHERE m.거래처코드 = ?", {code}).toString(), shown);
        QCOMPARE(Db::scalar("SELECT " + Partners::phoneColumn(QString()) + " FROM 거래처마스터 WHERE 거래처코드 = ?", {code}).toString(), shown);
        // Ten digits gain dashes and other lengths stay as they are. bizNoDigits strips the dashes
        // only from the dashed ten-digit form.
        QCOMPARE(Partners::bizNoText("1234567890"), QString("123-45-67890"));
        QCOMPARE(Partners::bizNoText("123-45-67890"), QString("123-45-67890"));
        QCOMPARE(Partners::bizNoText("12345"), QString("12345"));
        QCOMPARE(Partners::bizNoDigits("123-45-67890"), QString("1234567890"));
        QCOMPARE(Partners::bizNoDigits("12-34"), QString("12-34"));
    }

    void paymentToSupplierAndRefusals()
    {
        const QString code = newPartner("지급상사", 0);
        // A kind-0 slip of 10 × 1,000 with nothing paid leaves 10,000 owed to the supplier.
        Fx::slip(0, "20250305", code, {{"P1", 10, 1000}}, 0);
        QCOMPARE(PartnerPayment::balanceText(code), QString(" 결제정보 [미지급액] = 10,000"));
        PartnerPayment p;
        p.direction = PartnerPayment::지급;
        p.cash = Money::won(4000);
        // A payment without a partner is refused with the partner-selection message.
        QVERIFY(!p.save());
        QCOMPARE(TestDb::sink().messages.last().text, QString("거래처 선택을 정상적으로 해주시기 바랍니다."));
        p.partner = code;
        TestDb::sink().answers << false; // declined at the summary
        QVERIFY(!p.save());
        QCOMPARE(Fx::balance(code), Money::won(10000));
        // With the default yes, the 4,000 payment is saved as kind 7 and the balance drops to
        // 6,000.
        QVERIFY(p.save());
        QCOMPARE(PartnerPayment::slipKind(code), 7);
        QCOMPARE(Fx::balance(code), Money::won(6000));
        // In practice mode the save reports the practice-mode message and returns false, leaving
        // 6,000. The mode is switched off again afterwards.
        settings().ini.set("전표연습모드", 1);
        QVERIFY(!p.save());
        QVERIFY(TestDb::sink().contains("연습모드로 설정되어 실제 저장되지는 않습니다."));
        settings().ini.set("전표연습모드", 0);
        QCOMPARE(Fx::balance(code), Money::won(6000));
    }

    void adjustmentsAndClosedDay()
    {
        const QString cust = newPartner("조정상사", 1);
        const QString supp = newPartner("조정공급", 0);
        PartnerAdjustment a;
        a.partner = cust;
        // An adjustment with no amount is refused with the amount-error title.
        QVERIFY(!a.save());
        QCOMPARE(TestDb::sink().messages.last().title, QString("금액 입력 오류"));
        a.amount = Money::won(-2500);
        a.date = "20250305";
        QVERIFY(a.save());
        QVERIFY(TestDb::sink().contains("입력된 조정 결제 정보를 등록합니까?"));
        // The customer's −2,500 adjustment is stored as kind 9 and takes the balance to −2,500.
        QCOMPARE(Fx::count("SELECT 전표종류 FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?", {a.savedDate, a.savedNumber}), 9);
        QCOMPARE(Fx::balance(cust), Money::won(-2500));
        PartnerAdjustment s;
        s.partner = supp;
        s.amount = Money::won(1000);
        s.date = "20250305";
        QVERIFY(s.save());
        // The supplier's +1,000 adjustment is stored as kind 8.
        QCOMPARE(PartnerAdjustment::slipKind(supp), 8);
        QCOMPARE(Fx::balance(supp), Money::won(1000));
        QVERIFY(checkTexts().isEmpty());

        // A closed day: neither changed nor deleted.
        Db::run("INSERT INTO 마감이력 (마감번호, 마감일자, 마감구분, Del_Chk, 시행기준일자) VALUES ('000001', '20250306', 1, 0, '20250306')");
        TestDb::sink().clear();
        QVERIFY(!PartnerAdjustment::remove(a.savedDate, a.savedNumber));
        QCOMPARE(TestDb::sink().messages.last().title, QString("전표수정불가"));
        QCOMPARE(TestDb::sink().messages.last().text, QString("마감된 상품은 수정/삭제가 불가능합니다"));
        PartnerAdjustment edit = a;
        edit.editDate = a.savedDate;
        edit.editNumber = a.savedNumber;
        edit.amount = Money::won(100);
        QVERIFY(!edit.save());
        QCOMPARE(Fx::balance(cust), Money::won(-2500));
        // Once the closing history is gone, remove() asks and deletes, bringing the balance back
        // to zero.
        Db::run("DELETE FROM 마감이력");
        TestDb::sink().answers << true;
        QVERIFY(PartnerAdjustment::remove(a.savedDate, a.savedNumber));
        QVERIFY(TestDb::sink().contains("현재전표를 삭제 하시겠습니까?"));
        QCOMPARE(Fx::balance(cust), Money());
    }

    // Carrying every balance over keeps balances, ledgers after the day and the check.
    void carryOverKeepsBalances()
    {
        // Balance: 10,000 opening + 70,000 (January) + 20,000 (February) − 50,000 (kind 6) =
        // 50,000.
        const QString code = newPartner("이월대상", 1, 10000, "20250101");
        Fx::slip(1, "20250105", code, {{"P1", 5, 20000}}, 30000);
        Fx::slip(1, "20250210", code, {{"P1", 1, 20000}}, 0);
        Fx::slip(6, "20250220", code, {}, 0, 0, nullptr, 50000);
        const QList<LedgerRow> before = PartnerLedger::ledgerRows(code, "20250201", "20250228");
        // Proc전체이월 returns the number of partners it carried over, here every row in 거래처마스터.
        QCOMPARE(cls거래처이월().Proc전체이월("20250131"), Fx::count("SELECT COUNT(*) FROM 거래처마스터"));
        cls거래처이월 c;
        QVERIFY(c.RecordSelect(code));
        QCOMPARE(c.이월일자, QString("20250131"));
        // 이월미수 as of 20250131 is 10,000 + 70,000 = 80,000, while the current balance stays 50,000.
        QCOMPARE(c.이월미수, Money::won(80000));
        QCOMPARE(Fx::balance(code), Money::won(50000));
        const QList<LedgerRow> after = PartnerLedger::ledgerRows(code, "20250201", "20250228");
        // February's ledger keeps the same rows and balances after the carry-over.
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(after.at(i).잔액, before.at(i).잔액);
        QVERIFY2(checkTexts().isEmpty(), qPrintable(checkTexts().join('\n')));
        // The recalculation of correct figures changes nothing.
        const QString snap = Fx::snapshot();
        cls전표마스터 s;
        QVERIFY(s.Proc거래처금액재계산(code));
        QCOMPARE(Fx::snapshot(), snap);
    }
};

QTEST_MAIN(TestPartnerEditor)
#include "tst_partner_editor.moc"
