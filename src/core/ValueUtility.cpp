/*
 * Turns QVariant values and QSqlRecord fields into text and numbers with fixed fallbacks: a null
 * or unconvertible value reads as empty text or 0, and a field missing from the record reads as
 * null. It also holds small helpers for paths, CP949 cuts and leading numbers.
 */
#include "core/ValueUtility.h"
#include "core/Cp949.h"
#include <cmath>

namespace ValueUtility {
QString text(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

double toDouble(const QVariant &v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    double d = v.toDouble(&ok);
    // NaN and infinite values also read as 0, so callers never get a non-finite double.
    return ok && std::isfinite(d) ? d : 0;
}

// std::llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int toInt(const QVariant &v) { return int(std::llround(toDouble(v))); }
qint64 toLong(const QVariant &v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    qint64 i = v.toLongLong(&ok);
    // A text such as "12.7" fails toLongLong, so it falls back to the rounded double and gives 13.
    return ok ? i : qint64(std::llround(toDouble(v)));
}

QVariant field(const QSqlRecord &r, const QString &name)
{
    const int i = r.indexOf(name);
    return i < 0 ? QVariant() : r.value(i);
}
QString text(const QSqlRecord &r, const QString &name) { return text(field(r, name)); }
int toInt(const QSqlRecord &r, const QString &name) { return toInt(field(r, name)); }
double toDouble(const QSqlRecord &r, const QString &name) { return toDouble(field(r, name)); }
Money money(const QSqlRecord &r, const QString &name) { return Money::fromDb(field(r, name)); }

QString folderOf(const QString &path)
{
    // Takes whichever separator comes last, so "C:\a/b.txt" gives "C:\a"; with no separator the
    // result is empty.
    int i = int(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))));
    return i < 0 ? QString() : path.left(i);
}

QString cutBytes(const QString &t, int start, int length) { return Cp949::cutBytes(t, start, length); }

int leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    int digitsStart = i;
    // Only ASCII digits count: " 42kg" gives 42, while "-" or "abc" gives 0 because no digit
    // follows the optional sign.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    if (i == digitsStart)
        return 0;
    bool ok = false;
    long long v = t.left(i).toLongLong(&ok);
    // Values outside the int range give 0 instead of being clamped.
    if (!ok || v > INT_MAX || v < INT_MIN)
        return 0;
    return int(v);
}
}
