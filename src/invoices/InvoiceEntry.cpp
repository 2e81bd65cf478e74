/*
 * Keeps one tax invoice under edit as a header plus three parallel lists: the line records, the
 * unit price each line was typed with, and whether each line is VAT-exempt. Every line edit keeps
 * the three lists at the same length and order. An edit changes a typed price or quantity, price()
 * rebuilds that line's 단가, 공급가액 and 세액, totals() sums the lines into the header, and notify() or
 * reset() tells the screen. Saving and deleting work on copies through cls세금계산서, so the entry only
 * takes the result once the database call succeeded.
 */
#include "invoices/InvoiceEntry.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "partners/cls거래처마스터.h"
#include "partners/cls거래처정보1.h"
#include "products/PriceRules.h"
#include "products/cls사용제품.h"

using namespace Qt::StringLiterals;

namespace InvoiceMath {
Money supplyOfInclusive(Money amount)
{
    // amount * 10 / 11 in whole won, half away from zero, in integers.
    const qint64 num = amount.raw() * 10;
    const qint64 den = 11 * Money::Scale;
    const bool neg = num < 0;
    const qint64 n = neg ? -num : num;
    // num/den is the amount over 1.1 in won, and (2n + den) / (2den) rounds it half up on the
    // magnitude. For 1,005 won: n/den = 10050/11 ≈ 913.6, and (20100 + 11) / 22 = 914.
    const qint64 q = (2 * n + den) / (2 * den);
    return Money::won(neg ? -q : q);
}

// truncated(0) drops the fraction of a won, so a supply of 9,095 gives 909 rather than 910.
Money vatOf(Money supply) { return (supply * 0.1).truncated(0); }
}

InvoiceEntry::InvoiceEntry()
{
    // The price entry mode starts from the setting "부가세포함여부"; only the value 1 means
    // VAT-inclusive.
    m_inclusive = settings().ini.num(u"부가세포함여부"_s) == 1;
    newInvoice(Clock::workDate());
}

void InvoiceEntry::notify()
{
    // Any edit marks the entry dirty. Callers that must end clean clear m_dirty after calling
    // this.
    m_dirty = true;
    if (changed)
        changed();
}

void InvoiceEntry::reset()
{
    // The row-count callback runs before changed, so the screen rebuilds its rows before it
    // refreshes them.
    if (linesReset)
        linesReset();
    notify();
}

void InvoiceEntry::newInvoice(const QString &date)
{
    header = cls세금계산서();
    header.작성일자 = WorkDate::strip(date);
    // All three parallel lists are emptied together so that row indexes stay aligned.
    m_lines.clear();
    m_typed.clear();
    m_exempt.clear();
    m_loaded = false;
    reset();
    // reset() has just marked the entry dirty, so the fresh invoice is made clean here.
    m_dirty = false;
}

bool InvoiceEntry::load(const QString &date, const QString &number)
{
    cls세금계산서 h;
    if (!h.RecordSelect(date, number)) {
        inform(u"메세지"_s, u"세금계산서를 찾을 수 없습니다. ("_s + WorkDate::show(WorkDate::strip(date)) + u" "_s + number + u")"_s,
               MsgIcon::Warning);
        // On a failed lookup the current header and lines stay untouched.
        return false;
    }
    header = h;
    m_lines = cls세금계산서상품::lines(h.작성일자, h.전표번호);
    // Saved lines show their supply unit prices; amounts stay as saved
    // until a line is changed.
    m_inclusive = false;
    m_typed.clear();
    m_exempt.clear();
    // Rebuilds the parallel lists from the saved lines. A line without a product code counts as
    // not exempt; otherwise any nonzero Fun면세여부 marks it exempt.
    for (const cls세금계산서상품 &l : m_lines) {
        m_typed << l.단가;
        m_exempt << (!l.상품코드.isEmpty() && cls사용제품::Fun면세여부(l.상품코드) != 0);
    }
    m_loaded = true;
    reset();
    m_dirty = false;
    return true;
}

