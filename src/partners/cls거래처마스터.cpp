/*
 * Reads, searches and writes trading partner rows of 거래처마스터, and books open amounts, turnover and
 * last visit onto them; in network mode those figures go to the current store's 인트_거래처마스터 row by
 * upsert. Each search starts from Partners::partnerSelect or partnerFrom, appends WHERE clauses
 * and pushes bind values in the same order as their placeholders, then partnersOf turns each row
 * into an object through fromRecord. UpDate and ToUpdate check their input and both end in write,
 * which runs inside Partners::transact and only then copies the code, Del_Chk and Status back into
 * the object. Balance bookings run either through book, which wraps each one in its own
 * Transaction guard, or through bookSlip, which leaves the transaction to its caller.
 */
#include "partners/cls거래처마스터.h"
#include "core/SlipKind.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using Partners::txt;

// Fills every property from a row of the partner select list; 현재포인트 is read through field and
// toLong, and every other property through a ValueUtility helper named after its column.
void cls거래처마스터::fromRecord(const QSqlRecord &r)
{
    using namespace ValueUtility;
    거래처코드 = text(r, u"거래처코드"_s);
    거래처명 = text(r, u"거래처명"_s);
    우편번호 = text(r, u"우편번호"_s);
    지역번호 = text(r, u"지역번호"_s);
    전화번호 = text(r, u"전화번호"_s);
    팩스번호 = text(r, u"팩스번호"_s);
    주소 = text(r, u"주소"_s);
    거래구분 = toInt(r, u"거래구분"_s);
    거래처분류 = text(r, u"거래처분류"_s);
    미금액 = money(r, u"미금액"_s);
    거래금액 = money(r, u"거래금액"_s);
    최초등록일 = text(r, u"최초등록일"_s);
    최근방문일 = text(r, u"최근방문일"_s);
    카드번호 = text(r, u"카드번호"_s);
    Chk_Memo = text(r, u"Chk_Memo"_s);
    Del_Chk = toInt(r, u"Del_Chk"_s);
    현재포인트 = toLong(field(r, u"현재포인트"_s));
    특이사항 = text(r, u"특이사항"_s);
    우편숫자 = toInt(r, u"우편숫자"_s);
    할인율 = toDouble(r, u"할인율"_s);
    매장코드 = text(r, u"매장코드"_s);
    재고단가여부 = toInt(r, u"재고단가여부"_s);
    Up_Date = text(r, u"Up_Date"_s);
    UP_Count = toInt(r, u"UP_Count"_s);
    거래등급 = text(r, u"거래등급"_s);
    출고단가등급 = text(r, u"출고단가등급"_s);
    선택 = toInt(r, u"선택"_s);
    지역코드 = text(r, u"지역코드"_s);
}

bool cls거래처마스터::RecordSelect(const QString &codeOrCard)
{
    // Found is cleared first, so a miss leaves it false; the properties keep whatever they held
    // before, because fromRecord is not called.
    Found = false;
    QVariantList binds;
    // partnerSelect takes the bind list and may add values of its own, so the key is appended
    // after them to keep the placeholders in order.
    QString sql = Partners::partnerSelect(binds);
    // Several live partners can share a card; LIMIT 1 with ORDER BY returns the one with the
    // lowest code.
    if (카드선택모드) {
        // Card lookups go through the 카드번호 index; a deleted customer's card is not accepted.
        sql += u" WHERE m.카드번호 = ? AND m.Del_Chk = 0 ORDER BY m.거래처코드 LIMIT 1"_s;
    } else {
        // A code lookup has no Del_Chk filter, so a soft-deleted partner is still read.
        sql += u" WHERE m.거래처코드 = ?"_s;
    }
    binds << txt(codeOrCard.trimmed());
    const QList<QSqlRecord> rows = Partners::recordsOrEmpty(sql, binds);
    if (rows.isEmpty())
        return false;
    fromRecord(rows.first());
    Found = true;
    return true;
}

namespace {
// Runs work after requirePartner inside one Transaction guard and commits only when both return
// normally. A SqlError from either is stored as the last error, logged under the routine name with
// the failing SQL, and reported as false without committing; other exception types are not caught
// here.
bool book(const QString &code, const QString &routine, const std::function<void()> &work)
{
    try {
        Transaction t;
        Partners::requirePartner(code);
        work();
        t.commit();
        return true;
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(routine, e.text + u" | "_s + e.sql);
        return false;
    }
}
}

bool cls거래처마스터::Proc미결대금갱신(const Money &amount)
{
    const QString code = 거래처코드.trimmed();
    // Network mode upserts the store row keyed by (매장코드, 거래처코드): a new row starts with the amount
    // as 미금액 and zeros or empty text elsewhere, and an existing row gets the amount added, e.g.
    // 5000 plus -2000 gives 3000.
    return book(code, u"cls거래처마스터:Proc미결대금갱신"_s, [&] {
        if (Partners::isNetworkMode()) {
            Db::run(u"INSERT INTO 인트_거래처마스터 (매장코드, 거래처코드, 미금액, 거래금액, 최근방문일, 현재포인트, 특이사항, 할인율) "
                    u"VALUES (?, ?, ?, 0, '', 0, '', 0) ON CONFLICT (매장코드, 거래처코드) DO UPDATE "
                    u"SET 미금액 = COALESCE(인트_거래처마스터.미금액, 0) + excluded.미금액"_s,
                    {app().StoreCode, code, amount.toDb()});
        } else {
            // COALESCE treats a NULL balance as 0, so the first booking on a NULL row stores the
            // amount itself.
            Db::run(u"UPDATE 거래처마스터 SET 미금액 = COALESCE(미금액, 0) + ? WHERE 거래처코드 = ?"_s, {amount.toDb(), code});
        }
    });
}

