/*
 * Gives the program's current time, which can be pinned through setFixed, and converts work dates
 * between "yyyymmdd" and "yyyy-mm-dd".
 */
#include "core/Clock.h"

using namespace Qt::StringLiterals;

namespace {
// Invalid by default, so now() follows the real clock until setFixed is given a valid time.
QDateTime g_fixed;
}

namespace Clock {
QDateTime now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }
QString workDate() { return now().toString(u"yyyyMMdd"_s); }
QString stamp() { return now().toString(u"yyyy-MM-dd HH:mm:ss"_s); }
void setFixed(const QDateTime &t) { g_fixed = t; }
}

namespace WorkDate {
QString strip(const QString &date) { return QString(date).remove(QLatin1Char('-')).trimmed(); }

QString show(const QString &d)
{
    const QString s = strip(d);
    // Only an eight-character result gets dashes, so "12345678" becomes "1234-56-78"; any other
    // length comes back stripped.
    if (s.size() != 8)
        return s;
    return s.left(4) + QLatin1Char('-') + s.mid(4, 2) + QLatin1Char('-') + s.mid(6, 2);
}

QDate toDate(const QString &date) { return QDate::fromString(strip(date), u"yyyyMMdd"_s); }
QString fromDate(const QDate &d) { return d.toString(u"yyyyMMdd"_s); }

QString addDays(const QString &date, int days)
{
    const QDate d = toDate(date);
    // Garbage yields "" instead of an invalid date's text.
    return d.isValid() ? fromDate(d.addDays(days)) : QString();
}
}
