/*
 * Reads and writes staff-to-partner assignments in table 거래처담당, each with a start date, an
 * optional end date and a management kind. fromRecord maps a row onto the class and marks it
 * Found; RecordSelect replaces the object with that row but keeps the pending 작업구분. UpDate strips
 * the dates, then inserts, updates or deletes by 작업구분 in one transaction, taking a new code on
 * insert, and writes the code and stripped dates back only on success. Period queries read an open
 * end as the latest date through kEnd and treat end dates as exclusive.
 */
#include "partners/cls거래처담당.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using Partners::txt;

namespace {
// The end date of an open assignment reads as 9999-12-31.
const QString kEnd = u"(CASE WHEN 종료일자 IS NULL OR 종료일자 = '' OR 종료일자 = '0' OR 종료일자 = '00000000' "
                     u"THEN '99991231' ELSE 종료일자 END)"_s;

// Returns a fresh object, so fields not read here take their defaults.
cls거래처담당 fromRecord(const QSqlRecord &r)
{
    using namespace ValueUtility;
    cls거래처담당 a;
    a.담당코드 = text(r, u"담당코드"_s);
    a.직원코드 = text(r, u"직원코드"_s);
    a.거래처코드 = text(r, u"거래처코드"_s);
    a.시작일자 = text(r, u"시작일자"_s);
    a.종료일자 = text(r, u"종료일자"_s);
    a.관리구분 = toInt(r, u"관리구분"_s);
    a.비고 = text(r, u"비고"_s);
    a.Found = true;
    return a;
}
}

bool cls거래처담당::RecordSelect(const QString &code)
{
    // Found is cleared first so a failed lookup leaves it false; the other fields keep their
    // previous values.
    Found = false;
    const QList<QSqlRecord> rows = Partners::recordsOrEmpty(u"SELECT * FROM 거래처담당 WHERE 담당코드 = ?"_s, {txt(code.trimmed())});
    if (rows.isEmpty())
        return false;
    // Assigning the fresh object would reset 작업구분 to 0 (and Status and CallerHoldsTransaction to
    // their defaults), so the pending work kind is saved and restored around it.
    const int kind = 작업구분;
    *this = fromRecord(rows.first());
    작업구분 = kind;
    return true;
}

QString cls거래처담당::New담당코드()
{
    // Derived from the current maximum code.
    return Partners::nextNumber(ValueUtility::text(Db::scalar(u"SELECT MAX(담당코드) FROM 거래처담당"_s)), 0, 10);
}

