/*
 * Keeps an in-memory grid of order lines (m_lines) while a purchase order is being drafted. The
 * grid is filled either from products below their target stock or from the store's pending 발주상품
 * rows (임시번호 1), and is then edited row by row. Every change sets m_dirty and calls notify, so
 * whoever set the changed callback can redraw. validate checks the grid before both writes.
 * temporarySave rewrites the pending rows, and makeOrders writes one 발주전표 per supplier with its
 * lines and then removes the pending rows, each inside one Db::transact.
 */
#include "inventory/OrderEntry.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/PracticeMode.h"
#include "core/ValueUtility.h"
#include "inventory/cls발주전표.h"
#include "slips/SlipSupport.h"
#include <QMap>
#include <cmath>

using namespace Qt::StringLiterals;
using SlipSupport::nn;

namespace {
// lineOf reads these columns by position, 0 to 10, and autoOrder appends the compared stock as
// column 11. The LEFT JOIN keeps products whose last supplier is missing or deleted; for those the
// name comes back null.
const QString ProductColumns = u"u.제품코드, u.제품명, u.규격, u.출고단위, u.입고단가, u.최근매입처, p.거래처명, u.적정재고, u.재고수량, u.창고수량, u.주문단위"_s;
const QString ProductFrom = u" FROM 사용상품 u LEFT JOIN 거래처마스터 p ON p.거래처코드 = u.최근매입처 AND p.Del_Chk = 0"_s;

OrderLine lineOf(const QVariantList &v, double stock)
{
    OrderLine l;
    l.제품코드 = ValueUtility::text(v.at(0));
    l.제품명 = ValueUtility::text(v.at(1));
    l.규격 = ValueUtility::text(v.at(2));
    l.취급단위 = ValueUtility::text(v.at(3));
    l.입고단가 = Money::fromDb(v.at(4));
    // The supplier code is kept only when the join found a supplier name; otherwise it is left
    // empty, so validate will ask for a supplier.
    l.거래처코드 = ValueUtility::text(v.at(6)).isEmpty() ? QString() : ValueUtility::text(v.at(5));
    l.거래처명 = ValueUtility::text(v.at(6));
    l.적정재고 = ValueUtility::toDouble(v.at(7));
    // The stock is passed in because autoOrder compares against the figure chosen by the basis
    // rather than column 8.
    l.현재고 = stock;
    l.주문단위 = ValueUtility::toDouble(v.at(10));
    return l;
}

}

// Orders the shortfall, rounded up to whole order units when the unit is above 1; e.g. target 10,
// stock 3, unit 4 gives shortfall 7, floor(1.75)+1 = 2, so 8. An exact multiple still gets one
// unit more: a shortfall of 8 gives 12. The 1e-9 keeps a quotient such as 1.9999999999 from
// flooring to 1.
double OrderEntry::proposedQuantity(double target, double stock, double orderUnit)
{
    const double shortfall = target - stock;
    if (shortfall <= 0)
        return 0;
    if (orderUnit > 1)
        return (std::floor(shortfall / orderUnit + 1e-9) + 1) * orderUnit;
    return shortfall;
}

void OrderEntry::notify()
{
    // changed may be unset, so it is checked before it is called.
    if (changed)
        changed();
}

bool OrderEntry::hasPending()
{
    // Pending lines are kept per store, so another store's draft does not count here.
    return Db::exists(u"SELECT 1 FROM 발주상품 WHERE 임시번호 = 1 AND 매장코드 = ?"_s, {SlipSupport::store()});
}

