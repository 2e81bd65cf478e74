/*
 * Drives the product screens with QTest key clicks, then checks the database and the message sink
 * that stands in for dialogs. Each slot starts from emptied tables and a cleared sink whose
 * default answer is yes, so every confirmation passes unless a test queues answers. A PDF
 * presenter writing to the temp folder is installed once and serves reports and labels. Widgets
 * are found by object name and filled by keyboard, and fits holds each screen to the main window's
 * work area. When the screenshot environment variable is set, some slots also add sample rows and
 * save images of the screens.
 */
#include "ScreenTest.h"
#include "TestDb.h"
#include "core/Db.h"
#include "core/ui/QueryListModel.h"
#include "products/cls제품.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "core/ui/ScreenRegistry.h"
#include "reports/BarcodeLabels.h"
#include "products/ui/CatalogueScreen.h"
#include "products/ui/ProductListScreens.h"
#include "products/ui/ProductScreens.h"
#include "products/cls사용제품.h"
#include "products/ui/ProductMasterScreen.h"
#include "products/ui/ProductSearchBar.h"
#include "reports/Report.h"
#include "reports/XlsxExport.h"
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace ScreenTest;

// The product screens driven by keyboard as a user would: create, find,
// change, delete with their messages; Korean typed into the fields.
class TestProductScreens : public QObject
{
    Q_OBJECT

