/*
 * Tests the card approval history, the deposit mark, the card-company accounts, prints, and
 * cancellation from the list and from the payment management screen. Most tests build records with
 * add(), which saves a request and then its result the way an approval is booked, so no simulator
 * is needed; the two tests that send cancellations start their own SimProcess and stop it at the
 * end. init wipes the database, the sink and its queued answers and fixes the clock at 2024-03-06
 * 10:00. The sink's answers list supplies the yes or no for each confirmation question.
 */
#include "SimFixture.h"
#include "TestDb.h"
#include "cards/CardHistory.h"
#include "cards/cls신용결제데이터.h"
#include "cards/cls신용결제시스템.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "cards/ui/CardHistoryScreens.h"
#include "cards/ui/CardScreens.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/ScreenRegistry.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

// The approval history (list, totals, deposit mark, cancellation, prints) and
// the card-company accounts.
class TestCardHistory : public QObject
{
    Q_OBJECT

    QString add(const QString &date, int type, int result, int control, Money amount, const QString &acquirer,
                const QString &approvalNo = u"30000001"_s)
    {
        cls신용결제데이터 d;
        d.결제일자 = date;
        // The serial is taken before the first save, as for a real request.
        d.일련번호 = d.FunNew일련번호();
        d.카드번호 = u"4111111111111111"_s;
        d.거래금액 = amount;
        d.전문구분코드 = type;
        // The first save stores the request as unanswered and unfinished; only the second save
        // books the given result, so records follow the same two steps as a real approval.
        d.승인결과 = cls신용결제데이터::결과_응답없음;
        d.응답거래제어코드 = cls신용결제데이터::제어_미완료;
        if (!d.Action결제요청정보저장())
            return {};
        d.승인결과 = result;
        d.응답거래제어코드 = control;
        d.승인번호 = approvalNo;
        d.매입사 = acquirer;
        d.발급사 = acquirer;
        // The memo follows isApproved, so a failed request gets "요청오류".
        d.Chk_Memo = d.isApproved() ? u"정상"_s : u"요청오류"_s;
        d.Action결제결과정보저장();
        return d.결제코드;
    }
    static int count() { return Db::scalar(u"SELECT COUNT(*) FROM 신용결제마스터"_s).toInt(); }
    static void account(const QString &company, double rate)
    {
        QString code;
        // Mode 0 with an empty code adds a new account; the account name is the company name plus
        // "통장".
        QVERIFY(MerchantAccountLogic::save(0, {}, company, u"123"_s, rate, company + u"통장"_s, Money(), &code));
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        Clock::setFixed(QDateTime(QDate(2024, 3, 6), QTime(10, 0, 0)));
    }
    void cleanup() { Clock::setFixed({}); }

