/*
 * Builds the price screens: a reusable product search panel, two forms that share one date, price
 * and remark editor over a list of partner price rows, and forms for partner rates, product-class
 * rates per partner, partner-group rates, price inquiry and dated product rates. Each form passes
 * widget values to static data calls, reloads its QueryListModel after a call succeeds, and then
 * reselects the affected row by key. Picking a row copies its values into the editors, so saves
 * and changes always send what the editors currently show. Print methods fill a ReportRequest with
 * columns, rows and formulas and pass it to Report::run.
 */
#include "partners/ui/PriceForms.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/Shell.h"
#include "core/ui/UiStyle.h"
#include "partners/PartnerCommon.h"
#include "partners/cls거래처별상품.h"
#include "partners/ui/PriceWidgets.h"
#include "reports/Report.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace PriceUi;

namespace {
// Store setting used as the 매장명 formula in every report built here.
QString shopName() { return settings().store.text(u"OfficeName"_s); }

// Report Money columns get a typed Money from the raw database value rather than the value as
// read.
QVariant moneyValue(const QVariant &v) { return QVariant::fromValue(Money::fromDb(v)); }

// In each entry the first string is the model field that value() reads, and the second is the
// visible header. Fields such as 제품코드 can still be read from the model without being listed here.
const QList<ListColumn> productColumns = {{u"제품명"_s, u"상품명"_s},
                                           {u"규격"_s, u"규격"_s},
                                           {u"바코드"_s, u"바코드"_s},
                                           {u"입고단가"_s, u"입고단가"_s, ListColumn::Money},
                                           {u"기본단가"_s, u"기본단가"_s, ListColumn::Money},
                                           {u"소매단가"_s, u"소매단가"_s, ListColumn::Money}};
}

// ---------------------------------------------------------------------------

PriceProductSearch::PriceProductSearch(QWidget *form, bool withDesign) : QWidget(form)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    // Each search mode is stored as item data, and the query calls read it back as an int.
    how = new QComboBox(this);
    how->setObjectName(u"cbo검색구분"_s);
    how->addItem(u"상품명"_s, int(PriceLists::ByName));
    how->addItem(u"바코드"_s, int(PriceLists::ByBarcode));
    // Design search exists only when withDesign is set. PricePartnersOfProductForm passes false,
    // so byDesign() is always false there.
    if (withDesign)
        how->addItem(u"디자인명"_s, int(PriceLists::ByDesign));
    text = textEdit(this, u"txt상품검색"_s, u"입력 후 Enter"_s);
    QPushButton *go = UiStyle::keyButton(form, u"cmd상품조회"_s, u"상품조회"_s, QKeySequence(Qt::Key_F3));
    field(row, this, u"상품"_s, how);
    row->addWidget(text, 1);
    row->addWidget(go);
    model = new QueryListModel(this);
    model->setColumns(productColumns);
    view = listView(this, u"lst상품"_s, model, listLook());
    view->setColumnWidth(0, 200);
    lay->addLayout(row);
    lay->addWidget(view, 1);
    // Enter in the text box clicks the button, so the keyboard and the mouse share one search
    // path.
    connect(text, &QLineEdit::returnPressed, go, &QPushButton::click);
    // Focus moves to the list only when the query was accepted. A rejected input leaves the caret
    // in the text box.
    connect(go, &QPushButton::clicked, this, [this] {
        if (search())
            view->setFocus();
    });
    // Owners listen to currentChanged, so moving through the list reloads their dependent rows.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &PriceProductSearch::currentChanged);
}

// Runs one product search and returns false when nothing was loaded.
bool PriceProductSearch::search()
{
    PriceQuery q;
    // productQuery checks the mode and text and fills q. When it refuses, the current list stays
    // as it was.
    if (!PricePartnerProducts::productQuery(how->currentData().toInt(), text->text(), &q))
        return false;
    load(model, q);
    selectRow(view, 0);
    // Emitted directly so listeners refresh after every search. This includes an empty result,
    // where no row becomes current and currentCode() returns an empty string.
    emit currentChanged();
    return true;
}

// Returns an empty string when no row is current, and callers pass that empty code on to their
// loaders.
QString PriceProductSearch::currentCode() const
{
    const int r = currentRow(view);
    return r < 0 ? QString() : model->value(r, u"제품코드"_s).toString();
}

// Returns one code for each selected row, in the order selectedRows reports them. It is empty when
// nothing is selected.
QStringList PriceProductSearch::selectedCodes() const
{
    QStringList out;
    for (int r : selectedRows(view))
        out << model->value(r, u"제품코드"_s).toString();
    return out;
}

bool PriceProductSearch::byDesign() const { return how->currentData().toInt() == PriceLists::ByDesign; }

// ---------------------------------------------------------------------------

