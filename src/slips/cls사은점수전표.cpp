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

using namespace SlipSupport;

namespace {
QString d(const QString &date) { return WorkDate::strip(date); }

// "AND <alias>매장코드 = ?" when the history is kept per store.
QString storeCond(QVariantList &b, const QString &alias = QString())
{
    if (!cls사은점수이력::storeRestricted())
        return QString();
    b << store();
    return QStringLiteral(" AND ") + alias + QStringLiteral("매장코드 = ?");
}

bool pointsInStoreRow() { return settings().store.num(QStringLiteral("기초관리")) == 3 || Partners::isNetworkMode(); }

void setCurrentPoints(const QString &customer, qint64 points)
{
    if (pointsInStoreRow())
        Db::run(QStringLiteral("INSERT INTO 인트_거래처마스터 (매장코드, 거래처코드, 미금액, 거래금액, 최근방문일, 현재포인트, 특이사항, 할인율) "
                               "VALUES (?, ?, 0, 0, '', ?, '', 0) ON CONFLICT (매장코드, 거래처코드) DO UPDATE SET 현재포인트 = excluded.현재포인트"),
                {store(), customer, double(points)});
    else
        Db::run(QStringLiteral("UPDATE 거래처마스터 SET 현재포인트 = ? WHERE 거래처코드 = ?"), {double(points), customer});
}
}

PointBalance cls사은점수전표::Proc직전포인트검색(const QString &customer, const QString &date)
{
    PointBalance p;
    QVariantList b{customer.trimmed(), d(date)};
    QString sql = QStringLiteral("SELECT r.현재점수, r.작업일자 FROM 사은점수이력 r LEFT JOIN 전표마스터 h "
                                 "ON h.작업일자 = r.작업일자 AND h.전표번호 = r.작업번호 "
                                 "WHERE r.거래처코드 = ? AND r.작업일자 <= ? AND r.Del_Chk = 0 AND (h.전표번호 IS NULL OR h.Del_Chk = 0)");
    sql += storeCond(b, QStringLiteral("r."));
    sql += QStringLiteral(" ORDER BY r.작업일자 DESC, r.작업번호 DESC, r.사용구분 ASC LIMIT 1");
    try {
        QSqlQuery q = Db::run(sql, b);
        if (q.next()) {
            p.점수 = ValueUtility::toLong(q.value(0));
            p.일자 = ValueUtility::text(q.value(1));
            p.found = true;
        }
    } catch (const SqlError &e) {
        logError(QStringLiteral("cls사은점수전표:Proc직전포인트검색"), e.text);
    }
    return p;
}

qint64 cls사은점수전표::Proc조건이후포인트(const QString &customer, const QString &date, const QString &time)
{
    const QString tm = time.trimmed();
    QVariantList b{customer.trimmed(), d(date), tm};
    QString sql = QStringLiteral("SELECT SUM(r.사용점수) FROM 사은점수이력 r JOIN 전표마스터 h ON h.작업일자 = r.작업일자 AND h.전표번호 = r.작업번호 "
                                 "WHERE r.거래처코드 = ? AND r.작업일자 = ? AND r.Del_Chk = 0 AND h.Del_Chk = 0 AND ");
    sql += tm.size() <= 8 ? QStringLiteral("substr(h.거래시간, 12, 8) >= ?") : QStringLiteral("h.거래시간 >= ?");
    sql += storeCond(b, QStringLiteral("r."));
    return ValueUtility::toLong(Db::scalar(sql, b, 0));
}

RecordList cls사은점수전표::DataLoad(const QString &storeCode, const QString &customer, const QString &name, const QString &from,
                                const QString &to, int usage)
{
    QString sql = QStringLiteral("SELECT r.*, p.거래처명, p.전화번호 FROM 사은점수이력 r LEFT JOIN 거래처마스터 p ON p.거래처코드 = r.거래처코드 "
                                 "WHERE r.Del_Chk = 0 AND r.작업일자 >= ? AND r.작업일자 <= ?");
    QVariantList b{d(from), d(to)};
    if (!storeCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND r.매장코드 = ?");
        b << storeCode.trimmed();
    }
    if (!customer.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND r.거래처코드 = ?");
        b << customer.trimmed();
    }
    if (!name.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND p.거래처명 LIKE ?") + Db::likeEscapeClause();
        b << namePattern(name);
    }
    if (usage == 0 || usage == 1) {
        sql += QStringLiteral(" AND r.사용구분 = ?");
        b << usage;
    }
    sql += QStringLiteral(" ORDER BY r.작업일자 DESC, r.작업번호 DESC, r.사용구분 ASC");
    return rowsOrReport(QStringLiteral("cls사은점수전표:DataLoad"), sql, b);
}

