/*
 * Builds the queries, totals and printed lists for three screens: the approval history, the
 * payment list and the card-company accounts. It also carries out the deposit mark and the
 * cancellation. CardHistoryLogic::load runs listQuery and keeps every row, with the card number
 * already passed through CardVault::shown. Only good rows (result 0, control 2 or 3) go into the
 * totals, and only credit types 0 and 1 go into the per-acquirer net that becomes the deposits.
 * footer and printRequest read the state left by the last load, so they follow it.
 * MerchantAccountLogic reuses the Query shape and works out each company's expected amount with
 * the same rate formula.
 */
#include "cards/CardHistory.h"
#include "cards/CardVault.h"
#include "cards/cls신용결제데이터.h"
#include "cards/cls신용결제시스템.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kTitle = u"메세지"_s;
QString shopName() { return settings().store.text(u"OfficeName"_s); }
// The same good-row test is written into the SQL of PaymentManageLogic::listQuery and
// approvedAmount, so a change here must be repeated there.
bool good(int result, int control) { return result == 0 && (control == 2 || control == 3); }
// "전체" is the first entry acquirers() returns, so choosing it from that list drops the acquirer
// filter, just as a blank value does.
bool allAcquirers(const QString &a) { return a.trimmed().isEmpty() || a.trimmed() == u"전체"_s; }
}

CardHistoryLogic::Query CardHistoryLogic::listQuery(const QString &from, const QString &to, const QString &acquirer)
{
    Query q;
    q.sql = u"SELECT 결제코드, 결제일자, 결제시간, 전문구분코드, CASE 전문구분코드 WHEN 0 THEN '신용승인' WHEN 1 THEN '신용취소' "
            "WHEN 11 THEN '직불승인' WHEN 12 THEN '직불취소' WHEN 21 THEN '수표조회' WHEN 27 THEN '현금영수증' "
            "WHEN 28 THEN '현금영수증취소' ELSE '' END AS 요청내역, 발급사, 매입사, 카드번호, 할부개월, 거래금액, 승인번호, 승인결과, "
            "응답거래제어코드, Chk_Memo, 오류내용, 입금여부, 신용확인종류 FROM 신용결제마스터 WHERE Del_Chk = 0 AND 결제일자 >= ? AND 결제일자 <= ?"_s;
    // Dates are stripped by WorkDate::strip and bound as parameters, and the range includes both
    // ends.
    q.binds = {WorkDate::strip(from), WorkDate::strip(to)};
    if (!allAcquirers(acquirer)) {
        q.sql += u" AND 매입사 = ?"_s;
        q.binds << acquirer.trimmed();
    }
    q.sql += u" ORDER BY 결제코드"_s;
    return q;
}

QStringList CardHistoryLogic::acquirers()
{
    // "전체" always comes first; a database error is swallowed and leaves that single entry.
    QStringList out{u"전체"_s};
    try {
        QSqlQuery q = Db::run(u"SELECT DISTINCT 매입사 FROM 신용결제마스터 WHERE Del_Chk = 0 AND 매입사 IS NOT NULL AND 매입사 <> '' ORDER BY 매입사"_s);
        while (q.next())
            out << q.value(0).toString();
    } catch (const SqlError &) {
    }
    return out;
}

