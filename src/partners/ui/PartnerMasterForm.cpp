/*
 * Edits the partner or customer master. The customers flag, set at construction, chooses the
 * search keys, list columns and which fields exist. The search row feeds m_editor.listQuery, whose
 * SQL fills the list model; moving the current row loads that partner into m_editor, and
 * showEditor copies it into the widgets. takeFields copies the widgets back into m_editor before a
 * save or a card draw, and after a save the list is searched again and the saved code reselected.
 * The last successful query is kept for print, and other buttons open the ledger, staff or
 * receivables screens for the loaded partner.
 */
#include "partners/ui/PartnerMasterForm.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/Shell.h"
#include "core/ui/UiStyle.h"
#include "partners/ui/PartnerCodeForms.h"
#include "partners/ui/PartnerLedgerForm.h"
#include "partners/PartnerText.h"
#include "partners/cls거래처담당.h"
#include "partners/cls거래처이월.h"
#include "partners/cls기념일코드.h"
#include "partners/cls분류코드.h"
#include "partners/ui/PartnerUi.h"
#include "reports/ListPrints.h"
#include "slips/cls전표마스터.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace PartnerUi;

namespace {
// Turns a stored date into display form after strip. Anything that is not eight characters once
// stripped shows as empty.
QString dateText(const QString &ymd8)
{
    const QString d = WorkDate::strip(ymd8);
    return d.size() == 8 ? WorkDate::show(d) : QString();
}
// Reads a masked date edit back as eight digits. An unfilled mask or an invalid day, such as month
// 13, yields empty, so no malformed date reaches the record.
QString dateOf(const QLineEdit *e)
{
    const QString d = WorkDate::strip(e->text()).trimmed();
    return d.size() == 8 && WorkDate::toDate(d).isValid() ? d : QString();
}
// Selects the item carrying data. Unknown data falls back to item 0, which in the class, staff and
// anniversary combos is the blank item.
void setCombo(QComboBox *c, const QVariant &data)
{
    const int i = c->findData(data);
    c->setCurrentIndex(i < 0 ? 0 : i);
}
}

