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
QString periodText(QDateEdit *from, QDateEdit *to)
{
    return WorkDate::show(StockUi::dateOf(from)) + u" ~ "_s + WorkDate::show(StockUi::dateOf(to));
}

// A list of an inquiry screen, printed through its report form and exported
// as a workbook from the same rows.
struct ListOutput
{
    struct Column
    {
        QString field;     // column of the temporary table
        QString printType; // its type there: "text(8)", "Money", "double", ...
        XlsxColumn xlsx;
    };
    QList<Column> columns;
    QueryListModel *model = nullptr;
    std::function<QVariantList(int row)> row;

    void print(const QString &reportFile, const QString &windowTitle, const Formulas &formulas) const
    {
        model->fetchAll();
        ReportRequest rq;
        rq.reportFile = reportFile;
        rq.windowTitle = windowTitle;
        QStringList cols;
        for (const Column &c : columns)
            cols << c.field + u" "_s + c.printType;
        rq.columns = cols.join(u", "_s);
        for (int i = 0; i < model->totalRows(); ++i)
            rq.rows << row(i);
        rq.formulas = formulas;
        Report::run(rq);
    }

    void exportList(const QString &fileBase, const QString &title, const QString &info) const
    {
        QList<XlsxColumn> cols;
        for (const Column &c : columns)
            cols << c.xlsx;
        const int n = model->totalRows();
        const auto rowOf = row;
        XlsxExport::run(
            fileBase, title, cols,
            [rowOf, n](XlsxRowSink &sink) {
                for (int i = 0; i < n; ++i)
                    if (!sink.add(rowOf(i)))
                        return false;
                return true;
            },
            n, info);
    }
};

ListOutput slipList(QueryListModel *m)
{
    ListOutput out;
    out.model = m;
    out.columns = {{u"작업일자"_s, u"text(8)"_s, {u"일자"_s, XlsxColumn::Date, 11}},
                   {u"전표번호"_s, u"text(6)"_s, {u"전표번호"_s, XlsxColumn::Text, 9}},
                   {u"구분"_s, u"text(10)"_s, {u"구분"_s, XlsxColumn::Text, 8}},
                   {u"거래처명"_s, u"text(50)"_s, {u"거래처"_s, XlsxColumn::Text, 24}},
                   {u"거래금액"_s, u"Money"_s, {u"거래금액"_s, XlsxColumn::Money, 13}},
                   {u"현금"_s, u"Money"_s, {u"현금"_s, XlsxColumn::Money, 12}},
                   {u"카드"_s, u"Money"_s, {u"카드"_s, XlsxColumn::Money, 12}},
                   {u"미대금"_s, u"Money"_s, {u"미대금"_s, XlsxColumn::Money, 12}},
                   {u"담당자명"_s, u"text(30)"_s, {u"담당자"_s, XlsxColumn::Text, 10}},
                   {u"비고"_s, u"text(100)"_s, {u"비고"_s, XlsxColumn::Text, 30}}};
    out.row = [m](int i) {
        auto v = [&](const char *f) { return m->value(i, QString::fromUtf8(f)); };
        auto money = [&](const char *f) { return QVariant::fromValue(Money::fromDb(v(f))); };
        return QVariantList{v("작업일자").toString(), v("전표번호").toString(), v("구분").toString(), v("거래처명").toString(), money("거래금액"),
                            money("현금"), money("카드"), money("미대금"), v("담당자명").toString(), v("비고").toString()};
    };
    return out;
}

ListOutput expiryList(ExpiryListModel *m)
{
    ListOutput out;
    out.model = m;
    out.columns = {{u"유효일자"_s, u"text(8)"_s, {u"유효기간"_s, XlsxColumn::Date, 11}},
                   {u"남은일수"_s, u"long"_s, {u"남은일수"_s, XlsxColumn::Integer, 9}},
                   {u"제품코드"_s, u"text(20)"_s, {u"제품코드"_s, XlsxColumn::Text, 14}},
                   {u"제품명"_s, u"text(50)"_s, {u"제품명"_s, XlsxColumn::Text, 30}},
                   {u"작업일자"_s, u"text(8)"_s, {u"입고일자"_s, XlsxColumn::Date, 11}},
                   {u"거래처명"_s, u"text(50)"_s, {u"매입처"_s, XlsxColumn::Text, 20}},
                   {u"수량"_s, u"double"_s, {u"입고수량"_s, XlsxColumn::Number, 10}},
                   {u"재고수량"_s, u"double"_s, {u"현재고"_s, XlsxColumn::Number, 10}},
                   {u"유효기간비고"_s, u"text(100)"_s, {u"비고"_s, XlsxColumn::Text, 30}}};
    out.row = [m](int i) {
        auto v = [&](const char *f) { return m->value(i, QString::fromUtf8(f)); };
        const int d = m->daysLeft(i);
        return QVariantList{v("유효일자").toString(), d == INT_MIN ? QVariant() : QVariant(d), v("제품코드").toString(), v("제품명").toString(),
                            v("작업일자").toString(), v("거래처명").toString(), v("수량").toDouble(), v("재고수량").toDouble(),
                            v("유효기간비고").toString().trimmed()};
    };
    return out;
}
}

