/*
 * Shows three summary screens on one list frame, each reading its figures through SummaryData.
 * RecordRowsModel displays rows that were already read, laid out by ListColumn descriptions.
 * SummaryFrame gives every screen unsorted single-selection lists and a period that opens on
 * today. OpenSalesSummaryScreen fills twelve figure labels and a salesperson table.
 * ProductMovesScreen turns typed text into one product, through a pick dialog when several match,
 * and lists its slip lines under a totals footer. ReceivingScreen lists suppliers and loads the
 * slips of the current supplier into a second table. Every reload returns without changing
 * anything when periodInOrder() fails.
 */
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
    // The reset bracket makes attached views drop their cached rows and ask again for the row
    // count. Swapping m_rows without it could leave a view reading indices that no longer exist.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

QVariant RecordRowsModel::data(const QModelIndex &index, int role) const
{
    // An index past the stored rows or past the defined columns gives an empty QVariant instead of
    // reading out of range.
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const ListColumn &c = m_columns.at(index.column());
    // The cell is looked up by the column's field name, so a record without that field yields an
    // invalid QVariant and shows as blank.
    const QVariant v = m_rows.at(index.row()).value(c.field);
    if (role == Qt::DisplayRole)
        return QueryListModel::display(v, c.kind);
    // Only Text and Date columns keep the default alignment; the Money, Number and Integer kinds
    // are right-aligned.
    if (role == Qt::TextAlignmentRole && c.kind != ListColumn::Text && c.kind != ListColumn::Date)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant RecordRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers come from the column titles. Vertical headers and sections
    // past the list fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------- frame

namespace {
// Settings shared by every summary list. Sorting is off so rows keep the order the SummaryData
// queries return them in, and the default column width is 96.
ListScreenSetup summarySetup(const QString &formName, const QString &title, bool prints)
{
    ListScreenSetup s;
    s.formName = formName;
    s.title = title;
    s.print = prints;
    s.look.selection = QAbstractItemView::SingleSelection;
    s.look.sorting = false;
    s.look.columnWidth = 96;
    return s;
}
}

SummaryFrame::SummaryFrame(const QString &formName, const QString &title, bool prints, QWidget *parent)
    : ListScreen(summarySetup(formName, title, prints), parent)
{
    // The period opens as today to today, in WorkDate's string form.
    const QString today = WorkDate::fromDate(Clock::today());
    setPeriod(today, today);
}

QTableView *SummaryFrame::makeView(QAbstractItemModel *model, const QString &name)
{
    // Only the look is taken, so a second table built here matches the frame's own list. That is
    // why the form name and title are left empty.
    ListLook look = summarySetup({}, {}, false).look;
    return listView(this, name, model, look);
}

// ---------------------------------------------------------------- sales before closing

namespace {
// The order here is shared with the captions in the constructor and with the member table in
// figureOf. Index i ties a name, its caption and its OpenDayFigures member together, so all three
// lists must change together.
const char *const figureNames[] = {"매출", "반품", "순매출", "현금", "카드", "할인", "외상", "수금", "지급", "매입", "반출", "이익금"};

Money figureOf(const OpenDayFigures &f, const QString &n)
{
    // A table of pointers to members, so that one name lookup can return the matching field.
    const Money OpenDayFigures::*fields[] = {&OpenDayFigures::매출, &OpenDayFigures::반품, &OpenDayFigures::순매출, &OpenDayFigures::현금,
                                             &OpenDayFigures::카드, &OpenDayFigures::할인, &OpenDayFigures::외상, &OpenDayFigures::수금,
                                             &OpenDayFigures::지급, &OpenDayFigures::매입, &OpenDayFigures::반출, &OpenDayFigures::이익금};
    // The bound 12 is the length of both arrays. A name that matches none of them returns a
    // default-constructed Money.
    for (int i = 0; i < 12; ++i)
        if (n == QString::fromUtf8(figureNames[i]))
            return f.*fields[i];
    return {};
}
}

OpenSalesSummaryScreen::OpenSalesSummaryScreen(QWidget *parent)
    : SummaryFrame(u"frm판매집계_마감전"_s, u"판매집계(마감전)"_s, true, parent)
{
    // The twelve figures go into a grid of three rows of four caption–value pairs. Figure i sits
    // in row i/4, with its caption at column (i%4)*2 and its value just right of it. For example,
    // i=6 (외상) lands in row 1, columns 4 and 5.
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
        // Each value label is named "lbl" plus the bare figure name, for example lbl순매출. m_labels
        // and figureText use the bare name.
        val->setObjectName(u"lbl"_s + name);
        val->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        val->setFont(big);
        val->setFrameShape(QFrame::StyledPanel);
        val->setMinimumWidth(140);
        val->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(cap, i / 4, (i % 4) * 2);
        grid->addWidget(val, i / 4, (i % 4) * 2 + 1);
        // m_labels keeps the labels in figureNames order and is the only path reload uses to write
        // the figures.
        m_labels << qMakePair(name, val);
    }
    // The figures box and a caption are inserted at the list view's position, which pushes the
    // salesperson table below them.
    const int at = frame()->indexOf(view());
    frame()->insertWidget(at, box);
    frame()->insertWidget(at + 1, new QLabel(u"판매자별 집계"_s, this));
    m_sellers = new RecordRowsModel(this);
    m_sellers->setColumns({{u"담당코드"_s, u"코드"_s, ListColumn::Text},
                           {u"담당자명"_s, u"판매자"_s, ListColumn::Text},
                           {u"매출금액"_s, u"매출"_s, ListColumn::Money},
                           {u"매출할인"_s, u"할인"_s, ListColumn::Money},
                           {u"미수"_s, u"미수"_s, ListColumn::Money},
                           {u"판매이익"_s, u"판매이익"_s, ListColumn::Money}});
    view()->setObjectName(u"grd판매자"_s);
    setListModel(m_sellers);
    // Column widths are set after setListModel because the view has no columns before a model is
    // attached.
    view()->setColumnWidth(1, 160);
    view()->setColumnWidth(2, 130);
    view()->setColumnWidth(3, 120);
    view()->setColumnWidth(4, 120);
    // The frame's totals area is hidden on this screen.
    totals()->hide();
    // Loading in the constructor shows today's figures as soon as the screen opens.
    reload();
}

