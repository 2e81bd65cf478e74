/*
 * Handles spending a customer's points on a sale. The balance is read once at construction, clamp
 * and valueOf turn typed points into an allowed count and its money value, and the confirm methods
 * put the result into the shared pending redemption record for the sale's save to write.
 */
#include "pos/PosRedemption.h"
#include "core/AppState.h"
#include "core/MessageSink.h"
#include "partners/cls사은점수이력.h"
#include "pos/PosTender.h"

using namespace Qt::Literals::StringLiterals;

namespace {
const QString Title = u"점수환전"_s;
}

PosRedemption::PosRedemption(const PosSettings &settings, const QString &customer, const Money &saleAmount)
    : m_settings(settings), m_customer(customer.trimmed()), m_sale(saleAmount)
{
    m_available = balanceOf(m_customer);
}

qint64 PosRedemption::balanceOf(const QString &customer)
{
    if (customer.trimmed().isEmpty())
        return 0;
    cls사은점수이력 h;
    // The last live row, whatever its date.
    return h.Fun현재점수(customer.trimmed(), u"99991231"_s);
}

PosListQuery PosRedemption::history(const QString &customer)
{
    PosListQuery q;
    q.sql = u"SELECT 작업일자, 작업번호, CASE WHEN 사용구분 = 1 THEN ? ELSE ? END AS 사용구분명, 현재점수, 사용점수, 비고 "
            u"FROM 사은점수이력 WHERE 거래처코드 = ? AND Del_Chk = 0"_s;
    // Bind order follows the placeholders: the two labels for the CASE, then the customer, then
    // the store code when the store filter is appended.
    q.binds << u"사용"_s << u"적립"_s << customer.trimmed();
    if (cls사은점수이력::storeRestricted()) {
        q.sql += u" AND 매장코드 = ?"_s;
        q.binds << app().StoreCode;
    }
    q.sql += u" ORDER BY 작업일자 DESC, 작업번호 DESC, 사용구분 DESC"_s;
    return q;
}

qint64 PosRedemption::clamp(qint64 typed, bool *exceeded) const
{
    qint64 p = std::max<qint64>(typed, 0);
    // A negative balance counts as 0, so no points can be spent.
    p = std::min(p, std::max<qint64>(m_available, 0));
    // Points never pay more than the sale is worth: the rest would go out
    // of the drawer as change.
    const Money one = m_settings.sc1점환산금액;
    // For example, with 80 points typed, 70 available, a sale of 5,500 and 100 per point: 80
    // becomes 70, then 5,500 / 100 = 55, and exceeded is true. Without a point value or a sale
    // amount, the sale cap is skipped.
    if (one > Money() && m_sale > Money())
        p = std::min(p, m_sale.raw() / one.raw());
    // A negative entry counts as 0 in the comparison, so it is never reported as exceeded.
    if (exceeded)
        *exceeded = p != std::max<qint64>(typed, 0);
    return p;
}

Money PosRedemption::valueOf(qint64 points) const { return m_settings.sc1점환산금액 * double(points); }

double PosRedemption::earnedPreview(const Money &amount) const { return PosTender::earnedPreview(m_settings, amount); }

bool PosRedemption::checkSettings() const { return PosTender::pointSettingsUsable(m_settings); }

void PosRedemption::fillPending(qint64 points, const Money &value, const QString &remark)
{
    cls사은점수이력 &p = cls사은점수이력::PendingRedemption();
    // Clearing first stops fields of an earlier confirmation from carrying into this one.
    p.Clear();
    p.거래처코드 = m_customer;
    p.사용구분 = 1;
    p.사용점수 = points;
    p.환산단가 = value;
    p.비고 = remark;
}

bool PosRedemption::confirmMoney(qint64 typed, const QString &remark)
{
    const qint64 p = clamp(typed);
    if (p <= 0) {
        inform(Title, u"처리할 사은점수가 등록되어 있지 않습니다"_s, MsgIcon::Warning);
        return false;
    }
    fillPending(p, valueOf(p), remark.trimmed());
    return true;
}

bool PosRedemption::confirmEvent(qint64 typed, const QString &remark)
{
    // A gift is worth no money off the sale; it still cannot spend more
    // points than the customer has.
    const qint64 p = std::min(std::max<qint64>(typed, 0), std::max<qint64>(m_available, 0));
    if (p <= 0) {
        inform(Title, u"처리할 이벤트점수가 등록되어 있지 않습니다"_s, MsgIcon::Warning);
        return false;
    }
    fillPending(p, Money(), remark.trimmed() + u"- 이벤트"_s);
    return true;
}
