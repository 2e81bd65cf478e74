/*
 * Registers the slip side of the data initialization's balance hooks. One hook recalculates a
 * partner's derived figures. The other posts a balance slip with no lines, kind 8 for partner kind
 * 0 and kind 9 otherwise, carrying the balance in 미대금.
 */
#include "slips/InitBalance.h"
#include "core/AppState.h"
#include "core/DataInit.h"
#include "core/Db.h"
#include "slips/SlipEffects.h"
#include "slips/SlipPosting.h"
#include "slips/cls입출상품.h"
#include "slips/cls전표마스터.h"

using namespace Qt::StringLiterals;

void InitBalance::install()
{
    DataInit::BalanceHooks &h = DataInit::hooks();
    h.recalculate = [](const QString &code) { SlipEffects::recalculatePartner(code); };
    h.postBalanceSlip = [](const QString &code, int partnerKind, Money balance, const QString &date, const QString &remark) {
        cls전표마스터 s;
        s.작업일자 = date;
        s.거래처코드 = code;
        // Supplier side 8, customer side 9: both carry the balance in 미대금.
        s.전표종류 = partnerKind == 0 ? 8 : 9;
        s.미대금 = balance;
        s.비고 = remark;
        s.매장코드 = app().StoreCode;
        s.담당코드 = app().UserCode;
        QList<cls입출상품> none;
        // The balance slip is saved with an empty line list. A failed save becomes an SqlError for
        // the initialization, with a fixed message when the outcome carries no error text.
        const SlipPosting::Outcome o = SlipPosting::save(s, none);
        if (!o.ok)
            throw SqlError(o.error.isEmpty() ? u"조정전표 발행 오류"_s : o.error, QString(), o.sqlState);
    };
}
