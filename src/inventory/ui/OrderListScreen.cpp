/*
 * Lists saved purchase orders in a period and lets them be edited, deleted, marked as placed and
 * turned into receiving slips. ListScreen supplies the period, the list model and the key bar.
 * Moving the list's current row calls showOrder, which loads the order into OrderDetailModel and
 * keeps its date, number and whether it was already converted (매입여부 1) for later actions. The
 * detail model can be edited only for unconverted orders and keeps a dirty flag: saveChanges needs
 * it set, and makeSlips saves first when it is set. Actions on several orders go through
 * selectedOrders.
 */
#include "inventory/ui/OrderListScreen.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "inventory/OrderPrint.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Loading lines clears the dirty flag, so only edits made after showOrder count as unsaved.
void OrderDetailModel::setLines(const QList<cls발주상품> &lines, bool editable)
{
    beginResetModel();
    m_lines = lines;
    m_editable = editable;
    m_dirty = false;
    endResetModel();
}

void OrderDetailModel::removeLine(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    beginRemoveRows({}, row, row);
    m_lines.removeAt(row);
    endRemoveRows();
    // Removing a line marks the order changed, just as a cell edit does.
    m_dirty = true;
}

int OrderDetailModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_lines.size()); }
int OrderDetailModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant OrderDetailModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList titles{u"No"_s, u"상품코드"_s, u"상품명"_s, u"주문수량"_s, u"입고단가"_s, u"금액"_s, u"비고"_s};
    return titles.value(section);
}

Qt::ItemFlags OrderDetailModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Cells are editable only when the lines were loaded as editable, and then only quantity,
    // price and remark.
    if (m_editable && (index.column() == ColQty || index.column() == ColPrice || index.column() == ColRemark))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant OrderDetailModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const cls발주상품 &l = m_lines.at(index.row());
    // The columns from ColQty through ColAmount hold numbers and are right-aligned.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= ColQty && index.column() <= ColAmount ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const bool edit = role == Qt::EditRole;
    switch (index.column()) {
    case ColNo: return index.row() + 1;
    case ColCode: return l.제품코드;
    case ColName: return l.제품명;
    case ColQty: return edit ? QVariant(l.주문수량) : QVariant(StockUi::qty(l.주문수량));
    case ColPrice: return edit ? QVariant(l.입고단가.toPlain()) : QVariant(l.입고단가.format());
    case ColAmount: return l.금액.format();
    case ColRemark: return l.비고;
    default: return {};
    }
}

bool OrderDetailModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_editable)
        return false;
    cls발주상품 &l = m_lines[index.row()];
    const QString text = value.toString().trimmed().remove(u',');
    bool ok = true;
    switch (index.column()) {
    case ColQty: {
        const double q = text.toDouble(&ok);
        // Unparsable or negative quantities are refused; zero is accepted here, but saveChanges
        // refuses any line with quantity 0.
        if (!ok || q < 0)
            return false;
        l.주문수량 = q;
        break;
    }
    case ColPrice: {
        const Money m = Money::parse(text, &ok);
        if (!ok)
            return false;
        l.입고단가 = m;
        break;
    }
    case ColRemark:
        l.비고 = value.toString();
        break;
    default:
        return false;
    }
    // The amount is recomputed after every accepted edit, remark included: 입고단가 1,500 times 4
    // gives 6,000. The whole row is signalled because the amount cell changes along with the
    // edited one.
    l.금액 = l.입고단가 * l.주문수량;
    m_dirty = true;
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

namespace {
ListScreenSetup orderListSetup()
{
    ListScreenSetup s;
    s.formName = u"frm발주서조회"_s;
    s.title = u"발주서조회"_s;
    s.periodCaption = u"발주일자"_s;
    s.filterBox = false;
    // The keys go in the order of the slip screens, so the frame adds none of its own.
    s.search = false;
    s.print = false;
    s.totals = false;
    s.listName = u"grd발주목록"_s;
    s.look = StockUi::listLook();
    // Several orders can be selected at once for deleting, marking and making slips.
    s.look.selection = QAbstractItemView::ExtendedSelection;
    s.keys = UiStyle::KeyLook::Slip;
    return s;
}
}

