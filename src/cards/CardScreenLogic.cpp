/*
 * Runs the card terminal screens: card approval and cancellation, cash receipt, cheque inquiry
 * with its list for a day, and merchant download. Reader text is parsed into a CardSwipe, which
 * each object keeps only until it builds a request; the swipe is wiped before the request is sent,
 * and the approval screen also wipes it on destruction. Each submit runs validate first, asks for
 * confirmation (except for a cheque inquiry), fills a CardRequest and hands it to m_system's
 * Action승인, then reads the outcome from last(). Card slips are reprinted through
 * services().cardSlips.
 */
#include "cards/CardScreenLogic.h"
#include "cards/CardMask.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Services.h"
#include "core/ValueUtility.h"
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kTitle = u"메세지"_s;
void warn(const QString &text) { inform(kTitle, text, MsgIcon::Warning); }
// The text is overwritten with spaces and then emptied.
void wipeText(QString &s)
{
    s.fill(QLatin1Char(' '));
    s.clear();
}
}

// ---- reader data -------------------------------------------------------

CardSwipe CardSwipe::parse(const QString &text)
{
    CardSwipe s;
    QString t = text.trimmed();
    // One leading ';' or '%' and one trailing '?' are removed before the text is split at '='.
    if (t.startsWith(u';') || t.startsWith(u'%'))
        t.remove(0, 1);
    if (t.endsWith(u'?'))
        t.chop(1);
    const int eq = int(t.indexOf(u'='));
    // Text without '=' is treated as typed. The number is kept only when it is all digits, and
    // expiry and raw stay empty.
    if (eq < 0) {
        s.number = CardMask::digits(t) == t ? t : QString();
        s.fromReader = false;
        return s;
    }
    s.number = t.left(eq);
    s.expiry = t.mid(eq + 1, 4);
    s.raw = t;
    // For ";1234567890123456=2512…?", number is the 16 digits, expiry is "2512" and raw is the
    // text without the sentinels. A non-digit number is not from the reader.
    s.fromReader = !s.number.isEmpty() && CardMask::digits(s.number) == s.number;
    static const QRegularExpression yymm(u"^\\d\\d(0[1-9]|1[0-2])$"_s);
    // An expiry that is not YYMM with a month from 01 to 12 is dropped, and validate then refuses
    // it.
    if (!yymm.match(s.expiry).hasMatch())
        s.expiry.clear();
    wipeText(t);
    return s;
}

void CardSwipe::wipe()
{
    wipeText(number);
    wipeText(expiry);
    wipeText(raw);
    fromReader = false;
}

// ---- card approval -----------------------------------------------------

CardApprovalLogic::CardApprovalLogic() = default;
// The destructor wipes the swipe so the number does not stay in memory after the screen goes away.
CardApprovalLogic::~CardApprovalLogic() { m_swipe.wipe(); }

QString CardApprovalLogic::modeLabel() { return cls신용결제시스템::ActionDefalutLoad().modeLabel; }

QStringList CardApprovalLogic::monthChoices()
{
    // The choices are "00" and then "02" to "12"; "01" is not offered.
    QStringList m{u"00"_s};
    for (int i = 2; i <= 12; ++i)
        m << QString::number(i).rightJustified(2, u'0');
    return m;
}

QString CardApprovalLogic::operationLabel() const
{
    return operation == Operation::Approve ? u"승인요청(INS)"_s : u"승인취소요청(INS)"_s;
}

void CardApprovalLogic::setReaderData(const QString &text)
{
    // The previous read is wiped before it is replaced.
    m_swipe.wipe();
    m_swipe = CardSwipe::parse(text);
}

void CardApprovalLogic::clearCard() { m_swipe.wipe(); }

QString CardApprovalLogic::cardShown() const { return CardMask::card(m_swipe.number); }

