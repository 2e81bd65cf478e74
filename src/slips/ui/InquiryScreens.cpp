/*
 * Two list screens on top of ListScreen: a slip inquiry with a lower grid showing the current
 * slip's lines, and an expiry list whose model counts days left and tints rows. Each reload reads
 * the filter controls into a SlipInquiry filter, gets SQL and binds back, sets them on the model
 * and writes a footer computed over all returned rows. For each screen, printing and export share
 * one column list and one row builder, so the two outputs keep the same columns in the same order.
 */
#include "slips/ui/InquiryScreens.h"
#include "core/Clock.h"
#include "core/Money.h"
#include "core/Settings.h"
#include "core/ui/UiStyle.h"
#include "reports/Report.h"
#include "reports/XlsxExport.h"
#include "slips/SlipInquiry.h"
#include "slips/ui/SlipOpener.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <climits>

using namespace Qt::StringLiterals;

namespace {
// The inquiry lists: the slip screens' keys and look; an empty list still prints.
ListScreenSetup inquirySetup(const QString &formName, const QString &title, const QString &periodCaption, const QString &list)
{
    // Both inquiry screens turn on export and set printsEmpty, so printing still runs when the
    // query returns no rows. They also share the stock list look and the slip key look.
    ListScreenSetup s;
    s.formName = formName;
    s.title = title;
    s.periodCaption = periodCaption;
    s.exports = true;
    s.printsEmpty = true;
    s.listName = list;
    s.look = StockUi::listLook();
    s.keys = UiStyle::KeyLook::Slip;
    return s;
}
}

// ---------------------------------------------------------------- slip inquiry

