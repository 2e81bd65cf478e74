/*
 * A screen for registering count sheets. The upper list shows the sheets of the month range
 * m_from..m_to, filtered by product name. The side box edits a sheet's period, place and kind. The
 * lower grid shows one sheet's entries through SheetEntriesModel over the m_sheet member. A sheet
 * is either only viewed or opened for editing, and m_shownCode remembers which sheet code is on
 * screen across list reloads. Each action that switches, deletes or aggregates the edited sheet
 * first goes through leaveEditing, which commits the cell editor, offers to save, closes m_sheet
 * and shows the same sheet read only again.
 */
#include "inventory/ui/StocktakeRegisterScreen.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/Shell.h"
#include "core/ui/UiStyle.h"
#include "inventory/Cls재고조사_전표.h"
#include "inventory/StocktakeComparison.h"
#include "inventory/cls재고조사_담당자.h"
#include "inventory/ui/StocktakeModels.h"
#include "reports/XlsxExport.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QApplication>
#include <QCloseEvent>
#include <QSignalBlocker>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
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

namespace {
// A month picker: periodOf reads only the year and month, so the day part of the date does not
// matter.
QDateEdit *monthEdit(QWidget *parent, const QString &name, const QDate &d)
{
    auto *e = new QDateEdit(d, parent);
    e->setObjectName(name);
    e->setDisplayFormat(u"yyyy-MM"_s);
    return e;
}
// Periods are six digits in yyyyMM form, so comparing them as strings orders them by time, as
// newSheet relies on.
QString periodOf(const QDateEdit *e) { return e->date().toString(u"yyyyMM"_s); }
}

