// Each table is written only by the module the schema names as its owner:
// the SQL text of every source file under src/ is scanned for INSERT INTO,
// UPDATE and DELETE FROM of a schema table outside the owner's folder.
#include "core/Schema.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Files that may write any table, each with its reason.
const QMap<QString, QString> &exceptions()
{
    // Keys are paths relative to src/ and are compared with each scanned file's relative path;
    // exceptionsExist() fails on a key whose file is gone.
    static const QMap<QString, QString> e = {
        {u"core/Schema.cpp"_s, u"versioned migrations change data of any table once"_s},
        {u"core/DataInit.cpp"_s, u"the service initialization empties and resets every module's tables at once"_s},
        {u"core/PatchHist.cpp"_s, u"seeds the fixed rows (default staff, unregistered partners) of a new database"_s},
        {u"slips/DemoShop.cpp"_s, u"the demo generator fills a whole practice shop"_s},
    };
    return e;
}

// One write found in a text: its 1-based line and the captured table name.
struct Write
{
    int line;
    QString table;
};

// Writes named in the SQL text, also where a statement is split over
// adjacent string literals ("UPDATE "\n u"사용상품 SET ...").
QList<Write> writesIn(const QString &text)
{
    // After the keyword, the pattern accepts any run of whitespace or of literal breaks (a closing
    // quote, optional whitespace, an optional u, u8 or L prefix, then an opening quote). It then
    // captures the name up to whitespace, a paren, comma, quote, backtick or semicolon. Matching
    // is case-sensitive.
    static const QRegularExpression re(
        u"\\b(?:INSERT\\s+INTO|UPDATE|DELETE\\s+FROM)(?:\\s|\"\\s*(?:u8?|L)?\")+([^\\s(),\"'`;]+)"_s);
    QList<Write> out;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out << Write{int(text.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1, m.captured(1)};
    }
    return out;
}

QString srcDir() { return QString::fromUtf8(TARVIX_SRC_DIR); }
}

class TestOwnership : public QObject
{
    Q_OBJECT
private slots:
    void scannerFindsWrites_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tables");
        QTest::newRow("insert") << u"Db::run(u\"INSERT INTO 사용상품 (제품코드) VALUES (?)\"_s"_s << QStringList{u"사용상품"_s};
        QTest::newRow("update") << u"u\"UPDATE 전표마스터 SET 마감일자 = ?\""_s << QStringList{u"전표마스터"_s};
        QTest::newRow("delete") << u"u\"DELETE FROM 거래처집계 WHERE 1 = 1\""_s << QStringList{u"거래처집계"_s};
        QTest::newRow("split literal") << u"u\"UPDATE \"\n        u\"신용결제마스터 SET 전표정보 = ?\""_s
                                       << QStringList{u"신용결제마스터"_s};
        // DO UPDATE SET also matches and captures SET; onlyOwnersWrite skips names that
        // Schema::ownerOf gives no owner for, as it does for an unknown table.
        QTest::newRow("upsert") << u"u\"INSERT INTO 인트_거래처마스터(매장코드) VALUES (?) ON CONFLICT (매장코드) DO UPDATE SET x = 1\""_s
                                << QStringList{u"인트_거래처마스터"_s, u"SET"_s};
        QTest::newRow("two") << u"\"DELETE FROM 제품정보 WHERE a = ?\"; \"INSERT INTO 제품정보 (a)\""_s
                             << QStringList{u"제품정보"_s, u"제품정보"_s};
        // Lowercase updated does not match the keyword, and SELECT is not a write.
        QTest::newRow("select only") << u"u\"SELECT 1 FROM 사용상품 WHERE updated = 1\""_s << QStringList{};
    }
    void scannerFindsWrites()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tables);
        QStringList got;
        for (const Write &w : writesIn(text))
            got << w.table;
        QCOMPARE(got, tables);
    }

    void everyTableHasAnOwnerFolder()
    {
        // Requiring more than 50 tables keeps an empty or partly read schema from passing the loop
        // with nothing checked.
        QVERIFY(Schema::tables().size() > 50);
        for (const SchemaTable &t : Schema::tables()) {
            QVERIFY2(!t.owner.isEmpty(), qPrintable(t.name + u" has no OWNER"_s));
            QVERIFY2(QDir(srcDir() + u"/"_s + t.owner).exists(), qPrintable(t.name + u" owned by missing folder "_s + t.owner));
        }
        QCOMPARE(Schema::ownerOf(u"전표마스터"_s), u"slips"_s);
        QCOMPARE(Schema::ownerOf(u"없는테이블"_s), QString());
    }

    void exceptionsExist()
    {
        for (auto it = exceptions().cbegin(); it != exceptions().cend(); ++it)
            QVERIFY2(QFile::exists(srcDir() + u"/"_s + it.key()), qPrintable(u"stale exception "_s + it.key()));
    }

    void onlyOwnersWrite()
    {
        QStringList faults;
        int files = 0;
        // The scan covers every .cpp and .h file under src/, in all subfolders.
        QDirIterator it(srcDir(), {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = QDir(srcDir()).relativeFilePath(path);
            if (exceptions().contains(rel))
                continue;
            QFile f(path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            // The module is the first path segment, for example slips for slips/DemoShop.cpp, and
            // it is compared with the owner folder name.
            const QString module = rel.section(QLatin1Char('/'), 0, 0);
            for (const Write &w : writesIn(QString::fromUtf8(f.readAll()))) {
                const QString owner = Schema::ownerOf(w.table);
                // Tables unknown to the schema have no owner and are not checked.
                if (!owner.isEmpty() && owner != module)
                    faults << u"%1:%2: writes %3, owned by %4"_s.arg(rel).arg(w.line).arg(w.table, owner);
            }
        }
        // More than 100 files shows the scan reached the source tree; all faults are then reported
        // together in one message.
        QVERIFY(files > 100);
        QVERIFY2(faults.isEmpty(), qPrintable(u"\n"_s + faults.join(u"\n"_s)));
    }
};

QTEST_GUILESS_MAIN(TestOwnership)
#include "tst_ownership.moc"
