/*
 * Runs four partner-money screens: payment entry, ledger-adjustment slips, a balance list and a
 * receivables list whose remark column can be edited in place. The payment and adjustment screens
 * share one layout (entryBesideSlips) and one slip query (slipListSql) over 전표마스터, filtered by
 * store, Del_Chk = 0, the period and a kind condition. Their save and delete go through
 * PartnerPayment or PartnerAdjustment, and the list is then reloaded from the database. The
 * balance and receivables screens build on ListScreen, and each search takes its SQL and binds
 * from PartnerLedger.
 */
#include "partners/ui/PartnerMoneyForms.h"
#include "core/SlipKindSql.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/ui/UiStyle.h"
#include "partners/PartnerLedger.h"
#include "partners/cls거래처담당.h"
#include "partners/cls거래처마스터.h"
#include "partners/ui/PartnerUi.h"
#include "reports/ListPrints.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace PartnerUi;

namespace {
// The first entry is blank with empty data, followed by the staff list from cls거래처담당. findData
// returns -1 when the user code is not listed, and the test is `i > 0`, so in that case the blank
// entry stays selected.
QComboBox *staffCombo(QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(u"cbo담당자"_s);
    c->addItem(QString(), QString());
    for (const CodeName &s : cls거래처담당().ComboAdd())
        c->addItem(s.name, s.code);
    const int i = c->findData(app().UserCode);
    if (i > 0)
        c->setCurrentIndex(i);
    return c;
}

// Reuses the shared list setup and only adds the name of the totals label, lbl건수.
ListScreenSetup balanceSetup()
{
    ListScreenSetup s = listSetup(u"frm거래처잔액조회"_s, u"거래처잔액조회"_s, u"grd잔액"_s, true);
    s.totalsName = u"lbl건수"_s;
    return s;
}

// The entry fields on the left; on the right the slips of the period with
// their filter row (the screen's own filter, the period, 조회) and count; the
// commands, then 닫기, below.
struct Command
{
    // Each Command becomes one button made by UiStyle::keyButton: name is its object name, text
    // its caption, key its shortcut and run the action it calls.
    QString name;
    QString text;
    QKeySequence key;
    std::function<void()> run;
};

// filter and count are optional and skipped when null. The fields box and the list side share the
// width 4:5, with the fields box never narrower than 400. Commands are placed in the order given,
// then a stretch, then 닫기 on Escape. The QVBoxLayout built on form becomes its layout, so this is
// called once per form.
void entryBesideSlips(QWidget *form, QFormLayout *fields, QWidget *filter, QDateEdit *from, QDateEdit *to, QTableView *list,
                      QLabel *count, const std::function<void()> &reload, const QList<Command> &commands)
{
    auto *filterRow = new QHBoxLayout;
    if (filter)
        filterRow->addWidget(filter);
    filterRow->addWidget(from);
    filterRow->addWidget(new QLabel(u"~"_s, form));
    filterRow->addWidget(to);
    filterRow->addStretch();
    filterRow->addWidget(searchKey(form, reload));
    auto *right = new QVBoxLayout;
    right->addLayout(filterRow);
    right->addWidget(list, 1);
    if (count)
        right->addWidget(count);
    auto *formBox = new QWidget(form);
    formBox->setLayout(fields);
    formBox->setMinimumWidth(400);
    auto *body = new QHBoxLayout;
    body->addWidget(formBox, 4);
    body->addLayout(right, 5);
    auto *buttons = new QHBoxLayout;
    for (const Command &c : commands)
        buttons->addWidget(UiStyle::keyButton(form, c.name, c.text, c.key, c.run));
    buttons->addStretch();
    buttons->addWidget(UiStyle::keyButton(form, u"cmd닫기"_s, u"닫기"_s, QKeySequence(Qt::Key_Escape), [form] { UiStyle::closeScreen(form); }));
    auto *layout = new QVBoxLayout(form);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

// kindCond is pasted into the WHERE clause as raw SQL, so callers pass fixed fragments only. The
// binds must follow the placeholder order: store code, from date, to date. The LEFT JOIN keeps
// slips whose partner row is missing, with a null 거래처명. Rows come newest first, by date and then
// by slip number.
QString slipListSql(const QString &kindCond)
{
    return u"SELECT h.작업일자, h.전표번호, h.거래처코드, p.거래처명, h.전표종류, "_s
           + SlipKind::labelCase(u"h.전표종류"_s, {SlipKind::Collection, SlipKind::Payment}, u"원장조정"_s)
           + u" AS 구분, "
           u"h.결제, h.현금, h.카드, h.할인, h.미대금, h.비고 FROM 전표마스터 h LEFT JOIN 거래처마스터 p ON p.거래처코드 = h.거래처코드 "
           u"WHERE h.매장코드 = ? AND h.Del_Chk = 0 AND h.작업일자 >= ? AND h.작업일자 <= ? AND "_s
        + kindCond + u" ORDER BY h.작업일자 DESC, h.전표번호 DESC"_s;
}
}

// ---------------------------------------------------------------- payments

PaymentForm::PaymentForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm거래처결제"_s);
    setWindowTitle(u"거래처결제"_s);
    m_direction = new QComboBox(this);
    m_direction->setObjectName(u"cbo결제구분"_s);
    // Each item's data is the PartnerPayment direction value, which save reads back as
    // p.direction.
    m_direction->addItem(u"수 금"_s, int(PartnerPayment::수금));
    m_direction->addItem(u"지 급"_s, int(PartnerPayment::지급));
    // Partner kinds {1, 2, 3} match the first direction item, 수금, which is shown at start.
    m_partner = new PartnerField(u"txt거래처"_s, {1, 2, 3}, this);
    // On a direction change, 지급 allows only kind 0 and anything else allows 1, 2 and 3. The code
    // is cleared so a partner of the other kind is not kept.
    connect(m_direction, &QComboBox::currentIndexChanged, this, [this] {
        m_partner->setKinds(m_direction->currentData().toInt() == PartnerPayment::지급 ? QList<int>{0} : QList<int>{1, 2, 3});
        m_partner->setCode(QString());
    });
    connect(m_partner, &PartnerField::changed, this, &PaymentForm::showBalance);
    // Shown only until the first partner change, after which showBalance replaces the text.
    m_balance = new QLabel(u" 결제정보 미수금액 없음 "_s, this);
    m_balance->setObjectName(u"lbl결제정보"_s);
    QFont bold = m_balance->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_balance->setFont(bold);
    m_date = dateEdit(this, u"dtp작업일자"_s, WorkDate::toDate(Clock::workDate()));
    m_cash = moneyEdit(this, u"txt현금"_s);
    m_card = moneyEdit(this, u"txt카드"_s);
    m_discount = moneyEdit(this, u"txt할인"_s);
    m_staff = staffCombo(this);
    m_remark = lineEdit(this, u"txt비고"_s, 100);

