/*
 * Registers each partner-side screen with ScreenRegistry under its form name. The second argument
 * is a title or an empty QString. The third is a factory lambda that builds the widget on the
 * parent it is given. Several names share one class and differ only in the constructor argument: a
 * bool for the master and class-code forms, and a PartnerLedgerForm mode for the five ledger
 * views.
 */
#include "partners/ui/PartnerScreens.h"
#include "core/ui/ScreenRegistry.h"
#include "partners/ui/PartnerCodeForms.h"
#include "partners/ui/PartnerLedgerForm.h"
#include "partners/ui/PartnerMasterForm.h"
#include "partners/ui/PartnerMoneyForms.h"

using namespace Qt::Literals::StringLiterals;

namespace PartnerScreens {
// Each name can only be created through the registry after this function has run.
void registerScreens()
{
    // The same class serves the two master form names. Only the bool differs: false here, true for
    // the 고객 variant below.
    ScreenRegistry::add(u"frm거래처마스터"_s, QString(), [](QWidget *p) { return new PartnerMasterForm(false, p); });
    ScreenRegistry::add(u"frm고객마스터"_s, QString(), [](QWidget *p) { return new PartnerMasterForm(true, p); });
    // One PartnerLedgerForm class covers five names: Ledger, Detail, History, ShortHistory and
    // Memos, passed as the mode.
    ScreenRegistry::add(u"frm거래처원장"_s, QString(), [](QWidget *p) { return new PartnerLedgerForm(PartnerLedgerForm::Ledger, p); });
    ScreenRegistry::add(u"frm거래처원장세부내역"_s, u"거래처원장 세부내역"_s,
                        [](QWidget *p) { return new PartnerLedgerForm(PartnerLedgerForm::Detail, p); });
    ScreenRegistry::add(u"frm거래처거래이력"_s, u"거래처 거래이력"_s,
                        [](QWidget *p) { return new PartnerLedgerForm(PartnerLedgerForm::History, p); });
    ScreenRegistry::add(u"frm전표거래이력"_s, u"전표 거래이력"_s,
                        [](QWidget *p) { return new PartnerLedgerForm(PartnerLedgerForm::ShortHistory, p); });
    ScreenRegistry::add(u"frm거래처원장메모내역"_s, u"거래처원장 메모내역"_s,
                        [](QWidget *p) { return new PartnerLedgerForm(PartnerLedgerForm::Memos, p); });
    ScreenRegistry::add(u"frm거래처잔액조회"_s, QString(), [](QWidget *p) { return new BalanceForm(p); });
    // Like most of the later entries, this one gets an explicit title, while the entries above
    // pass an empty QString.
    ScreenRegistry::add(u"frm미수고객"_s, u"미수고객"_s, [](QWidget *p) { return new ReceivablesForm(p); });
    ScreenRegistry::add(u"frm거래처결제"_s, QString(), [](QWidget *p) { return new PaymentForm(p); });
    ScreenRegistry::add(u"frm결제조정전표"_s, QString(), [](QWidget *p) { return new AdjustmentForm(p); });
    ScreenRegistry::add(u"frm거래처분류코드"_s, QString(), [](QWidget *p) { return new ClassCodeForm(false, p); });
    ScreenRegistry::add(u"frm고객분류코드"_s, QString(), [](QWidget *p) { return new ClassCodeForm(true, p); });
    ScreenRegistry::add(u"frm기념일코드"_s, QString(), [](QWidget *p) { return new AnniversaryCodeForm(p); });
    ScreenRegistry::add(u"frm기념일검색"_s, QString(), [](QWidget *p) { return new AnniversarySearchForm(p); });
    ScreenRegistry::add(u"frm거래처담당"_s, u"거래처 담당자"_s, [](QWidget *p) { return new StaffAssignForm(p); });
}
}
