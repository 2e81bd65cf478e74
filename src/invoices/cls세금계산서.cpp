/*
 * Reads and writes the 세금계산서 header table, numbers new invoices per day, saves a header together
 * with its lines, and builds the list and invoice print requests. UpDate and Action세금계산서저장 run
 * write() inside Db::transact unless the caller already holds a transaction. They restore the
 * given state at each attempt, so a retry repeats the same work. write() stops through
 * SlipSupport::fail, which the transaction turns into a false result with LastError set and Status
 * 3.
 */
#include "invoices/cls세금계산서.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using SlipSupport::nn;

namespace {
// The INSERT in write() binds its values in exactly this column order, so both must change
// together.
const QString Columns = u"작성일자, 전표번호, 등록번호, 상호, 성명, 주소, 업태, 종목, 공급가, 세액, 합계금액, 구분, 비고, 현금, 수표, 외상미수, 어음, "
                         "거래처코드, 거래구분, 관리메모, 전표참조키"_s;

// Reads by column name, so the column order of the select does not matter.
void fill(cls세금계산서 &h, const QSqlRecord &r)
{
    using namespace ValueUtility;
    h.작성일자 = text(r, u"작성일자"_s);
    h.전표번호 = text(r, u"전표번호"_s);
    h.등록번호 = text(r, u"등록번호"_s);
    h.상호 = text(r, u"상호"_s);
    h.성명 = text(r, u"성명"_s);
    h.주소 = text(r, u"주소"_s);
    h.업태 = text(r, u"업태"_s);
    h.종목 = text(r, u"종목"_s);
    h.공급가 = money(r, u"공급가"_s);
    h.세액 = money(r, u"세액"_s);
    h.합계금액 = money(r, u"합계금액"_s);
    h.구분 = toInt(r, u"구분"_s);
    h.비고 = text(r, u"비고"_s);
    h.현금 = money(r, u"현금"_s);
    h.수표 = money(r, u"수표"_s);
    h.외상미수 = money(r, u"외상미수"_s);
    h.어음 = money(r, u"어음"_s);
    h.거래처코드 = text(r, u"거래처코드"_s);
    h.거래구분 = toInt(r, u"거래구분"_s);
    h.관리메모 = text(r, u"관리메모"_s);
    h.전표참조키 = text(r, u"전표참조키"_s);
}

void deleteInvoice(const QString &date, const QString &number)
{
    // Lines first: a header never stays behind without the lines it had.
    Db::run(u"DELETE FROM 세금계산서상품 WHERE 작성일자 = ? AND 전표번호 = ?"_s, {date, number});
    Db::run(u"DELETE FROM 세금계산서 WHERE 작성일자 = ? AND 전표번호 = ?"_s, {date, number});
}

bool validDate(const QString &yyyymmdd) { return yyyymmdd.size() == 8 && WorkDate::toDate(yyyymmdd).isValid(); }

// Store settings are looked up by the UTF-8 key given.
QString shop(const char *col) { return settings().store.text(QString::fromUtf8(col)); }
}

// Only code 1 reads as 영수; every other code reads as 청구.
QString cls세금계산서::구분명(int code) { return code == 1 ? u"영수"_s : u"청구"_s; }

bool cls세금계산서::RecordSelect() { return RecordSelect(작성일자, 전표번호); }

bool cls세금계산서::RecordSelect(const QString &date, const QString &number)
{
    const RecordList r = SlipSupport::rowsOrReport(u"cls세금계산서.RecordSelect"_s,
                                                   u"SELECT "_s + Columns + u" FROM 세금계산서 WHERE 작성일자 = ? AND 전표번호 = ?"_s,
                                                   {WorkDate::strip(date), nn(number)});
    // No match returns false and leaves the fields as they were.
    if (r.isEmpty())
        return false;
    fill(*this, r.first());
    return true;
}

QString cls세금계산서::New전표번호(const QString &date)
{
    // The highest number of the day read as NewNumber; longer is higher, so
    // "1000" follows "999" although it sorts lower as text.
    const Db::Rows r = Db::select(u"SELECT 전표번호 AS NewNumber FROM 세금계산서 WHERE 작성일자 = ? "
                                  "ORDER BY LENGTH(전표번호) DESC, 전표번호 DESC LIMIT 1"_s,
                                  {WorkDate::strip(date)});
    if (r.isEmpty())
        return u"001"_s;
    // The number is padded to at least three digits: "007" is followed by "008", and "999" by
    // "1000".
    return u"%1"_s.arg(ValueUtility::toInt(r.first().at(0)) + 1, 3, 10, QLatin1Char('0'));
}

