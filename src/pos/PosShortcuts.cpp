/*
 * Keeps the counter's shortcut products both in memory (m_rows, in 출력순서 order) and in 바로가기상품, and
 * supplies the product search of the shortcut editors. Each add runs its checks for a live
 * product, a duplicate and the Max limit inside the same transaction as the insert, then reloads
 * m_rows from the database. Moves and removals change m_rows first and then write the change,
 * keeping memory and table in step.
 */
#include "pos/PosShortcuts.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "products/cls사용제품.h"
#include "products/ShortcutProducts.h"

using namespace Qt::Literals::StringLiterals;

PosListQuery posProductSearch(const QString &text, const QString &middleKey)
{
    PosListQuery q;
    // Left joins keep products whose category keys match no row; their category names come out as
    // ''. substr takes the 1-based characters 4-6 (big) and 7-9 (middle) of 구분키.
    q.sql = u"SELECT 상.제품코드, 상.제품명, 상.제조사, 상.규격, 상.바코드, 상.구분키, COALESCE(대.분류명, '') AS 대분류명, "
            u"COALESCE(중.분류명, '') AS 중분류명 FROM 사용상품 AS 상 "
            u"LEFT JOIN 코드대분류 AS 대 ON 대.분류키 = substr(상.구분키, 4, 3) "
            u"LEFT JOIN 코드중분류 AS 중 ON 중.분류키 = substr(상.구분키, 7, 3) WHERE 상.Del_Chk = 0"_s;
    const QString t = text.trimmed();
    if (!t.isEmpty()) {
        const QString p = Db::likeContains(t);
        const QString esc = Db::likeEscapeClause();
        // Only the name is compared without regard to case; code, barcode and user code are
        // matched as stored. The same pattern is bound once for each of the four placeholders.
        q.sql += u" AND (lower(상.제품명) LIKE lower(?)"_s + esc + u" OR 상.제품코드 LIKE ?"_s + esc + u" OR 상.바코드 LIKE ?"_s + esc
                 + u" OR 상.사용자코드 LIKE ?"_s + esc + u")"_s;
        q.binds << p << p << p << p;
    }
    if (!middleKey.isEmpty()) {
        q.sql += u" AND substr(상.구분키, 7, 3) = ?"_s;
        q.binds << middleKey;
    }
    q.sql += u" ORDER BY 상.제품명, 상.제품코드"_s;
    return q;
}

namespace {
const QString DupTitle = u"바로가기 상품 중복"_s;
const QString DupText = u" 바로 가기 상품에 이미 등록되어 있습니다. "_s;
const QString FullTitle = u"바로가기 상품 갯수 초과"_s;
const QString FullText = u" 바로 가기 상품은 32 개까지 등록이 가능합니다. "_s;

enum class AddResult { Added, Duplicate, Full, Missing, Failed };
}

bool PosShortcuts::load()
{
    // Always returns true; the rows are replaced as a whole.
    m_rows = cls사용제품::TouchDataLOad_Key();
    return true;
}

bool PosShortcuts::add(const QString &productCode)
{
    const QString code = productCode.trimmed();
    AddResult result = AddResult::Failed;
    sink().progress(u"바로 가기 중복확인중입니다."_s);
    // Checked and inserted in one transaction, so two PCs adding at once
    // cannot pass 32 or add the same product twice.
    const bool ok = Db::transact([&] {
        result = AddResult::Failed;
        // The live-product check comes first, so a deleted product reports Missing even when it is
        // already a shortcut.
        if (!Db::run(u"SELECT 1 FROM 사용상품 WHERE 제품코드 = ? AND Del_Chk = 0"_s, {code}).next()) {
            result = AddResult::Missing;
            return;
        }
        if (Db::run(u"SELECT 1 FROM 바로가기상품 WHERE 상품코드 = ?"_s, {code}).next()) {
            result = AddResult::Duplicate;
            return;
        }
        // The new order is the largest 출력순서 + 1, not the count + 1. For example, orders 1, 2 and 5
        // give 6, so gaps left by removals never cause a clash.
        QSqlQuery c = Db::run(u"SELECT COUNT(*), COALESCE(MAX(출력순서), 0) FROM 바로가기상품"_s);
        c.next();
        if (c.value(0).toInt() >= Max) {
            result = AddResult::Full;
            return;
        }
        const int order = c.value(1).toInt() + 1;
        ShortcutProducts::add(code, order);
        result = AddResult::Added;
    });
    sink().progressDone();
    // When the transaction fails, the result is ignored; Failed leaves the switch and falls
    // through to the shared error message.
    switch (ok ? result : AddResult::Failed) {
    case AddResult::Added:
        // Reloading picks up the new row with its 일련번호, which writeOrder and remove need.
        load();
        return true;
    case AddResult::Duplicate:
        inform(DupTitle, DupText, MsgIcon::Warning);
        return false;
    case AddResult::Full:
        inform(FullTitle, FullText, MsgIcon::Warning);
        return false;
    case AddResult::Missing:
        inform(u"메세지"_s, u"선택한 상품을 찾을 수 없습니다. 상품 목록을 다시 조회하시기 바랍니다."_s, MsgIcon::Warning);
        return false;
    case AddResult::Failed:
        break;
    }
    inform(u"ERROR"_s, u"바로가기 상품을 저장하지 못했습니다.\n"_s + Db::lastError(), MsgIcon::Critical);
    return false;
}

