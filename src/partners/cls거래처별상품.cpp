/*
 * Reads and writes the partner price and rate rows of 거래처별상품 for the current store, and works out
 * a partner's price for a product. fromRecord maps a result row onto the class, and rowsOf runs a
 * query and maps each row, so the list methods that return cls거래처별상품 give whole objects. UpDate
 * checks for duplicates with 중복체크 before its transaction and draws a key from New기본키 inside it.
 * Proc거래처별단가 gathers the product, the partner's rows and the partner rate that a mode needs and
 * hands them to PartnerPriceRules::price. Proc분류별할인율저장 saves a classification rate and copies it
 * onto the matching partners.
 */
#include "partners/cls거래처별상품.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include "partners/PartnerPriceRules.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using Partners::txt;

namespace {
// Columns are read by name, so this serves SELECT * rows and also the list queries that supply
// 거래처명 or 제품명 through a join or an alias. Found is set for every mapped record, including LEFT
// JOIN rows that have no price row behind them.
cls거래처별상품 fromRecord(const QSqlRecord &r)
{
    using namespace ValueUtility;
    cls거래처별상품 p;
    p.기본키 = text(r, u"기본키"_s);
    p.거래처코드 = text(r, u"거래처코드"_s);
    p.적용일자 = text(r, u"적용일자"_s);
    p.제품코드 = text(r, u"제품코드"_s);
    p.입고단가 = money(r, u"입고단가"_s);
    p.출고단가 = money(r, u"출고단가"_s);
    p.수정정보 = text(r, u"수정정보"_s);
    p.비고 = text(r, u"비고"_s);
    p.Del_Chk = toInt(r, u"Del_Chk"_s);
    p.할인율 = toDouble(r, u"할인율"_s);
    p.매장코드 = text(r, u"매장코드"_s);
    p.거래처명 = text(r, u"거래처명"_s);
    p.제품명 = text(r, u"제품명"_s);
    p.Found = true;
    return p;
}

// Runs the query once and maps each record in order; the list is empty when recordsOrEmpty gives
// no records.
QList<cls거래처별상품> rowsOf(const QString &sql, const QVariantList &b)
{
    QList<cls거래처별상품> out;
    for (const QSqlRecord &r : Partners::recordsOrEmpty(sql, b))
        out << fromRecord(r);
    return out;
}

}

// Found is cleared first so a miss leaves it false; only a live row (Del_Chk = 0) of the current
// store matches the trimmed key.
bool cls거래처별상품::RecordSelect(const QString &key)
{
    Found = false;
    const QList<QSqlRecord> rows = Partners::recordsOrEmpty(
        u"SELECT * FROM 거래처별상품 WHERE 기본키 = ? AND Del_Chk = 0 AND 매장코드 = ?"_s, {txt(key.trimmed()), app().StoreCode});
    if (rows.isEmpty())
        return false;
    // Assigning fromRecord's result replaces every field, so the pending work kind and transaction
    // flag are saved here and restored afterwards, keeping the caller's setup for a following
    // UpDate().
    const int kind = 작업구분;
    const bool flag = CallerHoldsTransaction;
    *this = fromRecord(rows.first());
    작업구분 = kind;
    CallerHoldsTransaction = flag;
    return true;
}

QString cls거래처별상품::New기본키(const QString &date)
{
    // Keys begin with the date they were drawn for, also after a row's date
    // was changed later, so the sequence is read from the keys themselves.
    const QString d = WorkDate::strip(date);
    // MAX works on the key text; because keys are the 8-character date followed by a fixed-width
    // sequence, text order and numeric order agree. nextNumber gets the last key, the prefix
    // length 8 and the sequence width 4, and its result is appended to the date.
    const QString last = ValueUtility::text(Db::scalar(u"SELECT MAX(기본키) FROM 거래처별상품 WHERE substr(기본키, 1, 8) = ?"_s, {d}));
    return d + Partners::nextNumber(last, 8, 4);
}

// Returns the first live matching key of the current store, or an empty string; the date goes
// through WorkDate::strip, so a formatted date matches the stored form, and exceptKey leaves the
// row being edited out of the check.
QString cls거래처별상품::중복체크(const QString &partner, const QString &product, const QString &date, const QString &exceptKey)
{
    return ValueUtility::text(Db::scalar(
        u"SELECT 기본키 FROM 거래처별상품 WHERE 거래처코드 = ? AND 제품코드 = ? AND 적용일자 = ? AND Del_Chk = 0 AND 매장코드 = ? "
        u"AND 기본키 <> ? LIMIT 1"_s,
        {txt(partner.trimmed()), txt(product.trimmed()), txt(WorkDate::strip(date)), app().StoreCode, txt(exceptKey.trimmed())}));
}

