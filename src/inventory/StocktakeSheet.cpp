/*
 * Edits the entries of one count sheet (재고조사전표) in memory and writes them back on save. open takes
 * the sheet's edit lock through Action편집시작, and close releases it when isOpen holds; the
 * destructor also calls close. view loads the sheet without taking the lock. Each edit flags its
 * entry as changed or productChanged and sets m_dirty, and removed stored entries wait in
 * m_removed. save writes the removals, the product fields and the changed entries in one write,
 * then reloads the sheet. importTerminalFile feeds a handheld terminal file through the same add
 * path, then saves before archiving the file.
 */
#include "inventory/StocktakeSheet.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "exchange/HandTermFile.h"
#include "inventory/StocktakeSupport.h"
#include "inventory/cls재고조사_담당자.h"
#include "slips/AdjustmentSlip.h"
#include "products/ProductStock.h"
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QString PriceTitle = u"재고실사 오류"_s;
const QString PriceHead = u"상품마스터에서 매입단가를 입력하신 후 재고실사를 하셔야 합니다"_s;
}

// Destruction releases the edit lock through close.
StocktakeSheet::~StocktakeSheet() { close(); }

// Any previous sheet is closed first. Only a live sheet whose edit lock is granted opens; the
// count date defaults to today's work date and the counter to the signed-in user.
bool StocktakeSheet::open(const QString &code)
{
    close();
    Cls재고조사_전표 s;
    if (!s.RecordSelect(code) || s.Del_Chk != 0)
        return false;
    if (!Cls재고조사_전표::Action편집시작(code))
        return false;
    s.수정모드 = 1;
    m_sheet = s;
    조사일자 = Clock::workDate();
    담당자 = app().UserCode;
    load();
    return true;
}

// Loads without taking the lock and marks the sheet as view-only.
bool StocktakeSheet::view(const QString &code)
{
    close();
    Cls재고조사_전표 s;
    if (!s.RecordSelect(code) || s.Del_Chk != 0)
        return false;
    m_sheet = s;
    m_viewOnly = true;
    load();
    return true;
}

// The lock is released only when isOpen holds. All in-memory state, pending removals included, is
// then dropped, so unsaved edits are lost.
void StocktakeSheet::close()
{
    if (isOpen())
        Cls재고조사_전표::Action편집종료(m_sheet.조사코드);
    m_viewOnly = false;
    m_sheet = Cls재고조사_전표();
    m_entries.clear();
    m_removed.clear();
    m_dirty = false;
}

// Discards in-memory edits and pending removals. Loaded entries are marked stored but not changed,
// so save rewrites them only after an edit. The unit cost is the average cost when positive, else
// the purchase price.
void StocktakeSheet::load()
{
    m_entries.clear();
    m_removed.clear();
    m_dirty = false;
    for (const QSqlRecord &r : cls재고조사_담당자::DataLoad(m_sheet.조사코드)) {
        SheetEntry e;
        e.제품코드 = ValueUtility::text(r, u"제품코드"_s);
        e.제품명 = ValueUtility::text(r, u"제품명"_s);
        e.규격 = ValueUtility::text(r, u"규격"_s);
        e.조사수량 = ValueUtility::toDouble(r, u"조사수량"_s);
        e.조사일자 = ValueUtility::text(r, u"조사일자"_s);
        e.조사시간 = ValueUtility::text(r, u"조사시간"_s);
        e.담당자 = ValueUtility::text(r, u"담당자"_s);
        e.비고 = ValueUtility::text(r, u"비고"_s);
        e.Del_Chk = ValueUtility::toInt(r, u"Del_Chk"_s);
        const Money avg = ValueUtility::money(r, u"평균단가"_s);
        e.재고단가 = avg > Money() ? avg : ValueUtility::money(r, u"입고단가"_s);
        e.주문단위 = ValueUtility::toDouble(r, u"주문단위"_s);
        e.상품위치 = ValueUtility::text(r, u"상품위치"_s);
        e.stored = true;
        m_entries << e;
    }
}

// The scale is usable only when the 전자저울 setting is 1; otherwise the user is told how to enable
// it.
bool StocktakeSheet::scaleAvailable()
{
    if (settings().ini.num(u"전자저울"_s) == 1)
        return true;
    inform(u"전자저울 사용불가"_s, u"사용자 환경설정의 기타탭의 전자저울 사용여부를 체크하여 주십시오\n\n전자저울을 사용할 수 없습니다."_s,
           MsgIcon::Warning);
    return false;
}

