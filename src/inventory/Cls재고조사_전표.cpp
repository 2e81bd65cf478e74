/*
 * Reads, writes, lists, locks and aggregates count sheets in 재고조사전표 together with their entries in
 * 재고조사_담당자. UpDate picks insert, update or soft delete by 작업구분 and runs the statements inside
 * StocktakeSupport::write, whose result sets Status. The edit lock is the 수정모드 column: Action편집시작
 * sets it with a single conditional UPDATE, and Action편집종료 or Action잠금해제 clears it. Action집계
 * checks the selected sheets as a batch and then calls Action집계데이타로전송 once per sheet. That call
 * takes the sheet's lock, copies its entries into cls재고조사_집계, marks the entries and the sheet as
 * aggregated, and releases the lock in the same write.
 */
#include "inventory/Cls재고조사_전표.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "inventory/StocktakeSupport.h"
#include "inventory/cls재고조사_집계.h"
#include "products/ProductStock.h"
#include <QSqlQuery>

using namespace Qt::StringLiterals;
using StocktakeSupport::t;

namespace {
const QString Title = u"재고조사"_s;

// Builds the 1-based row list used in the warning messages, e.g. {1, 3} gives "1, 3".
QString joinRows(const QList<int> &rows)
{
    QStringList s;
    for (int r : rows)
        s << QString::number(r);
    return s.join(u", "_s);
}
}

// Returns false when no row matches or the query throws, and leaves the members unchanged in that
// case.
bool Cls재고조사_전표::RecordSelect(const QString &code)
{
    try {
        QSqlQuery q = Db::run(u"SELECT 조사코드, 차수, 장소, 구분, Up_Date, Up_Count, 집계일자, Del_Chk, 수정모드, 처리 FROM 재고조사전표 WHERE 조사코드 = ?"_s,
                              {code});
        if (!q.next())
            return false;
        조사코드 = ValueUtility::text(q.value(0));
        차수 = ValueUtility::text(q.value(1));
        장소 = ValueUtility::text(q.value(2));
        구분 = ValueUtility::toInt(q.value(3));
        Up_Date = ValueUtility::text(q.value(4));
        Up_Count = ValueUtility::toInt(q.value(5));
        집계일자 = ValueUtility::text(q.value(6));
        Del_Chk = ValueUtility::toInt(q.value(7));
        수정모드 = ValueUtility::toInt(q.value(8));
        처리 = ValueUtility::toInt(q.value(9));
        return true;
    } catch (const SqlError &) {
        return false;
    }
}

QString Cls재고조사_전표::New조사코드()
{
    // MAX is read as text, so an empty table, or a value that is not a number, parses to 0 and
    // gives "0000000001"; "0000000041" becomes 42 and then "0000000042".
    const QString max = ValueUtility::text(Db::scalar(u"SELECT MAX(조사코드) FROM 재고조사전표"_s));
    return u"%1"_s.arg(max.toLongLong() + 1, 10, 10, QLatin1Char('0'));
}

bool Cls재고조사_전표::UpDate()
{
    // Any 작업구분 outside 0..2 is refused before the write starts, and Status becomes 3.
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    // Insert and update share one timestamp.
    const QString now = Clock::stamp();
    const bool ok = StocktakeSupport::write(
        false,
        [&] {
            switch (작업구분) {
            case 0:
                // Two PCs may create a sheet at once: the number is taken inside the transaction.
                조사코드 = New조사코드();
                // A new sheet starts unaggregated and unlocked, with Up_Count 0 and an empty 집계일자;
                // the members below are set to match those columns. Case 0 always replaces 조사코드
                // with a fresh number.
                Db::run(u"INSERT INTO 재고조사전표 (조사코드, 차수, 장소, 구분, Up_Date, Up_Count, 집계일자, Del_Chk, 수정모드, 처리) "
                        "VALUES (?, ?, ?, ?, ?, 0, '', 0, 0, 0)"_s,
                        {조사코드, t(차수), t(장소), 구분, now});
                처리 = 0;
                수정모드 = 0;
                Del_Chk = 0;
                break;
            case 1:
                // COALESCE makes a NULL Up_Count count as 0, so the first update stores 1.
                Db::run(u"UPDATE 재고조사전표 SET 차수 = ?, 장소 = ?, 구분 = ?, Up_Date = ?, Up_Count = COALESCE(Up_Count, 0) + 1 "
                        "WHERE 조사코드 = ?"_s,
                        {t(차수), t(장소), 구분, now, 조사코드});
                // The entries carry the kind of their sheet.
                Db::run(u"UPDATE 재고조사_담당자 SET 조사종류 = ? WHERE 조사코드 = ? AND Del_Chk = 0"_s, {구분, 조사코드});
                break;
            case 2:
                // Deletion is soft and also clears the lock. Only entries still at Del_Chk 0 are
                // deleted; entries already aggregated (Del_Chk 2) keep their mark.
                Db::run(u"UPDATE 재고조사전표 SET Del_Chk = 1, 수정모드 = 0, Up_Date = ? WHERE 조사코드 = ?"_s, {now, 조사코드});
                Db::run(u"UPDATE 재고조사_담당자 SET Del_Chk = 1 WHERE 조사코드 = ? AND Del_Chk = 0"_s, {조사코드});
                break;
            }
        },
        u"Cls재고조사_전표.UpDate"_s);
    // On success Status equals the work kind, e.g. 2 after Delete; on failure it is 3.
    Status = ok ? 작업구분 : 3;
    return ok;
}

