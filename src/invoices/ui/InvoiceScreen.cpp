/*
 * Edits one tax invoice: its header and partner fields, goods lines in a grid, and how payment is
 * split between cash, cheque, note and credit. The data and its totals live in an InvoiceEntry,
 * m_entry. InvoiceLineModel shows m_entry's lines plus one trailing blank row where a new product
 * code is typed, and passes every cell edit to an m_entry setter. m_entry calls back through
 * changed and linesReset, which redraw the totals and the grid. m_showing is raised while the
 * screen writes m_entry values into widgets, so signals fired by that write are not stored back
 * into m_entry. Open, new, save, delete, print and slip copy first commit the grid's open editor,
 * and switching or closing asks before dropping unsaved edits.
 */
#include "invoices/ui/InvoiceScreen.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/MoneyEdit.h"
#include "core/ui/UiStyle.h"
#include "partners/ui/PartnerUi.h"
#include "slips/ui/SlipEntryScreen.h"
#include "slips/ui/SlipWidgets.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- lines

InvoiceLineModel::InvoiceLineModel(InvoiceEntry *entry, QObject *parent)
    : QAbstractTableModel(parent), m_entry(entry), m_rows(entry->lineCount() + 1)
{
}

// A full reset: used after loading another invoice or toggling the VAT mode, which also changes
// the price header.
void InvoiceLineModel::resetLines()
{
    beginResetModel();
    m_rows = m_entry->lineCount() + 1;
    endResetModel();
}

void InvoiceLineModel::refresh()
{
    // Rows added keep the cell being edited; a reset only when lines went away.
    const int rows = m_entry->lineCount() + 1;
    if (rows < m_rows) {
        resetLines();
        return;
    }
    // Only the new rows are inserted, e.g. m_rows 4 (three lines plus the blank row) and a fourth
    // line added gives rows 5, and row 4 alone is inserted.
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    // Every cell is reported changed because the model is not told which values m_entry
    // recomputed.
    emit dataChanged(index(0, 0), index(m_rows - 1, ColumnCount - 1));
}

int InvoiceLineModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }
int InvoiceLineModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant InvoiceLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColNo: return u"No"_s;
    case ColCode: return u"상품코드"_s;
    case ColName: return u"품명"_s;
    case ColSpec: return u"규격"_s;
    case ColUnit: return u"단위"_s;
    case ColQty: return u"수량"_s;
    // The price header follows the VAT mode, which is why the VAT toggle resets the model.
    case ColPrice: return m_entry->vatInclusive() ? u"단가(VAT포함)"_s : u"단가"_s;
    case ColSupply: return u"공급가액"_s;
    case ColVat: return u"세액"_s;
    case ColRemark: return u"비고"_s;
    default: return {};
    }
}

Qt::ItemFlags InvoiceLineModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid())
        return f;
    // In the trailing blank row only the product code can be edited; the other cells need an
    // existing line.
    const bool line = index.row() < m_entry->lineCount();
    switch (index.column()) {
    case ColCode: return f | Qt::ItemIsEditable;
    case ColName:
    case ColSpec:
    case ColQty:
    case ColPrice:
    case ColSupply:
    case ColVat:
    case ColRemark: return line ? f | Qt::ItemIsEditable : f;
    default: return f;
    }
}

QVariant InvoiceLineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int c = index.column();
    // Right-aligns the numeric columns from ColQty through ColVat; the range relies on those
    // columns sitting next to each other in the column enum.
    if (role == Qt::TextAlignmentRole)
        return c >= ColQty && c <= ColVat ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The blank row gives an empty string for editing the code cell, so its editor opens empty.
    if (index.row() >= m_entry->lineCount())
        return c == ColCode && role == Qt::EditRole ? QVariant(QString()) : QVariant();
    const cls세금계산서상품 &l = m_entry->line(index.row());
    const bool edit = role == Qt::EditRole;
    switch (c) {
    case ColNo: return index.row() + 1;
    case ColCode: return l.상품코드;
    case ColName: return l.상품명;
    case ColSpec: return l.규격;
    case ColUnit: return l.취급단위;
    case ColQty: return edit ? QVariant(l.수량) : QVariant(StockUi::qty(l.수량));
    // The price is shown as typed in the current VAT mode, not the stored supply price: a plain
    // number for editing, formatted for display.
    case ColPrice: return edit ? m_entry->typedPrice(index.row()).toPlain() : m_entry->typedPrice(index.row()).format();
    case ColSupply: return edit ? l.공급가액.toPlain() : l.공급가액.format();
    case ColVat: return edit ? l.세액.toPlain() : l.세액.format();
    case ColRemark: return l.비고;
    default: return {};
    }
}

