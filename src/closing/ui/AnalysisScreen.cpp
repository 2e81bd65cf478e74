/*
 * Builds the sales analysis list screens on top of ListScreen: product sales, group sales, daily
 * sales and cash summaries, and stock turnover. Each constructor adds its filter widgets to the
 * shared filter grid and sets the model's columns. Each reload reads the filters, hands them to a
 * SalesAnalysis query, shows the result with runList, and builds the footer from model rows or
 * SalesAnalysis totals. Print and export reuse one column list and a per-row lambda that reads
 * model values by column key. As a result, the keys used in val must match those given to
 * setColumns.
 */
#include "closing/ui/AnalysisScreen.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ui/UiStyle.h"
#include "reports/Report.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Live staff of the store, "" first for everybody.
const QString staffSql = u"SELECT 담당코드, 담당자명 FROM 직원관리 ORDER BY 담당자명"_s;
}

namespace {
// Only the form name and the export flag differ between the screens. Every other ListScreen
// setting keeps its default.
ListScreenSetup analysisSetup(const QString &formName, bool exports)
{
    ListScreenSetup s;
    s.formName = formName;
    s.exports = exports;
    return s;
}
}

AnalysisScreen::AnalysisScreen(const QString &formName, bool exports, QWidget *parent)
    : ListScreen(analysisSetup(formName, exports), parent)
{
}

// ---------------------------------------------------------------- product sales

ProductSalesScreen::ProductSalesScreen(QWidget *parent) : AnalysisScreen(u"frm상품매출현황"_s, true, parent)
{
    // Each combo lists only rows whose Del_Chk is zero or NULL. The selected code reaches the
    // filter through comboValue.
    m_class = addCombo(1, 0, u"상품분류"_s, u"cbo상품분류"_s,
                       u"SELECT 분류코드, 분류명칭 FROM 상품분류코드 WHERE COALESCE(Del_Chk, 0) = 0 ORDER BY 분류명칭"_s);
    m_price = addCombo(1, 1, u"가격분류"_s, u"cbo가격분류"_s,
                       u"SELECT 구분코드, 구분명칭 FROM 상품구분코드 WHERE COALESCE(Del_Chk, 0) = 0 ORDER BY 구분명칭"_s);
    m_staff = addCombo(1, 2, u"판매자"_s, u"cbo판매자"_s, staffSql);
    m_salesOnly = new QCheckBox(u"반입제외(판매만)"_s, this);
    m_salesOnly->setObjectName(u"chk판매만"_s);
    filters()->addWidget(m_salesOnly, 1, 6, 1, 2);
    // The two arrays run in parallel. Level l reads its keys from levelTables[l] and gets the
    // label levelNames[l] and the object name cbo분류(l+1), so the four combos are cbo분류1 to cbo분류4
    // in that order.
    const char *levelTables[4] = {"코드마스터", "코드대분류", "코드중분류", "코드소분류"};
    const char *levelNames[4] = {"코드", "대분류", "중분류", "소분류"};
    for (int l = 0; l < 4; ++l)
        m_levels << addCombo(2, l, QString::fromUtf8(levelNames[l]), u"cbo분류"_s + QString::number(l + 1),
                             u"SELECT 분류키, 분류명 FROM "_s + QString::fromUtf8(levelTables[l])
                                 + u" WHERE COALESCE(Del_Chk, 0) = 0 ORDER BY 분류키"_s);
    m_name = addEdit(3, 0, u"상품명"_s, u"txt상품명"_s);
    m_contains = new QCheckBox(u"포함"_s, this);
    m_contains->setObjectName(u"chk포함검색"_s);
    filters()->addWidget(m_contains, 3, 2);
    m_code = addEdit(3, 2, u"상품코드"_s, u"txt상품코드"_s);
    m_maker = addEdit(3, 3, u"제조사"_s, u"txt제조사"_s);
    m_customer = addEdit(4, 0, u"거래처코드"_s, u"txt거래처코드"_s);
    m_supplier = addEdit(4, 1, u"매입거래처"_s, u"txt매입거래처"_s);
    // The two day-count fields are passed in as text and only checked in readFilter, so anything
    // can be typed here.
    m_avgDays = addEdit(4, 2, u"평균판매 기준일"_s, u"txt평균판매기준일"_s, 60);
    m_recentDays = addEdit(4, 3, u"최근판매 기준일"_s, u"txt최근판매기준일"_s, 60);
    // The first string of each column is the key that val reads; the second is the header shown.
    // For example, the stock column is read as "재고수량" but shown as "현재고".
    m_model->setColumns({{u"바코드"_s, u"바코드"_s, ListColumn::Text},
                         {u"제품코드"_s, u"상품코드"_s, ListColumn::Text},
                         {u"제품명"_s, u"상품명"_s, ListColumn::Text},
                         {u"제조사"_s, u"제조사"_s, ListColumn::Text},
                         {u"판매량"_s, u"판매량"_s, ListColumn::Number},
                         {u"판매금액"_s, u"판매금액"_s, ListColumn::Money},
                         {u"이익금총계"_s, u"이익금총계"_s, ListColumn::Money},
                         {u"매출수량"_s, u"매출수량"_s, ListColumn::Integer},
                         {u"판매비율"_s, u"판매비율"_s, ListColumn::Number},
                         {u"평균판매량"_s, u"평균판매량"_s, ListColumn::Number},
                         {u"최근판매량"_s, u"최근판매량"_s, ListColumn::Number},
                         {u"재고수량"_s, u"현재고"_s, ListColumn::Number}});
    view()->setColumnWidth(0, 110);
    view()->setColumnWidth(2, 170);
    // F5 turns the rows selected in the view into order items.
    addKey(u"cmd주문목록"_s, u"주문목록"_s, QKeySequence(Qt::Key_F5), [this] { makeOrderList(); });
    setFooter(u"합 계 :"_s);
}

