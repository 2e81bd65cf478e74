/*
 * Composes receipts and slips into the receipt file and prints them through ReceiptOutput.
 * Action영수증출력 picks the job: a card key prints a card slip, a cash key a cash-receipt slip, an
 * output kind of 3 the statement service, else the till receipt of the saved slip. The file is
 * reset before composing, blocks are appended, and report stores the send result in LastResult and
 * shows any error or warning through inform. Database errors from the loaders are caught and
 * shown, never passed on.
 */
#include "printing/cls출력.h"
#include "cards/cls신용결제시스템.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Services.h"
#include "printing/ReceiptFile.h"
#include "printing/ReceiptLayout.h"
#include "printing/ReceiptLoader.h"
#include "printing/ReceiptOutput.h"

using namespace Qt::Literals::StringLiterals;

namespace {
const QString ErrorTitle = u"프린터 에러"_s;
}

ReceiptOptions cls출력::Options(bool english) const
{
    ReceiptOptions o;
    o.narrow = Config.narrow;
    o.english = english;
    // Any non-zero receipt kind selects the statement title.
    o.statementTitle = Config.receiptKind != 0;
    return o;
}

bool cls출력::report(const SendResult &r)
{
    // LastResult is stored before any message, and a warning is shown only for a send that
    // succeeded.
    LastResult = r;
    if (!r.ok)
        inform(ErrorTitle, r.error, MsgIcon::Warning);
    else if (!r.warning.isEmpty())
        inform(u"영수증 출력"_s, r.warning, MsgIcon::Warning);
    return r.ok;
}

bool cls출력::fileError()
{
    SendResult r;
    r.error = u"영수증 파일("_s + ReceiptFile::path() + u")에 쓸 수 없습니다."_s;
    return report(r);
}

// fileError runs only when the append fails, and its false return ends the caller's chain.
bool cls출력::appendBlock(const QStringList &lines) { return ReceiptFile::append(lines) || fileError(); }

bool cls출력::PRT영수증출력소매(const SaleReceipt &r) { return appendBlock(ReceiptLayout::retail(r, ReceiptLoader::shop(), Options())); }
bool cls출력::PRT영수증출력도매(const SaleReceipt &r) { return appendBlock(ReceiptLayout::wholesale(r, ReceiptLoader::shop(), Options())); }
bool cls출력::PRT영수증출력영문소매(const SaleReceipt &r)
{
    return appendBlock(ReceiptLayout::retailEnglish(r, ReceiptLoader::shop(), Options(true)));
}
bool cls출력::PRT영수증출력영문도매(const SaleReceipt &r)
{
    return appendBlock(ReceiptLayout::wholesaleEnglish(r, ReceiptLoader::shop(), Options(true)));
}

// Starts a fresh file, then separates the copies with copyBreak markers so printSlip cuts after
// each one.
bool cls출력::PRT영수증출력카드(const CardSlip &slip)
{
    if (!ReceiptFile::reset())
        return fileError();
    bool first = true;
    for (int copy : ReceiptLayout::cardSlipCopies()) {
        QStringList block;
        if (!first)
            block << ReceiptFile::copyBreak();
        block << ReceiptLayout::cardSlip(slip, copy, Options());
        if (!appendBlock(block))
            return false;
        first = false;
    }
    return report(ReceiptOutput(Config).printSlip(0));
}

bool cls출력::PRT영수증출력카드(const QString &paymentCode, bool reprint)
{
    CardSlip slip;
    ReceiptLoader::CardState state;
    try {
        state = ReceiptLoader::loadCard(paymentCode, &slip);
    } catch (const SqlError &) {
        inform(ErrorTitle, u"카드 승인 내역을 읽지 못했습니다."_s, MsgIcon::Critical);
        return false;
    }
    switch (state) {
    case ReceiptLoader::CardState::Missing:
        inform(ErrorTitle, u"승인된 내역이 존재하지 않습니다."_s, MsgIcon::Warning);
        return false;
    case ReceiptLoader::CardState::Failed:
        inform(ErrorTitle, u"승인요청시 오류처리된 건 이므로 전표발행이 불가능합니다"_s, MsgIcon::Warning);
        return false;
    case ReceiptLoader::CardState::Cancelled:
        // A cancelled approval still prints on its first print but never as a reprint, whether the
        // caller or the stored print count asks for one.
        if (reprint || slip.reprint) {
            inform(ErrorTitle, u"이미 승인취소된 카드이므로 전표재발행이 불가능합니다"_s, MsgIcon::Warning);
            return false;
        }
        break;
    case ReceiptLoader::CardState::Ok:
        break;
    }
    slip.reprint = slip.reprint || reprint;
    return PRT영수증출력카드(slip);
}