bool InvoiceLineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int row = index.row();
    const QString text = value.toString().trimmed();
    // Thousands separators are removed so shown values such as 1,200 parse when edited back.
    const QString number = QString(text).remove(u',');
    bool ok = true;
    switch (index.column()) {
    case ColCode:
        // An empty code, or the line's own code, is ignored, so the product is not looked up again
        // and the line stays as it is.
        if (text.isEmpty() || (row < m_entry->lineCount() && text == m_entry->line(row).상품코드))
            return false;
        // Row equal to lineCount is the blank row, where enterProduct adds a line. A failed lookup
        // emits productNotFound so the screen can offer a picker.
        if (!m_entry->enterProduct(row, text)) {
            emit productNotFound(row, text);
            return false;
        }
        return true;
    case ColName: m_entry->setName(row, value.toString()); return true;
    case ColSpec: m_entry->setSpec(row, value.toString()); return true;
    case ColRemark: m_entry->setRemark(row, value.toString()); return true;
    case ColQty: {
        // Text that is not a number is rejected and the quantity keeps its value.
        const double q = number.toDouble(&ok);
        if (!ok)
            return false;
        m_entry->setQuantity(row, q);
        return true;
    }
    case ColPrice:
    case ColSupply:
    case ColVat: {
        // A cleared money cell counts as zero, not as invalid input.
        const Money m = Money::parse(number.isEmpty() ? u"0"_s : number, &ok);
        if (!ok)
            return false;
        if (index.column() == ColPrice)
            m_entry->setPrice(row, m);
        else if (index.column() == ColSupply)
            m_entry->setSupply(row, m);
        else
            m_entry->setVat(row, m);
        return true;
    }
    default: return false;
    }
}

// ---------------------------------------------------------------- screen

