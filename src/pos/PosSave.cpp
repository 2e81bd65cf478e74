/*
 * Saves the counter's slip and drives the devices around the save. Datasave runs the pre-save
 * checks, then either writes a held slip into the temporary tables or posts a real slip through
 * SlipPosting, replacing or removing the slip that was loaded for editing. After a posted slip it
 * opens the drawer, prints the receipt and updates the customer display; reset then clears the
 * cart, tender, card approvals and pending redemption. PosDevices wraps the DeviceLink calls, and
 * m_step names the step in progress.
 */
#include "pos/PosSave.h"
#include "cards/cls신용결제데이터.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "partners/cls사은점수이력.h"
#include "pos/PosCart.h"
#include "pos/PosCustomerDisplay.h"
#include "pos/PosKind.h"
#include "pos/PosReceiptMarks.h"
#include "pos/PosTender.h"
#include "printing/DeviceLink.h"
#include "printing/cls출력.h"
#include "slips/SlipPosting.h"
#include "slips/SlipSupport.h"
#include "slips/cls임시전표마스터.h"
#include "slips/cls입출상품.h"
#include "slips/cls전표마스터.h"

using namespace Qt::StringLiterals;

void PosDevices::openDrawer()
{
    DeviceLink link;
    link.OpenDrawer();
}

bool PosDevices::printReceipt(const QString &date, const QString &number)
{
    cls출력 p;
    return p.Action영수증출력(date, number, 0, receiptFlags);
}

template <typename F> void PosDevices::display(F send)
{
    DeviceLink link;
    // Problems are reported only when the previous call succeeded: a failing display reports once,
    // then stays quiet until it works again.
    link.TellProblems = !m_displayTold;
    const bool ok = send(link);
    m_displayTold = !ok;
}

void PosDevices::showLine(const Money &price, const Money &total)
{
    display([&](DeviceLink &l) { return l.ShowAmount(price, total); });
}

void PosDevices::showPayment(const Money &total, const Money &change)
{
    display([&](DeviceLink &l) { return l.ShowPayment(total, change); });
}

void PosDevices::showWelcome()
{
    display([](DeviceLink &l) { return l.ShowWelcome(); });
}

PosSave::PosSave(PosCart &cart, PosTender &tender, PosDevices &devices) : m_cart(cart), m_tender(tender), m_devices(devices)
{
    // The print setting is read once per PosSave; any non-zero 출력물 turns printing on.
    printOn = settings().ini.num(u"출력물"_s) != 0;
}

// Date and number are joined with no separator.
QString PosSave::slipReference(const QString &date, const QString &number) { return date + number; }

QString PosSave::pendingReference() { return u"POS대기:"_s + SlipSupport::pcName(); }

void PosSave::reset()
{
    m_cart.reset();
    m_tender.reset();
    cashReceiptHandOff.clear();
    cardApprovals.clear();
    // The pending redemption is shared, so it is cleared here with the cart rather than left for
    // the next sale.
    cls사은점수이력::PendingRedemption().Clear();
    if (onReset)
        onReset();
}

bool PosSave::removeHeld(const QString &date, const QString &number)
{
    // The lines are read before the transaction; each is then updated by its 일련번호 with 작업구분 2, as
    // the header is.
    const RecordList lines = cls임시입출상품().DataLoad(date, number);
    return Db::transact([&] {
        cls임시전표마스터 h;
        h.작업일자 = date;
        h.전표번호 = number;
        h.작업구분 = 2;
        h.CallerHoldsTransaction = true;
        if (!h.UpDate())
            throw SqlError(h.LastError, QString(), QString());
        for (const QSqlRecord &r : lines) {
            cls임시입출상품 l;
            l.작업일자 = date;
            l.전표번호 = number;
            l.일련번호 = r.value(u"일련번호"_s).toInt();
            l.작업구분 = 2;
            l.CallerHoldsTransaction = true;
            if (!l.UpDate())
                throw SqlError(l.LastError, QString(), QString());
        }
    });
}

QStringList PosSave::approvalsToLink() const
{
    QStringList codes = cardApprovals;
    // The hand-off is split at the first '@'; without one, only the card approvals are linked.
    const qsizetype at = cashReceiptHandOff.indexOf(QLatin1Char('@'));
    if (at < 0)
        return codes;
    // The identity number is stored sealed: the card module finds the receipt.
    return codes << cls신용결제데이터::Fun현금영수증결제코드(cashReceiptHandOff.left(at), cashReceiptHandOff.mid(at + 1));
}