OrderListScreen::OrderListScreen(QWidget *parent) : ListScreen(orderListSetup(), parent)
{
    // The list opens on the last 30 days up to the work date.
    setPeriod(WorkDate::addDays(Clock::workDate(), -30), Clock::workDate());
    m_key = new QComboBox(this);
    m_key->setObjectName(u"cbo검색구분"_s);
    m_key->addItems({u"전체"_s, u"거래처명"_s, u"상품명"_s, u"전표발행(0 미발행, 1 발행)"_s, u"거래처코드"_s});
    addFilter(QString(), m_key);
    m_text = new QLineEdit(this);
    m_text->setObjectName(u"txt검색어"_s);
    m_text->setMinimumWidth(200);
    addFilter(QString(), m_text);
    connect(m_text, &QLineEdit::returnPressed, this, [this] { reload(); });

    m_model->setColumns({{u"발주일자"_s, u"발주일자"_s, ListColumn::Date},
                         {u"발주번호"_s, u"발주번호"_s},
                         {u"거래처코드"_s, u"거래처코드"_s},
                         {u"거래처명"_s, u"거래처명"_s},
                         {u"품목수"_s, u"품목수"_s, ListColumn::Integer},
                         {u"총수량"_s, u"총수량"_s, ListColumn::Number},
                         {u"발주금액"_s, u"발주금액"_s, ListColumn::Money},
                         {u"발주"_s, u"발주"_s, ListColumn::Integer},
                         {u"발행"_s, u"전표"_s},
                         {u"작업일자"_s, u"전표일자"_s, ListColumn::Date},
                         {u"전표번호"_s, u"전표번호"_s},
                         {u"비고"_s, u"비고"_s}});
    // A stretched name column gets what twelve columns leave of a 1024 screen:
    // nothing. It keeps a width of its own; the small flags are narrow.
    const auto widths = [h = view()->horizontalHeader()] {
        h->resizeSection(1, 70);
        h->resizeSection(2, 76);
        h->resizeSection(3, 180);
        for (int c : {4, 7, 8})
            h->resizeSection(c, 50);
    };
    widths();
    // The widths are applied again after each model reset, so every query keeps them.
    connect(m_model, &QAbstractItemModel::modelReset, view(), widths);
    view()->setToolTip(u"[발주]표시란은 사용자가 수동으로 체크하여 발주한 전표를 구분합니다."_s);
    // Each change of current row reloads the detail pane for that order.
    connect(view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) { showOrder(cur.row()); });

    auto *detailBox = new QGroupBox(u"발주상품"_s, this);
    auto *dv = new QVBoxLayout(detailBox);
    m_info = new QLabel(detailBox);
    m_info->setObjectName(u"lbl발주정보"_s);
    dv->addWidget(m_info);
    m_detail = new OrderDetailModel(this);
    m_detailView = new QTableView(detailBox);
    m_detailView->setObjectName(u"grd발주상품"_s);
    m_detailView->setModel(m_detail);
    StockUi::setupTable(m_detailView, true);
    StockUi::stretchColumn(m_detailView, OrderDetailModel::ColName);
    new GridEnterMover(m_detailView, {OrderDetailModel::ColQty, OrderDetailModel::ColPrice, OrderDetailModel::ColRemark});
    dv->addWidget(m_detailView, 1);
    splitList(detailBox, 1, 1);

    auto *slipRow = new QHBoxLayout;
    slipRow->addWidget(new QLabel(u"전표 작업일자"_s, this));
    m_slipDate = StockUi::dateEdit(this, u"dtp작업일자"_s, Clock::workDate());
    slipRow->addWidget(m_slipDate);
    slipRow->addStretch(1);
    // The slip date row sits just above the totals line.
    frame()->insertLayout(frame()->indexOf(totals()), slipRow);

    addKey(u"cmd발주표시"_s, u"발주표시"_s, QKeySequence(Qt::Key_F3), [this] { toggleMark(); });
    addKey(u"cmd상품삭제"_s, u"상품삭제"_s, QKeySequence(Qt::Key_F4), [this] { removeLine(); });
    addKey(u"cmd저장"_s, u"수정저장"_s, QKeySequence(Qt::Key_F5), [this] { saveChanges(); });
    addKey(u"cmd삭제"_s, u"발주삭제"_s, QKeySequence(Qt::Key_F6), [this] { deleteOrders(); });
    addKey(u"cmd인쇄"_s, u"인쇄"_s, QKeySequence(Qt::Key_F7), [this] { print(); });
    addKey(u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F8), [this] { reload(); });
    addKey(u"cmd전표등록"_s, u"입고전표등록"_s, QKeySequence(Qt::Key_F9), [this] { makeSlips(); });

    reload();
    resize(1000, 640);
    view()->setFocus();
}

