/*
 * Keeps the points history of customers: each row is one earned (사용구분 0) or used (1) amount, plus
 * the running balance 현재점수 after it, ordered by date, slip number and then usage, with the use row
 * of a slip first. Every booking takes its balance from the row just before it, shifts 현재점수 of all
 * later live rows, and moves the customer's 현재포인트 by the same delta, and every cancel takes the
 * points out the same way. Settings decide whether the history is kept per store (storeCond) and
 * where 현재포인트 lives (pointsInStoreRow). UpDate and the two Action methods return false on failure,
 * while bookSlip and unbookSlip throw SqlError and join the caller's transaction.
 */
#include "partners/cls사은점수이력.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

using namespace Qt::StringLiterals;
using Partners::txt;

namespace {
// Rows of the customer ordered before (or tied with) / after a row key.
// Within one slip the use row (사용구분 1) comes before the earned row.
QString beforeOrTie(QVariantList &b, const QString &d, const QString &n, int u)
{
    // Six binds for six placeholders. A tie is the same slip with 사용구분 at least u, so for a new
    // earned row (u 0) the slip's own use row counts as earlier.
    b << d << d << n << d << n << u;
    return u" AND (작업일자 < ? OR (작업일자 = ? AND 작업번호 < ?) OR (작업일자 = ? AND 작업번호 = ? AND 사용구분 >= ?))"_s;
}
QString after(QVariantList &b, const QString &d, const QString &n, int u)
{
    b << d << d << n << d << n << u;
    // Within the same slip only a lower 사용구분 is later, so for a use row (u 1) the slip's earned
    // row is shifted too.
    return u" AND (작업일자 > ? OR (작업일자 = ? AND 작업번호 > ?) OR (작업일자 = ? AND 작업번호 = ? AND 사용구분 < ?))"_s;
}

// Adds delta to the customer's 현재포인트 (the current store's row when kept per store).
void addCurrentPoints(const QString &customer, qint64 delta)
{
    if (delta == 0)
        return;
    if (cls사은점수이력::pointsInStoreRow()) {
        // Upsert of the store's row: a missing row is created with zero amounts and the delta as
        // its points, and an existing 120 with delta -30 becomes 90.
        Db::run(u"INSERT INTO 인트_거래처마스터 (매장코드, 거래처코드, 미금액, 거래금액, 최근방문일, 현재포인트, 특이사항, 할인율) "
                u"VALUES (?, ?, 0, 0, '', ?, '', 0) ON CONFLICT (매장코드, 거래처코드) DO UPDATE "
                u"SET 현재포인트 = COALESCE(인트_거래처마스터.현재포인트, 0) + excluded.현재포인트"_s,
                {app().StoreCode, customer, double(delta)});
    } else {
        Db::run(u"UPDATE 거래처마스터 SET 현재포인트 = COALESCE(현재포인트, 0) + ? WHERE 거래처코드 = ?"_s, {double(delta), customer});
    }
}

// Shifts 현재점수 of the customer's live rows after the key.
void shiftLater(const QString &customer, const QString &d, const QString &n, int u, qint64 delta)
{
    if (delta == 0)
        return;
    // Bind order follows the placeholders: delta and customer, then the store bind from storeCond,
    // then the six key binds from after.
    QVariantList b{double(delta), customer};
    QString sql = u"UPDATE 사은점수이력 SET 현재점수 = COALESCE(현재점수, 0) + ? WHERE 거래처코드 = ? AND Del_Chk = 0"_s;
    sql += cls사은점수이력::storeCond(b);
    sql += after(b, d, n, u);
    Db::run(sql, b);
}

// Balance of the customer just before a new row with this key.
qint64 balanceBefore(const QString &customer, const QString &d, const QString &n, int u)
{
    QVariantList b{customer};
    QString sql = u"SELECT 현재점수 FROM 사은점수이력 WHERE 거래처코드 = ? AND Del_Chk = 0"_s;
    sql += cls사은점수이력::storeCond(b);
    sql += beforeOrTie(b, d, n, u);
    // Latest first by date and number; within a slip 사용구분 ascending picks the earned row, the
    // later of the two.
    sql += u" ORDER BY 작업일자 DESC, 작업번호 DESC, 사용구분 ASC LIMIT 1"_s;
    return ValueUtility::toLong(Partners::value(sql, b));
}

struct StoredRow
{
    bool found = false;
    QString customer;
    qint64 points = 0;
};

StoredRow liveRow(const QString &d, const QString &n, int u, const QString &customer)
{
    // Always limited to the current store, whatever storeRestricted says; an empty customer
    // matches any customer.
    QVariantList b{d, n, u, app().StoreCode};
    QString sql = u"SELECT 거래처코드, 사용점수 FROM 사은점수이력 WHERE 작업일자 = ? AND 작업번호 = ? AND 사용구분 = ? "
                  u"AND 매장코드 = ? AND Del_Chk = 0"_s;
    if (!customer.isEmpty()) {
        sql += u" AND 거래처코드 = ?"_s;
        b << customer;
    }
    sql += u" LIMIT 1"_s;
    const QList<QSqlRecord> rows = Partners::records(sql, b);
    StoredRow r;
    if (!rows.isEmpty()) {
        r.found = true;
        r.customer = ValueUtility::text(rows.first(), u"거래처코드"_s);
        r.points = ValueUtility::toLong(ValueUtility::field(rows.first(), u"사용점수"_s));
    }
    return r;
}

qint64 sumOf(const QString &sql, const QVariantList &b)
{
    return ValueUtility::toLong(Db::scalar(sql, b, 0));
}
}

