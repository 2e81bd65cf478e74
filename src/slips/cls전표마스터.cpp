/*
 * Works with slip headers in 전표마스터: it loads one into the object, numbers new slips, saves or
 * cancels through SlipPosting, lists headers by search key, totals partner money and builds period
 * summaries. Each query method builds SQL text together with a QVariantList whose order must match
 * the placeholders. It then hands both to rowsOrReport under a tag naming the method. The save
 * paths preset Status to 3 and clear the error fields before validating, and takeOutcome then
 * copies SlipPosting's result back. All summary queries share moneySumsSql, fed by slipWhere, and
 * the monthly view is created on first use.
 */
#include "slips/cls전표마스터.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Dialect.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "slips/SlipEffects.h"
#include "slips/SlipPosting.h"
#include "slips/SlipKind.h"
#include "core/SlipKindSql.h"
#include "slips/cls입출상품.h"
#include <QSqlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

using namespace SlipSupport;

namespace {
// Dates are stripped the same way as in the line queries, so header and line dates compare alike.
QString d(const QString &date) { return WorkDate::strip(date); }


// Shared base for the header lists: undeleted headers of the current store within inclusive dates,
// with the partner name. Every caller must start its binds with store, from and to, in that order.
const QString &listSelect()
{
    static const QString s = u"SELECT h.*, p.거래처명 FROM 전표마스터 h LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 "
                                            "WHERE h.Del_Chk = 0 AND h.매장코드 = ? AND h.작업일자 >= ? AND h.작업일자 <= ?"_s;
    return s;
}
const QString &listOrder()
{
    // Newest date first, and within a date the latest 거래시간 first.
    static const QString s = u" ORDER BY h.작업일자 DESC, h.거래시간 DESC"_s;
    return s;
}

QString lineExists(const QString &cond)
{
    // The EXISTS test matches undeleted lines of the same slip. cond is placed inside before the
    // closing parenthesis, and the caller appends its binds after the ones already present.
    return u" AND EXISTS (SELECT 1 FROM 입출상품 i WHERE i.작업일자 = h.작업일자 AND i.전표번호 = h.전표번호 "
                          "AND i.Del_Chk = 0 AND "_s
           + cond + QLatin1Char(')');
}

void ensureMonthlyView()
{
    // done is set only after the view check and create succeed. If Db::run throws, the next call
    // tries again. 월 is the first six characters of 작업일자.
    static bool done = false;
    if (done)
        return;
    if (!Dialect::viewExists(u"월별집계질의"_s))
        Db::run(u"CREATE VIEW 월별집계질의 AS SELECT substr(작업일자, 1, 6) AS 월, 작업일자, 전표종류, 거래금액, 현금, 카드, "
                               "할인, 송금, 미대금, 결제, 매장코드, 담당코드, 재고단가여부, Del_Chk FROM 전표마스터"_s);
    done = true;
}
}

// ---------------------------------------------------------------- records

bool cls전표마스터::RecordSelect(const QString &date, const QString &number)
{
    try {
        // Only undeleted headers are read. With no row, false is returned and the object's fields
        // are left untouched. readHeaderFields fills the shared header fields, and the lines below
        // add the ones specific to this class.
        QSqlQuery q = Db::run(u"SELECT * FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"_s,
                              {d(date), number});
        if (!q.next())
            return false;
        const QSqlRecord r = q.record();
        using namespace ValueUtility;
        readHeaderFields(r);
        단가구분 = toInt(r, u"단가구분"_s);
        조정전표사유 = toInt(r, u"조정전표사유"_s);
        창고작업일자 = text(r, u"창고작업일자"_s);
        창고전표번호 = text(r, u"창고전표번호"_s);
        피씨명 = text(r, u"피씨명"_s);
        받은돈 = money(r, u"받은돈"_s);
        거스름돈 = money(r, u"거스름돈"_s);
        음성경로 = text(r, u"음성경로"_s);
        영업사원코드 = text(r, u"영업사원코드"_s);
        재고단가여부 = toInt(r, u"재고단가여부"_s);
        송신일자 = text(r, u"송신일자"_s);
        return true;
    } catch (const SqlError &e) {
        // A SqlError is kept in LastError and read as "not found".
        LastError = e.text;
        return false;
    }
}

bool cls전표마스터::Delete(const QString &date, const QString &number)
{
    // Removes the row physically, deleted or not, whereas every read here filters on Del_Chk = 0.
    return Db::exec(u"DELETE FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?"_s, {d(date), number});
}

