#include "partners/cls거래처정보2.h"
#include "core/Clock.h"
#include "core/ColumnTable.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using Partners::txt;

namespace {
const ColumnTable<cls거래처정보2> &columns()
{
    using C = ColumnTable<cls거래처정보2>;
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
    Found = false;
    try {
        cls거래처정보2 row = *this;
        if (!columns().select(row, {txt(code.trimmed())}))
            return false;
        *this = row;
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"Partners::records"_s, e.text + u" | "_s + e.sql);
        return false;
    }
    Found = true;
    return true;
}

bool cls거래처정보2::UpDate(int workKind)
{
    작업구분 = workKind;
    Status = 3;
    if (workKind < 0 || workKind > 2) {
        reportMissingWorkKind();
        return false;
    }
    const QString code = 거래처코드.trimmed();
    if (code.isEmpty()) {
        inform(u"거래처코드 누락"_s, u"프로그램 오류: 거래처코드 없이 거래처정보를 저장할 수 없습니다."_s, MsgIcon::Critical);
        return false;
    }
    const QString day1 = WorkDate::strip(기념일1);
    const QString day2 = WorkDate::strip(기념일2);
    try {
        Transaction t;
        cls거래처정보2 row = *this;
        row.거래처코드 = code;
        row.기념일1 = day1;
        row.기념일2 = day2;
        if (workKind == 0)
            columns().insert(row);
        // A partner saved before its details existed gets its row now.
        else if (workKind == 1 && columns().update(row) < 1)
            columns().insert(row);
        else if (workKind == 2)
            columns().remove(row);
        t.commit();
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"cls거래처정보2:UpDate"_s, e.text + u" | "_s + e.sql);
        return false;
    }
    기념일1 = day1;
    기념일2 = day2;
    Status = workKind;
    return true;
}

bool cls거래처정보2::Delete(const QString &code)
{
    return Db::exec(u"DELETE FROM 거래처정보2 WHERE 거래처코드 = ?"_s, {txt(code.trimmed())});
}