PosSave::Result PosSave::Datasave(bool hold)
{
    Result res;
    m_step = u"초기화"_s;
    // Steps 1 to 5: practice mode, closing lock, the checks.
    switch (PosSaveCheck::run(m_cart, m_tender, true, hold)) {
    // Practice mode saves nothing but still clears the cart; Closed and Refused leave the cart as
    // entered.
    case PosSaveCheck::Result::Practice:
        reset();
        res.outcome = Outcome::Practice;
        return res;
    case PosSaveCheck::Result::Closed:
        res.outcome = Outcome::Closed;
        return res;
    case PosSaveCheck::Result::Refused:
        res.outcome = Outcome::Refused;
        return res;
    case PosSaveCheck::Result::Ok:
        break;
    }
    // Payment kinds may not be held; the kind's name has its spaces removed for the message.
    if (hold && PosKind::isPayment(m_cart.kind())) {
        QString name = PosKind::name(m_cart.kind());
        name.remove(QLatin1Char(' '));
        inform(u"주 의"_s, u"『"_s + name + u"』 거래는 임시전표를 생성 하실 수가 없습니다."_s,
               MsgIcon::Warning);
        res.outcome = Outcome::Refused;
        return res;
    }
    const QString wait = u"판매자료를 저장하고 있습니다. 잠시만 기다려 주십시요"_s;
    if (progress)
        progress(wait);

    const PosSlip slip = m_cart.toSlip(m_tender, hold);
    // A loaded slip is either a saved one, replaced through the posting service, or a held one,
    // removed after the new slip is stored.
    const bool editingSaved = m_cart.isEditing() && !m_cart.loadedHeld();
    const bool editingHeld = m_cart.isEditing() && m_cart.loadedHeld();

    if (hold) {
        // Held: header and lines in one transaction, a new number; a held
        // slip loaded before is replaced by it.
        cls임시전표마스터 h;
        h.작업일자 = slip.작업일자;
        h.거래처코드 = slip.거래처코드;
        h.담당코드 = slip.담당코드;
        h.전표종류 = slip.전표종류;
        h.거래금액 = slip.거래금액;
        h.현금 = slip.현금;
        h.카드 = slip.카드;
        h.할인 = slip.할인;
        h.미대금 = slip.미대금;
        h.비고 = slip.비고;
        h.Chk_Memo = u"TOUCH 포스판매"_s;
        h.작업구분 = 0;
        h.CallerHoldsTransaction = true;
        const bool ok = Db::transact([&] {
            if (!h.UpDate())
                throw SqlError(h.LastError, QString(), QString());
            int serial = 0;
            for (const PosSlipLine &sl : slip.lines) {
                cls임시입출상품 l;
                l.작업일자 = h.작업일자;
                // The header's 전표번호 is read after its UpDate, so the lines take the held slip's
                // new number; serials start at 1.
                l.전표번호 = h.전표번호;
                l.일련번호 = ++serial;
                l.제품코드 = sl.제품코드;
                l.제품명 = sl.제품명;
                l.수량 = sl.수량;
                l.BOX수량 = sl.BOX수량;
                l.단가 = sl.단가;
                l.거래단가 = sl.거래단가;
                l.단가구분 = sl.단가구분;
                l.제품분류 = sl.제품분류;
                l.가격분류 = sl.가격분류;
                l.비고 = u"Touch 포스판매"_s;
                l.Chk_Memo = u"POS ADD New"_s;
                l.작업구분 = 0;
                l.CallerHoldsTransaction = true;
                if (!l.UpDate())
                    throw SqlError(l.LastError, QString(), QString());
            }
        });
        // On failure nothing is reset, so the cart stays for another try.
        if (!ok) {
            inform(u"전표자료저장오류"_s, u"전표 수정 오류\n\n"_s + Db::lastError(), MsgIcon::Critical);
            res.outcome = Outcome::Failed;
            return res;
        }
        // The old held slip is removed in its own transaction after the new one has committed; a
        // failure there only shows a message, and the result stays Held.
        if (editingHeld && !removeHeld(slip.원작업일자, slip.원전표번호))
            inform(u"전표자료저장오류"_s, u"전표 수정 오류"_s, MsgIcon::Critical);
        res.작업일자 = h.작업일자;
        res.전표번호 = h.전표번호;
        res.outcome = Outcome::Held;
        m_step = u"장비연동"_s;
        // The customer display goes back to its welcome with the reset.
        if (!display)
            m_devices.showWelcome();
        m_step = u"기타"_s;
        reset();
        return res;
    }

    // The slip through the posting service; a loaded saved slip is
    // cancelled in the same transaction, so a failure leaves it as it was.
    cls전표마스터 h;
    h.작업일자 = slip.작업일자;
    h.거래처코드 = slip.거래처코드;
    h.담당코드 = slip.담당코드;
    h.전표종류 = slip.전표종류;
    h.거래금액 = slip.거래금액;
    h.현금 = slip.현금;
    h.카드 = slip.카드;
    h.할인 = slip.할인;
    h.받은돈 = slip.받은돈;
    h.거스름돈 = slip.거스름돈;
    h.미대금 = slip.미대금;
    h.비고 = slip.비고;
    h.단가구분 = slip.단가구분;
    h.Chk_Memo = u"터치판매 New"_s;
    // Points go on the header only when some were used, with 포인트사용구분 1.
    if (slip.사용점수 != 0) {
        h.포인트점수 = slip.사용점수;
        h.포인트사용구분 = 1;
        h.포인트비고 = slip.점수비고;
    }
    QList<cls입출상품> lines;
    for (const PosSlipLine &sl : slip.lines) {
        cls입출상품 l;
        l.제품코드 = sl.제품코드;
        l.제품명 = sl.제품명;
        l.규격 = sl.규격;
        l.수량 = sl.수량;
        l.BOX수량 = sl.BOX수량;
        l.단가 = sl.단가;
        l.거래단가 = sl.거래단가;
        l.거래금액 = sl.거래금액;
        l.단가구분 = sl.단가구분;
        l.제품분류 = sl.제품분류;
        l.가격분류 = sl.가격분류;
        l.Chk_Memo = u"POS ADD New"_s;
        lines << l;
    }
    // Card approvals made while the slip was entered name it, in the slip's
    // own transaction: a sale that does not post leaves them unclaimed.
    const QStringList approvals = approvalsToLink();
    const auto link = [&](const cls전표마스터 &saved) {
        const QString ref = slipReference(saved.작업일자, saved.전표번호);
        for (const QString &code : approvals)
            cls신용결제데이터::linkSlip(code, ref);
    };
    const SlipPosting::Outcome out = editingSaved ? SlipPosting::save(h, lines, slip.원작업일자, slip.원전표번호, link)
                                                  : SlipPosting::save(h, lines, QString(), QString(), link);
    if (!out.ok) {
        if (!out.refused && editingSaved)
            inform(u"전표자료저장오류"_s, u"전표 수정 오류"_s, MsgIcon::Critical);
        // A refusal by the posting service reports Closed; in either failure the cart, approvals
        // and hand-off are kept for a retry.
        res.outcome = out.refused ? Outcome::Closed : Outcome::Failed;
        return res;
    }
    // From here the slip is posted; removing a held original afterwards runs in its own
    // transaction, so its failure only shows a message and does not undo the posting.
    res.작업일자 = h.작업일자;
    res.전표번호 = h.전표번호;
    res.outcome = Outcome::Saved;
    // A held slip that became a real slip leaves the held list.
    if (editingHeld && !removeHeld(slip.원작업일자, slip.원전표번호))
        inform(u"전표자료저장오류"_s, u"전표 수정 오류"_s, MsgIcon::Critical);

    // Once posted, the approvals are linked, and they are cleared before any device step runs.
    cardApprovals.clear();
    cashReceiptHandOff.clear();

    // Saved: now the drawer, and only when cash is taken or paid back.
    if (m_cart.settings().돈통 == 1 && !slip.현금.isZero()) {
        m_step = u"장비연동"_s;
        m_devices.openDrawer();
    }
    if (printOn) {
        m_step = u"프린터 에러"_s;
        // A print failure does not undo the save; the result still reports Saved, with printed
        // false.
        res.printed = m_devices.printReceipt(h.작업일자, h.전표번호);
        // A receipt that did not print is marked so the slip list can offer it again.
        if (!res.printed)
            PosReceiptMarks::mark(h.작업일자, h.전표번호);
        m_step = u"프린터 패스"_s;
    }
    m_step = u"장비연동"_s;
    // A customer display object takes the finished sale itself; without one, the device link shows
    // the payment and change.
    if (display)
        display->saleDone(slip.거래금액, slip.거스름돈);
    else
        m_devices.showPayment(slip.거래금액, slip.거스름돈);
    m_step = u"기타"_s;
    // The reset comes after the device steps, which read from the local slip and header.
    reset();
    return res;
}