    static void fits(QWidget *w)
    {
        // The main window's work area at 1024x768 (menu, tool and status bars taken off).
        QVERIFY2(w->minimumSizeHint().width() <= 1010 && w->minimumSizeHint().height() <= 640,
                 qPrintable(QString("%1x%2").arg(w->minimumSizeHint().width()).arg(w->minimumSizeHint().height())));
        // The shown size may not pass 1010x660 and may not fall below 600x500, so a screen neither
        // spills out of the work area nor collapses.
        QVERIFY(w->width() <= 1010 && w->height() <= 660);
        QVERIFY(w->width() >= 600 && w->height() >= 500);
    }

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        // Static so the presenter lives for the whole process, because it is handed over by
        // address and reports in any later slot may use it.
        static PdfPresenter pdf(QDir::tempPath());
        setReportPresenter(&pdf);
    }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        // Every slot starts from empty tables, so product codes restart at U000000001 in each
        // test.
        TestDb::clearAll();
        TestDb::sink().clear();
        TestDb::sink().answers.clear();
        // Any confirmation not covered by a queued answer is answered yes.
        TestDb::sink().defaultAnswer = true;
    }

    void masterCreateFindChangeDelete()
    {
        ProductMasterScreen w;
        QCOMPARE(w.objectName(), QString("frm제품마스터"));
        showActive(&w);
        fits(&w);
        auto *name = child<QLineEdit>(&w, "txt제품명");
        QCOMPARE(QApplication::focusWidget(), name);
        // On an empty table the screen offers the first free code, U000000001.
        QCOMPARE(child<QLineEdit>(&w, "txt제품코드")->text(), QString("U000000001"));

        // Create by keyboard: name, Enter moves on to 규격.
        type(name, "사과 주스");
        QCOMPARE(name->text(), QString("사과 주스"));
        // Enter in the name field moves focus on to 규격 rather than saving; F5 is the save key.
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "txt규격"));
        type(QApplication::focusWidget(), "1.5리터");
        typeInto(child<QLineEdit>(&w, "txt약어"), "SG");
        typeInto(child<QLineEdit>(&w, "txt소매단가"), "2500");
        QTest::keyClick(&w, Qt::Key_F5);
        QVERIFY(TestDb::sink().contains("상품을 등록했습니다."));
        QCOMPARE(Db::scalar("SELECT 제품명 FROM 사용상품 WHERE 제품코드 = 'U000000001'").toString(), QString("사과 주스"));
        QCOMPARE(Db::scalar("SELECT 규격 FROM 사용상품 WHERE 제품코드 = 'U000000001'").toString(), QString("1.5리터"));
        QCOMPARE(Money::fromDb(Db::scalar("SELECT 소매단가 FROM 사용상품")), Money::won(2500));
        // Ready for the next one.
        QCOMPARE(child<QLineEdit>(&w, "txt제품코드")->text(), QString("U000000002"));

        // A second product with the same abbreviation is refused with its message.
        TestDb::sink().clear();
        // The form now holds U000000002. Reusing the abbreviation SG makes the save hit the
        // duplicate-abbreviation check.
        type(name, "배");
        typeInto(child<QLineEdit>(&w, "txt약어"), "SG");
        QTest::keyClick(&w, Qt::Key_F5);
        QVERIFY(TestDb::sink().contains("입력하신 약어 [SG]는 다른 상품에 이미 등록되어 있습니다"));
        // After the refusal focus goes back to the offending field, so the user can correct it in
        // place.
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "txt약어"));
        typeInto(child<QLineEdit>(&w, "txt약어"), "BAE");
        QTest::keyClick(&w, Qt::Key_F5);
        // With the new abbreviation BAE the save goes through, which gives two products.
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 사용상품").toInt(), 2);

        // Find by initial consonants typed into the search field.
        auto *search = child<QLineEdit>(&w, "txt검색");
        // Index 0 searches by product name. The search field is enabled by hand so that keys reach
        // it.
        child<QComboBox>(&w, "cbo검색구분")->setCurrentIndex(0); // 상품명
        search->setEnabled(true);
        // ㅅㄱ are the initial consonants of 사과 (사 → ㅅ, 과 → ㄱ), so only "사과 주스" matches and "배" does
        // not.
        typeInto(search, "ㅅㄱ");
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(w.model()->totalRows(), 1);
        QCOMPARE(w.model()->value(0, "제품코드").toString(), QString("U000000001"));

        // Change: pick the row by keyboard, edit, F5.
        auto *list = child<QTableView>(&w, "grd제품");
        list->setFocus();
        // Down then Home lands the current row on the first result, and moving the current row
        // loads that product into the form.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(child<QLineEdit>(&w, "txt제품코드")->text(), QString("U000000001"));
        typeInto(name, "햇사과 주스");
        TestDb::sink().clear();
        QTest::keyClick(&w, Qt::Key_F5);
        QVERIFY(TestDb::sink().contains("상품을 저장했습니다."));
        QCOMPARE(Db::scalar("SELECT 제품명 FROM 사용상품 WHERE 제품코드 = 'U000000001'").toString(), QString("햇사과 주스"));

        // Delete: no keeps it, yes removes it from the list.
        TestDb::sink().answers = {false};
        QTest::keyClick(&w, Qt::Key_F8);
        QVERIFY(TestDb::sink().contains("[U000000001] 햇사과 주스 상품을 삭제하시겠습니까?"));
        QCOMPARE(Db::scalar("SELECT Del_Chk FROM 사용상품 WHERE 제품코드 = 'U000000001'").toInt(), 0);
        TestDb::sink().answers = {true};
        QTest::keyClick(&w, Qt::Key_F8);
        QCOMPARE(Db::scalar("SELECT Del_Chk FROM 사용상품 WHERE 제품코드 = 'U000000001'").toInt(), 1);
        QCOMPARE(w.model()->totalRows(), 0);
    }

    void duplicateBarcodeKeepsTheProductUnsaved()
    {
        ProductMasterScreen w;
        showActive(&w);
        type(child<QLineEdit>(&w, "txt제품명"), "우유");
        // The first product gets a full 13-digit barcode.
        typeInto(child<QLineEdit>(&w, "txt바코드"), "8801234567893");
        QTest::keyClick(&w, Qt::Key_F5);
        TestDb::sink().clear();
        type(child<QLineEdit>(&w, "txt제품명"), "두유");
        // This is the first barcode without its last digit 3. It is refused against 우유, so the
        // 12-digit form counts as the same barcode as 8801234567893.
        typeInto(child<QLineEdit>(&w, "txt바코드"), "880123456789");
        QTest::keyClick(&w, Qt::Key_F5);
        QVERIFY(TestDb::sink().contains("입력하신 바코드는 [U000000001] 우유 상품에 이미 등록되어 있습니다."));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 사용상품").toInt(), 1);
        // Focus returns to the barcode field and nothing is saved, leaving one row.
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "txt바코드"));
    }

    void printsExportsAndLabels()
    {
        ProductMasterScreen w;
        showActive(&w);
        type(child<QLineEdit>(&w, "txt제품명"), "라벨 상품");
        QTest::keyClick(&w, Qt::Key_F5);
        // The list is reloaded so that printing and export have the saved row.
        w.search();
        QCOMPARE(w.model()->totalRows(), 1);
        // Without the default forms printList reports that no print form exists, which is the
        // message checked next.
        Report::installDefaultForms();
        TestDb::sink().clear();
        w.printList();
        // On failure the first sink message is shown.
        QVERIFY2(!TestDb::sink().contains("출력양식을 찾을수 없습니다"), qPrintable(TestDb::sink().messages.value(0).text));
        w.exportList();
        // The export file is looked for where XlsxExport::path puts "제품목록".
        QVERIFY(QFile::exists(XlsxExport::path("제품목록")));
        // The product is picked first so that printLabels has a selection to work on. An empty
        // sink afterwards means no error was reported.
        w.select("U000000001");
        TestDb::sink().clear();
        w.printLabels();
        QVERIFY(TestDb::sink().messages.isEmpty());
    }

    void catalogueTakeOverByKeyboard()
    {
        // Three catalogue products (cls제품) with ten-digit codes and barcodes ending 1 to 3.
        for (int i = 1; i <= 3; ++i) {
            cls제품 c;
            c.제품코드 = QString("000000000%1").arg(i);
            c.제품명 = QString("표준 상품 %1").arg(i);
            c.바코드 = QString("880000000000%1").arg(i);
            QVERIFY(c.UpDate(0));
        }
        CatalogueScreen w;
        QCOMPARE(w.objectName(), QString("frm사용제품등록"));
        showActive(&w);
        fits(&w);
        QCOMPARE(w.model()->totalRows(), 3);
        auto *search = child<QLineEdit>(&w, "txt검색");
        QCOMPARE(QApplication::focusWidget(), search);
        // Searching "표준 상품 2" narrows the list to one row. Searching "표준" brings all three back
        // for the select-all that follows.
        type(search, "표준 상품 2");
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(w.model()->totalRows(), 1);
        typeInto(search, "표준");
        QTest::keyClick(search, Qt::Key_Return);
        w.list()->setFocus();
        // Ctrl+A selects every listed row, and F5 takes the selection over after one confirmation.
        QTest::keyClick(w.list(), Qt::Key_A, Qt::ControlModifier);
        TestDb::sink().answers = {true};
        QTest::keyClick(&w, Qt::Key_F5);
        QVERIFY(TestDb::sink().contains("선택한 3건의 표준상품을 사용상품으로 등록하시겠습니까?"));
        QVERIFY(TestDb::sink().contains("3건의 표준상품을 사용상품으로 등록했습니다."));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 사용상품 WHERE Del_Chk = 0").toInt(), 3);
        // Rows already taken over show 사용 in the 등록 column.
        QCOMPARE(w.model()->value(0, "등록").toString(), QString("사용"));
    }
    void everyScreenOpensFitsAndTakesKorean_data()
    {
        QTest::addColumn<QString>("form");
        // One data row per registered screen object name.
        for (const char *f : {"frm제품마스터", "frm사용제품등록", "frm제품마스터_List", "frm코드별제품", "frm상품디자인별관리", "frm미사용상품정리",
                              "frm제조회사명정리", "frm제품분류코드", "frm제품구분코드", "frm제품코드기초", "frm제품생성", "frm제품생성조회"})
            QTest::newRow(f) << QString::fromUtf8(f);
    }
    void everyScreenOpensFitsAndTakesKorean()
    {
        QFETCH(QString, form);
        // The screens must be registered before isBuilt and create can find them by name.
        ProductScreens::registerScreens();
        if (!qEnvironmentVariable("TARVIX_SHOTS").isEmpty()) {
            // Screenshot mode only: 30 products cycle through six names with alternating makers
            // and designs. Prices rise by 100 won per row for retail and 70 for purchase, so the
            // last row (i = 29) costs 3,900 and 2,730.
            const char *names[] = {"바른생수 2L", "싱싱버터쿠키 200g", "산들쌀국수 멀티팩", "다온바나나우유 4입", "새아침피자 2입", "햇사과 주스 1.5L"};
            for (int i = 0; i < 30; ++i) {
                cls사용제품 p;
                p.제품명 = QString::fromUtf8(names[i % 6]) + QString(" %1").arg(i);
                p.바코드 = cls사용제품::New바코드();
                p.제조사 = i % 2 ? "맑은샘식품" : "바다식품";
                p.디자인명 = i % 3 ? "기본" : "봄 신상";
                p.소매단가 = Money::won(1000 + 100 * i);
                p.입고단가 = Money::won(700 + 70 * i);
                p.UpDate(0);
            }
        }
        QVERIFY(ScreenRegistry::isBuilt(form));
        std::unique_ptr<QWidget> w(ScreenRegistry::create(form));
        QCOMPARE(w->objectName(), form);
        showActive(w.get());
        fits(w.get());
        const QString shots = qEnvironmentVariable("TARVIX_SHOTS");
        if (!shots.isEmpty()) {
            // What a user sees inside the main window at 1024x768 and 1366x768.
            for (const QSize s : {QSize(1010, 640), QSize(1350, 640)}) {
                // The two sizes match the work area of 1024- and 1366-wide main windows. The short
                // wait lets the layout settle before the grab, and the file is named
                // form-width.png.
                w->resize(s);
                QTest::qWait(50);
                w->grab().save(QString("%1/%2-%3.png").arg(shots, form).arg(s.width()));
            }
        }
        for (QLineEdit *e : w->findChildren<QLineEdit *>()) {
            // Fields that cannot take free text are skipped: hidden, read-only, masked, disabled
            // or validated ones, and those holding fewer than four characters, since "한글입력" is
            // four characters long.
            if (!e->isVisible() || e->isReadOnly() || !e->inputMask().isEmpty() || !e->isEnabled() || e->maxLength() < 4 || e->validator())
                continue;
            typeInto(e, "한글입력");
            QVERIFY2(e->text().contains("한글입력"), qPrintable(e->objectName()));
        }
    }

    void listOpensTheProductOnEnter()
    {
        ProductScreens::registerScreens();
        // User level 3 and 관리자로그인 = 0 are set before the list opens.
        app().UserLevel = 3;
        settings().store.set("관리자로그인", 0);
        for (int i = 1; i <= 3; ++i) {
            cls사용제품 p;
            p.제품명 = QString("상품 %1").arg(i);
            QVERIFY(p.UpDate(0));
        }
        ProductListScreen w;
        showActive(&w);
        QCOMPARE(w.model()->totalRows(), 3);
        auto *search = child<QLineEdit>(&w, "txt검색");
        typeInto(search, "상품 2");
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(w.model()->totalRows(), 1);
        w.list()->setFocus();
        // Down selects the one remaining row, and Enter opens it in the product master.
        QTest::keyClick(w.list(), Qt::Key_Down);
        QTest::keyClick(w.list(), Qt::Key_Return);
        QWidget *master = nullptr;
        // The master screen may be a top-level window itself or sit inside another top-level
        // window, so both cases are searched.
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->objectName() == "frm제품마스터" || t->findChild<QWidget *>("frm제품마스터"))
                master = t->objectName() == "frm제품마스터" ? t : t->findChild<QWidget *>("frm제품마스터");
        QVERIFY(master);
        // Codes were handed out in insert order, so "상품 2" is U000000002.
        QCOMPARE(child<QLineEdit>(master, "txt제품코드")->text(), QString("U000000002"));
        // The window holding the master was not created by this test, so it is closed and deleted
        // here to leave nothing open for later slots.
        master->window()->close();
        delete master->window();
    }

    void cleanUpScreensByKeyboard()
    {
        // Two makers differ only by "(주)", one product has an empty design name, and all three
        // products are new, so all three count as unused.
        for (const auto &[name, maker, design] : {std::tuple{"라면", "농심", "기본"}, std::tuple{"새우깡", "(주)농심", "기본"},
                                                  std::tuple{"케첩", "오뚜기", ""}}) {
            cls사용제품 p;
            p.제품명 = name;
            p.제조사 = maker;
            p.디자인명 = design;
            QVERIFY(p.UpDate(0));
        }
        {
            MakerNamesScreen w;
            showActive(&w);
            // The maker screen lists three distinct maker names.
            QCOMPARE(w.model()->totalRows(), 3);
            w.list()->setFocus();
            // Down, then Home, then Shift+Down select the first two rows, the two spellings to
            // merge. Enter in the new-name field renames both.
            QTest::keyClick(w.list(), Qt::Key_Down); // (주)농심
            QTest::keyClick(w.list(), Qt::Key_Home);
            QTest::keyClick(w.list(), Qt::Key_Down, Qt::ShiftModifier); // and 농심
            auto *name = child<QLineEdit>(&w, "txt새제조사명");
            typeInto(name, "농심");
            TestDb::sink().answers = {true};
            QTest::keyClick(name, Qt::Key_Return);
            QVERIFY(TestDb::sink().contains("2건 상품의 제조사명을 바꿨습니다."));
            // After the merge only two maker names are left.
            QCOMPARE(w.model()->totalRows(), 2);
        }
        {
            DesignScreen w;
            showActive(&w);
            // Two designs: 기본 and the empty one.
            QCOMPARE(w.designs()->totalRows(), 2);
            w.designList()->setFocus();
            QTest::keyClick(w.designList(), Qt::Key_Down); // 기본
            // Choosing 기본 lists its two products. Ctrl+A selects both and Enter renames them to
            // 여름.
            QCOMPARE(w.products()->totalRows(), 2);
            w.productList()->setFocus();
            QTest::keyClick(w.productList(), Qt::Key_A, Qt::ControlModifier);
            auto *design = child<QLineEdit>(&w, "txt새디자인명");
            typeInto(design, "여름");
            TestDb::sink().answers = {true};
            QTest::keyClick(design, Qt::Key_Return);
            QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 사용상품 WHERE 디자인명 = '여름'").toInt(), 2);
        }
        {
            UnusedProductsScreen w;
            showActive(&w);
            // Focus starts in the since field, and Enter there runs the search.
            QCOMPARE(QApplication::focusWidget(), w.sinceField());
            QTest::keyClick(w.sinceField(), Qt::Key_Return);
            QCOMPARE(w.model()->totalRows(), 3);
            w.list()->setFocus();
            // Down selects one row, and F8 deletes it after the yes answer, leaving two.
            QTest::keyClick(w.list(), Qt::Key_Down);
            TestDb::sink().answers = {true};
            QTest::keyClick(&w, Qt::Key_F8);
            QVERIFY(TestDb::sink().contains("선택한 1건의 상품을 삭제하시겠습니까?"));
            QVERIFY(TestDb::sink().contains("1건의 상품을 삭제했습니다."));
            QCOMPARE(w.model()->totalRows(), 2);
        }
    }
    void barcodeBarsFromZint()
    {
        // A valid EAN-13 gives 30 bars: 12 encoded digits at two bars each make 24, plus two bars
        // for each of the start, middle and end guards.
        const BarcodeLabels::Bars ean = BarcodeLabels::encode("8801234567893");
        QVERIFY2(ean.ok(), qPrintable(ean.error));
        QCOMPARE(ean.bars.size(), 30); // guards and two bars per digit
        QVERIFY(BarcodeLabels::encode("880123456789").ok()); // check digit added
        QVERIFY(!BarcodeLabels::encode("8801234567890").ok()); // wrong check digit
        // Text with letters and a dash is not EAN; it still encodes, as Code 128 by the variable's
        // name.
        const BarcodeLabels::Bars code128 = BarcodeLabels::encode("ABC-123");
        QVERIFY(code128.ok());
        QVERIFY(!BarcodeLabels::encode("").ok());
        // 25 labels make two pages of 3 x 8.
        QList<BarcodeLabels::Label> labels;
        // At 3 x 8 = 24 labels a page, 25 labels need two pages.
        for (int i = 0; i < 25; ++i)
            labels << BarcodeLabels::Label{"P1", "사과", "8801234567893", "", Money::won(1500), 1};
        const ReportDocument doc = BarcodeLabels::layout(labels);
        QCOMPARE(doc.pages.size(), 2);
        // The price 1500 prints with a digit separator and 원.
        QVERIFY(doc.pageTexts(0).contains("1,500원"));
    }

    void labelsPrintToPdf()
    {
        cls사용제품 p;
        p.제품명 = "라벨 사과";
        p.바코드 = "8801234567893";
        p.소매단가 = Money::won(2000);
        QVERIFY(p.UpDate(0));
        cls사용제품 none;
        none.제품명 = "바코드 없음";
        QVERIFY(none.UpDate(0));
        // This presenter writes into the program folder for this slot only.
        PdfPresenter pdf(TestDb::programFolder());
        setReportPresenter(&pdf);
        // An empty selection fails with its message, and so does a selection whose only product
        // has no barcode. A mix prints the products that have barcodes.
        QCOMPARE(BarcodeLabels::printProducts({}), ReportResult::Failed);
        QVERIFY(TestDb::sink().contains("라벨을 출력할 상품을 선택하십시오."));
        QCOMPARE(BarcodeLabels::printProducts({none.제품코드}), ReportResult::Failed);
        QVERIFY(TestDb::sink().contains("바코드가 있는 상품이 없습니다."));
        QCOMPARE(BarcodeLabels::printProducts({p.제품코드, none.제품코드}, 3), ReportResult::Shown);
        // More than 1000 bytes shows the PDF has real content.
        QVERIFY(QFileInfo(pdf.lastPath).size() > 1000);
        if (!qEnvironmentVariable("TARVIX_SHOTS").isEmpty())
            QFile::copy(pdf.lastPath, qEnvironmentVariable("TARVIX_SHOTS") + "/labels.pdf");
        // The local presenter dies with this function, so a static one is installed again before
        // returning.
        static PdfPresenter tmp(QDir::tempPath());
        setReportPresenter(&tmp);
    }

    void catalogueRefusedOnAChainStore()
    {
        // Store code 0002 is refused by the catalogue takeover as a chain store. The code is set
        // back to 0001 at the end.
        app().StoreCode = "0002";
        cls제품 c;
        c.제품코드 = "0000000001";
        c.제품명 = "표준";
        QVERIFY(c.UpDate(0));
        CatalogueScreen w;
        // The list is selected without showing the screen, and takeOverSelected is called
        // directly.
        w.list()->selectAll();
        QVERIFY(!w.takeOverSelected());
        QVERIFY(TestDb::sink().contains("체인점에서 볼 수 없는 메뉴 입니다"));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 사용상품").toInt(), 0);
        app().StoreCode = "0001";
    }
    void purchasePriceFillsTheSellingPrice()
    {
        // Automatic selling price is switched on with a rate of 20, an amount of 100 and rounding
        // setting 2.
        settings().store.set("판매단가자동등록", 1);
        settings().store.set("판매단가_적용률", 20);
        settings().store.set("판매단가_적용금액", 100);
        settings().store.set("판매단가_반올림", 2);
        ProductMasterScreen w;
        showActive(&w);
        auto *buy = child<QLineEdit>(&w, "txt입고단가");
        typeInto(buy, "1000");
        QTest::keyClick(buy, Qt::Key_Return);
        // The expected 1,300 equals 1,000 plus 20 percent plus 100. Enter also formats the
        // purchase price with a separator.
        QCOMPARE(child<QLineEdit>(&w, "txt소매단가")->text(), QString("1,300"));
        QCOMPARE(buy->text(), QString("1,000"));
        // Letters do not go into an amount.
        typeInto(buy, "1a2");
        // Letters typed into the amount are dropped: "1a2" becomes 12.
        QCOMPARE(buy->text(), QString("12"));
        // Automatic pricing is switched off again so that later slots start without it.
        settings().store.set("판매단가자동등록", 0);
    }
};

QTEST_MAIN(TestProductScreens)
#include "tst_product_screens.moc"
