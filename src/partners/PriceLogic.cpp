/*
 * Builds the SQL and bound values behind the price screens' lists and carries out their saves:
 * partner price rows per product and date, partner standing rates, classification rates, the dated
 * price inquiry and product discount rates. Each query builder returns a PriceQuery whose binds
 * must follow the order of the "?" placeholders as the text is appended, and helper conditions
 * push their own values onto that same list. Saves first check input and warn or ask through the
 * message sink, then write through the record classes or Db inside a transaction. Partner price
 * rows are always scoped to the current store code from app().
 */
#include "partners/PriceLogic.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include "partners/PartnerText.h"
#include "partners/cls거래처별상품.h"
#include "products/cls상품별할인율.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using Partners::txt;

namespace {
// The selling price column the shop uses (as the product classes choose it).
QString sellingColumn()
{
    // 단가단계 takes precedence over 단가종류1: with 단가단계 = 0 and 단가종류1 = 1 the shop sells at 도매단가, and
    // with both 0 it sells at 소매단가.
    const StoreSettings &s = settings().store;
    if (s.num(u"단가단계"_s) != 0)
        return u"기본단가"_s;
    if (s.num(u"단가종류1"_s) != 0)
        return u"도매단가"_s;
    return u"소매단가"_s;
}

// Shared by products() and PriceInquiry::list, so both lists start with the same columns; any
// query using it must alias the products table as s.
const QString productFields = u"s.제품코드, s.제품명, s.규격, s.바코드, s.디자인명, s.제품분류, s.입고단가, s.도매단가, s.소매단가, s.기본단가"_s;

// " AND ..." of a product search on the products aliased s.
QString productCondition(int how, const QString &text, QVariantList &b)
{
    // An empty text adds neither condition nor binds, which leaves the product list unfiltered.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    // The text is bound twice because the condition has two placeholders: the product's own
    // barcode, or a live row of 확장바코드 with that barcode.
    if (how == PriceLists::ByBarcode) {
        b << t << t;
        return u" AND (s.바코드 = ? OR s.제품코드 IN (SELECT x.제품코드 FROM 확장바코드 x WHERE x.바코드 = ? AND COALESCE(x.Del_Chk, 0) = 0))"_s;
    }
    if (how == PriceLists::ByDesign) {
        b << t;
        return u" AND s.디자인명 = ?"_s;
    }
    // Name searches are left to Partners::nameCondition, which appends its own values to b.
    return Partners::nameCondition(u"s.제품명"_s, t, b);
}

// Both 0 and 100 pass; anything outside them warns the user before returning false.
bool rateOk(double rate)
{
    if (PricePartnerRates::validRate(rate))
        return true;
    inform(u"입력오류"_s, u"할인율은 0 에서 100 사이로 입력하십시요."_s, MsgIcon::Warning);
    return false;
}

// Reads 분류코드 and 분류명칭 of each row into (code, name) pairs, keeping the query's order.
QList<QPair<QString, QString>> codeNames(const QString &sql)
{
    QList<QPair<QString, QString>> out;
    for (const QSqlRecord &r : Partners::recordsOrEmpty(sql))
        out << qMakePair(ValueUtility::text(r, u"분류코드"_s), ValueUtility::text(r, u"분류명칭"_s));
    return out;
}
}

