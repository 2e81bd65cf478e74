/*
 * Proposes target and safety stock for each product from its net sales over a period, then writes
 * them back. calculate clears the previous rows, validates the typed inputs and counts the days of
 * the period. It then loads every live product with its signed sales total for the period and runs
 * propose on each row. apply writes the kept rows inside one Db::transact call. Because calculate
 * clears m_rows before validating, a refused input leaves apply with nothing to write, and apply
 * answers with 적용오류.
 */
#include "inventory/OrderReorder.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "slips/SlipSupport.h"
#include "products/ProductStock.h"
#include <cmath>

using namespace Qt::StringLiterals;

void OrderReorder::propose(Row &r, double days, int orderDays, double extra, double maximum)
{
    const double sold = std::max(0.0, r.수량총계);
    const double daily = days > 0 ? sold / days : 0;
    // Worked example: 45 sold over 30 days is 1.5 a day, and with a 7-day order period and an
    // extra holding of 3 that gives 10.5 + 3 = 13.5, floored to 13. The 1e-9 keeps a value that is
    // whole in decimal but lands just below it in floating point from losing a unit.
    double target = std::floor(daily * orderDays + extra + 1e-9);
    // A maximum of 10 would cut the 13 to 10; a maximum of 0 means no cap.
    if (maximum > 0)
        target = std::min(target, std::floor(maximum));
    target = std::max(0.0, target);
    r.적정재고 = target;
    // Safety stock is the whole part of the extra holding, never above the target: with an extra
    // of 3 and a target of 2, it is 2.
    r.안전재고 = std::min(target, std::max(0.0, std::floor(extra + 1e-9)));
}

bool OrderReorder::validate(const Input &in, int *orderDays, double *extra, double *maximum)
{
    const QString again = u"\n\n입력사항을 다시 확인하시고 계산하여 주세요"_s;
    const QString title = u"계산오류"_s;
    const QString d = in.발주기간.trimmed();
    const QString e = in.추가보유량.trimmed();
    bool okD = false, okE = false;
    const int days = d.toInt(&okD);
    const double ex = e.toDouble(&okE);
    // A filled field that does not parse is reported first, so "letters typed" and "missing or
    // zero" stay separate messages.
    if ((!d.isEmpty() && !okD) || (!e.isEmpty() && !okE)) {
        inform(title, u"발주기간 또는 추가보유량에 문자값이 입력되어 있습니다."_s + again, MsgIcon::Warning);
        return false;
    }
    // Both fields are required and must be positive, so a negative extra holding is refused here
    // too.
    if (d.isEmpty() || e.isEmpty() || days <= 0 || ex <= 0) {
        inform(title, u"발주기간또는 추가보유량이 입력되지 않았거나, 0으로 설정되어 있습니다"_s + again, MsgIcon::Warning);
        return false;
    }
    double mx = 0;
    // When useMaximum is off, the maximum stays 0, which propose reads as no cap.
    if (in.useMaximum) {
        const QString m = in.최대보유량.trimmed();
        bool okM = false;
        mx = m.toDouble(&okM);
        if (!m.isEmpty() && !okM) {
            inform(title, u"최대보유량에 문자값이 입력되어 있습니다."_s + again, MsgIcon::Warning);
            return false;
        }
        if (m.isEmpty() || mx <= 0) {
            inform(title, u"txt최대보유량이 입력되지 않았거나, 0으로 설정되어 있습니다"_s + again, MsgIcon::Warning);
            return false;
        }
    }
    *orderDays = days;
    *extra = ex;
    *maximum = mx;
    return true;
}