bool CardHistoryLogic::load(const QString &from, const QString &to, const QString &acquirer)
{
    // Everything is reset before the query, so a failed load leaves empty totals rather than the
    // previous range's rows.
    m_rows.clear();
    m_totals = {};
    m_deposits.clear();
    // The stripped range is kept for printRequest, which prints it as the period.
    m_from = WorkDate::strip(from);
    m_to = WorkDate::strip(to);
    // Both the error path and the normal path close this progress message with progressDone.
    sink().progress(u"자료를 불러오는 중입니다....   잠시만 기다려주십시오"_s);
    const Query lq = listQuery(from, to, acquirer);
    QMap<QString, Money> perCompany;
    try {
        QSqlQuery q = Db::run(lq.sql, lq.binds);
        while (q.next()) {
            const QSqlRecord r = q.record();
            Row row;
            row.code = ValueUtility::text(r, u"결제코드"_s);
            row.issuer = ValueUtility::text(r, u"발급사"_s);
            row.acquirer = ValueUtility::text(r, u"매입사"_s);
            row.card = ValueUtility::text(r, u"카드번호"_s);
            row.months = ValueUtility::text(r, u"할부개월"_s);
            row.approvalNo = ValueUtility::text(r, u"승인번호"_s);
            row.memo = ValueUtility::text(r, u"Chk_Memo"_s);
            row.error = ValueUtility::text(r, u"오류내용"_s);
            row.type = r.value(u"전문구분코드"_s).toInt();
            row.result = r.value(u"승인결과"_s).toInt();
            row.control = r.value(u"응답거래제어코드"_s).toInt();
            row.amount = ValueUtility::money(r, u"거래금액"_s);
            // Rows hold only the form CardVault::shown returns for the type and 신용확인종류, so printed
            // lists never see the stored value.
            row.card = CardVault::shown(row.card, row.type, r.value(u"신용확인종류"_s).toInt());
            m_rows << row;
            // count includes failed rows too; the other totals below take good rows only.
            ++m_totals.count;
            if (!good(row.result, row.control))
                continue;
            // A cancel type adds to cancelled. A type with a cancel counterpart (cancelTypeOf >=
            // 0) adds to approved. A good row that is neither is counted only in count.
            if (cls신용결제데이터::isCancelType(row.type)) {
                ++m_totals.cancelCount;
                m_totals.cancelled += row.amount;
                // Only credit types move the per-acquirer net. Example: a type 0 of 50,000 and a
                // type 1 of 20,000 at one acquirer leave 30,000. Debit rows change the totals but
                // not the deposits.
                if (row.type == 1)
                    perCompany[row.acquirer] -= row.amount;
            } else if (cls신용결제데이터::cancelTypeOf(row.type) >= 0) {
                ++m_totals.approvedCount;
                m_totals.approved += row.amount;
                if (row.type == 0)
                    perCompany[row.acquirer] += row.amount;
            }
        }
    } catch (const SqlError &) {
        sink().progressDone();
        return false;
    }
    // QMap iterates in key order, so deposits are listed by company name, and each company costs
    // one rate lookup in 신용가맹점.
    for (auto it = perCompany.cbegin(); it != perCompany.cend(); ++it) {
        Deposit d;
        d.company = it.key();
        d.amount = it.value();
        d.rate = ValueUtility::toDouble(Db::scalar(u"SELECT 수수료율 FROM 신용가맹점 WHERE 카드사명 = ?"_s, {d.company}));
        // The rate is a percent. A net of 30,000 at 2.5 gives 30,000 - 750 = 29,250.
        d.expected = d.amount - d.amount * (d.rate / 100.0);
        m_deposits << d;
    }
    sink().progressDone();
    return true;
}

QString CardHistoryLogic::footer() const
{
    // Net is approved less cancelled. With 3 approvals of 90,000 and 1 cancellation of 20,000, the
    // footer ends with 합계 70,000.
    return u"승인 "_s + QString::number(m_totals.approvedCount) + u" 건  계: "_s + m_totals.approved.format() + u"   취소 "_s
        + QString::number(m_totals.cancelCount) + u" 건  계: "_s + m_totals.cancelled.format() + u"   합계: "_s + m_totals.net().format();
}

bool CardHistoryLogic::setDeposit(const QString &code, bool received)
{
    cls신용결제시스템 sys;
    cls신용결제데이터 r;
    // The deposit flag is refused for a record that FUN정상카드건 rejects, one that cannot be read, or
    // one whose memo marks it as cancelled.
    if (!sys.FUN정상카드건(code) || !r.RecordSelect(code) || r.Chk_Memo == u"승인취소"_s) {
        inform(kTitle, u"입금 처리를 할 수 없는 전표입니다"_s, MsgIcon::Warning);
        return false;
    }
    // 입금여부 is stored as 1 or 0, and the result is whatever Db::exec reports.
    return Db::exec(u"UPDATE 신용결제마스터 SET 입금여부 = ? WHERE 결제코드 = ?"_s, {received ? 1 : 0, code});
}

