/*
 * Keeps warehouse slip headers: saves whole slips with their lines, lists and searches them, and
 * issues or deletes the warehouse slips that follow sales and receiving slips. write() changes the
 * header inside the caller's transaction and re-books or takes back lines through
 * cls창고입출상품::write. UpDate, Action전표저장 and the Action연동 methods run that work in Db::transact with
 * a Transaction and report failures through inform. Before any booking, each path locks the
 * product codes it will touch, via lockLines and liveProducts. The 연동 methods and the installLink
 * hooks do the same work without a transaction of their own.
 */
#include "slips/cls창고입출전표.h"
#include "slips/WarehouseLink.h"
#include "closing/cls마감.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "slips/SlipKind.h"
#include "slips/cls창고재고이력.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

using namespace Qt::StringLiterals;
using SlipSupport::nn;

namespace {
const QString DebugTitle = u"디버깅메세지"_s;

// Codes are merged, emptied of blanks, sorted and deduplicated, so every path hands lockProducts
// the same codes in the same order. For example, lines A, B, A with more = B, C lock A, B, C.
void lockLines(const QList<cls창고입출상품> &lines, const QStringList &more = {})
{
    QStringList codes = more;
    for (const cls창고입출상품 &l : lines)
        codes << l.제품코드;
    codes.removeAll(QString());
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    SlipSupport::lockProducts(codes);
}

// Gives the products that an edit or deletion will take back, which the new lines may not contain.
QStringList liveProducts(const QString &date, const QString &number)
{
    QStringList out;
    for (const QVariantList &r : Db::select(u"SELECT 제품코드 FROM 창고입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"_s, {date, number}))
        out << ValueUtility::text(r.at(0));
    return out;
}

// Takes back every live line of a slip (the history loses their movements).
void deleteLines(const QString &date, const QString &number)
{
    // Each line goes through write() with kind 2, so its own product, quantity and the slip's
    // direction are taken back from the history.
    const Db::Rows lines = Db::select(u"SELECT 일련번호 FROM 창고입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0 ORDER BY 일련번호"_s,
                                      {date, number});
    for (const QVariantList &r : lines) {
        cls창고입출상품 l;
        l.작업일자 = date;
        l.전표번호 = number;
        l.일련번호 = ValueUtility::toInt(r.at(0));
        l.작업구분 = 2;
        l.write();
    }
}
}

bool cls창고입출전표::RecordSelect(const QString &date, const QString &number)
{
    const Db::Rows r = Db::select(u"SELECT 담당자코드, 이동구분, 작업사유, 작성일자, 전표참조키, 거래처코드, 매장코드, Del_Chk FROM 창고입출전표 "
                                  "WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"_s,
                                  {WorkDate::strip(date), number});
    if (r.isEmpty())
        return false;
    const QVariantList &v = r.first();
    작업일자 = WorkDate::strip(date);
    전표번호 = number;
    담당자코드 = ValueUtility::text(v.at(0));
    이동구분 = ValueUtility::toInt(v.at(1));
    작업사유 = ValueUtility::text(v.at(2));
    작성일자 = ValueUtility::text(v.at(3));
    전표참조키 = ValueUtility::text(v.at(4)).trimmed();
    거래처코드 = ValueUtility::text(v.at(5));
    매장코드 = ValueUtility::text(v.at(6));
    Del_Chk = ValueUtility::toInt(v.at(7));
    return true;
}

QString cls창고입출전표::New전표번호(const QString &date)
{
    // Numbers compare as integers: "009" reads 9 and gives "010". No slip on the date gives "001".
    // Past 999 the field width is only a minimum, so the next number is "1000".
    const int top = ValueUtility::toInt(Db::scalar(u"SELECT MAX(전표번호) FROM 창고입출전표 WHERE 작업일자 = ?"_s, {WorkDate::strip(date)}, 0));
    return u"%1"_s.arg(top + 1, 3, 10, QLatin1Char('0'));
}

