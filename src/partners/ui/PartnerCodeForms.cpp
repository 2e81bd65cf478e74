/*
 * Code-maintenance screens for the partner module: the partner or customer classification list,
 * anniversary kinds, an anniversary search with a printable report, and a partner's staff
 * assignments. Every code form is built by codeLayout, with the list on the left, fields on the
 * right, and F2 new, F5 save, F6 delete and Escape close. Selecting a list row calls showRow to
 * fill the fields. save builds the matching cls object, calls its UpDate with 0 to insert or 1 to
 * update, then reloads the list. newEntry clears the fields and the selection for a fresh entry.
 */
#include "partners/ui/PartnerCodeForms.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "partners/cls거래처담당.h"
#include "partners/cls기념일코드.h"
#include "partners/cls분류코드.h"
#include "partners/ui/PartnerUi.h"
#include "reports/Report.h"
#include "slips/SlipSupport.h"
#include <QCheckBox>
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
// List on the left, fields and their commands on the right.
void codeLayout(QWidget *form, QWidget *top, QTableView *list, QFormLayout *fields, const QList<QPushButton *> &commands)
{
    // The optional top widget, used for the deleted-classification checkbox, goes above the list,
    // and the list takes all spare height.
    auto *left = new QVBoxLayout;
    if (top)
        left->addWidget(top);
    left->addWidget(list, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(fields);
    right->addStretch();
    auto *body = new QHBoxLayout;
    // The list and field columns share the width 3:2.
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : commands)
        buttons->addWidget(b);
    // The stretch pushes the close button to the right edge. It is appended on every form, after
    // the caller's commands.
    buttons->addStretch();
    buttons->addWidget(UiStyle::keyButton(form, u"cmd닫기"_s, u"닫기"_s, QKeySequence(Qt::Key_Escape), [form] { UiStyle::closeScreen(form); }));
    // Installed on the form last, so the form takes over the nested layouts built above.
    auto *layout = new QVBoxLayout(form);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

ListScreenSetup anniversarySetup()
{
    ListScreenSetup s = listSetup(u"frm기념일검색"_s, u"기념일검색"_s, u"grd기념일"_s, true);
    // Caption of the date range the list screen shows for its from and to edits.
    s.periodCaption = u"기념일"_s;
    return s;
}
}

// ---------------------------------------------------------------- classifications

ClassCodeForm::ClassCodeForm(bool customers, QWidget *parent) : QWidget(parent), m_customers(customers)
{
    // m_customers picks object name and title here, the table in reload and the cls class in save
    // and remove, so one form serves both code sets.
    setObjectName(customers ? u"frm고객분류코드"_s : u"frm거래처분류코드"_s);
    setWindowTitle(customers ? u"고객분류코드"_s : u"거래처분류코드"_s);
    m_deleted = new QCheckBox(u"삭제된 분류 보기"_s, this);
    m_deleted->setObjectName(u"chk삭제분류"_s);
    // Switches the list between live rows and rows marked deleted.
    connect(m_deleted, &QCheckBox::toggled, this, &ClassCodeForm::reload);
    m_model = new QueryListModel(this);
    m_model->setColumns({{u"분류코드"_s, u"코드"_s},
                         {u"분류명칭"_s, u"분류명칭"_s},
                         {u"비고"_s, u"비고"_s},
                         {u"작업일자"_s, u"등록일"_s, ListColumn::Date},
                         {u"관리자_memo"_s, u"변경내역"_s}});
    m_list = listView(this, u"grd분류"_s, m_model, listLook());
    m_list->setColumnWidth(1, 160);
    m_list->horizontalHeader()->setStretchLastSection(true);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { showRow(i.row()); });
    // The code cannot be typed. It comes only from a selected row, and an empty code makes save
    // insert.
    m_code = lineEdit(this, u"txt분류코드"_s, 2);
    m_code->setReadOnly(true);
    m_code->setFocusPolicy(Qt::NoFocus);
    m_name = lineEdit(this, u"txt분류명칭"_s, 30);
    m_remark = lineEdit(this, u"txt비고"_s, 100);
    auto *fields = new QFormLayout;
    fields->addRow(u"분류코드"_s, m_code);
    fields->addRow(u"분류명칭"_s, m_name);
    fields->addRow(u"비고"_s, m_remark);
    fields->addRow(QString(), new QLabel(u"이름을 고치면 예전 이름은 변경내역으로 남습니다."_s, this));
    codeLayout(this, m_deleted, m_list, fields,
               {UiStyle::keyButton(this, u"cmd신규"_s, u"신규"_s, QKeySequence(Qt::Key_F2), [this] { newEntry(); }),
                UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5), [this] { save(); }),
                UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F6), [this] { remove(); })});
    setMinimumSize(720, 420);
    resize(820, 520);
    enterMovesOn(this);
    reload();
    // Loaded, then cleared, so the form opens on a blank entry with no row selected.
    newEntry();
}

