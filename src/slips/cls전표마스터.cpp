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
#include "slips/cls입출상품.h"
#include <QSqlQuery>
#include <algorithm>

using namespace SlipSupport;

namespace {
QString d(const QString &date) { return WorkDate::strip(date); }


const QString &listSelect()
{
    static const QString s = QStringLiteral("SELECT h.*, p.거래처명 FROM 전표마스터 h LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 "
                                            "WHERE h.Del_Chk = 0 AND h.매장코드 = ? AND h.작업일자 >= ? AND h.작업일자 <= ?");
    return s;
}
const QString &listOrder()
{
    static const QString s = QStringLiteral(" ORDER BY h.작업일자 DESC, h.거래시간 DESC");
    return s;
}

QString lineExists(const QString &cond)
{
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM 입출상품 i WHERE i.작업일자 = h.작업일자 AND i.전표번호 = h.전표번호 "
                          "AND i.Del_Chk = 0 AND ")
           + cond + QLatin1Char(')');
}

void ensureMonthlyView()
{
    static bool done = false;
    if (done)
        return;
    if (!Dialect::viewExists(QStringLiteral("월별집계질의")))
        Db::run(QStringLiteral("CREATE VIEW 월별집계질의 AS SELECT substr(작업일자, 1, 6) AS 월, 작업일자, 전표종류, 거래금액, 현금, 카드, "
                               "할인, 송금, 미대금, 결제, 매장코드, 담당코드, 재고단가여부, Del_Chk FROM 전표마스터"));
    done = true;
}
}

// ---------------------------------------------------------------- records

bool cls전표마스터::RecordSelect(const QString &date, const QString &number)
{
    try {
        QSqlQuery q = Db::run(QStringLiteral("SELECT * FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"),
                              {d(date), number});
        if (!q.next())
            return false;
        const QSqlRecord r = q.record();
        using namespace ValueUtility;
        readHeaderFields(r);
        단가구분 = toInt(r, QStringLiteral("단가구분"));
        조정전표사유 = toInt(r, QStringLiteral("조정전표사유"));
        창고작업일자 = text(r, QStringLiteral("창고작업일자"));
        창고전표번호 = text(r, QStringLiteral("창고전표번호"));
        피씨명 = text(r, QStringLiteral("피씨명"));
        받은돈 = money(r, QStringLiteral("받은돈"));
        거스름돈 = money(r, QStringLiteral("거스름돈"));
        음성경로 = text(r, QStringLiteral("음성경로"));
        영업사원코드 = text(r, QStringLiteral("영업사원코드"));
        재고단가여부 = toInt(r, QStringLiteral("재고단가여부"));
        송신일자 = text(r, QStringLiteral("송신일자"));
        return true;
    } catch (const SqlError &e) {
        LastError = e.text;
        return false;
    }
}

bool cls전표마스터::Delete(const QString &date, const QString &number)
{
    return Db::exec(QStringLiteral("DELETE FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?"), {d(date), number});
}

namespace {
// The next slip number of a date; throws when it cannot be read.
QString nextSlipNumber(const QString &date)
{
    QSqlQuery q = Db::run(QStringLiteral("SELECT MAX(전표번호) FROM 전표마스터 WHERE 작업일자 = ?"), {d(date)});
    const int last = q.next() && !q.value(0).isNull() ? ValueUtility::leadingNumber(q.value(0).toString()) : 0;
    return QStringLiteral("%1").arg(last + 1, 6, 10, QLatin1Char('0'));
}
}

QString cls전표마스터::New전표번호(const QString &date)
{
    try {
        return nextSlipNumber(date);
    } catch (const SqlError &e) {
        LastError = e.text;
        return QStringLiteral("000001");
    }
}

QString cls전표마스터::Fun한글전표종류(int kind) { return SlipKind::name(kind); }

