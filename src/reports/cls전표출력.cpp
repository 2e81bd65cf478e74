/*
 * Builds page-printer reports for one slip read through cls전표마스터. Each print loads the slip
 * header, reads its live lines (Del_Chk = 0, ordered by 일련번호) into a ReportRequest's rows, fills
 * the form's formula fields and passes the request to Report::run. Building the statement request
 * is kept apart from running it, so both statement prints share one builder. partyFormulas
 * supplies the shop and partner fields, which this statement and the warehouse statement both
 * append. Action거래명세서출력 picks an output route from the 프린트라이브러리 setting and falls back to the
 * report form.
 */
#include "reports/cls전표출력.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Paths.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "reports/KoreanAmount.h"
#include "slips/SlipKind.h"
#include "slips/SlipSupport.h"
#include "slips/cls거래처집계전표.h"
#include "slips/cls전표마스터.h"
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {
QString money(Money m) { return m.format(); }

QString shop(const char *col) { return settings().store.text(QString::fromUtf8(col)); }

// Looks the slip up by its stripped date and number. On a miss it warns with the date in display
// form and returns false, so callers only need to stop.
bool loadSlip(const QString &date, const QString &number, cls전표마스터 &h)
{
    if (h.RecordSelect(WorkDate::strip(date), number))
        return true;
    inform(u"메세지"_s, u"출력할 전표를 찾을 수 없습니다. ("_s + WorkDate::show(WorkDate::strip(date)) + u" "_s + number + u")"_s,
           MsgIcon::Warning);
    return false;
}

// Returns one column of the partner row as text. The table and column names are spliced into the
// SQL text while the partner code is bound, and every caller here passes fixed names.
QString partnerField(const QString &table, const QString &col, const QString &code)
{
    return ValueUtility::text(Db::scalar(u"SELECT "_s + col + u" FROM "_s + table + u" WHERE 거래처코드 = ?"_s, {code}));
}

// Selling price column by the shop's price settings.
QString sellingPriceColumn()
{
    const StoreSettings &s = settings().store;
    // 단가단계 takes precedence over 단가종류1. With 단가단계 = 0 and 단가종류1 = 1 the list shows 도매단가; with both
    // 0 it shows 소매단가.
    if (s.num(u"단가단계"_s) != 0)
        return u"기본단가"_s;
    if (s.num(u"단가종류1"_s) != 0)
        return u"도매단가"_s;
    return u"소매단가"_s;
}
}

QString cls전표출력::타이틀(int kind)
{
    // Kinds 0 to 3 have their own heading; any other kind, such as an adjustment kind, gets the
    // plain heading.
    switch (kind) {
    case 0: return u"(매 입) 거 래 명 세 표"_s;
    case 1: return u"(매 출) 거 래 명 세 표"_s;
    case 2: return u"(반 입) 거 래 명 세 표"_s;
    case 3: return u"(반 출) 거 래 명 세 표"_s;
    default: return u"거 래 명 세 표"_s;
    }
}

Formulas cls전표출력::partyFormulas(const QString &partner)
{
    // The shop fields come from the store settings and the messages and account number from the
    // ini settings. Each partner field comes from 거래처마스터 or 거래처정보1 through its own query.
    const IniSettings &ini = settings().ini;
    return {
        {u"거래처명"_s, partnerField(u"거래처마스터"_s, u"거래처명"_s, partner)},
        {u"상호"_s, shop("OfficeName")},
        {u"등록번호"_s, shop("사업자번호")},
        {u"대표자명"_s, shop("UserName")},
        {u"주소"_s, shop("Address")},
        {u"업태"_s, shop("회사업태")},
        {u"종목"_s, shop("회사업종")},
        {u"메세지"_s, ini.text(u"거래명세메시지1"_s)},
        {u"거래처특이사항"_s, partnerField(u"거래처마스터"_s, u"특이사항"_s, partner)},
        // Further shop and partner data a statement form may show.
        {u"전화번호"_s, shop("telNo")},
        {u"팩스번호"_s, shop("FaxNo")},
        {u"메세지2"_s, ini.text(u"거래명세메시지2"_s)},
        {u"계좌번호"_s, ini.text(u"계좌번호1"_s)},
        {u"거래처주소"_s, partnerField(u"거래처마스터"_s, u"주소"_s, partner)},
        {u"거래처전화"_s, partnerField(u"거래처마스터"_s, u"전화번호"_s, partner)},
        {u"거래처등록번호"_s, partnerField(u"거래처정보1"_s, u"사업자번호"_s, partner)},
        {u"거래처대표자"_s, partnerField(u"거래처정보1"_s, u"대표자명"_s, partner)},
    };
}

