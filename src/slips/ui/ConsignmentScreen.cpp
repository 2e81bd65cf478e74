/*
 * Enters consignment-store shipments and returns as warehouse in/out slips. The screen has a
 * header (direction, work date, partner, reason), a line grid backed by a SlipEntry, and a list of
 * saved slips for a date range. SlipLinesModel shows the entry's lines, and the entry's changed
 * callback refreshes the grid. Saving turns the entry lines into a WarehouseLink request through
 * ConsignmentSlip. A slip opened from the list is remembered by its date and number so later
 * saves, deletes and prints refer to it.
 */
#include "slips/ui/ConsignmentScreen.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/PracticeMode.h"
#include "core/ValueUtility.h"
#include "closing/cls마감.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "reports/cls창고전표출력.h"
#include "slips/ConsignmentSlip.h"
#include "slips/SlipLinesModel.h"
#include "slips/WarehouseLink.h"
#include "slips/ui/SlipEntryScreen.h"
#include "slips/ui/SlipWidgets.h"
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
SlipFamily consignmentFamily()
{
    SlipFamily f;
    f.formName = u"frm매출전표_위탁점"_s;
    f.title = u"위탁점 매출전표"_s;
    // The basis is left empty; only the form name and title identify this screen.
    f.basis = QString();
    return f;
}

QDateEdit *dateField(const QString &name, QWidget *parent)
{
    auto *d = new QDateEdit(Clock::today(), parent);
    d->setObjectName(name);
    d->setDisplayFormat(u"yyyy-MM-dd"_s);
    d->setCalendarPopup(true);
    return d;
}
}