bool OrderEntry::autoOrder(StockBasis basis)
{
    if (hasPending()) {
        // An existing draft is replaced only after the user agrees and 임시상품Delete succeeds;
        // otherwise the grid is left as it was.
        if (!ask(u"발주서저장"_s, u"작업중이던 자동발주 자료가 이미 존재합니다.\n\n 무시하고 새로 작성하시겠습니까?"_s))
            return false;
        if (!cls발주전표::임시상품Delete())
            return false;
    }
    QString figure;
    switch (basis) {
    case 매장재고:
        // 매장재고 is total stock minus warehouse stock, 창고재고 is warehouse stock only, and every other
        // basis uses the total.
        figure = u"(COALESCE(u.재고수량, 0) - COALESCE(u.창고수량, 0))"_s;
        break;
    case 창고재고:
        figure = u"COALESCE(u.창고수량, 0)"_s;
        break;
    default:
        figure = u"COALESCE(u.재고수량, 0)"_s;
        break;
    }
    // The same expression appears both as the selected column and in the WHERE, so only products
    // with a positive target that are below it are listed. Nothing is saved at this point; the
    // lines exist only in the grid.
    const QString sql = u"SELECT "_s + ProductColumns + u", "_s + figure + u" AS 비교재고"_s + ProductFrom +
                        u" WHERE u.Del_Chk = 0 AND u.적정재고 > 0 AND "_s + figure + u" < u.적정재고 ORDER BY u.제품명, u.제품코드"_s;
    Db::Rows rows;
    try {
        rows = Db::select(sql);
    } catch (const SqlError &e) {
        inform(u"ERROR"_s, e.text, MsgIcon::Critical);
        return false;
    }
    m_lines.clear();
    for (const QVariantList &v : rows) {
        const double stock = ValueUtility::toDouble(v.at(11));
        OrderLine l = lineOf(v, stock);
        l.주문수량 = proposedQuantity(l.적정재고, stock, l.주문단위);
        m_lines << l;
    }
    // The grid is cleared and notify is called even when nothing qualifies, so the view empties
    // before the message appears.
    m_dirty = !m_lines.isEmpty();
    notify();
    if (m_lines.isEmpty()) {
        inform(u"메세지"_s, u"자동발주할 대상이 존재하지 않습니다"_s);
        return false;
    }
    return true;
}

int OrderEntry::loadPending()
{
    m_lines.clear();
    // Target, stock and price come from the saved rows, while 규격 and 주문단위 are read from the
    // current product. Unlike autoOrder, an SqlError from this select is not caught here.
    const Db::Rows rows = Db::select(u"SELECT l.제품코드, l.제품명, u.규격, l.취급단위, l.입고단가, l.거래처코드, p.거래처명, l.적정재고, l.현재고, "
                                     "u.주문단위, l.주문수량, l.비고 FROM 발주상품 l LEFT JOIN 사용상품 u ON u.제품코드 = l.제품코드 "
                                     "LEFT JOIN 거래처마스터 p ON p.거래처코드 = l.거래처코드 WHERE l.임시번호 = 1 AND l.매장코드 = ? "
                                     "ORDER BY l.일련번호"_s,
                                     {SlipSupport::store()});
    for (const QVariantList &v : rows) {
        OrderLine l;
        l.제품코드 = ValueUtility::text(v.at(0));
        l.제품명 = ValueUtility::text(v.at(1));
        l.규격 = ValueUtility::text(v.at(2));
        l.취급단위 = ValueUtility::text(v.at(3));
        l.입고단가 = Money::fromDb(v.at(4));
        l.거래처코드 = ValueUtility::text(v.at(5));
        l.거래처명 = ValueUtility::text(v.at(6));
        l.적정재고 = ValueUtility::toDouble(v.at(7));
        l.현재고 = ValueUtility::toDouble(v.at(8));
        l.주문단위 = ValueUtility::toDouble(v.at(9));
        l.주문수량 = ValueUtility::toDouble(v.at(10));
        l.비고 = ValueUtility::text(v.at(11));
        m_lines << l;
    }
    // A grid that was just loaded matches the stored rows, so it does not count as dirty.
    m_dirty = false;
    notify();
    return int(m_lines.size());
}

bool OrderEntry::enterCode(int row, const QString &text)
{
    const QString t = text.trimmed();
    // row may equal lineCount, which appends a new line; any larger row, or blank text, is
    // refused.
    if (t.isEmpty() || row < 0 || row > lineCount())
        return false;
    // The text may match a product code, barcode or user code, and the lowest matching 제품코드 wins.
    const Db::Rows r = Db::select(u"SELECT "_s + ProductColumns + ProductFrom +
                                      u" WHERE u.Del_Chk = 0 AND (u.제품코드 = ? OR u.바코드 = ? OR u.사용자코드 = ?) ORDER BY u.제품코드"_s,
                                  {t, t, t});
    if (r.isEmpty()) {
        inform(u"메세지"_s, u"등록되지 않은 상품입니다. ("_s + t + u")"_s, MsgIcon::Warning);
        return false;
    }
    const QString code = ValueUtility::text(r.first().at(0));
    // A product already on another row is refused; entering it again on its own row is allowed.
    for (int i = 0; i < lineCount(); ++i) {
        if (i != row && m_lines.at(i).제품코드 == code) {
            inform(u"상품추가 오류"_s, u"상품이 "_s + QString::number(i + 1) + u"번째줄과 중복되었습니다"_s, MsgIcon::Warning);
            return false;
        }
    }
    // The line is rebuilt from the product with total stock (column 8), so replacing a row drops
    // its old quantity, supplier and remark.
    OrderLine l = lineOf(r.first(), ValueUtility::toDouble(r.first().at(8)));
    l.주문수량 = proposedQuantity(l.적정재고, l.현재고, l.주문단위);
    if (row == lineCount())
        m_lines << l;
    else
        m_lines[row] = l;
    m_dirty = true;
    notify();
    return true;
}