void cls창고입출전표::write()
{
    작업일자 = WorkDate::strip(작업일자);
    // A new slip may arrive without a number because one is assigned below; an update or deletion
    // needs it.
    if (작업일자.trimmed().isEmpty() || (작업구분 != 0 && 전표번호.trimmed().isEmpty()))
        SlipSupport::fail(u"창고입출전표 작업일자 누락 체크(수정)사항"_s);
    const QString now = Clock::stamp();
    switch (작업구분) {
    case 0:
        // Taken before New전표번호 reads the MAX, so the number is chosen while this per-date lock is
        // held. The lock key is the date with a "W" prefix.
        SlipSupport::lockSlipDate(u"W"_s + 작업일자);
        전표번호 = New전표번호(작업일자);
        작성일자 = now;
        매장코드 = SlipSupport::store();
        Db::run(u"INSERT INTO 창고입출전표 (작업일자, 전표번호, 담당자코드, 이동구분, 작업사유, 작성일자, 전표참조키, 거래처코드, 매장코드, Del_Chk, "
                "Up_Date, UP_Count, Chk_Memo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, '')"_s,
                {작업일자, 전표번호, nn(담당자코드), 이동구분 == 1 ? 1 : 0, nn(작업사유), 작성일자, nn(전표참조키), nn(거래처코드), 매장코드, now});
        Del_Chk = 0;
        break;
    case 1: {
        // A changed movement kind turns every booked line around.
        const Db::Rows old = Db::select(u"SELECT 이동구분 FROM 창고입출전표 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"_s, {작업일자, 전표번호});
        if (old.isEmpty())
            SlipSupport::fail(u"수정할 창고입출전표가 없습니다."_s);
        // Compared on the 1-versus-other split only. The lines are read before the header update,
        // and only when the kind actually turns.
        const bool turned = (ValueUtility::toInt(old.first().at(0)) == 1) != (이동구분 == 1);
        Db::Rows lines;
        if (turned)
            lines = Db::select(u"SELECT 제품코드, 이동수량 FROM 창고입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"_s, {작업일자, 전표번호});
        Db::run(u"UPDATE 창고입출전표 SET 담당자코드 = ?, 이동구분 = ?, 작업사유 = ?, 전표참조키 = ?, 거래처코드 = ?, Up_Date = ?, "
                "UP_Count = COALESCE(UP_Count, 0) + 1 WHERE 작업일자 = ? AND 전표번호 = ?"_s,
                {nn(담당자코드), 이동구분 == 1 ? 1 : 0, nn(작업사유), nn(전표참조키), nn(거래처코드), now, 작업일자, 전표번호});
        // For example, a line of 5 on a slip turned from out to in books in +5 and out -5, so the
        // history shows 5 in instead of 5 out.
        for (const QVariantList &l : lines) {
            const QString p = ValueUtility::text(l.at(0));
            const double q = ValueUtility::toDouble(l.at(1));
            // Old direction off, new direction on: twice the quantity.
            if (이동구분 == 1)
                cls창고재고이력::book(작업일자, p, q, -q, u"창고입출 수정"_s);
            else
                cls창고재고이력::book(작업일자, p, -q, q, u"창고입출 수정"_s);
        }
        break;
    }
    case 2:
        // Lines are taken back first, each with the slip's stored direction, then the header is
        // marked deleted.
        deleteLines(작업일자, 전표번호);
        Db::run(u"UPDATE 창고입출전표 SET Del_Chk = 1, Up_Date = ?, Chk_Memo = ? WHERE 작업일자 = ? AND 전표번호 = ?"_s,
                {now, QString(u"삭제 "_s + now), 작업일자, 전표번호});
        Del_Chk = 1;
        break;
    default:
        break;
    }
    Status = 작업구분;
}

bool cls창고입출전표::UpDate()
{
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    if (WorkDate::strip(작업일자).trimmed().isEmpty() || (작업구분 != 0 && 전표번호.trimmed().isEmpty())) {
        inform(DebugTitle, u"창고입출전표 작업일자 누락 체크(수정)사항"_s, MsgIcon::Warning);
        Status = 3;
        return false;
    }
    const bool ok = Db::transact([&] {
        Transaction tx;
        if (작업구분 == 2)
            SlipSupport::lockProducts(liveProducts(WorkDate::strip(작업일자), 전표번호));
        write();
        tx.commit();
    });
    if (!ok) {
        // On failure, Db::lastError() supplies the text kept in LastError and shown to the user.
        LastError = Db::lastError();
        inform(DebugTitle, LastError, MsgIcon::Warning);
        Status = 3;
    }
    return ok;
}

// confirmLongSearch asks for confirmation only for these three kinds.
bool cls창고입출전표::isLongSearch(int key) { return key == 검색_제품코드 || key == 검색_상품비고 || key == 검색_거래처명; }

bool cls창고입출전표::confirmLongSearch(int key)
{
    if (!isLongSearch(key))
        return true;
    return ask(u"메세지"_s, u"해당 검색은 많은 정보를 체크해야 합니다. 입력된 정보에 따라 상당히 오래 걸릴수도 있습니다.\n\n계속 진행하시겠습니까?"_s);
}

