/*
 * Edits one warehouse slip in memory. clear or load fills the header and the lines. addProduct,
 * removeLine, setQuantity and setRemark change lines by their row index in m_lines. refreshStock
 * looks up each line's warehouse stock for 작업일자. save copies everything into cls창고입출전표 and its
 * lines, hands them to Action전표저장, and then adopts the saved date and number. An empty 전표번호 marks
 * a new slip.
 */
#include "slips/WarehouseSlipEntry.h"
#include "closing/cls마감.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/PracticeMode.h"
#include "core/ValueUtility.h"
#include "slips/AdjustmentSlip.h"
#include "slips/cls창고입출전표.h"
#include "slips/cls창고재고이력.h"
#include <QSqlRecord>
#include <cmath>

using namespace Qt::StringLiterals;

WarehouseSlipEntry::WarehouseSlipEntry() { clear(); }

void WarehouseSlipEntry::clear()
{
    // NewSlipDate can give a date other than the work date. save compares the two to detect a
    // moved slip.
    작업일자 = NewSlipDate(Clock::workDate());
    이동구분 = 1;
    담당자코드 = app().UserCode;
    작업사유.clear();
    거래처코드.clear();
    전표일자.clear();
    전표번호.clear();
    전표참조키.clear();
    m_lines.clear();
}

bool WarehouseSlipEntry::load(const QString &date, const QString &number)
{
    cls창고입출전표 h;
    // When the slip is not found, the entry is left as it was.
    if (!h.RecordSelect(date, number))
        return false;
    작업일자 = h.작업일자;
    이동구분 = h.이동구분;
    담당자코드 = h.담당자코드;
    작업사유 = h.작업사유;
    거래처코드 = h.거래처코드;
    // Setting 전표일자 and 전표번호 makes isNew false, so a later save edits this slip.
    전표일자 = h.작업일자;
    전표번호 = h.전표번호;
    전표참조키 = h.전표참조키;
    m_lines.clear();
    // If the query fails, rowsOrReport shows the error and returns no rows. load still returns
    // true, with no lines.
    const RecordList rows = SlipSupport::rowsOrReport(u"WarehouseSlipEntry:load"_s,
                                                      u"SELECT l.제품코드, l.제품명, l.이동수량, l.비고, u.규격 FROM 창고입출상품 l "
                                                      "LEFT JOIN 사용상품 u ON u.제품코드 = l.제품코드 "
                                                      "WHERE l.작업일자 = ? AND l.전표번호 = ? AND l.Del_Chk = 0 ORDER BY l.일련번호"_s,
                                                      {h.작업일자, h.전표번호});
    for (const QSqlRecord &r : rows) {
        WarehouseLine l;
        l.제품코드 = ValueUtility::text(r, u"제품코드"_s);
        l.제품명 = ValueUtility::text(r, u"제품명"_s);
        l.이동수량 = ValueUtility::toDouble(r, u"이동수량"_s);
        l.비고 = ValueUtility::text(r, u"비고"_s);
        // The LEFT JOIN leaves 규격 empty for a product missing from 사용상품.
        l.규격 = ValueUtility::text(r, u"규격"_s).trimmed();
        m_lines << l;
    }
    refreshStock();
    return true;
}

void WarehouseSlipEntry::setWorkDate(const QString &date)
{
    작업일자 = WorkDate::strip(date);
    // Stock is looked up for the end of the work date, so it is refreshed whenever the date
    // changes.
    refreshStock();
}

void WarehouseSlipEntry::refreshStock()
{
    for (WarehouseLine &l : m_lines)
        l.창고재고 = cls창고재고이력::Proc현재고(l.제품코드, 작업일자);
}

int WarehouseSlipEntry::addProduct(const QString &key)
{
    ProductRow p;
    if (!AdjustmentSlip::findProduct(key, &p)) {
        inform(u"상품추가오류"_s, u"등록되지 않은 상품입니다. ("_s + key.trimmed() + u")"_s, MsgIcon::Warning);
        return -1;
    }
    return addProduct(p);
}

int WarehouseSlipEntry::lineOf(const QString &code) const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).제품코드 == code)
            return i;
    return -1;
}

