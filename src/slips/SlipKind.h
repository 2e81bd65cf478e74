#pragma once
#include <QString>
#include "core/Money.h"

// What a slip kind (전표종류) means for stock, partner side and balances.
namespace SlipKind {
// +1 for kinds that add stock (0, 2, 4), -1 for those that take it (1, 3, 5), 0 otherwise.
int stockSign(int kind);
// Supplier side: 0, 3, 4, 7, 8; every other kind stands on the customer side.
bool supplierSide(int kind);
// "X00000" for supplier-side kinds, "X00001" for the others.
QString defaultPartner(int kind);
bool isReservedPartner(const QString &code);
// The kind a line with a negative quantity turns the slip into (ETC_CHK).
int opposite(int kind);
// Change of the partner's 미금액 caused by one slip.
Money balanceEffect(int kind, Money unpaid, Money paid);
// Change of the partner's 거래금액 (turnover) caused by one slip.
Money turnoverEffect(int kind, Money total);
// Name of the kind; "ERROR" for 8 and above (and anything unknown).
QString name(int kind);
}