bool cls거래처마스터::Proc거래금액갱신(const Money &amount, const QString &date)
{
    const QString code = 거래처코드.trimmed();
    // Dates are compared as text below. With the default empty date, day is empty, and '' is never
    // greater than the stored value, so the last visit stays as it is while the amount is still
    // added.
    const QString day = WorkDate::strip(date);
    // A back-dated slip never moves the last visit backwards.
    return book(code, u"cls거래처마스터:Proc거래금액갱신"_s, [&] {
        if (Partners::isNetworkMode()) {
            Db::run(u"INSERT INTO 인트_거래처마스터 (매장코드, 거래처코드, 미금액, 거래금액, 최근방문일, 현재포인트, 특이사항, 할인율) "
                    u"VALUES (?, ?, 0, ?, ?, 0, '', 0) ON CONFLICT (매장코드, 거래처코드) DO UPDATE "
                    u"SET 거래금액 = COALESCE(인트_거래처마스터.거래금액, 0) + excluded.거래금액, "
                    u"최근방문일 = CASE WHEN excluded.최근방문일 > COALESCE(인트_거래처마스터.최근방문일, '') "
                    u"THEN excluded.최근방문일 ELSE 인트_거래처마스터.최근방문일 END"_s,
                    {app().StoreCode, code, amount.toDb(), txt(day)});
        } else {
            Db::run(u"UPDATE 거래처마스터 SET 거래금액 = COALESCE(거래금액, 0) + ?, "
                    u"최근방문일 = CASE WHEN ? > COALESCE(최근방문일, '') THEN ? ELSE 최근방문일 END WHERE 거래처코드 = ?"_s,
                    {amount.toDb(), txt(day), txt(day), code});
        }
    });
}

// Static and without a transaction of its own; every failure leaves as a thrown SqlError so the
// caller's transaction can be abandoned. Open amount, turnover and last visit change in one
// statement.
void cls거래처마스터::bookSlip(const QString &code, const Money &openChange, const Money &turnoverChange, const QString &date,
                           bool touchTurnover)
{
    // With touchTurnover false the day stays empty, so the last visit is left alone while
    // turnoverChange is still added.
    const QString day = touchTurnover ? WorkDate::strip(date) : QString();
    if (Partners::isNetworkMode()) {
        // In network mode a missing partner is reported by requirePartner before the upsert; the
        // reserved-partner creation below is only used on the local path.
        Partners::requirePartner(code);
        Db::run(u"INSERT INTO 인트_거래처마스터 (매장코드, 거래처코드, 미금액, 거래금액, 최근방문일, 현재포인트, 특이사항, 할인율) "
                u"VALUES (?, ?, ?, ?, ?, 0, '', 0) ON CONFLICT (매장코드, 거래처코드) DO UPDATE "
                u"SET 미금액 = COALESCE(인트_거래처마스터.미금액, 0) + excluded.미금액, "
                u"거래금액 = COALESCE(인트_거래처마스터.거래금액, 0) + excluded.거래금액, "
                u"최근방문일 = CASE WHEN excluded.최근방문일 > COALESCE(인트_거래처마스터.최근방문일, '') "
                u"THEN excluded.최근방문일 ELSE 인트_거래처마스터.최근방문일 END"_s,
                {app().StoreCode, code, openChange.toDb(), turnoverChange.toDb(), txt(day)});
        // Returns here so the local UPDATE of 거래처마스터 below is not also run in network mode.
        return;
    }
    // A back-dated slip never moves the last visit backwards.
    auto update = [&] {
        return Db::run(u"UPDATE 거래처마스터 SET 미금액 = COALESCE(미금액, 0) + ?, 거래금액 = COALESCE(거래금액, 0) + ?, "
                       u"최근방문일 = CASE WHEN ? > COALESCE(최근방문일, '') THEN ? ELSE 최근방문일 END WHERE 거래처코드 = ?"_s,
                       {openChange.toDb(), turnoverChange.toDb(), txt(day), txt(day), code})
            .numRowsAffected();
    };
    if (update() >= 1)
        return;
    // The two unregistered partners are made on first use.
    Partners::ensureReservedPartner(code);
    // For a code that is not reserved the second update is never tried and the throw reports the
    // missing partner; for a reserved code the retry must hit a row.
    if (!Partners::isReserved(code) || update() < 1)
        throw SqlError(u"거래처가 없습니다: "_s + code, QString(), QString());
}

namespace {
// Appended to queries that use the alias m, so the two codes listed never appear in lists or
// counts built with it.
const QString kNotReserved = u" AND m.거래처코드 NOT IN ('X00000', 'X00001')"_s;

// Builds one object per returned row, keeping the query's order.
QList<cls거래처마스터> partnersOf(const QString &sql, const QVariantList &binds)
{
    QList<cls거래처마스터> out;
    for (const QSqlRecord &r : Partners::recordsOrEmpty(sql, binds)) {
        cls거래처마스터 p;
        p.fromRecord(r);
        out << p;
    }
    return out;
}

// The kinds are integers, so they are written into the SQL text instead of being bound; every
// caller in this file passes at least one kind.
QString kindsIn(const QList<int> &kinds)
{
    QStringList k;
    for (int v : kinds)
        k << QString::number(v);
    return u" AND m.거래구분 IN ("_s + k.join(u", "_s) + u")"_s;
}

// "op value" of a comparison search; op defaults to "=".
bool splitComparison(const QString &text, QString *op, QString *value)
{
    // Two-character operators come first so "<=" is not read as "<". Example: ">= 10000" gives op
    // ">=" and value "10000"; "!=" is turned into "<>"; text with no operator gives "=" and the
    // whole text. False when nothing follows the operator, as in ">=" alone.
    static const char *ops[] = {"<=", ">=", "<>", "!=", "=", "<", ">"};
    const QString t = text.trimmed();
    *op = u"="_s;
    *value = t;
    for (const char *o : ops) {
        if (t.startsWith(QLatin1String(o))) {
            *op = QString::fromLatin1(o) == QLatin1String("!=") ? u"<>"_s : QString::fromLatin1(o);
            *value = t.mid(int(qstrlen(o))).trimmed();
            break;
        }
    }
    return !value->isEmpty();
}

// An empty card or thirteen zeros counts as no card, so UpDate skips the duplicate check and many
// partners can hold it.
bool isZeroCard(const QString &card)
{
    const QString c = card.trimmed();
    return c.isEmpty() || c == QLatin1String("0000000000000");
}
}

