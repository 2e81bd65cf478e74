#pragma once
#include <QList>
#include <QString>
#include <functional>
#include "core/Money.h"
#include "invoices/cls세금계산서.h"
#include "invoices/cls세금계산서상품.h"

struct ProductRow;

// The editing of one tax invoice behind frm세금계산서, without widgets:
// partner data, the lines with supply value and VAT, totals, the payment
// split, lines copied from a slip, save, load and delete.
//
// Unit prices are typed either before VAT (the default: 공급가액 = 단가 x
// 수량, 세액 = 10 % of it, won below cut) or including VAT (단가 x 수량 is
// the line total; 공급가액 = total / 1.1 in whole won, 세액 the rest, and the
// stored 단가 is the typed price / 1.1). VAT-exempt products carry no VAT.
class InvoiceEntry
{
public:
    InvoiceEntry();

    cls세금계산서 header;

    // A new, empty invoice of a date ("yyyymmdd" or "yyyy-mm-dd").
    void newInvoice(const QString &date);
    bool load(const QString &date, const QString &number);
    // A saved invoice is open (its key no longer changes).
    bool isLoaded() const { return m_loaded; }
    // Changed since it was started, loaded or saved.
    bool isDirty() const { return m_dirty; }
    // The screen changed a header field directly.
    void touch() { m_dirty = true; }

    bool vatInclusive() const { return m_inclusive; }
    // Switches the price entry; lines are worked out again from their typed prices.
    void setVatInclusive(bool on);

    // Takes the partner's registration data from the partner master.
    bool choosePartner(const QString &code);

    int lineCount() const { return int(m_lines.size()); }
    const cls세금계산서상품 &line(int row) const { return m_lines.at(row); }
    // The unit price as typed (VAT included when vatInclusive).
    Money typedPrice(int row) const { return m_typed.at(row); }
    bool isExempt(int row) const { return m_exempt.at(row); }
    // Puts a product found by code, barcode or user code on a row (row ==
    // lineCount adds one); false when there is no such product.
    bool enterProduct(int row, const QString &key);
    void setProduct(int row, const ProductRow &p);
    void setQuantity(int row, double qty);
    void setPrice(int row, Money typed);
    // Supply value typed over: VAT follows it.
    void setSupply(int row, Money supply);
    void setVat(int row, Money vat);
    void setName(int row, const QString &name);
    void setSpec(int row, const QString &spec);
    void setRemark(int row, const QString &remark);
    void removeLine(int row);

    // Payment parts; setting cash, cheque or note makes 외상미수 the rest.
    enum PayPart { 현금, 수표, 어음, 외상미수 };
    void setPayment(PayPart part, Money value);
    Money payment(PayPart part) const;
    Money paymentSum() const;

    // The empty text when the invoice can be saved, else the reason.
    QString problem() const;
    // Checks (asking about a missing registration number) and saves header
    // and lines in one transaction. No slip, stock or balance changes.
    bool save();
    // Deletes the open invoice with its lines (the screen asks first).
    bool remove();

    // The slips lines can be copied from: sales slips of the partner, or
    // purchase slips when the partner is a supplier (an invoice received).
    int slipKind() const { return header.거래구분 == 0 ? 0 : 1; }
    // Those slips of a period; dateText ("2025-03", "20250310") narrows the dates.
    cls세금계산서::ListQuery slipQuery(const QString &from, const QString &to, const QString &dateText = QString()) const;
    // Adds the lines of a slip of the partner and records the slip in
    // 전표참조키. The slip itself is only read.
    bool copySlip(const QString &date, const QString &number);

    // Called after lines or totals changed (the screen refreshes).
    std::function<void()> changed;
    // Called after a line was added or removed.
    std::function<void()> linesReset;

private:
    void price(int row);
    void totals();
    void notify();
    void reset();
    QList<cls세금계산서상품> m_lines;
    QList<Money> m_typed;
    QList<bool> m_exempt;
    bool m_inclusive = false;
    bool m_loaded = false;
    bool m_dirty = false;
};

namespace InvoiceMath {
// Whole won of amount / 1.1 (the supply value inside a VAT-inclusive amount).
Money supplyOfInclusive(Money amount);
// 10 % VAT of a supply value, won below cut.
Money vatOf(Money supply);
}