QHBoxLayout *PricePartnerRowsForm::buildRows(const QList<ListColumn> &columns, const QString &listName, int firstWidth)
{
    date = dateEdit(this, u"dte적용일자"_s);
    inPrice = moneyEdit(this, u"txt입고단가"_s);
    outPrice = moneyEdit(this, u"txt출고단가"_s);
    remark = textEdit(this, u"txt비고"_s);
    rowsModel = new QueryListModel(this);
    rowsModel->setColumns(columns);
    rowsView = listView(this, listName, rowsModel, listLook());
    rowsView->setColumnWidth(0, firstWidth);
    auto *entry = new QHBoxLayout;
    field(entry, this, u"적용일자"_s, date);
    field(entry, this, u"입고단가"_s, inPrice);
    field(entry, this, u"출고단가"_s, outPrice);
    field(entry, this, u"비고"_s, remark, 1);
    // Selecting a price row loads it into the editors, so the change button edits what is shown.
    connect(rowsView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &PricePartnerRowsForm::rowPicked);
    return entry;
}

// When no row is current the editors keep their previous contents.
void PricePartnerRowsForm::rowPicked()
{
    const int r = currentRow(rowsView);
    if (r < 0)
        return;
    setDate(date, rowsModel->value(r, u"적용일자"_s).toString());
    setMoney(inPrice, Money::fromDb(rowsModel->value(r, u"입고단가"_s)));
    setMoney(outPrice, Money::fromDb(rowsModel->value(r, u"출고단가"_s)));
    remark->setText(rowsModel->value(r, u"비고"_s).toString());
}

// Updates the current row's price record by its 기본키 with the editor values, then reloads and
// reselects that same record.
void PricePartnerRowsForm::changeCurrent()
{
    const int r = currentRow(rowsView);
    if (r < 0) {
        inform(u"메세지"_s, u"수정할 자료를 선택하십시요."_s, MsgIcon::Warning);
        return;
    }
    const QString key = rowsModel->value(r, u"기본키"_s).toString();
    // When change fails, the list is not reloaded and the selection stays where it was.
    if (PricePartnerProducts::change(key, dateOf(date), moneyOf(inPrice), moneyOf(outPrice), remark->text())) {
        reloadRows();
        selectRow(rowsView, rowsModel->find(u"기본키"_s, key));
    }
}

// ---------------------------------------------------------------------------

PricePartnerProductsForm::PricePartnerProductsForm(QWidget *parent) : PricePartnerRowsForm(parent)
{
    setWindowTitle(u"거래처별상품"_s);
    // Tracks one partner for the rows below. The rows and the print title come from logic.partner
    // and logic.partnerName.
    partners = new PricePartnerPicker({0, 1, 2}, u"거래처"_s, this);
    products = new PriceProductSearch(this);
    QHBoxLayout *entry = buildRows({{u"제품명"_s, u"상품명"_s},
                                    {u"규격"_s, u"규격"_s},
                                    {u"적용일자"_s, u"적용일자"_s, ListColumn::Date},
                                    {u"입고단가"_s, u"입고단가"_s, ListColumn::Money},
                                    {u"출고단가"_s, u"출고단가"_s, ListColumn::Money},
                                    {u"비고"_s, u"비고"_s}},
                                   u"lst거래처별상품"_s, 220);
    QPushButton *add = UiStyle::keyButton(this, u"cmd추가"_s, u"추가"_s, QKeySequence(Qt::Key_F4));
    QPushButton *change = UiStyle::keyButton(this, u"cmd수정"_s, u"수정"_s, QKeySequence(Qt::Key_F5));
    QPushButton *del = UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F8));
    QPushButton *prt = UiStyle::keyButton(this, u"cmd인쇄"_s, u"인쇄"_s, QKeySequence(Qt::Key_F9));
    QPushButton *byProduct = UiStyle::keyButton(this, u"cmd상품별조회"_s, u"상품별 거래처단가"_s, QKeySequence(Qt::Key_F6));
    QHBoxLayout *buttons = buttonRow(this, {add, change, del, prt, byProduct});
    // besidePicker returns the layout that holds the rest of the form, with the button row already
    // in it.
    QVBoxLayout *rl = besidePicker(this, partners, {260, 700}, buttons);
    rl->addWidget(products, 2);
    rl->addLayout(entry);
    rl->addWidget(new QLabel(u"거래처 단가 (선택한 행을 수정/삭제)"_s, this));
    rl->addWidget(rowsView, 3);

    // Code and name must be stored in logic before reloadRows, because logic.rows() and print read
    // them from there.
    connect(partners, &PricePartnerPicker::chosen, this, [this](const QString &code, const QString &name) {
        logic.partner = code;
        logic.partnerName = name;
        reloadRows();
    });
    // A newly current product fills the price editors with that product's own prices, as a
    // starting point for a new row.
    connect(products, &PriceProductSearch::currentChanged, this, &PricePartnerProductsForm::productPicked);
    // Keyboard flow: Enter on a partner goes to the product search, Enter on
    // a product to its prices, Enter in the remark adds the row.
    connect(partners->view(), &QAbstractItemView::activated, products->text, [this] { products->text->setFocus(); });
    connect(products->view, &QAbstractItemView::activated, date, [this] { date->setFocus(); });
    // Enter in the remark field clicks the add button.
    connect(remark, &QLineEdit::returnPressed, add, &QPushButton::click);
    connect(add, &QPushButton::clicked, this, &PricePartnerProductsForm::addChosen);
    connect(change, &QPushButton::clicked, this, &PricePartnerProductsForm::changeCurrent);
    connect(del, &QPushButton::clicked, this, &PricePartnerProductsForm::deleteSelected);
    connect(prt, &QPushButton::clicked, this, &PricePartnerProductsForm::print);
    // Opens the per-product screen through the shell by its registered name.
    connect(byProduct, &QPushButton::clicked, this, [] { Shell::instance().showScreen(u"frm거래처상품별조회"_s); });
    resize(1000, 620);
    // Fills the partner list at once and puts the caret in its filter, so typing starts a partner
    // search.
    partners->search();
    partners->filter()->setFocus();
}