bool cls거래처마스터::RecordSelectGubun(const QString &codeOrCard, int kind, bool withCustomers)
{
    Found = false;
    QVariantList binds;
    QString sql = Partners::partnerSelect(binds);
    sql += 카드선택모드 ? u" WHERE m.카드번호 = ? AND m.Del_Chk = 0"_s : u" WHERE m.거래처코드 = ?"_s;
    binds << txt(codeOrCard.trimmed());
    // Kind 2 is always allowed besides the given kind; e.g. kind 1 with withCustomers gives IN (2,
    // 1, 3).
    QList<int> kinds{2, kind};
    if (withCustomers)
        kinds << 3;
    // ORDER BY and LIMIT 1 apply to both code and card lookups; the code path has no Del_Chk
    // filter, as in RecordSelect.
    sql += kindsIn(kinds) + u" ORDER BY m.거래처코드 LIMIT 1"_s;
    const QList<QSqlRecord> rows = Partners::recordsOrEmpty(sql, binds);
    if (rows.isEmpty())
        return false;
    fromRecord(rows.first());
    Found = true;
    return true;
}

QString cls거래처마스터::New거래처코드(int kind)
{
    // A negative kind falls back to the 거래구분 property.
    if (kind < 0)
        kind = 거래구분;
    const QString store = app().StoreCode;
    if (store == QLatin1String("0001") || kind == 매입거래처) {
        // Deleted partners count too: a code is never given twice. The digit
        // check keeps store prefixes "UA".."UZ" out of the "U" series.
        const QString last = ValueUtility::text(Db::scalar(
            u"SELECT 거래처코드 FROM 거래처마스터 WHERE substr(거래처코드, 1, 1) = 'U' "
            u"AND substr(거래처코드, 2, 1) >= '0' AND substr(거래처코드, 2, 1) <= '9' ORDER BY 거래처코드 DESC LIMIT 1"_s));
        // nextNumber gets the highest matching code found, so the new code follows it.
        return u"U"_s + Partners::nextNumber(last, 1, 5);
    }
    const QString prefix = Partners::storePrefixOf(store);
    // A store without a prefix yields an empty code, which write treats as a failed insert.
    if (prefix.isEmpty())
        return QString();
    const QString last = ValueUtility::text(Db::scalar(
        u"SELECT 거래처코드 FROM 거래처마스터 WHERE substr(거래처코드, 1, 2) = ? ORDER BY 거래처코드 DESC LIMIT 1"_s, {prefix}));
    return prefix + Partners::nextNumber(last, 2, 4);
}

// Takes the larger of the highest "00" codes in 거래처마스터 and 거래처표준, compared as text, so the new
// code is above both tables.
QString cls거래처마스터::New거래처코드_표준()
{
    const QString a = ValueUtility::text(Db::scalar(
        u"SELECT MAX(거래처코드) FROM 거래처마스터 WHERE substr(거래처코드, 1, 2) = '00'"_s));
    const QString b = ValueUtility::text(Db::scalar(
        u"SELECT MAX(거래처코드) FROM 거래처표준 WHERE substr(거래처코드, 1, 2) = '00'"_s));
    return Partners::nextNumber(qMax(a, b), 0, 6);
}

QString cls거래처마스터::New카드번호()
{
    // The highest card number of every partner, deleted ones included; a
    // leading letter (old card series) is not part of the number.
    const QList<QSqlRecord> rows = Partners::recordsOrEmpty(
        u"SELECT 카드번호 FROM 거래처마스터 WHERE 카드번호 IS NOT NULL AND 카드번호 <> '' "
        u"ORDER BY length(카드번호) DESC, 카드번호 DESC LIMIT 50"_s);
    // Rows are ordered by length, then text, and up to 50 are parsed. The largest numeric value is
    // kept because a letter-prefixed card can sort above a larger all-digit card of the same
    // length.
    qint64 best = 0;
    for (const QSqlRecord &r : rows) {
        QString c = ValueUtility::text(r, u"카드번호"_s).trimmed();
        // Only the first character is dropped when it is not a digit; a remainder that still fails
        // to parse is skipped by the ok check.
        if (!c.isEmpty() && !c.at(0).isDigit())
            c = c.mid(1);
        bool ok = false;
        const qint64 n = c.toLongLong(&ok);
        if (ok && n > best)
            best = n;
    }
    // Example: a highest card of 41 gives "0000000000042". rightJustified does not cut a longer
    // number, so a result of 14 digits is caught by the size check.
    const QString next = QString::number(best + 1).rightJustified(13, u'0');
    if (next.size() > 13) {
        inform(u"메세지"_s, u"고객카드의 숫자는 13자리를 넘지 못합니다"_s, MsgIcon::Warning);
        return QString();
    }
    return next;
}

// Counts the other partners, deleted ones included, that hold this card; 0 is the fallback when
// the query returns nothing.
int cls거래처마스터::카드번호Chk()
{
    return Db::scalar(u"SELECT COUNT(*) FROM 거래처마스터 WHERE 카드번호 = ? AND 거래처코드 <> ?"_s,
                      {txt(카드번호.trimmed()), txt(거래처코드.trimmed())}, 0)
        .toInt();
}

