/*
 * Stores one 거래처정보1 row per partner: its columns are described once in a ColumnTable, and
 * PartnerDetails does the select, save and delete through that description.
 */
#include "partners/cls거래처정보1.h"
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
const ColumnTable<cls거래처정보1> &columns()
{
    using C = ColumnTable<cls거래처정보1>;
    // Built once on first use; 거래처코드 is flagged as the key and 결재일 is the only integer column.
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
    Found = PartnerDetails::select(*this, columns(), code);
    return Found;
}

bool cls거래처정보1::UpDate(int workKind)
{
    작업구분 = workKind;
    Status = 3;
    // save works on a copy, so this object's fields stay as they are; on success Status takes the
    // work kind, and on failure it stays 3.
    cls거래처정보1 row = *this;
    if (!PartnerDetails::save(row, workKind, columns(), u"cls거래처정보1:UpDate"_s))
        return false;
    Status = workKind;
    return true;
}

bool cls거래처정보1::Delete(const QString &code)
{
    return PartnerDetails::remove(columns(), code);
}
