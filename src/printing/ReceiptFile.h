#pragma once
#include <QStringList>

// The receipt file Data/prt.prt: deleted at the start of each receipt, every
// block appended (CP949 text), read back by the print form.
namespace ReceiptFile {
QString path();
bool reset();
bool append(const QStringList &lines);
QStringList read(bool *ok = nullptr);
// A line of its own between the copies of a slip (form feed).
QString copyBreak();
}