bool CardHistoryLogic::cancel(const QString &code, const QString &pin)
{
    cls신용결제데이터 r;
    // An unreadable code fails with no message; every later refusal warns the user.
    if (!r.RecordSelect(code))
        return false;
    cls신용결제시스템 sys;
    // Two checks find an earlier cancellation: the memo on this record, or a cancellation
    // Fun취소여부확인 finds for the approval number and date.
    if (r.Chk_Memo == u"승인취소"_s || sys.Fun취소여부확인(r.승인번호, r.결제일자)) {
        inform(kTitle, u"이미 승인취소가 된 건 입니다."_s, MsgIcon::Warning);
        return false;
    }
    if (!sys.Fun직접승인취소가능여부(code)) {
        inform(kTitle,
                    u"이 전표는 승인 직후 취소하는 경우가 아니므로 판매화면의 카드승인 기능에서\n"
                    "[결제종류]를 [승인취소]로 설정하여 승인취소를 받아야 합니다."_s,
                    MsgIcon::Warning);
        return false;
    }
    // The record must be the approval it claims to be, as when the number is typed.
    QString number = r.Fun카드번호();
    // Fun일치체크 must resolve to this very code. A match that lands on a different record is treated
    // as a mismatch.
    const QString matched = sys.Fun일치체크(r.승인번호, number, r.거래금액, r.결제일자);
    // The working copy of the number is overwritten with spaces once the match is done.
    number.fill(u' ');
    if (matched != code) {
        inform(kTitle, u"승인시의 정보와 일치하지 않습니다!"_s, MsgIcon::Warning);
        return false;
    }
    // The user's confirmation is the last step before anything is sent.
    if (!ask(kTitle, u"승인취소를 요청하시겠습니까?"_s))
        return false;
    sink().progress(u"승인 취소를 요청하고 있는 중입니다....   잠시만 기다려주십시오"_s);
    const QString no = sys.Action승인취소(code, pin);
    sink().progressDone();
    // Success means Action승인취소 returned an approval number.
    return !no.isEmpty();
}

// The order must follow the Kind values 0, 1 and 2.
QStringList PaymentManageLogic::kindNames() { return {u"전체"_s, u"신용카드"_s, u"현금영수증"_s}; }

CardHistoryLogic::Query PaymentManageLogic::listQuery(const QString &from, const QString &to, int kind)
{
    CardHistoryLogic::Query q;
    // The query keeps good approvals not marked 승인취소 and not followed by a good cancellation row
    // (type 1, 12 or 28, control 2) whose 비밀번호 equals this 승인번호 and whose date is on or after it.
    // 결제시간 is shown as HH:MM:SS when it has six characters.
    q.sql = u"SELECT m.결제코드, m.결제일자, CASE WHEN LENGTH(m.결제시간) = 6 THEN SUBSTR(m.결제시간, 1, 2) || ':' || "
            "SUBSTR(m.결제시간, 3, 2) || ':' || SUBSTR(m.결제시간, 5, 2) ELSE m.결제시간 END AS 결제시간, m.전문구분코드, CASE m.전문구분코드 WHEN 0 THEN '신용승인' "
            "WHEN 11 THEN '직불승인' WHEN 27 THEN '현금영수증' ELSE '' END AS 요청내역, m.카드번호, m.할부개월, m.거래금액, "
            "m.승인번호, m.발급사, m.전표정보 FROM 신용결제마스터 m WHERE m.Del_Chk = 0 AND m.승인결과 = 0 "
            "AND (m.응답거래제어코드 = 2 OR m.응답거래제어코드 = 3) AND COALESCE(m.Chk_Memo, '') <> '승인취소' "
            "AND m.결제일자 >= ? AND m.결제일자 <= ? "
            "AND NOT EXISTS (SELECT 1 FROM 신용결제마스터 c WHERE c.전문구분코드 IN (1, 12, 28) AND c.응답거래제어코드 = 2 "
            "AND c.승인결과 = 0 AND c.비밀번호 = m.승인번호 AND c.결제일자 >= m.결제일자)"_s;
    q.binds = {WorkDate::strip(from), WorkDate::strip(to)};
    // Any kind other than Cards or CashReceipts falls to the last branch, which lists types 0, 11
    // and 27.
    if (kind == Cards)
        q.sql += u" AND m.전문구분코드 IN (0, 11)"_s;
    else if (kind == CashReceipts)
        q.sql += u" AND m.전문구분코드 = 27"_s;
    else
        q.sql += u" AND m.전문구분코드 IN (0, 11, 27)"_s;
    // The newest payment code comes first.
    q.sql += u" ORDER BY m.결제코드 DESC"_s;
    return q;
}

