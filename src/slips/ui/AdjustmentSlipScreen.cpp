/*
 * Edits stock adjustment slips through three areas: a header (work date, in/out kind, staff,
 * reason, memo), a grid of product lines, and a list of saved slips for a date range.
 * AdjustmentLineModel shows the AdjustmentSlip owned by the screen and writes edits straight into
 * it. It emits linesChanged so the screen redraws the item, quantity and amount totals. The header
 * widgets and the slip are kept in step by hand: takeHeader copies the widgets into the slip
 * before a product is added or the slip is saved, and showHeader copies the slip back after
 * clearing, loading or saving. The by-size variant shows an editable size column and adds an
 * export button.
 */
#include "slips/ui/AdjustmentSlipScreen.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "reports/ListPrints.h"
#include "reports/cls전표출력.h"
#include "slips/cls전표마스터.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- lines

AdjustmentLineModel::AdjustmentLineModel(AdjustmentSlip *slip, QObject *parent) : QAbstractTableModel(parent), m_slip(slip) {}

// There is one row per slip line plus a trailing entry row, so an empty slip still shows one row
// where a code can be typed. The model is flat, so child indexes have no rows.
int AdjustmentLineModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_slip->lines().size()) + 1; }
int AdjustmentLineModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant AdjustmentLineModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Existing lines are numbered from 1 and the trailing entry row is marked with an asterisk;
    // with 3 lines the headers read 1, 2, 3, *.
    if (o == Qt::Vertical)
        return section < m_slip->lines().size() ? QVariant(section + 1) : QVariant(u"*"_s);
    static const QStringList titles = {u"제품코드"_s, u"제품명"_s, u"규격"_s, u"사이즈"_s, u"현재고"_s,
                                       u"수량"_s,     u"단가"_s,   u"금액"_s, u"비고"_s};
    // QStringList::value returns an empty string for a section outside the nine titles, so an
    // unknown section gets a blank header rather than an out-of-range access.
    return titles.value(section);
}

QVariant AdjustmentLineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    // Size is right-aligned with the numeric columns. Alignment is answered before the row check
    // so the entry row's cells line up with those above it.
    const bool numeric = index.column() == Stock || index.column() == Qty || index.column() == Price || index.column() == Amount
        || index.column() == Size;
    if (role == Qt::TextAlignmentRole)
        return numeric ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // The trailing entry row has no line behind it, so every other role gives an empty value
    // there.
    if (row >= m_slip->lines().size())
        return {};
    const AdjustmentLine &l = m_slip->lines().at(row);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Code: return l.제품코드;
        case Name: return l.제품명;
        case Spec: return l.규격;
        case Size: return l.사이즈번호;
        case Stock: return StockUi::qty(l.현재고);
        case Qty: return StockUi::qty(l.수량);
        case Price: return l.단가.format();
        // Amount is not stored here; it is computed from the line each time it is drawn, which is
        // why setData repaints the whole row.
        case Amount: return l.금액().format();
        case Remark: return l.비고;
        default: return {};
        }
    }
    if (role == Qt::EditRole) {
        // Only columns that flags can make editable give an edit value. Price is handed to the
        // editor as the plain amount rather than its formatted display.
        switch (index.column()) {
        case Code: return l.제품코드;
        case Size: return l.사이즈번호;
        case Qty: return l.수량;
        case Price: return l.단가.toPlain();
        case Remark: return l.비고;
        default: return {};
        }
    }
    return {};
}

Qt::ItemFlags AdjustmentLineModel::flags(const QModelIndex &index) const
{
    // A code can be typed only in the trailing entry row, and quantity, price and remark only in
    // existing lines. Size is editable on existing lines only when the slip is by size. Name,
    // spec, stock and amount are never editable.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool last = index.row() >= m_slip->lines().size();
    switch (index.column()) {
    case Code:
        return last ? f | Qt::ItemIsEditable : f;
    case Size:
        return !last && m_slip->bySize() ? f | Qt::ItemIsEditable : f;
    case Qty:
    case Price:
    case Remark:
        return last ? f : f | Qt::ItemIsEditable;
    default:
        return f;
    }
}

