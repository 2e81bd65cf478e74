/*
 * Shows the cart's lines as a seven-column table for a grid view and holds no lines of its own:
 * every read goes to the cart by row, and edits of quantity, unit price and discount are handed to
 * the cart. The cart reports each change through the observer calls, which become Qt's insert,
 * remove, reset and data-changed notices plus totalChanged. Each begin notice must reach the model
 * before the cart changes its list and the matching end notice after, or the view's rows drift
 * from the cart's.
 */
#include "pos/PosCartModel.h"
#include "pos/PosCart.h"

using namespace Qt::StringLiterals;

// The model stays registered for its whole life, and the destructor removes it so the cart keeps
// no pointer to a destroyed model.
PosCartModel::PosCartModel(PosCart &cart, QObject *parent) : QAbstractTableModel(parent), m_cart(cart) { m_cart.addObserver(this); }

PosCartModel::~PosCartModel() { m_cart.removeObserver(this); }

int PosCartModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_cart.lineCount(); }

int PosCartModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

// Up to 12 significant digits, with trailing zeros dropped: 3.0 gives "3" and 2.5 gives "2.5".
QString PosCartModel::formatQty(double qty) { return QString::number(qty, 'g', 12); }

QVariant PosCartModel::data(const QModelIndex &index, int role) const
{
    // A view may still ask for a row the cart no longer has, and such rows get an empty value.
    if (!index.isValid() || index.row() >= m_cart.lineCount())
        return {};
    const PosLine &l = m_cart.line(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case ColName: return l.박스판매 ? l.product.제품명 + u" (BOX)"_s : l.product.제품명;
        case ColSpec: return l.product.규격;
        case ColQty: return formatQty(l.수량);
        case ColPrice: return l.단가.format();
        case ColDiscount: return l.할인.format();
        case ColAmount: return l.금액.format();
        case ColStock: return formatQty(l.product.재고수량);
        default: return {};
        }
    }
    // The editor starts from raw figures without the display format, and columns that cannot be
    // edited fall back to their shown text.
    if (role == Qt::EditRole) {
        switch (index.column()) {
        case ColQty: return l.수량;
        case ColPrice: return l.단가.toPlain();
        case ColDiscount: return l.할인.toPlain();
        default: return data(index, Qt::DisplayRole);
        }
    }
    if (role == Qt::TextAlignmentRole)
        return index.column() == ColName || index.column() == ColSpec ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                                       : int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant PosCartModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColName: return u"상품명"_s;
    case ColSpec: return u"규격"_s;
    case ColQty: return u"수량"_s;
    case ColPrice: return u"단가"_s;
    case ColDiscount: return u"할인"_s;
    case ColAmount: return u"금액"_s;
    case ColStock: return u"재고"_s;
    default: return {};
    }
}

Qt::ItemFlags PosCartModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == ColQty || index.column() == ColPrice || index.column() == ColDiscount)
        f |= Qt::ItemIsEditable;
    return f;
}

bool PosCartModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    bool ok = false;
    if (index.column() == ColQty) {
        // Commas are stripped first, so "1,200" becomes 1200, and the cart decides whether that
        // row and value are taken.
        const double q = value.toString().remove(QLatin1Char(',')).toDouble(&ok);
        return ok && m_cart.setQuantity(index.row(), q);
    }
    // No dataChanged is emitted here, because the cart's changed() call sends it once the line has
    // been recomputed.
    const Money m = Money::parse(value.toString(), &ok);
    if (!ok)
        return false;
    if (index.column() == ColPrice)
        return m_cart.setUnitPrice(index.row(), m);
    if (index.column() == ColDiscount)
        return m_cart.setLineDiscount(index.row(), m);
    return false;
}

void PosCartModel::aboutToInsert(int row) { beginInsertRows(QModelIndex(), row, row); }
void PosCartModel::inserted()
{
    endInsertRows();
    // Each insert, removal, edit or reset moves the total, so every end notice also emits
    // totalChanged.
    emit totalChanged();
}
void PosCartModel::aboutToRemove(int row) { beginRemoveRows(QModelIndex(), row, row); }
void PosCartModel::removed()
{
    endRemoveRows();
    emit totalChanged();
}
void PosCartModel::changed(int row)
{
    // The whole row is refreshed because one edit recomputes the amount as well.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    emit totalChanged();
}
void PosCartModel::aboutToReset() { beginResetModel(); }
void PosCartModel::wasReset()
{
    endResetModel();
    emit totalChanged();
}