// When productPrices fails, the editors keep whatever was typed.
void PricePartnerProductsForm::productPicked()
{
    Money in, out;
    if (PricePartnerProducts::productPrices(products->currentCode(), &in, &out)) {
        setMoney(inPrice, in);
        setMoney(outPrice, out);
    }
}

void PricePartnerProductsForm::reloadRows()
{
    // The key argument is ignored because logic.rows() already reads logic.partner.
    loadFor(rowsModel, logic.partner, [this](const QString &) { return logic.rows(); });
}

// Adds rows in one of two modes. In design mode, non-empty typed text goes to logic.addDesign as
// the design name, with no partner or selection check here. Otherwise a partner and at least one
// selected product are required. For example, with three products selected, each gets its own
// stored prices, while a single product gets the typed prices.
void PricePartnerProductsForm::addChosen()
{
    bool added = false;
    if (products->byDesign() && !products->text->text().trimmed().isEmpty()) {
        added = logic.addDesign(products->text->text().trimmed(), dateOf(date), moneyOf(inPrice), moneyOf(outPrice), remark->text());
    } else {
        const QStringList codes = products->selectedCodes();
        if (logic.partner.isEmpty() || codes.isEmpty()) {
            inform(u"거래처 선택"_s, u"거래처 선택후 상품을 선택해 주십시요"_s, MsgIcon::Warning);
            return;
        }
        for (const QString &c : codes) {
            // With several products each keeps its own prices; one product takes the typed ones.
            Money in = moneyOf(inPrice), out = moneyOf(outPrice);
            // When productPrices fails for a product, in and out stay at the typed values.
            if (codes.size() > 1)
                PricePartnerProducts::productPrices(c, &in, &out);
            // Stops at the first failed add. Products added before it stay added, and the list
            // still reloads.
            if (!logic.addProduct(c, dateOf(date), in, out, remark->text()))
                break;
            added = true;
        }
    }
    if (added)
        reloadRows();
}

// Deletes all selected price rows after one confirmation. One row is named as "product (date)".
// Several rows are counted, so three rows read "3 건". With no selection, keys is empty and the
// label reads "0 건", and remove decides what happens then.
void PricePartnerProductsForm::deleteSelected()
{
    QStringList keys;
    QString label;
    const QList<int> rows = selectedRows(rowsView);
    for (int r : rows)
        keys << rowsModel->value(r, u"기본키"_s).toString();
    if (rows.size() == 1)
        label = rowsModel->value(rows.first(), u"제품명"_s).toString() + u" ("_s
                + WorkDate::show(rowsModel->value(rows.first(), u"적용일자"_s).toString()) + u")"_s;
    else
        label = QString::number(rows.size()) + u" 건"_s;
    // The list reloads only when remove reports success.
    if (PricePartnerProducts::remove(keys, PricePartnerProducts::deleteQuestion(label)))
        reloadRows();
}

