/*
 * Holds three editing screens for product classification. ClassCodeScreen edits a flat code table
 * through a ClassCodeTable editor, and can show history rows. CodeBaseScreen edits one level of
 * the four-level code base at a time, chosen by a combo. ProductCreateScreen collects three
 * levels, optional sizes, a name and prices into a ProductCreator::Plan, shows a preview and
 * creates the products. The two edit screens share one pattern: the list's current row loads the
 * editor, and the fields are copied back into editor.row before save. After a save or delete the
 * list reloads and either a blank entry starts or the saved entry is selected again.
 */
#include "products/ui/ClassificationScreens.h"
#include "core/MessageSink.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "products/ui/ProductUi.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace ProductUi;

namespace {
// 신규 F2, 저장 F5, 삭제 F8 and 닫기 of an edit screen.
QHBoxLayout *editBar(QWidget *w, const std::function<void()> &onNew, const std::function<void()> &onSave, const std::function<void()> &onDelete)
{
    // Each button and its F-key run the same callback, so a click and a key press behave the same.
    auto *cmdNew = button(w, u"cmd신규"_s, u"신규 (F2)"_s);
    auto *cmdSave = button(w, u"cmd저장"_s, u"저장 (F5)"_s);
    auto *cmdDelete = button(w, u"cmd삭제"_s, u"삭제 (F8)"_s);
    auto *cmdClose = button(w, u"cmd닫기"_s, u"닫기"_s);
    QObject::connect(cmdNew, &QPushButton::clicked, w, onNew);
    QObject::connect(cmdSave, &QPushButton::clicked, w, onSave);
    QObject::connect(cmdDelete, &QPushButton::clicked, w, onDelete);
    QObject::connect(cmdClose, &QPushButton::clicked, w, [w] { UiStyle::closeScreen(w); });
    shortcut(w, Qt::Key_F2, onNew);
    shortcut(w, Qt::Key_F5, onSave);
    shortcut(w, Qt::Key_F8, onDelete);
    auto *bar = new QHBoxLayout;
    bar->addWidget(cmdNew);
    bar->addWidget(cmdSave);
    bar->addWidget(cmdDelete);
    bar->addStretch();
    bar->addWidget(cmdClose);
    return bar;
}
}

// ---------------------------------------------------------------- flat lists

ClassCodeScreen::ClassCodeScreen(const ClassCodeTable::Layout &layout, const QString &formName, const QString &title, QWidget *parent)
    : QWidget(parent), m_editor(layout)
{
    setObjectName(formName);
    setWindowTitle(title);
    m_model = new QueryListModel(this);
    m_model->setColumns({{u"코드"_s, u"코드"_s},
                         {u"명칭"_s, layout.name},
                         {u"비고"_s, u"비고"_s},
                         {u"상품수"_s, u"상품수"_s, ListColumn::Integer},
                         {u"상태"_s, u"상태"_s},
                         {u"작업일자"_s, u"작업일자"_s, ListColumn::Date},
                         {u"관리자_memo"_s, u"관리자 메모"_s}});
    // Single selection: one current row drives the form through show.
    m_list = listView(this, u"grd코드"_s, m_model, listLook());
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) { show(i.row()); });
    m_history = new QCheckBox(u"변경 이력 보기"_s, this);
    m_history->setObjectName(u"chk이력"_s);
    // Toggling history re-runs the list query with or without history rows.
    connect(m_history, &QCheckBox::toggled, this, &ClassCodeScreen::reload);
    m_count = new QLabel(this);
    m_code = field(this, u"txt코드"_s, 2);
    // The code is only displayed; it comes from the editor row.
    m_code->setReadOnly(true);
    m_name = field(this, u"txt명칭"_s, 50);
    m_remark = field(this, u"txt비고"_s, 100);
    auto *form = new QFormLayout;
    form->addRow(layout.code, m_code);
    form->addRow(layout.name, m_name);
    form->addRow(u"비고"_s, m_remark);
    auto *note = new QLabel(u"이름을 바꾸면 코드는 그대로 두고 이전 이름은 이력으로 남습니다. 삭제한 코드는 다시 쓰지 않습니다."_s, this);
    note->setWordWrap(true);
    form->addRow(QString(), note);
    auto *right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch();
    auto *left = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    top->addWidget(m_history);
    top->addStretch();
    top->addWidget(m_count);
    left->addLayout(top);
    left->addWidget(m_list, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(body, 1);
    lay->addLayout(editBar(this, [this] { newEntry(); }, [this] { saveEntry(); }, [this] { deleteEntry(); }));
    enterMovesOn(this);
    resize(900, 560);
    // The list is filled first, then a blank entry is started, so the screen opens ready for a new
    // name.
    reload();
    newEntry();
}