bool cls사은점수이력::storeRestricted()
{
    // The history is store-wide only when 기초관리 is 3 and 체인점포인트관리 is 0; any other setting keeps it
    // per store.
    return settings().store.num(u"기초관리"_s) != 3 || settings().store.num(u"체인점포인트관리"_s) != 0;
}

bool cls사은점수이력::RecordSelect(const QString &number, const QString &date, int usage)
{
    const QList<QSqlRecord> rows = Partners::recordsOrEmpty(
        u"SELECT * FROM 사은점수이력 WHERE 작업번호 = ? AND 작업일자 = ? AND 사용구분 = ? AND 매장코드 = ? "
        u"ORDER BY Del_Chk LIMIT 1"_s,
        {txt(number), txt(WorkDate::strip(date)), usage, app().StoreCode});
    if (rows.isEmpty())
        return false;
    using namespace ValueUtility;
    const QSqlRecord &r = rows.first();
    작업번호 = text(r, u"작업번호"_s);
    작업일자 = text(r, u"작업일자"_s);
    등록일자 = text(r, u"등록일자"_s);
    거래처코드 = text(r, u"거래처코드"_s);
    사용구분 = toInt(r, u"사용구분"_s);
    사용점수 = toLong(field(r, u"사용점수"_s));
    현재점수 = toLong(field(r, u"현재점수"_s));
    비고 = text(r, u"비고"_s);
    환산단가 = money(r, u"환산단가"_s);
    Del_Chk = toInt(r, u"Del_Chk"_s);
    매장코드 = text(r, u"매장코드"_s);
    return true;
}