// Needs a chosen partner, because the report title and rows come from logic.
void PricePartnerProductsForm::print()
{
    if (logic.partner.isEmpty()) {
        inform(u"메세지"_s, u"출력할 거래처를 선택하세요"_s, MsgIcon::Warning);
        return;
    }
    // Called before totalRows is read, so the loop covers the whole result.
    rowsModel->fetchAll();
    ReportRequest rq;
    rq.reportFile = u"거래처단가목록"_s;
    rq.reportName = u"거래처별단가"_s;
    // The order here must match each row's value list below. 할인율 is sent as 0.0 for every row.
    rq.columns = u"제품명 text(60), 적용일자 text(8), 입고단가 Money, 출고단가 Money, 할인율 double, 비고 text(50)"_s;
    rq.windowTitle = u" 거래처 단가목록"_s;
    for (int r = 0; r < rowsModel->totalRows(); ++r)
        rq.rows << QVariantList{rowsModel->value(r, u"제품명"_s), rowsModel->value(r, u"적용일자"_s),
                                moneyValue(rowsModel->value(r, u"입고단가"_s)), moneyValue(rowsModel->value(r, u"출고단가"_s)), 0.0,
                                rowsModel->value(r, u"비고"_s)};
    rq.formulas = {{u"타이틀"_s, u" 거래처 단가목록"_s}, {u"매장명"_s, shopName()}, {u"거래처명"_s, logic.partnerName}};
    Report::run(rq);
}

// ---------------------------------------------------------------------------

PricePartnersOfProductForm::PricePartnersOfProductForm(QWidget *parent) : PricePartnerRowsForm(parent)
{
    // Uses the same row editors keyed by one product instead of one partner. It has no design
    // search and no add, and it lists 출고단가 before 입고단가.
    setWindowTitle(u"거래처상품별조회"_s);
    products = new PriceProductSearch(this, false);
    QHBoxLayout *entry = buildRows({{u"거래처명"_s, u"거래처명"_s},
                                    {u"적용일자"_s, u"적용일자"_s, ListColumn::Date},
                                    {u"출고단가"_s, u"출고단가"_s, ListColumn::Money},
                                    {u"입고단가"_s, u"입고단가"_s, ListColumn::Money},
                                    {u"비고"_s, u"비고"_s}},
                                   u"lst거래처단가"_s, 200);
    QPushButton *change = UiStyle::keyButton(this, u"cmd수정"_s, u"수정"_s, QKeySequence(Qt::Key_F5));
    QPushButton *del = UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F8));
    QHBoxLayout *buttons = buttonRow(this, {change, del});
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(products, 2);
    lay->addWidget(new QLabel(u"상품의 거래처별 단가"_s, this));
    lay->addWidget(rowsView, 2);
    lay->addLayout(entry);
    lay->addLayout(buttons);
    // Each change of current product reloads that product's partner rows, including the empty code
    // after a search that found nothing.
    connect(products, &PriceProductSearch::currentChanged, this, &PricePartnersOfProductForm::reloadRows);
    connect(change, &QPushButton::clicked, this, &PricePartnersOfProductForm::changeCurrent);
    connect(del, &QPushButton::clicked, this, &PricePartnersOfProductForm::deleteSelected);
    resize(900, 620);
    products->text->setFocus();
}

void PricePartnersOfProductForm::reloadRows()
{
    loadFor(rowsModel, products->currentCode(), &PricePartnerProducts::partnersOfProduct);
}

// Deletes all selected rows with one fixed question and no row label.
void PricePartnersOfProductForm::deleteSelected()
{
    QStringList keys;
    for (int r : selectedRows(rowsView))
        keys << rowsModel->value(r, u"기본키"_s).toString();
    if (PricePartnerProducts::remove(keys, u"선택하신 자료를 삭제 하시겠습니까?"_s))
        reloadRows();
}

// ---------------------------------------------------------------------------

PricePartnerRatesForm::PricePartnerRatesForm(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(u"거래처별할인율관리"_s);
    name = textEdit(this, u"txt거래처명"_s, u"이름 입력 후 Enter"_s);
    classification = codeCombo(this, u"cbo거래처분류"_s, PriceLists::partnerClasses(), true);
    model = new QueryListModel(this);
    model->setColumns({{u"거래처코드"_s, u"코드"_s},
                       {u"거래처명"_s, u"거래처명"_s},
                       {u"분류명"_s, u"거래처분류"_s},
                       {u"할인율"_s, u"할인율(%)"_s, ListColumn::Number},
                       {u"특이사항"_s, u"비고"_s}});
    view = listView(this, u"lst거래처할인율"_s, model, listLook());
    view->setColumnWidth(1, 220);
    rate = rateEdit(this, u"txt할인율"_s);
    remark = textEdit(this, u"txt비고"_s);
    auto *top = new QHBoxLayout;
    field(top, this, u"거래처명"_s, name, 1);
    field(top, this, u"거래처분류"_s, classification);
    top->addWidget(searchButton(this, name, view, [this] { search(); }));
    auto *entry = new QHBoxLayout;
    field(entry, this, u"할인율"_s, rate);
    field(entry, this, u"비고"_s, remark, 1);
    QPushButton *save = UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5));
    QPushButton *prt = UiStyle::keyButton(this, u"cmd인쇄"_s, u"인쇄"_s, QKeySequence(Qt::Key_F9));
    entry->addWidget(save);
    entry->addWidget(prt);
    entry->addWidget(closeButton(this));
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(view, 1);
    lay->addLayout(entry);
    // QComboBox::activated fires only on a user pick, so setting the combo in code does not
    // trigger a search.
    connect(classification, &QComboBox::activated, this, &PricePartnerRatesForm::search);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &PricePartnerRatesForm::rowPicked);
    // editingFinished also fires when the spin box loses focus. The hasFocus check moves on to the
    // remark only on Enter, not when the user clicks elsewhere.
    connect(rate, &QDoubleSpinBox::editingFinished, this, [this] {
        if (rate->hasFocus())
            remark->setFocus();
    });
    connect(remark, &QLineEdit::returnPressed, save, &QPushButton::click);
    connect(save, &QPushButton::clicked, this, &PricePartnerRatesForm::save);
    connect(prt, &QPushButton::clicked, this, &PricePartnerRatesForm::print);
    resize(860, 620);
    search();
    name->setFocus();
}

