#include "closing/cls현금시제마감.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Dialect.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include <QDateTime>
#include <QSqlRecord>

namespace {
// Span ends as slips stamp 거래시간: "yyyy-MM-dd HH:mm:ss". A time given to
// the minute covers that whole minute.
QString spanEnd(const QString &t, bool end)
{
    QString s = t.trimmed();
    if (s.size() >= 8 && !s.contains(QLatin1Char('-')))
        s = s.left(4) + QLatin1Char('-') + s.mid(4, 2) + QLatin1Char('-') + s.mid(6);
    if (s.size() == 10)
        s += end ? QStringLiteral(" 23:59:59") : QStringLiteral(" 00:00:00");
    else if (s.size() == 16)
        s += end ? QStringLiteral(":59") : QStringLiteral(":00");
    return s;
}

QString scopeFilter(const CashScope &scope, QVariantList *binds)
{
    if (!scope.staffCode.isEmpty() && scope.staffCode != cls현금시제마감::wholeShopCode()) {
        *binds << scope.staffCode;
        return QStringLiteral(" AND 전.담당코드 = ?");
    }
    if (!scope.pcName.isEmpty()) {
        *binds << scope.pcName;
        return QStringLiteral(" AND 전.피씨명 = ?");
    }
    return {};
}

QString nextOf(const QString &sql, int width)
{
    const QString max = Db::scalar(sql, {}, QString()).toString();
    return QStringLiteral("%1").arg(ValueUtility::leadingNumber(max) + 1, width, 10, QLatin1Char('0'));
}

const QString kTitleDeleteError = QStringLiteral("삭제오류");
}

QString cls현금시제마감::nextCode()
{
    return nextOf(QStringLiteral("SELECT MAX(시제코드) FROM 현금시제마감"), 6);
}

