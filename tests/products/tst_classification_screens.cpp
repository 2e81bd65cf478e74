/*
 * Drives the classification editors and keyboard screens against the test database.
 * ClassCodeEditor works on either the product-class or the price-class table, CodeBaseEditor
 * covers the four key levels, and ProductCreator builds products from chosen level keys. init
 * empties the tables, the message sink and its queued answers; a test that expects a yes/no prompt
 * fills answers before the action that asks. User messages are checked through the sink's text and
 * stored data through direct SQL. Screen tests show the widget active and send real key presses,
 * with F5 saving and F8 deleting.
 */
#include "ScreenTest.h"
#include "TestDb.h"
#include "core/Db.h"
#include "core/ui/QueryListModel.h"
#include "products/ClassificationEditors.h"
#include "products/cls사용제품.h"
#include "products/ui/ClassificationScreens.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace ScreenTest;

// Classification screens: the flat class lists (rename keeps history), the
// four levels of the key, and creating products from them.
class TestClassificationScreens : public QObject
{
    Q_OBJECT

    static void addLevel(int level, const QString &key, const QString &name)
    {
        // This is a plain registration through mode 0, with 사용구분 and 수용코드 left at their defaults.
        cls제품코드기초 c(level);
        c.분류키 = key;
        c.분류명 = name;
        QVERIFY(c.UpDate(0));
    }

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init()
    {
        TestDb::clearAll();
        TestDb::sink().clear();
        // Answers are used up by confirmation prompts. Clearing them keeps a reply left over from
        // one test out of the next.
        TestDb::sink().answers.clear();
    }

    void renameKeepsHistoryAndProductsKeepTheirClass()
    {
        ClassCodeEditor e(ClassCodeTable::productClass());
        // startNew proposes the next free code, which is 01 on an empty table.
        e.startNew();
        QCOMPARE(e.row.code, QString("01"));
        e.row.name = "과일";
        QVERIFY(e.save());
        QCOMPARE(e.row.code, QString("01"));
        cls사용제품 p;
        p.제품명 = "사과";
        p.제품분류 = "01";
        QVERIFY(p.UpDate(0));
        e.row.name = "과일류";
        // A second save on the same editor is a rename. The old name stays as a Del_Chk 2 row and
        // the new one is live, while the product's 제품분류 of 01 still points at the class.
        QVERIFY(e.save());
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 상품분류코드 WHERE 분류코드 = '01'").toInt(), 2);
        QCOMPARE(Db::scalar("SELECT 분류명칭 FROM 상품분류코드 WHERE Del_Chk = 2").toString(), QString("과일"));
        QCOMPARE(Db::scalar("SELECT 분류명칭 FROM 상품분류코드 WHERE Del_Chk = 0").toString(), QString("과일류"));
        QueryListModel m;
        // The list without history has one row, with 상품수 counting the product that uses the class.
        // With history included, the first row is the old one, labelled 변경전.
        ProductSql::ListSql l = e.list(false);
        QVERIFY(m.setQuery(l.sql, l.binds));
        QCOMPARE(m.totalRows(), 1);
        QCOMPARE(m.value(0, "상품수").toInt(), 1);
        l = e.list(true);
        QVERIFY(m.setQuery(l.sql, l.binds));
        QCOMPARE(m.totalRows(), 2);
        QCOMPARE(m.value(0, "상태").toString(), QString("변경전"));
    }

    void classChecksAndDelete_data()
    {
        // The same checks run once for each of the two code tables.
        QTest::addColumn<bool>("priceClass");
        QTest::newRow("상품분류코드") << false;
        QTest::newRow("상품구분코드") << true;
    }
    void classChecksAndDelete()
    {
        QFETCH(bool, priceClass);
        ClassCodeEditor e(priceClass ? ClassCodeTable::priceClass() : ClassCodeTable::productClass());
        e.startNew();
        // A name made only of a space counts as empty and is rejected with the caption-specific
        // prompt.
        e.row.name = " ";
        QVERIFY(!e.save());
        QVERIFY(TestDb::sink().contains(e.nameCaption() + "을 입력하십시오."));
        e.row.name = "할인";
        QVERIFY(e.save());
        // f edits the same table as e, so it sees e's saved code and proposes 02.
        ClassCodeEditor f(e.layout());
        f.startNew();
        QCOMPARE(f.row.code, QString("02"));
        f.row.name = "할인";
        // A name already used by another code is refused, and the message names the existing code.
        QVERIFY(!f.save());
        QVERIFY(TestDb::sink().contains("[할인] 이미 등록된 " + e.nameCaption() + "입니다. (코드 01)"));
        // Answering no refuses the delete, and the prompt itself defaults to No.
        TestDb::sink().answers = {false};
        QVERIFY(!e.remove());
        QVERIFY(TestDb::sink().messages.last().defaultNo);
        TestDb::sink().answers = {true};
        QVERIFY(e.remove());
        QCOMPARE(Db::scalar("SELECT 관리자_memo FROM " + e.layout().table + " WHERE Del_Chk = 1").toString().endsWith("소멸삭제"), true);
        // A deleted code is never handed out again.
        f.startNew();
        QCOMPARE(f.row.code, QString("02"));
    }