ConsignmentScreen::ConsignmentScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm매출전표_위탁점"_s);
    setWindowTitle(u"위탁점 매출전표"_s);
    m_entry = std::make_unique<SlipEntry>(consignmentFamily());
    // Settings are read once here, before the model and grid are built on this entry.
    m_entry->reloadSettings();

    m_out = new QRadioButton(u"출 고"_s, this);
    m_out->setObjectName(u"opt출고"_s);
    m_back = new QRadioButton(u"반 입"_s, this);
    m_back->setObjectName(u"opt반입"_s);
    auto *group = new QButtonGroup(this);
    group->addButton(m_out);
    group->addButton(m_back);
    m_out->setChecked(true);
    m_date = dateField(u"txt작업일자"_s, this);
    m_date->setMinimumWidth(120);
    m_number = new QLabel(this);
    m_number->setObjectName(u"txt전표번호"_s);
    m_number->setFrameShape(QFrame::StyledPanel);
    m_number->setMinimumWidth(50);
    m_partnerCode = new QLineEdit(this);
    m_partnerCode->setObjectName(u"txt거래처코드"_s);
    m_partnerCode->setPlaceholderText(u"위탁점 코드 또는 이름"_s);
    m_partnerCode->setMaximumWidth(140);
    m_partnerName = new QLabel(this);
    m_partnerName->setObjectName(u"txt거래처명"_s);
    m_partnerName->setFrameShape(QFrame::StyledPanel);
    m_partnerName->setMinimumWidth(180);
    m_reason = new QLineEdit(this);
    m_reason->setObjectName(u"txt작업사유"_s);

    auto *head = new QGridLayout;
    head->addWidget(m_out, 0, 0);
    head->addWidget(m_back, 0, 1);
    head->addWidget(new QLabel(u"작업일자"_s, this), 0, 2);
    head->addWidget(m_date, 0, 3);
    head->addWidget(new QLabel(u"전표번호"_s, this), 0, 4);
    head->addWidget(m_number, 0, 5);
    head->addWidget(new QLabel(u"위탁점"_s, this), 1, 0);
    head->addWidget(m_partnerCode, 1, 1);
    head->addWidget(m_partnerName, 1, 2, 1, 2);
    head->addWidget(new QLabel(u"사유"_s, this), 1, 4);
    head->addWidget(m_reason, 1, 5, 1, 3);
    head->setColumnStretch(7, 1);

    m_lines = new SlipLinesModel(m_entry.get(), this);
    m_grid = new SlipGridView(this);
    m_grid->setObjectName(u"grd창고입출상품"_s);
    m_grid->setModel(m_lines);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    // Warehouse lines carry product, quantity and remark only.
    for (SlipLinesModel::Column c : {SlipLinesModel::Spec, SlipLinesModel::Box, SlipLinesModel::Price, SlipLinesModel::Vat,
                                     SlipLinesModel::Amount, SlipLinesModel::TradePrice})
        m_grid->hideColumn(m_lines->columnOf(c));
    m_grid->setColumnWidth(m_lines->columnOf(SlipLinesModel::Code), 110);
    m_grid->setColumnWidth(m_lines->columnOf(SlipLinesModel::Name), 220);
    m_grid->walk = {m_lines->columnOf(SlipLinesModel::Code), m_lines->columnOf(SlipLinesModel::Qty),
                    m_lines->columnOf(SlipLinesModel::Remark)};
    // The model calls this when a typed code needs a lookup, passing the row and the typed text.
    // The dialog is queued so it opens after the model's current call returns, and the chosen code
    // is entered into the same row. At most 2000 products matching the name are listed.
    m_lines->needSearch = [this](int row, const QString &text) {
        QMetaObject::invokeMethod(this, [this, row, text] {
            PickDialog d(u"상품검색"_s, {{u"제품코드"_s, u"코드"_s, ListColumn::Text}, {u"제품명"_s, u"제품명"_s, ListColumn::Text},
                                         {u"창고수량"_s, u"창고"_s, ListColumn::Number}},
                         [](QueryListModel *m, const QString &name) {
                             m->setQuery(u"SELECT 제품코드, 제품명, 창고수량 FROM 사용상품 WHERE Del_Chk = 0 AND 제품명 LIKE ?"_s +
                                             Db::likeEscapeClause() + u" ORDER BY 제품명 LIMIT 2000"_s,
                                         {Db::likeContains(name)});
                         },
                         this);
            if (d.pick(text))
                m_entry->enterCode(row, d.value(u"제품코드"_s).toString());
        }, Qt::QueuedConnection);
    };
    // Any change in the entry redraws the whole grid.
    m_entry->changed = [this] { m_lines->refreshAll(); };

    m_from = dateField(u"txt시작일자"_s, this);
    m_from->setDate(Clock::today().addDays(-30));
    m_to = dateField(u"txt종료일자"_s, this);
    m_list = new QueryListModel(this);
    m_list->setColumns({{u"작업일자"_s, u"일자"_s, ListColumn::Date},
                        {u"전표번호"_s, u"번호"_s, ListColumn::Text},
                        {u"구분"_s, u"구분"_s, ListColumn::Text},
                        {u"거래처명"_s, u"위탁점"_s, ListColumn::Text},
                        {u"수량"_s, u"수량"_s, ListColumn::Number},
                        {u"발행"_s, u"발행"_s, ListColumn::Text}});
    m_listView = new QTableView(this);
    m_listView->setObjectName(u"grd창고전표목록"_s);
    m_listView->setModel(m_list);
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->verticalHeader()->setVisible(false);
    m_listView->horizontalHeader()->setStretchLastSection(true);
    // Enter in the list view is handled in eventFilter and opens the slip the same way a
    // double-click does.
    m_listView->installEventFilter(this);
    connect(m_listView, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        openSlip(m_list->value(i.row(), u"작업일자"_s).toString(), m_list->value(i.row(), u"전표번호"_s).toString());
    });
    // Changing either end of the period reloads the list at once.
    connect(m_from, &QDateEdit::dateChanged, this, &ConsignmentScreen::reloadList);
    connect(m_to, &QDateEdit::dateChanged, this, &ConsignmentScreen::reloadList);
    auto *listBox = new QWidget(this);
    auto *listLay = new QVBoxLayout(listBox);
    listLay->setContentsMargins(0, 0, 0, 0);
    auto *range = new QHBoxLayout;
    range->addWidget(m_from);
    range->addWidget(new QLabel(u"~"_s, listBox));
    range->addWidget(m_to);
    range->addStretch(1);
    listLay->addLayout(range);
    listLay->addWidget(m_listView, 1);
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_grid);
    split->addWidget(listBox);
    split->setSizes({620, 360});

    auto *bar = new QHBoxLayout;
    bar->addWidget(UiStyle::keyButton(this, u"cmd추가"_s, u"신규"_s, QKeySequence(Qt::Key_F2), [this] { newSlip(); }, UiStyle::KeyLook::Slip));
    bar->addWidget(UiStyle::keyButton(this, u"cmd상품삭제"_s, u"줄삭제"_s, QKeySequence(Qt::Key_F4), [this] {
        const QModelIndex i = m_grid->currentIndex();
        m_entry->deleteLine(i.isValid() ? i.row() : -1);
    }, UiStyle::KeyLook::Slip));
    bar->addWidget(UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5), [this] { saveSlip(); }, UiStyle::KeyLook::Slip));
    bar->addWidget(UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F7), [this] { deleteSlip(); }, UiStyle::KeyLook::Slip));
    // F8 prints the statement as on the other sales slip screens.
    bar->addWidget(UiStyle::keyButton(this, u"cmd거래명세서출력"_s, u"거래명세서출력"_s, QKeySequence(Qt::Key_F8), [this] { printStatement(); },
                                      UiStyle::KeyLook::Slip));
    bar->addWidget(UiStyle::keyButton(this, u"cmd인쇄"_s, u"인쇄"_s, QKeySequence(Qt::Key_F9), [this] { printSlip(); }, UiStyle::KeyLook::Slip));
    bar->addStretch(1);
    auto *close = new QPushButton(u"닫기"_s, this);
    close->setObjectName(u"cmd닫기"_s);
    connect(close, &QPushButton::clicked, this, [this] { UiStyle::closeScreen(this); });
    bar->addWidget(close);
    // Without the warehouse link the screen still opens but shows this warning, and saveSlip
    // refuses to save.
    if (!WarehouseLink::available()) {
        auto *note = new QLabel(u"창고전표 기능이 연결되지 않아 저장할 수 없습니다."_s, this);
        note->setStyleSheet(u"color: #a33;"_s);
        bar->insertWidget(0, note);
    }

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(head);
    lay->addWidget(split, 1);
    lay->addLayout(bar);
    for (QWidget *w : {static_cast<QWidget *>(m_partnerCode), static_cast<QWidget *>(m_date), static_cast<QWidget *>(m_reason)})
        w->installEventFilter(this);
    setMinimumSize(820, 520);
    // newSlip runs before the list is loaded, so the entry starts dated from the date field, which
    // is initialised to today.
    newSlip();
    reloadList();
}

