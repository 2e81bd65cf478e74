#pragma once
#include <QList>
#include <QString>
#include <functional>
#include "core/Money.h"

// One line of the order grid.
struct OrderLine
{
    QString 제품코드;
    QString 제품명;
    QString 규격;
    QString 취급단위;
    double 주문수량 = 0;
    Money 입고단가;
    QString 거래처코드;
    QString 거래처명;
    double 적정재고 = 0;
    double 현재고 = 0;
    double 주문단위 = 0;
    QString 비고;

    Money amount() const { return 입고단가 * 주문수량; }
};

// The order entry grid: the automatic order from stock levels, lines typed
// by hand, the temporary save of pending lines and the orders made from them
// by supplier. Holds no widgets; talks through the message sink.
class OrderEntry
{
public:
    // Which stock figure the automatic order compares with 적정재고.
    enum StockBasis { 현재고 = 0, 매장재고 = 1, 창고재고 = 2 };

    // Quantity to order for a shortfall: whole order units when the unit is
    // above 1 (always at least one unit more than the shortfall's whole units).
    static double proposedQuantity(double target, double stock, double orderUnit);

    QString 발주일자; // "yyyymmdd" of the orders made

    const QList<OrderLine> &lines() const { return m_lines; }
    int lineCount() const { return int(m_lines.size()); }

    // Fills the grid with the products below their target stock. Asks first
    // when pending lines of an earlier run exist (going on deletes them).
    // False when nothing was listed.
    bool autoOrder(StockBasis basis);
    // Loads the pending lines of the last temporary save.
    int loadPending();
    static bool hasPending();

    // A product code, barcode or user code into row (row == lineCount() adds
    // a line). A product already on another line is refused.
    bool enterCode(int row, const QString &text);
    void setQuantity(int row, double qty);
    void setPrice(int row, Money price);
    // A supplier code; false with a message when there is no such partner.
    bool setPartner(int row, const QString &code);
    void setRemark(int row, const QString &text);
    void removeLine(int row);
    void clear();

    // Checks the lines (name, quantity, supplier, duplicates) with the messages.
    bool validate() const;
    // Stores the lines as pending lines (replacing earlier ones).
    bool temporarySave();
    // Stores the lines as pending and makes one order per supplier of them,
    // dated 발주일자. Returns the orders made (empty on failure).
    QList<QString> makeOrders();
    // Asks before the grid is thrown away; true to go on.
    bool confirmRefresh() const;
    bool isDirty() const { return m_dirty; }

    Money total() const;

    std::function<void()> changed;

private:
    void notify();
    QList<OrderLine> m_lines;
    bool m_dirty = false;
};
