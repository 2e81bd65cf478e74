#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include "core/Money.h"

// Byte commands of the receipt printer, cash drawer and customer display.
namespace EscPos {
// A till receipt as frm출력 sends it: ESC @, left margin (serial only), the title
// in the size commands, the lines (emphasised ones wrapped), five line feeds, cut.
QByteArray receiptJob(const QString &title, const QStringList &lines, bool leftMargin);
// A card or cash-receipt slip copy (from ESC @): mode 0 and 2 emphasised text, mode 1 plain.
QByteArray slipJob(const QStringList &lines, int mode);
// One line in CP949 with its line feed, emphasised when asked.
QByteArray line(const QString &text, bool emphasised);

// Cash drawer pulse by 돈통장비 (0..3); empty for an unknown kind.
QByteArray drawerPulse(int kind);

// Customer display.
QByteArray displayWelcome(const QString &text);
QByteArray displayAmount(int type, const Money &price, const Money &total);
// At payment: the total and the change.
QByteArray displayPayment(int type, const Money &total, const Money &change);

// DLE EOT 1, 2 and 4: printer, offline-cause and paper-sensor status.
QByteArray statusQuery();

struct PrinterStatus
{
    bool answered = false;
    bool offline = false;
    bool coverOpen = false;
    bool paperEnd = false;
    bool paperNearEnd = false;
    bool error = false;
    // The fault that stops printing, in Korean; empty when none.
    QString fault() const;
};
// Reads the answers to statusQuery (one byte each, in order).
PrinterStatus parseStatus(const QByteArray &answer);

// Speed of 프린터속도 (0..4: 9600 .. 115200; anything else 9600).
int baudRate(int index);
}
