/*
 * Builds three stock lists on ListScreen (current stock, overstock and branch store stock) and a
 * per-product history dialog opened from the current stock list. Each screen gets its SQL from
 * StockInquiry, hands it to the inherited QueryListModel with setQuery(), then walks totalRows()
 * to build a footer. The current stock screen keeps its last search in m_last with m_searched, so
 * recalculation, ledger printing and export reuse the conditions of the shown list, not whatever
 * the fields hold now. Helpers in the anonymous namespace share the list look, the base setup,
 * number text and row extraction for printing.
 */
#include "inventory/ui/StockInquiryScreen.h"
#include "core/Db.h"
#include "core/Money.h"
#include "core/Settings.h"
#include "core/MessageSink.h"
#include "core/ui/UiStyle.h"
#include "partners/cls거래처마스터.h"
#include "products/cls상품구분코드.h"
#include "products/cls상품분류코드.h"
#include "core/Clock.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QDateEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The stock lists: one row at a time, Tab moves on to the next field.
ListLook stockLook()
{
    ListLook l;
    l.selection = QAbstractItemView::SingleSelection;
    l.tabLeaves = true;
    return l;
}

// The shared base has no period and no printing; the overstock and branch screens turn print back
// on in their own setup lambdas.
ListScreenSetup stockSetup(const QString &formName, const QString &title, const QString &list)
{
    ListScreenSetup s;
    s.formName = formName;
    s.title = title;
    s.period = false;
    s.print = false;
    s.listName = list;
    s.look = stockLook();
    return s;
}

// Whole numbers show no decimals and others show two, with Korean digit grouping. For example,
// 1234.0 gives "1,234" and 1234.5 gives "1,234.50".
QString qtyText(double v) { return QLocale(QLocale::Korean).toString(v, 'f', v == qint64(v) ? 0 : 2); }

void fillCombo(QComboBox *c, const QList<ComboItem> &items)
{
    for (const ComboItem &i : items)
        c->addItem(i.text, i.id);
}

QList<QVariantList> modelRows(QueryListModel *m, const QList<QPair<QString, bool>> &fields)
{
    // fetchAll() runs first so that totalRows() and value() cover every row of the query.
    m->fetchAll();
    QList<QVariantList> rows;
    for (int i = 0; i < m->totalRows(); ++i) {
        QVariantList r;
        for (const auto &f : fields) {
            const QVariant v = m->value(i, f.first);
            // A field flagged true is converted with Money::fromDb; other fields are copied as
            // they come from the model.
            r << (f.second ? QVariant::fromValue(Money::fromDb(v)) : v);
        }
        rows << r;
    }
    return rows;
}

QPushButton *key(QWidget *screen, const char *name, const char *text, int key, const std::function<void()> &f)
{
    // A key of 0 means the button gets no shortcut.
    return UiStyle::keyButton(screen, QString::fromUtf8(name), QString::fromUtf8(text), key ? QKeySequence(key) : QKeySequence(), f);
}
}

// ---------------------------------------------------------------- current stock

