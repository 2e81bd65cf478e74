#include "closing/ui/SummaryScreen.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ui/UiStyle.h"
#include "reports/Report.h"
#include "slips/ui/SlipWidgets.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- rows model

void RecordRowsModel::setRows(const QList<QSqlRecord> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

QVariant RecordRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const ListColumn &c = m_columns.at(index.column());
    const QVariant v = m_rows.at(index.row()).value(c.field);
    if (role == Qt::DisplayRole)
        return QueryListModel::display(v, c.kind);
    if (role == Qt::TextAlignmentRole && c.kind != ListColumn::Text && c.kind != ListColumn::Date)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant RecordRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------- frame

SummaryFrame::SummaryFrame(const QString &formName, const QString &title, QWidget *parent) : QWidget(parent)
{
    setObjectName(formName);
    setWindowTitle(title);
    auto *root = new QVBoxLayout(this);
    auto *box = new QGroupBox(u"조회조건"_s, this);
    m_filterRow = new QHBoxLayout(box);
    const QDate today = Clock::today();
    auto date = [box](const QString &name, const QDate &d) {
        auto *e = new QDateEdit(d, box);
        e->setObjectName(name);
        e->setDisplayFormat(u"yyyy-MM-dd"_s);
        e->setCalendarPopup(true);
        e->setMinimumWidth(120);
        return e;
    };
    m_from = date(u"dtp시작일자"_s, today);
    m_to = date(u"dtp종료일자"_s, today);
    auto *l = new QLabel(u"조회기간"_s, box);
    l->setBuddy(m_from);
    m_filterRow->addWidget(l);
    m_filterRow->addWidget(m_from);
    m_filterRow->addWidget(new QLabel(u"~"_s, box));
    m_filterRow->addWidget(m_to);
    m_filterRow->addSpacing(16);
    root->addWidget(box);
    m_body = new QVBoxLayout;
    root->addLayout(m_body, 1);
    m_commands = new QHBoxLayout;
    m_commands->addWidget(UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F8), [this] { reload(); }));
    m_commands->addStretch();
    m_commands->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(), [this] { UiStyle::closeScreen(this); }));
    root->addLayout(m_commands);
    setMinimumSize(760, 480);
}

QString SummaryFrame::from() const { return WorkDate::fromDate(m_from->date()); }
QString SummaryFrame::to() const { return WorkDate::fromDate(m_to->date()); }

void SummaryFrame::setPeriod(const QString &from, const QString &to)
{
    m_from->setDate(WorkDate::toDate(from));
    m_to->setDate(WorkDate::toDate(to));
}

QTableView *SummaryFrame::makeView(QAbstractItemModel *model, const QString &name)
{
    auto *v = new QTableView(this);
    v->setObjectName(name);
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setAlternatingRowColors(true);
    v->verticalHeader()->setVisible(false);
    v->verticalHeader()->setDefaultSectionSize(26);
    v->horizontalHeader()->setDefaultSectionSize(96);
    v->horizontalHeader()->setStretchLastSection(true);
    return v;
}

// ---------------------------------------------------------------- sales before closing

namespace {
const char *const figureNames[] = {"매출", "반품", "순매출", "현금", "카드", "할인", "외상", "수금", "지급", "매입", "반출", "이익금"};

Money figureOf(const OpenDayFigures &f, const QString &n)
{
    const Money OpenDayFigures::*fields[] = {&OpenDayFigures::매출, &OpenDayFigures::반품, &OpenDayFigures::순매출, &OpenDayFigures::현금,
                                             &OpenDayFigures::카드, &OpenDayFigures::할인, &OpenDayFigures::외상, &OpenDayFigures::수금,
                                             &OpenDayFigures::지급, &OpenDayFigures::매입, &OpenDayFigures::반출, &OpenDayFigures::이익금};
    for (int i = 0; i < 12; ++i)
        if (n == QString::fromUtf8(figureNames[i]))
            return f.*fields[i];
    return {};
}
}