bool cls거래처마스터::UpDate(int workKind, bool keepAmounts)
{
    작업구분 = workKind;
    // Status is set to 3 before any check, so every early return leaves it at 3.
    Status = 3;
    if (workKind < 0 || workKind > 2) {
        reportMissingWorkKind();
        return false;
    }
    // A soft delete skips the name, length and duplicate checks; the other kinds stop at the first
    // check that fails, after a warning.
    if (workKind != 2) {
        if (거래처명.trimmed().isEmpty()) {
            inform(u"거래처 등록 오류"_s, u"거래처 명이 누락되었습니다.\n거래처명 등록후다시 시도해 주십시요"_s, MsgIcon::Warning);
            return false;
        }
        if (카드번호.trimmed().size() > 13) {
            inform(u"카드번호 오류"_s, u"고객카드의 숫자는 13자리를 넘지 못합니다"_s, MsgIcon::Warning);
            return false;
        }
        if (!isZeroCard(카드번호) && 카드번호Chk() > 0) {
            inform(u"카드번호 중복"_s, u"해당 카드번호는 존재합니다. 새로 등록해 주십시요"_s, MsgIcon::Warning);
            return false;
        }
    }
    return write(workKind, keepAmounts, false);
}

// Runs no name, card length or duplicate checks and writes with transfer set, so 매장코드, 재고단가여부 and
// a given Up_Date are kept.
bool cls거래처마스터::ToUpdate(int workKind)
{
    작업구분 = workKind;
    Status = 3;
    if (workKind < 0 || workKind > 2) {
        reportMissingWorkKind();
        return false;
    }
    return write(workKind, false, true);
}

// Everything runs inside Partners::transact. The failed flag carries failures that raise no SQL
// error (no code, no row matched) out of the lambda, and the object is changed only after both ok
// and !failed.
bool cls거래처마스터::write(int workKind, bool keepAmounts, bool transfer)
{
    const QString now = Clock::stamp();
    const QString visit = WorkDate::strip(최근방문일);
    QString code = 거래처코드.trimmed();
    QString firstDay = WorkDate::strip(최초등록일);
    bool failed = false;
    const bool ok = Partners::transact([&] {
        // Reset at the start of each run of the lambda so an earlier run's result does not carry
        // over.
        failed = false;
        if (workKind == 0) {
            // An insert keeps the given code only when transferring with a non-empty code;
            // otherwise a new code is generated.
            if (!transfer || code.isEmpty()) {
                code = New거래처코드();
                if (code.isEmpty()) {
                    failed = true;
                    return;
                }
            }
            if (firstDay.isEmpty())
                firstDay = Clock::workDate();
            // Del_Chk and UP_Count start at 0; Chk_Memo and Up_Date get the current stamp unless a
            // transfer brings its own; 매장코드 is empty and 재고단가여부 0 unless transferring.
            Db::run(u"INSERT INTO 거래처마스터 (거래처코드, 거래처명, 우편번호, 지역번호, 전화번호, 팩스번호, 주소, 거래구분, 거래처분류, "
                    u"미금액, 거래금액, 최초등록일, 최근방문일, 카드번호, Chk_Memo, Del_Chk, 현재포인트, 특이사항, 우편숫자, 할인율, "
                    u"거래등급, 출고단가등급, 선택, 지역코드, 매장코드, 재고단가여부, Up_Date, UP_Count) "
                    u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"_s,
                    {code, txt(거래처명.trimmed()), txt(우편번호), txt(지역번호), txt(전화번호), txt(팩스번호), txt(주소), 거래구분,
                     txt(거래처분류), 미금액.toDb(), 거래금액.toDb(), firstDay, txt(visit), txt(카드번호.trimmed()),
                     transfer && !Chk_Memo.isEmpty() ? Chk_Memo : now, double(현재포인트), txt(특이사항), 우편숫자, 할인율,
                     txt(거래등급), txt(출고단가등급), 선택, txt(지역코드), transfer ? txt(매장코드) : QVariant(u""_s),
                     transfer ? 재고단가여부 : 0, transfer && !Up_Date.isEmpty() ? Up_Date : now});
        } else if (workKind == 1) {
            QString sql = u"UPDATE 거래처마스터 SET 거래처명 = ?, 우편번호 = ?, 지역번호 = ?, 전화번호 = ?, 팩스번호 = ?, 주소 = ?, "
                          u"거래구분 = ?, 거래처분류 = ?, "_s;
            QVariantList b{txt(거래처명.trimmed()), txt(우편번호), txt(지역번호), txt(전화번호), txt(팩스번호), txt(주소), 거래구분,
                           txt(거래처분류)};
            // With keepAmounts the three figures are left out of the SET list, so their
            // placeholders and binds are left out too.
            if (!keepAmounts) {
                // 미금액 carries the change of the balance, not the new balance.
                sql += u"미금액 = COALESCE(미금액, 0) + ?, 거래금액 = ?, 현재포인트 = ?, "_s;
                b << 미금액.toDb() << 거래금액.toDb() << double(현재포인트);
            }
            sql += u"최근방문일 = ?, 카드번호 = ?, Chk_Memo = ?, 할인율 = ?, Up_Date = ?, 특이사항 = ?, 우편숫자 = ?, Del_Chk = 0, "
                   u"최초등록일 = ?, UP_Count = COALESCE(UP_Count, 0) + 1, 거래등급 = ?, 출고단가등급 = ?, 선택 = ?, 지역코드 = ?"_s;
            // The binds follow the SET list above in order; Up_Date is the current stamp unless a
            // transfer brings one.
            b << txt(visit) << txt(카드번호.trimmed()) << txt(Chk_Memo) << 할인율 << (transfer && !Up_Date.isEmpty() ? Up_Date : now)
              << txt(특이사항) << 우편숫자 << txt(firstDay) << txt(거래등급) << txt(출고단가등급) << 선택 << txt(지역코드);
            if (transfer) {
                sql += u", 매장코드 = ?, 재고단가여부 = ?"_s;
                b << txt(매장코드) << 재고단가여부;
            }
            sql += u" WHERE 거래처코드 = ?"_s;
            b << code;
            // No row matched the code, so the update is counted as failed.
            if (Db::run(sql, b).numRowsAffected() < 1) {
                failed = true;
                return;
            }
        } else {
            // Soft delete: the row stays, Del_Chk becomes 1 and Chk_Memo and Up_Date are
            // rewritten.
            if (Db::run(u"UPDATE 거래처마스터 SET Del_Chk = 1, Chk_Memo = ?, Up_Date = ? WHERE 거래처코드 = ?"_s,
                        {txt(Chk_Memo), now, code})
                    .numRowsAffected() < 1) {
                failed = true;
                return;
            }
        }
        // After an insert or update in network mode the store row gets the visit, remark and rate;
        // 현재포인트 is written only when the row is new, since DO UPDATE leaves it.
        if (workKind != 2 && Partners::isNetworkMode()) {
            Db::run(u"INSERT INTO 인트_거래처마스터 (매장코드, 거래처코드, 미금액, 거래금액, 최근방문일, 현재포인트, 특이사항, 할인율) "
                    u"VALUES (?, ?, 0, 0, ?, ?, ?, ?) ON CONFLICT (매장코드, 거래처코드) DO UPDATE "
                    u"SET 최근방문일 = excluded.최근방문일, 특이사항 = excluded.특이사항, 할인율 = excluded.할인율"_s,
                    {app().StoreCode, code, txt(visit), double(현재포인트), txt(특이사항), 할인율});
        }
    });
    if (!ok || failed)
        return false;
    // Writes the code back so the caller sees a generated code.
    거래처코드 = code;
    if (workKind == 0) {
        최초등록일 = firstDay;
        Del_Chk = 0;
    } else if (workKind == 2) {
        Del_Chk = 1;
    }
    // Status becomes the work kind only on success: 0, 1 or 2.
    Status = workKind;
    return true;
}

