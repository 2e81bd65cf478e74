#pragma once
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

// A code and its name, as combo boxes list them.
struct CodeName
{
    QString code;
    QString name;
};

// Helpers shared by the partner data classes.
namespace Partners {
inline constexpr const char *미등록매입처 = "X00000";
inline constexpr const char *미등록매출처 = "X00001";

// Network mode: the partner master is shared and the per-store figures live
// in 인트_거래처마스터 (기초관리 4, or running on the closing server).
bool isNetworkMode();
// Two-letter prefix of a store number: 1 "AA", 2 "AB", 27 "BA" ... 676 "ZZ".
// Above 676 (or below 1) it reports and returns "".
QString storePrefix(int storeNo, bool report = true);
QString storePrefixOf(const QString &storeCode, bool report = true);
bool isReserved(const QString &code);
// Supplier-side slip kinds: 0, 3, 4, 7, 8.
bool isSupplierSide(int slipKind);
// The partner a slip without one is booked on.
QString defaultPartnerFor(int slipKind);
// Makes sure the two reserved partners exist (they are part of every database).
void ensureReservedPartner(const QString &code);
// Throws SqlError unless the partner row exists (reserved ones are recreated).
void requirePartner(const QString &code);
// Serialises concurrent bookings of one partner until the transaction ends
// (a row lock on PostgreSQL; SQLite writers are serialised anyway).
void lockPartner(const QString &code);

// "SELECT <partner columns> FROM 거래처마스터 m [LEFT JOIN 인트_거래처마스터 i]":
// the per-store figures come from the current store's row in network mode
// (binds gets the store code).
QString partnerSelect(QVariantList &binds);
// The column list and the FROM part of that select.
QString partnerColumns();
QString partnerFrom(QVariantList &binds);
// A partner figure column as the select above reads it ("m.미금액" or "COALESCE(i.미금액, 0)").
QString figure(const QString &column);
// In network mode a store sees partners with a row of its own or a code
// beginning with "00", "U0", "X0" or its own prefix; "" otherwise.
QString networkVisibility(QVariantList &binds);
// Name condition by the name-search setting: prefix, or anywhere in the name.
QString nameCondition(const QString &column, const QString &text, QVariantList &binds);

// Db::transact that also reports failure as false inside a caller's
// transaction (where it does not retry; the failure dooms the outer one).
bool transact(const std::function<void()> &work);

// Bound value of a text that may be a null QString (stored as '').
QVariant txt(const QString &s);
// All rows of a query; throws SqlError.
QList<QSqlRecord> records(const QString &sql, const QVariantList &binds = {});
// Same, reporting failure as an empty list (error logged).
QList<QSqlRecord> recordsOrEmpty(const QString &sql, const QVariantList &binds = {});
// First column of the first row (null when none); throws SqlError.
QVariant value(const QString &sql, const QVariantList &binds = {});
// Next number of a code: text after the prefix read as a number, plus one,
// zero-padded to width. An empty or unreadable last code gives 1.
QString nextNumber(const QString &lastCode, int prefixLength, int width);
}
