/*
 * Describes each slip kind 0 to 9 in one table: its stock sign, supplier or customer side, the
 * coefficients of unpaid and paid amounts in the balance, its turnover coefficient, whether it
 * moves money, and its list label. Both the C++ answers and the SQL CASE expressions are derived
 * from that table, so sums in memory and in the database use the same signs. Functions for a
 * single kind return 0, false, an empty Money or "ERROR" for kinds outside First..Last. The SQL
 * builders merge kinds that share an expression into one WHEN.
 */
#include "core/SlipKind.h"
#include "core/SlipKindSql.h"
#include <QList>
#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace SlipKind {
namespace {
// One row per kind. unpaid/paid: coefficients of 미대금 and 결제 in the
// balance; turnover: coefficient of 거래금액 in the partner's turnover.
struct Row
{
    // Must equal the row's index in Table, because row() indexes by kind.
    int kind;
    const char16_t *name;
    // +1 adds the quantity to stock, -1 removes it, and 0 leaves stock alone.
    int stock;
    bool supplier;
    int unpaid;
    int paid;
    int turnover;
    bool money;
    const char16_t *label; // short label of the lists
};

// clang-format off
constexpr Row Table[] = {
    {0, u"매입",     +1, true,  +1,  0, +1, true, u"매입"},
    {1, u"매출",     -1, false, +1,  0, +1, true, u"매출"},
    {2, u"반입",     +1, false, -1,  0, -1, true, u"반입"},
    {3, u"반출",     -1, true,  -1,  0, -1, true, u"반출"},
    {4, u"조입",     +1, true,   0,  0,  0, false, u"조입"},
    {5, u"조출",     -1, false,  0,  0,  0, false, u"조출"},
    {6, u"매출결제",  0, false,  0, -1,  0, true, u"수금"},
    {7, u"매입결제",  0, true,   0, -1,  0, true, u"결제"},
    {8, u"ERROR",     0, true,  +1,  0,  0, false, u""},
    {9, u"ERROR",     0, false, +1,  0,  0, false, u""},
};
// clang-format on

const Row *row(int kind) { return kind >= First && kind <= Last ? &Table[kind] : nullptr; }

// SQL for coefficient * expr ("" for 0).
QString term(int coef, const QString &expr)
{
    // For example, term(-1, "X") gives "-(X)" and term(2, "X") gives "2 * (X)"; coefficient 0
    // gives empty text, which makes caseOf skip that kind.
    if (coef == 0)
        return QString();
    if (coef == 1)
        return expr;
    if (coef == -1)
        return u"-("_s + expr + QLatin1Char(')');
    return QString::number(coef) + u" * ("_s + expr + QLatin1Char(')');
}

// CASE over the kinds; kinds giving the same expression share one WHEN, in
// the order of their first kind.
QString caseOf(const QString &kindCol, const std::function<QString(const Row &)> &expr)
{
    // For example, turnoverCase("K", "T") yields "(CASE WHEN K IN (0, 1) THEN T WHEN K IN (2, 3)
    // THEN -(T) ELSE 0 END)"; kinds 4 to 9 have a turnover coefficient of 0 and fall to ELSE 0.
    QList<QPair<QString, QStringList>> groups;
    for (const Row &r : Table) {
        const QString e = expr(r);
        if (e.isEmpty())
            continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == e; });
        if (it == groups.end())
            groups.append({e, {QString::number(r.kind)}});
        else
            it->second << QString::number(r.kind);
    }
    QString s = u"(CASE"_s;
    for (const auto &g : groups)
        s += u" WHEN "_s + kindCol + u" IN ("_s + g.second.join(u", "_s) + u") THEN "_s
             + g.first;
    return s + u" ELSE 0 END)"_s;
}
}

int stockSign(int kind)
{
    const Row *r = row(kind);
    return r ? r->stock : 0;
}

bool supplierSide(int kind)
{
    const Row *r = row(kind);
    return r && r->supplier;
}

QString defaultPartner(int kind) { return supplierSide(kind) ? u"X00000"_s : u"X00001"_s; }

// True for a blank code and for the two fixed codes that defaultPartner hands out.
bool isReservedPartner(const QString &code)
{
    const QString c = code.trimmed();
    return c.isEmpty() || c == QLatin1String("X00000") || c == QLatin1String("X00001");
}

