#include "partners/cls거래처정보1.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using Partners::txt;

bool cls거래처정보1::RecordSelect(const QString &code)
{
    Found = false;
    const QList<QSqlRecord> rows = Partners::recordsOrEmpty(u"SELECT * FROM 거래처정보1 WHERE 거래처코드 = ?"_s, {txt(code.trimmed())});
    if (rows.isEmpty())
        return false;
    using namespace ValueUtility;
    const QSqlRecord &r = rows.first();
    거래처코드 = text(r, u"거래처코드"_s);
    대표자명 = text(r, u"대표자명"_s);
    업종 = text(r, u"업종"_s);
    업태 = text(r, u"업태"_s);
    사업자번호 = text(r, u"사업자번호"_s);
    결재일 = toInt(r, u"결재일"_s);
    비고 = text(r, u"비고"_s);
    담당자명 = text(r, u"담당자명"_s);
    핸드폰 = text(r, u"핸드폰"_s);
    영업사원코드 = text(r, u"영업사원코드"_s);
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
        auto insertRow = [&] {
            Db::run(u"INSERT INTO 거래처정보1 (거래처코드, 대표자명, 업종, 업태, 사업자번호, 결재일, 비고, 담당자명, 핸드폰, 영업사원코드) "
                    u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                    {code, txt(대표자명), txt(업종), txt(업태), txt(사업자번호), 결재일, txt(비고), txt(담당자명), txt(핸드폰),
                     txt(영업사원코드)});
        };
        if (workKind == 0) {
            insertRow();
        } else if (workKind == 1) {
            // A partner saved before its details existed gets its row now.
            if (Db::run(u"UPDATE 거래처정보1 SET 대표자명 = ?, 업종 = ?, 업태 = ?, 사업자번호 = ?, 결재일 = ?, 비고 = ?, 담당자명 = ?, "
                    u"핸드폰 = ?, 영업사원코드 = ? WHERE 거래처코드 = ?"_s,
                    {txt(대표자명), txt(업종), txt(업태), txt(사업자번호), 결재일, txt(비고), txt(담당자명), txt(핸드폰), txt(영업사원코드),
                     code})
                    .numRowsAffected() < 1)
                insertRow();
        } else {
            Db::run(u"DELETE FROM 거래처정보1 WHERE 거래처코드 = ?"_s, {code});
        }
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