QString cls전표마스터::Get전표입력화면구분(const QString &date, const QString &number)
{
    const QString memo = Db::scalar(QStringLiteral("SELECT Chk_Memo FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?"),
                                    {d(date), number}, QString())
                             .toString();
    if (memo.isEmpty() || memo.left(3).compare(QLatin1String("new"), Qt::CaseInsensitive) == 0)
        return QString();
    const QString tag = memo.left(4);
    static const QList<QPair<QString, QString>> tags = {
        {QStringLiteral("출고전표"), QStringLiteral("공급가액")}, {QStringLiteral("입고전표"), QStringLiteral("공급가액")},
        {QStringLiteral("공출전표"), QStringLiteral("공급댓가액")}, {QStringLiteral("공입전표"), QStringLiteral("공급댓가액")},
        {QStringLiteral("사출전표"), QStringLiteral("사이즈")}, {QStringLiteral("사입전표"), QStringLiteral("사이즈")},
        {QStringLiteral("고출전표"), QStringLiteral("고객입출")}, {QStringLiteral("고입전표"), QStringLiteral("고객입출")},
        {QStringLiteral("터치판매"), QStringLiteral("터치판매")}, {QStringLiteral("포스판매"), QStringLiteral("포스판매")},
    };
    for (const auto &p : tags)
        if (p.first == tag)
            return p.second;
    return QStringLiteral("터치판매");
}

