/*
 * Shared building blocks for the partner screens. They include field factories for text, money and
 * dates, the default list look and list-screen setup, and an event filter that turns Enter into
 * Tab. Partner choosing runs from PartnerField::choose through PartnerPickDialog::pick. pick runs
 * a SQL search and returns a single match at once; otherwise it shows the dialog, whose accept()
 * stores the chosen code. setCode then loads the master record, fills the edit and label, and
 * emits changed. Both the dialog's search box and the field's edit set the ownEnter property, so
 * the filter leaves their Enter to trigger returnPressed.
 */
#include "partners/ui/PartnerUi.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "partners/PartnerCommon.h"
#include "partners/PartnerText.h"
#include "partners/cls거래처마스터.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace PartnerUi {
QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // A maxLength of zero or less keeps QLineEdit's default limit.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setMinimumHeight(28);
    return e;
}

QLineEdit *moneyEdit(QWidget *parent, const QString &name)
{
    QLineEdit *e = lineEdit(parent, name, 20);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setText(u"0"_s);
    // The edit is the connection context, so the handler goes away with the widget. Text that does
    // not parse is left exactly as typed.
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] {
        bool ok = false;
        const Money m = Money::parse(e->text(), &ok);
        if (ok)
            e->setText(m.format());
    });
    return e;
}

Money moneyOf(const QLineEdit *e, bool *ok)
{
    // A blank or whitespace-only field counts as zero and sets ok to true, so clearing a field is
    // not an error. Any other text is judged by Money::parse. ok may be null.
    const QString t = e->text().trimmed();
    if (t.isEmpty()) {
        if (ok)
            *ok = true;
        return Money();
    }
    return Money::parse(t, ok);
}

void setMoney(QLineEdit *e, const Money &m) { e->setText(m.format()); }

QDateEdit *dateEdit(QWidget *parent, const QString &name, const QDate &date)
{
    auto *d = new QDateEdit(date, parent);
    d->setObjectName(name);
    d->setDisplayFormat(u"yyyy-MM-dd"_s);
    d->setCalendarPopup(true);
    d->setMinimumHeight(28);
    return d;
}

// Converts through WorkDate, so callers get the work-date string form rather than a QDate.
QString ymd(const QDateEdit *e) { return WorkDate::fromDate(e->date()); }

ListLook listLook()
{
    ListLook look;
    look.selection = QAbstractItemView::SingleSelection;
    look.columnWidth = 100;
    look.minColumnWidth = 50;
    look.stretchLast = false;
    return look;
}

// Search, print and filter-box are all off here, and Esc closes the screen. Screens add their own
// keys. The points screens rename the period fields.
ListScreenSetup listSetup(const QString &formName, const QString &title, const QString &listName, bool period)
{
    ListScreenSetup s;
    s.formName = formName;
    s.title = title;
    s.listName = listName;
    s.period = period;
    s.periodCaption = u"기간"_s;
    s.fromName = u"dtp시작일"_s;
    s.toName = u"dtp종료일"_s;
    s.filterBox = false;
    s.search = false;
    s.print = false;
    s.closeKey = QKeySequence(Qt::Key_Escape);
    s.look = listLook();
    s.size = {1000, 620};
    return s;
}

QPushButton *searchKey(QWidget *form, const std::function<void()> &run)
{
    return UiStyle::keyButton(form, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F4), run);
}

QDate monthStart()
{
    // Based on Clock::workDate, not the system date. For example, a work date on the 17th gives
    // the 1st of that same month and year.
    const QDate today = WorkDate::toDate(Clock::workDate());
    return QDate(today.year(), today.month(), 1);
}