StocktakeRegisterScreen::StocktakeRegisterScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm재고실사등록"_s);
    setWindowTitle(u"재고실사등록"_s);
    auto *lay = new QVBoxLayout(this);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(u"조사차수"_s, this));
    const QDate today = Clock::today();
    // The default range runs from two months back to the current month.
    m_from = monthEdit(this, u"dtp시작차수"_s, today.addMonths(-2));
    m_to = monthEdit(this, u"dtp종료차수"_s, today);
    search->addWidget(m_from);
    search->addWidget(new QLabel(u"~"_s, this));
    search->addWidget(m_to);
    search->addWidget(new QLabel(u"상품명"_s, this));
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(u"txt상품명"_s);
    connect(m_filter, &QLineEdit::returnPressed, this, [this] { reload(); });
    search->addWidget(m_filter, 1);
    search->addWidget(UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F8), [this] { reload(); }));
    lay->addLayout(search);

    auto *split = new QSplitter(Qt::Vertical, this);
    auto *top = new QWidget(split);
    auto *tl = new QHBoxLayout(top);
    tl->setContentsMargins(0, 0, 0, 0);
    m_sheets = new QueryListModel(this);
    // Column keys are the field names of the list query; 조사코드 is the key used everywhere to find a
    // row by sheet code.
    m_sheets->setColumns({{u"조사코드"_s, u"조사코드"_s},
                          {u"차수"_s, u"차수"_s},
                          {u"구분명"_s, u"구분"_s},
                          {u"장소"_s, u"장소"_s},
                          {u"처리명"_s, u"처리"_s},
                          {u"편집"_s, u"편집"_s},
                          {u"건수"_s, u"건수"_s, ListColumn::Integer},
                          {u"수량"_s, u"수량"_s, ListColumn::Number},
                          {u"집계일자"_s, u"집계일자"_s, ListColumn::Date}});
    m_sheetView = new QTableView(top);
    m_sheetView->setObjectName(u"grd조사전표"_s);
    m_sheetView->setModel(m_sheets);
    StockUi::setupTable(m_sheetView, false);
    m_sheetView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    StockUi::stretchColumn(m_sheetView, 3);
    // Fixed widths for the short columns; column 3 stretches instead.
    for (int c : {1, 2, 4, 5, 6})
        m_sheetView->setColumnWidth(c, 60);
    // Moving the current row only views a sheet; activating a row opens it for editing.
    connect(m_sheetView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) { showSheet(cur.row(), false); });
    connect(m_sheetView, &QTableView::activated, this, [this](const QModelIndex &i) { showSheet(i.row(), true); });
    tl->addWidget(m_sheetView, 3);

    auto *box = new QGroupBox(u"조사전표"_s, top);
    auto *g = new QGridLayout(box);
    g->addWidget(new QLabel(u"조사차수"_s, box), 0, 0);
    m_period = monthEdit(box, u"dtp조사차수"_s, today);
    g->addWidget(m_period, 0, 1);
    g->addWidget(new QLabel(u"조사장소"_s, box), 1, 0);
    m_place = new QLineEdit(box);
    m_place->setObjectName(u"txt장소"_s);
    g->addWidget(m_place, 1, 1);
    g->addWidget(new QLabel(u"조사구분"_s, box), 2, 0);
    m_kind = new QComboBox(box);
    m_kind->setObjectName(u"cbo구분"_s);
    // showSheet maps Warehouse to index 1, so the order of these items must stay the same.
    m_kind->addItem(u"매장"_s, StocktakeKind::Shop);
    m_kind->addItem(u"창고"_s, StocktakeKind::Warehouse);
    g->addWidget(m_kind, 2, 1);
    auto *sb = new QGridLayout;
    sb->addWidget(UiStyle::keyButton(this, u"cmd신규"_s, u"신규"_s, QKeySequence(Qt::Key_F2), [this] { newSheet(); }), 0, 0);
    sb->addWidget(UiStyle::keyButton(this, u"cmd편집"_s, u"편집"_s, QKeySequence(Qt::Key_F3), [this] { showSheet(m_sheetView->currentIndex().row(), true); }), 0, 1);
    sb->addWidget(UiStyle::keyButton(this, u"cmd수정"_s, u"전표수정"_s, QKeySequence(), [this] { changeSheet(); }), 1, 0);
    sb->addWidget(UiStyle::keyButton(this, u"cmd전표삭제"_s, u"전표삭제"_s, QKeySequence(), [this] { deleteSheet(); }), 1, 1);
    sb->addWidget(UiStyle::keyButton(this, u"cmd잠금해제"_s, u"잠금해제"_s, QKeySequence(), [this] { releaseLock(); }), 2, 0, 1, 2);
    g->addLayout(sb, 3, 0, 1, 2);
    g->setRowStretch(4, 1);
    tl->addWidget(box, 1);
    split->addWidget(top);

    auto *entries = new QGroupBox(u"조사상품"_s, split);
    auto *el = new QVBoxLayout(entries);
    auto *er = new QHBoxLayout;
    m_state = new QLabel(entries);
    m_state->setObjectName(u"lbl편집상태"_s);
    er->addWidget(m_state, 1);
    er->addWidget(new QLabel(u"조사일자"_s, entries));
    m_date = StockUi::dateEdit(entries, u"dtp조사일자"_s, Clock::workDate());
    er->addWidget(m_date);
    er->addWidget(new QLabel(u"담당자"_s, entries));
    m_staff = StockUi::staffCombo(entries, u"cbo담당자"_s);
    er->addWidget(m_staff);
    el->addLayout(er);
    auto *ar = new QHBoxLayout;
    ar->addWidget(new QLabel(u"상품코드/바코드"_s, entries));
    m_key = new QLineEdit(entries);
    m_key->setObjectName(u"txt상품코드"_s);
    m_key->setToolTip(u"상품코드나 바코드를 입력하고 Enter (수량에 +/- 를 입력하여 정정)"_s);
    connect(m_key, &QLineEdit::returnPressed, this, [this] { addByKey(); });
    ar->addWidget(m_key, 1);
    ar->addWidget(new QLabel(u"수량"_s, entries));
    // The quantity starts at 1, so a plain scan counts one piece.
    m_qty = new QLineEdit(u"1"_s, entries);
    m_qty->setObjectName(u"txt수량"_s);
    m_qty->setMaximumWidth(80);
    m_qty->setAlignment(Qt::AlignRight);
    // Enter in the quantity moves to the key field, so a quantity is typed first and then the
    // product is scanned.
    connect(m_qty, &QLineEdit::returnPressed, this, [this] { m_key->setFocus(); });
    ar->addWidget(m_qty);
    ar->addWidget(UiStyle::keyButton(this, u"cmd상품검색"_s, u"상품검색"_s, QKeySequence(Qt::Key_F4), [this] { pickProduct(); }));
    ar->addWidget(UiStyle::keyButton(this, u"cmd전자저울"_s, u"전자저울"_s, QKeySequence(), [this] { useScale(); }));
    ar->addWidget(UiStyle::keyButton(this, u"cmd핸디터미널"_s, u"핸디터미널"_s, QKeySequence(Qt::Key_F6), [this] { importTerminal(); }));
    el->addLayout(ar);
    // The model points at the m_sheet member, which lives as long as this screen.
    m_entriesModel = new SheetEntriesModel(&m_sheet, this);
    m_entryView = new QTableView(entries);
    m_entryView->setObjectName(u"grd조사상품"_s);
    m_entryView->setModel(m_entriesModel);
    StockUi::setupTable(m_entryView, true);
    StockUi::stretchColumn(m_entryView, SheetEntriesModel::ColName);
    new GridEnterMover(m_entryView, {SheetEntriesModel::ColQty, SheetEntriesModel::ColRemark});
    el->addWidget(m_entryView, 1);
    m_total = new QLabel(entries);
    m_total->setObjectName(u"lbl합계"_s);
    el->addWidget(m_total);
    split->addWidget(entries);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    lay->addWidget(split, 1);

    auto *cmds = new QHBoxLayout;
    cmds->addWidget(UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5), [this] { save(); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd상품삭제"_s, u"상품삭제"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { removeEntry(); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd편집종료"_s, u"편집종료"_s, QKeySequence(), [this] { leaveEditing(); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd집계"_s, u"집계"_s, QKeySequence(Qt::Key_F9), [this] { aggregate(); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd출력"_s, u"출력"_s, QKeySequence(Qt::Key_F7), [this] { print(); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd엑셀"_s, u"엑셀"_s, QKeySequence(), [this] { exportList(); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd재고조사"_s, u"재고조사"_s, QKeySequence(Qt::Key_F10),
                                       [] { Shell::instance().showScreen(u"frm재고실사조사"_s); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd이력"_s, u"이력"_s, QKeySequence(Qt::Key_F11),
                                       [] { Shell::instance().showScreen(u"frm재고실사이력"_s); }));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd환경설정"_s, u"환경설정"_s, QKeySequence(),
                                       [] { Shell::instance().showScreen(u"frm재고조사환경설정"_s); }));
    cmds->addStretch(1);
    cmds->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(), [this] { UiStyle::closeScreen(this); }));
    lay->addLayout(cmds);

    // reload sets a current row. Through the currentRowChanged connection made above, that row's
    // sheet is viewed before the labels are filled.
    reload();
    refreshEntries();
    resize(1000, 700);
    m_sheetView->setFocus();
}