// Removes the row itself, with no Del_Chk step and no change to 인트_거래처마스터.
bool cls거래처마스터::Delete(const QString &code)
{
    return Db::exec(u"DELETE FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {txt(code.trimmed())});
}

QList<cls거래처마스터> cls거래처마스터::DataLoad(int searchKey, const QString &text, int kindFilter)
{
    QVariantList b;
    bool ok = false;
    const QString from = 검색조건(searchKey, text, kindFilter, b, &ok);
    // 검색조건 refused the search and has already shown its message, so the result is an empty list.
    if (!ok)
        return {};
    return partnersOf(u"SELECT "_s + Partners::partnerColumns() + from + u" ORDER BY m.거래처명, m.거래처코드"_s, b);
}

QString cls거래처마스터::검색조건(int searchKey, const QString &text, int kindFilter, QVariantList &b, bool *ok)
{
    *ok = false;
    // Two switches are needed: the 거래처정보1 join must be added before WHERE, the conditions after
    // it.
    QString sql = Partners::partnerFrom(b);
    const QString t = text.trimmed();
    switch (searchKey) {
    case 검색_대표자명:
    case 검색_담당자명:
    case 검색_업태:
    case 검색_업종:
    case 검색_비고:
        sql += u" LEFT JOIN 거래처정보1 e ON e.거래처코드 = m.거래처코드"_s;
        break;
    default: break;
    }
    sql += u" WHERE m.Del_Chk = 0"_s + kNotReserved;
    switch (searchKey) {
    case 검색_코드:
        // Codes match from the start (likePrefix); card and phone below match anywhere
        // (likeContains).
        sql += u" AND m.거래처코드 LIKE ?"_s + Db::likeEscapeClause();
        b << Db::likePrefix(t);
        break;
    case 검색_카드번호:
        sql += u" AND m.카드번호 LIKE ?"_s + Db::likeEscapeClause();
        b << Db::likeContains(t);
        break;
    case 검색_거래처명: sql += Partners::nameCondition(u"m.거래처명"_s, t, b); break;
    case 검색_전화번호:
        sql += u" AND m.전화번호 LIKE ?"_s + Db::likeEscapeClause();
        b << Db::likeContains(t);
        break;
    case 검색_대표자명:
    case 검색_담당자명:
    case 검색_업태:
    case 검색_업종:
    case 검색_비고: {
        static const char16_t *cols[] = {u"대표자명", u"담당자명", u"업태", u"업종", u"비고"};
        // Indexes cols by the key's distance from 검색_대표자명, which relies on the five keys being
        // consecutive: 검색_업종 is 7, minus 4 gives 3, "업종".
        sql += u" AND e."_s + QString::fromUtf16(cols[searchKey - 검색_대표자명]) + u" LIKE ?"_s + Db::likeEscapeClause();
        b << Db::likeContains(t);
        break;
    }
    case 검색_분류명칭:
        // Matches live classification names from both the partner and customer tables, so the text
        // is bound twice.
        sql += u" AND m.거래처분류 IN (SELECT 분류코드 FROM 거래처분류코드 WHERE Del_chk = 0 AND 분류명칭 LIKE ?"_s
            + Db::likeEscapeClause() + u" UNION SELECT 분류코드 FROM 고객분류코드 WHERE Del_chk = 0 AND 분류명칭 LIKE ?"_s
            + Db::likeEscapeClause() + u")"_s;
        b << Db::likeContains(t) << Db::likeContains(t);
        break;
    case 검색_출고단가등급:
        sql += u" AND m.출고단가등급 = ?"_s;
        b << t;
        break;
    case 검색_미금액:
    case 검색_최근방문일: {
        QString op, value;
        // op only ever comes from splitComparison's fixed list, so putting it into the SQL text
        // adds no free text; the value itself is bound.
        bool valid = splitComparison(t, &op, &value);
        QVariant bound;
        if (searchKey == 검색_미금액) {
            // For amounts, valid is taken from Money::parse.
            const Money m = Money::parse(value, &valid);
            bound = m.toDb();
        } else {
            value = WorkDate::strip(value);
            // For dates both the split and the date parse must succeed.
            valid = valid && WorkDate::toDate(value).isValid();
            bound = value;
        }
        if (!valid) {
            inform(u"검색오류"_s, searchKey == 검색_미금액 ? u"검색어에 금액이 아닌 문자가 포함되어 있습니다."_s
                                                         : u"검색할 일자를 확인해 주십시요."_s,
                   MsgIcon::Warning);
            return QString();
        }
        // Partners::figure gives the SQL expression for the figure used in the comparison.
        sql += u" AND "_s + Partners::figure(searchKey == 검색_미금액 ? u"미금액"_s : u"최근방문일"_s) + u" "_s + op + u" ?"_s;
        b << bound;
        break;
    }
    // 검색_전체 lists every live non-customer partner, with no text condition.
    case 검색_전체: sql += u" AND m.거래구분 <> 3"_s; break;
    default:
        inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s, MsgIcon::Warning);
        return QString();
    }
    switch (kindFilter) {
    case 필터_매출직영: sql += kindsIn({1, 2}); break;
    case 필터_직영점: sql += kindsIn({2}); break;
    case 필터_고객: sql += kindsIn({3}); break;
    case 필터_고객제외: sql += kindsIn({0, 1, 2}); break;
    // 필터_전체 and any unknown filter apply no kind condition, only the chain-store rule below.
    default:
        // A chain store that may not buy for itself deals with the other stores only.
        if (settings().store.num(u"기초관리"_s) == 3 && settings().store.num(u"체인점자체매입허용"_s) == 0
            && app().StoreCode != QLatin1String("0001"))
            sql += u" AND COALESCE(m.매장코드, '') <> ''"_s;
        break;
    }
    // The partner that stands for this store is never its own counterparty.
    sql += u" AND COALESCE(m.매장코드, '') <> ?"_s;
    b << app().StoreCode;
    // The visibility condition and its binds come last, after every other placeholder.
    sql += Partners::networkVisibility(b);
    *ok = true;
    return sql;
}