namespace {
// Enter in an entry field moves to the next one, as the shop's other screens do.
class EnterFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only key presses are filtered; every other event passes through untouched.
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(event);
        // Handles plain Return or keypad Enter only. Any other modifier, such as Shift+Enter,
        // makes the mask nonzero, so the key passes through.
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || k->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        // Fields marked ownEnter, such as search boxes acting on returnPressed, keep their Enter.
        if (!w || w->property("ownEnter").toBool())
            return false;
        if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w) && !qobject_cast<QAbstractSpinBox *>(w))
            return false;
        // Swallowing the key stops QLineEdit from emitting editingFinished itself. It is emitted
        // here so handlers such as moneyEdit's reformatting still run on Enter.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            emit e->editingFinished();
        // Sends a synthetic Tab to the same widget, so Qt's normal focus chain picks the next
        // field. Returning true discards the Enter.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &tab);
        return true;
    }
};
}

void enterMovesOn(QWidget *form)
{
    // One filter, owned by the form, is shared by all fields. Only children that exist at this
    // call are covered, so call it after every field has been built.
    auto *f = new EnterFilter(form);
    const QList<QWidget *> children = form->findChildren<QWidget *>();
    for (QWidget *w : children)
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            w->installEventFilter(f);
}
}

// ---------------------------------------------------------------- partner chooser

PartnerPickDialog::PartnerPickDialog(const QList<int> &kinds, QWidget *parent) : QDialog(parent), m_kinds(kinds)
{
    setObjectName(u"frm거래처선택"_s);
    setWindowTitle(u"거래처 선택"_s);
    m_text = PartnerUi::lineEdit(this, u"txt검색"_s, 50);
    m_text->setPlaceholderText(u"거래처명, 코드, 카드번호 또는 전화번호"_s);
    // Enter in this box runs the search itself instead of being turned into Tab by the filter.
    m_text->setProperty("ownEnter", true);
    m_model = new QueryListModel(this);
    m_model->setColumns({{u"거래처코드"_s, u"코드"_s}, {u"거래처명"_s, u"거래처명"_s}, {u"구분명"_s, u"구분"_s},
                         {u"전화번호"_s, u"전화번호"_s}, {u"미금액"_s, u"미금액"_s, ListColumn::Money}});
    m_list = listView(this, u"grd거래처"_s, m_model, PartnerUi::listLook());
    m_list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // After a search with results, focus moves to the first row, so a second Enter activates it
    // and accepts.
    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        search(m_text->text());
        if (m_model->rowCount() > 0) {
            m_list->setFocus();
            m_list->setCurrentIndex(m_model->index(0, 0));
        }
    });
    connect(m_list, &QTableView::activated, this, [this] { accept(); });
    auto *hint = new QLabel(u"Enter: 선택    Esc: 닫기"_s, this);
    auto *l = new QVBoxLayout(this);
    l->addWidget(m_text);
    l->addWidget(m_list, 1);
    l->addWidget(hint);
    resize(640, 420);
}

void PartnerPickDialog::search(const QString &text)
{
    m_text->setText(text);
    const QString t = text.trimmed();
    QVariantList b;
    // The kind number is mapped to a label, and any unlisted kind falls to the last label. Deleted
    // rows and the two fixed codes are excluded. Bind values must be appended to b in the same
    // order their placeholders appear in sql, including those added by partnerFrom and
    // networkVisibility.
    QString sql = u"SELECT m.거래처코드, m.거래처명, m.거래구분, CASE m.거래구분 WHEN 0 THEN '매입거래처' WHEN 1 THEN '매출거래처' "
                  u"WHEN 2 THEN '직영점' ELSE '고객' END AS 구분명, "_s
        + Partners::phoneColumn(u"m"_s) + u" AS 전화번호, "_s + Partners::figure(u"미금액"_s) + u" AS 미금액"_s + Partners::partnerFrom(b)
        + u" WHERE m.Del_Chk = 0 AND m.거래처코드 NOT IN ('X00000', 'X00001')"_s;
    if (!t.isEmpty()) {
        // Name and phone match anywhere, code matches as a prefix, and card number must match
        // exactly. The four binds below follow that order.
        sql += u" AND (m.거래처명 LIKE ?"_s + Db::likeEscapeClause() + u" OR m.거래처코드 LIKE ?"_s + Db::likeEscapeClause()
            + u" OR m.카드번호 = ? OR m.전화번호 LIKE ?"_s + Db::likeEscapeClause() + u")"_s;
        b << Db::likeContains(t) << Db::likePrefix(t) << t << Db::likeContains(t);
    }
    // An empty kind list adds no kind condition, so every kind is offered.
    if (!m_kinds.isEmpty()) {
        QStringList marks;
        for (int k : m_kinds) {
            marks << u"?"_s;
            b << k;
        }
        sql += u" AND m.거래구분 IN ("_s + marks.join(u", "_s) + u")"_s;
    }
    sql += Partners::networkVisibility(b);
    sql += u" ORDER BY m.거래처명, m.거래처코드"_s;
    m_model->setQuery(sql, b);
}

