// The full rebuild of the points history from the live slips.
#include "partners/cls사은점수이력.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Dialect.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {
using RecordList = QList<QSqlRecord>;

// Reads every record into a list before returning, so callers can count rows and run updates while
// iterating.
RecordList rows(const QString &sql, const QVariantList &binds = {})
{
    RecordList out;
    QSqlQuery q = Db::run(sql, binds);
    while (q.next())
        out << q.record();
    return out;
}

// Upserts the store row, creating it with zero and empty fields when missing, or updates 거래처마스터
// directly, depending on where points are kept.
void setCurrentPoints(const QString &customer, qint64 points)
{
    if (cls사은점수이력::pointsInStoreRow())
        Db::run(u"INSERT INTO 인트_거래처마스터 (매장코드, 거래처코드, 미금액, 거래금액, 최근방문일, 현재포인트, 특이사항, 할인율) "
                               "VALUES (?, ?, 0, 0, '', ?, '', 0) ON CONFLICT (매장코드, 거래처코드) DO UPDATE SET 현재포인트 = excluded.현재포인트"_s,
                {app().StoreCode, customer, double(points)});
    else
        Db::run(u"UPDATE 거래처마스터 SET 현재포인트 = ? WHERE 거래처코드 = ?"_s, {double(points), customer});
}
}

