/*
 * Reads and writes rows of 신용결제마스터, 신용가맹점정보 and 신용가맹점 through Db. A request is inserted under a
 * new 결제코드 with its number sealed and masked, and its answer later updates the same row; the list,
 * reprint and cancellation helpers read those rows back. Codes and serial numbers are the highest
 * stored value plus one, zero-padded. Most readers catch SqlError and return false or an empty
 * result, while linkSlip lets it reach the caller's transaction.
 */
#include "cards/cls신용결제데이터.h"
#include "cards/CardVault.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include <QSqlRecord>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kTitle = u"메세지"_s;

cls신용결제데이터 fromRecord(const QSqlRecord &r)
{
    using namespace ValueUtility;
    cls신용결제데이터 d;
    d.결제일자 = text(r, u"결제일자"_s);
    d.결제코드 = text(r, u"결제코드"_s);
    d.일련번호 = text(r, u"일련번호"_s);
    d.카드번호 = text(r, u"카드번호"_s);
    d.유효기간 = text(r, u"유효기간"_s);
    d.할부개월 = text(r, u"할부개월"_s);
    d.거래금액 = money(r, u"거래금액"_s);
    d.전문구분코드 = toInt(r, u"전문구분코드"_s);
    d.요청거래제어코드 = text(r, u"요청거래제어코드"_s);
    d.전거래구분코드 = toInt(r, u"전거래구분코드"_s);
    d.승인결과 = toInt(r, u"승인결과"_s);
    d.Del_Chk = toInt(r, u"Del_Chk"_s);
    d.Up_Date = text(r, u"Up_Date"_s);
    d.Chk_Memo = text(r, u"Chk_Memo"_s);
    d.승인번호 = text(r, u"승인번호"_s);
    d.Swpie = text(r, u"Swpie"_s);
    d.응답거래제어코드 = toInt(r, u"응답거래제어코드"_s);
    d.신용확인종류 = toInt(r, u"신용확인종류"_s);
    d.비밀번호 = text(r, u"비밀번호"_s);
    d.입금여부 = toInt(r, u"입금여부"_s);
    d.오류내용 = text(r, u"오류내용"_s);
    d.발급사 = text(r, u"발급사"_s);
    d.매입사 = text(r, u"매입사"_s);
    d.결제시간 = text(r, u"결제시간"_s);
    d.인쇄횟수 = toInt(r, u"인쇄횟수"_s);
    d.가맹점번호 = text(r, u"가맹점번호"_s);
    d.알림 = text(r, u"알림"_s);
    d.알림3 = text(r, u"알림3"_s);
    d.전표정보 = text(r, u"전표정보"_s);
    d.전표일련번호 = text(r, u"전표일련번호"_s);
    d.결제아이디 = text(r, u"결제아이디"_s);
    d.금액 = money(r, u"금액"_s);
    d.전결제정보 = text(r, u"전결제정보"_s);
    d.카드번호암호 = text(r, u"카드번호암호"_s);
    return d;
}

// Highest text key plus one with leading zeros; "1" formatted when none.
QString nextNumber(const QVariant &highest, int width)
{
    bool ok = false;
    const qlonglong n = ValueUtility::text(highest).trimmed().toLongLong(&ok);
    // A non-numeric or null maximum counts as 0. With width 10, "0000000041" gives "0000000042"
    // and an empty table gives "0000000001". Keeping every code the same width makes text MAX
    // follow numeric order.
    return QString::number((ok ? n : 0) + 1).rightJustified(width, QLatin1Char('0'));
}
}

bool cls신용결제데이터::RecordSelect(const QString &code)
{
    try {
        QSqlQuery q = Db::run(u"SELECT * FROM 신용결제마스터 WHERE 결제코드 = ?"_s, {code});
        if (!q.next())
            return false;
        *this = fromRecord(q.record());
        return true;
    } catch (const SqlError &) {
        return false;
    }
}

QString cls신용결제데이터::Fun카드번호() const { return CardVault::plain(카드번호, 카드번호암호); }