// Returns the formatted label text rather than the Money in m_figures. An unknown name gives an
// empty string.
QString OpenSalesSummaryScreen::figureText(const QString &name) const
{
    for (const auto &p : m_labels)
        if (p.first == name)
            return p.second->text();
    return {};
}

void OpenSalesSummaryScreen::reload()
{
    // With a reversed period the labels, the salesperson rows and m_figures all keep their
    // previous values.
    if (!periodInOrder())
        return;
    // m_figures is kept so that figures() returns the numbers behind the labels currently on
    // screen.
    m_figures = SummaryData::openDayFigures(from(), to());
    for (const auto &p : m_labels)
        p.second->setText(figureOf(m_figures, p.first).format());
    m_sellers->setRows(SummaryData::sellers(from(), to()));
}

void OpenSalesSummaryScreen::print()
{
    // The shop name comes from the store settings key OfficeName. When the report has no rows, a
    // message is shown and nothing is printed.
    const ReportRequest rq = SummaryData::openDayReport(from(), to(), settings().store.text(u"OfficeName"_s));
    if (rq.rows.isEmpty()) {
        inform(u"출력오류"_s, u"출력할 목록이 없습니다"_s);
        return;
    }
    Report::run(rq);
}

// ---------------------------------------------------------------- in/out per product

