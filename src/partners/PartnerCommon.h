#pragma once
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Helpers shared by the partner data classes.
namespace Partners {
inline constexpr const char *미등록매입처 = "X00000";
inline constexpr const char *미등록매출처 = "X00001";

// Network mode: the partner master is shared and the per-store figures live
// in 인트_거래처마스터 (기초관리 4, or running on the closing server).
bool isNetworkMode();
// Two-letter prefix of a store number: 1 "AA", 2 "AB", 27 "BA" ... 676 "ZZ".
// Above 676 (or below 1) it reports and returns "".
QString storePrefix(int storeNo);
QString storePrefixOf(const QString &storeCode);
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