void ClassCodeScreen::reload()
{
    const ProductSql::ListSql l = m_editor.list(m_history->isChecked());
    // The selection model's signals are blocked while the query is reset, so show is not called
    // for rows that are going away.
    const QSignalBlocker b(m_list->selectionModel());
    m_model->setQuery(l.sql, l.binds);
    m_count->setText(QString::number(m_model->totalRows()) + u" 건"_s);
    m_list->resizeColumnToContents(0);
    m_list->setColumnWidth(1, 180);
}

void ClassCodeScreen::newEntry()
{
    m_editor.startNew();
    toFields();
    // Clearing the current index means that picking any row afterwards, even the one that was
    // current before, fires currentRowChanged and loads it.
    m_list->selectionModel()->clearCurrentIndex();
    m_name->setFocus();
}

void ClassCodeScreen::show(int row)
{
    if (row < 0)
        return;
    // History rows are shown, not edited.
    if (m_model->value(row, u"Del_Chk"_s).toInt() != 0)
        return;
    if (m_editor.load(m_model->value(row, u"코드"_s).toString()))
        toFields();
}

bool ClassCodeScreen::select(const QString &code)
{
    // Returns false when the code is not in the list, e.g. a history-only list that lacks it.
    if (!selectRow(m_list, m_model, u"코드"_s, code))
        return false;
    show(currentRow(m_list));
    return true;
}

void ClassCodeScreen::toFields()
{
    m_code->setText(m_editor.row.code);
    m_name->setText(m_editor.row.name);
    m_remark->setText(m_editor.row.remark);
}

bool ClassCodeScreen::saveEntry()
{
    m_editor.row.name = m_name->text();
    m_editor.row.remark = m_remark->text();
    // isNew is read before save, so the message and the following step match the state the user
    // saved from.
    const bool wasNew = m_editor.isNew;
    if (!m_editor.save()) {
        m_name->setFocus();
        return false;
    }
    // The code is kept so the saved entry can be selected again after the reload. A new entry
    // instead leads to a fresh blank form.
    const QString code = m_editor.row.code;
    reload();
    inform(u"메세지"_s, wasNew ? u"등록했습니다."_s : u"저장했습니다."_s);
    if (wasNew)
        newEntry();
    else
        select(code);
    return true;
}

bool ClassCodeScreen::deleteEntry()
{
    m_editor.row.name = m_editor.row.name; // the stored name, not an edit in progress
    // When remove fails, the list and form stay as they are.
    if (!m_editor.remove())
        return false;
    reload();
    newEntry();
    return true;
}

// ---------------------------------------------------------------- hierarchy