// Status is 3 (failed) from here and becomes the work kind only at the very end.
bool cls거래처별상품::UpDate(int workKind)
{
    작업구분 = workKind;
    Status = 3;
    // Work kinds outside 0-2 are reported and refused before any database access.
    if (workKind < 0 || workKind > 2) {
        reportMissingWorkKind();
        return false;
    }
    const QString date = WorkDate::strip(적용일자);
    const QString store = app().StoreCode;
    QString key = 기본키.trimmed();
    // An insert is refused when a live row already exists for the same partner, product and
    // normalized date.
    if (workKind == 0 && !중복체크(거래처코드, 제품코드, date).isEmpty()) {
        inform(u"중복선택 오류"_s, WorkDate::show(date) + u" 일자료 중복된 상품 등록을 시도하였습니다."_s, MsgIcon::Warning);
        return false;
    }
    // An update takes partner and product from the stored row rather than from this object,
    // because the UPDATE below never changes them; only the new date is checked against the other
    // rows, this key excluded.
    if (workKind == 1) {
        cls거래처별상품 stored;
        if (!stored.RecordSelect(key))
            return false;
        if (!중복체크(stored.거래처코드, stored.제품코드, date, key).isEmpty()) {
            inform(u"일자 수정"_s, u"일자에 적용을 시작하는 같은 상품이 존재합니다."_s, MsgIcon::Warning);
            return false;
        }
    }
    // given is fixed before the transaction, so only an insert without a key draws one, and the
    // draw runs inside the transaction together with the INSERT.
    const bool given = !key.isEmpty();
    const bool ok = Partners::transact([&] {
        if (workKind == 0) {
            if (!given)
                key = New기본키(date);
            // Del_Chk is written as 0 and 매장코드 as the current store, whatever this object holds in
            // those fields.
            Db::run(u"INSERT INTO 거래처별상품 (기본키, 거래처코드, 적용일자, 제품코드, 입고단가, 출고단가, 수정정보, 비고, Del_Chk, 할인율, 매장코드) "
                    u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"_s,
                    {key, txt(거래처코드.trimmed()), date, txt(제품코드.trimmed()), 입고단가.toDb(), 출고단가.toDb(), txt(수정정보), txt(비고),
                     할인율, store});
        } else if (workKind == 1) {
            // Matched by key alone; 거래처코드, 제품코드 and 매장코드 are left untouched.
            Db::run(u"UPDATE 거래처별상품 SET 입고단가 = ?, 출고단가 = ?, 수정정보 = ?, 비고 = ?, 적용일자 = ?, 할인율 = ? WHERE 기본키 = ?"_s,
                    {입고단가.toDb(), 출고단가.toDb(), txt(수정정보), txt(비고), date, 할인율, key});
        } else {
            // Removal is soft: the row stays with Del_Chk = 1, so RecordSelect, 중복체크 and the lists
            // no longer see it.
            Db::run(u"UPDATE 거래처별상품 SET Del_Chk = 1 WHERE 기본키 = ?"_s, {key});
        }
    });
    // On failure the object keeps its old key and date; only after success are the drawn key and
    // normalized date copied back.
    if (!ok)
        return false;
    기본키 = key;
    적용일자 = date;
    // After an insert or removal the flags on this object are brought in line with what was
    // written.
    if (workKind == 0) {
        Del_Chk = 0;
        매장코드 = store;
    } else if (workKind == 2) {
        Del_Chk = 1;
    }
    Status = workKind;
    return true;
}

// Hard delete by trimmed key with no store or Del_Chk condition, unlike work kind 2 of UpDate,
// which only marks the row.
bool cls거래처별상품::Delete(const QString &key)
{
    return Db::exec(u"DELETE FROM 거래처별상품 WHERE 기본키 = ?"_s, {txt(key.trimmed())});
}

