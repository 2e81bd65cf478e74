/*
 * Shows one partner's ledger, or one of its companion views, over a date period, in one of five
 * modes fixed at construction. The detail mode fills its own LedgerDetailModel from
 * PartnerLedger::detailRows. Every other mode sets columns on the ListScreen's query model and
 * runs the SQL that PartnerLedger builds for it. The partner field and kind filter drive search,
 * which also refreshes the count label and footer. The ledger mode opens the other views through
 * the shell and hands them its partner and period through setPartner, and activating a row opens
 * that row's slip in its entry screen.
 */
#include "partners/ui/PartnerLedgerForm.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/Shell.h"
#include "core/ui/UiStyle.h"
#include "partners/cls거래처마스터.h"
#include "partners/ui/PartnerUi.h"
#include "reports/ListPrints.h"
#include "reports/Report.h"
#include "slips/SlipSupport.h"
#include "slips/ui/SlipOpener.h"
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace PartnerUi;

// ---------------------------------------------------------------- detail model

void LedgerDetailModel::setRows(const QList<PartnerLedger::DetailRow> &rows)
{
    // Resetting the whole model makes attached views drop their cached rows and re-read the
    // counts. The list is replaced wholesale and never merged.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

// The table is flat: only the invisible root has children.
int LedgerDetailModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
// There are nine columns, matching the nine header titles and the switch in data.
int LedgerDetailModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 9; }

QVariant LedgerDetailModel::data(const QModelIndex &index, int role) const
{
    // A row past the end of the list gives an empty value instead of reading past it.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const PartnerLedger::DetailRow &r = m_rows.at(index.row());
    // Columns 0 and 1 (date and name) align left; columns 2 to 8 hold numbers and align right.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // Every row whose 행구분 is not 1 is drawn bold.
    if (role == Qt::FontRole && r.행구분 != 1) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role != Qt::DisplayRole)
        return {};
    // line marks a 행구분 1 row; only such a row shows a unit price.
    const bool line = r.행구분 == 1;
    switch (index.column()) {
    // A 행구분 2 row shows only the year and month of its eight-digit 작업일자, so yyyymmdd becomes
    // yyyy-mm. Other rows use the list's date format.
    case 0: return r.행구분 == 2 ? r.작업일자.left(4) + u"-"_s + r.작업일자.mid(4, 2) : QueryListModel::display(r.작업일자, ListColumn::Date);
    case 1: return r.품명;
    // Quantity shows on 행구분 1 and on 2 or above, and is blank on 0. Whole numbers get no decimals
    // and others get two, with Korean digit grouping: 1234.0 shows as 1,234 and 2.5 as 2.50.
    case 2: return line || r.행구분 >= 2 ? QLocale(QLocale::Korean).toString(r.수량, 'f', r.수량 == qint64(r.수량) ? 0 : 2) : QString();
    case 3: return line ? r.단가.format() : QString();
    // Columns 4 to 7 are blank on 행구분 0 rows, while the balance in column 8 shows on every row.
    case 4: return r.행구분 == 0 ? QString() : r.금액.format();
    case 5: return r.행구분 == 0 ? QString() : r.결제.format();
    case 6: return r.행구분 == 0 ? QString() : r.할인.format();
    case 7: return r.행구분 == 0 ? QString() : r.결제액.format();
    case 8: return r.잔액.format();
    }
    return {};
}

QVariant LedgerDetailModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles exist; vertical headers and other roles get nothing.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char16_t *titles[] = {u"일자", u"품명/적요", u"수량", u"단가", u"금액", u"결제", u"할인", u"결제액", u"잔액"};
    // An out-of-range section returns an empty variant instead of indexing past the array.
    return section >= 0 && section < 9 ? QString::fromUtf16(titles[section]) : QVariant();
}

// ---------------------------------------------------------------- form

namespace {
// The title array is indexed by the Mode value, so its five entries must stay in enum order:
// Ledger, Detail, History, ShortHistory, Memos.
ListScreenSetup ledgerSetup(PartnerLedgerForm::Mode mode)
{
    static const char16_t *titles[] = {u"거래처원장", u"거래처원장 세부내역", u"거래처 거래이력", u"전표 거래이력", u"거래처원장 메모내역"};
    return listSetup(PartnerLedgerForm::formName(mode), QString::fromUtf16(titles[mode]), u"grd원장"_s, true);
}
}