bool cls사은점수이력::UpDate()
{
    Status = 3;
    const QString d = WorkDate::strip(작업일자);
    const QString n = 작업번호.trimmed();
    // The date and slip number together with the usage form the row key, so both are required
    // before anything is written.
    if (d.isEmpty() || n.isEmpty()) {
        inform(u"디버깅메세지"_s, u"전표번호, 작업일자 누락 체크(수정)사항"_s, MsgIcon::Critical);
        return false;
    }
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        return false;
    }
    const QString customer = 거래처코드.trimmed();
    const QString store = app().StoreCode;
    // A blank registration date falls back to today's work date.
    const QString regDate = 등록일자.trimmed().isEmpty() ? Clock::workDate() : WorkDate::strip(등록일자);

    // Books a new live row and moves the later balances and 현재포인트.
    auto insertRow = [&](qint64 signedPoints) {
        // The customer is checked and locked before the balance is read, so the read, the insert
        // and the shifts are done under the lock.
        Partners::requirePartner(customer);
        Partners::lockPartner(customer);
        // Example: balance 500 before the key and a use of 200 (signedPoints -200) store 300;
        // later rows and 현재포인트 drop by 200.
        const qint64 balance = balanceBefore(customer, d, n, 사용구분) + signedPoints;
        Db::run(u"INSERT INTO 사은점수이력 (작업일자, 작업번호, 등록일자, 거래처코드, 사용구분, 사용점수, 현재점수, 비고, 환산단가, Del_Chk, 매장코드) "
                u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"_s,
                {d, n, regDate, customer, 사용구분, double(signedPoints), double(balance), txt(비고), 환산단가.toDb(), store});
        shiftLater(customer, d, n, 사용구분, signedPoints);
        addCurrentPoints(customer, signedPoints);
        사용점수 = signedPoints;
        현재점수 = balance;
        Del_Chk = 0;
        매장코드 = store;
        등록일자 = regDate;
    };
    // Takes a live row's points out of the balances.
    auto unbook = [&](const StoredRow &row, int usage) {
        Partners::lockPartner(row.customer);
        shiftLater(row.customer, d, n, usage, -row.points);
        addCurrentPoints(row.customer, -row.points);
    };

    try {
        Transaction t;
        if (작업구분 == 0) {
            // Use rows are stored negative, so 사용점수 of the object is given as a positive amount.
            insertRow(사용구분 == 1 ? -사용점수 : 사용점수);
        } else if (작업구분 == 2) {
            // With a customer set, only that customer's row of the key is cancelled.
            const StoredRow row = liveRow(d, n, 사용구분, customer);
            if (!row.found)
                throw SqlError(u"취소할 사은점수 이력이 없습니다"_s, QString(), QString());
            unbook(row, 사용구분);
            // The row is kept as cancelled (Del_Chk 1), after its points are taken out of the
            // later balances and 현재포인트.
            Db::run(u"UPDATE 사은점수이력 SET Del_Chk = 1 WHERE 작업일자 = ? AND 작업번호 = ? AND 사용구분 = ? AND 거래처코드 = ? "
                    u"AND 매장코드 = ? AND Del_Chk = 0"_s,
                    {d, n, 사용구분, row.customer, store});
            사용점수 = row.points;
            거래처코드 = row.customer;
            Del_Chk = 1;
        } else {
            // A rewrite is the old row taken out and the new one booked, so the
            // later balances and 현재포인트 stay right.
            const StoredRow row = liveRow(d, n, 사용구분, QString());
            if (!row.found)
                throw SqlError(u"수정할 사은점수 이력이 없습니다"_s, QString(), QString());
            unbook(row, 사용구분);
            // The old row is physically removed so the rewritten row can take the same key.
            Db::run(u"DELETE FROM 사은점수이력 WHERE 작업일자 = ? AND 작업번호 = ? AND 사용구분 = ? AND 거래처코드 = ? "
                    u"AND 매장코드 = ? AND Del_Chk = 0"_s,
                    {d, n, 사용구분, row.customer, store});
            insertRow(사용구분 == 1 ? -사용점수 : 사용점수);
        }
        t.commit();
    } catch (const SqlError &e) {
        // The error is kept for Db::lastError, which the Action methods read, and Status stays 3.
        Db::setLastError(e);
        logError(u"cls사은점수이력:UpDate"_s, e.text + u" | "_s + e.sql);
        return false;
    }
    Status = 작업구분;
    return true;
}

bool cls사은점수이력::Delete(const QString &number, const QString &date)
{
    // Removes every usage and every live or cancelled row of the slip in the current store,
    // without touching balances or 현재포인트.
    return Db::exec(u"DELETE FROM 사은점수이력 WHERE 작업번호 = ? AND 작업일자 = ? AND 매장코드 = ?"_s,
                    {txt(number), txt(WorkDate::strip(date)), app().StoreCode});
}

QString cls사은점수이력::New전표번호(const QString &date)
{
    QVariantList b{txt(WorkDate::strip(date))};
    const QString sql = u"SELECT MAX(작업번호) FROM 사은점수이력 WHERE 작업일자 = ?"_s + cls사은점수이력::storeCond(b);
    return Partners::nextNumber(ValueUtility::text(Db::scalar(sql, b)), 0, 6);
}

QString cls사은점수이력::New임시전표번호(const QString &date)
{
    QVariantList b{txt(WorkDate::strip(date))};
    const QString sql = u"SELECT MAX(작업번호) FROM 사은점수이력 WHERE 작업일자 = ? AND substr(작업번호, 1, 1) = '9'"_s + cls사은점수이력::storeCond(b);
    const QString last = ValueUtility::text(Db::scalar(sql, b));
    // Temporary numbers live in the range starting with '9', and the first one of a day is 900001.
    return last.isEmpty() ? u"900001"_s : Partners::nextNumber(last, 0, 6);
}

