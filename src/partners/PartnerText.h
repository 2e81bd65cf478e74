#pragma once
#include <QString>

// How partner fields read in lists and headers.
namespace Partners {
// The telephone with the area code (지역번호) in front of a number kept
// without it. phoneColumn is the same as an SQL expression over the table
// alias (empty: the bare table), for lists.
QString phoneText(const QString &area, const QString &tel);
QString phoneColumn(const QString &alias);
// A business number of ten digits as it is shown: "000-00-00000"; other
// text unchanged. bizNoDigits undoes it for storing.
QString bizNoText(const QString &stored);
QString bizNoDigits(const QString &shown);
}
