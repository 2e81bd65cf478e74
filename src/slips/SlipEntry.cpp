/*
 * Holds one sales or purchase slip being entered, and the rules around it. SlipFamily lists the
 * seven screen variants; SlipDbProductSource and SlipPartner read products and partners;
 * SlipPricing holds the pure price and total rules. SlipEntry keeps the slip header and lines. Its
 * row-checked setters recompute the line tax and call notify, while the linesInserted, lineRemoved
 * and changed callbacks tell the view what moved. load fills the grid and keeps the saved totals
 * until something changes. save posts through SlipPosting, with an optional linked warehouse slip
 * in the same transaction. deleteSlips cancels slips of open days only.
 */
#include "slips/SlipEntry.h"
#include "partners/PartnerText.h"
#include "closing/cls마감.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/PracticeMode.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "partners/cls거래처마스터.h"
#include "partners/cls거래처집계.h"
#include "partners/cls거래처별상품.h"
#include "partners/cls거래처정보1.h"
#include "partners/cls거래처정보2.h"
#include "products/cls사용제품.h"
#include "slips/SlipKind.h"
#include "slips/SlipPosting.h"
#include "slips/WarehouseLink.h"
#include "slips/cls입출상품.h"
#include "slips/cls전표마스터.h"
#include <QSet>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

// ---------------------------------------------------------------- families

const QList<SlipFamily> &SlipFamily::all()
{
    // Built once on first use. byForm returns pointers into this static list, so they stay valid
    // for the life of the program.
    static const QList<SlipFamily> list = [] {
        QList<SlipFamily> l;
        auto add = [&](const QString &form, const QString &title, const QString &tag, const QString &basis, bool purchase, bool sizes,
                       bool customers) {
            SlipFamily f;
            f.formName = form;
            f.title = title;
            f.tag = tag;
            f.basis = basis;
            f.purchase = purchase;
            f.sizes = sizes;
            f.customersOnly = customers;
            l << f;
        };
        add(u"frm매출전표관리_부가세"_s, u"매출전표관리(부가세)"_s, u"출고전표 New"_s, u"공급가액"_s, false, false, false);
        add(u"frm매출전표관리"_s, u"매출전표관리"_s, u"공출전표 New"_s, u"공급댓가액"_s, false, false, false);
        add(u"frm매출전표관리_사이즈"_s, u"매출전표관리(사이즈)"_s, u"사출전표 New"_s, u"사이즈"_s, false, true, false);
        add(u"frm매출전표관리_고객"_s, u"고객 매출전표"_s, u"고출전표 New"_s, u"고객입출"_s, false, false, true);
        add(u"frm입고전표관리"_s, u"입고전표관리"_s, u"공입전표 New"_s, u"공급댓가액"_s, true, false, false);
        add(u"frm입고전표관리_부가세"_s, u"입고전표관리(부가세)"_s, u"입고전표 New"_s, u"공급가액"_s, true, false, false);
        add(u"frm입고전표관리_사이즈"_s, u"입고전표관리(사이즈)"_s, u"사입전표 New"_s, u"사이즈"_s, true, true, false);
        return l;
    }();
    return list;
}

const SlipFamily *SlipFamily::byForm(const QString &formName)
{
    for (const SlipFamily &f : all())
        if (f.formName == formName)
            return &f;
    return nullptr;
}

// The first family with the same purchase flag and basis. The basis "사이즈" exists on both sides, so
// the flag decides; "" when none matches.
QString SlipFamily::formForBasis(const QString &basis, bool purchase)
{
    for (const SlipFamily &f : all())
        if (f.purchase == purchase && f.basis == basis)
            return f.formName;
    return QString();
}

// ---------------------------------------------------------------- products

bool SlipDbProductSource::find(const QString &text, ProductRow &out, QString *barcode)
{
    const QString key = text.trimmed();
    if (key.isEmpty())
        return false;
    cls사용제품 p;
    // Keys are tried in this order and the first hit wins, so a text that is one product's code
    // and another's barcode resolves to the code.
    const int kinds[] = {cls사용제품::키_제품코드, cls사용제품::키_바코드, cls사용제품::키_사용자코드, cls사용제품::키_확장바코드,
                         cls사용제품::키_약어};
    for (int k : kinds) {
        if (p.RecordSelect(key, k)) {
            out = p;
            // barcode is written only for the two barcode kinds and left untouched otherwise.
            if (barcode && (k == cls사용제품::키_바코드 || k == cls사용제품::키_확장바코드))
                *barcode = key;
            return true;
        }
    }
    return false;
}

QList<ProductRow> SlipDbProductSource::byNamePrefix(const QString &text)
{
    QList<ProductRow> out;
    const QList<ProductRow> rows = cls사용제품::DataLoad(ProductSearch::제품명, text.trimmed());
    // Only the rows from DataLoad whose name starts with the trimmed text are kept.
    for (const ProductRow &r : rows)
        if (r.제품명.startsWith(text.trimmed()))
            out << r;
    return out;
}