PartnerMasterForm::PartnerMasterForm(bool customers, QWidget *parent)
    : QWidget(parent), m_editor(customers), m_customers(customers)
{
    setObjectName(customers ? u"frm고객마스터"_s : u"frm거래처마스터"_s);
    setWindowTitle(customers ? u"고객관리"_s : u"거래처관리"_s);

    // ---- search and list
    m_key = new QComboBox(this);
    m_key->setObjectName(u"cbo검색키"_s);
    // Each key's data is the cls거래처마스터 search constant that listQuery receives in search.
    if (customers) {
        m_key->addItem(u"고객명"_s, int(cls거래처마스터::고객_이름));
        m_key->addItem(u"전화/핸드폰"_s, int(cls거래처마스터::고객_전화));
        m_key->addItem(u"카드번호"_s, int(cls거래처마스터::고객_카드번호));
        m_key->addItem(u"기념일(mmdd)"_s, int(cls거래처마스터::고객_기념일));
        m_key->addItem(u"분류"_s, int(cls거래처마스터::고객_분류));
        m_key->addItem(u"주민번호"_s, int(cls거래처마스터::고객_주민번호));
        m_key->addItem(u"선택고객"_s, int(cls거래처마스터::고객_선택));
        m_key->addItem(u"고객코드"_s, int(cls거래처마스터::고객_코드));
    } else {
        m_key->addItem(u"거래처명"_s, int(cls거래처마스터::검색_거래처명));
        m_key->addItem(u"거래처코드"_s, int(cls거래처마스터::검색_코드));
        m_key->addItem(u"전화번호"_s, int(cls거래처마스터::검색_전화번호));
        m_key->addItem(u"대표자명"_s, int(cls거래처마스터::검색_대표자명));
        m_key->addItem(u"담당자명"_s, int(cls거래처마스터::검색_담당자명));
        m_key->addItem(u"업태"_s, int(cls거래처마스터::검색_업태));
        m_key->addItem(u"업종"_s, int(cls거래처마스터::검색_업종));
        m_key->addItem(u"비고"_s, int(cls거래처마스터::검색_비고));
        m_key->addItem(u"분류명칭"_s, int(cls거래처마스터::검색_분류명칭));
        m_key->addItem(u"미금액(예: >= 10000)"_s, int(cls거래처마스터::검색_미금액));
        m_key->addItem(u"최근방문일(예: < 2024-01-01)"_s, int(cls거래처마스터::검색_최근방문일));
        // Only partners get the kind filter. Its -1 item means all kinds, the same value search
        // uses when there is no filter.
        m_kindFilter = new QComboBox(this);
        m_kindFilter->setObjectName(u"cbo거래구분"_s);
        m_kindFilter->addItem(u"전체"_s, -1);
        m_kindFilter->addItem(u"매입거래처"_s, 0);
        m_kindFilter->addItem(u"매출거래처"_s, 1);
        m_kindFilter->addItem(u"직영점"_s, 2);
        // Changing the kind filter searches at once.
        connect(m_kindFilter, &QComboBox::currentIndexChanged, this, &PartnerMasterForm::search);
    }
    m_text = lineEdit(this, u"txt검색"_s, 50);
    m_text->setPlaceholderText(u"검색어 입력 후 Enter (빈칸: 전체)"_s);
    m_text->setProperty("ownEnter", true);
    // Enter searches and, if anything was found, moves focus to the first row. Setting that row
    // current also loads it through currentRowChanged.
    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        search();
        if (m_model->rowCount() > 0) {
            m_list->setFocus();
            m_list->setCurrentIndex(m_model->index(0, 0));
        }
    });

    m_model = new QueryListModel(this);
    // Column keys are query field names. The kind column exists only for partners, and the card
    // and points columns only for customers.
    QList<ListColumn> cols{{u"거래처코드"_s, u"코드"_s}, {u"거래처명"_s, customers ? u"고객명"_s : u"거래처명"_s}};
    if (!customers)
        cols << ListColumn{u"구분명"_s, u"구분"_s};
    cols << ListColumn{u"분류명칭"_s, u"분류"_s} << ListColumn{u"전화번호"_s, u"전화번호"_s} << ListColumn{u"핸드폰"_s, u"핸드폰"_s}
         << ListColumn{u"미금액"_s, customers ? u"미수금"_s : u"미금액"_s, ListColumn::Money}
         << ListColumn{u"최근방문일"_s, u"최근방문일"_s, ListColumn::Date};
    if (customers)
        cols << ListColumn{u"카드번호"_s, u"카드번호"_s} << ListColumn{u"현재포인트"_s, u"포인트"_s, ListColumn::Integer};
    m_model->setColumns(cols);
    m_list = listView(this, customers ? u"grd고객"_s : u"grd거래처"_s, m_model, listLook());
    m_list->setColumnWidth(0, 70);
    m_list->setColumnWidth(1, 140);
    // Moving the current row loads that partner into the editor and the fields.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showRow(current.row()); });
    m_count = new QLabel(this);
    m_count->setObjectName(u"lbl건수"_s);

    // ---- fields
    m_code = lineEdit(this, u"txt거래처코드"_s, 6);
    // The code is shown but never typed; showEditor fills it from m_editor.
    m_code->setReadOnly(true);
    m_code->setFocusPolicy(Qt::NoFocus);
    m_name = lineEdit(this, u"txt거래처명"_s, 50);
    if (!customers) {
        m_kind = new QComboBox(this);
        m_kind->setObjectName(u"cbo구분"_s);
        m_kind->addItem(u"매입거래처"_s, 0);
        m_kind->addItem(u"매출거래처"_s, 1);
        m_kind->addItem(u"직영점"_s, 2);
    }
    m_class = new QComboBox(this);
    m_class->setObjectName(u"cbo분류"_s);
    m_area = lineEdit(this, u"txt지역번호"_s, 4);
    m_area->setMaximumWidth(60);
    m_phone = lineEdit(this, u"txt전화번호"_s, 20);
    m_fax = lineEdit(this, u"txt팩스번호"_s, 20);
    m_mobile = lineEdit(this, u"txt핸드폰"_s, 20);
    m_post = lineEdit(this, u"txt우편번호"_s, 7);
    // The mask takes three digits, a dash and three digits, with _ as the blank.
    m_post->setInputMask(u"999-999;_"_s);
    m_post->setMaximumWidth(90);
    m_address = lineEdit(this, u"txt주소"_s, 100);
    m_card = lineEdit(this, u"txt카드번호"_s, 13);
    m_discount = lineEdit(this, u"txt할인율"_s, 6);
    m_discount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_firstDay = dateEdit(this, u"dtp최초등록일"_s, QDate::currentDate());
    m_opening = moneyEdit(this, u"txt개시잔액"_s);
    m_balance = new QLabel(this);
    m_balance->setObjectName(u"lbl미금액"_s);
    m_remark = lineEdit(this, u"txt특이사항"_s, 200);
    m_tradeGrade = lineEdit(this, u"txt거래등급"_s, 10);
    m_region = lineEdit(this, u"txt지역코드"_s, 10);

    auto *phoneRow = new QHBoxLayout;
    phoneRow->addWidget(m_area);
    phoneRow->addWidget(m_phone, 1);
    auto *postRow = new QHBoxLayout;
    postRow->addWidget(m_post);
    postRow->addWidget(m_address, 1);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(customers ? u"고객코드"_s : u"거래처코드"_s, m_code);
    form->addRow(customers ? u"고객명"_s : u"거래처명"_s, m_name);
    if (m_kind)
        form->addRow(u"거래구분"_s, m_kind);
    form->addRow(u"분류"_s, m_class);
    form->addRow(u"전화번호"_s, phoneRow);
    form->addRow(u"핸드폰"_s, m_mobile);
    if (!customers)
        form->addRow(u"팩스번호"_s, m_fax);
    form->addRow(u"주소"_s, postRow);
    if (customers) {
        auto *cardRow = new QHBoxLayout;
        cardRow->addWidget(m_card, 1);
        // takeFields runs first so that drawCardNumber sees the fields as currently typed. The
        // card field changes only when a number is actually drawn.
        cardRow->addWidget(UiStyle::keyButton(this, u"cmd카드발급"_s, u"카드발급"_s, QKeySequence(Qt::Key_F3), [this] {
            takeFields();
            if (m_editor.drawCardNumber())
                m_card->setText(m_editor.master.카드번호);
        }));
        form->addRow(u"카드번호"_s, cardRow);
        m_email = lineEdit(this, u"txtEMAIL"_s, 100);
        m_resident = lineEdit(this, u"txt주민번호"_s, 14);
        // Anniversary kinds are read once here. Both kind combos get the same items, after a blank
        // item with data 0.
        cls기념일코드 anniversaries;
        const QList<CodeName> kinds = anniversaries.기념일Combo();
        auto dayRow = [&](QLineEdit *&day, QComboBox *&kind, const QString &n) {
            day = lineEdit(this, u"txt기념일"_s + n, 10);
            day->setInputMask(u"9999-99-99;_"_s);
            day->setMaximumWidth(110);
            kind = new QComboBox(this);
            kind->setObjectName(u"cbo기념일"_s + n + u"구분"_s);
            kind->addItem(QString(), 0);
            for (const CodeName &k : kinds)
                kind->addItem(k.name, k.code.toInt());
            auto *row = new QHBoxLayout;
            row->addWidget(day);
            row->addWidget(kind, 1);
            return row;
        };
        form->addRow(u"기념일1"_s, dayRow(m_day1, m_day1Kind, u"1"_s));
        form->addRow(u"기념일2"_s, dayRow(m_day2, m_day2Kind, u"2"_s));
        form->addRow(u"EMAIL"_s, m_email);
        form->addRow(u"주민번호"_s, m_resident);
        m_selected = new QCheckBox(u"선택 고객"_s, this);
        m_selected->setObjectName(u"chk선택"_s);
        m_points = new QLabel(this);
        m_points->setObjectName(u"lbl현재포인트"_s);
        auto *row = new QHBoxLayout;
        row->addWidget(m_selected);
        row->addStretch();
        row->addWidget(new QLabel(u"현재포인트"_s, this));
        row->addWidget(m_points);
        form->addRow(QString(), row);
    } else {
        m_owner = lineEdit(this, u"txt대표자명"_s, 30);
        m_bizNo = lineEdit(this, u"txt사업자번호"_s, 12);
        m_bizType = lineEdit(this, u"txt업태"_s, 50);
        m_bizItem = lineEdit(this, u"txt업종"_s, 50);
        m_contact = lineEdit(this, u"txt담당자명"_s, 30);
        m_staff = new QComboBox(this);
        m_staff->setObjectName(u"cbo영업사원"_s);
        // A blank item with an empty code, so a partner without a salesperson code maps to it
        // through setCombo.
        m_staff->addItem(QString(), QString());
        cls거래처담당 staff;
        for (const CodeName &s : staff.ComboAdd())
            m_staff->addItem(s.name, s.code);
        m_payDay = lineEdit(this, u"txt결재일"_s, 2);
        m_payDay->setMaximumWidth(50);
        m_grade = lineEdit(this, u"txt출고단가등급"_s, 10);
        auto *bizRow = new QHBoxLayout;
        bizRow->addWidget(m_owner, 1);
        bizRow->addWidget(new QLabel(u"사업자번호"_s, this));
        bizRow->addWidget(m_bizNo, 1);
        form->addRow(u"대표자명"_s, bizRow);
        auto *typeRow = new QHBoxLayout;
        typeRow->addWidget(m_bizType, 1);
        typeRow->addWidget(new QLabel(u"업종"_s, this));
        typeRow->addWidget(m_bizItem, 1);
        form->addRow(u"업태"_s, typeRow);
        auto *contactRow = new QHBoxLayout;
        contactRow->addWidget(m_contact, 1);
        contactRow->addWidget(new QLabel(u"영업사원"_s, this));
        contactRow->addWidget(m_staff, 1);
        form->addRow(u"담당자명"_s, contactRow);
        auto *payRow = new QHBoxLayout;
        payRow->addWidget(m_payDay);
        payRow->addWidget(new QLabel(u"일    출고단가등급"_s, this));
        payRow->addWidget(m_grade, 1);
        form->addRow(u"결재일"_s, payRow);
        form->addRow(u"카드번호"_s, m_card);
    }
    auto *moneyRow = new QHBoxLayout;
    moneyRow->addWidget(m_discount);
    moneyRow->addWidget(new QLabel(u"%   최초등록일"_s, this));
    moneyRow->addWidget(m_firstDay);
    form->addRow(u"할인율"_s, moneyRow);
    auto *openRow = new QHBoxLayout;
    openRow->addWidget(m_opening, 1);
    openRow->addWidget(new QLabel(customers ? u"현재 미수금"_s : u"현재 미금액"_s, this));
    openRow->addWidget(m_balance, 1);
    form->addRow(u"개시잔액"_s, openRow);
    // Grouping keys of the sales summaries.
    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(m_tradeGrade, 1);
    groupRow->addWidget(new QLabel(u"지역코드"_s, this));
    groupRow->addWidget(m_region, 1);
    form->addRow(u"거래등급"_s, groupRow);
    form->addRow(u"특이사항"_s, m_remark);

    auto *fieldsBox = new QWidget(this);
    fieldsBox->setLayout(form);
    // The form sits in a scroll area, so it can scroll when the window is at its 560-pixel minimum
    // height.
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(fieldsBox);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumWidth(440);

    // ---- commands
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(UiStyle::keyButton(this, u"cmd신규"_s, u"신규"_s, QKeySequence(Qt::Key_F2), [this] { newEntry(); }));
    buttons->addWidget(UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5), [this] { saveEntry(); }));
    buttons->addWidget(UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F6), [this] { deleteEntry(); }));
    buttons->addWidget(UiStyle::keyButton(this, u"cmd출력"_s, u"출력"_s, QKeySequence(Qt::Key_F8), [this] { print(); }));
    buttons->addWidget(UiStyle::keyButton(this, u"cmd재계산"_s, u"재계산"_s, QKeySequence(), [this] { recalculate(); }));
    // The ledger button opens frm거래처원장 on the loaded partner through openRelated.
    buttons->addWidget(UiStyle::keyButton(this, u"cmd원장"_s, u"원장"_s, QKeySequence(Qt::Key_F7), [this] { openRelated(u"frm거래처원장"_s); }));
    if (customers) {
        buttons->addWidget(UiStyle::keyButton(this, u"cmd미수고객"_s, u"미수고객"_s, QKeySequence(), [this] { openRelated(u"frm미수고객"_s); }));
    } else {
        buttons->addWidget(UiStyle::keyButton(this, u"cmd담당자"_s, u"담당자"_s, QKeySequence(), [this] { openRelated(u"frm거래처담당"_s); }));
        buttons->addWidget(UiStyle::keyButton(this, u"cmd이월"_s, u"거래처이월"_s, QKeySequence(), [this] { carryOver(); }));
    }
    buttons->addStretch();
    buttons->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(Qt::Key_Escape), [this] { UiStyle::closeScreen(this); }));

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_key);
    if (m_kindFilter)
        searchRow->addWidget(m_kindFilter);
    searchRow->addWidget(m_text, 1);
    searchRow->addWidget(UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F4), [this] { search(); }));
    auto *left = new QVBoxLayout;
    left->addLayout(searchRow);
    left->addWidget(m_list, 1);
    left->addWidget(m_count);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 5);
    body->addWidget(scroll, 4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    setMinimumSize(900, 560);
    resize(1000, 680);

    // The class combo is filled before the first newEntry so that setCombo can find the class
    // code. Then the list loads and the fields start blank.
    fillClassCombo();
    enterMovesOn(this);
    search();
    newEntry();
}

