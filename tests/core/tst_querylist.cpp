/*
 * Exercises QueryListModel against a 450-row scratch table: paging through fetchMore and fetchAll,
 * a bound LIKE filter, column formatting with numeric sorting, and the reset after a failed query.
 * Each test builds its own model and calls setColumns before setQuery. Rows are then read back
 * through data, value or find.
 */
#include "TestDb.h"
#include "core/Db.h"
#include "core/Money.h"
#include "core/ui/QueryListModel.h"
#include <QtTest>

using namespace Qt::StringLiterals;

class TstQueryList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TVX_OPEN_DB();
        // The table is created once and shared by every test. Its 450 rows must cover at least two
        // pages for pagesToTheView to pass.
        Db::run(u"CREATE TABLE 목록시험 (코드 VARCHAR(10), 이름 VARCHAR(40), 금액 BIGINT, 일자 VARCHAR(8))"_s);
        // One transaction around the loop commits all 450 inserts together.
        Transaction t;
        // Codes are zero-padded to four digits (i = 7 gives C0007), so text order on 코드 matches
        // numeric order. Row 7 alone has an apostrophe in its name, for the filter test. Amounts
        // are i thousand won, stored as raw money units.
        for (int i = 0; i < 450; ++i)
            Db::run(u"INSERT INTO 목록시험 VALUES (?, ?, ?, ?)"_s,
                    {u"C%1"_s.arg(i, 4, 10, QLatin1Char('0')), i == 7 ? u"O'Neil 상품"_s : u"상품%1"_s.arg(i),
                     Money::won(i * 1000).raw(), u"20261213"_s});
        t.commit();
    }
    void cleanupTestCase() { TestDb::close(); }

    void pagesToTheView()
    {
        QueryListModel m;
        m.setColumns({{u"코드"_s, u"코드"_s}, {u"금액"_s, u"금액"_s, ListColumn::Money}});
        // setQuery counts every matching row but loads only the first page into the view.
        QVERIFY(m.setQuery(u"SELECT 코드, 금액 FROM 목록시험 ORDER BY 코드"_s));
        QCOMPARE(m.totalRows(), 450);
        QCOMPARE(m.rowCount(), QueryListModel::pageSize());
        QVERIFY(m.canFetchMore({}));
        m.fetchMore({});
        QCOMPARE(m.rowCount(), 2 * QueryListModel::pageSize());
        // fetchAll pulls the remaining pages until canFetchMore turns false.
        m.fetchAll();
        QCOMPARE(m.rowCount(), 450);
        QVERIFY(!m.canFetchMore({}));
        // Rows not yet shown are still reachable by field.
        QCOMPARE(m.value(449, u"코드"_s).toString(), u"C0449"_s);
    }

    void boundFilterKeepsQuotes()
    {
        QueryListModel m;
        m.setColumns({{u"이름"_s, u"이름"_s}});
        // The search text is bound and wrapped by likeContains, and the escape clause is appended,
        // so the apostrophe never enters the SQL text. Exactly one row matches.
        QVERIFY(m.setQuery(u"SELECT 이름 FROM 목록시험 WHERE 이름 LIKE ?"_s + Db::likeEscapeClause(),
                           {Db::likeContains(u"O'Neil"_s)}));
        QCOMPARE(m.totalRows(), 1);
        QCOMPARE(m.data(m.index(0, 0)).toString(), u"O'Neil 상품"_s);
    }

    void displayAndSort()
    {
        QueryListModel m;
        m.setColumns({{u"금액"_s, u"금액"_s, ListColumn::Money},
                      {u"일자"_s, u"일자"_s, ListColumn::Date}});
        // Rows 2, 10 and 100 hold 2,000, 10,000 and 100,000 won.
        QVERIFY(m.setQuery(u"SELECT 금액, 일자 FROM 목록시험 WHERE 코드 IN (?, ?, ?)"_s,
                           {u"C0002"_s, u"C0010"_s, u"C0100"_s}));
        m.sort(0, Qt::DescendingOrder);
        // Numeric, not text order: 100,000 before 10,000 before 2,000.
        QCOMPARE(m.data(m.index(0, 0)).toString(), u"100,000"_s);
        QCOMPARE(m.data(m.index(1, 0)).toString(), u"10,000"_s);
        QCOMPARE(m.data(m.index(2, 0)).toString(), u"2,000"_s);
        // A Date column shows the stored eight-digit text with dashes between year, month and day.
        QCOMPARE(m.data(m.index(0, 1)).toString(), u"2026-12-13"_s);
        // find matches the raw stored amount, not the shown text, and returns the row index after
        // sorting.
        QCOMPARE(m.find(u"금액"_s, Money::won(10000).raw()), 1);
    }

    void badQueryLeavesEmptyList()
    {
        QueryListModel m;
        m.setColumns({{u"코드"_s, u"코드"_s}});
        QVERIFY(m.setQuery(u"SELECT 코드 FROM 목록시험"_s));
        // The missing column makes this query fail, and the model must drop the rows of the
        // earlier good query rather than keep them.
        QVERIFY(!m.setQuery(u"SELECT 없는칸 FROM 목록시험"_s));
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.totalRows(), 0);
    }
};

QTEST_MAIN(TstQueryList)
#include "tst_querylist.moc"
