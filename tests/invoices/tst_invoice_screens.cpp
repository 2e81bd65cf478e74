// The tax invoice screens driven by keyboard, offscreen.
#include "ScreenShot.h"
#include "ScreenTest.h"
#include "TestDb.h"
#include "core/Clock.h"
#include "core/Settings.h"
#include "core/ui/MoneyEdit.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Shell.h"
#include "invoices/cls세금계산서.h"
#include "invoices/ui/InvoiceListScreen.h"
#include "slips/ui/SlipWidgets.h"
#include "invoices/ui/InvoiceScreen.h"
#include "invoices/ui/InvoiceScreens.h"
#include "reports/Report.h"
#include "reports/XlsxExport.h"
#include "slips/SlipFixture.h"
#include "slips/ui/SlipEntryScreen.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;
using ScreenTest::child;

namespace {

// Types into the grid's current cell and ends it with Enter.
void typeIntoGrid(QTableView *grid, const QString &text)
{
    // If an editor inside the grid's viewport already has focus, because the previous Enter moved
    // to the next cell and opened it, the first character goes to that editor. Otherwise the grid
    // gets focus and the first key opens a new editor. Either way the rest is typed into the
    // focused editor and committed with Return.
    QWidget *open = QApplication::focusWidget();
    if (!open || !grid->viewport()->isAncestorOf(open)) {
        grid->setFocus();
        QTest::keyClicks(grid, text.left(1)); // opens the editor
    } else {
        QTest::keyClicks(QApplication::focusWidget(), text.left(1));
    }
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

// Both helpers count every row of the header table and of the line table, with no filter, so they
// only work while a test owns the whole database.
int invoices() { return Fx::count(u"SELECT COUNT(*) FROM 세금계산서"_s); }
int invoiceLines() { return Fx::count(u"SELECT COUNT(*) FROM 세금계산서상품"_s); }
}

class TestInvoiceScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        // Registering builds both invoice forms for the Shell, so the list screen can later open
        // an invoice by its form name.
        InvoiceScreens::registerScreens();
    }
    void init()
    {
        TestDb::clearAll();
        Fx::shop();
        // The setting is 0, so typed prices are taken as before VAT and VAT is added on top. For
        // example, 3 x 1,200 gives a supply of 3,600.
        settings().ini.set(u"부가세포함여부"_s, 0);
        Fx::partner(u"C00001"_s, 1, u"다라마트"_s);
        Fx::partner(u"S00001"_s, 0, u"가나상사"_s);
        // C00001 gets a registration row, so choosing it fills the registration number,
        // representative name and business type fields.
        Db::run(u"INSERT INTO 거래처정보1 (거래처코드, 대표자명, 업종, 업태, 사업자번호) VALUES ('C00001', '이영희', '식품', '소매', '123-45-67890')"_s);
        Fx::product(u"P1"_s, u"공책"_s, 500, 1000);
        Fx::product(u"P2"_s, u"연필"_s, 100, 300);
        // Confirmations default to yes. Tests that need a no queue false in answers before the key
        // press.
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        TestDb::sink().defaultAnswer = true;
    }
    void cleanup()
    {
        // Every screen the Shell still holds is deleted, including ones the list opened by itself,
        // so no screen outlives its test.
        for (QWidget *w : Shell::instance().screens())
            delete w;
    }
    void cleanupTestCase() { TestDb::close(); }

    void registered()
    {
        // Both the invoice form and the invoice list form must be buildable.
        for (const QString &f : {u"frm세금계산서"_s, u"frm세금계산서조회"_s})
            QVERIFY2(ScreenRegistry::isBuilt(f), qPrintable(f));
    }

    void enterSaveReopenDelete()
    {
        InvoiceScreen w;
        ScreenTest::showActive(&w);
        // An unsaved invoice shows the new-invoice label in place of a number. After the save it
        // shows 001.
        QCOMPARE(child<QLabel>(&w, "lbl전표번호")->text(), u"(신규)"_s);

        // The partner by name: its registration data fills the header.
        auto *partner = child<QLineEdit>(&w, "txt거래처");
        QCOMPARE(QApplication::focusWidget(), partner);
        // Part of the trade name plus Enter picks C00001. Its registration data fills the header,
        // and focus moves on to the registration number field.
        ScreenTest::type(partner, u"다라"_s);
        QTest::keyClick(partner, Qt::Key_Return);
        QCOMPARE(w.entry().header.거래처코드, u"C00001"_s);
        QCOMPARE(child<QLineEdit>(&w, "txt등록번호")->text(), u"123-45-67890"_s);
        QCOMPARE(child<QLineEdit>(&w, "txt성명")->text(), u"이영희"_s);
        QCOMPARE(child<QLineEdit>(&w, "txt업태")->text(), u"소매"_s);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "txt등록번호"));
        // A typed field goes into the invoice.
        ScreenTest::typeInto(child<QLineEdit>(&w, "txt주소"), u"서울 중구"_s);

        // Two lines by code, quantity and price; Enter walks the grid.
        SlipGridView *grid = w.grid();
        grid->setFocus();
        // Editing starts on row 0 in the code column. After a code, Enter moves to quantity, then
        // to price, and after the price to the next row's code column.
        grid->setCurrentIndex(w.model()->index(0, InvoiceLineModel::ColCode));
        typeIntoGrid(grid, u"P1"_s);
        QCOMPARE(grid->currentIndex().column(), int(InvoiceLineModel::ColQty));
        typeIntoGrid(grid, u"3"_s);
        typeIntoGrid(grid, u"1200"_s);
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(grid->currentIndex().column(), int(InvoiceLineModel::ColCode));
        typeIntoGrid(grid, u"P2"_s);
        typeIntoGrid(grid, u"10"_s);
        typeIntoGrid(grid, u"300"_s);
        QCOMPARE(w.entry().lineCount(), 2);
        // The amounts work out as 3 x 1,200 = 3,600 and 10 x 300 = 3,000, so the supply is 6,600.
        // VAT is 360 + 300 = 660 and the total is 7,260. With nothing paid yet, the whole total
        // sits on credit.
        QCOMPARE(w.entry().line(0).공급가액, Money::won(3600));
        QCOMPARE(w.entry().line(1).세액, Money::won(300));
        QCOMPARE(child<QLabel>(&w, "lbl공급가")->text(), u"6,600"_s);
        QCOMPARE(child<QLabel>(&w, "lbl세액")->text(), u"660"_s);
        QCOMPARE(child<QLabel>(&w, "lbl합계금액")->text(), u"7,260"_s);
        QCOMPARE(child<MoneyEdit>(&w, "txt외상미수")->text(), u"7,260"_s);

        // F2 on unsaved work asks first; "no" keeps it.
        TestDb::sink().answers = {false};
        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY(TestDb::sink().contains(u"작성중인 세금계산서가 저장되지 않았습니다."_s));
        QCOMPARE(w.entry().lineCount(), 2);
        QCOMPARE(w.entry().header.거래처코드, u"C00001"_s);

        // Cash typed: the rest stays on credit.
        auto *cash = child<QLineEdit>(&w, "txt현금");
        ScreenTest::typeInto(cash, u"5000"_s);
        QTest::keyClick(cash, Qt::Key_Return);
        // The 5,000 in cash leaves 7,260 - 5,000 = 2,260 on credit.
        QCOMPARE(child<QLineEdit>(&w, "txt외상미수")->text(), u"2,260"_s);
        // A credit that does not add up is refused.
        auto *credit = child<QLineEdit>(&w, "txt외상미수");
        // A credit typed as 100 makes the payments add up to 5,100 against 7,260, so F5 refuses
        // and writes nothing. Typing 2,260 again makes the sums match.
        ScreenTest::typeInto(credit, u"100"_s);
        QTest::keyClick(credit, Qt::Key_Return);
        QTest::keyClick(&w, Qt::Key_F5);
        QVERIFY(TestDb::sink().contains(u"결제금액이 합계금액과 맞지 않습니다."_s));
        QCOMPARE(invoices(), 0);
        ScreenTest::typeInto(credit, u"2260"_s);
        QTest::keyClick(credit, Qt::Key_Return);
        ScreenShot::shot(&w, u"frm세금계산서"_s, {QSize(1024, 768)});

        TestDb::sink().clear();
        QTest::keyClick(&w, Qt::Key_F5);
        // On failure the first message in the sink is printed, so a refused save shows why.
        QVERIFY2(TestDb::sink().contains(u"세금계산서를 저장하였습니다."_s), qPrintable(TestDb::sink().messages.value(0).text));
        QCOMPARE(invoices(), 1);
        QCOMPARE(invoiceLines(), 2);
        // The first invoice of the work date is numbered 001, and the label updates in place.
        QCOMPARE(child<QLabel>(&w, "lbl전표번호")->text(), u"001"_s);
        // Reading the invoice back by work date and number proves the cash, the typed address and
        // the kind were stored. The kind is 1, as C00001 was created with.
        cls세금계산서 saved;
        QVERIFY(saved.RecordSelect(Clock::workDate(), u"001"_s));
        QCOMPARE(saved.합계금액, Money::won(7260));
        QCOMPARE(saved.현금, Money::won(5000));
        QCOMPARE(saved.주소, u"서울 중구"_s);
        QCOMPARE(saved.거래구분, 1);

        // The list finds it; Enter opens it in the invoice screen.
        InvoiceListScreen list;
        ScreenTest::showActive(&list);
        // The list's default search finds the one invoice, and the total label carries its 7,260.
        QCOMPARE(list.listModel()->totalRows(), 1);
        QVERIFY(child<QLabel>(&list, "lbl합계")->text().contains(u"7,260"_s));
        ScreenShot::shot(&list, u"frm세금계산서조회"_s, {QSize(1024, 768)});
        list.view()->setFocus();
        // Enter on the current row of the tick model opens that invoice in the shared invoice
        // screen. The test finds that screen by its form name, and it comes back loaded with both
        // lines and the saved payments.
        list.view()->setCurrentIndex(list.tickModel()->index(0, 0));
        QTest::keyClick(list.view(), Qt::Key_Return);
        auto *opened = qobject_cast<InvoiceScreen *>(Shell::instance().findScreen(u"frm세금계산서"_s));
        QVERIFY(opened);
        QVERIFY(opened->entry().isLoaded());
        QCOMPARE(opened->entry().lineCount(), 2);
        QCOMPARE(opened->entry().line(1).상품명, u"연필"_s);
        QCOMPARE(child<QLabel>(opened, "lbl합계금액")->text(), u"7,260"_s);
        QCOMPARE(child<QLineEdit>(opened, "txt현금")->text(), u"5,000"_s);

        // Deleting asks first; "no" keeps it.
        ScreenTest::showActive(opened);
        // F6 asks before deleting. No keeps the invoice. Yes removes the header and its lines and
        // leaves the screen with nothing loaded.
        TestDb::sink().answers = {false};
        QTest::keyClick(opened, Qt::Key_F6);
        QCOMPARE(invoices(), 1);
        TestDb::sink().answers = {true};
        QTest::keyClick(opened, Qt::Key_F6);
        QCOMPARE(invoices(), 0);
        QCOMPARE(invoiceLines(), 0);
        QVERIFY(!opened->entry().isLoaded());
        // reload runs the list query again so the count reflects the deletion.
        list.reload();
        QCOMPARE(list.listModel()->totalRows(), 0);
    }

    void listDeletesTickedInvoices()
    {
        // Three invoices of one line each are saved directly on the work date, so the list's
        // default period shows all three.
        for (const char *name : {"가", "나", "다"}) {
            cls세금계산서 h;
            h.작성일자 = Clock::workDate();
            h.상호 = QString::fromUtf8(name);
            QList<cls세금계산서상품> ls(1);
            ls[0].상품명 = u"품목"_s;
            QVERIFY(h.Action세금계산서저장(ls));
        }
        InvoiceListScreen list;
        ScreenTest::showActive(&list);
        QCOMPARE(list.listModel()->totalRows(), 3);
        // Space ticks the current row; ticks win over the selection.
        list.view()->setFocus();
        for (int row : {0, 2}) {
            // Rows 0 and 2 are ticked through the check-state role. chosen() returns the two
            // ticked rows even though only row 2 is current.
            list.view()->setCurrentIndex(list.tickModel()->index(row, 0));
            list.tickModel()->setData(list.tickModel()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        }
        QCOMPARE(list.chosen().size(), 2);
        TestDb::sink().answers = {true};
        // With yes queued, F6 deletes both ticked invoices and their lines. Only the middle one is
        // left, and the list reloads to that one row.
        QTest::keyClick(list.view(), Qt::Key_F6);
        QCOMPARE(invoices(), 1);
        QCOMPARE(invoiceLines(), 1);
        QCOMPARE(Db::scalar(u"SELECT 상호 FROM 세금계산서"_s).toString(), u"나"_s);
        QCOMPARE(list.listModel()->totalRows(), 1);

        // Search by trade name; an export and a print of the list.
        auto *key = child<QComboBox>(&list, "cbo검색구분");
        // The trade-name key finds nothing for the deleted name and one row for the name that is
        // left.
        key->setCurrentIndex(cls세금계산서::검색_상호);
        auto *text = child<QLineEdit>(&list, "txt검색어");
        ScreenTest::typeInto(text, u"다"_s);
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(list.listModel()->totalRows(), 0);
        ScreenTest::typeInto(text, u"나"_s);
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(list.listModel()->totalRows(), 1);

        // The PDF presenter captures the print in place of showing it, and the default forms are
        // installed so the list form exists for F7.
        PdfPresenter pdf(TestDb::programFolder());
        setReportPresenter(&pdf);
        Report::installDefaultForms();
        QTest::keyClick(list.view(), Qt::Key_F7);
        QCOMPARE(pdf.shown, 1);
        QCOMPARE(pdf.lastTitle, u"세금계산서 리스트"_s);
        // The presenter is detached before the local object goes out of scope at the end of the
        // test.
        setReportPresenter(nullptr);
        TestDb::sink().clear();
        // F9 exports the list to the file at the path XlsxExport::path gives for that name.
        QTest::keyClick(list.view(), Qt::Key_F9);
        QVERIFY(QFile::exists(XlsxExport::path(u"세금계산서리스트"_s)));
    }
};

QTEST_MAIN(TestInvoiceScreens)
#include "tst_invoice_screens.moc"
