/*
 * Reads and writes anniversary kinds in the 기념일코드 table and builds the anniversary search over
 * customers. fromRecord maps one row into a fresh object, which RecordSelect, DataLoad and the
 * search share. UpDate inserts, updates or removes one kind inside Partners::transact, taking a
 * code from New코드 when none is set. 기념일SQL builds the search query and its bind list in the same
 * pass, so the binds follow the placeholders in order, and 기념일DataLoad runs that query and maps
 * its fields into 기념일Row.
 */
#include "partners/cls기념일코드.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "partners/cls사은점수이력.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using Partners::txt;

namespace {
cls기념일코드 fromRecord(const QSqlRecord &r)
{
    cls기념일코드 c;
    c.코드 = ValueUtility::toInt(r, u"코드"_s);
    c.명칭 = ValueUtility::text(r, u"명칭"_s);
    c.비고 = ValueUtility::text(r, u"비고"_s);
    c.UP_Date = ValueUtility::text(r, u"UP_Date"_s);
    c.Found = true;
    return c;
}
}

bool cls기념일코드::RecordSelect(int code)
{
    // Cleared first so a miss leaves Found false; on a hit fromRecord sets it true.
    Found = false;
    const QList<QSqlRecord> rows = Partners::recordsOrEmpty(u"SELECT * FROM 기념일코드 WHERE 코드 = ?"_s, {code});
    if (rows.isEmpty())
        return false;
    // The whole object is replaced by a fresh one, so 작업구분 is saved and put back; Status and
    // CallerHoldsTransaction return to their defaults.
    const int kind = 작업구분;
    *this = fromRecord(rows.first());
    작업구분 = kind;
    return true;
}

bool cls기념일코드::UpDate(int workKind)
{
    작업구분 = workKind;
    // Status stays 3 (failed) until the write succeeds, and only then becomes the work kind.
    Status = 3;
    if (workKind < 0 || workKind > 2) {
        reportMissingWorkKind();
        return false;
    }
    const QString now = Clock::stamp();
    const bool ok = Partners::transact([&] {
        if (workKind == 0) {
            // A code of zero or less asks New코드 for one; a positive code is inserted as given.
            if (코드 <= 0)
                코드 = New코드();
            Db::run(u"INSERT INTO 기념일코드 (코드, 명칭, 비고, UP_Date) VALUES (?, ?, ?, ?)"_s, {코드, txt(명칭), txt(비고), now});
        } else if (workKind == 1) {
            Db::run(u"UPDATE 기념일코드 SET 명칭 = ?, 비고 = ?, UP_Date = ? WHERE 코드 = ?"_s, {txt(명칭), txt(비고), now, 코드});
        } else {
            Db::run(u"DELETE FROM 기념일코드 WHERE 코드 = ?"_s, {코드});
        }
    });
    if (!ok) {
        // A failed insert drops the code it took, so a retry with work kind 0 asks New코드 again.
        if (workKind == 0)
            코드 = 0;
        return false;
    }
    UP_Date = now;
    Status = workKind;
    return true;
}

bool cls기념일코드::Delete(int code) { return Db::exec(u"DELETE FROM 기념일코드 WHERE 코드 = ?"_s, {code}); }

int cls기념일코드::New코드()
{
    // Kinds are removed for good, but customers may still carry a removed
    // kind's code; a new kind never takes it over.
    const int inTable = Db::scalar(u"SELECT MAX(코드) FROM 기념일코드"_s, {}, 0).toInt();
    // Both anniversary columns of every customer are read, so a code still held by a customer is
    // never reissued: table max 4 and a customer using 7 give 8.
    const int used1 = Db::scalar(u"SELECT MAX(기념일1구분) FROM 거래처정보2"_s, {}, 0).toInt();
    const int used2 = Db::scalar(u"SELECT MAX(기념일2구분) FROM 거래처정보2"_s, {}, 0).toInt();
    // With no kinds and no customer codes all three maxima read as 0, giving 1.
    return qMax(inTable, qMax(used1, used2)) + 1;
}

QList<cls기념일코드> cls기념일코드::DataLoad()
{
    QList<cls기념일코드> out;
    for (const QSqlRecord &r : Partners::recordsOrEmpty(u"SELECT * FROM 기념일코드 ORDER BY 코드"_s))
        out << fromRecord(r);
    return out;
}

QList<CodeName> cls기념일코드::기념일Combo()
{
    QList<CodeName> out;
    for (const QSqlRecord &r : Partners::recordsOrEmpty(u"SELECT 코드, 명칭 FROM 기념일코드 ORDER BY 명칭, 코드"_s))
        out << CodeName{ValueUtility::text(r.value(0)), ValueUtility::text(r.value(1))};
    return out;
}