bool ProductSalesScreen::readFilter(ProductSalesFilter *f) const
{
    f->from = from();
    f->to = to();
    f->제품분류 = comboValue(m_class);
    f->가격분류 = comboValue(m_price);
    // Cleared first, because the filter may be reused and the four level codes are appended in
    // combo order.
    f->levels.clear();
    for (QComboBox *c : m_levels)
        f->levels << comboValue(c);
    f->name = m_name->text();
    f->nameContains = m_contains->isChecked();
    f->code = m_code->text();
    f->maker = m_maker->text();
    f->customer = m_customer->text();
    f->supplier = m_supplier->text();
    f->staff = comboValue(m_staff);
    f->salesOnly = m_salesOnly->isChecked();
    // On a bad value the message is shown, focus moves to that field, and reload stops before any
    // query runs.
    if (!SalesAnalysis::parseDays(m_avgDays->text(), &f->averageDays)) {
        inform(u"입력오류"_s, u"평균판매량 기준일은 숫자로 입력하셔야 합니다"_s);
        m_avgDays->setFocus();
        return false;
    }
    if (!SalesAnalysis::parseDays(m_recentDays->text(), &f->recentDays)) {
        inform(u"입력오류"_s, u"최근판매량 기준일은 숫자로 입력하셔야 합니다"_s);
        m_recentDays->setFocus();
        return false;
    }
    return true;
}

void ProductSalesScreen::reload()
{
    ProductSalesFilter f;
    if (!readFilter(&f))
        return;
    // The footer totals below are summed from the model rows after the list has loaded.
    runList(SalesAnalysis::productSales(f));
    double qty = 0;
    m_totalAmount = Money();
    m_totalProfit = Money();
    for (int i = 0; i < m_model->totalRows(); ++i) {
        // Quantities are summed as doubles, which allows fractional units. The footer prints them
        // with up to 12 significant digits, so rounding noise is not shown.
        qty += val(i, "판매량").toDouble();
        m_totalAmount += Money::fromDb(val(i, "판매금액"));
        m_totalProfit += Money::fromDb(val(i, "이익금총계"));
    }
    // A total discount is only fetched when the filter lists all products. Otherwise it stays
    // zero, the footer shows a note in its place, and print reports zero as 총할인.
    const bool all = SalesAnalysis::listsAllProducts(f);
    m_discount = all ? SalesAnalysis::totalDiscount(f.from, f.to) : Money();
    setFooter(u"합 계 :  "_s + QString::number(m_model->totalRows()) + u" 품목,  판매량 "_s + QString::number(qty, 'g', 12)
              + u",  판매금액 "_s + m_totalAmount.format() + u",  이익금 "_s + m_totalProfit.format()
              + u"      총 할인액 : "_s + (all ? m_discount.format() : u"(전체상품조회인 경우만 표시됨)"_s));
}

void ProductSalesScreen::makeOrderList()
{
    QList<SalesAnalysis::OrderItem> items;
    const QModelIndexList rows = view()->selectionModel()->selectedRows();
    // Each item pairs a selected row's product code with the quantity sold in the period.
    for (const QModelIndex &ix : rows)
        items << SalesAnalysis::OrderItem{val(ix.row(), "제품코드").toString(), val(ix.row(), "판매량").toDouble()};
    SalesAnalysis::addToOrderList(items);
}

