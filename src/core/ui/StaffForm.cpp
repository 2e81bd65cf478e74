/*
 * A staff screen: a searchable list of members on the left and an edit form on the right, with
 * buttons and the F2 and F5 keys below. Choosing a list row loads that member through
 * cls직원관리::RecordSelect into the form. newEntry empties the form for a new code. saveEntry checks
 * the input, the id and the authority limit, writes through UpDate, then reloads the list and
 * reselects the saved member. m_isNew is shared by these methods: it decides between a new and an
 * existing member, whether the password may stay empty, and whether deleting is possible.
 */
#include "core/ui/StaffForm.h"
#include "core/AppState.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/cls직원관리.h"
#include "core/ui/CoreListModels.h"
#include "core/ui/UiStyle.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// Makes a line edit for the form. Its objectName is the name given, and its length limit is
// maxLen. Its 34 px minimum height matches the height of the list rows.
QLineEdit *field(QWidget *parent, const QString &name, int maxLen)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLen);
    e->setMinimumHeight(34);
    return e;
}
}

// Worked values: when 관리자로그인 is 0, the level is taken as 3 and the result is 3. With a login,
// UserLevel 3 or more gives 3, level 2 gives 1 and level 1 gives 0. Level 0 gives -1, which is
// below every combo value, so saveEntry refuses every save.
int StaffForm::grantableAuthority()
{
    // Owners (and a run without login) manage every authority; a lower
    // level grants no more than its own.
    const int level = settings().store.num(u"관리자로그인"_s) == 0 ? 3 : app().UserLevel;
    return level >= 3 ? 3 : level - 1;
}

StaffForm::StaffForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm직원관리"_s);
    setWindowTitle(u"직원관리"_s);

    m_search = field(this, u"txt검색"_s, 50);
    m_search->setPlaceholderText(u"이름, 아이디 또는 코드로 찾기"_s);
    // Every keystroke reloads the list, filtered by the search text.
    connect(m_search, &QLineEdit::textChanged, this, &StaffForm::reload);

    m_model = new StaffListModel(this);
    m_list = new QTableView(this);
    m_list->setObjectName(u"grd직원"_s);
    m_list->setModel(m_model);
    // Codes and short texts as wide as they are; the name takes the rest.
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 1 takes the remaining width, while the other columns stay sized to their contents.
    m_list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->horizontalHeader()->setMinimumSectionSize(60);
    m_list->verticalHeader()->setDefaultSectionSize(34);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Moving the current row fills the form. reload blocks these signals while it refills the
    // model, so a refill never overwrites what the form shows.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showRow(current.row()); });

    m_code = field(this, u"txt담당코드"_s, 10);
    // The code is never typed: it comes from New담당코드 for a new member, or from the stored record.
    m_code->setReadOnly(true);
    m_name = field(this, u"txt담당자명"_s, 30);
    m_uid = field(this, u"txtUid"_s, 30);
    m_pw = field(this, u"txtUpsw"_s, 50);
    m_pw->setEchoMode(QLineEdit::Password);
    m_pw2 = field(this, u"txtUpsw확인"_s, 50);
    m_pw2->setEchoMode(QLineEdit::Password);
    m_level = new QComboBox(this);
    m_level->setObjectName(u"cbo로그인권한"_s);
    m_level->setMinimumHeight(34);
    // Each item holds 0..3 as its data, and its text is levelName(a + 1). showRow picks the index
    // from the stored 로그인권한 clamped to 0..3, so a stored 5 shows as index 3. saveEntry stores
    // currentData.
    for (int a = 0; a <= 3; ++a)
        m_level->addItem(cls직원관리::levelName(a + 1), a);
    m_tel1 = field(this, u"txt연락처1"_s, 20);
    m_tel2 = field(this, u"txt연락처2"_s, 20);
    m_store = field(this, u"txt매장코드"_s, 10);

    auto *form = new QFormLayout;
    form->addRow(u"담당코드"_s, m_code);
    form->addRow(u"담당자명"_s, m_name);
    form->addRow(u"아이디"_s, m_uid);
    form->addRow(u"비밀번호"_s, m_pw);
    form->addRow(u"비밀번호 확인"_s, m_pw2);
    form->addRow(u"로그인 권한"_s, m_level);
    form->addRow(u"연락처 1"_s, m_tel1);
    form->addRow(u"연락처 2"_s, m_tel2);
    form->addRow(u"매장코드"_s, m_store);
    auto *pwHint = new QLabel(u"고칠 때 비밀번호를 비워 두면 그대로 둡니다."_s, this);
    pwHint->setWordWrap(true);
    form->addRow(QString(), pwHint);

    auto *cmdNew = new QPushButton(u"신규 (F2)"_s, this);
    cmdNew->setObjectName(u"cmd신규"_s);
    auto *cmdSave = new QPushButton(u"저장 (F5)"_s, this);
    cmdSave->setObjectName(u"cmd저장"_s);
    auto *cmdDelete = new QPushButton(u"삭제"_s, this);
    cmdDelete->setObjectName(u"cmd삭제"_s);
    auto *cmdClose = new QPushButton(u"닫기"_s, this);
    cmdClose->setObjectName(u"cmd닫기"_s);
    for (QPushButton *b : {cmdNew, cmdSave, cmdDelete, cmdClose})
        UiStyle::touchButton(b);
    connect(cmdNew, &QPushButton::clicked, this, &StaffForm::newEntry);
    connect(cmdSave, &QPushButton::clicked, this, &StaffForm::saveEntry);
    connect(cmdDelete, &QPushButton::clicked, this, &StaffForm::deleteEntry);
    connect(cmdClose, &QPushButton::clicked, this, [this] { UiStyle::closeScreen(this); });
    // Keys of this screen only, not of the whole main window.
    auto *scNew = new QShortcut(QKeySequence(Qt::Key_F2), this);
    scNew->setContext(Qt::WidgetWithChildrenShortcut);
    connect(scNew, &QShortcut::activated, this, &StaffForm::newEntry);
    auto *scSave = new QShortcut(QKeySequence(Qt::Key_F5), this);
    scSave->setContext(Qt::WidgetWithChildrenShortcut);
    connect(scSave, &QShortcut::activated, this, &StaffForm::saveEntry);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdNew);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    buttons->addWidget(cmdClose);

    auto *left = new QVBoxLayout;
    left->addWidget(m_search);
    left->addWidget(m_list, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch();
    auto *body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    // The list is filled first, and then the form is left ready for a new member.
    reload();
    newEntry();
}

