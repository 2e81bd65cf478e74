/*
 * Reads and writes the two flat class tables through a Layout that names the table, its code
 * column and its name column, so the same SQL serves both tables. recordSelect, combo, names and
 * byCode read only live rows (Del_Chk 0). upDate and remove change rows by marking them rather
 * than deleting them, and upDate runs its statements inside ProductSql::write. New codes come from
 * nextCodeInTx, which both newCode and the insert path of upDate use. The readers, remove and
 * newCode catch SqlError and store it with Db::setLastError; all of them except newCode also log
 * it.
 */
#include "products/ClassCodeTable.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "products/ProductSql.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace ClassCodeTable {

namespace {
// Turns a null QString into an empty one, so the text columns of an insert or update are bound as
// empty strings rather than null values.
QString t(const QString &s) { return s.isNull() ? u""_s : s; }

// Runs a two-column query into (code, name) items. On an SQL error the error is stored and logged,
// and the items read so far are returned, so callers get a short or empty list rather than an
// exception.
QList<ComboItem> items(const QString &sql)
{
    QList<ComboItem> out;
    try {
        QSqlQuery q = Db::run(sql);
        while (q.next())
            out << ComboItem{q.value(0).toString(), q.value(1).toString()};
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"ClassCodeTable"_s, e.text);
    }
    return out;
}

// Codes that parse as integers after trimming compete for the highest, and other codes are
// ignored. The result is one above that highest, zero-padded to at least two digits: codes 01, 07
// and AB give 08, an empty table gives 01, and 99 gives 100. SQL errors propagate to the caller.
QString nextCodeInTx(const Layout &l)
{
    // Every row counts, so a deleted class's code is never handed out again.
    QSqlQuery q = Db::run(u"SELECT "_s + l.code + u" FROM "_s + l.table);
    int top = 0;
    while (q.next()) {
        bool ok = false;
        const int n = q.value(0).toString().trimmed().toInt(&ok);
        if (ok && n > top)
            top = n;
    }
    return QString::number(top + 1).rightJustified(2, QLatin1Char('0'));
}
}

const Layout &productClass()
{
    static const Layout l{u"상품분류코드"_s, u"분류코드"_s, u"분류명칭"_s};
    return l;
}

const Layout &priceClass()
{
    static const Layout l{u"상품구분코드"_s, u"구분코드"_s, u"구분명칭"_s};
    return l;
}

// Fills out only when a live row with the code exists. Otherwise out is left untouched and false
// is returned, and the same happens after an SQL error, which is stored and logged.
bool recordSelect(const Layout &l, const QString &code, Row &out)
{
    try {
        QSqlQuery q = Db::run(u"SELECT "_s + l.code + u", "_s + l.name
                                  + u", 비고, Del_Chk, 작업일자, 관리자_memo, 변경시간 FROM "_s + l.table + u" WHERE "_s
                                  + l.code + u" = ? AND Del_Chk = 0 LIMIT 1"_s,
                              {code});
        if (!q.next())
            return false;
        out.code = ValueUtility::text(q.value(0));
        out.name = ValueUtility::text(q.value(1));
        out.remark = ValueUtility::text(q.value(2));
        out.delChk = ValueUtility::toInt(q.value(3));
        out.workDate = ValueUtility::text(q.value(4));
        out.memo = ValueUtility::text(q.value(5));
        out.changed = ValueUtility::text(q.value(6));
        return true;
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(l.table + u".RecordSelect"_s, e.text);
        return false;
    }
}

