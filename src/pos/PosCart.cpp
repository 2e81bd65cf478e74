/*
 * Builds one POS slip in memory: its kind, work date, partner, salesperson, the slip it was loaded
 * from, and its product lines. A typed or scanned code goes through enterCode, which tries
 * barcode, user code, extended barcode, abbreviation and name lookups in turn. Every product then
 * reaches the cart through Proc상품선택, which prices it, checks the amounts against the money limit
 * and appends it. Line edits recompute the line amount, and registered PosCartObserver objects are
 * called before and after each insert, removal and reset. toSlip combines the cart with a
 * PosTender into the PosSlip to store.
 */
#include "pos/PosCart.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/MoneyChecked.h"
#include "pos/PosTender.h"

using namespace Qt::StringLiterals;

namespace {
const QString kTitle = u"메세지"_s;
}

PosCart::PosCart(const PosSettings &settings, PosLookup &lookup) : m_settings(settings), m_lookup(lookup)
{
    // The cart starts on the current work date, with the anonymous partner code for the initial
    // kind.
    m_workDate = Clock::workDate();
    m_partner.거래처코드 = PosKind::anonymousPartner(m_kind);
}

// ---- header ------------------------------------------------------------------------

bool PosCart::setKind(int pos)
{
    // An invalid kind is refused and nothing changes.
    if (!PosKind::isValid(pos))
        return false;
    // Switching to a payment kind while lines exist asks first; declining keeps the current kind
    // and lines, and accepting empties the cart.
    if (PosKind::isPayment(pos) && !m_lines.isEmpty()) {
        if (!ask(u"결제작업"_s, u"수금,결제 전표 작업시 상품은 등록할수 없습니다.\n상품을 초기화 합니까?"_s))
            return false; // a payment slip never carries goods: the kind stays
        clearLines();
    }
    // Computed before m_kind changes: repricing happens only when the kind really changes and
    // lines remain.
    const bool repriced = pos != m_kind && !m_lines.isEmpty();
    m_kind = pos;
    // A real partner is kept; otherwise the anonymous code follows the new kind.
    if (!hasPartner())
        m_partner = PosPartner{PosKind::anonymousPartner(pos), {}, {}, {}, {}, 0};
    if (repriced)
        reprice();
    return true;
}

Money PosCart::ruledPrice(const ProductRow &product) const
{
    // The lookup key is the work date followed by the loaded slip number, or by "999999" when no
    // slip is loaded or the loaded slip is held.
    const QString slipKey = m_workDate + (m_loadedNumber.isEmpty() || m_loadedHeld ? u"999999"_s : m_loadedNumber);
    const PosPriceData data = m_lookup.priceData(m_settings, product, m_kind, m_partner.거래처코드, m_workDate, slipKey);
    return PosPricing::unitPrice(m_settings, product, m_kind, hasPartner(), m_workDate, data).price;
}

void PosCart::reprice()
{
    // Payment slips carry no goods, so there is nothing to reprice.
    if (PosKind::isPayment(m_kind))
        return;
    const bool supplier = PosKind::isSupplierSide(m_kind);
    for (int row = 0; row < m_lines.size(); ++row) {
        PosLine &l = m_lines[row];
        // A line loaded from a slip carries only part of the product: read it whole.
        ProductRow p;
        // A line whose product code is no longer found keeps its old product data and price.
        if (!m_lookup.byCode(l.product.제품코드.trimmed(), p))
            continue; // gone since: the line keeps its price
        l.product = p;
        // The price basis is updated to the new kind even for lines that keep their price below.
        l.단가구분 = PosKind::priceBasis(m_kind, m_settings.단가단계);
        // On the customer side, a line from an extended barcode with its own pack price keeps that
        // price, and a box-sold line keeps its box price; on the supplier side every line gets the
        // ruled price and loses box selling.
        if (!supplier && l.확장바코드 && !l.확장단가.isZero()) {
            l.단가 = l.확장단가;
        } else if (!supplier && l.박스판매) {
            // The continue also skips recompute, so this line's amount stays as it was.
            continue; // priced by the box, as chosen
        } else {
            l.박스판매 = false;
            l.단가 = ruledPrice(p);
        }
        recompute(row);
    }
}

// Stored in the same stripped form that setLoadedSlip uses for the loaded date.
void PosCart::setWorkDate(const QString &date) { m_workDate = WorkDate::strip(date.trimmed()); }

