/*
 * Sends card, debit, cheque and cash-receipt requests to the card network and keeps each request
 * and its answer in 신용결제마스터. Action승인 is the single path: it checks for a repeated cancellation,
 * picks the serial and the repeat flag from the newest record, builds the record with
 * BuildRequest, and saves it before ConfigureNetwork and the library call. It then accepts the
 * answer only if it echoes this request, saves the outcome, and tells the cashier. Action승인취소 and
 * the automatic cancellation after a late issuer reply both re-enter Action승인 with a cancel type.
 * Every path leaves its outcome in m_last for last().
 */
#include "cards/cls신용결제시스템.h"
#include "cards/CardMask.h"
#include "cards/CardVault.h"
#include "cards/van/VanClient.h"
#include "cards/van/VanWire.h"
#include "core/Clock.h"
#include "core/Cp949.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// Title of every box shown through report.
const QString kTitle = u"메세지"_s;
// Shown for any failure without a more specific message: an unknown message type, a record that
// cannot be saved, an unknown transport status.
const QString kOtherFailure = u":: 승인도중 오류가 발생하였습니다."_s;
const QString kUnclear = u"카드사와의 통신에 장애가 발생하였습니다. 카드승인 여부가 불분명하오니, 카드사에 꼭 확인하여 보시기 바랍니다"_s;

// Fills the text with spaces before clearing it, so the old characters are overwritten in place
// rather than just released.
void wipeText(QString &s)
{
    s.fill(QLatin1Char(' '));
    s.clear();
}

// Short text, code text and message of a transport status.
struct Failure
{
    QString shortText;
    QString message;
};
// shortText becomes the box title and the record's 오류내용; message is the box body. Any status not
// listed gets the generic pair.
Failure failureOf(int status)
{
    switch (status) {
    case VanClient::ConnectFailed:
        return {u"Kis정보통신 접속오류"_s,
                u"오류 - 10\n\n(주)Kis정보통신과 접속이 되지 않습니다. 관리자에게 문의하시기 바랍니다"_s};
    case VanClient::LineError:
        return {u"실거래 전문 전송시 네트웍상의 에러"_s, u"오류 - 20\n\n실거래 전문 전송시 네트웍상의 에러가 발생하였습니다."_s};
    case VanClient::NoEnq:
        return {u"Kis정보통신으로 ENQ받지 못함"_s,
                u"오류 - 23\n\n(주)Kis정보통신과 네트웍이 원할히 접속되지 않았습니다.\n\n"
                "카드사에 문의하여 승인이 되었는지 여부를 꼭 확인하여 주시기 바랍니다"_s};
    case VanClient::NoAnswer:
        return {u"카드사 통신장애"_s, u"오류 - 30\n\n"_s + kUnclear};
    default:
        return {u"ERROR"_s, kOtherFailure};
    }
}

// Returns an empty string when the answer has fewer fields than i, so a short answer reads as
// blank fields, not as an error.
QString fieldText(const QList<QByteArray> &f, int i) { return i < f.size() ? Cp949::decode(f.at(i)).trimmed() : QString(); }

// Which answer field fills which column.
enum AnswerField {
    // The order is the order of the answer's FS fields; the simulator's reply builds them in the
    // same order, with Notice3 sent empty.
    A_Terminal = 0,
    A_Result,
    A_ApprovalNo,
    A_Date,
    A_Time,
    A_Issuer,
    A_Acquirer,
    A_MerchantNo,
    A_Message,
    A_Notice1,
    A_Notice3,
    A_Amount,
    A_Count
};

// Bytes each answer field may hold; an answer with a longer field is not an
// answer of this protocol.
constexpr int kAnswerSize[A_Count] = {16, 4, 12, 8, 6, 20, 20, 15, 80, 80, 80, 12};

// Fields past A_Amount may hold up to 80 bytes. An empty list fits.
bool answerFits(const QList<QByteArray> &f)
{
    for (int i = 0; i < f.size(); ++i)
        if (f.at(i).size() > (i < A_Count ? kAnswerSize[i] : 80))
            return false;
    return true;
}

