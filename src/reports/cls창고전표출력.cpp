/*
 * Prints a warehouse slip (창고입출전표) on page printers. loadLive fetches the live header or tells why
 * it cannot. slipRequest lists the moved lines for the 창고전표 form. statementRequest turns the same
 * lines into a priced transaction statement on the 거래명세 form used by cls전표출력 and appends its party
 * fields. The builders only fill a ReportRequest, and each print method runs the request only when
 * building succeeds.
 */
#include "reports/cls창고전표출력.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/SlipKind.h"
#include "core/ValueUtility.h"
#include "products/PriceRules.h"
#include "products/cls사용제품.h"
#include "reports/KoreanAmount.h"
#include "reports/cls전표출력.h"
#include "slips/SlipEntry.h"
#include "slips/cls거래처집계전표.h"
#include "slips/cls창고입출전표.h"
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString ErrorTitle = u"출력오류"_s;

QString slipKey(const QString &date, const QString &number) { return u" ("_s + WorkDate::show(date) + u" "_s + number + u")"_s; }

// The live slip, or a message telling why there is none to print.
bool loadLive(const QString &dateIn, const QString &number, cls창고입출전표 &h)
{
    const QString date = WorkDate::strip(dateIn);
    if (h.RecordSelect(date, number))
        return true;
    // A second look at the header table tells the two misses apart. No row means the slip does not
    // exist. Any row means it exists but RecordSelect did not return it, which is reported as
    // deleted.
    const Db::Rows any = Db::select(u"SELECT Del_Chk FROM 창고입출전표 WHERE 작업일자 = ? AND 전표번호 = ?"_s, {date, number});
    if (any.isEmpty())
        inform(ErrorTitle, u"출력할 창고입출전표가 없습니다."_s + slipKey(date, number), MsgIcon::Warning);
    else
        inform(ErrorTitle, u"삭제된 창고입출전표는 출력할 수 없습니다."_s + slipKey(date, number), MsgIcon::Warning);
    return false;
}
}

QString cls창고전표출력::타이틀(int 이동구분)
{
    // Only 이동구분 1 is a return; every other value is titled 출고.
    return 이동구분 == 1 ? u"(반 입) 거 래 명 세 표"_s : u"(출 고) 거 래 명 세 표"_s;
}

bool cls창고전표출력::slipRequest(const QString &date, const QString &number, ReportRequest *out)
{
    cls창고입출전표 h;
    if (!loadLive(date, number, h))
        return false;
    ReportRequest &rq = *out;
    rq.reportFile = u"창고전표"_s;
    rq.columns = u"일련번호 long, 제품코드 text(20), 제품명 text(50), 이동수량 double, 비고 text(50)"_s;
    rq.windowTitle = u"창고전표"_s;
    try {
        QSqlQuery q = Db::run(u"SELECT 일련번호, 제품코드, 제품명, 이동수량, 비고 FROM 창고입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0 "
                              "ORDER BY 일련번호"_s,
                              {h.작업일자, h.전표번호});
        while (q.next())
            rq.rows << QVariantList{q.value(0).toLongLong(), ValueUtility::text(q.value(1)), ValueUtility::text(q.value(2)),
                                    q.value(3).toDouble(), ValueUtility::text(q.value(4))};
    } catch (const SqlError &e) {
        inform(ErrorTitle, e.text, MsgIcon::Warning);
        return false;
    }
    // Here 이동구분 1 reads 창고입고. The work reason is added to the period line only when present;
    // otherwise the line holds just the date, "No." and the number.
    const QString kind = h.이동구분 == 1 ? u"(창 고 입 고) 전 표"_s : u"(창 고 출 고) 전 표"_s;
    rq.formulas = {{u"타이틀"_s, kind},
                   {u"매장명"_s, settings().store.text(u"OfficeName"_s)},
                   {u"조회기간"_s, WorkDate::show(h.작업일자) + u"  No."_s + h.전표번호 + (h.작업사유.isEmpty() ? QString() : u"  "_s + h.작업사유)}};
    return true;
}