namespace PriceLists {

// kinds is written into the SQL as a literal list, e.g. {1, 2} becomes "IN (1,2)", which needs no
// binds since the values are ints; an empty list drops the kind filter. partnerFrom receives
// q.binds before the name and classification values are added, so any values it binds come first,
// as its placeholders do.
PriceQuery partners(const QList<int> &kinds, const QString &name, const QString &classification)
{
    PriceQuery q;
    QString kindList;
    for (int k : kinds)
        kindList += (kindList.isEmpty() ? QString() : u","_s) + QString::number(k);
    // LIMIT 1 keeps the classification name subquery to a single value even if several live rows
    // share the code.
    q.sql = u"SELECT m.거래처코드, m.거래처명, m.거래구분, "_s + Partners::phoneColumn(u"m"_s) + u" AS 전화번호, "_s + Partners::figure(u"할인율"_s) + u" AS 할인율, "_s
            + Partners::figure(u"특이사항"_s)
            + u" AS 특이사항, (SELECT c.분류명칭 FROM 거래처분류코드 c WHERE c.분류코드 = m.거래처분류 AND c.Del_chk = 0 LIMIT 1) AS 분류명"_s
            + Partners::partnerFrom(q.binds)
            + u" WHERE COALESCE(m.Del_Chk, 0) = 0 AND m.거래처코드 NOT IN ('X00000', 'X00001', '000000')"_s;
    if (!kindList.isEmpty())
        q.sql += u" AND m.거래구분 IN ("_s + kindList + u")"_s;
    if (!name.trimmed().isEmpty())
        q.sql += Partners::nameCondition(u"m.거래처명"_s, name.trimmed(), q.binds);
    // Unlike the name, the classification is not trimmed before it is compared.
    if (!classification.isEmpty()) {
        q.sql += u" AND m.거래처분류 = ?"_s;
        q.binds << classification;
    }
    q.sql += u" ORDER BY m.거래처명, m.거래처코드"_s;
    return q;
}

PriceQuery products(int how, const QString &text)
{
    PriceQuery q;
    q.sql = u"SELECT "_s + productFields + u" FROM 사용상품 s WHERE COALESCE(s.Del_Chk, 0) = 0"_s;
    q.sql += productCondition(how, text, q.binds);
    q.sql += u" ORDER BY s.제품명, s.제품코드"_s;
    return q;
}

QList<QPair<QString, QString>> productClasses()
{
    return codeNames(u"SELECT 분류코드, 분류명칭 FROM 상품분류코드 WHERE COALESCE(Del_Chk, 0) = 0 ORDER BY 분류명칭, 분류코드"_s);
}

QList<QPair<QString, QString>> partnerClasses()
{
    return codeNames(u"SELECT 분류코드, 분류명칭 FROM 거래처분류코드 WHERE COALESCE(Del_chk, 0) = 0 ORDER BY 분류명칭, 분류코드"_s);
}
}

// ---------------------------------------------------------------------------

PriceQuery PricePartnerProducts::rows() const
{
    // Rows are limited to the current store, and the join drops rows whose product is not in 사용상품.
    PriceQuery q;
    q.sql = u"SELECT p.기본키, p.제품코드, s.제품명, s.규격, p.적용일자, p.입고단가, p.출고단가, p.비고 FROM 거래처별상품 p "
            u"JOIN 사용상품 s ON s.제품코드 = p.제품코드 WHERE p.거래처코드 = ? AND p.Del_Chk = 0 AND p.매장코드 = ? "
            u"ORDER BY s.제품명, p.제품코드, p.적용일자"_s;
    q.binds = {txt(partner.trimmed()), app().StoreCode};
    return q;
}

PriceQuery PricePartnerProducts::partnersOfProduct(const QString &product)
{
    PriceQuery q;
    q.sql = u"SELECT p.기본키, p.거래처코드, m.거래처명, p.적용일자, p.입고단가, p.출고단가, p.비고 FROM 거래처별상품 p "
            u"JOIN 거래처마스터 m ON m.거래처코드 = p.거래처코드 WHERE p.제품코드 = ? AND p.Del_Chk = 0 AND p.매장코드 = ? "
            u"AND COALESCE(m.Del_Chk, 0) = 0 ORDER BY m.거래처명, p.거래처코드, p.적용일자"_s;
    q.binds = {txt(product.trimmed()), app().StoreCode};
    return q;
}

