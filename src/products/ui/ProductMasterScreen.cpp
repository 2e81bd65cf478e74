/*
 * Product master screen: a searchable product list on the left and a three-tab editor on the right
 * (basic data, pack barcodes, discount rates). Moving the list's current row loads that product
 * into m_editor. toFields copies the editor's product into the widgets and reloads the pack and
 * rate lists. fromFields copies the widgets back, and save, delete and the price step call it
 * first. Pack barcodes and discount rates are written through the editor at once, not by save, and
 * are listed only for a stored product.
 */
#include "products/ui/ProductMasterScreen.h"
#include "core/MessageSink.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "products/cls상품구분코드.h"
#include "products/cls상품분류코드.h"
#include "reports/BarcodeLabels.h"
#include "products/ui/ProductListOutput.h"
#include "products/ui/ProductSearchBar.h"
#include "products/ui/ProductUi.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace ProductUi;

ProductMasterScreen::ProductMasterScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm제품마스터"_s);
    setWindowTitle(u"제품마스터"_s);

    m_bar = new ProductSearchBar(this);
    connect(m_bar, &ProductSearchBar::searchRequested, this, &ProductMasterScreen::search);
    m_model = new QueryListModel(this);
    m_model->setColumns(productColumns());
    m_list = listView(this, u"grd제품"_s, m_model, listLook());
    // Several rows can be selected for labels, while only the current row drives the editor.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // show ignores the row -1 sent when the current index is cleared.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) { show(i.row()); });
    m_count = new QLabel(this);
    m_count->setObjectName(u"lbl건수"_s);

    // ---- edit fields ----
    auto *basic = new QWidget(this);
    m_code = field(basic, u"txt제품코드"_s, 10);
    m_code->setReadOnly(true);
    m_name = field(basic, u"txt제품명"_s, 100);
    m_spec = field(basic, u"txt규격"_s, 50);
    m_barcode = field(basic, u"txt바코드"_s, 20);
    m_userCode = field(basic, u"txt사용자코드"_s, 20);
    m_abbr = field(basic, u"txt약어"_s, 20);
    m_maker = field(basic, u"txt제조사"_s, 50);
    m_class = combo(basic, u"cbo제품분류"_s);
    m_price = combo(basic, u"cbo가격분류"_s);
    m_pack = numberField(basic, u"txt포장수량"_s);
    m_saleQty = numberField(basic, u"txt판매수량"_s);
    m_buy = moneyField(basic, u"txt입고단가"_s);
    m_whole = moneyField(basic, u"txt도매단가"_s);
    m_retail = moneyField(basic, u"txt소매단가"_s);
    m_base = moneyField(basic, u"txt기본단가"_s);
    m_box = moneyField(basic, u"txt박스단가"_s);
    m_target = numberField(basic, u"txt적정재고"_s);
    m_safety = numberField(basic, u"txt안전재고"_s);
    m_place = field(basic, u"txt상품위치"_s, 30);
    m_store = field(basic, u"txt창고위치"_s, 30);
    m_design = field(basic, u"txt디자인명"_s, 50);
    m_partner = field(basic, u"txt매입거래처"_s, 10);
    m_caption = field(basic, u"txt바코드캡션"_s, 50);
    m_memo = field(basic, u"txtChk_Memo"_s, 100);
    m_consonant = new QCheckBox(u"초성검색"_s, basic);
    m_consonant->setObjectName(u"chk자음검색여부"_s);
    m_discount = new QCheckBox(u"할인판매"_s, basic);
    m_discount->setObjectName(u"chk할인판매"_s);
    m_medicine = new QCheckBox(u"조제약"_s, basic);
    m_medicine->setObjectName(u"chk조제약여부"_s);
    m_stock = new QLabel(basic);
    m_stock->setObjectName(u"lbl재고"_s);
    // The automatic selling price follows a new purchase price.
    connect(m_buy, &QLineEdit::editingFinished, this, [this] {
        fromFields();
        const Money typed = money(m_buy);
        // Compared with the price stored, not the one typed before.
        cls사용제품 stored;
        if (!m_editor.isNew && stored.RecordSelect(m_editor.product.제품코드, cls사용제품::키_제품코드))
            m_editor.product.입고단가 = stored.입고단가;
        else if (m_editor.isNew)
            m_editor.product.입고단가 = Money();
        if (m_editor.applyAutoPrice(typed)) {
            const QString c = ProductEditor::sellingColumn();
            // sellingColumn picks the field: 기본단가 goes to m_base, 도매단가 to m_whole, and anything
            // else to m_retail.
            setMoney(c == u"기본단가"_s ? m_base : c == u"도매단가"_s ? m_whole : m_retail, m_editor.sellingPrice());
        }
        m_editor.product.입고단가 = typed;
    });

    auto *g = new QGridLayout(basic);
    g->setContentsMargins(4, 4, 4, 4);
    g->setVerticalSpacing(3);
    int r = 0;
    // Each call fills one grid row and advances r. A null second widget leaves the right half
    // empty.
    auto pair = [&](const QString &l1, QWidget *w1, const QString &l2, QWidget *w2) {
        g->addWidget(new QLabel(l1, basic), r, 0);
        g->addWidget(w1, r, 1);
        if (w2) {
            g->addWidget(new QLabel(l2, basic), r, 2);
            g->addWidget(w2, r, 3);
        }
        ++r;
    };
    auto wide = [&](const QString &l, QWidget *w) {
        g->addWidget(new QLabel(l, basic), r, 0);
        g->addWidget(w, r, 1, 1, 3);
        ++r;
    };
    pair(u"제품코드"_s, m_code, u"재고"_s, m_stock);
    wide(u"상품명"_s, m_name);
    pair(u"규격"_s, m_spec, u"약어"_s, m_abbr);
    pair(u"바코드"_s, m_barcode, u"사용자코드"_s, m_userCode);
    pair(u"제조사"_s, m_maker, u"디자인명"_s, m_design);
    pair(u"상품분류"_s, m_class, u"가격분류"_s, m_price);
    pair(u"포장수량"_s, m_pack, u"판매수량"_s, m_saleQty);
    pair(u"매입단가"_s, m_buy, u"기본단가"_s, m_base);
    pair(u"도매단가"_s, m_whole, u"소매단가"_s, m_retail);
    pair(u"박스단가"_s, m_box, u"매입거래처"_s, m_partner);
    pair(u"적정재고"_s, m_target, u"안전재고"_s, m_safety);
    pair(u"상품위치"_s, m_place, u"창고위치"_s, m_store);
    wide(u"바코드캡션"_s, m_caption);
    wide(u"메모"_s, m_memo);
    auto *checks = new QHBoxLayout;
    checks->addWidget(m_consonant);
    checks->addWidget(m_discount);
    checks->addWidget(m_medicine);
    checks->addStretch();
    // The check boxes span all four columns. The stretch on the next, empty row keeps the fields
    // at the top.
    g->addLayout(checks, r++, 0, 1, 4);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // ---- pack barcodes ----
    auto *packs = new QWidget(this);
    m_packModel = new QueryListModel(this);
    m_packModel->setColumns({{u"바코드"_s, u"포장바코드"_s}, {u"포장수량"_s, u"수량"_s, ListColumn::Number}, {u"판매단가"_s, u"단가"_s, ListColumn::Money}});
    m_packs = listView(packs, u"grd확장바코드"_s, m_packModel, listLook());
    m_packs->setSelectionMode(QAbstractItemView::SingleSelection);
    m_packBarcode = field(packs, u"txt포장바코드"_s, 20);
    m_packQty = numberField(packs, u"txt포장바코드수량"_s);
    m_packPrice = moneyField(packs, u"txt포장바코드단가"_s);
    auto *packAdd = button(packs, u"cmd포장바코드추가"_s, u"추가"_s);
    auto *packDel = button(packs, u"cmd포장바코드삭제"_s, u"삭제"_s);
    connect(packAdd, &QPushButton::clicked, this, [this] {
        // Only the barcode field is cleared on success; quantity and price stay for the next
        // entry.
        if (m_editor.addPack(m_packBarcode->text(), number(m_packQty), money(m_packPrice))) {
            m_packBarcode->clear();
            reloadPacks();
        }
    });
    connect(packDel, &QPushButton::clicked, this, [this] {
        const int row = currentRow(m_packs);
        // Removal is keyed by 바코드코드, which the pack query selects but which is not one of the
        // shown columns.
        if (row >= 0 && m_editor.removePack(m_packModel->value(row, u"바코드코드"_s).toString()))
            reloadPacks();
    });
    auto *pg = new QGridLayout(packs);
    pg->addWidget(m_packs, 0, 0, 1, 4);
    pg->addWidget(new QLabel(u"바코드"_s, packs), 1, 0);
    pg->addWidget(m_packBarcode, 1, 1, 1, 3);
    pg->addWidget(new QLabel(u"수량"_s, packs), 2, 0);
    pg->addWidget(m_packQty, 2, 1);
    pg->addWidget(new QLabel(u"단가"_s, packs), 2, 2);
    pg->addWidget(m_packPrice, 2, 3);
    auto *pb = new QHBoxLayout;
    pb->addStretch();
    pb->addWidget(packAdd);
    pb->addWidget(packDel);
    pg->addLayout(pb, 3, 0, 1, 4);

    // ---- discount rates ----
    auto *rates = new QWidget(this);
    m_rateModel = new QueryListModel(this);
    m_rateModel->setColumns({{u"적용시작일"_s, u"적용시작일"_s, ListColumn::Date}, {u"할인율"_s, u"할인율(%)"_s, ListColumn::Number}});
    m_rates = listView(rates, u"grd상품별할인율"_s, m_rateModel, listLook());
    m_rates->setSelectionMode(QAbstractItemView::SingleSelection);
    m_rateDate = field(rates, u"txt적용시작일"_s, 10);
    m_rateDate->setInputMask(u"9999-99-99"_s);
    m_rate = numberField(rates, u"txt할인율"_s);
    auto *rateAdd = button(rates, u"cmd할인율저장"_s, u"저장"_s);
    auto *rateDel = button(rates, u"cmd할인율삭제"_s, u"삭제"_s);
    connect(rateAdd, &QPushButton::clicked, this, [this] {
        // The date is passed as typed, with the mask's dashes.
        if (m_editor.setDiscount(m_rateDate->text(), number(m_rate)))
            reloadDiscounts();
    });
    connect(rateDel, &QPushButton::clicked, this, [this] {
        const int row = currentRow(m_rates);
        if (row >= 0 && m_editor.removeDiscount(m_rateModel->value(row, u"적용시작일"_s).toString()))
            reloadDiscounts();
    });
    auto *rg = new QGridLayout(rates);
    rg->addWidget(m_rates, 0, 0, 1, 4);
    rg->addWidget(new QLabel(u"적용시작일"_s, rates), 1, 0);
    rg->addWidget(m_rateDate, 1, 1);
    rg->addWidget(new QLabel(u"할인율(%)"_s, rates), 1, 2);
    rg->addWidget(m_rate, 1, 3);
    auto *rb = new QHBoxLayout;
    rb->addStretch();
    rb->addWidget(rateAdd);
    rb->addWidget(rateDel);
    rg->addLayout(rb, 2, 0, 1, 4);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"tab상품"_s);
    m_tabs->addTab(basic, u"기본정보"_s);
    m_tabs->addTab(packs, u"포장바코드"_s);
    m_tabs->addTab(rates, u"할인율"_s);

    // ---- commands ----
    auto *cmdNew = button(this, u"cmd신규"_s, u"신규 (F2)"_s);
    auto *cmdSave = button(this, u"cmd저장"_s, u"저장 (F5)"_s);
    auto *cmdDelete = button(this, u"cmd삭제"_s, u"삭제 (F8)"_s);
    auto *cmdPrint = button(this, u"cmd인쇄"_s, u"인쇄 (F9)"_s);
    auto *cmdExcel = button(this, u"cmd엑셀"_s, u"엑셀"_s);
    auto *cmdLabel = button(this, u"cmd바코드출력"_s, u"바코드 라벨"_s);
    auto *cmdClose = button(this, u"cmd닫기"_s, u"닫기"_s);
    connect(cmdNew, &QPushButton::clicked, this, &ProductMasterScreen::newEntry);
    connect(cmdSave, &QPushButton::clicked, this, &ProductMasterScreen::saveEntry);
    connect(cmdDelete, &QPushButton::clicked, this, &ProductMasterScreen::deleteEntry);
    connect(cmdPrint, &QPushButton::clicked, this, &ProductMasterScreen::printList);
    connect(cmdExcel, &QPushButton::clicked, this, &ProductMasterScreen::exportList);
    connect(cmdLabel, &QPushButton::clicked, this, &ProductMasterScreen::printLabels);
    connect(cmdClose, &QPushButton::clicked, this, [this] { UiStyle::closeScreen(this); });
    shortcut(this, Qt::Key_F2, [this] { newEntry(); });
    shortcut(this, Qt::Key_F5, [this] { saveEntry(); });
    shortcut(this, Qt::Key_F8, [this] { deleteEntry(); });
    shortcut(this, Qt::Key_F9, [this] { printList(); });
    // Ctrl+F jumps to the search text from anywhere on the screen.
    shortcut(this, QKeySequence(Qt::CTRL | Qt::Key_F)[0].toCombined(), [this] { m_bar->textField()->setFocus(); });

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdNew, cmdSave, cmdDelete, cmdPrint, cmdExcel, cmdLabel})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_count);
    buttons->addWidget(cmdClose);

    auto *body = new QHBoxLayout;
    body->addWidget(m_list, 5);
    body->addWidget(m_tabs, 4);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addWidget(m_bar);
    lay->addLayout(body, 1);
    lay->addLayout(buttons);
    enterMovesOn(this);
    setTabOrder(m_name, m_spec);
    resize(1000, 640);

    ProductUi::fillCombo(m_class, cls상품분류코드::상품분류Combo());
    // The empty-id entry at 0 is what a product with no class or price class selects.
    m_class->insertItem(0, u"(없음)"_s, QString());
    ProductUi::fillCombo(m_price, cls상품구분코드::상품구분Combo());
    m_price->insertItem(0, u"(없음)"_s, QString());
    // The list is filled once with kind 전체, then the kind is set to 제품명 and the editor starts
    // blank.
    m_bar->setKind(ProductSearch::전체);
    search();
    m_bar->setKind(ProductSearch::제품명);
    newEntry();
}