bool cls거래처담당::UpDate(int workKind)
{
    작업구분 = workKind;
    // Status stays 3 on any failure and becomes the work kind only after a successful write.
    Status = 3;
    if (workKind < 0 || workKind > 2) {
        reportMissingWorkKind();
        return false;
    }
    const QString from = WorkDate::strip(시작일자);
    const QString to = WorkDate::strip(종료일자);
    QString code = 담당코드.trimmed();
    const bool ok = Partners::transact([&] {
        if (workKind == 0) {
            // The new code is taken inside the transaction, so reading the maximum and inserting
            // happen together.
            code = New담당코드();
            Db::run(u"INSERT INTO 거래처담당 (담당코드, 직원코드, 거래처코드, 시작일자, 종료일자, 관리구분, 비고) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                    {code, txt(직원코드), txt(거래처코드), txt(from), txt(to), 관리구분, txt(비고)});
        } else if (workKind == 1) {
            Db::run(u"UPDATE 거래처담당 SET 직원코드 = ?, 거래처코드 = ?, 시작일자 = ?, 종료일자 = ?, 관리구분 = ?, 비고 = ? "
                    u"WHERE 담당코드 = ?"_s,
                    {txt(직원코드), txt(거래처코드), txt(from), txt(to), 관리구분, txt(비고), code});
        } else {
            Db::run(u"DELETE FROM 거래처담당 WHERE 담당코드 = ?"_s, {code});
        }
    });
    if (!ok)
        return false;
    // Reached only on success, so a failed write leaves the object's code and dates unchanged.
    담당코드 = code;
    시작일자 = from;
    종료일자 = to;
    Status = workKind;
    return true;
}

bool cls거래처담당::Delete(const QString &code)
{
    // Deletes directly, without the transaction UpDate uses.
    return Db::exec(u"DELETE FROM 거래처담당 WHERE 담당코드 = ?"_s, {txt(code.trimmed())});
}

// Deleted partners are not filtered out here.
QList<cls거래처담당> cls거래처담당::DataLoad(const QString &partner)
{
    QList<cls거래처담당> out;
    QVariantList b;
    QString sql = u"SELECT * FROM 거래처담당"_s;
    if (!partner.trimmed().isEmpty()) {
        sql += u" WHERE 거래처코드 = ?"_s;
        b << partner.trimmed();
    }
    sql += u" ORDER BY 거래처코드, 시작일자, 담당코드"_s;
    for (const QSqlRecord &r : Partners::recordsOrEmpty(sql, b))
        out << fromRecord(r);
    return out;
}

QList<cls거래처마스터> cls거래처담당::담당거래처Load(const QString &staff)
{
    QVariantList b;
    QString sql = Partners::partnerSelect(b);
    sql += u" WHERE m.Del_Chk = 0 AND m.거래처코드 IN (SELECT 거래처코드 FROM 거래처담당 WHERE 직원코드 = ?)"_s
           u" ORDER BY m.거래처명, m.거래처코드"_s;
    // The staff value is bound after whatever partnerSelect has added, matching the placeholder
    // that follows its text.
    b << txt(staff.trimmed());
    QList<cls거래처마스터> out;
    for (const QSqlRecord &r : Partners::recordsOrEmpty(sql, b)) {
        cls거래처마스터 p;
        p.fromRecord(r);
        out << p;
    }
    return out;
}

int cls거래처담당::담당거래처수(const QString &staff)
{
    // DISTINCT counts a partner once even when the staff member holds several assignments for it.
    return Db::scalar(u"SELECT COUNT(DISTINCT a.거래처코드) FROM 거래처담당 a JOIN 거래처마스터 m ON m.거래처코드 = a.거래처코드 "
                      u"WHERE a.직원코드 = ? AND m.Del_Chk = 0"_s,
                      {txt(staff.trimmed())}, 0)
        .toInt();
}

QList<CodeName> cls거래처담당::ComboAdd()
{
    QList<CodeName> out;
    // Columns are read by position: code, then name.
    for (const QSqlRecord &r : Partners::recordsOrEmpty(u"SELECT 담당코드, 담당자명 FROM 직원관리 ORDER BY 담당자명, 담당코드"_s))
        out << CodeName{ValueUtility::text(r.value(0)), ValueUtility::text(r.value(1))};
    return out;
}

bool cls거래처담당::담당거래처날짜중복CHK(const QString &partner, int kind, const QString &from, const QString &to,
                                  const QString &exceptCode)
{
    const QString f = WorkDate::strip(from);
    QString t = WorkDate::strip(to);
    // An open end is read as 99991231, matching kEnd on the stored rows.
    if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("00000000"))
        t = u"99991231"_s;
    // Periods [start, end) overlap when each starts before the other ends.
    return Db::exists(u"SELECT 1 FROM 거래처담당 WHERE 거래처코드 = ? AND 관리구분 = ? AND 담당코드 <> ? AND 시작일자 < ? AND "_s + kEnd
                          + u" > ?"_s,
                      {txt(partner.trimmed()), kind, txt(exceptCode.trimmed()), t, f});
}

bool cls거래처담당::거래처담당CHK(const QString &staff, const QString &partner)
{
    return Db::exists(u"SELECT 1 FROM 거래처담당 WHERE 직원코드 = ? AND 거래처코드 = ?"_s, {txt(staff.trimmed()), txt(partner.trimmed())});
}

// Uses today's work date.
QString cls거래처담당::거래처담당자(const QString &partner) { return 날짜별거래처담당자(partner, Clock::workDate()); }

QString cls거래처담당::날짜별거래처담당자(const QString &partner, const QString &date)
{
    const QString d = WorkDate::strip(date);
    // An assignment covers a day when it starts on or before it and ends after it, so its end day
    // belongs to the next assignment; when several match, the latest start wins.
    return ValueUtility::text(Db::scalar(u"SELECT 직원코드 FROM 거래처담당 WHERE 거래처코드 = ? AND 관리구분 = 0 AND 시작일자 <= ? AND "_s
                                             + kEnd + u" > ? ORDER BY 시작일자 DESC, 담당코드 DESC LIMIT 1"_s,
                                         {txt(partner.trimmed()), d, d}));
}
