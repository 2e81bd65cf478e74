/*
 * Tests the cash closing (`cls현금시제마감`), the PC list (`CashPcs`) and the cash book (`CashBook`)
 * against a cleared test database. The anonymous-namespace helpers insert slip headers and lines
 * directly, then drive the screens by focus and key presses. `TestDb::sink()` records messages and
 * progress texts and supplies answers to questions, so tests can check both refusals and
 * confirmations. `Clock::setFixed` pins the time for screens that propose spans; `cleanup` resets
 * it and `init` empties the tables, the sink and the slip counter before every test.
 */
#include "ScreenShot.h"
#include "ScreenTest.h"
#include "TestDb.h"
#include "closing/cls현금시제마감.h"
#include "core/Db.h"
#include "closing/ui/CashBookScreen.h"
#include "closing/ui/CashClosingScreen.h"
#include "closing/ui/CashPcScreen.h"
#include "closing/ui/CashScreens.h"
#include "core/Clock.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/MainWindow.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Shell.h"
#include "core/ui/WindowPlacement.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include "reports/Report.h"
#include <QFile>
#include <QTemporaryDir>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Numbers the slips made by `slip`; `init` resets it so each test starts at 000001 and can refer
// to slips by their order.
int g_slipNo = 0;

using ScreenTest::child;

void keepPdf(const QString &path, const QString &name)
{
    // PDFs are kept only when this variable names a directory; otherwise they vanish with the
    // temporary directory.
    const QString dir = qEnvironmentVariable("TARVIX_SHOT_DIR");
    if (!dir.isEmpty())
        QFile::copy(path, dir + u"/"_s + name + u".pdf"_s);
}

std::unique_ptr<QWidget> openScreen(const QString &form)
{
    CashScreens::registerScreens();
    // Registration must come first, or the registry cannot create the form by name.
    std::unique_ptr<QWidget> w(ScreenRegistry::create(form));
    w->resize(1000, 660);
    w->show();
    w->activateWindow();
    // A window that never becomes active only warns, so the later focus checks are what fail.
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("window not active");
    return w;
}

void type(const QString &text, Qt::Key after = Qt::Key_Return)
{
    // Keys go to whatever holds focus, so the caller must set focus first or rely on the screen
    // moving it.
    QWidget *f = QApplication::focusWidget();
    QVERIFY(f);
    auto *e = qobject_cast<QLineEdit *>(f);
    // Selecting all makes the typed text replace the field's content instead of appending to it.
    if (e)
        e->selectAll();
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 128;
    // Hangul arrives committed from the input method, not as key presses.
    if (e && !ascii)
        e->insert(text);
    else
        QTest::keyClicks(f, text);
    // The closing key, Return by default, is what moves focus or saves on these screens.
    QTest::keyClick(f, after);
}

void key(Qt::Key k)
{
    QWidget *f = QApplication::focusWidget();
    QVERIFY(f);
    QTest::keyClick(f, k);
}

// One slip header as the counter stamps it.
void slip(int kind, qint64 cash, qint64 card, const QString &time, const QString &staff = u"S1"_s, const QString &pc = u"카운터1"_s,
          int del = 0, qint64 discount = 0, qint64 credit = 0)
{
    // Six-digit zero-padded number, e.g. the third call gives "000003".
    const QString no = u"%1"_s.arg(++g_slipNo, 6, 10, QLatin1Char('0'));
    // `거래금액` is the sum of all four payment parts, and `작업일자` is the date part without dashes,
    // e.g. "2024-03-05 10:30:59" gives "20240305".
    QVERIFY(Db::exec(u"INSERT INTO 전표마스터 (작업일자, 전표번호, 거래처코드, 거래금액, 전표종류, 현금, 카드, 할인, 미대금, 담당코드, 거래시간, "
                     "Del_Chk, 피씨명) VALUES (?, ?, 'X00001', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     {time.left(10).remove(u'-'), no, Money::won(cash + card + discount + credit).toDb(), kind, Money::won(cash).toDb(),
                      Money::won(card).toDb(), Money::won(discount).toDb(), Money::won(credit).toDb(), staff, time, del, pc}));
}

