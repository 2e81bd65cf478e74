/*
 * Runs the payment and ledger adjustment screens without widgets. Each save checks the partner and
 * amount, asks for confirmation, stops in practice mode, then posts a slip header with no lines
 * through SlipPosting. On success it keeps the slip's date and number. Removal looks the slip up
 * by stripped date and trimmed number and cancels it through the same service. Adjustments also
 * refuse closed days, both when editing and when deleting.
 */
#include "slips/PartnerPayment.h"
#include "core/AppState.h"
#include "closing/cls마감.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/PracticeMode.h"
#include "partners/cls거래처마스터.h"
#include "slips/SlipPosting.h"
#include "slips/cls입출상품.h"
#include "slips/cls전표마스터.h"

using namespace Qt::StringLiterals;

namespace {
// A refused outcome returns false silently, since only other failures show the posting error here.
bool reportOutcome(const SlipPosting::Outcome &o)
{
    if (o.ok)
        return true;
    if (!o.refused)
        inform(u"자료저장"_s, u"전표를 저장하지 못했습니다.\n"_s + o.error, MsgIcon::Critical);
    return false;
}

// A slip that cannot be found gives a warning and false, without calling the posting service.
bool cancelSlip(const QString &date, const QString &number)
{
    cls전표마스터 h;
    if (!h.RecordSelect(WorkDate::strip(date), number.trimmed())) {
        inform(u"메세지"_s, u"삭제할 전표를 찾을 수 없습니다."_s, MsgIcon::Warning);
        return false;
    }
    return reportOutcome(SlipPosting::cancel(h));
}

// Valid means a non-blank code, an existing record and Del_Chk equal to 0. The record is loaded
// into p for the caller.
bool validPartner(const QString &code, cls거래처마스터 *p)
{
    return !code.trimmed().isEmpty() && p->RecordSelect(code.trimmed()) && p->Del_Chk == 0;
}
}

QString PartnerPayment::balanceText(const QString &partner)
{
    cls거래처마스터 p;
    if (!validPartner(partner, &p) || p.미금액.isZero())
        return u" 결제정보 미수금액 없음 "_s;
    // What the partner owes is 미금액 of a customer side partner; of a
    // supplier it is what the shop owes.
    const bool shopOwes = (p.거래구분 == cls거래처마스터::매입거래처) == (p.미금액 > Money());
    // Worked cases: a supplier with 5,000 gives true == true, so it shows the [미지급액] line. A
    // customer with -5,000 gives false == false, which also shows [미지급액]. A customer with 5,000
    // shows [미 수 금]. The figure is always printed without its sign.
    return (shopOwes ? u" 결제정보 [미지급액] = "_s : u" 결제정보 [미 수 금] = "_s) + (p.미금액 < Money() ? -p.미금액 : p.미금액).format();
}

int PartnerPayment::slipKind(const QString &partner)
{
    cls거래처마스터 p;
    // Unknown or deleted partners fall back to kind 6.
    return validPartner(partner, &p) && p.거래구분 == cls거래처마스터::매입거래처 ? 7 : 6;
}

bool PartnerPayment::save()
{
    cls거래처마스터 p;
    // The codes X00000 and X00001 are rejected the same way as an invalid partner.
    if (!validPartner(partner, &p) || p.거래처코드 == QLatin1String("X00000") || p.거래처코드 == QLatin1String("X00001")) {
        inform(u"거래처선택오류"_s, u"거래처 선택을 정상적으로 해주시기 바랍니다."_s, MsgIcon::Warning);
        return false;
    }
    // The total is cash + card + discount, so offsetting amounts that sum to zero are also
    // rejected.
    if (total().isZero()) {
        inform(u"거래처선택오류"_s, u"결제 금액이 0원 입니다. 결제 금액을 입력해 주십시요."_s, MsgIcon::Warning);
        return false;
    }
    const int kind = slipKind(partner);
    const QString effect = kind == 6 ? u"원을 미수금에서   감소합니다"_s : u"원을 미지급액에서 증가합니다"_s;
    // No staff chosen (a shop without login has no user): say so rather than show empty brackets.
    QString who = staffName.trimmed();
    if (who.isEmpty() && staffCode.trimmed().isEmpty())
        who = app().UserName.trimmed();
    // A blank name with a given staff code shows the code itself.
    if (who.isEmpty())
        who = staffCode.trimmed().isEmpty() ? u"지정 안 함"_s : staffCode.trimmed();
    const QString text = u"입력된 정보는 다음과 같습니다.\n\n담당자   = [[ "_s + who + u" ]] \n결제금액 = "_s + total().format()
        + u"원 \n"_s + total().format() + effect + u"\n\n입력된 결제 정보를 등록합니까?"_s;
    if (!ask(u"결제 정보 등록"_s, text))
        return false;
    // The practice mode check comes after the confirmation, so the question is still asked.
    if (PracticeMode::refuse())
        return false;
    cls전표마스터 h;
    h.작업일자 = date.isEmpty() ? Clock::workDate() : WorkDate::strip(date);
    h.거래처코드 = p.거래처코드;
    h.전표종류 = kind;
    h.현금 = cash;
    h.카드 = card;
    h.할인 = discount;
    h.결제 = total();
    h.비고 = remark;
    h.담당코드 = staffCode;
    // The chosen staff code is written both as 담당코드 and as 영업사원코드.
    h.영업사원코드 = staffCode;
    h.포인트점수 = 0;
    QList<cls입출상품> none;
    if (!reportOutcome(SlipPosting::save(h, none)))
        return false;
    // These fields are set only on success, read from the header after posting.
    savedDate = h.작업일자;
    savedNumber = h.전표번호;
    return true;
}