StockInquiryScreen::StockInquiryScreen(QWidget *parent)
    : ListScreen(stockSetup(u"frm현재재고조회"_s, u"현재재고조회"_s, u"grd재고"_s), parent)
{
    m_condition = new QComboBox(this);
    m_condition->setObjectName(u"cbo검색조건"_s);
    for (const StockInquiry::Condition &c : StockInquiry::conditions())
        m_condition->addItem(c.caption, c.kind);
    m_condition->setMaxVisibleItems(20);
    addFilter(u"검색조건"_s, m_condition);
    m_text = new QLineEdit(this);
    m_text->setObjectName(u"txt검색어"_s);
    m_text->setPlaceholderText(u"검색어 입력 후 Enter"_s);
    m_text->setMinimumWidth(320);
    addFilter(QString(), m_text);
    auto *row2 = new QHBoxLayout;
    row2->addWidget(new QLabel(u"상품분류"_s, this));
    m_class = new QComboBox(this);
    m_class->setObjectName(u"cbo상품분류"_s);
    fillCombo(m_class, cls상품분류코드::상품분류Combo_전체미분류포함());
    row2->addWidget(m_class, 1);
    row2->addWidget(new QLabel(u"가격분류"_s, this));
    m_priceClass = new QComboBox(this);
    m_priceClass->setObjectName(u"cbo가격분류"_s);
    fillCombo(m_priceClass, cls상품구분코드::상품구분Combo전체미분류포함());
    row2->addWidget(m_priceClass, 1);
    row2->addWidget(new QLabel(u"매입거래처"_s, this));
    m_supplier = new QComboBox(this);
    m_supplier->setObjectName(u"cbo매입거래처"_s);
    m_supplier->addItem(u"전체"_s, QString());
    // Only rows with Del_Chk = 0 and 거래구분 = 0 are listed, and code X00000 is left out. They are
    // sorted by name, then code. The first item, 전체, carries an empty code.
    for (const QVariantList &r : Db::select(u"SELECT 거래처코드, 거래처명 FROM 거래처마스터 WHERE Del_Chk = 0 AND 거래구분 = 0 "
                                            u"AND 거래처코드 <> 'X00000' ORDER BY 거래처명, 거래처코드"_s))
        m_supplier->addItem(r.value(1).toString(), r.value(0).toString());
    row2->addWidget(m_supplier, 1);
    m_nonDispensing = new QCheckBox(u"비조제약"_s, this);
    m_nonDispensing->setObjectName(u"chk비조제약"_s);
    row2->addWidget(m_nonDispensing);
    filters()->addLayout(row2, 1, 0, 1, 4);
    connect(m_text, &QLineEdit::returnPressed, this, [this] { search(); });
    // The search text is enabled only while the chosen condition needsText. This runs only on a
    // change of index, not for the initial item.
    connect(m_condition, &QComboBox::currentIndexChanged, this, [this] {
        const bool needs = StockInquiry::conditionOf(m_condition->currentData().toInt()).needsText;
        m_text->setEnabled(needs);
    });

    // The first string of each column is the query field that value() reads, as in the lookups of
    // 제품코드 and 상품명 below.
    m_model->setColumns({{u"상품명"_s, u"상품명"_s},
                         {u"재고수량"_s, u"현재재고"_s, ListColumn::Number},
                         {u"매장재고"_s, u"매장재고"_s, ListColumn::Number},
                         {u"창고수량"_s, u"창고재고"_s, ListColumn::Number},
                         {u"적정재고"_s, u"적정재고"_s, ListColumn::Number},
                         {u"입고단가"_s, u"최근매입단가"_s, ListColumn::Money},
                         {u"재고단가"_s, u"재고단가"_s, ListColumn::Money},
                         {u"재고금액"_s, u"재고금액"_s, ListColumn::Money},
                         {u"제품코드"_s, u"제품코드"_s},
                         {u"바코드"_s, u"바코드"_s},
                         {u"상품메모"_s, u"상품메모"_s}});
    QTableView *v = view();
    // The widths go by position in the column list above. Column 10, the memo, keeps the default
    // width.
    v->setColumnWidth(0, 200);
    for (int c = 1; c <= 4; ++c)
        v->setColumnWidth(c, 64);
    v->setColumnWidth(5, 84);
    v->setColumnWidth(6, 76);
    v->setColumnWidth(7, 96);
    v->setColumnWidth(8, 76);
    v->setColumnWidth(9, 112);
    // Activating a row opens the same detail history as F4.
    connect(v, &QTableView::activated, this, [this] { showHistory(false); });

    m_recalcButton = addKey(u"cmd재고재계산"_s, u"재고재계산"_s, Qt::Key_F6, [this] { showRecalcMenu(); });
    addKey(u"cmd재고대장"_s, u"재고대장"_s, Qt::Key_F7, [this] { printLedger(false); });
    addKey(u"cmd재고대장상품별"_s, u"재고대장(상품별)"_s, QKeySequence(), [this] { printLedger(true); });
    addKey(u"cmd엑셀"_s, u"엑셀"_s, Qt::Key_F9, [this] { exportList(); });
    addKey(u"cmd상세거래이력"_s, u"상세거래이력"_s, Qt::Key_F4, [this] { showHistory(false); });
    addKey(u"cmd창고입출이력"_s, u"창고입출이력"_s, Qt::Key_F3, [this] { showHistory(true); });
    // Before any search the footer shows the text of an empty Totals.
    setFooter(StockInquiry::Totals().text());
    resize(1000, 660);
    setTabOrder(m_condition, m_text);
    m_text->setFocus();
}