// One query returns the partner's live rows whose 제품코드 is either the product or the classification
// code; callers that need only one code pass it twice. Rows come unsorted, and picking one by date
// is left to PartnerPriceRules.
QList<PartnerPriceRow> cls거래처별상품::단가목록(const QString &partner, const QString &product, const QString &classification)
{
    QList<PartnerPriceRow> out;
    for (const QSqlRecord &r : Partners::recordsOrEmpty(
             u"SELECT 기본키, 제품코드, 적용일자, 입고단가, 출고단가, 할인율 FROM 거래처별상품 WHERE 거래처코드 = ? AND 매장코드 = ? "
             u"AND Del_Chk = 0 AND 제품코드 IN (?, ?)"_s,
             {txt(partner.trimmed()), app().StoreCode, txt(product.trimmed()), txt(classification.trimmed())})) {
        using namespace ValueUtility;
        out << PartnerPriceRow{text(r, u"기본키"_s), text(r, u"제품코드"_s), text(r, u"적용일자"_s), money(r, u"입고단가"_s),
                               money(r, u"출고단가"_s), toDouble(r, u"할인율"_s)};
    }
    return out;
}

double cls거래처별상품::Fun거래처할인율(const QString &partner)
{
    QVariantList b;
    // partnerFrom builds the FROM clause and puts its own bind values into b, so the partner code
    // has to be appended afterwards to match the last placeholder.
    const QString sql = u"SELECT "_s + Partners::figure(u"할인율"_s) + u" AS 할인율"_s + Partners::partnerFrom(b) + u" WHERE m.거래처코드 = ?"_s;
    b << partner.trimmed();
    return ValueUtility::toDouble(Db::scalar(sql, b, 0));
}

Money cls거래처별상품::Proc거래처별단가(const QString &partner, const QString &product, const QString &date, int mode, int side)
{
    // Loads the rows the mode needs once and leaves the rule to PartnerPriceRules.
    const QString p = partner.trimmed();
    const QString code = product.trimmed();
    const QString store = app().StoreCode;
    PartnerPriceInput in;
    in.제품코드 = code;
    // The price-per-partner mode needs only the partner's rows for the product itself, so it never
    // reads the product record.
    if (mode == 모드_거래처별단가) {
        in.rows = 단가목록(p, code, code);
        return PartnerPriceRules::price(in, WorkDate::strip(date), mode, side);
    }
    QList<QSqlRecord> item;
    // In network mode the store's own purchase and base prices in 인트_사용상품 take precedence over the
    // shared ones when present, through COALESCE over the LEFT JOIN.
    if ((mode == 모드_거래처할인율 || mode == 모드_거래처할인율2) && Partners::isNetworkMode()) {
        item = Partners::recordsOrEmpty(
            u"SELECT s.제품분류, COALESCE(i.입고단가, s.입고단가) AS 입고단가, COALESCE(i.기본단가, s.기본단가) AS 기본단가 FROM 사용상품 s "
            u"LEFT JOIN 인트_사용상품 i ON i.제품코드 = s.제품코드 AND i.매장코드 = ? WHERE s.제품코드 = ?"_s,
            {store, code});
    } else if (mode == 모드_거래처할인율 || mode == 모드_거래처할인율2 || mode == 모드_상품분류할인율) {
        // The classification mode always reads the shared product row, network mode or not.
        item = Partners::recordsOrEmpty(u"SELECT 제품분류, 입고단가, 기본단가 FROM 사용상품 WHERE 제품코드 = ?"_s, {code});
    }
    // Any other mode, or a product code missing from 사용상품, ends here with a default Money.
    if (item.isEmpty())
        return Money();
    in.제품분류 = ValueUtility::text(item.first(), u"제품분류"_s);
    in.입고단가 = ValueUtility::money(item.first(), u"입고단가"_s);
    in.기본단가 = ValueUtility::money(item.first(), u"기본단가"_s);
    // The classification mode looks up the partner's rows keyed by the product's classification;
    // the two rate modes use the partner's standing rate instead.
    if (mode == 모드_상품분류할인율)
        in.rows = 단가목록(p, in.제품분류, in.제품분류);
    else
        in.거래처할인율 = Fun거래처할인율(p);
    return PartnerPriceRules::price(in, WorkDate::strip(date), mode, side);
}

// The inner join on 사용상품 leaves out rows whose product is missing from that table; ordering by
// name, code and then date keeps a product's dated prices together.
QList<cls거래처별상품> cls거래처별상품::DataLoad(const QString &partner)
{
    return rowsOf(u"SELECT p.*, s.제품명 FROM 거래처별상품 p JOIN 사용상품 s ON s.제품코드 = p.제품코드 "
                  u"WHERE p.거래처코드 = ? AND p.Del_Chk = 0 AND p.매장코드 = ? ORDER BY s.제품명, p.제품코드, p.적용일자"_s,
                  {txt(partner.trimmed()), app().StoreCode});
}