QStringList cls신용결제데이터::Fun현금영수증결제코드(const QString &approvalNo, const QString &identity)
{
    QStringList out;
    const QString wanted = identity.trimmed();
    if (approvalNo.trimmed().isEmpty() || wanted.isEmpty())
        return out;
    try {
        const Db::Rows rows = Db::select(u"SELECT 결제코드, 카드번호, 카드번호암호 FROM 신용결제마스터 WHERE 승인번호 = ? "
                                         "AND 전문구분코드 = 27 ORDER BY 결제코드"_s,
                                         {approvalNo.trimmed()});
        // The stored column is masked, so each candidate is compared after its sealed number is
        // opened; a row whose number cannot be opened here never matches.
        for (const QVariantList &r : rows)
            if (CardVault::plain(r.value(1).toString(), r.value(2).toString()) == wanted)
                out << r.value(0).toString();
    } catch (const SqlError &) {
    }
    return out;
}

void cls신용결제데이터::linkSlip(const QString &code, const QString &slipReference)
{
    // Db::run is called without a try block, so a SqlError reaches the caller's transaction.
    Db::run(u"UPDATE 신용결제마스터 SET 전표정보 = ? WHERE 결제코드 = ?"_s, {slipReference, code});
}

bool cls신용결제데이터::Action결제요청정보저장()
{
    Chk_Memo = u"요청"_s;
    Up_Date = Clock::stamp();
    if (결제일자.isEmpty())
        결제일자 = Clock::workDate();
    // The number is stored sealed, beside its mask; expiry and swiped data
    // never reach the table.
    if (카드번호암호.isEmpty() && !카드번호.trimmed().isEmpty()) {
        QString number = 카드번호.trimmed();
        카드번호암호 = CardVault::seal(number);
        카드번호 = CardVault::masked(전문구분코드, 신용확인종류, number);
        // The local copy is overwritten before it goes out of scope.
        number.fill(u' ');
    }
    // Expiry and swiped data are overwritten with spaces and then cleared; the INSERT writes ''
    // for both columns in any case.
    유효기간.fill(u' ');
    유효기간.clear();
    Swpie.fill(u' ');
    Swpie.clear();
    const bool ok = Db::transact([this] {
        // The new code is taken inside the transaction, so reading MAX(결제코드) and inserting under
        // MAX + 1 happen in the same transaction.
        결제코드 = FunNewcode();
        Db::run(u"INSERT INTO 신용결제마스터 (결제일자, 결제코드, 일련번호, 카드번호, 유효기간, 할부개월, 거래금액, "
                "전문구분코드, 요청거래제어코드, 전거래구분코드, 승인결과, Del_Chk, Up_Date, Chk_Memo, 승인번호, Swpie, "
                "응답거래제어코드, 신용확인종류, 비밀번호, 입금여부, 오류내용, 인쇄횟수, 전표정보, 전결제정보, 카드번호암호) "
                "VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, '', ?, ?, ?, ?, ?, 0, ?, ?, ?)"_s,
                {결제일자, 결제코드, 일련번호, 카드번호, 할부개월, 거래금액.toDb(), 전문구분코드, 요청거래제어코드,
                 전거래구분코드, 승인결과, Up_Date, Chk_Memo, 승인번호, 응답거래제어코드, 신용확인종류, 비밀번호, 입금여부,
                 오류내용, 전표정보, 전결제정보, 카드번호암호});
    });
    Status = ok ? 0 : 3;
    return ok;
}

