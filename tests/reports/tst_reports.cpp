// Statements and lists through the report procedure, rendered to PDF and
// read back from the PDF's text layer; spreadsheet exports.
#include "TestDb.h"
#include "core/Services.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "reports/ListPrints.h"
#include "reports/Report.h"
#include "reports/cls전표출력.h"
#include "slips/cls입출상품.h"
#include "slips/cls전표마스터.h"
#include "slips/SlipFixture.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <tuple>

using namespace Fx;

namespace {
// A sink that asks to stop at the first chance.
class CancellingSink : public RecordingSink
{
public:
    // Answers yes at every check, so the work stops at its first cancel point.
    bool cancelRequested() override { return true; }
};

// Asks to stop once a phase has reported a given page.
class PageCancellingSink : public RecordingSink
{
public:
    QString phase;
    int atPage = 1;
    bool stop = false;
    void progress(const QString &text, int current, int total) override
    {
        // Forwards to the base sink so that messages and progress are still recorded. Then it
        // latches stop once the named phase reports page atPage or later. For example, with atPage
        // 2, progress(phase, 1, n) continues and progress(phase, 2, n) stops every later check.
        RecordingSink::progress(text, current, total);
        if (text == phase && current >= atPage)
            stop = true;
    }
    bool cancelRequested() override { return stop; }
};

// One slip line: code, name, quantity, unit price in won and VAT in won. saveSlip adds vat once
// per line, not once per unit.
struct L
{
    QString code, name;
    double qty;
    qint64 price, vat;
};

// Builds a slip header and its lines, then saves them. The amount is the sum of price × qty, and
// the balance is amount + VAT − cash. For example, 3 × 4,100 with VAT 0 and cash 2,300 gives
// 12,300 and a balance of 10,000. The header is returned even when saving fails, with only a
// warning, and later calls read the slip number from it.
cls전표마스터 saveSlip(int kind, const QString &date, const QString &partner, const QList<L> &lines, qint64 cash)
{
    cls전표마스터 h;
    h.작업일자 = date;
    h.거래처코드 = partner;
    h.전표종류 = kind;
    h.Chk_Memo = "출고전표 New";
    QList<cls입출상품> ls;
    Money total, vat;
    for (const L &l : lines) {
        cls입출상품 x;
        x.제품코드 = l.code;
        x.제품명 = l.name;
        x.수량 = l.qty;
        x.단가 = Money::won(l.price);
        x.거래단가 = Money::won(l.price);
        x.세액 = Money::won(l.vat);
        x.거래금액 = Money::won(l.price) * l.qty;
        x.단가구분 = 2;
        ls << x;
        total += Money::won(l.price) * l.qty;
        vat += Money::won(l.vat);
    }
    h.거래금액 = total;
    h.현금 = Money::won(cash);
    h.미대금 = total + vat - h.현금;
    if (!h.Action전표저장(ls))
        qWarning() << "slip not saved" << h.LastError;
    return h;
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    // "-layout" keeps columns in place. pdftotext ends each page with a form feed, which the
    // multi-page test splits on.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString squeeze(QString s) { return s.remove(QRegularExpression("\\s+")); }

QString sheetXml(const QString &xlsx)
{
    // unzip reads its arguments in the C locale: give it an ASCII name, one
    // per process, as the SQLite and PostgreSQL runs go side by side.
    const QString copy = QDir::tempPath() + "/tvx-reports-sheet-" + QString::number(QCoreApplication::applicationPid()) + ".xlsx";
    // QFile::copy does not overwrite, so a stale copy left by an earlier run is removed first.
    QFile::remove(copy);
    QFile::copy(xlsx, copy);
    QProcess p;
    // "-p" writes the member to stdout without extracting it to disk.
    p.start("unzip", {"-p", copy, "xl/worksheets/sheet1.xml"});
    p.waitForFinished(20000);
    const QByteArray out = p.readAllStandardOutput();
    // An empty result logs the exit code and stderr. The caller's contains() checks then fail on
    // an empty string.
    if (out.isEmpty())
        qWarning() << "unzip:" << p.exitCode() << p.readAllStandardError();
    QFile::remove(copy);
    return QString::fromUtf8(out);
}

// These names carry both single and double quotes, and the tests look for them unchanged after
// passing through SQL, report formulas, PDF and sheet XML.
const QString PartnerName = "김'고객 \"VIP\"";
const QString ProductName = "사과 \"특\" 5'kg";
}

class TestReports : public QObject
{
    Q_OBJECT
    PdfPresenter *m_pdf = nullptr;
    QString m_out;

private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        m_out = TestDb::programFolder() + "/out";
        m_pdf = new PdfPresenter(m_out);
        // Every report in this test class goes to the PDF presenter instead of a window.
        setReportPresenter(m_pdf);
    }
    void init()
    {
        TestDb::clearAll();
        shop();
        StoreSettings &s = settings().store;
        s.set("OfficeName", "타르빅스 '마트'");
        s.set("사업자번호", "123-45-67890");
        s.set("UserName", "홍\"길동\"");
        s.set("Address", "서울시 '중구' 세종대로 1");
        s.set("회사업태", "소매\"업\"");
        s.set("회사업종", "잡화'류'");
        // The statement message also carries quotes.
        settings().ini.set("거래명세메시지1", "감사합니다 '또' 오세요");
        // An empty library name routes statements through the report engine.
        settings().ini.set("프린트라이브러리", "");
        product("P1", ProductName, 3000, 4100);
        product("P2", "배 '신고'", 2000, 3000);
        partner("C00001", 3, PartnerName);
        partner("S00001", 0, "한빛\"상사'");
        Db::run("UPDATE 거래처마스터 SET 특이사항 = ? WHERE 거래처코드 = 'C00001'", {"\"현관\" 앞 배송"});
        // The Report and output folders are wiped before installing. A single removed form is not
        // put back by installDefaultForms, so every test gets fresh shipped forms even after
        // another test edited or deleted one.
        QDir(Paths::inProgram("Report")).removeRecursively();
        QDir(m_out).removeRecursively();
        Report::installDefaultForms();
        m_pdf->shown = 0;
        m_pdf->lastPath.clear();
        TestDb::sink().clear();
    }
    void cleanup()
    {
        // TVX_KEEP_PDF=DIR keeps the last PDF of each test for a look.
        if (!qEnvironmentVariableIsEmpty("TVX_KEEP_PDF") && !m_pdf->lastPath.isEmpty() && QFile::exists(m_pdf->lastPath))
            QFile::copy(m_pdf->lastPath, qEnvironmentVariable("TVX_KEEP_PDF") + "/" + QTest::currentTestFunction() + ".pdf");
    }
    void cleanupTestCase()
    {
        // The presenter is detached before the database closes.
        setReportPresenter(nullptr);
        Clock::setFixed({});
        TestDb::close();
    }