    // Range, acquirer filter, totals and expected deposits on a small fixture.
    void listAndTotals()
    {
        // Six records, five of them inside the range: two plain approvals, one approval with
        // answer control 3, one cancellation and one failed request.
        add("20240229", 0, 0, 2, Money::won(99000), u"국민"_s);          // before the range
        add("20240301", 0, 0, 2, Money::won(10000), u"국민"_s, "1");
        add("20240302", 0, 0, 3, Money::won(20000), u"신한"_s, "2");
        add("20240303", 1, 0, 2, Money::won(10000), u"국민"_s, "3");     // cancellation
        add("20240304", 0, -20, 2, Money::won(70000), u"국민"_s);       // failed request
        add("20240305", 0, 0, 2, Money::won(30000), u"국민"_s, "5");
        account(u"국민"_s, 2.5);

        CardHistoryLogic h;
        QVERIFY(h.load("2024-03-01", "2024-03-06"));
        QCOMPARE(h.totals().count, 5);
        QCOMPARE(h.totals().approvedCount, 3);
        // 10000 + 20000 + 30000 = 60000 from three approvals; the failed 70000 is left out and the
        // cancelled 10000 subtracted gives 50000.
        QCOMPARE(h.totals().approved, Money::won(60000));
        QCOMPARE(h.totals().cancelCount, 1);
        QCOMPARE(h.totals().net(), Money::won(50000));
        QVERIFY(TestDb::sink().progressTexts.contains(u"자료를 불러오는 중입니다....   잠시만 기다려주십시오"_s));
        QCOMPARE(h.deposits().size(), 2);
        const auto kb = h.deposits().at(0).company == u"국민"_s ? h.deposits().at(0) : h.deposits().at(1);
        QCOMPARE(kb.amount, Money::won(30000));
        // Deposits are grouped by company; for 국민, 10000 + 30000 - 10000 = 30000, and a 2.5 % rate
        // leaves 30000 - 750 = 29250.
        QCOMPARE(kb.expected, Money::won(29250));

        // The screen's list runs the same bound query; a quote in the filter is just text.
        QueryListModel m;
        m.setColumns({{u"결제코드"_s, u"코드"_s}});
        // listQuery takes yyyyMMdd dates and a company filter; only the 신한 record matches.
        const auto q = CardHistoryLogic::listQuery("20240301", "20240306", u"신한"_s);
        QVERIFY(m.setQuery(q.sql, q.binds));
        QCOMPARE(m.totalRows(), 1);
        QCOMPARE(m.value(0, u"요청내역"_s).toString(), u"신용승인"_s);
        // The quoted filter is taken as a company name, so nothing matches.
        QVERIFY(h.load("20240301", "20240306", u"x' OR '1'='1"_s));
        QCOMPARE(h.totals().count, 0);
        // The first entry is "전체", then the acquirers stored, including the one before the range.
        QCOMPARE(CardHistoryLogic::acquirers(), (QStringList{u"전체"_s, u"국민"_s, u"신한"_s}));
    }