namespace {
// The next slip number of a date; throws when it cannot be read.
QString nextSlipNumber(const QString &date)
{
    // MAX on 전표번호 and the numeric prefix taken from it give the last number of the date. For
    // example, "000041" gives 41, and the result is "000042". With no slip on the date, MAX is
    // null, so the count starts at 0 and yields "000001".
    QSqlQuery q = Db::run(u"SELECT MAX(전표번호) FROM 전표마스터 WHERE 작업일자 = ?"_s, {d(date)});
    const int last = q.next() && !q.value(0).isNull() ? ValueUtility::leadingNumber(q.value(0).toString()) : 0;
    return u"%1"_s.arg(last + 1, 6, 10, QLatin1Char('0'));
}
}

QString cls전표마스터::New전표번호(const QString &date)
{
    // On a SqlError the error is kept, and the first number of a day is returned as if the date
    // were empty.
    try {
        return nextSlipNumber(date);
    } catch (const SqlError &e) {
        LastError = e.text;
        return u"000001"_s;
    }
}

QString cls전표마스터::Fun한글전표종류(int kind) { return SlipKind::name(kind); }

QString cls전표마스터::Get전표입력화면구분(const QString &date, const QString &number)
{
    // Unlike the other reads, this one has no Del_Chk filter, so a deleted header's memo is still
    // used.
    const QString memo = Db::scalar(u"SELECT Chk_Memo FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?"_s,
                                    {d(date), number}, QString())
                             .toString();
    // An empty memo, or one starting with "new" in any letter case, means no special entry screen,
    // and an empty string is returned.
    if (memo.isEmpty() || memo.left(3).compare(QLatin1String("new"), Qt::CaseInsensitive) == 0)
        return QString();
    // Only the first four characters are matched. For example, a memo starting with 공출전표 gives
    // 공급댓가액, and an unknown tag falls back to 터치판매.
    const QString tag = memo.left(4);
    static const QList<QPair<QString, QString>> tags = {
        {u"출고전표"_s, u"공급가액"_s}, {u"입고전표"_s, u"공급가액"_s},
        {u"공출전표"_s, u"공급댓가액"_s}, {u"공입전표"_s, u"공급댓가액"_s},
        {u"사출전표"_s, u"사이즈"_s}, {u"사입전표"_s, u"사이즈"_s},
        {u"고출전표"_s, u"고객입출"_s}, {u"고입전표"_s, u"고객입출"_s},
        {u"터치판매"_s, u"터치판매"_s}, {u"포스판매"_s, u"포스판매"_s},
    };
    for (const auto &p : tags)
        if (p.first == tag)
            return p.second;
    return u"터치판매"_s;
}

