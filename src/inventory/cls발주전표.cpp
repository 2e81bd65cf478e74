/*
 * Stores purchase order headers, and customer orders received, in 발주전표 with their lines in 발주상품,
 * scoped to the logged-in store. Action발주저장 recomputes the total and rewrites the header and its
 * lines in one transaction, calling write on the header and then on each line. The list and lookup
 * helpers build store-filtered queries. Action전표발행 checks every selected order first, then builds
 * for each one a slip with lines priced through SlipPricing, posts it and marks the order as
 * converted in the same transaction, stopping at the first failure.
 */
#include "inventory/cls발주전표.h"
#include "closing/cls마감.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/ColumnTable.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/PracticeMode.h"
#include "core/ValueUtility.h"
#include "products/PriceRules.h"
#include "slips/SlipEntry.h"
#include "slips/SlipPosting.h"
#include "slips/cls입출상품.h"
#include "slips/cls전표마스터.h"

using namespace Qt::StringLiterals;
using SlipSupport::nn;

namespace {
const ColumnTable<cls발주전표> &columns()
{
    using C = ColumnTable<cls발주전표>;
    static const C t(u"발주전표"_s, {
        C::text("발주일자", &cls발주전표::발주일자, C::Key),
        C::text("발주번호", &cls발주전표::발주번호, C::Key),
        C::text("거래처코드", &cls발주전표::거래처코드),
        C::text("거래처명", &cls발주전표::거래처명),
        C::integer("매입여부", &cls발주전표::매입여부),
        C::money("발주금액", &cls발주전표::발주금액),
        C::text("작업일자", &cls발주전표::작업일자),
        C::text("전표번호", &cls발주전표::전표번호),
        C::text("비고", &cls발주전표::비고),
        C::integer("임시번호", &cls발주전표::임시번호),
        C::text("Up_Date", &cls발주전표::Up_Date),
        C::integer("수주여부", &cls발주전표::수주여부),
        C::text("매장코드", &cls발주전표::매장코드, C::InsertOnly),
        C::text("수신매장", &cls발주전표::수신매장),
        C::text("참조매장", &cls발주전표::참조매장),
        C::text("참조수신일자", &cls발주전표::참조수신일자),
        C::text("전송일자", &cls발주전표::전송일자),
    });
    return t;
}

// Lines are deleted first, then the header, both by date and number with no store condition;
// callers run this inside their own transaction.
void deleteOrder(const QString &date, const QString &number)
{
    Db::run(u"DELETE FROM 발주상품 WHERE 발주일자 = ? AND 발주번호 = ?"_s, {date, number});
    Db::run(u"DELETE FROM 발주전표 WHERE 발주일자 = ? AND 발주번호 = ?"_s, {date, number});
}
}

bool cls발주전표::RecordSelect(const QString &date, const QString &number)
{
    // A store condition is appended to the key lookup, so an order of another store with the same
    // date and number is not found.
    const Db::Rows r = Db::select(columns().selectSql() + u" AND 매장코드 = ?"_s,
                                  {WorkDate::strip(date), nn(number), SlipSupport::store()});
    if (r.isEmpty())
        return false;
    columns().read(*this, r.first());
    return true;
}

QString cls발주전표::New발주번호(const QString &date)
{
    // Only numbered headers count, and the result is padded to six digits: a highest number of
    // 000041 gives 000042, and a date without orders gives 000001.
    const int top = ValueUtility::toInt(Db::scalar(u"SELECT MAX(발주번호) FROM 발주전표 WHERE 발주일자 = ? AND 발주번호 <> ''"_s,
                                                   {WorkDate::strip(date)}, 0));
    return u"%1"_s.arg(top + 1, 6, 10, QLatin1Char('0'));
}

void cls발주전표::write()
{
    발주일자 = WorkDate::strip(발주일자);
    // An update or delete addresses the row by date and number, so it needs a number.
    if (발주일자.trimmed().isEmpty() || (작업구분 != 0 && 발주번호.trimmed().isEmpty()))
        SlipSupport::fail(u"발주전표 발주일자 누락 체크(수정)사항"_s);
    const QString now = Clock::stamp();
    switch (작업구분) {
    case 0:
        SlipSupport::lockSlipDate(u"O"_s + 발주일자);
        // A pending automatic-order header (임시번호 1) keeps its empty number.
        if (발주번호.isEmpty() && 임시번호 != 1)
            발주번호 = New발주번호(발주일자);
        // The store code and stamp are set here, replacing whatever the caller put in.
        매장코드 = SlipSupport::store();
        Up_Date = now;
        columns().insert(*this);
        break;
    case 1:
        Up_Date = now;
        columns().update(*this);
        break;
    case 2:
        // Deleting through write also removes every line of the order.
        deleteOrder(발주일자, 발주번호);
        break;
    default:
        break;
    }
    Status = 작업구분;
}

