/*
 * Frame shared by the stock slip screens: a header group, a lines grid fed by a product code box
 * (plus a size entry panel on size screens), a slip list filtered by period and search text, and a
 * row of F-key commands. The constructor only records bySize; build creates every widget, so it
 * must run before any command. The subclass owns the slip data and supplies it through virtual
 * hooks. Commands that change lines first check linesLocked and pull the header into the slip with
 * takeHeader. They then reset StockLineModel so the grid rereads the lines, and linesChanged
 * updates the totals label.
 */
#include "slips/ui/StockSlipScreenBase.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/UiStyle.h"
#include "slips/SizeGrid.h"
#include "slips/ui/SizeEntryPanel.h"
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

// Resetting with nothing in between makes every view reread the lines held elsewhere; linesChanged
// then drives updateTotals through the connection made in build.
void StockLineModel::refresh()
{
    beginResetModel();
    endResetModel();
    emit linesChanged();
}

StockSlipScreenBase::StockSlipScreenBase(bool bySize, QWidget *parent) : QWidget(parent), m_bySize(bySize) {}

StockSlipScreenBase::Header StockSlipScreenBase::makeHeader(const QString &title, const QString &workDate, const QString &inCaption,
                                                            const QString &inName, const QString &outCaption, const QString &outName)
{
    // The pieces are returned so the subclass can add further rows under h.rows and later read the
    // date, kind and staff widgets.
    Header h;
    h.box = new QGroupBox(title, this);
    h.rows = new QVBoxLayout(h.box);
    h.first = new QHBoxLayout;
    h.rows->addLayout(h.first);
    h.first->addWidget(new QLabel(u"작업일자"_s, h.box));
    h.date = StockUi::dateEdit(h.box, u"dtp작업일자"_s, workDate);
    h.first->addWidget(h.date);
    h.in = new QRadioButton(inCaption, h.box);
    h.in->setObjectName(inName);
    h.out = new QRadioButton(outCaption, h.box);
    h.out->setObjectName(outName);
    // The group is parented to the screen and makes the two kind buttons exclusive of each other.
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(h.in);
    kinds->addButton(h.out);
    h.first->addWidget(h.in);
    h.first->addWidget(h.out);
    h.first->addWidget(new QLabel(u"담당자"_s, h.box));
    h.staff = StockUi::staffCombo(h.box, u"cbo담당자"_s);
    h.first->addWidget(h.staff);
    return h;
}

