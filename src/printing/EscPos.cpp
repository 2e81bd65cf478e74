/*
 * Builds the raw byte sequences for the receipt printer, cash drawer and customer display, and
 * reads back the printer's status bytes; nothing here opens a port. Text goes through
 * Cp949::encode and control codes are assembled from integer lists by bytes. receiptJob asks
 * ReceiptLayout::isEmphasised which lines to wrap through line, and the display builders
 * right-align amounts with ReceiptLayout::alignRight.
 */
#include "printing/EscPos.h"
#include "core/Cp949.h"
#include "printing/ReceiptLayout.h"

using namespace Qt::Literals::StringLiterals;

namespace EscPos {
namespace {
// Each value is narrowed to one char, so entries must lie in 0..255.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(char(v));
    return b;
}
const QByteArray LF("\n", 1);
}

// The emphasis sequence goes before the text and the reset after it, so emphasis never carries
// into the next line.
QByteArray line(const QString &text, bool emphasised)
{
    QByteArray b;
    if (emphasised)
        b += bytes({27, 33, 3, 27, 33, 8});
    b += Cp949::encode(text);
    if (emphasised)
        b += bytes({27, 33, 0});
    b += LF;
    return b;
}

// ESC @: every job starts from the printer's defaults, whatever the last one left set.
const QByteArray Init("\x1b@", 2);

QByteArray receiptJob(const QString &title, const QStringList &lines, bool leftMargin)
{
    QByteArray b = Init;
    if (leftMargin)
        b += bytes({29, 76, 0, 0});
    // The title sits between this size sequence and the reset after it, so the lines that follow
    // print at normal size.
    b += bytes({29, 33, 16, 29, 33, 1});
    b += Cp949::encode(title) + LF;
    b += bytes({29, 33, 0});
    for (const QString &l : lines)
        b += line(l, ReceiptLayout::isEmphasised(l));
    b += LF.repeated(5);
    b += bytes({27, 105});
    return b;
}

QByteArray slipJob(const QStringList &lines, int mode)
{
    // Mode 1 resets to plain text and adds a blank line. Every other mode, not only 0 and 2, sets
    // emphasis once for the whole slip, with no reset between lines.
    QByteArray b = Init + (mode == 1 ? bytes({27, 33, 0}) + LF : bytes({27, 33, 3, 27, 33, 8}));
    for (const QString &l : lines)
        b += Cp949::encode(l) + LF;
    b += LF.repeated(5);
    b += bytes({27, 105});
    return b;
}

// Kinds 2 and 3 share one pulse. Any value outside 0..3 yields an empty array, which OpenDrawer
// reports as an unknown kind.
QByteArray drawerPulse(int kind)
{
    switch (kind) {
    case 0: return bytes({27, 112, 48, 90, 90, 0});
    case 1: return bytes({27, 112, 48, 64, 80, 0});
    case 2:
    case 3: return bytes({27, 112, 48, 40, 50, 0});
    default: return {};
    }
}

QByteArray displayWelcome(const QString &text) { return bytes({27, 81, 68}) + Cp949::encode(text) + bytes({13}); }

// Type 2 starts with byte 12 and shows both amounts in 8 columns each. Type 1 shows only the
// total, right-aligned in 17 columns after its prefix. Other types return empty.
QByteArray displayAmount(int type, const Money &price, const Money &total)
{
    if (type == 2)
        return bytes({12}) + Cp949::encode(u"PRICE : "_s + ReceiptLayout::alignRight(price.format(), 8) + u"  "_s + u"TOTAL : "_s
                                           + ReceiptLayout::alignRight(total.format(), 8));
    if (type == 1)
        return Cp949::encode(u"pr-"_s + ReceiptLayout::alignRight(total.format(), 17));
    return {};
}

QByteArray displayPayment(int type, const Money &total, const Money &change)
{
    if (type == 2)
        return bytes({12}) + Cp949::encode(u"TOTAL : "_s + ReceiptLayout::alignRight(total.format(), 8) + u"  "_s + u"CHANGE: "_s
                                           + ReceiptLayout::alignRight(change.format(), 8));
    // One amount only: what goes back to the customer once there is change.
    if (type == 1)
        return Cp949::encode(u"pr-"_s + ReceiptLayout::alignRight((change.isZero() ? total : change).format(), 17));
    return {};
}

QByteArray statusQuery() { return bytes({16, 4, 1, 16, 4, 2, 16, 4, 4}); }

// A missing or malformed first byte leaves answered false, so fault() reports nothing, and later
// bytes are read only when present and valid. For example, a first byte of 0x1A passes the check
// (0x1A & 0x93 is 0x12) and, because 0x08 is set, marks the printer offline.
PrinterStatus parseStatus(const QByteArray &answer)
{
    PrinterStatus s;
    // A status byte always has bit 1 and bit 4 set and bits 0 and 7 clear.
    auto valid = [](char c) { return (uchar(c) & 0x93) == 0x12; };
    if (answer.isEmpty() || !valid(answer.at(0)))
        return s;
    s.answered = true;
    const uchar printer = uchar(answer.at(0));
    s.offline = printer & 0x08;
    if (answer.size() > 1 && valid(answer.at(1))) {
        const uchar cause = uchar(answer.at(1));
        s.coverOpen = cause & 0x04;
        s.paperEnd = cause & 0x20;
        s.error = cause & 0x40;
    }
    if (answer.size() > 2 && valid(answer.at(2))) {
        const uchar paper = uchar(answer.at(2));
        s.paperEnd = s.paperEnd || (paper & 0x60);
        s.paperNearEnd = paper & 0x0C;
    }
    return s;
}

QString PrinterStatus::fault() const
{
    // Faults are checked in a fixed order, so paper end hides an open cover. paperNearEnd is never
    // reported.
    if (!answered)
        return {};
    if (paperEnd)
        return u"영수증 프린터에 용지가 없습니다. 용지를 넣은 뒤 다시 출력하십시오."_s;
    if (coverOpen)
        return u"영수증 프린터 덮개가 열려 있습니다. 덮개를 닫은 뒤 다시 출력하십시오."_s;
    if (error)
        return u"영수증 프린터에 오류가 났습니다. 프린터를 껐다 켠 뒤 다시 출력하십시오."_s;
    if (offline)
        return u"영수증 프린터가 출력할 수 없는 상태(오프라인)입니다. 프린터를 확인한 뒤 다시 출력하십시오."_s;
    return {};
}

int baudRate(int index)
{
    static const int table[] = {9600, 19200, 38400, 57600, 115200};
    // For example, index 2 gives 38400, while -1 or 7 gives 9600.
    return index >= 0 && index < 5 ? table[index] : 9600;
}
}
