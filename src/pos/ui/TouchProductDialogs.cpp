/*
 * Builds three touch-screen product tools on Qt widgets: a modal dialog that looks up a typed or
 * scanned code and either registers a new product or hands back a store product already found, an
 * editor for the ordered list of shortcut products, and an editor for two levels of shortcut
 * categories and the products assigned to them. Each screen keeps its data in a logic object or in
 * query calls (PosQuickProduct, PosShortcuts, PosShortcutCategories), and the widgets only move
 * values in and out of it. The quick dialog copies with showForm and takeForm around each lookup
 * and save. The two editors rerun their queries or reset their model after every successful edit
 * and raise a changed flag that their owner reads through changed().
 */
#include "pos/ui/TouchProductDialogs.h"
#include "core/MessageSink.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "pos/PosShortcutCategories.h"
#include "pos/ui/TouchDialogWidgets.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// Every plain text field of these screens comes from here, so they share the 40-pixel touch
// height; the name becomes the widget's object name.
QLineEdit *textEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumHeight(40);
    return e;
}

// Zero gives an empty string so an unset quantity shows a blank field. Whole numbers print without
// decimals and others with two: 12 gives "12" and 2.5 gives "2.50". A value is taken as whole when
// truncating it to qint64 and back leaves it unchanged.
QString numberText(double v)
{
    return v == 0 ? QString() : QString::number(v, 'f', v == double(qint64(v)) ? 0 : 2);
}

// Result columns shared by both product searches: each entry pairs the query's column name with
// the header caption, all shown as text. addSelected and selectedProducts read the 제품코드 column by
// name, so it must stay in this list. The category editor inserts two more columns at positions 1
// and 2, keeping 제품명 first.
QList<ListColumn> productColumns()
{
    return {{u"제품명"_s, u"상품명"_s, ListColumn::Text},
            {u"제조사"_s, u"제조사"_s, ListColumn::Text},
            {u"규격"_s, u"규격"_s, ListColumn::Text},
            {u"바코드"_s, u"바코드"_s, ListColumn::Text},
            {u"제품코드"_s, u"상품코드"_s, ListColumn::Text}};
}
}

// ---- frmTouch간이상품등록 -------------------------------------------------------