    auto *form = new QFormLayout;
    form->addRow(u"구분"_s, m_direction);
    form->addRow(u"거래처"_s, m_partner);
    form->addRow(QString(), m_balance);
    form->addRow(u"결제일자"_s, m_date);
    form->addRow(u"현금"_s, m_cash);
    form->addRow(u"카드"_s, m_card);
    form->addRow(u"할인"_s, m_discount);
    form->addRow(u"담당자"_s, m_staff);
    form->addRow(u"비고"_s, m_remark);
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch();
    saveRow->addWidget(UiStyle::keyButton(this, u"cmd저장"_s, u"결제등록"_s, QKeySequence(Qt::Key_F5), [this] { save(); }));
    form->addRow(saveRow);

    m_filter = new QComboBox(this);
    m_filter->setObjectName(u"cbo조회구분"_s);
    // reload compares these texts literally, so a renamed item falls through to 전체 (both kinds).
    m_filter->addItems({u"전체"_s, u"수금"_s, u"결제"_s});
    connect(m_filter, &QComboBox::currentIndexChanged, this, &PaymentForm::reload);
    m_from = dateEdit(this, u"dtp시작일"_s, monthStart());
    m_to = dateEdit(this, u"dtp종료일"_s, WorkDate::toDate(Clock::workDate()));
    m_model = new QueryListModel(this);
    m_model->setColumns({{u"작업일자"_s, u"일자"_s, ListColumn::Date},
                         {u"거래처명"_s, u"거래처"_s},
                         {u"구분"_s, u"구분(결제,수금)"_s},
                         {u"결제"_s, u"금액"_s, ListColumn::Money},
                         {u"현금"_s, u"현금"_s, ListColumn::Money},
                         {u"카드"_s, u"카드"_s, ListColumn::Money},
                         {u"할인"_s, u"할인"_s, ListColumn::Money}});
    m_list = listView(this, u"grd결제"_s, m_model, listLook());
    m_list->setColumnWidth(1, 150);
    m_count = new QLabel(this);
    // Only 삭제 goes in the command row; 결제등록 (F5) sits inside the entry fields.
    entryBesideSlips(this, form, m_filter, m_from, m_to, m_list, m_count, [this] { reload(); },
                     {{u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F6), [this] { removeSelected(); }}});
    setMinimumSize(900, 480);
    resize(1000, 600);
    enterMovesOn(this);
    // The first load lists this month's slips up to the work date under the 전체 filter.
    reload();
}