ConsignmentScreen::~ConsignmentScreen()
{
    // The callbacks capture this screen, so they are cleared before it is torn down.
    m_entry->changed = nullptr;
    m_entry->linesInserted = nullptr;
    m_entry->lineRemoved = nullptr;
    // An open cell commits when its editor goes: the grid and its model go
    // before the entry they write to.
    delete m_grid;
    delete m_lines;
}

QSize ConsignmentScreen::sizeHint() const { return {980, 620}; }

bool ConsignmentScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Return and keypad Enter are consumed in every watched widget. The list opens its current
        // slip, the partner box looks up the partner, the reason box jumps to the grid, and the
        // date field moves focus on.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (watched == m_listView) {
                const QModelIndex i = m_listView->currentIndex();
                if (i.isValid())
                    openSlip(m_list->value(i.row(), u"작업일자"_s).toString(), m_list->value(i.row(), u"전표번호"_s).toString());
                return true;
            }
            if (watched == m_partnerCode) {
                if (choosePartner(m_partnerCode->text()))
                    m_reason->setFocus();
                return true;
            }
            if (watched == m_reason) {
                m_grid->setFocus();
                // The cursor goes to the code cell of the row just after the last entered line.
                m_grid->setCurrentIndex(m_lines->index(m_entry->lineCount(), m_lines->columnOf(SlipLinesModel::Code)));
                return true;
            }
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool ConsignmentScreen::choosePartner(const QString &text)
{
    const QString t = text.trimmed();
    QString code = t;
    SlipPartner p = SlipPartner::load(t);
    // Input that is not a known partner with trade type 2 opens a picker listing only type 2
    // partners, the same filter the list query uses. Cancelling leaves the partner unchanged and
    // returns false.
    if (!p.found || p.거래구분 != 2) {
        PickDialog d(u"위탁점검색"_s, {{u"거래처코드"_s, u"코드"_s, ListColumn::Text}, {u"거래처명"_s, u"위탁점"_s, ListColumn::Text}},
                     [](QueryListModel *m, const QString &name) {
                         m->setQuery(u"SELECT 거래처코드, 거래처명 FROM 거래처마스터 WHERE Del_Chk = 0 AND 거래구분 = 2 AND 거래처명 LIKE ?"_s +
                                         Db::likeEscapeClause() + u" ORDER BY 거래처명"_s,
                                     {Db::likeContains(name)});
                     },
                     this);
        if (!d.pick(t))
            return false;
        code = d.value(u"거래처코드"_s).toString();
    }
    if (!m_entry->choosePartner(code))
        return false;
    // The fields show the entry's stored code and name rather than the typed text.
    m_partnerCode->setText(m_entry->partner.거래처코드);
    m_partnerName->setText(m_entry->partner.거래처명);
    return true;
}