void ProductMasterScreen::search()
{
    const ProductSql::ListSql l = m_bar->finder().statement();
    m_model->setQuery(l.sql, l.binds);
    m_count->setText(QString::number(m_model->totalRows()) + u" 건"_s);
    fitColumns(m_list);
}

void ProductMasterScreen::newEntry()
{
    m_editor.startNew();
    toFields();
    {
        // Blocked so that clearing the current index sends no currentRowChanged.
        const QSignalBlocker b(m_list->selectionModel());
        m_list->selectionModel()->clearCurrentIndex();
    }
    m_tabs->setCurrentIndex(0);
    m_name->setFocus();
}

void ProductMasterScreen::show(int row)
{
    if (row < 0)
        return;
    // If the load fails, the fields keep showing the previous product.
    if (m_editor.load(m_model->value(row, u"제품코드"_s).toString()))
        toFields();
}

bool ProductMasterScreen::select(const QString &code)
{
    // Returns false when the code is not in the current list.
    if (!selectRow(m_list, m_model, u"제품코드"_s, code))
        return false;
    show(currentRow(m_list));
    return true;
}

// Maps the column that save reports as faulty to its field. Any other name falls back to the
// product name.
QLineEdit *ProductMasterScreen::fieldOf(const QString &column) const
{
    if (column == u"바코드"_s)
        return m_barcode;
    if (column == u"사용자코드"_s)
        return m_userCode;
    if (column == u"약어"_s)
        return m_abbr;
    if (column == u"포장수량"_s)
        return m_pack;
    return m_name;
}

