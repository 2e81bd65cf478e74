#pragma once
#include <QString>
#include <functional>
#include "printing/DeviceChannel.h"
#include "printing/DeviceConfig.h"
#include "printing/ReceiptValues.h"

// Receipts, card slips and cash-receipt slips: composes the receipt file
// block by block and hands it to the print form (frm출력). Reports through
// the message sink; a failed print never touches the saved slip, and the
// same call prints the receipt again later.
//
//     cls출력 p;                                   // devices from the settings
//     p.Action영수증출력(date, slipNo);             // receipt of a saved slip
//     p.Action영수증출력(date, slipNo, 0, 0, 결제코드); // card slip
class cls출력
{
public:
    enum Flag { English = 0x1, Reprint = 0x2 };

    DeviceConfig Config = DeviceConfig::fromSettings();
    // 카드출력 is read with one meaning: "print card slips" (the setting's
    // caption). When on, an approval prints all three copies, card use,
    // merchant and customer; when off none prints, and the till receipt
    // names the card (masked) and its approval number either way. Reading
    // the same flag also as "skip the merchant copy" would drop the shop's
    // own copy exactly when slips are wanted.
    //
    // Approvals and reprints reach PRT영수증출력카드 through the card-slip
    // service the program wires at start.

    // Entry point: card slip for a card key, cash-receipt slip for a cash
    // key, else the till receipt of the slip. layoutCode 0 or 1 allows the
    // wholesale layout (영수증종류 1) on customer slips. True when printed.
    bool Action영수증출력(const QString &workDate, const QString &slipNo, int layoutCode = 0, int flags = 0,
                     const QString &cardKey = QString(), const QString &cashKey = QString());

    // Blocks appended to the receipt file.
    bool PRT영수증출력소매(const SaleReceipt &r);
    bool PRT영수증출력도매(const SaleReceipt &r);
    bool PRT영수증출력영문소매(const SaleReceipt &r);
    bool PRT영수증출력영문도매(const SaleReceipt &r);
    // Card slip of one approval record, sent to the receipt printer.
    bool PRT영수증출력카드(const QString &paymentCode, bool reprint = false);
    bool PRT영수증출력카드(const CardSlip &slip);
    // Cash-receipt slip block(s) of a payment code or slip reference.
    bool PRT영수증출력현금간이(const QString &key);
    // New receipt file with the cash-receipt slip when card approval is on.
    bool PRT영수증출력현금(const QString &key);

    ReceiptOptions Options(bool english = false) const;
    // The outcome of the last send (for the caller's step report).
    SendResult LastResult;

private:
    bool report(const SendResult &r);
    bool appendBlock(const QStringList &lines);
    bool fileError(); // reports that the receipt file cannot be written; false
};
