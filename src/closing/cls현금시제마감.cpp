/*
 * Reads and writes the cash drawer closings, the counter PC list and the simple cash book, all
 * through Db with bound values. Closing-related queries first turn their span ends into full
 * "yyyy-MM-dd HH:mm:ss" stamps with spanEnd, so string comparison against slip 거래시간 works.
 * scopeFilter then appends a staff or PC condition and its value to the same bind list. New codes
 * and numbers all come from nextOf, which takes the current maximum plus one. A closing is only
 * ever inserted or marked deleted, while cash book entries are inserted or updated in place.
 */
#include "closing/cls현금시제마감.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Dialect.h"
#include "core/MessageSink.h"
#include "core/SlipKindSql.h"
#include "core/ValueUtility.h"
#include <QDateTime>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {
// Slip kinds are spliced into the SQL text as literals, so the sales and customer-return
// conditions need no bind values.
const QString kSale = SlipKind::sql(SlipKind::Sale);
const QString kReturn = SlipKind::sql(SlipKind::SaleReturn);
}

namespace {
// Span ends as slips stamp 거래시간: "yyyy-MM-dd HH:mm:ss". A time given to
// the minute covers that whole minute.
QString spanEnd(const QString &t, bool end)
{
    // An eight-digit "yyyyMMdd" start gets dashes, so "yyyyMMdd" becomes "yyyy-MM-dd" and
    // "yyyyMMdd HH:mm" becomes "yyyy-MM-dd HH:mm". Input that already has a dash is left as it is.
    QString s = t.trimmed();
    if (s.size() >= 8 && !s.contains(QLatin1Char('-')))
        s = s.left(4) + QLatin1Char('-') + s.mid(4, 2) + QLatin1Char('-') + s.mid(6);
    // A bare date widens to the whole day: 00:00:00 for a start, 23:59:59 for an end. A
    // 16-character minute stamp gets ":00" or ":59". Any other length is returned unchanged, and
    // later parsing or comparison then decides what it means.
    if (s.size() == 10)
        s += end ? u" 23:59:59"_s : u" 00:00:00"_s;
    else if (s.size() == 16)
        s += end ? u":59"_s : u":00"_s;
    return s;
}

// A salesperson code takes precedence over a PC name. The whole-shop code counts as no
// salesperson, so it falls through to the PC test or to no filter. The value is appended to binds,
// so the caller must already have put the span's two values first to match the placeholder order.
QString scopeFilter(const CashScope &scope, QVariantList *binds)
{
    if (!scope.staffCode.isEmpty() && scope.staffCode != cls현금시제마감::wholeShopCode()) {
        *binds << scope.staffCode;
        return u" AND 전.담당코드 = ?"_s;
    }
    if (!scope.pcName.isEmpty()) {
        *binds << scope.pcName;
        return u" AND 전.피씨명 = ?"_s;
    }
    return {};
}

// Width is a minimum pad, not a limit. With width 6, a maximum of "000041" gives 42 and so
// "000042". A maximum of "999999" gives "1000000", which is seven characters.
QString nextOf(const QString &sql, int width)
{
    const QString max = Db::scalar(sql, {}, QString()).toString();
    return u"%1"_s.arg(ValueUtility::leadingNumber(max) + 1, width, 10, QLatin1Char('0'));
}

const QString kTitleDeleteError = u"삭제오류"_s;
}

QString cls현금시제마감::nextCode()
{
    // Called inside save's transaction, after the table lock, so two tills cannot read the same
    // maximum.
    return nextOf(u"SELECT MAX(시제코드) FROM 현금시제마감"_s, 6);
}