void PosCart::setPartner(const PosPartner &p)
{
    m_partner = p;
    // Any anonymous code is replaced by the anonymous code of the current kind.
    if (PosKind::isAnonymous(p.거래처코드))
        m_partner.거래처코드 = PosKind::anonymousPartner(m_kind);
}

void PosCart::clearPartner() { m_partner = PosPartner{PosKind::anonymousPartner(m_kind), {}, {}, {}, {}, 0}; }

void PosCart::setSalesperson(const QString &code, const QString &name)
{
    m_salesCode = code.trimmed();
    m_salesName = name.trimmed();
}

void PosCart::setLoadedSlip(const QString &date, const QString &number, bool held)
{
    m_loadedDate = WorkDate::strip(date.trimmed());
    m_loadedNumber = number.trimmed();
    m_loadedHeld = held;
}

// ---- code entry ------------------------------------------------------------------

bool PosCart::addFound(const ProductRow &p, double packQty, const Money &packPrice, bool extended, const QString &code, ScanResult &r)
{
    int row;
    if (extended) {
        // A pack quantity of zero or less counts as one unit.
        const double qty = packQty > 0 ? packQty : 1;
        // A zero pack price passes no fixed price, so the line gets the ruled price instead.
        row = Proc상품선택(p, qty, packPrice.isZero() ? nullptr : &packPrice, code);
    } else {
        row = Proc상품선택(p, 1, nullptr, code);
    }
    r.row = row;
    r.outcome = row < 0 ? ScanResult::Refused : ScanResult::Added;
    // The flag is set only after the line is in, and it lets reprice keep the pack price.
    if (row >= 0 && extended)
        m_lines[row].확장바코드 = true;
    return row >= 0;
}

QStringList PosCart::addCounted(const QList<QPair<QString, double>> &lines, int *taken, QStringList *tooLarge)
{
    QStringList unknown;
    int added = 0;
    QStringList codes;
    codes.reserve(lines.size());
    for (const auto &l : lines)
        codes << l.first.trimmed();
    // All codes are checked in one call, and codes not found are skipped without per-code lookups.
    const QSet<QString> known = m_lookup.knownCodes(codes);
    // The running total and the too-large list are exposed to amountFits through the member
    // pointers, so each line is checked against the lines added earlier in this batch and no
    // message box appears per line; both pointers are reset afterwards.
    Money running = total();
    QStringList large;
    m_bulkTotal = &running;
    m_bulkTooLarge = &large;
    for (const auto &[code, counted] : lines) {
        if (!known.contains(code.trimmed())) {
            unknown << code;
            continue;
        }
        // A count of zero or less is taken as 1.
        const double qty = counted > 0 ? counted : 1;
        ProductRow p;
        double packQty = 0;
        Money packPrice;
        if (m_lookup.find(code, PosLookup::바코드, p, nullptr, nullptr) || m_lookup.find(code, PosLookup::사용자코드, p, nullptr, nullptr)) {
            if (Proc상품선택(p, qty, nullptr, code) >= 0)
                ++added;
        } else if (m_lookup.find(code, PosLookup::확장바코드, p, &packQty, &packPrice)) {
            // The counted quantity is multiplied by the pack size: 3 scans of a pack of 12 put 36
            // units on the line.
            const int row = Proc상품선택(p, qty * (packQty > 0 ? packQty : 1), packPrice.isZero() ? nullptr : &packPrice, code);
            if (row >= 0) {
                m_lines[row].확장바코드 = true;
                ++added;
            }
        } else {
            // A code that knownCodes accepted but that none of the three lookups match is still
            // reported as unknown.
            unknown << code;
        }
    }
    m_bulkTotal = nullptr;
    m_bulkTooLarge = nullptr;
    // A caller that passes tooLarge receives the codes itself; otherwise one warning names at most
    // the first ten.
    if (tooLarge)
        *tooLarge = large;
    else if (!large.isEmpty())
        inform(kTitle, u"금액이 너무 커서 담지 않은 상품: "_s + large.mid(0, 10).join(u", "_s), MsgIcon::Warning);
    if (taken)
        *taken = added;
    return unknown;
}