CodeBaseScreen::CodeBaseScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm제품코드기초"_s);
    setWindowTitle(u"제품코드 기초"_s);
    // Each item's data is its level 0 to 3, in the same order as the combo index that setLevel
    // receives.
    m_level = combo(this, u"cbo분류단계"_s);
    m_level->addItem(u"코드마스터"_s, 0);
    m_level->addItem(u"대분류"_s, 1);
    m_level->addItem(u"중분류 (스타일)"_s, 2);
    m_level->addItem(u"소분류 (사이즈)"_s, 3);
    connect(m_level, &QComboBox::currentIndexChanged, this, [this](int i) { setLevel(i); });
    m_group = field(this, u"txt수용코드검색"_s, 10);
    m_group->setPlaceholderText(u"수용코드로 좁히기"_s);
    m_group->setProperty("enterRuns", true);
    // Enter in the 수용코드 field re-runs the list narrowed to that code.
    connect(m_group, &QLineEdit::returnPressed, this, &CodeBaseScreen::reload);
    m_model = new QueryListModel(this);
    m_model->setColumns({{u"분류키"_s, u"분류키"_s},
                         {u"분류명"_s, u"분류명"_s},
                         {u"사용"_s, u"사용"_s},
                         {u"순서"_s, u"순서"_s, ListColumn::Integer},
                         {u"상품수"_s, u"상품수"_s, ListColumn::Integer},
                         {u"바코드"_s, u"바코드"_s},
                         {u"수용코드"_s, u"수용코드"_s},
                         {u"비고"_s, u"비고"_s}});
    m_list = listView(this, u"grd코드기초"_s, m_model, listLook());
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) { show(i.row()); });
    m_key = field(this, u"txt분류키"_s, 3);
    m_name = field(this, u"txt분류명"_s, 50);
    m_inUse = new QCheckBox(u"목록에 보이기 (사용)"_s, this);
    m_inUse->setObjectName(u"chk사용구분"_s);
    m_order = numberField(this, u"txt순서"_s);
    m_barcode = field(this, u"txt바코드"_s, 20);
    m_groupCode = field(this, u"txt수용코드"_s, 10);
    m_remark = field(this, u"txt비고"_s, 100);
    auto *rename = button(this, u"cmd상품명갱신"_s, u"표준상품명 갱신"_s);
    // Renaming works only on a stored entry, using its stored 분류키 and not the text in the field.
    connect(rename, &QPushButton::clicked, this, [this] {
        if (!m_editor.isNew)
            m_editor.renameCatalogue(m_editor.row.분류키);
    });
    auto *form = new QFormLayout;
    form->addRow(u"분류키"_s, m_key);
    form->addRow(u"분류명"_s, m_name);
    form->addRow(QString(), m_inUse);
    form->addRow(u"순서"_s, m_order);
    form->addRow(u"바코드"_s, m_barcode);
    form->addRow(u"수용코드"_s, m_groupCode);
    form->addRow(u"비고"_s, m_remark);
    form->addRow(QString(), rename);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"분류 단계"_s, this));
    top->addWidget(m_level);
    top->addWidget(m_group);
    top->addStretch();
    auto *right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(m_list, 3);
    body->addLayout(right, 2);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(top);
    lay->addLayout(body, 1);
    lay->addLayout(editBar(this, [this] { newEntry(); }, [this] { saveEntry(); }, [this] { deleteEntry(); }));
    enterMovesOn(this);
    resize(960, 580);
    // The combo already stands at index 0 when the items are added, so this call goes straight to
    // loading level 0.
    setLevel(0);
}

void CodeBaseScreen::setLevel(int level)
{
    if (m_level->currentIndex() != level) {
        m_level->setCurrentIndex(level); // comes back here through the signal
        return;
    }
    m_editor.setLevel(level);
    // The key length depends on the level, so the key field limits input to that level's width.
    m_key->setMaxLength(cls제품코드기초::keyWidth(level));
    reload();
    newEntry();
}

void CodeBaseScreen::reload()
{
    const ProductSql::ListSql l = m_editor.list(m_group->text());
    const QSignalBlocker b(m_list->selectionModel());
    m_model->setQuery(l.sql, l.binds);
    m_list->resizeColumnToContents(0);
    m_list->setColumnWidth(1, 180);
}

void CodeBaseScreen::newEntry()
{
    m_editor.startNew();
    toFields();
    m_list->selectionModel()->clearCurrentIndex();
    m_name->setFocus();
}

void CodeBaseScreen::show(int row)
{
    // A negative row (no current row) leaves the form unchanged, as does a key the editor fails to
    // load.
    if (row >= 0 && m_editor.load(m_model->value(row, u"분류키"_s).toString()))
        toFields();
}

bool CodeBaseScreen::select(const QString &key)
{
    if (!selectRow(m_list, m_model, u"분류키"_s, key))
        return false;
    show(currentRow(m_list));
    return true;
}

