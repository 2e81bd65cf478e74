#pragma once
#include <QString>
#include <QStringList>
#include "products/ProductSql.h"

// Statements and bulk changes of the product list screens (products by
// code, per design, not in use, maker names). Holds no widgets; messages go
// through the message sink.
namespace ProductLists {

// ---- products by classification key (구분키) ----
// The LIKE pattern of a key chosen level by level; an empty level matches
// any code there ("001", "", "003", "" gives "001___003%").
QString keyPattern(const QString &master, const QString &large, const QString &middle, const QString &small);
// Live store products matching the pattern, with the names of their four
// levels (마스터명, 대분류명, 중분류명, 소분류명), by key and name.
ProductSql::ListSql byKey(const QString &pattern);

// ---- designs (디자인명) ----
// Design names of live products containing text, with their product count
// (디자인명, 상품수), by name; products without a design as "".
ProductSql::ListSql designs(const QString &text);
// Live products of one design, by name.
ProductSql::ListSql productsOfDesign(const QString &design);
// Sets the design name of the given products; asks first. Returns the
// number changed, -1 when refused or failed.
int setDesign(const QStringList &codes, const QString &design);

// ---- products not in use ----
// Live products without any slip line on or after sinceDate ("yyyymmdd"),
// optionally only those with no stock, with the date of their last line
// (최근거래일, "" when none), by name.
ProductSql::ListSql unused(const QString &sinceDate, bool onlyWithoutStock);
// Marks the products deleted (and drops their touch shortcuts) after
// asking; progress through the sink. Returns the number deleted, -1 when refused.
int removeProducts(const QStringList &codes);

// ---- maker names (제조사) ----
// Maker names of live products containing text, with their product count
// (제조사, 상품수), by name.
ProductSql::ListSql makers(const QString &text);
// Writes newName over every live product whose maker is one of names, after
// asking. Returns the number of products changed, -1 when refused or failed.
int renameMakers(const QStringList &names, const QString &newName);
// Removes leading and trailing blanks and doubled blanks inside maker
// names. Returns the number of products changed.
int tidyMakerBlanks();
}