void PartnerMasterForm::fillClassCombo()
{
    // The combo is rebuilt from scratch, starting with a blank item whose code is empty.
    m_class->clear();
    m_class->addItem(QString(), QString());
    // Customers and partners read different classification tables.
    const QList<CodeName> classes = m_customers ? cls고객분류코드().거래처분류ComboNoIndex() : cls거래처분류코드().거래처분류ComboNoIndex();
    for (const CodeName &c : classes)
        m_class->addItem(c.name, c.code);
}

void PartnerMasterForm::search()
{
    QString sql;
    QVariantList binds;
    // Without a kind filter (customer mode), -1 is passed.
    const int kind = m_kindFilter ? m_kindFilter->currentData().toInt() : -1;
    // If listQuery refuses the key and text, the list and the stored query stay as they were.
    if (!m_editor.listQuery(m_key->currentData().toInt(), m_text->text(), kind, &sql, &binds))
        return;
    m_model->setQuery(sql, binds);
    // Kept for print, which reruns exactly the query the list shows.
    m_sql = sql;
    m_binds = binds;
    m_count->setText(u"전체건수: "_s + QString::number(m_model->totalRows()) + u" 건"_s);
}

void PartnerMasterForm::showRow(int row)
{
    const QString code = m_model->value(row, u"거래처코드"_s).toString();
    // A row with no code, or a code that no longer loads, leaves the fields unchanged.
    if (code.isEmpty() || !m_editor.load(code))
        return;
    showEditor();
}