QList<ListOutputColumn> ProductSalesScreen::outputColumns() const
{
    // Each entry gives the report field name, its column type, and the spreadsheet header, kind
    // and width. The field order must match the values returned by outputRow.
    return {{u"상품명"_s, u"text(50)"_s, {u"상품명"_s, XlsxColumn::Text, 30}},
            {u"판매수량"_s, u"double"_s, {u"판매량"_s, XlsxColumn::Number, 10}},
            {u"매출금액"_s, u"Money"_s, {u"판매금액"_s, XlsxColumn::Money, 14}},
            {u"할인금액"_s, u"Money"_s, {u"할인금액"_s, XlsxColumn::Money, 12}},
            {u"이익금액"_s, u"Money"_s, {u"이익금총계"_s, XlsxColumn::Money, 14}},
            {u"이익률"_s, u"double"_s, {u"이익률"_s, XlsxColumn::Number, 9}},
            {u"바코드"_s, u"text(20)"_s, {u"바코드"_s, XlsxColumn::Text, 15}},
            {u"제품코드"_s, u"text(20)"_s, {u"상품코드"_s, XlsxColumn::Text, 12}},
            {u"제조사"_s, u"text(30)"_s, {u"제조사"_s, XlsxColumn::Text, 14}},
            {u"재고수량"_s, u"double"_s, {u"현재고"_s, XlsxColumn::Number, 10}}};
}

QVariantList ProductSalesScreen::outputRow(int i) const
{
    const Money amount = Money::fromDb(val(i, "판매금액"));
    const Money profit = Money::fromDb(val(i, "이익금총계"));
    // The profit rate is a percentage of the sale amount and is zero when the amount is zero. For
    // example, a profit of 30000 on 120000 gives 25.
    const double rate = amount == Money() ? 0.0 : double(profit.raw()) * 100.0 / double(amount.raw());
    return {val(i, "제품명").toString(), val(i, "판매량").toDouble(), QVariant::fromValue(amount), QVariant::fromValue(Money()),
            QVariant::fromValue(profit), rate, val(i, "바코드").toString(), val(i, "제품코드").toString(), val(i, "제조사").toString(),
            val(i, "재고수량").toDouble()};
}

void ProductSalesScreen::print()
{
    QString criteria = u"검색기준:"_s + periodText();
    if (!comboValue(m_staff).isEmpty())
        criteria += u", 판매자:"_s + m_staff->currentText();
    criteria += u", 조회방식:"_s + (m_salesOnly->isChecked() ? u"판매만"_s : u"판매-반입"_s);
    if (!m_name->text().trimmed().isEmpty())
        criteria += u", 상품명:"_s + m_name->text().trimmed();
    if (!comboValue(m_class).isEmpty())
        criteria += u", 분류명:"_s + m_class->currentText();
    // The same rate worked out over the screen totals kept by the last reload. It is printed with
    // one decimal in Korean number format.
    const double rate = m_totalAmount == Money() ? 0.0 : double(m_totalProfit.raw()) * 100.0 / double(m_totalAmount.raw());
    QLocale loc(QLocale::Korean);
    // Passes the report name, the title, the columns, a row builder and the named report fields
    // filled in on the printed report.
    printRows(u"상품매출현황"_s, u"상품매출현황 목록"_s, outputColumns(), [this](int i) { return outputRow(i); },
              {{u"타이틀"_s, u"상품매출현황 목록"_s},
               {u"매장명"_s, shopName()},
               {u"조회기간"_s, periodText()},
               {u"총매출"_s, m_totalAmount.format()},
               {u"총할인"_s, m_discount.format()},
               {u"총이익"_s, m_totalProfit.format()},
               {u"총이익률"_s, loc.toString(rate, 'f', 1)},
               {u"검색기준"_s, criteria}});
}

void ProductSalesScreen::exportList()
{
    exportRows(u"상품별매출집계"_s, u"상품별 매출집계"_s, outputColumns(), [this](int i) { return outputRow(i); });
}

// ---------------------------------------------------------------- by group

