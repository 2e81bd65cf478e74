/*
 * Builds a slip view from one stored approval record. The record is read by 결제코드 and copied field
 * by field, with the number replaced by its masked form, and the view is then completed with the
 * merchant data of a fresh 신용결제시스템.
 */
#include "cards/CardSlipView.h"
#include "cards/CardKind.h"
#include "cards/CardVault.h"
#include "cards/cls신용결제시스템.h"

using namespace Qt::Literals::StringLiterals;

namespace CardSlip {
QString title(int t)
{
    return CardKind::slipTitle(t);
}

bool load(const QString &code, CardSlipView *out)
{
    cls신용결제데이터 r;
    if (!r.RecordSelect(code))
        return false;
    CardSlipView v;
    v.결제코드 = r.결제코드;
    v.결제일자 = r.결제일자;
    v.결제시간 = r.결제시간;
    v.전문구분코드 = r.전문구분코드;
    v.제목 = title(r.전문구분코드);
    v.카드번호 = CardVault::shown(r.카드번호, r.전문구분코드, r.신용확인종류);
    v.신용확인종류 = r.신용확인종류;
    v.할부개월 = r.할부개월;
    v.거래금액 = r.거래금액;
    v.승인번호 = r.승인번호;
    // On a cancellation type (1, 12 or 28) the record's 비밀번호 column is shown as the original
    // approval number; every other type leaves it empty.
    v.원승인번호 = cls신용결제데이터::isCancelType(r.전문구분코드) ? r.비밀번호 : QString();
    v.발급사 = r.발급사;
    v.매입사 = r.매입사;
    v.가맹점번호 = r.가맹점번호;
    v.알림 = r.알림;
    v.알림3 = r.알림3;
    v.결제아이디 = r.결제아이디;
    v.전표정보 = r.전표정보;
    v.전표일련번호 = r.전표일련번호;
    v.인쇄횟수 = r.인쇄횟수;
    v.승인됨 = r.isApproved();
    v.취소됨 = r.Chk_Memo == u"승인취소"_s;
    cls신용결제시스템 sys;
    v.단말기번호 = sys.Fun단말기번호(r.전문구분코드);
    v.가맹점명 = sys.Fun가맹점명();
    v.가맹점주소 = sys.Fun가맹점주소();
    v.가맹점대표 = sys.Fun가맹점대표();
    v.가맹점사업자번호 = sys.Fun가맹점사업자등록번호();
    *out = v;
    return true;
}
}