QString CardHistoryLogic::requestText(int messageType)
{
    switch (messageType) {
    case 0: return u"신용승인"_s;
    case 1: return u"신용취소"_s;
    case 11: return u"직불승인"_s;
    case 12: return u"직불취소"_s;
    case 21: return u"수표조회"_s;
    case 27: return u"현금영수증"_s;
    case 28: return u"현금영수증취소"_s;
    // An unlisted type comes back as its number; 5 becomes "5".
    default: return QString::number(messageType);
    }
}

ReportRequest CardHistoryLogic::printRequest(int kind) const
{
    ReportRequest rq;
    // Kind 0 picks the inquiry form and title. Any other value picks the submission form and
    // title, and only kind 1 drops failed rows.
    const QString name = kind == 0 ? u"신용내역조회용"_s : u"신용내역제출용"_s;
    rq.reportFile = name;
    rq.columns = u"요청내역 text(20), 카드사 text(30), 매입사 text(30), 카드번호 text(30), 금액 money, 할부 text(4), 승인번호 text(20), "
                 "요청결과 text(60)"_s;
    for (const Row &r : m_rows) {
        // A submission carries good records only.
        if (kind == 1 && !good(r.result, r.control))
            continue;
        // A good row shows "정상", or its memo when the memo is 승인취소. A failed row shows the error
        // text, or the memo when there is no error text.
        const QString outcome = good(r.result, r.control) ? (r.memo == u"승인취소"_s ? r.memo : u"정상"_s)
                                                          : (r.error.isEmpty() ? r.memo : r.error);
        // The values are in the same order as the columns string above.
        rq.rows << QVariantList{requestText(r.type), r.issuer, r.acquirer, r.card, r.amount.toDb(), r.months,
                                r.approvalNo, outcome};
    }
    rq.windowTitle = kind == 0 ? u"신용승인내역 조회"_s : u"신용승인내역 제출"_s;
    rq.formulas = {{u"타이틀"_s, rq.windowTitle},
                   {u"매장명"_s, shopName()},
                   {u"조회기간"_s, WorkDate::show(m_from) + u" ~ "_s + WorkDate::show(m_to)}};
    return rq;
}

CardHistoryLogic::Query MerchantAccountLogic::listQuery(const QString &search)
{
    CardHistoryLogic::Query q;
    q.sql = u"SELECT 가맹코드, 카드사명, 가맹점번호, 수수료율, 통장명, 입금액 FROM 신용가맹점"_s;
    const QString s = search.trimmed();
    if (!s.isEmpty()) {
        // The input is escaped so % and _ typed by the user match literally. The one pattern is
        // bound twice, matching either the company name or the account name.
        q.sql += u" WHERE 카드사명 LIKE ?"_s + Db::likeEscapeClause() + u" OR 통장명 LIKE ?"_s + Db::likeEscapeClause();
        const QString pattern = u"%"_s + Db::likeEscape(s) + u"%"_s;
        q.binds = {pattern, pattern};
    }
    q.sql += u" ORDER BY 가맹코드"_s;
    return q;
}