SlipPriceData SlipDbProductSource::priceData(const ProductRow &product, const QString &partner, int priceMode)
{
    SlipPriceData d;
    // Mode 4 loads the product's discount list. Other non-zero modes with a real, non-reserved
    // partner load that partner's price rows and rate. Mode 0, or no partner, gives empty data.
    if (priceMode == 4)
        d.discounts = cls사용제품::할인율목록(product.제품코드);
    else if (priceMode != 0 && !partner.isEmpty() && !SlipKind::isReservedPartner(partner)) {
        d.partnerRows = cls거래처별상품::단가목록(partner, product.제품코드, product.제품분류);
        d.거래처할인율 = cls거래처별상품::Fun거래처할인율(partner);
    }
    return d;
}

SlipPartner SlipPartner::load(const QString &code)
{
    SlipPartner p;
    const QString c = code.trimmed();
    if (c.isEmpty())
        return p;
    cls거래처마스터 m;
    // Blank, unknown and deleted partners all come back with found false.
    if (!m.RecordSelect(c) || m.Del_Chk != 0)
        return p;
    p.found = true;
    p.거래처코드 = m.거래처코드;
    p.거래처명 = m.거래처명;
    p.거래구분 = m.거래구분;
    p.전화번호 = Partners::phoneText(m.지역번호, m.전화번호);
    p.팩스번호 = m.팩스번호;
    p.주소 = m.주소;
    p.특이사항 = m.특이사항;
    p.출고단가등급 = m.출고단가등급;
    p.미금액 = m.미금액;
    cls거래처정보1 i1;
    if (i1.RecordSelect(c)) {
        p.사업자번호 = i1.사업자번호;
        p.대표자명 = i1.대표자명;
        p.업태 = i1.업태;
        p.업종 = i1.업종;
        p.핸드폰 = i1.핸드폰;
    }
    // 정보2's mobile number is used only when 정보1 gave none.
    if (p.핸드폰.isEmpty()) {
        cls거래처정보2 i2;
        if (i2.RecordSelect(c))
            p.핸드폰 = i2.핸드폰;
    }
    return p;
}

// ---------------------------------------------------------------- pure rules

namespace SlipPricing {

Money unitPrice(bool purchase, int priceMode, int basis, const ProductRow &p, bool partnerChosen, const QString &date,
                const SlipPriceData &d, const PriceSettings &s)
{
    // Purchases always take 입고단가, whatever the mode.
    if (purchase)
        return p.입고단가;
    if (priceMode == 4)
        return PriceRules::productDiscounted(s, d.discounts, date, p.기본단가);
    if (priceMode != 0) {
        Money price;
        if (partnerChosen) {
            PartnerPriceInput in;
            in.제품코드 = p.제품코드;
            in.제품분류 = p.제품분류;
            in.입고단가 = p.입고단가;
            in.기본단가 = p.기본단가;
            in.거래처할인율 = d.거래처할인율;
            in.rows = d.partnerRows;
            price = PartnerPriceRules::price(in, date, priceMode, 1);
        }
        // A partner price of zero or less, or no partner, falls back to 기본단가.
        return price > Money() ? price : p.기본단가;
    }
    // Mode 0 picks by basis: 1 for wholesale, 20 for the standard price, and anything else
    // (including 2) for retail.
    switch (basis) {
    case 1:
        return p.도매단가;
    case 20:
        return p.기본단가;
    default:
        return p.소매단가;
    }
}

void split(const PriceSettings &s, bool vatInclusive, bool exempt, Money &price, Money &unitVat)
{
    if (vatInclusive)
        PriceRules::vatSplitInclusive(s, exempt, price, unitVat);
    else
        PriceRules::vatSplit(s, exempt, price, unitVat);
}

Money toSupplyValue(const Money &inclusive)
{
    // The price is divided by 1.1 and rounded to whole units: 11000 gives 10000, and 1000 gives
    // 909.
    return (inclusive / 1.1).rounded(0);
}

SlipTotals totals(const QList<SlipEntryLine> &lines, int kind, Money cash, Money card, Money discount, Money before)
{
    SlipTotals t;
    for (const SlipEntryLine &l : lines) {
        // Lines without a product are left out of every sum.
        if (l.제품코드.isEmpty())
            continue;
        t.거래금액 += l.amount();
        t.부가세 += l.세액;
    }
    t.총금액 = t.거래금액 + t.부가세;
    t.paid = cash + card + discount;
    t.open = t.총금액 - t.paid;
    t.미수금 = before;
    // open is the total minus cash, card and discount. Its effect on the balance, with paid taken
    // as zero, follows the kind's direction.
    t.총미수금 = before + SlipKind::balanceEffect(kind, t.open, Money());
    return t;
}
}

// ---------------------------------------------------------------- entry

namespace {
// The partner's balance just before the slip (date, number): the balance
// before its day and the slips of that day with a lower number, so later
// payments and today's balance do not creep into an old slip.
Money balanceBefore(const QString &partner, const QString &date, const QString &number)
{
    // The balance up to the day comes from the daily totals. The same-day slips with a lower
    // number are added on top, with 전표번호 compared as text.
    Money m = cls거래처집계().Proc기간전미수(partner.trimmed(), date);
    try {
        m += Money::fromDb(Db::scalar(u"SELECT SUM("_s + SlipKind::balanceCase(u"h.전표종류"_s, u"COALESCE(h.미대금, 0)"_s, u"COALESCE(h.결제, 0)"_s)
                                          + u") FROM 전표마스터 h WHERE h.거래처코드 = ? AND h.매장코드 = ? AND h.Del_Chk = 0 "
                                            "AND h.작업일자 = ? AND h.전표번호 < ?"_s,
                                      {partner.trimmed(), app().StoreCode, date, number}));
    } catch (const SqlError &e) {
        // On an SQL error the error is recorded and only the part before the day is returned.
        Db::setLastError(e);
    }
    return m;
}
}