SlipInquiryScreen::SlipInquiryScreen(QWidget *parent)
    : ListScreen(inquirySetup(u"frm입출전표조회"_s, u"입출전표조회"_s, u"기간"_s, u"grd전표"_s), parent)
{
    // The default period runs from seven days before the work date through the work date.
    setPeriod(WorkDate::addDays(Clock::workDate(), -7), Clock::workDate());
    m_kind = new QComboBox(this);
    m_kind->setObjectName(u"cbo전표종류"_s);
    // 전체 carries -1, which reload passes unchanged as the kind. The other items carry 0 to 8 in
    // list order.
    m_kind->addItem(u"전체"_s, -1);
    for (const auto &k : QList<QPair<QString, int>>{{u"매입"_s, 0}, {u"매출"_s, 1}, {u"반입"_s, 2}, {u"반출"_s, 3}, {u"조입"_s, 4},
                                                     {u"조출"_s, 5}, {u"수금"_s, 6}, {u"결제"_s, 7}, {u"조정금액"_s, 8}})
        m_kind->addItem(k.first, k.second);
    addFilter(u"구분"_s, m_kind);
    m_partner = new QLineEdit(this);
    m_partner->setObjectName(u"txt거래처"_s);
    m_partner->setPlaceholderText(u"코드 또는 이름"_s);
    m_partner->setMinimumWidth(140);
    addFilter(u"거래처"_s, m_partner);
    m_product = new QLineEdit(this);
    m_product->setObjectName(u"txt상품"_s);
    m_product->setPlaceholderText(u"코드, 바코드 또는 이름"_s);
    m_product->setMinimumWidth(140);
    addFilter(u"상품"_s, m_product);
    // Pressing Enter in the partner or product field reruns the query.
    for (QLineEdit *e : {m_partner, m_product})
        connect(e, &QLineEdit::returnPressed, this, &SlipInquiryScreen::reload);

    // reload and openRow read 작업일자, 전표번호 and 전표종류 by field name, so the slip query must return
    // those fields whether or not they are shown as columns.
    m_model->setColumns({{u"작업일자"_s, u"일자"_s, ListColumn::Date},
                         {u"전표번호"_s, u"전표번호"_s},
                         {u"구분"_s, u"구분"_s},
                         {u"거래처명"_s, u"거래처"_s},
                         {u"거래금액"_s, u"거래금액"_s, ListColumn::Money},
                         {u"현금"_s, u"현금"_s, ListColumn::Money},
                         {u"카드"_s, u"카드"_s, ListColumn::Money},
                         {u"미대금"_s, u"미대금"_s, ListColumn::Money},
                         {u"담당자명"_s, u"담당자"_s},
                         {u"비고"_s, u"비고"_s}});
    // The sort indicator is cleared before sorting is enabled, because enabling sorting sorts at
    // once by the indicated column; with -1, rows keep the query's order until a header is
    // clicked.
    view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view()->setSortingEnabled(true);
    // Column 3, the partner name, takes the spare width.
    StockUi::stretchColumn(view(), 3);
    // Activating a row opens that slip in its entry screen, the same as F4.
    connect(view(), &QTableView::activated, this, [this](const QModelIndex &i) { openRow(i.row()); });
    // Each change of the current slip row reloads the lower grid with that slip's lines.
    connect(view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &SlipInquiryScreen::showLines);
    m_lines = new QueryListModel(this);
    m_lines->setColumns({{u"일련번호"_s, u"No"_s, ListColumn::Integer},
                         {u"제품코드"_s, u"제품코드"_s},
                         {u"제품명"_s, u"제품명"_s},
                         {u"규격"_s, u"규격"_s},
                         {u"수량"_s, u"수량"_s, ListColumn::Number},
                         {u"단가"_s, u"단가"_s, ListColumn::Money},
                         {u"거래금액"_s, u"금액"_s, ListColumn::Money},
                         {u"세액"_s, u"세액"_s, ListColumn::Money},
                         {u"유효기간"_s, u"유효기간"_s, ListColumn::Date},
                         {u"비고"_s, u"비고"_s}});
    m_lineView = listView(this, u"grd상품"_s, m_lines, StockUi::listLook());
    StockUi::stretchColumn(m_lineView, 2);
    m_lineView->setColumnWidth(0, 44);
    splitList(m_lineView);

    // With no current row, F4 does nothing.
    addKey(u"cmd전표열기"_s, u"전표열기"_s, QKeySequence(Qt::Key_F4), [this] {
        const QModelIndex i = view()->currentIndex();
        if (i.isValid())
            openRow(i.row());
    });
    resize(1000, 660);
    reload();
}

void SlipInquiryScreen::reload()
{
    SlipInquiry::Filter f;
    f.from = from();
    f.to = to();
    f.kind = m_kind->currentData().toInt();
    f.partner = m_partner->text();
    f.product = m_product->text();
    const SlipInquiry::Query q = SlipInquiry::slips(f);
    m_model->setQuery(q.sql, q.binds);
    // The loop bound is totalRows(), not the rowCount() used below, so the footer covers every row
    // the query returned. Each pair is the slip's kind code and its amount, which totalsText turns
    // into the footer text.
    QList<QPair<int, Money>> rows;
    for (int i = 0; i < m_model->totalRows(); ++i)
        rows.append({m_model->value(i, u"전표종류"_s).toInt(), Money::fromDb(m_model->value(i, u"거래금액"_s))});
    setFooter(SlipInquiry::totalsText(rows));
    // The lines are cleared first. Selecting row 0 then fires currentRowChanged, and showLines
    // loads that row's lines; with an empty list, the line grid stays empty.
    m_lines->clear();
    if (m_model->rowCount() > 0)
        view()->setCurrentIndex(m_model->index(0, 0));
}

void SlipInquiryScreen::showLines()
{
    // The lines query is keyed by the current row's 작업일자 and 전표번호. With no current row, the grid
    // is cleared instead.
    const QModelIndex i = view()->currentIndex();
    if (!i.isValid()) {
        m_lines->clear();
        return;
    }
    const SlipInquiry::Query q = SlipInquiry::lines(m_model->value(i.row(), u"작업일자"_s).toString(), m_model->value(i.row(), u"전표번호"_s).toString());
    m_lines->setQuery(q.sql, q.binds);
}