GroupSalesScreen::GroupSalesScreen(QWidget *parent) : AnalysisScreen(u"frm상품매출현황_그룹별"_s, true, parent)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(u"그룹기준"_s, this));
    const char *names[6] = {"상품분류", "가격분류", "코드", "대분류", "중분류", "소분류"};
    // The position of a checkbox becomes the SalesGroup value in chosenGroups, so this order must
    // stay in step with that enum.
    for (int i = 0; i < 6; ++i) {
        auto *c = new QCheckBox(QString::fromUtf8(names[i]), this);
        c->setObjectName(u"chk그룹"_s + QString::number(i + 1));
        m_groups << c;
        row->addWidget(c);
    }
    // Starts with 상품분류 ticked, so a first reload has at least one group.
    m_groups.first()->setChecked(true);
    row->addStretch();
    filters()->addLayout(row, 1, 0, 1, 8);
    m_staff = addCombo(2, 0, u"판매자"_s, u"cbo판매자"_s, staffSql);
    m_model->setColumns({{u"그룹명"_s, u"그룹"_s, ListColumn::Text},
                         {u"판매량"_s, u"판매량"_s, ListColumn::Number},
                         {u"판매금액"_s, u"판매금액"_s, ListColumn::Money},
                         {u"이익금총계"_s, u"이익금"_s, ListColumn::Money},
                         {u"이익율"_s, u"이익율(%)"_s, ListColumn::Number},
                         {u"매출비율"_s, u"매출점유율(%)"_s, ListColumn::Number},
                         {u"이익비율"_s, u"이익점유율(%)"_s, ListColumn::Number}});
    view()->setColumnWidth(0, 260);
}

QList<SalesGroup> GroupSalesScreen::chosenGroups() const
{
    QList<SalesGroup> out;
    // Groups are passed in checkbox order, not the order in which they were ticked.
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups.at(i)->isChecked())
            out << SalesGroup(i);
    return out;
}

void GroupSalesScreen::reload()
{
    const QList<SalesGroup> groups = chosenGroups();
    // With no group ticked, the message is shown and the list keeps its previous rows.
    if (groups.isEmpty()) {
        inform(u"입력오류"_s, u"한가지 이상의 분류를 선택하셔야 합니다"_s);
        return;
    }
    // Only the period and salesperson are set. Every other filter field keeps its default.
    ProductSalesFilter f;
    f.from = from();
    f.to = to();
    f.staff = comboValue(m_staff);
    runList(SalesAnalysis::groupSales(f, groups));
    Money amount, profit;
    for (int i = 0; i < m_model->totalRows(); ++i) {
        amount += Money::fromDb(val(i, "판매금액"));
        profit += Money::fromDb(val(i, "이익금총계"));
    }
    setFooter(u"합 계 :  "_s + QString::number(m_model->totalRows()) + u" 그룹,  판매금액 "_s + amount.format() + u",  이익금 "_s
              + profit.format());
}

namespace {
QList<ListOutputColumn> groupColumns()
{
    return {{u"그룹명"_s, u"text(60)"_s, {u"그룹"_s, XlsxColumn::Text, 30}},
            {u"판매수량"_s, u"double"_s, {u"판매량"_s, XlsxColumn::Number, 10}},
            {u"매출금액"_s, u"Money"_s, {u"판매금액"_s, XlsxColumn::Money, 14}},
            {u"이익금액"_s, u"Money"_s, {u"이익금"_s, XlsxColumn::Money, 14}},
            {u"이익률"_s, u"double"_s, {u"이익률"_s, XlsxColumn::Number, 9}},
            {u"매출점유율"_s, u"double"_s, {u"매출점유율"_s, XlsxColumn::Number, 10}},
            {u"이익점유율"_s, u"double"_s, {u"이익점유율"_s, XlsxColumn::Number, 10}}};
}
}

void GroupSalesScreen::print()
{
    printRows(u"상품매출현황_그룹별"_s, u"그룹별 매출현황 목록"_s, groupColumns(),
              [this](int i) {
                  // The row builder is written out twice, here and in exportList, and the two must
                  // keep the same value order as groupColumns.
                  return QVariantList{val(i, "그룹명").toString(), val(i, "판매량").toDouble(), money(i, "판매금액"), money(i, "이익금총계"),
                                      val(i, "이익율").toDouble(), val(i, "매출비율").toDouble(), val(i, "이익비율").toDouble()};
              },
              {{u"타이틀"_s, u"그룹별 매출현황 목록"_s}, {u"매장명"_s, shopName()}, {u"조회기간"_s, periodText()}}, QString(),
              u"상품매출현황"_s);
}