SlipEntry::SlipEntry(const SlipFamily &family, SlipProductSource *source) : m_family(family), m_source(source)
{
    // Without a source, the entry makes its own database source and deletes it in the destructor;
    // a source that is passed in is never deleted.
    if (!m_source) {
        m_source = new SlipDbProductSource;
        m_ownSource = true;
    }
    전표종류 = m_family.mainKind();
}

SlipEntry::~SlipEntry()
{
    if (m_ownSource)
        delete m_source;
}

void SlipEntry::reloadSettings()
{
    priceMode = settings().store.num(u"단가단계"_s);
    priceSettings = PriceSettings::current();
    // Purchase families always use basis 0. Sales use 20 when price steps are on and 2 otherwise,
    // the first entry of basisChoices.
    if (m_family.purchase)
        단가구분 = 0;
    else
        단가구분 = priceMode != 0 ? 20 : 2;
}

QList<QPair<int, QString>> SlipEntry::basisChoices() const
{
    if (priceMode != 0)
        return {{20, u"표준단가"_s}, {1, u"도매단가"_s}};
    return {{2, u"소매단가"_s}, {1, u"도매단가"_s}};
}

void SlipEntry::notify()
{
    if (changed)
        changed();
}

void SlipEntry::newSlip(const QString &date)
{
    const int removed = lineCount();
    m_lines.clear();
    // lineRemoved(-1) reports that the whole grid was cleared, and fires only when there were
    // lines.
    if (removed && lineRemoved)
        lineRemoved(-1);
    작업일자 = NewSlipDate(WorkDate::strip(date.isEmpty() ? Clock::workDate() : date));
    전표번호.clear();
    전표종류 = m_family.mainKind();
    비고.clear();
    현금 = 카드 = 할인 = Money();
    m_loadedWarehouseDate.clear();
    m_loadedWarehouseNumber.clear();
    m_loadedPartner.clear();
    m_loadedEffect = Money();
    m_hasSaved = false;
    // The partner is kept and its current balance is read again.
    미수금 = partner.found ? SlipPartner::load(partner.거래처코드).미금액 : Money();
    notify();
}

bool SlipEntry::choosePartner(const QString &code)
{
    SlipPartner p = SlipPartner::load(code);
    if (!p.found) {
        inform(u"거래처선택"_s, u"등록되지 않은 거래처입니다."_s, MsgIcon::Warning);
        return false;
    }
    // Customer-only families accept 거래구분 3 alone.
    if (m_family.customersOnly && p.거래구분 != 3) {
        inform(u"거래처선택"_s, u"고객(개인)으로 등록된 거래처만 선택할 수 있습니다."_s, MsgIcon::Warning);
        return false;
    }
    partner = p;
    미수금 = p.미금액;
    // A loaded slip is part of the stored balance of its partner: show it without.
    if (isLoaded() && p.거래처코드 == m_loadedPartner)
        미수금 = balanceBefore(p.거래처코드, 작업일자, 전표번호);
    notify();
    return true;
}

void SlipEntry::setKind(int kind)
{
    // A kind outside the family is ignored without a message.
    if (kind != m_family.mainKind() && kind != m_family.returnKind())
        return;
    전표종류 = kind;
    notify();
}

void SlipEntry::setPayment(Money cash, Money card, Money discount)
{
    현금 = cash;
    카드 = card;
    할인 = discount;
    notify();
}

SlipTotals SlipEntry::totals() const
{
    // The saved figures are used only while the recomputed sums equal those taken at load, and the
    // kind and the balance are unchanged; any difference returns the fresh sums.
    const SlipTotals t = SlipPricing::totals(m_lines, 전표종류, 현금, 카드, 할인, 미수금);
    // A reopened slip shows what was saved: a counter slip's prices hold
    // their VAT (its 세액 is the part of the price that is VAT), and its
    // lines carry discounts the grid does not recompute. Once a line or the
    // payment changes, the grid's own sums count.
    if (!m_hasSaved || t.거래금액 != m_loadedComputed.거래금액 || t.부가세 != m_loadedComputed.부가세 || t.paid != m_loadedComputed.paid
        || 전표종류 != m_saved.kind || 미수금 != m_saved.totals.미수금)
        return t;
    return m_saved.totals;
}

void SlipEntry::recalc(int row)
{
    SlipEntryLine &l = m_lines[row];
    // Line tax is the unit tax times the quantity; for example, 100 × 3 gives 300.
    l.세액 = l.단가세액 * l.수량;
}