    void depositFlag_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("control");
        QTest::addColumn<bool>("allowed");
        // Only an approval (result 0, control 2) takes the deposit mark; failed, unanswered and
        // refused records are refused with a message and stay at 0.
        QTest::newRow("approved") << 0 << 2 << true;
        QTest::newRow("failed request") << -20 << 2 << false;
        QTest::newRow("unanswered") << -1 << 1 << false;
        QTest::newRow("refused") << 5 << 3 << false;
    }
    void depositFlag()
    {
        QFETCH(int, result);
        QFETCH(int, control);
        QFETCH(bool, allowed);
        const QString code = add("20240306", 0, result, control, Money::won(10000), u"국민"_s);
        QCOMPARE(CardHistoryLogic::setDeposit(code, true), allowed);
        cls신용결제데이터 r;
        QVERIFY(r.RecordSelect(code));
        QCOMPARE(r.입금여부, allowed ? 1 : 0);
        QCOMPARE(TestDb::sink().contains(u"입금 처리를 할 수 없는 전표입니다"_s), !allowed);
        if (allowed) {
            // An approved record's mark can also be taken off.
            QVERIFY(CardHistoryLogic::setDeposit(code, false));
            QVERIFY(r.RecordSelect(code));
            QCOMPARE(r.입금여부, 0);
        }
    }

    void cancelledApprovalSendsNothing()
    {
        cls신용결제데이터 terminal;
        // The merchant rows are set up without downloading them.
        QVERIFY(terminal.Action가맹점정보UpDate(u"201"_s, u"1234567890"_s));
        const QString code = add("20240306", 0, 0, 2, Money::won(10000), u"국민"_s, "77");
        // A record marked cancelled by hand is refused before any question or new row.
        QVERIFY(Db::exec(u"UPDATE 신용결제마스터 SET Chk_Memo = '승인취소' WHERE 결제코드 = ?"_s, {code}));
        const int before = count();
        QVERIFY(!CardHistoryLogic::cancel(code));
        QCOMPARE(TestDb::sink().messages.last().text, u"이미 승인취소가 된 건 입니다."_s);
        QCOMPARE(count(), before);

        // An approval whose number was sealed on another PC cannot be sent
        // from the list; the card screen with the card in hand can.
        const QString foreign = add("20240306", 0, 0, 2, Money::won(5000), u"국민"_s, "78");
        // Replaces the sealed card number with a value this PC did not seal, so the list cannot
        // recover the number.
        QVERIFY(Db::exec(u"UPDATE 신용결제마스터 SET 카드번호암호 = ? WHERE 결제코드 = ?"_s,
                         {u"sb1:"_s + QString::fromLatin1(QByteArray(60, 'k').toBase64()), foreign}));
        TestDb::sink().clear();
        QVERIFY(!CardHistoryLogic::cancel(foreign));
        // The list refuses and tells the user to cancel through the card screen.
        QVERIFY(TestDb::sink().contains(u"[결제종류]를 [승인취소]로 설정하여 승인취소를 받아야 합니다."_s));
        cls신용결제시스템 sys;
        // With the card number in hand the match still finds the record, and a different number
        // does not.
        QCOMPARE(sys.Fun일치체크("78", u"4111111111111111"_s, Money::won(5000), "20240306"), foreign);
        QVERIFY(sys.Fun일치체크("78", u"4111111111111112"_s, Money::won(5000), "20240306").isEmpty());
        // before was counted ahead of adding the foreign record, hence before + 1.
        QCOMPARE(count(), before + 1);
    }

    // frm신용결제관리: any good approval not yet cancelled, card or cash
    // receipt, old or new, is cancelled from the list after Fun일치체크.
    void paymentManagementCancelsAnyApproval()
    {
        // Uses today's date instead of the fixture date before talking to the simulator.
        Clock::setFixed(QDateTime(QDate::currentDate(), QTime(10, 0, 0)));
        SimProcess sim;
        QString err;
        QVERIFY2(sim.start(&err), qPrintable(err));
        sim.pointTarvix(5);
        cls신용결제시스템 sys;
        // Printing is off so the approvals print no slips.
        sys.printSlips = false;
        QVERIFY(sys.Action다운로드(u"1234567890"_s, u"123-45-67890"_s));
        auto card = [&](const QString &number, qint64 won) {
            sys.Action승인(number, u"2912"_s, number + u"=29121010000123"_s, Money::won(won),
                           u"00"_s, 0, 0, 0, {}, {});
            return sys.last().paymentCode;
        };
        const QString first = card(u"4111111111111111"_s, 50000);
        CardRequest cash;
        cash.cardNumber = u"01012345678"_s;
        cash.amount = Money::won(12000);
        cash.messageType = 27;
        cash.entry = 2;
        cash.keyed = true;
        // A keyed cash receipt with its slip reference, to show that cash receipts are cancelled
        // from the same list.
        cash.previousKind = 7;
        cash.slipRef = u"20240306-000001"_s;
        QVERIFY(!sys.Action승인(cash).isEmpty());
        const QString receipt = sys.last().paymentCode;
        const QString later = card(u"5500000000000004"_s, 30000);
        const QString tampered = card(u"4000000000000002"_s, 20000);
        QVERIFY(!sys.Action승인(u"9410123456785678"_s, {}, {}, Money::won(15000), u"00"_s, 11, 0, 0, {},
                                {}, u"1234"_s)
                     .isEmpty());
        const QString debit = sys.last().paymentCode;
        QVERIFY(!first.isEmpty() && !receipt.isEmpty() && !later.isEmpty() && !tampered.isEmpty());
        // The sealed number of one record copied onto another no longer matches its record.
        QVERIFY(Db::exec(u"UPDATE 신용결제마스터 SET 카드번호암호 = (SELECT 카드번호암호 FROM 신용결제마스터 WHERE 결제코드 = ?) "
                                        "WHERE 결제코드 = ?"_s,
                         {first, tampered}));
        sim.takeLog();

        CardScreens::install();
        QVERIFY(ScreenRegistry::isBuilt(u"frm신용결제관리"_s));
        std::unique_ptr<QWidget> w(ScreenRegistry::create(u"frm신용결제관리"_s, nullptr));
        auto *f = qobject_cast<PaymentManageForm *>(w.get());
        QVERIFY(f);
        w->resize(1024, 768);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // All five approvals are listed: three card, one cash receipt, one debit.
        QCOMPARE(f->model()->totalRows(), 5);
        auto *view = w->findChild<QTableView *>(u"grd결제내역"_s);
        QVERIFY(view);
        const int receiptRow = f->model()->find(u"결제코드"_s, receipt);
        QVERIFY(receiptRow >= 0);
        // The cash-receipt phone number is masked to its first three and last four digits.
        QCOMPARE(f->model()->value(receiptRow, u"카드번호"_s).toString(), u"010-****-5678"_s);
        if (!qEnvironmentVariableIsEmpty("TVX_SHOT"))
            w->grab().save(qEnvironmentVariable("TVX_SHOT") + u"/card_payments.png"_s);
        // Selects the row, queues the answer to the confirmation question and presses F7, the
        // cancel key.
        auto cancelRow = [&](const QString &code, bool answer) {
            view->selectRow(f->model()->find(u"결제코드"_s, code));
            TestDb::sink().clear();
            TestDb::sink().answers = {answer};
            QTest::keyClick(view, Qt::Key_F7);
        };

        // A debit payment needs its PIN: refused without one, cancelled with it.
        auto *pin = w->findChild<QLineEdit *>(u"txt비밀번호"_s);
        QVERIFY(pin);
        cancelRow(debit, true);
        QCOMPARE(TestDb::sink().messages.last().text, u"비밀번호를 정확히 입력하여 주십시오"_s);
        // Without a PIN the debit cancellation is refused before anything is sent.
        QVERIFY(sim.takeLog().filter(u"REQ"_s).isEmpty());
        pin->setText(u"1234"_s);
        cancelRow(debit, true);
        QCOMPARE(sim.takeLog().filter(u"REQ E2"_s).size(), 1);
        // The PIN field is emptied after use, and the cancelled row leaves the list (5 to 4).
        QVERIFY(pin->text().isEmpty());
        QCOMPARE(f->model()->totalRows(), 4);

        // The cash receipt, with card requests after it.
        cancelRow(receipt, true);
        QVERIFY(TestDb::sink().contains(u"승인취소를 요청하시겠습니까?"_s));
        QCOMPARE(sim.takeLog().filter(u"REQ CR"_s).size(), 1);
        cls신용결제데이터 r;
        QVERIFY(r.RecordSelect(receipt));
        QCOMPARE(r.Chk_Memo, u"승인취소"_s);
        // The cancelled receipt loses its slip data, and focus returns to the grid.
        QVERIFY(r.전표정보.isEmpty());
        QCOMPARE(f->model()->totalRows(), 3);
        QVERIFY(view->hasFocus());

        // The oldest card approval, not the newest record.
        cancelRow(first, true);
        // The selected row decides what is cancelled: the oldest approval, not the newest record.
        QCOMPARE(sim.takeLog().filter(u"REQ D2"_s).size(), 1);
        QVERIFY(r.RecordSelect(first));
        QCOMPARE(r.Chk_Memo, u"승인취소"_s);
        QCOMPARE(f->model()->totalRows(), 2);
        QVERIFY(view->hasFocus());

        // A record whose sealed number is not its own is refused before anything is sent.
        const int before = count();
        cancelRow(tampered, true);
        // The sealed number mismatch is caught before any row is written or request sent.
        QCOMPARE(TestDb::sink().messages.last().text, u"승인시의 정보와 일치하지 않습니다!"_s);
        QCOMPARE(count(), before);
        QVERIFY(sim.takeLog().filter(u"REQ"_s).isEmpty());

        // Declined at the question: nothing sent, the row stays.
        cancelRow(later, false);
        // Declining the question sends nothing and keeps the row.
        QCOMPARE(count(), before);
        QCOMPARE(f->model()->totalRows(), 2);
        // The cash-receipt filter.
        w->findChild<QComboBox *>(u"cbo구분"_s)->setCurrentIndex(PaymentManageLogic::CashReceipts);
        // The only cash receipt was cancelled, so the cash-receipt filter shows no rows.
        QCOMPARE(f->model()->totalRows(), 0);
        sim.stop();
    }

    void printsAndMissingForm()
    {
        add("20240306", 0, 0, 2, Money::won(10000), u"국민"_s, "1");
        add("20240306", 0, -20, 2, Money::won(5000), u"국민"_s);
        CardHistoryLogic h;
        QVERIFY(h.load("20240306", "20240306"));
        // Print kind 0 lists both records, kind 1 only the approval; the card column is masked.
        QCOMPARE(h.printRequest(0).rows.size(), 2);
        QCOMPARE(h.printRequest(1).rows.size(), 1);
        QCOMPARE(h.printRequest(0).rows.at(0).at(3).toString(), u"4111-11**-****-1111"_s);
        for (int kind : {0, 1}) {
            ReportDocument doc;
            QCOMPARE(Report::build(h.printRequest(kind), &doc), ReportResult::Shown);
        }
        ReportRequest missing = h.printRequest(0);
        missing.reportFile = u"없는양식"_s;
        missing.reportName = u"신용내역조회용"_s;
        // An unknown form name gives MissingForm and a message naming the report.
        QCOMPARE(Report::run(missing), ReportResult::MissingForm);
        QVERIFY(TestDb::sink().contains(u"신용내역조회용 출력양식을 찾을수 없습니다"_s));
    }

    void accounts()
    {
        QString code;
        QVERIFY(MerchantAccountLogic::save(0, {}, u"국민"_s, u"111"_s, 2.0, u"기업통장"_s,
                                           Money::won(100), &code));
        // The first account gets code 0000000001.
        QCOMPARE(code, u"0000000001"_s);
        // A blank company name is refused.
        QVERIFY(!MerchantAccountLogic::save(0, {}, u" "_s, {}, 1, {}, Money()));
        // Mode 1 updates the existing code; the quote in the name is stored as is.
        QVERIFY(MerchantAccountLogic::save(1, code, u"국민'카드"_s, u"222"_s, 1.5, u"농협통장"_s,
                                           Money::won(200)));
        cls신용가맹점 m;
        QVERIFY(m.RecordSelect(code));
        QCOMPARE(m.카드사명, u"국민'카드"_s);
        QCOMPARE(m.수수료율, 1.5);
        QCOMPARE(m.입금액, Money::won(200));

        QueryListModel list;
        list.setColumns({{u"가맹코드"_s, u"코드"_s}});
        auto q = MerchantAccountLogic::listQuery(u"농협"_s);
        QVERIFY(list.setQuery(q.sql, q.binds));
        QCOMPARE(list.totalRows(), 1);
        // "%" is matched as a literal character, not as a wildcard, so nothing matches.
        q = MerchantAccountLogic::listQuery(u"%"_s);
        QVERIFY(list.setQuery(q.sql, q.binds));
        QCOMPARE(list.totalRows(), 0);

        add("20240306", 0, 0, 2, Money::won(30000), u"국민'카드"_s, "1");
        add("20240306", 1, 0, 2, Money::won(10000), u"국민'카드"_s, "2");
        add("20240306", 0, -20, 2, Money::won(50000), u"국민'카드"_s);
        // Approvals minus cancellations for the company: 30000 - 10000 = 20000; the failed 50000
        // is left out.
        QCOMPARE(MerchantAccountLogic::approvedAmount(u"국민'카드"_s), Money::won(20000));

        TestDb::sink().answers = {false};
        QVERIFY(!MerchantAccountLogic::remove(code));
        // Removal asks with the account name; no keeps the account, yes deletes it.
        QVERIFY(TestDb::sink().contains(u"농협통장를 정말 삭제하시겠습니까?"_s));
        QVERIFY(m.RecordSelect(code));
        TestDb::sink().answers = {true};
        QVERIFY(MerchantAccountLogic::remove(code));
        QVERIFY(!m.RecordSelect(code));
    }
    // From the list through the card network: the question, one request,
    // then a second try sends nothing.
    void cancelFromListThroughNetwork()
    {
        SimProcess sim;
        QString err;
        QVERIFY2(sim.start(&err), qPrintable(err));
        sim.pointTarvix(5);
        QVERIFY(sim.control(u"mode approve"_s).startsWith(u"OK"_s));
        cls신용결제시스템 sys;
        sys.printSlips = false;
        QVERIFY(sys.Action다운로드(u"1234567890"_s, u"123-45-67890"_s));
        const QString no = sys.Action승인(u"4111111111111111"_s, u"2912"_s,
                                         u"4111111111111111=29121010000123"_s, Money::won(50000),
                                         u"00"_s, 0, 0, 0, {}, {});
        QVERIFY(!no.isEmpty());
        const QString code = sys.last().paymentCode;
        sim.takeLog();
        const int before = count();

        TestDb::sink().answers = {false};
        // Declining the question sends nothing and writes no row.
        QVERIFY(!CardHistoryLogic::cancel(code));
        QVERIFY(TestDb::sink().contains(u"승인취소를 요청하시겠습니까?"_s));
        QCOMPARE(count(), before);

        TestDb::sink().answers = {true};
        QVERIFY(CardHistoryLogic::cancel(code));
        // Confirming shows the progress text, sends one D2 and marks the record cancelled.
        QVERIFY(TestDb::sink().progressTexts.contains(u"승인 취소를 요청하고 있는 중입니다....   잠시만 기다려주십시오"_s));
        QCOMPARE(sim.takeLog().filter(u"REQ D2"_s).size(), 1);
        cls신용결제데이터 r;
        QVERIFY(r.RecordSelect(code));
        QCOMPARE(r.Chk_Memo, u"승인취소"_s);

        TestDb::sink().clear();
        const int after = count();
        // A second attempt is refused as already cancelled, with no request and no new row.
        QVERIFY(!CardHistoryLogic::cancel(code));
        QCOMPARE(TestDb::sink().messages.last().text, u"이미 승인취소가 된 건 입니다."_s);
        QCOMPARE(count(), after);
        QVERIFY(sim.takeLog().filter(u"REQ"_s).isEmpty());
        // A cancelled approval takes no deposit mark either.
        QVERIFY(!CardHistoryLogic::setDeposit(code, true));
        sim.stop();
    }

    // Both screens open from their form names and work by keys alone.
    void screens()
    {
        CardScreens::install();
        add("20240305", 0, 0, 2, Money::won(10000), u"국민"_s, "1");
        add("20240306", 0, -20, 2, Money::won(5000), u"신한"_s);
        std::unique_ptr<QWidget> w(ScreenRegistry::create(u"frm신용승인내역관리"_s, nullptr));
        QVERIFY(w);
        auto *h = qobject_cast<CardHistoryForm *>(w.get());
        QVERIFY(h);
        // The history lists failed requests too, so both records appear.
        QCOMPARE(h->model()->totalRows(), 2);
        w->resize(1024, 768);
        w->show();
        if (!qEnvironmentVariableIsEmpty("TVX_SHOT"))
            w->grab().save(qEnvironmentVariable("TVX_SHOT") + u"/card_history.png"_s);

        std::unique_ptr<QWidget> m(ScreenRegistry::create(u"frm신용가맹점"_s, nullptr));
        auto *f = qobject_cast<MerchantAccountForm *>(m.get());
        QVERIFY(f);
        m->show();
        m->activateWindow();
        // The window is made active before keys are sent to it.
        QVERIFY(QTest::qWaitForWindowActive(m.get()));
        m->findChild<QLineEdit *>(u"txt카드사명"_s)->setText(u"국민"_s);
        m->findChild<QLineEdit *>(u"txt수수료율"_s)->setText(u"2.5"_s);
        m->findChild<QLineEdit *>(u"txt통장명"_s)->setText(u"기업통장"_s);
        // F5 saves the account typed into the fields, which then appears in the list.
        QTest::keyClick(m->findChild<QLineEdit *>(u"txt통장명"_s), Qt::Key_F5);
        QCOMPARE(f->model()->totalRows(), 1);
        if (!qEnvironmentVariableIsEmpty("TVX_SHOT")) {
            m->resize(1024, 768);
            m->grab().save(qEnvironmentVariable("TVX_SHOT") + u"/card_accounts.png"_s);
        }
    }
};

QTEST_MAIN(TestCardHistory)
#include "tst_card_history.moc"
