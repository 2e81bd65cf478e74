/*
 * Backs the counter's quick product registration. search fills the form fields from a catalogue
 * barcode or an existing store product code, validate refuses a save that would clash with stored
 * products, and store writes the product and its optional pack barcode in one transaction. save is
 * the interactive path: it asks first and validates before calling store; fill and takenBy are
 * helpers shared by these steps.
 */
#include "pos/PosQuickProduct.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "products/cls사용제품.h"
#include "products/cls확장바코드.h"

using namespace Qt::Literals::StringLiterals;

namespace {
const QString Title = u"간이상품등록"_s;

// Text fields are trimmed; 박스바코드 is not touched, so a found product keeps whatever pack barcode
// the form already had.
void fill(PosQuickProduct &f, const ProductRow &r)
{
    f.제품코드 = r.제품코드.trimmed();
    f.제품명 = r.제품명.trimmed();
    f.제조사 = r.제조사.trimmed();
    f.규격 = r.규격.trimmed();
    f.바코드 = r.바코드.trimmed();
    f.사용자코드 = r.사용자코드.trimmed();
    f.입고단가 = r.입고단가;
    f.소매단가 = r.소매단가;
    f.박스단가 = r.박스단가;
    f.포장수량 = r.포장수량;
}

// Name of the other product that has the barcode, "" when none.
QString takenBy(const QString &barcode, const QString &ownCode)
{
    QString found;
    if (barcode.trimmed().isEmpty() || !cls사용제품::Action바코드중복검색_NoMsg(barcode.trimmed(), ownCode, &found))
        return QString();
    cls사용제품 other;
    // If the other product cannot be read, its name is empty, but the bracketed code prefix still
    // makes the result non-empty, so the code still counts as taken.
    const QString name = other.RecordSelect(found, cls사용제품::키_제품코드) ? other.제품명.trimmed() : QString();
    return u"["_s + found + u"] "_s + name;
}
}

bool PosQuickProduct::search(const QString &code)
{
    const QString c = code.trimmed();
    m_searched = c;
    source = Source::None;
    // An empty code returns before the progress message starts, so no progressDone is owed.
    if (c.isEmpty()) {
        inform(Title, u"검색할 대상이 존재하지 않습니다"_s, MsgIcon::Information);
        return false;
    }
    sink().progress(u"조회중입니다.. 잠시만 기다려주십시오...."_s);
    cls사용제품 p;
    bool found = false;
    if (p.RecordSelect2(c, cls사용제품::키_바코드)) {
        fill(*this, p);
        source = Source::Catalogue;
        statusText = u"표준상품에서 등록"_s;
        found = true;
    } else if (p.RecordSelect(c, cls사용제품::키_제품코드)) {
        fill(*this, p);
        source = Source::Store;
        statusText = u"사용상품에서 검색"_s;
        found = true;
    } else {
        *this = PosQuickProduct();
        m_searched = c;
        바코드 = c;
        statusText = u"사용상품에서 검색 실패"_s;
    }
    sink().progressDone();
    return found;
}

bool PosQuickProduct::validate() const
{
    if (제품명.trimmed().isEmpty()) {
        inform(Title, u"상품명이 입력되어 있지 않습니다\n확인후 다시 저장하시기 바랍니다"_s, MsgIcon::Warning);
        return false;
    }
    if (!바코드.trimmed().isEmpty() && 바코드.trimmed() == 박스바코드.trimmed()) {
        inform(Title, u"규격바코드와 박스바코드가 동일합니다."_s, MsgIcon::Warning);
        return false;
    }
    const QString code = 제품코드.trimmed();
    if (!code.isEmpty()) {
        cls사용제품 other;
        // A typed code must be new: any store product already holding it refuses the save.
        if (other.RecordSelect(code, cls사용제품::키_제품코드)) {
            inform(Title, other.제품명.trimmed() + u" 상품과 상품코드가 동일합니다."_s, MsgIcon::Warning);
            return false;
        }
    }
    // Each non-empty code is checked against other products, excluding the form's own code; the
    // first clash stops the check.
    for (const QString &b : {바코드, 박스바코드, 사용자코드}) {
        const QString who = takenBy(b, code);
        if (!who.isEmpty()) {
            inform(u"바코드 중복"_s, u"바코드 중복\n\n["_s + b.trimmed() + u"] 코드는 "_s + who + u" 상품에 이미 등록되어 있습니다."_s,
                   MsgIcon::Warning);
            return false;
        }
    }
    if (!박스바코드.trimmed().isEmpty() && 포장수량 <= 0) {
        inform(Title, u"박스바코드를 쓰려면 포장수량을 입력하시기 바랍니다."_s, MsgIcon::Warning);
        return false;
    }
    return true;
}

QString PosQuickProduct::save()
{
    if (!ask(Title, u"입력하신 사항을 저장하시겠습니까?"_s))
        return QString();
    if (!validate())
        return QString();
    return store();
}

QString PosQuickProduct::store()
{
    QString newCode;
    const bool ok = Db::transact([&] {
        cls사용제품 p;
        p.CallerHoldsTransaction = true;
        p.제품코드 = 제품코드.trimmed();
        p.제품명 = 제품명.trimmed();
        p.제조사 = 제조사.trimmed();
        p.규격 = 규격.trimmed();
        p.바코드 = 바코드.trimmed();
        p.사용자코드 = 사용자코드.trimmed();
        p.입고단가 = 입고단가;
        // One price typed at the counter is the price at every price level.
        p.소매단가 = 소매단가;
        p.도매단가 = 소매단가;
        p.기본단가 = 소매단가;
        p.박스단가 = 박스단가;
        p.포장수량 = 포장수량;
        // Only a catalogue hit sets 바코드구분 1 and the catalogue memo.
        p.바코드구분 = source == Source::Catalogue ? 1 : 0;
        p.Chk_Memo = source == Source::Catalogue ? u"간이등록:표준상품"_s : u"간이등록"_s;
        p.자음검색여부 = 1;
        if (!p.UpDate(0))
            throw SqlError(Db::lastError(), QString(), QString());
        // The code is read back after UpDate, so an empty field returns the code the update gave
        // it; an empty result here counts as a failure below.
        newCode = p.제품코드;
        if (!박스바코드.trimmed().isEmpty()) {
            cls확장바코드 e;
            e.CallerHoldsTransaction = true;
            e.제품코드 = newCode;
            e.바코드 = 박스바코드.trimmed();
            e.바코드구분 = u"박스"_s;
            e.포장수량 = 포장수량;
            // The price of one unit when the pack is scanned.
            e.판매단가 = 포장수량 > 0 ? 박스단가 / 포장수량 : 박스단가;
            if (!e.UpDate(0))
                throw SqlError(Db::lastError(), QString(), QString());
        }
    });
    if (!ok || newCode.isEmpty()) {
        inform(u"ERROR"_s, u"상품을 저장하지 못했습니다.\n"_s + Db::lastError(), MsgIcon::Critical);
        return QString();
    }
    return newCode;
}
