/*
 * Implements the product list screens. ProductListFrame puts print, spreadsheet and label keys at
 * the front of ListScreen's command bar. ProductListScreen, CodeProductsScreen and
 * UnusedProductsScreen build on that frame; DesignScreen and MakerNamesScreen are built directly
 * on QWidget. Each screen gets its SQL from ProductLists or from the search bar's finder and loads
 * it into a QueryListModel. It then updates its count and column widths. The commands that act on
 * chosen rows share selectedValues.
 */
#include "products/ui/ProductListScreens.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/Commands.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "products/ProductLists.h"
#include "products/cls제품코드기초.h"
#include "reports/BarcodeLabels.h"
#include "products/ui/ProductListOutput.h"
#include "products/ui/ProductMasterScreen.h"
#include "products/ui/ProductSearchBar.h"
#include "products/ui/ProductUi.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace ProductUi;

namespace {
// Returns the field from each selected row. With no selection it falls back to the current row.
// With neither, the list is empty and callers pass it on as it is.
QStringList selectedValues(QTableView *v, QueryListModel *m, const QString &field)
{
    QStringList out;
    for (const QModelIndex &i : v->selectionModel()->selectedRows())
        out << m->value(i.row(), field).toString();
    if (out.isEmpty() && v->currentIndex().isValid())
        out << m->value(v->currentIndex().row(), field).toString();
    return out;
}

// Print (F9), spreadsheet and labels of a product list.
QList<QPushButton *> outputKeys(QWidget *screen, QTableView *list, QueryListModel *model, const QString &title, const QString &file)
{
    // The lambdas capture the model and list pointers. Print and spreadsheet cover the whole
    // model, while labels cover only the chosen products. Only print has a key (F9).
    return {UiStyle::keyButton(screen, u"cmd인쇄"_s, u"인쇄"_s, QKeySequence(Qt::Key_F9),
                               [model, title] { ProductListOutput::print(model, title); }),
            UiStyle::keyButton(screen, u"cmd엑셀"_s, u"엑셀"_s, QKeySequence(),
                               [model, file, title] { ProductListOutput::exportXlsx(model, file, title); }),
            UiStyle::keyButton(screen, u"cmd바코드출력"_s, u"바코드 라벨"_s, QKeySequence(),
                               [list, model] { BarcodeLabels::printProducts(selectedValues(list, model, u"제품코드"_s)); })};
}

// Enter on a row of a list runs an action (the view keeps its other keys).
class EnterOnRow : public QObject
{
public:
    // Parented to the view, so it is deleted with it.
    EnterOnRow(QTableView *v, std::function<void()> run) : QObject(v), m_run(std::move(run)) { v->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                m_run();
                // Returning true consumes Enter, so the view does not also act on it. Every other
                // event returns false and reaches the view.
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> m_run;
};
}

// ---------------------------------------------------------------- frame

ProductListFrame::ProductListFrame(const QString &formName, const QString &title, const QString &printTitle,
                                   const QString &fileBase, QWidget *parent)
    : ListScreen(listSetup(formName, title, u"grd제품"_s), parent)
{
    frame()->setContentsMargins(6, 6, 6, 6);
    // Inserting at index 0, 1, 2 puts print, spreadsheet and labels, in that order, ahead of the
    // frame's own commands.
    const QList<QPushButton *> keys = outputKeys(this, view(), m_model, printTitle, fileBase);
    for (int i = 0; i < keys.size(); ++i)
        commands()->insertWidget(i, keys.at(i));
}

void ProductListFrame::showRows()
{
    // Example: 42 rows read gives the footer "42 건".
    setFooter(QString::number(m_model->totalRows()) + u" 건"_s);
    fitColumns(view());
}

// ---------------------------------------------------------------- list

ProductListScreen::ProductListScreen(QWidget *parent)
    : ProductListFrame(u"frm제품마스터_List"_s, u"제품마스터 목록"_s, u"제 품 목 록"_s, u"제품목록"_s, parent)
{
    m_bar = new ProductSearchBar(this);
    connect(m_bar, &ProductSearchBar::searchRequested, this, &ProductListScreen::search);
    m_model->setColumns(productColumns(true));
    connect(view(), &QTableView::doubleClicked, this, &ProductListScreen::openCurrent);
    new EnterOnRow(view(), [this] { openCurrent(); });
    addFilter(QString(), m_bar);
    bar()->setStretchFactor(m_bar, 1);
    resize(1000, 620);
    // Searches once with kind 전체 to fill the list on opening, then switches to 제품명 so the next
    // search typed is by name.
    m_bar->setKind(ProductSearch::전체);
    search();
    m_bar->setKind(ProductSearch::제품명);
    m_bar->textField()->setFocus();
}

void ProductListScreen::search()
{
    runList(m_bar->finder().statement());
    showRows();
}

void ProductListScreen::openCurrent()
{
    const int row = currentRow(view());
    // Without a current row nothing is opened.
    if (row < 0)
        return;
    const QString code = m_model->value(row, u"제품코드"_s).toString();
    // If openChecked returns nothing or another widget type, nothing more happens. The master
    // screen is first searched by this code so the row exists when select runs.
    if (auto *w = qobject_cast<ProductMasterScreen *>(Commands::openChecked(u"frm제품마스터"_s))) {
        w->searchBar()->setKind(ProductSearch::코드);
        w->searchBar()->setText(code);
        w->search();
        w->select(code);
    }
}

// ---------------------------------------------------------------- by code

CodeProductsScreen::CodeProductsScreen(QWidget *parent, bool creationInquiry)
    : ProductListFrame(creationInquiry ? u"frm제품생성조회"_s : u"frm코드별제품"_s, creationInquiry ? u"제품생성 조회"_s : u"코드별 제품"_s,
                       u"코드별 제품 목록"_s, u"코드별제품"_s, parent)
{
    // These are parallel arrays. Index 0 to 3 is master, large, middle and small level, the same
    // index given to cls제품코드기초(i) and level(i).
    static const char *names[4] = {"cbo코드마스터", "cbo대분류", "cbo중분류", "cbo소분류"};
    static const char *labels[4] = {"코드마스터", "대분류", "중분류", "소분류"};
    for (int i = 0; i < 4; ++i) {
        m_levels[i] = combo(this, QString::fromUtf8(names[i]));
        m_levels[i]->setMinimumContentsLength(8);
        addFilter(QString::fromUtf8(labels[i]), m_levels[i]);
        bar()->setStretchFactor(m_levels[i], 1);
        // QComboBox::activated fires only on a user choice, so the refills in reloadLevels start
        // no search.
        connect(m_levels[i], &QComboBox::activated, this, &CodeProductsScreen::search);
    }
    addFilter(QString(), UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F3), [this] { search(); }));
    if (creationInquiry)
        addFilter(QString(), UiStyle::keyButton(this, u"cmd제품생성"_s, u"제품생성"_s, QKeySequence(Qt::Key_F6),
                                                [] { Commands::openChecked(u"frm제품생성"_s); }));
    QList<ListColumn> cols = {{u"구분키"_s, u"구분키"_s},
                              {u"제품코드"_s, u"제품코드"_s},
                              {u"제품명"_s, u"상품명"_s},
                              {u"마스터명"_s, u"코드마스터"_s},
                              {u"대분류명"_s, u"대분류"_s},
                              {u"중분류명"_s, u"중분류"_s},
                              {u"소분류명"_s, u"소분류"_s},
                              {u"바코드"_s, u"바코드"_s},
                              {u"판매단가"_s, u"판매단가"_s, ListColumn::Money},
                              {u"재고수량"_s, u"재고"_s, ListColumn::Number}};
    if (creationInquiry) {
        // The inserts at 3 to 6 run in order, so the four key parts sit after 제품명 and before the
        // level names.
        cols.insert(3, ListColumn{u"마스터키"_s, u"마스터"_s});
        cols.insert(4, ListColumn{u"대분류키"_s, u"대"_s});
        cols.insert(5, ListColumn{u"중분류키"_s, u"중"_s});
        cols.insert(6, ListColumn{u"소분류키"_s, u"소"_s});
    }
    m_model->setColumns(cols);
    resize(1000, 620);
    reloadLevels();
    search();
    m_levels[0]->setFocus();
}

