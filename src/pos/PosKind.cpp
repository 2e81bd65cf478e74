#include "pos/PosKind.h"

namespace PosKind {

bool isValid(int pos) { return pos >= 0 && pos < Count; }

QString name(int pos)
{
    switch (pos) {
    case 매출소매: return QStringLiteral("매출(소매)");
    case 매출도매: return QStringLiteral("매출(도매)");
    case 반입소매: return QStringLiteral("반입(소매)");
    case 반입도매: return QStringLiteral("반입(도매)");
    case 매입: return QStringLiteral("매입");
    case 반출: return QStringLiteral("반출");
    case 수금: return QStringLiteral("수금");
    case 결제: return QStringLiteral("결제");
    default: return QString();
    }
}

int slipKind(int pos)
{
    switch (pos) {
    case 매출소매:
    case 매출도매: return 1;
    case 반입소매:
    case 반입도매: return 2;
    case 매입: return 0;
    case 반출: return 3;
    case 수금: return 6;
    case 결제: return 7;
    default: return -1;
    }
}

bool isPayment(int pos) { return pos > 반출; }
bool isSupplierSide(int pos) { return pos == 매입 || pos == 반출 || pos == 결제; }
bool isWholesale(int pos) { return pos == 매출도매 || pos == 반입도매; }
bool isReturn(int pos) { return pos == 반입소매 || pos == 반입도매; }

QString anonymousPartner(int pos) { return isSupplierSide(pos) ? QStringLiteral("X00000") : QStringLiteral("X00001"); }

bool isAnonymous(const QString &partnerCode)
{
    const QString c = partnerCode.trimmed();
    return c.isEmpty() || c == QStringLiteral("X00000") || c == QStringLiteral("X00001");
}

int priceBasis(int pos, int 단가단계)
{
    if (isSupplierSide(pos))
        return 0;
    if (단가단계 != 0)
        return 20;
    return isWholesale(pos) ? 1 : 2;
}
}