    void codeLevels()
    {
        // The editor opens on a new key for its level: "01" at level 3. After setLevel(2) it
        // proposes "001".
        CodeBaseEditor e(3);
        QCOMPARE(e.row.분류키, QString("01"));
        e.setLevel(2);
        QCOMPARE(e.row.분류키, QString("001"));
        e.row.분류명 = "라운드티";
        QVERIFY(e.save());
        e.startNew();
        QCOMPARE(e.row.분류키, QString("002"));
        QCOMPARE(e.row.순서, 2);
        // A level 2 key must be three digits, so "12" is refused.
        e.row.분류키 = "12";
        e.row.분류명 = "x";
        QVERIFY(!e.save());
        QVERIFY(TestDb::sink().contains("분류키는 숫자 3자리로 입력하십시오."));
        e.row.분류키 = "001";
        QVERIFY(!e.save());
        QVERIFY(TestDb::sink().contains("[001] 이미 사용중인 분류키입니다."));
        // "000" is also refused, even though it has three digits.
        e.row.분류키 = "000";
        QVERIFY(!e.save());
        QVERIFY(e.load("001"));
        // setInUse writes 사용구분 into 코드중분류, the table behind level 2.
        QVERIFY(e.setInUse("001", false));
        QCOMPARE(Db::scalar("SELECT 사용구분 FROM 코드중분류 WHERE 분류키 = '001'").toInt(), 0);
    }

    void createProductsFromTheKey()
    {
        addLevel(0, "001", "의류");
        addLevel(1, "001", "남성");
        addLevel(2, "003", "라운드티");
        addLevel(3, "01", "S");
        addLevel(3, "02", "M");
        ProductCreator::Plan p;
        // An empty plan fails the check until master, large and middle are all chosen.
        QVERIFY(!ProductCreator::check(p));
        QVERIFY(TestDb::sink().contains("코드마스터, 대분류, 중분류를 모두 선택하십시오."));
        p.master = "001";
        p.large = "001";
        p.middle = "003";
        // Each small key completes a 구분키 of master + large + middle + small, so 01 and 02 give
        // 00100100301 and 00100100302.
        p.smalls = {"01", "02"};
        p.sell = Money::won(19000);
        ProductCreator::Outcome o = ProductCreator::create(p);
        QCOMPARE(o.created.size(), 2);
        cls사용제품 prod;
        // The product name joins the four level names with spaces, the price comes from the plan,
        // and a barcode is generated.
        QVERIFY(prod.RecordSelect("00100100302", cls사용제품::키_구분키));
        QCOMPARE(prod.제품명, QString("의류 남성 라운드티 M"));
        QCOMPARE(prod.소매단가, Money::won(19000));
        QVERIFY(!prod.바코드.isEmpty());
        // Running the same plan again creates nothing and reports both keys as already existing.
        o = ProductCreator::create(p);
        QCOMPARE(o.created.size(), 0);
        QCOMPARE(o.existing, (QStringList{"00100100301", "00100100302"}));
        // With no sizes chosen, one product is created with small part "00", and baseName becomes
        // its name.
        p.smalls.clear();
        p.baseName = "기본티";
        o = ProductCreator::create(p);
        QCOMPARE(o.created.size(), 1);
        QVERIFY(prod.RecordSelect("00100100300", cls사용제품::키_구분키));
        QCOMPARE(prod.제품명, QString("기본티"));
    }

