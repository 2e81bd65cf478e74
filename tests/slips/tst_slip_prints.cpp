// Prints of warehouse slips (the slip and the statement for a branch store),
// the print commands of the consignment screen, and opening a slip in the
// screen that entered it.
#include "ReportCapture.h"
#include "SlipFixture.h"
#include "TestDb.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Shell.h"
#include "reports/Report.h"
#include "reports/XlsxExport.h"
#include "reports/cls창고전표출력.h"
#include "slips/SlipEntry.h"
#include "slips/WarehouseLink.h"
#include "slips/cls창고입출전표.h"
#include "slips/ui/ConsignmentScreen.h"
#include "slips/ui/InquiryScreens.h"
#include "slips/ui/SalesSlipScreens.h"
#include "slips/ui/SlipEntryScreen.h"
#include "slips/ui/SlipOpener.h"
#include "slips/ui/StockSlipScreens.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Fx;

namespace {
using Capture = ReportCapture;

// Flattens the request's formula name/value pairs into a hash. For a repeated name, QHash::insert
// keeps the last value.
QHash<QString, QString> formulas(const ReportRequest &rq)
{
    QHash<QString, QString> f;
    for (const auto &p : rq.formulas)
        f.insert(p.first, p.second);
    return f;
}

// A warehouse slip with its lines, as the warehouse screens save it.
QString warehouseSlip(const QString &date, const QString &partner, int movement, const QList<QPair<QString, double>> &lines)
{
    // Saves the slip with one line per pair (code, quantity), each named "상품 " plus its code. It
    // returns an empty string when the save fails; otherwise it returns the number the save
    // assigned.
    cls창고입출전표 w;
    w.작업일자 = date;
    w.거래처코드 = partner;
    w.이동구분 = movement;
    w.작업사유 = QString("직영점 이동");
    QList<cls창고입출상품> ls;
    for (const auto &l : lines) {
        cls창고입출상품 x;
        x.제품코드 = l.first;
        x.제품명 = QString("상품 ") + l.first;
        x.이동수량 = l.second;
        ls << x;
    }
    if (!w.Action전표저장(ls))
        return QString();
    return w.전표번호;
}

// The unit price a new line of a sales slip to the partner gets today.
Money salesSlipPrice(const QString &partner, const QString &product)
{
    SlipEntry e(*SlipFamily::byForm("frm매출전표관리_부가세"));
    e.reloadSettings();
    e.newSlip("20250310");
    if (!e.choosePartner(partner) || !e.enterCode(0, product))
        return Money::won(-1);
    return e.lines().at(0).거래단가;
}

// Clicks the push button that has the given object name, found among the widget's children.
void click(QWidget *w, const char *name) { w->findChild<QPushButton *>(QString::fromUtf8(name))->click(); }
}

class TestSlipPrints : public QObject
{
    Q_OBJECT
    Capture m_capture;

private slots:
    // The registered sales and stock screens are what ScreenRegistry::create and SlipOpener build
    // from a form name.
    void initTestCase()
    {
        TVX_OPEN_DB();
        SalesSlipScreens::registerScreens();
        StockSlipScreens::registerScreens();
    }
    // P1 gets a base price of 1400, and P2 gets the unit 박스 and a partner price of 2500 for the
    // branch store B00001 at this store. Prints go to m_capture. The sink answers every question
    // with yes.
    void init()
    {
        TestDb::clearAll();
        shop();
        product("P1", "사과", 1000, 1500);
        product("P2", "배", 2000, 3000);
        Db::run("UPDATE 사용상품 SET 기본단가 = ? WHERE 제품코드 = 'P1'", {Money::won(1400).toDb()});
        Db::run("UPDATE 사용상품 SET 출고단위 = '박스' WHERE 제품코드 = 'P2'");
        partner("B00001", 2, "강남직영점");
        partner("C00001", 1, "한빛마트");
        // The branch store's own price for P2.
        Db::run("INSERT INTO 거래처별상품 (기본키, 거래처코드, 적용일자, 제품코드, 입고단가, 출고단가, Del_Chk, 할인율, 매장코드) "
                "VALUES ('0000000001', 'B00001', '20250101', 'P2', 0, ?, 0, 0, ?)",
                {Money::won(2500).toDb(), app().StoreCode});
        settings().store.set("OfficeName", "타르빅스 마트");
        settings().store.set("단가단계", 0);
        cls창고입출전표::installLink();
        Report::installDefaultForms();
        m_capture.docs.clear();
        setReportPresenter(&m_capture);
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        TestDb::sink().defaultAnswer = true;
    }
    // Removing the presenter keeps prints made outside a test from reaching the capture.
    void cleanup() { setReportPresenter(nullptr); }
    void cleanupTestCase()
    {
        WarehouseLink::setHooks({}, {});
        TestDb::close();
    }