bool cls전표출력::statementRequest(const QString &date, const QString &number, bool purchaseSide, ReportRequest *out)
{
    Q_UNUSED(purchaseSide) // the title follows the slip's own kind
    cls전표마스터 h;
    if (!loadSlip(date, number, h))
        return false;
    ReportRequest &rq = *out;
    rq.reportFile = u"거래명세"_s;
    rq.database = u"tempDB"_s;
    rq.table = u"공통질의"_s;
    // The column list must match, in count and order, the eight values pushed for each row below.
    rq.columns = u"제품코드 text(10), 제품명 text(30), 취급단위 Text(20), 수량 double, 단가 Money, 세액 money, 일련번호 long, box long"_s;
    rq.windowTitle = u"거래명세서"_s;

    Money vat;
    int lines = 0;
    // Any SqlError in the line query ends the build with a message, and false tells the caller not
    // to run the request.
    try {
        QSqlQuery q = Db::run(u"SELECT i.제품코드, i.제품명, p.출고단위, i.수량, i.단가, i.세액, i.일련번호, i.BOX수량 "
                              "FROM 입출상품 i LEFT JOIN 사용상품 p ON p.제품코드 = i.제품코드 "
                              "WHERE i.작업일자 = ? AND i.전표번호 = ? AND i.Del_Chk = 0 ORDER BY i.일련번호"_s,
                              {h.작업일자, h.전표번호});
        while (q.next()) {
            // Each line's tax is shown in its row and also summed into vat for 총세액 and 총합계.
            const Money tax = Money::fromDb(q.value(5));
            vat += tax;
            ++lines;
            // BOX수량 is read as a double and rounded to the nearest whole count, e.g. 2.5 becomes
            // 3.
            rq.rows << QVariantList{ValueUtility::text(q.value(0)), ValueUtility::text(q.value(1)), ValueUtility::text(q.value(2)),
                                    q.value(3).toDouble(), QVariant::fromValue(Money::fromDb(q.value(4))), QVariant::fromValue(tax),
                                    q.value(6).toLongLong(), qlonglong(std::llround(q.value(7).toDouble()))};
        }
    } catch (const SqlError &e) {
        inform(u"출력오류"_s, u"거래명세 자료를 읽는 중 오류가 발생하였습니다.\n"_s + e.text, MsgIcon::Warning);
        return false;
    }

    const QString partner = h.거래처코드;
    // This is the partner's outstanding balance before this slip. The slip's own effect (by kind,
    // unpaid amount and payment) is added to it to give 총미수.
    const Money before = cls거래처집계전표().Proc직전미수금검색_조회용(partner, h.작업일자, h.전표번호);
    const Money after = before + SlipKind::balanceEffect(h.전표종류, h.미대금, h.결제);
    const Money total = h.거래금액;
    // E.g. a total of 100,000 with a vat of 10,000 prints 총합계 110,000. 금일입금 is cash, card,
    // transfer and discount together.
    const Money withVat = total + vat;
    const Money paid = h.현금 + h.카드 + h.송금 + h.할인;

    rq.formulas = {
        {u"타이틀"_s, 타이틀(h.전표종류)},
        {u"발행번호"_s, number},
        {u"년"_s, h.작업일자.left(4)},
        {u"월"_s, h.작업일자.mid(4, 2)},
        {u"일"_s, h.작업일자.mid(6, 2)},
        {u"숫자금액"_s, money(total)},
        {u"한글금액"_s, KoreanAmount::한글금액(money(total))},
        {u"금일합계"_s, money(total)},
        {u"총세액"_s, vat.isZero() ? u"0"_s : money(vat)},
        {u"총합계"_s, money(withVat)},
        {u"금일입금"_s, money(paid)},
        {u"전미수금"_s, money(before)},
        {u"총미수"_s, money(after)},
        {u"총수량"_s, u"("_s + QString::number(lines) + u"건)"_s},
    };
    // The party fields are appended after the slip's own fields.
    rq.formulas += partyFormulas(partner);
    return true;
}