bool ProductMasterScreen::saveEntry()
{
    fromFields();
    QString focus;
    // Read before save, so the message and the follow-up blank entry reflect the state before
    // saving.
    const bool wasNew = m_editor.isNew;
    if (!m_editor.save(&focus)) {
        if (!focus.isEmpty()) {
            // Every field that fieldOf returns is on the basic tab.
            m_tabs->setCurrentIndex(0);
            fieldOf(focus)->setFocus();
            fieldOf(focus)->selectAll();
        }
        return false;
    }
    const QString code = m_editor.product.제품코드;
    m_model->reload();
    m_count->setText(QString::number(m_model->totalRows()) + u" 건"_s);
    // If the saved product is not in the current search, the editor's own data is shown instead.
    if (!select(code))
        toFields();
    inform(u"메세지"_s, wasNew ? u"상품을 등록했습니다."_s : u"상품을 저장했습니다."_s);
    if (wasNew)
        newEntry();
    return true;
}

bool ProductMasterScreen::deleteEntry()
{
    fromFields();
    // On failure nothing is reloaded and the editor keeps the product.
    if (!m_editor.remove())
        return false;
    m_model->reload();
    m_count->setText(QString::number(m_model->totalRows()) + u" 건"_s);
    newEntry();
    return true;
}