bool cls현금시제마감::RecordSelect(const QString &code)
{
    const Db::Rows rows = Db::select(QStringLiteral("SELECT 시제코드, 마감자코드, 시작일시, 종료일시, 전잔, 매출합계, 입금, 잔고, Del_Chk "
                                                    "FROM 현금시제마감 WHERE 시제코드 = ? AND Del_Chk = 0"),
                                     {code});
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
    const QString title = QStringLiteral("시제마감");
    if (!시제코드.isEmpty()) {
        inform(title, QStringLiteral("이미 저장된 시제마감입니다. 고치려면 삭제한 뒤 새로 마감하십시오."), MsgIcon::Warning);
        return false;
    }
    const QString from = spanEnd(시작일시, false);
    const QString to = spanEnd(종료일시, true);
    const QDateTime f = QDateTime::fromString(from, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime t = QDateTime::fromString(to, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!f.isValid() || !t.isValid() || f > t) {
        inform(title, QStringLiteral("시작일시와 종료일시를 바르게 입력하십시오."), MsgIcon::Warning);
        return false;
    }
    const QString closer = 마감자코드.isEmpty() ? wholeShopCode() : 마감자코드;
    잔고 = balance(전잔, 매출합계, 입금);
    QString code;
    bool duplicate = false;
    const bool ok = Db::transact([&] {
        duplicate = false;
        // Two tills closing the same span at once: the second sees the first.
        Dialect::lockTable(QStringLiteral("현금시제마감"));
        if (Db::exists(QStringLiteral("SELECT 1 FROM 현금시제마감 WHERE 마감자코드 = ? AND 시작일시 = ? AND 종료일시 = ? AND Del_Chk = 0"),
                       {closer, from, to})) {
            duplicate = true;
            return;
        }
        code = nextCode();
        Db::run(QStringLiteral("INSERT INTO 현금시제마감 (시제코드, 마감자코드, 시작일시, 종료일시, 전잔, 매출합계, 입금, 잔고, Del_Chk) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                {code, closer, from, to, 전잔.toDb(), 매출합계.toDb(), 입금.toDb(), 잔고.toDb()});
    });
    if (duplicate) {
        inform(title, QStringLiteral("같은 담당자와 기간의 시제마감이 이미 있습니다. 고치려면 삭제한 뒤 새로 마감하십시오."), MsgIcon::Warning);
        return false;
    }
    if (!ok) {
        inform(title, QStringLiteral("시제마감을 저장하지 못했습니다.\n") + Db::lastError(), MsgIcon::Critical);
        return false;
    }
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
        inform(kTitleDeleteError, QStringLiteral("삭제할 시제마감 자료가 존재하지 않습니다"), MsgIcon::Warning);
        return false;
    }
    if (!ask(QStringLiteral("삭제문의"),
             QStringLiteral("시작시간: ") + row.시작일시 + QStringLiteral(" - 종료시간: ") + row.종료일시 + QStringLiteral(" 자료를 정말 삭제하시겠습니까?")))
        return false;
    return Db::exec(QStringLiteral("UPDATE 현금시제마감 SET Del_Chk = 1 WHERE 시제코드 = ?"), {code});
}

CashQuery cls현금시제마감::listQuery(const QString &from, const QString &to, const QString &staffCode)
{
    CashQuery q;
    q.sql = QStringLiteral("SELECT 현.시작일시 AS 시작일, 현.종료일시 AS 종료일, 현.시제코드, 현.마감자코드, 현.시작일시, 현.종료일시, "
                           "현.전잔, 현.매출합계, 현.입금, 현.잔고, 현.Del_Chk, "
                           "CASE WHEN 직.담당자명 IS NULL THEN '합계마감' ELSE 직.담당자명 END AS 담당자 "
                           "FROM 현금시제마감 현 LEFT JOIN 직원관리 직 ON 현.마감자코드 = 직.담당코드 "
                           "WHERE 현.시작일시 >= ? AND 현.종료일시 <= ? AND 현.Del_Chk = 0");
    q.binds = {spanEnd(from, false), spanEnd(to, true)};
    if (!staffCode.isEmpty()) {
        q.sql += QStringLiteral(" AND 현.마감자코드 = ?");
        q.binds << staffCode;
    }
    q.sql += QStringLiteral(" ORDER BY 현.시작일시, 현.시제코드");
    return q;
}

Money cls현금시제마감::takings(const QString &from, const QString &to, const CashScope &scope)
{
    QVariantList binds{spanEnd(from, false), spanEnd(to, true)};
    QString sql = QStringLiteral("SELECT SUM(CASE WHEN 전.전표종류 = 1 THEN COALESCE(전.현금, 0) + COALESCE(전.카드, 0) ELSE 0 END) "
                                 "- SUM(CASE WHEN 전.전표종류 = 2 THEN COALESCE(전.현금, 0) + COALESCE(전.카드, 0) ELSE 0 END) AS 결제 "
                                 "FROM 전표마스터 전 WHERE 전.거래시간 BETWEEN ? AND ? AND 전.Del_Chk = 0");
    sql += scopeFilter(scope, &binds);
    return Money::fromDb(Db::scalar(sql, binds));
}

Money cls현금시제마감::lastBalance(const QString &closerCode)
{
    const Db::Rows rows = Db::select(QStringLiteral("SELECT 잔고 FROM 현금시제마감 WHERE 마감자코드 = ? AND Del_Chk = 0 "
                                                    "ORDER BY 종료일시 DESC, 시제코드 DESC LIMIT 1"),
                                     {closerCode.isEmpty() ? wholeShopCode() : closerCode});
    return rows.isEmpty() ? Money() : Money::fromDb(rows.first().value(0));
}

QList<QPair<QString, QString>> cls현금시제마감::staffList()
{
    QList<QPair<QString, QString>> out;
    for (const QVariantList &r : Db::select(QStringLiteral("SELECT 담당코드, 담당자명 FROM 직원관리 ORDER BY 담당자명, 담당코드")))
        out << qMakePair(r.value(0).toString(), r.value(1).toString());
    return out;
}

QString cls현금시제마감::lastEnd(const QString &closerCode)
{
    return Db::scalar(QStringLiteral("SELECT MAX(종료일시) FROM 현금시제마감 WHERE 마감자코드 = ? AND Del_Chk = 0"),
                      {closerCode.isEmpty() ? wholeShopCode() : closerCode}, QString())
        .toString();
}

QString cls현금시제마감::reportColumns()
{
    return QStringLiteral("상품분류 text(50), 매출총액 Money, 현금 Money, 카드 Money, 할인 Money, 외상 Money");
}

QList<QVariantList> cls현금시제마감::reportRows(const QString &from, const QString &to, const CashScope &scope)
{
    QList<QVariantList> out;
    QVariantList binds{spanEnd(from, false), spanEnd(to, true)};
    const QString filter = scopeFilter(scope, &binds);
    const QString amount = QStringLiteral("(COALESCE(입.수량, 0) * COALESCE(입.거래단가, 0) + COALESCE(입.세액, 0))");
    // Classes marked as removed leave their lines out; a line whose class is
    // unknown still counts, under an empty class name.
    const Db::Rows classes = Db::select(
        QStringLiteral("SELECT COALESCE(분.분류명칭, '') AS 분류명, SUM(CASE WHEN 전.전표종류 = 1 THEN ") + amount
            + QStringLiteral(" ELSE 0 END) - SUM(CASE WHEN 전.전표종류 = 2 THEN ") + amount
            + QStringLiteral(" ELSE 0 END) AS 매출총액 "
                             "FROM 입출상품 입 JOIN 전표마스터 전 ON 전.작업일자 = 입.작업일자 AND 전.전표번호 = 입.전표번호 "
                             "LEFT JOIN (SELECT 분류코드, MIN(분류명칭) AS 분류명칭 FROM 상품분류코드 "
                             "WHERE COALESCE(관리자_memo, '') NOT LIKE '%수정삭제' GROUP BY 분류코드) 분 ON 분.분류코드 = 입.제품분류 "
                             "WHERE 전.거래시간 BETWEEN ? AND ? AND 전.Del_Chk = 0 AND COALESCE(입.Del_Chk, 0) = 0 AND 전.전표종류 IN (1, 2) "
                             "AND NOT (분.분류코드 IS NULL AND EXISTS (SELECT 1 FROM 상품분류코드 d WHERE d.분류코드 = 입.제품분류 "
                             "AND d.관리자_memo LIKE '%수정삭제'))")
            + filter + QStringLiteral(" GROUP BY COALESCE(분.분류명칭, '') ORDER BY 1"),
        binds);
    for (const QVariantList &r : classes)
        out << QVariantList{r[0].toString(), QVariant::fromValue(Money::fromDb(r[1])), QVariant::fromValue(Money()),
                            QVariant::fromValue(Money()), QVariant::fromValue(Money()), QVariant::fromValue(Money())};
    auto net = [](const char *col) -> QString {
        const QString c = QStringLiteral("COALESCE(전.") + QString::fromUtf8(col) + QStringLiteral(", 0)");
        return QStringLiteral("SUM(CASE WHEN 전.전표종류 = 1 THEN ") + c + QStringLiteral(" WHEN 전.전표종류 = 2 THEN -") + c
            + QStringLiteral(" ELSE 0 END)");
    };
    QVariantList hb{spanEnd(from, false), spanEnd(to, true)};
    const QString hf = scopeFilter(scope, &hb);
    const Db::Rows pay = Db::select(QStringLiteral("SELECT ") + net("현금") + QStringLiteral(", ") + net("카드") + QStringLiteral(", ") + net("할인")
                                        + QStringLiteral(", ") + net("미대금")
                                        + QStringLiteral(" FROM 전표마스터 전 WHERE 전.거래시간 BETWEEN ? AND ? AND 전.Del_Chk = 0") + hf,
                                    hb);
    if (!pay.isEmpty()) {
        const QVariantList &p = pay.first();
        out << QVariantList{paymentRowLabel(), QVariant::fromValue(Money()), QVariant::fromValue(Money::fromDb(p[0])),
                            QVariant::fromValue(Money::fromDb(p[1])), QVariant::fromValue(Money::fromDb(p[2])),
                            QVariant::fromValue(Money::fromDb(p[3]))};
    }
    return out;
}

// ---- counter PCs

CashQuery CashPcs::listQuery()
{
    return {QStringLiteral("SELECT 피씨코드, 피씨명 FROM 피씨명 ORDER BY 피씨명"), {}};
}

QString CashPcs::nextCode()
{
    return nextOf(QStringLiteral("SELECT MAX(피씨코드) FROM 피씨명"), 3);
}

QStringList CashPcs::names()
{
    QStringList out;
    for (const QVariantList &r : Db::select(QStringLiteral("SELECT 피씨명 FROM 피씨명 ORDER BY 피씨명")))
        out << r.value(0).toString();
    return out;
}

namespace {
bool pcNameUsable(const QString &name, const QString &ownCode)
{
    const QString title = QStringLiteral("피씨명");
    if (name.trimmed().isEmpty()) {
        inform(title, QStringLiteral("피씨명을 입력하십시오."), MsgIcon::Warning);
        return false;
    }
    if (Db::exists(QStringLiteral("SELECT 1 FROM 피씨명 WHERE 피씨명 = ? AND 피씨코드 <> ?"), {name.trimmed(), ownCode.isEmpty() ? QStringLiteral("") : ownCode})) {
        inform(title, QStringLiteral("이미 등록된 피씨명입니다."), MsgIcon::Warning);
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
        code = nextCode();
        Db::run(QStringLiteral("INSERT INTO 피씨명 (피씨코드, 피씨명) VALUES (?, ?)"), {code, name.trimmed()});
    });
    return ok ? code : QString();
}

bool CashPcs::rename(const QString &code, const QString &name)
{
    if (code.isEmpty() || !pcNameUsable(name, code))
        return false;
    return Db::exec(QStringLiteral("UPDATE 피씨명 SET 피씨명 = ? WHERE 피씨코드 = ?"), {name.trimmed(), code});
}

bool CashPcs::remove(const QString &code)
{
    return !code.isEmpty() && Db::exec(QStringLiteral("DELETE FROM 피씨명 WHERE 피씨코드 = ?"), {code});
}

// ---- cash book

QString CashBook::nextNumber()
{
    return nextOf(QStringLiteral("SELECT MAX(현금출납번호) FROM 현금간이출납"), 8);
}

bool CashBook::exists(const QString &number)
{
    return !number.isEmpty() && Db::exists(QStringLiteral("SELECT 1 FROM 현금간이출납 WHERE 현금출납번호 = ?"), {number});
}

bool CashBook::save(CashBookEntry &e)
{
    const QString title = QStringLiteral("현금출납기록");
    const QString date = WorkDate::strip(e.작업일자);
    if (!WorkDate::toDate(date).isValid()) {
        inform(title, QStringLiteral("작업일자를 바르게 입력하십시오."), MsgIcon::Warning);
        return false;
    }
    if (e.입금액 < Money() || e.출금액 < Money()) {
        inform(title, QStringLiteral("금액은 0 이상으로 입력하십시오."), MsgIcon::Warning);
        return false;
    }
    if (e.입금액.isZero() && e.출금액.isZero()) {
        inform(title, QStringLiteral("입금액이나 출금액을 입력하십시오."), MsgIcon::Warning);
        return false;
    }
    QString number;
    const bool ok = Db::transact([&] {
        // Taken afresh on every attempt: a retry after another till took the
        // same new number must not overwrite that entry.
        number = e.현금출납번호.isEmpty() ? nextNumber() : e.현금출납번호;
        if (exists(number))
            Db::run(QStringLiteral("UPDATE 현금간이출납 SET 작업일자 = ?, 출납사유 = ?, 입금액 = ?, 출금액 = ?, Del_Chk = 0 WHERE 현금출납번호 = ?"),
                    {date, e.출납사유, e.입금액.toDb(), e.출금액.toDb(), number});
        else
            Db::run(QStringLiteral("INSERT INTO 현금간이출납 (현금출납번호, 작업일자, 출납사유, 입금액, 출금액, Del_Chk) VALUES (?, ?, ?, ?, ?, 0)"),
                    {number, date, e.출납사유, e.입금액.toDb(), e.출금액.toDb()});
    });
    if (!ok) {
        inform(title, QStringLiteral("현금출납 자료를 저장하지 못했습니다.\n") + Db::lastError(), MsgIcon::Critical);
        return false;
    }
    e.현금출납번호 = number;
    e.작업일자 = date;
    return true;
}

bool CashBook::remove(const QString &number)
{
    const Db::Rows rows = Db::select(QStringLiteral("SELECT 작업일자, 출납사유 FROM 현금간이출납 WHERE 현금출납번호 = ? AND Del_Chk = 0"), {number});
    if (number.isEmpty() || rows.isEmpty()) {
        inform(kTitleDeleteError, QStringLiteral("삭제할 현금출납 자료가 존재하지 않습니다"), MsgIcon::Warning);
        return false;
    }
    const QString entry = WorkDate::show(rows.first().value(0).toString()) + QLatin1Char(' ') + rows.first().value(1).toString();
    if (!ask(QStringLiteral("삭제문의"), entry + QStringLiteral(" 내역을 정말 삭제하시겠습니까?")))
        return false;
    return Db::exec(QStringLiteral("UPDATE 현금간이출납 SET Del_Chk = 1 WHERE 현금출납번호 = ?"), {number});
}

namespace {
QString bookWhere()
{
    return QStringLiteral(" FROM 현금간이출납 WHERE 작업일자 BETWEEN ? AND ? AND Del_Chk = 0 AND COALESCE(출납사유, '') LIKE ?")
        + Db::likeEscapeClause();
}
}

CashQuery CashBook::listQuery(const QString &from, const QString &to, const QString &text)
{
    return {QStringLiteral("SELECT 현금출납번호, 작업일자, 출납사유, 입금액, 출금액, "
                           "SUM(COALESCE(입금액, 0) - COALESCE(출금액, 0)) OVER (ORDER BY 작업일자, 현금출납번호) AS 잔액")
                + bookWhere() + QStringLiteral(" ORDER BY 작업일자, 현금출납번호"),
            {WorkDate::strip(from), WorkDate::strip(to), Db::likeContains(text)}};
}

CashBook::Totals CashBook::totals(const QString &from, const QString &to, const QString &text)
{
    Totals t;
    const Db::Rows rows = Db::select(QStringLiteral("SELECT SUM(입금액), SUM(출금액)") + bookWhere(),
                                     {WorkDate::strip(from), WorkDate::strip(to), Db::likeContains(text)});
    if (!rows.isEmpty()) {
        t.in = Money::fromDb(rows.first().value(0));
        t.out = Money::fromDb(rows.first().value(1));
    }
    return t;
}

QString CashBook::totalLabel()
{
    return QStringLiteral("금액 합계 ");
}
