#include "invoices/ui/InvoiceListScreen.h"
#include "slips/ui/SlipWidgets.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/Shell.h"
#include "core/ui/UiStyle.h"
#include "invoices/cls세금계산서.h"
#include "invoices/ui/InvoiceScreen.h"
#include "partners/ui/PartnerUi.h"
#include "reports/XlsxExport.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- screen

InvoiceListScreen::InvoiceListScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm세금계산서조회"_s);
    setWindowTitle(u"세금계산서조회"_s);
    auto *lay = new QVBoxLayout(this);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(u"작성일자"_s, this));
    m_from = StockUi::dateEdit(this, u"dtp시작일자"_s, WorkDate::fromDate(PartnerUi::monthStart()));
    m_to = StockUi::dateEdit(this, u"dtp종료일자"_s, Clock::workDate());
    search->addWidget(m_from);
    search->addWidget(new QLabel(u"~"_s, this));
    search->addWidget(m_to);
    m_key = new QComboBox(this);
    m_key->setObjectName(u"cbo검색구분"_s);
    m_key->addItems({u"기간 전체"_s, u"상호 (기간)"_s, u"성명 (전체 기간)"_s, u"상호"_s, u"성명"_s, u"거래처 구분"_s});
    search->addWidget(m_key);
    m_side = new QComboBox(this);
    m_side->setObjectName(u"cbo거래구분"_s);
    m_side->addItem(u"매입거래처"_s, 0);
    m_side->addItem(u"매출거래처"_s, 1);
    m_side->addItem(u"직영점"_s, 2);
    m_side->addItem(u"고객"_s, 3);
    m_side->setCurrentIndex(1);
    m_side->setEnabled(false);
    search->addWidget(m_side);
    m_text = new QLineEdit(this);
    m_text->setObjectName(u"txt검색어"_s);
    m_text->setPlaceholderText(u"상호 또는 성명"_s);
    search->addWidget(m_text, 1);
    connect(m_key, &QComboBox::currentIndexChanged, this, [this](int k) {
        m_side->setEnabled(k == cls세금계산서::검색_거래구분);
        m_text->setEnabled(k != cls세금계산서::검색_기간 && k != cls세금계산서::검색_거래구분);
    });
    m_text->setEnabled(false);
    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        reload();
        m_view->setFocus();
    });
    lay->addLayout(search);

    m_list = new QueryListModel(this);
    m_list->setColumns({{u"작성일자"_s, u"작성일자"_s, ListColumn::Date},
                        {u"전표번호"_s, u"번호"_s},
                        {u"상호"_s, u"상호"_s},
                        {u"등록번호"_s, u"등록번호"_s},
                        {u"성명"_s, u"성명"_s},
                        {u"전화번호"_s, u"전화번호"_s},
                        {u"공급가"_s, u"공급가액"_s, ListColumn::Money},
                        {u"세액"_s, u"세액"_s, ListColumn::Money},
                        {u"합계금액"_s, u"합계금액"_s, ListColumn::Money},
                        {u"외상미수"_s, u"외상미수"_s, ListColumn::Money},
                        {u"비고"_s, u"비고"_s}});
    m_ticks = new TickProxy(this, u"작성일자"_s);
    m_ticks->setSourceModel(m_list);
    m_view = new QTableView(this);
    m_view->setObjectName(u"grd세금계산서"_s);
    m_view->setModel(m_ticks);
    StockUi::setupTable(m_view, false);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setColumnWidth(0, 110);
    m_view->setColumnWidth(1, 44);
    m_view->setColumnWidth(3, 110);
    StockUi::stretchColumn(m_view, 2);
    m_view->setToolTip(u"Space: 선택 표시,  Enter: 열기,  F6: 선택한 세금계산서 삭제"_s);
    connect(m_view, &QTableView::activated, this, [this] { openCurrent(); });
    lay->addWidget(m_view, 1);

    m_sums = new QLabel(this);
    m_sums->setObjectName(u"lbl합계"_s);
    lay->addWidget(m_sums);

    auto *cmds = new QHBoxLayout;
    const auto look = UiStyle::KeyLook::Slip;
    cmds->addWidget(UiStyle::keyButton(this, u"cmd신규"_s, u"새 세금계산서"_s, QKeySequence(Qt::Key_F2), [this] { newInvoice(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd열기"_s, u"열기"_s, QKeySequence(Qt::Key_F3), [this] { openCurrent(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F6), [this] { deleteChosen(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd인쇄"_s, u"리스트인쇄"_s, QKeySequence(Qt::Key_F7), [this] { print(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F8), [this] { reload(); }, look));
    cmds->addWidget(UiStyle::keyButton(this, u"cmd엑셀"_s, u"엑셀"_s, QKeySequence(Qt::Key_F9), [this] { exportList(); }, look));
    cmds->addStretch(1);
    cmds->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(), [this] { UiStyle::closeScreen(this); }, look));
    lay->addLayout(cmds);

    reload();
    resize(1000, 620);
    m_view->setFocus();
}

void InvoiceListScreen::reload()
{
    cls세금계산서::ListQuery q;
    if (!cls세금계산서::listQuery(m_key->currentIndex(), StockUi::dateOf(m_from), StockUi::dateOf(m_to), m_text->text(),
                                 m_side->currentData().toInt(), &q)) {
        inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s);
        return;
    }
    m_ticks->clearTicks();
    m_list->setQuery(q.sql, q.binds);
    if (m_list->rowCount() > 0)
        m_view->setCurrentIndex(m_ticks->index(0, 0));
    showSums();
}