bool CardApprovalLogic::validate()
{
    m_matchedCode.clear();
    if (m_swipe.number.isEmpty() && m_swipe.raw.isEmpty()) {
        warn(u"카드리더기로 읽으셔야 합니다"_s);
        return false;
    }
    if (!m_swipe.fromReader) {
        warn(u"카드번호는 꼭 카드리더기에 읽으셔야 합니다"_s);
        return false;
    }
    if (m_swipe.expiry.isEmpty()) {
        warn(u"카드정보는 꼭 카드리더기에 읽으셔야 합니다"_s);
        return false;
    }
    // A card number must have 13 to 19 digits.
    if (m_swipe.number.size() < 13 || m_swipe.number.size() > 19) {
        warn(u"카드번호를 정확히 입력하여 주십시오"_s);
        return false;
    }
    if (amount < Money::won(1000)) {
        warn(u"결제금액은 1,000원 이상 입력하여 주십시오"_s);
        return false;
    }
    if (!monthChoices().contains(months)) {
        warn(u"할부개월을 입력하세요."_s);
        return false;
    }
    // A cancellation must resolve to an earlier payment through Fun일치체크. The result is cleared
    // when it points at a cash receipt (type 27), a blank approval number, or a date that does not
    // parse.
    if (operation == Operation::Cancel) {
        const QString date = WorkDate::strip(approvalDate);
        m_matchedCode = m_system.Fun일치체크(approvalNo, m_swipe.number, amount, date);
        // This screen cancels card payments; a cash receipt is cancelled in 신용결제관리.
        cls신용결제데이터 matched;
        if (!m_matchedCode.isEmpty() && matched.RecordSelect(m_matchedCode) && matched.전문구분코드 == 27)
            m_matchedCode.clear();
        if (approvalNo.trimmed().isEmpty() || !WorkDate::toDate(date).isValid() || m_matchedCode.isEmpty()) {
            warn(u"승인시의 정보와 일치하지 않습니다!"_s);
            return false;
        }
    }
    return true;
}

bool CardApprovalLogic::submit()
{
    m_approvalNumber.clear();
    m_paymentCode.clear();
    if (!validate())
        return false;
    const bool cancel = operation == Operation::Cancel;
    if (!ask(kTitle, cancel ? u"승인취소 요청을 하시겠습니까?"_s : u"승인요청을 하시겠습니까?"_s)) {
        // Declining still wipes the swipe, so the card must be read again.
        m_swipe.wipe();
        return false;
    }
    CardRequest r;
    r.cardNumber = m_swipe.number;
    r.expiry = m_swipe.expiry;
    r.swiped = m_swipe.raw;
    r.amount = amount;
    r.months = months;
    // A cancellation is sent as type 1 and carries the original approval number and date in ref1
    // and ref2.
    r.messageType = cancel ? 1 : 0;
    r.ref1 = cancel ? approvalNo.trimmed() : QString();
    r.ref2 = cancel ? WorkDate::strip(approvalDate) : QString();
    r.slipRef = slipRef;
    // The card is read once per request.
    m_swipe.wipe();
    m_approvalNumber = m_system.Action승인(r);
    // The payment code is taken from last() whether or not an approval number came back.
    m_paymentCode = m_system.last().paymentCode;
    return !m_approvalNumber.isEmpty();
}

bool CardApprovalLogic::reprint()
{
    // The code is this session's payment code when the last request was approved. Otherwise it is
    // the newest type 0, 1, 11 or 12 record with the typed approval number and date.
    QString code = m_system.last().approved ? m_paymentCode : QString();
    if (code.isEmpty() && !approvalNo.trimmed().isEmpty())
        code = ValueUtility::text(Db::scalar(u"SELECT 결제코드 FROM 신용결제마스터 WHERE 승인번호 = ? AND 결제일자 = ? "
                                             "AND 전문구분코드 IN (0, 1, 11, 12) ORDER BY 결제코드 DESC LIMIT 1"_s,
                                             {approvalNo.trimmed(), WorkDate::strip(approvalDate)}));
    cls신용결제데이터 d;
    if (code.isEmpty()) {
        inform(kTitle, u"승인된 내역이 존재하지 않습니다."_s);
        return false;
    }
    if (!d.Fun재출력가능여부(code))
        return false;
    // The print count is raised before printing, even when no slip printer is installed.
    d.Action출력횟수Up(code);
    if (services().cardSlips)
        services().cardSlips->printCardSlip(code, true);
    return true;
}