// An empty string is not digits, so callers must allow empty values themselves.
bool digitsOnly(const QString &s)
{
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return !s.isEmpty();
}

// Merchant items of the download and the bytes each may hold.
int merchantItemSize(const QString &code)
{
    // Returns 0 for any code not listed; the download skips such items instead of storing them.
    if (code == u"201"_s || code == u"208"_s)
        return 16;
    if (code == u"204"_s)
        return 40;
    if (code == u"205"_s)
        return 100;
    if (code == u"206"_s)
        return 30;
    if (code == u"207"_s)
        return 10;
    return 0;
}
}

void CardRequest::wipe()
{
    // The card number and references are kept, because a copied request may still be used for an
    // automatic cancellation.
    wipeText(expiry);
    wipeText(swiped);
    wipeText(pin);
}

const QStringList &cls신용결제시스템::요청코드표()
{
    // The index is the message type, for example 0 is D1, 1 is D2, 11 is E1, 12 is E2, 21 is CI,
    // 27 is CC and 28 is CR; types 1, 12 and 28 are the cancellations that Fun취소여부확인 looks for.
    static const QStringList t = {u"D1"_s, u"D2"_s, u"d1"_s, u"d2"_s, u"D3"_s, u"D4"_s, u"d4"_s, u"d5"_s, u"d6"_s, u"d7"_s, u"D7"_s,
                                  u"E1"_s, u"E2"_s, u"e1"_s, u"e2"_s, u"E9"_s, u"MQ"_s, u"MS"_s, u"MR"_s, u"M3"_s, u"M4"_s, u"CI"_s,
                                  u"G9"_s, u"MI"_s, u"SD"_s, u"E8"_s, u"MM"_s, u"CC"_s, u"CR"_s, u"c1"_s, u"c2"_s};
    return t;
}

const QStringList &cls신용결제시스템::입력구분표()
{
    // Index 0, "=", is the value BuildRequest uses for an out-of-range entry and the one the
    // cancellation paths set.
    static const QStringList t = {u"="_s, u"R"_s, u"P"_s, u"Q"_s, u"p"_s, u"q"_s};
    return t;
}

const QStringList &cls신용결제시스템::세부구분표()
{
    // Action승인취소 looks up the second character of a stored 요청거래제어코드 here to recover the sub
    // position.
    static const QStringList t = {u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"G"_s, u"H"_s, u"I"_s, u"J"_s};
    return t;
}

QString cls신용결제시스템::요청코드(int t)
{
    const QStringList &c = 요청코드표();
    // An out-of-range type gives an empty code, which Action승인 refuses before anything is saved.
    return t >= 0 && t < c.size() ? c.at(t) : QString();
}

bool cls신용결제시스템::practiceMode() { return settings().store.num(u"신용카드연습모드"_s) == 1; }

void cls신용결제시스템::ConfigureNetwork()
{
    const IniSettings &ini = settings().ini;
    const bool practice = practiceMode();
    // With an empty practice address the client falls back to the local port below; a live address
    // must be configured.
    QString address = ini.text(practice ? u"VAN연습주소"_s : u"VAN주소"_s).trimmed();
    if (practice && address.isEmpty())
        address = u"127.0.0.1:19190"_s;
    VanClient::Config c;
    // An unparsable address leaves the host empty rather than aborting, so the failure shows up as
    // the normal connection-failure message and record.
    if (!VanClient::parseAddress(address, &c.host, &c.port))
        c.host.clear(); // nothing to reach: the call reports the connection failure
    int wait = ini.num(u"VAN응답대기"_s);
    // A missing or non-positive wait means 20 seconds. For example, 0 gives answerMs 20000 and
    // enqMs 3000, while 2 gives 2000 for both, since the ENQ wait never exceeds the answer wait.
    if (wait <= 0)
        wait = 20;
    c.answerMs = wait * 1000;
    c.enqMs = qMin(3000, c.answerMs);
    c.connectMs = 3000;
    VanClient::configure(c);
}

