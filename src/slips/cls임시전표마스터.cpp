/*
 * Reads, numbers, saves and lists held slips in 임시전표마스터 and their lines in 임시입출상품, without
 * touching stock. Each UpDate checks 작업구분 and the keys. It then hands its insert, update or cancel
 * to write, which either joins a transaction that is already open or runs one of its own.
 * Cancelling sets Del_Chk and appends a stamp to Chk_Memo, while Delete removes the row outright.
 * Reads and lists skip cancelled rows; the number lookups count them. Listing and summing are
 * limited to the current store and to an inclusive range of work dates.
 */
#include "slips/cls임시전표마스터.h"
#include "core/Clock.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "slips/SlipKind.h"
#include "slips/cls전표마스터.h"
#include <QSqlQuery>

using namespace Qt::StringLiterals;

using namespace SlipSupport;

namespace {
// A null string is bound as an empty string, so these text columns get '' rather than NULL.
QVariant t(const QString &s) { return s.isNull() ? QVariant(u""_s) : QVariant(s); }
// Every date key passes through WorkDate::strip before it is bound, so stored keys and queried
// keys share one form.
QString d(const QString &date) { return WorkDate::strip(date); }

// Runs a write in the caller's transaction or in one of its own.
bool write(const QString &routine, bool callerHolds, QString &lastError, const std::function<void()> &work)
{
    // With a transaction already open, the work runs under an inner guard. A SqlError skips the
    // commit, the uncommitted guard leaves the caller's work to roll back, and the error is only
    // logged with its SQL, not shown.
    if (callerHolds || Db::inTransaction()) {
        try {
            Transaction tx;
            work();
            tx.commit();
            return true;
        } catch (const SqlError &e) {
            lastError = e.text;
            logError(routine, e.text + u" | "_s + e.sql);
            return false;
        }
    }
    // Without an open transaction, Db::transact runs the work in its own transaction, and a
    // failure is shown to the user as a critical message.
    if (Db::transact(work))
        return true;
    lastError = Db::lastError();
    inform(u"자료저장"_s, lastError, MsgIcon::Critical);
    return false;
}

// Creates and drops an uncommitted guard so that the caller's open transaction is rolled back; any
// SqlError from it is swallowed.
void doomCallerTransaction()
{
    if (Db::inTransaction()) {
        try {
            Transaction doom;
        } catch (const SqlError &) {
        }
    }
}
}

// ---------------------------------------------------------------- header

bool cls임시전표마스터::RecordSelect(const QString &date, const QString &number)
{
    try {
        // Only a live row is read. A missing row returns false with LastError untouched, and a SQL
        // error leaves its text in LastError.
        QSqlQuery q = Db::run(u"SELECT * FROM 임시전표마스터 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"_s, {d(date), number});
        if (!q.next())
            return false;
        const QSqlRecord r = q.record();
        using namespace ValueUtility;
        readHeaderFields(r);
        return true;
    } catch (const SqlError &e) {
        LastError = e.text;
        return false;
    }
}

QString cls임시전표마스터::New전표번호(const QString &date)
{
    // MAX also counts cancelled slips of the date, so the numbers of cancelled slips are not
    // handed out again.
    const QVariant v = Db::scalar(u"SELECT MAX(전표번호) FROM 임시전표마스터 WHERE 작업일자 = ?"_s, {d(date)});
    const int last = v.isNull() ? 0 : ValueUtility::leadingNumber(v.toString());
    // Takes the leading digits plus one, zero-padded to at least six characters: "000041" gives
    // "000042", and a date with no slips gives "000001".
    return u"%1"_s.arg(last + 1, 6, 10, QLatin1Char('0'));
}