QString CardApprovalLogic::resultText() const
{
    return m_approvalNumber.isEmpty() ? QString() : u"승인번호 : "_s + m_approvalNumber;
}

// ---- cash receipt ------------------------------------------------------

QStringList CashReceiptLogic::kindNames() { return {u"핸드폰번호"_s, u"주민번호"_s, u"카드번호"_s, u"사업자번호"_s}; }
QStringList CashReceiptLogic::purposeCodes() { return {u"01"_s, u"02"_s}; }

void CashReceiptLogic::setIdentity(const QString &text)
{
    m_swipe.wipe();
    wipeText(m_identity);
    m_swipe = CardSwipe::parse(text);
    // A reader swipe supplies its number; typed text is cut to its digits.
    m_identity = m_swipe.fromReader ? m_swipe.number : CardMask::digits(text);
}

QString CashReceiptLogic::identityShown() const { return CardMask::identity(kind, m_identity); }

bool CashReceiptLogic::validate()
{
    if (cancel) {
        warn(u"현금영수증 취소는 [결제관리하기] 메뉴에서 직접 해주시기 바랍니다"_s);
        return false;
    }
    if (kind == Card && !m_swipe.fromReader) {
        warn(u"신용카드로 본인확인을 하실 경우,\n카드리더기에 직접 카드를 읽어서 확인하셔야 합니다"_s);
        return false;
    }
    const qsizetype n = m_identity.size();
    // Phone needs 10 or 11 digits starting with "01", resident 13, business 10 and card 13 to 19.
    // Example: "0101234567" passes as a phone number.
    const bool good = (kind == Phone && n >= 10 && n <= 11 && m_identity.startsWith(u"01"_s))
        || (kind == Resident && n == 13) || (kind == Business && n == 10) || (kind == Card && n >= 13 && n <= 19);
    if (!good) {
        warn(kindNames().value(kind) + u"를 정확히 입력하여 주십시오"_s);
        return false;
    }
    // A cash receipt needs at least 5,000 won.
    if (amount < Money::won(5000)) {
        warn(u"결제금액은 5,000원 이상 입력하여 주십시오"_s);
        return false;
    }
    return true;
}

bool CashReceiptLogic::submit()
{
    m_handOff.clear();
    m_approvalNumber.clear();
    if (!validate())
        return false;
    if (!ask(kTitle, u"승인요청을 하시겠습니까?"_s))
        return false;
    CardRequest r;
    r.cardNumber = m_identity;
    r.swiped = m_swipe.fromReader ? m_swipe.raw : QString();
    r.keyed = !m_swipe.fromReader;
    r.amount = amount;
    r.messageType = 27;
    // Entry 0 means read by the reader and 2 means typed. purpose is clamped to 0 or 1, one value
    // for each of the two purposeCodes.
    r.entry = m_swipe.fromReader ? 0 : 2;
    r.sub = qBound(0, purpose, 1);
    r.identityKind = kind;
    r.previousKind = previousKind;
    r.slipRef = slipRef;
    m_swipe.wipe();
    m_approvalNumber = m_system.Action승인(r);
    if (!m_approvalNumber.isEmpty())
        m_handOff = m_approvalNumber + u"@"_s + m_identity;
    return !m_approvalNumber.isEmpty();
}

// ---- cheque inquiry ----------------------------------------------------

bool ChequeInquiryLogic::validate()
{
    const QString n = chequeNumber.trimmed();
    // A cheque number must be at least 8 characters, all digits, and the amount must be above
    // zero.
    if (n.size() < 8 || CardMask::digits(n) != n) {
        warn(u"수표번호를 정확히 입력하여 주십시오"_s);
        return false;
    }
    if (amount <= Money()) {
        warn(u"수표금액을 입력하여 주십시오"_s);
        return false;
    }
    return true;
}

