/*
 * Builds a purchase order list on screen from an OrderEntry that the screen holds by value.
 * OrderLineModel shows the entry's lines plus one empty trailing row where a new product code can
 * be typed, and it passes cell edits straight to OrderEntry methods. The entry's changed callback,
 * set in the constructor, refreshes the model and the totals label after the entry changes. The
 * buttons call entry operations: automatic ordering by a chosen stock basis, product search, line
 * removal, temporary save, making orders by supplier, reloading pending lines and printing.
 * takeDate copies the date picker into the entry before it saves or makes orders.
 */
#include "inventory/ui/OrderEntryScreen.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/UiStyle.h"
#include "inventory/cls발주전표.h"
#include "inventory/OrderPrint.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

OrderLineModel::OrderLineModel(OrderEntry *entry, QObject *parent) : QAbstractTableModel(parent), m_entry(entry) {}

// The row count is the line count plus the trailing row. Fewer rows force a full reset. More rows
// are inserted only at the end: with m_rows 3 (two lines and the blank row) and four lines now,
// rows 3..4 are inserted. dataChanged then covers every row, because lines may also have changed
// in place.
void OrderLineModel::refresh()
{
    const int rows = m_entry->lineCount() + 1;
    if (rows < m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    emit dataChanged(index(0, 0), index(m_rows - 1, ColumnCount - 1));
}

int OrderLineModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }
int OrderLineModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant OrderLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers number rows from 1, the trailing blank row included.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList titles{u"상품코드"_s, u"상품명"_s, u"규격"_s, u"단위"_s, u"적정재고"_s, u"현재고"_s,
                                    u"주문수량"_s, u"입고단가"_s, u"금액"_s, u"거래처코드"_s, u"거래처명"_s, u"비고"_s};
    return titles.value(section);
}

Qt::ItemFlags OrderLineModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // On the trailing row only the code cell can be edited, since that is how a line is added.
    const bool last = index.row() == m_entry->lineCount();
    if (last)
        return index.column() == ColCode ? f | Qt::ItemIsEditable : f;
    switch (index.column()) {
    case ColCode:
    case ColQty:
    case ColPrice:
    case ColPartner:
    case ColRemark:
        return f | Qt::ItemIsEditable;
    default:
        return f;
    }
}

QVariant OrderLineModel::data(const QModelIndex &index, int role) const
{
    // The trailing row and any row past the lines return no data, so it shows blank.
    if (!index.isValid() || index.row() >= m_entry->lineCount()) {
        return {};
    }
    const OrderLine &l = m_entry->lines().at(index.row());
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
        case ColTarget:
        case ColStock:
        case ColQty:
        case ColPrice:
        case ColAmount:
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const bool edit = role == Qt::EditRole;
    switch (index.column()) {
    case ColCode: return l.제품코드;
    case ColName: return l.제품명;
    case ColSpec: return l.규격;
    case ColUnit: return l.취급단위;
    case ColTarget: return StockUi::qty(l.적정재고);
    case ColStock: return StockUi::qty(l.현재고);
    // The edit role returns the raw number so the editor starts from an unformatted value, while
    // display uses the formatted text.
    case ColQty: return edit ? QVariant(l.주문수량) : QVariant(StockUi::qty(l.주문수량));
    case ColPrice: return edit ? QVariant(l.입고단가.toPlain()) : QVariant(l.입고단가.format());
    case ColAmount: return l.amount().format();
    case ColPartner: return l.거래처코드;
    case ColPartnerName: return l.거래처명;
    case ColRemark: return l.비고;
    default: return {};
    }
}

bool OrderLineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int row = index.row();
    const QString text = value.toString().trimmed();
    bool ok = true;
    switch (index.column()) {
    case ColCode:
        // An empty code, or the same code the line already has, is refused so that closing the
        // editor unchanged does not enter the product again.
        if (text.isEmpty() || (row < m_entry->lineCount() && text == m_entry->lines().at(row).제품코드))
            return false;
        // On the trailing row, row equals lineCount, the same call the code box uses to append a
        // line.
        ok = m_entry->enterCode(row, text);
        break;
    case ColQty: {
        // Thousands separators are removed first, so "1,200" becomes 1200; text that does not
        // parse changes nothing and returns false.
        const double q = QString(text).remove(u',').toDouble(&ok);
        if (ok)
            m_entry->setQuantity(row, q);
        break;
    }
    case ColPrice: {
        const Money m = Money::parse(QString(text).remove(u','), &ok);
        if (ok)
            m_entry->setPrice(row, m);
        break;
    }
    case ColPartner:
        ok = m_entry->setPartner(row, text);
        break;
    case ColRemark:
        // The remark keeps the untrimmed text, unlike the other columns.
        m_entry->setRemark(row, value.toString());
        break;
    default:
        return false;
    }
    // No dataChanged is emitted here; when the entry calls its changed callback, the constructor's
    // lambda refreshes the model.
    return ok;
}

