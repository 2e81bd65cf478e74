/*
 * Reads customer point history. The queries return the last balance up to a date, the points of a
 * day after a given time, and a filtered list; recalculation is handed to cls사은점수이력. storeCond
 * adds a store condition, together with its bind, when the history is kept per store.
 */
#include "slips/cls사은점수전표.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Dialect.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include "partners/cls사은점수이력.h"
#include <QSqlQuery>

using namespace Qt::StringLiterals;

using namespace SlipSupport;

namespace {
QString d(const QString &date) { return WorkDate::strip(date); }

// "AND <alias>매장코드 = ?" when the history is kept per store.
QString storeCond(QVariantList &b, const QString &alias = QString())
{
    if (!cls사은점수이력::storeRestricted())
        return QString();
    // The store is appended to b, so storeCond must run after every earlier placeholder has been
    // bound.
    b << store();
    return u" AND "_s + alias + u"매장코드 = ?"_s;
}
}

PointBalance cls사은점수전표::Proc직전포인트검색(const QString &customer, const QString &date)
{
    PointBalance p;
    QVariantList b{customer.trimmed(), d(date)};
    // The LEFT JOIN keeps history rows that have no matching slip and drops those whose slip is
    // cancelled.
    QString sql = u"SELECT r.현재점수, r.작업일자 FROM 사은점수이력 r LEFT JOIN 전표마스터 h "
                                 "ON h.작업일자 = r.작업일자 AND h.전표번호 = r.작업번호 "
                                 "WHERE r.거래처코드 = ? AND r.작업일자 <= ? AND r.Del_Chk = 0 AND (h.전표번호 IS NULL OR h.Del_Chk = 0)"_s;
    sql += storeCond(b, u"r."_s);
    // The newest entry is chosen by date and then work number. At a tie, the lowest 사용구분 is
    // chosen.
    sql += u" ORDER BY r.작업일자 DESC, r.작업번호 DESC, r.사용구분 ASC LIMIT 1"_s;
    try {
        QSqlQuery q = Db::run(sql, b);
        if (q.next()) {
            p.점수 = ValueUtility::toLong(q.value(0));
            p.일자 = ValueUtility::text(q.value(1));
            p.found = true;
        }
    } catch (const SqlError &e) {
        // The failure is only logged. The caller gets a PointBalance whose found flag is false.
        logError(u"cls사은점수전표:Proc직전포인트검색"_s, e.text);
    }
    return p;
}

qint64 cls사은점수전표::Proc조건이후포인트(const QString &customer, const QString &date, const QString &time)
{
    const QString tm = time.trimmed();
    QVariantList b{customer.trimmed(), d(date), tm};
    QString sql = u"SELECT SUM(r.사용점수) FROM 사은점수이력 r JOIN 전표마스터 h ON h.작업일자 = r.작업일자 AND h.전표번호 = r.작업번호 "
                                 "WHERE r.거래처코드 = ? AND r.작업일자 = ? AND r.Del_Chk = 0 AND h.Del_Chk = 0 AND "_s;
    // A time of up to 8 characters is compared with the 8 characters of 거래시간 starting at position
    // 12. A longer time is compared with the whole value.
    sql += tm.size() <= 8 ? u"substr(h.거래시간, 12, 8) >= ?"_s : u"h.거래시간 >= ?"_s;
    sql += storeCond(b, u"r."_s);
    // 0 is passed to Db::scalar as the value to fall back on.
    return ValueUtility::toLong(Db::scalar(sql, b, 0));
}

RecordList cls사은점수전표::DataLoad(const QString &storeCode, const QString &customer, const QString &name, const QString &from,
                                const QString &to, int usage)
{
    QString sql = u"SELECT r.*, p.거래처명, p.전화번호 FROM 사은점수이력 r LEFT JOIN 거래처마스터 p ON p.거래처코드 = r.거래처코드 "
                                 "WHERE r.Del_Chk = 0 AND r.작업일자 >= ? AND r.작업일자 <= ?"_s;
    QVariantList b{d(from), d(to)};
    if (!storeCode.trimmed().isEmpty()) {
        sql += u" AND r.매장코드 = ?"_s;
        b << storeCode.trimmed();
    }
    if (!customer.trimmed().isEmpty()) {
        sql += u" AND r.거래처코드 = ?"_s;
        b << customer.trimmed();
    }
    if (!name.trimmed().isEmpty()) {
        // The name filter is a LIKE with the dialect's escape clause, contains or prefix as the
        // setting says.
        sql += u" AND p.거래처명 LIKE ?"_s + Db::likeEscapeClause();
        b << namePattern(name);
    }
    // Any usage other than 0 or 1 lists both kinds.
    if (usage == 0 || usage == 1) {
        sql += u" AND r.사용구분 = ?"_s;
        b << usage;
    }
    sql += u" ORDER BY r.작업일자 DESC, r.작업번호 DESC, r.사용구분 ASC"_s;
    return rowsOrReport(u"cls사은점수전표:DataLoad"_s, sql, b);
}

bool cls사은점수전표::Action재계산(const QString &fromDate, const QString &customer)
{
    // The routine name is passed along with the call.
    return cls사은점수이력::Action재계산(fromDate, customer, u"cls사은점수전표:Action재계산"_s);
}