bool cls창고입출전표::listQuery(int key, const QString &from, const QString &to, const QString &text, ListQuery *out)
{
    // Line count and total quantity come from correlated subqueries over live lines. Partner and
    // staff are LEFT JOINs, so a slip with an unknown code still lists, with an empty name.
    QString sql = u"SELECT h.작업일자, h.전표번호, h.이동구분, CASE WHEN h.이동구분 = 1 THEN '입고' ELSE '출고' END AS 이동구분명, "
                  "h.작업사유, h.작성일자, h.전표참조키, h.거래처코드, p.거래처명, h.담당자코드, s.담당자명, "
                  "(SELECT COUNT(*) FROM 창고입출상품 c WHERE c.작업일자 = h.작업일자 AND c.전표번호 = h.전표번호 AND c.Del_Chk = 0) AS 품목수, "
                  "(SELECT COALESCE(SUM(c.이동수량), 0) FROM 창고입출상품 c WHERE c.작업일자 = h.작업일자 AND c.전표번호 = h.전표번호 AND c.Del_Chk = 0) AS 총수량 "
                  "FROM 창고입출전표 h LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 LEFT JOIN 직원관리 s ON s.담당코드 = h.담당자코드 "
                  "WHERE h.Del_Chk = 0 AND h.매장코드 = ? AND h.작업일자 >= ? AND h.작업일자 <= ?"_s;
    QVariantList b{SlipSupport::store(), WorkDate::strip(from), WorkDate::strip(to)};
    const QString esc = Db::likeEscapeClause();
    const QString t = text.trimmed();
    // Left without its closing parenthesis; each case that uses it appends its own condition and
    // the ")".
    const QString lineExists = u" AND EXISTS (SELECT 1 FROM 창고입출상품 l WHERE l.작업일자 = h.작업일자 AND l.전표번호 = h.전표번호 AND l.Del_Chk = 0 AND "_s;
    switch (key) {
    case 검색_전체:
        break;
    case 검색_이동구분:
        sql += u" AND h.이동구분 = ?"_s;
        // Text "1" or "입고" selects inward slips; any other text, including empty, selects 0.
        b << (t == u"1"_s || t == u"입고"_s ? 1 : 0);
        break;
    case 검색_매출발행:
        sql += u" AND h.이동구분 = 0 AND COALESCE(TRIM(h.전표참조키), '') <> ''"_s;
        break;
    case 검색_입고발행:
        sql += u" AND h.이동구분 = 1 AND COALESCE(TRIM(h.전표참조키), '') <> ''"_s;
        break;
    case 검색_직접입력:
        sql += u" AND COALESCE(TRIM(h.전표참조키), '') = ''"_s;
        break;
    case 검색_작업사유:
        sql += u" AND h.작업사유 LIKE ?"_s + esc;
        b << Db::likeContains(t);
        break;
    case 검색_제품코드:
        sql += lineExists + u"l.제품코드 LIKE ?"_s + esc + u")"_s;
        b << Db::likeContains(t);
        break;
    case 검색_상품비고:
        sql += lineExists + u"l.비고 LIKE ?"_s + esc + u")"_s;
        b << Db::likeContains(t);
        break;
    case 검색_거래처명:
        sql += u" AND p.거래처명 LIKE ?"_s + esc;
        b << SlipSupport::namePattern(t);
        break;
    default:
        // Leaves out untouched; DataLoad turns this into a message and an empty list.
        return false;
    }
    sql += u" ORDER BY h.작업일자 DESC, h.전표번호 DESC"_s;
    out->sql = sql;
    out->binds = b;
    return true;
}

RecordList cls창고입출전표::DataLoad(int key, const QString &from, const QString &to, const QString &text)
{
    ListQuery q;
    if (!listQuery(key, from, to, text, &q)) {
        inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s);
        return {};
    }
    return SlipSupport::rowsOrReport(u"cls창고입출전표:DataLoad"_s, q.sql, q.binds);
}

bool cls창고입출전표::Fun수정가능(const QString &date, const QString &number)
{
    const QString key = ValueUtility::text(Db::scalar(u"SELECT 전표참조키 FROM 창고입출전표 WHERE 작업일자 = ? AND 전표번호 = ?"_s,
                                                      {WorkDate::strip(date), number}))
                            .trimmed();
    // No reference key means the slip was entered on the warehouse screens. A missing slip also
    // reads as an empty key here, so it is allowed.
    if (key.isEmpty())
        return true;
    const int mv = ValueUtility::toInt(Db::scalar(u"SELECT 이동구분 FROM 창고입출전표 WHERE 작업일자 = ? AND 전표번호 = ?"_s, {WorkDate::strip(date), number}));
    // Inward issued slips come from receiving slips and the rest from sales slips, so the message
    // names the screen that must be used.
    if (mv == 1)
        inform(u"메세지"_s, u"해당전표는 입고전표에서 자동발행된 전표이므로\n입고전표에서만 수정,삭제가 가능합니다"_s);
    else
        inform(u"메세지"_s, u"해당전표는 매출전표에서 자동발행된 전표이므로\n매출전표에서만 수정,삭제가 가능합니다"_s);
    return false;
}