void OrderListScreen::reload()
{
    cls발주전표::ListQuery q;
    // listQuery refuses the search key or text and builds no query, and then the message below is
    // shown.
    if (!cls발주전표::listQuery(m_key->currentIndex(), from(), to(), m_text->text(), &q)) {
        inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s);
        return;
    }
    m_model->setQuery(q.sql, q.binds);
    // Selecting the first row triggers showOrder through currentRowChanged; an empty list calls it
    // with -1 to clear the detail pane.
    if (m_model->rowCount() > 0)
        view()->setCurrentIndex(m_model->index(0, 0));
    else
        showOrder(-1);
}

void OrderListScreen::showOrder(int row)
{
    // The kept key is cleared before the lookup, so a failed lookup leaves no stale order for
    // saveChanges, removeLine or print, which all check m_number.
    m_date.clear();
    m_number.clear();
    m_converted = false;
    cls발주전표 order;
    if (row < 0 || row >= m_model->totalRows() ||
        !order.RecordSelect(m_model->value(row, u"발주일자"_s).toString(), m_model->value(row, u"발주번호"_s).toString())) {
        m_detail->setLines({}, false);
        m_info->clear();
        return;
    }
    m_date = order.발주일자;
    m_number = order.발주번호;
    m_converted = order.매입여부 == 1;
    // Lines of a converted order are shown read-only.
    m_detail->setLines(cls발주전표::lines(order.발주일자, order.발주번호), order.매입여부 != 1);
    QString info = WorkDate::show(order.발주일자) + u"  No."_s + order.발주번호 + u"  "_s + order.거래처명;
    if (order.매입여부 == 1)
        info += u"  (전표발행: "_s + WorkDate::show(order.작업일자) + u" - "_s + order.전표번호 + u")"_s;
    if (order.isInternal())
        info += u"  [내부 거래전표]"_s;
    m_info->setText(info);
}

bool OrderListScreen::saveChanges()
{
    cls발주전표 h;
    // Saving needs a shown order, unsaved edits and a header row that still exists; any of these
    // missing returns false silently.
    if (m_number.isEmpty() || !m_detail->isDirty() || !h.RecordSelect(m_date, m_number))
        return false;
    if (m_detail->lines().isEmpty()) {
        inform(u"메세지"_s, u"등록된 상품이 없습니다. 발주서를 삭제하시려면 발주삭제를 하세요"_s, MsgIcon::Warning);
        return false;
    }
    for (const cls발주상품 &l : m_detail->lines()) {
        // Every line needs a quantity above zero; the first line without one stops the save with a
        // warning.
        if (l.주문수량 <= 0) {
            inform(u"메세지"_s, l.제품명 + u" 의 주문하실 수량을 입력해 주세요"_s, MsgIcon::Warning);
            return false;
        }
    }
    QList<cls발주상품> lines = m_detail->lines();
    // Kind 1 saves the edited lines against the existing header.
    h.작업구분 = 1;
    if (!h.Action발주저장(lines))
        return false;
    const QString date = h.발주일자, number = h.발주번호;
    // After saving, the list is queried again and the order is found by its number so that its row
    // stays current and its detail is reloaded.
    m_model->reload();
    const int row = m_model->find(u"발주번호"_s, number);
    (void)date;
    if (row >= 0)
        view()->setCurrentIndex(m_model->index(row, 0));
    showOrder(row);
    inform(u"메세지"_s, u"발주서를 수정하였습니다."_s);
    return true;
}