QuickProductDialog::QuickProductDialog(const QString &code, QWidget *parent) : QDialog(parent)
{
    TouchUi::setupDialog(this, u"frmTouch간이상품등록"_s, u"간이상품등록"_s, QSize(900, 700));
    // Top to bottom: the search row, a status line, the form beside a number pad, and the button
    // bar.
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"검색 코드"_s, this));
    m_search = textEdit(this, u"txt바코드"_s);
    // The code is trimmed before it is shown; a non-empty code makes the constructor run lookup at
    // once.
    m_search->setText(code.trimmed());
    top->addWidget(m_search, 1);
    QPushButton *find = UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, {}, {}, UiStyle::KeyLook::Touch);
    top->addWidget(find);
    layout->addLayout(top);
    // Shows m_form.statusText, refreshed by every showForm.
    m_status = new QLabel(this);
    m_status->setObjectName(u"lab상태"_s);
    layout->addWidget(m_status);

    auto *middle = new QHBoxLayout;
    auto *form = new QFormLayout;
    m_code = textEdit(this, u"txt제품코드"_s);
    // The product code is never typed: it is read-only, takes no focus, and the placeholder says
    // saving gives a new code. showForm fills it from m_form.제품코드, and takeForm never reads it
    // back, so save keeps whatever code the lookup left in m_form.
    m_code->setReadOnly(true);
    m_code->setPlaceholderText(u"저장할 때 새 코드를 줍니다"_s);
    m_code->setFocusPolicy(Qt::NoFocus);
    m_name = textEdit(this, u"txt제품명"_s);
    m_maker = textEdit(this, u"txt제조사"_s);
    m_spec = textEdit(this, u"txt규격"_s);
    m_barcode = textEdit(this, u"txt규격바코드"_s);
    m_userCode = textEdit(this, u"txt사용자코드"_s);
    m_cost = TouchUi::numberEdit(this, u"txt입고단가"_s);
    m_price = TouchUi::numberEdit(this, u"txt소매단가"_s);
    m_boxBarcode = textEdit(this, u"txt박스바코드"_s);
    m_pack = TouchUi::numberEdit(this, u"txt포장수량"_s);
    m_boxPrice = TouchUi::numberEdit(this, u"txt박스단가"_s);
    form->addRow(u"상품코드"_s, m_code);
    form->addRow(u"상품명"_s, m_name);
    form->addRow(u"제조사"_s, m_maker);
    form->addRow(u"규격"_s, m_spec);
    form->addRow(u"규격바코드"_s, m_barcode);
    form->addRow(u"사용자코드"_s, m_userCode);
    form->addRow(u"입고단가"_s, m_cost);
    form->addRow(u"소매단가"_s, m_price);
    form->addRow(u"박스바코드"_s, m_boxBarcode);
    form->addRow(u"포장수량"_s, m_pack);
    form->addRow(u"박스단가"_s, m_boxPrice);
    middle->addLayout(form, 3);
    // The pad takes the right side at stretch 2 against the form's 3, aligned to the top so it
    // keeps its own height.
    auto *pad = new TouchNumberPad(this);
    middle->addWidget(pad, 2, Qt::AlignTop);
    layout->addLayout(middle, 1);

    // Enter moves on; Enter in the last field saves.
    const QList<QLineEdit *> order = {m_name, m_maker, m_spec, m_barcode, m_userCode, m_cost, m_price, m_boxBarcode, m_pack, m_boxPrice};
    // Each field's Enter moves to the next field and selects its text, so the next keystrokes
    // replace it. next is captured by value per field; for the last field, m_boxPrice, it is null
    // and Enter saves instead. The code and search fields are not in this chain.
    for (int i = 0; i < order.size(); ++i) {
        QLineEdit *next = i + 1 < order.size() ? order.at(i + 1) : nullptr;
        connect(order.at(i), &QLineEdit::returnPressed, this, [this, next] {
            if (next) {
                next->setFocus();
                next->selectAll();
            } else {
                save();
            }
        });
    }

    auto *bar = new QHBoxLayout;
    QPushButton *existing = UiStyle::keyButton(this, u"cmd기존상품"_s, u"이 상품 선택"_s, {}, {}, UiStyle::KeyLook::Touch);
    // Kept only as a QWidget so showForm can hide or show it; it appears only after a lookup whose
    // source is the store.
    m_existing = existing;
    bar->addWidget(existing);
    bar->addStretch(1);
    // F8 saves from anywhere in the dialog, like Enter in the last field.
    QPushButton *saveButton = UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F8), {}, UiStyle::KeyLook::Touch);
    QPushButton *cancel = UiStyle::keyButton(this, u"cmd취소"_s, u"취소"_s, {}, {}, UiStyle::KeyLook::Touch);
    bar->addWidget(saveButton);
    bar->addWidget(cancel);
    layout->addLayout(bar);

    connect(find, &QPushButton::clicked, this, &QuickProductDialog::lookup);
    connect(m_search, &QLineEdit::returnPressed, this, &QuickProductDialog::lookup);
    connect(existing, &QPushButton::clicked, this, &QuickProductDialog::useExisting);
    connect(saveButton, &QPushButton::clicked, this, &QuickProductDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // With no code given, the empty form shows and the cursor waits in the search box; otherwise
    // lookup fills the form and moves the cursor to the name field.
    if (m_search->text().isEmpty()) {
        showForm();
        m_search->setFocus();
    } else {
        lookup();
    }
}

// m_form.search does the lookup and sets every field and the status text; showForm then copies
// them out, and the name field gets the focus with its text selected so the cashier can overwrite
// it straight away.
void QuickProductDialog::lookup()
{
    m_form.search(m_search->text());
    showForm();
    m_name->setFocus();
    m_name->selectAll();
}

