/*
 * Masks numbers for display. digits keeps digits only, card hides the middle digits and groups the
 * rest by four, and identity chooses a layout by kind and falls back to card.
 */
#include "cards/CardMask.h"

namespace CardMask {
QString digits(const QString &text)
{
    QString d;
    for (QChar c : text)
        if (c.isDigit())
            d += c;
    return d;
}

QString card(const QString &number)
{
    QString d = digits(number);
    if (d.isEmpty())
        return {};
    const int n = int(d.size());
    // For 16 digits, to = 12, so indexes 6 to 11 are hidden. For 14 digits, to = 10 and the last
    // four stay visible. For 10 digits or fewer, to equals from and nothing is hidden.
    const int from = 6, to = qMax(from, qMin(12, n - 4));
    for (int i = from; i < to; ++i)
        d[i] = QLatin1Char('*');
    if (n <= 6) // too short to show any part
        d.fill(QLatin1Char('*'));
    QString out;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && i % 4 == 0)
            out += QLatin1Char('-');
        out += d.at(i);
    }
    return out;
}

QString identity(int kind, const QString &number)
{
    const QString d = digits(number);
    switch (kind) {
    case 0: { // phone: area part, hidden middle, last four
        if (d.size() < 8)
            return QString(d.size(), QLatin1Char('*'));
        const QString head = d.left(3), tail = d.right(4);
        // For 11 digits, 11 - 7 = 4 stars: "01012345678" becomes "010-****-5678".
        return head + QLatin1Char('-') + QString(d.size() - 7, QLatin1Char('*')) + QLatin1Char('-') + tail;
    }
    case 1: // resident number: birth date only
        return d.left(6) + QLatin1Char('-') + QString(qMax<qsizetype>(0, d.size() - 6), QLatin1Char('*'));
    case 3:
        // Any length other than 10 is returned as plain digits.
        return d.size() == 10 ? d.left(3) + QLatin1Char('-') + d.mid(3, 2) + QLatin1Char('-') + d.mid(5) : d;
    default:
        return card(d);
    }
}
}