void ConsignmentScreen::newSlip()
{
    // Clearing the loaded date and number detaches the editor from any saved slip. The date field
    // is re-enabled because it is locked only for loaded slips.
    m_entry->newSlip(WorkDate::fromDate(m_date->date()));
    m_loadedDate.clear();
    m_loadedNumber.clear();
    m_number->clear();
    m_reason->clear();
    m_date->setEnabled(true);
    m_lines->refreshAll();
    m_partnerCode->setFocus();
}

bool ConsignmentScreen::issuedBySales(const QString &date, const QString &number) { return ConsignmentSlip::issuedBySales(date, number); }

bool ConsignmentScreen::openSlip(const QString &date, const QString &number)
{
    ConsignmentSlip::Loaded slip;
    if (!ConsignmentSlip::load(date, number, &slip))
        return false;
    // The entry is rebuilt line by line through enterCode, so each line gets the entry's own
    // product data. A code that enterCode rejects is skipped silently, so the grid can show fewer
    // lines than were stored.
    m_entry->newSlip(date);
    m_entry->작업일자 = date;
    m_entry->choosePartner(slip.거래처코드);
    for (const WarehouseLink::Line &l : slip.lines) {
        const int row = m_entry->lineCount();
        if (!m_entry->enterCode(row, l.제품코드))
            continue;
        m_entry->setQuantity(row, l.이동수량);
        m_entry->setRemark(row, l.비고);
    }
    m_loadedDate = date;
    m_loadedNumber = number;
    m_number->setText(number);
    m_date->setDate(WorkDate::toDate(date));
    // The date is locked for a loaded slip, and saving uses the loaded date instead of the field.
    m_date->setEnabled(false);
    (slip.이동구분 == 1 ? m_back : m_out)->setChecked(true);
    m_reason->setText(slip.작업사유);
    m_partnerCode->setText(m_entry->partner.거래처코드);
    m_partnerName->setText(m_entry->partner.거래처명);
    m_lines->refreshAll();
    return true;
}

bool ConsignmentScreen::saveSlip()
{
    // Checks run in order: practice mode, the warehouse link, at least one line and a partner,
    // whether sales already issued the loaded slip, whether the date is still open, then the
    // user's confirmation. Any failure stops the save.
    if (PracticeMode::refuse())
        return false;
    if (!WarehouseLink::available()) {
        inform(windowTitle(), u"창고전표 기능이 연결되지 않아 저장할 수 없습니다."_s, MsgIcon::Warning);
        return false;
    }
    if (m_entry->lineCount() == 0 || !m_entry->partner.found) {
        inform(u"전표관리"_s, u"입력된 제품이 없거나, 거래처 선택이 누락되었습니다."_s, MsgIcon::Warning);
        return false;
    }
    if (!m_loadedNumber.isEmpty() && issuedBySales(m_loadedDate, m_loadedNumber))
        return false;
    const QString date = m_loadedNumber.isEmpty() ? WorkDate::fromDate(m_date->date()) : m_loadedDate;
    if (!CheckSlipDateOpen(date))
        return false;
    if (!ask(windowTitle(), u"전표 내용을 저장합니까?"_s)) {
        inform(u"저장취소"_s, u"저장이 취소되었습니다"_s);
        return false;
    }
    WarehouseLink::Request r;
    r.작업일자 = date;
    r.거래처코드 = m_entry->partner.거래처코드;
    r.담당자코드 = app().UserCode;
    r.이동구분 = m_back->isChecked() ? 1 : 0;
    r.작업사유 = m_reason->text();
    // Lines without a product code are left out of the request.
    for (const SlipEntryLine &l : m_entry->lines())
        if (!l.제품코드.isEmpty())
            r.lines << WarehouseLink::Line{l.제품코드, l.제품명, l.수량, l.비고};
    WarehouseLink::Issued issued;
    // The loaded date and number go along with the request; both are empty for a slip not opened
    // from the list.
    if (!ConsignmentSlip::save(r, m_loadedDate, m_loadedNumber, &issued))
        return false;
    // Remembering the issued date and number makes later saves, deletes and prints refer to the
    // slip just written.
    m_loadedDate = issued.작업일자;
    m_loadedNumber = issued.전표번호;
    m_number->setText(issued.전표번호);
    reloadList();
    return true;
}