void PaymentForm::showBalance() { m_balance->setText(PartnerPayment::balanceText(m_partner->code())); }

bool PaymentForm::save()
{
    PartnerPayment p;
    p.direction = m_direction->currentData().toInt();
    p.partner = m_partner->code();
    // Each money field reports its own parse result, so one bad field stops the save before
    // PartnerPayment is built.
    bool ok1 = true, ok2 = true, ok3 = true;
    p.cash = moneyOf(m_cash, &ok1);
    p.card = moneyOf(m_card, &ok2);
    p.discount = moneyOf(m_discount, &ok3);
    if (!ok1 || !ok2 || !ok3) {
        inform(u"거래처선택오류"_s, u"금액을 숫자로 입력해 주십시요."_s, MsgIcon::Warning);
        return false;
    }
    p.staffCode = m_staff->currentData().toString();
    p.staffName = m_staff->currentText();
    p.date = ymd(m_date);
    p.remark = m_remark->text().trimmed();
    // When PartnerPayment::save refuses, the inputs are left as typed so the user can correct
    // them.
    if (!p.save())
        return false;
    // Only the amounts and remark are reset. Partner, date and staff stay, so a second payment for
    // the same partner needs only new amounts. The balance and list are then refreshed to include
    // the new slip.
    for (QLineEdit *e : {m_cash, m_card, m_discount})
        e->setText(u"0"_s);
    m_remark->clear();
    showBalance();
    reload();
    return true;
}

void PaymentForm::reload()
{
    // For example, 수금 gives SlipKind::sql(Collection), 결제 gives Payment, and any other text gives
    // both kinds joined in one IN list.
    const QString f = m_filter->currentText();
    const QString kinds = f == u"수금"_s   ? SlipKind::sql(SlipKind::Collection)
                          : f == u"결제"_s ? SlipKind::sql(SlipKind::Payment)
                                           : SlipKind::sqlList({SlipKind::Collection, SlipKind::Payment});
    const QString cond = u"h.전표종류 IN ("_s + kinds + u")"_s;
    m_model->setQuery(slipListSql(cond), {app().StoreCode, ymd(m_from), ymd(m_to)});
    m_count->setText(u"전체건수: "_s + QString::number(m_model->totalRows()) + u" 건"_s);
}

bool PaymentForm::removeSelected()
{
    const QModelIndex i = m_list->currentIndex();
    if (!i.isValid()) {
        inform(u"메세지"_s, u"삭제할 자료를 선택하여 주십시요."_s, MsgIcon::Warning);
        return false;
    }
    // The partner code and slip keys are read before the delete, because reload replaces the
    // model's rows.
    const QString code = m_model->value(i.row(), u"거래처코드"_s).toString();
    if (!PartnerPayment::remove(m_model->value(i.row(), u"작업일자"_s).toString(), m_model->value(i.row(), u"전표번호"_s).toString()))
        return false;
    reload();
    // The balance label is refreshed only when the removed slip belongs to the partner currently
    // shown.
    if (code == m_partner->code())
        showBalance();
    return true;
}

