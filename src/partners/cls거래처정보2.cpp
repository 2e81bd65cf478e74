/*
 * Stores one 거래처정보2 row per partner: a ColumnTable describes its columns, and PartnerDetails does
 * the select, save and delete, with the anniversary dates normalized before a save.
 */
#include "partners/cls거래처정보2.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include "partners/PartnerDetails.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using Partners::txt;

namespace {
const ColumnTable<cls거래처정보2> &columns()
{
    using C = ColumnTable<cls거래처정보2>;
    // Built once on first use; the two anniversaries are stored as text and their kinds as
    // integers.
    static const C t(u"거래처정보2"_s, {
        C::text("거래처코드", &cls거래처정보2::거래처코드, C::Key),
        C::text("EMAIL", &cls거래처정보2::EMAIL),
        C::text("기념일1", &cls거래처정보2::기념일1),
        C::text("기념일2", &cls거래처정보2::기념일2),
        C::integer("기념일1구분", &cls거래처정보2::기념일1구분),
        C::integer("기념일2구분", &cls거래처정보2::기념일2구분),
        C::text("비고", &cls거래처정보2::비고),
        C::text("핸드폰", &cls거래처정보2::핸드폰),
        C::text("주민번호", &cls거래처정보2::주민번호),
    });
    return t;
}
}

bool cls거래처정보2::RecordSelect(const QString &code)
{
    Found = PartnerDetails::select(*this, columns(), code);
    return Found;
}

bool cls거래처정보2::UpDate(int workKind)
{
    작업구분 = workKind;
    Status = 3;
    // The dates are stripped on a copy and copied back only after a successful save, so a failed
    // save leaves them as typed, and Status then stays 3.
    cls거래처정보2 row = *this;
    row.기념일1 = WorkDate::strip(기념일1);
    row.기념일2 = WorkDate::strip(기념일2);
    if (!PartnerDetails::save(row, workKind, columns(), u"cls거래처정보2:UpDate"_s))
        return false;
    기념일1 = row.기념일1;
    기념일2 = row.기념일2;
    Status = workKind;
    return true;
}

bool cls거래처정보2::Delete(const QString &code)
{
    return PartnerDetails::remove(columns(), code);
}