ReportResult cls전표출력::ProcPrt거래명세서(const QString &date, const QString &number)
{
    // Both statement prints build the request the same way; a failed build has already shown its
    // message.
    ReportRequest rq;
    if (!statementRequest(date, number, false, &rq))
        return ReportResult::Failed;
    return Report::run(rq);
}

ReportResult cls전표출력::ProcPrt거래명세서_입고(const QString &date, const QString &number)
{
    ReportRequest rq;
    if (!statementRequest(date, number, true, &rq))
        return ReportResult::Failed;
    return Report::run(rq);
}

// Unlike the statement, this list shows each product's selling price and current stock from 사용상품
// rather than the slip's own price.
ReportResult cls전표출력::ProcPrt거래리스트_입고(const QString &date, const QString &number)
{
    cls전표마스터 h;
    if (!loadSlip(date, number, h))
        return ReportResult::Failed;
    ReportRequest rq;
    rq.reportFile = u"거래리스트"_s;
    rq.database = u"tempDB"_s;
    rq.table = u"공통질의"_s;
    rq.columns = u"제품코드 text(10), 제품명 text(30), 판매단가 Money, 수량 double, 일련번호 long, 재고수량 double"_s;
    rq.windowTitle = u"거래리스트"_s;
    try {
        // The price column's name comes from sellingPriceColumn and is spliced into the query. The
        // LEFT JOIN keeps lines whose product has no 사용상품 row, with a null price and stock.
        QSqlQuery q = Db::run(u"SELECT i.제품코드, i.제품명, p."_s + sellingPriceColumn()
                                  + u", i.수량, i.일련번호, p.재고수량 FROM 입출상품 i LEFT JOIN 사용상품 p ON p.제품코드 = i.제품코드 "
                                    "WHERE i.작업일자 = ? AND i.전표번호 = ? AND i.Del_Chk = 0 ORDER BY i.일련번호"_s,
                              {h.작업일자, h.전표번호});
        while (q.next())
            rq.rows << QVariantList{ValueUtility::text(q.value(0)), ValueUtility::text(q.value(1)), QVariant::fromValue(Money::fromDb(q.value(2))),
                                    q.value(3).toDouble(), q.value(4).toLongLong(), q.value(5).toDouble()};
    } catch (const SqlError &e) {
        inform(u"출력오류"_s, e.text, MsgIcon::Warning);
        return ReportResult::Failed;
    }
    // Kind 3 is titled 반출 and every other kind 매입.
    rq.formulas = {{u"타이틀"_s, h.전표종류 == 3 ? u"(반 출) 거 래 리 스 트"_s : u"(매 입) 거 래 리 스 트"_s},
                   {u"매장명"_s, shop("OfficeName")},
                   {u"조회기간"_s, WorkDate::show(h.작업일자) + u"  전표번호 "_s + h.전표번호},
                   {u"거래처명"_s, partnerField(u"거래처마스터"_s, u"거래처명"_s, h.거래처코드)}};
    return Report::run(rq);
}