// Only partners that are live in 거래처마스터 appear, ordered by partner name, code and date.
QList<cls거래처별상품> cls거래처별상품::상품별거래처단가(const QString &product)
{
    return rowsOf(u"SELECT p.*, m.거래처명 FROM 거래처별상품 p JOIN 거래처마스터 m ON m.거래처코드 = p.거래처코드 "
                  u"WHERE p.제품코드 = ? AND p.Del_Chk = 0 AND p.매장코드 = ? AND m.Del_Chk = 0 "
                  u"ORDER BY m.거래처명, p.거래처코드, p.적용일자"_s,
                  {txt(product.trimmed()), app().StoreCode});
}

QList<cls거래처별상품> cls거래처별상품::proc거래처별거래처단가(const QString &partner)
{
    // Keeps rows whose 제품코드 is a product classification code; when a code has several
    // classification rows, the name subquery prefers one with Del_Chk 0, because it sorts first.
    return rowsOf(u"SELECT p.*, (SELECT c.분류명칭 FROM 상품분류코드 c WHERE c.분류코드 = p.제품코드 ORDER BY c.Del_Chk LIMIT 1) AS 제품명 "
                  u"FROM 거래처별상품 p WHERE p.거래처코드 = ? AND p.Del_Chk = 0 AND p.매장코드 = ? "
                  u"AND p.제품코드 IN (SELECT 분류코드 FROM 상품분류코드) ORDER BY 제품명, p.제품코드, p.적용일자"_s,
                  {txt(partner.trimmed()), app().StoreCode});
}

QList<디자인상품Row> cls거래처별상품::proc디자인별상품목록(const QString &design, const QString &partner)
{
    QList<디자인상품Row> out;
    // Each live product of the design comes with the key of the partner's newest live row for it
    // (latest 적용일자, then highest key), or empty when there is none.
    for (const QSqlRecord &r : Partners::recordsOrEmpty(
             u"SELECT s.제품코드, s.제품명, (SELECT p.기본키 FROM 거래처별상품 p WHERE p.거래처코드 = ? AND p.제품코드 = s.제품코드 "
             u"AND p.Del_Chk = 0 AND p.매장코드 = ? ORDER BY p.적용일자 DESC, p.기본키 DESC LIMIT 1) AS 기본키 "
             u"FROM 사용상품 s WHERE s.디자인명 = ? AND COALESCE(s.Del_Chk, 0) = 0 ORDER BY s.제품명, s.제품코드"_s,
             {txt(partner.trimmed()), app().StoreCode, txt(design)}))
        out << 디자인상품Row{ValueUtility::text(r, u"제품코드"_s), ValueUtility::text(r, u"제품명"_s), ValueUtility::text(r, u"기본키"_s)};
    return out;
}

QList<디자인상품Row> cls거래처별상품::proc디자인별상품목록_기본키제외(const QString &design)
{
    QList<디자인상품Row> out;
    // The same product list without the per-partner lookup, so 기본키 is always empty.
    for (const QSqlRecord &r : Partners::recordsOrEmpty(
             u"SELECT 제품코드, 제품명 FROM 사용상품 WHERE 디자인명 = ? AND COALESCE(Del_Chk, 0) = 0 ORDER BY 제품명, 제품코드"_s,
             {txt(design)}))
        out << 디자인상품Row{ValueUtility::text(r, u"제품코드"_s), ValueUtility::text(r, u"제품명"_s), QString()};
    return out;
}

QList<cls거래처별상품> cls거래처별상품::Action거래처별상품종류별할인율DataLoad(const QString &name)
{
    // The store code is bound first because its placeholder sits in the join condition, ahead of
    // any placeholders that nameCondition appends to b.
    QVariantList b{app().StoreCode};
    // The LEFT JOIN keeps partners that have no classification rows, giving them one row with
    // empty price fields.
    QString sql = u"SELECT m.거래처코드 AS 거래처코드, m.거래처명, p.기본키, p.적용일자, p.제품코드, p.입고단가, p.출고단가, p.수정정보, "
                  u"p.비고, p.Del_Chk, p.할인율, p.매장코드, "
                  u"(SELECT c.분류명칭 FROM 상품분류코드 c WHERE c.분류코드 = p.제품코드 ORDER BY c.Del_Chk LIMIT 1) AS 제품명 "
                  u"FROM 거래처마스터 m LEFT JOIN 거래처별상품 p ON p.거래처코드 = m.거래처코드 AND p.Del_Chk = 0 AND p.매장코드 = ? "
                  u"AND p.제품코드 IN (SELECT 분류코드 FROM 상품분류코드) "
                  u"WHERE m.Del_Chk = 0 AND m.거래구분 IN (1, 2) AND m.거래처코드 NOT IN ('X00000', 'X00001', '000000')"_s;
    if (!name.trimmed().isEmpty())
        sql += Partners::nameCondition(u"m.거래처명"_s, name.trimmed(), b);
    sql += u" ORDER BY m.거래처명, m.거래처코드, 제품명"_s;
    return rowsOf(sql, b);
}