qint64 cls사은점수이력::Fun총취득점수(const QString &customer)
{
    QVariantList b{txt(customer)};
    const QString sql = u"SELECT SUM(사용점수) FROM 사은점수이력 WHERE 거래처코드 = ? AND Del_Chk = 0 AND 사용구분 = 0"_s + cls사은점수이력::storeCond(b);
    return sumOf(sql, b);
}

qint64 cls사은점수이력::Fun총사용점수(const QString &customer)
{
    QVariantList b{txt(customer)};
    // Use rows are stored negative, so this sum is zero or negative.
    const QString sql = u"SELECT SUM(사용점수) FROM 사은점수이력 WHERE 거래처코드 = ? AND Del_Chk = 0 AND 사용구분 = 1"_s + cls사은점수이력::storeCond(b);
    return sumOf(sql, b);
}

qint64 cls사은점수이력::Fun현재점수(const QString &customer, const QString &date)
{
    QVariantList b{txt(customer), txt(WorkDate::strip(date))};
    // The balance after the latest live row on or before the date, or 0 when there is none.
    QString sql = u"SELECT 현재점수 FROM 사은점수이력 WHERE 거래처코드 = ? AND Del_Chk = 0 AND 작업일자 <= ?"_s;
    sql += cls사은점수이력::storeCond(b);
    sql += u" ORDER BY 작업일자 DESC, 작업번호 DESC, 사용구분 ASC LIMIT 1"_s;
    return ValueUtility::toLong(Db::scalar(sql, b, 0));
}

qint64 cls사은점수이력::적립점수계산(const Money &amount, double stepAmount, double stepPoints, int rounding)
{
    // A zero step amount earns nothing and avoids the division.
    if (stepAmount == 0)
        return 0;
    // Example: 12,345 at 1 point per 1,000 gives 12.345, cut to 123 tenths, so whole 12 and
    // decimal 3; rounding 0 gives 12, 1 gives 13 and 2 gives 12.
    const double raw = amount.toDouble() / stepAmount * stepPoints;
    const bool negative = raw < 0;
    // Cut (not rounded) to one decimal; the small margin keeps 0.3 * 10 at 3.
    const qint64 tenths = qint64(std::floor(std::fabs(raw) * 10 + 1e-7));
    qint64 whole = tenths / 10;
    const qint64 decimal = tenths % 10;
    switch (rounding) {
    case 0: break;
    case 1: whole += decimal != 0 ? 1 : 0; break;
    default: whole += decimal >= 5 ? 1 : 0; break; // 2, and any other value: nearest
    }
    // Rounding is done on the magnitude, so -12.345 gives -12, -13 or -12 in the same way.
    return negative ? -whole : whole;
}

qint64 cls사은점수이력::Fun적립점수(const Money &cashAndCard)
{
    const StoreSettings &s = settings().store;
    return 적립점수계산(cashAndCard, s.real(u"sc포인트적용금액"_s), s.real(u"sc적용포인트"_s), s.num(u"포인트_반올림"_s));
}

bool cls사은점수이력::Action전표포인트저장(const QString &date, const QString &slipNo, const QString &customer, int slipKind,
                                    const Money &cash, const Money &card, qint64 points, int usage, const QString &remark)
{
    Status = 3;
    const QString c = customer.trimmed();
    // When points are off, the slip is not a sale or return (1, 2), or the customer is blank or
    // reserved, nothing is booked and the call still succeeds with Status 0.
    if (settings().store.num(u"sc포인트사용여부"_s) == 0 || (slipKind != 1 && slipKind != 2) || c.isEmpty()
        || Partners::isReserved(c)) {
        Status = 0;
        return true;
    }
    const bool isReturn = slipKind == 2;
    const Money pointValue = Money::parse(settings().store.text(u"sc1점환산금액"_s));
    try {
        Transaction t;
        작업일자 = date;
        작업번호 = slipNo;
        등록일자 = Clock::workDate();
        거래처코드 = c;
        사용구분 = usage == 1 ? 1 : 0;
        // Returns are negated here and UpDate negates use rows again: a sale using 100 books -100,
        // and a return of that use books +100.
        사용점수 = isReturn ? -points : points;
        비고 = remark;
        환산단가 = isReturn ? -pointValue : pointValue;
        if (!UpDate(0))
            throw SqlError(Db::lastError(), QString(), QString());
        if (usage == 1) {
            // The part paid in cash or by card still earns points after a redemption.
            const qint64 earned = Fun적립점수(cash + card);
            작업번호 = slipNo;
            작업일자 = date;
            등록일자 = Clock::workDate();
            거래처코드 = c;
            사용구분 = 0;
            사용점수 = isReturn ? -earned : earned;
            비고 = remark;
            // The earned row stores the point value times its points as 환산단가, while the first row
            // stores the value of one point.
            환산단가 = pointValue * double(사용점수);
            if (!UpDate(0))
                throw SqlError(Db::lastError(), QString(), QString());
        }
        t.commit();
    } catch (const SqlError &e) {
        Db::setLastError(e);
        Status = 3;
        return false;
    }
    Status = 0;
    return true;
}

