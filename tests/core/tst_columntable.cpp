// A record declared once through ColumnTable reads, inserts, updates and
// deletes the same row on both databases: composite keys, money kept to the
// 1/10000 won, empty text stored as "" and columns written only on insert.
#include "TestDb.h"
#include "core/ColumnTable.h"
#include "core/Db.h"
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
struct Line
{
    QString date;
    QString number;
    int serial = 0;
    QString name;
    double qty = 0;
    Money price;
    QString store;
};

const ColumnTable<Line> &columns()
{
    using C = ColumnTable<Line>;
    static const C t(u"발주상품"_s, {
        C::text("발주일자", &Line::date, C::Key),
        C::text("발주번호", &Line::number, C::Key),
        C::integer("일련번호", &Line::serial, C::Key),
        C::text("제품명", &Line::name),
        C::real("주문수량", &Line::qty),
        C::money("입고단가", &Line::price),
        C::text("매장코드", &Line::store, C::InsertOnly),
    });
    return t;
}

Line line(int serial)
{
    return Line{u"20250310"_s, u"000001"_s, serial, u"사과"_s, 2.5, Money::fromRaw(12345678), u"0001"_s};
}

Line read(int serial)
{
    Line got;
    if (!columns().select(got, {u"20250310"_s, u"000001"_s, serial}))
        got.serial = -1;
    return got;
}
}

class TestColumnTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    void init() { TestDb::clearAll(); }

    void insertThenReadGivesTheSameRecord()
    {
        Line l = line(1);
        l.name = QString(); // a null text is stored as ""
        columns().insert(l);
        const Line got = read(1);
        QCOMPARE(got.serial, 1);
        QCOMPARE(got.date, l.date);
        QCOMPARE(got.number, l.number);
        QCOMPARE(got.qty, 2.5);
        QCOMPARE(got.price.raw(), qint64(12345678));
        QCOMPARE(got.store, u"0001"_s);
        QCOMPARE(Db::scalar(u"SELECT COUNT(*) FROM 발주상품 WHERE 제품명 = ''"_s).toInt(), 1);
        QCOMPARE(read(2).serial, -1);
    }

    void updateChangesOnlyItsRowAndLeavesInsertOnlyColumns()
    {
        columns().insert(line(1));
        columns().insert(line(2));
        Line l = line(1);
        l.name = u"배"_s;
        l.price = Money::won(900);
        l.store = u"0002"_s;
        QCOMPARE(columns().update(l), 1);
        const Line got = read(1);
        QCOMPARE(got.name, u"배"_s);
        QCOMPARE(got.price.raw(), Money::won(900).raw());
        QCOMPARE(got.store, u"0001"_s);
        QCOMPARE(read(2).name, u"사과"_s);
        l.serial = 9;
        QCOMPARE(columns().update(l), 0);
    }

    void removeTakesOnlyItsRow()
    {
        columns().insert(line(1));
        columns().insert(line(2));
        columns().remove(line(2));
        QCOMPARE(read(1).serial, 1);
        QCOMPARE(read(2).serial, -1);
    }
};

QTEST_GUILESS_MAIN(TestColumnTable)
#include "tst_columntable.moc"