QByteArray cls신용결제시스템::BuildRequest(const CardRequest &req, const RequestParts &parts)
{
    const QStringList &entries = 입력구분표();
    const QStringList &subs = 세부구분표();
    VanWire::Header h;
    h.prefix = "PS";
    h.constant = "11111111";
    h.code = 요청코드(req.messageType).toLatin1();
    // A repeat, set when the newest record is still unfinished, goes with entry code R, except for
    // a cheque inquiry, which always uses its own entry code.
    h.entry = parts.repeat && req.messageType != 21 ? 'R' : entries.value(req.entry, u"="_s).at(0).toLatin1();
    h.sub = subs.value(req.sub, u"B"_s).at(0).toLatin1();
    h.serial = parts.serial.toLatin1();
    h.control = 'F';
    h.version = '1';
    const bool cheque = req.messageType == 21;
    // The leading mark is @ for keyed entry and A for swiped. For example, keyed card 1234 with
    // expiry 2512 and no reader data becomes "@1234=2512=9912". Cheques get neither the expiry nor
    // the "=9912" filler.
    QString card = (req.keyed ? u"@"_s : u"A"_s) + req.cardNumber.trimmed();
    if (!req.expiry.trimmed().isEmpty() && !cheque)
        card += u"="_s + req.expiry.trimmed();
    card += req.swiped.trimmed();
    if (req.swiped.trimmed().isEmpty() && !cheque)
        card += u"=9912"_s;
    QList<QByteArray> f;
    // Field order matters: the simulator reads the amount at index 2, the approval number being
    // cancelled at 4 and the PIN block at 7. The PIN block is sent only for types 11 and 12, and
    // the amount is sent in whole won.
    f << Cp949::encode(parts.terminal) << Cp949::encode(card) << QByteArray::number(req.amount.wholeWon())
      << req.months.trimmed().toLatin1() << Cp949::encode(req.ref1) << Cp949::encode(req.ref2)
      << Cp949::encode(parts.previous) << (req.messageType == 11 || req.messageType == 12 ? parts.pinBlock : QByteArray());
    // Overwrites the local copy holding the card data; the encoded bytes leave only inside the
    // returned record.
    card.fill(QLatin1Char(' '));
    return VanWire::build(h, f);
}

void cls신용결제시스템::report(const QString &text, bool problem)
{
    // Recorded before the box is shown, so last().shown holds the message even if the sink blocks.
    m_last.shown = text;
    inform(kTitle, text, problem ? MsgIcon::Warning : MsgIcon::Information);
}

QString cls신용결제시스템::Action승인(const QString &cardNumber, const QString &expiry, const QString &swiped, Money amount,
                                 const QString &months, int messageType, int entry, int sub, const QString &ref1,
                                 const QString &ref2, const QString &pin)
{
    CardRequest r;
    r.cardNumber = cardNumber;
    r.expiry = expiry;
    r.swiped = swiped;
    r.amount = amount;
    // An empty instalment value means lump sum, "00".
    r.months = months.isEmpty() ? u"00"_s : months;
    r.messageType = messageType;
    r.entry = entry;
    r.sub = sub;
    r.ref1 = ref1;
    r.ref2 = ref2;
    r.pin = pin;
    // A request without reader data is treated as keyed, so BuildRequest marks it @ and adds the
    // filler.
    r.keyed = swiped.trimmed().isEmpty();
    return Action승인(r);
}