void cls세금계산서::write()
{
    작성일자 = WorkDate::strip(작성일자);
    // The date is stored in its stripped form, and every path fails on an invalid date before
    // writing anything.
    if (!validDate(작성일자))
        SlipSupport::fail(u"작성일자가 올바르지 않습니다. ("_s + 작성일자 + u")"_s);
    if (작업구분 != 0 && 전표번호.trimmed().isEmpty())
        SlipSupport::fail(u"세금계산서 전표번호가 누락되었습니다."_s);
    switch (작업구분) {
    case 0:
        // Two PCs numbering the same day take turns.
        SlipSupport::lockSlipDate(u"T"_s + 작성일자);
        // An empty number takes the next free one. A given number must not already exist on that
        // date.
        if (전표번호.trimmed().isEmpty())
            전표번호 = New전표번호(작성일자);
        else if (Db::exists(u"SELECT 1 FROM 세금계산서 WHERE 작성일자 = ? AND 전표번호 = ?"_s, {작성일자, 전표번호}))
            SlipSupport::fail(u"이미 등록된 세금계산서 번호입니다. ("_s + WorkDate::show(작성일자) + u" "_s + 전표번호 + u")"_s);
        Db::run(u"INSERT INTO 세금계산서 ("_s + Columns + u") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {작성일자, 전표번호, nn(등록번호), nn(상호), nn(성명), nn(주소), nn(업태), nn(종목), 공급가.toDb(), 세액.toDb(), 합계금액.toDb(), 구분,
                 nn(비고), 현금.toDb(), 수표.toDb(), 외상미수.toDb(), 어음.toDb(), nn(거래처코드), 거래구분, nn(관리메모), nn(전표참조키)});
        break;
    case 1: {
        // The key columns are not in the SET list, so an update can never move an invoice to
        // another date or number.
        QSqlQuery q = Db::run(u"UPDATE 세금계산서 SET 등록번호 = ?, 상호 = ?, 성명 = ?, 주소 = ?, 업태 = ?, 종목 = ?, 공급가 = ?, 현금 = ?, 수표 = ?, "
                              "어음 = ?, 외상미수 = ?, 세액 = ?, 합계금액 = ?, 구분 = ?, 비고 = ?, 거래처코드 = ?, 거래구분 = ?, 관리메모 = ?, 전표참조키 = ? "
                              "WHERE 작성일자 = ? AND 전표번호 = ?"_s,
                              {nn(등록번호), nn(상호), nn(성명), nn(주소), nn(업태), nn(종목), 공급가.toDb(), 현금.toDb(), 수표.toDb(), 어음.toDb(),
                               외상미수.toDb(), 세액.toDb(), 합계금액.toDb(), 구분, nn(비고), nn(거래처코드), 거래구분, nn(관리메모), nn(전표참조키),
                               작성일자, 전표번호});
        // Another PC may have deleted it meanwhile: say so instead of "saved".
        if (q.numRowsAffected() <= 0)
            SlipSupport::fail(u"수정할 세금계산서를 찾을 수 없습니다. ("_s + WorkDate::show(작성일자) + u" "_s + 전표번호 + u")"_s);
        break;
    }
    case 2:
        deleteInvoice(작성일자, 전표번호);
        break;
    default:
        break;
    }
    // Reached only when write() did not fail, so Status records the work actually done. A code
    // outside 0 to 2 writes nothing but still sets Status.
    Status = 작업구분;
}

bool cls세금계산서::UpDate()
{
    // A bad work code is reported without touching the database.
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    // Runs in the caller's transaction; a failure in write() propagates to the caller instead of
    // being turned into false.
    if (CallerHoldsTransaction) {
        write();
        return true;
    }
    const cls세금계산서 given = *this;
    const bool ok = Db::transact([&] {
        // A retry starts again from what was given (a taken number is taken anew).
        *this = given;
        Transaction tx;
        write();
        tx.commit();
    });
    if (!ok) {
        LastError = Db::lastError();
        inform(u"ERROR"_s, LastError, MsgIcon::Warning);
        Status = 3;
    }
    return ok;
}

bool cls세금계산서::Delete()
{
    // The work code stays 2 on this object afterwards.
    작업구분 = 2;
    return UpDate();
}

