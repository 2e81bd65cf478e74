/*
 * Runs the entry screen for one slip family, chosen by form name: header fields, an editable line
 * grid, a list of saved slips over a date range, payment and total fields, and function-key
 * commands. Widgets write into the SlipEntry held in m_entry through signal handlers. showHeader
 * copies the entry back into the widgets with m_showing set, so those handlers do not echo values
 * back. The entry's changed callback redraws the totals, and SlipLinesModel shows the entry's
 * lines in SlipGridView. newSlip, openSlip, saveSlip and editSlip move the screen between a new
 * slip, a saved read-only slip and editing, with setEditable switching the widgets.
 */
#include "slips/ui/SlipEntryScreen.h"
#include "core/SlipKindSql.h"
#include "partners/PartnerText.h"
#include "closing/cls마감.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/PracticeMode.h"
#include "core/cls직원관리.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/Shell.h"
#include "core/ui/UiStyle.h"
#include "reports/XlsxExport.h"
#include "reports/cls전표출력.h"
#include "slips/SlipLinesModel.h"
#include "slips/cls전표마스터.h"
#include "slips/WarehouseLink.h"
#include "reports/BarcodeLabels.h"
#include "slips/ui/SizeEntryPanel.h"
#include "slips/ui/SlipWidgets.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// ---------------------------------------------------------------- grid view

void SlipGridView::keyPressEvent(QKeyEvent *event)
{
    // Enter only takes this path while no cell editor is open: it opens the editor on an editable
    // cell and otherwise moves on. While a cell is being typed, the key goes to QTableView's own
    // handling.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && state() != QAbstractItemView::EditingState) {
        const QModelIndex i = currentIndex();
        if (i.isValid() && (model()->flags(i) & Qt::ItemIsEditable))
            edit(i);
        else
            moveOn();
        return;
    }
    QTableView::keyPressEvent(event);
}



// Enter moves through the columns listed in `walk`, in order. For example, with walk = {Code,
// Size, Qty, Price}, Enter on Size goes to Qty, and Enter on Price goes to the Code cell of the
// next row. A column not in walk gives pos = -1, which also jumps to the next row's first walk
// column.
void SlipGridView::moveOn()
{
    const QModelIndex i = currentIndex();
    if (!i.isValid() || walk.isEmpty())
        return;
    const int pos = int(walk.indexOf(i.column()));
    // The first walk column holds the product code. When it is empty on this row, the row has no
    // product yet, so Enter goes back there and does not advance.
    const bool emptyRow = model()->index(i.row(), walk.first()).data(Qt::EditRole).toString().isEmpty();
    QModelIndex next;
    if (emptyRow) {
        // A code that was not found: stay for another try.
        next = model()->index(i.row(), walk.first());
    } else if (pos >= 0 && pos + 1 < walk.size()) {
        next = model()->index(i.row(), walk.at(pos + 1));
    } else {
        // On the last row, qMin keeps the row number the same, so Enter returns to that row's
        // first walk column and does not run past the model.
        next = model()->index(qMin(i.row() + 1, model()->rowCount() - 1), walk.first());
    }
    // An index outside the model stops the move, leaving the current cell as it is.
    if (!next.isValid())
        return;
    setCurrentIndex(next);
    scrollTo(next);
    // Opens the editor right away so the user can keep typing without another key press; read-only
    // cells are only selected.
    if (model()->flags(next) & Qt::ItemIsEditable)
        edit(next);
}

// ---------------------------------------------------------------- screen

namespace {
// Builds a framed, right-aligned read-only figure that starts at "0". The object name lets other
// code find the label by name.
QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *l = new QLabel(u"0"_s, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(96);
    return l;
}

// Builds a date field with a calendar popup, set to today's date from Clock. Callers may change
// the date afterwards.
QDateEdit *dateEdit(const QString &name, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat(u"yyyy-MM-dd"_s);
    d->setCalendarPopup(true);
    d->setDate(Clock::today());
    return d;
}
}

// The family looked up by form name decides every choice build makes, such as purchase or sale,
// sizes and customers only. The changed callback is installed only after build, so the total
// labels it writes already exist. newSlip fills the header before reloadList fills the slip list.
SlipEntryScreen::SlipEntryScreen(const QString &formName, QWidget *parent) : QWidget(parent)
{
    const SlipFamily *f = SlipFamily::byForm(formName);
    Q_ASSERT(f);
    setObjectName(formName);
    setWindowTitle(f->title);
    m_entry = std::make_unique<SlipEntry>(*f);
    m_entry->reloadSettings();
    build();
    m_entry->changed = [this] { showTotals(); };
    newSlip();
    reloadList();
}

// The callbacks are cleared first, because the entry outlives the model that the callbacks reach.
SlipEntryScreen::~SlipEntryScreen()
{
    // The model goes with the widgets; the entry must not call back into it.
    m_entry->changed = nullptr;
    m_entry->linesInserted = nullptr;
    m_entry->lineRemoved = nullptr;
    // An open cell commits when its editor goes: the grid and its model go
    // before the entry they write to.
    delete m_grid;
    delete m_lines;
}

QSize SlipEntryScreen::sizeHint() const { return {1000, 660}; }