QString cls신용결제시스템::Action승인(CardRequest &req)
{
    // Reset on every call, including the nested one for an automatic cancellation; the caller
    // saves and restores its own outcome around it.
    m_last = {};
    struct Wipe
    {
        CardRequest &r;
        // The destructor runs on every return below, so expiry, reader data and PIN are
        // overwritten however the call ends.
        ~Wipe() { r.wipe(); }
    } wipeLater{req};

    const int type = req.messageType;
    const bool cancel = cls신용결제데이터::isCancelType(type);
    if (요청코드(type).isEmpty()) {
        report(kOtherFailure, true);
        return {};
    }
    // 1. A second cancellation is refused before anything is sent.
    if (cancel && Fun취소여부확인(req.ref1, req.ref2)) {
        report(u"이미 취소된 건 입니다. 중복취소는 불가능합니다"_s, true);
        return {};
    }
    // 2. Serial, the newest record's state, the terminal number.
    cls신용결제데이터 rec;
    RequestParts parts;
    parts.serial = rec.FunNew일련번호();
    {
        cls신용결제데이터 newest;
        // Only the single highest 결제코드 is read. Its date, serial and response control become the
        // previous-transaction field, and an unfinished state there turns this request into a
        // repeat.
        const QString code = ValueUtility::text(Db::scalar(u"SELECT 결제코드 FROM 신용결제마스터 ORDER BY 결제코드 DESC LIMIT 1"_s));
        if (!code.isEmpty() && newest.RecordSelect(code)) {
            parts.repeat = newest.응답거래제어코드 == cls신용결제데이터::제어_미완료;
            parts.previous = newest.결제일자 + newest.일련번호 + QString::number(newest.응답거래제어코드);
        }
    }
    parts.terminal = Fun단말기번호(type);
    if (parts.terminal.isEmpty()) {
        report(u"다운받은 가맹점 정보가 존재하지 않습니다.\n\n가맹점 정보를 다운받으신 후, 다시 시도하시기 바랍니다"_s, true);
        return {};
    }
    // 3. Debit: the PIN leaves this program only as a PIN block.
    if (type == 11 || type == 12) {
        QByteArray card = req.cardNumber.trimmed().toLatin1();
        QByteArray pin = req.pin.trimmed().toLatin1();
        // A non-zero return means no PIN block was made, and the request stops before any record
        // exists.
        const int made = VB_C2_makepin(card, int(card.size()), pin, int(pin.size()), parts.pinBlock);
        VanWire::wipe(pin);
        if (made != 0) {
            report(u"비밀번호를 정확히 입력하여 주십시오"_s, true);
            return {};
        }
    }
    // 4. The request is on record before it is sent.
    QByteArray request = BuildRequest(req, parts);
    rec.결제일자 = Clock::workDate();
    rec.일련번호 = parts.serial;
    rec.카드번호 = req.cardNumber.trimmed(); // sealed and masked by the save
    rec.할부개월 = req.months.trimmed().isEmpty() ? u"00"_s : req.months.trimmed();
    rec.거래금액 = req.amount;
    rec.전문구분코드 = type;
    // Keeps bytes 13 and 14 of the built record; Action승인취소 later reads the second one back as the
    // sub code.
    rec.요청거래제어코드 = QString(QLatin1Char(request.at(13))) + QLatin1Char(request.at(14));
    rec.전거래구분코드 = req.previousKind;
    // Saved as unanswered and unfinished first, so a crash or hang during the call leaves a record
    // that makes the next request a repeat.
    rec.승인결과 = cls신용결제데이터::결과_응답없음;
    rec.응답거래제어코드 = cls신용결제데이터::제어_미완료;
    rec.신용확인종류 = req.identityKind;
    // For a cancellation this column holds the approval number being cancelled; Fun취소여부확인 searches
    // it to detect a second cancellation.
    rec.비밀번호 = cancel ? req.ref1 : QString();
    rec.전표정보 = req.slipRef;
    rec.전결제정보 = parts.previous;
    if (!rec.Action결제요청정보저장()) {
        VanWire::wipe(request);
        report(kOtherFailure, true);
        return {};
    }
    m_last.paymentCode = rec.결제코드;

    // 5. The call.
    ConfigureNetwork();
    QByteArray work;
    qint32 workInt = 0;
    // Pre-sized buffer of spaces for the library to fill; it is wiped as soon as the fields are
    // read.
    QByteArray answer(1024, ' ');
    sink().progress(type == 21 ? u"수표를 조회하고 있습니다....   잠시만 기다려주십시오"_s
                               : u"승인을 요청하고 있습니다....   잠시만 기다려주십시오"_s);
    // Request and PIN block are wiped right after the call, whatever its status.
    int status = VB_C2_approval(request, 300, work, workInt, answer);
    sink().progressDone();
    VanWire::wipe(request);
    VanWire::wipe(parts.pinBlock);

    // 6. The answer: the request's header layout, then FS fields.
    QList<QByteArray> f;
    int control = 0, result = 0;
    if (status == VanClient::Answered) {
        bool ok = false;
        const VanWire::Header h = VanWire::parseHeader(answer, &ok);
        f = VanWire::fields(answer);
        bool numeric = false;
        result = fieldText(f, A_Result).toInt(&numeric);
        // Only '1' to '3' count as a response control; anything else makes the answer rejected
        // below.
        control = h.control >= '1' && h.control <= '3' ? h.control - '0' : 0;
        // Only the answer to this very request counts: its serial, code,
        // terminal and amount, every field within its size. Anything else
        // leaves the request unanswered (the cashier checks with the card company).
        const bool ours = ok && h.code == 요청코드(type).toLatin1() && h.serial == parts.serial.toLatin1()
            && fieldText(f, A_Terminal) == parts.terminal
            && fieldText(f, A_Amount) == QString::number(req.amount.wholeWon());
        if (!ours || !numeric || control == 0 || !answerFits(f))
            status = VanClient::NoAnswer;
    }
    VanWire::wipe(answer);

    // 7. The answer on record.
    m_last.status = status;
    if (status != VanClient::Answered) {
        rec.승인결과 = status;
        // Nothing went out on a failed connection; otherwise the host may hold
        // the request and the next one goes as a repeat.
        rec.응답거래제어코드 = status == VanClient::ConnectFailed || status == VanClient::BadRequest ? 0 : cls신용결제데이터::제어_미완료;
        rec.오류내용 = failureOf(status).shortText;
        rec.Chk_Memo = u"요청오류"_s;
    } else {
        rec.승인결과 = result;
        rec.응답거래제어코드 = control;
        rec.승인번호 = fieldText(f, A_ApprovalNo);
        rec.결제시간 = fieldText(f, A_Time);
        rec.발급사 = fieldText(f, A_Issuer);
        rec.매입사 = fieldText(f, A_Acquirer);
        rec.가맹점번호 = fieldText(f, A_MerchantNo);
        rec.오류내용 = fieldText(f, A_Message);
        rec.알림 = fieldText(f, A_Notice1);
        rec.알림3 = fieldText(f, A_Notice3);
        rec.금액 = req.amount; // the answer's amount is the request's
        rec.Chk_Memo = rec.isApproved() ? u"정상"_s : u"요청오류"_s;
        // Only types 0 and 1 receive a payment id, and only when approved.
        if (rec.isApproved() && (type == 0 || type == 1))
            rec.결제아이디 = rec.New결제아이디(rec.결제일자);
    }
    m_last.result = rec.승인결과;
    m_last.control = rec.응답거래제어코드;
    m_last.approved = rec.isApproved();
    m_last.approvalNo = rec.승인번호;
    m_last.text = rec.오류내용;
    rec.Action결제결과정보저장();

    // 8. Tell the cashier.
    if (status != VanClient::Answered) {
        const Failure fail = failureOf(status);
        m_last.shown = fail.message;
        inform(fail.shortText, fail.message, MsgIcon::Critical);
        return {};
    }
    if (type == 21) {
        report(u"수표조회결과 ::: "_s + rec.오류내용, !m_last.approved);
        return {};
    }
    if (!m_last.approved) {
        // Either phrase in the host's message marks an issuer that answered late. A refusal
        // carrying an approval number is then cancelled automatically with its approval number and
        // date as references, provided the type has a cancel type.
        const bool late = rec.오류내용.contains(u"카드사 응답지연"_s) || rec.오류내용.contains(u"망상"_s);
        const int cancelType = cls신용결제데이터::cancelTypeOf(type);
        if (late && cancelType > 0 && !rec.승인번호.isEmpty()) {
            const CardOutcome original = m_last;
            report(u"카드사쪽에서 응답이 지연되었으므로, 자동으로 승인취소를 시작합니다"_s, true);
            // Copied before this call's wipe runs, so the nested request still has the expiry,
            // reader data and PIN; the nested call wipes its own copy.
            CardRequest c = req;
            c.messageType = cancelType;
            c.entry = 0;
            c.ref1 = rec.승인번호;
            c.ref2 = rec.결제일자;
            c.slipRef.clear();
            const QString cancelled = Action승인(c);
            const QString shown = m_last.shown;
            // The outcome stays that of the refused sale, with autoCancelled true when the
            // cancellation returned an approval number, and shown set to the cancellation's last
            // message.
            m_last = original;
            m_last.autoCancelled = !cancelled.isEmpty();
            m_last.shown = shown;
            return {};
        }
        report(u"승인실패! ::: 오류내용 - "_s + rec.오류내용, true);
        return {};
    }
    if (cancel) {
        // Marks the original approval cancelled and clears the slip reference of the matching
        // records, so their slip is no longer tied to the sale.
        rec.Action승인취소표시(req.ref2, req.ref1);
        Db::exec(u"UPDATE 신용결제마스터 SET 전표정보 = '' WHERE 전문구분코드 = 27 AND 전거래구분코드 = 7 "
                 "AND 승인번호 = ? AND 결제일자 = ?"_s,
                 {req.ref1, WorkDate::strip(req.ref2)});
        report(u"승인번호("_s + rec.승인번호 + u") ::: 승인취소가 성공적으로 이루어졌습니다"_s, false);
    } else {
        report(u"승인번호("_s + rec.승인번호 + u") ::: 승인이 성공적으로 이루어졌습니다"_s, false);
    }
    // 9. The card slip.
    if (printSlips && settings().store.num(u"카드출력"_s) == 1 && services().cardSlips)
        services().cardSlips->printCardSlip(rec.결제코드, false);
    return rec.승인번호;
}