ProductMovesScreen::ProductMovesScreen(QWidget *parent)
    : SummaryFrame(u"frm상품별입출조회"_s, u"상품별입출조회"_s, false, parent)
{
    m_product = new QLineEdit(this);
    m_product->setObjectName(u"txt상품"_s);
    m_product->setMinimumWidth(160);
    addFilter(u"상품(코드/바코드/상품명)"_s, m_product);
    m_name = new QLabel(this);
    m_name->setObjectName(u"lbl상품명"_s);
    m_name->setMinimumWidth(240);
    // The filter with an empty caption only shows the resolved product code and name.
    addFilter(QString(), m_name);
    // Pressing Enter in the product box is what runs the lookup.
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
    view()->setObjectName(u"grd입출"_s);
    setListModel(m_model);
    view()->setColumnWidth(3, 200);
    // Focusing the screen puts the cursor in the product box.
    setFocusProxy(m_product);
}

void ProductMovesScreen::reload()
{
    if (!periodInOrder())
        return;
    bool many = false;
    // findProduct returns a code when exactly one product fits. It returns empty with many set
    // when several names match, which opens the pick dialog, and empty with many false when
    // nothing fits.
    QString code = SummaryData::findProduct(m_product->text(), &many);
    if (code.isEmpty() && many) {
        PickDialog d(u"상품검색"_s,
                     {{u"제품코드"_s, u"코드"_s, ListColumn::Text},
                      {u"바코드"_s, u"바코드"_s, ListColumn::Text},
                      {u"제품명"_s, u"제품명"_s, ListColumn::Text},
                      {u"재고수량"_s, u"재고"_s, ListColumn::Number}},
                     [](QueryListModel *m, const QString &name) {
                         // The dialog lists products whose Del_Chk is null or 0 and whose name
                         // contains the typed text. The text goes through the Db LIKE helpers and
                         // their escape clause. Results are sorted by name and capped at 2000
                         // rows.
                         m->setQuery(u"SELECT 제품코드, 바코드, 제품명, 재고수량 FROM 사용상품 WHERE COALESCE(Del_Chk, 0) = 0 AND 제품명 LIKE ?"_s
                                         + Db::likeEscapeClause() + u" ORDER BY 제품명 LIMIT 2000"_s,
                                     {Db::likeContains(name)});
                     },
                     this);
        d.setObjectName(u"frm상품검색"_s);
        // Cancelling the dialog leaves the current list as it was and sends focus back to the
        // product box.
        if (!d.pick(m_product->text().trimmed())) {
            m_product->setFocus();
            return;
        }
        code = d.value(u"제품코드"_s).toString();
        // Writing the chosen code back into the box means the next Enter finds the product
        // directly, without the dialog.
        m_product->setText(code);
    }
    // When no product is found, the grid, name and footer are cleared so the rows of an earlier
    // product are not left on screen.
    if (code.isEmpty()) {
        m_model->setRows({});
        m_name->clear();
        setFooter(QString());
        inform(u"상품선택"_s, u"해당 상품이 없습니다."_s);
        m_product->setFocus();
        m_product->selectAll();
        return;
    }
    // The name label shows the code, two spaces, then the product's name from 사용상품.
    m_name->setText(code + u"  "_s
                    + Db::scalar(u"SELECT 제품명 FROM 사용상품 WHERE 제품코드 = ?"_s, {code}).toString());
    const QList<QSqlRecord> rows = SummaryData::productMoves(code, from(), to());
    m_model->setRows(rows);
    // Incoming and outgoing quantities are summed as doubles and printed with up to 12 significant
    // digits. For example, a total of 3.5 prints as "3.5" and 10 prints as "10".
    double in = 0, out = 0;
    for (const QSqlRecord &r : rows) {
        in += r.value(u"입고"_s).toDouble();
        out += r.value(u"출고"_s).toDouble();
    }
    // The lines come by date, so the last row's 현재고 is the final stock. With no rows the footer
    // shows "-".
    const QString last = rows.isEmpty() ? u"-"_s : QString::number(rows.last().value(u"현재고"_s).toDouble(), 'g', 12);
    setFooter(u"합 계 :  "_s + QString::number(rows.size()) + u" 건,  입고 "_s + QString::number(in, 'g', 12) + u",  출고 "_s
                      + QString::number(out, 'g', 12) + u",  최종재고 "_s + last);
}