void OrderListScreen::removeLine()
{
    const int row = m_detailView->currentIndex().row();
    // Nothing happens with no detail row, a converted order or no order shown.
    if (row < 0 || m_converted || m_number.isEmpty())
        return;
    if (!ask(u"상품삭제"_s, m_detail->lines().at(row).제품명 + u" 제품을 삭제합니까?"_s))
        return;
    m_detail->removeLine(row);
}

QList<QPair<QString, QString>> OrderListScreen::selectedOrders() const
{
    QList<QPair<QString, QString>> out;
    QList<int> rows;
    for (const QModelIndex &i : view()->selectionModel()->selectedRows())
        rows << i.row();
    // With no selected rows the current row is used. Rows are sorted so orders are processed in
    // list order.
    if (rows.isEmpty() && view()->currentIndex().isValid())
        rows << view()->currentIndex().row();
    std::sort(rows.begin(), rows.end());
    for (int r : rows)
        out << qMakePair(m_model->value(r, u"발주일자"_s).toString(), m_model->value(r, u"발주번호"_s).toString());
    return out;
}

void OrderListScreen::deleteOrders()
{
    const auto keys = selectedOrders();
    if (keys.isEmpty())
        return;
    if (!ask(u"발주삭제"_s, QString::number(keys.size()) + u"건의 발주서를 삭제하시겠습니까?"_s))
        return;
    for (const auto &k : keys) {
        cls발주전표 h;
        if (!h.RecordSelect(k.first, k.second))
            continue;
        // Converted orders are skipped with a warning each while the others are still deleted; the
        // list is reloaded once afterwards.
        if (h.매입여부 == 1) {
            inform(u"메세지"_s, u"전표로 발행된 발주서는 삭제할 수 없습니다. (발주번호 "_s + h.발주번호 + u")"_s, MsgIcon::Warning);
            continue;
        }
        h.작업구분 = 2;
        h.UpDate();
    }
    reload();
}

void OrderListScreen::toggleMark()
{
    const auto keys = selectedOrders();
    if (keys.isEmpty())
        return;
    const int row = view()->currentIndex().row();
    // The new mark is the opposite of the current row's 발주 value and is applied to every selected
    // order: if the current row shows 1, all of them become unmarked. The loop stops at the first
    // failure.
    const bool placed = row >= 0 && m_model->value(row, u"발주"_s).toInt() == 1;
    for (const auto &k : keys)
        if (!cls발주전표::Action발주표시(k.first, k.second, !placed))
            break;
    m_model->reload();
    // The same row index is made current again after the reload.
    if (row >= 0)
        view()->setCurrentIndex(m_model->index(row, 0));
}

void OrderListScreen::makeSlips()
{
    const auto keys = selectedOrders();
    if (keys.isEmpty())
        return;
    // Unsaved detail edits are saved first, and a failed save stops the slips from being made.
    if (m_detail->isDirty() && !saveChanges())
        return;
    if (!ask(u"입고전표등록"_s, QString::number(keys.size()) + u"건의 발주서를 전표로 등록하시겠습니까?"_s))
        return;
    // The slips take the slip date picker's day, not the order dates.
    cls발주전표::Action전표발행(keys, StockUi::dateOf(m_slipDate));
    reload();
}

void OrderListScreen::print()
{
    if (m_number.isEmpty())
        return;
    // Only the order shown in the detail pane is printed, read by its date and number.
    OrderPrint::run(OrderPrint::orderLines(m_date, m_number), m_date, QString());
}
