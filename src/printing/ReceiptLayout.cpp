/*
 * Turns sale, card-slip and cash-receipt values into lists of fixed-width text lines for the
 * printer. The four sale layouts (retail, wholesale and their English forms) share the helpers in
 * the anonymous namespaces: rules sized by ReceiptOptions::width, item lines, totals right-aligned
 * by totalLine, and field, which drops blank values. Widths count CP949 bytes, so padRight and
 * alignRight measure through Cp949. isEmphasised recognises lines by their leading text, so a
 * label changed here must also change in its list.
 */
#include "printing/ReceiptLayout.h"
#include "cards/CardMask.h"
#include "cards/CardKind.h"
#include "core/Cp949.h"
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace ReceiptLayout {

QString money(const Money &m) { return m.format(); }

QString padRight(const QString &text, int width) { return Cp949::fitWidth(text, width); }

// Pads only and never cuts. For example, "12,000" (6 bytes) in width 11 gets 5 leading spaces,
// while text longer than the width comes back unchanged and lengthens the line.
QString alignRight(const QString &text, int width)
{
    const int n = Cp949::byteLength(text);
    return n >= width ? text : QString(width - n, u' ') + text;
}

// A value within 1e-9 of a whole number prints with no decimals, so 2.0000000001 gives "2".
// Otherwise the value prints with three decimals and trailing zeros are dropped, so 1.5 becomes
// "1.500" and then "1.5".
QString quantity(double qty)
{
    if (std::abs(qty - std::round(qty)) < 1e-9)
        return QString::number(qint64(std::llround(qty)));
    QString s = QString::number(qty, 'f', 3);
    while (s.endsWith(u'0'))
        s.chop(1);
    return s;
}

QString shownDate(const QString &workDate)
{
    // Dashes are removed first, so an eight-character value with or without dashes comes out in
    // groups of 4, 2 and 2 joined by dashes. Any other length is returned exactly as given.
    const QString d = QString(workDate).remove(u'-');
    if (d.size() != 8)
        return workDate;
    return d.left(4) + u'-' + d.mid(4, 2) + u'-' + d.mid(6, 2);
}

namespace {
QString rule(const ReceiptOptions &o) { return QString(o.width(), u'-'); }
QString doubleRule(const ReceiptOptions &o) { return QString(o.width(), u'='); }

// Label and an amount that ends at the right edge of the line.
QString totalLine(const QString &label, const QString &amount, const ReceiptOptions &o)
{
    // The amount fills the room left after the label but is given at least one column more than
    // its own length, so a label and amount that overflow the width still keep one space between
    // them. For example, if width() is 42 and the label is 12 bytes, the amount is right-aligned
    // in 30 columns.
    const int room = o.width() - Cp949::byteLength(label);
    return label + alignRight(amount, std::max(room, 1 + Cp949::byteLength(amount)));
}

QString labelled(const QString &label, const ReceiptOptions &o)
{
    // Korean totals labels are padded to 12 columns on narrow paper and 19 on wide.
    return padRight(label, o.narrow ? 12 : 19);
}

void itemLines(QStringList &out, const SaleReceipt &r, const ReceiptOptions &o)
{
    // Each item line is the name cut or padded to 18 or 25 columns, the quantity in 3 and the unit
    // price in 11. An amount that differs from the unit price adds a second line aligned to the
    // full width.
    const int nameWidth = o.narrow ? 18 : 25;
    for (const ReceiptLine &l : r.lines) {
        out << padRight(l.name, nameWidth) + alignRight(quantity(l.qty), 3) + alignRight(money(l.unitPrice), 11);
        // The line's amount under it, at the right edge, when it is not just the unit price.
        if (l.amount != l.unitPrice)
            out << alignRight(money(l.amount), o.width());
    }
}

// Text after a label, or nothing at all when the value is blank: an empty
// shop field never prints as a bare label.
void field(QStringList &out, const QString &label, const QString &value)
{
    // The value is trimmed, so a value of spaces alone counts as blank and prints nothing.
    if (!value.trimmed().isEmpty())
        out << label + value.trimmed();
}

QString reprintMark() { return u"* 출력 구 분 : 전표재발행"_s; }

// The money block under the totals. A sale shows what was handed over, the
// change and the net, only when cash moved (a card sale has none); a
// customer return reads as a refund; money paid to a supplier as paid.
void moneyBlock(QStringList &out, const SaleReceipt &r, const ReceiptOptions &o, bool english)
{
    // English labels are always padded to 19 columns, whatever the paper width, while Korean
    // labels go through labelled.
    auto label = [&](const QString &korean, const QString &eng) {
        return english ? padRight(eng, 19) : labelled(korean, o);
    };
    const Money paidOut = r.cash + r.card;
    // Kinds 2, 0 and 7 print at most one line, cash plus card, labelled as a refund for kind 2 and
    // as paid out for the others. Nothing prints when that sum is zero.
    if (r.kind == 2 || r.kind == 0 || r.kind == 7) {
        if (!paidOut.isZero())
            out << totalLine(r.kind == 2 ? label(u"환불금액"_s, u"Refund"_s) : label(u"지급금액"_s, u"Paid Out"_s), money(paidOut), o);
        return;
    }
    // A sale with neither cash nor a received amount, such as a card-only sale, prints no money
    // block.
    if (r.cash.isZero() && r.received.isZero())
        return;
    out << totalLine(label(u"받은금액"_s, u"Received"_s), money(r.received), o);
    out << totalLine(label(u"거스름돈"_s, u"Change"_s), money(r.change), o);
    // The net line is Korean only. For example, 10,000 received with 2,500 change prints 7,500.
    if (!english)
        out << totalLine(label(u"실수령액"_s, QString()), money(r.received - r.change), o);
}

// The card approvals of the slip: masked number and approval number, so a
// receipt names its card even when no card slip was printed.
void cardLines(QStringList &out, const SaleReceipt &r, bool english)
{
    // Each card approval adds two lines, so a sale paid with two cards lists both.
    for (const ReceiptCard &c : r.cards) {
        out << (english ? u"Card No.  : "_s : u"카드번호: "_s) + maskCardNumber(c.cardNumber);
        out << (english ? u"Approval  : "_s : u"승인번호: "_s) + c.approvalNo;
    }
}

// Only kinds 2, 3, 6 and 7 get a marker. The empty result for other kinds is skipped by the
// caller.
QString kindMarker(int kind)
{
    switch (kind) {
    case 2: return u"(반입)"_s;
    case 3: return u"(반품)"_s;
    case 6: return u"(수금)"_s;
    case 7: return u"(결제)"_s;
    default: return {};
    }
}

QString kindMarkerEnglish(int kind)
{
    switch (kind) {
    case 2: return u"(RETURN IN)"_s;
    case 3: return u"(RETURN OUT)"_s;
    case 6: return u"(COLLECTION)"_s;
    case 7: return u"(PAYMENT)"_s;
    default: return {};
    }
}

// Every title begins with "@ ", which isEmphasised matches. Kinds outside 0..7 print no title.
QString wholesaleTitle(int kind)
{
    switch (kind) {
    case 0: return u"@ 입 고 거 래"_s;
    case 1: return u"@ 매 출 거 래"_s;
    case 2: return u"@ 반 입 거 래"_s;
    case 3: return u"@ 반 출 거 래"_s;
    case 4: return u"@ 조정입고 거래"_s;
    case 5: return u"@ 조정출고 거래"_s;
    case 6: return u"@ 매수대금 (입금)"_s;
    case 7: return u"@ 미수대금 (지불)"_s;
    default: return {};
    }
}

QString wholesaleTitleEnglish(int kind)
{
    switch (kind) {
    case 0: return u"@ RECEIVING"_s;
    case 1: return u"@ SALE"_s;
    case 2: return u"@ RETURN IN"_s;
    case 3: return u"@ RETURN OUT"_s;
    case 4: return u"@ ADJUSTMENT IN"_s;
    case 5: return u"@ ADJUSTMENT OUT"_s;
    case 6: return u"@ COLLECTION"_s;
    case 7: return u"@ PAYMENT"_s;
    default: return {};
    }
}

// Kinds below 6 always show the goods table, even with no lines. Kinds 6 and 7 show it only when
// lines exist.
bool hasGoods(const SaleReceipt &r) { return r.kind < 6 || !r.lines.isEmpty(); }

QString dateAndTime(const SaleReceipt &r)
{
    QString s = shownDate(r.workDate);
    if (!r.time.isEmpty())
        s += u' ' + r.time;
    return s;
}

// Differs from dateAndTime only in putting the time in parentheses.
QString dateWithTime(const SaleReceipt &r)
{
    return r.time.isEmpty() ? shownDate(r.workDate) : shownDate(r.workDate) + u" ("_s + r.time + u')';
}

void footer(QStringList &out, const SaleReceipt &r)
{
    if (!r.footer.trimmed().isEmpty())
        out << r.footer.trimmed();
}
}

// Prints the reprint mark, kind marker, shop header, sale details, item table, totals, money
// block, card approvals, points, rule and footer, in that order. The owner gets its own line,
// business number and phone share one line, and the customer name appears only for a registered
// customer.
QStringList retail(const SaleReceipt &r, const ShopInfo &shop, const ReceiptOptions &o)
{
    QStringList out;
    if (r.reprint)
        out << reprintMark();
    if (const QString m = kindMarker(r.kind); !m.isEmpty())
        out << m;
    field(out, u"* "_s, shop.name);
    if (!shop.owner.trimmed().isEmpty())
        out << u" (대표: "_s + shop.owner.trimmed() + u')';
    QStringList ids;
    if (!shop.bizNo.trimmed().isEmpty())
        ids << u"사업자: "_s + shop.bizNo.trimmed();
    if (!shop.tel.trimmed().isEmpty())
        ids << u"전화: "_s + shop.tel.trimmed();
    if (!ids.isEmpty())
        out << ids.join(u' ');
    field(out, u"주소: "_s, shop.address);
    out << u"판매일: "_s + dateAndTime(r);
    field(out, u"전표번호: "_s, r.slipNo);
    field(out, u"담당자: "_s, r.staffName);
    if (r.registeredCustomer)
        field(out, u"고객명: "_s, r.partnerName);
    out << rule(o);
    out << (o.narrow ? u" 상   품   명     수량      단가"_s : u" 상   품   명            수량      단가"_s);
    out << rule(o);
    itemLines(out, r, o);
    out << rule(o);
    // Each payment line after the total prints only when its amount is not zero.
    out << totalLine(labelled(u"금액합계"_s, o), money(r.total), o);
    if (!r.cash.isZero())
        out << totalLine(labelled(u"현    금"_s, o), money(r.cash), o);
    if (!r.card.isZero())
        out << totalLine(labelled(u"카    드"_s, o), money(r.card), o);
    if (!r.discount.isZero())
        out << totalLine(labelled(u"할    인"_s, o), money(r.discount), o);
    // The mileage discount is free text, not aligned to the right edge.
    if (!r.mileageDiscount.isZero())
        out << u"- 이벤트"_s + u"(마일리지 할인 : "_s + money(r.mileageDiscount) + u"원)"_s;
    moneyBlock(out, r, o, false);
    cardLines(out, r, false);
    if (r.registeredCustomer && r.pointsInUse) {
        if (o.narrow)
            out << u"포인트: 금회"_s + QString::number(r.pointsEarned) + u"점, 누적"_s + QString::number(r.pointsTotal) + u"점"_s;
        else
            out << u"마일리지정보: 금회 "_s + QString::number(r.pointsEarned) + u"점,  누적 "_s + QString::number(r.pointsTotal)
                       + u"점"_s;
    }
    out << rule(o);
    footer(out, r);
    return out;
}

// Unlike retail, every balance and payment line prints even when it is zero, and the shop and sale
// details come after the title, partner and double rule.
QStringList wholesale(const SaleReceipt &r, const ShopInfo &shop, const ReceiptOptions &o)
{
    QStringList out;
    if (const QString t = wholesaleTitle(r.kind); !t.isEmpty())
        out << t;
    if (!r.partnerName.isEmpty())
        out << u": "_s + r.partnerName + u" 귀하"_s;
    out << doubleRule(o);
    if (r.reprint)
        out << reprintMark();
    out << u"* 판 매 일 : "_s + dateWithTime(r);
    field(out, u"* 전표번호 : "_s, r.slipNo);
    field(out, u"* 상    호 : "_s, shop.name);
    field(out, u"* 사업자No : "_s, shop.bizNo);
    field(out, u"* 대 표 자 : "_s, shop.owner);
    field(out, u"* 전화번호 : "_s, shop.tel);
    field(out, u"* 팩스번호 : "_s, shop.fax);
    field(out, u"* 주    소 : "_s, shop.address);
    field(out, u"* 담 당 자 : "_s, r.staffName);
    out << rule(o);
    if (hasGoods(r)) {
        out << (o.narrow ? u" 상   품   명     수량      단가"_s : u" 상   품   명            수량      단가"_s);
        out << rule(o);
        itemLines(out, r, o);
        out << rule(o);
        // This label is written out with its own padding rather than through labelled, and it
        // still starts with the text isEmphasised looks for.
        out << totalLine(u"합    계           "_s, money(r.total), o);
        out << rule(o);
    }
    out << totalLine(labelled(u"전 잔 금"_s, o), money(r.balanceBefore), o);
    out << totalLine(labelled(u"금 일 계"_s, o), money(r.total), o);
    // For example, a previous balance of 50,000 with 20,000 today prints 70,000.
    out << totalLine(labelled(u"합    계"_s, o), money(r.balanceBefore + r.total), o);
    out << totalLine(labelled(u"현    금"_s, o), money(r.cash), o);
    out << totalLine(labelled(u"카    드"_s, o), money(r.card), o);
    out << totalLine(labelled(u"할    인"_s, o), money(r.discount), o);
    if (!r.mileageDiscount.isZero())
        out << u"- 이벤트"_s + u"(마일리지 할인 : "_s + money(r.mileageDiscount) + u"원)"_s;
    out << totalLine(labelled(u"금일잔금"_s, o), money(r.balanceAfter), o);
    cardLines(out, r, false);
    out << rule(o);
    if (r.registeredCustomer && r.pointsInUse) {
        out << u"* 마일리지 정보 *"_s;
        out << u"금회포인트 : "_s + QString::number(r.pointsEarned) + u"점"_s;
        out << u"누적포인트 : "_s + QString::number(r.pointsTotal) + u"점"_s;
    }
    // A blank line leaves space above the signature line.
    out << QString();
    out << (o.narrow ? u"      서명___________________"_s : u"               서명___________________"_s);
    out << rule(o);
    footer(out, r);
    return out;
}

// The English shop name and address fall back to the Korean ones when empty. The totals labels are
// fixed strings, so their width does not follow the paper width.
QStringList retailEnglish(const SaleReceipt &r, const ShopInfo &shop, const ReceiptOptions &o)
{
    QStringList out;
    if (r.reprint)
        out << u"* REPRINT"_s;
    if (const QString m = kindMarkerEnglish(r.kind); !m.isEmpty())
        out << m;
    field(out, u"* SHOP Name      : "_s, shop.engName.isEmpty() ? shop.name : shop.engName);
    field(out, u"* Business REG.   : "_s, shop.bizNo);
    field(out, u"* Telepon Num 1  : "_s, shop.tel);
    field(out, u"* Address        : "_s, shop.engAddress.isEmpty() ? shop.address : shop.engAddress);
    out << u"* SALE Date      : "_s + dateAndTime(r);
    field(out, u"* Slip No.       : "_s, r.slipNo);
    field(out, u"* Sales      : "_s, r.staffName);
    if (r.registeredCustomer)
        field(out, u"* Customer   : "_s, r.partnerName);
    out << rule(o);
    out << (o.narrow ? u" Products         Qty       Unit"_s : u" Products            Qty        Unit     "_s);
    out << rule(o);
    itemLines(out, r, o);
    out << rule(o);
    out << totalLine(u"Total Amount      "_s, money(r.total), o);
    if (!r.cash.isZero())
        out << totalLine(u"CASH               "_s, money(r.cash), o);
    if (!r.card.isZero())
        out << totalLine(u"CARD               "_s, money(r.card), o);
    if (!r.discount.isZero())
        out << totalLine(u"Discount           "_s, money(r.discount), o);
    if (!r.mileageDiscount.isZero())
        out << u"- Event (Mileage discount : "_s + money(r.mileageDiscount) + u" Won)"_s;
    moneyBlock(out, r, o, true);
    cardLines(out, r, true);
    if (r.registeredCustomer && r.pointsInUse)
        out << u"Points: this "_s + QString::number(r.pointsEarned) + u", total "_s + QString::number(r.pointsTotal);
    out << rule(o);
    footer(out, r);
    return out;
}

// Lists a second phone number and the remittance amount, which the Korean wholesale layout does
// not print.
QStringList wholesaleEnglish(const SaleReceipt &r, const ShopInfo &shop, const ReceiptOptions &o)
{
    QStringList out;
    if (const QString t = wholesaleTitleEnglish(r.kind); !t.isEmpty())
        out << t;
    out << doubleRule(o);
    if (r.reprint)
        out << u"* REPRINT"_s;
    out << u"* SALE Date  : "_s + dateWithTime(r);
    field(out, u"* Slip No.   : "_s, r.slipNo);
    field(out, u"* Customer   : "_s, r.partnerName);
    field(out, u"* Trade Name : "_s, shop.engName.isEmpty() ? shop.name : shop.engName);
    field(out, u"* Address    : "_s, shop.engAddress.isEmpty() ? shop.address : shop.engAddress);
    field(out, u"* Representation : "_s, shop.owner);
    field(out, u"* Tel 1      : "_s, shop.tel);
    field(out, u"* Tel 2      : "_s, shop.tel2);
    field(out, u"* Fax        : "_s, shop.fax);
    field(out, u"* Sales      : "_s, r.staffName);
    out << rule(o);
    if (hasGoods(r)) {
        out << (o.narrow ? u" Products         Qty       Unit"_s : u" Products                 Qty        Unit"_s);
        out << rule(o);
        itemLines(out, r, o);
        out << rule(o);
    }
    out << totalLine(u"Remaining Money    "_s, money(r.balanceBefore), o);
    out << totalLine(u"Today Total        "_s, money(r.total), o);
    out << totalLine(u"SALE MONEY         "_s, money(r.balanceBefore + r.total), o);
    out << totalLine(u"Discount           "_s, money(r.discount), o);
    out << totalLine(u"CARD               "_s, money(r.card), o);
    out << totalLine(u"remittance         "_s, money(r.remittance), o);
    out << totalLine(u"CASH               "_s, money(r.cash), o);
    out << totalLine(u"TOT Remaining Money"_s, money(r.balanceAfter), o);
    cardLines(out, r, true);
    out << rule(o);
    if (r.registeredCustomer && r.pointsInUse)
        out << u"Points: this "_s + QString::number(r.pointsEarned) + u", total "_s + QString::number(r.pointsTotal);
    out << QString();
    out << (o.narrow ? u"   Signature___________________"_s : u"          Signature___________________"_s);
    out << rule(o);
    footer(out, r);
    return out;
}

// The input is trimmed, and then its last four characters are replaced. For example, "ABCDEFGH"
// gives "ABCD****", while four characters or fewer give "****" alone.
QString maskCardNumber(const QString &number)
{
    const QString n = number.trimmed();
    if (n.size() <= 4)
        return u"****"_s;
    return n.left(n.size() - 4) + u"****"_s;
}

// Masks the value returned by CardMask::digits. For a phone, a value of at least 8 characters
// keeps the first 3 and last 4, so "12345678901" gives "123***8901". A resident value keeps the
// first 6, and a business value keeps the first 3 and the last 3. Shorter values give the mask
// alone.
QString maskIdentity(const QString &identity, IdentityKind kind)
{
    const QString d = CardMask::digits(identity);
    switch (kind) {
    case IdentityKind::Phone:
        return d.size() >= 8 ? d.left(3) + u"***"_s + d.right(4) : u"***"_s;
    case IdentityKind::Resident:
        return d.size() >= 6 ? d.left(6) + u"-****"_s : u"-****"_s;
    case IdentityKind::Card:
        return maskCardNumber(d);
    case IdentityKind::Business:
        return d.size() >= 6 ? d.left(3) + u"-**-**"_s + d.right(3) : u"-**-**"_s;
    }
    // Reached only for an IdentityKind value outside the four cases, and returns empty then.
    return {};
}

namespace {

QString shownTime(const QString &t)
{
    // Only a six-character value with no colon is reformatted, so "123456" gives "12:34:56". A
    // value that already has colons is returned as it stands.
    const QString d = QString(t).remove(u':');
    if (d.size() == 6 && !t.contains(u':'))
        return d.left(2) + u':' + d.mid(2, 2) + u':' + d.mid(4, 2);
    return t;
}
}

QList<int> cardSlipCopies() { return {1, 2, 3}; }

QStringList cardSlip(const CardSlip &c, int copy, const ReceiptOptions &o)
{
    static const char *const copies[] = {"", " (카드사용)", " (가맹점용)", " (고객용)"};
    QStringList out;
    // The copy number is clamped to 0..3, so 0 or less prints no suffix and anything above 3
    // prints the customer suffix.
    out << u"♣ 카드명세표"_s + QString::fromUtf8(copies[std::clamp(copy, 0, 3)]);
    out << CardKind::slipTitle(c.messageType);
    if (c.reprint)
        out << u"* 출력 구 분 : 전표재발행"_s;
    out << rule(o);
    out << u"* 판  매  일 : "_s + shownDate(c.date);
    out << u"* 판매 시 간 : "_s + shownTime(c.time);
    out << rule(o);
    out << u"* 가맹점  명 : "_s + c.merchantName;
    out << u"* 사업자번호 : "_s + c.merchantBizNo;
    out << u"* 단말기번호 : "_s + c.terminalNo;
    out << u"* 대  표  자 : "_s + c.merchantOwner;
    out << u"* 전 화 번호 : "_s + c.merchantTel;
    out << u"* 가맹점주소 : "_s + c.merchantAddress;
    out << rule(o);
    out << u"* 카드사  명 : "_s + c.issuer;
    out << u"* 카드매입사 : "_s + c.acquirer;
    out << u"* 알     림 : "_s + c.message;
    out << u"* 카드번호 : "_s + maskCardNumber(c.cardNumber);
    // The expiry is card data that only the cancellation path keeps; never printed.
    out << u"* 유 효 기간 : **/**"_s;
    const QString months = c.installment.trimmed();
    // A blank installment, "00" or "0" prints the lump-sum word. Any other value prints the months
    // exactly as given.
    out << u"* 할 부 개월 : "_s + (months.isEmpty() || months == u"00"_s || months == u"0"_s ? u"일시불"_s : months);
    out << u"* 승 인 금액 : "_s + money(c.amount) + u"원"_s;
    out << u"# 승 인 번호 : "_s + c.approvalNo;
    out << u"* 가맹점번호 : "_s + c.merchantNo;
    out << u"* 전 표 번호 : "_s + c.slipRef;
    out << u"No."_s + c.paymentId;
    out << rule(o);
    out << QString();
    out << (o.narrow ? u"서명/Signature _______________"_s : u"서명/Signature __________________________"_s);
    out << rule(o);
    return out;
}

QStringList cashReceiptSlip(const CashReceiptSlip &c, const ReceiptOptions &o)
{
    QStringList out;
    // Message type 28 gets the cancellation heading. Every other type gets an approval heading
    // chosen by the business flag.
    if (c.messageType == 28)
        out << u" 현금결제취소"_s;
    else
        out << (c.business ? u" 현금[지출증빙]승인"_s : u" 현금[소득공제]승인"_s);
    out << rule(o);
    out << u"* 가맹점  명 : "_s + c.merchantName;
    out << u"* 사업자번호 : "_s + c.merchantBizNo;
    out << u"* 단말기번호 : "_s + c.terminalNo;
    out << u"* 대  표  자 : "_s + c.merchantOwner;
    out << u"* 전화번호 1 : "_s + c.merchantTel;
    out << u"* 가맹점주소 : "_s + c.merchantAddress;
    out << rule(o);
    out << (c.business ? u"※현금영수증 발행정보(지출증빙)"_s : u"※현금영수증 발행정보(소득공제)"_s);
    out << u"* 본 인 확 인 : "_s + maskIdentity(c.identity, c.identityKind);
    out << u"* 발 행 구 분 : "_s + (c.business ? u"법인"_s : u"개인"_s);
    out << u"* 전 표 번 호 : "_s + c.slipSerial;
    out << u"* 결 제 일 시 : "_s + shownDate(c.date) + u' ' + shownTime(c.time);
    out << u"* 결 제 금 액 : "_s + money(c.amount) + u"원"_s;
    out << u"* 승 인 번 호 : "_s + c.approvalNo;
    out << u"* 알       림 : "_s + c.message;
    out << rule(o);
    return out;
}

// The English title wins over the statement title when both options are set.
QString receiptTitle(const ReceiptOptions &o)
{
    if (o.english)
        return o.narrow ? u"   # R E C E I P T #"_s : u"          ▶   R E C E I P T  ◀"_s;
    if (o.statementTitle)
        return o.narrow ? u" #  거 래 명 세 서  #"_s : u"          ▶  거 래 명 세 서  ◀"_s;
    return o.narrow ? u"   #  영  수  증  #"_s : u"           ▶  영   수   증  ◀"_s;
}

// Matching is by prefix. "@ " catches every wholesale title, "TOT Remaining" catches the English
// closing balance, and the Korean totals lines match because labelled leaves their labels at the
// start of the line.
bool isEmphasised(const QString &line)
{
    static const QStringList starts = {u"금액합계"_s,     u"합    계"_s,      u"금일잔금"_s,   u"Total Amount"_s,
                                       u"TOT Remaining"_s, u"* 승 인 금액"_s, u"# 승 인 번호"_s, u"* 결 제 금 액"_s,
                                       u"* 승 인 번 호"_s, u"♣ 카드명세표"_s, u"@ "_s};
    for (const QString &s : starts)
        if (line.startsWith(s))
            return true;
    return false;
}
}
