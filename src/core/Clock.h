#pragma once
#include <QDateTime>

// The program's clock; tests set a fixed time.
namespace Clock {
QDateTime now();
inline QDate today() { return now().date(); }
// "yyyymmdd" of today.
QString workDate();
// "yyyy-MM-dd HH:mm:ss" of now.
QString stamp();
void setFixed(const QDateTime &t); // invalid = real clock
}

// Date helpers: work dates are "yyyymmdd", screens show "yyyy-mm-dd".
namespace WorkDate {
QString strip(const QString &date);            // removes "-"
QString show(const QString &yyyymmdd);         // "&&&&-&&-&&"
QDate toDate(const QString &date);             // either form; invalid on garbage
QString fromDate(const QDate &d);              // "yyyymmdd"
QString addDays(const QString &date, int days); // "yyyymmdd"
}
