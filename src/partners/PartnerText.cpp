/*
 * Formats partner phone numbers and business numbers for display. phoneColumn builds the same
 * phone rule as SQL, so lists and single fields read alike. bizNoText and bizNoDigits undo each
 * other for a ten-digit number.
 */
#include "partners/PartnerText.h"
#include <algorithm>

using namespace Qt::StringLiterals;

namespace Partners {
QString phoneText(const QString &areaIn, const QString &telIn)
{
    const QString area = areaIn.trimmed(), tel = telIn.trimmed();
    // A number that already begins with its area code is kept as typed: area "02" with tel
    // "02-123-4567" returns the tel unchanged.
    if (area.isEmpty() || tel.isEmpty() || tel.startsWith(area))
        return tel;
    return area + u"-"_s + tel;
}

QString phoneColumn(const QString &alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + u"."_s;
    const QString area = u"TRIM(COALESCE("_s + a + u"지역번호, ''))"_s;
    const QString tel = u"TRIM(COALESCE("_s + a + u"전화번호, ''))"_s;
    // substr compares the first length(area) characters of the tel with the area, matching
    // startsWith in phoneText. Both sides are trimmed, and NULL reads as empty.
    return u"CASE WHEN "_s + area + u" = '' OR "_s + tel + u" = '' OR substr("_s + tel + u", 1, length("_s + area + u")) = "_s + area
        + u" THEN "_s + tel + u" ELSE "_s + area + u" || '-' || "_s + tel + u" END"_s;
}

QString bizNoText(const QString &stored)
{
    QString d = stored.trimmed();
    d.remove(u'-');
    // Only exactly ten digits left after removing dashes are reformatted. Anything else comes back
    // trimmed but otherwise as stored.
    if (d.size() != 10 || !std::all_of(d.cbegin(), d.cend(), [](QChar c) { return c.isDigit(); }))
        return stored.trimmed();
    // Example: "1234567890" becomes "123-45-67890".
    return d.left(3) + u'-' + d.mid(3, 2) + u'-' + d.mid(5);
}

QString bizNoDigits(const QString &shown)
{
    const QString t = shown.trimmed();
    // Dashes are stripped only when the text is exactly the formatted shape, checked by
    // reformatting it: "123-45-67890" gives "1234567890", and "12345-67890" stays as it is.
    if (t.size() != 12 || bizNoText(t) != t)
        return t;
    QString d = t;
    return d.remove(u'-');
}
}