Money MerchantAccountLogic::approvedAmount(const QString &company)
{
    // Only credit types 0 and 1 are counted, over all dates, for good records of that acquirer.
    return ValueUtility::money(Db::scalar(
        u"SELECT SUM(CASE WHEN 전문구분코드 = 0 THEN 거래금액 ELSE 0 END) - SUM(CASE WHEN 전문구분코드 = 1 THEN 거래금액 ELSE 0 END) "
        "FROM 신용결제마스터 WHERE Del_Chk = 0 AND 매입사 = ? AND 승인결과 = 0 AND 응답거래제어코드 IN (2, 3)"_s,
        {company}));
}

bool MerchantAccountLogic::save(int workKind, const QString &code, const QString &company, const QString &merchantNo, double rate,
                                const QString &account, Money deposited, QString *savedCode)
{
    if (company.trimmed().isEmpty()) {
        inform(kTitle, u"카드사명을 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    // The rate must lie in the range 0 to under 100.
    if (rate < 0 || rate >= 100) {
        inform(kTitle, u"수수료율은 0 이상 100 미만으로 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    cls신용가맹점 m;
    // A change needs an existing record; reading it also loads the fields that are overwritten
    // below.
    if (workKind == 1 && (code.isEmpty() || !m.RecordSelect(code))) {
        inform(kTitle, u"수정할 가맹점을 선택하십시오."_s, MsgIcon::Warning);
        return false;
    }
    // An add passes an empty code, and savedCode receives whatever 가맹코드 holds after UpDate.
    m.가맹코드 = workKind == 1 ? code : QString();
    m.카드사명 = company.trimmed();
    m.가맹점번호 = merchantNo.trimmed();
    m.수수료율 = rate;
    m.통장명 = account.trimmed();
    m.입금액 = deposited;
    const bool ok = m.UpDate(workKind);
    if (ok && savedCode)
        *savedCode = m.가맹코드;
    return ok;
}

bool MerchantAccountLogic::remove(const QString &code)
{
    cls신용가맹점 m;
    if (code.isEmpty() || !m.RecordSelect(code))
        return false;
    // The question names the account (통장명) and defaults to No. Work kind 2 is the value used for
    // removal.
    if (!askDefaultNo(kTitle, m.통장명 + u"를 정말 삭제하시겠습니까?"_s))
        return false;
    return m.UpDate(2);
}

ReportResult MerchantAccountLogic::print(const QString &search)
{
    ReportRequest rq;
    rq.reportFile = u"신용가맹점"_s;
    rq.columns = u"카드사명 text(30), 가맹점번호 text(30), 수수료율 double, 통장명 text(40), 수령예정액 money"_s;
    const CardHistoryLogic::Query lq = listQuery(search);
    try {
        QSqlQuery q = Db::run(lq.sql, lq.binds);
        while (q.next()) {
            const QSqlRecord r = q.record();
            const QString company = ValueUtility::text(r, u"카드사명"_s);
            const double rate = ValueUtility::toDouble(r, u"수수료율"_s);
            // This runs one extra query per listed company. The expected amount uses the same rate
            // formula as the deposits in load.
            const Money approved = approvedAmount(company);
            rq.rows << QVariantList{company, ValueUtility::text(r, u"가맹점번호"_s), rate, ValueUtility::text(r, u"통장명"_s),
                                    (approved - approved * (rate / 100.0)).toDb()};
        }
    } catch (const SqlError &) {
        return ReportResult::Failed;
    }
    rq.windowTitle = u"신용가맹점 목록"_s;
    // The period shows the current work date, not a range.
    rq.formulas = {{u"타이틀"_s, rq.windowTitle}, {u"매장명"_s, shopName()}, {u"조회기간"_s, WorkDate::show(Clock::workDate())}};
    return Report::run(rq);
}