// Declining the question returns false and leaves *out untouched.
bool PricePartnerProducts::productQuery(int how, const QString &text, PriceQuery *out)
{
    if (text.trimmed().isEmpty() && !ask(u"상품조회"_s, u"전체 상품 목록을 보시겠습니까?"_s))
        return false;
    *out = PriceLists::products(how, text);
    return true;
}

// Returns false, leaving *in and *out untouched, when no product has the code; the selling price
// is read from the column sellingColumn() picks and aliased 판매단가.
bool PricePartnerProducts::productPrices(const QString &product, Money *in, Money *out)
{
    const QList<QSqlRecord> r = Partners::recordsOrEmpty(
        u"SELECT 입고단가, "_s + sellingColumn() + u" AS 판매단가 FROM 사용상품 WHERE 제품코드 = ?"_s, {txt(product.trimmed())});
    if (r.isEmpty())
        return false;
    *in = ValueUtility::money(r.first(), u"입고단가"_s);
    *out = ValueUtility::money(r.first(), u"판매단가"_s);
    return true;
}

bool PricePartnerProducts::needPartner() const
{
    if (!partner.trimmed().isEmpty())
        return true;
    inform(u"거래처 선택"_s, u"거래처 선택후 상품을 선택해 주십시요"_s, MsgIcon::Warning);
    return false;
}

bool PricePartnerProducts::addProduct(const QString &product, const QString &date, const Money &in, const Money &out,
                                      const QString &remark)
{
    // A blank product is refused silently; only a missing partner gets a message.
    if (!needPartner() || product.trimmed().isEmpty())
        return false;
    cls거래처별상품 r;
    r.거래처코드 = partner.trimmed();
    r.제품코드 = product.trimmed();
    r.적용일자 = WorkDate::strip(date);
    r.입고단가 = in;
    r.출고단가 = out;
    r.비고 = remark;
    r.수정정보 = Clock::stamp();
    return r.UpDate(0); // refuses a second row of the date with "중복선택 오류"
}

// Every product of the design is checked for an existing row on the date before the transaction
// opens, so a duplicate stops the whole design with a message and nothing written.
bool PricePartnerProducts::addDesign(const QString &design, const QString &date, const Money &in, const Money &out,
                                     const QString &remark)
{
    if (!needPartner())
        return false;
    const QString d = WorkDate::strip(date);
    cls거래처별상품 probe;
    const QList<디자인상품Row> items = probe.proc디자인별상품목록_기본키제외(design);
    if (items.isEmpty()) {
        inform(u"디자인 선택"_s, u"["_s + design + u"] 디자인의 상품이 없습니다."_s, MsgIcon::Warning);
        return false;
    }
    for (const 디자인상품Row &it : items) {
        if (!probe.중복체크(partner, it.제품코드, d).isEmpty()) {
            inform(u"중복선택 오류"_s, WorkDate::show(d) + u" 일자로 중복된 디자인 등록을 시도하였습니다."_s, MsgIcon::Warning);
            return false;
        }
    }
    // The throw is how a failing row aborts the transaction, so the design's rows are written all
    // or nothing.
    return Partners::transact([&] {
        for (const 디자인상품Row &it : items) {
            cls거래처별상품 r;
            r.거래처코드 = partner.trimmed();
            r.제품코드 = it.제품코드;
            r.적용일자 = d;
            r.입고단가 = in;
            r.출고단가 = out;
            r.비고 = remark;
            r.수정정보 = Clock::stamp();
            if (!r.UpDate(0))
                throw SqlError(Db::lastError(), QString(), QString());
        }
    });
}

// Partner and product come from the loaded row and stay unchanged; only the date, prices, remark
// and stamp are rewritten.
bool PricePartnerProducts::change(const QString &key, const QString &date, const Money &in, const Money &out, const QString &remark)
{
    cls거래처별상품 r;
    if (!r.RecordSelect(key)) {
        inform(u"메세지"_s, u"수정할 자료를 선택하십시요."_s, MsgIcon::Warning);
        return false;
    }
    r.적용일자 = WorkDate::strip(date);
    r.입고단가 = in;
    r.출고단가 = out;
    r.비고 = remark;
    r.수정정보 = Clock::stamp();
    return r.UpDate(1); // "일자 수정" when another row of the product starts that day
}

