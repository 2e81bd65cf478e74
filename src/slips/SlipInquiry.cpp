/*
 * Builds the bound SQL for the slip inquiry and the expiry list, plus the small helpers their
 * screens use: the entry form for a slip, the days left to an expiry and the per-kind totals line.
 * Each query starts from a fixed SELECT with its store and date binds. It then appends one
 * condition per non-empty filter field and pushes that condition's binds in placeholder order, so
 * the SQL text and the binds must always grow together.
 */
#include "slips/SlipInquiry.h"
#include "core/SlipKind.h"
#include "core/SlipKindSql.h"
#include <QMap>
#include "core/Clock.h"
#include "core/Db.h"
#include "slips/SlipKind.h"
#include "slips/SlipSupport.h"
#include <climits>

using namespace Qt::StringLiterals;

namespace SlipInquiry {
Query slips(const Filter &f)
{
    Query q;
    q.sql = u"SELECT h.작업일자, h.전표번호, h.전표종류, "_s
            + SlipKind::labelCase(u"h.전표종류"_s,
                                  {SlipKind::Purchase, SlipKind::Sale, SlipKind::SaleReturn, SlipKind::PurchaseReturn, SlipKind::StockIn,
                                   SlipKind::StockOut, SlipKind::Collection, SlipKind::Payment},
                                  u"조정금액"_s)
            + u" AS 구분, "
              "h.거래처코드, p.거래처명, h.거래금액, h.현금, h.카드, h.할인, h.미대금, h.결제, h.비고, h.담당코드, s.담당자명, h.거래시간, h.Chk_Memo "
            "FROM 전표마스터 h LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 LEFT JOIN 직원관리 s ON s.담당코드 = h.담당코드 "
            "WHERE h.Del_Chk = 0 AND h.매장코드 = ? AND h.작업일자 >= ? AND h.작업일자 <= ?"_s;
    // The three binds fill the store and the two date placeholders of the base WHERE. The dates
    // are stripped so that either form matches the stored work date.
    q.binds = {SlipSupport::store(), WorkDate::strip(f.from), WorkDate::strip(f.to)};
    const QString esc = Db::likeEscapeClause();
    // Kinds 8 and above are matched as a range with no bind, and a negative kind adds no kind
    // condition.
    if (f.kind >= 8) {
        q.sql += u" AND h.전표종류 >= 8"_s;
    } else if (f.kind >= 0) {
        // ETC_CHK names the opposite kind only on slips that carry a negative
        // line; 0 is also its default, so it counts on the opposite kind alone.
        q.sql += u" AND (h.전표종류 = ? OR (h.ETC_CHK = ? AND h.전표종류 = ?))"_s;
        // The binds follow the placeholders: the kind, the kind again for ETC_CHK, then its
        // opposite. So for kind 2, a kind-1 slip whose ETC_CHK is 2 also shows.
        q.binds << f.kind << f.kind << SlipKind::opposite(f.kind);
    }
    const QString partner = f.partner.trimmed();
    if (!partner.isEmpty()) {
        // A partner matches by its exact code or by a name pattern, and both binds come from the
        // same trimmed text.
        q.sql += u" AND (h.거래처코드 = ? OR p.거래처명 LIKE ?"_s + esc + u")"_s;
        q.binds << partner << SlipSupport::namePattern(partner);
    }
    const QString product = f.product.trimmed();
    if (!product.isEmpty()) {
        // The slip shows when any live line's product matches by code, by barcode or by either
        // name; the four binds follow that order.
        q.sql += u" AND EXISTS (SELECT 1 FROM 입출상품 i LEFT JOIN 사용상품 u ON u.제품코드 = i.제품코드 WHERE i.작업일자 = h.작업일자 "
                 "AND i.전표번호 = h.전표번호 AND i.Del_Chk = 0 AND (i.제품코드 = ? OR u.바코드 = ? OR i.제품명 LIKE ?"_s
            + esc + u" OR u.제품명 LIKE ?"_s + esc + u"))"_s;
        q.binds << product << product << SlipSupport::namePattern(product) << SlipSupport::namePattern(product);
    }
    q.sql += u" ORDER BY h.작업일자 DESC, h.전표번호 DESC"_s;
    return q;
}

Query lines(const QString &date, const QString &number)
{
    return {u"SELECT i.일련번호, i.제품코드, i.제품명, i.규격, i.수량, i.단가, i.거래금액, i.세액, i.현재고, i.유효기간, i.비고 FROM 입출상품 i "
            "WHERE i.작업일자 = ? AND i.전표번호 = ? AND i.Del_Chk = 0 ORDER BY i.일련번호"_s,
            {WorkDate::strip(date), number}};
}

// Only the first four characters of the trimmed tag are compared, so a longer memo that starts
// with a known tag still finds its form.
QString entryForm(const QString &chkMemo, int kind)
{
    const QString tag = chkMemo.trimmed().left(4);
    static const QList<QPair<QString, QString>> forms = {
        {u"출고전표"_s, u"frm매출전표관리_부가세"_s}, {u"공출전표"_s, u"frm매출전표관리"_s},    {u"사출전표"_s, u"frm매출전표관리_사이즈"_s},
        {u"입고전표"_s, u"frm입고전표관리_부가세"_s}, {u"공입전표"_s, u"frm입고전표관리"_s},    {u"사입전표"_s, u"frm입고전표관리_사이즈"_s},
        {u"고출전표"_s, u"frm매출전표관리_고객"_s},   {u"고입전표"_s, u"frm매출전표관리_고객"_s}, {u"조정전표"_s, u"frm조정전표관리"_s},
        {u"결제전표"_s, u"frm거래처결제"_s},
    };
    for (const auto &f : forms)
        if (tag == f.first)
            return f.second;
    // Counter slips and slips without a known tag open where their kind is entered.
    switch (kind) {
    // A kind shares its form with its opposite (0 and 3, 1 and 2, 4 and 5), and kinds 6 and 7
    // share one too; any other kind falls to the last form.
    case 0:
    case 3:
        return u"frm입고전표관리_부가세"_s;
    case 1:
    case 2:
        return u"frm매출전표관리_부가세"_s;
    case 4:
    case 5:
        return u"frm조정전표관리"_s;
    case 6:
    case 7:
        return u"frm거래처결제"_s;
    default:
        return u"frm결제조정전표"_s;
    }
}

Query expiries(const ExpiryFilter &f)
{
    Query q;
    // The expiry text is trimmed and its dashes are removed, so "yyyy-mm-dd" and "yyyymmdd"
    // compare alike, as text, against the stripped bounds.
    const QString expiry = u"REPLACE(TRIM(i.유효기간), '-', '')"_s;
    q.sql = u"SELECT "_s + expiry
        + u" AS 유효일자, i.유효기간비고, i.제품코드, i.제품명, u.규격, u.바코드, i.작업일자, i.전표번호, i.수량, u.재고수량, "
          "h.거래처코드, p.거래처명 FROM 입출상품 i JOIN 전표마스터 h ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 "
          "LEFT JOIN 사용상품 u ON u.제품코드 = i.제품코드 LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 "
          "WHERE i.Del_Chk = 0 AND h.Del_Chk = 0 AND i.전표종류 = "_s
        + SlipKind::sql(SlipKind::Purchase) + u" AND i.매장코드 = ? AND COALESCE(TRIM(i.유효기간), '') <> ''"_s;
    q.binds = {SlipSupport::store()};
    if (!f.from.trimmed().isEmpty()) {
        q.sql += u" AND "_s + expiry + u" >= ?"_s;
        q.binds << WorkDate::strip(f.from);
    }
    if (!f.to.trimmed().isEmpty()) {
        q.sql += u" AND "_s + expiry + u" <= ?"_s;
        q.binds << WorkDate::strip(f.to);
    }
    // With expired off, today becomes a second lower bound beside from; both apply, so the later
    // of the two decides.
    if (!f.expired) {
        q.sql += u" AND "_s + expiry + u" >= ?"_s;
        q.binds << WorkDate::strip(f.today);
    }
    const QString product = f.product.trimmed();
    if (!product.isEmpty()) {
        q.sql += u" AND (i.제품코드 = ? OR u.바코드 = ? OR i.제품명 LIKE ?"_s + Db::likeEscapeClause() + u" OR u.제품명 LIKE ?"_s
            + Db::likeEscapeClause() + u")"_s;
        q.binds << product << product << SlipSupport::namePattern(product) << SlipSupport::namePattern(product);
    }
    q.sql += u" ORDER BY 유효일자, i.제품명, i.작업일자"_s;
    return q;
}

// The result is positive while the expiry is ahead, 0 on the day itself and negative once it has
// passed; an expiry two days after today gives 2.
int daysLeft(const QString &expiry, const QString &today)
{
    const QDate e = WorkDate::toDate(expiry.trimmed());
    const QDate t = WorkDate::toDate(today);
    if (!e.isValid() || !t.isValid())
        return INT_MIN;
    return int(t.daysTo(e));
}

QString totalsText(const QList<QPair<int, Money>> &rows)
{
    QMap<int, Money> byKind;
    for (const auto &r : rows)
        byKind[r.first] += r.second;
    // The count is of rows, not kinds: rows (1,100), (1,50), (0,30) give 3 건, then 매입 with 30,
    // then 매출 with 150, each amount formatted by Money::format.
    QString text = QString::number(rows.size()) + u" 건"_s;
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it)
        text += u"   "_s + SlipKind::name(it.key()) + QLatin1Char(' ') + it.value().format();
    return text;
}
}