void StaffForm::reload()
{
    cls직원관리 s;
    // Without this blocker, resetting the rows could move the current row and call showRow in the
    // middle of an edit.
    QSignalBlocker block(m_list->selectionModel());
    m_model->setRows(s.DataLoad(m_search->text()));
}

void StaffForm::showRow(int row)
{
    // An empty code means there is no member at that row, so the form keeps what it shows.
    const QString code = m_model->code(row);
    if (code.isEmpty())
        return;
    cls직원관리 s;
    if (!s.RecordSelect(code))
        return;
    // A loaded member counts as existing, so save updates it and delete is allowed. The password
    // fields start empty, and an empty password keeps the stored one when saving.
    m_isNew = false;
    m_code->setText(s.담당코드);
    m_name->setText(s.담당자명);
    m_uid->setText(s.Uid);
    m_pw->clear();
    m_pw2->clear();
    m_level->setCurrentIndex(qBound(0, s.로그인권한, 3));
    m_tel1->setText(s.연락처1);
    m_tel2->setText(s.연락처2);
    m_store->setText(s.매장코드);
}

bool StaffForm::select(const QString &code)
{
    const int row = m_model->rowOf(code);
    if (row < 0)
        return false;
    // setCurrentIndex emits nothing when that row is already current, so the explicit showRow
    // makes sure the form shows the member.
    m_list->setCurrentIndex(m_model->index(row, 0));
    showRow(row);
    return true;
}

void StaffForm::newEntry()
{
    m_isNew = true;
    cls직원관리 s;
    // This code is only a proposal. saveEntry takes a fresh one if the code is in use by the time
    // of saving.
    m_code->setText(s.New담당코드());
    for (QLineEdit *e : {m_name, m_uid, m_pw, m_pw2, m_tel1, m_tel2})
        e->clear();
    m_level->setCurrentIndex(0);
    m_store->setText(app().StoreCode);
    // No current row either, so choosing the row shown before shows it again.
    m_list->selectionModel()->clear();
    m_name->setFocus();
}