bool cls신용결제데이터::Action결제결과정보저장()
{
    Up_Date = Clock::stamp();
    // The answer saves the print count as 1 for the first slip; Fun재출력가능여부 allows one more print
    // after that.
    인쇄횟수 = 1;
    // Only answer fields are written here. The number, its sealed form, 거래금액 and the message type
    // stay as they were inserted, and expiry and swiped data are cleared again.
    const bool ok = Db::exec(
        u"UPDATE 신용결제마스터 SET 승인결과 = ?, 승인번호 = ?, 발급사 = ?, 오류내용 = ?, 응답거래제어코드 = ?, Chk_Memo = ?, "
        "Swpie = '', 유효기간 = '', 매입사 = ?, 결제시간 = ?, 인쇄횟수 = 1, 가맹점번호 = ?, 알림 = ?, 알림3 = ?, 신용확인종류 = ?, "
        "비밀번호 = ?, 일련번호 = ?, 전표정보 = ?, 전표일련번호 = ?, 결제아이디 = ?, 금액 = ?, 전결제정보 = ?, Up_Date = ? "
        "WHERE 결제코드 = ?"_s,
        {승인결과, 승인번호, 발급사, 오류내용, 응답거래제어코드, Chk_Memo, 매입사, 결제시간, 가맹점번호, 알림, 알림3,
         신용확인종류, 비밀번호, 일련번호, 전표정보, 전표일련번호, 결제아이디, 금액.toDb(), 전결제정보, Up_Date, 결제코드});
    Status = ok ? 1 : 3;
    return ok;
}

QString cls신용결제데이터::New결제아이디(const QString &date)
{
    // Only answered records of types 0 and 1 on that date count. If "007" is that day's maximum
    // the result is "008"; with no such record it is "001".
    const QVariant v = Db::scalar(u"SELECT MAX(결제아이디) FROM 신용결제마스터 WHERE 결제일자 = ? "
                                  "AND (전문구분코드 = 0 OR 전문구분코드 = 1) AND (응답거래제어코드 = 2 OR 응답거래제어코드 = 3)"_s,
                                  {WorkDate::strip(date)});
    return nextNumber(v, 3);
}

QString cls신용결제데이터::FunNewcode()
{
    return nextNumber(Db::scalar(u"SELECT MAX(결제코드) FROM 신용결제마스터"_s), 10);
}

QString cls신용결제데이터::FunNew일련번호()
{
    // Takes the newest record that was answered and whose result is not -10, -20 or -30.
    const QVariant v = Db::scalar(u"SELECT 일련번호 FROM 신용결제마스터 WHERE 응답거래제어코드 <> 0 "
                                  "AND 승인결과 NOT IN (-10, -20, -30) ORDER BY 결제코드 DESC LIMIT 1"_s);
    bool ok = false;
    const int last = ValueUtility::text(v).trimmed().toInt(&ok);
    // "0041" gives "0042"; "9999", a negative or unreadable value, or no row at all gives "0001".
    const int next = ok && last >= 0 && last < 9999 ? last + 1 : 1;
    return QString::number(next).rightJustified(4, QLatin1Char('0'));
}

int cls신용결제데이터::Fun마지막거래제어코드()
{
    return ValueUtility::toInt(Db::scalar(u"SELECT 응답거래제어코드 FROM 신용결제마스터 ORDER BY 결제코드 DESC LIMIT 1"_s));
}

QList<cls신용결제데이터> cls신용결제데이터::ActionAllDataLoad(const QString &code, const QString &from, const QString &to,
                                                          const QString &approvalNo)
{
    // Each non-empty filter appends one condition and its bind value in the same order, so the
    // placeholders and values stay aligned. Dates are compared after WorkDate::strip.
    QString sql = u"SELECT * FROM 신용결제마스터 WHERE Del_Chk = 0 AND (응답거래제어코드 = 2 OR 응답거래제어코드 = 3)"_s;
    QVariantList binds;
    if (!code.isEmpty()) {
        sql += u" AND 결제코드 = ?"_s;
        binds << code;
    }
    if (!from.isEmpty()) {
        sql += u" AND 결제일자 >= ?"_s;
        binds << WorkDate::strip(from);
    }
    if (!to.isEmpty()) {
        sql += u" AND 결제일자 <= ?"_s;
        binds << WorkDate::strip(to);
    }
    if (!approvalNo.isEmpty()) {
        sql += u" AND 승인번호 = ?"_s;
        binds << approvalNo;
    }
    sql += u" ORDER BY 결제일자 DESC, 결제코드 DESC"_s;
    QList<cls신용결제데이터> out;
    try {
        QSqlQuery q = Db::run(sql, binds);
        while (q.next())
            out << fromRecord(q.record());
    } catch (const SqlError &) {
    }
    return out;
}