OpenSalesSummaryScreen::OpenSalesSummaryScreen(QWidget *parent)
    : SummaryFrame(u"frm판매집계_마감전"_s, u"판매집계(마감전)"_s, parent)
{
    filterRow()->addStretch();
    auto *box = new QGroupBox(u"마감전 집계"_s, this);
    auto *grid = new QGridLayout(box);
    const QStringList captions{u"매출"_s, u"반품(반입)"_s, u"순매출"_s, u"현금"_s, u"카드"_s, u"할인"_s,
                               u"외상(미수)"_s, u"수금"_s, u"지급"_s, u"매입"_s, u"반출"_s, u"이익금"_s};
    QFont big = font();
    big.setPointSizeF(big.pointSizeF() * 1.25);
    for (int i = 0; i < 12; ++i) {
        const QString name = QString::fromUtf8(figureNames[i]);
        auto *cap = new QLabel(captions.at(i), box);
        auto *val = new QLabel(u"0"_s, box);
        val->setObjectName(u"lbl"_s + name);
        val->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        val->setFont(big);
        val->setFrameShape(QFrame::StyledPanel);
        val->setMinimumWidth(140);
        val->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(cap, i / 4, (i % 4) * 2);
        grid->addWidget(val, i / 4, (i % 4) * 2 + 1);
        m_labels << qMakePair(name, val);
    }
    body()->addWidget(box);
    auto *caption = new QLabel(u"판매자별 집계"_s, this);
    body()->addWidget(caption);
    m_sellers = new RecordRowsModel(this);
    m_sellers->setColumns({{u"담당코드"_s, u"코드"_s, ListColumn::Text},
                           {u"담당자명"_s, u"판매자"_s, ListColumn::Text},
                           {u"매출금액"_s, u"매출"_s, ListColumn::Money},
                           {u"매출할인"_s, u"할인"_s, ListColumn::Money},
                           {u"미수"_s, u"미수"_s, ListColumn::Money},
                           {u"판매이익"_s, u"판매이익"_s, ListColumn::Money}});
    QTableView *v = makeView(m_sellers, u"grd판매자"_s);
    v->setColumnWidth(1, 160);
    v->setColumnWidth(2, 130);
    v->setColumnWidth(3, 120);
    v->setColumnWidth(4, 120);
    body()->addWidget(v, 1);
    commands()->insertWidget(1, UiStyle::keyButton(this, u"cmd인쇄"_s, u"인쇄"_s, QKeySequence(Qt::Key_F7), [this] { print(); }));
    reload();
}

QString OpenSalesSummaryScreen::figureText(const QString &name) const
{
    for (const auto &p : m_labels)
        if (p.first == name)
            return p.second->text();
    return {};
}

void OpenSalesSummaryScreen::reload()
{
    if (from() > to()) {
        inform(u"입력오류"_s, u"시작일자가 종료일자보다 늦습니다."_s);
        return;
    }
    m_figures = SummaryData::openDayFigures(from(), to());
    for (const auto &p : m_labels)
        p.second->setText(figureOf(m_figures, p.first).format());
    m_sellers->setRows(SummaryData::sellers(from(), to()));
}

void OpenSalesSummaryScreen::print()
{
    const ReportRequest rq = SummaryData::openDayReport(from(), to(), settings().store.text(u"OfficeName"_s));
    if (rq.rows.isEmpty()) {
        inform(u"출력오류"_s, u"출력할 목록이 없습니다"_s);
        return;
    }
    Report::run(rq);
}

// ---------------------------------------------------------------- in/out per product

