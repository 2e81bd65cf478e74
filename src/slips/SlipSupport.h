#pragma once
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include "core/Db.h"
#include "core/Money.h"

// A list a loader hands back: the rows of one query, read to the end.
using RecordList = QList<QSqlRecord>;

// Small shared pieces of the slip classes.
namespace SlipSupport {
// Runs a query and reads every row; throws SqlError.
RecordList rows(const QString &sql, const QVariantList &binds = {});
// Same, reporting a failure through the message sink and returning no rows.
RecordList rowsOrReport(const QString &routine, const QString &sql, const QVariantList &binds = {});

QString store();
// Never a null text: a null QString would be bound as NULL.
QString nn(const QString &s);
// Logged in with another chain store's identity: slips then leave stock,
// balances and points alone.
bool otherStoreLogin();
// The message shown when that happens.
void reportOtherStore();
// Last closing that bounds the stock replay (마감구분 1, not cancelled).
QString replayClosingDate();
// Keeps the closing date read once for the lifetime of the scope (one save).
class ClosingDateScope
{
public:
    ClosingDateScope();
    ~ClosingDateScope();
    ClosingDateScope(const ClosingDateScope &) = delete;
    ClosingDateScope &operator=(const ClosingDateScope &) = delete;
};
// Name of this PC written into the slips it saves.
QString pcName();
// True when name searches match anywhere in the name (else prefix).
bool nameSearchContains();
QString namePattern(const QString &text);

// Lock spaces of the named locks (Dialect::lockKeys).
enum LockSpace { LockProduct = 7301, LockPartner = 7302, LockSlipDate = 7303 };

// Serialises work on one product's stock (or one partner's balance) between
// tills that save at the same time. PostgreSQL only: SQLite writers already
// run one at a time (BEGIN IMMEDIATE). Held until the transaction ends.
void lockProduct(const QString &code);
// Several products in the order given, in one statement.
void lockProducts(const QStringList &codes);
void lockPartner(const QString &code);
// Serialises the numbering of one work date.
void lockSlipDate(const QString &date);

// Throws a non-retryable error carrying a user text.
[[noreturn]] void fail(const QString &text);

// Quantities that differ by less than this are the same.
constexpr double QtyEpsilon = 1e-6;
}

// Columns that the slip header and the held slip header share.
struct SlipHeaderFields
{
    QString 작업일자;
    QString 전표번호;
    QString 거래처코드;
    Money 거래금액;
    int 전표종류 = 0;
    Money 현금;
    Money 카드;
    Money 할인;
    Money 송금;
    Money 미대금;
    Money 결제;
    QString 비고;
    QString 매장코드;
    QString 담당코드;
    QString 거래시간;
    QString 마감일자;
    int 전표CHK = 0;
    int Del_Chk = 0;
    QString Up_Date;
    int UP_Count = 0;
    QString Chk_Memo;
    int ETC_CHK = 0;

    void readHeaderFields(const QSqlRecord &r);
};