void ClassCodeForm::reload()
{
    const QString table = m_customers ? u"고객분류코드"_s : u"거래처분류코드"_s;
    // The table name comes from one of two fixed literals. Only the deleted flag is bound: 1 shows
    // deleted rows, 0 shows live ones.
    m_model->setQuery(u"SELECT 분류코드, 분류명칭, 비고, 작업일자, 관리자_memo FROM "_s + table
                          + u" WHERE Del_chk = ? ORDER BY 분류명칭, 분류코드"_s,
                      {m_deleted->isChecked() ? 1 : 0});
}

void ClassCodeForm::showRow(int row)
{
    // While deleted rows are listed, selecting one leaves the fields alone, so a deleted
    // classification is never loaded for save or delete. Row -1 arrives when the selection is
    // cleared.
    if (row < 0 || m_deleted->isChecked())
        return;
    m_code->setText(m_model->value(row, u"분류코드"_s).toString());
    m_name->setText(m_model->value(row, u"분류명칭"_s).toString());
    m_remark->setText(m_model->value(row, u"비고"_s).toString());
}

void ClassCodeForm::newEntry()
{
    m_code->clear();
    m_name->clear();
    m_remark->clear();
    // Clearing the selection also clears the current index. The resulting currentRowChanged with
    // row -1 is ignored by showRow.
    m_list->selectionModel()->clear();
    m_name->setFocus();
}

bool ClassCodeForm::save()
{
    cls거래처분류코드 partnerClass;
    cls고객분류코드 customerClass;
    // Both objects are built on the stack, and the reference binds the one for the current table.
    // Both are used only through the cls분류코드 base.
    cls분류코드 &c = m_customers ? static_cast<cls분류코드 &>(customerClass) : static_cast<cls분류코드 &>(partnerClass);
    c.분류코드 = m_code->text().trimmed();
    c.분류명칭 = m_name->text().trimmed();
    c.비고 = m_remark->text().trimmed();
    c.관리자_memo = Clock::stamp();
    // An empty code inserts (0) and a loaded code updates (1). On failure the typed fields stay as
    // they are.
    if (!c.UpDate(c.분류코드.isEmpty() ? 0 : 1))
        return false;
    reload();
    // The saved row is found again by name, because the code a new row receives is not read back
    // here. If the list does not hold it, for example while deleted rows are shown, the fields are
    // cleared instead.
    const int row = m_model->find(u"분류명칭"_s, c.분류명칭);
    if (row >= 0)
        m_list->setCurrentIndex(m_model->index(row, 0));
    else
        newEntry();
    return true;
}

bool ClassCodeForm::remove()
{
    // Nothing is loaded, so there is nothing to delete.
    if (m_code->text().isEmpty())
        return false;
    if (!askDefaultNo(u"삭제확인"_s, u"["_s + m_name->text() + u"] 분류를 삭제하시겠습니까?"_s))
        return false;
    cls거래처분류코드 partnerClass;
    cls고객분류코드 customerClass;
    cls분류코드 &c = m_customers ? static_cast<cls분류코드 &>(customerClass) : static_cast<cls분류코드 &>(partnerClass);
    // The stored record is read back by code, so the cancel works on the saved row rather than on
    // the typed fields.
    if (!c.RecordSelect(m_code->text()))
        return false;
    if (!c.UpDate(2))
        return false;
    reload();
    newEntry();
    return true;
}

// ---------------------------------------------------------------- anniversary kinds