bool Cls재고조사_전표::Delete(const QString &code)
{
    조사코드 = code;
    작업구분 = 2;
    return UpDate();
}

Cls재고조사_전표::ListQuery Cls재고조사_전표::listQuery(const QString &fromPeriod, const QString &toPeriod, const QString &productName)
{
    ListQuery q;
    // 차수 is compared as text, which orders "yyyymm" values correctly because they all have the
    // same width. 구분 1 is shown as 창고 and every other value as 매장. The count and the quantity
    // leave out only entries at Del_Chk 1, so aggregated entries (Del_Chk 2) are still included.
    q.sql = u"SELECT s.조사코드, s.차수, s.구분, CASE WHEN s.구분 = 1 THEN '창고' ELSE '매장' END AS 구분명, s.처리, "
            "CASE WHEN s.처리 = 1 THEN '집계' ELSE '' END AS 처리명, s.장소, s.수정모드, "
            "CASE WHEN s.수정모드 = 1 THEN '편집중' ELSE '' END AS 편집, s.집계일자, "
            "(SELECT COUNT(*) FROM 재고조사_담당자 e WHERE e.조사코드 = s.조사코드 AND e.Del_Chk <> 1) AS 건수, "
            "(SELECT COALESCE(SUM(e.조사수량), 0) FROM 재고조사_담당자 e WHERE e.조사코드 = s.조사코드 AND e.Del_Chk <> 1) AS 수량 "
            "FROM 재고조사전표 s WHERE s.Del_Chk = 0 AND s.차수 >= ? AND s.차수 <= ?"_s;
    q.binds = {t(fromPeriod), t(toPeriod)};
    if (!productName.trimmed().isEmpty()) {
        // The product filter keeps a sheet when any live entry's 제품명 matches; Db::likeContains
        // builds the bound pattern for the escape clause.
        q.sql += u" AND EXISTS (SELECT 1 FROM 재고조사_담당자 e WHERE e.조사코드 = s.조사코드 AND e.Del_Chk <> 1 AND e.제품명 LIKE ?"_s
                 + Db::likeEscapeClause() + u")"_s;
        q.binds << Db::likeContains(productName.trimmed());
    }
    q.sql += u" ORDER BY s.차수 DESC, s.조사코드 DESC"_s;
    return q;
}

RecordList Cls재고조사_전표::DataLoad(const QString &fromPeriod, const QString &toPeriod, const QString &productName)
{
    const ListQuery q = listQuery(fromPeriod, toPeriod, productName);
    return SlipSupport::rowsOrReport(u"Cls재고조사_전표.DataLoad"_s, q.sql, q.binds);
}

bool Cls재고조사_전표::Action편집시작(const QString &code, bool quiet)
{
    // One statement takes the lock, so two PCs cannot both get it.
    int taken = 0;
    try {
        // The WHERE clause matches only a live sheet that is not locked, so one affected row means
        // this caller took the lock. A missing, deleted or already-locked sheet affects no rows.
        QSqlQuery q = Db::run(u"UPDATE 재고조사전표 SET 수정모드 = 1 WHERE 조사코드 = ? AND Del_Chk = 0 AND COALESCE(수정모드, 0) = 0"_s, {code});
        taken = q.numRowsAffected();
    } catch (const SqlError &) {
        taken = 0;
    }
    // A SQL error is treated as a refusal too, and it gets the same "being edited" message unless
    // quiet is set.
    if (taken <= 0 && !quiet)
        inform(Title, u"다른 사용자가 편집중이므로 편집할 수 없습니다"_s, MsgIcon::Warning);
    return taken > 0;
}