void OrderEntry::setQuantity(int row, double qty)
{
    // An out-of-range row is ignored. The quantity is not checked here; validate refuses zero or
    // negative quantities later.
    if (row < 0 || row >= lineCount())
        return;
    m_lines[row].주문수량 = qty;
    m_dirty = true;
    notify();
}

void OrderEntry::setPrice(int row, Money price)
{
    if (row < 0 || row >= lineCount())
        return;
    m_lines[row].입고단가 = price;
    m_dirty = true;
    notify();
}

bool OrderEntry::setPartner(int row, const QString &code)
{
    if (row < 0 || row >= lineCount())
        return false;
    const QString c = code.trimmed();
    // A blank code clears the supplier and counts as a successful change.
    if (c.isEmpty()) {
        m_lines[row].거래처코드.clear();
        m_lines[row].거래처명.clear();
        m_dirty = true;
        notify();
        return true;
    }
    // The text may match either a code or a name; when several match, the lowest code wins.
    const Db::Rows r = Db::select(u"SELECT 거래처코드, 거래처명 FROM 거래처마스터 WHERE Del_Chk = 0 AND (거래처코드 = ? OR 거래처명 = ?) "
                                  "ORDER BY 거래처코드"_s,
                                  {c, c});
    if (r.isEmpty()) {
        inform(u"메세지"_s, u"등록되지 않은 거래처입니다. ("_s + c + u")"_s, MsgIcon::Warning);
        return false;
    }
    m_lines[row].거래처코드 = ValueUtility::text(r.first().at(0));
    m_lines[row].거래처명 = ValueUtility::text(r.first().at(1));
    m_dirty = true;
    notify();
    return true;
}

void OrderEntry::setRemark(int row, const QString &text)
{
    if (row < 0 || row >= lineCount())
        return;
    m_lines[row].비고 = text;
    m_dirty = true;
    notify();
}

void OrderEntry::removeLine(int row)
{
    if (row < 0 || row >= lineCount())
        return;
    m_lines.removeAt(row);
    m_dirty = true;
    notify();
}

void OrderEntry::clear()
{
    m_lines.clear();
    m_dirty = false;
    notify();
}

Money OrderEntry::total() const
{
    Money t;
    for (const OrderLine &l : m_lines)
        t += l.amount();
    return t;
}

bool OrderEntry::validate() const
{
    // Stops at the first problem it finds. Rows are reported 1-based, and a duplicate is named by
    // its earlier row.
    if (m_lines.isEmpty()) {
        inform(u"메세지"_s, u"상품명이 없습니다. 상품명을 넣어 주세요"_s, MsgIcon::Warning);
        return false;
    }
    for (int i = 0; i < lineCount(); ++i) {
        const OrderLine &l = m_lines.at(i);
        if (l.제품코드.isEmpty() || l.제품명.trimmed().isEmpty()) {
            inform(u"메세지"_s, u"상품명이 없습니다. 상품명을 넣어 주세요"_s, MsgIcon::Warning);
            return false;
        }
        if (l.주문수량 <= 0) {
            inform(u"메세지"_s, l.제품명 + u" 의 주문하실 수량을 입력해 주세요"_s, MsgIcon::Warning);
            return false;
        }
        if (l.거래처코드.trimmed().isEmpty()) {
            inform(u"메세지"_s, l.제품명 + u" 의 거래처를 선택해주세요"_s, MsgIcon::Warning);
            return false;
        }
        for (int j = 0; j < i; ++j) {
            if (m_lines.at(j).제품코드 == l.제품코드) {
                inform(u"상품추가 오류"_s, u"상품이 "_s + QString::number(j + 1) + u"번째줄과 중복되었습니다"_s, MsgIcon::Warning);
                return false;
            }
        }
    }
    return true;
}

namespace {
// Replaces the pending lines by the grid, inside the caller's transaction.
void writePending(const QList<OrderLine> &lines, const QString &date)
{
    const QString store = SlipSupport::store();
    // The store's pending lines and pending headers are both removed, and the grid is written back
    // with 일련번호 running 1..n and an empty 발주번호.
    Db::run(u"DELETE FROM 발주상품 WHERE 임시번호 = 1 AND 매장코드 = ?"_s, {store});
    Db::run(u"DELETE FROM 발주전표 WHERE 임시번호 = 1 AND 매장코드 = ?"_s, {store});
    int serial = 0;
    for (const OrderLine &o : lines) {
        cls발주상품 l;
        l.발주일자 = date;
        l.발주번호 = QString(u""_s);
        l.일련번호 = ++serial;
        l.제품코드 = o.제품코드;
        l.제품명 = o.제품명;
        l.취급단위 = o.취급단위;
        l.주문수량 = o.주문수량;
        l.입고단가 = o.입고단가;
        l.금액 = o.amount();
        l.비고 = o.비고;
        l.임시번호 = 1;
        l.거래처코드 = o.거래처코드;
        l.적정재고 = o.적정재고;
        l.현재고 = o.현재고;
        l.작업구분 = 0;
        l.write();
    }
}
}