bool SlipEntry::pricedInto(int row, const ProductRow &p, const QString &barcode)
{
    // Reserved partner codes are priced as if no partner were chosen.
    const bool partnerChosen = partner.found && !SlipKind::isReservedPartner(partner.거래처코드);
    const SlipPriceData d = m_source->priceData(p, partnerChosen ? partner.거래처코드 : QString(), m_family.purchase ? 0 : priceMode);
    Money price = SlipPricing::unitPrice(m_family.purchase, priceMode, 단가구분, p, partnerChosen, 작업일자, d, priceSettings);
    SlipEntryLine l;
    if (row < lineCount())
        l = m_lines[row];
    // An existing filled line keeps its quantity, remark, size and expiry when its product is
    // replaced; only a fresh line or one with zero quantity gets 1.
    const bool fresh = row >= lineCount() || l.제품코드.isEmpty();
    l.product = p;
    l.제품코드 = p.제품코드;
    l.제품명 = p.제품명;
    l.규격 = p.규격;
    l.바코드 = barcode;
    // 거래단가 keeps the price before the VAT split, while 단가 and 단가세액 hold the split result.
    l.거래단가 = price;
    l.단가구분 = m_family.purchase ? 0 : 단가구분;
    if (fresh || l.수량 == 0)
        l.수량 = 1;
    Money vat;
    SlipPricing::split(priceSettings, m_family.vatInclusive(), l.exempt(), price, vat);
    l.단가 = price;
    l.단가세액 = vat;
    if (row >= lineCount()) {
        m_lines << l;
        // Suppressed during bulk entry, which then sends one call for the whole range.
        if (linesInserted)
            linesInserted(lineCount() - 1, lineCount() - 1);
    } else {
        m_lines[row] = l;
    }
    // Picks the appended line when row was at or past the end.
    recalc(row >= lineCount() ? lineCount() - 1 : row);
    return true;
}

bool SlipEntry::enterCode(int row, const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    ProductRow p;
    QString barcode;
    if (!m_source->find(text, p, &barcode)) {
        inform(u"상품검색"_s, u"등록되지 않은 상품입니다.\n[%1]"_s.arg(text.trimmed()), MsgIcon::Warning);
        return false;
    }
    // Rows past the end are turned into an append.
    pricedInto(qMin(row, lineCount()), p, barcode);
    notify();
    return true;
}

void SlipEntry::putProduct(int row, const ProductRow &p, const QString &barcode)
{
    // Clamped on both sides, so any row either replaces a line or appends.
    pricedInto(qBound(0, row, lineCount()), p, barcode);
    notify();
}

bool SlipEntry::enterName(int row, const QString &text)
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return true;
    // Returns false when 상품일괄입력 is off or the user chooses a single change. Every other path
    // returns true, including a blank name, a refusal and a cancel.
    if (!상품일괄입력)
        return false;
    if (row < lineCount() && !m_lines[row].제품코드.isEmpty()) {
        // A name typed over a filled line: change that product alone, or bulk-add nothing.
        if (ask(u"상품변경"_s, u"개별적으로 상품변경을 하시겠습니까?"_s))
            return false;
        inform(u"상품일괄등록"_s, u"상품일괄등록은 마지막줄에서 하셔야 합니다."_s);
        return true;
    }
    if (row < lineCount()) {
        inform(u"상품일괄등록"_s, u"상품일괄등록은 마지막줄에서 하셔야 합니다."_s);
        return true;
    }
    const QList<ProductRow> found = m_source->byNamePrefix(name);
    if (found.isEmpty()) {
        inform(u"상품일괄등록"_s, u"해당되는 상품이 존재하지 않습니다"_s);
        return true;
    }
    if (!ask(u"상품일괄등록"_s, u"일괄등록할 상품수가 "_s + QString::number(found.size()) + u"건 입니다.\n일괄등록 하시겠습니까?"_s))
        return true;
    // One notification for the whole batch keeps a long list quick.
    auto inserted = linesInserted;
    // The callback is restored afterwards and called once for the range first to the last line.
    linesInserted = nullptr;
    const int first = lineCount();
    for (const ProductRow &p : found)
        pricedInto(lineCount(), p, QString());
    linesInserted = inserted;
    if (linesInserted)
        linesInserted(first, lineCount() - 1);
    notify();
    return true;
}

void SlipEntry::setQuantity(int row, double qty)
{
    if (row < 0 || row >= lineCount())
        return;
    m_lines[row].수량 = qty;
    recalc(row);
    notify();
}

void SlipEntry::setBoxQuantity(int row, double qty)
{
    if (row < 0 || row >= lineCount())
        return;
    SlipEntryLine &l = m_lines[row];
    l.BOX수량 = qty;
    // Quantity follows the box count only when 포장수량 is positive; otherwise 수량 stays as it was.
    if (l.product.포장수량 > 0)
        l.수량 = qty * l.product.포장수량;
    recalc(row);
    notify();
}

void SlipEntry::setPrice(int row, Money price)
{
    if (row < 0 || row >= lineCount())
        return;
    SlipEntryLine &l = m_lines[row];
    l.거래단가 = price;
    Money vat;
    SlipPricing::split(priceSettings, m_family.vatInclusive(), l.exempt(), price, vat);
    l.단가 = price;
    l.단가세액 = vat;
    recalc(row);
    // Only a warning: the entered price is kept. It fires for purchase families on kind 0 when the
    // entered price is above a positive retail price.
    if (m_family.purchase && 전표종류 == 0 && l.product.소매단가 > Money() && l.거래단가 > l.product.소매단가)
        inform(u"입고단가확인"_s, u"입력된 입고단가("_s + l.거래단가.format() + u")가 소매단가("_s + l.product.소매단가.format() + u") 보다 큽니다"_s,
               MsgIcon::Warning);
    notify();
}

