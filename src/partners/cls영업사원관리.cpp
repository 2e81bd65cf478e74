/*
 * Keeps one partner's current salesperson assignment, which is its newest live row by 적용시작일, in
 * the 영업사원 table. RecordSelect and the two Fun lookups all read through the same kCurrent query.
 * UpDate either cancels a staff member's rows or records a new assignment for the partner.
 */
#include "partners/cls영업사원관리.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using Partners::txt;

namespace {
// Newest live assignment of one partner. Del_Chk 0 rows only, ordered by start date descending and
// cut to one row, so history rows marked 2 or 1 never show here.
const QString kCurrent = u"SELECT 직원코드, 적용시작일, Del_Chk FROM 영업사원 WHERE Del_Chk = 0 AND 거래처코드 = ? "
                         u"ORDER BY 적용시작일 DESC LIMIT 1"_s;
}

bool cls영업사원관리::RecordSelect(const QString &partner)
{
    // Cleared first, so a miss leaves Found false while the other fields keep their earlier
    // values.
    Found = false;
    const QList<QSqlRecord> rows = Partners::recordsOrEmpty(kCurrent, {txt(partner.trimmed())});
    if (rows.isEmpty())
        return false;
    거래처코드 = partner.trimmed();
    직원코드 = ValueUtility::text(rows.first(), u"직원코드"_s);
    적용시작일 = ValueUtility::text(rows.first(), u"적용시작일"_s);
    Del_Chk = ValueUtility::toInt(rows.first(), u"Del_Chk"_s);
    Found = true;
    return true;
}

// Status stays 3 until the end, so any early return or SQL error reports a failure.
bool cls영업사원관리::UpDate(int workKind)
{
    작업구분 = workKind;
    Status = 3;
    if (workKind < 0 || workKind > 2) {
        reportMissingWorkKind();
        return false;
    }
    const QString staff = 직원코드.trimmed();
    const QString partner = 거래처코드.trimmed();
    const QString start = WorkDate::strip(적용시작일);
    try {
        Transaction t;
        if (workKind == 2) {
            // Marks every row of this staff member with Del_Chk 1, across all partners, not just
            // this partner's row.
            Db::run(u"UPDATE 영업사원 SET Del_Chk = 1 WHERE 직원코드 = ?"_s, {staff});
        } else {
            const QList<QSqlRecord> current = Partners::records(kCurrent, {partner});
            bool write = true;
            if (!current.isEmpty()) {
                const QString oldStaff = ValueUtility::text(current.first(), u"직원코드"_s);
                const QString oldStart = ValueUtility::text(current.first(), u"적용시작일"_s);
                // Same staff and same start date as the current row means there is nothing to
                // write. If only the start date differs, the old row is still retired and a new
                // one is inserted.
                if (oldStaff == staff && oldStart == start) {
                    write = false; // unchanged: nothing to record
                } else {
                    Db::run(u"UPDATE 영업사원 SET Del_Chk = 2 WHERE 거래처코드 = ? AND 직원코드 = ? AND Del_Chk = 0"_s, {partner, oldStaff});
                }
            }
            if (write)
                Db::run(u"INSERT INTO 영업사원 (직원코드, 거래처코드, 적용시작일, Del_Chk) VALUES (?, ?, ?, 0)"_s, {staff, partner, start});
        }
        t.commit();
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"cls영업사원관리:UpDate"_s, e.text + u" | "_s + e.sql);
        return false;
    }
    // Reports the requested work kind, so a kind 0 call that wrote nothing still yields 0.
    Status = workKind == 2 ? 2 : workKind;
    return true;
}

QString cls영업사원관리::Fun영업사원코드(const QString &partner)
{
    // Db::scalar takes the query's first column, 직원코드, of the newest live row.
    return ValueUtility::text(Db::scalar(kCurrent, {txt(partner.trimmed())}));
}

QString cls영업사원관리::Fun적용시작일(const QString &partner)
{
    const QList<QSqlRecord> rows = Partners::recordsOrEmpty(kCurrent, {txt(partner.trimmed())});
    return rows.isEmpty() ? QString() : ValueUtility::text(rows.first(), u"적용시작일"_s);
}
