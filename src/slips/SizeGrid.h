#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include "products/ProductRow.h"

class SlipEntry;
class AdjustmentSlip;
class WarehouseSlipEntry;

// One size of a style: the last two characters of 구분키, the name of that
// 코드소분류 row, the product that carries it and the quantity typed.
struct StyleSize
{
    QString key;    // "03"
    QString name;   // "100"; the key itself when the size has no row
    ProductRow product;
    double 수량 = 0;
    int number() const { return key.toInt(); } // 사이즈번호 of the line
};

// A slip line the grid asks for: this product, this size, this many.
struct StyleSizeLine
{
    ProductRow product;
    int 사이즈번호 = 0;
    double 수량 = 0;
};

// Entry by style for the size screens: the live products of one style
// (the first nine characters of 구분키) by size (the last two), a quantity
// per size, and the slip lines those quantities make. Holds no widgets;
// reports through the message sink.
//
// Entering a style again on a slip that already holds a line of one of its
// sizes adds the quantity to that line (its price, remark and size stay as
// they are), as scanning the same product again does; no second line of
// the same product and size is made.
class SizeGrid
{
public:
    static constexpr int StyleLength = 9;
    static constexpr int KeyLength = 11;

    // The style a text names: a style prefix of nine characters (or a full
    // 구분키) with live products, else the style of the product with that
    // code, barcode, user code or abbreviation. "" when none; *why gets the
    // message to show.
    static QString styleOf(const QString &text, QString *why = nullptr);
    // Name of a style (its 코드중분류 row), "" when it has none.
    static QString styleName(const QString &style);
    // The style pick list as one query for a list model: styles with live
    // sized products whose key or class name or a product name holds text.
    // Columns 스타일, 스타일명, 상품수, 대표상품.
    static void styleListQuery(const QString &text, QString *sql, QVariantList *binds);

    // Looks the style up and lists its sizes with zero quantities; false
    // with a message when nothing is found.
    bool setStyle(const QString &text);
    void clear();
    // Quantities back to zero, the style kept.
    void clearQuantities();

    const QString &style() const { return m_style; }
    const QString &name() const { return m_name; }
    const QList<StyleSize> &sizes() const { return m_sizes; }
    int sizeCount() const { return int(m_sizes.size()); }
    bool isEmpty() const { return m_sizes.isEmpty(); }
    // Index of a size key ("03"), -1 when the style has no such size.
    int indexOf(const QString &key) const;

    // Negative quantities are refused (with a message): the slip kind gives
    // the direction.
    bool setQuantity(int index, double qty);
    double quantity(int index) const;
    double totalQuantity() const;

    // One line per size with a non-zero quantity, in size order.
    QList<StyleSizeLine> lines() const;

    // Adds the lines to a slip through its own line functions (priced as a
    // line entered by code), after the rule above. Returns the number of
    // sizes added (0 with a message when no quantity was typed); the
    // quantities are cleared when something was added.
    int addTo(SlipEntry &entry);
    int addTo(AdjustmentSlip &slip);
    int addTo(WarehouseSlipEntry &slip);

private:
    bool hasQuantities() const;
    QString m_style;
    QString m_name;
    QList<StyleSize> m_sizes;
};