// The period is narrowed to the slip's single day and the filter set to 전체, so the slip must be in
// the reloaded list. Each row whose 전표번호 matches is made current and focused.
void PaymentForm::loadSlip(const QString &date, const QString &number)
{
    m_from->setDate(WorkDate::toDate(date));
    m_to->setDate(WorkDate::toDate(date));
    m_filter->setCurrentIndex(0);
    reload();
    for (int r = 0; r < m_model->totalRows(); ++r)
        if (m_model->value(r, u"전표번호"_s).toString() == number) {
            m_list->setCurrentIndex(m_model->index(r, 0));
            m_list->setFocus();
        }
}

// ---------------------------------------------------------------- adjustments

AdjustmentForm::AdjustmentForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm결제조정전표"_s);
    setWindowTitle(u"결제조정전표"_s);
    // Adjustments accept partners of every kind, 0 to 3, unlike the payment screen.
    m_partner = new PartnerField(u"txt거래처"_s, {0, 1, 2, 3}, this);
    m_balance = new QLabel(this);
    m_balance->setObjectName(u"lbl결제정보"_s);
    connect(m_partner, &PartnerField::changed, this, [this](const QString &code) { m_balance->setText(PartnerPayment::balanceText(code)); });
    m_date = dateEdit(this, u"dtp작업일자"_s, WorkDate::toDate(Clock::workDate()));
    m_amount = moneyEdit(this, u"txt조정금액"_s);
    m_amount->setToolTip(u"늘릴 때는 양수, 줄일 때는 음수(-)로 입력합니다."_s);
    m_remark = lineEdit(this, u"txt비고"_s, 100);
    // Shows "신규 조정전표" while no stored slip is loaded; loadSlip replaces it with the slip's date
    // and number.
    m_slip = new QLabel(u"신규 조정전표"_s, this);
    m_slip->setObjectName(u"lbl전표"_s);
    auto *form = new QFormLayout;
    form->addRow(u"전표"_s, m_slip);
    form->addRow(u"거래처"_s, m_partner);
    form->addRow(QString(), m_balance);
    form->addRow(u"조정일자"_s, m_date);
    form->addRow(u"조정금액"_s, m_amount);
    form->addRow(QString(), new QLabel(u"잔액을 늘리면 양수, 줄이면 음수(-)로 입력합니다."_s, this));
    form->addRow(u"비고"_s, m_remark);

    m_from = dateEdit(this, u"dtp시작일"_s, monthStart());
    m_to = dateEdit(this, u"dtp종료일"_s, WorkDate::toDate(Clock::workDate()));
    m_model = new QueryListModel(this);
    m_model->setColumns({{u"작업일자"_s, u"일자"_s, ListColumn::Date},
                         {u"전표번호"_s, u"전표번호"_s},
                         {u"거래처명"_s, u"거래처"_s},
                         {u"미대금"_s, u"조정금액"_s, ListColumn::Money},
                         {u"비고"_s, u"비고"_s}});
    m_list = listView(this, u"grd조정전표"_s, m_model, listLook());
    m_list->setColumnWidth(2, 150);
    m_list->horizontalHeader()->setStretchLastSection(true);
    // Activating a row loads that slip into the fields for editing. loadSlip ignores rows that are
    // not adjustment kinds.
    connect(m_list, &QTableView::activated, this, [this](const QModelIndex &i) {
        loadSlip(m_model->value(i.row(), u"작업일자"_s).toString(), m_model->value(i.row(), u"전표번호"_s).toString());
    });
    entryBesideSlips(this, form, nullptr, m_from, m_to, m_list, nullptr, [this] { reload(); },
                     {{u"cmd신규"_s, u"신규"_s, QKeySequence(Qt::Key_F2), [this] { newEntry(); }},
                      {u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5), [this] { save(); }},
                      {u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F6), [this] { removeCurrent(); }}});
    setMinimumSize(900, 440);
    resize(1000, 560);
    enterMovesOn(this);
    reload();
}