// One-way copy from m_form to the widgets. Zero money shows as a blank field rather than "0", and
// the pack quantity goes through numberText for the same reason.
void QuickProductDialog::showForm()
{
    m_status->setText(m_form.statusText);
    m_code->setText(m_form.제품코드);
    m_name->setText(m_form.제품명);
    m_maker->setText(m_form.제조사);
    m_spec->setText(m_form.규격);
    m_barcode->setText(m_form.바코드);
    m_userCode->setText(m_form.사용자코드);
    m_cost->setText(m_form.입고단가.isZero() ? QString() : m_form.입고단가.format());
    m_price->setText(m_form.소매단가.isZero() ? QString() : m_form.소매단가.format());
    m_boxBarcode->setText(m_form.박스바코드);
    m_pack->setText(numberText(m_form.포장수량));
    m_boxPrice->setText(m_form.박스단가.isZero() ? QString() : m_form.박스단가.format());
    // Same rule as useExisting's guard: the button for taking the found product shows only for a
    // store product.
    m_existing->setVisible(m_form.source == PosQuickProduct::Source::Store);
}

// Reverse of showForm except for the code and status, so what save sends carries the code the last
// lookup produced. Money fields go through TouchUi::moneyOf and the pack quantity through
// TouchUi::numberOf, converted to double.
void QuickProductDialog::takeForm()
{
    m_form.제품명 = m_name->text();
    m_form.제조사 = m_maker->text();
    m_form.규격 = m_spec->text();
    m_form.바코드 = m_barcode->text();
    m_form.사용자코드 = m_userCode->text();
    m_form.입고단가 = TouchUi::moneyOf(m_cost);
    m_form.소매단가 = TouchUi::moneyOf(m_price);
    m_form.박스바코드 = m_boxBarcode->text();
    m_form.포장수량 = double(TouchUi::numberOf(m_pack));
    m_form.박스단가 = TouchUi::moneyOf(m_boxPrice);
}

// takeForm must run first so m_form.save sees what was typed. An empty returned code means nothing
// was saved: the dialog stays open with its input as it is. Otherwise the code becomes
// productCode()'s result and the dialog closes as accepted.
void QuickProductDialog::save()
{
    takeForm();
    const QString code = m_form.save();
    if (code.isEmpty())
        return;
    m_result = code;
    accept();
}

// Hands back the code the lookup found without saving anything; it does nothing unless the source
// is the store and a code is present.
void QuickProductDialog::useExisting()
{
    if (m_form.source != PosQuickProduct::Source::Store || m_form.제품코드.isEmpty())
        return;
    m_result = m_form.제품코드;
    accept();
}

// ---- frm상품바로가기 --------------------------------------------------------------

ShortcutListModel::ShortcutListModel(PosShortcuts &shortcuts, QObject *parent) : QAbstractTableModel(parent), m_shortcuts(shortcuts) {}

// The rows live in the PosShortcuts the model references, so a reset with nothing between begin
// and end is enough to make attached views re-read the count and every cell after the editor
// changed the list.
void ShortcutListModel::refresh()
{
    beginResetModel();
    endResetModel();
}

// A flat table: a valid parent has no children, and the top level has one row per shortcut and
// four columns.
int ShortcutListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_shortcuts.count(); }
int ShortcutListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 4; }

// A row past the current count returns nothing, which covers a view asking before refresh after
// the list shrank. Column 0 is the 1-based position, right-aligned, so row 0 shows 1. Column 1
// shows the product name when the shortcut's product was found; otherwise its 상품코드 with a marker,
// so a shortcut without a product stays visible and can be deleted. Columns 2 and 3 show the
// product's fields as they are.
QVariant ShortcutListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shortcuts.count())
        return {};
    const ShortcutProduct &s = m_shortcuts.rows().at(index.row());
    if (role == Qt::TextAlignmentRole && index.column() == 0)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0: return index.row() + 1;
    case 1: return s.found ? s.product.제품명 : s.상품코드 + u" (없는 상품)"_s;
    case 2: return s.product.제조사;
    case 3: return s.product.규격;
    }
    return {};
}

