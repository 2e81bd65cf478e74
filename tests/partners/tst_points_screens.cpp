// The points screens: manual entries, the recalculation, the targets and the event inquiry.
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/ui/QueryListModel.h"
#include "partners/PointsLogic.h"
#include "partners/cls거래처마스터.h"
#include "partners/cls사은점수이력.h"
#include "partners/ui/PointsForms.h"
#include "partners/ui/PriceWidgets.h"
#include "reports/Report.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace {
// Creates a customer through the data class and returns its new code, or an empty string when
// UpDate(0) fails. The 선택 flag is then written with a direct UPDATE, and the targets test's
// selected-only filter reads it.
QString addCustomer(const QString &name, const QString &cls = QString(), int selected = 0)
{
    cls거래처마스터 p;
    p.거래처명 = name;
    p.거래구분 = 3;
    p.거래처분류 = cls;
    if (!p.UpDate(0))
        return QString();
    Db::run("UPDATE 거래처마스터 SET 선택 = ? WHERE 거래처코드 = ?", {selected, p.거래처코드});
    return p.거래처코드;
}

// Reads the customer's stored balance. A row that isn't there gives a null value, which toLongLong
// turns into 0.
qint64 currentPoints(const QString &c)
{
    return Db::scalar("SELECT 현재포인트 FROM 거래처마스터 WHERE 거래처코드 = ?", {c}).toLongLong();
}

// Writes a slip row straight into 전표마스터, with the whole amount as cash and no card part, so no
// points are written with it. Its points appear only once a recalculation reads the slip.
void addSlip(const QString &date, const QString &no, const QString &customer, int kind, qint64 cash)
{
    Db::run("INSERT INTO 전표마스터 (작업일자, 전표번호, 거래처코드, 전표종류, 거래금액, 현금, 카드, Del_Chk, 매장코드) "
            "VALUES (?, ?, ?, ?, ?, ?, 0, 0, '0001')",
            {date, no, customer, kind, Money::won(cash).toDb(), Money::won(cash).toDb()});
}

// The running balances of a customer's live rows equal their running sums.
bool balancesAreRunningSums(const QString &c)
{
    // Rows are walked in the order the balances are kept: date, then entry number, then 사용구분
    // descending. For entries +300 and -120 the expected balances are 300, then 180. The final sum
    // must also match 현재포인트, and with no rows the sum 0 is compared.
    const Db::Rows rows = Db::select("SELECT 사용점수, 현재점수 FROM 사은점수이력 WHERE 거래처코드 = ? AND Del_Chk = 0 "
                                     "ORDER BY 작업일자, 작업번호, 사용구분 DESC",
                                     {c});
    qint64 sum = 0;
    for (const QVariantList &r : rows) {
        sum += r.at(0).toLongLong();
        if (r.at(1).toLongLong() != sum)
            return false;
    }
    return sum == currentPoints(c);
}
}

class TestPointsScreens : public QObject
{
    Q_OBJECT