bool AdjustmentLineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int row = index.row();
    // Typing a code in the entry row asks the slip to add a product. The whole model is reset
    // because the row count may change, and the reset happens even when the slip rejects the key.
    if (index.column() == Code) {
        const QString key = value.toString().trimmed();
        // A blank or whitespace-only code is ignored without touching the slip.
        if (key.isEmpty())
            return false;
        beginResetModel();
        const int added = m_slip->addProduct(key);
        endResetModel();
        emit linesChanged();
        // addProduct gives a negative row on failure, so the edit is reported as not accepted.
        return added >= 0;
    }
    switch (index.column()) {
    case Size:
        // If the slip refuses a size, the line stays as it was and no change signals are emitted.
        if (!m_slip->setSize(row, value.toInt()))
            return false;
        break;
    case Qty: {
        bool ok = false;
        // Thousands separators are stripped before parsing, so "1,250" becomes 1250. Text that
        // still fails to parse, such as "12a", raises a warning and leaves the line unchanged.
        const double q = QString(value.toString()).remove(u',').toDouble(&ok);
        if (!ok) {
            inform(u"메세지"_s, u"수량을 숫자로 입력하십시오."_s, MsgIcon::Warning);
            return false;
        }
        m_slip->setQuantity(row, q);
        break;
    }
    case Price: {
        bool ok = false;
        const Money m = Money::parse(value.toString(), &ok);
        if (!ok) {
            inform(u"메세지"_s, u"단가를 숫자로 입력하십시오."_s, MsgIcon::Warning);
            return false;
        }
        m_slip->setPrice(row, m);
        break;
    }
    case Remark:
        m_slip->setRemark(row, value.toString());
        break;
    default:
        return false;
    }
    // The whole row is repainted, not just the edited cell, because the Amount column depends on
    // quantity and price.
    emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
    emit linesChanged();
    return true;
}

// Redraws every row from the slip after the slip was changed outside the model (cleared, loaded,
// saved, or a line added or removed), and lets listeners refresh the totals.
void AdjustmentLineModel::refresh()
{
    beginResetModel();
    endResetModel();
    emit linesChanged();
}

// ---------------------------------------------------------------- screen