// Only horizontal display headers have text; titles.value gives an empty string for a section
// outside the four titles.
QVariant ShortcutListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList titles = {u"순서"_s, u"상품명"_s, u"제조사"_s, u"규격"_s};
    return titles.value(section);
}

// m_shortcuts.load runs before the model is made, so the first refresh already shows the stored
// list. The left box holds the shortcut list with its count and the move and delete keys; the
// right box holds the product search and the add key.
ShortcutEditor::ShortcutEditor(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm상품바로가기"_s);
    setWindowTitle(u"상품바로가기"_s);
    UiStyle::enlarge(this, 12);
    m_shortcuts.load();
    auto *layout = new QHBoxLayout(this);

    auto *left = new QGroupBox(u"바로가기 상품"_s, this);
    auto *l = new QVBoxLayout(left);
    m_model = new ShortcutListModel(m_shortcuts, this);
    m_view = listView(left, u"sp바로가기"_s, m_model, TouchUi::listLook());
    TouchUi::stretchColumn(m_view, 1);
    l->addWidget(m_view, 1);
    m_count = new QLabel(left);
    m_count->setObjectName(u"lab건수"_s);
    l->addWidget(m_count);
    auto *lb = new QHBoxLayout;
    // Ctrl+Up, Ctrl+Down and Delete work on the list's current row like the buttons.
    QPushButton *up = UiStyle::keyButton(this, u"cmd위로"_s, u"▲ 위로"_s, QKeySequence(Qt::CTRL | Qt::Key_Up), {}, UiStyle::KeyLook::Touch);
    QPushButton *down = UiStyle::keyButton(this, u"cmd아래로"_s, u"▼ 아래로"_s, QKeySequence(Qt::CTRL | Qt::Key_Down), {}, UiStyle::KeyLook::Touch);
    QPushButton *del = UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_Delete), {}, UiStyle::KeyLook::Touch);
    lb->addWidget(up);
    lb->addWidget(down);
    lb->addWidget(del);
    l->addLayout(lb);
    layout->addWidget(left, 1);

    auto *right = new QGroupBox(u"상품 검색"_s, this);
    auto *r = new QVBoxLayout(right);
    auto *rt = new QHBoxLayout;
    m_text = textEdit(right, u"txt검색"_s);
    m_text->setPlaceholderText(u"상품명, 코드, 바코드"_s);
    rt->addWidget(m_text, 1);
    QPushButton *find = UiStyle::keyButton(right, u"cmd조회"_s, u"조회"_s, {}, {}, UiStyle::KeyLook::Touch);
    rt->addWidget(find);
    r->addLayout(rt);
    m_products = new QueryListModel(this);
    m_products->setColumns(productColumns());
    m_productView = listView(right, u"sp상품"_s, m_products, TouchUi::listLook());
    // Several products can be selected so addSelected can pass them to addBatch in one call.
    m_productView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TouchUi::stretchColumn(m_productView, 0);
    r->addWidget(m_productView, 1);
    m_productCount = new QLabel(right);
    r->addWidget(m_productCount);
    auto *rb = new QHBoxLayout;
    QPushButton *add = UiStyle::keyButton(this, u"cmd추가"_s, u"◀ 바로가기에 추가"_s, QKeySequence(Qt::Key_Insert), {}, UiStyle::KeyLook::Touch);
    rb->addWidget(add);
    rb->addStretch(1);
    QPushButton *close = UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(Qt::Key_Escape), {}, UiStyle::KeyLook::Touch);
    rb->addWidget(close);
    r->addLayout(rb);
    layout->addWidget(right, 1);

    connect(find, &QPushButton::clicked, this, &ShortcutEditor::searchProducts);
    connect(m_text, &QLineEdit::returnPressed, this, &ShortcutEditor::searchProducts);
    // Activating a product row adds it, the same as the add button.
    connect(m_productView, &QTableView::activated, this, &ShortcutEditor::addSelected);
    connect(add, &QPushButton::clicked, this, &ShortcutEditor::addSelected);
    // Up is delta -1 and down +1; whether the move is allowed at the ends of the list is left to
    // m_shortcuts.move.
    connect(up, &QPushButton::clicked, this, [this] { moveCurrent(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveCurrent(1); });
    connect(del, &QPushButton::clicked, this, &ShortcutEditor::removeCurrent);
    // The close button only emits closeRequested; the widget's owner decides what closing means.
    connect(close, &QPushButton::clicked, this, &ShortcutEditor::closeRequested);
    refresh();
    resize(980, 640);
    m_text->setFocus();
}