bool cls임시전표마스터::UpDate()
{
    // Status stays 3 (failed) unless the write succeeds, when it takes the 작업구분 that was done.
    Status = 3;
    LastError.clear();
    // An unknown 작업구분 also rolls back any transaction the caller has open; a missing work date
    // below only shows a message and leaves that transaction alone.
    if (작업구분 < 0 || 작업구분 > 2) {
        doomCallerTransaction();
        reportMissingWorkKind();
        return false;
    }
    if (작업일자.trimmed().isEmpty()) {
        inform(u"디버깅메세지"_s, u"작업일자가 누락되었습니다. 수정사항[체크사항]"_s);
        return false;
    }
    // The work restores this copy first, so each run starts from the caller's values and not from
    // the number, times and store set by an earlier run.
    const cls임시전표마스터 original = *this;
    const bool ok = write(u"cls임시전표마스터:UpDate"_s, CallerHoldsTransaction, LastError, [&] {
        *this = original;
        작업일자 = d(작업일자);
        // On insert, a blank partner gets the default for the slip kind, the time is always now,
        // the number is drawn inside the same transaction, and an Up_Date set by the caller is
        // kept.
        if (작업구분 == 0) {
            if (거래처코드.trimmed().isEmpty())
                거래처코드 = SlipKind::defaultPartner(전표종류);
            거래시간 = Clock::stamp();
            전표번호 = New전표번호(작업일자);
            if (Up_Date.trimmed().isEmpty())
                Up_Date = Clock::stamp();
            매장코드 = store();
            Del_Chk = 0;
            Db::run(u"INSERT INTO 임시전표마스터 (작업일자, 전표번호, 거래처코드, 거래금액, 전표종류, 현금, 카드, 할인, 송금, "
                                   "미대금, 결제, 비고, 매장코드, 담당코드, 거래시간, 마감일자, 전표CHK, Del_Chk, Up_Date, UP_Count, "
                                   "Chk_Memo, ETC_CHK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                    {작업일자, 전표번호, t(거래처코드), 거래금액.toDb(), 전표종류, 현금.toDb(), 카드.toDb(), 할인.toDb(), 송금.toDb(),
                     미대금.toDb(), 결제.toDb(), t(비고), 매장코드, t(담당코드), 거래시간, t(마감일자), 전표CHK, Del_Chk, Up_Date,
                     UP_Count, t(Chk_Memo), ETC_CHK});
        } else if (작업구분 == 1) {
            Up_Date = Clock::stamp();
            // The update touches only the live slip with the same date and number; a NULL UP_Count
            // counts as 0 before the increment.
            QSqlQuery q = Db::run(u"UPDATE 임시전표마스터 SET 거래처코드 = ?, 거래금액 = ?, 전표종류 = ?, 현금 = ?, 카드 = ?, "
                                                 "할인 = ?, 송금 = ?, 미대금 = ?, 결제 = ?, 비고 = ?, 담당코드 = ?, 전표CHK = ?, Up_Date = ?, "
                                                 "UP_Count = COALESCE(UP_Count, 0) + 1, Chk_Memo = ?, ETC_CHK = ? "
                                                 "WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"_s,
                                  {t(거래처코드), 거래금액.toDb(), 전표종류, 현금.toDb(), 카드.toDb(), 할인.toDb(), 송금.toDb(),
                                   미대금.toDb(), 결제.toDb(), t(비고), t(담당코드), 전표CHK, Up_Date, t(Chk_Memo), ETC_CHK, 작업일자, 전표번호});
            // Anything other than exactly one matched row goes to fail, inside the work, with the
            // message that the held slip is missing.
            if (q.numRowsAffected() != 1)
                fail(u"보류 전표가 없습니다."_s);
        } else {
            // Cancel keeps the stored memo and appends the current stamp. It matches the row even
            // when it is already cancelled, so a repeat appends another stamp, and a missing row
            // changes nothing yet still counts as success.
            const QString memo = Db::scalar(u"SELECT Chk_Memo FROM 임시전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?"_s,
                                            {작업일자, 전표번호}, QString())
                                     .toString();
            Db::run(u"UPDATE 임시전표마스터 SET Del_Chk = 1, Chk_Memo = ?, Up_Date = ? WHERE 작업일자 = ? AND 전표번호 = ?"_s,
                    {QString(memo + Clock::stamp()), Clock::stamp(), 작업일자, 전표번호});
        }
    });
    if (!ok)
        return false;
    Status = 작업구분;
    return true;
}

bool cls임시전표마스터::Delete(const QString &date, const QString &number)
{
    // Removes the row whatever its Del_Chk; the slip's lines in 임시입출상품 are not removed here.
    return Db::exec(u"DELETE FROM 임시전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?"_s, {d(date), number});
}