void Cls재고조사_전표::Action편집종료(const QString &code)
{
    // Clears the lock whoever holds it; an empty code does nothing.
    if (!code.isEmpty())
        Db::exec(u"UPDATE 재고조사전표 SET 수정모드 = 0 WHERE 조사코드 = ?"_s, {code});
}

bool Cls재고조사_전표::canReleaseLocks()
{
    // When the 관리자로그인 setting is 0, every user may release locks.
    if (settings().store.num(u"관리자로그인"_s) == 0)
        return true;
    const int level = app().UserLevel;
    if (level >= 4)
        return true;
    // Level 4 and above is always allowed, and level 0 or below never is.
    if (level <= 0)
        return false;
    const QString form = QString::fromUtf8(StocktakeUnlockForm);
    // Without a row of its own the release is the owner's, as a new screen's default.
    if (!Db::exists(u"SELECT 폼명 FROM 로그인퍼미션 WHERE 폼명 = ?"_s, {form}))
        return level >= 3;
    // Levels 1 and 2 read their own column and level 3 reads 퍼미션3; e.g. a level-2 user passes only
    // if the form's row has 퍼미션2 = 1.
    const QString column = level == 1 ? u"퍼미션1"_s : level == 2 ? u"퍼미션2"_s : u"퍼미션3"_s;
    return Db::exists(u"SELECT 폼명 FROM 로그인퍼미션 WHERE 폼명 = ? AND "_s + column + u" = 1"_s, {form});
}

bool Cls재고조사_전표::Action잠금해제(const QString &code, bool confirm)
{
    if (code.isEmpty())
        return false;
    if (!canReleaseLocks()) {
        inform(Title, u"권한이 존재하지 않습니다"_s, MsgIcon::Warning);
        return false;
    }
    if (confirm && !ask(Title, u"이 기능은 잠겨있는 재고조사 데이터를 풀어주는 기능입니다\n\n계속 하시겠습니까?"_s))
        return false;
    // Clears the lock without checking Del_Chk or who holds it.
    if (!Db::exec(u"UPDATE 재고조사전표 SET 수정모드 = 0 WHERE 조사코드 = ?"_s, {code})) {
        inform(u"ERROR"_s, Db::lastError(), MsgIcon::Critical);
        return false;
    }
    inform(Title, u"잠겨있는 재고조사 데이터를 풀었습니다.\n정상적으로 편집하여 사용하셔도 됩니다"_s);
    return true;
}

bool Cls재고조사_전표::Action집계데이타로전송(const QString &code)
{
    // The lock is taken quietly, so a sheet being edited elsewhere just returns false for the
    // batch to count as skipped.
    if (!Action편집시작(code, true))
        return false;
    Cls재고조사_전표 sheet;
    // The sheet is reread after locking. A missing or deleted sheet gives the lock back before
    // returning.
    if (!sheet.RecordSelect(code) || sheet.Del_Chk != 0) {
        Action편집종료(code);
        return false;
    }
    const QString today = Clock::workDate();
    const bool ok = StocktakeSupport::write(
        false,
        [&] {
            QSqlQuery q = Db::run(u"SELECT 조사일자, 조사시간, 제품코드, 제품명, 규격, 조사수량, 비고 FROM 재고조사_담당자 "
                                  "WHERE 조사코드 = ? AND Del_Chk = 0 ORDER BY 조사일자, 조사시간"_s,
                                  {code});
            // Every entry is read into memory first, so the select is finished before any insert
            // or update runs.
            QList<QVariantList> rows;
            while (q.next())
                rows << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)};
            // Every product on the sheet gets the same memo, " [재고조사집계 <work date> <code>]".
            const QString memo = u" [재고조사집계 "_s + today + u" "_s + code + u"]"_s;
            for (const QVariantList &r : rows) {
                const QString product = ValueUtility::text(r.at(2));
                cls재고조사_집계::add(sheet.구분, ValueUtility::text(r.at(0)), ValueUtility::text(r.at(1)), product,
                                      ValueUtility::text(r.at(3)), ValueUtility::text(r.at(4)), ValueUtility::toDouble(r.at(5)),
                                      ValueUtility::text(r.at(6)));
                ProductStock::appendCheckMemo(product, memo);
            }
            // Marking the entries 2 keeps a later aggregation of this sheet from copying them
            // again, and keeps a later delete from touching them.
            Db::run(u"UPDATE 재고조사_담당자 SET Del_Chk = 2 WHERE 조사코드 = ? AND Del_Chk = 0"_s, {code});
            // The success path clears the lock here inside the write, so Action편집종료 is called only
            // when the write fails.
            Db::run(u"UPDATE 재고조사전표 SET 처리 = 1, 수정모드 = 0, 집계일자 = ?, Up_Date = ? WHERE 조사코드 = ?"_s,
                    {today, Clock::stamp(), code});
        },
        u"Cls재고조사_전표.Action집계데이타로전송"_s);
    if (!ok)
        Action편집종료(code);
    return ok;
}

