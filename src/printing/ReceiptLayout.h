#pragma once
#include <QStringList>
#include "printing/ReceiptValues.h"

// Receipt layouts as fixed-pitch text lines. Widths are display columns in
// which a Hangul syllable counts two (its CP949 byte length).
namespace ReceiptLayout {
QStringList retail(const SaleReceipt &r, const ShopInfo &shop, const ReceiptOptions &o);
QStringList wholesale(const SaleReceipt &r, const ShopInfo &shop, const ReceiptOptions &o);
QStringList retailEnglish(const SaleReceipt &r, const ShopInfo &shop, const ReceiptOptions &o);
QStringList wholesaleEnglish(const SaleReceipt &r, const ShopInfo &shop, const ReceiptOptions &o);
// One copy of a card slip; copy 1 card use, 2 merchant, 3 customer.
QStringList cardSlip(const CardSlip &c, int copy, const ReceiptOptions &o);
// The copies a card slip prints: card use, merchant and customer.
QList<int> cardSlipCopies();
QStringList cashReceiptSlip(const CashReceiptSlip &c, const ReceiptOptions &o);

// The title the print form puts above a till receipt.
QString receiptTitle(const ReceiptOptions &o);

// Lines the print form prints in emphasis (totals, amounts, approval number).
bool isEmphasised(const QString &line);

// Card number with its last four characters replaced by "****".
QString maskCardNumber(const QString &number);
// Identity number of a cash receipt masked by its kind.
QString maskIdentity(const QString &identity, IdentityKind kind);

// Helpers shared with other printouts.
QString money(const Money &m);                     // "###,###,###,###,##0"
QString padRight(const QString &text, int width);  // cut or pad to width columns
QString alignRight(const QString &text, int width); // right-aligned in width columns (never cut)
QString quantity(double qty);
QString shownDate(const QString &workDate); // yyyy-mm-dd
}