bool ChequeInquiryLogic::submit()
{
    m_result.clear();
    if (!validate())
        return false;
    CardRequest r;
    r.cardNumber = chequeNumber.trimmed();
    r.amount = amount;
    r.messageType = 21;
    r.entry = 2;
    r.sub = 2;
    r.keyed = true;
    m_system.Action승인(r);
    m_result = m_system.last().shown;
    // The shown text is kept either way; success means status 0.
    return m_system.last().status == 0;
}

ChequeInquiryModel::ChequeInquiryModel(QObject *parent) : QAbstractTableModel(parent) {}

void ChequeInquiryModel::load(const QString &date)
{
    // The reset brackets the reload. A database error is swallowed and leaves the list empty.
    beginResetModel();
    m_rows.clear();
    try {
        QSqlQuery q = Db::run(u"SELECT 결제시간, 카드번호, 거래금액, 오류내용, 승인결과, 응답거래제어코드, Up_Date FROM 신용결제마스터 "
                              "WHERE 전문구분코드 = 21 AND 결제일자 = ? AND Del_Chk = 0 ORDER BY 결제코드 DESC"_s,
                              {WorkDate::strip(date)});
        while (q.next()) {
            Row r;
            const QString t = ValueUtility::text(q.value(0));
            // A six-character 결제시간 becomes HH:MM:SS; otherwise the text of Up_Date from its
            // twelfth character on is used.
            r.time = t.size() == 6 ? t.left(2) + u":"_s + t.mid(2, 2) + u":"_s + t.mid(4) : ValueUtility::text(q.value(6)).mid(11);
            r.number = ValueUtility::text(q.value(1));
            r.amount = Money::fromDb(q.value(2));
            r.result = ValueUtility::text(q.value(3));
            const int control = ValueUtility::toInt(q.value(5));
            // This is the same good test used in the approval history: result 0 and control 2 or
            // 3.
            r.good = ValueUtility::toInt(q.value(4)) == 0 && (control == 2 || control == 3);
            m_rows << r;
        }
    } catch (const SqlError &) {
    }
    endResetModel();
}

int ChequeInquiryModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int ChequeInquiryModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 4; }

QVariant ChequeInquiryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return r.time;
        case 1: return r.number;
        case 2: return r.amount.format();
        case 3: return r.result;
        }
    }
    // Only the amount column is right-aligned. UserRole returns the good flag for any column of
    // the row.
    if (role == Qt::TextAlignmentRole && index.column() == 2)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::UserRole)
        return r.good;
    return {};
}

QVariant ChequeInquiryModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList h = {u"시간"_s, u"수표번호"_s, u"금액"_s, u"조회결과"_s};
    return h.value(section);
}

// ---- merchant download -------------------------------------------------

bool MerchantDownloadLogic::download()
{
    const QString t = terminal.trimmed();
    // The terminal number must be non-empty and all digits; bizNo is passed as typed.
    if (t.isEmpty() || CardMask::digits(t) != t) {
        warn(u"단말기번호를 정확히 입력하여 주십시오"_s);
        return false;
    }
    cls신용결제시스템 sys;
    if (!sys.Action다운로드(t, bizNo))
        return false;
    inform(kTitle, u"가맹점 정보를 다운받았습니다."_s);
    return true;
}

bool MerchantDownloadLogic::load(Shown *out, bool quiet)
{
    cls신용결제시스템 sys;
    Shown s;
    s.terminal = sys.Fun단말기번호();
    // An empty terminal number means there is no downloaded merchant, so the output is reset.
    // quiet suppresses the message.
    if (s.terminal.isEmpty()) {
        *out = {};
        if (!quiet)
            inform(kTitle, u"가맹점 정보가 존재하지 않습니다. 다운후 다시 조회바랍니다"_s);
        return false;
    }
    s.name = sys.Fun가맹점명();
    s.bizNo = sys.Fun가맹점사업자등록번호();
    s.owner = sys.Fun가맹점대표();
    s.address = sys.Fun가맹점주소();
    *out = s;
    return true;
}