double OrderReorder::days(const Input &in)
{
    const QString from = WorkDate::strip(in.from);
    const QString to = WorkDate::strip(in.to);
    // Only days on which this store has live slips count; a period without slips gives 0 days, and
    // propose then takes daily sales as 0.
    if (in.businessDaysOnly)
        return ValueUtility::toDouble(Db::scalar(u"SELECT COUNT(DISTINCT 작업일자) FROM 전표마스터 WHERE Del_Chk = 0 AND 매장코드 = ? "
                                                 "AND 작업일자 >= ? AND 작업일자 <= ?"_s,
                                                 {SlipSupport::store(), from, to}, 0));
    const QDate a = WorkDate::toDate(from);
    const QDate b = WorkDate::toDate(to);
    // An unparsable date or a reversed period gives 0 days.
    if (!a.isValid() || !b.isValid() || b < a)
        return 0;
    // The count is inclusive, so a period that starts and ends on the same day counts as 1.
    return double(a.daysTo(b) + 1);
}

bool OrderReorder::calculate(const Input &in)
{
    m_rows.clear();
    int orderDays = 0;
    double extra = 0, maximum = 0;
    if (!validate(in, &orderDays, &extra, &maximum))
        return false;
    const double d = days(in);
    // The correlated subquery adds kind 1 lines and subtracts kind 2 lines in the period. A
    // product without lines still appears, with 0 from COALESCE.
    QString sql = u"SELECT u.제품코드, u.제품명, u.적정재고, u.주문단위, u.적재자동계산, "
                  "(SELECT COALESCE(SUM(CASE WHEN l.전표종류 = 1 THEN l.수량 WHEN l.전표종류 = 2 THEN -l.수량 ELSE 0 END), 0) "
                  "FROM 입출상품 l WHERE l.제품코드 = u.제품코드 AND l.Del_Chk = 0 AND l.작업일자 >= ? AND l.작업일자 <= ?) AS 수량총계 "
                  "FROM 사용상품 u WHERE u.Del_Chk = 0"_s;
    if (in.filter == 자동계산만)
        sql += u" AND COALESCE(u.적재자동계산, 0) = 1"_s;
    else if (in.filter == 자동계산제외)
        sql += u" AND COALESCE(u.적재자동계산, 0) <> 1"_s;
    sql += u" ORDER BY u.제품명, u.제품코드"_s;
    Db::Rows rows;
    try {
        // The only binds are the two period bounds of the subquery; the filter clauses take none.
        rows = Db::select(sql, {WorkDate::strip(in.from), WorkDate::strip(in.to)});
    } catch (const SqlError &e) {
        inform(u"ERROR"_s, e.text, MsgIcon::Critical);
        return false;
    }
    for (const QVariantList &v : rows) {
        Row r;
        r.제품코드 = ValueUtility::text(v.at(0));
        r.제품명 = ValueUtility::text(v.at(1));
        r.현적정재고 = ValueUtility::toDouble(v.at(2));
        r.주문단위 = ValueUtility::toDouble(v.at(3));
        r.적재자동계산 = ValueUtility::toInt(v.at(4));
        r.수량총계 = ValueUtility::toDouble(v.at(5));
        propose(r, d, orderDays, extra, maximum);
        m_rows << r;
    }
    return true;
}

QString OrderReorder::countText() const { return u"전체건수: "_s + QString::number(m_rows.size()); }

bool OrderReorder::apply()
{
    if (m_rows.isEmpty()) {
        inform(u"적용오류"_s, u"적용할 자료가 존재하지 않습니다"_s, MsgIcon::Warning);
        return false;
    }
    const bool ok = Db::transact([&] {
        Transaction tx;
        int n = 0;
        for (const Row &r : m_rows) {
            // Each row writes its proposed target, order unit and safety stock, with one progress
            // step per row.
            ProductStock::setReorderLevels(r.제품코드, r.적정재고, r.주문단위, r.안전재고);
            sink().progress(u"적정재고 반영중"_s, ++n, int(m_rows.size()));
        }
        tx.commit();
    });
    // Progress is closed whether or not the transaction succeeded.
    sink().progressDone();
    if (!ok) {
        inform(u"ERROR"_s, Db::lastError(), MsgIcon::Critical);
        return false;
    }
    inform(u"작업완료"_s, u"적정재고가 모두 반영되었습니다"_s);
    return true;
}
