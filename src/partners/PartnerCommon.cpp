/*
 * Shared partner helpers: the two-letter store prefix scheme, the two reserved partners that take
 * slips without a partner, SQL fragments that switch between the plain partner master and its
 * per-store join in network mode, and query and transaction wrappers that turn SqlError into
 * logged failures. The fragment builders append their bind values to the caller's list in the same
 * order as their placeholders. Callers must therefore join fragments into the SQL in the same
 * order as they call the builders.
 */
#include "partners/PartnerCommon.h"
#include "core/SlipKind.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Dialect.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace Partners {

// Either setting alone switches every fragment below to the joined form; both are read again on
// each call.
bool isNetworkMode() { return settings().store.num(u"기초관리"_s) == 4 || app().ConnectTarget == 6; }

QString storePrefix(int n, bool report)
{
    // 26 x 26 two-letter prefixes: store 676 is "ZZ", the last one.
    if (n > 676) {
        if (report)
            inform(u"메세지"_s, u"매장코드는 676개를 넘을 수 없습니다. Kavendo으로 문의하시기 바랍니다"_s, MsgIcon::Warning);
        return QString();
    }
    if (n < 1)
        return QString();
    // Base 26 counting from 1: n 27 gives q 1, r 0, so "BA"; n 676 gives q 25, r 25, "ZZ".
    const int q = (n - 1) / 26;
    const int r = (n - 1) % 26;
    return QString(QChar(u'A' + q)) + QChar(u'A' + r);
}

// A store code that is not a number reads as 0 and gives an empty prefix, without a report, since
// n < 1 never reports.
QString storePrefixOf(const QString &storeCode, bool report) { return storePrefix(storeCode.trimmed().toInt(), report); }

bool isReserved(const QString &code) { return code == QLatin1String(미등록매입처) || code == QLatin1String(미등록매출처); }

bool isSupplierSide(int k) { return SlipKind::supplierSide(k); }

QString defaultPartnerFor(int slipKind)
{
    return QString::fromLatin1(isSupplierSide(slipKind) ? 미등록매입처 : 미등록매출처);
}