void SlipEntry::setVat(int row, Money vat)
{
    if (row < 0 || row >= lineCount())
        return;
    SlipEntryLine &l = m_lines[row];
    l.세액 = vat;
    // Unit tax is taken back from the typed total, so 300 over 3 gives 100 and zero quantity gives
    // zero. No recalc follows, so 세액 stays exactly as typed.
    l.단가세액 = l.수량 != 0 ? vat / l.수량 : Money();
    notify();
}

void SlipEntry::setRemark(int row, const QString &text)
{
    if (row < 0 || row >= lineCount())
        return;
    m_lines[row].비고 = text;
    notify();
}

void SlipEntry::setSize(int row, int size)
{
    if (row < 0 || row >= lineCount())
        return;
    m_lines[row].사이즈번호 = size;
    notify();
}

void SlipEntry::setExpiry(int row, const QString &date, const QString &remark)
{
    if (row < 0 || row >= lineCount())
        return;
    m_lines[row].유효기간 = WorkDate::strip(date).trimmed();
    m_lines[row].유효기간비고 = remark;
    notify();
}

bool SlipEntry::deleteLine(int row)
{
    // Out-of-range and empty lines get a message; a filled line is removed only after
    // confirmation.
    if (row < 0 || row >= lineCount() || m_lines[row].제품코드.isEmpty()) {
        inform(u"삭제확인"_s, u"현재라인은 삭제할 자료가 없습니다."_s);
        return false;
    }
    if (!ask(u"삭제확인"_s, u"상품을 삭제 하시겠습니까?"_s))
        return false;
    m_lines.removeAt(row);
    if (lineRemoved)
        lineRemoved(row);
    notify();
    return true;
}

bool SlipEntry::convertToSupplyValue(const QList<int> &rows)
{
    QList<int> valid;
    // Rows that are out of range, empty or repeated are dropped.
    for (int r : rows)
        if (r >= 0 && r < lineCount() && !m_lines[r].제품코드.isEmpty() && !valid.contains(r))
            valid << r;
    if (valid.isEmpty()) {
        inform(u"상품선택 안됨"_s, u"공급댓가액으로 환산할 상품을 선택하고 버튼을 누르세요"_s);
        return false;
    }
    for (int r : valid) {
        SlipEntryLine &l = m_lines[r];
        l.단가 = SlipPricing::toSupplyValue(l.단가);
        l.거래단가 = l.단가;
        Money price = l.단가;
        Money vat;
        PriceSettings net = priceSettings;
        // The new VAT is always split as tax-exclusive, on a copy of the settings, whatever the
        // store's own VAT setting.
        net.부가세포함여부 = 0;
        PriceRules::vatSplit(net, l.exempt(), price, vat);
        l.단가세액 = vat;
        recalc(r);
    }
    notify();
    return true;
}

QString SlipEntry::kindWord() const { return m_family.purchase ? u"매입"_s : u"매출"_s; }

// ---------------------------------------------------------------- slips

