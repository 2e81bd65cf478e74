#include "partners/cls거래처정보1.h"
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
const ColumnTable<cls거래처정보1> &columns()
{
    using C = ColumnTable<cls거래처정보1>;
    static const C t(u"거래처정보1"_s, {
        C::text("거래처코드", &cls거래처정보1::거래처코드, C::Key),
        C::text("대표자명", &cls거래처정보1::대표자명),
        C::text("업종", &cls거래처정보1::업종),
        C::text("업태", &cls거래처정보1::업태),
        C::text("사업자번호", &cls거래처정보1::사업자번호),
        C::integer("결재일", &cls거래처정보1::결재일),
        C::text("비고", &cls거래처정보1::비고),
        C::text("담당자명", &cls거래처정보1::담당자명),
        C::text("핸드폰", &cls거래처정보1::핸드폰),
        C::text("영업사원코드", &cls거래처정보1::영업사원코드),
    });
    return t;
}
}

bool cls거래처정보1::RecordSelect(const QString &code)
{
    Found = false;
    try {
        cls거래처정보1 row = *this;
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

bool cls거래처정보1::UpDate(int workKind)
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
    try {
        Transaction t;
        cls거래처정보1 row = *this;
        row.거래처코드 = code;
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
        logError(u"cls거래처정보1:UpDate"_s, e.text + u" | "_s + e.sql);
        return false;
    }
    Status = workKind;
    return true;
}

bool cls거래처정보1::Delete(const QString &code)
{
    return Db::exec(u"DELETE FROM 거래처정보1 WHERE 거래처코드 = ?"_s, {txt(code.trimmed())});
}