bool PartnerMasterForm::select(const QString &code)
{
    const int row = m_model->find(u"거래처코드"_s, code);
    // A code that is not in the current list is still loaded into the fields, with no row
    // selected.
    if (row < 0) {
        if (!m_editor.load(code))
            return false;
        showEditor();
        return true;
    }
    // The model may hold fewer fetched rows than the found index, so it keeps fetching until that
    // row exists before selecting it.
    while (m_model->rowCount() <= row)
        m_model->fetchMore({});
    m_list->setCurrentIndex(m_model->index(row, 0));
    // Also called directly, because setCurrentIndex emits no currentRowChanged when the row is
    // already current.
    showRow(row);
    return true;
}

void PartnerMasterForm::showEditor()
{
    const cls거래처마스터 &m = m_editor.master;
    m_code->setText(m.거래처코드);
    m_name->setText(m.거래처명);
    if (m_kind)
        setCombo(m_kind, m.거래구분);
    setCombo(m_class, m.거래처분류);
    m_area->setText(m.지역번호);
    m_phone->setText(m.전화번호);
    m_fax->setText(m.팩스번호);
    m_post->setText(m.우편번호);
    m_address->setText(m.주소);
    m_card->setText(m.카드번호 == QLatin1String("0000000000000") ? QString() : m.카드번호);
    m_discount->setText(QString::number(m.할인율));
    // An invalid or empty 최초등록일 shows as today.
    m_firstDay->setDate(WorkDate::toDate(m.최초등록일).isValid() ? WorkDate::toDate(m.최초등록일) : QDate::currentDate());
    // The opening balance applies only to a new entry: it resets to 0 and stays editable only
    // while m_editor is new.
    m_opening->setText(u"0"_s);
    m_opening->setEnabled(m_editor.isNew());
    m_balance->setText(m.미금액.format());
    m_remark->setText(m.특이사항);
    m_tradeGrade->setText(m.거래등급);
    m_region->setText(m.지역코드);
    if (m_customers) {
        const cls거래처정보2 &p = m_editor.personal;
        m_mobile->setText(p.핸드폰);
        m_email->setText(p.EMAIL);
        m_day1->setText(dateText(p.기념일1));
        m_day2->setText(dateText(p.기념일2));
        setCombo(m_day1Kind, p.기념일1구분);
        setCombo(m_day2Kind, p.기념일2구분);
        m_resident->setText(p.주민번호);
        m_selected->setChecked(m.선택 == 1);
        m_points->setText(QString::number(m.현재포인트));
    } else {
        const cls거래처정보1 &b = m_editor.business;
        m_mobile->setText(b.핸드폰);
        m_owner->setText(b.대표자명);
        m_bizNo->setText(Partners::bizNoText(b.사업자번호));
        m_bizType->setText(b.업태);
        m_bizItem->setText(b.업종);
        m_contact->setText(b.담당자명);
        setCombo(m_staff, b.영업사원코드);
        // A 결재일 of 0 shows as empty.
        m_payDay->setText(b.결재일 ? QString::number(b.결재일) : QString());
        m_grade->setText(m.출고단가등급);
    }
}