// ---------------------------------------------------------------- slip inquiry

SlipInquiryScreen::SlipInquiryScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm입출전표조회"_s);
    setWindowTitle(u"입출전표조회"_s);
    auto *lay = new QVBoxLayout(this);
    auto *box = new QGroupBox(u"조회조건"_s, this);
    auto *row = new QHBoxLayout(box);
    row->addWidget(new QLabel(u"기간"_s, box));
    m_from = StockUi::dateEdit(box, u"dtp시작일자"_s, WorkDate::addDays(Clock::workDate(), -7));
    m_to = StockUi::dateEdit(box, u"dtp종료일자"_s, Clock::workDate());
    row->addWidget(m_from);
    row->addWidget(new QLabel(u"~"_s, box));
    row->addWidget(m_to);
    row->addWidget(new QLabel(u"구분"_s, box));
    m_kind = new QComboBox(box);
    m_kind->setObjectName(u"cbo전표종류"_s);
    m_kind->addItem(u"전체"_s, -1);
    for (const auto &k : QList<QPair<QString, int>>{{u"매입"_s, 0}, {u"매출"_s, 1}, {u"반입"_s, 2}, {u"반출"_s, 3}, {u"조입"_s, 4},
                                                     {u"조출"_s, 5}, {u"수금"_s, 6}, {u"결제"_s, 7}, {u"조정금액"_s, 8}})
        m_kind->addItem(k.first, k.second);
    row->addWidget(m_kind);
    row->addWidget(new QLabel(u"거래처"_s, box));
    m_partner = new QLineEdit(box);
    m_partner->setObjectName(u"txt거래처"_s);
    m_partner->setPlaceholderText(u"코드 또는 이름"_s);
    row->addWidget(m_partner, 1);
    row->addWidget(new QLabel(u"상품"_s, box));
    m_product = new QLineEdit(box);
    m_product->setObjectName(u"txt상품"_s);
    m_product->setPlaceholderText(u"코드, 바코드 또는 이름"_s);
    row->addWidget(m_product, 1);
    lay->addWidget(box);
    for (QLineEdit *e : {m_partner, m_product})
        connect(e, &QLineEdit::returnPressed, this, &SlipInquiryScreen::reload);

    auto *split = new QSplitter(Qt::Vertical, this);
    m_slips = new QueryListModel(this);
    m_slips->setColumns({{u"작업일자"_s, u"일자"_s, ListColumn::Date},
                         {u"전표번호"_s, u"전표번호"_s},
                         {u"구분"_s, u"구분"_s},
                         {u"거래처명"_s, u"거래처"_s},
                         {u"거래금액"_s, u"거래금액"_s, ListColumn::Money},
                         {u"현금"_s, u"현금"_s, ListColumn::Money},
                         {u"카드"_s, u"카드"_s, ListColumn::Money},
                         {u"미대금"_s, u"미대금"_s, ListColumn::Money},
                         {u"담당자명"_s, u"담당자"_s},
                         {u"비고"_s, u"비고"_s}});
    m_slipView = new QTableView(split);
    m_slipView->setObjectName(u"grd전표"_s);
    m_slipView->setModel(m_slips);
    StockUi::setupTable(m_slipView, false);
    m_slipView->setSortingEnabled(true);
    m_slipView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    StockUi::stretchColumn(m_slipView, 3);
    connect(m_slipView, &QTableView::activated, this, [this](const QModelIndex &i) { openRow(i.row()); });
    connect(m_slipView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &SlipInquiryScreen::showLines);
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
    m_lineView = new QTableView(split);
    m_lineView->setObjectName(u"grd상품"_s);
    m_lineView->setModel(m_lines);
    StockUi::setupTable(m_lineView, false);
    StockUi::stretchColumn(m_lineView, 2);
    m_lineView->setColumnWidth(0, 44);
    split->addWidget(m_slipView);
    split->addWidget(m_lineView);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    lay->addWidget(split, 1);

    auto *cmds = new QHBoxLayout;
    cmds->addWidget(UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F8), [this] { reload(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd전표열기"_s, u"전표열기"_s, QKeySequence(Qt::Key_F4), [this] {
        const QModelIndex i = m_slipView->currentIndex();
        if (i.isValid())
            openRow(i.row());
    }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd인쇄"_s, u"인쇄"_s, QKeySequence(Qt::Key_F7), [this] { print(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd엑셀"_s, u"엑셀"_s, QKeySequence(Qt::Key_F9), [this] { exportList(); }, UiStyle::KeyLook::Slip));
    m_totals = new QLabel(this);
    m_totals->setObjectName(u"lbl합계"_s);
    cmds->addWidget(m_totals, 1, Qt::AlignRight);
    cmds->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(), [this] { UiStyle::closeScreen(this); }, UiStyle::KeyLook::Slip));
    lay->addLayout(cmds);
    resize(1000, 660);
    reload();
}

