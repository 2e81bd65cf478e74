/*
 * Holds the non-widget logic of three screens. ClassCodeEditor edits a flat class table through
 * ClassCodeTable, CodeBaseEditor edits one level of the four-level hierarchy through cls제품코드기초,
 * and ProductCreator makes store products from level keys through cls사용제품. Each editor keeps the
 * row being edited and an isNew flag: startNew or load sets them, and save and remove act on them.
 * Validation messages and delete confirmations go through the message sink, and every check runs
 * before anything is written.
 */
#include "products/ClassificationEditors.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "products/cls사용제품.h"

using namespace Qt::StringLiterals;

namespace {
QString title() { return u"메세지"_s; }
// True only for a non-empty string of digits; the final test rejects the empty string.
bool digits(const QString &s)
{
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return !s.isEmpty();
}
}

// ---------------------------------------------------------------- flat lists

ClassCodeEditor::ClassCodeEditor(const ClassCodeTable::Layout &layout) : m_layout(layout)
{
    // The product column that productCount and list count follows the layout's table: the product
    // class table uses 제품분류, and any other table uses 가격분류.
    m_productColumn = layout.table == ClassCodeTable::productClass().table ? u"제품분류"_s : u"가격분류"_s;
}

// The code shown for a new row is only a preview from newCode. save clears it so that upDate takes
// the next code inside its own write.
void ClassCodeEditor::startNew()
{
    row = ClassCodeTable::Row();
    row.code = ClassCodeTable::newCode(m_layout);
    isNew = true;
}

// A failed read leaves row and isNew as they were.
bool ClassCodeEditor::load(const QString &code)
{
    ClassCodeTable::Row r;
    if (!ClassCodeTable::recordSelect(m_layout, code, r))
        return false;
    row = r;
    isNew = false;
    return true;
}