QList<cls거래처마스터> cls거래처마스터::DataLoad_표준(const QString &name, int kindFilter)
{
    QVariantList b;
    QString sql = u"SELECT 거래처코드, 거래처명, 우편번호, 지역번호, 전화번호, 팩스번호, 주소, 거래구분, 거래처분류, Del_Chk, Up_Date "
                  u"FROM 거래처표준 m WHERE COALESCE(Del_Chk, 0) = 0"_s;
    sql += Partners::nameCondition(u"m.거래처명"_s, name.trimmed(), b);
    switch (kindFilter) {
    case 필터_매출직영: sql += kindsIn({1, 2}); break;
    case 필터_직영점: sql += kindsIn({2}); break;
    case 필터_고객: sql += kindsIn({3}); break;
    case 필터_고객제외: sql += kindsIn({0, 1, 2}); break;
    default: break;
    }
    sql += u" ORDER BY 거래처명"_s;
    return partnersOf(sql, b);
}

// Binds follow the placeholders: store code, from and to in the JOIN, then the store code again
// for the own-store exclusion, then the name. The inner JOIN drops partners with no live slip of
// this store in the period.
QList<거래처잔액Row> cls거래처마스터::잔액DataLoad(const QString &from, const QString &to, const QString &name, int partnerKind)
{
    // Suppliers: purchases, adjustments in, payments and ledger adjustments
    // add, returns to the supplier subtract; the customer side mirrors it.
    const bool supplier = partnerKind == 매입거래처;
    // Each column is summed through a signed CASE over 전표종류 from SlipKind::sideNetCase, with the
    // side chosen by supplier.
    auto net = [&](const QString &col) -> QString {
        return u"SUM("_s + SlipKind::sideNetCase(u"s.전표종류"_s, u"s."_s + col, supplier) + u") AS "_s + col;
    };
    QVariantList b{app().StoreCode, txt(WorkDate::strip(from)), txt(WorkDate::strip(to))};
    QString sql = u"SELECT m.거래처코드, m.거래처명, m.전화번호, "_s + net(u"거래금액"_s) + u", "_s + net(u"현금"_s) + u", "_s
        + net(u"카드"_s) + u", "_s + net(u"할인"_s)
        + u" FROM 거래처마스터 m JOIN 전표마스터 s ON s.거래처코드 = m.거래처코드 AND s.Del_Chk = 0 AND s.매장코드 = ? "
          u"AND s.작업일자 >= ? AND s.작업일자 <= ? WHERE m.Del_Chk = 0"_s
        + kNotReserved + (supplier ? kindsIn({0}) : kindsIn({1, 2}))
        + u" AND (COALESCE(m.거래처분류, '') = '' OR EXISTS (SELECT 1 FROM 거래처분류코드 c WHERE c.분류코드 = m.거래처분류 "
          u"AND c.Del_chk = 0)) AND COALESCE(m.매장코드, '') <> ?"_s;
    b << app().StoreCode;
    if (!name.trimmed().isEmpty())
        sql += Partners::nameCondition(u"m.거래처명"_s, name.trimmed(), b);
    sql += u" GROUP BY m.거래처명, m.거래처코드, m.전화번호 ORDER BY m.거래처명, m.거래처코드"_s;
    QList<거래처잔액Row> out;
    for (const QSqlRecord &r : Partners::recordsOrEmpty(sql, b)) {
        거래처잔액Row row;
        row.거래처코드 = ValueUtility::text(r, u"거래처코드"_s);
        row.거래처명 = ValueUtility::text(r, u"거래처명"_s);
        row.전화번호 = ValueUtility::text(r, u"전화번호"_s);
        row.거래금액 = ValueUtility::money(r, u"거래금액"_s);
        row.결제현금 = ValueUtility::money(r, u"현금"_s);
        row.결제카드 = ValueUtility::money(r, u"카드"_s);
        row.결제할인 = ValueUtility::money(r, u"할인"_s);
        // Example: 거래금액 100000 with cash 30000, card 20000 and discount 5000 gives 결제금액 55000 and
        // 기간내미수 45000.
        row.결제금액 = row.결제현금 + row.결제카드 + row.결제할인;
        row.기간내미수 = row.거래금액 - row.결제금액;
        out << row;
    }
    return out;
}

