// The partner price screens: their logic, their widgets, and the counter
// price a partner price set on them gives.
#include "ShopFixture.h"
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Settings.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Shell.h"
#include "core/ui/WindowPlacement.h"
#include "partners/ui/PriceScreens.h"
#include "partners/PriceLogic.h"
#include "partners/cls거래처마스터.h"
#include "partners/cls거래처별상품.h"
#include "partners/cls분류코드.h"
#include "partners/ui/PriceForms.h"
#include "partners/ui/PriceWidgets.h"
#include "pos/PosKind.h"
#include "pos/PosLookup.h"
#include "pos/PosPricing.h"
#include "pos/PosSettings.h"
#include "reports/Report.h"
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QDir>
#include <QFile>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
// Inserts a product row directly. 기본단가, 소매단가 and 도매단가 all take the same base price and 입고단가 takes
// cost. Design and barcode stay empty unless given, so design and barcode searches match only the
// products that set them.
void addProduct(const QString &code, const QString &name, const QString &cls, qint64 cost, qint64 base,
                const QString &design = QString(), const QString &barcode = QString())
{
    Db::run("INSERT INTO 사용상품 (제품코드, 제품명, 제품분류, 입고단가, 기본단가, 소매단가, 도매단가, 디자인명, 바코드, Del_Chk) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
            {code, name, cls, Money::won(cost).toDb(), Money::won(base).toDb(), Money::won(base).toDb(), Money::won(base).toDb(), design,
             barcode});
}

using ShopFixture::addPartner;

// Counts a partner's rows with Del_Chk 0, so the count reads the same whether a delete removes a
// row or flags it.
int liveRows(const QString &partner)
{
    return Db::scalar("SELECT COUNT(*) FROM 거래처별상품 WHERE 거래처코드 = ? AND Del_Chk = 0", {partner}).toInt();
}

// Korean text as an input method commits it.
void typeIme(QWidget *w, const QString &text)
{
    // The text arrives as one committed input-method string, the way a Korean input method hands
    // over a finished word, rather than as key presses.
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

// The counter's unit price of a product for a partner on a date (sale, retail kind).
Money counterPrice(const QString &partner, const QString &product, const QString &date)
{
    // Reads the current POS settings, so a test must set 단가단계 before calling.
    PosSettings s = PosSettings::current();
    PosDbLookup lookup;
    ProductRow row;
    // When the product code isn't found the result is -1 won, a price no test expects, so the
    // comparison fails visibly.
    if (!lookup.byCode(product, row))
        return Money::won(-1);
    // The lookup window runs from the date to the date with 999999 appended. For example, 20240510
    // gives 20240510 to 20240510999999.
    const PosPriceData data = lookup.priceData(s, row, PosKind::매출소매, partner, date, date + "999999");
    // unitPrice works from the same settings, row and fetched data for a retail sale, and only its
    // price is kept.
    return PosPricing::unitPrice(s, row, PosKind::매출소매, true, date, data).price;
}
}

class TestPriceScreens : public QObject
{
    Q_OBJECT