// Loads partners that match the name text and the classification code, then makes the first row
// current so its rate fills the editors.
void PricePartnerRatesForm::search()
{
    load(model, PricePartnerRates::list(name->text(), codeOf(classification)));
    selectRow(view, 0);
}

void PricePartnerRatesForm::rowPicked()
{
    const int r = currentRow(view);
    if (r < 0)
        return;
    rate->setValue(model->value(r, u"할인율"_s).toDouble());
    remark->setText(model->value(r, u"특이사항"_s).toString());
}

// Saves the rate and remark for the current partner, or for an empty code when none is current,
// and PricePartnerRates::save decides what that means. On success the selection moves on for quick
// entry. If row 4 was saved, row 5 becomes current. The last row stays current. A code that is no
// longer found falls back to row 0.
void PricePartnerRatesForm::save()
{
    const int r = currentRow(view);
    const QString code = r < 0 ? QString() : model->value(r, u"거래처코드"_s).toString();
    if (!PricePartnerRates::save(code, rate->value(), remark->text()))
        return;
    model->reload();
    const int again = model->find(u"거래처코드"_s, code);
    selectRow(view, again < 0 ? 0 : qMin(again + 1, model->rowCount() - 1)); // on to the next partner
    // Selecting the whole value lets the next rate be typed over it directly.
    rate->setFocus();
    rate->selectAll();
}

void PricePartnerRatesForm::print()
{
    // Reads every row of the current search into the report, with the classification's text as the
    // 조회조건 formula.
    model->fetchAll();
    ReportRequest rq;
    rq.reportFile = u"거래처별할인률관리"_s;
    rq.columns = u"거래처코드 text(10), 거래처명 text(50), 분류명 text(30), 할인율 double, 비고 text(50)"_s;
    rq.windowTitle = u"거래처별할인률 목록"_s;
    for (int r = 0; r < model->totalRows(); ++r)
        rq.rows << QVariantList{model->value(r, u"거래처코드"_s), model->value(r, u"거래처명"_s), model->value(r, u"분류명"_s),
                                model->value(r, u"할인율"_s).toDouble(), model->value(r, u"특이사항"_s)};
    rq.formulas = {{u"타이틀"_s, u"거래처별할인률 목록"_s}, {u"매장명"_s, shopName()}, {u"조회조건"_s, classification->currentText()}};
    Report::run(rq);
}

// ---------------------------------------------------------------------------

PriceClassRatesForm::PriceClassRatesForm(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(u"거래처별 상품종류별 단가관리"_s);
    // Rates here are stored per partner and product class. The picker selects the partner, and the
    // combo selects the class to save.
    partners = new PricePartnerPicker({1, 2}, u"거래처 (매출처, 지점)"_s, this);
    classification = codeCombo(this, u"cbo상품분류"_s, PriceLists::productClasses(), false);
    rate = rateEdit(this, u"txt할인율"_s);
    remark = textEdit(this, u"txt비고"_s);
    model = new QueryListModel(this);
    model->setColumns({{u"제품코드"_s, u"분류코드"_s},
                       {u"분류명"_s, u"상품분류"_s},
                       {u"할인율"_s, u"할인율(%)"_s, ListColumn::Number},
                       {u"적용일자"_s, u"등록일자"_s, ListColumn::Date},
                       {u"비고"_s, u"비고"_s}});
    view = listView(this, u"lst상품종류별할인율"_s, model, listLook());
    view->setColumnWidth(1, 180);
    auto *entry = new QHBoxLayout;
    field(entry, this, u"상품분류"_s, classification);
    field(entry, this, u"할인율"_s, rate);
    field(entry, this, u"비고"_s, remark, 1);
    QPushButton *save = UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5));
    QPushButton *del = UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F8));
    QPushButton *prt = UiStyle::keyButton(this, u"cmd인쇄"_s, u"인쇄"_s, QKeySequence(Qt::Key_F9));
    QVBoxLayout *rl = besidePicker(this, partners, {260, 640}, buttonRow(this, {save, del, prt}));
    rl->addWidget(new QLabel(u"상품분류별 할인율 (기본단가에서 할인)"_s, this));
    rl->addWidget(view, 1);
    rl->addLayout(entry);
    // Choosing a partner reloads that partner's class rates.
    connect(partners, &PricePartnerPicker::chosen, this, &PriceClassRatesForm::reloadRows);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &PriceClassRatesForm::rowPicked);
    connect(remark, &QLineEdit::returnPressed, save, &QPushButton::click);
    connect(save, &QPushButton::clicked, this, &PriceClassRatesForm::save);
    connect(del, &QPushButton::clicked, this, &PriceClassRatesForm::deleteSelected);
    connect(prt, &QPushButton::clicked, this, &PriceClassRatesForm::print);
    resize(940, 620);
    partners->search();
    partners->filter()->setFocus();
}