bool PosCart::amountFits(const PosLine &l)
{
    bool ok = false;
    // Two checks: price times quantity must compute and stay within the limit, and the cart total
    // plus this line's amount must as well.
    const Money amount = MoneyChecked::times(l.단가, l.수량, &ok);
    bool sumOk = ok && MoneyChecked::withinLimit(amount);
    Money sum;
    if (sumOk) {
        // During addCounted the running batch total is used instead of total(), because the lines
        // of the batch count toward the limit as they are added.
        sum = MoneyChecked::plus(m_bulkTotal ? *m_bulkTotal : total(), l.금액, &sumOk);
        sumOk = sumOk && MoneyChecked::withinLimit(sum);
    }
    if (sumOk) {
        // The running total advances only for a line that fits.
        if (m_bulkTotal)
            *m_bulkTotal = sum;
        return true;
    }
    // In batch mode a refused line is only recorded by its scan code, with no message.
    if (m_bulkTooLarge) {
        *m_bulkTooLarge << l.스캔코드;
        return false;
    }
    inform(u"금액오류"_s,
           u"금액이 너무 커서 상품을 담을 수 없습니다.\n\n"_s + l.product.제품명 + u"\n수량과 단가를 확인해 주십시요."_s,
           MsgIcon::Warning);
    return false;
}

PosCart::ScanResult PosCart::enterCode(const QString &text, bool startsWith)
{
    ScanResult r;
    const QString code = text.trimmed();
    r.code = code;
    if (code.isEmpty())
        return r;
    // These two codes return their outcome without any product lookup.
    if (code == u"*****"_s) {
        r.outcome = ScanResult::Save;
        return r;
    }
    if (code == u"#####"_s) {
        r.outcome = ScanResult::Voice;
        return r;
    }
    ProductRow p;
    double packQty = 0;
    Money packPrice;
    // Barcode and user code are tried first, then the extended barcode, and only then the optional
    // abbreviation and name searches.
    if (m_lookup.find(code, PosLookup::바코드, p, nullptr, nullptr) || m_lookup.find(code, PosLookup::사용자코드, p, nullptr, nullptr)) {
        addFound(p, 0, Money(), false, code, r);
        return r;
    }
    if (m_lookup.find(code, PosLookup::확장바코드, p, &packQty, &packPrice)) {
        addFound(p, packQty, packPrice, true, code, r);
        return r;
    }
    // 숫자약어검색 of 1 or more enables the abbreviation lookup, and 2 or more also enables the name
    // search.
    if (m_settings.숫자약어검색 >= 1 && m_lookup.find(code, PosLookup::약어, p, nullptr, nullptr)) {
        addFound(p, 0, Money(), false, code, r);
        return r;
    }
    if (m_settings.숫자약어검색 >= 2) {
        const QList<ProductRow> hits = m_lookup.byName(code, startsWith);
        // One name hit is added directly, several are returned for the user to choose from, and
        // none falls through to the outcome below.
        if (hits.size() == 1) {
            addFound(hits.first(), 0, Money(), false, code, r);
            return r;
        }
        if (hits.size() > 1) {
            r.outcome = ScanResult::Choose;
            r.candidates = hits;
            return r;
        }
    }
    // With 상품조사모드 set to 1 an unknown code offers registration; otherwise it is just not found.
    r.outcome = m_settings.상품조사모드 == 1 ? ScanResult::Register : ScanResult::NotFound;
    return r;
}

bool PosCart::choose(const QString &productCode)
{
    ProductRow p;
    // false when the code is unknown; otherwise the result says whether Proc상품선택 accepted the
    // product.
    if (!m_lookup.byCode(productCode.trimmed(), p))
        return false;
    return Proc상품선택(p) >= 0;
}

// ---- putting a product on the cart ---------------------------------------------

int PosCart::Proc상품선택(const ProductRow &product, double qty, const Money *fixedPrice, const QString &scanned)
{
    // A payment kind refuses every product with a warning and returns -1.
    if (PosKind::isPayment(m_kind)) {
        inform(u"작업 선택 오류"_s,
               u"결제 작업을 선택한 상태 입니다.\n\n결제작업시에는 상품을 선택할수 없습니다.\n\n"
                              "결제 구분을 해제후 상품을 선택해 주십시요\n\n"_s,
               MsgIcon::Warning);
        return -1;
    }
    PosLine l;
    l.product = product;
    // A product that was not scanned keeps its own barcode as the line's scan code.
    l.스캔코드 = scanned.isEmpty() ? product.바코드 : scanned;
    l.수량 = qty;
    l.단가구분 = PosKind::priceBasis(m_kind, m_settings.단가단계);
    if (fixedPrice) {
        l.단가 = *fixedPrice;
        // The fixed price is also kept in 확장단가 so that reprice can restore it later.
        l.확장단가 = *fixedPrice;
    } else {
        l.단가 = ruledPrice(product);
    }
    l.금액 = lineAmount(l.수량, l.단가, l.할인);
    // A refused line never enters m_lines, and the observers hear nothing about it.
    if (!amountFits(l))
        return -1;
    const int row = int(m_lines.size());
    // Observers get the new row index before the append and a notice after it.
    for (PosCartObserver *o : m_observers)
        o->aboutToInsert(row);
    m_lines << l;
    for (PosCartObserver *o : m_observers)
        o->inserted();
    warnPurchasePrice(l);
    return row;
}

