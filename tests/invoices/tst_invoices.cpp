// Tax invoices: numbering, writes, search keys, prints and the entry logic.
#include "TestDb.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "invoices/InvoiceEntry.h"
#include "invoices/cls세금계산서.h"
#include "invoices/cls세금계산서상품.h"
#include "reports/Report.h"
#include "slips/SlipFixture.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTest>

using namespace Fx;

namespace {
// One line for the invoice helper: a product name, a quantity, and a price in whole won.
struct Item
{
    QString name;
    double qty;
    qint64 price;
};

// Saves a header and its lines in one call through Action세금계산서저장 with work code 0. Each line's
// supply is price x quantity, and its VAT comes from InvoiceMath::vatOf. An empty number lets the
// save assign the next free one. The registration number ends in the invoice number, so prints can
// tell invoices apart. A failed save only logs a warning, so tests confirm the write through
// counts or reads. The returned header carries the assigned number and Status.
cls세금계산서 invoice(const QString &date, const QString &number, const QString &상호, const QString &성명, const QString &partner = QString(),
                  int kind = 1, const QList<Item> &items = {{"볼펜", 10, 1000}})
{
    cls세금계산서 h;
    h.작성일자 = date;
    h.전표번호 = number;
    h.상호 = 상호;
    h.성명 = 성명;
    h.등록번호 = "123-45-" + number;
    h.거래처코드 = partner;
    h.거래구분 = kind;
    h.작업구분 = 0;
    QList<cls세금계산서상품> ls;
    for (const Item &i : items) {
        cls세금계산서상품 l;
        l.상품명 = i.name;
        l.수량 = i.qty;
        l.단가 = Money::won(i.price);
        l.공급가액 = Money::won(i.price) * i.qty;
        l.세액 = InvoiceMath::vatOf(l.공급가액);
        ls << l;
    }
    h.외상미수 = Money();
    if (!h.Action세금계산서저장(ls))
        qWarning() << "invoice not saved" << h.LastError;
    return h;
}

int count(const QString &table, const QString &date, const QString &number)
{
    // Both key values are bound, and 0 is passed as the fallback value. The table name is joined
    // into the text, so only fixed table names are passed in.
    return Db::scalar("SELECT COUNT(*) FROM " + table + " WHERE 작성일자 = ? AND 전표번호 = ?", {date, number}, 0).toInt();
}

// Turns rows into date-number strings in the order they came, so a search result can be compared
// both for its content and for its sort order.
QStringList keys(const RecordList &rows)
{
    QStringList out;
    for (const QSqlRecord &r : rows)
        out << r.value("작성일자").toString() + "-" + r.value("전표번호").toString();
    return out;
}

// Returns the first formula with that name. A marker is returned for a missing name, so a failed
// QCOMPARE shows the name was never set, not an empty value.
QString formula(const Formulas &f, const QString &name)
{
    for (const auto &p : f)
        if (p.first == name)
            return p.second;
    return "<none>";
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    // pdftotext writes the text layer to stdout. The wait is capped at 20 seconds, and if the tool
    // cannot run the text is empty and the contains checks fail.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(20000);
    // The text layer without blanks: letter spacing does not survive it.
    return QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression("\\s+"));
}
}