QString cls신용결제시스템::Action승인취소(const QString &code, const QString &pin)
{
    cls신용결제데이터 r;
    // Deleted records count as not found. A type without a cancel type, or a record that was not
    // approved, gets the same message.
    const bool found = r.RecordSelect(code) && r.Del_Chk == 0;
    const int cancelType = found ? cls신용결제데이터::cancelTypeOf(r.전문구분코드) : -1;
    if (!found || cancelType < 0 || !r.isApproved()) {
        m_last = {};
        report(u"기존정보를 찾을 수 없습니다"_s, true);
        return {};
    }
    // The card is not at hand: the cancellation goes keyed with the number
    // opened from the record (the approval number and date identify the sale).
    CardRequest c;
    // An empty result means this PC cannot open the stored number, and nothing is sent.
    c.cardNumber = r.Fun카드번호();
    if (c.cardNumber.isEmpty()) {
        m_last = {};
        report(u"카드번호를 확인할 수 없어 승인취소를 할 수 없습니다.\n\n"
               "카드번호 암호키가 없는 PC입니다. 승인한 PC에서 취소하시기 바랍니다."_s,
               true);
        return {};
    }
    c.keyed = true;
    c.amount = r.거래금액;
    c.months = r.할부개월;
    c.messageType = cancelType;
    c.entry = 0;
    // Recovers the original sub code from the stored control code. If it is not in the table,
    // indexOf gives -1 and qMax turns that into 0, which is "B".
    c.sub = qMax(0, int(세부구분표().indexOf(r.요청거래제어코드.mid(1, 1))));
    c.ref1 = r.승인번호;
    c.ref2 = r.결제일자;
    c.pin = pin;
    c.identityKind = r.신용확인종류;
    c.previousKind = r.전거래구분코드;
    return Action승인(c);
}