namespace {
QLabel *amountLabel(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(u"0"_s, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(120);
    l->setFrameShape(QFrame::StyledPanel);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
}

InvoiceScreen::InvoiceScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm세금계산서"_s);
    setWindowTitle(u"세금계산서"_s);
    auto *lay = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"작성일자"_s, this));
    m_date = StockUi::dateEdit(this, u"dtp작성일자"_s, Clock::workDate());
    top->addWidget(m_date);
    top->addWidget(new QLabel(u"번호"_s, this));
    m_number = new QLabel(this);
    m_number->setObjectName(u"lbl전표번호"_s);
    m_number->setMinimumWidth(50);
    top->addWidget(m_number);
    top->addWidget(new QLabel(u"구분"_s, this));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(u"cbo구분"_s);
    m_kind->addItem(cls세금계산서::구분명(0), 0);
    m_kind->addItem(cls세금계산서::구분명(1), 1);
    m_kind->setToolTip(u"청구: 대금을 받을 금액으로 발행 / 영수: 대금을 이미 받은 금액으로 발행"_s);
    top->addWidget(m_kind);
    m_inclusive = new QCheckBox(u"단가에 부가세 포함"_s, this);
    m_inclusive->setObjectName(u"chk부가세포함"_s);
    m_inclusive->setToolTip(u"체크: 입력한 단가 x 수량이 합계(공급가액+세액)입니다.\n해제: 입력한 단가는 공급가이며 세액 10%가 더해집니다."_s);
    top->addWidget(m_inclusive);
    top->addStretch(1);
    m_state = new QLabel(this);
    m_state->setObjectName(u"lbl상태"_s);
    top->addWidget(m_state);
    lay->addLayout(top);

    auto *partnerBox = new QGroupBox(u"거래처"_s, this);
    partnerBox->setObjectName(u"grp거래처"_s);
    auto *pg = new QGridLayout(partnerBox);
    pg->setContentsMargins(6, 4, 6, 4);
    pg->setVerticalSpacing(3);
    m_partner = new PartnerField(u"txt거래처"_s, {0, 1, 2, 3}, partnerBox);
    m_reg = PartnerUi::lineEdit(partnerBox, u"txt등록번호"_s, 20);
    m_name = PartnerUi::lineEdit(partnerBox, u"txt상호"_s, 50);
    m_owner = PartnerUi::lineEdit(partnerBox, u"txt성명"_s, 30);
    m_address = PartnerUi::lineEdit(partnerBox, u"txt주소"_s, 100);
    m_type = PartnerUi::lineEdit(partnerBox, u"txt업태"_s, 50);
    m_item = PartnerUi::lineEdit(partnerBox, u"txt종목"_s, 50);
    pg->addWidget(new QLabel(u"거래처"_s, partnerBox), 0, 0);
    pg->addWidget(m_partner, 0, 1);
    pg->addWidget(new QLabel(u"등록번호"_s, partnerBox), 0, 2);
    pg->addWidget(m_reg, 0, 3);
    pg->addWidget(new QLabel(u"상호"_s, partnerBox), 1, 0);
    pg->addWidget(m_name, 1, 1);
    pg->addWidget(new QLabel(u"성명"_s, partnerBox), 1, 2);
    pg->addWidget(m_owner, 1, 3);
    pg->addWidget(new QLabel(u"주소"_s, partnerBox), 2, 0);
    pg->addWidget(m_address, 2, 1, 1, 3);
    pg->addWidget(new QLabel(u"업태"_s, partnerBox), 3, 0);
    pg->addWidget(m_type, 3, 1);
    pg->addWidget(new QLabel(u"종목"_s, partnerBox), 3, 2);
    pg->addWidget(m_item, 3, 3);
    pg->setColumnStretch(1, 3);
    pg->setColumnStretch(3, 2);
    lay->addWidget(partnerBox);

    m_model = new InvoiceLineModel(&m_entry, this);
    m_grid = new SlipGridView(this);
    m_grid->setObjectName(u"grd품목"_s);
    m_grid->setModel(m_model);
    StockUi::setupTable(m_grid, true);
    m_grid->walk = {InvoiceLineModel::ColCode, InvoiceLineModel::ColQty, InvoiceLineModel::ColPrice};
    m_grid->verticalHeader()->setVisible(false);
    QHeaderView *h = m_grid->horizontalHeader();
    h->setStretchLastSection(false);
    // One width per model column; the array must have ColumnCount entries.
    const int widths[] = {34, 110, 200, 90, 50, 64, 96, 106, 90, 100};
    for (int i = 0; i < InvoiceLineModel::ColumnCount; ++i)
        m_grid->setColumnWidth(i, widths[i]);
    h->setSectionResizeMode(InvoiceLineModel::ColName, QHeaderView::Stretch);
    lay->addWidget(m_grid, 1);

    auto *money = new QGridLayout;
    money->setVerticalSpacing(3);
    m_supply = amountLabel(this, u"lbl공급가"_s);
    m_vat = amountLabel(this, u"lbl세액"_s);
    m_total = amountLabel(this, u"lbl합계금액"_s);
    money->addWidget(new QLabel(u"공급가액"_s, this), 0, 0);
    money->addWidget(m_supply, 0, 1);
    money->addWidget(new QLabel(u"세액"_s, this), 0, 2);
    money->addWidget(m_vat, 0, 3);
    money->addWidget(new QLabel(u"합계금액"_s, this), 0, 4);
    money->addWidget(m_total, 0, 5);
    m_cash = new MoneyEdit(u"txt현금"_s, this);
    m_cheque = new MoneyEdit(u"txt수표"_s, this);
    m_note = new MoneyEdit(u"txt어음"_s, this);
    m_credit = new MoneyEdit(u"txt외상미수"_s, this);
    m_credit->setToolTip(u"현금, 수표, 어음을 입력하면 나머지가 외상미수가 됩니다."_s);
    const QList<QPair<QString, MoneyEdit *>> pays{{u"현금"_s, m_cash}, {u"수표"_s, m_cheque}, {u"어음"_s, m_note}, {u"외상미수"_s, m_credit}};
    for (int i = 0; i < pays.size(); ++i) {
        money->addWidget(new QLabel(pays[i].first, this), 1, i * 2);
        money->addWidget(pays[i].second, 1, i * 2 + 1);
    }
    lay->addLayout(money);
    // Each payment field writes only its own part, only on user edits and only when the value
    // differs, so showTotals refilling the fields writes nothing back.
    const QList<QPair<MoneyEdit *, InvoiceEntry::PayPart>> parts{
        {m_cash, InvoiceEntry::현금}, {m_cheque, InvoiceEntry::수표}, {m_note, InvoiceEntry::어음}, {m_credit, InvoiceEntry::외상미수}};
    for (const auto &p : parts) {
        MoneyEdit *e = p.first;
        const InvoiceEntry::PayPart part = p.second;
        connect(e, &MoneyEdit::valueEdited, this, [this, e, part] {
            if (!m_showing && e->value() != m_entry.payment(part))
                m_entry.setPayment(part, e->value());
        });
    }

    auto *notes = new QHBoxLayout;
    notes->addWidget(new QLabel(u"비고"_s, this));
    m_remark = PartnerUi::lineEdit(this, u"txt비고"_s, 100);
    notes->addWidget(m_remark, 2);
    notes->addWidget(new QLabel(u"관리메모"_s, this));
    m_memo = PartnerUi::lineEdit(this, u"txt관리메모"_s, 100);
    notes->addWidget(m_memo, 1);
    notes->addWidget(new QLabel(u"참조전표"_s, this));
    m_slipRef = new QLabel(this);
    m_slipRef->setObjectName(u"lbl전표참조키"_s);
    m_slipRef->setMinimumWidth(120);
    notes->addWidget(m_slipRef);
    lay->addLayout(notes);

    auto *cmds = new QHBoxLayout;
    const auto look = UiStyle::KeyLook::Slip;
    cmds->addWidget(UiStyle::keyButton(this, u"cmd신규"_s, u"신규"_s, QKeySequence(Qt::Key_F2), [this] { newInvoice(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd상품검색"_s, u"상품검색"_s, QKeySequence(Qt::Key_F3), [this] { searchProduct(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd품목삭제"_s, u"품목삭제"_s, QKeySequence(Qt::Key_F4), [this] { removeLine(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5), [this] { save(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F6), [this] { deleteInvoice(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd인쇄"_s, u"인쇄"_s, QKeySequence(Qt::Key_F7), [this] { print(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd전표가져오기"_s, u"전표가져오기"_s, QKeySequence(Qt::Key_F8), [this] { copySlip(); }, look));
    cmds->addStretch(1);
    cmds->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(), [this] { UiStyle::closeScreen(this); }, look));
    lay->addLayout(cmds);

    // Keyboard order: date, kind, partner and its data, then the grid.
    QWidget *order[] = {m_date, m_kind, m_inclusive, m_partner->edit(), m_reg, m_name, m_owner, m_address, m_type, m_item, m_grid,
                        m_cash, m_cheque, m_note, m_credit, m_remark, m_memo};
    // Chains each widget to the next in the order of the array.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    PartnerUi::enterMovesOn(this);

    // Totals are redrawn on every entry change, except while the screen is itself filling widgets.
    m_entry.changed = [this] {
        if (!m_showing)
            showTotals();
    };
    m_entry.linesReset = [this] { m_model->refresh(); };
    // The queued connection plus a zero-delay timer opens the product picker after setData has
    // returned and the cell editor has closed, not inside the model's edit call.
    connect(m_model, &InvoiceLineModel::productNotFound, this,
            [this](int row, const QString &text) { QTimer::singleShot(0, this, [this, row, text] { pickProduct(row, text); }); },
            Qt::QueuedConnection);
    connect(m_partner, &PartnerField::changed, this, [this](const QString &code) {
        // Partner changes are ignored while filling widgets, for an empty code or for the same
        // partner; a successful choice refills the header from the chosen partner.
        if (m_showing || code.isEmpty() || code == m_entry.header.거래처코드)
            return;
        if (m_entry.choosePartner(code))
            showHeader();
    });
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        // The date is taken only for an unsaved invoice; showHeader disables the date edit for a
        // loaded one.
        if (!m_showing && !m_entry.isLoaded())
            m_entry.header.작성일자 = StockUi::dateOf(m_date);
    });
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showing) {
            m_entry.header.구분 = m_kind->currentData().toInt();
            m_entry.touch();
        }
    });
    // Changes how typed prices are read; the model reset redraws the price header and the typed
    // prices.
    connect(m_inclusive, &QCheckBox::toggled, this, [this](bool on) {
        if (m_showing)
            return;
        m_entry.setVatInclusive(on);
        m_model->resetLines();
    });
    for (QLineEdit *e : {m_reg, m_name, m_owner, m_address, m_type, m_item, m_remark, m_memo})
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            if (!m_showing) {
                takeField(e);
                m_entry.touch();
            }
        });

    showHeader();
    resize(1000, 660);
    m_partner->edit()->setFocus();
}