bool cls창고전표출력::statementRequest(const QString &date, const QString &number, ReportRequest *out)
{
    cls창고입출전표 h;
    if (!loadLive(date, number, h))
        return false;
    // The code is trimmed before the reserved-partner check and the lookup, so a code of blanks
    // counts as empty.
    const QString partner = h.거래처코드.trimmed();
    // The unregistered partners stand for "no partner" on a statement.
    if (partner.isEmpty() || SlipKind::isReservedPartner(partner)) {
        inform(ErrorTitle, u"거래처가 지정되지 않은 창고입출전표입니다."_s + slipKey(h.작업일자, h.전표번호) + u"\n거래명세표를 출력할 수 없습니다."_s,
               MsgIcon::Warning);
        return false;
    }
    // The partner must exist, because the statement's party fields and line prices depend on it.
    if (!SlipPartner::load(partner).found) {
        inform(ErrorTitle, u"거래처("_s + partner + u")를 찾을 수 없습니다.\n거래명세표를 출력할 수 없습니다."_s, MsgIcon::Warning);
        return false;
    }

    ReportRequest &rq = *out;
    rq.reportFile = u"거래명세"_s;
    rq.database = u"tempDB"_s;
    rq.table = u"공통질의"_s;
    rq.columns = u"제품코드 text(10), 제품명 text(30), 취급단위 Text(20), 수량 double, 단가 Money, 세액 money, 일련번호 long, box long"_s;
    rq.windowTitle = u"직영점 거래명세표"_s;

    // Priced as a new line of a sales slip to this partner on this date:
    // the shop's price mode, the basis a new slip starts with, the partner's
    // prices and discount rates.
    const int priceMode = settings().store.num(u"단가단계"_s);
    const int basis = priceMode != 0 ? 20 : 2;
    const PriceSettings priceSettings = PriceSettings::current();
    // One product source serves the price lookup of every line.
    SlipDbProductSource source;
    Money total;
    int lines = 0;
    // The lines are read whole first: pricing runs queries of its own.
    Db::Rows lineRows;
    try {
        lineRows = Db::select(u"SELECT 일련번호, 제품코드, 제품명, 이동수량 FROM 창고입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0 "
                              "ORDER BY 일련번호"_s,
                              {h.작업일자, h.전표번호});
        for (const QVariantList &r : lineRows) {
            const QString code = ValueUtility::text(r.at(1));
            const double qty = ValueUtility::toDouble(r.at(3));
            cls사용제품 p;
            Money price;
            QString name = ValueUtility::text(r.at(2));
            QString unit;
            // A line whose product code is not found keeps a zero price and an empty unit. It
            // still counts and prints, under the name from the slip line.
            if (p.RecordSelect(code, cls사용제품::키_제품코드)) {
                const SlipPriceData d = source.priceData(p, partner, priceMode);
                price = SlipPricing::unitPrice(false, priceMode, basis, p, true, h.작업일자, d, priceSettings);
                unit = p.출고단위;
                if (name.isEmpty())
                    name = p.제품명;
            }
            // E.g. two lines, 3 at 1,000 and 2 at 2,500, give a total of 8,000. The tax and box
            // columns stay zero.
            total += price * qty;
            ++lines;
            rq.rows << QVariantList{code, name, unit, qty, QVariant::fromValue(price), QVariant::fromValue(Money()),
                                    qlonglong(ValueUtility::toInt(r.at(0))), qlonglong(0)};
        }
    } catch (const SqlError &e) {
        inform(ErrorTitle, u"거래명세 자료를 읽는 중 오류가 발생하였습니다.\n"_s + e.text, MsgIcon::Warning);
        return false;
    }

    // Moving goods to the own store takes no money: the partner's balance
    // of that day stands before and after.
    const Money balance = cls거래처집계전표().Proc직전미수금검색_조회용(partner, h.작업일자, u"999999"_s);
    // One formatted amount feeds the numeric, Korean-word, daily and grand total fields, since no
    // tax is added.
    const QString amount = total.format();
    rq.formulas = {
        {u"타이틀"_s, 타이틀(h.이동구분)},
        {u"발행번호"_s, h.전표번호},
        {u"년"_s, h.작업일자.left(4)},
        {u"월"_s, h.작업일자.mid(4, 2)},
        {u"일"_s, h.작업일자.mid(6, 2)},
        {u"숫자금액"_s, amount},
        {u"한글금액"_s, KoreanAmount::한글금액(amount)},
        {u"금일합계"_s, amount},
        {u"총세액"_s, u"0"_s},
        {u"총합계"_s, amount},
        {u"금일입금"_s, Money().format()},
        {u"전미수금"_s, balance.format()},
        {u"총미수"_s, balance.format()},
        {u"총수량"_s, u"("_s + QString::number(lines) + u"건)"_s},
    };
    rq.formulas += cls전표출력::partyFormulas(partner);
    return true;
}

// Each print returns Failed after the builder has shown its own message.
ReportResult cls창고전표출력::proc창고전표출력(const QString &date, const QString &number)
{
    ReportRequest rq;
    if (!slipRequest(date, number, &rq))
        return ReportResult::Failed;
    return Report::run(rq);
}

ReportResult cls창고전표출력::Prt직영점거래명세표(const QString &date, const QString &number)
{
    ReportRequest rq;
    if (!statementRequest(date, number, &rq))
        return ReportResult::Failed;
    return Report::run(rq);
}