// ---------------------------------------------------------------- receiving

ReceivingScreen::ReceivingScreen(QWidget *parent) : SummaryFrame(u"frm입고현황"_s, u"입고현황"_s, false, parent)
{
    m_supplier = new QLineEdit(this);
    m_supplier->setObjectName(u"txt거래처코드"_s);
    // The placeholder signals that an empty box lists every supplier.
    m_supplier->setPlaceholderText(u"전체"_s);
    addFilter(u"매입거래처(코드/상호)"_s, m_supplier);
    connect(m_supplier, &QLineEdit::returnPressed, this, [this] { reload(); });
    // The supplier list is the frame's own query model; runList fills it.
    m_suppliers = model();
    m_suppliers->setColumns({{u"거래처코드"_s, u"거래처코드"_s, ListColumn::Text},
                             {u"거래처명"_s, u"거래처명"_s, ListColumn::Text},
                             {u"매입금액"_s, u"매입"_s, ListColumn::Money},
                             {u"반출금액"_s, u"반출"_s, ListColumn::Money},
                             {u"순매입"_s, u"순매입"_s, ListColumn::Money},
                             {u"결제"_s, u"결제"_s, ListColumn::Money},
                             {u"미대금"_s, u"미결제"_s, ListColumn::Money},
                             {u"건수"_s, u"건수"_s, ListColumn::Integer}});
    view()->setObjectName(u"grd거래처"_s);
    view()->setColumnWidth(1, 180);
    // The supplier list is given stretch 3 against 2 for the slip table, so it takes three fifths
    // of the spare height.
    frame()->setStretchFactor(view(), 3);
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
    // The slip table is inserted directly below the frame's totals widget.
    frame()->insertWidget(frame()->indexOf(totals()) + 1, makeView(m_slips, u"grd전표"_s), 2);
    // Each change of the current supplier row reloads the slips. An invalid index becomes -1,
    // which clears them.
    connect(view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) { showSlips(cur.isValid() ? cur.row() : -1); });
    setFocusProxy(m_supplier);
    reload();
}

void ReceivingScreen::reload()
{
    if (!periodInOrder())
        return;
    runList(SummaryData::receivingBySupplier(from(), to(), m_supplier->text()));
    // The totals are summed over the rows the query returned, using Money::fromDb for each cell.
    Money buy, ret, net, open;
    for (int i = 0; i < m_suppliers->totalRows(); ++i) {
        buy += Money::fromDb(m_suppliers->value(i, u"매입금액"_s));
        ret += Money::fromDb(m_suppliers->value(i, u"반출금액"_s));
        net += Money::fromDb(m_suppliers->value(i, u"순매입"_s));
        open += Money::fromDb(m_suppliers->value(i, u"미대금"_s));
    }
    setFooter(u"합 계 :  "_s + QString::number(m_suppliers->totalRows()) + u" 거래처,  매입 "_s + buy.format() + u",  반출 "_s
                      + ret.format() + u",  순매입 "_s + net.format() + u",  미결제 "_s + open.format());
    // Selecting the first row fires currentRowChanged, so the first supplier's slips show. An
    // empty list clears the slip table directly.
    if (m_suppliers->totalRows() > 0)
        view()->setCurrentIndex(m_suppliers->index(0, 0));
    else
        m_slips->clear();
}

void ReceivingScreen::showSlips(int row)
{
    // A row outside the supplier list clears the slips instead of querying.
    if (row < 0 || row >= m_suppliers->totalRows()) {
        m_slips->clear();
        return;
    }
    // The slips are queried for the chosen row's supplier code over the same period as the list.
    const SummaryQuery q = SummaryData::receivingSlips(m_suppliers->value(row, u"거래처코드"_s).toString(), from(), to());
    m_slips->setQuery(q.sql, q.binds);
}
