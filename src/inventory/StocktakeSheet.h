#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"
#include "inventory/Cls재고조사_전표.h"
#include "products/ProductRow.h"

// One entry of a count sheet as the register screen edits it.
struct SheetEntry
{
    QString 제품코드;
    QString 제품명;
    QString 규격;
    double 조사수량 = 0;
    QString 조사일자;
    QString 조사시간;
    QString 담당자;
    QString 비고;
    int Del_Chk = 0; // 0 live, 2 aggregated (read-only)
    Money 재고단가;
    double 주문단위 = 0;
    QString 상품위치;
    bool stored = false;  // the row exists in the table
    bool changed = false; // quantity, remark or date changed since loading
    bool productChanged = false; // order unit or location changed
    bool editable() const { return Del_Chk == 0; }
};

// The open count sheet of the register screen (frm재고실사등록): holds its
// edit lock, adds products by code, barcode or the hand-held terminal's
// file, and saves the entries in one transaction.
class StocktakeSheet
{
public:
    ~StocktakeSheet();
    // Opens a sheet for editing under its lock; refused while another user holds it.
    bool open(const QString &code);
    // Releases the lock without saving.
    void close();
    bool isOpen() const { return !m_sheet.조사코드.isEmpty() && !m_viewOnly; }
    // Shows a sheet's entries without taking its lock (nothing can be changed).
    bool view(const QString &code);
    QString shownCode() const { return m_sheet.조사코드; }
    const Cls재고조사_전표 &sheet() const { return m_sheet; }

    QString 조사일자; // date of new entries ("yyyymmdd"), today by default
    QString 담당자;   // counting staff member, the logged-in user by default

    const QList<SheetEntry> &entries() const { return m_entries; }
    bool isDirty() const { return m_dirty; }

    // Product by code, barcode, user code or abbreviation; refuses an unknown
    // product and (unless allowed) one without purchase price. A product
    // already on the sheet and not aggregated gets the quantity added.
    int addProduct(const QString &key, double qty = 1);
    int addProduct(const ProductRow &p, double qty = 1);
    // The electronic scale: refused with its messages when the option is off.
    static bool scaleAvailable();

    void setQuantity(int row, double qty);
    void setRemark(int row, const QString &remark);
    void setOrderUnit(int row, double unit);
    void setLocation(int row, const QString &location);
    bool removeEntry(int row, bool confirm = true);

    // Saves the entries (and changed order units and locations); the lock stays.
    bool save();
    // Reads the terminal's file into the sheet, saves it and archives the file.
    // Returns the number of lines taken, -1 on failure.
    int importTerminalFile();

private:
    bool refusedForPrice(const ProductRow &p, QStringList *names);
    int add(const ProductRow &p, double qty);
    void load();
    Cls재고조사_전표 m_sheet;
    QList<SheetEntry> m_entries;
    QList<SheetEntry> m_removed;
    bool m_dirty = false;
    bool m_viewOnly = false;
};