AnniversaryCodeForm::AnniversaryCodeForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm기념일코드"_s);
    setWindowTitle(u"기념일코드"_s);
    m_model = new QueryListModel(this);
    m_model->setColumns({{u"코드"_s, u"코드"_s, ListColumn::Integer}, {u"명칭"_s, u"명칭"_s}, {u"비고"_s, u"비고"_s}});
    m_list = listView(this, u"grd기념일코드"_s, m_model, listLook());
    m_list->setColumnWidth(1, 160);
    m_list->horizontalHeader()->setStretchLastSection(true);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { showRow(i.row()); });
    // The code is shown but never typed. For a new entry it is a preview from New코드, and for a
    // selected row it is the row's own code.
    m_code = lineEdit(this, u"txt코드"_s, 6);
    m_code->setReadOnly(true);
    m_code->setFocusPolicy(Qt::NoFocus);
    m_name = lineEdit(this, u"txt명칭"_s, 30);
    m_remark = lineEdit(this, u"txt비고"_s, 100);
    auto *fields = new QFormLayout;
    fields->addRow(u"코드"_s, m_code);
    fields->addRow(u"명칭"_s, m_name);
    fields->addRow(u"비고"_s, m_remark);
    codeLayout(this, nullptr, m_list, fields,
               {UiStyle::keyButton(this, u"cmd신규"_s, u"신규"_s, QKeySequence(Qt::Key_F2), [this] { newEntry(); }),
                UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5), [this] { save(); }),
                UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F6), [this] { remove(); })});
    setMinimumSize(640, 400);
    resize(760, 480);
    enterMovesOn(this);
    reload();
    newEntry();
}

void AnniversaryCodeForm::reload() { m_model->setQuery(u"SELECT 코드, 명칭, 비고 FROM 기념일코드 ORDER BY 코드"_s); }

void AnniversaryCodeForm::showRow(int row)
{
    if (row < 0)
        return;
    // Once a row is shown, save updates that code and remove is allowed.
    m_isNew = false;
    m_code->setText(m_model->value(row, u"코드"_s).toString());
    m_name->setText(m_model->value(row, u"명칭"_s).toString());
    m_remark->setText(m_model->value(row, u"비고"_s).toString());
}

void AnniversaryCodeForm::newEntry()
{
    m_isNew = true;
    // A preview only. save asks New코드 again, so a number taken meanwhile by another save is not
    // reused.
    m_code->setText(QString::number(cls기념일코드().New코드()));
    m_name->clear();
    m_remark->clear();
    m_list->selectionModel()->clear();
    m_name->setFocus();
}

bool AnniversaryCodeForm::save()
{
    // A blank name is refused before any write, and focus returns to the name field.
    if (m_name->text().trimmed().isEmpty()) {
        inform(u"메세지"_s, u"기념일 명칭을 입력해 주십시요."_s, MsgIcon::Warning);
        m_name->setFocus();
        return false;
    }
    cls기념일코드 c;
    // A new entry takes a fresh code at save time. An existing one keeps the code shown.
    c.코드 = m_isNew ? c.New코드() : m_code->text().toInt();
    c.명칭 = m_name->text().trimmed();
    c.비고 = m_remark->text().trimmed();
    if (!c.UpDate(m_isNew ? 0 : 1))
        return false;
    reload();
    // The row is reselected by its integer code, which is known here for both inserts and updates.
    const int row = m_model->find(u"코드"_s, c.코드);
    if (row >= 0)
        m_list->setCurrentIndex(m_model->index(row, 0));
    return true;
}

bool AnniversaryCodeForm::remove()
{
    // An entry that was never saved has nothing stored to delete.
    if (m_isNew)
        return false;
    if (!askDefaultNo(u"삭제확인"_s, u"["_s + m_name->text() + u"] 기념일코드를 삭제하시겠습니까?"_s))
        return false;
    if (!cls기념일코드().Delete(m_code->text().toInt()))
        return false;
    reload();
    newEntry();
    return true;
}

// ---------------------------------------------------------------- anniversary search