// Returns false (allowed) when the purchase price is positive or the store setting permits
// counting without one. On refusal, a names list collects the message for one batch warning;
// without a list, the message is shown at once.
bool StocktakeSheet::refusedForPrice(const ProductRow &p, QStringList *names)
{
    if (p.입고단가 > Money() || settings().store.num(u"매입단가없는상품재고조사허용"_s) == 1)
        return false;
    if (names)
        *names << p.제품명 + u" 상품은 매입단가가 입력되어 있지 않습니다."_s;
    else
        inform(PriceTitle, PriceHead + u"\n\n"_s + p.제품명 + u" 상품은 매입단가가 입력되어 있지 않습니다."_s, MsgIcon::Warning);
    return true;
}

// An unknown or deleted product is refused with a message before the price check.
int StocktakeSheet::addProduct(const QString &key, double qty)
{
    ProductRow p;
    if (!AdjustmentSlip::findProduct(key, &p) || p.Del_Chk != 0) {
        inform(u"재고조사"_s, u"등록되지 않은 상품입니다. ("_s + key.trimmed() + u")"_s, MsgIcon::Warning);
        return -1;
    }
    return addProduct(p, qty);
}

int StocktakeSheet::addProduct(const ProductRow &p, double qty)
{
    // A sheet that is not open for editing also refuses the product.
    if (!isOpen() || refusedForPrice(p, nullptr))
        return -1;
    return add(p, qty);
}

// Quantities add up on the first editable entry of the same product: 3, then 2, gives 5. A product
// whose entries are all non-editable gets a new entry, dated with 조사일자 (else the work date), timed
// now, with the remark from the store settings when enabled.
int StocktakeSheet::add(const ProductRow &p, double qty)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        SheetEntry &e = m_entries[i];
        if (e.제품코드 == p.제품코드 && e.editable()) {
            e.조사수량 += qty;
            e.changed = true;
            m_dirty = true;
            return i;
        }
    }
    SheetEntry e;
    e.제품코드 = p.제품코드;
    e.제품명 = p.제품명;
    e.규격 = p.규격.trimmed();
    e.조사수량 = qty;
    e.조사일자 = 조사일자.isEmpty() ? Clock::workDate() : WorkDate::strip(조사일자);
    e.조사시간 = StocktakeSupport::nowTime();
    e.담당자 = 담당자;
    if (settings().store.num(u"조사비고저장"_s) == 1)
        e.비고 = settings().store.text(u"조사비고"_s);
    e.재고단가 = p.평균단가 > Money() ? p.평균단가 : p.입고단가;
    e.주문단위 = p.주문단위;
    e.상품위치 = p.상품위치;
    e.changed = true;
    m_entries << e;
    m_dirty = true;
    return int(m_entries.size()) - 1;
}

// Only editable entries on an open sheet can change; `changed` makes save write the line.
void StocktakeSheet::setQuantity(int row, double qty)
{
    if (!isOpen() || row < 0 || row >= m_entries.size() || !m_entries.at(row).editable())
        return;
    m_entries[row].조사수량 = qty;
    m_entries[row].changed = true;
    m_dirty = true;
}

void StocktakeSheet::setRemark(int row, const QString &remark)
{
    if (!isOpen() || row < 0 || row >= m_entries.size() || !m_entries.at(row).editable())
        return;
    m_entries[row].비고 = remark;
    m_entries[row].changed = true;
    m_dirty = true;
}

// Order unit and location are product data, so they may change even on non-editable entries;
// productChanged makes save write them to the product.
void StocktakeSheet::setOrderUnit(int row, double unit)
{
    if (!isOpen() || row < 0 || row >= m_entries.size())
        return;
    m_entries[row].주문단위 = unit;
    m_entries[row].productChanged = true;
    m_dirty = true;
}

void StocktakeSheet::setLocation(int row, const QString &location)
{
    if (!isOpen() || row < 0 || row >= m_entries.size())
        return;
    m_entries[row].상품위치 = location;
    m_entries[row].productChanged = true;
    m_dirty = true;
}

// Non-editable entries cannot be removed. A stored entry is remembered so that save deletes it; an
// unsaved one simply disappears.
bool StocktakeSheet::removeEntry(int row, bool confirm)
{
    if (!isOpen() || row < 0 || row >= m_entries.size())
        return false;
    const SheetEntry e = m_entries.at(row);
    if (!e.editable()) {
        inform(u"재고조사"_s, u"메인데이타로 보내 합쳐진 자료는 수정이 불가능합니다\n수정을 원하실경우에는 등록버튼을 누르시고 +/- 를 하셔야합니다."_s,
               MsgIcon::Warning);
        return false;
    }
    if (confirm && !ask(u"상품삭제"_s, e.제품명 + u" 제품을 삭제합니까?"_s))
        return false;
    if (e.stored)
        m_removed << e;
    m_entries.removeAt(row);
    m_dirty = true;
    return true;
}