    void classScreenByKeyboard()
    {
        ClassCodeScreen w(ClassCodeTable::productClass(), "frm제품분류코드", "제품분류코드");
        showActive(&w);
        QCOMPARE(w.objectName(), QString("frm제품분류코드"));
        QCOMPARE(child<QLineEdit>(&w, "txt코드")->text(), QString("01"));
        auto *name = child<QLineEdit>(&w, "txt명칭");
        // The code field is filled in already, so focus starts on the name field.
        QCOMPARE(QApplication::focusWidget(), name);
        type(name, "음료");
        // Return moves focus on to the next field, which takes the text that is saved as 비고.
        QTest::keyClick(name, Qt::Key_Return);
        type(QApplication::focusWidget(), "냉장");
        QTest::keyClick(&w, Qt::Key_F5);
        QVERIFY(TestDb::sink().contains("등록했습니다."));
        QCOMPARE(w.model()->totalRows(), 1);
        QCOMPARE(Db::scalar("SELECT 비고 FROM 상품분류코드").toString(), QString("냉장"));
        // Rename through the list.
        auto *list = child<QTableView>(&w, "grd코드");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        // Down and then Home select the first row, which loads its name back into the editor.
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(name->text(), QString("음료"));
        typeInto(name, "음료수");
        // Saving the changed name is a rename, so the table now holds the history row as well.
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 상품분류코드").toInt(), 2);
        child<QCheckBox>(&w, "chk이력")->setChecked(true);
        QCOMPARE(w.model()->totalRows(), 2);
        child<QCheckBox>(&w, "chk이력")->setChecked(false);
        QVERIFY(w.select("01"));
        TestDb::sink().answers = {true};
        // F8 asks for confirmation, naming the code and the class. The queued yes lets the delete
        // go through and empties the list.
        QTest::keyClick(&w, Qt::Key_F8);
        QVERIFY(TestDb::sink().contains("[01] 음료수을(를) 삭제하시겠습니까?"));
        QCOMPARE(w.model()->totalRows(), 0);
    }

    void codeBaseAndCreateScreensByKeyboard()
    {
        {
            CodeBaseScreen w;
            showActive(&w);
            QCOMPARE(w.objectName(), QString("frm제품코드기초"));
            auto *name = child<QLineEdit>(&w, "txt분류명");
            for (int level = 0; level < 4; ++level) {
                w.setLevel(level);
                // Each level proposes its first key, two digits at level 3 and three digits
                // otherwise, and each level shows only its own rows.
                QCOMPARE(child<QLineEdit>(&w, "txt분류키")->text(), level == 3 ? QString("01") : QString("001"));
                typeInto(name, QString("단계%1").arg(level));
                QTest::keyClick(&w, Qt::Key_F5);
                QCOMPARE(w.model()->totalRows(), 1);
            }
            // After the loop the screen is still on level 3, so "L" becomes a second size row
            // there.
            typeInto(name, "L");
            QTest::keyClick(&w, Qt::Key_F5);
            QCOMPARE(w.model()->totalRows(), 2);
        }
        ProductCreateScreen w;
        showActive(&w);
        QCOMPARE(w.objectName(), QString("frm제품생성"));
        QCOMPARE(QApplication::focusWidget(), w.level(0));
        for (int i = 0; i < 3; ++i) {
            w.level(i)->setFocus();
            // Down in each of the first three level combos picks that level's only row.
            QTest::keyClick(w.level(i), Qt::Key_Down);
        }
        QCOMPARE(w.sizes()->rowCount(), 2);
        w.sizeList()->setFocus();
        QTest::keyClick(w.sizeList(), Qt::Key_Down);
        w.sizeList()->setCurrentIndex(w.sizes()->index(1, 0));
        // Space checks only the second size, so the plan holds just "02".
        QTest::keyClick(w.sizeList(), Qt::Key_Space);
        QCOMPARE(w.plan().smalls, QStringList{"02"});
        TestDb::sink().answers = {true};
        QTest::keyClick(&w, Qt::Key_F5);
        QVERIFY(TestDb::sink().contains("1건의 상품을 생성하시겠습니까?"));
        QVERIFY(TestDb::sink().contains("1건의 상품을 생성했습니다."));
        // The name is built from the level names of the chosen keys, ending with the checked size
        // L.
        QCOMPARE(Db::scalar("SELECT 제품명 FROM 사용상품").toString(), QString("단계0 단계1 단계2 L"));
    }
};

QTEST_MAIN(TestClassificationScreens)
#include "tst_classification_screens.moc"
