/*
 * Splits and builds card-network records: a record starts at STX, then has a 21-byte fixed header,
 * an FS, FS-terminated fields and a closing ETX. parseHeader and fields read a record by fixed
 * offsets from its STX, build writes the same layout, and wipe clears sensitive buffers after use.
 */
#include "cards/van/VanWire.h"

namespace VanWire {
int recordEnd(const QByteArray &buf)
{
    const int start = buf.indexOf(STX);
    if (start < 0)
        return -1;
    const int end = buf.indexOf(ETX, start + 1);
    // Example: for "x\x02AB\x03" the result is 5, just past the ETX; a record with no ETX after
    // its STX gives -1.
    return end < 0 ? -1 : end + 1;
}

Header parseHeader(const QByteArray &record, bool *ok)
{
    Header h;
    const int s = record.indexOf(STX);
    // Needs bytes up to the version at offset 20 from STX; the FS at offset 21 that HeaderLength
    // counts does not have to be there yet.
    const bool good = s >= 0 && record.size() >= s + HeaderLength - 1;
    if (ok)
        *ok = good;
    if (!good)
        return h;
    const QByteArray r = record.mid(s);
    h.prefix = r.mid(1, 2);
    h.constant = r.mid(3, 8);
    h.code = r.mid(11, 2);
    h.entry = r.at(13);
    h.sub = r.at(14);
    h.serial = r.mid(15, 4);
    h.control = r.at(19);
    h.version = r.at(20);
    return h;
}

QList<QByteArray> fields(const QByteArray &record, int maxFields)
{
    QList<QByteArray> out;
    const int s = record.indexOf(STX);
    // Fields start after the header's FS, so a record shorter than the full header has none.
    if (s < 0 || record.size() < s + HeaderLength)
        return out;
    QByteArray body = record.mid(s + HeaderLength);
    const int etx = body.indexOf(ETX);
    if (etx >= 0)
        body.truncate(etx);
    // Each field is followed by FS and one more FS closes the list.
    for (int i = 0; i < 2 && body.endsWith(FS); ++i)
        body.chop(1);
    if (body.isEmpty())
        return out;
    const QList<QByteArray> parts = body.split(FS);
    for (QByteArray f : parts) {
        if (out.size() >= maxFields)
            break;
        f.replace(char(15), QByteArray()).replace(char(0), QByteArray());
        out << f.trimmed();
    }
    return out;
}

QByteArray build(const Header &h, const QList<QByteArray> &fieldList)
{
    QByteArray r;
    r += STX;
    // Each header part is padded with blanks or cut to its width, so the FS always falls at offset
    // 21.
    r += h.prefix.leftJustified(2, ' ', true);
    r += h.constant.leftJustified(8, ' ', true);
    r += h.code.leftJustified(2, ' ', true);
    r += h.entry;
    r += h.sub;
    // The serial is padded on the left with zeros, "7" becoming "0007", and cut to four characters
    // when longer.
    r += h.serial.rightJustified(4, '0', true);
    r += h.control;
    r += h.version;
    r += FS;
    for (const QByteArray &f : fieldList) {
        r += f;
        r += FS;
    }
    r += FS;
    r += ETX;
    return r;
}

void wipe(QByteArray &bytes)
{
    // The bytes are zeroed before clear so the buffer does not go back to the allocator still
    // holding card data.
    if (!bytes.isEmpty())
        bytes.fill('\0');
    bytes.clear();
}
}
