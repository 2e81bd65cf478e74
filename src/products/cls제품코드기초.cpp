/*
 * Maintains the four code tables that supply the parts of the classification key 구분키. Level
 * chooses the table, and the constructor clamps values outside 0-3 to 0. Each level's key fills a
 * fixed slice of 구분키 given by keyPosition and keyWidth. The same slice is read with SQL substr
 * when a new key is chosen and when products are renamed. Writes by work kind go through
 * ProductSql::write and report problems through inform. After a successful write the object takes
 * the stored key, order and time. proc상품명갱신 rebuilds catalogue product names from the class names
 * in the four tables.
 */
#include "products/cls제품코드기초.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "products/ProductSql.h"
#include <QHash>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {
// Turns a null QString into an empty one before binding.
QString t(const QString &s) { return s.isNull() ? u""_s : s; }

CodeBaseRow fromRecord(const QSqlRecord &r)
{
    CodeBaseRow c;
    c.분류키 = ValueUtility::text(r, u"분류키"_s);
    c.분류명 = ValueUtility::text(r, u"분류명"_s);
    c.사용구분 = ValueUtility::toInt(r, u"사용구분"_s);
    c.비고 = ValueUtility::text(r, u"비고"_s);
    c.순서 = ValueUtility::toInt(r, u"순서"_s);
    c.Del_Chk = ValueUtility::toInt(r, u"Del_Chk"_s);
    c.바코드 = ValueUtility::text(r, u"바코드"_s);
    c.수용코드 = ValueUtility::text(r, u"수용코드"_s);
    c.UP_DATE = ValueUtility::text(r, u"UP_DATE"_s);
    return c;
}

// Returns the key's number only when it is exactly width ASCII digits. Anything else, such as
// "A01", or "1" for width 3, gives -1, which never raises the running maximum that starts at 0.
int digitsValue(const QString &s, int width)
{
    if (s.size() != width)
        return -1;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    return s.toInt();
}

// The INSERT in UpDate binds its values by position in this order, with Del_Chk fixed to 0.
// Reordering this list would store values in the wrong columns.
const char *kColumns = "분류키, 분류명, 사용구분, 비고, 순서, Del_Chk, 바코드, 수용코드, UP_DATE";
}

cls제품코드기초::cls제품코드기초(int level) : Level(level < 0 || level > 3 ? 0 : level) {}

QString cls제품코드기초::tableOf(int level)
{
    switch (level) {
    case 1: return u"코드대분류"_s;
    case 2: return u"코드중분류"_s;
    case 3: return u"코드소분류"_s;
    default: return u"코드마스터"_s;
    }
}

int cls제품코드기초::keyWidth(int level) { return level == 3 ? 2 : 3; }
// Positions are 1-based for SQL substr: level 1 gives 4, level 2 gives 7, level 3 gives 10. Values
// below 1 give 1 and values above 3 give 10.
int cls제품코드기초::keyPosition(int level) { return level <= 0 ? 1 : level > 3 ? 10 : 1 + 3 * level; }

bool cls제품코드기초::RecordSelect(const QString &value, bool byName)
{
    try {
        // Only rows with Del_Chk 0 are found. Looking up by name takes the lowest key among rows
        // with the same name.
        QSqlQuery q = Db::run(u"SELECT "_s + QString::fromUtf8(kColumns) + u" FROM "_s + tableOf(Level)
                                  + (byName ? u" WHERE 분류명 = ?"_s : u" WHERE 분류키 = ?"_s)
                                  + u" AND Del_Chk = 0 ORDER BY 분류키 LIMIT 1"_s,
                              {value});
        if (q.next()) {
            static_cast<CodeBaseRow &>(*this) = fromRecord(q.record());
            return true;
        }
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"cls제품코드기초.RecordSelect"_s, e.text);
    }
    // This is reached both when no row matches and after a query error, so the warning appears in
    // either case.
    inform(u"메세지"_s, u"기초키값 누락/사용자삭제"_s, MsgIcon::Warning);
    return false;
}

bool cls제품코드기초::UpDate(int workKind)
{
    작업구분 = workKind;
    return UpDate();
}