QString cls전표마스터::New쇼핑몰코드(const QString &orderDate)
{
    // Numbers the shopping-mall slips per 주문일자 the same way as New전표번호, but with five digits. For
    // example, "00007" gives "00008", and no rows gives "00001".
    const QVariant v = Db::scalar(u"SELECT MAX(전표번호) FROM 쇼핑몰전표 WHERE 주문일자 = ?"_s, {d(orderDate)});
    const int last = v.isNull() ? 0 : ValueUtility::leadingNumber(v.toString());
    return u"%1"_s.arg(last + 1, 5, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------- saving

void cls전표마스터::takeOutcome(const SlipPosting::Outcome &o, int savedStatus)
{
    // A successful save stores savedStatus, and a failed one stores 3. reportOtherStore runs only
    // after a success that SlipPosting flagged as touching another store.
    LastError = o.error;
    LastSqlState = o.sqlState;
    SaveAttempts = o.attempts;
    Status = o.ok ? savedStatus : 3;
    if (o.ok && o.otherStore)
        reportOtherStore();
}

bool cls전표마스터::UpDate()
{
    // Status starts at 3, so every early return below reads as a failure.
    Status = 3;
    LastError.clear();
    LastSqlState.clear();
    // Only 작업구분 0, to save the header alone, and 2, to cancel, are handled here.
    if (작업구분 != 0 && 작업구분 != 2) {
        if (Db::inTransaction()) {
            try {
                Transaction doom; // leaves the caller's transaction to roll back
            } catch (const SqlError &) {
            }
        }
        reportMissingWorkKind();
        return false;
    }
    if (작업일자.trimmed().isEmpty()) {
        inform(u"디버깅메세지"_s, u"작업일자가 누락되었습니다. 수정사항[체크사항]"_s);
        return false;
    }
    // Saving with an empty line list writes the header only.
    if (작업구분 == 0) {
        QList<cls입출상품> none;
        takeOutcome(SlipPosting::save(*this, none), 0);
    } else {
        takeOutcome(SlipPosting::cancel(*this), 2);
    }
    // Success means Status is 0 after a save or 2 after a cancel.
    return Status != 3;
}

bool cls전표마스터::Action전표저장(QList<cls입출상품> &lines, const QString &replaceDate, const QString &replaceNumber)
{
    Status = 3;
    LastError.clear();
    LastSqlState.clear();
    if (작업일자.trimmed().isEmpty()) {
        inform(u"디버깅메세지"_s, u"작업일자가 누락되었습니다. 수정사항[체크사항]"_s);
        return false;
    }
    // The lines are passed by reference to SlipPosting::save, together with the slip they replace.
    // Only Status 0 counts as success here.
    takeOutcome(SlipPosting::save(*this, lines, replaceDate, replaceNumber), 0);
    return Status == 0;
}

// ---------------------------------------------------------------- lists

RecordList cls전표마스터::DataLoad(int key, const QString &from, const QString &to, const QString &text, bool 매입제외, bool 입출전표만)
{
    QString sql = listSelect();
    QVariantList b{store(), d(from), d(to)};
    const QString esc = Db::likeEscapeClause();
    // Key 0 adds no filter. Key 1 filters on partner name, 2 on a line's product name, 3 on kind,
    // 4 on the temporary header table, 5 on exact partner code, and 6 on a line's product code by
    // containment. Any other key shows a message and returns an empty list.
    switch (key) {
    case 0:
        break;
    case 1:
        sql += u" AND p.거래처명 LIKE ?"_s + esc;
        b << namePattern(text);
        break;
    case 2:
        sql += lineExists(u"i.제품명 LIKE ?"_s + esc);
        b << namePattern(text);
        break;
    case 3: {
        // ETC_CHK names the opposite kind only on slips with a negative line;
        // 0 is also its default, so it counts on the opposite kind alone.
        const int kind = ValueUtility::leadingNumber(text);
        sql += u" AND (h.전표종류 = ? OR (h.ETC_CHK = ? AND h.전표종류 = ?))"_s;
        b << kind << kind << SlipKind::opposite(kind);
        break;
    }
    case 4:
        // Only the table name in the shared text is swapped. The partner join, the filters and the
        // store, from and to binds stay the same for 임시전표마스터.
        sql.replace(u"FROM 전표마스터 h"_s, u"FROM 임시전표마스터 h"_s);
        sql += u" AND h.전표CHK = 1"_s;
        break;
    case 5:
        sql += u" AND h.거래처코드 = ?"_s;
        b << text.trimmed();
        break;
    case 6:
        sql += lineExists(u"i.제품코드 LIKE ?"_s + esc);
        b << Db::likeContains(text.trimmed());
        break;
    default:
        inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s);
        return {};
    }
    // These filters are added after the switch, so they apply to every key, 4 included.
    if (매입제외)
        sql += u" AND h.전표종류 <> "_s + SlipKind::sql(SlipKind::Purchase) + u" AND h.전표종류 <> "_s + SlipKind::sql(SlipKind::PurchaseReturn);
    if (입출전표만)
        sql += u" AND h.전표종류 < "_s + SlipKind::sql(SlipKind::StockIn);
    return rowsOrReport(u"cls전표마스터:DataLoad"_s, sql + listOrder(), b);
}

RecordList cls전표마스터::newDataLoad(int key, const QString &from, const QString &to, const QString &text)
{
    // Keys 0 to 6 reuse DataLoad, always limited to in/out slips.
    if (key <= 6)
        return DataLoad(key, from, to, text, false, true);
    QString sql = listSelect() + u" AND h.전표종류 < "_s + SlipKind::sql(SlipKind::StockIn);
    QVariantList b{store(), d(from), d(to)};
    const QString esc = Db::likeEscapeClause();
    switch (key) {
    case 7:
        sql += u" AND h.비고 LIKE ?"_s + esc;
        b << Db::likeContains(text.trimmed());
        break;
    case 8:
        // Key 8 replaces both the SQL and the binds: it finds a single slip, with from as its date
        // and text as its number, and to is ignored.
        sql = u"SELECT h.*, p.거래처명 FROM 전표마스터 h LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 "
                             "WHERE h.Del_Chk = 0 AND h.매장코드 = ? AND h.작업일자 = ? AND h.전표번호 = ? AND h.전표종류 < "_s
                             + SlipKind::sql(SlipKind::StockIn);
        b = {store(), d(from), text.trimmed()};
        break;
    case 9:
        // Key 9 needs the exact product name, key 10 a name starting with the text, and key 11 a
        // name containing it.
        sql += lineExists(u"i.제품명 = ?"_s);
        b << text.trimmed();
        break;
    case 10:
        sql += lineExists(u"i.제품명 LIKE ?"_s + esc);
        b << Db::likePrefix(text.trimmed());
        break;
    case 11:
        sql += lineExists(u"i.제품명 LIKE ?"_s + esc);
        b << Db::likeContains(text.trimmed());
        break;
    default:
        inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s);
        return {};
    }
    return rowsOrReport(u"cls전표마스터:newDataLoad"_s, sql + listOrder(), b);
}