void PriceClassRatesForm::reloadRows() { loadFor(model, partners->code(), &PriceClassRates::rows); }

// The 제품코드 field holds the class code. When the combo has no matching entry, the combo keeps its
// selection but rate and remark are still copied, so a save would go to the combo's class.
void PriceClassRatesForm::rowPicked()
{
    const int r = currentRow(view);
    if (r < 0)
        return;
    const int i = classification->findData(model->value(r, u"제품코드"_s).toString());
    if (i >= 0)
        classification->setCurrentIndex(i);
    rate->setValue(model->value(r, u"할인율"_s).toDouble());
    remark->setText(model->value(r, u"비고"_s).toString());
}

// Writes the rate for the picked partner and the combo's class, then reselects that class's row
// after the reload.
void PriceClassRatesForm::save()
{
    const QString cls = codeOf(classification);
    if (PriceClassRates::save(partners->code(), cls, rate->value(), remark->text())) {
        reloadRows();
        selectRow(view, model->find(u"제품코드"_s, cls));
    }
}

// Uses the same confirm-and-remove call as partner prices, keyed by each row's 기본키.
void PriceClassRatesForm::deleteSelected()
{
    QStringList keys;
    const QList<int> rows = selectedRows(view);
    for (int r : rows)
        keys << model->value(r, u"기본키"_s).toString();
    const QString label = rows.size() == 1 ? model->value(rows.first(), u"분류명"_s).toString() : QString::number(rows.size()) + u" 건"_s;
    if (PricePartnerProducts::remove(keys, PricePartnerProducts::deleteQuestion(label)))
        reloadRows();
}

void PriceClassRatesForm::print()
{
    // Every partner with its classification rates, as the list of all agreements.
    cls거래처별상품 data;
    ReportRequest rq;
    rq.reportFile = u"거래처별상품종류별단가관리"_s;
    rq.columns = u"거래처명 text(50), 분류명 text(30), 할인율 double, 비고 text(50)"_s;
    rq.windowTitle = u"거래처별상품종류별단가관리 목록"_s;
    // Filtered by the partner picker's filter text, not by the chosen partner. Rows with an empty
    // 기본키 are skipped. The record's 제품명 field fills the 분류명 column.
    for (const cls거래처별상품 &r : data.Action거래처별상품종류별할인율DataLoad(partners->filter()->text()))
        if (!r.기본키.isEmpty())
            rq.rows << QVariantList{r.거래처명, r.제품명, r.할인율, r.비고};
    rq.formulas = {{u"타이틀"_s, u"거래처별상품종류별단가관리 목록"_s}, {u"매장명"_s, shopName()}};
    Report::run(rq);
}

// ---------------------------------------------------------------------------