AnniversarySearchForm::AnniversarySearchForm(QWidget *parent)
    : ListScreen(anniversarySetup(), parent)
{
    // Defaults to the week from the work date: today through seven days on. Only month and day are
    // shown, because anniversaries are matched on month-day.
    const QDate today = WorkDate::toDate(Clock::workDate());
    fromEdit()->setDate(today);
    fromEdit()->setDisplayFormat(u"MM-dd"_s);
    toEdit()->setDate(today.addDays(7));
    toEdit()->setDisplayFormat(u"MM-dd"_s);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(u"cbo기념일구분"_s);
    // Data -1 stands for all kinds, which both the query and print treat as no kind filter.
    m_kind->addItem(u"전체"_s, -1);
    for (const CodeName &k : cls기념일코드().기념일Combo())
        m_kind->addItem(k.name, k.code.toInt());
    m_model->setColumns({{u"거래처명"_s, u"고객명"_s},
                         {u"기념일1"_s, u"기념일1"_s, ListColumn::Date},
                         {u"기념일2"_s, u"기념일2"_s, ListColumn::Date},
                         {u"전화번호"_s, u"전화번호"_s},
                         {u"핸드폰2"_s, u"핸드폰"_s},
                         {u"주소"_s, u"주소"_s},
                         {u"현재포인트"_s, u"현재포인트"_s, ListColumn::Integer},
                         {u"취득점수"_s, u"적립점수"_s, ListColumn::Integer},
                         {u"사용합"_s, u"사용점수"_s, ListColumn::Integer}});
    // Column 5 is 주소.
    view()->setColumnWidth(5, 200);
    addFilter(QString(), m_kind);
    addFilter(QString(), searchKey(this, [this] { search(); }), true);
    addKey(u"cmd출력"_s, u"출력"_s, QKeySequence(Qt::Key_F8), [this] { print(); });
    setMinimumSize(800, 440);
    resize(1000, 600);
    enterMovesOn(this);
    search();
}

// fromMmdd and toMmdd are month-day text such as "1225", read as month 12 and day 25 of the work
// date's year.
void AnniversarySearchForm::setRange(const QString &fromMmdd, const QString &toMmdd, int kind)
{
    const int year = WorkDate::toDate(Clock::workDate()).year();
    fromEdit()->setDate(QDate(year, fromMmdd.left(2).toInt(), fromMmdd.mid(2, 2).toInt()));
    toEdit()->setDate(QDate(year, toMmdd.left(2).toInt(), toMmdd.mid(2, 2).toInt()));
    const int i = m_kind->findData(kind);
    // A kind that is not in the combo falls back to the first item, 전체.
    m_kind->setCurrentIndex(i < 0 ? 0 : i);
    search();
}

void AnniversarySearchForm::search()
{
    QVariantList b;
    // 기념일SQL builds the query for the month-day range and kind, and fills b with the values it
    // binds.
    const QString sql = cls기념일코드().기념일SQL(fromEdit()->date().toString(u"MMdd"_s), toEdit()->date().toString(u"MMdd"_s),
                                               m_kind->currentData().toInt(), b);
    m_model->setQuery(sql, b);
    setFooter(u"전체건수: "_s + QString::number(m_model->totalRows()) + u" 건"_s);
}

void AnniversarySearchForm::print()
{
    const QString from = fromEdit()->date().toString(u"MMdd"_s), to = toEdit()->date().toString(u"MMdd"_s);
    // Takes an eight-character date and compares only its month-day part. When from is after to,
    // the range wraps the year end. For example, from 1228 to 0105 accepts 1230 by the first test
    // and 0103 by the second. Any other length is rejected.
    auto inRange = [&](const QString &d) {
        if (d.size() != 8)
            return false;
        const QString md = d.mid(4, 4);
        return from <= to ? (md >= from && md <= to) : (md >= from || md <= to);
    };
    // Maps kind codes to names for the report. A code without a name gives an empty string.
    QHash<int, QString> kindNames;
    for (const CodeName &k : cls기념일코드().기념일Combo())
        kindNames.insert(k.code.toInt(), k.name);
    const int kind = m_kind->currentData().toInt();
    ReportRequest rq;
    rq.reportFile = u"고객기념일목록"_s;
    // Column layout of the report rows. Each row below is appended in this order.
    rq.columns = u"거래처명 text(50), 기념일 text(10), 기념일구분 text(20), 전화번호 text(30), 핸드폰 text(30), 주소 text(100), 현재포인트 long"_s;
    // One line per anniversary that falls in the range.
    for (const 기념일Row &r : cls기념일코드().기념일DataLoad(from, to, kind)) {
        // A customer carries two anniversaries, so one customer can give zero, one or two report
        // lines. Each date is checked on its own range and kind.
        const QList<QPair<QString, int>> days{{r.기념일1, r.기념일1구분}, {r.기념일2, r.기념일2구분}};
        for (const auto &d : days)
            if (inRange(d.first) && (kind < 0 || d.second == kind))
                rq.rows << QVariantList{r.거래처명, d.first, kindNames.value(d.second), r.전화번호, r.핸드폰, r.주소, r.현재포인트};
    }
    rq.windowTitle = u"고객 기념일 목록"_s;
    rq.formulas = {{u"타이틀"_s, u"고객 기념일 목록"_s},
                   {u"매장명"_s, settings().store.text(u"OfficeName"_s)},
                   {u"조회기간"_s, fromEdit()->text() + u" ~ "_s + toEdit()->text()}};
    Report::run(rq);
}