bool cls세금계산서::Action세금계산서저장(QList<cls세금계산서상품> &lineList)
{
    if (작업구분 != 0 && 작업구분 != 1) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    // An empty line list leaves the header sums as given. Otherwise lines with 3,000/300 and 500/0
    // give 공급가 3,500, 세액 300 and 합계금액 3,800.
    if (!lineList.isEmpty()) {
        // The header carries the sums of its lines.
        공급가 = Money();
        세액 = Money();
        for (const cls세금계산서상품 &l : lineList) {
            공급가 += l.공급가액;
            세액 += l.세액;
        }
        합계금액 = 공급가 + 세액;
    }
    const cls세금계산서 given = *this;
    const QList<cls세금계산서상품> givenLines = lineList;
    const auto work = [&] {
        *this = given;
        lineList = givenLines;
        Transaction tx;
        // An update deletes the old lines before rewriting the header, so the saved lines are
        // exactly the given list.
        if (작업구분 == 1)
            Db::run(u"DELETE FROM 세금계산서상품 WHERE 작성일자 = ? AND 전표번호 = ?"_s, {WorkDate::strip(작성일자), 전표번호});
        write();
        int serial = 0;
        // The header is written first so that a new invoice's number exists before its lines take
        // it. Each line is then inserted under serials 1, 2 and upward.
        for (cls세금계산서상품 &l : lineList) {
            l.작성일자 = 작성일자;
            l.전표번호 = 전표번호;
            l.일련번호 = ++serial;
            l.작업구분 = 0;
            l.write();
        }
        tx.commit();
    };
    if (CallerHoldsTransaction) {
        work();
        return true;
    }
    const bool ok = Db::transact(work);
    if (!ok) {
        LastError = Db::lastError();
        inform(u"ERROR"_s, LastError, MsgIcon::Warning);
        Status = 3;
    }
    return ok;
}

bool cls세금계산서::listQuery(int key, const QString &from, const QString &to, const QString &text, int side, ListQuery *out)
{
    QString sql = u"SELECT 거래처마스터.전화번호, 세금계산서.* FROM 세금계산서 LEFT JOIN 거래처마스터 ON 세금계산서.거래처코드 = 거래처마스터.거래처코드"_s;
    const QString t = text.trimmed();
    const QString period = u" WHERE 세금계산서.작성일자 >= ? AND 세금계산서.작성일자 <= ?"_s;
    const QVariantList dates{WorkDate::strip(from), WorkDate::strip(to)};
    QVariantList b;
    // The combined search with no text falls back to the period-only search.
    if (key == 검색_기간상호 && t.isEmpty())
        key = 검색_기간;
    switch (key) {
    case 검색_기간:
        sql += period;
        b = dates;
        break;
    case 검색_성명전체:
        sql += u" WHERE 세금계산서.성명 LIKE ?"_s + Db::likeEscapeClause();
        b << Db::likeContains(t);
        break;
    case 검색_기간상호:
    case 검색_상호:
        sql += period + u" AND 세금계산서.상호 LIKE ?"_s + Db::likeEscapeClause();
        b = dates;
        b << Db::likeContains(t);
        break;
    case 검색_성명:
        sql += period + u" AND 세금계산서.성명 LIKE ?"_s + Db::likeEscapeClause();
        b = dates;
        b << Db::likeContains(t);
        break;
    case 검색_거래구분:
        // Filters on the partner master's kind. Invoices whose partner has no master row drop out,
        // because the joined value is NULL.
        sql += period + u" AND 거래처마스터.거래구분 = ?"_s;
        b = dates;
        b << side;
        break;
    default:
        // An unknown key returns false and leaves out untouched.
        return false;
    }
    sql += u" ORDER BY 세금계산서.작성일자 DESC, 세금계산서.전표번호 DESC"_s;
    out->sql = sql;
    out->binds = b;
    return true;
}

RecordList cls세금계산서::DataLoad(int key, const QString &from, const QString &to, const QString &text, int side)
{
    ListQuery q;
    if (!listQuery(key, from, to, text, side, &q)) {
        // A failed search empties the kept list, so a later list print shows nothing.
        m_list.clear();
        inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s);
        return {};
    }
    // The period is kept only with a successful load, for the heading of the list print.
    m_from = WorkDate::strip(from);
    m_to = WorkDate::strip(to);
    m_list = SlipSupport::rowsOrReport(u"cls세금계산서.DataLoad"_s, q.sql, q.binds);
    return m_list;
}

bool cls세금계산서::listPrintRequest(const RecordList &invoices, const QString &from, const QString &to, ReportRequest *out)
{
    using namespace ValueUtility;
    ReportRequest &rq = *out;
    rq.reportFile = u"세금리스트"_s;
    rq.database = u"PrT"_s;
    rq.table = u"printTmp"_s;
    rq.columns = u"발행일자 text(12), 거래처명 text(30), 전화번호 Text(20), 사업자번호 Text(20), 합계금액 Money, 공급가액 Money, 세액 Money"_s;
    rq.windowTitle = u"세금계산서 리스트"_s;
    rq.rows.clear();
    Money total, supply, vat;
    // Each invoice becomes one print row, and its amounts are added into the three sums shown in
    // the footer formulas.
    for (const QSqlRecord &r : invoices) {
        const Money t = money(r, u"합계금액"_s), s = money(r, u"공급가"_s), v = money(r, u"세액"_s);
        rq.rows << QVariantList{text(r, u"작성일자"_s), text(r, u"상호"_s), text(r, u"전화번호"_s), text(r, u"등록번호"_s),
                                QVariant::fromValue(t), QVariant::fromValue(s), QVariant::fromValue(v)};
        total += t;
        supply += s;
        vat += v;
    }
    rq.formulas = {
        {u"타이틀"_s, u"세 금 계 산 서 리 스 트"_s},
        {u"금액합계"_s, total.format()},
        {u"공급합계"_s, supply.format()},
        {u"세액합계"_s, vat.format()},
        {u"조회기간"_s, WorkDate::show(WorkDate::strip(from)) + u"  ~  "_s + WorkDate::show(WorkDate::strip(to))},
        {u"총계"_s, u"총 "_s + QString::number(invoices.size()) + u"건"_s},
        {u"매장명"_s, shop("OfficeName").left(100)},
    };
    return true;
}

