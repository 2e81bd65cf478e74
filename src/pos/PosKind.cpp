/*
 * Maps the counter's eight selector positions to their names, stored slip kind codes, side,
 * anonymous partner and price basis. An unknown position gives an empty name and slip kind -1.
 */
#include "pos/PosKind.h"

using namespace Qt::StringLiterals;

namespace PosKind {

bool isValid(int pos) { return pos >= 0 && pos < Count; }

QString name(int pos)
{
    switch (pos) {
    case 매출소매: return u"매출(소매)"_s;
    case 매출도매: return u"매출(도매)"_s;
    case 반입소매: return u"반입(소매)"_s;
    case 반입도매: return u"반입(도매)"_s;
    case 매입: return u"매입"_s;
    case 반출: return u"반출"_s;
    case 수금: return u"수금"_s;
    case 결제: return u"결제"_s;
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

QString anonymousPartner(int pos) { return isSupplierSide(pos) ? u"X00000"_s : u"X00001"_s; }

bool isAnonymous(const QString &partnerCode)
{
    const QString c = partnerCode.trimmed();
    // The code is trimmed first, so " X00001 " and an empty code both count as anonymous.
    return c.isEmpty() || c == u"X00000"_s || c == u"X00001"_s;
}

int priceBasis(int pos, int 단가단계)
{
    if (isSupplierSide(pos))
        return 0;
    // For example, 반입도매 with 단가단계 0 gives 1, and with 단가단계 3 it gives 20, like any other
    // customer-side kind.
    if (단가단계 != 0)
        return 20;
    return isWholesale(pos) ? 1 : 2;
}
}
