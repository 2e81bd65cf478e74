#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <functional>
#include "products/ProductRow.h"

// SQL shared by the store product class and the catalogue class.
namespace ProductSql {

// True when the program works as one store of a network: the per-store
// columns then live in 인트_사용상품 (기초관리 4, or connected to the
// closing server).
bool isNetworkMode();

// Where product rows are read from. In network mode the store's own row of
// 인트_사용상품 is joined by its key (매장코드, 제품코드) in every query, so
// each PC reads its store's figures without any shared view.
struct Source
{
    QString table;        // 사용상품 or 제품
    bool network = false; // join the per-store row
    QString store;        // store code of the join
    bool nullIsLive = false; // catalogue rows with Del_Chk NULL count as live

    // Select list of every column (per-store ones from the joined row, 0 or
    // "" when the store has none yet), alias 제.
    QString columns() const;
    // "FROM ... " with the join; its bound values come first.
    QString from() const;
    QVariantList fromBinds() const;
    // Condition for live rows of alias 제.
    QString live() const;
    // The two class names (분류명칭, 구분명칭) as correlated subqueries.
    QString classNames() const;
};

Source storeSource();     // 사용상품, per store when in network mode
Source catalogueSource(); // 제품

// Runs a select and reads every row; errors give an empty list (logged).
QList<ProductRow> rows(const QString &sql, const QVariantList &binds);
// The first row; false when none (or on error).
bool first(const QString &sql, const QVariantList &binds, ProductRow &out);

// The "deleted classification" rule of lists: a class row counts when it is
// live or was deleted for good (memo ending in 소멸삭제); renamed rows never.
QString classRowCounts(const QString &alias);

// Assignments "column = value" for a product update.
using Assignments = QList<QPair<QString, QVariant>>;
// Updates one product; per-store columns go to the store's 인트_사용상품
// row in network mode (created with zero values when missing). extraSet is
// raw SQL appended to the base SET list (no bound values). Returns the
// number of product rows matched. Throws SqlError.
int update(const Source &src, const QString &code, const Assignments &set, const QString &extraSet = QString());
// Inserts the store's 인트_사용상품 row with zero values when missing.
void ensureStoreRow(const QString &store, const QString &code);
// Inserts a full row; in network mode also writes the store's row.
void insert(const Source &src, const ProductRow &row);

// Inserts a new product row under its code, or under newCode() when the
// code is empty. A code already in the table is refused with a message.
// On success row holds what was written. Returns false on refusal or failure.
bool insertNew(const Source &src, bool callerHoldsTransaction, const QString &routine, ProductRow &row,
               const std::function<QString()> &newCode);

// Runs work in a transaction of its own unless the caller holds one.
// Returns false (and logs) when it failed.
bool write(bool callerHoldsTransaction, const QString &routine, const std::function<void()> &work);

// The highest code of exactly width characters that is prefix followed by
// digits, over every row of table.column (deleted rows too); "" when none.
QString highestCode(const QString &table, const QString &column, const QString &prefix, int width);

// The statement of a product list by search kind: selectList (default every
// column and the class names) over the source, live rows, the kind's
// condition and the filter, in the kind's order. For list models.
struct ListSql
{
    QString sql;
    QVariantList binds;
};
// joins (no bound values) follow the source's FROM.
ListSql listSql(const Source &src, int kind, const QString &text, const ProductFilter &filter, bool withExtendedBarcodes,
                const QString &selectList = QString(), const QString &joins = QString());
// Product lists by search kind (see cls사용제품::SearchKind).
QList<ProductRow> dataLoad(const Source &src, int kind, const QString &text, const ProductFilter &filter,
                           bool withExtendedBarcodes);
// Touch counter loaders.
// Key parts at a level (0-3) among live products whose 구분키 begins with
// prefix; "000" ("00") means no class and is left out. onlyInUse drops keys
// whose class row is not in use (사용구분 0).
QList<TouchKey> touchKeys(const Source &src, int level, const QString &prefix, bool onlyInUse = true);
QList<ProductRow> touchGroup(const Source &src, const QString &prefix);
QList<ProductRow> touchByName(const Source &src, const QString &text, bool startsWith);
QList<ShortcutProduct> shortcuts(const Source &src);

// Name condition by the product-name search setting: prefix or contains.
bool nameSearchContains();

// What a slip save writes on one store product: the stock figures of its
// replay, and the purchase and selling prices its lines set (unset: kept).
struct SlipFigures
{
    QString code;
    double 재고수량 = 0;
    QVariant 평균단가; // Money::toDb()
    QString 최근매입처;
    QString 최근매입일;
    double 최근매입수량 = 0;
    QVariant 입고단가;
    QVariant 매입거래처;
    QVariant 도매단가;
    QVariant 소매단가;
    QVariant 기본단가;
};
// Writes the figures of many products in one statement per batch. The
// caller holds the transaction. Throws SqlError.
void writeSlipFigures(const QList<SlipFigures> &rows);
}