void StockSlipScreenBase::build(QWidget *header, const StockSlipBody &body)
{
    // These body values are kept because later handlers use them: m_word in messages and
    // m_qtyColumn in selectLine.
    m_word = body.slipWord;
    m_lines = body.lines;
    m_qtyColumn = body.qtyColumn;
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(header);

    auto *split = new QSplitter(Qt::Vertical, this);
    // Lines.
    auto *linesBox = new QWidget(split);
    auto *lv = new QVBoxLayout(linesBox);
    lv->setContentsMargins(0, 0, 0, 0);
    if (m_bySize) {
        m_sizes = new SizeEntryPanel(linesBox);
        // The size commit returns how many lines were added, and 0 while the lines are locked. The
        // header is taken in first, and when lines were added the cursor moves to the last line.
        m_sizes->commit = [this](SizeGrid &g) {
            if (linesLocked())
                return 0;
            takeHeader();
            const int n = addSizesToSlip(g);
            m_lines->refresh();
            if (n > 0)
                selectLine(slipLineCount() - 1);
            return n;
        };
        lv->addWidget(m_sizes);
    }
    auto *entry = new QHBoxLayout;
    entry->addWidget(new QLabel(u"상품코드/바코드"_s, linesBox));
    m_code = new QLineEdit(linesBox);
    m_code->setObjectName(u"txt상품코드"_s);
    m_code->setPlaceholderText(u"코드, 바코드, 약어 입력 후 Enter"_s);
    entry->addWidget(m_code, 1);
    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        // Enter on an empty code box opens the product search instead of adding.
        if (m_code->text().trimmed().isEmpty())
            return searchProduct();
        // The text is cleared only when a product was added, so a wrong code stays for correction.
        if (addProduct(m_code->text()))
            m_code->clear();
    });
    m_totals = new QLabel(linesBox);
    m_totals->setObjectName(u"lbl합계"_s);
    entry->addWidget(m_totals);
    lv->addLayout(entry);
    m_grid = new QTableView(linesBox);
    m_grid->setObjectName(u"grd상품"_s);
    m_grid->setModel(m_lines);
    StockUi::setupTable(m_grid, true);
    m_grid->horizontalHeader()->setSectionResizeMode(body.nameColumn, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->setColumnWidth(body.codeColumn, 120);
    m_grid->setColumnWidth(body.remarkColumn, body.remarkWidth);
    new GridEnterMover(m_grid, body.walk);
    lv->addWidget(m_grid, 1);
    connect(m_lines, &StockLineModel::linesChanged, this, [this] { updateTotals(); });

    // Slip list.
    auto *listBox = new QGroupBox(body.listTitle, split);
    auto *sv = new QVBoxLayout(listBox);
    auto *sr = new QHBoxLayout;
    sr->addWidget(new QLabel(u"기간"_s, listBox));
    // The list period opens as the 30 days before the work date, up to the work date itself.
    m_from = StockUi::dateEdit(listBox, u"dtp시작일자"_s, WorkDate::addDays(Clock::workDate(), -30));
    m_to = StockUi::dateEdit(listBox, u"dtp종료일자"_s, Clock::workDate());
    sr->addWidget(m_from);
    sr->addWidget(new QLabel(u"~"_s, listBox));
    sr->addWidget(m_to);
    m_searchKey = new QComboBox(listBox);
    m_searchKey->setObjectName(u"cbo검색구분"_s);
    m_searchKey->addItems(body.searchKeys);
    sr->addWidget(m_searchKey);
    m_searchText = new QLineEdit(listBox);
    m_searchText->setObjectName(u"txt검색어"_s);
    sr->addWidget(m_searchText, 1);
    connect(m_searchText, &QLineEdit::returnPressed, this, [this] { reloadList(); });
    sv->addLayout(sr);
    m_list = new QueryListModel(this);
    m_list->setColumns(body.listColumns);
    m_listView = new QTableView(listBox);
    m_listView->setObjectName(u"grd전표목록"_s);
    m_listView->setModel(m_list);
    StockUi::setupTable(m_listView, false);
    m_listView->setSortingEnabled(true);
    // Sorting is enabled with no sorted column, so rows stay in query order until a header is
    // clicked.
    m_listView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(m_listView, &QTableView::activated, this, [this](const QModelIndex &i) {
        // Rows are opened by their 작업일자 and 전표번호 values, read from the model by field name.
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
    // F2 to F8 are always present; F9 (엑셀) appears only when body.excel is set, and 닫기 has no key.
    cmds->addWidget(UiStyle::keyButton(this, u"cmd추가"_s, u"신규"_s, QKeySequence(Qt::Key_F2), [this] { newSlip(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd상품추가"_s, u"상품검색"_s, QKeySequence(Qt::Key_F3), [this] { searchProduct(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd상품삭제"_s, u"상품삭제"_s, QKeySequence(Qt::Key_F4), [this] { removeLine(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5), [this] { save(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd삭제"_s, u"전표삭제"_s, QKeySequence(Qt::Key_F6), [this] { deleteSlip(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd인쇄"_s, u"인쇄"_s, QKeySequence(Qt::Key_F7), [this] { print(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F8), [this] { reloadList(); }, UiStyle::KeyLook::Slip));
    if (body.excel)
        cmds->addWidget(UiStyle::keyButton(this, u"cmd엑셀"_s, u"엑셀"_s, QKeySequence(Qt::Key_F9), [this] { exportList(); }, UiStyle::KeyLook::Slip));
    cmds->addStretch(1);
    cmds->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(), [this] { UiStyle::closeScreen(this); }, UiStyle::KeyLook::Slip));
    lay->addLayout(cmds);

    // The screen starts filled from the current slip state, with the list loaded. Focus goes to
    // the size panel's style field or to the code box.
    showHeader();
    updateTotals();
    reloadList();
    resize(1000, 660);
    if (m_sizes)
        m_sizes->focusStyle();
    else
        m_code->setFocus();
}

void StockSlipScreenBase::setLinesEnabled(bool on)
{
    m_code->setEnabled(on);
    if (m_sizes)
        m_sizes->setEnabled(on);
}

void StockSlipScreenBase::selectLine(int row)
{
    // A negative row, such as a failed add's -1, moves nothing.
    if (row < 0)
        return;
    // The cursor lands on the quantity column of that line.
    const QModelIndex q = m_lines->index(row, m_qtyColumn);
    m_grid->setCurrentIndex(q);
    m_grid->scrollTo(q);
}

QString StockSlipScreenBase::listDateFrom() const { return StockUi::dateOf(m_from); }
QString StockSlipScreenBase::listDateTo() const { return StockUi::dateOf(m_to); }
int StockSlipScreenBase::searchKey() const { return m_searchKey->currentIndex(); }
QString StockSlipScreenBase::searchText() const { return m_searchText->text(); }

void StockSlipScreenBase::newSlip()
{
    clearSlip();
    showHeader();
    m_lines->refresh();
    if (m_sizes)
        m_sizes->clearEntry(); // and the style field takes the keys
    else
        m_code->setFocus();
}

bool StockSlipScreenBase::addProduct(const QString &key)
{
    // While the lines are locked nothing is added and false is returned.
    if (linesLocked())
        return false;
    takeHeader();
    const int row = addToSlip(key);
    // The model is reset before the row check, so the grid is redrawn even when the add fails.
    m_lines->refresh();
    if (row < 0)
        return false;
    selectLine(row);
    return true;
}

void StockSlipScreenBase::searchProduct()
{
    if (linesLocked())
        return;
    // The typed text seeds the search; an empty code adds nothing.
    const QString code = ProductPickDialog::pick(this, m_code->text().trimmed());
    if (!code.isEmpty() && addProduct(code)) {
        m_code->clear();
        // After a pick, focus goes to the grid, where selectLine has put the cursor on the new
        // line's quantity.
        m_grid->setFocus();
    }
}

void StockSlipScreenBase::removeLine()
{
    if (linesLocked())
        return;
    const int row = m_grid->currentIndex().row();
    // The row is checked against the slip's own line count, and an out-of-range selection gets a
    // message instead.
    if (row < 0 || row >= slipLineCount()) {
        inform(u"상품삭제"_s, u"삭제할 상품을 선택하십시오."_s);
        return;
    }
    if (removeFromSlip(row))
        m_lines->refresh();
}

bool StockSlipScreenBase::save()
{
    // Header edits go into the slip before it is saved; after a successful save, the header and
    // lines are reshown from whatever saveSlip left and the list is reloaded.
    takeHeader();
    if (!saveSlip())
        return false;
    showHeader();
    m_lines->refresh();
    reloadList();
    return true;
}

bool StockSlipScreenBase::deleteSlip()
{
    QString date = savedDate(), number = savedNumber();
    const QModelIndex i = m_listView->currentIndex();
    // The slip on screen is the default target, but when the list has focus and a current row,
    // that row's slip is deleted instead.
    if (m_listView->hasFocus() && i.isValid()) {
        date = m_list->value(i.row(), u"작업일자"_s).toString();
        number = m_list->value(i.row(), u"전표번호"_s).toString();
    }
    // An empty number means nothing is saved on screen and no list row was chosen.
    if (number.isEmpty()) {
        inform(u"메세지"_s, u"삭제할 "_s + m_word + u"를 선택하십시오."_s);
        return false;
    }
    if (!deleteSaved(date, number))
        return false;
    // When the deleted slip is the one on screen, the screen starts a new slip.
    if (number == savedNumber() && date == savedDate())
        newSlip();
    reloadList();
    return true;
}

bool StockSlipScreenBase::openSlip(const QString &date, const QString &number)
{
    // On a failed load, the header and grid are not refreshed and a message names the slip word.
    if (!loadSlip(date, number)) {
        inform(u"메세지"_s, m_word + u"를 찾을 수 없습니다."_s);
        return false;
    }
    showHeader();
    m_lines->refresh();
    return true;
}
