/*
 * Gathers everything a receipt, card slip or cash-receipt slip prints into the plain value
 * structs, reading the store database and the settings. loadSale assembles a till receipt from the
 * slip header, its line rows, linked card approvals, the partner row and the point history, then
 * fixes the tender through normalizeTender. loadCard and loadCashReceipts read approval records of
 * one table and add merchant data from merchant(), which falls back to shop() for any field its
 * rows leave empty. The helpers keep no state between calls, so each call reads the database
 * afresh.
 */
#include "printing/ReceiptLoader.h"
#include "cards/CardVault.h"
#include "core/Db.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include "slips/SlipKind.h"
#include "slips/cls거래처집계전표.h"
#include <QSqlRecord>

using namespace Qt::Literals::StringLiterals;
using ValueUtility::money;
using ValueUtility::text;
using ValueUtility::toDouble;
using ValueUtility::toInt;

namespace ReceiptLoader {
namespace {
// A store setting as text with surrounding whitespace trimmed; shop() and the point conversion
// read every store value through it.
QString s(const QString &name) { return settings().store.text(name).trimmed(); }

// Merchant fields shared by card and cash-receipt slips, built by merchant().
struct Merchant
{
    QString name, bizNo, terminal, owner, tel, address;
};

// Reads the merchant rows in code order and keeps each recognised code in its field, so a later
// row with the same code overwrites an earlier one; codes not tested below are ignored.
Merchant merchant()
{
    Merchant m;
    QSqlQuery q = Db::run(u"SELECT 전문코드, 전문내용 FROM 신용가맹점정보 WHERE Del_Chk = 0 ORDER BY 전문코드"_s);
    while (q.next()) {
        const QString code = text(q.value(0)).trimmed();
        const QString value = text(q.value(1)).trimmed();
        if (code == u"201"_s)
            m.terminal = value;
        else if (code == u"204"_s)
            m.name = value;
        else if (code == u"205"_s)
            m.address = value;
        else if (code == u"206"_s)
            m.owner = value;
        else if (code == u"207"_s)
            m.bizNo = value;
    }
    // Empty name, address and owner fall back to shop(); an empty business number becomes a fixed
    // all-zero pattern, and the phone always comes from the shop settings because no merchant code
    // fills it.
    const ShopInfo sh = shop();
    if (m.name.isEmpty())
        m.name = sh.name;
    if (m.address.isEmpty())
        m.address = sh.address;
    if (m.owner.isEmpty())
        m.owner = sh.owner;
    if (m.bizNo.isEmpty())
        m.bizNo = u"000-00-00000"_s;
    m.tel = sh.tel;
    return m;
}
}

// The INI receipt address wins over the store address whenever it is non-empty after trimming;
// every other field is a trimmed store setting.
ShopInfo shop()
{
    ShopInfo i;
    i.name = s(u"OfficeName"_s);
    i.owner = s(u"UserName"_s);
    i.bizNo = s(u"사업자번호"_s);
    i.tel = s(u"telNo"_s);
    i.tel2 = s(u"telNo2"_s);
    i.fax = s(u"FaxNo"_s);
    const QString receiptAddress = settings().ini.text(u"영수증주소"_s).trimmed();
    i.address = receiptAddress.isEmpty() ? s(u"Address"_s) : receiptAddress;
    i.engName = s(u"영문상호"_s);
    i.engAddress = s(u"영문주소"_s);
    return i;
}

// Example: cash 15000 with received 0 becomes received 15000 and change 0; received 20000 gives
// change 5000. Received below cash is raised to cash, so change can't go negative before the final
// clamp.
void normalizeTender(SaleReceipt &r)
{
    // Money going out (a refund, a purchase, a payment) is handed over by nobody.
    if (r.kind == 0 || r.kind == 2 || r.kind == 7) {
        r.received = Money();
        r.change = Money();
        return;
    }
    // Slips saved without a received amount carry 0 (and once a negative
    // change): the cash itself was handed over.
    if (r.received < r.cash)
        r.received = r.cash;
    r.change = r.received - r.cash;
    if (r.change < Money())
        r.change = Money();
}

// Returns false, leaving out untouched, only when neither a header row nor a live line exists; a
// slip with lines but no header still prints, with the header fields at their defaults.
bool loadSale(const QString &workDate, const QString &slipNo, SaleReceipt *out)
{
    SaleReceipt r;
    // Dashes are stripped so a date given with separators matches the stored yyyymmdd form that
    // every query below uses.
    r.workDate = QString(workDate).remove(u'-');
    r.slipNo = slipNo;
    r.footer = settings().ini.text(u"MSG"_s).trimmed();
    r.pointsInUse = settings().store.num(u"sc포인트사용여부"_s) != 0;
    bool haveHeader = false;
    {
        QSqlQuery q = Db::run(u"SELECT 거래처코드, 전표종류, 거래금액, 현금, 카드, 할인, 송금, 받은돈, 거스름돈, 담당코드, 거래시간, "
                              "미대금, 결제 FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?"_s,
                              {r.workDate, slipNo});
        if (q.next()) {
            haveHeader = true;
            const QSqlRecord h = q.record();
            r.partnerCode = text(h, u"거래처코드"_s).trimmed();
            r.kind = toInt(h, u"전표종류"_s);
            r.total = money(h, u"거래금액"_s);
            r.cash = money(h, u"현금"_s);
            r.card = money(h, u"카드"_s);
            r.discount = money(h, u"할인"_s);
            r.remittance = money(h, u"송금"_s);
            r.received = money(h, u"받은돈"_s);
            r.change = money(h, u"거스름돈"_s);
            const QString stamp = text(h, u"거래시간"_s).trimmed();
            // Keeps the last 8 characters of the stamp, the time of day when the stamp ends in one
            // such as 12:34:56; a stamp shorter than 8 stays whole.
            r.time = stamp.size() >= 8 ? stamp.right(8) : stamp;
            const QString staff = text(h, u"담당코드"_s).trimmed();
            if (!staff.isEmpty())
                r.staffName = text(Db::scalar(u"SELECT 담당자명 FROM 직원관리 WHERE 담당코드 = ?"_s, {staff})).trimmed();
            // Balances are filled only for a slip with a partner: the balance before this slip
            // plus what SlipKind says this kind, unpaid amount and payment add.
            if (!r.partnerCode.isEmpty()) {
                const Money before = cls거래처집계전표().Proc직전미수금검색_조회용(r.partnerCode, r.workDate, slipNo);
                r.balanceBefore = before;
                r.balanceAfter = before + SlipKind::balanceEffect(r.kind, money(h, u"미대금"_s), money(h, u"결제"_s));
            }
        }
    }
    QSqlQuery lines = Db::run(u"SELECT 제품명, 수량, 거래단가, 거래금액 FROM 입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0 "
                              "ORDER BY 일련번호"_s,
                              {r.workDate, slipNo});
    while (lines.next()) {
        ReceiptLine l{text(lines.value(0)).trimmed(), toDouble(lines.value(1)), money(lines.value(2)), money(lines.value(3))};
        // A stored line amount of zero is recomputed from price and quantity, e.g. 1200 × 2.5
        // gives 3000 after rounded(0); lines with zero price keep zero.
        if (l.amount.isZero() && !l.unitPrice.isZero())
            l.amount = (l.unitPrice * l.qty).rounded(0);
        r.lines << l;
    }
    if (!haveHeader && r.lines.isEmpty())
        return false;
    // Runs after the header is read and before cards and points, which never touch received or
    // change.
    normalizeTender(r);

    // Card approvals paid towards the slip (its reference is date and number).
    QSqlQuery cards = Db::run(u"SELECT 카드번호, 승인번호, 발급사, 할부개월, 금액, 거래금액, 카드번호암호 FROM 신용결제마스터 "
                              "WHERE 전표정보 = ? AND 전문구분코드 IN (0, 11) AND 승인결과 = 0 AND 응답거래제어코드 IN (2, 3) "
                              "AND Del_Chk = 0 AND COALESCE(Chk_Memo, '') <> '승인취소' ORDER BY 결제코드"_s,
                              {QString(r.workDate + slipNo)});
    // Only approvals linked by the date-plus-number reference that pass every status filter above
    // are listed, in payment-code order.
    while (cards.next()) {
        // The sealed number where this folder holds its key, else the masked column.
        const QString column = text(cards.value(0)).trimmed();
        const QString opened = CardVault::plain(column, text(cards.value(6)));
        ReceiptCard c{opened.isEmpty() ? column : opened, text(cards.value(1)).trimmed(), text(cards.value(2)).trimmed(),
                      text(cards.value(3)).trimmed(), money(cards.value(4))};
        // Falls back to the second amount column when the first is zero.
        if (c.amount.isZero())
            c.amount = money(cards.value(5));
        r.cards << c;
    }

    // A slip with no partner, or with one of the two unregistered partner codes, counts as
    // anonymous.
    const bool anonymous = r.partnerCode.isEmpty() || r.partnerCode == QString::fromUtf8(Partners::미등록매출처)
                           || r.partnerCode == QString::fromUtf8(Partners::미등록매입처);
    if (!r.partnerCode.isEmpty()) {
        QSqlQuery p = Db::run(u"SELECT 거래처명, 현재포인트 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {r.partnerCode});
        // The point balance is read for any partner row found, but the name and the registered
        // flag are set only for a real partner.
        if (p.next()) {
            if (!anonymous)
                r.partnerName = text(p.value(0)).trimmed();
            r.pointsTotal = qint64(std::llround(toDouble(p.value(1))));
            r.registeredCustomer = !anonymous;
        }
    }
    // Point history is summed only for registered customers; anonymous slips keep zero earned and
    // no mileage discount.
    if (r.registeredCustomer) {
        const double pointValue = s(u"sc1점환산금액"_s).toDouble();
        QSqlQuery pts = Db::run(u"SELECT 사용구분, 사용점수, 환산단가 FROM 사은점수이력 WHERE 작업일자 = ? AND 작업번호 = ? "
                                "AND 거래처코드 = ? AND Del_Chk = 0"_s,
                                {r.workDate, slipNo, r.partnerCode});
        while (pts.next()) {
            const double points = toDouble(pts.value(1));
            // Use type 0 adds rounded points to earned; any other type turns points into a
            // discount at the row's unit price, else the configured point value. Example: 500
            // points at unit 0 with a setting of 10 adds 5000. The absolute value makes negative
            // stored points count the same as positive ones.
            if (toInt(pts.value(0)) == 0) {
                r.pointsEarned += qint64(std::llround(points));
            } else {
                Money unit = money(pts.value(2));
                if (unit.isZero())
                    unit = Money::fromDouble(pointValue);
                r.mileageDiscount += unit * std::abs(points);
            }
        }
    }
    *out = r;
    return true;
}

namespace {
// The number of an approval record, opened from its sealed form; the masked
// column where this program folder has no key for it.
QString storedNumber(const QSqlRecord &r)
{
    // The stored column as read, used whenever CardVault returns nothing for it.
    const QString column = text(r, u"카드번호"_s).trimmed();
    const QString number = CardVault::plain(column, text(r, u"카드번호암호"_s));
    return number.isEmpty() ? column : number;
}
}

// Returns Missing without touching out or printCount when no record has this code.
CardState loadCard(const QString &paymentCode, CardSlip *out, int *printCount)
{
    QSqlQuery q = Db::run(u"SELECT 결제일자, 결제시간, 전문구분코드, 발급사, 매입사, 알림, 카드번호, 할부개월, 거래금액, 금액, "
                          "승인번호, 가맹점번호, 전표정보, 결제아이디, 인쇄횟수, 승인결과, 응답거래제어코드, Chk_Memo, 카드번호암호 "
                          "FROM 신용결제마스터 WHERE 결제코드 = ?"_s,
                          {paymentCode});
    if (!q.next())
        return CardState::Missing;
    const QSqlRecord r = q.record();
    CardSlip c;
    c.date = text(r, u"결제일자"_s).trimmed();
    c.time = text(r, u"결제시간"_s).trimmed();
    c.messageType = toInt(r, u"전문구분코드"_s);
    c.issuer = text(r, u"발급사"_s).trimmed();
    c.acquirer = text(r, u"매입사"_s).trimmed();
    c.message = text(r, u"알림"_s).trimmed();
    c.cardNumber = storedNumber(r);
    c.installment = text(r, u"할부개월"_s).trimmed();
    c.amount = money(r, u"금액"_s);
    // A zero first amount falls back to the second amount column.
    if (c.amount.isZero())
        c.amount = money(r, u"거래금액"_s);
    c.approvalNo = text(r, u"승인번호"_s).trimmed();
    c.merchantNo = text(r, u"가맹점번호"_s).trimmed();
    c.slipRef = text(r, u"전표정보"_s).trimmed();
    c.paymentId = text(r, u"결제아이디"_s).trimmed();
    const int count = toInt(r, u"인쇄횟수"_s);
    // printCount is optional; the count still decides the reprint flag either way.
    if (printCount)
        *printCount = count;
    // A print count of 1 is the first print; only 2 or more marks the slip as a reprint.
    c.reprint = count > 1;
    const Merchant m = merchant();
    c.merchantName = m.name;
    c.merchantBizNo = m.bizNo;
    c.terminalNo = m.terminal;
    c.merchantOwner = m.owner;
    c.merchantTel = m.tel;
    c.merchantAddress = m.address;
    *out = c;
    const int control = toInt(r, u"응답거래제어코드"_s);
    // The failure test comes first, so a failed record that also carries the cancellation memo
    // reports Failed, not Cancelled.
    if (toInt(r, u"승인결과"_s) != 0 || (control != 2 && control != 3))
        return CardState::Failed;
    if (text(r, u"Chk_Memo"_s).trimmed() == u"승인취소"_s)
        return CardState::Cancelled;
    return CardState::Ok;
}

IdentityKind identityKindOf(const QString &identity)
{
    // Only digits count, so dashes and spaces in the stored number don't change the length tests.
    QString d;
    for (QChar c : identity)
        if (c.isDigit())
            d += c;
    // Length tests run before the leading-zero test: 13 digits are Resident and 14 or more are
    // Card even when they start with 0. Eleven digits starting with 0 are Phone; 10 digits not
    // starting with 0 are Business; any other shape falls back to Phone.
    if (d.size() == 13)
        return IdentityKind::Resident;
    if (d.size() >= 14)
        return IdentityKind::Card;
    if (d.startsWith(u'0'))
        return IdentityKind::Phone;
    if (d.size() == 10)
        return IdentityKind::Business;
    return IdentityKind::Phone;
}

QList<CashReceiptSlip> loadCashReceipts(const QString &key)
{
    const QString cols = u"SELECT 전표일련번호, 할부개월, 신용확인종류, 카드번호, 거래금액, 금액, 승인번호, 결제일자, 결제시간, "
                         "전문구분코드, 알림, 승인결과, 응답거래제어코드, 카드번호암호 FROM 신용결제마스터 "_s;
    // The key is first tried as a payment code, giving at most one record in the usual case.
    QSqlQuery q = Db::run(cols + u"WHERE 결제코드 = ?"_s, {key});
    QList<QSqlRecord> rows;
    while (q.next())
        rows << q.record();
    // Only when no record has that payment code is the key read as a slip reference, taking every
    // approval or cancellation record of types 27 and 28.
    if (rows.isEmpty()) {
        QSqlQuery all = Db::run(cols + u"WHERE 전표정보 = ? AND 전문구분코드 IN (27, 28) ORDER BY 결제코드"_s, {key});
        while (all.next())
            rows << all.record();
    }
    QList<CashReceiptSlip> out;
    if (rows.isEmpty())
        return out;
    // Merchant data is read once for all slips, and only when records exist.
    const Merchant m = merchant();
    for (const QSqlRecord &r : rows) {
        const int control = toInt(r, u"응답거래제어코드"_s);
        if (toInt(r, u"승인결과"_s) != 0 || (control != 2 && control != 3))
            continue; // nothing was issued
        CashReceiptSlip c;
        c.messageType = toInt(r, u"전문구분코드"_s);
        c.identity = storedNumber(r);
        c.identityKind = identityKindOf(c.identity);
        // The business flag follows the identity shape alone.
        c.business = c.identityKind == IdentityKind::Business;
        c.slipSerial = text(r, u"전표일련번호"_s).trimmed();
        c.amount = money(r, u"금액"_s);
        if (c.amount.isZero())
            c.amount = money(r, u"거래금액"_s);
        c.approvalNo = text(r, u"승인번호"_s).trimmed();
        c.date = text(r, u"결제일자"_s).trimmed();
        c.time = text(r, u"결제시간"_s).trimmed();
        c.message = text(r, u"알림"_s).trimmed();
        c.merchantName = m.name;
        c.merchantBizNo = m.bizNo;
        c.terminalNo = m.terminal;
        c.merchantOwner = m.owner;
        c.merchantTel = m.tel;
        c.merchantAddress = m.address;
        out << c;
    }
    return out;
}
}