AdjustmentSlipScreen::AdjustmentSlipScreen(bool bySize, QWidget *parent) : QWidget(parent), m_bySize(bySize), m_slip(bySize)
{
    setObjectName(bySize ? u"frm조정전표관리_사이즈"_s : u"frm조정전표관리"_s);
    setWindowTitle(bySize ? u"조정전표관리(사이즈)"_s : u"조정전표관리"_s);
    auto *lay = new QVBoxLayout(this);

    // Header.
    auto *head = new QGroupBox(u"조정전표"_s, this);
    auto *h1 = new QHBoxLayout(head);
    h1->addWidget(new QLabel(u"작업일자"_s, head));
    m_date = StockUi::dateEdit(head, u"dtp작업일자"_s, m_slip.작업일자);
    h1->addWidget(m_date);
    m_in = new QRadioButton(u"조정입고"_s, head);
    m_in->setObjectName(u"opt조정입고"_s);
    m_out = new QRadioButton(u"조정출고"_s, head);
    m_out->setObjectName(u"opt조정출고"_s);
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(m_in);
    kinds->addButton(m_out);
    h1->addWidget(m_in);
    h1->addWidget(m_out);
    h1->addWidget(new QLabel(u"담당자"_s, head));
    m_staff = StockUi::staffCombo(head, u"cbo담당자"_s);
    h1->addWidget(m_staff);
    h1->addWidget(new QLabel(u"사유"_s, head));
    m_reason = new QComboBox(head);
    m_reason->setObjectName(u"cbo조정사유"_s);
    for (const auto &r : AdjustmentSlip::reasons())
        m_reason->addItem(r.second, r.first);
    h1->addWidget(m_reason);
    h1->addWidget(new QLabel(u"비고"_s, head));
    m_memo = new QLineEdit(head);
    m_memo->setObjectName(u"txt비고"_s);
    m_memo->setMaxLength(100);
    h1->addWidget(m_memo, 1);
    m_number = new QLabel(head);
    m_number->setObjectName(u"lbl전표번호"_s);
    m_number->setMinimumWidth(110);
    h1->addWidget(m_number);
    lay->addWidget(head);
    // The date edit writes straight into the slip and resets the grid. showHeader blocks this
    // signal while it sets the date, so loading a slip does not write the date back.
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        m_slip.setWorkDate(StockUi::dateOf(m_date));
        m_lines->refresh();
    });

    auto *split = new QSplitter(Qt::Vertical, this);
    // Lines.
    auto *linesBox = new QWidget(split);
    auto *lv = new QVBoxLayout(linesBox);
    lv->setContentsMargins(0, 0, 0, 0);
    auto *entry = new QHBoxLayout;
    entry->addWidget(new QLabel(u"상품코드/바코드"_s, linesBox));
    m_code = new QLineEdit(linesBox);
    m_code->setObjectName(u"txt상품코드"_s);
    m_code->setPlaceholderText(u"코드, 바코드, 약어 입력 후 Enter"_s);
    entry->addWidget(m_code, 1);
    // Enter on an empty code box opens the product search instead. After a typed code, the box is
    // cleared only when the product was added, so rejected text stays in place to correct.
    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        if (m_code->text().trimmed().isEmpty())
            return searchProduct();
        if (addProduct(m_code->text()))
            m_code->clear();
    });
    m_totals = new QLabel(linesBox);
    m_totals->setObjectName(u"lbl합계"_s);
    entry->addWidget(m_totals);
    lv->addLayout(entry);
    m_lines = new AdjustmentLineModel(&m_slip, this);
    m_grid = new QTableView(linesBox);
    m_grid->setObjectName(u"grd상품"_s);
    m_grid->setModel(m_lines);
    StockUi::setupTable(m_grid, true);
    // The size column stays in the model but is hidden in the plain variant. The Enter order
    // passed below includes Size only in the by-size variant, to match.
    m_grid->setColumnHidden(AdjustmentLineModel::Size, !bySize);
    m_grid->horizontalHeader()->setSectionResizeMode(AdjustmentLineModel::Name, QHeaderView::Stretch);
    m_grid->setColumnWidth(AdjustmentLineModel::Code, 120);
    m_grid->setColumnWidth(AdjustmentLineModel::Remark, 140);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    new GridEnterMover(m_grid, bySize ? QList<int>{AdjustmentLineModel::Code, AdjustmentLineModel::Size, AdjustmentLineModel::Qty,
                                                   AdjustmentLineModel::Price, AdjustmentLineModel::Remark}
                                      : QList<int>{AdjustmentLineModel::Code, AdjustmentLineModel::Qty, AdjustmentLineModel::Price,
                                                   AdjustmentLineModel::Remark});
    lv->addWidget(m_grid, 1);
    // Every change the model reports, whether an edit or a reset, updates the totals label.
    connect(m_lines, &AdjustmentLineModel::linesChanged, this, &AdjustmentSlipScreen::updateTotals);

    // Slip list.
    auto *listBox = new QGroupBox(u"조정전표 목록"_s, split);
    auto *sv = new QVBoxLayout(listBox);
    auto *sr = new QHBoxLayout;
    sr->addWidget(new QLabel(u"기간"_s, listBox));
    // The list period defaults to the 30 days ending at the work date from Clock.
    m_from = StockUi::dateEdit(listBox, u"dtp시작일자"_s, WorkDate::addDays(Clock::workDate(), -30));
    m_to = StockUi::dateEdit(listBox, u"dtp종료일자"_s, Clock::workDate());
    sr->addWidget(m_from);
    sr->addWidget(new QLabel(u"~"_s, listBox));
    sr->addWidget(m_to);
    m_searchKey = new QComboBox(listBox);
    m_searchKey->setObjectName(u"cbo검색구분"_s);
    m_searchKey->addItems({u"전체"_s, u"상품비고"_s, u"상품명"_s, u"전표비고"_s});
    sr->addWidget(m_searchKey);
    m_searchText = new QLineEdit(listBox);
    m_searchText->setObjectName(u"txt검색어"_s);
    sr->addWidget(m_searchText, 1);
    connect(m_searchText, &QLineEdit::returnPressed, this, &AdjustmentSlipScreen::reloadList);
    sv->addLayout(sr);
    m_list = new QueryListModel(this);
    // Each entry pairs a result column name with its header. 사유명 is not produced by listQuery
    // itself but is spliced into the SQL by reloadList.
    m_list->setColumns({{u"작업일자"_s, u"작업일자"_s, ListColumn::Date},
                        {u"전표번호"_s, u"전표번호"_s},
                        {u"구분"_s, u"구분"_s},
                        {u"사유명"_s, u"사유"_s},
                        {u"총수량"_s, u"수량"_s, ListColumn::Number},
                        {u"거래금액"_s, u"금액"_s, ListColumn::Money},
                        {u"담당자명"_s, u"담당자"_s},
                        {u"비고"_s, u"비고"_s}});
    m_listView = new QTableView(listBox);
    m_listView->setObjectName(u"grd전표목록"_s);
    m_listView->setModel(m_list);
    StockUi::setupTable(m_listView, false);
    m_listView->setSortingEnabled(true);
    // Clearing the sort indicator keeps the rows in the order the query returns until a header is
    // clicked.
    m_listView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Activating a row loads that slip by its work date and number, replacing whatever is being
    // edited without asking.
    connect(m_listView, &QTableView::activated, this, [this](const QModelIndex &i) {
        openSlip(m_list->value(i.row(), u"작업일자"_s).toString(), m_list->value(i.row(), u"전표번호"_s).toString());
    });
    sv->addWidget(m_listView, 1);
    split->addWidget(linesBox);
    split->addWidget(listBox);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    lay->addWidget(split, 1);

    // Commands.
    auto *cmds = new QHBoxLayout;
    cmds->addWidget(UiStyle::keyButton(this, u"cmd추가"_s, u"신규"_s, QKeySequence(Qt::Key_F2), [this] { newSlip(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd상품추가"_s, u"상품검색"_s, QKeySequence(Qt::Key_F3), [this] { searchProduct(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd상품삭제"_s, u"상품삭제"_s, QKeySequence(Qt::Key_F4), [this] { removeLine(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5), [this] { save(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd삭제"_s, u"전표삭제"_s, QKeySequence(Qt::Key_F6), [this] { deleteSlip(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd인쇄"_s, u"인쇄"_s, QKeySequence(Qt::Key_F7), [this] { print(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F8), [this] { reloadList(); }, UiStyle::KeyLook::Slip));
    if (bySize)
        cmds->addWidget(UiStyle::keyButton(this, u"cmd엑셀"_s, u"엑셀"_s, QKeySequence(Qt::Key_F9), [this] { exportList(); }, UiStyle::KeyLook::Slip));
    cmds->addStretch(1);
    cmds->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(), [this] { UiStyle::closeScreen(this); }, UiStyle::KeyLook::Slip));
    lay->addLayout(cmds);

    // The header of the empty slip, the zero totals and the list for the default period are all
    // shown before focus goes to the code box.
    showHeader();
    updateTotals();
    reloadList();
    resize(1000, 660);
    setTabOrder(m_date, m_in);
    m_code->setFocus();
}

void AdjustmentSlipScreen::showHeader()
{
    // Without the blocker, setting the date would fire dateChanged, write the date back into the
    // slip and reset the grid.
    const QSignalBlocker b(m_date);
    StockUi::setDate(m_date, m_slip.작업일자);
    (m_slip.전표종류 == 4 ? m_in : m_out)->setChecked(true);
    StockUi::selectData(m_staff, m_slip.담당코드);
    StockUi::selectData(m_reason, m_slip.조정전표사유);
    m_memo->setText(m_slip.비고);
    // An unsaved slip shows a placeholder instead of a number.
    m_number->setText(m_slip.isNew() ? u"새 전표"_s : u"No. "_s + m_slip.전표번호);
}

void AdjustmentSlipScreen::takeHeader()
{
    m_slip.작업일자 = StockUi::dateOf(m_date);
    // This is the inverse of showHeader: the in button maps to kind 4 and anything else to 5, so a
    // slip loaded with any other kind is written back as 5.
    m_slip.전표종류 = m_in->isChecked() ? 4 : 5;
    m_slip.담당코드 = m_staff->currentData().toString();
    m_slip.조정전표사유 = m_reason->currentData().toInt();
    m_slip.비고 = m_memo->text();
}

void AdjustmentSlipScreen::updateTotals()
{
    m_totals->setText(u"품목 "_s + QString::number(m_slip.lines().size()) + u"   수량 "_s + StockUi::qty(m_slip.totalQuantity())
                      + u"   금액 "_s + m_slip.totalAmount().format());
}

void AdjustmentSlipScreen::newSlip()
{
    // The slip is cleared first, then the header and grid are redrawn from it, so the widgets show
    // the cleared values.
    m_slip.clear();
    showHeader();
    m_lines->refresh();
    m_code->setFocus();
}

bool AdjustmentSlipScreen::addProduct(const QString &key)
{
    // The header is copied into the slip first so the slip holds the current date, kind, staff and
    // reason when the line is added.
    takeHeader();
    const int row = m_slip.addProduct(key);
    // The grid is reset even on failure so it always matches the slip.
    m_lines->refresh();
    if (row < 0)
        return false;
    // On success the cursor moves to the quantity cell of the returned row.
    const QModelIndex q = m_lines->index(row, AdjustmentLineModel::Qty);
    m_grid->setCurrentIndex(q);
    m_grid->scrollTo(q);
    return true;
}

void AdjustmentSlipScreen::searchProduct()
{
    // The dialog starts from whatever is in the code box. An empty result means nothing was
    // picked.
    const QString code = ProductPickDialog::pick(this, m_code->text().trimmed());
    if (!code.isEmpty() && addProduct(code)) {
        m_code->clear();
        m_grid->setFocus();
    }
}

void AdjustmentSlipScreen::removeLine()
{
    const int row = m_grid->currentIndex().row();
    // No selection and the trailing entry row both count as nothing selected.
    if (row < 0 || row >= m_slip.lines().size()) {
        inform(u"상품삭제"_s, u"삭제할 상품을 선택하십시오."_s);
        return;
    }
    if (m_slip.removeLine(row))
        m_lines->refresh();
}

bool AdjustmentSlipScreen::save()
{
    takeHeader();
    // A failed save changes nothing on screen. The header is redrawn only after success, so the
    // newly assigned number appears.
    if (!m_slip.save())
        return false;
    inform(u"메세지"_s, u"조정전표가 저장되었습니다. (No. "_s + m_slip.전표번호 + u")"_s);
    showHeader();
    m_lines->refresh();
    reloadList();
    return true;
}

bool AdjustmentSlipScreen::deleteSlip()
{
    // By default the open slip is the one deleted. If the saved-slip list has focus and a current
    // row, that row's slip is deleted instead.
    QString date = m_slip.전표일자, number = m_slip.전표번호;
    const QModelIndex i = m_listView->currentIndex();
    if (m_listView->hasFocus() && i.isValid()) {
        date = m_list->value(i.row(), u"작업일자"_s).toString();
        number = m_list->value(i.row(), u"전표번호"_s).toString();
    }
    // An unsaved slip, with nothing chosen in the list, has no number and so nothing to delete.
    if (number.isEmpty()) {
        inform(u"메세지"_s, u"삭제할 조정전표를 선택하십시오."_s);
        return false;
    }
    if (!AdjustmentSlip::deleteSlip(date, number))
        return false;
    // When the deleted slip is the one being edited, the editor is cleared so it no longer holds
    // the removed number.
    if (number == m_slip.전표번호 && date == m_slip.전표일자)
        newSlip();
    reloadList();
    return true;
}

void AdjustmentSlipScreen::print()
{
    // The report is looked up by date and number, so only a saved slip can be printed.
    if (m_slip.isNew()) {
        inform(u"메세지"_s, u"저장된 전표를 선택한 후 인쇄하십시오."_s);
        return;
    }
    cls전표출력::proc조정전표출력(m_slip.전표일자, m_slip.전표번호);
}

void AdjustmentSlipScreen::exportList()
{
    cls전표마스터 h;
    // The export uses the same period, search key and text as the list, and is titled with the
    // period as from ~ to.
    const RecordList rows = h.DataLoad조정전표(m_searchKey->currentIndex(), StockUi::dateOf(m_from), StockUi::dateOf(m_to), m_searchText->text());
    SlipExports::Proc조정전표엑셀(rows, WorkDate::show(StockUi::dateOf(m_from)) + u" ~ "_s + WorkDate::show(StockUi::dateOf(m_to)));
}

void AdjustmentSlipScreen::reloadList()
{
    QString sql;
    QVariantList b;
    // listQuery fills in the SQL text and its bound values. When it returns false, the list keeps
    // its previous contents.
    if (!AdjustmentSlip::listQuery(m_searchKey->currentIndex(), StockUi::dateOf(m_from), StockUi::dateOf(m_to), m_searchText->text(), &sql, &b))
        return;
    // Reason names come from the code list, not from the database.
    QString cases = u"CASE h.조정전표사유"_s;
    for (const auto &r : AdjustmentSlip::reasons())
        cases += u" WHEN "_s + QString::number(r.first) + u" THEN '"_s + r.second + u"'"_s;
    cases += u" ELSE '' END AS 사유명, "_s;
    // The CASE text is inserted after each occurrence of "h.조정전표사유, " in the SQL. If that exact
    // text is absent, nothing is inserted and the 사유명 column is missing from the list.
    sql.replace(u"h.조정전표사유, "_s, u"h.조정전표사유, "_s + cases);
    m_list->setQuery(sql, b);
}

bool AdjustmentSlipScreen::openSlip(const QString &date, const QString &number)
{
    // When the load fails, the header and grid are not redrawn.
    if (!m_slip.load(date, number)) {
        inform(u"메세지"_s, u"조정전표를 찾을 수 없습니다."_s);
        return false;
    }
    showHeader();
    m_lines->refresh();
    return true;
}
