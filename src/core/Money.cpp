/*
 * Implements the fixed-point Money type on a raw count of 1/10,000 won. It converts from doubles,
 * database values and user text, rounds to a chosen number of decimals, and gives grouped or plain
 * text.
 */
#include "core/Money.h"
#include <QLocale>
#include <cmath>

namespace {
qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Unit in raw counts for a number of decimals (4 decimals = 1 raw count).
qint64 unitFor(int decimals)
{
    // Four or more decimals leave nothing to round; negative decimals round to tens and above, so
    // -2 gives a unit of 1,000,000 raw, which is 100 won.
    if (decimals >= 4)
        return 1;
    return pow10(4 - decimals);
}
}

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        return {};
    // Infinite and NaN values become zero; 1.23456 won gives 12345.6 raw, which rounds to 12346.
    return fromRaw(qint64(std::llround(value * Scale)));
}

Money Money::fromDb(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::Long:
        return fromRaw(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // A floating value from the database is taken as a raw count, not won, and is rounded to
        // the nearest count.
        return fromRaw(qint64(std::llround(v.toDouble())));
    default: {
        bool ok = false;
        const QString s = v.toString().trimmed();
        // Text is read as an integer first, which keeps counts beyond a double's exact range, and
        // only then as a double.
        qint64 i = s.toLongLong(&ok);
        if (ok)
            return fromRaw(i);
        double d = s.toDouble(&ok);
        return ok ? fromRaw(qint64(std::llround(d))) : Money();
    }
    }
}

Money Money::parse(const QString &text, bool *ok)
{
    QString s = text.trimmed();
    s.remove(QLatin1Char(','));
    // Empty input (after trimming and removing commas) is zero and counts as valid.
    if (s.isEmpty()) {
        if (ok) *ok = true;
        return {};
    }
    bool good = false;
    double d = s.toDouble(&good);
    if (ok) *ok = good;
    return good ? fromDouble(d) : Money();
}

Money Money::rounded(int decimals) const
{
    const qint64 u = unitFor(decimals);
    if (u == 1)
        return *this;
    const qint64 half = u / 2;
    const qint64 a = m_raw >= 0 ? m_raw : -m_raw;
    // Rounding works on the absolute value, so halves go away from zero: raw -15000 at 0 decimals
    // becomes -20000, that is -2 won.
    qint64 r = ((a + half) / u) * u;
    return fromRaw(m_raw >= 0 ? r : -r);
}

Money Money::truncated(int decimals) const
{
    const qint64 u = unitFor(decimals);
    // Integer division truncates toward zero for both signs.
    return fromRaw((m_raw / u) * u);
}

Money Money::ceiled(int decimals) const
{
    const qint64 u = unitFor(decimals);
    const qint64 a = m_raw >= 0 ? m_raw : -m_raw;
    // Any remainder rounds up in size: raw 10001 at 0 decimals becomes 20000.
    qint64 r = ((a + u - 1) / u) * u;
    return fromRaw(m_raw >= 0 ? r : -r);
}

Money Money::operator*(double factor) const
{
    return fromRaw(qint64(std::llround(double(m_raw) * factor)));
}

Money Money::operator/(double divisor) const
{
    // Division by zero gives zero instead of an infinite result.
    if (divisor == 0)
        return {};
    return fromRaw(qint64(std::llround(double(m_raw) / divisor)));
}

QString Money::format() const
{
    // Rounds to whole won first: raw 12345678 (1234.5678 won) becomes 1235 and is shown as
    // "1,235".
    const qint64 w = rounded(0).raw() / Scale;
    QString digits = QString::number(w < 0 ? -w : w);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return w < 0 ? QLatin1Char('-') + digits : digits;
}

QString Money::toPlain() const
{
    const qint64 a = m_raw >= 0 ? m_raw : -m_raw;
    QString s = QString::number(a / Scale);
    qint64 frac = a % Scale;
    if (frac) {
        // Padding to four digits keeps leading zeros of the fraction: raw 10500 gives fraction
        // "0500", which is trimmed to "05", so the text is "1.05".
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return m_raw < 0 ? QLatin1Char('-') + s : s;
}