    RecordingSink &sink() { return TestDb::sink(); }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(9, 0, 0)));
        sink().clear();
        sink().answers.clear();
        // Each question is answered yes unless a test queues answers.
        sink().defaultAnswer = true;
    }

    // A partner price entered on the partner products screen is what the
    // counter charges from its date on; before it the product's own price.
    void partnerPriceAppliesAtCounter_data()
    {
        // Each row gives a counter date and the expected unit price. The product's own 1200
        // applies before the first partner row, 1000 from 2024-03-01 and 900 from 2024-05-01. The
        // day before the second row is still at 1000.
        QTest::addColumn<QString>("date");
        QTest::addColumn<qint64>("price");
        QTest::newRow("before any row") << "20240228" << qint64(1200);
        QTest::newRow("first row") << "20240301" << qint64(1000);
        QTest::newRow("day before second") << "20240430" << qint64(1000);
        QTest::newRow("second row") << "20240501" << qint64(900);
        QTest::newRow("later") << "20241231" << qint64(900);
    }
    void partnerPriceAppliesAtCounter()
    {
        QFETCH(QString, date);
        QFETCH(qint64, price);
        // The price level is stored before counterPrice reads PosSettings::current().
        settings().store.set("단가단계", 1);
        addProduct("P001", "사과주스", "01", 700, 1200);
        const QString partner = addPartner("한빛상회", 1);

        PricePartnerProductsForm f;
        f.partners->search();
        QVERIFY(f.partners->choose(partner));
        // Choosing a partner sets the logic's partner, which adding a row needs.
        QCOMPARE(f.logic.partner, partner);
        f.products->text->setText("사과");
        QVERIFY(f.products->search());
        QCOMPARE(f.products->currentCode(), QString("P001"));
        // Before anything is typed, the out price field offers the product's 1200.
        QCOMPARE(f.outPrice->text(), Money::won(1200).format()); // the product's price is offered
        // Two rows for the same product on different dates: 1000 from March 1 and 900 from May 1.
        for (const auto &[d, out] : {std::pair{QDate(2024, 3, 1), 1000}, std::pair{QDate(2024, 5, 1), 900}}) {
            f.date->setDate(d);
            f.outPrice->setText(QString::number(out));
            f.remark->setText("특별 단가");
            f.findChild<QPushButton *>("cmd추가")->click();
        }
        // Both rows are kept, since their dates differ.
        QCOMPARE(f.rowsModel->totalRows(), 2);
        QCOMPARE(counterPrice(partner, "P001", date), Money::won(price));
        // The data class's price function agrees.
        if (price != 1200) {
            cls거래처별상품 c;
            QCOMPARE(c.Proc거래처별단가(partner, "P001", date, cls거래처별상품::모드_거래처별단가, 1), Money::won(price));
        }
    }

    // The partner products screen by keyboard alone: partner, product, prices, add.
    void partnerProductsByKeyboard()
    {
        addProduct("P001", "사과주스", "01", 700, 1200);
        const QString partner = addPartner("한빛상회", 1);
        addPartner("가람유통", 1);
        PricePartnerProductsForm f;
        // The form must be shown and active for the hasFocus checks to hold, since Qt keeps the
        // focus widget only for the active window.
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(f.partners->filter()->hasFocus());
        typeIme(f.partners->filter(), "한빛");
        // Return in the filter picks the one matching partner and moves focus to the list, and
        // Return there moves on to the product text.
        QTest::keyClick(f.partners->filter(), Qt::Key_Return);
        QCOMPARE(f.logic.partner, partner);
        QVERIFY(f.partners->view()->hasFocus());
        QTest::keyClick(f.partners->view(), Qt::Key_Return);
        QVERIFY(f.products->text->hasFocus());
        typeIme(f.products->text, "사과");
        // Return runs the product search and focuses the result list, and Return there accepts the
        // product and moves to the date.
        QTest::keyClick(f.products->text, Qt::Key_Return);
        QVERIFY(f.products->view->hasFocus());
        QTest::keyClick(f.products->view, Qt::Key_Return);
        QVERIFY(f.date->hasFocus());
        // Tab walks the date's sections, then leaves it.
        for (int i = 0; i < 4 && !f.inPrice->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The loop tabs from whichever widget holds focus, at most four times, and stops once
        // inPrice has it.
        QVERIFY(f.inPrice->hasFocus());
        QTest::keyClick(f.inPrice, Qt::Key_Tab);
        QVERIFY(f.outPrice->hasFocus());
        // Selecting all first makes 990 replace the offered 1200 instead of being appended to it.
        f.outPrice->selectAll();
        QTest::keyClicks(f.outPrice, "990");
        QTest::keyClick(f.outPrice, Qt::Key_Tab);
        typeIme(f.remark, "월간 특가");
        // Return in the remark adds the row, as the add button would.
        QTest::keyClick(f.remark, Qt::Key_Return);
        QCOMPARE(f.rowsModel->totalRows(), 1);
        QCOMPARE(Money::fromDb(f.rowsModel->value(0, "출고단가")), Money::won(990));
        QCOMPARE(f.rowsModel->value(0, "비고").toString(), QString("월간 특가"));
        // F8 deletes the row after the question.
        PriceUi::selectRow(f.rowsView, 0);
        f.rowsView->setFocus();
        // F8 on the row list asks before deleting, and the default yes removes the row.
        QTest::keyClick(f.rowsView, Qt::Key_F8);
        QVERIFY(sink().contains("을 삭제합니까?"));
        QCOMPARE(f.rowsModel->totalRows(), 0);
    }

    void partnerProductsRefusals()
    {
        addProduct("P001", "사과주스", "01", 700, 1200, "여름");
        addProduct("P002", "포도주스", "01", 700, 1300, "여름");
        const QString partner = addPartner("한빛상회", 1);
        PricePartnerProducts logic;
        // Without a partner every add is refused with a prompt to choose one.
        QVERIFY(!logic.addProduct("P001", "20240301", Money::won(1), Money::won(2), {}));
        QVERIFY(sink().contains("거래처 선택후 상품을 선택해 주십시요"));
        logic.partner = partner;
        QVERIFY(logic.addProduct("P001", "20240301", Money::won(1), Money::won(2), {}));
        sink().clear();
        // 2024-03-01 with dashes is the same day as 20240301, so a second P001 row is a duplicate
        // even with a different out price. The message shows the dashed form.
        QVERIFY(!logic.addProduct("P001", "2024-03-01", Money::won(1), Money::won(3), {}));
        QVERIFY(sink().contains("2024-03-01 일자료 중복된 상품 등록을 시도하였습니다."));
        // A design with one product already priced that day is refused as a whole.
        sink().clear();
        // 여름 covers P001 and P002, and P001 already has a 2024-03-01 row. So neither product is
        // added and the count stays 1.
        QVERIFY(!logic.addDesign("여름", "20240301", Money::won(1), Money::won(2), {}));
        QVERIFY(sink().contains("2024-03-01 일자로 중복된 디자인 등록을 시도하였습니다."));
        QCOMPARE(liveRows(partner), 1);
        // On 2024-04-01 both design products are added, giving 3 rows.
        QVERIFY(logic.addDesign("여름", "20240401", Money::won(1), Money::won(2), {}));
        QCOMPARE(liveRows(partner), 3);
        // Moving a row onto a date the product already starts on.
        const QString key = cls거래처별상품().중복체크(partner, "P001", "20240401");
        sink().clear();
        // P001 already starts on 2024-03-01, so the move is refused.
        QVERIFY(!PricePartnerProducts::change(key, "20240301", Money::won(1), Money::won(2), {}));
        QVERIFY(sink().contains("일자에 적용을 시작하는 같은 상품이 존재합니다."));
        // A free date is accepted, and the record is read back to check the new date and out
        // price.
        QVERIFY(PricePartnerProducts::change(key, "20240402", Money::won(1), Money::won(5), "수정"));
        cls거래처별상품 r;
        QVERIFY(r.RecordSelect(key));
        QCOMPARE(r.적용일자, QString("20240402"));
        QCOMPARE(r.출고단가, Money::won(5));
    }

    void partnerProductsDeleteAsks()
    {
        addProduct("P001", "사과주스", "01", 700, 1200);
        const QString partner = addPartner("한빛상회", 1);
        PricePartnerProductsForm f;
        f.partners->search();
        QVERIFY(f.partners->choose(partner));
        QVERIFY(f.logic.addProduct("P001", "20240301", Money::won(1), Money::won(2), {}));
        f.reloadRows();
        PriceUi::selectRow(f.rowsView, 0);
        // The first question is answered no and the row stays. The question names the product and
        // the dashed date.
        sink().answers = {false};
        f.findChild<QPushButton *>("cmd삭제")->click();
        QCOMPARE(sink().messages.last().text, QString("선택된 사과주스 (2024-03-01) 을 삭제합니까?"));
        QCOMPARE(liveRows(partner), 1);
        f.findChild<QPushButton *>("cmd삭제")->click(); // default answer yes
        QCOMPARE(liveRows(partner), 0);
        // The screen's list reloads after the delete.
        QCOMPARE(f.rowsModel->totalRows(), 0);
    }

    void productSearchAsksBeforeListingAll()
    {
        addProduct("P001", "사과주스", "01", 700, 1200, QString(), "8801");
        addProduct("P002", "포도주스", "01", 700, 1300);
        PricePartnerProductsForm f;
        // An empty search text asks before listing every product. Answered no, search returns
        // false and lists nothing.
        sink().answers = {false};
        QVERIFY(!f.products->search());
        QVERIFY(sink().contains("전체 상품 목록을 보시겠습니까?"));
        QCOMPARE(f.products->model->totalRows(), 0);
        // The default yes lists both products.
        QVERIFY(f.products->search());
        QCOMPARE(f.products->model->totalRows(), 2);
        f.products->how->setCurrentIndex(1); // barcode
        // Only P001 was given barcode 8801.
        f.products->text->setText("8801");
        QVERIFY(f.products->search());
        QCOMPARE(f.products->model->totalRows(), 1);
        QCOMPARE(f.products->currentCode(), QString("P001"));
    }

    void partnersOfProductChangeAndDelete()
    {
        addProduct("P001", "사과주스", "01", 700, 1200);
        const QString a = addPartner("가나상회", 1);
        const QString b = addPartner("다라상회", 2);
        PricePartnerProducts l;
        l.partner = a;
        // Both partners price P001 from the same date, 1000 for a and 1100 for b.
        QVERIFY(l.addProduct("P001", "20240301", Money::won(700), Money::won(1000), {}));
        l.partner = b;
        QVERIFY(l.addProduct("P001", "20240301", Money::won(700), Money::won(1100), {}));
        PricePartnersOfProductForm f;
        f.products->text->setText("사과");
        QVERIFY(f.products->search());
        QCOMPARE(f.rowsModel->totalRows(), 2);
        // Rows are listed with 가나상회 first.
        QCOMPARE(f.rowsModel->value(0, "거래처명").toString(), QString("가나상회"));
        // Selecting a row loads its out price into the editor.
        PriceUi::selectRow(f.rowsView, 1);
        QCOMPARE(f.outPrice->text(), Money::won(1100).format());
        // Text with a thousands separator is read as 1050, and the change reaches the price the
        // data class returns for b.
        f.outPrice->setText("1,050");
        f.findChild<QPushButton *>("cmd수정")->click();
        QCOMPARE(cls거래처별상품().Proc거래처별단가(b, "P001", "20240510", 2, 1), Money::won(1050));
        PriceUi::selectRow(f.rowsView, 0);
        // Deleting a's row leaves b's, so a has no live rows left.
        f.findChild<QPushButton *>("cmd삭제")->click();
        QVERIFY(sink().contains("선택하신 자료를 삭제 하시겠습니까?"));
        QCOMPARE(f.rowsModel->totalRows(), 1);
        QCOMPARE(liveRows(a), 0);
    }

    void partnerRateScreen()
    {
        addProduct("P001", "사과주스", "01", 3000, 5000);
        const QString a = addPartner("가나상회", 1);
        const QString cust = addPartner("손님", 3);
        Q_UNUSED(cust)
        PricePartnerRatesForm f;
        QCOMPARE(f.model->totalRows(), 1); // sales partners and branch stores only
        PriceUi::selectRow(f.view, 0);
        // A 10% rate on the 5000 base gives 4500 through the data class's price function.
        f.rate->setValue(10);
        f.remark->setText("연간 계약");
        f.findChild<QPushButton *>("cmd저장")->click();
        cls거래처마스터 p;
        QVERIFY(p.RecordSelect(a));
        QCOMPARE(p.할인율, 10.0);
        QCOMPARE(p.특이사항, QString("연간 계약"));
        QCOMPARE(cls거래처별상품().Proc거래처별단가(a, "P001", "20240510", 1, 1), Money::won(4500));
        // Rates above 100 are refused with the range message.
        QVERIFY(!PricePartnerRates::save(a, 120, {}));
        QVERIFY(sink().contains("할인율은 0 에서 100 사이로 입력하십시요."));
    }

    void classRateScreen()
    {
        // Two classifications exist, and the product belongs to 01.
        Db::run("INSERT INTO 상품분류코드 (분류코드, 분류명칭, Del_Chk) VALUES ('01', '음료', 0), ('02', '과자', 0)");
        addProduct("P001", "사과주스", "01", 3000, 5000);
        const QString a = addPartner("가나상회", 1);
        PriceClassRatesForm f;
        f.partners->search();
        QVERIFY(f.partners->choose(a));
        f.classification->setCurrentIndex(f.classification->findData("01"));
        // 20% on 5000 gives 4000.
        f.rate->setValue(20);
        f.findChild<QPushButton *>("cmd저장")->click();
        QCOMPARE(f.model->totalRows(), 1);
        QCOMPARE(cls거래처별상품().Proc거래처별단가(a, "P001", "20240510", 3, 1), Money::won(4000));
        // Saving again rewrites the classification's row.
        f.rate->setValue(10);
        // Saving the same classification at 10% replaces its row instead of adding one, and the
        // price becomes 4500.
        f.findChild<QPushButton *>("cmd저장")->click();
        QCOMPARE(f.model->totalRows(), 1);
        QCOMPARE(cls거래처별상품().Proc거래처별단가(a, "P001", "20240510", 3, 1), Money::won(4500));
        PriceUi::selectRow(f.view, 0);
        // The question names the classification, and after the delete the price function returns
        // an empty Money.
        f.findChild<QPushButton *>("cmd삭제")->click();
        QVERIFY(sink().contains("선택된 음료 을 삭제합니까?"));
        QCOMPARE(f.model->totalRows(), 0);
        QCOMPARE(cls거래처별상품().Proc거래처별단가(a, "P001", "20240510", 3, 1), Money());
    }

    void groupRateOverwritesPartners()
    {
        // Creates a partner classification, whose new code is given to two partners.
        cls거래처분류코드 c;
        c.분류명칭 = "우수거래처";
        QVERIFY(c.UpDate(0));
        // The third argument is the partner's own rate: 3 for a, 7 for b and 5 for other, which
        // has no classification.
        const QString a = addPartner("가나상회", 1, 3, c.분류코드);
        const QString b = addPartner("다라상회", 2, 7, c.분류코드);
        const QString other = addPartner("마바상회", 1, 5);
        PriceGroupRatesForm f;
        // The screen lists one group, holding its two partners.
        QCOMPARE(f.model->totalRows(), 1);
        QCOMPARE(f.model->value(0, "거래처수").toInt(), 2);
        PriceUi::selectRow(f.view, 0);
        f.rate->setValue(12.5);
        // Answered no, a keeps its 3.
        sink().answers = {false};
        f.findChild<QPushButton *>("cmd저장")->click();
        cls거래처마스터 p;
        QVERIFY(p.RecordSelect(a));
        QCOMPARE(p.할인율, 3.0);
        // Answered yes, the group's 12.5 overwrites both members. The partner outside the group
        // keeps 5, and the list shows the new rate.
        f.findChild<QPushButton *>("cmd저장")->click();
        for (const QString &code : {a, b}) {
            QVERIFY(p.RecordSelect(code));
            QCOMPARE(p.할인율, 12.5);
        }
        QVERIFY(p.RecordSelect(other));
        QCOMPARE(p.할인율, 5.0);
        QCOMPARE(f.model->value(0, "할인율").toDouble(), 12.5);
    }

    void priceInquiryShowsPartnerPrice()
    {
        addProduct("P001", "사과주스", "01", 700, 1200);
        addProduct("P002", "포도주스", "01", 700, 1300);
        const QString a = addPartner("가나상회", 1);
        PricePartnerProducts l;
        l.partner = a;
        // Two P001 rows for a: 1000 from March 1 and 950 from June 1.
        QVERIFY(l.addProduct("P001", "20240301", Money::won(650), Money::won(1000), {}));
        QVERIFY(l.addProduct("P001", "20240601", Money::won(650), Money::won(950), {}));
        PriceInquiryForm f;
        QVERIFY(f.partners->choose(a));
        // Empty text lists every product once the default yes answers the question.
        f.text->clear(); // every product, after the question
        // On May 10 the June row isn't in force yet, so the March row with 1000 applies.
        f.date->setDate(QDate(2024, 5, 10));
        f.search();
        QCOMPARE(f.model->totalRows(), 2);
        const int row = f.model->find("제품코드", "P001");
        QCOMPARE(Money::fromDb(f.model->value(row, "거래처출고단가")), Money::won(1000));
        QCOMPARE(f.model->value(row, "적용일자").toString(), QString("20240301"));
        // P002 has no partner row, so its partner price is null rather than zero.
        QVERIFY(f.model->value(f.model->find("제품코드", "P002"), "거래처출고단가").isNull());
        QCOMPARE(f.count->text(), QString("2 건"));
    }

    void productRatesScreen()
    {
        addProduct("P001", "사과주스", "01", 700, 5000);
        PriceProductRatesForm f;
        f.products->text->setText("사과");
        QVERIFY(f.products->search());
        f.date->setDate(QDate(2024, 3, 1));
        f.rate->setValue(10);
        f.findChild<QPushButton *>("cmd추가")->click();
        QCOMPARE(f.model->totalRows(), 1);
        // A second rate starting on the same day is refused, and the list stays at one row.
        f.findChild<QPushButton *>("cmd추가")->click();
        QVERIFY(sink().contains("2024-03-01 일자에 적용을 시작하는 할인율이 이미 있습니다."));
        QCOMPARE(f.model->totalRows(), 1);
        // Counter price with product discount rates (price level 4).
        settings().store.set("단가단계", 4);
        // With only the product's rate applying, 10% off 5000 gives 4500.
        QCOMPARE(counterPrice("X00001", "P001", "20240510"), Money::won(4500));
        PriceUi::selectRow(f.view, 0);
        f.rate->setValue(20);
        // Changing the selected rate to 20% gives 4000.
        f.findChild<QPushButton *>("cmd수정")->click();
        QCOMPARE(counterPrice("X00001", "P001", "20240510"), Money::won(4000));
        PriceUi::selectRow(f.view, 0);
        // After the delete the counter falls back to the product's 5000.
        f.findChild<QPushButton *>("cmd삭제")->click();
        QVERIFY(sink().contains("2024-03-01 일자 할인율을 삭제합니까?"));
        QCOMPARE(f.model->totalRows(), 0);
        QCOMPARE(counterPrice("X00001", "P001", "20240510"), Money::won(5000));
    }

    // The price lists print through the shipped forms.
    void prints()
    {
        Db::run("INSERT INTO 상품분류코드 (분류코드, 분류명칭, Del_Chk) VALUES ('01', '음료', 0)");
        addProduct("P001", "사과주스", "01", 700, 1200);
        const QString a = addPartner("한빛상회", 1, 5);
        PricePartnerProducts l;
        l.partner = a;
        QVERIFY(l.addProduct("P001", "20240301", Money::won(650), Money::won(1000), "특가"));
        QVERIFY(PriceClassRates::save(a, "01", 10, "음료 할인"));
        // The local presenter records the title of the last report and how many were shown.
        PdfPresenter pdf(QDir::tempPath());
        setReportPresenter(&pdf);
        PricePartnerProductsForm f1;
        // A filter matching no partner leaves nothing chosen, so printing asks for a partner.
        f1.partners->filter()->setText("없는거래처");
        f1.partners->search();
        f1.findChild<QPushButton *>("cmd인쇄")->click();
        QVERIFY(sink().contains("출력할 거래처를 선택하세요"));
        f1.partners->filter()->clear();
        f1.partners->search();
        QVERIFY(f1.partners->choose(a));
        f1.findChild<QPushButton *>("cmd인쇄")->click();
        QCOMPARE(pdf.lastTitle, QString(" 거래처 단가목록"));
        PricePartnerRatesForm f2;
        f2.findChild<QPushButton *>("cmd인쇄")->click();
        QCOMPARE(pdf.lastTitle, QString("거래처별할인률 목록"));
        PriceClassRatesForm f3;
        f3.findChild<QPushButton *>("cmd인쇄")->click();
        QCOMPARE(pdf.lastTitle, QString("거래처별상품종류별단가관리 목록"));
        // Three prints went through, one per form.
        QCOMPARE(pdf.shown, 3);
        QVERIFY(!sink().contains("출력양식을 찾을수 없습니다"));
        // A removed form names itself.
        QVERIFY(QFile::remove(Report::formPath("거래처별할인률관리")));
        f2.findChild<QPushButton *>("cmd인쇄")->click();
        QVERIFY(sink().contains("거래처별할인률관리 출력양식을 찾을수 없습니다"));
        // The presenter is cleared before the local pdf goes out of scope.
        setReportPresenter(nullptr);
    }

    void everyScreenIsRegistered()
    {
        // Registration runs before the registry is asked for any screen. Each name must build a
        // widget whose object name is that name and whose title isn't empty.
        PriceScreens::registerScreens();
        for (const char *name : {"frm거래처별상품", "frm거래처상품별조회", "frm거래처별할인율관리", "frm거래처별상품종류별단가관리",
                                 "frm거래처분류별할인율관리", "frm단가조회", "frm상품단가할인율관리", "frm사은점수관리", "frm포인트대상조회",
                                 "frm사은행사조회"}) {
            const QString form = QString::fromUtf8(name);
            QVERIFY2(ScreenRegistry::isBuilt(form), name);
            std::unique_ptr<QWidget> w(ScreenRegistry::create(form));
            QCOMPARE(w->objectName(), form);
            QVERIFY(!w->windowTitle().isEmpty());
        }
    }

    // Screenshots of every screen in a main window as large as the screen
    // (run under Xvfb with TARVIX_SHOT_DIR set and QT_QPA_PLATFORM=xcb).
    void shots()
    {
        // Runs only with TARVIX_SHOT_DIR set.
        const QString dir = qEnvironmentVariable("TARVIX_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("TARVIX_SHOT_DIR not set");
        addProduct("P001", "사과주스 1.5L", "01", 700, 1200);
        addProduct("P002", "포도주스 1.5L", "01", 800, 1300);
        const QString a = addPartner("한빛상회", 1, 5);
        addPartner("가람유통", 2, 3);
        PricePartnerProducts l;
        l.partner = a;
        QVERIFY(l.addProduct("P001", "20240301", Money::won(650), Money::won(1000), "특가"));
        PriceScreens::registerScreens();
        // Saved window placements are forgotten so each screen opens at its default place.
        WindowPlacement::forget();
        const QSize screen = QGuiApplication::primaryScreen()->size();
        for (const char *name : {"frm거래처별상품", "frm거래처상품별조회", "frm거래처별할인율관리", "frm거래처별상품종류별단가관리",
                                 "frm거래처분류별할인율관리", "frm단가조회", "frm상품단가할인율관리", "frm사은점수관리", "frm포인트대상조회",
                                 "frm사은행사조회"}) {
            // A fresh main window per screen, 30 pixels shorter than the screen, with a menu, a
            // status bar and an MDI area for the shell to show screens in.
            QMainWindow mw;
            mw.menuBar()->addMenu("거래처관리");
            mw.statusBar()->showMessage("KvMain.db");
            auto *area = new QMdiArea(&mw);
            mw.setCentralWidget(area);
            mw.setGeometry(QRect(QPoint(0, 0), screen - QSize(0, 30)));
            mw.show();
            QVERIFY(QTest::qWaitForWindowExposed(&mw));
            // The shell is pointed at this window's area and reset after each shot, so it never
            // keeps an area that is destroyed with its window.
            Shell::instance().setMdiArea(area);
            QVERIFY(Shell::instance().showScreen(QString::fromUtf8(name)));
            // The wait lets the screen lay out before the grab, and each file is named by screen
            // name and screen width.
            QTest::qWait(200);
            QVERIFY(mw.grab().save(dir + "/" + QString::fromUtf8(name) + "_" + QString::number(screen.width()) + ".png"));
            Shell::instance().closeAllScreens();
            Shell::instance().setMdiArea(nullptr);
        }
    }

    void screensFit_data()
    {
        // One row per price screen, seven in all, in the order of the switch below.
        QTest::addColumn<int>("which");
        for (int i = 0; i < 7; ++i)
            QTest::newRow(QByteArray::number(i).constData()) << i;
    }
    void screensFit()
    {
        QFETCH(int, which);
        std::unique_ptr<QWidget> w;
        switch (which) {
        case 0: w.reset(new PricePartnerProductsForm); break;
        case 1: w.reset(new PricePartnersOfProductForm); break;
        case 2: w.reset(new PricePartnerRatesForm); break;
        case 3: w.reset(new PriceClassRatesForm); break;
        case 4: w.reset(new PriceGroupRatesForm); break;
        case 5: w.reset(new PriceInquiryForm); break;
        default: w.reset(new PriceProductRatesForm); break;
        }
        // The main window's menu, tool and status bars take about 130 pixels of 768.
        const QSize min = w->minimumSizeHint();
        QVERIFY2(min.width() <= 1000 && min.height() <= 620, qPrintable(QString("%1x%2").arg(min.width()).arg(min.height())));
        QVERIFY(w->size().width() <= 1010 && w->size().height() <= 630);
        // Screens must also start at least 800 pixels wide.
        QVERIFY(w->size().width() >= 800);
        // With TARVIX_SHOT_DIR set, each screen is also saved as price<which>.png.
        const QString shots = qEnvironmentVariable("TARVIX_SHOT_DIR");
        if (!shots.isEmpty()) {
            w->show();
            QVERIFY(w->grab().save(shots + "/price" + QString::number(which) + ".png"));
        }
    }
};

QTEST_MAIN(TestPriceScreens)
#include "tst_price_screens.moc"