RecordList cls전표마스터::DataLoad조정전표(int key, const QString &from, const QString &to, const QString &text)
{
    // Lists only StockIn and StockOut headers, with the staff name joined from 직원관리. The binds
    // start with store, from and to, like listSelect.
    QString sql = u"SELECT h.*, p.거래처명, s.담당자명 FROM 전표마스터 h LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 "
                                 "LEFT JOIN 직원관리 s ON s.담당코드 = h.담당코드 "
                                 "WHERE h.Del_Chk = 0 AND h.매장코드 = ? AND h.작업일자 >= ? AND h.작업일자 <= ? "
                                 "AND (h.전표종류 = "_s
                                 + SlipKind::sql(SlipKind::StockIn) + u" OR h.전표종류 = "_s + SlipKind::sql(SlipKind::StockOut) + u")"_s;
    QVariantList b{store(), d(from), d(to)};
    const QString esc = Db::likeEscapeClause();
    switch (key) {
    case 0:
        break;
    case 1:
        sql += lineExists(u"i.비고 LIKE ?"_s + esc);
        b << Db::likeContains(text.trimmed());
        break;
    case 2:
        sql += lineExists(u"i.제품명 LIKE ?"_s + esc);
        b << namePattern(text);
        break;
    case 3:
        sql += u" AND h.비고 LIKE ?"_s + esc;
        b << Db::likeContains(text.trimmed());
        break;
    default:
        inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s);
        return {};
    }
    return rowsOrReport(u"cls전표마스터:DataLoad조정전표"_s, sql + listOrder(), b);
}

RecordList cls전표마스터::DataLoad결제전표(const QString &selector, const QString &from, const QString &to, const QString &partnerName)
{
    QString sql = listSelect();
    QVariantList b{store(), d(from), d(to)};
    // Selector "수금" keeps Collection slips and "결제" keeps Payment slips. Anything else, including
    // blank, keeps both.
    const QString sel = selector.trimmed();
    if (sel == u"수금"_s)
        sql += u" AND h.전표종류 = "_s + SlipKind::sql(SlipKind::Collection);
    else if (sel == u"결제"_s)
        sql += u" AND h.전표종류 = "_s + SlipKind::sql(SlipKind::Payment);
    else
        sql += u" AND (h.전표종류 = "_s + SlipKind::sql(SlipKind::Collection) + u" OR h.전표종류 = "_s + SlipKind::sql(SlipKind::Payment) + u")"_s;
    if (!partnerName.trimmed().isEmpty()) {
        sql += u" AND p.거래처명 LIKE ?"_s + Db::likeEscapeClause();
        b << namePattern(partnerName);
    }
    // Ordered by slip number within a date, not by 거래시간 as the other lists are.
    sql += u" ORDER BY h.작업일자 DESC, h.전표번호 DESC"_s;
    return rowsOrReport(u"cls전표마스터:DataLoad결제전표"_s, sql, b);
}

RecordList cls전표마스터::DataLoad조정금액전표(const QString &from, const QString &to, const QString &partnerName, int partnerKind)
{
    // Keeps headers whose 전표종류 is 8 or above.
    QString sql = listSelect() + u" AND h.전표종류 >= 8"_s;
    QVariantList b{store(), d(from), d(to)};
    if (!partnerName.trimmed().isEmpty()) {
        sql += u" AND p.거래처명 LIKE ?"_s + Db::likeEscapeClause();
        b << namePattern(partnerName);
    }
    // Only 거래구분 values 0, 1 and 3 filter. Any other partnerKind lists every partner kind.
    if (partnerKind == 0 || partnerKind == 1 || partnerKind == 3) {
        sql += u" AND p.거래구분 = ?"_s;
        b << partnerKind;
    }
    return rowsOrReport(u"cls전표마스터:DataLoad조정금액전표"_s, sql + listOrder(), b);
}

// ---------------------------------------------------------------- partner money