void SlipInquiryScreen::reload()
{
    SlipInquiry::Filter f;
    f.from = StockUi::dateOf(m_from);
    f.to = StockUi::dateOf(m_to);
    f.kind = m_kind->currentData().toInt();
    f.partner = m_partner->text();
    f.product = m_product->text();
    const SlipInquiry::Query q = SlipInquiry::slips(f);
    m_slips->setQuery(q.sql, q.binds);
    QList<QPair<int, Money>> rows;
    for (int i = 0; i < m_slips->totalRows(); ++i)
        rows.append({m_slips->value(i, u"전표종류"_s).toInt(), Money::fromDb(m_slips->value(i, u"거래금액"_s))});
    m_totals->setText(SlipInquiry::totalsText(rows));
    m_lines->clear();
    if (m_slips->rowCount() > 0)
        m_slipView->setCurrentIndex(m_slips->index(0, 0));
}

void SlipInquiryScreen::showLines()
{
    const QModelIndex i = m_slipView->currentIndex();
    if (!i.isValid()) {
        m_lines->clear();
        return;
    }
    const SlipInquiry::Query q = SlipInquiry::lines(m_slips->value(i.row(), u"작업일자"_s).toString(), m_slips->value(i.row(), u"전표번호"_s).toString());
    m_lines->setQuery(q.sql, q.binds);
}

QString SlipInquiryScreen::openRow(int row)
{
    if (row < 0 || row >= m_slips->totalRows())
        return QString();
    const QString date = m_slips->value(row, u"작업일자"_s).toString();
    const QString number = m_slips->value(row, u"전표번호"_s).toString();
    QWidget *w = SlipOpener::open(date, number);
    return w ? w->objectName() : QString();
}

void SlipInquiryScreen::print()
{
    slipList(m_slips).print(u"입출전표목록"_s, u"입출전표조회"_s,
                            {{u"타이틀"_s, u"입 출 전 표 조 회"_s},
                             {u"매장명"_s, settings().store.text(u"OfficeName"_s)},
                             {u"조회기간"_s, periodText(m_from, m_to) + u"  "_s + m_kind->currentText()}});
}

void SlipInquiryScreen::exportList() { slipList(m_slips).exportList(u"입출전표조회"_s, u"입출전표조회"_s, periodText(m_from, m_to)); }

// ---------------------------------------------------------------- expiry

ExpiryListModel::ExpiryListModel(QObject *parent) : QueryListModel(parent) {}

int ExpiryListModel::daysLeft(int row) const { return SlipInquiry::daysLeft(value(row, u"유효일자"_s).toString(), today); }

QVariant ExpiryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const bool daysColumn = columns().value(index.column()).field == u"남은일수"_s;
    if (daysColumn && role == Qt::DisplayRole) {
        const int d = daysLeft(index.row());
        if (d == INT_MIN)
            return QString();
        const QString text = d < 0 ? QString(QString::number(-d) + u"일 지남"_s) : QString(QString::number(d) + u"일"_s);
        return text;
    }
    if (daysColumn && role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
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
    return QueryListModel::data(index, role);
}