bool SlipEntry::load(const QString &date, const QString &number)
{
    cls전표마스터 h;
    // Refused when the slip is missing, belongs to another store or has a kind outside this
    // family.
    if (!h.RecordSelect(WorkDate::strip(date), number) || h.매장코드 != app().StoreCode ||
        (h.전표종류 != m_family.mainKind() && h.전표종류 != m_family.returnKind())) {
        inform(u"전표관리"_s, u"해당 전표를 찾을 수 없습니다."_s, MsgIcon::Warning);
        return false;
    }
    const int removed = lineCount();
    m_lines.clear();
    if (removed && lineRemoved)
        lineRemoved(-1);
    작업일자 = h.작업일자;
    전표번호 = h.전표번호;
    전표종류 = h.전표종류;
    담당코드 = h.담당코드;
    비고 = h.비고;
    // A header 단가구분 of 0 keeps the current basis.
    if (h.단가구분 != 0)
        단가구분 = h.단가구분;
    현금 = h.현금;
    카드 = h.카드;
    할인 = h.할인;
    m_loadedWarehouseDate = h.창고작업일자.trimmed();
    m_loadedWarehouseNumber = h.창고전표번호.trimmed();
    창고입고 = !m_loadedWarehouseNumber.isEmpty();
    partner = SlipPartner::load(h.거래처코드);
    // A partner missing from the master keeps its code, so the slip still shows and saves; found
    // is true only when that code is not blank.
    if (!partner.found) {
        partner.거래처코드 = h.거래처코드;
        partner.found = !h.거래처코드.isEmpty();
    }
    m_loadedPartner = h.거래처코드;
    // The slip's own effect on the balance, while 미수금 is the balance just before it.
    m_loadedEffect = SlipKind::balanceEffect(h.전표종류, h.미대금, h.결제);
    미수금 = balanceBefore(h.거래처코드, h.작업일자, h.전표번호);

    const Db::Rows rows = Db::select(
        u"SELECT 입.제품코드, 입.제품명, 입.규격, 입.BOX수량, 입.수량, 입.단가, 입.세액, 입.거래단가, 입.비고, 입.유효기간, 입.유효기간비고, "
        "입.단가구분, 입.사이즈번호, 입.일련번호 FROM 입출상품 AS 입 WHERE 입.작업일자 = ? AND 입.전표번호 = ? AND 입.Del_Chk = 0 "
        "AND 입.매장코드 = ? ORDER BY 입.일련번호"_s,
        {h.작업일자, h.전표번호, app().StoreCode});
    QStringList codes;
    for (const QVariantList &r : rows) {
        SlipEntryLine l;
        l.제품코드 = ValueUtility::text(r[0]);
        l.제품명 = ValueUtility::text(r[1]);
        l.규격 = ValueUtility::text(r[2]);
        l.BOX수량 = r[3].toDouble();
        l.수량 = r[4].toDouble();
        l.단가 = Money::fromDb(r[5]);
        l.세액 = Money::fromDb(r[6]);
        // Unit tax is derived back from the stored tax, as in setVat.
        l.단가세액 = l.수량 != 0 ? l.세액 / l.수량 : Money();
        l.거래단가 = Money::fromDb(r[7]);
        l.비고 = ValueUtility::text(r[8]);
        l.유효기간 = ValueUtility::text(r[9]).trimmed();
        l.유효기간비고 = ValueUtility::text(r[10]).trimmed();
        l.단가구분 = r[11].toInt();
        l.사이즈번호 = r[12].toInt();
        l.일련번호 = r[13].toInt();
        // A minimal product row, replaced below when the product can still be read.
        l.product.제품코드 = l.제품코드;
        l.product.제품명 = l.제품명;
        m_lines << l;
    }
    // The products' own rows (VAT exemption, retail price) in one go per product.
    QHash<QString, ProductRow> products;
    for (SlipEntryLine &l : m_lines) {
        if (!products.contains(l.제품코드)) {
            ProductRow p;
            QString bc;
            cls사용제품 c;
            // Each code is read once; a product that no longer exists keeps the minimal row.
            if (c.RecordSelect(l.제품코드, cls사용제품::키_제품코드))
                p = c;
            else
                p = l.product;
            products.insert(l.제품코드, p);
        }
        l.product = products.value(l.제품코드);
    }
    // The figures as saved, shown until something changes.
    m_loadedComputed = SlipPricing::totals(m_lines, 전표종류, 현금, 카드, 할인, 미수금);
    m_saved.kind = 전표종류;
    SlipTotals &s = m_saved.totals;
    s = SlipTotals();
    s.총금액 = h.거래금액;
    s.부가세 = m_loadedComputed.부가세;
    // The header 거래금액 includes VAT, so the net amount is that total minus the recomputed VAT; for
    // example, 11000 with 1000 VAT gives 10000.
    s.거래금액 = h.거래금액 - s.부가세;
    s.paid = h.현금 + h.카드 + h.할인;
    s.open = h.미대금;
    s.미수금 = 미수금;
    s.총미수금 = 미수금 + m_loadedEffect;
    m_hasSaved = true;
    if (linesInserted && !m_lines.isEmpty())
        linesInserted(0, lineCount() - 1);
    notify();
    return true;
}

bool SlipEntry::mayEdit(const QString &date, const QString &number)
{
    cls전표마스터 h;
    const QString basis = h.Get전표입력화면구분(WorkDate::strip(date), number);
    if (!basis.isEmpty() && basis != m_family.basis) {
        inform(u"수정불가!"_s, u"해당화면에서 입력한 전표가 아닙니다.\n"_s + basis + u"에서 수정하시기 바랍니다"_s, MsgIcon::Warning);
        return false;
    }
    return true;
}