// Ends any edit still open, without saving.
StocktakeRegisterScreen::~StocktakeRegisterScreen() { m_sheet.close(); }

void StocktakeRegisterScreen::closeEvent(QCloseEvent *e)
{
    // Closing is refused only when leaveEditing fails, that is when the user chose to save and the
    // save failed.
    if (!leaveEditing()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

bool StocktakeRegisterScreen::leaveEditing()
{
    commitEditor();
    if (m_sheet.isOpen() && m_sheet.isDirty()) {
        // If the user declines, the unsaved entries are dropped by the close below. If the save
        // fails, editing stays open and false is returned.
        if (ask(u"재고조사"_s, u"저장하지 않은 조사자료가 있습니다. 저장하시겠습니까?"_s) && !m_sheet.save())
            return false;
    }
    m_sheet.close();
    // The same sheet is shown again, read only, so the grid does not go blank.
    if (!m_shownCode.isEmpty())
        m_sheet.view(m_shownCode);
    refreshEntries();
    reloadSheets();
    return true;
}

void StocktakeRegisterScreen::reloadSheets()
{
    // The list keeps the sheet on screen as its current row.
    m_sheets->reload();
    const int row = m_shownCode.isEmpty() ? -1 : m_sheets->find(u"조사코드"_s, m_shownCode);
    if (row >= 0) {
        // Signals are blocked so that restoring the current row does not call showSheet again.
        const QSignalBlocker block(m_sheetView->selectionModel());
        m_sheetView->setCurrentIndex(m_sheets->index(row, 0));
        m_sheetView->selectRow(row);
    }
}

void StocktakeRegisterScreen::commitEditor()
{
    // A cell still being typed in is taken before the grid is read or reset.
    QWidget *f = QApplication::focusWidget();
    // Moving focus to the view makes the item delegate commit and close an open cell editor.
    if (f && f != m_entryView && m_entryView->isAncestorOf(f))
        m_entryView->setFocus();
}

void StocktakeRegisterScreen::reload()
{
    // The code is taken before the query runs, because setting the current row below calls
    // showSheet, which can change m_shownCode.
    const QString code = m_shownCode;
    const auto q = Cls재고조사_전표::listQuery(periodOf(m_from), periodOf(m_to), m_filter->text());
    m_sheets->setQuery(q.sql, q.binds);
    // If the remembered sheet is gone, find gives a negative row and qMax falls back to row 0.
    const int row = code.isEmpty() ? 0 : qMax(0, m_sheets->find(u"조사코드"_s, code));
    if (m_sheets->rowCount() > 0)
        m_sheetView->setCurrentIndex(m_sheets->index(row, 0));
}

void StocktakeRegisterScreen::showSheet(int row, bool edit)
{
    if (row < 0 || row >= m_sheets->totalRows())
        return;
    const QString code = m_sheets->value(row, u"조사코드"_s).toString();
    Cls재고조사_전표 s;
    if (!s.RecordSelect(code))
        return;
    // The period gets day "01" so it can be set as a date.
    StockUi::setDate(m_period, s.차수 + u"01"_s);
    m_place->setText(s.장소);
    m_kind->setCurrentIndex(s.구분 == StocktakeKind::Warehouse ? 1 : 0);
    // The sheet already open for editing is only recorded as shown; its entries are already on
    // screen.
    if (m_sheet.isOpen() && m_sheet.sheet().조사코드 == code) {
        m_shownCode = code;
        return;
    }
    if (!edit) {
        // While another sheet is open, viewing changes only the side box. The grid keeps the
        // edited sheet's entries, and m_shownCode is left unchanged.
        if (!m_sheet.isOpen()) {
            m_shownCode = code;
            m_sheet.view(code);
            refreshEntries();
        }
        return;
    }
    // Any current edit must end first; if that fails, nothing changes.
    if (!leaveEditing())
        return;
    m_shownCode = code;
    if (m_sheet.open(code)) {
        // The date and staff chosen when the sheet is opened are stamped on the sheet.
        m_sheet.조사일자 = StockUi::dateOf(m_date);
        m_sheet.담당자 = m_staff->currentData().toString();
        reloadSheets();
        m_key->setFocus();
    }
    // This runs even when open fails, so the label and grid show the state that results.
    refreshEntries();
}

void StocktakeRegisterScreen::refreshEntries()
{
    m_entriesModel->refresh();
    if (m_sheet.isOpen()) {
        const Cls재고조사_전표 &s = m_sheet.sheet();
        // The period is shown as yyyy-MM by splitting it after four characters.
        m_state->setText(u"편집중: "_s + s.조사코드 + u"  ("_s + s.차수.left(4) + u"-"_s + s.차수.mid(4) + u" "_s
                         + (s.구분 == StocktakeKind::Warehouse ? u"창고"_s : u"매장"_s) + u")  "_s + s.장소);
    } else {
        m_state->setText(m_shownCode.isEmpty() ? u"조사전표를 선택하고 [편집]을 누르십시오."_s
                                               : u"조사전표 "_s + m_shownCode + u" (보기) - 편집하려면 [편집]을 누르십시오."_s);
    }
    // The total adds up every entry's count, including aggregated entries.
    double qty = 0;
    for (const SheetEntry &e : m_sheet.entries())
        qty += e.조사수량;
    m_total->setText(u"전체건수: "_s + QString::number(m_sheet.entries().size()) + u" 건   조사수량 합계: "_s + StockUi::qty(qty));
}

bool StocktakeRegisterScreen::newSheet()
{
    if (!leaveEditing())
        return false;
    Cls재고조사_전표 s;
    s.차수 = periodOf(m_period);
    s.장소 = m_place->text().trimmed();
    s.구분 = m_kind->currentData().toInt();
    // 작업구분 is 0 here and 1 in changeSheet. s.조사코드 is read back after UpDate succeeds.
    s.작업구분 = 0;
    if (!s.UpDate())
        return false;
    m_shownCode = s.조사코드;
    // The list range is widened when needed, so the new sheet appears in the reloaded list.
    if (s.차수 < periodOf(m_from))
        m_from->setDate(m_period->date());
    if (s.차수 > periodOf(m_to))
        m_to->setDate(m_period->date());
    reload();
    // If the new code is not found, find gives -1 and showSheet does nothing.
    showSheet(m_sheets->find(u"조사코드"_s, s.조사코드), true);
    return true;
}

bool StocktakeRegisterScreen::changeSheet()
{
    Cls재고조사_전표 s;
    if (m_shownCode.isEmpty() || !s.RecordSelect(m_shownCode))
        return false;
    // A sheet with 수정모드 1 is refused unless it is the one this screen has open.
    if (s.수정모드 == 1 && !(m_sheet.isOpen() && m_sheet.sheet().조사코드 == s.조사코드)) {
        inform(u"재고조사"_s, u"다른 사용자가 편집중이므로 편집할 수 없습니다"_s, MsgIcon::Warning);
        return false;
    }
    s.차수 = periodOf(m_period);
    s.장소 = m_place->text().trimmed();
    s.구분 = m_kind->currentData().toInt();
    s.작업구분 = 1;
    if (!s.UpDate())
        return false;
    reloadSheets();
    return true;
}

bool StocktakeRegisterScreen::deleteSheet()
{
    Cls재고조사_전표 s;
    if (m_shownCode.isEmpty() || !s.RecordSelect(m_shownCode))
        return false;
    if (s.수정모드 == 1 && !(m_sheet.isOpen() && m_sheet.sheet().조사코드 == s.조사코드)) {
        inform(u"재고조사"_s, u"다른 사용자가 편집중이므로 편집할 수 없습니다"_s, MsgIcon::Warning);
        return false;
    }
    if (!askDefaultNo(u"전표삭제"_s, u"조사전표 "_s + s.조사코드 + u" 를 삭제하시겠습니까?"_s))
        return false;
    // The edit is closed without saving before the delete, so unsaved entries of this sheet are
    // discarded.
    m_sheet.close();
    if (!s.Delete(s.조사코드))
        return false;
    m_shownCode.clear();
    reload();
    refreshEntries();
    return true;
}

bool StocktakeRegisterScreen::releaseLock()
{
    if (m_shownCode.isEmpty())
        return false;
    if (m_sheet.isOpen() && m_sheet.sheet().조사코드 == m_shownCode)
        return false; // our own lock ends with the editing
    // The list reloads whatever the result, so the lock state shown is current.
    const bool ok = Cls재고조사_전표::Action잠금해제(m_shownCode);
    reloadSheets();
    return ok;
}

void StocktakeRegisterScreen::addByKey()
{
    const QString key = m_key->text().trimmed();
    if (key.isEmpty())
        return;
    if (!m_sheet.isOpen()) {
        inform(u"재고조사"_s, u"조사전표를 선택하고 [편집]을 누르십시오."_s);
        return;
    }
    bool ok = false;
    // Commas are removed and negative values parse, so a negative quantity can correct an earlier
    // count.
    const double qty = m_qty->text().trimmed().remove(u',').toDouble(&ok);
    if (!ok) {
        inform(u"재고조사"_s, u"수량을 숫자로 입력하여 주십시오."_s, MsgIcon::Warning);
        m_qty->setFocus();
        return;
    }
    // The date and staff chosen now are stamped before the product is added.
    m_sheet.조사일자 = StockUi::dateOf(m_date);
    m_sheet.담당자 = m_staff->currentData().toString();
    const int row = m_sheet.addProduct(key, qty);
    refreshEntries();
    // A negative row means nothing was added, so the grid selection stays where it was.
    if (row >= 0)
        m_entryView->setCurrentIndex(m_entriesModel->index(row, SheetEntriesModel::ColQty));
    // The fields are reset for the next scan: key cleared, quantity back to 1.
    m_key->clear();
    m_qty->setText(u"1"_s);
    m_key->setFocus();
}

void StocktakeRegisterScreen::pickProduct()
{
    if (!m_sheet.isOpen()) {
        inform(u"재고조사"_s, u"조사전표를 선택하고 [편집]을 누르십시오."_s);
        return;
    }
    const QString code = ProductPickDialog::pick(this, m_key->text());
    // An empty code means the picker was cancelled.
    if (code.isEmpty())
        return;
    m_key->setText(code);
    addByKey();
}

void StocktakeRegisterScreen::useScale()
{
    if (!StocktakeSheet::scaleAvailable())
        return;
    inform(u"전자저울 사용불가"_s, u"연결된 전자저울이 없습니다.\n\n전자저울을 사용할 수 없습니다."_s, MsgIcon::Warning);
}

bool StocktakeRegisterScreen::save()
{
    if (!m_sheet.isOpen())
        return false;
    commitEditor();
    // commitEditor runs first, so a value still being typed is included in the save.
    if (!m_sheet.save())
        return false;
    refreshEntries();
    reloadSheets();
    return true;
}

void StocktakeRegisterScreen::closeEditing() { leaveEditing(); }

void StocktakeRegisterScreen::removeEntry()
{
    const int row = m_entryView->currentIndex().row();
    // Nothing is removed without an open sheet or a current grid row.
    if (!m_sheet.isOpen() || row < 0)
        return;
    if (m_sheet.removeEntry(row))
        refreshEntries();
}

void StocktakeRegisterScreen::importTerminal()
{
    if (!m_sheet.isOpen()) {
        inform(u"재고조사"_s, u"조사전표를 선택하고 [편집]을 누르십시오."_s);
        return;
    }
    m_sheet.조사일자 = StockUi::dateOf(m_date);
    m_sheet.담당자 = m_staff->currentData().toString();
    // A negative count skips the message; the grid and list are refreshed either way.
    const int n = m_sheet.importTerminalFile();
    refreshEntries();
    reloadSheets();
    if (n >= 0)
        inform(u"재고조사"_s, u"핸디터미널 자료 "_s + QString::number(n) + u" 건을 등록하였습니다."_s);
}

QStringList StocktakeRegisterScreen::selectedCodes() const
{
    QList<int> rows;
    for (const QModelIndex &i : m_sheetView->selectionModel()->selectedRows())
        rows << i.row();
    // With no selected rows, the current row alone is used.
    if (rows.isEmpty() && m_sheetView->currentIndex().isValid())
        rows << m_sheetView->currentIndex().row();
    // Sorting puts the codes in list order, whatever order the rows were selected in.
    std::sort(rows.begin(), rows.end());
    QStringList out;
    for (int r : rows)
        out << m_sheets->value(r, u"조사코드"_s).toString();
    return out;
}

void StocktakeRegisterScreen::aggregate()
{
    QStringList codes = selectedCodes();
    // Falls back to the shown sheet when the list has no selection.
    if (codes.isEmpty() && !m_shownCode.isEmpty())
        codes << m_shownCode;
    // The sheet on this screen is ours: save it and let it go first.
    if (codes.isEmpty() || !leaveEditing())
        return;
    // This runs after leaveEditing, so the saved entries are aggregated and this screen holds no
    // open edit.
    Cls재고조사_전표::Action집계(codes);
    reloadSheets();
}

void StocktakeRegisterScreen::print()
{
    if (m_shownCode.isEmpty())
        return;
    // Unsaved edits are saved first so the printout matches the grid; a failed save stops the
    // print.
    if (m_sheet.isOpen() && m_sheet.isDirty() && !save())
        return;
    Cls재고조사_전표 s;
    s.RecordSelect(m_shownCode);
    cls재고조사_담당자::Proc실사자료출력(m_shownCode, s.차수.left(4) + u"-"_s + s.차수.mid(4) + u" "_s + s.장소);
}

void StocktakeRegisterScreen::exportList()
{
    if (m_shownCode.isEmpty())
        return;
    const RecordList rows = cls재고조사_담당자::DataLoad(m_shownCode);
    const QList<XlsxColumn> cols = {{u"조사일자"_s, XlsxColumn::Date, 12}, {u"조사시간"_s, XlsxColumn::Text, 10},
                                    {u"상품명"_s, XlsxColumn::Text, 40},   {u"소분규격"_s, XlsxColumn::Text, 14},
                                    {u"조사수량"_s, XlsxColumn::Number, 10}, {u"재고단가"_s, XlsxColumn::Money, 12},
                                    {u"비고"_s, XlsxColumn::Text, 24}};
    XlsxExport::run(
        u"상품재고조사목록"_s, u"상품재고조사목록"_s, cols,
        [&](XlsxRowSink &sink) {
            for (const QSqlRecord &r : rows) {
                const Money avg = Money::fromDb(r.value(u"평균단가"_s));
                // The cost is 평균단가, or 입고단가 when that is zero.
                const Money cost = avg.isZero() ? Money::fromDb(r.value(u"입고단가"_s)) : avg;
                // A false result from sink.add stops the export at once.
                if (!sink.add({r.value(u"조사일자"_s).toString(), r.value(u"조사시간"_s).toString(), r.value(u"제품명"_s).toString(),
                               r.value(u"규격"_s).toString(), r.value(u"조사수량"_s).toDouble(), QVariant::fromValue(cost),
                               r.value(u"비고"_s).toString()}))
                    return false;
            }
            return true;
        },
        int(rows.size()));
}