// Maps each mode to the screen name the shell opens it by. openView relies on this to reach a
// sibling view.
QString PartnerLedgerForm::formName(Mode mode)
{
    switch (mode) {
    case Ledger: return u"frm거래처원장"_s;
    case Detail: return u"frm거래처원장세부내역"_s;
    case History: return u"frm거래처거래이력"_s;
    case ShortHistory: return u"frm전표거래이력"_s;
    case Memos: return u"frm거래처원장메모내역"_s;
    }
    // Reached only for a value outside the enum.
    return QString();
}

PartnerLedgerForm::PartnerLedgerForm(Mode mode, QWidget *parent) : ListScreen(ledgerSetup(mode), parent), m_mode(mode)
{
    // Each item carries the list of partner kinds it admits; 전체 carries an empty list.
    m_kindFilter = new QComboBox(this);
    m_kindFilter->setObjectName(u"cbo거래구분"_s);
    m_kindFilter->addItem(u"매출거래처"_s, QVariantList{1});
    m_kindFilter->addItem(u"매입거래처"_s, QVariantList{0});
    m_kindFilter->addItem(u"직영점"_s, QVariantList{2});
    m_kindFilter->addItem(u"고객"_s, QVariantList{3});
    m_kindFilter->addItem(u"전체"_s, QVariantList{});
    // The field starts with kinds {1}, matching the first filter item. currentIndexChanged does
    // not fire for the item selected at start, so the lambda below would not set it.
    m_partner = new PartnerField(u"txt거래처"_s, {1}, this);
    // A filter change only narrows the partner field's lookup; it does not rerun the search.
    connect(m_kindFilter, &QComboBox::currentIndexChanged, this, [this] {
        QList<int> kinds;
        for (const QVariant &v : m_kindFilter->currentData().toList())
            kinds << v.toInt();
        m_partner->setKinds(kinds);
    });
    // Any partner change searches at once.
    connect(m_partner, &PartnerField::changed, this, [this] { search(); });

    QTableView *list = view();
    // The detail view swaps in its own model and stays unsorted, keeping the order in which
    // detailRows returned the rows.
    if (mode == Detail) {
        m_detail = new LedgerDetailModel(this);
        list->setModel(m_detail);
        list->setSortingEnabled(false);
    } else {
        QList<ListColumn> cols;
        switch (mode) {
        case Ledger:
            cols = {{u"작업일자"_s, u"일자"_s, ListColumn::Date}, {u"구분"_s, u"구분"_s}, {u"전표번호"_s, u"전표번호"_s},
                    {u"거래액"_s, u"거래금액"_s, ListColumn::Money}, {u"현금"_s, u"현금"_s, ListColumn::Money},
                    {u"카드"_s, u"카드"_s, ListColumn::Money}, {u"할인"_s, u"할인"_s, ListColumn::Money},
                    {u"결제액"_s, u"결제금액"_s, ListColumn::Money}, {u"미결"_s, u"미결"_s, ListColumn::Money},
                    {u"잔액"_s, u"미결액"_s, ListColumn::Money}, {u"비고"_s, u"비고"_s}};
            break;
        case History:
            cols = {{u"작업일자"_s, u"일자"_s, ListColumn::Date}, {u"구분"_s, u"구분"_s}, {u"거래시간"_s, u"시간"_s},
                    {u"거래금액"_s, u"거래금액"_s, ListColumn::Money}, {u"현금"_s, u"현금"_s, ListColumn::Money},
                    {u"카드"_s, u"카드"_s, ListColumn::Money}, {u"할인"_s, u"할인"_s, ListColumn::Money},
                    {u"결제"_s, u"결제"_s, ListColumn::Money}, {u"미대금"_s, u"미결"_s, ListColumn::Money}, {u"비고"_s, u"비고"_s}};
            break;
        case ShortHistory:
            cols = {{u"작업일자"_s, u"일자"_s, ListColumn::Date}, {u"구분"_s, u"구분"_s}, {u"전표번호"_s, u"전표번호"_s},
                    {u"거래금액"_s, u"거래금액"_s, ListColumn::Money}, {u"미대금"_s, u"미결"_s, ListColumn::Money}};
            break;
        default:
            cols = {{u"작업일자"_s, u"일자"_s, ListColumn::Date}, {u"전표번호"_s, u"전표번호"_s}, {u"구분"_s, u"구분"_s},
                    {u"비고"_s, u"메모"_s}};
            break;
        }
        // Every non-detail mode puts its columns on the inherited m_model.
        m_model->setColumns(cols);
        list->horizontalHeader()->setStretchLastSection(true);
        if (mode == Ledger)
            list->setSortingEnabled(false); // the running balance reads in slip order
    }
    // Dates and kinds narrow, amounts so that a ledger fits 1024 pixels.
    list->setColumnWidth(0, 84);
    if (mode == Detail) {
        // In the detail view, column 1 holds names and notes, column 2 the quantity at 50 pixels,
        // and columns 3 to 8 amounts at 86.
        list->setColumnWidth(1, 230);
        for (int c = 2; c < 9; ++c)
            list->setColumnWidth(c, c == 2 ? 50 : 86);
    } else if (mode == Ledger) {
        // In the ledger, the kind and slip number columns are narrow, the amounts are 84 pixels,
        // and column 9, the balance, is 96.
        list->setColumnWidth(1, 64);
        list->setColumnWidth(2, 64);
        for (int c = 3; c < 10; ++c)
            list->setColumnWidth(c, c == 9 ? 96 : 84);
    } else if (mode == History) {
        // History leaves column 2, the time, at its default width.
        list->setColumnWidth(1, 64);
        for (int c = 3; c < 9; ++c)
            list->setColumnWidth(c, 84);
    }
    // Activating a row opens its slip, the same action as F3.
    connect(list, &QTableView::activated, this, [this] { openSlip(); });

    m_count = new QLabel(this);
    m_count->setObjectName(u"lbl건수"_s);
    // The count label goes just above the totals strip in the frame.
    frame()->insertWidget(frame()->indexOf(totals()), m_count);

    addFilter(QString(), m_kindFilter);
    addFilter(QString(), m_partner);
    bar()->setStretchFactor(m_partner, 2);
    // The search key refuses to run without a partner code and shows a warning instead.
    addFilter(QString(), searchKey(this, [this] {
                  if (m_partner->code().isEmpty())
                      inform(u"메세지"_s, u"검색어가 누락되었습니다."_s, MsgIcon::Warning);
                  else
                      search();
              }),
              true);

    // Only the ledger gets the slip key and the keys that open sibling views; the other views are
    // reached from it.
    if (mode == Ledger) {
        addKey(u"cmd전표보기"_s, u"전표보기"_s, QKeySequence(Qt::Key_F3), [this] { openSlip(); });
        addKey(u"cmd세부내역"_s, u"세부내역"_s, QKeySequence(Qt::Key_F6), [this] { openView(Detail); });
        addKey(u"cmd거래이력"_s, u"거래이력"_s, QKeySequence(Qt::Key_F7), [this] { openView(History); });
        addKey(u"cmd전표거래이력"_s, u"전표이력"_s, QKeySequence(), [this] { openView(ShortHistory); });
        addKey(u"cmd메모내역"_s, u"메모내역"_s, QKeySequence(), [this] { openView(Memos); });
    }
    // History and ShortHistory get no print key, which matches print(), where they have no branch.
    if (mode == Ledger || mode == Detail || mode == Memos)
        addKey(u"cmd출력"_s, u"출력"_s, QKeySequence(Qt::Key_F8), [this] { print(); });
    if (mode == Detail)
        addKey(u"cmd엑셀"_s, u"엑셀"_s, QKeySequence(Qt::Key_F9), [this] { exportXlsx(); });

    setMinimumSize(820, 480);
    // The 1000-pixel width goes to the modes with many amount columns.
    resize(mode == Ledger || mode == Detail || mode == History ? 1000 : 820, 640);
    enterMovesOn(this);
    // Sets the ledger's amount captions for the partner field's initial kind.
    applyCaptions();
}