bool SlipEntry::save()
{
    // Practice mode refuses before any check or question.
    if (PracticeMode::refuse())
        return false;
    QList<int> filled;
    for (int i = 0; i < lineCount(); ++i)
        if (!m_lines[i].제품코드.isEmpty())
            filled << i;
    // Only lines with a product are saved; a slip with none, or with no partner, is refused.
    if (filled.isEmpty() || !partner.found || partner.거래처코드.isEmpty()) {
        inform(u"전표관리"_s, u"입력된 제품이 없거나, 거래처 선택이 누락되었습니다."_s, MsgIcon::Warning);
        return false;
    }
    const bool editing = isLoaded();
    if (editing && !mayEdit(작업일자, 전표번호))
        return false;
    // The closing lock: the posting refuses closed dates too; asking here gives the screen's message first.
    if (editing && !CheckSlipDateOpen(작업일자))
        return false;
    // An edited slip keeps its date. A new slip takes NewSlipDate, which can differ from the typed
    // date.
    const QString date = editing ? 작업일자 : NewSlipDate(작업일자);
    if (!CheckSlipDateOpen(date))
        return false;
    // A new slip on a closed day goes to the day after the closing: the user hears of it first.
    if (!editing && date != WorkDate::strip(작업일자)) {
        if (!ConfirmMovedSlipDate(작업일자, date))
            return false;
    } else if (!ask(u"저장확인"_s, u"전표를 저장하시겠습니까?"_s)) {
        inform(u"저장취소"_s, u"저장이 취소되었습니다"_s);
        return false;
    }
    sink().progress(kindWord() + u"전표 자료를 저장중입니다. 잠시만 기다려 주십시요"_s);

    const SlipTotals t = totals();
    cls전표마스터 h;
    h.작업일자 = date;
    h.거래처코드 = partner.거래처코드;
    h.전표종류 = 전표종류;
    h.거래금액 = t.총금액;
    h.현금 = 현금;
    h.카드 = 카드;
    h.할인 = 할인;
    h.미대금 = t.open;
    // 결제 is written as zero; the payment goes into 현금, 카드 and 할인.
    h.결제 = Money();
    h.비고 = 비고;
    h.담당코드 = 담당코드.isEmpty() ? app().UserCode : 담당코드;
    h.단가구분 = 단가구분;
    h.Chk_Memo = m_family.tag;
    QList<cls입출상품> lines;
    for (int i : filled) {
        const SlipEntryLine &s = m_lines[i];
        cls입출상품 l;
        l.제품코드 = s.제품코드;
        l.제품명 = s.제품명;
        l.규격 = s.규격;
        l.BOX수량 = s.BOX수량;
        l.수량 = s.수량;
        l.단가 = s.단가;
        l.세액 = s.세액;
        l.거래단가 = s.거래단가;
        l.거래금액 = s.amount();
        l.단가구분 = s.단가구분;
        l.비고 = s.비고;
        l.유효기간 = s.유효기간;
        l.유효기간비고 = s.유효기간비고;
        l.사이즈번호 = s.사이즈번호;
        l.전표종류 = 전표종류;
        l.Chk_Memo = m_family.tag;
        l.바코드 = s.바코드;
        lines << l;
    }
    const QString oldDate = editing ? 작업일자 : QString();
    const QString oldNumber = editing ? 전표번호 : QString();
    const QString oldWhDate = m_loadedWarehouseDate;
    const QString oldWhNumber = m_loadedWarehouseNumber;
    // An edit whose slip already had a warehouse slip takes the linked path even with 창고입고 now
    // off, so the old warehouse slip is still cancelled.
    const bool linked = WarehouseLink::available() && (창고입고 || !oldWhNumber.isEmpty());

    bool ok = false;
    QString whDate, whNumber;
    if (!linked) {
        const SlipPosting::Outcome o = SlipPosting::save(h, lines, oldDate, oldNumber);
        ok = o.ok;
    } else {
        // The warehouse slip belongs to the same transaction as the slip.
        const cls전표마스터 given = h;
        const QList<cls입출상품> givenLines = lines;
        ok = Db::transact([&] {
            // Each run of the body starts from the copies, because the posting rewrites h and
            // lines.
            h = given;
            lines = givenLines;
            whDate.clear();
            whNumber.clear();
            // The old warehouse slip is cancelled before the slip is posted; a new slip passes
            // empty keys.
            WarehouseLink::cancel(oldWhDate, oldWhNumber);
            const SlipPosting::Outcome o = SlipPosting::save(h, lines, oldDate, oldNumber);
            if (!o.ok)
                throw SqlError(o.error, QString(), o.sqlState);
            if (창고입고) {
                WarehouseLink::Request r;
                r.작업일자 = h.작업일자;
                r.전표참조키 = h.작업일자 + h.전표번호;
                r.거래처코드 = h.거래처코드;
                r.담당자코드 = h.담당코드;
                r.이동구분 = SlipKind::stockSign(h.전표종류) > 0 ? 1 : 0; // with the goods: a customer return comes back in
                r.작업사유 = m_family.purchase ? u"입고전표 자동발행"_s : u"매출전표 자동발행"_s;
                for (const cls입출상품 &l : lines)
                    r.lines << WarehouseLink::Line{l.제품코드, l.제품명, l.수량, l.비고};
                const WarehouseLink::Issued w = WarehouseLink::issue(r);
                whDate = w.작업일자;
                whNumber = w.전표번호;
                // The new warehouse keys are written onto the slip header in the same transaction.
                Db::run(u"UPDATE 전표마스터 SET 창고작업일자 = ?, 창고전표번호 = ? WHERE 작업일자 = ? AND 전표번호 = ?"_s,
                        {whDate, whNumber, h.작업일자, h.전표번호});
            }
        });
        if (!ok)
            inform(u"전표자료저장오류"_s, u"전표 저장 오류\n\n"_s + Db::lastError(), MsgIcon::Critical);
    }
    sink().progressDone();
    if (!ok)
        return false;
    // Takes the date and number the posting assigned.
    작업일자 = h.작업일자;
    전표번호 = h.전표번호;
    m_loadedWarehouseDate = whDate;
    m_loadedWarehouseNumber = whNumber;
    // The balance now holds this slip.
    const SlipPartner fresh = SlipPartner::load(partner.거래처코드);
    if (fresh.found) {
        partner.미금액 = fresh.미금액;
        m_loadedPartner = partner.거래처코드;
        // The effect uses a zero 결제, as the header was written.
        m_loadedEffect = SlipKind::balanceEffect(전표종류, h.미대금, Money());
        미수금 = balanceBefore(partner.거래처코드, h.작업일자, h.전표번호);
    }
    m_hasSaved = false; // the grid's sums are what was just saved
    // Lines are renumbered from 1 in grid order.
    for (int i = 0; i < lineCount(); ++i)
        m_lines[i].일련번호 = i + 1;
    notify();
    return true;
}