// Resets the model and rewrites the count against PosShortcuts::Max, e.g. "5 / " followed by Max
// and " 개". Column 1 stretches, so only columns 0, 2 and 3 are fitted to their contents.
void ShortcutEditor::refresh()
{
    m_model->refresh();
    m_count->setText(QString::number(m_shortcuts.count()) + u" / "_s + QString::number(PosShortcuts::Max) + u" 개"_s);
    for (int c : {0, 2, 3})
        m_view->resizeColumnToContents(c);
}

// posProductSearch turns the typed text into the query and its binds. The count label uses
// totalRows, and column 0 stretches, so fitting starts at column 1. When something was found, the
// first row becomes current and takes the focus so Enter or Insert adds it; with no result the
// focus stays in the search box.
void ShortcutEditor::searchProducts()
{
    const PosListQuery q = posProductSearch(m_text->text());
    m_products->setQuery(q.sql, q.binds);
    m_productCount->setText(PosShortcutCategories::productCountText(m_products->totalRows()));
    for (int c = 1; c < m_products->columnCount(); ++c)
        m_productView->resizeColumnToContents(c);
    if (m_products->rowCount() > 0) {
        m_productView->setCurrentIndex(m_products->index(0, 0));
        m_productView->setFocus();
    }
}

// Codes come from the selected rows; with no selection the current row is used. Nothing at all
// shows a message and changes nothing. One code goes through add and several through addBatch,
// where a negative result means failure. On success the flag is raised, the list redrawn and its
// last row made current.
void ShortcutEditor::addSelected()
{
    QStringList codes;
    const QModelIndexList rows = m_productView->selectionModel()->selectedRows();
    for (const QModelIndex &i : rows)
        codes << m_products->value(i.row(), u"제품코드"_s).toString();
    if (codes.isEmpty() && m_productView->currentIndex().isValid())
        codes << m_products->value(m_productView->currentIndex().row(), u"제품코드"_s).toString();
    if (codes.isEmpty()) {
        inform(u"메세지"_s, u"추가할 상품을 선택하시기 바랍니다."_s, MsgIcon::Information);
        return;
    }
    const bool ok = codes.size() == 1 ? m_shortcuts.add(codes.first()) : m_shortcuts.addBatch(codes) >= 0;
    if (ok) {
        m_changed = true;
        refresh();
        m_view->setCurrentIndex(m_model->index(m_shortcuts.count() - 1, 0));
    }
}

// With no current row nothing happens. After a move the selection follows the item: row 3 moved up
// lands on row 2 and that row stays current.
void ShortcutEditor::moveCurrent(int delta)
{
    const int row = m_view->currentIndex().row();
    if (row < 0)
        return;
    if (m_shortcuts.move(row, row + delta)) {
        m_changed = true;
        refresh();
        m_view->setCurrentIndex(m_model->index(row + delta, 0));
    }
}

// After a delete the selection stays at the same position, clamped to the new last row: deleting
// row 4 of 5 leaves row 3 current. An emptied list is left without a current row.
void ShortcutEditor::removeCurrent()
{
    const int row = m_view->currentIndex().row();
    if (row < 0)
        return;
    if (m_shortcuts.remove(row)) {
        m_changed = true;
        refresh();
        if (m_shortcuts.count() > 0)
            m_view->setCurrentIndex(m_model->index(std::min(row, m_shortcuts.count() - 1), 0));
    }
}