void ConsignmentScreen::deleteSlip()
{
    if (m_loadedNumber.isEmpty()) {
        inform(windowTitle(), u"삭제할 전표를 목록에서 불러오십시오."_s);
        return;
    }
    // Guards run in order: issued by sales, date still open, user confirmation, then practice
    // mode.
    if (issuedBySales(m_loadedDate, m_loadedNumber))
        return;
    if (!CheckSlipDateOpen(m_loadedDate) || !ask(windowTitle(), u"선택된 창고입출전표를 삭제합니까?"_s))
        return;
    if (PracticeMode::refuse())
        return;
    if (!ConsignmentSlip::remove(m_loadedDate, m_loadedNumber, windowTitle()))
        return;
    // After removal the editor starts a new slip, so the deleted number is no longer loaded.
    newSlip();
    reloadList();
}

bool ConsignmentScreen::loadedForPrint()
{
    if (!m_loadedNumber.isEmpty())
        return true;
    inform(windowTitle(), u"저장된 전표를 목록에서 불러온 후 인쇄하십시오."_s);
    return false;
}

bool ConsignmentScreen::printSlip()
{
    // Returns true only when the report was shown. A slip that is not loaded gives a message and
    // false.
    return loadedForPrint() && cls창고전표출력::proc창고전표출력(m_loadedDate, m_loadedNumber) == ReportResult::Shown;
}

bool ConsignmentScreen::printStatement()
{
    return loadedForPrint() && cls창고전표출력::Prt직영점거래명세표(m_loadedDate, m_loadedNumber) == ReportResult::Shown;
}

void ConsignmentScreen::reloadList()
{
    // 구분 spells out the direction, 수량 sums the non-deleted lines of each slip, and 발행 reads 매출전표
    // when the slip carries a reference key. Only partners of trade type 2 are listed, newest
    // first.
    m_list->setQuery(
        u"SELECT 창.작업일자, 창.전표번호, CASE 창.이동구분 WHEN 0 THEN '출 고' ELSE '반 입' END AS 구분, 거.거래처명, "
        "(SELECT SUM(상.이동수량) FROM 창고입출상품 AS 상 WHERE 상.작업일자 = 창.작업일자 AND 상.전표번호 = 창.전표번호 AND 상.Del_Chk = 0) AS 수량, "
        "CASE WHEN COALESCE(창.전표참조키, '') = '' THEN '' ELSE '매출전표' END AS 발행 "
        "FROM 창고입출전표 AS 창 JOIN 거래처마스터 AS 거 ON 거.거래처코드 = 창.거래처코드 "
        "WHERE 창.Del_Chk = 0 AND 거.거래구분 = 2 AND 창.작업일자 >= ? AND 창.작업일자 <= ? "
        "ORDER BY 창.작업일자 DESC, 창.전표번호 DESC"_s,
        {WorkDate::fromDate(m_from->date()), WorkDate::fromDate(m_to->date())});
    if (m_list->rowCount() > 0) {
        m_listView->resizeColumnsToContents();
    } else {
        // With no rows there is nothing to size to, so the date column gets 96 pixels and the rest
        // 64.
        for (int c = 0; c < m_list->columnCount(); ++c)
            m_listView->setColumnWidth(c, c == 0 ? 96 : 64);
    }
}