bool cls사은점수전표::Action재계산(const QString &fromDate, const QString &customerIn)
{
    const QString from = d(fromDate);
    const QString customer = customerIn.trimmed();
    bool nothing = false;
    const bool ok = Db::transact([&] {
        Dialect::lockTable(QStringLiteral("사은점수이력"));
        auto scope = [&](QVariantList &b, const QString &alias = QString()) -> QString {
            QString s;
            if (!customer.isEmpty()) {
                s += QStringLiteral(" AND ") + alias + QStringLiteral("거래처코드 = ?");
                b << customer;
            }
            return s + storeCond(b, alias);
        };
        // 1. Earned rows and the rows generated for returns go; uses and live
        //    manual entries (numbers from 900001) stay.
        {
            QVariantList b{from, QString::fromUtf8(재계산반입)};
            QString sql = QStringLiteral("DELETE FROM 사은점수이력 WHERE 작업일자 >= ? AND ((사용구분 = 1 AND 비고 = ?) OR (사용구분 = 0 AND NOT "
                                         "(Del_Chk = 0 AND 작업번호 LIKE '9%' AND 거래처코드 NOT IN ('X00000', 'X00001', ''))))");
            sql += scope(b);
            Db::run(sql, b);
        }
        // 2. Balances are rebuilt below.
        {
            QVariantList b;
            Db::run(QStringLiteral("UPDATE 사은점수이력 SET 환산단가 = 0, 현재점수 = 0 WHERE 1 = 1") + scope(b), b);
        }
        // 3. Dates written short by old versions.
        {
            QVariantList b;
            const RecordList bad = rows(QStringLiteral("SELECT 작업일자, 작업번호, 거래처코드, 사용구분 FROM 사은점수이력 "
                                                       "WHERE LENGTH(TRIM(COALESCE(작업일자, ''))) <> 8")
                                            + scope(b),
                                        b);
            for (const QSqlRecord &r : bad) {
                const QString old = ValueUtility::text(r, QStringLiteral("작업일자"));
                const QString t = old.trimmed();
                const QString fixed = (t.size() == 5 ? QStringLiteral("200") : QStringLiteral("20")) + t;
                const int last = ValueUtility::leadingNumber(
                    Db::scalar(QStringLiteral("SELECT MAX(작업번호) FROM 사은점수이력 WHERE 작업일자 = ?"), {fixed}, QString()).toString());
                Db::run(QStringLiteral("UPDATE 사은점수이력 SET 작업일자 = ?, 작업번호 = ?, 등록일자 = ? WHERE 작업일자 = ? AND 작업번호 = ? "
                                       "AND 거래처코드 = ? AND 사용구분 = ?"),
                        {fixed, QStringLiteral("%1").arg(last + 1, 6, 10, QLatin1Char('0')), fixed, old,
                         ValueUtility::text(r, QStringLiteral("작업번호")), ValueUtility::text(r, QStringLiteral("거래처코드")),
                         ValueUtility::toInt(r, QStringLiteral("사용구분"))});
            }
        }
        // 4. Points of every live sale and return of a registered customer.
        QVariantList sb{store(), from};
        QString slipSql = QStringLiteral("SELECT 작업일자, 전표번호, 거래처코드, 전표종류, 현금, 카드 FROM 전표마스터 WHERE Del_Chk = 0 "
                                         "AND 매장코드 = ? AND 전표종류 IN (1, 2) AND 작업일자 >= ? "
                                         "AND 거래처코드 NOT IN ('X00000', 'X00001', '') AND 현금 + 카드 <> 0");
        if (!customer.isEmpty()) {
            slipSql += QStringLiteral(" AND 거래처코드 = ?");
            sb << customer;
        }
        slipSql += QStringLiteral(" ORDER BY 거래처코드, 작업일자, 전표번호");
        const RecordList slips = rows(slipSql, sb);
        int done = 0;
        for (const QSqlRecord &s : slips) {
            if (++done % 200 == 0 || done == slips.size())
                sink().progress(QStringLiteral("사은점수 재계산 (전표) ") + QString::number(done) + QStringLiteral(" / ")
                                    + QString::number(slips.size()),
                                done, int(slips.size()));
            const bool isReturn = ValueUtility::toInt(s, QStringLiteral("전표종류")) == 2;
            const Money paid = ValueUtility::money(s, QStringLiteral("현금")) + ValueUtility::money(s, QStringLiteral("카드"));
            const qint64 pts = cls사은점수이력::Fun적립점수(paid < Money() ? -paid : paid);
            if (pts == 0)
                continue;
            const QString date = ValueUtility::text(s, QStringLiteral("작업일자"));
            Db::run(QStringLiteral("INSERT INTO 사은점수이력 (작업일자, 작업번호, 등록일자, 거래처코드, 사용구분, 사용점수, 현재점수, 비고, "
                                   "환산단가, Del_Chk, 매장코드) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, 0, ?)"),
                    {date, ValueUtility::text(s, QStringLiteral("전표번호")), date, ValueUtility::text(s, QStringLiteral("거래처코드")),
                     isReturn ? 1 : 0, double(isReturn ? -pts : pts), QString::fromUtf8(isReturn ? 재계산반입 : 재계산적립), store()});
        }
        // 5. Running balances, and the customers' current points.
        const Money pointValue = Money::parse(settings().store.text(QStringLiteral("sc1점환산금액")));
        {
            QVariantList b;
            QString sql = pointsInStoreRow() ? QStringLiteral("UPDATE 인트_거래처마스터 SET 현재포인트 = 0 WHERE 매장코드 = ?")
                                             : QStringLiteral("UPDATE 거래처마스터 SET 현재포인트 = 0 WHERE 1 = 1");
            if (pointsInStoreRow())
                b << store();
            if (!customer.isEmpty()) {
                sql += QStringLiteral(" AND 거래처코드 = ?");
                b << customer;
            }
            Db::run(sql, b);
        }
        QVariantList wb;
        const RecordList walk = rows(QStringLiteral("SELECT 거래처코드, 작업일자, 작업번호, 사용구분, 사용점수 FROM 사은점수이력 WHERE Del_Chk = 0")
                                         + scope(wb)
                                         + QStringLiteral(" ORDER BY 거래처코드, 작업일자, 작업번호, 사용구분 DESC"),
                                     wb);
        nothing = walk.isEmpty() && slips.isEmpty();
        QString current;
        qint64 sum = 0;
        done = 0;
        for (const QSqlRecord &r : walk) {
            if (++done % 500 == 0 || done == walk.size())
                sink().progress(QStringLiteral("사은점수 재계산 (잔여점수) ") + QString::number(done) + QStringLiteral(" / ")
                                    + QString::number(walk.size()),
                                done, int(walk.size()));
            const QString c = ValueUtility::text(r, QStringLiteral("거래처코드"));
            if (c != current) {
                if (!current.isEmpty())
                    setCurrentPoints(current, sum);
                current = c;
                sum = 0;
            }
            const qint64 pts = ValueUtility::toLong(ValueUtility::field(r, QStringLiteral("사용점수")));
            sum += pts;
            QVariantList b{double(sum), (pointValue * double(pts)).toDb(), ValueUtility::text(r, QStringLiteral("작업일자")),
                           ValueUtility::text(r, QStringLiteral("작업번호")), c, ValueUtility::toInt(r, QStringLiteral("사용구분"))};
            Db::run(QStringLiteral("UPDATE 사은점수이력 SET 현재점수 = ?, 환산단가 = ? WHERE 작업일자 = ? AND 작업번호 = ? AND 거래처코드 = ? "
                                   "AND 사용구분 = ? AND Del_Chk = 0")
                        + storeCond(b),
                    b);
        }
        if (!current.isEmpty())
            setCurrentPoints(current, sum);
    });
    sink().progressDone();
    if (!ok) {
        logError(QStringLiteral("cls사은점수전표:Action재계산"), Db::lastError());
        inform(QStringLiteral("사은점수"), QStringLiteral("재계산 오류\n\n") + Db::lastError(), MsgIcon::Critical);
        return false;
    }
    if (nothing)
        inform(QStringLiteral("사은점수"), QStringLiteral("사은점수를 재계산할 대상이 존재하지 않습니다"));
    else
        inform(QStringLiteral("사은점수"), QStringLiteral("사은점수 이력 재계산이 완료되었습니다"));
    return true;
}