bool cls사은점수이력::Action전표포인트취소(const QString &date, const QString &slipNo)
{
    Status = 3;
    const QString d = WorkDate::strip(date);
    try {
        Transaction t;
        // Ordered by 사용구분, so the earned row of a slip is cancelled before its use row; a slip
        // without live rows still succeeds with Status 2.
        const QList<QSqlRecord> rows = Partners::records(
            u"SELECT 거래처코드, 사용구분 FROM 사은점수이력 WHERE 작업일자 = ? AND 작업번호 = ? AND 매장코드 = ? AND Del_Chk = 0 "
            u"ORDER BY 사용구분"_s,
            {txt(d), txt(slipNo), app().StoreCode});
        for (const QSqlRecord &r : rows) {
            cls사은점수이력 row;
            row.작업일자 = d;
            row.작업번호 = slipNo;
            row.거래처코드 = ValueUtility::text(r, u"거래처코드"_s);
            row.사용구분 = ValueUtility::toInt(r, u"사용구분"_s);
            if (!row.UpDate(2))
                throw SqlError(Db::lastError(), QString(), QString());
        }
        t.commit();
    } catch (const SqlError &e) {
        Db::setLastError(e);
        return false;
    }
    Status = 2;
    return true;
}

namespace {
// Adds delta to the customer's 현재포인트; fails when there is no such customer.
void addCurrentPointsOf(const QString &customer, qint64 delta)
{
    if (cls사은점수이력::pointsInStoreRow()) {
        // In the per-store path the customer must exist before the row is upserted; in the master
        // path zero affected rows means there is no such customer.
        Partners::requirePartner(customer);
        addCurrentPoints(customer, delta);
        return;
    }
    const QSqlQuery q = Db::run(u"UPDATE 거래처마스터 SET 현재포인트 = COALESCE(현재포인트, 0) + ? WHERE 거래처코드 = ?"_s,
                                {double(delta), customer});
    if (q.numRowsAffected() < 1)
        throw SqlError(u"거래처가 없습니다: "_s + customer, QString(), QString());
}
}