bool cls발주전표::UpDate()
{
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    const bool ok = Db::transact([&] {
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

bool cls발주전표::Action발주저장(QList<cls발주상품> &lineList)
{
    // Only insert and update are accepted here; deletion goes through Delete.
    if (작업구분 != 0 && 작업구분 != 1) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    // An order already turned into a slip (매입여부 1) cannot be edited.
    if (작업구분 == 1 && 매입여부 == 1) {
        inform(u"메세지"_s, u"전표로 발행된 발주서는 수정할 수 없습니다."_s, MsgIcon::Warning);
        Status = 3;
        return false;
    }
    // The copies are put back at the start of each run of the lambda, so every run starts from the
    // caller's values and not from a number or serials set by an earlier run.
    const cls발주전표 given = *this;
    const QList<cls발주상품> givenLines = lineList;
    const bool ok = Db::transact([&] {
        *this = given;
        lineList = givenLines;
        Transaction tx;
        // The stored total is the sum of the lines' 금액; lines of 1000 and 2500 give 3500.
        발주금액 = Money();
        for (const cls발주상품 &l : lineList)
            발주금액 += l.금액;
        // An edit deletes all existing lines and writes the given ones back, so lines the user
        // removed disappear.
        if (작업구분 == 1)
            Db::run(u"DELETE FROM 발주상품 WHERE 발주일자 = ? AND 발주번호 = ?"_s, {WorkDate::strip(발주일자), 발주번호});
        // The header is written first so that a new order has its number before the lines copy it.
        write();
        int serial = 0;
        // Lines are renumbered 1 to n in list order, inherit the header's key, 임시번호 and 매입여부, and
        // are always inserted.
        for (cls발주상품 &l : lineList) {
            l.발주일자 = 발주일자;
            l.발주번호 = 발주번호;
            l.일련번호 = ++serial;
            l.임시번호 = 임시번호;
            l.매입여부 = 매입여부;
            l.작업구분 = 0;
            l.write();
        }
        tx.commit();
    });
    if (!ok) {
        LastError = Db::lastError();
        inform(u"ERROR"_s, LastError, MsgIcon::Warning);
        Status = 3;
    }
    return ok;
}

bool cls발주전표::임시상품Delete()
{
    return Db::transact([] {
        Transaction tx;
        // Pending headers and lines are removed for the logged-in store only.
        Db::run(u"DELETE FROM 발주전표 WHERE 임시번호 = 1 AND 매장코드 = ?"_s, {SlipSupport::store()});
        Db::run(u"DELETE FROM 발주상품 WHERE 임시번호 = 1 AND 매장코드 = ?"_s, {SlipSupport::store()});
        tx.commit();
    });
}

bool cls발주전표::Delete(const QString &date, const QString &number)
{
    return Db::transact([&] {
        Transaction tx;
        // The date is stripped here because deleteOrder uses it as given.
        deleteOrder(WorkDate::strip(date), number);
        tx.commit();
    });
}

bool cls발주전표::listQuery(int key, const QString &from, const QString &to, const QString &text, ListQuery *out)
{
    // The supplier master's current name is preferred over the name saved in the header; 내부 is 1
    // when either store field is filled; item count, total quantity and the highest 주문CHK come
    // from subqueries on the lines, and pending automatic orders are left out.
    QString sql = u"SELECT h.발주일자, h.발주번호, h.거래처코드, COALESCE(p.거래처명, h.거래처명) AS 거래처명, h.발주금액, h.매입여부, "
                  "CASE WHEN h.매입여부 = 1 THEN '발행' ELSE '' END AS 발행, h.작업일자, h.전표번호, h.비고, h.수주여부, "
                  "CASE WHEN COALESCE(h.수신매장, '') <> '' OR COALESCE(h.참조매장, '') <> '' THEN 1 ELSE 0 END AS 내부, "
                  "(SELECT COUNT(*) FROM 발주상품 c WHERE c.발주일자 = h.발주일자 AND c.발주번호 = h.발주번호) AS 품목수, "
                  "(SELECT COALESCE(SUM(c.주문수량), 0) FROM 발주상품 c WHERE c.발주일자 = h.발주일자 AND c.발주번호 = h.발주번호) AS 총수량, "
                  "(SELECT COALESCE(MAX(c.주문CHK), 0) FROM 발주상품 c WHERE c.발주일자 = h.발주일자 AND c.발주번호 = h.발주번호) AS 발주 "
                  "FROM 발주전표 h LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 "
                  "WHERE COALESCE(h.임시번호, 0) <> 1 AND h.매장코드 = ? AND h.발주일자 >= ? AND h.발주일자 <= ?"_s;
    QVariantList b{SlipSupport::store(), WorkDate::strip(from), WorkDate::strip(to)};
    const QString t = text.trimmed();
    switch (key) {
    case 검색_전체:
        break;
    case 검색_거래처명:
        sql += u" AND COALESCE(p.거래처명, h.거래처명) LIKE ?"_s + Db::likeEscapeClause();
        b << SlipSupport::namePattern(t);
        break;
    case 검색_상품명:
        // An order matches when any one of its lines has a product name containing the text.
        sql += u" AND EXISTS (SELECT 1 FROM 발주상품 l WHERE l.발주일자 = h.발주일자 AND l.발주번호 = h.발주번호 AND l.제품명 LIKE ?"_s +
               Db::likeEscapeClause() + u")"_s;
        b << Db::likeContains(t);
        break;
    case 검색_매입여부:
        sql += u" AND COALESCE(h.매입여부, 0) = ?"_s;
        // Any text other than "1" selects open orders.
        b << (t == u"1"_s ? 1 : 0);
        break;
    case 검색_거래처코드:
        sql += u" AND h.거래처코드 = ?"_s;
        b << t;
        break;
    // An unknown search kind builds no query, and DataLoad then reports the missing key.
    default:
        return false;
    }
    sql += u" ORDER BY h.발주일자 DESC, h.발주번호 DESC"_s;
    out->sql = sql;
    out->binds = b;
    return true;
}

RecordList cls발주전표::DataLoad(int key, const QString &from, const QString &to, const QString &text)
{
    ListQuery q;
    if (!listQuery(key, from, to, text, &q)) {
        inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s);
        return {};
    }
    return SlipSupport::rowsOrReport(u"cls발주전표.DataLoad"_s, q.sql, q.binds);
}

QList<cls발주상품> cls발주전표::lines(const QString &date, const QString &number)
{
    QList<cls발주상품> out;
    // Serials are read first and each line is then loaded by its own select; a line that cannot be
    // read in the second step is left out.
    const Db::Rows r = Db::select(u"SELECT 일련번호 FROM 발주상품 WHERE 발주일자 = ? AND 발주번호 = ? ORDER BY 일련번호"_s,
                                  {WorkDate::strip(date), nn(number)});
    for (const QVariantList &v : r) {
        cls발주상품 l;
        if (l.RecordSelect(date, number, ValueUtility::toInt(v.at(0))))
            out << l;
    }
    return out;
}

QString cls발주전표::DATA_ADD_EDIT_Check(const QString &partner, const QString &date)
{
    // With several orders of the supplier on that date the lowest number is returned; pending
    // orders are not considered.
    return ValueUtility::text(Db::scalar(u"SELECT MIN(발주번호) FROM 발주전표 WHERE 거래처코드 = ? AND 발주일자 = ? AND 매장코드 = ? "
                                         "AND COALESCE(임시번호, 0) <> 1"_s,
                                         {partner, WorkDate::strip(date), SlipSupport::store()}));
}

bool cls발주전표::발주전표매입확인(const QString &date, const QString &number, const QString &slipDate, const QString &slipNumber, int flag)
{
    // Flag 1 stores the slip's date and number and sets each line's 입고수량 to its 주문수량; flag 0
    // clears both and resets 입고수량 to 0.
    const auto work = [&] {
        Db::run(u"UPDATE 발주전표 SET 매입여부 = ?, 작업일자 = ?, 전표번호 = ?, Up_Date = ? WHERE 발주일자 = ? AND 발주번호 = ?"_s,
                {flag, flag == 1 ? WorkDate::strip(slipDate) : QString(u""_s), flag == 1 ? nn(slipNumber) : QString(u""_s), Clock::stamp(),
                 WorkDate::strip(date), number});
        Db::run(u"UPDATE 발주상품 SET 매입여부 = ?, 입고수량 = CASE WHEN ? = 1 THEN 주문수량 ELSE 0 END WHERE 발주일자 = ? AND 발주번호 = ?"_s,
                {flag, flag, WorkDate::strip(date), number});
    };
    // Inside a caller's transaction, as in Action전표발행, the updates join it, so an error throws on
    // to the caller instead of turning into false.
    if (Db::inTransaction()) {
        work();
        return true;
    }
    return Db::transact([&] {
        Transaction tx;
        work();
        tx.commit();
    });
}

bool cls발주전표::전표상품수정(int serial, const QString &partner)
{
    cls발주상품 l;
    // The line is read first for its 금액; when it is missing nothing is changed.
    if (!l.RecordSelect(발주일자, 발주번호, serial))
        return false;
    return Db::transact([&] {
        Transaction tx;
        Db::run(u"UPDATE 발주상품 SET 거래처코드 = ? WHERE 발주일자 = ? AND 발주번호 = ? AND 일련번호 = ?"_s,
                {nn(partner), WorkDate::strip(발주일자), 발주번호, serial});
        // The line's amount is added to this header's total; a 발주금액 of 10000 and a line of 3000
        // give 13000.
        Db::run(u"UPDATE 발주전표 SET 발주금액 = COALESCE(발주금액, 0) + ? WHERE 발주일자 = ? AND 발주번호 = ?"_s,
                {l.금액.toDb(), WorkDate::strip(발주일자), 발주번호});
        tx.commit();
    });
}

bool cls발주전표::isInternal() const { return !수신매장.trimmed().isEmpty() || !참조매장.trimmed().isEmpty(); }

bool cls발주전표::Action발주표시(const QString &date, const QString &number, bool placed)
{
    cls발주전표 h;
    if (!h.RecordSelect(date, number))
        return false;
    if (h.isInternal()) {
        inform(u"메세지"_s, placed ? u"내부 거래전표는 수동으로 발주 할 수 없습니다."_s : u"내부 거래전표는 수동으로 발주 취소 할 수 없습니다."_s,
               MsgIcon::Warning);
        return false;
    }
    return Db::transact([&] {
        Transaction tx;
        // Every line of the order gets the mark; the list shows the highest 주문CHK of the lines.
        Db::run(u"UPDATE 발주상품 SET 주문CHK = ? WHERE 발주일자 = ? AND 발주번호 = ?"_s, {placed ? 1 : 0, h.발주일자, h.발주번호});
        tx.commit();
    });
}

int cls발주전표::Action전표발행(const QList<QPair<QString, QString>> &orders, const QString &workDate)
{
    // An empty selection, or a refusal in practice mode, returns 0 before any check.
    if (orders.isEmpty() || PracticeMode::refuse())
        return 0;
    const QString date = WorkDate::strip(workDate);
    cls마감 closing;
    // An empty date or one reported as closed by Proc마감CHK is refused.
    if (date.isEmpty() || closing.Proc마감CHK(date)) {
        inform(u"메세지"_s, u"마감된 일자로는 전표를 발행할 수 없습니다"_s, MsgIcon::Warning);
        return 0;
    }
    if (!CheckSlipDateOpen(date))
        return 0;
    // Check every order first: one refused order stops the whole run.
    QList<cls발주전표> heads;
    QList<QList<cls발주상품>> bodies;
    for (const auto &k : orders) {
        cls발주전표 h;
        // An order that can no longer be read is skipped rather than stopping the run.
        if (!h.RecordSelect(k.first, k.second))
            continue;
        if (h.isInternal()) {
            inform(u"메세지"_s, u"내부 거래전표는 발주서의 매입전표 자동전환을 할수 없습니다."_s, MsgIcon::Warning);
            return 0;
        }
        if (h.매입여부 == 1) {
            inform(u"메세지"_s, u"이미 전표가 발행된 발주서입니다. (발주번호 "_s + h.발주번호 + u")"_s, MsgIcon::Warning);
            return 0;
        }
        const QList<cls발주상품> ls = lines(h.발주일자, h.발주번호);
        // An order without lines counts as having a zero quantity, and a single line below
        // QtyEpsilon in magnitude is enough to refuse.
        bool zero = ls.isEmpty();
        for (const cls발주상품 &l : ls)
            zero = zero || qAbs(l.주문수량) < SlipSupport::QtyEpsilon;
        if (zero) {
            inform(u"메세지"_s, u"수량이 0인 상품이 있으면 전표발행을 할 수 없습니다"_s, MsgIcon::Warning);
            return 0;
        }
        heads << h;
        bodies << ls;
    }
    // Every selected order could have been skipped, leaving nothing to post.
    if (heads.isEmpty())
        return 0;
    const PriceSettings ps = PriceSettings::current();
    const bool inclusive = ps.부가세포함여부 == 1;
    int made = 0;
    sink().progress(u"전표를 생성중입니다. 잠시만 기다려주십시오"_s);
    for (int i = 0; i < heads.size(); ++i) {
        const cls발주전표 &o = heads.at(i);
        // The tag follows the order kind and the VAT setting; a customer order under VAT-inclusive
        // prices is tagged 공출전표 New.
        const bool sale = o.수주여부 == 1;
        const QString tag = sale ? (inclusive ? u"공출전표 New"_s : u"출고전표 New"_s) : (inclusive ? u"공입전표 New"_s : u"입고전표 New"_s);
        cls전표마스터 h;
        QList<cls입출상품> ls;
        Money total;
        for (const cls발주상품 &ol : bodies.at(i)) {
            // A nonzero 조제약여부 makes the product tax-exempt; a product missing from 사용상품 reads as
            // 0.
            const bool exempt = ValueUtility::toInt(Db::scalar(u"SELECT 조제약여부 FROM 사용상품 WHERE 제품코드 = ?"_s, {ol.제품코드}, 0)) != 0;
            Money price = ol.입고단가;
            Money unitVat;
            // split leaves the net unit price and the unit tax in price and unitVat; both are then
            // scaled by the quantity, while 거래단가 keeps the order's price.
            SlipPricing::split(ps, inclusive, exempt, price, unitVat);
            cls입출상품 l;
            l.제품코드 = ol.제품코드;
            l.제품명 = ol.제품명;
            l.수량 = ol.주문수량;
            l.단가 = price;
            l.세액 = unitVat * ol.주문수량;
            l.거래단가 = ol.입고단가;
            l.거래금액 = price * ol.주문수량;
            l.단가구분 = sale ? 2 : 0;
            l.비고 = ol.비고;
            l.전표종류 = sale ? 1 : 0;
            l.Chk_Memo = tag;
            ls << l;
            // With a quantity of 2, a net price of 1000 and a unit tax of 100, the amount is 2000,
            // the tax 200, and 2200 is added to the total.
            total += l.거래금액 + l.세액;
        }
        h.작업일자 = date;
        h.거래처코드 = o.거래처코드;
        h.전표종류 = sale ? 1 : 0;
        h.거래금액 = total;
        // The whole slip amount starts as unpaid.
        h.미대금 = total;
        h.비고 = u"발주전표에서 자동발행"_s;
        h.담당코드 = app().UserCode;
        h.단가구분 = sale ? 2 : 0;
        h.Chk_Memo = tag;
        const cls전표마스터 givenHead = h;
        const QList<cls입출상품> givenLines = ls;
        // The same restore pattern as in Action발주저장; the order is marked with the date and number
        // the posting left in h, inside the same transaction, so a slip and its order mark are
        // committed together or not at all.
        const bool ok = Db::transact([&] {
            h = givenHead;
            ls = givenLines;
            Transaction tx;
            const SlipPosting::Outcome r = SlipPosting::save(h, ls);
            // The posting reports failure by value, so it is rethrown as a SqlError to roll the
            // transaction back.
            if (!r.ok)
                throw SqlError(r.error, QString(), r.sqlState);
            발주전표매입확인(o.발주일자, o.발주번호, h.작업일자, h.전표번호, 1);
            tx.commit();
        });
        // Slips already made in earlier iterations stay posted, and the count so far is returned.
        if (!ok) {
            sink().progressDone();
            inform(u"ERROR"_s, u"전표 발행 오류 (발주번호 "_s + o.발주번호 + u")\n"_s + Db::lastError(), MsgIcon::Critical);
            return made;
        }
        ++made;
        sink().progress(u"전표를 생성중입니다. 잠시만 기다려주십시오"_s, made, int(heads.size()));
    }
    sink().progressDone();
    // The wording is chosen from the first order's 수주여부 only.
    inform(u"메세지"_s, QString::number(made) + u"건 전표의 "_s + (heads.first().수주여부 == 1 ? u"출고"_s : u"입고"_s) +
                            u"등록이 모두 완료되었습니다"_s);
    return made;
}
