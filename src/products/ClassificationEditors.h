#pragma once
#include <QString>
#include <QStringList>
#include "core/Money.h"
#include "products/ClassCodeTable.h"
#include "products/ProductSql.h"
#include "products/cls제품코드기초.h"

// The working part of the classification screens; messages through the
// message sink, no widgets.

// Product classification (상품분류코드) or price class (상품구분코드): the
// code is handed out, a rename keeps the old row as history.
class ClassCodeEditor
{
public:
    explicit ClassCodeEditor(const ClassCodeTable::Layout &layout);
    const ClassCodeTable::Layout &layout() const { return m_layout; }
    // "분류명칭" / "구분명칭": the column of the name, also in messages.
    QString nameCaption() const { return m_layout.name; }

    ClassCodeTable::Row row;
    bool isNew = true;

    void startNew();
    bool load(const QString &code);
    // Name required and not used by another live row; then insert, or
    // update (a new name leaves the old row behind).
    bool save();
    // Asks (no as default, naming the products that use it), then marks deleted.
    bool remove();
    // Live rows (with history: renamed and deleted rows too), by code, with
    // the number of live products using each code (상품수).
    ProductSql::ListSql list(bool withHistory) const;
    int productCount(const QString &code) const;

private:
    ClassCodeTable::Layout m_layout;
    QString m_productColumn; // 제품분류 / 가격분류
};

// One level of the code hierarchy (코드마스터 .. 코드소분류).
class CodeBaseEditor
{
public:
    explicit CodeBaseEditor(int level = 0);
    int level() const { return m_level; }
    void setLevel(int level);

    CodeBaseRow row;
    bool isNew = true;

    void startNew();
    bool load(const QString &key);
    // Name required, key of the level's width and digits, not taken by
    // another live row; then insert or update.
    bool save();
    // Asks (no as default), then marks deleted.
    bool remove();
    bool setInUse(const QString &key, bool inUse);
    // Live rows of the level (optionally of one group code), by 순서 and
    // key, with the number of live products whose key has it at this level.
    ProductSql::ListSql list(const QString &groupCode = QString()) const;
    int productCount(const QString &key) const;
    // Rebuilds the names of the catalogue products of a key (asks first).
    int renameCatalogue(const QString &key);

private:
    int m_level = 0;
};

// Creating store products from the four-level key: one product per chosen
// small class (size) under a master, large and middle class.
namespace ProductCreator {
struct Plan
{
    QString master, large, middle;
    QStringList smalls; // empty: one product with the small level "00"
    QString baseName;   // "" = the names of the three upper levels
    Money buy;
    Money sell;
    bool barcodes = true; // hand out shop-made barcodes and user codes
};
struct Outcome
{
    QStringList created;  // product codes
    QStringList existing; // keys that already had a product
    int failed = 0;
};
// The key of a level set (3 + 3 + 3 + 2 characters).
QString key(const QString &master, const QString &large, const QString &middle, const QString &small);
// The name of the levels of a key, joined by blanks (empty levels left out).
QString levelNames(const QString &key, int levels = 4);
// Checks the plan (every upper level chosen) with its message; false when incomplete.
bool check(const Plan &p);
Outcome create(const Plan &p);
QString summary(const Outcome &o);
}