bool cls신용결제데이터::Action가맹점정보UpDate(const QString &itemCode, const QString &value)
{
    // The live row of the item is marked deleted and the new value inserted in one transaction, so
    // a failure leaves the old value live.
    return Db::transact([&] {
        Db::run(u"UPDATE 신용가맹점정보 SET Del_Chk = 1 WHERE 전문코드 = ? AND Del_Chk = 0"_s, {itemCode});
        Db::run(u"INSERT INTO 신용가맹점정보 (전문코드, 전문내용, Del_Chk) VALUES (?, ?, 0)"_s, {itemCode, value});
    });
}

QString cls신용결제데이터::Fun가맹점항목(const QString &itemCode)
{
    return ValueUtility::text(Db::scalar(u"SELECT 전문내용 FROM 신용가맹점정보 WHERE 전문코드 = ? AND Del_Chk = 0"_s, {itemCode}))
        .trimmed();
}

QString cls신용결제데이터::Action단말기코드() { return Fun가맹점항목(u"201"_s); }

QList<QPair<QString, QString>> cls신용결제데이터::Action가맹점정보()
{
    QList<QPair<QString, QString>> out;
    try {
        QSqlQuery q = Db::run(u"SELECT 전문코드, 전문내용 FROM 신용가맹점정보 WHERE Del_Chk = 0 AND 전문코드 LIKE '2%' ORDER BY 전문코드"_s);
        while (q.next())
            out << qMakePair(ValueUtility::text(q.value(0)), ValueUtility::text(q.value(1)));
    } catch (const SqlError &) {
    }
    return out;
}

bool cls신용결제데이터::Action출력횟수Up(const QString &code)
{
    // A NULL count is treated as 0 before one is added.
    return Db::exec(u"UPDATE 신용결제마스터 SET 인쇄횟수 = CASE WHEN 인쇄횟수 IS NULL THEN 0 ELSE 인쇄횟수 END + 1 "
                    "WHERE 결제코드 = ?"_s,
                    {code});
}

int cls신용결제데이터::Fun재출력횟수(const QString &code)
{
    return ValueUtility::toInt(Db::scalar(u"SELECT 인쇄횟수 FROM 신용결제마스터 WHERE 결제코드 = ?"_s, {code}));
}

bool cls신용결제데이터::Fun재출력가능여부(const QString &code)
{
    cls신용결제데이터 r;
    // The checks run in this order, and the first refusal is explained: missing or deleted, then
    // cancelled, then not approved, then already reprinted.
    if (!r.RecordSelect(code) || r.Del_Chk != 0) {
        inform(kTitle, u"승인된 내역이 존재하지 않습니다."_s);
        return false;
    }
    if (r.Chk_Memo == u"승인취소"_s) {
        inform(kTitle, u"이미 승인취소된 카드이므로 전표재발행이 불가능합니다"_s);
        return false;
    }
    if (!r.isApproved()) {
        inform(kTitle, u"승인요청시 오류처리된 건 이므로 전표발행이 불가능합니다"_s);
        return false;
    }
    // The answer save sets the count to 1, so a count of 2 means the one allowed reprint has
    // already been used.
    if (r.인쇄횟수 >= 2) {
        inform(kTitle, u"이미 1회 재출력을 했습니다.\n\n신용카드 관리 규칙에 의하여 더이상 재출력이 안되는 전표입니다."_s);
        return false;
    }
    // Even when the reprint is allowed, the user's answer decides.
    return ask(kTitle, u"전표재출력은 1회만 가능합니다\n출력을 계속 진행하시겠습니까?"_s);
}

bool cls신용결제데이터::Action지난정보삭제(const QString &code)
{
    // The record named by code is skipped, so it keeps its expiry and swiped data while every
    // other row loses them.
    return Db::exec(u"UPDATE 신용결제마스터 SET 유효기간 = '', Swpie = '' WHERE 결제코드 <> ? "
                    "AND (유효기간 <> '' OR Swpie <> '')"_s,
                    {code});
}

bool cls신용결제데이터::Action카드정보삭제(const QString &code)
{
    return Db::exec(u"UPDATE 신용결제마스터 SET 유효기간 = '', Swpie = '' WHERE 결제코드 = ?"_s, {code});
}

