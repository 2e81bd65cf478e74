/*
 * Reads and writes the closing history table 마감이력 and decides which slip dates are closed.
 * fromRecord turns a row into a cls마감; RecordSelect and DataLoad load rows, UpDate inserts, edits
 * or flags them by work kind, and New마감번호 numbers a new closing. A row whose 마감일자 is
 * InProgressDate marks a closing under way. Its memo holds a start time that startOf reads and
 * startedRecently accepts only within InProgressMinutes; Proc최종마감일자 and SlipDateOpen then treat
 * that row's 시행기준일자 as closed. The day loaders return summed slip, cash and line figures, and an
 * SqlError gives them an empty or partial list.
 */
#include "closing/cls마감.h"
#include "core/SlipKind.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "slips/SlipClosingStamp.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {
// Copies one 마감이력 row field by field; RecordSelect and DataLoad both build their results through
// it, so a new column must be added here to reach either.
cls마감 fromRecord(const QSqlRecord &r)
{
    cls마감 m;
    m.마감번호 = ValueUtility::text(r, u"마감번호"_s);
    m.마감일자 = ValueUtility::text(r, u"마감일자"_s);
    m.마감메모 = ValueUtility::text(r, u"마감메모"_s);
    m.마감구분 = ValueUtility::toInt(r, u"마감구분"_s);
    m.담당자 = ValueUtility::text(r, u"담당자"_s);
    m.Del_Chk = ValueUtility::toInt(r, u"Del_Chk"_s);
    m.시행기준일자 = ValueUtility::text(r, u"시행기준일자"_s);
    return m;
}

// Start time written in the memo of an in-progress row: a full date-time,
// or a time alone. A time alone belongs to the closing of closingDate, which
// the closing server starts late that day or the next morning: the start is
// that time on the day after the closing date when that is already past,
// else on the closing date itself. Without a readable closing date it is
// the last occurrence of that time (so a start at 23:55 still counts at 00:05).
QDateTime startOf(const QString &memo, const QString &closingDate)
{
    // Full date-time formats are tried first, so a time alone is only parsed when no dated form
    // matches. Example: memo "23:55" for closing day D, read at 00:05 on D+1: D+1 23:55 is still
    // ahead, so the start is D 23:55, ten minutes ago.
    const QString t = memo.trimmed();
    for (const char *f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd H:mm:ss", "yyyy-MM-dd HH:mm", "yyyyMMddHHmmss"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid())
            return dt;
    }
    QTime tm;
    for (const char *f : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        tm = QTime::fromString(t, QString::fromLatin1(f));
        if (tm.isValid())
            break;
    }
    // An unreadable memo gives an invalid date-time, which startedRecently reads as not started.
    if (!tm.isValid())
        return {};
    const QDateTime now = Clock::now();
    const QDate day = WorkDate::toDate(closingDate);
    if (day.isValid()) {
        const QDateTime nextDay(day.addDays(1), tm);
        return nextDay <= now ? nextDay : QDateTime(day, tm);
    }
    const QDateTime today(now.date(), tm);
    return today <= now ? today : QDateTime(now.date().addDays(-1), tm);
}

bool startedRecently(const QString &memo, const QString &closingDate)
{
    const QDateTime start = startOf(memo, closingDate);
    if (!start.isValid())
        return false;
    // A start later than now gives negative seconds and is refused; the window is inclusive, so
    // exactly InProgressMinutes × 60 seconds still counts.
    const qint64 secs = start.secsTo(Clock::now());
    return secs >= 0 && secs <= qint64(cls마감::InProgressMinutes) * 60;
}

// Each row becomes a map keyed by column name. An SqlError is swallowed, so callers cannot tell a
// failed query from a day without data.
QList<QVariantMap> rows(const QString &sql, const QVariantList &binds)
{
    QList<QVariantMap> out;
    try {
        QSqlQuery q = Db::run(sql, binds);
        while (q.next()) {
            QVariantMap m;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                m.insert(r.fieldName(i), r.value(i));
            out << m;
        }
    } catch (const SqlError &) {
    }
    return out;
}
}

// The date is stripped before matching; on no match or an error the object keeps its previous
// fields and false is returned.
bool cls마감::RecordSelect(const QString &number, const QString &date)
{
    try {
        QSqlQuery q = Db::run(u"SELECT * FROM 마감이력 WHERE 마감번호 = ? AND 마감일자 = ?"_s, {number, WorkDate::strip(date)});
        if (!q.next())
            return false;
        *this = fromRecord(q.record());
        return true;
    } catch (const SqlError &) {
        return false;
    }
}