void InvoiceEntry::setVatInclusive(bool on)
{
    // A repeat of the current mode does nothing, so typed prices are not converted twice.
    if (on == m_inclusive)
        return;
    m_inclusive = on;
    // Exempt lines keep their typed price but are still priced again under the new mode. For a
    // taxed line, switching on turns a typed 10,000 into 11,000; switching off turns 11,000 back
    // into 10,000.
    for (int i = 0; i < m_lines.size(); ++i) {
        // A price typed before VAT reads as the VAT-inclusive one and back.
        if (on && !m_exempt.at(i))
            m_typed[i] = m_typed.at(i) + InvoiceMath::vatOf(m_typed.at(i));
        else if (!on && !m_exempt.at(i))
            m_typed[i] = InvoiceMath::supplyOfInclusive(m_typed.at(i));
        price(i);
    }
    totals();
    notify();
}

bool InvoiceEntry::choosePartner(const QString &code)
{
    cls거래처마스터 p;
    // A blank code, an unknown code and a partner with a nonzero Del_Chk are all rejected the same
    // way, with the header unchanged.
    if (code.trimmed().isEmpty() || !p.RecordSelect(code.trimmed()) || p.Del_Chk != 0) {
        inform(u"메세지"_s, u"등록되지 않은 거래처입니다."_s, MsgIcon::Warning);
        return false;
    }
    cls거래처정보1 biz;
    biz.RecordSelect(p.거래처코드);
    // Overwrites the partner part of the header. Lines already entered keep their prices, even
    // though 거래구분 decides how new products are priced.
    header.거래처코드 = p.거래처코드;
    header.거래구분 = p.거래구분;
    header.상호 = p.거래처명;
    header.주소 = p.주소;
    header.등록번호 = biz.사업자번호;
    header.성명 = biz.대표자명;
    header.업태 = biz.업태;
    header.종목 = biz.업종;
    notify();
    return true;
}

bool InvoiceEntry::enterProduct(int row, const QString &key)
{
    // The key is tried as a product code, then as a barcode, then as a user code. The || stops at
    // the first match.
    const QString k = key.trimmed();
    cls사용제품 p;
    if (k.isEmpty() || !(p.RecordSelect(k, cls사용제품::키_제품코드) || p.RecordSelect(k, cls사용제품::키_바코드) ||
                         p.RecordSelect(k, cls사용제품::키_사용자코드)))
        return false;
    setProduct(row, p);
    return true;
}

void InvoiceEntry::setProduct(int row, const ProductRow &p)
{
    // row may equal lineCount to append. Any index beyond that, or below zero, is ignored.
    if (row < 0 || row > m_lines.size())
        return;
    const bool added = row == m_lines.size();
    if (added) {
        cls세금계산서상품 l;
        l.수량 = 1;
        m_lines << l;
        m_typed << Money();
        m_exempt << false;
    }
    cls세금계산서상품 &l = m_lines[row];
    l.상품코드 = p.제품코드;
    l.상품명 = p.제품명;
    l.규격 = p.규격;
    l.제조사 = p.제조사;
    l.취급단위 = p.출고단위;
    // Re-entering a product on an existing row keeps its quantity unless it was zero.
    if (l.수량 == 0)
        l.수량 = 1;
    // Exemption here comes from the product's 조제약여부, while load() asks Fun면세여부.
    m_exempt[row] = p.조제약여부 != 0;
    // An invoice from a supplier is priced at the purchase price.
    m_typed[row] = header.거래구분 == 0 ? p.입고단가 : PriceRules::sellingPrice(PriceSettings::current(), p);
    price(row);
    totals();
    // A new row changes the row count, so the screen gets the full reset instead of a plain
    // refresh.
    if (added)
        reset();
    else
        notify();
}