bool cls제품코드기초::UpDate()
{
    const QString table = tableOf(Level);
    const QString now = Clock::stamp();
    // Work kinds outside 0-2 fail before any database work.
    if (작업구분 < 0 || 작업구분 > 2) {
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    QString key = 분류키.trimmed();
    int order = 순서;
    bool full = false, taken = false;
    int matched = 1;
    const bool ok = ProductSql::write(CallerHoldsTransaction, u"cls제품코드기초.UpDate"_s, [&] {
        full = taken = false;
        if (작업구분 == 0) {
            if (분류키.trimmed().isEmpty()) {
                // A blank key takes the next free key. An empty result means the level is full,
                // and returning leaves the write without an INSERT.
                key = New분류코드();
                if (key.isEmpty()) {
                    full = true;
                    return;
                }
            } else if (Db::run(u"SELECT 1 FROM "_s + table + u" WHERE 분류키 = ?"_s, {key}).next()) {
                taken = true;
                return;
            }
            // An order of 0 means none was given, so the row goes one above the highest existing
            // order.
            if (order == 0)
                order = New순서();
            Db::run(u"INSERT INTO "_s + table + u" ("_s + QString::fromUtf8(kColumns)
                        + u") VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)"_s,
                    {key, t(분류명), 사용구분, t(비고), order, t(바코드), t(수용코드), now});
        } else if (작업구분 == 1) {
            // Del_Chk is not touched, so a deleted row can be edited but stays deleted.
            matched = Db::run(u"UPDATE "_s + table
                                  + u" SET 분류명 = ?, 비고 = ?, 사용구분 = ?, 순서 = ?, 바코드 = ?, 수용코드 = ?, UP_DATE = ? WHERE 분류키 = ?"_s,
                              {t(분류명), t(비고), 사용구분, 순서, t(바코드), t(수용코드), now, key})
                          .numRowsAffected();
        } else {
            matched = Db::run(u"UPDATE "_s + table + u" SET Del_Chk = 1, UP_DATE = ? WHERE 분류키 = ?"_s, {now, key})
                          .numRowsAffected();
        }
    });
    if (full)
        inform(u"메세지"_s, u"더 이상 만들 수 있는 분류키가 없습니다."_s, MsgIcon::Warning);
    if (taken)
        inform(u"메세지"_s, u"["_s + key + u"] 이미 사용중인 분류키입니다."_s, MsgIcon::Warning);
    // matched starts at 1, so an insert, which never sets it, passes. Updates and deletes that hit
    // no row fail here.
    if (!ok || full || taken || matched <= 0) {
        Status = 3;
        return false;
    }
    // On success the object takes the values actually written; a blank 분류키 becomes the generated
    // key, for example "004".
    분류키 = key;
    순서 = order;
    UP_DATE = now;
    if (작업구분 == 2)
        Del_Chk = 1;
    Status = 작업구분;
    return true;
}

bool cls제품코드기초::ChkUpdate(const QString &key, int 사용구분_)
{
    try {
        // Changes the in-use flag whatever the row's Del_Chk. The result is false when no row has
        // the key or the query fails.
        return Db::run(u"UPDATE "_s + tableOf(Level) + u" SET 사용구분 = ?, UP_DATE = ? WHERE 분류키 = ?"_s,
                       {사용구분_, Clock::stamp(), key})
                   .numRowsAffected()
            > 0;
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"cls제품코드기초.ChkUpdate"_s, e.text);
        return false;
    }
}

bool cls제품코드기초::Delete(const QString &key)
{
    // Products may still carry this key inside their 구분키. New분류코드 keeps seeing it there and will
    // not hand it out again.
    return Db::exec(u"DELETE FROM "_s + tableOf(Level) + u" WHERE 분류키 = ?"_s, {key});
}

QString cls제품코드기초::New분류코드() const
{
    const int width = keyWidth(Level);
    // For level 2 this becomes substr(구분키, 7, 3): the middle-class slice of each product key.
    const QString part = u"substr(구분키, %1, %2)"_s.arg(keyPosition(Level)).arg(width);
    int top = 0;
    try {
        // A key removed for good may still stand in product keys: those
        // products would silently join a new class.
        for (const QString &sql : QStringList{u"SELECT 분류키 FROM "_s + tableOf(Level),
                                   u"SELECT DISTINCT "_s + part + u" FROM 사용상품"_s,
                                   u"SELECT DISTINCT "_s + part + u" FROM 제품"_s}) {
            QSqlQuery q = Db::run(sql);
            while (q.next())
                top = std::max(top, digitsValue(q.value(0).toString(), width));
        }
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"cls제품코드기초.New분류코드"_s, e.text);
        return QString();
    }
    // On width 3, a highest key of "041" gives "042". At "999" the next number has four digits, so
    // the empty result says the level is full; on level 3, "99" behaves the same way.
    const QString key = QString::number(top + 1).rightJustified(width, QLatin1Char('0'));
    return key.size() == width ? key : QString();
}

int cls제품코드기초::New순서() const
{
    // Deleted rows are counted too, so the new order is above every order ever stored.
    return ValueUtility::toInt(Db::scalar(u"SELECT MAX(순서) FROM "_s + tableOf(Level), {}, 0)) + 1;
}