QString SlipInquiryScreen::openRow(int row)
{
    // An out-of-range row returns an empty name. So does a row for which SlipOpener opens no
    // widget.
    if (row < 0 || row >= m_model->totalRows())
        return QString();
    const QString date = m_model->value(row, u"작업일자"_s).toString();
    const QString number = m_model->value(row, u"전표번호"_s).toString();
    QWidget *w = SlipOpener::open(date, number);
    return w ? w->objectName() : QString();
}

QList<ListOutputColumn> SlipInquiryScreen::outputColumns() const
{
    // Each entry gives the source field, a type text used for printing, and the spreadsheet
    // header, kind and width. outputRow must yield its values in this same order.
    return {{u"작업일자"_s, u"text(8)"_s, {u"일자"_s, XlsxColumn::Date, 11}},
            {u"전표번호"_s, u"text(6)"_s, {u"전표번호"_s, XlsxColumn::Text, 9}},
            {u"구분"_s, u"text(10)"_s, {u"구분"_s, XlsxColumn::Text, 8}},
            {u"거래처명"_s, u"text(50)"_s, {u"거래처"_s, XlsxColumn::Text, 24}},
            {u"거래금액"_s, u"Money"_s, {u"거래금액"_s, XlsxColumn::Money, 13}},
            {u"현금"_s, u"Money"_s, {u"현금"_s, XlsxColumn::Money, 12}},
            {u"카드"_s, u"Money"_s, {u"카드"_s, XlsxColumn::Money, 12}},
            {u"미대금"_s, u"Money"_s, {u"미대금"_s, XlsxColumn::Money, 12}},
            {u"담당자명"_s, u"text(30)"_s, {u"담당자"_s, XlsxColumn::Text, 10}},
            {u"비고"_s, u"text(100)"_s, {u"비고"_s, XlsxColumn::Text, 30}}};
}

QVariantList SlipInquiryScreen::outputRow(int i) const
{
    // The four amount columns go through money(); every other column goes out as a string.
    return {val(i, "작업일자").toString(), val(i, "전표번호").toString(), val(i, "구분").toString(), val(i, "거래처명").toString(),
            money(i, "거래금액"), money(i, "현금"), money(i, "카드"), money(i, "미대금"), val(i, "담당자명").toString(), val(i, "비고").toString()};
}

void SlipInquiryScreen::print()
{
    // The printed header holds the title, the shop name, and the period followed by the selected
    // kind's text.
    printRows(u"입출전표목록"_s, u"입출전표조회"_s, outputColumns(), [this](int i) { return outputRow(i); },
              {{u"타이틀"_s, u"입 출 전 표 조 회"_s}, {u"매장명"_s, shopName()}, {u"조회기간"_s, periodText() + u"  "_s + m_kind->currentText()}});
}

void SlipInquiryScreen::exportList()
{
    exportRows(u"입출전표조회"_s, u"입출전표조회"_s, outputColumns(), [this](int i) { return outputRow(i); });
}

// ---------------------------------------------------------------- expiry

ExpiryListModel::ExpiryListModel(QObject *parent) : QueryListModel(parent) {}

// today comes from the model and is set by ExpiryScreen::reload before each query.
int ExpiryListModel::daysLeft(int row) const { return SlipInquiry::daysLeft(value(row, u"유효일자"_s).toString(), today); }