// ---- frm상품바로가기2단계 ----------------------------------------------------------

ShortcutCategoryEditor::ShortcutCategoryEditor(QWidget *parent) : QWidget(parent)
{
    // Three boxes side by side: big categories, middle categories, and the product search with the
    // assign and unassign keys.
    setObjectName(u"frm상품바로가기2단계"_s);
    setWindowTitle(u"상품바로가기(2단계)"_s);
    UiStyle::enlarge(this, 12);
    auto *layout = new QHBoxLayout(this);
    // Both category lists show the 분류키 and 분류명 columns; currentKey and currentName read them by
    // these names.
    const QList<ListColumn> cols = {{u"분류키"_s, u"분류키"_s, ListColumn::Text}, {u"분류명"_s, u"분류명"_s, ListColumn::Text}};

    // Builds one category box for level 1 or 2 and writes the new model, view, count label and
    // name field into the member references passed in, so the same code sets up the m_big and
    // m_middle members. Object names differ by level. Add, Enter in the name field and delete
    // capture the level by value, so each box acts only on its own level.
    auto makeLevel = [&](int level, const QString &title, QueryListModel *&model, QTableView *&view, QLabel *&count,
                         QLineEdit *&name) {
        auto *box = new QGroupBox(title, this);
        auto *v = new QVBoxLayout(box);
        model = new QueryListModel(this);
        model->setColumns(cols);
        view = listView(box, level == 1 ? u"sp대분류"_s : u"sp중분류"_s, model, TouchUi::listLook());
        v->addWidget(view, 1);
        count = new QLabel(box);
        v->addWidget(count);
        name = textEdit(box, level == 1 ? u"txt대분류명"_s : u"txt중분류명"_s);
        name->setPlaceholderText(u"새 분류명"_s);
        v->addWidget(name);
        auto *b = new QHBoxLayout;
        QPushButton *add = UiStyle::keyButton(box, level == 1 ? u"cmd대분류추가"_s : u"cmd중분류추가"_s, u"추가"_s, {}, {}, UiStyle::KeyLook::Touch);
        QPushButton *del = UiStyle::keyButton(box, level == 1 ? u"cmd대분류삭제"_s : u"cmd중분류삭제"_s, u"삭제"_s, {}, {}, UiStyle::KeyLook::Touch);
        add->setMinimumWidth(64);
        del->setMinimumWidth(64);
        b->addWidget(add);
        b->addWidget(del);
        v->addLayout(b);
        connect(add, &QPushButton::clicked, this, [this, level] { addCategory(level); });
        connect(name, &QLineEdit::returnPressed, this, [this, level] { addCategory(level); });
        connect(del, &QPushButton::clicked, this, [this, level] { deleteCategory(level); });
        layout->addWidget(box, 2);
    };
    // Big categories are level 1 and middle categories level 2; loadCategories, currentKey and the
    // add and delete calls use the same numbers.
    makeLevel(1, u"대분류"_s, m_big, m_bigView, m_bigCount, m_bigName);
    makeLevel(2, u"중분류"_s, m_middle, m_middleView, m_middleCount, m_middleName);

    auto *right = new QGroupBox(u"상품"_s, this);
    auto *r = new QVBoxLayout(right);
    auto *rt = new QHBoxLayout;
    m_text = textEdit(right, u"txt검색"_s);
    m_text->setPlaceholderText(u"상품명, 코드, 바코드"_s);
    rt->addWidget(m_text, 1);
    QPushButton *find = UiStyle::keyButton(right, u"cmd조회"_s, u"조회"_s, {}, {}, UiStyle::KeyLook::Touch);
    find->setMinimumWidth(64);
    rt->addWidget(find);
    r->addLayout(rt);
    m_products = new QueryListModel(this);
    // With the two inserts the order is 제품명, 대분류명, 중분류명, then the shared columns, so the list
    // shows each product's current categories after assign and unassign.
    QList<ListColumn> pc = productColumns();
    pc.insert(1, {u"대분류명"_s, u"대분류"_s, ListColumn::Text});
    pc.insert(2, {u"중분류명"_s, u"중분류"_s, ListColumn::Text});
    m_products->setColumns(pc);
    m_productView = listView(right, u"sp상품"_s, m_products, TouchUi::listLook());
    m_productView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TouchUi::stretchColumn(m_productView, 0);
    r->addWidget(m_productView, 1);
    m_productCount = new QLabel(right);
    m_productCount->setObjectName(u"lab상품건수"_s);
    r->addWidget(m_productCount);
    auto *rb = new QHBoxLayout;
    // F5 assigns the selected products to the current big and middle categories and F6 removes
    // their assignment.
    QPushButton *assign = UiStyle::keyButton(this, u"cmd중분류등록"_s, u"중분류 등록"_s, QKeySequence(Qt::Key_F5), {}, UiStyle::KeyLook::Touch);
    QPushButton *unassign = UiStyle::keyButton(this, u"cmd중분류해제"_s, u"해제"_s, QKeySequence(Qt::Key_F6), {}, UiStyle::KeyLook::Touch);
    QPushButton *close = UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(Qt::Key_Escape), {}, UiStyle::KeyLook::Touch);
    rb->addWidget(assign);
    rb->addWidget(unassign);
    rb->addStretch(1);
    rb->addWidget(close);
    r->addLayout(rb);
    layout->addWidget(right, 5);

    connect(find, &QPushButton::clicked, this, &ShortcutCategoryEditor::searchProducts);
    connect(m_text, &QLineEdit::returnPressed, this, &ShortcutCategoryEditor::searchProducts);
    connect(assign, &QPushButton::clicked, this, &ShortcutCategoryEditor::assignSelected);
    connect(unassign, &QPushButton::clicked, this, &ShortcutCategoryEditor::unassignSelected);
    connect(close, &QPushButton::clicked, this, &ShortcutCategoryEditor::closeRequested);
    // Fills both category lists; the product list stays empty until a search.
    loadCategories();
    resize(1000, 640);
    m_text->setFocus();
}