bool cls신용결제시스템::Action다운로드(const QString &terminal, const QString &bizNo)
{
    m_last = {};
    cls신용결제데이터 rec;
    VanWire::Header h;
    h.prefix = "PS";
    h.constant = "11111111";
    h.code = "HD";
    h.entry = '=';
    h.sub = 'B';
    h.serial = rec.FunNew일련번호().toLatin1();
    h.control = 'F';
    h.version = '1';
    // The fields are program id, three constants, terminal number, and business number as digits
    // only. The simulator checks the first and the fifth of these.
    QByteArray request = VanWire::build(h, {"Vorn1.0", "10001", "70000001", "90000001", terminal.trimmed().toLatin1(),
                                            CardMask::digits(bizNo).toLatin1()});
    ConfigureNetwork();
    QByteArray answer(1024, ' ');
    sink().progress(u"가맹점 정보를 다운받고 있습니다....   잠시만 기다려주십시오"_s);
    const int status = VB_C2_download(request, qint32(request.size()), answer);
    sink().progressDone();
    m_last.status = status;
    if (status != VanClient::Answered) {
        const Failure fail = failureOf(status);
        m_last.shown = fail.message;
        inform(fail.shortText, fail.message, MsgIcon::Critical);
        return false;
    }
    const QList<QByteArray> f = VanWire::fields(answer);
    VanWire::wipe(answer);
    // Only known items within their sizes, and the terminal asked for.
    QList<QPair<QString, QString>> items;
    // The answer is a result code followed by code/value pairs, so a valid field count is odd. The
    // loop stops at the first failed check because fits is in its condition.
    bool fits = f.size() % 2 == 1;
    bool hasTerminal = false;
    for (int i = 1; fits && i + 1 < f.size(); i += 2) {
        const QString code = fieldText(f, i);
        const int size = merchantItemSize(code);
        if (size == 0)
            continue;
        fits = f.at(i + 1).size() <= size;
        const QString value = fieldText(f, i + 1);
        if (code == u"201"_s) {
            // The 201 item must echo the requested terminal. For example, the simulator's oversize
            // answer sends 9999999999 here and a 300-byte 204, and both checks reject it.
            fits = fits && value == terminal.trimmed();
            hasTerminal = true;
        }
        if (code == u"201"_s || code == u"207"_s || code == u"208"_s)
            fits = fits && (value.isEmpty() || digitsOnly(value));
        items << qMakePair(code, value);
    }
    // Nothing is stored unless the result is 0000, a 201 item was present and every known item
    // passed. The host's text is kept only when it is 80 bytes or less.
    if (fieldText(f, 0) != u"0000"_s || !hasTerminal || !fits || f.value(0).size() > 4) {
        m_last.text = f.value(1).size() <= 80 ? fieldText(f, 1) : QString();
        report(u")) 가맹점 정보가 잘못 입력되었습니다."_s, true);
        return false;
    }
    // Items are stored one by one, so a failure part-way leaves the earlier items updated.
    for (const auto &it : items)
        if (!rec.Action가맹점정보UpDate(it.first, it.second)) {
            report(kOtherFailure, true);
            return false;
        }
    m_last.approved = true;
    return true;
}

