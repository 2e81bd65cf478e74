/*
 * Checks that the slip-kind rules held in code and the SQL generated from them give the same
 * figures. The literal label and IN-list SQL is compared as text. Every CASE expression is run on
 * the database for each kind, across a range wider than the defined kinds. Fixed per-kind values
 * for balance, turnover, stock sign and side are checked directly, and the daily totals written by
 * cls거래처집계::bookSlip are compared with the balance rule. The database is opened once for the class
 * and emptied before each test, so each test sees only the rows it writes itself.
 */
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/SlipKind.h"
#include "core/SlipKindSql.h"
#include "partners/cls거래처집계.h"
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

// The SQL CASE expressions over 전표종류 are generated from the slip-kind
// table; each must give, on the database, what the table says in code.
class TestSlipKinds : public QObject
{
    Q_OBJECT

    // The CASE evaluated by the database for one kind and amounts.
    static qint64 evaluate(const QString &caseSql, int kind, qint64 a, qint64 b)
    {
        // The bound kind and amounts become a one-row derived table aliased t, so a CASE written
        // over t.k, t.a and t.b runs unchanged. The CASTs give the parameters integer types, so
        // the WHEN literals compare as numbers and the amounts are added as 64-bit values.
        const QVariant v = Db::scalar(u"SELECT "_s + caseSql
                                          + " FROM (SELECT CAST(? AS INTEGER) AS k, CAST(? AS BIGINT) AS a, CAST(? AS BIGINT) AS b) AS t",
                                      {kind, a, b});
        // A NULL result, such as a CASE with no matching branch and no ELSE, reads as 0 through
        // toLongLong.
        return v.toLongLong();
    }

private slots:
    // The list labels and IN lists built from the named kinds read as the
    // literal SQL they replace.
    void sqlFromNamedKinds()
    {
        using namespace SlipKind;
        // The kinds come out as WHEN branches in the order given, here 0 to 7. The third argument
        // becomes the ELSE label.
        QCOMPARE(labelCase(u"h.전표종류"_s, {Purchase, Sale, SaleReturn, PurchaseReturn, StockIn, StockOut, Collection, Payment}, u"원장조정"_s),
                 u"CASE h.전표종류 WHEN 0 THEN '매입' WHEN 1 THEN '매출' WHEN 2 THEN '반입' WHEN 3 THEN '반출' "
                 u"WHEN 4 THEN '조입' WHEN 5 THEN '조출' WHEN 6 THEN '수금' WHEN 7 THEN '결제' ELSE '원장조정' END"_s);
        // An empty QString still produces a branch, ELSE '', rather than leaving the ELSE out.
        QCOMPARE(labelCase(u"전.전표종류"_s, {Purchase, Sale, SaleReturn, PurchaseReturn}, QString()),
                 u"CASE 전.전표종류 WHEN 0 THEN '매입' WHEN 1 THEN '매출' WHEN 2 THEN '반입' WHEN 3 THEN '반출' ELSE '' END"_s);
        // sqlList writes the kinds' numeric values joined by a comma and a space, for use inside
        // an IN (...).
        QCOMPARE(sqlList({SaleReturn, PurchaseReturn}), u"2, 3"_s);
        QCOMPARE(sqlList({Collection, Payment}), u"6, 7"_s);
        QCOMPARE(sql(StockIn), u"4"_s);
        // Worked: kinds 0, 2 and 4 give +1, kinds 1, 3 and 5 give -1 through the k <= StockOut
        // test, and 6 and 7 give 0.
        for (int k = Purchase; k <= Payment; ++k)
            QCOMPARE(stockSign(k), k == Purchase || k == SaleReturn || k == StockIn ? 1 : k <= StockOut ? -1 : 0);
    }

    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    // Empties every table before each test, so a row booked in one test cannot satisfy another.
    void init() { TestDb::clearAll(); }