PriceGroupRatesForm::PriceGroupRatesForm(QWidget *parent) : QWidget(parent)
{
    // Rates here belong to partner classes. The label added below tells the user that a save sets
    // every partner in that class to the same rate.
    setWindowTitle(u"거래처분류별할인율관리"_s);
    name = textEdit(this, u"txt분류명"_s, u"분류명 입력 후 Enter"_s);
    model = new QueryListModel(this);
    model->setColumns({{u"분류코드"_s, u"분류코드"_s},
                       {u"분류명칭"_s, u"거래처분류"_s},
                       {u"할인율"_s, u"할인율(%)"_s, ListColumn::Number},
                       {u"거래처수"_s, u"거래처수"_s, ListColumn::Integer},
                       {u"비고"_s, u"비고"_s}});
    view = listView(this, u"lst분류별할인율"_s, model, listLook());
    view->setColumnWidth(1, 220);
    rate = rateEdit(this, u"txt할인율"_s);
    remark = textEdit(this, u"txt비고"_s);
    auto *top = new QHBoxLayout;
    field(top, this, u"분류명"_s, name, 1);
    top->addWidget(searchButton(this, name, view, [this] { search(); }));
    auto *entry = new QHBoxLayout;
    field(entry, this, u"할인율"_s, rate);
    field(entry, this, u"비고"_s, remark, 1);
    QPushButton *save = UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5));
    entry->addWidget(save);
    entry->addWidget(closeButton(this));
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(view, 1);
    lay->addWidget(new QLabel(u"저장하면 그 분류에 속한 모든 거래처의 할인율이 같은 값으로 바뀝니다."_s, this));
    lay->addLayout(entry);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &PriceGroupRatesForm::rowPicked);
    connect(remark, &QLineEdit::returnPressed, save, &QPushButton::click);
    connect(save, &QPushButton::clicked, this, &PriceGroupRatesForm::save);
    resize(820, 560);
    search();
    name->setFocus();
}

void PriceGroupRatesForm::search()
{
    // Loads the classes whose name matches the text and makes the first row current.
    load(model, PriceGroupRates::list(name->text()));
    selectRow(view, 0);
}

void PriceGroupRatesForm::rowPicked()
{
    const int r = currentRow(view);
    if (r < 0)
        return;
    rate->setValue(model->value(r, u"할인율"_s).toDouble());
    remark->setText(model->value(r, u"비고"_s).toString());
}

// Sends the current class's code and name, or empty strings when none is current. After a reload
// the same class stays selected, unlike the partner rate form, which moves on.
void PriceGroupRatesForm::save()
{
    const int r = currentRow(view);
    const QString code = r < 0 ? QString() : model->value(r, u"분류코드"_s).toString();
    const QString label = r < 0 ? QString() : model->value(r, u"분류명칭"_s).toString();
    if (PriceGroupRates::save(code, label, rate->value(), remark->text())) {
        model->reload();
        selectRow(view, model->find(u"분류코드"_s, code));
    }
}

// ---------------------------------------------------------------------------

PriceInquiryForm::PriceInquiryForm(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(u"단가조회"_s);
    // The chosen partner's code is added to the price query only while withPartner is checked. It
    // starts checked.
    partners = new PricePartnerPicker({0, 1, 2}, u"거래처"_s, this);
    withPartner = new QCheckBox(u"거래처 단가 함께 보기"_s, this);
    withPartner->setObjectName(u"chk거래처단가"_s);
    withPartner->setChecked(true);
    date = dateEdit(this, u"dte기준일자"_s);
    how = new QComboBox(this);
    how->setObjectName(u"cbo검색구분"_s);
    how->addItem(u"상품명"_s, int(PriceLists::ByName));
    how->addItem(u"바코드"_s, int(PriceLists::ByBarcode));
    how->addItem(u"디자인명"_s, int(PriceLists::ByDesign));
    text = textEdit(this, u"txt상품검색"_s, u"입력 후 Enter"_s);
    model = new QueryListModel(this);
    model->setColumns({{u"제품명"_s, u"상품명"_s},
                       {u"규격"_s, u"규격"_s},
                       {u"입고단가"_s, u"입고단가"_s, ListColumn::Money},
                       {u"도매단가"_s, u"도매단가"_s, ListColumn::Money},
                       {u"소매단가"_s, u"소매단가"_s, ListColumn::Money},
                       {u"기본단가"_s, u"기본단가"_s, ListColumn::Money},
                       {u"거래처출고단가"_s, u"거래처단가"_s, ListColumn::Money},
                       {u"거래처입고단가"_s, u"거래처입고가"_s, ListColumn::Money},
                       {u"적용일자"_s, u"적용일자"_s, ListColumn::Date}});
    view = listView(this, u"lst단가"_s, model, listLook());
    view->setColumnWidth(0, 180);
    count = new QLabel(this);
    count->setObjectName(u"lbl건수"_s);
    auto *top = new QHBoxLayout;
    field(top, this, u"기준일자"_s, date);
    top->addWidget(withPartner);
    top->addStretch(1);
    auto *search2 = new QHBoxLayout;
    field(search2, this, u"상품"_s, how);
    search2->addWidget(text, 1);
    search2->addWidget(searchButton(this, text, view, [this] { search(); }));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(count, 1);
    bottom->addWidget(closeButton(this));
    QVBoxLayout *rl = besidePicker(this, partners, {240, 740}, bottom);
    rl->addLayout(top);
    rl->addLayout(search2);
    rl->addWidget(view, 1);
    // Reruns the list with the same query only when it already holds rows. A partner chosen before
    // any search loads nothing, and the count label is not touched here.
    connect(partners, &PricePartnerPicker::chosen, this, [this] {
        if (model->totalRows() > 0) // the list follows the partner
            load(model, PriceInquiry::list(how->currentData().toInt(), text->text(), withPartner->isChecked() ? partners->code() : QString(),
                                           dateOf(date)));
    });
    resize(1000, 620);
    partners->search();
    text->setFocus();
}