// Runs the rebuild in one transaction with 사은점수이력 locked. It deletes regenerated rows, resets
// balances, rewrites short dates, inserts points again for each sale and return slip, then walks
// the live rows in order to set running balances and each customer's current points. Progress
// closes and messages show only after the transaction ends; routine names the caller in the error
// log.
bool cls사은점수이력::Action재계산(const QString &fromDate, const QString &customerIn, const QString &routine)
{
    const QString from = WorkDate::strip(fromDate);
    const QString customer = customerIn.trimmed();
    // Set inside the transaction and read after it to choose the closing message.
    bool nothing = false;
    const bool ok = Db::transact([&] {
        Dialect::lockTable(u"사은점수이력"_s);
        // Narrows each statement to the one customer when given, then to the store. The alias
        // prefixes the column names.
        auto scope = [&](QVariantList &b, const QString &alias = QString()) -> QString {
            QString s;
            if (!customer.isEmpty()) {
                s += u" AND "_s + alias + u"거래처코드 = ?"_s;
                b << customer;
            }
            return s + cls사은점수이력::storeCond(b, alias);
        };
        // 1. Earned rows and the rows generated for returns go; uses and live
        //    manual entries (numbers from 900001) stay.
        {
            // From the start date this deletes use rows carrying the 재계산반입 remark, and every grant
            // except live manual ones of a registered customer.
            QVariantList b{from, QString::fromUtf8(재계산반입)};
            QString sql = u"DELETE FROM 사은점수이력 WHERE 작업일자 >= ? AND ((사용구분 = 1 AND 비고 = ?) OR (사용구분 = 0 AND NOT "
                                         "(Del_Chk = 0 AND 작업번호 LIKE '9%' AND 거래처코드 NOT IN ('X00000', 'X00001', ''))))"_s;
            sql += scope(b);
            Db::run(sql, b);
        }
        // 2. Balances are rebuilt below.
        {
            QVariantList b;
            // WHERE 1 = 1 lets scope append its AND clauses. Rows before the start date are reset
            // too, since the walk below rebuilds them all.
            Db::run(u"UPDATE 사은점수이력 SET 환산단가 = 0, 현재점수 = 0 WHERE 1 = 1"_s + scope(b), b);
        }
        // 3. Dates written short by old versions.
        {
            QVariantList b;
            // This covers every date in scope, not only dates from the start date onward.
            const RecordList bad = rows(u"SELECT 작업일자, 작업번호, 거래처코드, 사용구분 FROM 사은점수이력 "
                                                       "WHERE LENGTH(TRIM(COALESCE(작업일자, ''))) <> 8"_s
                                            + scope(b),
                                        b);
            for (const QSqlRecord &r : bad) {
                const QString old = ValueUtility::text(r, u"작업일자"_s);
                const QString t = old.trimmed();
                // A five-character date gets "200" in front and others get "20": "80315" and
                // "080315" both become "20080315".
                const QString fixed = (t.size() == 5 ? u"200"_s : u"20"_s) + t;
                // The row is renumbered after the highest number already on the new date,
                // zero-padded to six digits: a last of 17 gives "000018". 등록일자 takes the new date
                // as well.
                const int last = ValueUtility::leadingNumber(
                    Db::scalar(u"SELECT MAX(작업번호) FROM 사은점수이력 WHERE 작업일자 = ?"_s, {fixed}, QString()).toString());
                Db::run(u"UPDATE 사은점수이력 SET 작업일자 = ?, 작업번호 = ?, 등록일자 = ? WHERE 작업일자 = ? AND 작업번호 = ? "
                                       "AND 거래처코드 = ? AND 사용구분 = ?"_s,
                        {fixed, u"%1"_s.arg(last + 1, 6, 10, QLatin1Char('0')), fixed, old,
                         ValueUtility::text(r, u"작업번호"_s), ValueUtility::text(r, u"거래처코드"_s),
                         ValueUtility::toInt(r, u"사용구분"_s)});
            }
        }
        // 4. Points of every live sale and return of a registered customer.
        QVariantList sb{app().StoreCode, from};
        // Only live sales and returns of the current store from the start date count, for
        // registered customers with a nonzero cash plus card total.
        QString slipSql = u"SELECT 작업일자, 전표번호, 거래처코드, 전표종류, 현금, 카드 FROM 전표마스터 WHERE Del_Chk = 0 "
                                         "AND 매장코드 = ? AND 전표종류 IN (1, 2) AND 작업일자 >= ? "
                                         "AND 거래처코드 NOT IN ('X00000', 'X00001', '') AND 현금 + 카드 <> 0"_s;
        if (!customer.isEmpty()) {
            slipSql += u" AND 거래처코드 = ?"_s;
            sb << customer;
        }
        slipSql += u" ORDER BY 거래처코드, 작업일자, 전표번호"_s;
        const RecordList slips = rows(slipSql, sb);
        int done = 0;
        for (const QSqlRecord &s : slips) {
            // Progress is reported every 200 slips and on the last one.
            if (++done % 200 == 0 || done == slips.size())
                sink().progress(u"사은점수 재계산 (전표) "_s + QString::number(done) + u" / "_s
                                    + QString::number(slips.size()),
                                done, int(slips.size()));
            const bool isReturn = ValueUtility::toInt(s, u"전표종류"_s) == 2;
            const Money paid = ValueUtility::money(s, u"현금"_s) + ValueUtility::money(s, u"카드"_s);
            // Points come from the absolute amount paid, so a return yields the same count as a
            // sale. It is written below as a use with the count negated.
            const qint64 pts = cls사은점수이력::Fun적립점수(paid < Money() ? -paid : paid);
            // Slips too small to earn points leave no row.
            if (pts == 0)
                continue;
            const QString date = ValueUtility::text(s, u"작업일자"_s);
            // The slip number becomes 작업번호 and the date also serves as 등록일자. 현재점수 and 환산단가 are
            // filled in by the walk.
            Db::run(u"INSERT INTO 사은점수이력 (작업일자, 작업번호, 등록일자, 거래처코드, 사용구분, 사용점수, 현재점수, 비고, "
                                   "환산단가, Del_Chk, 매장코드) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, 0, ?)"_s,
                    {date, ValueUtility::text(s, u"전표번호"_s), date, ValueUtility::text(s, u"거래처코드"_s),
                     isReturn ? 1 : 0, double(isReturn ? -pts : pts), QString::fromUtf8(isReturn ? 재계산반입 : 재계산적립), app().StoreCode});
        }
        // 5. Running balances, and the customers' current points.
        const Money pointValue = Money::parse(settings().store.text(u"sc1점환산금액"_s));
        {
            QVariantList b;
            // Current points of every customer in scope are zeroed first, so a customer left with
            // no live rows ends at 0.
            QString sql = cls사은점수이력::pointsInStoreRow() ? u"UPDATE 인트_거래처마스터 SET 현재포인트 = 0 WHERE 매장코드 = ?"_s
                                             : u"UPDATE 거래처마스터 SET 현재포인트 = 0 WHERE 1 = 1"_s;
            if (cls사은점수이력::pointsInStoreRow())
                b << app().StoreCode;
            if (!customer.isEmpty()) {
                sql += u" AND 거래처코드 = ?"_s;
                b << customer;
            }
            Db::run(sql, b);
        }
        QVariantList wb;
        // Rows are grouped by customer for the running sum. Sorting 사용구분 descending puts a use
        // before the grant with the same date and number.
        const RecordList walk = rows(u"SELECT 거래처코드, 작업일자, 작업번호, 사용구분, 사용점수 FROM 사은점수이력 WHERE Del_Chk = 0"_s
                                         + scope(wb)
                                         + u" ORDER BY 거래처코드, 작업일자, 작업번호, 사용구분 DESC"_s,
                                     wb);
        // The empty-result message is shown only when there were neither live rows nor slips.
        nothing = walk.isEmpty() && slips.isEmpty();
        QString current;
        qint64 sum = 0;
        done = 0;
        for (const QSqlRecord &r : walk) {
            if (++done % 500 == 0 || done == walk.size())
                sink().progress(u"사은점수 재계산 (잔여점수) "_s + QString::number(done) + u" / "_s
                                    + QString::number(walk.size()),
                                done, int(walk.size()));
            const QString c = ValueUtility::text(r, u"거래처코드"_s);
            // At each change of customer, the previous customer's sum is written before the sum
            // restarts.
            if (c != current) {
                if (!current.isEmpty())
                    setCurrentPoints(current, sum);
                current = c;
                sum = 0;
            }
            const qint64 pts = ValueUtility::toLong(ValueUtility::field(r, u"사용점수"_s));
            sum += pts;
            // 현재점수 is the running sum including this row. 환산단가 is the row's points times the
            // configured point value: 50 points at a value of 10 give 500.
            QVariantList b{double(sum), (pointValue * double(pts)).toDb(), ValueUtility::text(r, u"작업일자"_s),
                           ValueUtility::text(r, u"작업번호"_s), c, ValueUtility::toInt(r, u"사용구분"_s)};
            Db::run(u"UPDATE 사은점수이력 SET 현재점수 = ?, 환산단가 = ? WHERE 작업일자 = ? AND 작업번호 = ? AND 거래처코드 = ? "
                                   "AND 사용구분 = ? AND Del_Chk = 0"_s
                        + cls사은점수이력::storeCond(b),
                    b);
        }
        // The last customer is written after the loop, since no change of code follows it.
        if (!current.isEmpty())
            setCurrentPoints(current, sum);
    });
    // Progress is closed whether or not the transaction succeeded.
    sink().progressDone();
    if (!ok) {
        logError(routine, Db::lastError());
        inform(u"사은점수"_s, u"재계산 오류\n\n"_s + Db::lastError(), MsgIcon::Critical);
        return false;
    }
    if (nothing)
        inform(u"사은점수"_s, u"사은점수를 재계산할 대상이 존재하지 않습니다"_s);
    else
        inform(u"사은점수"_s, u"사은점수 이력 재계산이 완료되었습니다"_s);
    return true;
}