void CodeProductsScreen::reloadLevels()
{
    for (int i = 0; i < 4; ++i) {
        // The chosen id is read before the refill and reselected after it.
        const QString was = comboId(m_levels[i]);
        fillCombo(m_levels[i], cls제품코드기초(i).코드기초분류Combo(true));
        selectId(m_levels[i], was);
    }
}

void CodeProductsScreen::search()
{
    // The four ids are combined into one key pattern for the product query.
    runList(ProductLists::byKey(
        ProductLists::keyPattern(comboId(m_levels[0]), comboId(m_levels[1]), comboId(m_levels[2]), comboId(m_levels[3]))));
    showRows();
}

// ---------------------------------------------------------------- designs

DesignScreen::DesignScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm상품디자인별관리"_s);
    setWindowTitle(u"상품 디자인별 관리"_s);
    m_text = field(this, u"txt디자인검색"_s, 50);
    m_text->setPlaceholderText(u"디자인명 검색"_s);
    connect(m_text, &QLineEdit::returnPressed, this, &DesignScreen::searchDesigns);
    m_designs = new QueryListModel(this);
    m_designs->setColumns({{u"디자인명"_s, u"디자인명"_s}, {u"상품수"_s, u"상품수"_s, ListColumn::Integer}});
    m_designList = listView(this, u"grd디자인"_s, m_designs, listLook());
    m_designList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each change of design row reloads the product list on the right.
    connect(m_designList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DesignScreen::showProducts);
    m_products = new QueryListModel(this);
    m_products->setColumns(productColumns());
    m_productList = listView(this, u"grd제품"_s, m_products, listLook());
    m_new = field(this, u"txt새디자인명"_s, 50);
    m_new->setProperty("enterRuns", true);
    connect(m_new, &QLineEdit::returnPressed, this, &DesignScreen::applyDesign);
    auto *apply = button(this, u"cmd디자인변경"_s, u"디자인명 변경 (F5)"_s);
    connect(apply, &QPushButton::clicked, this, &DesignScreen::applyDesign);
    shortcut(this, Qt::Key_F5, [this] { applyDesign(); });
    auto *left = new QVBoxLayout;
    left->addWidget(m_text);
    left->addWidget(m_designList, 1);
    auto *change = new QHBoxLayout;
    change->addWidget(new QLabel(u"선택한 상품의 새 디자인명"_s, this));
    change->addWidget(m_new, 1);
    change->addWidget(apply);
    auto *right = new QVBoxLayout;
    right->addWidget(m_productList, 1);
    right->addLayout(change);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 3);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(body, 1);
    auto *bar = new QHBoxLayout;
    for (QPushButton *b : outputKeys(this, m_productList, m_products, u"디자인별 상품 목록"_s, u"디자인별상품"_s))
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(), [this] { UiStyle::closeScreen(this); }));
    lay->addLayout(bar);
    resize(1000, 620);
    // searchDesigns sets the first design as current, and currentRowChanged then fills the
    // products.
    searchDesigns();
    m_text->setFocus();
}