    void everyNamedFormIsShipped()
    {
        const QStringList shipped = Report::shippedForms();
        for (const char *name : {"거래명세", "거래리스트", "조정전표명세", "현재재고_상품", "제품목록", "상품조사목록", "재고실사자료", "거래처",
                                 "거래처원장", "거래원장세부", "거래처잔액", "미수고객", "과보유대상목록", "직영점별재고조회", "재고대조표",
                                 "재고대조표_분할", "포인트고객보고서", "신용내역조회용", "신용내역제출용", "신용가맹점", "현금시제마감보고서",
                                 "현금입출고관리", "판매일보_매출집계_마감후", "판매일보_판매자_마감후", "판매일보_현금집계_마감후", "상품매출현황",
                                 "상품매출현황_그룹별", "회전율", "세금리스트", "세금계산양식"}) {
            // Each named form must be listed as shipped, exist on disk and parse. The load error
            // is added to the failure text.
            QVERIFY2(shipped.contains(QString::fromUtf8(name)), name);
            QVERIFY2(QFile::exists(Report::formPath(QString::fromUtf8(name))), name);
            QString err;
            QVERIFY2(ReportDefinition::load(Report::formPath(QString::fromUtf8(name)), &err).has_value(), qPrintable(QString::fromUtf8(name) + ": " + err));
        }
    }

    void everyFormFitsItsPage()
    {
        // Every shipped form lays out inside the paper, whatever its rows.
        for (const QString &name : Report::shippedForms()) {
            ReportRequest rq;
            rq.reportFile = name;
            // The column spec uses the temporary-table type syntax, and 80 one-cell rows push any
            // row band onto more pages.
            rq.columns = "x text(1)";
            for (int i = 0; i < 80; ++i)
                rq.rows << QVariantList{"가"};
            ReportDocument doc;
            // build() lays out the document without presenting it.
            QCOMPARE(int(Report::build(rq, &doc)), int(ReportResult::Shown));
            QVERIFY2(!doc.pages.isEmpty(), qPrintable(name));
            const QSizeF page = doc.pageSizeMm();
            for (int p = 0; p < doc.pages.size(); ++p)
                for (const DrawItem &it : doc.pages[p].items) {
                    // normalized() flips negative sizes so that a rect drawn backwards is judged
                    // by its real edges. Each item must keep 5 mm from every paper edge.
                    const QRectF r = it.rect.normalized();
                    QVERIFY2(r.left() >= 5 && r.top() >= 5 && r.right() <= page.width() - 5 && r.bottom() <= page.height() - 5,
                             qPrintable(QString("%1 page %2: %3 at %4,%5 %6x%7").arg(name).arg(p + 1).arg(it.text).arg(r.x()).arg(r.y())
                                            .arg(r.width()).arg(r.height())));
                }
        }
    }