StockInquiry::Search StockInquiryScreen::fields() const
{
    StockInquiry::Search s;
    s.kind = m_condition->currentData().toInt();
    s.text = m_text->text();
    s.filter.제품분류 = m_class->currentData().toString();
    s.filter.가격분류 = m_priceClass->currentData().toString();
    s.filter.매입거래처 = m_supplier->currentData().toString();
    s.filter.비조제약 = m_nonDispensing->isChecked();
    return s;
}

bool StockInquiryScreen::search()
{
    const StockInquiry::Search s = fields();
    // A rejected search returns focus to the text field and leaves the list as it was.
    if (!StockInquiry::check(s)) {
        m_text->setFocus();
        return false;
    }
    load(s);
    if (m_model->rowCount() > 0) {
        // After a search with results, the first row is made current and focus moves to the table,
        // so arrow keys and F3/F4 act on a product right away.
        view()->setCurrentIndex(m_model->index(0, 0));
        view()->setFocus();
    }
    return true;
}

void StockInquiryScreen::load(const StockInquiry::Search &s)
{
    // The search is stored in m_last only after the query is set, so recalc, ledger and export
    // repeat exactly the search that filled the list.
    const ProductSql::ListSql q = StockInquiry::query(s);
    m_model->setQuery(q.sql, q.binds);
    m_last = s;
    m_searched = true;
    StockInquiry::Totals t;
    for (int i = 0; i < m_model->totalRows(); ++i) {
        auto v = [&](const QString &f) { return m_model->value(i, f); };
        // The totals read fields such as 제품명, 규격 and 평균단가 from the query result even though they
        // are not shown columns. Each row is turned into a record by derive() and added to the
        // totals.
        t.add(StockInquiry::derive(v(u"제품명"_s).toString(), v(u"규격"_s).toString(), v(u"재고수량"_s).toDouble(),
                                   v(u"창고수량"_s).toDouble(), v(u"적정재고"_s).toDouble(), Money::fromDb(v(u"평균단가"_s)),
                                   Money::fromDb(v(u"입고단가"_s)), v(u"Chk_Memo"_s).toString()));
    }
    setFooter(t.text());
}

QString StockInquiryScreen::footer() const { return footerText(); }

void StockInquiryScreen::showRecalcMenu()
{
    QMenu menu(this);
    menu.addAction(u"전체 상품 재계산"_s, this, [this] { recalc(0); });
    // The list option needs at least one row, and the selected option needs a current row. The
    // menu opens at the button's top-left corner and blocks until an item is chosen.
    menu.addAction(u"현재 목록 상품 재계산"_s, this, [this] { recalc(1); })->setEnabled(m_model->totalRows() > 0);
    menu.addAction(u"선택 상품 재계산"_s, this, [this] { recalc(2); })->setEnabled(view()->currentIndex().isValid());
    menu.addAction(u"창고재고 재계산"_s, this, [this] { recalc(3); });
    menu.exec(m_recalcButton->mapToGlobal(QPoint(0, 0)));
}