void DesignScreen::searchDesigns()
{
    const ProductSql::ListSql l = ProductLists::designs(m_text->text());
    m_designs->setQuery(l.sql, l.binds);
    // The products are cleared first, so the right list is empty when no design matches.
    m_products->clear();
    if (m_designs->totalRows() > 0)
        m_designList->setCurrentIndex(m_designs->index(0, 0));
}

void DesignScreen::showProducts()
{
    const int row = currentRow(m_designList);
    if (row < 0) {
        m_products->clear();
        return;
    }
    const ProductSql::ListSql l = ProductLists::productsOfDesign(m_designs->value(row, u"디자인명"_s).toString());
    m_products->setQuery(l.sql, l.binds);
    fitColumns(m_productList);
}

bool DesignScreen::applyDesign()
{
    const QStringList codes = selectedValues(m_productList, m_products, u"제품코드"_s);
    // A negative count means the update failed, and the screen is left as it was.
    if (ProductLists::setDesign(codes, m_new->text()) < 0)
        return false;
    // The trimmed new name is looked up after the refresh, so the renamed design becomes current
    // and its products are shown. If the name is not found, the first row set by searchDesigns
    // stays.
    const QString design = m_new->text().trimmed();
    searchDesigns();
    const int row = m_designs->find(u"디자인명"_s, design);
    if (row >= 0)
        m_designList->setCurrentIndex(m_designs->index(row, 0));
    return true;
}