// Pairs 0 with 3, 1 with 2, and 4 with 5; kind 6 maps to 8, and every other kind, including 7, 8
// and 9, maps to itself.
int opposite(int kind)
{
    switch (kind) {
    case 0: return 3;
    case 1: return 2;
    case 2: return 1;
    case 3: return 0;
    case 4: return 5;
    case 5: return 4;
    case 6: return 8;
    default: return kind;
    }
}

// For example, kind 2 with unpaid 100 gives -100, and kind 6 with paid 50 gives -50.
Money balanceEffect(int kind, Money unpaid, Money paid)
{
    const Row *r = row(kind);
    if (!r)
        return Money();
    Money m;
    if (r->unpaid)
        m += r->unpaid > 0 ? unpaid : -unpaid;
    if (r->paid)
        m += r->paid > 0 ? paid : -paid;
    return m;
}

Money turnoverEffect(int kind, Money total)
{
    const Row *r = row(kind);
    if (!r || r->turnover == 0)
        return Money();
    return r->turnover > 0 ? total : -total;
}

QString sqlList(std::initializer_list<int> kinds)
{
    QStringList out;
    for (int k : kinds)
        out << QString::number(k);
    return out.join(u", "_s);
}

QString sql(int kind) { return QString::number(kind); }

// Only kinds that have a table row get a WHEN; otherwise is placed between quotes as given.
QString labelCase(const QString &kindCol, std::initializer_list<int> kinds, const QString &otherwise)
{
    QString s = u"CASE "_s + kindCol;
    for (int k : kinds)
        if (const Row *r = row(k))
            s += u" WHEN "_s + QString::number(k) + u" THEN '"_s + QString::fromUtf16(r->label) + u"'"_s;
    return s + u" ELSE '"_s + otherwise + u"' END"_s;
}

QString name(int kind)
{
    const Row *r = row(kind);
    return r ? QString::fromUtf16(r->name) : u"ERROR"_s;
}

bool movesMoney(int kind)
{
    const Row *r = row(kind);
    return r && r->money;
}

// Customer-side kinds keep their turnover sign and supplier-side kinds negate it: kind 0 gives -1,
// 1 gives +1, 2 gives -1, 3 gives +1, and kinds 4 to 9 give 0.
int moneyDirection(int kind)
{
    const Row *r = row(kind);
    if (!r || r->turnover == 0)
        return 0;
    return r->supplier ? -r->turnover : r->turnover;
}

// Gives 0 for a kind on the other side. A kind on the matching side with zero turnover gives +1;
// for example, kind 6 with supplier false gives +1.
int sideSign(int kind, bool supplier)
{
    const Row *r = row(kind);
    if (!r || r->supplier != supplier)
        return 0;
    return r->turnover < 0 ? -1 : 1;
}

QString balanceCase(const QString &kindCol, const QString &unpaid, const QString &paid)
{
    return caseOf(kindCol, [&](const Row &r) -> QString {
        const QString a = term(r.unpaid, unpaid);
        const QString b = term(r.paid, paid);
        return a.isEmpty() ? b : b.isEmpty() ? a : a + u" + "_s + b;
    });
}

QString turnoverCase(const QString &kindCol, const QString &total)
{
    return caseOf(kindCol, [&](const Row &r) { return term(r.turnover, total); });
}

QString sideTurnoverCase(const QString &kindCol, const QString &total, bool supplier)
{
    return caseOf(kindCol, [&](const Row &r) { return r.supplier == supplier ? term(r.turnover, total) : QString(); });
}

QString stockCase(const QString &kindCol, const QString &quantity)
{
    return caseOf(kindCol, [&](const Row &r) { return term(r.stock, quantity); });
}

QString sideMoneyCase(const QString &kindCol, const QString &col, bool supplier)
{
    return caseOf(kindCol, [&](const Row &r) { return r.money && r.supplier == supplier ? col : QString(); });
}

QString directionCase(const QString &kindCol, const QString &col, int direction)
{
    return caseOf(kindCol, [&](const Row &r) { return moneyDirection(r.kind) == direction ? col : QString(); });
}

QString sideNetCase(const QString &kindCol, const QString &col, bool supplier)
{
    return caseOf(kindCol, [&](const Row &r) { return term(sideSign(r.kind, supplier), col); });
}

QString sideMoneyNetCase(const QString &kindCol, const QString &col, bool supplier)
{
    return caseOf(kindCol, [&](const Row &r) { return r.money ? term(sideSign(r.kind, supplier), col) : QString(); });
}
}