// Reruns both category queries and their count labels. Row 0 is made current only when the view
// has no valid current row after the reload, so a current row that is still valid is not moved.
void ShortcutCategoryEditor::loadCategories()
{
    for (int level : {1, 2}) {
        QueryListModel *m = level == 1 ? m_big : m_middle;
        QTableView *v = level == 1 ? m_bigView : m_middleView;
        const PosListQuery q = PosShortcutCategories::categories(level);
        m->setQuery(q.sql, q.binds);
        (level == 1 ? m_bigCount : m_middleCount)->setText(PosShortcutCategories::countText(m->totalRows()));
        v->resizeColumnToContents(0);
        // The second condition keeps a row that is still current; an empty list gets no current
        // row.
        if (m->rowCount() > 0 && !v->currentIndex().isValid())
            v->setCurrentIndex(m->index(0, 0));
    }
}

// The trimmed 분류키 of the level's current row, or an empty string when that list has no current
// row. deleteCategory treats empty as nothing chosen; assignSelected passes it on as it is.
QString ShortcutCategoryEditor::currentKey(int level) const
{
    const QTableView *v = level == 1 ? m_bigView : m_middleView;
    const QueryListModel *m = level == 1 ? m_big : m_middle;
    return v->currentIndex().isValid() ? m->value(v->currentIndex().row(), u"분류키"_s).toString().trimmed() : QString();
}

QString ShortcutCategoryEditor::currentName(int level) const
{
    const QTableView *v = level == 1 ? m_bigView : m_middleView;
    const QueryListModel *m = level == 1 ? m_big : m_middle;
    return v->currentIndex().isValid() ? m->value(v->currentIndex().row(), u"분류명"_s).toString().trimmed() : QString();
}