void line(const QString &time, int slipNo, const QString &cls, double qty, qint64 price, qint64 tax = 0)
{
    // Static, so `일련번호` keeps rising across the whole run and is not reset by `init`.
    static int serial = 0;
    const QString no = u"%1"_s.arg(slipNo, 6, 10, QLatin1Char('0'));
    QVERIFY(Db::exec(u"INSERT INTO 입출상품 (작업일자, 전표번호, 일련번호, 제품코드, 수량, 거래단가, 세액, 제품분류, Del_Chk) "
                     "VALUES (?, ?, ?, 'P1', ?, ?, ?, ?, 0)"_s,
                     {time.left(10).remove(u'-'), no, ++serial, qty, Money::won(price).toDb(), Money::won(tax).toDb(), cls}));
}
}

class TestCashClosing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void cleanup() { Clock::setFixed({}); }
    void init()
    {
        TestDb::clearAll();
        TestDb::sink().clear();
        g_slipNo = 0;
    }

    void takings_data()
    {
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("pc");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<qint64>("expected");
        // Fixture: a cash sale 10,000 and a card return 2,000 by S1 on 카운터1,
        // a mixed sale 3,000 + 5,000 by S2 on 카운터2, a collection of 7,000,
        // a deleted sale and a sale the next day.
        QTest::newRow("whole shop") << QString() << QString() << u"2024-03-05 09:00"_s << u"2024-03-05 18:00"_s << qint64(16000);
        QTest::newRow("salesperson") << u"S1"_s << QString() << u"2024-03-05 09:00"_s << u"2024-03-05 18:00"_s << qint64(8000);
        // The whole-shop code as the staff filter gives the same total as no filter.
        QTest::newRow("whole-shop code") << cls현금시제마감::wholeShopCode() << QString() << u"2024-03-05 09:00"_s << u"2024-03-05 18:00"_s
                                         << qint64(16000);
        QTest::newRow("pc") << QString() << u"카운터2"_s << u"2024-03-05 09:00"_s << u"2024-03-05 18:00"_s << qint64(8000);
        // An end of 10:30 still takes the 10:30:59 slip, so the end minute counts through its last
        // second.
        QTest::newRow("end minute inclusive") << QString() << QString() << u"2024-03-05 09:00"_s << u"2024-03-05 10:30"_s << qint64(10000);
        QTest::newRow("empty span") << QString() << QString() << u"2024-03-04 00:00"_s << u"2024-03-04 23:59"_s << qint64(0);
        // The two-day span adds the next day's 500 to 16,000.
        QTest::newRow("two days") << QString() << QString() << u"2024-03-05 00:00"_s << u"2024-03-06 23:59"_s << qint64(16500);
    }
    void takings()
    {
        QFETCH(QString, staff);
        QFETCH(QString, pc);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(qint64, expected);
        slip(1, 10000, 0, u"2024-03-05 10:30:59"_s);
        slip(2, 0, 2000, u"2024-03-05 11:00:00"_s);
        slip(1, 3000, 5000, u"2024-03-05 12:00:00"_s, u"S2"_s, u"카운터2"_s);
        slip(6, 7000, 0, u"2024-03-05 13:00:00"_s);
        slip(1, 9000, 0, u"2024-03-05 14:00:00"_s, u"S1"_s, u"카운터1"_s, 1);
        slip(1, 500, 0, u"2024-03-06 09:00:00"_s);
        QCOMPARE(cls현금시제마감::takings(from, to, {staff, pc}), Money::won(expected));
    }

    void balanceAndStoreOnce()
    {
        slip(1, 10000, 0, u"2024-03-05 10:00:00"_s);
        slip(2, 0, 2000, u"2024-03-05 11:00:00"_s);
        cls현금시제마감 c;
        c.시작일시 = u"2024-03-05 09:00"_s;
        c.종료일시 = u"2024-03-05 18:00"_s;
        c.전잔 = Money::won(50000);
        // Takings over the span are 10,000 less 2,000, i.e. 8,000.
        c.매출합계 = cls현금시제마감::takings(c.시작일시, c.종료일시);
        c.입금 = Money::won(30000);
        c.잔고 = Money::won(1); // stale: recomputed on save
        QVERIFY(c.save());
        QCOMPARE(c.시제코드, u"000001"_s);
        // An empty `마감자코드` is stored as the whole-shop code.
        QCOMPARE(c.마감자코드, cls현금시제마감::wholeShopCode());

        cls현금시제마감 r;
        QVERIFY(r.RecordSelect(u"000001"_s));
        QCOMPARE(r.매출합계, Money::won(8000));
        // The balance is recomputed as 50,000 + 8,000 − 30,000 = 28,000, replacing the stale 1.
        QCOMPARE(r.잔고, Money::won(28000));
        QCOMPARE(r.시작일시, u"2024-03-05 09:00:00"_s);
        // The start is stored with second 00 and the end with second 59, matching the inclusive
        // end minute.
        QCOMPARE(r.종료일시, u"2024-03-05 18:00:59"_s);
        QCOMPARE(cls현금시제마감::lastBalance(QString()), Money::won(28000));
        QCOMPARE(cls현금시제마감::lastEnd(QString()), u"2024-03-05 18:00:59"_s);
        // No closing exists for S1 yet, so its last end is empty.
        QCOMPARE(cls현금시제마감::lastEnd(u"S1"_s), QString());

        // Saving the same object again, or the same span again, is refused.
        QVERIFY(!c.save());
        cls현금시제마감 again;
        again.시작일시 = c.시작일시;
        again.종료일시 = c.종료일시;
        QVERIFY(!again.save());
        QVERIFY(TestDb::sink().contains(u"이미 있습니다"_s));
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 현금시제마감"_s).toInt(), 1);

        // The whole-shop closing lists as 합계마감; a staff closing by name.
        QVERIFY(Db::exec(u"INSERT INTO 직원관리 (담당코드, 담당자명) VALUES ('S1', '김철수')"_s));
        cls현금시제마감 staff;
        staff.마감자코드 = u"S1"_s;
        staff.시작일시 = c.시작일시;
        staff.종료일시 = c.종료일시;
        // The same span is accepted for S1, so the duplicate refusal depends on `마감자코드` as well as
        // the span.
        QVERIFY(staff.save());
        QCOMPARE(staff.시제코드, u"000002"_s);
        const CashQuery q = cls현금시제마감::listQuery(u"2024-03-05 00:00"_s, u"2024-03-05 23:59"_s);
        QueryListModel m;
        QVERIFY(m.setQuery(q.sql, q.binds));
        QCOMPARE(m.totalRows(), 2);
        QCOMPARE(m.value(m.find(u"시제코드"_s, u"000001"_s), u"담당자"_s).toString(), u"합계마감"_s);
        QCOMPARE(m.value(m.find(u"시제코드"_s, u"000002"_s), u"담당자"_s).toString(), u"김철수"_s);
        const CashQuery only = cls현금시제마감::listQuery(u"2024-03-05 00:00"_s, u"2024-03-05 23:59"_s, cls현금시제마감::wholeShopCode());
        QVERIFY(m.setQuery(only.sql, only.binds));
        QCOMPARE(m.totalRows(), 1);

        // Deleting asks with the span, then a new closing of the span is allowed.
        TestDb::sink().answers = {false};
        // The first queued answer declines the question, so nothing is deleted.
        QVERIFY(!cls현금시제마감::remove(u"000001"_s));
        QVERIFY(TestDb::sink().messages.last().text.startsWith(u"시작시간: 2024-03-05 09:00:00 - 종료시간: 2024-03-05 18:00:59"_s));
        QVERIFY(cls현금시제마감::remove(u"000001"_s));
        QVERIFY(!r.RecordSelect(u"000001"_s));
        QVERIFY(!cls현금시제마감::remove(u"000001"_s));
        QVERIFY(again.save());
        // 000002 is still stored, so the new closing takes the next code after it.
        QCOMPARE(again.시제코드, u"000003"_s);
    }

    void refusesBadSpan()
    {
        cls현금시제마감 c;
        c.시작일시 = u"2024-03-05 18:00"_s;
        c.종료일시 = u"2024-03-05 09:00"_s;
        // A start after the end is refused.
        QVERIFY(!c.save());
        c.시작일시 = u"garbage"_s;
        QVERIFY(!c.save());
        // Neither refused save stored a row.
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 현금시제마감"_s).toInt(), 0);
    }

    void report()
    {
        QVERIFY(Db::exec(u"INSERT INTO 상품분류코드 (분류코드, 분류명칭, 관리자_memo) VALUES ('A', '과자', ''), ('B', '음료', NULL), "
                         "('C', '옛분류', '20240101 수정삭제')"_s));
        // Slip 1 is 10,000 cash with a 500 discount and 1,000 credit, so its `거래금액` is 11,500.
        slip(1, 10000, 0, u"2024-03-05 10:00:00"_s, u"S1"_s, u"카운터1"_s, 0, 500, 1000);
        line(u"2024-03-05 10:00:00"_s, 1, u"A"_s, 2, 3000, 300);
        line(u"2024-03-05 10:00:00"_s, 1, u"B"_s, 1, 4000);
        slip(1, 1000, 0, u"2024-03-05 10:10:00"_s);
        // Category C, whose `관리자_memo` holds that text, gets no row of its own, so only three rows
        // come back.
        line(u"2024-03-05 10:10:00"_s, 2, u"C"_s, 1, 1000);
        slip(2, 0, 2000, u"2024-03-05 11:00:00"_s);
        line(u"2024-03-05 11:00:00"_s, 3, u"A"_s, 1, 2000);
        const QList<QVariantList> rows = cls현금시제마감::reportRows(u"2024-03-05 09:00"_s, u"2024-03-05 18:00"_s);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0][0].toString(), u"과자"_s);
        // 과자 is 2 × 3,000 plus 300 tax from the sale, less the 2,000 kind-2 line: 4,300.
        QCOMPARE(rows[0][1].value<Money>(), Money::won(6300 - 2000));
        QCOMPARE(rows[1][0].toString(), u"음료"_s);
        QCOMPARE(rows[1][1].value<Money>(), Money::won(4000));
        QCOMPARE(rows[2][0].toString(), cls현금시제마감::paymentRowLabel());
        // The payment row sums cash 10,000 + 1,000, shows card as −2,000 from the kind-2 slip,
        // then 500 discount and 1,000 credit.
        QCOMPARE(rows[2][2].value<Money>(), Money::won(11000));
        QCOMPARE(rows[2][3].value<Money>(), Money::won(-2000));
        QCOMPARE(rows[2][4].value<Money>(), Money::won(500));
        QCOMPARE(rows[2][5].value<Money>(), Money::won(1000));
    }

    void pcs()
    {
        // Codes are three digits and start at 001 on an empty table.
        QCOMPARE(CashPcs::nextCode(), u"001"_s);
        QCOMPARE(CashPcs::add(u"카운터2"_s), u"001"_s);
        QCOMPARE(CashPcs::add(u"카운터1"_s), u"002"_s);
        // A duplicate name and a blank name both give an empty code instead of a new row.
        QCOMPARE(CashPcs::add(u"카운터1"_s), QString());
        QCOMPARE(CashPcs::add(u"  "_s), QString());
        // Names come back sorted, not in order of adding.
        QCOMPARE(CashPcs::names(), (QStringList{u"카운터1"_s, u"카운터2"_s}));
        QVERIFY(CashPcs::rename(u"001"_s, u"포스A"_s));
        // A rename to a name already in use is refused.
        QVERIFY(!CashPcs::rename(u"001"_s, u"카운터1"_s));
        QVERIFY(CashPcs::remove(u"002"_s));
        QCOMPARE(CashPcs::names(), QStringList{u"포스A"_s});
        // With only 001 left, the next code is 002.
        QCOMPARE(CashPcs::nextCode(), u"002"_s);
    }

    void cashBook()
    {
        QCOMPARE(CashBook::nextNumber(), u"00000001"_s);
        CashBookEntry a{QString(), u"2024-03-05"_s, u"거스름돈 준비"_s, Money::won(100000), Money()};
        // Dates are accepted with or without dashes.
        CashBookEntry b{QString(), u"20240305"_s, u"택배비"_s, Money(), Money::won(4000)};
        CashBookEntry c{QString(), u"20240304"_s, u"은행 입금 100%"_s, Money(), Money::won(50000)};
        QVERIFY(CashBook::save(a));
        QVERIFY(CashBook::save(b));
        QVERIFY(CashBook::save(c));
        QCOMPARE(a.현금출납번호, u"00000001"_s);
        QCOMPARE(c.현금출납번호, u"00000003"_s);
        CashBookEntry bad{QString(), u"20240305"_s, u"x"_s, Money(), Money()};
        // An entry with neither amount is refused.
        QVERIFY(!CashBook::save(bad));
        bad.작업일자 = u"2024-13-45"_s;
        bad.입금액 = Money::won(1);
        // An invalid date is refused even when an amount is set.
        QVERIFY(!CashBook::save(bad));

        // Update of an existing number.
        b.출금액 = Money::won(5000);
        QVERIFY(CashBook::save(b));
        // Saving `b` again updates its existing number, so the row count stays 3.
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 현금간이출납"_s).toInt(), 3);

        const CashQuery q = CashBook::listQuery(u"20240301"_s, u"20240331"_s);
        QueryListModel m;
        QVERIFY(m.setQuery(q.sql, q.binds));
        QCOMPARE(m.totalRows(), 3);
        // Rows run by date, so 00000003 from 20240304 comes first.
        QCOMPARE(m.value(0, u"현금출납번호"_s).toString(), u"00000003"_s);
        // The running balance is −50,000, then +100,000 gives 50,000, then −5,000 gives 45,000.
        QCOMPARE(Money::fromDb(m.value(0, u"잔액"_s)), Money::won(-50000));
        QCOMPARE(Money::fromDb(m.value(1, u"잔액"_s)), Money::won(50000));
        QCOMPARE(Money::fromDb(m.value(2, u"잔액"_s)), Money::won(45000));
        const CashBook::Totals t = CashBook::totals(u"20240301"_s, u"20240331"_s);
        QCOMPARE(t.in, Money::won(100000));
        QCOMPARE(t.out, Money::won(55000));
        QCOMPARE(t.balance(), Money::won(45000));

        // The reason filter is a plain text: "%" matches only itself.
        const CashQuery pct = CashBook::listQuery(u"20240301"_s, u"20240331"_s, u"100%"_s);
        QVERIFY(m.setQuery(pct.sql, pct.binds));
        QCOMPARE(m.totalRows(), 1);

        // Delete: never-saved numbers are refused; a saved one after the question.
        QVERIFY(!CashBook::remove(u"00000099"_s));
        QCOMPARE(TestDb::sink().messages.last().title, u"삭제오류"_s);
        QCOMPARE(TestDb::sink().messages.last().text, u"삭제할 현금출납 자료가 존재하지 않습니다"_s);
        // The queued answers are used up, so this deletion goes ahead after its question.
        QVERIFY(CashBook::remove(u"00000002"_s));
        QVERIFY(TestDb::sink().messages.last().text.endsWith(u" 내역을 정말 삭제하시겠습니까?"_s));
        QCOMPARE(CashBook::totals(u"20240301"_s, u"20240331"_s).out, Money::won(50000));
        QVERIFY(!CashBook::remove(u"00000002"_s));
        // 00000003 is the highest number still stored, so 00000004 follows.
        QCOMPARE(CashBook::nextNumber(), u"00000004"_s);
    }

    void openInsideMainWindow_data()
    {
        QTest::addColumn<QSize>("display");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
    }
    void openInsideMainWindow()
    {
        QFETCH(QSize, display);
        CashScreens::registerScreens();
        // Forgetting saved placement makes each screen open with its default geometry.
        WindowPlacement::forget();
        std::unique_ptr<MainWindow> main(new MainWindow);
        main->resize(display);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QMdiArea *area = Shell::instance().mdiArea();
        QVERIFY(area);
        for (const char *f : {"frm현금시제마감", "frm현금출납기록", "frm현금시제피씨"}) {
            const QString form = QString::fromUtf8(f);
            QWidget *w = Shell::instance().showScreen(form);
            QVERIFY(w);
            QCOMPARE(w->objectName(), form);
            QApplication::processEvents();
            QMdiSubWindow *sub = area->activeSubWindow();
            QVERIFY(sub);
            // Each sub-window must lie fully inside the visible MDI viewport at both display
            // sizes.
            QVERIFY2(area->viewport()->rect().contains(sub->geometry()), qPrintable(form));
            QVERIFY(w->width() >= w->minimumSizeHint().width() && w->height() >= w->minimumSizeHint().height());
            const QString dir = qEnvironmentVariable("TARVIX_SHOT_DIR");
            if (!dir.isEmpty())
                main->grab().save(dir + u"/main-"_s + form + u"-"_s + QString::number(display.width()) + u".png"_s);
            // Closing each sub-window before the next keeps `activeSubWindow` pointing at the
            // screen just opened.
            sub->close();
            QApplication::processEvents();
        }
    }

    void closingByKeyboard()
    {
        // The screen takes its proposed span from this fixed time; the 3,000 slip of the previous
        // evening falls outside it, so 매출합계 shows 8,000.
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(18, 0, 0)));
        QVERIFY(Db::exec(u"INSERT INTO 직원관리 (담당코드, 담당자명) VALUES ('S1', '김철수')"_s));
        QVERIFY(CashPcs::add(u"카운터1"_s) == u"001"_s);
        slip(1, 10000, 0, u"2024-03-05 10:00:00"_s);
        slip(2, 0, 2000, u"2024-03-05 11:00:00"_s);
        slip(1, 3000, 0, u"2024-03-04 23:59:59"_s);
        std::unique_ptr<QWidget> w = openScreen(u"frm현금시제마감"_s);
        QCOMPARE(w->objectName(), u"frm현금시제마감"_s);
        auto *carried = child<QLineEdit>(w.get(), "txt전잔");
        auto *paidIn = child<QLineEdit>(w.get(), "txt입금");
        carried->setFocus();
        type(u"50000"_s);
        // Return in `txt전잔` moves focus to `txt입금`.
        QCOMPARE(QApplication::focusWidget(), paidIn);
        type(u"30000"_s);
        // F4 computes the totals; F5 saves the closing.
        key(Qt::Key_F4);
        QCOMPARE(child<QLineEdit>(w.get(), "txt매출합계")->text(), u"8,000"_s);
        QCOMPARE(child<QLineEdit>(w.get(), "txt잔고")->text(), u"28,000"_s);
        ScreenShot::shot(w.get(), u"frm현금시제마감"_s, ScreenShot::documentSizes());
        key(Qt::Key_F5);
        cls현금시제마감 r;
        QVERIFY(r.RecordSelect(u"000001"_s));
        QCOMPARE(r.마감자코드, cls현금시제마감::wholeShopCode());
        QCOMPARE(r.잔고, Money::won(28000));
        auto *s = qobject_cast<CashClosingScreen *>(w.get());
        // After saving, the screen's list shows the new closing.
        QCOMPARE(s->model()->totalRows(), 1);
        // The next closing proposes the balance left as 전잔.
        QCOMPARE(carried->text(), u"28,000"_s);
        ScreenShot::shot(w.get(), u"frm현금시제마감-saved"_s, ScreenShot::documentSizes());

        // F9 prints the chosen closing through its report form.
        Report::installDefaultForms();
        QTemporaryDir out;
        PdfPresenter pdf(out.path());
        // The PDF presenter catches the printed report so the test can count it; it is removed
        // right after F9.
        setReportPresenter(&pdf);
        child<QTableView>(w.get(), "grd시제마감")->selectRow(0);
        key(Qt::Key_F9);
        setReportPresenter(nullptr);
        QCOMPARE(pdf.shown, 1);
        keepPdf(pdf.lastPath, u"현금시제마감보고서"_s);
        QVERIFY(TestDb::sink().progressTexts.contains(u"출력할 현금시제마감보고서의 미리보기를 생성중입니다."_s));

        // Deleting the chosen closing by F8 after the question.
        child<QTableView>(w.get(), "grd시제마감")->setFocus();
        child<QTableView>(w.get(), "grd시제마감")->selectRow(0);
        // F8 acts on the selected row after the 삭제문의 question, and the list then empties.
        key(Qt::Key_F8);
        QVERIFY(TestDb::sink().messages.last().title == u"삭제문의"_s);
        QVERIFY(!r.RecordSelect(u"000001"_s));
        QCOMPARE(s->model()->totalRows(), 0);
    }

    void cashBookByKeyboard()
    {
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(18, 0, 0)));
        std::unique_ptr<QWidget> w = openScreen(u"frm현금출납기록"_s);
        auto *reason = child<QLineEdit>(w.get(), "txt출납사유");
        // The screen opens with focus on `txt출납사유`.
        QCOMPARE(QApplication::focusWidget(), reason);
        type(u"거스름돈 준비"_s);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w.get(), "txt입금액"));
        type(u"100000"_s);
        type(u"0"_s); // Enter on the last amount saves
        QCOMPARE(QApplication::focusWidget(), reason);
        type(u"택배비"_s);
        // A zero `입금액` moves on to `출금액`; the 4,000 there is entered with Return, which saves the
        // entry.
        type(u"0"_s);
        type(u"4000"_s);
        auto *s = qobject_cast<CashBookScreen *>(w.get());
        QCOMPARE(s->model()->totalRows(), 2);
        // 100,000 in less 4,000 out leaves a balance of 96,000 on the second row.
        QCOMPARE(Money::fromDb(s->model()->value(1, u"잔액"_s)), Money::won(96000));
        QVERIFY(child<QLabel>(w.get(), "lbl합계")->text().startsWith(u"금액 합계 "_s));
        QVERIFY(child<QLabel>(w.get(), "lbl합계")->text().contains(u"잔액 96,000"_s));
        ScreenShot::shot(w.get(), u"frm현금출납기록"_s, ScreenShot::documentSizes());

        Report::installDefaultForms();
        QTemporaryDir out;
        PdfPresenter pdf(out.path());
        setReportPresenter(&pdf);
        key(Qt::Key_F9);
        setReportPresenter(nullptr);
        QCOMPARE(pdf.shown, 1);
        keepPdf(pdf.lastPath, u"현금입출고관리"_s);
        QVERIFY(TestDb::sink().progressTexts.contains(u"출력할 현금입출고관리목록의 미리보기를 생성중입니다."_s));

        // Deleting with nothing chosen is refused with its message.
        key(Qt::Key_F8);
        QCOMPARE(TestDb::sink().messages.last().title, u"삭제오류"_s);
        child<QTableView>(w.get(), "grd현금출납")->selectRow(1);
        QCOMPARE(s->currentNumber(), u"00000002"_s);
        reason->setFocus();
        // F8 deletes the selected 00000002 even with focus in the reason field.
        key(Qt::Key_F8);
        QCOMPARE(s->model()->totalRows(), 1);

        std::unique_ptr<QWidget> pcs = openScreen(u"frm현금시제피씨"_s);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(pcs.get(), "txt피씨명"));
        // Each name followed by Return adds one PC, giving two rows.
        type(u"카운터1"_s);
        type(u"카운터2"_s);
        QCOMPARE(qobject_cast<CashPcScreen *>(pcs.get())->model()->totalRows(), 2);
        ScreenShot::shot(pcs.get(), u"frm현금시제피씨"_s, ScreenShot::documentSizes());
    }
};

QTEST_MAIN(TestCashClosing)
#include "tst_cash_closing.moc"
