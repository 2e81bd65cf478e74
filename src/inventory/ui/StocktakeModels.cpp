/*
 * Three Qt table models put stocktake data on screen. SheetEntriesModel and SequentialRowsModel
 * read a StocktakeSheet or a StocktakeSequential through a pointer on every call and keep no copy.
 * CompareLinesModel shows its own copy of comparison lines and is read only. Edits go through
 * setData: the typed text is parsed with toNumber, passed to the sheet or sequential object, and
 * then the whole row is reported changed. Display roles format quantities with StockUi::qty and
 * money with format(), while EditRole gives editors the raw numbers.
 */
#include "inventory/ui/StocktakeModels.h"
#include "core/Clock.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QColor>

using namespace Qt::StringLiterals;

namespace {
// Alignment shared by every numeric column: right-justified and vertically centred.
QVariant right() { return QVariant(Qt::AlignRight | Qt::AlignVCenter); }
// Only eight-character values go through WorkDate::show; anything else, including an empty string,
// is shown as it is.
QString dateText(const QString &d) { return d.size() == 8 ? WorkDate::show(d) : d; }
// Parses text that has thousands separators: " 1,250.5 " is trimmed, its commas are removed and it
// becomes 1250.5.
bool toNumber(const QVariant &v, double *out)
{
    bool ok = false;
    const double d = v.toString().trimmed().remove(u',').toDouble(&ok);
    if (ok)
        *out = d;
    return ok;
}
}

// ---------------------------------------------------------------- entries

int SheetEntriesModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_sheet->entries().size()); }

QVariant SheetEntriesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The order of the titles must follow the Column enum. titles.value gives an empty string for
    // a section past the end.
    static const QStringList titles{u"No"_s,   u"상품코드"_s, u"상품명"_s, u"규격"_s,   u"조사수량"_s, u"재고단가"_s, u"조사일자"_s,
                                    u"조사시간"_s, u"담당자"_s, u"비고"_s,   u"주문단위"_s, u"상품위치"_s, u"상태"_s};
    return titles.value(section);
}

Qt::ItemFlags SheetEntriesModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Rows past the end, and every row of a sheet that is not open, stay read only.
    if (!index.isValid() || index.row() >= m_sheet->entries().size() || !m_sheet->isOpen())
        return f;
    const bool live = m_sheet->entries().at(index.row()).editable();
    // Quantity and remark can be edited only on editable() entries. Order unit and location can be
    // edited on every entry of an open sheet, aggregated or not.
    if ((live && (index.column() == ColQty || index.column() == ColRemark)) || index.column() == ColUnit || index.column() == ColPlace)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant SheetEntriesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_sheet->entries().size())
        return {};
    const SheetEntry &e = m_sheet->entries().at(index.row());
    // Alignment is answered before the grey check, so numeric cells stay right-aligned on grey
    // rows too.
    if (role == Qt::TextAlignmentRole)
        return index.column() == ColQty || index.column() == ColCost || index.column() == ColUnit ? right() : QVariant();
    // A non-editable entry is greyed in every column.
    if (role == Qt::ForegroundRole && !e.editable())
        return QVariant(QColor(Qt::darkGray));
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // EditRole returns raw doubles for ColQty and ColUnit, so an editor opens on the plain number
    // instead of the formatted text.
    const bool edit = role == Qt::EditRole;
    switch (index.column()) {
    // Numbering follows position: row 0 shows 1, and the numbers shift when an entry is removed.
    case ColNo: return index.row() + 1;
    case ColCode: return e.제품코드;
    case ColName: return e.제품명;
    case ColSpec: return e.규격;
    case ColQty: return edit ? QVariant(e.조사수량) : QVariant(StockUi::qty(e.조사수량));
    case ColCost: return e.재고단가.format();
    case ColDate: return dateText(e.조사일자);
    case ColTime: return e.조사시간;
    case ColStaff: return e.담당자;
    case ColRemark: return e.비고;
    case ColUnit: return edit ? QVariant(e.주문단위) : QVariant(StockUi::qty(e.주문단위));
    case ColPlace: return e.상품위치;
    // Three states: an editable stored entry shows nothing, an editable entry not yet stored shows
    // one marker, and a non-editable entry shows the other marker.
    case ColState: return e.editable() ? (e.stored ? QString() : u"신규"_s) : u"집계"_s;
    default: return {};
    }
}

