/*
 * Reads and writes rows of the 관리자 table through Db::run, mapping each row into a cls관리자 with
 * fromRecord. UpDate hashes a plain password before an insert or update. Unless
 * CallerHoldsTransaction is set, it wraps its statement in its own Transaction. Status and NoData
 * report the outcome of the last call.
 */
#include "core/cls관리자.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/PasswordHash.h"
#include "core/ValueUtility.h"
#include <QSqlRecord>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {
cls관리자 fromRecord(const QSqlRecord &r)
{
    cls관리자 a;
    a.관리자코드 = ValueUtility::text(r, u"관리자코드"_s);
    a.관리자명 = ValueUtility::text(r, u"관리자명"_s);
    a.관리자암호 = ValueUtility::text(r, u"관리자암호"_s);
    a.관리자권한 = ValueUtility::toInt(r, u"관리자권한"_s);
    // A loaded row marks the object as found; RecordSelect relies on this to return true.
    a.NoData = false;
    return a;
}
}

bool cls관리자::RecordSelect(const QString &code)
{
    NoData = true;
    try {
        QSqlQuery q = Db::run(u"SELECT * FROM 관리자 WHERE 관리자코드 = ?"_s, {code});
        if (q.next()) {
            // Assigning the whole object would reset CallerHoldsTransaction to its default, so the
            // caller's value is saved and put back around the assignment.
            const bool holds = CallerHoldsTransaction;
            *this = fromRecord(q.record());
            CallerHoldsTransaction = holds;
        }
    } catch (const SqlError &e) {
        logError(u"cls관리자.RecordSelect"_s, e.text);
    }
    return !NoData;
}

bool cls관리자::UpDate(int workKind)
{
    Status = 3;
    if (workKind < 0 || workKind > 2) {
        reportMissingWorkKind();
        return false;
    }
    QString pw = 관리자암호;
    // A value already in hash form is kept, and a delete needs no password; if hashing yields an
    // empty text, the call stops before any SQL with Status still 3.
    if (workKind != 2 && !PasswordHash::isHash(pw)) {
        pw = PasswordHash::hash(pw);
        if (pw.isEmpty())
            return false;
    }
    try {
        std::optional<Transaction> t;
        // When the caller holds a transaction, no own Transaction is made and committing is left
        // to the caller.
        if (!CallerHoldsTransaction)
            t.emplace();
        if (workKind == 0)
            Db::run(u"INSERT INTO 관리자 (관리자코드, 관리자명, 관리자암호, 관리자권한) VALUES (?, ?, ?, ?)"_s,
                    {관리자코드, 관리자명, pw, 관리자권한});
        else if (workKind == 1)
            Db::run(u"UPDATE 관리자 SET 관리자명 = ?, 관리자암호 = ?, 관리자권한 = ? WHERE 관리자코드 = ?"_s,
                    {관리자명, pw, 관리자권한, 관리자코드});
        else
            Db::run(u"DELETE FROM 관리자 WHERE 관리자코드 = ?"_s, {관리자코드});
        if (t)
            t->commit();
    } catch (const SqlError &e) {
        logError(u"cls관리자.UpDate"_s, e.text);
        // Rethrows so the caller can end its own transaction; otherwise the local Transaction
        // leaves scope uncommitted and false is returned.
        if (CallerHoldsTransaction)
            throw;
        return false;
    }
    if (workKind != 2)
        관리자암호 = pw;
    Status = workKind;
    return true;
}

bool cls관리자::Delete(const QString &code)
{
    관리자코드 = code;
    return UpDate(2);
}

QString cls관리자::New관리자코드()
{
    const int top = ValueUtility::toInt(Db::scalar(u"SELECT 관리자코드 FROM 관리자 ORDER BY 관리자코드 DESC LIMIT 1"_s));
    // Pads to at least two digits: a highest code of "07" gives "08", and an empty table reads as
    // 0 and gives "01".
    return u"%1"_s.arg(top + 1, 2, 10, QLatin1Char('0'));
}

QList<cls관리자> cls관리자::DataLoad()
{
    QList<cls관리자> out;
    try {
        QSqlQuery q = Db::run(u"SELECT * FROM 관리자 ORDER BY 관리자코드"_s);
        while (q.next())
            out << fromRecord(q.record());
    } catch (const SqlError &e) {
        logError(u"cls관리자.DataLoad"_s, e.text);
    }
    return out;
}

bool cls관리자::CheckPassword(const QString &plain) const
{
    // An empty stored password never matches, whatever is entered.
    return !관리자암호.isEmpty() && PasswordHash::verify(관리자암호, plain);
}
