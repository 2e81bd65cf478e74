/*
 * Reads and writes rows of the 직원관리 staff table and builds staff lists for selection controls.
 * Lookups fill the object through load. Writes go through write, which runs them inside a
 * Transaction unless CallerHoldsTransaction says the caller holds one; in that case SQL errors are
 * rethrown after logging. UpDate stores Upsw hashed. A login that matched a plain-text password
 * sets PasswordNeedsUpgrade, so the caller can pass the entered text to UpgradePassword. Several
 * lookups can be limited to app().StoreCode.
 */
#include "core/cls직원관리.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/PasswordHash.h"
#include "core/ValueUtility.h"
#include <QSqlRecord>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {
// Runs a write in its own transaction unless the caller holds one.
bool write(bool callerHolds, const std::function<void()> &work, const QString &routine)
{
    try {
        // The caller commits or rolls back its own transaction, so the work runs without one here.
        if (callerHolds) {
            work();
        } else {
            Transaction t;
            work();
            // If work throws, commit is skipped and t leaves scope uncommitted.
            t.commit();
        }
        return true;
    } catch (const SqlError &e) {
        logError(routine, e.text);
        if (callerHolds)
            throw;
        return false;
    }
}

QString storedPassword(const QString &upsw)
{
    // A stored hash is kept as is, so saving a loaded member does not hash it a second time; an
    // empty result means hashing failed.
    return PasswordHash::isHash(upsw) ? upsw : PasswordHash::hash(upsw);
}

// User ids match without regard to case, as the shop's databases always did.
const QString kUidMatch = u"lower(Uid) = lower(?)"_s;
}

void cls직원관리::load(const QSqlRecord &r)
{
    담당코드 = ValueUtility::text(r, u"담당코드"_s);
    담당자명 = ValueUtility::text(r, u"담당자명"_s);
    Uid = ValueUtility::text(r, u"Uid"_s);
    Upsw = ValueUtility::text(r, u"Upsw"_s);
    로그인권한 = ValueUtility::toInt(r, u"로그인권한"_s);
    연락처1 = ValueUtility::text(r, u"연락처1"_s);
    연락처2 = ValueUtility::text(r, u"연락처2"_s);
    Up_Date = ValueUtility::text(r, u"Up_Date"_s);
    매장코드 = ValueUtility::text(r, u"매장코드"_s);
}

bool cls직원관리::RecordSelect(const QString &code, bool thisStoreOnly)
{
    // Cleared first, so a failed query or a missing row returns false; the fields keep whatever
    // they held before.
    NoData = true;
    QString sql = u"SELECT * FROM 직원관리 WHERE 담당코드 = ?"_s;
    QVariantList binds{code};
    if (thisStoreOnly) {
        sql += u" AND 매장코드 = ?"_s;
        binds << app().StoreCode;
    }
    try {
        QSqlQuery q = Db::run(sql, binds);
        if (q.next()) {
            load(q.record());
            NoData = false;
        }
    } catch (const SqlError &e) {
        logError(u"cls직원관리.RecordSelect"_s, e.text);
    }
    return !NoData;
}

bool cls직원관리::RecordSelectLogin(const QString &uid, const QString &password, bool thisStoreOnly)
{
    NoData = true;
    PasswordNeedsUpgrade = false;
    // A blank id never logs in, even if a row with an empty Uid exists.
    if (uid.trimmed().isEmpty())
        return false;
    QString sql = u"SELECT * FROM 직원관리 WHERE "_s + kUidMatch;
    QVariantList binds{uid};
    if (thisStoreOnly) {
        sql += u" AND 매장코드 = ?"_s;
        binds << app().StoreCode;
    }
    // Case-insensitive matching can find several rows; they are tried in code order, and the first
    // whose password matches is loaded.
    sql += u" ORDER BY 담당코드"_s;
    try {
        QSqlQuery q = Db::run(sql, binds);
        while (q.next()) {
            const QSqlRecord r = q.record();
            const QString stored = ValueUtility::text(r, u"Upsw"_s);
            // An empty stored password logs in with an empty entry, as before.
            const bool ok = stored.isEmpty() ? password.isEmpty() : PasswordHash::verify(stored, password);
            if (ok) {
                load(r);
                NoData = false;
                // A stored value not in hash form matched as plain text, so the caller is told to
                // replace it through UpgradePassword.
                PasswordNeedsUpgrade = !PasswordHash::isHash(stored);
                break;
            }
        }
    } catch (const SqlError &e) {
        logError(u"cls직원관리.RecordSelect"_s, e.text);
    }
    return !NoData;
}