void ProductMasterScreen::toFields()
{
    const cls사용제품 &p = m_editor.product;
    m_code->setText(p.제품코드);
    m_name->setText(p.제품명);
    m_spec->setText(p.규격);
    m_barcode->setText(p.바코드);
    m_userCode->setText(p.사용자코드);
    m_abbr->setText(p.약어);
    m_maker->setText(p.제조사);
    selectId(m_class, p.제품분류);
    selectId(m_price, p.가격분류);
    setNumber(m_pack, p.포장수량);
    setNumber(m_saleQty, p.판매수량);
    setMoney(m_buy, p.입고단가);
    setMoney(m_whole, p.도매단가);
    setMoney(m_retail, p.소매단가);
    setMoney(m_base, p.기본단가);
    setMoney(m_box, p.박스단가);
    setNumber(m_target, p.적정재고);
    setNumber(m_safety, p.안전재고);
    m_place->setText(p.상품위치);
    m_store->setText(p.창고위치);
    m_design->setText(p.디자인명);
    m_partner->setText(p.매입거래처);
    m_caption->setText(p.바코드캡션);
    m_memo->setText(p.Chk_Memo);
    // Only a stored 1 checks the box; any other value leaves it unchecked.
    m_consonant->setChecked(p.자음검색여부 == 1);
    m_discount->setChecked(p.할인판매 == 1);
    m_medicine->setChecked(p.조제약여부 == 1);
    // Up to 12 significant digits, so 12.5 shows as "12.5".
    m_stock->setText(m_editor.isNew ? u"신규"_s : QString::number(p.재고수량, 'g', 12));
    reloadPacks();
    reloadDiscounts();
}