SlipReceivable cls전표마스터::Proc해당전표미수금(const QString &date, const QString &number)
{
    SlipReceivable r;
    try {
        const QString k = u"전표종류"_s;
        // Four sums over a single undeleted header: the unpaid and paid amounts of the receiving
        // side (false) and of the paying side (true). A SqlError is kept in LastError and leaves
        // the default result.
        QSqlQuery q = Db::run(u"SELECT SUM("_s + SlipKind::sideMoneyCase(k, u"미대금"_s, false)
                                  + u"), SUM("_s + SlipKind::sideMoneyCase(k, u"결제"_s, false)
                                  + u"), SUM("_s + SlipKind::sideMoneyCase(k, u"미대금"_s, true)
                                  + u"), SUM("_s + SlipKind::sideMoneyCase(k, u"결제"_s, true)
                                  + u") FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"_s,
                              {d(date), number});
        if (q.next()) {
            r.수미대금 = Money::fromDb(q.value(0));
            r.수결제 = Money::fromDb(q.value(1));
            r.지미대금 = Money::fromDb(q.value(2));
            r.지결제 = Money::fromDb(q.value(3));
        }
    } catch (const SqlError &e) {
        LastError = e.text;
    }
    return r;
}

RecordList cls전표마스터::Proc거래처미수금(const QString &partner, const QString &date)
{
    const QString k = u"전표종류"_s;
    // Gives per-partner balances for slips dated strictly before the date, in the current store.
    // The sums use directionCase with 1 for receivable and -1 for payable amounts. A blank partner
    // covers every partner.
    QString sql = u"SELECT 거래처코드, SUM("_s + SlipKind::directionCase(k, u"미대금"_s, 1)
                  + u") AS 수미대금, SUM("_s + SlipKind::directionCase(k, u"결제"_s, 1)
                  + u") AS 수결제, SUM("_s + SlipKind::directionCase(k, u"미대금"_s, -1)
                  + u") AS 지미대금, SUM("_s + SlipKind::directionCase(k, u"결제"_s, -1)
                  + u") AS 지결제 FROM 전표마스터 WHERE Del_Chk = 0 AND 매장코드 = ? AND 작업일자 < ?"_s;
    QVariantList b{store(), d(date)};
    if (!partner.trimmed().isEmpty()) {
        sql += u" AND 거래처코드 = ?"_s;
        b << partner.trimmed();
    }
    sql += u" GROUP BY 거래처코드 ORDER BY 거래처코드"_s;
    return rowsOrReport(u"cls전표마스터:Proc거래처미수금"_s, sql, b);
}

RecordList cls전표마스터::Proc거래처원장(const QString &partner, const QString &from, const QString &to)
{
    // 결제액 adds 현금, 카드 and 할인, and 송금 is not part of it. Rows come in date and slip order, so a
    // running balance can be built on them.
    return rowsOrReport(u"cls전표마스터:Proc거래처원장"_s,
                        u"SELECT 작업일자, 전표종류, 거래금액 AS 거래액, 현금 + 카드 + 할인 AS 결제액, 현금 AS 결제현금, "
                                       "카드 AS 결제카드, 할인 AS 결제할인, 미대금 AS 미결, 전표번호 FROM 전표마스터 "
                                       "WHERE 거래처코드 = ? AND 매장코드 = ? AND Del_Chk = 0 AND 작업일자 >= ? AND 작업일자 <= ? "
                                       "ORDER BY 작업일자, 전표번호"_s,
                        {partner.trimmed(), store(), d(from), d(to)});
}

RecordList cls전표마스터::proc이월금액(const QString &partner)
{
    // Returns every carry-over row of the partner, oldest first. There is no store filter here.
    return rowsOrReport(u"cls전표마스터:proc이월금액"_s,
                        u"SELECT 이월미수, 이월일자 FROM 거래처이월 WHERE 거래처코드 = ? ORDER BY 이월일자"_s,
                        {partner.trimmed()});
}

bool cls전표마스터::Proc거래처금액재계산(const QString &partner)
{
    const QString code = partner.trimmed();
    // The recalculation runs inside Db::transact. On failure the database error is copied to
    // LastError and shown as a critical message.
    const bool ok = Db::transact([&] { SlipEffects::recalculatePartner(code); });
    if (!ok) {
        LastError = Db::lastError();
        inform(u"쟤계산오류"_s,
               u"거래처 금액 쟤계산시 오류가 발생하였습니다.\n\nCls전표마스터:Proc거래처금액재계산\n"_s + LastError,
               MsgIcon::Critical);
    }
    return ok;
}

