/*
 * Lists the tax invoices of a period and acts on the rows the user picks: opening one or starting
 * a new one in the invoice screen, deleting, printing the list and exporting it to xlsx. reload
 * builds its SQL through cls세금계산서::listQuery from the search-kind combo, the period, the search
 * text and the partner side, loads it into m_model and shows the result through a TickProxy so
 * rows can be ticked. Each reload clears the ticks, makes the first row current and recomputes the
 * footer sums. Delete, open and export read dates, numbers and amounts from m_model by row and
 * field name.
 */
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

namespace {
// The frame gets no filter box, search key or print key of its own; this screen adds its own keys.
// Extended selection lets several rows be chosen for one delete.
ListScreenSetup invoiceListSetup()
{
    ListScreenSetup s;
    s.formName = u"frm세금계산서조회"_s;
    s.title = u"세금계산서조회"_s;
    s.periodCaption = u"작성일자"_s;
    s.filterBox = false;
    // The keys go in the order of the slip screens, so the frame adds none of its own.
    s.search = false;
    s.print = false;
    s.listName = u"grd세금계산서"_s;
    s.look = StockUi::listLook();
    s.look.selection = QAbstractItemView::ExtendedSelection;
    s.keys = UiStyle::KeyLook::Slip;
    return s;
}
}

InvoiceListScreen::InvoiceListScreen(QWidget *parent) : ListScreen(invoiceListSetup(), parent)
{
    // The default period runs from the start of the month to the work date.
    setPeriod(WorkDate::fromDate(PartnerUi::monthStart()), Clock::workDate());
    m_key = new QComboBox(this);
    m_key->setObjectName(u"cbo검색구분"_s);
    // The item index is the search kind passed to listQuery and compared with the cls세금계산서 검색_
    // constants, so the order of these items must follow them.
    m_key->addItems({u"기간 전체"_s, u"상호 (기간)"_s, u"성명 (전체 기간)"_s, u"상호"_s, u"성명"_s, u"거래처 구분"_s});
    addFilter(QString(), m_key);
    m_side = new QComboBox(this);
    m_side->setObjectName(u"cbo거래구분"_s);
    m_side->addItem(u"매입거래처"_s, 0);
    m_side->addItem(u"매출거래처"_s, 1);
    m_side->addItem(u"직영점"_s, 2);
    m_side->addItem(u"고객"_s, 3);
    // Defaults to 매출거래처 and stays disabled until the partner-kind search is chosen.
    m_side->setCurrentIndex(1);
    m_side->setEnabled(false);
    addFilter(QString(), m_side);
    m_text = new QLineEdit(this);
    m_text->setObjectName(u"txt검색어"_s);
    m_text->setPlaceholderText(u"상호 또는 성명"_s);
    m_text->setMinimumWidth(200);
    addFilter(QString(), m_text);
    // The side combo is active only for the partner-kind search; the text box is active for every
    // kind except the whole-period and partner-kind searches.
    connect(m_key, &QComboBox::currentIndexChanged, this, [this](int k) {
        m_side->setEnabled(k == cls세금계산서::검색_거래구분);
        m_text->setEnabled(k != cls세금계산서::검색_기간 && k != cls세금계산서::검색_거래구분);
    });
    // Starts disabled; the handler above decides once the search kind changes.
    m_text->setEnabled(false);
    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        reload();
        view()->setFocus();
    });

    // The first name of each pair is the query field that value() looks up, such as 공급가, and the
    // second is the header shown.
    m_model->setColumns({{u"작성일자"_s, u"작성일자"_s, ListColumn::Date},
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
    // Ticks sit in a proxy above the query model; chosen() prefers them to the selection.
    m_ticks = new TickProxy(this, u"작성일자"_s);
    m_ticks->setSourceModel(m_model);
    setListModel(m_ticks);
    view()->setColumnWidth(0, 110);
    view()->setColumnWidth(1, 44);
    view()->setColumnWidth(3, 110);
    StockUi::stretchColumn(view(), 2);
    view()->setToolTip(u"Space: 선택 표시,  Enter: 열기,  F6: 선택한 세금계산서 삭제"_s);
    // Activating a row (Enter or double click) opens that invoice.
    connect(view(), &QTableView::activated, this, [this] { openCurrent(); });

    addKey(u"cmd신규"_s, u"새 세금계산서"_s, QKeySequence(Qt::Key_F2), [this] { newInvoice(); });
    addKey(u"cmd열기"_s, u"열기"_s, QKeySequence(Qt::Key_F3), [this] { openCurrent(); });
    addKey(u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F6), [this] { deleteChosen(); });
    addKey(u"cmd인쇄"_s, u"리스트인쇄"_s, QKeySequence(Qt::Key_F7), [this] { print(); });
    addKey(u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F8), [this] { reload(); });
    addKey(u"cmd엑셀"_s, u"엑셀"_s, QKeySequence(Qt::Key_F9), [this] { exportList(); });

    reload();
    resize(1000, 620);
    view()->setFocus();
}

void InvoiceListScreen::reload()
{
    cls세금계산서::ListQuery q;
    // listQuery returns false when the search kind has no query; the list and its ticks are then
    // left as they were.
    if (!cls세금계산서::listQuery(m_key->currentIndex(), from(), to(), m_text->text(),
                                 m_side->currentData().toInt(), &q)) {
        inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s);
        return;
    }
    // Ticks are cleared before the new query, since they belong to the rows of the old result.
    m_ticks->clearTicks();
    m_model->setQuery(q.sql, q.binds);
    if (m_model->rowCount() > 0)
        view()->setCurrentIndex(m_ticks->index(0, 0));
    showSums();
}