// ---------------------------------------------------------------- unused

UnusedProductsScreen::UnusedProductsScreen(QWidget *parent)
    : ProductListFrame(u"frm미사용상품정리"_s, u"미사용 상품 정리"_s, u"미사용 상품 목록"_s, u"미사용상품"_s, parent)
{
    m_since = field(this, u"txt기준일자"_s, 10);
    m_since->setInputMask(u"9999-99-99"_s);
    // The default is one year before today, shown through the input mask.
    m_since->setText(WorkDate::show(WorkDate::fromDate(Clock::today().addYears(-1))));
    m_since->setProperty("enterRuns", true);
    connect(m_since, &QLineEdit::returnPressed, this, &UnusedProductsScreen::search);
    m_noStock = new QCheckBox(u"재고가 없는 상품만"_s, this);
    m_noStock->setObjectName(u"chk재고없음"_s);
    m_noStock->setChecked(true);
    addFilter(u"이 날 이후 거래가 없는 상품"_s, m_since);
    addFilter(QString(), m_noStock);
    addFilter(QString(), UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F3), [this] { search(); }), true);
    // The note sits in grid row 1, spanning four columns under the filters.
    filters()->addWidget(new QLabel(u"삭제한 상품은 목록과 판매 화면에서 빠지고, 지난 전표는 그대로 남습니다."_s, this), 1, 0, 1, 4);
    m_model->setColumns({{u"제품코드"_s, u"제품코드"_s},
                         {u"제품명"_s, u"상품명"_s},
                         {u"규격"_s, u"규격"_s},
                         {u"바코드"_s, u"바코드"_s},
                         {u"최근거래일"_s, u"최근거래일"_s, ListColumn::Date},
                         {u"재고수량"_s, u"재고"_s, ListColumn::Number},
                         {u"Chk_Memo"_s, u"메모"_s}});
    addKey(u"cmd삭제"_s, u"선택 상품 삭제"_s, QKeySequence(Qt::Key_F8), [this] { removeSelected(); });
    resize(1000, 620);
    m_since->setFocus();
}

void UnusedProductsScreen::search()
{
    // Mask punctuation is stripped before the date is checked. An invalid date warns, refocuses
    // the field and runs no query.
    const QString since = WorkDate::strip(m_since->text());
    if (!WorkDate::toDate(since).isValid()) {
        inform(u"메세지"_s, u"기준일자를 바르게 입력하십시오."_s, MsgIcon::Warning);
        m_since->setFocus();
        return;
    }
    runList(ProductLists::unused(since, m_noStock->isChecked()));
    showRows();
}

bool UnusedProductsScreen::removeSelected()
{
    // A negative count means failure. Otherwise the same query is reloaded so deleted rows drop
    // out, and the footer is recounted without refitting the columns.
    const int n = ProductLists::removeProducts(selectedValues(view(), m_model, u"제품코드"_s));
    if (n < 0)
        return false;
    inform(u"미사용상품정리"_s, QString::number(n) + u"건의 상품을 삭제했습니다."_s);
    m_model->reload();
    setFooter(QString::number(m_model->totalRows()) + u" 건"_s);
    return true;
}