int SlipEntry::deleteSlips(QList<QPair<QString, QString>> keys)
{
    // With no keys, the loaded slip is deleted after its own question.
    if (keys.isEmpty()) {
        if (!isLoaded()) {
            inform(u"전표삭제"_s, u"삭제할 전표가 없습니다."_s);
            return 0;
        }
        if (!ask(u"전표삭제"_s, u"체크된 항목이 없으면 현재 전표를 삭제 합니다.\n현재 전표를 삭제 하시겠습니까?"_s))
            return 0;
        keys << qMakePair(작업일자, 전표번호);
    } else if (!ask(u"전표삭제"_s, u"체크된 전표를 삭제 하시겠습니까?"_s)) {
        return 0;
    }
    // Practice mode is checked after the question, so the user has already answered.
    if (PracticeMode::refuse())
        return 0;
    // Slips of closed days are refused before the progress box opens, so
    // the refusal is never hidden behind it.
    QString closedDate;
    QList<QPair<QString, QString>> open;
    // Only the first closed date is kept for the one message.
    for (const auto &k : keys) {
        if (SlipDateOpen(k.first))
            open << k;
        else if (closedDate.isEmpty())
            closedDate = k.first;
    }
    if (!closedDate.isEmpty())
        CheckSlipDateOpen(closedDate);
    int done = 0;
    bool refusedLater = false;
    if (!open.isEmpty())
        sink().progress(u"전표를 삭제하고 있습니다. 잠시만 기다려 주십시요."_s);
    for (const auto &k : std::as_const(open)) {
        cls전표마스터 h;
        // Missing slips and slips of other families are skipped and not counted.
        if (!h.RecordSelect(k.first, k.second))
            continue;
        if (h.전표종류 != m_family.mainKind() && h.전표종류 != m_family.returnKind())
            continue;
        // Closed while we were at it: told once the progress box is gone.
        if (!SlipDateOpen(h.작업일자)) {
            refusedLater = true;
            closedDate = h.작업일자;
            continue;
        }
        const QString whDate = h.창고작업일자.trimmed();
        const QString whNumber = h.창고전표번호.trimmed();
        bool ok = false;
        // Without a warehouse slip, or without the warehouse module, a plain cancel is done;
        // otherwise the slip and its warehouse slip are cancelled in one transaction.
        if (whNumber.isEmpty() || !WarehouseLink::available()) {
            ok = SlipPosting::cancel(h).ok;
        } else {
            const cls전표마스터 given = h;
            ok = Db::transact([&] {
                h = given;
                const SlipPosting::Outcome o = SlipPosting::cancel(h);
                if (!o.ok)
                    throw SqlError(o.error, QString(), o.sqlState);
                WarehouseLink::cancel(whDate, whNumber);
            });
            if (!ok)
                inform(u"전표삭제"_s, u"전표 삭제 오류\n\n"_s + Db::lastError(), MsgIcon::Critical);
        }
        if (ok) {
            ++done;
            // Deleting the slip on screen resets the grid to a new slip on the same date.
            if (isLoaded() && k.first == 작업일자 && k.second == 전표번호)
                newSlip(작업일자);
        }
    }
    if (!open.isEmpty())
        sink().progressDone();
    if (refusedLater)
        CheckSlipDateOpen(closedDate);
    // The number of slips actually cancelled.
    return done;
}

QList<QPair<QString, QString>> SlipEntry::laterAdjustments() const
{
    QList<QPair<QString, QString>> out;
    // An unsaved slip has no later adjustments.
    if (!isLoaded())
        return out;
    QSet<QString> seen;
    QSet<QString> codes;
    for (const SlipEntryLine &l : m_lines)
        if (!l.제품코드.isEmpty())
            codes.insert(l.제품코드);
    // Per product (never an IN list over the slip's products).
    for (const QString &code : codes) {
        // Kind-4 slips of this store dated after this slip that hold one of its products.
        const Db::Rows rows = Db::select(
            u"SELECT DISTINCT 전.작업일자, 전.전표번호 FROM 전표마스터 AS 전 JOIN 입출상품 AS 입 ON 입.작업일자 = 전.작업일자 "
            "AND 입.전표번호 = 전.전표번호 WHERE 전.전표종류 = 4 AND 전.Del_Chk = 0 AND 입.Del_Chk = 0 AND 입.제품코드 = ? "
            "AND 전.작업일자 > ? AND 전.매장코드 = ? ORDER BY 전.작업일자, 전.전표번호"_s,
            {code, 작업일자, app().StoreCode});
        for (const QVariantList &r : rows) {
            // Date and number are joined as the key, so a slip found through several products is
            // listed once.
            const QString key = ValueUtility::text(r[0]) + ValueUtility::text(r[1]);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            out << qMakePair(ValueUtility::text(r[0]), ValueUtility::text(r[1]));
        }
    }
    // The result is sorted by date and then by number.
    std::sort(out.begin(), out.end());
    return out;
}