// PosShortcutCategories::addCategory returns the new key, or an empty string when nothing was
// added; then the typed name stays for correction.
void ShortcutCategoryEditor::addCategory(int level)
{
    QLineEdit *name = level == 1 ? m_bigName : m_middleName;
    const QString key = PosShortcutCategories::addCategory(level, name->text());
    if (key.isEmpty())
        return;
    name->clear();
    m_changed = true;
    loadCategories();
    QueryListModel *m = level == 1 ? m_big : m_middle;
    // The new row is found by its key after the reload and made current; if find returns -1 the
    // current row is left as it is.
    const int row = m->find(u"분류키"_s, key);
    if (row >= 0)
        (level == 1 ? m_bigView : m_middleView)->setCurrentIndex(m->index(row, 0));
}

// With no current row of that level a message shows and nothing is deleted. The current name is
// passed with the key to deleteBig or deleteMiddle, and the lists are reloaded only when the
// delete reports success.
void ShortcutCategoryEditor::deleteCategory(int level)
{
    const QString key = currentKey(level);
    if (key.isEmpty()) {
        inform(u"데이타 없음"_s, u"조회하신 분류가 존재하지 않습니다"_s, MsgIcon::Information);
        return;
    }
    const bool done = level == 1 ? PosShortcutCategories::deleteBig(key, currentName(level))
                                 : PosShortcutCategories::deleteMiddle(key, currentName(level));
    if (done) {
        m_changed = true;
        loadCategories();
    }
}

// Same search as the shortcut editor's: the text becomes a query, the first found row becomes
// current and takes the focus, and columns from 1 on are fitted.
void ShortcutCategoryEditor::searchProducts()
{
    const PosListQuery q = posProductSearch(m_text->text());
    m_products->setQuery(q.sql, q.binds);
    m_productCount->setText(PosShortcutCategories::productCountText(m_products->totalRows()));
    for (int c = 1; c < m_products->columnCount(); ++c)
        m_productView->resizeColumnToContents(c);
    if (m_products->rowCount() > 0) {
        m_productView->setCurrentIndex(m_products->index(0, 0));
        m_productView->setFocus();
    }
}

// Selected rows first; with no selection the current row alone; empty when the list has neither.
QStringList ShortcutCategoryEditor::selectedProducts() const
{
    QStringList codes;
    for (const QModelIndex &i : m_productView->selectionModel()->selectedRows())
        codes << m_products->value(i.row(), u"제품코드"_s).toString();
    if (codes.isEmpty() && m_productView->currentIndex().isValid())
        codes << m_products->value(m_productView->currentIndex().row(), u"제품코드"_s).toString();
    return codes;
}

// Assigns to the current big and middle keys, either of which may be empty when its list has no
// current row. A positive count means some product changed, and only then is the list reloaded to
// show the new category columns.
void ShortcutCategoryEditor::assignSelected()
{
    const QStringList codes = selectedProducts();
    if (codes.isEmpty()) {
        inform(u"메세지"_s, u"중분류로 등록할 상품을 선택하시기 바랍니다."_s, MsgIcon::Information);
        return;
    }
    if (PosShortcutCategories::assign(codes, currentKey(1), currentKey(2)) > 0) {
        m_changed = true;
        reloadProducts();
    }
}

// Unlike assignSelected, an empty selection gives no message here.
void ShortcutCategoryEditor::unassignSelected()
{
    const QStringList codes = selectedProducts();
    if (!codes.isEmpty() && PosShortcutCategories::unassign(codes) > 0) {
        m_changed = true;
        reloadProducts();
    }
}

// Remembers the current row by position, reruns the same query, and restores that position if it
// still exists, so the cursor stays where the cashier was working.
void ShortcutCategoryEditor::reloadProducts()
{
    const int row = m_productView->currentIndex().row();
    m_products->reload();
    for (int c = 1; c < m_products->columnCount(); ++c)
        m_productView->resizeColumnToContents(c);
    if (row >= 0 && row < m_products->rowCount())
        m_productView->setCurrentIndex(m_products->index(row, 0));
}