RecordList cls임시전표마스터::DataLoad(int key, const QString &from, const QString &to, const QString &text)
{
    // The LEFT JOIN keeps slips whose partner has no master row, with a null 거래처명; key 1's LIKE
    // does not match those slips.
    QString sql = u"SELECT h.*, p.거래처명 FROM 임시전표마스터 h LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 "
                                 "WHERE h.Del_Chk = 0 AND h.매장코드 = ? AND h.작업일자 >= ? AND h.작업일자 <= ?"_s;
    QVariantList b{store(), d(from), d(to)};
    // Key 2 and any other unlisted key end in the default branch, which shows a message and
    // returns an empty list.
    switch (key) {
    case 0:
        break;
    case 1:
        sql += u" AND p.거래처명 LIKE ?"_s + Db::likeEscapeClause();
        b << namePattern(text);
        break;
    case 3:
        // Key 3 takes the leading number of text and matches it against either the slip kind or
        // ETC_CHK.
        sql += u" AND (h.전표종류 = ? OR h.ETC_CHK = ?)"_s;
        b << ValueUtility::leadingNumber(text) << ValueUtility::leadingNumber(text);
        break;
    case 4:
        sql += u" AND h.전표CHK = 1"_s;
        break;
    case 5:
        sql += u" AND h.거래처코드 = ?"_s;
        b << text.trimmed();
        break;
    default:
        inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s);
        return {};
    }
    // Newest first: by work date, then by transaction time, both descending.
    sql += u" ORDER BY h.작업일자 DESC, h.거래시간 DESC"_s;
    return rowsOrReport(u"cls임시전표마스터:DataLoad"_s, sql, b);
}

QString cls임시전표마스터::Fun한글전표종류(int kind) { return SlipKind::name(kind); }

RecordList cls임시전표마스터::Procr금액집계(const QString &from, const QString &to)
{
    // Uses the same filter as the monthly and staff sums, but with an empty grouping expression
    // where they group by month or by 담당코드.
    return rowsOrReport(u"cls임시전표마스터:Procr금액집계"_s,
                        cls전표마스터::moneySumsSql(u"임시전표마스터"_s, QString(),
                                                 u"Del_Chk = 0 AND 매장코드 = ? AND 작업일자 >= ? AND 작업일자 <= ?"_s),
                        {store(), d(from), d(to)});
}

RecordList cls임시전표마스터::Procr월별집계(const QString &from, const QString &to)
{
    // Groups by the first six characters of the stripped work date.
    return rowsOrReport(u"cls임시전표마스터:Procr월별집계"_s,
                        cls전표마스터::moneySumsSql(u"임시전표마스터"_s, u"substr(작업일자, 1, 6)"_s,
                                                 u"Del_Chk = 0 AND 매장코드 = ? AND 작업일자 >= ? AND 작업일자 <= ?"_s),
                        {store(), d(from), d(to)});
}

RecordList cls임시전표마스터::Proc담당자집계(const QString &from, const QString &to)
{
    return rowsOrReport(u"cls임시전표마스터:Proc담당자집계"_s,
                        cls전표마스터::moneySumsSql(u"임시전표마스터"_s, u"담당코드"_s,
                                                 u"Del_Chk = 0 AND 매장코드 = ? AND 작업일자 >= ? AND 작업일자 <= ?"_s),
                        {store(), d(from), d(to)});
}

// ---------------------------------------------------------------- lines

bool cls임시입출상품::RecordSelect(const QString &date, const QString &number, int line)
{
    try {
        QSqlQuery q = Db::run(u"SELECT * FROM 임시입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND 일련번호 = ? AND Del_Chk = 0"_s,
                              {d(date), number, line});
        if (!q.next())
            return false;
        const QSqlRecord r = q.record();
        using namespace ValueUtility;
        작업일자 = text(r, u"작업일자"_s);
        전표번호 = text(r, u"전표번호"_s);
        일련번호 = toInt(r, u"일련번호"_s);
        제품코드 = text(r, u"제품코드"_s);
        제품명 = text(r, u"제품명"_s);
        수량 = toDouble(r, u"수량"_s);
        BOX수량 = toDouble(r, u"BOX수량"_s);
        단가 = money(r, u"단가"_s);
        제품분류 = text(r, u"제품분류"_s);
        가격분류 = text(r, u"가격분류"_s);
        거래단가 = money(r, u"거래단가"_s);
        단가구분 = toInt(r, u"단가구분"_s);
        비고 = text(r, u"비고"_s);
        Chk_Memo = text(r, u"Chk_Memo"_s);
        Del_Chk = toInt(r, u"Del_Chk"_s);
        Up_Date = text(r, u"Up_Date"_s);
        UP_Count = toInt(r, u"UP_Count"_s);
        return true;
    } catch (const SqlError &e) {
        LastError = e.text;
        return false;
    }
}

