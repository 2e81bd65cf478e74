/*
 * Shows a SlipEntry's lines as a table with one extra empty row at the end, using columns chosen
 * in the constructor from the entry's family. Edits in setData go to the entry's setters. The
 * entry's linesInserted and lineRemoved callbacks, set here, keep the row count at lineCount + 1,
 * and refreshAll resyncs the table after bulk changes. The model holds no line data of its own:
 * every read goes to the entry.
 */
#include "slips/SlipLinesModel.h"
#include "core/Clock.h"
#include "core/Money.h"
#include <QLocale>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {
// Zero shows as blank. Whole numbers show no decimals and others show two, with Korean grouping,
// so 1234.5 shows as 1,234.50.
QString qtyText(double q)
{
    if (q == 0)
        return QString();
    return QLocale(QLocale::Korean).toString(q, 'f', q == std::floor(q) ? 0 : 2);
}

// Commas are removed so that grouped display text parses back, and blank text counts as a valid
// zero.
double parseQty(const QVariant &v, bool *ok)
{
    QString t = v.toString().trimmed();
    t.remove(u',');
    if (t.isEmpty()) {
        *ok = true;
        return 0;
    }
    return t.toDouble(ok);
}
}

SlipLinesModel::SlipLinesModel(SlipEntry *entry, QObject *parent) : QAbstractTableModel(parent), m_entry(entry)
{
    // Size appears only for sized families and the two expiry columns only for purchase families,
    // so column indexes differ by family; use columnOf and columnAt rather than fixed numbers.
    m_columns = {Code, Name, Spec};
    if (entry->family().sizes)
        m_columns << Size;
    m_columns << Box << Qty << Price << Vat << Amount << TradePrice << Remark;
    if (entry->family().purchase)
        m_columns << Expiry << ExpiryNote;
    m_columns << LineNo;
    m_rows = entry->lineCount() + 1;
    // Rows come and go through the entry; cells change through refresh.
    entry->linesInserted = [this](int first, int last) {
        // The range passed in is not used. Rows grow to lineCount + 1 when needed, never shrink
        // here, and every cell is marked changed.
        Q_UNUSED(first)
        Q_UNUSED(last)
        const int want = m_entry->lineCount() + 1;
        if (want > m_rows) {
            beginInsertRows({}, m_rows, want - 1);
            m_rows = want;
            endInsertRows();
        }
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
    };
    entry->lineRemoved = [this](int row) {
        const int want = m_entry->lineCount() + 1;
        // A negative row, or a count that did not fall by exactly one, resets the whole model;
        // only a clean one-row removal is reported as a removal.
        if (row < 0 || want != m_rows - 1) {
            beginResetModel();
            m_rows = want;
            endResetModel();
            return;
        }
        beginRemoveRows({}, row, row);
        m_rows = want;
        endRemoveRows();
    };
}

// A changed count resets the model; otherwise every cell is reported changed.
void SlipLinesModel::refreshAll()
{
    const int want = m_entry->lineCount() + 1;
    if (want != m_rows) {
        beginResetModel();
        m_rows = want;
        endResetModel();
        return;
    }
    emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

int SlipLinesModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }
int SlipLinesModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

bool SlipLinesModel::editable(Column c) const
{
    switch (c) {
    case Code:
    case Name:
    case Size:
    case Box:
    case Qty:
    case Price:
    case Vat:
    case Remark:
    case Expiry:
    case ExpiryNote:
        return true;
    default:
        return false;
    }
}

QVariant SlipLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Column c = columnAt(index.column());
    const int row = index.row();
    // Alignment is answered before the line check, so the empty row aligns like the others: text
    // columns left, figures right.
    if (role == Qt::TextAlignmentRole) {
        if (c == Code || c == Name || c == Spec || c == Remark || c == ExpiryNote || c == Expiry)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The empty last row has no line and shows nothing.
    if (row >= m_entry->lineCount())
        return {};
    const SlipEntryLine &l = m_entry->lines().at(row);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const bool edit = role == Qt::EditRole;
    switch (c) {
    case Code:
        return l.제품코드;
    case Name:
        return l.제품명;
    case Spec:
        return l.규격;
    case Size:
        return l.사이즈번호 ? QVariant(l.사이즈번호) : QVariant(QString());
    case Box:
        return qtyText(l.BOX수량);
    case Qty:
        return qtyText(l.수량);
    case Price:
        // The edit text is plain so the editor opens with a value Money::parse reads back; the
        // display uses the formatted form.
        return edit ? l.단가.toPlain() : l.단가.format();
    case Vat:
        return edit ? l.세액.toPlain() : l.세액.format();
    case Amount:
        return l.amount().format();
    case TradePrice:
        return l.거래단가.format();
    case Remark:
        return l.비고;
    case Expiry:
        return l.유효기간.isEmpty() ? QString() : WorkDate::show(l.유효기간);
    case ExpiryNote:
        return l.유효기간비고;
    case LineNo:
        // A line whose 일련번호 is 0 shows its row position plus one.
        return l.일련번호 ? QVariant(l.일련번호) : QVariant(row + 1);
    }
    return {};
}