void AdjustmentForm::newEntry()
{
    // Empty edit keys mark the entry as new, and save passes them to PartnerAdjustment as they
    // are.
    m_editDate.clear();
    m_editNumber.clear();
    m_slip->setText(u"신규 조정전표"_s);
    m_partner->setCode(QString());
    m_amount->setText(u"0"_s);
    m_remark->clear();
    m_date->setDate(WorkDate::toDate(Clock::workDate()));
    m_partner->edit()->setFocus();
}

bool AdjustmentForm::save()
{
    PartnerAdjustment a;
    a.partner = m_partner->code();
    bool ok = true;
    // The sign carries the direction: positive raises the balance and negative lowers it, as the
    // tooltip says.
    a.amount = moneyOf(m_amount, &ok);
    if (!ok) {
        inform(u"금액 입력 오류"_s, u"조정 금액을 숫자로 입력해 주십시요."_s, MsgIcon::Warning);
        return false;
    }
    a.date = ymd(m_date);
    a.remark = m_remark->text().trimmed();
    // The staff code is the signed-in user, because this screen has no staff combo.
    a.staffCode = app().UserCode;
    a.editDate = m_editDate;
    a.editNumber = m_editNumber;
    if (!a.save())
        return false;
    reload();
    // After a successful save the form returns to a blank new entry, so the next F5 does not write
    // to the same slip again.
    newEntry();
    return true;
}

bool AdjustmentForm::removeCurrent()
{
    // A loaded slip takes priority; only when none is loaded is the selected list row used as the
    // target.
    if (m_editNumber.isEmpty()) {
        const QModelIndex i = m_list->currentIndex();
        if (!i.isValid()) {
            inform(u"메세지"_s, u"삭제할 전표를 선택하여 주십시요."_s, MsgIcon::Warning);
            return false;
        }
        m_editDate = m_model->value(i.row(), u"작업일자"_s).toString();
        m_editNumber = m_model->value(i.row(), u"전표번호"_s).toString();
    }
    if (!PartnerAdjustment::remove(m_editDate, m_editNumber))
        return false;
    reload();
    newEntry();
    return true;
}

void AdjustmentForm::reload()
{
    // Lists slips of kind 8 and above, the same bound loadSlip checks before loading a slip.
    m_model->setQuery(slipListSql(u"h.전표종류 >= 8"_s), {app().StoreCode, ymd(m_from), ymd(m_to)});
}

void AdjustmentForm::loadSlip(const QString &date, const QString &number)
{
    // The list's date goes through WorkDate::strip before the query, and is stored in that form as
    // m_editDate. Column positions 0 to 3 below follow this SELECT order.
    const Db::Rows r = Db::select(u"SELECT 거래처코드, 미대금, 비고, 전표종류 FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0"_s,
                                  {WorkDate::strip(date), number});
    // A missing or deleted slip, or one of kind below 8, returns without touching the form.
    if (r.isEmpty() || r.first().at(3).toInt() < 8)
        return;
    m_editDate = WorkDate::strip(date);
    m_editNumber = number;
    m_slip->setText(WorkDate::show(m_editDate) + u" - "_s + number);
    m_partner->setCode(r.first().at(0).toString());
    setMoney(m_amount, Money::fromDb(r.first().at(1)));
    m_remark->setText(r.first().at(2).toString());
    m_date->setDate(WorkDate::toDate(m_editDate));
    m_amount->setFocus();
}

// ---------------------------------------------------------------- balances