QString cls전표마스터::New쇼핑몰코드(const QString &orderDate)
{
    const QVariant v = Db::scalar(QStringLiteral("SELECT MAX(전표번호) FROM 쇼핑몰전표 WHERE 주문일자 = ?"), {d(orderDate)});
    const int last = v.isNull() ? 0 : ValueUtility::leadingNumber(v.toString());
    return QStringLiteral("%1").arg(last + 1, 5, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------- saving

void cls전표마스터::takeOutcome(const SlipPosting::Outcome &o, int savedStatus)
{
    LastError = o.error;
    LastSqlState = o.sqlState;
    SaveAttempts = o.attempts;
    Status = o.ok ? savedStatus : 3;
    if (o.ok && o.otherStore)
        reportOtherStore();
}

bool cls전표마스터::UpDate()
{
    Status = 3;
    LastError.clear();
    LastSqlState.clear();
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
        inform(QStringLiteral("디버깅메세지"), QStringLiteral("작업일자가 누락되었습니다. 수정사항[체크사항]"));
        return false;
    }
    if (작업구분 == 0) {
        QList<cls입출상품> none;
        takeOutcome(SlipPosting::save(*this, none), 0);
    } else {
        takeOutcome(SlipPosting::cancel(*this), 2);
    }
    return Status != 3;
}

bool cls전표마스터::Action전표저장(QList<cls입출상품> &lines, const QString &replaceDate, const QString &replaceNumber)
{
    Status = 3;
    LastError.clear();
    LastSqlState.clear();
    if (작업일자.trimmed().isEmpty()) {
        inform(QStringLiteral("디버깅메세지"), QStringLiteral("작업일자가 누락되었습니다. 수정사항[체크사항]"));
        return false;
    }
    takeOutcome(SlipPosting::save(*this, lines, replaceDate, replaceNumber), 0);
    return Status == 0;
}

// ---------------------------------------------------------------- lists

RecordList cls전표마스터::DataLoad(int key, const QString &from, const QString &to, const QString &text, bool 매입제외, bool 입출전표만)
{
    QString sql = listSelect();
    QVariantList b{store(), d(from), d(to)};
    const QString esc = Db::likeEscapeClause();
    switch (key) {
    case 0:
        break;
    case 1:
        sql += QStringLiteral(" AND p.거래처명 LIKE ?") + esc;
        b << namePattern(text);
        break;
    case 2:
        sql += lineExists(QStringLiteral("i.제품명 LIKE ?") + esc);
        b << namePattern(text);
        break;
    case 3: {
        // ETC_CHK names the opposite kind only on slips with a negative line;
        // 0 is also its default, so it counts on the opposite kind alone.
        const int kind = ValueUtility::leadingNumber(text);
        sql += QStringLiteral(" AND (h.전표종류 = ? OR (h.ETC_CHK = ? AND h.전표종류 = ?))");
        b << kind << kind << SlipKind::opposite(kind);
        break;
    }
    case 4:
        sql.replace(QStringLiteral("FROM 전표마스터 h"), QStringLiteral("FROM 임시전표마스터 h"));
        sql += QStringLiteral(" AND h.전표CHK = 1");
        break;
    case 5:
        sql += QStringLiteral(" AND h.거래처코드 = ?");
        b << text.trimmed();
        break;
    case 6:
        sql += lineExists(QStringLiteral("i.제품코드 LIKE ?") + esc);
        b << Db::likeContains(text.trimmed());
        break;
    default:
        inform(QStringLiteral("메세지"), QStringLiteral("검색키가 설정되지 않았습니다."));
        return {};
    }
    if (매입제외)
        sql += QStringLiteral(" AND h.전표종류 <> 0 AND h.전표종류 <> 3");
    if (입출전표만)
        sql += QStringLiteral(" AND h.전표종류 < 4");
    return rowsOrReport(QStringLiteral("cls전표마스터:DataLoad"), sql + listOrder(), b);
}

RecordList cls전표마스터::newDataLoad(int key, const QString &from, const QString &to, const QString &text)
{
    if (key <= 6)
        return DataLoad(key, from, to, text, false, true);
    QString sql = listSelect() + QStringLiteral(" AND h.전표종류 < 4");
    QVariantList b{store(), d(from), d(to)};
    const QString esc = Db::likeEscapeClause();
    switch (key) {
    case 7:
        sql += QStringLiteral(" AND h.비고 LIKE ?") + esc;
        b << Db::likeContains(text.trimmed());
        break;
    case 8:
        sql = QStringLiteral("SELECT h.*, p.거래처명 FROM 전표마스터 h LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 "
                             "WHERE h.Del_Chk = 0 AND h.매장코드 = ? AND h.작업일자 = ? AND h.전표번호 = ? AND h.전표종류 < 4");
        b = {store(), d(from), text.trimmed()};
        break;
    case 9:
        sql += lineExists(QStringLiteral("i.제품명 = ?"));
        b << text.trimmed();
        break;
    case 10:
        sql += lineExists(QStringLiteral("i.제품명 LIKE ?") + esc);
        b << Db::likePrefix(text.trimmed());
        break;
    case 11:
        sql += lineExists(QStringLiteral("i.제품명 LIKE ?") + esc);
        b << Db::likeContains(text.trimmed());
        break;
    default:
        inform(QStringLiteral("메세지"), QStringLiteral("검색키가 설정되지 않았습니다."));
        return {};
    }
    return rowsOrReport(QStringLiteral("cls전표마스터:newDataLoad"), sql + listOrder(), b);
}

RecordList cls전표마스터::DataLoad조정전표(int key, const QString &from, const QString &to, const QString &text)
{
    QString sql = QStringLiteral("SELECT h.*, p.거래처명, s.담당자명 FROM 전표마스터 h LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 "
                                 "LEFT JOIN 직원관리 s ON s.담당코드 = h.담당코드 "
                                 "WHERE h.Del_Chk = 0 AND h.매장코드 = ? AND h.작업일자 >= ? AND h.작업일자 <= ? "
                                 "AND (h.전표종류 = 4 OR h.전표종류 = 5)");
    QVariantList b{store(), d(from), d(to)};
    const QString esc = Db::likeEscapeClause();
    switch (key) {
    case 0:
        break;
    case 1:
        sql += lineExists(QStringLiteral("i.비고 LIKE ?") + esc);
        b << Db::likeContains(text.trimmed());
        break;
    case 2:
        sql += lineExists(QStringLiteral("i.제품명 LIKE ?") + esc);
        b << namePattern(text);
        break;
    case 3:
        sql += QStringLiteral(" AND h.비고 LIKE ?") + esc;
        b << Db::likeContains(text.trimmed());
        break;
    default:
        inform(QStringLiteral("메세지"), QStringLiteral("검색키가 설정되지 않았습니다."));
        return {};
    }
    return rowsOrReport(QStringLiteral("cls전표마스터:DataLoad조정전표"), sql + listOrder(), b);
}

RecordList cls전표마스터::DataLoad결제전표(const QString &selector, const QString &from, const QString &to, const QString &partnerName)
{
    QString sql = listSelect();
    QVariantList b{store(), d(from), d(to)};
    const QString sel = selector.trimmed();
    if (sel == QStringLiteral("수금"))
        sql += QStringLiteral(" AND h.전표종류 = 6");
    else if (sel == QStringLiteral("결제"))
        sql += QStringLiteral(" AND h.전표종류 = 7");
    else
        sql += QStringLiteral(" AND (h.전표종류 = 6 OR h.전표종류 = 7)");
    if (!partnerName.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND p.거래처명 LIKE ?") + Db::likeEscapeClause();
        b << namePattern(partnerName);
    }
    sql += QStringLiteral(" ORDER BY h.작업일자 DESC, h.전표번호 DESC");
    return rowsOrReport(QStringLiteral("cls전표마스터:DataLoad결제전표"), sql, b);
}

RecordList cls전표마스터::DataLoad조정금액전표(const QString &from, const QString &to, const QString &partnerName, int partnerKind)
{
    QString sql = listSelect() + QStringLiteral(" AND h.전표종류 >= 8");
    QVariantList b{store(), d(from), d(to)};
    if (!partnerName.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND p.거래처명 LIKE ?") + Db::likeEscapeClause();
        b << namePattern(partnerName);
    }
    if (partnerKind == 0 || partnerKind == 1 || partnerKind == 3) {
        sql += QStringLiteral(" AND p.거래구분 = ?");
        b << partnerKind;
    }
    return rowsOrReport(QStringLiteral("cls전표마스터:DataLoad조정금액전표"), sql + listOrder(), b);
}

// ---------------------------------------------------------------- partner money

SlipReceivable cls전표마스터::Proc해당전표미수금(const QString &date, const QString &number)
{
    SlipReceivable r;
    try {
        const QString k = QStringLiteral("전표종류");
        QSqlQuery q = Db::run(QStringLiteral("SELECT SUM(") + SlipKind::sideMoneyCase(k, QStringLiteral("미대금"), false)
                                  + QStringLiteral("), SUM(") + SlipKind::sideMoneyCase(k, QStringLiteral("결제"), false)
                                  + QStringLiteral("), SUM(") + SlipKind::sideMoneyCase(k, QStringLiteral("미대금"), true)
                                  + QStringLiteral("), SUM(") + SlipKind::sideMoneyCase(k, QStringLiteral("결제"), true)
                                  + QStringLiteral(") FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"),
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
    const QString k = QStringLiteral("전표종류");
    QString sql = QStringLiteral("SELECT 거래처코드, SUM(") + SlipKind::directionCase(k, QStringLiteral("미대금"), 1)
                  + QStringLiteral(") AS 수미대금, SUM(") + SlipKind::directionCase(k, QStringLiteral("결제"), 1)
                  + QStringLiteral(") AS 수결제, SUM(") + SlipKind::directionCase(k, QStringLiteral("미대금"), -1)
                  + QStringLiteral(") AS 지미대금, SUM(") + SlipKind::directionCase(k, QStringLiteral("결제"), -1)
                  + QStringLiteral(") AS 지결제 FROM 전표마스터 WHERE Del_Chk = 0 AND 매장코드 = ? AND 작업일자 < ?");
    QVariantList b{store(), d(date)};
    if (!partner.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND 거래처코드 = ?");
        b << partner.trimmed();
    }
    sql += QStringLiteral(" GROUP BY 거래처코드 ORDER BY 거래처코드");
    return rowsOrReport(QStringLiteral("cls전표마스터:Proc거래처미수금"), sql, b);
}

RecordList cls전표마스터::Proc거래처원장(const QString &partner, const QString &from, const QString &to)
{
    return rowsOrReport(QStringLiteral("cls전표마스터:Proc거래처원장"),
                        QStringLiteral("SELECT 작업일자, 전표종류, 거래금액 AS 거래액, 현금 + 카드 + 할인 AS 결제액, 현금 AS 결제현금, "
                                       "카드 AS 결제카드, 할인 AS 결제할인, 미대금 AS 미결, 전표번호 FROM 전표마스터 "
                                       "WHERE 거래처코드 = ? AND 매장코드 = ? AND Del_Chk = 0 AND 작업일자 >= ? AND 작업일자 <= ? "
                                       "ORDER BY 작업일자, 전표번호"),
                        {partner.trimmed(), store(), d(from), d(to)});
}

RecordList cls전표마스터::proc이월금액(const QString &partner)
{
    return rowsOrReport(QStringLiteral("cls전표마스터:proc이월금액"),
                        QStringLiteral("SELECT 이월미수, 이월일자 FROM 거래처이월 WHERE 거래처코드 = ? ORDER BY 이월일자"),
                        {partner.trimmed()});
}

bool cls전표마스터::Proc거래처금액재계산(const QString &partner)
{
    const QString code = partner.trimmed();
    const bool ok = Db::transact([&] { SlipEffects::recalculatePartner(code); });
    if (!ok) {
        LastError = Db::lastError();
        inform(QStringLiteral("쟤계산오류"),
               QStringLiteral("거래처 금액 쟤계산시 오류가 발생하였습니다.\n\nCls전표마스터:Proc거래처금액재계산\n") + LastError,
               MsgIcon::Critical);
    }
    return ok;
}

bool cls전표마스터::Proc거래처금액재계산_전체(int partnerKind)
{
    QString sql = QStringLiteral("SELECT 거래처코드 FROM 거래처마스터");
    QVariantList b;
    if (partnerKind >= 0) {
        sql += QStringLiteral(" WHERE 거래구분 = ?");
        b << partnerKind;
    }
    sql += QStringLiteral(" ORDER BY 거래처코드");
    const RecordList partners = rowsOrReport(QStringLiteral("cls전표마스터:Proc거래처금액재계산"), sql, b);
    const int n = int(partners.size());
    sink().progress(QStringLiteral("거래처 집계 및 미수금/거래금액을 다시 계산합니다."), 0, n);
    for (int i = 0; i < n; ++i) {
        sink().progress(QStringLiteral("전체건수: ") + QString::number(n) + QStringLiteral(" 건"), i + 1, n);
        if (!Proc거래처금액재계산(ValueUtility::text(partners.at(i), QStringLiteral("거래처코드")))) {
            sink().progressDone();
            return false;
        }
    }
    sink().progressDone();
    inform(QStringLiteral("거래처재계산"), QStringLiteral("작업 완료"));
    return true;
}

// ---------------------------------------------------------------- summaries

QString cls전표마스터::moneySumsSql(const QString &source, const QString &groupExpr, const QString &where)
{
    // One kind's column, a side's trade (the kind less its returns), or a
    // side's money including payments; the signs come from the kind table.
    enum Of { Kind0, Kind1, Kind2, Kind3, Kind6 = 6, Kind7 = 7, SalesTrade, PurchaseTrade, SalesMoney, PurchaseMoney };
    auto sum = [](const char *colName, Of of) -> QString {
        const QString col = QString::fromUtf8(colName);
        const QString k = QStringLiteral("전표종류");
        switch (of) {
        case SalesTrade: return QStringLiteral("SUM(") + SlipKind::sideTurnoverCase(k, col, false) + QLatin1Char(')');
        case PurchaseTrade: return QStringLiteral("SUM(") + SlipKind::sideTurnoverCase(k, col, true) + QLatin1Char(')');
        case SalesMoney: return QStringLiteral("SUM(") + SlipKind::sideMoneyNetCase(k, col, false) + QLatin1Char(')');
        case PurchaseMoney: return QStringLiteral("SUM(") + SlipKind::sideMoneyNetCase(k, col, true) + QLatin1Char(')');
        default:
            return QStringLiteral("SUM(CASE WHEN 전표종류 = ") + QString::number(int(of)) + QStringLiteral(" THEN ") + col
                   + QStringLiteral(" ELSE 0 END)");
        }
    };
    QStringList cols;
    if (!groupExpr.isEmpty())
        cols << groupExpr + QStringLiteral(" AS 일자");
    cols << sum("거래금액", Kind1) + QStringLiteral(" AS 매출금액") << sum("거래금액", Kind2) + QStringLiteral(" AS 반입금액")
         << sum("거래금액", Kind0) + QStringLiteral(" AS 매입금액") << sum("거래금액", Kind3) + QStringLiteral(" AS 반출금액")
         << sum("현금", SalesMoney) + QStringLiteral(" AS 매출현금") << sum("카드", SalesMoney) + QStringLiteral(" AS 매출카드")
         << sum("할인", SalesTrade) + QStringLiteral(" AS 매출할인") << sum("송금", SalesMoney) + QStringLiteral(" AS 매출송금")
         << sum("미대금", SalesTrade) + QStringLiteral(" AS 매출미수") << sum("결제", Kind6) + QStringLiteral(" AS 수금결제")
         << sum("현금 + 카드", SalesTrade) + QStringLiteral(" AS 매출결제")
         << sum("현금", PurchaseMoney) + QStringLiteral(" AS 매입현금") << sum("카드", PurchaseMoney) + QStringLiteral(" AS 매입카드")
         << sum("할인", PurchaseTrade) + QStringLiteral(" AS 매입할인") << sum("송금", PurchaseMoney) + QStringLiteral(" AS 매입송금")
         << sum("미대금", PurchaseTrade) + QStringLiteral(" AS 매입미수") << sum("결제", Kind7) + QStringLiteral(" AS 지급결제")
         << sum("현금 + 카드", PurchaseTrade) + QStringLiteral(" AS 매입결제")
         // The closing tables hold one row per group of slips with its count.
         << (source.startsWith(QStringLiteral("SM")) ? QStringLiteral("COALESCE(SUM(건수), 0) AS 건수") : QStringLiteral("COUNT(*) AS 건수"));
    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + source
                  + QStringLiteral(" WHERE ") + where;
    if (!groupExpr.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + groupExpr + QStringLiteral(" ORDER BY ") + groupExpr;
    return sql;
}

namespace {
QString slipWhere(QVariantList &b, const QString &from, const QString &to, const QString &staff, bool skipRevaluation)
{
    QString w = QStringLiteral("Del_Chk = 0 AND 매장코드 = ? AND 작업일자 >= ? AND 작업일자 <= ?");
    b << store() << d(from) << d(to);
    if (!staff.trimmed().isEmpty()) {
        w += QStringLiteral(" AND 담당코드 = ?");
        b << staff.trimmed();
    }
    if (skipRevaluation)
        w += QStringLiteral(" AND COALESCE(재고단가여부, 0) <> 1");
    return w;
}
QString unit(bool byMonth) { return byMonth ? QStringLiteral("substr(작업일자, 1, 6)") : QStringLiteral("작업일자"); }
}

RecordList cls전표마스터::Procr금액집계(const QString &from, const QString &to, const QString &staff)
{
    QVariantList b;
    const QString w = slipWhere(b, from, to, staff, false);
    return rowsOrReport(QStringLiteral("cls전표마스터:Procr금액집계"), moneySumsSql(QStringLiteral("전표마스터"), QString(), w), b);
}

RecordList cls전표마스터::Procr월별집계(const QString &from, const QString &to, const QString &staff)
{
    try {
        ensureMonthlyView();
    } catch (const SqlError &e) {
        logError(QStringLiteral("cls전표마스터:Procr월별집계"), e.text);
        return {};
    }
    QVariantList b;
    const QString w = slipWhere(b, from, to, staff, false);
    return rowsOrReport(QStringLiteral("cls전표마스터:Procr월별집계"), moneySumsSql(QStringLiteral("월별집계질의"), QStringLiteral("월"), w), b);
}

RecordList cls전표마스터::proc현금집계_마감후(const QString &from, const QString &to)
{
    QVariantList b{store(), d(from), d(to)};
    return rowsOrReport(QStringLiteral("cls전표마스터:proc현금집계_마감후"),
                        moneySumsSql(QStringLiteral("SM현금마감집계"), QStringLiteral("작업일자"),
                                     QStringLiteral("매장코드 = ? AND 작업일자 >= ? AND 작업일자 <= ?")),
                        b);
}

RecordList cls전표마스터::집계통계월별(const QString &from, const QString &to)
{
    QVariantList b{store(), d(from), d(to)};
    return rowsOrReport(QStringLiteral("cls전표마스터:집계통계월별"),
                        moneySumsSql(QStringLiteral("SM전표입출마감"), QStringLiteral("substr(작업일자, 1, 6)"),
                                     QStringLiteral("매장코드 = ? AND 작업일자 >= ? AND 작업일자 <= ?")),
                        b);
}

RecordList cls전표마스터::proc현금집계_마감전(const QString &from, const QString &to)
{
    QVariantList b;
    const QString w = slipWhere(b, from, to, QString(), false);
    return rowsOrReport(QStringLiteral("cls전표마스터:proc현금집계_마감전"), moneySumsSql(QStringLiteral("전표마스터"), unit(false), w), b);
}

RecordList cls전표마스터::집계통계월별_마감전(const QString &from, const QString &to)
{
    QVariantList b;
    const QString w = slipWhere(b, from, to, QString(), false);
    return rowsOrReport(QStringLiteral("cls전표마스터:집계통계월별_마감전"), moneySumsSql(QStringLiteral("전표마스터"), unit(true), w), b);
}

RecordList cls전표마스터::Proc매출및참고집계_마감전(const QString &from, const QString &to, bool byMonth, const QString &staff)
{
    QVariantList b;
    const QString w = slipWhere(b, from, to, staff, true);
    QVariantList b2;
    const QString w2 = slipWhere(b2, from, to, staff, true);
    const QString u = unit(byMonth);
    QString lineUnit = u;
    lineUnit.replace(QStringLiteral("작업일자"), QStringLiteral("h.작업일자"));
    const QString sql = QStringLiteral("SELECT a.*, COALESCE(p.이익금, 0) AS 매출이익 FROM (") + moneySumsSql(QStringLiteral("전표마스터"), u, w)
                        + QStringLiteral(") a LEFT JOIN (SELECT ") + lineUnit
                        + QStringLiteral(" AS 일자, SUM(i.이익금) AS 이익금 FROM 입출상품 i JOIN (SELECT * FROM 전표마스터 WHERE ") + w2
                        + QStringLiteral(") h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 WHERE i.Del_Chk = 0 GROUP BY ") + lineUnit
                        + QStringLiteral(") p ON p.일자 = a.일자 ORDER BY a.일자");
    return rowsOrReport(QStringLiteral("cls전표마스터:Proc매출및참고집계_마감전"), sql, b + b2);
}

RecordList cls전표마스터::Proc판매자집계_마감전(const QString &from, const QString &to)
{
    QVariantList b;
    const QString w = slipWhere(b, from, to, QString(), true);
    QVariantList b2;
    const QString w2 = slipWhere(b2, from, to, QString(), true);
    const QString sql =
        QStringLiteral("SELECT a.담당코드, s.담당자명, a.매출금액, a.매출할인, a.미수, COALESCE(p.이익금, 0) AS 판매이익 FROM ("
                       "SELECT 담당코드, SUM(")
        + SlipKind::sideTurnoverCase(QStringLiteral("전표종류"), QStringLiteral("거래금액"), false) + QStringLiteral(") AS 매출금액, SUM(")
        + SlipKind::sideTurnoverCase(QStringLiteral("전표종류"), QStringLiteral("할인"), false) + QStringLiteral(") AS 매출할인, SUM(")
        + SlipKind::sideTurnoverCase(QStringLiteral("전표종류"), QStringLiteral("미대금"), false)
        + QStringLiteral(") AS 미수 FROM 전표마스터 WHERE ")
        + w
        + QStringLiteral(" AND 전표종류 IN (1, 2) GROUP BY 담당코드) a LEFT JOIN (SELECT h.담당코드, SUM(i.이익금) AS 이익금 FROM 입출상품 i "
                         "JOIN (SELECT * FROM 전표마스터 WHERE ")
        + w2
        + QStringLiteral(" AND 전표종류 IN (1, 2)) h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 WHERE i.Del_Chk = 0 "
                         "GROUP BY h.담당코드) p ON p.담당코드 = a.담당코드 LEFT JOIN 직원관리 s ON s.담당코드 = a.담당코드 ORDER BY a.담당코드");
    return rowsOrReport(QStringLiteral("cls전표마스터:Proc판매자집계_마감전"), sql, b + b2);
}

Money cls전표마스터::Proc이익금계산(const QString &from, const QString &to, const QString &staff)
{
    QVariantList b;
    const QString w = slipWhere(b, from, to, staff, true);
    return Money::fromDb(Db::scalar(QStringLiteral("SELECT SUM(i.이익금) FROM 입출상품 i JOIN (SELECT * FROM 전표마스터 WHERE ") + w
                                        + QStringLiteral(") h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 WHERE i.Del_Chk = 0"),
                                    b));
}

RecordList cls전표마스터::Proc현금입출세부내역_마감전(const QString &from, const QString &to, bool byMonth)
{
    QVariantList b;
    const QString w = slipWhere(b, from, to, QString(), false);
    return rowsOrReport(QStringLiteral("cls전표마스터:Proc현금입출세부내역_마감전"), moneySumsSql(QStringLiteral("전표마스터"), unit(byMonth), w), b);
}

RecordList cls전표마스터::proc매입매출현황_마감전(const QString &from, const QString &to, bool byMonth)
{
    QVariantList b;
    const QString w = slipWhere(b, from, to, QString(), true);
    return rowsOrReport(QStringLiteral("cls전표마스터:proc매입매출현황_마감전"), moneySumsSql(QStringLiteral("전표마스터"), unit(byMonth), w), b);
}