// Appends to the current file without resetting or printing it; PRT영수증출력현금 resets it and the
// caller prints it.
bool cls출력::PRT영수증출력현금간이(const QString &key)
{
    QList<CashReceiptSlip> slips;
    try {
        slips = ReceiptLoader::loadCashReceipts(key);
    } catch (const SqlError &) {
        inform(ErrorTitle, u"현금영수증 승인 내역을 읽지 못했습니다."_s, MsgIcon::Critical);
        return false;
    }
    if (slips.isEmpty()) {
        inform(ErrorTitle, u"승인된 내역이 존재하지 않습니다."_s, MsgIcon::Warning);
        return false;
    }
    for (int i = 0; i < slips.size(); ++i) {
        QStringList block;
        if (i > 0)
            block << ReceiptFile::copyBreak();
        block << ReceiptLayout::cashReceiptSlip(slips.at(i), Options());
        if (!appendBlock(block))
            return false;
    }
    return true;
}

bool cls출력::PRT영수증출력현금(const QString &key)
{
    // Resetting before the setting check leaves an empty file when card approval is off, which the
    // caller reads as nothing to print.
    if (!ReceiptFile::reset())
        return fileError();
    if (!Config.cardApproval)
        return true;
    return PRT영수증출력현금간이(key);
}

bool cls출력::Action영수증출력(const QString &workDate, const QString &slipNo, int layoutCode, int flags,
                            const QString &cardKey, const QString &cashKey)
{
    // Cleared first so a run that fails before sending leaves no earlier result behind.
    LastResult = {};
    const bool english = flags & English;
    if (!cardKey.trimmed().isEmpty())
        return PRT영수증출력카드(cardKey.trimmed(), flags & Reprint);

    if (!cashKey.trimmed().isEmpty()) {
        if (!PRT영수증출력현금(cashKey.trimmed()))
            return false;
        bool ok = false;
        // An empty file means no slip was composed; the card-approval note is shown only when that
        // setting caused it.
        if (ReceiptFile::read(&ok).isEmpty()) {
            if (!Config.cardApproval)
                inform(ErrorTitle, u"신용카드 승인을 쓰지 않도록 설정되어 현금영수증을 출력하지 않습니다."_s, MsgIcon::Information);
            return false;
        }
        return report(ReceiptOutput(Config).printReceipt(u"영수증출력"_s, 1));
    }

    if (Config.outputKind == 3) {
        // The transaction statement printed instead of a receipt.
        if (services().statements)
            return services().statements->printStatement(workDate, slipNo);
        inform(ErrorTitle, u"거래명세서 출력이 준비되지 않았습니다. 환경설정의 출력물 종류를 영수증(2)으로 바꾸십시오."_s,
               MsgIcon::Warning);
        return false;
    }

    SaleReceipt r;
    try {
        if (!ReceiptLoader::loadSale(workDate, slipNo, &r)) {
            inform(ErrorTitle, u"출력할 전표가 없습니다. ("_s + ReceiptLayout::shownDate(workDate) + u" "_s + slipNo + u')',
                   MsgIcon::Warning);
            return false;
        }
    } catch (const SqlError &) {
        inform(ErrorTitle, u"전표를 읽지 못해 영수증을 출력하지 못했습니다."_s, MsgIcon::Critical);
        return false;
    }
    r.reprint = flags & Reprint;
    if (!ReceiptFile::reset())
        return fileError();
    // The wholesale layout needs both receipt kind 1 and a layout code of 0 or 1; every other
    // combination prints the retail layout.
    const bool wholesaleLayout = Config.receiptKind == 1 && (layoutCode == 0 || layoutCode == 1);
    bool ok;
    if (wholesaleLayout)
        ok = english ? PRT영수증출력영문도매(r) : PRT영수증출력도매(r);
    else
        ok = english ? PRT영수증출력영문소매(r) : PRT영수증출력소매(r);
    if (!ok)
        return false;
    // Copies come from the config, and printReceipt prints at least one.
    return report(ReceiptOutput(Config).printReceipt(ReceiptLayout::receiptTitle(Options(english)), Config.copies));
}