QString PartnerLedgerForm::partner() const { return m_partner->code(); }

// Retitles the ledger's columns 3, 7 and 9 (거래액, 결제액, 잔액) from PartnerLedger::captions for the
// partner's kind, so captions must yield at least three strings. The other modes keep fixed
// titles.
void PartnerLedgerForm::applyCaptions()
{
    if (m_mode != Ledger)
        return;
    const QStringList c = PartnerLedger::captions(m_partner->kind());
    QList<ListColumn> cols = m_model->columns();
    cols[3].title = c.at(0);
    cols[7].title = c.at(1);
    cols[9].title = c.at(2);
    m_model->setColumns(cols);
}

void PartnerLedgerForm::setPartner(const QString &code, const QString &from, const QString &to)
{
    // An empty from or to keeps the date already in that edit.
    if (!from.isEmpty())
        fromEdit()->setDate(WorkDate::toDate(from));
    if (!to.isEmpty())
        toEdit()->setDate(WorkDate::toDate(to));
    {
        // Blocking the field's signals stops a changed signal from setCode from starting its own
        // search. Exactly one search then runs, after both dates are in place.
        QSignalBlocker b(m_partner);
        m_partner->setCode(code);
    }
    search();
}

void PartnerLedgerForm::search()
{
    const QString code = m_partner->code();
    // With no partner, the view, count and footer are all emptied, so no earlier partner's rows
    // stay on screen.
    if (code.isEmpty()) {
        if (m_detail)
            m_detail->setRows({});
        else
            m_model->clear();
        m_count->clear();
        setFooter(QString());
        return;
    }
    const QString from = this->from(), to = this->to();
    // Captions are refreshed before reading, since the partner's kind may differ from the last
    // search.
    applyCaptions();
    LedgerQuery q;
    switch (m_mode) {
    case Ledger: {
        q = PartnerLedger::ledger(code, from, to);
        m_model->setQuery(q.sql, q.binds);
        // Totals from the rows read, not a second query.
        QList<LedgerRow> rows;
        // Reads each row's slip kind and three amounts into a LedgerRow, the input
        // PartnerLedger::totals takes.
        for (int r = 0; r < m_model->totalRows(); ++r) {
            LedgerRow row;
            row.전표종류 = m_model->value(r, u"전표종류"_s).toInt();
            row.거래액 = Money::fromDb(m_model->value(r, u"거래액"_s));
            row.결제액 = Money::fromDb(m_model->value(r, u"결제액"_s));
            row.잔액 = Money::fromDb(m_model->value(r, u"잔액"_s));
            rows << row;
        }
        const LedgerTotals t = PartnerLedger::totals(rows);
        const QStringList c = PartnerLedger::captions(m_partner->kind());
        // t.건수 comes from totals and can differ from totalRows, so the label shows both numbers.
        m_count->setText(u"전체건수: "_s + QString::number(t.건수) + u" 건    검색건수: "_s + QString::number(m_model->totalRows()));
        // The footer gives caption, space and formatted amount for each of the three totals,
        // joined by three spaces.
        setFooter(c.at(0) + u" "_s + t.거래액.format() + u"   "_s + c.at(1) + u" "_s + t.결제액.format() + u"   "_s + c.at(2)
                          + u" "_s + t.잔액.format());
        return;
    }
    case Detail: {
        int slips = 0;
        // detailRows fills slips with the number of slips it covered. The label shows that number,
        // not the model's row count.
        m_detail->setRows(PartnerLedger::detailRows(code, from, to, &slips));
        m_count->setText(u"총 건수: "_s + QString::number(slips) + u" 건"_s);
        // The footer balance is read from the last detail row.
        setFooter(u"잔액 "_s + m_detail->rows().last().잔액.format());
        return;
    }
    case History: q = PartnerLedger::history(code, from, to); break;
    case ShortHistory: q = PartnerLedger::shortHistory(code, from, to); break;
    case Memos: q = PartnerLedger::memos(code, from, to); break;
    }
    // History, ShortHistory and Memos share this tail. They have no totals, so both counts show
    // totalRows and the footer is cleared.
    m_model->setQuery(q.sql, q.binds);
    m_count->setText(u"전체건수: "_s + QString::number(m_model->totalRows()) + u" 건    검색건수: "_s
                     + QString::number(m_model->totalRows()));
    setFooter(QString());
}