// ---------------------------------------------------------------- staff assignments

StaffAssignForm::StaffAssignForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm거래처담당"_s);
    setWindowTitle(u"거래처 담당자"_s);
    // The changed signal reloads both the assignment list and the current-salesperson label for
    // the chosen partner.
    m_partner = new PartnerField(u"txt거래처"_s, {0, 1, 2, 3}, this);
    connect(m_partner, &PartnerField::changed, this, [this] { reload(); });
    m_current = new QLabel(this);
    m_current->setObjectName(u"lbl현재담당"_s);
    m_model = new QueryListModel(this);
    m_model->setColumns({{u"담당코드"_s, u"담당코드"_s},
                         {u"담당자명"_s, u"담당자"_s},
                         {u"시작일자"_s, u"시작일자"_s, ListColumn::Date},
                         {u"종료일자"_s, u"종료일자"_s, ListColumn::Date},
                         {u"관리구분명"_s, u"구분"_s},
                         {u"비고"_s, u"비고"_s}});
    m_list = listView(this, u"grd담당"_s, m_model, listLook());
    m_list->horizontalHeader()->setStretchLastSection(true);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) { showRow(i.row()); });
    m_code = lineEdit(this, u"txt담당코드"_s, 10);
    m_code->setReadOnly(true);
    m_code->setFocusPolicy(Qt::NoFocus);
    m_staff = new QComboBox(this);
    m_staff->setObjectName(u"cbo직원"_s);
    for (const CodeName &s : cls거래처담당().ComboAdd())
        m_staff->addItem(s.name, s.code);
    m_start = dateEdit(this, u"dtp시작일자"_s, WorkDate::toDate(Clock::workDate()));
    m_open = new QCheckBox(u"종료일 없음"_s, this);
    m_open->setObjectName(u"chk종료없음"_s);
    m_open->setChecked(true);
    m_end = dateEdit(this, u"dtp종료일자"_s, WorkDate::toDate(Clock::workDate()));
    m_end->setEnabled(false);
    // The end date can be edited only when "no end date" is unchecked. save then sends an empty
    // 종료일자 for an open assignment.
    connect(m_open, &QCheckBox::toggled, m_end, [this](bool open) { m_end->setEnabled(!open); });
    m_kind = new QComboBox(this);
    m_kind->setObjectName(u"cbo관리구분"_s);
    m_kind->addItem(u"영업담당"_s, 0);
    m_kind->addItem(u"기타담당"_s, 1);
    m_remark = lineEdit(this, u"txt비고"_s, 100);
    auto *fields = new QFormLayout;
    fields->addRow(u"거래처"_s, m_partner);
    fields->addRow(u"현재 영업담당"_s, m_current);
    fields->addRow(u"담당코드"_s, m_code);
    fields->addRow(u"직원"_s, m_staff);
    fields->addRow(u"시작일자"_s, m_start);
    auto *endRow = new QHBoxLayout;
    endRow->addWidget(m_end);
    endRow->addWidget(m_open);
    fields->addRow(u"종료일자"_s, endRow);
    fields->addRow(u"관리구분"_s, m_kind);
    fields->addRow(u"비고"_s, m_remark);
    codeLayout(this, nullptr, m_list, fields,
               {UiStyle::keyButton(this, u"cmd신규"_s, u"신규"_s, QKeySequence(Qt::Key_F2), [this] { newEntry(); }),
                UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5), [this] { save(); }),
                UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F6), [this] { remove(); })});
    setMinimumSize(820, 420);
    resize(960, 520);
    enterMovesOn(this);
    newEntry();
}

void StaffAssignForm::setPartner(const QString &code) { m_partner->setCode(code); }