void GroupSalesScreen::exportList()
{
    exportRows(u"그룹별매출집계"_s, u"그룹별 매출현황"_s, groupColumns(), [this](int i) {
        return QVariantList{val(i, "그룹명").toString(), val(i, "판매량").toDouble(), money(i, "판매금액"), money(i, "이익금총계"),
                            val(i, "이익율").toDouble(), val(i, "매출비율").toDouble(), val(i, "이익비율").toDouble()};
    });
}

// ---------------------------------------------------------------- daily sales summary

SalesSummaryScreen::SalesSummaryScreen(QWidget *parent) : AnalysisScreen(u"frm판매집계_매출집계_마감후"_s, false, parent)
{
    auto *row = new QHBoxLayout;
    m_byDay = new QRadioButton(u"일별"_s, this);
    m_byDay->setObjectName(u"opt일별"_s);
    m_byMonth = new QRadioButton(u"월별"_s, this);
    m_byMonth->setObjectName(u"opt월별"_s);
    m_byStaff = new QRadioButton(u"판매자별"_s, this);
    m_byStaff->setObjectName(u"opt판매자별"_s);
    m_byDay->setChecked(true);
    row->addWidget(m_byDay);
    row->addWidget(m_byMonth);
    row->addWidget(m_byStaff);
    row->addStretch();
    filters()->addLayout(row, 1, 0, 1, 2);
    m_staff = addCombo(1, 1, u"판매자"_s, u"cbo판매자"_s, staffSql);
    m_rate = new QLabel(u"이익율: 0%"_s, this);
    m_rate->setObjectName(u"lbl이익율"_s);
    filters()->addWidget(m_rate, 1, 4, 1, 2);
    // toggled fires both on the button being turned off and on the one being turned on. Reloading
    // only on "on" gives one reload per switch.
    for (QRadioButton *b : {m_byDay, m_byMonth, m_byStaff})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                reload();
        });
    setFooter(u"매출총계 = 매출 - 반입 / 매입총계 = 매입 - 반출"_s);
}

bool SalesSummaryScreen::staffView() const { return m_byStaff->isChecked(); }

void SalesSummaryScreen::reload()
{
    const QString last = SalesAnalysis::lastClosedDay();
    if (staffView()) {
        // The columns are reset on every reload, since the staff view and the date views show
        // different fields.
        m_model->setColumns({{u"담당자명"_s, u"판매자"_s, ListColumn::Text},
                             {u"매출금액"_s, u"매출금액"_s, ListColumn::Money},
                             {u"매출할인"_s, u"매출할인"_s, ListColumn::Money},
                             {u"미수"_s, u"미수"_s, ListColumn::Money},
                             {u"판매이익"_s, u"판매이익"_s, ListColumn::Money}});
        runList(SalesAnalysis::staffSummary(from(), to()));
    } else {
        // In the monthly view the date column holds text, since a month is not a full date.
        m_model->setColumns({{u"일자"_s, u"일자"_s, m_byMonth->isChecked() ? ListColumn::Text : ListColumn::Date},
                             {u"매출"_s, u"매출"_s, ListColumn::Money},
                             {u"반입"_s, u"반입"_s, ListColumn::Money},
                             {u"매입"_s, u"매입"_s, ListColumn::Money},
                             {u"반출"_s, u"반출"_s, ListColumn::Money},
                             {u"매출이익"_s, u"매출이익"_s, ListColumn::Money}});
        runList(SalesAnalysis::salesSummary(from(), to(), m_byMonth->isChecked(), comboValue(m_staff)));
    }
    // The staff view ignores the salesperson combo in its totals, so the footer and the rate label
    // cover all staff, matching its per-staff rows.
    const SalesSummaryTotals t = SalesAnalysis::salesTotals(from(), to(), staffView() ? QString() : comboValue(m_staff));
    m_rate->setText(SalesAnalysis::profitRateCaption(t.매출이익, t.매출총계));
    // The footer shows the last closed day, or says that no day has been closed yet.
    const QString closed = last.isEmpty() ? u"마감된 일자가 없습니다"_s : u"최종마감일자: "_s + WorkDate::show(last);
    setFooter(u"매출총계 "_s + t.매출총계.format() + u"   매입총계 "_s + t.매입총계.format() + u"   매출결제 "_s + t.매출결제.format()
              + u"   매입결제 "_s + t.매입결제.format() + u"   매출미수 "_s + t.매출미수.format() + u"   매입미수 "_s + t.매입미수.format()
              + u"   매출할인 "_s + t.매출할인.format() + u"   매입할인 "_s + t.매입할인.format() + u"\n"_s
              + u"매출총계 = 매출 - 반입 / 매입총계 = 매입 - 반출    매출이익(정산) = 매출이익 - 반입손실이익 - 매출할인    "_s + closed);
}