void CodeBaseScreen::toFields()
{
    const CodeBaseRow &r = m_editor.row;
    m_key->setText(r.분류키);
    // The key can be typed only for a new entry; stored entries keep their key.
    m_key->setReadOnly(!m_editor.isNew);
    m_name->setText(r.분류명);
    m_inUse->setChecked(r.사용구분 == 1);
    m_order->setText(QString::number(r.순서));
    m_barcode->setText(r.바코드);
    m_groupCode->setText(r.수용코드);
    m_remark->setText(r.비고);
}

bool CodeBaseScreen::saveEntry()
{
    CodeBaseRow &r = m_editor.row;
    r.분류키 = m_key->text();
    r.분류명 = m_name->text();
    r.사용구분 = m_inUse->isChecked() ? 1 : 0;
    // The order number is truncated to an int, e.g. 2.7 becomes 2.
    r.순서 = int(number(m_order));
    // Barcode, 수용코드 and remark are trimmed; the name is stored as typed.
    r.바코드 = m_barcode->text().trimmed();
    r.수용코드 = m_groupCode->text().trimmed();
    r.비고 = m_remark->text().trimmed();
    const bool wasNew = m_editor.isNew;
    if (!m_editor.save()) {
        m_name->setFocus();
        return false;
    }
    const QString key = r.분류키;
    reload();
    inform(u"메세지"_s, wasNew ? u"등록했습니다."_s : u"저장했습니다."_s);
    if (wasNew)
        newEntry();
    else
        select(key);
    return true;
}

// After a successful delete the list reloads and a blank entry starts; on failure nothing changes.
bool CodeBaseScreen::deleteEntry()
{
    if (!m_editor.remove())
        return false;
    reload();
    newEntry();
    return true;
}

// ---------------------------------------------------------------- creation

ProductCreateScreen::ProductCreateScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm제품생성"_s);
    setWindowTitle(u"제품생성"_s);
    // Index i of both arrays belongs to m_levels[i], which holds code-base level i.
    static const char *names[3] = {"cbo코드마스터", "cbo대분류", "cbo중분류"};
    static const char *labels[3] = {"코드마스터", "대분류", "중분류 (스타일)"};
    auto *form = new QFormLayout;
    for (int i = 0; i < 3; ++i) {
        m_levels[i] = combo(this, QString::fromUtf8(names[i]));
        // Any change of level, name or size check redraws the preview through updateName.
        connect(m_levels[i], &QComboBox::currentIndexChanged, this, &ProductCreateScreen::updateName);
        form->addRow(QString::fromUtf8(labels[i]), m_levels[i]);
    }
    m_name = field(this, u"txt상품명"_s, 100);
    m_name->setPlaceholderText(u"비우면 분류명으로 만듭니다"_s);
    connect(m_name, &QLineEdit::textChanged, this, &ProductCreateScreen::updateName);
    m_buy = moneyField(this, u"txt입고단가"_s);
    m_sell = moneyField(this, u"txt판매단가"_s);
    m_barcodes = new QCheckBox(u"바코드와 사용자코드를 자동으로 부여"_s, this);
    m_barcodes->setObjectName(u"chk바코드생성"_s);
    m_barcodes->setChecked(true);
    form->addRow(u"상품명"_s, m_name);
    form->addRow(u"매입단가"_s, m_buy);
    form->addRow(u"판매단가"_s, m_sell);
    form->addRow(QString(), m_barcodes);
    m_preview = new QLabel(this);
    m_preview->setObjectName(u"lbl미리보기"_s);
    m_preview->setWordWrap(true);
    form->addRow(u"만들 상품"_s, m_preview);
    m_sizes = new QStandardItemModel(this);
    m_sizeList = new QListView(this);
    m_sizeList->setObjectName(u"lst사이즈"_s);
    m_sizeList->setModel(m_sizes);
    // Sizes are chosen only by their check boxes, e.g. with Space; the text is not editable.
    m_sizeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_sizes, &QStandardItemModel::itemChanged, this, &ProductCreateScreen::updateName);
    auto *sizeBox = new QVBoxLayout;
    sizeBox->addWidget(new QLabel(u"소분류 (사이즈): 스페이스로 고르기, 안 고르면 사이즈 없이 1건"_s, this));
    sizeBox->addWidget(m_sizeList, 1);
    auto *cmdCreate = button(this, u"cmd생성"_s, u"생성 (F5)"_s);
    auto *cmdClose = button(this, u"cmd닫기"_s, u"닫기"_s);
    connect(cmdCreate, &QPushButton::clicked, this, &ProductCreateScreen::createProducts);
    connect(cmdClose, &QPushButton::clicked, this, [this] { UiStyle::closeScreen(this); });
    shortcut(this, Qt::Key_F5, [this] { createProducts(); });
    auto *body = new QHBoxLayout;
    body->addLayout(form, 3);
    body->addLayout(sizeBox, 2);
    auto *bar = new QHBoxLayout;
    bar->addWidget(cmdCreate);
    bar->addStretch();
    bar->addWidget(cmdClose);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(body, 1);
    lay->addLayout(bar);
    enterMovesOn(this);
    resize(900, 540);
    reloadLevels();
    m_levels[0]->setFocus();
}