QVariant ExpiryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The days column is found by field name rather than position, so moving columns does not
    // break it. Its text is computed here, not read from the query.
    const bool daysColumn = columns().value(index.column()).field == u"남은일수"_s;
    if (daysColumn && role == Qt::DisplayRole) {
        const int d = daysLeft(index.row());
        if (d == INT_MIN)
            return QString();
        // For example, d = -3 shows "3일 지남" and d = 5 shows "5일".
        const QString text = d < 0 ? QString(QString::number(-d) + u"일 지남"_s) : QString(QString::number(d) + u"일"_s);
        return text;
    }
    if (daysColumn && role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The background is returned for every column, so the whole row is tinted. With warnDays 30, d
    // = -1 gets the past colour, d = 0 and d = 30 get the due-soon colour, and d = 31 or an
    // unreadable date gets none.
    if (role == Qt::BackgroundRole) {
        const int d = daysLeft(index.row());
        if (d == INT_MIN)
            return {};
        if (d < 0)
            return QBrush(QColor(0xf8, 0xc8, 0xc8));
        if (d <= warnDays)
            return QBrush(QColor(0xfc, 0xe8, 0xb0));
        return {};
    }
    // All other roles, and all other columns' text, come from the base model.
    return QueryListModel::data(index, role);
}

ExpiryScreen::ExpiryScreen(QWidget *parent)
    : ListScreen(inquirySetup(u"frm유효기간관리"_s, u"유효기간관리"_s, u"유효기간"_s, u"grd유효기간"_s), parent)
{
    // The default period runs from the work date to 90 days after it.
    setPeriod(Clock::workDate(), WorkDate::addDays(Clock::workDate(), 90));
    m_allDates = new QCheckBox(u"기간 전체"_s, this);
    m_allDates->setObjectName(u"chk기간전체"_s);
    addFilter(QString(), m_allDates);
    m_expired = new QCheckBox(u"지난 유효기간 포함"_s, this);
    m_expired->setObjectName(u"chk경과포함"_s);
    m_expired->setChecked(true);
    addFilter(QString(), m_expired);
    m_product = new QLineEdit(this);
    m_product->setObjectName(u"txt상품"_s);
    m_product->setPlaceholderText(u"코드, 바코드 또는 이름"_s);
    m_product->setMinimumWidth(160);
    addFilter(u"상품"_s, m_product);
    m_warn = new QComboBox(this);
    m_warn->setObjectName(u"cbo임박일수"_s);
    // The item at index 2 is 30 days, which matches the model's default warnDays.
    for (int d : {7, 15, 30, 60, 90})
        m_warn->addItem(QString::number(d) + u"일"_s, d);
    m_warn->setCurrentIndex(2);
    addFilter(u"임박"_s, m_warn);
    connect(m_product, &QLineEdit::returnPressed, this, &ExpiryScreen::reload);
    // Checking 기간 전체 disables both date edits; reload then leaves the filter's from and to empty.
    connect(m_allDates, &QCheckBox::toggled, this, [this](bool all) {
        fromEdit()->setEnabled(!all);
        toEdit()->setEnabled(!all);
    });

    // The screen uses its own ExpiryListModel so that data() can compute days left and row tints.
    m_expiries = new ExpiryListModel(this);
    useModel(m_expiries);
    // 남은일수 has no column kind; its text comes from ExpiryListModel::data.
    m_expiries->setColumns({{u"유효일자"_s, u"유효기간"_s, ListColumn::Date},
                            {u"남은일수"_s, u"남은일수"_s},
                            {u"제품코드"_s, u"제품코드"_s},
                            {u"제품명"_s, u"제품명"_s},
                            {u"규격"_s, u"규격"_s},
                            {u"작업일자"_s, u"입고일자"_s, ListColumn::Date},
                            {u"거래처명"_s, u"매입처"_s},
                            {u"수량"_s, u"입고수량"_s, ListColumn::Number},
                            {u"재고수량"_s, u"현재고"_s, ListColumn::Number},
                            {u"유효기간비고"_s, u"비고"_s}});
    StockUi::stretchColumn(view(), 3);
    resize(1000, 640);
    reload();
}