void SalesSummaryScreen::print()
{
    // The same report fields serve both layouts; only the title depends on the view.
    const QList<QPair<QString, QString>> formulas{{u"타이틀"_s, staffView() ? u"판매자별 매출집계"_s : u"매출집계"_s},
                                                  {u"매장명"_s, shopName()},
                                                  {u"조회기간"_s, periodText()}};
    const QString progress = u"일일판매일보 미리보기를 생성중입니다."_s;
    // Each view prints with its own report name and columns, both under the shared progress text
    // and the same last argument.
    if (staffView()) {
        printRows(u"판매일보_판매자_마감후"_s, u"매출집계"_s,
                  {{u"판매자"_s, u"text(30)"_s, {}}, {u"매출"_s, u"Money"_s, {}}, {u"할인"_s, u"Money"_s, {}},
                   {u"미수"_s, u"Money"_s, {}}, {u"판매이익"_s, u"Money"_s, {}}},
                  [this](int i) {
                      return QVariantList{val(i, "담당자명").toString(), money(i, "매출금액"), money(i, "매출할인"), money(i, "미수"),
                                          money(i, "판매이익")};
                  },
                  formulas, progress, u"판매일보_매출집계"_s);
        return;
    }
    printRows(u"판매일보_매출집계_마감후"_s, u"매출집계"_s,
              {{u"일자"_s, u"text(8)"_s, {}}, {u"매출"_s, u"Money"_s, {}}, {u"반입"_s, u"Money"_s, {}}, {u"매입"_s, u"Money"_s, {}},
               {u"반출"_s, u"Money"_s, {}}, {u"매출이익"_s, u"Money"_s, {}}},
              [this](int i) {
                  return QVariantList{val(i, "일자").toString(), money(i, "매출"), money(i, "반입"), money(i, "매입"), money(i, "반출"),
                                      money(i, "매출이익")};
              },
              formulas, progress, u"판매일보_매출집계"_s);
}

// ---------------------------------------------------------------- daily cash summary

CashSummaryScreen::CashSummaryScreen(QWidget *parent) : AnalysisScreen(u"frm판매집계_현금집계_마감후"_s, false, parent)
{
    auto *row = new QHBoxLayout;
    auto *byDay = new QRadioButton(u"일별"_s, this);
    byDay->setObjectName(u"opt일별"_s);
    m_byMonth = new QRadioButton(u"월별"_s, this);
    m_byMonth->setObjectName(u"opt월별"_s);
    byDay->setChecked(true);
    row->addWidget(byDay);
    row->addWidget(m_byMonth);
    row->addStretch();
    filters()->addLayout(row, 1, 0, 1, 2);
    // Only the monthly button is connected. Its toggled signal fires when it turns on and when it
    // turns off, so either change triggers exactly one reload.
    connect(m_byMonth, &QRadioButton::toggled, this, [this] { reload(); });
    setFooter(u"입출전표의 금액에는 반입.반출전표의\n 현금 결제 내역이 반영됩니다."_s);
}

void CashSummaryScreen::reload()
{
    // Like SalesSummaryScreen, the columns are set on each reload so that the date column's type
    // follows the daily or monthly choice.
    m_model->setColumns({{u"일자"_s, u"일자"_s, m_byMonth->isChecked() ? ListColumn::Text : ListColumn::Date},
                         {u"현금수금"_s, u"현금수금"_s, ListColumn::Money},
                         {u"카드수금"_s, u"카드수금"_s, ListColumn::Money},
                         {u"수금계"_s, u"수금계"_s, ListColumn::Money},
                         {u"현금결제"_s, u"현금결제"_s, ListColumn::Money},
                         {u"카드결제"_s, u"카드결제"_s, ListColumn::Money},
                         {u"결제계"_s, u"결제계"_s, ListColumn::Money}});
    runList(SalesAnalysis::cashSummary(from(), to(), m_byMonth->isChecked()));
    const CashSummaryTotals t = SalesAnalysis::cashTotals(from(), to());
    setFooter(u"수금입출 "_s + t.수금입출.format() + u"   수금결제 "_s + t.수금결제.format() + u"   수금총계 "_s + t.수금총계.format()
              + u"\n지출입출 "_s + t.지출입출.format() + u"   지출결제 "_s + t.지출결제.format() + u"   지출총계 "_s + t.지출총계.format()
              + u"\n입출전표의 금액에는 반입.반출전표의\n 현금 결제 내역이 반영됩니다."_s);
}