void InvoiceEntry::price(int row)
{
    cls세금계산서상품 &l = m_lines[row];
    const Money typed = m_typed.at(row);
    // Line total in whole won of the typed price times the quantity, whatever the mode.
    const Money amount = (typed * l.수량).rounded(0);
    if (m_exempt.at(row)) {
        l.단가 = typed;
        l.공급가액 = amount;
        l.세액 = Money();
    } else if (m_inclusive) {
        l.단가 = InvoiceMath::supplyOfInclusive(typed);
        l.공급가액 = InvoiceMath::supplyOfInclusive(amount);
        l.세액 = amount - l.공급가액;
    } else {
        l.단가 = typed;
        l.공급가액 = amount;
        l.세액 = InvoiceMath::vatOf(amount);
    }
}

void InvoiceEntry::totals()
{
    Money supply, vat;
    for (const cls세금계산서상품 &l : m_lines) {
        supply += l.공급가액;
        vat += l.세액;
    }
    header.공급가 = supply;
    header.세액 = vat;
    header.합계금액 = supply + vat;
    // The unpaid part is always recomputed as the rest after cash, cheque and note, replacing any
    // value typed into 외상미수 earlier.
    header.외상미수 = header.합계금액 - header.현금 - header.수표 - header.어음;
}

void InvoiceEntry::setQuantity(int row, double qty)
{
    if (row < 0 || row >= m_lines.size())
        return;
    // The quantity is taken as given; zero or negative values are priced like any other.
    m_lines[row].수량 = qty;
    price(row);
    totals();
    notify();
}

void InvoiceEntry::setPrice(int row, Money typed)
{
    if (row < 0 || row >= m_lines.size())
        return;
    m_typed[row] = typed;
    price(row);
    totals();
    notify();
}

void InvoiceEntry::setSupply(int row, Money supply)
{
    if (row < 0 || row >= m_lines.size())
        return;
    cls세금계산서상품 &l = m_lines[row];
    // Overrides the line's value without changing 단가 or the typed price. The next price(row), from
    // a quantity or price change or a VAT mode switch, recomputes it and discards this value.
    l.공급가액 = supply;
    l.세액 = m_exempt.at(row) ? Money() : InvoiceMath::vatOf(supply);
    totals();
    notify();
}

void InvoiceEntry::setVat(int row, Money vat)
{
    if (row < 0 || row >= m_lines.size())
        return;
    // Like setSupply, a later price(row) replaces this hand-entered VAT.
    m_lines[row].세액 = vat;
    totals();
    notify();
}

void InvoiceEntry::setName(int row, const QString &name)
{
    // Text-only edits leave the amounts alone, so no totals are run.
    if (row >= 0 && row < m_lines.size()) {
        m_lines[row].상품명 = name;
        notify();
    }
}

void InvoiceEntry::setSpec(int row, const QString &spec)
{
    if (row >= 0 && row < m_lines.size()) {
        m_lines[row].규격 = spec;
        notify();
    }
}

void InvoiceEntry::setRemark(int row, const QString &remark)
{
    if (row >= 0 && row < m_lines.size()) {
        m_lines[row].비고 = remark;
        notify();
    }
}

void InvoiceEntry::removeLine(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    // All three lists drop the same index so that later rows stay aligned.
    m_lines.removeAt(row);
    m_typed.removeAt(row);
    m_exempt.removeAt(row);
    totals();
    reset();
}

void InvoiceEntry::setPayment(PayPart part, Money value)
{
    switch (part) {
    case 현금: header.현금 = value; break;
    case 수표: header.수표 = value; break;
    case 어음: header.어음 = value; break;
    case 외상미수: header.외상미수 = value; break;
    }
    // Only a typed 외상미수 is left as entered. The sum can then differ from 합계금액, and problem()
    // reports that before saving.
    if (part != 외상미수)
        header.외상미수 = header.합계금액 - header.현금 - header.수표 - header.어음;
    notify();
}

Money InvoiceEntry::payment(PayPart part) const
{
    switch (part) {
    case 현금: return header.현금;
    case 수표: return header.수표;
    case 어음: return header.어음;
    case 외상미수: return header.외상미수;
    }
    // Reached only for a value outside the enum, which gives zero.
    return Money();
}

Money InvoiceEntry::paymentSum() const { return header.현금 + header.수표 + header.어음 + header.외상미수; }