// Returns workKind on success and 3 on every failure: an out-of-range kind, a refused or missing
// code, or a write that ProductSql::write reports as failed. row gets the code, the stamps and
// Del_Chk only on success, so after a failed insert its code stays as the caller left it.
int upDate(const Layout &l, int workKind, Row &row, bool callerHoldsTransaction)
{
    if (workKind < 0 || workKind > 2) {
        reportMissingWorkKind();
        return 3;
    }
    // The same stamp marks every row this call touches, including both the marked-old row and the
    // inserted row of a rename.
    const QString now = Clock::stamp();
    // Rows are stamped with the day of the change.
    const QString workDate = Clock::workDate();
    const QString insertSql = u"INSERT INTO "_s + l.table + u" ("_s + l.code + u", "_s + l.name
        + u", 비고, Del_Chk, 작업일자, 관리자_memo, 변경시간) VALUES (?, ?, ?, 0, ?, ?, ?)"_s;
    bool refused = false;
    bool missing = false;
    QString code = row.code.trimmed();
    // The flags are cleared at the start of the body so they describe only its latest run. They
    // are read after write returns, which is where the refusal message is shown.
    const bool ok = ProductSql::write(callerHoldsTransaction, l.table + u".UpDate"_s, [&] {
        refused = missing = false;
        if (workKind == 0) {
            // An empty code takes the next code inside this same write. A given code is refused
            // when a live row already holds it, and the table is then left unchanged.
            if (row.code.trimmed().isEmpty())
                code = nextCodeInTx(l);
            else if (Db::run(u"SELECT 1 FROM "_s + l.table + u" WHERE "_s + l.code + u" = ? AND Del_Chk = 0"_s, {code})
                         .next()) {
                refused = true;
                return;
            }
            Db::run(insertSql, {code, t(row.name), t(row.remark), workDate, t(row.memo), now});
            return;
        }
        // Deletion marks the live row 1 and appends the suffix to its memo. When no live row has
        // the code, missing is set, which becomes status 3.
        if (workKind == 2) {
            QSqlQuery q = Db::run(u"UPDATE "_s + l.table
                                      + u" SET Del_Chk = 1, 관리자_memo = COALESCE(관리자_memo, '') || ' - 소멸삭제', 변경시간 = ? WHERE "_s
                                      + l.code + u" = ? AND Del_Chk = 0"_s,
                                  {now, code});
            missing = q.numRowsAffected() <= 0;
            return;
        }
        // Kind 1 first reads the live name. finish releases this read query before the writes that
        // follow.
        QSqlQuery cur = Db::run(u"SELECT "_s + l.name + u" FROM "_s + l.table + u" WHERE "_s + l.code
                                    + u" = ? AND Del_Chk = 0 LIMIT 1"_s,
                                {code});
        if (!cur.next()) {
            missing = true;
            return;
        }
        const QString oldName = ValueUtility::text(cur.value(0));
        cur.finish();
        // An unchanged name updates only the remark, memo and change time in place. A new name
        // first marks the live row 2 and then inserts a new live row with the same code, so after
        // the write one live row holds the code and the old name stays as history.
        if (oldName == row.name) {
            Db::run(u"UPDATE "_s + l.table + u" SET 비고 = ?, 관리자_memo = ?, 변경시간 = ? WHERE "_s + l.code + u" = ? AND "_s
                        + l.name + u" = ? AND Del_Chk = 0"_s,
                    {t(row.remark), t(row.memo), now, code, oldName});
        } else {
            Db::run(u"UPDATE "_s + l.table
                        + u" SET Del_Chk = 2, 관리자_memo = COALESCE(관리자_memo, '') || ' - 수정삭제', 변경시간 = ? WHERE "_s + l.code
                        + u" = ? AND Del_Chk = 0"_s,
                    {now, code});
            Db::run(insertSql, {code, t(row.name), t(row.remark), workDate, t(row.memo), now});
        }
    });
    // A refusal shows its message and returns 3 even though the write call itself reported
    // success.
    if (refused) {
        inform(u"메세지"_s, u"["_s + code + u"] 이미 사용중인 코드입니다."_s, MsgIcon::Warning);
        return 3;
    }
    if (!ok || missing)
        return 3;
    row.code = code;
    row.changed = now;
    row.workDate = workDate;
    row.delChk = workKind == 2 ? 1 : 0;
    return workKind;
}

// Unlike upDate kind 2, this leaves the memo alone and runs outside ProductSql::write. It returns
// true only when a live row was marked.
bool remove(const Layout &l, const QString &code)
{
    try {
        QSqlQuery q = Db::run(u"UPDATE "_s + l.table + u" SET Del_Chk = 1, 변경시간 = ? WHERE "_s + l.code
                                  + u" = ? AND Del_Chk = 0"_s,
                              {Clock::stamp(), code});
        return q.numRowsAffected() > 0;
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(l.table + u".Delete"_s, e.text);
        return false;
    }
}

// On an SQL error it returns a null string; unlike the other readers, nothing is logged.
QString newCode(const Layout &l)
{
    try {
        return nextCodeInTx(l);
    } catch (const SqlError &e) {
        Db::setLastError(e);
        return QString();
    }
}

// Fixed entries come first in this order: the all entry (id ComboIds::all()), then the
// unclassified entry, then the live rows sorted by name and, for equal names, by code.
QList<ComboItem> combo(const Layout &l, bool withAll, bool withUnclassified)
{
    QList<ComboItem> out;
    if (withAll)
        out << ComboItem{ComboIds::all(), u"전체"_s};
    if (withUnclassified)
        out << ComboItem{ComboIds::unclassified(), u"미분류"_s};
    out << items(u"SELECT "_s + l.code + u", "_s + l.name + u" FROM "_s + l.table
                 + u" WHERE Del_Chk = 0 ORDER BY "_s + l.name + u", "_s + l.code);
    return out;
}

// Returns the texts of the live rows only, in the same name order as combo.
QStringList names(const Layout &l)
{
    QStringList out;
    for (const ComboItem &i : combo(l, false, false))
        out << i.text;
    return out;
}

QList<ComboItem> byCode(const Layout &l)
{
    return items(u"SELECT "_s + l.code + u", "_s + l.name + u" FROM "_s + l.table
                 + u" WHERE Del_Chk = 0 ORDER BY "_s + l.code);
}

} // namespace ClassCodeTable