// The layout differs for purchase families: there are different labels, the price basis is fixed,
// and there are extra commands. Families with sizes add the size entry panel and the Excel list
// command.
void SlipEntryScreen::build()
{
    const SlipFamily &f = m_entry->family();
    const bool purchase = f.purchase;

    // ---- header
    auto *head = new QGridLayout;
    head->setHorizontalSpacing(6);
    head->setVerticalSpacing(4);
    m_kindMain = new QRadioButton(purchase ? u"매입"_s : u"매출"_s, this);
    m_kindMain->setObjectName(u"opt전표종류0"_s);
    m_kindReturn = new QRadioButton(purchase ? u"반출"_s : u"반입"_s, this);
    m_kindReturn->setObjectName(u"opt전표종류1"_s);
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(m_kindMain);
    kinds->addButton(m_kindReturn);
    m_kindMain->setChecked(true);
    // Only the main button is connected. The two buttons are exclusive in the group, so a single
    // toggled signal covers a switch in either direction.
    connect(m_kindMain, &QRadioButton::toggled, this, [this](bool on) {
        if (!m_showing)
            m_entry->setKind(on ? m_entry->family().mainKind() : m_entry->family().returnKind());
    });
    m_date = dateEdit(u"txt작업일자"_s, this);
    // Guarded by m_showing, so that showHeader loading a saved slip's date does not write it back
    // into the entry.
    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (!m_showing)
            m_entry->작업일자 = WorkDate::fromDate(d);
    });
    m_number = new QLabel(this);
    m_number->setObjectName(u"txt전표번호"_s);
    m_number->setMinimumWidth(60);
    m_number->setFrameShape(QFrame::StyledPanel);
    m_staff = new QComboBox(this);
    m_staff->setObjectName(u"cbo담당코드"_s);
    m_staff->setMinimumWidth(100);
    // The blank first item with empty data means no staff member is chosen. If the user's code is
    // not in the list, findData returns -1 and qMax selects this blank item.
    m_staff->addItem(QString(), QString());
    cls직원관리 staff;
    for (const cls직원관리 &s : staff.DataLoad())
        m_staff->addItem(s.담당자명, s.담당코드);
    m_staff->setCurrentIndex(qMax(0, m_staff->findData(app().UserCode)));
    connect(m_staff, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showing)
            m_entry->담당코드 = m_staff->currentData().toString();
    });
    m_basis = new QComboBox(this);
    m_basis->setObjectName(u"cbo단가구분"_s);
    // Purchases always use one basis, value 0, and the box is disabled. Sales list basisChoices,
    // where each pair's first member is the stored value and its second member is the label.
    if (purchase) {
        m_basis->addItem(u"입고단가"_s, 0);
        m_basis->setEnabled(false);
    } else {
        for (const auto &c : m_entry->basisChoices())
            m_basis->addItem(c.second, c.first);
    }
    connect(m_basis, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showing)
            m_entry->단가구분 = m_basis->currentData().toInt();
    });
    m_warehouse = new QCheckBox(purchase ? u"창고입고"_s : u"창고출고"_s, this);
    m_warehouse->setObjectName(u"chk창고입고"_s);
    // Without a warehouse link the box is disabled, and the tooltip says why. setEditable keeps it
    // disabled as well.
    if (!WarehouseLink::available()) {
        m_warehouse->setEnabled(false);
        m_warehouse->setToolTip(u"창고전표 기능이 연결되지 않았습니다."_s);
    }
    // There is no m_showing guard here. When showHeader sets the box from the entry, the same
    // value is simply written back.
    connect(m_warehouse, &QCheckBox::toggled, this, [this](bool on) { m_entry->창고입고 = on; });
    m_bulk = new QCheckBox(u"상품일괄입력"_s, this);
    m_bulk->setObjectName(u"chk상품일괄입력"_s);
    connect(m_bulk, &QCheckBox::toggled, this, [this](bool on) { m_entry->상품일괄입력 = on; });

    m_partnerCode = new QLineEdit(this);
    m_partnerCode->setObjectName(u"txt거래처코드"_s);
    m_partnerCode->setPlaceholderText(u"코드 또는 이름"_s);
    m_partnerCode->setMaximumWidth(120);
    m_partnerName = new QLabel(this);
    m_partnerName->setObjectName(u"txt거래처명"_s);
    m_partnerName->setFrameShape(QFrame::StyledPanel);
    m_partnerName->setMinimumWidth(160);
    m_partnerInfo = new QLabel(this);
    m_partnerInfo->setObjectName(u"lbl거래처정보"_s);
    m_partnerInfo->setWordWrap(false);
    m_remark = new QLineEdit(this);
    m_remark->setObjectName(u"txt비고"_s);
    // textEdited fires only on user typing, not on the setText in showHeader. The loaded remark is
    // therefore not rewritten into the entry.
    connect(m_remark, &QLineEdit::textEdited, this, [this](const QString &t) { m_entry->비고 = t; });
    m_note = new QLabel(this);
    m_note->setObjectName(u"txt특이사항"_s);
    m_note->setStyleSheet(u"color: #a33;"_s);

    // c counts the header columns in row 0. After the last widget, c is 12, so column 12 takes the
    // stretch. The partner and remark rows then span the 11 columns from 1 to 11.
    int c = 0;
    head->addWidget(new QLabel(u"구분"_s, this), 0, c++);
    auto *kindBox = new QHBoxLayout;
    kindBox->addWidget(m_kindMain);
    kindBox->addWidget(m_kindReturn);
    head->addLayout(kindBox, 0, c++);
    head->addWidget(new QLabel(u"작업일자"_s, this), 0, c++);
    head->addWidget(m_date, 0, c++);
    head->addWidget(new QLabel(u"전표번호"_s, this), 0, c++);
    head->addWidget(m_number, 0, c++);
    head->addWidget(new QLabel(u"담당"_s, this), 0, c++);
    head->addWidget(m_staff, 0, c++);
    head->addWidget(new QLabel(u"단가"_s, this), 0, c++);
    head->addWidget(m_basis, 0, c++);
    head->addWidget(m_warehouse, 0, c++);
    head->addWidget(m_bulk, 0, c++);
    head->setColumnStretch(c, 1);
    head->addWidget(new QLabel(purchase ? u"매입처"_s : (f.customersOnly ? u"고객"_s : u"거래처"_s), this), 1, 0);
    auto *partnerRow = new QHBoxLayout;
    partnerRow->addWidget(m_partnerCode);
    partnerRow->addWidget(m_partnerName);
    partnerRow->addWidget(m_partnerInfo, 1);
    head->addLayout(partnerRow, 1, 1, 1, c - 1);
    head->addWidget(new QLabel(u"비고"_s, this), 2, 0);
    auto *remarkRow = new QHBoxLayout;
    remarkRow->addWidget(m_remark, 1);
    remarkRow->addWidget(m_note, 1);
    head->addLayout(remarkRow, 2, 1, 1, c - 1);

    // ---- lines
    m_lines = new SlipLinesModel(m_entry.get(), this);
    // The model asks for a product search when a typed code needs one. The dialog is queued to run
    // after the model's own setData has returned.
    m_lines->needSearch = [this](int row, const QString &text) {
        // After the model's own update: the search is a dialog of its own.
        QMetaObject::invokeMethod(this, [this, row, text] { pickProduct(row, text); }, Qt::QueuedConnection);
    };
    m_grid = new SlipGridView(this);
    m_grid->setObjectName(u"grd입출상품"_s);
    m_grid->setModel(m_lines);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    m_grid->verticalHeader()->setVisible(false);
    // Enter walks Code, then Size (only for families with sizes), then Qty, then Price, and then
    // moves to the next row.
    m_grid->walk = {m_lines->columnOf(SlipLinesModel::Code)};
    if (f.sizes)
        m_grid->walk << m_lines->columnOf(SlipLinesModel::Size);
    m_grid->walk << m_lines->columnOf(SlipLinesModel::Qty) << m_lines->columnOf(SlipLinesModel::Price);
    const QList<QPair<SlipLinesModel::Column, int>> widths = {
        {SlipLinesModel::Code, 96}, {SlipLinesModel::Name, 170}, {SlipLinesModel::Spec, 56}, {SlipLinesModel::Size, 46},
        {SlipLinesModel::Box, 40},  {SlipLinesModel::Qty, 52},   {SlipLinesModel::Price, 76}, {SlipLinesModel::Vat, 64},
        {SlipLinesModel::Amount, 84}, {SlipLinesModel::TradePrice, 76}, {SlipLinesModel::Remark, 90},
        {SlipLinesModel::Expiry, 84}, {SlipLinesModel::ExpiryNote, 90}, {SlipLinesModel::LineNo, 36}};
    // columnOf gives a negative number for a column this family's model lacks, so only columns
    // that are shown get a width.
    for (const auto &w : widths)
        if (m_lines->columnOf(w.first) >= 0)
            m_grid->setColumnWidth(m_lines->columnOf(w.first), w.second);

    // ---- slip list
    auto *listBox = new QWidget(this);
    auto *listLay = new QVBoxLayout(listBox);
    listLay->setContentsMargins(0, 0, 0, 0);
    m_from = dateEdit(u"txt시작일자"_s, listBox);
    // By default the slip list covers the last seven days up to today.
    m_from->setDate(Clock::today().addDays(-7));
    m_to = dateEdit(u"txt종료일자"_s, listBox);
    auto *range = new QHBoxLayout;
    range->addWidget(m_from);
    range->addWidget(new QLabel(u"~"_s, listBox));
    range->addWidget(m_to);
    m_listSearch = new QLineEdit(listBox);
    m_listSearch->setObjectName(u"txt전표검색"_s);
    m_listSearch->setPlaceholderText(u"거래처명"_s);
    // The list is queried again when either date changes or on Enter in the search box, not on
    // every keystroke.
    connect(m_from, &QDateEdit::dateChanged, this, &SlipEntryScreen::reloadList);
    connect(m_to, &QDateEdit::dateChanged, this, &SlipEntryScreen::reloadList);
    connect(m_listSearch, &QLineEdit::returnPressed, this, &SlipEntryScreen::reloadList);
    m_list = new QueryListModel(this);
    m_list->setColumns({{u"작업일자"_s, u"일자"_s, ListColumn::Date},
                        {u"전표번호"_s, u"번호"_s, ListColumn::Text},
                        {u"종류"_s, u"구분"_s, ListColumn::Text},
                        {u"거래처명"_s, u"거래처"_s, ListColumn::Text},
                        {u"거래금액"_s, u"금액"_s, ListColumn::Money},
                        {u"미대금"_s, u"미대금"_s, ListColumn::Money}});
    // The list view shows the query results through m_ticks. deleteSlips reads the ticked rows
    // from m_ticks, and the hint label tells the user that Space ticks a row.
    m_ticks = new TickProxy(this);
    m_ticks->setSourceModel(m_list);
    m_listView = new QTableView(listBox);
    m_listView->setObjectName(u"grd전표목록"_s);
    m_listView->setModel(m_ticks);
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->verticalHeader()->setVisible(false);
    m_listView->verticalHeader()->setDefaultSectionSize(24);
    m_listView->horizontalHeader()->setStretchLastSection(true);
    // The screen's eventFilter turns Enter on this list into opening the current slip.
    m_listView->installEventFilter(this);
    connect(m_listView, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        openSlip(m_list->value(i.row(), u"작업일자"_s).toString(), m_list->value(i.row(), u"전표번호"_s).toString());
    });
    listLay->addLayout(range);
    listLay->addWidget(m_listSearch);
    listLay->addWidget(m_listView, 1);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_grid);
    split->addWidget(listBox);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setSizes({700, 290});

    // ---- money
    m_cash = new MoneyEdit(u"gtn현금"_s, this);
    m_card = new MoneyEdit(u"gtn카드"_s, this);
    m_discount = new MoneyEdit(u"gtn할인"_s, this);
    for (MoneyEdit *e : {m_cash, m_card, m_discount}) {
        e->setMaximumWidth(110);
        connect(e, &MoneyEdit::valueEdited, this, [this] {
            if (!m_showing)
                m_entry->setPayment(m_cash->value(), m_card->value(), m_discount->value());
        });
    }
    m_amount = valueLabel(u"txt거래금액"_s, this);
    m_vat = valueLabel(u"txt부가세"_s, this);
    m_total = valueLabel(u"txt총금액"_s, this);
    m_before = valueLabel(u"txt미수금"_s, this);
    m_after = valueLabel(u"txt총미수금"_s, this);
    QFont big = m_total->font();
    big.setBold(true);
    m_total->setFont(big);
    m_after->setFont(big);
    auto *money = new QGridLayout;
    money->setHorizontalSpacing(6);
    const QString owed = purchase ? u"미지급금"_s : u"미수금"_s;
    const QList<QPair<QString, QWidget *>> cells = {
        {u"현금"_s, m_cash}, {u"카드"_s, m_card}, {u"할인"_s, m_discount}, {u"거래금액"_s, m_amount}, {u"부가세"_s, m_vat},
        {u"총금액"_s, m_total}, {u"전"_s + owed, m_before}, {u"총"_s + owed, m_after}};
    // Lays out eight label and value pairs, four per row. For example, i = 5 (총금액) goes to row 1,
    // with its label in column 2 and its value in column 3.
    for (int i = 0; i < cells.size(); ++i) {
        money->addWidget(new QLabel(cells[i].first, this), i / 4, (i % 4) * 2);
        money->addWidget(cells[i].second, i / 4, (i % 4) * 2 + 1);
    }
    m_state = new QLabel(this);
    m_state->setObjectName(u"lbl상태"_s);
    if (PracticeMode::on())
        m_state->setText(u"연습모드"_s);

    // ---- commands
    auto *bar = new QHBoxLayout;
    bar->setSpacing(4);
    // Each command is a button with its own function key. The lambdas call the screen's methods,
    // and those methods check m_editing where it matters.
    bar->addWidget(UiStyle::keyButton(this, u"cmd추가"_s, u"신규"_s, QKeySequence(Qt::Key_F2), [this] { newSlip(); }, UiStyle::KeyLook::Slip));
    bar->addWidget(UiStyle::keyButton(this, u"cmd상품추가"_s, u"상품검색"_s, QKeySequence(Qt::Key_F3), [this] { addProduct(); }, UiStyle::KeyLook::Slip));
    bar->addWidget(UiStyle::keyButton(this, u"cmd상품삭제"_s, u"줄삭제"_s, QKeySequence(Qt::Key_F4), [this] { deleteLine(); }, UiStyle::KeyLook::Slip));
    bar->addWidget(UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5), [this] { saveSlip(); }, UiStyle::KeyLook::Slip));
    bar->addWidget(UiStyle::keyButton(this, u"cmd수정"_s, u"수정"_s, QKeySequence(Qt::Key_F6), [this] { editSlip(); }, UiStyle::KeyLook::Slip));
    bar->addWidget(UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F7), [this] { deleteSlips(); }, UiStyle::KeyLook::Slip));
    bar->addWidget(UiStyle::keyButton(this, u"cmd인쇄"_s, u"명세서"_s, QKeySequence(Qt::Key_F8), [this] { printSlip(); }, UiStyle::KeyLook::Slip));
    bar->addWidget(UiStyle::keyButton(this, u"cmd공급댓가액"_s, u"공급가환산"_s, QKeySequence(Qt::Key_F9), [this] { convertToSupplyValue(); }, UiStyle::KeyLook::Slip));
    bar->addWidget(UiStyle::keyButton(this, u"cmd거래이력"_s, u"거래이력"_s, QKeySequence(Qt::Key_F10), [this] { showHistory(); }, UiStyle::KeyLook::Slip));
    bar->addWidget(UiStyle::keyButton(this, u"cmd화면전환"_s, u"화면전환"_s, QKeySequence(Qt::Key_F11), [this] { switchScreen(); }, UiStyle::KeyLook::Slip));
    auto *bar2 = new QHBoxLayout;
    bar2->setSpacing(4);
    // Expiry, barcode labels and the transaction list are built only on purchase screens. The size
    // Excel list is built only for families with sizes.
    if (purchase) {
        bar2->addWidget(UiStyle::keyButton(this, u"cmd유효기간등록"_s, u"유효기간"_s, QKeySequence(Qt::CTRL | Qt::Key_E), [this] { registerExpiry(); }, UiStyle::KeyLook::Slip));
        bar2->addWidget(UiStyle::keyButton(this, u"cmd바코드"_s, u"바코드출력"_s, QKeySequence(Qt::CTRL | Qt::Key_B), [this] { printLabels(); }, UiStyle::KeyLook::Slip));
        bar2->addWidget(UiStyle::keyButton(this, u"cmd거래리스트"_s, u"거래리스트"_s, QKeySequence(Qt::CTRL | Qt::Key_L), [this] { printList(); }, UiStyle::KeyLook::Slip));
    }
    if (f.sizes)
        bar2->addWidget(UiStyle::keyButton(this, u"cmd엑셀"_s, u"엑셀목록"_s, QKeySequence(Qt::CTRL | Qt::Key_X), [this] { exportSizeList(); }, UiStyle::KeyLook::Slip));
    bar2->addWidget(m_state, 1);
    auto *hint = new QLabel(u"Enter: 다음칸  F12: 전표목록  Space: 목록 체크"_s, this);
    hint->setStyleSheet(u"color: #666;"_s);
    bar2->addWidget(hint);
    auto *close = new QPushButton(u"닫기"_s, this);
    close->setObjectName(u"cmd닫기"_s);
    close->setFocusPolicy(Qt::TabFocus);
    connect(close, &QPushButton::clicked, this, [this] { UiStyle::closeScreen(this); });
    bar2->addWidget(close);
    // WidgetWithChildrenShortcut limits F12 to times when focus is inside this screen, so other
    // open screens are not affected.
    auto *toList = new QShortcut(QKeySequence(u"F12"_s), this);
    toList->setContext(Qt::WidgetWithChildrenShortcut);
    connect(toList, &QShortcut::activated, this, [this] { m_listView->setFocus(); });

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->setSpacing(4);
    lay->addLayout(head);
    // commit lets the panel add its quantities as lines of this screen's slip. After each add, the
    // grid scrolls to the last line so the new lines are visible.
    if (f.sizes) {
        // Entry by style: the sizes of one style in a row, added as lines.
        m_sizes = new SizeEntryPanel(this);
        m_sizes->commit = [this](SizeGrid &g) { return g.addTo(*m_entry); };
        connect(m_sizes, &SizeEntryPanel::added, this, [this] {
            m_grid->scrollTo(m_lines->index(m_entry->lineCount() - 1, 0));
        });
        lay->addWidget(m_sizes);
    }
    lay->addWidget(split, 1);
    lay->addLayout(money);
    lay->addLayout(bar);
    lay->addLayout(bar2);

    // Enter moves on through the header fields.
    for (QWidget *w : {static_cast<QWidget *>(m_date), static_cast<QWidget *>(m_staff), static_cast<QWidget *>(m_basis),
                       static_cast<QWidget *>(m_partnerCode), static_cast<QWidget *>(m_remark), static_cast<QWidget *>(m_cash),
                       static_cast<QWidget *>(m_card), static_cast<QWidget *>(m_discount), static_cast<QWidget *>(m_kindMain),
                       static_cast<QWidget *>(m_kindReturn), static_cast<QWidget *>(m_warehouse), static_cast<QWidget *>(m_bulk)})
        w->installEventFilter(this);
    // The tab order chain is also the path Enter follows through focusNextChild. When the size
    // panel exists, its calls relink the chain as remark, then style, then size row, then grid.
    setTabOrder(m_kindMain, m_date);
    setTabOrder(m_date, m_partnerCode);
    setTabOrder(m_partnerCode, m_remark);
    setTabOrder(m_remark, m_grid);
    setTabOrder(m_grid, m_cash);
    setTabOrder(m_cash, m_card);
    setTabOrder(m_card, m_discount);
    if (m_sizes) {
        setTabOrder(m_remark, m_sizes->styleEdit());
        setTabOrder(m_sizes->styleEdit(), m_sizes->view());
        setTabOrder(m_sizes->view(), m_grid);
    }
    setMinimumSize(900, 560);
    // The grid has more columns than its size hint shows: ask for the room a
    // wide screen has; the frame bounds it to the window's area.
    resize(1360, 740);
}