void StaffAssignForm::reload()
{
    const QString code = m_partner->code();
    m_model->setQuery(u"SELECT a.담당코드, a.직원코드, s.담당자명, a.시작일자, a.종료일자, a.관리구분, "
                      u"CASE a.관리구분 WHEN 0 THEN '영업담당' ELSE '기타담당' END AS 관리구분명, a.비고 "
                      u"FROM 거래처담당 a LEFT JOIN 직원관리 s ON s.담당코드 = a.직원코드 WHERE a.거래처코드 = ? ORDER BY a.시작일자, a.담당코드"_s,
                      {code});
    cls거래처담당 d;
    // Looked up only when a partner is chosen. The label shows the combo's name for that staff
    // code, and qMax keeps the index at 0 when the code is not in the combo.
    const QString staff = code.isEmpty() ? QString() : d.거래처담당자(code);
    m_current->setText(staff.isEmpty() ? u"없음"_s : m_staff->itemText(qMax(0, m_staff->findData(staff))));
}

void StaffAssignForm::showRow(int row)
{
    if (row < 0)
        return;
    m_code->setText(m_model->value(row, u"담당코드"_s).toString());
    const int s = m_staff->findData(m_model->value(row, u"직원코드"_s).toString());
    m_staff->setCurrentIndex(qMax(0, s));
    m_start->setDate(WorkDate::toDate(m_model->value(row, u"시작일자"_s).toString()));
    const QString end = WorkDate::strip(m_model->value(row, u"종료일자"_s).toString());
    // An end date that is blank, "0" or all zeros means the assignment has no end.
    const bool open = end.isEmpty() || end == QLatin1String("0") || end == QLatin1String("00000000");
    m_open->setChecked(open);
    // A closed row sets the end date. An open one leaves the end edit at its previous date,
    // disabled.
    if (!open)
        m_end->setDate(WorkDate::toDate(end));
    m_kind->setCurrentIndex(qMax(0, m_kind->findData(m_model->value(row, u"관리구분"_s).toInt())));
    m_remark->setText(m_model->value(row, u"비고"_s).toString());
}

void StaffAssignForm::newEntry()
{
    // Staff, kind and end date keep their last values. Only the code, the open flag, the start
    // date and the remark are reset.
    m_code->clear();
    m_open->setChecked(true);
    m_start->setDate(WorkDate::toDate(Clock::workDate()));
    m_remark->clear();
    m_list->selectionModel()->clear();
}

bool StaffAssignForm::save()
{
    if (m_partner->code().isEmpty()) {
        inform(u"메세지"_s, u"거래처 선택을 정상적으로 해주시기 바랍니다."_s, MsgIcon::Warning);
        return false;
    }
    if (m_staff->currentData().toString().isEmpty()) {
        inform(u"메세지"_s, u"담당 직원을 선택해 주십시요."_s, MsgIcon::Warning);
        return false;
    }
    cls거래처담당 a;
    a.담당코드 = m_code->text().trimmed();
    a.직원코드 = m_staff->currentData().toString();
    a.거래처코드 = m_partner->code();
    a.시작일자 = ymd(m_start);
    a.종료일자 = m_open->isChecked() ? QString() : ymd(m_end);
    a.관리구분 = m_kind->currentData().toInt();
    a.비고 = m_remark->text().trimmed();
    // The dates are compared as text, so an end on the start day is refused as well.
    if (!a.종료일자.isEmpty() && a.종료일자 <= a.시작일자) {
        inform(u"메세지"_s, u"종료일자는 시작일자보다 뒤여야 합니다."_s, MsgIcon::Warning);
        return false;
    }
    // The check runs before any write. It also passes the row's own 담당코드, which is empty for a new
    // entry, together with the kind and period.
    if (a.담당거래처날짜중복CHK(a.거래처코드, a.관리구분, a.시작일자, a.종료일자, a.담당코드)) {
        inform(u"메세지"_s, u"같은 기간에 담당자가 이미 지정되어 있습니다. 기간을 확인해 주십시요."_s, MsgIcon::Warning);
        return false;
    }
    // Taken before New담당코드 fills the code, because afterwards the code is never empty.
    const bool inserting = a.담당코드.isEmpty();
    if (inserting)
        a.담당코드 = a.New담당코드();
    if (!a.UpDate(inserting ? 0 : 1))
        return false;
    // After a save, this form goes back to a blank entry instead of reselecting the saved row.
    reload();
    newEntry();
    return true;
}

bool StaffAssignForm::remove()
{
    if (m_code->text().isEmpty())
        return false;
    if (!askDefaultNo(u"삭제확인"_s, u"선택한 담당 지정을 삭제하시겠습니까?"_s))
        return false;
    // Deletes by the loaded 담당코드, then the list and label are reloaded.
    if (!cls거래처담당().Delete(m_code->text()))
        return false;
    reload();
    newEntry();
    return true;
}