void PartnerMasterForm::takeFields()
{
    // Copies every widget into m_editor's master and into its personal or business record,
    // trimming text. Nothing is saved here.
    cls거래처마스터 &m = m_editor.master;
    m.거래처명 = m_name->text().trimmed();
    if (m_kind)
        m.거래구분 = m_kind->currentData().toInt();
    m.거래처분류 = m_class->currentData().toString();
    m.지역번호 = m_area->text().trimmed();
    m.전화번호 = m_phone->text().trimmed();
    m.팩스번호 = m_fax->text().trimmed();
    // An empty postal mask reads back as a bare dash, which is stored as empty.
    m.우편번호 = m_post->text() == QLatin1String("-") ? QString() : m_post->text();
    m.주소 = m_address->text().trimmed();
    m.카드번호 = m_card->text().trimmed();
    // Discount text that is not a number becomes 0.
    m.할인율 = m_discount->text().trimmed().toDouble();
    m.최초등록일 = ymd(m_firstDay);
    m.특이사항 = m_remark->text().trimmed();
    m.거래등급 = m_tradeGrade->text().trimmed();
    m.지역코드 = m_region->text().trimmed();
    // Only a new entry carries an opening balance; an existing one gets an empty Money.
    m_editor.openingBalance = m_editor.isNew() ? moneyOf(m_opening) : Money();
    if (m_customers) {
        cls거래처정보2 &p = m_editor.personal;
        p.핸드폰 = m_mobile->text().trimmed();
        p.EMAIL = m_email->text().trimmed();
        p.기념일1 = dateOf(m_day1);
        p.기념일2 = dateOf(m_day2);
        p.기념일1구분 = m_day1Kind->currentData().toInt();
        p.기념일2구분 = m_day2Kind->currentData().toInt();
        p.주민번호 = m_resident->text().trimmed();
        m.선택 = m_selected->isChecked() ? 1 : 0;
    } else {
        cls거래처정보1 &b = m_editor.business;
        b.핸드폰 = m_mobile->text().trimmed();
        b.대표자명 = m_owner->text().trimmed();
        b.사업자번호 = Partners::bizNoDigits(m_bizNo->text());
        b.업태 = m_bizType->text().trimmed();
        b.업종 = m_bizItem->text().trimmed();
        b.담당자명 = m_contact->text().trimmed();
        b.영업사원코드 = m_staff->currentData().toString();
        // A 결재일 that is not a number becomes 0.
        b.결재일 = m_payDay->text().trimmed().toInt();
        m.출고단가등급 = m_grade->text().trimmed();
    }
}