bool SheetEntriesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    double d = 0;
    switch (index.column()) {
    case ColQty:
        if (!toNumber(value, &d))
            return false;
        // Negative quantities are accepted here, unlike order units.
        m_sheet->setQuantity(index.row(), d);
        break;
    case ColRemark: m_sheet->setRemark(index.row(), value.toString()); break;
    case ColUnit:
        // An order unit below zero is refused by returning false, so the sheet keeps its old
        // value.
        if (!toNumber(value, &d) || d < 0)
            return false;
        m_sheet->setOrderUnit(index.row(), d);
        break;
    // Only the location is trimmed; a remark is stored exactly as typed.
    case ColPlace: m_sheet->setLocation(index.row(), value.toString().trimmed()); break;
    default: return false;
    }
    // The row from column 0 to ColumnCount - 1 is reported, so every cell of the entry is
    // repainted and not only the edited one.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

// ---------------------------------------------------------------- comparison

void CompareLinesModel::setLines(const QList<Stocktake::Line> &lines)
{
    // The copy is made between the reset calls, so attached views drop all rows and then read the
    // new list.
    beginResetModel();
    m_lines = lines;
    endResetModel();
}

QVariant CompareLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList titles{u"상품코드"_s, u"상품명"_s,   u"규격"_s,     u"조사일자"_s, u"장부수량"_s,
                                    u"조사수량"_s, u"오차수량"_s, u"재고단가"_s, u"오차금액"_s};
    return titles.value(section);
}

QVariant CompareLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const Stocktake::Line &l = m_lines.at(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() >= ColBook ? right() : QVariant();
    // Only a negative difference turns red; zero and positive differences keep the default colour.
    if (role == Qt::ForegroundRole && index.column() == ColDiff && l.오차수량() < 0)
        return QVariant(QColor(Qt::red));
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ColCode: return l.제품코드;
    case ColName: return l.제품명;
    case ColSpec: return l.규격;
    case ColDate: return dateText(l.조사일자);
    case ColBook: return StockUi::qty(l.장부수량);
    // An uncounted product shows "(0)" instead of a quantity, so a count of zero and no count look
    // different.
    case ColCount: return l.counted ? StockUi::qty(l.조사수량) : u"(0)"_s;
    case ColDiff: return StockUi::qty(l.오차수량());
    case ColCost: return l.재고단가.format();
    case ColAmount: return l.오차금액().format();
    default: return {};
    }
}

// ---------------------------------------------------------------- business hours

QVariant SequentialRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList titles{u"상품코드"_s, u"상품명"_s, u"제조회사"_s, u"최근조사일"_s, u"규격"_s,    u"조사수량"_s,
                                    u"조사일"_s,   u"조사시간"_s, u"장부수량"_s, u"오차수량"_s, u"재고가격"_s};
    return titles.value(section);
}

Qt::ItemFlags SequentialRowsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the quantity column is editable, on every row.
    if (index.column() == ColQty)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant SequentialRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_seq->rows().size())
        return {};
    const SequentialRow &r = m_seq->rows().at(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() == ColQty || index.column() >= ColBook ? right() : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // A row counts as counted only when 등록 is exactly 1. Other rows leave quantity, date, time,
    // book and difference blank, while the cost is always shown.
    const bool counted = r.등록 == 1;
    switch (index.column()) {
    case ColCode: return r.제품코드;
    case ColName: return r.제품명;
    case ColMaker: return r.제조회사;
    case ColLast: return dateText(r.최근조사일);
    case ColSpec: return r.규격;
    case ColQty:
        if (role == Qt::EditRole)
            return counted ? QVariant(r.조사수량) : QVariant(QString());
        return counted ? StockUi::qty(r.조사수량) : QString();
    case ColDate: return counted ? dateText(r.조사일) : QString();
    case ColTime: return counted ? r.조사시간 : QString();
    case ColBook: return counted ? StockUi::qty(r.장부수량) : QString();
    case ColDiff: return counted ? StockUi::qty(r.오차수량) : QString();
    case ColCost: return r.재고가격.format();
    default: return {};
    }
}

bool SequentialRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || index.column() != ColQty)
        return false;
    double d = 0;
    // Blank or non-numeric input is refused; negative numbers pass.
    if (!toNumber(value, &d))
        return false;
    m_seq->setCount(index.row(), d);
    // The whole row is reported, so the date, time, book and difference cells, which show only on
    // counted rows, are repainted along with the quantity.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}