QString cls직원관리::CodeOfUid(const QString &uid)
{
    if (uid.trimmed().isEmpty())
        return {};
    // Uses the same match and code order as RecordSelectLogin, so both look at rows in the same
    // order.
    return ValueUtility::text(Db::scalar(u"SELECT 담당코드 FROM 직원관리 WHERE "_s + kUidMatch + u" ORDER BY 담당코드"_s, {uid}));
}

bool cls직원관리::UpgradePassword(const QString &plain)
{
    const QString h = PasswordHash::hash(plain);
    // Needs a loaded member: a failed hash or an empty 담당코드 writes nothing and leaves Upsw as it
    // was.
    if (h.isEmpty() || 담당코드.isEmpty())
        return false;
    const bool ok = write(CallerHoldsTransaction, [&] {
        Db::run(u"UPDATE 직원관리 SET Upsw = ? WHERE 담당코드 = ?"_s, {h, 담당코드});
    }, u"cls직원관리.UpgradePassword"_s);
    if (ok) {
        Upsw = h;
        PasswordNeedsUpgrade = false;
    }
    return ok;
}

bool cls직원관리::UpDate(int workKind)
{
    Status = 3;
    if (workKind < 0 || workKind > 2) {
        reportMissingWorkKind();
        return false;
    }
    // A delete only needs 담당코드; the other fields are neither checked nor changed.
    if (workKind == 2) {
        if (!write(CallerHoldsTransaction, [&] { Db::run(u"DELETE FROM 직원관리 WHERE 담당코드 = ?"_s, {담당코드}); },
                   u"cls직원관리.UpDate"_s))
            return false;
        Status = 2;
        return true;
    }
    // A blank store code is saved as "0001" and kept in the object.
    if (매장코드.trimmed().isEmpty())
        매장코드 = u"0001"_s;
    Up_Date = Clock::stamp();
    const QString pw = storedPassword(Upsw);
    if (pw.isEmpty())
        return false;
    // One bind list in column order: the insert puts 담당코드 in front of it, and the update appends
    // 담당코드 for the WHERE clause.
    const QVariantList values{담당자명, Uid, pw, 로그인권한, 연락처1, 연락처2, Up_Date, 매장코드};
    const bool ok = write(CallerHoldsTransaction, [&] {
        if (workKind == 0) {
            QVariantList b{담당코드};
            b << values;
            Db::run(u"INSERT INTO 직원관리 (담당코드, 담당자명, Uid, Upsw, 로그인권한, 연락처1, 연락처2, Up_Date, 매장코드) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s, b);
        } else {
            QVariantList b = values;
            b << 담당코드;
            Db::run(u"UPDATE 직원관리 SET 담당자명 = ?, Uid = ?, Upsw = ?, 로그인권한 = ?, 연락처1 = ?, 연락처2 = ?, "
                    "Up_Date = ?, 매장코드 = ? WHERE 담당코드 = ?"_s, b);
        }
    }, u"cls직원관리.UpDate"_s);
    if (!ok)
        return false;
    // The object holds the hash only after the write succeeded; on failure Upsw keeps the text
    // that was entered.
    Upsw = pw;
    Status = workKind;
    return true;
}

bool cls직원관리::Delete(const QString &code)
{
    담당코드 = code;
    return UpDate(2);
}

QString cls직원관리::New담당코드()
{
    const QString top = ValueUtility::text(
        Db::scalar(u"SELECT 담당코드 FROM 직원관리 ORDER BY 담당코드 DESC LIMIT 1"_s)).trimmed();
    // Codes are numeric text padded to ten digits: a top code of "0000000041" gives "0000000042",
    // and an empty table or a non-numeric top reads as 0 and gives "0000000001".
    return u"%1"_s.arg(top.toLongLong() + 1, 10, 10, QLatin1Char('0'));
}

QList<cls직원관리> cls직원관리::DataLoad(const QString &search, bool thisStoreOnly)
{
    QList<cls직원관리> out;
    // The always-true condition lets each optional filter be added with AND.
    QString sql = u"SELECT * FROM 직원관리 WHERE 1 = 1"_s;
    QVariantList binds;
    if (!search.trimmed().isEmpty()) {
        // The same escaped pattern is bound three times, once for each LIKE, in the order of the
        // columns in the SQL.
        const QString like = Db::likeContains(search.trimmed());
        sql += u" AND (담당코드 LIKE ?"_s + Db::likeEscapeClause() + u" OR 담당자명 LIKE ?"_s + Db::likeEscapeClause()
               + u" OR Uid LIKE ?"_s + Db::likeEscapeClause() + u")"_s;
        binds << like << like << like;
    }
    if (thisStoreOnly) {
        sql += u" AND 매장코드 = ?"_s;
        binds << app().StoreCode;
    }
    sql += u" ORDER BY 담당코드"_s;
    try {
        QSqlQuery q = Db::run(sql, binds);
        while (q.next()) {
            cls직원관리 s;
            s.load(q.record());
            // Each listed member is marked as found, just as a successful RecordSelect would mark
            // it.
            s.NoData = false;
            out << s;
        }
    } catch (const SqlError &e) {
        logError(u"cls직원관리.DataLoad"_s, e.text);
    }
    return out;
}

bool cls직원관리::ID_Chk(const QString &uid, const QString &exceptCode)
{
    QString sql = u"SELECT COUNT(Uid) FROM 직원관리 WHERE "_s + kUidMatch;
    // exceptCode leaves out the member being edited, so it can keep its own id without counting as
    // taken.
    QVariantList binds{uid.trimmed()};
    if (!exceptCode.isEmpty()) {
        sql += u" AND 담당코드 <> ?"_s;
        binds << exceptCode;
    }
    return ValueUtility::toInt(Db::scalar(sql, binds, 0)) > 0;
}

QList<StaffItem> cls직원관리::직원Combo(bool thisStoreOnly)
{
    QList<StaffItem> out;
    QString sql = u"SELECT 담당코드, 담당자명 FROM 직원관리"_s;
    QVariantList binds;
    if (thisStoreOnly) {
        sql += u" WHERE 매장코드 = ?"_s;
        binds << app().StoreCode;
    }
    // Sorted by name, with the code breaking ties between equal names.
    sql += u" ORDER BY 담당자명, 담당코드"_s;
    try {
        QSqlQuery q = Db::run(sql, binds);
        while (q.next())
            out << StaffItem{ValueUtility::text(q.value(0)), ValueUtility::text(q.value(1))};
    } catch (const SqlError &e) {
        logError(u"cls직원관리.직원Combo"_s, e.text);
    }
    return out;
}

int cls직원관리::Proc담당자Index(const QList<StaffItem> &items, const QString &code)
{
    // Compares codes exactly and returns the first matching position.
    for (int i = 0; i < items.size(); ++i)
        if (items[i].code == code)
            return i;
    return -1;
}

QString cls직원관리::Proc담당자명(const QString &code)
{
    return ValueUtility::text(Db::scalar(u"SELECT 담당자명 FROM 직원관리 WHERE 담당코드 = ?"_s, {code}));
}

QList<StaffItem> cls직원관리::Action담당자Combo(int *currentIndex, const QString &code, bool thisStoreOnly)
{
    const QList<StaffItem> items = 직원Combo(thisStoreOnly);
    if (currentIndex)
        *currentIndex = Proc담당자Index(items, code.isEmpty() ? app().UserCode : code);
    return items;
}

QString cls직원관리::spComboAdd(bool thisStoreOnly)
{
    QStringList names;
    for (const StaffItem &i : 직원Combo(thisStoreOnly))
        names << i.name;
    // Names in 직원Combo order joined by tabs; with no members the text is empty.
    return names.join(QLatin1Char('\t'));
}

QString cls직원관리::levelName(int level)
{
    switch (level) {
    case 1: return u"판매자"_s;
    case 2: return u"관리자"_s;
    case 3: return u"사장"_s;
    case 4: return u"마스터"_s;
    // Levels outside 1..4 give an empty name.
    default: return QString();
    }
}