void ProductCreateScreen::reloadLevels()
{
    for (int i = 0; i < 3; ++i) {
        // The chosen id is remembered and selected again after the refill.
        const QString was = comboId(m_levels[i]);
        QList<ComboItem> items = cls제품코드기초(i).코드기초분류Combo(false);
        // The "(선택)" entry has an empty id, which plan and updateName treat as no choice.
        items.prepend(ComboItem{QString(), u"(선택)"_s});
        fillCombo(m_levels[i], items);
        selectId(m_levels[i], was);
    }
    m_sizes->clear();
    for (const ComboItem &c : cls제품코드기초(3).코드기초분류Combo(false)) {
        // Each size shows as "id  name", while the item data keeps only the id that plan collects.
        auto *item = new QStandardItem(c.id + u"  "_s + c.text);
        item->setData(c.id);
        item->setCheckable(true);
        m_sizes->appendRow(item);
    }
    updateName();
}

ProductCreator::Plan ProductCreateScreen::plan() const
{
    ProductCreator::Plan p;
    p.master = comboId(m_levels[0]);
    p.large = comboId(m_levels[1]);
    p.middle = comboId(m_levels[2]);
    for (int r = 0; r < m_sizes->rowCount(); ++r)
        if (m_sizes->item(r)->checkState() == Qt::Checked)
            p.smalls << m_sizes->item(r)->data().toString();
    p.baseName = m_name->text();
    p.buy = money(m_buy);
    p.sell = money(m_sell);
    p.barcodes = m_barcodes->isChecked();
    return p;
}

void ProductCreateScreen::updateName()
{
    const ProductCreator::Plan p = plan();
    // No preview until all three upper levels are chosen.
    if (p.master.isEmpty() || p.large.isEmpty() || p.middle.isEmpty()) {
        m_preview->setText(u"코드마스터, 대분류, 중분류를 고르십시오."_s);
        return;
    }
    const QString k = ProductCreator::key(p.master, p.large, p.middle, QString());
    // A blank name falls back to the level names of the key; otherwise the trimmed name is used.
    const QString base = p.baseName.trimmed().isEmpty() ? ProductCreator::levelNames(k, 3) : p.baseName.trimmed();
    // With no size checked one product is made, and three checked sizes make three.
    const int n = std::max<int>(1, int(p.smalls.size()));
    m_preview->setText(QString::number(n) + u"건, 구분키 "_s + k.left(9) + u"xx, 상품명 \""_s + base + u" ...\""_s);
}

bool ProductCreateScreen::createProducts()
{
    const ProductCreator::Plan p = plan();
    // When check rejects the plan, nothing is asked and nothing is created.
    if (!ProductCreator::check(p))
        return false;
    const int n = std::max<int>(1, int(p.smalls.size()));
    if (!ask(u"제품생성"_s, QString::number(n) + u"건의 상품을 생성하시겠습니까?"_s))
        return false;
    const ProductCreator::Outcome o = ProductCreator::create(p);
    inform(u"제품생성"_s, ProductCreator::summary(o));
    // Returns true when at least one product was created, even if the summary lists failures.
    return !o.created.isEmpty();
}