int cls임시입출상품::New일련번호(const QString &date, const QString &number)
{
    // Counts cancelled lines as well; a slip without lines gives 1.
    return Db::scalar(u"SELECT MAX(일련번호) FROM 임시입출상품 WHERE 작업일자 = ? AND 전표번호 = ?"_s, {d(date), number}, 0).toInt() + 1;
}

bool cls임시입출상품::UpDate()
{
    // Status works as in the header's UpDate: it stays 3 until the write succeeds.
    Status = 3;
    LastError.clear();
    if (작업구분 < 0 || 작업구분 > 2) {
        doomCallerTransaction();
        reportMissingWorkKind();
        return false;
    }
    // The date is checked after stripping, so a date that strips to nothing is refused; neither
    // check rolls back the caller's transaction.
    if (d(작업일자).isEmpty() || 전표번호.trimmed().isEmpty()) {
        inform(u"디버깅메세지"_s, u"작업일자, 전표번호 누락 체크(수정사항)"_s);
        return false;
    }
    // Uses the same copy and restore as the header, so the line number drawn by one run does not
    // carry into another.
    const cls임시입출상품 original = *this;
    const bool ok = write(u"cls임시입출상품:UpDate"_s, CallerHoldsTransaction, LastError, [&] {
        *this = original;
        작업일자 = d(작업일자);
        if (작업구분 == 0) {
            일련번호 = New일련번호(작업일자, 전표번호);
            Up_Date = Clock::stamp();
            Del_Chk = 0;
            UP_Count = 0;
            Db::run(u"INSERT INTO 임시입출상품 (작업일자, 전표번호, 일련번호, 제품코드, 제품명, 수량, BOX수량, 단가, 제품분류, "
                                   "가격분류, 거래단가, 단가구분, 비고, Chk_Memo, Del_Chk, Up_Date, UP_Count) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                    {작업일자, 전표번호, 일련번호, t(제품코드), t(제품명), 수량, BOX수량, 단가.toDb(), t(제품분류), t(가격분류),
                     거래단가.toDb(), 단가구분, t(비고), t(Chk_Memo), Del_Chk, Up_Date, UP_Count});
        } else if (작업구분 == 1) {
            Up_Date = Clock::stamp();
            // Unlike the header update, this matches the line whatever its Del_Chk and does not
            // check how many rows changed.
            Db::run(u"UPDATE 임시입출상품 SET 제품코드 = ?, 제품명 = ?, 수량 = ?, BOX수량 = ?, 단가 = ?, 거래단가 = ?, 단가구분 = ?, "
                                   "제품분류 = ?, 가격분류 = ?, 비고 = ?, Up_Date = ?, UP_Count = COALESCE(UP_Count, 0) + 1 "
                                   "WHERE 작업일자 = ? AND 전표번호 = ? AND 일련번호 = ?"_s,
                    {t(제품코드), t(제품명), 수량, BOX수량, 단가.toDb(), 거래단가.toDb(), 단가구분, t(제품분류), t(가격분류), t(비고),
                     Up_Date, 작업일자, 전표번호, 일련번호});
        } else {
            // The memo that gets the appended stamp is the one held in this object, not the stored
            // one.
            Db::run(u"UPDATE 임시입출상품 SET Del_Chk = 1, Up_Date = ?, Chk_Memo = ? WHERE 작업일자 = ? AND 전표번호 = ? AND 일련번호 = ?"_s,
                    {Clock::stamp(), QString(t(Chk_Memo).toString() + Clock::stamp()), 작업일자, 전표번호, 일련번호});
        }
    });
    if (!ok)
        return false;
    Status = 작업구분;
    return true;
}

bool cls임시입출상품::Delete(const QString &date, const QString &number, int line)
{
    // Physically deletes one line, whether it is cancelled or not.
    return Db::exec(u"DELETE FROM 임시입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND 일련번호 = ?"_s, {d(date), number, line});
}

RecordList cls임시입출상품::DataLoad(const QString &date, const QString &number)
{
    // Returns the live lines of one slip, ordered by product name rather than by line number.
    return rowsOrReport(u"cls임시입출상품:DataLoad"_s,
                        u"SELECT * FROM 임시입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0 ORDER BY 제품명"_s,
                        {d(date), number});
}