QList<cls거래처별상품> cls거래처별상품::Action거래처등급별할인율DataLoad(const QString &name)
{
    QVariantList b{app().StoreCode};
    // Classification rates are rows whose 제품코드 is empty or null and whose 거래처코드 holds the
    // classification code; every live classification appears, with rate 0 and its own remark when
    // it has no such row.
    QString sql = u"SELECT c.분류코드 AS 거래처코드, c.분류명칭 AS 거래처명, p.기본키, p.적용일자, p.제품코드, p.입고단가, p.출고단가, "
                  u"p.수정정보, COALESCE(p.비고, c.비고) AS 비고, p.Del_Chk, COALESCE(p.할인율, 0) AS 할인율, p.매장코드 "
                  u"FROM 거래처분류코드 c LEFT JOIN 거래처별상품 p ON p.거래처코드 = c.분류코드 AND COALESCE(p.제품코드, '') = '' "
                  u"AND p.Del_Chk = 0 AND p.매장코드 = ? WHERE c.Del_chk = 0"_s;
    if (!name.trimmed().isEmpty())
        sql += Partners::nameCondition(u"c.분류명칭"_s, name.trimmed(), b);
    sql += u" ORDER BY c.분류명칭, c.분류코드"_s;
    return rowsOf(sql, b);
}

// All steps share one transaction: save the classification rate row, copy the rate to the
// partners, and in network mode also copy it to the per-store partner table.
bool cls거래처별상품::Proc분류별할인율저장(const QString &classification, double rate, const QString &remark)
{
    const QString cls = classification.trimmed();
    const QString store = app().StoreCode;
    const QString today = Clock::workDate();
    return Partners::transact([&] {
        // The newest live rate row of the classification in this store (highest key) is updated;
        // any older live ones are left as they are.
        const QString key = ValueUtility::text(Partners::value(
            u"SELECT 기본키 FROM 거래처별상품 WHERE 거래처코드 = ? AND COALESCE(제품코드, '') = '' AND Del_Chk = 0 AND 매장코드 = ? "
            u"ORDER BY 기본키 DESC LIMIT 1"_s,
            {cls, store}));
        if (key.isEmpty()) {
            // A new row uses today's work date both as key prefix and as 적용일자, with an empty
            // product code and zero prices.
            Db::run(u"INSERT INTO 거래처별상품 (기본키, 거래처코드, 적용일자, 제품코드, 입고단가, 출고단가, 수정정보, 비고, Del_Chk, 할인율, 매장코드) "
                    u"VALUES (?, ?, ?, '', 0, 0, ?, ?, 0, ?, ?)"_s,
                    {New기본키(today), cls, today, Clock::stamp(), txt(remark), rate, store});
        } else {
            Db::run(u"UPDATE 거래처별상품 SET 할인율 = ?, 비고 = ?, 수정정보 = ? WHERE 기본키 = ?"_s, {rate, txt(remark), Clock::stamp(), key});
        }
        // Partner classifications are those of kinds 0-2; customers use their own codes.
        Db::run(u"UPDATE 거래처마스터 SET 할인율 = ? WHERE 거래처분류 = ? AND 거래구분 IN (0, 1, 2)"_s, {rate, cls});
        if (Partners::isNetworkMode()) {
            // Writes one row per matching partner into 인트_거래처마스터 for this store: an existing row
            // only gets the new rate, and a new one starts with zero amounts. The casts give the
            // SELECT list fixed parameter types.
            Db::run(u"INSERT INTO 인트_거래처마스터 (매장코드, 거래처코드, 미금액, 거래금액, 최근방문일, 현재포인트, 특이사항, 할인율) "
                    u"SELECT CAST(? AS TEXT), m.거래처코드, 0, 0, '', 0, '', CAST(? AS DOUBLE PRECISION) FROM 거래처마스터 m "
                    u"WHERE m.거래처분류 = ? AND m.거래구분 IN (0, 1, 2) ON CONFLICT (매장코드, 거래처코드) DO UPDATE SET 할인율 = excluded.할인율"_s,
                    {store, rate, cls});
        }
    });
}