void PosCart::warnPurchasePrice(const PosLine &l) const
{
    // Only purchases with a unit price above the retail price warn: retail 1000 with a price of
    // 1200 shows the notice, while a price of 1000 does not.
    if (m_kind != PosKind::매입 || l.단가 <= l.product.소매단가)
        return;
    inform(kTitle,
           u"입력된 입고단가("_s + l.단가.format() + u")가 소매단가("_s + l.product.소매단가.format()
               + u") 보다 큽니다\n\n참고하시기 바랍니다"_s,
           MsgIcon::Information);
}

// ---- lines ----------------------------------------------------------------------

Money PosCart::lineAmount(double qty, const Money &price, const Money &discount)
{
    bool ok = false;
    // The amount is price times quantity minus the discount, rounded to whole units; 3 at 1250
    // with a discount of 100 gives 3650.
    const Money gross = MoneyChecked::times(price, qty, &ok);
    return ok ? (gross - discount).rounded(0) : Money(); // out of range: refused by amountFits
}

void PosCart::recompute(int row)
{
    PosLine &l = m_lines[row];
    l.금액 = lineAmount(l.수량, l.단가, l.할인);
    for (PosCartObserver *o : m_observers)
        o->changed(row);
}

bool PosCart::setQuantity(int row, double qty)
{
    if (row < 0 || row >= m_lines.size())
        return false;
    PosLine &l = m_lines[row];
    l.수량 = qty;
    // A box line's box count follows the quantity: 24 units with a pack of 12 gives 2 boxes, and a
    // pack of 0 uses the quantity itself.
    if (l.박스판매)
        l.BOX수량 = l.product.포장수량 > 0 ? qty / l.product.포장수량 : qty;
    recompute(row);
    return true;
}

bool PosCart::setUnitPrice(int row, const Money &price)
{
    if (row < 0 || row >= m_lines.size())
        return false;
    m_lines[row].단가 = price;
    recompute(row);
    // The warning comes after the new amount is in place; it only shows for purchases.
    warnPurchasePrice(m_lines[row]);
    return true;
}

bool PosCart::setLineDiscount(int row, const Money &discount)
{
    if (row < 0 || row >= m_lines.size())
        return false;
    m_lines[row].할인 = discount;
    recompute(row);
    return true;
}

bool PosCart::boxSale(int row)
{
    if (row < 0 || row >= m_lines.size())
        return false;
    PosLine &l = m_lines[row];
    const ProductRow &p = l.product;
    // A pack size of zero is taken as 1 so that the division below never divides by zero.
    const double pack = p.포장수량 > 0 ? p.포장수량 : 1;
    // One message per case, saying how the line was priced.
    if (!p.포장단가.isZero()) {
        l.단가 = p.포장단가;
        if (p.박스단가.isZero())
            inform(kTitle, u"박스단가가 입력되어있지 않습니다"_s, MsgIcon::Information);
    } else if (!p.박스단가.isZero()) {
        l.단가 = p.박스단가 / pack;
        inform(kTitle, u"박스개별단가가 존재하지 않습니다.\n박스단가에서 포장수량으로 나눈 금액으로 계산합니다"_s,
               MsgIcon::Information);
    } else {
        l.단가 = p.소매단가;
        inform(kTitle, u"박스판매단가가 존재하지 않습니다\n소매단가로 계산합니다"_s, MsgIcon::Information);
    }
    l.박스판매 = true;
    // One box means the pack size in units at the per-unit price, so the line amount is the price
    // of one box.
    l.BOX수량 = 1;
    l.수량 = pack;
    recompute(row);
    return true;
}