QList<ComboItem> cls제품코드기초::코드기초분류Combo(bool withAll, const QString &수용코드_) const
{
    QList<ComboItem> out;
    if (withAll)
        out << ComboItem{ComboIds::all(), u"---전체---"_s};
    QString sql = u"SELECT 분류키, 분류명 FROM "_s + tableOf(Level) + u" WHERE Del_Chk = 0 AND 사용구분 = 1"_s;
    QVariantList binds;
    // An empty 수용코드 adds no filter, and rows of every group code are listed.
    if (!수용코드_.isEmpty()) {
        sql += u" AND 수용코드 = ?"_s;
        binds << 수용코드_;
    }
    try {
        QSqlQuery q = Db::run(sql + u" ORDER BY 순서, 분류명, 분류키"_s, binds);
        while (q.next())
            out << ComboItem{q.value(0).toString(), q.value(1).toString()};
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"cls제품코드기초.코드기초분류Combo"_s, e.text);
    }
    return out;
}

QList<ComboItem> cls제품코드기초::CmbComboAdd(const QString &수용코드_) const { return 코드기초분류Combo(true, 수용코드_); }
QList<ComboItem> cls제품코드기초::spComboAdd(const QString &수용코드_) const { return 코드기초분류Combo(false, 수용코드_); }

QList<CodeBaseRow> cls제품코드기초::DataLoad(const QString &text) const
{
    QList<CodeBaseRow> out;
    try {
        // The trimmed text is wrapped by Db::likeContains with Db's escape clause. Both sides are
        // lower-cased before comparing.
        QSqlQuery q = Db::run(u"SELECT "_s + QString::fromUtf8(kColumns) + u" FROM "_s + tableOf(Level)
                                  + u" WHERE Del_Chk = 0 AND lower(분류명) LIKE lower(?)"_s + Db::likeEscapeClause()
                                  + u" ORDER BY 분류명, 분류키"_s,
                              {Db::likeContains(text.trimmed())});
        while (q.next())
            out << fromRecord(q.record());
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"cls제품코드기초.DataLoad"_s, e.text);
    }
    return out;
}

QList<TouchKey> cls제품코드기초::DataLoad사이즈(const QString &stylePrefix)
{
    return ProductSql::touchKeys(ProductSql::storeSource(), 3, stylePrefix, false);
}

QList<TouchKey> cls제품코드기초::DataLoad대분류(const QString &masterKey)
{
    return ProductSql::touchKeys(ProductSql::storeSource(), 1, masterKey, false);
}

QList<TouchKey> cls제품코드기초::DataLoad스타일(const QString &prefix)
{
    return ProductSql::touchKeys(ProductSql::storeSource(), 2, prefix, false);
}

int cls제품코드기초::proc상품명갱신(int level, const QString &key)
{
    // An invalid level returns -1 before touching the database, the same value as a failed write.
    if (level < 0 || level > 3)
        return -1;
    int count = 0;
    const bool ok = ProductSql::write(false, u"cls제품코드기초.proc상품명갱신"_s, [&] {
        count = 0;
        // One name cache per level means each class key is looked up at most once per call. A
        // missing class is cached as an empty name.
        QHash<QString, QString> names[4];
        auto nameOf = [&names](int lv, const QString &k) {
            auto it = names[lv].constFind(k);
            if (it != names[lv].constEnd())
                return *it;
            const QString n = ValueUtility::text(
                Db::scalar(u"SELECT 분류명 FROM "_s + tableOf(lv) + u" WHERE 분류키 = ?"_s, {k})).trimmed();
            names[lv].insert(k, n);
            return n;
        };
        QList<QPair<QString, QString>> products;
        // All matching products are collected first and updated afterwards, so the UPDATEs do not
        // run while this SELECT is still being read.
        QSqlQuery q = Db::run(u"SELECT 제품코드, 구분키 FROM 제품 WHERE substr(구분키, %1, %2) = ?"_s.arg(keyPosition(level)).arg(keyWidth(level)),
                              {key});
        while (q.next())
            products << qMakePair(q.value(0).toString(), q.value(1).toString());
        const QString now = Clock::stamp();
        for (const auto &p : products) {
            QStringList parts;
            for (int lv = 0; lv < 4; ++lv) {
                // mid takes a 0-based start, hence keyPosition minus 1. For key "00100200301",
                // level 2 reads mid(6, 3) = "003" and level 3 reads mid(9, 2) = "01".
                const QString n = nameOf(lv, p.second.mid(keyPosition(lv) - 1, keyWidth(lv)));
                // Levels without a name are skipped, so names A, B and D with no third name give
                // "A B D".
                if (!n.isEmpty())
                    parts << n;
            }
            if (parts.isEmpty())
                continue; // no class names: keep the name the product has
            // Only 제품명 and Up_Date change; UP_Count is not incremented.
            Db::run(u"UPDATE 제품 SET 제품명 = ?, Up_Date = ? WHERE 제품코드 = ?"_s, {parts.join(QLatin1Char(' ')), now, p.first});
            ++count;
        }
    });
    return ok ? count : -1;
}