ExpiryScreen::ExpiryScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm유효기간관리"_s);
    setWindowTitle(u"유효기간관리"_s);
    auto *lay = new QVBoxLayout(this);
    auto *box = new QGroupBox(u"조회조건"_s, this);
    auto *row = new QHBoxLayout(box);
    row->addWidget(new QLabel(u"유효기간"_s, box));
    m_from = StockUi::dateEdit(box, u"dtp시작일자"_s, Clock::workDate());
    m_to = StockUi::dateEdit(box, u"dtp종료일자"_s, WorkDate::addDays(Clock::workDate(), 90));
    row->addWidget(m_from);
    row->addWidget(new QLabel(u"~"_s, box));
    row->addWidget(m_to);
    m_allDates = new QCheckBox(u"기간 전체"_s, box);
    m_allDates->setObjectName(u"chk기간전체"_s);
    row->addWidget(m_allDates);
    m_expired = new QCheckBox(u"지난 유효기간 포함"_s, box);
    m_expired->setObjectName(u"chk경과포함"_s);
    m_expired->setChecked(true);
    row->addWidget(m_expired);
    row->addWidget(new QLabel(u"상품"_s, box));
    m_product = new QLineEdit(box);
    m_product->setObjectName(u"txt상품"_s);
    m_product->setPlaceholderText(u"코드, 바코드 또는 이름"_s);
    row->addWidget(m_product, 1);
    row->addWidget(new QLabel(u"임박"_s, box));
    m_warn = new QComboBox(box);
    m_warn->setObjectName(u"cbo임박일수"_s);
    for (int d : {7, 15, 30, 60, 90})
        m_warn->addItem(QString::number(d) + u"일"_s, d);
    m_warn->setCurrentIndex(2);
    row->addWidget(m_warn);
    lay->addWidget(box);
    connect(m_product, &QLineEdit::returnPressed, this, &ExpiryScreen::reload);
    connect(m_allDates, &QCheckBox::toggled, this, [this](bool all) {
        m_from->setEnabled(!all);
        m_to->setEnabled(!all);
    });

    m_model = new ExpiryListModel(this);
    m_model->setColumns({{u"유효일자"_s, u"유효기간"_s, ListColumn::Date},
                         {u"남은일수"_s, u"남은일수"_s},
                         {u"제품코드"_s, u"제품코드"_s},
                         {u"제품명"_s, u"제품명"_s},
                         {u"규격"_s, u"규격"_s},
                         {u"작업일자"_s, u"입고일자"_s, ListColumn::Date},
                         {u"거래처명"_s, u"매입처"_s},
                         {u"수량"_s, u"입고수량"_s, ListColumn::Number},
                         {u"재고수량"_s, u"현재고"_s, ListColumn::Number},
                         {u"유효기간비고"_s, u"비고"_s}});
    m_view = new QTableView(this);
    m_view->setObjectName(u"grd유효기간"_s);
    m_view->setModel(m_model);
    StockUi::setupTable(m_view, false);
    StockUi::stretchColumn(m_view, 3);
    lay->addWidget(m_view, 1);

    auto *cmds = new QHBoxLayout;
    cmds->addWidget(UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F8), [this] { reload(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd인쇄"_s, u"인쇄"_s, QKeySequence(Qt::Key_F7), [this] { print(); }, UiStyle::KeyLook::Slip));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd엑셀"_s, u"엑셀"_s, QKeySequence(Qt::Key_F9), [this] { exportList(); }, UiStyle::KeyLook::Slip));
    m_totals = new QLabel(this);
    m_totals->setObjectName(u"lbl합계"_s);
    cmds->addWidget(m_totals, 1, Qt::AlignRight);
    cmds->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(), [this] { UiStyle::closeScreen(this); }, UiStyle::KeyLook::Slip));
    lay->addLayout(cmds);
    resize(1000, 640);
    reload();
}

void ExpiryScreen::reload()
{
    SlipInquiry::ExpiryFilter f;
    if (!m_allDates->isChecked()) {
        f.from = StockUi::dateOf(m_from);
        f.to = StockUi::dateOf(m_to);
    }
    f.product = m_product->text();
    f.expired = m_expired->isChecked();
    f.today = Clock::workDate();
    // Past dates are asked for with the box, whatever the period says.
    if (f.expired && !f.from.isEmpty() && f.from >= f.today)
        f.from = QString();
    m_model->today = f.today;
    m_model->warnDays = m_warn->currentData().toInt();
    const SlipInquiry::Query q = SlipInquiry::expiries(f);
    m_model->setQuery(q.sql, q.binds);
    int past = 0, soon = 0;
    for (int i = 0; i < m_model->totalRows(); ++i) {
        const int d = m_model->daysLeft(i);
        if (d != INT_MIN && d < 0)
            ++past;
        else if (d != INT_MIN && d <= m_model->warnDays)
            ++soon;
    }
    m_totals->setText(QString::number(m_model->totalRows()) + u" 건   지남 "_s + QString::number(past) + u"   임박 "_s + QString::number(soon));
}

QString ExpiryScreen::periodShown() const { return m_allDates->isChecked() ? u"전체"_s : periodText(m_from, m_to); }

void ExpiryScreen::print()
{
    expiryList(m_model).print(u"유효기간목록"_s, u"유효기간관리"_s,
                              {{u"타이틀"_s, u"유 효 기 간 목 록"_s},
                               {u"매장명"_s, settings().store.text(u"OfficeName"_s)},
                               {u"조회기간"_s, periodShown()}});
}

void ExpiryScreen::exportList() { expiryList(m_model).exportList(u"유효기간관리"_s, u"유효기간 목록"_s, periodShown()); }