void CashSummaryScreen::print()
{
    printRows(u"판매일보_현금집계_마감후"_s, u"현금집계"_s,
              {{u"일자"_s, u"text(8)"_s, {}}, {u"현금수금"_s, u"Money"_s, {}}, {u"카드수금"_s, u"Money"_s, {}}, {u"수금계"_s, u"Money"_s, {}},
               {u"현금결제"_s, u"Money"_s, {}}, {u"카드결제"_s, u"Money"_s, {}}, {u"결제계"_s, u"Money"_s, {}}},
              [this](int i) {
                  return QVariantList{val(i, "일자").toString(), money(i, "현금수금"), money(i, "카드수금"), money(i, "수금계"),
                                      money(i, "현금결제"), money(i, "카드결제"), money(i, "결제계")};
              },
              {{u"타이틀"_s, u"현금집계"_s}, {u"매장명"_s, shopName()}, {u"조회기간"_s, periodText()}}, QString(),
              u"판매일보_입출내역"_s);
}

// ---------------------------------------------------------------- turnover

TurnoverScreen::TurnoverScreen(QWidget *parent) : AnalysisScreen(u"frm회전율분석"_s, true, parent)
{
    auto *row = new QHBoxLayout;
    m_basis = new QComboBox(this);
    m_basis->setObjectName(u"cbo기준"_s);
    m_basis->addItems({u"전체상품"_s, u"최근판매일"_s, u"최근매입일"_s});
    // The basis date starts 30 days before today.
    m_basisDate = dateEdit(this, u"dtp기준일자"_s, Clock::today().addDays(-30));
    m_basisWay = new QComboBox(this);
    m_basisWay->setObjectName(u"cbo기준방향"_s);
    m_basisWay->addItems({u"이전(포함)"_s, u"이후(포함)"_s});
    m_stockOnly = new QCheckBox(u"재고있는 상품만"_s, this);
    m_stockOnly->setObjectName(u"chk재고있는상품"_s);
    auto *basisLabel = new QLabel(u"상품선택"_s, this);
    basisLabel->setBuddy(m_basis);
    row->addWidget(basisLabel);
    row->addWidget(m_basis);
    row->addWidget(m_basisDate);
    row->addWidget(m_basisWay);
    row->addWidget(m_stockOnly);
    row->addStretch();
    filters()->addLayout(row, 1, 0, 1, 8);
    m_divisor = addEdit(2, 0, u"평균재고 나눔수"_s, u"txt평균재고기준"_s, 60);
    // An empty divisor is read as 0, which readFilter passes on for the average.
    m_divisor->setPlaceholderText(u"비우면 평균"_s);
    m_bound = new QComboBox(this);
    m_bound->setObjectName(u"cbo회전율조건"_s);
    m_bound->addItems({u"전체"_s, u"<="_s, u">="_s});
    auto *boundLabel = new QLabel(u"회전율"_s, this);
    boundLabel->setBuddy(m_bound);
    filters()->addWidget(boundLabel, 2, 2);
    filters()->addWidget(m_bound, 2, 3);
    // The threshold value is only read when 회전율 is set to something other than 전체.
    m_boundValue = addEdit(2, 2, u"값"_s, u"txt회전율"_s, 60);
    m_model->setColumns({{u"제품명"_s, u"상품명"_s, ListColumn::Text},
                         {u"소분규격"_s, u"소분규격"_s, ListColumn::Text},
                         {u"판매수량"_s, u"판매수량"_s, ListColumn::Number},
                         {u"평균재고"_s, u"평균재고"_s, ListColumn::Number},
                         {u"회전율"_s, u"회전율"_s, ListColumn::Number},
                         {u"이익금액"_s, u"이익금액"_s, ListColumn::Money},
                         {u"최근매입처"_s, u"최근매입처"_s, ListColumn::Text},
                         {u"최근매입일"_s, u"최근매입일"_s, ListColumn::Date},
                         {u"최근일"_s, u"최근일"_s, ListColumn::Date},
                         {u"재고수량"_s, u"현재고"_s, ListColumn::Number}});
    view()->setColumnWidth(0, 220);
}

