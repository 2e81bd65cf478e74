/*
 * Shared helpers of the slip classes: query loading with or without a user report, the
 * store-identity check, the closing date that bounds the stock replay, this PC's name, name-search
 * patterns, named locks over Dialect::lockKeys, and the reader of the shared header columns. The
 * closing date can be cached in global state while any ClosingDateScope is alive. Nested scopes
 * share one read, and the cache is forgotten when the outermost scope ends.
 */
#include "slips/SlipSupport.h"
#include "core/AppState.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "core/ErrorLog.h"
#include "core/Dialect.h"
#include <QSqlQuery>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace SlipSupport {
RecordList rows(const QString &sql, const QVariantList &binds)
{
    RecordList out;
    QSqlQuery q = Db::run(sql, binds);
    // Each record is copied into the list, so the query can go out of scope once the loop ends.
    while (q.next())
        out << q.record();
    return out;
}

RecordList rowsOrReport(const QString &routine, const QString &sql, const QVariantList &binds)
{
    try {
        return rows(sql, binds);
    } catch (const SqlError &e) {
        // The failure is logged with its SQL and shown to the user. The caller then gets an empty
        // list, which looks the same as a query that found no rows.
        logError(routine, e.text + u" | "_s + e.sql);
        inform(u"ERROR"_s, routine + u"\n\n"_s + e.text, MsgIcon::Critical);
        return {};
    }
}

QString store() { return app().StoreCode; }

// This is true only when the 기초관리 setting is 3 and the login does not match this store.
bool otherStoreLogin() { return settings().store.num(u"기초관리"_s) == 3 && !app().StoreMatches; }

void reportOtherStore()
{
    inform(u"메세지"_s, u"타매장 아이디로 로그인했으므로 미수금/재고 등의 계산을 하지 않습니다"_s);
}

namespace {
// Depth of the nested ClosingDateScope objects. The cached date is used only while this is above
// zero.
int g_closingScopes = 0;
bool g_closingKnown = false;
QString g_closing;
}

ClosingDateScope::ClosingDateScope() { ++g_closingScopes; }
ClosingDateScope::~ClosingDateScope()
{
    // Only the end of the outermost scope drops the cache, so the next scope reads the date
    // afresh.
    if (--g_closingScopes == 0)
        g_closingKnown = false;
}

QString replayClosingDate()
{
    // Outside any scope, every call queries again.
    if (g_closingScopes > 0 && g_closingKnown)
        return g_closing;
    // A failed read must fail the work: an empty date would replay closed lines.
    QSqlQuery q = Db::run(u"SELECT MAX(마감일자) FROM 마감이력 WHERE 마감구분 = 1 AND Del_Chk = 0 AND 마감일자 <> '12341231'"_s);
    // When there is no row, or MAX finds nothing, d is a null QString.
    const QString d = q.next() ? q.value(0).toString() : QString();
    // A null date becomes non-null text, as nn does, so it is never bound as NULL.
    const QString closing = d.isNull() ? u""_s : d;
    // The read is cached only inside a scope, so later calls in the same save see the same date.
    if (g_closingScopes > 0) {
        g_closing = closing;
        g_closingKnown = true;
    }
    return closing;
}

QString nn(const QString &s) { return s.isNull() ? u""_s : s; }

QString pcName()
{
    // The name is computed once per process. An empty host name falls back to "PC".
    static const QString name = [] {
        const QString n = QSysInfo::machineHostName();
        return n.isEmpty() ? u"PC"_s : n;
    }();
    return name;
}

bool nameSearchContains() { return settings().ini.num(u"상품명검색법"_s) == 1; }

QString namePattern(const QString &text)
{
    // The trimmed text becomes a contains pattern or a prefix pattern, depending on the 상품명검색법
    // setting.
    return nameSearchContains() ? Db::likeContains(text.trimmed()) : Db::likePrefix(text.trimmed());
}

void lockProduct(const QString &code) { Dialect::lockKeys({{LockProduct, code}}); }

void lockProducts(const QStringList &codes)
{
    QList<QPair<int, QString>> keys;
    for (const QString &c : codes)
        keys.append({LockProduct, c});
    Dialect::lockKeys(keys);
}
void lockPartner(const QString &code) { Dialect::lockKeys({{LockPartner, code}}); }
void lockSlipDate(const QString &date) { Dialect::lockKeys({{LockSlipDate, date}}); }

// The error carries no SQL and no state, only the user text.
void fail(const QString &text) { throw SqlError(text, QString(), QString()); }
}

void SlipHeaderFields::readHeaderFields(const QSqlRecord &r)
{
    using namespace ValueUtility;
    // Each field is read by column name through the ValueUtility text, money and toInt helpers.
    작업일자 = text(r, u"작업일자"_s);
    전표번호 = text(r, u"전표번호"_s);
    거래처코드 = text(r, u"거래처코드"_s);
    거래금액 = money(r, u"거래금액"_s);
    전표종류 = toInt(r, u"전표종류"_s);
    현금 = money(r, u"현금"_s);
    카드 = money(r, u"카드"_s);
    할인 = money(r, u"할인"_s);
    송금 = money(r, u"송금"_s);
    미대금 = money(r, u"미대금"_s);
    결제 = money(r, u"결제"_s);
    비고 = text(r, u"비고"_s);
    매장코드 = text(r, u"매장코드"_s);
    담당코드 = text(r, u"담당코드"_s);
    거래시간 = text(r, u"거래시간"_s);
    마감일자 = text(r, u"마감일자"_s);
    전표CHK = toInt(r, u"전표CHK"_s);
    Del_Chk = toInt(r, u"Del_Chk"_s);
    Up_Date = text(r, u"Up_Date"_s);
    UP_Count = toInt(r, u"UP_Count"_s);
    Chk_Memo = text(r, u"Chk_Memo"_s);
    ETC_CHK = toInt(r, u"ETC_CHK"_s);
}