// Writes removals first (작업구분 2), then for each entry its product fields and its count line (1 for
// stored, 0 for new), then the sheet's update stamp and count. Success reloads the sheet and
// clears the flags; failure keeps the edits in memory.
bool StocktakeSheet::save()
{
    if (!isOpen())
        return false;
    MessageSink &s = sink();
    s.progress(u"재고조사 자료를 저장하는 중입니다"_s);
    const bool ok = StocktakeSupport::write(
        false,
        [&] {
            for (const SheetEntry &e : m_removed) {
                cls재고조사_담당자 x;
                x.조사코드 = m_sheet.조사코드;
                x.제품코드 = e.제품코드;
                x.작업구분 = 2;
                x.write();
            }
            for (const SheetEntry &e : m_entries) {
                if (e.productChanged)
                    ProductStock::setOrderUnitAndPlace(e.제품코드, e.주문단위, StocktakeSupport::t(e.상품위치));
                // Entries that are unchanged or non-editable write no count line, but their
                // product fields were already written above.
                if (!e.editable() || !e.changed)
                    continue;
                cls재고조사_담당자 x;
                x.조사코드 = m_sheet.조사코드;
                x.조사일자 = e.조사일자;
                x.조사시간 = e.조사시간;
                x.조사종류 = m_sheet.구분;
                x.제품코드 = e.제품코드;
                x.제품명 = e.제품명;
                x.규격 = e.규격;
                x.담당자 = e.담당자;
                x.조사수량 = e.조사수량;
                x.비고 = e.비고;
                x.작업구분 = e.stored ? 1 : 0;
                x.write();
            }
            Db::run(u"UPDATE 재고조사전표 SET Up_Date = ?, Up_Count = COALESCE(Up_Count, 0) + 1 WHERE 조사코드 = ?"_s,
                    {Clock::stamp(), m_sheet.조사코드});
        },
        u"StocktakeSheet.save"_s);
    s.progressDone();
    if (!ok)
        return false;
    load();
    return true;
}

// Returns the number of lines taken, or -1 when the sheet is not open, no file is found, or the
// save fails.
int StocktakeSheet::importTerminalFile()
{
    if (!isOpen())
        return -1;
    bool ok = false;
    const QList<HandTermFile::Line> lines = HandTermFile::read(&ok);
    if (!ok) {
        inform(u"재고조사"_s, u"핸디터미널 수신 파일이 없습니다.\n\n"_s + HandTermFile::receivedPath(), MsgIcon::Warning);
        return -1;
    }
    QStringList unknown, noPrice;
    int taken = 0;
    const int total = int(lines.size());
    QStringList codes;
    // Known codes of the valid lines are looked up in one batch before the loop.
    for (const HandTermFile::Line &l : lines)
        if (l.valid)
            codes << l.code;
    const QSet<QString> known = HandTermFile::knownCodes(codes, true);
    MessageSink &s = sink();
    for (int i = 0; i < total; ++i) {
        const HandTermFile::Line &l = lines.at(i);
        // Progress is reported every 100 lines and on the last one: 250 lines report at 1, 101,
        // 201 and 250.
        if (i % 100 == 0 || i + 1 == total)
            s.progress(u"핸디터미널 자료를 읽는 중입니다."_s, i + 1, total);
        if (l.code.isEmpty() || !l.valid)
            continue;
        ProductRow p;
        // A code must be in the batch lookup and also be found again as a live product.
        if (!known.contains(l.code) || !AdjustmentSlip::findProduct(l.code, &p) || p.Del_Chk != 0) {
            unknown << l.code;
            continue;
        }
        if (refusedForPrice(p, &noPrice))
            continue;
        // Repeated codes in the file add up into one entry.
        add(p, l.quantity);
        ++taken;
    }
    s.progressDone();
    const QString bad = HandTermFile::badLinesText(lines);
    if (!bad.isEmpty())
        inform(u"재고조사"_s, bad, MsgIcon::Warning);
    if (!noPrice.isEmpty())
        inform(PriceTitle, PriceHead + u"\n\n"_s + noPrice.mid(0, 10).join(u'\n')
                   + (noPrice.size() > 10 ? u"\n외 "_s + QString::number(noPrice.size() - 10) + u"건"_s : QString()), MsgIcon::Warning);
    if (!unknown.isEmpty())
        inform(u"재고조사"_s, u"등록되지 않은 상품입니다. ("_s + HandTermFile::sample(unknown) + u")"_s, MsgIcon::Warning);
    // The file goes to its archive only once its lines are saved.
    if (taken > 0 && !save())
        return -1;
    // When no line was taken, the file is archived without a save. A failed archive only warns,
    // and the taken count still returns.
    if (!HandTermFile::archive(HandTermFile::ImportKind::Stock))
        inform(u"재고조사"_s, u"핸디터미널 파일을 보관하지 못했습니다. 파일은 그대로 남아 있습니다."_s, MsgIcon::Warning);
    return taken;
}