bool OrderEntry::temporarySave()
{
    if (PracticeMode::refuse() || !validate())
        return false;
    // The order date falls back to the work date when none was set.
    const QString date = 발주일자.isEmpty() ? Clock::workDate() : WorkDate::strip(발주일자);
    const bool ok = Db::transact([&] {
        Transaction tx;
        writePending(m_lines, date);
        tx.commit();
    });
    // Any failure inside the transaction leaves ok false, and the database error is shown.
    if (!ok) {
        inform(u"ERROR"_s, Db::lastError(), MsgIcon::Critical);
        return false;
    }
    // The grid is kept as it is after a temporary save, so notify is not needed.
    m_dirty = false;
    inform(u"메세지"_s, u"임시저장을 완료하였습니다. 발주하시려면 거래처별주문서작성(F9)을 하세요"_s);
    return true;
}

QList<QString> OrderEntry::makeOrders()
{
    if (PracticeMode::refuse() || !validate())
        return {};
    const QString date = 발주일자.isEmpty() ? Clock::workDate() : WorkDate::strip(발주일자);
    // Suppliers in the order their first line appears.
    QStringList suppliers;
    // The QMap collects the row indexes for each supplier, while suppliers keeps their first-seen
    // order; e.g. rows A(s2), B(s1), C(s2) give orders for s2 with rows 0 and 2, then for s1 with
    // row 1.
    QMap<QString, QList<int>> bySupplier;
    for (int i = 0; i < lineCount(); ++i) {
        const QString s = m_lines.at(i).거래처코드;
        if (!bySupplier.contains(s))
            suppliers << s;
        bySupplier[s] << i;
    }
    QList<QString> made;
    const bool ok = Db::transact([&] {
        made.clear();
        Transaction tx;
        // The pending rows are rewritten first; the delete below then removes them in the same
        // transaction, so none remain after the commit.
        writePending(m_lines, date);
        for (const QString &s : suppliers) {
            cls발주전표 h;
            h.발주일자 = date;
            h.거래처코드 = s;
            h.거래처명 = m_lines.at(bySupplier[s].first()).거래처명;
            for (int i : bySupplier[s])
                h.발주금액 += m_lines.at(i).amount();
            h.작업구분 = 0;
            // The lines below copy h.발주번호 after this write, so they depend on write having filled
            // it in.
            h.write();
            // 일련번호 starts again at 1 for each supplier's order.
            int serial = 0;
            for (int i : bySupplier[s]) {
                const OrderLine &o = m_lines.at(i);
                cls발주상품 l;
                l.발주일자 = date;
                l.발주번호 = h.발주번호;
                l.일련번호 = ++serial;
                l.제품코드 = o.제품코드;
                l.제품명 = o.제품명;
                l.취급단위 = o.취급단위;
                l.주문수량 = o.주문수량;
                l.입고단가 = o.입고단가;
                l.금액 = o.amount();
                l.비고 = o.비고;
                l.거래처코드 = s;
                l.적정재고 = o.적정재고;
                l.현재고 = o.현재고;
                l.작업구분 = 0;
                l.write();
            }
            made << h.발주번호;
        }
        // The pending lines are now orders.
        Db::run(u"DELETE FROM 발주상품 WHERE 임시번호 = 1 AND 매장코드 = ?"_s, {SlipSupport::store()});
        tx.commit();
    });
    if (!ok) {
        inform(u"ERROR"_s, Db::lastError(), MsgIcon::Critical);
        return {};
    }
    // The grid is emptied only after a successful commit; on failure the lines stay so the user
    // can try again.
    m_lines.clear();
    m_dirty = false;
    notify();
    inform(u"메세지"_s, u"발주서 작성을 완료하였습니다."_s);
    return made;
}

bool OrderEntry::confirmRefresh() const
{
    // A clean grid refreshes without asking; otherwise the user must confirm losing unsaved lines.
    if (!m_dirty)
        return true;
    return ask(u"메세지"_s, u"화면을 갱신할 경우, 저장되지 않은 자료는 삭제됩니다. 작업을 진행하시겠습니까?"_s);
}