QVariant SlipLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers count from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (columnAt(section)) {
    case Code:
        return u"제품코드"_s;
    case Name:
        return u"제품명"_s;
    case Spec:
        return u"규격"_s;
    case Size:
        return u"사이즈"_s;
    case Box:
        return u"BOX"_s;
    case Qty:
        return u"수량"_s;
    case Price:
        return u"단가"_s;
    case Vat:
        return u"세액"_s;
    case Amount:
        return u"금액"_s;
    case TradePrice:
        return u"거래단가"_s;
    case Remark:
        return u"비고"_s;
    case Expiry:
        return u"유효기간"_s;
    case ExpiryNote:
        return u"유효기간비고"_s;
    case LineNo:
        return u"번호"_s;
    }
    return {};
}

Qt::ItemFlags SlipLinesModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Column c = columnAt(index.column());
    const bool empty = index.row() >= m_entry->lineCount();
    // The empty last row takes a code or a name only.
    if (editable(c) && (!empty || c == Code || c == Name))
        f |= Qt::ItemIsEditable;
    return f;
}

bool SlipLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int row = index.row();
    const Column c = columnAt(index.column());
    const QString text = value.toString();
    bool ok = true;
    switch (c) {
    case Code: {
        // Entering the same code again changes nothing and returns false, so enterCode is not
        // called again.
        if (row < m_entry->lineCount() && text.trimmed() == m_entry->lines().at(row).제품코드)
            return false;
        if (!m_entry->enterCode(row, text))
            return false;
        break;
    }
    case Name: {
        if (row < m_entry->lineCount() && text.trimmed() == m_entry->lines().at(row).제품명)
            return false;
        // A name the entry does not take is handed to needSearch when one is set. The edit still
        // counts as done and the row is redrawn.
        if (!m_entry->enterName(row, text) && needSearch)
            needSearch(row, text.trimmed());
        break;
    }
    case Size:
        m_entry->setSize(row, text.trimmed().toInt());
        break;
    case Box: {
        const double q = parseQty(value, &ok);
        if (!ok)
            return false;
        m_entry->setBoxQuantity(row, q);
        break;
    }
    case Qty: {
        const double q = parseQty(value, &ok);
        if (!ok)
            return false;
        m_entry->setQuantity(row, q);
        break;
    }
    case Price:
    case Vat: {
        // Blank price or VAT text is read as 0, and text that does not parse is refused.
        const Money m = Money::parse(text.trimmed().isEmpty() ? u"0"_s : text, &ok);
        if (!ok)
            return false;
        if (c == Price)
            m_entry->setPrice(row, m);
        else
            m_entry->setVat(row, m);
        break;
    }
    case Remark:
        m_entry->setRemark(row, text);
        break;
    case Expiry: {
        // A blank expiry clears it, and any other text must strip to a valid date. The line's
        // expiry note is kept as it was.
        const QString d = WorkDate::strip(text.trimmed());
        if (!d.isEmpty() && !WorkDate::toDate(d).isValid())
            return false;
        m_entry->setExpiry(row, d, row < m_entry->lineCount() ? m_entry->lines().at(row).유효기간비고 : QString());
        break;
    }
    case ExpiryNote:
        // The empty row has no line to hold a note, so nothing is set.
        if (row < m_entry->lineCount())
            m_entry->setExpiry(row, m_entry->lines().at(row).유효기간, text);
        break;
    default:
        return false;
    }
    // The whole edited row is reported, since the entry reprices and retotals its other cells.
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    return true;
}