QString cls신용결제시스템::Fun단말기번호(int messageType)
{
    cls신용결제데이터 d;
    // CC and CR requests prefer the 208 item and fall back to the ordinary terminal code when it
    // is empty.
    if (messageType == 27 || messageType == 28) {
        const QString t = d.Fun가맹점항목(u"208"_s);
        if (!t.isEmpty())
            return t;
    }
    return d.Action단말기코드();
}

QString cls신용결제시스템::Fun가맹점명() { return cls신용결제데이터().Fun가맹점항목(u"204"_s); }
QString cls신용결제시스템::Fun가맹점주소() { return cls신용결제데이터().Fun가맹점항목(u"205"_s); }
QString cls신용결제시스템::Fun가맹점대표() { return cls신용결제데이터().Fun가맹점항목(u"206"_s); }

QString cls신용결제시스템::Fun가맹점사업자등록번호()
{
    const QString n = cls신용결제데이터().Fun가맹점항목(u"207"_s);
    if (n.isEmpty())
        return u"000-00-00000"_s;
    // A ten-digit number is formatted as 3-2-5, for example 1234567890 becomes 123-45-67890. Other
    // lengths are returned as stored, and an empty value gives an all-zero placeholder.
    return n.size() == 10 ? n.left(3) + u"-"_s + n.mid(3, 2) + u"-"_s + n.mid(5) : n;
}