int Cls재고조사_전표::Action집계(const QStringList &codes)
{
    // Returns -1 when the list is empty, when no listed sheet is live, when the periods differ,
    // when every sheet is locked, or when the user declines either question.
    if (codes.isEmpty())
        return -1;
    // Codes that are missing or deleted are dropped, so the row numbers in messages count
    // positions among the live sheets, not positions in codes.
    QList<Cls재고조사_전표> sheets;
    for (const QString &c : codes) {
        Cls재고조사_전표 s;
        if (s.RecordSelect(c) && s.Del_Chk == 0)
            sheets << s;
    }
    if (sheets.isEmpty())
        return -1;
    for (const Cls재고조사_전표 &s : sheets) {
        if (s.차수 != sheets.first().차수) {
            inform(Title, u"조사차수가(년월) 같은 것들만 집계 가능합니다."_s, MsgIcon::Warning);
            return -1;
        }
    }
    QList<int> locked, done;
    for (int i = 0; i < sheets.size(); ++i) {
        // A sheet that is both locked and aggregated is listed only as locked.
        if (sheets.at(i).수정모드 == 1)
            locked << i + 1;
        else if (sheets.at(i).처리 == 1)
            done << i + 1;
    }
    if (!locked.isEmpty())
        inform(Title, joinRows(locked) + u"번째 자료등은 다른 사용자가 편집중이므로 집계할 수 없습니다"_s, MsgIcon::Warning);
    if (locked.size() == sheets.size())
        return -1;
    if (!done.isEmpty()
        && !ask(Title, joinRows(done) + u"번째 줄등에 이미 집계된 자료가 존재합니다.\n무시하고 다시 집계하시겠습니까?"_s))
        return -1;
    if (!askDefaultNo(Title, u"메인데이타로 보내 합쳐진 자료는 수정이 불가능합니다\n"
                             "수정을 원하실경우에는 등록버튼을 누르시고 +/- 를 하셔야합니다.\n\n"
                             "정말 메인데이타로 자료를 전송하시겠습니까?"_s))
        return -1;
    // total leaves out the locked sheets; e.g. 5 sheets with 1 locked give 4.
    const int total = int(sheets.size() - locked.size());
    int count = 0;
    QList<int> skipped;
    for (int i = 0; i < sheets.size(); ++i) {
        if (locked.contains(i + 1))
            continue;
        // Any failure, including a lock another user took after the check above, puts the sheet in
        // skipped; progress is reported after each attempt whether it succeeded or not.
        if (Action집계데이타로전송(sheets.at(i).조사코드))
            ++count;
        else
            skipped << i + 1;
        sink().progress(u"총 "_s + QString::number(total) + u"건중 "_s + QString::number(count) + u" 건 집계완료"_s, count, total);
    }
    sink().progressDone();
    if (!skipped.isEmpty())
        inform(Title, joinRows(skipped) + u"번째 자료등은 다른 사용자가 편집중이므로 집계할 수 없습니다"_s, MsgIcon::Warning);
    // The completion message is shown even when some sheets were skipped; the return value is the
    // number that succeeded.
    inform(Title, u"집계가 완료되었습니다.\n집계된 데이터는 [재고조사]에서 확인 할 수 있습니다"_s);
    return count;
}