// Kind 0 inserts with Del_Chk forced to 0 on the row and the object, kind 1 rewrites memo, kind
// and staff of the row matched by number and date, kind 2 flags every row sharing 시행기준일자. Status
// becomes the work kind on success and 3 on failure or an unknown kind.
bool cls마감::UpDate(int workKind)
{
    bool ok;
    switch (workKind) {
    case 0:
        Del_Chk = 0;
        ok = Db::exec(u"INSERT INTO 마감이력 (마감번호, 마감일자, 마감메모, 마감구분, 담당자, Del_Chk, 시행기준일자) VALUES (?, ?, ?, ?, ?, 0, ?)"_s,
                      {마감번호, 마감일자, 마감메모, 마감구분, 담당자, 시행기준일자});
        break;
    case 1:
        ok = Db::exec(u"UPDATE 마감이력 SET 마감메모 = ?, 마감구분 = ?, 담당자 = ? WHERE 마감번호 = ? AND 마감일자 = ?"_s,
                      {마감메모, 마감구분, 담당자, 마감번호, 마감일자});
        break;
    case 2:
        ok = Db::exec(u"UPDATE 마감이력 SET Del_Chk = 1 WHERE 시행기준일자 = ?"_s, {시행기준일자});
        break;
    default:
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    Status = ok ? workKind : 3;
    return ok;
}

// Clearing runs inside one transaction, so the stamps of the stripped date are removed together or
// not at all.
bool cls마감::전표마감일자삭제(const QString &closingDate)
{
    return Db::transact([&] { SlipClosingStamp::clear(WorkDate::strip(closingDate)); });
}

// The current clock stamp is stored as 작업일자, so each call adds a new history row rather than
// replacing one.
bool cls마감::마감이력HistoryUpdate()
{
    // Both databases keep date-times as text.
    return Db::exec(u"INSERT INTO 마감이력History (마감번호, 마감일자, 담당자, del_chk, 시행기준일자, 마감메모, 작업일자) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                    {마감번호, 마감일자, 담당자, Del_Chk, 시행기준일자, 마감메모, Clock::stamp()});
}

// The leading number of that day's highest 마감번호 plus one, zero-padded to five digits: a maximum of
// "00007" yields "00008". The padding keeps the text MAX in numeric order.
QString cls마감::New마감번호(const QString &date)
{
    const QString max = Db::scalar(u"SELECT MAX(마감번호) FROM 마감이력 WHERE 마감일자 = ?"_s, {WorkDate::strip(date)}, QString()).toString();
    return u"%1"_s.arg(ValueUtility::leadingNumber(max) + 1, 5, 10, QLatin1Char('0'));
}

// Takes the latest live closing date, leaving out the in-progress marker row, then lets a recent
// in-progress closing push it later.
QString cls마감::Proc최종마감일자()
{
    QString last = Db::scalar(u"SELECT MAX(마감일자) FROM 마감이력 WHERE Del_Chk = 0 AND 마감일자 <> ?"_s,
                              {QString::fromLatin1(InProgressDate)}, QString()).toString();
    try {
        QSqlQuery q = Db::run(u"SELECT 마감메모, 시행기준일자 FROM 마감이력 WHERE 마감일자 = ?"_s, {QString::fromLatin1(InProgressDate)});
        QString memo, date;
        bool any = false;
        // When several in-progress rows exist, only the last one read is judged.
        while (q.next()) {
            any = true;
            memo = ValueUtility::text(q.value(0));
            date = ValueUtility::text(q.value(1));
        }
        // A closing in progress counts as closed when it is not older than 20 minutes.
        if (any && startedRecently(memo, date) && date > last)
            last = date;
    } catch (const SqlError &) {
    }
    return last;
}

// Deleted rows count here too; only the in-progress marker is left out.
bool cls마감::Proc마감CHK(const QString &date)
{
    return Db::exists(u"SELECT 마감일자 FROM 마감이력 WHERE 마감일자 >= ? AND 마감일자 <> ?"_s,
                      {WorkDate::strip(date), QString::fromLatin1(InProgressDate)});
}

// Counts only live slips (Del_Chk 0) of that work date.
int cls마감::ProChk전표건수체크(const QString &date)
{
    return Db::scalar(u"SELECT COUNT(전표번호) FROM 전표마스터 WHERE 작업일자 = ? AND Del_Chk = 0"_s, {WorkDate::strip(date)}, 0).toInt();
}

// True when any order slip issued that day has 전표발행구분 0 or 4.
bool cls마감::ProChk주문서체크(const QString &date)
{
    return Db::exists(u"SELECT 발행일자 FROM 주문접수전표 WHERE 발행일자 = ? AND (전표발행구분 = 0 OR 전표발행구분 = 4)"_s,
                      {WorkDate::strip(date)});
}

// Live slips of the day summed per partner, slip kind and salesperson.
QList<QVariantMap> cls마감::Pro전표Load(const QString &date)
{
    return rows(u"SELECT 거래처코드, 전표종류, 담당코드, SUM(거래금액) AS 거래금액, SUM(현금) AS 현금, SUM(카드) AS 카드, "
                               "SUM(할인) AS 할인, SUM(미대금) AS 미대금, SUM(결제) AS 결제 FROM 전표마스터 WHERE 작업일자 = ? AND Del_Chk = 0 GROUP BY 거래처코드, 전표종류, 담당코드"_s,
                {WorkDate::strip(date)});
}

QList<QVariantMap> cls마감::Pro현금Load(const QString &date)
{
    return rows(u"SELECT * FROM 현금관리마스터 WHERE 작업일자 = ?"_s, {WorkDate::strip(date)});
}

// Live lines of the day summed per product and slip kind.
QList<QVariantMap> cls마감::Pro입출상품Load(const QString &date)
{
    return rows(u"SELECT 제품코드, 전표종류, SUM(수량) AS 수량, SUM(거래금액) AS 거래금액, SUM(세액) AS 세액 FROM 입출상품 "
                               "WHERE 작업일자 = ? AND Del_Chk = 0 GROUP BY 제품코드, 전표종류"_s,
                {WorkDate::strip(date)});
}

// Rows come ordered by date and then number, without the in-progress marker; validOnly also drops
// rows flagged deleted.
QList<cls마감> cls마감::DataLoad(const QString &from, const QString &to, bool validOnly)
{
    QList<cls마감> out;
    try {
        QSqlQuery q = Db::run(u"SELECT * FROM 마감이력 WHERE 마감일자 >= ? AND 마감일자 <= ? AND 마감일자 <> ?"_s
                                  + (validOnly ? u" AND Del_Chk = 0"_s : QString())
                                  + u" ORDER BY 마감일자, 마감번호"_s,
                              {WorkDate::strip(from), WorkDate::strip(to), QString::fromLatin1(InProgressDate)});
        while (q.next())
            out << fromRecord(q.record());
    } catch (const SqlError &) {
    }
    return out;
}

// Returns the previous day only when some closing row exists for it, deleted or not; a date that
// cannot be shifted gives an empty result.
QString cls마감::Fun마감전일자(const QString &date)
{
    const QString before = WorkDate::addDays(date, -1);
    if (before.isEmpty())
        return {};
    return Db::exists(u"SELECT 마감일자 FROM 마감이력 WHERE 마감일자 = ?"_s, {before}) ? before : QString();
}

// Sums quantity × unit price of live lines on live slips, per slip kind 0 to 3. A kind with no
// lines leaves its field at the PeriodSales default.
PeriodSales cls마감::Fun기간매출액(const QString &from, const QString &to)
{
    PeriodSales s;
    try {
        QSqlQuery q = Db::run(
            u"SELECT 전.전표종류, SUM(입.수량 * 입.거래단가) FROM 입출상품 입 "
                           "JOIN 전표마스터 전 ON 전.작업일자 = 입.작업일자 AND 전.전표번호 = 입.전표번호 "
                           "WHERE 입.작업일자 >= ? AND 입.작업일자 <= ? AND 입.Del_Chk = 0 AND 전.Del_Chk = 0 "
                           "AND 전.전표종류 IN (0, 1, 2, 3) GROUP BY 전.전표종류"_s,
            {WorkDate::strip(from), WorkDate::strip(to)});
        while (q.next()) {
            const Money m = Money::fromDb(q.value(1));
            switch (q.value(0).toInt()) {
            case 0: s.매입금액 = m; break;
            case 1: s.매출금액 = m; break;
            case 2: s.반입금액 = m; break;
            case 3: s.반출금액 = m; break;
            }
        }
    } catch (const SqlError &) {
    }
    return s;
}

// Net turnover of live lines, signed by SlipKind::sideTurnoverCase, minus cost from the closed
// per-product summaries at 매입평균단가 × (출고량 − 반입량). Both queries take the same binds in the same
// order, so one list serves them. Example: net 1,000 and cost 600 give 400.
Money cls마감::Fun기간매출이익(const QString &from, const QString &to, const QString &productCode)
{
    const QString f = WorkDate::strip(from), t = WorkDate::strip(to);
    const bool one = !productCode.isEmpty();
    QVariantList b{f, t};
    if (one)
        b << productCode;
    const Money net = Money::fromDb(Db::scalar(
        u"SELECT SUM("_s + SlipKind::sideTurnoverCase(u"전.전표종류"_s, u"입.수량 * 입.거래단가"_s, false)
            + u") FROM 입출상품 입 JOIN 전표마스터 전 ON 전.작업일자 = 입.작업일자 AND 전.전표번호 = 입.전표번호 "
                       "WHERE 입.작업일자 >= ? AND 입.작업일자 <= ? AND 입.Del_Chk = 0 AND 전.Del_Chk = 0"_s
            + (one ? u" AND 입.제품코드 = ?"_s : QString()),
        b, 0));
    const Money cost = Money::fromDb(Db::scalar(
        u"SELECT SUM(매입평균단가 * (출고량 - 반입량)) FROM SM직원입출상품마감집계 WHERE 마감일자 >= ? AND 마감일자 <= ?"_s
            + (one ? u" AND 제품코드 = ?"_s : QString()),
        b, 0));
    return net - cost;
}

bool ClosingRowFresh(const QString &memo, const QString &closingDate) { return startedRecently(memo, closingDate); }

// The store setting 기초관리 4 or ConnectTarget 6 leaves every date open. Otherwise an empty date is
// refused, and so is any date at or before a live closing with a non-blank date.
bool SlipDateOpen(const QString &date)
{
    if (settings().store.num(u"기초관리"_s) == 4 || app().ConnectTarget == 6)
        return true;
    const QString d = WorkDate::strip(date);
    if (d.isEmpty())
        return false;
    try {
        QSqlQuery q = Db::run(u"SELECT 마감일자 FROM 마감이력 WHERE 마감일자 >= ? AND Del_Chk = 0 AND 마감일자 <> ?"_s,
                              {d, QString::fromLatin1(cls마감::InProgressDate)});
        while (q.next())
            if (!ValueUtility::text(q.value(0)).trimmed().isEmpty())
                return false;
        // A closing under way takes in every open slip up to its date, so it
        // holds that date and every earlier one.
        QSqlQuery p = Db::run(u"SELECT 마감메모, 시행기준일자 FROM 마감이력 WHERE 시행기준일자 >= ? AND 마감일자 = ?"_s,
                              {d, QString::fromLatin1(cls마감::InProgressDate)});
        while (p.next())
            if (startedRecently(ValueUtility::text(p.value(0)), ValueUtility::text(p.value(1))))
                return false;
    } catch (const SqlError &) {
        // Unreadable closing history: refuse rather than risk a closed day.
        return false;
    }
    return true;
}

// An empty date is refused without a message; only a real closed or in-progress date shows the
// notice.
bool CheckSlipDateOpen(const QString &date)
{
    if (SlipDateOpen(date))
        return true;
    if (WorkDate::strip(date).isEmpty())
        return false;
    inform(u"마감된 날짜이거나 마감중인 날짜"_s,
           u"마감된 전표일자로는 전표의 추가, 수정, 삭제가 불가능합니다\n\n"
                          "추가일경우 - 발행일자를 마감일 익일로 변경합니다\n\n"
                          "마감된 일자가 아니라면, 현재 마감중인 일자가 아닌지 확인해보시기바랍니다"_s,
           MsgIcon::Information);
    return false;
}

// A date on or before the last closed day, a recent in-progress closing included, moves to the day
// after it: with the last closing on D, a slip dated D − 2 gets D + 1.
QString NewSlipDate(const QString &date)
{
    const QString d = WorkDate::strip(date);
    cls마감 m;
    const QString last = m.Proc최종마감일자();
    if (!last.isEmpty() && d <= last)
        return WorkDate::addDays(last, 1);
    return d;
}

// Nothing is asked when either date is empty or they match; declining shows a cancel notice and
// returns false so the save stops.
bool ConfirmMovedSlipDate(const QString &given, const QString &moved)
{
    const QString g = WorkDate::strip(given), m = WorkDate::strip(moved);
    if (g.isEmpty() || m.isEmpty() || g == m)
        return true;
    if (ask(u"마감된 날짜"_s, WorkDate::show(g) + u"은(는) 마감된 날짜입니다.\n이 전표는 마감 다음 날인 "_s + WorkDate::show(m)
                                            + u"로 저장됩니다.\n\n"_s + WorkDate::show(m)
                                            + u"로 저장하시겠습니까?"_s))
        return true;
    inform(u"저장취소"_s, u"저장이 취소되었습니다"_s);
    return false;
}