void PartnerMasterForm::newEntry()
{
    // A new partner keeps the kind currently chosen in m_kind; customers use 1.
    const int kind = m_kind ? m_kind->currentData().toInt() : 1;
    m_editor.clear(kind);
    showEditor();
    // Partners start with an empty card field.
    if (!m_customers)
        m_card->clear();
    // Clearing the selection also clears the current index. Picking the same row again then still
    // fires currentRowChanged and reloads it.
    m_list->selectionModel()->clear();
    m_name->setFocus();
}

bool PartnerMasterForm::saveEntry()
{
    // Captured before save, because save can make the editor no longer new.
    const bool inserting = m_editor.isNew();
    takeFields();
    // A new customer with a name but no card number gets a number drawn before saving.
    if (m_customers && inserting && m_editor.master.카드번호.isEmpty() && !m_editor.master.거래처명.isEmpty())
        m_editor.drawCardNumber();
    // On failure the fields stay as typed and focus returns to the name.
    if (!m_editor.save()) {
        m_name->setFocus();
        return false;
    }
    // The code is read after save, so an insert uses the code it was given.
    const QString code = m_editor.master.거래처코드;
    // search reloads the list, then select finds the saved partner in it or loads it directly.
    search();
    select(code);
    // After an insert, askContinue decides whether to start another blank entry; an update only
    // confirms.
    if (inserting) {
        if (m_editor.askContinue())
            newEntry();
    } else {
        inform(u"메세지"_s, u"저장하였습니다."_s);
    }
    return true;
}