BalanceForm::BalanceForm(QWidget *parent)
    : ListScreen(balanceSetup(), parent)
{
    m_kind = new QComboBox(this);
    m_kind->setObjectName(u"cbo거래구분"_s);
    // The data, 1 for sales partners and branch stores or 0 for purchase partners, goes to
    // PartnerLedger as the kind for both search and print.
    m_kind->addItem(u"매출거래처/직영점"_s, 1);
    m_kind->addItem(u"매입거래처"_s, 0);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &BalanceForm::search);
    m_name = lineEdit(this, u"txt거래처명"_s, 50);
    m_name->setPlaceholderText(u"거래처명 (빈칸: 전체)"_s);
    m_name->setProperty("ownEnter", true);
    connect(m_name, &QLineEdit::returnPressed, this, &BalanceForm::search);
    addFilter(QString(), m_kind);
    addFilter(QString(), m_name);
    bar()->setStretchFactor(m_name, 1);
    addFilter(QString(), searchKey(this, [this] { search(); }), true);
    addKey(u"cmd출력"_s, u"출력"_s, QKeySequence(Qt::Key_F8), [this] { print(); });
    setMinimumSize(860, 480);
    resize(1000, 620);
    enterMovesOn(this);
    search();
}

void BalanceForm::search()
{
    // Columns are rebuilt on every search because three captions depend on the kind.
    // PartnerLedger::captions must therefore return at least three entries: c.at(0) for the trade
    // amount, c.at(1) for the paid amount and c.at(2) for the outstanding amount.
    const int kind = m_kind->currentData().toInt();
    const QStringList c = PartnerLedger::captions(kind);
    m_model->setColumns({{u"거래처코드"_s, u"코드"_s},
                         {u"거래처명"_s, u"거래처명"_s},
                         {u"전화번호"_s, u"전화번호"_s},
                         {u"거래금액"_s, c.at(0), ListColumn::Money},
                         {u"결제현금"_s, u"현금"_s, ListColumn::Money},
                         {u"결제카드"_s, u"카드"_s, ListColumn::Money},
                         {u"결제할인"_s, u"할인"_s, ListColumn::Money},
                         {u"결제금액"_s, c.at(1), ListColumn::Money},
                         {u"기간내미수"_s, u"기간내미수"_s, ListColumn::Money},
                         {u"미금액"_s, c.at(2), ListColumn::Money}});
    const LedgerQuery q = PartnerLedger::balances(from(), to(), m_name->text(), kind);
    m_model->setQuery(q.sql, q.binds);
    // Widths are set after setQuery, once the model has columns.
    view()->setColumnWidth(0, 70);
    view()->setColumnWidth(1, 150);
    view()->setColumnWidth(2, 100);
    // Columns 3 to 9 are the seven money columns and share one width.
    for (int c = 3; c < 10; ++c)
        view()->setColumnWidth(c, 84);
    setFooter(u"전체거래처: 총 "_s + QString::number(m_model->totalRows()) + u"건의 거래처"_s);
}

void BalanceForm::print() { LedgerPrints::Proc거래처잔액출력(from(), to(), m_kind->currentData().toInt()); }

// ---------------------------------------------------------------- receivables

bool ReceivablesModel::isRemark(const QModelIndex &index) const
{
    // Matches on the column's field name rather than its position, so moving the 특이사항 column keeps
    // it editable.
    return index.isValid() && columns().value(index.column()).field == u"특이사항"_s;
}

Qt::ItemFlags ReceivablesModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QueryListModel::flags(index);
    if (isRemark(index))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ReceivablesModel::data(const QModelIndex &index, int role) const
{
    // Remarks saved in this view are kept by partner code and override the query's value, so a
    // saved remark shows without running the query again.
    if (isRemark(index) && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        const QString code = value(index.row(), u"거래처코드"_s).toString();
        if (m_edited.contains(code))
            return m_edited.value(code);
        return value(index.row(), u"특이사항"_s).toString();
    }
    return QueryListModel::data(index, role);
}