ReportResult cls세금계산서::Proc세금계산서리스트출력(const RecordList &invoices, const QString &from, const QString &to)
{
    ReportRequest rq;
    listPrintRequest(invoices, from, to, &rq);
    return Report::run(rq);
}

ReportResult cls세금계산서::Proc세금계산서리스트출력() { return Proc세금계산서리스트출력(m_list, m_from, m_to); }

bool cls세금계산서::invoicePrintRequest(const QString &date, const QString &number, ReportRequest *out)
{
    // The invoice is read again from the database, so the print shows the saved state and not
    // unsaved edits.
    cls세금계산서 h;
    if (!h.RecordSelect(date, number)) {
        inform(u"메세지"_s, u"출력할 세금계산서를 찾을 수 없습니다. ("_s + WorkDate::show(WorkDate::strip(date)) + u" "_s + number + u")"_s,
               MsgIcon::Warning);
        return false;
    }
    ReportRequest &rq = *out;
    rq.reportFile = u"세금계산양식"_s;
    rq.database = u"PrT"_s;
    rq.table = u"printTmp"_s;
    rq.columns = u"품명 text(30), 규격 text(20), 수량 double, 단가 Money, 공급가액 Money, 세액 Money"_s;
    rq.windowTitle = u"세금계산서"_s;
    rq.rows.clear();
    for (const cls세금계산서상품 &l : cls세금계산서상품::lines(h.작성일자, h.전표번호))
        rq.rows << QVariantList{l.상품명, l.규격, l.수량, QVariant::fromValue(l.단가), QVariant::fromValue(l.공급가액), QVariant::fromValue(l.세액)};

    // The shop and the partner as the invoice names them. An invoice from a
    // supplier (received) has the partner as supplier and the shop as buyer.
    struct Party
    {
        QString 상호, 등록번호, 성명, 주소, 업태, 종목;
    };
    const Party shopParty{shop("OfficeName"), shop("사업자번호"), shop("UserName"), shop("Address"), shop("회사업태"), shop("회사업종")};
    const Party partner{h.상호, h.등록번호, h.성명, h.주소, h.업태, h.종목};
    // 거래구분 0 means an invoice received from a supplier, so the partner prints as supplier and the
    // store as buyer.
    const bool received = h.거래구분 == 0;
    const Party &supplier = received ? partner : shopParty;
    const Party &buyer = received ? shopParty : partner;
    // Both 대표자명 and 성명 carry the supplier's 성명.
    rq.formulas = {
        {u"타이틀"_s, u"이 금액을 "_s + 구분명(h.구분) + u"함"_s},
        {u"상호"_s, supplier.상호},
        {u"등록번호"_s, supplier.등록번호},
        {u"대표자명"_s, supplier.성명},
        {u"성명"_s, supplier.성명},
        {u"주소"_s, supplier.주소},
        {u"업태"_s, supplier.업태},
        {u"종목"_s, supplier.종목},
        {u"상호1"_s, buyer.상호},
        {u"등록번호1"_s, buyer.등록번호},
        {u"성명1"_s, buyer.성명},
        {u"주소1"_s, buyer.주소},
        {u"업태1"_s, buyer.업태},
        {u"종목1"_s, buyer.종목},
        {u"작성일자"_s, WorkDate::show(h.작성일자)},
        {u"전표번호"_s, h.전표번호},
        {u"공급가액"_s, h.공급가.format()},
        {u"세액"_s, h.세액.format()},
        {u"합계금액"_s, h.합계금액.format()},
        {u"현금"_s, h.현금.format()},
        {u"수표"_s, h.수표.format()},
        {u"어음"_s, h.어음.format()},
        {u"외상미수"_s, h.외상미수.format()},
        {u"구분"_s, 구분명(h.구분)},
        {u"비고"_s, h.비고},
    };
    return true;
}

ReportResult cls세금계산서::fun규격세금계산서출력()
{
    ReportRequest rq;
    // A missing invoice gives Failed without running the report.
    if (!invoicePrintRequest(작성일자, 전표번호, &rq))
        return ReportResult::Failed;
    return Report::run(rq);
}