QList<cls거래처마스터> cls거래처마스터::고객DataLoad(int searchKey, const QString &text)
{
    QVariantList b;
    QString sql = Partners::partnerSelect(b);
    const QString t = text.trimmed();
    // 거래처정보2 is joined only for keys that use its columns.
    const bool details = searchKey == 고객_기념일 || searchKey == 고객_전화 || searchKey == 고객_주민번호;
    if (details)
        sql += u" LEFT JOIN 거래처정보2 e ON e.거래처코드 = m.거래처코드"_s;
    sql += u" WHERE m.Del_Chk = 0 AND m.거래구분 = 3"_s + kNotReserved;
    switch (searchKey) {
    case 고객_이름: sql += Partners::nameCondition(u"m.거래처명"_s, t, b); break;
    case 고객_기념일: {
        // A full date matches that day; "mmdd" matches the day in any year.
        const QString d = WorkDate::strip(t);
        // A four-character date is matched against characters 5 to 8 of each stored anniversary;
        // any other length must equal the whole value.
        if (d.size() == 4) {
            sql += u" AND (substr(e.기념일1, 5, 4) = ? OR substr(e.기념일2, 5, 4) = ?)"_s;
        } else {
            sql += u" AND (e.기념일1 = ? OR e.기념일2 = ?)"_s;
        }
        b << d << d;
        break;
    }
    case 고객_전화:
        sql += u" AND (m.전화번호 LIKE ?"_s + Db::likeEscapeClause() + u" OR e.핸드폰 LIKE ?"_s + Db::likeEscapeClause() + u")"_s;
        b << Db::likeContains(t) << Db::likeContains(t);
        break;
    case 고객_주민번호:
        sql += u" AND e.주민번호 LIKE ?"_s + Db::likeEscapeClause();
        b << Db::likeContains(t);
        break;
    case 고객_카드번호:
        sql += u" AND m.카드번호 LIKE ?"_s + Db::likeEscapeClause();
        b << Db::likeContains(t);
        break;
    case 고객_분류:
        // Matches a classification code equal to the text, or a live customer classification whose
        // name contains it.
        sql += u" AND (m.거래처분류 = ? OR m.거래처분류 IN (SELECT 분류코드 FROM 고객분류코드 WHERE Del_chk = 0 AND 분류명칭 LIKE ?"_s
            + Db::likeEscapeClause() + u"))"_s;
        b << t << Db::likeContains(t);
        break;
    case 고객_선택: sql += u" AND m.선택 = 1"_s; break;
    case 고객_코드:
        sql += u" AND m.거래처코드 LIKE ?"_s + Db::likeEscapeClause();
        b << Db::likePrefix(t);
        break;
    default:
        inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s, MsgIcon::Warning);
        return {};
    }
    sql += Partners::networkVisibility(b);
    sql += u" ORDER BY m.거래처명, m.거래처코드"_s;
    return partnersOf(sql, b);
}

namespace {
// Matches a card number equal to the text, a phone containing it, or a name containing or
// (nameStarts) starting with it, limited to one kind, live, non-reserved and not this store's own
// partner.
QList<cls거래처마스터> touchSearch(const QString &text, int kind, bool nameStarts)
{
    QVariantList b;
    QString sql = Partners::partnerSelect(b);
    const QString t = text.trimmed();
    sql += u" WHERE m.Del_Chk = 0 AND m.거래구분 = ?"_s + kNotReserved
        + u" AND (m.카드번호 = ? OR m.전화번호 LIKE ?"_s + Db::likeEscapeClause() + u" OR m.거래처명 LIKE ?"_s + Db::likeEscapeClause()
        + u")"_s;
    b << kind << t << Db::likeContains(t) << (nameStarts ? Db::likePrefix(t) : Db::likeContains(t));
    sql += u" AND COALESCE(m.매장코드, '') <> ?"_s;
    b << app().StoreCode;
    sql += Partners::networkVisibility(b);
    sql += u" ORDER BY m.거래처명, m.거래처코드"_s;
    return partnersOf(sql, b);
}
}

QList<cls거래처마스터> cls거래처마스터::TouchDataLoad(const QString &text, int kind) { return touchSearch(text, kind, false); }
QList<cls거래처마스터> cls거래처마스터::TouchDataSubLoad(const QString &text, int kind) { return touchSearch(text, kind, true); }

QList<cls거래처마스터> cls거래처마스터::미수고객검색(int mode, const QString &text)
{
    QVariantList b;
    QString sql = Partners::partnerSelect(b);
    // Lists only live customers whose figure is not zero.
    sql += u" WHERE m.Del_Chk = 0 AND m.거래구분 = 3"_s + kNotReserved + u" AND "_s + Partners::figure(u"미금액"_s) + u" <> 0"_s;
    const QString t = text.trimmed();
    if (mode == 미수_최소금액) {
        // An empty text with 미수_최소금액 sets no lower bound; a text that does not parse as an amount
        // shows a warning and returns nothing.
        if (!t.isEmpty()) {
            bool ok = false;
            const Money min = Money::parse(t, &ok);
            if (!ok) {
                inform(u"검색오류"_s, u"검색어에 금액이 아닌 문자가 포함되어 있습니다."_s, MsgIcon::Warning);
                return {};
            }
            sql += u" AND "_s + Partners::figure(u"미금액"_s) + u" >= ?"_s;
            b << min.toDb();
        }
    } else if (!t.isEmpty()) {
        sql += u" AND m.거래처명 LIKE ?"_s + Db::likeEscapeClause();
        // 미수_이름포함 matches anywhere in the name; any other mode matches from the start.
        b << (mode == 미수_이름포함 ? Db::likeContains(t) : Db::likePrefix(t));
    }
    sql += Partners::networkVisibility(b);
    sql += u" ORDER BY m.거래처명, m.거래처코드"_s;
    return partnersOf(sql, b);
}

// Counts live non-customers, leaving out the two reserved codes and '000000'.
int cls거래처마스터::전체거래처건수()
{
    return Db::scalar(u"SELECT COUNT(*) FROM 거래처마스터 WHERE Del_Chk = 0 AND 거래구분 <> 3 "
                      u"AND 거래처코드 NOT IN ('X00000', 'X00001', '000000')"_s, {}, 0).toInt();
}