    // Each row pairs a generated CASE with a selector, what, that picks the code-side rule
    // caseAgreesWithTable computes the expected figure from.
    void caseAgreesWithTable_data()
    {
        QTest::addColumn<QString>("caseSql");
        QTest::addColumn<int>("what");
        // These must be the aliases in evaluate's derived table; any other name would fail as an
        // unknown column.
        const QString k = "t.k", a = "t.a", b = "t.b";
        QTest::newRow("balance") << SlipKind::balanceCase(k, a, b) << 0;
        QTest::newRow("turnover") << SlipKind::turnoverCase(k, a) << 1;
        QTest::newRow("stock") << SlipKind::stockCase(k, a) << 2;
        QTest::newRow("customer money") << SlipKind::sideMoneyCase(k, a, false) << 3;
        QTest::newRow("supplier money") << SlipKind::sideMoneyCase(k, a, true) << 4;
        QTest::newRow("money in") << SlipKind::directionCase(k, a, 1) << 5;
        QTest::newRow("money out") << SlipKind::directionCase(k, a, -1) << 6;
        QTest::newRow("customer net") << SlipKind::sideNetCase(k, a, false) << 7;
        QTest::newRow("supplier net") << SlipKind::sideNetCase(k, a, true) << 8;
        QTest::newRow("customer money net") << SlipKind::sideMoneyNetCase(k, a, false) << 9;
        QTest::newRow("supplier money net") << SlipKind::sideMoneyNetCase(k, a, true) << 10;
        QTest::newRow("sales trade") << SlipKind::sideTurnoverCase(k, a, false) << 11;
        QTest::newRow("purchase trade") << SlipKind::sideTurnoverCase(k, a, true) << 12;
    }

    void caseAgreesWithTable()
    {
        QFETCH(QString, caseSql);
        QFETCH(int, what);
        // The two amounts differ, so a CASE that uses b where it should use a, or the other way
        // round, gives a different figure. Only balanceCase reads b.
        const qint64 a = 70000, b = 3000;
        const Money ma = Money::fromDb(a), mb = Money::fromDb(b);
        // Goes from two below First to three above Last. Kinds outside the table therefore
        // exercise each CASE's ELSE against what the code rules give for an unknown kind.
        for (int kind = SlipKind::First - 2; kind <= SlipKind::Last + 3; ++kind) {
            qint64 expected = 0;
            const bool supplier = SlipKind::supplierSide(kind);
            switch (what) {
            // The Money values go through fromDb and back through toDb, so the expected figure is
            // in the same raw unit the database sums.
            case 0: expected = SlipKind::balanceEffect(kind, ma, mb).toDb().toLongLong(); break;
            case 1: expected = SlipKind::turnoverEffect(kind, ma).toDb().toLongLong(); break;
            case 2: expected = SlipKind::stockSign(kind) * a; break;
            case 3: expected = SlipKind::movesMoney(kind) && !supplier ? a : 0; break;
            case 4: expected = SlipKind::movesMoney(kind) && supplier ? a : 0; break;
            case 5: expected = SlipKind::moneyDirection(kind) == 1 ? a : 0; break;
            case 6: expected = SlipKind::moneyDirection(kind) == -1 ? a : 0; break;
            case 7: expected = SlipKind::sideSign(kind, false) * a; break;
            case 8: expected = SlipKind::sideSign(kind, true) * a; break;
            // The money-only net keeps the signed amount just for kinds that move money; every
            // other kind gives 0.
            case 9: expected = SlipKind::movesMoney(kind) ? SlipKind::sideSign(kind, false) * a : 0; break;
            case 10: expected = SlipKind::movesMoney(kind) ? SlipKind::sideSign(kind, true) * a : 0; break;
            case 11: expected = supplier ? 0 : SlipKind::turnoverEffect(kind, ma).toDb().toLongLong(); break;
            case 12: expected = supplier ? SlipKind::turnoverEffect(kind, ma).toDb().toLongLong() : 0; break;
            }
            // On a mismatch the message shows the kind, the database figure and the code figure.
            QVERIFY2(evaluate(caseSql, kind, a, b) == expected,
                     qPrintable(u"kind %1: %2 expected %3"_s.arg(kind).arg(evaluate(caseSql, kind, a, b)).arg(expected)));
        }
    }