void PartnerPickDialog::accept()
{
    // With no current row, nothing happens and the dialog stays open. For example, Enter on an
    // empty list does not close it.
    const QModelIndex i = m_list->currentIndex();
    if (!i.isValid())
        return;
    m_code = m_model->value(i.row(), u"거래처코드"_s).toString();
    QDialog::accept();
}

// Searches before showing anything. Exactly one match returns its code without opening the dialog.
// No match still opens it with the text so the user can retype. Cancel returns an empty string.
QString PartnerPickDialog::pick(QWidget *parent, const QString &text, const QList<int> &kinds)
{
    PartnerPickDialog d(kinds, parent);
    d.search(text);
    if (d.model()->totalRows() == 1)
        return d.model()->value(0, u"거래처코드"_s).toString();
    if (d.model()->totalRows() > 0) {
        d.m_list->setCurrentIndex(d.model()->index(0, 0));
        d.m_list->setFocus();
    }
    return d.exec() == QDialog::Accepted ? d.code() : QString();
}

// The box is named name plus _box, the edit gets the plain name, and the code label gets name plus
// _코드.
PartnerField::PartnerField(const QString &name, const QList<int> &kinds, QWidget *parent) : QWidget(parent), m_kinds(kinds)
{
    setObjectName(name + u"_box"_s);
    m_edit = PartnerUi::lineEdit(this, name, 50);
    m_edit->setPlaceholderText(u"거래처명 입력 후 Enter"_s);
    m_edit->setProperty("ownEnter", true);
    m_label = new QLabel(this);
    m_label->setObjectName(name + u"_코드"_s);
    m_label->setMinimumWidth(70);
    auto *find = new QPushButton(u"찾기"_s, this);
    find->setFocusPolicy(Qt::NoFocus);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_edit, 1);
    l->addWidget(m_label);
    l->addWidget(find);
    connect(m_edit, &QLineEdit::returnPressed, this, &PartnerField::choose);
    connect(find, &QPushButton::clicked, this, &PartnerField::choose);
}

void PartnerField::choose()
{
    // An empty result means the user cancelled or nothing was chosen, so the current partner is
    // kept.
    const QString code = PartnerPickDialog::pick(this, m_edit->text(), m_kinds);
    if (code.isEmpty())
        return;
    setCode(code);
    focusNextChild();
}

void PartnerField::setCode(const QString &code)
{
    cls거래처마스터 p;
    // An empty or unknown code clears the code, name and label and resets kind to -1.
    if (code.isEmpty() || !p.RecordSelect(code)) {
        m_code.clear();
        m_kind = -1;
        m_edit->clear();
        m_label->clear();
    } else {
        m_code = p.거래처코드;
        m_kind = p.거래구분;
        m_edit->setText(p.거래처명);
        m_label->setText(p.거래처코드);
    }
    // Emitted on both paths, with an empty code after a clear, so listeners can reset too.
    emit changed(m_code);
}