bool PartnerMasterForm::deleteEntry()
{
    // A new, unsaved entry has nothing to delete.
    if (m_editor.isNew())
        return false;
    // If remove refuses or fails, the list and the fields stay as they are.
    if (!m_editor.remove())
        return false;
    search();
    newEntry();
    return true;
}

void PartnerMasterForm::recalculate()
{
    const QString q = m_customers ? u"전체 고객에 대한 자료를 다시 계산 하시겠습니까?"_s : u"전체 거래처에 대한 자료를 다시 계산 하시겠습니까?"_s;
    if (!askDefaultNo(u"거래처재계산"_s, q))
        return;
    cls전표마스터 s;
    // Customers recalculate only the 고객 kind, while partners pass -1.
    if (m_customers) {
        s.Proc거래처금액재계산_전체(cls거래처마스터::고객);
    } else {
        s.Proc거래처금액재계산_전체(-1);
    }
    // The list is searched again so that it shows the recalculated amounts.
    search();
}

void PartnerMasterForm::print()
{
    // The partners the list shows, read again as records for the print.
    PartnerPrints::Prt거래처마스터(SlipSupport::rowsOrReport(u"거래처출력"_s, m_sql, m_binds));
}

void PartnerMasterForm::openRelated(const QString &form)
{
    // The code is taken before the screen opens. With no partner loaded, the screen still opens
    // but is not pointed at anyone.
    const QString code = m_editor.master.거래처코드;
    QWidget *w = Shell::instance().showScreen(form);
    if (!w || code.isEmpty())
        return;
    // Ledger screens get an empty period, so they keep their own dates.
    if (auto *l = qobject_cast<PartnerLedgerForm *>(w))
        l->setPartner(code, QString(), QString());
    else if (auto *a = qobject_cast<StaffAssignForm *>(w))
        a->setPartner(code);
}

void PartnerMasterForm::carryOver()
{
    bool ok = false;
    // The prompt defaults to the day before the current work date, in display form.
    const QString text = QInputDialog::getText(this, u"거래처이월"_s,
                                               u"이월할 일자를 입력하십시오 (yyyy-mm-dd).\n그 날까지의 잔액이 이월되고, 그 날까지의 일별 집계는 지워집니다."_s,
                                               QLineEdit::Normal, WorkDate::show(WorkDate::addDays(Clock::workDate(), -1)), &ok);
    if (!ok)
        return;
    // strip reduces the typed text to the stored form before it is validated.
    const QString day = WorkDate::strip(text.trimmed());
    if (!WorkDate::toDate(day).isValid()) {
        inform(u"거래처이월"_s, u"일자를 확인해 주십시요."_s, MsgIcon::Warning);
        return;
    }
    if (!askDefaultNo(u"거래처이월"_s, WorkDate::show(day) + u" 일자로 전체 거래처의 잔액을 이월하시겠습니까?"_s))
        return;
    // Proc전체이월 returns a count, which is shown in 건. A negative result shows no message, but the
    // list is refreshed either way.
    const int n = cls거래처이월().Proc전체이월(day);
    if (n >= 0)
        inform(u"거래처이월"_s, u"작업 완료: "_s + QString::number(n) + u" 건"_s);
    search();
}