bool cls현금시제마감::RecordSelect(const QString &code)
{
    const Db::Rows rows = Db::select(u"SELECT 시제코드, 마감자코드, 시작일시, 종료일시, 전잔, 매출합계, 입금, 잔고, Del_Chk "
                                                    "FROM 현금시제마감 WHERE 시제코드 = ? AND Del_Chk = 0"_s,
                                     {code});
    // Rows marked deleted are never found, so a deleted closing cannot be loaded or deleted again.
    if (rows.isEmpty())
        return false;
    const QVariantList &r = rows.first();
    시제코드 = r[0].toString();
    마감자코드 = r[1].toString();
    시작일시 = r[2].toString();
    종료일시 = r[3].toString();
    전잔 = Money::fromDb(r[4]);
    매출합계 = Money::fromDb(r[5]);
    입금 = Money::fromDb(r[6]);
    잔고 = Money::fromDb(r[7]);
    Del_Chk = r[8].toInt();
    return true;
}

bool cls현금시제마감::save()
{
    const QString title = u"시제마감"_s;
    // A loaded or just-saved object keeps its 시제코드, so saving it again would write a second row. A
    // correction must go through remove and a fresh object.
    if (!시제코드.isEmpty()) {
        inform(title, u"이미 저장된 시제마감입니다. 고치려면 삭제한 뒤 새로 마감하십시오."_s, MsgIcon::Warning);
        return false;
    }
    const QString from = spanEnd(시작일시, false);
    const QString to = spanEnd(종료일시, true);
    const QDateTime f = QDateTime::fromString(from, u"yyyy-MM-dd HH:mm:ss"_s);
    const QDateTime t = QDateTime::fromString(to, u"yyyy-MM-dd HH:mm:ss"_s);
    if (!f.isValid() || !t.isValid() || f > t) {
        inform(title, u"시작일시와 종료일시를 바르게 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    // An empty closer is stored as the whole-shop code, so lastBalance and lastEnd find it under
    // that same code.
    const QString closer = 마감자코드.isEmpty() ? wholeShopCode() : 마감자코드;
    // 잔고 is always recomputed rather than trusted. For example, 전잔 100000 plus 매출합계 250000 less 입금
    // 300000 stores 50000.
    잔고 = balance(전잔, 매출합계, 입금);
    QString code;
    bool duplicate = false;
    const bool ok = Db::transact([&] {
        // Reset on each run of the lambda, since the transaction may run it again and an earlier
        // run must not leave the flag set.
        duplicate = false;
        // Two tills closing the same span at once: the second sees the first.
        Dialect::lockTable(u"현금시제마감"_s);
        if (Db::exists(u"SELECT 1 FROM 현금시제마감 WHERE 마감자코드 = ? AND 시작일시 = ? AND 종료일시 = ? AND Del_Chk = 0"_s,
                       {closer, from, to})) {
            // Returning from the lambda inserts nothing. The flag is tested before ok, so the user
            // gets the duplicate message rather than a save error.
            duplicate = true;
            return;
        }
        code = nextCode();
        Db::run(u"INSERT INTO 현금시제마감 (시제코드, 마감자코드, 시작일시, 종료일시, 전잔, 매출합계, 입금, 잔고, Del_Chk) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"_s,
                {code, closer, from, to, 전잔.toDb(), 매출합계.toDb(), 입금.toDb(), 잔고.toDb()});
    });
    if (duplicate) {
        inform(title, u"같은 담당자와 기간의 시제마감이 이미 있습니다. 고치려면 삭제한 뒤 새로 마감하십시오."_s, MsgIcon::Warning);
        return false;
    }
    if (!ok) {
        inform(title, u"시제마감을 저장하지 못했습니다.\n"_s + Db::lastError(), MsgIcon::Critical);
        return false;
    }
    // The normalised span and closer are written back only after a successful commit, so the
    // object then matches the stored row.
    시제코드 = code;
    마감자코드 = closer;
    시작일시 = from;
    종료일시 = to;
    Del_Chk = 0;
    return true;
}

bool cls현금시제마감::remove(const QString &code)
{
    cls현금시제마감 row;
    if (code.isEmpty() || !row.RecordSelect(code)) {
        inform(kTitleDeleteError, u"삭제할 시제마감 자료가 존재하지 않습니다"_s, MsgIcon::Warning);
        return false;
    }
    if (!ask(u"삭제문의"_s,
             u"시작시간: "_s + row.시작일시 + u" - 종료시간: "_s + row.종료일시 + u" 자료를 정말 삭제하시겠습니까?"_s))
        return false;
    // A soft delete. The row stays in the table with Del_Chk 1, and every query here skips it.
    return Db::exec(u"UPDATE 현금시제마감 SET Del_Chk = 1 WHERE 시제코드 = ?"_s, {code});
}

CashQuery cls현금시제마감::listQuery(const QString &from, const QString &to, const QString &staffCode)
{
    CashQuery q;
    // The span columns are selected twice, once under the short aliases. A whole-shop closing has
    // no matching staff row, so the LEFT JOIN leaves the name NULL and the CASE shows '합계마감'. Only
    // closings that lie entirely inside from..to are listed.
    q.sql = u"SELECT 현.시작일시 AS 시작일, 현.종료일시 AS 종료일, 현.시제코드, 현.마감자코드, 현.시작일시, 현.종료일시, "
                           "현.전잔, 현.매출합계, 현.입금, 현.잔고, 현.Del_Chk, "
                           "CASE WHEN 직.담당자명 IS NULL THEN '합계마감' ELSE 직.담당자명 END AS 담당자 "
                           "FROM 현금시제마감 현 LEFT JOIN 직원관리 직 ON 현.마감자코드 = 직.담당코드 "
                           "WHERE 현.시작일시 >= ? AND 현.종료일시 <= ? AND 현.Del_Chk = 0"_s;
    q.binds = {spanEnd(from, false), spanEnd(to, true)};
    if (!staffCode.isEmpty()) {
        q.sql += u" AND 현.마감자코드 = ?"_s;
        q.binds << staffCode;
    }
    q.sql += u" ORDER BY 현.시작일시, 현.시제코드"_s;
    return q;
}

Money cls현금시제마감::takings(const QString &from, const QString &to, const CashScope &scope)
{
    QVariantList binds{spanEnd(from, false), spanEnd(to, true)};
    // BETWEEN includes both ends, which spanEnd has already widened to whole seconds. Slips of any
    // other kind add nothing to either sum.
    QString sql = u"SELECT SUM(CASE WHEN 전.전표종류 = "_s + kSale + u" THEN COALESCE(전.현금, 0) + COALESCE(전.카드, 0) ELSE 0 END) "
                  "- SUM(CASE WHEN 전.전표종류 = "_s + kReturn + u" THEN COALESCE(전.현금, 0) + COALESCE(전.카드, 0) ELSE 0 END) AS 결제 "
                                 "FROM 전표마스터 전 WHERE 전.거래시간 BETWEEN ? AND ? AND 전.Del_Chk = 0"_s;
    sql += scopeFilter(scope, &binds);
    return Money::fromDb(Db::scalar(sql, binds));
}

Money cls현금시제마감::lastBalance(const QString &closerCode)
{
    // The newest end time wins, and the higher code breaks a tie between closings that end at the
    // same second.
    const Db::Rows rows = Db::select(u"SELECT 잔고 FROM 현금시제마감 WHERE 마감자코드 = ? AND Del_Chk = 0 "
                                                    "ORDER BY 종료일시 DESC, 시제코드 DESC LIMIT 1"_s,
                                     {closerCode.isEmpty() ? wholeShopCode() : closerCode});
    return rows.isEmpty() ? Money() : Money::fromDb(rows.first().value(0));
}

QList<QPair<QString, QString>> cls현금시제마감::staffList()
{
    QList<QPair<QString, QString>> out;
    for (const QVariantList &r : Db::select(u"SELECT 담당코드, 담당자명 FROM 직원관리 ORDER BY 담당자명, 담당코드"_s))
        out << qMakePair(r.value(0).toString(), r.value(1).toString());
    return out;
}

QString cls현금시제마감::lastEnd(const QString &closerCode)
{
    return Db::scalar(u"SELECT MAX(종료일시) FROM 현금시제마감 WHERE 마감자코드 = ? AND Del_Chk = 0"_s,
                      {closerCode.isEmpty() ? wholeShopCode() : closerCode}, QString())
        .toString();
}

QString cls현금시제마감::reportColumns()
{
    return u"상품분류 text(50), 매출총액 Money, 현금 Money, 카드 Money, 할인 Money, 외상 Money"_s;
}

QList<QVariantList> cls현금시제마감::reportRows(const QString &from, const QString &to, const CashScope &scope)
{
    QList<QVariantList> out;
    QVariantList binds{spanEnd(from, false), spanEnd(to, true)};
    const QString filter = scopeFilter(scope, &binds);
    // The per-line value is quantity times unit price plus tax, with NULLs read as zero.
    const QString amount = u"(COALESCE(입.수량, 0) * COALESCE(입.거래단가, 0) + COALESCE(입.세액, 0))"_s;
    // Classes marked as removed leave their lines out; a line whose class is
    // unknown still counts, under an empty class name.
    const Db::Rows classes = Db::select(
        u"SELECT COALESCE(분.분류명칭, '') AS 분류명, SUM(CASE WHEN 전.전표종류 = "_s + kSale + u" THEN "_s + amount
            + u" ELSE 0 END) - SUM(CASE WHEN 전.전표종류 = "_s + kReturn + u" THEN "_s + amount
            + u" ELSE 0 END) AS 매출총액 "
                             "FROM 입출상품 입 JOIN 전표마스터 전 ON 전.작업일자 = 입.작업일자 AND 전.전표번호 = 입.전표번호 "
                             "LEFT JOIN (SELECT 분류코드, MIN(분류명칭) AS 분류명칭 FROM 상품분류코드 "
                             "WHERE COALESCE(관리자_memo, '') NOT LIKE '%수정삭제' GROUP BY 분류코드) 분 ON 분.분류코드 = 입.제품분류 "
                             "WHERE 전.거래시간 BETWEEN ? AND ? AND 전.Del_Chk = 0 AND COALESCE(입.Del_Chk, 0) = 0 AND 전.전표종류 IN ("_s + kSale + u", "_s + kReturn + u") "
                             "AND NOT (분.분류코드 IS NULL AND EXISTS (SELECT 1 FROM 상품분류코드 d WHERE d.분류코드 = 입.제품분류 "
                             "AND d.관리자_memo LIKE '%수정삭제'))"_s
            + filter + u" GROUP BY COALESCE(분.분류명칭, '') ORDER BY 1"_s,
        binds);
    // Class rows carry only 매출총액. The four payment columns stay zero, because payments are stored
    // on slip headers, not lines.
    for (const QVariantList &r : classes)
        out << QVariantList{r[0].toString(), QVariant::fromValue(Money::fromDb(r[1])), QVariant::fromValue(Money()),
                            QVariant::fromValue(Money()), QVariant::fromValue(Money()), QVariant::fromValue(Money())};
    // Builds a net sum for one header column: added for a sale, subtracted for a customer return,
    // zero for any other kind.
    auto net = [](const char *col) -> QString {
        const QString c = u"COALESCE(전."_s + QString::fromUtf8(col) + u", 0)"_s;
        return u"SUM(CASE WHEN 전.전표종류 = "_s + kSale + u" THEN "_s + c + u" WHEN 전.전표종류 = "_s + kReturn + u" THEN -"_s + c
            + u" ELSE 0 END)"_s;
    };
    // The header query needs its own bind list, so the span and the scope value are built again in
    // the same order.
    QVariantList hb{spanEnd(from, false), spanEnd(to, true)};
    const QString hf = scopeFilter(scope, &hb);
    const Db::Rows pay = Db::select(u"SELECT "_s + net("현금") + u", "_s + net("카드") + u", "_s + net("할인")
                                        + u", "_s + net("미대금")
                                        + u" FROM 전표마스터 전 WHERE 전.거래시간 BETWEEN ? AND ? AND 전.Del_Chk = 0"_s + hf,
                                    hb);
    if (!pay.isEmpty()) {
        const QVariantList &p = pay.first();
        // The single payment row leaves 매출총액 at zero, so summing that column over all rows still
        // gives the class total. 미대금 lands in the 외상 column.
        out << QVariantList{paymentRowLabel(), QVariant::fromValue(Money()), QVariant::fromValue(Money::fromDb(p[0])),
                            QVariant::fromValue(Money::fromDb(p[1])), QVariant::fromValue(Money::fromDb(p[2])),
                            QVariant::fromValue(Money::fromDb(p[3]))};
    }
    return out;
}

// ---- counter PCs

CashQuery CashPcs::listQuery()
{
    return {u"SELECT 피씨코드, 피씨명 FROM 피씨명 ORDER BY 피씨명"_s, {}};
}

QString CashPcs::nextCode()
{
    return nextOf(u"SELECT MAX(피씨코드) FROM 피씨명"_s, 3);
}

QStringList CashPcs::names()
{
    QStringList out;
    for (const QVariantList &r : Db::select(u"SELECT 피씨명 FROM 피씨명 ORDER BY 피씨명"_s))
        out << r.value(0).toString();
    return out;
}

namespace {
bool pcNameUsable(const QString &name, const QString &ownCode)
{
    const QString title = u"피씨명"_s;
    if (name.trimmed().isEmpty()) {
        inform(title, u"피씨명을 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    // Excludes the PC's own row, so a rename that keeps the same name passes. The name is compared
    // after trimming, the same way it is stored.
    if (Db::exists(u"SELECT 1 FROM 피씨명 WHERE 피씨명 = ? AND 피씨코드 <> ?"_s, {name.trimmed(), ownCode.isEmpty() ? u""_s : ownCode})) {
        inform(title, u"이미 등록된 피씨명입니다."_s, MsgIcon::Warning);
        return false;
    }
    return true;
}
}

QString CashPcs::add(const QString &name)
{
    if (!pcNameUsable(name, QString()))
        return {};
    QString code;
    const bool ok = Db::transact([&] {
        // Code and insert share one transaction, as in the closing save.
        code = nextCode();
        Db::run(u"INSERT INTO 피씨명 (피씨코드, 피씨명) VALUES (?, ?)"_s, {code, name.trimmed()});
    });
    return ok ? code : QString();
}

bool CashPcs::rename(const QString &code, const QString &name)
{
    if (code.isEmpty() || !pcNameUsable(name, code))
        return false;
    return Db::exec(u"UPDATE 피씨명 SET 피씨명 = ? WHERE 피씨코드 = ?"_s, {name.trimmed(), code});
}

bool CashPcs::remove(const QString &code)
{
    return !code.isEmpty() && Db::exec(u"DELETE FROM 피씨명 WHERE 피씨코드 = ?"_s, {code});
}

// ---- cash book

QString CashBook::nextNumber()
{
    return nextOf(u"SELECT MAX(현금출납번호) FROM 현금간이출납"_s, 8);
}

bool CashBook::exists(const QString &number)
{
    return !number.isEmpty() && Db::exists(u"SELECT 1 FROM 현금간이출납 WHERE 현금출납번호 = ?"_s, {number});
}

bool CashBook::save(CashBookEntry &e)
{
    const QString title = u"현금출납기록"_s;
    const QString date = WorkDate::strip(e.작업일자);
    if (!WorkDate::toDate(date).isValid()) {
        inform(title, u"작업일자를 바르게 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    // Money() is zero here, so a negative amount in either field is refused before the both-zero
    // test.
    if (e.입금액 < Money() || e.출금액 < Money()) {
        inform(title, u"금액은 0 이상으로 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    if (e.입금액.isZero() && e.출금액.isZero()) {
        inform(title, u"입금액이나 출금액을 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    QString number;
    const bool ok = Db::transact([&] {
        // Taken afresh on every attempt: a retry after another till took the
        // same new number must not overwrite that entry.
        number = e.현금출납번호.isEmpty() ? nextNumber() : e.현금출납번호;
        // Checked inside the transaction, so an entry inserted by another till between attempts is
        // updated, not inserted twice. An update also clears Del_Chk, which brings a deleted entry
        // back.
        if (exists(number))
            Db::run(u"UPDATE 현금간이출납 SET 작업일자 = ?, 출납사유 = ?, 입금액 = ?, 출금액 = ?, Del_Chk = 0 WHERE 현금출납번호 = ?"_s,
                    {date, e.출납사유, e.입금액.toDb(), e.출금액.toDb(), number});
        else
            Db::run(u"INSERT INTO 현금간이출납 (현금출납번호, 작업일자, 출납사유, 입금액, 출금액, Del_Chk) VALUES (?, ?, ?, ?, ?, 0)"_s,
                    {number, date, e.출납사유, e.입금액.toDb(), e.출금액.toDb()});
    });
    if (!ok) {
        inform(title, u"현금출납 자료를 저장하지 못했습니다.\n"_s + Db::lastError(), MsgIcon::Critical);
        return false;
    }
    // Only after a commit does the entry take the given number and the stripped date, so a caller
    // that saves it again updates the same row.
    e.현금출납번호 = number;
    e.작업일자 = date;
    return true;
}

bool CashBook::remove(const QString &number)
{
    const Db::Rows rows = Db::select(u"SELECT 작업일자, 출납사유 FROM 현금간이출납 WHERE 현금출납번호 = ? AND Del_Chk = 0"_s, {number});
    // Only live entries are found, so an entry already deleted is refused with the same message as
    // one never saved.
    if (number.isEmpty() || rows.isEmpty()) {
        inform(kTitleDeleteError, u"삭제할 현금출납 자료가 존재하지 않습니다"_s, MsgIcon::Warning);
        return false;
    }
    const QString entry = WorkDate::show(rows.first().value(0).toString()) + QLatin1Char(' ') + rows.first().value(1).toString();
    if (!ask(u"삭제문의"_s, entry + u" 내역을 정말 삭제하시겠습니까?"_s))
        return false;
    return Db::exec(u"UPDATE 현금간이출납 SET Del_Chk = 1 WHERE 현금출납번호 = ?"_s, {number});
}

namespace {
QString bookWhere()
{
    // The reason is matched with LIKE and the escape clause, so a wildcard typed by the user is
    // taken literally. A NULL reason is read as empty text.
    return u" FROM 현금간이출납 WHERE 작업일자 BETWEEN ? AND ? AND Del_Chk = 0 AND COALESCE(출납사유, '') LIKE ?"_s
        + Db::likeEscapeClause();
}
}

CashQuery CashBook::listQuery(const QString &from, const QString &to, const QString &text)
{
    // The window sum runs in the same order as the listing. Each 잔액 is therefore the balance after
    // that row, counting only the rows that pass the filter, not the book from its start.
    return {u"SELECT 현금출납번호, 작업일자, 출납사유, 입금액, 출금액, "
                           "SUM(COALESCE(입금액, 0) - COALESCE(출금액, 0)) OVER (ORDER BY 작업일자, 현금출납번호) AS 잔액"_s
                + bookWhere() + u" ORDER BY 작업일자, 현금출납번호"_s,
            {WorkDate::strip(from), WorkDate::strip(to), Db::likeContains(text)}};
}

CashBook::Totals CashBook::totals(const QString &from, const QString &to, const QString &text)
{
    Totals t;
    const Db::Rows rows = Db::select(u"SELECT SUM(입금액), SUM(출금액)"_s + bookWhere(),
                                     {WorkDate::strip(from), WorkDate::strip(to), Db::likeContains(text)});
    if (!rows.isEmpty()) {
        t.in = Money::fromDb(rows.first().value(0));
        t.out = Money::fromDb(rows.first().value(1));
    }
    return t;
}

QString CashBook::totalLabel()
{
    return u"금액 합계 "_s;
}