// Books the same rows as Action전표포인트저장 for a caller that already holds the transaction, with no
// lock of its own: each row is one INSERT whose balance comes from a subquery over the rows before
// it, then one shift of the later rows.
void cls사은점수이력::bookSlip(const QString &date, const QString &slipNo, const QString &customer, int slipKind, const Money &cash,
                            const Money &card, qint64 points, int usage, const QString &remark)
{
    const QString c = customer.trimmed();
    if (settings().store.num(u"sc포인트사용여부"_s) == 0 || (slipKind != 1 && slipKind != 2) || c.isEmpty() || Partners::isReserved(c))
        return;
    const bool isReturn = slipKind == 2;
    const Money pointValue = Money::parse(settings().store.text(u"sc1점환산금액"_s));
    const QString d = WorkDate::strip(date);
    const QString n = slipNo.trimmed();
    const QString regDate = Clock::workDate();
    struct Row
    {
        int usage;
        qint64 points; // as stored in 사용점수
        qint64 change; // of the balance
        Money rate;
    };
    QList<Row> rows;
    const qint64 first = isReturn ? -points : points;
    // For a use row the balance moves opposite to the stored points, as in UpDate.
    rows << Row{usage == 1 ? 1 : 0, first, usage == 1 ? -first : first, isReturn ? -pointValue : pointValue};
    if (usage == 1) {
        // The part paid in cash or by card still earns points after a redemption.
        const qint64 earned = Fun적립점수(cash + card);
        const qint64 e = isReturn ? -earned : earned;
        rows << Row{0, e, e, pointValue * double(e)};
    }
    qint64 total = 0;
    for (const Row &r : rows) {
        // The first six binds fill VALUES up to 사용점수, and the seventh is the subquery's customer;
        // the store and key binds follow, then the delta added to the earlier balance and the last
        // three columns.
        QVariantList b{d, n, regDate, c, r.usage, double(r.change), c};
        QString before = cls사은점수이력::storeCond(b);
        before += beforeOrTie(b, d, n, r.usage);
        b << double(r.change) << txt(remark) << r.rate.toDb() << app().StoreCode;
        Db::run(u"INSERT INTO 사은점수이력 (작업일자, 작업번호, 등록일자, 거래처코드, 사용구분, 사용점수, 현재점수, 비고, 환산단가, Del_Chk, 매장코드) "
                u"VALUES (?, ?, ?, ?, ?, ?, COALESCE((SELECT 현재점수 FROM 사은점수이력 WHERE 거래처코드 = ? AND Del_Chk = 0"_s
                    + before + u" ORDER BY 작업일자 DESC, 작업번호 DESC, 사용구분 ASC LIMIT 1), 0) + ?, ?, ?, 0, ?)"_s,
                b);
        shiftLater(c, d, n, r.usage, r.change);
        total += r.change;
    }
    // One 현재포인트 update for all rows: a sale using 100 that earns 5 moves it by -95.
    addCurrentPointsOf(c, total);
}

void cls사은점수이력::renumberSlip(const QString &date, const QString &from, const QString &to)
{
    // Renumbers every row of the slip on that day, in every store and whether cancelled or not.
    Db::run(u"UPDATE 사은점수이력 SET 작업번호 = ? WHERE 작업일자 = ? AND 작업번호 = ?"_s, {to, date, from});
}

void cls사은점수이력::unbookSlip(const QString &date, const QString &slipNo)
{
    const QString d = WorkDate::strip(date);
    const QString n = slipNo.trimmed();
    const QString store = app().StoreCode;
    const Db::Rows rows = Db::select(u"SELECT 거래처코드, 사용구분, 사용점수 FROM 사은점수이력 WHERE 작업일자 = ? AND 작업번호 = ? "
                                     u"AND 매장코드 = ? AND Del_Chk = 0 ORDER BY 사용구분"_s,
                                     {d, n, store});
    if (rows.isEmpty())
        return;
    // Marked first, so the shifts below leave the slip's own rows alone.
    Db::run(u"UPDATE 사은점수이력 SET Del_Chk = 1 WHERE 작업일자 = ? AND 작업번호 = ? AND 매장코드 = ? AND Del_Chk = 0"_s, {d, n, store});
    // Totals are summed per customer in first-seen order, and a zero total writes nothing.
    QHash<QString, qint64> byCustomer;
    QStringList order;
    for (const QVariantList &r : rows) {
        const QString c = ValueUtility::text(r.at(0));
        const qint64 p = ValueUtility::toLong(r.at(2));
        shiftLater(c, d, n, r.at(1).toInt(), -p);
        if (!byCustomer.contains(c))
            order << c;
        byCustomer[c] += p;
    }
    for (const QString &c : order)
        if (byCustomer.value(c) != 0)
            addCurrentPoints(c, -byCustomer.value(c));
}

cls사은점수이력 &cls사은점수이력::PendingRedemption()
{
    // One shared instance per process, created on first call and kept between calls.
    static cls사은점수이력 pending;
    return pending;
}

// Resets every field to its default, Status included.
void cls사은점수이력::Clear() { *this = cls사은점수이력(); }

// " AND <alias>매장코드 = ?" when the history is kept per store.
QString cls사은점수이력::storeCond(QVariantList &binds, const QString &alias)
{
    if (!storeRestricted())
        return QString();
    binds << app().StoreCode;
    return u" AND "_s + alias + u"매장코드 = ?"_s;
}

// 현재포인트 lives in the per-store row when 기초관리 is 3 or in network mode, otherwise in 거래처마스터.
bool cls사은점수이력::pointsInStoreRow() { return settings().store.num(u"기초관리"_s) == 3 || Partners::isNetworkMode(); }