bool cls전표마스터::Proc거래처금액재계산_전체(int partnerKind)
{
    QString sql = u"SELECT 거래처코드 FROM 거래처마스터"_s;
    QVariantList b;
    if (partnerKind >= 0) {
        sql += u" WHERE 거래구분 = ?"_s;
        b << partnerKind;
    }
    sql += u" ORDER BY 거래처코드"_s;
    // A negative partnerKind takes every partner. Otherwise only partners of that 거래구분 are taken.
    const RecordList partners = rowsOrReport(u"cls전표마스터:Proc거래처금액재계산"_s, sql, b);
    const int n = int(partners.size());
    sink().progress(u"거래처 집계 및 미수금/거래금액을 다시 계산합니다."_s, 0, n);
    // Each partner goes through its own Proc거래처금액재계산 call and its own transaction. The loop stops
    // at the first failure and closes the progress display first.
    for (int i = 0; i < n; ++i) {
        sink().progress(u"전체건수: "_s + QString::number(n) + u" 건"_s, i + 1, n);
        if (!Proc거래처금액재계산(ValueUtility::text(partners.at(i), u"거래처코드"_s))) {
            sink().progressDone();
            return false;
        }
    }
    sink().progressDone();
    inform(u"거래처재계산"_s, u"작업 완료"_s);
    return true;
}

// ---------------------------------------------------------------- summaries

void cls전표마스터::clearVoice(const QString &date, const QString &number)
{
    // The date is bound as given, not stripped as in the other methods. No SqlError is caught
    // here, so one from Db::run reaches the caller.
    Db::run(u"UPDATE 전표마스터 SET 음성경로 = '' WHERE 작업일자 = ? AND 전표번호 = ?"_s, {date, number});
}

QString cls전표마스터::moneySumsSql(const QString &source, const QString &groupExpr, const QString &where)
{
    // One kind's column, a side's trade (the kind less its returns), or a
    // side's money including payments; the signs come from the kind table.
    enum Of { Kind0, Kind1, Kind2, Kind3, Kind6 = 6, Kind7 = 7, SalesTrade, PurchaseTrade, SalesMoney, PurchaseMoney };
    // colName is pasted into the SQL as it stands, so it may be an expression such as "현금 + 카드".
    auto sum = [](const char *colName, Of of) -> QString {
        const QString col = QString::fromUtf8(colName);
        const QString k = u"전표종류"_s;
        switch (of) {
        case SalesTrade: return u"SUM("_s + SlipKind::sideTurnoverCase(k, col, false) + QLatin1Char(')');
        case PurchaseTrade: return u"SUM("_s + SlipKind::sideTurnoverCase(k, col, true) + QLatin1Char(')');
        case SalesMoney: return u"SUM("_s + SlipKind::sideMoneyNetCase(k, col, false) + QLatin1Char(')');
        case PurchaseMoney: return u"SUM("_s + SlipKind::sideMoneyNetCase(k, col, true) + QLatin1Char(')');
        // The plain kinds use their enum value as the 전표종류 number. For example, sum("결제", Kind6)
        // gives SUM(CASE WHEN 전표종류 = 6 THEN 결제 ELSE 0 END).
        default:
            return u"SUM(CASE WHEN 전표종류 = "_s + QString::number(int(of)) + u" THEN "_s + col
                   + u" ELSE 0 END)"_s;
        }
    };
    QStringList cols;
    if (!groupExpr.isEmpty())
        cols << groupExpr + u" AS 일자"_s;
    cols << sum("거래금액", Kind1) + u" AS 매출금액"_s << sum("거래금액", Kind2) + u" AS 반입금액"_s
         << sum("거래금액", Kind0) + u" AS 매입금액"_s << sum("거래금액", Kind3) + u" AS 반출금액"_s
         << sum("현금", SalesMoney) + u" AS 매출현금"_s << sum("카드", SalesMoney) + u" AS 매출카드"_s
         << sum("할인", SalesTrade) + u" AS 매출할인"_s << sum("송금", SalesMoney) + u" AS 매출송금"_s
         << sum("미대금", SalesTrade) + u" AS 매출미수"_s << sum("결제", Kind6) + u" AS 수금결제"_s
         << sum("현금 + 카드", SalesTrade) + u" AS 매출결제"_s
         << sum("현금", PurchaseMoney) + u" AS 매입현금"_s << sum("카드", PurchaseMoney) + u" AS 매입카드"_s
         << sum("할인", PurchaseTrade) + u" AS 매입할인"_s << sum("송금", PurchaseMoney) + u" AS 매입송금"_s
         << sum("미대금", PurchaseTrade) + u" AS 매입미수"_s << sum("결제", Kind7) + u" AS 지급결제"_s
         << sum("현금 + 카드", PurchaseTrade) + u" AS 매입결제"_s
         // The closing tables hold one row per group of slips with its count.
         << (source.startsWith(u"SM"_s) ? u"COALESCE(SUM(건수), 0) AS 건수"_s : u"COUNT(*) AS 건수"_s);
    // where is appended unchanged, so its binds must come from the caller in order.
    QString sql = u"SELECT "_s + cols.join(u", "_s) + u" FROM "_s + source
                  + u" WHERE "_s + where;
    if (!groupExpr.isEmpty())
        sql += u" GROUP BY "_s + groupExpr + u" ORDER BY "_s + groupExpr;
    return sql;
}