bool TurnoverScreen::readFilter(TurnoverFilter *f) const
{
    f->from = from();
    f->to = to();
    // Combo positions are cast straight to the filter enums, so the item order of 상품선택 and 회전율
    // must match Basis and Bound. Position 0 of the direction combo, 이전(포함), means on or before
    // the basis date.
    f->basis = TurnoverFilter::Basis(m_basis->currentIndex());
    f->basisDate = WorkDate::fromDate(m_basisDate->date());
    f->beforeDate = m_basisWay->currentIndex() == 0;
    f->stockOnly = m_stockOnly->isChecked();
    bool ok = true;
    const QString d = m_divisor->text().trimmed();
    // A non-numeric or negative divisor is refused. An empty one becomes 0 without a parse, so ok
    // stays true.
    f->averageDivisor = d.isEmpty() ? 0 : d.toDouble(&ok);
    if (!ok || f->averageDivisor < 0) {
        inform(u"입력오류"_s, u"평균재고 나눔수는 숫자로 입력하셔야 합니다"_s);
        return false;
    }
    f->bound = TurnoverFilter::Bound(m_bound->currentIndex());
    // With no bound chosen, boundValue is neither read nor checked, so the value field may hold
    // anything.
    if (f->bound != TurnoverFilter::NoBound) {
        f->boundValue = m_boundValue->text().trimmed().toDouble(&ok);
        if (!ok) {
            inform(u"입력오류"_s, u"회전율은 숫자로 입력하셔야 합니다"_s);
            return false;
        }
    }
    return true;
}

void TurnoverScreen::reload()
{
    TurnoverFilter f;
    if (!readFilter(&f))
        return;
    runList(SalesAnalysis::turnover(f));
    double sold = 0;
    Money profit;
    for (int i = 0; i < m_model->totalRows(); ++i) {
        sold += val(i, "판매수량").toDouble();
        profit += Money::fromDb(val(i, "이익금액"));
    }
    setFooter(u"합 계 :  "_s + QString::number(m_model->totalRows()) + u" 품목,  판매수량 "_s + QString::number(sold, 'g', 12)
              + u",  이익금액 "_s + profit.format());
}

namespace {
QList<ListOutputColumn> turnoverColumns()
{
    return {{u"상품명"_s, u"text(50)"_s, {u"상품명"_s, XlsxColumn::Text, 30}},
            {u"소분규격"_s, u"text(30)"_s, {u"소분규격"_s, XlsxColumn::Text, 12}},
            {u"판매수량"_s, u"double"_s, {u"판매수량"_s, XlsxColumn::Number, 10}},
            {u"평균재고"_s, u"double"_s, {u"평균재고"_s, XlsxColumn::Number, 10}},
            {u"회전율"_s, u"double"_s, {u"회전율"_s, XlsxColumn::Number, 9}},
            {u"이익금액"_s, u"Money"_s, {u"이익금액"_s, XlsxColumn::Money, 13}},
            {u"최근매입처"_s, u"text(50)"_s, {u"최근매입처"_s, XlsxColumn::Text, 20}},
            {u"최근매입일"_s, u"text(8)"_s, {u"최근매입일"_s, XlsxColumn::Date, 11}}};
}
}

void TurnoverScreen::print()
{
    const auto row = [this](int i) {
        // Printed values are rounded: the average stock to two decimals and the turnover to one.
        // For example, 3.456 becomes 345.6, then 346, then 3.46. The export below writes them
        // unrounded.
        return QVariantList{val(i, "제품명").toString(), val(i, "소분규격").toString(), val(i, "판매수량").toDouble(),
                            std::round(val(i, "평균재고").toDouble() * 100) / 100, std::round(val(i, "회전율").toDouble() * 10) / 10,
                            money(i, "이익금액"), val(i, "최근매입처").toString(), val(i, "최근매입일").toString()};
    };
    // Only the eight columns of turnoverColumns are printed. The latest-day and stock columns
    // shown in the list are left out, and the same holds for the export.
    printRows(u"회전율"_s, u"회전율 분석"_s, turnoverColumns(), row,
              {{u"타이틀"_s, u"회전율 분석"_s}, {u"매장명"_s, shopName()}, {u"조회기간"_s, periodText()}});
}

void TurnoverScreen::exportList()
{
    exportRows(u"회전율분석"_s, u"회전율 분석"_s, turnoverColumns(), [this](int i) {
        return QVariantList{val(i, "제품명").toString(), val(i, "소분규격").toString(), val(i, "판매수량").toDouble(),
                            val(i, "평균재고").toDouble(), val(i, "회전율").toDouble(), money(i, "이익금액"),
                            val(i, "최근매입처").toString(), val(i, "최근매입일").toString()};
    });
}
