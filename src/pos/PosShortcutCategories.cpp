/*
 * Manages the big and middle product categories and moves products into and out of a middle
 * category by rewriting their 구분키. Category rows are added and deleted through cls제품코드기초 for level
 * 1 or 2. Product changes go through rewrite, which loads each product by code, lets a callback
 * change it or refuse it, and writes the changed ones inside one Db::transact call. Questions and
 * errors reach the user through ask and inform.
 */
#include "pos/PosShortcutCategories.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "products/cls사용제품.h"
#include "products/cls제품코드기초.h"

using namespace Qt::Literals::StringLiterals;

namespace PosShortcutCategories {
namespace {
QString part(const QString &key, int pos, int width, const QString &empty)
{
    // The slice counts only at full width after trimming; otherwise the fallback is used. For
    // example, a 3-character key gives "" at position 9, so the fallback "00" is used.
    const QString p = key.mid(pos, width).trimmed();
    return p.size() == width ? p : empty;
}

bool deleteLevel(int level, const QString &key, const QString &name)
{
    // A blank key returns false before the question, so nothing is asked or deleted.
    if (key.trimmed().isEmpty())
        return false;
    if (!ask(u"분류 삭제"_s, u"["_s + name + u"] 분류를 정말 삭제 하시겠습니까?"_s))
        return false;
    cls제품코드기초 c(level);
    if (!c.Delete(key)) {
        inform(u"ERROR"_s, u"분류를 삭제하지 못했습니다.\n"_s + Db::lastError(), MsgIcon::Critical);
        return false;
    }
    return true;
}

// Rewrites 구분키 of products in one transaction; refused ones are skipped.
int rewrite(const QStringList &codes, const std::function<bool(cls사용제품 &)> &change)
{
    int written = 0;
    const bool ok = Db::transact([&] {
        // The count restarts inside the transaction body, so it counts only the writes of that
        // body's run.
        written = 0;
        for (const QString &code : codes) {
            cls사용제품 p;
            // The product object is flagged because its write runs inside the transaction opened
            // here.
            p.CallerHoldsTransaction = true;
            // A code with no product, and a product the callback refuses, is skipped without being
            // counted.
            if (!p.RecordSelect(code.trimmed(), cls사용제품::키_제품코드))
                continue;
            if (!change(p))
                continue;
            // Throwing makes transact report failure, so the call shows the error and returns -1
            // instead of a count.
            if (!p.UpDate(1))
                throw SqlError(Db::lastError(), QString(), QString());
            ++written;
        }
    });
    if (!ok) {
        inform(u"ERROR"_s, u"상품 분류를 저장하지 못했습니다.\n"_s + Db::lastError(), MsgIcon::Critical);
        return -1;
    }
    return written;
}
}

PosListQuery categories(int level, const QString &text)
{
    PosListQuery q;
    q.sql = u"SELECT 분류키, 분류명 FROM "_s + cls제품코드기초::tableOf(level) + u" WHERE COALESCE(Del_Chk, 0) = 0"_s;
    if (!text.trimmed().isEmpty()) {
        q.sql += u" AND 분류명 LIKE ?"_s + Db::likeEscapeClause();
        q.binds << Db::likeContains(text.trimmed());
    }
    q.sql += u" ORDER BY 순서, 분류명, 분류키"_s;
    return q;
}

// Zero or a negative count gives the no-data text; any other count uses the product-list wording.
QString countText(int n) { return n <= 0 ? u"데이타 없음"_s : productCountText(n); }

QString productCountText(int n) { return u"검색 자료수 : "_s + QString::number(n); }

QString addCategory(int level, const QString &name)
{
    const QString n = name.trimmed();
    if (n.isEmpty()) {
        inform(u"메세지"_s, u"분류명이 입력되어 있지 않습니다.\n확인후 다시 저장하시기 바랍니다"_s, MsgIcon::Warning);
        return QString();
    }
    // Only live rows (Del_Chk 0) are checked for the name, so the name of a deleted category can
    // be used again.
    if (Db::exists(u"SELECT 1 FROM "_s + cls제품코드기초::tableOf(level) + u" WHERE 분류명 = ? AND COALESCE(Del_Chk, 0) = 0"_s, {n})) {
        inform(u"메세지"_s, u"["_s + n + u"] 분류가 이미 있습니다."_s, MsgIcon::Warning);
        return QString();
    }
    cls제품코드기초 c(level);
    c.분류명 = n;
    c.사용구분 = 1;
    if (!c.UpDate(0)) {
        inform(u"ERROR"_s, u"분류를 저장하지 못했습니다.\n"_s + Db::lastError(), MsgIcon::Critical);
        return QString();
    }
    // The 분류키 is read from the object after UpDate(0) has saved it.
    return c.분류키;
}

bool deleteBig(const QString &key, const QString &name) { return deleteLevel(1, key, name); }
bool deleteMiddle(const QString &key, const QString &name) { return deleteLevel(2, key, name); }

QString withCategory(const QString &key, const QString &bigKey, const QString &middleKey)
{
    // Characters 1-3 and 10-11 of the old key are kept and the big and middle keys are put between
    // them. For example, "ABC111222XY" with "333" and "444" becomes "ABC333444XY", and an empty
    // key becomes "000333444" + "00".
    return part(key, 0, 3, u"000"_s) + bigKey + middleKey + part(key, 9, 2, u"00"_s);
}

bool hasMiddle(const QString &key)
{
    const QString m = key.mid(6, 3).trimmed();
    // A short or blank middle part, or "000", means no middle category.
    return m.size() == 3 && m != u"000"_s;
}

int assign(const QStringList &productCodes, const QString &bigKey, const QString &middleKey)
{
    // Both keys must be exactly 3 characters, because withCategory does not pad them; otherwise no
    // product is touched.
    if (bigKey.size() != 3 || middleKey.size() != 3) {
        inform(u"메세지"_s, u"대분류와 중분류를 선택하시기 바랍니다."_s, MsgIcon::Warning);
        return -1;
    }
    sink().progress(u"중분류로 상품을 등록하고 있습니다...."_s);
    QStringList refused;
    const int n = rewrite(productCodes, [&](cls사용제품 &p) {
        if (hasMiddle(p.구분키)) {
            // Refused names are collected without repeats so that one warning names them all after
            // the transaction.
            if (!refused.contains(p.제품명))
                refused << p.제품명;
            return false;
        }
        p.구분키 = withCategory(p.구분키, bigKey, middleKey);
        return true;
    });
    sink().progressDone();
    if (!refused.isEmpty())
        inform(u"중분류 상품 중복"_s, refused.join(u", "_s) + u"\n\n상품의 중분류가 이미 등록되어 있습니다."_s, MsgIcon::Warning);
    return n;
}

int unassign(const QStringList &productCodes)
{
    return rewrite(productCodes, [](cls사용제품 &p) {
        if (!hasMiddle(p.구분키))
            return false;
        // Only the middle part is reset, and the big part and the tail are kept. For example,
        // "ABC111222XY" becomes "ABC111000XY"; products with no middle category are left alone and
        // are not counted.
        p.구분키 = part(p.구분키, 0, 3, u"000"_s) + part(p.구분키, 3, 3, u"000"_s) + u"000"_s + part(p.구분키, 9, 2, u"00"_s);
        return true;
    });
}
}