ProductMovesScreen::ProductMovesScreen(QWidget *parent) : SummaryFrame(u"frm상품별입출조회"_s, u"상품별입출조회"_s, parent)
{
    auto *l = new QLabel(u"상품(코드/바코드/상품명)"_s, this);
    m_product = new QLineEdit(this);
    m_product->setObjectName(u"txt상품"_s);
    m_product->setMinimumWidth(160);
    l->setBuddy(m_product);
    m_name = new QLabel(this);
    m_name->setObjectName(u"lbl상품명"_s);
    filterRow()->addWidget(l);
    filterRow()->addWidget(m_product);
    filterRow()->addWidget(m_name, 1);
    connect(m_product, &QLineEdit::returnPressed, this, [this] { reload(); });
    m_model = new RecordRowsModel(this);
    m_model->setColumns({{u"작업일자"_s, u"일자"_s, ListColumn::Date},
                         {u"전표번호"_s, u"전표번호"_s, ListColumn::Text},
                         {u"종류"_s, u"구분"_s, ListColumn::Text},
                         {u"거래처명"_s, u"거래처"_s, ListColumn::Text},
                         {u"입고"_s, u"입고수량"_s, ListColumn::Number},
                         {u"출고"_s, u"출고수량"_s, ListColumn::Number},
                         {u"단가"_s, u"단가"_s, ListColumn::Money},
                         {u"현재고"_s, u"재고"_s, ListColumn::Number}});
    QTableView *v = makeView(m_model, u"grd입출"_s);
    v->setColumnWidth(3, 200);
    body()->addWidget(v, 1);
    m_footer = new QLabel(this);
    m_footer->setObjectName(u"lbl합계"_s);
    m_footer->setFrameShape(QFrame::StyledPanel);
    m_footer->setMargin(4);
    body()->addWidget(m_footer);
    setFocusProxy(m_product);
}

void ProductMovesScreen::reload()
{
    if (from() > to()) {
        inform(u"입력오류"_s, u"시작일자가 종료일자보다 늦습니다."_s);
        return;
    }
    bool many = false;
    QString code = SummaryData::findProduct(m_product->text(), &many);
    if (code.isEmpty() && many) {
        PickDialog d(u"상품검색"_s,
                     {{u"제품코드"_s, u"코드"_s, ListColumn::Text},
                      {u"바코드"_s, u"바코드"_s, ListColumn::Text},
                      {u"제품명"_s, u"제품명"_s, ListColumn::Text},
                      {u"재고수량"_s, u"재고"_s, ListColumn::Number}},
                     [](QueryListModel *m, const QString &name) {
                         m->setQuery(u"SELECT 제품코드, 바코드, 제품명, 재고수량 FROM 사용상품 WHERE COALESCE(Del_Chk, 0) = 0 AND 제품명 LIKE ?"_s
                                         + Db::likeEscapeClause() + u" ORDER BY 제품명 LIMIT 2000"_s,
                                     {Db::likeContains(name)});
                     },
                     this);
        d.setObjectName(u"frm상품검색"_s);
        if (!d.pick(m_product->text().trimmed())) {
            m_product->setFocus();
            return;
        }
        code = d.value(u"제품코드"_s).toString();
        m_product->setText(code);
    }
    if (code.isEmpty()) {
        m_model->setRows({});
        m_name->clear();
        m_footer->clear();
        inform(u"상품선택"_s, u"해당 상품이 없습니다."_s);
        m_product->setFocus();
        m_product->selectAll();
        return;
    }
    m_name->setText(code + u"  "_s
                    + Db::scalar(u"SELECT 제품명 FROM 사용상품 WHERE 제품코드 = ?"_s, {code}).toString());
    const QList<QSqlRecord> rows = SummaryData::productMoves(code, from(), to());
    m_model->setRows(rows);
    double in = 0, out = 0;
    for (const QSqlRecord &r : rows) {
        in += r.value(u"입고"_s).toDouble();
        out += r.value(u"출고"_s).toDouble();
    }
    const QString last = rows.isEmpty() ? u"-"_s : QString::number(rows.last().value(u"현재고"_s).toDouble(), 'g', 12);
    m_footer->setText(u"합 계 :  "_s + QString::number(rows.size()) + u" 건,  입고 "_s + QString::number(in, 'g', 12) + u",  출고 "_s
                      + QString::number(out, 'g', 12) + u",  최종재고 "_s + last);
}

// ---------------------------------------------------------------- receiving

