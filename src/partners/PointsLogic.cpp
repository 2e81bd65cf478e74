/*
 * Builds the SQL for the points screens and performs manual point entries. PointsManager reads one
 * customer's history and balance, and adds or cancels hand entries through cls사은점수이력.
 * PointsTargets lists customers with their earned and used totals. PointsEvents lists the point
 * rows of a period. Each list returns a PriceQuery whose binds must follow the order of the
 * placeholders in the SQL text, so every condition is appended together with its values; storeCond
 * appends both SQL and binds.
 */
#include "partners/PointsLogic.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include "partners/PartnerText.h"
#include "partners/cls사은점수이력.h"
#include <QLocale>

using namespace Qt::StringLiterals;
using Partners::txt;

namespace {
// The customer's mobile number: the customer sheet's, else the partner sheet's.
const QString mobile = u"COALESCE(NULLIF((SELECT i2.핸드폰 FROM 거래처정보2 i2 WHERE i2.거래처코드 = m.거래처코드), ''), "
                       u"(SELECT i1.핸드폰 FROM 거래처정보1 i1 WHERE i1.거래처코드 = m.거래처코드), '')"_s;
}

namespace PointsManager {

PriceQuery history(const QString &customer)
{
    PriceQuery q;
    // The customer bind goes first because storeCond appends its own binds after the 거래처코드
    // placeholder.
    q.binds << txt(customer.trimmed());
    // Within a date and number, rows sort by 사용구분 ascending, so a grant lists before a use with
    // the same 작업번호.
    q.sql = u"SELECT h.작업일자, h.작업번호, h.사용구분, CASE WHEN h.사용구분 = 1 THEN '사용' ELSE '적립' END AS 구분, h.사용점수, "
            u"h.현재점수, h.비고, h.환산단가, h.등록일자 FROM 사은점수이력 h WHERE h.거래처코드 = ? AND h.Del_Chk = 0"_s
            + cls사은점수이력::storeCond(q.binds, u"h."_s) + u" ORDER BY h.작업일자 DESC, h.작업번호 DESC, h.사용구분 ASC"_s;
    return q;
}

qint64 currentPoints(const QString &customer)
{
    // When points are kept per store, the figure comes from the current store's row of 인트_거래처마스터;
    // 0 is passed as the fallback to Db::scalar.
    if (cls사은점수이력::pointsInStoreRow())
        return ValueUtility::toLong(Db::scalar(u"SELECT 현재포인트 FROM 인트_거래처마스터 WHERE 매장코드 = ? AND 거래처코드 = ?"_s,
                                               {app().StoreCode, customer.trimmed()}, 0));
    return ValueUtility::toLong(Db::scalar(u"SELECT 현재포인트 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {customer.trimmed()}, 0));
}

QString cleanRemark(const QString &remark)
{
    QString r = remark;
    // Line breaks are dropped before trimming, so a remark of only newlines and spaces becomes
    // "임의등록".
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\n'));
    r = r.trimmed();
    return r.isEmpty() ? u"임의등록"_s : r;
}

bool addManual(const QString &customer, const QString &date, int usage, qint64 points, const Money &value, const QString &remark,
               QString *number)
{
    const QString c = customer.trimmed();
    // Reserved codes are refused the same way as an empty code.
    if (c.isEmpty() || Partners::isReserved(c)) {
        inform(u"저장오류"_s, u"고객을 선택하십시요."_s, MsgIcon::Warning);
        return false;
    }
    // Only exactly zero is refused. A negative count passes and is made positive below.
    if (points == 0) {
        inform(u"저장오류"_s, u"0원이 입력되었습니다. 확인후 다시 저장하시기 바랍니다"_s, MsgIcon::Warning);
        return false;
    }
    // The date is stripped to its stored form before it is validated, and the stripped form is
    // what gets saved.
    const QString d = WorkDate::strip(date);
    if (!WorkDate::toDate(d).isValid()) {
        inform(u"저장오류"_s, u"일자를 확인하십시요."_s, MsgIcon::Warning);
        return false;
    }
    if (!ask(u"자료저장"_s, u"자료를 저장할까요?"_s))
        return false;
    cls사은점수이력 h;
    h.작업일자 = d;
    // cancelManual accepts only numbers starting with '9', so the number issued here is what later
    // lets the entry be cancelled by hand.
    h.작업번호 = h.New임시전표번호(d);
    h.등록일자 = Clock::workDate();
    h.거래처코드 = c;
    // Any usage other than 1 is stored as a grant.
    h.사용구분 = usage == 1 ? 1 : 0;
    // A use is typed as a positive number and stored negated by UpDate.
    h.사용점수 = points < 0 ? -points : points;
    h.비고 = cleanRemark(remark);
    h.환산단가 = value;
    if (!h.UpDate(0)) {
        inform(u"저장오류"_s, u"사은점수를 저장하지 못했습니다.\n"_s + Db::lastError(), MsgIcon::Critical);
        return false;
    }
    if (number)
        *number = h.작업번호;
    return true;
}

bool cancelManual(const QString &customer, const QString &date, const QString &number, int usage)
{
    if (number.isEmpty()) {
        inform(u"메세지"_s, u"삭제할 자료를 선택하십시요."_s, MsgIcon::Warning);
        return false;
    }
    // A number not starting with '9' belongs to a slip, and such rows are removed only through
    // their slip.
    if (!number.startsWith(QLatin1Char('9'))) {
        inform(u"메세지"_s, u"전표에서 생긴 사은점수는 전표에서 삭제하십시요."_s, MsgIcon::Warning);
        return false;
    }
    if (!ask(u"삭제"_s, u"선택하신 자료를 삭제 하시겠습니까?"_s))
        return false;
    cls사은점수이력 h;
    // Only the key fields are set: the row is identified by date, number, customer and usage.
    h.작업일자 = date;
    h.작업번호 = number;
    h.거래처코드 = customer.trimmed();
    h.사용구분 = usage;
    if (!h.UpDate(2)) {
        inform(u"삭제오류"_s, u"사은점수를 삭제하지 못했습니다.\n"_s + Db::lastError(), MsgIcon::Critical);
        return false;
    }
    return true;
}
}

namespace PointsTargets {

PriceQuery list(const PointsTargetFilter &f)
{
    PriceQuery q;
    // Both subqueries add their store binds to inner first, because their placeholders come before
    // those of partnerFrom and the filters in the final SQL.
    QVariantList inner;
    QString earned = u"(SELECT COALESCE(SUM(h.사용점수), 0) FROM 사은점수이력 h WHERE h.거래처코드 = m.거래처코드 AND h.Del_Chk = 0 "
                     u"AND h.사용구분 = 0"_s;
    earned += cls사은점수이력::storeCond(inner, u"h."_s) + u")"_s;
    QString used = u"(SELECT COALESCE(SUM(h.사용점수), 0) FROM 사은점수이력 h WHERE h.거래처코드 = m.거래처코드 AND h.Del_Chk = 0 "
                   u"AND h.사용구분 = 1"_s;
    used += cls사은점수이력::storeCond(inner, u"h."_s) + u")"_s;
    q.binds = inner;
    QString sql = u"SELECT m.거래처코드, m.거래처명, "_s + Partners::phoneColumn(u"m"_s) + u" AS 전화번호, "_s + mobile + u" AS 핸드폰, "_s + Partners::figure(u"현재포인트"_s)
                  + u" AS 현재포인트, "_s + earned + u" AS 적립점수, "_s + used + u" AS 사용점수"_s + Partners::partnerFrom(q.binds)
                  + u" WHERE COALESCE(m.Del_Chk, 0) = 0 AND m.거래구분 = 3"_s;
    if (!f.classification.isEmpty()) {
        sql += u" AND m.거래처분류 = ?"_s;
        q.binds << f.classification;
    }
    if (f.selectedOnly)
        sql += u" AND m.선택 = 1"_s;
    if (!f.name.trimmed().isEmpty())
        sql += Partners::nameCondition(u"m.거래처명"_s, f.name.trimmed(), q.binds);
    // The derived table lets the sum filter refer to the computed columns by name.
    q.sql = u"SELECT t.* FROM ("_s + sql + u") t"_s;
    if (f.sumField >= 1 && f.sumField <= 3) {
        // Used points are stored negative, so 사용점수 is negated to compare as a positive figure: a
        // bound of 100 with atLeast keeps customers who used 100 or more.
        const QString col = f.sumField == 1 ? u"t.적립점수"_s : (f.sumField == 2 ? u"-t.사용점수"_s : u"t.현재포인트"_s);
        q.sql += u" WHERE "_s + col + (f.atLeast ? u" >= ?"_s : u" <= ?"_s);
        // The bound is appended last, matching the placeholder added after every inner condition.
        q.binds << double(f.bound);
    }
    q.sql += u" ORDER BY t.거래처명, t.거래처코드"_s;
    return q;
}
}

namespace PointsEvents {

PriceQuery list(const QString &from, const QString &to, const QString &name, bool eventsOnly)
{
    PriceQuery q;
    q.sql = u"SELECT h.작업일자, h.작업번호, h.거래처코드, m.거래처명, "_s + Partners::phoneColumn(u"m"_s) + u" AS 전화번호, h.사용구분, "
            u"CASE WHEN h.사용구분 = 1 THEN '사용' ELSE '적립' END AS 구분, CASE WHEN h.사용구분 = 1 THEN -h.사용점수 ELSE h.사용점수 END AS 점수, "
            u"h.비고 FROM 사은점수이력 h "
            u"JOIN 거래처마스터 m ON m.거래처코드 = h.거래처코드 WHERE h.Del_Chk = 0 AND h.작업일자 >= ? AND h.작업일자 <= ?"_s;
    // Dates are compared in their stripped form, as they are stored.
    q.binds << WorkDate::strip(from) << WorkDate::strip(to);
    q.sql += cls사은점수이력::storeCond(q.binds, u"h."_s);
    if (eventsOnly) {
        // The pattern is escaped and has % only in front, so the literal "- 이벤트" matches only at
        // the end of the remark.
        q.sql += u" AND h.사용구분 = 1 AND h.비고 LIKE ?"_s + Db::likeEscapeClause();
        q.binds << QString(QLatin1Char('%') + Db::likeEscape(u"- 이벤트"_s));
    }
    if (!name.trimmed().isEmpty())
        q.sql += Partners::nameCondition(u"m.거래처명"_s, name.trimmed(), q.binds);
    q.sql += u" ORDER BY h.작업일자, h.작업번호, m.거래처명"_s;
    return q;
}

// The Korean locale adds group separators: 12345 reads "점수합 = 12,345".
QString totalText(qint64 total) { return u"점수합 = "_s + QLocale(QLocale::Korean).toString(total); }
}