QString InvoiceEntry::problem() const
{
    const QString date = WorkDate::strip(header.작성일자);
    if (date.size() != 8 || !WorkDate::toDate(date).isValid())
        return u"작성일자를 확인해 주십시오."_s;
    if (header.상호.trimmed().isEmpty())
        return u"상호가 없습니다. 거래처를 선택하거나 상호를 입력해 주십시오."_s;
    if (m_lines.isEmpty())
        return u"등록된 품목이 없습니다. 품목을 입력해 주십시오."_s;
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).상품명.trimmed().isEmpty())
            return QString::number(i + 1) + u"번째 품목의 품명이 없습니다. 품명을 입력해 주십시오."_s;
    // The first failing check above is the one reported; row numbers in messages count from 1. The
    // payment parts must add up exactly to the total.
    if (paymentSum() != header.합계금액)
        return u"결제금액이 합계금액과 맞지 않습니다.\n현금+수표+어음+외상미수 = "_s + paymentSum().format() + u"원, 합계금액 = "_s +
               header.합계금액.format() + u"원\n결제금액을 다시 입력해 주십시오."_s;
    // Negative payment parts are rejected only when the total is zero or more, so an invoice with
    // a negative total may carry negative parts.
    if (header.합계금액 >= Money() && (header.현금 < Money() || header.수표 < Money() || header.어음 < Money() || header.외상미수 < Money()))
        return u"결제금액에 0보다 작은 금액이 있습니다. 결제금액을 다시 입력해 주십시오."_s;
    return QString();
}

bool InvoiceEntry::save()
{
    const QString why = problem();
    if (!why.isEmpty()) {
        inform(u"메세지"_s, why, MsgIcon::Warning);
        return false;
    }
    if (header.등록번호.trimmed().isEmpty() && !ask(u"세금계산서 저장"_s, u"등록번호가 없습니다. 그대로 저장하시겠습니까?"_s))
        return false;
    // Works on copies, so a failed save leaves the header and lines as they were. On success the
    // assigned 전표번호 and line serials are taken back.
    cls세금계산서 h = header;
    h.작업구분 = m_loaded ? 1 : 0;
    // A new invoice sends an empty number, so cls세금계산서::write numbers it anew.
    if (!m_loaded)
        h.전표번호.clear();
    QList<cls세금계산서상품> ls = m_lines;
    if (!h.Action세금계산서저장(ls))
        return false;
    header = h;
    m_lines = ls;
    m_loaded = true;
    notify();
    // notify() has marked the entry dirty; the saved state is clean.
    m_dirty = false;
    return true;
}

bool InvoiceEntry::remove()
{
    if (!m_loaded)
        return false;
    // A copy is deleted, so a failed delete leaves the open invoice intact. On success a fresh
    // invoice of the same date starts.
    cls세금계산서 h = header;
    if (!h.Delete())
        return false;
    newInvoice(h.작성일자);
    return true;
}

cls세금계산서::ListQuery InvoiceEntry::slipQuery(const QString &from, const QString &to, const QString &dateText) const
{
    QString sql = u"SELECT 작업일자, 전표번호, 거래금액, 현금, 미대금, 비고 FROM 전표마스터 WHERE Del_Chk = 0 AND 매장코드 = ? AND 거래처코드 = ? "
                  "AND 전표종류 = ? AND 작업일자 >= ? AND 작업일자 <= ?"_s;
    // The binds follow the placeholders in order: store, partner, slip kind from slipKind(), then
    // the stripped period bounds.
    QVariantList b{SlipSupport::store(), SlipSupport::nn(header.거래처코드), slipKind(), WorkDate::strip(from), WorkDate::strip(to)};
    const QString d = WorkDate::strip(dateText.trimmed());
    if (!d.isEmpty()) {
        // A non-empty dateText is stripped like a date and matched as a prefix of 작업일자. For
        // example, "2025-03" keeps March 2025 only.
        sql += u" AND 작업일자 LIKE ?"_s + Db::likeEscapeClause();
        b << Db::likePrefix(d);
    }
    sql += u" ORDER BY 작업일자 DESC, 전표번호 DESC"_s;
    return {sql, b};
}