bool cls창고입출전표::Action전표저장(QList<cls창고입출상품> &lines)
{
    작업일자 = WorkDate::strip(작업일자);
    if (작업일자.trimmed().isEmpty()) {
        inform(DebugTitle, u"창고입출전표 작업일자 누락 체크(수정)사항"_s, MsgIcon::Warning);
        Status = 3;
        return false;
    }
    // A number already set means an edit of a saved slip; only then does the issued-slip refusal
    // apply.
    const bool existing = !전표번호.trimmed().isEmpty();
    if (existing && !Fun수정가능(작업일자, 전표번호)) {
        Status = 3;
        return false;
    }
    if (!CheckSlipDateOpen(작업일자)) {
        Status = 3;
        return false;
    }
    const QString keepNumber = 전표번호;
    const bool ok = Db::transact([&] {
        Transaction tx;
        // Reset at every run of the lambda, because write() on a new slip overwrites 전표번호 with the
        // number it assigns.
        전표번호 = keepNumber;
        // For an edit the old live products are locked too, because they are taken back below even
        // when the new lines leave them out.
        lockLines(lines, existing ? liveProducts(작업일자, 전표번호) : QStringList());
        if (existing) {
            작업구분 = 1;
            write();
            // The header is updated before the old lines are taken back, so deleteLines uses the
            // new direction and cancels any re-booking that write() did. For example, an out slip
            // with 5 of A turned to in: write() books in +5 and out -5; deleteLines then books in
            // -5, leaving A at zero before the new lines are booked.
            deleteLines(작업일자, 전표번호);
        } else {
            작업구분 = 0;
            write();
        }
        for (cls창고입출상품 &l : lines) {
            l.작업일자 = 작업일자;
            l.전표번호 = 전표번호;
            l.작업구분 = 0;
            l.write();
        }
        tx.commit();
    });
    if (!ok) {
        LastError = Db::lastError();
        inform(u"저장 오류"_s, LastError, MsgIcon::Warning);
        // On failure the caller's number is put back, so a new slip does not keep a number that
        // was never committed.
        전표번호 = keepNumber;
        Status = 3;
        return false;
    }
    Status = existing ? 1 : 0;
    return true;
}

bool cls창고입출전표::Action전표삭제(const QString &date, const QString &number)
{
    if (!RecordSelect(date, number)) {
        inform(u"메세지"_s, u"삭제할 창고입출전표가 없습니다."_s);
        return false;
    }
    // RecordSelect has filled 작업일자 and 전표번호, so both checks and UpDate use the stored, stripped
    // key.
    if (!Fun수정가능(작업일자, 전표번호) || !CheckSlipDateOpen(작업일자))
        return false;
    작업구분 = 2;
    return UpDate();
}

QString cls창고입출전표::연동전표발행(const QString &slipDateIn, const QString &slipNumber)
{
    const QString slipDate = WorkDate::strip(slipDateIn);
    const Db::Rows h = Db::select(u"SELECT 전표종류, 거래처코드, 담당코드 FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"_s,
                                  {slipDate, slipNumber});
    if (h.isEmpty())
        SlipSupport::fail(u"창고전표를 발행할 전표가 없습니다 ("_s + slipDate + u"-"_s + slipNumber + u")"_s);
    const int kind = ValueUtility::toInt(h.first().at(0));
    cls창고입출전표 w;
    w.작업일자 = slipDate;
    w.이동구분 = SlipKind::stockSign(kind) > 0 ? 1 : 0;
    w.거래처코드 = ValueUtility::text(h.first().at(1));
    w.담당자코드 = ValueUtility::text(h.first().at(2));
    // The date and number are joined into one key; 연동전표삭제 looks up exactly this key.
    w.전표참조키 = slipDate + slipNumber;
    w.작업사유 = (SlipKind::supplierSide(kind) ? u"입고전표 "_s : u"매출전표 "_s) + WorkDate::show(slipDate) + u"-"_s + slipNumber;
    QList<cls창고입출상품> lines;
    for (const QVariantList &r : Db::select(u"SELECT 제품코드, 제품명, 수량, 비고 FROM 입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0 "
                                            "ORDER BY 일련번호"_s,
                                            {slipDate, slipNumber})) {
        cls창고입출상품 l;
        l.제품코드 = ValueUtility::text(r.at(0));
        l.제품명 = ValueUtility::text(r.at(1));
        l.이동수량 = ValueUtility::toDouble(r.at(2));
        l.비고 = ValueUtility::text(r.at(3));
        lines << l;
    }
    // No transaction is opened here; the locks and writes belong to the caller's transaction.
    lockLines(lines);
    w.작업구분 = 0;
    w.write();
    for (cls창고입출상품 &l : lines) {
        l.작업일자 = w.작업일자;
        l.전표번호 = w.전표번호;
        l.작업구분 = 0;
        l.write();
    }
    // Records the issued warehouse slip in the sales or receiving slip's header.
    Db::run(u"UPDATE 전표마스터 SET 창고작업일자 = ?, 창고전표번호 = ? WHERE 작업일자 = ? AND 전표번호 = ?"_s,
            {w.작업일자, w.전표번호, slipDate, slipNumber});
    return w.전표번호;
}