int cls거래처마스터::FindCount()
{
    // Counts live partners of kind 0, the 매입거래처 kind.
    return Db::scalar(u"SELECT COUNT(*) FROM 거래처마스터 WHERE Del_Chk = 0 AND 거래구분 = 0 "
                      u"AND 거래처코드 NOT IN ('X00000', 'X00001')"_s, {}, 0).toInt();
}

int cls거래처마스터::전체고객건수()
{
    return Db::scalar(u"SELECT COUNT(*) FROM 거래처마스터 WHERE Del_Chk = 0 AND 거래구분 = 3 "
                      u"AND 거래처코드 NOT IN ('X00000', 'X00001')"_s, {}, 0).toInt();
}

// True only for a live row; the next method counts deleted rows too.
bool cls거래처마스터::기존거래처중복체크(const QString &code)
{
    return Db::exists(u"SELECT 1 FROM 거래처마스터 WHERE 거래처코드 = ? AND Del_Chk = 0"_s, {txt(code.trimmed())});
}

bool cls거래처마스터::기존거래처중복체크_삭제포함(const QString &code)
{
    return Db::exists(u"SELECT 1 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {txt(code.trimmed())});
}

QString cls거래처마스터::거래처찾기FromLoad(const QString &code)
{
    return ValueUtility::text(Db::scalar(u"SELECT 거래처명 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {txt(code.trimmed())}));
}

namespace {
// Reads the code and name by position, columns 0 and 1.
QList<CodeName> codeNames(const QString &sql, const QVariantList &b)
{
    QList<CodeName> out;
    for (const QSqlRecord &r : Partners::recordsOrEmpty(sql, b))
        out << CodeName{ValueUtility::text(r.value(0)), ValueUtility::text(r.value(1))};
    return out;
}
}

QList<CodeName> cls거래처마스터::직영점Combo()
{
    // The "전체" entry with an empty code comes first, ahead of the live kind-2 partners.
    QList<CodeName> out{CodeName{QString(), u"전체"_s}};
    out << codeNames(u"SELECT 거래처코드, 거래처명 FROM 거래처마스터 WHERE Del_Chk = 0 AND 거래구분 = 2 "
                     u"AND 거래처코드 NOT IN ('X00000', 'X00001') ORDER BY 거래처명, 거래처코드"_s, {});
    return out;
}

QList<CodeName> cls거래처마스터::Action거래처Combo(int comboKind)
{
    // 콤보_매입매출직영 gives kinds 0, 1, 2 and 콤보_직영점 gives 2; every other value, 콤보_매출직영 included, gives
    // 1, 2.
    const QString kinds = comboKind == 콤보_매입매출직영 ? u"0, 1, 2"_s : comboKind == 콤보_직영점 ? u"2"_s : u"1, 2"_s;
    return codeNames(u"SELECT 거래처코드, 거래처명 FROM 거래처마스터 WHERE Del_Chk = 0 AND 거래구분 IN ("_s + kinds
                         + u") AND 거래처코드 NOT IN ('X00000', 'X00001') AND COALESCE(매장코드, '') <> ? ORDER BY 거래처명, 거래처코드"_s,
                     {app().StoreCode});
}

Money cls거래처마스터::Fun거래처별최근매입단가(const QString &partner, const QString &product, const QString &slipDate,
                                          const QString &slipNo)
{
    const QString p = partner.trimmed();
    // An empty or reserved partner skips the slip search and goes straight to the product's 입고단가.
    if (!p.isEmpty() && !Partners::isReserved(p)) {
        QVariantList b{p, txt(product), app().StoreCode};
        QString sql = u"SELECT l.거래단가 FROM 입출상품 l JOIN 전표마스터 h ON h.작업일자 = l.작업일자 AND h.전표번호 = l.전표번호 "
                      u"WHERE h.거래처코드 = ? AND l.제품코드 = ? AND h.매장코드 = ? AND h.전표종류 = 0 AND h.Del_Chk = 0 "
                      u"AND COALESCE(l.Del_Chk, 0) = 0"_s;
        const QString key = WorkDate::strip(slipDate) + slipNo.trimmed();
        // A key of at least 11 characters is split into its first 8 as the date and the rest as
        // the slip number, e.g. 8 date characters plus "001"; slip numbers compare as text. A
        // shorter key searches all slips.
        if (key.size() >= 11) {
            // Only slips before the one being entered.
            sql += u" AND (h.작업일자 < ? OR (h.작업일자 = ? AND h.전표번호 < ?))"_s;
            b << key.left(8) << key.left(8) << key.mid(8);
        }
        sql += u" ORDER BY h.작업일자 DESC, h.전표번호 DESC LIMIT 1"_s;
        const QList<QSqlRecord> rows = Partners::recordsOrEmpty(sql, b);
        if (!rows.isEmpty())
            return ValueUtility::money(rows.first(), u"거래단가"_s);
    }
    // Also reached when no earlier kind-0 slip line of this store was found.
    return Money::fromDb(Db::scalar(u"SELECT 입고단가 FROM 사용상품 WHERE 제품코드 = ?"_s, {txt(product)}));
}

bool cls거래처마스터::Proc특이사항갱신(const QString &code, const QString &remark)
{
    // Network mode upserts only the remark into the store row; the master row is changed only when
    // not in network mode.
    if (Partners::isNetworkMode())
        return Db::exec(u"INSERT INTO 인트_거래처마스터 (매장코드, 거래처코드, 미금액, 거래금액, 최근방문일, 현재포인트, 특이사항, 할인율) "
                        u"VALUES (?, ?, 0, 0, '', 0, ?, 0) ON CONFLICT (매장코드, 거래처코드) DO UPDATE SET 특이사항 = excluded.특이사항"_s,
                        {app().StoreCode, txt(code.trimmed()), txt(remark)});
    return Db::exec(u"UPDATE 거래처마스터 SET 특이사항 = ? WHERE 거래처코드 = ?"_s, {txt(remark), txt(code.trimmed())});
}
