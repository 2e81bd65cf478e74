/*
 * Converts between Qt text and CP949 bytes through iconv and measures, cuts and pads text by CP949
 * byte length. Every helper encodes one character at a time to learn its byte width, so a
 * double-byte character is never split.
 */
#include "core/Cp949.h"
#include <iconv.h>
#include <cerrno>

namespace {
QByteArray convert(const char *to, const char *from, const QByteArray &in, bool *ok)
{
    if (ok) *ok = true;
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) {
        if (ok) *ok = false;
        return {};
    }
    QByteArray out;
    // Sized for four output bytes per input byte plus slack; E2BIG ends the loop, keeping what
    // fit.
    out.resize(in.size() * 4 + 16);
    char *src = const_cast<char *>(in.constData());
    size_t srcLeft = size_t(in.size());
    char *dst = out.data();
    size_t dstLeft = size_t(out.size());
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1)) {
            if (ok) *ok = false;
            if (errno == E2BIG)
                break;
            // Skip an undecodable byte, keep going.
            ++src;
            --srcLeft;
        }
    }
    // Shrinks the buffer to the bytes iconv actually wrote.
    out.resize(out.size() - int(dstLeft));
    iconv_close(cd);
    return out;
}
}

namespace Cp949 {
QByteArray encode(const QString &text) { return convert("CP949//TRANSLIT", "UTF-8", text.toUtf8(), nullptr); }

QString decode(const QByteArray &bytes, bool *ok)
{
    return QString::fromUtf8(convert("UTF-8", "CP949", bytes, ok));
}

int byteLength(const QString &text) { return int(encode(text).size()); }

// Positions are 1-based bytes. For "a가b" (widths 1, 2, 1), start 2 length 2 gives "가"; start 3
// length 2 gives " b", the cut double-byte character becoming a blank.
QString cutBytes(const QString &text, int start, int length)
{
    if (start < 1 || length <= 0)
        return {};
    QString out;
    int pos = 1; // byte position of the next character
    const int end = start + length; // first byte after the range
    for (QChar c : text) {
        const int w = int(encode(QString(c)).size());
        const int cStart = pos, cEnd = pos + w;
        pos = cEnd;
        if (cEnd <= start)
            continue;
        if (cStart >= end)
            break;
        if (cStart >= start && cEnd <= end)
            out += c;
        else
            out += QLatin1Char(' '); // half a double-byte character
    }
    return out;
}

QString truncate(const QString &text, int maxBytes)
{
    QString out;
    int used = 0;
    for (QChar c : text) {
        const int w = int(encode(QString(c)).size());
        // Stops at the first character that does not fit: "a가" with maxBytes 2 gives "a".
        if (used + w > maxBytes)
            break;
        used += w;
        out += c;
    }
    return out;
}

QString fitWidth(const QString &text, int width)
{
    QString t = truncate(text, width);
    // Pads with blanks to exactly width bytes: "a가" at width 5 gives "a가" plus two blanks.
    return t + QString(width - byteLength(t), QLatin1Char(' '));
}
}