    // The expected prices are whole won. In mode 0 both lines take the retail price (1500 and
    // 3000). In mode 2, P2 takes the branch store's 2500, and P1, which has no partner price,
    // takes its base price of 1400. Movement 1 turns the title into the return statement.
    void statementPricesAsASalesSlip_data()
    {
        QTest::addColumn<int>("priceMode");
        QTest::addColumn<int>("movement");
        QTest::addColumn<qint64>("p1");
        QTest::addColumn<qint64>("p2");
        QTest::addColumn<QString>("title");
        // Mode 0: the retail price of a new slip's basis.
        QTest::newRow("mode 0, issue") << 0 << 0 << qint64(1500) << qint64(3000) << QString("(출 고) 거 래 명 세 표");
        // Mode 2: the partner's price where it has one, else the base price.
        QTest::newRow("mode 2, issue") << 2 << 0 << qint64(1400) << qint64(2500) << QString("(출 고) 거 래 명 세 표");
        QTest::newRow("mode 2, return") << 2 << 1 << qint64(1400) << qint64(2500) << QString("(반 입) 거 래 명 세 표");
    }
    void statementPricesAsASalesSlip()
    {
        QFETCH(int, priceMode);
        QFETCH(int, movement);
        QFETCH(qint64, p1);
        QFETCH(qint64, p2);
        QFETCH(QString, title);
        settings().store.set("단가단계", priceMode);
        const QString number = warehouseSlip("20250310", "B00001", movement, {{"P2", 3}, {"P1", 2}, {"P1", 5}});
        QCOMPARE(number, QString("001"));
        // A line taken off the slip is not on the statement.
        Db::run("UPDATE 창고입출상품 SET Del_Chk = 1 WHERE 작업일자 = '20250310' AND 전표번호 = '001' AND 일련번호 = 3");

        ReportRequest rq;
        QVERIFY(cls창고전표출력::statementRequest("2025-03-10", number, &rq));
        QCOMPARE(rq.reportFile, QString("거래명세"));
        QCOMPARE(rq.rows.size(), 2);
        // Rows in line order: code, name, unit, quantity, price, VAT, line number, box.
        QCOMPARE(rq.rows[0][0].toString(), QString("P2"));
        QCOMPARE(rq.rows[0][2].toString(), QString("박스"));
        QCOMPARE(rq.rows[0][3].toDouble(), 3.0);
        QCOMPARE(rq.rows[0][4].value<Money>(), Money::won(p2));
        QCOMPARE(rq.rows[1][0].toString(), QString("P1"));
        QCOMPARE(rq.rows[1][4].value<Money>(), Money::won(p1));
        QCOMPARE(rq.rows[1][6].toLongLong(), 2LL);
        // The same prices a sales slip to the store would charge today.
        QCOMPARE(rq.rows[0][4].value<Money>(), salesSlipPrice("B00001", "P2"));
        QCOMPARE(rq.rows[1][4].value<Money>(), salesSlipPrice("B00001", "P1"));

        // For mode 0 this is 3 × 3000 + 2 × 1500 = 12,000. For mode 2 it is 3 × 2500 + 2 × 1400 =
        // 10,300. 총수량 counts the two rows and not the quantity.
        const Money total = Money::won(p2) * 3 + Money::won(p1) * 2;
        const QHash<QString, QString> f = formulas(rq);
        QCOMPARE(f["타이틀"], title);
        QCOMPARE(f["발행번호"], number);
        QCOMPARE(f["년"] + f["월"] + f["일"], QString("20250310"));
        QCOMPARE(f["거래처명"], QString("강남직영점"));
        QCOMPARE(f["상호"], QString("타르빅스 마트"));
        QCOMPARE(f["숫자금액"], total.format());
        QCOMPARE(f["금일합계"], total.format());
        QCOMPARE(f["총합계"], total.format());
        QVERIFY(f["한글금액"].endsWith("원정"));
        QCOMPARE(f["총세액"], QString("0"));
        QCOMPARE(f["총수량"], QString("(2건)"));

        // Through the report engine: the statement form with those values.
        QCOMPARE(int(cls창고전표출력::Prt직영점거래명세표("20250310", number)), int(ReportResult::Shown));
        QCOMPARE(m_capture.docs.size(), 1);
        const QString text = m_capture.allText();
        for (const QString &want : {title, QString("강남직영점 귀하"), total.format()})
            QVERIFY2(text.contains(want), qPrintable(want + " missing in:\n" + text));
    }