bool PricePartnerProducts::remove(const QStringList &keys, const QString &question)
{
    // An empty selection warns before any question is asked.
    if (keys.isEmpty()) {
        inform(u"메세지"_s, u"삭제할 자료를 선택하십시요."_s, MsgIcon::Warning);
        return false;
    }
    if (!ask(u"삭제"_s, question))
        return false;
    return Partners::transact([&] {
        for (const QString &k : keys) {
            cls거래처별상품 r;
            // Only the key is set, since UpDate(2) deletes by key.
            r.기본키 = k;
            if (!r.UpDate(2))
                throw SqlError(Db::lastError(), QString(), QString());
        }
    });
}

// ---------------------------------------------------------------------------

namespace PricePartnerRates {

PriceQuery list(const QString &name, const QString &classification)
{
    // Lists only partners of kinds 1 and 2.
    return PriceLists::partners({1, 2}, name, classification);
}

// NaN fails both comparisons and is rejected.
bool validRate(double rate) { return rate >= 0 && rate <= 100; }

bool save(const QString &partner, double rate, const QString &remark)
{
    const QString p = partner.trimmed();
    if (p.isEmpty()) {
        inform(u"메세지"_s, u"거래처를 선택하십시요."_s, MsgIcon::Warning);
        return false;
    }
    if (!rateOk(rate))
        return false;
    return Partners::transact([&] {
        // The partner is checked inside the transaction, so the check and the write share it.
        Partners::requirePartner(p);
        // In network mode the rate is upserted into 인트_거래처마스터 by (매장코드, 거래처코드); a new row starts
        // with zero amounts and an empty last visit date, while an existing row only has its rate
        // and remark replaced.
        if (Partners::isNetworkMode()) {
            Db::run(u"INSERT INTO 인트_거래처마스터 (매장코드, 거래처코드, 미금액, 거래금액, 최근방문일, 현재포인트, 특이사항, 할인율) "
                    u"VALUES (?, ?, 0, 0, '', 0, ?, ?) ON CONFLICT (매장코드, 거래처코드) DO UPDATE "
                    u"SET 할인율 = excluded.할인율, 특이사항 = excluded.특이사항"_s,
                    {app().StoreCode, p, txt(remark), rate});
        } else {
            Db::run(u"UPDATE 거래처마스터 SET 할인율 = ?, 특이사항 = ? WHERE 거래처코드 = ?"_s, {rate, txt(remark), p});
        }
    });
}
}

