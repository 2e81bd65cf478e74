#pragma once
#include <QByteArray>
#include <QString>

// Korean code page used by devices, fixed-width files and older INI files.
namespace Cp949 {
QByteArray encode(const QString &text);
// ok is false when the bytes are not valid CP949.
QString decode(const QByteArray &bytes, bool *ok = nullptr);
int byteLength(const QString &text);
// Text of the given byte positions (start 1 = first byte). A Hangul
// character cut in half becomes a blank so widths stay exact.
QString cutBytes(const QString &text, int start, int length);
// Cuts to at most maxBytes, never splitting a character.
QString truncate(const QString &text, int maxBytes);
// Pads with blanks (right) or cuts to exactly width bytes.
QString fitWidth(const QString &text, int width);
}
