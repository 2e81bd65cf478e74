/*
 * Builds the queries of the counter's slip browser (slips by date range or by day, a slip's lines,
 * staff lookup) and carries out its actions: reprinting a receipt, clearing a slip's voice record
 * and deciding whether a slip may be loaded for change. Each query is a PosListQuery made of SQL
 * text with positional binds. listSql puts the binds of its own placeholders in front of those the
 * caller's where clause needs, so the bind order must follow the placeholder order in the text.
 */
#include "pos/PosSlipList.h"
#include "pos/PosReceiptMarks.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Dialect.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "printing/cls출력.h"
#include "slips/SlipKind.h"
#include "slips/cls전표마스터.h"

using namespace Qt::Literals::StringLiterals;

namespace PosSlipList {
namespace {

// Kind names as the slip lists show them (payments as 수금 / 결제).
QString kindCase(QVariantList &binds)
{
    // Each kind from 0 to 9 gets a bound label: 6 and 7 have their own words, 8 and 9 share one,
    // and the rest use SlipKind::name. Any other kind shows ''.
    QString sql = u"CASE 마.전표종류"_s;
    for (int k = 0; k <= 9; ++k) {
        sql += u" WHEN "_s + QString::number(k) + u" THEN ?"_s;
        binds << (k == 6 ? u"수금"_s : k == 7 ? u"결제"_s : k >= 8 ? u"금액조정"_s : SlipKind::name(k));
    }
    sql += u" ELSE '' END"_s;
    return sql;
}

QString listSql(QVariantList &binds, const QString &where)
{
    // head collects binds in text order: ten kind labels, the two 거래구분 labels, 있음, 출력실패 and then
    // the store code. The caller's where binds are already in binds and go after all of these.
    QVariantList head;
    QString sql = u"SELECT 마.작업일자, 마.전표번호, 마.거래처코드, COALESCE(처.거래처명, '') AS 거래처명, 마.전표종류, "_s;
    sql += kindCase(head) + u" AS 종류명, "_s;
    sql += u"CASE WHEN 마.전표종류 IN (0, 3, 4, 7, 8) THEN ? ELSE ? END AS 거래구분, "_s;
    head << u"거래처"_s << u"고객"_s;
    sql += u"마.거래금액, 마.현금, 마.카드, 마.할인, 마.미대금, 마.결제, 마.담당코드, COALESCE(마.음성경로, '') AS 음성경로, "_s
           u"CASE WHEN COALESCE(마.음성경로, '') <> '' THEN ? ELSE '' END AS 음성, 마.거래시간"_s;
    head << u"있음"_s;
    // A receipt that did not print stays marked until a reprint succeeds.
    sql += u", CASE WHEN 미.전표번호 IS NULL THEN '' ELSE ? END AS 영수증"_s;
    head << u"출력실패"_s;
    sql += u" FROM 전표마스터 AS 마 LEFT JOIN 거래처마스터 AS 처 ON 처.거래처코드 = 마.거래처코드 "_s
           u"LEFT JOIN 영수증미출력 AS 미 ON 미.작업일자 = 마.작업일자 AND 미.전표번호 = 마.전표번호 AND 미.매장코드 = 마.매장코드 "_s
           u"WHERE 마.Del_Chk = 0 AND 마.매장코드 = ? "_s
           + where + u" ORDER BY 마.작업일자 DESC, 마.거래시간 DESC, 마.전표번호 DESC"_s;
    // The store code is bound last in head because its placeholder comes just before the caller's
    // where text.
    head << app().StoreCode;
    binds = head + binds;
    return sql;
}

}

PosListQuery slips(const QString &from, const QString &to)
{
    PosListQuery q;
    // Both dates are stripped before binding. They are pushed before listSql runs, which puts head
    // in front of them.
    q.binds << WorkDate::strip(from) << WorkDate::strip(to);
    q.sql = listSql(q.binds, u"AND 마.작업일자 >= ? AND 마.작업일자 <= ?"_s);
    return q;
}

PosListQuery daySlips(const QString &workDate)
{
    PosListQuery q;
    q.binds << WorkDate::strip(workDate);
    q.sql = listSql(q.binds, u"AND 마.작업일자 = ?"_s);
    return q;
}

QString countText(int n)
{
    if (n <= 0)
        return u"검색자료가 존재하지 않습니다."_s;
    return u"전체건수: "_s + QString::number(n) + u" 건"_s;
}

PosListQuery lines(const QString &workDate, const QString &slipNo)
{
    return {u"SELECT 일련번호, 제품코드, 제품명, 규격, 수량, 단가, 거래금액 FROM 입출상품 "
            u"WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0 ORDER BY 일련번호"_s,
            {WorkDate::strip(workDate), slipNo}};
}

// Output kind 0 always counts as missing and kind 3 never does. Other kinds count as missing only
// when the printer is not shared and no port is set.
bool receiptSettingsMissing(const DeviceConfig &c)
{
    if (c.outputKind == 0)
        return true;
    if (c.outputKind == 3)
        return false;
    return !c.shared && c.printerPort.trimmed().isEmpty();
}

bool reprint(const QString &workDate, const QString &slipNo, const DeviceConfig &config)
{
    if (receiptSettingsMissing(config)) {
        inform(u"메세지"_s, u"환경설정에 임시영수증에 관한 출력셋팅이 되어있지 않아 영수증을 출력할 수 없습니다"_s, MsgIcon::Warning);
        return false;
    }
    cls출력 p;
    p.Config = config;
    const bool ok = p.Action영수증출력(WorkDate::strip(workDate), slipNo, 0, cls출력::Reprint);
    // The unprinted mark is cleared only after a successful reprint, so a failed reprint keeps
    // 출력실패 in the list.
    if (ok)
        PosReceiptMarks::clear(WorkDate::strip(workDate), slipNo);
    return ok;
}

bool deleteVoice(const QString &workDate, const QString &slipNo)
{
    const QString d = WorkDate::strip(workDate);
    const QString path = Db::scalar(u"SELECT 음성경로 FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?"_s, {d, slipNo}).toString();
    // A null or blank path gives a message and returns false without asking.
    if (path.trimmed().isEmpty()) {
        inform(u"메세지"_s, u"선택한 전표에 저장된 음성이 없습니다."_s, MsgIcon::Information);
        return false;
    }
    if (!ask(u"음성삭제"_s, u"저장된 음성을 삭제하시겠습니까?"_s))
        return false;
    if (!Db::transact([&] { cls전표마스터::clearVoice(d, slipNo); })) {
        inform(u"ERROR"_s, u"음성 정보를 지우지 못했습니다.\n"_s + Db::lastError(), MsgIcon::Critical);
        return false;
    }
    return true;
}

QString otherEntryScreen(const QString &basis, int kind)
{
    // Returns the screen that owns the slip, or "" when the counter may change it. Kinds 4, 5 and
    // 8 or above are decided before the basis is looked at.
    const bool supplier = SlipKind::supplierSide(kind);
    // Stock and amount adjustments have no place on the counter, whatever their tag.
    if (kind == 4 || kind == 5)
        return u"조정전표관리"_s;
    if (kind >= 8)
        return u"결제조정전표"_s;
    const QString b = basis.trimmed();
    // An empty basis or 터치판매 belongs to the counter. 공급가액, 공급댓가액 and 사이즈 choose a supplier or
    // customer screen by supplierSide.
    if (b.isEmpty() || b == u"터치판매"_s)
        return QString();
    if (b == u"공급가액"_s)
        return supplier ? u"입고전표관리(부가세)"_s : u"매출전표관리(부가세)"_s;
    if (b == u"공급댓가액"_s)
        return supplier ? u"입고전표관리"_s : u"매출전표관리"_s;
    if (b == u"사이즈"_s)
        return supplier ? u"입고전표관리(사이즈)"_s : u"매출전표관리(사이즈)"_s;
    if (b == u"고객입출"_s)
        return u"고객 매출전표"_s;
    return b; // 포스판매 and any later basis: its own name
}

Change mayChange(const QString &workDate, const QString &slipNo, bool cartHasLines)
{
    const QString d = WorkDate::strip(workDate);
    cls전표마스터 m;
    // A slip that cannot be read is refused with a message, and the cart is left as it is.
    if (!m.RecordSelect(d, slipNo)) {
        inform(u"수정불가!"_s, u"선택한 전표가 존재하지 않습니다. 전표 목록을 다시 조회하시기 바랍니다."_s, MsgIcon::Warning);
        return Change::Refused;
    }
    const QString other = otherEntryScreen(m.Get전표입력화면구분(d, slipNo), m.전표종류);
    if (!other.isEmpty()) {
        inform(u"수정불가!"_s, u"해당화면에서 입력한 전표가 아닙니다.\n"_s + other + u"에서 수정하시기 바랍니다"_s, MsgIcon::Warning);
        return Change::Refused;
    }
    // The question is asked only when the cart has lines. Answering no gives Cancelled, which is
    // kept apart from Refused.
    if (cartHasLines
        && !ask(u"전표수정"_s, u"판매등록화면에 입력하던 전표가 있습니다.\n이를 무시하고 현재 선택된 전표를 수정하시겠습니까 ?"_s))
        return Change::Cancelled;
    return Change::Load;
}

PosListQuery staff(const QString &text)
{
    const QString t = text.trimmed();
    PosListQuery q;
    q.sql = u"SELECT 담당코드, 담당자명 FROM 직원관리"_s;
    if (!t.isEmpty()) {
        // A typed "%" is the user's own pattern; otherwise match anywhere.
        const QString pattern = t.contains(QLatin1Char('%')) ? t : Db::likeContains(t);
        q.sql += u" WHERE 담당코드 LIKE ?"_s + Db::likeEscapeClause() + u" OR 담당자명 LIKE ?"_s + Db::likeEscapeClause();
        q.binds << pattern << pattern;
    }
    q.sql += u" ORDER BY 담당자명, 담당코드"_s;
    return q;
}
}