namespace PriceClassRates {

PriceQuery rows(const QString &partner)
{
    PriceQuery q;
    // Classification rows share 거래처별상품 with product rows and are told apart by a 제품코드 found among
    // 상품분류코드 codes; the name subquery orders by Del_Chk so a live classification's name comes
    // before that of a deleted one.
    q.sql = u"SELECT p.기본키, p.제품코드, (SELECT c.분류명칭 FROM 상품분류코드 c WHERE c.분류코드 = p.제품코드 ORDER BY c.Del_Chk LIMIT 1) "
            u"AS 분류명, p.할인율, p.적용일자, p.비고 FROM 거래처별상품 p WHERE p.거래처코드 = ? AND p.Del_Chk = 0 AND p.매장코드 = ? "
            u"AND p.제품코드 IN (SELECT 분류코드 FROM 상품분류코드) ORDER BY 분류명, p.제품코드"_s;
    q.binds = {txt(partner.trimmed()), app().StoreCode};
    return q;
}

bool save(const QString &partner, const QString &classification, double rate, const QString &remark)
{
    if (partner.trimmed().isEmpty()) {
        inform(u"메세지"_s, u"거래처를 선택하십시요."_s, MsgIcon::Warning);
        return false;
    }
    if (classification.trimmed().isEmpty()) {
        inform(u"메세지"_s, u"상품분류를 선택하십시요."_s, MsgIcon::Warning);
        return false;
    }
    if (!rateOk(rate))
        return false;
    // One live row per classification: the newest is rewritten, so the
    // price function (which takes the newest) sees the rate just saved.
    const QString key = ValueUtility::text(Db::scalar(
        u"SELECT 기본키 FROM 거래처별상품 WHERE 거래처코드 = ? AND 제품코드 = ? AND Del_Chk = 0 AND 매장코드 = ? "
        u"ORDER BY 적용일자 DESC, 기본키 DESC LIMIT 1"_s,
        {partner.trimmed(), classification.trimmed(), app().StoreCode}));
    // An existing row keeps its 적용일자 and has only its rate and remark rewritten; with no live row,
    // a new one is inserted dated with today's work date.
    cls거래처별상품 r;
    if (!key.isEmpty() && r.RecordSelect(key)) {
        r.할인율 = rate;
        r.비고 = remark;
        r.수정정보 = Clock::stamp();
        return r.UpDate(1);
    }
    r.거래처코드 = partner.trimmed();
    r.제품코드 = classification.trimmed();
    r.적용일자 = Clock::workDate();
    r.할인율 = rate;
    r.비고 = remark;
    r.수정정보 = Clock::stamp();
    return r.UpDate(0);
}
}

namespace PriceGroupRates {

PriceQuery list(const QString &name)
{
    PriceQuery q;
    // The store code is bound first because its placeholder sits in the join, ahead of any name
    // condition's placeholders.
    q.binds << app().StoreCode;
    // A classification's rate row is a 거래처별상품 row whose 거래처코드 holds the classification code and
    // whose 제품코드 is empty or null; without one the rate reads 0 and the remark falls back to the
    // classification's own 비고. 거래처수 counts live partners of kinds 0, 1 and 2.
    q.sql = u"SELECT c.분류코드, c.분류명칭, COALESCE(p.할인율, 0) AS 할인율, COALESCE(p.비고, c.비고) AS 비고, "
            u"(SELECT COUNT(*) FROM 거래처마스터 m WHERE m.거래처분류 = c.분류코드 AND COALESCE(m.Del_Chk, 0) = 0 "
            u"AND m.거래구분 IN (0, 1, 2)) AS 거래처수 FROM 거래처분류코드 c LEFT JOIN 거래처별상품 p ON p.거래처코드 = c.분류코드 "
            u"AND COALESCE(p.제품코드, '') = '' AND p.Del_Chk = 0 AND p.매장코드 = ? WHERE COALESCE(c.Del_chk, 0) = 0"_s;
    if (!name.trimmed().isEmpty())
        q.sql += Partners::nameCondition(u"c.분류명칭"_s, name.trimmed(), q.binds);
    q.sql += u" ORDER BY c.분류명칭, c.분류코드"_s;
    return q;
}

bool save(const QString &classification, const QString &className, double rate, const QString &remark)
{
    if (classification.trimmed().isEmpty()) {
        inform(u"메세지"_s, u"거래처분류를 선택하십시요."_s, MsgIcon::Warning);
        return false;
    }
    if (!rateOk(rate))
        return false;
    // The question shows the rate as entered, e.g. 5 gives "5% 로 변경됩니다".
    if (!ask(u"자료저장"_s, u"["_s + className + u"] 분류의 모든 거래처 할인율이 "_s + QString::number(rate) + u"% 로 변경됩니다.\n저장할까요?"_s))
        return false;
    cls거래처별상품 r;
    return r.Proc분류별할인율저장(classification, rate, remark);
}
}