bool ReceivablesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only edits to the remark column, with EditRole, are accepted.
    if (!isRemark(index) || role != Qt::EditRole)
        return false;
    const QString code = this->value(index.row(), u"거래처코드"_s).toString();
    cls거래처마스터 p;
    // The database is written first; if Proc특이사항갱신 fails, nothing is cached and the cell shows the
    // earlier text. The trimmed text is what gets stored and cached.
    if (!p.Proc특이사항갱신(code, value.toString().trimmed()))
        return false;
    m_edited.insert(code, value.toString().trimmed());
    emit dataChanged(index, index);
    return true;
}

ReceivablesForm::ReceivablesForm(QWidget *parent)
    : ListScreen(listSetup(u"frm미수고객"_s, u"미수고객"_s, u"grd미수고객"_s, false), parent)
{
    m_mode = new QComboBox(this);
    m_mode->setObjectName(u"cbo검색구분"_s);
    // The data of each mode is a cls거래처마스터 search constant, which PartnerLedger::receivables and
    // print read back.
    m_mode->addItem(u"고객명(앞글자)"_s, int(cls거래처마스터::미수_이름시작));
    m_mode->addItem(u"고객명(포함)"_s, int(cls거래처마스터::미수_이름포함));
    m_mode->addItem(u"최소금액"_s, int(cls거래처마스터::미수_최소금액));
    m_text = lineEdit(this, u"txt검색"_s, 50);
    m_text->setPlaceholderText(u"검색어 입력 후 Enter (빈칸: 전체)"_s);
    m_text->setProperty("ownEnter", true);
    connect(m_text, &QLineEdit::returnPressed, this, &ReceivablesForm::search);
    m_receivables = new ReceivablesModel(this);
    m_receivables->setColumns({{u"거래처코드"_s, u"코드"_s},
                               {u"거래처명"_s, u"고객명"_s},
                               {u"미금액"_s, u"미수금"_s, ListColumn::Money},
                               {u"최근방문일"_s, u"최근방문일"_s, ListColumn::Date},
                               {u"전화번호"_s, u"전화번호"_s},
                               {u"주소"_s, u"주소"_s},
                               {u"최초등록일"_s, u"등록일"_s, ListColumn::Date},
                               {u"특이사항"_s, u"비고(고쳐 쓰기: F2)"_s}});
    useModel(m_receivables);
    QTableView *list = view();
    // Single-cell selection lets F2, a double-click or typing edit the current cell. Only the
    // remark column has the editable flag, so the other cells do not open an editor.
    list->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    list->setSelectionBehavior(QAbstractItemView::SelectItems);
    list->horizontalHeader()->setStretchLastSection(true);
    list->setColumnWidth(1, 120);
    list->setColumnWidth(5, 200);
    addFilter(QString(), m_mode);
    addFilter(QString(), m_text);
    bar()->setStretchFactor(m_text, 1);
    addFilter(QString(), searchKey(this, [this] { search(); }), true);
    addKey(u"cmd출력"_s, u"출력"_s, QKeySequence(Qt::Key_F8), [this] { print(); });
    setMinimumSize(820, 460);
    resize(1000, 600);
    search();
}

void ReceivablesForm::search()
{
    LedgerQuery q;
    // When receivables refuses the input, the list and its cached remarks are left as they were.
    if (!PartnerLedger::receivables(m_mode->currentData().toInt(), m_text->text(), &q))
        return;
    // Cached edits are dropped before the new query, since the fresh rows already carry any
    // remarks saved to the database.
    m_receivables->forgetEdits();
    m_receivables->setQuery(q.sql, q.binds);
    setFooter(u"전체건수: "_s + QString::number(m_receivables->totalRows()) + u" 건"_s);
}

void ReceivablesForm::print()
{
    const int mode = m_mode->currentData().toInt();
    // In the minimum-amount mode the search text is read as money. Text that does not parse, such
    // as "abc", gives ok = false, and 0 is passed as the minimum.
    if (mode == cls거래처마스터::미수_최소금액) {
        bool ok = true;
        const Money min = moneyOf(m_text, &ok);
        LedgerPrints::Prt미수고객출력(QString(), ok ? min.wholeWon() : 0);
    } else {
        LedgerPrints::Prt미수고객출력(m_text->text().trimmed());
    }
}