// Trims the name and remark first, so the checks and the stored values agree. When editing, the
// duplicate-name query excludes the row's own code; a new row binds an empty code in that place
// instead.
bool ClassCodeEditor::save()
{
    row.name = row.name.trimmed();
    row.remark = row.remark.trimmed();
    if (row.name.isEmpty()) {
        inform(title(), m_layout.name + u"을 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    const QVariant other = Db::scalar(u"SELECT "_s + m_layout.code + u" FROM "_s + m_layout.table + u" WHERE "_s
                                          + m_layout.name + u" = ? AND Del_Chk = 0 AND "_s + m_layout.code + u" <> ?"_s,
                                      {row.name, isNew ? u""_s : row.code});
    if (other.isValid() && !other.isNull()) {
        inform(title(), u"["_s + row.name + u"] 이미 등록된 "_s + m_layout.name + u"입니다. (코드 "_s
                            + other.toString() + u")"_s,
               MsgIcon::Warning);
        return false;
    }
    // shown keeps the previewed code so a failed insert can put it back. upDate assigns row.code
    // only on success, so after a failure the code is still empty.
    const QString shown = row.code;
    if (isNew)
        row.code.clear(); // the next code is taken inside the saving transaction
    const int status = ClassCodeTable::upDate(m_layout, isNew ? 0 : 1, row, false);
    if (status == 3) {
        if (row.code.isEmpty())
            row.code = shown;
        return false;
    }
    if (isNew) {
        // The code written: the highest live one with this name.
        row.code = Db::scalar(u"SELECT MAX("_s + m_layout.code + u") FROM "_s + m_layout.table + u" WHERE "_s
                                  + m_layout.name + u" = ? AND Del_Chk = 0"_s,
                              {row.name})
                       .toString();
    }
    isNew = false;
    return true;
}

int ClassCodeEditor::productCount(const QString &code) const
{
    return Db::scalar(u"SELECT COUNT(*) FROM 사용상품 WHERE Del_Chk = 0 AND "_s + m_productColumn + u" = ?"_s, {code}, 0).toInt();
}

// Counts the products first so the question can tell how many products keep this code. The answer
// defaults to no, and success means upDate returned 2.
bool ClassCodeEditor::remove()
{
    if (isNew) {
        inform(title(), u"삭제할 코드를 선택하십시오."_s, MsgIcon::Warning);
        return false;
    }
    QString q = u"["_s + row.code + u"] "_s + row.name + u"을(를) 삭제하시겠습니까?"_s;
    const int n = productCount(row.code);
    if (n > 0)
        q += u"\n\n이 코드를 쓰는 상품이 "_s + QString::number(n) + u"건 있습니다. 상품의 코드는 그대로 남습니다."_s;
    if (!askDefaultNo(u"삭제확인"_s, q))
        return false;
    return ClassCodeTable::upDate(m_layout, 2, row, false) == 2;
}

// Each row carries a status label (blank for 0, 삭제 for 1, 변경전 for any other value) and a
// correlated count of live products. Sorting by code, then Del_Chk descending, then change time
// places a code's history rows before its live row. The returned SQL has no bound values.
ProductSql::ListSql ClassCodeEditor::list(bool withHistory) const
{
    const QString t = m_layout.table, c = m_layout.code, n = m_layout.name;
    QString sql = u"SELECT r."_s + c + u" AS 코드, r."_s + n + u" AS 명칭, r.비고, r.Del_Chk, "_s
        + u"CASE r.Del_Chk WHEN 0 THEN '' WHEN 1 THEN '삭제' ELSE '변경전' END AS 상태, r.작업일자, r.관리자_memo, "_s
        + u"(SELECT COUNT(*) FROM 사용상품 AS p WHERE p.Del_Chk = 0 AND p."_s + m_productColumn + u" = r."_s + c
        + u") AS 상품수 FROM "_s + t + u" AS r"_s;
    if (!withHistory)
        sql += u" WHERE r.Del_Chk = 0"_s;
    sql += u" ORDER BY r."_s + c + u", r.Del_Chk DESC, r.변경시간"_s;
    return {sql, {}};
}

// ---------------------------------------------------------------- hierarchy

CodeBaseEditor::CodeBaseEditor(int level) { setLevel(level); }

// Clamps the level into 0..3 and starts a new entry, so changing the level discards the row being
// edited.
void CodeBaseEditor::setLevel(int level)
{
    m_level = qBound(0, level, 3);
    startNew();
}

// A new entry gets the level's next key and next order from cls제품코드기초 and starts as in use (사용구분
// 1).
void CodeBaseEditor::startNew()
{
    cls제품코드기초 c(m_level);
    row = CodeBaseRow();
    row.분류키 = c.New분류코드();
    row.순서 = c.New순서();
    row.사용구분 = 1;
    isNew = true;
}

bool CodeBaseEditor::load(const QString &key)
{
    cls제품코드기초 c(m_level);
    if (!c.RecordSelect(key))
        return false;
    row = c;
    isNew = false;
    return true;
}

// The key checks apply to new rows only. A new key may be left empty; if it is given, it must be
// exactly the level's width in digits, must not be all zeros, and must not be held by a live row.
// With a width of 3, the keys 12 and 1a fail, 000 is refused as the no-class value, and 012 passes
// if no live row holds it.
bool CodeBaseEditor::save()
{
    row.분류명 = row.분류명.trimmed();
    row.분류키 = row.분류키.trimmed();
    const int width = cls제품코드기초::keyWidth(m_level);
    if (row.분류명.isEmpty()) {
        inform(title(), u"분류명을 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    if (isNew && !row.분류키.isEmpty() && (row.분류키.size() != width || !digits(row.분류키))) {
        inform(title(), u"분류키는 숫자 "_s + QString::number(width) + u"자리로 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    if (isNew && row.분류키 == QString(width, QLatin1Char('0'))) {
        inform(title(), u"분류키 "_s + row.분류키 + u"은(는) '분류 없음'에 쓰는 값입니다."_s, MsgIcon::Warning);
        return false;
    }
    if (isNew && !row.분류키.isEmpty()
        && Db::exists(u"SELECT 1 FROM "_s + cls제품코드기초::tableOf(m_level) + u" WHERE 분류키 = ? AND Del_Chk = 0"_s, {row.분류키})) {
        inform(title(), u"["_s + row.분류키 + u"] 이미 사용중인 분류키입니다."_s, MsgIcon::Warning);
        return false;
    }
    cls제품코드기초 c(m_level);
    // Copies the edited fields into the base part of a fresh worker object. After UpDate, the
    // worker's fields are copied back, so any values UpDate set return to row.
    static_cast<CodeBaseRow &>(c) = row;
    if (!c.UpDate(isNew ? 0 : 1)) {
        inform(title(), u"저장하지 못했습니다."_s, MsgIcon::Critical);
        return false;
    }
    row = c;
    isNew = false;
    return true;
}

// Matches the level's slice of each live product's 구분키, using keyPosition as SQL substr's 1-based
// start and keyWidth as its length.
int CodeBaseEditor::productCount(const QString &key) const
{
    return Db::scalar(u"SELECT COUNT(*) FROM 사용상품 WHERE Del_Chk = 0 AND substr(구분키, %1, %2) = ?"_s
                          .arg(cls제품코드기초::keyPosition(m_level))
                          .arg(cls제품코드기초::keyWidth(m_level)),
                      {key}, 0)
        .toInt();
}

bool CodeBaseEditor::remove()
{
    if (isNew) {
        inform(title(), u"삭제할 코드를 선택하십시오."_s, MsgIcon::Warning);
        return false;
    }
    QString q = u"["_s + row.분류키 + u"] "_s + row.분류명 + u"을(를) 삭제하시겠습니까?"_s;
    const int n = productCount(row.분류키);
    if (n > 0)
        q += u"\n\n이 분류를 구분키에 가진 상품이 "_s + QString::number(n) + u"건 있습니다."_s;
    if (!askDefaultNo(u"삭제확인"_s, q))
        return false;
    cls제품코드기초 c(m_level);
    static_cast<CodeBaseRow &>(c) = row;
    return c.UpDate(2);
}

// Writes 사용구분 1 or 0 for the given key through ChkUpdate, independent of the row being edited.
bool CodeBaseEditor::setInUse(const QString &key, bool inUse) { return cls제품코드기초(m_level).ChkUpdate(key, inUse ? 1 : 0); }

// The arg calls fill the slice position and width into the product-count subquery, the same slice
// productCount uses. A blank group code lists the whole level; otherwise the rows are limited to
// that 수용코드, which is bound as a value.
ProductSql::ListSql CodeBaseEditor::list(const QString &groupCode) const
{
    QString sql = u"SELECT r.분류키, r.분류명, r.사용구분, CASE WHEN r.사용구분 = 1 THEN '사용' ELSE '안함' END AS 사용, r.비고, r.순서, r.바코드, r.수용코드, "_s
        + u"(SELECT COUNT(*) FROM 사용상품 AS p WHERE p.Del_Chk = 0 AND substr(p.구분키, %1, %2) = r.분류키) AS 상품수 FROM "_s
              .arg(cls제품코드기초::keyPosition(m_level))
              .arg(cls제품코드기초::keyWidth(m_level))
        + cls제품코드기초::tableOf(m_level) + u" AS r WHERE r.Del_Chk = 0"_s;
    QVariantList b;
    if (!groupCode.trimmed().isEmpty()) {
        sql += u" AND r.수용코드 = ?"_s;
        b << groupCode.trimmed();
    }
    return {sql + u" ORDER BY r.순서, r.분류키"_s, b};
}

// Returns -1 when the user declines. Otherwise it returns the count from proc상품명갱신 and reports it
// only when it is zero or more.
int CodeBaseEditor::renameCatalogue(const QString &key)
{
    if (!ask(u"표준상품명 갱신"_s, u"["_s + key + u"] 분류를 가진 표준상품의 상품명을 분류명으로 다시 만드시겠습니까?"_s))
        return -1;
    const int n = cls제품코드기초::proc상품명갱신(m_level, key);
    if (n >= 0)
        inform(u"표준상품명 갱신"_s, QString::number(n) + u"건의 표준상품명을 갱신했습니다."_s);
    return n;
}

// ---------------------------------------------------------------- creation

namespace ProductCreator {

// Each part is cut to its width and zero-padded on the left, and an empty part becomes all zeros.
// For example, (1, 23, 456, 7) gives 00102345607, and a part 1234 at width 3 becomes 123.
QString key(const QString &master, const QString &large, const QString &middle, const QString &small)
{
    auto part = [](const QString &s, int w) { return s.isEmpty() ? QString(w, QLatin1Char('0')) : s.left(w).rightJustified(w, QLatin1Char('0')); };
    return part(master, 3) + part(large, 3) + part(middle, 3) + part(small, 2);
}

// keyPosition is 1-based, hence the -1 for mid. A level adds nothing when its slice is missing or
// all zeros, or when its live name is not found or blank. At most four levels are read.
QString levelNames(const QString &k, int levels)
{
    QStringList parts;
    for (int lv = 0; lv < levels && lv < 4; ++lv) {
        const QString part = k.mid(cls제품코드기초::keyPosition(lv) - 1, cls제품코드기초::keyWidth(lv));
        if (part.isEmpty() || part == QString(part.size(), QLatin1Char('0')))
            continue;
        const QString n = Db::scalar(u"SELECT 분류명 FROM "_s + cls제품코드기초::tableOf(lv) + u" WHERE 분류키 = ? AND Del_Chk = 0"_s,
                                     {part})
                              .toString()
                              .trimmed();
        if (!n.isEmpty())
            parts << n;
    }
    return parts.join(QLatin1Char(' '));
}

bool check(const Plan &p)
{
    if (p.master.isEmpty() || p.large.isEmpty() || p.middle.isEmpty()) {
        inform(title(), u"코드마스터, 대분류, 중분류를 모두 선택하십시오."_s, MsgIcon::Warning);
        return false;
    }
    return true;
}

// An empty small list still makes one product, with the small part 00. A key that already finds a
// product code is recorded and skipped. The other keys are built and inserted one by one, so a
// failed insert is counted and the loop goes on.
Outcome create(const Plan &p)
{
    Outcome o;
    const QStringList smalls = p.smalls.isEmpty() ? QStringList{QString()} : p.smalls;
    int i = 0;
    for (const QString &s : smalls) {
        sink().progress(u"상품을 생성하는 중입니다."_s, ++i, int(smalls.size()));
        const QString k = key(p.master, p.large, p.middle, s);
        if (!cls사용제품::제품코드검색(k).isEmpty()) {
            o.existing << k;
            continue;
        }
        cls사용제품 prod;
        const QString upper = p.baseName.trimmed().isEmpty() ? levelNames(k, 3) : p.baseName.trimmed();
        // The small level's name comes from a key whose first nine characters are zeros, so
        // levelNames skips the three upper levels and returns only that name.
        const QString sizeName = s.isEmpty() ? QString() : levelNames(u"000000000"_s + s.left(2), 4);
        prod.제품명 = sizeName.isEmpty() ? upper : upper + QLatin1Char(' ') + sizeName;
        prod.구분키 = k;
        prod.입고단가 = p.buy;
        prod.포장수량 = 1;
        prod.판매수량 = 1;
        prod.자음검색여부 = 1;
        prod.Chk_Memo = u"제품생성"_s;
        // The selling price goes only into the column that 판매단가컬럼 names; any name other than 기본단가
        // and 도매단가 means 소매단가.
        const QString sc = cls사용제품::판매단가컬럼();
        if (sc == u"기본단가"_s)
            prod.기본단가 = p.sell;
        else if (sc == u"도매단가"_s)
            prod.도매단가 = p.sell;
        else
            prod.소매단가 = p.sell;
        if (p.barcodes) {
            prod.사용자코드 = cls사용제품::New사용자바코드();
            prod.바코드 = cls사용제품::New바코드();
        }
        // created collects the product code that prod holds after a successful insert.
        if (prod.UpDate(0))
            o.created << prod.제품코드;
        else
            ++o.failed;
    }
    sink().progressDone();
    return o;
}

// Lists at most the first ten skipped keys, while the count covers all of them.
QString summary(const Outcome &o)
{
    QString s = QString::number(o.created.size()) + u"건의 상품을 생성했습니다."_s;
    if (!o.existing.isEmpty())
        s += u"\n이미 상품이 있는 구분키 "_s + QString::number(o.existing.size()) + u"건은 건너뛰었습니다: "_s
            + o.existing.mid(0, 10).join(u", "_s);
    if (o.failed > 0)
        s += u"\n"_s + QString::number(o.failed) + u"건은 생성하지 못했습니다."_s;
    return s;
}
}