void ensureReservedPartner(const QString &code)
{
    if (!isReserved(code))
        return;
    // Checked first so repeated calls leave a single row.
    if (value(u"SELECT 1 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {code}).isValid())
        return;
    // The supplier code gets kind 0 and the sales one kind 1, both starting with zero amounts and
    // points.
    const bool supplier = code == QLatin1String(미등록매입처);
    Db::run(u"INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, 미금액, 거래금액, 최초등록일, Chk_Memo, Del_Chk, 현재포인트) "
            u"VALUES (?, ?, ?, 0, 0, ?, ?, 0, 0)"_s,
            {code, supplier ? u"매입미등록거래처"_s : u"매출미등록거래처"_s, supplier ? 0 : 1, Clock::workDate(), Clock::stamp()});
}

void requirePartner(const QString &code)
{
    ensureReservedPartner(code);
    // txt binds a null code as '', so a null code is looked up as an empty code rather than as
    // NULL.
    if (!value(u"SELECT 1 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {txt(code)}).isValid())
        throw SqlError(u"거래처가 없습니다: "_s + code, QString(), QString());
}

void lockPartner(const QString &code)
{
    Dialect::lockRows(u"SELECT 거래처코드 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {txt(code)});
}

namespace {
const QString kPlainColumns = u"m.거래처코드, m.거래처명, m.우편번호, m.지역번호, m.전화번호, m.팩스번호, m.주소, m.거래구분, "
                              u"m.거래처분류, m.최초등록일, m.카드번호, m.Chk_Memo, m.Del_Chk, m.우편숫자, m.매장코드, "
                              u"m.재고단가여부, m.Up_Date, m.UP_Count, m.거래등급, m.출고단가등급, m.선택, m.지역코드"_s;
}

QString partnerColumns()
{
    // The per-store figures are coalesced because the LEFT JOIN leaves them NULL for partners with
    // no row for this store.
    if (isNetworkMode())
        return kPlainColumns
            + u", COALESCE(i.미금액, 0) AS 미금액, COALESCE(i.거래금액, 0) AS 거래금액, COALESCE(i.최근방문일, '') AS 최근방문일, "
              u"COALESCE(i.현재포인트, 0) AS 현재포인트, COALESCE(i.특이사항, '') AS 특이사항, COALESCE(i.할인율, 0) AS 할인율"_s;
    return kPlainColumns + u", m.미금액, m.거래금액, m.최근방문일, m.현재포인트, m.특이사항, m.할인율"_s;
}

QString partnerFrom(QVariantList &binds)
{
    if (isNetworkMode()) {
        // Appended before returning so it lines up with the single ? in the join condition.
        binds << app().StoreCode;
        return u" FROM 거래처마스터 m LEFT JOIN 인트_거래처마스터 i ON i.거래처코드 = m.거래처코드 AND i.매장코드 = ?"_s;
    }
    return u" FROM 거래처마스터 m"_s;
}

QString partnerSelect(QVariantList &binds) { return u"SELECT "_s + partnerColumns() + partnerFrom(binds); }

QString figure(const QString &column)
{
    if (!isNetworkMode())
        return u"m."_s + column;
    // Only these two text columns default to ''; every other column is taken as numeric and
    // defaults to 0.
    const bool isText = column == u"최근방문일"_s || column == u"특이사항"_s;
    return u"COALESCE(i."_s + column + (isText ? u", '')"_s : u", 0)"_s);
}

QString networkVisibility(QVariantList &binds)
{
    if (!isNetworkMode())
        return QString();
    // Binds the current store's prefix; a store code outside 1 to 676 binds an empty prefix and,
    // with report false, shows no message.
    binds << storePrefixOf(app().StoreCode, false);
    return u" AND (i.거래처코드 IS NOT NULL OR substr(m.거래처코드, 1, 2) IN ('00', 'U0', 'X0') OR substr(m.거래처코드, 1, 2) = ?)"_s;
}

QString nameCondition(const QString &column, const QString &text, QVariantList &binds)
{
    // Any nonzero setting matches the text anywhere in the name; 0 matches it as a prefix.
    const bool anywhere = settings().ini.num(u"상품명검색법"_s) != 0;
    binds << (anywhere ? Db::likeContains(text) : Db::likePrefix(text));
    return u" AND "_s + column + u" LIKE ?"_s + Db::likeEscapeClause();
}

bool transact(const std::function<void()> &work)
{
    try {
        return Db::transact(work);
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"Partners::transact"_s, e.text + u" | "_s + e.sql);
        return false;
    }
}

// Turns a null QString into an empty-string variant so the column gets '' instead of a null value.
QVariant txt(const QString &s) { return s.isNull() ? QVariant(u""_s) : QVariant(s); }

QList<QSqlRecord> records(const QString &sql, const QVariantList &binds)
{
    QList<QSqlRecord> out;
    QSqlQuery q = Db::run(sql, binds);
    while (q.next())
        out << q.record();
    return out;
}

QList<QSqlRecord> recordsOrEmpty(const QString &sql, const QVariantList &binds)
{
    try {
        // The log carries the caller's SQL text, not the one stored in the error.
        return records(sql, binds);
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"Partners::records"_s, e.text + u" | "_s + sql);
        return {};
    }
}

QVariant value(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = Db::run(sql, binds);
    // Further rows and columns are ignored; no row gives an invalid QVariant, which callers test
    // with isValid().
    return q.next() ? q.value(0) : QVariant();
}

QString nextNumber(const QString &lastCode, int prefixLength, int width)
{
    bool ok = false;
    // Example: last code "C00041" with prefix length 1 and width 5 gives 42, then "00042"; "" or
    // "Cxx" gives "00001". A number wider than width is not cut.
    const qint64 n = lastCode.mid(prefixLength).trimmed().toLongLong(&ok);
    return QString::number(ok ? n + 1 : 1).rightJustified(width, u'0');
}

} // namespace Partners