bool PartnerLedgerForm::openSlip()
{
    const QModelIndex i = view()->currentIndex();
    QString date, number;
    // The detail view reads from its own rows, and the query views read the model's 작업일자 and 전표번호
    // columns.
    if (i.isValid() && m_detail) {
        date = m_detail->rows().at(i.row()).작업일자;
        number = m_detail->rows().at(i.row()).전표번호;
    } else if (i.isValid()) {
        date = m_model->value(i.row(), u"작업일자"_s).toString();
        number = m_model->value(i.row(), u"전표번호"_s).toString();
    }
    // With no current row, or with an empty 전표번호, a warning is shown and false is returned.
    if (number.isEmpty()) {
        inform(u"전표선택오류"_s, u"조회할 전표를 선택하여 주세요"_s, MsgIcon::Warning);
        return false;
    }
    // The slip opens in the screen that entered it, as from the slip inquiry.
    return SlipOpener::open(date, number) != nullptr;
}

void PartnerLedgerForm::openView(int mode)
{
    // Without a partner, no view opens.
    if (m_partner->code().isEmpty()) {
        inform(u"메세지"_s, u"검색어가 누락되었습니다."_s, MsgIcon::Warning);
        return;
    }
    // showScreen may return another widget or null. Only a PartnerLedgerForm receives the partner
    // and this screen's period.
    QWidget *w = Shell::instance().showScreen(formName(Mode(mode)));
    if (auto *f = qobject_cast<PartnerLedgerForm *>(w))
        f->setPartner(m_partner->code(), from(), to());
}