bool cls신용결제시스템::Fun취소여부확인(const QString &approvalNo, const QString &approvalDate)
{
    // Without an approval number nothing can match, so it counts as not cancelled.
    if (approvalNo.trimmed().isEmpty())
        return false;
    const QString date = WorkDate::strip(approvalDate);
    // A refused cancellation is no cancellation; a later day's one is.
    return Db::exists(u"SELECT 1 FROM 신용결제마스터 WHERE 전문구분코드 IN (1, 12, 28) AND 응답거래제어코드 = 2 "
                      "AND 승인결과 = 0 AND 비밀번호 = ? AND 결제일자 >= ?"_s,
                      {approvalNo.trimmed(), date})
        || Db::exists(u"SELECT 1 FROM 신용결제마스터 WHERE 결제일자 = ? AND 승인번호 = ? AND CHK_MEMO = '승인취소'"_s,
                      {date, approvalNo.trimmed()});
}

// Checks for result 0 with response control 2 or 3, the same pair Fun일치체크 accepts as a good
// approval.
bool cls신용결제시스템::FUN정상카드건(const QString &code)
{
    return Db::exists(u"SELECT 1 FROM 신용결제마스터 WHERE 결제코드 = ? AND 승인결과 = 0 "
                      "AND (응답거래제어코드 = 2 OR 응답거래제어코드 = 3)"_s,
                      {code});
}

QString cls신용결제시스템::Fun일치체크(const QString &approvalNo, const QString &cardNumber, Money amount, const QString &date)
{
    const QString wanted = cardNumber.trimmed();
    // Either value empty gives no match before the database is touched.
    if (approvalNo.trimmed().isEmpty() || wanted.isEmpty())
        return {};
    Db::Rows rows;
    try {
        rows = Db::select(u"SELECT 결제코드, 카드번호, 카드번호암호, 전문구분코드, 신용확인종류 FROM 신용결제마스터 "
                          "WHERE 승인번호 = ? AND 거래금액 = ? AND 결제일자 = ? AND 전문구분코드 IN (0, 11, 27) AND 승인결과 = 0 "
                          "AND (응답거래제어코드 = 2 OR 응답거래제어코드 = 3) AND Del_Chk = 0 ORDER BY 결제코드 DESC"_s,
                          {approvalNo.trimmed(), amount.toDb(), WorkDate::strip(date)});
    } catch (const SqlError &) {
        return {};
    }
    for (const QVariantList &r : rows) {
        const QString stored = r.value(1).toString().trimmed();
        const int type = r.value(3).toInt(), kind = r.value(4).toInt();
        // Rows come newest first and the first match wins. The opened number is wiped on each
        // pass, whether or not it matched.
        QString number = CardVault::plain(stored, r.value(2).toString());
        // The opened number must also be the one the record shows; without
        // the key of the approving PC only the masked forms compare.
        const QString shown = CardVault::shown(stored, type, kind);
        const bool same = number.isEmpty() ? shown == CardVault::masked(type, kind, wanted)
                                           : number == wanted && shown == CardVault::masked(type, kind, number);
        wipeText(number);
        if (same)
            return r.value(0).toString();
    }
    return {};
}

bool cls신용결제시스템::Fun직접승인취소가능여부(const QString &code)
{
    // Any good approval not yet cancelled whose number this PC can open:
    // nothing of the card but its number is needed.
    cls신용결제데이터 r;
    // Also false for an already cancelled approval, found either by the record's own memo or by a
    // matching cancellation record.
    if (code.isEmpty() || !r.RecordSelect(code) || r.Del_Chk != 0 || !r.isApproved()
        || cls신용결제데이터::cancelTypeOf(r.전문구분코드) < 0 || r.Chk_Memo == u"승인취소"_s
        || Fun취소여부확인(r.승인번호, r.결제일자))
        return false;
    // The number is only opened to prove this PC holds the key, and it is wiped straight after.
    QString number = r.Fun카드번호();
    const bool readable = !number.isEmpty();
    wipeText(number);
    return readable;
}

CardScreenDefaults cls신용결제시스템::ActionDefalutLoad()
{
    CardScreenDefaults d;
    // Read from the settings each time, so a changed mode shows the next time a screen opens.
    d.modeLabel = practiceMode() ? u"연습모드"_s : u"실제사용모드"_s;
    d.months = u"00"_s;
    d.approvalDate = Clock::workDate();
    d.cardInUse = settings().store.num(u"신용카드"_s) == 1;
    return d;
}