bool cls신용결제데이터::Action승인취소표시(const QString &date, const QString &approvalNo)
{
    // Only the approval types that cancelTypeOf maps (0, 11 and 27) are searched. When several
    // records share the date and number, the newest code is marked.
    const QString code = ValueUtility::text(Db::scalar(
        u"SELECT 결제코드 FROM 신용결제마스터 WHERE 결제일자 = ? AND 승인번호 = ? AND 전문구분코드 IN (0, 11, 27) "
        "ORDER BY 결제코드 DESC LIMIT 1"_s,
        {WorkDate::strip(date), approvalNo}));
    // When no approval matches, false is returned and nothing is written.
    if (code.isEmpty())
        return false;
    return Db::exec(u"UPDATE 신용결제마스터 SET CHK_MEMO = '승인취소', 입금여부 = 0 WHERE 결제코드 = ?"_s, {code});
}

int cls신용결제데이터::cancelTypeOf(int t)
{
    // Maps approval types 0, 11 and 27 to their cancellation types 1, 12 and 28; isCancelType
    // recognises exactly those three results.
    switch (t) {
    case 0: return 1;
    case 11: return 12;
    case 27: return 28;
    default: return -1;
    }
}

bool cls신용결제데이터::isCancelType(int t) { return t == 1 || t == 12 || t == 28; }

// ---- 신용가맹점 ----------------------------------------------------------

bool cls신용가맹점::RecordSelect(const QString &code)
{
    try {
        QSqlQuery q = Db::run(u"SELECT * FROM 신용가맹점 WHERE 가맹코드 = ?"_s, {code});
        // When there is no row, false is returned and the fields keep their previous values.
        if (!q.next())
            return false;
        const QSqlRecord r = q.record();
        가맹코드 = ValueUtility::text(r, u"가맹코드"_s);
        카드사명 = ValueUtility::text(r, u"카드사명"_s);
        가맹점번호 = ValueUtility::text(r, u"가맹점번호"_s);
        수수료율 = ValueUtility::toDouble(r, u"수수료율"_s);
        통장명 = ValueUtility::text(r, u"통장명"_s);
        입금액 = ValueUtility::money(r, u"입금액"_s);
        return true;
    } catch (const SqlError &) {
        return false;
    }
}

QString cls신용가맹점::New가맹코드() { return nextNumber(Db::scalar(u"SELECT MAX(가맹코드) FROM 신용가맹점"_s), 10); }

bool cls신용가맹점::UpDate(int workKind)
{
    bool ok = false;
    switch (workKind) {
    case 0:
        ok = Db::transact([this] {
            // An empty code, or one already in the table, is replaced by MAX(가맹코드) + 1 inside the
            // same transaction as the insert.
            if (가맹코드.isEmpty() || Db::exists(u"SELECT 1 FROM 신용가맹점 WHERE 가맹코드 = ?"_s, {가맹코드}))
                가맹코드 = New가맹코드();
            Db::run(u"INSERT INTO 신용가맹점 (가맹코드, 카드사명, 가맹점번호, 수수료율, 통장명, 입금액) VALUES (?, ?, ?, ?, ?, ?)"_s,
                    {가맹코드, 카드사명, 가맹점번호, 수수료율, 통장명, 입금액.toDb()});
        });
        break;
    case 1:
        ok = Db::exec(u"UPDATE 신용가맹점 SET 카드사명 = ?, 가맹점번호 = ?, 수수료율 = ?, 통장명 = ?, 입금액 = ? WHERE 가맹코드 = ?"_s,
                      {카드사명, 가맹점번호, 수수료율, 통장명, 입금액.toDb(), 가맹코드});
        break;
    case 2:
        ok = Db::exec(u"DELETE FROM 신용가맹점 WHERE 가맹코드 = ?"_s, {가맹코드});
        break;
    default:
        // An unknown work kind is reported and fails without touching the table.
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    // On success Status becomes the work kind (0, 1 or 2); on failure it becomes 3.
    Status = ok ? workKind : 3;
    return ok;
}