OrderEntryScreen::OrderEntryScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm발주서작성"_s);
    setWindowTitle(u"발주서작성"_s);
    m_model = new OrderLineModel(&m_entry, this);
    // The callback is set before loadPending below, so the pending lines loaded at startup reach
    // the grid and the totals.
    m_entry.changed = [this] {
        m_model->refresh();
        updateTotals();
    };

    auto *lay = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(u"발주일자"_s, this));
    m_date = StockUi::dateEdit(this, u"dtp발주일자"_s, Clock::workDate());
    head->addWidget(m_date);
    head->addSpacing(16);
    head->addWidget(new QLabel(u"재고기준"_s, this));
    m_basis = new QComboBox(this);
    m_basis->setObjectName(u"cbo재고기준"_s);
    m_basis->addItems({u"현재고"_s, u"매장재고"_s, u"창고재고"_s});
    head->addWidget(m_basis);
    head->addSpacing(16);
    head->addWidget(new QLabel(u"상품코드/바코드"_s, this));
    m_code = new QLineEdit(this);
    m_code->setObjectName(u"txt상품코드"_s);
    m_code->setPlaceholderText(u"코드, 바코드 입력 후 Enter (빈칸: 검색)"_s);
    head->addWidget(m_code, 1);
    // Enter with an empty box opens the product search. A code that enters clears the box and
    // moves the cursor to the new line's quantity cell; a code that fails stays in the box.
    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        const QString t = m_code->text().trimmed();
        if (t.isEmpty())
            return searchProduct();
        if (m_entry.enterCode(m_entry.lineCount(), t)) {
            m_code->clear();
            const QModelIndex q = m_model->index(m_entry.lineCount() - 1, OrderLineModel::ColQty);
            m_grid->setCurrentIndex(q);
            m_grid->scrollTo(q);
        }
    });
    lay->addLayout(head);

    m_grid = new QTableView(this);
    m_grid->setObjectName(u"grd발주상품"_s);
    m_grid->setModel(m_model);
    StockUi::setupTable(m_grid, true);
    StockUi::stretchColumn(m_grid, OrderLineModel::ColName);
    m_grid->setColumnWidth(OrderLineModel::ColCode, 110);
    m_grid->setColumnWidth(OrderLineModel::ColSpec, 60);
    m_grid->setColumnWidth(OrderLineModel::ColUnit, 44);
    m_grid->setColumnWidth(OrderLineModel::ColTarget, 64);
    m_grid->setColumnWidth(OrderLineModel::ColStock, 64);
    m_grid->setColumnWidth(OrderLineModel::ColQty, 64);
    m_grid->setColumnWidth(OrderLineModel::ColPrice, 80);
    m_grid->setColumnWidth(OrderLineModel::ColAmount, 90);
    m_grid->setColumnWidth(OrderLineModel::ColPartner, 80);
    m_grid->setColumnWidth(OrderLineModel::ColPartnerName, 100);
    m_grid->setColumnWidth(OrderLineModel::ColRemark, 100);
    // Enter moves only among the editable columns listed here.
    new GridEnterMover(m_grid, {OrderLineModel::ColCode, OrderLineModel::ColQty, OrderLineModel::ColPrice, OrderLineModel::ColPartner, OrderLineModel::ColRemark});
    lay->addWidget(m_grid, 1);

    m_totals = new QLabel(this);
    m_totals->setObjectName(u"lbl합계"_s);
    m_totals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lay->addWidget(m_totals);

    auto *cmds = new QHBoxLayout;
    const auto look = UiStyle::KeyLook::Slip;
    cmds->addWidget(UiStyle::keyButton(this, u"cmd자동발주"_s, u"자동발주"_s, QKeySequence(Qt::Key_F2), [this] { autoOrder(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd상품검색"_s, u"상품검색"_s, QKeySequence(Qt::Key_F3), [this] { searchProduct(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd상품삭제"_s, u"상품삭제"_s, QKeySequence(Qt::Key_F4), [this] { removeLine(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd임시저장"_s, u"임시저장"_s, QKeySequence(Qt::Key_F5), [this] { temporarySave(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd인쇄"_s, u"인쇄"_s, QKeySequence(Qt::Key_F7), [this] { print(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd갱신"_s, u"화면갱신"_s, QKeySequence(Qt::Key_F8), [this] { refresh(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd발주서작성"_s, u"거래처별주문서작성"_s, QKeySequence(Qt::Key_F9), [this] { makeOrders(); }, look));
    cmds->addStretch(1);
    cmds->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(), [this] { UiStyle::closeScreen(this); }, look));
    lay->addLayout(cmds);

    // Pending lines of an earlier temporary save come back.
    if (OrderEntry::hasPending())
        m_entry.loadPending();
    updateTotals();
    resize(1000, 640);
    m_code->setFocus();
}

// Only the order date is taken from the picker; the grid's edits already live in the entry.
void OrderEntryScreen::takeDate() { m_entry.발주일자 = StockUi::dateOf(m_date); }

void OrderEntryScreen::updateTotals()
{
    m_totals->setText(u"품목수: "_s + QString::number(m_entry.lineCount()) + u"    발주금액: "_s + m_entry.total().format());
}

void OrderEntryScreen::autoOrder()
{
    // The entry may decline the refresh, and then nothing changes. The basis combo's index 0..2
    // (현재고, 매장재고, 창고재고) is converted straight to OrderEntry::StockBasis.
    if (!m_entry.confirmRefresh())
        return;
    if (m_entry.autoOrder(OrderEntry::StockBasis(m_basis->currentIndex())))
        m_grid->setCurrentIndex(m_model->index(0, OrderLineModel::ColQty));
}

void OrderEntryScreen::searchProduct()
{
    // The search starts from whatever is typed in the code box, and an empty pick does nothing.
    const QString code = ProductPickDialog::pick(this, m_code->text().trimmed());
    if (code.isEmpty())
        return;
    if (m_entry.enterCode(m_entry.lineCount(), code)) {
        m_code->clear();
        m_grid->setFocus();
        m_grid->setCurrentIndex(m_model->index(m_entry.lineCount() - 1, OrderLineModel::ColQty));
    }
}

void OrderEntryScreen::removeLine()
{
    const int row = m_grid->currentIndex().row();
    // The trailing blank row and the absence of a current cell are ignored, since neither has a
    // line to remove.
    if (row < 0 || row >= m_entry.lineCount())
        return;
    const OrderLine &l = m_entry.lines().at(row);
    if (!ask(u"상품삭제"_s, l.제품명 + u" 제품을 삭제합니까?"_s))
        return;
    m_entry.removeLine(row);
    // The cursor stays on the same row index, or on the trailing row when the last line was
    // removed: with 3 lines, removing row 2 leaves 2 lines, and min(2, 2) selects the blank row.
    m_grid->setCurrentIndex(m_model->index(std::min(row, m_entry.lineCount()), OrderLineModel::ColQty));
}

void OrderEntryScreen::temporarySave()
{
    takeDate();
    m_entry.temporarySave();
}

void OrderEntryScreen::makeOrders()
{
    takeDate();
    // Only whether any orders were made is used, to show how to edit them afterwards.
    const QList<QString> made = m_entry.makeOrders();
    if (!made.isEmpty())
        inform(u"메세지"_s, u"작성한 발주서를 수정하기 위해서는 발주서 검색후 수정하여 주십시요"_s);
}

void OrderEntryScreen::refresh()
{
    // The same confirmation as the automatic order guards reloading the pending lines.
    if (!m_entry.confirmRefresh())
        return;
    m_entry.loadPending();
    m_code->setFocus();
}

void OrderEntryScreen::print()
{
    QList<OrderPrint::Line> lines;
    for (const OrderLine &l : m_entry.lines())
        lines << OrderPrint::Line{l.제품명, l.규격, l.적정재고, l.현재고, l.주문수량, l.입고단가, l.amount(), l.거래처명};
    // Printing reads the date picker directly, so it needs no takeDate.
    OrderPrint::run(lines, StockUi::dateOf(m_date), QString());
}