    // P3 is added at a retail price of 300 so the amount needs three spelled-out parts.
    void statementAmountInWords()
    {
        settings().store.set("단가단계", 0);
        // 3 x 3,000 + 2 x 1,500 + 1 x 300 = 12,300
        product("P3", "귤", 100, 300);
        const QString number = warehouseSlip("20250310", "B00001", 0, {{"P2", 3}, {"P1", 2}, {"P3", 1}});
        ReportRequest rq;
        // The date is passed here without dashes; the previous test passed it with dashes and got
        // the same slip.
        QVERIFY(cls창고전표출력::statementRequest("20250310", number, &rq));
        QCOMPARE(formulas(rq)["한글금액"], QString("일만이천삼백원정"));
        QCOMPARE(formulas(rq)["숫자금액"], QString("12,300"));
    }

    // The setup column is either a case name or the partner code to save the slip with. slipPrints
    // tells whether the warehouse slip print itself still succeeds when the statement is refused.
    void nothingToPrint_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("slipPrints");
        QTest::newRow("missing") << "missing" << "출력할 창고입출전표가 없습니다." << false;
        QTest::newRow("deleted") << "deleted" << "삭제된 창고입출전표는 출력할 수 없습니다." << false;
        QTest::newRow("no partner") << "no partner" << "거래처가 지정되지 않은 창고입출전표입니다." << true;
        QTest::newRow("unregistered partner") << "X00001" << "거래처가 지정되지 않은 창고입출전표입니다." << true;
        QTest::newRow("unknown partner") << "Z99999" << "거래처(Z99999)를 찾을 수 없습니다." << true;
    }
    void nothingToPrint()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(bool, slipPrints);
        // The number 009 is used for the missing case, and no slip is saved on that date.
        QString number = "009";
        if (setup == "deleted") {
            number = warehouseSlip("20250310", "B00001", 0, {{"P1", 1}});
            QVERIFY(cls창고입출전표().Action전표삭제("20250310", number));
        } else if (setup != "missing") {
            number = warehouseSlip("20250310", setup == "no partner" ? QString() : setup, 0, {{"P1", 1}});
        }
        QVERIFY(!number.isEmpty());
        TestDb::sink().clear();
        ReportRequest rq;
        QVERIFY(!cls창고전표출력::statementRequest("20250310", number, &rq));
        QVERIFY2(TestDb::sink().contains(message), qPrintable(TestDb::sink().messages.value(0).text));
        QCOMPARE(TestDb::sink().messages.last().title, QString("출력오류"));
        // The statement print applies the same checks, fails and presents nothing.
        QCOMPARE(int(cls창고전표출력::Prt직영점거래명세표("20250310", number)), int(ReportResult::Failed));
        QCOMPARE(m_capture.docs.size(), 0);
        // The warehouse slip itself needs no partner.
        QCOMPARE(cls창고전표출력::proc창고전표출력("20250310", number) == ReportResult::Shown, slipPrints);
        QCOMPARE(m_capture.docs.size(), slipPrints ? 1 : 0);
    }

    // With nothing loaded, each of the two print commands gives one message. The saved slip of P2
    // ×4 to the branch store is priced at the mode 0 retail price of 3000, so its statement shows
    // 12,000.
    void consignmentScreenPrints()
    {
        ConsignmentScreen c;
        c.resize(1000, 660);
        c.show();
        QApplication::setActiveWindow(&c);
        // F-keys need the active window (a bare X server without a window
        // manager may not give it; the buttons do the same then).
        const bool active = QTest::qWaitForWindowActive(&c);
        // The function key is used when the window became active, and the button with the same
        // role is used otherwise.
        auto command = [&](Qt::Key key, const char *button) {
            if (active)
                QTest::keyClick(&c, key);
            else
                click(&c, button);
        };
        // Nothing loaded: a message and no print.
        TestDb::sink().clear();
        click(&c, "cmd인쇄");
        click(&c, "cmd거래명세서출력");
        QCOMPARE(m_capture.docs.size(), 0);
        QCOMPARE(TestDb::sink().messages.size(), 2);
        QVERIFY(TestDb::sink().contains("불러온 후 인쇄하십시오"));

        // A slip saved on the screen prints at once.
        auto *code = c.findChild<QLineEdit *>("txt거래처코드");
        code->setText("B00001");
        QTest::keyClick(code, Qt::Key_Return);
        QVERIFY(c.entry().enterCode(0, "P2"));
        c.entry().setQuantity(0, 4);
        QVERIFY(c.saveSlip());
        command(Qt::Key_F9, "cmd인쇄");
        QCOMPARE(m_capture.docs.size(), 1);
        QVERIFY2(m_capture.allText().contains("(창 고 출 고) 전 표"), qPrintable(m_capture.allText()));
        command(Qt::Key_F8, "cmd거래명세서출력");
        QCOMPARE(m_capture.docs.size(), 2);
        const QString text = m_capture.allText();
        QVERIFY2(text.contains("(출 고) 거 래 명 세 표") && text.contains("강남직영점") && text.contains("12,000"), qPrintable(text));

        // A slip opened from the list: its own statement.
        const QString back = warehouseSlip("20250310", "B00001", 1, {{"P1", 2}});
        QVERIFY(c.openSlip("20250310", back));
        // Earlier prints are cleared so the size check counts only this statement.
        m_capture.docs.clear();
        click(&c, "cmd거래명세서출력");
        QCOMPARE(m_capture.docs.size(), 1);
        QVERIFY(m_capture.allText().contains("(반 입) 거 래 명 세 표"));
        QVERIFY(m_capture.allText().contains("3,000"));

        // Only when TARVIX_SCREENSHOT_DIR is set does the test save the screen at two widths and
        // write the last captured statement as a PDF.
        const QString dir = qEnvironmentVariable("TARVIX_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            c.reloadList();
            for (QSize size : {QSize(1024, 768 - 110), QSize(1366, 768 - 110)}) {
                c.resize(size);
                QTest::qWait(50);
                c.grab().save(QString("%1/consignment_%2.png").arg(dir).arg(size.width()));
            }
            QString error;
            QVERIFY2(m_capture.docs.last().writePdf(dir + "/statement.pdf", &error), qPrintable(error));
        }
    }

    // The slip inquiry and the expiry list print and export the same rows.
    void inquiryListsPrintAndExport_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("fileBase");
        QTest::addColumn<QString>("title");
        QTest::newRow("slip inquiry") << "frm입출전표조회" << "입출전표조회" << "입 출 전 표 조 회";
        QTest::newRow("expiry list") << "frm유효기간관리" << "유효기간관리" << "유 효 기 간 목 록";
    }
    // The expiry date on P1's line gives the expiry list a row. Whichever screen type the registry
    // built does the printing and the export. The old file is removed first, so its existence
    // afterwards proves that the export wrote it.
    void inquiryListsPrintAndExport()
    {
        QFETCH(QString, form);
        QFETCH(QString, fileBase);
        QFETCH(QString, title);
        partner("S00001", 0, "한빛상사");
        slip(0, "20250308", "S00001", {{"P1", 4, 1000}, {"P2", 1, 2000}});
        Db::run("UPDATE 입출상품 SET 유효기간 = '20250401' WHERE 제품코드 = 'P1'");
        std::unique_ptr<QWidget> w(ScreenRegistry::create(form));
        QVERIFY(w);
        if (auto *inq = qobject_cast<SlipInquiryScreen *>(w.get()))
            inq->print();
        else
            qobject_cast<ExpiryScreen *>(w.get())->print();
        QCOMPARE(m_capture.docs.size(), 1);
        const QString text = m_capture.allText();
        QVERIFY2(text.contains(title) && text.contains("한빛상사"), qPrintable(text));
        const QString file = XlsxExport::path(fileBase);
        QFile::remove(file);
        if (auto *inq = qobject_cast<SlipInquiryScreen *>(w.get()))
            inq->exportList();
        else
            qobject_cast<ExpiryScreen *>(w.get())->exportList();
        QVERIFY(QFile::exists(file));
    }

    // Chk_Memo selects the screen together with the kind. Two slips of kind 1 open different sales
    // forms depending on the memo, and kind 3 with an empty memo opens the VAT receiving form.
    void openerPicksTheScreen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("form");
        QTest::newRow("sales slip") << 1 << "공출전표 New" << "frm매출전표관리";
        QTest::newRow("customer return") << 2 << "고출전표 New" << "frm매출전표관리_고객";
        QTest::newRow("receiving slip") << 0 << "사입전표 New" << "frm입고전표관리_사이즈";
        QTest::newRow("untagged receiving") << 3 << "" << "frm입고전표관리_부가세";
        QTest::newRow("adjustment slip") << 5 << "조정전표 New" << "frm조정전표관리";
        QTest::newRow("counter slip") << 1 << "터치판매 New" << "frm매출전표관리_부가세";
    }
    void openerPicksTheScreen()
    {
        QFETCH(int, kind);
        QFETCH(QString, memo);
        QFETCH(QString, form);
        partner("S00001", 0, "한빛상사");
        partner("K00001", 3, "김고객");
        // The supplier is used for kinds 0 and 3, the customer K00001 for kind 2, no partner for
        // kind 4 and above, and the init customer C00001 for the rest.
        const QString who = kind == 0 || kind == 3 ? "S00001" : kind == 2 ? "K00001" : kind >= 4 ? QString() : "C00001";
        bool ok = false;
        const cls전표마스터 h = slip(kind, "20250310", who, {{"P1", 1, 1000}, {"P2", 2, 2000}}, -1, 0, &ok);
        QVERIFY(ok);
        Db::run("UPDATE 전표마스터 SET Chk_Memo = ? WHERE 작업일자 = '20250310' AND 전표번호 = ?", {memo, h.전표번호});
        TestDb::sink().clear();
        bool opened = false;
        // The date is given with dashes; the second open below passes it without them.
        std::unique_ptr<QWidget> w(SlipOpener::open("2025-03-10", h.전표번호, &opened));
        QVERIFY(w);
        QCOMPARE(w->objectName(), form);
        QVERIFY2(opened, qPrintable(TestDb::sink().messages.value(0).text));
        if (auto *s = qobject_cast<SlipEntryScreen *>(w.get())) {
            QCOMPARE(s->entry().전표번호, h.전표번호);
            QCOMPARE(s->entry().lineCount(), 2);
        }
        // Opening again brings the same screen forward with the slip.
        QCOMPARE(SlipOpener::open("20250310", h.전표번호), w.get());
    }

    // An unknown slip number gives no widget, a cleared opened flag and a message, and it leaves
    // no screen open in the shell.
    void openerWithoutSlip()
    {
        TestDb::sink().clear();
        bool opened = true;
        QVERIFY(!SlipOpener::open("20250310", "999999", &opened));
        QVERIFY(!opened);
        QVERIFY(TestDb::sink().contains("전표를 찾을 수 없습니다"));
        QVERIFY(Shell::instance().screens().isEmpty());
    }
};

QTEST_MAIN(TestSlipPrints)
#include "tst_slip_prints.moc"