int WarehouseSlipEntry::addProduct(const ProductRow &p)
{
    const int row = lineOf(p.제품코드);
    if (row >= 0) {
        // A product already on the slip gets one more unit on its existing line. Its stock figure
        // is not looked up again.
        m_lines[row].이동수량 += 1;
        return row;
    }
    WarehouseLine l;
    l.제품코드 = p.제품코드;
    l.제품명 = p.제품명;
    l.규격 = p.규격.trimmed();
    l.이동수량 = 1;
    l.창고재고 = cls창고재고이력::Proc현재고(l.제품코드, 작업일자);
    m_lines << l;
    return int(m_lines.size()) - 1;
}

bool WarehouseSlipEntry::removeLine(int row, bool confirm)
{
    // A row out of range is refused silently.
    if (row < 0 || row >= m_lines.size())
        return false;
    if (confirm && !ask(u"상품삭제"_s, m_lines.at(row).제품명 + u" 제품을 삭제합니까?"_s))
        return false;
    m_lines.removeAt(row);
    return true;
}

void WarehouseSlipEntry::setQuantity(int row, double qty)
{
    // The quantity is not checked here. A quantity near zero is refused later by save.
    if (row >= 0 && row < m_lines.size())
        m_lines[row].이동수량 = qty;
}

void WarehouseSlipEntry::setRemark(int row, const QString &remark)
{
    if (row >= 0 && row < m_lines.size())
        m_lines[row].비고 = remark;
}

double WarehouseSlipEntry::totalQuantity() const
{
    double t = 0;
    for (const WarehouseLine &l : m_lines)
        t += l.이동수량;
    return t;
}

bool WarehouseSlipEntry::save(bool confirm)
{
    // Practice mode, the edit lock of a saved slip, an empty slip and any line with a quantity
    // near zero each end the save with false.
    if (PracticeMode::refuse())
        return false;
    if (!isNew() && !cls창고입출전표::Fun수정가능(전표일자, 전표번호))
        return false;
    if (m_lines.isEmpty()) {
        inform(u"메세지"_s, u"등록된 상품이 없습니다. 확인하신 후 다시 저장하시기 바랍니다"_s, MsgIcon::Warning);
        return false;
    }
    for (const WarehouseLine &l : m_lines) {
        // Only quantities near zero are refused; negative quantities pass.
        if (std::fabs(l.이동수량) < SlipSupport::QtyEpsilon) {
            inform(u"메세지"_s, l.제품명 + u" 상품의 이동수량이 입력되지 않았습니다."_s, MsgIcon::Warning);
            return false;
        }
    }
    cls창고입출전표 h;
    // A saved slip keeps its saved date, so editing 작업일자 does not move it.
    h.작업일자 = isNew() ? NewSlipDate(작업일자) : 전표일자;
    // A new slip on a closed day goes to the day after the closing: the user hears of it first.
    if (isNew() && WorkDate::strip(작업일자) != h.작업일자) {
        if (!ConfirmMovedSlipDate(작업일자, h.작업일자))
            return false;
    } else if (confirm && !ask(u"저장"_s, u"전표 내용을 저장합니까?"_s)) {
        return false;
    }
    h.전표번호 = 전표번호;
    // Any 이동구분 other than 1 is saved as 0 (out of the warehouse).
    h.이동구분 = 이동구분 == 1 ? 1 : 0;
    h.담당자코드 = 담당자코드;
    h.작업사유 = 작업사유;
    h.거래처코드 = 거래처코드;
    QList<cls창고입출상품> ls;
    for (const WarehouseLine &l : m_lines) {
        cls창고입출상품 x;
        x.제품코드 = l.제품코드;
        x.제품명 = l.제품명;
        x.이동수량 = l.이동수량;
        x.비고 = l.비고;
        ls << x;
    }
    if (!h.Action전표저장(ls))
        return false;
    // After success, the entry points at the saved slip under h's date and number, and stock is
    // refreshed for that possibly moved date.
    작업일자 = h.작업일자;
    전표일자 = h.작업일자;
    전표번호 = h.전표번호;
    refreshStock();
    return true;
}

bool WarehouseSlipEntry::deleteSlip(const QString &date, const QString &number, bool confirm)
{
    // An empty date or number is refused with no message.
    if (date.isEmpty() || number.isEmpty())
        return false;
    if (PracticeMode::refuse())
        return false;
    if (!cls창고입출전표::Fun수정가능(date, number))
        return false;
    // askDefaultNo is used here, where save uses ask.
    if (confirm && !askDefaultNo(u"삭제"_s, u"선택된 창고입출전표를 삭제합니까?"_s))
        return false;
    cls창고입출전표 h;
    return h.Action전표삭제(date, number);
}