int cls창고입출전표::연동전표삭제(const QString &slipDateIn, const QString &slipNumber)
{
    const QString slipDate = WorkDate::strip(slipDateIn);
    // Every live slip with this reference key is deleted, oldest first. None found returns 0 and
    // changes nothing.
    const Db::Rows ws = Db::select(u"SELECT 작업일자, 전표번호 FROM 창고입출전표 WHERE 전표참조키 = ? AND Del_Chk = 0 ORDER BY 작업일자, 전표번호"_s,
                                   {QString(slipDate + slipNumber)});
    for (const QVariantList &r : ws) {
        cls창고입출전표 w;
        w.작업일자 = ValueUtility::text(r.at(0));
        w.전표번호 = ValueUtility::text(r.at(1));
        // Each slip's live products are locked just before that slip is deleted.
        lockLines({}, liveProducts(w.작업일자, w.전표번호));
        w.작업구분 = 2;
        w.write();
    }
    return int(ws.size());
}

bool cls창고입출전표::Action연동전표발행(const QString &slipDate, const QString &slipNumber)
{
    const bool ok = Db::transact([&] {
        Transaction tx;
        연동전표발행(slipDate, slipNumber);
        tx.commit();
    });
    if (!ok)
        inform(u"저장 오류"_s, Db::lastError(), MsgIcon::Warning);
    return ok;
}

bool cls창고입출전표::Action연동전표삭제(const QString &slipDate, const QString &slipNumber)
{
    const bool ok = Db::transact([&] {
        Transaction tx;
        연동전표삭제(slipDate, slipNumber);
        tx.commit();
    });
    if (!ok)
        inform(u"삭제 오류"_s, Db::lastError(), MsgIcon::Warning);
    return ok;
}

// The first hook issues a warehouse slip the way 연동전표발행 does, but from the request's fields and
// lines, without reading or updating 전표마스터, and returns the new date and number. The second hook
// deletes one slip by date and number after locking its live products.
void cls창고입출전표::installLink()
{
    WarehouseLink::setHooks(
        [](const WarehouseLink::Request &r) {
            cls창고입출전표 w;
            w.작업일자 = r.작업일자;
            w.이동구분 = r.이동구분;
            w.거래처코드 = r.거래처코드;
            w.담당자코드 = r.담당자코드;
            w.전표참조키 = r.전표참조키;
            w.작업사유 = r.작업사유;
            QList<cls창고입출상품> lines;
            for (const WarehouseLink::Line &in : r.lines) {
                cls창고입출상품 l;
                l.제품코드 = in.제품코드;
                l.제품명 = in.제품명;
                l.이동수량 = in.이동수량;
                l.비고 = in.비고;
                lines << l;
            }
            lockLines(lines);
            w.작업구분 = 0;
            w.write();
            for (cls창고입출상품 &l : lines) {
                l.작업일자 = w.작업일자;
                l.전표번호 = w.전표번호;
                l.작업구분 = 0;
                l.write();
            }
            return WarehouseLink::Issued{w.작업일자, w.전표번호};
        },
        [](const QString &date, const QString &number) {
            cls창고입출전표 w;
            w.작업일자 = WorkDate::strip(date);
            w.전표번호 = number;
            lockLines({}, liveProducts(w.작업일자, w.전표번호));
            w.작업구분 = 2;
            w.write();
        });
}