void StockInquiryScreen::recalc(int kind)
{
    bool ran = false;
    // The kind values 0 to 3 follow the order of the menu items.
    switch (kind) {
    case 0: ran = StockInquiry::recalcAll(); break;
    case 1: {
        QStringList codes;
        for (int i = 0; i < m_model->totalRows(); ++i)
            codes << m_model->value(i, u"제품코드"_s).toString();
        ran = StockInquiry::recalcListed(codes);
        break;
    }
    case 2: {
        const QModelIndex i = view()->currentIndex();
        // The current row can be gone by the time the menu action runs. In that case nothing runs
        // and ran stays false.
        if (i.isValid())
            ran = StockInquiry::recalcOne(m_model->value(i.row(), u"제품코드"_s).toString());
        break;
    }
    case 3: ran = StockInquiry::recalcWarehouse(); break;
    default: break;
    }
    // When a recalc ran after a search, the last search is loaded again and the same row position
    // is reselected if it still exists. A product that moved or dropped out is not followed.
    // Before any search the list is left alone.
    if (ran && m_searched) {
        const int row = view()->currentIndex().row();
        load(m_last);
        if (row >= 0 && row < m_model->rowCount())
            view()->setCurrentIndex(m_model->index(row, 0));
    }
}

void StockInquiryScreen::printLedger(bool byProduct)
{
    // Before any search an empty RecordList is passed, so the ledger gets no records.
    StockInquiry::printLedger(m_searched ? StockInquiry::records(m_last) : RecordList(), byProduct);
}

void StockInquiryScreen::exportList()
{
    StockInquiry::exportList(m_searched ? StockInquiry::records(m_last) : RecordList());
}

void StockInquiryScreen::showHistory(bool warehouse)
{
    if (QDialog *d = openHistory(warehouse)) {
        // The dialog runs modally and is deleted right after. It has the screen as parent, so
        // without delete each opening would stay alive until the screen closes.
        d->exec();
        delete d;
    }
}

QDialog *StockInquiryScreen::openHistory(bool warehouse)
{
    const QModelIndex i = view()->currentIndex();
    // With no current row this warns and returns nullptr, which showHistory() treats as nothing to
    // show. Otherwise the caller owns the returned dialog.
    if (!i.isValid()) {
        inform(u"메세지"_s, u"상품을 선택하세요."_s, MsgIcon::Warning);
        return nullptr;
    }
    return new ProductHistoryDialog(warehouse, m_model->value(i.row(), u"제품코드"_s).toString(),
                                    m_model->value(i.row(), u"상품명"_s).toString(), this);
}