void InvoiceListScreen::showSums()
{
    Money supply, vat, total;
    // Sums over totalRows of the model; each amount goes through Money::fromDb, so the footer
    // totals every loaded row.
    for (int i = 0; i < m_model->totalRows(); ++i) {
        supply += Money::fromDb(m_model->value(i, u"공급가"_s));
        vat += Money::fromDb(m_model->value(i, u"세액"_s));
        total += Money::fromDb(m_model->value(i, u"합계금액"_s));
    }
    setFooter(QString::number(m_model->totalRows()) + u"건    공급가액 "_s + supply.format() + u"    세액 "_s + vat.format() +
                    u"    합계금액 "_s + total.format());
}

QWidget *InvoiceListScreen::openCurrent()
{
    const QModelIndex i = view()->currentIndex();
    if (!i.isValid())
        return nullptr;
    const QString date = m_model->value(i.row(), u"작성일자"_s).toString();
    const QString number = m_model->value(i.row(), u"전표번호"_s).toString();
    // showScreen is cast to InvoiceScreen; a missing or different screen gives nullptr, and
    // nothing is opened.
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
    // Ticked rows take priority; the selection is used only when nothing is ticked.
    QList<QPair<QString, QString>> out = m_ticks->ticked();
    if (!out.isEmpty())
        return out;
    QList<int> rows;
    for (const QModelIndex &i : view()->selectionModel()->selectedRows())
        rows << i.row();
    // With no selection the current row alone is used, so F6 acts on the row under the cursor.
    if (rows.isEmpty() && view()->currentIndex().isValid())
        rows << view()->currentIndex().row();
    // Rows are sorted so deletion follows list order, not the order in which rows were clicked.
    std::sort(rows.begin(), rows.end());
    for (int r : rows)
        out << qMakePair(m_model->value(r, u"작성일자"_s).toString(), m_model->value(r, u"전표번호"_s).toString());
    return out;
}

int InvoiceListScreen::deleteChosen()
{
    const auto keys = chosen();
    if (keys.isEmpty())
        return 0;
    // One invoice is named by its shown date and number, e.g. date plus "12번"; several are given
    // as a count.
    const QString what = keys.size() == 1 ? QString(WorkDate::show(keys.first().first) + u" "_s + keys.first().second + u"번 세금계산서를"_s)
                                          : QString(QString::number(keys.size()) + u"건의 세금계산서를"_s);
    if (!askDefaultNo(u"세금계산서 삭제"_s, what + u" 삭제하시겠습니까?"_s))
        return 0;
    int done = 0;
    // Deletion stops at the first failure. The invoices before it stay deleted and are counted,
    // and the list is still reloaded, so it shows what is left.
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
    // The list is loaded again from the database with the current search values rather than copied
    // from the grid, so the printout shows the data as it is at print time.
    h.DataLoad(m_key->currentIndex(), from(), to(), m_text->text(), m_side->currentData().toInt());
    if (h.list().isEmpty()) {
        inform(u"메세지"_s, u"출력할 세금계산서가 없습니다."_s);
        return;
    }
    h.Proc세금계산서리스트출력();
}

void InvoiceListScreen::exportList()
{
    if (m_model->totalRows() == 0) {
        inform(u"메세지"_s, u"내보낼 세금계산서가 없습니다."_s);
        return;
    }
    // The export has more columns than the grid (구분, 현금, 수표, 어음), so the list query must return
    // those fields too. Each entry gives header, cell type and column width.
    const QList<ListOutputColumn> cols{{{}, {}, {u"작성일자"_s, XlsxColumn::Date, 11}}, {{}, {}, {u"번호"_s, XlsxColumn::Text, 6}},
                                       {{}, {}, {u"상호"_s, XlsxColumn::Text, 24}},     {{}, {}, {u"등록번호"_s, XlsxColumn::Text, 14}},
                                       {{}, {}, {u"성명"_s, XlsxColumn::Text, 10}},     {{}, {}, {u"전화번호"_s, XlsxColumn::Text, 14}},
                                       {{}, {}, {u"공급가액"_s, XlsxColumn::Money, 13}}, {{}, {}, {u"세액"_s, XlsxColumn::Money, 12}},
                                       {{}, {}, {u"합계금액"_s, XlsxColumn::Money, 13}}, {{}, {}, {u"구분"_s, XlsxColumn::Text, 6}},
                                       {{}, {}, {u"현금"_s, XlsxColumn::Money, 12}},     {{}, {}, {u"수표"_s, XlsxColumn::Money, 12}},
                                       {{}, {}, {u"어음"_s, XlsxColumn::Money, 12}},     {{}, {}, {u"외상미수"_s, XlsxColumn::Money, 12}},
                                       {{}, {}, {u"비고"_s, XlsxColumn::Text, 30}}};
    // Called once per row index. 구분 is turned into its name through 구분명, and money columns go
    // through money() rather than toString.
    exportRows(u"세금계산서리스트"_s, u"세금계산서 리스트"_s, cols, [this](int i) {
        return QVariantList{val(i, "작성일자").toString(), val(i, "전표번호").toString(), val(i, "상호").toString(), val(i, "등록번호").toString(),
                            val(i, "성명").toString(), val(i, "전화번호").toString(), money(i, "공급가"), money(i, "세액"), money(i, "합계금액"),
                            cls세금계산서::구분명(ValueUtility::toInt(val(i, "구분"))), money(i, "현금"), money(i, "수표"), money(i, "어음"),
                            money(i, "외상미수"), val(i, "비고").toString()};
    });
}