    RecordingSink &sink() { return TestDb::sink(); }

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        // Static so the PDF presenter outlives this function and stays in place for every test
        // function that prints.
        static PdfPresenter pdf(QDir::tempPath());
        setReportPresenter(&pdf);
    }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(9, 0, 0)));
        // With these settings 1000 won of a slip earns 1 point and a point is worth 10 won. So 300
        // points show as 3000, and a 12340 sale earns 12.
        settings().store.set("sc포인트사용여부", 1);
        settings().store.set("sc포인트적용금액", "1000");
        settings().store.set("sc적용포인트", "1");
        settings().store.set("sc1점환산금액", "10");
        settings().store.set("포인트_반올림", 0);
        sink().clear();
        sink().answers.clear();
        // Questions are answered yes unless answers are queued in sink().answers, which are used
        // first. The tests queue a single false to reach the refusal path.
        sink().defaultAnswer = true;
    }

    void manualEntries()
    {
        const QString c = addCustomer("김하늘");
        PointsManagerForm f;
        f.customers->search();
        QVERIFY(f.customers->choose(c));
        f.date->setDate(QDate(2024, 5, 1));
        // 0 points are refused before anything is asked.
        f.findChild<QPushButton *>("cmd저장")->click();
        // Only the error is recorded, which shows the save question was never reached.
        QCOMPARE(sink().messages.size(), 1);
        QCOMPARE(sink().messages.first().title, QString("저장오류"));
        QCOMPARE(sink().messages.first().text, QString("0원이 입력되었습니다. 확인후 다시 저장하시기 바랍니다"));
        // Answering no saves nothing.
        f.points->setValue(300);
        // 300 points at 10 won each give the 3000 value shown.
        QCOMPARE(f.value->text(), Money::won(3000).format());
        sink().answers = {false};
        f.findChild<QPushButton *>("cmd저장")->click();
        QCOMPARE(sink().messages.last().title, QString("자료저장"));
        QCOMPARE(sink().messages.last().text, QString("자료를 저장할까요?"));
        // The queued false is used up by this question, so nothing is saved.
        QCOMPARE(f.model->totalRows(), 0);
        f.findChild<QPushButton *>("cmd저장")->click();
        // This click falls back to the default yes and saves.
        QCOMPARE(f.model->totalRows(), 1);
        // Manual entries are numbered from 900001, and the newest entry shows in row 0.
        QCOMPARE(f.model->value(0, "작업번호").toString(), QString("900001"));
        QCOMPARE(f.model->value(0, "비고").toString(), QString("임의등록"));
        // 환산단가 keeps the value, 300 × 10 = 3000 won.
        QCOMPARE(Money::fromDb(f.model->value(0, "환산단가")), Money::won(3000));
        // A use with a typed remark; line breaks go.
        f.usage->setCurrentIndex(1);
        // Index 1 of usage makes a use, stored as a negative 사용점수, so 300 - 120 leaves 180.
        f.points->setValue(120);
        f.remark->setText("선물\n교환");
        f.findChild<QPushButton *>("cmd저장")->click();
        QCOMPARE(f.model->totalRows(), 2);
        QCOMPARE(f.model->value(0, "작업번호").toString(), QString("900002"));
        // The line break in the remark is dropped, not replaced by a space.
        QCOMPARE(f.model->value(0, "비고").toString(), QString("선물교환"));
        QCOMPARE(f.model->value(0, "사용점수").toLongLong(), -120LL);
        QCOMPARE(currentPoints(c), 180LL);
        QVERIFY(f.current->text().contains("180"));
        QVERIFY(balancesAreRunningSums(c));

        // Deleting a manual entry asks and gives the points back.
        PriceUi::selectRow(f.view, 0);
        // Row 0 is the -120 use, so removing it brings the balance back to 300.
        f.findChild<QPushButton *>("cmd삭제")->click();
        QVERIFY(sink().contains("선택하신 자료를 삭제 하시겠습니까?"));
        QCOMPARE(f.model->totalRows(), 1);
        QCOMPARE(currentPoints(c), 300LL);
        QVERIFY(balancesAreRunningSums(c));
    }

    void slipRowsAreNotDeletedHere()
    {
        const QString c = addCustomer("김하늘");
        cls사은점수이력 h;
        // The slip entry earns 5 points. cancelManual refuses it because it came from a slip, so
        // the balance stays 5.
        QVERIFY(h.Action전표포인트저장("20240501", "000001", c, 1, Money::won(5000), Money(), 5, 0, "판매"));
        QVERIFY(!PointsManager::cancelManual(c, "20240501", "000001", 0));
        QVERIFY(sink().contains("전표에서 생긴 사은점수는 전표에서 삭제하십시요."));
        QCOMPARE(currentPoints(c), 5LL);
    }

    void recalculationKeepsManualEntries()
    {
        const QString c = addCustomer("김하늘");
        const QString d = addCustomer("박바다");
        addSlip("20240402", "000001", c, 1, 12340); // 12 points
        addSlip("20240403", "000002", c, 2, 2000);  // a return: -2
        addSlip("20240404", "000003", d, 1, 5000);
        // The manual entries add 100 and take 30, leaving 70 before any recalculation, because the
        // directly inserted slips carry no points yet.
        QVERIFY(PointsManager::addManual(c, "20240405", 0, 100, Money::won(1000), QString()));
        QVERIFY(PointsManager::addManual(c, "20240406", 1, 30, Money::won(300), "사용"));
        PointsManagerForm f;
        f.customers->search();
        QVERIFY(f.customers->choose(c));
        f.recalcFrom->setDate(QDate(2024, 1, 1));
        sink().clear();
        sink().answers = {false};
        // The first question is answered no, so the balance stays at the manual 70.
        f.findChild<QPushButton *>("cmd재계산")->click();
        QCOMPARE(sink().messages.last().text, QString("사은점수를 재계산 하시겠습니까?"));
        QCOMPARE(currentPoints(c), 70LL); // untouched
        // Both runs, without and with recalcAll, must reach the same 12 - 2 + 100 - 30 = 80. A
        // repeated recalculation therefore neither counts slips twice nor drops the manual
        // entries.
        for (int run = 0; run < 2; ++run) {
            f.recalcAll->setChecked(run == 1);
            f.findChild<QPushButton *>("cmd재계산")->click();
            QVERIFY(sink().contains("사은점수 이력 재계산이 완료되었습니다"));
            QCOMPARE(currentPoints(c), 12LL - 2 + 100 - 30);
            QVERIFY(balancesAreRunningSums(c));
        }
        // The other customer's 5000 sale also ends at 5 points.
        QCOMPARE(currentPoints(d), 5LL);
        QVERIFY(!sink().progressTexts.isEmpty());
        // The chosen customer's list holds two slip rows and two manual rows.
        QCOMPARE(f.model->totalRows(), 4);
    }

    void targets()
    {
        // Classification 01 is given to a and e below.
        Db::run("INSERT INTO 고객분류코드 (분류코드, 분류명칭, Del_chk) VALUES ('01', 'VIP', 0)");
        // a earns 500, uses 200 and is the only customer added as selected. b earns 50 with no
        // classification. e has classification 01 and no points.
        const QString a = addCustomer("가나다", "01", 1);
        const QString b = addCustomer("라마바");
        const QString e = addCustomer("사아자", "01");
        Q_UNUSED(e)
        QVERIFY(PointsManager::addManual(a, "20240401", 0, 500, Money(), QString()));
        QVERIFY(PointsManager::addManual(a, "20240402", 1, 200, Money(), QString()));
        QVERIFY(PointsManager::addManual(b, "20240401", 0, 50, Money(), QString()));
        PointsTargetsForm f;
        // With no filter all three customers are listed, a first.
        QCOMPARE(f.model->totalRows(), 3);
        QCOMPARE(f.model->value(0, "거래처명").toString(), QString("가나다"));
        QCOMPARE(f.model->value(0, "적립점수").toLongLong(), 500LL);
        QCOMPARE(f.model->value(0, "사용점수").toLongLong(), -200LL);
        QCOMPARE(f.model->value(0, "현재포인트").toLongLong(), 300LL);
        // Only a has earned at least 100.
        f.sumField->setCurrentIndex(1); // earned at least 100
        f.bound->setValue(100);
        f.search();
        QCOMPARE(f.model->totalRows(), 1);
        // b with 50 and e with 0 are each at most 100.
        f.direction->setCurrentIndex(1); // earned at most 100
        f.search();
        QCOMPARE(f.model->totalRows(), 2);
        f.sumField->setCurrentIndex(0);
        // Classification 01 leaves a and e.
        f.classification->setCurrentIndex(f.classification->findData("01"));
        f.search();
        QCOMPARE(f.model->totalRows(), 2);
        // Selected-only keeps a, the one customer added with selected 1.
        f.selectedOnly->setChecked(true);
        f.search();
        QCOMPARE(f.model->totalRows(), 1);
        QCOMPARE(f.count->text(), QString("1 명"));
        // Printing goes through the static PDF presenter, and exporting reports the saved file.
        f.findChild<QPushButton *>("cmd인쇄")->click();
        QVERIFY(!sink().contains("출력양식을 찾을수 없습니다"));
        f.findChild<QPushButton *>("cmd엑셀")->click();
        QVERIFY(sink().contains("파일로 저장되었습니다"));
    }

    void eventInquiry()
    {
        const QString a = addCustomer("가나다");
        QVERIFY(PointsManager::addManual(a, "20240401", 0, 500, Money(), QString()));
        QVERIFY(PointsManager::addManual(a, "20240402", 1, 200, Money(), "꽃다발 - 이벤트"));
        QVERIFY(PointsManager::addManual(a, "20240403", 1, 100, Money(), "사은품 - 이벤트"));
        QVERIFY(PointsManager::addManual(a, "20240501", 1, 50, Money(), "할인"));
        PointsEventsForm f;
        // April holds the 500 earn and the two uses whose remark carries 이벤트. The form's event
        // filter keeps only those two uses, 200 + 100 = 300.
        f.from->setDate(QDate(2024, 4, 1));
        f.to->setDate(QDate(2024, 4, 30));
        f.search();
        QCOMPARE(f.model->totalRows(), 2);
        QCOMPARE(f.count->text(), QString("2 건"));
        QCOMPARE(f.total->text(), QString("점수합 = 300"));
        // With the filter off and the range running into May, every entry is listed, including the
        // earn and the 할인 use.
        f.eventsOnly->setChecked(false);
        f.to->setDate(QDate(2024, 5, 31));
        f.search();
        QCOMPARE(f.model->totalRows(), 4);
    }

    void screensFit_data()
    {
        // One row per points screen: 0 is the manager, 1 the targets and 2 the events.
        QTest::addColumn<int>("which");
        for (int i = 0; i < 3; ++i)
            QTest::newRow(QByteArray::number(i).constData()) << i;
    }
    void screensFit()
    {
        QFETCH(int, which);
        std::unique_ptr<QWidget> w;
        switch (which) {
        case 0: w.reset(new PointsManagerForm); break;
        case 1: w.reset(new PointsTargetsForm); break;
        default: w.reset(new PointsEventsForm); break;
        }
        // The minimum size hint must fit 1000×620 and the starting size 1010×630. The failure
        // message gives the hint's actual size.
        const QSize min = w->minimumSizeHint();
        QVERIFY2(min.width() <= 1000 && min.height() <= 620, qPrintable(QString("%1x%2").arg(min.width()).arg(min.height())));
        QVERIFY(w->size().width() <= 1010 && w->size().height() <= 630);
        // With TARVIX_SHOT_DIR set, each screen is also saved as points<which>.png.
        const QString shots = qEnvironmentVariable("TARVIX_SHOT_DIR");
        if (!shots.isEmpty()) {
            w->show();
            QVERIFY(w->grab().save(shots + "/points" + QString::number(which) + ".png"));
        }
    }
};

QTEST_MAIN(TestPointsScreens)
#include "tst_points_screens.moc"
