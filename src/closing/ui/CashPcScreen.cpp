/*
 * Lists the counter PCs and lets the user add, rename or remove one by the name typed under the
 * list. Every action goes through CashPcs and then calls reload(), which re-runs
 * CashPcs::listQuery() in the model. Whether a row is current decides what happens. Moving the
 * current row copies its 피씨명 into the edit. Enter then renames that row, or adds a new PC when no
 * row is current.
 */
#include "closing/ui/CashPcScreen.h"
#include "closing/cls현금시제마감.h"
#include "closing/ui/CashWidgets.h"
#include "core/MessageSink.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include <QDialog>
#include <QHBoxLayout>
#include "reports/ui/ListScreen.h"
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CashPcScreen::CashPcScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm현금시제피씨"_s);
    setWindowTitle(u"현금시제피씨"_s);
    m_model = new QueryListModel(this);
    m_model->setColumns({{u"피씨코드"_s, u"피씨코드"_s, ListColumn::Text}, {u"피씨명"_s, u"피씨명"_s, ListColumn::Text}});
    m_view = listView(this, u"grd피씨명"_s, m_model, ListLook::plain());
    m_name = new QLineEdit(this);
    m_name->setObjectName(u"txt피씨명"_s);
    m_name->setMaxLength(50);
    // selectedCode() is empty exactly when the view has no valid current index, so Enter adds
    // after add() has cleared the current row and renames while a row is chosen.
    connect(m_name, &QLineEdit::returnPressed, this, [this] { selectedCode().isEmpty() ? add() : rename(); });

    auto *entry = new QHBoxLayout;
    entry->addWidget(new QLabel(u"피씨명"_s, this));
    entry->addWidget(m_name, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(UiStyle::keyButton(this, u"cmd추가"_s, u"추가"_s, Qt::Key_F2, [this] { add(); }));
    buttons->addWidget(UiStyle::keyButton(this, u"cmd수정"_s, u"수정"_s, Qt::Key_F5, [this] { rename(); }));
    buttons->addWidget(UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, Qt::Key_F8, [this] { removeSelected(); }));
    buttons->addStretch(1);
    // Closing emits closeRequested first. The screen closes itself only when its window is not a
    // QDialog, so a hosting dialog decides for itself when to close.
    buttons->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, Qt::Key_Escape, [this] {
        emit closeRequested();
        if (!qobject_cast<QDialog *>(window()))
            UiStyle::closeScreen(this);
    }));
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_view, 1);
    main->addLayout(entry);
    main->addLayout(buttons);

    // An invalid index, as sent when the current row is cleared, leaves the typed text alone.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &at) {
        if (at.isValid())
            m_name->setText(m_model->value(at.row(), u"피씨명"_s).toString());
    });
    reload();
    m_name->setFocus();
}

QSize CashPcScreen::sizeHint() const { return {420, 420}; }

void CashPcScreen::reload()
{
    const CashQuery q = CashPcs::listQuery();
    m_model->setQuery(q.sql, q.binds);
}

QString CashPcScreen::selectedCode() const
{
    const QModelIndex at = m_view->currentIndex();
    return at.isValid() ? m_model->value(at.row(), u"피씨코드"_s).toString() : QString();
}

// CashPcs::add returns the new PC's code, or an empty string when nothing was added. On an empty
// code the list and the typed name stay as they were.
bool CashPcScreen::add()
{
    const QString code = CashPcs::add(m_name->text());
    if (code.isEmpty())
        return false;
    reload();
    // Selecting the new row makes its name the current row and refills the edit, so the edit is
    // cleared only after this line. Removing the current index afterwards puts the screen back in
    // adding mode for the next Enter.
    m_view->selectRow(m_model->find(u"피씨코드"_s, code));
    m_name->clear();
    m_view->clearSelection();
    m_view->setCurrentIndex({});
    m_name->setFocus();
    return true;
}

bool CashPcScreen::rename()
{
    const QString code = selectedCode();
    if (code.isEmpty()) {
        inform(u"피씨명"_s, u"고칠 피씨를 목록에서 고르십시오."_s, MsgIcon::Warning);
        return false;
    }
    // A failed rename keeps the old list and the typed text.
    if (!CashPcs::rename(code, m_name->text()))
        return false;
    reload();
    // The model is re-queried, so the renamed PC is found again by its code rather than by its old
    // row number.
    m_view->selectRow(m_model->find(u"피씨코드"_s, code));
    return true;
}

bool CashPcScreen::removeSelected()
{
    const QString code = selectedCode();
    if (code.isEmpty()) {
        inform(u"삭제오류"_s, u"삭제할 피씨를 목록에서 고르십시오."_s, MsgIcon::Warning);
        return false;
    }
    // The name is read before removal for the question; the row no longer exists after reload().
    const QString name = m_model->value(m_view->currentIndex().row(), u"피씨명"_s).toString();
    if (!ask(u"삭제문의"_s, name + u" 피씨를 정말 삭제하시겠습니까?"_s))
        return false;
    if (!CashPcs::remove(code))
        return false;
    reload();
    // The list has no current row after a reload, so the stale name is cleared too.
    m_name->clear();
    return true;
}
