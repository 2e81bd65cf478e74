#include "partners/cls거래처정보2.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using Partners::txt;

bool cls거래처정보2::RecordSelect(const QString &code)
{
    Found = false;
    const QList<QSqlRecord> rows = Partners::recordsOrEmpty(u"SELECT * FROM 거래처정보2 WHERE 거래처코드 = ?"_s, {txt(code.trimmed())});
    if (rows.isEmpty())
        return false;
    using namespace ValueUtility;
    const QSqlRecord &r = rows.first();
    거래처코드 = text(r, u"거래처코드"_s);
    EMAIL = text(r, u"EMAIL"_s);
    기념일1 = text(r, u"기념일1"_s);
    기념일2 = text(r, u"기념일2"_s);
    기념일1구분 = toInt(r, u"기념일1구분"_s);
    기념일2구분 = toInt(r, u"기념일2구분"_s);
    비고 = text(r, u"비고"_s);
    핸드폰 = text(r, u"핸드폰"_s);
    주민번호 = text(r, u"주민번호"_s);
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
        auto insertRow = [&] {
            Db::run(u"INSERT INTO 거래처정보2 (거래처코드, EMAIL, 기념일1, 기념일2, 기념일1구분, 기념일2구분, 비고, 핸드폰, 주민번호) "
                    u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                    {code, txt(EMAIL), txt(day1), txt(day2), 기념일1구분, 기념일2구분, txt(비고), txt(핸드폰), txt(주민번호)});
        };
        if (workKind == 0) {
            insertRow();
        } else if (workKind == 1) {
            // A partner saved before its details existed gets its row now.
            if (Db::run(u"UPDATE 거래처정보2 SET EMAIL = ?, 기념일1 = ?, 기념일2 = ?, 기념일1구분 = ?, 기념일2구분 = ?, 비고 = ?, 핸드폰 = ?, "
                    u"주민번호 = ? WHERE 거래처코드 = ?"_s,
                    {txt(EMAIL), txt(day1), txt(day2), 기념일1구분, 기념일2구분, txt(비고), txt(핸드폰), txt(주민번호), code})
                    .numRowsAffected() < 1)
                insertRow();
        } else {
            Db::run(u"DELETE FROM 거래처정보2 WHERE 거래처코드 = ?"_s, {code});
        }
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
