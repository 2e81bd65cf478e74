#pragma once
#include <QString>
#include "core/Money.h"

// What a slip kind (전표종류) means for stock, partner side and balances.
// One table (SlipKind.cpp) answers for the code and for every SQL CASE
// over a kind column, so both always book the same amounts.
namespace SlipKind {
// Kinds 0 to 9; anything else means nothing.
inline constexpr int First = 0;
inline constexpr int Last = 9;
// +1 for kinds that add stock (0, 2, 4), -1 for those that take it (1, 3, 5), 0 otherwise.
int stockSign(int kind);
// Supplier side: 0, 3, 4, 7, 8; every other kind stands on the customer side.
bool supplierSide(int kind);
// "X00000" for supplier-side kinds, "X00001" for the others.
QString defaultPartner(int kind);
bool isReservedPartner(const QString &code);
// The kind a line with a negative quantity turns the slip into (ETC_CHK).
int opposite(int kind);
// Change of the partner's 미금액 (and of the daily totals' running balance)
// caused by one slip.
Money balanceEffect(int kind, Money unpaid, Money paid);
// Change of the partner's 거래금액 (turnover) caused by one slip.
Money turnoverEffect(int kind, Money total);
// Name of the kind; "ERROR" for 8 and above (and anything unknown).
QString name(int kind);
// Trade and payment kinds (0, 1, 2, 3, 6, 7): the slips that move money
// between the shop and a partner.
bool movesMoney(int kind);
// +1 when the money of the kind comes in to the shop (sales, returns to a
// supplier), -1 when it goes out (purchases, returns from a customer), else 0.
int moneyDirection(int kind);
// How a kind counts in a partner's period figures on its own side: +1,
// -1 for the side's returns, 0 for kinds of the other side.
int sideSign(int kind, bool supplier);

// SQL CASE expressions over the kind column kindCol (ending in ELSE 0 END),
// generated from the table above. Column arguments are SQL expressions.
QString balanceCase(const QString &kindCol, const QString &unpaid, const QString &paid);
QString turnoverCase(const QString &kindCol, const QString &total);
// Turnover of one side only (sales less sales returns, or purchases less
// purchase returns).
QString sideTurnoverCase(const QString &kindCol, const QString &total, bool supplier);
QString stockCase(const QString &kindCol, const QString &quantity);
// col for the money kinds of one side, else 0.
QString sideMoneyCase(const QString &kindCol, const QString &col, bool supplier);
// col for the kinds whose money goes the given way (+1 in, -1 out), else 0.
QString directionCase(const QString &kindCol, const QString &col, int direction);
// col counted with sideSign.
QString sideNetCase(const QString &kindCol, const QString &col, bool supplier);
// The same for the money kinds of the side only (trade and payments).
QString sideMoneyNetCase(const QString &kindCol, const QString &col, bool supplier);
}