void ExpiryScreen::reload()
{
    SlipInquiry::ExpiryFilter f;
    if (!m_allDates->isChecked()) {
        f.from = from();
        f.to = to();
    }
    f.product = m_product->text();
    f.expired = m_expired->isChecked();
    // today is set before the check below. With the default period and 지난 유효기간 포함 on, from equals
    // today, so from is cleared and past dates come in. A from earlier than today is kept.
    f.today = Clock::workDate();
    // Past dates are asked for with the box, whatever the period says.
    if (f.expired && !f.from.isEmpty() && f.from >= f.today)
        f.from = QString();
    // today and warnDays are set on the model before the query, so the tints and footer counts use
    // the same values as this query.
    m_expiries->today = f.today;
    m_expiries->warnDays = m_warn->currentData().toInt();
    const SlipInquiry::Query q = SlipInquiry::expiries(f);
    m_expiries->setQuery(q.sql, q.binds);
    // past counts rows with d < 0, and soon counts rows with 0 ≤ d ≤ warnDays. Rows with
    // unreadable dates count in neither, though they are in the total.
    int past = 0, soon = 0;
    for (int i = 0; i < m_expiries->totalRows(); ++i) {
        const int d = m_expiries->daysLeft(i);
        if (d != INT_MIN && d < 0)
            ++past;
        else if (d != INT_MIN && d <= m_expiries->warnDays)
            ++soon;
    }
    setFooter(QString::number(m_expiries->totalRows()) + u" 건   지남 "_s + QString::number(past) + u"   임박 "_s + QString::number(soon));
}

// The period text is 전체 when all dates are asked for.
QString ExpiryScreen::periodShown() const { return m_allDates->isChecked() ? u"전체"_s : periodText(); }

QList<ListOutputColumn> ExpiryScreen::outputColumns() const
{
    // 남은일수 goes out as an integer rather than the displayed text. 규격 is shown on screen but is not
    // part of the output.
    return {{u"유효일자"_s, u"text(8)"_s, {u"유효기간"_s, XlsxColumn::Date, 11}},
            {u"남은일수"_s, u"long"_s, {u"남은일수"_s, XlsxColumn::Integer, 9}},
            {u"제품코드"_s, u"text(20)"_s, {u"제품코드"_s, XlsxColumn::Text, 14}},
            {u"제품명"_s, u"text(50)"_s, {u"제품명"_s, XlsxColumn::Text, 30}},
            {u"작업일자"_s, u"text(8)"_s, {u"입고일자"_s, XlsxColumn::Date, 11}},
            {u"거래처명"_s, u"text(50)"_s, {u"매입처"_s, XlsxColumn::Text, 20}},
            {u"수량"_s, u"double"_s, {u"입고수량"_s, XlsxColumn::Number, 10}},
            {u"재고수량"_s, u"double"_s, {u"현재고"_s, XlsxColumn::Number, 10}},
            {u"유효기간비고"_s, u"text(100)"_s, {u"비고"_s, XlsxColumn::Text, 30}}};
}

QVariantList ExpiryScreen::outputRow(int i) const
{
    // An unreadable date gives a null value in the days column. The remark is trimmed before
    // output.
    const int d = m_expiries->daysLeft(i);
    return {val(i, "유효일자").toString(), d == INT_MIN ? QVariant() : QVariant(d), val(i, "제품코드").toString(), val(i, "제품명").toString(),
            val(i, "작업일자").toString(), val(i, "거래처명").toString(), val(i, "수량").toDouble(), val(i, "재고수량").toDouble(),
            val(i, "유효기간비고").toString().trimmed()};
}

void ExpiryScreen::print()
{
    printRows(u"유효기간목록"_s, u"유효기간관리"_s, outputColumns(), [this](int i) { return outputRow(i); },
              {{u"타이틀"_s, u"유 효 기 간 목 록"_s}, {u"매장명"_s, shopName()}, {u"조회기간"_s, periodShown()}});
}

void ExpiryScreen::exportList()
{
    // The period text is handed to the export together with the rows.
    exportRows(u"유효기간관리"_s, u"유효기간 목록"_s, outputColumns(), [this](int i) { return outputRow(i); }, periodShown());
}
