/*
 * Edits warehouse in/out slips and prints them. The screen shows a header with the date, the
 * direction, the staff member, m_partner and m_reason; a grid of product lines with a trailing row
 * where a new code is typed; a searchable list of saved slips; and F-key commands.
 * WarehouseSlipScreen owns the slip object m_slip, and WarehouseLineModel reads and changes the
 * slip's lines through a pointer to it. showHeader copies the slip into the header widgets, and
 * takeHeader copies the widgets back into the slip; takeHeader runs before a product is added or
 * the slip is saved. Every line change ends in linesChanged, which redraws the totals, and a slip
 * for which isIssued holds takes no edits.
 */
#include "slips/ui/WarehouseSlipScreen.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "slips/cls창고입출전표.h"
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
#include <QSqlQuery>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- print

ReportResult WarehousePrints::proc창고전표출력(const QString &date, const QString &number)
{
    cls창고입출전표 h;
    // RecordSelect loads the header; without a header there is nothing to print, and the report
    // never opens.
    if (!h.RecordSelect(date, number)) {
        inform(u"출력오류"_s, u"출력할 창고입출전표가 없습니다."_s, MsgIcon::Warning);
        return ReportResult::Failed;
    }
    ReportRequest rq;
    rq.reportFile = u"창고전표"_s;
    // The column declaration follows the order of each row built below: serial, code, name, moved
    // quantity, remark.
    rq.columns = u"일련번호 long, 제품코드 text(20), 제품명 text(50), 이동수량 double, 비고 text(50)"_s;
    rq.windowTitle = u"창고전표"_s;
    try {
        // Lines are read with the keys of the loaded header, deleted lines are left out, and the
        // rows come in serial order.
        QSqlQuery q = Db::run(u"SELECT 일련번호, 제품코드, 제품명, 이동수량, 비고 FROM 창고입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0 "
                              "ORDER BY 일련번호"_s,
                              {h.작업일자, h.전표번호});
        while (q.next())
            rq.rows << QVariantList{q.value(0).toLongLong(), ValueUtility::text(q.value(1)), ValueUtility::text(q.value(2)),
                                    q.value(3).toDouble(), ValueUtility::text(q.value(4))};
    } catch (const SqlError &e) {
        // A query error is shown, and the print ends as failed.
        inform(u"출력오류"_s, e.text, MsgIcon::Warning);
        return ReportResult::Failed;
    }
    // 이동구분 1 picks the first title; any other value picks the second.
    const QString kind = h.이동구분 == 1 ? u"(창 고 입 고) 전 표"_s : u"(창 고 출 고) 전 표"_s;
    // 조회기간 joins the shown date, "  No." with the number, and the reason only when it is not
    // empty.
    rq.formulas = {{u"타이틀"_s, kind},
                   {u"매장명"_s, settings().store.text(u"OfficeName"_s)},
                   {u"조회기간"_s, WorkDate::show(h.작업일자) + u"  No."_s + h.전표번호 + (h.작업사유.isEmpty() ? QString() : u"  "_s + h.작업사유)}};
    return Report::run(rq);
}

// ---------------------------------------------------------------- lines

WarehouseLineModel::WarehouseLineModel(WarehouseSlipEntry *slip, bool bySize, QObject *parent)
    : QAbstractTableModel(parent), m_slip(slip), m_bySize(bySize)
{
}

int WarehouseLineModel::rowCount(const QModelIndex &parent) const
{
    // There is one extra row for typing a new code unless the slip is issued: 3 lines give 4 rows,
    // or 3 rows when the slip is issued.
    return parent.isValid() ? 0 : int(m_slip->lines().size()) + (m_slip->isIssued() ? 0 : 1);
}
int WarehouseLineModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant WarehouseLineModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return section < m_slip->lines().size() ? QVariant(section + 1) : QVariant(u"*"_s);
    const QStringList titles = {u"제품코드"_s, u"제품명"_s, m_bySize ? u"사이즈"_s : u"규격"_s, u"창고재고"_s, u"이동수량"_s, u"비고"_s};
    return titles.value(section);
}