ReceivingScreen::ReceivingScreen(QWidget *parent) : SummaryFrame(u"frm입고현황"_s, u"입고현황"_s, parent)
{
    auto *l = new QLabel(u"매입거래처(코드/상호)"_s, this);
    m_supplier = new QLineEdit(this);
    m_supplier->setObjectName(u"txt거래처코드"_s);
    m_supplier->setPlaceholderText(u"전체"_s);
    l->setBuddy(m_supplier);
    filterRow()->addWidget(l);
    filterRow()->addWidget(m_supplier);
    filterRow()->addStretch();
    connect(m_supplier, &QLineEdit::returnPressed, this, [this] { reload(); });
    m_suppliers = new QueryListModel(this);
    m_suppliers->setColumns({{u"거래처코드"_s, u"거래처코드"_s, ListColumn::Text},
                             {u"거래처명"_s, u"거래처명"_s, ListColumn::Text},
                             {u"매입금액"_s, u"매입"_s, ListColumn::Money},
                             {u"반출금액"_s, u"반출"_s, ListColumn::Money},
                             {u"순매입"_s, u"순매입"_s, ListColumn::Money},
                             {u"결제"_s, u"결제"_s, ListColumn::Money},
                             {u"미대금"_s, u"미결제"_s, ListColumn::Money},
                             {u"건수"_s, u"건수"_s, ListColumn::Integer}});
    m_supplierView = makeView(m_suppliers, u"grd거래처"_s);
    m_supplierView->setColumnWidth(1, 180);
    body()->addWidget(m_supplierView, 3);
    m_footer = new QLabel(this);
    m_footer->setObjectName(u"lbl합계"_s);
    m_footer->setFrameShape(QFrame::StyledPanel);
    m_footer->setMargin(4);
    body()->addWidget(m_footer);
    m_slips = new QueryListModel(this);
    m_slips->setColumns({{u"작업일자"_s, u"일자"_s, ListColumn::Date},
                         {u"전표번호"_s, u"전표번호"_s, ListColumn::Text},
                         {u"종류"_s, u"구분"_s, ListColumn::Text},
                         {u"거래금액"_s, u"거래금액"_s, ListColumn::Money},
                         {u"현금"_s, u"현금"_s, ListColumn::Money},
                         {u"카드"_s, u"카드"_s, ListColumn::Money},
                         {u"송금"_s, u"송금"_s, ListColumn::Money},
                         {u"할인"_s, u"할인"_s, ListColumn::Money},
                         {u"미대금"_s, u"미결제"_s, ListColumn::Money},
                         {u"비고"_s, u"비고"_s, ListColumn::Text}});
    body()->addWidget(makeView(m_slips, u"grd전표"_s), 2);
    connect(m_supplierView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) { showSlips(cur.isValid() ? cur.row() : -1); });
    setFocusProxy(m_supplier);
    reload();
}

void ReceivingScreen::reload()
{
    if (from() > to()) {
        inform(u"입력오류"_s, u"시작일자가 종료일자보다 늦습니다."_s);
        return;
    }
    const SummaryQuery q = SummaryData::receivingBySupplier(from(), to(), m_supplier->text());
    if (!m_suppliers->setQuery(q.sql, q.binds))
        inform(u"조회오류"_s, u"목록을 읽지 못했습니다. 오류기록을 확인하십시오."_s, MsgIcon::Warning);
    Money buy, ret, net, open;
    for (int i = 0; i < m_suppliers->totalRows(); ++i) {
        buy += Money::fromDb(m_suppliers->value(i, u"매입금액"_s));
        ret += Money::fromDb(m_suppliers->value(i, u"반출금액"_s));
        net += Money::fromDb(m_suppliers->value(i, u"순매입"_s));
        open += Money::fromDb(m_suppliers->value(i, u"미대금"_s));
    }
    m_footer->setText(u"합 계 :  "_s + QString::number(m_suppliers->totalRows()) + u" 거래처,  매입 "_s + buy.format() + u",  반출 "_s
                      + ret.format() + u",  순매입 "_s + net.format() + u",  미결제 "_s + open.format());
    if (m_suppliers->totalRows() > 0)
        m_supplierView->setCurrentIndex(m_suppliers->index(0, 0));
    else
        m_slips->clear();
}

void ReceivingScreen::showSlips(int row)
{
    if (row < 0 || row >= m_suppliers->totalRows()) {
        m_slips->clear();
        return;
    }
    const SummaryQuery q = SummaryData::receivingSlips(m_suppliers->value(row, u"거래처코드"_s).toString(), from(), to());
    m_slips->setQuery(q.sql, q.binds);
}