// productQuery only validates the input here. q is discarded, and PriceInquiry::list receives the
// raw mode and text with the partner code and base date.
void PriceInquiryForm::search()
{
    PriceQuery q;
    if (!PricePartnerProducts::productQuery(how->currentData().toInt(), text->text(), &q))
        return;
    load(model, PriceInquiry::list(how->currentData().toInt(), text->text(), withPartner->isChecked() ? partners->code() : QString(),
                                   dateOf(date)));
    // Shows the row count, for example "12 건".
    count->setText(QString::number(model->totalRows()) + u" 건"_s);
    selectRow(view, 0);
}

// ---------------------------------------------------------------------------

PriceProductRatesForm::PriceProductRatesForm(QWidget *parent) : QWidget(parent)
{
    // Product rates are dated. Each row of the selected product is identified by its 적용시작일, and
    // the list allows only one selected row.
    setWindowTitle(u"상품단가할인율관리"_s);
    products = new PriceProductSearch(this);
    date = dateEdit(this, u"dte적용시작일"_s);
    rate = rateEdit(this, u"txt할인율"_s);
    model = new QueryListModel(this);
    model->setColumns({{u"적용시작일"_s, u"적용시작일"_s, ListColumn::Date}, {u"할인율"_s, u"할인율(%)"_s, ListColumn::Number}});
    view = listView(this, u"lst상품할인율"_s, model, listLook());
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *entry = new QHBoxLayout;
    field(entry, this, u"적용시작일"_s, date);
    field(entry, this, u"할인율"_s, rate);
    entry->addStretch(1);
    QPushButton *add = UiStyle::keyButton(this, u"cmd추가"_s, u"추가"_s, QKeySequence(Qt::Key_F4));
    QPushButton *change = UiStyle::keyButton(this, u"cmd수정"_s, u"수정"_s, QKeySequence(Qt::Key_F5));
    QPushButton *del = UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F8));
    QHBoxLayout *buttons = buttonRow(this, {add, change, del});
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(products, 3);
    lay->addWidget(new QLabel(u"선택한 상품의 할인율 (적용시작일부터 기본단가에서 할인)"_s, this));
    lay->addWidget(view, 2);
    lay->addLayout(entry);
    lay->addLayout(buttons);
    // Each change of current product reloads its dated rates, and an empty code follows a search
    // that found nothing.
    connect(products, &PriceProductSearch::currentChanged, this, &PriceProductRatesForm::reloadRows);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &PriceProductRatesForm::rowPicked);
    connect(add, &QPushButton::clicked, this, &PriceProductRatesForm::add);
    connect(change, &QPushButton::clicked, this, &PriceProductRatesForm::changeCurrent);
    connect(del, &QPushButton::clicked, this, &PriceProductRatesForm::deleteCurrent);
    resize(860, 620);
    products->text->setFocus();
}

void PriceProductRatesForm::reloadRows() { loadFor(model, products->currentCode(), &PriceProductRates::rows); }

void PriceProductRatesForm::rowPicked()
{
    const int r = currentRow(view);
    if (r < 0)
        return;
    setDate(date, model->value(r, u"적용시작일"_s).toString());
    rate->setValue(model->value(r, u"할인율"_s).toDouble());
}

// Adds a rate for the current product, starting at the editor date.
void PriceProductRatesForm::add()
{
    if (PriceProductRates::add(products->currentCode(), dateOf(date), rate->value()))
        reloadRows();
}

void PriceProductRatesForm::changeCurrent()
{
    const int r = currentRow(view);
    if (r < 0) {
        inform(u"메세지"_s, u"수정할 자료를 선택하십시요."_s, MsgIcon::Warning);
        return;
    }
    // The row's stored start date identifies the record and the editor date replaces it, so a
    // change can move the start date as well as the rate.
    if (PriceProductRates::change(products->currentCode(), model->value(r, u"적용시작일"_s).toString(), dateOf(date), rate->value()))
        reloadRows();
}

void PriceProductRatesForm::deleteCurrent()
{
    const int r = currentRow(view);
    if (r < 0) {
        inform(u"메세지"_s, u"삭제할 자료를 선택하십시요."_s, MsgIcon::Warning);
        return;
    }
    // Removes the current product's rate by its start date. The list reloads only on success.
    if (PriceProductRates::remove(products->currentCode(), model->value(r, u"적용시작일"_s).toString()))
        reloadRows();
}