QVariant WarehouseLineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const bool numeric = index.column() == Stock || index.column() == Qty;
    // Alignment is answered before the row check, so the empty entry row is aligned like the other
    // rows.
    if (role == Qt::TextAlignmentRole)
        return numeric ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // The entry row has no data of its own.
    if (index.row() >= m_slip->lines().size())
        return {};
    const WarehouseLine &l = m_slip->lines().at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Code: return l.제품코드;
        case Name: return l.제품명;
        case Spec: return l.규격;
        // Display text goes through StockUi::qty, while EditRole below gives the raw number, so
        // the editor starts from a plain value.
        case Stock: return StockUi::qty(l.창고재고);
        case Qty: return StockUi::qty(l.이동수량);
        case Remark: return l.비고;
        default: return {};
        }
    }
    if (role == Qt::EditRole) {
        switch (index.column()) {
        case Qty: return l.이동수량;
        case Remark: return l.비고;
        default: return {};
        }
    }
    return {};
}

Qt::ItemFlags WarehouseLineModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // An issued slip makes every cell read-only.
    if (m_slip->isIssued())
        return f;
    const bool last = index.row() >= m_slip->lines().size();
    // A code can be typed only on the entry row; existing lines change only by quantity and
    // remark, which the entry row lacks.
    if (index.column() == Code)
        return last ? f | Qt::ItemIsEditable : f;
    if (index.column() == Qty || index.column() == Remark)
        return last ? f : f | Qt::ItemIsEditable;
    return f;
}

bool WarehouseLineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int row = index.row();
    if (index.column() == Code) {
        // A blank code is refused, and the typed text is dropped.
        const QString key = value.toString().trimmed();
        if (key.isEmpty())
            return false;
        // The model is reset around the call because addProduct may change the number of lines,
        // and the entry row moves with them.
        beginResetModel();
        const int added = m_slip->addProduct(key);
        endResetModel();
        emit linesChanged();
        // The result is true only when the slip took the product; -1 means the slip refused it.
        return added >= 0;
    }
    if (index.column() == Qty) {
        bool ok = false;
        // Group commas are removed first, so "1,200" reads as 1200; any other non-numeric text
        // warns and keeps the old quantity.
        const double q = QString(value.toString()).remove(u',').toDouble(&ok);
        if (!ok) {
            inform(u"메세지"_s, u"수량을 숫자로 입력하십시오."_s, MsgIcon::Warning);
            return false;
        }
        m_slip->setQuantity(row, q);
    } else if (index.column() == Remark) {
        m_slip->setRemark(row, value.toString());
    } else {
        return false;
    }
    // The whole row is repainted, and the totals are redrawn through linesChanged.
    emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
    emit linesChanged();
    return true;
}

void WarehouseLineModel::refresh()
{
    // A full reset follows any change the slip made on its own: load, clear, save, removal or a
    // new work date.
    beginResetModel();
    endResetModel();
    emit linesChanged();
}

// ---------------------------------------------------------------- screen