void ProductMasterScreen::fromFields()
{
    cls사용제품 &p = m_editor.product;
    p.제품명 = m_name->text();
    // Spec, maker, locations, design and partner are trimmed. Name, barcode, codes, caption and
    // memo are kept as typed.
    p.규격 = m_spec->text().trimmed();
    p.바코드 = m_barcode->text();
    p.사용자코드 = m_userCode->text();
    p.약어 = m_abbr->text();
    p.제조사 = m_maker->text().trimmed();
    p.제품분류 = comboId(m_class);
    p.가격분류 = comboId(m_price);
    p.포장수량 = number(m_pack);
    p.판매수량 = number(m_saleQty);
    p.입고단가 = money(m_buy);
    p.도매단가 = money(m_whole);
    p.소매단가 = money(m_retail);
    p.기본단가 = money(m_base);
    p.박스단가 = money(m_box);
    p.적정재고 = number(m_target);
    p.안전재고 = number(m_safety);
    p.상품위치 = m_place->text().trimmed();
    p.창고위치 = m_store->text().trimmed();
    p.디자인명 = m_design->text().trimmed();
    p.매입거래처 = m_partner->text().trimmed();
    p.바코드캡션 = m_caption->text();
    p.Chk_Memo = m_memo->text();
    p.자음검색여부 = m_consonant->isChecked() ? 1 : 0;
    p.할인판매 = m_discount->isChecked() ? 1 : 0;
    p.조제약여부 = m_medicine->isChecked() ? 1 : 0;
}

void ProductMasterScreen::reloadPacks()
{
    // A new product has no code to query by, so its lists are just emptied.
    if (m_editor.isNew) {
        m_packModel->clear();
        return;
    }
    // Only rows with Del_Chk = 0 are listed, ordered by 바코드코드.
    m_packModel->setQuery(u"SELECT 바코드코드, 바코드, 포장수량, 판매단가 FROM 확장바코드 WHERE 제품코드 = ? AND Del_Chk = 0 ORDER BY 바코드코드"_s,
                          {m_editor.product.제품코드});
}

void ProductMasterScreen::reloadDiscounts()
{
    if (m_editor.isNew) {
        m_rateModel->clear();
        return;
    }
    m_rateModel->setQuery(u"SELECT 적용시작일, 할인율 FROM 상품별할인율 WHERE 제품코드 = ? ORDER BY 적용시작일"_s, {m_editor.product.제품코드});
}

// Unlike selectedValues, this has no current-row fallback; printLabels adds the loaded product
// itself.
QStringList ProductMasterScreen::selectedCodes() const
{
    QStringList out;
    for (const QModelIndex &i : m_list->selectionModel()->selectedRows())
        out << m_model->value(i.row(), u"제품코드"_s).toString();
    return out;
}

void ProductMasterScreen::printList() { ProductListOutput::print(m_model, u"제 품 목 록"_s); }

void ProductMasterScreen::exportList() { ProductListOutput::exportXlsx(m_model, u"제품목록"_s, u"제품 목록"_s); }

void ProductMasterScreen::printLabels()
{
    QStringList codes = selectedCodes();
    // With nothing selected, the loaded product is used, but only if it is already stored.
    if (codes.isEmpty() && !m_editor.isNew)
        codes << m_editor.product.제품코드;
    BarcodeLabels::printProducts(codes);
}
