#include "slips/SlipSupport.h"
#include "core/AppState.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "core/ErrorLog.h"
#include "core/Dialect.h"
#include <QSqlQuery>
#include <QSysInfo>

namespace SlipSupport {
RecordList rows(const QString &sql, const QVariantList &binds)
{
    RecordList out;
    QSqlQuery q = Db::run(sql, binds);
    while (q.next())
        out << q.record();
    return out;
}

RecordList rowsOrReport(const QString &routine, const QString &sql, const QVariantList &binds)
{
    try {
        return rows(sql, binds);
    } catch (const SqlError &e) {
        logError(routine, e.text + QStringLiteral(" | ") + e.sql);
        inform(QStringLiteral("ERROR"), routine + QStringLiteral("\n\n") + e.text, MsgIcon::Critical);
        return {};
    }
}

QString store() { return app().StoreCode; }

bool otherStoreLogin() { return settings().store.num(QStringLiteral("기초관리")) == 3 && !app().StoreMatches; }

void reportOtherStore()
{
    inform(QStringLiteral("메세지"), QStringLiteral("타매장 아이디로 로그인했으므로 미수금/재고 등의 계산을 하지 않습니다"));
}

namespace {
int g_closingScopes = 0;
bool g_closingKnown = false;
QString g_closing;
}

ClosingDateScope::ClosingDateScope() { ++g_closingScopes; }
ClosingDateScope::~ClosingDateScope()
{
    if (--g_closingScopes == 0)
        g_closingKnown = false;
}

QString replayClosingDate()
{
    if (g_closingScopes > 0 && g_closingKnown)
        return g_closing;
    // A failed read must fail the work: an empty date would replay closed lines.
    QSqlQuery q = Db::run(QStringLiteral("SELECT MAX(마감일자) FROM 마감이력 WHERE 마감구분 = 1 AND Del_Chk = 0 AND 마감일자 <> '12341231'"));
    const QString d = q.next() ? q.value(0).toString() : QString();
    const QString closing = d.isNull() ? QStringLiteral("") : d;
    if (g_closingScopes > 0) {
        g_closing = closing;
        g_closingKnown = true;
    }
    return closing;
}

QString nn(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

QString pcName()
{
    static const QString name = [] {
        const QString n = QSysInfo::machineHostName();
        return n.isEmpty() ? QStringLiteral("PC") : n;
    }();
    return name;
}

bool nameSearchContains() { return settings().ini.num(QStringLiteral("상품명검색법")) == 1; }

QString namePattern(const QString &text)
{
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

void fail(const QString &text) { throw SqlError(text, QString(), QString()); }
}

void SlipHeaderFields::readHeaderFields(const QSqlRecord &r)
{
    using namespace ValueUtility;
    작업일자 = text(r, QStringLiteral("작업일자"));
    전표번호 = text(r, QStringLiteral("전표번호"));
    거래처코드 = text(r, QStringLiteral("거래처코드"));
    거래금액 = money(r, QStringLiteral("거래금액"));
    전표종류 = toInt(r, QStringLiteral("전표종류"));
    현금 = money(r, QStringLiteral("현금"));
    카드 = money(r, QStringLiteral("카드"));
    할인 = money(r, QStringLiteral("할인"));
    송금 = money(r, QStringLiteral("송금"));
    미대금 = money(r, QStringLiteral("미대금"));
    결제 = money(r, QStringLiteral("결제"));
    비고 = text(r, QStringLiteral("비고"));
    매장코드 = text(r, QStringLiteral("매장코드"));
    담당코드 = text(r, QStringLiteral("담당코드"));
    거래시간 = text(r, QStringLiteral("거래시간"));
    마감일자 = text(r, QStringLiteral("마감일자"));
    전표CHK = toInt(r, QStringLiteral("전표CHK"));
    Del_Chk = toInt(r, QStringLiteral("Del_Chk"));
    Up_Date = text(r, QStringLiteral("Up_Date"));
    UP_Count = toInt(r, QStringLiteral("UP_Count"));
    Chk_Memo = text(r, QStringLiteral("Chk_Memo"));
    ETC_CHK = toInt(r, QStringLiteral("ETC_CHK"));
}