// Each check that fails warns the user, puts the focus on the field concerned and returns false
// before anything is written. The order is: name, id, matching passwords, a password for a new
// member, a free id, then the authority limit.
bool StaffForm::saveEntry()
{
    const QString name = m_name->text().trimmed();
    const QString uid = m_uid->text().trimmed();
    if (name.isEmpty()) {
        inform(u"메세지"_s, u"담당자명을 입력하십시오."_s, MsgIcon::Warning);
        m_name->setFocus();
        return false;
    }
    if (uid.isEmpty()) {
        inform(u"메세지"_s, u"아이디를 입력하십시오."_s, MsgIcon::Warning);
        m_uid->setFocus();
        return false;
    }
    if (m_pw->text() != m_pw2->text()) {
        inform(u"메세지"_s, u"비밀번호와 비밀번호 확인이 다릅니다."_s, MsgIcon::Warning);
        m_pw->setFocus();
        return false;
    }
    if (m_isNew && m_pw->text().isEmpty()) {
        inform(u"메세지"_s, u"새 직원의 비밀번호를 입력하십시오."_s, MsgIcon::Warning);
        m_pw->setFocus();
        return false;
    }
    cls직원관리 s;
    // When editing, the member's own code is passed, and for a new member an empty string. A true
    // result stops the save as an id already in use.
    if (s.ID_Chk(uid, m_isNew ? QString() : m_code->text())) {
        inform(u"메세지"_s, u"이미 사용중인 아이디입니다. 다른 아이디를 입력하십시오."_s, MsgIcon::Warning);
        m_uid->setFocus();
        return false;
    }
    const int authority = m_level->currentData().toInt();
    const int grantable = grantableAuthority();
    // Both the authority being set and the authority stored before must be within the limit.
    // Example: a level 2 user may grant at most 1, so editing a member stored with authority 2 is
    // refused even when lowering it to 0.
    cls직원관리 old;
    const bool hadOld = !m_isNew && old.RecordSelect(m_code->text());
    if (authority > grantable || (hadOld && old.로그인권한 > grantable)) {
        inform(u"메세지"_s, u"지금 로그인하신 사용자보다 높은 권한은 지정하거나 고칠 수 없습니다."_s, MsgIcon::Warning);
        return false;
    }
    // Starting from the stored record keeps every column the form does not show, and keeps Upsw
    // when the password fields are empty.
    if (hadOld)
        s = old;
    s.담당코드 = m_code->text().trimmed();
    s.담당자명 = name;
    s.Uid = uid;
    if (!m_pw->text().isEmpty())
        s.Upsw = m_pw->text();
    s.로그인권한 = authority;
    s.연락처1 = m_tel1->text().trimmed();
    s.연락처2 = m_tel2->text().trimmed();
    s.매장코드 = m_store->text().trimmed();
    if (m_isNew && s.RecordSelect(s.담당코드))
        s.담당코드 = s.New담당코드(); // taken meanwhile by another PC
    // The argument is 0 for a new member and 1 for an existing one.
    if (!s.UpDate(m_isNew ? 0 : 1)) {
        inform(u"ERROR"_s, u"직원 정보를 저장하지 못했습니다."_s, MsgIcon::Critical);
        return false;
    }
    // The list is reloaded and the saved code is selected, which may be the replacement code. The
    // form then shows the stored member with m_isNew cleared.
    reload();
    select(s.담당코드);
    inform(u"메세지"_s, u"저장하였습니다."_s);
    return true;
}

// Returns false, with nothing deleted, for an unsaved entry, a member no longer found, the
// logged-in member, a member above the grantable authority, or a declined confirmation. After a
// delete, the form is emptied for a new member.
bool StaffForm::deleteEntry()
{
    if (m_isNew)
        return false;
    cls직원관리 s;
    if (!s.RecordSelect(m_code->text()))
        return false;
    if (s.담당코드 == app().UserCode) {
        inform(u"메세지"_s, u"지금 로그인한 직원은 삭제할 수 없습니다."_s, MsgIcon::Warning);
        return false;
    }
    if (s.로그인권한 > grantableAuthority()) {
        inform(u"메세지"_s, u"지금 로그인하신 사용자보다 높은 권한의 직원은 삭제할 수 없습니다."_s, MsgIcon::Warning);
        return false;
    }
    if (!ask(u"삭제확인"_s, u"["_s + s.담당자명 + u"] 직원을 삭제하시겠습니까?"_s))
        return false;
    if (!s.Delete(s.담당코드)) {
        inform(u"ERROR"_s, u"직원을 삭제하지 못했습니다."_s, MsgIcon::Critical);
        return false;
    }
    reload();
    newEntry();
    return true;
}