bool PosCart::removeLine(int row, bool confirm)
{
    if (row < 0 || row >= m_lines.size())
        return false;
    // With confirm set, declining the question leaves the line in place and returns false.
    if (confirm
        && !ask(u"선택상품삭제"_s, u"선택하신 상품 ☞ "_s + m_lines.at(row).product.제품명 + u" 를 삭제합니까?"_s))
        return false;
    for (PosCartObserver *o : m_observers)
        o->aboutToRemove(row);
    m_lines.removeAt(row);
    for (PosCartObserver *o : m_observers)
        o->removed();
    return true;
}

void PosCart::clearLines()
{
    for (PosCartObserver *o : m_observers)
        o->aboutToReset();
    m_lines.clear();
    for (PosCartObserver *o : m_observers)
        o->wasReset();
}

void PosCart::appendLine(const PosLine &line)
{
    const int row = int(m_lines.size());
    for (PosCartObserver *o : m_observers)
        o->aboutToInsert(row);
    m_lines << line;
    for (PosCartObserver *o : m_observers)
        o->inserted();
}

Money PosCart::total() const
{
    Money t;
    for (const PosLine &l : m_lines)
        t += l.금액;
    return t;
}

bool PosCart::confirmCancel()
{
    // With no partner and no lines there is nothing to lose, so no question is asked.
    if (!hasPartner() && m_lines.isEmpty())
        return true;
    if (!ask(u"작업취소"_s, u"선택한 거래처, 상품 정보를 취소합니까?"_s))
        return false;
    reset();
    return true;
}

void PosCart::reset()
{
    clearLines();
    // The kind is reset before clearPartner so that the anonymous code matches the default kind;
    // the work date and the salesperson are kept.
    m_kind = defaultKind;
    clearPartner();
    m_memo.clear();
    m_loadedDate.clear();
    m_loadedNumber.clear();
    m_loadedHeld = false;
}

PosSlip PosCart::toSlip(const PosTender &t, bool held) const
{
    PosSlip s;
    s.카운터종류 = m_kind;
    s.전표종류 = PosKind::slipKind(m_kind);
    s.작업일자 = m_workDate;
    // Without a real partner the slip always gets the anonymous code of its own kind.
    s.거래처코드 = hasPartner() ? m_partner.거래처코드 : PosKind::anonymousPartner(m_kind);
    s.담당코드 = m_salesCode;
    s.비고 = m_memo;
    s.거래금액 = t.due();
    s.현금 = t.cash();
    s.카드 = t.card();
    s.할인 = t.discount();
    // Money going out (a refund, a purchase, a payment) is handed over by nobody.
    const bool paysOut = s.전표종류 == 0 || s.전표종류 == 2 || s.전표종류 == 7;
    // For these slip kinds the money received and the change are stored empty.
    s.받은돈 = paysOut ? Money() : t.tendered();
    s.거스름돈 = paysOut ? Money() : t.change();
    s.미대금 = t.balance();
    s.단가구분 = PosKind::priceBasis(m_kind, m_settings.단가단계);
    s.임시전표 = held;
    s.원작업일자 = m_loadedDate;
    s.원전표번호 = m_loadedNumber;
    s.원임시전표 = m_loadedHeld;
    s.사용점수 = t.redeemedPoints();
    s.사용점수금액 = t.redeemedValue();
    s.점수비고 = t.redemptionRemark();
    s.이벤트점수 = t.redemptionIsEvent();
    s.적립점수 = t.earnedPoints();
    for (const PosLine &l : m_lines) {
        PosSlipLine o;
        o.제품코드 = l.product.제품코드;
        o.제품명 = l.product.제품명;
        o.규격 = l.product.규격;
        o.바코드 = l.스캔코드;
        o.제품분류 = l.product.제품분류;
        o.가격분류 = l.product.가격분류;
        o.수량 = l.수량;
        o.BOX수량 = l.BOX수량;
        o.단가 = l.단가;
        // With a discount, the traded unit price is the amount over the quantity: 3 at 1000 with a
        // discount of 300 gives 2700 / 3 = 900. A zero quantity keeps the list price, so the
        // division never divides by zero.
        o.거래단가 = (l.할인.isZero() || l.수량 == 0) ? l.단가 : l.금액 / l.수량;
        o.거래금액 = l.금액;
        o.단가구분 = l.단가구분;
        s.lines << o;
    }
    return s;
}