// Enter handling for the filtered widgets. Each Enter branch returns true, so the widget never
// sees the key itself; all other keys pass on.
bool SlipEntryScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter on the list is consumed even when no row is current, so it never reaches the
        // view's own handling.
        if (watched == m_listView && enter) {
            const QModelIndex i = m_listView->currentIndex();
            if (i.isValid())
                openSlip(m_list->value(i.row(), u"작업일자"_s).toString(), m_list->value(i.row(), u"전표번호"_s).toString());
            return true;
        }
        if (enter && watched == m_partnerCode) {
            // Focus leaves the partner field only when a partner was taken. It then goes to the
            // style field when the screen has sizes, and otherwise to the code cell of row
            // lineCount, the row after the last line.
            if (choosePartner(m_partnerCode->text())) {
                if (m_sizes) {
                    m_sizes->focusStyle();
                } else {
                    m_grid->setFocus();
                    m_grid->setCurrentIndex(m_lines->index(m_entry->lineCount(), m_lines->columnOf(SlipLinesModel::Code)));
                }
            }
            return true;
        }
        // The discount field is last in the money fields. Its value is pushed, and setValue on its
        // own value redraws the text in the field's normal format. Focus then jumps to the save
        // button, which is found by the object name given to it in build.
        if (enter && watched == m_discount) {
            m_entry->setPayment(m_cash->value(), m_card->value(), m_discount->value());
            m_discount->setValue(m_discount->value());
            // The last field: the save button is next.
            findChild<QPushButton *>(u"cmd저장"_s)->setFocus();
            return true;
        }
        // Any other filtered widget passes focus along the tab order. A money field first redraws
        // its text and pushes the payment, as the discount field does.
        if (enter && watched->isWidgetType()) {
            if (auto *e = qobject_cast<MoneyEdit *>(watched)) {
                e->setValue(e->value());
                m_entry->setPayment(m_cash->value(), m_card->value(), m_discount->value());
            }
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Asks only for a new slip in editing that has lines. A loaded slip, even one open for editing,
// closes without the question.
void SlipEntryScreen::closeEvent(QCloseEvent *event)
{
    if (m_editing && m_entry->lineCount() > 0 && !m_entry->isLoaded() &&
        !ask(windowTitle(), u"저장하지 않은 전표가 있습니다. 닫으시겠습니까?"_s)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void SlipEntryScreen::showHeader()
{
    // While m_showing is set, the signal handlers of the header widgets do not write into the
    // entry. Without this, each setter below would change the entry it is being read from.
    m_showing = true;
    const SlipEntry &e = *m_entry;
    m_kindMain->setChecked(!e.isReturn());
    m_kindReturn->setChecked(e.isReturn());
    m_date->setDate(WorkDate::toDate(e.작업일자));
    m_number->setText(e.전표번호);
    const int s = m_staff->findData(e.담당코드);
    // A staff code not in the combo selects the blank first item. A basis not in the list leaves
    // the current choice as it is.
    m_staff->setCurrentIndex(qMax(0, s));
    const int b = m_basis->findData(e.단가구분);
    if (b >= 0)
        m_basis->setCurrentIndex(b);
    m_warehouse->setChecked(e.창고입고);
    m_partnerCode->setText(e.partner.거래처코드);
    m_partnerName->setText(e.partner.거래처명);
    QStringList info;
    const SlipPartner &p = e.partner;
    // Customer screens show phone and address. Other screens show business number, owner, trade
    // and type, phone and fax. Each part is added only when the field is filled, and the parts are
    // joined with two spaces.
    if (e.family().customersOnly) {
        if (!p.핸드폰.isEmpty())
            info << u"휴대폰 "_s + p.핸드폰;
        if (!p.주소.isEmpty())
            info << p.주소;
    } else {
        if (!p.사업자번호.isEmpty())
            info << Partners::bizNoText(p.사업자번호);
        if (!p.대표자명.isEmpty())
            info << u"대표 "_s + p.대표자명;
        if (!p.업태.isEmpty() || !p.업종.isEmpty())
            info << p.업태 + u"/"_s + p.업종;
        if (!p.전화번호.isEmpty())
            info << u"☎ "_s + p.전화번호;
        if (!p.팩스번호.isEmpty())
            info << u"FAX "_s + p.팩스번호;
    }
    m_partnerInfo->setText(info.join(u"  "_s));
    m_note->setText(p.특이사항);
    m_remark->setText(e.비고);
    m_cash->setValue(e.현금);
    m_card->setValue(e.카드);
    m_discount->setValue(e.할인);
    m_showing = false;
    showTotals();
}

// Reads the totals once from the entry and formats each amount. It also tells the lines model to
// redraw all cells, skipping this while m_lines has not yet been made.
void SlipEntryScreen::showTotals()
{
    const SlipTotals t = m_entry->totals();
    m_amount->setText(t.거래금액.format());
    m_vat->setText(t.부가세.format());
    m_total->setText(t.총금액.format());
    m_before->setText(t.미수금.format());
    m_after->setText(t.총미수금.format());
    if (m_lines)
        m_lines->refreshAll();
}

// m_editing is the flag the commands check. The price basis opens only on sale screens. The date
// stays locked on a loaded slip, because saveSlip keeps that slip's own date. The warehouse box
// needs the link.
void SlipEntryScreen::setEditable(bool on)
{
    m_editing = on;
    m_grid->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                               : QAbstractItemView::NoEditTriggers);
    for (QWidget *w : {static_cast<QWidget *>(m_kindMain), static_cast<QWidget *>(m_kindReturn), static_cast<QWidget *>(m_partnerCode),
                       static_cast<QWidget *>(m_remark), static_cast<QWidget *>(m_cash), static_cast<QWidget *>(m_card),
                       static_cast<QWidget *>(m_discount), static_cast<QWidget *>(m_staff), static_cast<QWidget *>(m_bulk)})
        w->setEnabled(on);
    m_basis->setEnabled(on && !m_entry->family().purchase);
    if (m_sizes)
        m_sizes->setEnabled(on);
    m_date->setEnabled(on && !m_entry->isLoaded());
    m_warehouse->setEnabled(on && WarehouseLink::available());
    QString state;
    if (PracticeMode::on())
        state = u"연습모드  "_s;
    // The state label starts with the practice-mode marker when that mode is on, then states
    // whether this is a new slip, a saved slip, or a saved slip being edited.
    if (m_entry->isLoaded())
        state += on ? u"수정중: 저장하면 새 번호로 저장되고 원래 전표는 취소됩니다"_s : u"저장된 전표 (수정: F6)"_s;
    else
        state += u"새 전표"_s;
    m_state->setText(state);
}

// The staff, basis, warehouse and bulk choices are read back from the widgets, so they carry over
// from the previous slip. The m_date check covers a call made before build has created the field.
void SlipEntryScreen::newSlip()
{
    m_entry->newSlip(WorkDate::fromDate(m_date ? m_date->date() : Clock::today()));
    m_entry->담당코드 = m_staff->currentData().toString();
    m_entry->단가구분 = m_basis->currentData().toInt();
    m_entry->창고입고 = m_warehouse->isChecked();
    m_entry->상품일괄입력 = m_bulk->isChecked();
    m_lines->refreshAll();
    showHeader();
    setEditable(true);
    m_partnerCode->setFocus();
    m_partnerCode->selectAll();
}

// A trimmed code that matches a partner is taken directly. Any other text, including empty text,
// opens the search dialog instead. The result is false when the dialog is cancelled or the entry
// refuses the partner.
bool SlipEntryScreen::choosePartner(const QString &text)
{
    const QString t = text.trimmed();
    const SlipFamily &f = m_entry->family();
    if (!t.isEmpty() && SlipPartner::load(t).found)
        return m_entry->choosePartner(t) ? (showHeader(), true) : false;
    // Partners with 거래구분 = 3 are the ones customer screens list, and every other screen excludes
    // them.
    const QString kindFilter = f.customersOnly ? u" AND 거래구분 = 3"_s : u" AND 거래구분 <> 3"_s;
    PickDialog d(f.customersOnly ? u"고객검색"_s : u"거래처검색"_s,
                 {{u"거래처코드"_s, u"코드"_s, ListColumn::Text},
                  {u"거래처명"_s, u"거래처명"_s, ListColumn::Text},
                  {u"전화번호"_s, u"전화번호"_s, ListColumn::Text},
                  {u"미금액"_s, u"미수금"_s, ListColumn::Money}},
                 [kindFilter](QueryListModel *m, const QString &name) {
                     // Name matches anywhere in the text, code matches as a prefix, and Del_Chk =
                     // 0 keeps deleted partners out. The LIKE escape clause makes the typed text
                     // match literally.
                     m->setQuery(u"SELECT 거래처코드, 거래처명, "_s + Partners::phoneColumn(QString()) + u" AS 전화번호, 미금액 FROM 거래처마스터 WHERE Del_Chk = 0 AND (거래처명 LIKE ?"_s +
                                     Db::likeEscapeClause() + u" OR 거래처코드 LIKE ?"_s + Db::likeEscapeClause() + u")"_s + kindFilter +
                                     u" ORDER BY 거래처명"_s,
                                 {Db::likeContains(name), Db::likePrefix(name)});
                 },
                 this);
    d.setObjectName(u"frm거래처검색"_s);
    if (!d.pick(t))
        return false;
    if (!m_entry->choosePartner(d.value(u"거래처코드"_s).toString()))
        return false;
    showHeader();
    return true;
}

// Searches products by name anywhere in the text or by 약어 as a prefix, returning at most 2000
// rows. A cancelled dialog leaves the row unchanged.
void SlipEntryScreen::pickProduct(int row, const QString &text)
{
    PickDialog d(u"상품검색"_s,
                 {{u"제품코드"_s, u"코드"_s, ListColumn::Text},
                  {u"제품명"_s, u"제품명"_s, ListColumn::Text},
                  {u"규격"_s, u"규격"_s, ListColumn::Text},
                  {u"소매단가"_s, u"소매단가"_s, ListColumn::Money},
                  {u"재고수량"_s, u"재고"_s, ListColumn::Number}},
                 [](QueryListModel *m, const QString &name) {
                     m->setQuery(u"SELECT 제품코드, 제품명, 규격, 소매단가, 재고수량 FROM 사용상품 WHERE Del_Chk = 0 AND (제품명 LIKE ?"_s +
                                     Db::likeEscapeClause() + u" OR 약어 LIKE ?"_s + Db::likeEscapeClause() + u") ORDER BY 제품명 LIMIT 2000"_s,
                                 {Db::likeContains(name), Db::likePrefix(name)});
                 },
                 this);
    d.setObjectName(u"frm상품검색"_s);
    if (!d.pick(text))
        return;
    const QString code = d.value(u"제품코드"_s).toString();
    m_entry->enterCode(row, code);
    // qMin keeps the target on an existing line. For example, with 3 lines and row 3, enterCode
    // adds a line and the Qty cell of row 3 opens; if no line was added, row 2 is used.
    const QModelIndex next = m_lines->index(qMin(row, m_entry->lineCount() - 1), m_lines->columnOf(SlipLinesModel::Qty));
    m_grid->setFocus();
    m_grid->setCurrentIndex(next);
    m_grid->edit(next);
}

void SlipEntryScreen::addProduct()
{
    if (!m_editing)
        return;
    const QModelIndex i = m_grid->currentIndex();
    // With no current cell, the search targets the row after the last line. The clamp to lineCount
    // also keeps a current cell on a later row at that position.
    const int row = i.isValid() ? i.row() : m_entry->lineCount();
    pickProduct(qMin(row, m_entry->lineCount()), QString());
}

void SlipEntryScreen::deleteLine()
{
    if (!m_editing)
        return;
    const QModelIndex i = m_grid->currentIndex();
    // -1 is passed when no cell is current; what that means is left to the entry.
    m_entry->deleteLine(i.isValid() ? i.row() : -1);
}

void SlipEntryScreen::convertToSupplyValue()
{
    if (!m_editing)
        return;
    // Selection is by cell, so several selected cells can share a row. Each row goes into the list
    // only once.
    QList<int> rows;
    for (const QModelIndex &i : m_grid->selectionModel()->selectedIndexes())
        if (!rows.contains(i.row()))
            rows << i.row();
    m_entry->convertToSupplyValue(rows);
}

// Saving is refused on a read-only slip.
bool SlipEntryScreen::saveSlip()
{
    if (!m_editing) {
        inform(windowTitle(), u"저장된 전표입니다. 수정하려면 수정(F6)을 누르십시오."_s);
        return false;
    }
    // commitOpenEditor is called first so that a half-typed cell reaches the entry before it
    // saves. The payment fields are also pushed again in case no Enter followed the last edit.
    m_grid->commitOpenEditor();
    m_entry->setPayment(m_cash->value(), m_card->value(), m_discount->value());
    // A loaded slip keeps its own date. Only a new slip takes the date from the date field.
    m_entry->작업일자 = m_entry->isLoaded() ? m_entry->작업일자 : WorkDate::fromDate(m_date->date());
    if (!m_entry->save())
        return false;
    showHeader();
    setEditable(false);
    reloadList();
    // On purchase screens, after a save, any adjustment slips dated after this one are listed so
    // the user can check the stock prices.
    if (m_entry->family().purchase) {
        const auto later = m_entry->laterAdjustments();
        if (!later.isEmpty()) {
            QString text = u"지금 작업하신 전표 이후 날짜로 발행된 조정입고 전표가 다음과 같이 존재합니다\n\n"_s;
            for (const auto &k : later)
                text += u"일자 "_s + WorkDate::show(k.first) + u"  전표번호 "_s + k.second + u'\n';
            text += u"\n위 날짜의 조정전표를 확인하신 후 재고단가를 조정해야 할 곳이 있으면 수정하시기 바랍니다\n참고하시기 바랍니다"_s;
            inform(u"조정전표 확인"_s, text);
        }
    }
    return true;
}

// Editing needs a loaded slip that passes both the entry's mayEdit check and the closing check for
// its date. Only then does the screen become editable.
bool SlipEntryScreen::editSlip()
{
    if (!m_entry->isLoaded()) {
        inform(windowTitle(), u"수정할 전표를 목록에서 선택하십시오."_s);
        return false;
    }
    if (!m_entry->mayEdit(m_entry->작업일자, m_entry->전표번호))
        return false;
    if (!CheckSlipDateOpen(m_entry->작업일자))
        return false;
    setEditable(true);
    m_grid->setFocus();
    return true;
}

bool SlipEntryScreen::openSlip(const QString &date, const QString &number)
{
    // The question comes only when the current slip is new, has lines and is being edited. Loading
    // a saved slip over another saved one never asks.
    if (m_editing && !m_entry->isLoaded() && m_entry->lineCount() > 0 &&
        !ask(windowTitle(), u"입력중인 전표가 있습니다. 저장하지 않고 다른 전표를 불러오시겠습니까?"_s))
        return false;
    if (!m_entry->load(date, number))
        return false;
    // A loaded slip is shown read-only until F6 is pressed.
    m_lines->refreshAll();
    showHeader();
    setEditable(false);
    return true;
}

// Deletes the ticked slips through the entry. Without any ticks, deletion needs a loaded slip.
void SlipEntryScreen::deleteSlips()
{
    const auto ticked = m_ticks->ticked();
    if (ticked.isEmpty() && !m_entry->isLoaded()) {
        inform(windowTitle(), u"삭제할 전표를 목록에서 체크하거나 불러오십시오."_s);
        return;
    }
    const bool wasLoaded = m_entry->isLoaded();
    // After a deletion, the ticks are cleared and the list is reloaded. If the loaded slip was
    // among those deleted, a new slip is started. Otherwise the still-loaded slip is opened again
    // so its figures are current.
    if (m_entry->deleteSlips(ticked) > 0) {
        m_ticks->clearTicks();
        reloadList();
        if (wasLoaded && !m_entry->isLoaded())
            newSlip();
        else if (m_entry->isLoaded())
            openSlip(m_entry->작업일자, m_entry->전표번호);
    }
}

// Printing needs a saved or loaded slip. Purchase screens print the incoming statement and other
// screens print the sales statement.
void SlipEntryScreen::printSlip()
{
    if (!m_entry->isLoaded()) {
        inform(windowTitle(), u"출력할 전표를 먼저 저장하거나 불러오십시오."_s);
        return;
    }
    if (m_entry->family().purchase)
        cls전표출력::ProcPrt거래명세서_입고(m_entry->작업일자, m_entry->전표번호);
    else
        cls전표출력::Action거래명세서출력(m_entry->작업일자, m_entry->전표번호);
}

void SlipEntryScreen::printList()
{
    if (!m_entry->isLoaded()) {
        inform(windowTitle(), u"출력할 전표를 먼저 저장하거나 불러오십시오."_s);
        return;
    }
    cls전표출력::ProcPrt거래리스트_입고(m_entry->작업일자, m_entry->전표번호);
}

// Lists every non-deleted slip of the chosen partner in this store, newest first. Kinds outside
// the named list show as 조정. The search text is ignored and the search box is hidden.
void SlipEntryScreen::showHistory()
{
    if (!m_entry->partner.found) {
        inform(windowTitle(), u"거래처를 먼저 선택하십시오."_s);
        return;
    }
    const QString code = m_entry->partner.거래처코드;
    PickDialog d(u"거래이력 - "_s + m_entry->partner.거래처명,
                 {{u"작업일자"_s, u"일자"_s, ListColumn::Date},
                  {u"전표번호"_s, u"번호"_s, ListColumn::Text},
                  {u"종류"_s, u"구분"_s, ListColumn::Text},
                  {u"거래금액"_s, u"금액"_s, ListColumn::Money},
                  {u"현금"_s, u"현금"_s, ListColumn::Money},
                  {u"카드"_s, u"카드"_s, ListColumn::Money},
                  {u"할인"_s, u"할인"_s, ListColumn::Money},
                  {u"미대금"_s, u"미대금"_s, ListColumn::Money}},
                 [code](QueryListModel *m, const QString &) {
                     m->setQuery(u"SELECT 작업일자, 전표번호, "_s
                                     + SlipKind::labelCase(u"전표종류"_s,
                                                           {SlipKind::Purchase, SlipKind::Sale, SlipKind::SaleReturn, SlipKind::PurchaseReturn,
                                                            SlipKind::Collection, SlipKind::Payment},
                                                           u"조정"_s)
                                     + u" AS 종류, 거래금액, 현금, 카드, 할인, 미대금 "
                                 "FROM 전표마스터 WHERE 거래처코드 = ? AND Del_Chk = 0 AND 매장코드 = ? ORDER BY 작업일자 DESC, 전표번호 DESC"_s,
                                 {code, app().StoreCode});
                 },
                 this);
    d.setObjectName(u"frm거래이력"_s);
    d.searchEdit()->setVisible(false);
    // Picking a row opens that slip, and openSlip asks first if unsaved entry would be lost.
    if (d.pick(QString())) {
        const QString date = d.value(u"작업일자"_s).toString();
        const QString number = d.value(u"전표번호"_s).toString();
        openSlip(date, number);
    }
}

// Offers the other families on the same purchase or sale side, leaving out this screen. The chosen
// form is shown first, and then this screen is closed.
void SlipEntryScreen::switchScreen()
{
    QMenu menu(this);
    for (const SlipFamily &f : SlipFamily::all()) {
        if (f.purchase != m_entry->family().purchase || f.formName == objectName())
            continue;
        QAction *a = menu.addAction(f.title);
        a->setData(f.formName);
    }
    QAction *chosen = menu.exec(mapToGlobal(QPoint(width() / 2, height() / 2)));
    if (!chosen)
        return;
    const QString form = chosen->data().toString();
    QWidget *self = this;
    Shell::instance().showScreen(form);
    UiStyle::closeScreen(self);
}

// Needs a real line under the cursor, so the blank row after the last line is refused.
void SlipEntryScreen::registerExpiry()
{
    if (!m_editing)
        return;
    const QModelIndex i = m_grid->currentIndex();
    const int row = i.isValid() ? i.row() : -1;
    if (row < 0 || row >= m_entry->lineCount()) {
        inform(u"유효기간등록"_s, u"유효기간을 등록할 상품을 선택하십시오."_s);
        return;
    }
    const SlipEntryLine &l = m_entry->lines().at(row);
    QDialog d(this);
    d.setObjectName(u"frm유효기간등록"_s);
    d.setWindowTitle(u"유효기간등록 - "_s + l.제품명);
    auto *date = dateEdit(u"txt유효기간"_s, &d);
    // The date starts at the line's stored expiry, or one year from today when the line has none.
    if (!l.유효기간.isEmpty())
        date->setDate(WorkDate::toDate(l.유효기간));
    else
        date->setDate(Clock::today().addYears(1));
    auto *note = new QLineEdit(l.유효기간비고, &d);
    note->setObjectName(u"txt유효기간비고"_s);
    auto *none = new QCheckBox(u"유효기간 없음"_s, &d);
    none->setChecked(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto *form = new QFormLayout(&d);
    form->addRow(u"유효기간"_s, date);
    form->addRow(u"비고"_s, note);
    form->addRow(QString(), none);
    form->addRow(buttons);
    if (d.exec() != QDialog::Accepted)
        return;
    // Ticking "유효기간 없음" stores an empty expiry. The note is stored either way.
    m_entry->setExpiry(row, none->isChecked() ? QString() : WorkDate::fromDate(date->date()), note->text());
}

// Makes one label set for each line that has a product code. Known products take their label data,
// and unknown ones fall back to the line's own code and name.
void SlipEntryScreen::printLabels()
{
    QList<BarcodeLabels::Label> labels;
    for (const SlipEntryLine &l : m_entry->lines()) {
        if (l.제품코드.isEmpty())
            continue;
        BarcodeLabels::Label b;
        if (!BarcodeLabels::ofProduct(l.제품코드, &b)) {
            b.제품코드 = l.제품코드;
            b.제품명 = l.제품명;
        }
        // A product without a barcode is labelled with its own code.
        if (b.바코드.isEmpty())
            b.바코드 = l.제품코드;
        if (b.캡션.isEmpty())
            b.캡션 = l.규격;
        // The number of copies is the quantity rounded to the nearest integer, with negatives
        // giving 0. For example, 2.5 gives 3 and -1 gives 0.
        b.매수 = qMax(0, int(std::lround(l.수량)));
        labels << b;
    }
    BarcodeLabels::print(labels);
}

// Returns while m_list does not exist yet, as the date and search signals can fire before then.
void SlipEntryScreen::reloadList()
{
    if (!m_list)
        return;
    const SlipFamily &f = m_entry->family();
    QString sql = u"SELECT 전.작업일자, 전.전표번호, "_s
                  + SlipKind::labelCase(u"전.전표종류"_s, {SlipKind::Purchase, SlipKind::Sale, SlipKind::SaleReturn, SlipKind::PurchaseReturn}, QString())
                  + u" AS 종류, 거.거래처명, 전.거래금액, 전.미대금 FROM 전표마스터 AS 전 "
                  "LEFT JOIN 거래처마스터 AS 거 ON 거.거래처코드 = 전.거래처코드 WHERE 전.Del_Chk = 0 AND 전.매장코드 = ? "
                  "AND 전.전표종류 IN (?, ?) AND 전.작업일자 >= ? AND 전.작업일자 <= ?"_s;
    // The binds follow the placeholders in order: store, the family's main and return kinds, and
    // the start and end dates, both inclusive.
    QVariantList binds{app().StoreCode, f.mainKind(), f.returnKind(), WorkDate::fromDate(m_from->date()), WorkDate::fromDate(m_to->date())};
    // COALESCE keeps slips whose partner row is missing on non-customer screens.
    sql += f.customersOnly ? u" AND 거.거래구분 = 3"_s : u" AND COALESCE(거.거래구분, 0) <> 3"_s;
    const QString name = m_listSearch->text().trimmed();
    if (!name.isEmpty()) {
        sql += u" AND 거.거래처명 LIKE ?"_s + Db::likeEscapeClause();
        binds << Db::likeContains(name);
    }
    sql += u" ORDER BY 전.작업일자 DESC, 전.거래시간 DESC, 전.전표번호 DESC"_s;
    m_list->setQuery(sql, binds);
    // Columns are sized to fit the rows. An empty list gets fixed widths: 96 for the date column
    // and 64 for the others.
    if (m_list->rowCount() > 0) {
        m_listView->resizeColumnsToContents();
    } else {
        for (int c = 0; c < m_list->columnCount(); ++c)
            m_listView->setColumnWidth(c, c == 0 ? 96 : 64);
    }
}

// Exports the line-level slips of this family for the list's date range to Excel. The export can
// be limited to the current partner if the user agrees.
void SlipEntryScreen::exportSizeList()
{
    const SlipFamily &f = m_entry->family();
    QString partner;
    if (m_entry->partner.found && ask(windowTitle(), u"거래처 한건만 출력하시겠습니까?"_s))
        partner = m_entry->partner.거래처코드;
    // Joins each line to its slip master so that deleted slips or deleted lines are left out. Rows
    // are ordered by date, slip, product name and size number.
    QString sql = u"SELECT 입.작업일자, 입.전표번호, 전.전표종류, 거.거래처명, 입.제품코드, 입.제품명, 입.사이즈번호, 입.수량, 입.단가, 입.거래금액 "
                  "FROM 입출상품 AS 입 JOIN 전표마스터 AS 전 ON 전.작업일자 = 입.작업일자 AND 전.전표번호 = 입.전표번호 "
                  "LEFT JOIN 거래처마스터 AS 거 ON 거.거래처코드 = 전.거래처코드 WHERE 입.Del_Chk = 0 AND 전.Del_Chk = 0 AND 전.매장코드 = ? "
                  "AND 전.전표종류 IN (?, ?) AND 입.작업일자 >= ? AND 입.작업일자 <= ?"_s;
    QVariantList binds{app().StoreCode, f.mainKind(), f.returnKind(), WorkDate::fromDate(m_from->date()), WorkDate::fromDate(m_to->date())};
    if (!partner.isEmpty()) {
        sql += u" AND 전.거래처코드 = ?"_s;
        binds << partner;
    }
    sql += u" ORDER BY 입.작업일자, 입.전표번호, 입.제품명, 입.사이즈번호"_s;
    const Db::Rows rows = Db::select(sql, binds);
    const QString title = f.purchase ? u"사이즈별 입고전표 리스트"_s : u"사이즈별 매출전표 리스트"_s;
    XlsxExport::run(
        title, title,
        {{u"일자"_s, XlsxColumn::Date, 11}, {u"전표번호"_s, XlsxColumn::Text, 9}, {u"구분"_s, XlsxColumn::Text, 6},
         {u"거래처"_s, XlsxColumn::Text, 18}, {u"제품코드"_s, XlsxColumn::Text, 13}, {u"제품명"_s, XlsxColumn::Text, 24},
         {u"사이즈"_s, XlsxColumn::Integer, 7}, {u"수량"_s, XlsxColumn::Number, 8}, {u"단가"_s, XlsxColumn::Money, 11},
         {u"금액"_s, XlsxColumn::Money, 12}},
        [&rows](XlsxRowSink &out) {
            // The sink's add returns false to stop. The loop then returns false at once. r[2] is
            // converted from its kind number to the Korean label, and the two money columns are
            // read with Money::fromDb.
            for (const QVariantList &r : rows) {
                if (!out.add({r[0], r[1], cls전표마스터::Fun한글전표종류(r[2].toInt()), r[3], r[4], r[5], r[6].toInt(), r[7].toDouble(),
                              QVariant::fromValue(Money::fromDb(r[8])), QVariant::fromValue(Money::fromDb(r[9]))}))
                    return false;
            }
            return true;
        },
        int(rows.size()), WorkDate::show(WorkDate::fromDate(m_from->date())) + u" ~ "_s + WorkDate::show(WorkDate::fromDate(m_to->date())));
}