namespace {
QString slipWhere(QVariantList &b, const QString &from, const QString &to, const QString &staff, bool skipRevaluation)
{
    // Each placeholder's bind is appended right after it is written, so b stays in step even when
    // the staff filter is added.
    QString w = u"Del_Chk = 0 AND 매장코드 = ? AND 작업일자 >= ? AND 작업일자 <= ?"_s;
    b << store() << d(from) << d(to);
    if (!staff.trimmed().isEmpty()) {
        w += u" AND 담당코드 = ?"_s;
        b << staff.trimmed();
    }
    // Excludes headers flagged with 재고단가여부 = 1, and treats a null flag as 0.
    if (skipRevaluation)
        w += u" AND COALESCE(재고단가여부, 0) <> 1"_s;
    return w;
}
// Groups by day, or by month using the first six characters of 작업일자.
QString unit(bool byMonth) { return byMonth ? u"substr(작업일자, 1, 6)"_s : u"작업일자"_s; }
}

RecordList cls전표마스터::Procr금액집계(const QString &from, const QString &to, const QString &staff)
{
    QVariantList b;
    const QString w = slipWhere(b, from, to, staff, false);
    return rowsOrReport(u"cls전표마스터:Procr금액집계"_s, moneySumsSql(u"전표마스터"_s, QString(), w), b);
}

RecordList cls전표마스터::Procr월별집계(const QString &from, const QString &to, const QString &staff)
{
    try {
        // If the view cannot be created, the error is logged and an empty list is returned instead
        // of running the summary.
        ensureMonthlyView();
    } catch (const SqlError &e) {
        logError(u"cls전표마스터:Procr월별집계"_s, e.text);
        return {};
    }
    QVariantList b;
    const QString w = slipWhere(b, from, to, staff, false);
    return rowsOrReport(u"cls전표마스터:Procr월별집계"_s, moneySumsSql(u"월별집계질의"_s, u"월"_s, w), b);
}

RecordList cls전표마스터::proc현금집계_마감후(const QString &from, const QString &to)
{
    QVariantList b{store(), d(from), d(to)};
    // Reads the stored closing rows, grouped by day. The where has no Del_Chk condition, and 건수
    // adds up the counts those rows hold.
    return rowsOrReport(u"cls전표마스터:proc현금집계_마감후"_s,
                        moneySumsSql(u"SM현금마감집계"_s, u"작업일자"_s,
                                     u"매장코드 = ? AND 작업일자 >= ? AND 작업일자 <= ?"_s),
                        b);
}

RecordList cls전표마스터::집계통계월별(const QString &from, const QString &to)
{
    QVariantList b{store(), d(from), d(to)};
    // Same closing-table summary, grouped by month and read from SM전표입출마감.
    return rowsOrReport(u"cls전표마스터:집계통계월별"_s,
                        moneySumsSql(u"SM전표입출마감"_s, u"substr(작업일자, 1, 6)"_s,
                                     u"매장코드 = ? AND 작업일자 >= ? AND 작업일자 <= ?"_s),
                        b);
}

RecordList cls전표마스터::proc현금집계_마감전(const QString &from, const QString &to)
{
    QVariantList b;
    // Totals live headers by day. Unlike the profit reports, revaluation slips are included.
    const QString w = slipWhere(b, from, to, QString(), false);
    return rowsOrReport(u"cls전표마스터:proc현금집계_마감전"_s, moneySumsSql(u"전표마스터"_s, unit(false), w), b);
}

RecordList cls전표마스터::집계통계월별_마감전(const QString &from, const QString &to)
{
    QVariantList b;
    const QString w = slipWhere(b, from, to, QString(), false);
    return rowsOrReport(u"cls전표마스터:집계통계월별_마감전"_s, moneySumsSql(u"전표마스터"_s, unit(true), w), b);
}