int PosShortcuts::addBatch(const QStringList &productCodes)
{
    int added = 0;
    bool full = false;
    sink().progress(u"바로 가기 중복확인중입니다."_s);
    const bool ok = Db::transact([&] {
        added = 0;
        full = false;
        QSqlQuery c = Db::run(u"SELECT COUNT(*), COALESCE(MAX(출력순서), 0) FROM 바로가기상품"_s);
        c.next();
        const int have = c.value(0).toInt();
        int order = c.value(1).toInt();
        QStringList fresh;
        // Codes are trimmed, and blanks, repeats within the list, existing shortcuts and missing
        // products are dropped without a message.
        for (const QString &raw : productCodes) {
            const QString code = raw.trimmed();
            if (code.isEmpty() || fresh.contains(code))
                continue;
            if (Db::run(u"SELECT 1 FROM 바로가기상품 WHERE 상품코드 = ?"_s, {code}).next())
                continue;
            if (!Db::run(u"SELECT 1 FROM 사용상품 WHERE 제품코드 = ? AND Del_Chk = 0"_s, {code}).next())
                continue;
            fresh << code;
        }
        // The limit is checked only after filtering and covers the batch as a whole. For example,
        // 30 stored plus 3 new gives 33 > 32, so nothing is added and -1 is returned.
        if (have + fresh.size() > Max) {
            full = true;
            return;
        }
        for (const QString &code : fresh)
            ShortcutProducts::add(code, ++order);
        // The result can be 0 when every code was skipped; the list is still reloaded.
        added = int(fresh.size());
    });
    sink().progressDone();
    if (!ok) {
        inform(u"ERROR"_s, u"바로가기 상품을 저장하지 못했습니다.\n"_s + Db::lastError(), MsgIcon::Critical);
        return -1;
    }
    if (full) {
        inform(u"바로가기 상품 등록 오류"_s, u"최대 등록 갯수 32개를 초과 하였습니다. 작업을 취소 합니다."_s, MsgIcon::Warning);
        return -1;
    }
    load();
    return added;
}

bool PosShortcuts::writeOrder()
{
    const bool ok = Db::transact([&] {
        // Every row is renumbered 1..n by its list position, not only the rows that moved.
        for (int i = 0; i < m_rows.size(); ++i)
            ShortcutProducts::setOrder(m_rows.at(i).일련번호, i + 1);
    });
    if (!ok) {
        inform(u"ERROR"_s, u"바로가기 순서를 저장하지 못했습니다.\n"_s + Db::lastError(), MsgIcon::Critical);
        // Reloading drops the unsaved order that move already applied to m_rows.
        load();
        return false;
    }
    // The in-memory orders change only after the write has succeeded.
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i].출력순서 = i + 1;
    return true;
}

bool PosShortcuts::move(int from, int to)
{
    // Bad indexes and a move onto the same place return false without touching the database.
    if (from < 0 || from >= m_rows.size() || to < 0 || to >= m_rows.size() || from == to)
        return false;
    // The element at from ends up at index to; for example, move(0, 2) on [A, B, C] gives [B, C,
    // A] with orders 1, 2, 3.
    m_rows.move(from, to);
    return writeOrder();
}

QString PosShortcuts::removeQuestion(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    const ShortcutProduct &s = m_rows.at(row);
    // A row whose product was not found shows its code instead of a name.
    const QString name = s.found ? s.product.제품명 : s.상품코드;
    return u" 선택한  상품 : "_s + name + u"\n-------------------------------------------\n"_s + u" 제    조    사 : "_s
           + s.product.제조사 + u"\n"_s + u" 규           격 : "_s + s.product.규격 + u"\n\n"_s
           + u" 선택하신 상품을 바로가기 목록에서 삭제 하시겠습니까?     "_s;
}

bool PosShortcuts::remove(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    if (!ask(u"바로가기 상품 삭제 확인"_s, removeQuestion(row)))
        return false;
    if (!Db::transact([&] { ShortcutProducts::remove(m_rows.at(row).일련번호); })) {
        inform(u"ERROR"_s, u"바로가기 상품을 삭제하지 못했습니다.\n"_s + Db::lastError(), MsgIcon::Critical);
        return false;
    }
    // The row leaves memory only after the delete has committed. The other rows keep their orders,
    // and the gap is harmless because add uses the largest order + 1.
    m_rows.removeAt(row);
    return true;
}