// ---------------------------------------------------------------- makers

MakerNamesScreen::MakerNamesScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm제조회사명정리"_s);
    setWindowTitle(u"제조회사명 정리"_s);
    m_text = field(this, u"txt제조사검색"_s, 50);
    m_text->setPlaceholderText(u"제조사명 검색"_s);
    m_text->setProperty("enterRuns", true);
    connect(m_text, &QLineEdit::returnPressed, this, &MakerNamesScreen::search);
    m_model = new QueryListModel(this);
    m_model->setColumns({{u"제조사"_s, u"제조사"_s}, {u"상품수"_s, u"상품수"_s, ListColumn::Integer}});
    m_list = listView(this, u"grd제조사"_s, m_model, listLook());
    // Choosing a maker copies its name into the new-name field, ready to be edited into the merged
    // name.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        if (i.isValid())
            m_new->setText(m_model->value(i.row(), u"제조사"_s).toString());
    });
    m_new = field(this, u"txt새제조사명"_s, 50);
    m_new->setProperty("enterRuns", true);
    connect(m_new, &QLineEdit::returnPressed, this, &MakerNamesScreen::renameSelected);
    auto *cmdRename = button(this, u"cmd변경"_s, u"이름 바꾸기 (F5)"_s);
    auto *cmdTidy = button(this, u"cmd공백정리"_s, u"공백 정리"_s);
    auto *cmdClose = button(this, u"cmd닫기"_s, u"닫기"_s);
    connect(cmdRename, &QPushButton::clicked, this, &MakerNamesScreen::renameSelected);
    connect(cmdTidy, &QPushButton::clicked, this, &MakerNamesScreen::tidyBlanks);
    connect(cmdClose, &QPushButton::clicked, this, [this] { UiStyle::closeScreen(this); });
    shortcut(this, Qt::Key_F5, [this] { renameSelected(); });
    auto *hint = new QLabel(u"같은 회사가 여러 이름으로 적혀 있으면 그 이름들을 골라(Shift/Ctrl+방향키) 하나의 이름으로 바꿉니다."_s, this);
    hint->setWordWrap(true);
    auto *change = new QHBoxLayout;
    change->addWidget(new QLabel(u"새 제조사명"_s, this));
    change->addWidget(m_new, 1);
    change->addWidget(cmdRename);
    auto *cmds = new QHBoxLayout;
    cmds->addWidget(cmdTidy);
    cmds->addStretch();
    cmds->addWidget(cmdClose);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addWidget(m_text);
    lay->addWidget(hint);
    lay->addWidget(m_list, 1);
    lay->addLayout(change);
    lay->addLayout(cmds);
    resize(640, 600);
    search();
    m_text->setFocus();
}

void MakerNamesScreen::search()
{
    const ProductSql::ListSql l = ProductLists::makers(m_text->text());
    m_model->setQuery(l.sql, l.binds);
    // The width is set again after every query.
    m_list->setColumnWidth(0, 360);
}

bool MakerNamesScreen::renameSelected()
{
    // Every selected name, or the current one if none is selected, is renamed to the typed name.
    const int n = ProductLists::renameMakers(selectedValues(m_list, m_model, u"제조사"_s), m_new->text());
    if (n < 0)
        return false;
    inform(u"제조회사명정리"_s, QString::number(n) + u"건 상품의 제조사명을 바꿨습니다."_s);
    search();
    return true;
}

bool MakerNamesScreen::tidyBlanks()
{
    if (!ask(u"제조회사명정리"_s, u"제조사명 앞뒤와 겹친 공백을 정리하시겠습니까?"_s))
        return false;
    // The result is shown as it is, and there is no failure branch here.
    const int n = ProductLists::tidyMakerBlanks();
    inform(u"제조회사명정리"_s, QString::number(n) + u"건 상품의 제조사명을 정리했습니다."_s);
    search();
    return true;
}
