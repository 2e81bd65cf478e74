// Barcode labels: every label keeps inside its own label on each sheet
// format, carries name, price and bars, and its PDF holds the Korean as
// text in an embedded CJK font.
#include "core/Paths.h"
#include "reports/BarcodeLabels.h"
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Runs a command-line tool and returns its standard output decoded as UTF-8. It waits at most 30
// seconds. If the tool is missing or slow, the result is whatever output arrived, possibly empty,
// and the checks that read it then fail.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Drops every whitespace run so that PDF text can be compared no matter how the extractor broke
// words or lines. For example, "국산 햇사과" becomes "국산햇사과", which is why the PDF check looks for
// names without spaces.
QString squeeze(QString s) { return s.remove(QRegularExpression(u"\\s+"_s)); }

// Two labels with different shapes. The first has a 13-digit code, a spec line, a price of 12,900
// and the count 2. The second has a long name, an empty spec, a code mixing letters and digits, a
// price of 1,500 and the count 1.
QList<BarcodeLabels::Label> sample()
{
    return {
        {u"P1"_s, u"국산 햇사과"_s, u"8801234567893"_s, u"1.5kg 박스"_s, Money::won(12900), 2},
        {u"P2"_s, u"유기농 현미 찹쌀 누룽지 선물세트 특대"_s, u"U000000001"_s, QString(), Money::won(1500), 1},
    };
}
}

class TestBarcodeLabels : public QObject
{
    Q_OBJECT
private slots:
    // Only the int reaches sheetOf. The row names are tags for the failure report.
    void everyPartInsideItsLabel_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("3x8") << 0;
        QTest::newRow("4x10") << 1;
        QTest::newRow("5x13") << 2;
    }
    void everyPartInsideItsLabel()
    {
        QFETCH(int, format);
        const BarcodeLabels::Sheet sheet = BarcodeLabels::sheetOf(format);
        const QSizeF page = QPageSize(sheet.page).size(QPageSize::Millimeter);
        // Checks the sheet geometry on its own first. The left margin plus all columns of labels
        // must fit the page width in millimetres, and the same holds for rows against the height.
        // The 0.01 mm slack absorbs floating-point rounding when a grid exactly fills the paper.
        QVERIFY(sheet.left + sheet.columns * sheet.labelW <= page.width() + 0.01);
        QVERIFY(sheet.top + sheet.rows * sheet.labelH <= page.height() + 0.01);
        QList<BarcodeLabels::Label> labels = sample();
        // The total count becomes perPage() plus the first label's count. That is more than one
        // page and no more than two whenever a page holds at least two labels, so exactly two
        // pages are expected.
        labels[1].매수 = sheet.perPage(); // fills the first page and starts a second
        const ReportDocument doc = BarcodeLabels::layout(labels, sheet);
        QCOMPARE(doc.pages.size(), 2);
        for (const ReportPage &p : doc.pages) {
            for (const DrawItem &it : p.items) {
                // Finds the cell from the item's centre. For example, a left margin of 5, a labelW
                // of 60 and a centre x of 130 give column int(125/60) = 2. The whole rect must
                // then sit in that cell, so an item whose centre is fine but which overflows into
                // a neighbour still fails.
                const int col = int((it.rect.center().x() - sheet.left) / sheet.labelW);
                const int row = int((it.rect.center().y() - sheet.top) / sheet.labelH);
                const QRectF cell(sheet.left + col * sheet.labelW, sheet.top + row * sheet.labelH, sheet.labelW, sheet.labelH);
                QVERIFY2(cell.adjusted(-0.01, -0.01, 0.01, 0.01).contains(it.rect), qPrintable(it.text));
                if (it.kind == RElement::Text && !it.text.isEmpty()) {
                    // The line of the font fits the height of its box.
                    const double lines = it.wrap ? 2 : 1;
                    QVERIFY2(it.font.size * 0.3528 * 1.45 * lines <= it.rect.height() + 0.01, qPrintable(it.text));
                    QCOMPARE(it.font.family, u"Noto Sans CJK KR"_s);
                }
            }
        }
        // Each expected string must match a whole text item of the first page. The 1,500 price
        // appearing here shows that at least one copy of the second label lands before the page
        // break.
        const QStringList first = doc.pageTexts(0);
        QVERIFY(first.contains(u"국산 햇사과"_s));
        QVERIFY(first.contains(u"1.5kg 박스"_s));
        QVERIFY(first.contains(u"12,900원"_s));
        QVERIFY(first.contains(u"8801234567893"_s));
        QVERIFY(first.contains(u"1,500원"_s));
    }

    void noPriceNoPriceLine()
    {
        QList<BarcodeLabels::Label> labels = sample();
        labels[0].단가 = Money();
        labels[0].매수 = 1;
        labels.removeLast();
        // The full-list compare also fixes the order (name, spec, code) and shows that no empty
        // price item is emitted. Dropping the second label and setting one copy keeps the page to
        // a single label.
        const QStringList texts = BarcodeLabels::layout(labels).pageTexts(0);
        QCOMPARE(texts, QStringList({u"국산 햇사과"_s, u"1.5kg 박스"_s, u"8801234567893"_s}));
    }

    void zeroCopiesPrintNothing()
    {
        QList<BarcodeLabels::Label> labels = sample();
        for (auto &l : labels)
            l.매수 = 0;
        // Zero copies of every label yields no pages at all, not a blank page.
        QVERIFY(BarcodeLabels::layout(labels).pages.isEmpty());
    }

    void pdfHoldsKoreanTextInAnEmbeddedCjkFont()
    {
        // The temporary folder and the PDF in it are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"labels.pdf"_s);
        QString err;
        QVERIFY2(BarcodeLabels::layout(sample()).writePdf(pdf, &err), qPrintable(err));
        // "-enc UTF-8" makes pdftotext emit UTF-8, and "-" sends the text to stdout. Finding the
        // Korean words means the glyphs carry a mapping back to text.
        const QString text = squeeze(run(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s}));
        // Only the first word of the long name is checked, since a name that wraps may come out
        // split among other text.
        for (const QString &want : {u"국산햇사과"_s, u"12,900원"_s, u"1,500원"_s, u"1.5kg박스"_s, u"유기농"_s})
            QVERIFY2(text.contains(want), qPrintable(want + u" / "_s + text));
        bool embedded = false;
        const QStringList fonts = run(u"pdffonts"_s, {pdf}).split(u'\n', Qt::SkipEmptyParts);
        // pdffonts prints a title line and a dashed rule before one line per font, and mid(2)
        // skips those two lines.
        for (const QString &line : fonts.mid(2)) {
            const QStringList t = line.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
            // The columns are read from the end because the font type can contain spaces. The
            // trailing object number and generation take two tokens, so emb is the fifth token
            // from the end, after uni and sub. The size check skips short or odd lines.
            if (t.size() >= 6 && t.first().contains(u"CJK"_s) && t.at(t.size() - 5) == u"yes"_s)
                embedded = true;
        }
        QVERIFY2(embedded, qPrintable(fonts.join(u'\n')));
    }
};

QTEST_MAIN(TestBarcodeLabels)
#include "tst_barcode_labels.moc"
