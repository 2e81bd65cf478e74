#pragma once
#include <QList>
#include <QString>
#include "products/ProductRow.h"

// One line of a warehouse slip as the screen edits it, with the product's
// warehouse stock at the end of the work date.
struct WarehouseLine
{
    QString 제품코드;
    QString 제품명;
    QString 규격;
    double 이동수량 = 0;
    QString 비고;
    double 창고재고 = 0;
};

// Warehouse slip entry: header, lines and the save through
// cls창고입출전표. The warehouse screens are views on it.
class WarehouseSlipEntry
{
public:
    WarehouseSlipEntry();

    QString 작업일자;
    int 이동구분 = 1; // 1 into the warehouse, 0 out of it
    QString 담당자코드;
    QString 작업사유;
    QString 거래처코드;
    // The saved slip on screen (empty for a new one) and what issued it.
    QString 전표일자;
    QString 전표번호;
    QString 전표참조키;
    bool isNew() const { return 전표번호.isEmpty(); }
    // Issued by a sales or receiving slip: shown, never changed here.
    bool isIssued() const { return !전표참조키.trimmed().isEmpty(); }

    void clear();
    bool load(const QString &date, const QString &number);
    void setWorkDate(const QString &date);

    // Adds a product by any code; the same product again adds one to its line.
    // Returns the row or -1 (unknown product, message shown).
    int addProduct(const QString &key);
    // A product found already; a new line of quantity 1 (or one more on its line).
    int addProduct(const ProductRow &p);
    // Row of the product, -1 when absent.
    int lineOf(const QString &code) const;
    bool removeLine(int row, bool confirm = true);
    void setQuantity(int row, double qty);
    void setRemark(int row, const QString &remark);
    const QList<WarehouseLine> &lines() const { return m_lines; }
    double totalQuantity() const;
    void refreshStock();

    // Asks "전표 내용을 저장합니까?" when confirm is set; practice mode, the
    // closing lock and the new-slip date rule apply.
    bool save(bool confirm = true);
    static bool deleteSlip(const QString &date, const QString &number, bool confirm = true);

private:
    QList<WarehouseLine> m_lines;
};
