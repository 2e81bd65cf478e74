#pragma once
#include <QList>
#include <QString>
#include "printing/ReceiptValues.h"

// Fills the plain receipt values from the store database and the settings.
// Database failures are thrown as SqlError; callers report them.
namespace ReceiptLoader {
// Company data of the receipt header (the settings row in use, the INI
// receipt address over the shop address).
ShopInfo shop();

// A saved slip: header 전표마스터, live lines 입출상품, partner, salesperson,
// points and the partner balance around the slip. A missing header or
// partner leaves those parts empty; false when neither header nor lines exist.
bool loadSale(const QString &workDate, const QString &slipNo, SaleReceipt *out);

// Received money and change as a receipt shows them: the cash when no
// received amount was kept, change never negative, none on money paid out.
void normalizeTender(SaleReceipt &r);

enum class CardState { Ok, Missing, Failed, Cancelled };
// One approval record of 신용결제마스터 by its 결제코드 with the merchant data.
// Failed: refused or broken off in transport; Cancelled: approval later cancelled.
CardState loadCard(const QString &paymentCode, CardSlip *out, int *printCount = nullptr);

// Cash-receipt records: the one with this 결제코드, else every cash-receipt
// record of the slip whose reference (전표정보) is key.
QList<CashReceiptSlip> loadCashReceipts(const QString &key);

// Identity kind of a cash receipt, read from the number's shape.
IdentityKind identityKindOf(const QString &identity);
}