void PartnerLedgerForm::print()
{
    // Ledger and Detail hand off to prepared prints; Memos builds its report here.
    const QString code = m_partner->code();
    if (code.isEmpty()) {
        inform(u"메세지"_s, u"출력할 거래처를 선택하세요"_s, MsgIcon::Warning);
        return;
    }
    const QString from = this->from(), to = this->to();
    if (m_mode == Ledger) {
        LedgerPrints::Proc거래처원장_New(code, from, to);
    } else if (m_mode == Detail) {
        LedgerPrints::Proc거래처상세원장(code, from, to);
    } else if (m_mode == Memos) {
        ReportRequest rq;
        rq.reportFile = u"거래처원장메모내역"_s;
        // The five report columns are in the same order as each QVariantList appended below.
        rq.columns = u"작업일자 text(10), 전표번호 text(10), 구분 text(10), 거래금액 Money, 비고 text(200)"_s;
        LedgerQuery q = PartnerLedger::memos(code, from, to);
        // The memo query is widened in place by inserting h.거래금액 before FROM. This takes effect
        // only while PartnerLedger::memos emits the exact fragment " AS 비고 FROM".
        const RecordList rows = SlipSupport::rowsOrReport(u"거래처원장메모내역"_s,
                                                          q.sql.replace(u" AS 비고 FROM"_s, u" AS 비고, h.거래금액 FROM"_s), q.binds);
        for (const QSqlRecord &r : rows)
            rq.rows << QVariantList{r.value(u"작업일자"_s), r.value(u"전표번호"_s), r.value(u"구분"_s),
                                    QVariant::fromValue(Money::fromDb(r.value(u"거래금액"_s))), r.value(u"비고"_s)};
        rq.windowTitle = u"거래처원장메모내역"_s;
        // The formulas supply the title, the store name from settings, the partner name as shown
        // in the field, and the period in display form.
        rq.formulas = {{u"타이틀"_s, u"거래처원장 메모내역"_s},
                       {u"매장명"_s, settings().store.text(u"OfficeName"_s)},
                       {u"거래처명"_s, m_partner->edit()->text()},
                       {u"조회기간"_s, WorkDate::show(from) + u" ~ "_s + WorkDate::show(to)}};
        Report::run(rq);
    }
}

void PartnerLedgerForm::exportXlsx()
{
    // This is the same guard as print: nothing is exported without a partner.
    if (m_partner->code().isEmpty()) {
        inform(u"메세지"_s, u"출력할 거래처를 선택하세요"_s, MsgIcon::Warning);
        return;
    }
    LedgerPrints::Proc거래처상세원장엑셀(m_partner->code(), from(), to());
}
