// The partner, customer, ledger and payment screens driven as a user would.
#include "../slips/SlipFixture.h"
#include "TestDb.h"
#include "core/Db.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Shell.h"
#include "partners/cls거래처마스터.h"
#include "partners/ui/PartnerCodeForms.h"
#include "partners/ui/PartnerLedgerForm.h"
#include "partners/ui/PartnerMasterForm.h"
#include "partners/ui/PartnerMoneyForms.h"
#include "partners/ui/PartnerScreens.h"
#include "partners/ui/PartnerUi.h"
#include "slips/SlipCheck.h"
#include "slips/ui/SalesSlipScreens.h"
#include "slips/ui/SlipEntryScreen.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
// Finds a named child widget of type T by its UTF-8 object name, logging the missing name so a
// renamed control shows up in the test output.
template <typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromUtf8(name));
    if (!c)
        qWarning("missing control %s", name);
    return c;
}

// Clicks the named button, which runs its clicked handlers before returning.
void click(QWidget *w, const char *name) { child<QPushButton>(w, name)->click(); }

// Sets the field's whole text in code; textChanged fires, but no key events are sent to the field.
void type(QWidget *w, const char *name, const QString &text)
{
    QLineEdit *e = child<QLineEdit>(w, name);
    e->clear();
    e->setText(text);
}

// Text of the newest message the test sink recorded, or an empty string when none was shown.
QString lastText() { return TestDb::sink().messages.isEmpty() ? QString() : TestDb::sink().messages.last().text; }

}

class TestPartnerScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        // Registering the partner screens once lets ScreenRegistry build them by form name in the
        // data-driven tests below.
        PartnerScreens::registerScreens();
    }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        Fx::shop();
        Fx::product("P1", "상품1", 1000, 2000);
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        // Queued answers are used up by the screens' questions in order; any question past the
        // queue is answered yes.
        TestDb::sink().defaultAnswer = true;
    }

    // Create, find, change and delete on the partner screen.
    void partnerScreenLifecycle()
    {
        // false opens the partner form; the customer form frm고객마스터 is opened with true further
        // down.
        PartnerMasterForm f(false);
        QCOMPARE(f.objectName(), QString("frm거래처마스터"));
        // Saving with no name has to stop at the validation message before anything is written.
        click(&f, "cmd저장");
        QCOMPARE(TestDb::sink().messages.last().title, QString("거래처 등록 오류"));
        QCOMPARE(lastText(), QString("거래처 명이 누락되었습니다.\n거래처명 등록후다시 시도해 주십시요"));

        type(&f, "txt거래처명", "한빛상사");
        child<QComboBox>(&f, "cbo구분")->setCurrentIndex(0);
        type(&f, "txt전화번호", "123-4567");
        type(&f, "txt대표자명", "김대표");
        // The queued no turns down continuing registration, so the saved partner stays on screen
        // and its new code U00001 can be read back.
        TestDb::sink().answers << false; // no further registration
        click(&f, "cmd저장");
        QCOMPARE(lastText(), QString("신규 거래처 등록작업을 계속하시겠습니까?"));
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 거래처마스터 WHERE 거래처명 = '한빛상사' AND 거래구분 = 0"), 1);
        QCOMPARE(child<QLineEdit>(&f, "txt거래처코드")->text(), QString("U00001"));

        // Continue registering: the fields are empty again.
        click(&f, "cmd신규");
        type(&f, "txt거래처명", "두리유통");
        child<QComboBox>(&f, "cbo구분")->setCurrentIndex(1);
        // Answering yes to continuing registration clears the form for the next partner.
        TestDb::sink().answers << true;
        click(&f, "cmd저장");
        QVERIFY(child<QLineEdit>(&f, "txt거래처명")->text().isEmpty());
        QVERIFY(child<QLineEdit>(&f, "txt거래처코드")->text().isEmpty());

        // Find by name with Enter.
        QLineEdit *search = child<QLineEdit>(&f, "txt검색");
        search->setText("한빛");
        // Return in the search box runs the search, and only one partner matches the fragment 한빛.
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(f.model()->totalRows(), 1);
        QTableView *list = child<QTableView>(&f, "grd거래처");
        // Making a row current loads that partner into the edit fields.
        list->setCurrentIndex(f.model()->index(0, 0));
        QCOMPARE(child<QLineEdit>(&f, "txt거래처명")->text(), QString("한빛상사"));
        QCOMPARE(child<QLineEdit>(&f, "txt대표자명")->text(), QString("김대표"));

        // Change, the summaries' grouping keys included.
        type(&f, "txt전화번호", "987-6543");
        // The grade and region are saved together with the phone number, as the three scalar reads
        // show.
        type(&f, "txt거래등급", "A");
        type(&f, "txt지역코드", "서울");
        click(&f, "cmd저장");
        QCOMPARE(lastText(), QString("저장하였습니다."));
        QCOMPARE(Db::scalar("SELECT 전화번호 FROM 거래처마스터 WHERE 거래처코드 = 'U00001'").toString(), QString("987-6543"));
        QCOMPARE(Db::scalar("SELECT 거래등급 FROM 거래처마스터 WHERE 거래처코드 = 'U00001'").toString(), QString("A"));
        QCOMPARE(Db::scalar("SELECT 지역코드 FROM 거래처마스터 WHERE 거래처코드 = 'U00001'").toString(), QString("서울"));

        // Delete after the question with the name.
        TestDb::sink().answers << true;
        click(&f, "cmd삭제");
        QCOMPARE(TestDb::sink().messages.last().text, QString("한빛상사 거래처를 삭제합니까?"));
        // Deletion only sets Del_Chk to 1, and the list stops showing the partner.
        QCOMPARE(Db::scalar("SELECT Del_Chk FROM 거래처마스터 WHERE 거래처코드 = 'U00001'").toInt(), 1);
        QCOMPARE(f.model()->totalRows(), 0);
    }

    // The all-partners recalculation puts a wrong balance right, with progress.
    void recalculationFromTheScreen()
    {
        Fx::partner("S00009", 1, "재계산상사");
        Fx::slip(1, "20250305", "S00009", {{"P1", 5, 20000}}, 30000);
        // A hand-set wrong balance of 12345 gives the integrity check something to report before
        // the recalculation runs.
        Db::run("UPDATE 거래처마스터 SET 미금액 = 12345 WHERE 거래처코드 = 'S00009'");
        QVERIFY(!SlipCheck::partners().isEmpty());
        PartnerMasterForm f(false);
        TestDb::sink().answers << true;
        click(&f, "cmd재계산");
        QVERIFY(TestDb::sink().contains("전체 거래처에 대한 자료를 다시 계산 하시겠습니까?"));
        QCOMPARE(lastText(), QString("작업 완료"));
        QVERIFY(TestDb::sink().progressTexts.join('|').contains("전체건수: "));
        // 70000 equals five units at 20000 less the 30000 passed with the slip; once the
        // recalculation rebuilds it from the slips, the check finds nothing.
        QCOMPARE(Fx::balance("S00009"), Money::won(70000));
        QVERIFY(SlipCheck::partners().isEmpty());
    }

    void customerScreenCards()
    {
        PartnerMasterForm f(true);
        // true builds the customer variant of the same form, with its own form name and its own
        // messages.
        QCOMPARE(f.objectName(), QString("frm고객마스터"));
        click(&f, "cmd저장");
        QCOMPARE(TestDb::sink().messages.last().title, QString("고객명 없음"));
        QCOMPARE(lastText(), QString("고객명을 입력해주세요"));

        type(&f, "txt거래처명", "홍길동");
        type(&f, "txt핸드폰", "010-1234-5678");
        child<QLineEdit>(&f, "txt기념일1")->setText("1990-05-05");
        // Two answers in order: yes to giving a new card number, then no to continuing
        // registration.
        TestDb::sink().answers << true << false; // new card; no further registration
        click(&f, "cmd저장");
        QVERIFY(TestDb::sink().contains("고객에게 새 카드 번호를 부여 하시겠습니까?"));
        const QString code = child<QLineEdit>(&f, "txt거래처코드")->text();
        // The first card issued is the 13-digit number with sequence 1, and the anniversary is
        // stored in 거래처정보2 without dashes.
        QCOMPARE(Db::scalar("SELECT 카드번호 FROM 거래처마스터 WHERE 거래처코드 = ?", {code}).toString(), QString("0000000000001"));
        QCOMPARE(Db::scalar("SELECT 기념일1 FROM 거래처정보2 WHERE 거래처코드 = ?", {code}).toString(), QString("19900505"));

        click(&f, "cmd신규");
        type(&f, "txt거래처명", "이몽룡");
        type(&f, "txt카드번호", "0000000000001");
        // Reusing that card number on another customer is refused, and no row is written.
        click(&f, "cmd저장");
        QCOMPARE(TestDb::sink().messages.last().title, QString("카드번호 중복"));
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 거래처마스터 WHERE 거래처명 = '이몽룡'"), 0);

        // Search by the anniversary day and by phone.
        child<QComboBox>(&f, "cbo검색키")->setCurrentIndex(3);
        child<QLineEdit>(&f, "txt검색")->setText("0505");
        f.search();
        QCOMPARE(f.model()->totalRows(), 1);
        child<QComboBox>(&f, "cbo검색키")->setCurrentIndex(1);
        child<QLineEdit>(&f, "txt검색")->setText("5678");
        f.search();
        QCOMPARE(f.model()->totalRows(), 1);
    }

    // The ledger screen's running balance and totals agree with the
    // stored balance the integrity check recomputes.
    void ledgerScreen()
    {
        Fx::partner("S00001", 1, "원장상사");
        Fx::slip(1, "20250105", "S00001", {{"P1", 5, 20000}}, 30000);
        const cls전표마스터 feb = Fx::slip(1, "20250210", "S00001", {{"P1", 2, 10000}}, 0);
        Fx::slip(2, "20250215", "S00001", {{"P1", 1, 20000}}, 5000);
        // The fixture slips leave stored balances consistent, so the ledger figures can be
        // compared with Fx::balance.
        QVERIFY(SlipCheck::partners().isEmpty());
        PartnerLedgerForm f(PartnerLedgerForm::Ledger);
        QCOMPARE(f.objectName(), QString("frm거래처원장"));
        f.setPartner("S00001", "20250201", "20250228");
        QCOMPARE(f.model()->totalRows(), 3);
        // Row 0 carries the balance before February, the January slip's 70000, and the two
        // February slips follow it, so the label counts 2 while the model holds 3 rows.
        QCOMPARE(f.model()->value(0, "구분").toString(), QString("기간전미수"));
        QCOMPARE(Money::fromDb(f.model()->value(0, "잔액")), Money::won(70000));
        // The type-2 slip appears as a transaction amount of −20000, and the last running balance
        // equals the stored balance.
        QCOMPARE(Money::fromDb(f.model()->value(2, "거래액")), Money::won(-20000));
        QCOMPARE(Money::fromDb(f.model()->value(2, "잔액")), Fx::balance("S00001"));
        QVERIFY(f.countLabel()->text().startsWith("전체건수: 2 건"));
        QCOMPARE(f.model()->headerData(3, Qt::Horizontal).toString(), QString("매출금액"));

        // Without a selected slip the slip cannot be opened.
        TestDb::sink().clear();
        // With no current row, openSlip returns false and shows a selection error instead of
        // opening anything.
        QVERIFY(!f.openSlip());
        QCOMPARE(TestDb::sink().messages.last().title, QString("전표선택오류"));
        QCOMPARE(lastText(), QString("조회할 전표를 선택하여 주세요"));
        // A selected slip opens in the screen that entered it.
        SalesSlipScreens::registerScreens();
        // Row 1 is the first February slip, because row 0 is the carry-forward line.
        child<QTableView>(&f, "grd원장")->setCurrentIndex(f.model()->index(1, 0));
        QVERIFY(f.openSlip());
        // The unique_ptr owns the screen findScreen returns, so it is destroyed when the test
        // ends; it must show the same date and number as the selected slip.
        std::unique_ptr<QWidget> opened(Shell::instance().findScreen("frm매출전표관리_부가세"));
        QVERIFY(opened);
        auto *screen = qobject_cast<SlipEntryScreen *>(opened.get());
        QVERIFY(screen);
        QCOMPARE(screen->entry().작업일자 + screen->entry().전표번호, feb.작업일자 + feb.전표번호);

        PartnerLedgerForm d(PartnerLedgerForm::Detail);
        d.setPartner("S00001", "20250101", "20250228");
        // Detail mode over January and February lists all three slips and ends on the stored
        // balance.
        QCOMPARE(d.detailModel()->rows().last().잔액, Fx::balance("S00001"));
        QCOMPARE(d.countLabel()->text(), QString("총 건수: 3 건"));
        PartnerLedgerForm m(PartnerLedgerForm::Memos);
        m.setPartner("S00001", "20250101", "20250228");
        // Memo mode shows (메모없음) for a slip that has no memo.
        QCOMPARE(m.model()->value(0, "비고").toString(), QString("(메모없음)"));
    }

    void collectionScreenLowersReceivable()
    {
        Fx::partner("C00001", 3, "외상고객");
        Fx::slip(1, "20250305", "C00001", {{"P1", 5, 20000}}, 30000);
        PaymentForm f;
        f.partnerField()->setCode("C00001");
        // The balance label shows 70000 with a thousands separator.
        QCOMPARE(f.balanceLabel()->text(), QString(" 결제정보 [미 수 금] = 70,000"));
        click(&f, "cmd저장");
        QCOMPARE(lastText(), QString("결제 금액이 0원 입니다. 결제 금액을 입력해 주십시요."));
        // Cash typed with a comma is accepted, and 40000 plus 30000 by card settles the whole
        // 70000, leaving no receivable.
        type(&f, "txt현금", "40,000");
        type(&f, "txt카드", "30000");
        click(&f, "cmd저장");
        QVERIFY(TestDb::sink().contains("결제금액 = 70,000원"));
        QCOMPARE(Fx::balance("C00001"), Money());
        QCOMPARE(f.balanceLabel()->text(), QString(" 결제정보 미수금액 없음 "));
        QCOMPARE(f.model()->totalRows(), 1);
        QCOMPARE(f.model()->value(0, "구분").toString(), QString("수금"));
        QVERIFY(SlipCheck::partners().isEmpty());

        f.list()->setCurrentIndex(f.model()->index(0, 0));
        TestDb::sink().answers << true;
        click(&f, "cmd삭제");
        QVERIFY(TestDb::sink().contains("해당자료를 삭제하시겠습니까?"));
        // Deleting the collection entry puts the receivable back to 70000 and empties the list.
        QCOMPARE(Fx::balance("C00001"), Money::won(70000));
        QCOMPARE(f.model()->totalRows(), 0);
    }

    void adjustmentScreenClosedDay()
    {
        Fx::partner("S00002", 1, "조정상사");
        AdjustmentForm f;
        f.partnerField()->setCode("S00002");
        child<QDateEdit>(&f, "dtp작업일자")->setDate(QDate(2025, 3, 5));
        // A negative amount typed with a comma lowers the balance to −5000.
        type(&f, "txt조정금액", "-5,000");
        click(&f, "cmd저장");
        QCOMPARE(Fx::balance("S00002"), Money::won(-5000));
        QCOMPARE(f.model()->totalRows(), 1);
        // A closing record dated 20250306, after the adjustment's 20250305, locks that slip, so
        // the delete is refused and the balance stays at −5000.
        Db::run("INSERT INTO 마감이력 (마감번호, 마감일자, 마감구분, Del_Chk, 시행기준일자) VALUES ('000001', '20250306', 1, 0, '20250306')");
        f.loadSlip(f.model()->value(0, "작업일자").toString(), f.model()->value(0, "전표번호").toString());
        click(&f, "cmd삭제");
        QCOMPARE(TestDb::sink().messages.last().title, QString("전표수정불가"));
        QCOMPARE(Fx::balance("S00002"), Money::won(-5000));
    }

    void receivablesRemarkAndBalances()
    {
        Fx::partner("C00002", 3, "미수고객");
        Fx::slip(1, "20250305", "C00002", {{"P1", 1, 20000}}, 0);
        ReceivablesForm r;
        QCOMPARE(r.model()->totalRows(), 1);
        // Column 7 is the remark column: it is editable, column 1 is not, and setData writes
        // straight to 특이사항 in 거래처마스터.
        const int col = 7;
        r.model()->fetchAll();
        QVERIFY(r.model()->flags(r.model()->index(0, col)) & Qt::ItemIsEditable);
        QVERIFY(!(r.model()->flags(r.model()->index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(r.model()->setData(r.model()->index(0, col), "다음주 입금 약속"));
        QCOMPARE(Db::scalar("SELECT 특이사항 FROM 거래처마스터 WHERE 거래처코드 = 'C00002'").toString(), QString("다음주 입금 약속"));
        QCOMPARE(r.model()->data(r.model()->index(0, col)).toString(), QString("다음주 입금 약속"));
        // Under search key index 2 the text 이만원 is turned down with a 검색오류 message.
        child<QComboBox>(&r, "cbo검색구분")->setCurrentIndex(2);
        type(&r, "txt검색", "이만원");
        r.search();
        QCOMPARE(TestDb::sink().messages.last().title, QString("검색오류"));

        Fx::partner("S00003", 1, "잔액상사");
        Fx::slip(1, "20250305", "S00003", {{"P1", 2, 20000}}, 10000);
        BalanceForm b;
        child<QDateEdit>(&b, "dtp시작일")->setDate(QDate(2025, 3, 1));
        b.search();
        QCOMPARE(b.model()->totalRows(), 1);
        // From 2025-03-01, two units at 20000 less the 10000 passed with the slip leave 30000 of
        // receivable inside the period.
        QCOMPARE(Money::fromDb(b.model()->value(0, "기간내미수")), Money::won(30000));
        QCOMPARE(b.countLabel()->text(), QString("전체거래처: 총 1건의 거래처"));
    }

    // Every screen: its form name, opens within 1024x768, Enter moves on,
    // and every free text field takes Korean.
    void everyScreenFitsAndTakesKorean_data()
    {
        QTest::addColumn<QString>("form");
        for (const char *f : {"frm거래처마스터", "frm고객마스터", "frm거래처원장", "frm거래처원장세부내역", "frm거래처거래이력",
                              "frm전표거래이력", "frm거래처원장메모내역", "frm거래처잔액조회", "frm미수고객", "frm거래처결제",
                              "frm결제조정전표", "frm거래처분류코드", "frm고객분류코드", "frm기념일코드", "frm기념일검색",
                              "frm거래처담당"})
            QTest::newRow(f) << QString::fromUtf8(f);
    }
    void everyScreenFitsAndTakesKorean()
    {
        QFETCH(QString, form);
        QVERIFY(ScreenRegistry::isBuilt(form));
        std::unique_ptr<QWidget> w(ScreenRegistry::create(form));
        QCOMPARE(w->objectName(), form);
        // The larger of minimumSize and minimumSizeHint has to fit 1024x700, which leaves room
        // within a 768-high display for the main window's bars.
        const QSize min = w->minimumSize().expandedTo(w->minimumSizeHint());
        QVERIFY2(min.width() <= 1024 && min.height() <= 700, qPrintable(QString("%1x%2").arg(min.width()).arg(min.height())));
        QVERIFY(w->size().width() <= 1024 && w->size().height() <= 700);
        // The opening size must also fall between 600x400 and 1024x700.
        QVERIFY(w->size().width() >= 600 && w->size().height() >= 400);
        for (QLineEdit *e : w->findChildren<QLineEdit *>()) {
            // Read-only, masked, unnamed and Qt-internal (qt_ prefixed) line edits are skipped;
            // only free text fields are expected to take Korean.
            if (e->isReadOnly() || !e->inputMask().isEmpty() || e->objectName().isEmpty() || e->objectName().startsWith("qt_"))
                continue;
            e->clear();
            // What a Korean input method hands a field: the composed syllables.
            QVERIFY2(e->testAttribute(Qt::WA_InputMethodEnabled), qPrintable(e->objectName()));
            // A commit-only QInputMethodEvent is what the field gets once syllables are composed,
            // and it must insert the committed string.
            QInputMethodEvent ime;
            ime.setCommitString("가나");
            QCoreApplication::sendEvent(e, &ime);
            QVERIFY2(e->text().contains("가나"), qPrintable(e->objectName()));
        }
    }

    // Classification codes: create, rename with history, delete.
    void classificationCodes()
    {
        ClassCodeForm f(false);
        QCOMPARE(f.objectName(), QString("frm거래처분류코드"));
        click(&f, "cmd저장");
        QCOMPARE(lastText(), QString("분류명칭을 입력해 주십시요."));
        type(&f, "txt분류명칭", "도매");
        click(&f, "cmd저장");
        QCOMPARE(f.model()->totalRows(), 1);
        // The first classification code given out is 01.
        QCOMPARE(child<QLineEdit>(&f, "txt분류코드")->text(), QString("01"));
        type(&f, "txt분류명칭", "도매처");
        click(&f, "cmd저장");
        // Renaming keeps the old row as history: two rows share code 01, and only the one with
        // Del_chk 0 has the new name.
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 거래처분류코드 WHERE 분류코드 = '01'"), 2);
        QCOMPARE(Db::scalar("SELECT 분류명칭 FROM 거래처분류코드 WHERE 분류코드 = '01' AND Del_chk = 0").toString(), QString("도매처"));
        TestDb::sink().answers << true;
        click(&f, "cmd삭제");
        QCOMPARE(lastText(), QString("[도매처] 분류를 삭제하시겠습니까?"));
        QCOMPARE(f.model()->totalRows(), 0);
        // Showing deleted classifications brings one row back into the list.
        child<QCheckBox>(&f, "chk삭제분류")->setChecked(true);
        QCOMPARE(f.model()->totalRows(), 1);
    }

    void anniversaries()
    {
        AnniversaryCodeForm k;
        type(&k, "txt명칭", "생일");
        click(&k, "cmd저장");
        QCOMPARE(k.model()->totalRows(), 1);
        const int code = k.model()->value(0, "코드").toInt();
        Fx::partner("C00010", 3, "생일고객");
        Db::run("INSERT INTO 거래처정보2 (거래처코드, 기념일1, 기념일1구분) VALUES ('C00010', '19800312', ?)", {code});
        AnniversarySearchForm s;
        // The range 0310 to 0315 with the code's number finds the 0312 birthday; 1225 to 0105
        // crosses the year end and finds nothing.
        s.setRange("0310", "0315", code);
        QCOMPARE(s.model()->totalRows(), 1);
        QCOMPARE(s.model()->value(0, "거래처명").toString(), QString("생일고객"));
        s.setRange("1225", "0105");
        QCOMPARE(s.model()->totalRows(), 0);
    }

    void staffAssignmentsDoNotOverlap()
    {
        Db::run("INSERT INTO 직원관리 (담당코드, 담당자명, Uid, Upsw) VALUES ('0001', '김영업', 'kim', ''), ('0002', '이영업', 'lee', '')");
        Fx::partner("S00020", 1, "담당상사");
        StaffAssignForm f;
        f.setPartner("S00020");
        child<QComboBox>(&f, "cbo직원")->setCurrentIndex(0);
        child<QDateEdit>(&f, "dtp시작일자")->setDate(QDate(2025, 1, 1));
        click(&f, "cmd저장");
        QCOMPARE(f.model()->totalRows(), 1);
        child<QComboBox>(&f, "cbo직원")->setCurrentIndex(1);
        child<QDateEdit>(&f, "dtp시작일자")->setDate(QDate(2025, 2, 1));
        click(&f, "cmd저장");
        // A second staff member starting 2025-02-01 overlaps the assignment from 2025-01-01, so
        // the save is refused and the list keeps one row.
        QVERIFY(lastText().startsWith("같은 기간에 담당자가 이미 지정되어 있습니다."));
        QCOMPARE(f.model()->totalRows(), 1);
    }

    // Pictures of every screen with some data at the sizes they open at in
    // a 1024x768 and a 1366x768 main window (set TARVIX_SCREENSHOT_DIR).
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("TARVIX_SCREENSHOT_DIR");
        // Without the directory the test is skipped rather than failed.
        if (dir.isEmpty())
            QSKIP("TARVIX_SCREENSHOT_DIR not set");
        Fx::partner("S00001", 1, "(주)한빛하늘무역");
        Fx::partner("C00001", 3, "김민준");
        Db::run("UPDATE 거래처마스터 SET 전화번호 = '010-1234-5678', 주소 = '서울시 중구 세종대로 110' WHERE 거래처코드 IN ('S00001', 'C00001')");
        Fx::slip(1, "20250105", "S00001", {{"P1", 5, 20000}}, 30000);
        Fx::slip(1, "20250210", "S00001", {{"P1", 2, 10000}}, 0);
        Fx::slip(2, "20250215", "S00001", {{"P1", 1, 20000}}, 5000);
        Fx::slip(1, "20250301", "C00001", {{"P1", 3, 15000}}, 10000);
        for (const QSize area : {QSize(1024, 768), QSize(1366, 768)}) {
            for (const char *f : {"frm거래처마스터", "frm고객마스터", "frm거래처원장", "frm거래처원장세부내역", "frm거래처거래이력",
                                  "frm거래처잔액조회", "frm미수고객", "frm거래처결제", "frm결제조정전표", "frm거래처분류코드",
                                  "frm기념일검색", "frm거래처담당"}) {
                std::unique_ptr<QWidget> w(ScreenRegistry::create(QString::fromUtf8(f)));
                // The main window's menu, toolbar and status bar take about 110 pixels.
                const QSize room(area.width() - 10, area.height() - 110);
                w->resize(w->size().boundedTo(room).expandedTo(w->minimumSize()));
                // Ledger, master and payment screens get a partner loaded so the pictures show
                // data; the master selects its first row, or none when the list is empty.
                if (auto *l = qobject_cast<PartnerLedgerForm *>(w.get()))
                    l->setPartner("S00001", "20250101", "20250331");
                if (auto *m = qobject_cast<PartnerMasterForm *>(w.get()))
                    m->select(m->model()->totalRows() ? m->model()->value(0, "거래처코드").toString() : QString());
                if (auto *p = qobject_cast<PaymentForm *>(w.get()))
                    p->partnerField()->setCode("C00001");
                w->show();
                // A short wait lets the shown window lay out and paint before it is grabbed.
                QTest::qWait(50);
                // Files are named after the form and the window width, e.g. frm거래처원장_1024.png, so
                // the two sizes of each screen sit side by side.
                const QString name = dir + "/" + QString::fromUtf8(f) + QString("_%1.png").arg(area.width());
                QVERIFY(w->grab().save(name));
            }
        }
    }

    void enterMovesToTheNextField()
    {
        PartnerMasterForm f(false);
        f.show();
        QLineEdit *name = child<QLineEdit>(&f, "txt거래처명");
        name->setFocus();
        // The form has to be shown and active, otherwise the focus moves and key presses below do
        // not take effect.
        QApplication::setActiveWindow(&f);
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(!name->hasFocus());
        QVERIFY(QApplication::focusWidget() != nullptr);
        // F5 saves from any field.
        name->setFocus();
        name->setText("단축키상사");
        // F5 saves from the name field, and the queued no answers the question about continuing
        // registration.
        TestDb::sink().answers << false;
        QTest::keyClick(name, Qt::Key_F5);
        QCOMPARE(Fx::count("SELECT COUNT(*) FROM 거래처마스터 WHERE 거래처명 = '단축키상사'"), 1);
    }
};

// QTEST_MAIN creates a full QApplication, which the widget screens need.
QTEST_MAIN(TestPartnerScreens)
#include "tst_partner_screens.moc"
