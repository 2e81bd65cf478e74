/*
 * Answers whether the logged-in user may open a screen and keeps the 로그인퍼미션 table, one row per
 * screen and store. The table holds a 0/1 flag for each of the levels 1 to 3. 허용 decides from the
 * store's 관리자로그인 setting, the user's level and that table. 퍼미션지정 adds the refusal message.
 * LoadForStore, SaveRow and AddMissing serve the admin screen and the first start of a database.
 * Their SQL errors are logged and turned into empty or zero results.
 */
#include "core/Permission.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include <QSet>
#include <QSqlRecord>

using namespace Qt::Literals::StringLiterals;

namespace Permission {
bool 허용(const QString &formName)
{
    // With 관리자로그인 at 0 every screen is open to everyone, whatever the level.
    if (settings().store.num(u"관리자로그인"_s) == 0)
        return true;
    const int level = app().UserLevel;
    if (level <= 0)
        return false;
    // Levels of 4 and above pass without a table lookup; only levels 1 to 3 consult a flag column.
    if (level >= 4)
        return true;
    // The column is one of three fixed names, chosen by the level.
    const QString column = level == 1 ? u"퍼미션1"_s : level == 2 ? u"퍼미션2"_s : u"퍼미션3"_s;
    // A screen with no row for it counts as refused.
    return Db::exists(u"SELECT 폼명 FROM 로그인퍼미션 WHERE 폼명 = ? AND "_s + column + u" = 1"_s, {formName});
}

bool 퍼미션지정(const QString &formName)
{
    if (허용(formName))
        return true;
    // Repeats the conditions under which 허용 reached the table lookup. The message therefore
    // appears only for a refusal by flag, never for level 0.
    if (settings().store.num(u"관리자로그인"_s) != 0 && app().UserLevel > 0 && app().UserLevel < 4)
        inform(u"기능 사용불가"_s, u"지금 로그인하신 사용자는 이 기능을 사용하실 권한이 없습니다"_s, MsgIcon::Warning);
    return false;
}

namespace {
QList<Row> rowsOf(const QString &store)
{
    QList<Row> out;
    // Queries here throw SqlError, which callers catch.
    QSqlQuery q = Db::run(u"SELECT id, 폼명, 사용자폼명, 퍼미션1, 퍼미션2, 퍼미션3, 매장코드 FROM 로그인퍼미션 "
                          "WHERE 매장코드 = ? ORDER BY id"_s, {store});
    while (q.next()) {
        Row r;
        r.id = ValueUtility::toInt(q.value(0));
        r.폼명 = ValueUtility::text(q.value(1));
        r.사용자폼명 = ValueUtility::text(q.value(2));
        r.퍼미션1 = ValueUtility::toInt(q.value(3));
        r.퍼미션2 = ValueUtility::toInt(q.value(4));
        r.퍼미션3 = ValueUtility::toInt(q.value(5));
        r.매장코드 = ValueUtility::text(q.value(6));
        out << r;
    }
    return out;
}
}

QList<Row> LoadForStore(const QString &store)
{
    try {
        QList<Row> rows = rowsOf(store);
        if (!rows.isEmpty())
            return rows;
        // The template is the store of the lowest id among the other stores' rows. When no other
        // store has rows, the empty list is returned.
        const QString source = ValueUtility::text(
            Db::scalar(u"SELECT 매장코드 FROM 로그인퍼미션 WHERE 매장코드 <> ? ORDER BY id LIMIT 1"_s, {store}));
        if (source.isEmpty())
            return rows;
        Transaction t;
        // The copy keeps the template's screens, names and flags under the new store code, in id
        // order. It runs in a transaction and the result is read back so the new ids are included.
        Db::run(u"INSERT INTO 로그인퍼미션 (폼명, 사용자폼명, 퍼미션1, 퍼미션2, 퍼미션3, 매장코드) "
                "SELECT 폼명, 사용자폼명, 퍼미션1, 퍼미션2, 퍼미션3, ? FROM 로그인퍼미션 WHERE 매장코드 = ? ORDER BY id"_s,
                {store, source});
        t.commit();
        return rowsOf(store);
    } catch (const SqlError &e) {
        logError(u"Permission.LoadForStore"_s, e.text);
        return {};
    }
}

bool SaveRow(int id, int p1, int p2, int p3, const QString &store)
{
    // Any nonzero value is saved as 1, so 5 becomes 1 and 0 stays 0.
    auto flag = [](int v) { return v ? 1 : 0; };
    return Db::exec(u"UPDATE 로그인퍼미션 SET 퍼미션1 = ?, 퍼미션2 = ?, 퍼미션3 = ?, 매장코드 = ? WHERE id = ?"_s,
                    {flag(p1), flag(p2), flag(p3), store, id});
}

int AddMissing(const QString &store, const QList<Default> &defaults, bool onlyWhenEmpty)
{
    int added = 0;
    try {
        // The emptiness check covers every store, not only this one. A table holding rows for any
        // store gets nothing added.
        if (onlyWhenEmpty && Db::exists(u"SELECT id FROM 로그인퍼미션 LIMIT 1"_s))
            return 0;
        QSet<QString> have;
        QSqlQuery q = Db::run(u"SELECT 폼명 FROM 로그인퍼미션 WHERE 매장코드 = ?"_s, {store});
        while (q.next())
            have.insert(ValueUtility::text(q.value(0)));
        Transaction t;
        for (const Default &d : defaults) {
            if (have.contains(d.폼명))
                continue;
            // Marking the name as present also skips a second default with the same 폼명 in the
            // list.
            have.insert(d.폼명);
            Db::run(u"INSERT INTO 로그인퍼미션 (폼명, 사용자폼명, 퍼미션1, 퍼미션2, 퍼미션3, 매장코드) VALUES (?, ?, ?, ?, ?, ?)"_s,
                    {d.폼명, d.사용자폼명, d.퍼미션1, d.퍼미션2, d.퍼미션3, store});
            ++added;
        }
        t.commit();
    } catch (const SqlError &e) {
        logError(u"Permission.AddMissing"_s, e.text);
        // On error 0 is returned, whatever was counted before the failure.
        return 0;
    }
    return added;
}
}