RecordList cls전표마스터::Proc매출및참고집계_마감전(const QString &from, const QString &to, bool byMonth, const QString &staff)
{
    QVariantList b;
    // The where fragment is built twice because it appears twice in the SQL, first in the totals
    // and then in the profit subquery. b + b2 keeps the binds in that same order.
    const QString w = slipWhere(b, from, to, staff, true);
    QVariantList b2;
    const QString w2 = slipWhere(b2, from, to, staff, true);
    const QString u = unit(byMonth);
    QString lineUnit = u;
    // The grouping column is prefixed with h. inside the join, because both tables have 작업일자. For
    // example, by month it becomes substr(h.작업일자, 1, 6).
    lineUnit.replace(u"작업일자"_s, u"h.작업일자"_s);
    // Groups with no profit lines still appear, with 매출이익 set to 0 by COALESCE.
    const QString sql = u"SELECT a.*, COALESCE(p.이익금, 0) AS 매출이익 FROM ("_s + moneySumsSql(u"전표마스터"_s, u, w)
                        + u") a LEFT JOIN (SELECT "_s + lineUnit
                        + u" AS 일자, SUM(i.이익금) AS 이익금 FROM 입출상품 i JOIN (SELECT * FROM 전표마스터 WHERE "_s + w2
                        + u") h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 WHERE i.Del_Chk = 0 GROUP BY "_s + lineUnit
                        + u") p ON p.일자 = a.일자 ORDER BY a.일자"_s;
    return rowsOrReport(u"cls전표마스터:Proc매출및참고집계_마감전"_s, sql, b + b2);
}

RecordList cls전표마스터::Proc판매자집계_마감전(const QString &from, const QString &to)
{
    QVariantList b;
    const QString w = slipWhere(b, from, to, QString(), true);
    QVariantList b2;
    const QString w2 = slipWhere(b2, from, to, QString(), true);
    // Gives per-staff sales from Sale and SaleReturn headers only, with line profit joined by 담당코드
    // and the staff name from 직원관리. Revaluation slips are excluded, and the two where copies are
    // bound in order through b + b2.
    const QString sql =
        u"SELECT a.담당코드, s.담당자명, a.매출금액, a.매출할인, a.미수, COALESCE(p.이익금, 0) AS 판매이익 FROM ("
                       "SELECT 담당코드, SUM("_s
        + SlipKind::sideTurnoverCase(u"전표종류"_s, u"거래금액"_s, false) + u") AS 매출금액, SUM("_s
        + SlipKind::sideTurnoverCase(u"전표종류"_s, u"할인"_s, false) + u") AS 매출할인, SUM("_s
        + SlipKind::sideTurnoverCase(u"전표종류"_s, u"미대금"_s, false)
        + u") AS 미수 FROM 전표마스터 WHERE "_s
        + w
        + u" AND 전표종류 IN ("_s + SlipKind::sqlList({SlipKind::Sale, SlipKind::SaleReturn}) + u") GROUP BY 담당코드) a LEFT JOIN (SELECT h.담당코드, SUM(i.이익금) AS 이익금 FROM 입출상품 i "
                         "JOIN (SELECT * FROM 전표마스터 WHERE "_s
        + w2
        + u" AND 전표종류 IN ("_s + SlipKind::sqlList({SlipKind::Sale, SlipKind::SaleReturn}) + u")) h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 WHERE i.Del_Chk = 0 "
                         "GROUP BY h.담당코드) p ON p.담당코드 = a.담당코드 LEFT JOIN 직원관리 s ON s.담당코드 = a.담당코드 ORDER BY a.담당코드"_s;
    return rowsOrReport(u"cls전표마스터:Proc판매자집계_마감전"_s, sql, b + b2);
}

Money cls전표마스터::Proc이익금계산(const QString &from, const QString &to, const QString &staff)
{
    QVariantList b;
    const QString w = slipWhere(b, from, to, staff, true);
    // Adds up the 이익금 of undeleted lines whose header passes the same filter as the profit
    // reports.
    return Money::fromDb(Db::scalar(u"SELECT SUM(i.이익금) FROM 입출상품 i JOIN (SELECT * FROM 전표마스터 WHERE "_s + w
                                        + u") h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 WHERE i.Del_Chk = 0"_s,
                                    b));
}

RecordList cls전표마스터::Proc현금입출세부내역_마감전(const QString &from, const QString &to, bool byMonth)
{
    QVariantList b;
    const QString w = slipWhere(b, from, to, QString(), false);
    // This variant keeps revaluation slips, while proc매입매출현황_마감전 below excludes them.
    return rowsOrReport(u"cls전표마스터:Proc현금입출세부내역_마감전"_s, moneySumsSql(u"전표마스터"_s, unit(byMonth), w), b);
}

RecordList cls전표마스터::proc매입매출현황_마감전(const QString &from, const QString &to, bool byMonth)
{
    QVariantList b;
    const QString w = slipWhere(b, from, to, QString(), true);
    return rowsOrReport(u"cls전표마스터:proc매입매출현황_마감전"_s, moneySumsSql(u"전표마스터"_s, unit(byMonth), w), b);
}