ReportResult cls전표출력::proc조정전표출력(const QString &date, const QString &number)
{
    cls전표마스터 h;
    if (!loadSlip(date, number, h))
        return ReportResult::Failed;
    ReportRequest rq;
    rq.reportFile = u"조정전표명세"_s;
    rq.database = u"tempDB"_s;
    rq.table = u"공통질의"_s;
    rq.columns = u"제품코드 text(10), 제품명 text(30), 수량 double, 단가 Money, 일련번호 long, 비고 text(50)"_s;
    rq.windowTitle = u"조정전표명세"_s;
    try {
        // Adjustment lines print their 거래단가 and 비고 straight from 입출상품, without the product join.
        QSqlQuery q = Db::run(u"SELECT 제품코드, 제품명, 수량, 거래단가, 일련번호, 비고 FROM 입출상품 "
                              "WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0 ORDER BY 일련번호"_s,
                              {h.작업일자, h.전표번호});
        while (q.next())
            rq.rows << QVariantList{ValueUtility::text(q.value(0)), ValueUtility::text(q.value(1)), q.value(2).toDouble(),
                                    QVariant::fromValue(Money::fromDb(q.value(3))), q.value(4).toLongLong(), ValueUtility::text(q.value(5))};
    } catch (const SqlError &e) {
        inform(u"출력오류"_s, e.text, MsgIcon::Warning);
        return ReportResult::Failed;
    }
    const QString staff = ValueUtility::text(Db::scalar(u"SELECT 담당자명 FROM 직원관리 WHERE 담당코드 = ?"_s, {h.담당코드}));
    // Kind 5 is titled 조정출고 and every other kind 조정입고.
    rq.formulas = {{u"타이틀"_s, h.전표종류 == 5 ? u"(조 정 출 고) 전 표"_s : u"(조 정 입 고) 전 표"_s},
                   {u"매장명"_s, shop("OfficeName")},
                   {u"발행번호"_s, h.전표번호},
                   {u"작업일자"_s, WorkDate::show(h.작업일자)},
                   {u"담당자"_s, staff},
                   {u"비고"_s, h.비고},
                   {u"합계금액"_s, h.거래금액.format()}};
    return Report::run(rq);
}

cls전표출력::Route cls전표출력::routeFor(const QString &printerLibrary)
{
    // The setting is trimmed and its last three characters are compared case-insensitively, so "
    // Print.exe " routes to ExternalProgram. Only the exact library name goes to PrinterLibrary.
    // Anything else, including an empty setting, uses the report.
    const QString lib = printerLibrary.trimmed();
    if (lib.size() >= 3 && lib.right(3).toUpper() == u"EXE"_s)
        return Route::ExternalProgram;
    if (lib == u"VornPrt_VozedO.dll"_s)
        return Route::PrinterLibrary;
    return Route::Report;
}

bool cls전표출력::Action거래명세서출력(const QString &date, const QString &number)
{
    const QString lib = settings().ini.text(u"프린트라이브러리"_s).trimmed();
    const QString d = WorkDate::strip(date);
    switch (routeFor(lib)) {
    case Route::ExternalProgram: {
        // Only a program of the Bin/ folder, started directly with its arguments.
        if (lib.contains(QLatin1Char('/')) || lib.contains(QLatin1Char('\\')) || lib.startsWith(QLatin1Char('.'))) {
            inform(u"출력오류"_s, lib + u" 는 Bin 폴더의 프로그램 이름이 아닙니다."_s, MsgIcon::Warning);
            return false;
        }
        const QString program = Paths::inProgram(u"Bin/"_s + lib);
        if (!QFileInfo(program).isFile()) {
            inform(u"출력오류"_s, program + u" 프로그램을 찾을 수 없습니다."_s, MsgIcon::Warning);
            return false;
        }
        // The program gets the stripped date, the slip number and the store as its arguments, and
        // it runs detached with Bin as its working directory. Success means only that it started.
        if (!QProcess::startDetached(program, {d, number, SlipSupport::store()}, Paths::inProgram(u"Bin"_s))) {
            inform(u"출력오류"_s, program + u" 프로그램을 실행할 수 없습니다."_s, MsgIcon::Warning);
            return false;
        }
        return true;
    }
    case Route::PrinterLibrary:
        if (services().printerLibrary)
            return services().printerLibrary->printStatement(d, number);
        break; // no printer library in this build: the report form prints it
    case Route::Report:
        break;
    }
    // The fallback and the Report route both reload the slip to choose the print by side:
    // supplier-side kinds go to the 입고 print.
    cls전표마스터 h;
    if (!loadSlip(d, number, h))
        return false;
    const ReportResult r = SlipKind::supplierSide(h.전표종류) ? ProcPrt거래명세서_입고(d, number) : ProcPrt거래명세서(d, number);
    // Only a shown report counts as printed; any other result returns false.
    return r == ReportResult::Shown;
}