ProductHistoryDialog::ProductHistoryDialog(bool warehouse, const QString &code, const QString &name, QWidget *parent)
    : QDialog(parent), m_warehouse(warehouse), m_code(code)
{
    // The same dialog serves both histories, and the flag picks the form name, the title, the
    // columns and the query.
    setObjectName(warehouse ? u"frm창고입출이력"_s : u"frm상세거래이력"_s);
    setWindowTitle((warehouse ? u"창고입출이력 - "_s : u"상세거래이력 - "_s) + name);
    auto *lay = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(u"기간"_s, this));
    // The default history period runs from 90 days before the work date up to the work date.
    m_from = StockUi::dateEdit(this, u"dtp시작일자"_s, WorkDate::addDays(Clock::workDate(), -90));
    m_to = StockUi::dateEdit(this, u"dtp종료일자"_s, Clock::workDate());
    row->addWidget(m_from);
    row->addWidget(new QLabel(u"~"_s, this));
    row->addWidget(m_to);
    row->addWidget(key(this, "cmd조회", "조회", Qt::Key_F8, [this] { reload(); }));
    row->addStretch(1);
    auto *label = new QLabel(name, this);
    label->setObjectName(u"lbl상품명"_s);
    row->addWidget(label);
    lay->addLayout(row);
    m_model = new QueryListModel(this);
    if (warehouse)
        m_model->setColumns({{u"변경일자"_s, u"일자"_s, ListColumn::Date},
                             {u"반입"_s, u"반입"_s, ListColumn::Number},
                             {u"반출"_s, u"반출"_s, ListColumn::Number},
                             {u"재고수량"_s, u"창고재고"_s, ListColumn::Number}});
    else
        m_model->setColumns({{u"작업일자"_s, u"일자"_s, ListColumn::Date},
                             {u"전표번호"_s, u"전표번호"_s},
                             {u"구분"_s, u"구분"_s},
                             {u"거래처명"_s, u"거래처"_s},
                             {u"매입"_s, u"매입"_s, ListColumn::Number},
                             {u"매출"_s, u"매출"_s, ListColumn::Number},
                             {u"반입"_s, u"반입"_s, ListColumn::Number},
                             {u"반출"_s, u"반출"_s, ListColumn::Number},
                             {u"조입"_s, u"조입"_s, ListColumn::Number},
                             {u"조출"_s, u"조출"_s, ListColumn::Number},
                             {u"단가"_s, u"단가"_s, ListColumn::Money},
                             {u"재고단가"_s, u"재고단가"_s, ListColumn::Money},
                             {u"전재고"_s, u"전재고"_s, ListColumn::Number},
                             {u"현재고"_s, u"현재고"_s, ListColumn::Number}});
    auto *view = listView(this, u"grd이력"_s, m_model, stockLook());
    // Warehouse history has 4 wide columns. The detail history has 14 narrow ones, and the indexes
    // below widen the date, number, partner and both price columns.
    view->horizontalHeader()->setDefaultSectionSize(warehouse ? 110 : 54);
    if (!warehouse) {
        view->setColumnWidth(0, 86);
        view->setColumnWidth(1, 62);
        view->setColumnWidth(3, 120);
        view->setColumnWidth(10, 80);
        view->setColumnWidth(11, 80);
    }
    lay->addWidget(view, 1);
    auto *close = new QHBoxLayout;
    close->addStretch(1);
    close->addWidget(key(this, "cmd닫기", "닫기", 0, [this] { reject(); }));
    lay->addLayout(close);
    resize(warehouse ? 560 : 990, 600);
    // The dialog opens already filled for the default period.
    reload();
    view->setFocus();
}

void ProductHistoryDialog::reload()
{
    // The dates are read on each call, so F8 picks up a changed period. The product code stays
    // fixed for the life of the dialog.
    const QString from = StockUi::dateOf(m_from), to = StockUi::dateOf(m_to);
    const ProductSql::ListSql q = m_warehouse ? StockInquiry::warehouseHistory(m_code, from, to) : StockInquiry::detailHistory(m_code, from, to);
    m_model->setQuery(q.sql, q.binds);
}

// ---------------------------------------------------------------- overstock

OverstockScreen::OverstockScreen(QWidget *parent)
    : ListScreen([] {
          ListScreenSetup s = stockSetup(u"frm과보유대상목록"_s, u"과보유대상목록"_s, u"grd과보유"_s);
          // There are no filters here, so the list loads as soon as the screen is built, and print
          // is turned back on over the shared setup.
          s.filterBox = false;
          s.print = true;
          s.totalsName = u"lbl건수"_s;
          return s;
      }(),
                 parent)
{
    m_model->setColumns({{u"상품명"_s, u"상품명"_s},
                         {u"최대재고"_s, u"최대재고"_s, ListColumn::Number},
                         {u"현재고"_s, u"현재고"_s, ListColumn::Number},
                         {u"초과수량"_s, u"초과수량"_s, ListColumn::Number}});
    // The name column takes the spare width and the quantity columns stay at 110.
    view()->horizontalHeader()->setStretchLastSection(false);
    view()->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    view()->horizontalHeader()->setDefaultSectionSize(110);
    resize(760, 600);
    reload();
    view()->setFocus();
}

void OverstockScreen::reload()
{
    const ProductSql::ListSql q = StockInquiry::overstockQuery();
    m_model->setQuery(q.sql, q.binds);
    // The footer gets only the row count.
    setFooter(StockInquiry::overstockFooter(m_model->totalRows()));
    if (m_model->rowCount() > 0)
        view()->setCurrentIndex(m_model->index(0, 0));
}