QString cls기념일코드::기념일SQL(const QString &fromMmdd, const QString &toMmdd, int kind, QVariantList &b)
{
    const QString from = WorkDate::strip(fromMmdd);
    const QString to = WorkDate::strip(toMmdd);
    // Points sums over the customer's live history rows (per store where kept so).
    QString pointScope = u"h.거래처코드 = m.거래처코드 AND h.Del_Chk = 0"_s;
    QVariantList pointBinds;
    // When the points history is kept per store, each of the two point subqueries is limited to
    // the current store, with one bind each.
    if (cls사은점수이력::storeRestricted()) {
        pointScope += u" AND h.매장코드 = ?"_s;
        pointBinds << app().StoreCode;
    }
    QVariantList selectBinds;
    const QString select = Partners::partnerSelect(selectBinds);
    // partnerSelect gives "SELECT <columns> FROM ..."; the point sums go in front of FROM.
    const int fromAt = select.indexOf(u" FROM 거래처마스터 m"_s);
    QString sql = select.left(fromAt) + u", e.핸드폰 AS 핸드폰2, e.기념일1, e.기념일2, e.기념일1구분, e.기념일2구분, "
                                        u"(SELECT SUM(h.사용점수) FROM 사은점수이력 h WHERE "_s
        + pointScope + u" AND h.사용구분 = 0) AS 취득점수, (SELECT SUM(h.사용점수) FROM 사은점수이력 h WHERE "_s + pointScope
        + u" AND h.사용구분 = 1) AS 사용합"_s + select.mid(fromAt) + u" JOIN 거래처정보2 e ON e.거래처코드 = m.거래처코드"_s;
    // pointBinds go in twice because the same scope text sits in both subqueries, ahead of the
    // partner select's own binds.
    b << pointBinds << pointBinds << selectBinds;
    // substr(col, 5, 4) takes the "mmdd" of a "yyyymmdd" date. When from is after to the range
    // runs over the year end: 1220 to 0110 matches 1220 or later, or 0110 or earlier.
    auto inRange = [&](const QString &col, const QString &kindCol) {
        QString c;
        if (from <= to) {
            c = u"(substr("_s + col + u", 5, 4) >= ? AND substr("_s + col + u", 5, 4) <= ?"_s;
        } else {
            c = u"((substr("_s + col + u", 5, 4) >= ? OR substr("_s + col + u", 5, 4) <= ?)"_s;
        }
        b << from << to;
        if (kind >= 0) {
            c += u" AND "_s + kindCol + u" = ?"_s;
            b << kind;
        }
        // Only full eight-character dates count, so a short or partial date never matches.
        c += u" AND length("_s + col + u") = 8)"_s;
        return c;
    };
    const QString first = inRange(u"e.기념일1"_s, u"e.기념일1구분"_s);
    const QString second = inRange(u"e.기념일2"_s, u"e.기념일2구분"_s);
    // Only live customers of 거래구분 3 are listed, when either of their two anniversaries falls in
    // the range.
    sql += u" WHERE m.Del_Chk = 0 AND m.거래구분 = 3 AND ("_s + first + u" OR "_s + second + u")"_s;
    sql += u" ORDER BY m.거래처명, m.거래처코드"_s;
    return sql;
}

QList<기념일Row> cls기념일코드::기념일DataLoad(const QString &fromMmdd, const QString &toMmdd, int kind)
{
    QVariantList b;
    const QString sql = 기념일SQL(fromMmdd, toMmdd, kind, b);
    QList<기념일Row> out;
    for (const QSqlRecord &r : Partners::recordsOrEmpty(sql, b)) {
        using namespace ValueUtility;
        기념일Row row;
        row.거래처코드 = text(r, u"거래처코드"_s);
        row.거래처명 = text(r, u"거래처명"_s);
        row.우편번호 = text(r, u"우편번호"_s);
        row.주소 = text(r, u"주소"_s);
        row.전화번호 = text(r, u"전화번호"_s);
        // The query aliases the extra mobile number as 핸드폰2 and the used sum as 사용합, so those
        // names are read here.
        row.핸드폰 = text(r, u"핸드폰2"_s);
        row.현재포인트 = toLong(field(r, u"현재포인트"_s));
        row.기념일1 = text(r, u"기념일1"_s);
        row.기념일2 = text(r, u"기념일2"_s);
        row.기념일1구분 = toInt(r, u"기념일1구분"_s);
        row.기념일2구분 = toInt(r, u"기념일2구분"_s);
        row.취득점수 = toLong(field(r, u"취득점수"_s));
        row.사용점수 = toLong(field(r, u"사용합"_s));
        out << row;
    }
    return out;
}
