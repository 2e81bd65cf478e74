/*
 * Maps a slip kind number to what postings and screens need to know about it: the direction of
 * stock, which side the partner is on, the default partner, the opposite kind, the effects on
 * partner balance and turnover, and a display name.
 */
#include "slips/SlipKind.h"

namespace SlipKind {
int stockSign(int kind)
{
    switch (kind) {
    case 0: case 2: case 4: return 1;
    case 1: case 3: case 5: return -1;
    default: return 0;
    }
}

bool supplierSide(int kind) { return kind == 0 || kind == 3 || kind == 4 || kind == 7 || kind == 8; }

QString defaultPartner(int kind) { return supplierSide(kind) ? QStringLiteral("X00000") : QStringLiteral("X00001"); }

bool isReservedPartner(const QString &code)
{
    const QString c = code.trimmed();
    return c.isEmpty() || c == QLatin1String("X00000") || c == QLatin1String("X00001");
}

// The pairs are 0/3, 1/2 and 4/5; 6 maps to 8, while 7, 8 and every other kind map to themselves.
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

// A kind-2 slip with 미대금 5,000 lowers the balance by 5,000; payments (6, 7) lower it by 결제
// instead.
Money balanceEffect(int kind, Money unpaid, Money paid)
{
    switch (kind) {
    case 0: case 1: case 8: case 9: return unpaid;
    case 2: case 3: return -unpaid;
    case 6: case 7: return -paid;
    default: return Money();
    }
}

Money turnoverEffect(int kind, Money total)
{
    switch (kind) {
    case 0: case 1: return total;
    case 2: case 3: return -total;
    default: return Money();
    }
}

QString name(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("매입");
    case 1: return QStringLiteral("매출");
    case 2: return QStringLiteral("반입");
    case 3: return QStringLiteral("반출");
    case 4: return QStringLiteral("조입");
    case 5: return QStringLiteral("조출");
    case 6: return QStringLiteral("매출결제");
    case 7: return QStringLiteral("매입결제");
    default: return QStringLiteral("ERROR");
    }
}
}