// Copies the edited field into the matching header member; an editor not listed changes nothing.
void InvoiceScreen::takeField(QLineEdit *e)
{
    cls세금계산서 &h = m_entry.header;
    const QString t = e->text();
    if (e == m_reg) h.등록번호 = t;
    else if (e == m_name) h.상호 = t;
    else if (e == m_owner) h.성명 = t;
    else if (e == m_address) h.주소 = t;
    else if (e == m_type) h.업태 = t;
    else if (e == m_item) h.종목 = t;
    else if (e == m_remark) h.비고 = t;
    else if (e == m_memo) h.관리메모 = t;
}

void InvoiceScreen::showHeader()
{
    // Raised for the whole fill, so each setText and setValue below leaves m_entry untouched.
    m_showing = true;
    const cls세금계산서 &h = m_entry.header;
    StockUi::setDate(m_date, h.작성일자);
    m_date->setEnabled(!m_entry.isLoaded());
    m_number->setText(m_entry.isLoaded() ? h.전표번호 : u"(신규)"_s);
    StockUi::selectData(m_kind, h.구분);
    m_inclusive->setChecked(m_entry.vatInclusive());
    {
        // Signals are blocked so setting the code does not emit changed and pick the partner
        // again.
        const QSignalBlocker b(m_partner);
        m_partner->setCode(h.거래처코드);
        if (h.거래처코드.isEmpty())
            m_partner->edit()->clear();
    }
    m_reg->setText(h.등록번호);
    m_name->setText(h.상호);
    m_owner->setText(h.성명);
    m_address->setText(h.주소);
    m_type->setText(h.업태);
    m_item->setText(h.종목);
    m_remark->setText(h.비고);
    m_memo->setText(h.관리메모);
    if (auto *box = findChild<QGroupBox *>(u"grp거래처"_s))
        box->setTitle(h.거래처코드.isEmpty() ? u"거래처"_s : h.거래구분 == 0 ? u"거래처 (공급자, 매입)"_s : u"거래처 (공급받는자, 매출)"_s);
    m_state->setText(m_entry.isLoaded() ? u"저장된 세금계산서"_s : u"새 세금계산서"_s);
    // Lowered before showTotals, which raises and lowers m_showing itself.
    m_showing = false;
    showTotals();
}