    void statementPdf_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<bool>("purchaseSide");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Kinds 0 to 3 map to purchase, sale, customer return and return to supplier.
        // Purchase-side kinds go through the 입고 procedure and a supplier. Both return kinds show
        // the same 10,000 balance with a minus sign.
        QTest::newRow("sale") << 1 << "C00001" << false << "(매 출) 거 래 명 세 표" << "0" << "10,000";
        QTest::newRow("customer return") << 2 << "C00001" << false << "(반 입) 거 래 명 세 표" << "0" << "-10,000";
        QTest::newRow("purchase") << 0 << "S00001" << true << "(매 입) 거 래 명 세 표" << "0" << "10,000";
        QTest::newRow("return to supplier") << 3 << "S00001" << true << "(반 출) 거 래 명 세 표" << "0" << "-10,000";
    }
    void statementPdf()
    {
        QFETCH(int, kind);
        QFETCH(QString, partner);
        QFETCH(bool, purchaseSide);
        QFETCH(QString, title);
        QFETCH(QString, before);
        QFETCH(QString, after);
        // One line of 3 × 4,100 = 12,300, paid 2,300 in cash, leaves 10,000 owed. The words
        // 일만이천삼백원정 spell out 12,300.
        const cls전표마스터 h = saveSlip(kind, "20250310", partner, {{"P1", ProductName, 3, 4100, 0}}, 2300);
        const ReportResult r = purchaseSide ? cls전표출력::ProcPrt거래명세서_입고(h.작업일자, h.전표번호)
                                            : cls전표출력::ProcPrt거래명세서(h.작업일자, h.전표번호);
        QCOMPARE(int(r), int(ReportResult::Shown));
        QCOMPARE(m_pdf->shown, 1);
        // A copy is kept per kind because cleanup would name every data row after the same test
        // function.
        if (!qEnvironmentVariableIsEmpty("TVX_KEEP_PDF"))
            QFile::copy(m_pdf->lastPath, qEnvironmentVariable("TVX_KEEP_PDF") + "/statement-" + QString::number(kind) + ".pdf");
        const QString text = squeeze(pdfText(m_pdf->lastPath));
        const QString partnerName = partner == "C00001" ? PartnerName : QString("한빛\"상사'");
        // "(1건)" counts slip lines, and "No." is followed by the saved slip number. Both sides are
        // squeezed so that spacing in the form does not matter.
        for (const QString &want : {title, QString("일만이천삼백원정"), QString("12,300"), QString("4,100"), partnerName, ProductName,
                                    QString("타르빅스 '마트'"), QString("123-45-67890"), QString("홍\"길동\""), QString("서울시 '중구' 세종대로 1"),
                                    QString("소매\"업\""), QString("잡화'류'"), QString("감사합니다 '또' 오세요"), QString("(1건)"),
                                    QString("No.") + h.전표번호, QString("2025년03월10일"), QString("2,300")})
            QVERIFY2(text.contains(squeeze(want)), qPrintable(want + " missing in:\n" + text));
        if (partner == "C00001")
            QVERIFY(text.contains(squeeze("\"현관\" 앞 배송")));
        // Balance before and after the slip, as stored for returns too.
        QVERIFY2(text.contains(squeeze("전미수금" + before)), qPrintable(text));
        QVERIFY2(text.contains(squeeze("총미수" + after)), qPrintable(text));
    }

    void statementFormulasAndTable()
    {
        // Two lines with VAT and the same product twice.
        const cls전표마스터 h = saveSlip(1, "20250310", "C00001",
                                       {{"P1", ProductName, 2, 1000, 200}, {"P2", "배 '신고'", 1, 3000, 300}, {"P1", ProductName, 1, 1000, 100}}, 0);
        ReportRequest rq;
        // statementRequest fills the request without printing. The formulas are name/value pairs
        // gathered into a hash for lookup.
        QVERIFY(cls전표출력::statementRequest(h.작업일자, h.전표번호, false, &rq));
        QHash<QString, QString> f;
        for (const auto &p : rq.formulas)
            f.insert(p.first, p.second);
        QCOMPARE(f["타이틀"], QString("(매 출) 거 래 명 세 표"));
        QCOMPARE(f["발행번호"], h.전표번호);
        QCOMPARE(f["년"] + f["월"] + f["일"], QString("20250310"));
        // The lines give 2 × 1,000 + 3,000 + 1,000 = 6,000, with VAT 200 + 300 + 100 = 600, for a
        // total of 6,600.
        QCOMPARE(f["숫자금액"], QString("6,000"));
        QCOMPARE(f["금일합계"], QString("6,000"));
        QCOMPARE(f["한글금액"], QString("육천원정"));
        QCOMPARE(f["총세액"], QString("600"));
        QCOMPARE(f["총합계"], QString("6,600"));
        // "(3건)" counts lines, not units (the quantities sum to 4). The balance is 6,600 because
        // nothing was paid and this is the partner's first slip.
        QCOMPARE(f["총수량"], QString("(3건)"));
        QCOMPARE(f["전미수금"], QString("0"));
        QCOMPARE(f["총미수"], QString("6,600"));
        QCOMPARE(f["거래처명"], PartnerName);
        QCOMPARE(f["메세지"], QString("감사합니다 '또' 오세요"));
        QCOMPARE(f["상호"], QString("타르빅스 '마트'"));
        // The repeated product stays as two rows, not merged. Column 1 holds the line's product
        // name.
        QCOMPARE(rq.rows.size(), 3);
        QCOMPARE(rq.rows[1][1].toString(), QString("배 '신고'"));

        // The temporary table has exactly the given columns, in order.
        QCOMPARE(int(Report::run(rq)), int(ReportResult::Shown));
        QSqlQuery q(PrintDb::db("tempDB"));
        QVERIFY(q.exec("PRAGMA table_info(공통질의)"));
        QStringList cols;
        while (q.next())
            cols << q.value(1).toString() + " " + q.value(2).toString();
        QCOMPARE(cols, QStringList({"제품코드 text(10)", "제품명 text(30)", "취급단위 Text(20)", "수량 double", "단가 Money", "세액 money",
                                    "일련번호 long", "box long"}));
        QVERIFY(QFile::exists(Paths::inProgram("Data/tempDB.db")));
        // Each statement line becomes one row of the temporary table.
        QVERIFY(q.exec("SELECT COUNT(*) FROM 공통질의") && q.next());
        QCOMPARE(q.value(0).toInt(), 3);
    }

    void statementWithoutVatShowsZeroTax()
    {
        const cls전표마스터 h = saveSlip(1, "20250310", "C00001", {{"P1", ProductName, 1, 1000, 0}}, 1000);
        ReportRequest rq;
        QVERIFY(cls전표출력::statementRequest(h.작업일자, h.전표번호, false, &rq));
        for (const auto &p : rq.formulas)
            if (p.first == "총세액")
                QCOMPARE(p.second, QString("0"));
    }

    void missingFormShowsMessageAndPrintsNothing()
    {
        const cls전표마스터 h = saveSlip(1, "20250310", "C00001", {{"P1", ProductName, 1, 1000, 0}}, 1000);
        QVERIFY(QFile::remove(Report::formPath("거래명세")));
        // The temp database is deleted so that its absence afterwards shows that the form check
        // comes before any temporary table is built.
        QDir(Paths::inProgram("Data")).remove("tempDB.db");
        QCOMPARE(int(cls전표출력::ProcPrt거래명세서(h.작업일자, h.전표번호)), int(ReportResult::MissingForm));
        QVERIFY(TestDb::sink().contains("거래명세 출력양식을 찾을수 없습니다"));
        QCOMPARE(m_pdf->shown, 0);
        QVERIFY(!QFile::exists(Paths::inProgram("Data/tempDB.db")));
        // A form the shop removed is not brought back behind its back.
        Report::installDefaultForms();
        QVERIFY(!QFile::exists(Report::formPath("거래명세")));
        // The slip is untouched.
        QVERIFY(Db::exists("SELECT 1 FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0", {h.작업일자, h.전표번호}));
    }

    void editedFormShowsAtTheNextPrint()
    {
        const cls전표마스터 h = saveSlip(1, "20250310", "C00001", {{"P1", ProductName, 1, 1000, 0}}, 1000);
        QFile f(Report::formPath("거래명세"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(f.readAll());
        f.close();
        // The title placeholder gets extra words. The next print reads the form file again, so the
        // words appear without a restart.
        text.replace("value=\"{타이틀}\"", "value=\"{타이틀} 우리가게 양식\"");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        f.close();
        QCOMPARE(int(cls전표출력::ProcPrt거래명세서(h.작업일자, h.전표번호)), int(ReportResult::Shown));
        // Spaces vanish under squeeze, hence "우리가게양식".
        QVERIFY(squeeze(pdfText(m_pdf->lastPath)).contains("우리가게양식"));
    }

    void brokenFormIsAMessage()
    {
        const cls전표마스터 h = saveSlip(1, "20250310", "C00001", {{"P1", ProductName, 1, 1000, 0}}, 1000);
        QFile f(Report::formPath("거래명세"));
        QVERIFY(f.open(QIODevice::Append));
        // The appended band line makes the form fail to load. The result is Failed rather than
        // MissingForm, and nothing is shown.
        f.write("band nowhere height=3\n");
        f.close();
        QCOMPARE(int(cls전표출력::ProcPrt거래명세서(h.작업일자, h.전표번호)), int(ReportResult::Failed));
        QVERIFY(TestDb::sink().contains("행:"));
        QCOMPARE(m_pdf->shown, 0);
    }

    void missingSlipIsAMessage()
    {
        // A slip number that was never saved.
        QCOMPARE(int(cls전표출력::ProcPrt거래명세서("20250310", "000099")), int(ReportResult::Failed));
        QVERIFY(TestDb::sink().contains("출력할 전표를 찾을 수 없습니다"));
        QCOMPARE(m_pdf->shown, 0);
    }

    void route_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<int>("route");
        // The route depends only on the file name. Any ".exe", in either case, runs a program. The
        // one listed library name selects the printer library. Any other dll, or an empty name,
        // uses the report.
        QTest::newRow("small exe") << "stmt.exe" << int(cls전표출력::Route::ExternalProgram);
        QTest::newRow("capital EXE") << "STMT.EXE" << int(cls전표출력::Route::ExternalProgram);
        QTest::newRow("printer library") << "VornPrt_VozedO.dll" << int(cls전표출력::Route::PrinterLibrary);
        QTest::newRow("other dll") << "other.dll" << int(cls전표출력::Route::Report);
        QTest::newRow("empty") << "" << int(cls전표출력::Route::Report);
    }
    void route()
    {
        QFETCH(QString, library);
        QFETCH(int, route);
        QCOMPARE(int(cls전표출력::routeFor(library)), route);
    }

    void externalProgramGetsTheSlip()
    {
        const cls전표마스터 h = saveSlip(1, "20250310", "C00001", {{"P1", ProductName, 1, 1000, 0}}, 1000);
        const QString out = TestDb::programFolder() + "/external.txt";
        const QString prog = Paths::inProgram("Bin/stmt.exe");
        QFile f(prog);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Writes a shell script under the configured program name that echoes its arguments into
        // out.
        f.write(QString("#!/bin/sh\necho \"$@\" > '%1'\n").arg(out).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        settings().ini.set("프린트라이브러리", "stmt.exe");
        // The program runs on its own, so the test polls first for the file and then for content,
        // since the file can exist before echo has written.
        QVERIFY(cls전표출력::Action거래명세서출력(h.작업일자, h.전표번호));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(out).size() > 0, 5000);
        QFile r(out);
        QVERIFY(r.open(QIODevice::ReadOnly));
        // The arguments are the work date, the slip number and "0001".
        QCOMPARE(QString::fromUtf8(r.readAll()).trimmed(), h.작업일자 + " " + h.전표번호 + " 0001");
        QCOMPARE(m_pdf->shown, 0); // and nothing else

        // A name that reaches outside Bin/ is refused.
        settings().ini.set("프린트라이브러리", "../stmt.exe");
        QVERIFY(!cls전표출력::Action거래명세서출력(h.작업일자, h.전표번호));
        QVERIFY(TestDb::sink().contains("Bin 폴더의 프로그램 이름이 아닙니다"));
    }

    void printerLibraryHookElseReport()
    {
        const cls전표마스터 h = saveSlip(0, "20250310", "S00001", {{"P1", ProductName, 1, 1000, 0}}, 1000);
        settings().ini.set("프린트라이브러리", "VornPrt_VozedO.dll");
        // With the library name set but services().printerLibrary still null, the statement falls
        // back to the report.
        QVERIFY(cls전표출력::Action거래명세서출력(h.작업일자, h.전표번호)); // no library: the report prints it
        QCOMPARE(m_pdf->shown, 1);
        QVERIFY(squeeze(pdfText(m_pdf->lastPath)).contains(squeeze("(매 입) 거 래 명 세 표")));
        struct Library : StatementPrinter
        {
            QString got;
            bool printStatement(const QString &d, const QString &n) override
            {
                got = d + n;
                return true;
            }
        } library;
        QString &got = library.got;
        // The hook is a local object, so it is cleared right after use. A shown count still at 1
        // means the report did not run again.
        services().printerLibrary = &library;
        QVERIFY(cls전표출력::Action거래명세서출력(h.작업일자, h.전표번호));
        services().printerLibrary = nullptr;
        QCOMPARE(got, h.작업일자 + h.전표번호);
        QCOMPARE(m_pdf->shown, 1);
    }

    void transactionList()
    {
        // A supplier return with two lines checks the 반출 title of the list.
        const cls전표마스터 h = saveSlip(3, "20250310", "S00001", {{"P1", ProductName, 2, 3000, 0}, {"P2", "배 '신고'", 5, 2000, 0}}, 0);
        QCOMPARE(int(cls전표출력::ProcPrt거래리스트_입고(h.작업일자, h.전표번호)), int(ReportResult::Shown));
        QCOMPARE(m_pdf->lastTitle, QString("거래리스트"));
        const QString text = squeeze(pdfText(m_pdf->lastPath));
        // 4,100 is not a price on this slip. It is the second price given to P1 in init, so the
        // list shows a price taken from the product.
        for (const QString &want : {QString("(반 출) 거 래 리 스 트"), ProductName, QString("배 '신고'"), QString("4,100"), QString("타르빅스 '마트'")})
            QVERIFY2(text.contains(squeeze(want)), qPrintable(want + " missing in:\n" + text));
        QSqlQuery q(PrintDb::db("tempDB"));
        QVERIFY(q.exec("PRAGMA table_info(공통질의)"));
        QStringList cols;
        while (q.next())
            cols << q.value(1).toString();
        QCOMPARE(cols, QStringList({"제품코드", "제품명", "판매단가", "수량", "일련번호", "재고수량"}));
    }

    void multiPageListRepeatsHeaderAndCarriesTotals()
    {
        qint64 sum = 0;
        // 130 partners with balances of 1,000 × i. The sum is 1,000 × 130 × 131 / 2 = 8,515,000.
        for (int i = 1; i <= 130; ++i) {
            partner(QString("A%1").arg(i, 5, 10, QChar('0')), 1, QString("거래처'%1\"").arg(i, 3, 10, QChar('0')));
            Db::run("UPDATE 거래처마스터 SET 미금액 = ? WHERE 거래처코드 = ?", {Money::won(1000 * i).toDb(), QString("A%1").arg(i, 5, 10, QChar('0'))});
            sum += 1000 * i;
        }
        QCOMPARE(int(PartnerPrints::Prt거래처마스터()), int(ReportResult::Shown));
        // pdftotext separates pages with form feeds, and SkipEmptyParts drops the empty piece
        // after the last one.
        const QStringList pages = pdfText(m_pdf->lastPath).split('\f', Qt::SkipEmptyParts);
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        int rows = 0;
        for (int i = 0; i < pages.size(); ++i) {
            const QString p = squeeze(pages[i]);
            if (p.isEmpty())
                continue;
            QVERIFY2(p.contains("전체거래처목록"), qPrintable(QString("page %1").arg(i + 1)));
            QVERIFY2(p.contains("거래처명") && p.contains("미수/미지급"), qPrintable(QString("page %1 header").arg(i + 1)));
            // Every page carries its "page/total" footer.
            QVERIFY(p.contains(QString("%1/%2").arg(i + 1).arg(pages.size())));
            // Only the 130 generated names begin with "거래처'". The total "(132건)" also counts the
            // two partners added in init, while the expected sum covers only the balances set
            // here.
            rows += int(p.count("거래처'"));
        }
        QCOMPARE(rows, 130);
        const QString last = squeeze(pages.last());
        QVERIFY2(last.contains("합계(132건)"), qPrintable(last));
        QVERIFY2(last.contains(Money::won(sum).format()), qPrintable(last));
    }

    void cancelledPrintLeavesNoPdf_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<int>("atPage");
        // Phases are told apart by their progress text: the layout phase, then the PDF-writing
        // phase. Stopping at page 2 cancels each phase after it has started.
        QTest::newRow("layout") << "미리보기를 준비중입니다. 잠시만 기다려 주십시오." << 2;
        QTest::newRow("pdf pages") << "PDF 파일을 만들고 있습니다." << 2;
    }
    void cancelledPrintLeavesNoPdf()
    {
        QFETCH(QString, phase);
        QFETCH(int, atPage);
        for (int i = 1; i <= 130; ++i)
            partner(QString("A%1").arg(i, 5, 10, QChar('0')), 1, QString("거래처%1").arg(i, 3, 10, QChar('0')));
        PageCancellingSink stop;
        stop.phase = phase;
        stop.atPage = atPage;
        setSink(&stop);
        const ReportResult r = PartnerPrints::Prt거래처마스터();
        setSink(&TestDb::sink());
        QCOMPARE(int(r), int(ReportResult::Cancelled));
        QVERIFY(stop.stop);
        QCOMPARE(m_pdf->shown, 0);
        QVERIFY(m_pdf->lastPath.isEmpty());
        // No partial PDF may remain in the output folder after a cancel.
        QVERIFY2(QDir(m_out).entryList(QDir::Files).isEmpty(), qPrintable(QDir(m_out).entryList(QDir::Files).join(", ")));
        QVERIFY(stop.messages.isEmpty()); // cancelling is no error

        // The same print without cancelling is written.
        QCOMPARE(int(PartnerPrints::Prt거래처마스터()), int(ReportResult::Shown));
        QVERIFY(QFile::exists(m_pdf->lastPath));
    }

    void ledgerDetailWithMonthlySubtotals()
    {
        // The first slip adds 2 × 1,000 = 2,000 to the balance. The second adds 3,000 + 500 − 500
        // cash = 3,000, for a balance of 5,000. Sales total 2,000 + 3,500 = 5,500, and each of the
        // two months gets a subtotal row.
        saveSlip(1, "20250210", "C00001", {{"P1", ProductName, 2, 1000, 0}}, 0);
        saveSlip(1, "20250310", "C00001", {{"P1", ProductName, 1, 3000, 0}, {"P2", "배 '신고'", 1, 500, 0}}, 500);
        ReportRequest dummy;
        QCOMPARE(int(LedgerPrints::Proc거래처상세원장("C00001", "2025-02-01", "2025-03-31")), int(ReportResult::Shown));
        const QString text = squeeze(pdfText(m_pdf->lastPath));
        if (!qEnvironmentVariableIsEmpty("TVX_KEEP_PDF"))
            QFile::copy(m_pdf->lastPath, qEnvironmentVariable("TVX_KEEP_PDF") + "/ledgerDetail.pdf");
        QCOMPARE(int(text.count("☞월계(합계/미수금)☜")), 2);
        QVERIFY(text.contains("◈기간전미수금◈"));
        QVERIFY(text.contains("[매출]" + squeeze(ProductName)));
        QVERIFY2(text.contains("5,500"), qPrintable(text)); // amount total
        QVERIFY2(text.count("5,000") >= 3, qPrintable(text)); // balance after both slips: row, month and grand total

        QCOMPARE(int(LedgerPrints::Proc거래처원장("C00001", "2025-03-01", "2025-03-31")), int(ReportResult::Shown));
        const QString ledger = squeeze(pdfText(m_pdf->lastPath));
        // Limited to the later month, the earlier 2,000 becomes the opening balance.
        QVERIFY2(ledger.contains("기간전미수2,000") , qPrintable(ledger));
        QVERIFY(ledger.contains("2,000"));
        QVERIFY(ledger.contains("5,000"));
        QVERIFY2(ledger.contains("합계(1건)"), qPrintable(ledger)); // the opening row is not a slip

        // An empty partner code fails with a message instead of printing.
        QCOMPARE(int(LedgerPrints::Proc거래처원장("", "2025-03-01", "2025-03-31")), int(ReportResult::Failed));
        QVERIFY(TestDb::sink().contains("출력할 거래처를 선택하세요"));
    }

    void stockLedger()
    {
        // With 평균단가 set to 0, the value 10 × 1,200 = 12,000 comes from 입고단가.
        Db::run("UPDATE 사용상품 SET 재고수량 = 10, 평균단가 = 0, 입고단가 = ? WHERE 제품코드 = 'P1'", {Money::won(1200).toDb()});
        QCOMPARE(int(ProductPrints::Proc현재고출력()), int(ReportResult::Shown));
        const QString text = squeeze(pdfText(m_pdf->lastPath));
        QVERIFY(text.contains("재고대장"));
        QVERIFY2(text.contains("12,000"), qPrintable(text)); // 10 x 1,200
        QVERIFY(QFile::remove(Report::formPath("현재재고_상품")));
        QCOMPARE(int(ProductPrints::Proc현재고출력()), int(ReportResult::MissingForm));
        // The message names the report by its display name, not its form file name.
        QVERIFY(TestDb::sink().contains("재고대장 출력양식을 찾을수 없습니다"));
    }

    void xlsxNumbersAndDates()
    {
        Db::run("UPDATE 거래처마스터 SET 미금액 = ?, 최초등록일 = '20250310' WHERE 거래처코드 = 'C00001'", {Money::won(12345).toDb()});
        TestDb::sink().clear();
        // The file is written under XlsxExport::path, and the sink reports the saved name.
        QCOMPARE(int(PartnerPrints::PrtExcel()), int(XlsxExport::Result::Saved));
        const QString file = XlsxExport::path("거래처목록");
        QVERIFY(QFile::exists(file));
        QVERIFY(TestDb::sink().contains("거래처목록.xlsx] 파일로 저장되었습니다"));
        if (!qEnvironmentVariableIsEmpty("TVX_KEEP_PDF"))
            QFile::copy(file, qEnvironmentVariable("TVX_KEEP_PDF") + "/partners.xlsx");
        const QString xml = sheetXml(file);
        QVERIFY(xml.contains("전체 거래처 목록"));
        QVERIFY(xml.contains("거래처명"));
        // The XML writer may escape quotes, so either form is accepted.
        QVERIFY(xml.contains(PartnerName) || xml.contains(PartnerName.toHtmlEscaped()));
        // Money as a number cell (no type attribute), the date as a date serial.
        QVERIFY2(QRegularExpression("<c r=\"H\\d+\"[^>]*><v>12345</v></c>").match(xml).hasMatch(), qPrintable(xml.left(3000)));
        QVERIFY2(QRegularExpression("<c r=\"J\\d+\"[^>]*s=\"\\d+\"[^>]*><v>45726</v></c>").match(xml).hasMatch(), qPrintable(xml.left(3000)));
    }

    void cancelledExportLeavesNoFile()
    {
        CancellingSink stop;
        setSink(&stop);
        saveSlip(1, "20250310", "C00001", {{"P1", ProductName, 1, 1000, 0}}, 1000);
        // The always-cancelling sink is active, yet a one-slip export may finish before the first
        // check, so either result is accepted.
        const auto r = SlipExports::Proc거래내역엑셀("20250101", "20251231", {}, false);
        // A short list may finish before the first check; a long one stops.
        QVERIFY(r == XlsxExport::Result::Saved || r == XlsxExport::Result::Cancelled);
        // add() returns false once a cancel is requested, and the row callback then returns false.
        // The export ends Cancelled, and no file may remain under its path.
        const auto big = XlsxExport::run("취소시험", "취소시험", {{"번호", XlsxColumn::Integer, 8}}, [](XlsxRowSink &s) {
            for (int i = 0; i < 100000; ++i)
                if (!s.add({i}))
                    return false;
            return true;
        });
        QCOMPARE(int(big), int(XlsxExport::Result::Cancelled));
        QVERIFY(!QFile::exists(XlsxExport::path("취소시험")));
        setSink(&TestDb::sink());
    }

    void pointTargets()
    {
        Db::run("UPDATE 거래처마스터 SET 현재포인트 = 1234 WHERE 거래처코드 = 'C00001'");
        // Literal columns supply phone and point values. 거래구분 = 3 selects the partner added as
        // type 3 in init.
        const RecordList rows = SlipSupport::rows("SELECT 거래처명, 전화번호, '010-1234-5678' AS 핸드폰, 현재포인트, 1500 AS 적립점수, "
                                                  "266 AS 사용점수 FROM 거래처마스터 WHERE 거래구분 = 3");
        QCOMPARE(int(PartnerPrints::Prt포인트대상고객(rows)), int(ReportResult::Shown));
        const QString text = squeeze(pdfText(m_pdf->lastPath));
        QVERIFY2(text.contains("포인트대상고객") && text.contains(squeeze(PartnerName)) && text.contains("1,234"), qPrintable(text));
        QCOMPARE(int(PartnerPrints::포인트대상엑셀(rows)), int(XlsxExport::Result::Saved));
        QVERIFY(TestDb::sink().contains(".xlsx] 파일로 저장되었습니다"));
        // The saved message includes the XLS folder under the program folder.
        QVERIFY(TestDb::sink().contains(Paths::inProgram("XLS")));
        QVERIFY(sheetXml(XlsxExport::path("포인트대상고객")).contains("010-1234-5678"));
    }

    void slipLinesExport()
    {
        saveSlip(1, "20250310", "C00001", {{"P1", ProductName, 3, 4100, 0}}, 0);
        saveSlip(0, "20250311", "S00001", {{"P2", "배 '신고'", 2, 2000, 0}}, 0);
        // The kind filter {1} keeps only the sale. Its amount 3 × 4,100 appears as the raw number
        // 12300, and the purchase's product is absent.
        QCOMPARE(int(SlipExports::Proc거래내역엑셀("2025-03-01", "2025-03-31", {1}, false)), int(XlsxExport::Result::Saved));
        const QString xml = sheetXml(XlsxExport::path("거래내역"));
        QVERIFY(xml.contains("12300"));
        QVERIFY(!xml.contains("신고"));
    }

    void adjustmentSlipsExport()
    {
        // Two adjustment slips worth 2 × 3,000 = 6,000 and 1 × 2,000 = 2,000, both assigned to one
        // employee with a quoted name, and a quoted note on the first.
        slip(4, "20250310", "X00000", {{"P1", 2, 3000}});
        slip(5, "20250311", "X00000", {{"P2", 1, 2000}});
        Db::run("INSERT INTO 직원관리 (담당코드, 담당자명) VALUES ('E1', ?)", {"박'담당\""});
        Db::run("UPDATE 전표마스터 SET 담당코드 = 'E1', 비고 = ? WHERE 작업일자 = '20250310'", {"사이즈 \"교환\""});
        const RecordList rows = cls전표마스터().DataLoad조정전표(0, "20250301", "20250331", "");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(int(SlipExports::Proc조정전표엑셀(rows, "조회기간: 2025-03-01 ~ 2025-03-31", false)), int(XlsxExport::Result::Saved));
        const QString file = XlsxExport::path("사이즈별 조정전표 리스트");
        QVERIFY(file.contains("/XLS/"));
        QVERIFY(QFile::exists(file));
        const QString xml = sheetXml(file);
        QVERIFY(xml.contains("사이즈별 조정전표 리스트"));
        for (const char *caption : {"일자", "전표번호", "구분", "담당자", "금액", "비고"})
            QVERIFY2(xml.contains(QString::fromUtf8(caption)), caption);
        QVERIFY2(xml.contains(QString("박'담당\"").toHtmlEscaped()) || xml.contains("박'담당\""), qPrintable(xml.left(3000)));
        // Amounts as number cells, work dates as date serials (2025-03-10, 2025-03-11).
        QVERIFY2(QRegularExpression("<c r=\"E\\d+\"[^>]*><v>6000</v></c>").match(xml).hasMatch(), qPrintable(xml.left(3000)));
        QVERIFY(QRegularExpression("<c r=\"E\\d+\"[^>]*><v>2000</v></c>").match(xml).hasMatch());
        QVERIFY2(QRegularExpression("<c r=\"A\\d+\"[^>]*s=\"\\d+\"[^>]*><v>45726</v></c>").match(xml).hasMatch(), qPrintable(xml.left(3000)));
        QVERIFY(QRegularExpression("<c r=\"A\\d+\"[^>]*s=\"\\d+\"[^>]*><v>45727</v></c>").match(xml).hasMatch());
    }
};

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