class TestInvoices : public QObject
{
    Q_OBJECT
    PdfPresenter *m_pdf = nullptr;

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        // The presenter is installed for the whole test case and kept in a member, so print tests
        // can reset its shown count and read the last path and title. cleanupTestCase detaches it
        // before deleting it.
        m_pdf = new PdfPresenter(TestDb::programFolder() + "/out");
        setReportPresenter(m_pdf);
    }
    void init()
    {
        TestDb::clearAll();
        shop();
        StoreSettings &s = settings().store;
        // These store settings supply the store's own name, number and business type. The invoice
        // print uses them on the store's side, and the list print uses the name as its store-name
        // formula.
        s.set("OfficeName", "타르빅스마트");
        s.set("사업자번호", "111-22-33333");
        s.set("UserName", "홍길동");
        s.set("회사업태", "소매");
        s.set("회사업종", "잡화");
        settings().ini.set("부가세포함여부", 0);
        // The report folder is wiped and the default forms installed again before each test, so
        // the form that listPrintWithoutForm removes is back for the next one.
        QDir(Paths::inProgram("Report")).removeRecursively();
        Report::installDefaultForms();
        TestDb::sink().clear();
    }
    void cleanupTestCase()
    {
        setReportPresenter(nullptr);
        delete m_pdf;
        // Clears any fixed clock, so nothing set by a test reaches later cases.
        Clock::setFixed({});
        TestDb::close();
    }

    // ---------------------------------------------------------------- numbering

    void numbering_data()
    {
        QTest::addColumn<QStringList>("taken"); // "yyyymmdd-nnn" already saved
        QTest::addColumn<QString>("next");      // for 20250310
        QTest::newRow("first of the day") << QStringList{} << "001";
        QTest::newRow("after 001") << QStringList{"20250310-001"} << "002";
        // Numbers are padded to three digits, so 009 is followed by 010.
        QTest::newRow("after 009 comes 010") << QStringList{"20250310-008", "20250310-009"} << "010";
        // The next number is the highest plus one, not the first gap, so 001 and 007 lead to 008.
        QTest::newRow("gap: highest + 1") << QStringList{"20250310-001", "20250310-007"} << "008";
        QTest::newRow("other days do not count") << QStringList{"20250309-005", "20250311-012"} << "001";
        // Past 999 the number grows to four digits and does not wrap. The next row needs the
        // highest value found numerically: compared as text, 999 would sort after 1000 and give
        // 1000 again.
        QTest::newRow("after 999") << QStringList{"20250310-999"} << "1000";
        QTest::newRow("after 1000") << QStringList{"20250310-999", "20250310-1000"} << "1001";
    }
    void numbering()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, next);
        // Each key is split into its 8-digit date and the number after the dash.
        for (const QString &k : taken)
            invoice(k.left(8), k.mid(9), "상사", "대표");
        QCOMPARE(cls세금계산서::New전표번호("20250310"), next);
        // A dashed date gives the same answer, so the date is normalised before the lookup.
        QCOMPARE(cls세금계산서::New전표번호("2025-03-10"), next);
        // A new invoice without a number takes that one.
        const cls세금계산서 h = invoice("20250310", "", "새상사", "대표");
        QCOMPARE(h.전표번호, next);
        // Status 0 after a successful insert matches the work code used. The other tests show 1
        // after an update, 2 after a delete and 3 on any refusal.
        QCOMPARE(h.Status, 0);
        QCOMPARE(count("세금계산서", "20250310", next), 1);
    }

    void daysAreIndependent()
    {
        // Each date keeps its own sequence. Saving on one date does not move the next number of
        // another date, and a date with no invoices starts at 001.
        QCOMPARE(invoice("20250310", "", "가", "가").전표번호, QString("001"));
        QCOMPARE(invoice("20250311", "", "나", "나").전표번호, QString("001"));
        QCOMPARE(invoice("20250310", "", "다", "다").전표번호, QString("002"));
        QCOMPARE(cls세금계산서::New전표번호("20250311"), QString("002"));
        QCOMPARE(cls세금계산서::New전표번호("20250312"), QString("001"));
    }

    void takenNumberIsRefused()
    {
        invoice("20250310", "001", "가", "가");
        TestDb::sink().clear();
        cls세금계산서 h;
        h.작성일자 = "20250310";
        h.전표번호 = "001";
        h.상호 = "다른상사";
        // Inserting a date and number that already exist is refused with Status 3 and a message,
        // and the saved row keeps its trade name.
        QVERIFY(!h.UpDate(0));
        QCOMPARE(h.Status, 3);
        QVERIFY(TestDb::sink().contains("이미 등록된 세금계산서 번호입니다."));
        cls세금계산서 kept;
        QVERIFY(kept.RecordSelect("20250310", "001"));
        QCOMPARE(kept.상호, QString("가"));
    }

    void lineNumbers()
    {
        QCOMPARE(cls세금계산서상품::New일련번호("20250310", "001"), 1); // no lines yet
        invoice("20250310", "001", "가", "가", {}, 1, {{"a", 1, 1}, {"b", 1, 1}});
        QCOMPARE(cls세금계산서상품::New일련번호("20250310", "001"), 3);
        cls세금계산서상품 l;
        l.작성일자 = "20250310";
        l.전표번호 = "001";
        l.일련번호 = 9;
        l.상품명 = "c";
        QVERIFY(l.UpDate(0));
        QCOMPARE(cls세금계산서상품::New일련번호("20250310", "001"), 10);
        // A line added without a number takes the next one.
        cls세금계산서상품 m;
        m.작성일자 = "20250310";
        m.전표번호 = "001";
        m.상품명 = "d";
        QVERIFY(m.UpDate(0));
        QCOMPARE(m.일련번호, 10);
    }

    // ---------------------------------------------------------------- writes

    void headerRoundTrip()
    {
        cls세금계산서 h;
        // The dashed date is stored as eight digits and the number 001 is assigned. The apostrophe
        // and double quotes in the names come back unchanged, so values are bound, not spliced
        // into the SQL.
        h.작성일자 = "2025-03-10";
        h.등록번호 = "123-45-67890";
        h.상호 = "가나'상사";
        h.성명 = "김\"대표\"";
        h.주소 = "서울 중구";
        h.업태 = "도매";
        h.종목 = "문구";
        h.공급가 = Money::won(100000);
        h.세액 = Money::won(10000);
        h.합계금액 = Money::won(110000);
        h.구분 = 1;
        h.비고 = "3월분";
        h.현금 = Money::won(10000);
        h.수표 = Money::won(20000);
        h.어음 = Money::won(30000);
        h.외상미수 = Money::won(50000);
        h.거래처코드 = "C00001";
        h.거래구분 = 1;
        h.관리메모 = "메모";
        h.전표참조키 = "20250310-000001";
        QVERIFY(h.UpDate(0));
        QCOMPARE(h.전표번호, QString("001"));
        QCOMPARE(h.작성일자, QString("20250310"));

        cls세금계산서 r;
        r.작성일자 = "20250310";
        r.전표번호 = "001";
        QVERIFY(r.RecordSelect());
        QCOMPARE(r.상호, h.상호);
        QCOMPARE(r.성명, h.성명);
        QCOMPARE(r.수표, h.수표);
        QCOMPARE(r.어음, h.어음);
        QCOMPARE(r.외상미수, h.외상미수);
        QCOMPARE(r.구분, 1);
        QCOMPARE(r.전표참조키, h.전표참조키);

        // Update rewrites every column but the key.
        r.상호 = "새상호";
        r.현금 = Money::won(110000);
        r.외상미수 = Money();
        r.수표 = Money();
        r.어음 = Money();
        r.구분 = 0;
        r.관리메모 = "고침";
        // Work code 1 updates the row and sets Status to 1. The registration number survives
        // because the record read back carried it into the update.
        QVERIFY(r.UpDate(1));
        QCOMPARE(r.Status, 1);
        cls세금계산서 u;
        QVERIFY(u.RecordSelect("20250310", "001"));
        QCOMPARE(u.상호, QString("새상호"));
        QCOMPARE(u.현금, Money::won(110000));
        QCOMPARE(u.외상미수, Money());
        QCOMPARE(u.구분, 0);
        QCOMPARE(u.관리메모, QString("고침"));
        QCOMPARE(u.등록번호, QString("123-45-67890"));
    }

    void updateOfAMissingInvoiceFails()
    {
        cls세금계산서 h;
        h.작성일자 = "20250310";
        h.전표번호 = "004";
        h.상호 = "없음";
        // An update of a date and number with no row is refused with Status 3 and a message, and
        // no row is inserted.
        QVERIFY(!h.UpDate(1));
        QCOMPARE(h.Status, 3);
        QVERIFY(TestDb::sink().contains("수정할 세금계산서를 찾을 수 없습니다."));
    }

    void badDateIsRefused()
    {
        cls세금계산서 h;
        // An impossible day is refused before any write, so the table stays empty.
        h.작성일자 = "2025-02-30";
        h.상호 = "가";
        QVERIFY(!h.UpDate(0));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 세금계산서").toInt(), 0);
    }

    void badWorkCodeWritesNothing_data()
    {
        QTest::addColumn<int>("code");
        // Codes outside the 0, 1 and 2 used elsewhere are tried on every write path.
        QTest::newRow("3") << 3;
        QTest::newRow("-1") << -1;
        QTest::newRow("9") << 9;
    }
    void badWorkCodeWritesNothing()
    {
        QFETCH(int, code);
        invoice("20250310", "001", "가", "가");
        const QString before = Db::scalar("SELECT 상호 FROM 세금계산서 WHERE 전표번호 = '001'").toString();
        TestDb::sink().clear();

        cls세금계산서 h;
        QVERIFY(h.RecordSelect("20250310", "001"));
        h.상호 = "바뀜";
        h.작업구분 = code;
        // With no argument, UpDate uses the code held in 작업구분. The same code is then tried as an
        // explicit argument, through Action세금계산서저장 with no lines, and on a line record.
        QVERIFY(!h.UpDate());
        QCOMPARE(h.Status, 3);
        cls세금계산서 fresh = h;
        fresh.전표번호 = "002";
        QVERIFY(!fresh.UpDate(code));
        QList<cls세금계산서상품> none;
        QVERIFY(!fresh.Action세금계산서저장(none));

        cls세금계산서상품 l;
        l.작성일자 = "20250310";
        l.전표번호 = "001";
        l.일련번호 = 1;
        l.상품명 = "바뀜";
        QVERIFY(!l.UpDate(code));
        QCOMPARE(l.Status, 3);

        // Each of the four refusals posts exactly one program-bug message. The checks after it
        // show that the header, the row count and the line all stay as they were.
        QCOMPARE(TestDb::sink().messages.size(), 4);
        for (const SinkMessage &m : TestDb::sink().messages) {
            QCOMPARE(m.title, QString("프로그램버그"));
            QCOMPARE(m.text, QString("작업구분이 누락되었습니다."));
        }
        QCOMPARE(Db::scalar("SELECT 상호 FROM 세금계산서 WHERE 전표번호 = '001'").toString(), before);
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 세금계산서").toInt(), 1);
        QCOMPARE(Db::scalar("SELECT 상품명 FROM 세금계산서상품 WHERE 일련번호 = 1").toString(), QString("볼펜"));
    }

    void deleteRemovesLinesFirst()
    {
        invoice("20250310", "001", "가", "가", {}, 1, {{"a", 1, 100}, {"b", 2, 200}, {"c", 3, 300}});
        invoice("20250310", "002", "나", "나", {}, 1, {{"x", 1, 100}});
        // Inside the caller's transaction: the header delete fails, and by
        // then the lines are gone already.
        Db::setFailureInjection("DELETE FROM 세금계산서 WHERE");
        {
            Transaction tx;
            cls세금계산서 h;
            h.작성일자 = "20250310";
            h.전표번호 = "001";
            // With the caller holding the transaction, the SqlError is thrown out of UpDate and
            // not turned into false. The counts taken inside the block show that the lines are
            // deleted before the header.
            h.CallerHoldsTransaction = true;
            bool threw = false;
            try {
                h.UpDate(2);
            } catch (const SqlError &) {
                threw = true;
            }
            QVERIFY(threw);
            QCOMPARE(count("세금계산서상품", "20250310", "001"), 0);
            QCOMPARE(count("세금계산서", "20250310", "001"), 1);
        } // rolled back
        // Leaving the block rolls the caller's transaction back, so all three lines return.
        QCOMPARE(count("세금계산서상품", "20250310", "001"), 3);

        // On its own the failed delete leaves everything as it was.
        TestDb::sink().clear();
        cls세금계산서 h;
        h.작성일자 = "20250310";
        h.전표번호 = "001";
        // Without a caller transaction, Delete rolls back its own work and returns false with
        // Status 3 and one message, and the lines stay in place.
        QVERIFY(!h.Delete());
        QCOMPARE(h.Status, 3);
        QCOMPARE(TestDb::sink().messages.size(), 1);
        Db::setFailureInjection(QString());
        QCOMPARE(count("세금계산서상품", "20250310", "001"), 3);
        QCOMPARE(count("세금계산서", "20250310", "001"), 1);

        // Once the injection is cleared, the delete succeeds with Status 2, and the other invoice
        // on the same date keeps its header and line.
        QVERIFY(h.Delete());
        QCOMPARE(h.Status, 2);
        QCOMPARE(count("세금계산서상품", "20250310", "001"), 0);
        QCOMPARE(count("세금계산서", "20250310", "001"), 0);
        // The other invoice is untouched.
        QCOMPARE(count("세금계산서상품", "20250310", "002"), 1);
        QCOMPARE(count("세금계산서", "20250310", "002"), 1);
    }

    void invoiceWithoutLinesDeletesCleanly()
    {
        cls세금계산서 h;
        h.작성일자 = "20250310";
        h.상호 = "가";
        // An invoice saved with no lines is deleted by UpDate(2) without error, and the sink stays
        // empty.
        QVERIFY(h.UpDate(0));
        QCOMPARE(count("세금계산서상품", "20250310", h.전표번호), 0);
        cls세금계산서 d;
        d.작성일자 = "20250310";
        d.전표번호 = h.전표번호;
        QVERIFY(d.UpDate(2));
        QCOMPARE(d.Status, 2);
        QCOMPARE(count("세금계산서", "20250310", h.전표번호), 0);
        QVERIFY(TestDb::sink().messages.isEmpty());
    }

    void saveReplacesLinesInOneTransaction()
    {
        // The header totals are summed from the lines: 1 x 1,000 + 2 x 2,000 + 3 x 3,000 = 14,000
        // supply, 1,400 VAT and 15,400 in total.
        cls세금계산서 h = invoice("20250310", "", "가", "가", {}, 1, {{"a", 1, 1000}, {"b", 2, 2000}, {"c", 3, 3000}});
        QCOMPARE(h.공급가, Money::won(14000));
        QCOMPARE(h.세액, Money::won(1400));
        QCOMPARE(h.합계금액, Money::won(15400));

        // A failing line insert leaves the old lines and header in place.
        cls세금계산서상품 one;
        one.상품명 = "z";
        one.수량 = 1;
        one.단가 = Money::won(500);
        one.공급가액 = Money::won(500);
        one.세액 = Money::won(50);
        QList<cls세금계산서상품> ls{one};
        h.작업구분 = 1;
        // When the new line's insert fails, the removal of the old lines and the header update are
        // undone together, so three lines and the old total remain.
        Db::setFailureInjection("INSERT INTO 세금계산서상품");
        QVERIFY(!h.Action세금계산서저장(ls));
        Db::setFailureInjection(QString());
        QCOMPARE(count("세금계산서상품", "20250310", "001"), 3);
        cls세금계산서 kept;
        QVERIFY(kept.RecordSelect("20250310", "001"));
        QCOMPARE(kept.합계금액, Money::won(15400));

        h.작업구분 = 1;
        // The successful save replaces the three lines with one, numbered again from 1. It also
        // recomputes the header from that line: 500 + 50 = 550.
        QVERIFY(h.Action세금계산서저장(ls));
        const QList<cls세금계산서상품> now = cls세금계산서상품::lines("20250310", "001");
        QCOMPARE(now.size(), 1);
        QCOMPARE(now.first().일련번호, 1);
        QCOMPARE(now.first().상품명, QString("z"));
        QVERIFY(kept.RecordSelect("20250310", "001"));
        QCOMPARE(kept.공급가, Money::won(500));
        QCOMPARE(kept.합계금액, Money::won(550));
    }

    void linesLoadByName()
    {
        invoice("20250310", "001", "가", "가", {}, 1, {{"사과", 1, 1}, {"가위", 1, 1}, {"나비", 1, 1}});
        QStringList names;
        for (const QSqlRecord &r : cls세금계산서상품::DataLoad("20250310", "001"))
            names << r.value("상품명").toString();
        QCOMPARE(names, (QStringList{"가위", "나비", "사과"}));
        cls세금계산서상품 l;
        QVERIFY(l.RecordSelect("20250310", "001", 2));
        QCOMPARE(l.상품명, QString("가위"));
        l.수량 = 4;
        QVERIFY(l.UpDate(1));
        QVERIFY(l.RecordSelect("20250310", "001", 2));
        QCOMPARE(l.수량, 4.0);
        // Deleting one of the three lines leaves two.
        QVERIFY(l.Delete());
        QCOMPARE(count("세금계산서상품", "20250310", "001"), 2);
    }

    // ---------------------------------------------------------------- search

    void searchKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("side");
        QTest::addColumn<QStringList>("expected");
        // Results come newest date first and, within a date, highest number first. The invoice
        // dated before the period stays out of every period search.
        const QStringList march{"20250305-001", "20250301-002", "20250301-001"};
        QTest::newRow("0 period") << 0 << "2025-03-01" << "2025-03-31" << "" << -1 << march;
        QTest::newRow("0 one day") << 0 << "20250301" << "20250301" << "" << -1 << QStringList{"20250301-002", "20250301-001"};
        QTest::newRow("1 empty text = period") << 1 << "20250301" << "20250331" << "" << -1 << march;
        QTest::newRow("1 trade name") << 1 << "20250301" << "20250331" << "가나" << -1 << QStringList{"20250305-001", "20250301-001"};
        // This key ignores the dates given and matches the person's name on every date, including
        // the later month. The one invoice whose name does not contain the text is left out.
        QTest::newRow("2 name, every date") << 2 << "20250301" << "20250301" << "철수" << -1
                                            << QStringList{"20250401-001", "20250305-001", "20250301-001"};
        QTest::newRow("3 trade name in period") << 3 << "20250301" << "20250331" << "다라" << -1 << QStringList{"20250301-002"};
        QTest::newRow("4 name in period") << 4 << "20250301" << "20250331" << "철수" << -1 << QStringList{"20250305-001", "20250301-001"};
        // The side is taken from the partner record. The invoice with no partner has kind 1, yet
        // it is not among the sales partners.
        QTest::newRow("5 suppliers") << 5 << "20250301" << "20250430" << "" << 0 << QStringList{"20250301-001"};
        QTest::newRow("5 sales partners") << 5 << "20250301" << "20250430" << "" << 1 << QStringList{"20250305-001", "20250301-002"};
        // The quote is bound as plain text, so the OR clause matches nothing. A percent sign is
        // matched as a character, not as a LIKE wildcard.
        QTest::newRow("quote is text") << 3 << "20250301" << "20250331" << "가' OR '1'='1" << -1 << QStringList{};
        QTest::newRow("percent is text") << 3 << "20250301" << "20250331" << "%" << -1 << QStringList{};
    }
    void searchKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, text);
        QFETCH(int, side);
        QFETCH(QStringList, expected);
        partner("S00001", 0, "가나상사");
        partner("C00001", 1, "다라마트");
        // Only S00001 gets a phone number. The loop below checks that the number comes joined from
        // the partner master for S00001's rows and is empty for all others.
        Db::run("UPDATE 거래처마스터 SET 전화번호 = '02-111-2222' WHERE 거래처코드 = 'S00001'");
        invoice("20250301", "001", "가나상사", "김철수", "S00001", 0);
        invoice("20250301", "002", "다라마트", "이영희", "C00001", 1);
        invoice("20250305", "001", "가나유통", "박철수", "C00001", 1);
        invoice("20250401", "001", "다라마트", "최철수");
        invoice("20250228", "001", "가나상사", "김영수", "S00001", 0);
        cls세금계산서 h;
        const RecordList rows = h.DataLoad(key, from, to, text, side);
        QCOMPARE(keys(rows), expected);
        QVERIFY(TestDb::sink().messages.isEmpty());
        for (const QSqlRecord &r : rows)
            QCOMPARE(r.value("전화번호").toString(), r.value("거래처코드").toString() == "S00001" ? QString("02-111-2222") : QString());
    }

    void unknownSearchKeyOpensNothing()
    {
        invoice("20250301", "001", "가", "가");
        cls세금계산서 h;
        QVERIFY(!h.DataLoad(0, "20250301", "20250331").isEmpty());
        // Key 6 is unknown, so it returns nothing and posts one message. It also empties h.list(),
        // so the result of the earlier search is not kept.
        QVERIFY(h.DataLoad(6, "20250301", "20250331", "가").isEmpty());
        QCOMPARE(TestDb::sink().messages.size(), 1);
        QCOMPARE(TestDb::sink().messages.first().title, QString("메세지"));
        QCOMPARE(TestDb::sink().messages.first().text, QString("검색키가 설정되지 않았습니다."));
        QVERIFY(h.list().isEmpty());
    }

    // ---------------------------------------------------------------- prints

    void listPrint()
    {
        partner("C00001", 1, "다라마트");
        Db::run("UPDATE 거래처마스터 SET 전화번호 = '031-555-0000' WHERE 거래처코드 = 'C00001'");
        // The second invoice's supply is 3 x 33,333 + 1 x 1 = 100,000. VAT is cut per line, giving
        // 9,999 + 0. The period totals are therefore 110,000 + 109,999 = 219,999, and the invoice
        // outside the period is left out.
        invoice("20250301", "001", "다라마트", "이", "C00001", 1, {{"a", 10, 10000}});            // 100,000 + 10,000
        invoice("20250302", "001", "가나상사", "김", QString(), 1, {{"b", 3, 33333}, {"c", 1, 1}}); // 100,000 + 9,999 (9,999.9 and 0.1 cut)
        invoice("20250401", "001", "밖", "밖");
        cls세금계산서 h;
        QCOMPARE(h.DataLoad(0, "2025-03-01", "2025-03-31").size(), 2);

        ReportRequest rq;
        QVERIFY(cls세금계산서::listPrintRequest(h.list(), "20250301", "20250331", &rq));
        QCOMPARE(rq.reportFile, QString("세금리스트"));
        QCOMPARE(rq.windowTitle, QString("세금계산서 리스트"));
        QCOMPARE(rq.columns, QString("발행일자 text(12), 거래처명 text(30), 전화번호 Text(20), 사업자번호 Text(20), 합계금액 Money, 공급가액 Money, 세액 Money"));
        QCOMPARE(rq.rows.size(), 2);
        // Rows follow the search order, newest first, so row 0 is the second invoice. Its VAT is
        // the 9,999 from the truncated lines.
        QCOMPARE(rq.rows[0][0].toString(), QString("20250302"));
        QCOMPARE(rq.rows[1][1].toString(), QString("다라마트"));
        QCOMPARE(rq.rows[1][2].toString(), QString("031-555-0000"));
        QCOMPARE(rq.rows[1][3].toString(), QString("123-45-001"));
        QCOMPARE(rq.rows[1][4].value<Money>(), Money::won(110000));
        QCOMPARE(rq.rows[0][6].value<Money>(), Money::won(9999));
        QStringList names;
        for (const auto &f : rq.formulas)
            names << f.first;
        QCOMPARE(names, (QStringList{"타이틀", "금액합계", "공급합계", "세액합계", "조회기간", "총계", "매장명"}));
        // The title is letter-spaced. pdfText strips all whitespace, which is why the PDF check
        // looks for the title written without spaces.
        QCOMPARE(formula(rq.formulas, "타이틀"), QString("세 금 계 산 서 리 스 트"));
        QCOMPARE(formula(rq.formulas, "금액합계"), QString("219,999"));
        QCOMPARE(formula(rq.formulas, "공급합계"), QString("200,000"));
        QCOMPARE(formula(rq.formulas, "세액합계"), QString("19,999"));
        QCOMPARE(formula(rq.formulas, "조회기간"), QString("2025-03-01  ~  2025-03-31"));
        QCOMPARE(formula(rq.formulas, "총계"), QString("총 2건"));
        QCOMPARE(formula(rq.formulas, "매장명"), QString("타르빅스마트"));

        m_pdf->shown = 0;
        // Printing through the installed presenter shows the list once under the window title of
        // the request.
        QCOMPARE(int(h.Proc세금계산서리스트출력()), int(ReportResult::Shown));
        QCOMPARE(m_pdf->shown, 1);
        QCOMPARE(m_pdf->lastTitle, QString("세금계산서 리스트"));
        const QString text = pdfText(m_pdf->lastPath);
        QVERIFY2(text.contains("세금계산서리스트") && text.contains("219,999") && text.contains("031-555-0000"), qPrintable(text));
    }

    void listPrintWithoutForm()
    {
        invoice("20250301", "001", "가", "가");
        // With the form file removed, printing returns MissingForm, shows nothing and posts a
        // message. init installs the forms again for the next test.
        QFile::remove(Report::formPath("세금리스트"));
        cls세금계산서 h;
        h.DataLoad(0, "20250301", "20250331");
        m_pdf->shown = 0;
        QCOMPARE(int(h.Proc세금계산서리스트출력()), int(ReportResult::MissingForm));
        QCOMPARE(m_pdf->shown, 0);
        QVERIFY(TestDb::sink().contains("출력양식을 찾을수 없습니다"));
    }

    void invoicePrint_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("buyer");
        // With side 1 the store is the supplier and the invoice's trade name is the buyer. Side 0
        // swaps them, and the person's name moves between the buyer's and the supplier's name
        // formula to match.
        QTest::newRow("issued to a customer") << 1 << "타르빅스마트" << "다라마트";
        QTest::newRow("received from a supplier") << 0 << "다라마트" << "타르빅스마트";
    }
    void invoicePrint()
    {
        QFETCH(int, side);
        QFETCH(QString, supplier);
        QFETCH(QString, buyer);
        cls세금계산서 h = invoice("20250310", "", "다라마트", "이영희", QString(), side, {{"공책", 2, 1500}, {"연필", 10, 300}});
        // 구분 is set to 1 and saved as an update before the print request is built, so the request
        // reads the stored row.
        h.구분 = 1;
        h.작업구분 = 1;
        QVERIFY(h.UpDate());
        ReportRequest rq;
        QVERIFY(cls세금계산서::invoicePrintRequest(h.작성일자, h.전표번호, &rq));
        QCOMPARE(rq.reportFile, QString("세금계산양식"));
        QCOMPARE(rq.rows.size(), 2);
        QCOMPARE(rq.rows[0][0].toString(), QString("공책"));
        QCOMPARE(rq.rows[1][4].value<Money>(), Money::won(3000));
        QCOMPARE(formula(rq.formulas, "상호"), supplier);
        QCOMPARE(formula(rq.formulas, "상호1"), buyer);
        QCOMPARE(formula(rq.formulas, side == 1 ? "성명1" : "성명"), QString("이영희"));
        // The amounts are 2 x 1,500 + 10 x 300 = 6,000 supply, 600 VAT and 6,600 in total. The
        // date formula is printed with dashes.
        QCOMPARE(formula(rq.formulas, "공급가액"), QString("6,000"));
        QCOMPARE(formula(rq.formulas, "세액"), QString("600"));
        QCOMPARE(formula(rq.formulas, "합계금액"), QString("6,600"));
        QCOMPARE(formula(rq.formulas, "타이틀"), QString("이 금액을 영수함"));
        QCOMPARE(formula(rq.formulas, "작성일자"), QString("2025-03-10"));
        m_pdf->shown = 0;
        QCOMPARE(int(h.fun규격세금계산서출력()), int(ReportResult::Shown));
        QCOMPARE(m_pdf->shown, 1);
        // Setting the environment variable keeps a copy of each side's PDF for inspection.
        if (!qEnvironmentVariableIsEmpty("TARVIX_SHOT_DIR"))
            QFile::copy(m_pdf->lastPath, qEnvironmentVariable("TARVIX_SHOT_DIR") + "/세금계산양식-" + QString::number(side) + ".pdf");
        const QString text = pdfText(m_pdf->lastPath);
        QVERIFY2(text.contains("세금계산서") && text.contains("공책") && text.contains("6,600"), qPrintable(text));
    }

    // ---------------------------------------------------------------- entry

    void lineAmounts_data()
    {
        QTest::addColumn<bool>("inclusive");
        QTest::addColumn<bool>("exempt");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<double>("qty");
        QTest::addColumn<qint64>("unit");
        QTest::addColumn<qint64>("supply");
        QTest::addColumn<qint64>("vat");
        // Before VAT, the VAT is cut to the won: 3,702 gives 370.2, which becomes 370, and 999
        // gives 99.
        QTest::newRow("before VAT") << false << false << qint64(1234) << 3.0 << qint64(1234) << qint64(3702) << qint64(370);
        QTest::newRow("before VAT, won cut") << false << false << qint64(999) << 1.0 << qint64(999) << qint64(999) << qint64(99);
        // A price that includes VAT is split from the line total. For 3 x 1,000 = 3,000, the
        // supply is 2,727 and the VAT is the remainder, 273, not 10% of 2,727. The unit price
        // shows 909.
        QTest::newRow("VAT included") << true << false << qint64(11000) << 1.0 << qint64(10000) << qint64(10000) << qint64(1000);
        QTest::newRow("VAT included, rounded") << true << false << qint64(1000) << 3.0 << qint64(909) << qint64(2727) << qint64(273);
        // An exempt product gets no VAT, and a VAT-inclusive price is not split for it.
        QTest::newRow("exempt") << false << true << qint64(5000) << 2.0 << qint64(5000) << qint64(10000) << qint64(0);
        QTest::newRow("exempt, VAT included") << true << true << qint64(5000) << 2.0 << qint64(5000) << qint64(10000) << qint64(0);
        // A negative quantity gives a negative supply and a negative VAT.
        QTest::newRow("return line") << false << false << qint64(1000) << -2.0 << qint64(1000) << qint64(-2000) << qint64(-200);
    }
    void lineAmounts()
    {
        QFETCH(bool, inclusive);
        QFETCH(bool, exempt);
        QFETCH(qint64, price);
        QFETCH(double, qty);
        QFETCH(qint64, unit);
        QFETCH(qint64, supply);
        QFETCH(qint64, vat);
        product("P1", "상품", 500, 800);
        // Sets the product's exemption flag column that InvoiceEntry reads.
        Db::run("UPDATE 사용상품 SET 조제약여부 = ? WHERE 제품코드 = 'P1'", {exempt ? 1 : 0});
        InvoiceEntry e;
        e.setVatInclusive(inclusive);
        QVERIFY(e.enterProduct(0, "P1"));
        e.setQuantity(0, qty);
        e.setPrice(0, Money::won(price));
        QCOMPARE(e.line(0).단가, Money::won(unit));
        QCOMPARE(e.line(0).공급가액, Money::won(supply));
        QCOMPARE(e.line(0).세액, Money::won(vat));
        QCOMPARE(e.header.합계금액, Money::won(supply + vat));
        QCOMPARE(e.header.외상미수, Money::won(supply + vat));
    }

    void paymentMustAddUp()
    {
        partner("C00001", 1, "다라마트");
        product("P1", "공책", 500, 1000);
        InvoiceEntry e;
        e.newInvoice("20250310");
        QVERIFY(e.choosePartner("C00001"));
        QVERIFY(e.enterProduct(0, "P1"));
        e.setQuantity(0, 100); // 100,000 + 10,000
        QCOMPARE(e.header.합계금액, Money::won(110000));
        e.setPayment(InvoiceEntry::현금, Money::won(50000));
        e.setPayment(InvoiceEntry::수표, Money::won(10000));
        // While credit has not been typed, it takes the rest: 110,000 - 50,000 - 10,000 = 50,000.
        QCOMPARE(e.header.외상미수, Money::won(50000)); // the rest
        QVERIFY(e.problem().isEmpty());

        // A typed credit of 40,000 brings the payments to 100,000 against 110,000. problem()
        // reports the mismatch, and save refuses with the same message and writes nothing.
        e.setPayment(InvoiceEntry::외상미수, Money::won(40000));
        QVERIFY(e.problem().startsWith("결제금액이 합계금액과 맞지 않습니다."));
        QVERIFY(!e.save());
        QVERIFY(TestDb::sink().contains("결제금액이 합계금액과 맞지 않습니다."));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 세금계산서").toInt(), 0);

        // More cash than the total leaves a negative credit: refused too.
        e.setPayment(InvoiceEntry::현금, Money::won(200000));
        QCOMPARE(e.paymentSum(), e.header.합계금액);
        QVERIFY(e.problem().startsWith("결제금액에 0보다 작은 금액이 있습니다."));

        e.setPayment(InvoiceEntry::현금, Money::won(110000));
        e.setPayment(InvoiceEntry::수표, Money());
        QCOMPARE(e.header.외상미수, Money());
        // A registration number is set, so the save below asks no question and posts no message.
        e.header.등록번호 = "123-45-67890";
        TestDb::sink().clear();
        QVERIFY(e.save());
        QVERIFY(TestDb::sink().messages.isEmpty());
        QCOMPARE(e.header.전표번호, QString("001"));
        cls세금계산서 saved;
        QVERIFY(saved.RecordSelect("20250310", "001"));
        QCOMPARE(saved.현금, Money::won(110000));
        QCOMPARE(saved.외상미수, Money());
    }

    void missingRegistrationNumberIsAsked()
    {
        partner("C00001", 1, "다라마트");
        product("P1", "공책", 500, 1000);
        InvoiceEntry e;
        e.newInvoice("20250310");
        QVERIFY(e.choosePartner("C00001"));
        QVERIFY(e.enterProduct(0, "P1"));
        QVERIFY(e.header.등록번호.isEmpty());
        // An empty registration number makes save ask first. No cancels without writing, and yes
        // saves.
        TestDb::sink().answers = {false};
        QVERIFY(!e.save());
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 세금계산서").toInt(), 0);
        TestDb::sink().answers = {true};
        QVERIFY(e.save());
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 세금계산서").toInt(), 1);
    }

    void partnerDataFillsTheHeader()
    {
        partner("S00001", 0, "한빛상사");
        Db::run("UPDATE 거래처마스터 SET 주소 = '서울 종로' WHERE 거래처코드 = 'S00001'");
        Db::run("INSERT INTO 거래처정보1 (거래처코드, 대표자명, 업종, 업태, 사업자번호) VALUES ('S00001', '박대표', '문구', '도매', '222-33-44444')");
        InvoiceEntry e;
        QVERIFY(e.choosePartner("S00001"));
        // The trade name and address come from the partner master. The person, number and business
        // type come from the registration row, with 종목 taken from its 업종 column. The partner's
        // kind 0 becomes 거래구분 0.
        QCOMPARE(e.header.상호, QString("한빛상사"));
        QCOMPARE(e.header.성명, QString("박대표"));
        QCOMPARE(e.header.등록번호, QString("222-33-44444"));
        QCOMPARE(e.header.주소, QString("서울 종로"));
        QCOMPARE(e.header.업태, QString("도매"));
        QCOMPARE(e.header.종목, QString("문구"));
        QCOMPARE(e.header.거래구분, 0);
        QCOMPARE(e.slipKind(), 0); // lines come from purchase slips
        // An unknown code is refused with a message.
        QVERIFY(!e.choosePartner("NOPE"));
        QVERIFY(TestDb::sink().contains("등록되지 않은 거래처입니다."));
    }

    void slipCopyLeavesStockAndBalances()
    {
        partner("C00001", 1, "다라마트");
        partner("C00002", 1, "마바상회");
        product("P1", "공책", 500, 1000);
        product("P2", "연필", 100, 300);
        carry("P1", 50, 500);
        bool ok = false;
        // The same product on two lines, part paid.
        const cls전표마스터 sale = slip(1, "20250310", "C00001", {{"P1", 3, 1000}, {"P2", 10, 300}, {"P1", 2, 1000}}, 4000, 0, &ok);
        QVERIFY(ok);
        slip(1, "20250310", "C00002", {{"P2", 1, 300}});
        const QString before = snapshot();
        const double stockP1 = stock("P1");
        const Money balance1 = balance("C00001");
        QCOMPARE(balance1, Money::won(4000)); // 8,000 less 4,000 in cash

        InvoiceEntry e;
        e.newInvoice("20250315");
        QVERIFY(e.choosePartner("C00001"));
        const cls세금계산서::ListQuery q = e.slipQuery("20250301", "20250331");
        // The slip query lists only the chosen partner's slips in the range, so the second
        // partner's sale is left out.
        QCOMPARE(SlipSupport::rows(q.sql, q.binds).size(), 1); // only this partner's sale
        // The dashed date is accepted. Both P1 lines are copied separately, not merged.
        QVERIFY(e.copySlip("2025-03-10", sale.전표번호));
        QCOMPARE(e.lineCount(), 3);
        QCOMPARE(e.line(0).상품코드, QString("P1"));
        QCOMPARE(e.line(1).수량, 10.0);
        // The slip kept no VAT apart: its prices included it.
        QCOMPARE(e.line(0).공급가액, Money::won(2727));
        QCOMPARE(e.line(0).세액, Money::won(273));
        // The total stays 8,000 because the slip's prices are split, not raised by VAT. The
        // reference key records the date and number of the source slip.
        QCOMPARE(e.header.합계금액, Money::won(8000));
        QCOMPARE(e.header.전표참조키, "20250310-" + sale.전표번호);
        // A slip of another partner is refused.
        const QString other = Db::scalar("SELECT 전표번호 FROM 전표마스터 WHERE 거래처코드 = 'C00002'").toString();
        // A slip of another partner is refused and leaves the three copied lines as they were.
        QVERIFY(!e.copySlip("20250310", other));
        QCOMPARE(e.lineCount(), 3);

        // Yes answers the question about the missing registration number. Saving and removing the
        // invoice leave the database snapshot, the stock and the partner balance unchanged.
        TestDb::sink().answers = {true};
        QVERIFY(e.save());
        QCOMPARE(count("세금계산서상품", "20250315", "001"), 3);
        QCOMPARE(snapshot(), before);
        QCOMPARE(stock("P1"), stockP1);
        QCOMPARE(balance("C00001"), balance1);

        QVERIFY(e.remove());
        QCOMPARE(count("세금계산서", "20250315", "001"), 0);
        QCOMPARE(snapshot(), before);
    }

    void slipWithVatKeepsItsSplit()
    {
        partner("C00001", 1, "다라마트");
        product("P1", "공책", 500, 1000);
        // A slip line with its VAT kept apart: 2 x 1,000 net, 200 VAT.
        cls전표마스터 h;
        h.작업일자 = "20250310";
        h.거래처코드 = "C00001";
        h.전표종류 = 1;
        h.Chk_Memo = "출고전표 New";
        cls입출상품 l = line({"P1", 2, 1000});
        l.세액 = Money::won(200);
        QList<cls입출상품> ls{l};
        h.거래금액 = Money::won(2200);
        h.현금 = Money::won(2200);
        QVERIFY(h.Action전표저장(ls));
        InvoiceEntry e;
        QVERIFY(e.choosePartner("C00001"));
        QVERIFY(e.copySlip(h.작업일자, h.전표번호));
        // A slip line that keeps its VAT separately is copied as it is: 1,000 per unit, a supply
        // of 2,000 and 200 VAT.
        QCOMPARE(e.line(0).단가, Money::won(1000));
        QCOMPARE(e.line(0).공급가액, Money::won(2000));
        QCOMPARE(e.line(0).세액, Money::won(200));
        // Copying it again is asked first.
        TestDb::sink().answers = {false};
        // Copying the same slip again asks first. No returns false and adds no line.
        QVERIFY(!e.copySlip(h.작업일자, h.전표번호));
        QCOMPARE(e.lineCount(), 1);
    }

    void reopenKeepsSavedAmounts()
    {
        partner("C00001", 1, "다라마트");
        product("P1", "공책", 500, 1000);
        InvoiceEntry e;
        e.newInvoice("20250310");
        e.setVatInclusive(true);
        QVERIFY(e.choosePartner("C00001"));
        // A registration number is set so the save asks nothing.
        e.header.등록번호 = "1";
        QVERIFY(e.enterProduct(0, "P1"));
        e.setQuantity(0, 3); // 3,000 with VAT: 2,727 + 273
        QVERIFY(e.save());
        InvoiceEntry r;
        // Loading reads back the stored 2,727 and 273 and does not recompute them.
        QVERIFY(r.load("20250310", "001"));
        QVERIFY(r.isLoaded());
        QCOMPARE(r.line(0).공급가액, Money::won(2727));
        QCOMPARE(r.line(0).세액, Money::won(273));
        QCOMPARE(r.header.합계금액, Money::won(3000));
        QCOMPARE(r.header.외상미수, Money::won(3000));
        // A changed invoice is updated, not numbered again.
        r.header.비고 = "고침";
        // Saving a loaded invoice updates the same row, so there is still one invoice, now with
        // the new note.
        QVERIFY(r.save());
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 세금계산서").toInt(), 1);
        QCOMPARE(Db::scalar("SELECT 비고 FROM 세금계산서").toString(), QString("고침"));
    }
};

QTEST_MAIN(TestInvoices)
#include "tst_invoices.moc"
