#include "TestDb.h"
#include "core/Db.h"
#include "core/Money.h"
#include "core/ui/QueryListModel.h"
#include <QtTest>

class TstQueryList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        Db::run(QStringLiteral("CREATE TABLE 목록시험 (코드 VARCHAR(10), 이름 VARCHAR(40), 금액 BIGINT, 일자 VARCHAR(8))"));
        Transaction t;
        for (int i = 0; i < 450; ++i)
            Db::run(QStringLiteral("INSERT INTO 목록시험 VALUES (?, ?, ?, ?)"),
                    {QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')), i == 7 ? QStringLiteral("O'Neil 상품") : QStringLiteral("상품%1").arg(i),
                     Money::won(i * 1000).raw(), QStringLiteral("20261213")});
        t.commit();
    }
    void cleanupTestCase() { TestDb::close(); }

    void pagesToTheView()
    {
        QueryListModel m;
        m.setColumns({{QStringLiteral("코드"), QStringLiteral("코드")}, {QStringLiteral("금액"), QStringLiteral("금액"), ListColumn::Money}});
        QVERIFY(m.setQuery(QStringLiteral("SELECT 코드, 금액 FROM 목록시험 ORDER BY 코드")));
        QCOMPARE(m.totalRows(), 450);
        QCOMPARE(m.rowCount(), QueryListModel::pageSize());
        QVERIFY(m.canFetchMore({}));
        m.fetchMore({});
        QCOMPARE(m.rowCount(), 2 * QueryListModel::pageSize());
        m.fetchAll();
        QCOMPARE(m.rowCount(), 450);
        QVERIFY(!m.canFetchMore({}));
        // Rows not yet shown are still reachable by field.
        QCOMPARE(m.value(449, QStringLiteral("코드")).toString(), QStringLiteral("C0449"));
    }

    void boundFilterKeepsQuotes()
    {
        QueryListModel m;
        m.setColumns({{QStringLiteral("이름"), QStringLiteral("이름")}});
        QVERIFY(m.setQuery(QStringLiteral("SELECT 이름 FROM 목록시험 WHERE 이름 LIKE ?") + Db::likeEscapeClause(),
                           {Db::likeContains(QStringLiteral("O'Neil"))}));
        QCOMPARE(m.totalRows(), 1);
        QCOMPARE(m.data(m.index(0, 0)).toString(), QStringLiteral("O'Neil 상품"));
    }

    void displayAndSort()
    {
        QueryListModel m;
        m.setColumns({{QStringLiteral("금액"), QStringLiteral("금액"), ListColumn::Money},
                      {QStringLiteral("일자"), QStringLiteral("일자"), ListColumn::Date}});
        QVERIFY(m.setQuery(QStringLiteral("SELECT 금액, 일자 FROM 목록시험 WHERE 코드 IN (?, ?, ?)"),
                           {QStringLiteral("C0002"), QStringLiteral("C0010"), QStringLiteral("C0100")}));
        m.sort(0, Qt::DescendingOrder);
        // Numeric, not text order: 100,000 before 10,000 before 2,000.
        QCOMPARE(m.data(m.index(0, 0)).toString(), QStringLiteral("100,000"));
        QCOMPARE(m.data(m.index(1, 0)).toString(), QStringLiteral("10,000"));
        QCOMPARE(m.data(m.index(2, 0)).toString(), QStringLiteral("2,000"));
        QCOMPARE(m.data(m.index(0, 1)).toString(), QStringLiteral("2026-12-13"));
        QCOMPARE(m.find(QStringLiteral("금액"), Money::won(10000).raw()), 1);
    }

    void badQueryLeavesEmptyList()
    {
        QueryListModel m;
        m.setColumns({{QStringLiteral("코드"), QStringLiteral("코드")}});
        QVERIFY(m.setQuery(QStringLiteral("SELECT 코드 FROM 목록시험")));
        QVERIFY(!m.setQuery(QStringLiteral("SELECT 없는칸 FROM 목록시험")));
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.totalRows(), 0);
    }
};

QTEST_MAIN(TstQueryList)
#include "tst_querylist.moc"
