#pragma once
#include "core/Money.h"
#include <QByteArray>
#include <QString>

class StoreSettings;

// The product records the PC sends down to the hand-held terminal (CP949):
// STX, code right-aligned in 16 + blank, name 14 bytes, spec 8 bytes,
// price 6 characters, CR. The list ends with EOT CR.
namespace HandTermRecord {
inline constexpr char STX = 0x02, ETX = 0x03, EOT = 0x04, ENQ = 0x05, ACK = 0x06, BEL = 0x07, LF = 0x0A, CR = 0x0D;

// "   8801234567890 ": the last 16 characters, right-aligned, then a blank.
QString codeField(const QString &code);
// Price as a plain number, left-aligned in 6 characters (longer ones are cut).
QString priceField(const Money &price);
// The text of one record between STX and CR (32 + 14 + 8 + 6 bytes in CP949).
QString body(const QString &code, const QString &name, const QString &spec, const Money &price);
QByteArray record(const QString &code, const QString &name, const QString &spec, const Money &price);
QByteArray endOfList();
// The column of 임시사용상품 whose price goes down: 기본단가 with 단가단계,
// else 도매단가 with 단가종류1, else 소매단가.
QString priceColumn(const StoreSettings &s);
QString priceColumn();
}