bool InvoiceEntry::copySlip(const QString &dateIn, const QString &number)
{
    if (header.거래처코드.isEmpty()) {
        inform(u"메세지"_s, u"거래처를 먼저 선택해 주십시오."_s, MsgIcon::Warning);
        return false;
    }
    const QString date = WorkDate::strip(dateIn);
    // The slip must be live and belong to this store, this partner and this slip kind; otherwise
    // nothing is copied.
    if (!Db::exists(u"SELECT 1 FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0 AND 매장코드 = ? AND 거래처코드 = ? "
                    "AND 전표종류 = ?"_s,
                    {date, number, SlipSupport::store(), header.거래처코드, slipKind()})) {
        inform(u"메세지"_s, u"이 거래처의 전표가 아닙니다. ("_s + WorkDate::show(date) + u" "_s + number + u")"_s, MsgIcon::Warning);
        return false;
    }
    const QString key = date + u"-"_s + number;
    const QStringList keys = header.전표참조키.split(u',', Qt::SkipEmptyParts);
    // A slip already listed in 전표참조키 is copied again only if the user agrees; its lines are then
    // appended a second time.
    if (keys.contains(key) && !ask(u"전표복사"_s, u"이미 가져온 전표입니다. 한번 더 가져오시겠습니까?"_s))
        return false;
    const Db::Rows rows = Db::select(
        u"SELECT i.제품코드, i.제품명, i.규격, i.수량, i.단가, i.세액, i.비고, p.출고단위, p.제조사, p.조제약여부 FROM 입출상품 i "
        "LEFT JOIN 사용상품 p ON p.제품코드 = i.제품코드 WHERE i.작업일자 = ? AND i.전표번호 = ? AND i.Del_Chk = 0 ORDER BY i.일련번호"_s,
        {date, number});
    if (rows.isEmpty()) {
        inform(u"메세지"_s, u"가져올 상품이 없는 전표입니다."_s, MsgIcon::Warning);
        return false;
    }
    for (const QVariantList &r : rows) {
        using namespace ValueUtility;
        cls세금계산서상품 l;
        l.상품코드 = text(r.at(0));
        l.상품명 = text(r.at(1));
        l.규격 = text(r.at(2));
        l.수량 = toDouble(r.at(3));
        const Money unit = money(r.at(4));
        const Money vat = money(r.at(5));
        l.비고 = text(r.at(6));
        l.취급단위 = text(r.at(7));
        l.제조사 = text(r.at(8));
        const bool exempt = toInt(r.at(9)) != 0;
        const Money amount = (unit * l.수량).rounded(0);
        // VAT on a slip line is taken over as it stands, not recomputed. Unit 1,000, VAT 300,
        // quantity 3 gives 공급가액 3,000 and 세액 300.
        if (!vat.isZero() || exempt) {
            // The slip kept VAT apart: its prices are supply prices.
            l.단가 = unit;
            l.공급가액 = amount;
            l.세액 = vat;
        } else {
            // No VAT on the slip: its price included it.
            l.단가 = InvoiceMath::supplyOfInclusive(unit);
            l.공급가액 = InvoiceMath::supplyOfInclusive(amount);
            l.세액 = amount - l.공급가액;
        }
        m_lines << l;
        m_exempt << exempt;
        // In inclusive mode the typed price adds the per-unit VAT back: 1,000 + 300/3 = 1,100. A
        // slip price that already held the VAT is kept as typed. Otherwise the typed price is the
        // supply 단가.
        m_typed << (m_inclusive && !exempt ? unit + (vat.isZero() ? Money() : (l.수량 != 0 ? vat / l.수량 : Money())) : l.단가);
    }
    // The slip key is recorded once, however many times its lines are copied.
    if (!keys.contains(key))
        header.전표참조키 = (keys + QStringList{key}).join(u',');
    totals();
    reset();
    return true;
}