void InvoiceScreen::showTotals()
{
    m_showing = true;
    const cls세금계산서 &h = m_entry.header;
    m_supply->setText(h.공급가.format());
    m_vat->setText(h.세액.format());
    m_total->setText(h.합계금액.format());
    m_cash->setValue(h.현금);
    m_cheque->setValue(h.수표);
    m_note->setValue(h.어음);
    m_credit->setValue(h.외상미수);
    m_slipRef->setText(h.전표참조키);
    m_model->refresh();
    m_showing = false;
}

bool InvoiceScreen::mayDiscard()
{
    m_grid->commitOpenEditor();
    // An unsaved invoice with no lines and no 상호 is dropped without asking, even if it is marked
    // dirty.
    const bool empty = !m_entry.isLoaded() && m_entry.lineCount() == 0 && m_entry.header.상호.trimmed().isEmpty();
    if (!m_entry.isDirty() || empty)
        return true;
    return ask(u"세금계산서"_s, u"작성중인 세금계산서가 저장되지 않았습니다.\n저장하지 않고 진행하시겠습니까?"_s);
}

void InvoiceScreen::closeEvent(QCloseEvent *event)
{
    // Closing is cancelled when the user declines to drop the edits.
    if (!mayDiscard()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool InvoiceScreen::openInvoice(const QString &date, const QString &number)
{
    if (!mayDiscard())
        return false;
    // When loading fails the screen keeps showing the current invoice unchanged.
    if (!m_entry.load(date, number))
        return false;
    // The model is reset before the header so the grid's row count matches the new lines.
    m_model->resetLines();
    showHeader();
    m_grid->setFocus();
    return true;
}

void InvoiceScreen::newInvoice()
{
    if (!mayDiscard())
        return;
    // The new invoice takes the date edit's current date and keeps the checkbox's VAT mode.
    m_entry.newInvoice(StockUi::dateOf(m_date));
    m_entry.setVatInclusive(m_inclusive->isChecked());
    showHeader();
    m_partner->edit()->setFocus();
}

bool InvoiceScreen::save()
{
    m_grid->commitOpenEditor();
    // Read before saving, because a successful save leaves the entry loaded; the message then
    // includes the new number.
    const bool fresh = !m_entry.isLoaded();
    if (!m_entry.save())
        return false;
    showHeader();
    inform(u"메세지"_s, fresh ? QString(u"세금계산서를 저장하였습니다. (번호 "_s + m_entry.header.전표번호 + u")"_s) : u"세금계산서를 수정하였습니다."_s);
    return true;
}

bool InvoiceScreen::deleteInvoice()
{
    m_grid->commitOpenEditor();
    if (!m_entry.isLoaded()) {
        inform(u"메세지"_s, u"저장된 세금계산서가 아닙니다."_s);
        return false;
    }
    const cls세금계산서 &h = m_entry.header;
    if (!askDefaultNo(u"세금계산서 삭제"_s, WorkDate::show(h.작성일자) + u" "_s + h.전표번호 + u"번 "_s + h.상호 + u" 세금계산서를 삭제하시겠습니까?"_s))
        return false;
    if (!m_entry.remove())
        return false;
    showHeader();
    inform(u"메세지"_s, u"세금계산서를 삭제하였습니다."_s);
    return true;
}

void InvoiceScreen::print()
{
    m_grid->commitOpenEditor();
    if (!m_entry.isLoaded()) {
        inform(u"메세지"_s, u"저장한 뒤에 출력할 수 있습니다. 먼저 저장(F5)해 주십시오."_s);
        return;
    }
    // Printing works on a copy, so the entry's header is untouched.
    cls세금계산서 h = m_entry.header;
    h.fun규격세금계산서출력();
}

void InvoiceScreen::copySlip()
{
    m_grid->commitOpenEditor();
    if (m_entry.header.거래처코드.isEmpty()) {
        inform(u"메세지"_s, u"거래처를 먼저 선택해 주십시오."_s, MsgIcon::Warning);
        m_partner->edit()->setFocus();
        return;
    }
    const QString to = StockUi::dateOf(m_date);
    // Slips are offered from the 92 days up to the date edit's date.
    const QString from = WorkDate::addDays(to, -92);
    InvoiceEntry *entry = &m_entry;
    PickDialog d(m_entry.slipKind() == 0 ? u"매입전표 가져오기"_s : u"매출전표 가져오기"_s,
                 {{u"작업일자"_s, u"작업일자"_s, ListColumn::Date},
                  {u"전표번호"_s, u"전표번호"_s},
                  {u"거래금액"_s, u"거래금액"_s, ListColumn::Money},
                  {u"현금"_s, u"현금"_s, ListColumn::Money},
                  {u"미대금"_s, u"외상"_s, ListColumn::Money},
                  {u"비고"_s, u"비고"_s}},
                 [entry, from, to](QueryListModel *m, const QString &text) {
                     const cls세금계산서::ListQuery q = entry->slipQuery(from, to, text);
                     m->setQuery(q.sql, q.binds);
                 },
                 this);
    d.setObjectName(u"frm전표선택"_s);
    d.searchEdit()->setPlaceholderText(u"작업일자 (예: 2025-03) - 최근 3개월의 전표"_s);
    // Nothing is copied when the dialog is cancelled.
    if (!d.pick(QString()))
        return;
    if (m_entry.copySlip(d.value(u"작업일자"_s).toString(), d.value(u"전표번호"_s).toString()))
        showTotals();
    m_grid->setFocus();
}

void InvoiceScreen::pickProduct(int row, const QString &text)
{
    const QString code = ProductPickDialog::pick(this, text);
    // The row is clamped so that at most the blank row is used; a cancelled pick or failed lookup
    // leaves the grid as it was.
    if (code.isEmpty() || !m_entry.enterProduct(qMin(row, m_entry.lineCount()), code))
        return;
    // Moves to the quantity of the line just entered; with 3 lines and the blank row 3 picked,
    // there are 4 lines after the pick and qMin(3, 3) selects row 3.
    const QModelIndex next = m_model->index(qMin(row, m_entry.lineCount() - 1), InvoiceLineModel::ColQty);
    m_grid->setFocus();
    m_grid->setCurrentIndex(next);
    m_grid->edit(next);
}

void InvoiceScreen::searchProduct()
{
    m_grid->commitOpenEditor();
    const QModelIndex i = m_grid->currentIndex();
    // Without a current cell the product goes into the blank row at the end.
    pickProduct(i.isValid() ? qMin(i.row(), m_entry.lineCount()) : m_entry.lineCount(), QString());
}

void InvoiceScreen::removeLine()
{
    m_grid->commitOpenEditor();
    const QModelIndex i = m_grid->currentIndex();
    // The blank row has no line to remove.
    if (!i.isValid() || i.row() >= m_entry.lineCount())
        return;
    const int row = i.row();
    m_entry.removeLine(row);
    // The cursor stays on the same row number, clamped to the last row, so it lands on the line
    // that moved up.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(qMin(row, m_model->rowCount() - 1), InvoiceLineModel::ColCode));
}