    // What the table itself says for the kinds whose rules are fixed.
    void tableRules_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<qint64>("turnover");
        QTest::addColumn<int>("stock");
        QTest::addColumn<bool>("supplier");
        // unpaid 100, paid 30, total 500
        QTest::newRow("매입") << 0 << qint64(100) << qint64(500) << 1 << true;
        QTest::newRow("매출") << 1 << qint64(100) << qint64(500) << -1 << false;
        QTest::newRow("반입") << 2 << qint64(-100) << qint64(-500) << 1 << false;
        QTest::newRow("반출") << 3 << qint64(-100) << qint64(-500) << -1 << true;
        // Kinds 4 and 5 only move stock: no balance, no turnover.
        QTest::newRow("조입") << 4 << qint64(0) << qint64(0) << 1 << true;
        QTest::newRow("조출") << 5 << qint64(0) << qint64(0) << -1 << false;
        // Collection and payment take off the paid 30 and have no turnover and no stock sign.
        QTest::newRow("수금") << 6 << qint64(-30) << qint64(0) << 0 << false;
        QTest::newRow("결제") << 7 << qint64(-30) << qint64(0) << 0 << true;
        // Kinds 8 and 9 add the unpaid 100 to the balance without turnover. One is on the supplier
        // side and the other is not.
        QTest::newRow("원장조정 매입") << 8 << qint64(100) << qint64(0) << 0 << true;
        QTest::newRow("원장조정 매출") << 9 << qint64(100) << qint64(0) << 0 << false;
        // Kind 12 has no rule, so every figure is 0 and it counts as customer side.
        QTest::newRow("unknown") << 12 << qint64(0) << qint64(0) << 0 << false;
    }

    void tableRules()
    {
        QFETCH(int, kind);
        QFETCH(qint64, balance);
        QFETCH(qint64, turnover);
        QFETCH(int, stock);
        QFETCH(bool, supplier);
        // balanceEffect takes the unpaid amount first and the paid amount second.
        QCOMPARE(SlipKind::balanceEffect(kind, Money::fromDb(100), Money::fromDb(30)).toDb().toLongLong(), balance);
        QCOMPARE(SlipKind::turnoverEffect(kind, Money::fromDb(500)).toDb().toLongLong(), turnover);
        QCOMPARE(SlipKind::stockSign(kind), stock);
        QCOMPARE(SlipKind::supplierSide(kind), supplier);
    }

    // The daily totals move the running balance by exactly what the
    // partner's balance gets, for every kind (adjustments 4 and 5: nothing).
    void dailyTotalsBookTheBalanceEffect()
    {
        // Three different amounts, so a total booked where the unpaid or the paid amount belongs
        // shows up as a wrong figure.
        const Money total = Money::fromDb(500000), unpaid = Money::fromDb(120000), paid = Money::fromDb(40000);
        for (int kind = SlipKind::First; kind <= SlipKind::Last; ++kind) {
            // One partner per kind, its code zero-padded to five digits (kind 0 gives P00000), so
            // each kind has its own 거래처집계 row to read back.
            const QString partner = u"P%1"_s.arg(kind, 5, 10, QLatin1Char('0'));
            {
                // The booking is committed before the select, so the row is read after bookSlip's
                // writes are final.
                Transaction t;
                cls거래처집계::bookSlip(u"20240105"_s, partner, kind, false, total, unpaid, Money(), paid, Money(), Money());
                t.commit();
            }
            const Db::Rows rows = Db::select(u"SELECT 미수금액, S미수금액 FROM 거래처집계 WHERE 거래처코드 = ? AND 작업일자 = ?"_s,
                                             {partner, u"20240105"_s});
            // One booking gives exactly one row per partner and date.
            QCOMPARE(rows.size(), 1);
            const qint64 effect = SlipKind::balanceEffect(kind, unpaid, paid).toDb().toLongLong();
            // 미수금액 and S미수금액 must both carry the same balance effect the code table gives.
            QCOMPARE(rows.first().at(0).toLongLong(), effect);
            QCOMPARE(rows.first().at(1).toLongLong(), effect);
        }
    }
};

QTEST_GUILESS_MAIN(TestSlipKinds)
#include "tst_slip_kinds.moc"