void OverstockScreen::print()
{
    // All four fields go to print as plain values; none is converted to Money.
    StockInquiry::printOverstock(modelRows(m_model, {{u"상품명"_s, false}, {u"최대재고"_s, false}, {u"현재고"_s, false}, {u"초과수량"_s, false}}));
}

// ---------------------------------------------------------------- branch stores

BranchStockScreen::BranchStockScreen(QWidget *parent)
    : ListScreen([] {
          ListScreenSetup s = stockSetup(u"frm직영점별재고조회"_s, u"직영점별재고조회"_s, u"grd직영점재고"_s);
          s.print = true;
          s.size = {860, 620};
          return s;
      }(),
                 parent)
{
    m_branch = new QComboBox(this);
    m_branch->setObjectName(u"cbo직영점"_s);
    for (const CodeName &c : cls거래처마스터().직영점Combo())
        m_branch->addItem(c.name, c.code);
    m_branch->setMinimumWidth(160);
    addFilter(u"직영점"_s, m_branch);
    m_name = new QLineEdit(this);
    m_name->setObjectName(u"txt상품명"_s);
    m_name->setMinimumWidth(220);
    addFilter(u"상품명"_s, m_name);
    m_contains = new QCheckBox(u"포함검색"_s, this);
    m_contains->setObjectName(u"chk포함"_s);
    // Whether names match anywhere or only from the start defaults to the shared ProductSql
    // setting.
    m_contains->setChecked(ProductSql::nameSearchContains());
    addFilter(QString(), m_contains);
    m_purchasePrice = new QCheckBox(u"매입가 기준"_s, this);
    m_purchasePrice->setObjectName(u"chk매입가"_s);
    addFilter(QString(), m_purchasePrice);
    // Enter in the name field runs the search again.
    connect(m_name, &QLineEdit::returnPressed, this, &BranchStockScreen::reload);

    m_model->setColumns({{u"상품명"_s, u"상품명"_s},
                         {u"재고수량"_s, u"수량"_s, ListColumn::Number},
                         {u"단가"_s, u"단가"_s, ListColumn::Money},
                         {u"재고금액"_s, u"금액"_s, ListColumn::Money}});
    view()->horizontalHeader()->setStretchLastSection(false);
    view()->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    view()->horizontalHeader()->setDefaultSectionSize(120);
    resize(860, 620);
    // The first load uses the first branch in the combo and an empty name.
    reload();
    m_name->setFocus();
}

StockInquiry::BranchSearch BranchStockScreen::fields() const
{
    StockInquiry::BranchSearch s;
    s.partner = m_branch->currentData().toString();
    s.name = m_name->text();
    s.contains = m_contains->isChecked();
    s.purchasePrice = m_purchasePrice->isChecked();
    return s;
}

void BranchStockScreen::reload()
{
    // The conditions are saved before querying, so print() passes on the conditions of the list on
    // screen.
    m_last = fields();
    const ProductSql::ListSql q = StockInquiry::branchQuery(m_last);
    m_model->setQuery(q.sql, q.binds);
    // Quantity and amount are summed over every row. For example, rows with quantities 3 and 1.5
    // give "2 건" and "수량 4.50".
    double qty = 0;
    Money value;
    for (int i = 0; i < m_model->totalRows(); ++i) {
        qty += m_model->value(i, u"재고수량"_s).toDouble();
        value += Money::fromDb(m_model->value(i, u"재고금액"_s));
    }
    setFooter(u"합  계   "_s + QString::number(m_model->totalRows()) + u" 건   수량 "_s + qtyText(qty) + u"   금액 "_s + value.format());
    if (m_model->rowCount() > 0)
        view()->setCurrentIndex(m_model->index(0, 0));
}

QString BranchStockScreen::totalText() const { return footerText(); }

void BranchStockScreen::print()
{
    // 단가 and 재고금액 are converted with Money::fromDb for printing, and m_last goes along with the
    // rows.
    StockInquiry::printBranch(modelRows(m_model, {{u"상품명"_s, false}, {u"재고수량"_s, false}, {u"단가"_s, true}, {u"재고금액"_s, true}}), m_last);
}