bool PartnerPayment::remove(const QString &date, const QString &number)
{
    // A blank number returns false without asking or showing a message.
    if (number.trimmed().isEmpty())
        return false;
    if (!askDefaultNo(u"삭제확인"_s, u"해당자료를 삭제하시겠습니까?"_s))
        return false;
    if (PracticeMode::refuse())
        return false;
    return cancelSlip(date, number);
}

// Mirrors the payment kind: a supplier (7) gives 8, and anything else gives 9.
int PartnerAdjustment::slipKind(const QString &partner) { return PartnerPayment::slipKind(partner) == 7 ? 8 : 9; }

bool PartnerAdjustment::mayChange(const QString &date)
{
    if (cls마감().Proc마감CHK(WorkDate::strip(date))) {
        inform(u"전표수정불가"_s, u"마감된 상품은 수정/삭제가 불가능합니다"_s, MsgIcon::Warning);
        return false;
    }
    return true;
}

bool PartnerAdjustment::save()
{
    cls거래처마스터 p;
    if (!validPartner(partner, &p) || p.거래처코드 == QLatin1String("X00000") || p.거래처코드 == QLatin1String("X00001")) {
        inform(u"거래처선택오류"_s, u"거래처 선택을 정상적으로 해주시기 바랍니다."_s, MsgIcon::Warning);
        return false;
    }
    if (amount.isZero()) {
        inform(u"금액 입력 오류"_s, u"조정 금액이 0원 입니다. 조정 금액을 입력해 주십시요."_s, MsgIcon::Warning);
        return false;
    }
    // A non-blank editNumber makes this an edit. The closed-day check uses the original slip's
    // date, not the new date.
    const bool editing = !editNumber.trimmed().isEmpty();
    if (editing && !mayChange(editDate))
        return false;
    const int kind = slipKind(partner);
    const QString effect = kind == 9 ? u"원을 미수금에서 증가합니다"_s : u"원을 미지급액에서 증가합니다"_s;
    if (!ask(u"조정 정보 등록"_s, u"조정금액 = "_s + amount.format() + u"원 \n"_s + amount.format() + effect
                                    + u"\n\n입력된 조정 결제 정보를 등록합니까?"_s))
        return false;
    if (PracticeMode::refuse())
        return false;
    cls전표마스터 h;
    h.작업일자 = date.isEmpty() ? Clock::workDate() : WorkDate::strip(date);
    h.거래처코드 = p.거래처코드;
    h.전표종류 = kind;
    h.미대금 = amount;
    h.비고 = remark;
    h.담당코드 = staffCode;
    h.포인트점수 = 0;
    QList<cls입출상품> none;
    // For an edit, the original date and number go to the posting service. Otherwise empty strings
    // are passed.
    if (!reportOutcome(SlipPosting::save(h, none, editing ? editDate : QString(), editing ? editNumber : QString())))
        return false;
    savedDate = h.작업일자;
    savedNumber = h.전표번호;
    return true;
}

bool PartnerAdjustment::remove(const QString &date, const QString &number)
{
    if (number.trimmed().isEmpty())
        return false;
    // The closed-day check runs before the delete question, which payment removal does not do.
    if (!mayChange(date))
        return false;
    if (!askDefaultNo(u"삭제확인"_s, u"현재전표를 삭제 하시겠습니까?"_s))
        return false;
    if (PracticeMode::refuse())
        return false;
    return cancelSlip(date, number);
}
