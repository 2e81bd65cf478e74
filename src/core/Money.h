#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <compare>

// Exact currency amount: a count of 1/10,000 won, stored as BIGINT.
class Money
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(qint64 raw) { Money m; m.m_raw = raw; return m; }
    static constexpr Money won(qint64 w) { return fromRaw(w * Scale); }
    // Rounds half away from zero to the nearest 1/10,000.
    static Money fromDouble(double value);
    // Reads a stored value (BIGINT raw count) or NULL as zero; text and numeric
    // sums from either database are accepted.
    static Money fromDb(const QVariant &v);
    // Parses user input such as "1,234" or "-12.5"; ok is false on garbage.
    static Money parse(const QString &text, bool *ok = nullptr);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    QVariant toDb() const { return QVariant(qlonglong(m_raw)); }
    qint64 wholeWon() const { return m_raw / Scale; }
    bool isZero() const { return m_raw == 0; }

    // Rounding to a number of decimals (negative: tens, hundreds ...).
    Money rounded(int decimals = 0) const;   // half away from zero
    Money truncated(int decimals = 0) const; // toward zero
    Money ceiled(int decimals = 0) const;    // away from zero

    Money operator+(Money o) const { return fromRaw(m_raw + o.m_raw); }
    Money operator-(Money o) const { return fromRaw(m_raw - o.m_raw); }
    Money operator-() const { return fromRaw(-m_raw); }
    Money &operator+=(Money o) { m_raw += o.m_raw; return *this; }
    Money &operator-=(Money o) { m_raw -= o.m_raw; return *this; }
    // Amount times a quantity or rate, rounded to 1/10,000.
    Money operator*(double factor) const;
    Money operator/(double divisor) const;
    constexpr auto operator<=>(const Money &) const = default;

    // "###,###,###,###,##0" (whole won, rounded).
    QString format() const;
    // Plain number text with up to four decimals, no grouping ("1234.5").
    QString toPlain() const;

private:
    qint64 m_raw = 0;
};

Q_DECLARE_METATYPE(Money)