namespace PriceInquiry {

PriceQuery list(int how, const QString &text, const QString &partner, const QString &date)
{
    PriceQuery q;
    const QString p = partner.trimmed();
    // Dates are compared as stripped "yyyymmdd" text, where string order equals date order.
    const QString d = WorkDate::strip(date);
    // The partner's row of each product valid on the date: the latest on or before it.
    const QString latest = u"(SELECT x.%1 FROM 거래처별상품 x WHERE x.거래처코드 = ? AND x.제품코드 = s.제품코드 AND x.Del_Chk = 0 "
                           u"AND x.매장코드 = ? AND x.적용일자 <= ? ORDER BY x.적용일자 DESC, x.기본키 DESC LIMIT 1)"_s;
    // Each of the three columns repeats the subquery, so each needs its own partner, store and
    // date values.
    q.sql = u"SELECT "_s + productFields + u", "_s + latest.arg(u"입고단가"_s) + u" AS 거래처입고단가, "_s + latest.arg(u"출고단가"_s)
            + u" AS 거래처출고단가, "_s + latest.arg(u"적용일자"_s) + u" AS 적용일자 FROM 사용상품 s WHERE COALESCE(s.Del_Chk, 0) = 0"_s;
    // 3 subqueries × 3 placeholders = 9 values, bound before productCondition's because the select
    // list precedes the WHERE clause.
    for (int i = 0; i < 3; ++i)
        q.binds << txt(p) << app().StoreCode << d;
    q.sql += productCondition(how, text, q.binds);
    q.sql += u" ORDER BY s.제품명, s.제품코드"_s;
    return q;
}
}

namespace PriceProductRates {

PriceQuery rows(const QString &product)
{
    // Newest start date first.
    return {u"SELECT 제품코드, 적용시작일, 할인율 FROM 상품별할인율 WHERE 제품코드 = ? ORDER BY 적용시작일 DESC"_s,
            {txt(product.trimmed())}};
}

namespace {
// except is the date of the row being changed: keeping that date skips the duplicate test, so a
// rate can be edited in place, while moving to a date another row already starts on is refused.
bool checks(const QString &product, const QString &date, double rate, const QString &except)
{
    if (product.trimmed().isEmpty()) {
        inform(u"메세지"_s, u"상품을 선택하십시요."_s, MsgIcon::Warning);
        return false;
    }
    if (!rateOk(rate))
        return false;
    if (date != except && Db::exists(u"SELECT 1 FROM 상품별할인율 WHERE 제품코드 = ? AND 적용시작일 = ?"_s, {product.trimmed(), date})) {
        inform(u"중복선택 오류"_s, WorkDate::show(date) + u" 일자에 적용을 시작하는 할인율이 이미 있습니다."_s, MsgIcon::Warning);
        return false;
    }
    return true;
}
}

// Passing an empty except makes the duplicate test apply to every new date.
bool add(const QString &product, const QString &date, double rate)
{
    const QString d = WorkDate::strip(date);
    if (!checks(product, d, rate, QString()))
        return false;
    return Db::transact([&] {
        cls상품별할인율::insertRow(product.trimmed(), d, rate);
    });
}

bool change(const QString &product, const QString &oldDate, const QString &date, double rate)
{
    const QString d = WorkDate::strip(date);
    const QString old = WorkDate::strip(oldDate);
    if (!checks(product, d, rate, old))
        return false;
    return Db::transact([&] {
        cls상품별할인율::changeRow(product.trimmed(), old, d, rate);
    });
}

bool remove(const QString &product, const QString &date)
{
    // The date is confirmed with the user before the delete; no check is made that a row of that
    // date exists.
    if (!ask(u"삭제"_s, WorkDate::show(WorkDate::strip(date)) + u" 일자 할인율을 삭제합니까?"_s))
        return false;
    return Db::transact([&] {
        cls상품별할인율::deleteRow(product.trimmed(), WorkDate::strip(date));
    });
}
}