WarehouseSlipScreen::WarehouseSlipScreen(bool bySize, QWidget *parent) : QWidget(parent)
{
    setObjectName(bySize ? u"frm창고전표관리_사이즈"_s : u"frm창고전표관리"_s);
    setWindowTitle(bySize ? u"창고전표관리(사이즈)"_s : u"창고전표관리"_s);
    auto *lay = new QVBoxLayout(this);

    auto *head = new QGroupBox(u"창고입출전표"_s, this);
    auto *hv = new QVBoxLayout(head);
    auto *h1 = new QHBoxLayout;
    h1->addWidget(new QLabel(u"작업일자"_s, head));
    m_date = StockUi::dateEdit(head, u"dtp작업일자"_s, m_slip.작업일자);
    h1->addWidget(m_date);
    m_in = new QRadioButton(u"창고입고"_s, head);
    m_in->setObjectName(u"opt창고입고"_s);
    m_out = new QRadioButton(u"창고출고"_s, head);
    m_out->setObjectName(u"opt창고출고"_s);
    // The group keeps at most one of the two directions checked.
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(m_in);
    kinds->addButton(m_out);
    h1->addWidget(m_in);
    h1->addWidget(m_out);
    h1->addWidget(new QLabel(u"담당자"_s, head));
    m_staff = StockUi::staffCombo(head, u"cbo담당자"_s);
    h1->addWidget(m_staff);
    h1->addStretch(1);
    m_number = new QLabel(head);
    m_number->setObjectName(u"lbl전표번호"_s);
    h1->addWidget(m_number);
    hv->addLayout(h1);
    auto *h2 = new QHBoxLayout;
    h2->addWidget(new QLabel(u"거래처"_s, head));
    m_partner = new QLineEdit(head);
    m_partner->setObjectName(u"txt거래처코드"_s);
    m_partner->setMaximumWidth(110);
    h2->addWidget(m_partner);
    m_partnerName = new QLabel(head);
    m_partnerName->setMinimumWidth(160);
    h2->addWidget(m_partnerName);
    // Leaving the code field looks up the name shown beside it.
    connect(m_partner, &QLineEdit::editingFinished, this, &WarehouseSlipScreen::showPartner);
    h2->addWidget(new QLabel(u"작업사유"_s, head));
    m_reason = new QLineEdit(head);
    m_reason->setObjectName(u"txt작업사유"_s);
    m_reason->setMaxLength(100);
    h2->addWidget(m_reason, 1);
    hv->addLayout(h2);
    lay->addWidget(head);
    // Changing the date writes the slip's work date at once and redraws the lines; showHeader
    // blocks this signal when it sets the date itself.
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        m_slip.setWorkDate(StockUi::dateOf(m_date));
        m_lines->refresh();
    });

    auto *split = new QSplitter(Qt::Vertical, this);
    auto *linesBox = new QWidget(split);
    auto *lv = new QVBoxLayout(linesBox);
    lv->setContentsMargins(0, 0, 0, 0);
    auto *entry = new QHBoxLayout;
    entry->addWidget(new QLabel(u"상품코드/바코드"_s, linesBox));
    m_code = new QLineEdit(linesBox);
    m_code->setObjectName(u"txt상품코드"_s);
    m_code->setPlaceholderText(u"코드, 바코드, 약어 입력 후 Enter"_s);
    entry->addWidget(m_code, 1);
    // An empty field opens the product search. The field is cleared only when the code was added,
    // so a refused code stays there to be corrected.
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
    m_lines = new WarehouseLineModel(&m_slip, bySize, this);
    m_grid = new QTableView(linesBox);
    m_grid->setObjectName(u"grd상품"_s);
    m_grid->setModel(m_lines);
    StockUi::setupTable(m_grid, true);
    m_grid->horizontalHeader()->setSectionResizeMode(WarehouseLineModel::Name, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->setColumnWidth(WarehouseLineModel::Code, 120);
    m_grid->setColumnWidth(WarehouseLineModel::Remark, 160);
    // Enter walks the code, quantity and remark cells and then the next row, matching the cells
    // the model lets the user edit.
    new GridEnterMover(m_grid, {WarehouseLineModel::Code, WarehouseLineModel::Qty, WarehouseLineModel::Remark});
    lv->addWidget(m_grid, 1);
    connect(m_lines, &WarehouseLineModel::linesChanged, this, &WarehouseSlipScreen::updateTotals);

    auto *listBox = new QGroupBox(u"창고입출전표 목록"_s, split);
    auto *sv = new QVBoxLayout(listBox);
    auto *sr = new QHBoxLayout;
    sr->addWidget(new QLabel(u"기간"_s, listBox));
    // The list starts with the 30 days up to the work date.
    m_from = StockUi::dateEdit(listBox, u"dtp시작일자"_s, WorkDate::addDays(Clock::workDate(), -30));
    m_to = StockUi::dateEdit(listBox, u"dtp종료일자"_s, Clock::workDate());
    sr->addWidget(m_from);
    sr->addWidget(new QLabel(u"~"_s, listBox));
    sr->addWidget(m_to);
    m_searchKey = new QComboBox(listBox);
    m_searchKey->setObjectName(u"cbo검색구분"_s);
    // The index of the chosen item is the key that reloadList passes to confirmLongSearch and
    // listQuery, so the order of these entries decides the key.
    m_searchKey->addItems({u"전체"_s, u"이동구분(0 출고/1 입고)"_s, u"매출전표 발행분"_s, u"입고전표 발행분"_s, u"직접입력분"_s, u"작업사유"_s,
                           u"제품코드"_s, u"상품비고"_s, u"거래처명"_s});
    sr->addWidget(m_searchKey);
    m_searchText = new QLineEdit(listBox);
    m_searchText->setObjectName(u"txt검색어"_s);
    sr->addWidget(m_searchText, 1);
    connect(m_searchText, &QLineEdit::returnPressed, this, &WarehouseSlipScreen::reloadList);
    sv->addLayout(sr);
    m_list = new QueryListModel(this);
    m_list->setColumns({{u"작업일자"_s, u"작업일자"_s, ListColumn::Date},
                        {u"전표번호"_s, u"전표번호"_s},
                        {u"이동구분명"_s, u"구분"_s},
                        {u"거래처명"_s, u"거래처"_s},
                        {u"품목수"_s, u"품목"_s, ListColumn::Integer},
                        {u"총수량"_s, u"수량"_s, ListColumn::Number},
                        {u"담당자명"_s, u"담당자"_s},
                        {u"전표참조키"_s, u"발행전표"_s},
                        {u"작업사유"_s, u"작업사유"_s}});
    m_listView = new QTableView(listBox);
    m_listView->setObjectName(u"grd전표목록"_s);
    m_listView->setModel(m_list);
    StockUi::setupTable(m_listView, false);
    m_listView->setSortingEnabled(true);
    // Sorting is on, but no column is marked, so the list shows the query's order until a header
    // is clicked.
    m_listView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Activating a row opens that slip by its date and number.
    connect(m_listView, &QTableView::activated, this, [this](const QModelIndex &i) {
        openSlip(m_list->value(i.row(), u"작업일자"_s).toString(), m_list->value(i.row(), u"전표번호"_s).toString());
    });
    sv->addWidget(m_listView, 1);
    split->addWidget(linesBox);
    split->addWidget(listBox);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    lay->addWidget(split, 1);

    auto *cmds = new QHBoxLayout;
    cmds->addWidget(UiStyle::keyButton(this, u"cmd추가"_s, u"신규"_s, QKeySequence(Qt::Key_F2), [this] { newSlip(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd상품추가"_s, u"상품검색"_s, QKeySequence(Qt::Key_F3), [this] { searchProduct(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd상품삭제"_s, u"상품삭제"_s, QKeySequence(Qt::Key_F4), [this] { removeLine(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5), [this] { save(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd삭제"_s, u"전표삭제"_s, QKeySequence(Qt::Key_F6), [this] { deleteSlip(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd인쇄"_s, u"인쇄"_s, QKeySequence(Qt::Key_F7), [this] { print(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F8), [this] { reloadList(); }, UiStyle::KeyLook::Slip));
    cmds->addStretch(1);
    // The close button has no shortcut key.
    cmds->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(), [this] { UiStyle::closeScreen(this); }, UiStyle::KeyLook::Slip));
    lay->addLayout(cmds);

    // These calls run only after every widget exists, because they fill the header, the totals
    // label and the list.
    showHeader();
    updateTotals();
    reloadList();
    resize(1000, 660);
    m_code->setFocus();
}

void WarehouseSlipScreen::showPartner()
{
    // An empty code clears the name without a query; otherwise the name is looked up by the exact
    // code.
    const QString code = m_partner->text().trimmed();
    m_partnerName->setText(code.isEmpty() ? QString()
                                          : ValueUtility::text(Db::scalar(u"SELECT 거래처명 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {code})));
}

void WarehouseSlipScreen::showHeader()
{
    // Blocks dateChanged so that setting the date here does not write it back into the slip or
    // refresh the lines.
    const QSignalBlocker b(m_date);
    StockUi::setDate(m_date, m_slip.작업일자);
    (m_slip.이동구분 == 1 ? m_in : m_out)->setChecked(true);
    StockUi::selectData(m_staff, m_slip.담당자코드);
    m_partner->setText(m_slip.거래처코드);
    showPartner();
    m_reason->setText(m_slip.작업사유);
    QString n = m_slip.isNew() ? u"새 전표"_s : u"No. "_s + m_slip.전표번호;
    // An issued slip shows its 전표참조키 beside the number.
    if (m_slip.isIssued())
        n += u"  (자동발행: "_s + m_slip.전표참조키 + u")"_s;
    m_number->setText(n);
    // For issued slips the header fields and the code field are disabled; the grid is locked by
    // the model's flags.
    const bool editable = !m_slip.isIssued();
    for (QWidget *w : QList<QWidget *>{m_date, m_in, m_out, m_staff, m_partner, m_reason, m_code})
        w->setEnabled(editable);
}

void WarehouseSlipScreen::takeHeader()
{
    m_slip.작업일자 = StockUi::dateOf(m_date);
    // An unchecked in button maps to 0, matching showHeader.
    m_slip.이동구분 = m_in->isChecked() ? 1 : 0;
    m_slip.담당자코드 = m_staff->currentData().toString();
    m_slip.거래처코드 = m_partner->text().trimmed();
    m_slip.작업사유 = m_reason->text();
}

void WarehouseSlipScreen::updateTotals()
{
    // Counts the slip's lines, not the grid rows, so the entry row is not counted.
    m_totals->setText(u"품목 "_s + QString::number(m_slip.lines().size()) + u"   이동수량 "_s + StockUi::qty(m_slip.totalQuantity()));
}

void WarehouseSlipScreen::newSlip()
{
    m_slip.clear();
    showHeader();
    m_lines->refresh();
    m_code->setFocus();
}

bool WarehouseSlipScreen::addProduct(const QString &key)
{
    // For an issued slip nothing is added, and the result of Fun수정가능 is returned instead.
    if (m_slip.isIssued())
        return cls창고입출전표::Fun수정가능(m_slip.전표일자, m_slip.전표번호);
    // The header is taken first, so the slip holds the values on screen when the product is added.
    takeHeader();
    const int row = m_slip.addProduct(key);
    m_lines->refresh();
    if (row < 0)
        return false;
    // The cursor goes to the quantity of the returned row, ready for typing.
    const QModelIndex q = m_lines->index(row, WarehouseLineModel::Qty);
    m_grid->setCurrentIndex(q);
    m_grid->scrollTo(q);
    return true;
}

void WarehouseSlipScreen::searchProduct()
{
    if (m_slip.isIssued()) {
        cls창고입출전표::Fun수정가능(m_slip.전표일자, m_slip.전표번호);
        return;
    }
    // The code field's text seeds the search; a picked product is added, and focus then goes to
    // the grid.
    const QString code = ProductPickDialog::pick(this, m_code->text().trimmed());
    if (!code.isEmpty() && addProduct(code)) {
        m_code->clear();
        m_grid->setFocus();
    }
}

void WarehouseSlipScreen::removeLine()
{
    if (m_slip.isIssued()) {
        cls창고입출전표::Fun수정가능(m_slip.전표일자, m_slip.전표번호);
        return;
    }
    const int row = m_grid->currentIndex().row();
    // The entry row, whose index equals the line count, and the absence of a current cell both
    // fail this check.
    if (row < 0 || row >= m_slip.lines().size()) {
        inform(u"상품삭제"_s, u"삭제할 상품을 선택하십시오."_s);
        return;
    }
    if (m_slip.removeLine(row))
        m_lines->refresh();
}

bool WarehouseSlipScreen::save()
{
    // The header is taken before saving; if saving fails, the widgets are left as they are.
    takeHeader();
    if (!m_slip.save())
        return false;
    // After a save, the header shows the slip's number, and the list is reloaded.
    showHeader();
    m_lines->refresh();
    reloadList();
    return true;
}

bool WarehouseSlipScreen::deleteSlip()
{
    QString date = m_slip.전표일자, number = m_slip.전표번호;
    const QModelIndex i = m_listView->currentIndex();
    // With the list focused and a row marked, the listed slip is deleted instead of the open one.
    if (m_listView->hasFocus() && i.isValid()) {
        date = m_list->value(i.row(), u"작업일자"_s).toString();
        number = m_list->value(i.row(), u"전표번호"_s).toString();
    }
    // An empty number stops here with a message.
    if (number.isEmpty()) {
        inform(u"메세지"_s, u"삭제할 창고입출전표를 선택하십시오."_s);
        return false;
    }
    if (!WarehouseSlipEntry::deleteSlip(date, number))
        return false;
    // If the deleted slip is the one on screen, the screen starts a new slip.
    if (number == m_slip.전표번호 && date == m_slip.전표일자)
        newSlip();
    reloadList();
    return true;
}

void WarehouseSlipScreen::print()
{
    // Only a slip that is not new can be printed.
    if (m_slip.isNew()) {
        inform(u"메세지"_s, u"저장된 전표를 선택한 후 인쇄하십시오."_s);
        return;
    }
    WarehousePrints::proc창고전표출력(m_slip.전표일자, m_slip.전표번호);
}

void WarehouseSlipScreen::reloadList()
{
    const int key = m_searchKey->currentIndex();
    // confirmLongSearch may cancel the reload for the chosen key.
    if (!cls창고입출전표::confirmLongSearch(key))
        return;
    cls창고입출전표::ListQuery q;
    // listQuery builds the SQL and its binds from the key, the period and the search text; false
    // means the key has no query set up.
    if (!cls창고입출전표::listQuery(key, StockUi::dateOf(m_from), StockUi::dateOf(m_to), m_searchText->text(), &q)) {
        inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s);
        return;
    }
    m_list->setQuery(q.sql, q.binds);
}

bool WarehouseSlipScreen::openSlip(const QString &date, const QString &number)
{
    // On a failed load a message is shown, and the header and the grid are not redrawn.
    if (!m_slip.load(date, number)) {
        inform(u"메세지"_s, u"창고입출전표를 찾을 수 없습니다."_s);
        return false;
    }
    showHeader();
    m_lines->refresh();
    return true;
}