void InvoiceListScreen::showSums()
{
    Money supply, vat, total;
    for (int i = 0; i < m_list->totalRows(); ++i) {
        supply += Money::fromDb(m_list->value(i, u"공급가"_s));
        vat += Money::fromDb(m_list->value(i, u"세액"_s));
        total += Money::fromDb(m_list->value(i, u"합계금액"_s));
    }
    m_sums->setText(QString::number(m_list->totalRows()) + u"건    공급가액 "_s + supply.format() + u"    세액 "_s + vat.format() +
                    u"    합계금액 "_s + total.format());
}

QWidget *InvoiceListScreen::openCurrent()
{
    const QModelIndex i = m_view->currentIndex();
    if (!i.isValid())
        return nullptr;
    const QString date = m_list->value(i.row(), u"작성일자"_s).toString();
    const QString number = m_list->value(i.row(), u"전표번호"_s).toString();
    auto *screen = qobject_cast<InvoiceScreen *>(Shell::instance().showScreen(u"frm세금계산서"_s));
    if (!screen)
        return nullptr;
    screen->openInvoice(date, number);
    return screen;
}

void InvoiceListScreen::newInvoice()
{
    if (auto *screen = qobject_cast<InvoiceScreen *>(Shell::instance().showScreen(u"frm세금계산서"_s)))
        screen->newInvoice();
}

QList<QPair<QString, QString>> InvoiceListScreen::chosen() const
{
    QList<QPair<QString, QString>> out = m_ticks->ticked();
    if (!out.isEmpty())
        return out;
    QList<int> rows;
    for (const QModelIndex &i : m_view->selectionModel()->selectedRows())
        rows << i.row();
    if (rows.isEmpty() && m_view->currentIndex().isValid())
        rows << m_view->currentIndex().row();
    std::sort(rows.begin(), rows.end());
    for (int r : rows)
        out << qMakePair(m_list->value(r, u"작성일자"_s).toString(), m_list->value(r, u"전표번호"_s).toString());
    return out;
}

int InvoiceListScreen::deleteChosen()
{
    const auto keys = chosen();
    if (keys.isEmpty())
        return 0;
    const QString what = keys.size() == 1 ? QString(WorkDate::show(keys.first().first) + u" "_s + keys.first().second + u"번 세금계산서를"_s)
                                          : QString(QString::number(keys.size()) + u"건의 세금계산서를"_s);
    if (!askDefaultNo(u"세금계산서 삭제"_s, what + u" 삭제하시겠습니까?"_s))
        return 0;
    int done = 0;
    for (const auto &k : keys) {
        cls세금계산서 h;
        h.작성일자 = k.first;
        h.전표번호 = k.second;
        if (!h.Delete())
            break;
        ++done;
    }
    reload();
    if (done > 0)
        inform(u"메세지"_s, QString::number(done) + u"건의 세금계산서를 삭제하였습니다."_s);
    return done;
}

void InvoiceListScreen::print()
{
    cls세금계산서 h;
    h.DataLoad(m_key->currentIndex(), StockUi::dateOf(m_from), StockUi::dateOf(m_to), m_text->text(), m_side->currentData().toInt());
    if (h.list().isEmpty()) {
        inform(u"메세지"_s, u"출력할 세금계산서가 없습니다."_s);
        return;
    }
    h.Proc세금계산서리스트출력();
}

void InvoiceListScreen::exportList()
{
    m_list->fetchAll();
    const int n = m_list->totalRows();
    if (n == 0) {
        inform(u"메세지"_s, u"내보낼 세금계산서가 없습니다."_s);
        return;
    }
    const QList<XlsxColumn> cols{{u"작성일자"_s, XlsxColumn::Date, 11}, {u"번호"_s, XlsxColumn::Text, 6},
                                 {u"상호"_s, XlsxColumn::Text, 24},     {u"등록번호"_s, XlsxColumn::Text, 14},
                                 {u"성명"_s, XlsxColumn::Text, 10},     {u"전화번호"_s, XlsxColumn::Text, 14},
                                 {u"공급가액"_s, XlsxColumn::Money, 13}, {u"세액"_s, XlsxColumn::Money, 12},
                                 {u"합계금액"_s, XlsxColumn::Money, 13}, {u"구분"_s, XlsxColumn::Text, 6},
                                 {u"현금"_s, XlsxColumn::Money, 12},     {u"수표"_s, XlsxColumn::Money, 12},
                                 {u"어음"_s, XlsxColumn::Money, 12},     {u"외상미수"_s, XlsxColumn::Money, 12},
                                 {u"비고"_s, XlsxColumn::Text, 30}};
    QueryListModel *m = m_list;
    XlsxExport::run(
        u"세금계산서리스트"_s, u"세금계산서 리스트"_s, cols,
        [m, n](XlsxRowSink &sink) {
            for (int i = 0; i < n; ++i) {
                auto v = [&](const char *f) { return m->value(i, QString::fromUtf8(f)); };
                auto money = [&](const char *f) { return QVariant::fromValue(Money::fromDb(v(f))); };
                if (!sink.add({v("작성일자").toString(), v("전표번호").toString(), v("상호").toString(), v("등록번호").toString(),
                               v("성명").toString(), v("전화번호").toString(), money("공급가"), money("세액"), money("합계금액"),
                               cls세금계산서::구분명(ValueUtility::toInt(v("구분"))), money("현금"), money("수표"), money("어음"),
                               money("외상미수"), v("비고").toString()}))
                    return false;
            }
            return true;
        },
        n, WorkDate::show(StockUi::dateOf(m_from)) + u" ~ "_s + WorkDate::show(StockUi::dateOf(m_to)));
}
